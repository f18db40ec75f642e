// Tests of the screen: buffers and flipping, validity, forwarding, the factories and the post-divide.
#include "uDrwTestSupport.h"

#include "uDrw_BitmapA5_2.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_Pattern.h"
#include "uDrw_Screen.h"
#include "uDrw_Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{
// A buffer that records what the screen hands on to it.
class RecordingBitmap : public uDrw_BitmapARGB32
{
public:
    // Passes every argument to the ARGB32 base unchanged, including pBuffer, so a recording buffer
    // can wrap memory the caller supplies exactly as a plain ARGB32 buffer would.
    RecordingBitmap(uDrw_Screen* pkScreen, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT, void* pBuffer)
        : uDrw_BitmapARGB32(pkScreen, uiWidth, uiHeight, ubBBT, pBuffer)
    {
    }
    // Records each call as an (index, colour) pair in call order instead of storing a palette
    // entry, so a test can count how many palette writes reached each buffer.
    void SetPalette(uB_UInt uiIndex, uB_UInt uiColor) override { m_kPalette.push_back({uiIndex, uiColor}); }
    // Returns 1000 + index + tag so the answer shows which buffer replied; for example, index 0
    // asked of the buffer with tag 1 gives 1001.
    uB_UInt GetPalette(uB_UInt uiIndex) override { return 1000 + uiIndex + m_uiTag; }
    using uDrw_BitmapARGB32::SetPalette;
    using uDrw_BitmapARGB32::GetPalette;

    // One entry per SetPalette call on this buffer, in the order the calls arrived.
    std::vector<std::pair<uB_UInt, uB_UInt>> m_kPalette;
    // Creation order of this buffer within its RecordingScreen, starting at 0 and set just after
    // construction by RecordingScreen::CreateBitmap.
    uB_UInt m_uiTag = 0;
};

// A screen whose buffers record, and which counts ShowBuffer.
class RecordingScreen : public uDrw_Screen
{
public:
    // Fixes the level to SL_DEFAULT and the format to BM_ARGB32; no buffer exists until Init is
    // called, so Buffer(i) is only meaningful after a successful Init.
    RecordingScreen(uDrw* pkLib, uB_UInt uiWidth, uB_UInt uiHeight)
        : uDrw_Screen(pkLib, uDrw::SL_DEFAULT, uDrw::BM_ARGB32, uiWidth, uiHeight)
    {
    }
    // Intercepts the screen's bitmap factory so that every ARGB32 buffer the screen makes is a
    // RecordingBitmap that the test can inspect.
    uDrw_Bitmap* CreateBitmap(uB_UInt eFormat, uB_UInt uiWidth, uB_UInt uiHeight, uB_UByte ubBBT, void* pBuffer) override
    {
        // Other formats go to the base factory so that they are still built normally; Buffer(i)
        // would then not point at a RecordingBitmap.
        if (eFormat != uDrw::BM_ARGB32)
            return uDrw_Screen::CreateBitmap(eFormat, uiWidth, uiHeight, ubBBT, pBuffer);
        RecordingBitmap* pkBitmap = new RecordingBitmap(this, uiWidth, uiHeight, ubBBT, pBuffer);
        // Tags count up from 0 in call order; the GetPalette check after a Flip expects buffer 1
        // to carry tag 1, which holds when the buffers are made in index order.
        pkBitmap->m_uiTag = m_uiMade++;
        return pkBitmap;
    }
    // Appends the index before calling the base, so m_kShown lists every request, including one
    // the base might refuse for an index the screen does not have.
    void ShowBuffer(uB_UInt uiBuffer) override
    {
        m_kShown.push_back(uiBuffer);
        uDrw_Screen::ShowBuffer(uiBuffer);
    }
    // The static_cast is unchecked and is right only for buffers made by the override above in
    // ARGB32 format.
    RecordingBitmap* Buffer(uB_UInt i) { return static_cast<RecordingBitmap*>(GetBuffer(i)); }

    // Count of ARGB32 buffers made so far; it is also the tag the next buffer receives.
    uB_UInt m_uiMade = 0;
    // Buffer indices passed to ShowBuffer, in call order, including repeats.
    std::vector<uB_UInt> m_kShown;
};

// Each test gets a library from LibraryScope; SetUp stops the test early if none could be made, so
// Lib() is never null inside a test body.
class ScreenTest : public ::testing::Test
{
protected:
    // ASSERT_NE in SetUp ends the test before its body runs when the library is missing.
    void SetUp() override { ASSERT_NE(m_kLib.Get(), nullptr); }
    uDrw* Lib() { return m_kLib.Get(); }
    LibraryScope m_kLib;
};
}  // namespace

