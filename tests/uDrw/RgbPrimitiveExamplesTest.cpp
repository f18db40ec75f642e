// The example values of lines, dots and polygons on the RGB565, RGB555 and RGB32 surfaces, one table per kind on a 32 x 32 surface.
#include "BlitReference.h"
#include "ExamplePixels.h"
#include "LinePatternFixture.h"

#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_LineTables.h"
#include "uDrw_Lineflags.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PolyTypes.h"
#include "uDrw_Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{
// Short name for the render state class, used for its state numbers and enumerators in the helpers
// and tables below.
typedef uDrw_RenderState RS;
using namespace ExamplePixels;

// Line flags used by the tables: lines use AA and AA | HQ, and the agreement pairs also use HQ
// alone on a dot.
const uB_Flag AA = uDrw_LF_ANTIALIAS, HQ = uDrw_LF_HQ_AA;
// Format codes used as the surfaces' uiType; R32 is the only 4-byte format, and Surface, Mix and
// Texture all test for it to choose 4 bytes over 2.
const uB_UInt R565 = uDrw::BM_RGB565, R555 = uDrw::BM_RGB555, R32 = uDrw::BM_RGB32;
// Side of every test surface. Row, Rows and ExpectPixels are given this width, so every coordinate
// in the tables must stay within 0..31.
const int W = 32;

// The pixel a weighted write of colour c leaves over d, by the format's own mix.
uint32_t Mix(uB_UInt uiType, uint32_t d, uint32_t c, int a)
{
    // The 16-bit formats get only the colour's low 16 bits before the reference mix, as the plain
    // cases store them: 0x1234F81F reaches an RGB565 pixel as 0xF81F. RGB32 gets the whole word.
    return BlitRef::DstMix(uiType, d, uiType == R32 ? c : c & 0xFFFFu, a);
}

// A 32 x 32 surface of one format over memory of its own, drawing with the screen's render state.
class Surface
{
public:
    // m_iBpp is set before m_kBytes because it is declared first. The buffer always holds W * W *
    // 4 = 4096 bytes, so the 2-byte formats use only its first 2048 bytes and leave the rest at
    // the zero the vector starts with.
    Surface(uDrw_Screen* pkScreen, uB_UInt uiType, uint32_t uiBack)
        : m_iBpp(uiType == R32 ? 4 : 2), m_kBytes(static_cast<size_t>(W) * W * 4)
    {
        // The bitmap draws straight into this vector's memory. The vector is never resized after
        // this point, since that would leave the bitmap a stale pointer.
        void* pv = m_kBytes.data();
        // Any type other than ARGB4444, RGB565 and RGB555 gets the RGB32 bitmap, so an unknown
        // code draws as RGB32.
        if (uiType == uDrw::BM_ARGB4444)
            m_pk.reset(new uDrw_BitmapARGB4444(pkScreen, W, W, uDrw::BBT_RAM, pv));
        else if (uiType == R565)
            m_pk.reset(new uDrw_BitmapRGB565(pkScreen, W, W, uDrw::BBT_RAM, pv));
        else if (uiType == R555)
            m_pk.reset(new uDrw_BitmapRGB555(pkScreen, W, W, uDrw::BBT_RAM, pv));
        else
            m_pk.reset(new uDrw_BitmapRGB32(pkScreen, W, W, uDrw::BBT_RAM, pv));
        // Copies the first m_iBpp bytes of uiBack into each pixel. On a little-endian host these
        // are the low 16 bits for the 2-byte formats, so a background of 0xFF204060 on RGB565
        // reads back as 0x4060.
        for (int y = 0; y < W; ++y)
            for (int x = 0; x < W; ++x)
                std::memcpy(At(x, y), &uiBack, m_iBpp);
    }
    // The bitmap the cases draw on.
    uDrw_Bitmap& B() { return *m_pk; }
    // The raw pixel memory. The agreement tests compare it whole, including the unused upper half
    // on 2-byte formats, which stays zero on both sides.
    std::vector<uB_UByte>& Bytes() { return m_kBytes; }
    // Reads one pixel into a zeroed word, so a 16-bit pixel comes back zero-extended and can be
    // compared directly against the tables' 16-bit values.
    uint32_t Get(int x, int y)
    {
        uint32_t v = 0;
        std::memcpy(&v, At(x, y), m_iBpp);
        return v;
    }

private:
    // Rows are packed with a stride of W * m_iBpp bytes. There is no bounds check: x and y must
    // lie in 0..W-1.
    uB_UByte* At(int x, int y) { return m_kBytes.data() + (static_cast<size_t>(y) * W + x) * m_iBpp; }

    // Bytes per pixel: 4 for RGB32, 2 for every other format.
    size_t m_iBpp;
    // Declared before m_pk so it is destroyed after the bitmap that points into it, because
    // members are destroyed in reverse order.
    std::vector<uB_UByte> m_kBytes;
    // Owns the bitmap of the chosen format, held through its base class.
    std::unique_ptr<uDrw_Bitmap> m_pk;
};

