// The example values of lines, span loops, dots and polygons on 1-bit surfaces, and seeded wide lines and polygons against the 8-bit alpha surface's full-strength pixels.
#include "LinePatternFixture.h"
#include "LineRecords.h"

#include "uDrw_BitmapA1.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_Linedraw.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_Texture.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace
{
typedef uDrw_Linedraw<uDrw_PixelA1, uDrw_OffsetA1, uDrw_PixelA1_Access, false> L;
typedef uDrw_RenderState RS;
typedef std::set<std::pair<int, int>> Bits;

using namespace LineRecords;
const uB_Flag AA = uDrw_LF_ANTIALIAS, HQ = uDrw_LF_HQ_AA, NC = uDrw_LF_DO_NOT_CLIP, PAT = uDrw_LF_PATTERN;
const uB_Flag ROUND = uDrw_LF_ROUND_START | uDrw_LF_ROUND_END;
const int W = 32;
const int ciGuard = 16;

// Pixels x0..x1 of rows y0..y1.
Bits Rect(int x0, int y0, int x1, int y1)
{
    Bits k;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            k.insert({x, y});
    return k;
}

// A W x W 1-bit surface of the screen over a buffer with guard bytes, all pixels bBack.
class Surface
{
public:
    Surface(uDrw_Screen* pkScreen, bool bBack, int w = W, int h = W)
        : m_iW(w), m_iH(h), m_aub(static_cast<size_t>(ciGuard * 2 + ((w + 7) / 8) * h), bBack ? 0xFF : 0x00),
          m_kBmp(pkScreen, static_cast<uB_UInt>(w), static_cast<uB_UInt>(h), uDrw::BBT_RAM, m_aub.data() + ciGuard)
    {
        for (int i = 0; i < ciGuard; ++i)
            m_aub[static_cast<size_t>(i)] = m_aub[m_aub.size() - 1 - static_cast<size_t>(i)] = 0xA5;
    }
    uDrw_BitmapA1& B() { return m_kBmp; }
    int Bit(int x, int y) const
    {
        return (m_aub[static_cast<size_t>(ciGuard + y * ((m_iW + 7) / 8) + (x >> 3))] >> (7 - (x & 7))) & 1;
    }
    // The pixels whose bit differs from bBack.
    Bits Changed(bool bBack) const
    {
        Bits k;
        for (int y = 0; y < m_iH; ++y)
            for (int x = 0; x < m_iW; ++x)
                if (Bit(x, y) != (bBack ? 1 : 0))
                    k.insert({x, y});
        return k;
    }
    bool GuardsKept() const
    {
        for (size_t i = 0; i < static_cast<size_t>(ciGuard); ++i)
            if (m_aub[i] != 0xA5 || m_aub[m_aub.size() - 1 - i] != 0xA5)
                return false;
        return true;
    }

private:
    int m_iW, m_iH;
    std::vector<uB_UByte> m_aub;
    uDrw_BitmapA1 m_kBmp;
};

// One drawing on a surface of one background, and the pixels it changes.
struct Case
{
    const char* pcName;
    bool bBack;
    std::function<void(uDrw_BitmapA1&)> fnDraw;
    Bits kChanged;
};

class A1PrimitiveExamples : public LinePatternFixture
{
protected:
    void Run(const std::vector<Case>& kCases)
    {
        for (const Case& k : kCases)
        {
            Surface s(m_pkScreen, k.bBack);
            k.fnDraw(s.B());
            EXPECT_EQ(k.kChanged, s.Changed(k.bBack)) << k.pcName;
            EXPECT_TRUE(s.GuardsKept()) << k.pcName;
        }
    }
    // The pixels an 8-bit alpha surface holds at full strength (255) after fnDraw drew with 255
    // on 0: the pixels a 1-bit surface sets, which ignores every weighted write.
    Bits FullOnA8(const std::function<void(uDrw_Bitmap&)>& fnDraw, int w = W, int h = W)
    {
        std::vector<uB_UByte> aub(static_cast<size_t>(w * h), 0);
        uDrw_BitmapA8 kA8(m_pkScreen, static_cast<uB_UInt>(w), static_cast<uB_UInt>(h), uDrw::BBT_RAM, aub.data());
        fnDraw(kA8);
        Bits k;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (aub[static_cast<size_t>(y * w + x)] == 255)
                    k.insert({x, y});
        return k;
    }
};

uDrw_Vector2 V(float x, float y) { return uDrw_Vector2(x, y); }
}  // namespace

