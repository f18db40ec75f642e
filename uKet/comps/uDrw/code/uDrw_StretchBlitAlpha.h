// uDrw_StretchBlitAlpha: scaled blit loops that take each pixel's coverage from a separate mask, written once over the pixel accesses.
#ifndef UDRW_STRETCHBLITALPHA_H
#define UDRW_STRETCHBLITALPHA_H

#include "uDrw_StretchBlit.h"

// P1, O1, A1 describe the colour source, P2, O2, A2 the destination, P3, O3, A3 the mask. Mask
// pixel (x, y) belongs to source pixel (x, y); CalcParams refuses a mask too small for the
// source rectangle. The coverage m of a mask sample is A3::AlphaFromPixel of it (the byte of an
// 8-bit or A5_2 mask, the alpha of an ARGB32 one); the source's own alpha plays no part.
template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3>
class uDrw_StretchBlitAlpha
{
public:
    // The source's red, green and blue, opaque, blended by m; below global alpha 255 by
    // (m * ubAlpha) >> 8.
    static void StretchBlit_RGBAlpha(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest,
                                     uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_Int iSrcX, uB_Int iSrcY,
                                     uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                                     uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        Run(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
            ulFlags, ubAlpha,
            [](P1 px) { return A2::PixelFromRGB(A1::RedFromPixel(px), A1::GreenFromPixel(px), A1::BlueFromPixel(px)); },
            [](uB_UInt m, uB_UInt g) { return static_cast<uB_UByte>((m * g) >> 8); });
    }
    // The source pixel itself (source and destination share the format), blended by m; below
    // global alpha 255 by m (x) ubAlpha.
    static void StretchBlit_IntAlpha(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest,
                                     uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_Int iSrcX, uB_Int iSrcY,
                                     uB_UInt uiDstWidth, uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY,
                                     uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        Run(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth, uiDstHeight, iDstX, iDstY,
            ulFlags, ubAlpha, [](P1 px) { return static_cast<P2>(px); },
            [](uB_UInt m, uB_UInt g) { return static_cast<uB_UByte>(uDrw_MulDiv255(m, g)); });
    }

private:
    // The frame of both operations: CalcParams with the mask, then one loop per combination of
    // sampling and of global alpha 255 or not, the mask walked in step with the source.
    template <class TColor, class TScale>
    static void Run(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDest, uB_UInt uiSrcWidth,
                    uB_UInt uiSrcHeight, uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                    uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha, TColor color, TScale scale)
    {
        uDrw_StretchSetup k;
        if (pkAlpha == nullptr || !k.Calc(pkSrc, pkAlpha, pkDest, uiSrcWidth, uiSrcHeight, iSrcX, iSrcY, uiDstWidth,
                                          uiDstHeight, iDstX, iDstY, ulFlags))
            return;
        if (k.bFiltered)
        {
            if (ubAlpha == 255)
                uDrw_StretchWalk<A1, A3, A2>(k, pkSrc, pkAlpha, pkDest,
                                             [=](O1 s, O3 a, O2 d, uB_UByte fx, uB_UByte fy) {
                                                 A2::BlendPixel(d, color(A1::Blend4(pkSrc, s, fx, fy)),
                                                                A3::AlphaFromPixel(A3::Blend4(pkAlpha, a, fx, fy)));
                                             });
            else
                uDrw_StretchWalk<A1, A3, A2>(
                    k, pkSrc, pkAlpha, pkDest, [=](O1 s, O3 a, O2 d, uB_UByte fx, uB_UByte fy) {
                        A2::BlendPixel(d, color(A1::Blend4(pkSrc, s, fx, fy)),
                                       scale(A3::AlphaFromPixel(A3::Blend4(pkAlpha, a, fx, fy)), ubAlpha));
                    });
        }
        else if (ubAlpha == 255)
            uDrw_StretchWalk<A1, A3, A2>(k, pkSrc, pkAlpha, pkDest, [=](O1 s, O3 a, O2 d, uB_UByte, uB_UByte) {
                A2::BlendPixel(d, color(A1::GetPixel(s)), A3::AlphaFromPixel(A3::GetPixel(a)));
            });
        else
            uDrw_StretchWalk<A1, A3, A2>(k, pkSrc, pkAlpha, pkDest, [=](O1 s, O3 a, O2 d, uB_UByte, uB_UByte) {
                A2::BlendPixel(d, color(A1::GetPixel(s)), scale(A3::AlphaFromPixel(A3::GetPixel(a)), ubAlpha));
            });
    }
};

// The entries of a destination format's dispatch table for the masked stretched blits of one
// pair of source and mask formats. Without a mask the source is its own.
template <class TSrcAccess, class TMaskAccess, class TDstAccess>
struct uDrw_StretchBlitAlphaEntry
{
    typedef uDrw_StretchBlitAlpha<typename TSrcAccess::Pixel, typename TSrcAccess::Offset, TSrcAccess,
                                  typename TDstAccess::Pixel, typename TDstAccess::Offset, TDstAccess,
                                  typename TMaskAccess::Pixel, typename TMaskAccess::Offset, TMaskAccess>
        Stretch;

    static void RGBAlpha(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth,
                         uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                         uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        Stretch::StretchBlit_RGBAlpha(pkSource, pkAlpha != nullptr ? pkAlpha : pkSource, pkDest, uiSrcWidth,
                                      uiSrcHeight, static_cast<uB_Int>(uiSrcX), static_cast<uB_Int>(uiSrcY),
                                      uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
    }
    static void IntAlpha(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiSrcWidth,
                         uB_UInt uiSrcHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_UInt uiDstWidth, uB_UInt uiDstHeight,
                         uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_UByte ubAlpha)
    {
        Stretch::StretchBlit_IntAlpha(pkSource, pkAlpha != nullptr ? pkAlpha : pkSource, pkDest, uiSrcWidth,
                                      uiSrcHeight, static_cast<uB_Int>(uiSrcX), static_cast<uB_Int>(uiSrcY),
                                      uiDstWidth, uiDstHeight, iDstX, iDstY, ulFlags, ubAlpha);
    }
};

#endif
