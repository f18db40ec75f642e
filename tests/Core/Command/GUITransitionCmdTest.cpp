// Tests of the transition command: where the destination comes from and where it goes, the transition per type, refused starts, ownership and the stream record.
#include "Command/GUITransitionCmd.h"
#include "DialogFileSupport.h"
#include "GUICommandClassID.h"
#include "GUICommandHandler.h"
#include "GUIStreamReaderXML.h"
#include "Streaming/StreamRoundTrip.h"
#include "Transition/GUITransitionBlend.h"
#include "Transition/GUITransitionDissolve.h"
#include "Transition/GUITransitionEnterLeave.h"
#include "Transition/GUITransitionPush.h"
#include "Transition/GUITransitionRotation.h"
#include "Transition/TransitionTestSupport.h"

#include <memory>
#include <typeinfo>

namespace
{
// Short name for the command under test, used by every case table and constructor call below.
typedef CGUITransitionCmd Cmd;

// Exposes the dialog-file writer of the dialog fixture.
struct CDialogText : CDialogFileFixture
{
    using CDialogFileFixture::DialogXML;
};

// Counts only the direct children; the cast to int lets the count be compared with the results of
// IndexIn, such as the last index ChildCount - 1.
int ChildCount(const CGUICompositeObject& rk) { return static_cast<int>(rk.GetChildObjectsList().GetQuantity()); }

// Walks the list from its start and returns the zero-based position of the first entry equal to
// pk, or -1 when pk is not in the list, so a wrong expected index fails instead of matching.
int IndexIn(const ObjectPtrList& rkList, const CGUIObject* pk)
{
    int i = 0;
    for (uB_TIterator<CGUIObject*> kIt = rkList.GetBegin(); kIt.IsValid(); ++kIt, ++i)
        if (*kIt == pk)
            return i;
    return -1;
}

// The tree fixture with the standard factory, an active XML reader and dialog files in a
// temporary directory. Every test ends with no transition running.
class GUITransitionCmdTest : public CTransitionFixture
{
protected:
    // The order matters: the base setup runs first, then the factory manager and resource file
    // handler instances are dropped so that the standard factory and the resource path prefix are
    // set on instances made for this test.
    void SetUp() override
    {
        CTransitionFixture::SetUp();
        CGUIFactoryManager::DeleteInstance();
        CGUIResourceFileHandler::DeleteInstance();
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        // The trailing slash lets a bare file name such as "next" resolve inside the temporary
        // directory.
        CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(Str(m_kDir.Path() + "/"));
        // The XML reader is made last and stays active for the whole test; the streaming tests
        // either drop it or point it at their own source.
        m_pkReader.reset(new CGUIStreamReaderXML());
    }
    // Undoes SetUp in reverse: running transitions are ended first, while the tree and services
    // still exist, and the reader goes before the handlers it may use.
    void TearDown() override
    {
        // Whatever still runs ends now: a step far past any time ends every transition.
        for (int i = 0; i < 3; ++i)
            Tick(100000);
        // InputOff stays true while any transition runs, as the tests below show right after each
        // start, so it reports a transition that outlived the test.
        EXPECT_FALSE(InputOff()) << "a transition was left running";
        m_pkReader.reset();
        CGUIResourceFileHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CTransitionFixture::TearDown();
    }
    // A dialog file "name" holding a composite of ID iID with one child.
    void WriteDialog(const std::string& kName, int iID)
    {
        // The dialog's top object gets ID iID and its child iID + 1, so WriteDialog("next", 40)
        // writes objects 40 and 41; the tests look the loaded dialog up by the first of these.
        CGUICompositeObject kTop(nullptr, 0, 0, 120, 80, ID(iID));
        new CGUIObject(&kTop, 3, 4, 5, 6, ID(iID + 1));
        WriteFile(m_kDir / kName, CDialogText::DialogXML(kTop));
    }
    // Calls Do directly, skipping the command handler; only RunsOnceFromTheCommandHandler goes
    // through the handler.
    static void Run(Cmd& rkCmd) { rkCmd.Do(); }

