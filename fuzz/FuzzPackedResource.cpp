// Packed resource files: the input is loaded as packed data in memory and as a packed file on
// disk, and the files that the seeds pack are opened and read through.
#include "FuzzSupport.h"
#include "GUIException.h"
#include "uB_File.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
const char* const apcNames[] = {"a.txt", "dir/b.bin", "c", "dir/sub/d.xml"};

void ReadPackedFiles(CGUIResourceFileHandler& rkFiles)
{
    for (const char* pcName : apcNames)
    {
        uB_File* pkFile = rkFiles.Open(uB_String(pcName), CGUIResourceFileHandler::BUFFERING_DEFAULT);
        if (pkFile == nullptr)
            continue;
        uB_UByte aubChunk[256];
        while (pkFile->Read8(aubChunk, sizeof(aubChunk)) == sizeof(aubChunk))
        {
        }
        pkFile->Seek(0, 2);
        pkFile->GetConstantData();
        rkFiles.Close(pkFile);
    }
    uB_UInt uiSize = 0;
    const uB_UByte* pubData = nullptr;
    rkFiles.GetFileInformation(uB_String(apcNames[0]), uiSize, &pubData);
}

// A file of the process's own in the shared-memory folder, so that the disk path costs little.
const std::string& DiskPath()
{
    static const std::string s_kPath = "/dev/shm/fl-fuzz-packed-" + std::to_string(getpid()) + ".res";
    return s_kPath;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    CGUIResourceFileHandler& rkFiles = CFuzzMemoryFile::Files();
    std::vector<uB_UByte> kCopy(pubData, pubData + tSize);
    try
    {
        if (rkFiles.SetResourceData(kCopy.data(), static_cast<uB_UInt>(kCopy.size())))
            ReadPackedFiles(rkFiles);
    }
    catch (const CGUIException&)
    {
        // a header of a newer version, or one that cannot be read, is refused by an exception
    }
    rkFiles.UnloadResourceFile();

    FILE* pkOut = std::fopen(DiskPath().c_str(), "wb");
    if (pkOut == nullptr)
        return 0;
    std::fwrite(pubData, 1, tSize, pkOut);
    std::fclose(pkOut);
    try
    {
        if (rkFiles.SetResourceFile(uB_String(DiskPath().c_str()), false))
            ReadPackedFiles(rkFiles);
    }
    catch (const CGUIException&)
    {
        // as above
    }
    rkFiles.UnloadResourceFile();
    std::remove(DiskPath().c_str());
    return 0;
}
