// CGUIFactoryManager: the factory chain, the six load operations, skipping and dialog files.
#include "GUIFactoryManager.h"

#include "Animation/GUIAnimation.h"
#include "Control/GUIText.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamingControlException.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Layouter/GUILayouter.h"
#include "uB_File.h"
#include "uB_TIterator.h"

namespace
{
// What differs between the loads of layouters, behaviours, animations, texts and commands.
struct ElementKind_t
{
    // Turns dialog files read through the shared stream reader into objects, using a list of
    // factories that are asked in the order they were added until one returns an object. A dialog
    // load reads a class ID, creates the control and lets it read itself; nested controls and
    // elements come back here recursively, with depth counted against cuiMaxElementNesting.
    // Layouters, behaviours, animations, texts and commands share one template load that differs
    // only by a row of akElementKinds. With skipping turned on, a corrupted element is passed over
    // up to its closing tag rather than ending the load. The file loads set and reset the reader's
    // file and the current file name around each dialog. pcClassIDTag is the tag whose integer
    // value names the class to create.
    const uB_Char* pcClassIDTag;
    // pcInvalidID is the log prefix put before the ID when no factory can create it.
    const uB_Char* pcInvalidID;
    // pcCouldNotLoad is the log line written whenever the load of this kind ends in an exception.
    const uB_Char* pcCouldNotLoad;
};

// The values index akElementKinds, so the order of the table rows must match them.
enum ElementKindIndex_t : uB_UInt
{
    KIND_LAYOUTER = 0,
    KIND_BEHAVIOUR = 1,
    KIND_ANIMATION = 2,
    KIND_TEXT = 3,
    KIND_COMMAND = 4
};

// Rows are in ElementKindIndex_t order: layouter, behaviour, animation, text, command.
const ElementKind_t akElementKinds[] = {
    {"LayouterClassID", "CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID ",
     "CGUIFactoryManager::LoadLayouterFromStream: Could not load layouter from streaming file.\n"},
    {"BehaviourClassID", "CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID ",
     "CGUIFactoryManager::LoadBehaviourFromStream: Could not load behaviour from streaming file.\n"},
    {"AnimationClassID", "CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID ",
     "CGUIFactoryManager::LoadAnimationFromStream: Could not load animation from streaming file.\n"},
    {"TextTypeID", "CGUIFactoryManager::LoadTextFromStream: Invalid text type ID ",
     "CGUIFactoryManager::LoadTextFromStream: Could not load text from streaming file.\n"},
    {"CommandClassID", "CGUIFactoryManager::LoadCommandFromStream: Invalid command ID ",
     "CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n"},
};

// Old files name the API-call command by this ID.
const uB_Int ciOldCallAPICommandID = 10002;

// Owns a new plain object until the load hands it out.
template <class T>
class TOwned
{
public:
    // Holds a raw pointer and deletes it on destruction or on Reset, unless Release has handed it
    // out first.
    TOwned() : m_pk(nullptr) {}
    ~TOwned() { delete m_pk; }
    void Reset(T* pk)
    {
        delete m_pk;
        m_pk = pk;
    }
    T* Get() const { return m_pk; }
    T* Release()
    {
        T* pk = m_pk;
        m_pk = nullptr;
        return pk;
    }

private:
    // Declared private so that copying cannot put one object under two owners.
    TOwned(const TOwned&);
    TOwned& operator=(const TOwned&);
    T* m_pk;
};

// A command is shared from the moment it exists, so that its own reading may share it too.
class CCommandHolder
{
public:
    // Wraps the raw command in a shared pointer straight away; Reset(nullptr) drops that
    // reference.
    void Reset(CGUICommand* pk) { m_kCommand = CGUICommandPtr(pk); }
    CGUICommand* Get() const { return m_kCommand.RawPtr(); }
    // Hands the shared command out and empties the holder, so its destruction does not touch the
    // command.
    CGUICommandPtr Release()
    {
        CGUICommandPtr k = m_kCommand;
        m_kCommand = CGUICommandPtr();
        return k;
    }

private:
    CGUICommandPtr m_kCommand;
};

// Counts an element for as long as it is being loaded.
class CNestingGuard
{
public:
    // The count rises on entry and falls in the destructor, so it is also restored when a load
    // leaves by an exception.
    explicit CNestingGuard(uB_UInt& ruiNesting) : m_ruiNesting(ruiNesting) { ++m_ruiNesting; }
    ~CNestingGuard() { --m_ruiNesting; }

private:
    CNestingGuard(const CNestingGuard&);
    CNestingGuard& operator=(const CNestingGuard&);
    uB_UInt& m_ruiNesting;
};
}  // namespace