// One drawing on a surface of one format and background, and what it leaves: the listed pixels,
// and (bOnly) the background everywhere else.
struct Case
{
    // Label printed when a pixel mismatches.
    const char* pcName;
    uB_UInt uiType;
    // Fill value for the whole surface. When bOnly is set, it is also the value every unlisted
    // pixel must keep.
    uint32_t uiBackground;
    // Draws on the surface. It may change the screen's render state, which Run does not restore.
    std::function<void(uDrw_Bitmap&)> fnDraw;
    // Expected pixels. An empty list with bOnly set asserts that the drawing left the surface
    // untouched.
    ExamplePixels::Pixels kExpected;
    // When false, only the listed pixels are checked. The anti-aliased cases use this because
    // their edges touch pixels the table does not list.
    bool bOnly;
};

// Builds on LinePatternFixture, whose m_pkScreen, States(), m_kTextures and m_pkPattern the
// helpers below use.
class RgbPrimitiveExamples : public LinePatternFixture
{
protected:
    // Each case draws on a surface of its own, so pixels never carry over between cases. The
    // render state is shared through the screen, so drawers that change it call Plain to undo it.
    void Run(const std::vector<Case>& kCases)
    {
        for (const Case& k : kCases)
        {
            Surface s(m_pkScreen, k.uiType, k.uiBackground);
            k.fnDraw(s.B());
            // Reads the pixels back through Get, so 16-bit formats are compared as zero-extended
            // values.
            ExpectPixels(k.pcName, W, k.kExpected, k.bOnly, k.uiBackground, [&](int x, int y) { return s.Get(x, y); });
        }
    }

    // A 4 x 4 texture of one texel value for the textured fills, with the render state to use it.
    void Texture(uB_UInt uiType, uint32_t uiTexel, int iBlending)
    {
        // A 4 x 4 texture of the requested format. The helper fills its level-0 bitmap directly.
        uDrw_Texture* pk = m_pkScreen->CreateTexture(uiType, 4, 4, 0);
        // ASSERT_NE in a void helper returns only from this helper. The drawing that follows still
        // runs, but the test is already marked failed.
        ASSERT_NE(pk, nullptr);
        uDrw_Bitmap* pkBmp = pk->GetBitmap(0);
        // ALPHA8 texels are 1 byte, RGB32 texels 4, and all other formats 2.
        const size_t tBpp = uiType == uDrw::BM_ALPHA8 ? 1 : (uiType == R32 ? 4 : 2);
        // Fills all 16 texels as one packed block of 16 * tBpp bytes, copying the low bytes of
        // uiTexel into each.
        for (size_t i = 0; i < 16; ++i)
            std::memcpy(static_cast<uB_UByte*>(pkBmp->m_pkData) + i * tBpp, &uiTexel, tBpp);
        // Recorded in the fixture's list together with the other textures the tests create.
        m_kTextures.push_back(pk);
        States().Set(RS::TEXTURE, static_cast<void*>(pk));
        States().Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_DIRECT));
        States().Set(RS::TEXTUREBLENDING, static_cast<uB_Int>(iBlending));
        // The texture, mode and blending are set first, and texturing is enabled last.
        States().Set(RS::TEXTUREENABLE, true);
    }
    // Turns texturing and render-state alpha off, so the next case starts from opaque, untextured
    // drawing. Its other settings, such as the texture pointer and ALPHA, keep their values.
    void Plain()
    {
        States().Set(RS::TEXTUREENABLE, false);
        States().Set(RS::ALPHAENABLE, false);
    }

};

// Shorthand for building a 2D point.
uDrw_Vector2 V(float x, float y) { return uDrw_Vector2(x, y); }
}  // namespace

TEST_F(RgbPrimitiveExamples, Lines)
{
    // Builds a one-pixel-wide horizontal line from x 10 to x 20 at height y. Everything is
    // captured by value, so the drawer outlives this lambda.
    auto Line = [](float y, uint32_t c, uB_Flag f) {
        return [=](uDrw_Bitmap& b) { b.DrawLine(V(10, y), V(20, y), c, f, 1.0f, 1.0f); };
    };
    // For the y 5.25 cases, the weights 191 and 64 on rows 5 and 6 add up to 255. That matches
    // 0.75 * 255 and 0.25 * 255, rounded, for a line a quarter pixel below row 5.
    Run({
        {"RGB565 plain: the low 16 bits", R565, 0, Line(5, 0x1234F81Fu, 0), Row(5, 10, 20, 0xF81F), true},
        {"RGB565 AA at weight 255 reaches the colour", R565, 0, Line(5, 0xF81Fu, AA),
         Row(5, 10, 20, 0xF81F) + Row(6, 10, 20, 0), false},
        {"RGB565 AA at y 5.25: weights 191 and 64", R565, 0x1082, Line(5.25f, 0xFFFF, AA),
         Row(5, 10, 20, Mix(R565, 0x1082, 0xFFFF, 191)) + Row(6, 10, 20, Mix(R565, 0x1082, 0xFFFF, 64)), false},
        {"RGB555 plain keeps bit 15", R555, 0, Line(5, 0xFFFFu, 0), Row(5, 10, 20, 0xFFFF), true},
        {"RGB555 plain white", R555, 0, Line(5, 0x7FFFu, 0), Row(5, 10, 20, 0x7FFF), true},
        {"RGB555 AA full coverage stops one step short, bit 15 clear", R555, 0, Line(5, 0xFFFFu, AA),
         Row(5, 10, 20, 0x7BDE), false},
        {"RGB555 AA at y 5.25", R555, 0x0421, Line(5.25f, 0x7FFF, AA),
         Row(5, 10, 20, Mix(R555, 0x0421, 0x7FFF, 191)) + Row(6, 10, 20, Mix(R555, 0x0421, 0x7FFF, 64)), false},
        {"RGB32 plain keeps the top byte", R32, 0, Line(5, 0x12345678u, 0), Row(5, 10, 20, 0x12345678u), true},
        {"RGB32 AA full coverage, white over black: 253, top byte 0", R32, 0xFF000000u, Line(5, 0xFFFFFFFFu, AA),
         Row(5, 10, 20, 0x00FDFDFDu), false},
        {"RGB32 AA weight 0 clears the top byte", R32, 0xAB112233u, Line(5, 0xFFFFFFFFu, AA),
         Row(6, 10, 20, 0x00112233u), false},
        {"RGB32 AA at y 5.25", R32, 0x00204060u, Line(5.25f, 0xFFFFFFFFu, AA),
         Row(5, 10, 20, Mix(R32, 0x00204060u, 0xFFFFFFFFu, 191)) +
             Row(6, 10, 20, Mix(R32, 0x00204060u, 0xFFFFFFFFu, 64)),
         false},
    });
}

