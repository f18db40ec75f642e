// The example values of lines, span loops, dots and polygons on 8-bit alpha surfaces, one table per kind on a 32 x 32 surface.
#include "ExamplePixels.h"
#include "LinePatternFixture.h"
#include "LineRecords.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace
{
// The 8-bit alpha line drawer, whose span loops (OctantV, OctantV_AA, OctantV_HQAA,
// OctantVPattern) the tests below call directly on prepared records.
typedef uDrw_Linedraw<uDrw_PixelA8, uDrw_OffsetA8, uDrw_PixelA8_Access, false> L;
typedef uDrw_RenderState RS;
using namespace ExamplePixels;

using namespace LineRecords;
const uB_Flag AA = uDrw_LF_ANTIALIAS, HQ = uDrw_LF_HQ_AA, S = uDrw_LF_WIDE_S, S2 = uDrw_LF_WIDE_2;
const int W = 32;

// One drawing on a 32 x 32 surface of one background value, and what it leaves: the listed
// pixels, and (bOnly) the background everywhere else.
struct Case
{
    const char* pcName;
    // The byte every pixel starts as, and the value that bOnly requires outside kExpected.
    int iBackground;
    std::function<void(uDrw_BitmapA8&)> fnDraw;
    Pixels kExpected;
    bool bOnly;
};

class A8PrimitiveExamples : public LinePatternFixture
{
protected:
    void Run(const std::vector<Case>& kCases)
    {
        for (const Case& k : kCases)
        {
            // Each case gets a fresh buffer, so no clip rectangle or pixel from an earlier case
            // carries over; the bitmap draws into this row-major buffer, and the reader lambda
            // indexes it as y * W + x.
            std::vector<uB_UByte> aub(W * W, static_cast<uB_UByte>(k.iBackground));
            uDrw_BitmapA8 kBmp(m_pkScreen, W, W, uDrw::BBT_RAM, aub.data());
            k.fnDraw(kBmp);
            ExpectPixels(k.pcName, W, k.kExpected, k.bOnly, static_cast<uint32_t>(k.iBackground),
                         [&](int x, int y) { return aub[y * W + x]; });
        }
    }
};

uDrw_Vector2 V(float x, float y) { return uDrw_Vector2(x, y); }

}  // namespace

TEST_F(A8PrimitiveExamples, ThinLines)
{
    // Only the low byte, 0x80, appears in the expected pixels.
    const uB_UInt c80 = 0x12345680u;
    // The expected values fit dst + ((src - dst) × weight >> 8): 255 over 0 at full weight gives
    // 65025 >> 8 = 254, one short of 255; at y 5.5, 200 over 100 gives 100 + (12700 >> 8) = 149
    // with weight 127 and 100 + (12800 >> 8) = 150 with weight 128.
    Run({
        {"plain, left to right", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(2, 5), V(6, 5), c80, 0, 0, 0); },
         Row(5, 2, 6, 0x80), true},
        {"plain, right to left", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(6, 5), V(2, 5), c80, 0, 0, 0); },
         Row(5, 2, 6, 0x80), true},
        {"plain to 6.7", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(2, 5), V(6.7f, 5), c80, 0, 0, 0); },
         Row(5, 2, 6, 0x80), true},
        {"plain to 6.7, clip rows 0-5: the tested path", 0,
         [&](uDrw_BitmapA8& b) {
             // With a clip rectangle set, a line ending at 6.7 reaches column 7; unclipped, the
             // same line stops at column 6.
             b.SetCliprect(0, 0, 31, 5);
             b.DrawLine(V(2, 5), V(6.7f, 5), c80, 0, 0, 0);
         },
         Row(5, 2, 7, 0x80), true},
        {"plain from 2.5 starts at 2", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(2.5f, 5), V(6, 5), c80, 0, 0, 0); },
         Row(5, 2, 6, 0x80), true},
        {"plain diagonal", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(2, 2), V(8, 5), c80, 0, 0, 0); },
         Pixels{{{2, 2}, 0x80}, {{3, 3}, 0x80}, {{4, 3}, 0x80}, {{5, 4}, 0x80}, {{6, 4}, 0x80}, {{7, 5}, 0x80},
                {{8, 5}, 0x80}},
         true},
        {"plain of zero length", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(5, 5), V(5, 5), c80, 0, 0, 0); },
         Pixels{{{5, 5}, 0x80}}, true},
        {"AA 255 on 0 stops one short", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(10, 10), V(20, 10), 255, AA, 0, 0); },
         Row(10, 10, 20, 254) + Row(11, 10, 20, 0), false},
        {"AA 0 on 255 reaches 0", 255, [&](uDrw_BitmapA8& b) { b.DrawLine(V(10, 10), V(20, 10), 0, AA, 0, 0); },
         Row(10, 10, 20, 0), false},
        {"AA at y 5.5: weights 127 and 128", 100,
         [&](uDrw_BitmapA8& b) { b.DrawLine(V(10, 5.5f), V(20, 5.5f), 200, AA, 0, 0); },
         Row(5, 12, 18, 149) + Row(6, 12, 18, 150), false},
        {"AA and HQAA", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(10, 10), V(20, 10), 255, AA | HQ, 0, 0); },
         Rows(8, 12, 18, {23, 191, 203, 28}), false},
        {"HQAA alone", 0, [&](uDrw_BitmapA8& b) { b.DrawLine(V(10, 10), V(20, 10), 255, HQ, 0, 0); },
         Rows(9, 12, 18, {87, 253, 98, 4}), false},
    });
}

