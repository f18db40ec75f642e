// Tests of the ARGB32 surface: buffers and their owners, lock scan, Clear, FillRect against a plain reference.
#include "BlitReference.h"
#include "uDrwTestSupport.h"

#include "uDrw_BitmapARGB32.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

// The fill rule per channel: c1 + floor((c2 - c1) * a / 256); alpha a + (255 - a) (x) A1.
uB_UInt RefBlend(uB_UInt d, uB_UInt c, int a)
{
    using BlitRef::Ch;
    // The alpha byte is a plus the uncovered share 255 - a passed with the destination's alpha
    // through Mul255; at a = 255 the colour is stored before this function is reached, so the
    // blend only sees alphas 0 through 254.
    uB_UInt uiOut = static_cast<uB_UInt>(a + BlitRef::Mul255(255 - a, Ch(d, 24))) << 24;
    // The colour channels at bit offsets 0, 8 and 16 each move toward the colour by a/256 with
    // floor division, so negative differences round down: red 0xFF at a = 128 over white keeps
    // 255, while green and blue give 255 + floor(-255 * 128 / 256) = 255 - 128 = 127, the 0x7F in
    // the 0xFFFF7F7F that FillRectExamples expects.
    for (int s = 0; s < 24; s += 8)
        uiOut |= static_cast<uB_UInt>(Ch(d, s) + BlitRef::FloorDiv((Ch(c, s) - Ch(d, s)) * a, 256)) << s;
    return uiOut;
}

// Plain reference of FillRect on a packed W x H image with the given clip rectangle.
void RefFillRect(std::vector<uB_UInt>& rkImage, int iW, int iH, int aiClip[4], int iX, int iY, int iRW, int iRH,
                 uB_UInt uiColor, uB_Flag ulFlags)
{
    // The rectangle is cut to the clip rectangle, whose maxima are inclusive: x = -3 with width 5
    // against a clip of 0..79 gives columns 0 and 1, and a rectangle wholly outside leaves iX1 <
    // iX0 so the loops draw nothing.
    const int iX0 = std::max(iX, aiClip[0]), iY0 = std::max(iY, aiClip[1]);
    const int iX1 = std::min(iX + iRW - 1, aiClip[2]), iY1 = std::min(iY + iRH - 1, aiClip[3]);
    // The colour's top byte is the fill alpha, 0..255.
    const int a = static_cast<int>(uiColor >> 24);
    for (int y = iY0; y <= iY1; ++y)
        for (int x = iX0; x <= iX1; ++x)
        {
            // Pixels outside the W x H image are skipped whatever the clip holds, so a clip
            // reaching past the surface cannot index past kImage.
            if (x < 0 || y < 0 || x >= iW || y >= iH)
                continue;
            // The image is packed row by row with a pitch of iW words; the row offset is computed
            // in size_t.
            uB_UInt& d = rkImage[static_cast<size_t>(y) * iW + x];
            // An opaque colour, or alpha 0 with BLIT_COPY_ONLY_ALPHA, is stored as is; every other
            // case blends, and at alpha 0 without the flag the added fraction is 0, so the colour
            // channels stay as they were.
            if (a == 255 || (a == 0 && (ulFlags & uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA) != 0))
                d = uiColor;
            else
                d = RefBlend(d, uiColor, a);
        }
}

// A xorshift generator with shifts 13, 17 and 5 that fills the test memory with the same words on
// every run; from its nonzero seed the state never reaches 0.
struct FillRng
{
    unsigned m_uiState = 0x13579BDFu;
    unsigned Next()
    {
        m_uiState ^= m_uiState << 13;
        m_uiState ^= m_uiState >> 17;
        m_uiState ^= m_uiState << 5;
        return m_uiState;
    }
};

// Fixture for tests that need the library held by m_kLib; SetUp ends the test at once when Get
// yields null, so no later check runs without it.
class ARGB32Test : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(m_kLib.Get(), nullptr); }
    LibraryScope m_kLib;
};
}  // namespace

