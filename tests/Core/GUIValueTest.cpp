// Tests of CGUIValue: the conversion table over the 15 types, ConvertTo, comparison, assignment and the stream form.
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "GUIValue.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
// Converts a copy, expecting success, and returns it; this is how rows get values of types that no
// constructor here makes, such as UB_USHORT, UB_VALUE and UB_FIXED.
CGUIValue ConvertedValue(CGUIValue k, CGUIValue::GUIValue_t eType)
{
    EXPECT_TRUE(k.ConvertTo(eType));
    return k;
}

// One source value with its expected type and the result of each getter; a null pcString skips the
// text check, which the NaN row uses.
struct ConversionRow
{
    const char* pcName;
    CGUIValue kValue;
    CGUIValue::GUIValue_t eType;
    const char* pcString;
    int iInt;
    unsigned uiUInt;
    float fFloat;
    int iFix;
    bool bBool;
};

TEST(GUIValue, ConversionTable)
{
    const float fNaN = std::nanf("");
    // Worked rows: -7 as unsigned is 2^32 - 7 = 4294967289 and as fixed -7 * 65536 = -458752;
    // float 3e9 wraps as int to 3e9 - 2^32 = -1294967296 but saturates as fixed to 0x7FFFFFFF;
    // float -1.5 truncates toward zero to int -1. A string reads as a number only when the whole
    // text is one, so "2.5" gives int 0 yet float 2.5. Of the strings, "true" is true while "TRUE"
    // and "1" are false.
    const ConversionRow akRows[] = {
        {"default", CGUIValue(), CGUIValue::UB_INT, "0", 0, 0u, 0.0f, 0, false},
        {"int -7", CGUIValue(-7), CGUIValue::UB_INT, "-7", -7, 4294967289u, -7.0f, -458752, true},
        {"float 1.5", CGUIValue(1.5), CGUIValue::UB_FLOAT, "1.500000", 1, 1u, 1.5f, 0x18000, true},
        {"float -1.5", CGUIValue(-1.5), CGUIValue::UB_FLOAT, "-1.500000", -1, 0xFFFFFFFFu, -1.5f, -0x18000, true},
        {"float 3e9", CGUIValue(3e9), CGUIValue::UB_FLOAT, "3000000000.000000", -1294967296, 3000000000u, 3e9f,
         2147483647, true},
        {"float NaN", CGUIValue(static_cast<double>(fNaN)), CGUIValue::UB_FLOAT, nullptr, 0, 0u, fNaN, 0, true},
        {"string 42", CGUIValue("42"), CGUIValue::UB_STRING, "42", 42, 42u, 42.0f, 42 << 16, false},
        {"string 2.5", CGUIValue("2.5"), CGUIValue::UB_STRING, "2.5", 0, 0u, 2.5f, 0x28000, false},
        {"string true", CGUIValue("true"), CGUIValue::UB_STRING, "true", 0, 0u, 0.0f, 0, true},
        {"string TRUE", CGUIValue("TRUE"), CGUIValue::UB_STRING, "TRUE", 0, 0u, 0.0f, 0, false},
        {"string 1", CGUIValue("1"), CGUIValue::UB_STRING, "1", 1, 1u, 1.0f, 0x10000, false},
        {"string 4000000000", CGUIValue("4000000000"), CGUIValue::UB_STRING, "4000000000", -294967296, 4000000000u,
         4e9f, 0x7FFFFFFF, false},
        {"hex 0X1F", CGUIValue(U("0X1F"), CGUIValue::UB_HEX), CGUIValue::UB_HEX, "0x1f", 31, 31u, 31.0f, 31 << 16,
         true},
        {"hex 1f", CGUIValue(U("1f"), CGUIValue::UB_HEX), CGUIValue::UB_HEX, "0x1f", 31, 31u, 31.0f, 31 << 16, true},
        {"hex 0", CGUIValue(U("0"), CGUIValue::UB_HEX), CGUIValue::UB_HEX, "0x00000000", 0, 0u, 0.0f, 0, false},
        {"hex ffffffff", CGUIValue(U("0xffffffff"), CGUIValue::UB_HEX), CGUIValue::UB_HEX, "0xffffffff", -1,
         0xFFFFFFFFu, 4294967296.0f, -65536, true},
        {"bool true", CGUIValue(true), CGUIValue::UB_BOOL, "true", 1, 1u, 1.0f, 0x10000, true},
        {"bool false", CGUIValue(false), CGUIValue::UB_BOOL, "false", 0, 0u, 0.0f, 0, false},
        {"byte -1", CGUIValue(static_cast<signed char>(-1)), CGUIValue::UB_BYTE, "-1", -1, 0xFFFFFFFFu, -1.0f, -65536,
         true},
        {"ubyte 255", CGUIValue(static_cast<unsigned char>(255)), CGUIValue::UB_UBYTE, "255", 255, 255u, 255.0f,
         255 << 16, true},
        {"char 7", CGUIValue('7'), CGUIValue::UB_CHAR, "7", 7, 7u, 7.0f, 7 << 16, true},
        {"char 0 is true", CGUIValue('0'), CGUIValue::UB_CHAR, "0", 0, 0u, 0.0f, 0, true},
        {"char A", CGUIValue('A'), CGUIValue::UB_CHAR, "A", 0, 0u, 0.0f, 0, true},
        {"wchar 65", CGUIValue(static_cast<unsigned short>(65)), CGUIValue::UB_WCHAR, "A", 0, 0u, 0.0f, 0, true},
        {"wchar 9", CGUIValue(static_cast<unsigned short>('9')), CGUIValue::UB_WCHAR, "9", 9, 9u, 9.0f, 9 << 16,
         true},
        {"short -2", CGUIValue(static_cast<short>(-2)), CGUIValue::UB_SHORT, "-2", -2, 0xFFFFFFFEu, -2.0f, -131072,
         true},
        {"ushort 65535", ConvertedValue(CGUIValue(65535), CGUIValue::UB_USHORT), CGUIValue::UB_USHORT, "65535", 65535,
         65535u, 65535.0f, -65536, true},
        {"uint 4e9", CGUIValue(4000000000u), CGUIValue::UB_UINT, "4000000000", -294967296, 4000000000u, 4e9f,
         671088640, true},
        {"value 2.25", ConvertedValue(CGUIValue(2.25), CGUIValue::UB_VALUE), CGUIValue::UB_VALUE, "2.250000", 2, 2u, 2.25f,
         0x24000, true},
        {"fixed 1.5", ConvertedValue(CGUIValue(1.5), CGUIValue::UB_FIXED), CGUIValue::UB_FIXED, "1.5", 1, 1u, 1.5f, 0x18000,
         true},
        {"fixed -1.5", ConvertedValue(CGUIValue(-1.5), CGUIValue::UB_FIXED), CGUIValue::UB_FIXED, "-1.5", -2, 0xFFFFFFFEu,
         -1.5f, -0x18000, true},
        {"pointer", CGUIValue(reinterpret_cast<void*>(0x1f)), CGUIValue::UB_POINTER, "0x1f", 0, 0u, 0.0f, 0, false},
        {"null pointer", CGUIValue(static_cast<void*>(nullptr)), CGUIValue::UB_POINTER, "0x00000000", 0, 0u, 0.0f, 0,
         false},
    };
    // More rows traced: hex text is lowercase with 0x, yet 0 is padded to eight digits; 0xffffffff
    // is int -1, so as fixed -1 << 16 = -65536, and as float rounds to 2^32. A digit char reads as
    // its digit and a letter as 0, while ToBool of '0' is still true. 65535 << 16 and 4000000000
    // << 16 keep only their low 32 bits, -65536 and 671088640, where a float saturates. Fixed -1.5
    // gives int -2, rounding down, where float -1.5 gives -1.
    for (const ConversionRow& k : akRows)
    {
        SCOPED_TRACE(k.pcName);
        EXPECT_EQ(k.kValue.GetType(), k.eType);
        if (k.pcString != nullptr)
        {
            EXPECT_EQ(ToStdString(k.kValue.ToString()), k.pcString);
        }
        EXPECT_EQ(k.kValue.ToInt(), k.iInt);
        EXPECT_EQ(k.kValue.ToUInt(), k.uiUInt);
        // NaN never equals itself, so it is checked with isnan.
        if (std::isnan(k.fFloat))
        {
            EXPECT_TRUE(std::isnan(k.kValue.ToFloat()));
        }
        else
        {
            EXPECT_EQ(k.kValue.ToFloat(), k.fFloat);
            // ToValue gives the same float as ToFloat in each row.
            EXPECT_EQ(k.kValue.ToValue(), k.fFloat);
        }
        EXPECT_EQ(k.kValue.ToFix(), k.iFix);
        EXPECT_EQ(k.kValue.ToBool(), k.bBool);
        EXPECT_TRUE(k.kValue.IsConvertibleTo(CGUIValue::UB_POINTER));
    }
}

