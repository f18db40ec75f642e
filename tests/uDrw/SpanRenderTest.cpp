// Tests of the span renderers: the weights of their pixels and spans, the rows they leave out, and their clipped forms.
#include "LineTestConstants.h"
#include "LineReference.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_SpanRender.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// The pixel access for ARGB32 that every renderer type below is built on.
typedef uDrw_PixelARGB32_Access Acc;
// The six renderers: V and H forms, each in plain, AA and HQAA. The tests show V taking (x =
// major, y = minor) and H taking (x = minor, y = major).
typedef uDrw_VSpanRender<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_Color, Acc> VPlain;
typedef uDrw_HSpanRender<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_Color, Acc> HPlain;
typedef uDrw_VSpanRender_AA<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_Color, Acc> VAA;
typedef uDrw_HSpanRender_AA<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_Color, Acc> HAA;
typedef uDrw_VSpanRender_HQAA<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_Color, Acc> VHQ;
typedef uDrw_HSpanRender_HQAA<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_Color, Acc> HHQ;

// One pixel in 16.16 fixed point.
const uB_Fixed ONE = 65536;
// A weight the pixel was blended with; kPut: stored.
const int kPut = -1;

// Converts a double to 16.16 fixed point, truncating toward zero: 10.5 becomes 688128.
inline uB_Fixed Fx(double d) { return static_cast<uB_Fixed>(d * 65536.0); }

// Tests draw into a 32 × 32 ARGB32 surface with no screen. m_kLib is declared first, so the
// library exists before the surface is built in the constructor.
class SpanRenderTest : public ::testing::Test
{
protected:
    SpanRenderTest() : m_kSurface(nullptr, 32, 32, uDrw::BBT_UDRW) {}
    // Fills every pixel with the background, so any pixel a renderer writes shows up in Expect.
    void Clear()
    {
        for (int i = 0; i < 32 * 32; ++i)
            Px()[i] = cuiBack;
    }
    uint32_t* Px() { return static_cast<uint32_t*>(m_kSurface.m_pkData); }
    // Every pixel: a stored colour, a blend with the given weight, or the background.
    void Expect(const std::map<std::pair<int, int>, int>& kWritten, uint32_t uiColor)
    {
        // Checks all 1024 pixels, so a write outside the listed ones also fails.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const auto it = kWritten.find({x, y});
                // A missing pixel must still be the background, kPut means the colour was stored
                // unchanged, and any other value is a weight for the reference blend.
                const uint32_t uiExpect =
                    it == kWritten.end() ? cuiBack
                                         : (it->second == kPut ? uiColor
                                                               : BlitRef::MixLinearSrcAlpha(cuiBack, uiColor, it->second));
                EXPECT_EQ(Px()[y * 32 + x], uiExpect) << x << "," << y;
            }
    }
    LibraryScope m_kLib;
    uDrw_BitmapARGB32 m_kSurface;
};

// A short name for the reference filter weight used in the HQAA expectations.
int F(int i) { return LineRef::Filter(i); }
}  // namespace

