// Tests of the textured polygon fill: frames, caching, span stepping and the write-backs.
#include "BlitReference.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapARGB32.h"
#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB32_Access.h"
#include "uDrw_Polydraw.h"
#include "uDrw_Screen.h"
#include "uDrw_Texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
typedef std::vector<uDrw_Coord2D> Poly;
typedef uDrw_RenderState RS;
// Background for DrawAll. A texel write always changes the low bytes, except texel (0, 0), which
// equals this value.
const uint32_t cuiOpaqueBlack = 0xFF000000u;

// Encodes the texel's position: x in the low byte, y in the next, alpha opaque. Example: Texel(3,
// 2) = 0xFF000203. This holds for x and y below 256.
uint32_t Texel(uB_UInt x, uB_UInt y) { return 0xFF000000u | (y << 8) | x; }

class PolyTexTest : public ::testing::Test
{
protected:
    // The screen is W x H in ARGB32, and texturing is switched on once for every test.
    void SetUp() override
    {
        ASSERT_NE(m_kLib.Get(), nullptr);
        m_pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, W, H, 1, 0);
        ASSERT_NE(m_pkScreen, nullptr);
        State().Set(RS::TEXTUREENABLE, true);
    }
    // Textures are released before the screen that created them. Every texture made through the
    // helpers or pushed by a test is in m_kTextures.
    void TearDown() override
    {
        for (uDrw_Texture* pk : m_kTextures)
            pk->Release();
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }
    RS& State() { return m_pkScreen->RenderState; }
    uint32_t* Pixels() { return static_cast<uint32_t*>(m_pkScreen->GetBuffer(0)->m_pkData); }
    // Rows are taken as W pixels apart in the screen's buffer.
    uint32_t Pixel(int x, int y) { return Pixels()[y * W + x]; }
    // An ARGB32 texture whose texel (x, y) holds Texel (x, y).
    uDrw_Texture* MakeTexture(uB_UInt w, uB_UInt h)
    {
        uDrw_Texture* pk = m_pkScreen->CreateTexture(uDrw::BM_ARGB32, w, h, 0);
        EXPECT_NE(pk, nullptr);
        uint32_t* p = static_cast<uint32_t*>(pk->GetBitmap(0)->m_pkData);
        for (uB_UInt y = 0; y < h; ++y)
            for (uB_UInt x = 0; x < w; ++x)
                p[y * w + x] = Texel(x, y);
        m_kTextures.push_back(pk);
        return pk;
    }
    // Texels cycle through kTexels: texel i gets kTexels[i % size]. With {0, 255, 128}, texels 0,
    // 3, 6 and so on hold 0.
    uDrw_Texture* MakeA8Texture(uB_UInt w, uB_UInt h, const std::vector<uB_UByte>& kTexels)
    {
        uDrw_Texture* pk = m_pkScreen->CreateTexture(uDrw::BM_ALPHA8, w, h, 0);
        EXPECT_NE(pk, nullptr);
        uB_UByte* p = static_cast<uB_UByte*>(pk->GetBitmap(0)->m_pkData);
        for (uB_UInt i = 0; i < w * h; ++i)
            p[i] = kTexels[i % kTexels.size()];
        m_kTextures.push_back(pk);
        return pk;
    }
    void Use(uDrw_Texture* pk, int iMode, int iBlending)
    {
        State().Set(RS::TEXTURE, static_cast<void*>(pk));
        State().Set(RS::TEXTUREMODE, static_cast<uB_Int>(iMode));
        State().Set(RS::TEXTUREBLENDING, static_cast<uB_Int>(iBlending));
    }
    // Origin, U axis and V axis, each given as x and y in pixels, for the planar and direct modes.
    void Axes(float ox, float oy, float ux, float uy, float vx, float vy)
    {
        State().Set(RS::TEXORIGINX, ox);
        State().Set(RS::TEXORIGINY, oy);
        State().Set(RS::TEXUAXISX, ux);
        State().Set(RS::TEXUAXISY, uy);
        State().Set(RS::TEXVAXISX, vx);
        State().Set(RS::TEXVAXISY, vy);
    }
    void Clear(uint32_t c)
    {
        for (uB_UInt i = 0; i < W * H; ++i)
            Pixels()[i] = c;
    }
    // Clears the screen, then fills a square over all of it using the render state's texturing.
    void DrawAll(uint32_t uiBack = cuiOpaqueBlack)
    {
        Clear(uiBack);
        const Poly k{{0, 0}, {W, 0}, {W, H}, {0, H}};
        m_pkScreen->DrawPolygon(k.data(), 4, 0xFFFFFFFFu, POLY_USE_RENDERSTATE);
    }

    // Neither dimension is a multiple of every texture size used, so repetition shows in the edge
    // rows and columns.
    static const uB_UInt W = 100, H = 80;
    LibraryScope m_kLib;
    uDrw_Screen* m_pkScreen = nullptr;
    std::vector<uDrw_Texture*> m_kTextures;
};

