// uDrw_Linedraw: the line drawing entry, the thin-line loops and the octant classes that every surface format instantiates.
#ifndef UDRW_LINEDRAW_H
#define UDRW_LINEDRAW_H

#include "uDrw_Bitmap.h"
#include "uDrw_Clipping.h"
#include "uDrw_Lineflags.h"
#include "uDrw_Math.h"
#include "uDrw_SpanRender.h"
#include "uDrw_Vector2.h"

#include <type_traits>

class uDrw_Pattern;

// A clip range along one axis, inclusive, 16.16.
struct uDrw_Line_clipRange
{
    uB_Fixed fxMin;
    uB_Fixed fxMax;
};

// The geometry of one octant of a wide line (16.16).
struct octantData
{
    uB_Fixed fxStartMaj, fxStartMin;
    uB_Fixed fxDeltaMaj, fxDeltaMin;
    uB_Fixed fxNormalMaj, fxNormalMin;
    uB_Fixed fxLen;
    uDrw_Line_clipRange kMajClip, kMinClip;
};

// The stepping state of a wide line's raster loop (16.16).
struct rasterData
{
    uB_Fixed fxPosMaj;
    uB_Fixed fxMid1Maj;
    uB_Fixed fxMid2Maj;
    uB_Fixed fxEndMaj;
    uB_Fixed fxPosMin;
    uB_Fixed fxIncMin;
    uB_Fixed fxSpan;
    uB_Fixed fxSpanInc;
};

// The colouring of one patterned line, on DrawLine's stack.
struct uDrw_Line_patternStyle
{
    explicit uDrw_Line_patternStyle(const uDrw_Vector2& kA) : kStart(kA) {}

    uDrw_Pattern* pkPattern = nullptr;
    const uDrw_Color* aclColorBase = nullptr;
    const uDrw_Color* aclColors = nullptr;
    uB_Fixed fxTex = 0;
    uB_Fixed fxTexInc = 0;
    uB_Fixed fxTexMul = 0;
    uB_Fixed fxTexOffset = 0;
    uB_Bool bFlip = false;
    const uDrw_Vector2& kStart;
};

// The set-up of DrawLine that depends on no pixel format.
class uDrw_LineSetup
{
public:
    // The widths and flags a line is drawn with.
    struct Widths
    {
        uB_Value vStart;
        uB_Value vEnd;
        // The larger of the two.
        uB_Value vMax;
        uB_Flag ulFlags;
        // Thin: at most one pixel wide and no pattern.
        bool bThin;
    };
    // The clip region a thin line is stepped in (inclusive pixel coordinates).
    struct Region
    {
        uB_Value vXmin, vYmin, vXmax, vYmax;
    };

    // Rounds the widths unless anti-aliased, raises them to 1 when both are narrower, drops
    // round caps below 3 and decides thin or wide. False, and nothing is to be drawn, for a
    // non-finite coordinate or width, or a width that 16.16 cannot hold.
    static bool Prepare(const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uB_Flag ulFlags, uB_Value vStartWidth,
                        uB_Value vEndWidth, Widths& rkOut);
    // Clips the copies p1 and p2 to the bitmap's clip rectangle (grown for wide lines) and
    // returns the clipper's result. A line with two widths keeps its width profile on the
    // visible part; it is clipped without overflow test, so its result carries CF_OVERFLOW
    // and the thin loop tests every pixel against the region.
    static uB_Flag ClipToBitmap(const uDrw_Bitmap* pBitmap, Widths& rkWidths, uDrw_Vector2& p1, uDrw_Vector2& p2,
                                Region& rkRegion);
    // True when v can be converted to 16.16.
    static bool FitsFixed(uB_Value v) { return v > -32768.0f && v < 32768.0f; }
};

// One octant class: a style (a solid uDrw_Color or a uDrw_Line_patternStyle*) and a span
// renderer of one axis and edge quality.
template <class Style, class Render>
class uDrw_Linedraw_Octant
{
public:
    typedef void (*rasterLoop)(uDrw_Bitmap* pBitmap, const Style& kStyle, const rasterData& kData,
                               const octantData& kPos, uB_Flag flags);

