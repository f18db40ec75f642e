// The wide pixel loops of every vector target this CPU runs against the scalar reference: random pixels and alphas, widths 1 to 70, unaligned starts, padded pitches, guard words.
#include "uDrw_PixelRows.h"

#include "uDrw.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"
#include "uDrw_PolyTypes.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Pixels whose alphas favour the values the rules treat apart (0 and 255).
uint32_t RandomPixel(std::mt19937& rng)
{
    // The low 24 bits are the colour; the alpha is then chosen by one draw of four. Any of the
    // four cases can still give an alpha of 0 or 255, because the random byte of the default case
    // can take those values too.
    const uint32_t uiColor = rng() & 0x00FFFFFFu;
    // Case 0 and case 1 each take one draw in four. The default takes the other half, for
    // remainders 2 and 3.
    switch (rng() % 4)
    {
    case 0:
        return uiColor;
    case 1:
        return uiColor | 0xFF000000u;
    default:
        // Shifting a 32-bit draw left by 24 keeps only its low byte, and that byte becomes the
        // alpha. The colour bits below it are left clear before the OR.
        return uiColor | (rng() << 24);
    }
}
// Coverage in runs, so that whole vectors of 0 and of 255 occur beside mixed ones.
void FillCoverage(std::vector<uint8_t>& rk, std::mt19937& rng)
{
    // An empty vector draws nothing from rng, so the random stream that follows is not moved.
    size_t i = 0;
    while (i < rk.size())
    {
        // Runs are 1 to 24 bytes long. The inner loop stops at the end of the vector, so the last
        // run may be cut short. Runs run on through row ends, gaps and guards, because the whole
        // buffer is filled as one line.
        const size_t tRun = 1 + rng() % 24;
        // Kind 0 makes a run of 0, kind 1 a run of 255, and kind 2 a run of independent random
        // bytes.
        const uint32_t uiKind = rng() % 3;
        for (size_t j = 0; j < tRun && i < rk.size(); ++j, ++i)
            rk[i] = uiKind == 0 ? 0 : (uiKind == 1 ? 255 : static_cast<uint8_t>(rng()));
    }
}

// A rectangle inside a larger buffer: iOffset pixels into the first row, rows iPitchPixels
// apart, iGuard pixels of random guard words before and after.
template <class T>
struct Surface
{
    // The guard length is in elements, not bytes.
    static const int ciGuard = 16;
    // This holds the whole allocation: the front guard, the offset, every row with its trailing
    // gap, and the back guard.
    std::vector<T> k;
    // iOffset is the first row's start in elements. iPitch is the row distance in elements: width
    // plus offset plus pad.
    int iOffset, iPitch;

    // Size = 2·guard + offset + pitch·height. Example: width 5, height 2, offset 3, pad 1 gives
    // pitch 9 and size 32 + 3 + 18 = 53. The rows start at 19 and 28. Each row is followed by a
    // gap of offset + pad = 4 elements, and the last gap is followed by the 16-element back guard.
    Surface(int iWidth, int iHeight, int iOffsetPixels, int iPad, std::mt19937& rng,
            const std::function<T(std::mt19937&)>& fnRandom)
        : k(static_cast<size_t>(2 * ciGuard + iOffsetPixels + (iWidth + iOffsetPixels + iPad) * iHeight)),
          iOffset(iOffsetPixels), iPitch(iWidth + iOffsetPixels + iPad)
    {
        // Every element, including gaps and guards, gets a random value. A stray write outside the
        // rectangle then changes a known word, and the whole-buffer comparison sees it.
        for (T& t : k)
            t = fnRandom(rng);
    }
    // This points at the rectangle's first pixel: past the front guard and the first row's offset.
    T* Data() { return k.data() + ciGuard + iOffset; }
    // The row functions take the pitch in bytes, so the element pitch is scaled by the element
    // size.
    size_t Pitch() const { return static_cast<size_t>(iPitch) * sizeof(T); }
};

// These adapters give RandomPixel, a random byte and the low 16 bits of a draw the shape
// std::function<T(std::mt19937&)> that Surface takes.
uint32_t Pixel(std::mt19937& rng) { return RandomPixel(rng); }
uint8_t Byte(std::mt19937& rng) { return static_cast<uint8_t>(rng()); }
uint16_t Half(std::mt19937& rng) { return static_cast<uint16_t>(rng()); }

// Every vector target the CPU runs, each chosen in turn; the choice of the CPU afterwards.
void ForEachTarget(const std::function<void(const uDrw_PixelRowFns&)>& fn)
{
    // This counts the targets that gave a wide table. It feeds the check at the end.
    int iWide = 0;
    // The list holds the Highway targets that are both compiled into this build and run by this
    // CPU.
    for (int64_t llTarget : hwy::SupportedAndGeneratedTargets())
    {
        // Restricting the supported set to one target makes the dispatch below choose that target.
        hwy::SetSupportedTargetsForTest(llTarget);
        // A null table means this target has no wide set. Such a target is skipped and not
        // counted.
        const uDrw_PixelRowFns* pk = uDrw_PixelRows::Select();
        if (pk == nullptr)
            continue;
        ++iWide;
        // The trace adds the table's own name to every failure inside fn.
        SCOPED_TRACE(pk->pszName);
        fn(*pk);
    }
    // Passing 0 lifts the restriction, so Highway goes back to the CPU's own detection.
    hwy::SetSupportedTargetsForTest(0);
    // Selecting again under the restored targets leaves in place the choice for the CPU, not the
    // last target of the loop.
    uDrw_PixelRows::Select();
#if defined(__x86_64__) || defined(__aarch64__)
    // Every 64-bit x86 CPU has at least 128-bit vectors of a Highway target here.
    EXPECT_GT(iWide, 0);
#endif
}

// Runs op on a copy of each surface through the reference and through the target, for widths 1
// to 70, several starts and pitches and heights 1 to 3, and compares every word of every buffer,
// guards included.
struct Case
{
    int iWidth, iHeight, iOffset, iPad;
};
// One case is made per width from 1 to 70. Height 1 + w%3 (1 to 3), offset w%5 (0 to 4) and pad
// 7w%4 (0 to 3) vary with it. Example: w = 6 gives height 1, offset 1, pad 2. After these come six
// height-4 cases with offset 0 and pad 0, where the pitch equals the width. That makes 76 cases in
// all.
std::vector<Case> Cases()
{
    std::vector<Case> k;
    for (int w = 1; w <= 70; ++w)
        k.push_back(Case{w, 1 + w % 3, w % 5, (w * 7) % 4});
    // Gapless rows, which the loops walk as one.
    for (int w : {1, 3, 16, 17, 33, 64})
        k.push_back(Case{w, 4, 0, 0});
    return k;
}

// Half the time the result is one of the listed edge alphas, and otherwise a random byte. With
// bBelow255 set, 255 becomes 254 and everything else passes through.
uint8_t Alpha(std::mt19937& rng, bool bBelow255)
{
    static const uint8_t aubEdges[] = {0, 1, 127, 128, 254, 255};
    uint8_t ub = rng() % 2 == 0 ? aubEdges[rng() % 6] : static_cast<uint8_t>(rng());
    if (bBelow255 && ub == 255)
        ub = 254;
    return ub;
}

template <class TDst, class TOp>
void Compare(const char* pszOp, TOp op, std::function<TDst(std::mt19937&)> fnDst)
{
    // Every check below runs once per wide target. The reference results are recomputed for each
    // target.
    ForEachTarget([&](const uDrw_PixelRowFns& kFast) {
        // The generator is reseeded inside each target's run. Every target therefore sees exactly
        // the same surfaces, colours and alphas.
        std::mt19937 rng(0x5EED);
        for (const Case& c : Cases())
        {
            // Three rounds give each case three independent sets of random data.
            for (int iRound = 0; iRound < 3; ++iRound)
            {
                // kRef is the destination the reference writes. kOut, copied from it below, is the
                // one the target writes, so both start word for word equal.
                Surface<TDst> kRef(c.iWidth, c.iHeight, c.iOffset, c.iPad, rng, fnDst);
                // The source, mask and coverage take offsets and pads different from the
                // destination's and from each other's. Their rows then start at other alignments
                // and lie other distances apart. Example: offset 4, pad 3 gives the source offset
                // 1 and pad 4, the mask offset 1 and pad 2, and the coverage offset 7 and pad 3.
                Surface<uint32_t> kSrc(c.iWidth, c.iHeight, (c.iOffset + 1) % 4, c.iPad + 1, rng, Pixel);
                Surface<uint32_t> kMask(c.iWidth, c.iHeight, c.iOffset % 3, 2, rng, Pixel);
                Surface<uint8_t> kCov(c.iWidth, c.iHeight, c.iOffset + 3, c.iPad, rng, Byte);
                // The random bytes of the coverage are replaced with runs, guards included. Whole
                // vectors of 0 or 255 then meet the loops.
                FillCoverage(kCov.k, rng);
                Surface<TDst> kOut = kRef;
                // This snapshot lets the source be checked for writes after both calls.
                const std::vector<uint32_t> kSrcBefore = kSrc.k;
                const uint32_t uiColor = RandomPixel(rng);
                const uint8_t ubAlpha = Alpha(rng, false);
                // The reference and the target get the same inputs. The source is read by both and
                // checked unchanged afterwards, so the second call sees what the first saw.
                op(uDrw_PixelRows::Reference(), kRef, kSrc, kMask, kCov, c, uiColor, ubAlpha);
                op(kFast, kOut, kSrc, kMask, kCov, c, uiColor, ubAlpha);
                ASSERT_EQ(kSrc.k, kSrcBefore) << pszOp << ": the source changed";
                // Checking word by word, rather than vector against vector, makes the message give
                // the first differing index. That index counts from the buffer start: subtract the
                // 16 guard words and the offset to get the pixel position within the rows.
                for (size_t i = 0; i < kRef.k.size(); ++i)
                    ASSERT_EQ(kRef.k[i], kOut.k[i])
                        << pszOp << " width " << c.iWidth << " height " << c.iHeight << " offset " << c.iOffset
                        << " pad " << c.iPad << " colour " << std::hex << uiColor << " alpha " << std::dec
                        << int(ubAlpha) << " at word " << i;
            }
        }
    });
}

