// Tests of the factory manager: the chain, the six load operations, skipping, nesting and the control creation rules.
#include "GUIFactoryManager.h"
#include "FactoryTestSupport.h"
#include "GUIException.h"
#include "GUIStandardFactory.h"
#include "Command/GUICallAPICmd.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Each test gets a fresh manager whose chain is the standard factory followed by a test factory,
// both owned by the manager. TearDown deletes the manager and checks that the count of live test
// objects is back to zero.
class GUIFactoryManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Discards any manager an earlier test left, so the chain built below holds only these two
        // factories.
        CGUIFactoryManager::DeleteInstance();
        // LiveTestObjects() is assignable, so it is zeroed here and TearDown's check covers this
        // test's objects alone.
        LiveTestObjects() = 0;
        m_pkFactory = new CTestFactory("test", m_akLog);
        // The order of adding is the chain's order: the standard factory is asked before the test
        // factory, which OldCallAPICommandID relies on.
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        Manager().AddUserFactory(m_pkFactory, true);
    }
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        // Global properties are cleared as well, so a property a test changed, such as the
        // standard-images flag, does not reach the next test.
        CGUIComponentManager::GetInstance().DeleteProperties();
        EXPECT_EQ(LiveTestObjects(), 0) << "a loaded object was leaked or deleted twice";
    }

    // Runs the load on an XML reader over the text; the reader is detached afterwards, and the
    // next field "Next" must read 42 when bNextReads.
    template <class Load>
    void OnXML(const std::string& kText, Load fLoad)
    {
        // kSource is declared before kReader, so the reader is destroyed first and never outlives
        // the memory it reads.
        CMemorySource kSource(kText);
        CGUIStreamReaderXML kReader;
        // The manager's loads get no reader argument, so the reader attached here is the one that
        // fLoad's loads read through.
        kReader.SetStreamingFile(kSource.File());
        try
        {
            fLoad(kReader);
        }
        catch (...)
        {
            // The file is detached on the failure path too, before the exception is rethrown to
            // the test's own catch blocks.
            kReader.ResetStreamingFile();
            throw;
        }
        kReader.ResetStreamingFile();
    }

    // Test factories append their asks and deletions here; as a member it outlives the owned test
    // factory, which TearDown deletes through the manager.
    std::vector<std::string> m_akLog;
    // Owned by the manager, so it stays valid only until DeleteInstance; tests use it to read what
    // the factory recorded.
    CTestFactory* m_pkFactory = nullptr;
};

// One kind of element: its names and its load operation, which reports "null" or the value read.
struct Kind
{
    const char* pcName;
    const char* pcGroup;
    const char* pcClassIDTag;
    // Calls the kind's load on the manager and renders the result with Take, giving "null" when no
    // object came back.
    std::function<std::string()> fLoad;
    // A prefix: the class ID and ".\n" are appended before a logged line is looked up.
    const char* pcInvalidID;
    const char* pcCouldNotLoad;
};

// One row per non-control kind; each names its XML group tag and class-ID tag so the same cases
// run over all five.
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

// Placed after an element; reading 42 from it proves the load consumed exactly its element,
// closing tag included.
const char* const pcNext = "<Next>42</Next>\n";

// The index of the first logged line that ends with the text; -1 if none.
int LineOf(const CTraceCapture& rkTrace, const std::string& kEnd)
{
    // Lines are matched by their end, so a line is found whatever precedes the expected text; the
    // size check keeps the compare offset from going below zero for a shorter line.
    const std::vector<std::string> akLines = rkTrace.Lines();
    for (size_t i = 0; i < akLines.size(); ++i)
        if (akLines[i].size() >= kEnd.size() && akLines[i].compare(akLines[i].size() - kEnd.size(), kEnd.size(), kEnd) == 0)
            return static_cast<int>(i);
    return -1;
}

