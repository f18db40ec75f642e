// The keyboard layout file shared by both keyboards: the checked tag reader, the loading frame and the growing lists it fills.
#ifndef GUIKEYBOARDLAYOUTFILE_P_H
#define GUIKEYBOARDLAYOUTFILE_P_H

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIGeneralResourceInterpreter.h"
#include "GUIGeneralResourceManager.h"
#include "GUIGeneralResources.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUITrace.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_Types.h"

class uB_File;

namespace NKeyboardLayoutFile
{
// One key or sub key as the file gives it; types outside their enumerations are already 0.
struct Key_t
{
    uB_UInt uiType;
    uB_String kString;
    uB_UInt uiCode;
    uB_UByte ubWeight;
};

enum Version_t
{
    VERSION_REFUSED,
    VERSION_GROUPS,  // version 1: four fixed groups of labels
    VERSION_PAGES    // version 2: typed pages of weighted keys
};

// What the reader hands over while it reads; a refusal throws out of Read before the next call.
class CSink
{
public:
    virtual ~CSink() {}
    // The sink logs a version it refuses.
    virtual Version_t AcceptVersion(uB_Int iVersion) = 0;

    virtual void BeginGroup(uB_UInt uiGroup) = 0;
    // One version-1 row, read up to its closing tag.
    virtual void GroupRow(uB_UInt uiGroup, uB_UInt uiRowCount, uB_UInt uiRow, uB_Float fRowWidth,
                          const uB_String* akChars, uB_UInt uiCount) = 0;
    virtual void EndGroup() = 0;

    virtual void BeginPage(uB_UInt uiPageType, uB_UInt uiRows) = 0;
    virtual void BeginLine() = 0;
    virtual void BeginKey(const Key_t& rkKey) = 0;
    virtual void SubKey(const Key_t& rkSubKey) = 0;
    virtual void EndKey() = 0;
    // uiWeightSum lies in 1..255 for a line with keys.
    virtual void EndLine(uB_UInt uiWeightSum) = 0;
    virtual void EndPage() = 0;
};

// Reads a layout file from the active reader into the sink. A count below 0, more than 256
// pages, more than 255 keys in a version-1 row, or a row whose weights add up to 0 or above 255
// throws CGUIStreamingException; lists grow only by what is really read.
void Read(CSink& rkSink);

// A list that doubles its block as it grows, so that reading n items costs n, not n squared.
template <class T>
class CGrowingList
{
public:
    CGrowingList() : m_uiCount(0) {}
    void Add(const T& t)
    {
        if (m_uiCount == m_aItems.GetQuantity())
            m_aItems.SetQuantity(m_uiCount == 0 ? 8 : m_uiCount * 2, true);
        m_aItems[m_uiCount++] = t;
    }
    void Clear() { m_uiCount = 0; }
    // Hands the items to an empty array of exactly their number; the list is then empty.
    void MoveTo(uB_TArray<T>& rkTarget)
    {
        rkTarget.SetQuantity(m_uiCount, false);
        for (uB_UInt ui = 0; ui < m_uiCount; ++ui)
            rkTarget[ui] = m_aItems[ui];
        m_uiCount = 0;
    }
    uB_UInt GetCount() const { return m_uiCount; }
    const T* GetItems() const { return m_aItems.GetArray(); }
    T& operator[](uB_UInt ui) const { return m_aItems[ui]; }

private:
    uB_TArray<T> m_aItems;
    uB_UInt m_uiCount;
};

// Reads the open file with the reader its suffix selects ("xml" exactly: XML, else binary) and
// calls rkRead when there is a file. On every path, exceptions included, the reader lets go of
// the file, the file is closed through the resource file handler and the reader deleted.
// rkRead's result, false without a file.
template <class F>
uB_Bool ReadFile(uB_File* pkFile, const uB_String& kFileExtension, F&& rkRead);

// The resource form shared by both keyboards: the request held only while the interpreter reads.
template <class Interpreter, class Keyboard>
void LoadResource(Keyboard* pkKeyboard, const GeneralResource_t& eResource)
{
    if (eResource == DUMMY_RESOURCE)
        return;
    CGUIComponentManager& rkComponents = CGUIComponentManager::GetInstance();
    CGUIResourceManager& rkResources = rkComponents.GetResourceManager();
    rkResources.RequestGeneralResource(eResource);
    struct Release_t
    {
        CGUIResourceManager& rk;
        GeneralResource_t e;
        ~Release_t() { rk.FreeGeneralResource(e); }
    } kRelease{rkResources, eResource};
    const uB_String kPath = rkResources.GetGeneralResourcePath(eResource);
    if (kPath.GetLength() == 0)
    {
        GUI_LOG_ERROR("layout file not found!\n");
        return;
    }
    Interpreter kInterpreter(pkKeyboard, rkComponents.GetFileSystem().GetFileSuffix(kPath));
    try
    {
        rkComponents.GetGeneralResourceManager().ApplyInterpreter(eResource, kInterpreter);
    }
    catch (CGUIException&)
    {
        // Already logged by the resource manager; the keyboard keeps what it has.
    }
}

// The path form: the file opened through the resource file handler, its name's suffix choosing the reader.
template <class Keyboard>
uB_Bool LoadPath(Keyboard* pkKeyboard, const uB_String& rkLayoutFile)
{
    CGUIComponentManager& rkComponents = CGUIComponentManager::GetInstance();
    uB_File* pkFile =
        rkComponents.GetResourceFileHandler().Open(rkLayoutFile, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    return pkKeyboard->LoadLayout(pkFile, rkComponents.GetFileSystem().GetFileSuffix(rkLayoutFile));
}

// Creates the reader for the suffix; it is the active reader until it is deleted.
CGUIStreamReader* CreateReader(const uB_String& kFileExtension);

template <class F>
uB_Bool ReadFile(uB_File* pkFile, const uB_String& kFileExtension, F&& rkRead)
{
    struct Frame_t
    {
        CGUIStreamReader* pkReader;
        uB_File* pkFile;
        ~Frame_t()
        {
            pkReader->ResetStreamingFile();
            CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(pkFile);
            delete pkReader;
        }
    } kFrame{CreateReader(kFileExtension), pkFile};
    if (pkFile == nullptr)
        return false;
    kFrame.pkReader->SetStreamingFile(pkFile);
    return rkRead();
}
}  // namespace NKeyboardLayoutFile

#endif