TEST_F(ARGB32Test, ConstructionWithLibraryBuffer)
{
    // Memory use is sampled before the surface's scope, so the comparison after it shows whether
    // the buffer went back.
    const size_t tUsed = uB_GetUsedMemory();
    {
        uDrw_BitmapARGB32 kBitmap(nullptr, 7, 3, uDrw::BBT_UDRW);
        ASSERT_NE(kBitmap.m_pkData, nullptr);
        EXPECT_EQ(kBitmap.GetType(), static_cast<uB_UInt>(uDrw::BM_ARGB32));
        // The pitch is in bytes: 7 pixels of 4 bytes give 28.
        EXPECT_EQ(kBitmap.GetPitch(), 28u);
        EXPECT_EQ(kBitmap.GetBufferType(), static_cast<uB_UByte>(uDrw::BBT_UDRW));
        EXPECT_TRUE(kBitmap.HasAlpha()) << "a fresh surface counts as translucent";
        // At least 7 * 3 * 4 = 84 bytes must have been taken; the check is only a lower bound.
        EXPECT_GE(uB_GetUsedMemory() - tUsed, 7u * 3u * 4u);
    }
    EXPECT_EQ(uB_GetUsedMemory(), tUsed) << "the library buffer goes back on destruction";
}

TEST_F(ARGB32Test, BufferOwnershipFollowsBufferType)
{
    // A caller's RAM buffer is used as given and left alone.
    std::vector<uB_UInt> kMemory(12, 0xABABABABu);
    size_t tUsed = uB_GetUsedMemory();
    {
        // With BBT_RAM and a buffer the surface draws into the vector itself, and Clear must reach
        // its last word, index 11 of 4 * 3.
        uDrw_BitmapARGB32 kBitmap(nullptr, 4, 3, uDrw::BBT_RAM, kMemory.data());
        EXPECT_EQ(kBitmap.m_pkData, kMemory.data());
        kBitmap.Clear(0x01020304u);
    }
    // Neither building nor destroying the RAM surface takes or frees library memory.
    EXPECT_EQ(uB_GetUsedMemory(), tUsed);
    EXPECT_EQ(kMemory[11], 0x01020304u);

    // A library buffer handed in is freed with the surface.
    void* pBuffer = uB_Malloc(4 * 3 * 4);
    // The snapshot is taken after uB_Malloc, so a drop below it can only come from the surface
    // freeing pBuffer.
    tUsed = uB_GetUsedMemory();
    {
        uDrw_BitmapARGB32 kBitmap(nullptr, 4, 3, uDrw::BBT_UDRW, pBuffer);
        EXPECT_EQ(kBitmap.m_pkData, pBuffer);
    }
    EXPECT_LT(uB_GetUsedMemory(), tUsed);

    // Caller-owned types get no memory from the library.
    uDrw_BitmapARGB32 kNoMemory(nullptr, 4, 3, uDrw::BBT_RAM);
    // A caller-owned buffer type with no buffer leaves m_pkData null instead of allocating.
    EXPECT_EQ(kNoMemory.m_pkData, nullptr);
}

// A plain TEST without the fixture, so no library is in scope; the first assert makes sure of that
// before any surface is built.
TEST(ARGB32NoLibrary, SurfaceWithoutLibraryHasNoPixelsAndIsSafe)
{
    ASSERT_EQ(uDrw::ms_pkUDRW, nullptr);
    uDrw_BitmapARGB32 kBitmap(nullptr, 8, 8, uDrw::BBT_UDRW);
    EXPECT_EQ(kBitmap.m_pkData, nullptr);
    // Each drawing call, with and without BLIT_NOCLIP, must return without touching memory while
    // m_pkData is null.
    kBitmap.Clear(0xFFFFFFFFu);
    kBitmap.FillRect(8, 8, 0, 0, 0xFFFFFFFFu, 0);
    kBitmap.FillRect(8, 8, 0, 0, 0x80FFFFFFu, uDrw_Bitmap::BLIT_NOCLIP);
    EXPECT_EQ(kBitmap.Lock(), nullptr);
    kBitmap.Unlock(0, 0, 0, 0);
    // A fresh surface with pixels reports alpha, but one without pixels reports none.
    EXPECT_FALSE(kBitmap.HasAlpha());
}