// Crosses every non-control kind with five cases. Class ID 0 gives no object and no error, and ID
// 1 reads value 5. An unknown ID 77, a failing read (-1) and another exception while reading (-2)
// all end in a streaming exception.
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
            // A null result marks a case that must throw, which is handled after this branch.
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
                // Caught ahead of the streaming exception; these kinds must never produce the
                // control exception.
                ADD_FAILURE() << "only control elements throw the control exception";
            }
            catch (CGUIStreamingException& e)
            {
                bStreamingException = true;
                // No path is expected, since the input was handed over as an in-memory file rather
                // than opened by name.
                EXPECT_TRUE(e.GetStreamingFilePath().IsEmpty());
                EXPECT_EQ(e.GetLineNo(), k.iID == 77 ? 2u : 4u) << "the reader's line: after the class ID, or after the failed field";
            }
            EXPECT_TRUE(bStreamingException);
            // For the layouter and ID 77 this looks for a line ending "Invalid layouter ID 77.\n".
            const int iInvalid = LineOf(kTrace, rkKind.pcInvalidID + std::to_string(k.iID) + ".\n");
            const int iCouldNot = LineOf(kTrace, rkKind.pcCouldNotLoad);
            EXPECT_GE(iInvalid, 0);
            EXPECT_EQ(iCouldNot, iInvalid + 1) << "the invalid-ID line, then the could-not-load line";
            // Holds for the failing read too: the object created before reading failed must be
            // gone.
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
    // Unlike the other kinds, class ID 0 throws for a control, and an exception other than a
    // failed read leaves the control loaded with the value it got.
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
            // None of the successful control loads sets the manager's dialog error flag.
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
            // None of the failing cases hands an object out with the exception, not even the
            // failing read, whose control was created and then deleted.
            EXPECT_EQ(e.GetGUIObject(), nullptr);
            EXPECT_TRUE(e.GetExpectedTag().IsEmpty());
            EXPECT_TRUE(e.GetActualTag().IsEmpty());
        }
        EXPECT_TRUE(bThrown);
        EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID " +
                                       std::to_string(k.iID) + " on Element 'TestControl'.\n"));
        EXPECT_EQ(kTrace.Count("Could not load dialog"), 0u) << "the control exception passes unchanged";
        EXPECT_TRUE(Manager().DialogLoadingError());
        // After a failure the manager's currently streaming object is back to null.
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
        // Cleared per kind so the log holds only this kind's asks.
        m_akLog.clear();
        // After the header come class ID 0 and Next 42, then class ID 1, a 1 and the value 7 read
        // by the test class, then Next 42 again; no group tags surround either element.
        CMemorySource kSource(kHeader + kZero + kNext + kOne + kOne + kSeven + kNext);
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kSource.File());
        ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1);
        EXPECT_EQ(rkKind.fLoad(), "null");
        EXPECT_EQ(kReader.ReadInt("Next"), 42);
        EXPECT_EQ(rkKind.fLoad(), "value 7");
        EXPECT_EQ(kReader.ReadInt("Next"), 42);
        // Only the ID 1 element reaches the test factory; the standard factory, asked first, logs
        // nothing into this vector.
        EXPECT_EQ(m_akLog, (std::vector<std::string>{std::string("test:") + rkKind.pcName + ":1"}))
            << "class ID 0 asks no factory";
        kReader.ResetStreamingFile();
    }
}

// Old files name the API-call command 10002.
// The standard factory, first in the chain, makes the call-API command for the old ID.
TEST_F(GUIFactoryManagerTest, OldCallAPICommandID)
{
    const std::string kBody = "<ClassVersion>1</ClassVersion>\n<ApplicationAPI>beep</ApplicationAPI>\n"
                              "<Parameter>twice</Parameter>\n<ClassVersion>1</ClassVersion>\n"
                              "<AdditionalCmdCount>0</AdditionalCmdCount>\n";
    OnXML(XMLElement("GUICallAPICmd", "CommandClassID", 10002, kBody), [&](CGUIStreamReader&) {
        CGUICommandPtr kCommand = Manager().LoadCommandFromStream();
        ASSERT_TRUE(kCommand);
        const CGUICallAPICmd* pkCall = dynamic_cast<const CGUICallAPICmd*>(kCommand.RawPtr());
        ASSERT_NE(pkCall, nullptr);
        EXPECT_EQ(pkCall->GetAPI(), uB_String("beep"));
        EXPECT_EQ(pkCall->GetParam(), uB_String("twice"));
        // RefCount 1 shows the manager kept no reference of its own after handing the command out.
        EXPECT_EQ(kCommand->RefCount(), 1) << "the caller holds the only reference";
    });
    EXPECT_TRUE(m_akLog.empty()) << "the standard factory answered before the test factory was asked";
}

