// uDrw_PixelRGB565_Access: static pixel access of 16-bit surfaces with 5 bits of red, 6 of green and 5 of blue.
#ifndef UDRW_PIXELRGB565_ACCESS_H
#define UDRW_PIXELRGB565_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

#include <cstddef>

// Red in bits 15-11, green 10-5, blue 4-0; no alpha, every pixel is opaque. Channels widen to
// 8 bits by repeating their top bits (so the largest field reads 255) and pack back by
// truncation; mixes use an even weight of 0 to 256 over 256, so 0 keeps the first pixel and
// 255 gives the second exactly. A native colour is the pixel in the low 16 bits.
class uDrw_PixelRGB565_Access
{
public:
    typedef uDrw_PixelRGB565 Pixel;
    typedef uDrw_OffsetRGB565 Offset;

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
        return Pack(ubR, ubG, ubB);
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

    // Addressing. A negative column or row addresses the first pixel, never memory before it.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, uDrw_OffsetRGB565& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
            res = reinterpret_cast<uDrw_OffsetRGB565>(pubData);
        else
            res = reinterpret_cast<uDrw_OffsetRGB565>(pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch +
                                                      static_cast<size_t>(iX) * 2);
    }
    static void AddOffset(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB565 kOffset, uB_Int iX, uB_Int iY,
                          uDrw_OffsetRGB565& res)
    {
        res = reinterpret_cast<uDrw_OffsetRGB565>(reinterpret_cast<uB_UByte*>(kOffset) +
                                                  static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch +
                                                  static_cast<ptrdiff_t>(iX) * 2);
    }
    static void IncX(const uDrw_Bitmap*, uDrw_OffsetRGB565& kOffset) { ++kOffset; }
    static void IncY(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB565& kOffset)
    {
        kOffset = reinterpret_cast<uDrw_OffsetRGB565>(reinterpret_cast<uB_UByte*>(kOffset) + pBitmap->m_uiPitch);
    }
    // Texel (uiX, uiY) of a gapless texture 2^uiN pixels wide; the caller has wrapped both.
    static void TextureOffset(uDrw_OffsetRGB565 kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, uDrw_OffsetRGB565& res)
    {
        res = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
    }

    static uDrw_PixelRGB565 GetPixel(uDrw_OffsetRGB565 kOffset) { return *kOffset; }
    static uDrw_PixelRGB565 GetRawPixel(uDrw_OffsetRGB565 kOffset) { return *kOffset; }
    static void PutPixel(uDrw_OffsetRGB565 kOffset, uDrw_PixelRGB565 pxColor) { *kOffset = pxColor; }
    // Stores iCount copies and leaves kOffset after the last one.
    static void PutSpan(uDrw_OffsetRGB565& kOffset, uDrw_PixelRGB565 pxColor, uB_Int iCount)
    {
        uDrw_OffsetRGB565 p = kOffset;
        for (uB_Int i = 0; i < iCount; ++i)
            p[i] = pxColor;
        if (iCount > 0)
            kOffset = p + iCount;
    }

    // Per channel the widened values added and limited to 255, packed again.
    static uDrw_PixelRGB565 MixAdditive(uDrw_PixelRGB565 pxColor1, uDrw_PixelRGB565 pxColor2)
    {
        return Pack(Sat(RedFromPixel(pxColor1) + RedFromPixel(pxColor2)),
                    Sat(GreenFromPixel(pxColor1) + GreenFromPixel(pxColor2)),
                    Sat(BlueFromPixel(pxColor1) + BlueFromPixel(pxColor2)));
    }
    // x + floor((y - x) * w / 256) on the widened channels with the even weight
    // w = (a + 1) & ~1: a = 0 gives pxColor1, a = 255 gives pxColor2 exactly.
    static uDrw_PixelRGB565 MixLinear(uDrw_PixelRGB565 pxColor1, uDrw_PixelRGB565 pxColor2, uB_UByte ubAlpha)
    {
        const uB_UInt w = EvenWeight(ubAlpha);
        return PackLanes(Lerp8(Lanes(pxColor1), Lanes(pxColor2), w),
                         Lerp8(GreenFromPixel(pxColor1), GreenFromPixel(pxColor2), w));
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right with the
    // even weights of MixLinear; the row results stay at 8 bits until the final packing.
    static uDrw_PixelRGB565 MixBilinear(uDrw_PixelRGB565 pxPixel1, uDrw_PixelRGB565 pxPixel2,
                                        uDrw_PixelRGB565 pxPixel3, uDrw_PixelRGB565 pxPixel4, uB_UByte ubAlphaX,
                                        uB_UByte ubAlphaY)
    {
        const uB_UInt wu = EvenWeight(ubAlphaX);
        const uB_UInt wv = EvenWeight(ubAlphaY);
        const uB_UInt uiRB = Lerp8(Lerp8(Lanes(pxPixel1), Lanes(pxPixel2), wu),
                                   Lerp8(Lanes(pxPixel3), Lanes(pxPixel4), wu), wv);
        const uB_UInt uiG = Lerp8(Lerp8(GreenFromPixel(pxPixel1), GreenFromPixel(pxPixel2), wu),
                                  Lerp8(GreenFromPixel(pxPixel3), GreenFromPixel(pxPixel4), wu), wv);
        return PackLanes(uiRB, uiG);
    }

    static void BlendPixel(uDrw_OffsetRGB565 kOffset, uDrw_PixelRGB565 pxColor, uB_UByte ubAlpha)
    {
        *kOffset = MixLinear(*kOffset, pxColor, ubAlpha);
    }
    // The source has no alpha of its own: the same as BlendPixel.
    static void BlendPixelSrcAlpha(uDrw_OffsetRGB565 kOffset, uDrw_PixelRGB565 pxARGB, uB_UByte ubAlpha)
    {
        BlendPixel(kOffset, pxARGB, ubAlpha);
    }
    static void AddPixel(uDrw_OffsetRGB565 kOffset, uDrw_PixelRGB565 pxColor) { *kOffset = MixAdditive(*kOffset, pxColor); }
    // MixBilinear of the pixel at kOffset, its right neighbour, the one below and the one below
    // right; the caller keeps the block inside the bitmap.
    static uDrw_PixelRGB565 Blend4(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB565 kOffset, uB_UByte ubAlphaX,
                                   uB_UByte ubAlphaY)
    {
        uDrw_OffsetRGB565 kBelow = kOffset;
        IncY(pBitmap, kBelow);
        return MixBilinear(kOffset[0], kOffset[1], kBelow[0], kBelow[1], ubAlphaX, ubAlphaY);
    }
    // Reads the 2x2 block (top left, below, right, below right, in that order) and returns
    // false at the first pixel that equals the key's low 16 bits.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB565 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelRGB565& pxPixel1, uDrw_PixelRGB565& pxPixel2, uDrw_PixelRGB565& pxPixel3,
                              uDrw_PixelRGB565& pxPixel4)
    {
        const uDrw_Color cKey = cColorKey & 0xFFFFu;
        uDrw_OffsetRGB565 kBelow = kOffset;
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
    static uDrw_PixelRGB565 Pack(uB_UInt r, uB_UInt g, uB_UInt b)
    {
        return static_cast<uDrw_PixelRGB565>(((r << 8) & 0xF800u) | ((g << 3) & 0x07E0u) | (b >> 3));
    }
    static uB_UInt Sat(uB_UInt uiSum) { return uiSum > 255 ? 255 : uiSum; }
    // 0..255 to the even weight 0..256: 0 stays 0, 255 becomes 256.
    static uB_UInt EvenWeight(uB_UByte ubAlpha) { return (static_cast<uB_UInt>(ubAlpha) + 1) & 0x1FEu; }
    // Widened red in bits 16-23 and widened blue in bits 0-7.
    static uB_UInt Lanes(uDrw_PixelRGB565 pxPixel)
    {
        return (static_cast<uB_UInt>(RedFromPixel(pxPixel)) << 16) | BlueFromPixel(pxPixel);
    }
    // Per 8-bit lane (bits 0-7 and 16-23) a + floor((b - a) * w / 256), w in 0..256, written as
    // (a * (256 - w) + b * w) >> 8, which floors the same non-negative value; a lane stays
    // at most 65280, so the lanes never touch.
    static uB_UInt Lerp8(uB_UInt uiA, uB_UInt uiB, uB_UInt w) { return ((uiA * (256 - w) + uiB * w) >> 8) & 0x00FF00FFu; }
    static uDrw_PixelRGB565 PackLanes(uB_UInt uiRB, uB_UInt uiG) { return Pack(uiRB >> 16, uiG, uiRB & 0xFFu); }
};

#endif
