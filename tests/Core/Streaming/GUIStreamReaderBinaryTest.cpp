// Tests of the binary stream reader: header word, both byte orders, padding per alignment, and bounded reads.
#include "GUIException.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamingException.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
class CBinaryFixture
{
public:
    // The source is declared before the reader, so it is built first and destroyed after it, and
    // the reader never holds a file that is already gone; the file is attached here, before any
    // test reads.
    explicit CBinaryFixture(const std::string& kBytes) : m_kSource(kBytes) { m_kReader.SetStreamingFile(m_kSource.File()); }
    CGUIStreamReaderBinary& Reader() { return m_kReader; }
    // Byte offset reached in the memory source, compared with the file size so that every value
    // and every filler byte is shown to be consumed.
    uB_UInt Position() { return m_kSource.Position(); }

private:
    CMemorySource m_kSource;
    CGUIStreamReaderBinary m_kReader;
};

// The same values in two layouts: what the format's own example gives.
TEST(GUIStreamReaderBinary, ExampleInBothByteOrders)
{
    // Big-endian trace: header 00 00 00 01, then 07, FF FE as -2, 61 62 00 as "ab", a four-byte
    // bool, a type word and FF 10 20 30, giving 22 bytes. The little-endian file pads each of the
    // first three values to a four-byte slot, placing the value first and the filler after it,
    // which gives 28 bytes.
    const std::string akFiles[] = {
        // little-endian, 32-bit alignment, version 1
        Bytes({0x01, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0xFE, 0xFF, 0x61, 0x62, 0x00, 0x00, 0x01,
               0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x30, 0x20, 0x10, 0xFF}),
        // big-endian, 8-bit alignment, version 1: no padding at all
        Bytes({0x00, 0x00, 0x00, 0x01, 0x07, 0xFF, 0xFE, 0x61, 0x62, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
               0x00, 0xFF, 0x10, 0x20, 0x30}),
    };
    for (const std::string& kFile : akFiles)
    {
        CBinaryFixture k(kFile);
        CGUIStreamReaderBinary& r = k.Reader();
        // The header must come first, because it sets the byte order and alignment that every
        // later read in the loop depends on.
        EXPECT_EQ(r.ReadStreamingFileHeader(), 1);
        EXPECT_EQ(r.ReadUByte("A"), 7);
        EXPECT_EQ(r.ReadShort("B"), -2);
        EXPECT_EQ(ToStdString(r.ReadString("C")), "ab");
        EXPECT_TRUE(r.ReadBool("D"));
        const ColorValue_t kColor = r.ReadColor("E");
        EXPECT_EQ(kColor.eType, CT_COLOR);
        EXPECT_EQ(kColor.uiColor, 0xFF102030u);
        // Running exactly to the end of the file shows that no filler byte was skipped or double
        // counted in either layout.
        EXPECT_EQ(k.Position(), kFile.size());
        // No line counting, no tag names.
        EXPECT_EQ(r.GetCurLine(), 1u);
        // The binary reader records no tag name; the names passed to the reads serve only for
        // error reports.
        EXPECT_TRUE(r.GetLastReadTag().IsEmpty());
    }
    // A fresh reader is used, because the loop readers are gone; the header alone is expected to
    // switch the reader to little-endian with 32-bit alignment.
    CBinaryFixture kLittle(akFiles[0]);
    kLittle.Reader().ReadStreamingFileHeader();
    EXPECT_EQ(kLittle.Reader().GetFileEndianess(), FILE_ENDIANESS_LITTLE);
    EXPECT_EQ(kLittle.Reader().GetFileAlignment(), FILE_ALIGNMENT_32BIT);
}

// kRead runs after the header has been read; uiEndPosition is the offset the source must reach, so
// trailing filler is checked as well.
struct LayoutCase
{
    const char* pcName;
    std::string kBytes;
    std::function<void(CGUIStreamReaderBinary&)> kRead;
    uB_UInt uiEndPosition;
};