    // The thin line from the ordered start (vDeltaMaj >= 0), converted to 16.16. Nothing is
    // drawn when a value does not fit.
    static void ThinLineOctant(uDrw_Bitmap* pBitmap, uB_Value vStartMaj, uB_Value vStartMin, uB_Value vDeltaMaj,
                               uB_Value vDeltaMin, const Style& kStyle, uB_Flag ulFlags, uB_Value vMaxMaj,
                               uB_Value vMaxMin, uB_Value vMinMaj, uB_Value vMinMin, uB_Flag uiCode)
    {
        const uB_Value vSlope = vDeltaMaj > 0.001f ? vDeltaMin / vDeltaMaj : 0.0f;
        const uB_Value avAll[] = {vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, vMaxMaj, vMaxMin, vMinMaj, vMinMin};
        for (uB_Value v : avAll)
            if (!uDrw_LineSetup::FitsFixed(v))
                return;
        ThinLineInner(pBitmap, uDrw_ValueToFixed(vStartMaj), uDrw_ValueToFixed(vStartMin), uDrw_ValueToFixed(vSlope),
                      uDrw_ValueToFixed(vDeltaMaj), uDrw_ValueToFixed(vDeltaMin), kStyle, ulFlags,
                      uDrw_ValueToFixed(vMaxMaj), uDrw_ValueToFixed(vMaxMin), uDrw_ValueToFixed(vMinMaj),
                      uDrw_ValueToFixed(vMinMin), uiCode);
    }

    // One pixel position per major step from the pixel centre nearest the start. A line the
    // clipper cut, one out of bounds or one that may overflow is clipped per pixel and may
    // take half a pixel more at its end. The pattern classes draw no thin lines.
    static void ThinLineInner(uDrw_Bitmap* pBitmap, uB_Fixed fxStartMaj, uB_Fixed fxStartMin, uB_Fixed fxIncMin,
                              uB_Fixed fxDeltaMaj, uB_Fixed fxDeltaMin, const Style& kStyle, uB_Flag ulFlags,
                              uB_Fixed fxMaxMaj, uB_Fixed fxMaxMin, uB_Fixed fxMinMaj, uB_Fixed fxMinMin,
                              uB_Flag uiCode)
    {
        (void)fxDeltaMin;
        if constexpr (std::is_same<Style, uDrw_Color>::value)
        {
            // 64-bit major positions: the end may lie beyond what 32 bits hold.
            const long long llMaj = (static_cast<long long>(fxStartMaj) + 0x7FFF) & ~0xFFFFll;
            const uB_UInt uiSteps = static_cast<uB_UInt>((llMaj - fxStartMaj) >> 8);
            uB_UInt uiMin = static_cast<uB_UInt>(fxStartMin) + static_cast<uB_UInt>(fxIncMin >> 8) * uiSteps;
            if (!(ulFlags & uDrw_LF_ANTIALIAS))
                uiMin += 0x8000u;
            if (ulFlags & uDrw_LF_HQ_AA)
            {
                // 1.45 pixels up, so that the four filtered rows straddle the line.
                uiMin -= 95027u;
                if (static_cast<uB_Fixed>(uiMin) < fxMinMin)
                    uiCode |= uDrw_Clipper::CB_OUTOFBOUND;
            }
            const bool bClipped = (uiCode & 0xEu) != 0;
            long long llEnd = static_cast<long long>(fxStartMaj) + fxDeltaMaj + (bClipped ? 0x8000 : 0);
            if (llEnd > fxMaxMaj)
                llEnd = fxMaxMaj;
            if (llEnd < llMaj)
                return;
            const long long llCount = ((llEnd - llMaj) >> 16) + 1;
            uB_UInt uiMaj = static_cast<uB_UInt>(llMaj);
            const uB_UInt uiInc = static_cast<uB_UInt>(fxIncMin);
            if (bClipped)
                for (long long i = 0; i < llCount; ++i, uiMaj += 65536u, uiMin += uiInc)
                    Render::RenderPixel(pBitmap, static_cast<uB_Fixed>(uiMaj), static_cast<uB_Fixed>(uiMin), kStyle,
                                        fxMaxMin, fxMinMin, fxMaxMaj, fxMinMaj);
            else
                for (long long i = 0; i < llCount; ++i, uiMaj += 65536u, uiMin += uiInc)
                    Render::RenderPixel(pBitmap, static_cast<uB_Fixed>(uiMaj), static_cast<uB_Fixed>(uiMin), kStyle);
        }
        else
        {
            (void)pBitmap, (void)fxStartMaj, (void)fxStartMin, (void)fxIncMin, (void)fxDeltaMaj, (void)kStyle;
            (void)ulFlags, (void)fxMaxMaj, (void)fxMaxMin, (void)fxMinMaj, (void)fxMinMin, (void)uiCode;
        }
    }

