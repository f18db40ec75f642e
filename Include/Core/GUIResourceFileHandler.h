// CGUIResourceFileHandler: opens files by name from disk, from packed resource files and from memory.
#ifndef GUIRESOURCEFILEHANDLER_H
#define GUIRESOURCEFILEHANDLER_H

#include "uB_Semaphore.h"
#include "uB_String.h"
#include "uB_TArray.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class uB_File;

// Newest format version of packed resource files that the handler reads.
const uB_UInt cuiResourceFileHandlerVersion = 2;

class CGUIResourceFileHandler
{
public:
    enum BufferingStrategy_t : uB_UInt
    {
        BUFFERING_OFF = 0,     // never copy the file into a buffer of its own
        BUFFERING_ALWAYS = 1,  // always copy it
        BUFFERING_DEFAULT = 2  // follow the handler's setting for the source
    };

    enum FileOpenOrder_t : uB_UInt
    {
        RESOURCE_FILE_FIRST = 0,  // packed resource files before disk
        RESOURCE_FILE_LAST = 1    // disk before packed resource files
    };

    // The header of one segment as read; the reserved words stay 0.
    struct ResourceFileHeader_t
    {
        uB_UInt uiResourceVersion;
        uB_UInt uiHeaderLength;
        uB_UInt uiFileCnt;
        uB_UInt uiFileSize;
        uB_UInt uiAlignmentBytes;
        uB_UInt uiReserved1;
        uB_UInt uiReserved2;
        uB_UInt uiReserved3;
    };

    // One loaded packed resource file or packed data block (a segment).
    struct ResourceFileInfo_t
    {
        ResourceFileHeader_t kResourceFileHeader;
        uB_File* pkResourceFileHandle;         // owned: the open packed file, or a view over header and directory
        const uB_String* pkResourceFileName;   // owned: the prefixed path of a packed file on disk, else null
        const uB_UByte* pubResourceData;       // the packed data in memory, else null
        uB_UByte* pubOwnedResourceData;        // owned: the block an emulated packed file was read into, else null
        uB_UInt uiSegmentSize;                 // bytes of the segment; every entry lies inside them
        uB_UByte ubSegmentIndex;               // 255 while the record is being removed
    };

    // One entry of the merged directory of all segments.
    struct FileSearchEntry_t
    {
        uB_String kPath;
        uB_UInt uiFileSize;
        uB_UInt uiArrayOffset;  // from the start of the segment
        uB_UByte ubSegmentIndex;
    };

    struct FileSearchResult_t
    {
        uB_Int iFileIndex;  // position in the merged table, -1 when not found
        uB_UByte ubSegmentIndex;
    };

    struct MemoryFileInfo_t
    {
        const uB_String* pkMemoryFileName;  // owned copy of the name
        uB_UInt uiMemoryFileSize;
        uB_UByte* pubMemoryFileLocation;    // the caller's
    };

    // One listing per successful Open that is not yet closed. A file from a packed source is
    // known by its segment and its path; positions in the merged table change with every load.
    struct FileHandleEntry_t
    {
        uB_File* pkFileHandle;
        uB_UByte* pubFileBuffer;  // allocated for this open, or null
        uB_String kPathInSegment; // empty for disk files and memory resources
        uB_UByte ubSegmentIndex;  // 255 for disk files and memory resources
    };

    static void CreateInstance();
    static void DeleteInstance();

    CGUIResourceFileHandler();
    virtual ~CGUIResourceFileHandler();