TEST_F(ScreenTest, BothCreationFormsGiveValidScreens)
{
    // Own-memory form: screen level, format, 32 by 16 pixels, 2 buffers; the screen allocates the
    // buffers itself.
    uDrw_Screen* pkOwn = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 32, 16, 2, 0);
    ASSERT_NE(pkOwn, nullptr);
    EXPECT_EQ(pkOwn->GetOwner(), Lib());
    EXPECT_EQ(pkOwn->m_eScreenType, static_cast<uB_Enum>(uDrw::SL_DEFAULT));
    EXPECT_EQ(pkOwn->GetBufferCount(), 2u);
    EXPECT_EQ(pkOwn->GetBuffer(0)->GetType(), static_cast<uB_UInt>(uDrw::BM_ARGB32));
    EXPECT_EQ(pkOwn->GetBuffer(0)->GetScreen(), pkOwn);
    EXPECT_EQ(pkOwn->GetScreen(), pkOwn);
    // The screen's own data pointer mirrors the active buffer, which is buffer 0 right after
    // creation.
    EXPECT_EQ(pkOwn->m_pkData, pkOwn->GetBuffer(0)->m_pkData);
    // 32 pixels of 4 bytes each give 128 bytes per row, with no padding.
    EXPECT_EQ(pkOwn->GetPitch(), 128u);
    pkOwn->Release();

    // Over given buffers: used as they are, and the screen is virtual.
    std::vector<uint32_t> kMem0(32 * 16), kMem1(32 * 16);
    // Two caller buffers, each holding 32 × 16 ARGB32 words.
    void* apBuffers[2] = {kMem0.data(), kMem1.data()};
    // Caller-buffer form: no screen level is passed, the buffers are given as an array, and
    // BBT_RAM marks them as memory owned by the caller.
    uDrw_Screen* pkOver = Lib()->CreateScreen(uDrw::BM_ARGB32, 32, 16, 2, apBuffers, uDrw::BBT_RAM);
    ASSERT_NE(pkOver, nullptr);
    EXPECT_EQ(pkOver->m_eScreenType, static_cast<uB_Enum>(uDrw::SL_VIRTUAL));
    EXPECT_EQ(pkOver->GetBuffer(0)->m_pkData, kMem0.data());
    EXPECT_EQ(pkOver->GetBuffer(1)->m_pkData, kMem1.data());
    // With two buffers, buffer 0 is drawn into and buffer 1 is shown.
    EXPECT_EQ(pkOver->GetActiveBitmap(), pkOver->GetBuffer(0));
    EXPECT_EQ(pkOver->GetDisplayBitmap(), pkOver->GetBuffer(1));
    // Drawing on the screen draws into the active buffer.
    pkOver->FillRect(2, 1, 3, 4, 0xFF112233u, 0);
    // The expectations treat the FillRect arguments as width 2, height 1 at x 3, y 4; row 4 of a
    // 32-wide buffer starts at word 128, so pixels 131 and 132 are filled.
    EXPECT_EQ(kMem0[4 * 32 + 3], 0xFF112233u);
    EXPECT_EQ(kMem0[4 * 32 + 4], 0xFF112233u);
    // The shown buffer is not touched by drawing.
    EXPECT_EQ(kMem1[4 * 32 + 3], 0u);
    // Release frees the screen but not the vectors, which the check below reads after it.
    pkOver->Release();
    // Buffers of the caller outlive the screen.
    EXPECT_EQ(kMem0[4 * 32 + 3], 0xFF112233u);
}

TEST_F(ScreenTest, InvalidScreensAreRefused)
{
    // Nine caller buffers of 16 × 16 = 256 words each, placed back to back in one vector.
    std::vector<uint32_t> kMem(16 * 16 * 9);
    void* apBuffers[9];
    for (int i = 0; i < 9; ++i)
        apBuffers[i] = kMem.data() + i * 256;
    // One refused configuration: the name for the failure message, a format, a buffer count and a
    // buffer array that may be null.
    struct Case
    {
        const char* pcName;
        uB_UInt eFormat;
        uB_UInt uiBuffers;
        void** ppBuffers;
    };
    // Unknown formats (0, 11, 99), more than eight buffers, zero buffers, a missing array and the
    // 1-bit mask format must each be refused.
    const Case akCases[] = {
        {"format 0", uDrw::BM_UNKNWON, 1, apBuffers},
        {"format 11", uDrw::BM_QUANTITY, 1, apBuffers},
        {"format 99", 99, 1, apBuffers},
        {"nine buffers", uDrw::BM_ARGB32, 9, apBuffers},
        {"no buffers", uDrw::BM_ARGB32, 0, apBuffers},
        {"no buffer array", uDrw::BM_ARGB32, 2, nullptr},
        // The mask format.
        {"ALPHA1", uDrw::BM_ALPHA1, 1, apBuffers},
    };
    // Each case is tried with both creation forms wherever that is possible.
    for (const Case& k : akCases)
    {
        // Caller-buffer form; the name is printed when the expectation fails.
        EXPECT_EQ(Lib()->CreateScreen(k.eFormat, 16, 16, k.uiBuffers, k.ppBuffers, uDrw::BBT_RAM), nullptr)
            << k.pcName;
        // The own-memory form takes no array, so the no-array case is skipped there; in that form
        // the case would be an ordinary two-buffer ARGB32 screen and would not be refused.
        if (k.ppBuffers != nullptr)
        {
            // Own-memory form with the same format and buffer count.
            EXPECT_EQ(Lib()->CreateScreen(uDrw::SL_DEFAULT, k.eFormat, 16, 16, k.uiBuffers, 0), nullptr) << k.pcName;
        }
    }
    // A width of 0 is refused.
    EXPECT_EQ(Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 0, 16, 1, 0), nullptr);
    // A width of 40000 is refused as well.
    EXPECT_EQ(Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 40000, 16, 1, 0), nullptr);
    // Eight buffers is the most a screen holds.
    uDrw_Screen* pkEight = Lib()->CreateScreen(uDrw::BM_ARGB32, 16, 16, 8, apBuffers, uDrw::BBT_RAM);
    // Eight caller buffers are accepted, unlike the nine in the list above.
    ASSERT_NE(pkEight, nullptr);
    // The shown buffer is the last one, index 7, just as it is index 1 with two buffers and index
    // 2 with three.
    EXPECT_EQ(pkEight->GetDisplayBitmap()->m_pkData, apBuffers[7]);
    // An index past the last buffer yields null rather than a bitmap.
    EXPECT_EQ(pkEight->GetBuffer(8), nullptr);
    pkEight->Release();
}