// The pattern set-up and the advanced offset of one line 10 long.
TEST_F(A8PrimitiveExamples, PatternOffsetAndFactor)
{
    // No buffer is given; the test reads only the pattern setup and the render-state offset, never
    // pixels.
    uDrw_BitmapA8 kBmp(m_pkScreen, W, W, uDrw::BBT_UDRW);
    const uDrw_Vector2 p(5, 5), q(15, 5);
    const struct
    {
        const char* pcName;
        uB_Flag f;
        // The expected values are 16.16 fixed point: factor 0.5 gives 0x8000, offset 0.25 gives
        // 0x4000, and rescaling to the reference length 20 turns the factor into 0x10000.
        uB_Fixed fxMul, fxOffset;
        // The offset after one line of length 10: 0.25 + 10 × 0.5 = 5.25, or 0.25 + 10 × 1.0 =
        // 10.25 when rescaled.
        float vAfter;
    } akCases[] = {
        {"advanced", uDrw_LF_ADVANCEPATTERN, 0x8000, 0x4000, 5.25f},
        {"advanced and rescaled to 20", uDrw_LF_ADVANCEPATTERN | uDrw_LF_RESCALEPATTERN, 0x10000, 0x4000, 10.25f},
    };
    for (const auto& k : akCases)
    {
        // The offset is set again before drawing, because each case must start from 0.25; DrawLine
        // with the advance flag then moves it on.
        States().Set(RS::LINEPATTERNOFFSET, 0.25f);
        States().Set(RS::I_LINPATFACTOR, 0.5f);
        States().Set(RS::I_LINPATREFLEN, 20.0f);
        uDrw_LineSetup::Widths kW;
        // Prepare fills kW for widths 1 and 1; PreparePattern reads those widths, so it must run
        // after Prepare.
        ASSERT_TRUE(uDrw_LineSetup::Prepare(p, q, uDrw_LF_PATTERN | k.f, 1, 1, kW));
        uDrw_Line_patternStyle kStyle(p);
        ASSERT_TRUE(uDrw_LineSetup::PreparePattern(&kBmp, p, q, kW, kStyle)) << k.pcName;
        EXPECT_EQ(k.fxMul, kStyle.fxTexMul) << k.pcName;
        EXPECT_EQ(k.fxOffset, kStyle.fxTexOffset) << k.pcName;
        States().Set(RS::LINEPATTERNOFFSET, 0.25f);
        kBmp.DrawLine(p, q, 0xFF, uDrw_LF_PATTERN | k.f, 1, 1);
        // A tolerance rather than exact equality, since the offset is a float that the drawing
        // adds to.
        EXPECT_NEAR(k.vAfter, States().GetValue(RS::LINEPATTERNOFFSET), 1e-4f) << k.pcName;
    }
}

