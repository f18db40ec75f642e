// Tests of uB_String: storage, conversions, numbers, search, cutting, concatenation and order.
#include "uB_Platform.h"
#include "uB_String.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// Strings are compared through this form: a copy of just the counted 16-bit units, without the
// terminator. Two strings that differ only in how their storage was made compare equal here.
typedef std::vector<uB_UTF16> Units;

// Copies exactly GetLength() units from the internal buffer, so the terminator is never part of
// the result. The empty-string tests show that GetInternalUTF16() gives a readable terminator even
// when no array exists, so this also works for empty strings.
Units UnitsOf(const uB_String& s)
{
    const uB_UTF16* p = s.GetInternalUTF16();
    return Units(p, p + s.GetLength());
}

// The uB_UTF16 pointer constructor stops at the first 0 unit, so one is appended before the call.
// This is how tests build strings the 8-bit constructors cannot produce, such as wide units or
// lone surrogate halves. A 0 inside k would end the string early.
uB_String FromUnits(const Units& k)
{
    Units kTerminated(k);
    kTerminated.push_back(0);
    return uB_String(kTerminated.data());
}

// Works in two passes. ToASCII(nullptr) returns the character count without the terminator (3 for
// a, U+0100, b, U+00E4, as tested below). The std::string is sized to that count, and the second
// call writes into it. The terminator that call writes lands on the string's own terminating
// position, so size() stays the character count.
std::string Ascii(const uB_String& s)
{
    std::string k(s.ToASCII(nullptr), '\0');
    s.ToASCII(&k[0]);
    return k;
}

// Uses the same two-pass scheme as Ascii. Here the count is bytes of UTF-8, so U+20AC gives 3 and
// 'x' gives 1.
std::string Utf8(const uB_String& s)
{
    std::string k(s.ToUTF8(nullptr), '\0');
    s.ToUTF8(reinterpret_cast<uB_UTF8*>(&k[0]));
    return k;
}

// Reads the raw storage through the application hook.
class RecordingConverter : public uB_StringConverter
{
public:
    // Records what the hook is handed instead of converting anything. The quantity is in bytes,
    // terminator included. The format is how the storage is held. The length is in characters.
    void operator()(uB_TArray<char>& kData, eStringFormat_t eFormat, uB_UInt uiLength) override
    {
        m_uiQuantity = kData.GetQuantity();
        m_eFormat = eFormat;
        m_uiLength = uiLength;
    }
    // Starts at values no test expects, so a hook that was never called would show up as 12345
    // rather than as a plausible 0.
    uB_UInt m_uiQuantity = 12345;
    eStringFormat_t m_eFormat = eASCII;
    uB_UInt m_uiLength = 12345;
};

// Returns the byte size of the string's storage array. The tests use it to tell the storage forms
// apart: 0 means no array, 2 means an array holding only the 16-bit terminator, and "abc" gives 8,
// that is three units plus the terminator, times two bytes.
uB_UInt QuantityOf(uB_String& s)
{
    RecordingConverter k;
    s.ApplyCustomConversion(k);
    return k.m_uiQuantity;
}

// Places a text so that its terminator is the last byte of a readable page: any read behind
// it faults.
class TextAtPageEnd
{
public:
    // Maps two pages, makes the second inaccessible, and copies the text and its terminator so the
    // terminator is the first page's last byte. With a 4096-byte page, "a\xC3" is copied to offset
    // 4093, so its terminator sits at 4095. Any read of offset 4096 faults.
    explicit TextAtPageEnd(const std::string& kText)
    {
        m_tPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* p = mmap(nullptr, 2 * m_tPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_pcBase = static_cast<char*>(p);
        mprotect(m_pcBase + m_tPage, m_tPage, PROT_NONE);
        m_pcText = m_pcBase + m_tPage - (kText.size() + 1);
        std::memcpy(m_pcText, kText.c_str(), kText.size() + 1);
    }
    // Unmaps both pages with the same length that was mapped.
    ~TextAtPageEnd() { munmap(m_pcBase, 2 * m_tPage); }
    // Valid only while this object lives, since the memory goes away in the destructor.
    const uB_Char* Text() const { return m_pcText; }

private:
    // Size of one page as reported by sysconf; the mapping spans twice this.
    size_t m_tPage = 0;
    char* m_pcBase = nullptr;
    char* m_pcText = nullptr;
};
}  // namespace

// ---------------------------------------------------------------------------------------------
// Empty strings and storage

TEST(String, EmptyFormsBehaveAlike)
{
    // An empty text, a null pointer, an emptied string, a default string and the shared static
    // empty string are all checked for the same observable behaviour.
    uB_String kFromEmptyText("");
    uB_String kFromNull(static_cast<const uB_Char*>(nullptr));
    uB_String kEmptied("abc");
    kEmptied.Empty();
    uB_String kDefault;
    // The nested loop compares every pair, each form with itself included, for equality and for
    // the absence of an order.
    const uB_String* apk[] = {&kFromEmptyText, &kFromNull, &kEmptied, &kDefault, &uB_String::ms_ckEmptyString};
    for (const uB_String* a : apk)
    {
        EXPECT_TRUE(a->IsEmpty());
        EXPECT_EQ(a->GetLength(), 0u);
        EXPECT_EQ(a->GetSize(), 0u);
        // Index 0 must read as a terminator even for the forms that hold no array.
        EXPECT_EQ(a->GetInternalUTF16()[0], 0u);
        for (const uB_String* b : apk)
        {
            EXPECT_TRUE(*a == *b);
            EXPECT_FALSE(*a < *b);
        }
    }
    // The storage differs even though behaviour does not. A string built from "" keeps a
    // terminator-only array of 2 bytes, while a null pointer or Empty() leaves no array at all.
    EXPECT_EQ(QuantityOf(kFromEmptyText), 2u);
    EXPECT_EQ(QuantityOf(kFromNull), 0u);
    EXPECT_EQ(QuantityOf(kEmptied), 0u);
}

