// CGUIResourceFileHandler: opening files by name from disk, packed resource files and memory.
#include "GUIResourceFileHandler.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uB_MemoryFile.h"
#include "uB_Platform.h"
#include "uB_ROMFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>

namespace
{
// The directory follows the header words: 16 bytes up to version 1, 32 bytes from version 2 on.
const uB_UInt cuiDirectoryStartV1 = 16;
const uB_UInt cuiDirectoryStartV2 = 32;
// A path of at most 254 bytes and its NUL.
const uB_UInt cuiMaxPathField = 255;
// The smallest directory entry: an empty path's NUL, the size and the offset.
const uB_UInt cuiMinEntryBytes = 9;
// Segment indices run from 0 to 254; 255 marks a disk or memory listing and a record being removed.
const uB_UByte cubNoSegment = 255;

// Fetches the file system from the component manager on every call instead of keeping a pointer.
CGUIFileSysWrap& FileSys() { return CGUIComponentManager::GetInstance().GetFileSystem(); }

// Reads four bytes most significant first, as the packed directory stores them: 00 00 01 02 gives
// 258. The caller must guarantee four readable bytes.
uB_UInt ReadBigEndian32(const uB_UByte* pub)
{
    return (static_cast<uB_UInt>(pub[0]) << 24) | (static_cast<uB_UInt>(pub[1]) << 16) |
           (static_cast<uB_UInt>(pub[2]) << 8) | static_cast<uB_UInt>(pub[3]);
}

// Prints a 64-bit count in decimal; 24 characters hold the 20 digits of the largest value and the
// NUL. SetupSearchTable needs it for sums that may exceed 32 bits.
uB_String Number(uint64_t ullValue)
{
    char acText[24];
    std::snprintf(acText, sizeof(acText), "%llu", static_cast<unsigned long long>(ullValue));
    return uB_String(acText);
}

// Segment 255 keeps a disk or memory listing from matching any segment when RemoveResourceEntry or
// the sharing check in OpenFileFromResourceFile compares indices.
void ResetListing(CGUIResourceFileHandler::FileHandleEntry_t& rkEntry)
{
    rkEntry.pkFileHandle = nullptr;
    rkEntry.pubFileBuffer = nullptr;
    rkEntry.kPathInSegment.Empty();
    rkEntry.ubSegmentIndex = cubNoSegment;
}

// A buffer for the uiSize bytes of the file kPath; null, and logged, when memory runs out.
uB_UByte* NewFileBuffer(const uB_String& kPath, uB_UInt uiSize)
{
    // The nothrow form turns an allocation failure into a null return and a log line instead of an
    // exception; callers then fail the open with -1.
    uB_UByte* pubBuffer = new (std::nothrow) uB_UByte[uiSize];
    if (pubBuffer == nullptr)
    {
        GUI_LOG_ERROR(uB_String("Could not buffer file ") + kPath + " into memory. Memory allocation (" +
                      uB_String(uiSize) + " Byte) failed. \n");
        GUI_LOG_ERROR("Aborting load operation. \n");
    }
    return pubBuffer;
}

// Lists the filled pubBuffer (uiSize bytes, taken over) in rkEntry as a memory file: 0, or -1
// with the buffer freed and a line naming kName when the file cannot be made.
uB_Int ListMemoryFile(CGUIResourceFileHandler::FileHandleEntry_t& rkEntry, uB_UByte* pubBuffer, uB_UInt uiSize,
                      const uB_String& kName)
{
    // On success the listing owns both the file object and the buffer, and CloseLocked frees them
    // together.
    uB_File* pkFile = new uB_MemoryFile(pubBuffer, uiSize, uB_File::FS_READACCESS);
    if (!pkFile->IsOpen() || pkFile->GetError() != uB_File::ERR_NONE)
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::Open: Could not create memory file '") + kName +
                      "'. Reason: " + uB_String(static_cast<uB_UInt>(pkFile->GetError())) + ".\n");
        delete pkFile;
        delete[] pubBuffer;
        return -1;
    }
    rkEntry.pubFileBuffer = pubBuffer;
    rkEntry.pkFileHandle = pkFile;
    return 0;
}
}  // namespace

void CGUIResourceFileHandler::CreateInstance()
{
    // Registers a handler only when the manager has none, so repeated calls keep the first one.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasResourceFileHandler())
        rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
}

void CGUIResourceFileHandler::DeleteInstance() { CGUIComponentManager::GetInstance().DeleteResourceFileHandler(); }

// By default disk is tried before packed files, disk files are read whole into memory, and packed
// data already in memory is served as a view without a copy.
CGUIResourceFileHandler::CGUIResourceFileHandler()
    : m_eFileOpenOrder(RESOURCE_FILE_LAST),
      m_kResourceFileInfo(),
      m_kListMemoryFileInfo(),
      m_pkFileSearchTable(nullptr),
      m_uiFileSearchEntryCount(0),
      m_kResourcePrefix(),
      m_kListOfOpenedFiles(),
      m_ubLoadedSegmentCount(0),
      m_bBufferFileFromDisk(true),
      m_bBufferHeader(false)
{
    m_kLock.Create("ResourceFileHandlerSema");
}

