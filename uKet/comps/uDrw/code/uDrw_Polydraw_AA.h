// uDrw_Polydraw_AA: the anti-aliased polygon fill with 30 sub-samples or an area table per edge pixel.
#ifndef UDRW_POLYDRAW_AA_H
#define UDRW_POLYDRAW_AA_H

#include "uDrw_Bitmap.h"
#include "uDrw_Math.h"
#include "uDrw_PolyAATables.h"
#include "uDrw_PolyScratch.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_WideFill.h"

#include <cmath>

// Turns the polygon of uiNb vertices into edge records in Buckets (at least uiNb of them),
// each pushed on the scan list of its first row (ScanList holds iMaxY + 2 heads); ystart
// receives the first row. False, and nothing to fill, for a vertex outside
// [0, iMaxX + 1] x [0, iMaxY + 1] (or not finite), fewer than three edges, or a first row below
// iMaxY; records already made may then hang in ScanList, which the caller clears.
uB_Bool SetupAAPolygon(uB_Int iMaxY, uB_Int iMaxX, uDrw_AAEdgeBucket* Buckets, const void* pkCoords, uB_UInt uiPitch,
                       uDrw_AAEdgeBucket** ScanList, int& ystart, uB_UInt uiNb);

namespace uDrw_PolyAA
{
// Set bits of a sub-sample mask (at most 32).
inline uB_UInt PopCount(uB_UInt v)
{
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0Fu;
    v = v + (v >> 8);
    v = v + (v >> 16);
    return v & 0x3Fu;
}
// The sub-sample rows an edge crosses inside the current pixel row, which flip the inside
// state of the rest of the row when the edge leaves the row.
inline uB_UInt Toggle(const uDrw_AAEdgeBucket* e)
{
    switch (e->edgeflags & 3)
    {
    case 1:
        return static_cast<uB_UInt>(e->cliptop);
    case 2:
        return static_cast<uB_UInt>(e->clipbot);
    case 3:
        return static_cast<uB_UInt>(e->cliptop & e->clipbot);
    default:
        return 0x3FFFFFFFu;
    }
}
// The samples beyond the edge at distance index d, limited to the part of the pixel row
// between its end points.
inline uB_UInt ClippedMask(const uDrw_AAEdgeBucket* e, uB_Int d)
{
    uB_UInt m = g_auiEdgemasks[e->normalmask + d];
    if (e->edgeflags & 1)
        m &= static_cast<uB_UInt>(e->cliptop);
    if (e->edgeflags & 2)
        m &= static_cast<uB_UInt>(e->clipbot);
    return m;
}
inline uB_Int DistIndex(uB_Int iDist) { return (iDist >> 22) & 31; }
// Distances step by wrapping additions: a far-off edge gives meaningless indices, never a trap.
inline void Step(uB_Int& iDist, uB_Int iInc) { iDist = uDrw_WrapAdd(iDist, iInc); }

// Inserts e before the first entry with a greater xsleft.
inline void InsertByLeft(uDrw_AAEdgeBucket*& pkHead, uDrw_AAEdgeBucket* e)
{
    uDrw_AAEdgeBucket** pp = &pkHead;
    while (*pp != nullptr && (*pp)->xsleft <= e->xsleft)
        pp = &(*pp)->AEnext;
    e->AEnext = *pp;
    *pp = e;
}

// Moves every active edge to the next row; drops those that end in this one.
inline void NextRow(uDrw_AAEdgeBucket*& pkHead, uB_Int currentY)
{
    uDrw_AAEdgeBucket** pp = &pkHead;
    while (*pp != nullptr)
    {
        uDrw_AAEdgeBucket* e = *pp;
        if (e->ybot == currentY)
        {
            *pp = e->AEnext;
            continue;
        }
        uB_Int x;
        if (e->ybot == currentY + 1)
        {
            e->edgeflags = 2;
            x = uDrw_TruncToInt(std::floor(e->X1));
            if (e->xslope > 0.0f && e->xsright > x)
            {
                e->xsright -= 1;
                Step(e->dist, -e->nx);
            }
            if (e->xslope <= 0.0f && e->xsleft < x)
                e->xsleft += 1;
        }
        else
        {
            e->edgeflags = 0;
            e->xipol += e->xslope;
            x = uDrw_TruncToInt(std::floor(e->xipol));
            if (x < 0)
                x = 0;
        }
        // dist belongs to the column after the row's last one; move it to the next row's first.
        if (e->xslope > 0.0f)
        {
            e->xsleft = e->xsright;
            e->xsright = x;
            Step(e->dist, uDrw_WrapAdd(e->ny, -e->nx));
        }
        else
        {
            const uB_Int k = e->xsright - x;
            e->xsright = e->xsleft;
            e->xsleft = x;
            Step(e->dist, uDrw_WrapAdd(e->ny, -uDrw_WrapMul(k + 1, e->nx)));
        }
        pp = &e->AEnext;
    }
}

// One insertion pass that sorts the list by xsleft again.
inline void SortByLeft(uDrw_AAEdgeBucket*& pkHead)
{
    uDrw_AAEdgeBucket* e = pkHead;
    while (e != nullptr && e->AEnext != nullptr)
    {
        uDrw_AAEdgeBucket* s = e->AEnext;
        if (e->xsleft > s->xsleft)
        {
            e->AEnext = s->AEnext;
            uDrw_AAEdgeBucket** pp = &pkHead;
            while ((*pp)->xsleft <= s->xsleft)
                pp = &(*pp)->AEnext;
            s->AEnext = *pp;
            *pp = s;
        }
        else
            e = s;
    }
}
}  // namespace uDrw_PolyAA

