// Tests of the factory manager: the chain, the six load operations, skipping, nesting and the control creation rules.
#include "GUIFactoryManager.h"
#include "FactoryTestSupport.h"
#include "GUIException.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class GUIFactoryManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CGUIFactoryManager::DeleteInstance();
        LiveTestObjects() = 0;
        m_pkFactory = new CTestFactory("test", m_akLog);
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        Manager().AddUserFactory(m_pkFactory, true);
    }
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteProperties();
        EXPECT_EQ(LiveTestObjects(), 0) << "a loaded object was leaked or deleted twice";
    }

    // Runs the load on an XML reader over the text; the reader is detached afterwards, and the
    // next field "Next" must read 42 when bNextReads.
    template <class Load>
    void OnXML(const std::string& kText, Load fLoad)
    {
        CMemorySource kSource(kText);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kSource.File());
        try
        {
            fLoad(kReader);
        }
        catch (...)
        {
            kReader.ResetStreamingFile();
            throw;
        }
        kReader.ResetStreamingFile();
    }

    std::vector<std::string> m_akLog;
    CTestFactory* m_pkFactory = nullptr;
};

// One kind of element: its names and its load operation, which reports "null" or the value read.
struct Kind
{
    const char* pcName;
    const char* pcGroup;
    const char* pcClassIDTag;
    std::function<std::string()> fLoad;
    const char* pcInvalidID;
    const char* pcCouldNotLoad;
};

const Kind akKinds[] = {
    {"layouter", "GUILayouter", "LayouterClassID", [] { return Take(Manager().LoadLayouterFromStream()); },
     "ERROR: CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID ",
     "ERROR: CGUIFactoryManager::LoadLayouterFromStream: Could not load layouter from streaming file.\n"},
    {"behaviour", "GUIBehaviour", "BehaviourClassID", [] { return Take(Manager().LoadBehaviourFromStream()); },
     "ERROR: CGUIFactoryManager::LoadBehaviourFromStream: Invalid behaviour ID ",
     "ERROR: CGUIFactoryManager::LoadBehaviourFromStream: Could not load behaviour from streaming file.\n"},
    {"animation", "GUIAnimation", "AnimationClassID", [] { return Take(Manager().LoadAnimationFromStream()); },
     "ERROR: CGUIFactoryManager::LoadAnimationFromStream: Invalid animation ID ",
     "ERROR: CGUIFactoryManager::LoadAnimationFromStream: Could not load animation from streaming file.\n"},
    {"text", "GUIText", "TextTypeID", [] { return Take(Manager().LoadTextFromStream()); },
     "ERROR: CGUIFactoryManager::LoadTextFromStream: Invalid text type ID ",
     "ERROR: CGUIFactoryManager::LoadTextFromStream: Could not load text from streaming file.\n"},
    {"command", "GUICommand", "CommandClassID", [] { return Take(Manager().LoadCommandFromStream()); },
     "ERROR: CGUIFactoryManager::LoadCommandFromStream: Invalid command ID ",
     "ERROR: CGUIFactoryManager::LoadCommandFromStream: Could not load command from streaming file.\n"},
};

const char* const pcNext = "<Next>42</Next>\n";

// The index of the first logged line that ends with the text; -1 if none.
int LineOf(const CTraceCapture& rkTrace, const std::string& kEnd)
{
    const std::vector<std::string> akLines = rkTrace.Lines();
    for (size_t i = 0; i < akLines.size(); ++i)
        if (akLines[i].size() >= kEnd.size() && akLines[i].compare(akLines[i].size() - kEnd.size(), kEnd.size(), kEnd) == 0)
            return static_cast<int>(i);
    return -1;
}

