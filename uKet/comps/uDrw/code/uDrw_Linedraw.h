// uDrw_Linedraw: the line drawing entry, the thin-line loops and the octant classes that every surface format instantiates.
#ifndef UDRW_LINEDRAW_H
#define UDRW_LINEDRAW_H

#include "uDrw_Bitmap.h"
#include "uDrw_Clipping.h"
#include "uDrw_Lineflags.h"
#include "uDrw_Math.h"
#include "uDrw_SpanRender.h"
#include "uDrw_Vector2.h"

#include <cmath>
#include <cstdint>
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
    // Fills the pattern style of a patterned line from the bitmap's screen and moves the
    // screen's pattern offset on as the flags ask. Without a pattern object the line loses its
    // pattern flag and is drawn in its solid colour (and may then be thin); false when the
    // line is not to be drawn at all.
    static bool PreparePattern(uDrw_Bitmap* pBitmap, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd,
                               Widths& rkWidths, uDrw_Line_patternStyle& rkStyle);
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

    // One octant of a wide line, unclipped: the caller promises the band lies inside the bitmap.
    static void WideLineOctant(uDrw_Bitmap* pBitmap, uB_Value vStartMaj, uB_Value vStartMin, uB_Value vDeltaMaj,
                               uB_Value vDeltaMin, const Style& kStyle, uB_Value vStartWidth, uB_Value vDeltaWidth,
                               uB_Flag ulFlags)
    {
        WideLineSetUp(pBitmap, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, kStyle, vStartWidth, vDeltaWidth, ulFlags,
                      nullptr, nullptr);
    }
    // One octant of a wide line, each span clipped to the two ranges.
    static void WideLineOctantClip(uDrw_Bitmap* pBitmap, uB_Value vStartMaj, uB_Value vStartMin, uB_Value vDeltaMaj,
                                   uB_Value vDeltaMin, const Style& kStyle, uB_Value vStartWidth, uB_Value vDeltaWidth,
                                   uB_Flag ulFlags, const uDrw_Line_clipRange& kMajClip,
                                   const uDrw_Line_clipRange& kMinClip)
    {
        WideLineSetUp(pBitmap, vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, kStyle, vStartWidth, vDeltaWidth, ulFlags,
                      &kMajClip, &kMinClip);
    }

    // Lengthens the ends as the flags ask, derives the start corner, the full-span middle and
    // the far corner along the major axis, and runs the loop over them.
    static void WideLineInner(uDrw_Bitmap* pBitmap, octantData& kPos, uB_Fixed fxIncMin, const Style& kStyle,
                              uB_Fixed fxLineWidth, uB_Fixed fxWidthFactor, uB_Flag ulFlags, rasterLoop pRaster)
    {
        typedef long long ll;
        const ll W = fxLineWidth, F = fxWidthFactor, S = fxIncMin;
        const uB_Value h = static_cast<uB_Value>(W / 2);
        const ll nMaj = uDrw_TruncToInt(static_cast<uB_Value>(kPos.fxNormalMaj) * (1.0f / 65536.0f) * h);
        const ll nMin = uDrw_TruncToInt(h * (static_cast<uB_Value>(kPos.fxNormalMin) * (1.0f / 65536.0f)));
        ll aMin = nMin < 0 ? -nMin : nMin;
        ll startMaj = kPos.fxStartMaj, startMin = kPos.fxStartMin, deltaMaj = kPos.fxDeltaMaj;
        ll deltaMin = kPos.fxDeltaMin, len = kPos.fxLen;
        if ((ulFlags & uDrw_LF_WIDE_S) && (ulFlags & uDrw_LF_WIDE_2))
        {
            startMaj -= nMaj >> 2;
            startMin -= nMin >> 2;
            deltaMaj += nMaj >> 1;
            deltaMin += nMin >> 1;
            len += W >> 2;
            if (F != 0)
            {
                deltaMaj += (nMaj >> 10) * (F >> 8);
                len += (F >> 8) * (W >> 11);
            }
        }
        else if (ulFlags & uDrw_LF_WIDE_S)
        {
            startMaj -= nMaj >> 1;
            startMin -= nMin >> 1;
            deltaMaj += nMaj;
            deltaMin += nMin;
            len += W >> 1;
            if (F != 0)
            {
                deltaMaj += (nMaj >> 9) * (F >> 8);
                len += (W >> 10) * (F >> 8);
            }
        }
        else
        {
            deltaMaj += kPos.fxNormalMaj;
            deltaMin += kPos.fxNormalMin;
        }
        const ll endMaj = startMaj + deltaMaj;
        const ll span = (nMin >> 8) * (S >> 8) + nMaj;
        ll spanInc = 0;
        if (F != 0)
        {
            const uB_Value vGrow = static_cast<uB_Value>(
                uDrw_TruncToInt(static_cast<uB_Value>(span) * (1.0f / 65536.0f) * static_cast<uB_Value>(F)));
            spanInc = uDrw_TruncToInt(vGrow / (static_cast<uB_Value>(deltaMaj) * (1.0f / 65536.0f)));
        }
        const ll p0 = startMaj - aMin;
        const ll m0 = startMin - (S >> 8) * (aMin >> 8);
        const ll posMaj = (p0 + 0x7FFF) & ~0xFFFFll;
        const ll mid1Maj = ((startMaj + aMin) & ~0xFFFFll) + 0x10000;
        if (F != 0)
            aMin += uDrw_TruncToInt(static_cast<uB_Value>(F) * (static_cast<uB_Value>(aMin) * (1.0f / 65536.0f)));
        const ll mid2Maj = (endMaj - aMin) & ~0xFFFFll;
        const ll endLoop = endMaj + aMin;
        ll posMin = uDrw_TruncToInt(static_cast<uB_Value>(S) * (static_cast<uB_Value>(posMaj - p0) * (1.0f / 65536.0f))) +
                    m0;
        if (!(ulFlags & uDrw_LF_HQ_AA))
            posMin += 0x8000;
        else if (ulFlags & uDrw_LF_AA_CLIP_END_PART_CORRECTION)
            posMin += 0x8000;
        // A band beyond what 16.16 holds (a huge width at the surface's far side) is not drawn.
        const ll all[] = {startMaj, startMin, deltaMaj, deltaMin, len, span, spanInc, posMaj, mid1Maj, mid2Maj, endLoop,
                          posMin};
        for (ll v : all)
            if (v < INT32_MIN || v > INT32_MAX - 0x20000)
                return;
        kPos.fxStartMaj = static_cast<uB_Fixed>(startMaj);
        kPos.fxStartMin = static_cast<uB_Fixed>(startMin);
        kPos.fxDeltaMaj = static_cast<uB_Fixed>(deltaMaj);
        kPos.fxDeltaMin = static_cast<uB_Fixed>(deltaMin);
        kPos.fxLen = static_cast<uB_Fixed>(len);
        rasterData kData;
        kData.fxPosMaj = static_cast<uB_Fixed>(posMaj);
        kData.fxMid1Maj = static_cast<uB_Fixed>(mid1Maj);
        kData.fxMid2Maj = static_cast<uB_Fixed>(mid2Maj);
        kData.fxEndMaj = static_cast<uB_Fixed>(endLoop);
        kData.fxPosMin = static_cast<uB_Fixed>(posMin);
        kData.fxIncMin = fxIncMin;
        kData.fxSpan = static_cast<uB_Fixed>(span);
        kData.fxSpanInc = static_cast<uB_Fixed>(spanInc);
        pRaster(pBitmap, kStyle, kData, kPos, ulFlags);
    }

    // Lines at least as long as they are wide: the start corner, the middle as plain spans,
    // and the far corner measured from the end point.
    static void rasterLongV(uDrw_Bitmap* pBitmap, const Style& kStyle, const rasterData& kData, const octantData& kPos,
                            uB_Flag flags)
    {
        (void)flags;
        if constexpr (bSolid)
        {
            Stepper k(kData, kPos);
            for (; k.maj <= kData.fxMid1Maj; k.Next())
                Render::RenderSpanEdge(pBitmap, k.Maj(), k.Y1(), k.Y2(), k.Dist(), kPos.fxNormalMin, kStyle);
            for (; k.maj < kData.fxMid2Maj; k.Next())
                Render::RenderSpan(pBitmap, k.Maj(), k.Y1(), k.Y2(), kStyle);
            if (k.maj >= kData.fxEndMaj)
                return;
            // The far corner, by the distance from the end point.
            const uB_Value vNegMaj = static_cast<uB_Value>(-static_cast<long long>(kPos.fxNormalMaj)) * (1.0f / 65536.0f);
            const uB_Value vNegMin = static_cast<uB_Value>(-static_cast<long long>(kPos.fxNormalMin)) * (1.0f / 65536.0f);
            const long long llEndMaj = static_cast<long long>(kPos.fxStartMaj) + kPos.fxDeltaMaj;
            const long long llEndMin = static_cast<long long>(kPos.fxStartMin) + kPos.fxDeltaMin;
            uB_UInt uiDistE = static_cast<uB_UInt>(
                uDrw_TruncToInt(static_cast<uB_Value>((k.maj & ~0xFFFFll) - llEndMaj) * vNegMaj) +
                uDrw_TruncToInt(static_cast<uB_Value>(k.min - k.span - llEndMin) * vNegMin));
            const uB_Fixed fxNegNormalMin = static_cast<uB_Fixed>(0u - static_cast<uB_UInt>(kPos.fxNormalMin));
            for (; k.maj < kData.fxEndMaj; k.Next(), uiDistE -= k.distInc)
                Render::RenderSpanEdge(pBitmap, k.Maj(), k.Y1(), k.Y2(), static_cast<uB_Fixed>(uiDistE),
                                       fxNegNormalMin, kStyle);
        }
        else
            (void)pBitmap, (void)kStyle, (void)kData, (void)kPos;
    }
    // Lines wider than they are long: every span limited by both ends.
    static void rasterShort(uDrw_Bitmap* pBitmap, const Style& kStyle, const rasterData& kData, const octantData& kPos,
                            uB_Flag flags)
    {
        (void)flags;
        if constexpr (bSolid)
            Short(pBitmap, kStyle, kData, kPos, &Render::RenderSpan2Edge);
        else
            (void)pBitmap, (void)kStyle, (void)kData, (void)kPos;
    }
    static void rasterShortClip(uDrw_Bitmap* pBitmap, const Style& kStyle, const rasterData& kData,
                                const octantData& kPos, uB_Flag flags)
    {
        if constexpr (bSolid)
            ShortClip<false>(pBitmap, kStyle, kData, kPos, flags, &Render::RenderSpan2Edge);
        else
            (void)pBitmap, (void)kStyle, (void)kData, (void)kPos, (void)flags;
    }
    static void rasterPatternV(uDrw_Bitmap* pBitmap, const Style& kStyle, const rasterData& kData,
                               const octantData& kPos, uB_Flag flags)
    {
        (void)flags;
        if constexpr (!bSolid)
        {
            PatternSetUp(kStyle, kData, kPos);
            Short(pBitmap, kStyle, kData, kPos, &Render::RenderSpanPattern2Edge);
        }
        else
            (void)pBitmap, (void)kStyle, (void)kData, (void)kPos;
    }
    static void rasterPatternClip(uDrw_Bitmap* pBitmap, const Style& kStyle, const rasterData& kData,
                                  const octantData& kPos, uB_Flag flags)
    {
        if constexpr (!bSolid)
        {
            if (!bAARender && (flags & (uDrw_LF_ANTIALIAS | uDrw_LF_HQ_AA)))
                return;
            PatternSetUp(kStyle, kData, kPos);
            ShortClip<true>(pBitmap, kStyle, kData, kPos, flags, &Render::RenderSpanPattern2Edge);
        }
        else
            (void)pBitmap, (void)kStyle, (void)kData, (void)kPos, (void)flags;
    }