TEST_F(A1PrimitiveExamples, Lines)
{
    const Bits kThin = FullOnA8([](uDrw_Bitmap& b) { b.DrawLine(V(3, 4), V(25, 17), 255, 0, 1, 1); });
    ASSERT_EQ(23u, kThin.size());
    auto Thin = [](uDrw_Color c, uB_Flag f) {
        return [c, f](uDrw_BitmapA1& b) { b.DrawLine(V(3, 4), V(25, 17), c, f, 1, 1); };
    };
    // The cap cores alone: anti-aliased dots of half the width.
    Surface kCaps(m_pkScreen, false);
    kCaps.B().DrawDot(6, 10, 3, 1, AA);
    kCaps.B().DrawDot(24, 14, 3, 1, AA);
    const Bits kCores = kCaps.Changed(false);
    ASSERT_FALSE(kCores.empty());
    // The unclipped anti-aliased band keeps what the 8-bit surface stores at full strength.
    const Bits kBandAA = FullOnA8([](uDrw_Bitmap& b) { b.DrawLine(V(6, 12), V(26, 12), 255, AA | NC, 6, 6); });
    const Bits kBandHQ = FullOnA8([](uDrw_Bitmap& b) { b.DrawLine(V(6, 12), V(26, 12), 255, AA | HQ | NC, 6, 6); });
    Run({
        {"plain width 1 in 1 sets its bits", false, Thin(1, 0), kThin},
        {"plain width 1 in 0xFF000000 sets its bits", false, Thin(0xFF000000u, 0), kThin},
        {"plain width 1 in 0 clears them", true, Thin(0, 0), kThin},
        {"drawn twice as once", false,
         [&](uDrw_BitmapA1& b) {
             Thin(1, 0)(b);
             Thin(1, 0)(b);
         },
         kThin},
        {"AA thin changes nothing", false, Thin(1, AA), {}},
        {"HQAA thin changes nothing", true, Thin(0, AA | HQ), {}},
        {"AA width 6 through the clipped path changes nothing", false,
         [](uDrw_BitmapA1& b) { b.DrawLine(V(6, 10), V(24, 14), 1, AA, 6, 6); }, {}},
        {"its round caps draw their cores", false,
         [](uDrw_BitmapA1& b) { b.DrawLine(V(6, 10), V(24, 14), 1, AA | ROUND, 6, 6); }, kCores},
        {"AA unclipped width 6, length 20: the middle spans without their end pixels", false,
         [](uDrw_BitmapA1& b) { b.DrawLine(V(6, 12), V(26, 12), 1, AA | NC, 6, 6); }, kBandAA},
        {"HQAA unclipped: from the third pixel", false,
         [](uDrw_BitmapA1& b) { b.DrawLine(V(6, 12), V(26, 12), 1, AA | HQ | NC, 6, 6); }, kBandHQ},
        {"AA unclipped start width 8, length 4, draws nothing", false,
         [](uDrw_BitmapA1& b) { b.DrawLine(V(10, 12), V(14, 12), 1, AA | NC, 8, 8); }, {}},
        {"an end width of 0 is the start width", false,
         [](uDrw_BitmapA1& b) { b.DrawLine(V(4, 12), V(20, 12), 1, 0, 3, 0); },
         FullOnA8([](uDrw_Bitmap& b) { b.DrawLine(V(4, 12), V(20, 12), 255, 0, 3, 3); })},
    });
    // The middle spans of the band, rows 9 to 15 as drawn without anti-aliasing: AA keeps rows
    // 10 to 14 (without the first and last pixel), HQAA rows 11 to 14 (from the third); the
    // start and end parts stay clear, so the columns are fewer than the plain band's.
    const Bits kPlainBand = FullOnA8([](uDrw_Bitmap& b) { b.DrawLine(V(6, 12), V(26, 12), 255, NC, 6, 6); });
    std::set<int> kColumns, kPlainColumns;
    for (const auto& p : kBandAA)
        kColumns.insert(p.first);
    for (const auto& p : kPlainBand)
        kPlainColumns.insert(p.first);
    ASSERT_FALSE(kColumns.empty());
    EXPECT_LT(kColumns.size(), kPlainColumns.size());
    EXPECT_EQ(Rect(*kPlainColumns.begin(), 9, *kPlainColumns.rbegin(), 15), kPlainBand);
    EXPECT_EQ(Rect(*kColumns.begin(), 10, *kColumns.rbegin(), 14), kBandAA);
    EXPECT_EQ(Rect(*kColumns.begin(), 11, *kColumns.rbegin(), 14), kBandHQ);
}

