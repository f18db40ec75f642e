// Tests of the alpha-mask blit into every surface format: each source and mask format against a plain reference, the rules' values and mask clipping.
#include "BlitReference.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace BlitRef;

namespace
{
const uB_Flag COPY_ONLY_ALPHA = uDrw_Bitmap::BLIT_COPY_ONLY_ALPHA;
const uB_UInt NO_MASK = uDrw::BM_UNKNWON;

enum Method
{
    M_NONE,
    M_INT,
    M_RGB,
    M_CPY
};

// The loop the ARGB32 surface runs for a source and mask format.
Method MethodFor(uB_UInt uiSrc, uB_UInt uiMask, uB_Flag ulFlags)
{
    if (uiMask == NO_MASK)
    {
        if (uiSrc == uDrw::BM_RGB32 || uiSrc == uDrw::BM_RGB565)
            return M_NONE;
        uiMask = uiSrc;
    }
    switch (uiSrc)
    {
    case uDrw::BM_RGB32:
    case uDrw::BM_ARGB32:
        return M_INT;
    case uDrw::BM_ALPHA8:
        return M_RGB;
    case uDrw::BM_RGB565:
        if (uiMask == uDrw::BM_ALPHA8)
            return (ulFlags & COPY_ONLY_ALPHA) != 0 ? M_CPY : M_INT;
        return uiMask == uDrw::BM_ARGB32 ? M_INT : M_RGB;
    default:  // A5_2
        return uiMask == uDrw::BM_ALPHA5_2 ? M_RGB : M_INT;
    }
}

uint32_t RefAlphaPixel(uint32_t d, const SrcPixel& s, int iMask, Method eMethod, int g)
{
    const uint32_t uiSrc = Argb(255, s.r, s.g, s.b);
    int a = iMask;
    switch (eMethod)
    {
    case M_INT:
        if (g < 255)
            a = Mul255(a, g);
        return MixLinear(d, uiSrc, a);
    case M_RGB:
        if (g == 255)
            return a == 0 ? d : BlitMix(d, uiSrc, a);
        a = (a * g) >> 8;
        return a == 0 ? d : MixLinear(d, uiSrc, a);
    case M_CPY:
        if (g < 255)
            a = (a * g) >> 8;
        return a == 0 ? d : Argb(a, s.r, s.g, s.b);
    default:
        return d;
    }
}

// The loop the other destination formats run for a source and mask format, and whether the
// mask is read as raw bytes (A5_2 masks of a source without alpha of its own are read as A8).
Method MethodFor(uB_UInt uiDst, uB_UInt uiSrc, uB_UInt uiMask, bool& rbRawMask)
{
    const bool bByteMask = uiMask == uDrw::BM_ALPHA8 || uiMask == uDrw::BM_ALPHA5_2;
    rbRawMask = bByteMask;
    switch (uiSrc)
    {
    case uDrw::BM_RGB32:
        if (uiDst == uDrw::BM_RGB32)
        {
            rbRawMask = false;
            return bByteMask || uiMask == uDrw::BM_ARGB32 ? M_INT : M_NONE;
        }
        return bByteMask ? M_RGB : M_NONE;
    case uDrw::BM_ARGB32:
        if (uiDst == uDrw::BM_RGB32)
        {
            rbRawMask = false;
            return uiMask != uDrw::BM_RGB32 ? M_INT : M_NONE;
        }
        return uiDst == uDrw::BM_RGB565 && (uiMask == NO_MASK || uiMask == uDrw::BM_ARGB32) ? M_RGB : M_NONE;
    case uDrw::BM_RGB565:
        if (uiDst == uDrw::BM_RGB32)
            return uiMask == uDrw::BM_ALPHA8 ? M_RGB : M_NONE;
        return uiDst == uDrw::BM_RGB565 && bByteMask ? M_INT : M_NONE;
    case uDrw::BM_RGB555:
        return uiDst == uDrw::BM_RGB555 && bByteMask ? M_INT : M_NONE;
    case uDrw::BM_ARGB4444:
        return uiDst != uDrw::BM_RGB555 && (uiMask == NO_MASK || uiMask == uDrw::BM_ARGB4444) ? M_RGB : M_NONE;
    default:  // A8, A5_2
        return bByteMask ? M_RGB : M_NONE;
    }
}

// The rule of those formats for one pixel: s the source, c32 the colour it is mixed in as at
// full global alpha, a the mask value.
uint32_t RefAlphaPixel(uB_UInt uiDst, uint32_t d, const SrcPixel& s, uint32_t c32, int a, Method eMethod, int g)
{
    const uint32_t p = DstFromRGB(uiDst, s.r, s.g, s.b);
    switch (eMethod)
    {
    case M_INT:
        return DstMix(uiDst, d, p, g < 255 ? Mul255(a, g) : a);
    case M_RGB:
        if (g == 255)
            return a == 0 ? d : DstFromARGB32(uiDst, BlitMix(DstToARGB32(uiDst, d), c32, a));
        a = (a * g) >> 8;
        return a == 0 ? d : DstMix(uiDst, d, p, a);
    default:
        return d;
    }
}

struct AlphaCase
{
    uB_UInt uiSrc;
    uB_UInt uiMask;
    uB_Flag ulFlags;
    int iAlpha;
    uB_UInt uiDst = uDrw::BM_ARGB32;
};

std::string Name(const AlphaCase& k)
{
    return "src" + std::to_string(k.uiSrc) + "_mask" + std::to_string(k.uiMask) + "_flags" +
           std::to_string(k.ulFlags) + "_alpha" + std::to_string(k.iAlpha) +
           (k.uiDst == uDrw::BM_ARGB32 ? "" : "_dst" + std::to_string(k.uiDst));
}

void PrintTo(const AlphaCase& k, std::ostream* pkOut) { *pkOut << Name(k); }
}  // namespace