TEST(GUIValue, NarrowConversions)
{
    // Narrowing keeps the low bits: 300 - 256 = 44 as a byte, 70000 - 65536 = 4464 as a short, and
    // -1 becomes 255 and 65535 unsigned. ToChar and ToWChar take the first character of the text
    // form: '3' from "300", '-' from "-1", 't' from "true"; a char or wchar keeps its own code.
    // Float -2.7 truncates to -2, so 256 - 2 = 254 as an unsigned byte.
    const struct
    {
        const char* pcName;
        CGUIValue kValue;
        int iByte, iUByte, iShort, iUShort;
        char cChar;
        unsigned uiWChar;
    } akRows[] = {
        {"int 300", CGUIValue(300), 44, 44, 300, 300, '3', '3'},
        {"int 70000", CGUIValue(70000), 112, 112, 4464, 4464, '7', '7'},
        {"int -1", CGUIValue(-1), -1, 255, -1, 65535, '-', '-'},
        {"byte -1 widens signed", CGUIValue(static_cast<signed char>(-1)), -1, 255, -1, 65535, '-', '-'},
        {"ubyte 255 widens unsigned", CGUIValue(static_cast<unsigned char>(255)), -1, 255, 255, 255, '2', '2'},
        {"int 42", CGUIValue(42), 42, 42, 42, 42, '4', '4'},
        {"char keeps itself", CGUIValue('x'), 0, 0, 0, 0, 'x', 'x'},
        {"wchar keeps itself", CGUIValue(static_cast<unsigned short>(0x20AC)), 0, 0, 0, 0, '\xAC', 0x20AC},
        {"empty string", CGUIValue(""), 0, 0, 0, 0, 0, 0},
        {"bool", CGUIValue(true), 1, 1, 1, 1, 't', 't'},
        {"float -2.7", CGUIValue(-2.7), -2, 254, -2, 65534, '-', '-'},
    };
    for (const auto& k : akRows)
    {
        SCOPED_TRACE(k.pcName);
        EXPECT_EQ(k.kValue.ToByte(), k.iByte);
        EXPECT_EQ(k.kValue.ToUByte(), k.iUByte);
        EXPECT_EQ(k.kValue.ToShort(), k.iShort);
        EXPECT_EQ(k.kValue.ToUShort(), k.iUShort);
        if (k.kValue.GetType() != CGUIValue::UB_WCHAR)
        {
            EXPECT_EQ(k.kValue.ToChar(), k.cChar);
        }
        EXPECT_EQ(k.kValue.ToWChar(), k.uiWChar);
    }
    int iObject = 0;
    EXPECT_EQ(CGUIValue(static_cast<void*>(&iObject)).ToPointer(), &iObject);
    // Only a pointer value yields an address; an int gives null.
    EXPECT_EQ(CGUIValue(5).ToPointer(), nullptr);
}