TEST_F(RgbPrimitiveExamples, Dots)
{
    // The non-AA radius-1 dot at (5.7, 5.2) is expected on pixel (5, 5), so neither coordinate is
    // rounded up. The AA disc cases check only row 15 from x 12 to 18, the fully covered interior.
    Run({
        {"radius 1.0 is one pixel", R565, 0, [](uDrw_Bitmap& b) { b.DrawDot(5.7f, 5.2f, 1.0f, 0xF800, 0); },
         ExamplePixels::Pixels{{{5, 5}, 0xF800}}, true},
        {"AA dot on a pixel centre stores the colour", R32, 0,
         [](uDrw_Bitmap& b) { b.DrawDot(10.0f, 5.0f, 0.5f, 0x12345678u, AA); }, ExamplePixels::Pixels{{{10, 5}, 0x12345678u}}, true},
        {"AA dot between two pixels weighs 186 each (RGB565)", R565, 0,
         [](uDrw_Bitmap& b) { b.DrawDot(10.5f, 5.0f, 0.5f, 0xFFFF, AA); },
         ExamplePixels::Pixels{{{10, 5}, Mix(R565, 0, 0xFFFF, 186)}, {{11, 5}, Mix(R565, 0, 0xFFFF, 186)}}, true},
        {"AA dot between two pixels weighs 186 each (RGB555)", R555, 0,
         [](uDrw_Bitmap& b) { b.DrawDot(10.5f, 5.0f, 0.5f, 0x7FFF, AA); },
         ExamplePixels::Pixels{{{10, 5}, Mix(R555, 0, 0x7FFF, 186)}, {{11, 5}, Mix(R555, 0, 0x7FFF, 186)}}, true},
        {"AA disc interior is exact (RGB32)", R32, 0,
         [](uDrw_Bitmap& b) { b.DrawDot(15.0f, 15.0f, 6.0f, 0x12345678u, AA); },
         Row(15, 12, 18, 0x12345678u), false},
        {"AA disc interior is exact (RGB555)", R555, 0,
         [](uDrw_Bitmap& b) { b.DrawDot(15.0f, 15.0f, 6.0f, 0x7C00, AA); }, Row(15, 12, 18, 0x7C00), false},
    });
}

