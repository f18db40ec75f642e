// uDrw_PolyTypes: the polygon flags and the records that the scan-line polygon fills keep in their scratch buffers.
#ifndef UDRW_POLYTYPES_H
#define UDRW_POLYTYPES_H

#include "uB_Types.h"

// Flag word of DrawPolygon; the edge-quality and clipping bits share their values with the
// other flag words of the library, and 128 to 512 with the primitive flags that pass them on.
enum DrawPolygon_Flags
{
    POLY_NONE = 0,
    // Global alpha and the texture switch come from the render state.
    POLY_USE_RENDERSTATE = 1,
    // Moves every vertex one unit outwards before filling; changes the caller's array.
    POLY_EXTRUDE = 128,
    // Orientation hints for the extrusion; CW wins when both are set.
    POLY_HINT_CW = 256,
    POLY_HINT_CCW = 512,
    POLY_ANTIALIAS = 65536,
    // Not examined by the polygon entry: only POLY_ANTIALIAS selects the anti-aliased fill.
    POLY_HQAA = 131072,
    // The caller promises that every vertex lies inside the surface.
    POLY_NOCLIP = 1048576
};

// One edge of the solid and textured fills.
struct uDrw_Polygon_Edge
{
    // Upper end point (smaller y), after the fill's sampling offsets.
    uB_Value m_vX1;
    uB_Value m_vY1;
    // Lower end point.
    uB_Value m_vX2;
    uB_Value m_vY2;
    uB_Value m_vDx;
    // One word used twice: y2 - y1 while the edges are built, then from the first scan row on
    // the x at which the current row's span starts or ends at this edge.
    union
    {
        uB_Value m_vDy;
        uB_Value m_vSpan;
    };
    // Where the edge crosses the next sample row.
    uB_Value m_vX;
    uB_Value m_vY;
    // Change of x per row.
    uB_Value m_vIncX;
    // The edge runs upwards in vertex order (its first vertex is the lower end).
    uB_Bool m_bLeft;
};

// The two edges that leave one top vertex of the outline, in a list sorted by first row.
struct uDrw_Polygon_EdgeBucket
{
    uDrw_Polygon_EdgeBucket* m_pkNext;
    uB_Int m_iTop;
    uDrw_Polygon_Edge* m_pkLeftEdge;
    uDrw_Polygon_Edge* m_pkRightEdge;
};

// One entry of the active edge table, ordered by x.
struct uDrw_Polygon_ActiveEdge
{
    uDrw_Polygon_ActiveEdge* m_pkNext;
    uDrw_Polygon_Edge* m_pkEdge;
    // The row at which the edge ends.
    uB_Int m_iBottom;
};

// One edge of the anti-aliased fill. Distances and normals are 6.26 fixed point, in units of
// 0.8 pixel, so that one step of the coverage tables' distance index is 0.05 pixel.
struct uDrw_AAEdgeBucket
{
    // Last pixel row the edge touches.
    uB_Int ybot;
    // x of the lower end point.
    uB_Value X1;
    // First index of the edge's 32-entry row in the coverage tables (normal class * 32).
    uB_Int normalmask;
    // Biased signed distance of the current pixel's centre from the edge line.
    uB_Int dist;
    // Change of dist per pixel step in x and in y.
    uB_Int nx;
    uB_Int ny;
    // dx/dy; +-1 for an edge inside one pixel row, where only its sign matters.
    uB_Value xslope;
    // x where the edge leaves the current row at its lower boundary.
    uB_Value xipol;
    // First and last pixel column the edge touches in the current row.
    uB_Int xsleft;
    uB_Int xsright;
    // Next edge starting in the same row.
    uDrw_AAEdgeBucket* next;
    // Next edge of the active list, ordered by xsleft.
    uDrw_AAEdgeBucket* AEnext;
    // Sub-samples below the upper end point (first row) and above the lower one (last row).
    uB_Int cliptop;
    uB_Int clipbot;
    // Bit 0: starts in the current row; bit 1: ends in it; bit 2: has shared a pixel with
    // another edge in the current row.
    uB_Int edgeflags;
};

#endif