// These short names are for the lambdas' parameter lists.
typedef Surface<uint32_t> S32;
typedef Surface<uint16_t> S16;
typedef Surface<uint8_t> S8;
}  // namespace

TEST(PixelRows, FillsMatchReference)
{
    Compare<uint32_t>(
        "Fill32",
        [](const uDrw_PixelRowFns& k, S32& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t) {
            // Fill32 takes no alpha argument. The alpha parameter is left unnamed.
            k.pfnFill32(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col);
        },
        Pixel);
    Compare<uint32_t>(
        "BlendConst32",
        [](const uDrw_PixelRowFns& k, S32& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            // The constant-blend loops are given only alphas below 255 here: a drawn 255 is passed
            // as 254.
            k.pfnBlendConst32(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a == 255 ? 254 : a);
        },
        Pixel);
    Compare<uint8_t>(
        "BlendConst8",
        [](const uDrw_PixelRowFns& k, S8& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            // The byte destination is blended with the same 32-bit colour the 32-bit loops take.
            k.pfnBlendConst8(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a == 255 ? 254 : a);
        },
        Byte);
}

// The 16-bit formats' loops, each rule over its format's unpacking and packing, and the RGB32
// forms that read the destination as opaque.
TEST(PixelRows, OtherFormatsMatchReference)
{
    Compare<uint16_t>(
        "Fill16",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t) {
            // The 16-bit fill takes its value as a uB_UShort. The cast keeps the random pixel's
            // low 16 bits.
            k.pfnFill16(d.Data(), d.Pitch(), c.iWidth, c.iHeight, static_cast<uB_UShort>(col));
        },
        Half);
    Compare<uint16_t>(
        "BlendConst565",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            // As with the 32-bit blend, a drawn alpha of 255 is passed as 254.
            k.pfnBlendConst565(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a == 255 ? 254 : a);
        },
        Half);
    Compare<uint16_t>(
        "BlendConst555",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            k.pfnBlendConst555(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a == 255 ? 254 : a);
        },
        Half);
    Compare<uint16_t>(
        "MixConst565",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            // The Mix loops take the colour already in 16-bit form, hence the mask. They get the
            // full alpha range, 255 included.
            k.pfnMixConst565(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col & 0xFFFFu, a);
        },
        Half);
    Compare<uint16_t>(
        "MixConst555",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            k.pfnMixConst555(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col & 0xFFFFu, a);
        },
        Half);
    Compare<uint16_t>(
        "Coverage565",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8& cov, const Case& c, uint32_t col, uint8_t a) {
            // The coverage is read through its own surface, with its own offset and byte pitch.
            k.pfnCoverage565(d.Data(), d.Pitch(), cov.Data(), cov.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        Half);
    Compare<uint16_t>(
        "Coverage555",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8& cov, const Case& c, uint32_t col, uint8_t a) {
            k.pfnCoverage555(d.Data(), d.Pitch(), cov.Data(), cov.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        Half);
    Compare<uint16_t>(
        "BlendConst4444",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            // The ARGB4444 constant blend, like the others, gets alphas only below 255.
            k.pfnBlendConst4444(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a == 255 ? 254 : a);
        },
        Half);
    Compare<uint16_t>(
        "Coverage4444",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8& cov, const Case& c, uint32_t col, uint8_t a) {
            k.pfnCoverage4444(d.Data(), d.Pitch(), cov.Data(), cov.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        Half);
    // ARGB4444 over an ARGB4444 source (the first half of each source row, read as 16-bit
    // pixels), over one colour, and an ARGB32 image under its own or another ARGB32 mask.
    Compare<uint16_t>(
        "SrcAlpha4444",
        [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32&, S8&, const Case& c, uint32_t, uint8_t a) {
            // Each 32-bit source row holds 4·width bytes. Width 16-bit pixels read from the row
            // start stay within its first half, so the reads never leave the row.
            k.pfnSrcAlpha4444(d.Data(), d.Pitch(), reinterpret_cast<const uB_UShort*>(s.Data()), s.Pitch(), c.iWidth,
                              c.iHeight, a);
        },
        Half);
    Compare<uint16_t>(
        "SrcAlphaConst4444",
        [](const uDrw_PixelRowFns& k, S16& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            // Both the colour and the alpha go to the loop as drawn, 255 included.
            k.pfnSrcAlphaConst4444(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        Half);
    Compare<uint16_t>(
        "MaskBlend4444",
        [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32& m, S8&, const Case& c, uint32_t, uint8_t a) {
            // The image and the mask are different ARGB32 surfaces, each with its own offset and
            // pitch.
            k.pfnMaskBlend4444(d.Data(), d.Pitch(), s.Data(), s.Pitch(), m.Data(), m.Pitch(), c.iWidth, c.iHeight, a);
        },
        Half);
    Compare<uint16_t>(
        "MaskBlend4444, the source its own mask",
        [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32&, S8&, const Case& c, uint32_t, uint8_t a) {
            // Passing the source as its own mask makes the mask alpha of each pixel equal to the
            // source pixel's own alpha.
            k.pfnMaskBlend4444(d.Data(), d.Pitch(), s.Data(), s.Pitch(), s.Data(), s.Pitch(), c.iWidth, c.iHeight, a);
        },
        Half);
    // Source-over of a 32-bit image into the 16-bit formats at full global alpha: by the image's
    // own alpha, by another ARGB32 mask, by an A8 mask (coverage in runs of 0, 255 and between).
    Compare<uint16_t>(
        "MaskRGB565, the source its own mask",
        [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32&, S8&, const Case& c, uint32_t, uint8_t) {
            // MaskRGB565 takes no alpha argument, so the drawn alpha is unused in this case.
            k.pfnMaskRGB565(d.Data(), d.Pitch(), s.Data(), s.Pitch(), s.Data(), s.Pitch(), c.iWidth, c.iHeight);
        },
        Half);
    Compare<uint16_t>(
        "MaskRGB565 with a mask",
        [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32& m, S8&, const Case& c, uint32_t, uint8_t) {
            k.pfnMaskRGB565(d.Data(), d.Pitch(), s.Data(), s.Pitch(), m.Data(), m.Pitch(), c.iWidth, c.iHeight);
        },
        Half);
    Compare<uint16_t>(
        "MaskA8RGB565",
        [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32&, S8& m, const Case& c, uint32_t, uint8_t) {
            // The A8 mask here is the coverage surface, filled in runs.
            k.pfnMaskA8RGB565(d.Data(), d.Pitch(), s.Data(), s.Pitch(), m.Data(), m.Pitch(), c.iWidth, c.iHeight);
        },
        Half);
    Compare<uint16_t>(
        "MaskA8RGB555",
        [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32&, S8& m, const Case& c, uint32_t, uint8_t) {
            k.pfnMaskA8RGB555(d.Data(), d.Pitch(), s.Data(), s.Pitch(), m.Data(), m.Pitch(), c.iWidth, c.iHeight);
        },
        Half);
    Compare<uint32_t>(
        "BlendConstOpaque32",
        [](const uDrw_PixelRowFns& k, S32& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            // The opaque form uses a 32-bit destination of random pixels, as the other 32-bit
            // cases do, and gets alphas only below 255.
            k.pfnBlendConstOpaque32(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a == 255 ? 254 : a);
        },
        Pixel);
    Compare<uint32_t>(
        "MaskBlendRGB32, the source its own mask",
        [](const uDrw_PixelRowFns& k, S32& d, S32& s, S32&, S8&, const Case& c, uint32_t, uint8_t a) {
            // The source again serves as its own mask. This time a global alpha is passed.
            k.pfnMaskBlendRGB32(d.Data(), d.Pitch(), s.Data(), s.Pitch(), s.Data(), s.Pitch(), c.iWidth, c.iHeight,
                                a);
        },
        Pixel);
    Compare<uint32_t>(
        "CoverageOpaque32",
        [](const uDrw_PixelRowFns& k, S32& d, S32&, S32&, S8& cov, const Case& c, uint32_t col, uint8_t a) {
            // The 32-bit coverage loop takes the colour and the global alpha together with the
            // byte coverage.
            k.pfnCoverageOpaque32(d.Data(), d.Pitch(), cov.Data(), cov.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        Pixel);
}

// The source-over loops into the 16-bit formats at every start of the destination within a
// 64-byte line (32 pixels) and shifted starts of source and mask, widths 1 to 67.
TEST(PixelRows, SourceOverInto16BitMatchesReferenceAtEveryAlignment)
{
    // Each operation gets the width and draws two rows.
    typedef std::function<void(const uDrw_PixelRowFns&, S16&, S32&, S32&, S8&, int)> Op;
    const struct
    {
        const char* pszName;
        Op op;
    } akOps[] = {
        {"MaskRGB565, own alpha", [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32&, S8&, int w) {
             k.pfnMaskRGB565(d.Data(), d.Pitch(), s.Data(), s.Pitch(), s.Data(), s.Pitch(), w, 2);
         }},
        {"MaskRGB565", [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32& m, S8&, int w) {
             k.pfnMaskRGB565(d.Data(), d.Pitch(), s.Data(), s.Pitch(), m.Data(), m.Pitch(), w, 2);
         }},
        {"MaskA8RGB565", [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32&, S8& m, int w) {
             k.pfnMaskA8RGB565(d.Data(), d.Pitch(), s.Data(), s.Pitch(), m.Data(), m.Pitch(), w, 2);
         }},
        {"MaskA8RGB555", [](const uDrw_PixelRowFns& k, S16& d, S32& s, S32&, S8& m, int w) {
             k.pfnMaskA8RGB555(d.Data(), d.Pitch(), s.Data(), s.Pitch(), m.Data(), m.Pitch(), w, 2);
         }},
    };
    // The generator is reseeded per target, so every target meets the same buffers.
    ForEachTarget([&](const uDrw_PixelRowFns& kFast) {
        std::mt19937 rng(0xA119);
        // Four operations times 67 widths times 32 offsets give 8576 comparisons per target.
        for (const auto& o : akOps)
            for (int w = 1; w <= 67; ++w)
                for (int iOffset = 0; iOffset < 32; ++iOffset)
                {
                    // The destination offset runs over 0 to 31 pixels, each 2 bytes, so the
                    // destination start moves through 64 bytes from the buffer's own first pixel.
                    // The pad of 1 changes the pitch with the offset.
                    S16 kRef(w, 2, iOffset, 1, rng, Half);
                    // The source and mask offsets are multiples of 7 and 5 modulo 16. The coverage
                    // offset is a multiple of 3 modulo 64. Together they decouple the three
                    // alignments from the destination's. Example: offset 3 gives source 5, mask 15
                    // and coverage 9.
                    S32 kSrc(w, 2, (iOffset * 7) % 16, 3, rng, Pixel), kMask(w, 2, (iOffset * 5) % 16, 0, rng, Pixel);
                    S8 kCov(w, 2, (iOffset * 3) % 64, 2, rng, Byte);
                    FillCoverage(kCov.k, rng);
                    S16 kOut = kRef;
                    o.op(uDrw_PixelRows::Reference(), kRef, kSrc, kMask, kCov, w);
                    o.op(kFast, kOut, kSrc, kMask, kCov, w);
                    // Comparing whole buffers covers the guards and the gap after each row, as
                    // well as the pixels.
                    ASSERT_EQ(kRef.k, kOut.k) << o.pszName << " width " << w << " offset " << iOffset;
                }
    });
}

TEST(PixelRows, BlendsMatchReference)
{
    Compare<uint32_t>(
        "MaskBlend32 with a mask",
        [](const uDrw_PixelRowFns& k, S32& d, S32& s, S32& m, S8&, const Case& c, uint32_t, uint8_t a) {
            k.pfnMaskBlend32(d.Data(), d.Pitch(), s.Data(), s.Pitch(), m.Data(), m.Pitch(), c.iWidth, c.iHeight, a);
        },
        Pixel);
    Compare<uint32_t>(
        "MaskBlend32, the source its own mask",
        [](const uDrw_PixelRowFns& k, S32& d, S32& s, S32&, S8&, const Case& c, uint32_t, uint8_t a) {
            k.pfnMaskBlend32(d.Data(), d.Pitch(), s.Data(), s.Pitch(), s.Data(), s.Pitch(), c.iWidth, c.iHeight, a);
        },
        Pixel);
    Compare<uint32_t>(
        "SrcAlpha32",
        [](const uDrw_PixelRowFns& k, S32& d, S32& s, S32&, S8&, const Case& c, uint32_t, uint8_t a) {
            k.pfnSrcAlpha32(d.Data(), d.Pitch(), s.Data(), s.Pitch(), c.iWidth, c.iHeight, a);
        },
        Pixel);
    Compare<uint32_t>(
        "SrcAlphaConst32",
        [](const uDrw_PixelRowFns& k, S32& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            k.pfnSrcAlphaConst32(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        Pixel);
    // Over a destination mostly opaque, so that whole vectors of opaque pixels meet the loop.
    Compare<uint32_t>(
        "SrcAlphaConst32 over opaque pixels",
        [](const uDrw_PixelRowFns& k, S32& d, S32&, S32&, S8&, const Case& c, uint32_t col, uint8_t a) {
            k.pfnSrcAlphaConst32(d.Data(), d.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        [](std::mt19937& rng) { return rng() % 16 == 0 ? RandomPixel(rng) : rng() | 0xFF000000u; });
    Compare<uint32_t>(
        "Coverage8",
        [](const uDrw_PixelRowFns& k, S32& d, S32&, S32&, S8& cov, const Case& c, uint32_t col, uint8_t a) {
            k.pfnCoverage8(d.Data(), d.Pitch(), cov.Data(), cov.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        Pixel);    Compare<uint8_t>(
        "Coverage8To8",
        [](const uDrw_PixelRowFns& k, S8& d, S32&, S32&, S8& cov, const Case& c, uint32_t col, uint8_t a) {
            k.pfnCoverage8To8(d.Data(), d.Pitch(), cov.Data(), cov.Pitch(), c.iWidth, c.iHeight, col, a);
        },
        Byte);
    // The byte source: the words of the source surface read as bytes, rows as far apart.
    Compare<uint8_t>(
        "MaskBlend8 with a mask",
        [](const uDrw_PixelRowFns& k, S8& d, S32& s, S32&, S8& m, const Case& c, uint32_t, uint8_t a) {
            k.pfnMaskBlend8(d.Data(), d.Pitch(), reinterpret_cast<const uint8_t*>(s.Data()), s.Pitch(), m.Data(),
                            m.Pitch(), c.iWidth, c.iHeight, a);
        },
        Byte);
    Compare<uint8_t>(
        "MaskBlend8, the source its own mask",
        [](const uDrw_PixelRowFns& k, S8& d, S32&, S32&, S8& m, const Case& c, uint32_t, uint8_t a) {
            k.pfnMaskBlend8(d.Data(), d.Pitch(), m.Data(), m.Pitch(), m.Data(), m.Pitch(), c.iWidth, c.iHeight, a);
        },
        Byte);
}

TEST(PixelRows, BilinearPassesMatchReference)
{
    // The reference and the target both run per target, with a reseeded generator, so each pair
    // sees the same row and columns.
    ForEachTarget([](const uDrw_PixelRowFns& kFast) {
        std::mt19937 rng(0xB11);
        for (int n = 1; n <= 70; ++n)
        {
            // A source row, columns that step by 0, 1 or 2 (enlargement and reduction), each
            // with its right neighbour inside the row.
            std::vector<uint32_t> kRow(static_cast<size_t>(2 * n + 2));
            // Source pixels come from RandomPixel, so alphas of 0 and 255 are common.
            for (uint32_t& p : kRow)
                p = RandomPixel(rng);
            std::vector<int> kCol(static_cast<size_t>(n));
            std::vector<uint8_t> kFrac(static_cast<size_t>(n));
            // The first column is 0 or 1. Each later one adds 0, 1 or 2, and the clamp at 2n keeps
            // column + 1 within the 2n + 2 pixels.
            int iCol = static_cast<int>(rng() % 2);
            for (int i = 0; i < n; ++i)
            {
                kCol[static_cast<size_t>(i)] = iCol;
                // The fractions are any byte, so 0 and 255 turn up only by chance here.
                kFrac[static_cast<size_t>(i)] = static_cast<uint8_t>(rng());
                iCol += static_cast<int>(rng() % 3);
                if (iCol > 2 * n)
                    iCol = 2 * n;
            }
            // Outputs with guard words after the last one.
            const size_t tOut = static_cast<size_t>(n) + 8;
            // The second pair copies the first, so both runs start from the same guard contents.
            std::vector<uint32_t> kRB1(tOut, 0xDEADBEEFu), kAG1(tOut, 0xDEADBEEFu), kRB2 = kRB1, kAG2 = kAG1;
            // The horizontal pass writes two planes per output. The assertions below compare each
            // plane separately.
            uDrw_PixelRows::Reference().pfnBilinearH(kRow.data(), kCol.data(), kFrac.data(), n, kRB1.data(),
                                                     kAG1.data());
            kFast.pfnBilinearH(kRow.data(), kCol.data(), kFrac.data(), n, kRB2.data(), kAG2.data());
            ASSERT_EQ(kRB1, kRB2) << "horizontal red/blue, " << n << " pixels";
            ASSERT_EQ(kAG1, kAG2) << "horizontal alpha/green, " << n << " pixels";

            // The vertical pass over two such rows, at unaligned starts and every fraction class.
            std::vector<uint32_t> kTop(tOut), kTopAG(tOut), kBottom(tOut), kBottomAG(tOut);
            // Each vertical input word is masked to bits 0 to 7 and 16 to 23, giving two
            // byte-sized values per word.
            for (size_t i = 0; i < tOut; ++i)
            {
                kTop[i] = rng() & 0x00FF00FFu;
                kTopAG[i] = rng() & 0x00FF00FFu;
                kBottom[i] = rng() & 0x00FF00FFu;
                kBottomAG[i] = rng() & 0x00FF00FFu;
            }
            // The initializer list has type int, and each element converts to the uint8_t loop
            // variable. The list covers both ends, their neighbours, the middle and one random
            // fraction.
            for (uint8_t ubFrac : {0, 1, 2, 128, 254, 255, static_cast<int>(rng() & 0xFF)})
            {
                // Shifting every input and output pointer by n % 3 words gives starts off the
                // buffers' own alignment. The pointers move together.
                const size_t o = static_cast<size_t>(n % 3);
                // Four extra words hold the shifted outputs. The words before o and after o + n
                // must keep 0x12345678, and comparing whole vectors checks that.
                std::vector<uint32_t> kOut1(tOut + 4, 0x12345678u), kOut2 = kOut1;
                uDrw_PixelRows::Reference().pfnBilinearV(kTop.data() + o, kTopAG.data() + o, kBottom.data() + o,
                                                         kBottomAG.data() + o, n, ubFrac, kOut1.data() + o);
                kFast.pfnBilinearV(kTop.data() + o, kTopAG.data() + o, kBottom.data() + o, kBottomAG.data() + o, n,
                                   ubFrac, kOut2.data() + o);
                ASSERT_EQ(kOut1, kOut2) << "vertical, " << n << " pixels, fraction " << int(ubFrac);
            }
        }
    });
}

// n sample columns of a row of 2n + 2 pixels, stepping by 0, 1 or 2 (enlargement and
// reduction), each with its right neighbour inside the row, and their fractions (0 and 255 among
// them).
static void RandomColumns(std::mt19937& rng, int n, std::vector<int>& rkCol, std::vector<uint8_t>& rkFrac)
{
    // The vectors are resized here and every element is then written, so a caller's earlier
    // contents do not matter.
    rkCol.resize(static_cast<size_t>(n));
    rkFrac.resize(static_cast<size_t>(n));
    int iCol = static_cast<int>(rng() % 2);
    for (int i = 0; i < n; ++i)
    {
        rkCol[static_cast<size_t>(i)] = iCol;
        // Every fifth index gets a fixed end fraction: 0 when the index is even, 255 when it is
        // odd. Example: i = 0 gives 0, i = 5 gives 255, i = 10 gives 0. Every other index takes a
        // random byte.
        rkFrac[static_cast<size_t>(i)] = static_cast<uint8_t>(i % 5 == 0 ? 255 * (i % 2) : rng());
        // Steps of 0, 1 or 2 are capped at 2n, so a column's right neighbour stays within the 2n +
        // 2-pixel row.
        iCol = std::min(iCol + static_cast<int>(rng() % 3), 2 * n);
    }
}

TEST(PixelRows, ByteBilinearPassesMatchReference)
{
    ForEachTarget([](const uDrw_PixelRowFns& kFast) {
        // The generator is reseeded per target, as in the other comparisons.
        std::mt19937 rng(0xB18);
        for (int n = 1; n <= 70; ++n)
        {
            // A byte row, columns stepping by 0, 1 or 2, each with its right neighbour inside.
            std::vector<uint8_t> kRow(static_cast<size_t>(2 * n + 2));
            for (uint8_t& b : kRow)
                b = static_cast<uint8_t>(rng());
            std::vector<int> kCol;
            std::vector<uint8_t> kFrac;
            RandomColumns(rng, n, kCol, kFrac);
            const size_t tOut = static_cast<size_t>(n) + 8;
            // One 32-bit output is written per sample. The 8 words after the n-th must keep
            // 0xDEADBEEF in both runs.
            std::vector<uint32_t> kH1(tOut, 0xDEADBEEFu), kH2 = kH1;
            uDrw_PixelRows::Reference().pfnBilinearH8(kRow.data(), kCol.data(), kFrac.data(), n, kH1.data());
            kFast.pfnBilinearH8(kRow.data(), kCol.data(), kFrac.data(), n, kH2.data());
            ASSERT_EQ(kH1, kH2) << "horizontal, " << n << " bytes";

            std::vector<uint32_t> kTop(tOut), kBottom(tOut);
            for (size_t i = 0; i < tOut; ++i)
            {
                // The vertical inputs are byte values held in 32-bit words.
                kTop[i] = rng() & 0xFFu;
                // Every third bottom value is 255 minus the top, so those pairs sum to 255.
                // Example: a top of 0 gives a bottom of 255, the widest difference.
                kBottom[i] = i % 3 == 0 ? 255 - kTop[i] : rng() & 0xFFu;
            }
            for (uint8_t ubFrac : {0, 1, 128, 254, 255, static_cast<int>(rng() & 0xFF)})
            {
                const size_t o = static_cast<size_t>(n % 3);
                // The output is bytes, prefilled with 0x5A so that a write before o or after o + n
                // shows.
                std::vector<uint8_t> kOut1(tOut + 4, 0x5A), kOut2 = kOut1;
                uDrw_PixelRows::Reference().pfnBilinearV8(kTop.data() + o, kBottom.data() + o, n, ubFrac,
                                                          kOut1.data() + o);
                kFast.pfnBilinearV8(kTop.data() + o, kBottom.data() + o, n, ubFrac, kOut2.data() + o);
                ASSERT_EQ(kOut1, kOut2) << "vertical, " << n << " bytes, fraction " << int(ubFrac);
            }
        }
    });
}

// The 16-bit formats' filter in two passes: each source row mixed along x, then two rows along
// y, gives the access's MixBilinear of the four pixels, in the reference set and in every wide
// one; vertical outputs at unaligned starts, with guard pixels after them.
TEST(PixelRows, SixteenBitBilinearPassesGiveMixBilinear)
{
    // The function types come from the table's own members, so these typedefs follow any change to
    // those signatures.
    typedef decltype(uDrw_PixelRowFns::pfnBilinearH565) HFn;
    typedef decltype(uDrw_PixelRowFns::pfnBilinearV565) VFn;
    struct Format
    {
        const char* acName;
        // The pointers to members pick, per format, the horizontal and vertical entries out of
        // whichever table Check is given.
        HFn uDrw_PixelRowFns::*pH;
        VFn uDrw_PixelRowFns::*pV;
        // The access's own four-pixel filter gives the expected result. The two passes are held to
        // it, not only to each other.
        uB_UShort (*pfnMix)(uB_UShort, uB_UShort, uB_UShort, uB_UShort, uB_UByte, uB_UByte);
    } akFormats[] = {
        {"RGB565", &uDrw_PixelRowFns::pfnBilinearH565, &uDrw_PixelRowFns::pfnBilinearV565,
         &uDrw_PixelRGB565_Access::MixBilinear},
        {"RGB555", &uDrw_PixelRowFns::pfnBilinearH555, &uDrw_PixelRowFns::pfnBilinearV555,
         &uDrw_PixelRGB555_Access::MixBilinear},
        {"ARGB4444", &uDrw_PixelRowFns::pfnBilinearH4444, &uDrw_PixelRowFns::pfnBilinearV4444,
         &uDrw_PixelARGB4444_Access::MixBilinear},
    };
    // Reseeding at the start of Check gives the reference table and every target the same rows,
    // columns and fractions.
    auto Check = [&](const uDrw_PixelRowFns& kSet) {
        std::mt19937 rng(0x1616);
        for (const Format& f : akFormats)
            for (int n = 1; n <= 70; ++n)
            {
                // Both rows have 2n + 2 pixels, so every sampled column's right neighbour lies
                // inside.
                std::vector<uB_UShort> kTop(static_cast<size_t>(2 * n + 2)), kBottom(kTop.size());
                for (size_t i = 0; i < kTop.size(); ++i)
                {
                    kTop[i] = static_cast<uB_UShort>(rng());
                    // Every fourth bottom pixel is the bitwise complement of the top pixel above
                    // it. Every channel of those two pixels then differs as much as it can.
                    kBottom[i] = i % 4 == 0 ? static_cast<uB_UShort>(~kTop[i]) : static_cast<uB_UShort>(rng());
                }
                std::vector<int> kCol;
                std::vector<uint8_t> kFrac;
                RandomColumns(rng, n, kCol, kFrac);
                // The horizontal outputs are written at +o, and the vertical pass reads them and
                // writes its own output at +o too.
                const size_t o = static_cast<size_t>(n % 3), tOut = static_cast<size_t>(n) + 8;
                // The intermediate buffers are zero-initialised. Only n words from +o on are
                // written by the horizontal passes.
                std::vector<uint32_t> kRBT(tOut), kGT(tOut), kRBB(tOut), kGB(tOut);
                (kSet.*f.pH)(kTop.data(), kCol.data(), kFrac.data(), n, kRBT.data() + o, kGT.data() + o);
                (kSet.*f.pH)(kBottom.data(), kCol.data(), kFrac.data(), n, kRBB.data() + o, kGB.data() + o);
                for (uint8_t ubFracY : {0, 1, 128, 254, 255, static_cast<int>(rng() & 0xFF)})
                {
                    std::vector<uB_UShort> kOut(tOut + 4, 0x5A5A);
                    (kSet.*f.pV)(kRBT.data() + o, kGT.data() + o, kRBB.data() + o, kGB.data() + o, n, ubFracY,
                                 kOut.data() + o);
                    // Every output word is checked, guards included. Word i is sample k = i − o.
                    // Example: n = 4, o = 1: word 0 is a guard, words 1 to 4 are samples 0 to 3,
                    // and words 5 to 15 are guards that must stay 0x5A5A.
                    for (size_t i = 0; i < kOut.size(); ++i)
                    {
                        const int k = static_cast<int>(i) - static_cast<int>(o);
                        // The column is looked up only for k inside the run; otherwise 0 stands in
                        // and is not used.
                        const size_t c = k >= 0 && k < n ? static_cast<size_t>(kCol[static_cast<size_t>(k)]) : 0;
                        const uB_UShort usWant =
                            k >= 0 && k < n ? f.pfnMix(kTop[c], kTop[c + 1], kBottom[c], kBottom[c + 1],
                                                       kFrac[static_cast<size_t>(k)], ubFracY)
                                            : static_cast<uB_UShort>(0x5A5A);
                        ASSERT_EQ(usWant, kOut[i]) << f.acName << " in " << kSet.pszName << ", " << n
                                                   << " pixels, fraction " << int(ubFracY) << ", at " << k;
                    }
                }
            }
    };
    // The reference set is held to MixBilinear first. The wide sets must then match it as well.
    Check(uDrw_PixelRows::Reference());
    ForEachTarget(Check);
}

// A rotated run of n samples: starts inside and outside the clamp, steps of any direction and
// size, some large enough to wrap the 32-bit positions.
struct RotRun
{
    // The values are fixed point with 16 fractional bits, as the clamp built with << 16 shows.
    int v, u, av, au;
};
RotRun RandomRotRun(std::mt19937& rng, int n)
{
    RotRun k;
    // Both starts may lie up to 4 pixels before 0. v reaches up to 26 pixels and u up to 20, so
    // runs begin outside the 23 × 17 clamp as well as inside it. Each step is drawn in [−1.5, 1.5)
    // pixels.
    k.v = static_cast<int>(rng() % (30 << 16)) - (4 << 16);
    k.u = static_cast<int>(rng() % (24 << 16)) - (4 << 16);
    k.av = static_cast<int>(rng() % (3 << 16)) - (3 << 15);
    k.au = static_cast<int>(rng() % (3 << 16)) - (3 << 15);
    // For n a multiple of 7, the v step has 32767 as its integer part. Example: adding it once to
    // a start of 10 pixels already passes 2³¹.
    if (n % 7 == 0)
        k.av = static_cast<int>(0x7FFF0000u + (rng() & 0xFFFF));
    // For n a multiple of 11 the u step is 0, so every sample of the run keeps the same u. No n up
    // to 70 is a multiple of both 7 and 11.
    if (n % 11 == 0)
        k.au = 0;
    return k;
}

TEST(PixelRows, RotatedSamplesMatchReference)
{
    ForEachTarget([](const uDrw_PixelRowFns& kFast) {
        std::mt19937 rng(0x2071);
        // A 23 x 17 source with a padded pitch; the clamp keeps every 2x2 block inside.
        const int iW = 23, iH = 17, iPitch = 29;
        std::vector<uint32_t> kSrc(static_cast<size_t>(iPitch) * iH);
        for (uint32_t& p : kSrc)
            p = RandomPixel(rng);
        // The clamp runs from 2.0 to 21 + 0xFFFF/65536 on the first axis, and from 1.0 to 15 +
        // 0xFFFF/65536 on the second. Example: at the upper ends, the right and lower neighbours
        // are columns 22 and rows 16, the last of 23 and of 17.
        const int aiClamp[4] = {2 << 16, ((iW - 2) << 16) | 0xFFFF, 1 << 16, ((iH - 2) << 16) | 0xFFFF};
        for (int n = 1; n <= 70; ++n)
        {
            // The structured binding unpacks the run's four fields in declaration order.
            const auto [v, u, av, au] = RandomRotRun(rng, n);
            // The eight outputs after the n-th are guards prefilled with 0xCAFEF00D.
            std::vector<uint32_t> kOut1(static_cast<size_t>(n) + 8, 0xCAFEF00Du), kOut2 = kOut1;
            // The pitch goes in as bytes: 29 pixels of 4 bytes.
            uDrw_PixelRows::Reference().pfnRotBilinear(kSrc.data(), iPitch * 4, v, u, av, au, aiClamp, n, kOut1.data());
            kFast.pfnRotBilinear(kSrc.data(), iPitch * 4, v, u, av, au, aiClamp, n, kOut2.data());
            ASSERT_EQ(kOut1, kOut2) << n << " samples from " << v << "," << u << " by " << av << "," << au;
        }
    });
}

namespace
{
// The scan for a translucent pixel of one format, whose alpha is the bits uiAlpha of a pixel.
template <class T>
void CheckTranslucentScan(bool (*uDrw_PixelRowFns::*pmScan)(const T*, size_t, uB_Int, uB_Int), T uiAlpha)
{
    // pmScan selects the table entry for this format. The same member is applied to the reference
    // table and to the target's.
    ForEachTarget([&](const uDrw_PixelRowFns& kFast) {
        std::mt19937 rng(0xA1FA);
        for (const Case& c : Cases())
        {
            // Each word has all its alpha bits set, so the rectangle starts fully opaque. A pad of
            // at least 1 gives every row a padding word to mark below.
            Surface<T> k(c.iWidth, c.iHeight, c.iOffset, c.iPad + 1, rng,
                         [&](std::mt19937& r) { return static_cast<T>(r() | uiAlpha); });
            // Both scans must return the expected answer, not only agree with each other.
            const auto Check = [&](bool bExpected, const std::string& rkWhat) {
                const bool bRef = (uDrw_PixelRows::Reference().*pmScan)(k.Data(), k.Pitch(), c.iWidth, c.iHeight);
                const bool bFast = (kFast.*pmScan)(k.Data(), k.Pitch(), c.iWidth, c.iHeight);
                EXPECT_EQ(bRef, bExpected) << rkWhat << ", width " << c.iWidth << ", " << sizeof(T) << " bytes";
                EXPECT_EQ(bFast, bExpected) << rkWhat << ", width " << c.iWidth << ", " << sizeof(T) << " bytes";
            };
            Check(false, "opaque");
            // Translucent words in the guards and in the padding of every row lie outside.
            k.k.front() = k.k.back() = static_cast<T>(uiAlpha >> 1);
            for (int y = 0; y < c.iHeight; ++y)
                k.Data()[y * k.iPitch + c.iWidth] = 0;
            Check(false, "translucent words outside the rectangle");
            // One pixel inside, first, last or anywhere, with only one alpha bit missing.
            const T uiLowest = static_cast<T>(uiAlpha & (~uiAlpha + 1));
            // The shift range is the alpha field's width in bits, 8 or 4.
            const int iBits = sizeof(T) == 4 ? 8 : 4;
            // The list tests the first pixel, the last pixel and one random pixel. Example: width
            // 5, height 2 gives 0, 9 and a draw from 0 to 9.
            for (int iPos : {0, c.iWidth * c.iHeight - 1, static_cast<int>(rng() % (c.iWidth * c.iHeight))})
            {
                // The flat position becomes a row (iPos / width) and a column (iPos % width), and
                // is addressed with the element pitch, so the padding is skipped.
                T& rPixel = k.Data()[(iPos / c.iWidth) * k.iPitch + iPos % c.iWidth];
                const T uiSaved = rPixel;
                // A random shift of the lowest alpha bit, 0 to iBits − 1, clears exactly one alpha
                // bit. Example: a 32-bit shift of 3 clears 0x08000000, which leaves alpha 0xF7.
                rPixel = static_cast<T>(rPixel & ~(uiLowest << (rng() % iBits)));
                Check(true, "pixel " + std::to_string(iPos));
                // Restoring the pixel leaves only the outside marks for the next position. Each
                // true result then comes from a single inside pixel.
                rPixel = uiSaved;
            }
        }
    });
}
}  // namespace

// ARGB32 alpha in the top byte, ARGB4444 alpha in the top nibble.
TEST(PixelRows, TranslucentPixelIsFoundWhereverItIsAndOnlyInside)
{
    // The 32-bit scan gets alpha mask 0xFF000000 and the ARGB4444 scan gets 0xF000. The same
    // checks run on both.
    CheckTranslucentScan<uint32_t>(&uDrw_PixelRowFns::pfnAnyTranslucent, 0xFF000000u);
    CheckTranslucentScan<uint16_t>(&uDrw_PixelRowFns::pfnAnyTranslucent4444, 0xF000u);
}

// The same for the 16-bit formats, whose blocks are read as pairs of neighbours: the clamp at
// the bitmap's last column and row, starts outside it, wrapping steps.
TEST(PixelRows, RotatedSamplesOf16BitFormatsMatchReference)
{
    // The 565 entry's type stands for the 555 entry's too, since both go in one array of this
    // type.
    typedef decltype(uDrw_PixelRowFns::pfnRotBilinear565) Fn;
    const struct
    {
        const char* pszName;
        Fn uDrw_PixelRowFns::*pm;
    } akFormats[] = {{"RGB565", &uDrw_PixelRowFns::pfnRotBilinear565}, {"RGB555", &uDrw_PixelRowFns::pfnRotBilinear555}};
    ForEachTarget([&](const uDrw_PixelRowFns& kFast) {
        for (const auto& f : akFormats)
        {
            // Reseeding per format gives both formats the same image and runs.
            std::mt19937 rng(0x1616);
            // A 23 x 17 image in exactly its own bytes (an odd pitch in pixels), the clamp at its
            // last pair of columns and rows.
            const int iW = 23, iH = 17;
            // The buffer is exactly 23 × 17 pixels with nothing after the last row, so any read
            // past the clamp would leave the vector.
            std::vector<uint16_t> kSrc(static_cast<size_t>(iW) * iH);
            for (uint16_t& p : kSrc)
                p = static_cast<uint16_t>(rng());
            // The first axis is clamped to 1.0 through 21 + 0xFFFF/65536 and the second to 0
            // through 15 + 0xFFFF/65536. Their right and lower neighbours then reach column 22 and
            // row 16 at most, the last of each.
            const int aiClamp[4] = {1 << 16, ((iW - 2) << 16) | 0xFFFF, 0, ((iH - 2) << 16) | 0xFFFF};
            for (int n = 1; n <= 70; ++n)
            {
                const auto [v, u, av, au] = RandomRotRun(rng, n);
                // Eight guard words of 0xF00D follow the n outputs.
                std::vector<uint16_t> kOut1(static_cast<size_t>(n) + 8, 0xF00Du), kOut2 = kOut1;
                (uDrw_PixelRows::Reference().*f.pm)(kSrc.data(), iW * 2, v, u, av, au, aiClamp, n, kOut1.data());
                (kFast.*f.pm)(kSrc.data(), iW * 2, v, u, av, au, aiClamp, n, kOut2.data());
                ASSERT_EQ(kOut1, kOut2) << f.pszName << ": " << n << " samples from " << v << "," << u << " by " << av
                                        << "," << au;
            }
        }
    });
}

// Runs fn on a state of the vector targets: none (the callers' own loops), then every one in
// turn, which must draw the same.
void MatchWithoutVectorTargets(const std::function<void(std::vector<uint8_t>&)>& fn, const std::vector<uint8_t>& kStart)
{
    // Restricting the targets to the build's static baseline stands for the state without vector
    // targets. Select returning a table here means the baseline already has a wide set, so that
    // state cannot be reached and the test is skipped. The targets are restored before the skip.
    hwy::SetSupportedTargetsForTest(HWY_STATIC_TARGET);
    if (uDrw_PixelRows::Select() != nullptr)
    {
        hwy::SetSupportedTargetsForTest(0);
        uDrw_PixelRows::Select();
        GTEST_SKIP() << "the baseline of this build has vectors of its own";
    }
    std::vector<uint8_t> kExpected = kStart;
    // The expected image is drawn while no wide table is selected, by the callers' own loops.
    fn(kExpected);
    // Lifting the restriction before the assertion means a failing ASSERT, which returns at once,
    // still leaves the targets unrestricted.
    hwy::SetSupportedTargetsForTest(0);
    // An operation that changed nothing would match on every target trivially, so a change is
    // required.
    ASSERT_NE(kExpected, kStart) << "the operation draws";
    // fn ignores the table it is handed. It draws through the bitmaps, which use whatever
    // ForEachTarget has just selected.
    ForEachTarget([&](const uDrw_PixelRowFns&) {
        std::vector<uint8_t> kActual = kStart;
        fn(kActual);
        ASSERT_EQ(kExpected, kActual);
    });
}

// Filtered rotations into the surfaces without alpha, with spans wide enough for the wide loops,
// opaque and translucent, on every vector target against the same without one.
TEST(PixelRows, RotationsIntoRGBSurfacesMatchWithoutVectorTargets)
{
    // Both buffers have 4 bytes per pixel. The 16-bit surfaces use only the first half of each.
    const int W = 150, H = 41;
    std::mt19937 rng(0x2077);
    std::vector<uint8_t> kDest(static_cast<size_t>(W) * H * 4), kSource(kDest.size());
    for (uint8_t& b : kDest)
        b = static_cast<uint8_t>(rng());
    for (uint8_t& b : kSource)
        b = static_cast<uint8_t>(rng());
    const struct
    {
        uB_UInt uiType, uiSrcType;
    } akCases[] = {{uDrw::BM_RGB565, uDrw::BM_RGB565}, {uDrw::BM_RGB555, uDrw::BM_RGB555},
                   {uDrw::BM_RGB32, uDrw::BM_RGB32},   {uDrw::BM_RGB32, uDrw::BM_ARGB32}};
    for (const auto& c : akCases)
    {
        // Type × 100 plus source type gives each pair its own number in the trace.
        SCOPED_TRACE(c.uiType * 100 + c.uiSrcType);
        MatchWithoutVectorTargets(
            [&](std::vector<uint8_t>& rkDest) {
                // The bitmaps are built inside fn over the buffer it is handed. Each run then
                // draws into its own copy of kDest.
                std::unique_ptr<uDrw_Bitmap> pkDst, pkSrc;
                if (c.uiType == uDrw::BM_RGB565)
                {
                    pkDst.reset(new uDrw_BitmapRGB565(nullptr, W, H, uDrw::BBT_RAM, rkDest.data()));
                    pkSrc.reset(new uDrw_BitmapRGB565(nullptr, W, H, uDrw::BBT_RAM, kSource.data()));
                }
                else if (c.uiType == uDrw::BM_RGB555)
                {
                    pkDst.reset(new uDrw_BitmapRGB555(nullptr, W, H, uDrw::BBT_RAM, rkDest.data()));
                    pkSrc.reset(new uDrw_BitmapRGB555(nullptr, W, H, uDrw::BBT_RAM, kSource.data()));
                }
                else
                {
                    pkDst.reset(new uDrw_BitmapRGB32(nullptr, W, H, uDrw::BBT_RAM, rkDest.data()));
                    if (c.uiSrcType == uDrw::BM_RGB32)
                        pkSrc.reset(new uDrw_BitmapRGB32(nullptr, W, H, uDrw::BBT_RAM, kSource.data()));
                    else
                        pkSrc.reset(new uDrw_BitmapARGB32(nullptr, W, H, uDrw::BBT_RAM, kSource.data()));
                }
                // Two rotations are drawn: the first at 255 and the second at 100, the opaque and
                // translucent spans.
                pkDst->RotBlit(pkSrc.get(), 60, 30, 5, 5, 75, 20, 0.5f, uDrw_Bitmap::BLIT_BILINEAR, 2.0f, 1.2f, 0.5f,
                               0.5f, 255, 0);
                pkDst->RotBlit(pkSrc.get(), 60, 30, 5, 5, 70, 22, -2.6f, uDrw_Bitmap::BLIT_BILINEAR, 2.5f, 1.0f, 0.5f,
                               0.5f, 100, 0);
            },
            kDest);
    }
}

// Source-over of 32-bit images and A8 coverage into the surfaces without alpha, on every vector
// target against the same without one: wide rectangles, rows that follow each other without a
// gap (walked as one run), and the short rows of small images. RGB555's bit 15 is random in the
// destination, so a pixel of mask 0 that is written instead of left shows.
TEST(PixelRows, SourceOverIntoRGBSurfacesMatchesWithoutVectorTargets)
{
    const int W = 150, H = 41;
    std::mt19937 rng(0x0565);
    // 8 × 8 × 4 spare bytes beyond the large image give room for the small surface placed after
    // the large one's pixels.
    std::vector<uint8_t> kDest(static_cast<size_t>(W) * H * 4 + 8 * 8 * 4);
    for (uint8_t& b : kDest)
        b = static_cast<uint8_t>(rng());
    std::vector<uint32_t> kImage(static_cast<size_t>(W) * H);
    for (uint32_t& p : kImage)
        p = RandomPixel(rng);
    std::vector<uint8_t> kCoverage(static_cast<size_t>(W) * H);
    FillCoverage(kCoverage, rng);
    // The ARGB32 and RGB32 bitmaps view the same pixels, so the only difference between the image
    // cases is how the format reads them.
    uDrw_BitmapARGB32 kARGB32(nullptr, W, H, uDrw::BBT_RAM, kImage.data());
    uDrw_BitmapRGB32 kRGB32(nullptr, W, H, uDrw::BBT_RAM, kImage.data());
    uDrw_BitmapA8 kA8(nullptr, W, H, uDrw::BBT_RAM, kCoverage.data());
    // The same pixels as an 8 x 8 image: its rows follow each other, as do an 8-wide surface's.
    uDrw_BitmapARGB32 kSmallARGB32(nullptr, 8, 8, uDrw::BBT_RAM, kImage.data());
    uDrw_BitmapRGB32 kSmallRGB32(nullptr, 8, 8, uDrw::BBT_RAM, kImage.data());
    uDrw_BitmapA8 kSmallA8(nullptr, 8, 8, uDrw::BBT_RAM, kCoverage.data());
    // Each operation draws into the large surface and the small one, which share one buffer.
    typedef std::function<void(uDrw_Bitmap&, uDrw_Bitmap&)> Op;
    // RGB555 takes no ARGB32 image.
    const struct
    {
        const char* pszName;
        bool bRGB555;
        Op op;
    } akOps[] = {
        {"ARGB32 by its own alpha", false, [&](uDrw_Bitmap& d, uDrw_Bitmap& small) {
             // The four blits vary the rectangles and the last argument (255 or 77), against one
             // source.
             d.BlitAlpha(&kARGB32, nullptr, 120, 30, 3, 2, 9, 7, 0, 255);
             d.BlitAlpha(&kARGB32, nullptr, W, 6, 0, 20, 0, 33, 0, 255);
             d.BlitAlpha(&kARGB32, nullptr, 7, 3, 40, 12, 140, 19, 0, 255);
             d.BlitAlpha(&kARGB32, nullptr, 77, 20, 40, 12, 1, 19, 0, 77);
             small.BlitAlpha(&kSmallARGB32, nullptr, 8, 8, 0, 0, 0, 0, 0, 255);
         }},
        {"ARGB32 under another image's alpha", false, [&](uDrw_Bitmap& d, uDrw_Bitmap& small) {
             d.BlitAlpha(&kARGB32, &kSmallARGB32, 8, 8, 0, 0, 31, 5, 0, 255);
             small.BlitAlpha(&kARGB32, &kSmallARGB32, 8, 8, 0, 0, 0, 0, 0, 255);
             // Image and surface rows that follow each other, under a mask whose rows do not.
             small.BlitAlpha(&kSmallARGB32, &kARGB32, 8, 8, 0, 0, 0, 0, 0, 255);
         }},
        {"RGB32 through an A8 mask", true, [&](uDrw_Bitmap& d, uDrw_Bitmap& small) {
             d.BlitAlpha(&kRGB32, &kA8, 120, 30, 3, 2, 9, 7, 0, 255);
             d.BlitAlpha(&kRGB32, &kA8, W, 6, 0, 20, 0, 33, 0, 255);
             d.BlitAlpha(&kRGB32, &kA8, 77, 20, 40, 12, 1, 19, 0, 77);
             small.BlitAlpha(&kSmallRGB32, &kSmallA8, 8, 8, 0, 0, 0, 0, 0, 255);
         }},
        {"A8 coverage", true, [&](uDrw_Bitmap& d, uDrw_Bitmap& small) {
             d.BlitColor(&kA8, 140, 35, 2, 1, 4, 3, 0xFF2080C0u, 0, 255);
             d.BlitColor(&kA8, W, 5, 0, 0, 0, 36, 0x80FFFFFFu, 0, 200);
             d.BlitColor(&kA8, 5, 20, 0, 0, 70, 10, 0xFF102030u, 0, 255);
             small.BlitColor(&kSmallA8, 8, 8, 0, 0, 0, 0, 0xFF2080C0u, 0, 255);
         }},
    };
    for (const uB_UInt uiType : {uDrw::BM_RGB565, uDrw::BM_RGB555, uDrw::BM_RGB32})
        for (const auto& o : akOps)
        {
            // RGB555 runs only the operations flagged for it.
            if (uiType == uDrw::BM_RGB555 && !o.bRGB555)
                continue;
            SCOPED_TRACE(std::string(o.pszName) + ", type " + std::to_string(uiType));
            MatchWithoutVectorTargets(
                [&](std::vector<uint8_t>& rkDest) {
                    // The small surface lies behind the large one's pixels.
                    const size_t tSmall = static_cast<size_t>(W) * H * (uiType == uDrw::BM_RGB32 ? 4 : 2);
                    std::unique_ptr<uDrw_Bitmap> pkDst, pkSmall;
                    if (uiType == uDrw::BM_RGB565)
                    {
                        pkDst.reset(new uDrw_BitmapRGB565(nullptr, W, H, uDrw::BBT_RAM, rkDest.data()));
                        pkSmall.reset(new uDrw_BitmapRGB565(nullptr, 8, 8, uDrw::BBT_RAM, rkDest.data() + tSmall));
                    }
                    else if (uiType == uDrw::BM_RGB555)
                    {
                        pkDst.reset(new uDrw_BitmapRGB555(nullptr, W, H, uDrw::BBT_RAM, rkDest.data()));
                        pkSmall.reset(new uDrw_BitmapRGB555(nullptr, 8, 8, uDrw::BBT_RAM, rkDest.data() + tSmall));
                    }
                    else
                    {
                        pkDst.reset(new uDrw_BitmapRGB32(nullptr, W, H, uDrw::BBT_RAM, rkDest.data()));
                        pkSmall.reset(new uDrw_BitmapRGB32(nullptr, 8, 8, uDrw::BBT_RAM, rkDest.data() + tSmall));
                    }
                    o.op(*pkDst, *pkSmall);
                },
                kDest);
        }
}

// The ARGB4444 surface's operations that reach the wide loops, on every vector target against
// the same without one: fills, blended and masked blits, coverage, the separable filter and
// the translucent spans of polygons and lines.
TEST(PixelRows, ARGB4444DrawingMatchesWithoutVectorTargets)
{
    const int W = 150, H = 41;
    std::mt19937 rng(0x4444);
    // The destination has 2 bytes per pixel. The source has 4, so it covers an ARGB32 view, with
    // the ARGB4444 and A8 views over its leading bytes.
    std::vector<uint8_t> kDest(static_cast<size_t>(W) * H * 2), kSource(static_cast<size_t>(W) * H * 4);
    for (uint8_t& b : kDest)
        b = static_cast<uint8_t>(rng());
    for (uint8_t& b : kSource)
        b = static_cast<uint8_t>(rng());
    typedef std::function<void(uDrw_Bitmap&)> Op;
    // Three bitmaps of three formats view the same random bytes.
    uDrw_BitmapARGB32 kARGB32(nullptr, W, H, uDrw::BBT_RAM, kSource.data());
    uDrw_BitmapARGB4444 k4444(nullptr, W, H, uDrw::BBT_RAM, kSource.data());
    uDrw_BitmapA8 kA8(nullptr, W, H, uDrw::BBT_RAM, kSource.data());
    const struct
    {
        const char* pszName;
        Op op;
    } akOps[] = {
        {"fills", [](uDrw_Bitmap& d) {
             // Three rectangles are filled, each with its own colour and each in its own part of
             // the surface.
             d.FillRect(137, 33, 5, 3, 0xFF123456u, 0);
             d.FillRect(101, 30, 7, 2, 0x6633CC99u, 0);
             d.FillRect(3, 30, 9, 2, 0x80FFFFFFu, 0);
         }},
        {"own pixels at alpha 128", [&](uDrw_Bitmap& d) { d.Blit(&k4444, 120, 30, 3, 2, 9, 7, 0, 128, 0); }},
        {"ARGB32 by its own alpha", [&](uDrw_Bitmap& d) {
             d.BlitAlpha(&kARGB32, nullptr, 120, 30, 3, 2, 9, 7, 0, 255);
             d.BlitAlpha(&kARGB32, nullptr, 77, 20, 40, 12, 1, 19, 0, 77);
         }},
        {"A8 coverage", [&](uDrw_Bitmap& d) {
             d.BlitColor(&kA8, 140, 35, 2, 1, 4, 3, 0xFF2080C0u, 0, 255);
             d.BlitColor(&kA8, 61, 20, 0, 0, 70, 10, 0x80FFFFFFu, 0, 200);
         }},
        {"bilinear stretch of its own pixels", [&](uDrw_Bitmap& d) {
             // The second stretch passes 128 where the first passes 255, so both values reach the
             // filter.
             d.StretchBlit(&k4444, 40, 20, 3, 4, 141, 37, 2, 1, uDrw_Bitmap::BLIT_BILINEAR, 255, 0);
             d.StretchBlit(&k4444, 60, 30, 10, 5, 33, 17, 90, 3, uDrw_Bitmap::BLIT_BILINEAR, 128, 0);
         }},
        {"translucent polygons and lines", [](uDrw_Bitmap& d) {
             const uDrw_Coord2D akPoly[] = {{2.5f, 3.2f}, {140.3f, 8.7f}, {120.1f, 38.4f}, {10.2f, 30.9f}};
             // The same quadrilateral is drawn twice: once with POLY_ANTIALIAS and once with 0.
             d.DrawPolygon(akPoly, 4, 0x8C3Au, POLY_ANTIALIAS);
             d.DrawPolygon(akPoly, 4, 0xF3A5u, 0);
             d.DrawLine(uDrw_Vector2(3.0f, 20.0f), uDrw_Vector2(147.0f, 24.5f), 0x95AFu, uDrw_Bitmap::LINE_ANTIALIAS,
                        5.0f, 5.0f);
             d.DrawLine(uDrw_Vector2(7.0f, 3.0f), uDrw_Vector2(9.0f, 38.5f), 0x95AFu, uDrw_Bitmap::LINE_ANTIALIAS, 5.0f,
                        5.0f);
         }},
    };
    for (const auto& o : akOps)
    {
        SCOPED_TRACE(o.pszName);
        MatchWithoutVectorTargets(
            [&](std::vector<uint8_t>& rkDest) {
                // The ARGB4444 surface is built over the copy each run is handed.
                uDrw_BitmapARGB4444 d(nullptr, W, H, uDrw::BBT_RAM, rkDest.data());
                o.op(d);
            },
            kDest);
    }
}

// Whole drawing operations wide enough for the wide loops, on every vector target, against the
// same operations without any vector target (the callers' own loops).
TEST(PixelRows, DrawingOperationsMatchWithoutVectorTargets)
{
    const int W = 150, H = 41;
    std::mt19937 rng(0xD4A3);
    // Destination and source pixels come from RandomPixel. The A8 destination is random bytes and
    // the coverage is in runs.
    std::vector<uint32_t> kDest(static_cast<size_t>(W) * H), kSource(static_cast<size_t>(W) * H);
    std::vector<uint8_t> kCoverage(static_cast<size_t>(W) * H), kGrey(static_cast<size_t>(W) * H);
    for (uint32_t& p : kDest)
        p = RandomPixel(rng);
    for (uint32_t& p : kSource)
        p = RandomPixel(rng);
    FillCoverage(kCoverage, rng);
    for (uint8_t& ub : kGrey)
        ub = static_cast<uint8_t>(rng());
    // Each operation gets both destinations. Most draw into only one of them.
    typedef std::function<void(uDrw_BitmapARGB32&, uDrw_BitmapA8&)> Op;
    const struct
    {
        const char* pszName;
        Op op;
    } akOps[] = {
        {"opaque fill", [](uDrw_BitmapARGB32& d, uDrw_BitmapA8&) { d.FillRect(137, 33, 5, 3, 0xFF123456u, 0); }},
        {"translucent fill", [](uDrw_BitmapARGB32& d, uDrw_BitmapA8&) { d.FillRect(137, 33, 5, 3, 0x80FF8040u, 0); }},
        {"clear", [](uDrw_BitmapARGB32& d, uDrw_BitmapA8&) { d.Clear(0x12345678u); }},
        {"A8 fills", [](uDrw_BitmapARGB32&, uDrw_BitmapA8& a) {
             // The A8 fills take 32-bit colours, as the ARGB32 fills do.
             a.FillRect(101, 30, 7, 2, 0x6633CC99u, 0);
             a.FillRect(20, 9, 1, 31, 0xFF808080u, 0);
         }},
        {"source-alpha blit", [&](uDrw_BitmapARGB32& d, uDrw_BitmapA8&) {
             uDrw_BitmapARGB32 s(nullptr, W, H, uDrw::BBT_RAM, kSource.data());
             d.Blit(&s, 120, 30, 3, 2, 9, 7, 0, 128, 0);
         }},
        {"source-over blits", [&](uDrw_BitmapARGB32& d, uDrw_BitmapA8&) {
             uDrw_BitmapARGB32 s(nullptr, W, H, uDrw::BBT_RAM, kSource.data());
             d.BlitAlpha(&s, nullptr, 120, 30, 3, 2, 9, 7, 0, 255);
             d.BlitAlpha(&s, nullptr, 77, 20, 40, 12, 1, 19, 0, 77);
         }},
        {"coverage blit", [&](uDrw_BitmapARGB32& d, uDrw_BitmapA8&) {
             uDrw_BitmapA8 c(nullptr, W, H, uDrw::BBT_RAM, kCoverage.data());
             d.BlitColor(&c, 140, 35, 2, 1, 4, 3, 0xFF2080C0u, 0, 255);
             d.BlitColor(&c, 61, 20, 0, 0, 70, 10, 0x80FFFFFFu, 0, 200);
         }},
        {"bilinear stretch", [&](uDrw_BitmapARGB32& d, uDrw_BitmapA8&) {
             uDrw_BitmapARGB32 s(nullptr, W, H, uDrw::BBT_RAM, kSource.data());
             d.StretchBlit(&s, 40, 20, 3, 4, 141, 37, 2, 1, uDrw_Bitmap::BLIT_BILINEAR, 255, 0);
             d.StretchBlit(&s, 60, 30, 10, 5, 33, 17, 90, 3, uDrw_Bitmap::BLIT_BILINEAR, 255, 0);
             d.StretchBlit(&s, 40, 20, 3, 4, 100, 30, 7, 2, uDrw_Bitmap::BLIT_BILINEAR, 128, 0);
         }},
        {"anti-aliased ellipses and pies, opaque and translucent", [](uDrw_BitmapARGB32& d, uDrw_BitmapA8& a) {
             // Radii from below the wide loops' least width to wider than the surface, clipped.
             const struct
             {
                 float fX, fY, fRX, fRY, fFrom, fTo;
                 uint32_t uiColor;
             } akShapes[] = {
                 {30, 20, 6, 5, 0, 360, 0xFF2080C0u},     {75, 20, 40, 18, 0, 360, 0x80FF8040u},
                 {75, 21, 90, 30, 0, 360, 0x01FFFFFFu},   {40, 25, 30, 14, 30, 300, 0xFF102030u},
                 {110, 18, 35, 22, 200, 520, 0xC0406080u}, {120, 40, 20, 9, 90, 100, 0x7F00FF00u},
             };
             for (const auto& k : akShapes)
             {
                 std::vector<uDrw_Vector2> kPoly;
                 // Any sweep below 360 degrees makes a pie. Its centre goes first, so the polygon
                 // closes through it. Example: 200 to 520 sweeps 320, so it is a pie, while 0 to
                 // 360 is a whole ellipse.
                 const bool bPie = k.fTo - k.fFrom < 360;
                 if (bPie)
                     kPoly.push_back(uDrw_Vector2(k.fX, k.fY));
                 // 65 points from fFrom to fTo inclusive trace the arc.
                 for (int i = 0; i <= 64; ++i)
                 {
                     // Degrees are converted to radians before cos and sin.
                     const float fA = (k.fFrom + (k.fTo - k.fFrom) * i / 64.0f) * 3.14159265f / 180.0f;
                     kPoly.push_back(uDrw_Vector2(k.fX + k.fRX * std::cos(fA), k.fY + k.fRY * std::sin(fA)));
                 }
                 d.DrawPolygon(kPoly.data(), static_cast<uB_UInt>(kPoly.size()), k.uiColor, POLY_ANTIALIAS);
                 // The A8 surface draws the same shape with the colour's low byte.
                 a.DrawPolygon(kPoly.data(), static_cast<uB_UInt>(kPoly.size()), k.uiColor & 0xFF, POLY_ANTIALIAS);
             }
         }},
        {"A8 coverage, alpha and bilinear blits", [&](uDrw_BitmapARGB32&, uDrw_BitmapA8& a) {
             uDrw_BitmapA8 c(nullptr, W, H, uDrw::BBT_RAM, kCoverage.data());
             a.BlitColor(&c, 140, 35, 2, 1, 4, 3, 0xFF2080C0u, 0, 255);
             a.BlitColor(&c, 61, 20, 0, 0, 70, 10, 0x80FFFFFFu, 0, 200);
             // The coverage serves as both source and mask here.
             a.BlitAlpha(&c, &c, 77, 20, 40, 12, 1, 19, 0, 77);
             a.StretchBlit(&c, 40, 20, 3, 4, 141, 37, 2, 1, uDrw_Bitmap::BLIT_BILINEAR, 255, 0);
             a.StretchBlit(&c, 60, 30, 10, 5, 33, 17, 90, 3, uDrw_Bitmap::BLIT_BILINEAR, 128, 0);
         }},
        {"bilinear rotation", [&](uDrw_BitmapARGB32& d, uDrw_BitmapA8&) {
             uDrw_BitmapARGB32 s(nullptr, W, H, uDrw::BBT_RAM, kSource.data());
             d.RotBlit(&s, 60, 30, 5, 5, 75, 20, 0.5f, uDrw_Bitmap::BLIT_BILINEAR, 2.0f, 1.2f, 0.5f, 0.5f, 255, 0);
             d.RotBlit(&s, 60, 30, 5, 5, 70, 22, -2.6f, uDrw_Bitmap::BLIT_BILINEAR, 2.5f, 1.0f, 0.5f, 0.5f, 100, 0);
         }},
    };
    for (const auto& o : akOps)
    {
        SCOPED_TRACE(o.pszName);
        // Run builds both bitmaps over the buffers it is handed, so each state draws into fresh
        // copies.
        const auto Run = [&](std::vector<uint32_t>& rkDest, std::vector<uint8_t>& rkGrey) {
            uDrw_BitmapARGB32 d(nullptr, W, H, uDrw::BBT_RAM, rkDest.data());
            uDrw_BitmapA8 a(nullptr, W, H, uDrw::BBT_RAM, rkGrey.data());
            o.op(d, a);
        };
        // This repeats MatchWithoutVectorTargets for two buffers. GTEST_SKIP here returns from the
        // test body, which skips the remaining operations too.
        hwy::SetSupportedTargetsForTest(HWY_STATIC_TARGET);
        if (uDrw_PixelRows::Select() != nullptr)
        {
            hwy::SetSupportedTargetsForTest(0);
            uDrw_PixelRows::Select();
            GTEST_SKIP() << "the baseline of this build has vectors of its own";
        }
        std::vector<uint32_t> kExpected = kDest;
        std::vector<uint8_t> kExpectedGrey = kGrey;
        Run(kExpected, kExpectedGrey);
        hwy::SetSupportedTargetsForTest(0);
        // A change to either buffer is enough, since each operation draws into only one of them.
        ASSERT_TRUE(kExpected != kDest || kExpectedGrey != kGrey) << "the operation draws";
        ForEachTarget([&](const uDrw_PixelRowFns&) {
            std::vector<uint32_t> kActual = kDest;
            std::vector<uint8_t> kActualGrey = kGrey;
            Run(kActual, kActualGrey);
            // Both buffers must match the drawing made without a vector target, under every
            // target.
            ASSERT_EQ(kActual, kExpected);
            ASSERT_EQ(kActualGrey, kExpectedGrey);
        });
    }
}
