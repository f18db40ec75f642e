// Tests of the bitmap base class: clip rectangle, fill and blit clipping, colour defaults.
#include "uDrwTestSupport.h"

#include "uDrw_BitmapARGB32.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// Each rectangle is given in the order SetCliprect takes it: minimum corner, then maximum corner.
// The maxima are inclusive, so the last pixel of a 100-wide bitmap is 99.
struct Rect
{
    uB_UInt uiMinX, uiMinY, uiMaxX, uiMaxY;
};

// A bitmap that only overrides ColorFromRGB, to show what the base does with alpha.
class RGBOnlyBitmap : public TestBitmap
{
public:
    // A 2 x 2 bitmap is enough, because these tests only call the colour and palette slots and
    // never draw.
    RGBOnlyBitmap() : TestBitmap(2, 2) {}
    using uDrw_Bitmap::ColorFromRGB;
    // Packs the channels as 0x00RRGGBB, with no alpha byte. For example, (1, 2, 3) becomes
    // 0x010203. The base ARGB forms are then seen to give this same value whatever alpha they
    // receive.
    uDrw_Color ColorFromRGB(uB_UByte ubR, uB_UByte ubG, uB_UByte ubB) override
    {
        return (static_cast<uB_UInt>(ubR) << 16) | (static_cast<uB_UInt>(ubG) << 8) | ubB;
    }
    // Returns 0x00A1B2C3 for index 3 and 0 for every other index. The base three-channel
    // GetPalette is expected to split it into the channels A1, B2 and C3.
    uB_UInt GetPalette(uB_UInt uiIndex) override { return uiIndex == 3 ? 0x00A1B2C3u : 0; }
    // Records the arguments so the test can see what the base three-channel SetPalette passes on.
    // For example, channels 0x12, 0x34 and 0x56 arrive here as 0x123456.
    void SetPalette(uB_UInt uiIndex, uB_UInt uiColor) override
    {
        m_uiLastIndex = uiIndex;
        m_uiLastColor = uiColor;
    }
    using uDrw_Bitmap::GetPalette;
    using uDrw_Bitmap::SetPalette;
    uB_UInt m_uiLastIndex = 0;
    uB_UInt m_uiLastColor = 0;
};
}  // namespace

// A new bitmap clips to its whole area, from 0 up to size minus one. The base colour and palette
// slots answer false or 0.
TEST(BitmapBase, ConstructionDefaults)
{
    TestBitmap kBitmap(100, 50);
    EXPECT_EQ(kBitmap.GetType(), static_cast<uB_UInt>(uDrw::BM_UNKNWON));
    EXPECT_EQ(kBitmap.GetWidth(), 100u);
    EXPECT_EQ(kBitmap.GetHeight(), 50u);
    EXPECT_EQ(kBitmap.GetScreen(), nullptr);
    EXPECT_FALSE(kBitmap.m_bLocked);
    EXPECT_EQ(kBitmap.GetBufferType(), static_cast<uB_UByte>(uDrw::BBT_RAM));
    EXPECT_EQ(kBitmap.GetClipMinX(), 0u);
    EXPECT_EQ(kBitmap.GetClipMinY(), 0u);
    EXPECT_EQ(kBitmap.GetClipMaxX(), 99u);
    EXPECT_EQ(kBitmap.GetClipMaxY(), 49u);
    // Base defaults of the colour and palette slots.
    uB_UByte r = 1, g = 2, b = 3;
    // The outputs are preset to 1, 2 and 3. Seeing them unchanged after the false return shows
    // that the base ColorToRGB writes nothing.
    EXPECT_FALSE(kBitmap.ColorToRGB(0x123456, r, g, b));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(kBitmap.ColorFromRGB(1, 2, 3), 0u);
    EXPECT_EQ(kBitmap.GetPalette(5), 0u);
    EXPECT_FALSE(kBitmap.HasAlpha());
    EXPECT_EQ(kBitmap.DebugFontChar('A', 0, 0, 0), 0);
}