// Starts with an empty factory list, no object being streamed, no errors, skipping off and XML as
// the default mode.
CGUIFactoryManager::CGUIFactoryManager()
    : m_pkCurrentlyStreamingObject(nullptr),
      m_bCurrentlyStreamingObjectExists(false),
      m_bDialogLoadingError(false),
      m_bSkipCorruptedData(false),
      m_bDialogHasSkippedElement(false),
      m_eDefaultStreamingMode(FILE_TYPE_XML),
      m_uiControlNesting(0),
      m_uiElementNesting(0)
{
}

CGUIFactoryManager::~CGUIFactoryManager()
{
    // Only factories added with the delete flag are deleted; the rest stay with whoever added
    // them.
    for (uB_TIterator<FactoryEntry> kIter = m_kFactories.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).DeleteAtRemove)
            delete (*kIter).Factory;
    }
    m_kFactories.RemoveAll();
}

void CGUIFactoryManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Creates the manager only once; later calls leave the existing one in place.
    if (!rkManager.HasFactoryManager())
        rkManager.SetFactoryManager(new CGUIFactoryManager());
}

void CGUIFactoryManager::DeleteInstance() { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }

void CGUIFactoryManager::AddUserFactory(CGUIFactory* pkFactory, const uB_Bool& bDelete)
{
    // Refused here rather than dereferenced at the next load.
    if (pkFactory == nullptr)
    {
        GUI_LOG_ERROR("CGUIFactoryManager::AddUserFactory: The factory is NULL and is not added.\n");
        return;
    }
    FactoryEntry kEntry;
    kEntry.DeleteAtRemove = bDelete;
    kEntry.Factory = pkFactory;
    // Added at the end, so a factory is asked only after every earlier one has returned null for
    // an ID.
    m_kFactories.AddAtEnd(kEntry);
}

void CGUIFactoryManager::CheckNofFactoryEntries() const
{
    // Called only after no element could be created, so an empty list is reported as its own error
    // rather than as an invalid ID.
    if (m_kFactories.IsEmpty())
    {
        GUI_LOG_ERROR("CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the factory list. "
                      "Please create and add at least the standard factory.\n");
        throw CGUIException();
    }
}

template <class T, class ID>
T* CGUIFactoryManager::AskFactories(T* (CGUIFactory::*pfCreate)(const ID&), uB_Int iID) const
{
    // The stored integer is cast to the factory's ID type without a range check.
    const ID eID = static_cast<ID>(iID);
    for (uB_TIterator<FactoryEntry> kIter = m_kFactories.GetBegin(); kIter.IsValid(); ++kIter)
    {
        // The first factory that returns an object wins; later factories are not asked.
        T* pk = ((*kIter).Factory->*pfCreate)(eID);
        if (pk != nullptr)
            return pk;
    }
    return nullptr;
}

uB_Bool CGUIFactoryManager::SkipWholeObject(const uB_String& kTagName, const uB_String& kControlID)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The opening tag is already read when this is called, so the depth starts at one.
    const uB_UInt uiStartLine = rkReader.GetCurLine();
    const uB_String kEndName = uB_String("/") + kTagName;
    // Counting, not recursion: nesting in the file costs no stack here. A file that ends first
    // makes the reader throw.
    uB_UInt uiDepth = 1;
    // For tag Control, the sequence Control, /Control, /Control moves the depth 1, 2, 1, 0 and
    // stops after the closing tag of the skipped element itself.
    while (uiDepth != 0)
    {
        rkReader.DeleteCommentTag("");
        const uB_String kTag = rkReader.GetLastReadTag();
        if (kTag == kTagName)
            ++uiDepth;
        else if (kTag == kEndName)
            --uiDepth;
    }
    GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at line ") +
                  uB_String(uiStartLine) + " ID: " + kControlID + " Tag: " + kTagName + "\n");
    // Records for the file load that the dialog is incomplete; the result is always true.
    m_bDialogHasSkippedElement = true;
    return true;
}

