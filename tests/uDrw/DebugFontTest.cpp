// Tests of the debug font, the text layout and measurement and glyph drawing on every surface format.
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_DebugFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// The font is global: each test builds it (or not) and ends without it.
class DebugFontTest : public ::testing::Test
{
protected:
    void TearDown() override { DebugFont_Shutdown(); }

    static long Width(unsigned char c)
    {
        void* pv = nullptr;
        long lW = 0, lH = 0;
        DebugFont_GetChar(c, &pv, lW, lH);
        return lW;
    }
};

// A bitmap that records where glyphs are asked for, and draws nothing.
class GlyphRecorder : public TestBitmap
{
public:
    GlyphRecorder() : TestBitmap(200, 100, uDrw::BM_ARGB32) {}
    uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override
    {
        return 0x5A000000u | (static_cast<uB_UInt>(ubR) << 16) | (static_cast<uB_UInt>(ubG) << 8) | ubB;
    }
    uB_Int DebugFontChar(uB_UByte ubChar, uB_UInt uiX, uB_UInt uiY, uDrw_Color kColor) override
    {
        m_kCalls.push_back({ubChar, uiX, uiY, kColor});
        return 5;
    }
    using TestBitmap::ColorFromRGB;
    struct Call
    {
        uB_UByte c;
        uB_UInt x, y;
        uDrw_Color col;
        bool operator==(const Call& o) const { return c == o.c && x == o.x && y == o.y && col == o.col; }
    };
    std::vector<Call> m_kCalls;
};
}  // namespace

TEST_F(DebugFontTest, GlyphsOnlyAfterInit)
{
    void* pv = reinterpret_cast<void*>(0x1);
    long lW = -1, lH = -1;
    EXPECT_FALSE(DebugFont_GetChar('A', &pv, lW, lH));
    EXPECT_EQ(pv, reinterpret_cast<void*>(0x1));
    EXPECT_EQ(lW, -1);
    EXPECT_EQ(lH, -1);
    DebugFont_Init();
    DebugFont_Init();  // a second build keeps the font
    EXPECT_FALSE(DebugFont_GetChar('A', nullptr, lW, lH));
    EXPECT_TRUE(DebugFont_GetChar('A', &pv, lW, lH));
    EXPECT_EQ(lW, 6);
    EXPECT_EQ(lH, 8);
    EXPECT_EQ(DebugFont_GetHeight(), 8);
    for (unsigned char c : {1, 32, 127, 200, 255})
    {
        EXPECT_FALSE(DebugFont_GetChar(c, &pv, lW, lH)) << int(c);
        EXPECT_EQ(pv, nullptr);
        EXPECT_EQ(lW, 0);
    }
}

TEST_F(DebugFontTest, EveryCharacterHasAnInkedGlyph)
{
    DebugFont_Init();
    std::vector<unsigned char> kCodes;
    for (int c = 33; c <= 126; ++c)
        kCodes.push_back(static_cast<unsigned char>(c));
    for (unsigned char c : {228, 246, 252, 196, 214, 220})
        kCodes.push_back(c);
    const unsigned char* pubPrevEnd = nullptr;
    for (unsigned char c : kCodes)
    {
        void* pv = nullptr;
        long lW = 0, lH = 0;
        ASSERT_TRUE(DebugFont_GetChar(c, &pv, lW, lH)) << int(c);
        EXPECT_GE(lW, 2) << int(c);
        EXPECT_LE(lW, 11) << int(c);
        const unsigned char* pub = static_cast<const unsigned char*>(pv);
        // Glyphs follow each other in table order.
        if (pubPrevEnd != nullptr)
        {
            EXPECT_EQ(pub, pubPrevEnd) << int(c);
        }
        pubPrevEnd = pub + 8 * lW;
        int iInk = 0;
        for (long i = 0; i < 8 * lW; ++i)
        {
            ASSERT_TRUE(pub[i] == 0 || pub[i] == 255) << int(c);
            iInk += pub[i] != 0;
        }
        EXPECT_GT(iInk, 0) << int(c);
    }
    // The minus is one full row of ink.
    void* pv = nullptr;
    long lW = 0, lH = 0;
    ASSERT_TRUE(DebugFont_GetChar('-', &pv, lW, lH));
    const unsigned char* pubMinus = static_cast<const unsigned char*>(pv);
    for (long r = 0; r < 8; ++r)
        for (long x = 0; x < lW; ++x)
            EXPECT_EQ(pubMinus[r * lW + x], r == 3 ? 255 : 0) << r << "," << x;
}

