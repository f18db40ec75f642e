// uDrw_PixelARGB4444_Access: static pixel access of 16-bit surfaces with four bits each of alpha, red, green and blue.
#ifndef UDRW_PIXELARGB4444_ACCESS_H
#define UDRW_PIXELARGB4444_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_TPixelAccess.h"

// A pixel is 0xARGB, one nibble a channel. A nibble n widens to 8 bits as n * 17 and an 8-bit
// value narrows to its high nibble; every mix widens, blends at 8 bits and narrows again.
// A native colour of this format is the pixel in the low 16 bits. Addressing over 2 bytes a
// pixel, stores, MixAdditive (on the widened channels, always opaque), Blend4, BlendPixel and
// AddPixel come from uDrw_TPixelAccess.
class uDrw_PixelARGB4444_Access : public uDrw_TPixelAccess<uDrw_PixelARGB4444_Access, uDrw_PixelARGB4444>
{
public:
    static uDrw_PixelARGB4444 ColorToPixel(uDrw_Color kColor) { return static_cast<uDrw_PixelARGB4444>(kColor); }
    // Colour keys compare red, green and blue only.
    static uDrw_Color PixelToColor(uDrw_PixelARGB4444 pxPixel) { return pxPixel & 0x0FFFu; }
    static uDrw_Color PixelToColorAndAlpha(uDrw_PixelARGB4444 pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = AlphaFromPixel(pxPixel);
        return pxPixel & 0x0FFFu;
    }
    // The colour's 12 RGB bits with the high nibble of the 8-bit alpha.
    static uDrw_PixelARGB4444 ColorAndAlphaToPixel(uDrw_Color kColor, uB_UByte ubAlpha)
    {
        return static_cast<uDrw_PixelARGB4444>((kColor & 0x0FFFu) | ((static_cast<uB_UInt>(ubAlpha) >> 4) << 12));
    }
    static uDrw_PixelARGB4444 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return static_cast<uDrw_PixelARGB4444>(0xF000u | ((static_cast<uB_UInt>(ubR) >> 4) << 8) | (ubG & 0xF0u) |
                                               (static_cast<uB_UInt>(ubB) >> 4));
    }
    // The high nibble of each of A, R, G and B.
    static uDrw_PixelARGB4444 PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32)
    {
        return static_cast<uDrw_PixelARGB4444>(((colARGB32 >> 16) & 0xF000u) | ((colARGB32 >> 12) & 0x0F00u) |
                                               ((colARGB32 >> 8) & 0x00F0u) | ((colARGB32 >> 4) & 0x000Fu));
    }
    // Always opaque: the pixel's own alpha is not carried over.
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelARGB4444 pxPixel)
    {
        return 0xFF000000u | (Widen(pxPixel >> 8) << 16) | (Widen(pxPixel >> 4) << 8) | Widen(pxPixel);
    }
    static uB_UByte RedFromPixel(uDrw_PixelARGB4444 pxPixel) { return static_cast<uB_UByte>(Widen(pxPixel >> 8)); }
    static uB_UByte GreenFromPixel(uDrw_PixelARGB4444 pxPixel) { return static_cast<uB_UByte>(Widen(pxPixel >> 4)); }
    static uB_UByte BlueFromPixel(uDrw_PixelARGB4444 pxPixel) { return static_cast<uB_UByte>(Widen(pxPixel)); }
    static uB_UByte AlphaFromPixel(uDrw_PixelARGB4444 pxPixel) { return static_cast<uB_UByte>(Widen(pxPixel >> 12)); }
    // Widened red in bits 16-23 and widened blue in bits 0-7: the lanes the mixers blend in one word.
    static uB_UInt RedBlueFromPixel(uDrw_PixelARGB4444 pxPixel) { return (Widen(pxPixel >> 8) << 16) | Widen(pxPixel); }
    // Joins red-blue lanes (as RedBlueFromPixel gives them, or as a mix leaves them) and an
    // 8-bit green, each narrowed to its high nibble; alpha 0.
    static uDrw_PixelARGB4444 PixelFromParts(uB_UInt pxRB, uB_UByte ubG)
    {
        return static_cast<uDrw_PixelARGB4444>(((pxRB >> 12) & 0x0F00u) | (ubG & 0xF0u) | ((pxRB >> 4) & 0x000Fu));
    }

    // Colour c1 + floor((c2 - c1) * k / 128) on the widened channels with k = a >> 1; alpha
    // a + (255 - a) (x) A1. At a = 255 the colour nibbles are those of pxColor2.
    static uDrw_PixelARGB4444 MixLinear(uDrw_PixelARGB4444 pxColor1, uDrw_PixelARGB4444 pxColor2, uB_UByte ubAlpha)
    {
        const uB_UInt uiA = ubAlpha + uDrw_MulDiv255(AlphaFromPixel(pxColor1), 255u - ubAlpha);
        return MixColor7(pxColor1, pxColor2, static_cast<uB_UInt>(ubAlpha) >> 1, uiA);
    }
    // pxARGB2 laid over pxARGB1 with its own alpha times ubAlpha.
    static uDrw_PixelARGB4444 MixLinearSrcAlpha(uDrw_PixelARGB4444 pxARGB1, uDrw_PixelARGB4444 pxARGB2,
                                                uB_UByte ubAlpha)
    {
        const uB_UInt s = uDrw_MulDiv255(AlphaFromPixel(pxARGB2), ubAlpha);
        const uB_UInt o = s + uDrw_MulDiv255(AlphaFromPixel(pxARGB1), 255u - s);
        // Over a partly transparent pixel the colour follows the global weight alone, so the
        // top pixel's alpha only shapes the result's alpha there.
        const uB_UInt k = (o == 255 ? s : static_cast<uB_UInt>(ubAlpha)) >> 1;
        return MixColor7(pxARGB1, pxARGB2, k, o);
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right with 7-bit
    // weights, first along x, then along y; alpha filtered like the colours.
    static uDrw_PixelARGB4444 MixBilinear(uDrw_PixelARGB4444 pxPixel1, uDrw_PixelARGB4444 pxPixel2,
                                          uDrw_PixelARGB4444 pxPixel3, uDrw_PixelARGB4444 pxPixel4, uB_UByte ubAlphaX,
                                          uB_UByte ubAlphaY)
    {
        return BilinearColumn(BilinearRow(pxPixel1, pxPixel2, ubAlphaX), BilinearRow(pxPixel3, pxPixel4, ubAlphaX),
                              ubAlphaY);
    }
    // The two passes of MixBilinear apart, for filters that mix a source row once for many
    // samples. A row's mix: widened red/blue and alpha/green in the lanes of 0x00FF00FF, red and
    // blue gone back to four bits and widened again before the vertical step, alpha and green
    // keeping their 8-bit row values.
    struct Half
    {
        uB_UInt uiRB, uiAG;
    };
    static Half BilinearRow(uDrw_PixelARGB4444 pxLeft, uDrw_PixelARGB4444 pxRight, uB_UByte ubAlphaX)
    {
        const uB_UInt kx = static_cast<uB_UInt>(ubAlphaX) >> 1;
        return Half{Rewiden(Lerp7(RedBlueFromPixel(pxLeft), RedBlueFromPixel(pxRight), kx)),
                    Lerp7(AlphaGreen(pxLeft), AlphaGreen(pxRight), kx)};
    }
    static uDrw_PixelARGB4444 BilinearColumn(const Half& kTop, const Half& kBottom, uB_UByte ubAlphaY)
    {
        const uB_UInt ky = static_cast<uB_UInt>(ubAlphaY) >> 1;
        const uB_UInt uiRB = Lerp7(kTop.uiRB, kBottom.uiRB, ky);
        const uB_UInt uiAG = Lerp7(kTop.uiAG, kBottom.uiAG, ky);
        return static_cast<uDrw_PixelARGB4444>(((uiAG >> 8) & 0xF000u) |
                                               PixelFromParts(uiRB, static_cast<uB_UByte>(uiAG)));
    }

    // Over MixLinearSrcAlpha: the source's own alpha counts.
    static void BlendPixelSrcAlpha(uDrw_OffsetARGB4444 kOffset, uDrw_PixelARGB4444 pxARGB, uB_UByte ubAlpha)
    {
        *kOffset = MixLinearSrcAlpha(*kOffset, pxARGB, ubAlpha);
    }
    // The shared test against the key's low 16 bits: false at the first pixel whose colour
    // equals them; a key with alpha bits set therefore never matches.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB4444 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelARGB4444& pxPixel1, uDrw_PixelARGB4444& pxPixel2,
                              uDrw_PixelARGB4444& pxPixel3, uDrw_PixelARGB4444& pxPixel4)
    {
        return uDrw_TPixelAccess::ColorKeyTest4(pBitmap, kOffset, cColorKey & 0xFFFFu, pxPixel1, pxPixel2, pxPixel3,
                                                pxPixel4);
    }

