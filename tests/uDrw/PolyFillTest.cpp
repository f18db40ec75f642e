// Tests of the solid and anti-aliased polygon fills and of the polygon entry's choice between the fills.
#include "BlitReference.h"
#include "FormatExamples.h"
#include "LineReference.h"
#include "SurfacePixels.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_Screen.h"
#include "uDrw_Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{
// Exercises the library's polygon fills: the solid scanline fill, the anti-aliased fill, and the
// DrawPolygon entry that picks between them from its flags and, with POLY_USE_RENDERSTATE, from
// the render state. Most tests fill a surface with a known background, draw one polygon, then
// check pixel sets, whole-frame snapshots, or a reference surface drawn by the same fill templates
// instantiated over the reference pixel rules. RecordingAccess keeps every weighted anti-aliased
// write in one static map that persists between tests, so each user clears it before drawing.
// ScanListEmpty checks that a call leaves no edge buckets in the shared scan buffer. PolyEntryTest
// adds a 32x32 screen and an 8x8 texture for the entry tests.
typedef std::vector<uDrw_Coord2D> Poly;
typedef uDrw_RenderState RS;
typedef uDrw_HSpanRender<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_PixelARGB32, uDrw_PixelARGB32_Access> HSpan32;
typedef uDrw_Polydraw_NoAA<uDrw_PixelARGB32, HSpan32> Solid32;

// Opaque ARGB32 background and ink; the top byte is the alpha.
const uint32_t cuiBlack = 0xFF000000u, cuiWhite = 0xFFFFFFFFu;

// Copies width times height 32-bit words from the start of the pixels, so it suits ARGB32 buffers;
// PolyEntryTest::Draw uses it to compare whole frames with ==.
std::vector<uint32_t> Snapshot(uDrw_Bitmap& b) { return std::vector<uint32_t>(Pixels(b), Pixels(b) + b.GetWidth() * b.GetHeight()); }

// An ARGB32 access that records every weighted write, to see what the anti-aliased fill writes
// and with which weight.
struct RecordingAccess : uDrw_PixelARGB32_Access
{
    // A function-local static, so the map exists at first use and stays alive across all tests; it
    // is keyed by pixel offset, and each entry lists the weights written to that pixel in call
    // order.
    static std::map<uDrw_OffsetARGB32, std::vector<int>>& Writes()
    {
        static std::map<uDrw_OffsetARGB32, std::vector<int>> s_k;
        return s_k;
    }
    // Hides the base blend for fills instantiated with RecordingAccess: records the weight, then
    // forwards it so the surface still receives the real blended pixel.
    static void BlendPixelSrcAlpha(uDrw_OffsetARGB32 o, uDrw_PixelARGB32 px, uB_UByte ubAlpha)
    {
        Writes()[o].push_back(ubAlpha);
        uDrw_PixelARGB32_Access::BlendPixelSrcAlpha(o, px, ubAlpha);
    }
};
// The same anti-aliased fill template with RecordingAccess as its access, so every weighted write
// lands in Writes().
typedef uDrw_Polydraw_AA<uDrw_PixelARGB32, uDrw_OffsetARGB32, RecordingAccess, true> RecordingAA;
typedef uDrw_Polydraw_AA<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_PixelARGB32_Access, true> AA32;

// Shared fixture; SetUp stops the test at once if LibraryScope produced no library, so later calls
// through m_kLib.Get() are not made on null.
class PolyFillTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(m_kLib.Get(), nullptr); }
    LibraryScope m_kLib;
};

// Fetches the scan buffer for uiRows rows and fails on the first non-null bucket pointer; callers
// pass two rows more than the surface height (26 for 24, 34 for 32) so rows just past the clip are
// checked too.
bool ScanListEmpty(uB_UInt uiRows)
{
    uDrw_AAEdgeBucket** pk = uDrw_PolyGetScanBuffer(uiRows);
    for (uB_UInt i = 0; i < uiRows; ++i)
        if (pk[i] != nullptr)
            return false;
    return true;
}
}  // namespace

// ---- solid fill ----

