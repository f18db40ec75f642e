// Tests of the line entry and the thin lines: width rules, clipping by edge quality, stepping edge cases, and every renderer against a plain reference.
#include "LineTestConstants.h"
#include "FormatExamples.h"
#include "LineReference.h"
#include "SurfacePixels.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA1.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"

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
// Instantiated directly so tests can call the static entry DrawLine with a surface pointer and
// reach an octant's ThinLineInner, neither of which goes through the surface's own DrawLine.
typedef uDrw_Linedraw<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_PixelARGB32_Access, true> LineARGB32;
typedef uDrw_Linedraw<uDrw_PixelA8, uDrw_OffsetA8, uDrw_PixelA8_Access, false> LineA8;
// Shorthand for the clipper, used here only for its CF_VIS flag.
typedef uDrw_Clipper C;


// Holds only a LibraryScope, so the library is set up for each test and torn down after it.
class LinedrawTest : public ::testing::Test
{
protected:
    LibraryScope m_kLib;
};
}  // namespace

// ---- widths and clipping ----

TEST_F(LinedrawTest, WidthRules)
{
    // Round caps at both ends: the table shows they survive only at width 4.0, while at 3.0
    // Prepare drops them and hands on uDrw_LF_WIDE_S alone.
    const uB_Flag R = uDrw_LF_ROUND_START | uDrw_LF_ROUND_END;
    // Each case gives the flags and two widths passed in, the widths and thin choice Prepare must
    // produce, and the flags it must hand on. Without AA a width from 2 up loses half a pixel (2.0
    // to 1.5, 2.6 to 2.5) and one below 1 rises to 1.0. With AA the widths are kept unless below 1
    // at both ends, and the line is thin only when neither end passes 1.0.
    const struct
    {
        const char* pcName;
        uB_Flag ulFlags;
        uB_Value vStart, vEnd;
        uB_Value vStartOut, vEndOut;
        bool bThin;
        uB_Flag ulFlagsOut;
    } akCases[] = {
        {"1.0 is thin", 0, 1.0f, 1.0f, 1.0f, 1.0f, true, uDrw_LF_WIDE_S},
        {"1.4 is thin", 0, 1.4f, 1.4f, 1.0f, 1.0f, true, uDrw_LF_WIDE_S},
        {"2.0 becomes 1.5", 0, 2.0f, 2.0f, 1.5f, 1.5f, false, uDrw_LF_WIDE_S},
        {"2.6 becomes 2.5", 0, 2.6f, 2.6f, 2.5f, 2.5f, false, uDrw_LF_WIDE_S},
        {"3.0 becomes 2.5 without caps", R, 3.0f, 3.0f, 2.5f, 2.5f, false, uDrw_LF_WIDE_S},
        {"4.0 keeps its caps", R, 4.0f, 4.0f, 3.5f, 3.5f, false, R},
        {"0.2 becomes 1.0", 0, 0.2f, 0.2f, 1.0f, 1.0f, true, uDrw_LF_WIDE_S},
        {"0.4 becomes 1.0", 0, 0.4f, 0.4f, 1.0f, 1.0f, true, uDrw_LF_WIDE_S},
        {"anti-aliased 1.2 is wide", AA, 1.2f, 1.2f, 1.2f, 1.2f, false, AA | uDrw_LF_WIDE_S},
        {"anti-aliased 0.5 and 2.0 stay", AA, 0.5f, 2.0f, 0.5f, 2.0f, false, AA | uDrw_LF_WIDE_S},
        {"anti-aliased 0.5 and 1.0 is thin", AA, 0.5f, 1.0f, 0.5f, 1.0f, true, AA | uDrw_LF_WIDE_S},
        {"anti-aliased 0.3 rises to 1.0", AA, 0.3f, 0.3f, 1.0f, 1.0f, true, AA | uDrw_LF_WIDE_S},
        {"a patterned line of width 1 is wide", uDrw_LF_PATTERN, 1.0f, 1.0f, 1.0f, 1.0f, false,
         uDrw_LF_PATTERN | uDrw_LF_WIDE_S},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        uDrw_LineSetup::Widths k;
        // Every case uses the same diagonal from (0, 0) to (5, 5), so only the flags and widths
        // decide the outcome.
        ASSERT_TRUE(uDrw_LineSetup::Prepare(uDrw_Vector2(0, 0), uDrw_Vector2(5, 5), c.ulFlags, c.vStart, c.vEnd, k));
        // EXPECT_EQ compares the floats exactly, so the rounding rule must land on these values
        // with no error.
        EXPECT_EQ(k.vStart, c.vStartOut);
        EXPECT_EQ(k.vEnd, c.vEndOut);
        EXPECT_EQ(k.bThin, c.bThin);
        EXPECT_EQ(k.ulFlags, c.ulFlagsOut);
    }
}