    // The file is given back with Close. Null when no source has the name.
    uB_File* Open(const uB_String& kPath, BufferingStrategy_t eBufferingStrategy);
    // Ends one listing of the file; false when the file is not listed.
    uB_Bool Close(uB_File* pkFile);
    // Loads a packed resource file as a new segment; a malformed file is refused with an error.
    // A header of a newer version, or one that cannot be read, throws CGUIException.
    uB_Bool SetResourceFile(const uB_String& rkResourceFilePath, const uB_Bool& bEmulateROMFile);
    // Packed data of uiResourceDataSize bytes in memory; it stays the caller's and must outlive the segment.
    uB_Bool SetResourceData(const uB_UByte* pubResourceData, uB_UInt uiResourceDataSize);
    uB_Bool RemoveResourceFile(const uB_String& rkResourceFilePath);
    uB_Bool RemoveResourceData(const uB_UByte* pubResourceData);
    // Closes every listed file and drops all segments; memory resources stay.
    void UnloadResourceFile();
    // Registers or re-points a memory resource; the memory stays the caller's.
    uB_Bool AddMemoryResource(const uB_String& kResourceName, uB_UInt uiResourceSize, uB_UByte* pubResourceLocation);
    uB_Bool RemoveMemoryResource(const uB_String& kResourceName);
    // Looks a path up in the packed directories without opening it. ppubData (may be null)
    // receives the bytes in place for packed data in memory, else null.
    uB_Bool GetFileInformation(const uB_String& kPath, uB_UInt& uiFileSize, const uB_UByte** ppubData);
    void SetResourcePathPrefix(const uB_String& kResourcePrefix);
    const uB_String& GetResourcePathPrefix() const { return m_kResourcePrefix; }
    void SetFileOpenOrder(FileOpenOrder_t eFileOpenOrder);
    void SetDiskBuffering(uB_Bool bBufferFileFromDisk);
    void SetHeaderBuffering(uB_Bool bBufferHeader);
    // Reports files not closed, then releases everything.
    void DeInit();

    // Files opened and not yet closed (each shared open counts).
    uB_UInt GetNumberOfOpenFiles() const;

private:
    CGUIResourceFileHandler(const CGUIResourceFileHandler&);
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&);

    // Everything below runs with m_kLock held.
    ResourceFileHeader_t ReadResourceHeader(uB_File* pkHeaderFile);
    // Checks the header against the segment and merges its directory (read from pubDirectory,
    // uiHeaderLength bytes) into the search table; false leaves the table unchanged.
    uB_Bool SetupSearchTable(const ResourceFileInfo_t& rkFileInfo, const uB_UByte* pubDirectory);
    void RemoveSegmentFromSearchTable(const ResourceFileInfo_t& rkFileInfo);
    FileSearchResult_t SearchForFile(const uB_String& kFilePath) const;
    uB_Int OpenFileFromDisk(const uB_String& kPath, FileHandleEntry_t& rkEntry, BufferingStrategy_t eStrategy);
    uB_Int OpenFileFromResourceFile(const uB_String& kPath, FileHandleEntry_t& rkEntry,
                                    BufferingStrategy_t eStrategy);
    uB_Int OpenFileFromMemory(const uB_String& kPath, FileHandleEntry_t& rkEntry);
    uB_File* GetMemoryResource(const uB_String& kPath);
    void RemoveResourceEntry(const uB_UInt& uiIndex);
    uB_Bool CloseLocked(uB_File* pkFile);
    void UnloadLocked();
    // Loads packed data that is known to lie in memory; pubOwnedData, if given, goes to the segment.
    uB_Bool LoadResourceData(const uB_UByte* pubResourceData, uB_UInt uiResourceDataSize, uB_UByte* pubOwnedData,
                             const char* pcCaller);
    // A segment index that no loaded segment holds, or false when all are taken.
    uB_Bool NextSegmentIndex(uB_UByte& rubIndex) const;
    void LogHeader(const ResourceFileHeader_t& rkHeader, const char* pcCaller) const;
    static uB_Bool FileSearchEntryLess(const FileSearchEntry_t& rkA, const FileSearchEntry_t& rkB);

    FileOpenOrder_t m_eFileOpenOrder;
    uB_TArray<ResourceFileInfo_t> m_kResourceFileInfo;
    uB_TListDoubleLinked<MemoryFileInfo_t> m_kListMemoryFileInfo;
    FileSearchEntry_t* m_pkFileSearchTable;
    uB_UInt m_uiFileSearchEntryCount;
    uB_String m_kResourcePrefix;
    uB_TListDoubleLinked<FileHandleEntry_t> m_kListOfOpenedFiles;
    uB_UByte m_ubLoadedSegmentCount;
    uB_Bool m_bBufferFileFromDisk;
    uB_Bool m_bBufferHeader;
    // The background image loader opens files on its own thread: every list and the table are
    // read and changed only under this lock.
    mutable uB_Semaphore m_kLock;
};

#endif