TEST_F(PolyFillTest, SolidFillCoverage)
{
    // Per case: expected count of painted pixels, pixels that must be painted and pixels that must
    // stay unpainted. Example: the 2.5 to 5.5 strip paints columns 2 to 7 (six) on rows 3 to 5
    // (three), giving 18.
    const struct
    {
        const char* pcName;
        Poly kPoly;
        size_t uiCount;
        std::vector<std::pair<int, int>> kIn, kOut;
    } akCases[] = {
        {"square 100 pixels", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, {{0, 0}, {9, 9}, {9, 0}}, {{10, 0}, {0, 10}}},
        {"y 2.5 to 5.5 paints rows 3 to 5", {{2, 2.5f}, {8, 2.5f}, {8, 5.5f}, {2, 5.5f}}, 18, {{2, 3}, {7, 5}}, {{2, 2}, {2, 6}}},
        {"flat triangle", {{1, 5}, {10, 5}, {20, 5}}, 0, {}, {}},
        {"narrower than half a pixel", {{5, 1}, {5.4f, 1}, {5.4f, 20}, {5, 20}}, 0, {}, {}},
        {"bow tie paints both lobes", {{2, 2}, {12, 12}, {12, 2}, {2, 12}}, 0, {{3, 7}, {11, 7}}, {{7, 3}, {7, 11}}},
        {"overlap of two loops stays empty",
         {{2, 2}, {14, 2}, {14, 14}, {2, 14}, {2, 2}, {8, 8}, {20, 8}, {20, 20}, {8, 20}, {8, 8}},
         0,
         {{4, 4}, {17, 17}, {12, 4}, {4, 12}},
         {{11, 11}, {9, 9}, {13, 13}}},
    };
    using namespace FormatExamples;
    // Draws with POLY_NONE, so neither anti-aliasing nor render-state alpha applies, then collects
    // every pixel that differs from the format's black.
    EachCaseOnEveryFormat(akCases, [](Format e, const auto& c, Surface& s) {
        s.B().DrawPolygon(c.kPoly.data(), static_cast<uB_UInt>(c.kPoly.size()), cuiInk, POLY_NONE);
        const auto kOn = s.Changed(auiBlack[e]);
        // The count is checked when it is nonzero or when there are no must-paint pixels. So the
        // flat triangle and the sub-half-pixel strip must paint exactly 0, while the bow tie and
        // the overlapping loops, listed with 0, are only checked point by point.
        if (c.uiCount != 0 || c.kIn.empty())
        {
            EXPECT_EQ(kOn.size(), c.uiCount);
        }
        for (const auto& p : c.kIn)
            EXPECT_TRUE(kOn.count(p)) << p.first << "," << p.second;
        for (const auto& p : c.kOut)
            EXPECT_FALSE(kOn.count(p)) << p.first << "," << p.second;
        // Every painted pixel must hold the full ink value, so the solid fill writes no partial
        // coverage on any format.
        for (const auto& p : kOn)
            EXPECT_EQ(s.Get(p.first, p.second), Pixel(e, kPut));
    });
}

// White over black on every format: the solid fill stores at alpha 255 and mixes below; the
// anti-aliased fill stores its opaque interior (blends it with weight 255 on ARGB32, whose
// access must weigh the colour's alpha) and mixes it at alpha 128.
TEST_F(PolyFillTest, FillsOnEveryFormatStoreOrMix)
{
    using namespace FormatExamples;
    // This screen is used only for its RenderState, which each Surface reads when the draw passes
    // POLY_USE_RENDERSTATE.
    uDrw_Screen* pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    const Poly kSquare{{4, 4}, {20, 4}, {20, 20}, {4, 20}};
    // auiWeight gives, per format, the weight that Pixel(e, ...) turns into the expected interior
    // pixel: kPut is a plain store, 0 leaves black, and other values are a mix at that weight.
    const struct
    {
        const char* pcName;
        uB_Flag ulFlags;
        bool bAlpha;
        int iAlpha;
        uint32_t auiWeight[FORMATS];
    } akCases[] = {
        // weights                                   ARGB32 A8    RGB565 RGB555 RGB32
        {"solid", 0, false, 255, {kPut, kPut, kPut, kPut, kPut}},
        {"HQAA alone is the solid fill", POLY_HQAA, false, 255, {kPut, kPut, kPut, kPut, kPut}},
        {"solid, ALPHA 128 not enabled", 0, false, 128, {kPut, kPut, kPut, kPut, kPut}},
        {"solid, ALPHA 0 changes nothing", 0, true, 0, {0, 0, 0, 0, 0}},
        {"solid, ALPHA 255", 0, true, 255, {kPut, kPut, kPut, kPut, kPut}},
        {"solid, ALPHA 254", 0, true, 254, {254, 254, 254, 254, 254}},
        {"solid, ALPHA 128", 0, true, 128, {128, 128, 128, 128, 128}},
        {"AA interior", POLY_ANTIALIAS, false, 255, {255, kPut, kPut, kPut, kPut}},
        {"AA interior, ALPHA 128", POLY_ANTIALIAS, true, 128, {128, 128, 128, 128, 128}},
        {"AA interior, ALPHA 0 changes nothing", POLY_ANTIALIAS, true, 0, {0, 0, 0, 0, 0}},
    };
    // The format arrives as a compile-time constant, read back through decltype(kFormat)::value so
    // it can index tables and build surfaces.
    ForEachFormat([&](auto kFormat) {
        const Format e = decltype(kFormat)::value;
        for (const auto& c : akCases)
        {
            // A new surface for each case, so no earlier draw shows through.
            Surface s(e, pkScreen);
            pkScreen->RenderState.Set(RS::ALPHAENABLE, c.bAlpha);
            pkScreen->RenderState.Set(RS::ALPHA, static_cast<uB_Int>(c.iAlpha));
            s.B().DrawPolygon(kSquare.data(), 4, FormatExamples::cuiInk, c.ulFlags | POLY_USE_RENDERSTATE);
            // Only the 14x14 block from 5 to 18 is checked, one pixel inside each edge, so edge
            // coverage of the anti-aliased cases does not enter the expected values.
            ExamplePixels::Pixels kInterior;
            for (int y = 5; y < 19; ++y)
                for (int x = 5; x < 19; ++x)
                    kInterior[{x, y}] = Pixel(e, c.auiWeight[e]);
            ExamplePixels::ExpectPixels(c.pcName, W, kInterior, false, 0, [&](int x, int y) { return s.Get(x, y); });
            // Column 21 lies right of the square's edge at x = 20 and must keep the black
            // background.
            EXPECT_EQ(s.Get(21, 10), auiBlack[e]) << c.pcName;
        }
    });
    // The screen comes from CreateScreen and is not owned by the fixture, so it is released here.
    pkScreen->Release();
}