    // The wide-line path and its raster loops are not part of the library yet: they draw
    // nothing.
    static void WideLineOctant(uDrw_Bitmap*, uB_Value, uB_Value, uB_Value, uB_Value, const Style&, uB_Value, uB_Value,
                               uB_Flag)
    {
    }
    static void WideLineOctantClip(uDrw_Bitmap*, uB_Value, uB_Value, uB_Value, uB_Value, const Style&, uB_Value,
                                   uB_Value, uB_Flag, const uDrw_Line_clipRange&, const uDrw_Line_clipRange&)
    {
    }
    static void WideLineInner(uDrw_Bitmap*, octantData&, uB_Fixed, const Style&, uB_Fixed, uB_Fixed, uB_Flag,
                              rasterLoop)
    {
    }
    static void rasterShort(uDrw_Bitmap*, const Style&, const rasterData&, const octantData&, uB_Flag) {}
    static void rasterLongV(uDrw_Bitmap*, const Style&, const rasterData&, const octantData&, uB_Flag) {}
    static void rasterShortClip(uDrw_Bitmap*, const Style&, const rasterData&, const octantData&, uB_Flag) {}
    static void rasterPatternV(uDrw_Bitmap*, const Style&, const rasterData&, const octantData&, uB_Flag) {}
    static void rasterPatternClip(uDrw_Bitmap*, const Style&, const rasterData&, const octantData&, uB_Flag) {}
};

// The line drawer of one destination format. bMustBlendAA is carried for the format's other
// templates; no line operation reads it.
template <class P1, class P2, class A1, bool bMustBlendAA>
class uDrw_Linedraw
{
public:
    typedef uDrw_Line_patternStyle* Pattern;
    typedef uDrw_Linedraw_Octant<uDrw_Color, uDrw_VSpanRender<P1, P2, uDrw_Color, A1>> OctantV;
    typedef uDrw_Linedraw_Octant<uDrw_Color, uDrw_HSpanRender<P1, P2, uDrw_Color, A1>> OctantH;
    typedef uDrw_Linedraw_Octant<uDrw_Color, uDrw_VSpanRender_AA<P1, P2, uDrw_Color, A1>> OctantV_AA;
    typedef uDrw_Linedraw_Octant<uDrw_Color, uDrw_HSpanRender_AA<P1, P2, uDrw_Color, A1>> OctantH_AA;
    typedef uDrw_Linedraw_Octant<uDrw_Color, uDrw_VSpanRender_HQAA<P1, P2, uDrw_Color, A1>> OctantV_HQAA;
    typedef uDrw_Linedraw_Octant<uDrw_Color, uDrw_HSpanRender_HQAA<P1, P2, uDrw_Color, A1>> OctantH_HQAA;
    typedef uDrw_Linedraw_Octant<Pattern, uDrw_VSpanRender<P1, P2, Pattern, A1>> OctantVPattern;
    typedef uDrw_Linedraw_Octant<Pattern, uDrw_HSpanRender<P1, P2, Pattern, A1>> OctantHPattern;
    typedef uDrw_Linedraw_Octant<Pattern, uDrw_VSpanRender_AA<P1, P2, Pattern, A1>> OctantVPattern_AA;
    typedef uDrw_Linedraw_Octant<Pattern, uDrw_HSpanRender_AA<P1, P2, Pattern, A1>> OctantHPattern_AA;
    typedef uDrw_Linedraw_Octant<Pattern, uDrw_VSpanRender_HQAA<P1, P2, Pattern, A1>> OctantVPattern_HQAA;
    typedef uDrw_Linedraw_Octant<Pattern, uDrw_HSpanRender_HQAA<P1, P2, Pattern, A1>> OctantHPattern_HQAA;

