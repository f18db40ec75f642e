// Test helper: packed resource files built byte by byte, as the format defines them.
#ifndef PACKEDRESOURCESUPPORT_H
#define PACKEDRESOURCESUPPORT_H

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct PackEntry
{
    std::string kPath;
    std::string kContent;
};

// A packed resource file as the format defines it, and where its directory words lie so that
// tests can spoil them.
struct Pack
{
    std::vector<uint8_t> aubData;
    std::vector<size_t> atSizeWordAt;  // per entry; the offset word follows
    size_t tHeaderLength;
};

inline void Put32(std::vector<uint8_t>& rkData, size_t tAt, uint32_t uiValue)
{
    rkData[tAt] = static_cast<uint8_t>(uiValue >> 24);
    rkData[tAt + 1] = static_cast<uint8_t>(uiValue >> 16);
    rkData[tAt + 2] = static_cast<uint8_t>(uiValue >> 8);
    rkData[tAt + 3] = static_cast<uint8_t>(uiValue);
}

inline Pack BuildPack(uint32_t uiVersion, uint32_t uiAlignment, const std::vector<PackEntry>& akEntries)
{
    Pack kPack;
    const size_t tHeader = uiVersion >= 2 ? 32 : 16;
    const uint32_t uiAlign = uiVersion >= 2 ? uiAlignment : 4;
    std::vector<uint8_t>& rkData = kPack.aubData;
    rkData.assign(tHeader, 0);
    for (const PackEntry& rk : akEntries)
    {
        rkData.insert(rkData.end(), rk.kPath.begin(), rk.kPath.end());
        rkData.push_back(0);
        if (uiAlign > 1)
            rkData.insert(rkData.end(), uiAlign - 1 - rk.kPath.size() % uiAlign, 0xAA);
        kPack.atSizeWordAt.push_back(rkData.size());
        rkData.insert(rkData.end(), 8, 0);
    }
    kPack.tHeaderLength = rkData.size();
    for (size_t i = 0; i < akEntries.size(); ++i)
    {
        Put32(rkData, kPack.atSizeWordAt[i], static_cast<uint32_t>(akEntries[i].kContent.size()));
        Put32(rkData, kPack.atSizeWordAt[i] + 4, static_cast<uint32_t>(rkData.size()));
        rkData.insert(rkData.end(), akEntries[i].kContent.begin(), akEntries[i].kContent.end());
    }
    Put32(rkData, 0, uiVersion);
    Put32(rkData, 4, static_cast<uint32_t>(kPack.tHeaderLength));
    Put32(rkData, 8, static_cast<uint32_t>(akEntries.size()));
    Put32(rkData, 12, static_cast<uint32_t>(rkData.size()));
    if (uiVersion >= 2)
        Put32(rkData, 16, uiAlignment);
    return kPack;
}

// Exactly the bytes of the pack on the heap, so that a read past them is caught by the sanitizer.
inline std::unique_ptr<uint8_t[]> HeapCopy(const std::vector<uint8_t>& rkData)
{
    std::unique_ptr<uint8_t[]> pub(new uint8_t[rkData.size() == 0 ? 1 : rkData.size()]);
    if (!rkData.empty())
        std::memcpy(pub.get(), rkData.data(), rkData.size());
    return pub;
}

#endif