// A non-finite coordinate or width, or a width 16.16 cannot hold, draws nothing.
TEST_F(LinedrawTest, NonFiniteOrHugeValuesDrawNothing)
{
    // Each case holds one bad value; the rest of the line is ordinary, so an empty change set can
    // only come from rejecting that value.
    const float fNaN = std::numeric_limits<float>::quiet_NaN(), fInf = std::numeric_limits<float>::infinity();
    // 40000 is past 32767, the largest whole part a signed 16.16 value holds. With
    // uDrw_LF_DO_NOT_CLIP the end at x = 40000 is never shortened, so the entry itself must reject
    // it.
    const struct
    {
        const char* pcName;
        uDrw_Vector2 kA, kB;
        uB_Flag ulFlags;
        uB_Value vStart, vEnd;
    } akCases[] = {
        {"NaN start", {fNaN, 5}, {20, 5}, 0, 1, 1},
        {"NaN end, anti-aliased", {5, 5}, {20, fNaN}, AA, 1, 1},
        {"infinite end", {5, 5}, {fInf, 5}, HQ, 1, 1},
        {"NaN width", {5, 5}, {20, 5}, AA, fNaN, 1},
        {"infinite end width", {5, 5}, {20, 5}, AA, 1, fInf},
        {"width beyond 16.16", {5, 5}, {20, 5}, AA, 40000, 40000},
        {"unclipped end beyond 16.16", {5, 5}, {40000, 5}, uDrw_LF_DO_NOT_CLIP, 1, 1},
        {"unclipped NaN", {5, 5}, {fNaN, fNaN}, uDrw_LF_DO_NOT_CLIP | AA, 1, 1},
    };
    uDrw_BitmapARGB32 kSurface(nullptr, 64, 48, uDrw::BBT_UDRW);
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Refilled for each case, so a stray pixel from one case cannot hide behind another.
        Fill(kSurface, cuiBack);
        LineARGB32::DrawLine(&kSurface, c.kA, c.kB, cuiWhite, c.ulFlags, c.vStart, c.vEnd);
        EXPECT_TRUE(Changed(kSurface, cuiBack).empty());
    }
    // A huge line that the clipper shortens is drawn.
    Fill(kSurface, cuiBack);
    // Both ends are far outside 16.16, but clipping comes first and shortens the line to the
    // surface, so all 64 pixels of row 5 change.
    LineARGB32::DrawLine(&kSurface, uDrw_Vector2(-1e9f, 5), uDrw_Vector2(1e9f, 5), cuiWhite, 0, 1, 1);
    EXPECT_EQ(Changed(kSurface, cuiBack).size(), 64u);
}

// Lines run right from (vX0, vY0) to (50, vY0). The result differs from the clear case (1) when
// the start lies within the edge quality's margin of the left edge: 1, 3 or 5 pixels for plain,
// anti-aliased and filtered. A line above row 0 counts as visible at y = -0.5 but not at -1.5.
// With two widths the margin result comes back even at x = 30, far from every edge.
TEST_F(LinedrawTest, ClipMarginsFollowTheEdgeQuality)
{
    uDrw_BitmapARGB32 kSurface(nullptr, 100, 50, uDrw::BBT_UDRW);
    const struct
    {
        const char* pcName;
        uB_Flag ulFlags;
        uB_Value vX0, vY0;
        uB_Value vStart, vEnd;
        uB_Flag uiResult;
    } akCases[] = {
        {"plain, within 1 of the edge", 0, 0.5f, 20, 1, 1, 9},
        {"plain, clear", 0, 1.5f, 20, 1, 1, 1},
        {"anti-aliased, within 3", AA, 2.5f, 20, 1, 1, 9},
        {"anti-aliased, clear", AA, 3.5f, 20, 1, 1, 1},
        {"filtered, within 5", HQ, 4.5f, 20, 1, 1, 9},
        {"filtered, clear", HQ, 5.5f, 20, 1, 1, 1},
        {"plain, outside the widened region", 0, 10, -1.5f, 1, 1, 0},
        {"plain, inside the widened region", 0, 10, -0.5f, 1, 1, 9},
        {"two widths test every pixel", AA, 30, 20, 1, 0.5f, 9},
        {"two widths, outside", AA, 10, -0.5f, 1, 0.5f, 0},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        uDrw_LineSetup::Widths k;
        ASSERT_TRUE(uDrw_LineSetup::Prepare(uDrw_Vector2(c.vX0, c.vY0), uDrw_Vector2(50, c.vY0), c.ulFlags, c.vStart,
                                            c.vEnd, k));
        uDrw_Vector2 p1(c.vX0, c.vY0), p2(50, c.vY0);
        uDrw_LineSetup::Region kRegion;
        EXPECT_EQ(uDrw_LineSetup::ClipToBitmap(&kSurface, k, p1, p2, kRegion), c.uiResult);
        // The surface is 100 wide, so 99 is the clip rectangle's own maximum: the thin-line region
        // is not grown.
        EXPECT_EQ(kRegion.vXmax, 99.0f) << "a thin line is stepped in the clip rectangle itself";
    }
}

