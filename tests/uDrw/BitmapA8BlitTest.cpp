// Tests of the blits into 8-bit alpha surfaces: every operation and accepted source against a plain reference of the byte rules, their example values, which sources draw, and unsafe rectangles.
#include "BlitReference.h"
#include "ScaledBlitTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace scaledblit;

namespace
{
// Shorthand for the three flags the cases combine; each is OR-ed into the flag word passed to
// every blit call below.
const uB_Flag KEY = uDrw_Bitmap::BLIT_COLORKEY;
const uB_Flag BIL = uDrw_Bitmap::BLIT_BILINEAR;
const uB_Flag NOCLIP = uDrw_Bitmap::BLIT_NOCLIP;
// The unknown bitmap type marks "no mask" in the case tables. FormatOf is never asked for it, and
// alpha calls then pass nullptr, so the source is its own mask.
const uB_UInt NO_MASK = uDrw::BM_UNKNWON;

// The four operations, run unscaled, stretched and rotated. Each one picks both the reference rule
// and the surface method under test.
enum Op
{
    OP_BLIT,
    OP_ALPHA,
    OP_COLOR,
    OP_2COLOR
};

// Colour 1 serves the colour blits and both colours serve the two-colour blits. The scaled
// reference uses only their low bytes (Ch(..., 0)), while the unscaled reference takes their grey.
const uB_UInt cuiCol1 = 0x30FF8040u, cuiCol2 = 0x00208010u;

// A two-colour byte: its weight and its value (colours c1, c2 as bytes), by its code.
void Decode2(int b, int c1, int c2, int& rw, int& rv)
{
    // Spreads the top three bits into the low three, so a byte's high bits carry its weight. For
    // example 0xFC gives 0xFC | 7 = 0xFF, and 0x82 gives 0x82 | 4 = 0x86.
    const int i = (b | (b >> 5)) & 0xFF;
    // Bits 1 and 2 hold the code. Code 4 is colour 1 at weight i, 6 is colour 2 opaque, 2 is an
    // opaque mix from c1 toward c2 by i, and 0 leaves a weight and value of zero.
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
        // An RGB32 source compares only its low 24 bits with the whole key, so a key with any
        // top-byte bit set never matches. A one-byte source compares with the key's low byte only.
        if ((ulFlags & KEY) != 0 && (bRGB ? (s & 0xFFFFFFu) == uiKey : s == (uiKey & 0xFFu)))
            return d;
        // At full alpha the grey (RGB32) or the raw byte is stored without blending, so an opaque
        // A8 copy of 255 stays 255 instead of Blend8's 254.
        return g == 255 ? static_cast<int>(bRGB ? Grey(s) : s) : Blend8(d, bRGB ? Grey(s) : static_cast<int>(s), g);
    case OP_ALPHA:
        if (!bRGB)
            return Blend8(d, static_cast<int>(s), g == 255 ? m : Mul255(m, g));
        if (g == 255)
            return MixToward(d, s, m);
        // Below full alpha the weight truncates, and a zero weight keeps d. For example mask 255
        // at alpha 1 gives (255 * 1) >> 8 = 0, so nothing changes.
        return ((m * g) >> 8) == 0 ? d : Blend8(d, Grey(s), (m * g) >> 8);
    case OP_COLOR:
        // Coverage blits move the destination toward colour 1 by the source byte. Colour 1's own
        // alpha byte plays no part.
        return MixToward(d, cuiCol1, g == 255 ? m : Mul255(m, g));
    default:
    {
        // Two-colour bytes use the same decoding as Decode2, repeated here because the unscaled
        // rule mixes whole colours before taking their grey.
        const int b = static_cast<int>(s), i = (b | (b >> 5)) & 0xFF;
        switch (b & 6)
        {
        case 2:
            // Code 2 is opaque whatever the global alpha. It mixes the two colours channel by
            // channel by i and stores the grey; i == 255 takes colour 2's grey directly.
            return i == 255 ? Grey(cuiCol2) : Grey(Argb(0, Blend8(Ch(cuiCol1, 16), Ch(cuiCol2, 16), i),
                                                           Blend8(Ch(cuiCol1, 8), Ch(cuiCol2, 8), i),
                                                           Blend8(Ch(cuiCol1, 0), Ch(cuiCol2, 0), i)));
        case 4:
            // Code 4 scales its weight with a truncating product. Byte 0xFC at alpha 128 gives
            // (255 * 128) >> 8 = 127.
            return MixToward(d, cuiCol1, g == 255 ? i : (i * g) >> 8);
        case 6:
            // Code 6 stores colour 2's grey at full alpha. Otherwise it moves toward that colour
            // by (255 * g) >> 8, which is 127 at g = 128.
            return g == 255 ? Grey(cuiCol2) : MixToward(d, cuiCol2, (255 * g) >> 8);
        default:
            // Code 0 (bits 1 and 2 clear) leaves the destination as it was.
            return d;
        }
    }
    }
}

// One parameter row of the unscaled sweep. It holds the operation, the source and mask types, the
// flags and the global alpha, with the name used in failure messages.
struct UnscaledCase
{
    const char* pcName;
    Op eOp;
    uB_UInt uiSrc, uiMask;
    uB_Flag ulFlags;
    int iAlpha;
};

// gtest calls this to print a parameter, so a failing case shows its name instead of raw bytes.
void PrintTo(const UnscaledCase& k, std::ostream* pkOut) { *pkOut << k.pcName; }

// Maps a bitmap type to its test Format. Any type other than RGB32 and A5_2 falls to A8, so
// callers must resolve NO_MASK before calling.
const Format& FormatOf(uB_UInt uiType)
{
    return uiType == uDrw::BM_RGB32 ? fRGB32 : (uiType == uDrw::BM_ALPHA5_2 ? fA5_2 : fA8);
}
}  // namespace