TEST_F(PolyFillTest, SolidFillStoresAtFullAlphaAndBlendsBelow)
{
    const Poly kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The colour carries alpha 0x80, yet at ubAlpha 255 the expected pixel is that colour stored
    // unchanged, alpha byte included; the colour's own alpha is not weighed in.
    const uint32_t cuiColour = 0x80FF4020u, cuiBack = 0xFF102030u;
    for (int iAlpha : {255, 254, 128})
    {
        SCOPED_TRACE(iAlpha);
        uDrw_BitmapARGB32 kSurface(nullptr, 16, 16, uDrw::BBT_UDRW);
        Fill(kSurface, cuiBack);
        Solid32::Polygon(&kSurface, kSquare.data(), 4, sizeof(uDrw_Coord2D), cuiColour, static_cast<uB_UByte>(iAlpha));
        uint32_t uiWant = cuiBack;
        if (iAlpha == 255)
            uiWant = cuiColour;
        else
            uDrw_PixelARGB32_Access::BlendPixelSrcAlpha(&uiWant, cuiColour, static_cast<uB_UByte>(iAlpha));
        EXPECT_EQ(Pixels(kSurface)[5 * 16 + 5], uiWant);
        // Pixel (10, 10) lies just past the right and bottom edges at 10, which the solid fill
        // leaves unpainted.
        EXPECT_EQ(Pixels(kSurface)[10 * 16 + 10], cuiBack);
    }
}

TEST_F(PolyFillTest, LargePolygonGrowsTheBuffersAndStillFills)
{
    // A 1000-vertex comb: teeth of width 1 every 2 pixels.
    Poly kComb;
    // 250 teeth of four vertices plus two closing vertices make 1002. For each i, column 2i has
    // its top at y 0 and column 2i + 1 at y 20, so row 10 alternates white and black while row 25,
    // below every tooth, is solid white.
    for (int i = 0; i < 250; ++i)
    {
        kComb.push_back({static_cast<float>(2 * i), 0});
        kComb.push_back({static_cast<float>(2 * i + 1), 0});
        kComb.push_back({static_cast<float>(2 * i + 1), 20});
        kComb.push_back({static_cast<float>(2 * i + 2), 20});
    }
    kComb.push_back({500, 30});
    kComb.push_back({0, 30});
    uDrw_BitmapARGB32 kSurface(nullptr, 512, 32, uDrw::BBT_UDRW);
    Fill(kSurface, cuiBlack);
    kSurface.DrawPolygon(kComb.data(), static_cast<uB_UInt>(kComb.size()), cuiWhite, POLY_NONE);
    for (int i = 0; i < 250; ++i)
    {
        EXPECT_EQ(Pixels(kSurface)[10 * 512 + 2 * i], cuiWhite) << i;
        EXPECT_EQ(Pixels(kSurface)[10 * 512 + 2 * i + 1], cuiBlack) << i;
    }
    EXPECT_EQ(Pixels(kSurface)[25 * 512 + 300], cuiWhite);
    // Every buffer has grown at least to the edge count; a getter with fewer keeps its buffer.
    uDrw_Polygon_Edge* pkEdges = uDrw_PolyGetEdgeBuffer(kComb.size() + 1);
    EXPECT_EQ(uDrw_PolyGetEdgeBuffer(10), pkEdges);
}

// ---- anti-aliased fill ----

TEST_F(PolyFillTest, AAIntegerSquareHasPlainInteriorAndEachPixelWrittenOnce)
{
    const Poly kSquare{{4, 4}, {20, 4}, {20, 20}, {4, 20}};
    // Collected for both alphas so that matching pixels can be compared once the loop ends.
    std::map<int, std::map<std::pair<int, int>, int>> kWeights;  // alpha -> pixel -> weight
    for (int iAlpha : {255, 128})
    {
        uDrw_BitmapARGB32 kSurface(nullptr, 32, 32, uDrw::BBT_UDRW);
        Fill(kSurface, cuiBlack);
        // The map persists between tests and draws, so it is emptied before each recorded fill.
        RecordingAccess::Writes().clear();
        RecordingAA::Polygon(&kSurface, kSquare.data(), 4, sizeof(uDrw_Coord2D), cuiWhite, static_cast<uB_UByte>(iAlpha));
        for (const auto& w : RecordingAccess::Writes())
        {
            // Offsets become (x, y) on the 32-pixel-wide surface, e.g. offset 165 is (5, 5).
            const long i = w.first - Pixels(kSurface);
            const std::pair<int, int> p{static_cast<int>(i % 32), static_cast<int>(i / 32)};
            // A second write to a pixel would blend it twice and darken or lighten it beyond its
            // coverage.
            ASSERT_EQ(w.second.size(), 1u) << "pixel " << p.first << "," << p.second << " written twice";
            kWeights[iAlpha][p] = w.second[0];
        }
        // The interior is one plain blend at ubAlpha.
        uint32_t uiInterior = cuiBlack;
        // The expected interior is computed by the same access blend at ubAlpha from the black
        // background.
        uDrw_PixelARGB32_Access::BlendPixelSrcAlpha(&uiInterior, cuiWhite, static_cast<uB_UByte>(iAlpha));
        for (int y = 5; y < 19; ++y)
            for (int x = 5; x < 19; ++x)
                ASSERT_EQ(Pixels(kSurface)[y * 32 + x], uiInterior) << x << "," << y;
        // Nothing outside the square's pixels and the column and row just after it, where the
        // right and bottom edges lie.
        for (const auto& w : kWeights[iAlpha])
        {
            EXPECT_GE(w.first.first, 4);
            EXPECT_LE(w.first.first, 20);
            EXPECT_GE(w.first.second, 4);
            EXPECT_LE(w.first.second, 20);
        }
    }
    // At alpha 128 interior runs weigh 128 and edge pixels their coverage times 128 >> 8:
    // a fully covered edge pixel 127.
    int iFullEdges = 0;
    for (const auto& w : kWeights[255])
    {
        const auto& p = w.first;
        // Rows and columns 4 and 20 hold the square's edges; every other recorded pixel is an
        // interior run.
        const bool bEdge = p.first == 4 || p.first == 20 || p.second == 4 || p.second == 20;
        ASSERT_TRUE(kWeights[128].count(p));
        if (!bEdge)
        {
            EXPECT_EQ(w.second, 255);
            EXPECT_EQ(kWeights[128][p], 128);
        }
        else
        {
            // Edge weights scale as coverage times 128 shifted right by 8, e.g. coverage 200 gives
            // 25600 >> 8 = 100.
            EXPECT_EQ(kWeights[128][p], (w.second * 128) >> 8) << p.first << "," << p.second;
            if (w.second == 255)
                ++iFullEdges;
        }
    }
    // At least one edge pixel must be fully covered, so the 127 case is really exercised.
    EXPECT_GT(iFullEdges, 0);
    // The right column and the bottom row lie outside the square: coverage 0.
    EXPECT_EQ(kWeights[255][std::make_pair(20, 10)], 0);
    EXPECT_EQ(kWeights[255][std::make_pair(10, 20)], 0);
}