    CTempDir m_kDir;
    // Dropped by StreamsThroughTheFactoryManager before its round trips;
    // ReadsVersionOneAndRefusesOthers points it at an in-memory source for each read.
    std::unique_ptr<CGUIStreamReaderXML> m_pkReader;
};

TEST_F(GUITransitionCmdTest, ConstructorsSetTheirFields)
{
    // Counts live recording transitions; it is read after the command holding the transition is
    // destroyed.
    int iLive = 0;
    CRecordingTransition kHanded(10, false, &iLive);
    struct
    {
        std::shared_ptr<Cmd> pkCmd;
        Cmd::TransitionType_t eType;
        uB_UInt uiTime;
        ObjectHandle_t eSource;
        ObjectHandle_t eDest;
        const char* pcFile;
        CGUITransitionBase* pkTransition;
    } akCases[] = {
        {std::make_shared<Cmd>(), Cmd::BLEND_ONLY, 1000, NO_HANDLE, NO_HANDLE, "", nullptr},
        {std::make_shared<Cmd>(&kHanded, ID(5), U("next")), Cmd::BLEND_ONLY, 1000, ID(5), NO_HANDLE, "next", &kHanded},
        {std::make_shared<Cmd>(Cmd::PUSH_FROM_TOP, ID(5), U("next")), Cmd::PUSH_FROM_TOP, 1000, ID(5), NO_HANDLE, "next", nullptr},
        {std::make_shared<Cmd>(Cmd::DISSOLVE, ID(6), U("n2"), 250u), Cmd::DISSOLVE, 250, ID(6), NO_HANDLE, "n2", nullptr},
        {std::make_shared<Cmd>(Cmd::LEAVE_TO_TOP, ID(5), ID(8)), Cmd::LEAVE_TO_TOP, 1000, ID(5), ID(8), "", nullptr},
        {std::make_shared<Cmd>(Cmd::ROTATE_X_AXIS_CW, ID(5), ID(8), 70u), Cmd::ROTATE_X_AXIS_CW, 70, ID(5), ID(8), "", nullptr},
    };
    for (const auto& k : akCases)
    {
        // Tags each failure with the case's type, since all six cases share the same checks.
        SCOPED_TRACE(k.eType);
        const Cmd& r = *k.pkCmd;
        EXPECT_EQ(r.GetTransitionType(), k.eType);
        EXPECT_EQ(r.GetEasing(), CGUIEasing::EASE_LINEAR);
        EXPECT_EQ(r.GetTransitionTime(), k.uiTime);
        EXPECT_EQ(r.GetSourceObjectID(), k.eSource);
        EXPECT_EQ(r.GetDestinationObjectID(), k.eDest);
        EXPECT_EQ(ToStdString(r.GetDestinationFileName()), k.pcFile);
        EXPECT_EQ(r.GetTransition(), k.pkTransition);
        // A command fresh from any constructor has priority 0, no delay before execution and
        // already reports itself finished.
        EXPECT_EQ(r.GetPriority(), 0u);
        EXPECT_EQ(r.GetTimeUntilNextExecution(), 0u);
        EXPECT_TRUE(r.IsFinished());
        EXPECT_EQ(ToStdString(r.GetXMLTag()), "GUITransitionCmd");
    }
    // Destroys only the command of the case that was handed kHanded; iLive still at 1 shows that
    // the command's destruction leaves that transition alive.
    akCases[1].pkCmd.reset();
    EXPECT_EQ(iLive, 1) << "the command does not delete the transition handed to it";
}

// The 23 types: class, mode and the command's easing and time (the dissolve has no easing, and
// its frame rate follows the time); any other value builds nothing.
TEST_F(GUITransitionCmdTest, EveryTypeBuildsItsTransition)
{
    // Short names for the classes, whose mode enumerations fill the table below.
    typedef CGUITransitionBlend B;
    typedef CGUITransitionPush P;
    typedef CGUITransitionRotation R;
    typedef CGUITransitionEnterLeave E;
    const struct
    {
        Cmd::TransitionType_t eType;
        const std::type_info& rkClass;
        int iMode;
    } akCases[] = {
        {Cmd::BLEND_ONLY, typeid(B), B::BLEND_ONLY},
        {Cmd::BLEND_FADE, typeid(B), B::BLEND_FADE},
        {Cmd::BLEND_AND_SHRINK, typeid(B), B::BLEND_AND_SHRINK},
        {Cmd::BLEND_AND_ZOOM, typeid(B), B::BLEND_AND_ZOOM},
        {Cmd::PUSH_FROM_LEFT, typeid(P), P::FROM_LEFT},
        {Cmd::PUSH_FROM_RIGHT, typeid(P), P::FROM_RIGHT},
        {Cmd::PUSH_FROM_TOP, typeid(P), P::FROM_TOP},
        {Cmd::PUSH_FROM_BOTTOM, typeid(P), P::FROM_BOTTOM},
        {Cmd::ROTATE_X_AXIS_CW, typeid(R), R::X_AXIS_CW},
        {Cmd::ROTATE_X_AXIS_CCW, typeid(R), R::X_AXIS_CCW},
        {Cmd::ROTATE_Y_AXIS_CW, typeid(R), R::Y_AXIS_CW},
        {Cmd::ROTATE_Y_AXIS_CCW, typeid(R), R::Y_AXIS_CCW},
        {Cmd::DISSOLVE, typeid(CGUITransitionDissolve), -1},
        {Cmd::BLEND_ONLY_SIMPLE, typeid(B), B::BLEND_ONLY_SIMPLE},
        {Cmd::BLEND_FADE_SIMPLE, typeid(B), B::BLEND_FADE_SIMPLE},
        {Cmd::ENTER_FROM_LEFT, typeid(E), E::ENTER_FROM_LEFT},
        {Cmd::ENTER_FROM_RIGHT, typeid(E), E::ENTER_FROM_RIGHT},
        {Cmd::ENTER_FROM_TOP, typeid(E), E::ENTER_FROM_TOP},
        {Cmd::ENTER_FROM_BOTTOM, typeid(E), E::ENTER_FROM_BOTTOM},
        {Cmd::LEAVE_TO_LEFT, typeid(E), E::LEAVE_TO_LEFT},
        {Cmd::LEAVE_TO_RIGHT, typeid(E), E::LEAVE_TO_RIGHT},
        {Cmd::LEAVE_TO_TOP, typeid(E), E::LEAVE_TO_TOP},
        {Cmd::LEAVE_TO_BOTTOM, typeid(E), E::LEAVE_TO_BOTTOM},
    };
    // Guards that the table covers all 23 types; 23 itself is the first value outside the table
    // and is used as such further down.
    ASSERT_EQ(sizeof(akCases) / sizeof(akCases[0]), 23u);
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.eType);
        // The transition is never started, so the unique_ptr deletes it at the end of each pass.
        std::unique_ptr<CGUITransitionBase> pk(Cmd::CreateTransition(k.eType, CGUIEasing::EASE_IN_QUAD, 1000));
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(typeid(*pk), k.rkClass);
        EXPECT_EQ(pk->GetTransitionTime(), 1000u);
        // A built transition is not active until a command starts it.
        EXPECT_FALSE(pk->IsActive());
        // The defaults survive only for the dissolve, which is none of the four classes cast to
        // below.
        int iMode = -1;
        CGUIEasing::EasingType_t eEasing = CGUIEasing::EASE_NONE;
        if (auto* pkB = dynamic_cast<B*>(pk.get()))
            iMode = pkB->GetMode(), eEasing = pkB->GetEasingType();
        if (auto* pkP = dynamic_cast<P*>(pk.get()))
            iMode = pkP->GetMode(), eEasing = pkP->GetEasingType();
        if (auto* pkR = dynamic_cast<R*>(pk.get()))
            iMode = pkR->GetMode(), eEasing = pkR->GetEasingType();
        if (auto* pkE = dynamic_cast<E*>(pk.get()))
            iMode = pkE->GetMode(), eEasing = pkE->GetEasingType();
        EXPECT_EQ(iMode, k.iMode);
        EXPECT_EQ(eEasing, k.eType == Cmd::DISSOLVE ? CGUIEasing::EASE_NONE : CGUIEasing::EASE_IN_QUAD);
        // With a time of 1000 the dissolve reports a frame rate of 21 and every other class
        // reports 60.
        EXPECT_EQ(pk->GetFrameRate(), k.eType == Cmd::DISSOLVE ? 21u : 60u);
    }
    // Values below, at and far above the table's end all return nullptr.
    for (int iOther : {-1, 23, 1000})
        EXPECT_EQ(Cmd::CreateTransition(static_cast<Cmd::TransitionType_t>(iOther), CGUIEasing::EASE_LINEAR, 10), nullptr);
}

