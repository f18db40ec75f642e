// Tests of the ARGB4444, RGB565, RGB32, RGB555 and A8 pixel accesses: conversions, mixes and addressing per format.
#include "uDrwTestSupport.h"

#include "uDrw_PixelA8_Access.h"
#include "uDrw_PixelARGB4444_Access.h"
#include "uDrw_PixelRGB32_Access.h"
#include "uDrw_PixelRGB555_Access.h"
#include "uDrw_PixelRGB565_Access.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

// Short names for the five accesses. Each offers the same static members over its own Pixel and
// Offset types.
typedef uDrw_PixelARGB4444_Access A4444;
typedef uDrw_PixelRGB565_Access A565;
typedef uDrw_PixelRGB32_Access A32;
typedef uDrw_PixelRGB555_Access A555;
typedef uDrw_PixelA8_Access A8;

namespace
{
// One expected value per row: what an operation returned, and what the rule gives.
struct Case
{
    // Label shown by SCOPED_TRACE when the row fails.
    const char* acWhat;
    // What the operation returned, computed when the table is built.
    uB_UInt uiGot;
    uB_UInt uiWant;
};

// N is deduced from the array, so a table needs no separate length. EXPECT lets every row report,
// and the trace names the failing one.
template <size_t N>
void CheckCases(const Case (&aCases)[N])
{
    for (const Case& k : aCases)
    {
        SCOPED_TRACE(k.acWhat);
        EXPECT_EQ(k.uiWant, k.uiGot) << std::hex << "want 0x" << k.uiWant << " got 0x" << k.uiGot;
    }
}

// The rules written out one channel at a time in plain signed arithmetic.
int FloorDiv(int n, int d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }
// Lerp(0, 255, 255, 256) = 254 going up, but Lerp(255, 0, 255, 256) = 255 + floor(-254.00..) = 0
// going down, because the downward step is floored.
int Lerp(int c1, int c2, int w, int iDiv) { return c1 + FloorDiv((c2 - c1) * w, iDiv); }
// Rounded a * b / 255 by shifts. 255 times 255 gives 255, and 0 times anything gives 0.
int Mul255(int a, int b) { return (a * b + ((a * b) >> 8) + 1) >> 8; }
// The 8-bit channel at the given shift of a 32-bit word.
int Byte(uB_UInt p, int iShift) { return static_cast<int>((p >> iShift) & 0xFF); }

// ARGB4444: nibbles widened by 17, blended at 8 bits, narrowed by >> 4.
int W17(uB_UInt p, int iShift) { return static_cast<int>((p >> iShift) & 0xF) * 17; }
// Keeps the top nibble of each 8-bit value. 0x77 gives 7 and 253 gives 15, so a result one or two
// short of a widened nibble still lands on it.
uB_UInt Nibbles(int a, int r, int g, int b)
{
    return (static_cast<uB_UInt>(a >> 4) << 12) | (static_cast<uB_UInt>(r >> 4) << 8) |
           (static_cast<uB_UInt>(g >> 4) << 4) | static_cast<uB_UInt>(b >> 4);
}
// ARGB4444 linear rule: the colour weight is a >> 1 over 128, and the alpha composes a over the
// widened A1. From 0x0000 to 0xFFFF at 255, the colour gives floor(255 * 127 / 128) = 253, which
// narrows to F, and the alpha gives 255, also F. So white is reached, unlike ARGB32.
uB_UInt Ref4444MixLinear(uB_UInt p1, uB_UInt p2, int a)
{
    const int k = a >> 1;
    return Nibbles(a + Mul255(W17(p1, 12), 255 - a), Lerp(W17(p1, 8), W17(p2, 8), k, 128),
                   Lerp(W17(p1, 4), W17(p2, 4), k, 128), Lerp(W17(p1, 0), W17(p2, 0), k, 128));
}
// Source-alpha rule at 4 bits. Over 0x0123 with 0x8ABC at 255: s = 136 and o = 136 + 0 = 136, so
// the weight is 127. Red goes 17 + floor(153 * 127 / 128) = 168, which narrows to A, so the result
// is the top pixel.
uB_UInt Ref4444MixLinearSrcAlpha(uB_UInt p1, uB_UInt p2, int a)
{
    const int s = Mul255(W17(p2, 12), a);
    const int o = s + Mul255(W17(p1, 12), 255 - s);
    const int k = (o == 255 ? s : a) >> 1;
    return Nibbles(o, Lerp(W17(p1, 8), W17(p2, 8), k, 128), Lerp(W17(p1, 4), W17(p2, 4), k, 128),
                   Lerp(W17(p1, 0), W17(p2, 0), k, 128));
}
// Shifts 12, 8, 4 and 0 give alpha, red, green and blue in the order Nibbles takes them.
uB_UInt Ref4444MixBilinear(uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int ax, int ay)
{
    const int kx = ax >> 1, ky = ay >> 1;
    int aiOut[4];
    for (int i = 0; i < 4; ++i)
    {
        const int s = 12 - 4 * i;
        int iTop = Lerp(W17(p1, s), W17(p2, s), kx, 128);
        int iBottom = Lerp(W17(p3, s), W17(p4, s), kx, 128);
        // Red (s 8) and blue (s 0) go back to four bits between the steps.
        if (s == 8 || s == 0)
        {
            // Worked: red from 0 to 255 at kx 64 is 127, narrowed to 7 * 17 = 119, and the bottom
            // red is 34. Then 119 + floor(-85 * 64 / 128) = 76, which packs as 4. Green keeps 127
            // and ends at 80, which packs as 5, giving 0x0450.
            iTop = (iTop >> 4) * 17;
            iBottom = (iBottom >> 4) * 17;
        }
        aiOut[i] = Lerp(iTop, iBottom, ky, 128);
    }
    return Nibbles(aiOut[0], aiOut[1], aiOut[2], aiOut[3]);
}

// RGB565: widening by bit replication, packing by truncation, even weights over 256.
int R565(uB_UInt p) { return static_cast<int>(((p >> 11) & 31) << 3 | ((p >> 11) & 31) >> 2); }
// Bit replication copies a field's top bits below it. Green field 1 becomes 4, green 63 becomes
// 255, and a 5-bit field of 31 becomes 248 | 7 = 255.
int G565(uB_UInt p) { return static_cast<int>(((p >> 5) & 63) << 2 | ((p >> 5) & 63) >> 4); }
int B565(uB_UInt p) { return static_cast<int>((p & 31) << 3 | (p & 31) >> 2); }
// Truncating each channel recovers the field from any replicated value.
uB_UInt Pack565(int r, int g, int b)
{
    return (static_cast<uB_UInt>(r >> 3) << 11) | (static_cast<uB_UInt>(g >> 2) << 5) | static_cast<uB_UInt>(b >> 3);
}
// Rounds an odd weight up to the next even one: 1 becomes 2 and 255 becomes 256, while even
// weights stay. Weight 256 over 256 lets the 255 end reach p2 exactly.
int Even(int a) { return (a + 1) & ~1; }
// Worked: white to black at 128 gives 255 + floor(-255 * 128 / 256) = 127 per channel. This packs
// as 15, 31, 15, which is 0x7BEF.
uB_UInt Ref565MixLinear(uB_UInt p1, uB_UInt p2, int a)
{
    const int w = Even(a);
    return Pack565(Lerp(R565(p1), R565(p2), w, 256), Lerp(G565(p1), G565(p2), w, 256),
                   Lerp(B565(p1), B565(p2), w, 256));
}
// Unlike ARGB4444, the top and bottom results are not narrowed between the two steps.
uB_UInt Ref565MixBilinear(uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int ax, int ay)
{
    const int wu = Even(ax), wv = Even(ay);
    // A table of channel readers, so the loop handles red, green and blue alike.
    int (*const apfnCh[3])(uB_UInt) = {R565, G565, B565};
    int aiOut[3];
    for (int i = 0; i < 3; ++i)
    {
        const int iTop = Lerp(apfnCh[i](p1), apfnCh[i](p2), wu, 256);
        const int iBottom = Lerp(apfnCh[i](p3), apfnCh[i](p4), wu, 256);
        aiOut[i] = Lerp(iTop, iBottom, wv, 256);
    }
    return Pack565(aiOut[0], aiOut[1], aiOut[2]);
}

// RGB32: 7-bit weights over 128, top byte cleared by every mix.
uB_UInt RGB(int r, int g, int b)
{
    // The top byte stays 0, as every RGB32 mix returns it.
    return (static_cast<uB_UInt>(r) << 16) | (static_cast<uB_UInt>(g) << 8) | static_cast<uB_UInt>(b);
}
// RGB32 linear rule: the weight a >> 1 over 128, as for ARGB32, but with no alpha. Weight 255
// stops at 253 going up and at 255 + floor(-255 * 127 / 128) = 1 going down.
uB_UInt Ref32MixLinear(uB_UInt c1, uB_UInt c2, int a)
{
    const int w = a >> 1;
    return RGB(Lerp(Byte(c1, 16), Byte(c2, 16), w, 128), Lerp(Byte(c1, 8), Byte(c2, 8), w, 128),
               Lerp(Byte(c1, 0), Byte(c2, 0), w, 128));
}

// RGB555: channels read as c * 8, full 8-bit weights over 256, packed as v >> 3.
int C555(uB_UInt p, int iShift) { return static_cast<int>((p >> iShift) & 31) * 8; }
// Bit 15 is always 0 in the result.
uB_UInt Pack555(int r, int g, int b)
{
    return (static_cast<uB_UInt>(r >> 3) << 10) | (static_cast<uB_UInt>(g >> 3) << 5) | static_cast<uB_UInt>(b >> 3);
}
// RGB555 uses the weight unhalved and reads 31 as 248 without replication. From 0 to 248 at 255
// gives 247, which packs as 30, so white is never reached. From 248 down to 0 gives 248 - 248 = 0.
uB_UInt Ref555MixLinear(uB_UInt p1, uB_UInt p2, int t)
{
    return Pack555(Lerp(C555(p1, 10), C555(p2, 10), t, 256), Lerp(C555(p1, 5), C555(p2, 5), t, 256),
                   Lerp(C555(p1, 0), C555(p2, 0), t, 256));
}
// Shifts 10, 5 and 0 give red, green and blue. Neither step narrows, and bit 15 of every input is
// ignored.
uB_UInt Ref555MixBilinear(uB_UInt p1, uB_UInt p2, uB_UInt p3, uB_UInt p4, int tx, int ty)
{
    int aiOut[3];
    for (int i = 0; i < 3; ++i)
    {
        const int s = 10 - 5 * i;
        const int iTop = Lerp(C555(p1, s), C555(p2, s), tx, 256);
        const int iBottom = Lerp(C555(p3, s), C555(p4, s), tx, 256);
        aiOut[i] = Lerp(iTop, iBottom, ty, 256);
    }
    return Pack555(aiOut[0], aiOut[1], aiOut[2]);
}

// A8 and the grey rule.
int Grey(int r, int g, int b) { return (r + 2 * g + b) >> 2; }
// Each colour channel of c moves from d by w / 256, then the three results are reduced to a grey.
// The alpha of c is never read. Red at weight 128 over 0 gives 127, 0, 0, so 127 >> 2 = 31.
int RefA8MixTowardARGB32(int d, uB_UInt c, int w)
{
    return Grey(Lerp(d, Byte(c, 16), w, 256), Lerp(d, Byte(c, 8), w, 256), Lerp(d, Byte(c, 0), w, 256));
}

// Seeded inputs for the comparisons with the plain rules.
class Inputs
{
public:
    // Fixed seed. Each test builds its own Inputs and so draws the same sequence on every run.
    Inputs() : m_kGen(20240611u) {}
    uB_UInt Next() { return m_kGen(); }
    // Weights 0 and 255 come one time in eight each. Another eighth gives 1 or 254, chosen by bit
    // 8, and the remaining five eighths take bits 8 to 15.
    int Weight()
    {
        // The ends of the weight range carry the special cases; give them a fair share.
        const uB_UInt u = m_kGen();
        switch (u & 7)
        {
        case 0:
            return 0;
        case 1:
            return 255;
        case 2:
            return static_cast<int>(1 + ((u >> 8) & 1) * 253);  // 1 or 254
        default:
            return static_cast<int>((u >> 8) & 0xFF);
        }
    }

private:
    std::mt19937 m_kGen;
};

// Random rounds per comparison test.
const int ciRandomRounds = 200000;
}  // namespace