TEST_F(ScreenTest, ScreenConstructedDirectlyWithoutBuffersDrawsNothing)
{
    // Built directly with no Init, so the screen has no buffers; every call below must cope with
    // having no active bitmap.
    uDrw_Screen kScreen(Lib(), uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8);
    // With no buffer there is nothing to lock, so Lock returns null.
    EXPECT_EQ(kScreen.Lock(), nullptr);
    // A full 8 × 8 fill, a flip and a copy must all return without drawing and without crashing.
    kScreen.FillRect(8, 8, 0, 0, 0xFFFFFFFFu, 0);
    kScreen.Flip(0);
    kScreen.CopyBuffer(0, 0, 8, 8);
    EXPECT_EQ(kScreen.GetActiveBitmap(), nullptr);
    // Init with two RAM buffers but no buffer array fails, because there is no memory to wrap.
    EXPECT_FALSE(kScreen.Init(2, nullptr, uDrw::BBT_RAM));
    // A failed Init leaves the screen invalid.
    EXPECT_FALSE(kScreen.IsValid());
}

TEST_F(ScreenTest, FlipCyclesBuffers)
{
    // Three buffers in the own-memory form; the last argument is 32 here and 0 elsewhere, and the
    // test relies on no particular meaning for it.
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 3, 32);
    ASSERT_NE(pkScreen, nullptr);
    // (active, shown) before each flip: the active index steps by one modulo 3 and the shown index
    // takes the old active one; after three flips the pair is back to {0, 2}.
    const uB_UInt aauiRoles[][2] = {{0, 2}, {1, 0}, {2, 1}, {0, 2}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(pkScreen->GetActiveBufferIndex(), aauiRoles[i][0]) << i;
        EXPECT_EQ(pkScreen->GetDisplayBufferIndex(), aauiRoles[i][1]) << i;
        // The screen's data pointer follows the active buffer through every flip.
        EXPECT_EQ(pkScreen->m_pkData, pkScreen->GetBuffer(aauiRoles[i][0])->m_pkData) << i;
        // After four flips the pair is {1, 0}, the state the setters below start from.
        pkScreen->Flip(0);
    }
    // Index setters ignore buffers the screen does not have.
    pkScreen->SetActiveBuffer(3);
    // Index 7 is past the three buffers, just as index 3 passed to SetActiveBuffer above is.
    pkScreen->ShowBuffer(7);
    // Both out-of-range calls were ignored, so the state left by the loop, {1, 0}, stands.
    EXPECT_EQ(pkScreen->GetActiveBufferIndex(), 1u);
    EXPECT_EQ(pkScreen->GetDisplayBufferIndex(), 0u);
    // A valid index is accepted and moves the screen's data pointer along with it.
    pkScreen->SetActiveBuffer(2);
    EXPECT_EQ(pkScreen->m_pkData, pkScreen->GetBuffer(2)->m_pkData);
    pkScreen->Release();
}

TEST_F(ScreenTest, OneBufferFlipStaysAndStillShows)
{
    std::vector<uint32_t> kMem(4 * 4);
    void* apBuffers[1] = {kMem.data()};
    // A recording screen, so the calls to ShowBuffer that each Flip makes can be counted.
    RecordingScreen kScreen(Lib(), 4, 4);
    // A single caller buffer of 4 × 4 words.
    ASSERT_TRUE(kScreen.Init(1, apBuffers, uDrw::BBT_RAM));
    // With one buffer, a flip leaves active and shown both at 0 but still asks for buffer 0 to be
    // shown each time, which is why m_kShown holds two zeros.
    kScreen.Flip(0);
    kScreen.Flip(0);
    EXPECT_EQ(kScreen.GetActiveBufferIndex(), 0u);
    EXPECT_EQ(kScreen.GetDisplayBufferIndex(), 0u);
    EXPECT_EQ(kScreen.m_kShown, (std::vector<uB_UInt>{0, 0}));
}

TEST_F(ScreenTest, SettingsReachEveryBufferAndQueriesTheActiveOne)
{
    // Three buffers of 20 × 10 = 200 words, starting at words 0, 200 and 400 of one vector.
    std::vector<uint32_t> kMem(3 * 20 * 10);
    void* apBuffers[3] = {kMem.data(), kMem.data() + 200, kMem.data() + 400};
    RecordingScreen kScreen(Lib(), 20, 10);
    ASSERT_TRUE(kScreen.Init(3, apBuffers, uDrw::BBT_RAM));
    // The arguments are min x, min y, max x and max y, as the GetClipMinX and GetClipMinY checks
    // further down read them.
    kScreen.SetCliprect(2, 3, 15, 8);
    // Goes to every buffer, so each RecordingBitmap should hold exactly one entry.
    kScreen.SetPalette(5, 0x123456u);
    // The first argument is the aspect, which later reads back as 2.0 from every buffer.
    kScreen.SetView(2.0f, uDrw_Vector2(1.0f, 1.0f), uDrw_Vector2(3.0f, 0.0f), 1.0f, 100.0f, 60.0f);
    // Given a 20 × 10 size and a far plane of 500, which every buffer reports back; it also puts
    // the clip back to the full width, so the max x is 20 − 1 = 19.
    kScreen.RecalculatePrescaleMatrix(20, 10, 1.0f, 500.0f, 60.0f, 60.0f);
    for (uB_UInt i = 0; i < 3; ++i)
    {
        RecordingBitmap* pkBuffer = kScreen.Buffer(i);
        // RecalculatePrescaleMatrix resets the clip rectangle after SetCliprect set it.
        EXPECT_EQ(pkBuffer->GetClipMaxX(), 19u) << i;
        EXPECT_EQ(pkBuffer->m_kPalette.size(), 1u) << i;
        EXPECT_EQ(pkBuffer->GetAspect(), 2.0f) << i;
        EXPECT_EQ(pkBuffer->GetViewFar(), 500.0f) << i;
    }
    // Set again after the reset, the clip now stays, on every buffer and on the screen.
    kScreen.SetCliprect(2, 3, 15, 8);
    for (uB_UInt i = 0; i < 3; ++i)
        EXPECT_EQ(kScreen.Buffer(i)->GetClipMinY(), 3u) << i;
    EXPECT_EQ(kScreen.GetClipMinX(), 2u);
    // One flip makes buffer 1, tag 1, the active buffer.
    kScreen.Flip(0);
    EXPECT_EQ(kScreen.GetPalette(0), 1001u);  // buffer 1 is active now
    // The four bytes a, r, g, b are packed from high to low into one ARGB32 word.
    EXPECT_EQ(kScreen.ColorFromARGB(1, 2, 3, 4), 0x01020304u);
}

