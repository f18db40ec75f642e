// Tests of the RGB565, RGB32 and RGB555 surfaces: pixel memory and its owner, colours, Clear, FillRect, the rules' examples and which blits each format draws.
#include "BlitReference.h"
#include "RLEImageBuilder.h"

#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB32RLE16.h"
#include "uDrw_BitmapRGB32RLE8.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_PrecompiledImageInfo.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace BlitRef;

namespace
{
const uB_UInt RGB565 = uDrw::BM_RGB565, RGB32 = uDrw::BM_RGB32, RGB555 = uDrw::BM_RGB555;
const uB_UInt kaFormats[] = {RGB565, RGB32, RGB555};

const char* Name(uB_UInt uiType)
{
    return uiType == RGB565 ? "RGB565" : uiType == RGB32 ? "RGB32" : uiType == RGB555 ? "RGB555" : "ARGB4444";
}

// A surface of the format over library memory, or over the caller's buffer.
uDrw_Bitmap* Make(uB_UInt uiType, uB_UInt uiW, uB_UInt uiH, uB_UByte ubBBT, void* pv = nullptr)
{
    switch (uiType)
    {
    case uDrw::BM_RGB565:
        return new uDrw_BitmapRGB565(nullptr, uiW, uiH, ubBBT, pv);
    case uDrw::BM_RGB32:
        return new uDrw_BitmapRGB32(nullptr, uiW, uiH, ubBBT, pv);
    case uDrw::BM_ARGB4444:
        return new uDrw_BitmapARGB4444(nullptr, uiW, uiH, ubBBT, pv);
    default:
        return new uDrw_BitmapRGB555(nullptr, uiW, uiH, ubBBT, pv);
    }
}

class BitmapRGBTest : public testing::TestWithParam<uB_UInt>
{
protected:
    LibraryScope m_kLib;
};

std::string FormatName(const testing::TestParamInfo<uB_UInt>& rkInfo) { return Name(rkInfo.param); }
}  // namespace

TEST_P(BitmapRGBTest, PixelMemoryFollowsTheBufferType)
{
    const uB_UInt uiType = GetParam();
    const int iBpp = BytesPerPixel(uiType);
    ASSERT_NE(nullptr, m_kLib.Get());
    std::vector<uint8_t> kMine(8 * 8 * 4, 0x33);
    const size_t tBefore = uB_GetUsedMemory();

    uDrw_Bitmap* pkOwn = Make(uiType, 13, 7, uDrw::BBT_UDRW);
    ASSERT_NE(nullptr, pkOwn->m_pkData);
    EXPECT_EQ(uiType, pkOwn->GetType());
    EXPECT_EQ(13u * iBpp, pkOwn->GetPitch());
    EXPECT_EQ(pkOwn->m_pkData, pkOwn->Lock());
    EXPECT_TRUE(pkOwn->m_bLocked);
    pkOwn->Unlock(0, 0, 0, 0);
    EXPECT_FALSE(pkOwn->m_bLocked);
    pkOwn->Release();
    EXPECT_EQ(tBefore, uB_GetUsedMemory());

    // A library-type buffer handed in is the surface's to free; the caller's types stay his.
    void* pvHanded = uB_Malloc(8 * 8 * iBpp);
    Make(uiType, 8, 8, uDrw::BBT_UDRW, pvHanded)->Release();
    EXPECT_EQ(tBefore, uB_GetUsedMemory());
    for (uB_UByte ubBBT : {uDrw::BBT_RAM, uDrw::BBT_ROM})
    {
        uDrw_Bitmap* pk = Make(uiType, 8, 8, ubBBT, kMine.data());
        EXPECT_EQ(kMine.data(), pk->m_pkData);
        pk->Release();
        EXPECT_EQ(0x33, kMine[8 * 8 * iBpp - 1]);
        std::unique_ptr<uDrw_Bitmap> kNone(Make(uiType, 8, 8, ubBBT));
        EXPECT_EQ(nullptr, kNone->m_pkData);
    }
    EXPECT_EQ(tBefore, uB_GetUsedMemory());
}

