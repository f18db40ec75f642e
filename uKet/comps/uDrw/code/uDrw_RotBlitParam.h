// uDrw_RotBlitParam: the set-up of every rotated blit: outline edges, end row and source steps in 16.16 fixed point.
#ifndef UDRW_ROTBLITPARAM_H
#define UDRW_ROTBLITPARAM_H

#include "uDrw_Bitmap.h"

// A left edge of the rotated outline, used from row y1 until the next left edge takes over or
// the end row. v is the source column and u the source row coordinate on the edge.
struct uDrw_RotBlitEdgeLeft
{
    uB_Int y1;
    uB_Fixed dx;  // change of the edge's x per destination row
    uB_Fixed sx;  // the edge's x on row y1
    uB_Fixed v;
    uB_Fixed u;
    uB_Fixed dv;  // change of v per destination row along the edge
    uB_Fixed du;  // change of u per destination row along the edge
};

// A right edge; a row's source position always starts at its left end.
struct uDrw_RotBlitEdgeRight
{
    uB_Int y1;
    uB_Fixed dx;
    uB_Fixed sx;
};

class uDrw_RotBlitParam
{
public:
    // Turns the source rectangle (uiSrcX, uiSrcY, uiWidth x uiHeight), scaled by vStretchX and
    // vStretchY along its own axes and turned by vAngle radians (clockwise, with y downwards)
    // about the point vRotPosX, vRotPosY of the scaled rectangle (fractions: (0, 0) top left,
    // (1, 1) bottom right), which lands on (vDstX, vDstY), into at most two left and two right
    // edges per side (upper first), the row iEy at which drawing stops, and the change of the
    // source position per destination pixel (fixAU rows, fixAV columns). The rows are clipped
    // to pkDst's clip rectangle. With BLIT_BILINEAR the steps shrink so that the 2x2
    // neighbourhood of a sample stays inside the rectangle.
    //
    // False (draw nothing) for a scale at or below 655/65536, for no edge left on a side, for a
    // bottom corner above the clip rectangle, for a source rectangle of width or height 0, and
    // for sizes, positions or corners that do not fit 16.16 (32768 pixels and beyond), including
    // infinite and NaN values. Each array must hold at least two edges.
    static bool RotBlitCalc(const uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                            uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                            uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                            uDrw_RotBlitEdgeLeft* pEdgesLeft, uDrw_RotBlitEdgeRight* pEdgesRight,
                            uB_Int& iEdgeCntLeft, uB_Int& iEdgeCntRight, uB_Int& iEy, uB_Fixed& fixAU,
                            uB_Fixed& fixAV);
};

#endif
