// Seeds of the packed resource files: both format versions, the alignments, nested names.
#include "SeedWriter.h"

#include <cstring>
#include <string>

namespace
{
// One packed file: its path inside the archive and its raw bytes.
struct Entry
{
    std::string kPath;
    std::string kContent;
};

// Overwrites four bytes at tAt, most significant first. For example, 0x01020304 becomes 01 02 03
// 04. tAt + 4 must not pass the end of rkData.
void Put32(SeedBytes& rkData, size_t tAt, uint32_t uiValue)
{
    for (int i = 0; i < 4; ++i)
        rkData[tAt + static_cast<size_t>(i)] = static_cast<uint8_t>(uiValue >> (24 - 8 * i));
}

// The layout as the packer writes it: header, a directory of NUL-ended aligned names each with
// its size and offset, then the contents.
SeedBytes Pack(uint32_t uiVersion, uint32_t uiAlignment, const std::vector<Entry>& akEntries)
{
    // Version 2 and later have a 32-byte header. Version 1 has 16 bytes and always aligns names to
    // 4, whatever uiAlignment says.
    const size_t tHeader = uiVersion >= 2 ? 32 : 16;
    const uint32_t uiAlign = uiVersion >= 2 ? uiAlignment : 4;
    SeedBytes kData(tHeader, 0);
    std::vector<size_t> atWords;
    for (const Entry& rk : akEntries)
    {
        kData.insert(kData.end(), rk.kPath.begin(), rk.kPath.end());
        kData.push_back(0);
        if (uiAlign > 1)
            kData.insert(kData.end(), uiAlign - 1 - rk.kPath.size() % uiAlign, 0xAA);
        // Remembers where the entry's size and offset words go. They are filled in once the
        // contents' offsets are known.
        atWords.push_back(kData.size());
        kData.insert(kData.end(), 8, 0);
    }
    // The directory ends here, so this value is the header plus all names and their words.
    const size_t tHeaderLength = kData.size();
    for (size_t i = 0; i < akEntries.size(); ++i)
    {
        Put32(kData, atWords[i], static_cast<uint32_t>(akEntries[i].kContent.size()));
        // The offset is absolute from the start of the file. It is taken before the content is
        // appended.
        Put32(kData, atWords[i] + 4, static_cast<uint32_t>(kData.size()));
        kData.insert(kData.end(), akEntries[i].kContent.begin(), akEntries[i].kContent.end());
    }
    Put32(kData, 0, uiVersion);
    Put32(kData, 4, static_cast<uint32_t>(tHeaderLength));
    Put32(kData, 8, static_cast<uint32_t>(akEntries.size()));
    // The total length, written last, once every content has been appended.
    Put32(kData, 12, static_cast<uint32_t>(kData.size()));
    if (uiVersion >= 2)
        Put32(kData, 16, uiAlignment);
    return kData;
}

void WritePacked(CSeedSink& rkSink)
{
    const std::vector<Entry> akFiles = {{"a.txt", "hello packed world\n"},
                                        {"dir/b.bin", std::string("\x00\x01\x02\x03\xff", 5)},
                                        {"c", ""},
                                        {"dir/sub/d.xml", "<Dialog/>"}};
    rkSink.Add("v1.res", Pack(1, 4, akFiles));
    rkSink.Add("v2-align1.res", Pack(2, 1, akFiles));
    rkSink.Add("v2-align8.res", Pack(2, 8, akFiles));
    rkSink.Add("v2-one.res", Pack(2, 4, {akFiles[0]}));
    // No entries: just the header, with a directory length of 32 and a count of 0.
    rkSink.Add("v2-empty.res", Pack(2, 4, {}));
}

CSeedRegistrar s_kPacked("fuzz_packed_resource", WritePacked);
}  // namespace
