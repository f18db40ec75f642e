// Tests of the dots: the splat and scan edge cases, seeded dots against a plain reference on ARGB32, A8 and the RGB formats, and anti-aliased discs against cairo arc fills.
#include "LineTestConstants.h"
#include "DotReference.h"
#include "FormatExamples.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA1.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_LineTables.h"
#include "uDrw_Linedraw.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{


struct Surface
{
    uDrw_BitmapARGB32 kBitmap;
    LineRef::Image kRef;
    Surface(int w, int h, int cx0, int cy0, int cx1, int cy1)
        : kBitmap(nullptr, w, h, uDrw::BBT_UDRW), kRef{w, h, std::vector<uint32_t>(w * h), cx0, cy0, cx1, cy1}
    {
        kBitmap.SetCliprect(cx0, cy0, cx1, cy1);
        Fill(cuiBack);
    }
    void Fill(uint32_t c)
    {
        for (size_t i = 0; i < kRef.px.size(); ++i)
            kRef.px[i] = Pixels(kBitmap)[i] = c;
    }
    uint32_t At(int x, int y) { return Pixels(kBitmap)[y * kRef.w + x]; }
    int CountChanged(uint32_t uiBack)
    {
        int n = 0;
        for (size_t i = 0; i < kRef.px.size(); ++i)
            n += Pixels(kBitmap)[i] != uiBack;
        return n;
    }
    void Dot(float cx, float cy, float r, uint32_t c, uB_Flag f)
    {
        kBitmap.DrawDot(cx, cy, r, c, f);
        DotRef::Dot<LineRef::Argb, true>(kRef, cx, cy, r, c, f);
    }
    bool Same() { return std::equal(kRef.px.begin(), kRef.px.end(), Pixels(kBitmap)); }
    // The first pixel that differs from the reference, for the failure message.
    std::string FirstDiff()
    {
        for (size_t i = 0; i < kRef.px.size(); ++i)
            if (kRef.px[i] != Pixels(kBitmap)[i])
                return std::to_string(i % kRef.w) + "," + std::to_string(i / kRef.w) + ": " +
                       std::to_string(Pixels(kBitmap)[i]) + " want " + std::to_string(kRef.px[i]);
        return "none";
    }
};

class DotTest : public ::testing::Test
{
protected:
    LibraryScope m_kLib;
};
}  // namespace

// Dot examples on every format, white over black: a radius of 1.0 is one pixel, an AA dot on a
// pixel centre and an AA disc's interior take the colour itself (ARGB32, which must weigh the
// colour's alpha, blends them with weight 255), an AA dot between two pixels weighs each by
// gamma[127] and gamma[128], both 186.
TEST_F(DotTest, DotExamplesOnEveryFormat)
{
    namespace FE = FormatExamples;
    using FE::operator+;
    const struct
    {
        const char* pcName;
        float x, y, r;
        uB_Flag f;
        FE::Weights kWeights;
        bool bOnly;
    } akCases[] = {
        {"radius 1.0 is one pixel", 5.7f, 5.2f, 1.0f, 0, FE::Weights{{{5, 5}, FE::kPut}}, true},
        {"AA radius 0.5 on a pixel centre", 10.0f, 5.0f, 0.5f, AA, FE::Weights{{{10, 5}, FE::kPut}}, true},
        {"AA radius 0.5 between two pixels", 10.5f, 5.0f, 0.5f, AA, FE::Weights{{{10, 5}, 186}, {{11, 5}, 186}},
         true},
        {"AA disc interior", 15.0f, 15.0f, 6.0f, AA, FE::Row(15, 12, 18, FE::kPut) + FE::Row(12, 15, 15, FE::kPut),
         false},
    };
    FE::EachCaseOnEveryFormat(akCases, [](FE::Format e, const auto& c, FE::Surface& s) {
        s.B().DrawDot(c.x, c.y, c.r, FE::cuiInk, c.f);
        FE::Weights k = c.kWeights;
        if (e == FE::ARGB32 && (c.f & AA))
            for (auto& p : k)
                if (p.second == FE::kPut)
                    p.second = 255;
        FE::Expect(c.pcName, e, s, k, c.bOnly);
    });
}

