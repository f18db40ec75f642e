// Tests of the 8-bit alpha surface: pixel memory and its owner, lock, clear, fills and colour conversions.
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA8.h"
#include "uDrw_DebugFont.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each TEST_F test runs with m_kLib alive, and the first test asserts its Get() is non-null before
// drawing on BBT_UDRW memory; the plain TEST further down has no fixture and expects
// uDrw::ms_pkUDRW to be null.
class BitmapA8Test : public testing::Test
{
protected:
    LibraryScope m_kLib;
};

// Every byte of the surface, row after row.
std::vector<uB_UByte> Pixels(const uDrw_BitmapA8& kBmp)
{
    // Reads pitch times height bytes, while Expected builds width times height, so comparisons
    // between the two match only on surfaces whose pitch equals their width, as the first test
    // shows for a 13-wide surface.
    const uB_UByte* pub = static_cast<const uB_UByte*>(kBmp.m_pkData);
    return std::vector<uB_UByte>(pub, pub + kBmp.m_uiPitch * kBmp.m_uiHeight);
}

// The surface as it should be: uiOutside everywhere, uiInside in the rectangle.
std::vector<uB_UByte> Expected(uB_UInt uiW, uB_UInt uiH, uB_UByte ubOutside, uB_UByte ubInside, int iX0, int iY0,
                               int iX1, int iY1)
{
    // Both corners are inclusive: Expected(6, 5, 0, 255, 1, 2, 3, 3) sets columns 1 to 3 of rows 2
    // and 3, six bytes in all.
    std::vector<uB_UByte> aub(uiW * uiH, ubOutside);
    for (int y = iY0; y <= iY1; ++y)
        for (int x = iX0; x <= iX1; ++x)
            aub[y * uiW + x] = ubInside;
    return aub;
}
}  // namespace

TEST_F(BitmapA8Test, LibraryBufferIsPackedAndFreedWithTheSurface)
{
    ASSERT_NE(nullptr, m_kLib.Get());
    // The memory counter is sampled before construction, so the final check shows that Release
    // returned every byte counted here.
    const size_t tBefore = uB_GetUsedMemory();
    uDrw_BitmapA8* pkBmp = new uDrw_BitmapA8(nullptr, 13, 7, uDrw::BBT_UDRW);
    ASSERT_NE(nullptr, pkBmp->m_pkData);
    EXPECT_EQ(static_cast<uB_UInt>(uDrw::BM_ALPHA8), pkBmp->GetType());
    EXPECT_EQ(13u, pkBmp->GetPitch());
    // Clip maxima are inclusive pixel indices: width 13 gives 12 and height 7 gives 6.
    EXPECT_EQ(12u, pkBmp->GetClipMaxX());
    EXPECT_EQ(6u, pkBmp->GetClipMaxY());
    EXPECT_GE(uB_GetUsedMemory() - tBefore, 13u * 7u);
    pkBmp->Release();
    EXPECT_EQ(tBefore, uB_GetUsedMemory());
}

TEST_F(BitmapA8Test, BufferOwnershipFollowsTheBufferType)
{
    std::vector<uB_UByte> aubMine(8 * 8, 0x33);
    const size_t tBefore = uB_GetUsedMemory();

    // A library-type buffer handed in is the surface's to free.
    void* pvHanded = uB_Malloc(8 * 8);
    ASSERT_NE(nullptr, pvHanded);
    // The buffer was allocated after the baseline was taken, yet after Release the counter is back
    // at tBefore, so the surface freed it.
    uDrw_BitmapA8* pkOwned = new uDrw_BitmapA8(nullptr, 8, 8, uDrw::BBT_UDRW, pvHanded);
    EXPECT_EQ(pvHanded, pkOwned->m_pkData);
    pkOwned->Release();
    EXPECT_EQ(tBefore, uB_GetUsedMemory());

    // A caller's buffer stays the caller's.
    uDrw_BitmapA8* pkBorrowed = new uDrw_BitmapA8(nullptr, 8, 8, uDrw::BBT_RAM, aubMine.data());
    EXPECT_EQ(aubMine.data(), pkBorrowed->m_pkData);
    pkBorrowed->Release();
    EXPECT_EQ(tBefore, uB_GetUsedMemory());
    EXPECT_EQ(0x33, aubMine[63]);

    // The caller's buffer types get no memory from the library.
    uDrw_BitmapA8 kNoBuffer(nullptr, 8, 8, uDrw::BBT_RAM);
    EXPECT_EQ(nullptr, kNoBuffer.m_pkData);
    EXPECT_EQ(tBefore, uB_GetUsedMemory());
}