TEST_F(GUIFactoryManagerTest, ElementsOfEveryKind)
{
    struct Case
    {
        const char* pcName;
        int iID;
        std::string kBody;
        const char* pcResult;  // null: the load throws
    };
    const Case akCases[] = {
        {"class ID 0 is no object", 0, "", "null"},
        {"a known class reads itself", 1, XMLValueBody(5), "value 5"},
        {"an unknown class", 77, XMLValueBody(5), nullptr},
        {"a class whose reading fails", 1, XMLValueBody(-1), nullptr},
        {"a class whose reading throws something else", 1, XMLValueBody(-2), nullptr},
    };
    for (const Kind& rkKind : akKinds)
    {
        SCOPED_TRACE(rkKind.pcName);
        for (const Case& k : akCases)
        {
            SCOPED_TRACE(k.pcName);
            CTraceCapture kTrace;
            const std::string kText = XMLElement(rkKind.pcGroup, rkKind.pcClassIDTag, k.iID, k.kBody) + pcNext;
            if (k.pcResult != nullptr)
            {
                OnXML(kText, [&](CGUIStreamReader& rkReader) {
                    EXPECT_EQ(rkKind.fLoad(), k.pcResult);
                    EXPECT_EQ(rkReader.ReadInt("Next"), 42) << "the element's closing tag was consumed";
                });
                EXPECT_EQ(kTrace.Count("ERROR"), 0u);
                continue;
            }
            bool bStreamingException = false;
            try
            {
                OnXML(kText, [&](CGUIStreamReader&) { rkKind.fLoad(); });
            }
            catch (CGUIStreamingControlException&)
            {
                ADD_FAILURE() << "only control elements throw the control exception";
            }
            catch (CGUIStreamingException& e)
            {
                bStreamingException = true;
                EXPECT_TRUE(e.GetStreamingFilePath().IsEmpty());
                EXPECT_EQ(e.GetLineNo(), k.iID == 77 ? 2u : 4u) << "the reader's line: after the class ID, or after the failed field";
            }
            EXPECT_TRUE(bStreamingException);
            const int iInvalid = LineOf(kTrace, rkKind.pcInvalidID + std::to_string(k.iID) + ".\n");
            const int iCouldNot = LineOf(kTrace, rkKind.pcCouldNotLoad);
            EXPECT_GE(iInvalid, 0);
            EXPECT_EQ(iCouldNot, iInvalid + 1) << "the invalid-ID line, then the could-not-load line";
            EXPECT_EQ(LiveTestObjects(), 0) << "a failed object is deleted";
        }
    }
}

// Controls: class ID 0 is not a valid control, and an element that cannot be loaded ends in the
// control exception without an object; a control whose reading failed is deleted, not leaked.
TEST_F(GUIFactoryManagerTest, ControlElements)
{
    struct Case
    {
        const char* pcName;
        int iID;
        std::string kBody;
        const char* pcResult;  // null: the load throws
    };
    const Case akCases[] = {
        {"class ID 0 is invalid", 0, "", nullptr},
        {"a known class reads itself", 1, XMLValueBody(5), "value 5"},
        {"an unknown class", 77, XMLValueBody(5), nullptr},
        {"a class whose reading fails", 1, XMLValueBody(-1), nullptr},
        {"another exception while reading: the element counts as read", 1, XMLValueBody(-2), "value -2"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTraceCapture kTrace;
        const std::string kText = XMLElement("TestControl", "ControlClassID", k.iID, k.kBody) + pcNext;
        if (k.pcResult != nullptr)
        {
            OnXML(kText, [&](CGUIStreamReader& rkReader) {
                EXPECT_EQ(Take(Manager().LoadDialogFromStream()), k.pcResult);
                EXPECT_EQ(rkReader.ReadInt("Next"), 42);
            });
            EXPECT_FALSE(Manager().DialogLoadingError());
            continue;
        }
        bool bThrown = false;
        try
        {
            OnXML(kText, [&](CGUIStreamReader&) { Manager().LoadDialogFromStream(); });
        }
        catch (CGUIStreamingControlException& e)
        {
            bThrown = true;
            EXPECT_EQ(e.GetGUIObject(), nullptr);
            EXPECT_TRUE(e.GetExpectedTag().IsEmpty());
            EXPECT_TRUE(e.GetActualTag().IsEmpty());
        }
        EXPECT_TRUE(bThrown);
        EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID " +
                                       std::to_string(k.iID) + " on Element 'TestControl'.\n"));
        EXPECT_EQ(kTrace.Count("Could not load dialog"), 0u) << "the control exception passes unchanged";
        EXPECT_TRUE(Manager().DialogLoadingError());
        EXPECT_EQ(Manager().GetCurrentlyStreamingObject(), nullptr);
        EXPECT_EQ(LiveTestObjects(), 0);
    }
}

// Class ID 0 asks no factory; an element is read without the group tags in the binary format.
TEST_F(GUIFactoryManagerTest, BinaryElements)
{
    // Big-endian, 8-bit alignment: each int is four bytes in order.
    const std::string kHeader = Bytes({0, 0, 0, 1});
    const std::string kZero = Bytes({0, 0, 0, 0});
    const std::string kOne = Bytes({0, 0, 0, 1});
    const std::string kSeven = Bytes({0, 0, 0, 7});
    const std::string kNext = Bytes({0, 0, 0, 42});
    for (const Kind& rkKind : akKinds)
    {
        SCOPED_TRACE(rkKind.pcName);
        m_akLog.clear();
        CMemorySource kSource(kHeader + kZero + kNext + kOne + kOne + kSeven + kNext);
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kSource.File());
        ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1);
        EXPECT_EQ(rkKind.fLoad(), "null");
        EXPECT_EQ(kReader.ReadInt("Next"), 42);
        EXPECT_EQ(rkKind.fLoad(), "value 7");
        EXPECT_EQ(kReader.ReadInt("Next"), 42);
        EXPECT_EQ(m_akLog, (std::vector<std::string>{std::string("test:") + rkKind.pcName + ":1"}))
            << "class ID 0 asks no factory";
        kReader.ResetStreamingFile();
    }
}

