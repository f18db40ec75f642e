// Tests of the plain, colour and two-colour blits into every surface format: each source format against a plain reference, and the rules' own values.
#include "BlitReference.h"

#include "uDrw_BitmapA5_2.h"
#include "uDrw_BitmapA8.h"

#include <gtest/gtest.h>

#include <string>

using namespace BlitRef;

namespace
{
const uB_Flag NOCLIP = uDrw_Bitmap::BLIT_NOCLIP;
const uB_Flag COLORKEY = uDrw_Bitmap::BLIT_COLORKEY;

// Where the first difference between two images lies, for the failure message.
std::string FirstDiff(const std::vector<uint32_t>& rkActual, const std::vector<uint32_t>& rkExpected, int iWidth)
{
    for (size_t i = 0; i < rkActual.size(); ++i)
        if (rkActual[i] != rkExpected[i])
        {
            char ac[96];
            std::snprintf(ac, sizeof(ac), "(%d,%d) got %08X want %08X", static_cast<int>(i % iWidth),
                          static_cast<int>(i / iWidth), rkActual[i], rkExpected[i]);
            return ac;
        }
    return "";
}

// The key value, in the source's own terms, and the raw pixel that carries it.
void KeyFor(uB_UInt uiType, uint32_t& ruiRaw, uint32_t& ruiKey)
{
    switch (uiType)
    {
    case uDrw::BM_RGB32:
    case uDrw::BM_ARGB32:
        ruiRaw = 0x7F123456u;  // the top byte is no part of the key
        ruiKey = 0x00123456u;
        break;
    case uDrw::BM_RGB565:
    case uDrw::BM_RGB555:
        ruiRaw = ruiKey = 0x1234u;
        break;
    case uDrw::BM_ARGB4444:
        ruiRaw = 0x7234u;  // the alpha nibble is no part of the key
        ruiKey = 0x0234u;
        break;
    case uDrw::BM_ALPHA5_2:
        ruiRaw = 0x06u;  // inside: decodes to 255
        ruiKey = 255u;
        break;
    default:
        ruiRaw = ruiKey = 0x42u;
        break;
    }
}

// Whether a destination format draws a source of another format through the ARGB32 loops on
// its memory: RGB32 does so for RGB565 and ARGB4444 images.
bool ThroughARGB32(uB_UInt uiDst, uB_UInt uiSrc)
{
    return uiDst == uDrw::BM_ARGB32 ||
           (uiDst == uDrw::BM_RGB32 && (uiSrc == uDrw::BM_RGB565 || uiSrc == uDrw::BM_ARGB4444));
}

// Blit of one source pixel over the destination pixel d by the rule of the two formats.
uint32_t RefBlitPixel(uB_UInt uiDst, uint32_t d, const RawSurface& rkSrc, int x, int y, uB_Flag ulFlags, int iAlpha,
                      uint32_t uiKey)
{
    const SrcPixel s = rkSrc.Read(x, y);
    const uB_UInt uiSrc = rkSrc.m_uiType;
    if (ThroughARGB32(uiDst, uiSrc))
    {
        if ((ulFlags & COLORKEY) != 0 && s.uiKey == uiKey)
            return d;
        if (uiSrc == uDrw::BM_ARGB32)
        {
            const uint32_t uiRaw = rkSrc.Raw(x, y);
            return iAlpha == 255 ? uiRaw : MixLinearSrcAlpha(d, uiRaw, iAlpha);
        }
        if (iAlpha == 255)
            return Argb(255, s.r, s.g, s.b);
        return MixLinearSrcAlpha(d, Argb(s.a, s.r, s.g, s.b), iAlpha);
    }
    if (uiDst == uDrw::BM_ARGB4444)
    {
        // An own pixel meets the key's low 16 bits by its colour, an A5_2 source by its
        // decoded value, the others by their key value; below full global alpha each source
        // goes over the pixel with its own alpha.
        const bool bOwn = uiSrc == uiDst;
        if ((ulFlags & COLORKEY) != 0 && s.uiKey == (bOwn ? (uiKey & 0xFFFFu) : uiKey))
            return d;
        if (iAlpha == 255)
            return bOwn ? rkSrc.Raw(x, y) : DstFromRGB(uiDst, s.r, s.g, s.b);
        return MixLinearSrcAlpha4444(d, Pack4444(s.a, s.r, s.g, s.b), iAlpha);
    }
    // The other formats: an own-format source (RGB32 also takes ARGB32 words as its own) meets
    // the key as a native colour, an A5_2 source is keyed by its transparent value 0, any other
    // by the whole key.
    const bool bOwn = uiSrc == uiDst || (uiDst == uDrw::BM_RGB32 && uiSrc == uDrw::BM_ARGB32);
    const uint32_t uiNativeKey = BytesPerPixel(uiDst) == 2 ? (uiKey & 0xFFFFu) : uiKey;
    const bool bKeyed = uiSrc == uDrw::BM_ALPHA5_2 ? s.uiKey == 0 : s.uiKey == (bOwn ? uiNativeKey : uiKey);
    if ((ulFlags & COLORKEY) != 0 && bKeyed)
        return d;
    const uint32_t p = bOwn ? rkSrc.Raw(x, y) : DstFromRGB(uiDst, s.r, s.g, s.b);
    return iAlpha == 255 ? p : DstMix(uiDst, d, p, iAlpha);
}

// Two-colour rule of one A5_2 byte over d.
uint32_t Ref2Color(uint32_t d, int b, uint32_t c1, uint32_t c2, int g)
{
    const int v = b | (b >> 5);
    switch (b & 6)
    {
    case 2:
        return BlitMix(c1, c2, v);
    case 4:
        return BlitMix(d, c1, g == 255 ? v : (v * g) >> 8);
    case 6:
        return g == 255 ? c2 : BlitMix(d, c2, (255 * g) >> 8);
    default:
        return d;
    }
}

enum Op
{
    OP_BLIT,
    OP_COLOR,
    OP_2COLOR
};

struct SweepCase
{
    const char* pcName;
    Op eOp;
    uB_UInt uiType;
    uB_Flag ulFlags;
    int iAlpha;
    uB_UInt uiDstType = uDrw::BM_ARGB32;
};

// Coverage c of one source pixel, and the two-colour rule of one A5_2 byte, over the
// destination pixel d, through the ARGB32 colour the destination reads as.
uint32_t RefColorPixel(uB_UInt uiDst, uB_UInt uiSrc, uint32_t d, int c, uint32_t uiCol)
{
    if (ThroughARGB32(uiDst, uiSrc))
        return BlitMix(d, uiCol, c);
    return DstFromARGB32(uiDst, BlitMix(DstToARGB32(uiDst, d), uiCol, c));
}
uint32_t Ref2ColorPixel(uB_UInt uiDst, uint32_t d, int b, uint32_t c1, uint32_t c2, int g)
{
    if (uiDst == uDrw::BM_ARGB32)
        return Ref2Color(d, b, c1, c2, g);
    return (b & 6) == 0 ? d : DstFromARGB32(uiDst, Ref2Color(DstToARGB32(uiDst, d), b, c1, c2, g));
}

void PrintTo(const SweepCase& k, std::ostream* pkOut) { *pkOut << k.pcName; }

// Widths 1 to 70 at several source and destination columns, three rows, into a destination
// with a border of untouched pixels and guard words around its buffer.
void RunSweep(const SweepCase& k)
{
    const int iDstW = 80, iDstH = 5, iSrcW = 75, iSrcH = 4;
    const int aaiOffsets[][2] = {{0, 0}, {1, 2}, {3, 5}, {2, 1}};
    const uint32_t cuiCol1 = 0xC0FF8040u, cuiCol2 = 0x7F2080F0u;
    uint32_t uiKeyRaw = 0, uiKey = 0;
    KeyFor(k.uiType, uiKeyRaw, uiKey);
    Rng kRng(0x1234567u + k.uiType * 977u + static_cast<uint32_t>(k.iAlpha));
    RawSurface kSrc(k.uiType, iSrcW, iSrcH);
    Fill(kSrc, kRng, uiKeyRaw);
    // The other destinations share the ARGB32 loops' walk: two of the starts keep the program short.
    const int iOffsets = k.uiDstType == uDrw::BM_ARGB32 ? 4 : 2;
    int iBlits = 0;
    for (int w = 1; w <= 70; ++w)
        for (int o = 0; o < iOffsets; ++o)
        {
            const int* aiOff = aaiOffsets[o];
            GuardedSurface kDst(k.uiDstType, iDstW, iDstH);
            for (int y = 0; y < iDstH; ++y)
                for (int x = 0; x < iDstW; ++x)
                    kDst.Set(x, y, kRng.Next());
            const std::vector<uint32_t> kBefore = kDst.Pixels();
            std::vector<uint32_t> kExpected = kBefore;
            const int iSx = aiOff[0], iSy = 1, iDx = aiOff[1], iDy = 1, h = 3;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    uint32_t& d = kExpected[static_cast<size_t>(iDy + y) * iDstW + iDx + x];
                    if (k.eOp == OP_BLIT)
                        d = RefBlitPixel(k.uiDstType, d, kSrc, iSx + x, iSy + y, k.ulFlags, k.iAlpha, uiKey);
                    else if (k.eOp == OP_COLOR)
                    {
                        int c = kSrc.Read(iSx + x, iSy + y).a;
                        if (k.iAlpha < 255)
                            c = Mul255(c, k.iAlpha);
                        d = RefColorPixel(k.uiDstType, k.uiType, d, c, cuiCol1);
                    }
                    else
                        d = Ref2ColorPixel(k.uiDstType, d, static_cast<int>(kSrc.Raw(iSx + x, iSy + y)), cuiCol1,
                                           cuiCol2, k.iAlpha);
                }
            const uB_UByte ubAlpha = static_cast<uB_UByte>(k.iAlpha);
            if (k.eOp == OP_BLIT)
                kDst.S().Blit(&kSrc, w, h, iSx, iSy, iDx, iDy, k.ulFlags, ubAlpha, uiKey);
            else if (k.eOp == OP_COLOR)
                kDst.S().BlitColor(&kSrc, w, h, iSx, iSy, iDx, iDy, cuiCol1, k.ulFlags, ubAlpha);
            else
                kDst.S().Blit2Color(&kSrc, w, h, iSx, iSy, iDx, iDy, cuiCol1, cuiCol2, k.ulFlags, ubAlpha);
            const std::vector<uint32_t> kActual = kDst.Pixels();
            ASSERT_EQ(kActual, kExpected) << k.pcName << " width " << w << " src x " << iSx << " dst x " << iDx << ": "
                                          << FirstDiff(kActual, kExpected, iDstW);
            ASSERT_TRUE(kDst.GuardsIntact()) << k.pcName << " width " << w;
            ++iBlits;
        }
    EXPECT_EQ(iBlits, 70 * iOffsets);
    EXPECT_TRUE(kSrc.GuardsIntact());
}
}  // namespace