TEST_P(BitmapRGBTest, ClearFillsEveryPixelAndNothingBeyond)
{
    const uB_UInt uiType = GetParam();
    // A 3 x 1 surface at a 2-byte boundary: an odd pixel count, no 4-byte alignment.
    GuardedSurface kOdd(uiType, 3, 1);
    kOdd.S().SetCliprect(1, 0, 1, 0);
    kOdd.S().Clear(0xA1B2C3D4u);
    const uint32_t uiWant = BytesPerPixel(uiType) == 2 ? 0xC3D4u : 0xA1B2C3D4u;  // RGB32 keeps the top byte
    EXPECT_EQ(std::vector<uint32_t>(3, uiWant), kOdd.Pixels());
    EXPECT_TRUE(kOdd.GuardsIntact());
    // Wide enough for the vector fill, rows of an odd width.
    GuardedSurface kWide(uiType, 37, 5);
    kWide.S().Clear(0x00001234u);
    EXPECT_EQ(std::vector<uint32_t>(37 * 5, 0x1234u), kWide.Pixels());
    EXPECT_TRUE(kWide.GuardsIntact());
    if (BytesPerPixel(uiType) == 2)
    {
        // A caller's buffer at a 2-byte boundary that is no 4-byte one: every store stays a
        // 16-bit one there (the undefined-behaviour sanitizer job watches).
        std::vector<uint16_t> kBuf(2 + 37 * 5, 0x5A5Au);
        uint16_t* pus = kBuf.data() + 1;
        ASSERT_NE(0u, reinterpret_cast<uintptr_t>(pus) % 4);
        std::unique_ptr<uDrw_Bitmap> pk(Make(uiType, 37, 5, uDrw::BBT_RAM, pus));
        pk->Clear(0xBEEFu);
        pk->FillRect(30, 3, 1, 1, 0x80FF0000u, 0);
        EXPECT_EQ(0x5A5Au, kBuf.front());
        EXPECT_EQ(0x5A5Au, kBuf.back());
        EXPECT_EQ(0xBEEFu, pus[0]);
        EXPECT_EQ(0xBEEFu, pus[37 * 5 - 1]);
    }
}

// Opaque, translucent and alpha-0 fills at widths 1 to 40 (the wide loops from 16 on), clipped,
// against the rule: the colour, or each pixel read as the colour of the format, mixed by a/256
// and stored back.
TEST_P(BitmapRGBTest, FillRectMatchesTheRuleAtEveryWidth)
{
    const uB_UInt uiType = GetParam();
    const int iW = 48, iH = 4;
    Rng kRng(0xF111u + uiType);
    for (const uint32_t uiCol : {0xFF3080C0u, 0x80FF8040u, 0x01102030u, 0xFEFFFFFFu, 0x00ABCDEFu})
        for (int w = 1; w <= 40; ++w)
        {
            GuardedSurface kDst(uiType, iW, iH);
            for (int y = 0; y < iH; ++y)
                for (int x = 0; x < iW; ++x)
                    kDst.Set(x, y, kRng.Next());
            kDst.S().SetCliprect(0, 0, static_cast<uB_UInt>(iW - 2), 2);
            std::vector<uint32_t> kExpected = kDst.Pixels();
            const int a = static_cast<int>(uiCol >> 24);
            for (int y = 1; y <= 2; ++y)
                for (int x = 3; x < 3 + w && x <= iW - 2; ++x)
                {
                    uint32_t& d = kExpected[static_cast<size_t>(y) * iW + x];
                    d = a == 255 ? DstFromARGB32(uiType, uiCol)
                                 : DstFromARGB32(uiType, BlitMix(DstToARGB32(uiType, d), uiCol, a));
                }
            kDst.S().FillRect(static_cast<uB_UInt>(w), 5, 3, 1, uiCol, 0);
            ASSERT_EQ(kExpected, kDst.Pixels()) << Name(uiType) << " colour " << std::hex << uiCol << std::dec
                                                << " width " << w;
            ASSERT_TRUE(kDst.GuardsIntact());
        }
}