// ---------------------------------------------------------------------------------------------
// ARGB4444

TEST(PixelARGB4444Test, ConversionsFollowTheNibbleRules)
{
    // Narrowing keeps the top nibble of each byte, and widening multiplies by 17, so 7 becomes
    // 0x77. Reading a colour back gives alpha 0xFF whatever alpha is stored. ColorAndAlphaToPixel
    // takes only the high nibble of the alpha, so 0x0F becomes 0.
    const Case aCases[] = {
        {"PixelFromColorARGB32 keeps the high nibbles", A4444::PixelFromColorARGB32(0x80FF7F10u), 0x8F71u},
        {"ColorARGB32FromPixel widens by 17 and drops alpha", A4444::ColorARGB32FromPixel(0x8F71), 0xFFFF7711u},
        {"ColorARGB32FromPixel of a transparent pixel is opaque", A4444::ColorARGB32FromPixel(0x0123), 0xFF112233u},
        {"ColorAndAlphaToPixel alpha 0x80", A4444::ColorAndAlphaToPixel(0x1234, 0x80), 0x8234u},
        {"ColorAndAlphaToPixel alpha 0x0F", A4444::ColorAndAlphaToPixel(0x1234, 0x0F), 0x0234u},
        {"PixelFromRGB is opaque and truncates", A4444::PixelFromRGB(0x10, 0x20, 0x3F), 0xF123u},
        {"PixelToColor drops alpha", A4444::PixelToColor(0x8F71), 0x0F71u},
        {"ColorToPixel keeps the low 16 bits", A4444::ColorToPixel(0xABCD1234u), 0x1234u},
        {"RedFromPixel", A4444::RedFromPixel(0x8F71), 0xFFu},
        {"GreenFromPixel", A4444::GreenFromPixel(0x8F71), 0x77u},
        {"BlueFromPixel", A4444::BlueFromPixel(0x8F71), 0x11u},
        {"AlphaFromPixel", A4444::AlphaFromPixel(0x8F71), 0x88u},
        {"RedBlueFromPixel gives widened lanes", A4444::RedBlueFromPixel(0x8F71), 0x00FF0011u},
        {"PixelFromParts joins the lanes again", A4444::PixelFromParts(A4444::RedBlueFromPixel(0x8F71), 0x77), 0x0F71u},
    };
    CheckCases(aCases);
}