CGUIResourceFileHandler::~CGUIResourceFileHandler()
{
    // DeInit closes every listed file and frees all segments; the manager is cleared afterwards
    // only if it still names this very handler, leaving another registered handler alone.
    DeInit();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasResourceFileHandler() && &rkManager.GetResourceFileHandler() == this)
        rkManager.SetResourceFileHandler(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

uB_File* CGUIResourceFileHandler::Open(const uB_String& kPath, BufferingStrategy_t eBufferingStrategy)
{
    // The lock is held through the whole open, so open order, prefix and tables cannot change
    // midway. Memory resources are the last resort after disk and packed files, whatever the
    // configured order.
    uB_SemaphoreLock kLock(m_kLock);
    FileHandleEntry_t kEntry;
    ResetListing(kEntry);
    if (kPath.IsEmpty())
    {
        GUI_LOG_ERROR("CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n");
        return nullptr;
    }

    // Starting at -1 lets an unknown open order fall through to the memory resources.
    uB_Int iResult = -1;
    switch (m_eFileOpenOrder)
    {
    case RESOURCE_FILE_LAST:
        iResult = OpenFileFromDisk(kPath, kEntry, eBufferingStrategy);
        if (iResult != 0)
        {
            // Each attempt starts from a blank listing, so a failed one leaves no half-filled
            // fields behind.
            ResetListing(kEntry);
            iResult = OpenFileFromResourceFile(kPath, kEntry, eBufferingStrategy);
        }
        break;
    case RESOURCE_FILE_FIRST:
        iResult = OpenFileFromResourceFile(kPath, kEntry, eBufferingStrategy);
        if (iResult != 0)
        {
            ResetListing(kEntry);
            iResult = OpenFileFromDisk(kPath, kEntry, eBufferingStrategy);
        }
        break;
    default:
        GUI_LOG_WARNING("CGUIResourceFileHandler::Open: File open order uninitialized.\n");
        break;
    }
    if (iResult != 0)
    {
        ResetListing(kEntry);
        iResult = OpenFileFromMemory(kPath, kEntry);
    }
    if (iResult != 0)
    {
        GUI_LOG_WARNING(uB_String("CGUIResourceFileHandler::Open: Could not open file ") + kPath + ".\n");
        return nullptr;
    }
    // OpenFileFromResourceFile reports success with no file for a segment that has neither data
    // nor a file handle; such an open returns null and lists nothing.
    if (kEntry.pkFileHandle == nullptr)
        return nullptr;

    // A shared open owns nothing of its own; a fresh one owns its file and buffer until listed.
    bool bShared = false;
    // Only a packed file opened again yields a handle that is already listed; the earlier listing
    // owns it, so a failing Add must not delete it. Each open, shared or not, adds one listing and
    // needs one Close.
    for (uB_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsValid() && !bShared; ++it)
        bShared = (*it).pkFileHandle == kEntry.pkFileHandle;
    try
    {
        m_kListOfOpenedFiles.Add(kEntry);
    }
    catch (...)
    {
        if (!bShared)
        {
            delete kEntry.pkFileHandle;
            delete[] kEntry.pubFileBuffer;
        }
        throw;
    }
    return kEntry.pkFileHandle;
}

uB_Int CGUIResourceFileHandler::OpenFileFromDisk(const uB_String& kPath, FileHandleEntry_t& rkEntry,
                                                 BufferingStrategy_t eStrategy)
{
    // The prefix set by SetResourcePathPrefix applies to every disk path.
    const uB_String kFullPath = m_kResourcePrefix + kPath;
    // A directory opens as a stream too, but has neither a size nor content.
    if (!FileSys().CheckIfFileExists(kFullPath))
        return -1;
    uB_File* pkDiskFile = FileSys().OpenPlatformFile(kFullPath, uB_File::FS_READACCESS);
    if (pkDiskFile == nullptr)
        return -1;
    if (!pkDiskFile->IsOpen() || pkDiskFile->GetError() != uB_File::ERR_NONE)
    {
        delete pkDiskFile;
        return -1;
    }
    // Buffering is on for BUFFERING_ALWAYS, or for BUFFERING_DEFAULT while disk buffering is
    // enabled; any other strategy reads straight from the disk file.
    const bool bBuffer = eStrategy == BUFFERING_ALWAYS || (eStrategy == BUFFERING_DEFAULT && m_bBufferFileFromDisk);
    if (!bBuffer)
    {
        rkEntry.pkFileHandle = pkDiskFile;
        return 0;
    }

    // When the buffer cannot be had, the open still succeeds with the disk stream, and that is
    // logged only at debug level.
    const uB_UInt uiSize = pkDiskFile->GetFilesize();
    uB_UByte* pubBuffer = new (std::nothrow) uB_UByte[uiSize];
    if (pubBuffer == nullptr)
    {
        GUI_LOG_DEBUG(uB_String("Could not buffer file ") + kPath + " into memory. Memory allocation (" +
                      uB_String(uiSize) + " Byte) failed. \n");
        GUI_LOG_DEBUG("Reading bytewise from disk instead. \n");
        rkEntry.pkFileHandle = pkDiskFile;
    }
    else if (pkDiskFile->Read8(pubBuffer, uiSize) != uiSize)
    {
        // The file shrank between asking its size and reading it.
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::Open: Could not create Memoryfile '") + kFullPath +
                      "' from disk. Reason: " + uB_String(static_cast<uB_UInt>(pkDiskFile->GetError())) + ".\n");
        delete[] pubBuffer;
        delete pkDiskFile;
        return -1;
    }
    else
    {
        pkDiskFile->Reset();
        delete pkDiskFile;
        rkEntry.pubFileBuffer = pubBuffer;
        // The disk file is not needed once its bytes are in the buffer; the listing now owns the
        // buffer and the memory file over it.
        rkEntry.pkFileHandle = new uB_MemoryFile(pubBuffer, uiSize, uB_File::FS_READACCESS);
    }

    // This check covers both the disk stream kept after a failed allocation and the new memory
    // file; in the first case the buffer is null, and delete[] on it does nothing.
    if (!rkEntry.pkFileHandle->IsOpen() || rkEntry.pkFileHandle->GetError() != uB_File::ERR_NONE)
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::Open: Could not create Memoryfile '") + kFullPath +
                      "' from disk. Reason: " + uB_String(static_cast<uB_UInt>(rkEntry.pkFileHandle->GetError())) +
                      ".\n");
        delete rkEntry.pkFileHandle;
        delete[] rkEntry.pubFileBuffer;
        ResetListing(rkEntry);
        return -1;
    }
    return 0;
}