INSTANTIATE_TEST_SUITE_P(Formats, BitmapRGBTest, testing::ValuesIn(kaFormats), FormatName);

TEST(BitmapRGBColours, ConversionsByFormat)
{
    struct Case
    {
        uB_UInt uiType;
        uint32_t uiColor;
        uB_UByte r, g, b;
    };
    // ColorToRGB: the fields widened as each format reads its own colours.
    const Case akToRGB[] = {
        {RGB565, 0xF800u, 255, 0, 0},         {RGB565, 0x8410u, 132, 130, 132},   {RGB565, 0xFFFF0000u, 0, 0, 0},
        {RGB32, 0x12ABCDEFu, 0xAB, 0xCD, 0xEF}, {RGB555, 0x03E0u, 0, 255, 0},     {RGB555, 0x0010u, 0, 0, 132},
        {RGB555, 0x7FFFu, 255, 255, 255},     {RGB555, 0x8000u, 0, 0, 0},
    };
    for (const Case& k : akToRGB)
    {
        std::unique_ptr<uDrw_Bitmap> pk(Make(k.uiType, 1, 1, uDrw::BBT_RAM));
        uB_UByte r = 1, g = 1, b = 1;
        EXPECT_TRUE(pk->ColorToRGB(k.uiColor, r, g, b));
        EXPECT_EQ(k.r, r) << Name(k.uiType) << " " << std::hex << k.uiColor;
        EXPECT_EQ(k.g, g) << Name(k.uiType) << " " << std::hex << k.uiColor;
        EXPECT_EQ(k.b, b) << Name(k.uiType) << " " << std::hex << k.uiColor;
    }
    // ColorFromRGB truncates into the fields; ColorFromARGB drops the alpha.
    struct FromCase
    {
        uB_UInt uiType;
        uB_UByte a, r, g, b;
        uint32_t uiWant;
    };
    const FromCase akFrom[] = {
        {RGB565, 0x00, 255, 255, 255, 0xFFFFu}, {RGB565, 0xFF, 7, 3, 7, 0x0000u},
        {RGB32, 0x12, 0xAB, 0xCD, 0xEF, 0x00ABCDEFu}, {RGB555, 0xFF, 255, 255, 255, 0x7FFFu},
        {RGB555, 0x80, 0x12, 0x34, 0x56, 0x08CAu},
    };
    for (const FromCase& k : akFrom)
    {
        std::unique_ptr<uDrw_Bitmap> pk(Make(k.uiType, 1, 1, uDrw::BBT_RAM));
        EXPECT_EQ(k.uiWant, pk->ColorFromARGB(k.a, k.r, k.g, k.b)) << Name(k.uiType);
        EXPECT_EQ(k.uiWant, pk->ColorFromRGB(k.r, k.g, k.b)) << Name(k.uiType);
        EXPECT_FALSE(pk->HasAlpha());
    }
}