TEST_F(DebugFontTest, Measure)
{
    GlyphRecorder kBitmap;
    uB_UInt uiW = 99, uiH = 99;
    // Without the font a printable character advances nothing when measured.
    kBitmap.DebugTextMeasure("AB", 0, 0, uiW, uiH);
    EXPECT_EQ(uiW, 0u);
    EXPECT_EQ(uiH, 9u);
    DebugFont_Init();
    const uB_UInt uiA = static_cast<uB_UInt>(Width('A')), uiB = static_cast<uB_UInt>(Width('B'));
    struct Case
    {
        const char* pcText;
        uB_UInt uiX;
        uB_UInt uiWidth, uiHeight;
    };
    const Case akCases[] = {
        {"", 0, 0, 9},
        {"A\nB", 0, std::max(uiA, uiB) + 1, 19},
        {"AB", 10, uiA + uiB + 2, 9},
        {" ", 0, 4, 9},
        {"\r", 0, 0, 9},
        {"\t", 70, 58, 9},
        {"\t", 64, 64, 9},
        {"\t", 0, 64, 9},
        {"\x01\xC8", 0, 0, 9},  // characters without a glyph advance nothing
        {"AAAA\nB\n", 5, 4 * (uiA + 1), 29},
    };
    for (const Case& k : akCases)
    {
        kBitmap.DebugTextMeasure(k.pcText, k.uiX, 1234, uiW, uiH);
        EXPECT_EQ(uiW, k.uiWidth) << '"' << k.pcText << '"';
        EXPECT_EQ(uiH, k.uiHeight) << '"' << k.pcText << '"';
    }
    kBitmap.DebugTextMeasure(nullptr, 0, 0, uiW, uiH);
    EXPECT_EQ(uiW, 0u);
}

TEST_F(DebugFontTest, LayoutAsksForEachGlyph)
{
    GlyphRecorder kBitmap;
    // The colour is the surface's colour of red, green and blue; alpha is ignored.
    kBitmap.DebugText("ab\tc\nd e\r", 3, 7, 0x11223344u);
    const uDrw_Color col = 0x5A223344u;
    const std::vector<GlyphRecorder::Call> kWant = {
        {'a', 3, 7, col}, {'b', 9, 7, col}, {'c', 64, 7, col}, {'d', 3, 17, col}, {'e', 13, 17, col}};
    EXPECT_EQ(kBitmap.m_kCalls, kWant);
    kBitmap.DebugText(nullptr, 0, 0, 0);
    EXPECT_EQ(kBitmap.m_kCalls.size(), kWant.size());
}

// Per surface format: a native colour and the pixel a glyph's ink becomes, and the pixel
// DebugText's colour 0x00FF00 becomes (converted by the surface's ColorFromRGB).
struct ARGB32Glyphs
{
    typedef uDrw_BitmapARGB32 Surface;
    typedef uint32_t Pixel;
    static constexpr uDrw_Color kColor = 0xFF00FF00u;
    static constexpr Pixel kInk = 0xFF00FF00u;
    static constexpr Pixel kTextInk = 0xFF00FF00u;  // opaque, whatever alpha the colour carries
};
struct A8Glyphs
{
    typedef uDrw_BitmapA8 Surface;
    typedef uint8_t Pixel;
    static constexpr uDrw_Color kColor = 0x123456C3u;  // the low byte counts
    static constexpr Pixel kInk = 0xC3;
    static constexpr Pixel kTextInk = 127;  // the grey rule (0 + 2 * 255 + 0) >> 2
};

struct RGB565Glyphs
{
    typedef uDrw_BitmapRGB565 Surface;
    typedef uint16_t Pixel;
    static constexpr uDrw_Color kColor = 0xABCDF81Fu;  // the low 16 bits count
    static constexpr Pixel kInk = 0xF81F;
    static constexpr Pixel kTextInk = 0x07E0;
};
struct RGB32Glyphs
{
    typedef uDrw_BitmapRGB32 Surface;
    typedef uint32_t Pixel;
    static constexpr uDrw_Color kColor = 0x12345678u;  // all 32 bits, the top byte included
    static constexpr Pixel kInk = 0x12345678u;
    static constexpr Pixel kTextInk = 0x0000FF00u;
};
struct RGB555Glyphs
{
    typedef uDrw_BitmapRGB555 Surface;
    typedef uint16_t Pixel;
    static constexpr uDrw_Color kColor = 0xFFFF801Fu;  // the low 16 bits, bit 15 carried
    static constexpr Pixel kInk = 0x801F;
    static constexpr Pixel kTextInk = 0x03E0;
};
struct ARGB4444Glyphs
{
    typedef uDrw_BitmapARGB4444 Surface;
    typedef uint16_t Pixel;
    static constexpr uDrw_Color kColor = 0xABCD7F1Eu;  // the low 16 bits, alpha nibble included
    static constexpr Pixel kInk = 0x7F1E;
    static constexpr Pixel kTextInk = 0xF0F0;  // DebugText makes its colour opaque
};

