// Helpers of the drawing tests that read and set the pixel words of 32-bit surfaces.
#ifndef UDRW_SURFACEPIXELS_H
#define UDRW_SURFACEPIXELS_H

#include "uDrw_Bitmap.h"

#include <cstdint>
#include <set>
#include <utility>

inline uint32_t* Pixels(uDrw_Bitmap& b) { return static_cast<uint32_t*>(b.m_pkData); }

inline void Fill(uDrw_Bitmap& b, uint32_t c)
{
    for (uB_UInt i = 0; i < b.GetWidth() * b.GetHeight(); ++i)
        Pixels(b)[i] = c;
}

// The pixels that differ from the background.
inline std::set<std::pair<int, int>> Changed(uDrw_Bitmap& b, uint32_t uiBack)
{
    std::set<std::pair<int, int>> k;
    for (uB_UInt y = 0; y < b.GetHeight(); ++y)
        for (uB_UInt x = 0; x < b.GetWidth(); ++x)
            if (Pixels(b)[y * b.GetWidth() + x] != uiBack)
                k.insert({static_cast<int>(x), static_cast<int>(y)});
    return k;
}

#endif
