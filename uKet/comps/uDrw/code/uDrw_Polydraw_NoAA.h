// uDrw_Polydraw_NoAA: the hard-edged scan-line polygon fill and the edge walk it shares with the textured fill.
#ifndef UDRW_POLYDRAW_NOAA_H
#define UDRW_POLYDRAW_NOAA_H

#include "uDrw_Bitmap.h"
#include "uDrw_Math.h"
#include "uDrw_PolyScratch.h"
#include "uDrw_PolyTypes.h"

#include <cmath>

// Walks a closed polygon row by row with an edge table in buckets by first row and an active
// edge table sorted by x, and hands each span (row, xs, xe) of the even-odd rule to the caller.
// Row r samples the line y = r + 0.5: vertices are shifted by (+0.1, +0.5), so that row r
// samples at shifted y = r + 1. The records live in the scratch buffers; nothing allocates once
// they are large enough. Pixels are not bounds-checked: the vertices must lie in the surface.
class uDrw_PolygonScan
{
public:
    // fnStart (iRow) once with the first row, before anything else; fnSpan (iRow, xs, xe) for
    // every pair whose xe > xs, with xe already moved by -0.5; fnRowDone () after each row.
    template <class StartFn, class SpanFn, class RowFn>
    static void Walk(const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, StartFn& fnStart, SpanFn& fnSpan,
                     RowFn& fnRowDone)
    {
        if (pvValues == nullptr || uiCount == 0)
            return;
        uDrw_Polygon_Edge* pkEdges = uDrw_PolyGetEdgeBuffer(uiCount + 1);
        if (pkEdges == nullptr)
            return;
        const uB_UInt uiEdges = BuildEdges(static_cast<const uB_UByte*>(pvValues), uiCount, uiPitch, pkEdges);
        if (uiEdges < 2)
            return;
        uDrw_Polygon_EdgeBucket* pkBuckets = uDrw_PolyGetBucketBuffer(uiEdges);
        if (pkBuckets == nullptr)
            return;
        uDrw_Polygon_EdgeBucket* pkBucketList = BuildBuckets(pkEdges, uiEdges, pkBuckets);
        if (pkBucketList == nullptr)
            return;
        uDrw_Polygon_ActiveEdge* pkAETRecords = uDrw_PolyGetAETBuffer(uiEdges);
        if (pkAETRecords == nullptr)
            return;
        uB_UInt uiActive = 0;
        uDrw_Polygon_ActiveEdge* pkAET = nullptr;
        uB_Int iYpos = pkBucketList->m_iTop;
        fnStart(iYpos);
        do
        {
            // Activate the pairs that start at this row.
            while (pkBucketList != nullptr && pkBucketList->m_iTop <= iYpos)
            {
                uDrw_Polygon_Edge* e1 = pkBucketList->m_pkLeftEdge;
                uDrw_Polygon_Edge* e2 = pkBucketList->m_pkRightEdge;
                pkBucketList = pkBucketList->m_pkNext;
                const uB_Value vDiff = e1->m_vX1 - e2->m_vX1;
                if (vDiff > 0.0f || (vDiff == 0.0f && e2->m_vIncX < e1->m_vIncX))
                {
                    uDrw_Polygon_Edge* t = e1;
                    e1 = e2;
                    e2 = t;
                }
                uDrw_Polygon_ActiveEdge* a1 = &pkAETRecords[uiActive++];
                uDrw_Polygon_ActiveEdge* a2 = &pkAETRecords[uiActive++];
                a1->m_pkEdge = e1;
                a1->m_iBottom = uDrw_TruncToInt(e1->m_vY2);
                a2->m_pkEdge = e2;
                a2->m_iBottom = uDrw_TruncToInt(e2->m_vY2);
                a1->m_pkNext = a2;
                uDrw_Polygon_ActiveEdge** pp = &pkAET;
                while (*pp != nullptr && !((*pp)->m_pkEdge->m_vX > e1->m_vX ||
                                           ((*pp)->m_pkEdge->m_vX == e1->m_vX && (*pp)->m_pkEdge->m_vIncX > e1->m_vIncX)))
                    pp = &(*pp)->m_pkNext;
                a2->m_pkNext = *pp;
                *pp = a1;
            }
            Advance(pkAET, pkEdges, uiEdges, iYpos);
            // Pairs in table order; an unpaired last entry is ignored.
            for (uDrw_Polygon_ActiveEdge* a = pkAET; a != nullptr && a->m_pkNext != nullptr; a = a->m_pkNext->m_pkNext)
            {
                const uB_Value xs = a->m_pkEdge->m_vSpan;
                const uB_Value xe = a->m_pkNext->m_pkEdge->m_vSpan - 0.5f;
                if (xe > xs)
                    fnSpan(iYpos, xs, xe);
            }
            fnRowDone();
            ++iYpos;
        } while (pkAET != nullptr);
    }

private:
    static uB_UInt BuildEdges(const uB_UByte* pubValues, uB_UInt uiCount, uB_UInt uiPitch, uDrw_Polygon_Edge* pkEdges)
    {
        auto Read = [pubValues, uiPitch](uB_UInt i, uB_Value& x, uB_Value& y) {
            const uB_Value* pv = reinterpret_cast<const uB_Value*>(pubValues + static_cast<size_t>(i) * uiPitch);
            x = pv[0] + 0.1f;
            y = pv[1] + 0.5f;
        };
        uB_Value x0, y0;
        Read(uiCount - 1, x0, y0);
        uB_UInt n = 0;
        for (uB_UInt i = 0; i < uiCount; ++i)
        {
            uB_Value x1, y1;
            Read(i, x1, y1);
            const uB_Value dx = x0 - x1, dy = y0 - y1;
            // Horizontal edges and edges that cross no sample line make no record.
            if (std::floor(y0) != std::floor(y1) && std::fabs(dy) > 0.01f)
            {
                uDrw_Polygon_Edge& e = pkEdges[n++];
                if (y0 > y1)
                {
                    e.m_bLeft = true;
                    e.m_vX1 = x1;
                    e.m_vY1 = y1;
                    e.m_vDx = dx;
                    e.m_vDy = dy;
                }
                else
                {
                    e.m_bLeft = false;
                    e.m_vX1 = x0;
                    e.m_vY1 = y0;
                    e.m_vDx = -dx;
                    e.m_vDy = -dy;
                }
                e.m_vIncX = e.m_vDx / e.m_vDy;
                const uB_Value yoff = 1.0f - (e.m_vY1 - std::floor(e.m_vY1));
                e.m_vX = e.m_vIncX * yoff + e.m_vX1;
                e.m_vY = e.m_vY1 + yoff;
                e.m_vX2 = e.m_vX1 + e.m_vDx;
                e.m_vY2 = e.m_vY1 + e.m_vDy;
                // The first crossing stays on the edge.
                if (e.m_vDx < 0.0f)
                    e.m_vX = e.m_vX > e.m_vX2 ? e.m_vX : e.m_vX2;
                else
                    e.m_vX = e.m_vX < e.m_vX2 ? e.m_vX : e.m_vX2;
            }
            x0 = x1;
            y0 = y1;
        }
        return n;
    }