// A write-back that records the coordinates it is handed.
struct Recorder
{
    // A function-local static keeps the calls across the static write-back. Tests clear it before
    // use.
    static std::vector<std::pair<uB_Fixed, uB_Fixed>>& Calls()
    {
        static std::vector<std::pair<uB_Fixed, uB_Fixed>> s_k;
        return s_k;
    }
    // Ignores the pixels and the remaining arguments and keeps only the 16.16 texture coordinates
    // it is handed.
    static void BlendTexel(uDrw_OffsetARGB32, uDrw_OffsetARGB32, uB_Fixed u, uB_Fixed v, uB_UInt, uB_UInt, uB_UInt,
                           const uDrw_Polydraw_data&)
    {
        Calls().push_back({u, v});
    }
};
}  // namespace

TEST_F(PolyTexTest, DirectModeCopiesOneToOneAndRepeats)
{
    // Unit axes in direct mode: pixel (x, y) must get texel (x % 16, y % 8).
    Use(MakeTexture(16, 8), RS::TM_DIRECT, RS::TB_NORMAL);
    Axes(0, 0, 1, 0, 0, 1);
    DrawAll();
    for (uB_UInt y = 0; y < H; ++y)
        for (uB_UInt x = 0; x < W; ++x)
            ASSERT_EQ(Pixel(x, y), Texel(x % 16, y % 8)) << x << "," << y;
}

TEST_F(PolyTexTest, PlanarFrameMapsPixelCentresAndIsCached)
{
    Use(MakeTexture(64, 32), RS::TM_PLANE2D, RS::TB_NORMAL);
    Axes(10, 20, 64, 0, 0, 32);
    DrawAll();
    // The U axis spans 64 pixels for 64 texels and the V axis 32 for 32, one texel per pixel.
    // Pixel (10, 20) sits at the origin.
    EXPECT_EQ(Pixel(10, 20), Texel(0, 0));
    EXPECT_EQ(Pixel(73, 51), Texel(63, 31));
    // Pixel (9, 19) is one pixel before the origin on both axes, which wraps to texel (63, 31).
    EXPECT_EQ(Pixel(9, 19), Texel(63, 31)) << "repeats outside the parallelogram";
    // The draw leaves the computed frame marked valid in the render state.
    EXPECT_TRUE(State().GetBool(RS::I_TEXMATVALID));

    // Another texture alone keeps the frame and its scaling for 64 x 32.
    Use(MakeTexture(128, 64), RS::TM_PLANE2D, RS::TB_NORMAL);
    DrawAll();
    EXPECT_EQ(Pixel(73, 51), Texel(63, 31));

    // A changed axis recomputes it for the current 128 x 64 texture: 4 texels a pixel along
    // the U axis of 32 pixels, 2 along the V axis.
    State().Set(RS::TEXUAXISX, 32.0f);
    // Setting one axis marks the cached frame invalid at once, before any draw.
    EXPECT_FALSE(State().GetBool(RS::I_TEXMATVALID));
    DrawAll();
    // The frame is sampled at pixel centres. Pixel (10, 20) is 0.5 along each axis: 0.5 * 4 = 2
    // and 0.5 * 2 = 1. Pixel (41, 51) gives 31.5 * 4 = 126 and 31.5 * 2 = 63.
    EXPECT_EQ(Pixel(10, 20), Texel(2, 1));
    EXPECT_EQ(Pixel(41, 51), Texel(126, 63));
}

