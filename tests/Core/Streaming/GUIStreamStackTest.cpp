// Tests of the reader and writer stacks: the active one is the top, out-of-order deletion, growth, and shared defaults.
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamableObject.h"
#include "StreamTestSupport.h"
#include "uB_TArrayStack.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Each expected log line is matched in full, including the trailing line feed.
const char* const pcNoReader =
    "ERROR: CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs to be initialized before "
    "requesting the active stream reader.\n";
const char* const pcNoWriter =
    "ERROR: CGUIStreamWriter::GetInstance: No writer initialized. At least one writer needs to be initialized before "
    "requesting the active stream writer.\n";
const char* const pcReaderOutOfOrder =
    "ERROR: CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the stack. Will try to "
    "find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n";
const char* const pcWriterOutOfOrder =
    "ERROR: CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that is not on top of the stack. Will try to "
    "find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n";

// CreateInstance runs first because the stack can be absent after DeleteInstance, which the
// stack's null pointer in the growth test shows; the stack itself is returned.
uB_TArrayStack<CGUIStreamReader*>& ReaderStack()
{
    CGUIStreamReader::CreateInstance();
    return *CGUIComponentManager::GetInstance().GetStreamReaderStack();
}

TEST(GUIStreamStack, ActiveReaderIsTopAndEmptyStackThrows)
{
    CTraceCapture kTrace;
    auto* pkA = new CGUIStreamReaderXML();
    auto* pkB = new CGUIStreamReaderBinary();
    // Constructing a reader pushes it, so the newest reader is active through both lookups.
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkB);
    EXPECT_EQ(&CGUIComponentManager::GetInstance().GetStreamReader(), pkB);
    // Deleting the top reader pops it without an out-of-order message, so A becomes active again.
    delete pkB;
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkA);
    delete pkA;
    EXPECT_EQ(kTrace.Count("not on top"), 0u);
    // Once the stack is empty, GetInstance logs and throws instead of returning a reader.
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
    EXPECT_TRUE(Logged(kTrace, pcNoReader));
}

TEST(GUIStreamStack, OutOfOrderDeletionKeepsTheOthersInOrder)
{
    CTraceCapture kTrace;
    auto* pkA = new CGUIStreamReaderXML();
    auto* pkB = new CGUIStreamReaderXML();
    auto* pkC = new CGUIStreamReaderXML();
    delete pkA;  // bottom, while two lie above it
    EXPECT_TRUE(Logged(kTrace, pcReaderOutOfOrder));
    // A is found and removed from the bottom, so two readers remain and C stays on top.
    EXPECT_EQ(ReaderStack().GetQuantity(), 2u);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkC);
    delete pkC;
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkB);
    delete pkB;
    EXPECT_TRUE(ReaderStack().IsEmpty());
}

TEST(GUIStreamStack, ReaderNotInTheStackLeavesItAlone)
{
    CTraceCapture kTrace;
    // After B is popped by hand, B's destructor finds A on top, logs the out-of-order message,
    // finds nothing to remove in its search, and leaves A in place.
    CGUIStreamReaderXML kA;
    {
        CGUIStreamReaderXML kB;
        // Take B off by hand, as if it had never been pushed.
        ReaderStack().Pop();
    }
    EXPECT_TRUE(Logged(kTrace, pcReaderOutOfOrder));
    EXPECT_EQ(ReaderStack().GetQuantity(), 1u);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kA);
}

TEST(GUIStreamStack, SixthReaderGrowsTheStackByFive)
{
    // A fresh stack: no reader exists, so it may go.
    ASSERT_TRUE(ReaderStack().IsEmpty());
    // With no reader alive the stack can be dropped, so the capacity checks begin from a newly
    // created stack.
    CGUIStreamReader::DeleteInstance();
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetStreamReaderStack(), nullptr);
    std::vector<std::unique_ptr<CGUIStreamReaderXML>> kReaders;
    for (int i = 0; i < 5; ++i)
        kReaders.emplace_back(new CGUIStreamReaderXML());
    // Five readers fill a capacity of 5; the sixth push grows it by five to 10.
    EXPECT_EQ(ReaderStack().GetCapacity(), 5u);
    kReaders.emplace_back(new CGUIStreamReaderXML());
    EXPECT_EQ(ReaderStack().GetCapacity(), 10u);
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), kReaders.back().get());
    // Popping from the back destroys the newest reader first, so each one is on top when it goes,
    // and nothing is logged.
    while (!kReaders.empty())
        kReaders.pop_back();  // newest first
    EXPECT_TRUE(ReaderStack().IsEmpty());
}

TEST(GUIStreamStack, WritersFollowTheSameRules)
{
    CTraceCapture kTrace;
    // With no writer, GetInstance logs and throws, just as for readers.
    EXPECT_THROW(CGUIStreamWriter::GetInstance(), CGUIException);
    EXPECT_TRUE(Logged(kTrace, pcNoWriter));
    auto* pkA = new CGUIStreamWriterXML();
    auto* pkB = new CGUIStreamWriterXML();
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkB);
    // Deleting the bottom writer logs the out-of-order message and leaves B active.
    delete pkA;
    EXPECT_TRUE(Logged(kTrace, pcWriterOutOfOrder));
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkB);
    delete pkB;
    EXPECT_THROW(CGUIStreamWriter::GetInstance(), CGUIException);
}