// Each built transition deletes itself at its end; the command has forgotten it at its start.
TEST_F(GUITransitionCmdTest, BuiltTransitionRunsAndDeletesTheSource)
{
    CProbe* pkSource = Probe("source", &Root(), 0, 0, 400, 300, 10);
    CProbe* pkDest = Probe("dest", &Root(), 0, 0, 400, 300, 11);
    // The destination starts hidden; the transition is expected to show it by its end.
    pkDest->SetInvisible(true);
    Cmd kCmd(Cmd::PUSH_FROM_LEFT, ID(10), ID(11), 100);
    Run(kCmd);
    // The command no longer holds the transition once it has started.
    EXPECT_EQ(kCmd.GetTransition(), nullptr);
    EXPECT_TRUE(InputOff());
    EXPECT_TRUE(CGUITransitionBase::IsInTransition(pkSource));
    Tick(48);
    // Push from the left with a time of 100 and a width of 400: after 48 the source has moved 48 *
    // 400 / 100 = 192.
    EXPECT_EQ(pkSource->GetRelXPos(), 48.0f * 400 / 100);
    // The clock reaches 48 + 64 = 112, past the time of 100, so the transition ends here.
    Tick(64);
    EXPECT_FALSE(InputOff());
    EXPECT_EQ(Root().GetObjectByID(ID(10), false), nullptr) << "the source is deleted at the end";
    EXPECT_EQ(Root().GetObjectByID(ID(11), false), pkDest);
    EXPECT_EQ(pkDest->GetRelXPos(), 0.0f);
    EXPECT_FALSE(pkDest->IsInvisible());
}

