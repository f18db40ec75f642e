// Tests of dialog files: XML and binary files loaded by name from disk and from packed resource files, and their failures.
#include "Control/GUIRadioButtonGroup.h"
#include "DialogFileSupport.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "Harrowvane.h"
#include "Layouter/GUILayouterAlignToParent.h"
#include "Layouter/GUILayouterReposition.h"
#include "PackedResourceSupport.h"
#include "Streaming/BinaryStreamBuilder.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An XML reader that shows whether it still holds a file.
class CProbeReaderXML : public CGUIStreamReaderXML
{
public:
    uB_File* File() const { return m_pkCurrentInputFile; }
};

class GUIDialogFileTest : public CDialogFileFixture
{
protected:
    std::string Load(const std::string& kName)
    {
        std::unique_ptr<CGUIObject> pk(Manager().LoadDialogFromFile(Str(kName)));
        return DescribeTree(pk.get());
    }

    std::vector<std::string> m_akLog;  // outlives the factories the manager owns
};

TEST_F(GUIDialogFileTest, XMLDialogWrittenByTheWriterLoadsByName)
{
    WriteFile(m_kDir / "Main.xml", SampleDialog(5));
    CProbeReaderXML kReader;
    CTraceCapture kTrace;
    EXPECT_EQ(Load("Main"), "comp#5(obj#6)");
    EXPECT_TRUE(Logged(kTrace, "DEBUG: CGUIFactoryManager::LoadDialogFromFile: Opening file 'Main'.\n"));
    EXPECT_EQ(kTrace.Count("ERROR"), 0u);
    EXPECT_EQ(kReader.File(), nullptr) << "the reader lets go of the file";
    EXPECT_TRUE(Manager().GetCurrentFileName().IsEmpty());
    EXPECT_FALSE(Manager().DialogHasSkippedElements());
}

TEST_F(GUIDialogFileTest, HandWrittenXMLDialog)
{
    WriteFile(m_kDir / "Hand.xml",
              "<Dialog>\n  <FileVersion>1</FileVersion>\n  <TestControl>\n    <ControlClassID>1</ControlClassID>\n"
              "    <ClassVersion>1</ClassVersion>\n    <Value>31</Value>\n  </TestControl>\n</Dialog>\n");
    Manager().AddUserFactory(new CTestFactory("test", m_akLog), true);
    CGUIStreamReaderXML kReader;
    EXPECT_EQ(Take(Manager().LoadDialogFromFile(Str("Hand"))), "value 31");
}

// The name with the active reader's suffix comes first; a report names that name whichever file
// was opened.
TEST_F(GUIDialogFileTest, NameWithTheReadersSuffixFirst)
{
    CGUIStreamReaderXML kReader;
    WriteFile(m_kDir / "Main", SampleDialog(7));
    EXPECT_EQ(Load("Main"), "comp#7(obj#8)") << "only Main exists";
    WriteFile(m_kDir / "Main.xml", SampleDialog(5));
    EXPECT_EQ(Load("Main"), "comp#5(obj#6)") << "Main.xml is preferred";

    for (const char* pcFile : {"Main.xml", "Main"})
    {
        SCOPED_TRACE(pcFile);
        std::filesystem::remove(m_kDir / "Main.xml");
        std::filesystem::remove(m_kDir / "Main");
        WriteFile(m_kDir / pcFile, "<Foo>\n<FileVersion>1</FileVersion>\n");
        CTraceCapture kTrace;
        EXPECT_EQ(Load("Main"), "null");
        EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming exception. "
                                   "Problem encountered while streaming file Main.xml (Line 1) \nExpected tag: "
                                   "Dialog. Read tag: Foo. \n"));
    }
}

TEST_F(GUIDialogFileTest, NameFoundNowhereThrows)
{
    CGUIStreamReaderXML kReader;
    CTraceCapture kTrace;
    EXPECT_THROW(Manager().LoadDialogFromFile(Str("Main")), CGUIException);
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromFile: Could not open file 'Main'.\n"));
}