// The clip starts at x = 4, so both lines lose their ends on each side; the second runs right to
// left.
TEST_F(LinedrawTest, ClippedTaperedLineKeepsItsWidthProfile)
{
    uDrw_BitmapARGB32 kSurface(nullptr, 64, 48, uDrw::BBT_UDRW);
    kSurface.SetCliprect(4, 0, 59, 47);
    for (const auto& kEnds : {std::make_pair(uDrw_Vector2(-20, 10), uDrw_Vector2(80, 10)),
                              std::make_pair(uDrw_Vector2(80, 30), uDrw_Vector2(-20, 20))})
    {
        // A tapered width profile, 0.5 to 2.0, which makes the line wide and anti-aliased.
        const uB_Value vStart = 0.5f, vEnd = 2.0f;
        uDrw_LineSetup::Widths k;
        ASSERT_TRUE(uDrw_LineSetup::Prepare(kEnds.first, kEnds.second, AA, vStart, vEnd, k));
        uDrw_Vector2 p1 = kEnds.first, p2 = kEnds.second;
        uDrw_LineSetup::Region kRegion;
        // Both low bits set means both ends were moved by the clipper.
        ASSERT_EQ(uDrw_LineSetup::ClipToBitmap(&kSurface, k, p1, p2, kRegion) & 3u, 3u);
        // Wide lines clip in a region grown by ceil(2 x 0.708) = 2.
        EXPECT_EQ(kRegion.vXmin, 2.0f);
        EXPECT_EQ(kRegion.vXmax, 60.0f);
        const uB_Value vLength = kEnds.second.x - kEnds.first.x;
        // The fraction of the original length at which each clipped end now lies. For the first
        // line (length 100), an end moved to x = 2 gives t = 22/100 and a width of 0.5 + 0.22 x
        // 1.5 = 0.83. The second line has length -100, and t is still measured from its first end.
        const uB_Value t1 = (p1.x - kEnds.first.x) / vLength, t2 = (p2.x - kEnds.first.x) / vLength;
        EXPECT_NEAR(k.vStart, vStart + t1 * (vEnd - vStart), 1e-4);
        EXPECT_NEAR(k.vEnd, vStart + t2 * (vEnd - vStart), 1e-4);
    }
}

// ---- thin-line stepping ----

TEST_F(LinedrawTest, ThinLineEdgeCases)
{
    // The pixels a case expects, as a set of (x, y), so order and duplicates do not matter.
    typedef std::set<std::pair<int, int>> Set;
    // The pixels from x0 to x1 inclusive on row y.
    auto Row = [](int x0, int x1, int y) {
        Set k;
        for (int x = x0; x <= x1; ++x)
            k.insert({x, y});
        return k;
    };
    // Each case has two ends, the flags and the exact set of pixels that must change. The
    // half-pixel cases show the two loops: the unclipped one stops at the end itself, while a
    // start near the edge sends the line through the clipped loop, which reaches half a pixel
    // further.
    const struct
    {
        const char* pcName;
        uDrw_Vector2 kA, kB;
        uB_Flag ulFlags;
        Set kExpect;
    } akCases[] = {
        {"horizontal", {10, 5}, {20, 5}, 0, Row(10, 20, 5)},
        {"on a half row rounds up", {10, 5.5f}, {20, 5.5f}, 0, Row(10, 20, 6)},
        {"right to left", {20, 5}, {10, 5}, 0, Row(10, 20, 5)},
        {"end on a half pixel: the unclipped loop stops short", {10, 5}, {20.5f, 5}, 0, Row(10, 20, 5)},
        {"end on a half pixel: the clipped loop takes one more", {0.5f, 5}, {20.5f, 5}, 0, Row(0, 21, 5)},
        {"start on a half pixel rounds down", {10.5f, 5}, {20, 5}, 0, Row(10, 20, 5)},
        {"zero length, lower half", {20, 20.3f}, {20, 20.3f}, 0, Set{{20, 20}}},
        {"zero length, upper half, unclipped", {20, 20.7f}, {20, 20.7f}, 0, Set{}},
        {"zero length, upper half, clipped", {0.5f, 20.7f}, {0.5f, 20.7f}, 0, Set{{1, 21}}},
        {"diagonal", {10, 10}, {14, 14}, 0, Set{{10, 10}, {11, 11}, {12, 12}, {13, 13}, {14, 14}}},
        {"diagonal steps along y", {10, 10.3f}, {15, 15.3f}, AA,
         Set{{9, 10}, {10, 10}, {10, 11}, {11, 11}, {11, 12}, {12, 12}, {12, 13}, {13, 13}, {13, 14}, {14, 14},
             {14, 15}, {15, 15}}},
        {"outside", {10, -3}, {20, -3}, 0, Set{}},
        {"just above: drawn in the clipped loop, on no row", {10, -0.8f}, {20, -0.8f}, 0, Set{}},
    };
    // The same pixels on every format (the background black, the line white).
    using namespace FormatExamples;
    // Each case runs on each format against that format's black, and only the set of changed
    // pixels is compared, not their values.
    EachCaseOnEveryFormat(akCases, [](Format e, const auto& c, Surface& s) {
        s.B().DrawLine(c.kA, c.kB, cuiInk, c.ulFlags, 1.0f, 1.0f);
        EXPECT_EQ(s.Changed(auiBlack[e]), c.kExpect);
    });
}