TEST(PixelARGB4444Test, MixesGiveTheRuleValues)
{
    // Weight 1 halves to 0, so the colour stays. At 128 over transparent, the alpha is 128 + 0,
    // which narrows to 8, and the colour is floor(255 * 64 / 128) = 127, which narrows to 7.
    // MixAdditive saturates each nibble at F and sets alpha F.
    const Case aCases[] = {
        {"MixLinear 255 reaches white", A4444::MixLinear(0x0000, 0xFFFF, 255), 0xFFFFu},
        {"MixLinear 255 toward black, alpha F", A4444::MixLinear(0xFFFF, 0x0000, 255), 0xF000u},
        {"MixLinear 0 keeps the first pixel", A4444::MixLinear(0x1234, 0xFEDC, 0), 0x1234u},
        {"MixLinear 1 keeps the first pixel", A4444::MixLinear(0x1234, 0xFEDC, 1), 0x1234u},
        {"MixLinear 128 over opaque", A4444::MixLinear(0xF000, 0xFFFF, 128), 0xF777u},
        {"MixLinear 128 over transparent composes alpha", A4444::MixLinear(0x0000, 0x0FFF, 128), 0x8777u},
        {"SrcAlpha: top alpha 0 over opaque keeps the colour", A4444::MixLinearSrcAlpha(0xF123, 0x0FFF, 255), 0xF123u},
        {"SrcAlpha: over transparent takes the top pixel", A4444::MixLinearSrcAlpha(0x0123, 0x8ABC, 255), 0x8ABCu},
        {"SrcAlpha: opaque result weighs by the top alpha", A4444::MixLinearSrcAlpha(0xF000, 0x8FFF, 255), 0xF888u},
        {"SrcAlpha: translucent result weighs by ubAlpha", A4444::MixLinearSrcAlpha(0x8000, 0xFFFF, 128), 0xC777u},
        {"MixBilinear of four equal pixels", A4444::MixBilinear(0x9ABC, 0x9ABC, 0x9ABC, 0x9ABC, 77, 200), 0x9ABCu},
        {"MixBilinear weights 0 give p1", A4444::MixBilinear(0x1234, 0x5678, 0x9ABC, 0xDEF0, 0, 0), 0x1234u},
        {"MixBilinear x 255 reaches p2's nibbles", A4444::MixBilinear(0x0000, 0xFFFF, 0x0000, 0xFFFF, 255, 0), 0xFFFFu},
        // Red is narrowed to 4 bits between the steps (127 -> 119), green is not (stays 127).
        {"MixBilinear narrows red and blue between the steps",
         A4444::MixBilinear(0x0000, 0x0FF0, 0x0220, 0x0220, 128, 128), 0x0450u},
        {"MixAdditive saturates and is opaque", A4444::MixAdditive(0x0880, 0x0880), 0xFFF0u},
        {"MixAdditive below saturation", A4444::MixAdditive(0x0123, 0x0456), 0xF579u},
    };
    CheckCases(aCases);
}

TEST(PixelARGB4444Test, MixesMatchThePlainRuleForRandomInputs)
{
    // Each round draws four 16-bit pixels and two weights. Weight a serves the linear mix, the
    // source-alpha mix and the x step of the bilinear mix.
    Inputs kIn;
    for (int i = 0; i < ciRandomRounds; ++i)
    {
        const uB_UInt p1 = kIn.Next() & 0xFFFF, p2 = kIn.Next() & 0xFFFF, p3 = kIn.Next() & 0xFFFF,
                      p4 = kIn.Next() & 0xFFFF;
        const int a = kIn.Weight(), b = kIn.Weight();
        const uB_UByte ubA = static_cast<uB_UByte>(a), ubB = static_cast<uB_UByte>(b);
        ASSERT_EQ(Ref4444MixLinear(p1, p2, a), A4444::MixLinear(uB_UShort(p1), uB_UShort(p2), ubA))
            << std::hex << p1 << " " << p2 << " " << a;
        ASSERT_EQ(Ref4444MixLinearSrcAlpha(p1, p2, a), A4444::MixLinearSrcAlpha(uB_UShort(p1), uB_UShort(p2), ubA))
            << std::hex << p1 << " " << p2 << " " << a;
        ASSERT_EQ(Ref4444MixBilinear(p1, p2, p3, p4, a, b),
                  A4444::MixBilinear(uB_UShort(p1), uB_UShort(p2), uB_UShort(p3), uB_UShort(p4), ubA, ubB))
            << std::hex << p1 << " " << p2 << " " << p3 << " " << p4 << " " << a << " " << b;
    }
}

TEST(PixelARGB4444Test, MixLinearAtTheEndsOfTheWeightForEveryPair)
{
    // 255 gives exactly pxColor2's colour nibbles with alpha F; 0 and 1 give pxColor1 itself.
    for (uB_UInt p1 = 0; p1 < 0x10000; p1 += 0x0111)
    {
        // The strides give 241 first pixels and 256 second ones, and every nibble value appears in
        // every position, without trying all 2^32 pairs.
        for (uB_UInt p2 = 0; p2 < 0x10000; p2 += 0x0101)
        {
            // At 255 the alpha is 255 + Mul255(A1, 0) = 255 whatever the first alpha is, hence the
            // F.
            ASSERT_EQ(0xF000u | (p2 & 0x0FFF), A4444::MixLinear(uB_UShort(p1), uB_UShort(p2), 255)) << p1 << " " << p2;
            ASSERT_EQ(p1, A4444::MixLinear(uB_UShort(p1), uB_UShort(p2), 0));
            // Weight 1 halves to 0, so the colour stays. The test also requires the composed alpha
            // to narrow back to the nibble of p1.
            ASSERT_EQ(p1, A4444::MixLinear(uB_UShort(p1), uB_UShort(p2), 1));
        }
    }
}

TEST(PixelARGB4444Test, EveryPixelSurvivesTheTripThroughARGB32ExceptItsAlpha)
{
    // The read-back is always opaque, so only the alpha nibble changes, becoming F.
    for (uB_UInt p = 0; p < 0x10000; ++p)
        ASSERT_EQ(p | 0xF000u, A4444::PixelFromColorARGB32(A4444::ColorARGB32FromPixel(uB_UShort(p)))) << p;
}

// ---------------------------------------------------------------------------------------------
// RGB565

TEST(PixelRGB565Test, ConversionsReplicateOnTheWayUpAndTruncateOnTheWayDown)
{
    // 0x12345678 narrows to 0x34 >> 3 = 6, 0x56 >> 2 = 21 and 0x78 >> 3 = 15, which is 0x32AF. It
    // reads back as 0x31, 0x55, 0x7B. Fields 16/32/16 would replicate to 0x84, 0x82, 0x84 but read
    // back as 0x828282, the green value for all three.
    const Case aCases[] = {
        {"PixelFromRGB white", A565::PixelFromRGB(255, 255, 255), 0xFFFFu},
        {"PixelFromRGB truncates", A565::PixelFromRGB(7, 3, 7), 0x0000u},
        {"RedFromPixel of full red", A565::RedFromPixel(0xF800), 255u},
        {"GreenFromPixel of full green", A565::GreenFromPixel(0x07E0), 255u},
        {"BlueFromPixel of full blue", A565::BlueFromPixel(0x001F), 255u},
        {"GreenFromPixel of the lowest green", A565::GreenFromPixel(0x0020), 4u},
        {"PixelFromColorARGB32 ignores alpha", A565::PixelFromColorARGB32(0x12345678u), 0x32AFu},
        {"ColorARGB32FromPixel replicates bits", A565::ColorARGB32FromPixel(0x32AF), 0xFF31557Bu},
        {"grey fields 16/32/16 stay grey", A565::ColorARGB32FromPixel(0x8410), 0xFF828282u},
        {"grey fields 15/31/15 stay grey", A565::ColorARGB32FromPixel(0x7BEF), 0xFF7D7D7Du},
        {"white stays white", A565::ColorARGB32FromPixel(0xFFFF), 0xFFFFFFFFu},
        {"PixelToColor widens", A565::PixelToColor(0xBEEF), 0xBEEFu},
        {"ColorToPixel keeps the low 16 bits", A565::ColorToPixel(0x1234BEEFu), 0xBEEFu},
        {"AlphaFromPixel is opaque", A565::AlphaFromPixel(0x0000), 255u},
        {"PixelFromParts joins RedBlueFromPixel again", A565::PixelFromParts(A565::RedBlueFromPixel(0xBEEF), 0xDD),
         0xBEEFu},
    };
    CheckCases(aCases);
}