TEST_F(GUIFactoryManagerTest, FirstFactoryThatKnowsTheClassCreatesIt)
{
    std::vector<std::string> akLog;
    // kSecond lives on the stack and is added with false, so the manager uses it without owning
    // it; akLog is declared first so it outlives kSecond's destructor.
    CTestFactory kSecond("second", akLog);
    CGUIFactoryManager::DeleteInstance();
    CTestFactory* pkFirst = new CTestFactory("first", akLog);
    Manager().AddUserFactory(pkFirst, true);
    Manager().AddUserFactory(&kSecond, false);
    // ID 1 is answered by the first factory; ID 9 is asked of both, neither knows it, and the load
    // throws.
    OnXML(XMLElement("GUILayouter", "LayouterClassID", 1, XMLValueBody(4)) +
              XMLElement("GUILayouter", "LayouterClassID", 9, XMLValueBody(4)),
          [&](CGUIStreamReader&) {
              EXPECT_EQ(Take(Manager().LoadLayouterFromStream()), "value 4");
              EXPECT_THROW(Manager().LoadLayouterFromStream(), CGUIStreamingException);
          });
    EXPECT_EQ(akLog, (std::vector<std::string>{"first:layouter:1", "first:layouter:9", "second:layouter:9"}))
        << "the first result wins; an unknown ID is asked of every factory";
    akLog.clear();
    // The manager is deleted here, while kSecond still exists, since its chain points at that
    // factory; only the owned first factory logs its deletion.
    CGUIFactoryManager::DeleteInstance();
    EXPECT_EQ(akLog, (std::vector<std::string>{"first deleted"})) << "only the factory it was told to own";
}

TEST_F(GUIFactoryManagerTest, NullFactoryIsRefused)
{
    CTraceCapture kTrace;
    CGUIFactoryManager::DeleteInstance();
    // Refused with a log line, which leaves the chain that DeleteInstance emptied still empty.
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
    // With no factories, ID 0 still reads as no object without any error. ID 1 fails with a plain
    // CGUIException rather than a streaming one, and the no-factories line is logged directly
    // before the kind's could-not-load line.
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
        // Controls fail the same way, with the dialog's could-not-load line right after the
        // no-factories line, and they also set the dialog error flag.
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

namespace
{
// Writes the object as a dialog's element with the XML writer.
std::string WriteXML(CGUIObject& rkObject, size_t tCapacity = 1 << 16)
{
    // The capacity defaults to 1 << 16 = 65536 bytes; deep trees pass a larger one.
    CMemorySink kSink(tCapacity);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kSink.File());
    // The object writes itself through the writer attached above, which is detached again before
    // the bytes are taken.
    rkObject.WriteToStream(true);
    kWriter.SetStreamingFile(nullptr);
    return kSink.Bytes();
}

// The values of a tree of test controls: "2(1,2(3))" for a test composite of value 2 with a
// control of value 1 and an inner composite; "c" for a plain composite, "o" for a plain object.
std::string Values(const CGUIObject* pk)
{
    std::string k;
    // A valued object shows its value whether or not it is composite, so a test composite of value
    // 0 reads "0(...)".
    if (const CValued* pkValued = dynamic_cast<const CValued*>(pk))
        k = std::to_string(pkValued->m_iValue);
    else
        k = pk->IsCompositeObject() ? "c" : "o";
    if (!pk->IsCompositeObject())
        return k;
    const CGUICompositeObject* pkComp = static_cast<const CGUICompositeObject*>(pk);
    k += "(";
    for (uB_UInt i = 0; i < pkComp->GetNumberOfChildren(); ++i)
        k += (i > 0 ? "," : "") + Values(pkComp->GetChild(i));
    return k + ")";
}

size_t LineAt(const std::string& kText, size_t tAt)
{
    // Lines are 1-based: an offset in the first line gives 1, and each newline before tAt adds
    // one.
    return 1 + static_cast<size_t>(std::count(kText.begin(), kText.begin() + static_cast<long>(tAt), '\n'));
}
}  // namespace