namespace
{
// What the examples do to a 1 x 1 destination, by source and mask formats given as raw pixels.
void BlitFrom(uDrw_Bitmap& rkDst, uB_UInt uiSrc, uint32_t uiRaw, uB_Flag ulFlags, int iAlpha, uint32_t uiKey)
{
    RawSurface kSrc(uiSrc, 1, 1);
    kSrc.SetRaw(0, 0, uiRaw);
    rkDst.Blit(&kSrc, 1, 1, 0, 0, 0, 0, ulFlags, static_cast<uB_UByte>(iAlpha), uiKey);
}
void BlitAlphaFrom(uDrw_Bitmap& rkDst, uB_UInt uiSrc, uint32_t uiRaw, uB_UInt uiMask, uint32_t uiMaskRaw, int iAlpha)
{
    RawSurface kSrc(uiSrc, 1, 1), kMask(uiMask, 1, 1);
    kSrc.SetRaw(0, 0, uiRaw);
    kMask.SetRaw(0, 0, uiMaskRaw);
    rkDst.BlitAlpha(&kSrc, &kMask, 1, 1, 0, 0, 0, 0, 0, static_cast<uB_UByte>(iAlpha));
}
void ColorThrough(uDrw_Bitmap& rkDst, uB_UInt uiMask, uint32_t uiMaskRaw, uint32_t uiCol, int iAlpha)
{
    RawSurface kMask(uiMask, 1, 1);
    kMask.SetRaw(0, 0, uiMaskRaw);
    rkDst.BlitColor(&kMask, 1, 1, 0, 0, 0, 0, uiCol, 0, static_cast<uB_UByte>(iAlpha));
}
void TwoColors(uDrw_Bitmap& rkDst, uint32_t uiCode, uint32_t uiCol1, uint32_t uiCol2, int iAlpha)
{
    RawSurface kMask(uDrw::BM_ALPHA5_2, 1, 1);
    kMask.SetRaw(0, 0, uiCode);
    rkDst.Blit2Color(&kMask, 1, 1, 0, 0, 0, 0, uiCol1, uiCol2, 0, static_cast<uB_UByte>(iAlpha));
}

// Not checked for this format (a value no example leaves).
const uint32_t NA = 0xFEEDFACEu;
const uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// One example: the destination pixel as a colour (each format stores it as it stores
// colours; RGB32 takes the word as it is), the operation, and the pixel it must leave per
// format: RGB565, RGB32, RGB555.
struct Example
{
    const char* pcName;
    uint32_t uiDst;
    std::function<void(uDrw_Bitmap&)> fnDraw;
    uint32_t auiWant[3];
};
}  // namespace