TEST_F(PolyTexTest, PerspectiveSpanIsExactEveryEighthPixel)
{
    // Uses Recorder as the write-back, so the span's texture coordinates are captured instead of
    // pixels written.
    typedef uDrw_HSpanRenderTex<uDrw_PixelARGB32, uDrw_OffsetARGB32, uDrw_PixelARGB32_Access, Recorder> Span;
    uDrw_BitmapARGB32 kSurface(nullptr, 64, 4, uDrw::BBT_UDRW);
    // The exact value at column c is (ux * c + uz) / (zx * c + zi) for u, with v likewise. The
    // span steps these three planes.
    const float uz = 3.0f, vz = 1.0f, zi = 1.5f, ux = 0.75f, vx = -0.25f, zx = 0.02f;
    Recorder::Calls().clear();
    const uB_Int c1 = 5;
    // Columns 5 to 21, given in 16.16.
    Span::RenderSpanSubdivision(&kSurface, 2 << 16, c1 << 16, (c1 + 16) << 16, uDrw_OffsetARGB32(nullptr), uz, vz, zi,
                                ux, vx, zx, 6, 0xFFFFFFFFu, 0xFFFFFFFFu, 0);
    const auto& k = Recorder::Calls();
    // 17 calls means both the first and the last column of the 16-pixel span reach the write-back.
    ASSERT_EQ(k.size(), 17u);
    // The exact perspective coordinate in 16.16 at column c1 + i.
    auto Exact = [&](int i, bool bU) {
        const double c = c1 + i;
        return (bU ? (ux * c + uz) : (vx * c + vz)) / (zx * c + zi) * 65536.0;
    };
    // At the run boundaries 0, 8 and 16, the coordinates must be within 4/65536 of the exact
    // division.
    for (int i : {0, 8, 16})
    {
        EXPECT_NEAR(k[i].first, Exact(i, true), 4.0) << i;
        EXPECT_NEAR(k[i].second, Exact(i, false), 4.0) << i;
    }
    // Linear within each run of 8: one step per run.
    for (int r = 0; r < 2; ++r)
        for (int i = 8 * r + 1; i < 8 * r + 7; ++i)
        {
            // Within a run, each step equals the run's first step. The step from pixel 8r + 7 into
            // the next run is not compared, because a new division starts there.
            EXPECT_EQ(k[i + 1].first - k[i].first, k[8 * r + 1].first - k[8 * r].first) << i;
            EXPECT_EQ(k[i + 1].second - k[i].second, k[8 * r + 1].second - k[8 * r].second) << i;
        }
}

TEST_F(PolyTexTest, PerspectiveFrameDrawsAndZeroDenominatorDoesNotTrap)
{
    // Perspective mode with a 16 x 16 texture, so each texel's coordinate bytes stay below 16.
    Use(MakeTexture(16, 16), RS::TM_PLANE3D, RS::TB_NORMAL);
    m_pkScreen->SetView(1.0f, uDrw_Vector2(1.0f, 1.0f), uDrw_Vector2(0.0f, 0.0f), 1.0f, 100.0f, 90.0f);
    State().Set(RS::TEXORIGINX, 0.0f);
    State().Set(RS::TEXORIGINY, 0.0f);
    State().Set(RS::TEXORIGINZ, 10.0f);
    State().Set(RS::TEXUAXISX, 1.0f);
    State().Set(RS::TEXUAXISY, 0.0f);
    State().Set(RS::TEXUAXISZ, 0.0f);
    State().Set(RS::TEXVAXISX, 0.0f);
    State().Set(RS::TEXVAXISY, 0.0f);
    State().Set(RS::TEXVAXISZ, 1.0f);
    // In the checks that follow, the mask clears the low nibble of the x and y bytes, leaving
    // 0xFF000000 for every texel of a 16 x 16 texture.
    DrawAll();
    // Every pixel holds some texel of the texture.
    for (uB_UInt i = 0; i < W * H; ++i)
        ASSERT_EQ(Pixels()[i] & 0xFFFFF0F0u, 0xFF000000u) << i;
    // Parallel axes: the denominator is 0 everywhere.
    State().Set(RS::TEXVAXISX, 1.0f);
    State().Set(RS::TEXVAXISZ, 0.0f);
    DrawAll();
    // Any finite result passes. The check is that the draw completes and writes nothing outside
    // the texel pattern.
    for (uB_UInt i = 0; i < W * H; ++i)
        ASSERT_EQ(Pixels()[i] & 0xFFFFF0F0u, 0xFF000000u) << i;
}

namespace
{
// Red, green and blue of pixel p of format uiType as its access reads them: RGB565 widened by
// repeating the top bits, RGB555 as c x 8, RGB32 its bytes.
int Channel(uB_UInt uiType, uint32_t p, int iShift)
{
    if (uiType != uDrw::BM_RGB565)
        return BlitRef::Ch(BlitRef::DstToARGB32(uiType, p), iShift);
    // A 565 channel is widened by repeating its top bits. Green (6 bits) gives c << 2 | c >> 4, so
    // 63 becomes 255. Red and blue (5 bits) give c << 3 | c >> 2, so 31 becomes 255.
    const int iBits = iShift == 8 ? 6 : 5, iPos = iShift == 16 ? 11 : (iShift == 8 ? 5 : 0);
    const int c = static_cast<int>(p >> iPos) & ((1 << iBits) - 1);
    return (c << (8 - iBits)) | (c >> (2 * iBits - 8));
}
// The additive write-back: channel sums limited to 255, packed as the format packs.
uint32_t AddRef(uB_UInt uiType, uint32_t d, uint32_t t)
{
    int ai[3];
    for (int i = 0; i < 3; ++i)
        ai[i] = std::min(255, Channel(uiType, d, 16 - 8 * i) + Channel(uiType, t, 16 - 8 * i));
    return BlitRef::DstFromRGB(uiType, ai[0], ai[1], ai[2]);
}
}  // namespace

