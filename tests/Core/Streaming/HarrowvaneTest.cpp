// Tests of the binary stream writer: exact bytes per write, alignment and byte order, the header word, errors, and round trips through the binary reader.
#include "GUIException.h"
#include "GUIPoint.h"
#include "Harrowvane.h"
#include "StreamRoundTrip.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The four alignments in the column order used by Layouts and by aiPadding below.
// apcAlignmentNames gives the matching label for SCOPED_TRACE, so both arrays must keep the same
// order.
const FileAlignment_t aeAlignments[] = {FILE_ALIGNMENT_8BIT, FILE_ALIGNMENT_16BIT, FILE_ALIGNMENT_32BIT,
                                        FILE_ALIGNMENT_64BIT};
const char* const apcAlignmentNames[] = {"8-bit", "16-bit", "32-bit", "64-bit"};

// "00 0a ff" for the bytes 0x00 0x0A 0xFF.
std::string Hex(const std::string& kBytes)
{
    // The digits are lower-case, so the output is lower-case whatever the input. That is why
    // expected texts are compared as Hex(FromHex(text)) rather than as written.
    static const char acDigits[] = "0123456789abcdef";
    std::string k;
    for (unsigned char c : kBytes)
    {
        // A space goes before every byte but the first, so an empty input gives an empty string
        // and one byte gives exactly two characters.
        if (!k.empty())
            k += ' ';
        // The high nibble comes first, so 0xA5 gives "a" and then "5".
        k += acDigits[c >> 4];
        k += acDigits[c & 15];
    }
    return k;
}

// The bytes of a text such as "00 0A FF"; "00*7" stands for seven zero bytes.
std::string FromHex(const std::string& kText)
{
    std::string k;
    size_t t = 0;
    // Walks the text as pairs of hex digits separated by spaces, each pair optionally followed by
    // "*N". For example, "00*7 AB" yields seven 0x00 bytes and then 0xAB, eight bytes in all.
    while (t < kText.size())
    {
        if (kText[t] == ' ')
        {
            ++t;
            continue;
        }
        // Takes the next two characters as one byte in base 16, so every byte in a table needs
        // both of its digits.
        const char c = static_cast<char>(std::stoi(kText.substr(t, 2), nullptr, 16));
        t += 2;
        int iRepeat = 1;
        if (t < kText.size() && kText[t] == '*')
        {
            // tDigits receives the number of characters stoi consumed, so t moves past the '*' and
            // the whole count; for "*12" that is three characters.
            size_t tDigits = 0;
            iRepeat = std::stoi(kText.substr(t + 1), &tDigits);
            t += 1 + tDigits;
        }
        // Without a '*', iRepeat stays 1 and exactly one byte is appended.
        k.append(static_cast<size_t>(iRepeat), c);
    }
    return k;
}

// A binary writer on a memory file, in the given byte order and alignment.
class CBinaryWriterFixture
{
public:
    // The format is set before the file is attached, and SetStreamingFile then passes the byte
    // order on to the file, as FormatQueriesAndSetters checks. Both setters must report success
    // for the valid codes used here.
    CBinaryWriterFixture(FileEndianess_t eEndianess, FileAlignment_t eAlignment)
    {
        EXPECT_TRUE(m_kWriter.SetFileEndianess(eEndianess));
        EXPECT_TRUE(m_kWriter.SetFileAlignment(eAlignment));
        m_kWriter.SetStreamingFile(m_kSink.File());
    }
    CHarrowvane& Writer() { return m_kWriter; }
    CMemorySink& Sink() { return m_kSink; }
    // Returns everything written so far, lower-case and space-separated, ready to compare with
    // Hex(FromHex(...)).
    std::string HexWritten() { return Hex(m_kSink.Bytes()); }

private:
    // Declared before m_kWriter, so the sink whose file the writer holds is constructed first and
    // destroyed last.
    CMemorySink m_kSink;
    CHarrowvane m_kWriter;
};

// The bytes one write gives at 8-, 16-, 32- and 64-bit alignment, big-endian and little-endian;
// a null little-endian column means "the same as big-endian".
struct Layouts
{
    // The four columns follow the order of aeAlignments.
    const char* apcBig[4];
    // A null entry falls back, in ExpectLayouts, to the apcBig entry of the same column. It is
    // used where byte order cannot show, such as single bytes, zeros and strings.
    const char* apcLittle[4];
};

// One case: a label for the trace, the writes to make on a fresh writer, and the bytes expected in
// each of the eight formats.
struct WriteRow
{
    const char* pcName;
    // May make several writes; the expectation covers all of them together, which is how padding
    // between values is checked.
    std::function<void(CHarrowvane&)> kWrite;
    Layouts kBytes;
};

// Runs each row on a fresh fixture for both byte orders and all four alignments, eight runs per
// row, so no writer or sink state carries from one run to the next.
void ExpectLayouts(const std::vector<WriteRow>& akRows)
{
    for (const WriteRow& kRow : akRows)
        for (int iOrder = 0; iOrder < 2; ++iOrder)
            for (int iAlign = 0; iAlign < 4; ++iAlign)
            {
                const bool bLittle = iOrder == 1;
                // Names the row, the order and the alignment, so a failure shows which of the
                // eight runs broke.
                SCOPED_TRACE(std::string(kRow.pcName) + (bLittle ? ", little-endian, " : ", big-endian, ") +
                             apcAlignmentNames[iAlign]);
                // For example, "UByte 0xAB" little-endian at 16-bit finds apcLittle[1] null, so it
                // expects "00 AB" from apcBig.
                const char* pcExpected = bLittle && kRow.kBytes.apcLittle[iAlign] != nullptr
                                             ? kRow.kBytes.apcLittle[iAlign]
                                             : kRow.kBytes.apcBig[iAlign];
                CBinaryWriterFixture k(bLittle ? FILE_ENDIANESS_LITTLE : FILE_ENDIANESS_BIG, aeAlignments[iAlign]);
                kRow.kWrite(k.Writer());
                // Both sides pass through Hex, so the table's capitals and "*N" shorthand compare
                // equal to the writer's raw bytes.
                EXPECT_EQ(k.HexWritten(), Hex(FromHex(pcExpected)));
            }
}

