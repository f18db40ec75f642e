// uDrw_PixelRGB32_Access: static pixel access of 32-bit 0xTTRRGGBB surfaces whose top byte is no colour channel.
#ifndef UDRW_PIXELRGB32_ACCESS_H
#define UDRW_PIXELRGB32_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

#include <cstddef>

// The top byte is stored but means nothing to this format: copies carry it, every mix returns
// it as 0, and AlphaFromPixel hands it to formats with alpha that read an RGB32 image.
// Mixes use the 7-bit weight a >> 1 over 128, so a = 255 moves a pixel 127/128 of the way.
class uDrw_PixelRGB32_Access
{
public:
    typedef uDrw_PixelRGB32 Pixel;
    typedef uDrw_OffsetRGB32 Offset;

    static uDrw_PixelRGB32 ColorToPixel(uDrw_Color kColor) { return kColor; }
    // The alpha lands in the top byte, where formats with alpha look for it.
    static uDrw_PixelRGB32 ColorAndAlphaToPixel(uDrw_Color kColor, uB_UByte ubAlpha)
    {
        return (kColor & 0x00FFFFFFu) | (static_cast<uB_UInt>(ubAlpha) << 24);
    }
    // Colour keys compare red, green and blue only.
    static uDrw_Color PixelToColor(uDrw_PixelRGB32 pxPixel) { return pxPixel & 0x00FFFFFFu; }
    static uDrw_Color PixelToColorAndAlpha(uDrw_PixelRGB32 pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = AlphaFromPixel(pxPixel);
        return pxPixel & 0x00FFFFFFu;
    }
    // Top byte 0.
    static uDrw_PixelRGB32 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return (static_cast<uB_UInt>(ubR) << 16) | (static_cast<uB_UInt>(ubG) << 8) | ubB;
    }
    // Same layout: the colour is stored as it is.
    static uDrw_PixelRGB32 PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32) { return colARGB32; }
    // The pixel as an opaque colour, whatever its top byte.
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelRGB32 pxPixel) { return pxPixel | 0xFF000000u; }
    static uB_UByte RedFromPixel(uDrw_PixelRGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 16); }
    static uB_UByte GreenFromPixel(uDrw_PixelRGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 8); }
    static uB_UByte BlueFromPixel(uDrw_PixelRGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel); }
    // The top byte, unchanged.
    static uB_UByte AlphaFromPixel(uDrw_PixelRGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 24); }
    static uB_UInt RedBlueFromPixel(uDrw_PixelRGB32 pxPixel) { return pxPixel & 0x00FF00FFu; }
    // Top byte 0.
    static uDrw_PixelRGB32 PixelFromParts(uB_UInt pxRB, uB_UByte ubG)
    {
        return (pxRB & 0x00FF00FFu) | (static_cast<uB_UInt>(ubG) << 8);
    }

    // Addressing. A negative column or row addresses the first pixel, never memory before it.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, uDrw_OffsetRGB32& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
            res = reinterpret_cast<uDrw_OffsetRGB32>(pubData);
        else
            res = reinterpret_cast<uDrw_OffsetRGB32>(pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch +
                                                     static_cast<size_t>(iX) * 4);
    }
    static void AddOffset(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB32 kOffset, uB_Int iX, uB_Int iY,
                          uDrw_OffsetRGB32& res)
    {
        res = reinterpret_cast<uDrw_OffsetRGB32>(reinterpret_cast<uB_UByte*>(kOffset) +
                                                 static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch +
                                                 static_cast<ptrdiff_t>(iX) * 4);
    }
    static void IncX(const uDrw_Bitmap*, uDrw_OffsetRGB32& kOffset) { ++kOffset; }
    static void IncY(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB32& kOffset)
    {
        kOffset = reinterpret_cast<uDrw_OffsetRGB32>(reinterpret_cast<uB_UByte*>(kOffset) + pBitmap->m_uiPitch);
    }
    // Texel (uiX, uiY) of a gapless texture 2^uiN pixels wide; the caller has wrapped both.
    static void TextureOffset(uDrw_OffsetRGB32 kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, uDrw_OffsetRGB32& res)
    {
        res = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
    }

    // All 32 bits, top byte included.
    static uDrw_PixelRGB32 GetPixel(uDrw_OffsetRGB32 kOffset) { return *kOffset; }
    static void PutPixel(uDrw_OffsetRGB32 kOffset, uDrw_PixelRGB32 pxColor) { *kOffset = pxColor; }
    // Stores iCount copies and leaves kOffset after the last one.
    static void PutSpan(uDrw_OffsetRGB32& kOffset, uDrw_PixelRGB32 pxColor, uB_Int iCount)
    {
        uDrw_OffsetRGB32 p = kOffset;
        for (uB_Int i = 0; i < iCount; ++i)
            p[i] = pxColor;
        if (iCount > 0)
            kOffset = p + iCount;
    }

    // Red, green and blue added and limited to 255; top byte 0.
    static uDrw_PixelRGB32 MixAdditive(uDrw_PixelRGB32 pxColor1, uDrw_PixelRGB32 pxColor2)
    {
        return PixelFromRGB(Sat(RedFromPixel(pxColor1) + RedFromPixel(pxColor2)),
                            Sat(GreenFromPixel(pxColor1) + GreenFromPixel(pxColor2)),
                            Sat(BlueFromPixel(pxColor1) + BlueFromPixel(pxColor2)));
    }
    // c1 + floor((c2 - c1) * w / 128) per channel with w = a >> 1; top byte 0.
    static uDrw_PixelRGB32 MixLinear(uDrw_PixelRGB32 pxColor1, uDrw_PixelRGB32 pxColor2, uB_UByte ubAlpha)
    {
        return MixLin(pxColor1, pxColor2, static_cast<uB_UInt>(ubAlpha) >> 1);
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right: MixLinear
    // along x on both rows, then along y; top byte 0.
    static uDrw_PixelRGB32 MixBilinear(uDrw_PixelRGB32 pxPixel1, uDrw_PixelRGB32 pxPixel2, uDrw_PixelRGB32 pxPixel3,
                                       uDrw_PixelRGB32 pxPixel4, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        const uB_UInt wx = static_cast<uB_UInt>(ubAlphaX) >> 1;
        return MixLin(MixLin(pxPixel1, pxPixel2, wx), MixLin(pxPixel3, pxPixel4, wx),
                      static_cast<uB_UInt>(ubAlphaY) >> 1);
    }

    static void BlendPixel(uDrw_OffsetRGB32 kOffset, uDrw_PixelRGB32 pxColor, uB_UByte ubAlpha)
    {
        *kOffset = MixLinear(*kOffset, pxColor, ubAlpha);
    }
    // The top byte of the source is not used: the same as BlendPixel.
    static void BlendPixelSrcAlpha(uDrw_OffsetRGB32 kOffset, uDrw_PixelRGB32 pxARGB, uB_UByte ubAlpha)
    {
        BlendPixel(kOffset, pxARGB, ubAlpha);
    }
    static void AddPixel(uDrw_OffsetRGB32 kOffset, uDrw_PixelRGB32 pxColor) { *kOffset = MixAdditive(*kOffset, pxColor); }
    // MixBilinear of the pixel at kOffset, its right neighbour, the one below and the one below
    // right; the caller keeps the block inside the bitmap.
    static uDrw_PixelRGB32 Blend4(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB32 kOffset, uB_UByte ubAlphaX,
                                  uB_UByte ubAlphaY)
    {
        uDrw_OffsetRGB32 kBelow = kOffset;
        IncY(pBitmap, kBelow);
        return MixBilinear(kOffset[0], kOffset[1], kBelow[0], kBelow[1], ubAlphaX, ubAlphaY);
    }
    // Reads the 2x2 block (top left, below, right, below right, in that order) and returns
    // false at the first pixel whose colour equals all 32 bits of the key, so a key with a
    // top byte never matches.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetRGB32 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelRGB32& pxPixel1, uDrw_PixelRGB32& pxPixel2, uDrw_PixelRGB32& pxPixel3,
                              uDrw_PixelRGB32& pxPixel4)
    {
        uDrw_OffsetRGB32 kBelow = kOffset;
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
    // Red and blue in the lanes of 0x00FF00FF, green alone, each c1 + floor((c2 - c1) * w / 128)
    // for w in 0..127, written as (c1 * (128 - w) + c2 * w) >> 7, which floors the same
    // non-negative value; a lane stays below 32641, so the lanes never touch. Top byte 0.
    static uDrw_PixelRGB32 MixLin(uB_UInt c1, uB_UInt c2, uB_UInt w)
    {
        const uB_UInt nw = 128 - w;
        const uB_UInt uiRB = (((c1 & 0x00FF00FFu) * nw + (c2 & 0x00FF00FFu) * w) >> 7) & 0x00FF00FFu;
        const uB_UInt uiG = (((c1 & 0x0000FF00u) * nw + (c2 & 0x0000FF00u) * w) >> 7) & 0x0000FF00u;
        return uiRB | uiG;
    }
};

#endif