TEST_F(SpanRenderTest, PixelWeights)
{
    typedef std::map<std::pair<int, int>, int> M;
    // Each case has a name, a draw call, and the pixels it writes with their weights.
    const struct
    {
        const char* pcName;
        std::function<void(uDrw_Bitmap*)> fnDraw;
        M kWritten;
    } akCases[] = {
        {"plain", [](uDrw_Bitmap* p) { VPlain::RenderPixel(p, 5 * ONE, Fx(10.9), cuiWhite); }, M{{{5, 10}, kPut}}},
        {"AA on a whole row", [](uDrw_Bitmap* p) { VAA::RenderPixel(p, 5 * ONE, 10 * ONE, cuiWhite); },
         M{{{5, 10}, 255}, {{5, 11}, 0}}},
        {"AA on a half row", [](uDrw_Bitmap* p) { VAA::RenderPixel(p, 5 * ONE, Fx(10.5), cuiWhite); },
         M{{{5, 10}, 127}, {{5, 11}, 128}}},
        {"AA across columns", [](uDrw_Bitmap* p) { HAA::RenderPixel(p, 5 * ONE, Fx(10.25), cuiWhite); },
         M{{{10, 5}, 255 - 64}, {{11, 5}, 64}}},
        {"HQAA, f = 0", [](uDrw_Bitmap* p) { VHQ::RenderPixel(p, 5 * ONE, 10 * ONE, cuiWhite); },
         M{{{5, 10}, 93}, {{5, 11}, 255}, {{5, 12}, 93}, {{5, 13}, 4}}},
        {"HQAA, f = 8", [](uDrw_Bitmap* p) { HHQ::RenderPixel(p, 5 * ONE, Fx(10.25), cuiWhite); },
         M{{{10, 5}, F(40)}, {{11, 5}, F(8)}, {{12, 5}, F(24)}, {{13, 5}, F(56)}}},
        // Clipped forms compare rows and include row(max_Minor).
        {"AA clipped at the bottom",
         [](uDrw_Bitmap* p) { VAA::RenderPixel(p, 5 * ONE, Fx(12.5), cuiWhite, 12 * ONE, 0, 31 * ONE, 0); },
         M{{{5, 12}, 127}}},
        {"AA clipped at the top",
         [](uDrw_Bitmap* p) { VAA::RenderPixel(p, 5 * ONE, Fx(-0.5), cuiWhite, 31 * ONE, 0, 31 * ONE, 0); },
         M{{{5, 0}, 128}}},
        {"AA clipped along the major axis",
         [](uDrw_Bitmap* p) { VAA::RenderPixel(p, 5 * ONE, Fx(12.5), cuiWhite, 31 * ONE, 0, 31 * ONE, 6 * ONE); }, M{}},
        {"AA, max_Minor includes its row",
         [](uDrw_Bitmap* p) { VAA::RenderPixel(p, 5 * ONE, Fx(12.5), cuiWhite, Fx(13.0), 0, 31 * ONE, 0); },
         M{{{5, 12}, 127}, {{5, 13}, 128}}},
        {"HQAA clipped at both ends",
         [](uDrw_Bitmap* p) { VHQ::RenderPixel(p, 5 * ONE, Fx(-1.0), cuiWhite, ONE, 0, 31 * ONE, 0); },
         M{{{5, 0}, 255}, {{5, 1}, 93}}},
        {"plain clipped", [](uDrw_Bitmap* p) { HPlain::RenderPixel(p, 5 * ONE, Fx(3.2), cuiWhite, 3 * ONE, 0, 4 * ONE, 0); },
         M{}},
    };
    // Clears the surface before each case, so the cases cannot see one another's pixels.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        Clear();
        c.fnDraw(&m_kSurface);
        Expect(c.kWritten, cuiWhite);
    }
}