// -2 as one padded 32-bit value: every ID write gives this.
const Layouts kMinusTwo = {{"FF FF FF FE", "FF FF FF FE", "FF FF FF FE", "00*4 FF FF FF FE"},
                           {"FE FF FF FF", "FE FF FF FF", "FE FF FF FF", "00*4 FE FF FF FF"}};
// Expects no bytes in any format; the null little-endian column falls back to the empty big-endian
// texts.
const Layouts kNothing = {{"", "", "", ""}, {nullptr, nullptr, nullptr, nullptr}};

// In every row, a value narrower than the alignment gets leading zeros up to it, and a wider one
// is written at its own size. A 2-byte short at 32-bit gets "00 00" in front, while a 4-byte int
// at 16-bit gets nothing. Byte order reorders only the value's own bytes, never the padding.
TEST(Harrowvane, ScalarsArePaddedToTheirSizeInTheFilesByteOrder)
{
    // The colour rows expect the type first as a 4-byte value, 0 for CT_COLOR and 1 for
    // CT_PROPERTY in the bytes below. The uiColor or iProperty follows as a second 4-byte value,
    // and each of the two is padded on its own at 64-bit.
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = 0xFF102030u;
    ColorValue_t kProperty;
    kProperty.eType = CT_PROPERTY;
    // -3 shows up as FF FF FF FD big-endian and as FD FF FF FF little-endian.
    kProperty.iProperty = -3;
    ExpectLayouts({
        {"UByte 0xAB", [](CHarrowvane& w) { w.WriteUByte(0xAB, "V"); },
         {{"AB", "00 AB", "00 00 00 AB", "00*7 AB"}, {nullptr, nullptr, nullptr, nullptr}}},
        {"Byte -2", [](CHarrowvane& w) { w.WriteByte(-2, "V"); },
         {{"FE", "00 FE", "00 00 00 FE", "00*7 FE"}, {nullptr, nullptr, nullptr, nullptr}}},
        {"UShort 0x1234", [](CHarrowvane& w) { w.WriteUShort(0x1234, "V"); },
         {{"12 34", "12 34", "00 00 12 34", "00*6 12 34"}, {"34 12", "34 12", "00 00 34 12", "00*6 34 12"}}},
        {"Short -2", [](CHarrowvane& w) { w.WriteShort(-2, "V"); },
         {{"FF FE", "FF FE", "00 00 FF FE", "00*6 FF FE"}, {"FE FF", "FE FF", "00 00 FE FF", "00*6 FE FF"}}},
        {"UInt 0x12345678", [](CHarrowvane& w) { w.WriteUInt(0x12345678u, "V"); },
         {{"12 34 56 78", "12 34 56 78", "12 34 56 78", "00*4 12 34 56 78"},
          {"78 56 34 12", "78 56 34 12", "78 56 34 12", "00*4 78 56 34 12"}}},
        {"Int -2", [](CHarrowvane& w) { w.WriteInt(-2, "V"); }, kMinusTwo},
        {"Int INT_MIN", [](CHarrowvane& w) { w.WriteInt(INT_MIN, "V"); },
         {{"80 00 00 00", "80 00 00 00", "80 00 00 00", "00*4 80 00 00 00"},
          {"00 00 00 80", "00 00 00 80", "00 00 00 80", "00*4 00 00 00 80"}}},
        {"Hex 0xDEADBEEF", [](CHarrowvane& w) { w.WriteHex(0xDEADBEEFu, "V"); },
         {{"DE AD BE EF", "DE AD BE EF", "DE AD BE EF", "00*4 DE AD BE EF"},
          {"EF BE AD DE", "EF BE AD DE", "EF BE AD DE", "00*4 EF BE AD DE"}}},
        {"Float 1.0", [](CHarrowvane& w) { w.WriteFloat(1.0f, "V"); },
         {{"3F 80 00 00", "3F 80 00 00", "3F 80 00 00", "00*4 3F 80 00 00"},
          {"00 00 80 3F", "00 00 80 3F", "00 00 80 3F", "00*4 00 00 80 3F"}}},
        {"Float -0.0", [](CHarrowvane& w) { w.WriteFloat(-0.0f, "V"); },
         {{"80 00 00 00", "80 00 00 00", "80 00 00 00", "00*4 80 00 00 00"},
          {"00 00 00 80", "00 00 00 80", "00 00 00 80", "00*4 00 00 00 80"}}},
        {"Bool true", [](CHarrowvane& w) { w.WriteBool(true, "V"); },
         {{"00 00 00 01", "00 00 00 01", "00 00 00 01", "00*4 00 00 00 01"},
          {"01 00 00 00", "01 00 00 00", "01 00 00 00", "00*4 01 00 00 00"}}},
        {"Bool false", [](CHarrowvane& w) { w.WriteBool(false, "V"); },
         {{"00*4", "00*4", "00*4", "00*8"}, {nullptr, nullptr, nullptr, nullptr}}},
        {"Color colour", [=](CHarrowvane& w) { w.WriteColor(kColor, "V"); },
         {{"00 00 00 00 FF 10 20 30", "00 00 00 00 FF 10 20 30", "00 00 00 00 FF 10 20 30",
           "00*4 00 00 00 00 00*4 FF 10 20 30"},
          {"00 00 00 00 30 20 10 FF", "00 00 00 00 30 20 10 FF", "00 00 00 00 30 20 10 FF",
           "00*4 00 00 00 00 00*4 30 20 10 FF"}}},
        {"Color property", [=](CHarrowvane& w) { w.WriteColor(kProperty, "V"); },
         {{"00 00 00 01 FF FF FF FD", "00 00 00 01 FF FF FF FD", "00 00 00 01 FF FF FF FD",
           "00*4 00 00 00 01 00*4 FF FF FF FD"},
          {"01 00 00 00 FD FF FF FF", "01 00 00 00 FD FF FF FF", "01 00 00 00 FD FF FF FF",
           "00*4 01 00 00 00 00*4 FD FF FF FF"}}},
        // Padding goes by the size of each value, not by the position in the file.
        {"UByte then UShort", [](CHarrowvane& w) {
             // At 32-bit the byte becomes "00 00 00 AB", which leaves the file at offset 4. The
             // short there still gets "00 00" in front, giving eight bytes in all.
             w.WriteUByte(0xAB, "A");
             w.WriteUShort(0x1234, "B");
         },
         {{"AB 12 34", "00 AB 12 34", "00 00 00 AB 00 00 12 34", "00*7 AB 00*6 12 34"},
          {"AB 34 12", "00 AB 34 12", "00 00 00 AB 00 00 34 12", "00*7 AB 00*6 34 12"}}},
    });
}