// The write-backs into each surface format with a texture of its own format, the A8 colour
// texture, and a texture of another format, which draws nothing.
TEST_F(PolyTexTest, WriteBacks)
{
    // The A8 texel values cycle through 0, 255 and 128, so every third texel is fully transparent.
    uDrw_Texture* pkA8 = MakeA8Texture(16, 8, {0, 255, 128});
    uDrw_Texture* pkARGB = MakeTexture(16, 8);
    uDrw_Texture* pk565 = m_pkScreen->CreateTexture(uDrw::BM_RGB565, 16, 8, 0);
    ASSERT_NE(pk565, nullptr);
    m_kTextures.push_back(pk565);
    for (const uB_UInt uiType : {uDrw::BM_ARGB32, uDrw::BM_RGB565, uDrw::BM_RGB555, uDrw::BM_RGB32})
    {
        SCOPED_TRACE(uiType);
        // The 16-bit formats keep only the low 16 bits of a texel or pixel.
        const uint32_t uiMask = uiType == uDrw::BM_RGB565 || uiType == uDrw::BM_RGB555 ? 0xFFFFu : 0xFFFFFFFFu;
        const size_t tBpp = uiMask == 0xFFFFu ? 2 : 4;
        uDrw_Texture* pkOther = uiType == uDrw::BM_ARGB32 ? pk565 : pkARGB;
        uDrw_Texture* pkOwn = m_pkScreen->CreateTexture(uiType, 16, 8, 0);
        ASSERT_NE(pkOwn, nullptr);
        m_kTextures.push_back(pkOwn);
        for (uB_UInt i = 0; i < 16 * 8; ++i)
        {
            // Spreads the coordinates: with x and y below 16 there are no carries, so the low 16
            // bits are (x + y) << 8 | x. Example: texel (3, 2) gives 0x0503.
            const uint32_t t = Texel(i % 16, i / 16) * 0x0101u;
            std::memcpy(static_cast<uB_UByte*>(pkOwn->GetBitmap(0)->m_pkData) + i * tBpp, &t, tBpp);
        }
        // A fixed background, different from every texel pattern, so a case that draws nothing
        // shows as the background unchanged.
        const uint32_t uiBack = uiMask == 0xFFFFu ? 0x2D6Bu : (uiType == uDrw::BM_RGB32 ? 0xAB204060u : 0xFF204060u);
        BlitRef::GuardedSurface g(uiType, W, H, m_pkScreen);
        // Mixes a colour into pixel d with weight a, after masking the colour to the format's
        // width.
        auto Mix = [&](uint32_t d, uint32_t c, uB_UInt a) {
            return BlitRef::DstMix(uiType, d, c & uiMask, static_cast<int>(a));
        };
        const struct
        {
            const char* pcName;
            uDrw_Texture* pkTexture;
            int iBlending;
            bool bAlpha;
            uint32_t uiColor1;
            bool bDraws;
        } akCases[] = {
            {"normal copies", pkOwn, RS::TB_NORMAL, false, 0, true},
            {"normal with alpha mixes", pkOwn, RS::TB_NORMAL, true, 0, true},
            {"add", pkOwn, RS::TB_ADD, false, 0, true},
            {"colour", pkA8, RS::TB_COLOR, false, 0xFFFF801Fu, true},
            {"colour with alpha", pkA8, RS::TB_COLOR, true, 0x00FFFFFFu, true},
            {"colour needs an A8 texture", pkOwn, RS::TB_COLOR, false, 0xFFFF8000u, false},
            {"normal needs the surface's format", pkA8, RS::TB_NORMAL, false, 0, false},
            {"a texture of another format draws nothing", pkOther, RS::TB_NORMAL, false, 0, false},
            {"a texture of another format draws nothing, added", pkOther, RS::TB_ADD, false, 0, false},
            {"multiply draws nothing", pkOwn, RS::TB_MULTIPLY, false, 0, false},
        };
        for (const auto& c : akCases)
        {
            SCOPED_TRACE(c.pcName);
            Use(c.pkTexture, RS::TM_DIRECT, c.iBlending);
            Axes(0, 0, 1, 0, 0, 1);
            State().Set(RS::ALPHAENABLE, c.bAlpha);
            State().Set(RS::ALPHA, static_cast<uB_Int>(128));
            State().Set(RS::COLOR1, c.uiColor1);
            for (uB_UInt y = 0; y < H; ++y)
                for (uB_UInt x = 0; x < W; ++x)
                    g.Set(static_cast<int>(x), static_cast<int>(y), uiBack);
            const Poly k{{0, 0}, {W, 0}, {W, H}, {0, H}};
            g.S().DrawPolygon(k.data(), 4, 0xFFFFFFFFu, POLY_USE_RENDERSTATE);
            // Samples every seventh row and third column. These cover many texel positions in each
            // direction across the repeats.
            for (uB_UInt y = 0; y < H; y += 7)
                for (uB_UInt x = 0; x < W; x += 3)
                {
                    const uint32_t t = (Texel(x % 16, y % 8) * 0x0101u) & uiMask;
                    const uB_UInt i = (y % 8) * 16 + x % 16;
                    // The A8 texel's value at index i follows the 0, 255, 128 cycle from
                    // MakeA8Texture.
                    const uB_UInt a = i % 3 == 0 ? 0 : (i % 3 == 1 ? 255 : 128);
                    uint32_t uiWant = uiBack;
                    if (!c.bDraws)
                        uiWant = uiBack;
                    else if (c.iBlending == RS::TB_NORMAL)
                        uiWant = c.bAlpha ? Mix(uiBack, t, 128) : t;
                    else if (c.iBlending == RS::TB_ADD)
                        uiWant = AddRef(uiType, uiBack, t);
                    else if (!c.bAlpha)
                        uiWant = a != 0 ? Mix(uiBack, c.uiColor1, a) : uiBack;
                    else
                    {
                        // With alpha enabled, the texel's value is scaled by ALPHA. Example: 255 *
                        // 128 >> 8 = 127, and a texel of 0 gives weight 0, so the pixel is left as
                        // it was.
                        const uB_UInt w = (a * 128) >> 8;
                        uiWant = w != 0 ? Mix(uiBack, c.uiColor1, w) : uiBack;
                    }
                    ASSERT_EQ(g.Get(static_cast<int>(x), static_cast<int>(y)), uiWant)
                        << x << "," << y << " texel alpha " << a;
                }
            // The guard bytes around the surface must survive every case, including the ones that
            // draw nothing.
            EXPECT_TRUE(g.GuardsIntact());
        }
    }
}

