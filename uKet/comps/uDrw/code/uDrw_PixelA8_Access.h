// uDrw_PixelA8_Access: static pixel access of 8-bit alpha surfaces, one byte a pixel read as coverage or grey.
#ifndef UDRW_PIXELA8_ACCESS_H
#define UDRW_PIXELA8_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

#include <cstddef>

// A native colour is its low byte. An ARGB32 colour becomes a byte by the grey rule
// (R + 2G + B) >> 2, its alpha unused; a byte reads back as the opaque grey of that value.
// Mixes divide by 256 with full 8-bit weights, so weight 255 stops one step short of a
// brighter target and reaches a darker one.
class uDrw_PixelA8_Access
{
public:
    typedef uDrw_PixelA8 Pixel;
    typedef uDrw_OffsetA8 Offset;

    static uDrw_PixelA8 ColorToPixel(uDrw_Color kColor) { return static_cast<uDrw_PixelA8>(kColor); }
    // A byte has no separate alpha: the colour's low byte, as ColorToPixel.
    static uDrw_PixelA8 ColorAndAlphaToPixel(uDrw_Color kColor, uB_UByte) { return ColorToPixel(kColor); }
    static uDrw_Color PixelToColor(uDrw_PixelA8 pxPixel) { return pxPixel; }
    static uDrw_Color PixelToColorAndAlpha(uDrw_PixelA8 pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = pxPixel;
        return pxPixel;
    }
    // The grey rule: green weighs twice.
    static uDrw_PixelA8 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return static_cast<uDrw_PixelA8>((static_cast<uB_UInt>(ubR) + 2u * ubG + ubB) >> 2);
    }
    static uDrw_PixelA8 PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32)
    {
        return PixelFromRGB(static_cast<uB_UByte>(colARGB32 >> 16), static_cast<uB_UByte>(colARGB32 >> 8),
                            static_cast<uB_UByte>(colARGB32));
    }
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelA8 pxPixel)
    {
        return 0xFF000000u | (static_cast<uB_UInt>(pxPixel) * 0x010101u);
    }
    // Drawn as a colour the byte is a grey; as alpha it is itself.
    static uB_UByte RedFromPixel(uDrw_PixelA8 pxPixel) { return pxPixel; }
    static uB_UByte GreenFromPixel(uDrw_PixelA8 pxPixel) { return pxPixel; }
    static uB_UByte BlueFromPixel(uDrw_PixelA8 pxPixel) { return pxPixel; }
    static uB_UByte AlphaFromPixel(uDrw_PixelA8 pxPixel) { return pxPixel; }

    // Addressing, one byte a pixel. A negative column or row addresses the first pixel.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, uDrw_OffsetA8& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
            res = pubData;
        else
            res = pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch + static_cast<size_t>(iX);
    }
    // iX and iY may be negative.
    static void AddOffset(const uDrw_Bitmap* pBitmap, uDrw_OffsetA8 kOffset, uB_Int iX, uB_Int iY, uDrw_OffsetA8& res)
    {
        res = kOffset + static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch + iX;
    }
    static void IncX(const uDrw_Bitmap*, uDrw_OffsetA8& kOffset) { ++kOffset; }
    static void IncY(const uDrw_Bitmap* pBitmap, uDrw_OffsetA8& kOffset) { kOffset += pBitmap->m_uiPitch; }
    // Texel (uiX, uiY) of a gapless texture 2^uiN bytes wide; the caller has wrapped both.
    static void TextureOffset(uDrw_OffsetA8 kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, uDrw_OffsetA8& res)
    {
        res = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
    }

    static uDrw_PixelA8 GetPixel(uDrw_OffsetA8 kOffset) { return *kOffset; }
    static uDrw_PixelA8 GetRawPixel(uDrw_OffsetA8 kOffset) { return *kOffset; }
    static void PutPixel(uDrw_OffsetA8 kOffset, uDrw_PixelA8 pxColor) { *kOffset = pxColor; }
    // Stores iCount copies and leaves kOffset after the last one.
    static void PutSpan(uDrw_OffsetA8& kOffset, uDrw_PixelA8 pxColor, uB_Int iCount)
    {
        uDrw_OffsetA8 p = kOffset;
        for (uB_Int i = 0; i < iCount; ++i)
            p[i] = pxColor;
        if (iCount > 0)
            kOffset = p + iCount;
    }

    // The sum limited to 255.
    static uDrw_PixelA8 MixAdditive(uDrw_PixelA8 pxColor1, uDrw_PixelA8 pxColor2)
    {
        const uB_UInt uiSum = static_cast<uB_UInt>(pxColor1) + pxColor2;
        return static_cast<uDrw_PixelA8>(uiSum > 255 ? 255 : uiSum);
    }
    // c1 + floor((c2 - c1) * a / 256): from 0 toward 255 at a = 255 it gives 254, from 255
    // toward 0 it gives 0.
    static uDrw_PixelA8 MixLinear(uDrw_PixelA8 pxColor1, uDrw_PixelA8 pxColor2, uB_UByte ubAlpha)
    {
        return static_cast<uDrw_PixelA8>(Lerp8(pxColor1, pxColor2, ubAlpha));
    }
    // MixLinear along x on both rows of the 2x2 block (1 top left, 2 top right, 3 bottom left,
    // 4 bottom right), then along y.
    static uDrw_PixelA8 MixBilinear(uDrw_PixelA8 pxPixel1, uDrw_PixelA8 pxPixel2, uDrw_PixelA8 pxPixel3,
                                    uDrw_PixelA8 pxPixel4, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        return static_cast<uDrw_PixelA8>(
            Lerp8(Lerp8(pxPixel1, pxPixel2, ubAlphaX), Lerp8(pxPixel3, pxPixel4, ubAlphaX), ubAlphaY));
    }

    static void BlendPixel(uDrw_OffsetA8 kOffset, uDrw_PixelA8 pxColor, uB_UByte ubAlpha)
    {
        *kOffset = MixLinear(*kOffset, pxColor, ubAlpha);
    }
    // A byte carries no colour alpha of its own: the same as BlendPixel.
    static void BlendPixelSrcAlpha(uDrw_OffsetA8 kOffset, uDrw_PixelA8 pxARGB, uB_UByte ubAlpha)
    {
        BlendPixel(kOffset, pxARGB, ubAlpha);
    }
    static void AddPixel(uDrw_OffsetA8 kOffset, uDrw_PixelA8 pxColor) { *kOffset = MixAdditive(*kOffset, pxColor); }
    // MixBilinear of the byte at kOffset, its right neighbour, the one below and the one below
    // right; the caller keeps the block inside the bitmap.
    static uDrw_PixelA8 Blend4(const uDrw_Bitmap* pBitmap, uDrw_OffsetA8 kOffset, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        const uDrw_OffsetA8 kBelow = kOffset + pBitmap->m_uiPitch;
        return MixBilinear(kOffset[0], kOffset[1], kBelow[0], kBelow[1], ubAlphaX, ubAlphaY);
    }
    // Reads the 2x2 block (top left, below, right, below right, in that order) and returns
    // false at the first byte equal to the key's low byte.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetA8 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelA8& pxPixel1, uDrw_PixelA8& pxPixel2, uDrw_PixelA8& pxPixel3,
                              uDrw_PixelA8& pxPixel4)
    {
        const uDrw_PixelA8 pxKey = ColorToPixel(cColorKey);
        const uDrw_OffsetA8 kBelow = kOffset + pBitmap->m_uiPitch;
        pxPixel1 = kOffset[0];
        if (pxPixel1 == pxKey)
            return false;
        pxPixel3 = kBelow[0];
        if (pxPixel3 == pxKey)
            return false;
        pxPixel2 = kOffset[1];
        if (pxPixel2 == pxKey)
            return false;
        pxPixel4 = kBelow[1];
        return pxPixel4 != pxKey;
    }

    // Blending an ARGB32 colour into a byte goes through ARGB32 space: the byte as an opaque
    // grey, each of red, green and blue moved toward the colour by ubWeight / 256, the result
    // read back by the grey rule. The colour's alpha plays no part.
    static uDrw_PixelA8 MixPixelTowardARGB32(uDrw_PixelA8 pxPixel, uDrw_ColorARGB32 colARGB32, uB_UByte ubWeight)
    {
        return MixColorsARGB32(ColorARGB32FromPixel(pxPixel), colARGB32, ubWeight);
    }
    // Two ARGB32 colours mixed by ubWeight / 256 per colour channel, as a byte by the grey rule.
    static uDrw_PixelA8 MixColorsARGB32(uDrw_ColorARGB32 colARGB32a, uDrw_ColorARGB32 colARGB32b, uB_UByte ubWeight)
    {
        const uB_UInt uiRB = Lerp8(colARGB32a & 0x00FF00FFu, colARGB32b & 0x00FF00FFu, ubWeight);
        const uB_UInt uiG = Lerp8((colARGB32a >> 8) & 0xFFu, (colARGB32b >> 8) & 0xFFu, ubWeight);
        return static_cast<uDrw_PixelA8>(((uiRB >> 16) + 2 * uiG + (uiRB & 0xFFu)) >> 2);
    }

private:
    // Per 8-bit lane (bits 0-7 and 16-23) a + floor((b - a) * t / 256), t in 0..255, written as
    // (a * (256 - t) + b * t) >> 8, which floors the same non-negative value; a lane stays
    // below 65536, so the lanes never touch.
    static uB_UInt Lerp8(uB_UInt uiA, uB_UInt uiB, uB_UInt t) { return ((uiA * (256 - t) + uiB * t) >> 8) & 0x00FF00FFu; }
};

#endif
