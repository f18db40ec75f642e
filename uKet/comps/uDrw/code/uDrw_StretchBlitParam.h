// uDrw_StretchBlitParam: the set-up shared by every stretched blit: first sample, 16.16 steps and destination clipping.
#ifndef UDRW_STRETCHBLITPARAM_H
#define UDRW_STRETCHBLITPARAM_H

#include "uDrw_Bitmap.h"

class uDrw_StretchBlitParam
{
public:
    // Maps the source rectangle (iSrcX, iSrcY, uiSrcWidth x uiSrcHeight) onto the destination
    // rectangle (iDstX, iDstY, uiDstWidth x uiDstHeight), clipped to pkDest's clip rectangle.
    // The caller draws iHeight rows of iWidth pixels from destination pixel (dst_left >> 16,
    // dst_top >> 16); column i of row j samples the source at (src_left + i * dx,
    // src_top + j * dy). BLIT_BILINEAR (with a source of at least 2 x 2) insets the samples so
    // that the 2x2 neighbourhood of every sample lies inside the source rectangle.
    //
    // False (draw nothing) when the source rectangle leaves the source bitmap or pkAlpha, when
    // nothing of the destination is visible, when a size is 0, and when a size, a position or a
    // rectangle edge lies outside -32768..32767, where its 16.16 form would not fit 32 bits.
    // After false the outputs hold whatever was computed so far.
    static bool CalcParams(const uDrw_Bitmap* pkSrc, const uDrw_Bitmap* pkAlpha, const uDrw_Bitmap* pkDest,
                           uB_UInt uiSrcWidth, uB_UInt uiSrcHeight, uB_Int iSrcX, uB_Int iSrcY, uB_UInt uiDstWidth,
                           uB_UInt uiDstHeight, uB_Int iDstX, uB_Int iDstY, uB_Flag ulFlags, uB_Fixed& src_left,
                           uB_Fixed& src_top, uB_Fixed& src_right, uB_Fixed& src_bottom, uB_Fixed& dst_left,
                           uB_Fixed& dst_top, uB_Fixed& dst_right, uB_Fixed& dst_bottom, uB_Fixed& dx, uB_Fixed& dy,
                           uB_Int& iWidth, uB_Int& iHeight);

    // Whether the loops sample bilinearly: the flag, and a source of at least 2 x 2.
    static bool IsFiltered(uB_Flag ulFlags, uB_UInt uiSrcWidth, uB_UInt uiSrcHeight)
    {
        return (ulFlags & uDrw_Bitmap::BLIT_BILINEAR) != 0 && uiSrcWidth > 1 && uiSrcHeight > 1;
    }
};

#endif