// Pattern colours decide by their low byte; anti-aliased pattern lines draw nothing.
TEST_F(A1PrimitiveExamples, PatternLines)
{
    for (int i = 0; i < 256; ++i)
    {
        // 0xFFFFFFFF and 0xFF000000 in runs of 64 entries.
        m_pkPattern->aclColors[i] = (i / 64) % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u;
        m_pkPattern->aclColors2[255 - i] = m_pkPattern->aclColors[i];
    }
    Surface a(m_pkScreen, false), b(m_pkScreen, true);
    a.B().DrawLine(V(2, 12), V(30, 12), 0xFFFFFFFFu, PAT, 4, 4);
    b.B().DrawLine(V(2, 12), V(30, 12), 0xFFFFFFFFu, PAT, 4, 4);
    const Bits kSet = a.Changed(false), kCleared = b.Changed(true);
    EXPECT_FALSE(kSet.empty());
    EXPECT_FALSE(kCleared.empty());
    // Alternating runs: no pixel both set on the clear surface and cleared on the set one, and
    // between them the band's columns are covered with more than one run each.
    for (const auto& p : kSet)
        EXPECT_EQ(0u, kCleared.count(p)) << p.first << "," << p.second;
    std::set<int> kSetColumns, kClearedColumns;
    for (const auto& p : kSet)
        kSetColumns.insert(p.first);
    for (const auto& p : kCleared)
        kClearedColumns.insert(p.first);
    EXPECT_GT(*kClearedColumns.rbegin(), *kSetColumns.begin());
    EXPECT_GT(*kSetColumns.rbegin(), *kClearedColumns.begin());
    Run({
        {"AA pattern", false, [](uDrw_BitmapA1& s) { s.DrawLine(V(2, 12), V(30, 12), 1, PAT | AA, 4, 4); }, {}},
        {"HQAA pattern", true, [](uDrw_BitmapA1& s) { s.DrawLine(V(2, 12), V(30, 12), 1, PAT | AA | HQ, 4, 4); }, {}},
    });
}