// Old files name the API-call command 10002.
TEST_F(GUIFactoryManagerTest, OldCallAPICommandID)
{
    OnXML(XMLElement("GUICommand", "CommandClassID", 10002, XMLValueBody(3)), [&](CGUIStreamReader&) {
        CGUICommandPtr kCommand = Manager().LoadCommandFromStream();
        ASSERT_TRUE(kCommand);
        EXPECT_EQ(static_cast<CTestCommand*>(kCommand.RawPtr())->m_iClassID, CMD_CALLAPI);
        EXPECT_EQ(kCommand->RefCount(), 1) << "the caller holds the only reference";
    });
    EXPECT_EQ(m_akLog, (std::vector<std::string>{"test:command:-11"}));
}

TEST_F(GUIFactoryManagerTest, FirstFactoryThatKnowsTheClassCreatesIt)
{
    std::vector<std::string> akLog;
    CTestFactory kSecond("second", akLog);
    CGUIFactoryManager::DeleteInstance();
    CTestFactory* pkFirst = new CTestFactory("first", akLog);
    Manager().AddUserFactory(pkFirst, true);
    Manager().AddUserFactory(&kSecond, false);
    OnXML(XMLElement("GUILayouter", "LayouterClassID", 1, XMLValueBody(4)) +
              XMLElement("GUILayouter", "LayouterClassID", 9, XMLValueBody(4)),
          [&](CGUIStreamReader&) {
              EXPECT_EQ(Take(Manager().LoadLayouterFromStream()), "value 4");
              EXPECT_THROW(Manager().LoadLayouterFromStream(), CGUIStreamingException);
          });
    EXPECT_EQ(akLog, (std::vector<std::string>{"first:layouter:1", "first:layouter:9", "second:layouter:9"}))
        << "the first result wins; an unknown ID is asked of every factory";
    akLog.clear();
    CGUIFactoryManager::DeleteInstance();
    EXPECT_EQ(akLog, (std::vector<std::string>{"first deleted"})) << "only the factory it was told to own";
}

TEST_F(GUIFactoryManagerTest, NullFactoryIsRefused)
{
    CTraceCapture kTrace;
    CGUIFactoryManager::DeleteInstance();
    Manager().AddUserFactory(nullptr, true);
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::AddUserFactory: The factory is NULL and is not added.\n"));
    // The chain stayed empty: a load reports that instead of crashing.
    EXPECT_THROW(OnXML(XMLElement("GUILayouter", "LayouterClassID", 1, XMLValueBody(4)),
                       [&](CGUIStreamReader&) { Manager().LoadLayouterFromStream(); }),
                 CGUIException);
    EXPECT_EQ(kTrace.Count("There are no factories in the factory list"), 1u);
}

// An empty chain is reported on the failure paths only: class ID 0 still reads as no object.
TEST_F(GUIFactoryManagerTest, EmptyChain)
{
    CGUIFactoryManager::DeleteInstance();
    const std::string kNoFactories =
        "ERROR: CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the factory list. Please "
        "create and add at least the standard factory.\n";
    for (const Kind& rkKind : akKinds)
    {
        SCOPED_TRACE(rkKind.pcName);
        CTraceCapture kTrace;
        OnXML(XMLElement(rkKind.pcGroup, rkKind.pcClassIDTag, 0, ""),
              [&](CGUIStreamReader&) { EXPECT_EQ(rkKind.fLoad(), "null"); });
        EXPECT_EQ(kTrace.Count("ERROR"), 0u);
        bool bPlainException = false;
        try
        {
            OnXML(XMLElement(rkKind.pcGroup, rkKind.pcClassIDTag, 1, XMLValueBody(1)),
                  [&](CGUIStreamReader&) { rkKind.fLoad(); });
        }
        catch (CGUIStreamingException&)
        {
            ADD_FAILURE() << "not a fault of the data";
        }
        catch (CGUIException&)
        {
            bPlainException = true;
        }
        EXPECT_TRUE(bPlainException);
        EXPECT_EQ(LineOf(kTrace, kNoFactories) + 1, LineOf(kTrace, rkKind.pcCouldNotLoad));
    }

    CTraceCapture kTrace;
    bool bPlainException = false;
    try
    {
        OnXML(XMLElement("GUIObject", "ControlClassID", -22, ""), [&](CGUIStreamReader&) { Manager().LoadDialogFromStream(); });
    }
    catch (CGUIStreamingException&)
    {
        ADD_FAILURE() << "not a fault of the data";
    }
    catch (CGUIException&)
    {
        bPlainException = true;
    }
    EXPECT_TRUE(bPlainException);
    EXPECT_EQ(LineOf(kTrace, kNoFactories) + 1,
              LineOf(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from streaming "
                             "file.\n"));
    EXPECT_TRUE(Manager().DialogLoadingError());
}
}  // namespace