TEST(BitmapRGBExamples, OneTableWithAColumnPerFormat)
{
    const uint32_t uiRed = 0xFFFF0000u, uiHalfRed = 0x80FF0000u, uiCol = 0xC0208040u, uiCol2 = 0x30A0C0E0u;
    const Example akCases[] = {
        // FillRect: alpha 128 mixes by 128/256 through the colour the pixel reads as.
        {"fill red at 128 over black", kBlack, [&](uDrw_Bitmap& d) { d.FillRect(1, 1, 0, 0, uiHalfRed, 0); },
         {15u << 11, 0xFF7F0000u, 15u << 10}},
        {"fill alpha 0 with the copy flag", 0xFF123456u,
         [&](uDrw_Bitmap& d) { d.FillRect(1, 1, 0, 0, 0x00ABCDEFu, uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA); },
         {0xAE7Du, 0x00ABCDEFu, 0x573Du}},
        {"fill alpha 0 keeps the colour", 0x00123456u,
         [&](uDrw_Bitmap& d) { d.FillRect(1, 1, 0, 0, 0x00ABCDEFu, 0); }, {0x11AAu, 0xFF123456u, 0x08CAu}},
        {"fill alpha 0 clears bit 15", 0x00123456u,
         [&](uDrw_Bitmap& d) {
             d.Clear(0x88CAu);
             d.FillRect(1, 1, 0, 0, 0x00ABCDEFu, 0);
         },
         {0x88CAu, 0xFF0088CAu, 0x08CAu}},
        // Colour blits through coverage: full coverage stores the colour, none keeps the pixel.
        {"colour through A8 255", kBlack, [&](uDrw_Bitmap& d) { ColorThrough(d, uDrw::BM_ALPHA8, 255, uiCol, 255); },
         {0x2408u, uiCol, 0x1208u}},
        {"colour through A8 0", 0x00123456u, [&](uDrw_Bitmap& d) { ColorThrough(d, uDrw::BM_ALPHA8, 0, uiCol, 255); },
         {0x11AAu, 0xFF123456u, 0x08CAu}},
        // Grey sources: the byte in red, green and blue.
        {"blit A8 0x80", kBlack, [&](uDrw_Bitmap& d) { BlitFrom(d, uDrw::BM_ALPHA8, 0x80, 0, 255, 0); },
         {0x8410u, 0x00808080u, 0x4210u}},
        {"blit A5_2 decoding to 0 is keyed whatever the key", kWhite,
         [&](uDrw_Bitmap& d) { BlitFrom(d, uDrw::BM_ALPHA5_2, 0x04, uDrw_Bitmap::BLIT_COLORKEY, 255, 0x77); },
         {0xFFFFu, kWhite, 0x7FFFu}},
        {"blit A5_2 decoding to 255 is drawn whatever the key", kBlack,
         [&](uDrw_Bitmap& d) { BlitFrom(d, uDrw::BM_ALPHA5_2, 0x06, uDrw_Bitmap::BLIT_COLORKEY, 255, 0xFF); },
         {0xFFFFu, 0x00FFFFFFu, 0x7FFFu}},
        // Keys: RGB32 pixels meet the key by their low 24 bits, so a key with a top byte never
        // matches; an own 16-bit pixel meets the key's low 16 bits.
        {"RGB32 key with a top byte", kBlack,
         [&](uDrw_Bitmap& d) { BlitFrom(d, uDrw::BM_RGB32, 0x00FFFFFFu, uDrw_Bitmap::BLIT_COLORKEY, 255, 0x01FFFFFFu); },
         {0xFFFFu, 0x00FFFFFFu, 0x7FFFu}},
        {"own 16-bit key by its low half", kBlack,
         [&](uDrw_Bitmap& d) {
             BlitFrom(d, d.GetType() == RGB32 ? RGB565 : d.GetType(), 0x1234u, uDrw_Bitmap::BLIT_COLORKEY, 255,
                      0xABCD1234u);
         },
         {0x0000u, NA, 0x0000u}},
        // RGB32 draws RGB565 through the ARGB32 loops: the top byte becomes the mix's alpha.
        {"RGB565 at 128 over top byte 0", 0x00000000u,
         [&](uDrw_Bitmap& d) { BlitFrom(d, RGB565, 0xFFFFu, 0, 128, 0); }, {NA, 0x807F7F7Fu, NA}},
        {"RGB565 at 128 over top byte 255", kBlack, [&](uDrw_Bitmap& d) { BlitFrom(d, RGB565, 0xFFFFu, 0, 128, 0); },
         {NA, 0xFF7F7F7Fu, NA}},
        // Alpha-mask blits: a weight of 1 at global alpha 128 skips a converted pixel, but an
        // own RGB565 pixel is written back (weight 0); RGB32 through 255 moves 127/128 of the way.
        {"RGB32 source, mask 1 at 128", 0x00123456u,
         [&](uDrw_Bitmap& d) { BlitAlphaFrom(d, RGB32, 0xFFFFFFu, uDrw::BM_ALPHA8, 1, 128); },
         {0x11AAu, 0x00123456u, 0x08CAu}},
        {"RGB565 source, mask 1 at 128", 0x00123456u,
         [&](uDrw_Bitmap& d) { BlitAlphaFrom(d, RGB565, 0xFFFFu, uDrw::BM_ALPHA8, 1, 128); }, {0x11AAu, NA, NA}},
        {"white over black through mask 255", kBlack,
         [&](uDrw_Bitmap& d) { BlitAlphaFrom(d, RGB32, 0xFFFFFFu, uDrw::BM_ALPHA8, 255, 255); },
         {0xFFFFu, 0x00FDFDFDu, 0x7FFFu}},
        // RGB32 mixes an RGB565 grey in as its access reads it; RGB555 draws no RGB565 image.
        {"RGB565 grey through mask 255", kBlack,
         [&](uDrw_Bitmap& d) { BlitAlphaFrom(d, RGB565, 0x8410u, uDrw::BM_ALPHA8, 255, 255); },
         {0x8410u, 0xFF828282u, 0x0000u}},
        // Two colours: tag 6 is the inside colour at full global alpha; tag 4 at 128 mixes by
        // (a5 * 128) >> 8; tag 6 at 200 by 199/256.
        {"two colours tag 6", kWhite, [&](uDrw_Bitmap& d) { TwoColors(d, 0x06, uiRed, uiCol2, 255); },
         {0xA61Cu, uiCol2, 0x531Cu}},
        {"two colours tag 4 at 128", kBlack, [&](uDrw_Bitmap& d) { TwoColors(d, 0xFC, kWhite, uiCol2, 128); },
         {0x7BEFu, 0xFF7E7E7Eu, 0x3DEFu}},
        {"two colours tag 6 at 200", kBlack, [&](uDrw_Bitmap& d) { TwoColors(d, 0x06, uiRed, kWhite, 200); },
         {0xC638u, 0xFFC6C6C6u, 0x6318u}},
    };
    for (const Example& k : akCases)
        for (int f = 0; f < 3; ++f)
        {
            if (k.auiWant[f] == NA)
                continue;
            const uB_UInt uiType = kaFormats[f];
            GuardedSurface kDst(uiType, 1, 1);
            kDst.Set(0, 0, uiType == RGB32 ? k.uiDst : DstFromARGB32(uiType, k.uiDst));
            k.fnDraw(kDst.S());
            EXPECT_EQ(k.auiWant[f], kDst.Get(0, 0)) << k.pcName << " on " << Name(uiType) << std::hex << ": "
                                                     << kDst.Get(0, 0);
            EXPECT_TRUE(kDst.GuardsIntact()) << k.pcName;
        }
}

