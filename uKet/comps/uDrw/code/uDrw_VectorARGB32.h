// uDrw_VectorARGB32: four ARGB32 pixels at a time, for the blend spans of the ARGB32 format.
#ifndef UDRW_VECTORARGB32_H
#define UDRW_VECTORARGB32_H

#include "uB_Types.h"

#if defined(__GNUC__)
#define UDRW_HAS_VECTOR4 1

// Four pixels, and the same 16 bytes as eight 16-bit lanes. A product of two 8-bit channels,
// or of a channel and a 7-bit weight, fits a 16-bit lane; red and blue (and alpha and green,
// the pixel shifted down a byte) then sit in the two halves of a 32-bit lane without carries.
typedef uB_UInt uDrw_V4 __attribute__((vector_size(16)));
typedef uB_UShort uDrw_V8 __attribute__((vector_size(16)));

inline uDrw_V4 uDrw_V4Splat(uB_UInt ui)
{
    const uDrw_V4 k = {ui, ui, ui, ui};
    return k;
}

// Per 32-bit lane a * b for a, b in 0..255, formed in the lower 16-bit half.
inline uDrw_V4 uDrw_V4Mul8(uDrw_V4 a, uDrw_V4 b)
{
    return reinterpret_cast<uDrw_V4>(reinterpret_cast<uDrw_V8>(a) * reinterpret_cast<uDrw_V8>(b));
}

// a (x) b = (a*b + ((a*b) >> 8) + 1) >> 8 per lane.
inline uDrw_V4 uDrw_V4MulDiv255(uDrw_V4 a, uDrw_V4 b)
{
    const uDrw_V4 x = uDrw_V4Mul8(a, b);
    return (x + (x >> 8) + 1) >> 8;
}

// Red, green and blue of c1 + floor((c2 - c1) * w / 128) with a weight w of 0 to 128 per pixel,
// computed as (c1 * (128 - w) + c2 * w) >> 7, which floors the same non-negative value; alpha 0.
inline uDrw_V4 uDrw_V4MixColor7(uDrw_V4 c1, uDrw_V4 c2, uDrw_V4 w)
{
    const uDrw_V4 kMask = uDrw_V4Splat(0x00FF00FFu);
    const uDrw_V8 kW = reinterpret_cast<uDrw_V8>(w | (w << 16));
    const uDrw_V4 nw = 128 - w;
    const uDrw_V8 kNW = reinterpret_cast<uDrw_V8>(nw | (nw << 16));
    const uDrw_V8 kRB =
        (reinterpret_cast<uDrw_V8>(c1 & kMask) * kNW + reinterpret_cast<uDrw_V8>(c2 & kMask) * kW) >> 7;
    const uDrw_V8 kAG =
        (reinterpret_cast<uDrw_V8>((c1 >> 8) & kMask) * kNW + reinterpret_cast<uDrw_V8>((c2 >> 8) & kMask) * kW) >> 7;
    return reinterpret_cast<uDrw_V4>(kRB) | ((reinterpret_cast<uDrw_V4>(kAG) & 0xFFu) << 8);
}
#endif

#endif