// The anti-aliased fill. Rows from the first the set-up gives to ClipMaxY; per row only the
// pixels that edges pass through get coverage, the runs between edges are filled at ubAlpha
// (blended, or stored when bMustBlendAA is false and ubAlpha is 255). No pixel right of
// ClipMaxX is written, whatever the float stepping of an edge's x does.
template <class P1, class O1, class A1, bool bMustBlendAA>
class uDrw_Polydraw_AA
{
public:
    static void Polygon(uDrw_Bitmap* pkBitmap, const void* pvValues, uB_UInt uiNb, uB_UInt uiPitch, P1 pxColor,
                        uB_UByte ubAlpha)
    {
        using namespace uDrw_PolyAA;
        const uB_UInt uiLines = pkBitmap->GetHeight();
        uDrw_AAEdgeBucket* pkEdges = uDrw_PolyGetAABucketBuffer(uiNb);
        uDrw_AAEdgeBucket** pkScan = uDrw_PolyGetScanBuffer(uiLines + 2);
        if (pkEdges == nullptr || pkScan == nullptr || uiNb == 0 || uiLines == 0)
            return;
        const uB_Int iMaxX = static_cast<uB_Int>(pkBitmap->GetClipMaxX());
        const uB_Int iMaxY = static_cast<uB_Int>(pkBitmap->GetClipMaxY());
        int ystart = 0;
        if (!SetupAAPolygon(iMaxY, iMaxX, pkEdges, pvValues, uiPitch, pkScan, ystart, uiNb))
        {
            for (uB_UInt i = 0; i < uiLines + 2; ++i)
                pkScan[i] = nullptr;
            return;
        }
        uB_Int currentY = ystart;
        uDrw_AAEdgeBucket* pkActive = nullptr;
        for (;;)
        {
            for (uDrw_AAEdgeBucket* e = pkScan[currentY]; e != nullptr;)
            {
                uDrw_AAEdgeBucket* pkNext = e->next;
                InsertByLeft(pkActive, e);
                e = pkNext;
            }
            pkScan[currentY] = nullptr;
            RenderRow(pkBitmap, pkActive, currentY, iMaxX, pxColor, ubAlpha);
            NextRow(pkActive, currentY);
            if (pkActive == nullptr)
                break;
            SortByLeft(pkActive);
            if (++currentY > iMaxY)
                break;
        }
        pkScan[currentY] = nullptr;
        pkScan[iMaxY] = nullptr;
    }

private:
    // The run xpos .. iEnd - 1 between edges, inside or outside; the offset moves past it.
    // A format with wide loops takes the run whole.
    static void Run(const uDrw_Bitmap* pkBitmap, O1& o, uB_Int xpos, uB_Int iEnd, uB_Int iMaxX, bool bInside,
                    P1 pxColor, uB_UByte ubAlpha)
    {
        const uB_Int iCount = iEnd - xpos;
        const uB_Int iDraw = bInside ? (iEnd - 1 <= iMaxX ? iCount : (iMaxX >= xpos ? iMaxX - xpos + 1 : 0)) : 0;
        if (!bMustBlendAA && ubAlpha == 255)
        {
            O1 p = o;
            if (!uDrw_WideFill<A1>::Opaque(pkBitmap, p, iDraw, 1, pxColor))
                A1::PutSpan(p, pxColor, iDraw);
        }
        else if (!uDrw_WideSrcAlphaSpan<A1>::Run(o, iDraw, pxColor, ubAlpha))
        {
            O1 p = o;
            for (uB_Int i = 0; i < iDraw; ++i, A1::IncX(pkBitmap, p))
                A1::BlendPixelSrcAlpha(p, pxColor, ubAlpha);
        }
        A1::AddOffset(pkBitmap, o, iCount, 0, o);
    }

