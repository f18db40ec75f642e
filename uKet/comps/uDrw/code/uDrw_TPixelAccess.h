// uDrw_TPixelAccess: the operations every pixel access shares (addressing, stores, the mixes at an offset) and the lane arithmetic of their mixers.
#ifndef UDRW_TPIXELACCESS_H
#define UDRW_TPIXELACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

#include <cstddef>

// Base of the pixel access TAccess of a format whose pixel TPixel fills sizeof(TPixel) bytes
// and whose offset points at it. Only the address arithmetic depends on the size; whatever
// reads, converts or mixes a pixel is asked of TAccess, so a format that decodes in GetPixel or
// mixes in its own way declares that operation and the shared ones follow it. Everything is
// static and inline: a drawing template instantiated over TAccess compiles as if each format
// spelt these out itself.
template <class TAccess, class TPixel>
class uDrw_TPixelAccess
{
public:
    typedef TPixel Pixel;
    typedef TPixel* Offset;

    // Addressing. A negative column or row addresses the first pixel, never memory before it.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, Offset& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
            res = reinterpret_cast<Offset>(pubData);
        else
            res = reinterpret_cast<Offset>(pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch +
                                           static_cast<size_t>(iX) * sizeof(TPixel));
    }
    // iX and iY may be negative.
    static void AddOffset(const uDrw_Bitmap* pBitmap, Offset kOffset, uB_Int iX, uB_Int iY, Offset& res)
    {
        res = reinterpret_cast<Offset>(reinterpret_cast<uB_UByte*>(kOffset) +
                                       static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch +
                                       static_cast<ptrdiff_t>(iX) * ms_iBytesPerPixel);
    }
    static void IncX(const uDrw_Bitmap*, Offset& kOffset) { ++kOffset; }
    static void IncY(const uDrw_Bitmap* pBitmap, Offset& kOffset)
    {
        kOffset = reinterpret_cast<Offset>(reinterpret_cast<uB_UByte*>(kOffset) + pBitmap->m_uiPitch);
    }
    // Texel (uiX, uiY) of a gapless texture 2^uiN pixels wide; the caller has wrapped both.
    static void TextureOffset(Offset kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, Offset& res)
    {
        res = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
    }

    static TPixel GetPixel(Offset kOffset) { return *kOffset; }
    static void PutPixel(Offset kOffset, TPixel pxColor) { *kOffset = pxColor; }
    // Stores iCount copies and leaves kOffset after the last one.
    static void PutSpan(Offset& kOffset, TPixel pxColor, uB_Int iCount)
    {
        Offset p = kOffset;
        for (uB_Int i = 0; i < iCount; ++i)
            p[i] = pxColor;
        if (iCount > 0)
            kOffset = p + iCount;
    }

    // Red, green and blue as TAccess reads them, added, limited to 255 and built again by its
    // PixelFromRGB, which settles what the rest of the pixel holds.
    static TPixel MixAdditive(TPixel pxColor1, TPixel pxColor2)
    {
        return TAccess::PixelFromRGB(SatByte(TAccess::RedFromPixel(pxColor1) + TAccess::RedFromPixel(pxColor2)),
                                     SatByte(TAccess::GreenFromPixel(pxColor1) + TAccess::GreenFromPixel(pxColor2)),
                                     SatByte(TAccess::BlueFromPixel(pxColor1) + TAccess::BlueFromPixel(pxColor2)));
    }

    static void BlendPixel(Offset kOffset, TPixel pxColor, uB_UByte ubAlpha)
    {
        *kOffset = TAccess::MixLinear(*kOffset, pxColor, ubAlpha);
    }
    // For a format without an alpha of its own in the source: the same as BlendPixel. Formats
    // with alpha declare their own, over MixLinearSrcAlpha.
    static void BlendPixelSrcAlpha(Offset kOffset, TPixel pxARGB, uB_UByte ubAlpha)
    {
        TAccess::BlendPixel(kOffset, pxARGB, ubAlpha);
    }
    static void AddPixel(Offset kOffset, TPixel pxColor) { *kOffset = TAccess::MixAdditive(*kOffset, pxColor); }
    // MixBilinear of the pixel at kOffset, its right neighbour, the one below and the one below
    // right, each as GetPixel reads it; the caller keeps the block inside the bitmap.
    static TPixel Blend4(const uDrw_Bitmap* pBitmap, Offset kOffset, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        Offset kBelow = kOffset;
        TAccess::IncY(pBitmap, kBelow);
        return TAccess::MixBilinear(TAccess::GetPixel(kOffset), TAccess::GetPixel(kOffset + 1),
                                    TAccess::GetPixel(kBelow), TAccess::GetPixel(kBelow + 1), ubAlphaX, ubAlphaY);
    }
    // Reads the 2x2 block (top left, below, right, below right, in that order) through GetPixel
    // and returns false at the first pixel whose PixelToColor equals the key, leaving the
    // outputs not read yet untouched. A format that compares fewer bits of the key masks it
    // before it calls this.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, Offset kOffset, uDrw_Color cColorKey, TPixel& pxPixel1,
                              TPixel& pxPixel2, TPixel& pxPixel3, TPixel& pxPixel4)
    {
        Offset kBelow = kOffset;
        TAccess::IncY(pBitmap, kBelow);
        pxPixel1 = TAccess::GetPixel(kOffset);
        if (TAccess::PixelToColor(pxPixel1) == cColorKey)
            return false;
        pxPixel3 = TAccess::GetPixel(kBelow);
        if (TAccess::PixelToColor(pxPixel3) == cColorKey)
            return false;
        pxPixel2 = TAccess::GetPixel(kOffset + 1);
        if (TAccess::PixelToColor(pxPixel2) == cColorKey)
            return false;
        pxPixel4 = TAccess::GetPixel(kBelow + 1);
        return TAccess::PixelToColor(pxPixel4) != cColorKey;
    }