TEST(GUIStreamReaderBinary, PaddingPerAlignment)
{
    // The second header byte selects alignment as the case names show, with 00 for 8, 01 for 16,
    // 02 for 32 and 03 for 64 bits. EE marks filler bytes, which only need to be skipped.
    const LayoutCase akCases[] = {
        {"64-bit int takes 8 bytes, header still 4",
         Bytes({0x00, 0x03, 0x00, 0x01, 0xEE, 0xEE, 0xEE, 0xEE, 0x00, 0x00, 0x00, 0x2A}),
         [](CGUIStreamReaderBinary& r) { EXPECT_EQ(r.ReadInt("I"), 42); }, 12},
        {"empty string at 32 bits: zero byte and 3 padding",
         Bytes({0x00, 0x02, 0x00, 0x01, 0x00, 0xEE, 0xEE, 0xEE, 0x00, 0x00, 0x00, 0x05}),
         [](CGUIStreamReaderBinary& r) {
             // The zero byte sits at offset 4 and filler at 5 to 7, so the int starts at 8 and
             // ends at 12.
             EXPECT_TRUE(r.ReadString("S").IsEmpty());
             EXPECT_EQ(r.ReadInt("I"), 5);
         },
         12},
        {"byte block of 5 at 32 bits: 4 + 5 + 3",
         Bytes({0x01, 0x02, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE, 0x09, 0x00, 0x00,
                0x00}),
         [](CGUIStreamReaderBinary& r) {
             // The little-endian count 5 sits at 4 to 7 and the data at 8 to 12. Three filler
             // bytes round up to 16, so the int 9 ends at 20.
             uB_TArray<unsigned char> a;
             r.ReadBinary(a, "B");
             ASSERT_EQ(a.GetQuantity(), 5u);
             for (uB_UInt i = 0; i < 5; ++i)
                 EXPECT_EQ(a[i], i + 1);
             EXPECT_EQ(r.ReadInt("I"), 9);
         },
         20},
        {"16-bit alignment: a byte takes 2, a short 2, an int 4",
         Bytes({0x00, 0x01, 0x00, 0x01, 0xEE, 0x81, 0x12, 0x34, 0x00, 0x00, 0x00, 0x03}),
         [](CGUIStreamReaderBinary& r) {
             // In this big-endian file the byte's two-byte slot holds filler first and 0x81
             // second, and 0x81 as a signed byte is -127. The ushort then fills 6 to 7 and the
             // uint 8 to 11.
             EXPECT_EQ(r.ReadByte("B"), -127);
             EXPECT_EQ(r.ReadUShort("S"), 0x1234);
             EXPECT_EQ(r.ReadUInt("U"), 3u);
         },
         12},
        {"64-bit: a short takes 8, a string of 3 plus zero takes 8",
         Bytes({0x00, 0x03, 0x00, 0x01, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xFF, 0xFF, 'x', 'y', 'z', 0x00, 0xEE,
                0xEE, 0xEE, 0xEE}),
         [](CGUIStreamReaderBinary& r) {
             // The short takes six filler bytes, then FF FF at 10 to 11, read as -1. "xyz" plus
             // its zero fills 12 to 15, and four filler bytes close the slot at 20.
             EXPECT_EQ(r.ReadShort("S"), -1);
             EXPECT_EQ(ToStdString(r.ReadString("T")), "xyz");
         },
         20},
        {"float, hex and a property reference, little-endian 8-bit",
         Bytes({0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0xC0, 0x3F, 0xEF, 0xBE, 0xAD, 0xDE, 0x01, 0x00, 0x00, 0x00, 0xFD,
                0xFF, 0xFF, 0xFF}),
         [](CGUIStreamReaderBinary& r) {
             // With 8-bit alignment nothing is padded, and each little-endian word is read in
             // reversed order. 00 00 C0 3F is the IEEE-754 pattern 0x3FC00000, which is 1.5, and
             // EF BE AD DE gives 0xDEADBEEF.
             EXPECT_EQ(r.ReadFloat("F"), 1.5f);
             EXPECT_EQ(r.ReadHex("H"), 0xDEADBEEFu);
             const ColorValue_t k = r.ReadColor("C");
             // The type word selects a property here, so the second word FD FF FF FF is read as
             // the signed value -3.
             EXPECT_EQ(k.eType, CT_PROPERTY);
             EXPECT_EQ(k.iProperty, -3);
         },
         20},
        {"group tags and UUIDs consume nothing", Bytes({0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x11}),
         [](CGUIStreamReaderBinary& r) {
             // The int 17 follows the header directly, and the end is expected at 8, so neither
             // the group tags nor the UUID read may advance the file.
             r.DeleteCommentTag("Dialog");
             r.DeleteCommentTag(U("/Dialog"));
             r.ReadUUID("U");
             EXPECT_EQ(r.ReadInt("I"), 17);
         },
         8},
        {"bool looks at bit 0 only", Bytes({0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03}),
         [](CGUIStreamReaderBinary& r) {
             // 2 has bit 0 clear and gives false; 3 has it set and gives true.
             EXPECT_FALSE(r.ReadBool("A"));
             EXPECT_TRUE(r.ReadBool("B"));
         },
         12},
        {"UTF-8 string", Bytes({0x00, 0x00, 0x00, 0x01, 0xC3, 0xBC, 0x00}),
         [](CGUIStreamReaderBinary& r) { EXPECT_EQ(ToStdString(r.ReadString("S")), "\xC3\xBC"); }, 7},
    };
    for (const LayoutCase& kCase : akCases)
    {
        // SCOPED_TRACE attaches the case name to any failure inside this iteration.
        SCOPED_TRACE(kCase.pcName);
        CBinaryFixture k(kCase.kBytes);
        EXPECT_EQ(k.Reader().ReadStreamingFileHeader(), 1);
        kCase.kRead(k.Reader());
        // Stopping short or running past a trailing filler byte both fail here, even when the
        // values read matched.
        EXPECT_EQ(k.Position(), kCase.uiEndPosition);
    }
}