TEST_F(GUIDialogFileTest, WrongFileVersion)
{
    WriteFile(m_kDir / "Main.xml", SampleDialog(5, 2));
    CProbeReaderXML kReader;
    CTraceCapture kTrace;
    EXPECT_EQ(Load("Main"), "null");
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromFile: Invalid file version 2.\n"));
    EXPECT_EQ(kReader.File(), nullptr);
}

// Failures inside the tree: the file loader reports them with the file's name and gives null or
// what was read.
TEST_F(GUIDialogFileTest, FailingDialogs)
{
    const std::string kGood = SampleDialog(5);
    const std::string kRootClass = "<ControlClassID>-21</ControlClassID>";
    const size_t tRoot = kGood.find(kRootClass);
    ASSERT_NE(tRoot, std::string::npos);
    std::string kRootZero = kGood;
    kRootZero.replace(tRoot, kRootClass.size(), "<ControlClassID>0</ControlClassID>");
    const size_t tHeight = kGood.rfind("<Height>");
    ASSERT_NE(tHeight, std::string::npos);

    struct Case
    {
        const char* pcName;
        std::string kText;
        bool bSkip;
        bool bEmptyChain;
        const char* pcTree;
        const char* pcLogged;
    };
    const Case akCases[] = {
        {"root class ID 0", kRootZero, false, false, "null",
         "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 0 on Element 'GUICompositeObject'.\n"},
        {"no factories", kGood, false, true, "null",
         "ERROR: CGUIFactoryManager::LoadDialogFromFile: LoadDialogFromStream: Failed while processing file "
         "'Main.xml'.\n"},
        {"the file ends in a child, skipping", kGood.substr(0, tHeight), true, false, "comp#5(obj#0)",
         "ERROR: CGUIFactoryManager::LoadDialogFromFile: Caught streaming control exception.\nProblem encountered "
         "while streaming file Main.xml (Line "},
        {"the file ends in a child", kGood.substr(0, tHeight), false, false, "null",
         "Invalid control ID -22 on Element 'GUIObject'.\n"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIFactoryManager::DeleteInstance();
        if (!k.bEmptyChain)
            Manager().AddUserFactory(new CGUIStandardFactory(), true);
        Manager().SetSkipCorruptedData(k.bSkip);
        WriteFile(m_kDir / "Main.xml", k.kText);
        CProbeReaderXML kReader;
        CTraceCapture kTrace;
        EXPECT_EQ(Load("Main"), k.pcTree);
        EXPECT_EQ(kTrace.Count(k.pcLogged), 1u);
        EXPECT_EQ(kReader.File(), nullptr);
        EXPECT_TRUE(Manager().GetCurrentFileName().IsEmpty());
    }
}

TEST_F(GUIDialogFileTest, FromAPackedResourceFile)
{
    const std::string kDialog = SampleDialog(9);
    const Pack kPack = BuildPack(2, 4, {{"other.txt", "nothing"}, {"dlg/Packed.xml", kDialog}});
    WriteFile(m_kDir / "res.pak", std::string(kPack.aubData.begin(), kPack.aubData.end()));
    ASSERT_TRUE(Files().SetResourceFile(Str("res.pak"), false));
    CGUIStreamReaderXML kReader;
    EXPECT_EQ(Load("dlg/Packed"), "comp#9(obj#10)");
}

// Binary dialog files built byte by byte, in both byte orders and two alignments.
TEST_F(GUIDialogFileTest, BinaryDialogFiles)
{
    const struct
    {
        const char* pcName;
        bool bLittle;
        uint32_t uiAlignment;
    } akCases[] = {{"big-endian, 8-bit", false, 0}, {"little-endian, 32-bit", true, 2}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CBinaryBuilder kFile(k.bLittle, k.uiAlignment);
        BinaryPlainObject(kFile.Int(GUI_COMPOSITEOBJECT).Int(1), 5, 1.5f).Int(2);
        BinaryPlainObject(kFile.Int(GUI_OBJECT), 6, 3.0f);
        BinaryPlainObject(kFile.Int(GUI_OBJECT), 7, 4.0f);
        WriteFile(m_kDir / "Bin.bin", kFile.Bytes());
        CGUIStreamReaderBinary kReader;
        std::unique_ptr<CGUIObject> pk(Manager().LoadDialogFromFile(Str("Bin")));
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(DescribeTree(pk.get()), "comp#5(obj#6,obj#7)");
        EXPECT_EQ(pk->GetRelXPos(), 1.5f);
        EXPECT_EQ(pk->GetAlpha(), 200);
        EXPECT_EQ(static_cast<CGUICompositeObject*>(pk.get())->GetChild(1)->GetRelXPos(), 4.0f);
    }
}

// The dialog file of the tree, written by the writer given.
template <class Writer>
std::string WriteDialog(CGUIObject& rkRoot)
{
    Writer kWriter;
    CMemorySink kSink;
    kWriter.SetStreamingFile(kSink.File());
    kWriter.WriteCommentTag("Dialog");
    kWriter.WriteStreamingFileHeader(1);
    rkRoot.WriteToStream(true);
    kWriter.WriteCommentTag("/Dialog");
    kWriter.SetStreamingFile(nullptr);
    return kSink.Bytes();
}

std::string ReplaceOnce(std::string k, const std::string& kFrom, const std::string& kTo)
{
    const size_t t = k.find(kFrom);
    EXPECT_NE(t, std::string::npos) << "no " << kFrom;
    return t == std::string::npos ? k : k.replace(t, kFrom.size(), kTo);
}

// A float's bytes as the binary writer writes them (big-endian).
std::string FloatBytes(float f)
{
    uint32_t ui = 0;
    std::memcpy(&ui, &f, sizeof(ui));
    std::string k;
    for (int i = 0; i < 4; ++i)
        k += static_cast<char>(ui >> (24 - 8 * i));
    return k;
}

// Damaged dialogs that once brought the loader down: written whole, then a size or two replaced by
// values that no writer produces. Each must load, or be refused, with the file closed.
TEST_F(GUIDialogFileTest, DamagedDialogsLoadOrAreRefused)
{
    const ObjectHandle_t e1 = static_cast<ObjectHandle_t>(1), e2 = static_cast<ObjectHandle_t>(2),
                         e3 = static_cast<ObjectHandle_t>(3), e4 = static_cast<ObjectHandle_t>(4);
    // A group that stacks its children from the right edge and takes their total width
    // (111 + 222).
    CGUICompositeObject kStacked(nullptr, 0, 0, 200, 100, e1);
    CGUICompositeObject* pkGroup = new CGUICompositeObject(&kStacked, 10, 10, 100, 50, e2);
    new CGUIObject(pkGroup, 0, 0, 111, 5, e3);
    new CGUIObject(pkGroup, 0, 0, 222, 5, e4);
    pkGroup->SetLayouter(new CGUILayouterReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_RIGHT, 0, false));
    // A child of width 55 kept at the right edge of its parent of width 333.
    CGUICompositeObject kAligned(nullptr, 0, 0, 333, 100, e1);
    CGUIObject* pkChild = new CGUIObject(&kAligned, 0, 0, 55, 5, e2);
    CGUILayouterAlignToParent* pkAlign = new CGUILayouterAlignToParent(nullptr);
    pkAlign->SetAlignment(ALIGN_H_RIGHT, ALIGN_V_NONE);
    pkChild->SetLayouter(pkAlign);

    const std::string kInf = "<Width>1e999</Width>", kMinusInf = "<Width>-1e999</Width>";
    const std::string kNaN = FloatBytes(std::nanf(""));
    const struct
    {
        const char* pcName;
        bool bBinary;
        std::string kFile;
        const char* pcTree;
    } akCases[] = {
        // Sizes that add up to a NaN: each layout set it anew (a NaN equals nothing), which ran
        // the layout again, without end.
        {"stacked children of infinite widths of both signs", false,
         ReplaceOnce(ReplaceOnce(WriteDialog<CGUIStreamWriterXML>(kStacked), "<Width>111.000000</Width>", kInf),
                     "<Width>222.000000</Width>", kMinusInf),
         "comp#1(comp#2(obj#3,obj#4))"},
        {"a stacked child of NaN width", true,
         ReplaceOnce(WriteDialog<CHarrowvane>(kStacked), FloatBytes(111), kNaN), "comp#1(comp#2(obj#3,obj#4))"},
        {"infinite widths under an alignment", false,
         ReplaceOnce(ReplaceOnce(WriteDialog<CGUIStreamWriterXML>(kAligned), "<Width>333.000000</Width>", kInf),
                     "<Width>55.000000</Width>", kInf),
         "comp#1(obj#2)"},
        {"a parent of NaN width under an alignment", true,
         ReplaceOnce(WriteDialog<CHarrowvane>(kAligned), FloatBytes(333), kNaN), "comp#1(obj#2)"},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        WriteFile(m_kDir / (k.bBinary ? "Damaged.bin" : "Damaged.xml"), k.kFile);
        std::unique_ptr<CGUIStreamReader> pkReader;
        if (k.bBinary)
            pkReader.reset(new CGUIStreamReaderBinary());
        else
            pkReader.reset(new CGUIStreamReaderXML());
        EXPECT_EQ(Load("Damaged"), k.pcTree);
    }
}