// The standard images are off while a factory constructs a control and are restored afterwards,
// also when the factory throws.
TEST_F(GUIFactoryManagerTest, StandardImagesOffWhileAControlIsConstructed)
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    // Both starting values of the property are tried, with class ID 1, whose construction
    // succeeds, and ID 3, whose construction fails.
    for (bool bBefore : {true, false})
    {
        for (int iID : {1, 3})
        {
            SCOPED_TRACE(testing::Message() << "property " << bBefore << ", class ID " << iID);
            // The test factory records the property's value each time it constructs a control; the
            // record is cleared for each case.
            m_pkFactory->m_abStandardImagesSeen.clear();
            rkProperties.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, bBefore);
            CTraceCapture kTrace;
            const std::string kText = XMLElement("TestControl", "ControlClassID", iID, XMLValueBody(8));
            if (iID == 1)
            {
                OnXML(kText, [&](CGUIStreamReader&) { EXPECT_EQ(Take(Manager().LoadDialogFromStream()), "value 8"); });
            }
            else
            {
                bool bPlainException = false;
                try
                {
                    OnXML(kText, [&](CGUIStreamReader&) { Manager().LoadDialogFromStream(); });
                }
                catch (CGUIStreamingException&)
                {
                    ADD_FAILURE() << "a failing constructor is no fault of the data";
                }
                catch (CGUIException&)
                {
                    bPlainException = true;
                }
                EXPECT_TRUE(bPlainException);
                const int iConstruct = LineOf(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromStream: Can not "
                                                      "construct control. ControlID 3. ID is valid, but call to "
                                                      "CreateControl failed.\n");
                EXPECT_GE(iConstruct, 0);
                EXPECT_EQ(LineOf(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not load dialog "
                                         "from streaming file.\n"),
                          iConstruct + 1);
            }
            // Exactly one construction took place, and it saw the property off, whichever value
            // was set before.
            EXPECT_EQ(m_pkFactory->m_abStandardImagesSeen, std::vector<bool>{false});
            // Restored to the value before the load, on the failing path as well.
            EXPECT_EQ(rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES), bBefore);
        }
    }
}

TEST_F(GUIFactoryManagerTest, CurrentlyStreamingObjectFollowsTheNesting)
{
    CTestComposite kTop;
    kTop.m_iValue = 7;
    CTestControl* pkFirst = new CTestControl();
    pkFirst->m_iValue = 1;
    kTop.AddObject(pkFirst);
    CTestComposite* pkInner = new CTestComposite();
    kTop.AddObject(pkInner);
    CTestControl* pkDeep = new CTestControl();
    pkDeep->m_iValue = 3;
    pkInner->AddObject(pkDeep);
    // Written with the XML writer and read back below; the composites' own values are not written,
    // so they read as 0.
    const std::string kText = WriteXML(kTop);

    EXPECT_EQ(Manager().GetCurrentlyStreamingObject(), nullptr);
    OnXML(kText, [&](CGUIStreamReader&) {
        std::unique_ptr<CGUIObject> pkRead(Manager().LoadDialogFromStream());
        ASSERT_NE(pkRead, nullptr);
        EXPECT_EQ(Values(pkRead.get()), "0(1,0(3))") << "the composites' own values are not streamed";
        CTestComposite* pkReadTop = dynamic_cast<CTestComposite*>(pkRead.get());
        ASSERT_NE(pkReadTop, nullptr);
        // Each composite records the currently streaming object before and after its children, and
        // each control records it while it reads. All must be the object itself, so the nesting
        // restores the outer object after each child.
        EXPECT_EQ(pkReadTop->m_pkStreamingBeforeChildren, pkReadTop);
        EXPECT_EQ(pkReadTop->m_pkStreamingAfterChildren, pkReadTop) << "restored after the children";
        const CTestControl* pkReadFirst = dynamic_cast<const CTestControl*>(pkReadTop->GetChild(0));
        ASSERT_NE(pkReadFirst, nullptr);
        EXPECT_EQ(pkReadFirst->m_pkStreamingWhileReading, pkReadFirst);
        const CTestComposite* pkReadInner = dynamic_cast<const CTestComposite*>(pkReadTop->GetChild(1));
        ASSERT_NE(pkReadInner, nullptr);
        EXPECT_EQ(pkReadInner->m_pkStreamingBeforeChildren, pkReadInner);
        EXPECT_EQ(pkReadInner->m_pkStreamingAfterChildren, pkReadInner);
        const CTestControl* pkReadDeep = dynamic_cast<const CTestControl*>(pkReadInner->GetChild(0));
        ASSERT_NE(pkReadDeep, nullptr);
        EXPECT_EQ(pkReadDeep->m_pkStreamingWhileReading, pkReadDeep);
        EXPECT_EQ(Manager().GetCurrentlyStreamingObject(), nullptr) << "the outermost load restores none";
        EXPECT_TRUE(Manager().CurrentlyStreamingObjectExists());
    });
}