// The file's dialog wins over the ID; the ID counts when the file gives nothing; a file that
// cannot be loaded ends the command with the debug line.
TEST_F(GUITransitionCmdTest, DestinationFromTheFileOrTheID)
{
    Probe("source", &Root(), 0, 0, 400, 300, 10);
    CProbe* pkByID = Probe("byid", &Root(), 0, 0, 400, 300, 11);
    WriteDialog("next", 40);
    // The file has the dialog header but no object, so loading it gives no destination.
    WriteFile(m_kDir / "empty", "<!--Dialog-->\n<FileVersion>2</FileVersion>\n");

    Cmd kFromFile(Cmd::BLEND_ONLY_SIMPLE, ID(10), U("next"), 10);
    // Both a file and an ID are given; the dialog loaded from the file is expected to win.
    kFromFile.SetDestinationObjectID(ID(11));
    Run(kFromFile);
    CGUIObject* pkLoaded = Root().GetObjectByID(ID(40), false);
    ASSERT_NE(pkLoaded, nullptr);
    // The source lies directly under the root, so the loaded dialog becomes the root's child as
    // its sibling.
    EXPECT_EQ(pkLoaded->GetParent(), &Root());
    EXPECT_TRUE(CGUITransitionBase::IsInTransition(pkLoaded));
    EXPECT_FALSE(CGUITransitionBase::IsInTransition(pkByID));
    // A step of 16 passes the time of 10, ending the blend and deleting source 10.
    Tick(16);
    EXPECT_EQ(Root().GetObjectByID(ID(10), false), nullptr);

    // Now the source is the loaded dialog; the file that gives no object leaves the ID.
    Cmd kFallBack(Cmd::BLEND_ONLY_SIMPLE, ID(40), U("empty"), 10);
    kFallBack.SetDestinationObjectID(ID(11));
    Run(kFallBack);
    EXPECT_TRUE(CGUITransitionBase::IsInTransition(pkByID));
    Tick(16);
    // Alpha 255 shows that the fallback destination was fully blended in.
    EXPECT_EQ(pkByID->GetAlpha(), 255);
    EXPECT_EQ(Root().GetObjectByID(ID(40), false), nullptr);

    // Cleared so that Logged sees only the lines of the next execution.
    m_kTrace.Clear();
    const int iChildren = ChildCount(Root());
    Cmd kMissing(Cmd::BLEND_ONLY, ID(11), U("nosuchfile"), 10);
    // An ID is set here too, yet a file that cannot be loaded ends the command, while the empty
    // file above fell back to the ID.
    kMissing.SetDestinationObjectID(ID(11));
    Run(kMissing);
    EXPECT_TRUE(Logged(m_kTrace, "DEBUG: CGUITransitionCmd::Do: Destination-dialog not found. Aborting\n"));
    // The failed load leaves the root's children as they were.
    EXPECT_EQ(ChildCount(Root()), iChildren);
    EXPECT_FALSE(InputOff());
}

