// RLEImageBuilder: writes precompiled run-length images (header, palette, run stream) for tests, seeds and benchmarks.
#ifndef TESTS_UDRW_RLEIMAGEBUILDER_H
#define TESTS_UDRW_RLEIMAGEBUILDER_H

#include "uDrw_PrecompiledImageInfo.h"

#include <cstring>
#include <map>
#include <vector>

namespace rleimage
{
// An image of palette indices built in memory: header, palette, then the run stream of units of
// iBits (8 or 16). Runs of three or more equal indices become repeat runs, the rest literal runs;
// runs cross row ends. tStreamPad bytes are left between the palette and the stream (1: an odd
// offset, so that 16-bit units are unaligned).
inline std::vector<uB_UByte> MakeImage(int iBits, int W, int H, const std::vector<uB_UInt>& kPalette,
                                       const std::vector<int>& kIndices, bool bEndToken = true,
                                       size_t tMaxRun = 255, size_t tStreamPad = 1)
{
    std::vector<uB_UInt> kUnits;
    size_t i = 0;
    while (i < kIndices.size())
    {
        size_t n = 1;
        while (i + n < kIndices.size() && kIndices[i + n] == kIndices[i] && n < tMaxRun)
            ++n;
        if (n >= 3)
        {
            kUnits.push_back(static_cast<uB_UInt>(n));
            kUnits.push_back(static_cast<uB_UInt>(kIndices[i]));
            i += n;
            continue;
        }
        size_t m = 0;
        while (i + m < kIndices.size() && m < tMaxRun &&
               !(i + m + 2 < kIndices.size() && kIndices[i + m] == kIndices[i + m + 1] &&
                 kIndices[i + m] == kIndices[i + m + 2]))
            ++m;
        if (m == 0)
            m = 1;
        kUnits.push_back(0);
        kUnits.push_back(static_cast<uB_UInt>(m));
        for (size_t k = 0; k < m; ++k)
            kUnits.push_back(static_cast<uB_UInt>(kIndices[i + k]));
        i += m;
    }
    if (bEndToken)
    {
        kUnits.push_back(0);
        kUnits.push_back(0);
    }
    const size_t tUnit = iBits / 8;
    const size_t tStream = 40 + 4 * kPalette.size() + tStreamPad;
    std::vector<uB_UByte> kData(tStream + kUnits.size() * tUnit);
    uDrw_PrecompiledImageInfo kInfo = {};
    std::memcpy(&kInfo, "uDrw_RLE", 8);
    kInfo.ubRLEBits = static_cast<uB_UByte>(iBits);
    kInfo.bOpaqueColorsOnly = 1;
    for (uB_UInt e : kPalette)
        if ((e >> 24) != 255)
            kInfo.bOpaqueColorsOnly = 0;
    kInfo.ubColorBitsA = kInfo.bOpaqueColorsOnly ? 0 : 8;
    kInfo.ubColorBitsR = kInfo.ubColorBitsG = kInfo.ubColorBitsB = 8;
    kInfo.uiWidth = static_cast<uB_UInt>(W);
    kInfo.uiHeight = static_cast<uB_UInt>(H);
    kInfo.uiPaletteColorCount = static_cast<uB_UInt>(kPalette.size());
    kInfo.uiStartIndexOfColorIndices = static_cast<uB_UInt>(tStream);
    std::memcpy(kData.data(), &kInfo, 40);
    if (!kPalette.empty())
        std::memcpy(kData.data() + 40, kPalette.data(), 4 * kPalette.size());
    for (size_t u = 0; u < kUnits.size(); ++u)
    {
        const uB_UShort us = static_cast<uB_UShort>(kUnits[u]);
        std::memcpy(kData.data() + tStream + u * tUnit, &us, tUnit);  // little-endian: the low byte first
    }
    return kData;
}

// The same from ARGB32 pixels, with a palette of their distinct colours in order of appearance
// (at most 256 for RLE8).
inline std::vector<uB_UByte> MakeImageFromPixels(int iBits, int W, int H, const std::vector<uB_UInt>& kPixels)
{
    std::map<uB_UInt, int> kIndexOf;
    std::vector<uB_UInt> kPalette;
    std::vector<int> kIndices;
    kIndices.reserve(kPixels.size());
    for (uB_UInt c : kPixels)
    {
        auto it = kIndexOf.find(c);
        if (it == kIndexOf.end())
        {
            it = kIndexOf.emplace(c, static_cast<int>(kPalette.size())).first;
            kPalette.push_back(c);
        }
        kIndices.push_back(it->second);
    }
    return MakeImage(iBits, W, H, kPalette, kIndices, true, iBits == 8 ? 255 : 65535, 0);
}
}  // namespace rleimage

#endif
