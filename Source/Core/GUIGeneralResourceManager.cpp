// CGUIGeneralResourceManager: reading general resources into memory, handing them to interpreters and telling observers.
#include "GUIGeneralResourceManager.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uB_MemoryFile.h"

#include <new>

namespace
{
// Formats an ID as its integer value for log messages.
uB_String IDText(GeneralResource_t eID)
{
    return uB_String(static_cast<uB_Int>(eID));
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Content
// ---------------------------------------------------------------------------------------------

CGUIGeneralResourceManager::CGUIGeneralResourceData::CGUIGeneralResourceData(const uB_String& rkPath)
    : m_pkData(nullptr), m_uiDataSize(0), m_bAllocatedMemory(false)
{
    GUI_LOG_DEBUG(uB_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Opening file '") + rkPath + "'\n");
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(rkPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // A handle that exists but did not open must still be closed. An open failure only logs and
    // returns, leaving empty content instead of throwing; ApplyInterpreter reports that emptiness
    // later.
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        if (pkFile != nullptr)
            rkFiles.Close(pkFile);
        GUI_LOG_ERROR(uB_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file '") + rkPath +
                      "'\n");
        return;
    }

    const uB_UInt uiSize = pkFile->GetFilesize();
    // When the file exposes constant data, that pointer is used without copying.
    // m_bAllocatedMemory stays false, so the destructor does not delete it.
    uB_UByte* pkConstant = static_cast<uB_UByte*>(pkFile->GetConstantData());
    if (pkConstant != nullptr)
    {
        m_pkData = pkConstant;
    }
    else if (uiSize != 0)
    {
        // Otherwise the bytes are copied into a buffer from the nothrow allocator. A zero-size
        // file with no constant data leaves the content null.
        uB_UByte* pkBuffer = new (std::nothrow) uB_UByte[uiSize];
        // Reset rewinds before reading, and a short read counts as failure. The buffer is freed
        // and the file closed before throwing, so neither leaks.
        if (pkBuffer == nullptr || !pkFile->Reset() || pkFile->Read8(pkBuffer, uiSize) != uiSize)
        {
            delete[] pkBuffer;
            rkFiles.Close(pkFile);
            GUI_LOG_ERROR(uB_String("CGUIGeneralResourceData::CGUIGeneralResourceData: Error reading file '") + rkPath +
                          "'\n");
            throw CGUIException();
        }
        m_pkData = pkBuffer;
        m_bAllocatedMemory = true;
    }
    // A size is only recorded when there is data, so empty content always reports 0.
    m_uiDataSize = m_pkData != nullptr ? uiSize : 0;
    rkFiles.Close(pkFile);
}

CGUIGeneralResourceManager::CGUIGeneralResourceData::~CGUIGeneralResourceData()
{
    // Only a buffer this object allocated is deleted; borrowed constant data is left alone.
    if (m_bAllocatedMemory)
        delete[] m_pkData;
}

NSmartPtr::CGUIRefCntPtr<uB_File> CGUIGeneralResourceManager::CGUIGeneralResourceData::GetFile() const
{
    // Empty content yields a null pointer. Otherwise each call returns a new read-only memory file
    // over the stored bytes.
    if (m_pkData == nullptr || m_uiDataSize == 0)
        return NSmartPtr::CGUIRefCntPtr<uB_File>(nullptr);
    return NSmartPtr::CGUIRefCntPtr<uB_File>(new uB_MemoryFile(m_pkData, m_uiDataSize, uB_File::FS_READACCESS));
}

// ---------------------------------------------------------------------------------------------
// Manager
// ---------------------------------------------------------------------------------------------

void CGUIGeneralResourceManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A second CreateInstance keeps the existing manager.
    if (!rkManager.HasGeneralResourceManager())
        rkManager.SetGeneralResourceManager(new CGUIGeneralResourceManager());
}

void CGUIGeneralResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGeneralResourceManager();
}

CGUIGeneralResourceManager::CGUIGeneralResourceManager()
{
    // The table starts with one entry per general resource.
    m_apResources.SetQuantity(cuiNOFGeneralResources, false);
}

CGUIGeneralResourceManager::~CGUIGeneralResourceManager() {}

CGUIGeneralResourceManager::LoadedResources& CGUIGeneralResourceManager::Entry(const GeneralResource_t& eID,
                                                                              const char* pcCaller) const
{
    // Unsigned, so that IDs below the framework's lowest land far above the table.
    const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eID)) + 4u;
    // IDs are shifted by 4, so ID -4 is slot 0 and ID 0 is slot 4. ID -5 wraps to the largest
    // unsigned value and is rejected like any index at or past the end. A bad ID is logged with
    // the caller's name and thrown, never clamped.
    if (uiIndex >= m_apResources.GetQuantity())
    {
        GUI_LOG_ERROR(uB_String("CGUIGeneralResourceManager::") + pcCaller +
                      ": Given resource ID is out of range: " + IDText(eID) + "\n");
        throw CGUIException();
    }
    return m_apResources[uiIndex];
}