TEST_F(ARGB32Test, OversizeSurfaceIsRefusedNotAllocatedShort)
{
    struct Case
    {
        uB_UInt uiW, uiH;
    };
    // 32768 is one past the largest accepted side; 0x40000000 by 4 pixels of 4 bytes is 2^34 bytes
    // and 0xFFFFFFFF squared is larger still, so neither byte count fits in 32 bits.
    const Case akCases[] = {{32768, 1}, {1, 32768}, {0x40000000u, 4}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const Case& k : akCases)
    {
        const size_t tUsed = uB_GetUsedMemory();
        uDrw_BitmapARGB32 kBitmap(nullptr, k.uiW, k.uiH, uDrw::BBT_UDRW);
        EXPECT_EQ(kBitmap.m_pkData, nullptr) << k.uiW << "x" << k.uiH;
        // A refused size takes no memory at all, not a buffer cut short by a wrapped byte count.
        EXPECT_EQ(uB_GetUsedMemory(), tUsed) << k.uiW << "x" << k.uiH;
        // Each drawing call on the refused surface must be harmless with null pixels.
        kBitmap.Clear(0);
        kBitmap.FillRect(100, 100, 0, 0, 0xFF000000u, 0);
        kBitmap.Unlock(0, 0, 0, 0);
    }
    // A caller's RAM buffer with an oversize side is not used either.
    uB_UInt auiSmall[4] = {};
    // The side check holds for caller buffers too: the 4-word array is not adopted for a
    // 32768-wide surface.
    uDrw_BitmapARGB32 kBitmap(nullptr, 32768, 1, uDrw::BBT_RAM, auiSmall);
    EXPECT_EQ(kBitmap.m_pkData, nullptr);
    // The largest side is still accepted.
    uDrw_BitmapARGB32 kLargest(nullptr, 32767, 1, uDrw::BBT_UDRW);
    // A side of 32767 still gets a library buffer.
    EXPECT_NE(kLargest.m_pkData, nullptr);
}

TEST_F(ARGB32Test, LockUnlockTracksAlpha)
{
    uDrw_BitmapARGB32 kBitmap(nullptr, 5, 4, uDrw::BBT_UDRW);
    ASSERT_NE(kBitmap.m_pkData, nullptr);
    EXPECT_TRUE(kBitmap.HasAlpha());
    kBitmap.Clear(0xFF204060u);
    EXPECT_TRUE(kBitmap.HasAlpha()) << "drawing does not update the flag";

    // Lock hands out m_pkData itself and sets m_bLocked until Unlock.
    uB_UInt* puiPixels = static_cast<uB_UInt*>(kBitmap.Lock());
    EXPECT_EQ(puiPixels, kBitmap.m_pkData);
    EXPECT_TRUE(kBitmap.m_bLocked);
    // An unlock with an all-zero rectangle scans the 20 opaque pixels and clears the flag.
    kBitmap.Unlock(0, 0, 0, 0);
    EXPECT_FALSE(kBitmap.m_bLocked);
    EXPECT_FALSE(kBitmap.HasAlpha()) << "all opaque";

    // The very last pixel decides: the scan covers every row and column.
    puiPixels = static_cast<uB_UInt*>(kBitmap.Lock());
    // Index 5 * 4 - 1 = 19 is row 3, column 4, the last pixel; an alpha of 0xFE already counts as
    // translucent.
    puiPixels[5 * 4 - 1] = 0xFE204060u;
    kBitmap.Unlock(0, 0, 0, 0);
    EXPECT_TRUE(kBitmap.HasAlpha());
    puiPixels = static_cast<uB_UInt*>(kBitmap.Lock());
    puiPixels[5 * 4 - 1] = 0xFF000000u;
    // The rectangle 1, 1, 1, 1 has equal minima and maxima, so it covers no pixel.
    kBitmap.Unlock(1, 1, 1, 1);
    EXPECT_FALSE(kBitmap.HasAlpha()) << "an empty rectangle stands for the whole surface";
}