TEST_F(PolyFillTest, AARefusalsAndBorders)
{
    // With POLY_ANTIALIAS | POLY_NOCLIP the fill either draws or, for vertices outside its
    // accepted range, draws nothing at all; bDraws records which outcome each case expects.
    const struct
    {
        const char* pcName;
        Poly kPoly;
        bool bDraws;
    } akCases[] = {
        {"vertex at ClipMaxX + 1 is accepted", {{10, 10}, {32, 10}, {32, 20}, {10, 20}}, true},
        {"vertex at ClipMaxY + 1.5 draws nothing", {{10, 10}, {20, 10}, {20, 25.5f}, {10, 20}}, false},
        {"vertex left of 0 draws nothing", {{-0.5f, 10}, {20, 10}, {20, 20}}, false},
        {"two points draw nothing", {{1, 1}, {20, 20}}, false},
    };
    for (const uB_UInt uiType : {uDrw::BM_ARGB32, uDrw::BM_RGB565, uDrw::BM_RGB555, uDrw::BM_RGB32})
        for (const auto& c : akCases)
        {
            SCOPED_TRACE(c.pcName);
            SCOPED_TRACE(uiType);
            BlitRef::GuardedSurface g(uiType, 32, 24);
            // Cleared to 0 and snapshotted, so any change at all counts as drawing.
            g.S().Clear(0);
            const std::vector<uint32_t> kBefore = g.Pixels();
            g.S().DrawPolygon(c.kPoly.data(), static_cast<uB_UInt>(c.kPoly.size()), cuiWhite,
                              POLY_ANTIALIAS | POLY_NOCLIP);
            const std::vector<uint32_t> kAfter = g.Pixels();
            EXPECT_EQ(kAfter != kBefore, c.bDraws);
            if (c.bDraws)
            {
                // (31, 15) is the last column of a middle row; a polygon whose right edge is at x
                // 32 must reach it.
                EXPECT_NE(kAfter[15 * 32 + 31], kBefore[15 * 32 + 31]);
            }
            // Refused calls must leave the scan buffer empty as well, or a later fill would pick
            // up stale buckets.
            EXPECT_TRUE(ScanListEmpty(26));
            // Guard words around the pixels detect writes outside the surface.
            EXPECT_TRUE(g.GuardsIntact());
        }
}

TEST_F(PolyFillTest, AAInteriorBlendsOnARGB32AndStoresOnA8)
{
    const Poly kSquare{{2, 2}, {14, 2}, {14, 14}, {2, 14}};
    uDrw_BitmapARGB32 kSurface(nullptr, 16, 16, uDrw::BBT_UDRW);
    Fill(kSurface, 0xFF336699u);
    // On ARGB32 the interior blend weighs the colour's alpha, so an alpha-0 colour leaves every
    // pixel as it was.
    kSurface.DrawPolygon(kSquare.data(), 4, 0x00FFFFFFu, POLY_ANTIALIAS);
    EXPECT_TRUE(Changed(kSurface, 0xFF336699u).empty()) << "a colour of alpha 0 changes nothing";

    uDrw_BitmapA8 kA8(nullptr, 16, 16, uDrw::BBT_UDRW);
    std::memset(kA8.m_pkData, 0, 16 * 16);
    // A8 stores the value 200 itself in the interior.
    kA8.DrawPolygon(kSquare.data(), 4, 200, POLY_ANTIALIAS);
    const uB_UByte* pub = static_cast<const uB_UByte*>(kA8.m_pkData);
    // A blend toward 200 at weight 255 would stop at 199.
    EXPECT_EQ(pub[8 * 16 + 8], 200);
    // (0, 0) lies outside the square at 2 to 14 and keeps its 0.
    EXPECT_EQ(pub[0], 0);
}