TEST(GUIStreamReaderBinary, LongStringGrowsTheBuffer)
{
    // 00 00 is big-endian with 8-bit alignment, and 00 07 is version 7; a 1000-byte string with
    // its zero byte follows.
    std::string kFile = Bytes({0x00, 0x00, 0x00, 0x07});
    kFile += std::string(1000, 'q');
    kFile.push_back(0);
    CBinaryFixture k(kFile);
    EXPECT_EQ(k.Reader().ReadStreamingFileHeader(), 7);
    EXPECT_EQ(ToStdString(k.Reader().ReadString("S")), std::string(1000, 'q'));
}

TEST(GUIStreamReaderBinary, DamagedHeaderIsVersionMinusOne)
{
    // A first byte other than 00 or 01 is an unknown byte order; a second byte above 03 is an
    // unknown alignment, whatever follows it.
    const struct
    {
        std::string kBytes;
        const char* pcMessage;
    } akCases[] = {
        {Bytes({0x02, 0x00, 0x00, 0x01}), "ERROR: Streaming header could not be loaded, unknown file endianess\n"},
        {Bytes({0xFF, 0x00, 0x00, 0x01}), "ERROR: Streaming header could not be loaded, unknown file endianess\n"},
        {Bytes({0x00, 0x04, 0x00, 0x01}), "ERROR: Streaming header could not be loaded, unknown file alignment\n"},
        {Bytes({0x01, 0xFF, 0xFF, 0xFF}), "ERROR: Streaming header could not be loaded, unknown file alignment\n"},
    };
    for (const auto& kCase : akCases)
    {
        CTraceCapture kTrace;
        CBinaryFixture k(kCase.kBytes);
        // A rejected header gives -1 and logs the reason, and the reader keeps its big-endian,
        // 8-bit settings.
        EXPECT_EQ(k.Reader().ReadStreamingFileHeader(), -1);
        EXPECT_TRUE(Logged(kTrace, kCase.pcMessage)) << kCase.pcMessage;
        EXPECT_EQ(k.Reader().GetFileEndianess(), FILE_ENDIANESS_BIG);
        EXPECT_EQ(k.Reader().GetFileAlignment(), FILE_ALIGNMENT_8BIT);
    }
    // The highest version there is.
    CBinaryFixture kMax(Bytes({0x01, 0x03, 0xFF, 0xFF}));
    // Little-endian, 64-bit, with version bytes FF FF: the version is expected as 65535.
    EXPECT_EQ(kMax.Reader().ReadStreamingFileHeader(), 65535);
}