// The span loops of a horizontal x-major band on the records of the raster loops.
TEST_F(A8PrimitiveExamples, SpanLoopRecords)
{
    octantData kClipA = kPosA;
    // Same record as A with the minor clip narrowed to 9.5..11 (fixed point, ONE a pixel): in the
    // expected results the AA loops keep only row 10, while the plain loop still fills rows 9 to
    // 11.
    kClipA.kMajClip = {0, 31 * ONE};
    kClipA.kMinClip = {9 * ONE + HALF, 11 * ONE};
    // The style keeps a reference to its start.
    const uDrw_Vector2 kStart(10, 10);
    uDrw_Line_patternStyle kPattern(kStart);
    // In the expected ramps each column moves 8 table entries (0x800 per pixel), and an offset of
    // 0x4000 shifts them by 64, a quarter of 256.
    kPattern.aclColorBase = m_pkPattern->GetColors();
    kPattern.fxTexMul = 0x800;
    auto Patterned = [&](uB_Fixed fxOffset, bool bFlip) {
        // fxOffset and bFlip are captured by value per case, while kPattern is shared by
        // reference; each case writes its values into kPattern just before drawing, so this holds
        // only while Run draws the cases one after another.
        return [&, fxOffset, bFlip](uDrw_BitmapA8& b) {
            kPattern.fxTexOffset = fxOffset;
            kPattern.bFlip = bFlip;
            L::OctantVPattern::rasterPatternV(&b, &kPattern, kDataB, kPosB, 0);
        };
    };
    // Eight entries a pixel from entry 8 (or, flipped, from the far end of the reversed table).
    Pixels kRamp, kRampQuarter, kRampFlipped;
    // Band B covers columns 11 to 21 and rows 9 to 11; the flipped ramp counts down from 255 at
    // the same rate.
    for (int x = 11; x <= 21; ++x)
        for (int y = 9; y <= 11; ++y)
        {
            kRamp[{x, y}] = 8 * (x - 10);
            kRampQuarter[{x, y}] = 64 + 8 * (x - 10);
            kRampFlipped[{x, y}] = 255 - 8 * (x - 10);
        }
    // Run names the table: the AA long band holds 255 only in its core, columns 13 to 17 of row
    // 10, with 254 at the middle row's ends and 190 and 191 on the outer rows.
    Run({
        {"A: plain short", 0, [](uDrw_BitmapA8& b) { L::OctantV::rasterShort(&b, 255, kDataA, kPosA, 0); },
         Rows(9, 11, 14, {255, 255, 255}), true},
        {"A: AA short leaves the end column", 0,
         [](uDrw_BitmapA8& b) { L::OctantV_AA::rasterShort(&b, 255, kDataA, kPosA, AA); },
         Rows(9, 11, 13, {190, 254, 191}), true},
        {"A: HQAA short as AA", 0,
         [](uDrw_BitmapA8& b) { L::OctantV_HQAA::rasterShort(&b, 255, kDataA, kPosA, AA | HQ); },
         Rows(9, 11, 13, {190, 254, 191}), true},
        {"A: plain short, clipped to 9.5-11", 0,
         [&](uDrw_BitmapA8& b) { L::OctantV::rasterShortClip(&b, 255, kDataA, kClipA, 0); },
         Rows(9, 11, 14, {255, 255, 255}), true},
        {"A: AA short, clipped to 9.5-11", 0,
         [&](uDrw_BitmapA8& b) { L::OctantV_AA::rasterShortClip(&b, 255, kDataA, kClipA, AA); }, Row(10, 11, 13, 254),
         true},
        {"A: HQAA short, clipped, as AA", 0,
         [&](uDrw_BitmapA8& b) { L::OctantV_HQAA::rasterShortClip(&b, 255, kDataA, kClipA, AA | HQ); },
         Row(10, 11, 13, 254), true},
        {"B: plain long", 0, [](uDrw_BitmapA8& b) { L::OctantV::rasterLongV(&b, 255, kDataB, kPosB, 0); },
         Rows(9, 11, 19, {255, 255, 255}), true},
        {"B: AA long", 0, [](uDrw_BitmapA8& b) { L::OctantV_AA::rasterLongV(&b, 255, kDataB, kPosB, AA); },
         Row(9, 11, 19, 190) + Row(11, 11, 19, 191) + Row(10, 11, 12, 254) + Row(10, 18, 19, 254) +
             Row(10, 13, 17, 255),
         true},
        {"B: HQAA long", 0,
         [](uDrw_BitmapA8& b) { L::OctantV_HQAA::rasterLongV(&b, 255, kDataB, kPosB, AA | HQ); },
         Rows(9, 11, 19, {52, 238, 242, 56}), true},
        {"B: pattern", 0, Patterned(0, false), kRamp, true},
        {"B: pattern a quarter on", 0, Patterned(0x4000, false), kRampQuarter, true},
        {"B: pattern flipped", 0, Patterned(0, true), kRampFlipped, true},
        {"the pattern class's solid loop is empty", 0,
         [&](uDrw_BitmapA8& b) { L::OctantVPattern::rasterShort(&b, &kPattern, kDataA, kPosA, 0); }, {}, true},
    });
}

