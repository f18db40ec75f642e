// Tests of the ARGB4444 surface: the screen's factory, the lock scan, colours, the debug font, the rules' examples, unsafe asks refused, and the guard band of every drawing operation.
#include "BlitReference.h"
#include "RLEImageBuilder.h"

#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32RLE8.h"
#include "uDrw_Screen.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace BlitRef;

namespace
{
// Shorthand for the format under test, used for surfaces, sources and screens alike.
const uB_UInt ARGB4444 = uDrw::BM_ARGB4444;

class ARGB4444Test : public testing::Test
{
protected:
    // The 4 x 4 ARGB32 screen is made on the first call and reused for the rest of the test;
    // TearDown releases it only if it was made.
    uDrw_Screen* Screen()
    {
        if (m_pkScreen == nullptr)
            m_pkScreen = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 4, 4, 1, 0);
        return m_pkScreen;
    }
    void TearDown() override
    {
        if (m_pkScreen != nullptr)
            m_pkScreen->Release();
    }

    LibraryScope m_kLib;
    uDrw_Screen* m_pkScreen = nullptr;
};

// A source of one type whose every pixel is the raw value given.
std::unique_ptr<RawSurface> Solid(uB_UInt uiType, int w, int h, uint32_t uiRaw)
{
    // Every pixel is set one by one through SetRaw to uiRaw; the caller owns the source through
    // the unique_ptr.
    std::unique_ptr<RawSurface> pk(new RawSurface(uiType, static_cast<uB_UInt>(w), static_cast<uB_UInt>(h)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pk->SetRaw(x, y, uiRaw);
    return pk;
}
}  // namespace

TEST_F(ARGB4444Test, ScreenMakesTypeTenOverItsOwnOrTheCallersMemory)
{
    ASSERT_NE(nullptr, Screen());
    std::vector<uint16_t> kMine(6 * 3, 0x1234u);
    // Memory is sampled before any bitmap, so each release can be checked against it.
    const size_t tBefore = uB_GetUsedMemory();
    uDrw_Bitmap* pkOwn = Screen()->CreateBitmap(ARGB4444, 6, 3, uDrw::BBT_UDRW, nullptr);
    ASSERT_NE(nullptr, pkOwn);
    EXPECT_EQ(ARGB4444, pkOwn->GetType());
    // Two bytes a pixel: a 6-pixel row has a pitch of 12.
    EXPECT_EQ(12u, pkOwn->GetPitch());
    EXPECT_EQ(Screen(), pkOwn->GetScreen());
    pkOwn->Release();
    EXPECT_EQ(tBefore, uB_GetUsedMemory());

    // The caller's buffer is used and stays his; without one his buffer type yields no surface.
    uDrw_Bitmap* pkMine = Screen()->CreateBitmap(ARGB4444, 6, 3, uDrw::BBT_RAM, kMine.data());
    ASSERT_NE(nullptr, pkMine);
    EXPECT_EQ(kMine.data(), pkMine->m_pkData);
    pkMine->Clear(0xF0F0u);
    pkMine->Release();
    EXPECT_EQ(std::vector<uint16_t>(6 * 3, 0xF0F0u), kMine);
    // BBT_RAM with no buffer yields no surface at all.
    EXPECT_EQ(nullptr, Screen()->CreateBitmap(ARGB4444, 6, 3, uDrw::BBT_RAM, nullptr));
    // Refused sizes, as for every format.
    for (const auto& k : {std::make_pair(0u, 3u), std::make_pair(6u, 0u), std::make_pair(40000u, 2u)})
        EXPECT_EQ(nullptr, Screen()->CreateBitmap(ARGB4444, k.first, k.second, uDrw::BBT_UDRW, nullptr)) << k.first;
    // Zero width, zero height and a side of 40000 are all refused without taking memory.
    EXPECT_EQ(tBefore, uB_GetUsedMemory());

    // A screen of the format draws into its buffer.
    uDrw_Screen* pk4444 = m_kLib.Get()->CreateScreen(uDrw::SL_DEFAULT, ARGB4444, 8, 2, 1, 0);
    ASSERT_NE(nullptr, pk4444);
    pk4444->FillRect(8, 2, 0, 0, 0xFF112233u, 0);
    // The opaque 0xFF112233 is stored as the top nibble of each byte, 0xF123; index 15 is the last
    // pixel of the 8 x 2 buffer.
    EXPECT_EQ(0xF123u, static_cast<const uint16_t*>(pk4444->GetActiveBitmap()->m_pkData)[15]);
    pk4444->Release();
}

TEST_F(ARGB4444Test, UnlockScansEveryPixelForAlpha)
{
    // Wide rows and an odd count: the wide scan and its tail both see the pixel.
    for (const uB_UInt uiW : {3u, 37u})
    {
        GuardedSurface kDst(ARGB4444, uiW, 3);
        uDrw_Bitmap& s = kDst.S();
        EXPECT_TRUE(s.HasAlpha()) << "new";
        // 0xF123 has alpha nibble F, so after a full unlock the surface counts as opaque.
        s.Clear(0xF123u);
        s.Lock();
        s.Unlock(0, 0, 0, 0);
        EXPECT_FALSE(s.HasAlpha()) << "opaque";
        // The rectangle is not used: a pixel outside it still counts.
        kDst.Set(static_cast<int>(uiW) - 1, 2, 0xE123u);
        s.Lock();
        s.Unlock(0, 0, 1, 1);
        EXPECT_TRUE(s.HasAlpha()) << "alpha nibble E at the last pixel, width " << uiW;
        kDst.Set(static_cast<int>(uiW) - 1, 2, 0xF000u);
        // This Unlock comes without a Lock, and its scan still runs and clears the flag.
        s.Unlock(0, 0, 0, 0);
        EXPECT_FALSE(s.HasAlpha());
        EXPECT_TRUE(kDst.GuardsIntact());
    }
    // No pixels, no alpha, no scan.
    uDrw_BitmapARGB4444 kNone(nullptr, 4, 4, uDrw::BBT_RAM);
    // With no buffer there is nothing to scan, and HasAlpha reports false.
    kNone.Unlock(0, 0, 0, 0);
    EXPECT_FALSE(kNone.HasAlpha());
}

TEST_F(ARGB4444Test, ClearOfThreeByThreeWritesEighteenBytes)
{
    GuardedSurface kDst(ARGB4444, 3, 3);
    // A clip of the centre pixel alone, which Clear disregards.
    kDst.S().SetCliprect(1, 1, 1, 1);
    // Only the low 16 bits of the colour, 0x5A7E, are stored: 9 pixels of 2 bytes are the 18 bytes
    // of the name.
    kDst.S().Clear(0xABCD5A7Eu);
    EXPECT_EQ(std::vector<uint32_t>(9, 0x5A7Eu), kDst.Pixels());
    EXPECT_TRUE(kDst.GuardsIntact());
}

TEST_F(ARGB4444Test, Colours)
{
    uDrw_BitmapARGB4444 k(nullptr, 1, 1, uDrw::BBT_RAM);
    // ColorFromARGB keeps the top nibble of each byte in the order a, r, g, b: 0x80, 0xFF, 0x00,
    // 0x7F give 8, F, 0, 7.
    EXPECT_EQ(0x8F07u, k.ColorFromARGB(0x80, 0xFF, 0x00, 0x7F));
    EXPECT_EQ(0xFFFFu, k.ColorFromRGB(0xFF, 0xFF, 0xFF));
    // ColorFromRGB puts F in the alpha nibble: 0x8F, 0xA0, 0x1F give 0xF8A1.
    EXPECT_EQ(0xF8A1u, k.ColorFromRGB(0x8F, 0xA0, 0x1F));
    uB_UByte r = 1, g = 1, b = 1;
    // ColorToRGB widens each nibble by repeating it, F to 0xFF and 7 to 0x77.
    EXPECT_TRUE(k.ColorToRGB(0x0F70u, r, g, b));
    EXPECT_EQ(0xFF, r);
    EXPECT_EQ(0x77, g);
    EXPECT_EQ(0x00, b);
    // Premultiply works on a 32-bit ARGB value: at alpha 0x80 the bytes FF, 80, 40 become 80, 40,
    // 20.
    EXPECT_EQ(0x80804020u, uDrw_BitmapARGB4444::Premultiply(0x80FF8040u));
    EXPECT_EQ(0x00000000u, uDrw_BitmapARGB4444::Premultiply(0x00FFFFFFu));
}

TEST_F(ARGB4444Test, FillRectAtAlphaZero)
{
    GuardedSurface kDst(ARGB4444, 2, 1);
    kDst.Set(0, 0, 0x3456u);
    kDst.Set(1, 0, 0x0ABCu);
    // At alpha 0 without the flag the colour nibbles stay and the alpha nibble becomes F: 0x3456
    // turns into 0xF456.
    kDst.S().FillRect(2, 1, 0, 0, 0x00FF0000u, 0);
    EXPECT_EQ((std::vector<uint32_t>{0xF456u, 0xFABCu}), kDst.Pixels()) << "colours kept, made opaque";
    // With BLIT_COPY_ONLY_ALPHA the colour is stored as its nibbles, 0x00FF8040 giving 0x0F84.
    kDst.S().FillRect(2, 1, 0, 0, 0x00FF8040u, uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA);
    EXPECT_EQ((std::vector<uint32_t>{0x0F84u, 0x0F84u}), kDst.Pixels()) << "transparent pixels of the colour";
}

namespace
{
const uB_Flag KEY = uDrw_Bitmap::BLIT_COLORKEY, BILINEAR = uDrw_Bitmap::BLIT_BILINEAR;

// One drawing call into a 4 x 4 ARGB4444 surface whose pixels all start at uiStart.
struct ARGB4444Example
{
    const char* pcName;
    uint32_t uiStart;
    // Performs the case's one drawing call on the surface passed in.
    std::function<void(uDrw_Bitmap&)> fnDraw;
    uint32_t uiWant;  // pixel (0, 0) afterwards
};

// Copies a 2 x 2 solid source to the origin with the given flags, global alpha and colour key.
void Blit(uDrw_Bitmap& d, uB_UInt uiType, uint32_t uiRaw, uB_Flag ulFlags, int iAlpha, uDrw_Color cKey)
{
    d.Blit(Solid(uiType, 2, 2, uiRaw).get(), 2, 2, 0, 0, 0, 0, ulFlags, static_cast<uB_UByte>(iAlpha), cKey);
}
// Draws a 2 x 2 solid source through a 2 x 2 BM_ALPHA5_2 mask whose every byte is uiMask, with no
// flags.
void Masked(uDrw_Bitmap& d, uB_UInt uiType, uint32_t uiRaw, uint32_t uiMask, int iAlpha)
{
    d.BlitAlpha(Solid(uiType, 2, 2, uiRaw).get(), Solid(uDrw::BM_ALPHA5_2, 2, 2, uiMask).get(), 2, 2, 0, 0, 0, 0, 0,
                static_cast<uB_UByte>(iAlpha));
}
// A 2 x 2 source of one pixel stretched onto 4 x 4 (a source one pixel wide with bOneWide).
void Stretch(uDrw_Bitmap& d, uB_UInt uiType, uint32_t uiRaw, uB_Flag ulFlags, int iAlpha = 255, uDrw_Color cKey = 0,
             bool bOneWide = false)
{
    // With bOneWide only the first source column is read, so the stretch works from a region one
    // pixel wide.
    const uB_UInt uiW = bOneWide ? 1 : 2;
    d.StretchBlit(Solid(uiType, 2, 2, uiRaw).get(), uiW, 2, 0, 0, 4, 4, 0, 0, ulFlags, static_cast<uB_UByte>(iAlpha),
                  cKey);
}
}  // namespace

TEST_F(ARGB4444Test, ExamplesOfTheRules)
{
    // At full global alpha ARGB32 0x10FF8040 becomes 0xFF84, its colour nibbles F, 8, 4 made
    // opaque; A8 0x9A becomes 9 in every colour nibble; RGB565 0xF800 becomes full red, 0xFF00.
    const uB_UInt ARGB32 = uDrw::BM_ARGB32, A8 = uDrw::BM_ALPHA8, A5_2 = uDrw::BM_ALPHA5_2, RGB565 = uDrw::BM_RGB565;
    // The key compares the colour nibbles alone: sources 0x0123 and 0xF123 are both skipped by key
    // 0x0123, also at global alpha 128, while key 0xF123 does not skip the source 0x0123.
    const ARGB4444Example akCases[] = {
        // Plain blits of its own pixels: a copy with alpha; a key meets the colour nibbles alone.
        {"own copy keeps alpha", 0xF000u, [](uDrw_Bitmap& d) { Blit(d, ARGB4444, 0x3ABCu, 0, 255, 0); }, 0x3ABCu},
        {"key 0123 skips alpha 0", 0x5555u, [](uDrw_Bitmap& d) { Blit(d, ARGB4444, 0x0123u, KEY, 255, 0x0123u); },
         0x5555u},
        {"key 0123 skips alpha F", 0x5555u, [](uDrw_Bitmap& d) { Blit(d, ARGB4444, 0xF123u, KEY, 255, 0x0123u); },
         0x5555u},
        {"key 0123 skips at alpha 128", 0x5555u,
         [](uDrw_Bitmap& d) { Blit(d, ARGB4444, 0xF123u, KEY, 128, 0x0123u); }, 0x5555u},
        {"key F123 never matches", 0x5555u, [](uDrw_Bitmap& d) { Blit(d, ARGB4444, 0x0123u, KEY, 255, 0xF123u); },
         0x0123u},
        // Other sources at full global alpha: their colour, opaque.
        {"ARGB32 at 255 ignores its alpha", 0x0000u, [](uDrw_Bitmap& d) { Blit(d, ARGB32, 0x10FF8040u, 0, 255, 0); },
         0xFF84u},
        {"A8 is opaque grey", 0x0000u, [](uDrw_Bitmap& d) { Blit(d, A8, 0x9Au, 0, 255, 0); }, 0xF999u},
        {"RGB565 fields truncated", 0x0000u, [](uDrw_Bitmap& d) { Blit(d, RGB565, 0xF800u, 0, 255, 0); }, 0xFF00u},
        // Alpha blits with an A5_2 mask: all state 0 leaves the pixel on both paths; an opaque
        // byte stores an RGB565 white as white.
        {"RGB565 under state 0", 0x1234u, [](uDrw_Bitmap& d) { Masked(d, RGB565, 0xFFFFu, 0xF8u, 255); }, 0x1234u},
        {"RGB565 under state 0 at 128", 0x1234u, [](uDrw_Bitmap& d) { Masked(d, RGB565, 0xFFFFu, 0xF8u, 128); },
         0x1234u},
        {"A5_2 under state 0", 0x1234u, [](uDrw_Bitmap& d) { Masked(d, A5_2, 0x06u, 0x00u, 255); }, 0x1234u},
        {"A5_2 under state 0 at 128", 0x1234u, [](uDrw_Bitmap& d) { Masked(d, A5_2, 0x06u, 0x00u, 128); }, 0x1234u},
        {"RGB565 white under an opaque byte", 0x1234u, [](uDrw_Bitmap& d) { Masked(d, RGB565, 0xFFFFu, 0xFEu, 255); },
         0xFFFFu},
        // Two colours: state 6 writes the second colour's four high nibbles.
        {"two colours state 6", 0x1234u,
         [](uDrw_Bitmap& d) {
             // State 6 in each mask byte picks the second colour 0x7F2080F0, whose top nibbles 7,
             // 2, 8, F give 0x728F.
             d.Blit2Color(Solid(A5_2, 2, 2, 0x06u).get(), 2, 2, 0, 0, 0, 0, 0xC0FF8040u, 0x7F2080F0u, 0, 255);
         },
         0x728Fu},
        // Stretched: nearest carries colour only, the filter carries the sample's alpha.
        {"ARGB32 nearest", 0x0000u, [](uDrw_Bitmap& d) { Stretch(d, ARGB32, 0x80FF0000u, 0); }, 0xFF00u},
        {"ARGB32 filtered", 0x0000u, [](uDrw_Bitmap& d) { Stretch(d, ARGB32, 0x80FF0000u, BILINEAR); }, 0x8F00u},
        {"A8 nearest", 0x0000u, [](uDrw_Bitmap& d) { Stretch(d, A8, 0x80u, 0); }, 0xF888u},
        {"A8 filtered", 0x0000u, [](uDrw_Bitmap& d) { Stretch(d, A8, 0x80u, BILINEAR); }, 0x8888u},
        {"A5_2 state 6", 0x0000u, [](uDrw_Bitmap& d) { Stretch(d, A5_2, 0x06u, 0); }, 0xFFFFu},
        {"A5_2 bit 1 clear", 0x1234u, [](uDrw_Bitmap& d) { Stretch(d, A5_2, 0xFCu, 0); }, 0xF000u},
        {"RGB565 red", 0x0000u, [](uDrw_Bitmap& d) { Stretch(d, RGB565, 0xF800u, 0); }, 0xFF00u},
        {"RGB565 key with bit 16, nearest", 0x1234u, [](uDrw_Bitmap& d) { Stretch(d, RGB565, 0xF800u, KEY, 255, 0x1F800u); },
         0xFF00u},
        {"RGB565 key with bit 16, filtered", 0x1234u,
         [](uDrw_Bitmap& d) { Stretch(d, RGB565, 0xF800u, KEY | BILINEAR, 255, 0x1F800u); }, 0x1234u},
        {"one pixel wide samples nearest", 0x0000u,
         [](uDrw_Bitmap& d) { Stretch(d, ARGB32, 0x80FF0000u, BILINEAR, 255, 0, true); }, 0xFF00u},
        {"own key skips on the filtered path", 0x5555u,
         [](uDrw_Bitmap& d) { Stretch(d, ARGB4444, 0xF123u, KEY | BILINEAR, 255, 0x0123u); }, 0x5555u},
        {"own key skips on the nearest path", 0x5555u,
         [](uDrw_Bitmap& d) { Stretch(d, ARGB4444, 0xF123u, KEY, 255, 0x0123u); }, 0x5555u},
        {"alpha 0 keeps the pixel, nearest", 0x8123u, [](uDrw_Bitmap& d) { Stretch(d, ARGB32, 0xFFFFFFFFu, 0, 0); },
         0x8123u},
        {"alpha 0 keeps the pixel, filtered", 0x8123u,
         [](uDrw_Bitmap& d) { Stretch(d, ARGB32, 0xFFFFFFFFu, BILINEAR, 0); }, 0x8123u},
    };
    // For stretches, nearest turns ARGB32 0x80FF0000 into opaque 0xFF00 and the filter into
    // 0x8F00; one source column with BILINEAR still gives 0xFF00; key 0x1F800 skips RGB565 red on
    // the filtered path only; global alpha 0 keeps the start pixel on both paths.
    for (const ARGB4444Example& k : akCases)
    {
        // Each case starts from a fresh guarded 4 x 4 surface filled with uiStart, so no case sees
        // another's pixels.
        GuardedSurface kDst(ARGB4444, 4, 4);
        kDst.S().Clear(k.uiStart);
        k.fnDraw(kDst.S());
        EXPECT_EQ(k.uiWant, kDst.Get(0, 0)) << k.pcName << std::hex << ": " << kDst.Get(0, 0);
        EXPECT_TRUE(kDst.GuardsIntact()) << k.pcName;
    }
}

// Run-length images: each source pixel a block of the magnification, a palette alpha of 0
// leaving its block, a global alpha of 1 leaving every pixel.
TEST_F(ARGB4444Test, RunLengthImagesCoverBlocks)
{
    // The second pixel has alpha 0 and is the one whose block must stay untouched.
    const std::vector<uB_UInt> kPixels = {0xFFFF0000u, 0x00FFFFFFu, 0xFF00FF00u, 0xFF0000FFu};
    std::vector<uB_UByte> kImage = rleimage::MakeImageFromPixels(8, 2, 2, kPixels);
    // The run-length source reads the built bytes in place from kImage.
    uDrw_BitmapRGB32RLE8 kSrc(nullptr, 2, 2, uDrw::BBT_RAM, kImage.data());
    const uint32_t auiWant[4] = {0xFF00u, 0x1234u, 0xF0F0u, 0xF00Fu};
    GuardedSurface kDst(ARGB4444, 5, 7);
    kDst.S().Clear(0x1234u);
    // Stretching 2 x 2 onto 4 x 6 makes each source pixel a block 2 wide and 3 tall.
    kDst.S().StretchBlit(&kSrc, 2, 2, 0, 0, 4, 6, 0, 0, 0, 255, 0);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
        {
            // Pixel (x, y) belongs to source pixel (x / 2, y / 3), so red 0xFFFF0000 shows as
            // 0xFF00 and blue as 0xF00F; column 4 and row 6 lie outside the 4 x 6 target and keep
            // 0x1234.
            const uint32_t uiWant = x < 4 && y < 6 ? auiWant[(y / 3) * 2 + x / 2] : 0x1234u;
            EXPECT_EQ(uiWant, kDst.Get(x, y)) << x << "," << y;
        }
    const std::vector<uint32_t> kBefore = kDst.Pixels();
    // At global alpha 1 neither the stretch nor the plain blit may change a pixel.
    kDst.S().StretchBlit(&kSrc, 2, 2, 0, 0, 4, 6, 0, 0, 0, 1, 0);
    kDst.S().Blit(&kSrc, 2, 2, 0, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(kBefore, kDst.Pixels()) << "global alpha 1";
    EXPECT_TRUE(kDst.GuardsIntact());
}

// Asks that would read past a bitmap or draw what no rule defines are refused: each draws
// nothing, and its neighbour in the table shows that the call itself draws.
TEST_F(ARGB4444Test, UnsafeAsksDrawNothing)
{
    const uB_UInt A8 = uDrw::BM_ALPHA8, A5_2 = uDrw::BM_ALPHA5_2;
    // A 4 x 4 run-length image of opaque white, shared by the last four cases.
    std::vector<uB_UByte> kImage = rleimage::MakeImageFromPixels(8, 4, 4, std::vector<uB_UInt>(16, 0xFFFFFFFFu));
    uDrw_BitmapRGB32RLE8 kRLE(nullptr, 4, 4, uDrw::BBT_RAM, kImage.data());
    struct Case
    {
        const char* pcName;
        std::function<void(uDrw_Bitmap&)> fnDraw;
        int iWantDrawn;  // pixels changed on the black 4 x 4 surface
    };
    // Where a case is refused, a neighbour makes the same call in a form that draws: 16 pixels for
    // the full 4 x 4, 4 for a 2 x 2 mask.
    const Case akCases[] = {
        // Two-colour codes only from A5_2 images, scaled and rotated too.
        {"StretchBlit2Color from A8",
         [](uDrw_Bitmap& d) {
             d.StretchBlit2Color(Solid(A8, 2, 2, 0x06u).get(), 2, 2, 0, 0, 4, 4, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 255);
         },
         0},
        {"StretchBlit2Color from A5_2",
         [](uDrw_Bitmap& d) {
             d.StretchBlit2Color(Solid(A5_2, 2, 2, 0x06u).get(), 2, 2, 0, 0, 4, 4, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 0,
                                 255);
         },
         16},
        {"RotBlit2Color from A8",
         [](uDrw_Bitmap& d) {
             d.RotBlit2Color(Solid(A8, 4, 4, 0x06u).get(), 4, 4, 0, 0, 0.0f, 0.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0.0f, 0,
                             1.0f, 1.0f, 0.0f, 0.0f, 255);
         },
         0},
        {"RotBlit2Color from A5_2",
         [](uDrw_Bitmap& d) {
             d.RotBlit2Color(Solid(A5_2, 4, 4, 0x06u).get(), 4, 4, 0, 0, 0.0f, 0.0f, 0xFFFFFFFFu, 0xFFFFFFFFu, 0.0f, 0,
                             1.0f, 1.0f, 0.0f, 0.0f, 255);
         },
         16},
        // A mask smaller than the source bounds the blit, with or without BLIT_NOCLIP.
        {"mask of 2 x 2 under a 4 x 4 source",
         [](uDrw_Bitmap& d) {
             d.BlitAlpha(Solid(uDrw::BM_RGB32, 4, 4, 0xFFFFFFu).get(), Solid(A8, 2, 2, 0xFFu).get(), 4, 4, 0, 0, 0, 0, 0,
                         255);
         },
         4},
        {"mask of 2 x 2 under a 4 x 4 source, no clipping",
         [](uDrw_Bitmap& d) {
             d.BlitAlpha(Solid(uDrw::BM_RGB32, 4, 4, 0xFFFFFFu).get(), Solid(A8, 2, 2, 0xFFu).get(), 4, 4, 0, 0, 0, 0,
                         uDrw_Bitmap::BLIT_NOCLIP, 255);
         },
         4},
        {"mask of 2 x 2 under an RGB565 source, no clipping, copying alpha",
         [](uDrw_Bitmap& d) {
             d.BlitAlpha(Solid(uDrw::BM_RGB565, 4, 4, 0xFFFFu).get(), Solid(A8, 2, 2, 0xFFu).get(), 4, 4, 0, 0, 0, 0,
                         uDrw_Bitmap::BLIT_NOCLIP | uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA, 255);
         },
         4},
        // No mask: only an ARGB32 image is its own.
        {"A8 without a mask",
         [](uDrw_Bitmap& d) { d.BlitAlpha(Solid(A8, 4, 4, 0xFFu).get(), nullptr, 4, 4, 0, 0, 0, 0, 0, 255); }, 0},
        {"ARGB32 without a mask",
         [](uDrw_Bitmap& d) {
             d.BlitAlpha(Solid(uDrw::BM_ARGB32, 4, 4, 0xFFFFFFFFu).get(), nullptr, 4, 4, 0, 0, 0, 0, 0, 255);
         },
         16},
        // An RGB32 image is no run-length image to take the mask's place.
        {"RGB32 under a run-length mask, stretched",
         [&](uDrw_Bitmap& d) {
             d.StretchBlitAlpha(Solid(uDrw::BM_RGB32, 4, 4, 0xFFFFFFu).get(), &kRLE, 4, 4, 0, 0, 4, 4, 0, 0, 0, 255);
         },
         0},
        // A run-length image shrunk has a magnification of 0.
        {"run-length image shrunk", [&](uDrw_Bitmap& d) { d.StretchBlit(&kRLE, 4, 4, 0, 0, 2, 2, 0, 0, 0, 255, 0); }, 0},
        {"run-length image shrunk at alpha 128",
         [&](uDrw_Bitmap& d) { d.StretchBlit(&kRLE, 4, 4, 0, 0, 3, 2, 0, 0, 0, 128, 0); }, 0},
        {"run-length image at its size", [&](uDrw_Bitmap& d) { d.StretchBlit(&kRLE, 4, 4, 0, 0, 4, 4, 0, 0, 0, 255, 0); },
         16},
    };
    for (const Case& k : akCases)
    {
        GuardedSurface kDst(ARGB4444, 4, 4);
        // The surface starts at 0, so the count of nonzero pixels afterwards is the number drawn.
        kDst.S().Clear(0);
        k.fnDraw(kDst.S());
        int iDrawn = 0;
        for (uint32_t p : kDst.Pixels())
            iDrawn += p != 0;
        EXPECT_EQ(k.iWantDrawn, iDrawn) << k.pcName;
        EXPECT_TRUE(kDst.GuardsIntact()) << k.pcName;
    }
}

// Seeded blits of every kind and source, placed partly outside a clip rectangle with a guard
// band around it: nothing outside the clip rectangle changes, nothing past the memory (ASan
// watches the reads).
TEST_F(ARGB4444Test, BlitsKeepTheGuardBand)
{
    // A 48 x 40 surface with an inclusive clip box of columns 6..41 and rows 5..33.
    const int W = 48, H = 40, X0 = 6, Y0 = 5, X1 = 41, Y1 = 33;
    // Eight source types, each also pickable as a mask.
    const uB_UInt akTypes[] = {uDrw::BM_RGB32, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, uDrw::BM_RGB565,
                               uDrw::BM_ALPHA5_2, ARGB4444, uDrw::BM_RGB555, uDrw::BM_ALPHA1};
    Rng kRng(0x4444u);
    std::vector<std::unique_ptr<RawSurface>> kSources;
    for (const uB_UInt t : akTypes)
    {
        // Each source is 19 x 13 and filled from the Rng seeded with 0x4444, as is everything
        // below.
        kSources.emplace_back(new RawSurface(t, 19, 13));
        Fill(*kSources.back(), kRng, 0x06u);
    }
    GuardedSurface kDst(ARGB4444, W, H);
    kDst.S().SetCliprect(X0, Y0, X1, Y1);
    // Random 16-bit pixels across the whole surface, so almost any write shows as a change.
    for (int i = 0; i < W * H; ++i)
        kDst.Set(i % W, i / W, kRng.Next() & 0xFFFFu);
    const std::vector<uint32_t> kBefore = kDst.Pixels();
    uDrw_Bitmap& d = kDst.S();
    for (int i = 0; i < 3000; ++i)
    {
        // Source and mask are picked independently, so the mask can be any of the eight, even the
        // source itself.
        RawSurface& s = *kSources[kRng.Next() % kSources.size()];
        RawSurface& m = *kSources[kRng.Next() % kSources.size()];
        // Positions run from -15 to W + 14 and H + 14, so many draws cross the clip box and the
        // surface edges.
        const int x = static_cast<int>(kRng.Next() % (W + 30)) - 15, y = static_cast<int>(kRng.Next() % (H + 30)) - 15;
        // Widths 1..25, heights 1..17 and a source offset of 0..3 in each direction.
        const uB_UInt w = 1 + kRng.Next() % 25, h = 1 + kRng.Next() % 17, sx = kRng.Next() % 4, sy = kRng.Next() % 4;
        const uB_Flag f = ((kRng.Next() & 1) != 0 ? static_cast<uB_Flag>(uDrw_Bitmap::BLIT_COLORKEY) : 0u) |
                          ((kRng.Next() & 1) != 0 ? static_cast<uB_Flag>(uDrw_Bitmap::BLIT_BILINEAR) : 0u);
        // Half the draws use full global alpha, the rest a random byte.
        const uB_UByte a = (kRng.Next() & 1) != 0 ? 255 : static_cast<uB_UByte>(kRng.Next());
        // The angle runs from 0 to 6.27 in steps of 0.01.
        const float fAngle = static_cast<float>(kRng.Next() % 628) / 100.0f;
        // The nine kinds of call take turns with i, each made 333 or 334 times.
        switch (i % 9)
        {
        case 0:
            d.Blit(&s, w, h, sx, sy, x, y, f, a, 0x06u);
            break;
        case 1:
            // About a quarter of these masked blits pass no mask.
            d.BlitAlpha(&s, (kRng.Next() & 3) == 0 ? nullptr : &m, w, h, sx, sy, x, y, f, a);
            break;
        case 2:
            d.BlitColor(&s, w, h, sx, sy, x, y, 0xC0FF8040u, f, a);
            break;
        case 3:
            d.Blit2Color(&s, w, h, sx, sy, x, y, 0xC0FF8040u, 0x7F2080F0u, f, a);
            break;
        case 4:
            // A source region of 1..18 by 1..12 stretched onto w * 2 by h.
            d.StretchBlit(&s, 1 + kRng.Next() % 18, 1 + kRng.Next() % 12, 0, 0, w * 2, h, x, y, f, a, 0x06u);
            break;
        case 5:
            d.StretchBlitAlpha(&s, &m, 1 + kRng.Next() % 18, 1 + kRng.Next() % 12, 0, 0, w, h * 2, x, y, f, a);
            break;
        case 6:
            d.StretchBlitColor(&s, 1 + kRng.Next() % 18, 1 + kRng.Next() % 12, 0, 0, w, h, x, y, 0xC0FF8040u, f, a);
            break;
        case 7:
            d.RotBlit(&s, 1 + kRng.Next() % 18, 1 + kRng.Next() % 12, 0, 0, static_cast<float>(x), static_cast<float>(y),
                      fAngle, f, 1.5f, 0.75f, 3.0f, 2.0f, a, 0x06u);
            break;
        default:
            d.RotBlitAlpha(&s, (kRng.Next() & 3) == 0 ? nullptr : &m, 1 + kRng.Next() % 18, 1 + kRng.Next() % 12, 0, 0,
                           static_cast<float>(x), static_cast<float>(y), fAngle, f, 1.0f, 2.0f, 0.0f, 0.0f, a);
            break;
        }
    }
    const std::vector<uint32_t> kAfter = kDst.Pixels();
    int iChanged = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
        {
            // Inclusive bounds, as passed to SetCliprect above.
            const bool bIn = x >= X0 && x <= X1 && y >= Y0 && y <= Y1;
            if (!bIn)
            {
                // Any change outside the clip box fails at once.
                ASSERT_EQ(kBefore[y * W + x], kAfter[y * W + x]) << x << "," << y;
            }
            iChanged += bIn && kBefore[y * W + x] != kAfter[y * W + x];
        }
    // More than (41 - 6) * (33 - 5) / 2 = 490 pixels inside must have changed, showing the draws
    // did land.
    EXPECT_GT(iChanged, (X1 - X0) * (Y1 - Y0) / 2);
    EXPECT_TRUE(kDst.GuardsIntact());
    // The sources' own guards show that no draw wrote into a source.
    for (const auto& pk : kSources)
        EXPECT_TRUE(pk->GuardsIntact());
}