TEST_F(PolyFillTest, AANeverWritesRightOfTheClip)
{
    // Long near-vertical edges that end at the right border, whose x stepped in floats drifts
    // past ClipMaxX + 0.99 into the next column (row 495 of the first, 547 of the second).
    // Columns 1024 to 1031 are guard words; a write there, even of weight 0, is a fault, since
    // in the last column of a surface it lands in the next row or past the pixels.
    const uB_UInt W = 1032;
    // Top x of the right edge and the surface height; each pairing makes the float-stepped edge
    // reach the border column at a different row.
    const struct
    {
        float fTopX;
        uB_UInt uiH;
    } akCases[] = {{1023.606995f, 500}, {1023.197998f, 550}, {1022.763f, 600}};
    const uint32_t cuiGuard = 0xDEADBEEFu;
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.fTopX);
        uDrw_BitmapARGB32 kSurface(nullptr, W, c.uiH, uDrw::BBT_UDRW);
        // The clip ends at column 1023, leaving columns 1024 to 1031 as guard words.
        kSurface.SetCliprect(0, 0, 1023, c.uiH - 1);
        Fill(kSurface, cuiGuard);
        const float fH = static_cast<float>(c.uiH);
        // The right edge runs from (fTopX, 0.3) down to (1024, fH), almost vertical, so over
        // hundreds of rows its stepped x accumulates float error.
        const Poly kPoly{{c.fTopX, 0.3f}, {1024, fH}, {0, fH}, {0, 0.3f}};
        RecordingAccess::Writes().clear();
        RecordingAA::Polygon(&kSurface, kPoly.data(), 4, sizeof(uDrw_Coord2D), cuiWhite, 255);
        for (const auto& w : RecordingAccess::Writes())
            ASSERT_LT((w.first - Pixels(kSurface)) % W, 1024) << "row " << (w.first - Pixels(kSurface)) / W;
        for (uB_UInt y = 0; y < c.uiH; ++y)
            for (uB_UInt x = 1024; x < W; ++x)
                ASSERT_EQ(Pixels(kSurface)[y * W + x], cuiGuard) << x << "," << y;
        // Near the bottom the right edge reaches column 1023, so that pixel must be painted, which
        // shows the fill did draw up to the border.
        EXPECT_NE(Pixels(kSurface)[(c.uiH - 2) * W + 1023], cuiGuard);
    }
}

// The same edges through the entry of each RGB surface (and ARGB32's): the guard columns right of
// the clip rectangle keep their pixels.
TEST_F(PolyFillTest, AAOnEveryRgbSurfaceNeverWritesRightOfTheClip)
{
    const uB_UInt W = 1032;
    for (const uB_UInt uiType : {uDrw::BM_ARGB32, uDrw::BM_RGB565, uDrw::BM_RGB555, uDrw::BM_RGB32})
        for (const auto& c : {std::make_pair(1023.606995f, 500u), std::make_pair(1023.197998f, 550u)})
        {
            SCOPED_TRACE(uiType);
            BlitRef::GuardedSurface g(uiType, W, c.second);
            g.S().SetCliprect(0, 0, 1023, c.second - 1);
            // Every pixel is set to one pattern, and uiGuard reads back the value the format
            // really stores, so the comparison holds for 16-bit formats as well.
            for (uB_UInt y = 0; y < c.second; ++y)
                for (uB_UInt x = 0; x < W; ++x)
                    g.Set(static_cast<int>(x), static_cast<int>(y), 0x5A5A5A5Au);
            const uint32_t uiGuard = g.Get(0, 0);
            const float fH = static_cast<float>(c.second);
            const Poly kPoly{{c.first, 0.3f}, {1024, fH}, {0, fH}, {0, 0.3f}};
            // The pixels outside the clip rectangle must stay as uiGuard, and the guard words
            // outside the surface must stay intact.
            g.S().DrawPolygon(kPoly.data(), 4, cuiWhite, POLY_ANTIALIAS | POLY_NOCLIP);
            for (uB_UInt y = 0; y < c.second; ++y)
                for (uB_UInt x = 1024; x < W; ++x)
                    ASSERT_EQ(g.Get(static_cast<int>(x), static_cast<int>(y)), uiGuard) << x << "," << y;
            EXPECT_NE(g.Get(1023, static_cast<int>(c.second) - 2), uiGuard);
            EXPECT_TRUE(g.GuardsIntact());
        }
}

