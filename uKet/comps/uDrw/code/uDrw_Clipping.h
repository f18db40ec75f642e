// uDrw_Clipping: the clipper of 2-D segments and polygons against a rectangle and of 3-D segments against a depth range.
#ifndef UDRW_CLIPPING_H
#define UDRW_CLIPPING_H

#include "uB_Types.h"
#include "uDrw_Vector2.h"
#include "uDrw_Vector3.h"

// One region, one range and one margin for the whole library: a caller sets them and clips in
// one go on the GUI thread. y grows downwards; a point exactly on an edge is inside.
class uDrw_Clipper
{
public:
    enum ClipFlags
    {
        CF_NOTVIS = 0,
        CF_VIS = 1,
        CF_CLIPPED = 2,
        CB_OUTOFBOUND = 4,
        CF_OVERFLOW = 8
    };
    // Outcode bits of a point; the corner bit only from ClassifyPoint.
    enum Outcodes
    {
        OC_RIGHT = 1,
        OC_TOP = 2,
        OC_LEFT = 4,
        OC_BOTTOM = 8,
        OC_CORNER = 256
    };

    // Right edge vXmax + 1 - vEpsilon, bottom edge vYmax + 1 - vEpsilon for the line clippers;
    // the polygon clipper uses the four bounds as given.
    static void InitRegionV(uB_Value vXmin, uB_Value vYmin, uB_Value vXmax, uB_Value vYmax, uB_Value vEpsilon);
    static void InitRegion(uB_UInt uiXmin, uB_UInt uiYmin, uB_UInt uiXmax, uB_UInt uiYmax, uB_Value vEpsilon);
    static void InitRangeV(uB_Value vMin, uB_Value vMax, uB_Value vEpsilon);
    static void SetOverFlowMargin(uB_Value vMargin) { m_overFlowProtectionMargin = vMargin; }

    static uB_Flag ClassifyPoint(const uDrw_Vector2& vP);
    // Left before right, top before bottom; no corner bit.
    static uB_Flag QuickClassifyPoint(const uDrw_Vector2& vP);

    // Clips in place. With checkOverFlow the result carries CF_OVERFLOW when an end point lies
    // within the overflow margin of an edge (or beyond it), and the region is widened by
    // (x1, y1) at the top left and (x2, y2) at the bottom right for this call only.
    static uB_Flag ClipLine(uDrw_Vector2& kStart, uDrw_Vector2& kEnd, bool checkOverFlow, uB_Value x1, uB_Value y1,
                            uB_Value x2, uB_Value y2);
    // Clips in place; vStart and vEnd receive the kept part as parameters along the segment
    // as it was passed in.
    static uB_Flag ClipLinePara(uDrw_Vector2& kStart, uDrw_Vector2& kEnd, uB_Value& vStart, uB_Value& vEnd);
    static bool IsLineVisible(const uDrw_Vector2& kA, const uDrw_Vector2& kB);
    // The polygon of uiCount vertices (x and y the first two floats of each uiPitch-byte
    // record) clipped to the bounds, in a scratch buffer that stays valid until the next user
    // of the polygon scratch buffers; null when nothing (or fewer than three vertices) remains
    // or a buffer cannot be had.
    static uDrw_Coord2D* ClipPolygon(const void* pvInput, uB_UInt uiCount, uB_UInt uiPitch, uB_UInt& uiNewCount);

    static uB_Flag ZClipLine(uDrw_Vector3& kVec1, uDrw_Vector3& kVec2);
    // vStart and vEnd: the fractions of the segment cut at either end, 0 where nothing was cut.
    static uB_Flag ZClipLinePara(uDrw_Vector3& kVec1, uDrw_Vector3& kVec2, uB_Value& vStart, uB_Value& vEnd);
    // pkDest must hold two vertices per source vertex, plus one for an open polyline.
    static uB_Flag ZClipPolyline(const uDrw_Vector3* pkSource, uDrw_Vector3* pkDest, uB_UShort& usCount,
                                 bool bClosed);

    // The parametric segment clip that ClipLine and ClipLinePara share; checkOverFlow and x1 to
    // y2 have no effect here.
    static uB_Flag ClipLineSegment(uDrw_Vector2& kA, uDrw_Vector2& kB, uB_Flag uiCodeA, uB_Flag uiCodeB,
                                   uB_Value& vTa, uB_Value& vTb, bool checkOverFlow, uB_Value x1, uB_Value y1,
                                   uB_Value x2, uB_Value y2, uB_Flag uiOverFlowFlag);

    // Corners by index: 0 bottom left, 1 bottom right, 2 top left, 3 top right.
    static uDrw_Vector2 m_akRegion[4];
    static uB_Value m_vXMin;
    static uB_Value m_vYMin;
    static uB_Value m_vXMax;
    static uB_Value m_vYMax;
    static uB_Value m_vRangeMin;
    static uB_Value m_vRangeMax;
    static uB_Value m_overFlowProtectionMargin;

private:
    static uB_Value Left() { return m_akRegion[2].x; }
    static uB_Value Right() { return m_akRegion[1].x; }
    static uB_Value Top() { return m_akRegion[2].y; }
    static uB_Value Bottom() { return m_akRegion[0].y; }
    // Moves a point that rounding left just outside onto the edges it crossed.
    static void Snap(uDrw_Vector2& rkP);
};

#endif
