// Tests of the object stream header: what is written with and without class ID, and the class-version window.
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamableObject.h"
#include "GUIStreamingException.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// A streamed class with a current and a minimum version and one field of its own.
class CVersioned : public CGUIStreamableObject
{
public:
    // m_iField starts at 0, so a test can tell whether the field was read from the stream.
    CVersioned(uB_UInt uiCurrent, uB_UInt uiMinimum) : m_uiCurrent(uiCurrent), m_uiMinimum(uiMinimum), m_iField(0)
    {
        // The tag is both the element name written around the object and the prefix of the error
        // messages, as in "GUIObject::ReadFromStream".
        SetXMLTag(uB_String("GUIObject"));
    }
    void ReadFromStream() override
    {
        // ReadStreamingHeader reads ClassVersion and accepts it only within [minimum, current],
        // both ends included; otherwise it throws. On a throw, the field read on the next line
        // never runs.
        m_uiRead = ReadStreamingHeader(m_uiCurrent, m_uiMinimum);
        m_iField = CGUIStreamReader::GetInstance().ReadInt("Field");
    }
    void WriteToStream(uB_Bool bWriteClassID) override
    {
        // The class-ID tag and its value are written only when bWriteClassID is set, together with
        // the opening element; ClassVersion is written in both cases.
        WriteStreamingHeader(bWriteClassID, "ControlClassID", -21, m_uiCurrent);
        CGUIStreamWriter::GetInstance().WriteInt(m_iField, "Field");
        // The footer closes the element only when the header opened it.
        WriteStreamingFooter(bWriteClassID);
    }
    uB_UInt m_uiCurrent;
    uB_UInt m_uiMinimum;
    uB_Int m_iField;
    // Holds the version returned by the header read; no test here checks it.
    uB_UInt m_uiRead = 0;
};

TEST(GUIStreamableObject, HeaderAndFooter)
{
    // Version 7 with minimum 0 is written, and field 5 is set so that it shows up in the output.
    CVersioned kObject(7, 0);
    kObject.m_iField = 5;
    {
        // Each block gets its own sink and writer, so the two outputs are checked in isolation.
        CMemorySink kSink;
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kSink.File());
        kObject.WriteToStream(true);
        // With a class ID the object is wrapped in its own element, and the class ID comes before
        // the version.
        EXPECT_EQ(kSink.Bytes(), "<GUIObject>\n<ControlClassID>-21</ControlClassID>\n<ClassVersion>7</ClassVersion>\n"
                                 "<Field>5</Field>\n</GUIObject>\n");
    }
    {
        CMemorySink kSink;
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kSink.File());
        kObject.WriteToStream(false);
        // Without a class ID only the version and the fields are written, with no wrapping
        // element.
        EXPECT_EQ(kSink.Bytes(), "<ClassVersion>7</ClassVersion>\n<Field>5</Field>\n");
    }
    EXPECT_STREQ(CGUIStreamableObject::XMLTAG_CLASSVERSION, "ClassVersion");
}

// The cases cover the inclusive window: 3 and 7 pass with minimum 3, 0 passes with minimum 0, 8 is
// too new and 2 is too old. Each failure has its own message.
TEST(GUIStreamableObject, VersionWindow)
{
    const struct
    {
        uB_UInt uiCurrent;
        uB_UInt uiMinimum;
        const char* pcVersion;
        bool bAccepted;
        const char* pcMessage;
    } akCases[] = {
        {7, 3, "7", true, nullptr},
        {7, 3, "3", true, nullptr},
        {7, 0, "0", true, nullptr},
        {7, 3, "8", false,
         "ERROR: GUIObject::ReadFromStream: Incompatible class version! Current version is 7, read version is 8.\n"},
        {7, 3, "2", false,
         "ERROR: GUIObject::ReadFromStream: Incompatible class version!\nVersions before 3 are not supported anymore. "
         "Current version is 7, read version is 2.\nTo solve this problem, please run the VRK converter.\n"},
        // A negative version is a huge unsigned one: too new.
        {7, 0, "-1", false,
         "ERROR: GUIObject::ReadFromStream: Incompatible class version! Current version is 7, read version is "
         "4294967295.\n"},
    };
    for (const auto& kCase : akCases)
    {
        SCOPED_TRACE(kCase.pcVersion);
        CTraceCapture kTrace;
        CMemorySource kSource(std::string("\n<ClassVersion>") + kCase.pcVersion + "</ClassVersion>\n<Field>4</Field>\n");
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kSource.File());
        CVersioned kObject(kCase.uiCurrent, kCase.uiMinimum);
        if (kCase.bAccepted)
        {
            kObject.ReadFromStream();
            EXPECT_EQ(kObject.m_iField, 4);
            continue;
        }
        try
        {
            kObject.ReadFromStream();
            // Reached only if the read returned normally, which makes the missing exception a
            // failure.
            FAIL() << "no exception";
        }
        catch (const CGUIStreamingException& rk)
        {
            EXPECT_EQ(rk.GetLineNo(), 2u);
            // An exception raised by the version check carries no file path and no expected or
            // actual tag, only the line number.
            EXPECT_TRUE(rk.GetStreamingFilePath().IsEmpty());
            EXPECT_TRUE(rk.GetExpectedTag().IsEmpty());
            EXPECT_TRUE(rk.GetActualTag().IsEmpty());
        }
        EXPECT_EQ(kObject.m_iField, 0) << "the fields are not read";
        // The message must also appear in the captured trace, not just be thrown.
        EXPECT_TRUE(Logged(kTrace, kCase.pcMessage));
    }
}

TEST(GUIStreamableObject, UUIDsDiffer)
{
    // Two identifiers generated one right after the other.
    const UUID_t kA = CGUIStreamableObject::GenerateUUID();
    const UUID_t kB = CGUIStreamableObject::GenerateUUID();
    // The random parts make two identifiers in a row differ.
    EXPECT_NE(std::memcmp(&kA.b[2], &kB.b[2], sizeof(kA.b[2]) + sizeof(kA.c)), 0);
    // A default-built identifier is checked to be zero in every field.
    const UUID_t kZero;
    EXPECT_EQ(kZero.a, 0u);
    EXPECT_EQ(kZero.b[0] | kZero.b[1] | kZero.b[2], 0);
    for (uB_UByte ub : kZero.c)
        EXPECT_EQ(ub, 0);
}
}  // namespace