TEST_F(GUITransitionCmdTest, NoDestinationLogsAndStartsNothing)
{
    Probe("source", &Root(), 0, 0, 400, 300, 10);
    // Both no handle at all and an ID absent from the tree must give the same single error line.
    for (ObjectHandle_t eDest : {NO_HANDLE, ID(99)})
    {
        m_kTrace.Clear();
        Cmd kCmd(Cmd::BLEND_ONLY, ID(10), eDest);
        Run(kCmd);
        const std::vector<std::string> akLines = m_kTrace.Lines();
        ASSERT_EQ(akLines.size(), 1u);
        // The line carries the command's source file name and line number before the message.
        EXPECT_NE(akLines[0].find("GUITransitionCmd.cpp("), std::string::npos) << "with file and line";
        EXPECT_TRUE(Logged(m_kTrace, "): ERROR: CGUITransitionCmd::Do: Destination object not found. Aborting\n"));
        EXPECT_FALSE(InputOff());
        // The source was not handed to any transition.
        EXPECT_FALSE(CGUITransitionBase::IsInTransition(Root().GetObjectByID(ID(10), false)));
    }
}

// A missing source: the warning names the ID, the destination goes on top of the root's
// children, and the transition runs without a source.
TEST_F(GUITransitionCmdTest, MissingSourceWarnsAndPutsTheDestinationOnTheRoot)
{
    CProbeComposite* pkGroup = Group("group", &Root(), 0, 0, 400, 300);
    // The destination starts inside a group, away from the root, to show that it is moved.
    CProbe* pkDest = Probe("dest", pkGroup, 0, 0, 400, 300, 11);
    Probe("other", &Root(), 0, 0, 400, 300, 12);
    Cmd kCmd(Cmd::ENTER_FROM_TOP, ID(7), ID(11), 100);
    Run(kCmd);
    EXPECT_TRUE(Logged(m_kTrace, "WARNING: CGUITransitionCmd::Do: Source object not found. ID 7. Dialog will not be "
                                 "deleted at the end of the transition.\n"));
    EXPECT_EQ(pkDest->GetParent(), &Root());
    // Last in the root's draw order means drawn above every other child of the root.
    EXPECT_EQ(IndexIn(Root().GetDrawOrderList(), pkDest), ChildCount(Root()) - 1) << "drawn on top";
    EXPECT_TRUE(InputOff());
    Tick(50);
    // Halfway through 100, the destination is still 150 above its place, half of the root's height
    // of 300.
    EXPECT_EQ(pkDest->GetRelYPos(), -150.0f) << "the root's height is the distance";
    Tick(50);
    EXPECT_EQ(pkDest->GetRelYPos(), 0.0f);
    // The group, the destination and "other" are all alive; with no source there was nothing to
    // delete at the end.
    EXPECT_EQ(m_kLog.m_iLive, 3) << "nothing deleted";
}

// A found source: the destination becomes its sibling, drawn right above it.
TEST_F(GUITransitionCmdTest, FoundSourceGetsTheDestinationAsSiblingAboveIt)
{
    CProbeComposite* pkGroup = Group("group", &Root(), 0, 0, 400, 300);
    CProbe* pkBelow = Probe("below", pkGroup, 0, 0, 10, 10);
    CProbe* pkSource = Probe("source", pkGroup, 0, 0, 400, 300, 10);
    CProbe* pkAbove = Probe("above", pkGroup, 0, 0, 10, 10);
    CProbe* pkDest = Probe("dest", &Root(), 0, 0, 400, 300, 11);
    // The destination starts under the root and is moved into the source's group.
    Cmd kCmd(Cmd::BLEND_FADE, ID(10), ID(11), 10);
    Run(kCmd);
    EXPECT_EQ(pkDest->GetParent(), pkGroup);
    const ObjectPtrList& rkOrder = pkGroup->GetDrawOrderList();
    // The destination is placed right after the source in the group's draw order, so "above" moves
    // from index 2 to 3.
    EXPECT_EQ(IndexIn(rkOrder, pkBelow), 0);
    EXPECT_EQ(IndexIn(rkOrder, pkSource), 1);
    EXPECT_EQ(IndexIn(rkOrder, pkDest), 2);
    EXPECT_EQ(IndexIn(rkOrder, pkAbove), 3);
}