uB_Int CGUIResourceFileHandler::OpenFileFromResourceFile(const uB_String& kPath, FileHandleEntry_t& rkEntry,
                                                         BufferingStrategy_t eStrategy)
{
    const FileSearchResult_t kFound = SearchForFile(kPath);
    // For packed data already in memory the header-buffering flag chooses between a view onto the
    // data and a private copy; packed files on disk are copied either way.
    const bool bBuffer = eStrategy == BUFFERING_ALWAYS || (eStrategy == BUFFERING_DEFAULT && m_bBufferHeader);
    if (kFound.iFileIndex < 0)
    {
        // This is logged as an error even when the disk or memory fallback in Open then finds the
        // file.
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::Open: Could not find file '") + kPath + "'.\n");
        return -1;
    }
    const FileSearchEntry_t& rkFile = m_pkFileSearchTable[kFound.iFileIndex];

    // The same file of the same segment is open already: both listings share one file object.
    for (uB_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsValid(); ++it)
    {
        const FileHandleEntry_t& rkOpen = *it;
        // A path present in two segments appears twice in the merged table, and SearchForFile
        // returns whichever equal entry its binary search reaches, so sharing is matched per
        // segment as well as per path.
        if (rkOpen.ubSegmentIndex == rkFile.ubSegmentIndex && rkOpen.kPathInSegment == rkFile.kPath)
        {
            rkEntry.pkFileHandle = rkOpen.pkFileHandle;
            rkEntry.ubSegmentIndex = rkOpen.ubSegmentIndex;
            rkEntry.kPathInSegment = rkOpen.kPathInSegment;
            // The shared listing owns no buffer, so closing it never frees data the first listing
            // still reads.
            rkEntry.pubFileBuffer = nullptr;
            return 0;
        }
    }

    const ResourceFileInfo_t* pkRecord = nullptr;
    for (uB_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        if (m_kResourceFileInfo[i].ubSegmentIndex == rkFile.ubSegmentIndex)
        {
            pkRecord = &m_kResourceFileInfo[i];
            break;
        }
    }
    // A table entry whose segment has no record fails the open.
    if (pkRecord == nullptr)
        return -1;
    const uB_UInt uiSize = rkFile.uiFileSize;
    rkEntry.ubSegmentIndex = rkFile.ubSegmentIndex;

    if (pkRecord->pubResourceData != nullptr)
    {
        // Offset and size were checked against the segment when it was loaded.
        const uB_UByte* pubContent = pkRecord->pubResourceData + rkFile.uiArrayOffset;
        rkEntry.kPathInSegment = rkFile.kPath;
        if (!bBuffer)
        {
            // The view reads straight from the segment's block, so the block must outlive the
            // file; RemoveResourceEntry closes such files before the segment goes.
            uB_File* pkView = new uB_ROMFile(const_cast<uB_UByte*>(pubContent), uiSize, uB_File::FS_READACCESS);
            if (!pkView->IsOpen() || pkView->GetError() != uB_File::ERR_NONE)
            {
                delete pkView;
                return -1;
            }
            rkEntry.pkFileHandle = pkView;
            return 0;
        }
        uB_UByte* pubBuffer = NewFileBuffer(kPath, uiSize);
        if (pubBuffer == nullptr)
            return -1;
        uB_Memcpy(pubBuffer, pubContent, uiSize);
        return ListMemoryFile(rkEntry, pubBuffer, uiSize, kPath);
    }

    // A record with neither data nor file yields success without a file, which Open turns into a
    // null return.
    if (pkRecord->pkResourceFileHandle == nullptr)
        return 0;

    // A packed file on disk: the content is always read into a buffer of its own.
    uB_File* pkPacked = pkRecord->pkResourceFileHandle;
    const uB_String kPackedName = pkRecord->pkResourceFileName != nullptr ? *pkRecord->pkResourceFileName : uB_String();
    if (!pkPacked->IsOpen())
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::Open: Could not open resource file '") + kPackedName +
                      "' from disk. Reason: " + uB_String(static_cast<uB_UInt>(pkPacked->GetError())) + ".\n");
        return -1;
    }
    rkEntry.kPathInSegment = rkFile.kPath;
    uB_UByte* pubBuffer = NewFileBuffer(kPath, uiSize);
    if (pubBuffer == nullptr)
        return -1;
    // The packed file is shared by every open of its segment, so each read seeks to its own offset
    // first; a short read fails the open and frees the buffer.
    if (!pkPacked->Seek(rkFile.uiArrayOffset, 0) || pkPacked->Read8(pubBuffer, uiSize) != uiSize)
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::Open: Could not read from resource file '") + kPackedName +
                      ".\n");
        delete[] pubBuffer;
        return -1;
    }
    return ListMemoryFile(rkEntry, pubBuffer, uiSize, kPackedName);
}

uB_Int CGUIResourceFileHandler::OpenFileFromMemory(const uB_String& kPath, FileHandleEntry_t& rkEntry)
{
    // Every call builds a new memory file over the registered bytes, so memory opens are never
    // shared; closing deletes the file object but leaves the bytes to their owner.
    rkEntry.pkFileHandle = GetMemoryResource(kPath);
    return rkEntry.pkFileHandle != nullptr ? 0 : -1;
}

uB_File* CGUIResourceFileHandler::GetMemoryResource(const uB_String& kPath)
{
    for (uB_TIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBegin(); it.IsValid(); ++it)
    {
        const MemoryFileInfo_t& rkInfo = *it;
        // The first resource with the name wins; AddMemoryResource keeps names unique.
        if (*rkInfo.pkMemoryFileName != kPath)
            continue;
        uB_File* pkFile = new uB_MemoryFile(rkInfo.pubMemoryFileLocation, rkInfo.uiMemoryFileSize,
                                            uB_File::FS_READACCESS);
        if (!pkFile->IsOpen())
        {
            delete pkFile;
            return nullptr;
        }
        return pkFile;
    }
    return nullptr;
}

uB_Bool CGUIResourceFileHandler::Close(uB_File* pkFile)
{
    uB_SemaphoreLock kLock(m_kLock);
    return CloseLocked(pkFile);
}

uB_Bool CGUIResourceFileHandler::CloseLocked(uB_File* pkFile)
{
    // A null or unlisted handle gives false and is not deleted.
    if (pkFile == nullptr)
        return false;
    uB_UByte* pubBuffer = nullptr;
    bool bFound = false;
    // One call removes one listing; the safe iterator allows removing during the walk.
    for (uB_TSafeIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBeginSafe(); it.IsValid(); ++it)
    {
        if ((*it).pkFileHandle == pkFile)
        {
            pubBuffer = (*it).pubFileBuffer;
            m_kListOfOpenedFiles.Remove(it);
            bFound = true;
            break;
        }
    }
    if (!bFound)
        return false;
    // The file lives on while another listing holds it, and with it the buffer under it.
    for (uB_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsValid(); ++it)
    {
        if ((*it).pkFileHandle == pkFile)
        {
            // The buffer moves to a surviving listing of the same file: A opens with a buffer and
            // B shares it; closing A hands the buffer to B, and closing B then frees file and
            // buffer.
            if (pubBuffer != nullptr)
                (*it).pubFileBuffer = pubBuffer;
            return true;
        }
    }
    // No other listing holds the file, so the file and any buffer under it go now.
    delete pkFile;
    delete[] pubBuffer;
    return true;
}

uB_UInt CGUIResourceFileHandler::GetNumberOfOpenFiles() const
{
    uB_SemaphoreLock kLock(m_kLock);
    // Counts listings, so a packed file opened twice counts twice.
    return m_kListOfOpenedFiles.GetQuantity();
}

// ---------------------------------------------------------------------------------------------
// Loading packed resource files

uB_Bool CGUIResourceFileHandler::NextSegmentIndex(uB_UByte& rubIndex) const
{
    // Indices of loaded segments are never handed out twice, so that a file's segment and path
    // name it for as long as the segment stays.
    uB_UByte ubCandidate = m_ubLoadedSegmentCount;
    // The search starts just past the last assigned index and wraps through all 256 values,
    // skipping 255 and indices in use: with 0, 1 and 2 loaded and then 1 removed, the next is 3,
    // not 1. It fails only when 255 segments are loaded.
    for (uB_UInt uiTry = 0; uiTry < 256; ++uiTry, ++ubCandidate)
    {
        if (ubCandidate == cubNoSegment)
            continue;
        bool bTaken = false;
        for (uB_UInt i = 0; i < m_kResourceFileInfo.GetQuantity() && !bTaken; ++i)
            bTaken = m_kResourceFileInfo[i].ubSegmentIndex == ubCandidate;
        if (!bTaken)
        {
            rubIndex = ubCandidate;
            return true;
        }
    }
    return false;
}