TEST(PixelRGB565Test, MixesGiveTheRuleValues)
{
    // Even(1) = 2 moves 0 toward 255 by floor(510 / 256) = 1, which truncation drops. At 254 the
    // value 253 still narrows to 31 and 63.
    const Case aCases[] = {
        {"MixLinear 1 rounds to weight 2", A565::MixLinear(0x0000, 0xFFFF, 1), 0x0000u},
        {"MixLinear 254 still reaches white", A565::MixLinear(0x0000, 0xFFFF, 254), 0xFFFFu},
        {"MixLinear white to black at 128", A565::MixLinear(0xFFFF, 0x0000, 128), 0x7BEFu},
        {"MixBilinear 0,0 gives p1", A565::MixBilinear(0x1234, 0x5678, 0x9ABC, 0xDEF0, 0, 0), 0x1234u},
        {"MixBilinear 255,255 gives p4", A565::MixBilinear(0x1234, 0x5678, 0x9ABC, 0xDEF0, 255, 255), 0xDEF0u},
        {"MixBilinear 255,0 gives p2", A565::MixBilinear(0x1234, 0x5678, 0x9ABC, 0xDEF0, 255, 0), 0x5678u},
        {"MixBilinear 0,255 gives p3", A565::MixBilinear(0x1234, 0x5678, 0x9ABC, 0xDEF0, 0, 255), 0x9ABCu},
        {"MixAdditive red plus green", A565::MixAdditive(0xF800, 0x07E0), 0xFFE0u},
        {"MixAdditive saturates", A565::MixAdditive(0xFFFF, 0x1234), 0xFFFFu},
    };
    CheckCases(aCases);
}

TEST(PixelRGB565Test, MixesMatchThePlainRuleForRandomInputs)
{
    // Same seeded draws as the ARGB4444 test, masked to 16 bits.
    Inputs kIn;
    for (int i = 0; i < ciRandomRounds; ++i)
    {
        const uB_UInt p1 = kIn.Next() & 0xFFFF, p2 = kIn.Next() & 0xFFFF, p3 = kIn.Next() & 0xFFFF,
                      p4 = kIn.Next() & 0xFFFF;
        const int a = kIn.Weight(), b = kIn.Weight();
        const uB_UByte ubA = static_cast<uB_UByte>(a), ubB = static_cast<uB_UByte>(b);
        ASSERT_EQ(Ref565MixLinear(p1, p2, a), A565::MixLinear(uB_UShort(p1), uB_UShort(p2), ubA))
            << std::hex << p1 << " " << p2 << " " << a;
        ASSERT_EQ(Ref565MixBilinear(p1, p2, p3, p4, a, b),
                  A565::MixBilinear(uB_UShort(p1), uB_UShort(p2), uB_UShort(p3), uB_UShort(p4), ubA, ubB))
            << std::hex << p1 << " " << p2 << " " << p3 << " " << p4 << " " << a << " " << b;
        // The ends of the weight give either pixel exactly.
        ASSERT_EQ(p1, A565::MixLinear(uB_UShort(p1), uB_UShort(p2), 0));
        ASSERT_EQ(p2, A565::MixLinear(uB_UShort(p1), uB_UShort(p2), 255));
    }
}

TEST(PixelRGB565Test, EveryPixelSurvivesTheTripThroughARGB32AndOnlyGreysAreAdjusted)
{
    // Counts pixels whose read-back differs from plain bit replication.
    int iAdjusted = 0;
    for (uB_UInt p = 0; p < 0x10000; ++p)
    {
        const uB_UShort px = static_cast<uB_UShort>(p);
        const uB_UInt c = A565::ColorARGB32FromPixel(px);
        // Every 16-bit value must come back both from its colour and from its three channel
        // readers, adjusted greys included.
        ASSERT_EQ(p, A565::PixelFromColorARGB32(c)) << p;
        ASSERT_EQ(p, A565::PixelFromRGB(A565::RedFromPixel(px), A565::GreenFromPixel(px), A565::BlueFromPixel(px)));
        // Plain replication of the three fields, made opaque.
        const uB_UInt uiPlain = 0xFF000000u | RGB(R565(p), G565(p), B565(p));
        if (c != uiPlain)
        {
            ++iAdjusted;
            // An adjusted pixel is a grey at green's precision.
            ASSERT_EQ(0xFF000000u | RGB(G565(p), G565(p), G565(p)), c) << p;
        }
    }
    // The number of adjusted greys is fixed, so any change to which pixels the grey rule covers
    // fails here.
    EXPECT_EQ(56, iAdjusted);
}

// ---------------------------------------------------------------------------------------------
// RGB32

TEST(PixelRGB32Test, ConversionsKeepOrDropTheTopByteAsTheRulesSay)
{
    // AlphaFromPixel returns the top byte as stored, while ColorARGB32FromPixel reads the pixel
    // back as opaque. PixelToColor, PixelFromRGB and PixelFromParts give a top byte of 0.
    const Case aCases[] = {
        {"PixelFromRGB has top byte 0", A32::PixelFromRGB(1, 2, 3), 0x00010203u},
        {"ColorARGB32FromPixel is opaque", A32::ColorARGB32FromPixel(0x12345678u), 0xFF345678u},
        {"PixelToColor drops the top byte", A32::PixelToColor(0x12345678u), 0x00345678u},
        {"AlphaFromPixel is the top byte", A32::AlphaFromPixel(0x12345678u), 0x12u},
        {"RedFromPixel", A32::RedFromPixel(0x12345678u), 0x34u},
        {"GreenFromPixel", A32::GreenFromPixel(0x12345678u), 0x56u},
        {"BlueFromPixel", A32::BlueFromPixel(0x12345678u), 0x78u},
        {"RedBlueFromPixel", A32::RedBlueFromPixel(0x12345678u), 0x00340078u},
        {"PixelFromParts has top byte 0", A32::PixelFromParts(0xFF340078u, 0x56), 0x00345678u},
    };
    CheckCases(aCases);
}

TEST(PixelRGB32Test, MixesGiveTheRuleValuesAndClearTheTopByte)
{
    // MixAdditive adds each byte with saturation at 255: 240 + 32 and 128 + 144 clip, and 16 + 32
    // = 48 = 0x30. The top byte is cleared.
    const Case aCases[] = {
        {"MixLinear black to white at 255 stops at 253", A32::MixLinear(0x00000000u, 0x00FFFFFFu, 255), 0x00FDFDFDu},
        {"MixLinear white to black at 255 stops at 1", A32::MixLinear(0x00FFFFFFu, 0x00000000u, 255), 0x00010101u},
        {"MixLinear 0 keeps c1 without top byte", A32::MixLinear(0x7F112233u, 0xFFFFFFFFu, 0), 0x00112233u},
        {"MixLinear 1 keeps c1 without top byte", A32::MixLinear(0x7F112233u, 0xFFFFFFFFu, 1), 0x00112233u},
        {"MixLinear of a pixel with itself", A32::MixLinear(0xAB123456u, 0xAB123456u, 200), 0x00123456u},
        {"MixBilinear of four equal pixels", A32::MixBilinear(0x7F123456u, 0x7F123456u, 0x7F123456u, 0x7F123456u, 99, 3),
         0x00123456u},
        {"MixAdditive 240+32, 128+144, 16+32", A32::MixAdditive(0xAAF08010u, 0xBB209020u), 0x00FFFF30u},
    };
    CheckCases(aCases);
}