namespace
{
enum DispatchOp
{
    D_BLIT,
    D_BLITALPHA,
    D_COLOR,
    D_2COLOR
};

// Bitmaps of every type that draw white, or full coverage, wherever they are drawn: the
// run-length types as real images, the others as raw bytes (an A5_2 byte of the inside code,
// 254 when read as A8).
class AllSources
{
public:
    AllSources()
        : m_kRLE8(rleimage::MakeImageFromPixels(8, 4, 4, std::vector<uB_UInt>(16, 0xFFFFFFFFu))),
          m_kRLE16(rleimage::MakeImageFromPixels(16, 4, 4, std::vector<uB_UInt>(16, 0xFFFFFFFFu)))
    {
        for (uB_UInt t = 0; t < uDrw::BM_QUANTITY; ++t)
        {
            if (t == uDrw::BM_RGB32RLE8)
                m_apk[t].reset(new uDrw_BitmapRGB32RLE8(nullptr, 4, 4, uDrw::BBT_RAM, m_kRLE8.data()));
            else if (t == uDrw::BM_RGB32RLE16)
                m_apk[t].reset(new uDrw_BitmapRGB32RLE16(nullptr, 4, 4, uDrw::BBT_RAM, m_kRLE16.data()));
            else
            {
                RawSurface* pk = new RawSurface(t, 4, 4);
                const uint32_t uiWhite = t == uDrw::BM_ALPHA5_2 ? 0xFEu : t == uDrw::BM_RGB555 ? 0x7FFFu : 0xFFFFFFFFu;
                for (int y = 0; y < 4; ++y)
                    for (int x = 0; x < 4; ++x)
                        pk->SetRaw(x, y, uiWhite);
                m_apk[t].reset(pk);
            }
        }
    }
    uDrw_Bitmap* Get(uB_UInt t) { return t == kNone ? nullptr : m_apk[t].get(); }
    static const uB_UInt kNone = 0xFFFF;

private:
    std::vector<uB_UByte> m_kRLE8, m_kRLE16;
    std::unique_ptr<uDrw_Bitmap> m_apk[uDrw::BM_QUANTITY];
};

// Runs one operation on a black 4 x 4 destination; true when it changed a pixel.
bool Draws(uDrw_Bitmap& rkDst, DispatchOp eOp, uDrw_Bitmap* pkSrc, uDrw_Bitmap* pkMask)
{
    rkDst.Clear(0);
    switch (eOp)
    {
    case D_BLIT:
        rkDst.Blit(pkSrc, 4, 4, 0, 0, 0, 0, 0, 255, 0);
        break;
    case D_BLITALPHA:
        rkDst.BlitAlpha(pkSrc, pkMask, 4, 4, 0, 0, 0, 0, 0, 255);
        break;
    case D_COLOR:
        rkDst.BlitColor(pkSrc, 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
        break;
    case D_2COLOR:
        rkDst.Blit2Color(pkSrc, 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFFFF0000u, 0, 255);
        break;
    }
    const uint8_t* pub = static_cast<const uint8_t*>(rkDst.m_pkData);
    for (uB_UInt i = 0; i < rkDst.m_uiPitch * rkDst.m_uiHeight; ++i)
        if (pub[i] != 0)
            return true;
    return false;
}

std::set<uB_UInt> Types(std::initializer_list<uB_UInt> k) { return std::set<uB_UInt>(k); }
}  // namespace

// Surface x operation x source (and mask) type: drawn or left untouched. A source without alpha
// of its own draws nothing without a mask, and a mask is used only when its layout is the one
// read (one byte a pixel for A8 and A5_2, two for ARGB4444, four for ARGB32): an A1 mask, whose
// rows are shorter, never is.
TEST(BitmapRGBDispatch, EachFormatDrawsExactlyItsSources)
{
    const uB_UInt RLE8 = uDrw::BM_RGB32RLE8, RLE16 = uDrw::BM_RGB32RLE16, ARGB32 = uDrw::BM_ARGB32,
                  A8 = uDrw::BM_ALPHA8, A5_2 = uDrw::BM_ALPHA5_2, ARGB4444 = uDrw::BM_ARGB4444, NONE = AllSources::kNone;
    struct Row
    {
        uB_UInt uiDst;
        std::set<uB_UInt> kBlit, kColor, k2Color;
        // BlitAlpha: for each source type, the mask types drawn (NONE: no mask); every run-length
        // source draws with any mask, which it does not read.
        std::vector<std::pair<uB_UInt, std::set<uB_UInt>>> kAlpha;
    };
    const Row akRows[] = {
        {RGB565,
         Types({RGB32, RLE8, RLE16, ARGB32, A8, RGB565, A5_2, ARGB4444}),
         Types({ARGB32, A8, A5_2, ARGB4444}),
         Types({A5_2}),
         {{RGB32, Types({A8, A5_2})},
          {ARGB32, Types({NONE, ARGB32})},
          {A8, Types({A8, A5_2})},
          {RGB565, Types({A8, A5_2})},
          {A5_2, Types({A8, A5_2})},
          {ARGB4444, Types({NONE, ARGB4444})}}},
        {RGB32,
         Types({RGB32, RLE8, RLE16, ARGB32, A8, RGB565, A5_2, ARGB4444}),
         Types({ARGB32, A8, A5_2, ARGB4444}),
         Types({A5_2}),
         {{RGB32, Types({ARGB32, A8, A5_2})},
          {ARGB32, Types({NONE, ARGB32, A8, A5_2})},
          {A8, Types({A8, A5_2})},
          {RGB565, Types({A8})},
          {A5_2, Types({A8, A5_2})},
          {ARGB4444, Types({NONE, ARGB4444})}}},
        {RGB555,
         Types({RGB555, RGB32, A8, A5_2}),
         Types({ARGB32, A8, A5_2}),
         Types({A5_2}),
         {{RGB555, Types({A8, A5_2})}, {RGB32, Types({A8, A5_2})}, {A8, Types({A8, A5_2})}, {A5_2, Types({A8, A5_2})}}},
        // ARGB4444 reads every mask by its own layout; only an ARGB32 image is its own mask, and
        // an ARGB4444 image under a mask draws nothing.
        {ARGB4444,
         Types({RGB32, RLE8, RLE16, ARGB32, A8, RGB565, A5_2, ARGB4444}),
         Types({ARGB32, A8, A5_2}),
         Types({A5_2}),
         {{RGB32, Types({ARGB32, A8, A5_2})},
          {ARGB32, Types({NONE, ARGB32, A8, A5_2})},
          {A8, Types({ARGB32, A8, A5_2})},
          {RGB565, Types({ARGB32, A8, A5_2, ARGB4444})},
          {A5_2, Types({ARGB32, A8, A5_2})}}},
    };
    AllSources kSrc;
    for (const Row& r : akRows)
    {
        GuardedSurface kDst(r.uiDst, 4, 4);
        std::unique_ptr<uDrw_Bitmap> pkNoPixels(Make(r.uiDst, 4, 4, uDrw::BBT_RAM));
        const bool bRLEDrawn = r.uiDst != RGB555;
        for (uB_UInt t = 0; t < uDrw::BM_QUANTITY; ++t)
        {
            const std::string kWhere = std::string(Name(r.uiDst)) + " from type " + std::to_string(t);
            EXPECT_EQ(r.kBlit.count(t) != 0, Draws(kDst.S(), D_BLIT, kSrc.Get(t), nullptr)) << "Blit " << kWhere;
            EXPECT_EQ(r.kColor.count(t) != 0, Draws(kDst.S(), D_COLOR, kSrc.Get(t), nullptr)) << "BlitColor " << kWhere;
            EXPECT_EQ(r.k2Color.count(t) != 0, Draws(kDst.S(), D_2COLOR, kSrc.Get(t), nullptr)) << "Blit2Color " << kWhere;
            std::set<uB_UInt> kMasks;
            for (const auto& kEntry : r.kAlpha)
                if (kEntry.first == t)
                    kMasks = kEntry.second;
            for (uB_UInt m = 0; m <= uDrw::BM_QUANTITY; ++m)
            {
                const uB_UInt uiMask = m == uDrw::BM_QUANTITY ? NONE : m;
                // A bitmap of the unknown type is no mask at all, not even an ignored one.
                const bool bWant = (t == RLE8 || t == RLE16) ? bRLEDrawn && uiMask != uDrw::BM_UNKNWON
                                                             : kMasks.count(uiMask) != 0;
                EXPECT_EQ(bWant, Draws(kDst.S(), D_BLITALPHA, kSrc.Get(t), kSrc.Get(uiMask)))
                    << "BlitAlpha " << kWhere << " mask " << uiMask;
                // A surface without pixels draws nothing, whatever it is given.
                pkNoPixels->BlitAlpha(kSrc.Get(t), kSrc.Get(uiMask), 4, 4, 0, 0, 0, 0, 0, 128);
            }
            pkNoPixels->Blit(kSrc.Get(t), 4, 4, 0, 0, 0, 0, uDrw_Bitmap::BLIT_COLORKEY, 128, 0);
            pkNoPixels->BlitColor(kSrc.Get(t), 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
            pkNoPixels->Blit2Color(kSrc.Get(t), 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 0, 255);
            pkNoPixels->StretchBlit(kSrc.Get(t), 4, 4, 0, 0, 8, 8, 0, 0, 0, 255, 0);
            pkNoPixels->RotBlit(kSrc.Get(t), 4, 4, 0, 0, 0.0f, 0.0f, 0.0f, 0, 1.0f, 1.0f, 0.0f, 0.0f, 255, 0);
        }
        // Nor lines, dots and polygons on a surface without pixels.
        const uDrw_Vector2 kA(0.0f, 0.0f), kB(3.0f, 3.0f);
        const uDrw_Coord2D akTri[3] = {{0.0f, 0.0f}, {4.0f, 0.0f}, {0.0f, 4.0f}};
        pkNoPixels->DrawLine(kA, kB, 0xFFFFFFFFu, 0, 1.0f, 1.0f);
        pkNoPixels->DrawDot(2.0f, 2.0f, 2.0f, 0xFFFFFFFFu, 0);
        pkNoPixels->DrawPolygon(akTri, 3, 0xFFFFFFFFu, 0);
        pkNoPixels->Clear(0xFFFFFFFFu);
        pkNoPixels->FillRect(4, 4, 0, 0, 0x80FFFFFFu, 0);
        EXPECT_EQ(nullptr, pkNoPixels->m_pkData);
        EXPECT_TRUE(kDst.GuardsIntact());
    }
}

// The ARGB4444 surface over the same rules: 16-bit memory, Clear's low half, FillRect through
// the colour a pixel reads as (opaque), the alpha nibble kept by the opaque fill.
INSTANTIATE_TEST_SUITE_P(ARGB4444, BitmapRGBTest, testing::Values(static_cast<uB_UInt>(uDrw::BM_ARGB4444)), FormatName);