void CGUIResourceFileHandler::LogHeader(const ResourceFileHeader_t& rkHeader, const char* pcCaller) const
{
    const uB_String kPrefix = uB_String("CGUIResourceFileHandler::") + pcCaller;
    GUI_LOG_DEBUG(kPrefix + ": Version:" + uB_String(rkHeader.uiResourceVersion) + ".\n");
    GUI_LOG_DEBUG(kPrefix + ": uiHeaderLength:" + uB_String(rkHeader.uiHeaderLength) + ".\n");
    GUI_LOG_DEBUG(kPrefix + ": uiFileCnt:" + uB_String(rkHeader.uiFileCnt) + ".\n");
    GUI_LOG_DEBUG(kPrefix + ": uiFileSize:" + uB_String(rkHeader.uiFileSize) + ".\n");
    // The alignment is kept in bytes and shown in bits: 4 bytes print as 32 bits.
    GUI_LOG_DEBUG(uB_String("CGUIResourceFileHandler::SetResourceFile: uiAlignment:") +
                  Number(static_cast<uint64_t>(rkHeader.uiAlignmentBytes) * 8u) + " bits.\n");
}

uB_Bool CGUIResourceFileHandler::SetResourceFile(const uB_String& rkResourceFilePath, const uB_Bool& bEmulateROMFile)
{
    // Emulation reads the whole file, without the prefix, into a block the segment then owns. Such
    // a segment has no name and owns its data, so neither RemoveResourceFile nor
    // RemoveResourceData matches it; only UnloadResourceFile or DeInit frees it.
    if (bEmulateROMFile)
    {
        // The whole file goes into a block of the handler's and is served like packed data in memory.
        uB_File* pkFile = FileSys().OpenPlatformFile(rkResourceFilePath, uB_File::FS_READACCESS);
        const uB_UInt uiSize = pkFile != nullptr && pkFile->IsOpen() ? pkFile->GetFilesize() : 0;
        // An empty file is refused like one that cannot be opened.
        if (uiSize == 0)
        {
            GUI_LOG_ERROR("CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.\n");
            delete pkFile;
            return false;
        }
        uB_UByte* pubBlock = new (std::nothrow) uB_UByte[uiSize];
        const bool bRead = pubBlock != nullptr && pkFile->Read8(pubBlock, uiSize) == uiSize;
        delete pkFile;
        if (!bRead)
        {
            GUI_LOG_ERROR("CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.\n");
            delete[] pubBlock;
            return false;
        }
        uB_Bool bLoaded = false;
        try
        {
            // The lock is taken only for the load, after the disk reads are done.
            uB_SemaphoreLock kLock(m_kLock);
            bLoaded = LoadResourceData(pubBlock, uiSize, pubBlock, "SetResourceData");
        }
        catch (...)
        {
            delete[] pubBlock;
            throw;
        }
        // On success the record owns the block and frees it on unload; otherwise it is freed here.
        if (!bLoaded)
            delete[] pubBlock;
        return bLoaded;
    }

    // Without emulation the lock covers the disk reads too, and the file stays open in the record
    // so that each open of a packed file reads its bytes on demand.
    uB_SemaphoreLock kLock(m_kLock);
    const uB_String kFullPath = m_kResourcePrefix + rkResourceFilePath;
    GUI_LOG_DEBUG(uB_String("CGUIResourceFileHandler::SetResourceFile: Opening resource file '") + kFullPath +
                  "'...\n");
    uB_File* pkFile = FileSys().OpenPlatformFile(kFullPath, uB_File::FS_READACCESS);
    if (pkFile == nullptr || !pkFile->IsOpen())
    {
        GUI_LOG_ERROR("CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.\n");
        delete pkFile;
        return false;
    }
    uB_UByte ubIndex = 0;
    if (!NextSegmentIndex(ubIndex))
    {
        GUI_LOG_ERROR("CGUIResourceFileHandler::SetResourceFile: Too many resource files are loaded.\n");
        delete pkFile;
        return false;
    }

    ResourceFileInfo_t kRecord;
    kRecord.pkResourceFileHandle = pkFile;
    kRecord.pkResourceFileName = nullptr;
    kRecord.pubResourceData = nullptr;
    kRecord.pubOwnedResourceData = nullptr;
    // The segment size is the file size, against which SetupSearchTable checks the header length
    // and every entry.
    kRecord.uiSegmentSize = pkFile->GetFilesize();
    kRecord.ubSegmentIndex = ubIndex;
    uB_UByte* pubDirectory = nullptr;
    bool bMerged = false;
    try
    {
        // ReadResourceHeader throws on a newer version or a short header; the catch below closes
        // the file.
        kRecord.kResourceFileHeader = ReadResourceHeader(pkFile);
        LogHeader(kRecord.kResourceFileHeader, "SetResourceFile");
        // Header and directory are read once here; the header length is checked against the
        // file before anything of that size is allocated.
        const uB_UInt uiHeaderLength = kRecord.kResourceFileHeader.uiHeaderLength;
        if (uiHeaderLength > kRecord.uiSegmentSize)
        {
            GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::SetResourceFile: The header length ") +
                          uB_String(uiHeaderLength) + " exceeds the resource file of " +
                          uB_String(kRecord.uiSegmentSize) + " bytes.\n");
            delete pkFile;
            return false;
        }
        pubDirectory = new (std::nothrow) uB_UByte[uiHeaderLength];
        // The directory is read from offset 0 together with the header words, because
        // SetupSearchTable counts entry positions from the start of the segment.
        if (pubDirectory == nullptr || !pkFile->Seek(0, 0) ||
            pkFile->Read8(pubDirectory, uiHeaderLength) != uiHeaderLength)
        {
            GUI_LOG_ERROR("CGUIResourceFileHandler::SetResourceFile: Could not read the resource directory.\n");
            delete[] pubDirectory;
            delete pkFile;
            return false;
        }
        pkFile->Reset();
        if (!SetupSearchTable(kRecord, pubDirectory))
        {
            delete[] pubDirectory;
            delete pkFile;
            return false;
        }
        delete[] pubDirectory;
        pubDirectory = nullptr;
        bMerged = true;
        // The stored name carries the prefix, matching how RemoveResourceFile looks it up.
        kRecord.pkResourceFileName = new uB_String(kFullPath);
        m_kResourceFileInfo.AddElement(kRecord, true);
    }
    catch (...)
    {
        // Out of memory after the merge: the table must not name a segment that was never added.
        if (bMerged)
            RemoveSegmentFromSearchTable(kRecord);
        delete[] pubDirectory;
        delete kRecord.pkResourceFileName;
        delete pkFile;
        throw;
    }
    // Recorded only after success, so a refused file does not move the point where
    // NextSegmentIndex starts.
    m_ubLoadedSegmentCount = static_cast<uB_UByte>(ubIndex + 1);
    return true;
}