// Which path a radius takes and how many pixels it sets, and that the reference agrees.
TEST_F(DotTest, RadiusPicksSplatOrScan)
{
    const struct
    {
        const char* pcName;
        float cx, cy, r;
        uB_Flag f;
        int iPixels;  // changed pixels, -1: not counted
        int iBox;     // side of the bounding box of the changed pixels, -1: not checked
    } akCases[] = {
        {"radius 1.0 hard splats one pixel", 20.3f, 20.7f, 1.0f, 0, 1, 1},
        {"radius 0.2 hard sets one pixel", 20.3f, 20.7f, 0.2f, 0, 1, 1},
        {"radius 1.0 hard between four pixels: one pixel", 20.5f, 20.5f, 1.0f, 0, 1, 1},
        {"radius 1.01 hard scans: R 1.51 takes the four pixels around", 20.5f, 20.5f, 1.01f, 0, 4, 2},
        {"AA splat at an integer position: one pixel", 20.0f, 20.0f, 0.8f, AA, 1, 1},
        {"AA splat with both fractions: four pixels", 20.25f, 20.75f, 1.0f, AA, 4, 2},
        {"AA splat on a row: two pixels", 20.5f, 20.0f, 1.0f, AA, 2, 2},
        {"AA splat in a column: two pixels", 20.0f, 20.5f, 1.0f, AA, 2, 2},
        {"HQAA alone on a small dot is ignored", 20.25f, 20.75f, 1.0f, HQ, 1, 1},
        {"radius 4 hard", 20.5f, 20.5f, 4.0f, 0, -1, 9},
    };
    for (const auto& k : akCases)
    {
        Surface s(48, 48, 0, 0, 47, 47);
        s.Dot(k.cx, k.cy, k.r, cuiWhite, k.f);
        EXPECT_TRUE(s.Same()) << k.pcName;
        if (k.iPixels >= 0)
        {
            EXPECT_EQ(s.CountChanged(cuiBack), k.iPixels) << k.pcName;
        }
        if (k.iBox >= 0)
        {
            int x0 = 99, x1 = -1, y0 = 99, y1 = -1;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 48; ++x)
                    if (s.At(x, y) != cuiBack)
                        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            EXPECT_LE(std::max(x1 - x0, y1 - y0) + 1, k.iBox) << k.pcName;
            EXPECT_GE(std::max(x1 - x0, y1 - y0) + 1, k.iBox - 1) << k.pcName;
        }
    }
}

TEST_F(DotTest, SplatWeightsAndClipStops)
{
    const uB_UByte* g = g_uDrw_ubGammaRamp;
    const uint32_t c = 0xFF20C040u;
    {
        // Half a pixel to the right: g[127] on the left pixel and g[128] on its neighbour.
        Surface s(48, 48, 0, 0, 47, 47);
        s.kBitmap.DrawDot(10.5f, 20.0f, 1.0f, c, AA);
        EXPECT_EQ(s.At(10, 20), BlitRef::MixLinearSrcAlpha(cuiBack, c, g[127]));
        EXPECT_EQ(s.At(11, 20), BlitRef::MixLinearSrcAlpha(cuiBack, c, g[128]));
        EXPECT_EQ(s.CountChanged(cuiBack), 2);
    }
    {
        // An integer position: the one pixel at full weight, blended by the colour's alpha.
        Surface s(48, 48, 0, 0, 47, 47);
        s.kBitmap.DrawDot(10.0f, 20.0f, 1.0f, 0x80FFFFFFu, AA);
        EXPECT_EQ(s.At(10, 20), BlitRef::MixLinearSrcAlpha(cuiBack, 0x80FFFFFFu, 255));
        EXPECT_EQ(s.CountChanged(cuiBack), 1);
    }
    {
        // A hard dot replaces the pixel, alpha included.
        Surface s(48, 48, 0, 0, 47, 47);
        s.kBitmap.DrawDot(10.4f, 20.4f, 0.9f, 0x40123456u, 0);
        EXPECT_EQ(s.At(10, 20), 0x40123456u);
    }
    {
        // The right neighbour column is ClipMaxX: only the first pixel, though the row below is
        // inside the clip rectangle.
        Surface s(48, 48, 0, 0, 30, 40);
        s.Dot(29.5f, 20.5f, 1.0f, c, AA);
        EXPECT_TRUE(s.Same());
        EXPECT_NE(s.At(29, 20), cuiBack);
        EXPECT_EQ(s.CountChanged(cuiBack), 1);
    }
    {
        // Below is ClipMaxY: the two upper pixels only.
        Surface s(48, 48, 0, 0, 40, 21);
        s.Dot(10.5f, 20.5f, 1.0f, c, AA);
        EXPECT_TRUE(s.Same());
        EXPECT_EQ(s.CountChanged(cuiBack), 2);
    }
}

