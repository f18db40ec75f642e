// uDrw_PixelARGB32_Access: static pixel access of 0xAARRGGBB surfaces.
#ifndef UDRW_PIXELARGB32_ACCESS_H
#define UDRW_PIXELARGB32_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_SpanOps.h"

#include <cstddef>
#include <cstring>

class uDrw_PixelARGB32_Access
{
public:
    typedef uDrw_PixelARGB32 Pixel;
    typedef uDrw_OffsetARGB32 Offset;

    // Conversions: a pixel is its colour.
    static uDrw_PixelARGB32 ColorToPixel(uDrw_Color kColor) { return kColor; }
    static uDrw_PixelARGB32 ColorAndAlphaToPixel(uDrw_Color kColor, uB_UByte ubAlpha)
    {
        return (kColor & 0x00FFFFFFu) | (static_cast<uB_UInt>(ubAlpha) << 24);
    }
    // Colour keys compare red, green and blue only.
    static uDrw_Color PixelToColor(uDrw_PixelARGB32 pxPixel) { return pxPixel & 0x00FFFFFFu; }
    static uDrw_Color PixelToColorAndAlpha(uDrw_PixelARGB32 pxPixel, uB_UByte& rubAlpha)
    {
        rubAlpha = static_cast<uB_UByte>(pxPixel >> 24);
        return pxPixel & 0x00FFFFFFu;
    }
    static uDrw_PixelARGB32 PixelFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB)
    {
        return 0xFF000000u | (static_cast<uB_UInt>(ubR) << 16) | (static_cast<uB_UInt>(ubG) << 8) | ubB;
    }
    static uDrw_PixelARGB32 PixelFromColorARGB32(uDrw_ColorARGB32 colARGB32) { return colARGB32; }
    static uDrw_ColorARGB32 ColorARGB32FromPixel(uDrw_PixelARGB32 pxPixel) { return pxPixel; }
    static uB_UByte RedFromPixel(uDrw_PixelARGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 16); }
    static uB_UByte GreenFromPixel(uDrw_PixelARGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 8); }
    static uB_UByte BlueFromPixel(uDrw_PixelARGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel); }
    static uB_UByte AlphaFromPixel(uDrw_PixelARGB32 pxPixel) { return static_cast<uB_UByte>(pxPixel >> 24); }
    static uB_UInt RedBlueFromPixel(uDrw_PixelARGB32 pxPixel) { return pxPixel & 0x00FF00FFu; }
    // Alpha 0: callers OR their alpha in.
    static uDrw_PixelARGB32 PixelFromParts(uB_UInt pxRB, uB_UByte ubG)
    {
        return (pxRB & 0x00FF00FFu) | ((static_cast<uB_UInt>(ubG) << 8) & 0xFF00u);
    }

    // Addressing. A negative column or row addresses the first pixel, never memory before it.
    static void GetOffset(const uDrw_Bitmap* pBitmap, uB_Int iX, uB_Int iY, uDrw_OffsetARGB32& res)
    {
        uB_UByte* pubData = static_cast<uB_UByte*>(pBitmap->m_pkData);
        if (iX < 0 || iY < 0)
            res = reinterpret_cast<uDrw_OffsetARGB32>(pubData);
        else
            res = reinterpret_cast<uDrw_OffsetARGB32>(pubData + static_cast<size_t>(iY) * pBitmap->m_uiPitch +
                                                      static_cast<size_t>(iX) * 4);
    }
    static void AddOffset(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB32 kOffset, uB_Int iX, uB_Int iY,
                          uDrw_OffsetARGB32& res)
    {
        res = reinterpret_cast<uDrw_OffsetARGB32>(reinterpret_cast<uB_UByte*>(kOffset) +
                                                  static_cast<ptrdiff_t>(iY) * pBitmap->m_uiPitch +
                                                  static_cast<ptrdiff_t>(iX) * 4);
    }
    static void IncX(const uDrw_Bitmap*, uDrw_OffsetARGB32& kOffset) { ++kOffset; }
    static void IncY(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB32& kOffset)
    {
        kOffset = reinterpret_cast<uDrw_OffsetARGB32>(reinterpret_cast<uB_UByte*>(kOffset) + pBitmap->m_uiPitch);
    }
    static void TextureOffset(uDrw_OffsetARGB32 kBase, uB_UInt uiX, uB_UInt uiY, uB_UInt uiN, uDrw_OffsetARGB32& res)
    {
        res = kBase + ((static_cast<size_t>(uiY) << uiN) + uiX);
    }

    static uDrw_PixelARGB32 GetPixel(uDrw_OffsetARGB32 kOffset) { return *kOffset; }
    static void PutPixel(uDrw_OffsetARGB32 kOffset, uDrw_PixelARGB32 pxColor) { *kOffset = pxColor; }
    // Stores iCount copies and leaves kOffset after the last one.
    static void PutSpan(uDrw_OffsetARGB32& kOffset, uDrw_PixelARGB32 pxColor, uB_Int iCount)
    {
        uDrw_OffsetARGB32 p = kOffset;
        for (uB_Int i = 0; i < iCount; ++i)
            p[i] = pxColor;
        if (iCount > 0)
            kOffset = p + iCount;
    }

    // Per channel (a + b) / 2, rounded down.
    static uDrw_PixelARGB32 MixAverage(uDrw_PixelARGB32 a, uDrw_PixelARGB32 b)
    {
        return ((a & 0xFEFEFEFEu) >> 1) + ((b & 0xFEFEFEFEu) >> 1) + (a & b & 0x01010101u);
    }
    // Red, green and blue added and limited to 255; alpha 255.
    static uDrw_PixelARGB32 MixAdditive(uDrw_PixelARGB32 pxColor1, uDrw_PixelARGB32 pxColor2)
    {
        uB_UInt uiR = ((pxColor1 >> 16) & 0xFF) + ((pxColor2 >> 16) & 0xFF);
        uB_UInt uiG = ((pxColor1 >> 8) & 0xFF) + ((pxColor2 >> 8) & 0xFF);
        uB_UInt uiB = (pxColor1 & 0xFF) + (pxColor2 & 0xFF);
        uiR = uiR > 255 ? 255 : uiR;
        uiG = uiG > 255 ? 255 : uiG;
        uiB = uiB > 255 ? 255 : uiB;
        return 0xFF000000u | (uiR << 16) | (uiG << 8) | uiB;
    }
    // c1 + floor((c2 - c1) * w / 128) per colour channel with the 7-bit weight w = a >> 1;
    // alpha a + (255 - a) (x) A1. At a = 255 the colour stops one step short of c2.
    static uDrw_PixelARGB32 MixLinear(uDrw_PixelARGB32 pxColor1, uDrw_PixelARGB32 pxColor2, uB_UByte ubAlpha)
    {
        const uB_UInt uiA = ubAlpha + uDrw_MulDiv255(255u - ubAlpha, pxColor1 >> 24);
        return (uiA << 24) | MixColor7(pxColor1, pxColor2, static_cast<uB_UInt>(ubAlpha) >> 1);
    }
    // pxARGB2 drawn over pxARGB1 with its own alpha times ubAlpha.
    static uDrw_PixelARGB32 MixLinearSrcAlpha(uDrw_PixelARGB32 pxARGB1, uDrw_PixelARGB32 pxARGB2, uB_UByte ubAlpha)
    {
        const uB_UInt e = uDrw_MulDiv255(pxARGB2 >> 24, ubAlpha);
        const uB_UInt uiA = e + uDrw_MulDiv255(255u - e, pxARGB1 >> 24);
        // Over a partly transparent pixel the colour follows the global weight alone, which
        // keeps the source colour when drawing over transparent pixels.
        const uB_UInt w = (uiA == 255 ? e : ubAlpha) >> 1;
        return (uiA << 24) | MixColor7(pxARGB1, pxARGB2, w);
    }
    // Bilinear filter of p1 top left, p2 top right, p3 bottom left, p4 bottom right, all four
    // channels with 7-bit weights, first along x, then along y.
    static uDrw_PixelARGB32 MixBilinear(uDrw_PixelARGB32 pxPixel1, uDrw_PixelARGB32 pxPixel2, uDrw_PixelARGB32 pxPixel3,
                                        uDrw_PixelARGB32 pxPixel4, uB_UByte ubAlphaX, uB_UByte ubAlphaY)
    {
        const uB_UInt wx = static_cast<uB_UInt>(ubAlphaX) >> 1;
        const uB_UInt wy = static_cast<uB_UInt>(ubAlphaY) >> 1;
        // Red/blue lanes and alpha/green lanes (the pixel shifted down a byte) in turn.
        const uB_UInt uiRB = Lerp7(Lerp7(pxPixel1 & 0x00FF00FFu, pxPixel2 & 0x00FF00FFu, wx),
                                   Lerp7(pxPixel3 & 0x00FF00FFu, pxPixel4 & 0x00FF00FFu, wx), wy);
        const uB_UInt uiAG = Lerp7(Lerp7((pxPixel1 >> 8) & 0x00FF00FFu, (pxPixel2 >> 8) & 0x00FF00FFu, wx),
                                   Lerp7((pxPixel3 >> 8) & 0x00FF00FFu, (pxPixel4 >> 8) & 0x00FF00FFu, wx), wy);
        return (uiAG << 8) | uiRB;
    }

    static void BlendPixel(uDrw_OffsetARGB32 kOffset, uDrw_PixelARGB32 pxColor, uB_UByte ubAlpha)
    {
        *kOffset = MixLinear(*kOffset, pxColor, ubAlpha);
    }
    static void BlendPixelSrcAlpha(uDrw_OffsetARGB32 kOffset, uDrw_PixelARGB32 pxARGB, uB_UByte ubAlpha)
    {
        *kOffset = MixLinearSrcAlpha(*kOffset, pxARGB, ubAlpha);
    }
    static void AddPixel(uDrw_OffsetARGB32 kOffset, uDrw_PixelARGB32 pxColor) { *kOffset = MixAdditive(*kOffset, pxColor); }
    // MixBilinear of the pixel at kOffset, its right neighbour, the one below and the one below right.
    static uDrw_PixelARGB32 Blend4(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB32 kOffset, uB_UByte ubAlphaX,
                                   uB_UByte ubAlphaY)
    {
        uDrw_OffsetARGB32 kBelow = kOffset;
        IncY(pBitmap, kBelow);
        return MixBilinear(kOffset[0], kOffset[1], kBelow[0], kBelow[1], ubAlphaX, ubAlphaY);
    }
    // Reads the 2x2 neighbourhood (top left, below, right, below right, in that order) and
    // returns false at the first pixel that carries the key.
    static bool ColorKeyTest4(const uDrw_Bitmap* pBitmap, uDrw_OffsetARGB32 kOffset, uDrw_Color cColorKey,
                              uDrw_PixelARGB32& pxPixel1, uDrw_PixelARGB32& pxPixel2, uDrw_PixelARGB32& pxPixel3,
                              uDrw_PixelARGB32& pxPixel4)
    {
        uDrw_OffsetARGB32 kBelow = kOffset;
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
    // Two 8-bit lanes (bits 0-7 and 16-23): a + floor((b - a) * w / 128) per lane, w in 0..127.
    // Written as (a * (128 - w) + b * w) >> 7, which floors the same non-negative value; each
    // lane stays below 32641, so the lanes never touch.
    static uB_UInt Lerp7(uB_UInt uiA, uB_UInt uiB, uB_UInt w)
    {
        return ((uiA * (128 - w) + uiB * w) >> 7) & 0x00FF00FFu;
    }
    // Red, green and blue of c1 moved toward c2 with the 7-bit weight w; alpha 0.
    static uB_UInt MixColor7(uB_UInt c1, uB_UInt c2, uB_UInt w)
    {
        const uB_UInt nw = 128 - w;
        const uB_UInt uiRB = (((c1 & 0x00FF00FFu) * nw + (c2 & 0x00FF00FFu) * w) >> 7) & 0x00FF00FFu;
        const uB_UInt uiG = (((c1 & 0x0000FF00u) * nw + (c2 & 0x0000FF00u) * w) >> 7) & 0x0000FF00u;
        return uiRB | uiG;
    }
};

