// uDrw_PixelRGB565_Access: static pixel access of 16-bit surfaces with 5 bits of red, 6 of green and 5 of blue.
#ifndef UDRW_PIXELRGB565_ACCESS_H
#define UDRW_PIXELRGB565_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelRows.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_TPixelAccess.h"

// Red in bits 15-11, green 10-5, blue 4-0; no alpha, every pixel is opaque. Channels widen to
// 8 bits by repeating their top bits (so the largest field reads 255) and pack back by
// truncation; mixes use an even weight of 0 to 256 over 256, so 0 keeps the first pixel and
// 255 gives the second exactly. A native colour is the pixel in the low 16 bits. Addressing
// over 2 bytes a pixel, stores, MixAdditive (on the widened channels), Blend4 and the mixes at
// an offset come from uDrw_TPixelAccess.
class uDrw_PixelRGB565_Access : public uDrw_TPixelAccess<uDrw_PixelRGB565_Access, uDrw_PixelRGB565>
{
public:
    static uDrw_PixelRGB565 ColorToPixel(uDrw_Color kColor) { return static_cast<uDrw_PixelRGB565>(kColor); }
    static uDrw_Color PixelToColor(uDrw_PixelRGB565 pxPixel) { return pxPixel; }
    static uDrw_Color PixelToColorAndAlpha(uDrw_PixelRGB565 pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = 255;
        return pxPixel;
    }
    // The format has no alpha to replace.
    static uDrw_PixelRGB565 ColorAndAlphaToPixel(uDrw_Color kColor, uB_UByte) { return ColorToPixel(kColor); }
    // The top 5, 6 and 5 bits of the components, truncated.
    static uDrw_PixelRGB565 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return static_cast<uDrw_PixelRGB565>(((static_cast<uB_UInt>(ubR) << 8) & 0xF800u) |
                                             ((static_cast<uB_UInt>(ubG) << 3) & 0x07E0u) | (ubB >> 3));
    }
    // The alpha byte is ignored.
    static uDrw_PixelRGB565 PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32)
    {
        return static_cast<uDrw_PixelRGB565>(((colARGB32 >> 8) & 0xF800u) | ((colARGB32 >> 5) & 0x07E0u) |
                                             ((colARGB32 >> 3) & 0x001Fu));
    }
    // Opaque; a grey pixel (red equal to blue, green agreeing in its top five bits) widens to a
    // grey colour at green's 6-bit precision, so greys stay grey on the way to 32 bits.
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelRGB565 pxPixel)
    {
        uB_UInt r = RedFromPixel(pxPixel);
        const uB_UInt g = GreenFromPixel(pxPixel);
        uB_UInt b = BlueFromPixel(pxPixel);
        if (r == b && ((r ^ g) & 0xF8u) == 0)
        {
            r = g;
            b = g;
        }
        return 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    static uB_UByte RedFromPixel(uDrw_PixelRGB565 pxPixel)
    {
        return static_cast<uB_UByte>(((pxPixel >> 8) & 0xF8u) | (pxPixel >> 13));
    }
    static uB_UByte GreenFromPixel(uDrw_PixelRGB565 pxPixel)
    {
        return static_cast<uB_UByte>(((pxPixel >> 3) & 0xFCu) | ((pxPixel >> 9) & 0x03u));
    }
    static uB_UByte BlueFromPixel(uDrw_PixelRGB565 pxPixel)
    {
        return static_cast<uB_UByte>(((pxPixel << 3) & 0xF8u) | ((pxPixel >> 2) & 0x07u));
    }
    static uB_UByte AlphaFromPixel(uDrw_PixelRGB565) { return 255; }
    // The red and blue fields of the pixel, green cleared; PixelFromParts joins them again.
    static uDrw_PixelRGB565 RedBlueFromPixel(uDrw_PixelRGB565 pxPixel)
    {
        return static_cast<uDrw_PixelRGB565>(pxPixel & 0xF81Fu);
    }
    static uDrw_PixelRGB565 PixelFromParts(uDrw_PixelRGB565 pxRB, uB_UByte ubG)
    {
        return static_cast<uDrw_PixelRGB565>((pxRB & 0xF81Fu) | ((static_cast<uB_UInt>(ubG) << 3) & 0x07E0u));
    }

    static uDrw_PixelRGB565 GetRawPixel(uDrw_OffsetRGB565 kOffset) { return *kOffset; }
    // Long runs (polygon interiors, the middle of lines) through the wide fill.
    static void PutSpan(uDrw_OffsetRGB565& kOffset, uDrw_PixelRGB565 pxColor, uB_Int iCount)
    {
        uDrw_PutRun(kOffset, pxColor, iCount, &uDrw_PixelRowFns::pfnFill16);
    }

    // x + floor((y - x) * w / 256) on the widened channels with the even weight
    // w = (a + 1) & ~1: a = 0 gives pxColor1, a = 255 gives pxColor2 exactly.
    static uDrw_PixelRGB565 MixLinear(uDrw_PixelRGB565 pxColor1, uDrw_PixelRGB565 pxColor2, uB_UByte ubAlpha)
    {
        return MixRGB8(pxColor1, pxColor2, EvenWeight(ubAlpha));
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right with the
    // even weights of MixLinear; the row results stay at 8 bits until the final packing.
    static uDrw_PixelRGB565 MixBilinear(uDrw_PixelRGB565 pxPixel1, uDrw_PixelRGB565 pxPixel2,
                                        uDrw_PixelRGB565 pxPixel3, uDrw_PixelRGB565 pxPixel4, uB_UByte ubAlphaX,
                                        uB_UByte ubAlphaY)
    {
        return FilterRGB8(pxPixel1, pxPixel2, pxPixel3, pxPixel4, EvenWeight(ubAlphaX), EvenWeight(ubAlphaY));
    }

    // The shared test against the key's low 16 bits: false at the first pixel equal to them.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB565 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelRGB565& pxPixel1, uDrw_PixelRGB565& pxPixel2, uDrw_PixelRGB565& pxPixel3,
                              uDrw_PixelRGB565& pxPixel4)
    {
        return uDrw_TPixelAccess::ColorKeyTest4(pBitmap, kOffset, cColorKey & 0xFFFFu, pxPixel1, pxPixel2, pxPixel3,
                                                pxPixel4);
    }

private:
    // 0..255 to the even weight 0..256: 0 stays 0, 255 becomes 256.
    static uB_UInt EvenWeight(uB_UByte ubAlpha) { return (static_cast<uB_UInt>(ubAlpha) + 1) & 0x1FEu; }
};

#endif