CGUIObject* CGUIFactoryManager::CreateControl(uB_Int iID)
{
    // Controls leave out their standard images while they are created for a stream, which
    // brings its own.
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    // The global setting is saved here and put back on both the success path and the failure path.
    const uB_Bool bUseStandardImages = rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES);
    rkProperties.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    CGUIObject* pkControl = nullptr;
    try
    {
        pkControl = AskFactories(&CGUIFactory::CreateControl, iID);
    }
    catch (...)
    {
        rkProperties.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, bUseStandardImages);
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromStream: Can not construct control. ControlID ") +
                      uB_String(iID) + ". ID is valid, but call to CreateControl failed.\n");
        // The factory's own exception is replaced by a plain CGUIException after the log entry.
        throw CGUIException();
    }
    rkProperties.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, bUseStandardImages);
    return pkControl;
}

CGUIObject* CGUIFactoryManager::LoadDialogFromStream()
{
    CNestingGuard kNesting(m_uiControlNesting);
    CGUIObject* pkControl = nullptr;
    try
    {
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        // The guard has already counted this call, so a count above the limit means too many
        // nested controls.
        if (m_uiControlNesting > cuiMaxElementNesting)
        {
            GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromStream: Controls nested deeper than ") +
                          uB_String(cuiMaxElementNesting) + " levels.\n");
            throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
        }
        rkReader.DeleteCommentTag("");
        const uB_String kTagName = rkReader.GetLastReadTag();
        // Cleared before the ID is read, so it tells nested reads whether this control was
        // created.
        m_bCurrentlyStreamingObjectExists = false;
        const uB_Int iID = rkReader.ReadInt(CGUIObject::XMLTAG_CONTROLCLASSID);
        // An ID of 0 creates nothing and falls through to the skip or invalid-ID path below.
        if (iID != 0)
        {
            pkControl = CreateControl(iID);
            if (pkControl != nullptr)
                m_bCurrentlyStreamingObjectExists = true;
        }

        uB_Bool bCorrupted = false;
        if (pkControl != nullptr)
        {
            // The previous object is kept so that a nested control puts its parent back when it is
            // done.
            CGUIObject* pkPrevious = m_pkCurrentlyStreamingObject;
            m_pkCurrentlyStreamingObject = pkControl;
            try
            {
                pkControl->ReadFromStream();
                m_pkCurrentlyStreamingObject = pkPrevious;
            }
            catch (CGUIStreamingException&)
            {
                bCorrupted = true;
                m_pkCurrentlyStreamingObject = nullptr;
            }
            catch (...)
            {
                // Not a fault of the data: the element counts as read.
                m_pkCurrentlyStreamingObject = pkPrevious;
            }
        }

        if (pkControl == nullptr || bCorrupted)
        {
            // Skipping needs the tag name to find the end of the element; it ends without an
            // error, and the control returned is null when no factory made one.
            if (m_bSkipCorruptedData && !kTagName.IsEmpty())
            {
                SkipWholeObject(kTagName, uB_String(iID));
                m_bDialogLoadingError = false;
                return pkControl;
            }
            // Throws instead if there are no factories at all.
            CheckNofFactoryEntries();
            GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromStream: Invalid control ID ") + uB_String(iID) +
                          " on Element '" + kTagName + "'.\n");
            throw CGUIStreamingControlException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String(), nullptr);
        }
        rkReader.DeleteCommentTag("");
        m_bDialogLoadingError = false;
        return pkControl;
    }
    catch (CGUIStreamingControlException& rkException)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // A control that the exception does not carry would belong to nobody.
        if (rkException.GetGUIObject() != pkControl)
            delete pkControl;
        throw;
    }
    catch (CGUIStreamingException& rkException)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // Rewrapped so that the control created so far travels with the exception and passes to
        // whoever catches it.
        throw CGUIStreamingControlException(rkException.GetStreamingFilePath(), rkException.GetLineNo(),
                                            rkException.GetExpectedTag(), rkException.GetActualTag(), pkControl);
    }
    catch (...)
    {
        m_pkCurrentlyStreamingObject = nullptr;
        m_bDialogLoadingError = true;
        // Any other failure deletes the control, leaving nothing for the caller.
        delete pkControl;
        GUI_LOG_ERROR("CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming file.\n");
        throw;
    }
}

