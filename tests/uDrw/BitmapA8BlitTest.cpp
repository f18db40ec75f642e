// Tests of the blits into 8-bit alpha surfaces: every operation and accepted source against a plain reference of the byte rules, their example values, which sources draw, and unsafe rectangles.
#include "ScaledBlitTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace scaledblit;

namespace
{
const uB_Flag KEY = uDrw_Bitmap::BLIT_COLORKEY;
const uB_Flag BIL = uDrw_Bitmap::BLIT_BILINEAR;
const uB_Flag NOCLIP = uDrw_Bitmap::BLIT_NOCLIP;
const uB_UInt NO_MASK = uDrw::BM_UNKNWON;

enum Op
{
    OP_BLIT,
    OP_ALPHA,
    OP_COLOR,
    OP_2COLOR
};

const uB_UInt cuiCol1 = 0x30FF8040u, cuiCol2 = 0x00208010u;

// A two-colour byte: its weight and its value (colours c1, c2 as bytes), by its code.
void Decode2(int b, int c1, int c2, int& rw, int& rv)
{
    const int i = (b | (b >> 5)) & 0xFF;
    switch (b & 6)
    {
    case 4:
        rw = i, rv = c1;
        break;
    case 6:
        rw = 255, rv = c2;
        break;
    case 2:
        rw = 255, rv = Blend8(c1, c2, i);
        break;
    default:
        rw = 0, rv = 0;
    }
}

// The unscaled rules of one pixel: source raw s (RGB32 word or byte), mask byte m.
int RefUnscaled(Op eOp, uB_UInt uiSrcType, int d, uB_UInt s, int m, uB_Flag ulFlags, int g, uB_UInt uiKey)
{
    const bool bRGB = uiSrcType == uDrw::BM_RGB32;
    switch (eOp)
    {
    case OP_BLIT:
        if ((ulFlags & KEY) != 0 && (bRGB ? (s & 0xFFFFFFu) == uiKey : s == (uiKey & 0xFFu)))
            return d;
        return g == 255 ? static_cast<int>(bRGB ? Grey(s) : s) : Blend8(d, bRGB ? Grey(s) : static_cast<int>(s), g);
    case OP_ALPHA:
        if (!bRGB)
            return Blend8(d, static_cast<int>(s), g == 255 ? m : Mul255(m, g));
        if (g == 255)
            return MixToward(d, s, m);
        return ((m * g) >> 8) == 0 ? d : Blend8(d, Grey(s), (m * g) >> 8);
    case OP_COLOR:
        return MixToward(d, cuiCol1, g == 255 ? m : Mul255(m, g));
    default:
    {
        const int b = static_cast<int>(s), i = (b | (b >> 5)) & 0xFF;
        switch (b & 6)
        {
        case 2:
            return i == 255 ? Grey(cuiCol2) : Grey(Argb(0, Blend8(Ch(cuiCol1, 16), Ch(cuiCol2, 16), i),
                                                           Blend8(Ch(cuiCol1, 8), Ch(cuiCol2, 8), i),
                                                           Blend8(Ch(cuiCol1, 0), Ch(cuiCol2, 0), i)));
        case 4:
            return MixToward(d, cuiCol1, g == 255 ? i : (i * g) >> 8);
        case 6:
            return g == 255 ? Grey(cuiCol2) : MixToward(d, cuiCol2, (255 * g) >> 8);
        default:
            return d;
        }
    }
    }
}

struct UnscaledCase
{
    const char* pcName;
    Op eOp;
    uB_UInt uiSrc, uiMask;
    uB_Flag ulFlags;
    int iAlpha;
};

void PrintTo(const UnscaledCase& k, std::ostream* pkOut) { *pkOut << k.pcName; }

const Format& FormatOf(uB_UInt uiType)
{
    return uiType == uDrw::BM_RGB32 ? fRGB32 : (uiType == uDrw::BM_ALPHA5_2 ? fA5_2 : fA8);
}
}  // namespace

class A8BlitSweep : public ::testing::TestWithParam<UnscaledCase>
{
};