private:
    // The low nibble of n widened to 8 bits.
    static uB_UInt Widen(uB_UInt n) { return (n & 0xFu) * 17u; }
    // Widened alpha in bits 16-23 and widened green in bits 0-7.
    static uB_UInt AlphaGreen(uDrw_PixelARGB4444 pxPixel) { return (Widen(pxPixel >> 12) << 16) | Widen(pxPixel >> 4); }
    // Each lane narrowed to its high nibble and widened again (v >> 4) * 17; no lane exceeds 255.
    static uB_UInt Rewiden(uB_UInt uiLanes) { return ((uiLanes >> 4) & 0x000F000Fu) * 17u; }
    // Red, green and blue of c1 moved toward c2 with the 7-bit weight k, with the 8-bit alpha uiA.
    static uDrw_PixelARGB4444 MixColor7(uDrw_PixelARGB4444 c1, uDrw_PixelARGB4444 c2, uB_UInt k, uB_UInt uiA)
    {
        const uB_UInt uiRB = Lerp7(RedBlueFromPixel(c1), RedBlueFromPixel(c2), k);
        const uB_UInt uiG = Lerp7(Widen(c1 >> 4), Widen(c2 >> 4), k);
        return static_cast<uDrw_PixelARGB4444>(((uiA & 0xF0u) << 8) | PixelFromParts(uiRB, static_cast<uB_UByte>(uiG)));
    }
};

#endif