// Text from 8-bit input is stored as 16-bit units. GetSize counts the units' bytes without the
// terminator (3 × 2 = 6), the storage quantity adds the terminator (8), and the ASCII and UTF-8
// views are null.
TEST(String, StorageIsUnitsAndTerminator)
{
    uB_String s("abc");
    EXPECT_EQ(s.GetLength(), 3u);
    EXPECT_EQ(s.GetSize(), 6u);
    EXPECT_EQ(QuantityOf(s), 8u);
    EXPECT_EQ(s.GetFormat(), eUTF16);
    EXPECT_EQ(s.GetInternalUTF16()[3], 0u);
    EXPECT_EQ(s.GetInternalASCII(), nullptr);
    EXPECT_EQ(s.GetInternalUTF8(), nullptr);
}

// Copying or assigning from a string with a terminator-only array gives a copy with no array. The
// copy is still empty by every test above.
TEST(String, CopyOfEmptyHasNoArray)
{
    uB_String kSource("");
    uB_String kCopy(kSource);
    EXPECT_EQ(QuantityOf(kCopy), 0u);
    uB_String kAssigned("xyz");
    kAssigned = kSource;
    EXPECT_EQ(QuantityOf(kAssigned), 0u);
    uB_String kText("hello");
    uB_String kTextCopy(kText);
    EXPECT_EQ(UnitsOf(kTextCopy), UnitsOf(kText));
    // Self-assignment must leave the content in place.
    kTextCopy = kTextCopy;
    EXPECT_EQ(Ascii(kTextCopy), "hello");
}

// The hook receives the length in characters (2 for "ab"), not the byte quantity (6).
TEST(String, CustomConversionSeesStorage)
{
    uB_String s("ab");
    RecordingConverter k;
    s.ApplyCustomConversion(k);
    EXPECT_EQ(k.m_uiQuantity, 6u);
    EXPECT_EQ(k.m_eFormat, eUTF16);
    EXPECT_EQ(k.m_uiLength, 2u);
}

// ---------------------------------------------------------------------------------------------
// Building from 8-bit and 16-bit text

TEST(String, BuildFromTextWithLengthAndFormat)
{
    // U+20AC is included so that at least one unit has a high byte a truncating conversion would
    // lose.
    const uB_UTF16 awcUnits[] = {'w', 0x20AC, 'z', 0};
    // Unaligned 16-bit text handed through the 8-bit pointer.
    char acUnaligned[1 + sizeof(awcUnits)];
    // Shifting by one byte puts the 16-bit units at an odd address. The constructor must read them
    // through the char pointer without assuming alignment.
    std::memcpy(acUnaligned + 1, awcUnits, sizeof(awcUnits));

    struct Case { const char* pcName; uB_String kString; Units kExpected; };
    // The length argument counts characters, and for UTF-8 a skipped four-byte character still
    // counts. With a length of 2, "a" plus an emoji keeps only 'a'. A broken byte inside the cut
    // empties the result, while one past the cut is never looked at. A length past the end stops
    // at the terminator, and an unknown format value is read as ASCII.
    const Case akCases[] = {
        {"ascii whole", uB_String("hello"), {'h', 'e', 'l', 'l', 'o'}},
        {"ascii cut", uB_String("hello", 3), {'h', 'e', 'l'}},
        {"ascii cut beyond end", uB_String("hi", 9), {'h', 'i'}},
        {"ascii latin-1", uB_String("\xE4\xFF"), {0xE4, 0xFF}},
        {"unknown format is ascii", uB_String("\xC3\xA4", 0, static_cast<eStringFormat_t>(7)), {0xC3, 0xA4}},
        {"utf8 whole", uB_String("\xC3\xA4" "b", 0, eUTF8), {0xE4, 'b'}},
        {"utf8 cut by characters", uB_String("\xC3\xA4" "bc", 2, eUTF8), {0xE4, 'b'}},
        {"utf8 cut counts a dropped character", uB_String("a\xF0\x9F\x98\x80" "b", 2, eUTF8), {'a'}},
        {"utf8 cut before a broken byte", uB_String("ab\xC3", 2, eUTF8), {'a', 'b'}},
        {"utf8 broken byte in the cut", uB_String("a\x80" "b", 2, eUTF8), {}},
        {"utf16 through char pointer", uB_String(acUnaligned + 1, 0, eUTF16), {'w', 0x20AC, 'z'}},
        {"utf16 cut", uB_String(acUnaligned + 1, 2, eUTF16), {'w', 0x20AC}},
        {"utf16 pointer", uB_String(awcUnits), {'w', 0x20AC, 'z'}},
        {"utf16 pointer cut", uB_String(awcUnits, 1), {'w'}},
        {"null utf16", uB_String(static_cast<const uB_UTF16*>(nullptr)), {}},
    };
    for (const Case& k : akCases)
        EXPECT_EQ(UnitsOf(k.kString), k.kExpected) << k.pcName;
}