uB_Bool CGUIResourceFileHandler::SetResourceData(const uB_UByte* pubResourceData, uB_UInt uiResourceDataSize)
{
    // The caller keeps the data, which must stay valid until RemoveResourceData,
    // UnloadResourceFile or DeInit drops the segment; RemoveResourceData finds it by this pointer.
    if (pubResourceData == nullptr)
        return false;
    uB_SemaphoreLock kLock(m_kLock);
    return LoadResourceData(pubResourceData, uiResourceDataSize, nullptr, "SetResourceData");
}

uB_Bool CGUIResourceFileHandler::LoadResourceData(const uB_UByte* pubResourceData, uB_UInt uiResourceDataSize,
                                                  uB_UByte* pubOwnedData, const char* pcCaller)
{
    // The header is read through a view that never reaches past the data given.
    const uB_UInt uiViewSize = uiResourceDataSize < cuiDirectoryStartV2 ? uiResourceDataSize : cuiDirectoryStartV2;
    uB_MemoryFile kHeaderView(const_cast<uB_UByte*>(pubResourceData), uiViewSize, uB_File::FS_READACCESS);
    if (!kHeaderView.IsOpen())
    {
        GUI_LOG_ERROR("CGUIResourceFileHandler::SetResourceData: Could not open Resource data.\n");
        return false;
    }
    uB_UByte ubIndex = 0;
    if (!NextSegmentIndex(ubIndex))
    {
        GUI_LOG_ERROR("CGUIResourceFileHandler::SetResourceData: Too many resource files are loaded.\n");
        return false;
    }
    ResourceFileInfo_t kRecord;
    // The header may throw here, before the record holds anything that would need freeing.
    kRecord.kResourceFileHeader = ReadResourceHeader(&kHeaderView);
    kRecord.pkResourceFileHandle = nullptr;
    kRecord.pkResourceFileName = nullptr;
    kRecord.pubResourceData = pubResourceData;
    kRecord.pubOwnedResourceData = pubOwnedData;
    kRecord.uiSegmentSize = uiResourceDataSize;
    kRecord.ubSegmentIndex = ubIndex;
    LogHeader(kRecord.kResourceFileHeader, pcCaller);
    // The whole block serves as the directory; SetupSearchTable checks the header length against
    // uiResourceDataSize before reading it.
    if (!SetupSearchTable(kRecord, pubResourceData))
        return false;
    // OpenFileFromResourceFile checks pubResourceData first, so this header-sized file serves no
    // open; it is freed with the record.
    kRecord.pkResourceFileHandle = new uB_MemoryFile(const_cast<uB_UByte*>(pubResourceData),
                                                     kRecord.kResourceFileHeader.uiHeaderLength,
                                                     uB_File::FS_READACCESS | uB_File::FS_BIGENDIAN);
    try
    {
        m_kResourceFileInfo.AddElement(kRecord, true);
    }
    catch (...)
    {
        // The table already names the segment, so its entries are removed before rethrowing.
        RemoveSegmentFromSearchTable(kRecord);
        delete kRecord.pkResourceFileHandle;
        throw;
    }
    m_ubLoadedSegmentCount = static_cast<uB_UByte>(ubIndex + 1);
    return true;
}

CGUIResourceFileHandler::ResourceFileHeader_t CGUIResourceFileHandler::ReadResourceHeader(uB_File* pkHeaderFile)
{
    // A null file yields all-zero words without throwing.
    ResourceFileHeader_t kHeader = {0, 0, 0, 0, 0, 0, 0, 0};
    if (pkHeaderFile == nullptr)
        return kHeader;
    pkHeaderFile->SetEndian(uB_File::FS_BIGENDIAN);
    pkHeaderFile->Seek(0, 0);
    uB_UInt uiBytes = pkHeaderFile->Read32(&kHeader.uiResourceVersion, 1);
    // The version is checked first, so a newer file is refused before its other words are read.
    if (uiBytes == 4 && kHeader.uiResourceVersion > cuiResourceFileHandlerVersion)
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::ReadResourceHeader: HandlerVersion (") +
                      uB_String(cuiResourceFileHandlerVersion) + ") < ResourceFileVersion (" +
                      uB_String(kHeader.uiResourceVersion) + ").\n");
        throw CGUIException();
    }
    // Read32 results are summed as bytes, four per word.
    uiBytes += pkHeaderFile->Read32(&kHeader.uiHeaderLength, 1);
    uiBytes += pkHeaderFile->Read32(&kHeader.uiFileCnt, 1);
    uiBytes += pkHeaderFile->Read32(&kHeader.uiFileSize, 1);
    // Version 1 and older have four words, 16 bytes; from version 2 on the alignment follows as a
    // fifth, 20 bytes. Older files get an alignment of 4.
    uB_UInt uiExpected = 16;
    if (kHeader.uiResourceVersion >= 2)
    {
        uiBytes += pkHeaderFile->Read32(&kHeader.uiAlignmentBytes, 1);
        uiExpected = 20;
    }
    else
    {
        kHeader.uiAlignmentBytes = 4;
    }
    // Every header word must really be there: a short file is as unreadable as a failing one.
    const uB_File::uB_File_Errors eError = pkHeaderFile->GetError();
    // An end-of-file state is accepted as long as every word arrived; any other error, or a
    // missing byte, throws.
    if (uiBytes != uiExpected || (eError != uB_File::ERR_NONE && eError != uB_File::ERR_ENDOFFILE))
    {
        GUI_LOG_ERROR("CGUIResourceFileHandler::ReadResourceHeader: Resource file read error.\n");
        throw CGUIException();
    }
    pkHeaderFile->Reset();
    return kHeader;
}