TEST(GUIValue, ConvertToEveryTypeAndBack)
{
    // Each target from the integer 65; the text form shows what the target holds.
    const struct
    {
        CGUIValue::GUIValue_t eType;
        const char* pcString;
    } akTargets[] = {
        {CGUIValue::UB_INT, "65"},       {CGUIValue::UB_FLOAT, "65.000000"}, {CGUIValue::UB_STRING, "65"},
        {CGUIValue::UB_HEX, "0x41"},     {CGUIValue::UB_BOOL, "true"},       {CGUIValue::UB_BYTE, "65"},
        {CGUIValue::UB_UBYTE, "65"},     {CGUIValue::UB_CHAR, "6"},          {CGUIValue::UB_WCHAR, "6"},
        {CGUIValue::UB_SHORT, "65"},     {CGUIValue::UB_USHORT, "65"},       {CGUIValue::UB_UINT, "65"},
        {CGUIValue::UB_VALUE, "65.000000"}, {CGUIValue::UB_FIXED, "65"},
    };
    // From 65: CHAR and WCHAR hold "6", the first character of "65"; HEX prints 0x41, BOOL true,
    // and FIXED a whole number.
    for (const auto& k : akTargets)
    {
        CGUIValue kValue(65);
        EXPECT_TRUE(kValue.ConvertTo(k.eType));
        EXPECT_EQ(kValue.GetType(), k.eType);
        EXPECT_EQ(ToStdString(kValue.ToString()), k.pcString) << k.eType;
    }
    CGUIValue kValue(65);
    // Pointer, 15 and -1 are refused, and a refused conversion leaves the type and value as they
    // were.
    EXPECT_FALSE(kValue.ConvertTo(CGUIValue::UB_POINTER));
    EXPECT_FALSE(kValue.ConvertTo(static_cast<CGUIValue::GUIValue_t>(15)));
    EXPECT_FALSE(kValue.ConvertTo(static_cast<CGUIValue::GUIValue_t>(-1)));
    EXPECT_EQ(kValue.GetType(), CGUIValue::UB_INT);
    EXPECT_EQ(kValue.ToInt(), 65);

    CGUIValue kText("12");
    // Text to int and back to text gives the same "12".
    ASSERT_TRUE(kText.ConvertTo(CGUIValue::UB_INT));
    EXPECT_EQ(kText.ToInt(), 12);
    ASSERT_TRUE(kText.ConvertTo(CGUIValue::UB_STRING));
    EXPECT_EQ(ToStdString(kText.ToString()), "12");

    // The text constructor with other types takes the text's conversion; a pointer stays null.
    EXPECT_EQ(CGUIValue(U("123"), CGUIValue::UB_INT).ToInt(), 123);
    EXPECT_EQ(CGUIValue(U("0.75"), CGUIValue::UB_FLOAT).ToFloat(), 0.75f);
    EXPECT_TRUE(CGUIValue(U("true"), CGUIValue::UB_BOOL).ToBool());
    // A text given with UB_POINTER never becomes an address.
    EXPECT_EQ(CGUIValue(U("123"), CGUIValue::UB_POINTER).ToPointer(), nullptr);
    EXPECT_EQ(ToStdString(CGUIValue(U("a&b"), CGUIValue::UB_STRING).ToString()), "a&b");
}