// A child that no factory knows is skipped up to its own closing tag, also when it holds groups of
// its own name; its siblings load and the skip names the line of its class-ID field.
TEST_F(GUIFactoryManagerTest, SkippingAnUnknownChild)
{
    CGUICompositeObject kTop;
    for (int i : {1, 2, 3})
    {
        CTestControl* pk = new CTestControl();
        pk->m_iValue = i;
        kTop.AddObject(pk);
    }
    std::string kText = WriteXML(kTop);
    const std::string kSecond = XMLElement("TestControl", "ControlClassID", 1, XMLValueBody(2));
    const size_t tSecond = kText.find(kSecond);
    ASSERT_NE(tSecond, std::string::npos) << kText;
    // The second control is replaced by one with unknown ID 77 that holds nested TestControl tags
    // of the same name and a Tail field, so the skip must count nesting to find its own closing
    // tag.
    kText.replace(tSecond, kSecond.size(),
                  "<TestControl>\n<ControlClassID>77</ControlClassID>\n<TestControl>\n<TestControl>\n"
                  "<Value>9</Value>\n</TestControl>\n</TestControl>\n<Tail>1</Tail>\n</TestControl>\n");
    // The class-ID field is on the line after the opening tag at tSecond.
    const size_t tClassIDLine = LineAt(kText, tSecond) + 1;

    Manager().SetSkipCorruptedData(true);
    EXPECT_FALSE(Manager().DialogHasSkippedElements());
    CTraceCapture kTrace;
    OnXML(kText + pcNext, [&](CGUIStreamReader& rkReader) {
        std::unique_ptr<CGUIObject> pkRead(Manager().LoadDialogFromStream());
        ASSERT_NE(pkRead, nullptr);
        // Controls 1 and 3 loaded, and the skipped one is absent from the plain composite.
        EXPECT_EQ(Values(pkRead.get()), "c(1,3)");
        EXPECT_EQ(rkReader.ReadInt("Next"), 42);
    });
    EXPECT_TRUE(Manager().DialogHasSkippedElements());
    // A skipped element counts as skipped, not as a loading error.
    EXPECT_FALSE(Manager().DialogLoadingError());
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at "
                               "line " +
                                   std::to_string(tClassIDLine) + " ID: 77 Tag: TestControl\n"));
    EXPECT_EQ(kTrace.Count("skipped corrupted data"), 1u);
}

// Skipping works on the other kinds too; a skipped object whose reading failed is handed out as
// far as it was read.
TEST_F(GUIFactoryManagerTest, SkippingElementsOfEveryKind)
{
    Manager().SetSkipCorruptedData(true);
    for (const Kind& rkKind : akKinds)
    {
        SCOPED_TRACE(rkKind.pcName);
        CTraceCapture kTrace;
        const std::string kUnknown = XMLElement(rkKind.pcGroup, rkKind.pcClassIDTag, 77, XMLValueBody(5));
        // The failing element gets an extra More field after the failing value, which the skip
        // passes over to reach its closing tag.
        const std::string kFailing =
            XMLElement(rkKind.pcGroup, rkKind.pcClassIDTag, 1, XMLValueBody(-1) + "<More>1</More>\n");
        OnXML(kUnknown + pcNext + kFailing + pcNext, [&](CGUIStreamReader& rkReader) {
            EXPECT_EQ(rkKind.fLoad(), "null");
            EXPECT_EQ(rkReader.ReadInt("Next"), 42);
            EXPECT_EQ(rkKind.fLoad(), "value -1");
            EXPECT_EQ(rkReader.ReadInt("Next"), 42);
        });
        EXPECT_EQ(kTrace.Count("skipped corrupted data beginning at line 2 ID: 77 Tag: " + std::string(rkKind.pcGroup)),
                  1u);
        EXPECT_EQ(kTrace.Count("skipped corrupted data beginning at line 10 ID: 1 Tag: " + std::string(rkKind.pcGroup)),
                  1u);
        // With skipping on, neither element logs an invalid-ID line.
        EXPECT_EQ(kTrace.Count("Invalid"), 0u);
    }
}