TEST_F(SpanRenderTest, SpanWeightsAndLeftOutRows)
{
    typedef std::map<std::pair<int, int>, int> M;
    // A span down column 5 (V) from y1 to y2.
    auto Col = [](int y0, std::initializer_list<int> aiWeights) {
        // The map for column 5 from row y0 downward, one weight per row.
        M k;
        int y = y0;
        for (int w : aiWeights)
            k[{5, y++}] = w;
        return k;
    };
    // White at half alpha, used where stored and blended pixels must differ.
    const uint32_t cuiHalf = 0x80FFFFFFu;
    // Each case has a name, a draw call, the pixels it writes, and the colour Expect compares
    // against.
    const struct
    {
        const char* pcName;
        std::function<void(uDrw_Bitmap*)> fnDraw;
        M kWritten;
        uint32_t uiColor;
    } akCases[] = {
        {"plain span", [](uDrw_Bitmap* p) { VPlain::RenderSpan(p, 5 * ONE, Fx(3.9), Fx(6.1), cuiWhite); },
         Col(3, {kPut, kPut, kPut, kPut}), cuiWhite},
        {"plain H span",
         [](uDrw_Bitmap* p) { HPlain::RenderSpan(p, 7 * ONE, Fx(3.9), Fx(6.1), cuiWhite); },
         M{{{3, 7}, kPut}, {{4, 7}, kPut}, {{5, 7}, kPut}, {{6, 7}, kPut}}, cuiWhite},
        {"plain span blended",
         [cuiHalf](uDrw_Bitmap* p) { VPlain::RenderSpanAlpha(p, 5 * ONE, Fx(3.0), Fx(4.0), cuiHalf, 100); },
         Col(3, {100, 100}), cuiHalf},
        {"AA span: edges blended, inner rows stored",
         [cuiHalf](uDrw_Bitmap* p) { VAA::RenderSpan(p, 5 * ONE, Fx(3.25), Fx(6.5), cuiHalf); },
         Col(3, {255 - 64, kPut, kPut, 128}), cuiHalf},
        {"AA span inside one row draws nothing",
         [](uDrw_Bitmap* p) { VAA::RenderSpan(p, 5 * ONE, Fx(3.25), Fx(3.75), cuiWhite); }, M{}, cuiWhite},
        {"AA edge span inside one row draws nothing",
         [](uDrw_Bitmap* p) { VAA::RenderSpanEdge(p, 5 * ONE, Fx(3.25), Fx(3.75), 4 * ONE, 0, cuiWhite); }, M{},
         cuiWhite},
        {"HQAA span inside one row draws it",
         [](uDrw_Bitmap* p) { VHQ::RenderSpan(p, 5 * ONE, Fx(3.25), Fx(3.75), cuiWhite); }, Col(3, {F(32 + 8)}),
         cuiWhite},
        {"HQAA edge span inside one row draws it and the next",
         [](uDrw_Bitmap* p) { VHQ::RenderSpanEdge(p, 5 * ONE, Fx(3.25), Fx(3.75), 4 * ONE, 0, cuiWhite); },
         Col(3, {F(40), F(8)}), cuiWhite},
        {"HQAA span: two filtered rows at each end, the last one past row(y2)",
         [](uDrw_Bitmap* p) { VHQ::RenderSpan(p, 5 * ONE, Fx(3.0), Fx(7.5), cuiWhite); },
         Col(3, {F(32), F(0), kPut, kPut, F(15), F(47)}), cuiWhite},
        // d0 = 0.5 - 0.25 x (-1) = 0.75, then -0.25: only the first row is inside the end.
        {"plain edge span cut by the end",
         [](uDrw_Bitmap* p) { VPlain::RenderSpanEdge(p, 5 * ONE, Fx(3.25), Fx(6.0), Fx(0.5), -ONE, cuiWhite); },
         Col(3, {kPut}), cuiWhite},
        {"plain two-edge span keeps d in (0, fxDist2]",
         [](uDrw_Bitmap* p) {
             // From 2.0 to 8.0 with edge values −1 and +1 and a second distance of 3, only rows 4
             // to 6 are written.
             VPlain::RenderSpan2Edge(p, 5 * ONE, Fx(2.0), Fx(8.0), -ONE, ONE, 3 * ONE, 0, cuiWhite);
         },
         Col(4, {kPut, kPut, kPut}), cuiWhite},
        // cov(d): 255 from a whole pixel inside on, else the top byte of the fraction.
        {"AA edge span weights by coverage",
         [](uDrw_Bitmap* p) { VAA::RenderSpanEdge(p, 5 * ONE, Fx(3.0), Fx(6.5), Fx(0.25), Fx(0.5), cuiWhite); },
         Col(3, {64, 192, 255, 128}), cuiWhite},
        {"AA two-edge span leaves the last row when frac8(y2) is 0",
         [](uDrw_Bitmap* p) {
             // The span ends exactly on 6.0, so row 6 gets no weight and is left out altogether.
             VAA::RenderSpan2Edge(p, 5 * ONE, Fx(3.0), Fx(6.0), 4 * ONE, 0, 9 * ONE, 0, cuiWhite);
         },
         Col(3, {255, 255, 255}), cuiWhite},
        {"AA two-edge span near the far end",
         [](uDrw_Bitmap* p) {
             // From 3.0 to 6.5 only rows 3 to 5 are written, with row 5 at half weight; row 6
             // stays background.
             VAA::RenderSpan2Edge(p, 5 * ONE, Fx(3.0), Fx(6.5), 2 * ONE, ONE, Fx(4.5), 0, cuiWhite);
         },
         Col(3, {255, 255, 128}), cuiWhite},
        // The clipped form compares the exact position y1 + k: max_Minor is exclusive.
        {"clipped AA two-edge span",
         [](uDrw_Bitmap* p) {
             // Rows start at 1.5 and step by one: 1.5 lies below the min 2.5, and 5.5 is not below
             // the exclusive max, so rows 2 to 4 remain.
             VAA::RenderSpan2Edge(p, 5 * ONE, Fx(1.5), Fx(8.5), 4 * ONE, 0, 9 * ONE, 0, cuiWhite, Fx(5.5), Fx(2.5),
                                  31 * ONE, 0);
         },
         Col(2, {255, 255, 255}), cuiWhite},
        {"clipped AA two-edge span outside the major range",
         [](uDrw_Bitmap* p) {
             // The max major of 4 lies below column 5, so nothing is drawn.
             VAA::RenderSpan2Edge(p, 5 * ONE, Fx(1.5), Fx(8.5), 4 * ONE, 0, 9 * ONE, 0, cuiWhite, 31 * ONE, 0, 4 * ONE,
                                  0);
         },
         M{}, cuiWhite},
        {"HQAA two-edge span is the AA one",
         [](uDrw_Bitmap* p) {
             // Gives the same weights as the AA two-edge span: 3.25 weighs 191, the inner row is
             // whole, and the end at 5.5 weighs 128.
             VHQ::RenderSpan2Edge(p, 5 * ONE, Fx(3.25), Fx(5.5), 4 * ONE, 0, 9 * ONE, 0, cuiWhite);
         },
         Col(3, {255 - 64, 255, 128}), cuiWhite},
    };
    // Clears the surface before each case, so the cases cannot see one another's pixels.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        Clear();
        c.fnDraw(&m_kSurface);
        Expect(c.kWritten, c.uiColor);
    }
}