TEST_F(DotTest, HighQualityRim)
{
    // Below radius 6 HQAA is plain AA.
    for (float r : {1.5f, 3.3f, 5.9f})
    {
        Surface a(64, 64, 0, 0, 63, 63), b(64, 64, 0, 0, 63, 63);
        a.kBitmap.DrawDot(30.3f, 31.6f, r, cuiWhite, AA);
        b.kBitmap.DrawDot(30.3f, 31.6f, r, cuiWhite, AA | HQ);
        EXPECT_TRUE(std::equal(Pixels(a.kBitmap), Pixels(a.kBitmap) + 64 * 64, Pixels(b.kBitmap))) << r;
    }
    // From 6 on the rim ramps over about two pixels: more partial pixels than plain AA.
    for (float r : {6.0f, 9.5f, 14.2f})
    {
        Surface a(64, 64, 0, 0, 63, 63), b(64, 64, 0, 0, 63, 63);
        a.Dot(30.3f, 31.6f, r, cuiWhite, AA);
        b.Dot(30.3f, 31.6f, r, cuiWhite, AA | HQ);
        EXPECT_TRUE(a.Same() && b.Same()) << r;
        // Full weight blends with 255, which need not give the colour exactly.
        const uint32_t uiFull = BlitRef::MixLinearSrcAlpha(cuiBack, cuiWhite, 255);
        auto Partial = [uiFull](Surface& s) {
            int n = 0;
            for (uint32_t p : s.kRef.px)
                n += p != cuiBack && p != uiFull;
            return n;
        };
        EXPECT_GT(Partial(b), Partial(a) * 3 / 2) << r;
    }
    // HQAA without AA is hard-edged and has no minimum radius of 1.5: radius 1.05 gives R 1.3
    // and fewer pixels than the plain hard dot with its R 1.55.
    {
        Surface a(32, 32, 0, 0, 31, 31), b(32, 32, 0, 0, 31, 31);
        a.Dot(15.5f, 15.5f, 1.05f, cuiWhite, 0);
        b.Dot(15.5f, 15.5f, 1.05f, cuiWhite, HQ);
        EXPECT_TRUE(a.Same() && b.Same());
        EXPECT_LT(b.CountChanged(cuiBack), a.CountChanged(cuiBack));
        for (uint32_t p : b.kRef.px)
            ASSERT_TRUE(p == cuiBack || p == cuiWhite);
    }
}