// The binary format has no group names, so nothing is ever skipped there.
TEST_F(GUIFactoryManagerTest, BinaryNeverSkips)
{
    Manager().SetSkipCorruptedData(true);
    // Header 1, class ID 77, then 1 and 5; with no group names to skip to, each kind throws
    // although skipping is on.
    const std::string kFile = Bytes({0, 0, 0, 1, 0, 0, 0, 77, 0, 0, 0, 1, 0, 0, 0, 5});
    for (const Kind& rkKind : akKinds)
    {
        SCOPED_TRACE(rkKind.pcName);
        CMemorySource kSource(kFile);
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(kSource.File());
        kReader.ReadStreamingFileHeader();
        EXPECT_THROW(rkKind.fLoad(), CGUIStreamingException);
        kReader.ResetStreamingFile();
    }
    CTraceCapture kTrace;
    CMemorySource kSource(kFile);
    CGUIStreamReaderBinary kReader;
    kReader.SetStreamingFile(kSource.File());
    kReader.ReadStreamingFileHeader();
    EXPECT_THROW(Manager().LoadDialogFromStream(), CGUIStreamingControlException);
    kReader.ResetStreamingFile();
    // The element name is empty in the binary format.
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 77 on Element ''.\n"));
    EXPECT_FALSE(Manager().DialogHasSkippedElements());
}

// Nesting in a file is bounded: a deeper tree is refused as bad data before the stack could
// overflow; with skipping the part below the bound is skipped.
TEST_F(GUIFactoryManagerTest, ControlNestingIsBounded)
{
    const uB_UInt uiBound = CGUIFactoryManager::cuiMaxElementNesting;
    struct Case
    {
        uB_UInt uiLevels;
        bool bSkip;
        bool bThrows;
        uB_UInt uiLevelsRead;
    };
    // At the bound a tree loads whole; one level deeper it throws without skipping, and with
    // skipping it loads down to the bound.
    const Case akCases[] = {
        {uiBound, false, false, uiBound},
        {uiBound + 1, false, true, 0},
        {uiBound + 1, true, false, uiBound},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(testing::Message() << k.uiLevels << " levels, skipping " << k.bSkip);
        std::unique_ptr<CGUICompositeObject> pkTop(new CGUICompositeObject());
        CGUICompositeObject* pkLevel = pkTop.get();
        for (uB_UInt i = 1; i < k.uiLevels; ++i)
        {
            CGUICompositeObject* pkChild = new CGUICompositeObject();
            pkLevel->AddObject(pkChild);
            pkLevel = pkChild;
        }
        // 4 << 20 = 4194304 bytes of capacity, as the text nests one composite per level.
        const std::string kText = WriteXML(*pkTop, 4u << 20);
        pkTop.reset();

        Manager().SetSkipCorruptedData(k.bSkip);
        CTraceCapture kTrace;
        try
        {
            OnXML(kText, [&](CGUIStreamReader&) {
                std::unique_ptr<CGUIObject> pkRead(Manager().LoadDialogFromStream());
                uB_UInt uiLevels = 0;
                // Counts levels by following each composite's first child until one has no
                // children.
                for (const CGUIObject* pk = pkRead.get(); pk != nullptr; ++uiLevels)
                {
                    const CGUICompositeObject* pkComp = static_cast<const CGUICompositeObject*>(pk);
                    pk = pkComp->GetNumberOfChildren() > 0 ? pkComp->GetChild(0) : nullptr;
                }
                EXPECT_EQ(uiLevels, k.uiLevelsRead);
            });
            EXPECT_FALSE(k.bThrows);
        }
        catch (CGUIStreamingControlException& e)
        {
            EXPECT_TRUE(k.bThrows);
            EXPECT_EQ(e.GetGUIObject(), nullptr) << "without skipping every corrupted level is deleted";
        }
        // The message names 1000 levels; it is logged once, and only for the case deeper than the
        // bound.
        EXPECT_EQ(kTrace.Count("Controls nested deeper than 1000 levels."), k.uiLevels > uiBound ? 1u : 0u);
    }
}