// Widths 1 to 70 at several source and destination columns, three rows, into a destination
// with a border of untouched pixels and guard bytes around its buffer; the wide loops and their
// scalar tails both run.
TEST_P(A8BlitSweep, MatchesReference)
{
    const UnscaledCase& k = GetParam();
    const int iDstW = 80, iDstH = 5;
    const int aaiOffsets[][2] = {{0, 0}, {1, 2}, {3, 5}, {2, 1}};
    const Format& f = FormatOf(k.uiSrc);
    uB_UInt uiKey, uiKeyPixel;
    KeyFor(f, uiKey, uiKeyPixel);
    SourceSurface kSrc(75, 4, f.uiType, f.uiBytes);
    Seed(kSrc, f, uiKeyPixel, 0xA8u + k.uiSrc * 31u + static_cast<uB_UInt>(k.iAlpha));
    // Masks mix 0 and 255 in with other values, for the paths that skip or store.
    const Format& fm = FormatOf(k.uiMask == NO_MASK ? k.uiSrc : k.uiMask);
    SourceSurface kMask(75, 4, fm.uiType, 1);
    Seed(kMask, fm, (k.iAlpha & 1) != 0 ? 255u : 0u, 0x3A5Cu + k.uiMask);
    const SourceSurface& rkMask = k.uiMask == NO_MASK ? kSrc : kMask;
    for (int w = 1; w <= 70; ++w)
        for (const auto& aiOff : aaiOffsets)
        {
            GuardedA8 kDst(iDstW, iDstH, 0x77u + static_cast<uB_UInt>(w));
            std::vector<uB_UInt> kExpected = kDst.Copy();
            const int iSx = aiOff[0], iSy = 1, iDx = aiOff[1], iDy = 1, h = 3;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    uB_UInt& d = kExpected[static_cast<size_t>(iDy + y) * iDstW + iDx + x];
                    d = static_cast<uB_UInt>(RefUnscaled(k.eOp, k.uiSrc, static_cast<int>(d), kSrc.Get(iSx + x, iSy + y),
                                                         static_cast<int>(rkMask.Get(iSx + x, iSy + y)), k.ulFlags,
                                                         k.iAlpha, uiKey));
                }
            const uB_UByte g = static_cast<uB_UByte>(k.iAlpha);
            switch (k.eOp)
            {
            case OP_BLIT:
                kDst.S().Blit(&kSrc, w, h, iSx, iSy, iDx, iDy, k.ulFlags, g, uiKey);
                break;
            case OP_ALPHA:
                kDst.S().BlitAlpha(&kSrc, k.uiMask == NO_MASK ? nullptr : &kMask, w, h, iSx, iSy, iDx, iDy, k.ulFlags,
                                   g);
                break;
            case OP_COLOR:
                kDst.S().BlitColor(&kSrc, w, h, iSx, iSy, iDx, iDy, cuiCol1, k.ulFlags, g);
                break;
            case OP_2COLOR:
                kDst.S().Blit2Color(&kSrc, w, h, iSx, iSy, iDx, iDy, cuiCol1, cuiCol2, k.ulFlags, g);
                break;
            }
            ASSERT_EQ(kExpected, kDst.Copy()) << k.pcName << " width " << w << " src x " << iSx << " dst x " << iDx;
            ASSERT_TRUE(kDst.GuardsIntact()) << k.pcName << " width " << w;
        }
}