    // A bucket for each top vertex of the outline (an upward edge followed by a downward one),
    // in ascending first row; among equal tops the newest first.
    static uDrw_Polygon_EdgeBucket* BuildBuckets(uDrw_Polygon_Edge* pkEdges, uB_UInt uiEdges,
                                                 uDrw_Polygon_EdgeBucket* pkBuckets)
    {
        uDrw_Polygon_EdgeBucket* pkList = nullptr;
        uB_UInt uiBuckets = 0;
        uDrw_Polygon_Edge* pkPrev = &pkEdges[0];
        for (uB_UInt i = 1; i <= uiEdges; ++i)
        {
            uDrw_Polygon_Edge* pkCur = &pkEdges[i < uiEdges ? i : 0];
            if (pkPrev->m_bLeft && !pkCur->m_bLeft)
            {
                uDrw_Polygon_EdgeBucket* b = &pkBuckets[uiBuckets++];
                b->m_pkLeftEdge = pkPrev;
                b->m_pkRightEdge = pkCur;
                b->m_iTop = uDrw_TruncToInt(pkCur->m_vY1);
                uDrw_Polygon_EdgeBucket** pp = &pkList;
                while (*pp != nullptr && (*pp)->m_iTop < b->m_iTop)
                    pp = &(*pp)->m_pkNext;
                b->m_pkNext = *pp;
                *pp = b;
            }
            pkPrev = pkCur;
        }
        return pkList;
    }

    static uB_Value SpanX(const uDrw_Polygon_Edge* e)
    {
        if (e->m_vDx < 0.0f)
            return e->m_vX > e->m_vX2 ? e->m_vX : e->m_vX2;
        return e->m_vX < e->m_vX2 ? e->m_vX : e->m_vX2;
    }