namespace
{
// Seeded polygons on a surface of type tpl_uiType, solid and anti-aliased, opaque and
// translucent, against the fills drawn over the format's reference pixel rules.
template <uB_UInt tpl_uiType>
void RgbPolygonsAgainstTheReference(uDrw_Screen* pkScreen)
{
    typedef LineRef::Access<LineRef::Rgb<tpl_uiType>> Ref;
    // The reference fills use the same templates as the library, over uint32_t pixels with the
    // LineRef access of this format, drawn into r used purely as 32-bit storage.
    typedef uDrw_Polydraw_NoAA<uint32_t, uDrw_HSpanRender<uint32_t, uint32_t*, uint32_t, Ref>> RefSolid;
    typedef uDrw_Polydraw_AA<uint32_t, uint32_t*, Ref, LineRef::cbMustBlend<tpl_uiType>> RefAA;
    const int W = 80, H = 60;
    // 16-bit formats keep only the low 16 bits of each test value.
    const uint32_t uiMask = tpl_uiType == uDrw::BM_RGB32 ? 0xFFFFFFFFu : 0xFFFFu;
    BlitRef::GuardedSurface b(tpl_uiType, W, H, pkScreen);
    uDrw_BitmapARGB32 r(nullptr, W, H, uDrw::BBT_UDRW);
    for (int i = 0; i < W * H; ++i)
    {
        // A scrambled background, so every blend starts from a different pixel; r copies what the
        // surface actually stored, not the unmasked value.
        b.Set(i % W, i / W, static_cast<uint32_t>(i * 2654435761u >> 7) & uiMask);
        Pixels(r)[i] = b.Get(i % W, i / W);
    }
    // Seeded per type, so each format gets its own fixed and repeatable sequence of polygons.
    std::mt19937 rng(tpl_uiType * 7 + 3);
    std::uniform_real_distribution<float> kX(0.0f, W), kY(0.0f, H);
    // 255 appears twice so opaque fills are drawn more often; 1 and 0 are the weakest and the
    // no-op weights.
    const uB_UByte aubAlpha[] = {255, 255, 128, 200, 1, 0};
    for (int i = 0; i < 400; ++i)
    {
        // Each polygon has 3 to 12 random vertices anywhere on the surface, so it may be concave
        // or self-crossing.
        Poly k(3 + rng() % 10);
        for (auto& v : k)
            v = {kX(rng), kY(rng)};
        const bool bAA = (rng() & 1) != 0;
        const uB_UByte ubAlpha = aubAlpha[rng() % 6];
        // A random 32-bit colour, so its alpha byte varies as well.
        const uint32_t uiColor = static_cast<uint32_t>(rng());
        pkScreen->RenderState.Set(RS::ALPHAENABLE, true);
        pkScreen->RenderState.Set(RS::ALPHA, static_cast<uB_Int>(ubAlpha));
        b.S().DrawPolygon(k.data(), static_cast<uB_UInt>(k.size()), uiColor,
                          POLY_USE_RENDERSTATE | POLY_NOCLIP | (bAA ? static_cast<uB_Flag>(POLY_ANTIALIAS) : 0u));
        if (bAA)
            RefAA::Polygon(&r, k.data(), static_cast<uB_UInt>(k.size()), sizeof(uDrw_Coord2D), uiColor, ubAlpha);
        else
            RefSolid::Polygon(&r, k.data(), static_cast<uB_UInt>(k.size()), sizeof(uDrw_Coord2D), uiColor, ubAlpha);
        const std::vector<uint32_t> kGot = b.Pixels();
        // The draws accumulate, so the whole surface is compared after each polygon, and the first
        // polygon that differs is reported.
        ASSERT_TRUE(std::equal(kGot.begin(), kGot.end(), Pixels(r)))
            << "polygon " << i << " of " << k.size() << (bAA ? " AA" : " solid") << " alpha " << int(ubAlpha);
    }
    EXPECT_TRUE(b.GuardsIntact());
}
}  // namespace

namespace
{
// Translucent solid fills whose rows repeat one extent (rectangles, and U shapes with two spans a
// row), which the fill blends as rectangles, against each span of the scan blended pixel by pixel
// by the format's rule TPolicy, row after row: wide and narrow, across the whole surface (rows
// without a gap between them) and inside it, extents changing from row to row.
template <uB_UInt tpl_uiType, class TPolicy>
void StackedSpansAgainstTheReference(uDrw_Screen* pkScreen)
{
    const int W = 72, H = 40;
    // ARGB32 and RGB32 keep all 32 bits; the 16-bit formats keep the low 16.
    const uint32_t uiMask = tpl_uiType == uDrw::BM_RGB32 || tpl_uiType == uDrw::BM_ARGB32 ? 0xFFFFFFFFu : 0xFFFFu;
    const float w = W, h = H;
    // Shapes: the whole surface, a fractional rectangle, a narrow bar, a U with a 0.2-wide slit
    // that gives two spans per row above y 20, a stepped outline whose rows change extent, and a
    // quadrilateral with a slanted bottom edge.
    const Poly akShapes[] = {
        {{0, 0}, {w, 0}, {w, h}, {0, h}},
        {{3.3f, 2.6f}, {60.2f, 2.6f}, {60.2f, 30.9f}, {3.3f, 30.9f}},
        {{10, 5}, {17, 5}, {17, 25}, {10, 25}},
        {{2, 2}, {30.4f, 2}, {30.4f, 20}, {30.6f, 20}, {30.6f, 2}, {70, 2}, {70, 38}, {2, 38}},
        {{1, 1}, {20, 1}, {20, 9}, {45, 9}, {45, 17}, {5, 17}, {5, 30}, {1, 30}},
        {{0, 10}, {w, 10}, {w, 12}, {0, 30}},
    };
    for (const Poly& k : akShapes)
        for (const uB_UByte ubAlpha : {128, 254, 1})
        {
            SCOPED_TRACE(testing::Message() << k.size() << " vertices, alpha " << int(ubAlpha));
            BlitRef::GuardedSurface b(tpl_uiType, W, H, pkScreen);
            uDrw_BitmapARGB32 r(nullptr, W, H, uDrw::BBT_UDRW);
            for (int i = 0; i < W * H; ++i)
            {
                b.Set(i % W, i / W, static_cast<uint32_t>(i * 2654435761u >> 7) & uiMask);
                Pixels(r)[i] = b.Get(i % W, i / W);
            }
            // The colour's alpha byte is ubAlpha XOR 0x5A, so it always differs from the alpha
            // passed to the fill.
            const uint32_t uiColor = 0x9C3A5Fu | (static_cast<uint32_t>(ubAlpha ^ 0x5A) << 24);
            pkScreen->RenderState.Set(RS::ALPHAENABLE, true);
            pkScreen->RenderState.Set(RS::ALPHA, static_cast<uB_Int>(ubAlpha));
            b.S().DrawPolygon(k.data(), static_cast<uB_UInt>(k.size()), uiColor, POLY_USE_RENDERSTATE | POLY_NOCLIP);
            // Walk reports each row's spans; only the span callback does any work here.
            auto fnStart = [](uB_Int) {};
            auto fnRowDone = []() {};
            auto fnSpan = [&](uB_Int iRow, uB_Value xs, uB_Value xe) {
                // Span ends go to 16.16 fixed point and are truncated to whole columns, e.g. xs
                // 3.3 gives 216268 >> 16 = 3. Columns x1 to x2 inclusive are blended in scan
                // order.
                const int x1 = uDrw_TruncToInt(65536.0f * xs) >> 16, x2 = uDrw_TruncToInt(65536.0f * xe) >> 16;
                for (int x = x1; x <= x2; ++x)
                    TPolicy::Blend(Pixels(r)[iRow * W + x], uiColor & uiMask, ubAlpha);
            };
            uDrw_PolygonScan::Walk(k.data(), static_cast<uB_UInt>(k.size()), sizeof(uDrw_Coord2D), fnStart, fnSpan,
                                   fnRowDone);
            const std::vector<uint32_t> kGot = b.Pixels();
            EXPECT_TRUE(std::equal(kGot.begin(), kGot.end(), Pixels(r)));
            EXPECT_TRUE(b.GuardsIntact());
        }
}
}  // namespace