class BlitSweep : public ::testing::TestWithParam<SweepCase>
{
};

TEST_P(BlitSweep, MatchesReference) { RunSweep(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    PlainBlit, BlitSweep,
    ::testing::Values(
        // An ARGB32 source: the row copy, the per-pixel store that another flag forces, the key,
        // and blending below full global alpha.
        SweepCase{"ARGB32 copy", OP_BLIT, uDrw::BM_ARGB32, 0, 255},
        SweepCase{"ARGB32 copy noclip", OP_BLIT, uDrw::BM_ARGB32, NOCLIP, 255},
        SweepCase{"ARGB32 bilinear flag", OP_BLIT, uDrw::BM_ARGB32, uDrw_Bitmap::BLIT_BILINEAR, 255},
        SweepCase{"ARGB32 key", OP_BLIT, uDrw::BM_ARGB32, COLORKEY, 255},
        SweepCase{"ARGB32 alpha 128", OP_BLIT, uDrw::BM_ARGB32, 0, 128},
        SweepCase{"ARGB32 key alpha 77", OP_BLIT, uDrw::BM_ARGB32, COLORKEY, 77},
        SweepCase{"RGB32", OP_BLIT, uDrw::BM_RGB32, 0, 255}, SweepCase{"RGB32 key", OP_BLIT, uDrw::BM_RGB32, COLORKEY, 255},
        SweepCase{"RGB32 alpha 128", OP_BLIT, uDrw::BM_RGB32, 0, 128},
        SweepCase{"RGB32 key alpha 200", OP_BLIT, uDrw::BM_RGB32, COLORKEY, 200},
        SweepCase{"A8", OP_BLIT, uDrw::BM_ALPHA8, 0, 255}, SweepCase{"A8 key", OP_BLIT, uDrw::BM_ALPHA8, COLORKEY, 255},
        SweepCase{"A8 alpha 100", OP_BLIT, uDrw::BM_ALPHA8, 0, 100},
        SweepCase{"RGB565", OP_BLIT, uDrw::BM_RGB565, 0, 255},
        SweepCase{"RGB565 key", OP_BLIT, uDrw::BM_RGB565, COLORKEY, 255},
        SweepCase{"RGB565 alpha 254", OP_BLIT, uDrw::BM_RGB565, 0, 254},
        SweepCase{"RGB565 key alpha 1", OP_BLIT, uDrw::BM_RGB565, COLORKEY, 1},
        SweepCase{"A5_2", OP_BLIT, uDrw::BM_ALPHA5_2, 0, 255},
        SweepCase{"A5_2 key", OP_BLIT, uDrw::BM_ALPHA5_2, COLORKEY, 255},
        SweepCase{"A5_2 alpha 128", OP_BLIT, uDrw::BM_ALPHA5_2, 0, 128}),
    [](const ::testing::TestParamInfo<SweepCase>& rkInfo) { return "case" + std::to_string(rkInfo.index); });

INSTANTIATE_TEST_SUITE_P(
    ColorBlits, BlitSweep,
    ::testing::Values(SweepCase{"colour A8", OP_COLOR, uDrw::BM_ALPHA8, 0, 255},
                      SweepCase{"colour A8 alpha 200", OP_COLOR, uDrw::BM_ALPHA8, 0, 200},
                      SweepCase{"colour A5_2", OP_COLOR, uDrw::BM_ALPHA5_2, 0, 255},
                      SweepCase{"colour A5_2 alpha 60", OP_COLOR, uDrw::BM_ALPHA5_2, 0, 60},
                      SweepCase{"colour ARGB32", OP_COLOR, uDrw::BM_ARGB32, 0, 255},
                      SweepCase{"colour ARGB32 alpha 128", OP_COLOR, uDrw::BM_ARGB32, NOCLIP, 128},
                      SweepCase{"two colours", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 255},
                      SweepCase{"two colours alpha 100", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 100},
                      SweepCase{"two colours alpha 0", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 0}),
    [](const ::testing::TestParamInfo<SweepCase>& rkInfo) { return "case" + std::to_string(rkInfo.index); });

// The same sweeps into the other destination formats, by their own rules.
const uB_UInt RGB565 = uDrw::BM_RGB565, RGB32 = uDrw::BM_RGB32, RGB555 = uDrw::BM_RGB555;

INSTANTIATE_TEST_SUITE_P(
    IntoRGB565, BlitSweep,
    ::testing::Values(SweepCase{"565 from RGB32", OP_BLIT, uDrw::BM_RGB32, 0, 255, RGB565},
                      SweepCase{"565 from RGB32 key", OP_BLIT, uDrw::BM_RGB32, COLORKEY, 255, RGB565},
                      SweepCase{"565 from RGB32 alpha 128", OP_BLIT, uDrw::BM_RGB32, 0, 128, RGB565},
                      SweepCase{"565 from ARGB32", OP_BLIT, uDrw::BM_ARGB32, 0, 255, RGB565},
                      SweepCase{"565 from ARGB32 key alpha 77", OP_BLIT, uDrw::BM_ARGB32, COLORKEY, 77, RGB565},
                      SweepCase{"565 from A8 key", OP_BLIT, uDrw::BM_ALPHA8, COLORKEY, 255, RGB565},
                      SweepCase{"565 from A8 alpha 100", OP_BLIT, uDrw::BM_ALPHA8, 0, 100, RGB565},
                      SweepCase{"565 copy", OP_BLIT, RGB565, 0, 255, RGB565},
                      SweepCase{"565 copy noclip", OP_BLIT, RGB565, NOCLIP, 255, RGB565},
                      SweepCase{"565 bilinear flag", OP_BLIT, RGB565, uDrw_Bitmap::BLIT_BILINEAR, 255, RGB565},
                      SweepCase{"565 key", OP_BLIT, RGB565, COLORKEY, 255, RGB565},
                      SweepCase{"565 alpha 254", OP_BLIT, RGB565, 0, 254, RGB565},
                      SweepCase{"565 key alpha 1", OP_BLIT, RGB565, COLORKEY, 1, RGB565},
                      SweepCase{"565 from A5_2 key", OP_BLIT, uDrw::BM_ALPHA5_2, COLORKEY, 255, RGB565},
                      SweepCase{"565 from A5_2 alpha 128", OP_BLIT, uDrw::BM_ALPHA5_2, 0, 128, RGB565},
                      SweepCase{"565 from ARGB4444 key", OP_BLIT, uDrw::BM_ARGB4444, COLORKEY, 255, RGB565},
                      SweepCase{"565 from ARGB4444 alpha 200", OP_BLIT, uDrw::BM_ARGB4444, 0, 200, RGB565},
                      SweepCase{"565 colour A8", OP_COLOR, uDrw::BM_ALPHA8, 0, 255, RGB565},
                      SweepCase{"565 colour A8 alpha 200", OP_COLOR, uDrw::BM_ALPHA8, 0, 200, RGB565},
                      SweepCase{"565 colour A5_2", OP_COLOR, uDrw::BM_ALPHA5_2, 0, 255, RGB565},
                      SweepCase{"565 colour ARGB32 alpha 128", OP_COLOR, uDrw::BM_ARGB32, 0, 128, RGB565},
                      SweepCase{"565 colour ARGB4444", OP_COLOR, uDrw::BM_ARGB4444, 0, 255, RGB565},
                      SweepCase{"565 two colours", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 255, RGB565},
                      SweepCase{"565 two colours alpha 100", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 100, RGB565}),
    [](const ::testing::TestParamInfo<SweepCase>& rkInfo) { return "case" + std::to_string(rkInfo.index); });

INSTANTIATE_TEST_SUITE_P(
    IntoRGB32, BlitSweep,
    ::testing::Values(SweepCase{"RGB32 copy", OP_BLIT, RGB32, 0, 255, RGB32},
                      SweepCase{"RGB32 copy noclip", OP_BLIT, RGB32, NOCLIP, 255, RGB32},
                      SweepCase{"RGB32 key", OP_BLIT, RGB32, COLORKEY, 255, RGB32},
                      SweepCase{"RGB32 key alpha 200", OP_BLIT, RGB32, COLORKEY, 200, RGB32},
                      SweepCase{"RGB32 from ARGB32", OP_BLIT, uDrw::BM_ARGB32, 0, 255, RGB32},
                      SweepCase{"RGB32 from ARGB32 alpha 77", OP_BLIT, uDrw::BM_ARGB32, 0, 77, RGB32},
                      SweepCase{"RGB32 from A8 key", OP_BLIT, uDrw::BM_ALPHA8, COLORKEY, 255, RGB32},
                      SweepCase{"RGB32 from A8 alpha 100", OP_BLIT, uDrw::BM_ALPHA8, 0, 100, RGB32},
                      SweepCase{"RGB32 from A5_2 key", OP_BLIT, uDrw::BM_ALPHA5_2, COLORKEY, 255, RGB32},
                      SweepCase{"RGB32 from RGB565", OP_BLIT, RGB565, 0, 255, RGB32},
                      SweepCase{"RGB32 from RGB565 key alpha 128", OP_BLIT, RGB565, COLORKEY, 128, RGB32},
                      SweepCase{"RGB32 from ARGB4444 alpha 200", OP_BLIT, uDrw::BM_ARGB4444, 0, 200, RGB32},
                      SweepCase{"RGB32 colour A8", OP_COLOR, uDrw::BM_ALPHA8, 0, 255, RGB32},
                      SweepCase{"RGB32 colour A8 alpha 200", OP_COLOR, uDrw::BM_ALPHA8, 0, 200, RGB32},
                      SweepCase{"RGB32 colour A5_2", OP_COLOR, uDrw::BM_ALPHA5_2, 0, 255, RGB32},
                      SweepCase{"RGB32 colour ARGB32", OP_COLOR, uDrw::BM_ARGB32, 0, 255, RGB32},
                      SweepCase{"RGB32 colour ARGB4444 alpha 128", OP_COLOR, uDrw::BM_ARGB4444, 0, 128, RGB32},
                      SweepCase{"RGB32 two colours", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 255, RGB32},
                      SweepCase{"RGB32 two colours alpha 200", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 200, RGB32}),
    [](const ::testing::TestParamInfo<SweepCase>& rkInfo) { return "case" + std::to_string(rkInfo.index); });

INSTANTIATE_TEST_SUITE_P(
    IntoRGB555, BlitSweep,
    ::testing::Values(SweepCase{"555 copy", OP_BLIT, RGB555, 0, 255, RGB555},
                      SweepCase{"555 bilinear flag", OP_BLIT, RGB555, uDrw_Bitmap::BLIT_BILINEAR, 255, RGB555},
                      SweepCase{"555 key", OP_BLIT, RGB555, COLORKEY, 255, RGB555},
                      SweepCase{"555 alpha 128", OP_BLIT, RGB555, 0, 128, RGB555},
                      SweepCase{"555 from RGB32", OP_BLIT, RGB32, 0, 255, RGB555},
                      SweepCase{"555 from RGB32 key alpha 60", OP_BLIT, RGB32, COLORKEY, 60, RGB555},
                      SweepCase{"555 from A8 key", OP_BLIT, uDrw::BM_ALPHA8, COLORKEY, 255, RGB555},
                      SweepCase{"555 from A8 alpha 200", OP_BLIT, uDrw::BM_ALPHA8, 0, 200, RGB555},
                      SweepCase{"555 from A5_2 key", OP_BLIT, uDrw::BM_ALPHA5_2, COLORKEY, 255, RGB555},
                      SweepCase{"555 from A5_2 alpha 128", OP_BLIT, uDrw::BM_ALPHA5_2, 0, 128, RGB555},
                      SweepCase{"555 colour A8", OP_COLOR, uDrw::BM_ALPHA8, 0, 255, RGB555},
                      SweepCase{"555 colour A8 alpha 200", OP_COLOR, uDrw::BM_ALPHA8, 0, 200, RGB555},
                      SweepCase{"555 colour A5_2 alpha 60", OP_COLOR, uDrw::BM_ALPHA5_2, 0, 60, RGB555},
                      SweepCase{"555 colour ARGB32 alpha 128", OP_COLOR, uDrw::BM_ARGB32, 0, 128, RGB555},
                      SweepCase{"555 two colours", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 255, RGB555},
                      SweepCase{"555 two colours alpha 0", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 0, RGB555}),
    [](const ::testing::TestParamInfo<SweepCase>& rkInfo) { return "case" + std::to_string(rkInfo.index); });

// ARGB4444: every source it takes, the row copy of its own pixels, keys that meet the colour
// with or without alpha, and the translucent paths over the pixel's alpha.
const uB_UInt ARGB4444 = uDrw::BM_ARGB4444;
INSTANTIATE_TEST_SUITE_P(
    IntoARGB4444, BlitSweep,
    ::testing::Values(SweepCase{"4444 copy", OP_BLIT, ARGB4444, 0, 255, ARGB4444},
                      SweepCase{"4444 copy noclip", OP_BLIT, ARGB4444, NOCLIP, 255, ARGB4444},
                      SweepCase{"4444 bilinear flag", OP_BLIT, ARGB4444, uDrw_Bitmap::BLIT_BILINEAR, 255, ARGB4444},
                      SweepCase{"4444 key", OP_BLIT, ARGB4444, COLORKEY, 255, ARGB4444},
                      SweepCase{"4444 alpha 128", OP_BLIT, ARGB4444, 0, 128, ARGB4444},
                      SweepCase{"4444 key alpha 60", OP_BLIT, ARGB4444, COLORKEY, 60, ARGB4444},
                      SweepCase{"4444 from RGB32", OP_BLIT, RGB32, 0, 255, ARGB4444},
                      SweepCase{"4444 from RGB32 key alpha 128", OP_BLIT, RGB32, COLORKEY, 128, ARGB4444},
                      SweepCase{"4444 from ARGB32", OP_BLIT, uDrw::BM_ARGB32, 0, 255, ARGB4444},
                      SweepCase{"4444 from ARGB32 key alpha 77", OP_BLIT, uDrw::BM_ARGB32, COLORKEY, 77, ARGB4444},
                      SweepCase{"4444 from A8 key", OP_BLIT, uDrw::BM_ALPHA8, COLORKEY, 255, ARGB4444},
                      SweepCase{"4444 from A8 alpha 100", OP_BLIT, uDrw::BM_ALPHA8, 0, 100, ARGB4444},
                      SweepCase{"4444 from RGB565 key", OP_BLIT, RGB565, COLORKEY, 255, ARGB4444},
                      SweepCase{"4444 from RGB565 alpha 254", OP_BLIT, RGB565, 0, 254, ARGB4444},
                      SweepCase{"4444 from A5_2 key", OP_BLIT, uDrw::BM_ALPHA5_2, COLORKEY, 255, ARGB4444},
                      SweepCase{"4444 from A5_2 alpha 128", OP_BLIT, uDrw::BM_ALPHA5_2, 0, 128, ARGB4444},
                      SweepCase{"4444 colour A8", OP_COLOR, uDrw::BM_ALPHA8, 0, 255, ARGB4444},
                      SweepCase{"4444 colour A8 alpha 200", OP_COLOR, uDrw::BM_ALPHA8, 0, 200, ARGB4444},
                      SweepCase{"4444 colour A5_2 alpha 60", OP_COLOR, uDrw::BM_ALPHA5_2, 0, 60, ARGB4444},
                      SweepCase{"4444 colour ARGB32 alpha 128", OP_COLOR, uDrw::BM_ARGB32, 0, 128, ARGB4444},
                      SweepCase{"4444 two colours", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 255, ARGB4444},
                      SweepCase{"4444 two colours alpha 100", OP_2COLOR, uDrw::BM_ALPHA5_2, 0, 100, ARGB4444}),
    [](const ::testing::TestParamInfo<SweepCase>& rkInfo) { return "case" + std::to_string(rkInfo.index); });

namespace
{
// One source pixel blitted over one destination pixel.
struct PixelCase
{
    const char* pcName;
    uB_UInt uiType;
    uint32_t uiSrcRaw;
    uint32_t uiDst;
    uB_Flag ulFlags;
    int iAlpha;
    uint32_t uiKey;
    uint32_t uiExpected;
};

uint32_t BlitOne(const PixelCase& k)
{
    RawSurface kSrc(k.uiType, 1, 1);
    kSrc.SetRaw(0, 0, k.uiSrcRaw);
    GuardedARGB32 kDst(1, 1);
    kDst.At(0, 0) = k.uiDst;
    kDst.Bitmap().Blit(&kSrc, 1, 1, 0, 0, 0, 0, k.ulFlags, static_cast<uB_UByte>(k.iAlpha), k.uiKey);
    return kDst.At(0, 0);
}
}  // namespace

TEST(PlainBlit, RuleExamples)
{
    const uint32_t uiHalfAlpha = 0x80FF0000u, uiWhite = 0xFFFFFFFFu;
    const PixelCase akCases[] = {
        // An ARGB32 source at global alpha 255 without flags is copied, its alpha included.
        {"ARGB32 copies alpha 128", uDrw::BM_ARGB32, uiHalfAlpha, uiWhite, 0, 255, 0, uiHalfAlpha},
        // One step below full global alpha the same pixel is blended by its own alpha.
        {"ARGB32 at 254 blends", uDrw::BM_ARGB32, uiHalfAlpha, uiWhite, 0, 254, 0,
         MixLinearSrcAlpha(uiWhite, uiHalfAlpha, 254)},
        {"ARGB32 keyed is skipped", uDrw::BM_ARGB32, 0x40123456u, uiWhite, COLORKEY, 255, 0x123456u, uiWhite},
        {"ARGB32 not keyed keeps alpha", uDrw::BM_ARGB32, 0x40123457u, uiWhite, COLORKEY, 255, 0x123456u, 0x40123457u},
        // A key with alpha bits never matches an ARGB32 pixel: only red, green and blue compare.
        {"ARGB32 key with alpha", uDrw::BM_ARGB32, 0x40123456u, uiWhite, COLORKEY, 255, 0x40123456u, 0x40123456u},
        // An RGB32 pixel whose top byte is 0 reads as transparent below full global alpha.
        {"RGB32 top 0 at 128", uDrw::BM_RGB32, 0x00ABCDEFu, 0xFF102030u, 0, 128, 0, 0xFF102030u},
        {"RGB32 top 0 at 255", uDrw::BM_RGB32, 0x00ABCDEFu, 0xFF102030u, 0, 255, 0, 0xFFABCDEFu},
        {"RGB32 key ignores top byte", uDrw::BM_RGB32, 0x99ABCDEFu, 0xFF102030u, COLORKEY, 255, 0xABCDEFu,
         0xFF102030u},
        {"A8 is opaque grey", uDrw::BM_ALPHA8, 0x5A, 0x00000000u, 0, 255, 0, 0xFF5A5A5Au},
        {"A8 key", uDrw::BM_ALPHA8, 0x5A, 0x00000000u, COLORKEY, 255, 0x5A, 0x00000000u},
        {"RGB565 white", uDrw::BM_RGB565, 0xFFFF, 0x00000000u, 0, 255, 0, 0xFFFFFFFFu},
        {"RGB565 black keyed", uDrw::BM_RGB565, 0x0000, 0x11223344u, COLORKEY, 255, 0, 0x11223344u},
        // Red 10000b -> 10000100b, green 100000b -> 10000010b, blue 00001b -> 00001000b.
        {"RGB565 widening", uDrw::BM_RGB565, 0x8401, 0x00000000u, 0, 255, 0, 0xFF848208u},
        // A5_2 reads as coverage: outside and outer edge are black, inside white.
        {"A5_2 mode 0", uDrw::BM_ALPHA5_2, 0xF8, 0x00000000u, 0, 255, 0, 0xFF000000u},
        {"A5_2 mode 4", uDrw::BM_ALPHA5_2, 0xFC, 0x00000000u, 0, 255, 0, 0xFF000000u},
        {"A5_2 mode 6", uDrw::BM_ALPHA5_2, 0x06, 0x00000000u, 0, 255, 0, 0xFFFFFFFFu},
        {"A5_2 mode 2 value 0", uDrw::BM_ALPHA5_2, 0x02, 0x00000000u, 0, 255, 0, 0xFF020202u},
        {"A5_2 mode 2 value 31", uDrw::BM_ALPHA5_2, 0xFA, 0x00000000u, 0, 255, 0, 0xFFFFFFFFu},
    };
    for (const PixelCase& k : akCases)
        EXPECT_EQ(BlitOne(k), k.uiExpected) << k.pcName;
}

TEST(PlainBlit, GlobalAlphaZeroChangesNothing)
{
    for (uB_UInt uiType : {uDrw::BM_RGB32, uDrw::BM_ARGB32, uDrw::BM_ALPHA8, uDrw::BM_RGB565, uDrw::BM_ALPHA5_2})
        for (uint32_t uiDst : {0xFF102030u, 0x40A0B0C0u, 0x00000000u})
        {
            const PixelCase k = {"", uiType, 0xFFu, uiDst, 0, 0, 0, 0};
            EXPECT_EQ(BlitOne(k), uiDst) << "type " << uiType;
        }
}

TEST(PlainBlit, SourcesWithoutARuleDrawNothing)
{
    // ARGB4444, RGB555 and ALPHA1 are not sources of the ARGB32 surface; RGB32 and RGB565 carry
    // no coverage for the colour blit, and only A5_2 has two colours.
    for (uB_UInt uiType : {uDrw::BM_ARGB4444, uDrw::BM_RGB555, uDrw::BM_ALPHA1})
    {
        RawSurface kSrc(uiType, 4, 4);
        GuardedARGB32 kDst(4, 4);
        kDst.Bitmap().Clear(0xFF010203u);
        kDst.Bitmap().Blit(&kSrc, 4, 4, 0, 0, 0, 0, 0, 255, 0);
        for (uint32_t p : kDst.Pixels())
            ASSERT_EQ(p, 0xFF010203u) << "type " << uiType;
    }
    for (uB_UInt uiType : {uDrw::BM_RGB32, uDrw::BM_RGB565, uDrw::BM_ARGB4444})
    {
        RawSurface kSrc(uiType, 4, 4);
        GuardedARGB32 kDst(4, 4);
        kDst.Bitmap().Clear(0xFF010203u);
        kDst.Bitmap().BlitColor(&kSrc, 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0, 255);
        for (uint32_t p : kDst.Pixels())
            ASSERT_EQ(p, 0xFF010203u) << "type " << uiType;
    }
    // Read as A5_2, a 4-byte or 2-byte source would be read past its buffer.
    for (uB_UInt uiType : {uDrw::BM_ARGB32, uDrw::BM_ALPHA8, uDrw::BM_RGB32, uDrw::BM_RGB565})
    {
        RawSurface kSrc(uiType, 4, 4);
        GuardedARGB32 kDst(4, 4);
        kDst.Bitmap().Clear(0xFF010203u);
        kDst.Bitmap().Blit2Color(&kSrc, 4, 4, 0, 0, 0, 0, 0xFFFFFFFFu, 0xFF000000u, 0, 255);
        for (uint32_t p : kDst.Pixels())
            ASSERT_EQ(p, 0xFF010203u) << "type " << uiType;
    }
}

// Glyph-like coverage: runs of 0 and of 255 (whole groups of four and stray ones) between
// partial values, with a new colour, destination and global alpha (0, 255 and between) for
// every width from 1 to 70 at several source and destination columns.
TEST(ColorBlit, A8CoverageRunsMatchReference)
{
    const int iDstW = 80, iDstH = 5, iSrcW = 75, iSrcH = 4;
    const int aaiOffsets[][2] = {{0, 0}, {1, 2}, {3, 5}, {2, 1}};
    const int aiAlphas[] = {255, 255, 0, 1, 128, 254};
    Rng kRng(0x9E3779B9u);
    RawSurface kSrc(uDrw::BM_ALPHA8, iSrcW, iSrcH);
    int iBlits = 0;
    for (int w = 1; w <= 70; ++w)
        for (const auto& aiOff : aaiOffsets)
        {
            // Runs of a few pixels of one kind: none, full or random coverage.
            for (int y = 0; y < iSrcH; ++y)
                for (int x = 0; x < iSrcW;)
                {
                    const uint32_t v = kRng.Next();
                    const int iRun = 1 + static_cast<int>((v >> 8) % 9);
                    for (int i = 0; i < iRun && x < iSrcW; ++i, ++x)
                        kSrc.SetRaw(x, y, (v & 3) == 0 ? 0u : (v & 3) == 1 ? 255u : kRng.Next() & 0xFFu);
                }
            const uint32_t uiCol = kRng.Next();
            const int iAlpha = aiAlphas[kRng.Next() % (sizeof(aiAlphas) / sizeof(aiAlphas[0]))];
            GuardedARGB32 kDst(iDstW, iDstH);
            for (int y = 0; y < iDstH; ++y)
                for (int x = 0; x < iDstW; ++x)
                    kDst.At(x, y) = kRng.Next();
            std::vector<uint32_t> kExpected = kDst.Pixels();
            const int iSx = aiOff[0], iSy = 1, iDx = aiOff[1], iDy = 1, h = 3;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    int c = kSrc.Read(iSx + x, iSy + y).a;
                    if (iAlpha < 255)
                        c = Mul255(c, iAlpha);
                    uint32_t& d = kExpected[static_cast<size_t>(iDy + y) * iDstW + iDx + x];
                    d = BlitMix(d, uiCol, c);
                }
            kDst.Bitmap().BlitColor(&kSrc, w, h, iSx, iSy, iDx, iDy, uiCol, 0, static_cast<uB_UByte>(iAlpha));
            const std::vector<uint32_t> kActual = kDst.Pixels();
            ASSERT_EQ(kActual, kExpected) << "width " << w << " src x " << iSx << " dst x " << iDx << " alpha "
                                          << iAlpha << ": " << FirstDiff(kActual, kExpected, iDstW);
            ASSERT_TRUE(kDst.GuardsIntact()) << "width " << w;
            ++iBlits;
        }
    EXPECT_EQ(iBlits, 70 * 4);
    EXPECT_TRUE(kSrc.GuardsIntact());
}

