// uDrw_PixelA5_2_Access: static read access of the two-colour A5_2 source format (value, mode and coverage).
#ifndef UDRW_PIXELA5_2_ACCESS_H
#define UDRW_PIXELA5_2_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

#include <cstddef>

// A byte holds a 5-bit value in bits 7-3 and a mode in bits 2-1: 0 outside, 2 inner edge,
// 4 outer edge, 6 inside. The format is only ever read, so the access has no write side.
class uDrw_PixelA5_2_Access
{
public:
    typedef uDrw_PixelA5_2 Pixel;
    typedef uDrw_OffsetA5_2 Offset;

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

    // Decoded values read as grey whose alpha is the coverage.
    static uDrw_Color PixelToColor(uDrw_PixelA5_2 pxPixel) { return pxPixel; }
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelA5_2 pxPixel)
    {
        return 0xFF000000u | (static_cast<uB_UInt>(pxPixel) * 0x010101u);
    }
    static uDrw_PixelA5_2 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return static_cast<uDrw_PixelA5_2>((static_cast<uB_UInt>(ubR) + 2u * ubG + ubB) >> 2);
    }
    static uB_UByte RedFromPixel(uDrw_PixelA5_2 pxPixel) { return pxPixel; }
    static uB_UByte GreenFromPixel(uDrw_PixelA5_2 pxPixel) { return pxPixel; }
    static uB_UByte BlueFromPixel(uDrw_PixelA5_2 pxPixel) { return pxPixel; }
    static uB_UByte AlphaFromPixel(uDrw_PixelA5_2 pxPixel) { return pxPixel; }

    // Addressing, one byte per pixel. A negative column or row addresses the first pixel.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, uDrw_OffsetA5_2& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
            res = pubData;
        else
            res = pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch + static_cast<size_t>(iX);
    }
    static void AddOffset(const uDrw_Bitmap* pBitmap, uDrw_OffsetA5_2 kOffset, uB_Int iX, uB_Int iY, uDrw_OffsetA5_2& res)
    {
        res = kOffset + static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch + iX;
    }
    static void IncX(const uDrw_Bitmap*, uDrw_OffsetA5_2& kOffset) { ++kOffset; }
    static void IncY(const uDrw_Bitmap* pBitmap, uDrw_OffsetA5_2& kOffset) { kOffset += pBitmap->m_uiPitch; }
    static void TextureOffset(uDrw_OffsetA5_2 kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, uDrw_OffsetA5_2& res)
    {
        res = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
    }

    // Bilinear filter of decoded values with full 8-bit weights: a + floor((b - a) * w / 256),
    // written as (a * (256 - w) + b * w) >> 8, which floors the same non-negative value.
    static uDrw_PixelA5_2 MixBilinear(uDrw_PixelA5_2 pxPixel1, uDrw_PixelA5_2 pxPixel2, uDrw_PixelA5_2 pxPixel3,
                                      uDrw_PixelA5_2 pxPixel4, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        const uB_UInt ax = ubAlphaX, ay = ubAlphaY;
        const uB_UInt uiTop = (pxPixel1 * (256 - ax) + pxPixel2 * ax) >> 8;
        const uB_UInt uiBottom = (pxPixel3 * (256 - ax) + pxPixel4 * ax) >> 8;
        return static_cast<uDrw_PixelA5_2>((uiTop * (256 - ay) + uiBottom * ay) >> 8);
    }
    static uDrw_PixelA5_2 Blend4(const uDrw_Bitmap* pBitmap, uDrw_OffsetA5_2 kOffset, uB_UByte ubAlphaX,
                                 uB_UByte ubAlphaY)
    {
        const uDrw_OffsetA5_2 kBelow = kOffset + pBitmap->m_uiPitch;
        return MixBilinear(GetPixel(kOffset), GetPixel(kOffset + 1), GetPixel(kBelow), GetPixel(kBelow + 1), ubAlphaX,
                           ubAlphaY);
    }
    // Reads the decoded 2x2 neighbourhood (top left, below, right, below right, in that order)
    // and returns false at the first value that equals the key.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetA5_2 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelA5_2& pxPixel1, uDrw_PixelA5_2& pxPixel2, uDrw_PixelA5_2& pxPixel3,
                              uDrw_PixelA5_2& pxPixel4)
    {
        const uDrw_OffsetA5_2 kBelow = kOffset + pBitmap->m_uiPitch;
        pxPixel1 = GetPixel(kOffset);
        if (PixelToColor(pxPixel1) == cColorKey)
            return false;
        pxPixel3 = GetPixel(kBelow);
        if (PixelToColor(pxPixel3) == cColorKey)
            return false;
        pxPixel2 = GetPixel(kOffset + 1);
        if (PixelToColor(pxPixel2) == cColorKey)
            return false;
        pxPixel4 = GetPixel(kBelow + 1);
        return PixelToColor(pxPixel4) != cColorKey;
    }
};

#endif