// The ARGB32 blend toward one colour, four pixels at a time. Each lane product of a colour
// channel and 256 - a is at most 65280, so the products are formed in 16-bit lanes; red and blue
// (and alpha and green) share a 32-bit word without carries between them. The word is only
// split into halves for a multiply by one value in every half, so the lane order of the
// machine does not matter. Stores exactly what uDrwBlit_MixLinearPartial stores.
template <>
struct uDrw_BlendSpanConst<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_PixelARGB32_Access>
{
    static void Run(const uDrw_Bitmap*, uDrw_OffsetARGB32 kPos, uB_Int iCount, uDrw_ColorARGB32 cCol, uB_UByte ubAlpha)
    {
        const uB_UInt a = ubAlpha;
        const uB_UInt na = 256 - a;
        uB_Int x = 0;
#if defined(__GNUC__)
        typedef uB_UInt V4 __attribute__((vector_size(16)));
        typedef uB_UShort V8 __attribute__((vector_size(16)));
        const V4 kMask = {0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu, 0x00FF00FFu};
        const V8 kNA = {static_cast<uB_UShort>(na), static_cast<uB_UShort>(na), static_cast<uB_UShort>(na),
                        static_cast<uB_UShort>(na), static_cast<uB_UShort>(na), static_cast<uB_UShort>(na),
                        static_cast<uB_UShort>(na), static_cast<uB_UShort>(na)};
        const uB_UInt uiRB = (cCol & 0x00FF00FFu) * a;
        const uB_UInt uiG = ((cCol >> 8) & 0xFFu) * a;
        const V4 kRB = {uiRB, uiRB, uiRB, uiRB};
        const V4 kG = {uiG, uiG, uiG, uiG};
        const V4 kA = {a, a, a, a};
        for (; x + 4 <= iCount; x += 4)
        {
            V4 d;
            std::memcpy(&d, kPos + x, sizeof(d));
            const V4 kProdRB = reinterpret_cast<V4>(reinterpret_cast<V8>(d & kMask) * kNA);
            const V4 kProdAG = reinterpret_cast<V4>(reinterpret_cast<V8>((d >> 8) & kMask) * kNA);
            const V4 kOutRB = ((kProdRB + kRB) >> 8) & kMask;
            // The lower half's sum stays below 65536, so bits 8-15 hold its quotient by 256.
            const V4 kOutG = (kProdAG + kG) & 0xFF00u;
            const V4 kX = (kProdAG >> 16) - (d >> 24);
            const V4 kOutA = (kA + ((kX + (kX >> 8) + 1) >> 8)) << 24;
            const V4 kOut = kOutA | kOutRB | kOutG;
            std::memcpy(kPos + x, &kOut, sizeof(kOut));
        }
#endif
        for (; x < iCount; ++x)
            kPos[x] = uDrwBlit_MixLinearPartial(kPos[x], cCol, ubAlpha);
    }
};

#endif