TEST(GUIStreamStack, SetStreamingFileSwitchesByteOrderAndResetsLine)
{
    CMemorySource kSource(Bytes({0x12, 0x34, 0x56, 0x78}));
    CGUIStreamReaderBinary kReader;
    kReader.SetStreamingFile(kSource.File());
    // Attaching a binary reader sets the file to big-endian, so 12 34 56 78 reads as 0x12345678.
    EXPECT_TRUE(kSource.File()->IsBigEndian());
    EXPECT_EQ(kReader.ReadInt("X"), 0x12345678);
    // A null file resets the line to 1, and the next read throws because there is no file.
    kReader.SetStreamingFile(nullptr);
    EXPECT_EQ(kReader.GetCurLine(), 1u);
    EXPECT_THROW(kReader.ReadInt("X"), CGUIException);

    CGUIStreamReaderXML kXml;
    CMemorySource kText("\n\n<A>1</A>");
    kXml.SetStreamingFile(kText.File());
    EXPECT_EQ(kXml.ReadInt("A"), 1);
    EXPECT_EQ(kXml.GetCurLine(), 3u);
    // ResetStreamingFile sets the line back to 1 but keeps the last read tag.
    kXml.ResetStreamingFile();
    EXPECT_EQ(kXml.GetCurLine(), 1u);
    EXPECT_EQ(ToStdString(kXml.GetLastReadTag()), "A");

    // Writers take the byte order they were made with.
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    // The file is set to little-endian first, so the check shows the writer forcing its own byte
    // order back to big-endian on attach.
    kSink.File()->SetEndian(uB_File::FS_LITTLEENDIAN);
    kWriter.SetStreamingFile(kSink.File());
    EXPECT_TRUE(kSink.File()->IsBigEndian());
}

// A streamed class standing alone writes its own group.
class CStreamedThing : public CGUIStreamableObject
{
public:
    // The group is named by this XML tag, not by the group name passed to WriteStreamableToFile.
    CStreamedThing() { SetXMLTag(uB_String("GUIThing")); }
    void WriteToStream(uB_Bool bWriteClassID) override
    {
        // Writes a class ID of -7 under the given tag and a ClassVersion of 3; the footer closes
        // the group.
        WriteStreamingHeader(bWriteClassID, "LayouterClassID", -7, 3);
        WriteStreamingFooter(bWriteClassID);
    }
};

TEST(GUIStreamStack, MissingObjectIsAnEmptyGroupWithClassIDZero)
{
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    // A null object still yields a group of the given name that holds only a class ID of 0.
    kWriter.WriteStreamableToFile(nullptr, "GUILayouter", "LayouterClassID");
    EXPECT_EQ(kSink.Bytes(), "<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n");

    CMemorySink kSink2;
    kWriter.SetStreamingFile(kSink2.File());
    CStreamedThing kThing;
    // The object writes its own GUIThing group, so "GUILayouter" does not appear in the output.
    kWriter.WriteStreamableToFile(&kThing, "GUILayouter", "LayouterClassID");
    EXPECT_EQ(kSink2.Bytes(),
              "<GUIThing>\n<LayouterClassID>-7</LayouterClassID>\n<ClassVersion>3</ClassVersion>\n</GUIThing>\n");
}

TEST(GUIStreamStack, IDsAreSignedIntsAndUUIDsAreSkipped)
{
    CMemorySink kSink;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    UUID_t kUUID;
    // Only field a is set, but the UUID is written as nothing at all, so its value never reaches
    // the text.
    kUUID.a = 77;
    kWriter.WriteImageID(static_cast<ImageResource_t>(-5), "Img");
    kWriter.WriteUUID(kUUID, "UUID");
    // 2147483647 is the largest signed 32-bit value; it is written and read back unchanged.
    kWriter.WriteObjectID(static_cast<ObjectHandle_t>(2147483647), "Obj");
    kWriter.WritePropertyID(static_cast<GlobalProperty_t>(-18), "Prop");
    EXPECT_EQ(kSink.Bytes(), "<Img>-5</Img>\n<Obj>2147483647</Obj>\n<Prop>-18</Prop>\n");

    CMemorySource kSource(kSink.Bytes());
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kSource.File());
    EXPECT_EQ(static_cast<int>(kReader.ReadImageID("Img")), -5);
    // Reading a UUID consumes nothing, and the checks on a, b and c show that the result holds
    // zeros rather than the 77 that was written.
    const UUID_t kRead = kReader.ReadUUID("UUID");
    EXPECT_EQ(kRead.a, 0u);
    EXPECT_EQ(kRead.b[2], 0u);
    EXPECT_EQ(kRead.c[5], 0u);
    EXPECT_EQ(static_cast<int>(kReader.ReadObjectID("Obj")), 2147483647);
    EXPECT_EQ(static_cast<int>(kReader.ReadPropertyID("Prop")), -18);
}

TEST(GUIStreamStack, CloneMakesAnActiveReaderOfTheSameKind)
{
    CGUIStreamReaderXML kXml;
    // A clone is pushed like any new reader, so it becomes active at once.
    std::unique_ptr<CGUIStreamReader> pkClone(kXml.Clone());
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkClone.get());
    EXPECT_EQ(pkClone->GetFileType(), FILE_TYPE_XML);
    EXPECT_EQ(ToStdString(pkClone->GetFileSuffix()), ".xml");
    CGUIStreamReaderBinary kBinary;
    std::unique_ptr<CGUIStreamReader> pkBinaryClone(kBinary.Clone());
    EXPECT_EQ(pkBinaryClone->GetFileType(), FILE_TYPE_BINARY);
    EXPECT_EQ(ToStdString(pkBinaryClone->GetFileSuffix()), ".bin");
    // Resetting here destroys the binary clone while it is on top; the locals then go in reverse
    // order, each one on top.
    pkBinaryClone.reset();
}
}  // namespace
