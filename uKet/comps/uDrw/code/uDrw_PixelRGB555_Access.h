// uDrw_PixelRGB555_Access: static pixel access of 16-bit surfaces with 5 bits each of red, green and blue.
#ifndef UDRW_PIXELRGB555_ACCESS_H
#define UDRW_PIXELRGB555_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

#include <cstddef>

// Red in bits 14-10, green 9-5, blue 4-0; bit 15 is no channel. A channel c reads as the
// 8-bit value c * 8 (no replication, so full intensity reads 248) and an 8-bit value packs
// as v >> 3. Everything that builds a pixel from channels writes bit 15 as 0; raw copies,
// native colours and colour keys carry it. Mixes use the full 8-bit weight over 256.
class uDrw_PixelRGB555_Access
{
public:
    typedef uDrw_PixelRGB555 Pixel;
    typedef uDrw_OffsetRGB555 Offset;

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

    // Addressing. A negative column or row addresses the first pixel, never memory before it.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, uDrw_OffsetRGB555& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
            res = reinterpret_cast<uDrw_OffsetRGB555>(pubData);
        else
            res = reinterpret_cast<uDrw_OffsetRGB555>(pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch +
                                                      static_cast<size_t>(iX) * 2);
    }
    // iX and iY may be negative.
    static void AddOffset(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB555 kOffset, uB_Int iX, uB_Int iY,
                          uDrw_OffsetRGB555& res)
    {
        res = reinterpret_cast<uDrw_OffsetRGB555>(reinterpret_cast<uB_UByte*>(kOffset) +
                                                  static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch +
                                                  static_cast<ptrdiff_t>(iX) * 2);
    }
    static void IncX(const uDrw_Bitmap*, uDrw_OffsetRGB555& kOffset) { ++kOffset; }
    static void IncY(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB555& kOffset)
    {
        kOffset = reinterpret_cast<uDrw_OffsetRGB555>(reinterpret_cast<uB_UByte*>(kOffset) + pBitmap->m_uiPitch);
    }
    // Texel (uiX, uiY) of a gapless texture 2^uiN pixels wide; the caller has wrapped both.
    static void TextureOffset(uDrw_OffsetRGB555 kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, uDrw_OffsetRGB555& res)
    {
        res = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
    }

    static uDrw_PixelRGB555 GetPixel(uDrw_OffsetRGB555 kOffset) { return *kOffset; }
    static uDrw_PixelRGB555 GetRawPixel(uDrw_OffsetRGB555 kOffset) { return *kOffset; }
    static void PutPixel(uDrw_OffsetRGB555 kOffset, uDrw_PixelRGB555 pxColor) { *kOffset = pxColor; }
    // Stores iCount copies and leaves kOffset after the last one.
    static void PutSpan(uDrw_OffsetRGB555& kOffset, uDrw_PixelRGB555 pxColor, uB_Int iCount)
    {
        uDrw_OffsetRGB555 p = kOffset;
        for (uB_Int i = 0; i < iCount; ++i)
            p[i] = pxColor;
        if (iCount > 0)
            kOffset = p + iCount;
    }

    // Per channel min(c1 + c2, 31); bit 15 cleared.
    static uDrw_PixelRGB555 MixAdditive(uDrw_PixelRGB555 pxColor1, uDrw_PixelRGB555 pxColor2)
    {
        return PixelFromRGB(Sat(RedFromPixel(pxColor1) + RedFromPixel(pxColor2)),
                            Sat(GreenFromPixel(pxColor1) + GreenFromPixel(pxColor2)),
                            Sat(BlueFromPixel(pxColor1) + BlueFromPixel(pxColor2)));
    }
    // a + floor((b - a) * t / 256) per channel on the 8-bit values, t = ubAlpha; t = 0 keeps
    // pxColor1 (bit 15 cleared), t = 255 stops one 5-bit step short of a larger target.
    static uDrw_PixelRGB555 MixLinear(uDrw_PixelRGB555 pxColor1, uDrw_PixelRGB555 pxColor2, uB_UByte ubAlpha)
    {
        const uB_UInt t = ubAlpha;
        return PackLanes(Lerp8(Lanes(pxColor1), Lanes(pxColor2), t),
                         Lerp8(GreenFromPixel(pxColor1), GreenFromPixel(pxColor2), t));
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right with full
    // 8-bit weights; the row results keep their 8-bit values until the final packing.
    static uDrw_PixelRGB555 MixBilinear(uDrw_PixelRGB555 pxPixel1, uDrw_PixelRGB555 pxPixel2,
                                        uDrw_PixelRGB555 pxPixel3, uDrw_PixelRGB555 pxPixel4, uB_UByte ubAlphaX,
                                        uB_UByte ubAlphaY)
    {
        const uB_UInt tx = ubAlphaX, ty = ubAlphaY;
        const uB_UInt uiRB = Lerp8(Lerp8(Lanes(pxPixel1), Lanes(pxPixel2), tx),
                                   Lerp8(Lanes(pxPixel3), Lanes(pxPixel4), tx), ty);
        const uB_UInt uiG = Lerp8(Lerp8(GreenFromPixel(pxPixel1), GreenFromPixel(pxPixel2), tx),
                                  Lerp8(GreenFromPixel(pxPixel3), GreenFromPixel(pxPixel4), tx), ty);
        return PackLanes(uiRB, uiG);
    }

    static void BlendPixel(uDrw_OffsetRGB555 kOffset, uDrw_PixelRGB555 pxColor, uB_UByte ubAlpha)
    {
        *kOffset = MixLinear(*kOffset, pxColor, ubAlpha);
    }
    // The format has no alpha of its own: the same as BlendPixel.
    static void BlendPixelSrcAlpha(uDrw_OffsetRGB555 kOffset, uDrw_PixelRGB555 pxARGB, uB_UByte ubAlpha)
    {
        BlendPixel(kOffset, pxARGB, ubAlpha);
    }
    static void AddPixel(uDrw_OffsetRGB555 kOffset, uDrw_PixelRGB555 pxColor) { *kOffset = MixAdditive(*kOffset, pxColor); }
    // MixBilinear of the pixel at kOffset, its right neighbour, the one below and the one below
    // right; the caller keeps the block inside the bitmap.
    static uDrw_PixelRGB555 Blend4(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB555 kOffset, uB_UByte ubAlphaX,
                                   uB_UByte ubAlphaY)
    {
        uDrw_OffsetRGB555 kBelow = kOffset;
        IncY(pBitmap, kBelow);
        return MixBilinear(kOffset[0], kOffset[1], kBelow[0], kBelow[1], ubAlphaX, ubAlphaY);
    }
    // Reads the 2x2 block (top left, below, right, below right, in that order) and returns
    // false at the first pixel equal to the key, leaving the outputs not read yet untouched.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB555 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelRGB555& pxPixel1, uDrw_PixelRGB555& pxPixel2, uDrw_PixelRGB555& pxPixel3,
                              uDrw_PixelRGB555& pxPixel4)
    {
        uDrw_OffsetRGB555 kBelow = kOffset;
        IncY(pBitmap, kBelow);
        pxPixel1 = kOffset[0];
        if (PixelToColor(pxPixel1) == cColorKey)
            return false;
        pxPixel3 = kBelow[0];
        if (PixelToColor(pxPixel3) == cColorKey)
            return false;
        pxPixel2 = kOffset[1];
        if (PixelToColor(pxPixel2) == cColorKey)
            return false;
        pxPixel4 = kBelow[1];
        return PixelToColor(pxPixel4) != cColorKey;
    }

private:
    static uB_UByte Sat(uB_UInt uiSum) { return static_cast<uB_UByte>(uiSum > 255 ? 255 : uiSum); }
    // Red (8-bit) in bits 16-23 and blue in bits 0-7.
    static uB_UInt Lanes(uDrw_PixelRGB555 pxPixel)
    {
        return (static_cast<uB_UInt>(RedFromPixel(pxPixel)) << 16) | BlueFromPixel(pxPixel);
    }
    // Per 8-bit lane (bits 0-7 and 16-23) a + floor((b - a) * t / 256), t in 0..255, written as
    // (a * (256 - t) + b * t) >> 8, which floors the same non-negative value; a lane stays
    // below 65536, so the lanes never touch.
    static uB_UInt Lerp8(uB_UInt uiA, uB_UInt uiB, uB_UInt t) { return ((uiA * (256 - t) + uiB * t) >> 8) & 0x00FF00FFu; }
    static uDrw_PixelRGB555 PackLanes(uB_UInt uiRB, uB_UInt uiG)
    {
        return PixelFromRGB(static_cast<uB_UByte>(uiRB >> 16), static_cast<uB_UByte>(uiG), static_cast<uB_UByte>(uiRB));
    }
};

#endif