TEST_F(ARGB32Test, UnlockRectangleNamesTheChangedPixels)
{
    // An 8 x 6 opaque surface; one pixel is made translucent and the unlock names a rectangle
    // (maxima exclusive). Over content that was opaque at the last unlock only the rectangle
    // counts; over translucent content the whole surface is scanned.
    struct Case
    {
        const char* pszWhat;
        bool bTranslucentBefore;
        int iX, iY;
        uB_UInt auiRect[4];
        bool bExpected;
    };
    // For the rectangle 2, 1, 5, 4 the covered pixels are columns 2..4 and rows 1..3: (4, 3) lies
    // inside and (5, 4) just outside; 6, 5, 1000, 1000 is cut to columns 6..7 of row 5, which
    // holds (7, 5).
    const Case akCases[] = {
        {"changed pixel inside", false, 3, 2, {2, 1, 5, 4}, true},
        {"on the rectangle's last column and row", false, 4, 3, {2, 1, 5, 4}, true},
        {"just past the exclusive maxima", false, 5, 4, {2, 1, 5, 4}, false},
        {"a rectangle past the surface is cut to it", false, 7, 5, {6, 5, 1000, 1000}, true},
        {"over translucent content, anywhere", true, 0, 0, {6, 4, 8, 6}, true},
        {"an empty rectangle is the whole surface", false, 7, 0, {3, 3, 3, 3}, true},
    };
    uDrw_BitmapARGB32 kBitmap(nullptr, 8, 6, uDrw::BBT_UDRW);
    ASSERT_NE(kBitmap.m_pkData, nullptr);
    // The 8-wide surface has a pitch of 32 bytes, so pixel (x, y) is word y * 8 + x.
    uB_UInt* puiPixels = static_cast<uB_UInt*>(kBitmap.m_pkData);
    for (const Case& c : akCases)
    {
        // Every case starts from opaque content with the flag cleared by a full unlock, so only
        // the case's own pixel and rectangle decide the answer.
        kBitmap.Clear(0xFF336699u);
        kBitmap.Lock();
        kBitmap.Unlock(0, 0, 0, 0);
        ASSERT_FALSE(kBitmap.HasAlpha());
        // Writing m_bHasAlpha directly sets what the last unlock is taken to have seen, which
        // picks between the rectangle scan and the whole scan.
        kBitmap.m_bHasAlpha = c.bTranslucentBefore;
        kBitmap.Lock();
        puiPixels[c.iY * 8 + c.iX] = 0x7F336699u;
        kBitmap.Unlock(c.auiRect[0], c.auiRect[1], c.auiRect[2], c.auiRect[3]);
        EXPECT_EQ(kBitmap.HasAlpha(), c.bExpected) << c.pszWhat;
    }
    // Translucent content painted over opaque outside the rectangle: the whole scan finds none.
    kBitmap.Lock();
    // After the last case pixel (7, 0) is still translucent, so a full unlock leaves the flag set.
    kBitmap.Unlock(0, 0, 0, 0);
    ASSERT_TRUE(kBitmap.HasAlpha());
    // Word 7 is pixel (7, 0); turning it opaque outside the rectangle 0, 0, 1, 1 is still seen,
    // because translucent content makes the unlock scan the whole surface.
    puiPixels[7] = 0xFF000000u;
    kBitmap.Lock();
    kBitmap.Unlock(0, 0, 1, 1);
    EXPECT_FALSE(kBitmap.HasAlpha());
}