TEST_F(BitmapA8Test, OversizedSurfaceHasNoPixelsAndFreesAHandedBuffer)
{
    const size_t tBefore = uB_GetUsedMemory();
    void* pvHanded = uB_Malloc(16);
    // One past cuiMaxBitmapSide leaves the surface without pixels, and the counter returning to
    // tBefore shows the 16-byte handed buffer was freed as well.
    uDrw_BitmapA8 kWide(nullptr, uDrw::cuiMaxBitmapSide + 1, 1, uDrw::BBT_UDRW, pvHanded);
    EXPECT_EQ(nullptr, kWide.m_pkData);
    EXPECT_EQ(tBefore, uB_GetUsedMemory());
    uDrw_BitmapA8 kTall(nullptr, 1, uDrw::cuiMaxBitmapSide + 1, uDrw::BBT_UDRW);
    EXPECT_EQ(nullptr, kTall.m_pkData);
    // Drawing on a surface without pixels does nothing.
    kTall.Clear(0xFF);
    kTall.FillRect(1, 1, 0, 0, 0xFFFFFFFFu, 0);
}

TEST(BitmapA8WithoutLibraryTest, NoLibraryMeansNoPixelMemory)
{
    // No library is set up here, so even a small BBT_UDRW surface gets null pixel data.
    ASSERT_EQ(nullptr, uDrw::ms_pkUDRW);
    uDrw_BitmapA8 kBmp(nullptr, 4, 4, uDrw::BBT_UDRW);
    EXPECT_EQ(nullptr, kBmp.m_pkData);
}

TEST_F(BitmapA8Test, LockHandsOutThePixelsAndUnlockReleasesThem)
{
    uDrw_BitmapA8 kBmp(nullptr, 4, 3, uDrw::BBT_UDRW);
    EXPECT_FALSE(kBmp.m_bLocked);
    // Lock returns the same pointer as m_pkData and sets m_bLocked; the Unlock arguments 0, 0, 3,
    // 2 span the whole 4x3 surface as inclusive corners.
    EXPECT_EQ(kBmp.m_pkData, kBmp.Lock());
    EXPECT_TRUE(kBmp.m_bLocked);
    kBmp.Unlock(0, 0, 3, 2);
    EXPECT_FALSE(kBmp.m_bLocked);
}

TEST_F(BitmapA8Test, ClearWritesTheLowByteEverywhereIgnoringTheClipRectangle)
{
    uDrw_BitmapA8 kBmp(nullptr, 6, 5, uDrw::BBT_UDRW);
    kBmp.SetCliprect(1, 1, 2, 2);
    // Only the low byte 0x78 of the colour is written, and it reaches all 30 bytes, including
    // those outside the 1..2 clip rectangle.
    kBmp.Clear(0x12345678u);
    EXPECT_EQ(std::vector<uB_UByte>(6 * 5, 0x78), Pixels(kBmp));
}

TEST_F(BitmapA8Test, FillRectStoresOrMixesByTheColoursAlpha)
{
    struct Row
    {
        const char* acWhat;
        uB_UByte ubStart;
        uDrw_ColorARGB32 clColor;
        uB_Flag ulFlags;
        uB_UByte ubWant;
    };
    const Row aRows[] = {
        {"opaque grey is stored", 0, 0xFF808080u, 0, 128},
        {"opaque white is stored", 9, 0xFFFFFFFFu, 0, 255},
        {"red at alpha 128 over 0: red 127, grey 31", 0, 0x80FF0000u, 0, 31},
        // Channels 100 -> 32, 64, 96 by 200/256: 46, 71, 96; grey (46 + 142 + 96) >> 2.
        {"alpha 200 mixes each channel, floored", 100, 0xC8204060u, 0, 71},
        {"alpha 0 leaves the pixels", 90, 0x00FF0000u, 0, 90},
        {"alpha 0 with COPY_ONLY_ALPHA stores the grey", 90, 0x00FF0000u, uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA, 63},
    };
    for (const Row& k : aRows)
    {
        SCOPED_TRACE(k.acWhat);
        uDrw_BitmapA8 kBmp(nullptr, 6, 5, uDrw::BBT_UDRW);
        kBmp.Clear(k.ubStart);
        // FillRect takes width, height, x, y: here 3 by 2 at (1, 2), covering columns 1 to 3 of
        // rows 2 and 3. Grey is (r + 2g + b) >> 2, so opaque 0x80 gives (128 + 256 + 128) >> 2 =
        // 128.
        kBmp.FillRect(3, 2, 1, 2, k.clColor, k.ulFlags);
        EXPECT_EQ(Expected(6, 5, k.ubStart, k.ubWant, 1, 2, 3, 3), Pixels(kBmp));
    }
}