// An empty fixture, needed only so TEST_P can take UnscaledCase parameters.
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
    // Pairs of {source x, destination x}. Misaligned starts make both the wide loops and their
    // scalar heads and tails run.
    const int aaiOffsets[][2] = {{0, 0}, {1, 2}, {3, 5}, {2, 1}};
    const Format& f = FormatOf(k.uiSrc);
    uB_UInt uiKey, uiKeyPixel;
    // KeyFor gives the key to pass and the raw pixel that holds it. Seed plants that pixel in some
    // places so keyed cases skip some pixels.
    KeyFor(f, uiKey, uiKeyPixel);
    SourceSurface kSrc(75, 4, f.uiType, f.uiBytes);
    // The seed depends on type and alpha, so cases sharing a source type still see different
    // bytes.
    Seed(kSrc, f, uiKeyPixel, 0xA8u + k.uiSrc * 31u + static_cast<uB_UInt>(k.iAlpha));
    // Masks mix 0 and 255 in with other values, for the paths that skip or store.
    const Format& fm = FormatOf(k.uiMask == NO_MASK ? k.uiSrc : k.uiMask);
    SourceSurface kMask(75, 4, fm.uiType, 1);
    // Odd alphas seed the planted mask value as 255 and even ones as 0. Each then lands on the
    // store path or the skip path.
    Seed(kMask, fm, (k.iAlpha & 1) != 0 ? 255u : 0u, 0x3A5Cu + k.uiMask);
    // With no mask the reference reads its mask bytes from the source itself, the way BlitAlpha
    // does when given nullptr.
    const SourceSurface& rkMask = k.uiMask == NO_MASK ? kSrc : kMask;
    for (int w = 1; w <= 70; ++w)
        for (const auto& aiOff : aaiOffsets)
        {
            // A fresh destination for each width and offset, so a stray write from one run cannot
            // hide in the next.
            GuardedA8 kDst(iDstW, iDstH, 0x77u + static_cast<uB_UInt>(w));
            // The expected image starts as a copy of the whole destination, so any pixel outside
            // the blit must stay unchanged.
            std::vector<uB_UInt> kExpected = kDst.Copy();
            // The bounds fit every width: the source reaches at most column 3 + 70 = 73 of 75 and
            // row 4 of 4, and the destination column 5 + 70 = 75 of 80.
            const int iSx = aiOff[0], iSy = 1, iDx = aiOff[1], iDy = 1, h = 3;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    // Expected pixels are row-major with stride iDstW, the same layout Copy()
                    // returns.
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
                // nullptr is passed rather than the source, so the surface's own "alpha from
                // itself" path is the one tested.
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
            // ASSERT stops at the first failing width, so one bad path gives one message instead
            // of hundreds.
            ASSERT_EQ(kExpected, kDst.Copy()) << k.pcName << " width " << w << " src x " << iSx << " dst x " << iDx;
            // Guard bytes around the buffer catch writes before or after it that no pixel
            // comparison would see.
            ASSERT_TRUE(kDst.GuardsIntact()) << k.pcName << " width " << w;
        }
}