TEST_F(ScreenTest, CopyBufferCopiesTheShownRectangleInPlace)
{
    // Each shown pixel holds its own index with the top bit set, so every copied value is unique;
    // the active buffer starts filled with 0x11111111.
    std::vector<uint32_t> kShown(8 * 6), kActive(8 * 6, 0x11111111u);
    for (size_t i = 0; i < kShown.size(); ++i)
        kShown[i] = 0x80000000u | static_cast<uint32_t>(i);
    // Buffer 0 (kActive) is drawn into and buffer 1 (kShown) is displayed.
    void* apBuffers[2] = {kActive.data(), kShown.data()};
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::BM_ARGB32, 8, 6, 2, apBuffers, uDrw::BBT_RAM);
    ASSERT_NE(pkScreen, nullptr);
    // Copies x 2, y 1, width 3, height 4 from the shown buffer to the same place in the active
    // one; the loop checks that exactly x 2–4 and y 1–4 changed.
    pkScreen->CopyBuffer(2, 1, 3, 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const bool bIn = x >= 2 && x < 5 && y >= 1 && y < 5;
            ASSERT_EQ(kActive[y * 8 + x], bIn ? kShown[y * 8 + x] : 0x11111111u) << x << "," << y;
        }
    // With x at −1, pixel 0 of the active buffer must stay as it was.
    pkScreen->CopyBuffer(-1, 0, 3, 3);
    EXPECT_EQ(kActive[0], 0x11111111u);
    pkScreen->Release();
}

TEST_F(ScreenTest, LockFollowsTheActiveBuffer)
{
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 4, 4, 2, 0);
    ASSERT_NE(pkScreen, nullptr);
    // One flip makes buffer 1 active before locking.
    pkScreen->Flip(0);
    // Lock hands out the active buffer's memory and marks both the screen and that buffer as
    // locked.
    void* pvData = pkScreen->Lock();
    EXPECT_EQ(pvData, pkScreen->GetBuffer(1)->m_pkData);
    EXPECT_TRUE(pkScreen->m_bLocked);
    EXPECT_TRUE(pkScreen->GetBuffer(1)->m_bLocked);
    // Unlock clears both flags; an all-zero rectangle is passed.
    pkScreen->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pkScreen->GetBuffer(1)->m_bLocked);
    EXPECT_FALSE(pkScreen->m_bLocked);
    pkScreen->Release();
}

TEST_F(ScreenTest, SurfaceFactory)
{
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 4, 4, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    // Format 11 and format 0 are refused by the factory as well.
    EXPECT_EQ(pkScreen->CreateBitmap(11, 10, 10, uDrw::BBT_UDRW, nullptr), nullptr);
    EXPECT_EQ(pkScreen->CreateBitmap(0, 10, 10, uDrw::BBT_UDRW, nullptr), nullptr);
    std::vector<uint32_t> kMem(100, 0x01020304u);
    // BBT_RAM with memory: the bitmap uses the caller's words directly, with no copy.
    uDrw_Bitmap* pkOver = pkScreen->CreateBitmap(uDrw::BM_ARGB32, 10, 10, uDrw::BBT_RAM, kMem.data());
    ASSERT_NE(pkOver, nullptr);
    EXPECT_EQ(pkOver->m_pkData, kMem.data());
    EXPECT_EQ(pkOver->GetScreen(), pkScreen);
    // Releasing the bitmap leaves the caller's memory as it was; the last word still holds the
    // fill value.
    pkOver->Release();
    EXPECT_EQ(kMem[99], 0x01020304u);
    // A caller-owned buffer type without a buffer has no memory: no surface.
    EXPECT_EQ(pkScreen->CreateBitmap(uDrw::BM_ARGB32, 10, 10, uDrw::BBT_RAM, nullptr), nullptr);
    // Rows are packed: the pitch is the width times the pixel size, for 1-bit pixels in whole bytes.
    const std::pair<uB_UInt, uB_UInt> akPitches[] = {{uDrw::BM_ALPHA1, 1u},  {uDrw::BM_ALPHA8, 6u},
                                                     {uDrw::BM_ALPHA5_2, 6u}, {uDrw::BM_RGB565, 12u},
                                                     {uDrw::BM_RGB32, 24u},   {uDrw::BM_RGB555, 12u},
                                                     {uDrw::BM_ARGB32, 24u},  {uDrw::BM_ARGB4444, 12u}};
    // Each format at 6 × 3 pixels: 6 one-bit pixels round up to 1 byte, the 8-bit formats take 6
    // bytes, the 16-bit ones 12 and the 32-bit ones 24.
    for (const auto& kFormat : akPitches)
    {
        // BBT_UDRW with no memory: the library allocates the pixels itself.
        uDrw_Bitmap* pkBitmap = pkScreen->CreateBitmap(kFormat.first, 6, 3, uDrw::BBT_UDRW, nullptr);
        ASSERT_NE(pkBitmap, nullptr) << kFormat.first;
        EXPECT_EQ(pkBitmap->GetType(), kFormat.first);
        EXPECT_EQ(pkBitmap->GetPitch(), kFormat.second);
        pkBitmap->Release();
    }
    // Run-length surfaces need an image.
    for (uB_UInt uiFormat : {uDrw::BM_RGB32RLE8, uDrw::BM_RGB32RLE16})
        EXPECT_EQ(pkScreen->CreateBitmap(uiFormat, 8, 8, uDrw::BBT_UDRW, nullptr), nullptr) << uiFormat;
    // The run-length formats were tried above with no image and must fail.
    pkScreen->Release();
}