INSTANTIATE_TEST_SUITE_P(
    AllOps, A8BlitSweep,
    ::testing::Values(
        UnscaledCase{"RGB32 grey", OP_BLIT, uDrw::BM_RGB32, NO_MASK, 0, 255},
        UnscaledCase{"RGB32 key", OP_BLIT, uDrw::BM_RGB32, NO_MASK, KEY, 255},
        UnscaledCase{"RGB32 alpha 128", OP_BLIT, uDrw::BM_RGB32, NO_MASK, 0, 128},
        UnscaledCase{"RGB32 key alpha 3", OP_BLIT, uDrw::BM_RGB32, NO_MASK, KEY | NOCLIP, 3},
        UnscaledCase{"A8 copy", OP_BLIT, uDrw::BM_ALPHA8, NO_MASK, 0, 255},
        UnscaledCase{"A8 bilinear flag", OP_BLIT, uDrw::BM_ALPHA8, NO_MASK, BIL, 255},
        UnscaledCase{"A8 key", OP_BLIT, uDrw::BM_ALPHA8, NO_MASK, KEY, 255},
        UnscaledCase{"A8 alpha 200", OP_BLIT, uDrw::BM_ALPHA8, NO_MASK, 0, 200},
        UnscaledCase{"A8 key alpha 90", OP_BLIT, uDrw::BM_ALPHA8, NO_MASK, KEY, 90},
        UnscaledCase{"alpha RGB32 + A8", OP_ALPHA, uDrw::BM_RGB32, uDrw::BM_ALPHA8, 0, 255},
        UnscaledCase{"alpha RGB32 + A8, 128", OP_ALPHA, uDrw::BM_RGB32, uDrw::BM_ALPHA8, 0, 128},
        UnscaledCase{"alpha RGB32 + A5_2 raw", OP_ALPHA, uDrw::BM_RGB32, uDrw::BM_ALPHA5_2, 0, 255},
        UnscaledCase{"alpha A8 + A8", OP_ALPHA, uDrw::BM_ALPHA8, uDrw::BM_ALPHA8, 0, 255},
        UnscaledCase{"alpha A8 + A8, 77", OP_ALPHA, uDrw::BM_ALPHA8, uDrw::BM_ALPHA8, 0, 77},
        UnscaledCase{"alpha A8 itself", OP_ALPHA, uDrw::BM_ALPHA8, NO_MASK, 0, 255},
        UnscaledCase{"alpha A8 + A5_2 raw, 201", OP_ALPHA, uDrw::BM_ALPHA8, uDrw::BM_ALPHA5_2, NOCLIP, 201},
        UnscaledCase{"colour A8", OP_COLOR, uDrw::BM_ALPHA8, NO_MASK, 0, 255},
        UnscaledCase{"colour A8, 200", OP_COLOR, uDrw::BM_ALPHA8, NO_MASK, 0, 200},
        UnscaledCase{"colour A5_2 raw", OP_COLOR, uDrw::BM_ALPHA5_2, NO_MASK, 0, 255},
        UnscaledCase{"colour A5_2 raw, 61", OP_COLOR, uDrw::BM_ALPHA5_2, NO_MASK, 0, 61},
        UnscaledCase{"two colours A5_2", OP_2COLOR, uDrw::BM_ALPHA5_2, NO_MASK, 0, 255},
        UnscaledCase{"two colours A8, 128", OP_2COLOR, uDrw::BM_ALPHA8, NO_MASK, 0, 128},
        UnscaledCase{"two colours A5_2, 0", OP_2COLOR, uDrw::BM_ALPHA5_2, NO_MASK, 0, 0}),
    [](const ::testing::TestParamInfo<UnscaledCase>& rkInfo) { return "case" + std::to_string(rkInfo.index); });

namespace
{
// The scaled rules of one destination pixel d, at source pixel (c, r) with fractions (fx, fy).
struct ScaledRef
{
    Op eOp;
    const SourceModel& m;
    const SourceModel& mask;
    uB_Flag ulFlags;
    int g;
    uB_UInt uiKey;
    int c1, c2;
    // Bilinear: the flag, and a source rectangle of at least 2 x 2.
    bool bFiltered;

    bool Filtered() const { return bFiltered; }
    // The sample as a grey byte (RGB32 by the grey rule of its 7-bit filter, A8 bytes as they are).
    int Value(int c, int r, int fx, int fy) const
    {
        if (m.f.uiType == uDrw::BM_RGB32)
            return Grey(Filtered() ? RefBilinear7(m.Raw(c, r), m.Raw(c + 1, r), m.Raw(c, r + 1), m.Raw(c + 1, r + 1), fx,
                                                  fy)
                                   : m.Raw(c, r));
        return Byte(m, c, r, fx, fy);
    }
    // A mask or coverage sample: the raw bytes, whatever one-byte format holds them.
    int Byte(const SourceModel& s, int c, int r, int fx, int fy) const
    {
        if (!Filtered())
            return static_cast<int>(s.Raw(c, r));
        return RefBilinear8(s.Raw(c, r), s.Raw(c + 1, r), s.Raw(c, r + 1), s.Raw(c + 1, r + 1), fx, fy);
    }
    bool Keyed(int c, int r) const
    {
        if ((ulFlags & KEY) == 0)
            return false;
        const uB_UInt uiMask = m.f.uiType == uDrw::BM_RGB32 ? 0xFFFFFFu : 0xFFu;
        const uB_UInt k = m.f.uiType == uDrw::BM_RGB32 ? uiKey : (uiKey & 0xFFu);
        if (!Filtered())
            return (m.Raw(c, r) & uiMask) == k;
        return (m.Raw(c, r) & uiMask) == k || (m.Raw(c + 1, r) & uiMask) == k || (m.Raw(c, r + 1) & uiMask) == k ||
               (m.Raw(c + 1, r + 1) & uiMask) == k;
    }
    // Products of a weight with the global alpha: RGB32 sources of the alpha blits truncate.
    int Scale(int a, bool bPlain) const { return g == 255 ? a : (bPlain ? (a * g) >> 8 : Mul255(a, g)); }