TEST_F(PolyFillTest, TranslucentRowsOfOneExtentBlendAsEachRowAlone)
{
    // The screen is used only to pass the alpha render state into each surface's draw.
    uDrw_Screen* pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    {
        SCOPED_TRACE("ARGB32");
        // ARGB32 is checked against the LineRef::Argb rule; each RGB type is then checked against
        // its own LineRef::Rgb rule.
        StackedSpansAgainstTheReference<uDrw::BM_ARGB32, LineRef::Argb>(pkScreen);
    }
    LineRef::ForEachRgbType([&](auto kType) {
        constexpr uB_UInt uiType = decltype(kType)::value;
        StackedSpansAgainstTheReference<uiType, LineRef::Rgb<uiType>>(pkScreen);
    });
    pkScreen->Release();
}

// The RGB surfaces fill as the shared fills say, each pixel stored or mixed by the format's own
// rule, long runs through the fill kernels included.
TEST_F(PolyFillTest, RgbFillsMatchTheReferencePixelRules)
{
    uDrw_Screen* pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    // Each RGB type runs 400 seeded polygons against its reference fills.
    LineRef::ForEachRgbType([&](auto kType) { RgbPolygonsAgainstTheReference<decltype(kType)::value>(pkScreen); });
    pkScreen->Release();
}

TEST_F(PolyFillTest, AASharpVertexTakesTheSubSamplePath)
{
    // A thin spike: both edges share pixels near the tip, so the pixels there get coverage
    // from the sub-samples of both edges, which is less than either edge alone.
    const Poly kSpike{{2, 10}, {30, 9}, {30, 11}};
    uDrw_BitmapARGB32 kSurface(nullptr, 32, 20, uDrw::BBT_UDRW);
    Fill(kSurface, cuiBlack);
    RecordingAccess::Writes().clear();
    // The two edges converge at (2, 10) and are two pixels apart at the base x 30.
    RecordingAA::Polygon(&kSurface, kSpike.data(), 3, sizeof(uDrw_Coord2D), cuiWhite, 255);
    for (const auto& w : RecordingAccess::Writes())
        ASSERT_EQ(w.second.size(), 1u);
    // Near the tip the coverage is small and rises towards the base.
    const int iTip = RecordingAccess::Writes()[Pixels(kSurface) + 10 * 32 + 3][0];
    const int iBase = RecordingAccess::Writes()[Pixels(kSurface) + 10 * 32 + 28][0];
    EXPECT_LT(iTip, 100);
    EXPECT_GT(iBase, 200);
}

// ---- the entry's choice ----

class PolyEntryTest : public PolyFillTest
{
protected:
    void SetUp() override
    {
        PolyFillTest::SetUp();
        // The screen is 32x32 ARGB32, and the texture is an 8x8 ARGB32 texture on that screen.
        m_pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 32, 32, 1, 0);
        ASSERT_NE(m_pkScreen, nullptr);
        m_pkTexture = m_pkScreen->CreateTexture(uDrw::BM_ARGB32, 8, 8, 0);
        ASSERT_NE(m_pkTexture, nullptr);
        uint32_t* puiTexels = static_cast<uint32_t*>(m_pkTexture->GetBitmap(0)->m_pkData);
        // Texel i is opaque with i * 3 in its low byte, so each texel in the 8x8 grid is distinct.
        for (int i = 0; i < 64; ++i)
            puiTexels[i] = 0xFF000000u | static_cast<uint32_t>(i * 3);
    }
    void TearDown() override
    {
        // SetUp can stop at an assertion before creating either object, so each one is released
        // only if it exists.
        if (m_pkTexture != nullptr)
            m_pkTexture->Release();
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }
    // Each call refills black and draws the same quad with fractional vertices, so results from
    // different flags compare as whole frames.
    std::vector<uint32_t> Draw(uB_Flag ulFlags)
    {
        uDrw_Bitmap& b = *m_pkScreen->GetBuffer(0);
        Fill(b, cuiBlack);
        const Poly kPoly{{3.3f, 2.7f}, {27.6f, 6.2f}, {20.1f, 29.4f}, {5.2f, 21.8f}};
        m_pkScreen->DrawPolygon(kPoly.data(), 4, cuiWhite, ulFlags);
        return Snapshot(b);
    }
    uDrw_Screen* m_pkScreen = nullptr;
    uDrw_Texture* m_pkTexture = nullptr;
};

