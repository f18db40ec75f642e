// uDrw_PixelA5_2_Access: static read access of the two-colour A5_2 source format (value, mode and coverage).
#ifndef UDRW_PIXELA5_2_ACCESS_H
#define UDRW_PIXELA5_2_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_TPixelAccess.h"

// A byte holds a 5-bit value in bits 7-3 and a mode in bits 2-1: 0 outside, 2 inner edge,
// 4 outer edge, 6 inside. The format is only ever read, so the access has no write side: it
// takes only the addressing (one byte a pixel), Blend4 and ColorKeyTest4 of uDrw_TPixelAccess,
// which read through the decoding GetPixel below.
class uDrw_PixelA5_2_Access : private uDrw_TPixelAccess<uDrw_PixelA5_2_Access, uDrw_PixelA5_2>
{
public:
    using uDrw_TPixelAccess::Offset;
    using uDrw_TPixelAccess::Pixel;

    enum
    {
        MODE_MASK = 6,
        MODE_OUTSIDE = 0,
        MODE_INNER_EDGE = 2,
        MODE_OUTER_EDGE = 4,
        MODE_INSIDE = 6
    };

    // The byte with its three top bits repeated in the low three: 31 in bits 7-3 reads 255.
    static uB_UByte ExpandedValue(uB_UByte b) { return static_cast<uB_UByte>(b | (b >> 5)); }

    static uDrw_PixelA5_2 GetRawPixel(uDrw_OffsetA5_2 kOffset) { return *kOffset; }
    // Coverage: the inside with its inner edge; the outline ring (mode 4) reads as 0.
    static uDrw_PixelA5_2 GetPixel(uDrw_OffsetA5_2 kOffset)
    {
        const uB_UByte b = *kOffset;
        switch (b & MODE_MASK)
        {
        case MODE_INNER_EDGE:
            return ExpandedValue(b);
        case MODE_INSIDE:
            return 255;
        default:
            return 0;
        }
    }

    // Decoded values read as grey whose alpha is the coverage, converted as A8 bytes are.
    static uDrw_Color PixelToColor(uDrw_PixelA5_2 pxPixel) { return pxPixel; }
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelA5_2 pxPixel)
    {
        return uDrw_PixelA8_Access::ColorARGB32FromPixel(pxPixel);
    }
    static uDrw_PixelA5_2 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return uDrw_PixelA8_Access::PixelFromRGB(ubR, ubG, ubB);
    }
    static uB_UByte RedFromPixel(uDrw_PixelA5_2 pxPixel) { return pxPixel; }
    static uB_UByte GreenFromPixel(uDrw_PixelA5_2 pxPixel) { return pxPixel; }
    static uB_UByte BlueFromPixel(uDrw_PixelA5_2 pxPixel) { return pxPixel; }
    static uB_UByte AlphaFromPixel(uDrw_PixelA5_2 pxPixel) { return pxPixel; }

    using uDrw_TPixelAccess::AddOffset;
    using uDrw_TPixelAccess::GetOffset;
    using uDrw_TPixelAccess::IncX;
    using uDrw_TPixelAccess::IncY;
    using uDrw_TPixelAccess::TextureOffset;

    // Bilinear filter of decoded values with full 8-bit weights: a + floor((b - a) * w / 256)
    // along x on both rows, then along y, as for A8.
    static uDrw_PixelA5_2 MixBilinear(uDrw_PixelA5_2 pxPixel1, uDrw_PixelA5_2 pxPixel2, uDrw_PixelA5_2 pxPixel3,
                                      uDrw_PixelA5_2 pxPixel4, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        return uDrw_PixelA8_Access::MixBilinear(pxPixel1, pxPixel2, pxPixel3, pxPixel4, ubAlphaX, ubAlphaY);
    }
    // The decoded 2x2 neighbourhood; ColorKeyTest4 compares the decoded values with the key.
    using uDrw_TPixelAccess::Blend4;
    using uDrw_TPixelAccess::ColorKeyTest4;
};

#endif