// The wide-line entries reach the loops with the records of their examples: the same pixels as
// the loop run on those records directly.
TEST_F(A8PrimitiveExamples, WideLineEntriesHandTheirRecords)
{
    // Records in fixed point, with ONE a pixel: minor position 10.5 and span 1.25 match a band of
    // width 2.5 centred on 10.5, as drawn by WideLineClipped below.
    const rasterData kLong{10 * ONE, 11 * ONE, 21 * ONE, 21 * ONE, 10 * ONE + HALF, 0, ONE + QUARTER, 0};
    const rasterData kShort{10 * ONE, 10 * ONE, 20 * ONE, 20 * ONE + 0x5000, 10 * ONE + HALF, 0, ONE + QUARTER, 0};
    octantData kOnEdge = Octant(9 * ONE + 0xB000, 10 * ONE + 0xA000, 10 * ONE + 0xA000);
    // The clip limits are opened to the whole surface, so only the record values decide the
    // pixels.
    kOnEdge.kMajClip = {0, 31 * ONE};
    kOnEdge.kMinClip = {0, 31 * ONE};
    const octantData kClipped = Octant(10 * ONE, 11 * ONE, 11 * ONE);
    std::vector<uB_UByte> aubA(W * W, 0), aubB(W * W, 0);
    uDrw_BitmapA8 a(m_pkScreen, W, W, uDrw::BBT_RAM, aubA.data()), b(m_pkScreen, W, W, uDrw::BBT_RAM, aubB.data());
    // The same line through the entry and through the loop; the buffers must match byte for byte,
    // and must not be empty, or the match would prove nothing.
    L::WideLineClipped(&a, V(10, 10), V(20, 10), 255, 2.5f, 2.5f, 0, nullptr);
    L::OctantV::rasterLongV(&b, 255, kLong, kClipped, 0);
    EXPECT_EQ(aubA, aubB) << "WideLineClipped";
    EXPECT_NE(aubA, std::vector<uB_UByte>(W * W, 0));
    // Both buffers are cleared, so the second comparison does not see the first line's pixels.
    std::fill(aubA.begin(), aubA.end(), 0);
    std::fill(aubB.begin(), aubB.end(), 0);
    L::WideLineOnEdge(&a, V(10, 10), V(20, 10), 255, 3, 3, S | S2 | uDrw_LF_AA_CLIP_END_PART_CORRECTION, nullptr);
    L::OctantV::rasterShortClip(&b, 255, kShort, kOnEdge, 0);
    EXPECT_EQ(aubA, aubB) << "WideLineOnEdge";
    EXPECT_NE(aubA, std::vector<uB_UByte>(W * W, 0));
}