// The span loops on the records of a horizontal x-major band: 10 long, middle from 12 to 18,
// minor position 10.5, span 1.25.
TEST_F(A1PrimitiveExamples, SpanLoopRecords)
{
    const octantData& kPos = kPosB;
    const rasterData& kData = kDataB;
    const uDrw_Color c = 1;
    Run({
        {"plain long", false, [&](uDrw_BitmapA1& b) { L::OctantV::rasterLongV(&b, c, kData, kPos, 0); },
         Rect(11, 9, 19, 11)},
        {"AA long: the core of the middle", false,
         [&](uDrw_BitmapA1& b) { L::OctantV_AA::rasterLongV(&b, c, kData, kPos, AA); }, Rect(13, 10, 17, 10)},
        {"HQAA long: nothing", false,
         [&](uDrw_BitmapA1& b) { L::OctantV_HQAA::rasterLongV(&b, c, kData, kPos, AA | HQ); }, {}},
        {"AA short: nothing", false, [&](uDrw_BitmapA1& b) { L::OctantV_AA::rasterShort(&b, c, kData, kPos, AA); }, {}},
        {"HQAA short: nothing", false,
         [&](uDrw_BitmapA1& b) { L::OctantV_HQAA::rasterShort(&b, c, kData, kPos, AA | HQ); }, {}},
    });
}

TEST_F(A1PrimitiveExamples, Dots)
{
    Surface kCore(m_pkScreen, false);
    kCore.B().DrawDot(10, 10, 3, 1, AA);
    const Bits kAACore = kCore.Changed(false);
    Surface kRim(m_pkScreen, false);
    kRim.B().DrawDot(10, 10, 3, 1, 0);
    // The core lies strictly inside the plain dot.
    EXPECT_FALSE(kAACore.empty());
    EXPECT_LT(kAACore.size(), kRim.Changed(false).size());
    Run({
        {"AA radius 1 off the grid: nothing", false, [](uDrw_BitmapA1& b) { b.DrawDot(10.5f, 10, 1, 1, AA); }, {}},
        {"AA radius 1 on the grid: its pixel", false, [](uDrw_BitmapA1& b) { b.DrawDot(10, 10, 1, 1, AA); },
         Bits{{10, 10}}},
        {"plain radius 1 off the grid: the truncated pixel", false,
         [](uDrw_BitmapA1& b) { b.DrawDot(10.5f, 10, 1, 1, 0); }, Bits{{10, 10}}},
        {"plain at -0.5 truncates to column 0", false, [](uDrw_BitmapA1& b) { b.DrawDot(-0.5f, 5, 1, 1, 0); },
         Bits{{0, 5}}},
        {"plain at -1.5 is outside", false, [](uDrw_BitmapA1& b) { b.DrawDot(-1.5f, 5, 1, 1, 0); }, {}},
        {"AA radius 3 in 0 over set pixels clears only its core", true,
         [](uDrw_BitmapA1& b) { b.DrawDot(10, 10, 3, 0, AA); }, kAACore},
        {"AA radius 3: what the 8-bit surface stores at full strength", false,
         [](uDrw_BitmapA1& b) { b.DrawDot(10, 10, 3, 1, AA); },
         FullOnA8([](uDrw_Bitmap& b) { b.DrawDot(10, 10, 3, 255, AA); })},
    });
}