TEST_F(RgbPrimitiveExamples, Polygons)
{
    // Corners run from 4 to 12, but All covers only x and y 4..11, 64 pixels in all. The fill
    // leaves the right and bottom edges at 12 unpainted.
    const std::vector<uDrw_Coord2D> kSquare{{4, 4}, {12, 4}, {12, 12}, {4, 12}};
    // Captures kSquare by reference. This is sound only because Run calls every drawer while
    // kSquare is still in scope.
    auto Square = [&](uDrw_Color c, uB_Flag f) {
        return [&, c, f](uDrw_Bitmap& b) { b.DrawPolygon(kSquare.data(), 4, c, f); };
    };
    // Calls Plain before drawing, so nothing from an earlier case leaks in, and again after, so
    // this case leaks nothing out. The polygon always uses the render state, so ALPHAENABLE and
    // ALPHA take effect.
    auto Alpha = [&](bool bEnable, uB_Int iAlpha, uint32_t c) {
        return [&, bEnable, iAlpha, c](uDrw_Bitmap& b) {
            Plain();
            States().Set(RS::ALPHAENABLE, bEnable);
            States().Set(RS::ALPHA, iAlpha);
            b.DrawPolygon(kSquare.data(), 4, c, POLY_USE_RENDERSTATE);
            Plain();
        };
    };
    // Sets up a one-texel-value texture, then alpha and COLOR1, and draws with colour 0xFFFFFFFF.
    // Any effect of the colour therefore comes from COLOR1 and the texel.
    auto Textured = [&](uB_UInt uiTexType, uint32_t uiTexel, int iBlending, bool bAlpha, uB_Int iAlpha,
                        uint32_t uiColor1) {
        return [&, uiTexType, uiTexel, iBlending, bAlpha, iAlpha, uiColor1](uDrw_Bitmap& b) {
            Texture(uiTexType, uiTexel, iBlending);
            States().Set(RS::ALPHAENABLE, bAlpha);
            States().Set(RS::ALPHA, iAlpha);
            States().Set(RS::COLOR1, uiColor1);
            b.DrawPolygon(kSquare.data(), 4, 0xFFFFFFFFu, POLY_USE_RENDERSTATE);
            Plain();
        };
    };
    // Every pixel of the square.
    auto All = [](uint32_t v) {
        ExamplePixels::Pixels k;
        for (int y = 4; y < 12; ++y)
            k = Row(y, 4, 11, v, k);
        return k;
    };
    // The texel 255 cases at ALPHA 255 mix by 254, not 255. White over black on RGB32 thus gives
    // 0x00FDFDFD, and the top byte ends up 0 whenever a mix happens.
    Run({
        {"RGB555 0x7C00 is pure red", R555, 0, Square(0x7C00, 0), All(0x7C00), true},
        {"RGB565 takes the low 16 bits", R565, 0, Square(0x1234F81Fu, 0), All(0xF81F), true},
        {"RGB32 opaque keeps the top byte", R32, 0, Square(0x12345678u, 0), All(0x12345678u), true},
        {"HQAA alone is the plain fill", R32, 0, Square(0x12345678u, POLY_HQAA), All(0x12345678u), true},
        {"RGB32 AA interior is exact", R32, 0, Square(0x12345678u, POLY_ANTIALIAS),
         Row(7, 5, 11, 0x12345678u), false},
        {"RGB565 AA interior is exact", R565, 0, Square(0xF81F, POLY_ANTIALIAS), Row(7, 5, 11, 0xF81F), false},
        {"ALPHA 0 changes nothing", R565, 0x1234, Alpha(true, 0, 0xFFFF), {}, true},
        {"ALPHA 128 mixes by 128 (RGB565)", R565, 0x1082, Alpha(true, 128, 0xFFFF),
         All(Mix(R565, 0x1082, 0xFFFF, 128)), true},
        {"ALPHA 128 mixes by 128 and clears the top byte (RGB32)", R32, 0xFF204060u,
         Alpha(true, 128, 0xFFFFFFFFu), All(Mix(R32, 0xFF204060u, 0xFFFFFFFFu, 128)), true},
        {"ALPHAENABLE clear is opaque", R555, 0, Alpha(false, 128, 0x03E0), All(0x03E0), true},
        {"additive with a white texel (RGB565)", R565, 0x1082, Textured(R565, 0xFFFF, RS::TB_ADD, false, 255, 0),
         All(0xFFFF), true},
        {"additive with a white texel: 31 per channel (RGB555)", R555, 0x0421,
         Textured(R555, 0x7FFF, RS::TB_ADD, false, 255, 0), All(0x7FFF), true},
        {"additive (192, 128, 64) + 128 (RGB32)", R32, 0xFFC08040u,
         Textured(R32, 0x80808080u, RS::TB_ADD, false, 255, 0), All(0x00FFFFC0u), true},
        {"colour with texel 0 leaves the pixel", R32, 0xAB204060u,
         Textured(uDrw::BM_ALPHA8, 0, RS::TB_COLOR, true, 255, 0x00FFFFFFu), {}, true},
        {"colour at ALPHA 255, texel 255 weighs 254: white over black gives 253", R32, 0,
         Textured(uDrw::BM_ALPHA8, 255, RS::TB_COLOR, true, 255, 0x00FFFFFFu), All(0x00FDFDFDu), true},
        {"colour at ALPHA 255, texel 255 weighs 254 (RGB565)", R565, 0,
         Textured(uDrw::BM_ALPHA8, 255, RS::TB_COLOR, true, 255, 0xFFFF), All(Mix(R565, 0, 0xFFFF, 254)), true},
        // The top byte of an RGB32 colour is no alpha: ALPHA weighs the texel, not it.
        {"colour with a top byte of 0xFF weighs by ALPHA (RGB32)", R32, 0,
         Textured(uDrw::BM_ALPHA8, 255, RS::TB_COLOR, true, 128, 0xFFFFFFFFu), All(Mix(R32, 0, 0xFFFFFF, 127)),
         true},
        {"multiply draws nothing", R565, 0x1234, Textured(R565, 0xFFFF, RS::TB_MULTIPLY, false, 255, 0), {}, true},
        {"a texture of another format draws nothing", R565, 0x1234,
         Textured(R555, 0x7FFF, RS::TB_NORMAL, false, 255, 0), {}, true},
        {"UV mode draws nothing", R32, 0x1234,
         [&](uDrw_Bitmap& b) {
             Texture(R32, 0xFFFFFFFFu, RS::TB_NORMAL);
             States().Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_UV));
             b.DrawPolygon(kSquare.data(), 4, 0xFFFFFFFFu, POLY_USE_RENDERSTATE);
             Plain();
         },
         {}, true},
    });
}