// An unlock that defers its scan answers as the plain unlocks would have, one by one, when
// HasAlpha is asked after any number of them; the scan happens only when it is asked.
TEST_F(ARGB32Test, DeferredScansAddUpTheirAreas)
{
    uDrw_BitmapARGB32 kBitmap(nullptr, 8, 6, uDrw::BBT_UDRW);
    ASSERT_NE(kBitmap.m_pkData, nullptr);
    uB_UInt* puiPixels = static_cast<uB_UInt*>(kBitmap.m_pkData);
    // Opaque resets to a known state: every pixel opaque and the flag cleared by a full plain
    // unlock.
    const auto Opaque = [&] {
        kBitmap.Clear(0xFF336699u);
        kBitmap.Lock();
        kBitmap.Unlock(0, 0, 0, 0);
        ASSERT_FALSE(kBitmap.HasAlpha());
    };
    // Draw changes one pixel under a lock and then unlocks either way with the rectangle given,
    // maxima exclusive; either unlock must end the lock.
    const auto Draw = [&](int iX, int iY, uB_UInt uiPixel, uB_UInt uiX1, uB_UInt uiY1, uB_UInt uiX2, uB_UInt uiY2,
                          bool bDefer) {
        kBitmap.Lock();
        puiPixels[iY * 8 + iX] = uiPixel;
        if (bDefer)
            kBitmap.UnlockDeferringScan(uiX1, uiY1, uiX2, uiY2);
        else
            kBitmap.Unlock(uiX1, uiY1, uiX2, uiY2);
        EXPECT_FALSE(kBitmap.m_bLocked);
    };

    // The answers of the plain unlock's table, deferred.
    Opaque();
    // Pixel (4, 3) lies in columns 2..4 and rows 1..3 of the named rectangle.
    Draw(4, 3, 0x7F336699u, 2, 1, 5, 4, true);
    EXPECT_TRUE(kBitmap.HasAlpha()) << "changed pixel inside";
    Opaque();
    Draw(5, 4, 0x7F336699u, 2, 1, 5, 4, true);
    EXPECT_FALSE(kBitmap.HasAlpha()) << "just past the exclusive maxima";
    Opaque();
    Draw(7, 0, 0x7F336699u, 3, 3, 3, 3, true);
    EXPECT_TRUE(kBitmap.HasAlpha()) << "an empty rectangle is the whole surface";

    // Two frames unasked: the first frame's translucent pixel is not forgotten by the second.
    Opaque();
    // Frame one makes (1, 1) translucent within the area 0..1; frame two names only columns 6..7
    // of rows 4..5, and the waiting area must still include (1, 1).
    Draw(1, 1, 0x7F336699u, 0, 0, 2, 2, true);
    Draw(6, 4, 0xFF000000u, 6, 4, 8, 6, true);
    EXPECT_TRUE(kBitmap.HasAlpha()) << "the areas add up";
    // Nor by a plain unlock that follows.
    Opaque();
    Draw(1, 1, 0x7F336699u, 0, 0, 2, 2, true);
    Draw(6, 4, 0xFF000000u, 6, 4, 8, 6, false);
    EXPECT_TRUE(kBitmap.HasAlpha()) << "a plain unlock scans what waits";
    // A second frame that paints the first one's translucent pixel opaque again.
    Opaque();
    // The second frame repaints (1, 1) opaque before anyone asks, and the scan at ask time sees
    // only the pixels as they are then.
    Draw(1, 1, 0x7F336699u, 0, 0, 2, 2, true);
    Draw(1, 1, 0xFF000000u, 1, 1, 2, 2, true);
    EXPECT_FALSE(kBitmap.HasAlpha());
    // Translucent content stays scanned whole, also deferred.
    Opaque();
    // The plain unlock leaves the flag set, so the deferred frames after it count against the
    // whole surface, and (7, 5), drawn translucent, is found after (0, 0) turns opaque.
    Draw(0, 0, 0x7F336699u, 0, 0, 1, 1, false);
    ASSERT_TRUE(kBitmap.HasAlpha());
    Draw(7, 5, 0x7F336699u, 7, 5, 8, 6, true);
    Draw(0, 0, 0xFF000000u, 0, 0, 1, 1, true);
    EXPECT_TRUE(kBitmap.HasAlpha()) << "the pixel of the earlier frame";

    // Nothing is scanned until asked: a pixel made translucent after the unlock, inside the
    // area it named, still counts.
    Opaque();
    Draw(2, 2, 0xFF000000u, 2, 2, 4, 4, true);
    // Word 3 * 8 + 3 is pixel (3, 3), inside the named area 2..3 and written without a lock after
    // the unlock.
    puiPixels[3 * 8 + 3] = 0x7F336699u;
    EXPECT_TRUE(kBitmap.HasAlpha());
    // Changing the pixel after HasAlpha has answered leaves the answer as it was.
    puiPixels[3 * 8 + 3] = 0xFF000000u;
    EXPECT_TRUE(kBitmap.HasAlpha()) << "once asked, the answer stays until the next unlock";
}

TEST_F(ARGB32Test, ClearIgnoresClipAndBlending)
{
    // Twenty words: one guard before, the 6 x 3 = 18 pixels at words 1 to 18, and one guard after.
    std::vector<uB_UInt> kMemory(2 + 6 * 3, 0xDEADBEEFu);
    uDrw_BitmapARGB32 kBitmap(nullptr, 6, 3, uDrw::BBT_RAM, kMemory.data() + 1);
    // A clip of columns 2..3 in row 1 that Clear must disregard.
    kBitmap.SetCliprect(2, 1, 3, 1);
    // A colour with alpha 0 is written as is, not blended.
    kBitmap.Clear(0x00FF0000u);
    for (int i = 1; i <= 18; ++i)
        EXPECT_EQ(kMemory[i], 0x00FF0000u) << i;
    EXPECT_EQ(kMemory[0], 0xDEADBEEFu);
    EXPECT_EQ(kMemory[19], 0xDEADBEEFu);
}