protected:
    static uB_UByte SatByte(uB_UInt uiSum) { return static_cast<uB_UByte>(uiSum > 255 ? 255 : uiSum); }

    // Two 8-bit lanes (bits 0-7 and 16-23): a + floor((b - a) * w / 128) per lane, w in 0..127.
    // Written as (a * (128 - w) + b * w) >> 7, which floors the same non-negative value; each
    // lane stays below 32641, so the lanes never touch.
    static uB_UInt Lerp7(uB_UInt uiA, uB_UInt uiB, uB_UInt w) { return ((uiA * (128 - w) + uiB * w) >> 7) & 0x00FF00FFu; }
    // Per 8-bit lane (bits 0-7 and 16-23) a + floor((b - a) * w / 256), w in 0..256, written as
    // (a * (256 - w) + b * w) >> 8, which floors the same non-negative value; a lane stays at
    // most 65280, so the lanes never touch.
    static uB_UInt Lerp8(uB_UInt uiA, uB_UInt uiB, uB_UInt w) { return ((uiA * (256 - w) + uiB * w) >> 8) & 0x00FF00FFu; }
    // The same for one value of 0..255, which needs no lane mask.
    static uB_UInt Lerp8Byte(uB_UInt uiA, uB_UInt uiB, uB_UInt w) { return (uiA * (256 - w) + uiB * w) >> 8; }
    // Red, green and blue of the 0x..RRGGBB words c1 and c2, c1 moved toward c2 with the 7-bit
    // weight w: red and blue in the lanes of 0x00FF00FF, green alone, as Lerp7; top byte 0.
    static uB_UInt MixRGB7(uB_UInt c1, uB_UInt c2, uB_UInt w)
    {
        const uB_UInt nw = 128 - w;
        const uB_UInt uiRB = (((c1 & 0x00FF00FFu) * nw + (c2 & 0x00FF00FFu) * w) >> 7) & 0x00FF00FFu;
        const uB_UInt uiG = (((c1 & 0x0000FF00u) * nw + (c2 & 0x0000FF00u) * w) >> 7) & 0x0000FF00u;
        return uiRB | uiG;
    }

    // The mixes of formats with fewer than 8 bits a channel: the channels as TAccess reads
    // them, red and blue in the lanes of Lerp8, green alone, mixed with the 8-bit weights w
    // (0..256) and packed once at the end by PixelFromRGB.
    static TPixel MixRGB8(TPixel pxColor1, TPixel pxColor2, uB_UInt w)
    {
        return PackRGB8(Lerp8(LanesRB(pxColor1), LanesRB(pxColor2), w),
                        Lerp8(TAccess::GreenFromPixel(pxColor1), TAccess::GreenFromPixel(pxColor2), w));
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right: along x on
    // both rows, then along y; the row results keep their 8-bit values until the packing.
    static TPixel FilterRGB8(TPixel pxPixel1, TPixel pxPixel2, TPixel pxPixel3, TPixel pxPixel4, uB_UInt wx, uB_UInt wy)
    {
        const uB_UInt uiRB = Lerp8(Lerp8(LanesRB(pxPixel1), LanesRB(pxPixel2), wx),
                                   Lerp8(LanesRB(pxPixel3), LanesRB(pxPixel4), wx), wy);
        const uB_UInt uiG = Lerp8(Lerp8(TAccess::GreenFromPixel(pxPixel1), TAccess::GreenFromPixel(pxPixel2), wx),
                                  Lerp8(TAccess::GreenFromPixel(pxPixel3), TAccess::GreenFromPixel(pxPixel4), wx), wy);
        return PackRGB8(uiRB, uiG);
    }

private:
    // Signed, so that a negative column moves the offset back.
    static constexpr ptrdiff_t ms_iBytesPerPixel = static_cast<ptrdiff_t>(sizeof(TPixel));

    // 8-bit red in bits 16-23 and 8-bit blue in bits 0-7.
    static uB_UInt LanesRB(TPixel pxPixel)
    {
        return (static_cast<uB_UInt>(TAccess::RedFromPixel(pxPixel)) << 16) | TAccess::BlueFromPixel(pxPixel);
    }
    static TPixel PackRGB8(uB_UInt uiRB, uB_UInt uiG)
    {
        return TAccess::PixelFromRGB(static_cast<uB_UByte>(uiRB >> 16), static_cast<uB_UByte>(uiG),
                                     static_cast<uB_UByte>(uiRB));
    }
};

#endif