// The From functions replace the content and return its byte size without the terminator. "ab"
// gives 4, the single unit U+20AC gives 2, and "xyz" gives 6.
TEST(String, FromFunctionsReplaceAndReturnBytes)
{
    uB_String s("old content");
    EXPECT_EQ(s.FromASCII("ab"), 4u);
    EXPECT_EQ(UnitsOf(s), Units({'a', 'b'}));
    EXPECT_EQ(s.FromUTF8(reinterpret_cast<const uB_UTF8*>("\xE2\x82\xAC")), 2u);
    EXPECT_EQ(UnitsOf(s), Units({0x20AC}));
    const uB_UTF16 awc[] = {'x', 'y', 'z', 0};
    EXPECT_EQ(s.FromUTF16(awc), 6u);
    EXPECT_EQ(UnitsOf(s), Units({'x', 'y', 'z'}));
    // A string may be rebuilt from its own units.
    EXPECT_EQ(s.FromUTF16(s.GetInternalUTF16() + 1), 4u);
    // Rebuilding from a pointer into the string's own storage yields the remaining units, so the
    // old units must still be readable while the new content is made.
    EXPECT_EQ(UnitsOf(s), Units({'y', 'z'}));

    // A null source leaves no array at all and returns 0, whatever the string held before.
    EXPECT_EQ(s.FromASCII(nullptr), 0u);
    EXPECT_EQ(QuantityOf(s), 0u);
    s = uB_String("x");
    EXPECT_EQ(s.FromUTF8(nullptr), 0u);
    EXPECT_EQ(QuantityOf(s), 0u);
    s = uB_String("x");
    EXPECT_EQ(s.FromUTF16(nullptr), 0u);
    EXPECT_EQ(QuantityOf(s), 0u);
}

// The byte 0xE4 is negative where char is signed, yet the character constructor, FromASCII and +=
// must all give U+00E4, not a sign-extended unit.
TEST(String, Latin1BytesAreZeroExtended)
{
    uB_String kRepeated('\xE4', 1);
    EXPECT_EQ(UnitsOf(kRepeated), Units({0x00E4}));
    uB_String kFromAscii;
    kFromAscii.FromASCII("\xE4");
    EXPECT_EQ(UnitsOf(kFromAscii), Units({0x00E4}));
    uB_String kAppended("a");
    kAppended += '\xFF';
    EXPECT_EQ(UnitsOf(kAppended), Units({'a', 0x00FF}));
    EXPECT_EQ(kRepeated, kFromAscii);
}

// The character is repeated iSize times. A count of zero or below, INT32_MIN included, or a NUL
// character, gives an empty string.
TEST(String, CharacterConstructor)
{
    struct Case { uB_Char c; uB_Int iSize; Units kExpected; };
    const Case akCases[] = {
        {'x', 3, {'x', 'x', 'x'}},
        {'\x80', 2, {0x80, 0x80}},
        {'x', 0, {}},
        {'x', -1, {}},
        {'x', INT32_MIN, {}},
        {'\0', 4, {}},
    };
    for (const Case& k : akCases)
    {
        uB_String s(k.c, k.iSize);
        EXPECT_EQ(UnitsOf(s), k.kExpected) << int(k.c) << " x " << k.iSize;
        EXPECT_EQ(s.IsEmpty(), k.kExpected.empty());
    }
}

// A wide code point above U+FFFF is stored as the surrogate pair D83D DE00, and ToUnicode_Alloc
// joins the pair again. The result is compared as std::wstring, so uB_Unicode text is read as
// wchar_t text here.
TEST(String, WideTextBecomesUnitsAndBack)
{
    uB_String s(L"a\U0001F600\u20AC");
    EXPECT_EQ(UnitsOf(s), Units({'a', 0xD83D, 0xDE00, 0x20AC}));
    uB_Unicode* p = s.ToUnicode_Alloc();
    EXPECT_EQ(std::wstring(p), std::wstring(L"a\U0001F600\u20AC"));
    delete[] p;
    // A lone half of a pair is dropped on the way out.
    uB_String kLone = FromUnits({0xDC00, 'b'});
    // The count excludes the terminator, so only 'b' remains.
    EXPECT_EQ(kLone.ToUnicode(nullptr), 1u);
}

// ---------------------------------------------------------------------------------------------
// UTF-8 decoding

TEST(String, Utf8Decoding)
{
    // Sequences of four, five and six bytes are skipped whole. Overlong forms and encoded
    // surrogates are taken without checks. Any malformed or truncated sequence, anywhere in the
    // text, empties the entire result.
    struct Case { const char* pcName; const char* pcText; Units kExpected; };
    const Case akCases[] = {
        {"ascii", "ab", {'a', 'b'}},
        {"two bytes", "\xC3\xA4", {0xE4}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"highest three bytes", "\xEF\xBF\xBF", {0xFFFF}},
        {"four bytes dropped", "a\xF0\x9F\x98\x80" "b", {'a', 'b'}},
        {"five bytes dropped", "a\xF8\x88\x80\x80\x80" "b", {'a', 'b'}},
        {"six bytes dropped", "a\xFC\x84\x80\x80\x80\x80" "b", {'a', 'b'}},
        {"overlong taken as it comes", "\xE0\x81\x81", {'A'}},
        {"encoded surrogate taken as it comes", "\xED\xA0\x80", {0xD800}},
        // Everything broken gives the empty string.
        {"continuation byte as lead", "\x80" "abc", {}},
        {"lead 0xFE", "a\xFE", {}},
        {"lead 0xFF", "a\xFF" "b", {}},
        {"bad second byte", "\xC3" "A", {}},
        {"bad third byte", "\xE2\x82" "A", {}},
        {"bad byte in a dropped character", "\xF0\x9F" "A\x80", {}},
        {"bad byte in a six-byte character", "\xFC\x84\x80\x80\x80" "A", {}},
        {"cut after lead", "ab\xC3", {}},
        {"cut in three bytes", "\xE2\x82", {}},
        {"cut in four bytes", "\xF0\x9F\x98", {}},
    };
    for (const Case& k : akCases)
    {
        uB_String s(k.pcText, 0, eUTF8);
        EXPECT_EQ(UnitsOf(s), k.kExpected) << k.pcName;
        // A string emptied by broken input keeps a terminator-only array of 2 bytes. This differs
        // from a null pointer, which leaves no array.
        if (k.kExpected.empty())
        {
            EXPECT_EQ(QuantityOf(s), 2u) << k.pcName;
        }
    }
}