uB_Bool CGUIResourceFileHandler::SetupSearchTable(const ResourceFileInfo_t& rkFileInfo, const uB_UByte* pubDirectory)
{
    const ResourceFileHeader_t& rkHeader = rkFileInfo.kResourceFileHeader;
    const uint64_t ullSegmentSize = rkFileInfo.uiSegmentSize;
    const uint64_t ullHeaderLength = rkHeader.uiHeaderLength;
    // Entries start after the header words, at 16 or 32 bytes depending on the version; entry
    // offsets count from the start of the segment.
    const uint64_t ullDirStart = rkHeader.uiResourceVersion > 1 ? cuiDirectoryStartV2 : cuiDirectoryStartV1;

    // Everything is checked before anything is taken over: a bad directory leaves the table as it was.
    if (ullHeaderLength < ullDirStart || ullHeaderLength > ullSegmentSize)
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::SetupSearchTable: The header length ") +
                      Number(ullHeaderLength) + " does not fit a resource file of " + Number(ullSegmentSize) +
                      " bytes.\n");
        return false;
    }
    const uint64_t ullFileCnt = rkHeader.uiFileCnt;
    // Each entry needs at least 9 bytes, so the count is bounded before any allocation: a
    // version-1 header of 50 bytes leaves 34 directory bytes and allows at most 3 files.
    if (ullFileCnt > (ullHeaderLength - ullDirStart) / cuiMinEntryBytes)
    {
        GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::SetupSearchTable: A directory of ") +
                      Number(ullHeaderLength - ullDirStart) + " bytes cannot hold " + Number(ullFileCnt) +
                      " files.\n");
        return false;
    }
    const uint64_t ullTotal = static_cast<uint64_t>(m_uiFileSearchEntryCount) + ullFileCnt;
    // The total must fit a signed 32-bit index, since SearchForFile returns it in a signed field
    // with -1 for not found.
    if (ullTotal > 0x7FFFFFFFu)
    {
        GUI_LOG_ERROR("CGUIResourceFileHandler::SetupSearchTable: Too many files in the loaded resource files.\n");
        return false;
    }
    // With no entries anywhere there is nothing to build, and the segment is accepted.
    if (ullTotal == 0)
        return true;
    // The new table holds the old entries followed by this segment's, and it replaces the old one
    // only when every entry has passed.
    FileSearchEntry_t* pkTable = new (std::nothrow) FileSearchEntry_t[static_cast<size_t>(ullTotal)];
    if (pkTable == nullptr)
    {
        GUI_LOG_ERROR("CGUIResourceFileHandler::SetupSearchTable: Not enough memory for the file table.\n");
        return false;
    }
    for (uB_UInt i = 0; i < m_uiFileSearchEntryCount; ++i)
        pkTable[i] = m_pkFileSearchTable[i];

    const uint64_t ullAlignment = rkHeader.uiAlignmentBytes;
    uint64_t ullPos = ullDirStart;
    for (uint64_t ullEntry = 0; ullEntry < ullFileCnt; ++ullEntry)
    {
        // The path and its NUL within 255 bytes and within the directory.
        const uint64_t ullLimit =
            ullHeaderLength - ullPos < cuiMaxPathField ? ullHeaderLength - ullPos : cuiMaxPathField;
        const uB_UByte* pubPath = pubDirectory + ullPos;
        uint64_t ullLength = 0;
        // The scan stops at the directory's end or after 255 bytes, whichever comes first, so it
        // never reads past the header.
        while (ullLength < ullLimit && pubPath[ullLength] != 0)
            ++ullLength;
        uB_String kError;
        uB_String kPath;
        if (ullLength == ullLimit)
        {
            kError = uB_String("The path of entry ") + Number(ullEntry) + " is not terminated within " +
                     Number(cuiMaxPathField) + " bytes";
        }
        else
        {
            for (uint64_t t = 0; t < ullLength && kError.IsEmpty(); ++t)
            {
                if (pubPath[t] == '\n' || pubPath[t] == '\r')
                    kError = uB_String("The path of entry ") + Number(ullEntry) + " holds a line break";
            }
            // An empty path is allowed and stays an empty string; a non-empty one that fails UTF-8
            // conversion comes back empty and is refused.
            if (kError.IsEmpty() && ullLength > 0)
            {
                kPath = uB_String(reinterpret_cast<const uB_Char*>(pubPath), 0, eUTF8);
                if (kPath.IsEmpty())
                    kError = uB_String("The path of entry ") + Number(ullEntry) + " is not UTF-8";
            }
        }
        if (kError.IsEmpty())
        {
            // Path, NUL and padding end on a multiple of the alignment (0 and 1: no padding).
            ullPos += ullLength + 1;
            // With alignment 4, a 5-byte path takes 5 + 1 + 2 = 8 bytes and a 3-byte path takes 3
            // + 1 + 0 = 4.
            if (ullAlignment > 1)
                ullPos += ullAlignment - 1 - (ullLength % ullAlignment);
            // Size and offset, four bytes each, must still fit in the directory.
            if (ullPos + 8 > ullHeaderLength)
                kError = uB_String("Entry ") + Number(ullEntry) + " runs past the end of the directory";
        }
        if (kError.IsEmpty())
        {
            const uint64_t ullSize = ReadBigEndian32(pubDirectory + ullPos);
            const uint64_t ullOffset = ReadBigEndian32(pubDirectory + ullPos + 4);
            ullPos += 8;
            // Summed in 64 bits so the check cannot wrap: offset 0xFFFFFFF0 with size 0x20 would
            // give 0x10 in 32 bits.
            if (ullOffset + ullSize > ullSegmentSize)
            {
                kError = uB_String("The file '") + kPath + "' (offset " + Number(ullOffset) + ", size " +
                         Number(ullSize) + ") lies outside the resource file of " + Number(ullSegmentSize) +
                         " bytes";
            }
            else
            {
                FileSearchEntry_t& rkEntry = pkTable[m_uiFileSearchEntryCount + ullEntry];
                rkEntry.kPath = kPath;
                rkEntry.uiFileSize = static_cast<uB_UInt>(ullSize);
                rkEntry.uiArrayOffset = static_cast<uB_UInt>(ullOffset);
                rkEntry.ubSegmentIndex = rkFileInfo.ubSegmentIndex;
            }
        }
        if (!kError.IsEmpty())
        {
            GUI_LOG_ERROR(uB_String("CGUIResourceFileHandler::SetupSearchTable: ") + kError +
                          ". The resource file is refused.\n");
            delete[] pkTable;
            return false;
        }
    }

    // Paths from all segments are sorted together for SearchForFile; equal paths from different
    // segments stay side by side.
    std::sort(pkTable, pkTable + ullTotal, &CGUIResourceFileHandler::FileSearchEntryLess);
    // The old table is freed only now, after every entry of the new segment has passed.
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = pkTable;
    m_uiFileSearchEntryCount = static_cast<uB_UInt>(ullTotal);
    return true;
}

uB_Bool CGUIResourceFileHandler::FileSearchEntryLess(const FileSearchEntry_t& rkA, const FileSearchEntry_t& rkB)
{
    // SearchForFile compares with the same ordering of uB_String, so sorting and searching agree.
    return rkA.kPath < rkB.kPath;
}