TEST_F(ScreenTest, DivisionTable)
{
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 4, 4, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    // The table holds 256 rows of 256 bytes, read at [a × 256 + c] for alpha a and channel c.
    const uB_UByte* pubTable = pkScreen->m_ubaaDiv64kTable;
    ASSERT_NE(pubTable, nullptr);
    // Worked entries: 255/128 × 64 = 127.5 truncates to 127; 255/3 × 1 = 85; 129 × 255/128 ≈ 257
    // caps at 255; row a = 0 and column c = 0 hold 0.
    const int aaiCases[][3] = {{128, 64, 127}, {3, 1, 85}, {200, 100, 127}, {128, 129, 255},
                               {0, 200, 0},    {77, 0, 0}, {255, 255, 255}, {1, 1, 255}};
    for (const auto& aiCase : aaiCases)
        EXPECT_EQ(pubTable[aiCase[0] * 256 + aiCase[1]], aiCase[2]) << aiCase[0] << " " << aiCase[1];
    // Whole rule: c * (255 / a) in single precision, truncated, at most 255.
    for (int a = 1; a < 256; ++a)
    {
        // The scale is rounded to float once per alpha, as the rule in the comment above states.
        const float fScale = 255.0f / static_cast<float>(a);
        for (int c = 1; c < 256; ++c)
        {
            // volatile forces the product to be stored as a float, so it is rounded to single
            // precision before being compared, not kept at a wider precision.
            const volatile float fValue = static_cast<float>(c) * fScale;
            // Caps first, then truncates toward zero.
            const int iWant = fValue > 255.0f ? 255 : static_cast<int>(fValue);
            ASSERT_EQ(pubTable[a * 256 + c], iWant) << a << " " << c;
        }
    }
    pkScreen->Release();
    // A BM_ALPHA8 screen gets no division table, and the pointer reads as null.
    uDrw_Screen* pkA8 = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ALPHA8, 4, 4, 1, 0);
    ASSERT_NE(pkA8, nullptr);
    EXPECT_EQ(pkA8->m_ubaaDiv64kTable, nullptr);
    pkA8->Release();
}