// RGB32 texel addresses: a column or row above 20000 reads column 0 of its row.
TEST(RgbTexelAddress, FarColumnsAndRowsReadColumnZero)
{
    // TextureOffset only computes an address here. The test never dereferences it, so four texels
    // are enough, even for the far offsets.
    uB_UInt auiTexels[4] = {};
    // The expected offsets are in texels, with a row stride of 1 << 4 = 16 from the stride shift
    // 4. For example, (3, 2) gives 35 texels, which is 140 bytes. At (20001, 1) the column is
    // dropped, leaving 16, and at (5, 20001) the column 5 is dropped too.
    const struct
    {
        uB_UInt uiX, uiY;
        ptrdiff_t tWant;
    } akCases[] = {
        {3, 2, (2 << 4) + 3},
        {20000, 1, (1 << 4) + 20000},
        {20001, 1, 1 << 4},
        {5, 20001, static_cast<ptrdiff_t>(20001) << 4},
    };
    for (const auto& c : akCases)
    {
        uDrw_OffsetRGB32 p = nullptr;
        uDrw_PixelRGB32_Access::TextureOffset(auiTexels, c.uiX, c.uiY, 4, p);
        // The byte distance is taken through uintptr_t, because the computed pointer may lie far
        // outside the array.
        const uintptr_t uBytes = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(auiTexels);
        EXPECT_EQ(static_cast<uintptr_t>(c.tWant) * sizeof(uB_UInt), uBytes) << c.uiX << "," << c.uiY;
    }
}

// A patterned line takes each pattern entry as the format's colour: its low 16 bits on the
// 16-bit formats, the whole entry on RGB32.
TEST_F(RgbPrimitiveExamples, PatternEntriesAsTheFormatsColour)
{
    // Each entry is 0xAB in the top byte with i in the three lower bytes. Entry 0x12 is
    // 0xAB121212, which the 16-bit surfaces should store as 0x1212. Entry 0 is 0xAB000000, so no
    // drawn RGB32 pixel is ever zero.
    for (int i = 0; i < 256; ++i)
        m_pkPattern->aclColors[i] = 0xAB000000u | static_cast<uB_UInt>(i * 0x010101);
    // The same line is drawn on all three formats, so matching pixels can be compared position by
    // position.
    Surface k32(m_pkScreen, R32, 0), k565(m_pkScreen, R565, 0), k555(m_pkScreen, R555, 0);
    for (Surface* pk : {&k32, &k565, &k555})
        pk->B().DrawLine(V(4, 10), V(28, 10), 0xFFFFFFFFu, uDrw_LF_PATTERN, 1.0f, 1.0f);
    std::set<uint32_t> kSeen;
    for (int y = 0; y < W; ++y)
        for (int x = 0; x < W; ++x)
        {
            const uint32_t v = k32.Get(x, y);
            // Only the background is zero on RGB32, so skipping zeros skips exactly the undrawn
            // pixels.
            if (v == 0)
                continue;
            // ASSERT stops at the first pixel without the 0xAB top byte, rather than reporting
            // every pixel after it.
            ASSERT_EQ(0xAB000000u, v & 0xFF000000u) << x << "," << y;
            EXPECT_EQ(v & 0xFFFFu, k565.Get(x, y)) << x << "," << y;
            EXPECT_EQ(v & 0xFFFFu, k555.Get(x, y)) << x << "," << y;
            kSeen.insert(v);
        }
    // More than 10 distinct colours shows that the line walked through the pattern instead of
    // repeating one entry.
    EXPECT_GT(kSeen.size(), 10u);
}

// ---- ARGB4444: the colour's own alpha counts wherever a pixel is blended ----

namespace
{
// ARGB4444 has an alpha nibble at the top. Unlike the RGB formats above, the colour's own alpha
// affects blending here.
const uB_UInt A44 = uDrw::BM_ARGB4444;
// The pixel that laying colour c over d with weight a leaves.
uint32_t Over(uint32_t d, uint32_t c, int a) { return BlitRef::MixLinearSrcAlpha4444(d, c & 0xFFFFu, a); }
}  // namespace