    // Follows ended edges along the outline, drops those at bottom vertices, sets every entry's
    // span x for the row and keeps the table sorted by it.
    static void Advance(uDrw_Polygon_ActiveEdge*& pkAET, uDrw_Polygon_Edge* pkEdges, uB_UInt uiEdges, uB_Int iYpos)
    {
        uB_Value vXold = 0.0f;
        uDrw_Polygon_ActiveEdge* pkBefore = nullptr;
        uDrw_Polygon_ActiveEdge** pp = &pkAET;
        while (*pp != nullptr)
        {
            uDrw_Polygon_ActiveEdge* a = *pp;
            if (a->m_iBottom <= iYpos)
            {
                const uB_UInt i = static_cast<uB_UInt>(a->m_pkEdge - pkEdges);
                const uB_UInt j = a->m_pkEdge->m_bLeft ? (i == 0 ? uiEdges - 1 : i - 1) : (i + 1 == uiEdges ? 0 : i + 1);
                uDrw_Polygon_Edge* pkNeighbour = &pkEdges[j];
                if (pkNeighbour->m_bLeft != a->m_pkEdge->m_bLeft)
                {
                    *pp = a->m_pkNext;
                    continue;
                }
                a->m_pkEdge = pkNeighbour;
                a->m_iBottom = uDrw_TruncToInt(pkNeighbour->m_vY2);
            }
            uDrw_Polygon_Edge* e = a->m_pkEdge;
            e->m_vSpan = SpanX(e);
            e->m_vX += e->m_vIncX;
            // The first entry never moves.
            if (pkBefore != nullptr && vXold > e->m_vSpan)
            {
                // Out of order: unlink and insert again from the head.
                *pp = a->m_pkNext;
                uDrw_Polygon_ActiveEdge** pi = &pkAET;
                while ((*pi)->m_pkEdge->m_vSpan < e->m_vSpan)
                    pi = &(*pi)->m_pkNext;
                a->m_pkNext = *pi;
                *pi = a;
                // The walk goes on after the entry that preceded the unlinked one.
                pp = &pkBefore->m_pkNext;
                vXold = pkBefore->m_pkEdge->m_vSpan;
            }
            else
            {
                vXold = e->m_vSpan;
                pkBefore = a;
                pp = &a->m_pkNext;
            }
        }
    }
};

// The solid fill: every span stored in pxColor, or blended with ubAlpha below 255, through the
// horizontal span renderer S1.
template <class P1, class S1>
class uDrw_Polydraw_NoAA
{
public:
    static void Polygon(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, P1 pxColor,
                        uB_UByte ubAlpha)
    {
        auto fnStart = [](uB_Int) {};
        auto fnRowDone = []() {};
        if (ubAlpha == 255)
        {
            auto fnSpan = [pBitmap, pxColor](uB_Int iRow, uB_Value xs, uB_Value xe) {
                S1::RenderSpan(pBitmap, iRow * 65536, uDrw_TruncToInt(65536.0f * xs), uDrw_TruncToInt(65536.0f * xe),
                               pxColor);
            };
            uDrw_PolygonScan::Walk(pvValues, uiCount, uiPitch, fnStart, fnSpan, fnRowDone);
            return;
        }
        // A span in the row below the last one with the same extent joins it: the rows of a
        // rectangle (or of any straight-sided stretch) are blended as one rectangle. Every pixel
        // is still blended once, and two spans of one row that touch the same pixel still do so
        // in their order, since a different span first sends on the rows held.
        uB_Int iFirst = 0, iRows = 0;
        uB_Fixed x1Held = 0, x2Held = 0;
        auto fnFlush = [&]() {
            if (iRows > 0)
                S1::RenderSpansAlpha(pBitmap, iFirst * 65536, iRows, x1Held, x2Held, pxColor, ubAlpha);
            iRows = 0;
        };
        auto fnSpan = [&](uB_Int iRow, uB_Value xs, uB_Value xe) {
            const uB_Fixed x1 = uDrw_TruncToInt(65536.0f * xs), x2 = uDrw_TruncToInt(65536.0f * xe);
            if (iRows > 0 && iRow == iFirst + iRows && (x1 >> 16) == (x1Held >> 16) && (x2 >> 16) == (x2Held >> 16))
            {
                ++iRows;
                return;
            }
            fnFlush();
            iFirst = iRow;
            iRows = 1;
            x1Held = x1;
            x2Held = x2;
        };
        uDrw_PolygonScan::Walk(pvValues, uiCount, uiPitch, fnStart, fnSpan, fnRowDone);
        fnFlush();
    }
};

#endif
