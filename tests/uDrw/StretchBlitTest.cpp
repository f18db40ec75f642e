// Tests of the stretched blits into ARGB32: every source format, nearest and filtered, opaque and alpha, keyed, coloured and masked, against a plain reference.
#include "ScaledBlitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace scaledblit;

namespace
{
const uB_Flag KEY = uDrw_Bitmap::BLIT_COLORKEY;
const uB_Flag BIL = uDrw_Bitmap::BLIT_BILINEAR;

// The plain reference of StretchBlit into a copy of the destination.
void RefStretchBlit(std::vector<uB_UInt>& rkDst, int iDstW, const uDrw_Bitmap& kDst, const SourceModel& m,
                    const Geometry& g, uB_Flag ulFlags, int a, uB_UInt uiKey)
{
    const bool bKey = (ulFlags & KEY) != 0, bOwn = m.f.uiType == uDrw::BM_ARGB32;
    const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(ulFlags, g.SW, g.SH);
    ForEachSample(m.s, nullptr, kDst, g, ulFlags, [&](int x, int y, int c, int r, int fx, int fy) {
        uB_UInt& d = rkDst[static_cast<size_t>(y) * iDstW + x];
        if (!bFiltered)
        {
            const uB_UInt raw = m.Raw(c, r);
            if (bKey && m.KeyOf(raw) == uiKey)
                return;
            if (bOwn)
                d = a == 255 ? raw : RefMixLinearSrcAlpha(d, raw, a);
            else
            {
                const uB_UInt p = m.Reading(raw) | 0xFF000000u;
                d = a == 255 ? p : RefMixLinear(d, p, a);
            }
            return;
        }
        if (bKey && m.KeyIn4(c, r, uiKey))
            return;
        const uB_UInt s = m.Filtered(c, r, fx, fy);
        if (bOwn)
            d = (a == 255 && !bKey) ? s : RefMixLinearSrcAlpha(d, s, a);
        else if (a == 255)
            d = s;
        else
            d = bKey ? RefMixLinear(d, s, a) : RefMixLinearSrcAlpha(d, s, a);
    });
}

const Geometry akGeometries[] = {
    {5, 4, 2, 3, 17, 13, 3, 2},    // enlarged
    {11, 9, 1, 1, 4, 3, 10, 10},   // reduced
    {6, 6, 3, 2, 6, 6, 20, 1},     // same size
    {8, 7, 0, 0, 30, 25, -6, -5},  // clipped on every side
    {9, 1, 2, 5, 20, 3, 4, 20},    // one pixel high: never filtered
    {7, 5, 4, 4, 10, 12, 14, 12},  // uneven factors
    {13, 11, 0, 0, 1, 1, 5, 5},    // down to one pixel
};

std::string Describe(const Format& f, const Geometry& g, uB_Flag ulFlags, int a)
{
    return std::string(f.acName) + " " + std::to_string(g.SW) + "x" + std::to_string(g.SH) + "->" +
           std::to_string(g.DW) + "x" + std::to_string(g.DH) + " at " + std::to_string(g.DX) + "," +
           std::to_string(g.DY) + " flags " + std::to_string(ulFlags) + " alpha " + std::to_string(a);
}

const int ciDstW = 32, ciDstH = 28;

TEST(StretchBlit, EverySourceMatchesTheReference)
{
    for (const Format& f : {fRGB32, fARGB32, fA8, fRGB565, fA5_2})
    {
        uB_UInt uiKey, uiKeyPixel;
        KeyFor(f, uiKey, uiKeyPixel);
        SourceSurface kSrc(13, 11, f.uiType, f.uiBytes);
        Seed(kSrc, f, uiKeyPixel, 0x2468ACE1u + f.uiType);
        const SourceModel m = {kSrc, f};
        for (const Geometry& g : akGeometries)
            for (uB_Flag ulFlags : {uB_Flag(0), BIL, KEY, uB_Flag(KEY | BIL)})
                for (int a : {255, 128})
                {
                    GuardedSurface kDst(ciDstW, ciDstH, 0x51u + a);
                    kDst.S().SetCliprect(1, 1, 30, 26);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    RefStretchBlit(kExpected, ciDstW, kDst.S(), m, g, ulFlags, a, uiKey);
                    kDst.S().StretchBlit(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, ulFlags,
                                         static_cast<uB_UByte>(a), uiKey);
                    ASSERT_EQ(kExpected, kDst.Copy()) << Describe(f, g, ulFlags, a);
                    ASSERT_TRUE(kDst.GuardsIntact()) << Describe(f, g, ulFlags, a);
                }
    }
}

// Wide blits run in strips of columns, each mixing a source row once: strips end mid-row, rows
// are reused and replaced, and reductions skip source rows.
TEST(StretchBlit, WideFilteredBlitsMatchTheReference)
{
    const int iDstW = 300, iDstH = 40;
    SourceSurface kSrc(90, 30, uDrw::BM_ARGB32, 4);
    Seed(kSrc, fARGB32, 0, 0x5EEDu);
    const SourceModel m = {kSrc, fARGB32};
    for (const Geometry& g : akWideFiltered)
        for (int a : {255, 100})
        {
            GuardedSurface kDst(iDstW, iDstH, 0x66u);
            kDst.S().SetCliprect(0, 0, 296, 38);
            std::vector<uB_UInt> kExpected = kDst.Copy();
            RefStretchBlit(kExpected, iDstW, kDst.S(), m, g, BIL, a, 0);
            kDst.S().StretchBlit(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, BIL, static_cast<uB_UByte>(a),
                                 0);
            ASSERT_EQ(kExpected, kDst.Copy()) << Describe(fARGB32, g, BIL, a);
            ASSERT_TRUE(kDst.GuardsIntact());
        }
}

// One source pixel value stretched 1x1 -> 2x2 through the surface; returns the top-left result.
uB_UInt StretchOne(const Format& f, uB_UInt uiRaw, uB_Flag ulFlags, int a, uB_UInt uiDest, uB_UInt uiKey = 0)
{
    SourceSurface kSrc(2, 2, f.uiType, f.uiBytes);
    for (uB_UInt y = 0; y < 2; ++y)
        for (uB_UInt x = 0; x < 2; ++x)
            kSrc.Set(x, y, uiRaw);
    GuardedSurface kDst(4, 4, 1);
    kDst.Fill(uiDest);
    kDst.S().StretchBlit(&kSrc, 2, 2, 0, 0, 4, 4, 0, 0, ulFlags, static_cast<uB_UByte>(a), uiKey);
    return kDst.At(1, 1);
}

TEST(StretchBlit, ExampleValues)
{
    // An 8-bit alpha value 0x40: opaque grey nearest, its own alpha filtered.
    EXPECT_EQ(0xFF404040u, StretchOne(fA8, 0x40, 0, 255, 0xFF000000u));
    EXPECT_EQ(0x40404040u, StretchOne(fA8, 0x40, BIL, 255, 0xFF000000u));
    // ARGB32 at 255 copies, alpha included; at 254 it blends by the pixel's own alpha.
    EXPECT_EQ(0x80112233u, StretchOne(fARGB32, 0x80112233u, 0, 255, 0xFFFFFFFFu));
    EXPECT_EQ(RefMixLinearSrcAlpha(0xFFFFFFFFu, 0x80112233u, 254),
              StretchOne(fARGB32, 0x80112233u, 0, 254, 0xFFFFFFFFu));
    // A key with alpha bits never matches an ARGB32 or RGB32 pixel.
    EXPECT_EQ(0xFF123456u, StretchOne(fARGB32, 0xFF123456u, KEY, 255, 0xFF000000u, 0xFF123456u));
    EXPECT_EQ(0xFF000000u, StretchOne(fARGB32, 0xFF123456u, KEY, 255, 0xFF000000u, 0x00123456u));
    EXPECT_EQ(0xFF123456u, StretchOne(fRGB32, 0x00123456u, KEY, 255, 0xFF000000u, 0xFF123456u));
    // RGB565: nearest rows compare the whole key, filtered rows its low 16 bits.
    EXPECT_EQ(0xFF000000u, StretchOne(fRGB565, 0x1234, KEY, 255, 0xFF000000u, 0x1234));
    EXPECT_NE(0xFF000000u, StretchOne(fRGB565, 0x1234, KEY, 255, 0xFF000000u, 0x11234));
    EXPECT_EQ(0xFF000000u, StretchOne(fRGB565, 0x1234, KEY | BIL, 255, 0xFF000000u, 0x11234));
    // RGB565 0xFFFF reads as opaque white.
    EXPECT_EQ(0xFFFFFFFFu, StretchOne(fRGB565, 0xFFFF, 0, 255, 0xFF000000u));
    // The filtered top byte of an RGB32 image does not make it transparent.
    EXPECT_EQ(0xFF102030u, StretchOne(fRGB32, 0x00102030u, BIL, 255, 0xFF000000u));
}

TEST(StretchBlit, FilteredKeyTestsAllFourNeighbours)
{
    // 2x2 source enlarged: every destination pixel mixes all four; the key in the bottom-right
    // corner alone leaves every pixel unchanged.
    SourceSurface kSrc(2, 2, uDrw::BM_ARGB32, 4);
    kSrc.Set(0, 0, 0xFF0000FFu);
    kSrc.Set(1, 0, 0xFF00FF00u);
    kSrc.Set(0, 1, 0xFFFF0000u);
    kSrc.Set(1, 1, 0xFF445566u);
    GuardedSurface kDst(8, 8, 3);
    kDst.Fill(0xFF000000u);
    kDst.S().StretchBlit(&kSrc, 2, 2, 0, 0, 8, 8, 0, 0, KEY | BIL, 255, 0x445566);
    for (uB_UInt v : kDst.Copy())
        EXPECT_EQ(0xFF000000u, v);
    // Without the key present, the pixels are the mix.
    kDst.S().StretchBlit(&kSrc, 2, 2, 0, 0, 8, 8, 0, 0, KEY | BIL, 255, 0x010203);
    EXPECT_NE(0xFF000000u, kDst.At(3, 3));
}

TEST(StretchBlit, UnsupportedSourcesDrawNothing)
{
    for (uB_UInt uiType : {uDrw::BM_RGB555, uDrw::BM_ALPHA1, uDrw::BM_ARGB4444, uDrw::BM_UNKNWON})
    {
        SourceSurface kSrc(4, 4, uiType, 2);
        GuardedSurface kDst(8, 8, 9);
        const std::vector<uB_UInt> kBefore = kDst.Copy();
        kDst.S().StretchBlit(&kSrc, 4, 4, 0, 0, 8, 8, 0, 0, BIL, 255, 0);
        EXPECT_EQ(kBefore, kDst.Copy()) << uiType;
    }
    // Coverage blits need a coverage: RGB32 and RGB565 draw nothing.
    for (const Format& f : {fRGB32, fRGB565})
    {
        SourceSurface kSrc(4, 4, f.uiType, f.uiBytes);
        for (uB_UInt i = 0; i < 16; ++i)
            kSrc.Set(i % 4, i / 4, 0x06060606u);  // opaque as coverage, inside as two-colour codes
        GuardedSurface kDst(8, 8, 9);
        const std::vector<uB_UInt> kBefore = kDst.Copy();
        kDst.S().StretchBlitColor(&kSrc, 4, 4, 0, 0, 8, 8, 0, 0, 0xFFFF0000u, 0, 255);
        // Two colours come from A5_2 images only.
        kDst.S().StretchBlit2Color(&kSrc, 4, 4, 0, 0, 8, 8, 0, 0, 0xFFFF0000u, 0xFF00FF00u, BIL, 255);
        EXPECT_EQ(kBefore, kDst.Copy()) << f.acName;
    }
}

TEST(StretchBlit, RefusesOutOfRangeRequests)
{
    SourceSurface kSrc(8, 8, uDrw::BM_ARGB32, 4);
    Seed(kSrc, fARGB32, 0, 5);
    GuardedSurface kDst(16, 16, 11);
    const std::vector<uB_UInt> kBefore = kDst.Copy();
    const Geometry akRefused[] = {
        {0, 8, 0, 0, 16, 16, 0, 0},         // zero source width
        {8, 0, 0, 0, 16, 16, 0, 0},         // zero source height
        {8, 8, 0, 0, 0, 16, 0, 0},          // zero destination width
        {9, 8, 0, 0, 16, 16, 0, 0},         // wider than the source bitmap
        {8, 8, 0, 0, 40000, 16, -2000, 0},  // a width beyond 16.16
        {8, 8, 0, 0, 16, 16, 40000, 0},     // a position beyond 16.16
        {8, 8, 0, 0, 16, 16, -40000, 0},
    };
    for (const Geometry& g : akRefused)
        for (uB_Flag ulFlags : {uB_Flag(0), BIL})
        {
            kDst.S().StretchBlit(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, ulFlags, 255, 0);
            EXPECT_EQ(kBefore, kDst.Copy()) << g.SW << " " << g.DW << " " << g.DX;
        }
    // A huge unsigned source position is a negative one to the templates: refused.
    kDst.S().StretchBlit(&kSrc, 4, 4, 0xFFFFFFFEu, 0, 16, 16, 0, 0, BIL, 255, 0);
    EXPECT_EQ(kBefore, kDst.Copy());
}

// Coverage in one colour: A8, A5_2 and ARGB32 sources against the reference.
TEST(StretchBlitColor, MatchesTheReference)
{
    const uB_UInt uiColor = 0xC0FF8040u;
    for (const Format& f : {fA8, fA5_2, fARGB32})
    {
        SourceSurface kSrc(13, 11, f.uiType, f.uiBytes);
        Seed(kSrc, f, 0, 0x1357u + f.uiType);
        const SourceModel m = {kSrc, f};
        for (const Geometry& g : akGeometries)
            for (uB_Flag ulFlags : {uB_Flag(0), BIL})
                for (int a : {255, 100})
                {
                    GuardedSurface kDst(ciDstW, ciDstH, 0x77u);
                    kDst.S().SetCliprect(1, 1, 30, 26);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(ulFlags, g.SW, g.SH);
                    ForEachSample(kSrc, nullptr, kDst.S(), g, ulFlags, [&](int x, int y, int c, int r, int fx, int fy) {
                        uB_UInt& d = kExpected[static_cast<size_t>(y) * ciDstW + x];
                        const int cov = Ch(bFiltered ? m.Filtered(c, r, fx, fy) : m.Nearest(c, r), 24);
                        if (a != 255)
                            d = RefMixLinear(d, uiColor, Mul255(cov, a));
                        else
                            d = bFiltered ? RefMixLinearSrcAlpha(d, uiColor, cov) : RefMixLinear(d, uiColor, cov);
                    });
                    kDst.S().StretchBlitColor(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, uiColor, ulFlags,
                                              static_cast<uB_UByte>(a));
                    ASSERT_EQ(kExpected, kDst.Copy()) << Describe(f, g, ulFlags, a);
                    ASSERT_TRUE(kDst.GuardsIntact());
                }
    }
}

// Two colours from A5_2 bytes, against a reference that decodes the bytes itself.
TEST(StretchBlit2Color, MatchesTheReference)
{
    const uB_UInt c1 = 0xFF2040F0u, c2 = 0x80F0C010u;
    SourceSurface kSrc(13, 11, uDrw::BM_ALPHA5_2, 1);
    Seed(kSrc, fA5_2, 1, 0xBEEFu);
    for (const Geometry& g : akGeometries)
        for (uB_Flag ulFlags : {uB_Flag(0), BIL})
            for (int a : {255, 90})
            {
                GuardedSurface kDst(ciDstW, ciDstH, 0x99u);
                kDst.S().SetCliprect(1, 1, 30, 26);
                std::vector<uB_UInt> kExpected = kDst.Copy();
                const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(ulFlags, g.SW, g.SH);
                ForEachSample(kSrc, nullptr, kDst.S(), g, ulFlags, [&](int x, int y, int c, int r, int fx, int fy) {
                    uB_UInt& d = kExpected[static_cast<size_t>(y) * ciDstW + x];
                    Ref2Color(d, kSrc, c, r, fx, fy, bFiltered, c1, c2, a);
                });
                kDst.S().StretchBlit2Color(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, c1, c2, ulFlags,
                                           static_cast<uB_UByte>(a));
                ASSERT_EQ(kExpected, kDst.Copy()) << Describe(fA5_2, g, ulFlags, a);
                ASSERT_TRUE(kDst.GuardsIntact());
            }
}

TEST(StretchBlit2Color, ExampleValues)
{
    SourceSurface kSrc(2, 1, uDrw::BM_ALPHA5_2, 1);
    kSrc.Set(0, 0, 0x06);  // inside
    kSrc.Set(1, 0, 0x01);  // nothing
    GuardedSurface kDst(2, 1, 1);
    kDst.Fill(0xFF000000u);
    kDst.S().StretchBlit2Color(&kSrc, 2, 1, 0, 0, 2, 1, 0, 0, 0xFF00FF00u, 0xFFFFFFFFu, 0, 255);
    // BlendPixel at weight 255 moves 127/128 of the way.
    EXPECT_EQ(0xFFFDFDFDu, kDst.At(0, 0));
    EXPECT_EQ(0xFF000000u, kDst.At(1, 0));

    // Filtered: a neighbourhood with ink only in its bottom-right byte still draws where the
    // fractions reach it; one whose bytes are all 0 or 1 draws nothing.
    SourceSurface kCorner(2, 2, uDrw::BM_ALPHA5_2, 1);
    kCorner.Set(0, 0, 0x01);
    kCorner.Set(1, 0, 0x00);
    kCorner.Set(0, 1, 0x01);
    kCorner.Set(1, 1, 0x06);
    GuardedSurface kWide(8, 8, 1);
    kWide.Fill(0xFF000000u);
    kWide.S().StretchBlit2Color(&kCorner, 2, 2, 0, 0, 8, 8, 0, 0, 0xFF00FF00u, 0xFFFFFFFFu, BIL, 255);
    EXPECT_EQ(0xFF000000u, kWide.At(0, 0));
    EXPECT_NE(0xFF000000u, kWide.At(7, 7));
    kCorner.Set(1, 1, 0x01);
    kWide.Fill(0xFF000000u);
    kWide.S().StretchBlit2Color(&kCorner, 2, 2, 0, 0, 8, 8, 0, 0, 0xFF00FF00u, 0xFFFFFFFFu, BIL, 255);
    for (uB_UInt v : kWide.Copy())
        EXPECT_EQ(0xFF000000u, v);
}

// The masked stretched blits: every pair of source and mask the surface draws, with and
// without a mask, against the reference.
TEST(StretchBlitAlpha, EveryPairMatchesTheReference)
{
    struct Pair
    {
        Format kSrc;
        const Format* pkMask;  // null: the source is its own mask
    };
    const Pair akPairs[] = {
        {fRGB32, &fARGB32}, {fRGB32, &fA8},  {fRGB32, &fA5_2}, {fARGB32, nullptr}, {fARGB32, &fARGB32},
        {fARGB32, &fA8},    {fARGB32, &fA5_2}, {fA8, nullptr},  {fA8, &fARGB32},    {fA8, &fA8},
        {fA8, &fA5_2},      {fA5_2, nullptr},  {fA5_2, &fA8},   {fA5_2, &fA5_2},
    };
    for (const Pair& p : akPairs)
    {
        SourceSurface kSrc(13, 11, p.kSrc.uiType, p.kSrc.uiBytes);
        Seed(kSrc, p.kSrc, 0, 0x4321u + p.kSrc.uiType);
        std::unique_ptr<SourceSurface> pkMaskOwn;
        if (p.pkMask != nullptr)
        {
            pkMaskOwn.reset(new SourceSurface(13, 11, p.pkMask->uiType, p.pkMask->uiBytes));
            Seed(*pkMaskOwn, *p.pkMask, 0, 0x8765u + p.pkMask->uiType);
        }
        const SourceSurface& kMask = pkMaskOwn ? *pkMaskOwn : kSrc;
        const SourceModel ms = {kSrc, p.kSrc};
        const SourceModel mm = {kMask, p.pkMask != nullptr ? *p.pkMask : p.kSrc};
        const bool bOwn = p.kSrc.uiType == uDrw::BM_ARGB32;
        for (const Geometry& g : akGeometries)
            for (uB_Flag ulFlags : {uB_Flag(0), BIL})
                for (int a : {255, 128})
                {
                    GuardedSurface kDst(ciDstW, ciDstH, 0x3Cu);
                    kDst.S().SetCliprect(1, 1, 30, 26);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(ulFlags, g.SW, g.SH);
                    ForEachSample(kSrc, &kMask, kDst.S(), g, ulFlags, [&](int x, int y, int c, int r, int fx, int fy) {
                        uB_UInt& d = kExpected[static_cast<size_t>(y) * ciDstW + x];
                        const uB_UInt s = bFiltered ? ms.Filtered(c, r, fx, fy) : ms.Nearest(c, r);
                        const int cov = Ch(bFiltered ? mm.Filtered(c, r, fx, fy) : mm.Nearest(c, r), 24);
                        int w = cov;
                        if (a != 255)
                            w = bOwn ? Mul255(cov, a) : (cov * a) >> 8;
                        d = RefMixLinear(d, s, w);
                    });
                    kDst.S().StretchBlitAlpha(&kSrc, pkMaskOwn.get(), g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY,
                                              ulFlags, static_cast<uB_UByte>(a));
                    ASSERT_EQ(kExpected, kDst.Copy()) << Describe(p.kSrc, g, ulFlags, a) << " mask "
                                                      << (p.pkMask ? p.pkMask->acName : "none");
                    ASSERT_TRUE(kDst.GuardsIntact());
                }
    }
}

TEST(StretchBlitAlpha, ExampleValues)
{
    SourceSurface kSrc(2, 1, uDrw::BM_RGB32, 4);
    kSrc.Set(0, 0, 0x00FFFFFFu);
    kSrc.Set(1, 0, 0x00FFFFFFu);
    SourceSurface kMask(2, 1, uDrw::BM_ALPHA8, 1);
    kMask.Set(0, 0, 255);
    kMask.Set(1, 0, 0);
    GuardedSurface kDst(2, 1, 1);
    kDst.Fill(0xFF000000u);
    kDst.S().StretchBlitAlpha(&kSrc, &kMask, 2, 1, 0, 0, 2, 1, 0, 0, 0, 255);
    EXPECT_EQ(0xFFFDFDFDu, kDst.At(0, 0));  // mask 255: 127/128 of the way
    EXPECT_EQ(0xFF000000u, kDst.At(1, 0));  // mask 0: unchanged
    // Global alpha 128 with mask 255: weight (255 * 128) >> 8 = 127 for converted sources,
    // 255 (x) 128 = 128 for ARGB32 ones.
    kDst.Fill(0xFF000000u);
    kDst.S().StretchBlitAlpha(&kSrc, &kMask, 2, 1, 0, 0, 2, 1, 0, 0, 0, 128);
    EXPECT_EQ(RefMixLinear(0xFF000000u, 0xFFFFFFFFu, 127), kDst.At(0, 0));
    SourceSurface kARGB(2, 1, uDrw::BM_ARGB32, 4);
    kARGB.Set(0, 0, 0x00FFFFFFu);
    kARGB.Set(1, 0, 0x00FFFFFFu);
    kDst.Fill(0xFF000000u);
    kDst.S().StretchBlitAlpha(&kARGB, &kMask, 2, 1, 0, 0, 2, 1, 0, 0, 0, 128);
    EXPECT_EQ(RefMixLinear(0xFF000000u, 0x00FFFFFFu, 128), kDst.At(0, 0));
    // An ARGB32 source without a mask: its own alpha; a transparent pixel leaves the destination.
    kARGB.Set(0, 0, 0x80FF0000u);
    kDst.Fill(0xFF000000u);
    kDst.S().StretchBlitAlpha(&kARGB, nullptr, 2, 1, 0, 0, 2, 1, 0, 0, 0, 255);
    EXPECT_EQ(RefMixLinear(0xFF000000u, 0x80FF0000u, 0x80), kDst.At(0, 0));
    EXPECT_EQ(0xFF000000u, kDst.At(1, 0));
}

TEST(StretchBlitAlpha, RefusedPairsAndSmallMasksDrawNothing)
{
    SourceSurface kRGB(8, 8, uDrw::BM_RGB32, 4);
    SourceSurface kA5_2(8, 8, uDrw::BM_ALPHA5_2, 1);
    SourceSurface kARGB(8, 8, uDrw::BM_ARGB32, 4);
    SourceSurface kA8(8, 8, uDrw::BM_ALPHA8, 1);
    SourceSurface kSmallMask(7, 8, uDrw::BM_ALPHA8, 1);
    SourceSurface kRLEMask(8, 8, uDrw::BM_RGB32RLE8, 1);
    Seed(kRGB, fRGB32, 0, 1);
    Seed(kA5_2, fA5_2, 6, 2);
    Seed(kARGB, fARGB32, 0, 3);
    for (int i = 0; i < 64; ++i)
        kA8.Set(i % 8, i / 8, 200), kSmallMask.Set(i % 7, i / 7 % 8, 200), kRLEMask.Set(i % 8, i / 8, 200);
    GuardedSurface kDst(16, 16, 4);
    const std::vector<uB_UInt> kBefore = kDst.Copy();
    kDst.S().StretchBlitAlpha(&kA5_2, &kARGB, 8, 8, 0, 0, 16, 16, 0, 0, 0, 255);  // A5_2 with an ARGB32 mask
    kDst.S().StretchBlitAlpha(&kRGB, nullptr, 8, 8, 0, 0, 16, 16, 0, 0, 0, 255);  // RGB32 without a mask
    kDst.S().StretchBlitAlpha(&kRGB, &kRLEMask, 8, 8, 0, 0, 16, 16, 0, 0, 0, 255);  // RGB32 with a run-length mask
    kDst.S().StretchBlitAlpha(&kRGB, &kSmallMask, 8, 8, 0, 0, 16, 16, 0, 0, BIL, 255);  // mask one pixel narrower
    EXPECT_EQ(kBefore, kDst.Copy());
    // The same mask covers a source rectangle one pixel narrower.
    kDst.S().StretchBlitAlpha(&kRGB, &kSmallMask, 7, 8, 0, 0, 16, 16, 0, 0, BIL, 255);
    EXPECT_NE(kBefore, kDst.Copy());
    EXPECT_TRUE(kDst.GuardsIntact());
}
}  // namespace