TEST_F(DotTest, DotCutByTheLeftOrTopEdgeKeepsItsPixels)
{
    for (uB_Flag f : {0u, AA, AA | HQ})
        for (float r : {1.7f, 4.2f, 7.6f, 12.0f})
        {
            Surface whole(64, 64, 0, 0, 63, 63);
            whole.kBitmap.DrawDot(30.4f, 29.7f, r, cuiWhite, f);
            for (int iCut = 18; iCut <= 34; iCut += 4)
            {
                Surface cutX(64, 64, iCut, 0, 63, 63), cutY(64, 64, 0, iCut, 63, 63);
                cutX.kBitmap.DrawDot(30.4f, 29.7f, r, cuiWhite, f);
                cutY.kBitmap.DrawDot(30.4f, 29.7f, r, cuiWhite, f);
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x)
                    {
                        ASSERT_EQ(cutX.At(x, y), x >= iCut ? whole.At(x, y) : cuiBack)
                            << "flags " << f << " r " << r << " cut x " << iCut << " at " << x << "," << y;
                        ASSERT_EQ(cutY.At(x, y), y >= iCut ? whole.At(x, y) : cuiBack)
                            << "flags " << f << " r " << r << " cut y " << iCut << " at " << x << "," << y;
                    }
            }
        }
    // Wholly outside: nothing.
    Surface s(64, 64, 10, 10, 50, 50);
    for (uB_Flag f : {0u, AA})
    {
        s.kBitmap.DrawDot(3.0f, 30.0f, 5.0f, cuiWhite, f);
        s.kBitmap.DrawDot(30.0f, 57.5f, 5.0f, cuiWhite, f);
        s.kBitmap.DrawDot(5.5f, 5.5f, 0.8f, cuiWhite, f);
    }
    EXPECT_EQ(s.CountChanged(cuiBack), 0);
}

TEST_F(DotTest, NonFiniteOrHugeValuesDrawNothing)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float aCases[][3] = {{nan, 10, 3},   {10, nan, 3},      {10, 10, nan},      {inf, 10, 3},
                               {10, -inf, 3},  {10, 10, inf},     {40000.0f, 10, 3},  {10, -40000.0f, 3},
                               {10, 10, 4e4f}, {-3e9f, -3e9f, 5}, {10, 10, -inf},     {2e9f, 10, 0.5f}};
    Surface s(32, 32, 0, 0, 31, 31);
    for (const auto& a : aCases)
        for (uB_Flag f : {0u, AA, AA | HQ})
            s.kBitmap.DrawDot(a[0], a[1], a[2], cuiWhite, f);
    EXPECT_EQ(s.CountChanged(cuiBack), 0);
}