// The thin-line examples on every format, white over black: which loop ends where, the AA and
// filtered weights, and the y-major renderers of a diagonal.
TEST_F(LinedrawTest, ThinLineExamplesOnEveryFormat)
{
    using namespace FormatExamples;
    const uint32_t c = FormatExamples::cuiInk;
    const uDrw_Vector2 kEnd(10.6f, 0);
    // Worked weights, traced through the reference. At y 5.25 the fraction byte is 64, so row 5
    // gets 255 - 64 = 191 and row 6 gets 64. With AA | HQ the minor start is 10 - 1.45 = 8.55, so
    // f5 = 17 and the four rows begin at 8. HQ alone first adds half a pixel: 9.05 gives f5 = 1
    // from row 9. The AA diagonal is y-major; on row 10 the minor is 10 + (10 - 10.3) = 9.7, so
    // column 9 gets 76 and column 10 gets 179.
    const struct
    {
        const char* pcName;
        std::function<void(uDrw_Bitmap&)> fnDraw;
        Weights kWeights;
    } akCases[] = {
        {"plain to 10.6 unclipped ends at 10",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(0, 0), kEnd, c, uDrw_LF_DO_NOT_CLIP, 1, 1); },
         Row(0, 0, 10, kPut)},
        {"plain to 10.6 on the edge: the clipper reports an overflow, the tested loop ends at 11",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(0, 0), kEnd, c, 0, 1, 1); }, Row(0, 0, 11, kPut)},
        {"AA at y 5.25: 191 and 64",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(10, 5.25f), uDrw_Vector2(20, 5.25f), c, AA, 1, 1); },
         Row(5, 10, 20, 191) + Row(6, 10, 20, 64)},
        {"AA width 1.0 to 20.6 ends at 20",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(10, 5), uDrw_Vector2(20.6f, 5), c, AA, 1, 1); },
         Row(5, 10, 20, 255)},
        {"AA widths 1.0 and 0.5 take the tested loop: to 21",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(10, 5), uDrw_Vector2(20.6f, 5), c, AA, 1, 0.5f); },
         Row(5, 10, 21, 255)},
        {"AA and HQAA at y 10, q = 17: F[49], F[17], F[15], F[47] from row 8",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(10, 10), uDrw_Vector2(20, 10), c, AA | HQ, 1, 1); },
         Rows(8, 10, 20, {24, 192, 204, 29})},
        {"HQAA alone at y 10, rounded first, q = 1: F[33], F[1], F[31], F[63] from row 9",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(10, 10), uDrw_Vector2(20, 10), c, HQ, 1, 1); },
         Rows(9, 10, 20, {88, 254, 99, 5})},
        {"plain diagonal",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(10, 10), uDrw_Vector2(14, 14), c, 0, 1, 1); },
         Weights{{{10, 10}, kPut}, {{11, 11}, kPut}, {{12, 12}, kPut}, {{13, 13}, kPut}, {{14, 14}, kPut}}},
        {"AA diagonal steps along y and weighs across columns: 76 and 179",
         [&](uDrw_Bitmap& b) { b.DrawLine(uDrw_Vector2(10, 10.3f), uDrw_Vector2(15, 15.3f), c, AA, 1, 1); },
         Column(9, 10, {76}) + Column(10, 10, {179, 76}) + Column(11, 11, {179, 76}) + Column(12, 12, {179, 76}) +
             Column(13, 13, {179, 76}) + Column(14, 14, {179, 76}) + Column(15, 15, {179})},
    };
    // Each case draws on one format's surface, and Expect checks every pixel's weight, naming the
    // case and format when one fails.
    EachCaseOnEveryFormat(akCases, [](Format e, const auto& k, Surface& s) {
        k.fnDraw(s.B());
        Expect(k.pcName, e, s, k.kWeights);
    });
}