// Each text ends in a truncated sequence right at a page end. A decoder that reads the
// continuation bytes a lead byte promises, instead of stopping at the terminator, touches the
// inaccessible page and crashes the test. The cut form with a length of 3 must stop there too.
TEST(String, Utf8NeverReadsBehindTerminator)
{
    const char* apcCut[] = {"a\xC3", "\xE2", "\xE2\x82", "a\xF0", "\xF0\x9F\x98", "\xFC\x84", "\xFC\x84\x80\x80\x80"};
    for (const char* pc : apcCut)
    {
        TextAtPageEnd kText(pc);
        uB_String s(kText.Text(), 0, eUTF8);
        EXPECT_TRUE(s.IsEmpty());
        uB_String kCut(kText.Text(), 3, eUTF8);
        EXPECT_TRUE(kCut.IsEmpty());
    }
    // A complete sequence ending at the page boundary decodes normally, so the guard does not
    // reject valid text.
    TextAtPageEnd kGood("x\xE2\x82\xAC");
    EXPECT_EQ(UnitsOf(uB_String(kGood.Text(), 0, eUTF8)), Units({'x', 0x20AC}));
}

// ---------------------------------------------------------------------------------------------
// Conversion out of the string

TEST(String, ToUtf8Encodings)
{
    struct Case { Units kUnits; std::string kBytes; };
    // The cases straddle the encoding boundaries. 0x7F takes one byte and 0x80 two, 0x7FF takes
    // two and 0x800 three, and 0xFFFF is the largest unit.
    const Case akCases[] = {
        {{'a'}, "a"},
        {{0x7F}, "\x7F"},
        {{0x80}, "\xC2\x80"},
        {{0xE4}, "\xC3\xA4"},
        {{0x7FF}, "\xDF\xBF"},
        {{0x800}, "\xE0\xA0\x80"},
        {{0x20AC, 'x'}, "\xE2\x82\xAC" "x"},
        {{0xFFFF}, "\xEF\xBF\xBF"},
        {{}, ""},
    };
    for (const Case& k : akCases)
    {
        uB_String s = FromUnits(k.kUnits);
        EXPECT_EQ(Utf8(s), k.kBytes);
        // The count from a null buffer excludes the terminator and equals the bytes written.
        EXPECT_EQ(s.ToUTF8(nullptr), k.kBytes.size());
        // And back.
        EXPECT_EQ(UnitsOf(uB_String(k.kBytes.c_str(), 0, eUTF8)), k.kUnits);
        uB_UTF8* pc = s.ToUTF8_Alloc();
        EXPECT_EQ(std::string(reinterpret_cast<char*>(pc)), k.kBytes);
        delete[] pc;
    }
}