    static void RenderRow(uDrw_Bitmap* pkBitmap, uDrw_AAEdgeBucket* pkActive, uB_Int currentY, uB_Int iMaxX,
                          P1 pxColor, uB_UByte ubAlpha)
    {
        using namespace uDrw_PolyAA;
        uB_Int xpos = pkActive->xsleft;
        O1 o;
        A1::GetOffset(pkBitmap, xpos, currentY, o);
        uB_UInt mask = 0;
        uDrw_AAEdgeBucket* scan = pkActive;
        while (scan != nullptr)
        {
            if (scan->xsleft > xpos)
            {
                Run(pkBitmap, o, xpos, scan->xsleft, iMaxX, mask != 0, pxColor, ubAlpha);
                xpos = scan->xsleft;
            }
            uDrw_AAEdgeBucket* pkPartner = nullptr;
            for (uDrw_AAEdgeBucket* e = scan->AEnext; e != nullptr && e->xsleft <= xpos; e = e->AEnext)
                if (e->xsright >= xpos)
                {
                    pkPartner = e;
                    break;
                }
            uB_UInt tmask = mask;
            if (scan->xsright == xpos)
                tmask ^= Toggle(scan);
            uB_Int d = DistIndex(scan->dist);
            Step(scan->dist, scan->nx);
            uB_UInt uiCoverage;
            if (pkPartner == nullptr)
            {
                if (scan->edgeflags & 4)
                    uiCoverage = g_aucPoplookup[PopCount(mask ^ ClippedMask(scan, d))];
                else
                {
                    // Inside on the left: the near side is the inside.
                    if (mask != 0)
                        d = (-d) & 31;
                    uiCoverage = g_aucEdgeArea[scan->normalmask + d];
                }
            }
            else
            {
                uB_UInt m = ClippedMask(scan, d);
                scan->edgeflags |= 4;
                for (uDrw_AAEdgeBucket* e = pkPartner; e != nullptr && e->xsleft <= xpos; e = e->AEnext)
                {
                    if (e->xsright < xpos)
                        continue;
                    m ^= ClippedMask(e, DistIndex(e->dist));
                    if (e->xsright == xpos)
                        tmask ^= Toggle(e);
                    e->edgeflags |= 4;
                    Step(e->dist, e->nx);
                }
                uiCoverage = g_aucPoplookup[PopCount(mask ^ m)];
            }
            if (ubAlpha != 255)
                uiCoverage = (uiCoverage * ubAlpha) >> 8;
            mask = tmask;
            while (scan != nullptr && scan->xsright <= xpos)
                scan = scan->AEnext;
            if (xpos <= iMaxX)
                A1::BlendPixelSrcAlpha(o, pxColor, static_cast<uB_UByte>(uiCoverage));
            A1::IncX(pkBitmap, o);
            ++xpos;
        }
    }
};

#endif