// Elements of the other kinds nested in each other are bounded alike.
TEST_F(GUIFactoryManagerTest, ElementNestingIsBounded)
{
    const uB_UInt uiBound = CGUIFactoryManager::cuiMaxElementNesting;
    for (uB_UInt uiLevels : {uiBound, uiBound + 1})
    {
        SCOPED_TRACE(uiLevels);
        // Nesting layouters down to an empty element at the last level.
        std::string kText;
        // The text is uiLevels - 1 layouters of class ID 2, each holding the next, around an
        // innermost class ID 0 element that reads as no object.
        for (uB_UInt i = 1; i < uiLevels; ++i)
            kText += "<L>\n<LayouterClassID>2</LayouterClassID>\n<ClassVersion>1</ClassVersion>\n";
        kText += XMLElement("L", "LayouterClassID", 0, "");
        for (uB_UInt i = 1; i < uiLevels; ++i)
            kText += "</L>\n";
        CTraceCapture kTrace;
        if (uiLevels <= uiBound)
        {
            OnXML(kText, [&](CGUIStreamReader&) {
                std::unique_ptr<CGUILayouter> pkRead(Manager().LoadLayouterFromStream());
                CNestingLayouter* pkTop = dynamic_cast<CNestingLayouter*>(pkRead.get());
                ASSERT_NE(pkTop, nullptr);
                EXPECT_EQ(pkTop->Depth(), uiLevels - 1) << "the last level is no object";
            });
        }
        else
        {
            EXPECT_THROW(OnXML(kText, [&](CGUIStreamReader&) { Manager().LoadLayouterFromStream(); }),
                         CGUIStreamingException);
        }
        EXPECT_EQ(kTrace.Count("Elements nested deeper than 1000 levels."), uiLevels > uiBound ? 1u : 0u);
        // In both cases no test object remains alive, the refused case included.
        EXPECT_EQ(LiveTestObjects(), 0);
    }
}

// A GUI object streams the behaviour and the layouter that it carries through the factories.
TEST_F(GUIFactoryManagerTest, ObjectWithBehaviourAndLayouterReadsAndWritesBack)
{
    CGUIObject kSource;
    kSource.SetID(static_cast<ObjectHandle_t>(12));
    kSource.SetBehaviour(new CTestBehaviour(7));
    kSource.SetLayouter(new CTestLayouter(9));
    // The writer streams the behaviour and the layouter as elements with class IDs, which the
    // checks below find in the text.
    const std::string kText = WriteXML(kSource);
    EXPECT_NE(kText.find("<TestBehaviour>\n<BehaviourClassID>1</BehaviourClassID>"), std::string::npos) << kText;
    EXPECT_NE(kText.find("<TestLayouter>\n<LayouterClassID>1</LayouterClassID>"), std::string::npos) << kText;

    OnXML(kText, [&](CGUIStreamReader&) {
        std::unique_ptr<CGUIObject> pkRead(Manager().LoadDialogFromStream());
        ASSERT_NE(pkRead, nullptr);
        EXPECT_EQ(pkRead->GetID(), static_cast<ObjectHandle_t>(12));
        CTestBehaviour* pkBehaviour = dynamic_cast<CTestBehaviour*>(pkRead->GetBehaviour());
        ASSERT_NE(pkBehaviour, nullptr);
        EXPECT_EQ(pkBehaviour->m_iValue, 7);
        CTestLayouter* pkLayouter = dynamic_cast<CTestLayouter*>(pkRead->GetLayouter());
        ASSERT_NE(pkLayouter, nullptr);
        EXPECT_EQ(pkLayouter->m_iValue, 9);
        // The layouter read back is associated with the object that loaded it.
        EXPECT_EQ(pkLayouter->GetAssociatedObject(), pkRead.get());
        // Writing the loaded object gives the same text, so reading neither lost nor added
        // anything.
        EXPECT_EQ(WriteXML(*pkRead), kText) << "written back the same";
    });
    kSource.SetBehaviour(nullptr);
}
