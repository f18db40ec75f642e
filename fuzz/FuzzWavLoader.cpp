// WAV files through the WAV loader: as a memory resource, from a packed resource file in memory (read
// in place) and from disk (copied). Every sample byte the record claims is read, so that a record
// reaching past the file is caught by the sanitizer.
#include "FuzzSupport.h"
#include "Nestoval.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using FileLoader::Nestoval;

const std::string& DiskPath()
{
    static const std::string s_kPath = "/dev/shm/fl-fuzz-wavloader-" + std::to_string(getpid()) + ".wav";
    return s_kPath;
}

void Put32BE(std::vector<uint8_t>& rk, size_t tAt, uint32_t ui)
{
    for (int i = 0; i < 4; ++i)
        rk[tAt + static_cast<size_t>(i)] = static_cast<uint8_t>(ui >> (24 - 8 * i));
}

// A packed resource file of version 1 holding the input as "w.wav", the bytes alone on the heap.
std::unique_ptr<uint8_t[]> Pack(const uint8_t* pubData, size_t tSize, size_t& rtPackSize)
{
    std::vector<uint8_t> a(16, 0);
    const char acName[] = "w.wav\0\0";  // name, NUL and fill to four bytes
    a.insert(a.end(), acName, acName + 8);
    a.resize(a.size() + 8, 0);
    const size_t tHeader = a.size();
    a.insert(a.end(), pubData, pubData + tSize);
    Put32BE(a, 0, 1);
    Put32BE(a, 4, static_cast<uint32_t>(tHeader));
    Put32BE(a, 8, 1);
    Put32BE(a, 12, static_cast<uint32_t>(a.size()));
    Put32BE(a, 24, static_cast<uint32_t>(tSize));
    Put32BE(a, 28, static_cast<uint32_t>(tHeader));
    rtPackSize = a.size();
    std::unique_ptr<uint8_t[]> pub(new uint8_t[a.size()]);
    std::copy(a.begin(), a.end(), pub.get());
    return pub;
}

void LoadAndTouch(const uB_String& kPath)
{
    Nestoval::FormatChunk_t kFormat = {};
    Nestoval::DataChunk_t kData = {0, nullptr, false};
    Nestoval().Load(kPath, kFormat, kData);
    volatile uB_UByte ubSum = 0;
    for (uB_UInt i = 0; kData.pubData != nullptr && i < kData.uiDataSize; ++i)
        ubSum = static_cast<uB_UByte>(ubSum + kData.pubData[i]);
    if (kData.bAllocated)
        delete[] kData.pubData;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    {
        CFuzzMemoryFile kFile("fuzz/sound.wav", pubData, tSize);
        LoadAndTouch(kFile.Name());
    }
    {
        size_t tPackSize = 0;
        std::unique_ptr<uint8_t[]> pubPack = Pack(pubData, tSize, tPackSize);
        if (CFuzzMemoryFile::Files().SetResourceData(pubPack.get(), static_cast<uB_UInt>(tPackSize)))
        {
            LoadAndTouch(uB_String("w.wav"));
            CFuzzMemoryFile::Files().RemoveResourceData(pubPack.get());
        }
    }
    FILE* pkOut = std::fopen(DiskPath().c_str(), "wb");
    if (pkOut == nullptr)
        return 0;
    std::fwrite(pubData, 1, tSize, pkOut);
    std::fclose(pkOut);
    LoadAndTouch(uB_String(DiskPath().c_str()));
    std::remove(DiskPath().c_str());
    return 0;
}
