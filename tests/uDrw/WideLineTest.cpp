// Tests of the wide lines: end treatment and stepping set-up, the raster loops' bounds and clipping, patterns, round caps, seeded lines with a guard band, and anti-aliased bands against cairo strokes.
#include "LineTestConstants.h"
#include "BlitReference.h"
#include "FormatExamples.h"
#include "LinePatternFixture.h"
#include "LineRecords.h"
#include "LineReference.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_Linedraw.h"
#include "uDrw_Pattern.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_Screen.h"
#include "uDrw_SpanRender.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{
typedef uDrw_Linedraw<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_PixelARGB32_Access, true> L;
typedef uDrw_RenderState RS;

const uB_Flag S = uDrw_LF_WIDE_S, S2 = uDrw_LF_WIDE_2;
const uB_Flag NC = uDrw_LF_DO_NOT_CLIP, PAT = uDrw_LF_PATTERN;

bool SamePixels(uDrw_Bitmap& a, uDrw_Bitmap& b)
{
    return std::equal(Pixels(a), Pixels(a) + a.GetWidth() * a.GetHeight(), Pixels(b));
}
const uB_Fixed ONE = 65536;

// What WideLineInner hands to its loop.
rasterData g_kData;
octantData g_kPos;
uB_Flag g_ulFlags;
void Capture(uDrw_Bitmap*, const uDrw_Color&, const rasterData& kData, const octantData& kPos, uB_Flag ulFlags)
{
    g_kData = kData;
    g_kPos = kPos;
    g_ulFlags = ulFlags;
}

octantData Octant(uB_Value sMaj, uB_Value sMin, uB_Value dMaj, uB_Value dMin)
{
    const uB_Value len = std::sqrt(dMaj * dMaj + dMin * dMin);
    octantData k{};
    k.fxStartMaj = uDrw_ValueToFixed(sMaj);
    k.fxStartMin = uDrw_ValueToFixed(sMin);
    k.fxDeltaMaj = uDrw_ValueToFixed(dMaj);
    k.fxDeltaMin = uDrw_ValueToFixed(dMin);
    k.fxNormalMaj = uDrw_ValueToFixed(dMaj * (1.0f / len));
    k.fxNormalMin = uDrw_ValueToFixed(dMin * (1.0f / len));
    k.fxLen = uDrw_ValueToFixed(len);
    return k;
}

class WideLineTest : public LinePatternFixture
{
};
}  // namespace

// ---- stepping set-up ----

// The end treatment by flags, on a line from (10, 20) along x by 30, width 8.
TEST_F(WideLineTest, EndTreatmentByFlags)
{
    uDrw_BitmapARGB32 b(nullptr, 4, 4, uDrw::BBT_UDRW);
    const struct
    {
        const char* pcName;
        uB_Flag f;
        uB_Value vStart, vDelta, vLen;
    } akCases[] = {
        {"S and 2: an eighth of the width at each end", S | S2, 9, 32, 32},
        {"S: a quarter of the width at each end", S, 8, 34, 34},
        {"none: one pixel at the far end", 0, 10, 31, 30},
        {"T alone acts as none", uDrw_LF_WIDE_T, 10, 31, 30},
        {"2 alone acts as none", S2, 10, 31, 30},
    };
    for (const auto& k : akCases)
    {
        octantData kPos = Octant(10, 20, 30, 0);
        L::OctantV::WideLineInner(&b, kPos, 0, cuiWhite, 8 * ONE, 0, k.f, &Capture);
        EXPECT_EQ(g_kPos.fxStartMaj, uDrw_ValueToFixed(k.vStart)) << k.pcName;
        EXPECT_EQ(g_kPos.fxDeltaMaj, uDrw_ValueToFixed(k.vDelta)) << k.pcName;
        EXPECT_EQ(g_kPos.fxLen, uDrw_ValueToFixed(k.vLen)) << k.pcName;
        EXPECT_EQ(g_kPos.fxStartMin, 20 * ONE) << k.pcName;
        // A horizontal line: the span is the half width, there are no corners.
        EXPECT_EQ(g_kData.fxSpan, 4 * ONE) << k.pcName;
        EXPECT_EQ(g_kData.fxSpanInc, 0) << k.pcName;
        EXPECT_EQ(g_kData.fxPosMaj, g_kPos.fxStartMaj) << k.pcName;
        EXPECT_EQ(g_kData.fxEndMaj, g_kPos.fxStartMaj + g_kPos.fxDeltaMaj) << k.pcName;
        EXPECT_EQ(g_kData.fxPosMin, 20 * ONE + 0x8000) << k.pcName;
        EXPECT_EQ(g_ulFlags, k.f) << k.pcName;
    }
}

TEST_F(WideLineTest, SpanSlopeTaperAndFarCorner)
{
    uDrw_BitmapARGB32 b(nullptr, 4, 4, uDrw::BBT_UDRW);
    // 3-4-5 line, width 10: half width 5 gives nMaj 4, nMin 3, a span of 3 * 0.75 + 4 = 6.25
    // (5 / cos) and a corner of 3 pixels at each end.
    octantData kPos = Octant(10, 10, 40, 30);
    L::OctantV::WideLineInner(&b, kPos, uDrw_ValueToFixed(0.75f), cuiWhite, 10 * ONE, 0, 0, &Capture);
    const rasterData kEven = g_kData;
    EXPECT_NEAR(kEven.fxSpan, uDrw_ValueToFixed(6.25f), 300);
    EXPECT_EQ(kEven.fxSpanInc, 0);
    EXPECT_NEAR(kEven.fxEndMaj - (g_kPos.fxStartMaj + g_kPos.fxDeltaMaj), 3 * ONE, 8);
    EXPECT_EQ(kEven.fxPosMaj, 7 * ONE);
    // The corner's 3 pixels come out a hair short (the unit normal is truncated): 10 + 2.99..
    // rounds down to 12, and the start phase ends at 13.
    EXPECT_EQ(kEven.fxMid1Maj, 13 * ONE);
    // With the first span at the corner, its centre lies 0.75 * 3 above the start, plus the
    // half pixel of the rounding.
    EXPECT_NEAR(kEven.fxPosMin, uDrw_ValueToFixed(10.0f - 2.25f + 0.5f), 300);

    // Twice the width at the far end (factor 1): the span grows per major step and the far
    // corner is sized by the far width.
    kPos = Octant(10, 10, 40, 30);
    L::OctantV::WideLineInner(&b, kPos, uDrw_ValueToFixed(0.75f), cuiWhite, 10 * ONE, ONE, 0, &Capture);
    EXPECT_GT(g_kData.fxSpanInc, 0);
    EXPECT_NEAR(static_cast<double>(g_kData.fxSpanInc) * 41 / ONE, 6.25, 0.2);
    EXPECT_NEAR(g_kData.fxEndMaj - (g_kPos.fxStartMaj + g_kPos.fxDeltaMaj), 6 * ONE, 16);
    EXPECT_EQ(g_kData.fxPosMaj, kEven.fxPosMaj);
    // Narrowing: a negative step.
    kPos = Octant(10, 10, 40, 30);
    L::OctantV::WideLineInner(&b, kPos, uDrw_ValueToFixed(0.75f), cuiWhite, 10 * ONE, -ONE / 2, 0, &Capture);
    EXPECT_LT(g_kData.fxSpanInc, 0);

    // HQAA leaves the minor position at the exact centre unless the clipped path's
    // correction asks for the half pixel.
    for (const auto& c : {std::make_pair(HQ, 0), std::make_pair(HQ | uDrw_LF_AA_CLIP_END_PART_CORRECTION, 0x8000),
                          std::make_pair(AA, 0x8000)})
    {
        kPos = Octant(10, 20, 30, 0);
        L::OctantV_HQAA::WideLineInner(&b, kPos, 0, cuiWhite, 8 * ONE, 0, c.first | S, &Capture);
        EXPECT_EQ(g_kData.fxPosMin, 20 * ONE + c.second) << c.first;
    }
}