TEST_F(A1PrimitiveExamples, Polygons)
{
    const std::vector<uDrw_Coord2D> kSquare{{4, 4}, {12, 4}, {12, 12}, {4, 12}};
    auto Square = [&](uDrw_BitmapA1& b, uDrw_Color c, uB_Flag f) { b.DrawPolygon(kSquare.data(), 4, c, f); };
    const Bits kPlain = Rect(4, 4, 11, 11);
    const Bits kAA = FullOnA8([&](uDrw_Bitmap& b) { b.DrawPolygon(kSquare.data(), 4, 255, POLY_ANTIALIAS); });
    // A 1-bit texture 8 x 8 whose texel (u, v) is set when (u + v) is even; every row wraps.
    auto Texture = [&](int iBlending) {
        uDrw_Texture* pk = m_pkScreen->CreateTexture(uDrw::BM_ALPHA1, 8, 8, 0);
        EXPECT_NE(pk, nullptr);
        uB_UByte* pub = static_cast<uB_UByte*>(pk->GetBitmap(0)->m_pkData);
        for (int v = 0; v < 8; ++v)
            pub[v] = v % 2 == 0 ? 0xAA : 0x55;
        m_kTextures.push_back(pk);
        States().Set(RS::TEXTURE, static_cast<void*>(pk));
        States().Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_DIRECT));
        States().Set(RS::TEXTUREBLENDING, static_cast<uB_Int>(iBlending));
        States().Set(RS::TEXTUREENABLE, true);
        States().Set(RS::COLOR1, static_cast<uB_Int>(0xFFFFFF));
        // One texel a pixel: pixel (x, y) shows texel (x, y) mod 8.
        States().Set(RS::TEXORIGINX, 0.0f);
        States().Set(RS::TEXORIGINY, 0.0f);
        States().Set(RS::TEXUAXISX, 1.0f);
        States().Set(RS::TEXUAXISY, 0.0f);
        States().Set(RS::TEXVAXISX, 0.0f);
        States().Set(RS::TEXVAXISY, 1.0f);
        States().Set(RS::I_TEXMATVALID, false);
        States().Set(RS::ALPHA, static_cast<uB_Int>(255));
    };
    auto Textured = [&](int iBlending, bool bAlpha) {
        return [&, iBlending, bAlpha](uDrw_BitmapA1& b) {
            Texture(iBlending);
            States().Set(RS::ALPHAENABLE, bAlpha);
            Square(b, 1, POLY_USE_RENDERSTATE);
            States().Set(RS::TEXTUREENABLE, false);
            States().Set(RS::ALPHAENABLE, false);
        };
    };
    // The texels the direct mapping puts on the square: texel (x, y) mod 8.
    Bits kEven, kOdd;
    for (const auto& p : kPlain)
        ((p.first + p.second) % 2 == 0 ? kEven : kOdd).insert(p);
    Run({
        {"opaque 0xFF000000 sets", false, [&](uDrw_BitmapA1& b) { Square(b, 0xFF000000u, 0); }, kPlain},
        {"colour 0 clears", true, [&](uDrw_BitmapA1& b) { Square(b, 0, 0); }, kPlain},
        {"polygon alpha 254 changes nothing", false,
         [&](uDrw_BitmapA1& b) {
             States().Set(RS::ALPHAENABLE, true);
             States().Set(RS::ALPHA, static_cast<uB_Int>(254));
             Square(b, 1, POLY_USE_RENDERSTATE);
             Square(b, 1, POLY_USE_RENDERSTATE | POLY_ANTIALIAS);
             States().Set(RS::ALPHAENABLE, false);
         },
         {}},
        {"AA opaque: only the runs between the edge pixels", false,
         [&](uDrw_BitmapA1& b) { Square(b, 1, POLY_ANTIALIAS); }, kAA},
        {"AA thinner than two pixels may draw nothing", false,
         [&](uDrw_BitmapA1& b) {
             const uDrw_Coord2D akThin[] = {{4.2f, 4}, {5.6f, 4}, {5.6f, 20}, {4.2f, 20}};
             b.DrawPolygon(akThin, 4, 1, POLY_ANTIALIAS);
         },
         {}},
        {"Default copies the texture's bits", false, Textured(RS::TB_NORMAL, false), kEven},
        {"Default over set pixels clears the clear texels", true, Textured(RS::TB_NORMAL, false), kOdd},
        {"Additive ORs them", false, Textured(RS::TB_ADD, false), kEven},
        {"Additive keeps set pixels", true, Textured(RS::TB_ADD, false), {}},
        {"Alpha writes nothing", false, Textured(RS::TB_NORMAL, true), {}},
    });
    // The colour writers read A8 textures, and write nothing here.
    for (bool bAlpha : {false, true})
    {
        Surface s(m_pkScreen, false);
        uDrw_Texture* pk = m_pkScreen->CreateTexture(uDrw::BM_ALPHA8, 8, 8, 0);
        ASSERT_NE(pk, nullptr);
        std::fill_n(static_cast<uB_UByte*>(pk->GetBitmap(0)->m_pkData), 64, 0xFF);
        m_kTextures.push_back(pk);
        States().Set(RS::TEXTURE, static_cast<void*>(pk));
        States().Set(RS::TEXTUREBLENDING, static_cast<uB_Int>(RS::TB_COLOR));
        States().Set(RS::TEXTUREENABLE, true);
        States().Set(RS::ALPHAENABLE, bAlpha);
        Square(s.B(), 1, POLY_USE_RENDERSTATE);
        EXPECT_TRUE(s.Changed(false).empty()) << bAlpha;
    }
    States().Set(RS::TEXTUREENABLE, false);
    States().Set(RS::ALPHAENABLE, false);
}