// A blended span along a row, short (pixel by pixel) and long (the wide loop), over pixels of every
// kind of alpha: each pixel of it mixed as one pixel is mixed, and nothing beside it touched.
TEST_F(SpanRenderTest, BlendedRowSpansMixEachPixelAsOnePixel)
{
    // A fixed seed, so every run sees the same pixels.
    uint32_t uiSeed = 7;
    // A linear congruential step; each call returns the new seed.
    const auto Next = [&]() {
        uiSeed = uiSeed * 1664525u + 1013904223u;
        return uiSeed;
    };
    // Opaque, half, nearly clear and fully clear colours.
    const uint32_t auiColours[] = {0xFFFFFFFFu, 0x80FF4020u, 0x01102030u, 0x00FFFFFFu};
    // The lowest and highest weights, one step from each, and the midpoint.
    const uB_UByte aubWeights[] = {0, 1, 128, 254, 255};
    // Widths on both sides of 16 and of 32, at starting columns 0, 5, 10 and so on, kept within
    // the 32 columns.
    for (int iWidth : {1, 7, 15, 16, 17, 31, 32})
        for (int x0 = 0; x0 + iWidth <= 32; x0 += 5)
            for (uint32_t uiColour : auiColours)
                for (uB_UByte ubWeight : aubWeights)
                {
                    SCOPED_TRACE(std::to_string(iWidth) + " from " + std::to_string(x0));
                    std::vector<uint32_t> kBefore(32 * 32);
                    for (uint32_t& ui : kBefore)
                    {
                        // About a third of the pixels get alpha 255, and the rest a random alpha
                        // from a second draw; the colour bits come from a third draw.
                        const uint32_t uiAlpha = (Next() >> 8) % 3 == 0 ? 255u : (Next() >> 24);
                        ui = (uiAlpha << 24) | (Next() & 0xFFFFFFu);
                    }
                    std::copy(kBefore.begin(), kBefore.end(), Px());
                    // Row 9, from x0 to half a pixel into the last column, so the truncated end
                    // still covers column x0 + width − 1.
                    HPlain::RenderSpanAlpha(&m_kSurface, 9 * ONE, x0 * ONE, (x0 + iWidth - 1) * ONE + ONE / 2,
                                            uiColour, ubWeight);
                    for (int i = 0; i < 32 * 32; ++i)
                    {
                        const int x = i % 32;
                        // Only row 9 between x0 and x0 + width − 1 may change.
                        const bool bIn = i / 32 == 9 && x >= x0 && x < x0 + iWidth;
                        const uint32_t uiExpect =
                            bIn ? BlitRef::MixLinearSrcAlpha(kBefore[i], uiColour, ubWeight) : kBefore[i];
                        ASSERT_EQ(Px()[i], uiExpect) << "pixel " << x << "," << i / 32 << " colour " << std::hex
                                                     << uiColour << " weight " << std::dec << int(ubWeight);
                    }
                }
}