// ---- raster loops ----

// A horizontal band from (6, 10) towards x, spans of rows 8..12, drawn by a loop with the
// given bounds; returns the columns it set.
template <class Loop>
std::set<int> Columns(Loop pfn, uB_Fixed posMaj, uB_Fixed mid1, uB_Fixed mid2, uB_Fixed end, uB_Value vDelta)
{
    uDrw_BitmapARGB32 b(nullptr, 32, 24, uDrw::BBT_UDRW);
    Fill(b, cuiBack);
    const octantData kPos = Octant(6, 10, vDelta, 0);
    const rasterData kData{posMaj, mid1, mid2, end, 10 * ONE + 0x8000, 0, 2 * ONE, 0};
    pfn(&b, cuiWhite, kData, kPos, 0);
    std::set<int> k;
    for (const auto& p : Changed(b, cuiBack))
        k.insert(p.first);
    return k;
}
std::set<int> Range(int a, int b)
{
    std::set<int> k;
    for (int i = a; i <= b; ++i)
        k.insert(i);
    return k;
}

TEST_F(WideLineTest, LoopBoundsIncludeAndExclude)
{
    // Long loop: columns 2..6 lie behind the start (6) and the start phase, inclusive of
    // its bound 6, tests them; the middle from 7 draws without test. The end point is at
    // 16, so the far phase from mid2 = 16 sees no distance left: column 16 stays empty, which
    // shows the middle stops before mid2; the loop would end before 20 anyway.
    EXPECT_EQ(Columns(&L::OctantV::rasterLongV, 2 * ONE, 6 * ONE, 16 * ONE, 20 * ONE, 10), Range(7, 15));
    // With the far phase inside the line, the loop stops before its end bound.
    EXPECT_EQ(Columns(&L::OctantV::rasterLongV, 2 * ONE, 6 * ONE, 12 * ONE, 20 * ONE, 20), Range(7, 19));
    // The short loop includes its end bound and limits by both ends (the far one a pixel on).
    EXPECT_EQ(Columns(&L::OctantV::rasterShort, 2 * ONE, 0, 0, 20 * ONE, 20), Range(7, 20));
    EXPECT_EQ(Columns(&L::OctantV::rasterShort, 2 * ONE, 0, 0, 20 * ONE, 10), Range(7, 17));
    // The solid loops of a pattern class and the pattern loops of a solid class draw nothing.
    EXPECT_TRUE(Columns(&L::OctantV::rasterPatternV, 2 * ONE, 0, 0, 20 * ONE, 20).empty());
}

TEST_F(WideLineTest, ClippedLoopKeepsTheUnclippedSpans)
{
    const octantData kLine = Octant(4.3f, 6.2f, 20, 9);
    const rasterData kData{3 * ONE, 0, 0, 26 * ONE, uDrw_ValueToFixed(5.8f), uDrw_ValueToFixed(0.45f), 3 * ONE, 0};
    for (int q = 0; q < 2; ++q)
    {
        uDrw_BitmapARGB32 a(nullptr, 40, 40, uDrw::BBT_UDRW), c(nullptr, 40, 40, uDrw::BBT_UDRW);
        Fill(a, cuiBack);
        Fill(c, cuiBack);
        octantData kPos = kLine;
        // Clipped from column 10 on and to rows 0..30: nothing reaches the minor bounds.
        kPos.kMajClip = {10 * ONE, 39 * ONE};
        kPos.kMinClip = {0, 30 * ONE + (q ? ONE : 0)};
        if (q == 0)
        {
            L::OctantV::rasterShort(&a, cuiWhite, kData, kPos, 0);
            L::OctantV::rasterShortClip(&c, cuiWhite, kData, kPos, 0);
        }
        else
        {
            L::OctantV_AA::rasterShort(&a, cuiWhite, kData, kPos, AA);
            L::OctantV_AA::rasterShortClip(&c, cuiWhite, kData, kPos, AA);
        }
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_EQ(Pixels(c)[y * 40 + x], x >= 10 ? Pixels(a)[y * 40 + x] : cuiBack)
                    << "quality " << q << " at " << x << "," << y;
        EXPECT_GT(Changed(c, cuiBack).size(), 50u);
    }
}

TEST_F(WideLineTest, PlainClippedSpanAtTheMinorMaximum)
{
    // A vertical span of one column (x = 5) starting at y1, clip rows 0..10: one that starts
    // less than a pixel past row 10 is the single row 10; further out nothing.
    const struct
    {
        uB_Value y1;
        int iRows;
    } akCases[] = {{10.5f, 1}, {10.99f, 1}, {11.0f, 1}, {11.01f, 0}, {12.0f, 0}, {8.5f, 3}};
    for (const auto& k : akCases)
    {
        uDrw_BitmapARGB32 b(nullptr, 16, 24, uDrw::BBT_UDRW);
        Fill(b, cuiBack);
        // A line along y (normal 0, 1 as the minor step) long enough for every distance test.
        octantData kPos = Octant(0, 0, 10, 0);
        kPos.fxNormalMaj = 0;
        kPos.fxNormalMin = ONE;
        kPos.fxStartMin = -40 * ONE;
        kPos.fxLen = 100 * ONE;
        kPos.kMajClip = {0, 15 * ONE};
        kPos.kMinClip = {0, 10 * ONE};
        const rasterData kData{5 * ONE, 0, 0, 5 * ONE, uDrw_ValueToFixed(k.y1 + 2), 0, 2 * ONE, 0};
        L::OctantV::rasterShortClip(&b, cuiWhite, kData, kPos, 0);
        const auto kSet = Changed(b, cuiBack);
        EXPECT_EQ(static_cast<int>(kSet.size()), k.iRows) << k.y1;
        for (const auto& p : kSet)
            EXPECT_TRUE(p.first == 5 && p.second <= 10) << k.y1;
        if (k.iRows == 1)
        {
            EXPECT_EQ(kSet.count({5, 10}), 1u) << k.y1;
        }
    }
}