TEST_F(RgbPrimitiveExamples, ARGB4444Examples)
{
    // The same square and 8 x 8 block as in the Polygons test: corners 4..12, pixels 4..11.
    const std::vector<uDrw_Coord2D> kSquare{{4, 4}, {12, 4}, {12, 12}, {4, 12}};
    auto All = [](uint32_t v) {
        ExamplePixels::Pixels k;
        for (int y = 4; y < 12; ++y)
            k = Row(y, 4, 11, v, k);
        return k;
    };
    // Width w is passed as both the start and the end width.
    auto Line = [](float x0, float y0, float x1, float y1, uint32_t c, uB_Flag f, float w) {
        return [=](uDrw_Bitmap& b) { b.DrawLine(V(x0, y0), V(x1, y1), c, f, w, w); };
    };
    auto Dot = [](float x, float y, float r, uint32_t c, uB_Flag f) {
        return [=](uDrw_Bitmap& b) { b.DrawDot(x, y, r, c, f); };
    };
    // The flag is passed through unchanged, unlike in Alpha above. ALPHAENABLE and ALPHA therefore
    // matter only in cases whose flag includes POLY_USE_RENDERSTATE.
    auto Poly = [&](uint32_t c, uB_Flag f, bool bAlpha, uB_Int iAlpha) {
        return [&, c, f, bAlpha, iAlpha](uDrw_Bitmap& b) {
            Plain();
            States().Set(RS::ALPHAENABLE, bAlpha);
            States().Set(RS::ALPHA, iAlpha);
            b.DrawPolygon(kSquare.data(), 4, c, f);
            Plain();
        };
    };
    // The mode is set after Texture, so it overrides the TM_DIRECT that Texture chooses. This is
    // how the UV case is reached.
    auto Textured = [&](uB_UInt uiTexType, uint32_t uiTexel, int iBlending, bool bAlpha, uB_Int iAlpha,
                        uint32_t uiColor1, int iMode) {
        return [&, uiTexType, uiTexel, iBlending, bAlpha, iAlpha, uiColor1, iMode](uDrw_Bitmap& b) {
            Texture(uiTexType, uiTexel, iBlending);
            States().Set(RS::TEXTUREMODE, static_cast<uB_Int>(iMode));
            States().Set(RS::ALPHAENABLE, bAlpha);
            States().Set(RS::ALPHA, iAlpha);
            States().Set(RS::COLOR1, uiColor1);
            b.DrawPolygon(kSquare.data(), 4, 0xFFFFFFFFu, POLY_USE_RENDERSTATE);
            Plain();
        };
    };
    // The gamma ramp gives the one-pixel AA dot its weights: g[127] and g[128] for a dot centred
    // between columns 10 and 11.
    const uB_UByte* g = g_uDrw_ubGammaRamp;
    // The background's alpha nibble is 8, so stores and blends leave different results.
    const uint32_t bg = 0x8123u;
    // The wide-line pair shows the difference: the solid line stores 0x8F00 with its alpha nibble,
    // while the AA line lays the same colour over 0xF00F and blends.
    Run({
        // Thin lines: columns from the rounded start, rows rounded; weights of the renderers.
        {"solid from (0, 0) to (10, 0)", A44, bg, Line(0, 0, 10, 0, 0x1234ABCDu, 0, 1), Row(0, 0, 10, 0xABCD), true},
        {"solid from (0.4, 0.4) to (10.4, 0.4)", A44, bg, Line(0.4f, 0.4f, 10.4f, 0.4f, 0x1234ABCDu, 0, 1),
         Row(0, 0, 10, 0xABCD), true},
        {"AA at y 10.0: row 10 at 255, row 11 at 0", A44, bg, Line(10, 10, 20, 10, 0xFFFF, AA, 1),
         Row(10, 10, 20, Over(bg, 0xFFFF, 255)), true},
        {"HQAA rows weigh 93, 255, 93, 4", A44, bg, Line(10, 10.46f, 20, 10.46f, 0xFFFF, AA | HQ, 1),
         Rows(9, 10, 20,
              {Over(bg, 0xFFFF, 93), Over(bg, 0xFFFF, 255), Over(bg, 0xFFFF, 93), Over(bg, 0xFFFF, 4)}),
         true},
        {"solid wide line stores alpha 8", A44, 0xF00Fu, Line(5, 10, 25, 10, 0x8F00u, 0, 3), Row(10, 8, 22, 0x8F00u),
         false},
        {"AA wide line lays alpha 8 over", A44, 0xF00Fu, Line(5, 10, 25, 10, 0x8F00u, AA, 3),
         Row(10, 8, 22, Over(0xF00Fu, 0x8F00u, 255)), false},
        // Dots.
        {"radius 1.01 is one pixel", A44, bg, Dot(10, 10, 1.01f, 0x8ABC, 0), ExamplePixels::Pixels{{{10, 10}, 0x8ABCu}}, true},
        {"radius 1.2 is a plus", A44, bg, Dot(10, 10, 1.2f, 0x8ABC, 0),
         ExamplePixels::Pixels{{{10, 10}, 0x8ABCu}, {{9, 10}, 0x8ABCu}, {{11, 10}, 0x8ABCu}, {{10, 9}, 0x8ABCu}, {{10, 11}, 0x8ABCu}},
         true},
        {"radius 2.0 is the 3 x 3 block", A44, bg, Dot(10, 10, 2.0f, 0x8ABC, 0), Rows(9, 9, 11, {0x8ABC, 0x8ABC, 0x8ABC}),
         true},
        {"AA radius 2.0: centre at 255, corners of the 5 x 5 block left", A44, bg, Dot(10, 10, 2.0f, 0xFFFF, AA),
         ExamplePixels::Pixels{{{10, 10}, Over(bg, 0xFFFF, 255)}, {{8, 8}, bg}, {{12, 8}, bg}, {{8, 12}, bg}, {{12, 12}, bg},
                {{7, 10}, bg}, {{13, 10}, bg}, {{10, 7}, bg}, {{10, 13}, bg}},
         false},
        {"AA one-pixel dot at (10.5, 20)", A44, bg, Dot(10.5f, 20, 0.5f, 0xFFFF, AA),
         ExamplePixels::Pixels{{{10, 20}, Over(bg, 0xFFFF, g[127])}, {{11, 20}, Over(bg, 0xFFFF, g[128])}}, true},
        // Polygons: the plain span stores, the anti-aliased fill blends by the colour's alpha.
        {"plain stores alpha 8", A44, bg, Poly(0x8ABC, 0, false, 255), All(0x8ABC), true},
        {"AA blends alpha 8", A44, bg, Poly(0x8ABC, POLY_ANTIALIAS, false, 255), Row(7, 5, 11, Over(bg, 0x8ABC, 255)),
         false},
        {"AA at ALPHA 0 changes nothing", A44, bg, Poly(0xFABC, POLY_ANTIALIAS | POLY_USE_RENDERSTATE, true, 0), {},
         true},
        {"plain at ALPHA 128", A44, bg, Poly(0xFABC, POLY_USE_RENDERSTATE, true, 128), All(Over(bg, 0xFABC, 128)),
         true},
        // Textured: copy with alpha, the colour of an A8 texture, and the refusals.
        {"copy stores texel 0x0F00", A44, bg, Textured(A44, 0x0F00, RS::TB_NORMAL, false, 255, 0, RS::TM_DIRECT),
         All(0x0F00), true},
        {"alpha weighs the texel", A44, 0xF000u, Textured(A44, 0xFFFF, RS::TB_NORMAL, true, 128, 0, RS::TM_DIRECT),
         All(BlitRef::MixLinear4444(0xF000u, 0xFFFF, 128)), true},
        {"colour texel 255 paints COLOR1", A44, 0,
         Textured(uDrw::BM_ALPHA8, 255, RS::TB_COLOR, false, 255, 0xF0F0, RS::TM_DIRECT), All(0xF0F0), true},
        {"colour texel 0 leaves the pixel", A44, bg,
         Textured(uDrw::BM_ALPHA8, 0, RS::TB_COLOR, false, 255, 0xF0F0, RS::TM_DIRECT), {}, true},
        {"colour and ALPHA 128 with texel 1 weighs 0", A44, bg,
         Textured(uDrw::BM_ALPHA8, 1, RS::TB_COLOR, true, 128, 0xF0F0, RS::TM_DIRECT), {}, true},
        {"multiply draws nothing", A44, bg, Textured(A44, 0xFFFF, RS::TB_MULTIPLY, false, 255, 0, RS::TM_DIRECT), {},
         true},
        {"UV mode draws nothing", A44, bg, Textured(A44, 0xFFFF, RS::TB_NORMAL, false, 255, 0, RS::TM_UV), {}, true},
        {"an RGB565 texture on TB_NORMAL draws nothing", A44, bg,
         Textured(R565, 0xFFFF, RS::TB_NORMAL, false, 255, 0, RS::TM_DIRECT), {}, true},
        {"an RGB565 texture on TB_ADD draws nothing", A44, bg,
         Textured(R565, 0xFFFF, RS::TB_ADD, false, 255, 0, RS::TM_DIRECT), {}, true},
    });
}