class AlphaBlitSweep : public ::testing::TestWithParam<AlphaCase>
{
};

// Widths 1 to 70 at several columns, three rows, into a destination with a border of untouched
// pixels and guard words around its buffer; the mask lies at its own place in its own surface.
TEST_P(AlphaBlitSweep, MatchesReference)
{
    const AlphaCase& k = GetParam();
    const int iDstW = 80, iDstH = 5;
    const int aaiOffsets[][2] = {{0, 0}, {1, 3}, {3, 2}, {2, 1}};
    bool bRawMask = false;
    const Method eMethod = k.uiDst == uDrw::BM_ARGB32 ? MethodFor(k.uiSrc, k.uiMask, k.ulFlags)
                                                      : MethodFor(k.uiDst, k.uiSrc, k.uiMask, bRawMask);
    Rng kRng(0x51ED270Bu + k.uiSrc * 131u + k.uiMask * 7u + static_cast<uint32_t>(k.iAlpha) + k.uiDst * 31u);
    RawSurface kSrc(k.uiSrc, 75, 4, 5);
    RawSurface kMask(k.uiMask == NO_MASK ? k.uiSrc : k.uiMask, 75, 4, 1);
    Fill(kSrc, kRng, 0xFFu);
    // Masks of values 0 and 255 take the paths that skip or store whole colours.
    Fill(kMask, kRng, (kRng.Next() & 1) != 0 ? 0xFFFFFFFFu : 0u);
    const RawSurface& rkMask = k.uiMask == NO_MASK ? kSrc : kMask;
    // The other destinations share the ARGB32 loops' walk: two of the starts keep the program short.
    const int iOffsets = k.uiDst == uDrw::BM_ARGB32 ? 4 : 2;
    for (int w = 1; w <= 70; ++w)
        for (int o = 0; o < iOffsets; ++o)
        {
            const int* aiOff = aaiOffsets[o];
            GuardedSurface kDst(k.uiDst, iDstW, iDstH);
            for (int y = 0; y < iDstH; ++y)
                for (int x = 0; x < iDstW; ++x)
                    kDst.Set(x, y, kRng.Next());
            std::vector<uint32_t> kExpected = kDst.Pixels();
            const int iSx = aiOff[0], iSy = 1, iDx = aiOff[1], iDy = 1, h = 3;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    uint32_t& d = kExpected[static_cast<size_t>(iDy + y) * iDstW + iDx + x];
                    const SrcPixel kS = kSrc.Read(iSx + x, iSy + y);
                    if (k.uiDst == uDrw::BM_ARGB32)
                    {
                        d = RefAlphaPixel(d, kS, rkMask.Read(iSx + x, iSy + y).a, eMethod, k.iAlpha);
                        continue;
                    }
                    const int a = bRawMask ? static_cast<int>(rkMask.Raw(iSx + x, iSy + y) & 0xFF)
                                           : rkMask.Read(iSx + x, iSy + y).a;
                    // On RGB32 an RGB565 grey is mixed in as its access reads it.
                    const uint32_t c32 = k.uiDst == uDrw::BM_RGB32 && k.uiSrc == uDrw::BM_RGB565
                                             ? DstToARGB32(uDrw::BM_RGB565, kSrc.Raw(iSx + x, iSy + y))
                                             : Argb(255, kS.r, kS.g, kS.b);
                    d = RefAlphaPixel(k.uiDst, d, kS, c32, a, eMethod, k.iAlpha);
                }
            kDst.S().BlitAlpha(&kSrc, k.uiMask == NO_MASK ? nullptr : &kMask, w, h, iSx, iSy, iDx, iDy, k.ulFlags,
                               static_cast<uB_UByte>(k.iAlpha));
            ASSERT_EQ(kDst.Pixels(), kExpected) << Name(k) << " width " << w << " src x " << iSx << " dst x " << iDx;
            ASSERT_TRUE(kDst.GuardsIntact()) << Name(k) << " width " << w;
        }
    EXPECT_TRUE(kSrc.GuardsIntact());
    EXPECT_TRUE(kMask.GuardsIntact());
}