template <class Holder, class T, class ID>
void CGUIFactoryManager::LoadElement(uB_UInt uiKind, T* (CGUIFactory::*pfCreate)(const ID&), Holder& rkHolder)
{
    const ElementKind_t& rkKind = akElementKinds[uiKind];
    // Counts all element kinds together, separately from the control count.
    CNestingGuard kNesting(m_uiElementNesting);
    try
    {
        CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
        if (m_uiElementNesting > cuiMaxElementNesting)
        {
            GUI_LOG_ERROR(uB_String("CGUIFactoryManager: Elements nested deeper than ") +
                          uB_String(cuiMaxElementNesting) + " levels.\n");
            throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
        }
        rkReader.DeleteCommentTag("");
        const uB_String kTagName = rkReader.GetLastReadTag();
        uB_Int iID = rkReader.ReadInt(rkKind.pcClassIDTag);
        // Only for commands is the old ID rewritten to CMD_CALLAPI before the factories are asked.
        if (uiKind == KIND_COMMAND && iID == ciOldCallAPICommandID)
            iID = CMD_CALLAPI;
        // An ID of 0 means no element: the closing tag is consumed and the holder stays empty, so
        // the load returns null.
        if (iID == 0)
        {
            rkReader.DeleteCommentTag("");
            return;
        }
        // Reset also deletes or drops whatever the holder held before.
        rkHolder.Reset(AskFactories(pfCreate, iID));
        uB_Bool bCorrupted = false;
        if (rkHolder.Get() != nullptr)
        {
            try
            {
                rkHolder.Get()->ReadFromStream();
            }
            catch (...)
            {
                // Unlike controls, any exception from reading the element counts as corrupted
                // data.
                bCorrupted = true;
            }
        }
        if (rkHolder.Get() != nullptr && !bCorrupted)
        {
            rkReader.DeleteCommentTag("");
            return;
        }
        // With skipping on and a known tag, the rest of the element is passed over and no error is
        // raised.
        if (m_bSkipCorruptedData && !kTagName.IsEmpty())
        {
            SkipWholeObject(kTagName, uB_String(iID));
            return;
        }
        CheckNofFactoryEntries();
        GUI_LOG_ERROR(uB_String(rkKind.pcInvalidID) + uB_String(iID) + ".\n");
        // This exception also passes through the catch below, so it is logged a second time there.
        throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(), uB_String());
    }
    catch (...)
    {
        // Empties the holder, deleting a plain object or dropping the command reference, so
        // nothing leaks when the exception leaves.
        rkHolder.Reset(nullptr);
        GUI_LOG_ERROR(rkKind.pcCouldNotLoad);
        throw;
    }
}

CGUILayouter* CGUIFactoryManager::LoadLayouterFromStream()
{
    // If LoadElement throws, the holder goes out of scope with nothing to release; on success
    // Release hands the object to the caller.
    TOwned<CGUILayouter> kLayouter;
    LoadElement(KIND_LAYOUTER, &CGUIFactory::CreateLayouter, kLayouter);
    return kLayouter.Release();
}

CGUIBehaviourDecorator* CGUIFactoryManager::LoadBehaviourFromStream()
{
    TOwned<CGUIBehaviourDecorator> kBehaviour;
    LoadElement(KIND_BEHAVIOUR, &CGUIFactory::CreateBehaviour, kBehaviour);
    return kBehaviour.Release();
}

CGUIAnimation* CGUIFactoryManager::LoadAnimationFromStream()
{
    TOwned<CGUIAnimation> kAnimation;
    LoadElement(KIND_ANIMATION, &CGUIFactory::CreateAnimation, kAnimation);
    return kAnimation.Release();
}

CGUIText* CGUIFactoryManager::LoadTextFromStream()
{
    TOwned<CGUIText> kText;
    LoadElement(KIND_TEXT, &CGUIFactory::CreateText, kText);
    return kText.Release();
}