TEST(BitmapBase, SetCliprectCases)
{
    struct Case
    {
        const char* pcName;
        Rect kIn;
        Rect kExpected;
    };
    // In "minimum beyond maximum", min x 80 is over max x 40, so the minimum drops to 40. In "all
    // beyond", every corner is limited to (99, 49), which leaves only the last pixel.
    const Case akCases[] = {
        {"limited to the bitmap", {10, 10, 5000, 5000}, {10, 10, 99, 49}},
        {"minimum beyond maximum is pulled down", {80, 0, 40, 20}, {40, 0, 40, 20}},
        {"inside kept", {1, 2, 30, 40}, {1, 2, 30, 40}},
        {"maximum equal to size is the last pixel", {0, 0, 100, 50}, {0, 0, 99, 49}},
        {"single pixel", {7, 8, 7, 8}, {7, 8, 7, 8}},
        {"all beyond", {200, 300, 400, 500}, {99, 49, 99, 49}},
    };
    for (const Case& k : akCases)
    {
        TestBitmap kBitmap(100, 50);
        kBitmap.SetCliprect(k.kIn.uiMinX, k.kIn.uiMinY, k.kIn.uiMaxX, k.kIn.uiMaxY);
        EXPECT_EQ(kBitmap.GetClipMinX(), k.kExpected.uiMinX) << k.pcName;
        EXPECT_EQ(kBitmap.GetClipMinY(), k.kExpected.uiMinY) << k.pcName;
        EXPECT_EQ(kBitmap.GetClipMaxX(), k.kExpected.uiMaxX) << k.pcName;
        EXPECT_EQ(kBitmap.GetClipMaxY(), k.kExpected.uiMaxY) << k.pcName;
    }
}

// ClipFillrect changes width, height, x and y in place. On a false result the table expects all
// four to keep their input values.
TEST(BitmapBase, ClipFillrectCases)
{
    struct Case
    {
        const char* pcName;
        Rect kClip;
        uB_UInt uiW, uiH;
        uB_Int iX, iY;
        bool bResult;
        uB_UInt uiExpW, uiExpH;
        uB_Int iExpX, iExpY;
    };
    // For "left part cut", x is -5 with width 10; 5 columns lie before clip x 0, so x becomes 0
    // and width 5. For "cut on both sides", a 100 x 100 fill from (0, 0) into the clip 10..30 by
    // 20..40 becomes 21 x 21 at (10, 20). For "width of all ones" from x 50, the width is cut to
    // 99 - 50 + 1 = 50.
    const Case akCases[] = {
        {"left part cut at the clip minimum", {0, 0, 99, 49}, 10, 10, -5, 3, true, 5, 10, 0, 3},
        {"right edge one left of the clip minimum", {10, 10, 99, 49}, 10, 4, 0, 20, false, 10, 4, 0, 20},
        {"bottom edge one above the clip minimum", {10, 10, 99, 49}, 4, 10, 20, 0, false, 4, 10, 20, 0},
        {"inside unchanged", {0, 0, 99, 49}, 20, 10, 5, 6, true, 20, 10, 5, 6},
        {"right part cut", {0, 0, 99, 49}, 10, 10, 95, 0, true, 5, 10, 95, 0},
        {"bottom part cut", {0, 0, 99, 49}, 10, 10, 0, 45, true, 10, 5, 0, 45},
        {"left of clip rectangle cut on both sides", {10, 20, 30, 40}, 100, 100, 0, 0, true, 21, 21, 10, 20},
        {"starts right of the clip maximum", {0, 0, 99, 49}, 10, 10, 100, 0, false, 10, 10, 100, 0},
        {"starts below the clip maximum", {0, 0, 99, 49}, 10, 10, 0, 50, false, 10, 10, 0, 50},
        {"starts on the clip maximum", {0, 0, 99, 49}, 10, 10, 99, 49, true, 1, 1, 99, 49},
        // Sums in 64 bits: a width that would wrap a 32-bit sum is cut to the clip rectangle.
        {"huge width from a negative start", {0, 0, 99, 49}, 0x80000005u, 1, INT_MIN, 0, true, 5, 1, 0, 0},
        {"width of all ones", {0, 0, 99, 49}, 0xFFFFFFFFu, 2, 50, 0, true, 50, 2, 50, 0},
        {"far left start", {0, 0, 99, 49}, 10, 10, INT_MIN, 0, false, 10, 10, INT_MIN, 0},
    };
    for (const Case& k : akCases)
    {
        // A new bitmap is made for each case, so one case's clip rectangle never carries into the
        // next.
        TestBitmap kBitmap(100, 50);
        kBitmap.SetCliprect(k.kClip.uiMinX, k.kClip.uiMinY, k.kClip.uiMaxX, k.kClip.uiMaxY);
        uB_UInt uiW = k.uiW, uiH = k.uiH;
        uB_Int iX = k.iX, iY = k.iY;
        EXPECT_EQ(kBitmap.ClipFillrect(uiW, uiH, iX, iY), k.bResult) << k.pcName;
        EXPECT_EQ(uiW, k.uiExpW) << k.pcName;
        EXPECT_EQ(uiH, k.uiExpH) << k.pcName;
        EXPECT_EQ(iX, k.iExpX) << k.pcName;
        EXPECT_EQ(iY, k.iExpY) << k.pcName;
    }
}