// A file that ends inside a child of a radio button group, while corrupted elements are skipped:
// the skip fails too, and the partly read child comes up to a group that takes radio buttons only.
// The group's refusal once left the child to nobody and hid the streaming failure.
TEST_F(GUIDialogFileTest, PartlyReadChildThatTheContainerRefusesIsDeleted)
{
    Manager().AddUserFactory(new CTestFactory("test", m_akLog), true);
    Manager().SetSkipCorruptedData(true);
    CGUIRadioButtonGroup kGroup(nullptr, 0, 0, 100, 100, static_cast<ObjectHandle_t>(1));
    const std::string kWhole = WriteDialog<CGUIStreamWriterXML>(kGroup);
    WriteFile(m_kDir / "Cut.xml", kWhole.substr(0, kWhole.find("<ChildCount>")) +
                                      "<ChildCount>1</ChildCount>\n<TestControl>\n<ControlClassID>1</ControlClassID>\n");
    const int iLiveBefore = LiveTestObjects();
    CGUIStreamReaderXML kReader;
    CTraceCapture kTrace;
    EXPECT_EQ(Load("Cut"), "comp#1");
    EXPECT_EQ(LiveTestObjects(), iLiveBefore) << "the child was deleted";
    EXPECT_EQ(kTrace.Count("Caught streaming control exception"), 1u);
}

TEST_F(GUIDialogFileTest, OpenFileLoads)
{
    CTraceCapture kTrace;
    EXPECT_EQ(Manager().LoadDialogFromFile(static_cast<uB_File*>(nullptr)), nullptr);
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromFile: File pointer is NULL.\n"));

    // A file the caller opened: reports name it as a user file.
    std::string kText = SampleDialog(5);
    kText = kText.substr(0, kText.rfind("<Height>"));
    Manager().SetSkipCorruptedData(true);
    CMemorySource kSource(kText);
    CGUIStreamReaderXML kReader;
    kTrace.Clear();
    std::unique_ptr<CGUIObject> pk(Manager().LoadDialogFromFile(kSource.File()));
    EXPECT_EQ(DescribeTree(pk.get()), "comp#5(obj#0)");
    EXPECT_EQ(kTrace.Count("Problem encountered while streaming file Unknown, user file (Line"), 1u);
}
}  // namespace