TEST(ColorBlit, RuleExamples)
{
    struct Case
    {
        const char* pcName;
        uB_UInt uiType;
        uint32_t uiSrcRaw;
        uint32_t uiDst;
        uint32_t uiCol;
        int iAlpha;
        uint32_t uiExpected;
    };
    const Case akCases[] = {
        // Full coverage stores the colour, its alpha included; none keeps colour and alpha.
        {"ARGB32 alpha 255", uDrw::BM_ARGB32, 0xFF000000u, 0xFF102030u, 0x80C0D0E0u, 255, 0x80C0D0E0u},
        {"ARGB32 alpha 0", uDrw::BM_ARGB32, 0x00FFFFFFu, 0x40102030u, 0x80C0D0E0u, 255, 0x40102030u},
        // The colour's own alpha is no weight: coverage 128 moves floor(255 * 128 / 256) = 127,
        // alpha 128 + 127 (x) 255.
        {"A8 128 over black", uDrw::BM_ALPHA8, 128, 0xFF000000u, 0x00FF0000u, 255, 0xFF7F0000u},
        // Below full global alpha the coverage is the rounded product: 255 (x) 128 = 128.
        {"A8 255 at 128", uDrw::BM_ALPHA8, 255, 0x00000000u, 0xFFFFFFFFu, 128, 0x807F7F7Fu},
        {"A5_2 outer edge", uDrw::BM_ALPHA5_2, 0xFC, 0xFF102030u, 0xFFFFFFFFu, 255, 0xFF102030u},
        {"A5_2 inside", uDrw::BM_ALPHA5_2, 0x06, 0xFF102030u, 0x12345678u, 255, 0x12345678u},
    };
    for (const Case& k : akCases)
    {
        RawSurface kSrc(k.uiType, 1, 1);
        kSrc.SetRaw(0, 0, k.uiSrcRaw);
        GuardedARGB32 kDst(1, 1);
        kDst.At(0, 0) = k.uiDst;
        kDst.Bitmap().BlitColor(&kSrc, 1, 1, 0, 0, 0, 0, k.uiCol, 0, static_cast<uB_UByte>(k.iAlpha));
        EXPECT_EQ(kDst.At(0, 0), k.uiExpected) << k.pcName;
    }
}