    void Pixel(uB_UInt& d, int c, int r, int fx, int fy, bool bRotated) const
    {
        const int iD = static_cast<int>(d);
        switch (eOp)
        {
        case OP_BLIT:
            if (bRotated && (ulFlags & KEY) != 0 && m.f.uiType == uDrw::BM_RGB32)
                return;  // no keyed rotation of RGB32 sources
            if (!bRotated && Keyed(c, r))
                return;
            d = static_cast<uB_UInt>(g == 255 ? Value(c, r, fx, fy) : Blend8(iD, Value(c, r, fx, fy), g));
            return;
        case OP_ALPHA:
        {
            const bool bPlain = m.f.uiType == uDrw::BM_RGB32 && !bRotated;
            d = static_cast<uB_UInt>(Blend8(iD, Value(c, r, fx, fy), Scale(Byte(mask, c, r, fx, fy), bPlain)));
            return;
        }
        case OP_COLOR:
        {
            const int a = Scale(Byte(m, c, r, fx, fy), false);
            if (a != 0)
                d = static_cast<uB_UInt>(Blend8(iD, c1, a));
            return;
        }
        default:
        {
            int w = 0, v = 0;
            if (!Filtered())
            {
                const int b = static_cast<int>(m.Raw(c, r));
                if (b <= 1)
                    return;
                Decode2(b, c1, c2, w, v);
                if ((b & 6) == 0)
                    return;
            }
            else
            {
                const int ab[4] = {static_cast<int>(m.Raw(c, r)), static_cast<int>(m.Raw(c + 1, r)),
                                   static_cast<int>(m.Raw(c, r + 1)), static_cast<int>(m.Raw(c + 1, r + 1))};
                if (((ab[0] | ab[1] | ab[2] | ab[3]) & 0xFE) == 0)
                    return;
                int aw[4], av[4];
                for (int i = 0; i < 4; ++i)
                    Decode2(ab[i], c1, c2, aw[i], av[i]);
                w = RefBilinear8(aw[0], aw[1], aw[2], aw[3], fx, fy);
                v = RefBilinear8(av[0], av[1], av[2], av[3], fx, fy);
            }
            d = static_cast<uB_UInt>(Blend8(iD, v, g == 255 ? w : (w * g) >> 8));
        }
        }
    }
};

struct ScaledCase
{
    Op eOp;
    uB_UInt uiSrc, uiMask;
};

std::string Describe(const ScaledCase& k, uB_Flag ulFlags, int a)
{
    return "op " + std::to_string(k.eOp) + " src " + std::to_string(k.uiSrc) + " mask " + std::to_string(k.uiMask) +
           " flags " + std::to_string(ulFlags) + " alpha " + std::to_string(a);
}

// Every accepted source (and mask) of every operation.
const ScaledCase akScaledCases[] = {
    {OP_BLIT, uDrw::BM_RGB32, NO_MASK},       {OP_BLIT, uDrw::BM_ALPHA8, NO_MASK},
    {OP_ALPHA, uDrw::BM_RGB32, uDrw::BM_ALPHA8}, {OP_ALPHA, uDrw::BM_RGB32, uDrw::BM_ALPHA5_2},
    {OP_ALPHA, uDrw::BM_ALPHA8, NO_MASK},     {OP_ALPHA, uDrw::BM_ALPHA8, uDrw::BM_ALPHA8},
    {OP_ALPHA, uDrw::BM_ALPHA8, uDrw::BM_ALPHA5_2}, {OP_COLOR, uDrw::BM_ALPHA8, NO_MASK},
    {OP_COLOR, uDrw::BM_ALPHA5_2, NO_MASK},   {OP_2COLOR, uDrw::BM_ALPHA5_2, NO_MASK},
    {OP_2COLOR, uDrw::BM_ALPHA8, NO_MASK},
};

// Sources of a scaled case, seeded; the key sits in some pixels.
struct ScaledSources
{
    std::unique_ptr<SourceSurface> pkSrc, pkMask;
    std::unique_ptr<SourceModel> pkModel, pkMaskModel;
    uB_UInt uiKey = 0;

