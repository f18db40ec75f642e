// Tests of the uB formatting engine and scanner, including comparisons with glibc on the common subset.
#include "uB_Platform.h"
#include "uB_Printf.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace
{
// Formats with uB_vsnprintf into a roomy buffer; the return value must be the text's length.
std::string Fmt(const char* pkFormat, ...)
{
    // 2048 bytes leave room for the longest output tested here, %f of DBL_MAX at 316 characters.
    char acBuf[2048];
    va_list va;
    va_start(va, pkFormat);
    const int iRet = uB_vsnprintf(acBuf, sizeof(acBuf), pkFormat, va);
    va_end(va);
    // Checking the return against strlen holds every Fmt call to the rule that, when nothing is
    // cut, the result is the number of characters written.
    EXPECT_EQ(iRet, static_cast<int>(std::strlen(acBuf))) << pkFormat;
    return acBuf;
}

// Works like Fmt but goes through the C library's vsnprintf, which serves as the reference in the
// comparison tests. Its return value is not checked.
std::string Glibc(const char* pkFormat, ...)
{
    char acBuf[2048];
    va_list va;
    va_start(va, pkFormat);
    std::vsnprintf(acBuf, sizeof(acBuf), pkFormat, va);
    va_end(va);
    return acBuf;
}

// ---- Edge cases of the engine ----

TEST(PrintfTest, BoundedBufferCutsButCountsEverything)
{
    char acBuf[8];
    // The 'Z' fill marks the bytes the call must not touch.
    std::memset(acBuf, 'Z', sizeof(acBuf));
    // With room for 4 bytes, three digits and the terminator fit, yet the return is the full
    // length 5, as if the buffer were unbounded.
    EXPECT_EQ(uB_snprintf(acBuf, 4, "%d", 12345), 5);
    EXPECT_STREQ(acBuf, "123");
    for (size_t i = 4; i < sizeof(acBuf); ++i)
        EXPECT_EQ(acBuf[i], 'Z') << i;

    // With a null buffer the call only counts, and the result is 5 whatever size is passed.
    EXPECT_EQ(uB_snprintf(nullptr, 0, "%d", 12345), 5);
    EXPECT_EQ(uB_snprintf(nullptr, 100, "%d", 12345), 5);

    std::memset(acBuf, 'Z', sizeof(acBuf));
    // Size 0 writes nothing at all, not even a terminator, so acBuf[0] keeps its 'Z'.
    EXPECT_EQ(uB_snprintf(acBuf, 0, "%d", 12345), 5);
    EXPECT_EQ(acBuf[0], 'Z');
}

TEST(PrintfTest, EveryBufferSizeStaysInsideItsBound)
{
    // The full text: %-5s pads "ab" to five characters, %d gives -12, %#x of 31 gives 0x1f, %8.2f
    // of 3.5 gives "    3.50", and hello ends it.
    const char* const pkFull = "ab   -12|0x1f|    3.50|hello";
    const int iFullLen = static_cast<int>(std::strlen(pkFull));
    for (size_t uiSize = 0; uiSize <= 40; ++uiSize)
    {
        char acBuf[48];
        std::memset(acBuf, 'Z', sizeof(acBuf));
        const int iRet = uB_snprintf(acBuf, uiSize, "%-5s%d|%#x|%8.2f|%s", "ab", -12, 31, 3.5, "hello");
        EXPECT_EQ(iRet, iFullLen) << uiSize;
        if (uiSize > 0)
        {
            // A buffer of uiSize bytes holds uiSize - 1 characters plus the terminator, capped by
            // the full length. For example, size 10 receives "ab   -12|", which is 9 characters,
            // with a zero at index 9.
            const size_t uiWritten = uiSize - 1 < static_cast<size_t>(iFullLen) ? uiSize - 1 : static_cast<size_t>(iFullLen);
            EXPECT_EQ(std::string(acBuf, uiWritten), std::string(pkFull, uiWritten)) << uiSize;
            EXPECT_EQ(acBuf[uiWritten], '\0') << uiSize;
        }
        // Bytes from uiSize on lie outside the buffer as passed and must still be 'Z'. acBuf is
        // larger than any tested size, so an overrun shows up here as a failure.
        for (size_t i = uiSize; i < sizeof(acBuf); ++i)
            ASSERT_EQ(acBuf[i], 'Z') << "size " << uiSize << " byte " << i;
    }
}

struct IntCase
{
    const char* pkFormat;
    long long llValue;
    const char* pkExpected;
};

TEST(PrintfTest, IntegerConversions)
{
    // Rows cover flags, width, precision and length modifiers. With a precision the 0 flag pads
    // with spaces, so %08.3d of 7 is five blanks and then 007.
    const IntCase akCases[] = {
        {"%5d", 42, "   42"},
        {"%-5d|", 42, "42   |"},
        {"%05d", -42, "-0042"},
        {"%+d", 5, "+5"},
        {"% d", 5, " 5"},
        {"%u", 5, "5"},
        {"%+u", 5, "5"},
        {"% u", 5, "5"},
        {"%#x", 255, "0xff"},
        {"%#X", 255, "0XFF"},
        {"%#o", 8, "010"},
        {"%#b", 5, "0b101"},
        {"%b", 0, "0"},
        {"%#x", 0, "0"},
        {"%#04x", 1, "0x01"},
        // The digits fill the width exactly, so they give way to the prefix.
        {"%#2x", 255, "0x"},
        {"%#2o", 8, "00"},
        {"%.0d", 0, ""},
        {"%5.0d|", 0, "     |"},
        {"%.3d", 7, "007"},
        {"%08.3d", 7, "     007"},
        // Left-justified numbers get no precision zeros.
        {"%-5.3d|", 7, "7    |"},
        {"%-.1d|", 0, "|"},
        {"%hhd", 255, "-1"},
        {"%hhu", 257, "1"},
        {"%hu", 65537, "1"},
        {"%hd", 32768, "-32768"},
        {"%d", INT_MIN, "-2147483648"},
        {"%i", -1, "-1"},
        {"%x", -1, "ffffffff"},
        {"%X", 0xABCDEF, "ABCDEF"},
        {"%o", 511, "777"},
        {"%b", 10, "1010"},
        {"%040d", 1, "00000000000000000000000000000001"},
        {"%.40d", 5, "00000000000000000000000000000005"},
        {"%-40d|", 1, "1                                       |"},
        {"%45d", 1, "                                            1"},
    };
    for (const IntCase& rkCase : akCases)
        EXPECT_EQ(Fmt(rkCase.pkFormat, static_cast<int>(rkCase.llValue)), rkCase.pkExpected) << rkCase.pkFormat;
    // Zero padding to width 40, like precision 40, is cut to 32 characters, while space padding in
    // %45d and %-40d reaches its full width.
    EXPECT_EQ(Fmt("%040d", 1).size(), 32U);
}

TEST(PrintfTest, LongIntegerConversions)
{
    EXPECT_EQ(Fmt("%lld", LLONG_MIN), "-9223372036854775808");
    // %ld of LONG_MAX expects 19 digits, so long is taken as 64 bits here.
    EXPECT_EQ(Fmt("%ld", LONG_MAX), "9223372036854775807");
    EXPECT_EQ(Fmt("%llu", ULLONG_MAX), "18446744073709551615");
    EXPECT_EQ(Fmt("%llx", 0x123456789ABCDEFULL), "123456789abcdef");
    // 64 binary digits do not fit the 32-character number buffer: the low 32 come out.
    EXPECT_EQ(Fmt("%llb", ULLONG_MAX), std::string(32, '1'));
    // Only the low 32 binary digits of 0x8000000000000001 come out, 31 zeros and a 1, so its top
    // bit is not shown.
    EXPECT_EQ(Fmt("%llb", 0x8000000000000001ULL), "00000000000000000000000000000001");
}

TEST(PrintfTest, StarWidthAndPrecision)
{
    EXPECT_EQ(Fmt("%*d|", 5, 42), "   42|");
    // A negative * width left-justifies with its magnitude: -5 gives "42   |".
    EXPECT_EQ(Fmt("%*d|", -5, 42), "42   |");
    EXPECT_EQ(Fmt("%.*d", 3, 7), "007");
    // A negative * precision is treated as no precision for %d, giving plain 7. For %f with -1 no
    // decimals are printed, so 3.14159 becomes 3.
    EXPECT_EQ(Fmt("%.*d", -3, 7), "7");
    EXPECT_EQ(Fmt("%.*f", -1, 3.14159), "3");
    EXPECT_EQ(Fmt("%*.*f", 8, 2, 3.14159), "    3.14");
}

TEST(PrintfTest, PointerHasSixteenUpperCaseDigits)
{
    void* pkPointer = reinterpret_cast<void*>(static_cast<uintptr_t>(0x1234abcdULL));
    // The pointer prints as 16 upper-case hex digits, zero-filled from the left: 0x1234abcd
    // becomes 000000001234ABCD.
    EXPECT_EQ(Fmt("%p", pkPointer), "000000001234ABCD");
    EXPECT_EQ(Fmt("%p", static_cast<void*>(nullptr)), "0000000000000000");
    // Width, flags and precision do not change it.
    EXPECT_EQ(Fmt("%-30p|", pkPointer), "000000001234ABCD|");
    EXPECT_EQ(Fmt("%#.3p", pkPointer), "000000001234ABCD");
    EXPECT_EQ(Fmt("%4p", reinterpret_cast<void*>(~static_cast<uintptr_t>(0))), "FFFFFFFFFFFFFFFF");
}

TEST(PrintfTest, CharactersTextsAndUnknownConversions)
{
    EXPECT_EQ(Fmt("%c%c", 'a', 'b'), "ab");
    EXPECT_EQ(Fmt("%3c|%-3c|", 'x', 'y'), "  x|y  |");
    // The 0 flag does not reach %c, so the padding stays spaces.
    EXPECT_EQ(Fmt("%03c", 'x'), "  x");
    EXPECT_EQ(Fmt("%s", "hello"), "hello");
    EXPECT_EQ(Fmt("%.3s|%7s|%-7s|", "hello", "hi", "hi"), "hel|     hi|hi     |");
    EXPECT_EQ(Fmt("%.0s|", "hello"), "|");
    // A null %s prints (null), and a precision cuts that text too: %.2s gives "(n".
    EXPECT_EQ(Fmt("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Fmt("%.2s", static_cast<const char*>(nullptr)), "(n");
    EXPECT_EQ(Fmt("100%%"), "100%");
    // Unknown conversions print themselves and leave the argument for the next one.
    EXPECT_EQ(Fmt("%e %d", 7), "e 7");
    // Each of E, g, G, n, a and k comes out as the letter alone, and the single int still reaches
    // the final %d.
    EXPECT_EQ(Fmt("%E%g%G%n%a%k|%d", 9), "EgGnak|9");
    // L is not taken as a length modifier: the text "Lf" is printed and the double is left unread.
    EXPECT_EQ(Fmt("%Lf", 1.5), "Lf");
    // A format that ends inside a conversion stops there.
    EXPECT_EQ(Fmt("abc%"), "abc");
    EXPECT_EQ(Fmt("abc%-5"), "abc");
    // The lone '.' at the end stops the output, and the argument 1 is never read.
    EXPECT_EQ(Fmt("abc%.", 1), "abc");
    EXPECT_EQ(Fmt("abc%ll"), "abc");
}

TEST(PrintfTest, PrecisionReadsNoFurtherThanItAllows)
{
    // No terminator inside the array: the precision alone bounds the read.
    const char acUnterminated[3] = {'x', 'y', 'z'};
    EXPECT_EQ(Fmt("%.3s", acUnterminated), "xyz");
    EXPECT_EQ(Fmt("%.2s", acUnterminated), "xy");
}

struct FloatCase
{
    const char* pkFormat;
    double vValue;
    const char* pkExpected;
};

TEST(PrintfTest, FloatConversionsWithinTheSmallRange)
{
    // Halves at the last kept digit round to even: 2.5 gives 2, 3.5 gives 4, and 0.5 gives 0.
    // 0.125 and 0.375 are exact in binary, so they too are ties, giving .12 and .38. 1/3 with ten
    // decimals shows zeros after the ninth digit.
    const FloatCase akCases[] = {
        {"%.2f", 3.14159, "3.14"},
        {"%f", 1.5, "1.500000"},
        {"%F", 1.5, "1.500000"},
        {"%.0f", 2.5, "2"},
        {"%.0f", 3.5, "4"},
        {"%.0f", 1.5, "2"},
        {"%.0f", 0.5, "0"},
        {"%.0f", 2.7, "3"},
        {"%.0f", -2.7, "-3"},
        {"%.12f", 0.5, "0.500000000000"},
        {"%.10f", 1.0 / 3.0, "0.3333333330"},
        {"%.1f", 0.25, "0.2"},
        {"%.1f", 0.75, "0.8"},
        {"%.2f", 0.125, "0.12"},
        {"%.2f", 0.375, "0.38"},
        {"%.2f", 0.999, "1.00"},
        {"%.2f", 9.999, "10.00"},
        {"%f", 0.0, "0.000000"},
        {"%f", -0.0, "0.000000"},
        {"%.2f", -0.001, "-0.00"},
        {"%08.2f", -3.14159, "-0003.14"},
        {"%+08.2f", 3.14159, "+0003.14"},
        {"% .1f", 2.0, " 2.0"},
        {"%-8.1f|", 2.0, "2.0     |"},
        {"%8.3f", 2.0, "   2.000"},
        {"%.9f", 0.000000001, "0.000000001"},
        {"%.3f", 12.0625, "12.062"},
        {"%f", 1e9, "1000000000.000000"},
        {"%f", -1e9, "-1000000000.000000"},
        {"%.0f", 999999999.5, "1000000000"},
        {"%#.0f", 3.0, "3"},
    };
    for (const FloatCase& rkCase : akCases)
        EXPECT_EQ(Fmt(rkCase.pkFormat, rkCase.vValue), rkCase.pkExpected) << rkCase.pkFormat << " " << rkCase.vValue;
}

TEST(PrintfTest, FloatSpecialValuesArePaddedWithSpaces)
{
    // nan and inf print in lower case even under %F. They are padded with spaces even when the 0
    // flag is given, and a + flag puts a sign before inf.
    const double vNan = std::nan("");
    const double vInf = HUGE_VAL;
    const FloatCase akCases[] = {
        {"%f", vNan, "nan"},     {"%f", vInf, "inf"},          {"%+f", vInf, "+inf"},
        {"%f", -vInf, "-inf"},   {"%6f", vNan, "   nan"},      {"%-6f|", vInf, "inf   |"},
        {"%06f", vInf, "   inf"}, {"%+06.2f", vInf, "  +inf"}, {"%F", vNan, "nan"},
    };
    for (const FloatCase& rkCase : akCases)
        EXPECT_EQ(Fmt(rkCase.pkFormat, rkCase.vValue), rkCase.pkExpected) << rkCase.pkFormat;
}

TEST(PrintfTest, SmallFloatKeepsTheThirtyTwoCharacterCap)
{
    // Zeros behind the ninth decimal fill the number buffer before anything else.
    EXPECT_EQ(Fmt("%.40f", 0.5).size(), 32U);
    // With 100 decimals of 0.5, all 32 characters kept are zeros, so even the integer digit and
    // the point are lost.
    EXPECT_EQ(Fmt("%.100f", 0.5), std::string(32, '0'));
    // 1e10 is beyond 1e9 and takes the big-float path: the integer part and the point stay, and
    // the fraction is cut to 31 zeros, 43 characters in all.
    EXPECT_EQ(Fmt("%.100f", 1e10), "10000000000." + std::string(31, '0'));
    // Zero padding to width 40 also stops at 32 characters.
    EXPECT_EQ(Fmt("%040f", 1.5).size(), 32U);
}

// ---- Floats beyond +-1e9 print every digit ----

TEST(PrintfTest, BigFloatsPrintTheirNumber)
{
    // Beyond 1e9 the digits are the exact decimal value of the double: 1e23 is stored as
    // 99999999999999991611392. Exact halves round to even: 4294967296.5 gives ...296, 4294967297.5
    // gives ...298, and 1e10 + 0.25 gives .2.
    const FloatCase akCases[] = {
        {"%f", 2e9, "2000000000.000000"},
        {"%f", -2e9, "-2000000000.000000"},
        {"%.2f", 1500000000.25, "1500000000.25"},
        {"%.0f", 4294967296.5, "4294967296"},
        {"%.0f", 4294967297.5, "4294967298"},
        {"%.1f", 1e10 + 0.25, "10000000000.2"},
        {"%.1f", 1e10 + 0.75, "10000000000.8"},
        {"%.3f", 1e10 + 0.9999, "10000000001.000"},
        {"%.12f", 1e10 + 0.5, "10000000000.500000000000"},
        {"%.0f", 18446744073709551616.0, "18446744073709551616"},
        {"%.0f", 1e22, "10000000000000000000000"},
        {"%.0f", 1e23, "99999999999999991611392"},
        {"%+.0f", 2e9, "+2000000000"},
        {"% .0f", 2e9, " 2000000000"},
        {"%15.0f|", 2e9, "     2000000000|"},
        {"%-15.0f|", 2e9, "2000000000     |"},
        {"%015.0f", -2e9, "-00002000000000"},
        {"%.0f", 3.4028234663852886e38, "340282346638528859811704183484516925440"},
    };
    for (const FloatCase& rkCase : akCases)
        EXPECT_EQ(Fmt(rkCase.pkFormat, rkCase.vValue), rkCase.pkExpected) << rkCase.pkFormat;

    const std::string kMax = Fmt("%f", DBL_MAX);
    // DBL_MAX has 309 integer digits, and the point plus six decimals makes 316 characters.
    EXPECT_EQ(kMax.size(), 309U + 7U);
    EXPECT_EQ(kMax, Glibc("%f", DBL_MAX));
    EXPECT_EQ(Fmt("%f", -DBL_MAX), Glibc("%f", -DBL_MAX));
}

TEST(PrintfTest, BigFloatFractionIsCappedButKeepsThePoint)
{
    const std::string kText = Fmt("%.40f", 1e10);
    EXPECT_EQ(kText, "10000000000." + std::string(31, '0'));
}

TEST(PrintfTest, BigFloatsMatchGlibcExactly)
{
    // The fixed seed makes the 4000 values the same on every run, so a failure can be repeated.
    std::mt19937_64 kRng(1234);
    const char* const apkFormats[] = {"%f", "%.0f", "%.1f", "%.3f", "%.9f", "%+f", "%30.2f", "%-30.1f|", "%032.0f", "% .4f"};
    for (int i = 0; i < 4000; ++i)
    {
        // Random mantissa and sign, exponent from 2^30 up to the largest finite double.
        const uint64_t ullExp = 1023U + 30U + kRng() % (2046U - 1023U - 30U + 1U);
        // The biased exponent spans 1053 to 2046, that is 2^30 to 2^1023. 2047, which encodes inf
        // and nan, is never drawn. The mask keeps the random sign bit and the 52 mantissa bits.
        const uint64_t ullBits = (kRng() & 0x800FFFFFFFFFFFFFULL) | (ullExp << 52);
        double vValue;
        std::memcpy(&vValue, &ullBits, sizeof(vValue));
        // Exponents near 2^30 also give values below 1e9; those follow the small rules.
        if (std::fabs(vValue) <= 1e9)
            continue;
        for (const char* pkFormat : apkFormats)
            ASSERT_EQ(Fmt(pkFormat, vValue), Glibc(pkFormat, vValue)) << pkFormat << " " << vValue;
    }
}

TEST(PrintfTest, FloatsReadBackAsTheSameValue)
{
    std::mt19937 kRng(99);
    int iChecked = 0;
    for (int i = 0; i < 200000; ++i)
    {
        const uint32_t uiBits = static_cast<uint32_t>(kRng());
        float fValue;
        std::memcpy(&fValue, &uiBits, sizeof(fValue));
        // Only finite floats of magnitude 1 or more are checked. Their exponent field must lie in
        // 127 to 254, which is about half of all random bit patterns, hence the bound of 90000
        // below.
        if (!std::isfinite(fValue) || std::fabs(fValue) < 1.0f)
            continue;
        // Six decimals carry every float of 1e9 and more; below, nine are needed.
        const char* pkFormat = std::fabs(fValue) > 1e9f ? "%f" : "%.9f";
        const std::string kText = Fmt(pkFormat, static_cast<double>(fValue));
        float fOurs = 0.0f;
        // The text must read back to the same float through uB_sscanf, through strtof, and through
        // strtod narrowed to float, so the printed digits are enough for each of these readers.
        ASSERT_EQ(uB_sscanf(kText.c_str(), "%f", &fOurs), 1) << kText;
        ASSERT_EQ(fOurs, fValue) << kText;
        ASSERT_EQ(std::strtof(kText.c_str(), nullptr), fValue) << kText;
        ASSERT_EQ(static_cast<float>(std::strtod(kText.c_str(), nullptr)), fValue) << kText;
        ++iChecked;
    }
    EXPECT_GT(iChecked, 90000);

    for (float fValue : {FLT_MAX, -FLT_MAX, 1e9f, 1.0000001e9f, 3e38f, 16777217.0f * 1024.0f})
    {
        const std::string kText = Fmt("%f", static_cast<double>(fValue));
        float fOurs = 0.0f;
        ASSERT_EQ(uB_sscanf(kText.c_str(), "%f", &fOurs), 1);
        EXPECT_EQ(fOurs, fValue) << kText;
        EXPECT_EQ(std::strtof(kText.c_str(), nullptr), fValue) << kText;
    }
}

// ---- The standard subset against glibc ----

unsigned int DigitCount(unsigned long long ullValue, unsigned int uiBase)
{
    // Counts digits in the given base, with 1 for zero: 255 in base 16 has 2 and 8 in base 8 has
    // 2.
    unsigned int uiCount = 1;
    while (ullValue >= uiBase)
    {
        ullValue /= uiBase;
        ++uiCount;
    }
    return uiCount;
}

// Known differences from C: left-justified numbers get no precision zeros; the hash flag's prefix
// takes the place of digits that fill the field, and for octal with a precision C merges the
// prefix into leading zeros.
bool IsDeviation(unsigned int uiBase, unsigned long long ullValue, bool bHash, bool bZeroPad, bool bLeft,
                 int iWidth, int iPrec)
{
    // Left-justified with a precision, C adds zeros up to the precision and the engine does not.
    // Such rows are skipped whenever the precision would add a zero, or when the value is 0, which
    // the engine then prints as nothing.
    if (bLeft && iPrec >= 0 && (ullValue == 0U || static_cast<int>(DigitCount(ullValue, uiBase)) < iPrec))
        return true;
    if (!bHash || uiBase == 10U)
        return false;
    // C folds the octal prefix 0 into the precision zeros, so every octal row with both # and a
    // precision is skipped.
    if (uiBase == 8U && iPrec >= 0)
        return true;
    // With value 0 or with a precision, a hash row of base 8 or 16 that reaches this point is
    // expected to match the C library.
    if (ullValue == 0U || iPrec >= 0)
        return false;
    const int iDigits = static_cast<int>(DigitCount(ullValue, uiBase));
    // The length of the prefix that gives way when the digits fill the field: 2 for 0x and 1 for
    // the octal 0.
    const int iGiveWay = uiBase == 16U ? 2 : 1;
    if (bZeroPad && !bLeft)
        return iWidth >= iDigits && iWidth - iDigits < iGiveWay;
    // Without zero padding only an exact fit differs, as %#2x of 255 printing "0x" shows.
    return iDigits == iWidth;
}

TEST(PrintfTest, IntegersMatchGlibc)
{
    const char acConversions[] = {'d', 'i', 'u', 'x', 'X', 'o'};
    const char* const apkLengths[] = {"", "hh", "h", "l", "ll"};
    const int aiWidths[] = {-1, 1, 3, 8, 12};
    const int aiPrecisions[] = {-1, 0, 1, 5, 12};
    const long long allValues[] = {0,         1,         -1,        7,        8,         42,
                                   -42,       255,       256,       65535,    65537,     INT_MAX,
                                   INT_MIN,   1234567,   -1234567,  LLONG_MAX, LLONG_MIN, 4294967295LL,
                                   0x7F,      -128,      0xABCDEF};
    const char acFlagChars[] = {'-', '+', ' ', '#', '0'};
    int iCompared = 0;
    for (char cConv : acConversions)
    {
        const bool bSigned = cConv == 'd' || cConv == 'i';
        const unsigned int uiBase = (cConv == 'x' || cConv == 'X') ? 16U : cConv == 'o' ? 8U : 10U;
        for (const char* pkLength : apkLengths)
        {
            // Each of the 5 bits switches one of the flags - + space # 0 on, so the 32 values give
            // every subset of them.
            for (unsigned int uiFlagSet = 0; uiFlagSet < 32U; ++uiFlagSet)
            {
                std::string kFlags;
                for (unsigned int b = 0; b < 5U; ++b)
                    if (uiFlagSet & (1U << b))
                        kFlags += acFlagChars[b];
                for (int iWidth : aiWidths)
                {
                    for (int iPrec : aiPrecisions)
                    {
                        std::string kFormat = "%" + kFlags;
                        // A width or precision of -1 means that part is left out of the format.
                        if (iWidth >= 0)
                            kFormat += std::to_string(iWidth);
                        if (iPrec >= 0)
                            kFormat += "." + std::to_string(iPrec);
                        kFormat += pkLength;
                        kFormat += cConv;
                        kFormat += "|";
                        for (long long llValue : allValues)
                        {
                            // The value that the length modifier keeps, as the digits show it.
                            long long llKept = llValue;
                            if (std::strcmp(pkLength, "hh") == 0)
                                llKept = bSigned ? static_cast<signed char>(llValue) : static_cast<unsigned char>(llValue);
                            else if (std::strcmp(pkLength, "h") == 0)
                                llKept = bSigned ? static_cast<short>(llValue) : static_cast<unsigned short>(llValue);
                            else if (*pkLength == 0)
                                llKept = bSigned ? static_cast<long long>(static_cast<int>(llValue))
                                                 : static_cast<long long>(static_cast<unsigned int>(llValue));
                            // Signed negatives are negated in unsigned arithmetic, so LLONG_MIN
                            // needs no signed overflow: -42 shows as 42. For unsigned conversions
                            // the kept bits stand as they are, so -1 under %u is 4294967295.
                            const unsigned long long ullShown = (bSigned && llKept < 0)
                                                                    ? 0ULL - static_cast<unsigned long long>(llKept)
                                                                    : static_cast<unsigned long long>(llKept);
                            if (IsDeviation(uiBase, ullShown, kFlags.find('#') != std::string::npos,
                                                kFlags.find('0') != std::string::npos,
                                                kFlags.find('-') != std::string::npos, iWidth, iPrec))
                                continue;
                            std::string kOurs;
                            std::string kTheirs;
                            // l and ll pass the long long, and every other length passes an int,
                            // matching the type each conversion reads.
                            if (pkLength[0] == 'l')
                            {
                                kOurs = Fmt(kFormat.c_str(), llValue);
                                kTheirs = Glibc(kFormat.c_str(), llValue);
                            }
                            else
                            {
                                kOurs = Fmt(kFormat.c_str(), static_cast<int>(llValue));
                                kTheirs = Glibc(kFormat.c_str(), static_cast<int>(llValue));
                            }
                            ASSERT_EQ(kOurs, kTheirs) << kFormat << " of " << llValue;
                            ++iCompared;
                        }
                    }
                }
            }
        }
    }
    // The lower bound shows that the loops ran and that the deviation filter did not skip most of
    // the rows.
    EXPECT_GT(iCompared, 300000);
}

TEST(PrintfTest, CharactersAndTextsMatchGlibc)
{
    const char* const apkFlags[] = {"", "-", "0", "-0"};
    const int aiWidths[] = {-1, 0, 1, 5, 10};
    const int aiPrecisions[] = {-1, 0, 2, 10};
    // The texts include an empty one and ones longer than some precisions, so both padding and
    // cutting are compared.
    const char* const apkTexts[] = {"", "a", "hello", "hello world"};
    for (const char* pkFlags : apkFlags)
    {
        for (int iWidth : aiWidths)
        {
            std::string kBase = std::string("%") + pkFlags + (iWidth >= 0 ? std::to_string(iWidth) : "");
            const std::string kCharFormat = kBase + "c|";
            // A space and '%' are passed to %c to show they come out as plain data.
            for (char c : {'x', ' ', '%'})
                ASSERT_EQ(Fmt(kCharFormat.c_str(), c), Glibc(kCharFormat.c_str(), c)) << kCharFormat;
            for (int iPrec : aiPrecisions)
            {
                const std::string kFormat = kBase + (iPrec >= 0 ? "." + std::to_string(iPrec) : "") + "s|";
                for (const char* pkText : apkTexts)
                    ASSERT_EQ(Fmt(kFormat.c_str(), pkText), Glibc(kFormat.c_str(), pkText)) << kFormat;
            }
        }
    }
}

// True when the digits behind the requested precision are within reach of an exact half, where
// the engine's double arithmetic may round the other way than glibc's exact decimal expansion.
bool IsNearHalf(double vValue, int iPrec)
{
    char acExact[512];
    // The C library prints |vValue| with its exact decimal digits. The 8 digits just past iPrec
    // are read as an integer, where 50000000 is exactly half a unit of the last kept digit. For
    // example, 2.5 at precision 0 gives 50000000 and is skipped.
    std::snprintf(acExact, sizeof(acExact), "%.60f", std::fabs(vValue));
    const char* pkPoint = std::strchr(acExact, '.');
    long lRest = 0;
    for (int i = 1; i <= 8; ++i)
        lRest = lRest * 10 + (pkPoint[iPrec + i] - '0');
    return std::labs(lRest - 50000000L) <= 200;
}

TEST(PrintfTest, FloatsMatchGlibcWithinTheSmallRange)
{
    std::mt19937 kRng(7);
    // Magnitudes from 1e-6 to 1e9 are drawn log-uniformly, so every decade is covered about
    // equally.
    std::uniform_real_distribution<double> kLog(-6.0, 9.0);
    double avValues[400];
    size_t uiCount = 0;
    // The fixed values include 1e9 itself and 999999999.0 just below it, each stored with its
    // negation: 22 of the 400 slots.
    for (double vFixed : {1.0, 0.1, 0.5, 123.456, 999999999.0, 1e9, 0.001, 42.0, 3.14159265358979, 2.5, 1e-7})
    {
        avValues[uiCount++] = vFixed;
        avValues[uiCount++] = -vFixed;
    }
    while (uiCount < sizeof(avValues) / sizeof(avValues[0]))
    {
        const double vValue = std::pow(10.0, kLog(kRng));
        avValues[uiCount++] = (kRng() & 1U) ? vValue : -vValue;
    }

    const char* const apkFlags[] = {"", "-", "+", " ", "0", "+0", "- "};
    const int aiWidths[] = {-1, 5, 12, 20};
    const int aiPrecisions[] = {-1, 0, 1, 2, 3, 6, 9};
    int iCompared = 0;
    for (const char* pkFlags : apkFlags)
    {
        for (int iWidth : aiWidths)
        {
            for (int iPrec : aiPrecisions)
            {
                const std::string kFormat = std::string("%") + pkFlags + (iWidth >= 0 ? std::to_string(iWidth) : "") +
                                            (iPrec >= 0 ? "." + std::to_string(iPrec) : "") + "f|";
                for (double vValue : avValues)
                {
                    // -1 stands for no precision, where %f uses its default of 6 decimals.
                    if (IsNearHalf(vValue, iPrec >= 0 ? iPrec : 6))
                        continue;
                    ASSERT_EQ(Fmt(kFormat.c_str(), vValue), Glibc(kFormat.c_str(), vValue)) << kFormat << " "
                                                                                              << vValue;
                    ++iCompared;
                }
            }
        }
    }
    EXPECT_GT(iCompared, 70000);
}

// ---- Other outputs ----

void CollectChar(char c, void* pArg) { static_cast<std::string*>(pArg)->push_back(c); }

TEST(PrintfTest, FunctionOutputGetsEveryCharacterButTheZero)
{
    std::string kCollected;
    // The function receives 15 characters. 2.25 at one decimal is an exact half and rounds to
    // even, giving 2.2.
    EXPECT_EQ(fctprintf(CollectChar, &kCollected, "[%5s|%-3d|%.1f]", "ab", 7, 2.25), 15);
    EXPECT_EQ(kCollected, "[   ab|7  |2.2]");
    kCollected.clear();
    // The zero character from %c is counted in the result, 3, but is not passed to the function.
    EXPECT_EQ(fctprintf(CollectChar, &kCollected, "a%cb", 0), 3);
    EXPECT_EQ(kCollected, "ab");
    // With no function the call still returns the count.
    EXPECT_EQ(fctprintf(nullptr, nullptr, "%d", 123), 3);
}

TEST(PrintfTest, UnboundedBuffers)
{
    char acBuf[64];
    EXPECT_EQ(uB_sprintf(acBuf, "%s-%05d-%X", "id", 42, 0xBEEF), 13);
    EXPECT_STREQ(acBuf, "id-00042-BEEF");
    EXPECT_EQ(sprintf_(acBuf, "%.3f", 2.0), 5);
    EXPECT_STREQ(acBuf, "2.000");
    // snprintf_ with size 3 keeps "12" and still returns the full length 4.
    EXPECT_EQ(snprintf_(acBuf, 3, "%d", 1234), 4);
    EXPECT_STREQ(acBuf, "12");
}

TEST(PrintfTest, ConsoleOutputGoesToStandardOutput)
{
    testing::internal::CaptureStdout();
    const int iRet = uB_printf("x=%d %s%c", 12, "ok", '\n');
    // printf_ of a zero character counts 1 but writes nothing, so the captured text holds only the
    // first call's output.
    const int iRet2 = printf_("%c", 0);
    const std::string kOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(iRet, 8);
    EXPECT_EQ(iRet2, 1);
    EXPECT_EQ(kOut, "x=12 ok\n");
}

TEST(PrintfTest, FormattingAllocatesNothing)
{
    char acBuf[512];
    const size_t uiAllocs = uB_GetNumAllocs();
    const size_t uiUsed = uB_GetUsedMemory();
    // The calls include 1e300, which takes the big-float path, and a word scan. Neither may change
    // the block count or the used bytes.
    uB_snprintf(acBuf, sizeof(acBuf), "%d %s %f %f %p %x", -5, "t", 3.5, 1e300, static_cast<void*>(acBuf), 9U);
    int iValue = 0;
    char acWord[8];
    uB_sscanf("12 word", "%d %7s", &iValue, acWord);
    EXPECT_EQ(uB_GetNumAllocs(), uiAllocs);
    EXPECT_EQ(uB_GetUsedMemory(), uiUsed);
}

// ---- Scanning ----

struct ScanIntCase
{
    const char* pkInput;
    const char* pkFormat;
    int iRet;
    unsigned long long ullStored;  // low iBytes bytes of the destination; the rest keep the fill
    int iBytes;
};

TEST(ScanfTest, IntegerConversions)
{
    // %d accepts a 0x prefix, and a leading + fails with 0. A lone - or blanks still count as one
    // conversion storing 0. Width 3 includes the sign, so -12345 gives -12. Values that are too
    // wide keep their low bits: 300 under %hhd gives 44 and 4294967296 under %d gives 0.
    const ScanIntCase akCases[] = {
        {"42", "%d", 1, 42, 4},
        {"0x1F", "%d", 1, 31, 4},
        {"0X1f", "%u", 1, 31, 4},
        {"-7", "%u", 1, 0xFFFFFFF9U, 4},
        {"abc", "%d", 0, 0, 0},
        {"  -15xyz", "%d", 1, static_cast<uint32_t>(-15), 4},
        {"+5", "%d", 0, 0, 0},
        {"-", "%d", 1, 0, 4},
        {"   ", "%d", 1, 0, 4},
        {"ff", "%x", 1, 255, 4},
        {"FF", "%X", 1, 255, 4},
        {"17", "%o", 1, 15, 4},
        {"19", "%o", 1, 17, 4},
        {"101", "%b", 1, 5, 4},
        {"017", "%i", 1, 17, 4},
        {"12345", "%3d", 1, 123, 4},
        {"-12345", "%3d", 1, static_cast<uint32_t>(-12), 4},
        {"300", "%hhd", 1, 44, 1},
        {"70000", "%hu", 1, 4464, 2},
        {"-1", "%hd", 1, 0xFFFF, 2},
        {"-9223372036854775808", "%ld", 1, 0x8000000000000000ULL, 8},
        {"18446744073709551615", "%llu", 1, ULLONG_MAX, 8},
        {"4294967296", "%d", 1, 0, 4},
        {"7", "%p", 0, 0, 0},
        {"7", "%%", 0, 0, 0},
        {"5", "x%d", 0, 0, 0},
        {"x5", "x%d", 1, 5, 4},
    };
    for (const ScanIntCase& rkCase : akCases)
    {
        // The 0x55 fill tells the bytes a conversion wrote apart from those it left alone.
        const unsigned long long ullFill = 0x5555555555555555ULL;
        unsigned long long ullDest = ullFill;
        const int iRet = uB_sscanf(rkCase.pkInput, rkCase.pkFormat, &ullDest);
        EXPECT_EQ(iRet, rkCase.iRet) << rkCase.pkInput << " " << rkCase.pkFormat;
        unsigned long long ullExpected = ullFill;
        if (rkCase.iBytes == 8)
            ullExpected = rkCase.ullStored;
        else if (rkCase.iBytes > 0)
        {
            // For example, iBytes 2 gives the mask 0xFFFF: the upper six bytes must keep the fill
            // and the low two must equal ullStored.
            const unsigned long long ullMask = (1ULL << (8 * rkCase.iBytes)) - 1U;
            ullExpected = (ullFill & ~ullMask) | (rkCase.ullStored & ullMask);
        }
        EXPECT_EQ(ullDest, ullExpected) << rkCase.pkInput << " " << rkCase.pkFormat;
    }
}

TEST(ScanfTest, NoInputGivesMinusOne)
{
    int iValue = 3;
    // Empty input, null input and a null format each return -1 and leave the destination
    // unwritten.
    EXPECT_EQ(uB_sscanf("", "%d", &iValue), -1);
    EXPECT_EQ(uB_sscanf(nullptr, "%d", &iValue), -1);
    EXPECT_EQ(uB_sscanf("5", nullptr), -1);
    EXPECT_EQ(iValue, 3);
}

TEST(ScanfTest, SeveralConversions)
{
    int a = -1;
    int b = -1;
    EXPECT_EQ(uB_sscanf("12 34", "%d %d", &a, &b), 2);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    a = b = -1;
    // The comma stops the second %d, so only one value is stored and b keeps -1.
    EXPECT_EQ(uB_sscanf("12,34", "%d %d", &a, &b), 1);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -1);
    a = b = -1;
    EXPECT_EQ(uB_sscanf("12,34", "%d,%d", &a, &b), 2);
    EXPECT_EQ(b, 34);
    a = b = -1;
    EXPECT_EQ(uB_sscanf("1 \t\r\n 2", "%d %d", &a, &b), 2);
    EXPECT_EQ(b, 2);
    a = b = -1;
    EXPECT_EQ(uB_sscanf("12", "%d %d", &a, &b), 1);
    EXPECT_EQ(b, -1);
    a = b = -1;
    // A format that ends inside a conversion ends the scan.
    EXPECT_EQ(uB_sscanf("12 34", "%d %", &a), 1);
    EXPECT_EQ(uB_sscanf("12 34", "%d %l", &a), 1);
}

struct ScanFloatCase
{
    const char* pkInput;
    int iRet;
    double vExpected;
};

TEST(ScanfTest, FloatConversions)
{
    // An overflowing exponent gives inf and an underflowing one gives 0. 0e followed by a huge
    // exponent stays 0. Thirty leading zeros scaled by 1e30 give exactly 1.0. "1.2.3" and "abc"
    // return 0 and leave 99 in place.
    const ScanFloatCase akCases[] = {
        {"3.25", 1, 3.25},
        {"1.5e3", 1, 1500.0},
        {"-0.25", 1, -0.25},
        {"1e-3", 1, 0.001},
        {"2.5E-1", 1, 0.25},
        {".5", 1, 0.5},
        {"7.", 1, 7.0},
        {"  12.5abc", 1, 12.5},
        {"-", 1, 0.0},
        {"1.2.3", 0, 99.0},
        {"abc", 0, 99.0},
        {"1e400", 1, HUGE_VAL},
        {"1e-400", 1, 0.0},
        {"0e99999999999999999999", 1, 0.0},
        {"0.000000000000000000000000000001e30", 1, 1.0},
    };
    for (const ScanFloatCase& rkCase : akCases)
    {
        float fValue = 99.0f;
        double vValue = 99.0;
        EXPECT_EQ(uB_sscanf(rkCase.pkInput, "%f", &fValue), rkCase.iRet) << rkCase.pkInput;
        // The expected value is narrowed to float, so 1e400 compares as float inf.
        EXPECT_EQ(fValue, static_cast<float>(rkCase.vExpected)) << rkCase.pkInput;
        EXPECT_EQ(uB_sscanf(rkCase.pkInput, "%lf", &vValue), rkCase.iRet) << rkCase.pkInput;
        EXPECT_EQ(vValue, rkCase.vExpected) << rkCase.pkInput;
    }

    // A failed float ends the scan: nothing behind it is converted.
    float fFirst = 0.0f;
    int iAfter = -1;
    EXPECT_EQ(uB_sscanf("1.2.3 4", "%f %d", &fFirst, &iAfter), 0);
    EXPECT_EQ(iAfter, -1);
}

TEST(ScanfTest, CharactersAndWords)
{
    char c = '?';
    // %c takes the next character even when it is a blank.
    EXPECT_EQ(uB_sscanf(" x", "%c", &c), 1);
    EXPECT_EQ(c, ' ');
    int iValue = 0;
    c = '?';
    EXPECT_EQ(uB_sscanf("5 x", "%d %c", &iValue, &c), 2);
    EXPECT_EQ(c, 'x');
    // At the end of the input nothing is taken and the destination keeps its value.
    c = '?';
    EXPECT_EQ(uB_sscanf("5", "%d%c", &iValue, &c), 1);
    EXPECT_EQ(c, '?');

    char acWord[16];
    EXPECT_EQ(uB_sscanf("  hello world", "%s", acWord), 1);
    EXPECT_STREQ(acWord, "hello");
    char acSecond[16];
    // A tab separates the words, just as a space does.
    EXPECT_EQ(uB_sscanf("hello\tworld", "%s %s", acWord, acSecond), 2);
    EXPECT_STREQ(acSecond, "world");
    // Nothing to take: the destination is not touched. Blanks alone make an empty word.
    std::strcpy(acWord, "stale");
    EXPECT_EQ(uB_sscanf("12", "%d%s", &iValue, acWord), 1);
    EXPECT_STREQ(acWord, "stale");
    EXPECT_EQ(uB_sscanf("12  ", "%d%s", &iValue, acWord), 2);
    EXPECT_STREQ(acWord, "");
}

TEST(ScanfTest, WordWidthBoundsTheWrite)
{
    struct WidthCase
    {
        const char* pkFormat;
        const char* pkExpected;
    };
    const WidthCase akCases[] = {
        {"%10s", "abcdefghij"}, {"%1s", "a"}, {"%20s", "abcdefghijklmnopqrst"}, {"%25s", "abcdefghijklmnopqrst"}};
    for (const WidthCase& rkCase : akCases)
    {
        char acDest[32];
        std::memset(acDest, 'Z', sizeof(acDest));
        // %25s stops at the end of the word, 20 characters, so the width is a limit and not a
        // count. Every byte past the terminator must still be 'Z'.
        EXPECT_EQ(uB_sscanf("  abcdefghijklmnopqrst tail", rkCase.pkFormat, acDest), 1);
        EXPECT_STREQ(acDest, rkCase.pkExpected);
        const size_t uiUsed = std::strlen(rkCase.pkExpected) + 1;
        for (size_t i = uiUsed; i < sizeof(acDest); ++i)
            ASSERT_EQ(acDest[i], 'Z') << rkCase.pkFormat << " byte " << i;
    }

    // The rest of a cut word stays for the next conversion.
    char acHead[4];
    char acTail[8];
    // acHead has room for 3 characters plus the terminator, which %3s fills exactly.
    EXPECT_EQ(uB_sscanf("abcdef", "%3s%s", acHead, acTail), 2);
    EXPECT_STREQ(acHead, "abc");
    EXPECT_STREQ(acTail, "def");

    // A '*' width takes its value from the arguments, as in printing.
    char acStar[8];
    EXPECT_EQ(uB_sscanf("abcdef", "%*s", 2, acStar), 1);
    EXPECT_STREQ(acStar, "ab");
}

// Scanning that agrees with glibc by definition: decimal, unsigned, hexadecimal and octal
// integers without '+' and floats without a '+' exponent.
TEST(ScanfTest, MatchesGlibc)
{
    struct IntCmp
    {
        const char* pkInput;
        const char* pkFormat;
    };
    const IntCmp akInts[] = {
        {"42", "%d"},         {"-17", "%d"},       {"   123 ", "%d"},  {"12abc", "%d"},     {"abc", "%d"},
        {"4294967295", "%u"}, {"-1", "%u"},        {"ff", "%x"},      {"FF", "%X"},        {"0x1f", "%x"},
        {"0X1F", "%x"},       {"17", "%o"},        {"2147483647", "%d"}, {"-2147483648", "%d"}, {"123456", "%3d"},
        {"\t\n 99", "%d"},    {"7 8", "%d"},       {"-0", "%d"},      {"00042", "%d"},     {"x", "%u"},
        {"", "%d"},           {"12,34", "%d,"},
    };
    for (const IntCmp& rkCase : akInts)
    {
        // Both sides start at -99, so a case that stores nothing still compares equal only if
        // neither reader writes.
        int iOurs = -99;
        int iTheirs = -99;
        EXPECT_EQ(uB_sscanf(rkCase.pkInput, rkCase.pkFormat, &iOurs), std::sscanf(rkCase.pkInput, rkCase.pkFormat, &iTheirs))
            << rkCase.pkInput;
        EXPECT_EQ(iOurs, iTheirs) << rkCase.pkInput << " " << rkCase.pkFormat;
    }

    const char* const apkLongs[] = {"9223372036854775807", "-9223372036854775808", "123456789012", "-5"};
    for (const char* pkInput : apkLongs)
    {
        long long llOurs = 0;
        long long llTheirs = 1;
        EXPECT_EQ(uB_sscanf(pkInput, "%lld", &llOurs), std::sscanf(pkInput, "%lld", &llTheirs));
        EXPECT_EQ(llOurs, llTheirs) << pkInput;
    }

    // Up to 15 significant digits and one scaling by an exact power of ten, doubles are exact too;
    // longer mantissas are accumulated in double precision and only floats are exact.
    const char* const apkFloats[] = {"3.25",  "-0.5", "1.5e3", "1e-3",   "1E2",   "2.5e-1", "  7.125xyz",
                                     "0.1",   "100",  ".5",    "1e10",   "-1e-5", "123456.789", "0.3",
                                     "65504.0", "3.4028234663852886e38", "1e-38", "1.17549435e-38",
                                     "340282346638528859811704183484516925440.000000"};
    // The first 15 entries, through 65504.0, are also compared as doubles. The longer mantissas
    // after them are compared only as floats.
    const size_t uiExactDoubles = 15;
    for (size_t i = 0; i < sizeof(apkFloats) / sizeof(apkFloats[0]); ++i)
    {
        const char* pkInput = apkFloats[i];
        float fOurs = 0.0f;
        float fTheirs = 1.0f;
        EXPECT_EQ(uB_sscanf(pkInput, "%f", &fOurs), std::sscanf(pkInput, "%f", &fTheirs));
        EXPECT_EQ(fOurs, fTheirs) << pkInput;
        if (i >= uiExactDoubles)
            continue;
        double vOurs = 0.0;
        double vTheirs = 1.0;
        EXPECT_EQ(uB_sscanf(pkInput, "%lf", &vOurs), std::sscanf(pkInput, "%lf", &vTheirs));
        EXPECT_EQ(vOurs, vTheirs) << pkInput;
    }

    const IntCmp akWords[] = {{"  hello world", "%s"}, {"abcdef", "%3s"}, {"x", "%c"}, {" x", "%c"}, {"a\tb", "%s"}};
    for (const IntCmp& rkCase : akWords)
    {
        // Both buffers are zeroed, so EXPECT_STREQ compares defined text even if a reader stores
        // nothing.
        char acOurs[16] = {};
        char acTheirs[16] = {};
        EXPECT_EQ(uB_sscanf(rkCase.pkInput, rkCase.pkFormat, acOurs), std::sscanf(rkCase.pkInput, rkCase.pkFormat, acTheirs));
        EXPECT_STREQ(acOurs, acTheirs) << rkCase.pkInput << " " << rkCase.pkFormat;
    }

    // The pairs include a comma that a format space does not match, and a third number that
    // neither reader takes.
    const IntCmp akPairs[] = {{"12 34", "%d %d"}, {"12\t\n34", "%d %d"}, {"12,34", "%d,%d"},
                              {"12,34", "%d %d"}, {"1 2 3", "%d %d"},    {"ff 10", "%x %o"}};
    for (const IntCmp& rkCase : akPairs)
    {
        int aiOurs[2] = {-1, -1};
        int aiTheirs[2] = {-1, -1};
        EXPECT_EQ(uB_sscanf(rkCase.pkInput, rkCase.pkFormat, &aiOurs[0], &aiOurs[1]),
                  std::sscanf(rkCase.pkInput, rkCase.pkFormat, &aiTheirs[0], &aiTheirs[1]))
            << rkCase.pkInput;
        EXPECT_EQ(aiOurs[0], aiTheirs[0]) << rkCase.pkInput;
        EXPECT_EQ(aiOurs[1], aiTheirs[1]) << rkCase.pkInput;
    }
}
}  // namespace