// A fixed value's text holds every decimal of its fraction (16.16 ends after at most 16), and a
// text converted to fixed gives those bits back, the way records that keep values as text are read.
TEST(GUIValue, FixedTextIsExactAndConvertsBack)
{
    // Worked values: 1/65536 = 0.0000152587890625 is one unit; 0x7FFFFFFF is 32767 + 65535/65536 =
    // 32767.9999847412109375; 0x7FFF0001 needs 31 significant bits where a float has 24.
    const struct
    {
        const char* pcName;
        CGUIValue kValue;
        int iBits;
        const char* pcText;
    } akRows[] = {
        {"1.5", ConvertedValue(CGUIValue(1.5), CGUIValue::UB_FIXED), 0x18000, "1.5"},
        {"-0.25", ConvertedValue(CGUIValue(-0.25), CGUIValue::UB_FIXED), -0x4000, "-0.25"},
        {"smallest fraction", ConvertedValue(CGUIValue(1.0 / 65536), CGUIValue::UB_FIXED), 1, "0.0000152587890625"},
        {"smallest negative fraction", ConvertedValue(CGUIValue(-1.0 / 65536), CGUIValue::UB_FIXED), -1,
         "-0.0000152587890625"},
        // 32768 does not fit and saturates to the largest value.
        {"largest", ConvertedValue(CGUIValue(32768.0), CGUIValue::UB_FIXED), 0x7FFFFFFF, "32767.9999847412109375"},
        {"smallest", ConvertedValue(CGUIValue(-32768.0), CGUIValue::UB_FIXED), -0x7FFFFFFF - 1, "-32768"},
        {"whole number", ConvertedValue(CGUIValue(7), CGUIValue::UB_FIXED), 0x70000, "7"},
        {"zero", ConvertedValue(CGUIValue(0), CGUIValue::UB_FIXED), 0, "0"},
        // More significant bits than a float holds: only a text can give this value.
        {"largest integer part with the smallest fraction",
         ConvertedValue(CGUIValue("32767.0000152587890625"), CGUIValue::UB_FIXED), 0x7FFF0001, "32767.0000152587890625"},
    };
    for (const auto& k : akRows)
    {
        SCOPED_TRACE(k.pcName);
        EXPECT_EQ(k.kValue.ToFix(), k.iBits);
        EXPECT_EQ(ToStdString(k.kValue.ToString()), k.pcText);
        // kText holds the written text as a string; both ways back to fixed, converting it and
        // constructing from its text with UB_FIXED, must give the same bits.
        const CGUIValue kText(k.kValue.ToString(), CGUIValue::UB_STRING);
        EXPECT_EQ(ConvertedValue(kText, CGUIValue::UB_FIXED).ToFix(), k.iBits);
        EXPECT_EQ(CGUIValue(kText.ToString(), CGUIValue::UB_FIXED).ToFix(), k.iBits);
        // == converts the right side to the left's fixed type, so the text is compared as bits.
        EXPECT_TRUE(k.kValue == kText) << "the fixed value equals its own text";
    }
}