CGUIResourceFileHandler::FileSearchResult_t CGUIResourceFileHandler::SearchForFile(const uB_String& kFilePath) const
{
    // Callers hold the lock; the returned index is valid only until the next load or removal
    // rebuilds the table.
    FileSearchResult_t kResult = {-1, 0};
    if (m_uiFileSearchEntryCount == 0)
        return kResult;
    // Packed directories always separate with "/".
    uB_String kPath(kFilePath);
    const uB_String& rkSep = FileSys().GetDirSeparator();
    // With a backslash separator, img\a.png is searched as img/a.png; doubled separators stay
    // doubled.
    if (rkSep != CGUIFileSysWrap::ms_DirSepPOSIX && !rkSep.IsEmpty())
    {
        uB_String kConverted;
        uB_UInt uiFrom = 0;
        for (uB_UInt uiPos = kPath.Find(rkSep); uiPos != uB_String::npos; uiPos = kPath.Find(rkSep, uiFrom))
        {
            if (uiPos > uiFrom)
                kConverted += kPath.SubString(uiFrom, uiPos - uiFrom);
            kConverted += CGUIFileSysWrap::ms_DirSepPOSIX;
            uiFrom = uiPos + rkSep.GetLength();
        }
        if (uiFrom < kPath.GetLength())
            kConverted += kPath.SubString(uiFrom);
        kPath = kConverted;
    }
    int64_t iFirst = 0;
    int64_t iLast = static_cast<int64_t>(m_uiFileSearchEntryCount) - 1;
    while (iFirst <= iLast)
    {
        // The indices are 64-bit, so iFirst + iLast cannot overflow.
        const int64_t iMid = (iFirst + iLast) / 2;
        const uB_String& rkMidPath = m_pkFileSearchTable[iMid].kPath;
        if (rkMidPath < kPath)
        {
            iFirst = iMid + 1;
        }
        else if (rkMidPath > kPath)
        {
            iLast = iMid - 1;
        }
        else
        {
            kResult.iFileIndex = static_cast<uB_Int>(iMid);
            kResult.ubSegmentIndex = m_pkFileSearchTable[iMid].ubSegmentIndex;
            return kResult;
        }
    }
    return kResult;
}