// Every ID type is expected to produce exactly the bytes of WriteInt(-2), so all of them share
// kMinusTwo. The UUID and both forms of comment tag, char text and uB_String, are expected to put
// no bytes in the file.
TEST(Harrowvane, IDsAreOnePaddedIntAndTagsAndUUIDsWriteNothing)
{
    UUID_t kUUID;
    // Only field a is set; its value cannot show, since the row expects no bytes.
    kUUID.a = 0x12345678u;
    ExpectLayouts({
        {"ObjectID", [](CHarrowvane& w) { w.WriteObjectID(static_cast<ObjectHandle_t>(-2), "V"); }, kMinusTwo},
        {"ImageID", [](CHarrowvane& w) { w.WriteImageID(static_cast<ImageResource_t>(-2), "V"); }, kMinusTwo},
        {"TextID", [](CHarrowvane& w) { w.WriteTextID(static_cast<TextResource_t>(-2), "V"); }, kMinusTwo},
        {"FontID", [](CHarrowvane& w) { w.WriteFontID(static_cast<FontResource_t>(-2), "V"); }, kMinusTwo},
        {"SoundID", [](CHarrowvane& w) { w.WriteSoundID(static_cast<SoundResource_t>(-2), "V"); }, kMinusTwo},
        {"AnimationChainID",
         [](CHarrowvane& w) { w.WriteAnimationChainID(static_cast<AnimationHandle_t>(-2), "V"); }, kMinusTwo},
        {"GeneralResourceID",
         [](CHarrowvane& w) { w.WriteGeneralResourceID(static_cast<GeneralResource_t>(-2), "V"); }, kMinusTwo},
        {"DataPoolID", [](CHarrowvane& w) { w.WriteDataPoolID(static_cast<DataPoolResource_t>(-2), "V"); },
         kMinusTwo},
        {"PropertyID", [](CHarrowvane& w) { w.WritePropertyID(static_cast<GlobalProperty_t>(-2), "V"); }, kMinusTwo},
        {"UUID", [=](CHarrowvane& w) { w.WriteUUID(kUUID, "V"); }, kNothing},
        {"comment tag", [](CHarrowvane& w) { w.WriteCommentTag("Dialog"); }, kNothing},
        {"comment tag string", [](CHarrowvane& w) { w.WriteCommentTag(U("/Dialog")); }, kNothing},
    });
}