TEST_F(ARGB32Test, ColorConversions)
{
    uDrw_BitmapARGB32 kBitmap(nullptr, 1, 1, uDrw::BBT_UDRW);
    // ColorFromARGB packs the bytes as a << 24 | r << 16 | g << 8 | b.
    EXPECT_EQ(kBitmap.ColorFromARGB(0, 255, 255, 255), 0x00FFFFFFu);
    EXPECT_EQ(kBitmap.ColorFromARGB(0x12, 0x34, 0x56, 0x78), 0x12345678u);
    // ColorFromRGB sets the alpha byte to 0xFF in each form here, three bytes or a packed
    // 0x00RRGGBB value.
    EXPECT_EQ(kBitmap.ColorFromRGB(255, 255, 255), 0xFFFFFFFFu);
    EXPECT_EQ(kBitmap.ColorFromRGB(0x01, 0x02, 0x03), 0xFF010203u);
    EXPECT_EQ(kBitmap.ColorFromRGB(0x00A1B2C3u), 0xFFA1B2C3u);
    uB_UByte r = 0, g = 0, b = 0;
    // ColorToRGB drops the alpha byte, splits the colour bytes and returns true.
    EXPECT_TRUE(kBitmap.ColorToRGB(0x12345678u, r, g, b));
    EXPECT_EQ(r, 0x34);
    EXPECT_EQ(g, 0x56);
    EXPECT_EQ(b, 0x78);
    // Premultiply scales the colour bytes by alpha: 0xFF at alpha 0x80 gives 0x80, alpha 0xFF
    // leaves the value unchanged and alpha 0 clears it.
    EXPECT_EQ(uDrw_BitmapARGB32::Premultiply(0x80FFFFFFu), 0x80808080u);
    EXPECT_EQ(uDrw_BitmapARGB32::Premultiply(0xFF123456u), 0xFF123456u);
    EXPECT_EQ(uDrw_BitmapARGB32::Premultiply(0x00FFFFFFu), 0x00000000u);
}

TEST_F(ARGB32Test, FillRectExamples)
{
    struct Case
    {
        const char* pcName;
        uB_UInt uiBefore;
        uB_UInt uiColor;
        uB_Flag ulFlags;
        uB_UInt uiAfter;
    };
    // The cases follow the rule in RefFillRect: alpha 255, or alpha 0 with BLIT_COPY_ONLY_ALPHA,
    // stores the colour; alpha 0 without the flag keeps the pixel; the flag changes nothing for
    // other alphas.
    const Case akCases[] = {
        {"transparent black with copy-only-alpha is written", 0xFF808080u, 0x00000000u,
         uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA, 0x00000000u},
        {"transparent black without the flag changes nothing", 0xFF808080u, 0x00000000u, 0, 0xFF808080u},
        {"alpha 0 without the flag keeps a translucent pixel", 0x40123456u, 0x00FFFFFFu, 0, 0x40123456u},
        {"red at 128 over white", 0xFFFFFFFFu, 0x80FF0000u, 0, 0xFFFF7F7Fu},
        {"opaque writes as is", 0x12345678u, 0xFF010203u, 0, 0xFF010203u},
        {"copy-only-alpha does not affect a translucent colour", 0xFFFFFFFFu, 0x80FF0000u,
         uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA, 0xFFFF7F7Fu},
    };
    for (const Case& k : akCases)
    {
        // Each case uses a fresh 3 x 3 surface whose eight outer pixels must keep the Clear
        // colour.
        uDrw_BitmapARGB32 kBitmap(nullptr, 3, 3, uDrw::BBT_UDRW);
        kBitmap.Clear(0x11111111u);
        uB_UInt* puiPixels = static_cast<uB_UInt*>(kBitmap.m_pkData);
        puiPixels[4] = k.uiBefore;
        // A 1 x 1 rectangle at (1, 1) touches only word 4, the centre.
        kBitmap.FillRect(1, 1, 1, 1, k.uiColor, k.ulFlags);
        EXPECT_EQ(puiPixels[4], k.uiAfter) << k.pcName;
        for (int i = 0; i < 9; ++i)
        {
            if (i != 4)
            {
                EXPECT_EQ(puiPixels[i], 0x11111111u) << k.pcName << " pixel " << i;
            }
        }
    }
}