    ScaledSources(const ScaledCase& k, uB_UInt uiW, uB_UInt uiH)
    {
        const Format& f = FormatOf(k.uiSrc);
        uB_UInt uiKeyPixel;
        KeyFor(f, uiKey, uiKeyPixel);
        pkSrc.reset(new SourceSurface(uiW, uiH, f.uiType, f.uiBytes));
        Seed(*pkSrc, f, uiKeyPixel, 0x5CA1Eu + k.uiSrc * 7u + static_cast<uB_UInt>(k.eOp));
        pkModel.reset(new SourceModel{*pkSrc, f});
        if (k.uiMask != NO_MASK)
        {
            const Format& fm = FormatOf(k.uiMask);
            pkMask.reset(new SourceSurface(uiW, uiH, fm.uiType, 1));
            Seed(*pkMask, fm, 255, 0x3A5Cu + k.uiMask);
            pkMaskModel.reset(new SourceModel{*pkMask, fm});
        }
    }
    const SourceModel& Mask() const { return pkMaskModel ? *pkMaskModel : *pkModel; }
};

const Geometry akA8Geometries[] = {
    {5, 4, 2, 3, 17, 13, 3, 2},    // enlarged
    {11, 9, 1, 1, 4, 3, 10, 10},   // reduced
    {8, 7, 0, 0, 30, 25, -6, -5},  // clipped on every side
    {9, 1, 2, 5, 20, 3, 4, 20},    // one pixel high: never filtered
    {1, 6, 4, 2, 5, 9, 20, 2},     // one pixel wide: never filtered
};
}  // namespace

TEST(A8StretchBlit, EveryOperationMatchesTheReference)
{
    const int W = 32, H = 28;
    for (const ScaledCase& k : akScaledCases)
    {
        ScaledSources kSources(k, 13, 11);
        for (const Geometry& g : akA8Geometries)
            for (uB_Flag ulFlags : {uB_Flag(0), BIL, KEY, uB_Flag(KEY | BIL)})
                for (int a : {255, 128})
                {
                    GuardedA8 kDst(W, H, 0x51u + static_cast<uB_UInt>(a));
                    kDst.S().SetCliprect(1, 1, 30, 26);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    const ScaledRef kRef = {k.eOp, *kSources.pkModel, kSources.Mask(), ulFlags, a,
                                            kSources.uiKey, Ch(cuiCol1, 0), Ch(cuiCol2, 0),
                                            uDrw_StretchBlitParam::IsFiltered(ulFlags, g.SW, g.SH)};
                    ForEachSample(*kSources.pkSrc, kSources.pkMask.get(), kDst.S(), g, ulFlags,
                                  [&](int x, int y, int c, int r, int fx, int fy) {
                                      kRef.Pixel(kExpected[static_cast<size_t>(y) * W + x], c, r, fx, fy, false);
                                  });
                    const uB_UByte ubA = static_cast<uB_UByte>(a);
                    switch (k.eOp)
                    {
                    case OP_BLIT:
                        kDst.S().StretchBlit(kSources.pkSrc.get(), g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY,
                                             ulFlags, ubA, kSources.uiKey);
                        break;
                    case OP_ALPHA:
                        kDst.S().StretchBlitAlpha(kSources.pkSrc.get(), kSources.pkMask.get(), g.SW, g.SH, g.SX, g.SY,
                                                  g.DW, g.DH, g.DX, g.DY, ulFlags, ubA);
                        break;
                    case OP_COLOR:
                        kDst.S().StretchBlitColor(kSources.pkSrc.get(), g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY,
                                                  cuiCol1, ulFlags, ubA);
                        break;
                    case OP_2COLOR:
                        kDst.S().StretchBlit2Color(kSources.pkSrc.get(), g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX,
                                                   g.DY, cuiCol1, cuiCol2, ulFlags, ubA);
                        break;
                    }
                    ASSERT_EQ(kExpected, kDst.Copy()) << Describe(k, ulFlags, a) << " geometry " << g.SW << "x" << g.SH
                                                      << "->" << g.DW << "x" << g.DH;
                    ASSERT_TRUE(kDst.GuardsIntact());
                }
    }
}