// Besides the destination clip, ClipBlitrect also cuts the rectangle to the source's size. It
// moves the source position by as much as it moves the destination.
TEST(BitmapBase, ClipBlitrectCases)
{
    struct Case
    {
        const char* pcName;
        Rect kClip;
        uB_UInt uiW, uiH, uiSrcX, uiSrcY;
        uB_Int iX, iY;
        bool bResult;
        uB_UInt uiExpW, uiExpH, uiExpSrcX, uiExpSrcY;
        uB_Int iExpX, iExpY;
    };
    // The source is 40 x 30; the destination 100 x 50.
    const Case akCases[] = {
        {"source x at the source width", {0, 0, 99, 49}, 10, 10, 40, 0, 5, 5, false, 0, 0, 40, 0, 5, 5},
        {"source y at the source height", {0, 0, 99, 49}, 10, 10, 0, 30, 5, 5, false, 0, 0, 0, 30, 5, 5},
        {"inside unchanged", {0, 0, 99, 49}, 10, 10, 3, 4, 5, 6, true, 10, 10, 3, 4, 5, 6},
        {"cut to the source", {0, 0, 99, 49}, 20, 20, 30, 20, 0, 0, true, 10, 10, 30, 20, 0, 0},
        {"destination x one past the clip maximum", {0, 0, 99, 49}, 10, 10, 0, 0, 100, 0, true, 0, 10, 0, 0, 100, 0},
        {"destination x two past the clip maximum", {0, 0, 99, 49}, 10, 10, 0, 0, 101, 0, false, 0, 0, 0, 0, 101, 0},
        {"right edge on the clip minimum", {10, 0, 99, 49}, 10, 10, 0, 0, 0, 0, true, 0, 10, 10, 0, 10, 0},
        {"right edge left of the clip minimum", {10, 0, 99, 49}, 10, 10, 0, 0, -1, 0, false, 0, 0, 0, 0, -1, 0},
        {"negative x moves the source", {0, 0, 99, 49}, 10, 10, 2, 0, -3, 0, true, 7, 10, 5, 0, 0, 0},
        {"negative y moves the source", {0, 5, 99, 49}, 10, 10, 0, 2, 0, 1, true, 10, 6, 0, 6, 0, 5},
        {"cut at the right and bottom", {0, 0, 99, 49}, 40, 30, 0, 0, 80, 40, true, 20, 10, 0, 0, 80, 40},
        // Source positions are unsigned: a wrapped value is refused, not read before the source.
        {"source x of all ones", {0, 0, 99, 49}, 10, 10, 0xFFFFFFFFu, 0, 0, 0, false, 0, 0, 0xFFFFFFFFu, 0, 0, 0},
        {"huge width cut to the source", {0, 0, 99, 49}, 0xFFFFFFFFu, 5, 0, 0, 0, 0, true, 40, 5, 0, 0, 0, 0},
    };
    TestBitmap kSource(40, 30);
    // For "negative x moves the source", x -3 loses 3 columns, so source x goes from 2 to 5, width
    // becomes 7 and x becomes 0. For "cut to the source", source x 30 leaves 40 - 30 = 10 columns.
    // At "one past the clip maximum" the result is true with width 0, and at "two past" it is
    // false.
    for (const Case& k : akCases)
    {
        TestBitmap kDest(100, 50);
        kDest.SetCliprect(k.kClip.uiMinX, k.kClip.uiMinY, k.kClip.uiMaxX, k.kClip.uiMaxY);
        uB_UInt uiW = k.uiW, uiH = k.uiH, uiSrcX = k.uiSrcX, uiSrcY = k.uiSrcY;
        uB_Int iX = k.iX, iY = k.iY;
        EXPECT_EQ(kDest.ClipBlitrect(&kSource, uiW, uiH, uiSrcX, uiSrcY, iX, iY), k.bResult) << k.pcName;
        EXPECT_EQ(uiW, k.uiExpW) << k.pcName;
        EXPECT_EQ(uiH, k.uiExpH) << k.pcName;
        EXPECT_EQ(uiSrcX, k.uiExpSrcX) << k.pcName;
        EXPECT_EQ(uiSrcY, k.uiExpSrcY) << k.pcName;
        EXPECT_EQ(iX, k.iExpX) << k.pcName;
        EXPECT_EQ(iY, k.iExpY) << k.pcName;
    }
}