// The template's static entry treats widths 1.0 and 0.0 as two widths and reaches pixel 21 in the
// clipped loop. The surface's DrawLine takes the 0 as the start width, so its single-width line
// ends at 20 with full weight.
TEST_F(LinedrawTest, EndWidthZeroMeansTheStartWidth)
{
    uDrw_BitmapARGB32 kSurface(nullptr, 64, 48, uDrw::BBT_UDRW);
    // Two widths take the clipped loop, which reaches half a pixel further.
    Fill(kSurface, cuiBack);
    LineARGB32::DrawLine(&kSurface, uDrw_Vector2(10, 20), uDrw_Vector2(20.6f, 20), cuiWhite, AA, 1.0f, 0.0f);
    EXPECT_NE(Pixels(kSurface)[20 * 64 + 21], cuiBack);
    Fill(kSurface, cuiBack);
    kSurface.DrawLine(uDrw_Vector2(10, 20), uDrw_Vector2(20.6f, 20), cuiWhite, AA, 1.0f, 0.0f);
    EXPECT_EQ(Pixels(kSurface)[20 * 64 + 21], cuiBack);
    EXPECT_EQ(Pixels(kSurface)[20 * 64 + 20], BlitRef::MixLinearSrcAlpha(cuiBack, cuiWhite, 255));
}

TEST_F(LinedrawTest, UnclippedLinesStopAtMajor2048)
{
    // Row 1 of this surface starts at index 2100. Without clipping, the stepping region is capped
    // at 2048, so the line from 2040 to 2090 stops at 2048.
    uDrw_BitmapARGB32 kSurface(nullptr, 2100, 3, uDrw::BBT_UDRW);
    Fill(kSurface, cuiBack);
    kSurface.DrawLine(uDrw_Vector2(2040, 1), uDrw_Vector2(2090, 1), cuiWhite, uDrw_LF_DO_NOT_CLIP, 1.0f, 1.0f);
    for (int x = 2030; x < 2100; ++x)
        EXPECT_EQ(Pixels(kSurface)[2100 + x], x >= 2040 && x <= 2048 ? cuiWhite : cuiBack) << x;
}

// A filtered line within 1.45 pixels of the clip minimum takes the clipped loop even when the
// clipper reported nothing: otherwise its top row would be row -1, which addresses the first
// pixel of the surface.
TEST_F(LinedrawTest, FilteredLineNearTheClipMinimumIsClipped)
{
    uDrw_BitmapARGB32 kSurface(nullptr, 64, 48, uDrw::BBT_UDRW);
    Fill(kSurface, cuiBack);
    const uB_Fixed fxOne = 65536;
    // Called with only CF_VIS as the clip code, so the clipped loop can come only from the inner
    // routine's own check of the lowered minor start.
    LineARGB32::OctantV_HQAA::ThinLineInner(&kSurface, 10 * fxOne, fxOne, 0, 10 * fxOne, 0, cuiWhite, AA | HQ,
                                            63 * fxOne, 47 * fxOne, 0, 0, C::CF_VIS);
    EXPECT_EQ(Pixels(kSurface)[0], cuiBack);
    EXPECT_EQ(Pixels(kSurface)[64], cuiBack);
    // Row -1 is dropped; rows 0 to 2 carry F[f], F[32 - f], F[64 - f] with f = frac5(1 - 1.45).
    const uB_Fixed fxMin = fxOne - 95027;
    const int f = (fxMin >> 11) & 31;
    EXPECT_EQ(Pixels(kSurface)[10], BlitRef::MixLinearSrcAlpha(cuiBack, cuiWhite, LineRef::Filter(f)));
    EXPECT_EQ(Pixels(kSurface)[64 + 10], BlitRef::MixLinearSrcAlpha(cuiBack, cuiWhite, LineRef::Filter(32 - f)));
    EXPECT_EQ(Pixels(kSurface)[128 + 10], BlitRef::MixLinearSrcAlpha(cuiBack, cuiWhite, LineRef::Filter(64 - f)));
    EXPECT_EQ(Pixels(kSurface)[192 + 10], cuiBack);
}

// ---- every renderer against the reference ----