// A second execution while the first runs: the start is refused with the source error; what
// this execution built and loaded is deleted, a destination found in the tree stays.
TEST_F(GUITransitionCmdTest, SecondExecutionWhileTheFirstRunsIsRefused)
{
    CProbe* pkSource = Probe("source", &Root(), 0, 0, 400, 300, 10);
    Probe("dest", &Root(), 0, 0, 400, 300, 11);
    Probe("spare", &Root(), 0, 0, 400, 300, 12);
    WriteDialog("next", 40);
    // A time of 500 keeps the first transition running through both refused executions below.
    Cmd kCmd(Cmd::ROTATE_Y_AXIS_CW, ID(10), ID(11), 500);
    Run(kCmd);
    ASSERT_TRUE(InputOff());

    m_kTrace.Clear();
    // The same command runs again on the same source while it is still in transition.
    kCmd.SetDestinationObjectID(ID(12));
    Run(kCmd);
    EXPECT_TRUE(Logged(m_kTrace, "ERROR:  Transition source is already part of a transition. Transition is aborted \n"));
    // The transition built for the refused start is deleted, so the command holds none.
    EXPECT_EQ(kCmd.GetTransition(), nullptr) << "the refused transition is deleted, not kept";
    // A destination found in the tree is left where it was.
    EXPECT_EQ(Root().GetObjectByID(ID(12), false)->GetParent(), &Root()) << "found in the tree: stays";

    m_kTrace.Clear();
    // The ID 12 is still set; the file's dialog takes precedence, and this time the refused
    // execution loaded it itself.
    kCmd.SetDestinationFileName(U("next"));
    const int iChildren = ChildCount(Root());
    Run(kCmd);
    EXPECT_TRUE(Logged(m_kTrace, "ERROR:  Transition source is already part of a transition. Transition is aborted \n"));
    EXPECT_EQ(Root().GetObjectByID(ID(40), false), nullptr) << "loaded by the refused execution: deleted";
    // The loaded dialog was removed again, so the root's child count is unchanged.
    EXPECT_EQ(ChildCount(Root()), iChildren);

    // 1000 is past the first transition's time of 500, which then ends and deletes source 10.
    Tick(1000);
    EXPECT_FALSE(InputOff());
    EXPECT_EQ(Root().GetObjectByID(ID(10), false), nullptr);
    (void)pkSource;
}