// Wide filtered A8 blits run in strips of columns, each mixing a source row once: strips end
// mid-row, rows are reused and replaced, reductions skip source rows.
TEST(A8StretchBlit, WideFilteredBlitsMatchTheReference)
{
    const int W = 300, H = 40;
    const ScaledCase k = {OP_BLIT, uDrw::BM_ALPHA8, NO_MASK};
    ScaledSources kSources(k, 90, 30);
    const Geometry akWide[] = {
        {70, 9, 3, 2, 290, 37, 4, 1},    // enlarged, three strips
        {88, 29, 1, 0, 260, 11, -7, 3},  // reduced vertically, clipped on the left
        {40, 20, 10, 5, 129, 40, 0, 0},  // one column past a strip
    };
    for (const Geometry& g : akWide)
        for (int a : {255, 100})
        {
            GuardedA8 kDst(W, H, 0x66u);
            kDst.S().SetCliprect(0, 0, 296, 38);
            std::vector<uB_UInt> kExpected = kDst.Copy();
            const ScaledRef kRef = {OP_BLIT, *kSources.pkModel, *kSources.pkModel, BIL, a, 0, 0, 0, true};
            ForEachSample(*kSources.pkSrc, nullptr, kDst.S(), g, BIL, [&](int x, int y, int c, int r, int fx, int fy) {
                kRef.Pixel(kExpected[static_cast<size_t>(y) * W + x], c, r, fx, fy, false);
            });
            kDst.S().StretchBlit(kSources.pkSrc.get(), g.SW, g.SH, g.SX, g.SY, g.DW, g.DH, g.DX, g.DY, BIL,
                                 static_cast<uB_UByte>(a), 0);
            ASSERT_EQ(kExpected, kDst.Copy()) << g.SW << "x" << g.SH << "->" << g.DW << "x" << g.DH << " alpha " << a;
            ASSERT_TRUE(kDst.GuardsIntact());
        }
}

TEST(A8RotBlit, EveryOperationMatchesTheReference)
{
    const int W = 32, H = 24;
    const RotGeometry g = {1, 1, 9, 7, 3, 2, 1.7f, 1.3f};
    for (const ScaledCase& k : akScaledCases)
    {
        ScaledSources kSources(k, g.RW + 2, g.RH + 2);
        for (uB_Flag ulFlags : {uB_Flag(0), BIL, KEY, uB_Flag(KEY | BIL)})
            for (int a : {255, 128})
            {
                GuardedA8 kDst(W, H, 0x42u + static_cast<uB_UInt>(a));
                std::vector<uB_UInt> kExpected = kDst.Copy();
                const ScaledRef kRef = {k.eOp, *kSources.pkModel, kSources.Mask(), ulFlags, a,
                                        kSources.uiKey, Ch(cuiCol1, 0), Ch(cuiCol2, 0), (ulFlags & BIL) != 0};
                ASSERT_TRUE(ForEachRotSample(kDst.S(), g, ulFlags, [&](int x, int y, int c, int r, int fv, int fu) {
                    kRef.Pixel(kExpected[static_cast<size_t>(y) * W + x], c, r, fv, fu, true);
                }));
                const uB_UByte ubA = static_cast<uB_UByte>(a);
                SourceSurface* pkSrc = kSources.pkSrc.get();
                switch (k.eOp)
                {
                case OP_BLIT:
                    kDst.S().RotBlit(pkSrc, g.RW, g.RH, g.SX, g.SY, g.vDX, g.vDY, 0, ulFlags, g.vScaleX, g.vScaleY, 0,
                                     0, ubA, kSources.uiKey);
                    break;
                case OP_ALPHA:
                    kDst.S().RotBlitAlpha(pkSrc, kSources.pkMask.get(), g.RW, g.RH, g.SX, g.SY, g.vDX, g.vDY, 0,
                                          ulFlags, g.vScaleX, g.vScaleY, 0, 0, ubA);
                    break;
                case OP_COLOR:
                    kDst.S().RotBlitColor(pkSrc, g.RW, g.RH, g.SX, g.SY, g.vDX, g.vDY, cuiCol1, 0, ulFlags, g.vScaleX,
                                          g.vScaleY, 0, 0, ubA);
                    break;
                case OP_2COLOR:
                    kDst.S().RotBlit2Color(pkSrc, g.RW, g.RH, g.SX, g.SY, g.vDX, g.vDY, cuiCol1, cuiCol2, 0, ulFlags,
                                           g.vScaleX, g.vScaleY, 0, 0, ubA);
                    break;
                }
                ASSERT_EQ(kExpected, kDst.Copy()) << Describe(k, ulFlags, a);
                ASSERT_TRUE(kDst.GuardsIntact());
            }
    }
}