namespace
{
// The span and loop examples of format e, white over black: the AA and filtered middle spans
// along both axes, a run long enough for the fill kernel, and the loops on the records of a
// horizontal band.
template <FormatExamples::Format e>
void SpanExamples()
{
    using namespace FormatExamples;
    typedef Traits<e> T;
    typedef uDrw_Linedraw<typename T::P, typename T::O, typename T::A, T::bMustBlendAA> Lines;
    typedef uDrw_VSpanRender_AA<typename T::P, typename T::O, uDrw_Color, typename T::A> VAA;
    typedef uDrw_HSpanRender_AA<typename T::P, typename T::O, uDrw_Color, typename T::A> HAA;
    typedef uDrw_VSpanRender_HQAA<typename T::P, typename T::O, uDrw_Color, typename T::A> VHQ;
    typedef uDrw_HSpanRender_HQAA<typename T::P, typename T::O, uDrw_Color, typename T::A> HHQ;
    typedef uDrw_HSpanRender<typename T::P, typename T::O, uDrw_Color, typename T::A> HPlain;
    const uDrw_Color c = cuiInk;
    const uB_Fixed lo = 2 * ONE + ONE / 4, hi = 5 * ONE + ONE / 2;
    const struct
    {
        const char* pcName;
        std::function<void(uDrw_Bitmap*)> fnDraw;
        Weights kWeights;
    } akCases[] = {
        {"AA middle span 2.25 to 5.5: 191, full, full, 128",
         [&](uDrw_Bitmap* p) { VAA::RenderSpan(p, 5 * ONE, lo, hi, c); }, Column(5, 2, {191, kPut, kPut, 128})},
        {"the same across a row", [&](uDrw_Bitmap* p) { HAA::RenderSpan(p, 5 * ONE, lo, hi, c); },
         Weights{{{2, 5}, 191}, {{3, 5}, kPut}, {{4, 5}, kPut}, {{5, 5}, 128}}},
        {"HQAA middle span 2.25 to 5.5: F[40], F[8], full, F[15], F[47]",
         [&](uDrw_Bitmap* p) { VHQ::RenderSpan(p, 5 * ONE, lo, hi, c); }, Column(5, 2, {53, 239, kPut, 204, 29})},
        {"the same across a row", [&](uDrw_Bitmap* p) { HHQ::RenderSpan(p, 5 * ONE, lo, hi, c); },
         Weights{{{2, 5}, 53}, {{3, 5}, 239}, {{4, 5}, kPut}, {{5, 5}, 204}, {{6, 5}, 29}}},
        {"a plain run of 22 across a row",
         [&](uDrw_Bitmap* p) { HPlain::RenderSpan(p, 7 * ONE, 3 * ONE, 24 * ONE, c); }, Row(7, 3, 24, kPut)},
        {"A: plain short",
         [&](uDrw_Bitmap* p) { Lines::OctantV::rasterShort(p, c, LineRecords::kDataA, LineRecords::kPosA, 0); },
         Rows(9, 11, 14, {kPut, kPut, kPut})},
        {"A: AA short leaves the end column",
         [&](uDrw_Bitmap* p) { Lines::OctantV_AA::rasterShort(p, c, LineRecords::kDataA, LineRecords::kPosA, AA); },
         Rows(9, 11, 13, {191, 255, 192})},
        {"B: AA long stores the middle of its middle rows",
         [&](uDrw_Bitmap* p) { Lines::OctantV_AA::rasterLongV(p, c, LineRecords::kDataB, LineRecords::kPosB, AA); },
         Row(9, 11, 19, 191) + Row(11, 11, 19, 192) + Row(10, 11, 12, 255) + Row(10, 18, 19, 255) +
             Row(10, 13, 17, kPut)},
        {"B: HQAA long",
         [&](uDrw_Bitmap* p) {
             Lines::OctantV_HQAA::rasterLongV(p, c, LineRecords::kDataB, LineRecords::kPosB, AA | HQ);
         },
         Rows(9, 11, 19, {53, 239, 243, 57})},
    };
    for (const auto& k : akCases)
    {
        Surface s(e);
        k.fnDraw(&s.B());
        Expect(k.pcName, e, s, k.kWeights);
    }
}
}  // namespace

TEST_F(WideLineTest, SpanExamplesOnEveryFormat)
{
    FormatExamples::ForEachFormat([](auto kFormat) { SpanExamples<decltype(kFormat)::value>(); });
}

// ---- the entries ----

TEST_F(WideLineTest, EntryEdgeCases)
{
    uDrw_BitmapARGB32 a(nullptr, 48, 48, uDrw::BBT_UDRW), b(nullptr, 48, 48, uDrw::BBT_UDRW);
    // Coincident ends: no band, but the caps still draw.
    Fill(a, cuiBack);
    a.DrawLine(uDrw_Vector2(20, 20), uDrw_Vector2(20, 20), cuiWhite, 0, 6.0f, 6.0f);
    a.DrawLine(uDrw_Vector2(20, 20), uDrw_Vector2(20.00001f, 20), cuiWhite, NC, 6.0f, 6.0f);
    EXPECT_TRUE(Changed(a, cuiBack).empty());
    Fill(b, cuiBack);
    a.DrawLine(uDrw_Vector2(20, 20), uDrw_Vector2(20, 20), cuiWhite, uDrw_LF_ROUND_START, 6.0f, 6.0f);
    b.DrawDot(20, 20, 2.75f, cuiWhite, 0);
    EXPECT_FALSE(Changed(a, cuiBack).empty());
    EXPECT_TRUE(SamePixels(a, b));

    // A length or an end point beyond what 16.16 holds draws nothing (the unclipped entry
    // would otherwise step far outside the surface).
    Fill(a, cuiBack);
    L::WideLineClipped(&a, uDrw_Vector2(-20000, 10), uDrw_Vector2(20000, 12), cuiWhite, 4, 4, S, nullptr);
    L::WideLineClipped(&a, uDrw_Vector2(10, 10), uDrw_Vector2(10, 40000), cuiWhite, 4, 4, AA | S, nullptr);
    EXPECT_TRUE(Changed(a, cuiBack).empty());

    // Widths below 1.0 draw as 1.0.
    for (uB_Flag f : {0u, AA, AA | HQ})
    {
        Fill(a, cuiBack);
        Fill(b, cuiBack);
        L::WideLineClipped(&a, uDrw_Vector2(5.3f, 7.1f), uDrw_Vector2(40.2f, 30.6f), cuiWhite, 0.3f, 0.6f, f | S, nullptr);
        L::WideLineClipped(&b, uDrw_Vector2(5.3f, 7.1f), uDrw_Vector2(40.2f, 30.6f), cuiWhite, 1.0f, 1.3f, f | S, nullptr);
        EXPECT_TRUE(SamePixels(a, b)) << f;
    }

    // |dx| = |dy| takes the H spans.
    for (uB_Flag f : {0u, AA})
    {
        Fill(a, cuiBack);
        Fill(b, cuiBack);
        L::WideLineClipped(&a, uDrw_Vector2(30.2f, 5.4f), uDrw_Vector2(10.2f, 25.4f), cuiWhite, 5, 5, f | S, nullptr);
        // Reversed onto the start with the lower y, split into y major and x minor.
        (f ? L::OctantH_AA::WideLineOctant : L::OctantH::WideLineOctant)(&b, 5.4f, 30.2f, 20, -20, cuiWhite, 5, 0,
                                                                        f | S);
        EXPECT_TRUE(SamePixels(a, b)) << f;
        EXPECT_FALSE(Changed(a, cuiBack).empty());
    }
}