    static void DrawLine(uDrw_Bitmap* pBitmap, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd,
                         uDrw_Color kColor, uB_Flag ulFlags, uB_Value vStartWidth, uB_Value vEndWidth)
    {
        uDrw_LineSetup::Widths kWidths;
        if (!uDrw_LineSetup::Prepare(kStart, kEnd, ulFlags, vStartWidth, vEndWidth, kWidths))
            return;
        const uB_Flag ulLineFlags = kWidths.ulFlags;
        uDrw_Line_patternStyle kPattern(kStart);
        void* pvStyle = &kPattern;
        if (ulLineFlags & uDrw_LF_DO_NOT_CLIP)
        {
            if (kWidths.bThin)
                ThinLineClipped(pBitmap, kStart, kEnd, kColor, ulLineFlags, pvStyle, 2048.0f, 2048.0f, 0.0f, 0.0f, 0);
            else
            {
                WideLineClipped(pBitmap, kStart, kEnd, kColor, kWidths.vStart, kWidths.vEnd, ulLineFlags, pvStyle);
                RoundCaps(pBitmap, kStart, kEnd, kColor, ulLineFlags, kWidths);
            }
            return;
        }
        uDrw_Vector2 p1 = kStart, p2 = kEnd;
        uDrw_LineSetup::Region kRegion;
        const uB_Flag uiCode = uDrw_LineSetup::ClipToBitmap(pBitmap, kWidths, p1, p2, kRegion);
        if (!(uiCode & uDrw_Clipper::CF_VIS))
            return;
        if (kWidths.bThin)
        {
            ThinLineClipped(pBitmap, p1, p2, kColor, ulLineFlags, pvStyle, kRegion.vXmax, kRegion.vYmax,
                            kRegion.vXmin, kRegion.vYmin, uiCode);
            return;
        }
        WideLineOnEdge(pBitmap, p1, p2, kColor, kWidths.vStart, kWidths.vEnd,
                       ulLineFlags | uDrw_LF_AA_CLIP_END_PART_CORRECTION | uDrw_LF_WIDE_2 | uDrw_LF_WIDE_S, pvStyle);
        RoundCaps(pBitmap, kStart, kEnd, kColor, ulLineFlags, kWidths);
    }

    // The thin line between two points already clipped (or inside the bitmap), classified by
    // its major axis and ordered along it; (vXmax, vYmax, vXmin, vYmin) is the region the
    // clipped loop tests against, uiCode the clipper's result.
    static void ThinLineClipped(uDrw_Bitmap* pBitmap, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd,
                                uDrw_Color kColor, uB_Flag ulFlags, void* pvStyle, uB_Value vXmax, uB_Value vYmax,
                                uB_Value vXmin, uB_Value vYmin, uB_Flag uiCode)
    {
        uB_Value dx = kEnd.x - kStart.x, dy = kEnd.y - kStart.y;
        // Shorter than a pixel along either axis: the clip across the line takes half a pixel
        // more, for the rounding of the minor position.
        if ((uDrw_TruncToInt(dx) & uDrw_TruncToInt(dy)) == 0)
        {
            if (dx == 0.0f)
                vXmax += 0.5f;
            else
                vYmax += 0.5f;
        }
        const uB_Value adx = dx < 0.0f ? -dx : dx, ady = dy < 0.0f ? -dy : dy;
        const bool bXMajor = adx > ady;
        const uDrw_Vector2* pkFrom = &kStart;
        if ((bXMajor ? dx : dy) < 0.0f)
        {
            dx = -dx;
            dy = -dy;
            pkFrom = &kEnd;
        }
        const Pattern pkPattern = static_cast<Pattern>(pvStyle);
        const int iQuality = (ulFlags & uDrw_LF_HQ_AA) ? 2 : ((ulFlags & uDrw_LF_ANTIALIAS) ? 1 : 0);
        const bool bPattern = (ulFlags & uDrw_LF_PATTERN) != 0;
        if (bXMajor)
        {
            const uB_Value a[] = {pkFrom->x, pkFrom->y, dx, dy, vXmax, vYmax, vXmin, vYmin};
            Choose<OctantV, OctantV_AA, OctantV_HQAA, OctantVPattern, OctantVPattern_AA, OctantVPattern_HQAA>(
                bPattern, iQuality, pBitmap, a, kColor, pkPattern, ulFlags, uiCode);
        }
        else
        {
            const uB_Value a[] = {pkFrom->y, pkFrom->x, dy, dx, vYmax, vXmax, vYmin, vXmin};
            Choose<OctantH, OctantH_AA, OctantH_HQAA, OctantHPattern, OctantHPattern_AA, OctantHPattern_HQAA>(
                bPattern, iQuality, pBitmap, a, kColor, pkPattern, ulFlags, uiCode);
        }
    }