TEST(TwoColorBlit, RuleExamples)
{
    const uint32_t c1 = 0xFF204060u, c2 = 0xFFE0C0A0u;
    struct Case
    {
        const char* pcName;
        int b;
        uint32_t uiDst;
        int iAlpha;
        uint32_t uiExpected;
    };
    const Case akCases[] = {
        {"outside", 0xF8, 0x11223344u, 255, 0x11223344u},
        {"solid outline", 0xFC, 0x11223344u, 255, c1},
        {"inside", 0x06, 0x11223344u, 255, c2},
        // Mode 2 with value 0 still weighs 2: almost the outline colour, whatever lies below.
        {"inner edge value 0", 0x02, 0x11223344u, 255, BlitMix(c1, c2, 2)},
        {"inner edge value 0 other dst", 0x02, 0xFFFFFFFFu, 255, BlitMix(c1, c2, 2)},
        {"inner edge value 31", 0xFA, 0x11223344u, 255, c2},
        // Below full global alpha: outline and inside blend, the inner edge still replaces.
        {"inside at 128", 0x06, 0xFF000000u, 128, BlitMix(0xFF000000u, c2, 127)},
        {"outline at 128", 0xFC, 0xFF000000u, 128, BlitMix(0xFF000000u, c1, 127)},
        {"inner edge at 10", 0x82, 0x00000000u, 10, BlitMix(c1, c2, 0x86)},
    };
    for (const Case& k : akCases)
    {
        RawSurface kSrc(uDrw::BM_ALPHA5_2, 1, 1);
        kSrc.SetRaw(0, 0, static_cast<uint32_t>(k.b));
        GuardedARGB32 kDst(1, 1);
        kDst.At(0, 0) = k.uiDst;
        kDst.Bitmap().Blit2Color(&kSrc, 1, 1, 0, 0, 0, 0, c1, c2, 0, static_cast<uB_UByte>(k.iAlpha));
        EXPECT_EQ(kDst.At(0, 0), k.uiExpected) << k.pcName;
    }
}