// Reading past the end is an error of the data, never a run of zeros.
TEST(GUIStreamReaderBinary, ReadingPastTheEndThrows)
{
    // Worked ends: "padding beyond the end" needs an eight-byte slot for a 64-bit short but has 2
    // bytes. "value after its padding" has 4 filler bytes but only 2 of the int. "string padding"
    // at 32 bits ends at offset 6 where 8 is due. The last case announces 3 bytes and holds 2.
    const struct
    {
        const char* pcName;
        std::string kBytes;  // after a big-endian header of the given alignment byte
        std::function<void(CGUIStreamReaderBinary&)> kRead;
    } akCases[] = {
        {"int with two bytes left", Bytes({0x00, 0x00, 0x00, 0x01, 0x12, 0x34}),
         [](CGUIStreamReaderBinary& r) { r.ReadInt("I"); }},
        {"byte at the end", Bytes({0x00, 0x00, 0x00, 0x01}), [](CGUIStreamReaderBinary& r) { r.ReadUByte("B"); }},
        {"padding beyond the end", Bytes({0x00, 0x03, 0x00, 0x01, 0x00, 0x00}),
         [](CGUIStreamReaderBinary& r) { r.ReadShort("S"); }},
        {"value after its padding", Bytes({0x00, 0x03, 0x00, 0x01, 0, 0, 0, 0, 0, 0}),
         [](CGUIStreamReaderBinary& r) { r.ReadInt("I"); }},
        {"float", Bytes({0x00, 0x00, 0x00, 0x01, 0x3F}), [](CGUIStreamReaderBinary& r) { r.ReadFloat("F"); }},
        {"bool", Bytes({0x00, 0x00, 0x00, 0x01}), [](CGUIStreamReaderBinary& r) { r.ReadBool("B"); }},
        {"string without its zero", Bytes({0x00, 0x00, 0x00, 0x01, 'a', 'b'}),
         [](CGUIStreamReaderBinary& r) { r.ReadString("S"); }},
        {"string padding", Bytes({0x00, 0x02, 0x00, 0x01, 'a', 0x00}),
         [](CGUIStreamReaderBinary& r) { r.ReadString("S"); }},
        {"colour value after its type", Bytes({0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0}),
         [](CGUIStreamReaderBinary& r) { r.ReadColor("C"); }},
        {"block shorter than its count", Bytes({0x00, 0x00, 0x00, 0x01, 0, 0, 0, 3, 1, 2}),
         [](CGUIStreamReaderBinary& r) {
             uB_TArray<unsigned char> a;
             r.ReadBinary(a, "B");
         }},
    };
    // Every case must throw the data exception and log "Unexpected end of file".
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcName);
        CTraceCapture kTrace;
        CBinaryFixture k(kCase.kBytes);
        // ASSERT stops the case if the header fails, so a throw from the header cannot pass as the
        // tested throw.
        ASSERT_EQ(k.Reader().ReadStreamingFileHeader(), 1);
        EXPECT_THROW(kCase.kRead(k.Reader()), CGUIStreamingException);
        EXPECT_GT(kTrace.Count("Unexpected end of file"), 0u);
    }
}

// A count from the file is checked against the bytes left before any storage is taken.
TEST(GUIStreamReaderBinary, HugeBlockCountIsRefusedBeforeAllocating)
{
    // FF FF FF F0 is a count near 4.29e9 with only 3 bytes behind it, so the check against the
    // bytes left must fail before any resize.
    CBinaryFixture k(Bytes({0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xF0, 1, 2, 3}));
    ASSERT_EQ(k.Reader().ReadStreamingFileHeader(), 1);
    uB_TArray<unsigned char> a;
    // The array is filled beforehand, so any resize or write by the failed read would show in the
    // checks after the catch.
    a.SetQuantity(2, false);
    a[0] = 42;
    try
    {
        k.Reader().ReadBinary(a, "Block");
        FAIL() << "no exception";
    }
    catch (const CGUIStreamingException& rk)
    {
        EXPECT_EQ(ToStdString(rk.GetExpectedTag()), "Block");
        // A binary file counts no lines, so the line stays 1; the expected tag is the name passed
        // to the read.
        EXPECT_EQ(rk.GetLineNo(), 1u);
    }
    // The array was not resized: nothing was allocated for the count.
    ASSERT_EQ(a.GetQuantity(), 2u);
    EXPECT_EQ(a[0], 42);
}