// Every fraction a 16.16 number can have, under integer parts at both ends of the range and
// around zero, against the C library's exact decimal form: that text reads in as those bits,
// and the value writes it back without trailing zeros.
TEST(GUIValue, EveryFixedFractionMatchesItsExactDecimalForm)
{
    int iMismatches = 0;
    // Four integer parts times 65536 fractions make 262144 values.
    for (int iInteger : {0, -1, 32767, -32768})
    {
        for (int iFraction = 0; iFraction < 65536; ++iFraction)
        {
            // The integer part goes in the top 16 bits and the fraction in the low 16; for -1 this
            // gives -1 + f/65536, from -1 up to just below 0.
            const int iBits =
                static_cast<int>(static_cast<uint32_t>(iInteger) << 16 | static_cast<uint32_t>(iFraction));
            char acExact[48];
            // Each 16.16 value is a multiple of 2^-16 that a double holds exactly, so 16 decimals
            // print it without rounding.
            std::snprintf(acExact, sizeof(acExact), "%.16f", iBits / 65536.0);
            std::string kExpected(acExact);
            // Trailing zeros go, then a bare point, so 0 prints as "0" and -0.5 as "-0.5".
            kExpected.erase(kExpected.find_last_not_of('0') + 1);
            if (kExpected.back() == '.')
                kExpected.pop_back();
            // The unstripped text goes in, so reading must accept trailing zeros.
            const CGUIValue kValue = ConvertedValue(CGUIValue(acExact), CGUIValue::UB_FIXED);
            const std::string kText = ToStdString(kValue.ToString());
            // Only the first five mismatches are reported; the count still covers all.
            if ((kValue.ToFix() != iBits || kText != kExpected) && ++iMismatches <= 5)
                ADD_FAILURE() << iBits << ": read " << kValue.ToFix() << ", wrote " << kText << ", exact " << kExpected;
        }
    }
    EXPECT_EQ(iMismatches, 0);
}