TEST_F(A8PrimitiveExamples, Dots)
{
    // Every pixel of the square around (10, 10) with (x - 10)^2 + (y - 10)^2 within iMax.
    auto Disc = [](int iMax, int v) {
        Pixels k;
        // Worked counts: iMax 1 gives a plus of 5 pixels, 2 gives 3 x 3, 5 gives 1 + 4 + 4 + 4 + 8
        // = 21, and 8 adds the four corners for 5 x 5.
        for (int y = 5; y <= 15; ++y)
            for (int x = 5; x <= 15; ++x)
                if ((x - 10) * (x - 10) + (y - 10) * (y - 10) <= iMax)
                    k[{x, y}] = v;
        return k;
    };
    Run({
        {"radius 1.0 is a small dot", 0, [](uDrw_BitmapA8& b) { b.DrawDot(5.7f, 5.2f, 1.0f, 0x80, 0); },
         Pixels{{{5, 5}, 0x80}}, true},
        {"AA radius 0.5 between two pixels", 0, [](uDrw_BitmapA8& b) { b.DrawDot(10.5f, 10, 0.5f, 255, AA); },
         Pixels{{{10, 10}, 185}, {{11, 10}, 185}}, true},
        {"AA radius 0.5 on the last clip column", 0,
         [](uDrw_BitmapA8& b) {
             b.SetCliprect(0, 0, 20, 31);
             b.DrawDot(19.5f, 5, 0.5f, 255, AA);
         },
         Pixels{{{19, 5}, 185}}, true},
        {"AA radius 0.5 left of column 0", 0, [](uDrw_BitmapA8& b) { b.DrawDot(-0.25f, 5, 0.5f, 255, AA); },
         Pixels{{{0, 5}, 134}, {{1, 5}, 223}}, true},
        {"radius 1.2: a plus sign", 0, [&](uDrw_BitmapA8& b) { b.DrawDot(10, 10, 1.2f, 0x80, 0); }, Disc(1, 0x80), true},
        {"radius 2.0: 3 x 3", 0, [&](uDrw_BitmapA8& b) { b.DrawDot(10, 10, 2.0f, 0x80, 0); }, Disc(2, 0x80), true},
        {"radius 3.0: 5 x 5", 0, [&](uDrw_BitmapA8& b) { b.DrawDot(10, 10, 3.0f, 0x80, 0); }, Disc(8, 0x80), true},
        {"AA radius 3.0", 0, [](uDrw_BitmapA8& b) { b.DrawDot(10, 10, 3.0f, 255, AA); },
         Row(10, 8, 12, 255) + Pixels{{{7, 10}, 60}, {{13, 10}, 60}, {{10, 7}, 60}}, false},
        {"HQAA alone, radius 3.0: 21 pixels", 0, [&](uDrw_BitmapA8& b) { b.DrawDot(10, 10, 3.0f, 0x80, HQ); },
         Disc(5, 0x80), true},
    });
    std::vector<uB_UByte> aub(W * W, 0);
    uDrw_BitmapA8 kBmp(m_pkScreen, W, W, uDrw::BBT_RAM, aub.data());
    // Repeats the AA radius-3 dot, so the whole buffer can be scanned for every pixel it touches.
    kBmp.DrawDot(10, 10, 3.0f, 255, AA);
    int iRows = 0;
    for (int y = 0; y < W; ++y)
        for (int x = 0; x < W; ++x)
            if (aub[y * W + x] != 0)
            {
                EXPECT_TRUE(y >= 7 && y <= 13) << x << "," << y;
                // Marks each row that holds a non-zero pixel; rows 7 to 13 give bits 7 to 13,
                // which is 0x7F << 7.
                iRows |= 1 << y;
            }
    EXPECT_EQ(0x7F << 7, iRows);
}