// Pairs of drawings on ARGB4444 that must leave the same pixels: the snapped widths, round
// caps as dots of half the width, the filtered dot below radius 6; and a pair that must not.
TEST_F(RgbPrimitiveExamples, ARGB4444DrawingsThatAgree)
{
    // Each drawer draws on its own surface, and the two byte buffers are then compared whole.
    typedef std::function<void(uDrw_Bitmap&)> Draw;
    auto Line = [](uB_Flag f, float w) {
        return [=](uDrw_Bitmap& b) { b.DrawLine(V(6, 9), V(26, 17), 0xF4C8u, f, w, w); };
    };
    auto LineAndDot = [](uB_Flag f, float w, float r) {
        return [=](uDrw_Bitmap& b) {
            b.DrawLine(V(6, 9), V(26, 17), 0xF4C8u, f, w, w);
            b.DrawDot(6, 9, r, 0xF4C8u, f);
        };
    };
    auto Dot = [](float r, uB_Flag f) { return [=](uDrw_Bitmap& b) { b.DrawDot(15.3f, 14.6f, r, 0x9ABCu, f); }; };
    // The trailing underscore keeps this name apart from the RS typedef.
    const uB_Flag RS_ = uDrw_LF_ROUND_START;
    const struct
    {
        const char* pcName;
        Draw fnA, fnB;
        bool bSame;
    } akCases[] = {
        // Without AA a width w draws ceil(w - 0.5) - 0.5 wide: 2.0, 2.2 and 2.5 as 1.5, 2.6 and 3.0
        // as 2.5.
        {"width 2.0 as 2.2", Line(0, 2.0f), Line(0, 2.2f), true},
        {"width 2.2 as 2.5", Line(0, 2.2f), Line(0, 2.5f), true},
        {"width 2.6 as 3.0", Line(0, 2.6f), Line(0, 3.0f), true},
        {"width 2.6 not as 2.5", Line(0, 2.6f), Line(0, 2.5f), false},
        {"AA width 2.2 is not 2.0", Line(AA, 2.2f), Line(AA, 2.0f), false},
        {"round start below 3 is none", Line(RS_, 2.9f), Line(0, 2.9f), true},
        {"solid round start at 4: a dot of radius 1.75", Line(RS_, 4.0f), LineAndDot(0, 4.0f, 1.75f), true},
        {"AA round start at 4: an AA dot of radius 2", Line(AA | RS_, 4.0f), LineAndDot(AA, 4.0f, 2.0f), true},
        {"AA and HQAA dot of radius 5 is the AA dot", Dot(5.0f, AA | HQ), Dot(5.0f, AA), true},
        {"HQAA alone at radius 5 is the solid disc of 5.25", Dot(5.0f, HQ), Dot(4.75f, 0), true},
        {"AA and HQAA dot of radius 6 is filtered", Dot(6.0f, AA | HQ), Dot(6.0f, AA), false},
    };
    // Worked example of the width rule: w = 2.6 gives ceil(2.1) - 0.5 = 2.5, while w = 2.5 gives
    // ceil(2.0) - 0.5 = 1.5. That is why the pair "2.6 not as 2.5" must differ.
    for (const auto& k : akCases)
    {
        // Both surfaces start from the same background, so any difference comes from the drawings
        // alone.
        Surface a(m_pkScreen, A44, 0x7421u), b(m_pkScreen, A44, 0x7421u);
        k.fnA(a.B());
        k.fnB(b.B());
        EXPECT_EQ(k.bSame, a.Bytes() == b.Bytes()) << k.pcName;
        // Rules out a pair agreeing only because neither drawing painted anything.
        EXPECT_NE(Surface(m_pkScreen, A44, 0x7421u).Bytes(), a.Bytes()) << k.pcName << " draws";
    }
}