// Both halves of the surrogate pair are skipped, so 4 units give 2 bytes. The counting pass with
// nullptr prints nothing, while the writing pass prints one line per skipped unit.
TEST(String, ToUtf8SkipsSurrogatesWithMessage)
{
    uB_String s = FromUnits({'a', 0xD83D, 0xDE00, 'b'});
    testing::internal::CaptureStdout();
    EXPECT_EQ(s.ToUTF8(nullptr), 2u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    uB_UTF8 acOut[8];
    // The buffer is prefilled with 0x55 so that a write beyond the terminator is visible. acOut[2]
    // must be the terminator and acOut[3] untouched.
    std::memset(acOut, 0x55, sizeof(acOut));
    testing::internal::CaptureStdout();
    EXPECT_EQ(s.ToUTF8(acOut), 2u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Surrogate detected and skipped!\nSurrogate detected and skipped!\n");
    EXPECT_STREQ(reinterpret_cast<char*>(acOut), "ab");
    EXPECT_EQ(acOut[3], 0x55);  // nothing behind the terminator
}

TEST(String, ToAsciiDropsWideUnits)
{
    // Units above 0xFF are dropped, while U+00E4 fits one byte and is kept. The count of 3
    // excludes the terminator, which needs the fourth byte of acOut.
    uB_String s = FromUnits({'a', 0x100, 'b', 0xE4});
    EXPECT_EQ(s.ToASCII(nullptr), 3u);
    char acOut[4];
    EXPECT_EQ(s.ToASCII(acOut), 3u);
    EXPECT_EQ(std::string(acOut), "ab\xE4");
    uB_Char* pc = s.ToASCII_Alloc();
    EXPECT_STREQ(pc, "ab\xE4");
    delete[] pc;

    // Even a string with no array gets an allocated buffer, holding just the terminator.
    uB_String kEmpty;
    pc = kEmpty.ToASCII_Alloc();
    EXPECT_STREQ(pc, "");
    delete[] pc;
}

TEST(String, ToUtf16CopiesUnits)
{
    // Surrogates are copied as they are. The count is 6 bytes for 3 units, without the terminator
    // that the _Alloc form appends.
    uB_String s = FromUnits({'a', 0xD83D, 0xDE00});
    EXPECT_EQ(s.ToUTF16(nullptr), 6u);
    uB_UTF16* pwc = s.ToUTF16_Alloc();
    EXPECT_EQ(Units(pwc, pwc + 4), Units({'a', 0xD83D, 0xDE00, 0}));
    delete[] pwc;
    uB_String kEmpty;
    pwc = kEmpty.ToUTF16_Alloc();
    EXPECT_EQ(pwc[0], 0u);
    delete[] pwc;
}

// ---------------------------------------------------------------------------------------------
// Numbers from text

TEST(String, ToInt)
{
    struct Case { const char* pcText; bool bOk; uB_Int iValue; };
    // Leading blanks and one sign are allowed, and anything after the digits fails. Text with no
    // digits at all, such as "", "   " or "-", succeeds as 0. Leading zeros do not push the value
    // out of range.
    const Case akCases[] = {
        {" -42", true, -42},
        {"\t+7", true, 7},
        {"42 ", false, 0},
        {"4x2", false, 0},
        {"--4", false, 0},
        {"- 4", false, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"   ", true, 0},
        {"-", true, 0},
        {"", true, 0},
        {"000000000000000000000000012", true, 12},
    };
    for (const Case& k : akCases)
    {
        uB_Int iValue = 99;
        EXPECT_EQ(uB_String(k.pcText).ToInt(iValue), k.bOk) << '"' << k.pcText << '"';
        if (k.bOk)
        {
            EXPECT_EQ(iValue, k.iValue) << '"' << k.pcText << '"';
        }
    }
    // An Empty() string has no array. Unlike "", it fails, though it still sets the value to 0.
    uB_String kEmptied("5");
    kEmptied.Empty();
    uB_Int iValue = 99;
    EXPECT_FALSE(kEmptied.ToInt(iValue));
    EXPECT_EQ(iValue, 0);
}

// Texts beyond the range fail instead of overflowing the arithmetic (the sanitizer build
// would flag an overflow here).
TEST(String, NumberParsingRejectsOutOfRange)
{
    // The cases lie one past each end of the 32-bit range, at the 64-bit limits and far beyond.
    // Each must be rejected rather than wrap around.
    const char* apcIntTooBig[] = {"2147483648", "-2147483649", "9223372036854775807", "-9223372036854775809",
                                  "99999999999999999999999999999999999999"};
    for (const char* pc : apcIntTooBig)
    {
        uB_Int iValue = 0;
        EXPECT_FALSE(uB_String(pc).ToInt(iValue)) << pc;
    }
    const char* apcUIntTooBig[] = {"4294967296", "18446744073709551616", "99999999999999999999999999999"};
    for (const char* pc : apcUIntTooBig)
    {
        uB_UInt uiValue = 0;
        EXPECT_FALSE(uB_String(pc).ToUInt(uiValue)) << pc;
    }
    uB_Float fValue = 0;
    // The first text is 2 to the power 128, above the largest float. The second is 400 nines.
    EXPECT_FALSE(uB_String("340282366920938463463374607431768211456").ToFloat(fValue));
    EXPECT_FALSE(uB_String(std::string(400, '9').c_str()).ToFloat(fValue));
}

TEST(String, ToUInt)
{
    struct Case { const char* pcText; bool bOk; uB_UInt uiValue; };
    // A minus sign is refused even on zero, and trailing characters fail.
    const Case akCases[] = {
        {"4294967295", true, 4294967295u},
        {" +12", true, 12},
        {"-1", false, 0},
        {"-0", false, 0},
        {"1 ", false, 0},
        {"", true, 0},
    };
    for (const Case& k : akCases)
    {
        uB_UInt uiValue = 99;
        EXPECT_EQ(uB_String(k.pcText).ToUInt(uiValue), k.bOk) << '"' << k.pcText << '"';
        if (k.bOk)
        {
            EXPECT_EQ(uiValue, k.uiValue) << '"' << k.pcText << '"';
        }
    }
    uB_UInt uiValue = 99;
    // A default string has no array and fails, while "" succeeds as 0.
    EXPECT_FALSE(uB_String().ToUInt(uiValue));
}

TEST(String, ToFloat)
{
    struct Case { const char* pcText; bool bOk; uB_Float fValue; };
    // Comma and dot both act as the decimal separator, but only one may occur, and exponent
    // notation is refused. "16777217" rounds to 16777216 because 2^24+1 has no float. A leading
    // separator reads as 0.5, and tiny fractions reach 1e-30 exactly.
    const Case akCases[] = {
        {"3,5", true, 3.5f},
        {"3.5", true, 3.5f},
        {"-0.25", true, -0.25f},
        {" +10", true, 10.0f},
        {"1e3", false, 0},
        {"1.2.3", false, 0},
        {"1,5.", false, 0},
        {"0.1", true, 0.1f},
        {"16777217", true, 16777216.0f},
        {"123456789012", true, 123456789012.0f},
        {"340200000055538034029782957644295700480.000000", true, 3.402e38f},
        {".5", true, 0.5f},
        {"0.000000000000000000000000000001", true, 1e-30f},
        {"", true, 0},
    };
    for (const Case& k : akCases)
    {
        uB_Float fValue = 99;
        EXPECT_EQ(uB_String(k.pcText).ToFloat(fValue), k.bOk) << '"' << k.pcText << '"';
        if (k.bOk)
        {
            EXPECT_EQ(fValue, k.fValue) << '"' << k.pcText << '"';
        }
    }
    uB_Float fValue = 99;
    EXPECT_FALSE(uB_String().ToFloat(fValue));
}

// ---------------------------------------------------------------------------------------------
// Numbers to text

TEST(String, NumbersToText)
{
    struct Case { uB_String kString; const char* pcExpected; };
    // The byte argument is the number of decimals, and 10 yields only six digits after the point.
    // Magnitudes at or above 3.4025e38, FLT_MAX and infinity produce the boundary message instead
    // of digits. 3.402e38 itself prints in full, and a pointer prints as 16 zero-padded hex
    // digits.
    const Case akCases[] = {
        {uB_String(uB_Int(-42)), "-42"},
        {uB_String(uB_Int(INT32_MIN)), "-2147483648"},
        {uB_String(uB_UInt(4294967295u)), "4294967295"},
        {uB_String(1.23456789f, uB_UByte(10)), "1.234568"},
        {uB_String(0.25f, uB_UByte(2)), "0.25"},
        {uB_String(2.5f, uB_UByte(0)), "2"},
        {uB_String(-1.5f, uB_UByte(1)), "-1.5"},
        {uB_String(1e10f, uB_UByte(2)), "10000000000.00"},
        {uB_String(-16777216.0f, uB_UByte(0)), "-16777216"},
        {uB_String(3.4025e38f, uB_UByte(2)), "Number not within boundary ]-3.402E38,3.402E38["},
        {uB_String(-3.4025e38f, uB_UByte(2)), "Number not within boundary ]-3.402E38,3.402E38["},
        {uB_String(FLT_MAX, uB_UByte(2)), "Number not within boundary ]-3.402E38,3.402E38["},
        {uB_String(INFINITY, uB_UByte(2)), "Number not within boundary ]-3.402E38,3.402E38["},
        {uB_String(3.402e38f, uB_UByte(0)), "340200000055538034029782957644295700480"},
        {uB_String(reinterpret_cast<const void*>(0x1234)), "0000000000001234"},
    };
    for (const Case& k : akCases)
        EXPECT_EQ(Ascii(k.kString), k.pcExpected);
}

// Any finite float within the boundary gives a number that reads back; from 16 on, where six
// decimals resolve the float, it reads back as the very same float.
TEST(String, FloatTextReadsBack)
{
    // The fixed seed makes the 2000 values the same on every run. The exponent range −3 to 38.5
    // spans 0.001 up to about 3.16e38, inside the boundary.
    std::mt19937 kRandom(1234);
    std::uniform_real_distribution<double> kExponent(-3.0, 38.5);
    std::vector<float> avValues = {1e9f, 1.0000001e9f, 4294967296.0f, 1.5e10f, 123456789012.0f, 1e20f,
                                   3.0e38f, 3.402e38f, 7.0f, 0.1f, 1e-7f};
    for (int i = 0; i < 2000; ++i)
        avValues.push_back(static_cast<float>(std::pow(10.0, kExponent(kRandom))));
    for (float v : avValues)
    {
        for (float vSigned : {v, -v})
        {
            uB_String s(vSigned, uB_UByte(6));
            uB_Float fBack = 0;
            ASSERT_TRUE(s.ToFloat(fBack)) << Ascii(s);
            // Below 16, six decimals may not resolve the float. The tolerance allows half of the
            // last printed decimal plus a relative 1e-7.
            if (std::fabs(vSigned) >= 16.0f)
                EXPECT_EQ(fBack, vSigned) << Ascii(s);
            else
                EXPECT_NEAR(fBack, vSigned, 0.5e-6 + std::fabs(vSigned) * 1e-7) << Ascii(s);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Searching

TEST(String, Find)
{
    struct Case { const char* pcText; const char* pcFind; uB_UInt uiOffset; bool bBackwards; uB_UInt uiExpected; };
    // An empty needle, or an offset at the end, gives npos. A backwards search takes candidate
    // starts at or below the offset, so "abab" from 3 back finds 2 and from 1 back finds 0.
    const Case akCases[] = {
        {"abc", "bc", 0, false, 1},
        {"abc", "bc", 2, true, 1},
        {"abc", "", 0, false, uB_String::npos},
        {"abc", "c", 3, false, uB_String::npos},
        {"abc", "c", 3, true, uB_String::npos},
        {"", "a", 0, false, uB_String::npos},
        {"ab", "abc", 0, false, uB_String::npos},
        {"abab", "ab", 1, false, 2},
        {"abab", "ab", 3, true, 2},
        {"abab", "ab", 1, true, 0},
        {"abab", "ba", 0, true, uB_String::npos},
        {"aaa", "aaa", 0, true, 0},
        {"abc", "abc", 0, false, 0},
    };
    for (const Case& k : akCases)
        EXPECT_EQ(uB_String(k.pcText).Find(uB_String(k.pcFind), k.uiOffset, k.bBackwards), k.uiExpected)
            << k.pcText << " / " << k.pcFind << " from " << k.uiOffset << (k.bBackwards ? " back" : "");
    // Bytes are compared, not characters: U+0162 (62 01) does not match b (62 00).
    EXPECT_EQ(FromUnits({'a', 0x162}).Find(uB_String("b")), uB_String::npos);
}

TEST(String, FindFirstAndLastOf)
{
    // Besides the position, the search reports which candidate matched through an index output,
    // set to npos when nothing matches.
    struct Case
    {
        const char* pcText;
        std::vector<const char*> kCandidates;
        uB_UInt uiStart;
        bool bLast;
        uB_UInt uiPos;
        uB_UInt uiIndex;
    };
    // At one position the earlier candidate wins: "bc" before "b" at 4 gives index 0. An empty
    // candidate matches right at the start position, unlike Find. The "Last" form searches at or
    // below the start, so from 3 in "abcabc" it finds 'c' at 2.
    const Case akCases[] = {
        {"ab", {"b", "xy"}, 0, false, 1, 0},
        {"xyab", {"b", "xy"}, 0, false, 0, 1},
        {"abcabc", {"c", "b"}, 0, false, 1, 1},
        {"abcabc", {"c", "b"}, 5, true, 5, 0},
        {"abcabc", {"c", "b"}, 3, true, 2, 0},
        {"abcabc", {"bc", "b"}, 4, false, 4, 0},
        {"abc", {"abcd"}, 0, false, uB_String::npos, uB_String::npos},
        {"abc", {"bc"}, 2, false, uB_String::npos, uB_String::npos},
        {"abc", {"", "a"}, 1, false, 1, 0},
        {"abc", {"a"}, 3, false, uB_String::npos, uB_String::npos},
        {"abc", {}, 0, false, uB_String::npos, uB_String::npos},
        {"", {"a"}, 0, false, uB_String::npos, uB_String::npos},
        {"abc", {"z"}, 2, true, uB_String::npos, uB_String::npos},
    };
    for (const Case& k : akCases)
    {
        std::vector<uB_String> kStrings;
        for (const char* pc : k.kCandidates)
            kStrings.emplace_back(pc);
        // Pointers into kStrings are taken only after the vector is complete, so no reallocation
        // can move the strings they point to.
        uB_TArray<uB_String*> akCandidates;
        for (uB_String& s : kStrings)
            akCandidates.AddElement(&s, true);
        uB_UInt uiIndex = 77;
        const uB_String kText(k.pcText);
        const uB_UInt uiPos = k.bLast ? kText.FindLastOf(akCandidates, k.uiStart, uiIndex)
                                      : kText.FindFirstOf(akCandidates, k.uiStart, uiIndex);
        EXPECT_EQ(uiPos, k.uiPos) << k.pcText << " from " << k.uiStart;
        EXPECT_EQ(uiIndex, k.uiIndex) << k.pcText << " from " << k.uiStart;
    }
}

// Access is by 16-bit unit: a lone high surrogate comes back on its own, not joined into a pair.
// An index at or past the length gives an empty string or 0.
TEST(String, CharacterAt)
{
    uB_String s = FromUnits({'a', 0xD83D, 'c'});
    EXPECT_EQ(UnitsOf(s.GetCharacterAt(1)), Units({0xD83D}));
    EXPECT_TRUE(s.GetCharacterAt(3).IsEmpty());
    EXPECT_EQ(s.GetCharacterUTF32At(1), 0xD83Du);
    EXPECT_EQ(s.GetCharacterUTF32At(3), 0u);
    EXPECT_EQ(uB_String().GetCharacterUTF32At(0), 0u);
}

// ---------------------------------------------------------------------------------------------
// Substrings and cutting

TEST(String, SubString)
{
    struct Case { const char* pcText; uB_UInt uiStart; uB_UInt uiChars; uB_UTF32 uiUntil; const char* pcExpected; };
    // A count of 0 means up to the end, and a count past the end is clipped. A nonzero uiUntil
    // stops before that character, so "hello" from 0 until 'l' gives "he", and from 2 gives
    // nothing.
    const Case akCases[] = {
        {"hello", 1, 3, 0, "ell"},
        {"hello", 1, 0, 0, "ello"},
        {"hello", 5, 0, 0, ""},
        {"hello", 3, 9, 0, "lo"},
        {"hello", 1, 0xFFFFFFFFu, 0, "ello"},
        {"hello", 0, 0, 'l', "he"},
        {"hello", 2, 0, 'l', ""},
        {"", 0, 1, 0, ""},
    };
    for (const Case& k : akCases)
        EXPECT_EQ(Ascii(uB_String(k.pcText).SubString(k.uiStart, k.uiChars, k.uiUntil)), k.pcExpected)
            << k.pcText << " " << k.uiStart << " " << k.uiChars;
}

TEST(String, CutString)
{
    struct Case { const char* pcText; uB_UInt uiLength; uB_UTF32 uiUntil; const char* pcHead; const char* pcRest; uB_UInt uiResult; };
    // The return is the head's size in bytes, "he" giving 4. With a separator, a length of 5 on
    // "ab cd ef" takes the space at index 5 as well. A length of 4 backs off to the space at index
    // 2, giving "ab ". With no separator in reach, the head stays empty and all text goes to the
    // rest.
    const Case akCases[] = {
        {"hello", 2, 0, "he", "llo", 4},
        {"hello", 9, 0, "hello", "", 10},
        {"hello", 0, 0, "", "hello", 0},
        {"ab cd ef", 6, ' ', "ab cd ", "ef", 12},
        {"ab cd ef", 4, ' ', "ab ", "cd ef", 6},
        {"ab cd ef", 5, ' ', "ab cd ", "ef", 12},
        {"abcdef", 3, ' ', "", "abcdef", 0},
        {"", 3, 0, "", "", 0},
    };
    for (const Case& k : akCases)
    {
        // Both outputs start as "unchanged", so every case shows that each output is overwritten.
        uB_String kHead("unchanged");
        uB_String kRest("unchanged");
        EXPECT_EQ(uB_String(k.pcText).CutString(k.uiLength, &kHead, &kRest, k.uiUntil), k.uiResult) << k.pcText;
        EXPECT_EQ(Ascii(kHead), k.pcHead) << k.pcText << " at " << k.uiLength;
        EXPECT_EQ(Ascii(kRest), k.pcRest) << k.pcText << " at " << k.uiLength;
    }
}

// Either output may be the source string itself, and a null output is skipped. On a string with no
// array, the call returns 0 and leaves the head as it was.
TEST(String, CutStringIntoItself)
{
    uB_String s("hello");
    s.CutString(1, nullptr, &s);
    EXPECT_EQ(Ascii(s), "ello");
    uB_String kRest;
    s.CutString(2, &s, &kRest);
    EXPECT_EQ(Ascii(s), "el");
    EXPECT_EQ(Ascii(kRest), "lo");

    uB_String kNoArray;
    uB_String kHead("keep");
    EXPECT_EQ(kNoArray.CutString(1, &kHead, nullptr), 0u);
    EXPECT_EQ(Ascii(kHead), "keep");
}

// ---------------------------------------------------------------------------------------------
// Concatenation

TEST(String, Concatenation)
{
    const uB_String kAb("ab");
    const uB_String kNoArray;
    EXPECT_EQ(Ascii(kAb + uB_String("cd")), "abcd");
    EXPECT_EQ(Ascii(kAb + "cd"), "abcd");
    EXPECT_EQ(Ascii("cd" + kAb), "cdab");
    EXPECT_EQ(Ascii(kAb + kNoArray), "ab");
    EXPECT_EQ(Ascii(kNoArray + kAb), "ab");
    EXPECT_EQ(UnitsOf(kAb + "\xE4"), Units({'a', 'b', 0xE4}));

    // Appending null, "", a NUL character or a 0 unit changes nothing. Appending a string to
    // itself doubles it, and the terminator lands right after the tenth unit.
    uB_String s;
    s += "x";
    s += static_cast<const uB_Char*>(nullptr);
    s += "";
    s += 'y';
    s += '\0';
    s += static_cast<uB_UTF16>(0x20AC);
    s += static_cast<uB_UTF16>(0);
    s += kAb;
    s += kNoArray;
    EXPECT_EQ(UnitsOf(s), Units({'x', 'y', 0x20AC, 'a', 'b'}));
    s += s;
    EXPECT_EQ(UnitsOf(s), Units({'x', 'y', 0x20AC, 'a', 'b', 'x', 'y', 0x20AC, 'a', 'b'}));
    EXPECT_EQ(s.GetInternalUTF16()[10], 0u);
}

// The platform's allocation counter must be back at its starting value once every string made
// inside the scope is destroyed. This covers self-append, temporaries, cutting into the source, a
// freed UTF-8 buffer, and assignment over a string emptied by broken input.
TEST(String, NoBlockIsLeft)
{
    const size_t tAllocs = uB_GetNumAllocs();
    {
        uB_String s("abc");
        s += s;
        s += "de";
        uB_String t = s.SubString(1, 2) + "x" + uB_String(uB_Int(5));
        t.CutString(2, &t, &s);
        uB_UTF8* pc = s.ToUTF8_Alloc();
        delete[] pc;
        uB_String kBroken("\xC3", 0, eUTF8);
        kBroken = t;
    }
    EXPECT_EQ(uB_GetNumAllocs(), tAllocs);
}

// ---------------------------------------------------------------------------------------------
// Comparison

TEST(String, ComparisonOrdersStoredBytes)
{
    // Order follows the stored bytes in memory order, not the values of the units. Each case
    // checks all six operators both ways round, and a default string equals "".
    struct Case { uB_String a; uB_String b; int iOrder; };
    const Case akCases[] = {
        {uB_String("abc"), uB_String("abc"), 0},
        {uB_String("abc"), uB_String("abd"), -1},
        {uB_String("ab"), uB_String("abc"), -1},
        {uB_String(""), uB_String("a"), -1},
        {uB_String(), uB_String(""), 0},
        // Low byte first: U+0100 (00 01) before A (41 00), U+0141 (41 01) after A.
        {FromUnits({0x100}), uB_String("A"), -1},
        {FromUnits({0x141}), uB_String("A"), 1},
        {FromUnits({0x141}), FromUnits({0x42}), -1},
    };
    for (const Case& k : akCases)
    {
        EXPECT_EQ(k.a == k.b, k.iOrder == 0);
        EXPECT_EQ(k.a != k.b, k.iOrder != 0);
        EXPECT_EQ(k.a < k.b, k.iOrder < 0);
        EXPECT_EQ(k.a > k.b, k.iOrder > 0);
        EXPECT_EQ(k.a <= k.b, k.iOrder <= 0);
        EXPECT_EQ(k.a >= k.b, k.iOrder >= 0);
        EXPECT_EQ(k.b < k.a, k.iOrder > 0);
        EXPECT_EQ(k.b > k.a, k.iOrder < 0);
    }
}