TEST(PlainBlit, ClipsToSourceAndClipRectangle)
{
    // A 6 x 6 source of distinct pixels; the destination's clip rectangle is (2, 1)-(8, 6).
    RawSurface kSrc(uDrw::BM_ARGB32, 6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            kSrc.SetRaw(x, y, 0xFF000000u | static_cast<uint32_t>(y * 16 + x + 1));
    struct Case
    {
        const char* pcName;
        uB_UInt w, h, sx, sy;
        int dx, dy;
    };
    const Case akCases[] = {
        {"inside", 3, 3, 1, 1, 3, 2},     {"left of clip", 6, 6, 0, 0, -1, 0},   {"past clip", 6, 6, 0, 0, 5, 4},
        {"past source", 9, 9, 3, 4, 2, 1}, {"huge size", 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 2, 1},
        {"source x out", 3, 3, 6, 0, 2, 2}, {"right of clip", 3, 3, 0, 0, 9, 2}, {"far negative", 3, 3, 0, 0, -2000000000, 2},
    };
    for (const Case& k : akCases)
    {
        GuardedARGB32 kDst(10, 8);
        kDst.Bitmap().Clear(0);
        kDst.Bitmap().SetCliprect(2, 1, 8, 6);
        kDst.Bitmap().Blit(&kSrc, k.w, k.h, k.sx, k.sy, k.dx, k.dy, 0, 255, 0);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
            {
                // A destination pixel shows the source pixel that lands on it when it lies in the
                // clip rectangle, in the blitted rectangle and in the source.
                const long long llSx = static_cast<long long>(k.sx) + (x - k.dx);
                const long long llSy = static_cast<long long>(k.sy) + (y - k.dy);
                const bool bIn = x >= 2 && x <= 8 && y >= 1 && y <= 6 && x - k.dx >= 0 && y - k.dy >= 0 &&
                                 static_cast<long long>(x) - k.dx < static_cast<long long>(k.w) &&
                                 static_cast<long long>(y) - k.dy < static_cast<long long>(k.h) && llSx < 6 && llSy < 6;
                const uint32_t uiWant = bIn ? kSrc.Raw(static_cast<int>(llSx), static_cast<int>(llSy)) : 0u;
                ASSERT_EQ(kDst.At(x, y), uiWant) << k.pcName << " at " << x << "," << y;
            }
        EXPECT_TRUE(kDst.GuardsIntact()) << k.pcName;
    }
}

TEST(PlainBlit, NoClipUsesTheRectangleAsGiven)
{
    RawSurface kSrc(uDrw::BM_ALPHA8, 4, 4);
    for (int i = 0; i < 16; ++i)
        kSrc.SetRaw(i % 4, i / 4, 0x10u + i);
    GuardedARGB32 kDst(6, 6);
    kDst.Bitmap().Clear(0);
    // The clip rectangle would hide everything; BLIT_NOCLIP draws regardless.
    kDst.Bitmap().SetCliprect(5, 5, 5, 5);
    kDst.Bitmap().Blit(&kSrc, 2, 2, 1, 1, 0, 0, NOCLIP, 255, 0);
    EXPECT_EQ(kDst.At(0, 0), 0xFF151515u);
    EXPECT_EQ(kDst.At(1, 1), 0xFF1A1A1Au);
    EXPECT_EQ(kDst.At(2, 0), 0u);
}

TEST(PlainBlit, CopyWithinOneSurface)
{
    // Overlapping rows of one bitmap move as a whole, as a copy through a scratch row would.
    GuardedARGB32 kDst(8, 2);
    for (int x = 0; x < 8; ++x)
        kDst.At(x, 0) = 0xFF000000u | static_cast<uint32_t>(x);
    kDst.Bitmap().Blit(&kDst.Bitmap(), 6, 1, 0, 0, 2, 0, 0, 255, 0);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(kDst.At(x, 0), 0xFF000000u | static_cast<uint32_t>(x < 2 ? x : x - 2)) << x;
}

TEST(PlainBlit, SurfaceClassesAsSources)
{
    // The library's own A8 and A5_2 classes over caller memory read as their raw counterparts.
    LibraryScope kLib;
    uint8_t aubA8[4] = {0, 64, 128, 255};
    uint8_t aubA52[4] = {0x00, 0x06, 0xFC, 0x7A};
    uDrw_BitmapA8 kA8(nullptr, 4, 1, uDrw::BBT_RAM, aubA8);
    uDrw_BitmapA5_2 kA52(nullptr, 4, 1, uDrw::BBT_ROM, aubA52);
    GuardedARGB32 kDst(4, 2);
    kDst.Bitmap().Blit(&kA8, 4, 1, 0, 0, 0, 0, 0, 255, 0);
    kDst.Bitmap().Blit(&kA52, 4, 1, 0, 0, 0, 1, 0, 255, 0);
    const uint32_t auiWant[8] = {0xFF000000u, 0xFF404040u, 0xFF808080u, 0xFFFFFFFFu,
                                 0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFF7B7B7Bu};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(kDst.At(i % 4, i / 4), auiWant[i]) << i;
}