// Names are built from the index because gtest accepts only letters, digits and underscores in
// parameter names, and the case names contain spaces and punctuation.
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
    // The fields are filled by aggregate initialisation in the order below, so the call sites
    // depend on this order.
    Op eOp;
    // The sampled source. m and mask refer to models owned elsewhere, which must outlive this
    // struct.
    const SourceModel& m;
    const SourceModel& mask;
    uB_Flag ulFlags;
    int g;
    uB_UInt uiKey;
    // Colour bytes for the coverage and two-colour rules: the low bytes of the two colours, not
    // their greys.
    int c1, c2;
    // Bilinear: the flag, and a source rectangle of at least 2 x 2.
    bool bFiltered;

    // The result of IsFiltered or of the rotation flag. It is fixed per call, so a degenerate
    // rectangle samples nearest even with the flag set.
    bool Filtered() const { return bFiltered; }
    // The sample as a grey byte (RGB32 by the grey rule of its 7-bit filter, A8 bytes as they are).
    int Value(int c, int r, int fx, int fy) const
    {
        // An RGB32 source is filtered on whole words with 7-bit weights and then turned to grey.
        // One-byte sources filter the bytes directly through Byte.
        if (m.f.uiType == uDrw::BM_RGB32)
            return Grey(Filtered() ? RefBilinear7(m.Raw(c, r), m.Raw(c + 1, r), m.Raw(c, r + 1), m.Raw(c + 1, r + 1), fx,
                                                  fy)
                                   : m.Raw(c, r));
        return Byte(m, c, r, fx, fy);
    }
    // A mask or coverage sample: the raw bytes, whatever one-byte format holds them.
    int Byte(const SourceModel& s, int c, int r, int fx, int fy) const
    {
        // Nearest sampling reads the one pixel. Filtering reads the 2 x 2 block from (c, r), so
        // the caller must keep c + 1 and r + 1 inside the source.
        if (!Filtered())
            return static_cast<int>(s.Raw(c, r));
        return RefBilinear8(s.Raw(c, r), s.Raw(c + 1, r), s.Raw(c, r + 1), s.Raw(c + 1, r + 1), fx, fy);
    }
    // Returns whether a key skips this pixel. It is false without the key flag.
    bool Keyed(int c, int r) const
    {
        if ((ulFlags & KEY) == 0)
            return false;
        const uB_UInt uiMask = m.f.uiType == uDrw::BM_RGB32 ? 0xFFFFFFu : 0xFFu;
        const uB_UInt k = m.f.uiType == uDrw::BM_RGB32 ? uiKey : (uiKey & 0xFFu);
        if (!Filtered())
            return (m.Raw(c, r) & uiMask) == k;
        // A filtered sample is skipped if any of its four pixels holds the key. For example key
        // 0x128 (low byte 40) skips the block 0, 100, 200, 40.
        return (m.Raw(c, r) & uiMask) == k || (m.Raw(c + 1, r) & uiMask) == k || (m.Raw(c, r + 1) & uiMask) == k ||
               (m.Raw(c + 1, r + 1) & uiMask) == k;
    }
    // Products of a weight with the global alpha: RGB32 sources of the alpha blits truncate.
    int Scale(int a, bool bPlain) const { return g == 255 ? a : (bPlain ? (a * g) >> 8 : Mul255(a, g)); }

    // Applies the rule of eOp to the destination byte d. bRotated selects the rotated variants of
    // the key and alpha rules.
    void Pixel(uB_UInt& d, int c, int r, int fx, int fy, bool bRotated) const
    {
        const int iD = static_cast<int>(d);
        switch (eOp)
        {
        case OP_BLIT:
            // A keyed rotation of an RGB32 source leaves every pixel untouched.
            if (bRotated && (ulFlags & KEY) != 0 && m.f.uiType == uDrw::BM_RGB32)
                return;  // no keyed rotation of RGB32 sources
            // Rotated blits of one-byte sources ignore the key entirely, as the "RotBlit of A8
            // ignores the key" example checks.
            if (!bRotated && Keyed(c, r))
                return;
            d = static_cast<uB_UInt>(g == 255 ? Value(c, r, fx, fy) : Blend8(iD, Value(c, r, fx, fy), g));
            return;
        case OP_ALPHA:
        {
            // Only unrotated RGB32 alpha blits truncate; rotated ones use Mul255 like the one-byte
            // sources.
            const bool bPlain = m.f.uiType == uDrw::BM_RGB32 && !bRotated;
            d = static_cast<uB_UInt>(Blend8(iD, Value(c, r, fx, fy), Scale(Byte(mask, c, r, fx, fy), bPlain)));
            return;
        }
        case OP_COLOR:
        {
            // A zero coverage weight writes nothing, so Blend8's rounding cannot move the byte.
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
                // Bytes 0 and 1 are transparent, and so is any byte with code 0, which is caught
                // after decoding.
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
                // A filtered sample draws nothing only when all four bytes are 0 or 1. Otherwise
                // weights and values are filtered separately, with transparent corners counting as
                // weight 0 and value 0.
                if (((ab[0] | ab[1] | ab[2] | ab[3]) & 0xFE) == 0)
                    return;
                int aw[4], av[4];
                for (int i = 0; i < 4; ++i)
                    Decode2(ab[i], c1, c2, aw[i], av[i]);
                w = RefBilinear8(aw[0], aw[1], aw[2], aw[3], fx, fy);
                v = RefBilinear8(av[0], av[1], av[2], av[3], fx, fy);
            }
            // Unlike the unscaled rule, every code, including 2, is scaled by the global alpha
            // here, with a truncating product.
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

// Failure text for the scaled tests, giving the enum and type values as numbers.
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
    // The surfaces own their pixels and the models read them. The mask pair stays empty when the
    // case has no mask.
    std::unique_ptr<SourceSurface> pkSrc, pkMask;
    std::unique_ptr<SourceModel> pkModel, pkMaskModel;
    // Filled by KeyFor for the source format and passed as the key argument of the keyed calls.
    uB_UInt uiKey = 0;

    ScaledSources(const ScaledCase& k, uB_UInt uiW, uB_UInt uiH)
    {
        const Format& f = FormatOf(k.uiSrc);
        uB_UInt uiKeyPixel;
        KeyFor(f, uiKey, uiKeyPixel);
        pkSrc.reset(new SourceSurface(uiW, uiH, f.uiType, f.uiBytes));
        // The seed depends on type and operation. The key pixel is planted so the KEY flag has
        // pixels to skip.
        Seed(*pkSrc, f, uiKeyPixel, 0x5CA1Eu + k.uiSrc * 7u + static_cast<uB_UInt>(k.eOp));
        pkModel.reset(new SourceModel{*pkSrc, f});
        if (k.uiMask != NO_MASK)
        {
            const Format& fm = FormatOf(k.uiMask);
            pkMask.reset(new SourceSurface(uiW, uiH, fm.uiType, 1));
            // Masks are seeded with 255 in the planted places, so full-weight mask pixels occur.
            Seed(*pkMask, fm, 255, 0x3A5Cu + k.uiMask);
            pkMaskModel.reset(new SourceModel{*pkMask, fm});
        }
    }
    // With no mask the source's own model serves as the mask, matching the surface's
    // alpha-from-itself path.
    const SourceModel& Mask() const { return pkMaskModel ? *pkMaskModel : *pkModel; }
};

// Each entry gives source size and start, then destination size and start, in the order of
// StretchBlit's arguments. The last two keep one source side at 1, so IsFiltered refuses the
// filter.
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
    // The clip rect set below leaves a border of pixels, and clipped geometries must not reach it.
    const int W = 32, H = 28;
    for (const ScaledCase& k : akScaledCases)
    {
        // A 13 x 11 source holds every geometry's source rectangle.
        ScaledSources kSources(k, 13, 11);
        for (const Geometry& g : akA8Geometries)
            for (uB_Flag ulFlags : {uB_Flag(0), BIL, KEY, uB_Flag(KEY | BIL)})
                for (int a : {255, 128})
                {
                    GuardedA8 kDst(W, H, 0x51u + static_cast<uB_UInt>(a));
                    kDst.S().SetCliprect(1, 1, 30, 26);
                    std::vector<uB_UInt> kExpected = kDst.Copy();
                    // Filtering follows uDrw_StretchBlitParam::IsFiltered, so the reference drops
                    // to nearest exactly where the surface does.
                    const ScaledRef kRef = {k.eOp, *kSources.pkModel, kSources.Mask(), ulFlags, a,
                                            kSources.uiKey, Ch(cuiCol1, 0), Ch(cuiCol2, 0),
                                            uDrw_StretchBlitParam::IsFiltered(ulFlags, g.SW, g.SH)};
                    // ForEachSample visits each destination pixel the blit covers, giving its
                    // source pixel and fractions. The reference applies the rule there, and pixels
                    // never visited keep their old bytes.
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

// Wide filtered A8 blits run in strips of columns, each mixing a source row once.
TEST(A8StretchBlit, WideFilteredBlitsMatchTheReference)
{
    const int W = 300, H = 40;
    const ScaledCase k = {OP_BLIT, uDrw::BM_ALPHA8, NO_MASK};
    // A 90 x 30 A8 source for the wide geometries, sampled with the bilinear flag only.
    ScaledSources kSources(k, 90, 30);
    for (const Geometry& g : akWideFiltered)
        for (int a : {255, 100})
        {
            GuardedA8 kDst(W, H, 0x66u);
            kDst.S().SetCliprect(0, 0, 296, 38);
            std::vector<uB_UInt> kExpected = kDst.Copy();
            // No key and no colours apply: the flags are BIL alone and the operation is a plain
            // blit, so filtering is always on.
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
    // Rotation rectangle width and height, source start, destination point and the two scales. The
    // calls below pass angle 0 and centre (0, 0).
    const RotGeometry g = {1, 1, 9, 7, 3, 2, 1.7f, 1.3f};
    for (const ScaledCase& k : akScaledCases)
    {
        // The source is two pixels larger than the rectangle, so the rectangle at (1, 1) fits and
        // filtered reads of c + 1 and r + 1 stay inside.
        ScaledSources kSources(k, g.RW + 2, g.RH + 2);
        for (uB_Flag ulFlags : {uB_Flag(0), BIL, KEY, uB_Flag(KEY | BIL)})
            for (int a : {255, 128})
            {
                GuardedA8 kDst(W, H, 0x42u + static_cast<uB_UInt>(a));
                std::vector<uB_UInt> kExpected = kDst.Copy();
                const ScaledRef kRef = {k.eOp, *kSources.pkModel, kSources.Mask(), ulFlags, a,
                                        kSources.uiKey, Ch(cuiCol1, 0), Ch(cuiCol2, 0), (ulFlags & BIL) != 0};
                // ForEachRotSample must report success; otherwise the expected image would be
                // incomplete and the comparison would mean nothing.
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

namespace
{
// A w x h source of any type over exactly its bytes, every byte set to ubFill.
std::unique_ptr<SourceSurface> Filled(uB_UInt uiType, uB_UInt uiBytes, uB_UByte ubFill, uB_UInt w = 4, uB_UInt h = 4)
{
    // The surface holds exactly w * h pixels of uiBytes each, so out-of-bounds reads reach past
    // the allocation.
    std::unique_ptr<SourceSurface> pk(new SourceSurface(w, h, uiType, uiBytes));
    for (uB_UInt y = 0; y < h; ++y)
        for (uB_UInt x = 0; x < w; ++x)
            pk->Set(x, y, ubFill * (uiBytes == 4 ? 0x01010101u : 1u));
    return pk;
}

// One operation on a small destination whose pixels all start at ubDest; the result is the
// pixel at (1, 1), where every case draws.
struct ExampleCase
{
    const char* pcName;
    uB_UByte ubDest;
    std::function<void(uDrw_BitmapA8&)> fnDraw;
    int iExpected;
};

// The destination is 4 x 4 with guard seed 1, and every pixel starts at ubDest. The returned byte
// is that of (1, 1) after the draw.
int RunExample(const ExampleCase& k)
{
    GuardedA8 kDst(4, 4, 1);
    for (uB_UInt y = 0; y < 4; ++y)
        for (uB_UInt x = 0; x < 4; ++x)
            kDst.At(x, y) = k.ubDest;
    k.fnDraw(kDst.S());
    // EXPECT rather than ASSERT, so one broken guard does not end the other examples.
    EXPECT_TRUE(kDst.GuardsIntact()) << k.pcName;
    return kDst.At(1, 1);
}
}  // namespace

TEST(A8Blit, RuleExamples)
{
    // Red and green start as zeros and are then set pixel by pixel.
    auto pkRed = Filled(uDrw::BM_RGB32, 4, 0), pkGreen = Filled(uDrw::BM_RGB32, 4, 0), pkWhite = Filled(uDrw::BM_RGB32, 4, 0xFF);
    for (uB_UInt i = 0; i < 16; ++i)
    {
        pkRed->Set(i % 4, i / 4, 0x00FF0000u);
        pkGreen->Set(i % 4, i / 4, 0x0000FF00u);
    }
    auto pkA8Full = Filled(uDrw::BM_ALPHA8, 1, 0xFF), pkA8Half = Filled(uDrw::BM_ALPHA8, 1, 0x80);
    auto pkCode4Full = Filled(uDrw::BM_ALPHA8, 1, 0xFC), pkCode6 = Filled(uDrw::BM_ALPHA8, 1, 0x06);
    auto pkTransparent = Filled(uDrw::BM_ALPHA8, 1, 0x01), pkCode2 = Filled(uDrw::BM_ALPHA8, 1, 0x82);
    const uB_UInt uiC1 = 0x00FF0000u, uiC2 = 0x000000FFu;  // greys 63 and 63, bytes 0x00 and 0xFF
    const uB_UInt uiBlue80 = 0xFF000080u;
    // A keyed bilinear block: 0, 100, 200 and 40 in the 2 x 2 block that pixel (1, 1) of a
    // 2 x 2 -> 4 x 4 stretch samples, the key 40 only in its lower right pixel.
    auto pkBlock = Filled(uDrw::BM_ALPHA8, 1, 0, 3, 3);
    pkBlock->Set(0, 0, 0), pkBlock->Set(1, 0, 100), pkBlock->Set(0, 1, 200), pkBlock->Set(1, 1, 40);
    int iFiltered = -1;
    {
        GuardedA8 kProbe(4, 4, 1);
        ForEachSample(*pkBlock, nullptr, kProbe.S(), Geometry{2, 2, 0, 0, 4, 4, 0, 0}, BIL,
                      [&](int x, int y, int c, int r, int fx, int fy) {
                          if (x == 1 && y == 1)
                          {
                              // An ASSERT inside the lambda returns only from the lambda. The
                              // ASSERT_GT below catches a probe that never reached (1, 1), since
                              // iFiltered would stay -1.
                              ASSERT_EQ(0, c + r);
                              // The expected filtered value comes from the reference at the same
                              // fractions the surface uses, so the example holds no hand-computed
                              // filter number.
                              iFiltered = RefBilinear8(0, 100, 200, 40, fx, fy);
                          }
                      });
        ASSERT_GT(iFiltered, 0);
    }
    // Worked values follow the rules above. Key 0x1FF compares as 0xFF on A8, and byte 0x82
    // decodes to code 2 at 0x86. At alpha 128, codes 4 and 6 blend by (255 * 128) >> 8 = 127.
    const ExampleCase akCases[] = {
        {"pure red stores 63", 0, [&](uDrw_BitmapA8& d) { d.Blit(pkRed.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0); }, 63},
        {"pure green stores 127", 0, [&](uDrw_BitmapA8& d) { d.Blit(pkGreen.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0); }, 127},
        {"white stores 255", 0, [&](uDrw_BitmapA8& d) { d.Blit(pkWhite.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0); }, 255},
        {"an RGB32 key with a top byte skips nothing", 0,
         [&](uDrw_BitmapA8& d) { d.Blit(pkRed.get(), 4, 4, 0, 0, 0, 0, KEY, 255, 0x01FF0000u); }, 63},
        {"an RGB32 key of 24 bits skips", 9,
         [&](uDrw_BitmapA8& d) { d.Blit(pkRed.get(), 4, 4, 0, 0, 0, 0, KEY, 255, 0x00FF0000u); }, 9},
        {"A8 key 0x1FF skips 255", 9,
         [&](uDrw_BitmapA8& d) { d.Blit(pkA8Full.get(), 4, 4, 0, 0, 0, 0, KEY, 255, 0x1FFu); }, 9},
        {"A8 key 0x1FF leaves 0x80", 9,
         [&](uDrw_BitmapA8& d) { d.Blit(pkA8Half.get(), 4, 4, 0, 0, 0, 0, KEY, 255, 0x1FFu); }, 0x80},
        {"opaque A8 copy stores 255 (no blend)", 0,
         [&](uDrw_BitmapA8& d) { d.Blit(pkA8Full.get(), 4, 4, 0, 0, 0, 0, 0, 255, 0); }, 255},
        {"A8 at alpha 255 with a flag blends nothing either", 0,
         [&](uDrw_BitmapA8& d) { d.Blit(pkA8Full.get(), 4, 4, 0, 0, 0, 0, NOCLIP, 255, 0); }, 255},
        {"A8 at alpha 254 blends", 0, [&](uDrw_BitmapA8& d) { d.Blit(pkA8Full.get(), 4, 4, 0, 0, 0, 0, 0, 254, 0); }, 253},
        {"BlitAlpha of RGB32 at alpha 1 changes nothing", 9,
         [&](uDrw_BitmapA8& d) { d.BlitAlpha(pkWhite.get(), pkA8Full.get(), 4, 4, 0, 0, 0, 0, 0, 1); }, 9},
        {"BlitAlpha of RGB32 at full mask stores the grey", 9,
         [&](uDrw_BitmapA8& d) { d.BlitAlpha(pkRed.get(), pkA8Full.get(), 4, 4, 0, 0, 0, 0, 0, 255); }, 63},
        {"BlitAlpha of A8 by 255 stops one short", 0,
         [&](uDrw_BitmapA8& d) { d.BlitAlpha(pkA8Full.get(), pkA8Full.get(), 4, 4, 0, 0, 0, 0, 0, 255); }, 254},
        {"BlitColor ignores the colour's alpha", 0,
         [&](uDrw_BitmapA8& d) { d.BlitColor(pkA8Full.get(), 4, 4, 0, 0, 0, 0, 0x00FFFFFFu, 0, 255); }, 255},
        {"Blit2Color code 2 at 128 is opaque", 200,
         [&](uDrw_BitmapA8& d) { d.Blit2Color(pkCode2.get(), 4, 4, 0, 0, 0, 0, uiC1, 0x0000FF00u, 0, 128); },
         (Blend8(0xFF, 0, 0x86) + 2 * Blend8(0, 0xFF, 0x86)) >> 2},
        {"Blit2Color code 4 at 128 blends", 200,
         [&](uDrw_BitmapA8& d) { d.Blit2Color(pkCode4Full.get(), 4, 4, 0, 0, 0, 0, 0x00FFFFFFu, uiC2, 0, 128); },
         Blend8(200, 255, 127)},
        {"Blit2Color code 6 at 128 blends", 200,
         [&](uDrw_BitmapA8& d) { d.Blit2Color(pkCode6.get(), 4, 4, 0, 0, 0, 0, uiC1, 0x00000000u, 0, 128); },
         MixToward(200, 0, 127)},
        {"byte 0x01 is transparent", 9,
         [&](uDrw_BitmapA8& d) { d.Blit2Color(pkTransparent.get(), 4, 4, 0, 0, 0, 0, uiC1, uiC2, 0, 255); }, 9},
        {"byte 0xFC is colour 1 at 255", 9,
         [&](uDrw_BitmapA8& d) { d.Blit2Color(pkCode4Full.get(), 4, 4, 0, 0, 0, 0, 0x00FFFFFFu, 0, 0, 255); }, 255},
        {"byte 0x06 is colour 2 opaque", 9,
         [&](uDrw_BitmapA8& d) { d.Blit2Color(pkCode6.get(), 4, 4, 0, 0, 0, 0, 0, 0x00808080u, 0, 255); }, 0x80},
        {"StretchBlitColor paints the low byte", 255,
         [&](uDrw_BitmapA8& d) { d.StretchBlitColor(pkA8Full.get(), 2, 2, 0, 0, 4, 4, 0, 0, uiBlue80, 0, 255); }, 0x80},
        {"StretchBlit2Color paints the low byte", 255,
         [&](uDrw_BitmapA8& d) { d.StretchBlit2Color(pkCode6.get(), 2, 2, 0, 0, 4, 4, 0, 0, 0, uiBlue80, 0, 255); },
         0x80},
        {"RotBlitColor paints the low byte", 255,
         [&](uDrw_BitmapA8& d) { d.RotBlitColor(pkA8Full.get(), 4, 4, 0, 0, 0, 0, uiBlue80, 0, 0, 1, 1, 0, 0, 255); },
         0x80},
        {"RotBlit2Color paints the low byte", 255,
         [&](uDrw_BitmapA8& d) { d.RotBlit2Color(pkCode6.get(), 4, 4, 0, 0, 0, 0, 0, uiBlue80, 0, 0, 1, 1, 0, 0, 255); },
         0x80},
        {"keyed RotBlit of RGB32 draws nothing", 9,
         [&](uDrw_BitmapA8& d) { d.RotBlit(pkWhite.get(), 4, 4, 0, 0, 0, 0, 0, KEY, 1, 1, 0, 0, 255, 0x123u); }, 9},
        {"RotBlit of A8 ignores the key", 9,
         [&](uDrw_BitmapA8& d) { d.RotBlit(pkA8Full.get(), 4, 4, 0, 0, 0, 0, 0, KEY, 1, 1, 0, 0, 255, 0xFFu); }, 255},
        {"keyed bilinear A8 stretch stores the filtered value", 9,
         [&](uDrw_BitmapA8& d) { d.StretchBlit(pkBlock.get(), 2, 2, 0, 0, 4, 4, 0, 0, KEY | BIL, 255, 0x99u); },
         iFiltered},
        {"keyed bilinear A8 stretch leaves a block holding the key", 9,
         [&](uDrw_BitmapA8& d) { d.StretchBlit(pkBlock.get(), 2, 2, 0, 0, 4, 4, 0, 0, KEY | BIL, 255, 0x128u); }, 9},
        {"keyed bilinear A8 stretch below 255 blends the filtered value", 9,
         [&](uDrw_BitmapA8& d) { d.StretchBlit(pkBlock.get(), 2, 2, 0, 0, 4, 4, 0, 0, KEY | BIL, 128, 0x99u); },
         Blend8(9, iFiltered, 128)},
        {"a one-pixel-wide bilinear source samples nearest", 9,
         [&](uDrw_BitmapA8& d) { d.StretchBlit(pkBlock.get(), 1, 2, 1, 0, 4, 4, 0, 0, BIL, 255, 0); }, 100},
    };
    // Each case runs on its own fresh destination.
    for (const ExampleCase& k : akCases)
        EXPECT_EQ(k.iExpected, RunExample(k)) << k.pcName;
}

namespace
{
// Ordered in groups of four (plain, alpha, colour, two-colour), so Accepted can find the operation
// as iSlot % 4. Reordering would break that.
enum Slot
{
    S_BLIT,
    S_ALPHA,
    S_COLOR,
    S_2COLOR,
    S_STRETCH,
    S_STRETCH_ALPHA,
    S_STRETCH_COLOR,
    S_STRETCH_2COLOR,
    S_ROT,
    S_ROT_ALPHA,
    S_ROT_COLOR,
    S_ROT_2COLOR,
    S_COUNT
};

// One slot drawing a 4 x 4 source (and mask) into the destination at (2, 2).
void Draw(uDrw_BitmapA8& d, int iSlot, SourceSurface* pkSrc, SourceSurface* pkMask)
{
    // Colour bytes 0xFF and 0x20 differ from the 0x40 the destination starts at, so any drawn
    // pixel shows a change.
    const uB_UInt c1 = 0xFFFFFFFFu, c2 = 0xFF202020u;
    switch (iSlot)
    {
    // Every slot draws the 4 x 4 source at (2, 2). Stretches enlarge it to 6 x 6, and rotations
    // use angle 0.3 at scale 1.
    case S_BLIT: d.Blit(pkSrc, 4, 4, 0, 0, 2, 2, 0, 255, 0); break;
    case S_ALPHA: d.BlitAlpha(pkSrc, pkMask, 4, 4, 0, 0, 2, 2, 0, 255); break;
    case S_COLOR: d.BlitColor(pkSrc, 4, 4, 0, 0, 2, 2, c1, 0, 255); break;
    case S_2COLOR: d.Blit2Color(pkSrc, 4, 4, 0, 0, 2, 2, c1, c2, 0, 255); break;
    case S_STRETCH: d.StretchBlit(pkSrc, 4, 4, 0, 0, 6, 6, 2, 2, 0, 255, 0); break;
    case S_STRETCH_ALPHA: d.StretchBlitAlpha(pkSrc, pkMask, 4, 4, 0, 0, 6, 6, 2, 2, 0, 255); break;
    case S_STRETCH_COLOR: d.StretchBlitColor(pkSrc, 4, 4, 0, 0, 6, 6, 2, 2, c1, 0, 255); break;
    case S_STRETCH_2COLOR: d.StretchBlit2Color(pkSrc, 4, 4, 0, 0, 6, 6, 2, 2, c1, c2, 0, 255); break;
    case S_ROT: d.RotBlit(pkSrc, 4, 4, 0, 0, 2, 2, 0.3f, 0, 1, 1, 0, 0, 255, 0); break;
    case S_ROT_ALPHA: d.RotBlitAlpha(pkSrc, pkMask, 4, 4, 0, 0, 2, 2, 0.3f, 0, 1, 1, 0, 0, 255); break;
    case S_ROT_COLOR: d.RotBlitColor(pkSrc, 4, 4, 0, 0, 2, 2, c1, 0.3f, 0, 1, 1, 0, 0, 255); break;
    default: d.RotBlit2Color(pkSrc, 4, 4, 0, 0, 2, 2, c1, c2, 0.3f, 0, 1, 1, 0, 0, 255); break;
    }
}

bool IsAlphaSlot(int iSlot) { return iSlot == S_ALPHA || iSlot == S_STRETCH_ALPHA || iSlot == S_ROT_ALPHA; }

// What the surface accepts: plain blits from RGB32 and A8; coverage and two-colour blits from
// one-byte sources; alpha blits of RGB32 through a one-byte mask and of A8 through one or itself.
bool Accepted(int iSlot, uB_UInt uiSrc, uB_UInt uiMask)
{
    const bool bOneByte = uiSrc == uDrw::BM_ALPHA8 || uiSrc == uDrw::BM_ALPHA5_2;
    const bool bOneByteMask = uiMask == uDrw::BM_ALPHA8 || uiMask == uDrw::BM_ALPHA5_2;
    switch (iSlot % 4)
    {
    case 0:
        return uiSrc == uDrw::BM_RGB32 || uiSrc == uDrw::BM_ALPHA8;
    case 1:
        return (uiSrc == uDrw::BM_RGB32 && bOneByteMask) ||
               (uiSrc == uDrw::BM_ALPHA8 && (bOneByteMask || uiMask == NO_MASK));
    default:
        return bOneByte;
    }
}
}  // namespace

// Every slot with every source type (and, for the alpha slots, every mask type or none): the
// accepted pairs draw, every other leaves the destination as it was. Sources are as large as
// their pixels, so a pair read through the wrong pixel size would be caught by ASan too.
TEST(A8Blit, SourceAndMaskTypesThatDraw)
{
    for (int iSlot = 0; iSlot < S_COUNT; ++iSlot)
        for (uB_UInt uiSrc = uDrw::BM_RGB32; uiSrc < uDrw::BM_QUANTITY; ++uiSrc)
        {
            // Run-length types hold no plain pixel array, so Filled could not build them.
            if (uiSrc == uDrw::BM_RGB32RLE8 || uiSrc == uDrw::BM_RGB32RLE16)
                continue;  // not pixel arrays; no A8 slot takes them
            // 0xFE: grey 254, coverage 254, two-colour code 6; the destination starts at 0x40.
            auto pkSrc = Filled(uiSrc, static_cast<uB_UInt>(BlitRef::BytesPerPixel(uiSrc)), 0xFE);
            // Non-alpha slots run once with no mask. Alpha slots also try every mask type.
            std::vector<uB_UInt> kMasks = {NO_MASK};
            if (IsAlphaSlot(iSlot))
                for (uB_UInt uiMask = uDrw::BM_RGB32; uiMask < uDrw::BM_QUANTITY; ++uiMask)
                    if (uiMask != uDrw::BM_RGB32RLE8 && uiMask != uDrw::BM_RGB32RLE16)
                        kMasks.push_back(uiMask);
            for (uB_UInt uiMask : kMasks)
            {
                std::unique_ptr<SourceSurface> pkMask;
                if (uiMask != NO_MASK)
                    pkMask = Filled(uiMask, static_cast<uB_UInt>(BlitRef::BytesPerPixel(uiMask)), 0xFE);
                GuardedA8 kDst(10, 10, 3);
                for (uB_UInt i = 0; i < 100; ++i)
                    kDst.At(i % 10, i / 10) = 0x40;
                const std::vector<uB_UInt> kBefore = kDst.Copy();
                Draw(kDst.S(), iSlot, pkSrc.get(), pkMask.get());
                // An accepted pair must change at least one byte, and any other pair none. The
                // fill 0xFE differs from 0x40 under every rule, so a draw cannot go unseen.
                EXPECT_EQ(Accepted(iSlot, uiSrc, uiMask), kBefore != kDst.Copy())
                    << "slot " << iSlot << " source " << uiSrc << " mask " << uiMask;
                EXPECT_TRUE(kDst.GuardsIntact());
            }
        }
}

// An alpha bitmap smaller than the source clips the blit to both, also with BLIT_NOCLIP, which
// only lifts the destination's clipping.
TEST(A8Blit, AlphaBlitClipsToTheMask)
{
    for (uB_UInt uiSrc : {uDrw::BM_RGB32, uDrw::BM_ALPHA8})
        for (uB_Flag ulFlags : {uB_Flag(0), NOCLIP})
        {
            // A full source, white for RGB32 and 255 for A8, sits over a 3 x 2 mask.
            auto pkSrc = Filled(uiSrc, uiSrc == uDrw::BM_RGB32 ? 4 : 1, 0xFF, 8, 8);
            auto pkMask = Filled(uDrw::BM_ALPHA8, 1, 0xFF, 3, 2);
            GuardedA8 kDst(8, 8, 5);
            for (uB_UInt i = 0; i < 64; ++i)
                kDst.At(i % 8, i / 8) = 0;
            // The requested 8 x 8 from source x 1 exceeds the mask, so only mask columns 1 and 2
            // and rows 0 and 1 remain.
            kDst.S().BlitAlpha(pkSrc.get(), pkMask.get(), 8, 8, 1, 0, 2, 3, ulFlags, 255);
            for (uB_UInt y = 0; y < 8; ++y)
                for (uB_UInt x = 0; x < 8; ++x)
                {
                    // Mask columns 1-2, rows 0-1 land at x 2-3, y 3-4.
                    const bool bInside = x >= 2 && x <= 3 && y >= 3 && y <= 4;
                    // RGB32 at full mask stores its colour's grey, 255. A8 blends by 255 and stops
                    // one short at 254.
                    EXPECT_EQ(bInside ? (uiSrc == uDrw::BM_RGB32 ? 255 : 254) : 0, kDst.At(x, y))
                        << "source " << uiSrc << " flags " << ulFlags << " at " << x << "," << y;
                }
            // A start past the mask draws nothing.
            const std::vector<uB_UInt> kBefore = kDst.Copy();
            // Source x 3 equals the mask width, so no mask column is left and nothing is drawn.
            kDst.S().BlitAlpha(pkSrc.get(), pkMask.get(), 4, 4, 3, 0, 0, 0, ulFlags, 255);
            EXPECT_EQ(kBefore, kDst.Copy());
            EXPECT_TRUE(kDst.GuardsIntact());
        }
}

// A blit within one surface whose rectangles overlap moves the bytes as a whole: each lands
// where it was before the blit began, in either direction. Between two surfaces without gaps
// between their rows the copy is one block, which ends with the last row.
TEST(A8Blit, OverlappingCopyWithinOneSurface)
{
    {
        GuardedA8 kSrc(5, 3, 21), kDst(5, 3, 22);
        // A whole-surface copy between two surfaces must reproduce the source exactly.
        kDst.S().Blit(&kSrc.S(), 5, 3, 0, 0, 0, 0, 0, 255, 0);
        EXPECT_EQ(kSrc.Copy(), kDst.Copy());
        EXPECT_TRUE(kDst.GuardsIntact());
        // Two rows only, from the second on.
        GuardedA8 kPart(5, 3, 23);
        std::vector<uB_UInt> kExpected = kPart.Copy();
        const std::vector<uB_UInt> kSource = kSrc.Copy();
        // The source's rows 1 and 2 (entries 5 to 14) become rows 0 and 1 of the expected image.
        // Row 2 keeps its own seed bytes.
        std::copy(kSource.begin() + 5, kSource.end(), kExpected.begin());
        kPart.S().Blit(&kSrc.S(), 5, 2, 0, 1, 0, 0, 0, 255, 0);
        EXPECT_EQ(kExpected, kPart.Copy());
        EXPECT_TRUE(kPart.GuardsIntact());
    }
    for (int iShift : {3, -3})
    {
        GuardedA8 kDst(16, 4, 9);
        std::vector<uB_UInt> kExpected = kDst.Copy();
        const std::vector<uB_UInt> kBefore = kExpected;
        // A shift of 3 copies columns 1 to 10 onto 4 to 13, and -3 copies 4 to 13 onto 1 to 10.
        // The ranges overlap in both directions.
        const int iSrcX = iShift > 0 ? 1 : 4, iDstX = iSrcX + iShift;
        for (int y = 1; y < 3; ++y)
            for (int x = 0; x < 10; ++x)
                kExpected[static_cast<size_t>(y) * 16 + iDstX + x] = kBefore[static_cast<size_t>(y) * 16 + iSrcX + x];
        // Source and destination are the same surface.
        kDst.S().Blit(&kDst.S(), 10, 2, iSrcX, 1, iDstX, 1, 0, 255, 0);
        EXPECT_EQ(kExpected, kDst.Copy()) << "shift " << iShift;
        EXPECT_TRUE(kDst.GuardsIntact());
    }
}

// A rotated blit's source rectangle, and the alpha bitmap's, must lie inside the bitmap: one
// reaching past draws nothing, while the whole bitmap, filtered, draws and reads only its own
// bytes (the sources are exactly as large as their pixels, for ASan).
TEST(A8RotBlit, SourceRectanglesReachingPastTheBitmap)
{
    // A 5 x 4 A8 source and a mask of the same size, both filled 0xC6, which every rotated slot
    // draws as non-transparent.
    auto pkSrc = Filled(uDrw::BM_ALPHA8, 1, 0xC6, 5, 4);
    auto pkMask = Filled(uDrw::BM_ALPHA8, 1, 0xC6, 5, 4);
    // One column narrower than the source, so only the alpha slot's mask read fails its bounds.
    auto pkSmallMask = Filled(uDrw::BM_ALPHA8, 1, 0xC6, 4, 4);
    struct Rect
    {
        uB_UInt uiW, uiH, uiX, uiY;
        SourceSurface* pkMask;
        bool bDraws;
    };
    const Rect akRects[] = {
        {5, 4, 0, 0, pkMask.get(), true},        // the whole bitmap
        {3, 2, 2, 2, pkMask.get(), true},        // its lower right corner
        {5, 4, 1, 0, pkMask.get(), false},       // one column past
        {5, 4, 0, 1, pkMask.get(), false},       // one row past
        {2, 2, 4294967295u, 0, pkMask.get(), false},  // a start that wraps
        {5, 4, 0, 0, pkSmallMask.get(), false},  // past the alpha bitmap only
    };
    for (const Rect& k : akRects)
        for (uB_Flag ulFlags : {uB_Flag(0), BIL})
            for (int iSlot : {S_ROT, S_ROT_ALPHA, S_ROT_COLOR, S_ROT_2COLOR})
            {
                GuardedA8 kDst(24, 24, 11);
                for (uB_UInt i = 0; i < 24 * 24; ++i)
                    kDst.At(i % 24, i / 24) = 0x10;
                const std::vector<uB_UInt> kBefore = kDst.Copy();
                const uB_UInt c = 0xFFFFFFFFu;
                const float vAngle = 0.7f;
                switch (iSlot)
                {
                case S_ROT:
                    kDst.S().RotBlit(pkSrc.get(), k.uiW, k.uiH, k.uiX, k.uiY, 12, 12, vAngle, ulFlags, 2.5f, 2.5f,
                                     0, 0, 255, 0);
                    break;
                case S_ROT_ALPHA:
                    kDst.S().RotBlitAlpha(pkSrc.get(), k.pkMask, k.uiW, k.uiH, k.uiX, k.uiY, 12, 12, vAngle, ulFlags,
                                          2.5f, 2.5f, 0, 0, 255);
                    break;
                case S_ROT_COLOR:
                    kDst.S().RotBlitColor(pkSrc.get(), k.uiW, k.uiH, k.uiX, k.uiY, 12, 12, c, vAngle, ulFlags, 2.5f,
                                          2.5f, 0, 0, 255);
                    break;
                default:
                    kDst.S().RotBlit2Color(pkSrc.get(), k.uiW, k.uiH, k.uiX, k.uiY, 12, 12, c, c, vAngle, ulFlags,
                                           2.5f, 2.5f, 0, 0, 255);
                    break;
                }
                // Only the alpha slot reads the alpha bitmap.
                const bool bDraws = k.bDraws || (iSlot != S_ROT_ALPHA && k.pkMask == pkSmallMask.get());
                // The outcome is a change to any byte against the snapshot taken before the draw.
                EXPECT_EQ(bDraws, kBefore != kDst.Copy())
                    << "slot " << iSlot << " rect " << k.uiW << "x" << k.uiH << " at " << k.uiX << "," << k.uiY
                    << " flags " << ulFlags;
                EXPECT_TRUE(kDst.GuardsIntact());
            }
}