TEST(PixelRGB32Test, MixesMatchThePlainRuleForRandomInputs)
{
    Inputs kIn;
    for (int i = 0; i < ciRandomRounds; ++i)
    {
        const uB_UInt p1 = kIn.Next(), p2 = kIn.Next(), p3 = kIn.Next(), p4 = kIn.Next();
        const int a = kIn.Weight(), b = kIn.Weight();
        const uB_UByte ubA = static_cast<uB_UByte>(a), ubB = static_cast<uB_UByte>(b);
        ASSERT_EQ(Ref32MixLinear(p1, p2, a), A32::MixLinear(p1, p2, ubA)) << std::hex << p1 << " " << p2 << " " << a;
        // MixBilinear must equal two linear mixes of the rows at weight a, followed by one between
        // them at weight b.
        ASSERT_EQ(Ref32MixLinear(Ref32MixLinear(p1, p2, a), Ref32MixLinear(p3, p4, a), b),
                  A32::MixBilinear(p1, p2, p3, p4, ubA, ubB));
    }
}

// ---------------------------------------------------------------------------------------------
// RGB555

TEST(PixelRGB555Test, ConversionsShiftWithoutReplication)
{
    // 255 >> 3 = 31 fills the five bits of each channel but never bit 15. Reading back shifts left
    // by 3 without filling the low bits, so 31 gives 248, and 0x80 >> 3 = 16 gives 0x4210.
    const Case aCases[] = {
        {"PixelFromRGB white clears bit 15", A555::PixelFromRGB(255, 255, 255), 0x7FFFu},
        {"ColorARGB32FromPixel white reads 248", A555::ColorARGB32FromPixel(0x7FFF), 0xFFF8F8F8u},
        {"ColorARGB32FromPixel ignores bit 15", A555::ColorARGB32FromPixel(0xFFFF), 0xFFF8F8F8u},
        {"PixelFromColorARGB32 mid grey", A555::PixelFromColorARGB32(0xFF808080u), 0x4210u},
        {"PixelFromColorARGB32 ignores alpha", A555::PixelFromColorARGB32(0x12808080u), 0x4210u},
        {"ColorToPixel keeps bits 15-0", A555::ColorToPixel(0xFFFF8001u), 0x8001u},
        {"PixelToColor keeps bit 15", A555::PixelToColor(0x8001), 0x8001u},
        {"RedFromPixel ignores bit 15", A555::RedFromPixel(0xFC00), 248u},
        {"GreenFromPixel", A555::GreenFromPixel(0x03E0), 248u},
        {"BlueFromPixel", A555::BlueFromPixel(0x0001), 8u},
        {"PixelFromParts joins RedBlueFromPixel again", A555::PixelFromParts(A555::RedBlueFromPixel(0x5A5A), 0x90),
         0x5A5Au},
    };
    CheckCases(aCases);
}

TEST(PixelRGB555Test, MixesGiveTheRuleValues)
{
    // From 0 at 128: floor(248 * 128 / 256) = 124, which packs as 15, giving 0x3DEF. MixAdditive
    // saturates each field at 31 and drops bit 15: 16 + 16 gives 31, 15 + 1 gives 16, and 0x8001 +
    // 0x8001 gives 0x0002.
    const Case aCases[] = {
        {"MixLinear 255 toward white stops a step short", A555::MixLinear(0x0000, 0x7FFF, 255), 0x7BDEu},
        {"MixLinear 255 toward black reaches it", A555::MixLinear(0x7FFF, 0x0000, 255), 0x0000u},
        {"MixLinear 128", A555::MixLinear(0x0000, 0x7FFF, 128), 0x3DEFu},
        {"MixLinear 0 clears bit 15", A555::MixLinear(0x8123, 0x7FFF, 0), 0x0123u},
        {"MixAdditive saturates", A555::MixAdditive(0x4210, 0x4210), 0x7FFFu},
        {"MixAdditive adds channels", A555::MixAdditive(0x3DEF, 0x0421), 0x4210u},
        {"MixAdditive ignores bit 15", A555::MixAdditive(0x8001, 0x8001), 0x0002u},
        {"MixBilinear 0,0 gives p1 without bit 15", A555::MixBilinear(0x9234, 0x5678, 0x1ABC, 0x5EF0, 0, 0), 0x1234u},
        {"MixBilinear of four equal pixels", A555::MixBilinear(0x2DEF, 0x2DEF, 0x2DEF, 0x2DEF, 200, 100), 0x2DEFu},
    };
    CheckCases(aCases);
}

TEST(PixelRGB555Test, MixesMatchThePlainRuleForRandomInputs)
{
    Inputs kIn;
    for (int i = 0; i < ciRandomRounds; ++i)
    {
        const uB_UInt p1 = kIn.Next() & 0xFFFF, p2 = kIn.Next() & 0xFFFF, p3 = kIn.Next() & 0xFFFF,
                      p4 = kIn.Next() & 0xFFFF;
        const int a = kIn.Weight(), b = kIn.Weight();
        const uB_UByte ubA = static_cast<uB_UByte>(a), ubB = static_cast<uB_UByte>(b);
        // RGB555 mixes use the drawn weight unhalved.
        ASSERT_EQ(Ref555MixLinear(p1, p2, a), A555::MixLinear(uB_UShort(p1), uB_UShort(p2), ubA))
            << std::hex << p1 << " " << p2 << " " << a;
        ASSERT_EQ(Ref555MixBilinear(p1, p2, p3, p4, a, b),
                  A555::MixBilinear(uB_UShort(p1), uB_UShort(p2), uB_UShort(p3), uB_UShort(p4), ubA, ubB))
            << std::hex << p1 << " " << p2 << " " << p3 << " " << p4 << " " << a << " " << b;
    }
}

TEST(PixelRGB555Test, EveryPixelSurvivesTheTripThroughARGB32ExceptBit15)
{
    // PixelFromColorARGB32 never sets bit 15, so the round trip must reproduce exactly the low 15
    // bits.
    for (uB_UInt p = 0; p < 0x10000; ++p)
        ASSERT_EQ(p & 0x7FFFu, A555::PixelFromColorARGB32(A555::ColorARGB32FromPixel(uB_UShort(p)))) << p;
}

// ---------------------------------------------------------------------------------------------
// A8

TEST(PixelA8Test, ConversionsFollowTheGreyRule)
{
    // Red 255 gives 255 >> 2 = 63, and green 255 counts twice: 510 >> 2 = 127. The alpha of a
    // colour never counts.
    const Case aCases[] = {
        {"PixelFromRGB red", A8::PixelFromRGB(255, 0, 0), 63u},
        {"PixelFromRGB green weighs twice", A8::PixelFromRGB(0, 255, 0), 127u},
        {"PixelFromRGB white", A8::PixelFromRGB(255, 255, 255), 255u},
        {"PixelFromColorARGB32 ignores alpha", A8::PixelFromColorARGB32(0x00FF0000u), 63u},
        {"ColorARGB32FromPixel is an opaque grey", A8::ColorARGB32FromPixel(0x5A), 0xFF5A5A5Au},
        {"ColorToPixel keeps the low byte", A8::ColorToPixel(0x1234u), 0x34u},
        {"PixelToColor", A8::PixelToColor(0xC8), 0xC8u},
        {"AlphaFromPixel is the byte", A8::AlphaFromPixel(0xC8), 0xC8u},
    };
    CheckCases(aCases);
}