// Text to fixed: the digits times 65536, truncated toward zero and saturated; a text that is no
// number gives 0.
TEST(GUIValue, TextToFixedTruncatesTowardZero)
{
    const struct
    {
        const char* pcText;
        int iBits;
    } akRows[] = {
        {"0.00001", 0},                      // 0.655 units
        {"-0.00002", -1},                    // -1.31 units
        {"0.99999999", 0xFFFF},              // a float would round this to 1
        {"1.99999999999999999999", 0x1FFFF}, // decimals beyond the 16th never reach the next unit
        {"1,5", 0x18000},
        {" +2.25", 0x24000},
        {".5", 0x8000},
        {"32768", 0x7FFFFFFF},
        {"-32768", -0x7FFFFFFF - 1},
        {"-32768.5", -0x7FFFFFFF - 1},
        {"123456789012345678901234567890", 0x7FFFFFFF},
        {"abc", 0},
        {"1.5x", 0},
        {"1e3", 0},
        {"", 0},
    };
    // "1,5" shows a comma taken as the decimal point, " +2.25" a leading space and sign, ".5" no
    // integer digits; 0.99999999 * 65536 = 65535.99934 truncates to 0xFFFF; out-of-range texts
    // saturate to 0x7FFFFFFF or -2^31; trailing text, an exponent and empty text give 0.
    for (const auto& k : akRows)
    {
        SCOPED_TRACE(k.pcText);
        EXPECT_EQ(ConvertedValue(CGUIValue(k.pcText), CGUIValue::UB_FIXED).ToFix(), k.iBits);
    }
}

TEST(GUIValue, ComparisonsTakeTheLeftType)
{
    const float fNaN = std::nanf("");
    // The right value is converted to the left's type first: "010" against 10 compares as text,
    // where '0' < '1' puts it first, while 10 against "010" reads the text as 10; int 2 against
    // 2.9 truncates it to 2; 200 as a byte is 200 - 256 = -56, below 1; "b" comes after "abc"
    // character by character; NaN gives false for all three.
    const struct
    {
        const char* pcName;
        CGUIValue a, b;
        bool bEqual, bLess, bGreater;
    } akRows[] = {
        {"int and text 5", CGUIValue(5), CGUIValue("5"), true, false, false},
        {"text and int 5", CGUIValue("5"), CGUIValue(5), true, false, false},
        {"text 010 and int 10", CGUIValue("010"), CGUIValue(10), false, true, false},
        {"int 10 and text 010", CGUIValue(10), CGUIValue("010"), true, false, false},
        {"texts ordered", CGUIValue("abc"), CGUIValue("abd"), false, true, false},
        {"shorter text first", CGUIValue("b"), CGUIValue("abc"), false, false, true},
        {"NaN equals nothing", CGUIValue(static_cast<double>(fNaN)), CGUIValue(static_cast<double>(fNaN)), false,
         false, false},
        {"float and int", CGUIValue(2.5), CGUIValue(2), false, false, true},
        {"int truncates the float", CGUIValue(2), CGUIValue(2.9), true, false, false},
        {"bools equal as bools", CGUIValue(true), CGUIValue(2), true, true, false},
        {"uint is unsigned", CGUIValue(4000000000u), CGUIValue(1), false, false, true},
        {"int is signed", CGUIValue(-1), CGUIValue(1), false, true, false},
        {"hex and int -1", CGUIValue(U("ffffffff"), CGUIValue::UB_HEX), CGUIValue(-1), true, false, false},
        {"char ordered signed", CGUIValue(static_cast<char>(-128)), CGUIValue('A'), false, true, false},
        {"ubyte ordered unsigned", CGUIValue(static_cast<unsigned char>(200)), CGUIValue(100), false, false, true},
        {"byte from 200 is negative", CGUIValue(static_cast<signed char>(1)), CGUIValue(200), false, false, true},
        {"fixed compares fixed", ConvertedValue(CGUIValue(1.5), CGUIValue::UB_FIXED), CGUIValue(1.5), true, false, false},
        {"pointer to null", CGUIValue(static_cast<void*>(nullptr)), CGUIValue(0), true, false, false},
    };
    for (const auto& k : akRows)
    {
        SCOPED_TRACE(k.pcName);
        // Each operator is checked on its own; != must be the exact negation of ==.
        EXPECT_EQ(k.a == k.b, k.bEqual);
        EXPECT_EQ(k.a != k.b, !k.bEqual);
        EXPECT_EQ(k.a < k.b, k.bLess);
        EXPECT_EQ(k.a > k.b, k.bGreater);
    }
}