// This checks a property over many rectangles, not fixed cases: anything ClipBlitrect accepts must
// lie inside both the source and the destination's clip rectangle.
TEST(BitmapBase, ClippedBlitNeverLeavesSourceOrClipRectangle)
{
    // Property over many rectangles: what ClipBlitrect accepts lies inside both.
    TestBitmap kSource(40, 30);
    TestBitmap kDest(100, 50);
    kDest.SetCliprect(5, 6, 90, 44);
    unsigned uiSeed = 12345;
    // A fixed seed and a linear congruential step make every run draw the same sequence. Each
    // result lies in [0, iRange), taken from the state with its lowest 8 bits dropped.
    auto Next = [&uiSeed](int iRange) {
        uiSeed = uiSeed * 1103515245u + 12345u;
        return static_cast<int>((uiSeed >> 8) % static_cast<unsigned>(iRange));
    };
    for (int i = 0; i < 20000; ++i)
    {
        uB_UInt uiW = Next(80), uiH = Next(60), uiSrcX = Next(50), uiSrcY = Next(40);
        // The ranges let rectangles start up to 40 columns left of and 30 rows above the
        // destination and run past its far edges. Source starts reach 49, which is past the
        // 40-pixel source width.
        uB_Int iX = Next(160) - 40, iY = Next(100) - 30;
        // A true result with zero width or height is skipped. The table above shows ClipBlitrect
        // can accept a rectangle that is empty.
        if (!kDest.ClipBlitrect(&kSource, uiW, uiH, uiSrcX, uiSrcY, iX, iY) || uiW == 0 || uiH == 0)
            continue;
        ASSERT_LE(uiSrcX + uiW, 40u);
        ASSERT_LE(uiSrcY + uiH, 30u);
        ASSERT_GE(iX, 5);
        ASSERT_GE(iY, 6);
        // The clip maximum is inclusive, so the exclusive right edge may reach 90 + 1 = 91, and
        // the bottom edge 44 + 1 = 45.
        ASSERT_LE(iX + static_cast<uB_Int>(uiW), 91);
        ASSERT_LE(iY + static_cast<uB_Int>(uiH), 45);
    }
}

TEST(BitmapBase, ColorFromARGBOfBaseDropsAlpha)
{
    RGBOnlyBitmap kBitmap;
    EXPECT_EQ(kBitmap.ColorFromARGB(0, 1, 2, 3), 0x010203u);
    EXPECT_EQ(kBitmap.ColorFromARGB(255, 1, 2, 3), 0x010203u);
    EXPECT_EQ(kBitmap.ColorFromRGB(0xFFA0B0C0u), 0xA0B0C0u) << "the one-value form splits the channels";
    // Premultiplied channels, then the alpha-dropping conversion.
    EXPECT_EQ(kBitmap.PremulColorFromARGB(128, 255, 255, 255), 0x808080u);
    EXPECT_EQ(kBitmap.PremulColorFromARGB(0, 200, 100, 50), 0u);
    EXPECT_EQ(kBitmap.PremulColorFromARGB(255, 200, 100, 50), 0xC86432u);

    kBitmap.SetPalette(4, 0x12, 0x34, 0x56);
    EXPECT_EQ(kBitmap.m_uiLastIndex, 4u);
    EXPECT_EQ(kBitmap.m_uiLastColor, 0x123456u);
    uB_UByte r = 0, g = 0, b = 0;
    kBitmap.GetPalette(3, r, g, b);
    EXPECT_EQ(r, 0xA1);
    EXPECT_EQ(g, 0xB2);
    EXPECT_EQ(b, 0xC3);
}

TEST(BitmapBase, PremulColorFromARGBOnARGB32)
{
    LibraryScope kLib;
    uDrw_BitmapARGB32 kBitmap(nullptr, 2, 2, uDrw::BBT_UDRW);
    // Unlike the RGB-only bitmap, ARGB32 keeps alpha in the top byte. Alpha 128 therefore gives
    // 0x80 there, and 0x80 in each premultiplied channel.
    EXPECT_EQ(kBitmap.PremulColorFromARGB(128, 255, 255, 255), 0x80808080u);
    EXPECT_EQ(kBitmap.PremulColorFromARGB(255, 1, 2, 3), 0xFF010203u);
    EXPECT_EQ(kBitmap.PremulColorFromARGB(0, 255, 255, 255), 0x00000000u);
    // Each channel c becomes c (x) a: 100 * 51 = 5100 -> (5100 + 19 + 1) >> 8 = 20.
    EXPECT_EQ(kBitmap.PremulColorFromARGB(51, 100, 0, 255), 0x33140033u);
}

TEST(BitmapBase, ReleaseDestroysTheObject)
{
    // Static, because a local class can't reach the enclosing function's automatic variables.
    static int s_iDestroyed = 0;
    class Counted : public TestBitmap
    {
    public:
        Counted() : TestBitmap(1, 1) {}
        ~Counted() override { ++s_iDestroyed; }
    };
    // The object is held only through a base pointer, so Release has to reach Counted's override
    // of the virtual destructor for the count to reach 1.
    uDrw_Bitmap* pkBitmap = new Counted;
    pkBitmap->Release();
    EXPECT_EQ(s_iDestroyed, 1);
}