TEST(PixelA8Test, MixesGiveTheRuleValues)
{
    // MixLinear(100, 99, 128) = 100 + floor(-128 / 256) = 99. The bilinear half weights give top
    // 15, bottom 35, then 25. MixColorsARGB32 ignores alpha: 0 to 255 at 128 is 127 per channel,
    // and the grey is 508 >> 2 = 127.
    const Case aCases[] = {
        {"MixLinear 255 up stops one short", A8::MixLinear(0, 255, 255), 254u},
        {"MixLinear 255 down reaches the target", A8::MixLinear(255, 0, 255), 0u},
        {"MixLinear 0 keeps the first", A8::MixLinear(100, 200, 0), 100u},
        {"MixLinear floors a negative step", A8::MixLinear(100, 99, 128), 99u},
        {"MixBilinear with half weights", A8::MixBilinear(10, 20, 30, 40, 128, 128), 25u},
        {"MixBilinear 255,255 stays a step from p4", A8::MixBilinear(0, 0, 0, 255, 255, 255), 253u},
        {"MixAdditive saturates", A8::MixAdditive(200, 100), 255u},
        {"MixAdditive adds", A8::MixAdditive(20, 30), 50u},
        {"red at alpha 128 over 0", A8::MixPixelTowardARGB32(0, 0x80FF0000u, 128), 31u},
        {"grey 128 at weight 255 over 0", A8::MixPixelTowardARGB32(0, 0xFF808080u, 255), 127u},
        {"weight 0 keeps the pixel", A8::MixPixelTowardARGB32(77, 0xFFFFFFFFu, 0), 77u},
        {"two colours mixed, then grey", A8::MixColorsARGB32(0xFF000000u, 0x00FFFFFFu, 128), 127u},
    };
    CheckCases(aCases);
}

TEST(PixelA8Test, MixesMatchThePlainRuleForRandomInputs)
{
    Inputs kIn;
    for (int i = 0; i < ciRandomRounds; ++i)
    {
        // One draw supplies four A8 pixels, one per byte.
        const uB_UInt uiBits = kIn.Next();
        const int p1 = Byte(uiBits, 0), p2 = Byte(uiBits, 8), p3 = Byte(uiBits, 16), p4 = Byte(uiBits, 24);
        const uB_UInt c1 = kIn.Next(), c2 = kIn.Next();
        const int a = kIn.Weight(), b = kIn.Weight();
        const uB_UByte ubA = static_cast<uB_UByte>(a), ubB = static_cast<uB_UByte>(b);
        // A8 uses the full 8-bit weight over 256, unhalved.
        ASSERT_EQ(Lerp(p1, p2, a, 256), A8::MixLinear(uB_UByte(p1), uB_UByte(p2), ubA));
        ASSERT_EQ(Lerp(Lerp(p1, p2, a, 256), Lerp(p3, p4, a, 256), b, 256),
                  A8::MixBilinear(uB_UByte(p1), uB_UByte(p2), uB_UByte(p3), uB_UByte(p4), ubA, ubB));
        ASSERT_EQ(RefA8MixTowardARGB32(p1, c1, a), A8::MixPixelTowardARGB32(uB_UByte(p1), c1, ubA));
        ASSERT_EQ(Grey(Lerp(Byte(c1, 16), Byte(c2, 16), a, 256), Lerp(Byte(c1, 8), Byte(c2, 8), a, 256),
                       Lerp(Byte(c1, 0), Byte(c2, 0), a, 256)),
                  A8::MixColorsARGB32(c1, c2, ubA));
    }
}

TEST(PixelA8Test, EveryValueSurvivesTheTripThroughARGB32)
{
    // The grey of v, v, v is 4v >> 2 = v, so every value comes back.
    for (uB_UInt v = 0; v < 256; ++v)
        ASSERT_EQ(v, A8::PixelFromColorARGB32(A8::ColorARGB32FromPixel(uB_UByte(v))));
}

// ---------------------------------------------------------------------------------------------
// All formats: ARGB32 -> format -> ARGB32

TEST(PixelFormatsTest, AColourConvertedThroughEachFormatReadsBackAsEachFormatPrescribes)
{
    struct Row
    {
        uB_UInt uiColor;
        uB_UInt uiARGB4444, uiRGB565, uiRGB32, uiRGB555, uiA8;
    };
    // ARGB4444 keeps high nibbles and reads back opaque; RGB565 replicates bits and keeps greys
    // grey; RGB32 stores the colour and reads it back opaque; RGB555 reads full channels as 248;
    // A8 keeps the grey (R + 2G + B) >> 2.
    const Row aRows[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFF8F8F8u, 0xFFFFFFFFu},
        {0x00000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u},
        {0x80FF7F10u, 0xFFFF7711u, 0xFFFF7D10u, 0xFFFF7F10u, 0xFFF87810u, 0xFF838383u},
        {0xFF808080u, 0xFF888888u, 0xFF828282u, 0xFF808080u, 0xFF808080u, 0xFF808080u},
        {0x12345678u, 0xFF335577u, 0xFF31557Bu, 0xFF345678u, 0xFF305078u, 0xFF565656u},
        {0xFF7D7D7Du, 0xFF777777u, 0xFF7D7D7Du, 0xFF7D7D7Du, 0xFF787878u, 0xFF7D7D7Du},
    };
    // Worked row 0x80FF7F10. A8 gives (255 + 254 + 16) >> 2 = 131 = 0x83. RGB555 gives 248, 15 * 8
    // = 120 and 2 * 8 = 16. RGB565 replicates to 0xFF, 0x7D and 0x10. Row 0xFF7D7D7D narrows to
    // the 15/31/15 grey, which RGB565 reads back exactly.
    for (const Row& k : aRows)
    {
        SCOPED_TRACE(testing::Message() << std::hex << "colour 0x" << k.uiColor);
        EXPECT_EQ(k.uiARGB4444, A4444::ColorARGB32FromPixel(A4444::PixelFromColorARGB32(k.uiColor))) << "ARGB4444";
        EXPECT_EQ(k.uiRGB565, A565::ColorARGB32FromPixel(A565::PixelFromColorARGB32(k.uiColor))) << "RGB565";
        EXPECT_EQ(k.uiRGB32, A32::ColorARGB32FromPixel(A32::PixelFromColorARGB32(k.uiColor))) << "RGB32";
        EXPECT_EQ(k.uiRGB555, A555::ColorARGB32FromPixel(A555::PixelFromColorARGB32(k.uiColor))) << "RGB555";
        EXPECT_EQ(k.uiA8, A8::ColorARGB32FromPixel(A8::PixelFromColorARGB32(k.uiColor))) << "A8";
    }
}

// ---------------------------------------------------------------------------------------------
// Addressing, spans and 2x2 reads, the same contract for every format

namespace
{
// A surface of W x H pixels whose rows are two pixels longer than the width and which has
// guard bytes before and after, so wrong pitches and overruns show.
template <class TAcc>
class Surface
{
public:
    // Pixel and Offset come from the access, so one Surface serves every format.
    typedef typename TAcc::Pixel Pixel;
    typedef typename TAcc::Offset Offset;
    // W and H are in pixels, PAD is extra pixels per row, and GUARD is bytes before the first row
    // and after the last.
    enum { W = 5, H = 4, PAD = 2, GUARD = 16 };
    static constexpr uB_UByte cubGuard = 0xA5;