namespace
{
// One random test line: its ends, its flags, its two widths and its ARGB colour.
struct RandomLine
{
    uDrw_Vector2 kA, kB;
    uB_Flag ulFlags;
    uB_Value vStart, vEnd;
    uint32_t uiColor;
};

// Seeded lines over and around a surface: all edge qualities, opaque and translucent colours,
// and anti-aliased lines with two widths (clipped without overflow test).
RandomLine MakeLine(std::mt19937& rng, float fMin, float fMaxX, float fMaxY, uB_Flag ulExtra)
{
    // The ranges may start below 0 and end past the surface, so lines cross edges and lie wholly
    // outside.
    std::uniform_real_distribution<float> kX(fMin, fMaxX), kY(fMin, fMaxY);
    // One draw from 0 to 7 picks the shape: 0 makes a short line, 1 a horizontal one, 2 a vertical
    // one, and anything else joins two random points.
    std::uniform_int_distribution<int> kPick(0, 7);
    const uB_Flag aulQuality[] = {0, AA, HQ, AA | HQ};
    RandomLine k;
    k.kA = uDrw_Vector2(kX(rng), kY(rng));
    // Some short lines, some along an axis.
    switch (kPick(rng))
    {
    case 0:
        // The offset is 2 % of a random coordinate, which can be negative, so short lines point
        // either way.
        k.kB = k.kA + uDrw_Vector2(kX(rng) * 0.02f, kY(rng) * 0.02f);
        break;
    case 1:
        k.kB = uDrw_Vector2(kX(rng), k.kA.y);
        break;
    case 2:
        k.kB = uDrw_Vector2(k.kA.x, kY(rng));
        break;
    default:
        k.kB = uDrw_Vector2(kX(rng), kY(rng));
    }
    // The low two bits pick plain, AA, HQ or both with equal odds.
    k.ulFlags = aulQuality[kPick(rng) & 3] | ulExtra;
    k.vStart = 1.0f;
    // Only anti-aliased lines get a second width, one in eight of them. Every width stays thin, as
    // ReferenceLine demands.
    k.vEnd = (k.ulFlags & AA) && kPick(rng) == 0 ? 0.5f : 1.0f;
    // Five picks in eight force full alpha; otherwise the alpha is whatever the random word holds.
    k.uiColor = static_cast<uint32_t>(rng()) | (kPick(rng) < 5 ? 0xFF000000u : 0u);
    return k;
}

// Draws one line through the library set-up and the reference stepping.
template <class W>
void ReferenceLine(LineRef::Image& kRef, uDrw_Bitmap& kSurface, const RandomLine& k)
{
    uDrw_LineSetup::Widths kWidths;
    // The same set-up the surface runs, so the reference sees the same adjusted flags and widths.
    ASSERT_TRUE(uDrw_LineSetup::Prepare(k.kA, k.kB, k.ulFlags, k.vStart, k.vEnd, kWidths));
    ASSERT_TRUE(kWidths.bThin);
    if (k.ulFlags & uDrw_LF_DO_NOT_CLIP)
    {
        // Without clipping, the reference steps within 0 to 2048 with no clip code, the cap
        // UnclippedLinesStopAtMajor2048 shows.
        LineRef::ThinLine<W>(kRef, k.kA.x, k.kA.y, k.kB.x, k.kB.y, k.uiColor, kWidths.ulFlags, 2048, 2048, 0, 0, 0);
        return;
    }
    uDrw_Vector2 p1 = k.kA, p2 = k.kB;
    uDrw_LineSetup::Region r;
    // ClipToBitmap moves p1 and p2 in place and fills r, so the reference steps the same shortened
    // line in the same region the library uses.
    const uB_Flag uiCode = uDrw_LineSetup::ClipToBitmap(&kSurface, kWidths, p1, p2, r);
    if (uiCode & C::CF_VIS)
        LineRef::ThinLine<W>(kRef, p1.x, p1.y, p2.x, p2.y, k.uiColor, kWidths.ulFlags, r.vXmax, r.vYmax, r.vXmin,
                             r.vYmin, uiCode);
}
}  // namespace

// Lines over a surface whose clip rectangle leaves a guard band: every pixel as the reference
// has it, and nothing written outside the clip rectangle.
TEST_F(LinedrawTest, RandomLinesMatchTheReferenceAndKeepTheGuardBand)
{
    const int W = 64, H = 48;
    uDrw_BitmapARGB32 kSurface(nullptr, W, H, uDrw::BBT_UDRW);
    kSurface.SetCliprect(8, 6, 55, 41);
    std::mt19937 rng(4711);
    LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H), 8, 6, 55, 41};
    for (int i = 0; i < W * H; ++i)
        kRef.px[i] = Pixels(kSurface)[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const std::vector<uint32_t> kBefore = kRef.px;
    for (int i = 0; i < 4000; ++i)
    {
        const RandomLine k = MakeLine(rng, -30.0f, W + 30.0f, H + 30.0f, 0);
        kSurface.DrawLine(k.kA, k.kB, k.uiColor, k.ulFlags, k.vStart, k.vEnd);
        ReferenceLine<LineRef::Argb>(kRef, kSurface, k);
        // Any reference write outside the clip rectangle means the unclipped loop was chosen for a
        // line that needed clipping.
        ASSERT_EQ(kRef.iOutside, 0) << "line " << i << " steps outside the clip unclipped";
        ASSERT_TRUE(std::equal(kRef.px.begin(), kRef.px.end(), Pixels(kSurface)))
            << "line " << i << " from " << k.kA.x << "," << k.kA.y << " to " << k.kB.x << "," << k.kB.y << " flags "
            << k.ulFlags;
    }
    // After all lines, every pixel in the guard band must still hold its seeded value.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            const bool bInside = x >= 8 && x <= 55 && y >= 6 && y <= 41;
            ASSERT_TRUE(bInside || Pixels(kSurface)[y * W + x] == kBefore[y * W + x]) << x << "," << y;
        }
}