// Seeded wide lines (clipped and unclipped, every renderer, caps) and polygons (plain and
// anti-aliased): the 1-bit surface sets exactly what the 8-bit surface holds at full strength,
// and writes nothing outside its buffer.
TEST_F(A1PrimitiveExamples, SeededShapesMatchTheFullStrengthPixels)
{
    std::mt19937 rng(1717);
    std::uniform_real_distribution<float> kPos(-8.0f, W + 8.0f), kIn(6.0f, W - 7.0f), kWidth(1.0f, 5.0f);
    const uB_Flag aFlags[] = {0, AA, AA | HQ, HQ};
    for (int i = 0; i < 400; ++i)
    {
        const bool bNoClip = (i & 1) != 0;
        const uDrw_Vector2 a = bNoClip ? V(kIn(rng), kIn(rng)) : V(kPos(rng), kPos(rng));
        const uDrw_Vector2 b = bNoClip ? V(kIn(rng), kIn(rng)) : V(kPos(rng), kPos(rng));
        const float ws = bNoClip ? kWidth(rng) : 2 * kWidth(rng), we = bNoClip ? kWidth(rng) : 2 * kWidth(rng);
        const uB_Flag f = aFlags[rng() & 3] | (bNoClip ? NC : (rng() & 1 ? ROUND : 0));
        Surface s(m_pkScreen, false);
        s.B().DrawLine(a, b, 1, f, ws, we);
        ASSERT_EQ(FullOnA8([&](uDrw_Bitmap& k) { k.DrawLine(a, b, 255, f, ws, we); }), s.Changed(false))
            << "line " << i << " flags " << f;
        ASSERT_TRUE(s.GuardsKept()) << "line " << i;
    }
    for (int i = 0; i < 300; ++i)
    {
        std::vector<uDrw_Coord2D> k(3 + rng() % 6);
        for (uDrw_Coord2D& v : k)
            v = uDrw_Coord2D{kPos(rng), kPos(rng)};
        const uB_Flag f = rng() & 1 ? POLY_ANTIALIAS : 0;
        Surface s(m_pkScreen, false);
        s.B().DrawPolygon(k.data(), static_cast<uB_UInt>(k.size()), 1, f);
        ASSERT_EQ(FullOnA8([&](uDrw_Bitmap& b) { b.DrawPolygon(k.data(), static_cast<uB_UInt>(k.size()), 255, f); }),
                  s.Changed(false))
            << "polygon " << i;
        ASSERT_TRUE(s.GuardsKept()) << "polygon " << i;
    }
}

// Unclipped lines that reach past the surface's last row write nothing outside its buffer.
TEST_F(A1PrimitiveExamples, UnclippedLinesStayInTheBuffer)
{
    for (uB_Flag f : {0u, AA, AA | HQ})
    {
        Surface s(m_pkScreen, false, 16, 8);
        s.B().DrawLine(V(2, 6), V(30, 40), 1, f | NC, 6, 6);
        s.B().DrawLine(V(10, 7), V(60, 7), 1, f | NC, 1, 1);
        s.B().DrawLine(V(-20, -5), V(5, 2), 1, f | NC, 4, 4);
        EXPECT_TRUE(s.GuardsKept()) << f;
    }
}