// A handed-in transition is started only for a type outside the table; it is never deleted by
// the command, and a type outside the table without one starts nothing.
TEST_F(GUITransitionCmdTest, HandedInTransitionStaysItsCallers)
{
    Probe("source", &Root(), 0, 0, 400, 300, 10);
    Probe("dest", &Root(), 0, 0, 400, 300, 11);
    int iLive = 0;
    // A 32-long recording transition that counts its live instances in iLive; the test deletes it
    // itself at the end.
    CRecordingTransition* pkHanded = new CRecordingTransition(32, false, &iLive);

    // The table's type replaces it.
    Cmd kReplaced(pkHanded, ID(10), uB_String());
    kReplaced.SetDestinationObjectID(ID(11));
    // The built blend takes this time, which is why a step of 16 ends it.
    kReplaced.SetTransitionTime(16);
    Run(kReplaced);
    EXPECT_FALSE(pkHanded->IsActive());
    EXPECT_EQ(kReplaced.GetTransition(), nullptr);
    Tick(16);
    // The handed-in transition was neither started nor deleted.
    EXPECT_EQ(iLive, 1);

    // Outside the table: the handed-in one runs; the command forgets it.
    Probe("source2", &Root(), 0, 0, 400, 300, 20);
    Cmd kUsed(pkHanded, ID(20), uB_String());
    kUsed.SetDestinationObjectID(ID(11));
    // Type 77 is outside the table, so nothing is built and the handed-in transition is used.
    kUsed.SetTransitionType(static_cast<Cmd::TransitionType_t>(77));
    Run(kUsed);
    EXPECT_TRUE(pkHanded->IsActive());
    EXPECT_EQ(kUsed.GetTransition(), nullptr);
    // Starting it called Init exactly once.
    EXPECT_EQ(pkHanded->m_akCalls, std::vector<std::string>{"Init"});
    // Refused while it runs: kept, not deleted.
    Cmd kBusy(pkHanded, ID(20), uB_String());
    kBusy.SetDestinationObjectID(ID(11));
    kBusy.SetTransitionType(static_cast<Cmd::TransitionType_t>(77));
    Run(kBusy);
    // Unlike a refused built transition, a refused handed-in one stays with the command.
    EXPECT_EQ(kBusy.GetTransition(), pkHanded);
    // The handed-in transition's own time of 32 ends it and deletes source 20.
    Tick(32);
    EXPECT_FALSE(pkHanded->IsActive());
    EXPECT_EQ(Root().GetObjectByID(ID(20), false), nullptr);
    // It is still alive after its end, so the test deletes it itself.
    EXPECT_EQ(iLive, 1);
    delete pkHanded;

    // Nothing handed in, type outside the table: the destination is placed, nothing starts.
    Probe("source3", &Root(), 0, 0, 400, 300, 30);
    // Type 23 with nothing handed in: the destination is placed, but no transition starts.
    Cmd kNothing(static_cast<Cmd::TransitionType_t>(23), ID(30), ID(11));
    Run(kNothing);
    EXPECT_FALSE(InputOff());
    EXPECT_FALSE(CGUITransitionBase::IsInTransition(Root().GetObjectByID(ID(30), false)));
}

// Through the command handler, as a button would queue it.
TEST_F(GUITransitionCmdTest, RunsOnceFromTheCommandHandler)
{
    CGUI::ms_bRunning = false;
    Probe("source", &Root(), 0, 0, 400, 300, 10);
    Probe("dest", &Root(), 0, 0, 400, 300, 11);
    CGUICommandHandler& rkHandler = CGUIComponentManager::GetInstance().GetCommandHandler();
    // Execute only queues the command; the Process call runs it in one pass.
    rkHandler.Execute(CGUICommandPtr(new Cmd(Cmd::DISSOLVE, ID(10), ID(11), 1000)));
    rkHandler.Process();
    EXPECT_TRUE(InputOff());
    // 22 steps of 47 make 1034, past the dissolve's time of 1000.
    for (int i = 0; i < 22; ++i)
        Tick(47);
    EXPECT_FALSE(InputOff());
    EXPECT_EQ(Root().GetObjectByID(ID(10), false), nullptr);
    // The handler used here is dropped so that no queued state reaches the next test.
    CGUICommandHandler::DeleteInstance();
}

// ---- stream record ----

// Written with its class ID and read back through the factory manager, in XML and binary.
TEST_F(GUITransitionCmdTest, StreamsThroughTheFactoryManager)
{
    // The member reader is dropped before the round trips, which supply a reader and writer for
    // each format.
    m_pkReader.reset();
    Cmd* pkCmd = new Cmd(Cmd::LEAVE_TO_RIGHT, ID(33), U("dialogs/next"), 750);
    // The smart pointer owns the command; the raw pointer is kept only for the setters.
    CGUICommandPtr kCmd(pkCmd);
    pkCmd->SetEasing(CGUIEasing::EASE_OUT_BOUNCE);
    pkCmd->SetDestinationObjectID(ID(44));
    // The additional command is streamed with the record and must come back as a transition
    // command.
    pkCmd->AddAdditionalCmd(CGUICommandPtr(new Cmd(Cmd::DISSOLVE, ID(1), U("x"))), true);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // WriteCommandToFile writes the class ID, which lets LoadCommandFromStream build the right
        // class on reading.
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& rk) { rk.WriteCommandToFile(kCmd); });
        CGUICommandPtr pkRead;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkRead = Manager().LoadCommandFromStream(); });
        const Cmd* pk = dynamic_cast<const Cmd*>(pkRead.RawPtr());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetTransitionType(), Cmd::LEAVE_TO_RIGHT);
        EXPECT_EQ(pk->GetEasing(), CGUIEasing::EASE_OUT_BOUNCE);
        EXPECT_EQ(pk->GetTransitionTime(), 750u);
        EXPECT_EQ(pk->GetSourceObjectID(), ID(33));
        EXPECT_EQ(pk->GetDestinationObjectID(), NO_HANDLE) << "the destination ID is not streamed";
        EXPECT_EQ(ToStdString(pk->GetDestinationFileName()), "dialogs/next");
        ASSERT_EQ(pk->GetNumberOfAdditionalCmds(), 1u);
        EXPECT_NE(dynamic_cast<const Cmd*>(pk->GetAdditionalCmd(0).RawPtr()), nullptr);
    }
}

