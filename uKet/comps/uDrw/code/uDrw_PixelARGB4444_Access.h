// uDrw_PixelARGB4444_Access: static pixel access of 16-bit surfaces with four bits each of alpha, red, green and blue.
#ifndef UDRW_PIXELARGB4444_ACCESS_H
#define UDRW_PIXELARGB4444_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

#include <cstddef>

// A pixel is 0xARGB, one nibble a channel. A nibble n widens to 8 bits as n * 17 and an 8-bit
// value narrows to its high nibble; every mix widens, blends at 8 bits and narrows again.
// A native colour of this format is the pixel in the low 16 bits.
class uDrw_PixelARGB4444_Access
{
public:
    typedef uDrw_PixelARGB4444 Pixel;
    typedef uDrw_OffsetARGB4444 Offset;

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

    // Addressing. A negative column or row addresses the first pixel, never memory before it.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, uDrw_OffsetARGB4444& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
            res = reinterpret_cast<uDrw_OffsetARGB4444>(pubData);
        else
            res = reinterpret_cast<uDrw_OffsetARGB4444>(pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch +
                                                        static_cast<size_t>(iX) * 2);
    }
    static void AddOffset(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB4444 kOffset, uB_Int iX, uB_Int iY,
                          uDrw_OffsetARGB4444& res)
    {
        res = reinterpret_cast<uDrw_OffsetARGB4444>(reinterpret_cast<uB_UByte*>(kOffset) +
                                                    static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch +
                                                    static_cast<ptrdiff_t>(iX) * 2);
    }
    static void IncX(const uDrw_Bitmap*, uDrw_OffsetARGB4444& kOffset) { ++kOffset; }
    static void IncY(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB4444& kOffset)
    {
        kOffset = reinterpret_cast<uDrw_OffsetARGB4444>(reinterpret_cast<uB_UByte*>(kOffset) + pBitmap->m_uiPitch);
    }
    // Texel (uiX, uiY) of a gapless texture 2^uiN pixels wide; the caller has wrapped both.
    static void TextureOffset(uDrw_OffsetARGB4444 kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN,
                              uDrw_OffsetARGB4444& res)
    {
        res = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
    }

    static uDrw_PixelARGB4444 GetPixel(uDrw_OffsetARGB4444 kOffset) { return *kOffset; }
    static void PutPixel(uDrw_OffsetARGB4444 kOffset, uDrw_PixelARGB4444 pxColor) { *kOffset = pxColor; }
    // Stores iCount copies and leaves kOffset after the last one.
    static void PutSpan(uDrw_OffsetARGB4444& kOffset, uDrw_PixelARGB4444 pxColor, uB_Int iCount)
    {
        uDrw_OffsetARGB4444 p = kOffset;
        for (uB_Int i = 0; i < iCount; ++i)
            p[i] = pxColor;
        if (iCount > 0)
            kOffset = p + iCount;
    }

    // Red, green and blue added at 8 bits and limited to 255; always opaque.
    static uDrw_PixelARGB4444 MixAdditive(uDrw_PixelARGB4444 pxColor1, uDrw_PixelARGB4444 pxColor2)
    {
        return PixelFromRGB(Sat(Widen(pxColor1 >> 8) + Widen(pxColor2 >> 8)),
                            Sat(Widen(pxColor1 >> 4) + Widen(pxColor2 >> 4)), Sat(Widen(pxColor1) + Widen(pxColor2)));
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
        const uB_UInt kx = static_cast<uB_UInt>(ubAlphaX) >> 1;
        const uB_UInt ky = static_cast<uB_UInt>(ubAlphaY) >> 1;
        // Red and blue of each row go back to four bits and widen again before the vertical
        // step; alpha and green keep their 8-bit row values.
        const uB_UInt uiTopRB = Rewiden(Lerp7(RedBlueFromPixel(pxPixel1), RedBlueFromPixel(pxPixel2), kx));
        const uB_UInt uiBottomRB = Rewiden(Lerp7(RedBlueFromPixel(pxPixel3), RedBlueFromPixel(pxPixel4), kx));
        const uB_UInt uiTopAG = Lerp7(AlphaGreen(pxPixel1), AlphaGreen(pxPixel2), kx);
        const uB_UInt uiBottomAG = Lerp7(AlphaGreen(pxPixel3), AlphaGreen(pxPixel4), kx);
        const uB_UInt uiRB = Lerp7(uiTopRB, uiBottomRB, ky);
        const uB_UInt uiAG = Lerp7(uiTopAG, uiBottomAG, ky);
        return static_cast<uDrw_PixelARGB4444>(((uiAG >> 8) & 0xF000u) |
                                               PixelFromParts(uiRB, static_cast<uB_UByte>(uiAG)));
    }

    static void BlendPixel(uDrw_OffsetARGB4444 kOffset, uDrw_PixelARGB4444 pxColor, uB_UByte ubAlpha)
    {
        *kOffset = MixLinear(*kOffset, pxColor, ubAlpha);
    }
    static void BlendPixelSrcAlpha(uDrw_OffsetARGB4444 kOffset, uDrw_PixelARGB4444 pxARGB, uB_UByte ubAlpha)
    {
        *kOffset = MixLinearSrcAlpha(*kOffset, pxARGB, ubAlpha);
    }
    static void AddPixel(uDrw_OffsetARGB4444 kOffset, uDrw_PixelARGB4444 pxColor)
    {
        *kOffset = MixAdditive(*kOffset, pxColor);
    }
    // MixBilinear of the pixel at kOffset, its right neighbour, the one below and the one below
    // right; the caller keeps the block inside the bitmap.
    static uDrw_PixelARGB4444 Blend4(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB4444 kOffset, uB_UByte ubAlphaX,
                                     uB_UByte ubAlphaY)
    {
        uDrw_OffsetARGB4444 kBelow = kOffset;
        IncY(pBitmap, kBelow);
        return MixBilinear(kOffset[0], kOffset[1], kBelow[0], kBelow[1], ubAlphaX, ubAlphaY);
    }
    // Reads the 2x2 block (top left, below, right, below right, in that order) and returns
    // false at the first pixel whose colour equals the key's low 16 bits; a key with alpha
    // bits set therefore never matches.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB4444 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelARGB4444& pxPixel1, uDrw_PixelARGB4444& pxPixel2,
                              uDrw_PixelARGB4444& pxPixel3, uDrw_PixelARGB4444& pxPixel4)
    {
        const uDrw_Color cKey = cColorKey & 0xFFFFu;
        uDrw_OffsetARGB4444 kBelow = kOffset;
        IncY(pBitmap, kBelow);
        pxPixel1 = kOffset[0];
        if (PixelToColor(pxPixel1) == cKey)
            return false;
        pxPixel3 = kBelow[0];
        if (PixelToColor(pxPixel3) == cKey)
            return false;
        pxPixel2 = kOffset[1];
        if (PixelToColor(pxPixel2) == cKey)
            return false;
        pxPixel4 = kBelow[1];
        return PixelToColor(pxPixel4) != cKey;
    }

private:
    // The low nibble of n widened to 8 bits.
    static uB_UInt Widen(uB_UInt n) { return (n & 0xFu) * 17u; }
    static uB_UByte Sat(uB_UInt uiSum) { return static_cast<uB_UByte>(uiSum > 255 ? 255 : uiSum); }
    // Widened alpha in bits 16-23 and widened green in bits 0-7.
    static uB_UInt AlphaGreen(uDrw_PixelARGB4444 pxPixel) { return (Widen(pxPixel >> 12) << 16) | Widen(pxPixel >> 4); }
    // Two 8-bit lanes (bits 0-7 and 16-23): a + floor((b - a) * k / 128) per lane, k in 0..127.
    // Written as (a * (128 - k) + b * k) >> 7, which floors the same non-negative value; each
    // lane stays below 32641, so the lanes never touch.
    static uB_UInt Lerp7(uB_UInt uiA, uB_UInt uiB, uB_UInt k) { return ((uiA * (128 - k) + uiB * k) >> 7) & 0x00FF00FFu; }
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