// Lines the caller promises to lie inside take the unclipped loop throughout.
TEST_F(LinedrawTest, RandomUnclippedLinesMatchTheReference)
{
    const int W = 64, H = 48;
    uDrw_BitmapARGB32 kSurface(nullptr, W, H, uDrw::BBT_UDRW);
    std::mt19937 rng(815);
    LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H, cuiBack), 0, 0, W - 1, H - 1};
    Fill(kSurface, cuiBack);
    for (int i = 0; i < 2000; ++i)
    {
        // Far enough from the edges for the four filtered rows.
        const RandomLine k = MakeLine(rng, 4.0f, W - 5.0f, H - 5.0f, uDrw_LF_DO_NOT_CLIP);
        kSurface.DrawLine(k.kA, k.kB, k.uiColor, k.ulFlags, k.vStart, k.vEnd);
        ReferenceLine<LineRef::Argb>(kRef, kSurface, k);
        ASSERT_EQ(kRef.iOutside, 0) << "line " << i;
        ASSERT_TRUE(std::equal(kRef.px.begin(), kRef.px.end(), Pixels(kSurface))) << "line " << i;
    }
}

// Opaque white with width 1 on a cleared surface, so only coverage and weights can differ between
// the two directions.
TEST_F(LinedrawTest, LinesDrawnBothWaysSetTheSamePixels)
{
    uDrw_BitmapARGB32 kForward(nullptr, 64, 48, uDrw::BBT_UDRW), kBackward(nullptr, 64, 48, uDrw::BBT_UDRW);
    std::mt19937 rng(99);
    for (int i = 0; i < 500; ++i)
    {
        const RandomLine k = MakeLine(rng, 0.0f, 63.0f, 47.0f, 0);
        Fill(kForward, cuiBack);
        Fill(kBackward, cuiBack);
        kForward.DrawLine(k.kA, k.kB, cuiWhite, k.ulFlags, 1.0f, 1.0f);
        kBackward.DrawLine(k.kB, k.kA, cuiWhite, k.ulFlags, 1.0f, 1.0f);
        ASSERT_TRUE(std::equal(Pixels(kForward), Pixels(kForward) + 64 * 48, Pixels(kBackward))) << "line " << i;
    }
}

// The same templates over the A8 access: the colour is its low byte, weighted pixels blend by
// the weight alone.
TEST_F(LinedrawTest, A8SurfaceDrawsTheSameLines)
{
    const int W = 64, H = 48;
    uDrw_BitmapA8 kSurface(nullptr, W, H, uDrw::BBT_UDRW);
    kSurface.SetCliprect(4, 4, 59, 43);
    // The surface memory, read as one byte per pixel, row after row, 64 per row.
    uB_UByte* pub = static_cast<uB_UByte*>(kSurface.m_pkData);
    LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H), 4, 4, 59, 43};
    for (int i = 0; i < W * H; ++i)
        kRef.px[i] = pub[i] = static_cast<uB_UByte>(i * 37);
    std::mt19937 rng(2024);
    for (int i = 0; i < 1500; ++i)
    {
        const RandomLine k = MakeLine(rng, -20.0f, W + 20.0f, H + 20.0f, 0);
        kSurface.DrawLine(k.kA, k.kB, k.uiColor, k.ulFlags, k.vStart, k.vEnd);
        ReferenceLine<LineRef::A8>(kRef, kSurface, k);
        ASSERT_EQ(kRef.iOutside, 0) << "line " << i;
        for (int p = 0; p < W * H; ++p)
            ASSERT_EQ(pub[p], kRef.px[p]) << "line " << i << " pixel " << p;
    }
    // Opaque lines store the low byte whatever the other bytes hold.
    kSurface.DrawLine(uDrw_Vector2(10, 10), uDrw_Vector2(20, 10), 0x12345678u, 0, 1.0f, 1.0f);
    for (int x = 10; x <= 20; ++x)
        EXPECT_EQ(pub[10 * W + x], 0x78) << x;
}

