// uDrw_PixelARGB32_Access: static pixel access of 0xAARRGGBB surfaces.
#ifndef UDRW_PIXELARGB32_ACCESS_H
#define UDRW_PIXELARGB32_ACCESS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_SpanOps.h"
#include "uDrw_TPixelAccess.h"

#include <cstring>

// Addressing, stores, MixAdditive, Blend4, ColorKeyTest4 and the mixes at an offset come from
// uDrw_TPixelAccess over 4 bytes a pixel.
class uDrw_PixelARGB32_Access : public uDrw_TPixelAccess<uDrw_PixelARGB32_Access, uDrw_PixelARGB32>
{
public:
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
    // Alpha 255, so MixAdditive gives alpha 255 too.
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

    // Per channel (a + b) / 2, rounded down.
    static uDrw_PixelARGB32 MixAverage(uDrw_PixelARGB32 a, uDrw_PixelARGB32 b)
    {
        return ((a & 0xFEFEFEFEu) >> 1) + ((b & 0xFEFEFEFEu) >> 1) + (a & b & 0x01010101u);
    }
    // c1 + floor((c2 - c1) * w / 128) per colour channel with the 7-bit weight w = a >> 1;
    // alpha a + (255 - a) (x) A1. At a = 255 the colour stops one step short of c2.
    static uDrw_PixelARGB32 MixLinear(uDrw_PixelARGB32 pxColor1, uDrw_PixelARGB32 pxColor2, uB_UByte ubAlpha)
    {
        const uB_UInt uiA = ubAlpha + uDrw_MulDiv255(255u - ubAlpha, pxColor1 >> 24);
        return (uiA << 24) | MixRGB7(pxColor1, pxColor2, static_cast<uB_UInt>(ubAlpha) >> 1);
    }
    // pxARGB2 drawn over pxARGB1 with its own alpha times ubAlpha.
    static uDrw_PixelARGB32 MixLinearSrcAlpha(uDrw_PixelARGB32 pxARGB1, uDrw_PixelARGB32 pxARGB2, uB_UByte ubAlpha)
    {
        const uB_UInt e = uDrw_MulDiv255(pxARGB2 >> 24, ubAlpha);
        const uB_UInt uiA = e + uDrw_MulDiv255(255u - e, pxARGB1 >> 24);
        // Over a partly transparent pixel the colour follows the global weight alone, which
        // keeps the source colour when drawing over transparent pixels.
        const uB_UInt w = (uiA == 255 ? e : ubAlpha) >> 1;
        return (uiA << 24) | MixRGB7(pxARGB1, pxARGB2, w);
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

    // Over MixLinearSrcAlpha: the source's own alpha counts.
    static void BlendPixelSrcAlpha(uDrw_OffsetARGB32 kOffset, uDrw_PixelARGB32 pxARGB, uB_UByte ubAlpha)
    {
        *kOffset = MixLinearSrcAlpha(*kOffset, pxARGB, ubAlpha);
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