// The clipped path is half a pixel narrower; an anti-aliased clipped line reaches the last
// row and column of the clip rectangle but no further.
TEST_F(WideLineTest, ClippedPathWidthAndLastRow)
{
    uDrw_BitmapARGB32 a(nullptr, 64, 48, uDrw::BBT_UDRW), b(nullptr, 64, 48, uDrw::BBT_UDRW);
    // The clipped loop blends full pixels with weight 255 where the unclipped one stores them.
    const uint32_t uiFull = BlitRef::MixLinearSrcAlpha(cuiBack, cuiWhite, 255);
    auto Column = [uiFull](uDrw_Bitmap& k, int x) {
        std::vector<uint32_t> v;
        for (int y = 0; y < 48; ++y)
            v.push_back(Pixels(k)[y * 64 + x] == uiFull ? cuiWhite : Pixels(k)[y * 64 + x]);
        return v;
    };
    for (uB_Flag f : {0u, AA})
        for (uB_Value w : {2.0f, 3.5f, 6.0f, 9.0f})
        {
            Fill(a, cuiBack);
            Fill(b, cuiBack);
            L::WideLineOnEdge(&a, uDrw_Vector2(5, 20.3f), uDrw_Vector2(60, 24.1f), cuiWhite, w + 0.5f, w + 0.5f,
                              f | S | S2 | uDrw_LF_AA_CLIP_END_PART_CORRECTION, nullptr);
            L::WideLineClipped(&b, uDrw_Vector2(5, 20.3f), uDrw_Vector2(60, 24.1f), cuiWhite, w, w,
                               f | S | S2 | uDrw_LF_AA_CLIP_END_PART_CORRECTION, nullptr);
            EXPECT_EQ(Column(a, 30), Column(b, 30)) << "flags " << f << " width " << w;
        }
    for (uB_Flag f : {AA, AA | HQ})
    {
        // An x-major line along the clip rectangle's last row 30, and a y-major one along its
        // last column 40.
        Fill(a, cuiBack);
        a.SetCliprect(0, 0, 40, 30);
        a.DrawLine(uDrw_Vector2(2, 30.0f), uDrw_Vector2(38, 30.2f), cuiWhite, f, 3.0f, 3.0f);
        a.DrawLine(uDrw_Vector2(40.0f, 2), uDrw_Vector2(40.2f, 28), cuiWhite, f, 3.0f, 3.0f);
        EXPECT_NE(Pixels(a)[30 * 64 + 20], cuiBack) << f;
        EXPECT_NE(Pixels(a)[15 * 64 + 40], cuiBack) << f;
        for (const auto& p : Changed(a, cuiBack))
            ASSERT_TRUE(p.first <= 40 && p.second <= 30) << f << " at " << p.first << "," << p.second;
    }
}

// ---- round caps ----

TEST_F(WideLineTest, RoundCaps)
{
    uDrw_BitmapARGB32 a(nullptr, 64, 48, uDrw::BBT_UDRW), b(nullptr, 64, 48, uDrw::BBT_UDRW);
    const uDrw_Vector2 p(12.3f, 20.6f), q(50.2f, 31.1f);
    const uB_Flag R = uDrw_LF_ROUND_START | uDrw_LF_ROUND_END;
    const struct
    {
        const char* pcName;
        uB_Flag f;
        uB_Value w0, w1;
        bool bCaps;
    } akCases[] = {
        {"width 4 rounds to 3.5 and has caps", R, 4, 4, true},
        {"width 3 rounds to 2.5: no caps", R, 3, 3, false},
        {"anti-aliased width 3 keeps them", R | AA, 3, 3, true},
        {"tapered: each cap by its own width", R | AA, 3, 9, true},
        {"unclipped", R | NC, 6, 6, true},
        {"start only", uDrw_LF_ROUND_START | AA | HQ, 8, 8, true},
    };
    for (const auto& k : akCases)
    {
        Fill(a, cuiBack);
        Fill(b, cuiBack);
        a.DrawLine(p, q, cuiWhite, k.f, k.w0, k.w1);
        b.DrawLine(p, q, cuiWhite, k.f & ~R, k.w0, k.w1);
        if (k.bCaps)
        {
            // The caps on the caller's points with the widths after rounding.
            const uB_Value r0 = (k.f & AA) ? k.w0 : std::ceil(k.w0 - 0.5f) - 0.5f;
            const uB_Value r1 = (k.f & AA) ? k.w1 : std::ceil(k.w1 - 0.5f) - 0.5f;
            if (k.f & uDrw_LF_ROUND_START)
                b.DrawDot(p.x, p.y, r0 * 0.5f, cuiWhite, k.f & 0xF0000u);
            if (k.f & uDrw_LF_ROUND_END)
                b.DrawDot(q.x, q.y, r1 * 0.5f, cuiWhite, k.f & 0xF0000u);
        }
        EXPECT_TRUE(SamePixels(a, b)) << k.pcName;
    }
    // A line clipped away draws no caps, though its caps would reach into the clip rectangle.
    Fill(a, cuiBack);
    a.SetCliprect(10, 10, 50, 40);
    a.DrawLine(uDrw_Vector2(0, 5), uDrw_Vector2(60, 2), cuiWhite, R, 8, 8);
    EXPECT_TRUE(Changed(a, cuiBack).empty());
}

namespace
{
// On format e: without AA widths 2 and 3 (1.5 and 2.5) draw no caps, 4 (3.5) draws them, AA
// keeps its widths; a patterned line of width 1 takes the clipped wide path.
template <FormatExamples::Format e>
void WidthsCapsAndPatternOf(uDrw_Screen* pkScreen)
{
    using namespace FormatExamples;
    typedef Traits<e> T;
    typedef uDrw_Linedraw<typename T::P, typename T::O, typename T::A, T::bMustBlendAA> Lines;
    const uDrw_Vector2 p(6.3f, 10.6f), q(25.2f, 21.1f);
    const uB_Flag R = uDrw_LF_ROUND_START | uDrw_LF_ROUND_END;
    auto Same = [](Surface& a, Surface& b) {
        int iDrawn = 0;
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < W; ++x)
            {
                if (a.Get(x, y) != b.Get(x, y))
                    return false;
                iDrawn += a.Get(x, y) != auiBlack[e];
            }
        return iDrawn > 0;
    };
    const struct
    {
        const char* pcName;
        uB_Flag f;
        uB_Value w, r;
    } akCases[] = {
        {"width 2 draws no caps", R, 2, 0}, {"width 3 draws no caps", R, 3, 0},
        {"width 4 draws caps of 3.5", R, 4, 3.5f}, {"AA width 3 draws caps of 3", R | AA, 3, 3},
        {"width 4 unclipped", R | NC, 4, 3.5f},
    };
    for (const auto& k : akCases)
    {
        Surface a(e), b(e);
        a.B().DrawLine(p, q, cuiInk, k.f, k.w, k.w);
        b.B().DrawLine(p, q, cuiInk, k.f & ~R, k.w, k.w);
        if (k.r > 0)
        {
            b.B().DrawDot(p.x, p.y, k.r * 0.5f, cuiInk, k.f & AA);
            b.B().DrawDot(q.x, q.y, k.r * 0.5f, cuiInk, k.f & AA);
        }
        EXPECT_TRUE(Same(a, b)) << k.pcName;
    }
    Surface a(e, pkScreen), b(e, pkScreen);
    a.B().DrawLine(p, q, cuiInk, PAT, 1, 1);
    uDrw_Line_patternStyle kStyle(p);
    uDrw_LineSetup::Widths kW;
    ASSERT_TRUE(uDrw_LineSetup::Prepare(p, q, PAT, 1, 1, kW));
    ASSERT_TRUE(uDrw_LineSetup::PreparePattern(&b.B(), p, q, kW, kStyle));
    Lines::WideLineOnEdge(&b.B(), p, q, cuiInk, 1, 1, PAT | S | S2 | uDrw_LF_AA_CLIP_END_PART_CORRECTION, &kStyle);
    EXPECT_TRUE(Same(a, b)) << "a patterned line of width 1";
}
}  // namespace