// A string is its UTF-8 bytes and one zero byte, followed by zero padding up to the alignment,
// whereas scalars put their padding first. For example, "ab" is three bytes with the zero, so
// 16-bit adds one zero and 64-bit adds five.
TEST(Harrowvane, StringsArePaddedByTheirUtf8BytesAndTheZero)
{
    // Byte order plays no part in strings.
    ExpectLayouts({
        {"abc", [](CHarrowvane& w) { w.WriteString(U("abc"), "S"); },
         {{"61 62 63 00", "61 62 63 00", "61 62 63 00", "61 62 63 00 00*4"}, {nullptr, nullptr, nullptr, nullptr}}},
        {"ab", [](CHarrowvane& w) { w.WriteString(U("ab"), "S"); },
         {{"61 62 00", "61 62 00 00", "61 62 00 00", "61 62 00 00*5"}, {nullptr, nullptr, nullptr, nullptr}}},
        {"empty", [](CHarrowvane& w) { w.WriteString(uB_String(), "S"); },
         {{"00", "00 00", "00*4", "00*8"}, {nullptr, nullptr, nullptr, nullptr}}},
        {"seven characters", [](CHarrowvane& w) { w.WriteString(U("abcdefg"), "S"); },
         {{"61 62 63 64 65 66 67 00", "61 62 63 64 65 66 67 00", "61 62 63 64 65 66 67 00",
           "61 62 63 64 65 66 67 00"},
          {nullptr, nullptr, nullptr, nullptr}}},
        // One character, two UTF-8 bytes: three bytes with the zero, so one byte of padding at 16 bits.
        {"u umlaut", [](CHarrowvane& w) { w.WriteString(U("\xC3\xBC"), "S"); },
         {{"C3 BC 00", "C3 BC 00 00", "C3 BC 00 00", "C3 BC 00 00*5"}, {nullptr, nullptr, nullptr, nullptr}}},
        // One character, three bytes: four with the zero, no padding at 32 bits.
        {"euro sign", [](CHarrowvane& w) { w.WriteString(U("\xE2\x82\xAC"), "S"); },
         {{"E2 82 AC 00", "E2 82 AC 00", "E2 82 AC 00", "E2 82 AC 00 00*4"}, {nullptr, nullptr, nullptr, nullptr}}},
        {"string then byte", [](CHarrowvane& w) {
             // At 32-bit the string ends as "61 62 00 00", and the byte then gets its own leading
             // padding, "00 00 00 AB", for eight bytes in all.
             w.WriteString(U("ab"), "S");
             w.WriteUByte(0xAB, "B");
         },
         {{"61 62 00 AB", "61 62 00 00 00 AB", "61 62 00 00 00 00 00 AB", "61 62 00 00*5 00*7 AB"},
          {nullptr, nullptr, nullptr, nullptr}}},
    });
}

// A block is the count as a padded 4-byte int, then the bytes in array order, then trailing zeros
// up to the alignment.
TEST(Harrowvane, ByteBlockIsCountBytesAndPaddingOfTheCount)
{
    // The example: 5 bytes at 32-bit alignment, big-endian.
    {
        // The count 00 00 00 05 needs no padding at 32-bit; the five data bytes need three zeros
        // to reach eight.
        CBinaryWriterFixture k(FILE_ENDIANESS_BIG, FILE_ALIGNMENT_32BIT);
        uB_TArray<unsigned char> a;
        a.SetQuantity(5, false);
        for (uB_UInt i = 0; i < 5; ++i)
            a[i] = static_cast<unsigned char>(0xB1 + i);
        k.Writer().WriteBinary(a, "B");
        EXPECT_EQ(k.HexWritten(), Hex(FromHex("00 00 00 05 B1 B2 B3 B4 B5 00 00 00")));
    }
    // Blocks of 0 to 9 bytes: zero bytes after the block, per alignment.
    const int aiPadding[10][4] = {{0, 0, 0, 0}, {0, 1, 3, 7}, {0, 0, 2, 6}, {0, 1, 1, 5}, {0, 0, 0, 4},
                                  {0, 1, 3, 3}, {0, 0, 2, 2}, {0, 1, 1, 1}, {0, 0, 0, 0}, {0, 1, 3, 7}};
    // Each aiPadding entry equals (alignment - count mod alignment) mod alignment. Five bytes give
    // 0, 1, 3 and 3 at 8-, 16-, 32- and 64-bit, while eight bytes need none at any alignment.
    // Counts 0 to 9 in both orders cover every remainder up to 8.
    for (uB_UInt uiCount = 0; uiCount < 10; ++uiCount)
        for (int iOrder = 0; iOrder < 2; ++iOrder)
            for (int iAlign = 0; iAlign < 4; ++iAlign)
            {
                SCOPED_TRACE(testing::Message() << uiCount << " bytes, " << (iOrder ? "little" : "big") << "-endian, "
                                                << apcAlignmentNames[iAlign]);
                CBinaryWriterFixture k(iOrder ? FILE_ENDIANESS_LITTLE : FILE_ENDIANESS_BIG, aeAlignments[iAlign]);
                uB_TArray<unsigned char> a;
                a.SetQuantity(uiCount, false);
                // At 64-bit the 4-byte count carries four leading zeros, like any other 4-byte
                // scalar.
                std::string kExpected = iAlign == 3 ? std::string(4, '\0') : std::string();
                // The count is below 10, so it fits in one byte, and byte order only moves that
                // byte to the front or the back of the four.
                const std::string kCount = iOrder ? Bytes({static_cast<int>(uiCount), 0, 0, 0})
                                                  : Bytes({0, 0, 0, static_cast<int>(uiCount)});
                kExpected += kCount;
                for (uB_UInt i = 0; i < uiCount; ++i)
                {
                    a[i] = static_cast<unsigned char>(0xB1 + i);
                    // The expected data bytes are built alongside the array, from 0xB1 upward, so
                    // both sides agree on the content.
                    kExpected.push_back(static_cast<char>(0xB1 + i));
                }
                // The data bytes keep array order in both byte orders; only the count depends on
                // the order.
                kExpected.append(static_cast<size_t>(aiPadding[uiCount][iAlign]), '\0');
                k.Writer().WriteBinary(a, "B");
                EXPECT_EQ(k.HexWritten(), Hex(kExpected));
            }
}

