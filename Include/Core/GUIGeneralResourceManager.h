// CGUIGeneralResourceManager: the bytes of loaded general resources by ID, their interpreters and observers.
#ifndef GUIGENERALRESOURCEMANAGER_H
#define GUIGENERALRESOURCEMANAGER_H

#include "GUIGeneralResourceInterpreter.h"
#include "GUIGeneralResourceObserver.h"
#include "GUIGeneralResources.h"
#include "GUIRefCntPtr.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class uB_File;

// Keeps, per GeneralResource_t ID (table index = ID + 4), the content of the file while the
// resource is loaded. It neither counts requests nor knows paths: the resource manager does both
// and calls LoadResource on the first request and UnloadResource on the last free. Main thread
// only; failures are logged and thrown as CGUIException.
class CGUIGeneralResourceManager
{
public:
    // The content of one loaded resource. Bytes that lie in packed data held in memory are used
    // in place (that data must stay loaded as long as the resource is); others are copied.
    class CGUIGeneralResourceData
    {
    public:
        // Reads the file through the resource file handler. A file that cannot be opened leaves
        // the object empty (logged); a short read is logged and thrown as CGUIException.
        explicit CGUIGeneralResourceData(const uB_String& rkPath);
        ~CGUIGeneralResourceData();

        // A new read-only file over the bytes, positioned at 0; holds no file without bytes.
        // The file never owns the bytes.
        NSmartPtr::CGUIRefCntPtr<uB_File> GetFile() const;

        const uB_UByte* GetData() const { return m_pkData; }
        uB_UInt GetDataSize() const { return m_uiDataSize; }
        uB_Bool IsAllocatedMemory() const { return m_bAllocatedMemory; }

    private:
        CGUIGeneralResourceData(const CGUIGeneralResourceData&);
        CGUIGeneralResourceData& operator=(const CGUIGeneralResourceData&);

        uB_UByte* m_pkData;
        uB_UInt m_uiDataSize;
        uB_Bool m_bAllocatedMemory;
    };

    struct LoadedResources
    {
        LoadedResources() : pkData(nullptr) {}

        // Holds no object while the resource is not loaded.
        NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> pkData;
        // Not owned; each at most once, in the order added.
        uB_TListDoubleLinked<CGUIGeneralResourceObserver*> pkObserver;
    };

    static void CreateInstance();
    static void DeleteInstance();

    CGUIGeneralResourceManager();
    virtual ~CGUIGeneralResourceManager();

    // Reads the file into new content for the ID, replacing the old, and tells the ID's
    // observers. Out of range, a read error or a failing observer: logged, CGUIException.
    void LoadResource(const uB_String& rkPath, GeneralResource_t eID);
    // Drops the ID's content; observers are not told.
    void UnloadResource(GeneralResource_t eID);
    // Hands a file over the content to the interpreter; without content CGUIException.
    void ApplyInterpreter(GeneralResource_t eResourceID, CGUIGeneralResourceInterpreter& rkInterpreter);
    void AddObserver(const GeneralResource_t& eResourceID, CGUIGeneralResourceObserver* pkObserver);
    void RemoveObserver(const GeneralResource_t& eResourceID, CGUIGeneralResourceObserver* pkObserver);
    // 0 keeps the table; otherwise the first entries keep content and observers, new ones are empty.
    uB_Bool SetNOFResources(uB_UInt uiNOFResources);
    uB_UInt GetNOFResources() const { return m_apResources.GetQuantity(); }

private:
    CGUIGeneralResourceManager(const CGUIGeneralResourceManager&);
    CGUIGeneralResourceManager& operator=(const CGUIGeneralResourceManager&);

    // The ID's entry; out of range logs "<pcCaller>: Given resource ID is out of range: <ID>"
    // and throws CGUIException.
    LoadedResources& Entry(const GeneralResource_t& eID, const char* pcCaller) const;

    uB_TArray<LoadedResources> m_apResources;
};

#endif