TEST_F(WideLineTest, WidthsCapsAndPatternOnEveryFormat)
{
    FormatExamples::ForEachFormat([&](auto kFormat) { WidthsCapsAndPatternOf<decltype(kFormat)::value>(m_pkScreen); });
}

// ---- patterns ----

TEST_F(WideLineTest, PatternPreparation)
{
    uDrw_BitmapARGB32 b(m_pkScreen, 8, 8, uDrw::BBT_UDRW);
    const uDrw_Vector2 p(1, 1), q(4, 5);
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* pcName;
        uB_Value vOffset, vFactor;
        uB_Fixed fxOffset, fxMul;
    } akCases[] = {
        {"offset -0.25 is a phase of 0.75", -0.25f, 0.5f, 0xC000, 0x8000},
        {"offset 2.5", 2.5f, 1.0f, 0x8000, 0x10000},
        {"offset beyond 16.16 keeps its phase", 100000.5f, 0.25f, 0x8000, 0x4000},
        {"offset -40000.75", -40000.75f, 0.25f, 0x4000, 0x4000},
        {"factor +infinity saturates", 0.0f, inf, 0, 0x7FFFFFFF},
    };
    for (const auto& k : akCases)
    {
        States().Set(RS::LINEPATTERNOFFSET, k.vOffset);
        States().Set(RS::I_LINPATFACTOR, k.vFactor);
        uDrw_LineSetup::Widths kW;
        ASSERT_TRUE(uDrw_LineSetup::Prepare(p, q, PAT, 1, 1, kW));
        uDrw_Line_patternStyle kStyle(p);
        ASSERT_TRUE(uDrw_LineSetup::PreparePattern(&b, p, q, kW, kStyle)) << k.pcName;
        EXPECT_EQ(kStyle.fxTexOffset, k.fxOffset) << k.pcName;
        EXPECT_EQ(kStyle.fxTexMul, k.fxMul) << k.pcName;
        EXPECT_EQ(kStyle.aclColorBase, m_pkPattern->GetColors()) << k.pcName;
        EXPECT_FALSE(kStyle.bFlip) << k.pcName;
        EXPECT_TRUE(kW.ulFlags & PAT) << k.pcName;
        // The huge factor draws without fault.
        b.DrawLine(p, q, cuiWhite, PAT | AA, 2, 2);
    }
}

TEST_F(WideLineTest, PatternOffsetAdvances)
{
    uDrw_BitmapARGB32 b(m_pkScreen, 64, 64, uDrw::BBT_UDRW);
    const uB_Flag ADV = uDrw_LF_ADVANCEPATTERN, RESC = uDrw_LF_RESCALEPATTERN;
    States().Set(RS::I_LINPATFACTOR, 0.125f);
    States().Set(RS::I_LINPATREFLEN, 24.0f);
    const struct
    {
        const char* pcName;
        uB_Flag f;
        uB_Value vLenA, vLenB;
        uB_Value vMoved;
    } akCases[] = {
        {"zero length leaves the offset", ADV, 0, 0, 0},
        {"lengths a and b move it by (a + b) x factor", ADV, 10, 30, 5},
        {"rescaled: by reference length x factor per line", ADV | RESC, 10, 45, 6},
        {"rescaled without advance: unchanged", RESC, 10, 45, 0},
        {"no flag: unchanged", 0, 10, 45, 0},
    };
    for (const auto& k : akCases)
    {
        States().Set(RS::LINEPATTERNOFFSET, 0.5f);
        b.DrawLine(uDrw_Vector2(5, 5), uDrw_Vector2(5 + k.vLenA * 0.6f, 5 + k.vLenA * 0.8f), cuiWhite, PAT | k.f, 1, 1);
        b.DrawLine(uDrw_Vector2(5, 10), uDrw_Vector2(5 + k.vLenB, 10), cuiWhite, PAT | k.f | NC, 1, 1);
        EXPECT_NEAR(States().GetValue(RS::LINEPATTERNOFFSET), 0.5f + k.vMoved, 1e-4f) << k.pcName;
    }
}

// The pattern scale on every format: after LINEPATTERNSCALE 20 a line 10 long moves the offset by
// half a pattern, rescaled by a whole one with the factor 0.1; with the initial factor and
// reference length the rescale leaves factor 0 and the offset where it was.
TEST_F(WideLineTest, PatternScaleOnEveryFormat)
{
    const uB_Flag ADV = uDrw_LF_ADVANCEPATTERN, RESC = uDrw_LF_RESCALEPATTERN;
    const uDrw_Vector2 p(5, 5), q(15, 5);
    const struct
    {
        const char* pcName;
        bool bScale20;
        uB_Flag f;
        uB_Value vMoved;
        uB_Fixed fxMul;
    } akCases[] = {
        {"scale 20, advanced", true, ADV, 0.5f, 3276},
        {"scale 20, advanced and rescaled", true, ADV | RESC, 1.0f, 6553},
        {"initial state, advanced and rescaled", false, ADV | RESC, 0.0f, 0},
    };
    FormatExamples::ForEachFormat([&](auto kFormat) {
        for (const auto& k : akCases)
        {
            FormatExamples::Surface s(decltype(kFormat)::value, m_pkScreen);
            if (k.bScale20)
            {
                // A scale that does not change derives nothing.
                States().Set(RS::LINEPATTERNSCALE, 1.0f);
                States().Set(RS::LINEPATTERNSCALE, 20.0f);
            }
            else
            {
                States().Set(RS::I_LINPATFACTOR, 0.03125f);
                States().Set(RS::I_LINPATREFLEN, 0.0f);
            }
            uDrw_LineSetup::Widths kW;
            ASSERT_TRUE(uDrw_LineSetup::Prepare(p, q, PAT | k.f, 1, 1, kW));
            uDrw_Line_patternStyle kStyle(p);
            States().Set(RS::LINEPATTERNOFFSET, 0.25f);
            ASSERT_TRUE(uDrw_LineSetup::PreparePattern(&s.B(), p, q, kW, kStyle));
            EXPECT_EQ(kStyle.fxTexMul, k.fxMul) << k.pcName;
            States().Set(RS::LINEPATTERNOFFSET, 0.25f);
            s.B().DrawLine(p, q, FormatExamples::cuiInk, PAT | k.f, 1, 1);
            EXPECT_NEAR(States().GetValue(RS::LINEPATTERNOFFSET), 0.25f + k.vMoved, 1e-5f) << k.pcName;
        }
    });
}

