// Tests of the XML stream format: the writer's exact bytes, the reader's tolerances and its errors.
#include "GUIException.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "StreamTestSupport.h"
#include "uB_PlatformFile.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace
{
// A writer on a memory file; Text() is what it wrote.
class CXmlWriterFixture
{
public:
    // The sink is declared before the writer, so the writer is destroyed first and never outlives
    // its file.
    CXmlWriterFixture() { m_kWriter.SetStreamingFile(m_kSink.File()); }
    CGUIStreamWriterXML& Writer() { return m_kWriter; }
    std::string Text() { return m_kSink.Bytes(); }

private:
    CMemorySink m_kSink;
    CGUIStreamWriterXML m_kWriter;
};

// A reader on a memory file holding the text.
class CXmlReaderFixture
{
public:
    // The memory source is built before the reader, and the file is attached before any read.
    explicit CXmlReaderFixture(const std::string& kText) : m_kSource(kText) { m_kReader.SetStreamingFile(m_kSource.File()); }
    CGUIStreamReaderXML& Reader() { return m_kReader; }

private:
    CMemorySource m_kSource;
    CGUIStreamReaderXML m_kReader;
};

// The expected text puts each tag on its own line, writes the float with six decimals and the bool
// as "true", and sends group tags out bare.
const char* const pcWorkedExample = "<Dialog>\n"
                                    "<FileVersion>1</FileVersion>\n"
                                    "<GUIObject>\n"
                                    "<ControlClassID>-21</ControlClassID>\n"
                                    "<XPos>12.500000</XPos>\n"
                                    "<Focussable>true</Focussable>\n"
                                    "</GUIObject>\n";

TEST(GUIStreamWriterXML, WorkedExampleByteExact)
{
    CXmlWriterFixture k;
    // A group tag is written without a slash; "/GUIObject" in the last write produces the closing
    // tag.
    k.Writer().WriteCommentTag("Dialog");
    // The file header comes out as an element named FileVersion.
    k.Writer().WriteStreamingFileHeader(1);
    k.Writer().WriteCommentTag(U("GUIObject"));
    k.Writer().WriteInt(-21, "ControlClassID");
    k.Writer().WriteFloat(12.5f, "XPos");
    k.Writer().WriteBool(true, "Focussable");
    k.Writer().WriteCommentTag("/GUIObject");
    EXPECT_EQ(k.Text(), pcWorkedExample);
}

struct WriteCase
{
    const char* pcName;
    std::function<void(CGUIStreamWriterXML&)> kWrite;
    const char* pcLine;
};

TEST(GUIStreamWriterXML, ValueForms)
{
    ColorValue_t kGreen;
    kGreen.eType = CT_COLOR;
    kGreen.uiColor = 0xFF00FF00u;
    ColorValue_t kBlack;
    kBlack.eType = CT_COLOR;
    kBlack.uiColor = 0;
    ColorValue_t kProperty;
    kProperty.eType = CT_PROPERTY;
    kProperty.iProperty = -3;
    // Forms to note: hex is upper case and padded to eight digits, a colour is lower case and
    // unpadded, and a property is signed decimal. Bytes are Base64 text; five characters become
    // entities; the two characters backslash and n become &#10;; UTF-8 passes through; a UUID
    // writes nothing.
    const WriteCase akCases[] = {
        {"hex", [](CGUIStreamWriterXML& w) { w.WriteHex(255, "V"); }, "<V>0x000000FF</V>\n"},
        {"hex max", [](CGUIStreamWriterXML& w) { w.WriteHex(0xDEADBEEFu, "V"); }, "<V>0xDEADBEEF</V>\n"},
        {"colour", [&](CGUIStreamWriterXML& w) { w.WriteColor(kGreen, "C"); }, "<C>0xff00ff00</C>\n"},
        {"colour 0", [&](CGUIStreamWriterXML& w) { w.WriteColor(kBlack, "C"); }, "<C>0x0</C>\n"},
        {"property", [&](CGUIStreamWriterXML& w) { w.WriteColor(kProperty, "C"); }, "<C>-3</C>\n"},
        {"bytes 1 2 3",
         [](CGUIStreamWriterXML& w) {
             uB_TArray<unsigned char> a;
             a.SetQuantity(3, false);
             a[0] = 1;
             a[1] = 2;
             a[2] = 3;
             w.WriteBinary(a, "B");
         },
         "<B>AQID</B>\n"},
        {"byte 255",
         [](CGUIStreamWriterXML& w) {
             // 0xFF gives the groups 63 and 48, which map to "/" and "w", and two "=" characters
             // pad the block to four.
             uB_TArray<unsigned char> a;
             a.SetQuantity(1, false);
             a[0] = 255;
             w.WriteBinary(a, "B");
         },
         "<B>/w==</B>\n"},
        {"no bytes", [](CGUIStreamWriterXML& w) { w.WriteBinary(uB_TArray<unsigned char>(), "B"); }, "<B></B>\n"},
        {"escaped", [](CGUIStreamWriterXML& w) { w.WriteString(U("a<b & x"), "S"); }, "<S>a&lt;b &amp; x</S>\n"},
        {"quote", [](CGUIStreamWriterXML& w) { w.WriteString(U("say \"hi\" 'x'>"), "S"); },
         "<S>say &quot;hi&quot; &apos;x&apos;&gt;</S>\n"},
        {"line break mark", [](CGUIStreamWriterXML& w) { w.WriteString(U("a\\nb"), "S"); }, "<S>a&#10;b</S>\n"},
        {"utf-8", [](CGUIStreamWriterXML& w) { w.WriteString(U("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"), "S"); },
         "<S>Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC</S>\n"},
        {"ubyte", [](CGUIStreamWriterXML& w) { w.WriteUByte(255, "N"); }, "<N>255</N>\n"},
        {"byte", [](CGUIStreamWriterXML& w) { w.WriteByte(-128, "N"); }, "<N>-128</N>\n"},
        {"ushort", [](CGUIStreamWriterXML& w) { w.WriteUShort(65535, "N"); }, "<N>65535</N>\n"},
        {"short", [](CGUIStreamWriterXML& w) { w.WriteShort(-32768, "N"); }, "<N>-32768</N>\n"},
        {"uint", [](CGUIStreamWriterXML& w) { w.WriteUInt(4294967295u, "N"); }, "<N>4294967295</N>\n"},
        {"int", [](CGUIStreamWriterXML& w) { w.WriteInt(-2147483647 - 1, "N"); }, "<N>-2147483648</N>\n"},
        {"bool", [](CGUIStreamWriterXML& w) { w.WriteBool(false, "F"); }, "<F>false</F>\n"},
        {"float", [](CGUIStreamWriterXML& w) { w.WriteFloat(-0.25f, "F"); }, "<F>-0.250000</F>\n"},
        // Beyond 1e9 every integer digit is written, so the value survives.
        {"big float", [](CGUIStreamWriterXML& w) { w.WriteFloat(1e10f, "F"); }, "<F>10000000000.000000</F>\n"},
        {"uuid", [](CGUIStreamWriterXML& w) { w.WriteUUID(UUID_t(), "U"); }, ""},
        {"start and end", [](CGUIStreamWriterXML& w) {
             // The start tag, the raw text and the end tag come out with no line feed in between;
             // only the end tag adds one.
             w.WriteStartTag("T");
             w.WriteStringWithoutTermination(U("x"));
             w.WriteEndTag("T");
         },
         "<T>x</T>\n"},
    };
    for (const WriteCase& kCase : akCases)
    {
        // Each case gets its own sink, so the text compared holds only that case's output.
        CXmlWriterFixture k;
        kCase.kWrite(k.Writer());
        EXPECT_EQ(k.Text(), kCase.pcLine) << kCase.pcName;
    }
}

TEST(GUIStreamWriterXML, FormatQueries)
{
    CGUIStreamWriterXML kWriter;
    EXPECT_EQ(ToStdString(kWriter.GetFileSuffix()), ".xml");
    EXPECT_EQ(kWriter.GetFileType(), FILE_TYPE_XML);
    // The XML writer accepts only the INVALID byte order and alignment and refuses a real one; its
    // reported byte order stays INVALID.
    EXPECT_TRUE(kWriter.SetFileEndianess(FILE_ENDIANESS_INVALID));
    EXPECT_FALSE(kWriter.SetFileEndianess(FILE_ENDIANESS_LITTLE));
    EXPECT_FALSE(kWriter.SetFileEndianess(FILE_ENDIANESS_BIG));
    EXPECT_TRUE(kWriter.SetFileAlignment(FILE_ALIGNMENT_INVALID));
    EXPECT_FALSE(kWriter.SetFileAlignment(FILE_ALIGNMENT_32BIT));
    EXPECT_EQ(kWriter.GetFileEndianess(), FILE_ENDIANESS_INVALID);

    // Without a file nothing is written and nothing breaks.
    CTraceCapture kTrace;
    // This writer has no file, so the write only logs "No streaming file" and must not throw.
    kWriter.WriteInt(1, "X");
    EXPECT_GT(kTrace.Count("No streaming file"), 0u);
}

TEST(GUIStreamReaderXML, ReadsTheWorkedExampleBackAndIndentedCopies)
{
    // The writer's form, an indented copy with CR LF, and one with junk between the tags.
    const std::string akTexts[] = {
        pcWorkedExample,
        "<Dialog>\r\n  <FileVersion>1</FileVersion>\r\n  <GUIObject>\r\n\t<ControlClassID>-21</ControlClassID>\r\n"
        "\t<XPos>12.500000</XPos>\r\n\t<Focussable>true</Focussable>\r\n  </GUIObject>\r\n",
        "junk<Dialog>x<FileVersion>1</FileVersion> <GUIObject><ControlClassID>-21</ControlClassID>"
        "<XPos>12.5</XPos><Focussable>true</Focussable></GUIObject>",
    };
    for (const std::string& kText : akTexts)
    {
        CXmlReaderFixture k(kText);
        CGUIStreamReaderXML& r = k.Reader();
        // Reading a group tag consumes it and records its name, which GetLastReadTag then returns.
        r.DeleteCommentTag("Dialog");
        EXPECT_EQ(r.ReadStreamingFileHeader(), 1);
        r.DeleteCommentTag(U("GUIObject"));
        EXPECT_EQ(ToStdString(r.GetLastReadTag()), "GUIObject");
        EXPECT_EQ(r.ReadInt("ControlClassID"), -21);
        EXPECT_EQ(ToStdString(r.GetLastReadTag()), "ControlClassID");
        EXPECT_EQ(r.ReadFloat("XPos"), 12.5f);
        EXPECT_TRUE(r.ReadBool("Focussable"));
        r.DeleteCommentTag("/GUIObject");
    }
}

struct ReadCase
{
    const char* pcName;
    const char* pcText;
    std::function<void(CGUIStreamReaderXML&)> kCheck;
};

TEST(GUIStreamReaderXML, ValueTolerances)
{
    // Worked cases: a value shorter than the type keeps its low bits, so 300 minus 256 gives 44,
    // 200 minus 256 gives -56, 70000 minus 65536 gives 4464, and 40000 minus 65536 gives -25536.
    // Only the exact text "true" is true, and an empty element gives 0 or empty. A leading zero
    // stays decimal.
    const ReadCase akCases[] = {
        {"hex by ReadHex", "<V>0x000000FF</V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadHex("V"), 255u); }},
        {"hex by ReadInt", "<V>0x000000FF</V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadInt("V"), 255); }},
        {"decimal by ReadHex", "<V>4294967295</V>",
         [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadHex("V"), 4294967295u); }},
        {"no octal", "<V>010</V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadInt("V"), 10); }},
        {"leading blanks", "<V> \t\r\n-7</V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadInt("V"), -7); }},
        {"empty int", "<V></V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadInt("V"), 0); }},
        {"empty uint", "<V></V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadUInt("V"), 0u); }},
        {"empty float", "<V></V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadFloat("V"), 0.0f); }},
        {"empty short", "<V></V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadShort("V"), 0); }},
        {"empty hex", "<V></V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadHex("V"), 0u); }},
        {"empty string", "<V></V>", [](CGUIStreamReaderXML& r) { EXPECT_TRUE(r.ReadString("V").IsEmpty()); }},
        {"empty bool", "<V></V>", [](CGUIStreamReaderXML& r) { EXPECT_FALSE(r.ReadBool("V")); }},
        {"empty binary", "<V></V>",
         [](CGUIStreamReaderXML& r) {
             // The array is filled beforehand, so the empty element must shrink it to 0 rather
             // than leave it as it was.
             uB_TArray<unsigned char> a;
             a.SetQuantity(4, false);
             r.ReadBinary(a, "V");
             EXPECT_EQ(a.GetQuantity(), 0u);
         }},
        {"True is false", "<V>True</V>", [](CGUIStreamReaderXML& r) { EXPECT_FALSE(r.ReadBool("V")); }},
        {"1 is false", "<V>1</V>", [](CGUIStreamReaderXML& r) { EXPECT_FALSE(r.ReadBool("V")); }},
        {"true with blank is false", "<V>true </V>", [](CGUIStreamReaderXML& r) { EXPECT_FALSE(r.ReadBool("V")); }},
        {"ubyte low bits", "<V>300</V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadUByte("V"), 44); }},
        {"byte low bits signed", "<V>200</V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadByte("V"), -56); }},
        {"ushort low bits", "<V>70000</V>", [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadUShort("V"), 4464); }},
        {"short low bits signed", "<V>40000</V>",
         [](CGUIStreamReaderXML& r) { EXPECT_EQ(r.ReadShort("V"), -25536); }},
        {"colour", "<C>0xff00ff00</C>",
         [](CGUIStreamReaderXML& r) {
             const ColorValue_t k = r.ReadColor("C");
             EXPECT_EQ(k.eType, CT_COLOR);
             EXPECT_EQ(k.uiColor, 0xFF00FF00u);
         }},
        {"colour upper X", "<C>0X0</C>",
         [](CGUIStreamReaderXML& r) {
             const ColorValue_t k = r.ReadColor("C");
             EXPECT_EQ(k.eType, CT_COLOR);
             EXPECT_EQ(k.uiColor, 0u);
         }},
        {"property", "<C>-3</C>",
         [](CGUIStreamReaderXML& r) {
             const ColorValue_t k = r.ReadColor("C");
             EXPECT_EQ(k.eType, CT_PROPERTY);
             EXPECT_EQ(k.iProperty, -3);
         }},
        {"blank before 0x is a property", "<C> 0xff</C>",
         [](CGUIStreamReaderXML& r) {
             // A blank before "0x" makes the value a property; the hex digits are still parsed,
             // giving 255.
             const ColorValue_t k = r.ReadColor("C");
             EXPECT_EQ(k.eType, CT_PROPERTY);
             EXPECT_EQ(k.iProperty, 255);
         }},
        {"string keeps blanks and line feeds", "<S> a\nb </S>",
         [](CGUIStreamReaderXML& r) { EXPECT_EQ(ToStdString(r.ReadString("S")), " a\nb "); }},
        {"entity text", "<S>&amp;#10;</S>",
         [](CGUIStreamReaderXML& r) { EXPECT_EQ(ToStdString(r.ReadString("S")), "\\n"); }},
        {"end tag not checked", "<A>5</B><C>6</C>",
         [](CGUIStreamReaderXML& r) {
             // The end tag's name is not compared with the start tag's, so the mismatched </B>
             // passes and C is read next.
             EXPECT_EQ(r.ReadInt("A"), 5);
             EXPECT_EQ(r.ReadInt("C"), 6);
         }},
        {"any group name", "<Whatever>",
         [](CGUIStreamReaderXML& r) {
             r.DeleteCommentTag("");
             EXPECT_EQ(ToStdString(r.GetLastReadTag()), "Whatever");
         }},
        {"UUID reads nothing", "<N>9</N>",
         [](CGUIStreamReaderXML& r) {
             r.ReadUUID("U");
             EXPECT_EQ(r.ReadInt("N"), 9);
         }},
    };
    for (const ReadCase& kCase : akCases)
    {
        // SCOPED_TRACE names the failing case, since every case uses the same tag names.
        SCOPED_TRACE(kCase.pcName);
        CXmlReaderFixture k(kCase.pcText);
        kCase.kCheck(k.Reader());
    }
}

TEST(GUIStreamReaderXML, NullTagReadsTheValueAndLogsADebugLine)
{
    CTraceCapture kTrace;
    CXmlReaderFixture k("<N>4</N>");
    // A null tag skips the name comparison; the value is still returned, and a debug line names
    // the tag that was found.
    EXPECT_EQ(k.Reader().ReadInt(nullptr), 4);
    EXPECT_TRUE(Logged(kTrace, "DEBUG: CGUIStreamReaderXML::ParseNode: Warning, no compare tag was passed to read "
                               "function, please add one to your code, found tag: N\n"));
}

TEST(GUIStreamReaderXML, RoundTripOfEveryType)
{
    std::string kText;
    {
        CXmlWriterFixture k;
        CGUIStreamWriterXML& w = k.Writer();
        w.WriteUByte(200, "a");
        w.WriteByte(-100, "b");
        w.WriteUInt(4000000000u, "c");
        w.WriteInt(-123456, "d");
        w.WriteHex(0x80000001u, "e");
        w.WriteFloat(3.25f, "f");
        w.WriteUShort(60000, "g");
        w.WriteShort(-30000, "h");
        w.WriteBool(true, "i");
        // The string holds every escaped character, the two characters backslash and n, and a real
        // CR LF, so escaping and line counting are both tested together.
        w.WriteString(U("<&>\"'\\n x\r\ny"), "j");
        uB_TArray<unsigned char> a;
        // All 256 byte values go through the Base64 encoder and decoder.
        a.SetQuantity(256, false);
        for (uB_UInt i = 0; i < 256; ++i)
            a[i] = static_cast<unsigned char>(i);
        w.WriteBinary(a, "k");
        // Longer than the 128-byte buffer several times over.
        w.WriteString(U(std::string(1000, 'z')), "l");
        // The text is copied out before the writer fixture and its sink are destroyed.
        kText = k.Text();
    }
    CXmlReaderFixture k(kText);
    CGUIStreamReaderXML& r = k.Reader();
    EXPECT_EQ(r.ReadUByte("a"), 200);
    EXPECT_EQ(r.ReadByte("b"), -100);
    EXPECT_EQ(r.ReadUInt("c"), 4000000000u);
    EXPECT_EQ(r.ReadInt("d"), -123456);
    EXPECT_EQ(r.ReadHex("e"), 0x80000001u);
    EXPECT_EQ(r.ReadFloat("f"), 3.25f);
    EXPECT_EQ(r.ReadUShort("g"), 60000);
    EXPECT_EQ(r.ReadShort("h"), -30000);
    EXPECT_TRUE(r.ReadBool("i"));
    EXPECT_EQ(ToStdString(r.ReadString("j")), "<&>\"'\\n x\r\ny");
    uB_TArray<unsigned char> a;
    r.ReadBinary(a, "k");
    ASSERT_EQ(a.GetQuantity(), 256u);
    for (uB_UInt i = 0; i < 256; ++i)
        EXPECT_EQ(a[i], i);
    EXPECT_EQ(ToStdString(r.ReadString("l")), std::string(1000, 'z'));
    EXPECT_EQ(r.GetCurLine(), 13u);  // eleven line ends before "l" and the CR LF inside "j"
}

TEST(GUIStreamReaderXML, FloatsOfAnyMagnitudeReadBackTheSame)
{
    // The list covers values whose integer part is written in full, FLT_MAX among them, as well as
    // 16777217.0f, which as a float is already 16777216; each must read back bit for bit.
    const float afValues[] = {1e9f, 1.0000001e9f, -1.5e9f, 1e10f, 123456789012.0f, -3.4e38f, FLT_MAX, -FLT_MAX,
                              16777217.0f, 0.1f, -0.5f, 0.0f};
    for (float f : afValues)
    {
        CXmlWriterFixture kOut;
        kOut.Writer().WriteFloat(f, "F");
        CXmlReaderFixture kIn(kOut.Text());
        EXPECT_EQ(kIn.Reader().ReadFloat("F"), f) << kOut.Text();
    }
}

TEST(GUIStreamReaderXML, TagMismatchThrowsWithBothTagsAndTheLine)
{
    CTraceCapture kTrace;
    CXmlReaderFixture k("<Dialog>\n<FileVersion>1</FileVersion>\n<YPos>3</YPos>\n");
    k.Reader().DeleteCommentTag("Dialog");
    k.Reader().ReadStreamingFileHeader();
    try
    {
        k.Reader().ReadFloat("XPos");
        FAIL() << "no exception";
    }
    catch (const CGUIStreamingException& rk)
    {
        EXPECT_EQ(ToStdString(rk.GetExpectedTag()), "XPos");
        EXPECT_EQ(ToStdString(rk.GetActualTag()), "YPos");
        EXPECT_EQ(rk.GetLineNo(), 3u);
        EXPECT_EQ(ToStdString(rk.Report()),
                  "Problem encountered while streaming file  (Line 3) \nExpected tag: XPos. Read tag: YPos. \n");
    }
    // A tag mismatch is only thrown; no ERROR line may appear in the log.
    EXPECT_EQ(kTrace.Count("ERROR"), 0u) << "a mismatch is thrown, not logged";
}

TEST(GUIStreamReaderXML, LineOfTheClosingBracketCounts)
{
    // A name that spans lines: the line is the one where the name ends.
    CXmlReaderFixture k("<Y\n\nPos>1</YPos>");
    try
    {
        k.Reader().ReadInt("XPos");
        FAIL() << "no exception";
    }
    catch (const CGUIStreamingException& rk)
    {
        EXPECT_EQ(ToStdString(rk.GetActualTag()), "Y\n\nPos");
        EXPECT_EQ(rk.GetLineNo(), 3u);
    }
}

TEST(GUIStreamReaderXML, DeclarationFailsTheFirstGroupTag)
{
    CXmlReaderFixture k("<?xml version=\"1.0\"?>\n<Dialog>\n");
    try
    {
        k.Reader().DeleteCommentTag("Dialog");
        FAIL() << "no exception";
    }
    catch (const CGUIStreamingException& rk)
    {
        // The declaration is taken as a tag whose name is everything between "<" and ">", so the
        // first group read fails against it.
        EXPECT_EQ(ToStdString(rk.GetActualTag()), "?xml version=\"1.0\"?");
    }
}

TEST(GUIStreamReaderXML, ErrorsOfTheFileThrowWithTheErrorCode)
{
    // Cases: an unclosed value, an end tag missing ">", an unclosed start tag, an empty file,
    // blanks only, and a file that ends right after a complete element.
    const char* const apcTexts[] = {"<V>12", "<V>12</V", "<V", "", "   ", "<A>1</A>"};
    for (const char* pcText : apcTexts)
    {
        SCOPED_TRACE(pcText);
        CTraceCapture kTrace;
        CXmlReaderFixture k(pcText);
        // The last case ends cleanly after A; the read after it runs into the end.
        if (std::string(pcText) == "<A>1</A>")
        {
            EXPECT_EQ(k.Reader().ReadInt("A"), 1);
        }
        // Each cut-off file throws the data exception and logs the file error code given below.
        EXPECT_THROW(k.Reader().ReadInt("V"), CGUIStreamingException);
        const std::string kCode = std::string(pcText).empty() ? "1" : "4";  // an empty memory file is not open
        EXPECT_TRUE(Logged(kTrace, "ERROR: Error while reading file. uB_File error code: " + kCode + "\n"));
    }
}

// A disk file reports the end only after a short read; the reader must still stop.
TEST(GUIStreamReaderXML, DiskFileEndingInsideAValueThrows)
{
    char acDir[] = "/tmp/xmlstreamXXXXXX";
    // mkdtemp replaces the X characters in place and returns null on failure, which stops the
    // test.
    ASSERT_NE(mkdtemp(acDir), nullptr);
    const std::string kPath = std::string(acDir) + "/cut.xml";
    FILE* pkOut = std::fopen(kPath.c_str(), "wb");
    ASSERT_NE(pkOut, nullptr);
    // The file ends inside the value of V, after a complete element A.
    std::fputs("<A>7</A>\n<V>12", pkOut);
    std::fclose(pkOut);
    {
        CTraceCapture kTrace;
        // The file is read from disk, so the end appears only after a short read, which is not the
        // case with the memory file.
        uB_PlatformFile kFile(kPath.c_str(), uB_File::FS_READACCESS);
        ASSERT_TRUE(kFile.IsOpen());
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kFile);
        EXPECT_EQ(kReader.ReadInt("A"), 7);
        EXPECT_THROW(kReader.ReadInt("V"), CGUIStreamingException);
        EXPECT_TRUE(Logged(kTrace, "ERROR: Error while reading file. uB_File error code: 4\n"));
    }
    // The file is removed first, because rmdir only removes an empty directory.
    std::remove(kPath.c_str());
    rmdir(acDir);
}

TEST(GUIStreamReaderXML, NoFileThrows)
{
    CTraceCapture kTrace;
    CGUIStreamReaderXML kReader;
    // Unlike the binary reader, the XML reader reports a missing file with the data exception, for
    // group tags and for values alike.
    EXPECT_THROW(kReader.DeleteCommentTag("Dialog"), CGUIStreamingException);
    EXPECT_THROW(kReader.ReadInt("X"), CGUIStreamingException);
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIStreamReaderXML::DeleteCommentTag: No streaming file.\n"));
}

TEST(GUIStreamReaderXML, UnconvertibleNumbersNameTheReader)
{
    const struct
    {
        const char* pcMethod;
        std::function<void(CGUIStreamReaderXML&)> kRead;
    } akCases[] = {
        {"ReadUByte", [](CGUIStreamReaderXML& r) { r.ReadUByte("V"); }},
        {"ReadByte", [](CGUIStreamReaderXML& r) { r.ReadByte("V"); }},
        {"ReadUInt", [](CGUIStreamReaderXML& r) { r.ReadUInt("V"); }},
        {"ReadInt", [](CGUIStreamReaderXML& r) { r.ReadInt("V"); }},
        {"ReadHex", [](CGUIStreamReaderXML& r) { r.ReadHex("V"); }},
        {"ReadFloat", [](CGUIStreamReaderXML& r) { r.ReadFloat("V"); }},
        {"ReadUShort", [](CGUIStreamReaderXML& r) { r.ReadUShort("V"); }},
        {"ReadShort", [](CGUIStreamReaderXML& r) { r.ReadShort("V"); }},
        {"ReadColor", [](CGUIStreamReaderXML& r) { r.ReadColor("V"); }},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcMethod);
        CTraceCapture kTrace;
        CXmlReaderFixture k("\n<V>abc</V>");
        try
        {
            kCase.kRead(k.Reader());
            FAIL() << "no exception";
        }
        catch (const CGUIStreamingException& rk)
        {
            EXPECT_EQ(rk.GetLineNo(), 2u);
            // A failed conversion carries no expected tag; only the line is set.
            EXPECT_TRUE(rk.GetExpectedTag().IsEmpty());
        }
        EXPECT_TRUE(Logged(kTrace, std::string("ERROR: CGUIStreamReaderXML::") + kCase.pcMethod +
                                       ": Could not convert input (abc).\n"));
    }
}

// Base64 text outside the alphabet must never turn into an array size.
TEST(GUIStreamReaderXML, InvalidBase64Throws)
{
    // A blank, a line feed, "*", UTF-8 bytes and "-" are all outside the Base64 alphabet used
    // here.
    const char* const apcTexts[] = {"<B>AQ ID</B>", "<B>AQ\nID</B>", "<B>A*ID</B>", "<B>\xC3\xBC</B>", "<B>-</B>"};
    for (const char* pcText : apcTexts)
    {
        SCOPED_TRACE(pcText);
        CTraceCapture kTrace;
        CXmlReaderFixture k(pcText);
        uB_TArray<unsigned char> a;
        // The array is filled beforehand; a failed decode must leave it empty and not at some size
        // taken from the text.
        a.SetQuantity(2, false);
        EXPECT_THROW(k.Reader().ReadBinary(a, "B"), CGUIStreamingException);
        EXPECT_EQ(a.GetQuantity(), 0u);
        EXPECT_GT(kTrace.Count("CGUIStreamReaderXML::ReadBinary"), 0u);
    }
    // Padding ends the data; the text after the first "=" is not looked at.
    CXmlReaderFixture k("<B>/w==</B>");
    uB_TArray<unsigned char> a;
    k.Reader().ReadBinary(a, "B");
    ASSERT_EQ(a.GetQuantity(), 1u);
    EXPECT_EQ(a[0], 255);
}
}  // namespace