TEST_F(PolyEntryTest, ChoiceOfFill)
{
    RS& kState = m_pkScreen->RenderState;
    const auto kPlain = Draw(POLY_NONE);
    const auto kAA = Draw(POLY_ANTIALIAS);
    ASSERT_NE(kPlain, kAA);
    EXPECT_EQ(Draw(POLY_HQAA), kPlain) << "HQAA alone is no anti-aliasing";
    EXPECT_EQ(Draw(POLY_HQAA | POLY_ANTIALIAS), kAA);

    // Alpha 50 is set while ALPHAENABLE is false, so only the enable switch decides whether it
    // applies.
    kState.Set(RS::ALPHA, static_cast<uB_Int>(50));
    kState.Set(RS::ALPHAENABLE, false);
    EXPECT_EQ(Draw(POLY_USE_RENDERSTATE), kPlain) << "ALPHAENABLE false fills opaque";
    kState.Set(RS::ALPHAENABLE, true);
    const auto kHalf = Draw(POLY_USE_RENDERSTATE);
    EXPECT_NE(kHalf, kPlain);
    EXPECT_EQ(Draw(POLY_NONE), kPlain) << "without POLY_USE_RENDERSTATE the alpha is ignored";

    kState.Set(RS::ALPHAENABLE, false);
    kState.Set(RS::TEXTURE, static_cast<void*>(m_pkTexture));
    kState.Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_DIRECT));
    // Unit texture axes with TM_DIRECT.
    kState.Set(RS::TEXUAXISX, 1.0f);
    kState.Set(RS::TEXVAXISY, 1.0f);
    kState.Set(RS::TEXTUREENABLE, true);
    EXPECT_EQ(Draw(POLY_NONE), kPlain) << "without POLY_USE_RENDERSTATE the texture switch is ignored";
    EXPECT_EQ(Draw(POLY_ANTIALIAS), kAA);
    const auto kTextured = Draw(POLY_USE_RENDERSTATE);
    EXPECT_NE(kTextured, kPlain);
    // Once texturing is enabled and the render state is used, the anti-aliasing flags make no
    // difference.
    EXPECT_EQ(Draw(POLY_USE_RENDERSTATE | POLY_ANTIALIAS | POLY_HQAA), kTextured) << "texturing wins";
    // Pixel (12, 12) shows texel (4, 4).
    EXPECT_EQ(kTextured[12 * 32 + 12], 0xFF000000u | (36u * 3u));
}

TEST_F(PolyEntryTest, ScanListIsEmptyAfterEveryCall)
{
    const struct
    {
        Poly kPoly;
        uB_Flag ulFlags;
    } akCases[] = {
        {{{3, 3}, {20, 5}, {10, 25}}, POLY_ANTIALIAS},
        {{{3, 3}, {20, 5}, {10, 40}}, POLY_ANTIALIAS | POLY_NOCLIP},
        {{{3, 3}, {20, 5}, {20, 5}}, POLY_ANTIALIAS | POLY_NOCLIP},
        {{{3, 3}, {40, 5}, {10, 25}}, POLY_ANTIALIAS | POLY_NOCLIP},
        {{{3, 3}, {40, 5}, {10, 25}, {2, 31.5f}}, POLY_ANTIALIAS},
    };
    for (const auto& c : akCases)
    {
        m_pkScreen->DrawPolygon(c.kPoly.data(), static_cast<uB_UInt>(c.kPoly.size()), cuiWhite, c.ulFlags);
        // Every case, whether drawn or refused, must leave rows 0 to 33 without buckets.
        EXPECT_TRUE(ScanListEmpty(34));
    }
}

TEST_F(PolyEntryTest, ExtrusionMovesTheCallersVerticesEvenWhenClippedAway)
{
    Poly kPoly{{100, 100}, {110, 100}, {110, 110}, {100, 110}};
    // This square lies wholly outside the 32x32 screen, yet POLY_EXTRUDE still rewrites the
    // caller's array.
    m_pkScreen->DrawPolygon(kPoly.data(), 4, cuiWhite, POLY_EXTRUDE);
    // Vertex 3 at (100, 110) moves left by one to x 99 and keeps its y.
    EXPECT_FLOAT_EQ(kPoly[3].x, 99.0f);
    EXPECT_FLOAT_EQ(kPoly[3].y, 110.0f);
    // Extruded, a square covers one more pixel on each side.
    Poly kSmall{{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    uDrw_Bitmap& b = *m_pkScreen->GetBuffer(0);
    Fill(b, cuiBlack);
    // kSmall is extruded in place before it is drawn.
    m_pkScreen->DrawPolygon(kSmall.data(), 4, cuiWhite, POLY_EXTRUDE);
    const auto kOn = Changed(b, cuiBlack);
    EXPECT_TRUE(kOn.count({9, 15}));
    EXPECT_TRUE(kOn.count({15, 9}));
    EXPECT_TRUE(kOn.count({20, 15}));
    // Columns 9 and 20 and row 9 are painted, but column 21 is not, so the growth is bounded on
    // the right.
    EXPECT_FALSE(kOn.count({21, 15}));
}