namespace
{
std::vector<AlphaCase> AllCases()
{
    std::vector<AlphaCase> kCases;
    for (uB_UInt uiSrc : {uDrw::BM_RGB32, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, uDrw::BM_RGB565, uDrw::BM_ALPHA5_2})
        for (uB_UInt uiMask : {NO_MASK, static_cast<uB_UInt>(uDrw::BM_ARGB32), static_cast<uB_UInt>(uDrw::BM_ALPHA8),
                               static_cast<uB_UInt>(uDrw::BM_ALPHA5_2)})
            for (int iAlpha : {255, 128})
                kCases.push_back({uiSrc, uiMask, 0, iAlpha});
    // The copying form of an RGB565 source with an A8 mask, and the flag where it means nothing.
    kCases.push_back({uDrw::BM_RGB565, uDrw::BM_ALPHA8, COPY_ONLY_ALPHA, 255});
    kCases.push_back({uDrw::BM_RGB565, uDrw::BM_ALPHA8, COPY_ONLY_ALPHA, 90});
    kCases.push_back({uDrw::BM_ARGB32, uDrw::BM_ALPHA8, COPY_ONLY_ALPHA, 255});
    kCases.push_back({uDrw::BM_ARGB32, NO_MASK, uDrw_Bitmap::BLIT_NOCLIP, 3});
    // Into the other formats: every source and mask pair they draw, with and without global alpha.
    const uB_UInt A8 = uDrw::BM_ALPHA8, A5_2 = uDrw::BM_ALPHA5_2, ARGB32 = uDrw::BM_ARGB32,
                  ARGB4444 = uDrw::BM_ARGB4444;
    const std::pair<uB_UInt, std::vector<std::pair<uB_UInt, uB_UInt>>> akPairs[] = {
        {uDrw::BM_RGB565,
         {{uDrw::BM_RGB32, A8}, {uDrw::BM_RGB32, A5_2}, {ARGB32, NO_MASK}, {ARGB32, ARGB32}, {A8, A8}, {A8, A5_2},
          {uDrw::BM_RGB565, A8}, {uDrw::BM_RGB565, A5_2}, {A5_2, A8}, {ARGB4444, NO_MASK}, {ARGB4444, ARGB4444}}},
        {uDrw::BM_RGB32,
         {{uDrw::BM_RGB32, ARGB32}, {uDrw::BM_RGB32, A8}, {uDrw::BM_RGB32, A5_2}, {ARGB32, NO_MASK}, {ARGB32, A8},
          {A8, A5_2}, {A5_2, A8}, {uDrw::BM_RGB565, A8}, {ARGB4444, NO_MASK}, {ARGB4444, ARGB4444}}},
        {uDrw::BM_RGB555,
         {{uDrw::BM_RGB555, A8}, {uDrw::BM_RGB555, A5_2}, {uDrw::BM_RGB32, A8}, {A8, A8}, {A5_2, A5_2}}},
    };
    for (const auto& kDst : akPairs)
        for (const auto& kPair : kDst.second)
            for (int iAlpha : {255, 128})
                kCases.push_back({kPair.first, kPair.second, 0, iAlpha, kDst.first});
    return kCases;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(AllFormats, AlphaBlitSweep, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<AlphaCase>& rkInfo) { return Name(rkInfo.param); });

TEST(AlphaBlit, RuleExamples)
{
    struct Case
    {
        const char* pcName;
        uB_UInt uiSrc;
        uint32_t uiSrcRaw;
        uB_UInt uiMask;  // NO_MASK: the source is its own mask
        uint32_t uiMaskRaw;
        uint32_t uiDst;
        uB_Flag ulFlags;
        int iAlpha;
        uint32_t uiExpected;
    };
    const Case akCases[] = {
        // An ARGB32 image blended by its own alpha: 0 keeps colour and alpha of the destination,
        // 255 moves each channel 127/128 of the way and makes it opaque.
        {"ARGB32 own alpha 0", uDrw::BM_ARGB32, 0x00FFFFFFu, NO_MASK, 0, 0x40102030u, 0, 255, 0x40102030u},
        {"ARGB32 own alpha 255", uDrw::BM_ARGB32, 0xFFFFFFFFu, NO_MASK, 0, 0x00000000u, 0, 255, 0xFFFDFDFDu},
        // RGB32 and RGB565 are no masks: nothing is drawn without an alpha bitmap.
        {"RGB32 without mask", uDrw::BM_RGB32, 0xFFFFFFFFu, NO_MASK, 0, 0x11223344u, 0, 255, 0x11223344u},
        {"RGB565 without mask", uDrw::BM_RGB565, 0xFFFF, NO_MASK, 0, 0x11223344u, 0, 255, 0x11223344u},
        {"A8 mask 0", uDrw::BM_ALPHA8, 0x80, uDrw::BM_ALPHA8, 0, 0x11223344u, 0, 255, 0x11223344u},
        {"A8 mask 255", uDrw::BM_ALPHA8, 0x80, uDrw::BM_ALPHA8, 255, 0x11223344u, 0, 255, 0xFF808080u},
        // Pure red under mask 128 with BLIT_COPY_ONLY_ALPHA: copied with alpha 128, not blended.
        {"RGB565 copy alpha", uDrw::BM_RGB565, 0xF800, uDrw::BM_ALPHA8, 128, 0xFF00FF00u, COPY_ONLY_ALPHA, 255,
         0x80FF0000u},
        {"RGB565 copy alpha at 128", uDrw::BM_RGB565, 0xF800, uDrw::BM_ALPHA8, 255, 0xFF00FF00u, COPY_ONLY_ALPHA, 128,
         0x7FFF0000u},
        {"RGB565 copy alpha mask 0", uDrw::BM_RGB565, 0xF800, uDrw::BM_ALPHA8, 0, 0x12345678u, COPY_ONLY_ALPHA, 255,
         0x12345678u},
        // An inside A5_2 byte under A8 mask 255 over opaque black: 253 in each colour channel.
        {"A5_2 inside A8 mask", uDrw::BM_ALPHA5_2, 0x06, uDrw::BM_ALPHA8, 255, 0xFF000000u, 0, 255, 0xFFFDFDFDu},
        {"RGB565 red ARGB32 mask", uDrw::BM_RGB565, 0xF800, uDrw::BM_ARGB32, 0xFF000000u, 0xFF000000u, 0, 255,
         0xFFFD0000u},
        // An RGB565 grey widens channel by channel: red and blue 10000b -> 132, green 100000b -> 130.
        {"RGB565 grey A5_2 mask", uDrw::BM_RGB565, 0x8410, uDrw::BM_ALPHA5_2, 0x06, 0xFF000000u, 0, 255,
         0xFF848284u},
        // The A5_2 mask reads as coverage: the outline ring (mode 4) is transparent.
        {"A5_2 mask outline", uDrw::BM_ARGB32, 0xFFFFFFFFu, uDrw::BM_ALPHA5_2, 0xFC, 0x80000000u, 0, 255,
         0x80000000u},
        // Blit_Int writes also for a weight of 0 after the rounded product (1 (x) 1 = 0):
        // alpha 0 + 255 (x) A1 keeps it.
        {"rounded product 0", uDrw::BM_ARGB32, 0x01FFFFFFu, NO_MASK, 0, 0x40102030u, 0, 1, 0x40102030u},
    };
    for (const Case& k : akCases)
    {
        RawSurface kSrc(k.uiSrc, 1, 1);
        kSrc.SetRaw(0, 0, k.uiSrcRaw);
        RawSurface kMask(k.uiMask == NO_MASK ? static_cast<uB_UInt>(uDrw::BM_ALPHA8) : k.uiMask, 1, 1);
        kMask.SetRaw(0, 0, k.uiMaskRaw);
        GuardedARGB32 kDst(1, 1);
        kDst.At(0, 0) = k.uiDst;
        kDst.Bitmap().BlitAlpha(&kSrc, k.uiMask == NO_MASK ? nullptr : &kMask, 1, 1, 0, 0, 0, 0, k.ulFlags,
                                static_cast<uB_UByte>(k.iAlpha));
        EXPECT_EQ(kDst.At(0, 0), k.uiExpected) << k.pcName;
    }
}

TEST(AlphaBlit, MaskSmallerThanSourceIsNeverReadPast)
{
    // A 10 x 6 source with a 4 x 3 mask: only the part the mask covers is drawn, with and
    // without clipping, and a source position outside the mask draws nothing.
    RawSurface kSrc(uDrw::BM_ARGB32, 10, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            kSrc.SetRaw(x, y, 0xFF00FF00u);
    RawSurface kMask(uDrw::BM_ALPHA8, 4, 3, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            kMask.SetRaw(x, y, 255);
    for (uB_Flag ulFlags : {0u, static_cast<uB_UInt>(uDrw_Bitmap::BLIT_NOCLIP)})
    {
        GuardedARGB32 kDst(12, 8);
        kDst.Bitmap().Clear(0xFF000000u);
        kDst.Bitmap().BlitAlpha(&kSrc, &kMask, 10, 6, 1, 1, 2, 2, ulFlags, 255);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 12; ++x)
            {
                const bool bIn = x >= 2 && x < 5 && y >= 2 && y < 4;
                ASSERT_EQ(kDst.At(x, y), bIn ? 0xFF00FD00u : 0xFF000000u) << "flags " << ulFlags << " " << x << "," << y;
            }
        EXPECT_TRUE(kMask.GuardsIntact());
        kDst.Bitmap().BlitAlpha(&kSrc, &kMask, 3, 3, 4, 0, 0, 0, ulFlags, 255);
        kDst.Bitmap().BlitAlpha(&kSrc, &kMask, 3, 3, 0, 3, 0, 0, ulFlags, 255);
        EXPECT_EQ(kDst.At(0, 0), 0xFF000000u);
    }
}

TEST(AlphaBlit, ClipsToDestination)
{
    RawSurface kSrc(uDrw::BM_ALPHA8, 8, 8);
    for (int i = 0; i < 64; ++i)
        kSrc.SetRaw(i % 8, i / 8, 255);
    GuardedARGB32 kDst(6, 6);
    kDst.Bitmap().Clear(0);
    kDst.Bitmap().SetCliprect(1, 1, 4, 4);
    kDst.Bitmap().BlitAlpha(&kSrc, nullptr, 8, 8, 0, 0, -3, -2, 0, 255);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const bool bIn = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            ASSERT_EQ(kDst.At(x, y), bIn ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
    EXPECT_TRUE(kDst.GuardsIntact());
}

TEST(AlphaBlit, UnknownMaskOrSourceDrawsNothing)
{
    RawSurface kSrc(uDrw::BM_ARGB32, 2, 2);
    kSrc.SetRaw(0, 0, 0xFFFFFFFFu);
    for (uB_UInt uiMask : {uDrw::BM_RGB32, uDrw::BM_RGB565, uDrw::BM_ARGB4444, uDrw::BM_ALPHA1})
    {
        RawSurface kMask(uiMask, 2, 2);
        GuardedARGB32 kDst(2, 2);
        kDst.Bitmap().Clear(0xFF010203u);
        kDst.Bitmap().BlitAlpha(&kSrc, &kMask, 2, 2, 0, 0, 0, 0, 0, 255);
        for (uint32_t p : kDst.Pixels())
            ASSERT_EQ(p, 0xFF010203u) << "mask " << uiMask;
    }
    for (uB_UInt uiSrc : {uDrw::BM_ARGB4444, uDrw::BM_RGB555, uDrw::BM_ALPHA1})
    {
        RawSurface kOther(uiSrc, 2, 2);
        RawSurface kMask(uDrw::BM_ALPHA8, 2, 2);
        GuardedARGB32 kDst(2, 2);
        kDst.Bitmap().Clear(0xFF010203u);
        kDst.Bitmap().BlitAlpha(&kOther, &kMask, 2, 2, 0, 0, 0, 0, 0, 255);
        for (uint32_t p : kDst.Pixels())
            ASSERT_EQ(p, 0xFF010203u) << "source " << uiSrc;
    }
}