// A horizontal patterned line at row 10 from x0 to x1; the pattern index of each pixel.
std::vector<int> Indices(uDrw_Bitmap& b, uB_Value x0, uB_Value x1, uB_Flag f)
{
    // Pattern colour 0 is opaque black: a transparent background tells it apart.
    const uint32_t cuiBack = 0;
    Fill(b, cuiBack);
    b.DrawLine(uDrw_Vector2(x0, 10.5f), uDrw_Vector2(x1, 10.5f), cuiWhite, PAT | f, 1, 1);
    std::vector<int> k(b.GetWidth(), -1);
    for (uB_UInt x = 0; x < b.GetWidth(); ++x)
        if (Pixels(b)[10 * b.GetWidth() + x] != cuiBack)
            k[x] = static_cast<int>(Pixels(b)[10 * b.GetWidth() + x] & 0xFF);
    return k;
}

TEST_F(WideLineTest, PatternColoursAlongTheLine)
{
    uDrw_BitmapARGB32 b(m_pkScreen, 320, 24, uDrw::BBT_UDRW);
    States().Set(RS::LINEPATTERNOFFSET, 0.0f);
    // One repetition per 256 pixels: each colour on one pixel.
    States().Set(RS::I_LINPATFACTOR, 1.0f / 256);
    std::vector<int> k = Indices(b, 20, 300, 0);
    for (int x = 22; x < 298; ++x)
    {
        ASSERT_GE(k[x], 0) << x;
        ASSERT_EQ(k[x + 1], (k[x] + 1) & 255) << x;
    }
    EXPECT_NEAR(k[100], 80, 1);

    // Drawn from the other end the pattern runs from the caller's start: the reversed table
    // and the negated phase.
    States().Set(RS::LINEPATTERNOFFSET, 0.25f);
    const std::vector<int> kFwd = Indices(b, 20, 200, 0);
    const std::vector<int> kRev = Indices(b, 200, 20, 0);
    for (int x = 24; x < 196; ++x)
    {
        const int iFwd = (kFwd[x] - (x - 20 + 64)) & 255;
        ASSERT_TRUE(iFwd <= 2 || iFwd >= 254) << x << " index " << kFwd[x];
        const int iRev = (kRev[x] - (200 - x + 64)) & 255;
        ASSERT_TRUE(iRev <= 2 || iRev >= 254) << x << " index " << kRev[x];
    }

    // Rescaled, every line shows reference length x factor repetitions (here one).
    States().Set(RS::LINEPATTERNOFFSET, 0.0f);
    States().Set(RS::I_LINPATFACTOR, 1.0f / 32);
    States().Set(RS::I_LINPATREFLEN, 32.0f);
    for (uB_Value vLen : {60.0f, 130.0f, 270.0f})
    {
        k = Indices(b, 20, 20 + vLen, uDrw_LF_RESCALEPATTERN);
        int iMin = 256, iMax = -1;
        for (int x = 21; x < 20 + vLen - 1; ++x)
        {
            ASSERT_GE(k[x], 0);
            if (x > 21)
            {
                ASSERT_GE(k[x], k[x - 1]) << "length " << vLen << " at " << x;
            }
            iMin = std::min(iMin, k[x]), iMax = std::max(iMax, k[x]);
        }
        EXPECT_GT(iMax - iMin, 240) << vLen;
    }
    // Without it the pattern repeats every 32 pixels.
    k = Indices(b, 20, 150, 0);
    int iWraps = 0;
    for (int x = 21; x < 149; ++x)
        iWraps += k[x + 1] < k[x];
    EXPECT_EQ(iWraps, 4);
}

TEST_F(WideLineTest, PatternedLineFollowsTheWidePath)
{
    uDrw_BitmapARGB32 a(m_pkScreen, 64, 48, uDrw::BBT_UDRW), b(nullptr, 64, 48, uDrw::BBT_UDRW);
    const uDrw_Vector2 p(10.3f, 10.2f), q(50.7f, 30.9f);
    for (uB_Flag f : {0u, NC})
    {
        Fill(a, 0);
        Fill(b, 0);
        a.DrawLine(p, q, cuiWhite, PAT | f, 1, 1);
        if (f & NC)
        {
            // The pattern loop is the short loop for any length: set up as the unclipped octant.
            octantData kPos = Octant(p.x, p.y, q.x - p.x, q.y - p.y);
            L::OctantV::WideLineInner(&b, kPos, uDrw_ValueToFixed((q.y - p.y) / (q.x - p.x)), cuiWhite, ONE, 0, f | S,
                                      &L::OctantV::rasterShort);
        }
        else
            L::WideLineOnEdge(&b, p, q, cuiWhite, 1, 1, S | S2 | uDrw_LF_AA_CLIP_END_PART_CORRECTION, nullptr);
        // Pattern colour 0 is opaque black: compare against a transparent background.
        EXPECT_EQ(Changed(a, 0), Changed(b, 0)) << f;
    }
    // Without a pattern object the line is solid (and thin at width 1).
    States().Set(RS::LINEPATTERN, static_cast<void*>(nullptr));
    Fill(a, cuiBack);
    Fill(b, cuiBack);
    a.DrawLine(p, q, 0xFF123456u, PAT | AA, 1, 1);
    b.DrawLine(p, q, 0xFF123456u, AA, 1, 1);
    EXPECT_TRUE(SamePixels(a, b));
    EXPECT_FALSE(Changed(a, cuiBack).empty());
}

// ---- seeded lines ----

struct WideCase
{
    uDrw_Vector2 kA, kB;
    uB_Flag f;
    uB_Value w0, w1;
    uint32_t c;
};
WideCase MakeWide(std::mt19937& rng, float fMin, float fMaxX, float fMaxY, bool bPattern)
{
    std::uniform_real_distribution<float> kX(fMin, fMaxX), kY(fMin, fMaxY), kW(0.5f, 12.0f);
    const uB_Flag aQ[] = {0, AA, AA | HQ, HQ};
    WideCase k;
    k.kA = uDrw_Vector2(kX(rng), kY(rng));
    k.kB = (rng() & 7) == 0 ? k.kA + uDrw_Vector2(kX(rng) * 0.05f, kY(rng) * 0.05f) : uDrw_Vector2(kX(rng), kY(rng));
    const uB_Flag RS0 = uDrw_LF_ROUND_START, RE = uDrw_LF_ROUND_END, ADV = uDrw_LF_ADVANCEPATTERN;
    k.f = aQ[rng() & 3] | (bPattern && (rng() & 1) ? PAT : 0u) | ((rng() & 3) == 0 ? RS0 : 0u) |
          ((rng() & 3) == 0 ? RE : 0u) | ((rng() & 3) == 0 ? ADV : 0u);
    k.w0 = kW(rng);
    k.w1 = (rng() & 1) ? k.w0 : kW(rng);
    k.c = static_cast<uint32_t>(rng()) | ((rng() & 3) ? 0xFF000000u : 0u);
    return k;
}