    // The whole buffer starts as guard bytes. The bitmap is pointed past the leading guard, then
    // every pixel is set to its Value.
    Surface() : m_kBitmap(W, H), m_aubBuffer(GUARD + Pitch() * H + GUARD, cubGuard)
    {
        m_kBitmap.m_pkData = m_aubBuffer.data() + GUARD;
        m_kBitmap.m_uiPitch = Pitch();
        for (uB_UInt y = 0; y < H; ++y)
            for (uB_UInt x = 0; x < W; ++x)
                *At(x, y) = Value(x, y);
    }
    // Pitch in bytes for seven pixels: 14 for 16-bit formats, 28 for RGB32 and 7 for A8.
    static uB_UInt Pitch() { return (W + PAD) * sizeof(Pixel); }
    // A distinct pixel for each position; every byte of it differs from the guard.
    static Pixel Value(uB_UInt x, uB_UInt y) { return static_cast<Pixel>(0x01010101u * (1 + x + W * y)); }
    // Byte arithmetic from the buffer start, independent of the access's own addressing, so the
    // tests can compare offsets against it.
    Pixel* At(uB_UInt x, uB_UInt y)
    {
        return reinterpret_cast<Pixel*>(m_aubBuffer.data() + GUARD + y * Pitch() + x * sizeof(Pixel));
    }
    uDrw_Bitmap* Bitmap() { return &m_kBitmap; }
    // True when every byte outside the pixels of the rows is still the guard.
    bool GuardsIntact() const
    {
        for (size_t i = 0; i < m_aubBuffer.size(); ++i)
        {
            // A byte belongs to a pixel when it lies within the rows and within the first W *
            // sizeof(Pixel) bytes of its row. For 16-bit pixels, bytes 10 to 13 of each 14-byte
            // row are pad and must stay 0xA5.
            const bool bInPixel = i >= GUARD && i < GUARD + Pitch() * H && (i - GUARD) % Pitch() < W * sizeof(Pixel);
            if (!bInPixel && m_aubBuffer[i] != cubGuard)
                return false;
        }
        return true;
    }

private:
    TestBitmap m_kBitmap;
    // Never resized after construction, so the data pointer in the bitmap and the pointers from At
    // stay valid.
    std::vector<uB_UByte> m_aubBuffer;
};

// Empty fixture. Each TYPED_TEST below runs once for each type in AllAccesses.
template <class TAcc>
class PixelAccessContractTest : public testing::Test
{
};
typedef testing::Types<A4444, A565, A32, A555, A8> AllAccesses;
TYPED_TEST_SUITE(PixelAccessContractTest, AllAccesses);
}  // namespace

TYPED_TEST(PixelAccessContractTest, OffsetsStepByPixelsAndRows)
{
    typedef TypeParam Acc;
    Surface<Acc> s;
    typename Acc::Offset o;
    // Every offset check compares against At, which knows the pitch includes the pad.
    Acc::GetOffset(s.Bitmap(), 3, 2, o);
    EXPECT_EQ(s.At(3, 2), o);
    // A negative column or row addresses the first pixel, never memory before it.
    Acc::GetOffset(s.Bitmap(), -1, 2, o);
    EXPECT_EQ(s.At(0, 0), o);
    Acc::GetOffset(s.Bitmap(), 2, -1, o);
    EXPECT_EQ(s.At(0, 0), o);

    typename Acc::Offset m;
    Acc::GetOffset(s.Bitmap(), 3, 2, o);
    // From (3, 2), moving -2 columns and -1 row lands on (1, 1).
    Acc::AddOffset(s.Bitmap(), o, -2, -1, m);
    EXPECT_EQ(s.At(1, 1), m);
    Acc::IncX(s.Bitmap(), m);
    EXPECT_EQ(s.At(2, 1), m);
    Acc::IncY(s.Bitmap(), m);
    EXPECT_EQ(s.At(2, 2), m);

    // Texel (3, 2) of a texture 4 pixels wide starting at the first pixel.
    Acc::TextureOffset(s.At(0, 0), 3, 2, 2, m);
    // Offset arithmetic counts pixels, so + 11 is 2 * 4 + 3 texels whatever the surface pitch is.
    EXPECT_EQ(s.At(0, 0) + 11, m);
    // GetPixel returns the stored pixel unchanged.
    EXPECT_EQ(s.Value(1, 1), Acc::GetPixel(s.At(1, 1)));
}

TYPED_TEST(PixelAccessContractTest, PutSpanWritesExactlyItsCountAndMovesPastIt)
{
    typedef TypeParam Acc;
    typedef typename Acc::Pixel Pixel;
    Surface<Acc> s;
    // Every byte of the fill, 0x5C, differs from the guard byte and from each Value byte, which
    // are 1 to 20.
    const Pixel pxFill = static_cast<Pixel>(0x5C5C5C5Cu);
    for (uB_Int iCount : {0, -3})
    {
        typename Acc::Offset o = s.At(1, 1);
        Acc::PutSpan(o, pxFill, iCount);
        EXPECT_EQ(s.At(1, 1), o) << iCount;
        EXPECT_EQ(s.Value(1, 1), *s.At(1, 1)) << iCount;
    }
    typename Acc::Offset o = s.At(1, 2);
    // Four pixels from column 1 end on the last pixel of row 2. A write one further would hit the
    // pad bytes that GuardsIntact checks.
    Acc::PutSpan(o, pxFill, 4);
    EXPECT_EQ(s.At(1, 2) + 4, o);
    for (uB_UInt x = 0; x < Surface<Acc>::W; ++x)
        EXPECT_EQ(x >= 1 ? pxFill : s.Value(x, 2), *s.At(x, 2)) << x;
    // The row below must be untouched.
    EXPECT_EQ(s.Value(1, 3), *s.At(1, 3));
    EXPECT_TRUE(s.GuardsIntact());

    // The bottom right pixel is the last one before the pad and the trailing guard.
    Acc::PutPixel(s.At(4, 3), pxFill);
    EXPECT_EQ(pxFill, *s.At(4, 3));
    EXPECT_TRUE(s.GuardsIntact());
}

TYPED_TEST(PixelAccessContractTest, Blend4FiltersTheBlockAtTheOffset)
{
    typedef TypeParam Acc;
    Surface<Acc> s;
    // Each a is paired with 255 - a: (0, 255), (77, 178), (128, 127) and (255, 0).
    for (int a : {0, 77, 128, 255})
    {
        const uB_UByte ax = static_cast<uB_UByte>(a), ay = static_cast<uB_UByte>(255 - a);
        // The block at (2, 1) is expected from the stored values of its four pixels.
        EXPECT_EQ(Acc::MixBilinear(s.Value(2, 1), s.Value(3, 1), s.Value(2, 2), s.Value(3, 2), ax, ay),
                  Acc::Blend4(s.Bitmap(), s.At(2, 1), ax, ay))
            << a;
    }
    // Weights 0 sample the pixel at the offset itself (through the format's own mix).
    EXPECT_EQ(Acc::MixLinear(s.Value(2, 1), s.Value(2, 1), 0), Acc::Blend4(s.Bitmap(), s.At(2, 1), 0, 0));
}