CGUICommandPtr CGUIFactoryManager::LoadCommandFromStream()
{
    // The command sits in a shared pointer during its own reading, and that pointer is what the
    // caller gets.
    CCommandHolder kCommand;
    LoadElement(KIND_COMMAND, &CGUIFactory::CreateCommand, kCommand);
    return kCommand.Release();
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(uB_File* pkFile)
{
    if (pkFile == nullptr)
    {
        GUI_LOG_ERROR("CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n");
        return nullptr;
    }
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Rewound first, so a file that was read before is read again from its start.
    pkFile->Reset();
    rkReader.SetStreamingFile(pkFile);
    uB_Int iVersion = 0;
    try
    {
        // A failure in the header is passed to the caller, while the reader is first detached from
        // the file.
        rkReader.DeleteCommentTag("Dialog");
        iVersion = rkReader.ReadStreamingFileHeader();
    }
    catch (...)
    {
        // The caller may close the file: the reader must not keep it.
        rkReader.ResetStreamingFile();
        throw;
    }
    // Only version 1 is accepted; any other version returns null with the reader detached.
    if (iVersion != 1)
    {
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromFile: Invalid file version ") + uB_String(iVersion) +
                      ".\n");
        rkReader.ResetStreamingFile();
        return nullptr;
    }
    // A file given without a path gets a placeholder name so that reports still name something.
    if (m_kCurrentFileName.IsEmpty())
        m_kCurrentFileName = "Unknown, user file";
    // Cleared per file, so the flag tells about this dialog only.
    m_bDialogHasSkippedElement = false;

    try
    {
        CGUIObject* pkDialog = LoadDialogFromStream();
        rkReader.ResetStreamingFile();
        m_kCurrentFileName = uB_String();
        return pkDialog;
    }
    catch (CGUIStreamingControlException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkException.SetStreamingFilePath(m_kCurrentFileName);
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\n") +
                      rkException.Report());
        m_kCurrentFileName = uB_String();
        return rkException.GetGUIObject();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkReader.ResetStreamingFile();
        rkException.SetStreamingFilePath(m_kCurrentFileName);
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception.\n") +
                      rkException.Report());
        m_kCurrentFileName = uB_String();
        return nullptr;
    }
    catch (...)
    {
        rkReader.ResetStreamingFile();
        GUI_LOG_ERROR("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file.\n");
        m_kCurrentFileName = uB_String();
        // Failures that are not streaming exceptions reach the caller, with the reader and file
        // name reset first.
        throw;
    }
}

CGUIObject* CGUIFactoryManager::LoadDialogFromFile(const uB_String& rkPath)
{
    GUI_LOG_DEBUG(uB_String("CGUIFactoryManager::LoadDialogFromFile: Opening file '") + rkPath + "'.\n");
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The reader's suffix is tried first; for path Main the name tried is Main followed by that
    // suffix, and only if that fails is the bare path opened.
    m_kCurrentFileName = rkPath + rkReader.GetFileSuffix();

    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(m_kCurrentFileName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
        pkFile = rkFiles.Open(rkPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromFile: Could not open file '") + rkPath + "'.\n");
        // A file that cannot be opened under either name is the only case that throws from here.
        throw CGUIException();
    }

    // The file loader empties the name on its way out; reports here still name the file.
    const uB_String kFileName = m_kCurrentFileName;
    try
    {
        CGUIObject* pkDialog = LoadDialogFromFile(pkFile);
        // The file is rewound before it is handed back to the resource handler.
        pkFile->Reset();
        rkFiles.Close(pkFile);
        m_kCurrentFileName = uB_String();
        return pkDialog;
    }
    catch (CGUIStreamingControlException& rkException)
    {
        rkFiles.Close(pkFile);
        rkReader.ResetStreamingFile();
        rkException.SetStreamingFilePath(kFileName);
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception. ") +
                      rkException.Report());
        m_kCurrentFileName = uB_String();
        // As in the file-pointer load, the partly loaded dialog carried by the exception becomes
        // the result.
        return rkException.GetGUIObject();
    }
    catch (CGUIStreamingException& rkException)
    {
        rkFiles.Close(pkFile);
        rkReader.ResetStreamingFile();
        rkException.SetStreamingFilePath(kFileName);
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. ") +
                      rkException.Report());
        m_kCurrentFileName = uB_String();
        return nullptr;
    }
    catch (...)
    {
        rkFiles.Close(pkFile);
        rkReader.ResetStreamingFile();
        GUI_LOG_ERROR(uB_String("CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing "
                                "file '") +
                      kFileName + "'.\n");
        m_kCurrentFileName = uB_String();
        return nullptr;
    }
}