// Version 1 has no easing: the command keeps EASE_LINEAR. Versions 0 and 3 fail in the header.
TEST_F(GUITransitionCmdTest, ReadsVersionOneAndRefusesOthers)
{
    Cmd* pkCmd = new Cmd(Cmd::PUSH_FROM_TOP, ID(5), U("next"), 300);
    CGUICommandPtr kCmd(pkCmd);
    pkCmd->SetEasing(CGUIEasing::EASE_IN_CIRC);
    // The XML record is written at class version 2 with the easing line; the two asserts below
    // make sure the edits in WithVersion find the text they replace.
    const std::string kV2 = WriteXmlWithClassID(*pkCmd);
    const std::string kEasingLine = "<EasingType>" + std::to_string(CGUIEasing::EASE_IN_CIRC) + "</EasingType>\n";
    ASSERT_NE(kV2.find(kEasingLine), std::string::npos) << kV2;
    ASSERT_NE(kV2.find("<ClassVersion>2</ClassVersion>"), std::string::npos) << kV2;
    // The streaming file is reset on both the normal and the throwing path, so the reader never
    // keeps a source that is about to go away.
    auto Read = [&](const std::string& kBytes) {
        CMemorySource kSource(kBytes);
        m_pkReader->SetStreamingFile(kSource.File());
        CGUICommandPtr pk;
        try
        {
            pk = Manager().LoadCommandFromStream();
        }
        catch (...)
        {
            m_pkReader->ResetStreamingFile();
            throw;
        }
        m_pkReader->ResetStreamingFile();
        return pk;
    };
    auto WithVersion = [&](int iVersion, bool bEasing) {
        std::string k = kV2;
        // 30 is the length of "<ClassVersion>2</ClassVersion>": 14 for the opening tag, 1 for the
        // digit and 15 for the closing tag.
        k.replace(k.find("<ClassVersion>2</ClassVersion>"), 30, "<ClassVersion>" + std::to_string(iVersion) + "</ClassVersion>");
        // Versions without easing have the easing line removed from the record.
        if (!bEasing)
            k.erase(k.find(kEasingLine), kEasingLine.size());
        return k;
    };

    CGUICommandPtr pkV1 = Read(WithVersion(1, false));
    const Cmd* pk = dynamic_cast<const Cmd*>(pkV1.RawPtr());
    ASSERT_NE(pk, nullptr);
    // With no easing in the record, the command keeps the default from its constructor.
    EXPECT_EQ(pk->GetEasing(), CGUIEasing::EASE_LINEAR);
    EXPECT_EQ(pk->GetTransitionType(), Cmd::PUSH_FROM_TOP);
    EXPECT_EQ(pk->GetTransitionTime(), 300u);
    EXPECT_EQ(pk->GetSourceObjectID(), ID(5));

    // The unedited version 2 record keeps the easing it was written with.
    EXPECT_EQ(dynamic_cast<const Cmd*>(Read(kV2).RawPtr())->GetEasing(), CGUIEasing::EASE_IN_CIRC);
    // Version 3 is refused even with the easing line present, and version 0 without it; both throw
    // CGUIStreamingException.
    EXPECT_THROW(Read(WithVersion(3, true)), CGUIStreamingException);
    EXPECT_THROW(Read(WithVersion(0, false)), CGUIStreamingException);
}
}  // namespace