TEST_F(BitmapA8Test, FillRectKeepsToTheClipRectangleUnlessToldNotTo)
{
    uDrw_BitmapA8 kBmp(nullptr, 6, 5, uDrw::BBT_UDRW);
    kBmp.SetCliprect(1, 1, 4, 3);

    kBmp.Clear(0);
    // A 10x10 rectangle at (-3, -2) covers the whole surface, so only the clip rectangle, columns
    // 1 to 4 of rows 1 to 3, turns 255.
    kBmp.FillRect(10, 10, -3, -2, 0xFFFFFFFFu, 0);
    EXPECT_EQ(Expected(6, 5, 0, 255, 1, 1, 4, 3), Pixels(kBmp));

    kBmp.Clear(0);
    // This rectangle starts at (5, 4), past the clip maxima 4 and 3.
    kBmp.FillRect(2, 2, 5, 4, 0xFFFFFFFFu, 0);
    EXPECT_EQ(std::vector<uB_UByte>(6 * 5, 0), Pixels(kBmp)) << "wholly outside the clip rectangle";

    kBmp.Clear(0);
    // With BLIT_NOCLIP, the 2x2 square at the origin is written even though it lies outside the
    // clip rectangle.
    kBmp.FillRect(2, 2, 0, 0, 0xFFFFFFFFu, uDrw_Bitmap::BLIT_NOCLIP);
    EXPECT_EQ(Expected(6, 5, 0, 255, 0, 0, 1, 1), Pixels(kBmp));
}

TEST_F(BitmapA8Test, ColourConversionsUseTheGreyRuleAndTheLowByte)
{
    uDrw_BitmapA8 kBmp(nullptr, 2, 2, uDrw::BBT_UDRW);
    // Under (r + 2g + b) >> 2, pure red gives 255 >> 2 = 63, pure green gives 510 >> 2 = 127 and
    // white gives 1020 >> 2 = 255; ColorFromARGB ignores its alpha and gives the same 63.
    EXPECT_EQ(63u, kBmp.ColorFromRGB(255, 0, 0));
    EXPECT_EQ(127u, kBmp.ColorFromRGB(0, 255, 0));
    EXPECT_EQ(255u, kBmp.ColorFromRGB(255, 255, 255));
    EXPECT_EQ(63u, kBmp.ColorFromARGB(7, 255, 0, 0));
    EXPECT_EQ(128u, kBmp.PremulColorFromARGB(128, 255, 255, 255));
    uB_UByte r = 0, g = 0, b = 0;
    // Only the low byte 0x34 counts, and it comes back in all three channels.
    EXPECT_TRUE(kBmp.ColorToRGB(0x1234u, r, g, b));
    EXPECT_EQ(0x34, r);
    EXPECT_EQ(0x34, g);
    EXPECT_EQ(0x34, b);
    EXPECT_FALSE(kBmp.HasAlpha());
}

// A debug glyph is drawn only when its right and bottom edges stay within the inclusive clip
// maxima (x + width <= max x, y + height <= max y), in the colour's low byte; its width comes
// back either way.
TEST_F(BitmapA8Test, DebugGlyphFitsTheClipRectangleOnBothAxes)
{
    DebugFont_Init();
    void* pv = nullptr;
    long lW = 0, lH = 0;
    // pv receives the glyph's pixels, one byte each, in rows of lW bytes, as the ink check below
    // indexes them.
    ASSERT_TRUE(DebugFont_GetChar('H', &pv, lW, lH));
    const uB_UInt w = static_cast<uB_UInt>(lW), h = static_cast<uB_UInt>(lH);
    const struct
    {
        const char* pcName;
        uB_UInt uiMaxX, uiMaxY;
        bool bDrawn;
    } akCases[] = {
        {"both edges on the maxima", 3 + w, 4 + h, true},
        {"one column short", 3 + w - 1, 4 + h, false},
        {"one row short", 3 + w, 4 + h - 1, false},
        {"room to spare", 3 + w + 5, 4 + h + 5, true},
    };
    for (const auto& k : akCases)
    {
        std::vector<uB_UByte> aub(32 * 32, 0);
        uDrw_BitmapA8 kBmp(nullptr, 32, 32, uDrw::BBT_RAM, aub.data());
        kBmp.SetCliprect(0, 0, k.uiMaxX, k.uiMaxY);
        // Only the low byte 0xA7 of the colour is written, and the glyph's width comes back
        // whether or not it was drawn.
        EXPECT_EQ(static_cast<uB_Int>(w), kBmp.DebugFontChar('H', 3, 4, 0x7F0012A7u)) << k.pcName;
        const uB_UByte* pubGlyph = static_cast<const uB_UByte*>(pv);
        for (uB_UInt y = 0; y < 32; ++y)
            for (uB_UInt x = 0; x < 32; ++x)
            {
                // Pixels are inked only where the glyph byte is non-zero; every other byte must
                // keep the zero the vector started with.
                const bool bInk = k.bDrawn && x >= 3 && x < 3 + w && y >= 4 && y < 4 + h &&
                                  pubGlyph[(y - 4) * w + (x - 3)] != 0;
                ASSERT_EQ(bInk ? 0xA7 : 0, aub[y * 32 + x]) << k.pcName << " at " << x << "," << y;
            }
    }
    std::vector<uB_UByte> aub(8 * 8, 0);
    uDrw_BitmapA8 kBmp(nullptr, 8, 8, uDrw::BBT_RAM, aub.data());
    // Character 200 gives a width of 0.
    EXPECT_EQ(0, kBmp.DebugFontChar(200, 0, 0, 0xFF));
}
