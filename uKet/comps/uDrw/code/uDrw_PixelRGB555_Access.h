// uDrw_PixelRGB555_Access: static pixel access of 16-bit surfaces with 5 bits each of red, green and blue.
#ifndef UDRW_PIXELRGB555_ACCESS_H
#define UDRW_PIXELRGB555_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelRows.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_TPixelAccess.h"

// Red in bits 14-10, green 9-5, blue 4-0; bit 15 is no channel. A channel c reads as the
// 8-bit value c * 8 (no replication, so full intensity reads 248) and an 8-bit value packs
// as v >> 3. Everything that builds a pixel from channels writes bit 15 as 0; raw copies,
// native colours and colour keys carry it. Mixes use the full 8-bit weight over 256.
// Addressing over 2 bytes a pixel, stores, MixAdditive (per channel min(c1 + c2, 31), bit 15
// cleared), Blend4, ColorKeyTest4 (the whole key against the whole pixel) and the mixes at an
// offset come from uDrw_TPixelAccess.
class uDrw_PixelRGB555_Access : public uDrw_TPixelAccess<uDrw_PixelRGB555_Access, uDrw_PixelRGB555>
{
public:
    // Bits 15-0 of the native colour, bit 15 included.
    static uDrw_PixelRGB555 ColorToPixel(uDrw_Color kColor) { return static_cast<uDrw_PixelRGB555>(kColor); }
    // The format has no alpha to replace.
    static uDrw_PixelRGB555 ColorAndAlphaToPixel(uDrw_Color kColor, uB_UByte) { return ColorToPixel(kColor); }
    static uDrw_Color PixelToColor(uDrw_PixelRGB555 pxPixel) { return pxPixel; }
    static uDrw_Color PixelToColorAndAlpha(uDrw_PixelRGB555 pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = 255;
        return pxPixel;
    }
    static uDrw_PixelRGB555 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return static_cast<uDrw_PixelRGB555>(((static_cast<uB_UInt>(ubR) >> 3) << 10) |
                                             ((static_cast<uB_UInt>(ubG) >> 3) << 5) | (static_cast<uB_UInt>(ubB) >> 3));
    }
    // The top five bits of red, green and blue; the alpha byte is ignored.
    static uDrw_PixelRGB555 PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32)
    {
        return PixelFromRGB(static_cast<uB_UByte>(colARGB32 >> 16), static_cast<uB_UByte>(colARGB32 >> 8),
                            static_cast<uB_UByte>(colARGB32));
    }
    // Opaque, with the channels as this access reads them: white becomes 0xFFF8F8F8.
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelRGB555 pxPixel)
    {
        return 0xFF000000u | (static_cast<uB_UInt>(RedFromPixel(pxPixel)) << 16) |
               (static_cast<uB_UInt>(GreenFromPixel(pxPixel)) << 8) | BlueFromPixel(pxPixel);
    }
    static uB_UByte RedFromPixel(uDrw_PixelRGB555 pxPixel) { return static_cast<uB_UByte>((pxPixel >> 7) & 0xF8u); }
    static uB_UByte GreenFromPixel(uDrw_PixelRGB555 pxPixel) { return static_cast<uB_UByte>((pxPixel >> 2) & 0xF8u); }
    static uB_UByte BlueFromPixel(uDrw_PixelRGB555 pxPixel) { return static_cast<uB_UByte>((pxPixel << 3) & 0xF8u); }
    static uB_UByte AlphaFromPixel(uDrw_PixelRGB555) { return 255; }
    // The red and blue fields of the pixel, green and bit 15 cleared; PixelFromParts joins them again.
    static uDrw_PixelRGB555 RedBlueFromPixel(uDrw_PixelRGB555 pxPixel)
    {
        return static_cast<uDrw_PixelRGB555>(pxPixel & 0x7C1Fu);
    }
    static uDrw_PixelRGB555 PixelFromParts(uDrw_PixelRGB555 pxRB, uB_UByte ubG)
    {
        return static_cast<uDrw_PixelRGB555>((pxRB & 0x7C1Fu) | ((static_cast<uB_UInt>(ubG) >> 3) << 5));
    }

    static uDrw_PixelRGB555 GetRawPixel(uDrw_OffsetRGB555 kOffset) { return *kOffset; }
    // Long runs (polygon interiors, the middle of lines) through the wide fill.
    static void PutSpan(uDrw_OffsetRGB555& kOffset, uDrw_PixelRGB555 pxColor, uB_Int iCount)
    {
        uDrw_PutRun(kOffset, pxColor, iCount, &uDrw_PixelRowFns::pfnFill16);
    }

    // a + floor((b - a) * t / 256) per channel on the 8-bit values, t = ubAlpha; t = 0 keeps
    // pxColor1 (bit 15 cleared), t = 255 stops one 5-bit step short of a larger target.
    static uDrw_PixelRGB555 MixLinear(uDrw_PixelRGB555 pxColor1, uDrw_PixelRGB555 pxColor2, uB_UByte ubAlpha)
    {
        return MixRGB8(pxColor1, pxColor2, ubAlpha);
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right with full
    // 8-bit weights; the row results keep their 8-bit values until the final packing.
    static uDrw_PixelRGB555 MixBilinear(uDrw_PixelRGB555 pxPixel1, uDrw_PixelRGB555 pxPixel2,
                                        uDrw_PixelRGB555 pxPixel3, uDrw_PixelRGB555 pxPixel4, uB_UByte ubAlphaX,
                                        uB_UByte ubAlphaY)
    {
        return FilterRGB8(pxPixel1, pxPixel2, pxPixel3, pxPixel4, ubAlphaX, ubAlphaY);
    }
};

#endif
