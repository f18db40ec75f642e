// uDrw_RotBlitAlpha: rotated and scaled blits weighted by a second bitmap sampled at the same source position.
#ifndef UDRW_ROTBLITALPHA_H
#define UDRW_ROTBLITALPHA_H

#include "uDrw_RotBlit.h"

// P1, O1, A1 describe the colour source, P2, O2, A2 the destination, P3, O3, A3 the alpha
// source, which must cover the source rectangle as the colour source does. Per pixel the weight
// w = A3::AlphaFromPixel of the alpha sample, w (x) ubAlpha below global alpha 255, and
// BlendPixel(colour, w): the colour's own alpha plays no part.
template <class P1, class O1, class A1, class P2, class O2, class A2, class P3, class O3, class A3>
class uDrw_RotBlitAlpha
{
public:
    // The colour source's pixel unchanged (colour source and destination share one layout).
    static void RotBlit_IntAlpha(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDst, uB_UInt uiWidth,
                                 uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                                 uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY,
                                 uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
    {
        const uDrw_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                        vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY};
        uDrw_RotBlitScan<A2>(pkDst, pkSrc, pkAlpha, g, ubAlpha, Op<false>{pkSrc, pkAlpha, ubAlpha});
    }
    // The destination pixel of the colour source pixel's red, green and blue.
    static void RotBlit_RGBAlpha(uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkAlpha, uDrw_Bitmap* pkDst, uB_UInt uiWidth,
                                 uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                                 uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY,
                                 uB_Value vRotPosX, uB_Value vRotPosY, uB_UByte ubAlpha)
    {
        const uDrw_RotBlitGeometry g = {uiWidth, uiHeight, uiSrcX, uiSrcY, vDstX, vDstY,
                                        vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY};
        uDrw_RotBlitScan<A2>(pkDst, pkSrc, pkAlpha, g, ubAlpha, Op<true>{pkSrc, pkAlpha, ubAlpha});
    }

private:
    template <bool tpl_bConvert>
    struct Op
    {
        const uDrw_Bitmap* pkSrc;
        const uDrw_Bitmap* pkAlpha;
        uB_UByte ubAlpha;
        template <bool tpl_bFiltered, bool tpl_bOpaque>
        void Pixel(O2 d, uB_Fixed v, uB_Fixed u) const
        {
            const P1 s = uDrw_RotSample<A1, tpl_bFiltered>(pkSrc, v, u);
            uB_UInt w = A3::AlphaFromPixel(uDrw_RotSample<A3, tpl_bFiltered>(pkAlpha, v, u));
            if (!tpl_bOpaque)
                w = uDrw_MulDiv255(w, ubAlpha);
            const P2 pxColor = tpl_bConvert ? A2::PixelFromRGB(A1::RedFromPixel(s), A1::GreenFromPixel(s),
                                                               A1::BlueFromPixel(s))
                                            : static_cast<P2>(s);
            A2::BlendPixel(d, pxColor, static_cast<uB_UByte>(w));
        }
    };
};

// The entries of a destination format's dispatch table for the rotated alpha blits of one pair
// of colour and alpha source formats. Without an alpha source the colour source is its own.
template <class TSrcAccess, class TMaskAccess, class TDstAccess>
struct uDrw_RotBlitAlphaEntry
{
    typedef uDrw_RotBlitAlpha<typename TSrcAccess::Pixel, typename TSrcAccess::Offset, TSrcAccess,
                              typename TDstAccess::Pixel, typename TDstAccess::Offset, TDstAccess,
                              typename TMaskAccess::Pixel, typename TMaskAccess::Offset, TMaskAccess>
        Rot;

    static void IntAlpha(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth,
                         uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                         uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                         uB_Value vRotPosY, uB_UByte ubAlpha)
    {
        Rot::RotBlit_IntAlpha(pkSource, pkAlpha != nullptr ? pkAlpha : pkSource, pkDest, uiWidth, uiHeight, uiSrcX,
                              uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY,
                              ubAlpha);
    }
    static void RGBAlpha(uDrw_Bitmap* pkDest, uDrw_Bitmap* pkSource, uDrw_Bitmap* pkAlpha, uB_UInt uiWidth,
                         uB_UInt uiHeight, uB_UInt uiSrcX, uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY,
                         uB_Value vAngle, uB_Flag ulFlags, uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX,
                         uB_Value vRotPosY, uB_UByte ubAlpha)
    {
        Rot::RotBlit_RGBAlpha(pkSource, pkAlpha != nullptr ? pkAlpha : pkSource, pkDest, uiWidth, uiHeight, uiSrcX,
                              uiSrcY, vDstX, vDstY, vAngle, ulFlags, vStretchX, vStretchY, vRotPosX, vRotPosY,
                              ubAlpha);
    }
};

#endif