uB_Bool CGUIResourceFileHandler::GetFileInformation(const uB_String& kPath, uB_UInt& uiFileSize,
                                                    const uB_UByte** ppubData)
{
    uB_SemaphoreLock kLock(m_kLock);
    // Outputs are cleared first, so a miss leaves size 0 and a null pointer.
    uiFileSize = 0;
    if (ppubData != nullptr)
        *ppubData = nullptr;
    const FileSearchResult_t kFound = SearchForFile(kPath);
    if (kFound.iFileIndex < 0)
        return false;
    const FileSearchEntry_t& rkFile = m_pkFileSearchTable[kFound.iFileIndex];
    if (ppubData != nullptr)
    {
        // A data pointer exists only for segments held in memory; for a packed file on disk the
        // call still returns true, with the size and a null pointer.
        for (uB_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
        {
            const ResourceFileInfo_t& rkRecord = m_kResourceFileInfo[i];
            if (rkRecord.ubSegmentIndex == rkFile.ubSegmentIndex && rkRecord.pubResourceData != nullptr)
                *ppubData = rkRecord.pubResourceData + rkFile.uiArrayOffset;
        }
    }
    uiFileSize = rkFile.uiFileSize;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Removing segments

void CGUIResourceFileHandler::RemoveSegmentFromSearchTable(const ResourceFileInfo_t& rkFileInfo)
{
    // Counting first and then copying keeps the remaining entries in sorted order without a new
    // sort; when none remain the table becomes null.
    uB_UInt uiKeep = 0;
    for (uB_UInt i = 0; i < m_uiFileSearchEntryCount; ++i)
    {
        if (m_pkFileSearchTable[i].ubSegmentIndex != rkFileInfo.ubSegmentIndex)
            ++uiKeep;
    }
    FileSearchEntry_t* pkTable = uiKeep > 0 ? new FileSearchEntry_t[uiKeep] : nullptr;
    uB_UInt uiOut = 0;
    for (uB_UInt i = 0; i < m_uiFileSearchEntryCount; ++i)
    {
        if (m_pkFileSearchTable[i].ubSegmentIndex != rkFileInfo.ubSegmentIndex)
            pkTable[uiOut++] = m_pkFileSearchTable[i];
    }
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = pkTable;
    m_uiFileSearchEntryCount = uiKeep;
}

void CGUIResourceFileHandler::RemoveResourceEntry(const uB_UInt& uiIndex)
{
    const uB_UInt uiRemoved = uiIndex;
    ResourceFileInfo_t& rkRecord = m_kResourceFileInfo[uiRemoved];
    // Every listing of the segment is closed, once per listing.
    for (;;)
    {
        uB_File* pkOpen = nullptr;
        for (uB_TIterator<FileHandleEntry_t> it = m_kListOfOpenedFiles.GetBegin(); it.IsValid(); ++it)
        {
            if ((*it).ubSegmentIndex == rkRecord.ubSegmentIndex)
            {
                pkOpen = (*it).pkFileHandle;
                break;
            }
        }
        if (pkOpen == nullptr)
            break;
        // Each CloseLocked removes one listing and may hand a buffer to a sharer, so the list is
        // searched again from the start after every close.
        CloseLocked(pkOpen);
    }
    RemoveSegmentFromSearchTable(rkRecord);
    // Data from SetResourceData belongs to its caller and is only forgotten; an emulated block is
    // freed through pubOwnedResourceData.
    rkRecord.pubResourceData = nullptr;
    delete rkRecord.pkResourceFileHandle;
    rkRecord.pkResourceFileHandle = nullptr;
    delete rkRecord.pkResourceFileName;
    rkRecord.pkResourceFileName = nullptr;
    delete[] rkRecord.pubOwnedResourceData;
    rkRecord.pubOwnedResourceData = nullptr;
    rkRecord.ubSegmentIndex = cubNoSegment;
    const uB_UInt uiLast = m_kResourceFileInfo.GetQuantity() - 1;
    // The last record fills the hole, so record order is not kept; segment indices, not positions,
    // tie table entries to records.
    if (uiRemoved != uiLast)
        m_kResourceFileInfo[uiRemoved] = m_kResourceFileInfo[uiLast];
    m_kResourceFileInfo.SetQuantity(uiLast, true);
}

uB_Bool CGUIResourceFileHandler::RemoveResourceFile(const uB_String& rkResourceFilePath)
{
    uB_SemaphoreLock kLock(m_kLock);
    // The prefix in force now is applied, so removal only finds files loaded under the same
    // prefix.
    const uB_String kFullPath = m_kResourcePrefix + rkResourceFilePath;
    for (uB_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        const uB_String* pkName = m_kResourceFileInfo[i].pkResourceFileName;
        if (pkName != nullptr && *pkName == kFullPath)
        {
            RemoveResourceEntry(i);
            return true;
        }
    }
    GUI_LOG_WARNING("CGUIResourceFileHandler::RemoveResourceFile: Could not remove Resource file.\n");
    return false;
}

uB_Bool CGUIResourceFileHandler::RemoveResourceData(const uB_UByte* pubResourceData)
{
    uB_SemaphoreLock kLock(m_kLock);
    for (uB_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        // An emulated packed file's block is the handler's own; its caller never saw the pointer.
        const ResourceFileInfo_t& rkRecord = m_kResourceFileInfo[i];
        // A null pointer matches no record.
        if (pubResourceData != nullptr && rkRecord.pubResourceData == pubResourceData &&
            rkRecord.pubOwnedResourceData == nullptr)
        {
            RemoveResourceEntry(i);
            return true;
        }
    }
    GUI_LOG_WARNING("CGUIResourceFileHandler::RemoveResourceData: Could not remove Resource file.\n");
    return false;
}

void CGUIResourceFileHandler::UnloadResourceFile()
{
    uB_SemaphoreLock kLock(m_kLock);
    UnloadLocked();
}

void CGUIResourceFileHandler::UnloadLocked()
{
    FileHandleEntry_t kFront;
    while (!m_kListOfOpenedFiles.IsEmpty())
    {
        // The front is copied out because CloseLocked removes that listing from the list; with
        // shared files each round removes one listing.
        kFront = *m_kListOfOpenedFiles.GetBegin();
        CloseLocked(kFront.pkFileHandle);
    }
    // Every segment goes, but memory resources stay registered; the index counter restarts at 0.
    delete[] m_pkFileSearchTable;
    m_pkFileSearchTable = nullptr;
    m_uiFileSearchEntryCount = 0;
    for (uB_UInt i = 0; i < m_kResourceFileInfo.GetQuantity(); ++i)
    {
        ResourceFileInfo_t& rkRecord = m_kResourceFileInfo[i];
        delete rkRecord.pkResourceFileHandle;
        delete rkRecord.pkResourceFileName;
        delete[] rkRecord.pubOwnedResourceData;
    }
    m_kResourceFileInfo.SetQuantity(0, false);
    m_ubLoadedSegmentCount = 0;
}

// ---------------------------------------------------------------------------------------------
// Memory resources and settings

uB_Bool CGUIResourceFileHandler::AddMemoryResource(const uB_String& kResourceName, uB_UInt uiResourceSize,
                                                   uB_UByte* pubResourceLocation)
{
    if (pubResourceLocation == nullptr)
        return false;
    uB_SemaphoreLock kLock(m_kLock);
    for (uB_TIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBegin(); it.IsValid(); ++it)
    {
        // A name already registered is pointed at the new bytes instead of being added twice,
        // which keeps names unique for GetMemoryResource.
        if (*(*it).pkMemoryFileName == kResourceName)
        {
            (*it).uiMemoryFileSize = uiResourceSize;
            (*it).pubMemoryFileLocation = pubResourceLocation;
            return true;
        }
    }
    MemoryFileInfo_t kInfo;
    // The list owns the name, and RemoveMemoryResource and DeInit free it; the bytes stay the
    // caller's.
    kInfo.pkMemoryFileName = new uB_String(kResourceName);
    kInfo.uiMemoryFileSize = uiResourceSize;
    kInfo.pubMemoryFileLocation = pubResourceLocation;
    try
    {
        m_kListMemoryFileInfo.AddAtEnd(kInfo);
    }
    catch (...)
    {
        delete kInfo.pkMemoryFileName;
        throw;
    }
    return true;
}

uB_Bool CGUIResourceFileHandler::RemoveMemoryResource(const uB_String& kResourceName)
{
    uB_SemaphoreLock kLock(m_kLock);
    for (uB_TSafeIterator<MemoryFileInfo_t> it = m_kListMemoryFileInfo.GetBeginSafe(); it.IsValid(); ++it)
    {
        if (*(*it).pkMemoryFileName == kResourceName)
        {
            // Only the name is freed; memory files opened earlier stay listed until closed.
            delete (*it).pkMemoryFileName;
            m_kListMemoryFileInfo.Remove(it);
            return true;
        }
    }
    return false;
}

void CGUIResourceFileHandler::SetResourcePathPrefix(const uB_String& kResourcePrefix)
{
    CGUIFileSysWrap& rkFS = FileSys();
    // An empty prefix stays empty, so paths are used as given; otherwise a separator is appended
    // so the prefix joins directly to a relative path.
    uB_String kPrefix = rkFS.MakePlatformPath(kResourcePrefix);
    if (!kPrefix.IsEmpty())
        kPrefix += rkFS.GetDirSeparator();
    {
        // Only the assignment is locked, not the conversion. Disk opens and later SetResourceFile
        // and RemoveResourceFile calls use the new prefix.
        uB_SemaphoreLock kLock(m_kLock);
        m_kResourcePrefix = kPrefix;
    }
    GUI_LOG_DEBUG(uB_String("CGUIResourceFileHandler: ResourcePathPrefix set to: '") + kPrefix + "'.\n");
}

void CGUIResourceFileHandler::SetFileOpenOrder(FileOpenOrder_t eFileOpenOrder)
{
    uB_SemaphoreLock kLock(m_kLock);
    // Takes effect from the next Open; files already open are not affected.
    m_eFileOpenOrder = eFileOpenOrder;
}

void CGUIResourceFileHandler::SetDiskBuffering(uB_Bool bBufferFileFromDisk)
{
    uB_SemaphoreLock kLock(m_kLock);
    m_bBufferFileFromDisk = bBufferFileFromDisk;
}

void CGUIResourceFileHandler::SetHeaderBuffering(uB_Bool bBufferHeader)
{
    uB_SemaphoreLock kLock(m_kLock);
    m_bBufferHeader = bBufferHeader;
}

void CGUIResourceFileHandler::DeInit()
{
    uB_SemaphoreLock kLock(m_kLock);
    const uB_UInt uiOpen = m_kListOfOpenedFiles.GetQuantity();
    // Handles still open are closed as well, so the file pointers that callers hold from Open are
    // deleted.
    if (uiOpen > 0)
        GUI_LOG_WARNING(uB_String("CGUIResourceFileHandler::DeInit: There were ") + uB_String(uiOpen) +
                        " file handles not closed! \n");
    UnloadLocked();
    MemoryFileInfo_t kInfo;
    // Memory resource names are freed; the bytes they pointed to remain the callers'.
    while (m_kListMemoryFileInfo.RemoveFront(kInfo))
        delete kInfo.pkMemoryFileName;
}