// A patterned line moves the pattern offset by its length before it is clipped: also when it
// lies wholly outside the clip rectangle and draws nothing.
TEST_F(RgbPrimitiveExamples, ARGB4444AdvancesThePatternBeforeClipping)
{
    // The clip rectangle ends at 9 and the line runs along y 20, so nothing can be drawn.
    Surface s(m_pkScreen, A44, 0x7421u);
    s.B().SetCliprect(0, 0, 9, 9);
    States().Set(RS::LINEPATTERNOFFSET, 0.25f);
    s.B().DrawLine(V(12, 20), V(20, 20), 0xFFFFFFFFu, uDrw_LF_PATTERN | uDrw_LF_ADVANCEPATTERN, 1.0f, 1.0f);
    // The offset moved even though the line was clipped away entirely.
    EXPECT_NE(0.25f, States().GetValue(RS::LINEPATTERNOFFSET));
    // A fresh surface with the same background is the reference for "nothing drawn".
    EXPECT_EQ(Surface(m_pkScreen, A44, 0x7421u).Bytes(), s.Bytes());
    const float fMoved = States().GetValue(RS::LINEPATTERNOFFSET);
    // The same line without uDrw_LF_ADVANCEPATTERN must leave the offset where the first line put
    // it.
    s.B().DrawLine(V(12, 20), V(20, 20), 0xFFFFFFFFu, uDrw_LF_PATTERN, 1.0f, 1.0f);
    EXPECT_EQ(fMoved, States().GetValue(RS::LINEPATTERNOFFSET)) << "without the flag the offset stays";
}

// Texel coordinates wrap by the texture's masks: with a 4 x 4 texture mapped one to one, the
// pixel at x = 4 (u = 65536 x width) reads column 0, and rows wrap alike.
TEST_F(RgbPrimitiveExamples, ARGB4444TexelCoordinatesWrap)
{
    uDrw_Texture* pk = m_pkScreen->CreateTexture(A44, 4, 4, 0);
    ASSERT_NE(pk, nullptr);
    m_kTextures.push_back(pk);
    // Each texel encodes its column in bits 4..7 and its row in bits 0..3 under 0x5000, so all 16
    // are distinct: texel (2, 3) is 0x5023.
    uB_UShort* pus = static_cast<uB_UShort*>(pk->GetBitmap(0)->m_pkData);
    for (uB_UInt y = 0; y < 4; ++y)
        for (uB_UInt x = 0; x < 4; ++x)
            pus[y * 4 + x] = static_cast<uB_UShort>(0x5000u | (x << 4) | y);
    States().Set(RS::TEXTURE, static_cast<void*>(pk));
    States().Set(RS::TEXTUREMODE, static_cast<uB_Int>(RS::TM_DIRECT));
    States().Set(RS::TEXTUREBLENDING, static_cast<uB_Int>(RS::TB_NORMAL));
    States().Set(RS::TEXTUREENABLE, true);
    // Origin (0, 0), u axis (1, 0) and v axis (0, 1) map one texel to one pixel.
    const float afAxes[] = {0, 0, 1, 0, 0, 1};
    const RS::RenderStates aeAxes[] = {RS::TEXORIGINX, RS::TEXORIGINY, RS::TEXUAXISX,
                                       RS::TEXUAXISY,  RS::TEXVAXISX,  RS::TEXVAXISY};
    for (int i = 0; i < 6; ++i)
        States().Set(aeAxes[i], afAxes[i]);
    Surface s(m_pkScreen, A44, 0);
    // Corners 0..12 cover pixels 0..11, three repeats of the 4 x 4 texture in each direction.
    const std::vector<uDrw_Coord2D> kSquare{{0, 0}, {12, 0}, {12, 12}, {0, 12}};
    s.B().DrawPolygon(kSquare.data(), 4, 0xFFFFFFFFu, POLY_USE_RENDERSTATE);
    // Texturing is turned off again, so later tests on this fixture draw plain.
    Plain();
    // Pixel (6, 7) should read texel (2, 3), that is 0x5023, since both coordinates wrap modulo 4.
    for (uB_UInt y = 0; y < 12; ++y)
        for (uB_UInt x = 0; x < 12; ++x)
            EXPECT_EQ(0x5000u | ((x % 4) << 4) | (y % 4), s.Get(static_cast<int>(x), static_cast<int>(y))) << x << ","
                                                                                                           << y;
}