TEST_F(SpanRenderTest, A8RenderersBlendByTheWeightAlone)
{
    typedef uDrw_PixelA8_Access A8;
    // An 8 × 8 A8 surface with no screen, every byte set to 10.
    uDrw_BitmapA8 kSurface(nullptr, 8, 8, uDrw::BBT_UDRW);
    uB_UByte* pub = static_cast<uB_UByte*>(kSurface.m_pkData);
    for (int i = 0; i < 64; ++i)
        pub[i] = 10;
    // At minor 3.5 the AA renderer gives row 3 weight 127 and row 4 weight 128, even though the
    // colour's alpha byte is 0.
    uDrw_VSpanRender_AA<uDrw_PixelA8, uDrw_OffsetA8, uDrw_Color, A8>::RenderPixel(&kSurface, 2 * ONE, Fx(3.5),
                                                                                  0x000000F0u);
    // (10 × 129 + 240 × 127) >> 8 = 31770 >> 8 = 124.
    EXPECT_EQ(pub[3 * 8 + 2], (10 * (256 - 127) + 0xF0 * 127) >> 8);
    // (10 × 128 + 240 × 128) >> 8 = 32000 >> 8 = 125.
    EXPECT_EQ(pub[4 * 8 + 2], (10 * (256 - 128) + 0xF0 * 128) >> 8);
    // On row 1 from x 1 to 3, each pixel stores the colour's low byte, 0x42.
    uDrw_HSpanRender<uDrw_PixelA8, uDrw_OffsetA8, uDrw_Color, A8>::RenderSpan(&kSurface, ONE, ONE, 3 * ONE,
                                                                              0xABCDEF42u);
    EXPECT_EQ(pub[8 + 1], 0x42);
    EXPECT_EQ(pub[8 + 3], 0x42);
    // Column 4 lies past the span's end and keeps 10.
    EXPECT_EQ(pub[8 + 4], 10);
}

// The renderers over ARGB4444: a stored pixel keeps the colour's alpha nibble, a blended one
// lays the colour over the pixel by its alpha; the cap and end rules of the spans as on ARGB32.
TEST(SpanRender4444, WeightsAtSpanEndsAndCaps)
{
    typedef uDrw_PixelARGB4444_Access A;
    typedef uDrw_VSpanRender<uDrw_PixelARGB4444, uDrw_OffsetARGB4444, uDrw_Color, A> VPlain4;
    typedef uDrw_VSpanRender_AA<uDrw_PixelARGB4444, uDrw_OffsetARGB4444, uDrw_Color, A> VAA4;
    // Only column 5 is drawn on, so the rows alone key the expectation.
    typedef std::map<int, int> Rows;  // row of column 5 -> weight (kPut: stored)
    // Background alpha nibble F, ink alpha nibble 8.
    const uint32_t cuiBack4 = 0xF123u, cuiInk = 0x8ABCu;
    const struct
    {
        const char* pcName;
        std::function<void(uDrw_Bitmap*)> fnDraw;
        Rows kWritten;
    } akCases[] = {
        {"plain span stores alpha 8", [=](uDrw_Bitmap* p) { VPlain4::RenderSpan(p, 5 * ONE, Fx(3.9), Fx(6.1), cuiInk); },
         Rows{{3, kPut}, {4, kPut}, {5, kPut}, {6, kPut}}},
        {"AA span: edges blended, inner rows stored",
         [=](uDrw_Bitmap* p) { VAA4::RenderSpan(p, 5 * ONE, Fx(3.25), Fx(6.5), cuiInk); },
         Rows{{3, 255 - 64}, {4, kPut}, {5, kPut}, {6, 128}}},
        {"AA two-edge span leaves the row its end lies on",
         [=](uDrw_Bitmap* p) { VAA4::RenderSpan2Edge(p, 5 * ONE, Fx(3.0), Fx(6.0), 4 * ONE, 0, 9 * ONE, 0, cuiInk); },
         Rows{{3, 255}, {4, 255}, {5, 255}}},
        {"a quarter pixel inside the cap weighs 64 at most",
         [=](uDrw_Bitmap* p) { VAA4::RenderSpanEdge(p, 5 * ONE, Fx(3.0), Fx(6.5), Fx(0.25), 0, cuiInk); },
         Rows{{3, 64}, {4, 64}, {5, 64}, {6, 64}}},
    };
    // A plain TEST without the fixture, so it makes its own library before the surface.
    LibraryScope kLib;
    uDrw_BitmapARGB4444 kSurface(nullptr, 32, 32, uDrw::BBT_UDRW);
    uint16_t* pus = static_cast<uint16_t*>(kSurface.m_pkData);
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Clears to the background before each case.
        kSurface.Clear(cuiBack4);
        c.fnDraw(&kSurface);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                // Pixels outside column 5 must always be background.
                const auto it = x == 5 ? c.kWritten.find(y) : c.kWritten.end();
                // The same three outcomes as on ARGB32, with the reference blend done in 4444.
                const uint32_t uiWant = it == c.kWritten.end() ? cuiBack4
                                        : it->second == kPut   ? cuiInk
                                                               : BlitRef::MixLinearSrcAlpha4444(cuiBack4, cuiInk, it->second);
                EXPECT_EQ(uiWant, pus[y * 32 + x]) << x << "," << y;
            }
    }
}