TEST(GUIValue, AssignmentTakesTypeAndStorage)
{
    // Assignment replaces both the type and the stored data, so a string followed by a byte reads
    // back as byte -1.
    CGUIValue kValue(7);
    kValue = CGUIValue("hello");
    EXPECT_EQ(kValue.GetType(), CGUIValue::UB_STRING);
    EXPECT_EQ(ToStdString(kValue.ToString()), "hello");
    kValue = CGUIValue(static_cast<signed char>(-1));
    EXPECT_EQ(kValue.GetType(), CGUIValue::UB_BYTE);
    EXPECT_EQ(kValue.ToInt(), -1);
    EXPECT_EQ(ToStdString(kValue.ToString()), "-1");
    const CGUIValue kCopy(kValue);
    EXPECT_TRUE(kCopy == kValue);
    // Self-assignment must keep the value.
    kValue = kValue;
    EXPECT_EQ(kValue.ToInt(), -1);
}

// Writes a copy of the value and returns the bytes the sink received; WriteToStream gets no writer
// argument, so the writer pointed at the sink's file just before is what fills it.
std::string Written(const CGUIValue& kValue)
{
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    CGUIValue(kValue).WriteToStream(true);
    return kSink.Bytes();
}

// The reverse of Written: a reader is pointed at a memory source holding kText before
// ReadFromStream.
CGUIValue ReadBack(const std::string& kText)
{
    CMemorySource kSource(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    CGUIValue kValue;
    kValue.ReadFromStream();
    return kValue;
}

TEST(GUIValue, StreamForm)
{
    // Written forms differ from ToString: bool is 1, byte -1 and short -2 go out unsigned as 255
    // and 65534, uint 4e9 as signed 4e9 - 2^32 = -294967296, char and wchar as their codes, hex
    // uppercase and padded to eight digits, fixed as a float, UB_VALUE as its bits, for 1.0f the
    // IEEE 754 pattern 0x3F800000 = 1065353216, and a string with < escaped.
    const struct
    {
        const char* pcName;
        CGUIValue kValue;
        const char* pcValueText;
    } akRows[] = {
        {"int", CGUIValue(-5), "-5"},
        {"float", CGUIValue(0.5), "0.500000"},
        {"big float", CGUIValue(-2e10), "-20000000000.000000"},
        {"string", CGUIValue("a<b"), "a&lt;b"},
        {"hex", CGUIValue(U("ff"), CGUIValue::UB_HEX), "0x000000FF"},
        {"bool", CGUIValue(true), "1"},
        {"byte -1", CGUIValue(static_cast<signed char>(-1)), "255"},
        {"ubyte", CGUIValue(static_cast<unsigned char>(200)), "200"},
        {"char", CGUIValue('A'), "65"},
        {"wchar", CGUIValue(static_cast<unsigned short>(0x20AC)), "8364"},
        {"short -2", CGUIValue(static_cast<short>(-2)), "65534"},
        {"ushort", ConvertedValue(CGUIValue(65535), CGUIValue::UB_USHORT), "65535"},
        {"uint", CGUIValue(4000000000u), "-294967296"},
        {"value bits", ConvertedValue(CGUIValue(1.0), CGUIValue::UB_VALUE), "1065353216"},
        {"fixed as float", ConvertedValue(CGUIValue(-1.25), CGUIValue::UB_FIXED), "-1.250000"},
        // An address never goes to a file.
        {"pointer", CGUIValue(reinterpret_cast<void*>(0x12345678)), "0"},
    };
    for (const auto& k : akRows)
    {
        SCOPED_TRACE(k.pcName);
        const std::string kText = Written(k.kValue);
        // Each record is class version 2, the type as its enum number, then the value text, one
        // element per line.
        EXPECT_EQ(kText, "<ClassVersion>2</ClassVersion>\n<PropertyType>" + std::to_string(k.kValue.GetType()) +
                             "</PropertyType>\n<PropertyValue>" + k.pcValueText + "</PropertyValue>\n");
        const CGUIValue kRead = ReadBack(kText);
        EXPECT_EQ(kRead.GetType(), k.kValue.GetType());
        // The read value must print like the original, except a pointer, which reads back as null.
        EXPECT_EQ(ToStdString(kRead.ToString()), ToStdString(k.kValue.GetType() == CGUIValue::UB_POINTER
                                                                  ? CGUIValue(static_cast<void*>(nullptr)).ToString()
                                                                  : k.kValue.ToString()));
        // The fixed bits survive the float text, as -1.25 is exact.
        EXPECT_EQ(kRead.ToFix(), k.kValue.ToFix());
    }
    // UB_VALUE, written as bits, reads back as exactly 1.0.
    EXPECT_EQ(ReadBack(Written(ConvertedValue(CGUIValue(1.0), CGUIValue::UB_VALUE))).ToValue(), 1.0f);
}

// A pointer value in a file is never an address: whatever number stands there reads as null.
TEST(GUIValue, PointerFromAFileIsNull)
{
    const CGUIValue kRead =
        ReadBack("<ClassVersion>2</ClassVersion><PropertyType>14</PropertyType><PropertyValue>305419896</PropertyValue>");
    // 14 is the pointer type number.
    EXPECT_EQ(kRead.GetType(), CGUIValue::UB_POINTER);
    EXPECT_EQ(kRead.ToPointer(), nullptr);
}

TEST(GUIValue, StreamVersionsAndBadTypes)
{
    // Class versions below 2 name the type "Type".
    const CGUIValue kOld = ReadBack("<ClassVersion>1</ClassVersion><Type>0</Type><PropertyValue>9</PropertyValue>");
    // Version 1 reads its type from a Type element.
    EXPECT_EQ(kOld.ToInt(), 9);
    // A version-1 record naming PropertyType instead fails.
    EXPECT_THROW(ReadBack("<ClassVersion>1</ClassVersion><PropertyType>0</PropertyType>"), CGUIStreamingException);

    CTraceCapture kTrace;
    // Version 3 is newer than the current 2, so reading throws and logs the mismatch.
    EXPECT_THROW(ReadBack("<ClassVersion>3</ClassVersion>"), CGUIStreamingException);
    EXPECT_TRUE(Logged(kTrace, "ERROR: GUIValue::ReadFromStream: Incompatible class version! Current version is 2, "
                               "read version is 3.\n"));
    // Type numbers outside 0 to 14 are rejected.
    for (const char* pcType : {"15", "-1", "99"})
    {
        SCOPED_TRACE(pcType);
        EXPECT_THROW(ReadBack(std::string("<ClassVersion>2</ClassVersion><PropertyType>") + pcType +
                              "</PropertyType><PropertyValue>1</PropertyValue>"),
                     CGUIStreamingException);
    }
    // A bool from a file is only ever true or false, a byte only 8 bits.
    const CGUIValue kBool =
        ReadBack("<ClassVersion>2</ClassVersion><PropertyType>4</PropertyType><PropertyValue>256</PropertyValue>");
    EXPECT_TRUE(kBool.ToBool());
    // The 256 read as bool is true and writes back as 1.
    EXPECT_EQ(Written(kBool),
              "<ClassVersion>2</ClassVersion>\n<PropertyType>4</PropertyType>\n<PropertyValue>1</PropertyValue>\n");
    const CGUIValue kByte =
        ReadBack("<ClassVersion>2</ClassVersion><PropertyType>5</PropertyType><PropertyValue>511</PropertyValue>");
    // 511 is 0x1FF; only the low 8 bits, 0xFF, stay, which as a signed byte is -1.
    EXPECT_EQ(kByte.ToInt(), -1);
}
}  // namespace