// The header word is four unpadded bytes in big-endian order: the byte-order code (00 big, 01
// little), the alignment code (00 to 03 for 8- to 64-bit), then the version as 16 bits. Only the
// version's low 16 bits appear, so 0x12345 gives 23 45 and -1 gives FF FF.
TEST(Harrowvane, HeaderWordIsBigEndianUnpaddedAndTheFormatHoldsAfterIt)
{
    const struct
    {
        FileEndianess_t eEndianess;
        FileAlignment_t eAlignment;
        uB_Int iVersion;
        const char* pcBytes;  // the header, then WriteInt(0x0A0B0C0D) and WriteUByte(0xEE)
    } akCases[] = {
        {FILE_ENDIANESS_BIG, FILE_ALIGNMENT_8BIT, 1, "00 00 00 01 0A 0B 0C 0D EE"},
        {FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_32BIT, 3, "01 02 00 03 0D 0C 0B 0A 00 00 00 EE"},
        {FILE_ENDIANESS_BIG, FILE_ALIGNMENT_64BIT, 2, "00 03 00 02 00*4 0A 0B 0C 0D 00*7 EE"},
        {FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_16BIT, 0x12345, "01 01 23 45 0D 0C 0B 0A 00 EE"},
        {FILE_ENDIANESS_BIG, FILE_ALIGNMENT_32BIT, -1, "00 02 FF FF 0A 0B 0C 0D 00 00 00 EE"},
        {FILE_ENDIANESS_LITTLE, FILE_ALIGNMENT_64BIT, 65535, "01 03 FF FF 00*4 0D 0C 0B 0A 00*7 EE"},
    };
    // Each case writes the header and then an int and a byte, so the expected bytes show whether
    // the set format is back in force right after the header.
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcBytes);
        CBinaryWriterFixture k(kCase.eEndianess, kCase.eAlignment);
        k.Writer().WriteStreamingFileHeader(kCase.iVersion);
        // Writing the header changes neither the reported order nor the alignment, and the file's
        // byte order matches the set order afterwards.
        EXPECT_EQ(k.Writer().GetFileEndianess(), kCase.eEndianess);
        EXPECT_EQ(k.Writer().GetFileAlignment(), kCase.eAlignment);
        EXPECT_EQ(k.Sink().File()->IsLittleEndian(), kCase.eEndianess == FILE_ENDIANESS_LITTLE);
        // In the 64-bit big-endian case this follows the unpadded "00 03 00 02" as "00*4 0A 0B 0C
        // 0D", and the byte follows as "00*7 EE".
        k.Writer().WriteInt(0x0A0B0C0D, "I");
        k.Writer().WriteUByte(0xEE, "B");
        EXPECT_EQ(k.HexWritten(), Hex(FromHex(kCase.pcBytes)));
    }
    // A new writer: big-endian, 8-bit.
    CMemorySink kSink;
    // No setter is called, so the defaults of big-endian and 8-bit apply and the header for
    // version 1 is 00 00 00 01.
    CHarrowvane kWriter;
    kWriter.SetStreamingFile(kSink.File());
    kWriter.WriteStreamingFileHeader(1);
    EXPECT_EQ(Hex(kSink.Bytes()), "00 00 00 01");
}

TEST(Harrowvane, FormatQueriesAndSetters)
{
    CHarrowvane kWriter;
    EXPECT_EQ(ToStdString(kWriter.GetFileSuffix()), ".bin");
    {
        CHarrowvane kOther;
        // Compares the addresses of the returned references, so every writer must hand back the
        // same string object rather than a copy.
        EXPECT_EQ(&kOther.GetFileSuffix(), &kWriter.GetFileSuffix()) << "one string for all writers";
    }
    EXPECT_EQ(kWriter.GetFileType(), FILE_TYPE_BINARY);
    // The defaults for a new writer.
    EXPECT_EQ(kWriter.GetFileEndianess(), FILE_ENDIANESS_BIG);
    EXPECT_EQ(kWriter.GetFileAlignment(), FILE_ALIGNMENT_8BIT);

    // Codes other than the real ones change nothing; the reader would refuse a header naming them.
    EXPECT_TRUE(kWriter.SetFileEndianess(FILE_ENDIANESS_LITTLE));
    EXPECT_TRUE(kWriter.SetFileAlignment(FILE_ALIGNMENT_16BIT));
    // The endianness codes tried all return false and leave the earlier little-endian setting in
    // place.
    for (int iCode : {2, 3, 254, 255})
    {
        SCOPED_TRACE(iCode);
        EXPECT_FALSE(kWriter.SetFileEndianess(static_cast<FileEndianess_t>(iCode)));
        EXPECT_EQ(kWriter.GetFileEndianess(), FILE_ENDIANESS_LITTLE);
    }
    // The alignment codes tried are all refused, and the 16-bit setting survives each attempt.
    for (int iCode : {4, 5, 9, 254, 255})
    {
        SCOPED_TRACE(iCode);
        EXPECT_FALSE(kWriter.SetFileAlignment(static_cast<FileAlignment_t>(iCode)));
        EXPECT_EQ(kWriter.GetFileAlignment(), FILE_ALIGNMENT_16BIT);
    }

    // An order set before the file reaches it when it is set; a later change reaches it at once.
    CMemorySink kSink;
    // Attaching the file passes on the little-endian order that was set before it.
    kWriter.SetStreamingFile(kSink.File());
    EXPECT_TRUE(kSink.File()->IsLittleEndian());
    kWriter.WriteUShort(0x1234, "A");
    // With the file attached, a successful change reaches the file at once.
    EXPECT_TRUE(kWriter.SetFileEndianess(FILE_ENDIANESS_BIG));
    EXPECT_TRUE(kSink.File()->IsBigEndian());
    kWriter.WriteUShort(0x1234, "B");
    // A refused code leaves the file's order as it was.
    EXPECT_FALSE(kWriter.SetFileEndianess(FILE_ENDIANESS_INVALID));
    EXPECT_TRUE(kSink.File()->IsBigEndian());
    kWriter.WriteUShort(0x5678, "C");
    // A was written little-endian as 34 12, and B and C big-endian. At 16-bit a 2-byte value gets
    // no padding, so six bytes result.
    EXPECT_EQ(Hex(kSink.Bytes()), "34 12 12 34 56 78");
}