TEST_F(PolyTexTest, ColourWeightsAndAdditiveOverWhite)
{
    typedef uDrw_PixelARGB32_Access A;
    // A texel of 255 at ALPHA 128 weighs 127; a texel of 0 leaves the pixel.
    Use(MakeA8Texture(2, 1, {255, 0}), RS::TM_DIRECT, RS::TB_COLOR);
    // Unit axes in direct mode, so pixel (0, 0) takes texel 255 and pixel (1, 0) takes texel 0.
    Axes(0, 0, 1, 0, 0, 1);
    State().Set(RS::ALPHAENABLE, true);
    State().Set(RS::ALPHA, static_cast<uB_Int>(128));
    State().Set(RS::COLOR1, static_cast<uB_Int>(0x00FFFFFF));
    DrawAll();
    EXPECT_EQ(Pixel(0, 0), A::MixLinear(cuiOpaqueBlack, 0x00FFFFFFu, 127));
    // Shows the weight is 127 and not 128, which rules out a rounding that would keep ALPHA at
    // face value.
    EXPECT_NE(Pixel(0, 0), A::MixLinear(cuiOpaqueBlack, 0x00FFFFFFu, 128));
    EXPECT_EQ(Pixel(1, 0), cuiOpaqueBlack);

    Use(MakeTexture(16, 8), RS::TM_DIRECT, RS::TB_ADD);
    State().Set(RS::ALPHAENABLE, false);
    // Adding any texel to white channels caps them at 255. The expected pixel is 0xFFFFFFFF, so
    // its alpha byte is 0xFF, not the background's 0x80.
    DrawAll(0x80FFFFFFu);
    for (uB_UInt i = 0; i < W * H; ++i)
        ASSERT_EQ(Pixels()[i], 0xFFFFFFFFu);
}

TEST_F(PolyTexTest, UVModeDrawsNothing)
{
    Use(MakeTexture(16, 8), RS::TM_UV, RS::TB_NORMAL);
    // In UV mode the fill leaves the whole black background as it was.
    DrawAll();
    for (uB_UInt i = 0; i < W * H; ++i)
        ASSERT_EQ(Pixels()[i], cuiOpaqueBlack);
}