// Seeded dots in and around a clip rectangle with a guard band: every pixel as the reference has
// it and nothing outside the clip rectangle.
TEST_F(DotTest, RandomDotsMatchTheReferenceAndKeepTheGuardBand)
{
    const int W = 80, H = 64;
    Surface s(W, H, 9, 7, 70, 55);
    for (int i = 0; i < W * H; ++i)
        s.kRef.px[i] = Pixels(s.kBitmap)[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    const std::vector<uint32_t> kBefore = s.kRef.px;
    std::mt19937 rng(31337);
    std::uniform_real_distribution<float> kX(-25.0f, W + 25.0f), kY(-25.0f, H + 25.0f), kR(0.0f, 22.0f);
    const uB_Flag aFlags[] = {0, AA, HQ, AA | HQ};
    for (int i = 0; i < 3000; ++i)
    {
        const float cx = kX(rng), cy = kY(rng);
        const float r = (i & 3) == 0 ? kR(rng) * 0.06f : kR(rng);
        const uB_Flag f = aFlags[rng() & 3];
        const uint32_t c = static_cast<uint32_t>(rng()) | ((rng() & 3) ? 0xFF000000u : 0u);
        s.Dot(cx, cy, r, c, f);
        ASSERT_TRUE(s.Same()) << "dot " << i << " at " << cx << "," << cy << " r " << r << " flags " << f << " first "
                              << s.FirstDiff();
    }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (x < 9 || x > 70 || y < 7 || y > 55)
            {
                ASSERT_EQ(Pixels(s.kBitmap)[y * W + x], kBefore[y * W + x]) << x << "," << y;
            }
}

// The A8 instance: full-weight pixels are put, partial ones blended by the weight alone.
namespace
{
// Seeded dots in and around the clip rectangle of a surface whose pixels read(p) gives,
// against the reference of policy W from the same start; colour(rng) picks each colour.
template <class W, class TRead, class TColour>
void DotSweep(uDrw_Bitmap& kSurface, LineRef::Image& kRef, TRead read, TColour colour, unsigned uiSeed)
{
    const int iW = kRef.w, iH = kRef.h;
    std::mt19937 rng(uiSeed);
    std::uniform_real_distribution<float> kX(-15.0f, iW + 15.0f), kY(-15.0f, iH + 15.0f), kR(0.1f, 15.0f);
    const uB_Flag aFlags[] = {0, AA, HQ, AA | HQ};
    for (int i = 0; i < 1500; ++i)
    {
        const float cx = kX(rng), cy = kY(rng), r = kR(rng);
        const uB_Flag f = aFlags[rng() & 3];
        const uint32_t c = colour(rng);
        kSurface.DrawDot(cx, cy, r, c, f);
        DotRef::Dot<W, false>(kRef, cx, cy, r, c, f);
        for (int p = 0; p < iW * iH; ++p)
            ASSERT_EQ(read(p), kRef.px[p]) << "dot " << i << " pixel " << p << " at " << cx << "," << cy << " r " << r
                                           << " flags " << f;
    }
}
}  // namespace

TEST_F(DotTest, A8DotsPutFullAndBlendPartialPixels)
{
    const int W = 64, H = 48;
    uDrw_BitmapA8 kSurface(nullptr, W, H, uDrw::BBT_UDRW);
    kSurface.SetCliprect(5, 4, 58, 43);
    uB_UByte* pub = static_cast<uB_UByte*>(kSurface.m_pkData);
    LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H), 5, 4, 58, 43};
    for (int i = 0; i < W * H; ++i)
        kRef.px[i] = pub[i] = static_cast<uB_UByte>(i * 37);
    DotSweep<LineRef::A8>(kSurface, kRef, [&](int p) { return static_cast<uint32_t>(pub[p]); },
                          [](std::mt19937& rng) { return static_cast<uint32_t>(rng()); }, 77);
    // The middle of an anti-aliased disc holds the colour's low byte exactly.
    kSurface.DrawDot(30.0f, 24.0f, 8.0f, 0x12345678u, AA);
    EXPECT_EQ(pub[24 * W + 30], 0x78);
}

// The 1-bit access: full-weight pixels set or clear their bit, partial ones stay.
TEST_F(DotTest, A1DotsPutOnlyFullPixels)
{
    const int W = 64, H = 48;
    uDrw_BitmapA1 kSurface(nullptr, W, H, uDrw::BBT_UDRW);
    kSurface.SetCliprect(5, 4, 58, 43);
    LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H), 5, 4, 58, 43};
    uB_UByte* pub = static_cast<uB_UByte*>(kSurface.m_pkData);
    LineRef::SeedBits(pub, kRef);
    DotSweep<LineRef::A1>(kSurface, kRef, [&](int p) { return LineRef::BitAt(pub, W, p); },
                          [](std::mt19937& rng) { return (rng() & 1) != 0 ? static_cast<uint32_t>(rng()) : 0u; }, 78);
}