void CGUIGeneralResourceManager::LoadResource(const uB_String& rkPath, GeneralResource_t eID)
{
    // The ID is checked before the file is opened, so a bad ID throws here, outside the try, and
    // is logged only once.
    Entry(eID, "LoadResource");
    try
    {
        NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> kData(new CGUIGeneralResourceData(rkPath));
        // The counted pointer replaces earlier content, which stays alive while another holder,
        // such as a running ApplyInterpreter, still references it.
        Entry(eID, "LoadResource").pkData = kData;

        // Observers may remove themselves or others, or resize the table, while they are told:
        // walk a copy and tell only those that are still registered for the ID.
        const uB_TListDoubleLinked<CGUIGeneralResourceObserver*> kObservers(Entry(eID, "LoadResource").pkObserver);
        // The index is recomputed so that each observer call can recheck the table bounds, which
        // an earlier observer may have changed.
        const uB_UInt uiIndex = static_cast<uB_UInt>(static_cast<uB_Int>(eID)) + 4u;
        for (uB_TIterator<CGUIGeneralResourceObserver*> it = kObservers.GetBegin(); it.IsValid(); ++it)
        {
            if (uiIndex < m_apResources.GetQuantity() && m_apResources[uiIndex].pkObserver.Contains(*it))
                (*it)->OnResourceChange();
        }
    }
    catch (...)
    {
        // If reading fails, the old content remains. If an observer fails, the new content is
        // already stored and later observers are not told. Both cases are rethrown as
        // CGUIException.
        GUI_LOG_ERROR(
            uB_String("CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource content from path '") +
            rkPath + "\n");
        throw CGUIException();
    }
}

void CGUIGeneralResourceManager::UnloadResource(GeneralResource_t eID)
{
    LoadedResources& rkEntry = Entry(eID, "UnloadResource");
    // Unloading an empty entry is harmless. Observers are not told about an unload.
    if (rkEntry.pkData.Get() != nullptr)
        rkEntry.pkData = NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData>(nullptr);
}

void CGUIGeneralResourceManager::ApplyInterpreter(GeneralResource_t eResourceID,
                                                  CGUIGeneralResourceInterpreter& rkInterpreter)
{
    // A reference of our own: an interpreter that reloads or unloads the ID while it reads
    // cannot free the bytes under its file.
    const NSmartPtr::CGUIRefCntPtr<CGUIGeneralResourceData> kData(Entry(eResourceID, "ApplyInterpreter").pkData);
    // A missing entry, null bytes and zero size, such as from a file that failed to open, all give
    // the same error.
    if (kData.Get() == nullptr || kData->GetData() == nullptr || kData->GetDataSize() == 0)
    {
        GUI_LOG_ERROR(uB_String("CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: ") +
                      IDText(eResourceID) + ". Failed to apply CGUIGeneralResourceInterpreter.\n");
        throw CGUIException();
    }
    const NSmartPtr::CGUIRefCntPtr<uB_File> kFile = kData->GetFile();
    // kFile keeps the memory file alive until Interpret returns.
    rkInterpreter.Interpret(kFile.Get());
}

void CGUIGeneralResourceManager::AddObserver(const GeneralResource_t& eResourceID,
                                             CGUIGeneralResourceObserver* pkObserver)
{
    // A pointer already registered is not added twice, and LoadResource notifies observers in the
    // order they were added.
    Entry(eResourceID, "AddObserver").pkObserver.AddUniqueAtEnd(pkObserver);
}

void CGUIGeneralResourceManager::RemoveObserver(const GeneralResource_t& eResourceID,
                                                CGUIGeneralResourceObserver* pkObserver)
{
    Entry(eResourceID, "RemoveObserver").pkObserver.Remove(pkObserver);
}

uB_Bool CGUIGeneralResourceManager::SetNOFResources(uB_UInt uiNOFResources)
{
    // Zero is refused but still reported as success, leaving the table unchanged. The function
    // returns true in every case.
    if (uiNOFResources == 0 || uiNOFResources == m_apResources.GetQuantity())
        return true;
    // Element by element: the entries hold counted pointers and lists, which a byte copy
    // would not move correctly.
    uB_TArray<LoadedResources> kNew;
    kNew.SetQuantity(uiNOFResources, false);
    // Shrinking drops the highest IDs. For example, going from 10 to 6 entries keeps slots 0 to 5
    // (IDs -4 to 1). Growing leaves the new slots empty.
    const uB_UInt uiKeep =
        uiNOFResources < m_apResources.GetQuantity() ? uiNOFResources : m_apResources.GetQuantity();
    for (uB_UInt i = 0; i < uiKeep; ++i)
    {
        kNew[i].pkData = m_apResources[i].pkData;
        kNew[i].pkObserver = m_apResources[i].pkObserver;
    }
    // The rebuilt array replaces the table, releasing the entries that were dropped.
    m_apResources.AssignBuffer(kNew);
    return true;
}
