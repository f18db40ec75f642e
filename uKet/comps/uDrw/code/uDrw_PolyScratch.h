// uDrw_PolyScratch: the process-wide scratch buffers of the polygon fills and the clipper, with their getters.
#ifndef UDRW_POLYSCRATCH_H
#define UDRW_POLYSCRATCH_H

#include "uB_Types.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_Vector2.h"

// Each getter returns its buffer able to hold at least uiQuantity elements. A buffer grows to
// exactly uiQuantity and never shrinks; growing loses the contents (the scan buffer comes back
// all null). Null when the buffer cannot be made that large; the old buffer is then kept if
// the size was refused before allocating, else the buffer is empty (capacity 0).
// Not re-entrant: a growing getter frees the memory an outer user may still hold.
uDrw_Polygon_Edge* uDrw_PolyGetEdgeBuffer(uB_UInt uiQuantity);
uDrw_Polygon_EdgeBucket* uDrw_PolyGetBucketBuffer(uB_UInt uiQuantity);
uDrw_Polygon_ActiveEdge* uDrw_PolyGetAETBuffer(uB_UInt uiQuantity);
uDrw_AAEdgeBucket* uDrw_PolyGetAABucketBuffer(uB_UInt uiQuantity);
// The clipper's two work arrays.
uDrw_Coord2D* uDrw_PolyGetClippedBuffer1(uB_UInt uiQuantity);
uDrw_Coord2D* uDrw_PolyGetClippedBuffer2(uB_UInt uiQuantity);
// One list head per pixel row; every entry is null between two fills.
uDrw_AAEdgeBucket** uDrw_PolyGetScanBuffer(uB_UInt uiQuantity);

// Makes every buffer at its starting size (16 elements, the scan buffer 256 rows) and builds
// the coverage lookup of the anti-aliased fill. Buffers left from an earlier start are freed.
void uDrw_InitPolyDraw();
// Frees every buffer; the next getter call allocates afresh.
void uDrw_ExitPolyDraw();

#endif