TYPED_TEST(PixelAccessContractTest, ColorKeyTest4ReadsInOrderAndStopsAtTheKey)
{
    typedef TypeParam Acc;
    typedef typename Acc::Pixel Pixel;
    Surface<Acc> s;
    // Sentinel for outputs the key test must not write.
    const Pixel pxUnset = static_cast<Pixel>(0x77777777u);
    Pixel p1, p2, p3, p4;

    // No key in the block: all four come back.
    EXPECT_TRUE(Acc::ColorKeyTest4(s.Bitmap(), s.At(1, 1), Acc::PixelToColor(s.Value(0, 0)), p1, p2, p3, p4));
    // p1 to p4 are the top left, top right, bottom left and bottom right of the block at (1, 1).
    EXPECT_EQ(s.Value(1, 1), p1);
    EXPECT_EQ(s.Value(2, 1), p2);
    EXPECT_EQ(s.Value(1, 2), p3);
    EXPECT_EQ(s.Value(2, 2), p4);

    // Only the bottom-right pixel carries the key.
    EXPECT_FALSE(Acc::ColorKeyTest4(s.Bitmap(), s.At(1, 1), Acc::PixelToColor(s.Value(2, 2)), p1, p2, p3, p4));

    // The pixel below is read second: the right neighbour is then never read.
    p1 = p2 = p3 = p4 = pxUnset;
    // The key is the stored value of the pixel below, turned into a colour by the format's own
    // PixelToColor.
    EXPECT_FALSE(Acc::ColorKeyTest4(s.Bitmap(), s.At(1, 1), Acc::PixelToColor(s.Value(1, 2)), p1, p2, p3, p4));
    EXPECT_EQ(s.Value(1, 1), p1);
    EXPECT_EQ(s.Value(1, 2), p3);
    EXPECT_EQ(pxUnset, p2);
    EXPECT_EQ(pxUnset, p4);
}

TYPED_TEST(PixelAccessContractTest, BlendAndAddWriteTheMixBack)
{
    typedef TypeParam Acc;
    typedef typename Acc::Pixel Pixel;
    Surface<Acc> s;
    // Casting to each pixel type keeps only as many low bytes as the type holds.
    const Pixel pxTop = static_cast<Pixel>(0x9A6B3C2Du);
    Acc::BlendPixel(s.At(0, 0), pxTop, 100);
    // The expectation starts from Value, because the pixel held Value before the write.
    EXPECT_EQ(Acc::MixLinear(s.Value(0, 0), pxTop, 100), *s.At(0, 0));
    Acc::AddPixel(s.At(1, 0), pxTop);
    EXPECT_EQ(Acc::MixAdditive(s.Value(1, 0), pxTop), *s.At(1, 0));
    // BlendPixel writes even at weight 0 (formats whose mixes rebuild the pixel clear bits).
    Acc::BlendPixel(s.At(2, 0), pxTop, 0);
    EXPECT_EQ(Acc::MixLinear(s.Value(2, 0), pxTop, 0), *s.At(2, 0));
    EXPECT_TRUE(s.GuardsIntact());
}

// The formats whose pixels carry no alpha of their own blend a source "with its alpha" by the
// weight alone; ARGB4444 composes alpha.
TEST(PixelFormatsTest, BlendPixelSrcAlphaOfFormatsWithoutAlphaIsBlendPixel)
{
    // Two equal pixels are blended by the same source, one through each method, and must end up
    // alike.
    uB_UShort aus565[2] = {0x1234, 0x1234};
    A565::BlendPixelSrcAlpha(&aus565[0], 0xFEDC, 99);
    A565::BlendPixel(&aus565[1], 0xFEDC, 99);
    EXPECT_EQ(aus565[1], aus565[0]);

    uB_UShort aus555[2] = {0x1234, 0x1234};
    A555::BlendPixelSrcAlpha(&aus555[0], 0x7EDC, 99);
    A555::BlendPixel(&aus555[1], 0x7EDC, 99);
    EXPECT_EQ(aus555[1], aus555[0]);

    uB_UInt aui32[2] = {0x00123456u, 0x00123456u};
    A32::BlendPixelSrcAlpha(&aui32[0], 0x00FEDCBAu, 99);
    A32::BlendPixel(&aui32[1], 0x00FEDCBAu, 99);
    EXPECT_EQ(aui32[1], aui32[0]);

    uB_UByte aub8[2] = {10, 10};
    A8::BlendPixelSrcAlpha(&aub8[0], 250, 99);
    A8::BlendPixel(&aub8[1], 250, 99);
    EXPECT_EQ(aub8[1], aub8[0]);

    // ARGB4444 composes the alpha instead. Over transparent at 255, the weight 127 takes 0x11 to
    // 168, which narrows to A, and the alpha to 136, which narrows to 8, so the top pixel comes
    // back.
    uB_UShort us4444 = 0x0123;
    A4444::BlendPixelSrcAlpha(&us4444, 0x8ABC, 255);
    EXPECT_EQ(0x8ABC, us4444);
}

TEST(PixelFormatsTest, ColourKeysCompareWhatEachFormatSays)
{
    // ARGB4444 compares colour bits with the key's low 16 bits: alpha bits in the key never match.
    // RGB565 compares the low 16 bits only; RGB32 and RGB555 compare the whole key; A8 the low byte.
    uB_UShort aus4444[4] = {0xF123, 0xF456, 0x0789, 0x0ABC};
    uB_UShort aus565[4] = {0x1111, 0x2222, 0x3333, 0x4444};
    uB_UInt aui32[4] = {0x11000001u, 0x22000002u, 0x33000003u, 0x44000004u};
    uB_UShort aus555[4] = {0x0001, 0x0002, 0x0003, 0x8004};
    uB_UByte aub8[4] = {1, 2, 3, 4};
    // Two pixels a row, so the block is the whole array.
    TestBitmap k16(2, 2), k32(2, 2), k8(2, 2);
    // These pitches hold two pixels a row: 4 bytes of 16-bit pixels, 8 of 32-bit and 2 of bytes.
    // The block pointer is passed directly to each call.
    k16.m_uiPitch = 4;
    k32.m_uiPitch = 8;
    k8.m_uiPitch = 2;
    // Outputs shared by all rows, each call overwriting them.
    uB_UShort q1, q2, q3, q4;
    uB_UInt u1, u2, u3, u4;
    uB_UByte b1, b2, b3, b4;
    struct Row
    {
        const char* acWhat;
        bool bResult;
        bool bWant;
    };
    // Each call runs as the array is built. bWant false means a key pixel was found. For example,
    // 0x10123 is cut to 0x0123, which equals the colour bits of 0xF123.
    const Row aRows[] = {
        {"4444: colour bits of the bottom right", A4444::ColorKeyTest4(&k16, aus4444, 0xABC, q1, q2, q3, q4), false},
        {"4444: key with alpha bits never matches", A4444::ColorKeyTest4(&k16, aus4444, 0xF123, q1, q2, q3, q4), true},
        {"4444: key above 16 bits is cut", A4444::ColorKeyTest4(&k16, aus4444, 0x10123, q1, q2, q3, q4), false},
        {"565: upper key bits are ignored", A565::ColorKeyTest4(&k16, aus565, 0xABCD4444u, q1, q2, q3, q4), false},
        {"565: no key pixel", A565::ColorKeyTest4(&k16, aus565, 0x5555, q1, q2, q3, q4), true},
        {"32: pixel top byte is ignored", A32::ColorKeyTest4(&k32, aui32, 0x000004u, u1, u2, u3, u4), false},
        {"32: key with a top byte never matches", A32::ColorKeyTest4(&k32, aui32, 0x44000004u, u1, u2, u3, u4), true},
        {"555: bit 15 of the pixel counts", A555::ColorKeyTest4(&k16, aus555, 0x0004, q1, q2, q3, q4), true},
        {"555: key with bit 15 matches", A555::ColorKeyTest4(&k16, aus555, 0x8004, q1, q2, q3, q4), false},
        {"A8: low byte of the key", A8::ColorKeyTest4(&k8, aub8, 0x1204, b1, b2, b3, b4), false},
        {"A8: no key byte", A8::ColorKeyTest4(&k8, aub8, 5, b1, b2, b3, b4), true},
    };
    // Each row reports on its own, labelled by its text.
    for (const Row& k : aRows)
        EXPECT_EQ(k.bWant, k.bResult) << k.acWhat;
}
