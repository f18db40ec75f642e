// uB_String: UTF-16 storage, conversions to and from ASCII, UTF-8 and UTF-16, numbers, search.
#include "uB_String.h"

#include "uB_Platform.h"
#include "uB_Printf.h"

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <new>

// A single shared empty instance, built once during static initialization through the byte-text
// constructor.
const uB_String uB_String::ms_ckEmptyString("");

namespace
{
// The one-unit text that Units() hands out when no block is allocated, so that every reader sees a
// terminated string even for an empty one.
const uB_UTF16 cuiZeroUnit = 0;

// The quantity is a 32-bit byte count: 2 bytes per unit plus the terminator unit.
constexpr size_t ctMaxUnits = (0xFFFFFFFFu - 2u) / 2u;

// Allocates room for tUnits units plus the terminator unit and reports the byte count through
// ruiQuantity; for example, 3 units give 2*3+2 = 8 bytes.
char* NewBlock(size_t tUnits, uB_UInt& ruiQuantity)
{
    // ctMaxUnits is 0x7FFFFFFE, whose 2*n+2 is 0xFFFFFFFE, so a larger request would wrap the
    // 32-bit quantity; it throws instead.
    if (tUnits > ctMaxUnits)
        throw std::bad_alloc();
    ruiQuantity = static_cast<uB_UInt>(2 * tUnits + 2);
    return new char[ruiQuantity];
}

// memcpy writes the unit in host byte order without needing the char block from new[] to be 2-byte
// aligned.
void PutUnit(char* pcBlock, size_t tIndex, uB_UTF16 uiUnit) { std::memcpy(pcBlock + 2 * tIndex, &uiUnit, 2); }

// Reads one unit by memcpy, for the same alignment reason as PutUnit, so callers may pass byte
// pointers of any alignment.
uB_UTF16 GetUnit(const void* pUnits, size_t tIndex)
{
    uB_UTF16 uiUnit;
    std::memcpy(&uiUnit, static_cast<const char*>(pUnits) + 2 * tIndex, 2);
    return uiUnit;
}

// Units before the first 0 unit, at most tLimit (0: no limit); unaligned text is fine.
size_t CountUnits(const void* pUnits, size_t tLimit)
{
    size_t n = 0;
    // The limit is tested before the unit is read, so no unit at or past tLimit is ever touched.
    while ((tLimit == 0 || n < tLimit) && GetUnit(pUnits, n) != 0)
        ++n;
    return n;
}

size_t CountBytes(const uB_Char* pcText, size_t tLimit)
{
    size_t n = 0;
    while ((tLimit == 0 || n < tLimit) && pcText[n] != 0)
        ++n;
    return n;
}

bool IsSurrogate(uB_UTF16 uiUnit)
{
    // Both halves of a pair fall in this one range; the converters use it to drop lone or unpaired
    // halves.
    return uiUnit >= uB_String::cuiSurrogateBegin && uiUnit <= uB_String::cuiSurrogateEnd;
}

// Length of a UTF-8 sequence from its lead byte; 0 for a continuation byte, 0xFE or 0xFF.
size_t UTF8SequenceLength(uB_UTF8 ubLead)
{
    // Classified by the lead byte's top bits; for example, 0xE2 matches 1110xxxx and gives 3. The
    // 5- and 6-byte forms still get a length, so that they can be stepped over whole.
    if (ubLead < 0x80)
        return 1;
    if ((ubLead & 0xE0) == 0xC0)
        return 2;
    if ((ubLead & 0xF0) == 0xE0)
        return 3;
    if ((ubLead & 0xF8) == 0xF0)
        return 4;
    if ((ubLead & 0xFC) == 0xF8)
        return 5;
    if ((ubLead & 0xFE) == 0xFC)
        return 6;
    return 0;
}

// Length of the whole sequence at pcText[tPos], or 0 when the lead byte is invalid, a
// continuation byte is not 10xxxxxx, or the 0 byte (or tLimit) cuts the sequence short.
// Bytes are read one by one and never past a 0 byte.
size_t CheckedSequenceLength(const uB_UTF8* pcText, size_t tPos, size_t tLimit)
{
    const size_t tLength = UTF8SequenceLength(pcText[tPos]);
    if (tLength == 0)
        return 0;
    for (size_t k = 1; k < tLength; ++k)
    {
        // The limit is checked before the byte, so no byte at or past tLimit is read.
        if (tPos + k >= tLimit || (pcText[tPos + k] & 0xC0) != 0x80)
            return 0;  // a 0 byte is not 10xxxxxx, so a cut sequence ends here too
    }
    return tLength;
}

// Byte length of the first uiChars characters of a UTF-8 text (up to its 0 byte);
// 0 when a broken sequence is met on the way.
size_t UTF8PrefixBytes(const uB_UTF8* pcText, uB_UInt uiChars)
{
    size_t tPos = 0;
    // A text with fewer than uiChars characters ends at its 0 byte, and the result is then its
    // whole byte length.
    for (uB_UInt i = 0; i < uiChars && pcText[tPos] != 0; ++i)
    {
        // SIZE_MAX leaves the 0 byte as the only end inside a sequence.
        const size_t tLength = CheckedSequenceLength(pcText, tPos, SIZE_MAX);
        if (tLength == 0)
            return 0;
        tPos += tLength;
    }
    return tPos;
}

// Only space and tab count as blanks, so a leading newline makes the number text invalid.
bool IsBlank(uB_UTF16 uiUnit) { return uiUnit == 0x20 || uiUnit == 0x09; }
bool IsDigit(uB_UTF16 uiUnit) { return uiUnit >= '0' && uiUnit <= '9'; }

// Where the digits of a number in pwc[0, uiLength) start: after the leading blanks and one
// sign; rbNegative tells whether that sign was a minus.
uB_UInt NumberStart(const uB_UTF16* pwc, uB_UInt uiLength, bool& rbNegative)
{
    uB_UInt i = 0;
    // For example, "  -12" skips two blanks, takes the minus and returns 3 with rbNegative true. A
    // second sign is left to fail as a non-digit.
    while (i < uiLength && IsBlank(pwc[i]))
        ++i;
    rbNegative = false;
    if (i < uiLength && (pwc[i] == '-' || pwc[i] == '+'))
        rbNegative = pwc[i++] == '-';
    return i;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

uB_String::uB_String() {}

uB_String::uB_String(const uB_Char* pcString, uB_UInt uiLength, eStringFormat_t eFormat)
{
    // A null text leaves the string without a block, which is the empty state.
    if (pcString == nullptr)
        return;
    if (eFormat == eUTF16)
    {
        // In UTF-16, uiLength counts units, and 0 means up to the 0 unit.
        const size_t tUnits = CountUnits(pcString, uiLength);
        Compose(pcString, tUnits, nullptr, 0);
    }
    else if (eFormat == eUTF8)
    {
        const uB_UTF8* pcText = reinterpret_cast<const uB_UTF8*>(pcString);
        // In UTF-8, uiLength counts characters and is turned into a byte limit; for example, "aé"
        // with length 1 gives a limit of 1 byte, so only "a" is decoded.
        size_t tLimit = SIZE_MAX;
        if (uiLength != 0)
        {
            // A broken sequence in the prefix gives 0: the whole text is decoded, and fails.
            const size_t tPrefix = UTF8PrefixBytes(pcText, uiLength);
            if (tPrefix != 0)
                tLimit = tPrefix;
        }
        DecodeUTF8(pcText, tLimit);
    }
    else
    {
        // Any other format is read as single bytes widened as Latin-1, with uiLength as a byte
        // limit (0: to the 0 byte).
        ComposeBytes(nullptr, 0, pcString, CountBytes(pcString, uiLength));
    }
}

uB_String::uB_String(const uB_UTF16* pwcString, uB_UInt uiLength)
{
    if (pwcString != nullptr)
        Compose(pwcString, CountUnits(pwcString, uiLength), nullptr, 0);
}

// Two passes over the code points: the first counts units, the second writes them. Both drop codes
// above 0x10FFFF and surrogate code points by the same test, so the count always matches what is
// written.
uB_String::uB_String(const uB_Unicode* pString)
{
    if (pString == nullptr)
        return;
    size_t tUnits = 0;
    for (size_t i = 0; pString[i] != 0; ++i)
    {
        const uint32_t uiCode = static_cast<uint32_t>(pString[i]);
        if (uiCode >= 0x10000 && uiCode <= 0x10FFFF)
            tUnits += 2;
        else if (uiCode < 0x10000 && !IsSurrogate(static_cast<uB_UTF16>(uiCode)))
            tUnits += 1;
    }
    uB_UInt uiQuantity = 0;
    char* pcBlock = NewBlock(tUnits, uiQuantity);
    size_t tOut = 0;
    for (size_t i = 0; pString[i] != 0; ++i)
    {
        const uint32_t uiCode = static_cast<uint32_t>(pString[i]);
        if (uiCode >= 0x10000 && uiCode <= 0x10FFFF)
        {
            const uint32_t uiOffset = uiCode - 0x10000;
            // For example, U+1F600 gives offset 0xF600, a high half 0xD800+0x3D = 0xD83D and a low
            // half 0xDC00+0x200 = 0xDE00.
            PutUnit(pcBlock, tOut++, static_cast<uB_UTF16>(0xD800 + (uiOffset >> 10)));
            PutUnit(pcBlock, tOut++, static_cast<uB_UTF16>(0xDC00 + (uiOffset & 0x3FF)));
        }
        else if (uiCode < 0x10000 && !IsSurrogate(static_cast<uB_UTF16>(uiCode)))
        {
            PutUnit(pcBlock, tOut++, static_cast<uB_UTF16>(uiCode));
        }
    }
    PutUnit(pcBlock, tOut, 0);
    // m_acData takes the block with its byte quantity; GetLength and GetSize are derived from that
    // quantity alone.
    m_acData.AssignBuffer(pcBlock, uiQuantity);
}

// Starts from an empty array and reuses assignment, so copying has a single code path.
uB_String::uB_String(const uB_String& rkString) : m_acData()
{
    *this = rkString;
}

// For example, ('x', 3) writes three 0x0078 units and a terminator into an 8-byte block.
uB_String::uB_String(uB_Char cData, uB_Int iSize)
{
    // The character 0 would only terminate, so it gives the empty string like a bad size.
    if (iSize < 0 || cData == 0)
        return;
    uB_UInt uiQuantity = 0;
    char* pcBlock = NewBlock(static_cast<size_t>(iSize), uiQuantity);
    // Latin-1: the byte is zero-extended.
    const uB_UTF16 uiUnit = static_cast<uB_UByte>(cData);
    for (size_t i = 0; i < static_cast<size_t>(iSize); ++i)
        PutUnit(pcBlock, i, uiUnit);
    PutUnit(pcBlock, static_cast<size_t>(iSize), 0);
    m_acData.AssignBuffer(pcBlock, uiQuantity);
}

uB_String::uB_String(const uB_Int& iNumber) { FromInt(iNumber); }
uB_String::uB_String(const uB_UInt& uiNumber) { FromUInt(uiNumber); }
uB_String::uB_String(const uB_Float& fNumber, const uB_UByte& ubNumberOfDecimals) { FromFloat(fNumber, ubNumberOfDecimals); }
uB_String::uB_String(const void* pAddress) { FromPointer(pAddress); }

uB_String::~uB_String() {}

uB_String& uB_String::operator=(const uB_String& rkString)
{
    // Without this guard, self-assignment would replace the block and then copy from it.
    if (&rkString == this)
        return *this;
    // An empty source empties this string rather than allocating a terminator-only block.
    if (rkString.IsEmpty())
    {
        Empty();
        return *this;
    }
    const uB_UInt uiQuantity = rkString.m_acData.GetQuantity();
    char* pcBlock = new char[uiQuantity];
    // Copies the whole block byte for byte, terminator included, so the two strings have equal
    // quantities.
    uB_Memcpy(pcBlock, rkString.m_acData.GetArray(), uiQuantity);
    m_acData.AssignBuffer(pcBlock, uiQuantity);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Storage helpers

const uB_UTF16* uB_String::Units() const
{
    const char* pcData = m_acData.GetArray();
    // Callers read units from here without testing for a missing block.
    return pcData != nullptr ? reinterpret_cast<const uB_UTF16*>(pcData) : &cuiZeroUnit;
}

// Joins two unit runs into a fresh block. Both sources are read before AssignBuffer replaces the
// storage, so either may point into this string's own units, as in operator+=.
void uB_String::Compose(const void* pFirst, size_t tFirst, const void* pSecond, size_t tSecond)
{
    // The second test subtracts instead of adding, so the check itself cannot wrap.
    if (tFirst > ctMaxUnits || tSecond > ctMaxUnits - tFirst)
        throw std::bad_alloc();
    uB_UInt uiQuantity = 0;
    char* pcBlock = NewBlock(tFirst + tSecond, uiQuantity);
    if (tFirst != 0)
        uB_Memcpy(pcBlock, pFirst, 2 * tFirst);
    if (tSecond != 0)
        uB_Memcpy(pcBlock + 2 * tFirst, pSecond, 2 * tSecond);
    PutUnit(pcBlock, tFirst + tSecond, 0);
    m_acData.AssignBuffer(pcBlock, uiQuantity);
}

// Like Compose, but the second run is bytes widened one to one into units.
void uB_String::ComposeBytes(const void* pUnits, size_t tUnits, const uB_Char* pcBytes, size_t tBytes)
{
    if (tUnits > ctMaxUnits || tBytes > ctMaxUnits - tUnits)
        throw std::bad_alloc();
    uB_UInt uiQuantity = 0;
    char* pcBlock = NewBlock(tUnits + tBytes, uiQuantity);
    if (tUnits != 0)
        uB_Memcpy(pcBlock, pUnits, 2 * tUnits);
    // Latin-1: each byte zero-extended to one unit.
    for (size_t i = 0; i < tBytes; ++i)
        PutUnit(pcBlock, tUnits + i, static_cast<uB_UByte>(pcBytes[i]));
    PutUnit(pcBlock, tUnits + tBytes, 0);
    m_acData.AssignBuffer(pcBlock, uiQuantity);
}

// Two passes: the first validates every sequence and counts the units, the second writes them, so
// a broken text allocates only the empty result.
void uB_String::DecodeUTF8(const uB_UTF8* pcText, size_t tLimit)
{
    // First pass: check every sequence and count the units; one broken sequence empties all.
    size_t tUnits = 0;
    size_t tPos = 0;
    while (tPos < tLimit && pcText[tPos] != 0)
    {
        const size_t tLength = CheckedSequenceLength(pcText, tPos, tLimit);
        if (tLength == 0)
        {
            // The result is a block holding only the terminator: quantity 2, length 0, but with an
            // array present.
            Compose(nullptr, 0, nullptr, 0);
            return;
        }
        if (tLength <= 3)
            ++tUnits;  // characters beyond the 16-bit range are dropped
        tPos += tLength;
    }
    // The second pass stops where the first did, so it never needs to recheck the limit or the 0
    // byte.
    const size_t tEnd = tPos;

    uB_UInt uiQuantity = 0;
    char* pcBlock = NewBlock(tUnits, uiQuantity);
    size_t tOut = 0;
    for (tPos = 0; tPos < tEnd;)
    {
        const uB_UTF8* p = pcText + tPos;
        // The first pass has already checked these lengths, so the second trusts them.
        const size_t tLength = UTF8SequenceLength(p[0]);
        // Overlong forms and encoded surrogates are taken as they come.
        if (tLength == 1)
            PutUnit(pcBlock, tOut++, p[0]);
        else if (tLength == 2)
            PutUnit(pcBlock, tOut++, static_cast<uB_UTF16>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
        else if (tLength == 3)
            PutUnit(pcBlock, tOut++,
                    static_cast<uB_UTF16>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F)));
        tPos += tLength;
    }
    PutUnit(pcBlock, tOut, 0);
    m_acData.AssignBuffer(pcBlock, uiQuantity);
}

// ---------------------------------------------------------------------------------------------
// Conversion into the string

uB_UInt uB_String::FromASCII(const uB_Char* pcString)
{
    if (pcString == nullptr)
    {
        Empty();
        return 0;
    }
    // With no limit, each byte up to the 0 byte becomes one unit.
    ComposeBytes(nullptr, 0, pcString, std::strlen(pcString));
    // GetSize counts bytes, so the result is twice the number of units; for example, "AB" returns
    // 4.
    return GetSize();
}

uB_UInt uB_String::FromUTF8(const uB_UTF8* pcString)
{
    if (pcString == nullptr)
    {
        Empty();
        return 0;
    }
    // Also returns the UTF-16 byte size, not the number of UTF-8 bytes read.
    DecodeUTF8(pcString, SIZE_MAX);
    return GetSize();
}

uB_UInt uB_String::FromUTF16(const uB_UTF16* pwcString)
{
    if (pwcString == nullptr)
    {
        Empty();
        return 0;
    }
    Compose(pwcString, CountUnits(pwcString, 0), nullptr, 0);
    return GetSize();
}

// A quantity of 0 makes GetLength and GetSize 0.
void uB_String::Empty() { m_acData.SetQuantity(0, false); }

// ---------------------------------------------------------------------------------------------
// Conversion out of the string. Walks stop at the length or at a 0 unit, whichever comes first,
// so that storage rewritten by a custom converter cannot lead them astray.

uB_UInt uB_String::ToASCII(uB_Char* pcDest) const
{
    const uB_UTF16* pwc = Units();
    const uB_UInt uiLength = GetLength();
    uB_UInt uiCount = 0;
    // Units from 0x100 up are dropped, not replaced. A null pcDest only counts, which is the first
    // half of the two-call pattern used by ToASCII_Alloc.
    for (uB_UInt i = 0; i < uiLength && pwc[i] != 0; ++i)
    {
        if (pwc[i] < 0x100)
        {
            if (pcDest != nullptr)
                pcDest[uiCount] = static_cast<uB_Char>(pwc[i]);
            ++uiCount;
        }
    }
    if (pcDest != nullptr)
        pcDest[uiCount] = 0;
    return uiCount;
}

uB_Char* uB_String::ToASCII_Alloc() const
{
    // The count excludes the terminator, so one more char is allocated for it.
    uB_Char* pcDest = new uB_Char[static_cast<size_t>(ToASCII(nullptr)) + 1];
    ToASCII(pcDest);
    return pcDest;
}

uB_UInt uB_String::ToUTF8(uB_UTF8* pcDest) const
{
    const uB_UTF16* pwc = Units();
    const uB_UInt uiLength = GetLength();
    // A string holds at most 0x7FFFFFFE units, so three bytes each can exceed 32 bits.
    uint64_t ullCount = 0;
    for (uB_UInt i = 0; i < uiLength && pwc[i] != 0; ++i)
    {
        const uB_UTF16 u = pwc[i];
        if (IsSurrogate(u))
            continue;
        // Bytes per unit: 0x41 takes 1, 0xE9 takes 2, 0x20AC takes 3.
        ullCount += u < 0x80 ? 1 : (u < 0x800 ? 2 : 3);
    }
    // Keeps the count within the 32-bit return type, with room for the terminator.
    if (ullCount > 0xFFFFFFFEu)
        throw std::bad_alloc();
    // A null destination only measures, and nothing is logged for surrogates.
    if (pcDest == nullptr)
        return static_cast<uB_UInt>(ullCount);

    size_t tOut = 0;
    for (uB_UInt i = 0; i < uiLength && pwc[i] != 0; ++i)
    {
        const uB_UTF16 u = pwc[i];
        if (IsSurrogate(u))
        {
            // Surrogates are skipped here just as in the count above, so the written bytes match
            // it; each skipped unit logs the message.
            uB_PlatformStringOut("Surrogate detected and skipped!\n");
        }
        else if (u < 0x80)
        {
            pcDest[tOut++] = static_cast<uB_UTF8>(u);
        }
        else if (u < 0x800)
        {
            pcDest[tOut++] = static_cast<uB_UTF8>(0xC0 | (u >> 6));
            pcDest[tOut++] = static_cast<uB_UTF8>(0x80 | (u & 0x3F));
        }
        else
        {
            // For example, 0x20AC becomes 0xE2 0x82 0xAC.
            pcDest[tOut++] = static_cast<uB_UTF8>(0xE0 | (u >> 12));
            pcDest[tOut++] = static_cast<uB_UTF8>(0x80 | ((u >> 6) & 0x3F));
            pcDest[tOut++] = static_cast<uB_UTF8>(0x80 | (u & 0x3F));
        }
    }
    // The terminator is written but not counted in the returned value.
    pcDest[tOut] = 0;
    return static_cast<uB_UInt>(ullCount);
}

uB_UTF8* uB_String::ToUTF8_Alloc() const
{
    uB_UTF8* pcDest = new uB_UTF8[static_cast<size_t>(ToUTF8(nullptr)) + 1];
    ToUTF8(pcDest);
    return pcDest;
}

uB_UInt uB_String::ToUTF16(uB_UTF16* pwcDest) const
{
    const uB_UTF16* pwc = Units();
    const uB_UInt uiLength = GetLength();
    uB_UInt uiUnits = 0;
    while (uiUnits < uiLength && pwc[uiUnits] != 0)
        ++uiUnits;
    if (pwcDest != nullptr)
    {
        uB_Memcpy(pwcDest, pwc, 2 * static_cast<size_t>(uiUnits));
        pwcDest[uiUnits] = 0;
    }
    // The result is in bytes, not units: 3 units return 6.
    return 2 * uiUnits;
}

uB_UTF16* uB_String::ToUTF16_Alloc() const
{
    // The byte count is halved back to units, plus one for the terminator.
    uB_UTF16* pwcDest = new uB_UTF16[static_cast<size_t>(ToUTF16(nullptr)) / 2 + 1];
    ToUTF16(pwcDest);
    return pwcDest;
}

uB_UInt uB_String::ToUnicode(uB_Unicode* pDest) const
{
    const uB_UTF16* pwc = Units();
    const uB_UInt uiLength = GetLength();
    uB_UInt uiCount = 0;
    for (uB_UInt i = 0; i < uiLength && pwc[i] != 0; ++i)
    {
        uint32_t uiCode = pwc[i];
        // A pair is combined only if its low half lies within the length.
        if (uiCode >= 0xD800 && uiCode <= 0xDBFF && i + 1 < uiLength && pwc[i + 1] >= 0xDC00 && pwc[i + 1] <= 0xDFFF)
        {
            // For example, 0xD83D 0xDE00 gives 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
            uiCode = 0x10000 + ((uiCode - 0xD800) << 10) + (pwc[i + 1] - 0xDC00u);
            ++i;
        }
        else if (IsSurrogate(static_cast<uB_UTF16>(uiCode)))
        {
            continue;  // a lone half of a pair names no character
        }
        if (pDest != nullptr)
            pDest[uiCount] = static_cast<uB_Unicode>(uiCode);
        ++uiCount;
    }
    if (pDest != nullptr)
        pDest[uiCount] = 0;
    return uiCount;
}

uB_Unicode* uB_String::ToUnicode_Alloc() const
{
    uB_Unicode* pDest = new uB_Unicode[static_cast<size_t>(ToUnicode(nullptr)) + 1];
    ToUnicode(pDest);
    return pDest;
}

// Only UTF-16 is stored, so the three other internal views below give nullptr; text in those forms
// comes from the To... conversions.
const uB_UTF16* uB_String::GetInternalUTF16() const { return Units(); }
const uB_Char* uB_String::GetInternalASCII() const { return nullptr; }
const uB_UTF8* uB_String::GetInternalUTF8() const { return nullptr; }
const uB_Unicode* uB_String::GetInternalUnicode() const { return nullptr; }

// ---------------------------------------------------------------------------------------------
// Numbers from text. Values are gathered in 64 bits and checked against the range after every
// digit, so that no text can overflow the arithmetic.

uB_Bool uB_String::ToInt(uB_Int& iRetVal) const
{
    iRetVal = 0;
    // No block gives false. A block with no digits, such as only blanks and a sign, gives true
    // with 0.
    if (m_acData.GetArray() == nullptr)
        return false;
    const uB_UTF16* pwc = Units();
    const uB_UInt uiLength = GetLength();
    bool bNegative = false;
    uB_UInt i = NumberStart(pwc, uiLength, bNegative);
    int64_t llValue = 0;
    for (; i < uiLength && pwc[i] != 0; ++i)
    {
        if (!IsDigit(pwc[i]))
            return false;
        const int64_t llDigit = pwc[i] - '0';
        // A negative number is gathered downward, so "-2147483648" reaches INT32_MIN without
        // passing through +2147483648.
        const int64_t llNext = bNegative ? llValue * 10 - llDigit : llValue * 10 + llDigit;
        if (llNext > INT32_MAX || llNext < INT32_MIN)
            return false;
        llValue = llNext;
        // Updated after each accepted digit, so on a failure it holds the value of the digits read
        // before it.
        iRetVal = static_cast<uB_Int>(llValue);
    }
    return true;
}

uB_Bool uB_String::ToUInt(uB_UInt& uiRetVal) const
{
    uiRetVal = 0;
    if (m_acData.GetArray() == nullptr)
        return false;
    const uB_UTF16* pwc = Units();
    const uB_UInt uiLength = GetLength();
    bool bNegative = false;
    uB_UInt i = NumberStart(pwc, uiLength, bNegative);
    // A minus sign is rejected, while a plus sign is accepted.
    if (bNegative)
        return false;
    uint64_t ullValue = 0;
    for (; i < uiLength && pwc[i] != 0; ++i)
    {
        if (!IsDigit(pwc[i]))
            return false;
        const uint64_t ullNext = ullValue * 10 + static_cast<uint64_t>(pwc[i] - '0');
        // Checked after each digit, so the 64-bit value can never pass 10*UINT32_MAX+9.
        if (ullNext > UINT32_MAX)
            return false;
        ullValue = ullNext;
        uiRetVal = static_cast<uB_UInt>(ullValue);
    }
    return true;
}

uB_Bool uB_String::ToFloat(uB_Float& fRetVal) const
{
    fRetVal = 0.0f;
    if (m_acData.GetArray() == nullptr)
        return false;
    const uB_UTF16* pwc = Units();
    const uB_UInt uiLength = GetLength();
    bool bNegative = false;
    uB_UInt i = NumberStart(pwc, uiLength, bNegative);

    // Gathered in double and rounded to float once, so that the text of any float written by
    // FromFloat reads back as that float.
    double dInteger = 0.0;
    uint64_t ullFraction = 0;
    double dFractionScale = 1.0;
    bool bFraction = false;
    for (; i < uiLength && pwc[i] != 0; ++i)
    {
        const uB_UTF16 u = pwc[i];
        // The first '.' or ',' starts the fraction; a second one fails as a non-digit.
        if ((u == '.' || u == ',') && !bFraction)
        {
            bFraction = true;
            continue;
        }
        if (!IsDigit(u))
        {
            // On failure it keeps the integer part gathered so far, capped at FLT_MAX and without
            // the sign.
            fRetVal = static_cast<uB_Float>(dInteger < FLT_MAX ? dInteger : FLT_MAX);
            return false;
        }
        if (!bFraction)
        {
            dInteger = dInteger * 10.0 + (u - '0');
        }
        else if (ullFraction < 100000000000000000ULL)
        {
            // Significant digits beyond the 17th cannot change a float; leading zeros only
            // raise the scale.
            ullFraction = ullFraction * 10 + static_cast<uint64_t>(u - '0');
            dFractionScale *= 10.0;
        }
    }
    // For example, "12.05" gives 12 + 5/100.
    const double dValue = dInteger + static_cast<double>(ullFraction) / dFractionScale;
    // Everything from halfway between the largest float and the next power of two rounds to
    // infinity: such a text names no float.
    const double dOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    // Also catches an integer part that grew to infinity in double.
    if (dValue >= dOverflow)
    {
        fRetVal = FLT_MAX;
        return false;
    }
    const uB_Float fValue = static_cast<uB_Float>(dValue);
    // The sign is applied after rounding, so "-0" gives negative zero.
    fRetVal = bNegative ? -fValue : fValue;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Numbers to text

void uB_String::FromInt(const uB_Int& iNumber)
{
    char acBuffer[50];
    uB_snprintf(acBuffer, sizeof(acBuffer), "%d", iNumber);
    FromASCII(acBuffer);
}

void uB_String::FromUInt(const uB_UInt& uiNumber)
{
    char acBuffer[50];
    uB_snprintf(acBuffer, sizeof(acBuffer), "%u", uiNumber);
    FromASCII(acBuffer);
}

void uB_String::FromFloat(const uB_Float& fNumber, const uB_UInt& uiNumberOfDecimals)
{
    // Values beyond ±3.402e38 give this message text instead of digits.
    if (fNumber > 3.402e38f || fNumber < -3.402e38f)
    {
        FromASCII("Number not within boundary ]-3.402E38,3.402E38[");
        return;
    }
    // For example, 3.14159f with 2 decimals formats as "3.14"; any request above 6 is treated as
    // 6.
    const int iDecimals = uiNumberOfDecimals > 6 ? 6 : static_cast<int>(uiNumberOfDecimals);
    // The longest text, a sign, 39 integer digits, the point and 6 decimals, fits in 50 bytes.
    char acBuffer[50];
    uB_snprintf(acBuffer, sizeof(acBuffer), "%.*f", iDecimals, static_cast<double>(fNumber));
    FromASCII(acBuffer);
}

void uB_String::FromPointer(const void* pAddress)
{
    char acBuffer[20];
    // uB_snprintf is bounded by sizeof(acBuffer), so a longer address text is cut to 19
    // characters.
    uB_snprintf(acBuffer, sizeof(acBuffer), "%p", pAddress);
    FromASCII(acBuffer);
}

// ---------------------------------------------------------------------------------------------
// Queries and searching

uB_UInt uB_String::GetLength() const
{
    const uB_UInt uiQuantity = m_acData.GetQuantity();
    // The quantity is 2 bytes per unit plus 2 for the terminator; for example, 8 gives 3. A
    // quantity of 0 gives 0.
    return uiQuantity > 1 ? (uiQuantity - 2) / 2 : 0;
}

uB_UInt uB_String::GetSize() const
{
    const uB_UInt uiQuantity = m_acData.GetQuantity();
    // Bytes of the text without the terminator; for example, a quantity of 8 gives 6.
    return uiQuantity >= 2 ? uiQuantity - 2 : 0;
}

// Forward, uiOffset is the first position tried. Backward, it is the highest start, clamped to the
// last place the text still fits; for example, "bc" in "abcabc" backward from 5 starts at 4 and
// matches there.
uB_UInt uB_String::Find(const uB_String& kToFind, const uB_UInt& uiOffset, uB_Bool bBackwards) const
{
    const uB_UInt uiLength = GetLength();
    const uB_UInt uiFindLength = kToFind.GetLength();
    if (IsEmpty() || kToFind.IsEmpty() || uiLength < uiFindLength || uiOffset >= uiLength)
        return npos;
    const uB_UTF16* pwc = Units();
    const uB_UTF16* pwcFind = kToFind.Units();
    const size_t tBytes = 2 * static_cast<size_t>(uiFindLength);
    const uB_UInt uiLast = uiLength - uiFindLength;
    if (!bBackwards)
    {
        for (uB_UInt uiPos = uiOffset; uiPos <= uiLast; ++uiPos)
        {
            if (std::memcmp(pwc + uiPos, pwcFind, tBytes) == 0)
                return uiPos;
        }
        return npos;
    }
    // The loop ends through the uiPos==0 test, because the unsigned position cannot go below 0.
    for (uB_UInt uiPos = uiOffset < uiLast ? uiOffset : uiLast;; --uiPos)
    {
        if (std::memcmp(pwc + uiPos, pwcFind, tBytes) == 0)
            return uiPos;
        if (uiPos == 0)
            return npos;
    }
}

uB_UInt uB_String::FindFirstOf(const uB_TArray<uB_String*>& wcToFind, const uB_UInt& uiStartPos,
                               uB_UInt& ruiIndexOfFoundStr) const
{
    return FindOf(wcToFind, uiStartPos, false, ruiIndexOfFoundStr);
}

uB_UInt uB_String::FindLastOf(const uB_TArray<uB_String*>& wcToFind, const uB_UInt& uiStartPos,
                              uB_UInt& ruiIndexOfFoundStr) const
{
    return FindOf(wcToFind, uiStartPos, true, ruiIndexOfFoundStr);
}

// At each position the candidates are tried in array order, so the first one that matches wins
// even if a later one is longer; null entries are skipped. Backward, the walk runs from uiStartPos
// down to 0.
uB_UInt uB_String::FindOf(const uB_TArray<uB_String*>& wcToFind, const uB_UInt& uiStartPos, uB_Bool bBackwards,
                          uB_UInt& uiIndexOfFoundStr) const
{
    uiIndexOfFoundStr = npos;
    const uB_UInt uiLength = GetLength();
    const uB_UInt uiCandidates = wcToFind.GetQuantity();
    if (IsEmpty() || uiCandidates == 0 || uiStartPos >= uiLength)
        return npos;
    const uB_UTF16* pwc = Units();
    for (uB_UInt uiPos = uiStartPos;;)
    {
        for (uB_UInt c = 0; c < uiCandidates; ++c)
        {
            const uB_String* pkCandidate = wcToFind[c];
            if (pkCandidate == nullptr)
                continue;
            const uB_UInt uiCandidateLength = pkCandidate->GetLength();
            // Cannot underflow, because uiPos is always below uiLength here.
            if (uiCandidateLength > uiLength - uiPos)
                continue;
            if (std::memcmp(pwc + uiPos, pkCandidate->Units(), 2 * static_cast<size_t>(uiCandidateLength)) == 0)
            {
                uiIndexOfFoundStr = c;
                return uiPos;
            }
        }
        if (bBackwards)
        {
            if (uiPos == 0)
                return npos;
            --uiPos;
        }
        else if (++uiPos >= uiLength)
        {
            return npos;
        }
    }
}

uB_String uB_String::GetCharacterAt(uB_UInt uiIndex) const
{
    uB_String kResult;
    if (uiIndex < GetLength())
        kResult.Compose(Units() + uiIndex, 1, nullptr, 0);
    return kResult;
}

uB_UTF32 uB_String::GetCharacterUTF32At(uB_UInt uiIndex) const
{
    // The single unit at the index, widened; an index out of range gives 0.
    return uiIndex < GetLength() ? Units()[uiIndex] : 0;
}

uB_String uB_String::SubString(uB_UInt uiStartPos, uB_UInt uiChars, uB_UTF32 utf32UntilChar) const
{
    uB_String kResult;
    const uB_UInt uiLength = GetLength();
    if (IsEmpty() || uiStartPos >= uiLength)
        return kResult;
    // The sum is taken in 64 bits, so a large uiChars cannot wrap. A uiChars of 0, or one that
    // reaches the end, takes the rest.
    if (uiChars == 0 || static_cast<uint64_t>(uiStartPos) + uiChars >= uiLength)
        uiChars = uiLength - uiStartPos;
    const uB_UTF16* pwc = Units() + uiStartPos;
    uB_UInt uiTaken = 0;
    // Stops before the first utf32UntilChar; for example, "key=val" from 0 with '=' gives "key".
    while (uiTaken < uiChars && pwc[uiTaken] != utf32UntilChar)
        ++uiTaken;
    // Taking nothing leaves the result without a block.
    if (uiTaken != 0)
        kResult.Compose(pwc, uiTaken, nullptr, 0);
    return kResult;
}

uB_UInt uB_String::CutString(uB_UInt uiLength, uB_String* pResultStr, uB_String* pRestStr,
                             uB_UTF32 utf32UntilChar) const
{
    if (m_acData.GetArray() == nullptr)
        return 0;
    const uB_UInt uiOwnLength = GetLength();
    const uB_UTF16* pwc = Units();
    // A cut beyond the string is clamped to its length.
    uB_UInt uiCut = uiLength < uiOwnLength ? uiLength : uiOwnLength;
    if (utf32UntilChar != 0 && uiCut != 0)
    {
        // Back to just behind the last such unit at or before the cut index.
        uB_UInt uiPos = uiCut < uiOwnLength ? uiCut + 1 : uiCut;
        while (uiPos > 0 && pwc[uiPos - 1] != utf32UntilChar)
            --uiPos;
        uiCut = uiPos;
    }
    // Both parts are taken before either output is written, as either may be this string.
    uB_String kHead;
    uB_String kRest;
    if (pResultStr != nullptr)
        kHead.Compose(pwc, uiCut, nullptr, 0);
    if (pRestStr != nullptr)
        kRest.Compose(pwc + uiCut, uiOwnLength - uiCut, nullptr, 0);
    if (pResultStr != nullptr)
        *pResultStr = kHead;
    if (pRestStr != nullptr)
        *pRestStr = kRest;
    // The cut is returned in bytes, 2 per unit.
    return uiCut * 2;
}

// ---------------------------------------------------------------------------------------------
// Concatenation and comparison

uB_String uB_String::operator+(const uB_String& rkString) const
{
    uB_String kResult;
    // Both sides are copied into one new block, so the result has a block even when both are
    // empty.
    kResult.Compose(Units(), GetLength(), rkString.Units(), rkString.GetLength());
    return kResult;
}

uB_String uB_String::operator+(const uB_Char* pcString) const
{
    uB_String kResult(*this);
    kResult += pcString;
    return kResult;
}

uB_String operator+(const uB_Char* pcString, const uB_String& rkString)
{
    uB_String kResult(pcString);
    kResult += rkString;
    return kResult;
}

uB_String& uB_String::operator+=(const uB_String& rkString)
{
    // An empty right side leaves this string unchanged and its storage untouched.
    if (!rkString.IsEmpty())
        Compose(Units(), GetLength(), rkString.Units(), rkString.GetLength());
    return *this;
}

uB_String& uB_String::operator+=(const uB_Char* pcString)
{
    if (pcString != nullptr && pcString[0] != 0)
        ComposeBytes(Units(), GetLength(), pcString, std::strlen(pcString));
    return *this;
}

uB_String& uB_String::operator+=(uB_Char cChar)
{
    // A 0 char is ignored; any other is widened as Latin-1.
    if (cChar != 0)
        ComposeBytes(Units(), GetLength(), &cChar, 1);
    return *this;
}

uB_String& uB_String::operator+=(uB_UTF16 wcUnit)
{
    // A 0 unit is ignored, since it would only end the text early.
    if (wcUnit != 0)
        Compose(Units(), GetLength(), &wcUnit, 1);
    return *this;
}

// The converter receives the storage array itself, together with the format and the length.
void uB_String::ApplyCustomConversion(uB_StringConverter& conv) { conv(m_acData, GetFormat(), GetLength()); }

uB_Bool uB_String::IsEqual(const uB_String& rkOther) const
{
    const uB_UInt uiSize = GetSize();
    if (uiSize != rkOther.GetSize())
        return false;
    // Equal sizes compare bytewise; two empty strings are equal whether or not they have a block.
    return uiSize == 0 || std::memcmp(m_acData.GetArray(), rkOther.m_acData.GetArray(), uiSize) == 0;
}

uB_Bool uB_String::IsLess(const uB_String& rkOther) const
{
    const uB_UInt uiSize = GetSize();
    const uB_UInt uiOtherSize = rkOther.GetSize();
    // Nothing is less than an empty string, and an empty string is less than any non-empty one.
    if (uiOtherSize == 0)
        return false;
    if (uiSize == 0)
        return true;
    // memcmp orders by stored bytes, which follow the host's byte order of each unit.
    const int iOrder =
        std::memcmp(m_acData.GetArray(), rkOther.m_acData.GetArray(), uiSize < uiOtherSize ? uiSize : uiOtherSize);
    if (iOrder != 0)
        return iOrder < 0;
    // After an equal common prefix, the shorter string is the lesser.
    return uiSize < uiOtherSize;
}