// Seeded wide lines over and around a clip rectangle never change a pixel outside it.
TEST_F(WideLineTest, RandomWideLinesKeepTheGuardBand)
{
    const int W = 96, H = 72;
    uDrw_BitmapARGB32 b(m_pkScreen, W, H, uDrw::BBT_UDRW);
    b.SetCliprect(12, 10, 83, 61);
    for (int i = 0; i < W * H; ++i)
        Pixels(b)[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const std::vector<uint32_t> kBefore(Pixels(b), Pixels(b) + W * H);
    std::mt19937 rng(1234);
    for (int i = 0; i < 3000; ++i)
    {
        const WideCase k = MakeWide(rng, -30.0f, W + 30.0f, H + 30.0f, true);
        b.DrawLine(k.kA, k.kB, k.c, k.f, k.w0, k.w1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (x < 12 || x > 83 || y < 10 || y > 61)
                {
                    ASSERT_EQ(Pixels(b)[y * W + x], kBefore[y * W + x])
                        << "line " << i << " from " << k.kA.x << "," << k.kA.y << " to " << k.kB.x << "," << k.kB.y
                        << " widths " << k.w0 << "," << k.w1 << " flags " << k.f << " at " << x << "," << y;
                }
    }
    // The same on A8, whose instances share the templates.
    uDrw_BitmapA8 a8(m_pkScreen, W, H, uDrw::BBT_UDRW);
    a8.SetCliprect(12, 10, 83, 61);
    uB_UByte* pub = static_cast<uB_UByte*>(a8.m_pkData);
    std::fill(pub, pub + W * H, 0x5A);
    for (int i = 0; i < 1500; ++i)
    {
        const WideCase k = MakeWide(rng, -30.0f, W + 30.0f, H + 30.0f, false);
        a8.DrawLine(k.kA, k.kB, k.c, k.f, k.w0, k.w1);
    }
    int iInside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const bool bIn = x >= 12 && x <= 83 && y >= 10 && y <= 61;
            if (!bIn)
            {
                ASSERT_EQ(pub[y * W + x], 0x5A) << x << "," << y;
            }
            iInside += bIn && pub[y * W + x] != 0x5A;
        }
    EXPECT_GT(iInside, 1000);
}

// Lines the caller promises to lie inside, with room for their band and caps.
TEST_F(WideLineTest, RandomUnclippedWideLinesStayInside)
{
    const int W = 96, H = 72;
    uDrw_BitmapARGB32 b(m_pkScreen, W, H, uDrw::BBT_UDRW);
    b.SetCliprect(20, 20, 75, 51);
    Fill(b, cuiBack);
    std::mt19937 rng(4321);
    for (int i = 0; i < 2000; ++i)
    {
        WideCase k = MakeWide(rng, 20.0f, 75.0f, 51.0f, true);
        b.DrawLine(k.kA, k.kB, k.c, k.f | NC, k.w0, k.w1);
    }
    for (const auto& p : Changed(b, cuiBack))
        ASSERT_TRUE(p.first >= 11 && p.first <= 84 && p.second >= 11 && p.second <= 60) << p.first << "," << p.second;
}

// Points inside the surface, so that the clipper leaves them as they are; clipped and unclipped.
TEST_F(WideLineTest, LinesDrawnBothWaysSetTheSamePixels)
{
    uDrw_BitmapARGB32 a(nullptr, 96, 72, uDrw::BBT_UDRW), b(nullptr, 96, 72, uDrw::BBT_UDRW);
    std::mt19937 rng(77);
    for (int i = 0; i < 600; ++i)
    {
        const WideCase k = MakeWide(rng, 14.0f, 81.0f, 57.0f, false);
        Fill(a, cuiBack);
        Fill(b, cuiBack);
        const uB_Flag f = (k.f & ~static_cast<uB_Flag>(uDrw_LF_ROUND_START | uDrw_LF_ROUND_END)) | ((i & 1) ? NC : 0u);
        a.DrawLine(k.kA, k.kB, cuiWhite, f, k.w0, k.w1);
        b.DrawLine(k.kB, k.kA, cuiWhite, f, k.w1, k.w0);
        ASSERT_TRUE(SamePixels(a, b)) << "line " << i << " flags " << f << " from " << k.kA.x << "," << k.kA.y
                                       << " to " << k.kB.x << "," << k.kB.y << " widths " << k.w0 << "," << k.w1;
    }
}

// The same on the RGB surfaces, guard bytes around their memory: seeded wide, tapered, capped
// and patterned lines keep the guard band, and lines drawn both ways set the same pixels.
TEST_F(WideLineTest, RgbSurfacesKeepTheGuardBandAndDrawBothWaysAlike)
{
    const int W = 96, H = 72;
    for (const uB_UInt uiType : {uDrw::BM_RGB565, uDrw::BM_RGB555, uDrw::BM_RGB32, uDrw::BM_ARGB4444})
    {
        SCOPED_TRACE(uiType);
        const uint32_t uiMask = uiType == uDrw::BM_RGB32 ? 0xFFFFFFFFu : 0xFFFFu;
        BlitRef::GuardedSurface b(uiType, W, H, m_pkScreen);
        b.S().SetCliprect(12, 10, 83, 61);
        for (int i = 0; i < W * H; ++i)
            b.Set(i % W, i / W, static_cast<uint32_t>(i * 2654435761u >> 8) & uiMask);
        const std::vector<uint32_t> kBefore = b.Pixels();
        std::mt19937 rng(1234 + uiType);
        for (int i = 0; i < 800; ++i)
        {
            const WideCase k = MakeWide(rng, -30.0f, W + 30.0f, H + 30.0f, true);
            b.S().DrawLine(k.kA, k.kB, k.c, k.f, k.w0, k.w1);
        }
        const std::vector<uint32_t> kAfter = b.Pixels();
        int iInside = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const bool bIn = x >= 12 && x <= 83 && y >= 10 && y <= 61;
                if (!bIn)
                {
                    ASSERT_EQ(kAfter[y * W + x], kBefore[y * W + x]) << x << "," << y;
                }
                iInside += bIn && kAfter[y * W + x] != kBefore[y * W + x];
            }
        EXPECT_GT(iInside, 1000);
        EXPECT_TRUE(b.GuardsIntact());

        BlitRef::GuardedSurface f(uiType, W, H), r(uiType, W, H);
        for (int i = 0; i < 300; ++i)
        {
            const WideCase k = MakeWide(rng, 14.0f, 81.0f, 57.0f, false);
            f.S().Clear(0);
            r.S().Clear(0);
            const uB_Flag fl =
                (k.f & ~static_cast<uB_Flag>(uDrw_LF_ROUND_START | uDrw_LF_ROUND_END)) | ((i & 1) ? NC : 0u);
            f.S().DrawLine(k.kA, k.kB, 0xFFFFFFFFu, fl, k.w0, k.w1);
            r.S().DrawLine(k.kB, k.kA, 0xFFFFFFFFu, fl, k.w1, k.w0);
            ASSERT_TRUE(f.Pixels() == r.Pixels()) << "line " << i << " flags " << fl;
        }
    }
}