// Constructing a writer makes it the one CGUIStreamWriter::GetInstance returns, and destroying it
// makes the previously active writer active again. The two blocks check both nestings: binary
// inside XML, then XML inside binary.
TEST(Harrowvane, ActiveWriterWhileItLivesAlsoStackedWithAnXmlWriter)
{
    {
        CGUIStreamWriterXML kXml;
        {
            CHarrowvane kBinary;
            EXPECT_EQ(&CGUIStreamWriter::GetInstance(), &kBinary);
            // Streamed objects write through the active writer: here in the binary format.
            CMemorySink kSink;
            kBinary.SetStreamingFile(kSink.File());
            // In the default big-endian 8-bit format, 1.0 becomes 3f 80 00 00 and -2.0 becomes c0
            // 00 00 00, one float after the other.
            CGUIPoint(1.0f, -2.0f).WriteToStream();
            EXPECT_EQ(Hex(kSink.Bytes()), "3f 80 00 00 c0 00 00 00");
        }
        EXPECT_EQ(&CGUIStreamWriter::GetInstance(), &kXml);
    }
    CHarrowvane kBinary;
    {
        CGUIStreamWriterXML kXml;
        EXPECT_EQ(&CGUIStreamWriter::GetInstance(), &kXml);
    }
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), &kBinary);
}

// Without a file every write logs once, under the write that found it missing, and throws.
TEST(Harrowvane, WritingWithoutAFileLogsAndThrows)
{
    // A colour and a property value are both tried, so each kind of WriteColor call is checked.
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = 1;
    ColorValue_t kProperty;
    kProperty.eType = CT_PROPERTY;
    kProperty.iProperty = 1;
    // pcMethod is the name expected in the log, which is that of the lower-level write that found
    // the file missing. WriteHex reports WriteUInt; colours, IDs and the header report WriteInt.
    const struct
    {
        const char* pcMethod;
        std::function<void(CHarrowvane&)> kWrite;
    } akCases[] = {
        {"WriteUByte", [](CHarrowvane& w) { w.WriteUByte(1, "X"); }},
        {"WriteByte", [](CHarrowvane& w) { w.WriteByte(1, "X"); }},
        {"WriteUShort", [](CHarrowvane& w) { w.WriteUShort(1, "X"); }},
        {"WriteShort", [](CHarrowvane& w) { w.WriteShort(1, "X"); }},
        {"WriteUInt", [](CHarrowvane& w) { w.WriteUInt(1, "X"); }},
        {"WriteUInt", [](CHarrowvane& w) { w.WriteHex(1, "X"); }},
        {"WriteInt", [](CHarrowvane& w) { w.WriteInt(1, "X"); }},
        {"WriteInt", [=](CHarrowvane& w) { w.WriteColor(kColor, "X"); }},
        {"WriteInt", [=](CHarrowvane& w) { w.WriteColor(kProperty, "X"); }},
        {"WriteInt", [](CHarrowvane& w) { w.WriteObjectID(static_cast<ObjectHandle_t>(1), "X"); }},
        {"WriteInt", [](CHarrowvane& w) { w.WriteStreamingFileHeader(1); }},
        {"WriteFloat", [](CHarrowvane& w) { w.WriteFloat(1.0f, "X"); }},
        {"WriteBool", [](CHarrowvane& w) { w.WriteBool(true, "X"); }},
        {"WriteBinary", [](CHarrowvane& w) { w.WriteBinary(uB_TArray<unsigned char>(), "X"); }},
        {"WriteString", [](CHarrowvane& w) { w.WriteString(U("abc"), "X"); }},
        {"WritePadding", [](CHarrowvane& w) { w.WritePadding(1); }},
    };
    // Each case gets a fresh sink, writer and trace capture, so the log count applies to that case
    // alone.
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcMethod);
        // The file was set and taken away again: nothing may reach it.
        CMemorySink kSink;
        CHarrowvane kWriter;
        // A non-default format is set so that the checks after the throw can show a failed header
        // left it untouched.
        kWriter.SetFileEndianess(FILE_ENDIANESS_LITTLE);
        kWriter.SetFileAlignment(FILE_ALIGNMENT_32BIT);
        kWriter.SetStreamingFile(kSink.File());
        // The file is cleared after being set, so the write must find no file even though one was
        // attached before.
        kWriter.SetStreamingFile(nullptr);
        CTraceCapture kTrace;
        EXPECT_THROW(kCase.kWrite(kWriter), CGUIException);
        EXPECT_TRUE(Logged(kTrace, std::string("ERROR: CHarrowvane::") + kCase.pcMethod +
                                       ": No streaming file set.\n"));
        // There is exactly one log line even for a write made of several parts, such as a colour:
        // the first failing part throws, so the parts after it do not run.
        EXPECT_EQ(kTrace.Count("No streaming file set"), 1u);
        // The earlier attachment left nothing in the sink.
        EXPECT_EQ(kSink.Bytes(), "");
        // The header switches to big-endian 8-bit only for its own word, also when it fails.
        EXPECT_EQ(kWriter.GetFileEndianess(), FILE_ENDIANESS_LITTLE);
        EXPECT_EQ(kWriter.GetFileAlignment(), FILE_ALIGNMENT_32BIT);
        // Reattaching shows the file taking the little-endian order again, not the header's
        // big-endian one.
        kWriter.SetStreamingFile(kSink.File());
        EXPECT_TRUE(kSink.File()->IsLittleEndian());
    }
}

