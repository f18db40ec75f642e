// uDrw_Polydraw: the polygon entry that every surface format draws polygons through, and the set-up of the anti-aliased fill.
#ifndef UDRW_POLYDRAW_H
#define UDRW_POLYDRAW_H

#include "uDrw_Bitmap.h"
#include "uDrw_Clipping.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_Polytool.h"
#include "uDrw_RenderState.h"
#include "uDrw_SpanRender.h"

#include <cmath>

// Turns the polygon of uiNb vertices into edge records in Buckets (at least uiNb of them),
// each pushed on the scan list of its first row (ScanList holds iMaxY + 2 heads); ystart
// receives the first row. False, and nothing to fill, for a vertex outside
// [0, iMaxX + 1] x [0, iMaxY + 1] (or not finite), fewer than three edges, or a first row below
// iMaxY; records already made may then hang in ScanList, which the caller clears.
uB_Bool SetupAAPolygon(uB_Int iMaxY, uB_Int iMaxX, uDrw_AAEdgeBucket* Buckets, const void* pkCoords, uB_UInt uiPitch,
                       uDrw_AAEdgeBucket** ScanList, int& ystart, uB_UInt uiNb);

// The solid fill over the span renderer S1. Not part of the library yet: fills nothing.
template <class P1, class S1>
class uDrw_Polydraw_NoAA
{
public:
    static void Polygon(uDrw_Bitmap*, const void*, uB_UInt, uB_UInt, P1, uB_UByte) {}
};

// The anti-aliased fill. Not part of the library yet: fills nothing.
template <class P1, class O1, class A1, bool bMustBlendAA>
class uDrw_Polydraw_AA
{
public:
    static void Polygon(uDrw_Bitmap*, const void*, uB_UInt, uB_UInt, P1, uB_UByte) {}
};

// The polygon entry of one destination format: render-state alpha, clipping and the choice
// of fill.
template <class P1, class P2, class A1, bool bMustBlendAA>
class uDrw_Polydraw
{
public:
    static void DrawPolygon(uDrw_Bitmap* pBitmap, void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                            uDrw_Color kColor)
    {
        // Every vertex must be finite: a NaN passes every clip test. A vertex record holds x
        // and y at least.
        if (pvValues == nullptr || uiPitch < 2 * sizeof(uB_Value))
            return;
        const uB_UByte* pubVertex = static_cast<const uB_UByte*>(pvValues);
        for (uB_UInt i = 0; i < uiCount; ++i, pubVertex += uiPitch)
        {
            const uB_Value* pv = reinterpret_cast<const uB_Value*>(pubVertex);
            if (!std::isfinite(pv[0]) || !std::isfinite(pv[1]))
                return;
        }
        uB_UByte ubAlpha = 255;
        bool bTextured = false;
        if (ulFlags & POLY_USE_RENDERSTATE)
        {
            if (pBitmap->GetState(uDrw_RenderState::ALPHAENABLE).bValue)
                ubAlpha = static_cast<uB_UByte>(pBitmap->GetState(uDrw_RenderState::ALPHA).uiValue);
            bTextured = pBitmap->GetState(uDrw_RenderState::TEXTUREENABLE).bValue;
        }
        const P1 pxColor = A1::ColorToPixel(kColor);
        if (ulFlags & POLY_EXTRUDE)
            uDrw_Extrude_Polygon(pvValues, uiPitch, uiCount, ulFlags & 0x300u);
        if (ulFlags & POLY_NOCLIP)
        {
            Fill(pBitmap, pvValues, uiCount, uiPitch, ulFlags, bTextured, pxColor, ubAlpha);
            return;
        }
        uDrw_Clipper::InitRegion(pBitmap->GetClipMinX(), pBitmap->GetClipMinY(), pBitmap->GetClipMaxX() + 1,
                                 pBitmap->GetClipMaxY() + 1, 0.0001f);
        uB_UInt uiNewCount = 0;
        uDrw_Coord2D* pkClipped = uDrw_Clipper::ClipPolygon(pvValues, uiCount, uiPitch, uiNewCount);
        if (pkClipped == nullptr || uiNewCount == 0)
            return;
        Fill(pBitmap, pkClipped, uiNewCount, sizeof(uDrw_Coord2D), ulFlags, bTextured, pxColor, ubAlpha);
    }

private:
    // Textured whatever the anti-aliasing bits say; POLY_HQAA alone is no anti-aliasing.
    static void Fill(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, uB_Flag ulFlags,
                     bool bTextured, P1 pxColor, uB_UByte ubAlpha)
    {
        if (bTextured)
            renderTextured(pBitmap, pvValues, uiCount, uiPitch, pxColor);
        else if (ulFlags & POLY_ANTIALIAS)
            renderPlainAA(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha);
        else
            renderPlain(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha);
    }
    static void renderPlain(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch, P1 pxColor,
                            uB_UByte ubAlpha)
    {
        uDrw_Polydraw_NoAA<P1, uDrw_HSpanRender<P1, P2, P1, A1>>::Polygon(pBitmap, pvValues, uiCount, uiPitch, pxColor,
                                                                          ubAlpha);
    }
    static void renderPlainAA(uDrw_Bitmap* pBitmap, const void* pvValues, uB_UInt uiCount, uB_UInt uiPitch,
                              P1 pxColor, uB_UByte ubAlpha)
    {
        uDrw_Polydraw_AA<P1, P2, A1, bMustBlendAA>::Polygon(pBitmap, pvValues, uiCount, uiPitch, pxColor, ubAlpha);
    }
    // The textured fill is not part of the library yet: it fills nothing.
    static void renderTextured(uDrw_Bitmap*, const void*, uB_UInt, uB_UInt, P1) {}
};

#endif