namespace
{
// Seeded dots in and around a clip rectangle with a guard band on an RGB surface of type
// tpl_uiType, guard bytes around its memory: full-weight pixels stored, partial ones mixed by
// the format's own rule, nothing outside the clip rectangle.
template <uB_UInt tpl_uiType>
void RgbDotSweep(unsigned uSeed)
{
    const int W = 64, H = 48;
    const uint32_t uiMask = tpl_uiType == uDrw::BM_RGB32 ? 0xFFFFFFFFu : 0xFFFFu;
    BlitRef::GuardedSurface kSurface(tpl_uiType, W, H);
    LineRef::Image kRef{W, H, std::vector<uint32_t>(W * H), 5, 4, 58, 43};
    LineRef::Seed(kSurface, kRef, uiMask, 5);
    std::mt19937 rng(uSeed);
    std::uniform_real_distribution<float> kX(-15.0f, W + 15.0f), kY(-15.0f, H + 15.0f), kR(0.0f, 15.0f);
    const uB_Flag aFlags[] = {0, AA, HQ, AA | HQ};
    for (int i = 0; i < 1200; ++i)
    {
        const float cx = kX(rng), cy = kY(rng);
        const float r = (i & 3) == 0 ? kR(rng) * 0.08f : kR(rng);
        const uB_Flag f = aFlags[rng() & 3];
        const uint32_t c = static_cast<uint32_t>(rng());
        kSurface.S().DrawDot(cx, cy, r, c, f);
        DotRef::Dot<LineRef::Rgb<tpl_uiType>, LineRef::cbMustBlend<tpl_uiType>>(kRef, cx, cy, r, c, f);
        ASSERT_TRUE(kSurface.Pixels() == kRef.px)
            << "dot " << i << " at " << cx << "," << cy << " r " << r << " flags " << f;
    }
    EXPECT_TRUE(kSurface.GuardsIntact());
}
}  // namespace

TEST_F(DotTest, RgbSurfacesDrawTheSameDots)
{
    LineRef::ForEachRgbType([](auto kType) { RgbDotSweep<decltype(kType)::value>(decltype(kType)::value * 7 + 1); });
}

// Anti-aliased discs against cairo's arc fill: the covered area within a few percent, pixels
// well inside full and well outside untouched.
TEST_F(DotTest, AntiAliasedDiscsAgreeWithCairo)
{
    const int W = 64, H = 64;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> kPos(24.0f, 40.0f), kR(2.5f, 20.0f);
    for (int i = 0; i < 40; ++i)
    {
        const float cx = kPos(rng), cy = kPos(rng), r = kR(rng);
        const uB_Flag f = (i & 1) ? AA : (AA | HQ);
        Surface s(W, H, 0, 0, W - 1, H - 1);
        s.kBitmap.DrawDot(cx, cy, r, cuiWhite, f);
        const uint32_t uiFull = BlitRef::MixLinearSrcAlpha(cuiBack, cuiWhite, 255);
        cairo_surface_t* pkCairo = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
        cairo_t* cr = cairo_create(pkCairo);
        // The measure falls to zero at R; a pixel's weight is R - d, over two pixels (R - d) / 2
        // with the soft rim, so half weight lies half a pixel (one pixel) inside R.
        const bool bSoft = (f & HQ) && r >= 6.0f;
        const double R = bSoft ? r + 0.5 : r + 0.25;
        // Pixel centres sit at integer coordinates in the dot's measure.
        cairo_arc(cr, cx + 0.5, cy + 0.5, bSoft ? R - 1.0 : R - 0.5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_surface_flush(pkCairo);
        const unsigned char* pData = cairo_image_surface_get_data(pkCairo);
        const int iStride = cairo_image_surface_get_stride(pkCairo);
        double dOurs = 0, dCairo = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const int a = static_cast<int>(s.At(x, y) & 0xFF);
                dOurs += a;
                dCairo += pData[y * iStride + x];
                const double d = std::hypot(x - cx, y - cy);
                if (d < R - 2.5)
                {
                    ASSERT_EQ(a, static_cast<int>(uiFull & 0xFF)) << i << " at " << x << "," << y;
                }
                if (d > R + 1.5)
                {
                    ASSERT_EQ(a, 0) << i << " at " << x << "," << y;
                }
            }
        EXPECT_NEAR(dOurs / dCairo, 1.0, 0.06) << "dot " << i << " r " << r << " flags " << f;
        cairo_destroy(cr);
        cairo_surface_destroy(pkCairo);
    }
}