namespace
{
// Seeded wide, tapered, capped and patterned lines on a surface of type tpl_uiType against the
// same lines drawn by the templates over the reference pixel rules of the format: every pixel
// after every line, clipped with a guard band and unclipped inside.
template <uB_UInt tpl_uiType>
void RgbWideLinesAgainstTheReference(uDrw_Screen* pkScreen, uDrw_RenderState& rkStates)
{
    typedef uDrw_Linedraw<uint32_t, uint32_t*, LineRef::Access<LineRef::Rgb<tpl_uiType>>, LineRef::cbMustBlend<tpl_uiType>>
        Ref;
    const int W = 96, H = 72;
    const uint32_t uiMask = tpl_uiType == uDrw::BM_RGB32 ? 0xFFFFFFFFu : 0xFFFFu;
    for (const bool bClipped : {true, false})
    {
        SCOPED_TRACE(bClipped ? "clipped" : "unclipped");
        BlitRef::GuardedSurface b(tpl_uiType, W, H, pkScreen);
        uDrw_BitmapARGB32 r(pkScreen, W, H, uDrw::BBT_UDRW);
        if (bClipped)
        {
            b.S().SetCliprect(12, 10, 83, 61);
            r.SetCliprect(12, 10, 83, 61);
        }
        for (int i = 0; i < W * H; ++i)
        {
            b.Set(i % W, i / W, static_cast<uint32_t>(i * 2654435761u >> 5) & uiMask);
            Pixels(r)[i] = b.Get(i % W, i / W);
        }
        std::mt19937 rng(tpl_uiType * 31 + (bClipped ? 1 : 2));
        for (int i = 0; i < 700; ++i)
        {
            WideCase k = bClipped ? MakeWide(rng, -30.0f, W + 30.0f, H + 30.0f, true)
                                  : MakeWide(rng, 26.0f, W - 27.0f, H - 27.0f, true);
            if (!bClipped)
            {
                // Inside with room for the band and its caps; wide enough for runs that take
                // the fill kernels.
                k.w0 = std::min(k.w0 * 1.6f, 19.0f);
                k.w1 = std::min(k.w1 * 1.6f, 19.0f);
                k.f |= NC;
            }
            const uB_Value vOffset = rkStates.GetValue(RS::LINEPATTERNOFFSET);
            b.S().DrawLine(k.kA, k.kB, k.c, k.f, k.w0, k.w1);
            rkStates.Set(RS::LINEPATTERNOFFSET, vOffset);
            Ref::DrawLine(&r, k.kA, k.kB, k.c, k.f, k.w0, k.w1);
            const std::vector<uint32_t> kGot = b.Pixels();
            ASSERT_TRUE(std::equal(kGot.begin(), kGot.end(), Pixels(r)))
                << "line " << i << " from " << k.kA.x << "," << k.kA.y << " to " << k.kB.x << "," << k.kB.y
                << " widths " << k.w0 << "," << k.w1 << " flags " << k.f;
        }
        EXPECT_TRUE(b.GuardsIntact());
    }
}
}  // namespace

// The RGB surfaces draw the wide lines of the shared templates pixel for pixel, each pixel
// stored or mixed by its format's own rule; pattern entries count as the format holds them.
TEST_F(WideLineTest, RgbWideLinesMatchTheReferencePixelRules)
{
    // Pattern colours with every bit in play, reversed in the second table.
    for (int i = 0; i < 256; ++i)
    {
        m_pkPattern->aclColors[i] = static_cast<uB_UInt>(i) * 2654435761u;
        m_pkPattern->aclColors2[255 - i] = m_pkPattern->aclColors[i];
    }
    States().Set(RS::I_LINPATFACTOR, 0.07f);
    LineRef::ForEachRgbType(
        [&](auto kType) { RgbWideLinesAgainstTheReference<decltype(kType)::value>(m_pkScreen, States()); });
}

// Anti-aliased bands against cairo strokes of the same band (butt caps, the ends lengthened
// by a quarter width as the unclipped path does): covered area within a few percent, pixels
// well inside full and well outside untouched.
TEST_F(WideLineTest, AntiAliasedBandsAgreeWithCairo)
{
    const int W = 96, H = 96;
    uDrw_BitmapARGB32 b(nullptr, W, H, uDrw::BBT_UDRW);
    const uint32_t uiFull = BlitRef::MixLinearSrcAlpha(cuiBack, cuiWhite, 255);
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> kP(22.0f, 74.0f), kW(3.0f, 10.0f);
    for (int i = 0; i < 60; ++i)
    {
        const uDrw_Vector2 p(kP(rng), kP(rng)), q(kP(rng), kP(rng));
        const float w = kW(rng), len = (q - p).Length();
        if (len < 2 * w)
            continue;
        const uB_Flag f = (i & 1) ? AA : AA | HQ;
        Fill(b, cuiBack);
        b.DrawLine(p, q, cuiWhite, f | NC | S, w, w);
        cairo_surface_t* pkCairo = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
        cairo_t* cr = cairo_create(pkCairo);
        const float ux = (q.x - p.x) / len, uy = (q.y - p.y) / len, e = w * 0.25f;
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_move_to(cr, p.x - ux * e + 0.5, p.y - uy * e + 0.5);
        cairo_line_to(cr, q.x + ux * e + 0.5, q.y + uy * e + 0.5);
        cairo_stroke(cr);
        cairo_surface_flush(pkCairo);
        const unsigned char* pData = cairo_image_surface_get_data(pkCairo);
        const int iStride = cairo_image_surface_get_stride(pkCairo);
        auto C = [&](int x, int y) { return x < 0 || y < 0 || x >= W || y >= H ? 0 : pData[y * iStride + x]; };
        double dOurs = 0, dCairo = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const int a = static_cast<int>(Pixels(b)[y * W + x] & 0xFF);
                dOurs += a;
                dCairo += C(x, y);
                bool bIn = true, bOut = true;
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        bIn = bIn && C(x + dx, y + dy) == 255, bOut = bOut && C(x + dx, y + dy) == 0;
                // Inner rows are stored, full-weight edge pixels blended with weight 255.
                if (bIn)
                {
                    ASSERT_TRUE(a == 255 || a == static_cast<int>(uiFull & 0xFF))
                        << "line " << i << " at " << x << "," << y;
                }
                if (bOut)
                {
                    ASSERT_EQ(a, 0) << "line " << i << " at " << x << "," << y;
                }
            }
        // The filtered edges of HQAA trim a few tenths of a pixel more off the band.
        EXPECT_NEAR(dOurs / dCairo, (f & HQ) ? 0.93 : 0.96, (f & HQ) ? 0.06 : 0.05)
            << "line " << i << " width " << w << " flags " << f;
        cairo_destroy(cr);
        cairo_surface_destroy(pkCairo);
    }
}
