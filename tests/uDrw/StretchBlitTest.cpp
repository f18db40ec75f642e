// Tests of the stretched blits into ARGB32: every source format, nearest and filtered, opaque and alpha, keyed, coloured and masked, against a plain reference.
#include "ScaledBlitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// The mask of a masked sweep: a seeded bitmap of its format, or the source itself (null).
const SourceSurface& SeededMask(const SourceSurface& kSrc, const Format* pkMask, std::unique_ptr<SourceSurface>& rpkOwn)
{
    if (pkMask == nullptr)
        return kSrc;
    rpkOwn.reset(new SourceSurface(13, 11, pkMask->uiType, pkMask->uiBytes));
    Seed(*rpkOwn, *pkMask, 0, 0x8765u + pkMask->uiType);
    return *rpkOwn;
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
        const SourceSurface& kMask = SeededMask(kSrc, p.pkMask, pkMaskOwn);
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

// The stretched blits into the formats without alpha: RGB565, RGB555 and RGB32.
namespace
{
const uB_UInt cuiRGB565 = uDrw::BM_RGB565, cuiRGB555 = uDrw::BM_RGB555, cuiRGB32 = uDrw::BM_RGB32;

std::string On(uB_UInt uiDst)
{
    return uiDst == cuiRGB565    ? " on RGB565"
           : uiDst == cuiRGB555  ? " on RGB555"
           : uiDst == cuiRGB32   ? " on RGB32"
                                 : " on ARGB4444";
}

// A destination with seeded pixels and a clip rectangle one pixel in from every edge.
std::unique_ptr<BlitRef::GuardedSurface> SeededDst(uB_UInt uiDst, int iW, int iH, uB_UInt uiSeed)
{
    std::unique_ptr<BlitRef::GuardedSurface> pk(new BlitRef::GuardedSurface(uiDst, iW, iH));
    BlitRef::Rng kRng(uiSeed);
    for (int y = 0; y < iH; ++y)
        for (int x = 0; x < iW; ++x)
            pk->Set(x, y, kRng.Next());
    pk->S().SetCliprect(1, 1, iW - 2, iH - 2);
    return pk;
}

typedef std::function<void(std::vector<uB_UInt>&, const uDrw_Bitmap&, const Geometry&, uB_Flag, int)> RefFn;
typedef std::function<void(uDrw_Bitmap&, const Geometry&, uB_Flag, int)> DrawFn;

// For every geometry, flag set and global alpha: draw on a fresh seeded destination and compare
// it with ref applied to a copy of it (expected pixels, destination, geometry, flags, alpha).
void SweepRGB(uB_UInt uiDst, int iW, int iH, const std::vector<Geometry>& kGeometries,
              std::initializer_list<uB_Flag> kFlags, std::initializer_list<int> kAlphas, uB_UInt uiSeed,
              const RefFn& ref, const DrawFn& draw, const Format& f, const std::string& kMore = "")
{
    for (const Geometry& g : kGeometries)
        for (uB_Flag ulFlags : kFlags)
            for (int a : kAlphas)
            {
                auto pkDst = SeededDst(uiDst, iW, iH, uiSeed + static_cast<uB_UInt>(a));
                std::vector<uB_UInt> kExpected = pkDst->Pixels();
                ref(kExpected, pkDst->S(), g, ulFlags, a);
                draw(pkDst->S(), g, ulFlags, a);
                ASSERT_EQ(kExpected, pkDst->Pixels()) << Describe(f, g, ulFlags, a) << On(uiDst) << kMore;
                ASSERT_TRUE(pkDst->GuardsIntact()) << Describe(f, g, ulFlags, a) << On(uiDst) << kMore;
            }
}
const std::vector<Geometry> kGeometries(std::begin(akGeometries), std::end(akGeometries));

// StretchBlit of a source of format f, seeded from uiSrcSeed with a few pixels carrying its key,
// into uiDst at every geometry, flag set and global alpha given, against ref.
typedef std::function<void(std::vector<uB_UInt>&, const uDrw_Bitmap&, const SourceModel&, const Geometry&, uB_Flag,
                           int, uB_UInt)>
    StretchRefFn;
void SweepStretchOf(uB_UInt uiDst, const Format& f, std::initializer_list<uB_Flag> kFlags,
                    std::initializer_list<int> kAlphas, uB_UInt uiSrcSeed, uB_UInt uiSeed, const StretchRefFn& ref)
{
    uB_UInt uiKey, uiKeyPixel;
    KeyFor(f, uiKey, uiKeyPixel);
    SourceSurface kSrc(13, 11, f.uiType, f.uiBytes);
    Seed(kSrc, f, uiKeyPixel, uiSrcSeed);
    const SourceModel m = {kSrc, f};
    SweepRGB(
        uiDst, ciDstW, ciDstH, kGeometries, kFlags, kAlphas, uiSeed,
        [&](std::vector<uB_UInt>& e, const uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
            ref(e, kDst, m, g, fl, a, uiKey);
        },
        [&](uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
            kDst.StretchBlit(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, fl, static_cast<uB_UByte>(a), uiKey);
        },
        f);
}
const std::initializer_list<uB_Flag> kAllFlags = {uB_Flag(0), BIL, KEY, uB_Flag(KEY | BIL)};

// StretchBlit into an RGB format. Its own format is passed on unconverted: the nearest opaque
// copy keeps every bit, blended rows compare the key in the pixel's width, and the keyed
// filtered rows blend by the global alpha even at 255. Other sources are converted to the
// format's fields.
void RefStretchRGB(std::vector<uB_UInt>& rkDst, int iDstW, uB_UInt uiDst, const uDrw_Bitmap& kDst,
                   const SourceModel& m, const Geometry& g, uB_Flag ulFlags, int a, uB_UInt uiKey)
{
    const bool bKey = (ulFlags & KEY) != 0, bOwn = m.f.uiType == uiDst;
    const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(ulFlags, g.SW, g.SH);
    ForEachSample(m.s, nullptr, kDst, g, ulFlags, [&](int x, int y, int c, int r, int fx, int fy) {
        uB_UInt& d = rkDst[static_cast<size_t>(y) * iDstW + x];
        uB_UInt p;
        if (!bFiltered)
        {
            const uB_UInt raw = m.Raw(c, r);
            if (bKey && m.KeyOf(raw) == (bOwn && a != 255 ? m.NarrowKey(uiKey) : uiKey))
                return;
            p = bOwn ? raw : BlitRef::DstFromARGB32(uiDst, m.Reading(raw) & 0x00FFFFFFu);
        }
        else
        {
            if (bKey && m.KeyIn4(c, r, uiKey))
                return;
            p = bOwn ? RefDstFilter(uiDst, m.Raw(c, r), m.Raw(c + 1, r), m.Raw(c, r + 1), m.Raw(c + 1, r + 1), fx, fy)
                     : BlitRef::DstFromARGB32(uiDst, m.Filtered(c, r, fx, fy) & 0x00FFFFFFu);
        }
        d = (a == 255 && !(bFiltered && bKey && bOwn)) ? p : BlitRef::DstMix(uiDst, d, p, a);
    });
}

// The sources each format stretches with its own access; RGB32 also draws RGB565 and ARGB4444
// images, through the ARGB32 access (see below).
struct RGBSources
{
    uB_UInt uiDst;
    std::vector<Format> kSources;
};
const RGBSources akRGBSources[] = {
    {cuiRGB565, {fRGB565, fRGB32, fARGB32, fARGB4444, fA8, fA5_2}},
    {cuiRGB555, {fRGB555, fRGB32, fARGB32, fA8, fA5_2}},
    {cuiRGB32, {fRGB32, fARGB32, fA8, fA5_2}},
};

TEST(StretchBlitRGB, EverySourceMatchesTheReference)
{
    for (const RGBSources& d : akRGBSources)
        for (const Format& f : d.kSources)
        {
            SweepStretchOf(d.uiDst, f, kAllFlags, {255, 128}, 0x2468ACE1u + f.uiType, 0x51u,
                           [&](std::vector<uB_UInt>& e, const uDrw_Bitmap& kDst, const SourceModel& m, const Geometry& g,
                               uB_Flag fl, int a, uB_UInt uiKey) {
                               RefStretchRGB(e, ciDstW, d.uiDst, kDst, m, g, fl, a, uiKey);
                           });
        }
}

// RGB565 and ARGB4444 images land on RGB32 memory as on an ARGB32 surface: the top byte is the
// alpha the ARGB32 rules write.
TEST(StretchBlitRGB, RGB32DrawsRGB565AndARGB4444AsARGB32)
{
    for (const Format& f : {fRGB565, fARGB4444})
        SweepStretchOf(cuiRGB32, f, {uB_Flag(0), BIL, uB_Flag(KEY | BIL)}, {255, 128}, 0x1111u + f.uiType, 0x77u,
                       [](std::vector<uB_UInt>& e, const uDrw_Bitmap& kDst, const SourceModel& m, const Geometry& g,
                          uB_Flag fl, int a, uB_UInt uiKey) { RefStretchBlit(e, ciDstW, kDst, m, g, fl, a, uiKey); });
}

// Wide filtered blits of each format's own pixels, in strips of columns.
TEST(StretchBlitRGB, WideFilteredBlitsMatchTheReference)
{
    const int iDstW = 300, iDstH = 40;
    for (const Format& f : {fRGB565, fRGB555, fRGB32})
    {
        SourceSurface kSrc(90, 30, f.uiType, f.uiBytes);
        Seed(kSrc, f, 0, 0x5EEDu);
        const SourceModel m = {kSrc, f};
        SweepRGB(
            f.uiType, iDstW, iDstH, std::vector<Geometry>(std::begin(akWideFiltered), std::end(akWideFiltered)), {BIL},
            {255, 100}, 0x66u,
            [&](std::vector<uB_UInt>& e, const uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
                RefStretchRGB(e, iDstW, f.uiType, kDst, m, g, fl, a, 0);
            },
            [&](uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
                kDst.StretchBlit(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, fl, static_cast<uB_UByte>(a), 0);
            },
            f);
    }
}

// One colour through coverage, the colour a pixel of the format (RGB565 and RGB555: its low 16
// bits); every pixel mixed by the coverage, scaled by a rounded product below 255.
TEST(StretchBlitRGB, ColorMatchesTheReference)
{
    const uB_UInt uiColor = 0xC0FF8040u;
    for (uB_UInt uiDst : {cuiRGB565, cuiRGB555, cuiRGB32})
        for (const Format& f : {fA8, fA5_2, fARGB32, fARGB4444})
        {
            if (f.uiType == uDrw::BM_ARGB4444 && uiDst != cuiRGB565)
                continue;  // RGB555 draws none, RGB32 draws it as ARGB32
            SourceSurface kSrc(13, 11, f.uiType, f.uiBytes);
            Seed(kSrc, f, 0, 0x1357u + f.uiType);
            const SourceModel m = {kSrc, f};
            const uB_UInt uiPixel = uiDst == cuiRGB32 ? uiColor : (uiColor & 0xFFFFu);
            SweepRGB(
                uiDst, ciDstW, ciDstH, kGeometries, {uB_Flag(0), BIL}, {255, 100}, 0x79u,
                [&](std::vector<uB_UInt>& e, const uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
                    const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(fl, g.SW, g.SH);
                    ForEachSample(kSrc, nullptr, kDst, g, fl, [&](int x, int y, int c, int r, int fx, int fy) {
                        uB_UInt& d = e[static_cast<size_t>(y) * ciDstW + x];
                        const int cov = Ch(bFiltered ? m.Filtered(c, r, fx, fy) : m.Nearest(c, r), 24);
                        d = BlitRef::DstMix(uiDst, d, uiPixel, a == 255 ? cov : Mul255(cov, a));
                    });
                },
                [&](uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
                    kDst.StretchBlitColor(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, uiColor, fl,
                                          static_cast<uB_UByte>(a));
                },
                f);
        }
}

// Two colours from the bytes of A8 and A5_2 images alike, mixed by the format's own rules.
TEST(StretchBlitRGB, TwoColorMatchesTheReference)
{
    const uB_UInt c1 = 0xFF2040F0u, c2 = 0x80F0C010u;
    for (uB_UInt uiDst : {cuiRGB565, cuiRGB555, cuiRGB32})
        for (const Format& f : {fA8, fA5_2})
        {
            SourceSurface kSrc(13, 11, f.uiType, 1);
            Seed(kSrc, f, 1, 0xBEEFu);
            const uB_UInt p1 = uiDst == cuiRGB32 ? c1 : (c1 & 0xFFFFu), p2 = uiDst == cuiRGB32 ? c2 : (c2 & 0xFFFFu);
            auto Decode = [&](int b, int& w, uB_UInt& col) {
                const int v = b | (b >> 5);
                switch (b & 6)
                {
                case 4:
                    w = v, col = p1;
                    break;
                case 6:
                    w = 255, col = p2;
                    break;
                case 2:
                    w = 255, col = BlitRef::DstMix(uiDst, p1, p2, v);
                    break;
                default:
                    w = 0, col = 0;
                }
            };
            SweepRGB(
                uiDst, ciDstW, ciDstH, kGeometries, {uB_Flag(0), BIL}, {255, 90}, 0x99u,
                [&](std::vector<uB_UInt>& e, const uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
                    const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(fl, g.SW, g.SH);
                    ForEachSample(kSrc, nullptr, kDst, g, fl, [&](int x, int y, int c, int r, int fx, int fy) {
                        uB_UInt& d = e[static_cast<size_t>(y) * ciDstW + x];
                        int w;
                        uB_UInt col;
                        if (!bFiltered)
                        {
                            const int b = static_cast<int>(kSrc.Get(c, r));
                            if (b <= 1 || (b & 6) == 0)
                                return;
                            Decode(b, w, col);
                        }
                        else
                        {
                            const int ab[4] = {static_cast<int>(kSrc.Get(c, r)), static_cast<int>(kSrc.Get(c + 1, r)),
                                               static_cast<int>(kSrc.Get(c, r + 1)),
                                               static_cast<int>(kSrc.Get(c + 1, r + 1))};
                            if (((ab[0] | ab[1] | ab[2] | ab[3]) & 0xFE) == 0)
                                return;
                            int aw[4];
                            uB_UInt acol[4];
                            for (int k = 0; k < 4; ++k)
                                Decode(ab[k], aw[k], acol[k]);
                            w = RefBilinear8(aw[0], aw[1], aw[2], aw[3], fx, fy);
                            col = RefDstFilter(uiDst, acol[0], acol[1], acol[2], acol[3], fx, fy);
                        }
                        if (a != 255)
                            w = (w * a) >> 8;
                        d = BlitRef::DstMix(uiDst, d, col, w);
                    });
                },
                [&](uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
                    kDst.StretchBlit2Color(&kSrc, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, c1, c2, fl,
                                           static_cast<uB_UByte>(a));
                },
                f);
        }
}

// The masked stretched blits: per format every pair of source and mask it draws. A mask read a
// byte a pixel is modelled as A8 whatever its type; RGB32 decodes an A5_2 mask of an RGB32 or
// ARGB32 image. The own format (and RGB32 images on RGB32) scale the weight by a rounded
// product, the converted sources by a shift.
TEST(StretchBlitRGB, AlphaMatchesTheReference)
{
    struct Pair
    {
        uB_UInt uiDst;
        Format kSrc;
        const Format* pkMask;   // null: the source is its own mask
        const Format* pkModel;  // how the mask is read
    };
    const Pair akPairs[] = {
        {cuiRGB565, fRGB32, &fA8, &fA8},           {cuiRGB565, fRGB32, &fA5_2, &fA8},
        {cuiRGB565, fARGB32, nullptr, &fARGB32},   {cuiRGB565, fARGB32, &fARGB32, &fARGB32},
        {cuiRGB565, fARGB32, &fA5_2, &fA8},        {cuiRGB565, fA8, &fA8, &fA8},
        {cuiRGB565, fRGB565, &fA8, &fA8},          {cuiRGB565, fRGB565, &fA5_2, &fA8},
        {cuiRGB565, fA5_2, &fA8, &fA8},            {cuiRGB565, fARGB4444, nullptr, &fARGB4444},
        {cuiRGB565, fARGB4444, &fARGB4444, &fARGB4444}, {cuiRGB565, fARGB4444, &fA8, &fA8},
        {cuiRGB32, fRGB32, &fA8, &fA8},            {cuiRGB32, fRGB32, &fA5_2, &fA5_2},
        {cuiRGB32, fRGB32, &fARGB32, &fARGB32},    {cuiRGB32, fARGB32, nullptr, &fARGB32},
        {cuiRGB32, fARGB32, &fA8, &fA8},           {cuiRGB32, fARGB32, &fA5_2, &fA5_2},
        {cuiRGB32, fA8, &fA5_2, &fA8},             {cuiRGB32, fRGB565, &fA8, &fA8},
        {cuiRGB32, fA5_2, &fA8, &fA8},             {cuiRGB32, fARGB4444, nullptr, &fARGB4444},
        {cuiRGB32, fARGB4444, &fA5_2, &fA8},       {cuiRGB555, fRGB555, &fA8, &fA8},
        {cuiRGB555, fRGB32, &fA8, &fA8},           {cuiRGB555, fA8, &fA8, &fA8},
        {cuiRGB555, fA5_2, &fA8, &fA8},            {cuiRGB555, fARGB32, &fA8, &fA8},
    };
    for (const Pair& p : akPairs)
    {
        SourceSurface kSrc(13, 11, p.kSrc.uiType, p.kSrc.uiBytes);
        Seed(kSrc, p.kSrc, 0, 0x4321u + p.kSrc.uiType);
        std::unique_ptr<SourceSurface> pkMaskOwn;
        const SourceSurface& kMask = SeededMask(kSrc, p.pkMask, pkMaskOwn);
        const SourceModel ms = {kSrc, p.kSrc};
        const SourceModel mm = {kMask, *p.pkModel};
        const bool bInt = p.kSrc.uiType == p.uiDst || (p.uiDst == cuiRGB32 && p.kSrc.uiType == uDrw::BM_RGB32);
        SweepRGB(
            p.uiDst, ciDstW, ciDstH, kGeometries, {uB_Flag(0), BIL}, {255, 128}, 0x3Cu,
            [&](std::vector<uB_UInt>& e, const uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
                const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(fl, g.SW, g.SH);
                ForEachSample(kSrc, &kMask, kDst, g, fl, [&](int x, int y, int c, int r, int fx, int fy) {
                    uB_UInt& d = e[static_cast<size_t>(y) * ciDstW + x];
                    uB_UInt col;
                    if (bInt)
                        col = bFiltered ? RefDstFilter(p.uiDst, ms.Raw(c, r), ms.Raw(c + 1, r), ms.Raw(c, r + 1),
                                                       ms.Raw(c + 1, r + 1), fx, fy)
                                        : ms.Raw(c, r);
                    else
                        col = BlitRef::DstFromARGB32(
                            p.uiDst, (bFiltered ? ms.Filtered(c, r, fx, fy) : ms.Nearest(c, r)) & 0x00FFFFFFu);
                    const int cov = Ch(bFiltered ? mm.Filtered(c, r, fx, fy) : mm.Nearest(c, r), 24);
                    d = BlitRef::DstMix(p.uiDst, d, col, a == 255 ? cov : (bInt ? Mul255(cov, a) : (cov * a) >> 8));
                });
            },
            [&](uDrw_Bitmap& kDst, const Geometry& g, uB_Flag fl, int a) {
                kDst.StretchBlitAlpha(&kSrc, pkMaskOwn.get(), g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, fl,
                                      static_cast<uB_UByte>(a));
            },
            p.kSrc, std::string(" mask ") + (p.pkMask ? p.pkMask->acName : "none"));
    }
}
}  // namespace

namespace
{
// Which source (and mask) types each operation of each RGB format draws; every other type, and
// every mask read in a layout it does not have, leaves the destination as it was. The bitmaps
// hold bytes 0xFE, opaque and inside as every reading; an A1 mask is built one byte a pixel, so
// drawing through it would show.
TEST(StretchBlitRGB, DispatchTable)
{
    const uB_UInt N = uDrw::BM_RGB32RLE8, R16 = uDrw::BM_RGB32RLE16, NONE = 0xFFFFFFFFu;
    const uB_UInt T32 = uDrw::BM_RGB32, TA32 = uDrw::BM_ARGB32, TA8 = uDrw::BM_ALPHA8, T565 = uDrw::BM_RGB565,
                  T555 = uDrw::BM_RGB555, TA52 = uDrw::BM_ALPHA5_2, T4444 = uDrw::BM_ARGB4444;
    struct Row
    {
        uB_UInt uiDst;
        std::vector<uB_UInt> kStretch, kColor, k2Color;
        std::vector<std::pair<uB_UInt, uB_UInt>> kAlpha;  // (source, mask or NONE)
    };
    const Row akRows[] = {
        {cuiRGB565,
         {T565, T32, TA32, T4444, TA8, TA52},
         {TA32, TA8, TA52, T4444},
         {TA8, TA52},
         {{T32, TA8}, {T32, TA52}, {TA32, NONE}, {TA32, TA32}, {TA32, TA8}, {TA32, TA52}, {TA8, TA8}, {TA8, TA52},
          {T565, TA8}, {T565, TA52}, {TA52, TA8}, {TA52, TA52}, {T4444, NONE}, {T4444, T4444}, {T4444, TA8},
          {T4444, TA52}}},
        {cuiRGB555,
         {T555, T32, TA32, TA8, TA52},
         {TA32, TA8, TA52},
         {TA8, TA52},
         {{T555, TA8}, {T32, TA8}, {TA8, TA8}, {TA52, TA8}, {TA32, TA8}}},
        {cuiRGB32,
         {T32, TA32, TA8, TA52, T565, T4444},
         {TA32, TA8, TA52, T4444},
         {TA8, TA52},
         {{T32, TA8}, {T32, TA52}, {T32, TA32}, {TA32, NONE}, {TA32, TA32}, {TA32, TA8}, {TA32, TA52}, {TA8, TA8},
          {TA8, TA52}, {T565, TA8}, {TA52, TA8}, {TA52, TA52}, {T4444, NONE}, {T4444, T4444}, {T4444, TA8},
          {T4444, TA52}}},
    };
    auto Has = [](const std::vector<uB_UInt>& k, uB_UInt t) { return std::find(k.begin(), k.end(), t) != k.end(); };
    auto Bitmap = [](uB_UInt t) {
        const uB_UInt uiBytes = (t == uDrw::BM_RGB32 || t == uDrw::BM_ARGB32) ? 4 : (t == uDrw::BM_RGB565 ||
                                                                                      t == uDrw::BM_RGB555 ||
                                                                                      t == uDrw::BM_ARGB4444)
                                                                                         ? 2
                                                                                         : 1;
        std::unique_ptr<SourceSurface> pk(new SourceSurface(4, 4, t, uiBytes));
        for (uB_UInt i = 0; i < 16; ++i)
            pk->Set(i % 4, i / 4, 0xFEFEFEFEu);
        return pk;
    };
    for (const Row& row : akRows)
        for (uB_UInt t = 0; t < uDrw::BM_QUANTITY; ++t)
        {
            if (t == N || t == R16)
                continue;  // run-length sources: see StretchBlitRGB.RunLengthSources
            const std::unique_ptr<SourceSurface> pkSrc = Bitmap(t);
            for (uB_Flag ulFlags : {uB_Flag(0), BIL})
            {
                auto Check = [&](bool bDrawn, const std::string& kWhat, const std::function<void(uDrw_Bitmap&)>& fn) {
                    BlitRef::GuardedSurface kDst(row.uiDst, 8, 8);
                    kDst.S().Clear(0);
                    const std::vector<uB_UInt> kBefore = kDst.Pixels();
                    fn(kDst.S());
                    EXPECT_EQ(bDrawn, kBefore != kDst.Pixels())
                        << kWhat << " of type " << t << On(row.uiDst) << " flags " << ulFlags;
                    EXPECT_TRUE(kDst.GuardsIntact());
                };
                Check(Has(row.kStretch, t), "StretchBlit", [&](uDrw_Bitmap& d) {
                    d.StretchBlit(pkSrc.get(), 4, 4, 0, 0, 8, 8, 0, 0, ulFlags, 255, 0);
                });
                Check(Has(row.kColor, t), "StretchBlitColor", [&](uDrw_Bitmap& d) {
                    d.StretchBlitColor(pkSrc.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0xFFFFFFFFu, ulFlags, 255);
                });
                Check(Has(row.k2Color, t), "StretchBlit2Color", [&](uDrw_Bitmap& d) {
                    d.StretchBlit2Color(pkSrc.get(), 4, 4, 0, 0, 8, 8, 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, ulFlags, 255);
                });
                for (uB_UInt m = 0; m <= uDrw::BM_QUANTITY; ++m)
                {
                    const uB_UInt uiMask = m == uDrw::BM_QUANTITY ? NONE : m;
                    const std::unique_ptr<SourceSurface> pkMask = uiMask == NONE ? nullptr : Bitmap(uiMask);
                    const bool bDrawn =
                        std::find(row.kAlpha.begin(), row.kAlpha.end(), std::make_pair(t, uiMask)) != row.kAlpha.end();
                    Check(bDrawn, "StretchBlitAlpha with mask " + std::to_string(uiMask), [&](uDrw_Bitmap& d) {
                        d.StretchBlitAlpha(pkSrc.get(), pkMask.get(), 4, 4, 0, 0, 8, 8, 0, 0, ulFlags, 255);
                    });
                }
            }
        }
}

// Requests CalcParams refuses draw nothing on every RGB format, in every operation: zero sizes
// (before any division), a source rectangle past the bitmap and positions beyond 16.16.
TEST(StretchBlitRGB, RefusesOutOfRangeRequests)
{
    const Geometry akRefused[] = {
        {0, 8, 0, 0, 16, 16, 0, 0},  {8, 0, 0, 0, 16, 16, 0, 0},   {8, 8, 0, 0, 0, 16, 0, 0},
        {8, 8, 0, 0, 16, 0, 0, 0},   {0, 8, 7, 0, 16, 16, 0, 0},   {9, 8, 0, 0, 16, 16, 0, 0},
        {8, 8, 0, 0, 16, 16, 40000, 0}, {8, 8, 0, 0, 40000, 16, -2000, 0},
    };
    for (uB_UInt uiDst : {cuiRGB565, cuiRGB555, cuiRGB32})
    {
        SourceSurface kA8(8, 8, uDrw::BM_ALPHA8, 1);
        const Format f = uiDst == cuiRGB565 ? fRGB565 : (uiDst == cuiRGB555 ? fRGB555 : fRGB32);
        SourceSurface kOwn(8, 8, f.uiType, f.uiBytes);
        Seed(kA8, fA8, 0, 3);
        Seed(kOwn, f, 0, 4);
        auto pkDst = SeededDst(uiDst, 16, 16, 5);
        const std::vector<uB_UInt> kBefore = pkDst->Pixels();
        for (const Geometry& g : akRefused)
            for (uB_Flag ulFlags : {uB_Flag(0), BIL})
            {
                uDrw_Bitmap& d = pkDst->S();
                d.StretchBlit(&kOwn, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, ulFlags, 255, 0);
                d.StretchBlitAlpha(&kOwn, &kA8, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, ulFlags, 255);
                d.StretchBlitColor(&kA8, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, 0xFFFFFFFFu, ulFlags, 255);
                d.StretchBlit2Color(&kA8, g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, 0, 0xFFFFFFFFu, ulFlags,
                                    255);
                EXPECT_EQ(kBefore, pkDst->Pixels()) << g.SW << "x" << g.SH << " at " << g.SX << " -> " << g.DW << "x"
                                                    << g.DH << " at " << g.DX << On(uiDst);
            }
        EXPECT_TRUE(pkDst->GuardsIntact());
    }
}

// A key in the bottom-right corner alone of a 2 x 2 source leaves every pixel of a filtered,
// keyed enlargement untouched, on each format and from its own and a converted source; with a
// key that is not there the pixels are drawn.
TEST(StretchBlitRGB, FilteredKeyTestsAllFourCorners)
{
    for (uB_UInt uiDst : {cuiRGB565, cuiRGB555, cuiRGB32})
    {
        const Format fOwn = uiDst == cuiRGB565 ? fRGB565 : (uiDst == cuiRGB555 ? fRGB555 : fRGB32);
        for (const Format& f : {fOwn, fA8})
        {
            SourceSurface kSrc(2, 2, f.uiType, f.uiBytes);
            kSrc.Set(0, 0, 0x11), kSrc.Set(1, 0, 0x22), kSrc.Set(0, 1, 0x33), kSrc.Set(1, 1, 0x44);
            for (uB_UInt uiKey : {0x44u, 0x55u})
                for (int a : {255, 128})
                {
                    BlitRef::GuardedSurface kDst(uiDst, 8, 8);
                    kDst.S().Clear(0);
                    kDst.S().StretchBlit(&kSrc, 2, 2, 0, 0, 8, 8, 0, 0, KEY | BIL, static_cast<uB_UByte>(a), uiKey);
                    EXPECT_EQ(uiKey == 0x44u, kDst.Pixels() == std::vector<uB_UInt>(64, 0u))
                        << f.acName << On(uiDst) << " key " << uiKey << " alpha " << a;
                }
        }
    }
}

// One uniform 2 x 2 source stretched to 4 x 4 over a uniform destination; the pixel at (1, 1).
struct Example
{
    const char* acName;
    uB_UInt uiDst, uiDstFill;
    Format kSrc;
    uB_UInt uiSrc;
    char cOp;  // 'S' StretchBlit, 'A' StretchBlitAlpha (A8 mask of uiArg), 'C' StretchBlitColor (colour uiArg)
    uB_Flag ulFlags;
    int iAlpha;
    uB_UInt uiArg;  // key, mask value or colour
    uB_UInt uiWant;
};
uB_UInt RunExample(const Example& e)
{
    SourceSurface kSrc(2, 2, e.kSrc.uiType, e.kSrc.uiBytes);
    SourceSurface kMask(2, 2, uDrw::BM_ALPHA8, 1);
    for (uB_UInt i = 0; i < 4; ++i)
        kSrc.Set(i % 2, i / 2, e.uiSrc), kMask.Set(i % 2, i / 2, e.uiArg);
    BlitRef::GuardedSurface kDst(e.uiDst, 4, 4);
    for (int i = 0; i < 16; ++i)
        kDst.Set(i % 4, i / 4, e.uiDstFill);
    const uB_UByte a = static_cast<uB_UByte>(e.iAlpha);
    if (e.cOp == 'S')
        kDst.S().StretchBlit(&kSrc, 2, 2, 0, 0, 4, 4, 0, 0, e.ulFlags, a, e.uiArg);
    else if (e.cOp == 'A')
        kDst.S().StretchBlitAlpha(&kSrc, &kMask, 2, 2, 0, 0, 4, 4, 0, 0, e.ulFlags, a);
    else
        kDst.S().StretchBlitColor(&kSrc, 2, 2, 0, 0, 4, 4, 0, 0, e.uiArg, e.ulFlags, a);
    return kDst.Get(1, 1);
}

TEST(StretchBlitRGB, ExampleValues)
{
    const Example akExamples[] = {
        // Conversions into RGB565 truncate to the fields.
        {"RGB32 (255, 128, 64) to fields 31, 32, 8", cuiRGB565, 0, fRGB32, 0x00FF8040u, 'S', 0, 255, 0, 0xFC08u},
        {"A8 128 to fields 16, 32, 16", cuiRGB565, 0, fA8, 0x80, 'S', 0, 255, 0, 0x8410u},
        {"ARGB4444 nibbles 8, C, 4 to 17, 51, 8", cuiRGB565, 0, fARGB4444, 0x08C4, 'S', 0, 255, 0, 0x8E68u},
        {"ARGB32 transparent red to 0xF800", cuiRGB565, 0, fARGB32, 0x00FF0000u, 'S', 0, 255, 0, 0xF800u},
        // Keys: the nearest opaque rows compare all 32 bits, the blended and filtered ones the
        // pixel's width.
        {"RGB565 key with bit 16 misses nearest at 255", cuiRGB565, 0, fRGB565, 0xF800, 'S', KEY, 255, 0x1F800u,
         0xF800u},
        {"... and matches at 254", cuiRGB565, 0, fRGB565, 0xF800, 'S', KEY, 254, 0x1F800u, 0},
        {"... and matches filtered", cuiRGB565, 0, fRGB565, 0xF800, 'S', KEY | BIL, 255, 0x1F800u, 0},
        {"RGB555 key with bit 16 matches at 254", cuiRGB555, 0, fRGB555, 0x7C00, 'S', KEY, 254, 0x17C00u, 0},
        {"A8 key 0x1FF misses nearest", cuiRGB565, 0, fA8, 0xFF, 'S', KEY, 255, 0x1FF, 0xFFFFu},
        {"... and matches 0xFF filtered", cuiRGB565, 0, fA8, 0xFF, 'S', KEY | BIL, 255, 0x1FF, 0},
        {"A5_2 key 0x1FF matches the inside filtered", cuiRGB555, 0, fA5_2, 0x06, 'S', KEY | BIL, 255, 0x1FF, 0},
        {"RGB32 key with a top byte never matches", cuiRGB32, 0, fRGB32, 0x00123456u, 'S', KEY, 255,
         0x01123456u, 0x00123456u},
        // A keyed filtered blit of the own format blends by the global alpha even at 255.
        {"keyed filtered RGB32 at 255 is a 127/128 blend", cuiRGB32, 0, fRGB32, 0x00FFFFFFu, 'S', KEY | BIL, 255,
         0x1, 0x00FDFDFDu},
        {"keyed filtered RGB565 at 255 is exact", cuiRGB565, 0, fRGB565, 0xFFFF, 'S', KEY | BIL, 255, 0x1, 0xFFFFu},
        // RGB32 top bytes.
        {"RGB565 on RGB32 at 255 leaves top byte 255", cuiRGB32, 0, fRGB565, 0xFFFF, 'S', 0, 255, 0, 0xFFFFFFFFu},
        {"ARGB32 on RGB32 leaves top byte 0", cuiRGB32, 0xFF000000u, fARGB32, 0x80102030u, 'S', 0, 255, 0,
         0x00102030u},
        {"... filtered too", cuiRGB32, 0xFF000000u, fARGB32, 0x80102030u, 'S', BIL, 255, 0, 0x00102030u},
        {"A8 filtered on RGB32 leaves top byte 0", cuiRGB32, 0xFF000000u, fA8, 0x40, 'S', BIL, 255, 0, 0x00404040u},
        {"the opaque RGB32 copy keeps the top byte", cuiRGB32, 0, fRGB32, 0x7F102030u, 'S', 0, 255, 0, 0x7F102030u},
        {"a blended RGB32 copy clears it", cuiRGB32, 0xFF000000u, fRGB32, 0x7F102030u, 'S', 0, 0, 0, 0},
        // Weights through a mask: RGB565 on itself rounds, the others shift.
        {"white, alpha 255 at 129, RGB565 source", cuiRGB565, 0, fRGB565, 0xFFFF, 'A', 0, 129, 255, 0x8410u},
        {"... RGB32 source: fields 15, 31, 15", cuiRGB565, 0, fRGB32, 0x00FFFFFFu, 'A', 0, 129, 255, 0x7BEFu},
        {"... A8 source", cuiRGB565, 0, fA8, 0xFF, 'A', 0, 129, 255, 0x7BEFu},
        {"alpha 255 at 254 weighs 254 through the own format", cuiRGB32, 0, fRGB32, 0x00FFFFFFu, 'A', 0, 254, 255,
         0x00FDFDFDu},
        {"... and 253 through a converted source", cuiRGB32, 0, fARGB32, 0x00FFFFFFu, 'A', 0, 254, 255, 0x00FBFBFBu},
        {"alpha 1 at 255 weighs 2/256 on RGB565", cuiRGB565, 0x0821, fRGB565, 0, 'A', 0, 255, 1, 0},
        {"RGB555 on itself rounds: alpha 255 at 133 weighs 133", cuiRGB555, 0, fRGB555, 0x7FFF, 'A', 0, 133, 255,
         0x4210u},
        {"... RGB32 on RGB555 shifts: 132", cuiRGB555, 0, fRGB32, 0x00FFFFFFu, 'A', 0, 133, 255, 0x3DEFu},
        {"RGB555 white through alpha 255 over black gives 30", cuiRGB555, 0, fRGB555, 0x7FFF, 'A', 0, 255, 255,
         0x7BDEu},
        // Colour blits take the colour as a pixel of the format.
        {"RGB565 colour 0xFFFF0000 draws black", cuiRGB565, 0xFFFF, fA8, 0xFF, 'C', 0, 255, 0xFFFF0000u, 0},
        {"RGB565 colour 0x0000F800 draws red", cuiRGB565, 0, fA8, 0xFF, 'C', 0, 255, 0x0000F800u, 0xF800u},
        {"RGB555 colour 0x7C00 gives red 30", cuiRGB555, 0, fA8, 0xFF, 'C', 0, 255, 0x7C00u, 0x7800u},
        {"RGB32 coverage 0 clears only the top byte", cuiRGB32, 0xFF123456u, fA8, 0, 'C', 0, 255, 0xFFFFFFFFu,
         0x00123456u},
    };
    for (const Example& e : akExamples)
        EXPECT_EQ(e.uiWant, RunExample(e)) << e.acName << On(e.uiDst);
}

// Same size: without filtering an exact copy; filtered, the step is 0xFFFF, so column x samples
// between x - 1 and x with fraction 255 (even weight 256 on RGB565) up to column 256 and 254 from
// 257 on. Red alternates 0 and 1: a rise to 1 by 2/256 less than all of it ends at 0.
TEST(StretchBlitRGB, SameSizeCopies)
{
    const int W = 300;
    for (uB_UInt uiDst : {cuiRGB565, cuiRGB555, cuiRGB32})
    {
        const Format f = uiDst == cuiRGB565 ? fRGB565 : (uiDst == cuiRGB555 ? fRGB555 : fRGB32);
        const int iShift = uiDst == cuiRGB565 ? 11 : (uiDst == cuiRGB555 ? 10 : 16);
        SourceSurface kSrc(W, 3, f.uiType, f.uiBytes);
        for (int i = 0; i < 3 * W; ++i)
            kSrc.Set(i % W, i / W, static_cast<uB_UInt>((i % W) & 1) << iShift);
        BlitRef::GuardedSurface kDst(uiDst, W, 3);
        kDst.S().StretchBlit(&kSrc, W, 3, 0, 0, W, 3, 0, 0, 0, 255, 0);
        for (int i = 0; i < 3 * W; ++i)
            ASSERT_EQ(kSrc.Get(i % W, i / W), kDst.Get(i % W, i / W)) << "unfiltered copy" << On(uiDst) << " " << i;
        if (uiDst == cuiRGB32)
            continue;
        kDst.S().StretchBlit(&kSrc, W, 3, 0, 0, W, 3, 0, 0, BIL, 255, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < W; ++x)
            {
                const bool bExact = uiDst == cuiRGB565 ? x <= 256 : x == 0;
                const uB_UInt uiWant = bExact ? kSrc.Get(x, y) : 0;
                ASSERT_EQ(uiWant, kDst.Get(x, y)) << "filtered" << On(uiDst) << " at " << x << "," << y;
            }
    }
}

// Two-colour codes, a column per format: outline red, inside white, over black.
TEST(StretchBlitRGB, TwoColorCodes)
{
    const uB_UInt auiDst[3] = {cuiRGB565, cuiRGB555, cuiRGB32};
    const uB_UInt auiOutline[3] = {0xF800u, 0x7C00u, 0x00FF0000u}, auiInside[3] = {0xFFFFu, 0x7FFFu, 0x00FFFFFFu};
    struct Code
    {
        int iByte;
        uB_UInt auiWant[3];
    } akCodes[] = {
        {0xFE, {0xFFFFu, 0x7BDEu, 0x00FDFDFDu}},  // inside, opaque
        {0xFC, {0xF800u, 0x7800u, 0x00FD0000u}},  // outline at 255
        {0xFA, {0xFFFFu, 0x7BBDu, 0x00FDFBFBu}},  // outline mixed toward the inside by 255, opaque
        {0x84, {0x8000u, 0x3C00u, 0x00830000u}},  // outline at 0x84
        {0x00, {0, 0, 0}},
        {0x01, {0, 0, 0}},
        {0xF8, {0, 0, 0}},  // tag 0
    };
    for (const Format& f : {fA8, fA5_2})
        for (const Code& c : akCodes)
            for (int i = 0; i < 3; ++i)
            {
                SourceSurface kSrc(1, 1, f.uiType, 1);
                kSrc.Set(0, 0, static_cast<uB_UInt>(c.iByte));
                BlitRef::GuardedSurface kDst(auiDst[i], 2, 2);
                kDst.S().Clear(0);
                kDst.S().StretchBlit2Color(&kSrc, 1, 1, 0, 0, 2, 2, 0, 0, auiOutline[i], auiInside[i], BIL, 255);
                EXPECT_EQ(c.auiWant[i], kDst.Get(1, 1)) << f.acName << " byte " << c.iByte << On(auiDst[i]);
            }
}

// Filtered two colours on RGB565: blocks with the inside colour in the top-left corner and
// three transparent corners (row 0 alternates inside and nothing, row 1 is empty). Where the
// fractions are 0 the colour is stored; at fraction x 128 it is halved toward black (fields 15,
// 31, 15) and blended by alpha 127. Several widths, so that both fractions occur.
TEST(StretchBlitRGB, TwoColorFilteredCorner)
{
    SourceSurface kSrc(9, 2, uDrw::BM_ALPHA5_2, 1);
    for (uB_UInt x = 0; x < 9; x += 2)
        kSrc.Set(x, 0, 0x06);
    bool bZero = false, bHalf = false;
    for (int iDW = 9; iDW <= 200; ++iDW)
    {
        BlitRef::GuardedSurface kDst(cuiRGB565, 200, 4);
        kDst.S().Clear(0);
        const Geometry g = {9, 2, 0, 0, iDW, 4, 0, 0};
        kDst.S().StretchBlit2Color(&kSrc, 9, 2, 0, 0, iDW, 4, 0, 0, 0, 0xFFFF, BIL, 255);
        ForEachSample(kSrc, nullptr, kDst.S(), g, BIL, [&](int x, int y, int c, int r, int fx, int fy) {
            if (c % 2 != 0 || r != 0 || fy != 0)
                return;
            if (fx == 0)
            {
                EXPECT_EQ(0xFFFFu, kDst.Get(x, y)) << iDW << " " << x;
                bZero = true;
            }
            if (fx == 128)
            {
                EXPECT_EQ(BlitRef::DstMix(cuiRGB565, 0, 0x7BEF, 127), kDst.Get(x, y)) << iDW << " " << x;
                bHalf = true;
            }
        });
    }
    EXPECT_TRUE(bZero);
    EXPECT_TRUE(bHalf);
}
}  // namespace

// ---- into ARGB4444 ----
namespace
{
// StretchBlit into ARGB4444. Nearest samples carry colour only (opaque); filtered samples carry
// their alpha. Below full alpha the plain loops lay a filtered sample over the pixel with its
// own alpha, the keyed ones and the nearest loops mix its colour by the global alpha. Its own
// pixels move unconverted: copied, filtered by its own filter, laid over by their alpha, the
// keyed filtered rows too at 255.
void RefStretch4444(std::vector<uB_UInt>& rkDst, const uDrw_Bitmap& kDst, const SourceModel& m, const Geometry& g,
                    uB_Flag ulFlags, int a, uB_UInt uiKey)
{
    const bool bKey = (ulFlags & KEY) != 0, bOwn = m.f.uiType == uDrw::BM_ARGB4444;
    const bool bFiltered = uDrw_StretchBlitParam::IsFiltered(ulFlags, g.SW, g.SH);
    auto Pack = [](uB_UInt c) { return BlitRef::Pack4444(Ch(c, 24), Ch(c, 16), Ch(c, 8), Ch(c, 0)); };
    ForEachSample(m.s, nullptr, kDst, g, ulFlags, [&](int x, int y, int c, int r, int fx, int fy) {
        uB_UInt& d = rkDst[static_cast<size_t>(y) * ciDstW + x];
        if (!bFiltered)
        {
            const uB_UInt raw = m.Raw(c, r);
            if (bKey && m.KeyOf(raw) == (bOwn && a != 255 ? (uiKey & 0xFFFFu) : uiKey))
                return;
            if (bOwn)
                d = a == 255 ? raw : BlitRef::MixLinearSrcAlpha4444(d, raw, a);
            else
            {
                const uB_UInt p = Pack(m.Reading(raw) | 0xFF000000u);
                d = a == 255 ? p : BlitRef::MixLinear4444(d, p, a);
            }
            return;
        }
        if (bKey && m.KeyIn4(c, r, uiKey))
            return;
        if (bOwn)
        {
            const uB_UInt p = RefBilinear4444(m.Raw(c, r), m.Raw(c + 1, r), m.Raw(c, r + 1), m.Raw(c + 1, r + 1), fx, fy);
            d = a == 255 && !bKey ? p : BlitRef::MixLinearSrcAlpha4444(d, p, a);
            return;
        }
        const uB_UInt p = Pack(m.Filtered(c, r, fx, fy));
        d = a == 255 ? p : (bKey ? BlitRef::MixLinear4444(d, p, a) : BlitRef::MixLinearSrcAlpha4444(d, p, a));
    });
}
}  // namespace

TEST(StretchBlitARGB4444, EverySourceMatchesTheReference)
{
    for (const Format& f : {fARGB4444, fRGB32, fARGB32, fA8, fRGB565, fA5_2})
    {
        SweepStretchOf(uDrw::BM_ARGB4444, f, kAllFlags, {255, 128, 0}, 0x2468ACE1u + f.uiType, 0x61u, RefStretch4444);
    }
}