// ----------------------------------------------------------------------------------------------
// Round trips through the binary reader

struct ValueCase
{
    // kCheck must read back exactly what kWrite wrote, in the same order and under the same names,
    // because the cases run one after another on a single stream.
    const char* pcName;
    std::function<void(CGUIStreamWriter&)> kWrite;
    std::function<void(CGUIStreamReader&)> kCheck;
};

// Fills uiCount bytes from 0xA0 upward under the name "b", which is the name and content the
// matching check expects.
void WriteBlock(CGUIStreamWriter& w, uB_UInt uiCount)
{
    uB_TArray<unsigned char> a;
    a.SetQuantity(uiCount, false);
    for (uB_UInt i = 0; i < uiCount; ++i)
        a[i] = static_cast<unsigned char>(0xA0 + i);
    w.WriteBinary(a, "b");
}

uB_UInt FloatBits(float f)
{
    uB_UInt ui = 0;
    // Copies the float's four bytes into an integer so checks compare bit patterns. -0.0 == 0.0 as
    // floats, but their bits are 0x80000000 and 0.
    std::memcpy(&ui, &f, sizeof(ui));
    return ui;
}

std::vector<ValueCase> ValuesOfEveryType()
{
    // The cases cover the limits of each integer width, special floats, both colour kinds, every
    // ID type, tags around a UUID, strings of varied byte lengths and blocks of several sizes.
    std::vector<ValueCase> ak = {
        {"ubyte 0", [](CGUIStreamWriter& w) { w.WriteUByte(0, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadUByte("a"), 0); }},
        {"ubyte 255", [](CGUIStreamWriter& w) { w.WriteUByte(255, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadUByte("a"), 255); }},
        {"byte -128", [](CGUIStreamWriter& w) { w.WriteByte(-128, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadByte("a"), -128); }},
        {"byte 127", [](CGUIStreamWriter& w) { w.WriteByte(127, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadByte("a"), 127); }},
        {"ushort 65535", [](CGUIStreamWriter& w) { w.WriteUShort(65535, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadUShort("a"), 65535); }},
        {"short -1", [](CGUIStreamWriter& w) { w.WriteShort(-1, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadShort("a"), -1); }},
        {"short -32768", [](CGUIStreamWriter& w) { w.WriteShort(-32768, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadShort("a"), -32768); }},
        {"uint 0xFFFFFFFF", [](CGUIStreamWriter& w) { w.WriteUInt(0xFFFFFFFFu, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadUInt("a"), 0xFFFFFFFFu); }},
        {"int INT_MIN", [](CGUIStreamWriter& w) { w.WriteInt(INT_MIN, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadInt("a"), INT_MIN); }},
        {"int INT_MAX", [](CGUIStreamWriter& w) { w.WriteInt(INT_MAX, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadInt("a"), INT_MAX); }},
        {"hex", [](CGUIStreamWriter& w) { w.WriteHex(0x80000001u, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadHex("a"), 0x80000001u); }},
        {"float -0.0", [](CGUIStreamWriter& w) { w.WriteFloat(-0.0f, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(FloatBits(r.ReadFloat("a")), 0x80000000u); }},
        {"float FLT_MAX", [](CGUIStreamWriter& w) { w.WriteFloat(FLT_MAX, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadFloat("a"), FLT_MAX); }},
        {"float denormal", [](CGUIStreamWriter& w) { w.WriteFloat(FLT_TRUE_MIN * 3.0f, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(FloatBits(r.ReadFloat("a")), 3u); }},
        {"float -infinity", [](CGUIStreamWriter& w) { w.WriteFloat(-INFINITY, "a"); },
         [](CGUIStreamReader& r) { EXPECT_EQ(r.ReadFloat("a"), -INFINITY); }},
        {"bool true", [](CGUIStreamWriter& w) { w.WriteBool(true, "a"); },
         [](CGUIStreamReader& r) { EXPECT_TRUE(r.ReadBool("a")); }},
        {"bool false", [](CGUIStreamWriter& w) { w.WriteBool(false, "a"); },
         [](CGUIStreamReader& r) { EXPECT_FALSE(r.ReadBool("a")); }},
        {"colour 0", [](CGUIStreamWriter& w) { w.WriteColor(ColorValue_t(), "a"); },
         [](CGUIStreamReader& r) {
             // A default-constructed ColorValue_t is expected back as CT_COLOR with colour 0.
             const ColorValue_t k = r.ReadColor("a");
             EXPECT_EQ(k.eType, CT_COLOR);
             EXPECT_EQ(k.uiColor, 0u);
         }},
        {"colour white",
         [](CGUIStreamWriter& w) {
             // eType keeps its default here, and the check expects CT_COLOR back.
             ColorValue_t k;
             k.uiColor = 0xFFFFFFFFu;
             w.WriteColor(k, "a");
         },
         [](CGUIStreamReader& r) {
             const ColorValue_t k = r.ReadColor("a");
             EXPECT_EQ(k.eType, CT_COLOR);
             EXPECT_EQ(k.uiColor, 0xFFFFFFFFu);
         }},
        {"property -18",
         [](CGUIStreamWriter& w) {
             ColorValue_t k;
             k.eType = CT_PROPERTY;
             k.iProperty = -18;
             w.WriteColor(k, "a");
         },
         [](CGUIStreamReader& r) {
             const ColorValue_t k = r.ReadColor("a");
             EXPECT_EQ(k.eType, CT_PROPERTY);
             EXPECT_EQ(k.iProperty, -18);
         }},
        {"IDs",
         [](CGUIStreamWriter& w) {
             // INT_MAX and the negative values check that IDs keep the full signed 32-bit range.
             w.WriteObjectID(static_cast<ObjectHandle_t>(INT_MAX), "a");
             w.WriteImageID(static_cast<ImageResource_t>(-5), "b");
             w.WriteTextID(static_cast<TextResource_t>(7), "c");
             w.WriteFontID(static_cast<FontResource_t>(-2), "d");
             w.WriteSoundID(static_cast<SoundResource_t>(3), "e");
             w.WriteAnimationChainID(static_cast<AnimationHandle_t>(-1), "f");
             w.WriteGeneralResourceID(static_cast<GeneralResource_t>(9), "g");
             w.WriteDataPoolID(static_cast<DataPoolResource_t>(-7), "h");
             w.WritePropertyID(static_cast<GlobalProperty_t>(-18), "i");
         },
         [](CGUIStreamReader& r) {
             EXPECT_EQ(static_cast<int>(r.ReadObjectID("a")), INT_MAX);
             EXPECT_EQ(static_cast<int>(r.ReadImageID("b")), -5);
             EXPECT_EQ(static_cast<int>(r.ReadTextID("c")), 7);
             EXPECT_EQ(static_cast<int>(r.ReadFontID("d")), -2);
             EXPECT_EQ(static_cast<int>(r.ReadSoundID("e")), 3);
             EXPECT_EQ(static_cast<int>(r.ReadAnimationChainID("f")), -1);
             EXPECT_EQ(static_cast<int>(r.ReadGeneralResourceID("g")), 9);
             EXPECT_EQ(static_cast<int>(r.ReadDataPoolID("h")), -7);
             EXPECT_EQ(static_cast<int>(r.ReadPropertyID("i")), -18);
         }},
        {"group tags and a UUID",
         [](CGUIStreamWriter& w) {
             w.WriteCommentTag("Group");
             UUID_t kUUID;
             kUUID.a = 5;
             w.WriteUUID(kUUID, "u");
             w.WriteCommentTag(U("/Group"));
         },
         [](CGUIStreamReader& r) {
             r.DeleteCommentTag("Group");
             // The UUID was written with a = 5 but is expected back with a = 0, since WriteUUID
             // puts no bytes in the binary file.
             EXPECT_EQ(r.ReadUUID("u").a, 0u);
             r.DeleteCommentTag(U("/Group"));
         }},
    };
    // With the zero byte counted, "" to "abcd" are 1 to 5 bytes long, giving several different
    // remainders; the last two texts contain multi-byte UTF-8 sequences.
    const char* const apcStrings[] = {"", "a", "ab", "abc", "abcd", "odd", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC",
                                      "a\xC3\xA9"};
    for (const char* pc : apcStrings)
    {
        // The text is copied into k, so each lambda holds its own string instead of a pointer into
        // the array.
        const std::string k(pc);
        ak.push_back({pc, [k](CGUIStreamWriter& w) { w.WriteString(U(k), "s"); },
                      [k](CGUIStreamReader& r) { EXPECT_EQ(ToStdString(r.ReadString("s")), k); }});
    }
    // 1000 bytes plus the zero, far longer than any string in the layout tables.
    const std::string kLong(1000, 'q');
    ak.push_back({"1000 characters", [kLong](CGUIStreamWriter& w) { w.WriteString(U(kLong), "s"); },
                  [kLong](CGUIStreamReader& r) { EXPECT_EQ(ToStdString(r.ReadString("s")), kLong); }});
    // Counts 0 to 9 cover every remainder modulo 8, and 300 needs a count larger than one byte can
    // hold.
    for (uB_UInt uiCount : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 300u})
    {
        ak.push_back({"block", [uiCount](CGUIStreamWriter& w) { WriteBlock(w, uiCount); },
                      [uiCount](CGUIStreamReader& r) {
                          uB_TArray<unsigned char> a;
                          r.ReadBinary(a, "b");
                          // ASSERT stops this check before it indexes past an array that came back
                          // too short.
                          ASSERT_EQ(a.GetQuantity(), uiCount);
                          for (uB_UInt i = 0; i < uiCount; ++i)
                              EXPECT_EQ(a[i], static_cast<unsigned char>(0xA0 + i));
                      }});
    }
    return ak;
}

TEST(Harrowvane, EveryTypeReadsBackInEveryLayout)
{
    const std::vector<ValueCase> akCases = ValuesOfEveryType();
    // All cases go into one file per format, so a padding mismatch in any one value shifts every
    // read after it.
    for (const StreamFormat& kFormat : BinaryStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& w) {
            for (const ValueCase& k : akCases)
                k.kWrite(w);
        });
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader& r) {
            for (const ValueCase& k : akCases)
            {
                SCOPED_TRACE(k.pcName);
                k.kCheck(r);
            }
        });
    }
}

// Each value alone, so that a layout fault shows with the value that has it.
TEST(Harrowvane, EachValueAloneEndsAtTheEndOfTheFile)
{
    for (const ValueCase& k : ValuesOfEveryType())
        for (const StreamFormat& kFormat : BinaryStreamFormats())
        {
            SCOPED_TRACE(std::string(k.pcName) + ", " + FormatName(kFormat));
            // Each case is written and read back on its own, in a separate file for each format.
            StreamIn(kFormat, StreamOut(kFormat, k.kWrite), k.kCheck);
        }
}
}  // namespace