TEST_F(ARGB32Test, FillRectNoClipUsesRectangleAsPassed)
{
    uDrw_BitmapARGB32 kBitmap(nullptr, 4, 3, uDrw::BBT_UDRW);
    uB_UInt* puiPixels = static_cast<uB_UInt*>(kBitmap.m_pkData);
    kBitmap.Clear(0);
    // The clip rectangle covers only pixel (3, 2).
    kBitmap.SetCliprect(3, 2, 3, 2);
    // With BLIT_NOCLIP the 2 x 2 fill at the origin lands on words 0, 1, 4 and 5 of the 4-word
    // rows.
    kBitmap.FillRect(2, 2, 0, 0, 0xFFFFFFFFu, uDrw_Bitmap::BLIT_NOCLIP);
    const uB_UInt auiExpected[12] = {~0u, ~0u, 0, 0, ~0u, ~0u, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(puiPixels[i], auiExpected[i]) << "the clip rectangle is not applied, pixel " << i;

    // A negative corner addresses the first pixel of the buffer.
    kBitmap.Clear(0);
    // Even from the corner -5, -5 the 2 x 1 fill lands on words 0 and 1, leaving word 2 untouched.
    kBitmap.FillRect(2, 1, -5, -5, 0xFF0000FFu, uDrw_Bitmap::BLIT_NOCLIP);
    EXPECT_EQ(puiPixels[0], 0xFF0000FFu);
    EXPECT_EQ(puiPixels[1], 0xFF0000FFu);
    EXPECT_EQ(puiPixels[2], 0u);

    // Without the flag the same call is clipped away entirely.
    kBitmap.Clear(0);
    // Clipped, the rectangle's columns -5..-4 in row -5 lie wholly before the surface.
    kBitmap.FillRect(2, 1, -5, -5, 0xFF0000FFu, 0);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(puiPixels[i], 0u);
}

TEST_F(ARGB32Test, FillRectMatchesReferenceWithGuards)
{
    // An 80 x 6 surface inside guard words; every width from 1 to 70 at several alignments,
    // partly outside the surface, with and without a smaller clip rectangle.
    const int iW = 80, iH = 6, iGuard = 37;
    // The colours have alphas 255, 128, 1, 254, 0 and 127, so both branches of RefFillRect and
    // both flag settings are met.
    const uB_UInt auiColors[] = {0xFF123456u, 0x80FF8040u, 0x01FFFFFFu, 0xFE000000u, 0x00ABCDEFu, 0x7F00FF00u};
    const uB_Flag aulFlags[] = {0, uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA};
    FillRng kRng;
    // The surface starts 37 words into the memory with 37 guard words after it; a write past
    // either edge shows as a guard mismatch.
    std::vector<uB_UInt> kMemory(iGuard + iW * iH + iGuard);
    uDrw_BitmapARGB32 kBitmap(nullptr, iW, iH, uDrw::BBT_RAM, kMemory.data() + iGuard);
    int iChecked = 0;
    for (int iClipCase = 0; iClipCase < 2; ++iClipCase)
    {
        // Clip case 0 is the whole surface, case 1 the inclusive box of columns 9..66 and rows
        // 1..4.
        int aiClip[4] = {0, 0, iW - 1, iH - 1};
        if (iClipCase == 1)
        {
            aiClip[0] = 9;
            aiClip[1] = 1;
            aiClip[2] = 66;
            aiClip[3] = 4;
        }
        kBitmap.SetCliprect(aiClip[0], aiClip[1], aiClip[2], aiClip[3]);
        for (int iWidth = 1; iWidth <= 70; ++iWidth)
        {
            // The offsets -3 and iW - iWidth + 2 put the rectangle 3 columns before the left edge
            // or 2 past the right one; the others start it at varied alignments.
            const int aiX[] = {-3, 0, 1, 2, 3, 5, 7, 13, iW - iWidth, iW - iWidth + 2};
            for (int iX : aiX)
            {
                // Adding 8 keeps the sum positive even for iX = -3, so the modulo gives a valid
                // index.
                const uB_UInt uiColor = auiColors[(iWidth + iX + 8) % 6];
                const uB_Flag ulFlags = aulFlags[(iWidth / 3 + iX + 8) % 2];
                // With heights 1 to 3, some rectangles start above the surface and some reach row
                // 5.
                const int iY = (iWidth + iX + 8) % 5 - 1;  // -1 .. 3
                const int iRectH = 1 + iWidth % 3;
                // Fresh random words each round, guards included, so a result left from an earlier
                // round cannot match by chance.
                for (uB_UInt& ui : kMemory)
                    ui = kRng.Next();
                // The expected memory is the same words with RefFillRect applied to the surface
                // part alone, so every guard word must come out unchanged.
                std::vector<uB_UInt> kExpected(kMemory);
                std::vector<uB_UInt> kImage(kExpected.begin() + iGuard, kExpected.end() - iGuard);
                RefFillRect(kImage, iW, iH, aiClip, iX, iY, iWidth, iRectH, uiColor, ulFlags);
                std::copy(kImage.begin(), kImage.end(), kExpected.begin() + iGuard);

                kBitmap.FillRect(iWidth, iRectH, iX, iY, uiColor, ulFlags);
                // ASSERT stops at the first wrong word, with the full set of parameters in the
                // message.
                for (size_t i = 0; i < kMemory.size(); ++i)
                    ASSERT_EQ(kMemory[i], kExpected[i])
                        << "word " << i << " (guard " << iGuard << ") width " << iWidth << " at " << iX << "," << iY
                        << " colour " << std::hex << uiColor << " flags " << ulFlags << " clip case " << iClipCase;
                ++iChecked;
            }
        }
    }
    // 2 clip cases times 70 widths times 10 offsets give 1400 compared rounds.
    EXPECT_EQ(iChecked, 2 * 70 * 10);
}

TEST_F(ARGB32Test, UnsupportedSourcesDrawNothing)
{
    uDrw_BitmapARGB32 kDest(nullptr, 8, 8, uDrw::BBT_UDRW);
    kDest.Clear(0xFF102030u);
    std::vector<uB_UInt> kSourcePixels(64, 0xFFFFFFFFu);
    // RGB555 is never a source of the ARGB32 surface; 99 is no format at all.
    TestBitmap kRGB555(8, 8, uDrw::BM_RGB555);
    TestBitmap kBogus(8, 8, 99);
    kRGB555.m_pkData = kBogus.m_pkData = kSourcePixels.data();
    // The two sources share one 64-word white buffer with a pitch of 32 bytes, 8 pixels of 4
    // bytes.
    kRGB555.m_uiPitch = kBogus.m_uiPitch = 32;
    // Beside the two refused types, a null source must be refused by every call.
    for (uDrw_Bitmap* pkSource : {static_cast<uDrw_Bitmap*>(&kRGB555), static_cast<uDrw_Bitmap*>(&kBogus),
                                  static_cast<uDrw_Bitmap*>(nullptr)})
    {
        kDest.Blit(pkSource, 8, 8, 0, 0, 0, 0, 0, 255, 0);
        kDest.BlitAlpha(pkSource, nullptr, 8, 8, 0, 0, 0, 0, 0, 255);
        // The bogus type is tried as a mask as well.
        kDest.BlitAlpha(pkSource, &kBogus, 8, 8, 0, 0, 0, 0, 0, 255);
        kDest.BlitColor(pkSource, 8, 8, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
        kDest.Blit2Color(pkSource, 8, 8, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFF000000u, 0, 255);
        kDest.StretchBlit(pkSource, 8, 8, 0, 0, 4, 4, 0, 0, 0, 255, 0);
        kDest.StretchBlitAlpha(pkSource, nullptr, 8, 8, 0, 0, 4, 4, 0, 0, 0, 255);
        kDest.StretchBlitColor(pkSource, 8, 8, 0, 0, 4, 4, 0, 0, 0xFFFFFFFFu, 0, 255);
        kDest.StretchBlit2Color(pkSource, 8, 8, 0, 0, 4, 4, 0, 0, 0xFFFFFFFFu, 0xFF000000u, 0, 255);
        kDest.RotBlit(pkSource, 8, 8, 0, 0, 4, 4, 0.5f, 0, 1, 1, 4, 4, 255, 0);
        kDest.RotBlitAlpha(pkSource, nullptr, 8, 8, 0, 0, 4, 4, 0.5f, 0, 1, 1, 4, 4, 255);
        kDest.RotBlitColor(pkSource, 8, 8, 0, 0, 4, 4, 0xFFFFFFFFu, 0.5f, 0, 1, 1, 4, 4, 255);
        kDest.RotBlit2Color(pkSource, 8, 8, 0, 0, 4, 4, 0xFFFFFFFFu, 0xFF000000u, 0.5f, 0, 1, 1, 4, 4, 255);
    }
    // All 64 destination pixels must still hold the Clear colour.
    const uB_UInt* puiPixels = static_cast<const uB_UInt*>(kDest.m_pkData);
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(puiPixels[i], 0xFF102030u) << i;
}