    // The wide-line path and dots are not part of the library yet: they draw nothing.
    static void WideLineClipped(uDrw_Bitmap*, const uDrw_Vector2&, const uDrw_Vector2&, uDrw_Color, uB_Value,
                                uB_Value, uB_Flag, void*)
    {
    }
    static void WideLineOnEdge(uDrw_Bitmap*, const uDrw_Vector2&, const uDrw_Vector2&, uDrw_Color, uB_Value,
                               uB_Value, uB_Flag, void*)
    {
    }
    static void DrawDot(uDrw_Bitmap*, uB_Value, uB_Value, uB_Value, uDrw_Color, uB_Flag) {}

private:
    // The octant class of one axis by style and edge quality.
    template <class OPlain, class OAA, class OHQAA, class PPlain, class PAA, class PHQAA>
    static void Choose(bool bPattern, int iQuality, uDrw_Bitmap* pBitmap, const uB_Value (&a)[8], uDrw_Color kColor,
                       Pattern pkPattern, uB_Flag ulFlags, uB_Flag uiCode)
    {
        if (bPattern)
            Dispatch<PPlain, PAA, PHQAA>(iQuality, pBitmap, a, pkPattern, ulFlags, uiCode);
        else
            Dispatch<OPlain, OAA, OHQAA>(iQuality, pBitmap, a, kColor, ulFlags, uiCode);
    }
    // a: start major, start minor, delta major, delta minor, max major, max minor, min major,
    // min minor.
    template <class OPlain, class OAA, class OHQAA, class Style>
    static void Dispatch(int iQuality, uDrw_Bitmap* pBitmap, const uB_Value (&a)[8], const Style& kStyle,
                         uB_Flag ulFlags, uB_Flag uiCode)
    {
        if (iQuality == 2)
            OHQAA::ThinLineOctant(pBitmap, a[0], a[1], a[2], a[3], kStyle, ulFlags, a[4], a[5], a[6], a[7], uiCode);
        else if (iQuality == 1)
            OAA::ThinLineOctant(pBitmap, a[0], a[1], a[2], a[3], kStyle, ulFlags, a[4], a[5], a[6], a[7], uiCode);
        else
            OPlain::ThinLineOctant(pBitmap, a[0], a[1], a[2], a[3], kStyle, ulFlags, a[4], a[5], a[6], a[7], uiCode);
    }
    // Caps sit on the caller's points, with the widths the clip left.
    static void RoundCaps(uDrw_Bitmap* pBitmap, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd,
                          uDrw_Color kColor, uB_Flag ulFlags, const uDrw_LineSetup::Widths& kWidths)
    {
        if (ulFlags & uDrw_LF_ROUND_START)
            DrawDot(pBitmap, kStart.x, kStart.y, kWidths.vStart * 0.5f, kColor, ulFlags & 0xF0000u);
        if (ulFlags & uDrw_LF_ROUND_END)
            DrawDot(pBitmap, kEnd.x, kEnd.y, kWidths.vEnd * 0.5f, kColor, ulFlags & 0xF0000u);
    }
};

#endif