private:
    static constexpr bool bSolid = std::is_same<Style, uDrw_Color>::value;
    // The anti-aliased renderers also have a span writer clipped per pixel.
    static constexpr bool bAARender = Render::bAntiAliased;

    typedef void (*Span2EdgeFn)(uDrw_Bitmap*, uB_Fixed, uB_Fixed, uB_Fixed, uB_Fixed, uB_Fixed, uB_Fixed, uB_Fixed,
                                Style);

    // The stepping state of the loops: positions in 64 bits (the loop bound may lie near the
    // top of the 16.16 range), the distance of each span's first point along the line in 32.
    struct Stepper
    {
        long long maj, min, span;
        const long long incMin, spanInc;
        uB_UInt dist, distInc;
        Stepper(const rasterData& kData, const octantData& kPos)
            : maj(kData.fxPosMaj), min(kData.fxPosMin), span(kData.fxSpan), incMin(kData.fxIncMin),
              spanInc(kData.fxSpanInc)
        {
            const uB_Value vNMaj = static_cast<uB_Value>(kPos.fxNormalMaj) * (1.0f / 65536.0f);
            const uB_Value vNMin = static_cast<uB_Value>(kPos.fxNormalMin) * (1.0f / 65536.0f);
            dist = static_cast<uB_UInt>(uDrw_TruncToInt(static_cast<uB_Value>((maj & ~0xFFFFll) - kPos.fxStartMaj) * vNMaj)) +
                   static_cast<uB_UInt>(uDrw_TruncToInt(static_cast<uB_Value>(min - span - kPos.fxStartMin) * vNMin));
            distInc = static_cast<uB_UInt>(kPos.fxNormalMaj) +
                      static_cast<uB_UInt>(uDrw_TruncToInt(static_cast<uB_Value>(incMin - spanInc) * vNMin));
        }
        uB_Fixed Maj() const { return static_cast<uB_Fixed>(maj); }
        uB_Fixed Y1() const { return static_cast<uB_Fixed>(min - span); }
        uB_Fixed Y2() const { return static_cast<uB_Fixed>(min + span); }
        uB_Fixed Dist() const { return static_cast<uB_Fixed>(dist); }
        void Next()
        {
            maj += 65536;
            min += incMin;
            span += spanInc;
            dist += distInc;
        }
    };

    // The float set-up of one octant; with clip ranges, the clipped loop.
    static void WideLineSetUp(uDrw_Bitmap* pBitmap, uB_Value vStartMaj, uB_Value vStartMin, uB_Value vDeltaMaj,
                              uB_Value vDeltaMin, const Style& kStyle, uB_Value vStartWidth, uB_Value vDeltaWidth,
                              uB_Flag ulFlags, const uDrw_Line_clipRange* pkMajClip,
                              const uDrw_Line_clipRange* pkMinClip)
    {
        const uB_Value w = vStartWidth < 1.0f ? 1.0f : vStartWidth;
        const uB_Value vFactor = vDeltaWidth == 0.0f ? 0.0f : vDeltaWidth / w;
        const uB_Value vLen = std::sqrt(vDeltaMaj * vDeltaMaj + vDeltaMin * vDeltaMin);
        if (!(vLen > 0.0001f))
            return;
        const uB_Value vSlope = vDeltaMaj > 0.1f ? vDeltaMin / vDeltaMaj : 0.0f;
        // Points, the end point, the length and the widths must all have a 16.16 form.
        const uB_Value avAll[] = {vStartMaj, vStartMin, vDeltaMaj, vDeltaMin, vStartMaj + vDeltaMaj,
                                  vStartMin + vDeltaMin, vLen, w, w + vDeltaWidth};
        for (uB_Value v : avAll)
            if (!uDrw_LineSetup::FitsFixed(v))
                return;
        octantData kPos;
        kPos.fxStartMaj = uDrw_ValueToFixed(vStartMaj);
        kPos.fxStartMin = uDrw_ValueToFixed(vStartMin);
        kPos.fxDeltaMaj = uDrw_ValueToFixed(vDeltaMaj);
        kPos.fxDeltaMin = uDrw_ValueToFixed(vDeltaMin);
        const uB_Value vInvLen = 1.0f / vLen;
        kPos.fxNormalMaj = uDrw_ValueToFixed(vDeltaMaj * vInvLen);
        kPos.fxNormalMin = uDrw_ValueToFixed(vDeltaMin * vInvLen);
        kPos.fxLen = uDrw_ValueToFixed(vLen);
        rasterLoop pRaster;
        if (pkMajClip != nullptr)
        {
            kPos.kMajClip = *pkMajClip;
            kPos.kMinClip = *pkMinClip;
            pRaster = bSolid ? &rasterShortClip : &rasterPatternClip;
        }
        else
        {
            kPos.kMajClip = kPos.kMinClip = uDrw_Line_clipRange{0, 0};
            pRaster = !bSolid ? &rasterPatternV : (w > vLen ? &rasterShort : &rasterLongV);
        }
        WideLineInner(pBitmap, kPos, uDrw_ValueToFixed(vSlope), kStyle, uDrw_ValueToFixed(w),
                      uDrw_ValueToFixed(vFactor), ulFlags, pRaster);
    }

    // Every span limited by both ends, written by the solid or the pattern two-edge writer.
    static void Short(uDrw_Bitmap* pBitmap, const Style& kStyle, const rasterData& kData, const octantData& kPos,
                      Span2EdgeFn pfnSpan)
    {
        const uB_Fixed fxDist2 = uDrw_WrapAdd(kPos.fxLen, 65536);
        for (Stepper k(kData, kPos); k.maj <= kData.fxEndMaj; k.Next())
            pfnSpan(pBitmap, k.Maj(), k.Y1(), k.Y2(), k.Dist(), kPos.fxNormalMin, fxDist2, 0, kStyle);
    }

    // Spans clipped to the octant's ranges. The distance is stepped over the hidden spans
    // before the major range too, so the first visible span is the unclipped one.
    template <bool bPattern>
    static void ShortClip(uDrw_Bitmap* pBitmap, const Style& kStyle, const rasterData& kData, const octantData& kPos,
                          uB_Flag flags, Span2EdgeFn pfnSpan)
    {
        const uB_Fixed fxDist2 = uDrw_WrapAdd(kPos.fxLen, 65536);
        const uDrw_Line_clipRange &kMaj = kPos.kMajClip, &kMin = kPos.kMinClip;
        const long long llLast = kMaj.fxMax < kData.fxEndMaj ? kMaj.fxMax : kData.fxEndMaj;
        const bool bPerPixel = bAARender && (flags & (uDrw_LF_ANTIALIAS | uDrw_LF_HQ_AA)) != 0;
        for (Stepper k(kData, kPos); k.maj <= llLast; k.Next())
        {
            const long long y1 = k.min - k.span, y2 = k.min + k.span;
            if constexpr (bAARender)
                if (bPerPixel)
                {
                    if constexpr (bPattern)
                        Render::RenderSpanPattern2Edge(pBitmap, k.Maj(), k.Y1(), k.Y2(), k.Dist(), kPos.fxNormalMin,
                                                       fxDist2, 0, kStyle, kMin.fxMax, kMin.fxMin, kMaj.fxMax,
                                                       kMaj.fxMin);
                    else
                        Render::RenderSpan2Edge(pBitmap, k.Maj(), k.Y1(), k.Y2(), k.Dist(), kPos.fxNormalMin, fxDist2,
                                                0, kStyle, kMin.fxMax, kMin.fxMin, kMaj.fxMax, kMaj.fxMin);
                    continue;
                }
            if (kMin.fxMin > y2 || y1 > static_cast<long long>(kMin.fxMax) + 65536 || kMaj.fxMin > k.maj)
                continue;
            long long y2c = y2 < kMin.fxMax ? y2 : kMin.fxMax;
            const long long c = y1 < kMin.fxMin ? y1 - kMin.fxMin : 0;
            long long y1c = y1 - c;
            if (y2c < y1c)
            {
                if (kMin.fxMin > y2c)
                    y1c = y2c = kMin.fxMin;
                else
                    y1c = y2c;
            }
            pfnSpan(pBitmap, k.Maj(), static_cast<uB_Fixed>(y1c), static_cast<uB_Fixed>(y2c), k.Dist(),
                    kPos.fxNormalMin, fxDist2, static_cast<uB_Fixed>(c), kStyle);
        }
    }

    // The pattern coordinate of the octant's start and its steps, from the caller's start point.
    static void PatternSetUp(const Style& kStyle, const rasterData& kData, const octantData& kPos)
    {
        if constexpr (!bSolid)
        {
            const Stepper k(kData, kPos);
            const uB_Value vMul = static_cast<uB_Value>(kStyle->fxTexMul) * (1.0f / 65536.0f);
            kStyle->fxTexInc = uDrw_TruncToInt(static_cast<uB_Value>(kPos.fxNormalMin) * vMul);
            const uB_Fixed fxStepMaj = uDrw_TruncToInt(static_cast<uB_Value>(static_cast<uB_Fixed>(k.distInc)) * vMul);
            const uB_UInt uiOff = static_cast<uB_UInt>(kPos.fxStartMaj) -
                                  static_cast<uB_UInt>(uDrw_ValueToFixed(Render::GetMajFromVector(kStyle->kStart)));
            const uB_UInt uiTex = static_cast<uB_UInt>(uDrw_TruncToInt(
                static_cast<uB_Value>(static_cast<uB_Fixed>(uiOff & ~0xFFFFu)) *
                (static_cast<uB_Value>(fxStepMaj) * (1.0f / 65536.0f))));
            if (!kStyle->bFlip)
            {
                kStyle->aclColors = kStyle->aclColorBase;
                kStyle->fxTex = static_cast<uB_Fixed>(uiTex + static_cast<uB_UInt>(kStyle->fxTexOffset));
            }
            else
            {
                kStyle->aclColors = kStyle->aclColorBase + 256;
                kStyle->fxTex = static_cast<uB_Fixed>(uiTex + (0x1000000u - static_cast<uB_UInt>(kStyle->fxTexOffset)));
            }
        }
        else
            (void)kStyle, (void)kData, (void)kPos;
    }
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
        uDrw_Line_patternStyle kPattern(kStart);
        if ((kWidths.ulFlags & uDrw_LF_PATTERN) && !uDrw_LineSetup::PreparePattern(pBitmap, kStart, kEnd, kWidths, kPattern))
            return;
        const uB_Flag ulLineFlags = kWidths.ulFlags;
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

    // The wide line without clipping: the caller promises that the band lies in the bitmap.
    static void WideLineClipped(uDrw_Bitmap* pBitmap, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd,
                                uDrw_Color kColor, uB_Value vStartWidth, uB_Value vEndWidth, uB_Flag ulFlags,
                                void* pvStyle)
    {
        Wide(pBitmap, kStart, kEnd, kColor, vStartWidth, vEndWidth, ulFlags, pvStyle, nullptr);
    }
    // The wide line clipped to the bitmap's clip rectangle, half a pixel narrower.
    static void WideLineOnEdge(uDrw_Bitmap* pBitmap, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd,
                               uDrw_Color kColor, uB_Value vStartWidth, uB_Value vEndWidth, uB_Flag ulFlags,
                               void* pvStyle)
    {
        const uDrw_Line_clipRange akClip[2] = {
            {static_cast<uB_Fixed>(pBitmap->GetClipMinX() << 16), static_cast<uB_Fixed>(pBitmap->GetClipMaxX() << 16)},
            {static_cast<uB_Fixed>(pBitmap->GetClipMinY() << 16), static_cast<uB_Fixed>(pBitmap->GetClipMaxY() << 16)}};
        Wide(pBitmap, kStart, kEnd, kColor, vStartWidth - 0.5f, vEndWidth - 0.5f, ulFlags, pvStyle, akClip);
    }

    // A filled disc: up to four weighted pixels for radii up to 1, else a scan of its bounding
    // square with the inside measured by a quadratic stepped per pixel.
    static void DrawDot(uDrw_Bitmap* pkDest, uB_Value vCenterX, uB_Value vCenterY, uB_Value vRadius,
                        uDrw_Color kColor, uB_Flag uiFlag)
    {
        if (!uDrw_LineSetup::FitsFixed(vCenterX) || !uDrw_LineSetup::FitsFixed(vCenterY) ||
            !uDrw_LineSetup::FitsFixed(vRadius))
            return;
        const long long llMinX = pkDest->GetClipMinX(), llMinY = pkDest->GetClipMinY();
        const long long llMaxX = pkDest->GetClipMaxX(), llMaxY = pkDest->GetClipMaxY();
        const P1 px = A1::ColorToPixel(kColor);
        if (vRadius <= 1.0f)
        {
            const uB_Int ix = uDrw_TruncToInt(vCenterX), iy = uDrw_TruncToInt(vCenterY);
            if (ix < llMinX || iy < llMinY || ix > llMaxX || iy > llMaxY)
                return;
            if (!(uiFlag & uDrw_LF_ANTIALIAS))
            {
                A1::PutPixel(Offset(pkDest, ix, iy), px);
                return;
            }
            const uB_Int fx = (uDrw_ValueToFixed(vCenterX) >> 8) & 255, fy = (uDrw_ValueToFixed(vCenterY) >> 8) & 255;
            const uB_UByte* g = g_uDrw_ubGammaRamp;
            if (fx != 0 && fy != 0)
            {
                Partial(Offset(pkDest, ix, iy), px, g[((255 - fx) * (255 - fy)) >> 8]);
                if (ix + 1 >= llMaxX)
                    return;
                Partial(Offset(pkDest, ix + 1, iy), px, g[(fx * (255 - fy)) >> 8]);
                if (iy + 1 >= llMaxY)
                    return;
                Partial(Offset(pkDest, ix + 1, iy + 1), px, g[(fx * fy) >> 8]);
                Partial(Offset(pkDest, ix, iy + 1), px, g[((255 - fx) * fy) >> 8]);
            }
            else if (fy != 0)
            {
                Partial(Offset(pkDest, ix, iy), px, g[255 - fy]);
                if (iy + 1 < llMaxY)
                    Partial(Offset(pkDest, ix, iy + 1), px, g[fy]);
            }
            else if (fx != 0)
            {
                Partial(Offset(pkDest, ix, iy), px, g[255 - fx]);
                if (ix + 1 < llMaxX)
                    Partial(Offset(pkDest, ix + 1, iy), px, g[fx]);
            }
            else
                Full(Offset(pkDest, ix, iy), px);
            return;
        }
        uB_Value R;
        if (uiFlag & uDrw_LF_HQ_AA)
        {
            if (vRadius < 6.0f)
            {
                uiFlag &= ~static_cast<uB_Flag>(uDrw_LF_HQ_AA);
                R = vRadius + 0.25f;
            }
            else
                R = vRadius + 0.5f;
        }
        else if (!(uiFlag & uDrw_LF_ANTIALIAS))
        {
            R = vRadius + 0.5f;
            if (R < 1.5f)
                R = 1.5f;
        }
        else
            R = vRadius + 0.25f;
        const long long n = 2 * static_cast<long long>(std::ceil(R)) + 1;
        const uB_Value vLeft = vCenterX - R, vTop = vCenterY - R;
        long long x0 = uDrw_TruncToInt(vLeft), y0 = uDrw_TruncToInt(vTop);
        const long long skipX = x0 < llMinX ? llMinX - x0 : 0, skipY = y0 < llMinY ? llMinY - y0 : 0;
        x0 += skipX;
        y0 += skipY;
        long long w = n - skipX, h = n - skipY;
        if (x0 + w > llMaxX)
            w = llMaxX - x0 + 1;
        if (y0 + h > llMaxY)
            h = llMaxY - y0 + 1;
        if (w < 1 || h < 1)
            return;
        const uB_Value fxo = (vLeft - static_cast<uB_Value>(uDrw_TruncToInt(vLeft))) * 0.5f;
        const uB_Value fyo = (vTop - static_cast<uB_Value>(uDrw_TruncToInt(vTop))) * 0.5f;
        const uB_Value k = -1.0f / (R + R);
        long long X = 2ll * uDrw_TruncToInt(65536.0f * (2.0f * k * fxo * fxo - fxo)) - uDrw_TruncToInt(65536.0f * R) / 2;
        long long Y = 2ll * uDrw_TruncToInt(65536.0f * (2.0f * k * fyo * fyo - fyo));
        long long DX = uDrw_TruncToInt(65536.0f * ((1.0f - 4.0f * fxo) * k + 1.0f));
        long long DY = uDrw_TruncToInt(65536.0f * ((1.0f - 4.0f * fyo) * k + 1.0f));
        long long DD = 2ll * uDrw_TruncToInt(65536.0f * k);
        const bool bAA = (uiFlag & uDrw_LF_ANTIALIAS) != 0;
        if (bAA && (uiFlag & uDrw_LF_HQ_AA))
        {
            // The rim's weight ramps over two pixels.
            X >>= 1, DX >>= 1, Y >>= 1, DY >>= 1, DD >>= 1;
        }
        // Into the clipped box, so that its pixels keep the measure of the uncut dot.
        X += skipX * DX + ((skipX - 1) * skipX / 2) * DD;
        DX += skipX * DD;
        Y += skipY * DY + ((skipY - 1) * skipY / 2) * DD;
        DY += skipY * DD;
        const long long llFull = bAA ? 65536 : 32769;
        for (long long j = 0; j < h; ++j, Y += DY, DY += DD)
        {
            P2 o = Offset(pkDest, static_cast<uB_Int>(x0), static_cast<uB_Int>(y0 + j));
            long long D = X + Y, dD = DX;
            bool bRun = false;
            for (long long i = 0; i < w;)
            {
                long long cnt = 1;
                if (D >= llFull)
                {
                    // The first full pixel of a row starts a run that mirrors the part before
                    // it: no test until the run ends.
                    const long long L = w - 2 * i - skipX - 3;
                    if (!bRun && L > 1)
                        cnt = L;
                    bRun = true;
                    if (bAA && bMustBlendAA)
                        for (long long e = i + cnt; i < e; ++i, A1::IncX(pkDest, o))
                            Full(o, px);
                    else
                    {
                        A1::PutSpan(o, px, static_cast<uB_Int>(cnt));
                        i += cnt;
                    }
                    D += cnt * dD + (cnt * (cnt - 1) / 2) * DD;
                    dD += cnt * DD;
                    continue;
                }
                if (bAA && D > 0)
                    Partial(o, px, static_cast<uB_UByte>((D >> 8) & 255));
                ++i, A1::IncX(pkDest, o), D += dD, dD += DD;
            }
        }
    }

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
    typedef typename A1::Offset Offset_t;
    static Offset_t Offset(const uDrw_Bitmap* pBitmap, uB_Int x, uB_Int y)
    {
        Offset_t o;
        A1::GetOffset(pBitmap, x, y, o);
        return o;
    }
    // A dot's pixel of partial and of full weight, by whether the format must blend.
    static void Partial(Offset_t o, P1 px, uB_UByte a)
    {
        if (bMustBlendAA)
            A1::BlendPixelSrcAlpha(o, px, a);
        else
            A1::BlendPixel(o, px, a);
    }
    static void Full(Offset_t o, P1 px)
    {
        if (bMustBlendAA)
            A1::BlendPixelSrcAlpha(o, px, 255);
        else
            A1::PutPixel(o, px);
    }

    // Octant choice, reversal and the octant class of a wide line; akClip (x range, y range)
    // for the clipped path, else null.
    static void Wide(uDrw_Bitmap* pBitmap, const uDrw_Vector2& kStart, const uDrw_Vector2& kEnd, uDrw_Color kColor,
                     uB_Value vStartWidth, uB_Value vEndWidth, uB_Flag ulFlags, void* pvStyle,
                     const uDrw_Line_clipRange* akClip)
    {
        uB_Value dx = kEnd.x - kStart.x, dy = kEnd.y - kStart.y, dw = vEndWidth - vStartWidth;
        const uDrw_Vector2* pkFrom = &kStart;
        uB_Value ws = vStartWidth;
        const bool bXMajor = std::fabs(dx) > std::fabs(dy);
        const Pattern pkPattern = static_cast<Pattern>(pvStyle);
        const bool bPattern = (ulFlags & uDrw_LF_PATTERN) != 0;
        if ((bXMajor ? dx : dy) < 0.0f)
        {
            dx = -dx, dy = -dy, dw = -dw;
            pkFrom = &kEnd;
            ws = vEndWidth;
            if (bPattern)
                pkPattern->bFlip = true;
        }
        const int iQuality = (ulFlags & uDrw_LF_HQ_AA) ? 2 : ((ulFlags & uDrw_LF_ANTIALIAS) ? 1 : 0);
        const uB_Value a[] = {bXMajor ? pkFrom->x : pkFrom->y, bXMajor ? pkFrom->y : pkFrom->x, bXMajor ? dx : dy,
                              bXMajor ? dy : dx, ws, dw};
        const uDrw_Line_clipRange* pkMaj = akClip == nullptr ? nullptr : &akClip[bXMajor ? 0 : 1];
        uDrw_Line_clipRange kMin{0, 0};
        if (akClip != nullptr)
        {
            kMin = akClip[bXMajor ? 1 : 0];
            // One more row (or column) for the anti-aliased fringe: the clipped anti-aliased
            // writer takes the range's end as exclusive.
            if (iQuality != 0)
                kMin.fxMax += 65536;
        }
        if (bXMajor)
        {
            if (bPattern)
                WideOf<OctantVPattern, OctantVPattern_AA, OctantVPattern_HQAA>(iQuality, pBitmap, a, pkPattern,
                                                                               ulFlags, pkMaj, kMin);
            else
                WideOf<OctantV, OctantV_AA, OctantV_HQAA>(iQuality, pBitmap, a, kColor, ulFlags, pkMaj, kMin);
        }
        else if (bPattern)
            WideOf<OctantHPattern, OctantHPattern_AA, OctantHPattern_HQAA>(iQuality, pBitmap, a, pkPattern, ulFlags,
                                                                           pkMaj, kMin);
        else
            WideOf<OctantH, OctantH_AA, OctantH_HQAA>(iQuality, pBitmap, a, kColor, ulFlags, pkMaj, kMin);
    }
    // a: start major, start minor, delta major, delta minor, start width, width change.
    template <class OPlain, class OAA, class OHQAA, class Style>
    static void WideOf(int iQuality, uDrw_Bitmap* pBitmap, const uB_Value (&a)[6], const Style& kStyle,
                       uB_Flag ulFlags, const uDrw_Line_clipRange* pkMaj, const uDrw_Line_clipRange& kMin)
    {
        if (iQuality == 2)
            WideIn<OHQAA>(pBitmap, a, kStyle, ulFlags, pkMaj, kMin);
        else if (iQuality == 1)
            WideIn<OAA>(pBitmap, a, kStyle, ulFlags, pkMaj, kMin);
        else
            WideIn<OPlain>(pBitmap, a, kStyle, ulFlags, pkMaj, kMin);
    }
    template <class O, class Style>
    static void WideIn(uDrw_Bitmap* pBitmap, const uB_Value (&a)[6], const Style& kStyle, uB_Flag ulFlags,
                       const uDrw_Line_clipRange* pkMaj, const uDrw_Line_clipRange& kMin)
    {
        if (pkMaj == nullptr)
            O::WideLineOctant(pBitmap, a[0], a[1], a[2], a[3], kStyle, a[4], a[5], ulFlags);
        else
            O::WideLineOctantClip(pBitmap, a[0], a[1], a[2], a[3], kStyle, a[4], a[5], ulFlags, *pkMaj, kMin);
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