// Without a file, every read is expected to throw a CGUIException that is not a
// CGUIStreamingException, and to log which method was called without a file.
TEST(GUIStreamReaderBinary, NoFileIsAMisuse)
{
    const struct
    {
        const char* pcMethod;
        std::function<void(CGUIStreamReaderBinary&)> kRead;
    } akCases[] = {
        {"ReadUByte", [](CGUIStreamReaderBinary& r) { r.ReadUByte("X"); }},
        {"ReadByte", [](CGUIStreamReaderBinary& r) { r.ReadByte("X"); }},
        {"ReadUShort", [](CGUIStreamReaderBinary& r) { r.ReadUShort("X"); }},
        {"ReadShort", [](CGUIStreamReaderBinary& r) { r.ReadShort("X"); }},
        {"ReadUInt", [](CGUIStreamReaderBinary& r) { r.ReadUInt("X"); }},
        {"ReadInt", [](CGUIStreamReaderBinary& r) { r.ReadInt("X"); }},
        {"ReadFloat", [](CGUIStreamReaderBinary& r) { r.ReadFloat("X"); }},
        {"ReadBool", [](CGUIStreamReaderBinary& r) { r.ReadBool("X"); }},
        {"ReadString", [](CGUIStreamReaderBinary& r) { r.ReadString("X"); }},
        {"ReadBinary",
         [](CGUIStreamReaderBinary& r) {
             uB_TArray<unsigned char> a;
             r.ReadBinary(a, "X");
         }},
        {"ReadUInt", [](CGUIStreamReaderBinary& r) { r.ReadHex("X"); }},
        {"ReadInt", [](CGUIStreamReaderBinary& r) { r.ReadColor("X"); }},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcMethod);
        CTraceCapture kTrace;
        // No SetStreamingFile call is made, so the reader has no file.
        CGUIStreamReaderBinary kReader;
        // The CGUIStreamingException handler comes first, so the data exception is caught there
        // and turned into a failure, while only another CGUIException passes.
        try
        {
            kCase.kRead(kReader);
            FAIL() << "no exception";
        }
        catch (const CGUIStreamingException&)
        {
            FAIL() << "a missing file is a misuse, not bad data";
        }
        catch (const CGUIException&)
        {
        }
        // The label is the method name the log line must carry: ReadHex is expected to report
        // under ReadUInt, and ReadColor under ReadInt.
        EXPECT_TRUE(Logged(kTrace, std::string("ERROR: CGUIStreamReaderBinary::") + kCase.pcMethod +
                                       ": No valid input file."));
    }
}

TEST(GUIStreamReaderBinary, ByteOrderAndAlignmentSetters)
{
    CMemorySource kSource(Bytes({0x01, 0x02, 0x03, 0x04}));
    CGUIStreamReaderBinary kReader;
    EXPECT_EQ(kReader.GetFileType(), FILE_TYPE_BINARY);
    kReader.SetStreamingFile(kSource.File());
    // An invalid byte order is refused, and the reader stays big-endian.
    EXPECT_FALSE(kReader.SetFileEndianess(FILE_ENDIANESS_INVALID));
    EXPECT_EQ(kReader.GetFileEndianess(), FILE_ENDIANESS_BIG);
    EXPECT_TRUE(kReader.SetFileEndianess(FILE_ENDIANESS_LITTLE));
    // Setting the reader's byte order also switches the attached file's byte order.
    EXPECT_TRUE(kSource.File()->IsLittleEndian());
    EXPECT_FALSE(kReader.SetFileAlignment(FILE_ALIGNMENT_INVALID));
    // 9 is no alignment value, so it is refused like INVALID, and the 8-bit setting stays.
    EXPECT_FALSE(kReader.SetFileAlignment(static_cast<FileAlignment_t>(9)));
    EXPECT_EQ(kReader.GetFileAlignment(), FILE_ALIGNMENT_8BIT);
    EXPECT_TRUE(kReader.SetFileAlignment(FILE_ALIGNMENT_64BIT));
    EXPECT_EQ(kReader.GetFileAlignment(), FILE_ALIGNMENT_64BIT);
    EXPECT_TRUE(kReader.SetFileAlignment(FILE_ALIGNMENT_8BIT));
    // No header is read, so the setters alone decide the layout: little-endian 01 02 03 04 reads
    // as 0x04030201.
    EXPECT_EQ(kReader.ReadUInt("U"), 0x04030201u);
}
}  // namespace