TEST_F(ScreenTest, PostDivide)
{
    // The screen is 6 × 4, so a 3-wide source placed at x 4 runs past the right edge.
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 6, 4, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    // A 3 × 2 premultiplied source whose pixels the library allocates.
    uDrw_BitmapARGB32 kPremul(pkScreen, 3, 2, uDrw::BBT_UDRW);
    uB_UInt* puiPremul = static_cast<uB_UInt*>(kPremul.m_pkData);
    // Row 0 of the source: alpha 128 with channels 64, 32, 0; alpha 0; and a fully opaque pixel.
    puiPremul[0] = 0x80402000u;
    puiPremul[1] = 0x00FFFFFFu;
    puiPremul[2] = 0xFF123456u;
    // Row 1 of the source: alpha 1 with channels 1, and alpha 64 with channels 64; the screen
    // columns these land on are checked below.
    puiPremul[3] = 0x01010101u;
    puiPremul[4] = 0x40404040u;
    puiPremul[5] = 0x02020100u;
    // A known value, so that any pixel the post-divide does not write can be spotted.
    pkScreen->Clear(0x55555555u);

    // Neither bitmap locked: the first message; the source locked only: the second.
    testing::internal::CaptureStdout();
    // From source (0, 0) to destination (0, 0), 3 by 2; nothing is written, since only a message
    // is printed.
    pkScreen->PostDivideARGB32(&kPremul, 0, 0, 0, 0, 3, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[---] uDrw_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n");
    // With only the source locked, the screen's active buffer is named instead.
    kPremul.Lock();
    testing::internal::CaptureStdout();
    pkScreen->PostDivideARGB32(&kPremul, 0, 0, 0, 0, 3, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[---] uDrw_Screen::PostDivideARGB32: active screen buffer is not locked !\n");
    const uB_UInt* puiScreen = static_cast<const uB_UInt*>(pkScreen->GetActiveBitmap()->m_pkData);
    EXPECT_EQ(puiScreen[0], 0x55555555u);

    // A source of another type does nothing and says nothing.
    pkScreen->Lock();
    // The lock flag is set by hand so that the only difference from kPremul is the format.
    TestBitmap kRGB565(3, 2, uDrw::BM_RGB565);
    kRGB565.m_bLocked = true;
    testing::internal::CaptureStdout();
    // Neither an RGB565 source nor a null one prints anything or writes anything.
    pkScreen->PostDivideARGB32(&kRGB565, 0, 0, 0, 0, 3, 2);
    pkScreen->PostDivideARGB32(nullptr, 0, 0, 0, 0, 3, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(puiScreen[0], 0x55555555u);

    // Clipped at the right edge: destination x 4 leaves two columns.
    testing::internal::CaptureStdout();
    // From source (0, 0) to destination (4, 1), 3 by 2: only columns 4 and 5 fit, so source column
    // 2 is dropped.
    pkScreen->PostDivideARGB32(&kPremul, 0, 0, 4, 1, 3, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Row 1 of the 6-wide screen starts at word 6.
    const uB_UInt* puiRow1 = puiScreen + 6;
    EXPECT_EQ(puiRow1[4], 0x807F3F00u);  // alpha 128: 64 -> 127, 32 -> 63, 0 -> 0
    EXPECT_EQ(puiRow1[5], 0x00000000u);  // alpha 0: all channels 0
    // Column 3, left of the destination, keeps the cleared value.
    EXPECT_EQ(puiRow1[3], 0x55555555u);
    // Source row 1 lands on screen row 2, word 12: alpha 1, channel 1 gives 1 × 255 = 255 in each
    // channel.
    EXPECT_EQ(puiScreen[12 + 4], 0x01FFFFFFu);
    // Alpha 64, channel 64: 64 × (255/64) = 255.
    EXPECT_EQ(puiScreen[12 + 5], 0x40FFFFFFu);
    pkScreen->Unlock(0, 0, 0, 0);
    kPremul.Unlock(0, 0, 0, 0);
    pkScreen->Release();
}

TEST_F(ScreenTest, RenderStateFollowsTheView)
{
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 640, 480, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    // The render state lives in the screen and points back to it through m_kParent.
    uDrw_RenderState& rkState = pkScreen->RenderState;
    EXPECT_EQ(rkState.m_kParent, pkScreen);
    EXPECT_NE(rkState.GetPtr(uDrw_RenderState::I_TEXMATCACHE), nullptr);
    EXPECT_FALSE(rkState.GetBool(uDrw_RenderState::I_TEXMATVALID));
    // Marked valid by hand so the test can see that SetView clears it.
    rkState.Set(uDrw_RenderState::I_TEXMATVALID, true);
    pkScreen->SetView(1.0f, uDrw_Vector2(1.0f, 1.0f), uDrw_Vector2(0.0f, 0.0f), 1.0f, 5000.0f, 90.0f);
    // The value expected for a 640-wide screen with a 90 degree view angle.
    EXPECT_FLOAT_EQ(rkState.GetValue(uDrw_RenderState::BASEDEPTH), 160.0f);
    EXPECT_FALSE(rkState.GetBool(uDrw_RenderState::I_TEXMATVALID));
    // Bitmaps read the state of their screen; one without a screen reads zero.
    rkState.Set(uDrw_RenderState::LINEWIDTH, 2.5f);
    // A bitmap reads its values from its screen's render state, so a width set on the screen is
    // seen through the active buffer.
    EXPECT_EQ(pkScreen->GetActiveBitmap()->GetState(uDrw_RenderState::LINEWIDTH).vValue, 2.5f);
    // A bitmap with no screen has no state to read, and it reads zero.
    uDrw_BitmapARGB32 kLonely(nullptr, 2, 2, uDrw::BBT_UDRW);
    EXPECT_EQ(kLonely.GetState(uDrw_RenderState::I_LINPATFACTOR).uiValue, 0u);
    pkScreen->Release();
}

TEST_F(ScreenTest, TextureFactoryAndLevels)
{
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    struct Case
    {
        const char* pcName;
        uB_UInt uiWidth, uiHeight, uiMipMaps;
        bool bValid;
    };
    // Only powers of two are taken for width and height (48 and 3 fail, 1 × 1 passes), at most 10
    // extra mip levels are allowed, and 0xFFFFFFFF or a zero width fails.
    const Case akCases[] = {
        {"64 x 32", 64, 32, 0, true},         {"width 48", 48, 32, 0, false},     {"height 3", 4, 3, 0, false},
        {"10 mip maps", 8, 8, 10, true},      {"11 mip maps", 8, 8, 11, false},   {"no level", 8, 8, 0xFFFFFFFFu, false},
        {"width 0", 0, 8, 0, false},          {"1 x 1", 1, 1, 0, true},           {"format RGB565", 8, 8, 0, true},
    };
    for (const Case& k : akCases)
    {
        // Only the RGB565 case swaps the format; every other case uses ARGB32.
        const uB_UInt uiFormat = std::string(k.pcName) == "format RGB565" ? uDrw::BM_RGB565 : uDrw::BM_ARGB32;
        uDrw_Texture* pkTexture = pkScreen->CreateTexture(uiFormat, k.uiWidth, k.uiHeight, k.uiMipMaps);
        EXPECT_EQ(pkTexture != nullptr, k.bValid) << k.pcName;
        if (pkTexture != nullptr)
            pkTexture->Release();
    }
    uDrw_Texture* pkTexture = pkScreen->CreateTexture(uDrw::BM_ARGB32, 64, 32, 0);
    ASSERT_NE(pkTexture, nullptr);
    // Zero mip maps give one level; the masks are the size minus one, and the shifts are log2 of
    // the size: 64 gives 6 and 32 gives 5.
    EXPECT_EQ(pkTexture->m_uiLevels, 1u);
    EXPECT_EQ(pkTexture->GetWidthMask(), 63u);
    EXPECT_EQ(pkTexture->GetHeightMask(), 31u);
    EXPECT_EQ(pkTexture->GetPitchShift(), 6u);
    EXPECT_EQ(pkTexture->GetHeightShift(), 5u);
    EXPECT_EQ(pkTexture->GetWidth(), 64u);
    EXPECT_EQ(pkTexture->GetType(), static_cast<uB_UInt>(uDrw::BM_ARGB32));
    EXPECT_EQ(pkTexture->GetBitmap(1), nullptr);
    // Level 1 does not exist, so it can be neither fetched nor locked.
    EXPECT_EQ(pkTexture->Lock(1, false), nullptr);
    // Locking level 0 returns that level's bitmap and sets its lock flag.
    uDrw_Bitmap* pkLevel = pkTexture->Lock(0, false);
    EXPECT_EQ(pkLevel, pkTexture->GetBitmap(0));
    EXPECT_TRUE(pkLevel->m_bLocked);
    // A second lock with false while the level is locked is refused.
    EXPECT_EQ(pkTexture->Lock(0, false), nullptr);
    pkTexture->Unlock(0, 0, 63, 31);
    EXPECT_FALSE(pkLevel->m_bLocked);
    // After the unlock the level can be locked again, here with true.
    EXPECT_EQ(pkTexture->Lock(0, true), pkLevel);
    pkTexture->Unlock(0, 0, 0, 0);
    // Unlocking a second time with no lock held does nothing.
    pkTexture->Unlock(0, 0, 0, 0);  // no lock held: nothing
    pkTexture->Release();

    // 10 mip maps give 11 levels, level 0 included.
    uDrw_Texture* pkMips = pkScreen->CreateTexture(uDrw::BM_ARGB32, 16, 8, 10);
    ASSERT_NE(pkMips, nullptr);
    EXPECT_EQ(pkMips->m_uiLevels, 11u);
    EXPECT_EQ(pkMips->GetBitmap(10)->GetWidth(), 16u);  // every level has the full size
    // Level k gets the rectangle shifted right by k: level 1 gets 4 >> 1 = 2 and 12 >> 1 = 6, and
    // level 2 gets 6 >> 2 = 1 for max y.
    pkMips->SetCliprect(4, 2, 12, 6);
    EXPECT_EQ(pkMips->GetBitmap(0)->GetClipMaxX(), 12u);
    EXPECT_EQ(pkMips->GetBitmap(1)->GetClipMinX(), 2u);
    EXPECT_EQ(pkMips->GetBitmap(1)->GetClipMaxX(), 6u);
    EXPECT_EQ(pkMips->GetBitmap(2)->GetClipMaxY(), 1u);
    // The aspect is copied to every level and read back from the texture.
    pkMips->SetAspect(1.5f);
    EXPECT_EQ(pkMips->GetBitmap(10)->GetAspect(), 1.5f);
    EXPECT_EQ(pkMips->GetAspect(), 1.5f);
    pkMips->Release();
    pkScreen->Release();
}

TEST_F(ScreenTest, PatternFactoryAndInterpolation)
{
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    uDrw_ColorARGB32 auiKeys[2] = {0xFF000000u, 0xFFFFFFFFu};
    // Zero keys, or a null key array, give no pattern.
    EXPECT_EQ(pkScreen->CreatePattern(auiKeys, 0, nullptr), nullptr);
    EXPECT_EQ(pkScreen->CreatePattern(nullptr, 2, nullptr), nullptr);
    // Black and white keys, with no bitmap to convert the colours.
    uDrw_Pattern* pkPattern = pkScreen->CreatePattern(auiKeys, 2, nullptr);
    ASSERT_NE(pkPattern, nullptr);
    // The colours rise from black to white by entry 128 and fall back to black at 255; the steps
    // are not linear (entry 64 is 0x0F, entry 96 is 0x87).
    const int aiIndex[] = {0, 64, 96, 127, 128, 160, 192, 255};
    const uint32_t auiWant[] = {0xFF000000u, 0xFF0F0F0Fu, 0xFF878787u, 0xFFFEFEFEu,
                                0xFFFFFFFFu, 0xFFFEFEFEu, 0xFFEFEFEFu, 0xFF000000u};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(pkPattern->GetColors()[aiIndex[i]], auiWant[i]) << aiIndex[i];
    // aclColors2 holds aclColors in reverse order.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(pkPattern->aclColors2[255 - i], pkPattern->aclColors[i]) << i;
    // The reversed table directly follows the pattern.
    EXPECT_EQ(pkPattern->GetColors() + 256, pkPattern->aclColors2);
    pkPattern->Release();

    // One key colour: every entry is that colour as the bitmap converts it. An A5_2 surface
    // turns colours into (r + 2g + b) >> 2.
    uDrw_ColorARGB32 uiOne = 0x80402010u;
    // One key and no bitmap: all 256 entries are the key, unconverted.
    uDrw_Pattern* pkOne = pkScreen->CreatePattern(&uiOne, 1, nullptr);
    ASSERT_NE(pkOne, nullptr);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(pkOne->aclColors[i], 0x80402010u) << i;
    pkOne->Release();
    // A 2 × 2 A5_2 bitmap, used only to convert the key colour.
    uDrw_Bitmap* pkA52 = pkScreen->CreateBitmap(uDrw::BM_ALPHA5_2, 2, 2, uDrw::BBT_UDRW, nullptr);
    ASSERT_NE(pkA52, nullptr);
    uDrw_Pattern* pkGrey = pkScreen->CreatePattern(&uiOne, 1, pkA52);
    ASSERT_NE(pkGrey, nullptr);
    // (0x40 + 2 × 0x20 + 0x10) >> 2 = 144 >> 2 = 36; entry 17 stands for any entry.
    EXPECT_EQ(pkGrey->aclColors[17], static_cast<uDrw_Color>((0x40 + 2 * 0x20 + 0x10) >> 2));
    pkGrey->Release();
    pkA52->Release();

    // More key colours than entries: each entry takes the colour its position falls on.
    std::vector<uDrw_ColorARGB32> kMany(512);
    // Each key carries its index in its low bits, so the key an entry took can be read from it.
    for (size_t i = 0; i < kMany.size(); ++i)
        kMany[i] = 0xFF000000u | static_cast<uint32_t>(i);
    // 512 keys for 256 entries, so entry i holds key 2i.
    uDrw_Pattern* pkMany = pkScreen->CreatePattern(kMany.data(), 512, nullptr);
    ASSERT_NE(pkMany, nullptr);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(pkMany->aclColors[i], kMany[2 * i]) << i;
    pkMany->Release();
    pkScreen->Release();
}

TEST_F(ScreenTest, A5_2Surface)
{
    uDrw_Screen* pkScreen = Lib()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 8, 8, 1, 0);
    ASSERT_NE(pkScreen, nullptr);
    uDrw_Bitmap* pkShape = pkScreen->CreateBitmap(uDrw::BM_ALPHA5_2, 4, 3, uDrw::BBT_UDRW, nullptr);
    ASSERT_NE(pkShape, nullptr);
    // An A5_2 surface reports no alpha.
    EXPECT_FALSE(pkShape->HasAlpha());
    // Only the low byte of the colour is kept, so all 4 × 3 = 12 bytes become 0xFC.
    pkShape->Clear(0x123456FCu);
    const uB_UByte* pubData = static_cast<const uB_UByte*>(pkShape->m_pkData);
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(pubData[i], 0xFC) << i;
    // Drawing into it changes nothing.
    pkShape->FillRect(4, 3, 0, 0, 0xFFFFFFFFu, 0);
    // Neither the line nor a blit of the surface onto itself writes anything.
    pkShape->DrawLine(uDrw_Vector2(0, 0), uDrw_Vector2(3, 2), 0x06, 0, 1.0f, 1.0f);
    pkShape->Blit(pkShape, 4, 3, 0, 0, 0, 0, 0, 255, 0);
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(pubData[i], 0xFC) << i;
    // (100 + 2 × 50 + 10) >> 2 = 210 >> 2 = 52.
    EXPECT_EQ(pkShape->ColorFromRGB(100, 50, 10), static_cast<uDrw_Color>((100 + 100 + 10) >> 2));
    // The alpha argument plays no part, so the result is the same 52.
    EXPECT_EQ(pkShape->ColorFromARGB(0, 100, 50, 10), static_cast<uDrw_Color>(52));
    uB_UByte r = 0, g = 0, b = 0;
    // Red and blue both come from the low byte 0x34.
    EXPECT_TRUE(pkShape->ColorToRGB(0x1234u, r, g, b));
    EXPECT_EQ(r, 0x34);
    EXPECT_EQ(b, 0x34);
    // Locking returns the surface's own memory and sets its flag.
    EXPECT_EQ(pkShape->Lock(), pkShape->m_pkData);
    EXPECT_TRUE(pkShape->m_bLocked);
    pkShape->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pkShape->m_bLocked);

    // Solid outline bytes: nothing as coverage, the outline colour in two colours.
    pkScreen->Clear(0xFF102030u);
    // The shape is blitted at (0, 0), colored at (4, 0) and blitted in two colours at (0, 4); each
    // result is read at that spot's top-left pixel.
    pkScreen->Blit(pkShape, 4, 3, 0, 0, 0, 0, 0, 255, 0);
    pkScreen->BlitColor(pkShape, 4, 3, 0, 0, 4, 0, 0xFFFFFFFFu, 0, 255);
    pkScreen->Blit2Color(pkShape, 4, 3, 0, 0, 0, 4, 0xFFAABBCCu, 0xFF000000u, 0, 255);
    const uB_UInt* puiScreen = static_cast<const uB_UInt*>(pkScreen->GetActiveBitmap()->m_pkData);
    // The plain blit leaves opaque black.
    EXPECT_EQ(puiScreen[0], 0xFF000000u);
    // BlitColor treats the 0xFC bytes as no coverage, so the cleared colour stays.
    EXPECT_EQ(puiScreen[4], 0xFF102030u);
    // Blit2Color puts the first of its two colours there.
    EXPECT_EQ(puiScreen[4 * 8], 0xFFAABBCCu);
    pkShape->Release();

    // Constant data is never written.
    const uB_UByte aubRom[4] = {1, 2, 3, 4};
    // BBT_ROM wraps constant data; the const_cast exists only to fit the constructor.
    uDrw_BitmapA5_2 kRom(pkScreen, 2, 2, uDrw::BBT_ROM, const_cast<uB_UByte*>(aubRom));
    kRom.Clear(0);
    // Clear left the read-only bytes untouched.
    EXPECT_EQ(aubRom[3], 4);
    pkScreen->Release();
}