template <class TFormat>
class DebugGlyphTest : public DebugFontTest
{
};
typedef ::testing::Types<ARGB32Glyphs, A8Glyphs, RGB565Glyphs, RGB32Glyphs, RGB555Glyphs, ARGB4444Glyphs> GlyphFormats;
TYPED_TEST_SUITE(DebugGlyphTest, GlyphFormats);

TYPED_TEST(DebugGlyphTest, DrawsGlyphsWithinTheClipRectangle)
{
    typedef typename TypeParam::Pixel Pixel;
    const Pixel kInk = TypeParam::kInk;
    std::vector<Pixel> kPixels(40 * 20, Pixel(0));
    typename TypeParam::Surface kBitmap(nullptr, 40, 20, uDrw::BBT_RAM, kPixels.data());
    // Without the font nothing is drawn, and each printable character advances one pixel.
    EXPECT_EQ(kBitmap.DebugFontChar('A', 0, 0, TypeParam::kColor), 0);
    kBitmap.DebugText("AB", 0, 0, 0xFFFFFFu);
    for (Pixel p : kPixels)
        ASSERT_EQ(p, Pixel(0));

    DebugFont_Init();
    void* pv = nullptr;
    long lW = 0, lH = 0;
    ASSERT_TRUE(DebugFont_GetChar('A', &pv, lW, lH));
    const unsigned char* pubGlyph = static_cast<const unsigned char*>(pv);
    EXPECT_EQ(kBitmap.DebugFontChar('A', 2, 3, TypeParam::kColor), lW);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
        {
            const bool bGlyph = x >= 2 && x < 2 + lW && y >= 3 && y < 3 + lH;
            const bool bInk = bGlyph && pubGlyph[(y - 3) * lW + (x - 2)] != 0;
            ASSERT_EQ(kPixels[y * 40 + x], bInk ? kInk : Pixel(0)) << x << "," << y;
        }
    std::fill(kPixels.begin(), kPixels.end(), Pixel(0));
    kBitmap.DebugText("A", 2, 3, 0x0000FF00u);
    EXPECT_EQ(kPixels[(3 + 6) * 40 + 2], TypeParam::kTextInk);  // row 6 of 'A' starts with ink

    // A glyph must fit the clip rectangle whole; touching its last column or row is too much.
    std::fill(kPixels.begin(), kPixels.end(), Pixel(0));
    kBitmap.SetCliprect(5, 5, 5 + static_cast<uB_UInt>(lW), 5 + 8);
    EXPECT_EQ(kBitmap.DebugFontChar('A', 5, 5, TypeParam::kColor), lW);
    kBitmap.SetCliprect(5, 5, 5 + static_cast<uB_UInt>(lW) - 1, 5 + 8);
    EXPECT_EQ(kBitmap.DebugFontChar('A', 6, 5, TypeParam::kColor), lW);
    kBitmap.SetCliprect(5, 5, 30, 12);
    EXPECT_EQ(kBitmap.DebugFontChar('A', 5, 5, TypeParam::kColor), lW);
    EXPECT_EQ(kBitmap.DebugFontChar('A', 4, 6, TypeParam::kColor), lW);
    EXPECT_EQ(kBitmap.DebugFontChar('A', 0xFFFFFFF0u, 6, TypeParam::kColor), lW);
    int iInk = 0;
    for (Pixel p : kPixels)
        iInk += p != 0;
    EXPECT_GT(iInk, 0);  // the first call fitted
    const int iFirst = iInk;
    std::fill(kPixels.begin(), kPixels.end(), Pixel(0));
    kBitmap.SetCliprect(5, 5, 5 + static_cast<uB_UInt>(lW), 5 + 8);
    kBitmap.DebugFontChar('A', 5, 5, TypeParam::kColor);
    iInk = 0;
    for (Pixel p : kPixels)
        iInk += p != 0;
    EXPECT_EQ(iInk, iFirst);
    EXPECT_EQ(kBitmap.DebugFontChar(200, 5, 5, TypeParam::kColor), 0);
}

TYPED_TEST(DebugGlyphTest, SurfaceWithoutPixelsOnlyMeasures)
{
    DebugFont_Init();
    typename TypeParam::Surface kBitmap(nullptr, 40, 20, uDrw::BBT_RAM, nullptr);
    ASSERT_EQ(kBitmap.m_pkData, nullptr);
    EXPECT_EQ(kBitmap.DebugFontChar('A', 2, 3, TypeParam::kColor), TestFixture::Width('A'));
}

TEST_F(DebugFontTest, LibraryExitShutsTheFontDown)
{
    {
        LibraryScope kLib;
        ASSERT_NE(kLib.Get(), nullptr);
        // Starting the library does not build the font.
        EXPECT_EQ(Width('A'), 0);
        DebugFont_Init();
        EXPECT_EQ(Width('A'), 6);
    }
    void* pv = nullptr;
    long lW = 0, lH = 0;
    EXPECT_FALSE(DebugFont_GetChar('A', &pv, lW, lH));
}
