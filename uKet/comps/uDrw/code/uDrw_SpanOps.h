// The full-precision colour mix uDrwBlit_MixLinear of fills and plain blits, and its span form uDrw_BlendSpanConst.
#ifndef UDRW_SPANOPS_H
#define UDRW_SPANOPS_H

#include "uDrw_Bitmap.h"
#include "uDrw_PixelTypes.h"

// c1 moved toward c2 by a/256 per colour channel; alpha a + (255 - a) (x) A1. For a below 255
// only; loops that have settled that outside call it directly.
inline uB_UInt uDrwBlit_MixLinearPartial(uB_UInt pxColor1, uB_UInt pxColor2, uB_UByte ubAlpha)
{
    const uB_UInt a = ubAlpha;
    const uB_UInt na = 256 - a;
    // c1 + floor((c2 - c1) * a / 256) == (c1 * (256 - a) + c2 * a) >> 8: both sides floor the
    // same value, and the right one never goes negative. Per lane the sum stays below 65281,
    // so red and blue share one word.
    const uB_UInt uiRB = (((pxColor1 & 0x00FF00FFu) * na + (pxColor2 & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
    // Alpha and green share one product: A1 * (256 - a) in the upper half, G1 * (256 - a) in
    // the lower one, each at most 65280.
    const uB_UInt uiAG = ((pxColor1 >> 8) & 0x00FF00FFu) * na;
    // The lower half's sum stays below 65536, so bits 8-15 hold its quotient by 256.
    const uB_UInt uiG = (uiAG + ((pxColor2 >> 8) & 0xFFu) * a) & 0xFF00u;
    // (255 - a) * A1 == A1 * (256 - a) - A1; then the rounded division by 255.
    const uB_UInt x = (uiAG >> 16) - (pxColor1 >> 24);
    const uB_UInt uiA = a + ((x + (x >> 8) + 1) >> 8);
    return (uiA << 24) | uiRB | uiG;
}

// The full-precision mix of the plain blits and fills: at a = 255 the result is c2 itself,
// alpha included; below, uDrwBlit_MixLinearPartial.
inline uB_UInt uDrwBlit_MixLinear(uB_UInt pxColor1, uB_UInt pxColor2, uB_UByte ubAlpha)
{
    return ubAlpha == 255 ? pxColor2 : uDrwBlit_MixLinearPartial(pxColor1, pxColor2, ubAlpha);
}

// Every pixel d of iCount pixels from kPos becomes
// PixelFromColorARGB32(uDrwBlit_MixLinear(ColorARGB32FromPixel(d), cCol, ubAlpha)), for
// ubAlpha below 255. A format may specialise it with a faster form that stores the same pixels.
template <class TPixel, class TOffset, class TAccess>
struct uDrw_BlendSpanConst
{
    static void Run(const uDrw_Bitmap* pkBitmap, TOffset kPos, uB_Int iCount, uDrw_ColorARGB32 cCol, uB_UByte ubAlpha)
    {
        for (uB_Int x = 0; x < iCount; ++x)
        {
            const uDrw_ColorARGB32 clDst = TAccess::ColorARGB32FromPixel(TAccess::GetPixel(kPos));
            TAccess::PutPixel(kPos, TAccess::PixelFromColorARGB32(uDrwBlit_MixLinearPartial(clDst, cCol, ubAlpha)));
            TAccess::IncX(pkBitmap, kPos);
        }
    }
};

#endif