TEST_F(A8PrimitiveExamples, Polygons)
{
    // Corners 4 and 12 cover pixels 4 to 11, the range the expected rows use.
    const std::vector<uDrw_Coord2D> kSquare{{4, 4}, {12, 4}, {12, 12}, {4, 12}};
    auto Square = [&](uDrw_BitmapA8& b, uDrw_Color c, uB_Flag f) { b.DrawPolygon(kSquare.data(), 4, c, f); };
    // Builds a 4 x 4 A8 texture filled with ubTexel, keeps it in m_kTextures, and turns on direct
    // texturing with the given blending.
    auto Texture = [&](uB_UByte ubTexel, int iBlending) {
        uDrw_Texture* pk = m_pkScreen->CreateTexture(uDrw::BM_ALPHA8, 4, 4, 0);
        EXPECT_NE(pk, nullptr);
        std::fill_n(static_cast<uB_UByte*>(pk->GetBitmap(0)->m_pkData), 16, ubTexel);
        m_kTextures.push_back(pk);
        States().Set(RS::TEXTURE, static_cast<void*>(pk));
        States().Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_DIRECT));
        States().Set(RS::TEXTUREBLENDING, static_cast<uB_Int>(iBlending));
        States().Set(RS::TEXTUREENABLE, true);
        States().Set(RS::COLOR1, static_cast<uB_Int>(0xFF));
    };
    Run({
        {"plain in 0xC8", 0, [&](uDrw_BitmapA8& b) { Square(b, 0xC8, 0); }, Rows(4, 4, 11, {200, 200, 200, 200}), false},
        {"plain at alpha 128 over 0", 0,
         [&](uDrw_BitmapA8& b) {
             // 0xC8 at alpha 128 over 0 gives 200 × 128 >> 8 = 100.
             States().Set(RS::ALPHAENABLE, true);
             States().Set(RS::ALPHA, static_cast<uB_Int>(128));
             Square(b, 0xC8, POLY_USE_RENDERSTATE);
             States().Set(RS::ALPHAENABLE, false);
         },
         Row(6, 4, 11, 100), false},
        // The left edge on a pixel boundary has coverage 239 here: up, (255 x 239) >> 8 = 238,
        // one short of what a store would give; down, 255 - 239. The interior is stored.
        {"AA 255 over 0: edges blended by their coverage, the interior stored", 0,
         [&](uDrw_BitmapA8& b) { Square(b, 255, POLY_ANTIALIAS); }, Row(7, 5, 11, 255) + Row(7, 4, 4, 238), false},
        {"AA 0 over 255", 255, [&](uDrw_BitmapA8& b) { Square(b, 0, POLY_ANTIALIAS); },
         Row(7, 5, 11, 0) + Row(7, 4, 4, 255 - 239), false},
        {"additive saturates", 200,
         [&](uDrw_BitmapA8& b) {
             // Texel 100 added to background 200 gives 300, which saturates at 255.
             Texture(100, RS::TB_ADD);
             Square(b, 0xFF, POLY_USE_RENDERSTATE);
             // The render state is shared by every case, so texturing is switched off again before
             // the next case draws.
             States().Set(RS::TEXTUREENABLE, false);
         },
         Row(6, 4, 11, 255), false},
        {"colour with texel 0 keeps the pixel", 77,
         [&](uDrw_BitmapA8& b) {
             // Colour blending with texel 0 must leave every pixel at 77, so no pixel is listed.
             Texture(0, RS::TB_COLOR);
             Square(b, 0xFF, POLY_USE_RENDERSTATE);
             States().Set(RS::TEXTUREENABLE, false);
         },
         {}, true},
    });
}
