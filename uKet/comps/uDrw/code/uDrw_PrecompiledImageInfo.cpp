// uDrw_PrecompiledImageInfo: the one check of a precompiled run-length image that comes from outside.
#include "uDrw_PrecompiledImageInfo.h"

#include <cstdint>
#include <cstring>

namespace
{
// Walks the run stream of unit type TUnit from tStart within tSize bytes until the end token or
// until uiPixels pixels are covered (no blit reads a token beyond that pixel).
template <class TUnit>
bool StreamIsWellFormed(const uB_UByte* pubData, size_t tSize, size_t tStart, uint64_t uiPixels,
                        uint64_t uiPaletteCount)
{
    size_t tPos = tStart;
    auto Next = [&](uint64_t& ruiUnit) {
        if (tSize - tPos < sizeof(TUnit))
            return false;
        TUnit unit;
        std::memcpy(&unit, pubData + tPos, sizeof(TUnit));
        tPos += sizeof(TUnit);
        ruiUnit = unit;
        return true;
    };
    uint64_t uiCovered = 0;
    while (uiCovered < uiPixels)
    {
        uint64_t n, i;
        if (!Next(n))
            return false;
        if (n != 0)
        {
            if (!Next(i) || i >= uiPaletteCount)
                return false;
            uiCovered += n;
            continue;
        }
        uint64_t m;
        if (!Next(m))
            return false;
        if (m == 0)
            return true;  // the end token: the rest of the image stays undrawn
        for (uint64_t k = 0; k < m; ++k)
            if (!Next(i) || i >= uiPaletteCount)
                return false;
        uiCovered += m;
    }
    return true;
}
}  // namespace

bool uDrw_PrecompiledImageInfo::IsWellFormed(const void* pvData, size_t tSize)
{
    if (pvData == nullptr || tSize < sizeof(uDrw_PrecompiledImageInfo))
        return false;
    const uDrw_PrecompiledImageInfo* pkInfo = static_cast<const uDrw_PrecompiledImageInfo*>(pvData);
    if (std::memcmp(pvData, "uDrw_RLE", 8) != 0)
        return false;
    if (pkInfo->ubRLEBits != 8 && pkInfo->ubRLEBits != 16)
        return false;
    if (pkInfo->uiWidth > 32767 || pkInfo->uiHeight > 32767)
        return false;
    const uint64_t uiPaletteEnd = HEADER_BYTES + 4ull * pkInfo->uiPaletteColorCount;
    if (uiPaletteEnd > tSize || pkInfo->uiStartIndexOfColorIndices > tSize)
        return false;
    const uint64_t uiPixels = static_cast<uint64_t>(pkInfo->uiWidth) * pkInfo->uiHeight;
    const uB_UByte* pubData = static_cast<const uB_UByte*>(pvData);
    if (pkInfo->ubRLEBits == 8)
        return StreamIsWellFormed<uB_UByte>(pubData, tSize, pkInfo->uiStartIndexOfColorIndices, uiPixels,
                                            pkInfo->uiPaletteColorCount);
    return StreamIsWellFormed<uB_UShort>(pubData, tSize, pkInfo->uiStartIndexOfColorIndices, uiPixels,
                                         pkInfo->uiPaletteColorCount);
}
