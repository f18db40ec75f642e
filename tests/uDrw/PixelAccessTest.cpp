// Tests of the ARGB32 and A5_2 pixel accesses and the mixing arithmetic, against the rules written out per channel.
#include "uDrwTestSupport.h"

#include "uDrw_Math.h"
#include "uDrw_PixelA5_2_Access.h"
#include "uDrw_PixelARGB32_Access.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

// Short name for the ARGB32 access. The tests below call its static members directly.
typedef uDrw_PixelARGB32_Access Acc;

namespace
{
// The rules, one channel at a time, in plain integer arithmetic.
int Ch(uB_UInt p, int iShift) { return static_cast<int>((p >> iShift) & 0xFF); }
// C++ division truncates toward zero, but this rounds a negative quotient down for a positive
// divisor. For example, -16320 / 128 gives -128 here (the floor of -127.5) and not -127. The
// reference rules rely on this to floor a downward colour step.
int FloorDiv(int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
// Approximates the rounded a * b / 255 with shifts only. Mul255(255, 255) = (65025 + 254 + 1) >> 8
// = 255, and Mul255(128, 128) = (16384 + 64 + 1) >> 8 = 64. The exhaustive test below holds the
// library product to exactly this formula.
int Mul255(int a, int b) { return (a * b + ((a * b) >> 8) + 1) >> 8; }
// Places alpha, red, green and blue in bytes 3 to 0. Each argument must already lie in 0 to 255,
// because nothing masks a larger value out of its neighbour.
uB_UInt Pack(int a, int r, int g, int b)
{
    return (static_cast<uB_UInt>(a) << 24) | (static_cast<uB_UInt>(r) << 16) | (static_cast<uB_UInt>(g) << 8) |
           static_cast<uB_UInt>(b);
}
// Moves c1 toward c2 by w / iDiv of the difference, floored. It returns c1 for w = 0 and reaches
// c2 only when w equals iDiv.
int Lerp(int c1, int c2, int w, int iDiv) { return c1 + FloorDiv((c2 - c1) * w, iDiv); }

// Reference for MixLinear. The colour weight keeps the top seven bits of a over 128, so a = 255
// gives 127 / 128 and black to white stops at 253. The alpha treats a as a source alpha composed
// over A1, and the alpha of c2 plays no part.
uB_UInt RefMixLinear(uB_UInt c1, uB_UInt c2, int a)
{
    // Dropping the lowest bit makes odd weights mix the colour like the even weight below them,
    // for example 129 like 128.
    const int w = a >> 1;
    return Pack(a + Mul255(255 - a, Ch(c1, 24)), Lerp(Ch(c1, 16), Ch(c2, 16), w, 128),
                Lerp(Ch(c1, 8), Ch(c2, 8), w, 128), Lerp(Ch(c1, 0), Ch(c2, 0), w, 128));
}
// Reference for MixLinearSrcAlpha. e is the alpha of c2 scaled by the global weight, and iA
// composes e over the alpha of c1. For example, A2 = 128 with a = 255 gives e = 128, and over a
// transparent pixel iA = 128.
uB_UInt RefMixLinearSrcAlpha(uB_UInt c1, uB_UInt c2, int a)
{
    const int e = Mul255(Ch(c2, 24), a);
    const int iA = e + Mul255(255 - e, Ch(c1, 24));
    // An opaque result takes its colour weight from e; any other result takes it from the global
    // weight a. In the example above iA = 128 is not 255, so w = 255 >> 1 = 127.
    const int w = (iA == 255 ? e : a) >> 1;
    return Pack(iA, Lerp(Ch(c1, 16), Ch(c2, 16), w, 128), Lerp(Ch(c1, 8), Ch(c2, 8), w, 128),
                Lerp(Ch(c1, 0), Ch(c2, 0), w, 128));
}
// Reference for uDrwBlit_MixLinear. It uses the full 8-bit weight over 256 and the same alpha rule
// as RefMixLinear.
uB_UInt RefBlitMixLinear(uB_UInt c1, uB_UInt c2, int a)
{
    // Weight 255 is the only way to reach c2 exactly, alpha included. Over 256, the weight 255
    // would still stop a step short: 0 + floor(255 * 255 / 256) = 254.
    if (a == 255)
        return c2;
    return Pack(a + Mul255(255 - a, Ch(c1, 24)), Lerp(Ch(c1, 16), Ch(c2, 16), a, 256),
                Lerp(Ch(c1, 8), Ch(c2, 8), a, 256), Lerp(Ch(c1, 0), Ch(c2, 0), a, 256));
}
// Reference for MixBilinear. For each channel, alpha included, the top pair p1, p2 and the bottom
// pair p3, p4 are mixed along x, then the two results are mixed along y. Each step uses the halved
// weight over 128.
uB_UInt RefMixBilinear(uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int ax, int ay)
{
    const int wx = ax >> 1, wy = ay >> 1;
    int aiOut[4];
    for (int i = 0; i < 4; ++i)
    {
        // i = 0 to 3 gives shifts 24, 16, 8 and 0. aiOut therefore holds alpha, red, green and
        // blue in the order Pack takes them.
        const int s = 24 - 8 * i;
        const int iTop = Lerp(Ch(p1, s), Ch(p2, s), wx, 128);
        const int iBottom = Lerp(Ch(p3, s), Ch(p4, s), wx, 128);
        aiOut[i] = Lerp(iTop, iBottom, wy, 128);
    }
    return Pack(aiOut[0], aiOut[1], aiOut[2], aiOut[3]);
}

// Seeded generator; channel values favour the ends, where lane arithmetic breaks first.
struct Rng
{
    // A zero state would stay zero for good. Any other fixed seed makes the sequence, and so every
    // failing input, the same on each run.
    unsigned m_uiState = 0x2468ACE1u;
    // Xorshift with shifts 13, 17 and 5 updates the state in place, advancing it once per call.
    unsigned Next()
    {
        m_uiState ^= m_uiState << 13;
        m_uiState ^= m_uiState >> 17;
        m_uiState ^= m_uiState << 5;
        return m_uiState;
    }
    // The low three bits pick 0, 255, 1 or 254, each with one chance in eight. The other half of
    // the draws use bits 8 to 15 as the channel.
    int Channel()
    {
        const unsigned u = Next();
        switch (u & 7)
        {
        case 0:
            return 0;
        case 1:
            return 255;
        case 2:
            return 1;
        case 3:
            return 254;
        default:
            return static_cast<int>((u >> 8) & 0xFF);
        }
    }
    // Four channel draws, so each byte of a pixel is biased toward the ends on its own.
    uB_UInt Pixel() { return Pack(Channel(), Channel(), Channel(), Channel()); }
};

struct MixCase
{
    // c1 is the destination side. Its colour, and at weight 0 its alpha, come back unchanged.
    uB_UInt c1, c2;
    // Global weight in 0 to 255, narrowed to uB_UByte at the call.
    int a;
    uB_UInt uiExpected;
};
}  // namespace

// Every pair of 8-bit factors is checked, 65536 products in all.
TEST(PixelMath, RoundedProduct)
{
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
        {
            // The library product must equal the reference shift formula bit for bit, not merely
            // come close to it.
            const uB_UInt r = uDrw_MulDiv255(a, b);
            ASSERT_EQ(static_cast<int>(r), Mul255(a, b));
            // Within one of the exact quotient, and exact at the ends.
            ASSERT_LE(std::fabs(static_cast<double>(r) - a * b / 255.0), 1.0);
            if (a == 0 || b == 0)
            {
                ASSERT_EQ(r, 0u);
            }
            if (a == 255)
            {
                ASSERT_EQ(static_cast<int>(r), b);
            }
        }
}

TEST(PixelMath, SaturatingTruncation)
{
    struct Case
    {
        float v;
        int iExpected;
    };
    // uDrw_TruncToInt must truncate toward zero, clamp to the int range beyond it, and give 0 for
    // NaN, as each row states.
    const Case akCases[] = {
        {0.0f, 0},
        {2.9f, 2},
        {-2.9f, -2},
        {-0.5f, 0},
        {2147483520.0f, 2147483520},  // largest float below 2^31
        {2147483648.0f, INT_MAX},
        {1e20f, INT_MAX},
        {-2147483648.0f, INT_MIN},
        {-1e20f, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX},
        {-std::numeric_limits<float>::infinity(), INT_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& k : akCases)
        EXPECT_EQ(uDrw_TruncToInt(k.v), k.iExpected) << k.v;
    // ValueToFixed scales by 65536: 1.5 * 65536 = 98304 and -0.5 * 65536 = -32768.
    EXPECT_EQ(uDrw_ValueToFixed(1.5f), 98304);
    EXPECT_EQ(uDrw_ValueToFixed(-0.5f), -32768);
    EXPECT_EQ(uDrw_ValueToFixed(-1.0f / 131072.0f), 0) << "toward zero, not down";
    // 40000 * 65536 lies beyond the int range, so the result saturates in both directions, like
    // uDrw_TruncToInt.
    EXPECT_EQ(uDrw_ValueToFixed(40000.0f), INT_MAX);
    EXPECT_EQ(uDrw_ValueToFixed(-40000.0f), INT_MIN);
}

TEST(PixelARGB32, MixLinearCases)
{
    const MixCase akCases[] = {
        // No exit at 255: the colour stops one step short, 0 + floor(255 * 127 / 128) = 253.
        {0xFF000000u, 0xFFFFFFFFu, 255, 0xFFFDFDFDu},
        // Weight 0 keeps colour and alpha of c1: 255 (x) A1 = A1.
        {0x80123456u, 0xFFFFFFFFu, 0, 0x80123456u},
        {0x00123456u, 0xFFABCDEFu, 0, 0x00123456u},
        // Odd weights lose their lowest bit: 129 and 128 mix alike (255 * 64 / 128 = 127),
        // only the alpha differs.
        {0xFF000000u, 0xFFFF0000u, 129, 0xFF7F0000u},
        {0x00000000u, 0x00FF0000u, 128, 0x807F0000u},
        // Downwards the difference is floored: 255 + floor(-255 * 64 / 128) = 127.
        {0xFFFFFFFFu, 0xFF000000u, 128, 0xFF7F7F7Fu},
        // A2 is not used.
        {0x40102030u, 0x00102030u, 200, Pack(200 + Mul255(55, 0x40), 0x10, 0x20, 0x30)},
    };
    // The fixed rows use EXPECT, so every failing row is reported with its inputs printed in hex
    // and the weight in decimal.
    for (const MixCase& k : akCases)
        EXPECT_EQ(Acc::MixLinear(k.c1, k.c2, static_cast<uB_UByte>(k.a)), k.uiExpected)
            << std::hex << k.c1 << " " << k.c2 << " " << std::dec << k.a;
    // Then 200000 seeded draws must match RefMixLinear exactly. ASSERT stops at the first mismatch
    // and prints its inputs.
    Rng kRng;
    for (int i = 0; i < 200000; ++i)
    {
        const uB_UInt c1 = kRng.Pixel(), c2 = kRng.Pixel();
        const int a = kRng.Channel();
        ASSERT_EQ(Acc::MixLinear(c1, c2, static_cast<uB_UByte>(a)), RefMixLinear(c1, c2, a))
            << std::hex << c1 << " " << c2 << " " << std::dec << a;
    }
}

TEST(PixelARGB32, MixLinearSrcAlphaCases)
{
    const MixCase akCases[] = {
        // Over a transparent pixel: e = 128, alpha 128, colour weight 127 (almost the source).
        {0x00000000u, 0x80FF8040u, 255, 0x80FD7F3Fu},
        // Source alpha 0 over an opaque pixel: alpha 255, colour weight 0, unchanged.
        {0xFF102030u, 0x00FFFFFFu, 200, 0xFF102030u},
        // Source alpha 0 over a half transparent pixel: colour follows the global weight 64.
        {0x80000000u, 0x00FFFFFFu, 128, 0x807F7F7Fu},
        // Opaque source over opaque pixel at full weight: e = 255, weight 127.
        {0xFF000000u, 0xFFFFFFFFu, 255, 0xFFFDFDFDu},
        // Global weight 0: e = 0, alpha A1, weight 0.
        {0x7F445566u, 0xFFFFFFFFu, 0, 0x7F445566u},
    };
    // Worked first row: e = Mul255(128, 255) = 128 and iA = 128 + Mul255(127, 0) = 128. The colour
    // weight is 127, so red moves 0 + floor(255 * 127 / 128) = 253.
    for (const MixCase& k : akCases)
        EXPECT_EQ(Acc::MixLinearSrcAlpha(k.c1, k.c2, static_cast<uB_UByte>(k.a)), k.uiExpected)
            << std::hex << k.c1 << " " << k.c2 << " " << std::dec << k.a;
    // Same seeded comparison, against the source-alpha reference.
    Rng kRng;
    for (int i = 0; i < 200000; ++i)
    {
        const uB_UInt c1 = kRng.Pixel(), c2 = kRng.Pixel();
        const int a = kRng.Channel();
        ASSERT_EQ(Acc::MixLinearSrcAlpha(c1, c2, static_cast<uB_UByte>(a)), RefMixLinearSrcAlpha(c1, c2, a))
            << std::hex << c1 << " " << c2 << " " << std::dec << a;
    }
}

TEST(PixelARGB32, BlitMixLinearCases)
{
    const MixCase akCases[] = {
        // 255 returns c2 itself, alpha included.
        {0xFF000000u, 0x12345678u, 255, 0x12345678u},
        // Red at alpha 128 over white: 255 + floor((0 - 255) * 128 / 256) = 127, alpha 255.
        {0xFFFFFFFFu, 0x80FF0000u, 128, 0xFFFF7F7Fu},
        // White at 128 over black: 0 + floor(255 * 128 / 256) = 127.
        {0xFF000000u, 0x80FFFFFFu, 128, 0xFF7F7F7Fu},
        // Full 8-bit weight: 254 does not reach the colour.
        {0xFF000000u, 0xFEFFFFFFu, 254, 0xFFFDFDFDu},
        // Weight 0: colour unchanged, alpha 255 (x) A1 = A1.
        {0x33445566u, 0xFFFFFFFFu, 0, 0x33445566u},
        // Over a transparent pixel the alpha becomes the weight.
        {0x00000000u, 0x40FFFFFFu, 64, 0x403F3F3Fu},
    };
    // uDrwBlit_MixLinear is a free function, not a member of the access. It is held to the same
    // fixed-then-random pattern.
    for (const MixCase& k : akCases)
        EXPECT_EQ(uDrwBlit_MixLinear(k.c1, k.c2, static_cast<uB_UByte>(k.a)), k.uiExpected)
            << std::hex << k.c1 << " " << k.c2 << " " << std::dec << k.a;
    Rng kRng;
    for (int i = 0; i < 200000; ++i)
    {
        const uB_UInt c1 = kRng.Pixel(), c2 = kRng.Pixel();
        const int a = kRng.Channel();
        ASSERT_EQ(uDrwBlit_MixLinear(c1, c2, static_cast<uB_UByte>(a)), RefBlitMixLinear(c1, c2, a))
            << std::hex << c1 << " " << c2 << " " << std::dec << a;
    }
}

TEST(PixelARGB32, MixBilinearCases)
{
    struct Case
    {
        uB_UInt p1, p2, p3, p4;
        int ax, ay;
        uB_UInt uiExpected;
    };
    // In the y-only row, ay = 255 becomes wy = 127, so the alpha and green bytes go from 0 to
    // floor(255 * 127 / 128) = 253, which is 0xFD.
    const Case akCases[] = {
        {0x11223344u, 0xFFFFFFFFu, 0x00000000u, 0x88888888u, 0, 0, 0x11223344u},
        // Half way along x, alpha filtered like the colours.
        {0x00000000u, 0xFFFFFFFFu, 0x00000000u, 0xFFFFFFFFu, 128, 0, 0x7F7F7F7Fu},
        {0xFFFFFFFFu, 0x00000000u, 0xFFFFFFFFu, 0x00000000u, 128, 0, 0x7F7F7F7Fu},
        // Along y only.
        {0x00000000u, 0x00000000u, 0xFF00FF00u, 0xFF00FF00u, 0, 255, 0xFD00FD00u},
        // Both: alpha top 127, bottom 0 -> 127 + floor(-127 * 64 / 128) = 63; red top 0,
        // bottom 254 -> 127.
        {0x00000000u, 0xFE000000u, 0x00FE0000u, 0x00FE0000u, 128, 128, 0x3F7F0000u},
    };
    for (const Case& k : akCases)
        EXPECT_EQ(Acc::MixBilinear(k.p1, k.p2, k.p3, k.p4, static_cast<uB_UByte>(k.ax), static_cast<uB_UByte>(k.ay)),
                  k.uiExpected)
            << std::hex << k.p1 << " " << k.p2 << " " << k.p3 << " " << k.p4;
    // Each draw uses six channel values: four pixels and the two weights.
    Rng kRng;
    for (int i = 0; i < 200000; ++i)
    {
        const uB_UInt p1 = kRng.Pixel(), p2 = kRng.Pixel(), p3 = kRng.Pixel(), p4 = kRng.Pixel();
        const int ax = kRng.Channel(), ay = kRng.Channel();
        ASSERT_EQ(Acc::MixBilinear(p1, p2, p3, p4, static_cast<uB_UByte>(ax), static_cast<uB_UByte>(ay)),
                  RefMixBilinear(p1, p2, p3, p4, ax, ay));
    }
}

TEST(PixelARGB32, MixAdditiveAndAverage)
{
    // MixAdditive adds each colour byte with saturation at 255 and always gives alpha 255. For the
    // first row: 0xF0 + 0x20 clips to 0xFF, 0x10 + 0x30 = 0x40 and 0x20 + 0x40 = 0x60. The weight
    // member is unused here.
    const MixCase akCases[] = {
        {0x80F01020u, 0x00203040u, 0, 0xFFFF4060u},
        {0x00000000u, 0x00000000u, 0, 0xFF000000u},
        {0x12FFFFFFu, 0x34FFFFFFu, 0, 0xFFFFFFFFu},
    };
    for (const MixCase& k : akCases)
        EXPECT_EQ(Acc::MixAdditive(k.c1, k.c2), k.uiExpected);
    // MixAverage floors the mean of every byte, alpha included: (255 + 1) / 2 = 0x80, (0 + 255) /
    // 2 = 0x7F and (1 + 3) / 2 = 2.
    EXPECT_EQ(Acc::MixAverage(0xFF00FF01u, 0x01FF0003u), 0x807F7F02u);
}

TEST(PixelARGB32, Conversions)
{
    // For ARGB32 the pixel and the ARGB32 colour are the same word in both directions.
    EXPECT_EQ(Acc::PixelFromColorARGB32(0x12345678u), 0x12345678u);
    EXPECT_EQ(Acc::ColorARGB32FromPixel(0x12345678u), 0x12345678u);
    EXPECT_EQ(Acc::ColorToPixel(0x12345678u), 0x12345678u);
    // ColorAndAlphaToPixel replaces the top byte with the given alpha, while PixelToColor clears
    // it.
    EXPECT_EQ(Acc::ColorAndAlphaToPixel(0x12345678u, 0x9A), 0x9A345678u);
    EXPECT_EQ(Acc::PixelToColor(0x12345678u), 0x00345678u);
    uB_UByte ubAlpha = 0;
    EXPECT_EQ(Acc::PixelToColorAndAlpha(0x12345678u, ubAlpha), 0x00345678u);
    EXPECT_EQ(ubAlpha, 0x12);
    // PixelFromRGB gives an opaque pixel.
    EXPECT_EQ(Acc::PixelFromRGB(0x34, 0x56, 0x78), 0xFF345678u);
    EXPECT_EQ(Acc::RedFromPixel(0x12345678u), 0x34);
    EXPECT_EQ(Acc::GreenFromPixel(0x12345678u), 0x56);
    EXPECT_EQ(Acc::BlueFromPixel(0x12345678u), 0x78);
    EXPECT_EQ(Acc::AlphaFromPixel(0x12345678u), 0x12);
    // Red and blue stay in their own bytes with green and alpha cleared. This lane form is what
    // PixelFromParts takes back.
    EXPECT_EQ(Acc::RedBlueFromPixel(0x12345678u), 0x00340078u);
    EXPECT_EQ(Acc::PixelFromParts(0xFF34FF78u, 0x56), 0x00345678u) << "alpha 0, lanes masked";
    // The word is the pixel: the red byte sits where the machine keeps bits 16-23.
    uB_UInt uiWord = 0;
    Acc::PutPixel(&uiWord, Acc::PixelFromRGB(255, 0, 0));
    EXPECT_EQ(uiWord, 0xFFFF0000u);
}

TEST(PixelARGB32, AddressingAndSpans)
{
    // Six words a row for four rows, plus a word at each end. All are set to 0xDEADBEEF so that
    // any write outside a span shows.
    uB_UInt auiBuffer[6 * 4 + 2];
    for (uB_UInt& ui : auiBuffer)
        ui = 0xDEADBEEFu;
    TestBitmap kBitmap(5, 4);
    // Starting one word in leaves a guard word before the first pixel.
    kBitmap.m_pkData = auiBuffer + 1;
    kBitmap.m_uiPitch = 6 * 4;  // a row one pixel longer than the width

    uDrw_OffsetARGB32 o;
    Acc::GetOffset(&kBitmap, 2, 3, o);
    // Pixel (2, 3) lies three rows of six words plus two words past the data start.
    EXPECT_EQ(o, auiBuffer + 1 + 3 * 6 + 2);
    Acc::GetOffset(&kBitmap, -1, 3, o);
    EXPECT_EQ(o, auiBuffer + 1) << "a negative column addresses the first pixel";
    Acc::GetOffset(&kBitmap, 3, -1, o);
    EXPECT_EQ(o, auiBuffer + 1) << "a negative row addresses the first pixel";
    // From (3, 1), moving -2 columns and -1 row lands on (1, 0), one word after the data start.
    Acc::AddOffset(&kBitmap, auiBuffer + 1 + 6 + 3, -2, -1, o);
    EXPECT_EQ(o, auiBuffer + 2);
    Acc::IncX(&kBitmap, o);
    EXPECT_EQ(o, auiBuffer + 3);
    // IncY steps one pitch of six words, from +3 to +9.
    Acc::IncY(&kBitmap, o);
    EXPECT_EQ(o, auiBuffer + 9);
    // TextureOffset uses neither the bitmap nor its pitch. Texel (3, 2) of a texture four pixels
    // wide lies 2 * 4 + 3 = 11 words from the given base.
    Acc::TextureOffset(auiBuffer, 3, 2, 2, o);
    EXPECT_EQ(o, auiBuffer + 11);

    Acc::GetOffset(&kBitmap, 1, 1, o);
    uDrw_OffsetARGB32 kStart = o;
    // Fills columns 1 to 3 of row 1. The neighbours on both sides must keep the fill value
    // 0xDEADBEEF.
    Acc::PutSpan(o, 0x11111111u, 3);
    EXPECT_EQ(o, kStart + 3) << "the offset moves past the span";
    EXPECT_EQ(kStart[-1], 0xDEADBEEFu);
    EXPECT_EQ(kStart[0], 0x11111111u);
    EXPECT_EQ(kStart[2], 0x11111111u);
    EXPECT_EQ(kStart[3], 0xDEADBEEFu);
    // A count of zero or below must write nothing and leave the offset where it stood.
    Acc::PutSpan(o, 0x22222222u, 0);
    Acc::PutSpan(o, 0x22222222u, -4);
    EXPECT_EQ(o, kStart + 3);
    EXPECT_EQ(kStart[3], 0xDEADBEEFu) << "no pixel for a count of zero or below";
}

TEST(PixelARGB32, BlendAddAndFilterAtOffsets)
{
    uB_UInt auiPixels[2 * 2] = {0xFF000000u, 0xFFFFFFFFu, 0x00000000u, 0x80FF0000u};
    TestBitmap kBitmap(2, 2);
    kBitmap.m_pkData = auiPixels;
    // A pitch of 8 bytes is two pixels, so the 2x2 block at the start is the whole array.
    kBitmap.m_uiPitch = 8;
    // Blend4 must filter the block at the given offset by the MixBilinear rule.
    EXPECT_EQ(Acc::Blend4(&kBitmap, auiPixels, 100, 200),
              RefMixBilinear(auiPixels[0], auiPixels[1], auiPixels[2], auiPixels[3], 100, 200));

    uB_UInt uiPixel = 0x80102030u;
    // At weight 0 the colour is kept and 255 (x) A1 = A1, so the pixel stays 0x80102030. The
    // weight-77 blend below therefore starts from the same value.
    Acc::BlendPixel(&uiPixel, 0xFFFFFFFFu, 0);
    EXPECT_EQ(uiPixel, RefMixLinear(0x80102030u, 0xFFFFFFFFu, 0)) << "written even at weight 0";
    Acc::BlendPixel(&uiPixel, 0xFFFFFFFFu, 77);
    EXPECT_EQ(uiPixel, RefMixLinear(0x80102030u, 0xFFFFFFFFu, 77));
    uiPixel = 0x00000000u;
    // Same as the first source-alpha case: e = 128, alpha 128, colour weight 127.
    Acc::BlendPixelSrcAlpha(&uiPixel, 0x80FF8040u, 255);
    EXPECT_EQ(uiPixel, 0x80FD7F3Fu);
    uiPixel = 0x10F0F0F0u;
    // 0xF0 + 0x20 saturates to 0xFF in each colour byte, and the alpha becomes 255, as with
    // MixAdditive.
    Acc::AddPixel(&uiPixel, 0x00202020u);
    EXPECT_EQ(uiPixel, 0xFFFFFFFFu);
}

TEST(PixelARGB32, ColorKeyTest4ReadsInOrderAndStopsAtTheKey)
{
    struct Case
    {
        const char* pcName;
        uB_UInt auiPixels[4];  // top left, top right, bottom left, bottom right
        bool bExpected;
        int iRead;  // how many of p1, p3, p2, p4 (in that order) were read
    };
    // The key has alpha 0, yet it matches pixels with alpha 0xFF and 0x12, so only the colour
    // bytes are compared.
    const uB_UInt uiKey = 0x00ABCDEFu;
    const Case akCases[] = {
        {"no key", {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFF000004u}, true, 4},
        {"key at top left", {0xFFABCDEFu, 0xFF000002u, 0xFF000003u, 0xFF000004u}, false, 1},
        {"key below", {0xFF000001u, 0xFF000002u, 0x00ABCDEFu, 0xFF000004u}, false, 2},
        {"key at right", {0xFF000001u, 0x12ABCDEFu, 0xFF000003u, 0xFF000004u}, false, 3},
        {"key at bottom right alone", {0xFF000001u, 0xFF000002u, 0xFF000003u, 0xFFABCDEFu}, false, 4},
    };
    for (const Case& k : akCases)
    {
        TestBitmap kBitmap(2, 2);
        uB_UInt auiPixels[4] = {k.auiPixels[0], k.auiPixels[1], k.auiPixels[2], k.auiPixels[3]};
        kBitmap.m_pkData = auiPixels;
        kBitmap.m_uiPitch = 8;
        // Sentinel that marks outputs the key test never wrote.
        const uB_UInt uiUnread = 0x5EEDu;
        uB_UInt p1 = uiUnread, p2 = uiUnread, p3 = uiUnread, p4 = uiUnread;
        // The call returns false as soon as a read pixel equals the key, and true only when none
        // of the four does.
        EXPECT_EQ(Acc::ColorKeyTest4(&kBitmap, auiPixels, uiKey, p1, p2, p3, p4), k.bExpected) << k.pcName;
        // Outputs and source pixels are listed in reading order: top left, bottom left, top right,
        // bottom right. The first iRead entries must hold the pixels and the rest the sentinel.
        const uB_UInt* apuiOut[4] = {&p1, &p3, &p2, &p4};
        const uB_UInt auiSource[4] = {auiPixels[0], auiPixels[2], auiPixels[1], auiPixels[3]};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(*apuiOut[i], i < k.iRead ? auiSource[i] : uiUnread) << k.pcName << " read " << i;
    }
}

TEST(PixelA5_2, DecodeTable)
{
    struct Case
    {
        uB_UByte ubByte;
        uB_UByte ubCoverage;
    };
    const Case akCases[] = {
        {0x00, 0},     // outside
        {0x02, 2},     // inner edge, value 0: 0x02 | 0x00
        {0xFA, 255},   // inner edge, value 31
        {0x7A, 0x7B},  // inner edge, value 15: 0x7A | 0x03
        {0x03, 3},     // bit 0 is carried into the value
        {0x06, 255},   // inside
        {0xFE, 255},   // inside, value bits ignored
        {0xFC, 0},     // outer edge, value 31: no coverage
        {0x04, 0},     // outer edge
        {0xF8, 0},     // outside with a value
    };
    for (const Case& k : akCases)
    {
        uB_UByte ub = k.ubByte;
        // GetPixel must give the coverage in the row; GetRawPixel must return the stored byte
        // itself.
        EXPECT_EQ(uDrw_PixelA5_2_Access::GetPixel(&ub), k.ubCoverage) << std::hex << int(k.ubByte);
        EXPECT_EQ(uDrw_PixelA5_2_Access::GetRawPixel(&ub), k.ubByte);
    }
    // Decoded coverage 0x7B becomes an opaque grey colour. The other accessors pass the value
    // through unchanged.
    EXPECT_EQ(uDrw_PixelA5_2_Access::ColorARGB32FromPixel(0x7B), 0xFF7B7B7Bu);
    EXPECT_EQ(uDrw_PixelA5_2_Access::PixelToColor(0x7B), 0x7Bu);
    EXPECT_EQ(uDrw_PixelA5_2_Access::AlphaFromPixel(0x7B), 0x7B);
    EXPECT_EQ(uDrw_PixelA5_2_Access::RedFromPixel(0x7B), 0x7B);
    EXPECT_EQ(uDrw_PixelA5_2_Access::PixelFromRGB(255, 0, 0), 63) << "(r + 2g + b) >> 2";
    // (10 + 2 * 20 + 31) >> 2 = 81 >> 2 = 20.
    EXPECT_EQ(uDrw_PixelA5_2_Access::PixelFromRGB(10, 20, 31), 20);
}

TEST(PixelA5_2, FilterAndKeyOnDecodedValues)
{
    // Row 0: inner edge 0x7A (0x7B), inside; row 1: outer edge (0), outside (0).
    uB_UByte aubData[2 * 3] = {0x7A, 0x06, 0x00, 0xFC, 0x00, 0x00};
    TestBitmap kBitmap(2, 2);
    kBitmap.m_pkData = aubData;
    // A pitch of three bytes for two pixels leaves one pad byte per row, so pixel (1, 1) sits at
    // byte 3 + 1 = 4.
    kBitmap.m_uiPitch = 3;
    uDrw_OffsetA5_2 o;
    uDrw_PixelA5_2_Access::GetOffset(&kBitmap, -1, 0, o);
    EXPECT_EQ(o, aubData);
    uDrw_PixelA5_2_Access::GetOffset(&kBitmap, 1, 1, o);
    EXPECT_EQ(o, aubData + 4);

    struct Case
    {
        int ax, ay;
        int iExpected;
    };
    // Full 8-bit weights: top = 123 + floor((255 - 123) * ax / 256), bottom = 0.
    const Case akCases[] = {
        {0, 0, 0x7B},
        {255, 0, 254},
        {128, 0, 189},
        {128, 128, 94},  // 189 + floor(-189 * 128 / 256) = 189 - 95
        {0, 255, 0},     // 123 + floor(-123 * 255 / 256) = 123 - 123
    };
    for (const Case& k : akCases)
    {
        // 123 is 0x7B, the decoded top left, and 132 = 255 - 123 is the step toward the decoded
        // inside pixel. The bottom row decodes to 0 on both sides.
        const int iTop = 123 + FloorDiv(132 * k.ax, 256);
        const int iRef = iTop + FloorDiv((0 - iTop) * k.ay, 256);
        // The table is first checked against the formula, so a wrong table row fails separately
        // from the access.
        EXPECT_EQ(iRef, k.iExpected) << k.ax << " " << k.ay;
        // A5_2 filtering uses the full 8-bit weight over 256 on decoded values, unlike the halved
        // weight over 128 in ARGB32 MixBilinear.
        EXPECT_EQ(uDrw_PixelA5_2_Access::Blend4(&kBitmap, aubData, static_cast<uB_UByte>(k.ax),
                                                static_cast<uB_UByte>(k.ay)),
                  k.iExpected)
            << k.ax << " " << k.ay;
    }
    // Downwards differences are floored too.
    EXPECT_EQ(uDrw_PixelA5_2_Access::MixBilinear(255, 0, 0, 0, 1, 0), 254);

    // 9 marks outputs that the key test leaves unwritten.
    uB_UByte p1 = 9, p2 = 9, p3 = 9, p4 = 9;
    EXPECT_FALSE(uDrw_PixelA5_2_Access::ColorKeyTest4(&kBitmap, aubData, 0, p1, p2, p3, p4))
        << "the outer edge below decodes to the key 0";
    EXPECT_EQ(p1, 0x7B);
    EXPECT_EQ(p3, 0);
    EXPECT_EQ(p2, 9) << "the right neighbour is not read after a match below";
    // 0xFC equals no decoded value in the block, so all four pixels are read and true comes back.
    // p2 then holds the inside pixel decoded to 255.
    EXPECT_TRUE(uDrw_PixelA5_2_Access::ColorKeyTest4(&kBitmap, aubData, 0xFC, p1, p2, p3, p4))
        << "the raw byte is never compared";
    EXPECT_EQ(p2, 255);
}