// The same templates over the 1-bit access: a colour other than 0 sets, 0 clears, and the
// weighted pixels of anti-aliased lines stay as they were.
TEST_F(LinedrawTest, A1SurfaceDrawsTheSameLines)
{
    const int W = 64, H = 48;
    uDrw_BitmapA1 kSurface(nullptr, W, H, uDrw::BBT_UDRW);
    kSurface.SetCliprect(4, 4, 59, 43);
    uB_UByte* pub = static_cast<uB_UByte*>(kSurface.m_pkData);
    LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H), 4, 4, 59, 43};
    // The surface memory gets a seeded bit pattern, and the reference gets its bits one per cell.
    LineRef::SeedBits(pub, kRef);
    std::mt19937 rng(2025);
    for (int i = 0; i < 1500; ++i)
    {
        RandomLine k = MakeLine(rng, -20.0f, W + 20.0f, H + 20.0f, 0);
        if (i % 3 == 0)
            k.uiColor = 0;
        kSurface.DrawLine(k.kA, k.kB, k.uiColor, k.ulFlags, k.vStart, k.vEnd);
        ReferenceLine<LineRef::A1>(kRef, kSurface, k);
        ASSERT_EQ(kRef.iOutside, 0) << "line " << i;
        for (int p = 0; p < W * H; ++p)
            ASSERT_EQ(LineRef::BitAt(pub, W, p), kRef.px[p]) << "line " << i << " pixel " << p;
    }
}

namespace
{
// The seeded sweeps on an RGB surface of type tpl_uiType, with guard bytes around its memory:
// lines over a clip rectangle with a guard band, lines the caller keeps inside (unclipped), and
// lines drawn both ways.
template <uB_UInt tpl_uiType>
void RgbLineSweeps()
{
    typedef LineRef::Rgb<tpl_uiType> Writer;
    const int W = 64, H = 48;
    // Stores and the seed keep 16 bits on the 16-bit formats and the whole word on RGB32.
    const uint32_t uiMask = tpl_uiType == uDrw::BM_RGB32 ? 0xFFFFFFFFu : 0xFFFFu;
    {
        BlitRef::GuardedSurface kSurface(tpl_uiType, W, H);
        LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H), 6, 5, 57, 42};
        // Seeds the guard band outside the clip rectangle too, so a write there shows as a
        // mismatch as well as in iOutside.
        LineRef::Seed(kSurface, kRef, uiMask, 3);
        std::mt19937 rng(4242);
        for (int i = 0; i < 1500; ++i)
        {
            const RandomLine k = MakeLine(rng, -25.0f, W + 25.0f, H + 25.0f, 0);
            kSurface.S().DrawLine(k.kA, k.kB, k.uiColor, k.ulFlags, k.vStart, k.vEnd);
            ReferenceLine<Writer>(kRef, kSurface.S(), k);
            ASSERT_EQ(kRef.iOutside, 0) << "line " << i;
            ASSERT_TRUE(kSurface.Pixels() == kRef.px) << "line " << i << " from " << k.kA.x << "," << k.kA.y
                                                        << " to " << k.kB.x << "," << k.kB.y << " flags " << k.ulFlags;
        }
        // The guard bytes around the surface memory must be untouched after every clipped line.
        EXPECT_TRUE(kSurface.GuardsIntact());
    }
    {
        BlitRef::GuardedSurface kSurface(tpl_uiType, W, H);
        // Cleared to 0 on both sides, with the clip rectangle covering the whole surface.
        LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H, 0), 0, 0, W - 1, H - 1};
        kSurface.S().Clear(0);
        std::mt19937 rng(8150);
        for (int i = 0; i < 800; ++i)
        {
            const RandomLine k = MakeLine(rng, 4.0f, W - 5.0f, H - 5.0f, uDrw_LF_DO_NOT_CLIP);
            kSurface.S().DrawLine(k.kA, k.kB, k.uiColor, k.ulFlags, k.vStart, k.vEnd);
            ReferenceLine<Writer>(kRef, kSurface.S(), k);
            ASSERT_TRUE(kSurface.Pixels() == kRef.px) << "unclipped line " << i;
        }
        EXPECT_TRUE(kSurface.GuardsIntact());
    }
    BlitRef::GuardedSurface kForward(tpl_uiType, W, H), kBackward(tpl_uiType, W, H);
    std::mt19937 rng(990);
    for (int i = 0; i < 300; ++i)
    {
        const RandomLine k = MakeLine(rng, 0.0f, W - 1.0f, H - 1.0f, 0);
        kForward.S().Clear(0);
        kBackward.S().Clear(0);
        // The colour is all ones, so on the 16-bit formats the stored pixel is its low 16 bits.
        kForward.S().DrawLine(k.kA, k.kB, 0xFFFFFFFFu, k.ulFlags, 1.0f, 1.0f);
        kBackward.S().DrawLine(k.kB, k.kA, 0xFFFFFFFFu, k.ulFlags, 1.0f, 1.0f);
        ASSERT_TRUE(kForward.Pixels() == kBackward.Pixels()) << "line " << i;
    }
}
}  // namespace

// The same templates over the RGB accesses: stores take the colour as the format holds it,
// weighted pixels mix by the format's own rule.
TEST_F(LinedrawTest, RgbSurfacesDrawTheSameLines)
{
    // Each RGB type comes in as a std::integral_constant, and decltype(kType)::value turns it back
    // into the template argument.
    LineRef::ForEachRgbType([](auto kType) { RgbLineSweeps<decltype(kType)::value>(); });
}
