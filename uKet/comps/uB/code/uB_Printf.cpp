// Formatting engine and scanner of the uB library: printing to console, buffers and callbacks, and sscanf.
#include "uB_Printf.h"

#include "uB_Platform.h"

#include <cstdint>
#include <cstring>

namespace
{
// Conversion flags, one bit each.
const unsigned int FLAGS_ZEROPAD = 0x1U;
const unsigned int FLAGS_LEFT = 0x2U;
const unsigned int FLAGS_PLUS = 0x4U;
const unsigned int FLAGS_SPACE = 0x8U;
const unsigned int FLAGS_HASH = 0x10U;
const unsigned int FLAGS_UPPERCASE = 0x20U;
const unsigned int FLAGS_CHAR = 0x40U;
const unsigned int FLAGS_SHORT = 0x80U;
const unsigned int FLAGS_LONG = 0x100U;
const unsigned int FLAGS_LONG_LONG = 0x200U;
// Set whenever a '.' is parsed, even with no digits behind it, so an explicit precision of 0 can
// be told apart from no precision at all.
const unsigned int FLAGS_PRECISION = 0x400U;

// One number (digits, padding zeros, prefix, sign) is assembled in this many characters.
const size_t cuiNumberBufferSize = 32U;
// Floats beyond +-1e9 keep all their integer digits (a double has at most 309) besides the
// fraction and sign, so they get a buffer of their own.
const size_t cuiBigFloatBufferSize = cuiNumberBufferSize + 320U;
// Values beyond this bound take the exact path, whose fraction part is capped at 31 digits.
const double cvSmallFloatLimit = 1e9;
const unsigned int cuiBigFloatMaxPrecision = 31U;
// Fractions are computed with at most this many digits; further requested digits are zeros.
const unsigned int cuiMaxComputedDecimals = 9U;

// Indexed by the fraction precision only after it has been clamped to cuiMaxComputedDecimals, so
// indices 0 to 9 are the only ones used.
const double avPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Every output goes through one of these sinks. p_vsnprintf calls it once per produced character
// with idx counting up from 0, even past maxlen, and once more with a 0 terminator. The sink
// decides whether to store, print or drop each character.
typedef void (*out_fct_type)(char character, void* buffer, size_t idx, size_t maxlen);

// Carries a user callback and its argument through the buffer pointer of the sink interface, for
// _out_fct.
struct out_fct_wrap_type
{
    void (*fct)(char character, void* arg);
    void* arg;
};

// Stores only below maxlen, so output beyond the buffer is still counted by the caller's idx but
// is dropped here.
void _out_buffer(char character, void* buffer, size_t idx, size_t maxlen)
{
    if (idx < maxlen)
        static_cast<char*>(buffer)[idx] = character;
}

// Used when no buffer is given: nothing is written, but the returned length is still counted.
void _out_null(char, void*, size_t, size_t) {}

// The final terminator call of p_vsnprintf carries a 0, which is not printed.
void _out_char(char character, void*, size_t, size_t)
{
    if (character != 0)
        uB_PlatformCharOut(character);
}

// The terminating 0 is not forwarded to the callback. Here buffer is the out_fct_wrap_type that
// fctprintf set up.
void _out_fct(char character, void* buffer, size_t, size_t)
{
    if (character != 0)
    {
        const out_fct_wrap_type* pkWrap = static_cast<const out_fct_wrap_type*>(buffer);
        pkWrap->fct(character, pkWrap->arg);
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The base of an integer conversion, printed or read: x and X 16, o 8, b 2, d, i and u 10.
unsigned int IntegerBase(char cConversion)
{
    switch (cConversion)
    {
    case 'x':
    case 'X': return 16U;
    case 'o': return 8U;
    case 'b': return 2U;
    default: return 10U;
    }
}

// Reads decimal digits, saturating so that an absurd width cannot wrap around.
unsigned int ReadUInt(const char*& rpkFormat)
{
    unsigned int uiValue = 0U;
    while (IsDigit(*rpkFormat))
    {
        const unsigned int uiDigit = static_cast<unsigned int>(*rpkFormat - '0');
        // The check is made before multiplying, so the value stops at 0x7FFFFFFF: "99999999999"
        // yields 2147483647 instead of wrapping.
        uiValue = (uiValue > (0x7FFFFFFFU - uiDigit) / 10U) ? 0x7FFFFFFFU : uiValue * 10U + uiDigit;
        ++rpkFormat;
    }
    return uiValue;
}

// Writes buf (held in reverse order, uiLen characters) with space padding up to uiWidth.
size_t _out_rev(out_fct_type out, char* buffer, size_t idx, size_t maxlen, const char* pkBuf, size_t uiLen,
                unsigned int uiWidth, unsigned int uiFlags)
{
    // Remembered so that left-justified padding counts only the characters this call emitted.
    const size_t uiStartIdx = idx;
    // Leading spaces are only for right-justified fields without zero padding. With FLAGS_ZEROPAD
    // the callers have already put the zeros into the buffer.
    if (!(uiFlags & FLAGS_LEFT) && !(uiFlags & FLAGS_ZEROPAD))
    {
        for (size_t i = uiLen; i < uiWidth; ++i)
            out(' ', buffer, idx++, maxlen);
    }
    // The buffer is built least significant character first, so it is emitted from its end.
    while (uiLen > 0U)
        out(pkBuf[--uiLen], buffer, idx++, maxlen);
    if (uiFlags & FLAGS_LEFT)
    {
        while (idx - uiStartIdx < uiWidth)
            out(' ', buffer, idx++, maxlen);
    }
    return idx;
}

// Completes a digit string built in reverse by adding, behind the digits, the precision and
// zero-padding zeros, the # prefix and the sign, then passes it to _out_rev. Every addition is
// capped at cuiNumberBufferSize, the size of the caller's array, and once it is full the prefix
// and sign are left out.
size_t _ntoa_format(out_fct_type out, char* buffer, size_t idx, size_t maxlen, char* pBuf, size_t uiLen,
                    bool bNegative, unsigned int uiBase, unsigned int uiPrec, unsigned int uiWidth,
                    unsigned int uiFlags)
{
    if (!(uiFlags & FLAGS_LEFT))
    {
        // A sign will take one column, so zero padding stops one short. Example %05d of -42: the
        // width becomes 4, "24" is padded to "2400", the '-' is added, and the reversed output is
        // "-0042".
        if (uiWidth && (uiFlags & FLAGS_ZEROPAD) && (bNegative || (uiFlags & (FLAGS_PLUS | FLAGS_SPACE))))
            --uiWidth;
        // Precision is a minimum digit count: %.4d of 7 gives "0007".
        while (uiLen < uiPrec && uiLen < cuiNumberBufferSize)
            pBuf[uiLen++] = '0';
        while ((uiFlags & FLAGS_ZEROPAD) && uiLen < uiWidth && uiLen < cuiNumberBufferSize)
            pBuf[uiLen++] = '0';
    }

    if (uiFlags & FLAGS_HASH)
    {
        // When the digits exactly fill the field, leading digits make room for the prefix.
        if (!(uiFlags & FLAGS_PRECISION) && uiLen && (uiLen == uiPrec || uiLen == uiWidth))
        {
            --uiLen;
            if (uiLen && uiBase == 16U)
                --uiLen;
        }
        // Base 8 gets only the leading '0'. Bases 2 and 16 also get their letter, and for X that
        // letter is upper case.
        if (uiBase == 16U && uiLen < cuiNumberBufferSize)
            pBuf[uiLen++] = (uiFlags & FLAGS_UPPERCASE) ? 'X' : 'x';
        else if (uiBase == 2U && uiLen < cuiNumberBufferSize)
            pBuf[uiLen++] = 'b';
        if (uiLen < cuiNumberBufferSize)
            pBuf[uiLen++] = '0';
    }

    if (uiLen < cuiNumberBufferSize)
    {
        if (bNegative)
            pBuf[uiLen++] = '-';
        else if (uiFlags & FLAGS_PLUS)
            pBuf[uiLen++] = '+';
        else if (uiFlags & FLAGS_SPACE)
            pBuf[uiLen++] = ' ';
    }
    return _out_rev(out, buffer, idx, maxlen, pBuf, uiLen, uiWidth, uiFlags);
}

// Turns a magnitude into digits of the given base, least significant first and at most 32 of them,
// then hands them to _ntoa_format.
size_t _ntoa_long_long(out_fct_type out, char* buffer, size_t idx, size_t maxlen, unsigned long long ullValue,
                       bool bNegative, unsigned int uiBase, unsigned int uiPrec, unsigned int uiWidth,
                       unsigned int uiFlags)
{
    char acBuf[cuiNumberBufferSize];
    size_t uiLen = 0U;

    // So %#x of 0 prints "0" rather than "0x0".
    if (ullValue == 0U)
        uiFlags &= ~FLAGS_HASH;

    // An explicit precision with a value of 0 prints no digit at all.
    if (!(uiFlags & FLAGS_PRECISION) || ullValue)
    {
        do
        {
            // Digits above 9 become letters, upper case when FLAGS_UPPERCASE is set; 255 in base
            // 16 gives 'f','f'.
            const char cDigit = static_cast<char>(ullValue % uiBase);
            acBuf[uiLen++] = cDigit < 10 ? static_cast<char>('0' + cDigit)
                                         : static_cast<char>(((uiFlags & FLAGS_UPPERCASE) ? 'A' : 'a') + cDigit - 10);
            ullValue /= uiBase;
        } while (ullValue && uiLen < cuiNumberBufferSize);
    }
    return _ntoa_format(out, buffer, idx, maxlen, acBuf, uiLen, bNegative, uiBase, uiPrec, uiWidth, uiFlags);
}

// Appends the decimal digits of an integer-valued double of any finite magnitude, least significant
// first, by long division of its exact binary value by 1e9.
size_t AppendBigIntegerDigits(double vMagnitude, char* pBuf, size_t uiLen, size_t uiCap)
{
    uint64_t ullBits;
    std::memcpy(&ullBits, &vMagnitude, sizeof(ullBits));
    // A finite double is its mantissa times 2^(biased exponent - 1075), where 1075 is the bias
    // 1023 plus the 52 fraction bits.
    const int iExp = static_cast<int>((ullBits >> 52) & 0x7FFU) - 1075;
    // Normal numbers carry an implicit leading 1 above the 52 stored bits.
    const uint64_t ullMant = (ullBits & ((1ULL << 52) - 1U)) | (1ULL << 52);
    if (iExp < 0)
    {
        // Only called for values of 2^64 and more, which have a non-negative exponent.
        return uiLen;
    }

    // 2^1024 needs 32 limbs; the mantissa may straddle one more.
    uint32_t auiLimbs[34] = {};
    // The 53-bit mantissa is placed at bit iExp of a little-endian array of 32-bit limbs and can
    // cover up to three of them. The largest finite exponent, 971, puts it at limb 30, so the
    // highest limb used is 32.
    const int iLimb = iExp / 32;
    const int iShift = iExp % 32;
    auiLimbs[iLimb] = static_cast<uint32_t>(ullMant << iShift);
    auiLimbs[iLimb + 1] = static_cast<uint32_t>(ullMant >> (32 - iShift));
    // A shift by 64 would be undefined, so a mantissa aligned to a limb boundary leaves the third
    // limb 0.
    auiLimbs[iLimb + 2] = iShift == 0 ? 0U : static_cast<uint32_t>(ullMant >> (64 - iShift));
    int iCount = iLimb + 3;
    while (iCount > 0 && auiLimbs[iCount - 1] == 0U)
        --iCount;

    // Each pass divides the whole number by 1e9 from the top limb down, leaving the quotient in
    // place and a remainder of up to nine decimal digits. Example: 2^64 = 18446744073709551616
    // yields the chunks 709551616, 446744073 and 18, appended least significant digit first.
    while (iCount > 0)
    {
        uint64_t ullRem = 0U;
        for (int i = iCount - 1; i >= 0; --i)
        {
            const uint64_t ullCur = (ullRem << 32) | auiLimbs[i];
            auiLimbs[i] = static_cast<uint32_t>(ullCur / 1000000000U);
            ullRem = ullCur % 1000000000U;
        }
        while (iCount > 0 && auiLimbs[iCount - 1] == 0U)
            --iCount;
        // Inner chunks have exactly nine digits; the most significant one has no leading zeros.
        for (int iDigit = 0; iDigit < 9 && uiLen < uiCap; ++iDigit)
        {
            // Once the quotient is 0 this is the top chunk, and its digits stop when the remainder
            // runs out, so no leading zeros appear; the top chunk still writes at least one digit.
            if (iCount == 0 && ullRem == 0U && iDigit > 0)
                break;
            pBuf[uiLen++] = static_cast<char>('0' + ullRem % 10U);
            ullRem /= 10U;
        }
    }
    return uiLen;
}

// Prints a double in fixed notation into a reversed buffer. It stores the fraction digits with
// their precision zeros, the point, the integer digits, any zero padding and the sign, and then
// _out_rev emits them in order.
size_t _ftoa(out_fct_type out, char* buffer, size_t idx, size_t maxlen, double vValue, unsigned int uiPrec,
             unsigned int uiWidth, unsigned int uiFlags)
{
    // Only NaN compares unequal to itself. The special texts are stored reversed for _out_rev, and
    // zero padding is dropped so that they are padded with spaces.
    if (vValue != vValue)
        return _out_rev(out, buffer, idx, maxlen, "nan", 3U, uiWidth, uiFlags & ~FLAGS_ZEROPAD);
    // Values beyond the largest finite double are infinities, and "fni-" prints as "-inf". 'F'
    // takes this same path, so these texts stay lower case.
    if (vValue < -1.7976931348623157e308)
        return _out_rev(out, buffer, idx, maxlen, "fni-", 4U, uiWidth, uiFlags & ~FLAGS_ZEROPAD);
    if (vValue > 1.7976931348623157e308)
    {
        return _out_rev(out, buffer, idx, maxlen, (uiFlags & FLAGS_PLUS) ? "fni+" : "fni",
                        (uiFlags & FLAGS_PLUS) ? 4U : 3U, uiWidth, uiFlags & ~FLAGS_ZEROPAD);
    }

    char acBuf[cuiBigFloatBufferSize];
    size_t uiLen = 0U;

    bool bNegative = false;
    // Negative zero does not compare below 0.0, so it prints without a '-'.
    if (vValue < 0.0)
    {
        bNegative = true;
        vValue = 0.0 - vValue;
    }
    // Beyond +-1e9 the integer digits are produced exactly and are not cut to the number buffer.
    const bool bBig = vValue > cvSmallFloatLimit;

    // An absent precision means six fraction digits.
    if (!(uiFlags & FLAGS_PRECISION))
        uiPrec = 6U;
    if (bBig && uiPrec > cuiBigFloatMaxPrecision)
        uiPrec = cuiBigFloatMaxPrecision;
    // Requested digits beyond nine are zeros placed first in the reversed buffer, so they are
    // printed last. Example %.12f: three '0' are stored and uiPrec drops to 9.
    while (uiLen < cuiNumberBufferSize && uiPrec > cuiMaxComputedDecimals)
    {
        acBuf[uiLen++] = '0';
        --uiPrec;
    }
    // A full buffer may stop the zeros early; the power table still has only ten entries.
    if (uiPrec > cuiMaxComputedDecimals)
        uiPrec = cuiMaxComputedDecimals;

    // Below 2^64 the integer part fits a 64-bit word (within +-1e9 even 32 bits); above, the
    // value is an integer and its digits come from the exact binary value.
    const bool bHuge = vValue >= 18446744073709551616.0;
    // For values of 2^64 and more the integer part comes from AppendBigIntegerDigits and the
    // fraction is taken as 0, since such doubles are whole numbers.
    uint64_t ullWhole = bHuge ? 0U : static_cast<uint64_t>(vValue);
    // vTmp is the fraction scaled to the requested digits, ullFrac its integer part, and vDiff
    // what is left for rounding. Example 3.14159 at %.2f: vTmp is about 14.159, ullFrac 14 and
    // vDiff about 0.159.
    const double vTmp = bHuge ? 0.0 : (vValue - static_cast<double>(ullWhole)) * avPow10[uiPrec];
    uint64_t ullFrac = static_cast<uint64_t>(vTmp);
    const double vDiff = vTmp - static_cast<double>(ullFrac);

    // With no fraction digits the rounding goes straight into the integer part, so 2.5 prints as 2
    // and 3.5 as 4.
    if (uiPrec == 0U)
    {
        // Exact halves round to even.
        if (vDiff > 0.5 || (vDiff == 0.5 && (ullWhole & 1U)))
            ++ullWhole;
    }
    else
    {
        if (vDiff > 0.5)
        {
            ++ullFrac;
            // Rounding may carry into the integer part. For 0.9996 at %.3f, 999 plus one reaches
            // 1000, which turns into fraction 0 and integer 1, giving "1.000".
            if (static_cast<double>(ullFrac) >= avPow10[uiPrec])
            {
                ullFrac = 0U;
                ++ullWhole;
            }
        }
        else if (vDiff == 0.5 && (ullFrac == 0U || (ullFrac & 1U)))
        {
            // An exact half rounds up when the truncated fraction is 0 or odd.
            ++ullFrac;
        }

        // At least one fraction digit is written, and uiCount tracks how many positions are still
        // left for leading fraction zeros. Example: ullFrac 5 at precision 3 stores '5','0','0',
        // which prints as "005".
        unsigned int uiCount = uiPrec;
        while (uiLen < cuiNumberBufferSize)
        {
            --uiCount;
            acBuf[uiLen++] = static_cast<char>('0' + ullFrac % 10U);
            ullFrac /= 10U;
            if (ullFrac == 0U)
                break;
        }
        while (uiLen < cuiNumberBufferSize && uiCount-- > 0U)
            acBuf[uiLen++] = '0';
        // With precision 0 no point is written, and # does not change that.
        if (uiLen < cuiNumberBufferSize)
            acBuf[uiLen++] = '.';
    }

    // Keep room for the sign behind the integer digits.
    const size_t uiIntCap = bBig ? cuiBigFloatBufferSize - 1U : cuiNumberBufferSize;
    // Small values stop their integer digits at cuiNumberBufferSize, a limit shared with the
    // fraction. Big values may use the large buffer up to one slot short of its end.
    if (bHuge)
    {
        uiLen = AppendBigIntegerDigits(vValue, acBuf, uiLen, uiIntCap);
    }
    else
    {
        // At least one integer digit is written, so 0.5 prints as "0.500000".
        while (uiLen < uiIntCap)
        {
            acBuf[uiLen++] = static_cast<char>('0' + ullWhole % 10U);
            ullWhole /= 10U;
            if (ullWhole == 0U)
                break;
        }
    }

    // Uses the same sign-aware zero padding as integers, limited to the small buffer size.
    if (!(uiFlags & FLAGS_LEFT) && (uiFlags & FLAGS_ZEROPAD))
    {
        if (uiWidth && (bNegative || (uiFlags & (FLAGS_PLUS | FLAGS_SPACE))))
            --uiWidth;
        while (uiLen < uiWidth && uiLen < cuiNumberBufferSize)
            acBuf[uiLen++] = '0';
    }

    // The big path always has this slot free, since its integer digits stop one short of the end.
    if (uiLen < (bBig ? cuiBigFloatBufferSize : cuiNumberBufferSize))
    {
        if (bNegative)
            acBuf[uiLen++] = '-';
        else if (uiFlags & FLAGS_PLUS)
            acBuf[uiLen++] = '+';
        else if (uiFlags & FLAGS_SPACE)
            acBuf[uiLen++] = ' ';
    }
    return _out_rev(out, buffer, idx, maxlen, acBuf, uiLen, uiWidth, uiFlags);
}

// Drives all formatting. It copies plain characters and parses each %-specification as flags,
// width, precision and length, then dispatches on the conversion character. idx counts every
// character the full output needs, whether or not the sink stored it, and is returned.
int p_vsnprintf(out_fct_type out, char* buffer, const size_t maxlen, const char* format, va_list va)
{
    size_t idx = 0U;

    // A null buffer switches to counting only.
    if (buffer == nullptr)
        out = _out_null;
    if (format == nullptr)
        format = "";

    while (*format)
    {
        if (*format != '%')
        {
            out(*format, buffer, idx++, maxlen);
            ++format;
            continue;
        }
        ++format;

        unsigned int uiFlags = 0U;
        // Flags may come in any order and may repeat.
        for (bool bFlag = true; bFlag;)
        {
            switch (*format)
            {
            case '0': uiFlags |= FLAGS_ZEROPAD; ++format; break;
            case '-': uiFlags |= FLAGS_LEFT; ++format; break;
            case '+': uiFlags |= FLAGS_PLUS; ++format; break;
            case ' ': uiFlags |= FLAGS_SPACE; ++format; break;
            case '#': uiFlags |= FLAGS_HASH; ++format; break;
            default: bFlag = false; break;
            }
        }

        unsigned int uiWidth = 0U;
        if (IsDigit(*format))
        {
            uiWidth = ReadUInt(format);
        }
        else if (*format == '*')
        {
            // A negative starred width means left justification with its magnitude, so * given -5
            // acts as %-5.
            const int iWidth = va_arg(va, int);
            if (iWidth < 0)
            {
                uiFlags |= FLAGS_LEFT;
                uiWidth = 0U - static_cast<unsigned int>(iWidth);
            }
            else
            {
                uiWidth = static_cast<unsigned int>(iWidth);
            }
            ++format;
        }

        unsigned int uiPrecision = 0U;
        if (*format == '.')
        {
            uiFlags |= FLAGS_PRECISION;
            ++format;
            if (IsDigit(*format))
            {
                uiPrecision = ReadUInt(format);
            }
            else if (*format == '*')
            {
                const int iPrec = va_arg(va, int);
                // A negative starred precision counts as 0, while the precision flag stays set.
                uiPrecision = iPrec > 0 ? static_cast<unsigned int>(iPrec) : 0U;
                ++format;
            }
        }

        // Only l, ll, h and hh are recognised; any other letter is taken as the conversion itself.
        // ll also sets the l bit and hh the h bit, and the argument readers test ll before l and
        // hh before h.
        switch (*format)
        {
        case 'l':
            uiFlags |= FLAGS_LONG;
            ++format;
            if (*format == 'l')
            {
                uiFlags |= FLAGS_LONG_LONG;
                ++format;
            }
            break;
        case 'h':
            uiFlags |= FLAGS_SHORT;
            ++format;
            if (*format == 'h')
            {
                uiFlags |= FLAGS_CHAR;
                ++format;
            }
            break;
        default: break;
        }

        // A format that ends inside a conversion ends the output; nothing behind the 0 is read.
        if (*format == 0)
            break;

        switch (*format)
        {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'b':
        {
            const unsigned int uiBase = IntegerBase(*format);
            // Base 10 has no # prefix, and only d and i print a + or space sign.
            if (uiBase == 10U)
                uiFlags &= ~FLAGS_HASH;
            if (*format == 'X')
                uiFlags |= FLAGS_UPPERCASE;
            const bool bSigned = *format == 'd' || *format == 'i';
            if (!bSigned)
                uiFlags &= ~(FLAGS_PLUS | FLAGS_SPACE);
            // A given precision replaces zero padding with leading zeros up to the precision.
            if (uiFlags & FLAGS_PRECISION)
                uiFlags &= ~FLAGS_ZEROPAD;

            if (bSigned)
            {
                long long llValue;
                // Arguments are read at their promoted type: char and short come in as int and are
                // cut back to their width, so %hhd of 300 prints 44.
                if (uiFlags & FLAGS_LONG_LONG)
                    llValue = va_arg(va, long long);
                else if (uiFlags & FLAGS_LONG)
                    llValue = va_arg(va, long);
                else if (uiFlags & FLAGS_CHAR)
                    llValue = static_cast<signed char>(va_arg(va, int));
                else if (uiFlags & FLAGS_SHORT)
                    llValue = static_cast<short>(va_arg(va, int));
                else
                    llValue = va_arg(va, int);
                // Magnitude in unsigned arithmetic, so the most negative value is exact.
                const unsigned long long ullMagnitude =
                    llValue < 0 ? 0ULL - static_cast<unsigned long long>(llValue) : static_cast<unsigned long long>(llValue);
                idx = _ntoa_long_long(out, buffer, idx, maxlen, ullMagnitude, llValue < 0, uiBase, uiPrecision,
                                      uiWidth, uiFlags);
            }
            else
            {
                unsigned long long ullValue;
                if (uiFlags & FLAGS_LONG_LONG)
                    ullValue = va_arg(va, unsigned long long);
                else if (uiFlags & FLAGS_LONG)
                    ullValue = va_arg(va, unsigned long);
                else if (uiFlags & FLAGS_CHAR)
                    ullValue = static_cast<unsigned char>(va_arg(va, unsigned int));
                else if (uiFlags & FLAGS_SHORT)
                    ullValue = static_cast<unsigned short>(va_arg(va, unsigned int));
                else
                    ullValue = va_arg(va, unsigned int);
                idx = _ntoa_long_long(out, buffer, idx, maxlen, ullValue, false, uiBase, uiPrecision, uiWidth,
                                      uiFlags);
            }
            ++format;
            break;
        }
        // Floats arrive promoted to double, and F prints exactly like f.
        case 'f':
        case 'F':
            idx = _ftoa(out, buffer, idx, maxlen, va_arg(va, double), uiPrecision, uiWidth, uiFlags);
            ++format;
            break;
        case 'c':
        {
            // uiLen stands for the one character, so width minus one spaces go before or after it:
            // %3c of 'a' gives "  a".
            unsigned int uiLen = 1U;
            if (!(uiFlags & FLAGS_LEFT))
            {
                while (uiLen++ < uiWidth)
                    out(' ', buffer, idx++, maxlen);
            }
            out(static_cast<char>(va_arg(va, int)), buffer, idx++, maxlen);
            if (uiFlags & FLAGS_LEFT)
            {
                while (uiLen++ < uiWidth)
                    out(' ', buffer, idx++, maxlen);
            }
            ++format;
            break;
        }
        case 's':
        {
            const char* pkText = va_arg(va, const char*);
            if (pkText == nullptr)
                pkText = "(null)";
            // With a precision the text need not be terminated within it: never look further.
            size_t uiLen = 0U;
            while ((!(uiFlags & FLAGS_PRECISION) || uiLen < uiPrecision) && pkText[uiLen] != 0)
                ++uiLen;
            if (!(uiFlags & FLAGS_LEFT))
            {
                for (size_t i = uiLen; i < uiWidth; ++i)
                    out(' ', buffer, idx++, maxlen);
            }
            for (size_t i = 0U; i < uiLen; ++i)
                out(pkText[i], buffer, idx++, maxlen);
            if (uiFlags & FLAGS_LEFT)
            {
                for (size_t i = uiLen; i < uiWidth; ++i)
                    out(' ', buffer, idx++, maxlen);
            }
            ++format;
            break;
        }
        case 'p':
        {
            // Always exactly 16 upper-case digits, whatever width, precision or flags were given.
            const uintptr_t uxPointer = reinterpret_cast<uintptr_t>(va_arg(va, void*));
            // Zero padding to width 16 fills all digits, and no "0x" prefix is added.
            idx = _ntoa_long_long(out, buffer, idx, maxlen, static_cast<unsigned long long>(uxPointer), false, 16U,
                                  0U, 16U, FLAGS_ZEROPAD | FLAGS_UPPERCASE);
            ++format;
            break;
        }
        // Flags or a width given with %% are ignored.
        case '%':
            out('%', buffer, idx++, maxlen);
            ++format;
            break;
        default:
            // Unknown conversions print their character and take no argument.
            out(*format, buffer, idx++, maxlen);
            ++format;
            break;
        }
    }

    // The terminator goes at idx, or on the last slot when the output was cut. With maxlen 0 the
    // index wraps to the largest size_t, which _out_buffer does not store. The terminator is not
    // counted in the returned idx.
    out(0, buffer, idx < maxlen ? idx : maxlen - 1U, maxlen);
    // This is the length the complete output needs, so a result of maxlen or more means the buffer
    // holds a truncated copy.
    return static_cast<int>(idx);
}

// ---- Scanning ----

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Ends a number or word: a blank or the terminating 0.
bool IsEnd(char c) { return c == 0 || IsBlank(c); }

// Blanks are space, tab, LF and CR only.
const char* SkipBlanks(const char* pkS)
{
    while (IsBlank(*pkS))
        ++pkS;
    return pkS;
}

// Stores the low bytes of a 64-bit value into an integer of the length modifier's width.
void StoreInteger(void* pDest, unsigned long long ullValue, unsigned int uiFlags)
{
    // l and ll both store 8 bytes, and without a length modifier 4 bytes are stored. The value is
    // converted to the narrower type first, so the stored bits do not depend on byte order.
    if (uiFlags & FLAGS_LONG)
    {
        std::memcpy(pDest, &ullValue, 8U);
    }
    else if (uiFlags & FLAGS_CHAR)
    {
        const uint8_t ubValue = static_cast<uint8_t>(ullValue);
        std::memcpy(pDest, &ubValue, 1U);
    }
    else if (uiFlags & FLAGS_SHORT)
    {
        const uint16_t usValue = static_cast<uint16_t>(ullValue);
        std::memcpy(pDest, &usValue, 2U);
    }
    else
    {
        const uint32_t uiValue = static_cast<uint32_t>(ullValue);
        std::memcpy(pDest, &uiValue, 4U);
    }
}

// Parses an integer from *rpkS; wraps around in 64 bits like the value * base +- digit folding.
unsigned long long _aton_long_long(const char*& rpkS, unsigned int uiBase, unsigned int uiWidth)
{
    // Leading blanks are always skipped, and only '-' is taken as a sign, not '+'.
    const char* pkS = SkipBlanks(rpkS);
    // The width limits the characters taken behind the blanks (sign and prefix included).
    const char* const pkLimit = uiWidth ? pkS + uiWidth : nullptr;
    // Without a width every position has room.
    auto bRoom = [&](const char* pkAt) { return pkLimit == nullptr || pkAt < pkLimit; };

    bool bNegative = false;
    if (*pkS == '-' && bRoom(pkS))
    {
        bNegative = true;
        ++pkS;
    }
    // A 0x or 0X prefix switches to base 16 for any integer conversion, but only if its x lies
    // inside the width.
    if (pkS[0] == '0' && (pkS[1] == 'x' || pkS[1] == 'X') && bRoom(pkS + 1))
    {
        uiBase = 16U;
        pkS += 2;
    }

    unsigned long long ullValue = 0U;
    // Stops at a blank, the end, the width limit or a character that is not a digit; rpkS then
    // points at that character.
    while (!IsEnd(*pkS) && bRoom(pkS))
    {
        const char c = *pkS;
        unsigned int uiDigit;
        if (IsDigit(c))
            uiDigit = static_cast<unsigned int>(c - '0');
        else if (uiBase == 16U && c >= 'a' && c <= 'f')
            uiDigit = static_cast<unsigned int>(c - 'a' + 10);
        else if (uiBase == 16U && c >= 'A' && c <= 'F')
            uiDigit = static_cast<unsigned int>(c - 'A' + 10);
        else
            break;
        // Overflow wraps modulo 2^64, and StoreInteger keeps only the bytes of the width asked
        // for.
        ullValue = ullValue * uiBase + uiDigit;
        ++pkS;
    }
    rpkS = pkS;
    // Negating in unsigned arithmetic gives the two's-complement bits, so "-1" read with %u stores
    // 0xFFFFFFFF.
    return bNegative ? 0ULL - ullValue : ullValue;
}

// Multiplies by 10^iExp with exact powers of ten (10^22 is the largest exact double power).
double ScaleByPow10(double vValue, long long llExp)
{
    static const double avExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Zero stays zero and keeps its sign, without looping over a huge exponent.
    if (vValue == 0.0)
        return vValue;
    if (llExp >= 0)
    {
        // Takes steps of 1e22 until at most 22 remain. Once the value overflows to infinity the
        // loop stops and the infinity is returned.
        while (llExp > 22 && vValue <= 1.7976931348623157e308)
        {
            vValue *= 1e22;
            llExp -= 22;
        }
        return llExp > 22 ? vValue : vValue * avExact[llExp];
    }
    // Dividing by an exact power is exact-rounded where multiplying by 10^-n would not be.
    llExp = -llExp;
    // Divides down in steps, and a value that underflows to 0 ends the loop. Example: exponent -30
    // divides by 1e22 and then by 1e8.
    while (llExp > 22 && vValue != 0.0)
    {
        vValue /= 1e22;
        llExp -= 22;
    }
    return llExp > 22 ? vValue : vValue / avExact[llExp];
}

// Parses a decimal float; false (and *rpkS unchanged) on a second decimal point.
bool read_double(const char*& rpkS, unsigned int uiWidth, double& rvResult)
{
    // Uses the same blank skipping and width rule as the integer parser.
    const char* pkS = SkipBlanks(rpkS);
    const char* const pkLimit = uiWidth ? pkS + uiWidth : nullptr;
    auto bRoom = [&](const char* pkAt) { return pkLimit == nullptr || pkAt < pkLimit; };

    bool bNegative = false;
    if (*pkS == '-' && bRoom(pkS))
    {
        bNegative = true;
        ++pkS;
    }

    double vMantissa = 0.0;
    long long llFracDigits = 0;
    long long llExp = 0;
    bool bPoint = false;
    while (!IsEnd(*pkS) && bRoom(pkS))
    {
        const char c = *pkS;
        if (IsDigit(c))
        {
            // All digits go into one double, and the point only counts how many of them were
            // fractional; the exponent is applied once at the end.
            vMantissa = vMantissa * 10.0 + (c - '0');
            if (bPoint)
                ++llFracDigits;
            ++pkS;
        }
        else if (c == '.')
        {
            if (bPoint)
                return false;
            bPoint = true;
            ++pkS;
        }
        else if (c == 'e' || c == 'E')
        {
            // Only '-' is taken as an exponent sign, and an exponent with no digits counts as 0.
            ++pkS;
            bool bExpNegative = false;
            if (*pkS == '-' && bRoom(pkS))
            {
                bExpNegative = true;
                ++pkS;
            }
            // Saturate: anything this large is 0 or infinite anyway.
            while (IsDigit(*pkS) && bRoom(pkS))
            {
                if (llExp < 100000)
                    llExp = llExp * 10 + (*pkS - '0');
                ++pkS;
            }
            if (bExpNegative)
                llExp = -llExp;
            // The exponent ends the number.
            break;
        }
        else
        {
            break;
        }
    }

    // Example "1.25e2": the mantissa is 125 with two fraction digits and exponent 2, so it is
    // scaled by 10^0 to give 125.
    const double vValue = ScaleByPow10(vMantissa, llExp - llFracDigits);
    rvResult = bNegative ? -vValue : vValue;
    rpkS = pkS;
    return true;
}
}  // namespace

// Prints to the console and returns the number of characters printed.
int printf_(const char* format, ...)
{
    va_list va;
    va_start(va, format);
    const int iRet = vprintf_(format, va);
    va_end(va);
    return iRet;
}

int sprintf_(char* buffer, const char* format, ...)
{
    va_list va;
    va_start(va, format);
    // The largest size_t means no bound, so the caller's buffer must hold the whole output and its
    // terminator.
    const int iRet = p_vsnprintf(_out_buffer, buffer, static_cast<size_t>(-1), format, va);
    va_end(va);
    return iRet;
}

int snprintf_(char* buffer, size_t count, const char* format, ...)
{
    va_list va;
    va_start(va, format);
    // Stores at most count - 1 characters plus the terminator and returns the full length.
    const int iRet = vsnprintf_(buffer, count, format, va);
    va_end(va);
    return iRet;
}

int vprintf_(const char* format, va_list va)
{
    // A non-null buffer is needed; with null, p_vsnprintf would switch to _out_null and print
    // nothing.
    char cDummy = 0;
    return p_vsnprintf(_out_char, &cDummy, static_cast<size_t>(-1), format, va);
}

int vsnprintf_(char* buffer, size_t count, const char* format, va_list va)
{
    return p_vsnprintf(_out_buffer, buffer, count, format, va);
}

int uB_printf(const char* format, ...)
{
    va_list va;
    va_start(va, format);
    const int iRet = vprintf_(format, va);
    va_end(va);
    return iRet;
}

int uB_vprintf(const char* format, va_list va) { return vprintf_(format, va); }

int uB_snprintf(char* buffer, size_t bufsz, const char* format, ...)
{
    va_list va;
    va_start(va, format);
    const int iRet = vsnprintf_(buffer, bufsz, format, va);
    va_end(va);
    return iRet;
}

int uB_vsnprintf(char* buffer, size_t bufsz, const char* format, va_list va)
{
    return vsnprintf_(buffer, bufsz, format, va);
}

int uB_sprintf(char* buffer, const char* format, ...)
{
    va_list va;
    va_start(va, format);
    // A bound of 0x7FFFFFFF stands in for a real size, so the buffer must hold the whole output.
    const int iRet = vsnprintf_(buffer, 0x7FFFFFFFU, format, va);
    va_end(va);
    return iRet;
}

int uB_vsprintf(char* buffer, const char* format, va_list va) { return vsnprintf_(buffer, 0x7FFFFFFFU, format, va); }

int fctprintf(void (*out)(char character, void* arg), void* arg, const char* format, ...)
{
    va_list va;
    va_start(va, format);
    // The callback and its argument travel through the buffer pointer to _out_fct.
    out_fct_wrap_type kWrap = {out, arg};
    // Without a function only the length is computed.
    char* pBuffer = out != nullptr ? reinterpret_cast<char*>(&kWrap) : nullptr;
    const int iRet = p_vsnprintf(_out_fct, pBuffer, static_cast<size_t>(-1), format, va);
    va_end(va);
    return iRet;
}

int uB_sscanf(const char* buffer, const char* format, ...)
{
    va_list va;
    va_start(va, format);
    const int iRet = uB_vsscanf(buffer, format, va);
    va_end(va);
    return iRet;
}

// Matches the input against the format: literal characters must match, blanks match runs of
// blanks, and each % conversion stores into the next pointer argument. It stops at the first
// mismatch and returns the number of conversions that consumed input, or -1 for null arguments or
// empty input.
int uB_vsscanf(const char* s, const char* format, va_list va)
{
    if (s == nullptr || format == nullptr || *s == 0)
        return -1;

    int iCount = 0;
    while (*format)
    {
        if (*format != '%')
        {
            // A format blank facing a non-blank input character falls through to the literal
            // comparison below and ends the scan.
            if (IsBlank(*format) && IsBlank(*s))
            {
                // A blank of the format takes any run of blanks of the input.
                ++format;
                s = SkipBlanks(s);
                continue;
            }
            // A literal that meets another character or the end of the input ends the scan with
            // the count so far.
            if (*format != *s)
                return iCount;
            ++format;
            ++s;
            continue;
        }
        ++format;

        // Read like a printing conversion, so that the same specifications parse the same way.
        unsigned int uiFlags = 0U;
        // Flags are skipped and have no effect on reading; uiFlags only collects the length
        // modifier.
        while (*format == '0' || *format == '-' || *format == '+' || *format == ' ' || *format == '#')
            ++format;
        unsigned int uiWidth = 0U;
        if (IsDigit(*format))
        {
            uiWidth = ReadUInt(format);
        }
        else if (*format == '*')
        {
            const int iWidth = va_arg(va, int);
            // A negative starred width counts by its magnitude.
            uiWidth = iWidth < 0 ? 0U - static_cast<unsigned int>(iWidth) : static_cast<unsigned int>(iWidth);
            ++format;
        }
        if (*format == '.')
        {
            ++format;
            if (IsDigit(*format))
            {
                // The precision is parsed only so that the specification ends in the right place,
                // and its value is not used. A starred one still consumes its argument.
                ReadUInt(format);
            }
            else if (*format == '*')
            {
                (void)va_arg(va, int);
                ++format;
            }
        }
        if (*format == 'l')
        {
            uiFlags |= FLAGS_LONG;
            ++format;
            if (*format == 'l')
            {
                uiFlags |= FLAGS_LONG_LONG;
                ++format;
            }
        }
        else if (*format == 'h')
        {
            uiFlags |= FLAGS_SHORT;
            ++format;
            if (*format == 'h')
            {
                uiFlags |= FLAGS_CHAR;
                ++format;
            }
        }
        // A format ending within a specification stops the scan.
        if (*format == 0)
            break;

        // Whether the input pointer moved decides both the store and the count.
        const char* const pkBefore = s;
        switch (*format)
        {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'b':
        {
            const unsigned int uiBase = IntegerBase(*format);
            // The destination pointer is taken even when nothing can be parsed, so the arguments
            // stay in step with the conversions.
            void* pDest = va_arg(va, void*);
            const unsigned long long ullValue = _aton_long_long(s, uiBase, uiWidth);
            if (s != pkBefore)
                StoreInteger(pDest, ullValue, uiFlags);
            break;
        }
        case 'f':
        case 'F':
        {
            void* pDest = va_arg(va, void*);
            double vValue = 0.0;
            // A second decimal point aborts the whole scan with the count so far, without storing.
            if (!read_double(s, uiWidth, vValue))
                return iCount;
            if (s == pkBefore)
                break;
            // %lf stores a double, and a plain %f stores a float.
            if (uiFlags & FLAGS_LONG)
            {
                std::memcpy(pDest, &vValue, sizeof(vValue));
            }
            else
            {
                const float fValue = static_cast<float>(vValue);
                std::memcpy(pDest, &fValue, sizeof(fValue));
            }
            break;
        }
        case 'c':
        {
            // The width is not used: exactly one character is taken, with no terminator and no
            // blank skipping.
            char* pcDest = va_arg(va, char*);
            // At the end of the input nothing is stored: the terminator is not a character to take.
            if (*s != 0)
                *pcDest = *s++;
            break;
        }
        case 's':
        {
            char* pcDest = va_arg(va, char*);
            s = SkipBlanks(s);
            // At the end of the input, with no blanks skipped, nothing is stored or counted.
            if (s == pkBefore && *s == 0)
                break;
            size_t uiLen = 0U;
            // Copies one word, so pcDest must hold the word, or the width, plus the terminator.
            while (!IsEnd(*s) && (uiWidth == 0U || uiLen < uiWidth))
                pcDest[uiLen++] = *s++;
            pcDest[uiLen] = 0;
            break;
        }
        // Any other conversion character, % included, takes neither an argument nor input.
        default:
            break;
        }
        ++format;
        if (s != pkBefore)
            ++iCount;
    }
    return iCount;
}
