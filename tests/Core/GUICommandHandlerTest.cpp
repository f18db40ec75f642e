// The command handler: queue order by priority and hand-in, delays and idle time on a controlled
// clock, the working-queue limit, failing commands, removal by identity, wake-ups and the dumps.
#include "Command/CommandTestSupport.h"
#include "CountingInputMedia.h"
#include "GUIMouseEvent.h"
#include "Streaming/StreamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Names;

// Throws from Do after logging its run.
class CThrowingCmd : public CTestCmd
{
public:
    explicit CThrowingCmd(const std::string& kName, bool bFinished = true) : CTestCmd(kName, 0, 0, bFinished) {}
    void Do() override
    {
        CTestCmd::Do();
        throw std::runtime_error("failed");
    }
};

// As the base library's formatted printing writes "%p".
std::string Address(const void* pk) { return ToStdString(uB_String(pk)); }

const std::string kThrowingName = "(anonymous namespace)::CThrowingCmd";

class GUICommandHandlerTest : public CCommandFixture
{
};
}  // namespace

// Commands handed in during one pass run by ascending priority, equal priorities in hand-in order.
TEST_F(GUICommandHandlerTest, DueCommandsRunByPriorityThenHandInOrder)
{
    struct Case
    {
        const char* pcName;
        std::vector<std::pair<std::string, uB_UInt>> akHandedIn;  // name, priority
        Names akExpected;
    };
    const std::vector<Case> akCases = {
        {"1 then 0", {{"one", 1}, {"zero", 0}}, {"zero", "one"}},
        {"0 then 1", {{"zero", 0}, {"one", 1}}, {"zero", "one"}},
        {"equal priorities", {{"a", 4}, {"b", 4}, {"c", 4}, {"d", 4}}, {"a", "b", "c", "d"}},
        {"mixed", {{"a", 3}, {"b", 1}, {"c", 3}, {"d", 0}, {"e", 1}, {"f", 0xFFFFFFFFu}, {"g", 3}},
         {"d", "b", "e", "a", "c", "g", "f"}},
    };
    uB_UInt uiNow = 0;
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        for (const auto& kIn : k.akHandedIn)
            EXPECT_TRUE(Commands().Execute(CGUICommandPtr(Cmd(kIn.first, kIn.second))));
        PassAt(uiNow += 16);
        EXPECT_EQ(Ran(), k.akExpected);
        PassAt(uiNow += 16);
        EXPECT_EQ(Ran(), Names{}) << "finished commands are dropped";
    }
}

// A command queued by a click that the real event handler delivers runs in that same pass; one
// whose delay runs out in a pass runs in the following one.
TEST_F(GUICommandHandlerTest, ClickCommandRunsInTheSamePassAndDelayedOneInTheNext)
{
    CProbe* pkButton = Probe("button", &Root(), 10, 10, 100, 50, 2);
    Refresh();
    pkButton->OnCall("Click", [] {
        Commands().Execute(CGUICommandPtr(Cmd("now")));
        Commands().Execute(CGUICommandPtr(Cmd("later", 0, 300)));
    });
    PassAt(1000);  // the events come within this pass
    std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_LBUTTONDOWN, 20, 20, false, false, 0, 0.0f));
    Handler().HandleEvent(pkDown.get());
    std::unique_ptr<CGUIEvent> pkUp(new CGUIMouseEvent(ET_LBUTTONUP, 20, 20, false, false, 0, 0.0f));
    Handler().HandleEvent(pkUp.get());
    const Names akCallbacks = m_kLog.Take();
    ASSERT_NE(std::find(akCallbacks.begin(), akCallbacks.end(), "button.Click(20,20)"), akCallbacks.end());
    EXPECT_EQ(Ran(), Names{}) << "nothing runs inside the event callback";
    Commands().Process();
    EXPECT_EQ(Ran(), Names{"now"});
    EXPECT_EQ(Commands().GetIdleTime(), 300u);

    PassAt(1200);
    EXPECT_EQ(Ran(), Names{});
    EXPECT_EQ(Commands().GetIdleTime(), 100u);
    PassAt(1300);
    EXPECT_EQ(Ran(), Names{}) << "the delay ran out in this pass";
    EXPECT_EQ(Commands().GetIdleTime(), 0u) << "so the next pass comes without waiting";
    PassAt(1300);
    EXPECT_EQ(Ran(), Names{"later"});
    EXPECT_EQ(Commands().GetIdleTime(), 1000u);
}

TEST_F(GUICommandHandlerTest, IdleTimeIsTheNearestDelayAtMostOneSecond)
{
    EXPECT_EQ(Commands().GetIdleTime(), 1000u) << "empty queues";
    CGUICommandPtr pkFar(Cmd("far", 0, 5000));
    Commands().Execute(pkFar);
    EXPECT_EQ(Commands().GetIdleTime(), 1000u) << "never more than a second";
    Commands().Execute(CGUICommandPtr(Cmd("near", 0, 300)));
    EXPECT_EQ(Commands().GetIdleTime(), 300u) << "before any pass";
    PassAt(100);
    EXPECT_EQ(Commands().GetIdleTime(), 200u);
    Commands().Execute(CGUICommandPtr(Cmd("due")));
    EXPECT_EQ(Commands().GetIdleTime(), 0u) << "a due command";
    PassAt(100);
    EXPECT_EQ(Ran(), Names{"due"});
    EXPECT_EQ(Commands().GetIdleTime(), 200u);
}

// Elapsed time is taken in 32-bit unsigned arithmetic, so the timer's wrap changes nothing.
TEST_F(GUICommandHandlerTest, DelaysCountDownAcrossTheTimerWrap)
{
    m_pkTimer->m_uiNow = 0xFFFFFF00u;
    Commands().Execute(CGUICommandPtr(Cmd("wrapped", 0, 400)));
    PassAt(0xFFFFFF00u + 100u);
    EXPECT_EQ(Commands().GetIdleTime(), 300u);
    PassAt(0xFFFFFF00u + 300u);  // 0x2C after the wrap
    EXPECT_EQ(Commands().GetIdleTime(), 100u) << "200 ms elapsed across the wrap";
    PassAt(0xFFFFFF00u + 400u);
    PassAt(0xFFFFFF00u + 401u);
    EXPECT_EQ(Ran(), Names{"wrapped"});
}

// With the working queue full of unfinished commands a further one of their priority waits; one of
// a smaller priority value runs in the next pass and pushes the last of the full queue back.
TEST_F(GUICommandHandlerTest, FullWorkingQueueLetsOnlyASmallerPriorityIn)
{
    std::vector<CTestCmd*> apkBusy;
    for (int i = 0; i < 100; ++i)
    {
        apkBusy.push_back(Cmd("busy" + std::to_string(i), 5, 0, false));
        Commands().Execute(CGUICommandPtr(apkBusy.back()));
    }
    PassAt(10);
    EXPECT_EQ(Ran().size(), 100u);

    CTestCmd* pkWaiting = Cmd("waiting", 5);
    const CGUICommandPtr pkWaitingPtr(pkWaiting);  // read after it has run
    Commands().Execute(pkWaitingPtr);
    PassAt(20);
    EXPECT_EQ(Ran().size(), 100u);
    EXPECT_EQ(pkWaiting->m_iRuns, 0) << "the working queue holds 100";

    Commands().Execute(CGUICommandPtr(Cmd("urgent", 0)));
    PassAt(30);
    const Names akRan = Ran();
    ASSERT_EQ(akRan.size(), 100u);
    EXPECT_EQ(akRan.front(), "urgent");
    EXPECT_EQ(akRan.back(), "busy98");
    EXPECT_EQ(apkBusy[99]->m_iRuns, 2) << "the last of the 100 went back to the waiting queue";
    EXPECT_EQ(pkWaiting->m_iRuns, 0);
    CTraceCapture kTrace;
    Commands().DumpQueues();
    EXPECT_TRUE(Logged(kTrace, "DEBUG: CGUICommandHandler::DumpQueues:   Waiting: 2, Working: 99.\n"));

    PassAt(40);
    EXPECT_EQ(Ran().size(), 100u);
    EXPECT_EQ(apkBusy[99]->m_iRuns, 3) << "back in the freed place";
    EXPECT_EQ(pkWaiting->m_iRuns, 0);

    apkBusy[0]->SetToBeFinished(true);
    PassAt(50);  // busy0 runs once more, finishes and leaves
    PassAt(60);
    EXPECT_EQ(pkWaiting->m_iRuns, 1) << "runs once there is room";
}

// An unfinished command runs in every pass; one that gives itself 500 ms runs again about 500 ms
// later, and the delay set from within its Do re-sorts the queue.
TEST_F(GUICommandHandlerTest, UnfinishedCommandRunsEveryPassOrAfterTheDelayItSets)
{
    CTestCmd* pkRepeat = Cmd("repeat", 0, 0, false);
    pkRepeat->m_iUnfinishedRuns = 3;
    Commands().Execute(CGUICommandPtr(pkRepeat));
    for (uB_UInt t = 10; t <= 50; t += 10)
        PassAt(t);
    EXPECT_EQ(Ran(), (Names{"repeat", "repeat", "repeat"})) << "until it finishes";

    std::vector<uB_UInt> auiRunTimes;
    CTestCmd* pkSelfTimed = Cmd("self-timed", 0, 0, false);
    pkSelfTimed->m_kAction = [&](CTestCmd& rk) {
        auiRunTimes.push_back(m_pkTimer->m_uiNow);
        if (rk.m_iRuns == 1)
            rk.SetTimeUntilNextExecution(500);
        else
            rk.SetToBeFinished(true);
    };
    Commands().Execute(CGUICommandPtr(pkSelfTimed));
    for (uB_UInt t = 1000; t <= 2000; t += 10)
        PassAt(t);
    ASSERT_EQ(auiRunTimes.size(), 2u);
    EXPECT_EQ(auiRunTimes[0], 1000u);
    EXPECT_GE(auiRunTimes[1], 1500u);
    EXPECT_LE(auiRunTimes[1], 1510u) << "the pass after the delay ran out";
}

// A queued command's new priority takes effect at the next pass.
TEST_F(GUICommandHandlerTest, PriorityChangedWhileQueuedReordersTheQueue)
{
    CGUICommandPtr pkA(Cmd("a", 1, 100));
    CGUICommandPtr pkB(Cmd("b", 2, 100));
    Commands().Execute(pkA);
    Commands().Execute(pkB);
    PassAt(50);
    pkB->SetPriority(0);
    EXPECT_EQ(pkB->GetPriority(), 0u);
    PassAt(100);
    PassAt(110);
    EXPECT_EQ(Ran(), (Names{"b", "a"}));
}

// A throwing Do is logged with the command's address and class, treated as finished and
// dropped; its additional commands do not run, and the commands after it still run.
TEST_F(GUICommandHandlerTest, ThrowingCommandIsLoggedFinishedAndTheRestRun)
{
    CTraceCapture kTrace;
    CThrowingCmd* pkThrowing = new CThrowingCmd("throws", false);
    pkThrowing->AddAdditionalCmd(CGUICommandPtr(Cmd("after throws")), false);
    CGUICommandPtr pkThrowingPtr(pkThrowing);
    CTestCmd* pkFailingTail = Cmd("failing tail");
    pkFailingTail->AddAdditionalCmd(CGUICommandPtr(new CThrowingCmd("tail throws")), false);
    pkFailingTail->AddAdditionalCmd(CGUICommandPtr(Cmd("after tail")), false);
    CGUICommandPtr pkFailingTailPtr(pkFailingTail);

    Commands().Execute(CGUICommandPtr(Cmd("first")));
    Commands().Execute(pkThrowingPtr);
    Commands().Execute(pkFailingTailPtr);
    Commands().Execute(CGUICommandPtr(Cmd("last")));
    PassAt(10);
    EXPECT_EQ(Ran(), (Names{"first", "throws", "failing tail", "tail throws", "last"}));
    EXPECT_TRUE(pkThrowing->IsFinished()) << "an unfinished command that throws counts as finished";
    EXPECT_FALSE(Commands().IsCommandInQueue(pkThrowingPtr));
    EXPECT_FALSE(Commands().IsCommandInQueue(pkFailingTailPtr));
    EXPECT_TRUE(Logged(kTrace, "DEBUG: CGUICommandHandler::Process: Caught an exception from command #" +
                                   Address(pkThrowing) + " (" + kThrowingName + ")\n"));
    EXPECT_TRUE(Logged(kTrace, "DEBUG: CGUICommandHandler::Process: Caught an exception from command #" +
                                   Address(pkFailingTail) + " (CTestCmd)\n"))
        << "a throwing additional command is reported under the command that ran it";
    PassAt(20);
    EXPECT_EQ(Ran(), Names{});
}

// Finding and removing match the command object: every entry of it goes, commands of the same
// priority stay.
TEST_F(GUICommandHandlerTest, RemoveAndFindMatchTheCommandObjectOnly)
{
    CGUICommandPtr pkTwice(Cmd("twice", 0, 0, false));
    CGUICommandPtr pkSamePriority(Cmd("same priority"));
    CGUICommandPtr pkWorking(Cmd("working", 0, 0, false));
    CGUICommandPtr pkNeverQueued(Cmd("never queued"));
    Commands().Execute(pkWorking);
    PassAt(10);
    EXPECT_EQ(Ran(), Names{"working"});
    Commands().Execute(pkTwice);
    Commands().Execute(pkSamePriority);
    Commands().Execute(pkTwice);

    EXPECT_TRUE(Commands().IsCommandInQueue(pkTwice));
    EXPECT_TRUE(Commands().IsCommandInQueue(pkWorking)) << "found in the working queue";
    EXPECT_FALSE(Commands().IsCommandInQueue(pkNeverQueued)) << "an equal priority is no match";
    EXPECT_FALSE(Commands().IsCommandInQueue(CGUICommandPtr()));

    Commands().RemoveCommand(pkTwice);
    EXPECT_FALSE(Commands().IsCommandInQueue(pkTwice)) << "both entries are gone";
    EXPECT_TRUE(Commands().IsCommandInQueue(pkSamePriority));
    Commands().RemoveCommand(pkNeverQueued);
    PassAt(20);
    EXPECT_EQ(Ran(), (Names{"working", "same priority"}));

    Commands().RemoveCommand(pkWorking);
    EXPECT_FALSE(Commands().IsCommandInQueue(pkWorking));
    PassAt(30);
    EXPECT_EQ(Ran(), Names{});
    EXPECT_EQ(pkTwice->GetPriority(), pkSamePriority->GetPriority()) << "the case needs equal priorities";
}

// Process keeps its own reference while a command runs: a command whose every other reference
// goes during its Do is not freed under it.
TEST_F(GUICommandHandlerTest, CommandRemovedDuringItsOwnDoLivesUntilItReturns)
{
    struct Case
    {
        const char* pcName;
        std::function<void(CTestCmd&)> kRemove;
    };
    const std::vector<Case> akCases = {
        {"removes itself", [](CTestCmd& rk) { Commands().RemoveCommand(CGUICommandPtr(&rk)); }},
        {"empties the queues", [](CTestCmd&) { Commands().DeInit(); }},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        const int iLive = CTestCmd::Live();
        CTestCmd* pk = Cmd("self", 0, 0, false);
        pk->m_kAction = [&k](CTestCmd& rk) {
            k.kRemove(rk);
            rk.m_kName = "still here";  // touches the object after the queue let go of it
            CCommandLog::Get().Add(rk.m_kName);
        };
        CGUICommandPtr pkLater(Cmd("later"));
        pk->AddAdditionalCmd(pkLater, false);
        Commands().Execute(CGUICommandPtr(pk));
        Commands().Execute(pkLater);
        PassAt(10);
        EXPECT_EQ(Ran().at(1), "still here");
        EXPECT_EQ(CTestCmd::Live(), iLive + 1) << "freed after its Do; only the test's own command lives";
    }
}

TEST_F(GUICommandHandlerTest, EmptyPointersAreRefusedWithWarnings)
{
    CTraceCapture kTrace;
    EXPECT_FALSE(Commands().Execute(CGUICommandPtr()));
    EXPECT_TRUE(Logged(kTrace, "WARNING: CGUICommandHandler::Execute: Command pointer is NULL.\n"));
    Commands().SetTimeUntilNextExecution(nullptr, 5);
    EXPECT_TRUE(Logged(kTrace, "WARNING: CGUICommandHandler::SetTimeUntilNextExecution: Command pointer is NULL.\n"));
    Commands().SetPriority(nullptr, 5);
    EXPECT_TRUE(Logged(kTrace, "WARNING: CGUICommandHandler::SetPriority: Command pointer is NULL.\n"));
    EXPECT_EQ(Commands().GetIdleTime(), 1000u) << "nothing was queued";
}

// Only a running main loop is woken: before the running flag is set nothing calls StopIdle,
// while it is set every Execute does.
TEST_F(GUICommandHandlerTest, ExecuteWakesTheMainLoopOnlyWhileItRuns)
{
    CCountingInputMedia* pkMedia = new CCountingInputMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkMedia);
    Commands().Execute(CGUICommandPtr(Cmd("before")));
    EXPECT_EQ(pkMedia->m_iStopIdle.load(), 0);
    CGUI::ms_bRunning = true;
    Commands().Execute(CGUICommandPtr(Cmd("running 1")));
    Commands().Execute(CGUICommandPtr(Cmd("running 2", 0, 100)));
    EXPECT_EQ(pkMedia->m_iStopIdle.load(), 2);
    EXPECT_FALSE(Commands().Execute(CGUICommandPtr()));
    EXPECT_EQ(pkMedia->m_iStopIdle.load(), 2) << "a refused command wakes nobody";
    CGUI::ms_bRunning = false;
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}

TEST_F(GUICommandHandlerTest, DumpsListBothQueues)
{
    CGUICommandPtr pkWorking(Cmd("working", 7, 0, false));
    CGUICommandPtr pkWaiting(new CThrowingCmd("waiting"));
    Commands().Execute(pkWorking);
    PassAt(10);
    Commands().SetTimeUntilNextExecution(pkWaiting.RawPtr(), 250);
    Commands().Execute(pkWaiting);

    CTraceCapture kTrace;
    Commands().DumpQueues();
    Commands().DumpCommands();
    const std::string kPrefix = "DEBUG: CGUICommandHandler::DumpCommands: Command #";
    const Names akExpected = {
        "DEBUG: CGUICommandHandler::DumpQueues:   Waiting: 1, Working: 1.\n",
        "DEBUG: Waiting Queue: \n",
        kPrefix + Address(pkWaiting.RawPtr()) + " NextExec=250 Prio=0 (" + kThrowingName + ")\n",
        "DEBUG: Working Queue: \n",
        kPrefix + Address(pkWorking.RawPtr()) + " NextExec=0 Prio=7 (CTestCmd)\n",
    };
    EXPECT_EQ(kTrace.Lines(), akExpected);
    Commands().DeInit();
    kTrace.Clear();
    Commands().DumpQueues();
    EXPECT_EQ(kTrace.Lines(), Names{"DEBUG: CGUICommandHandler::DumpQueues:   Waiting: 0, Working: 0.\n"});
}

// The root object's destructor releases every queued command.
TEST_F(GUICommandHandlerTest, RootDestructionReleasesQueuedCommands)
{
    const int iLive = CTestCmd::Live();
    Commands().Execute(CGUICommandPtr(Cmd("waiting", 0, 100)));
    Commands().Execute(CGUICommandPtr(Cmd("working", 0, 0, false)));
    PassAt(10);
    EXPECT_EQ(CTestCmd::Live(), iLive + 2);
    m_pkRoot.reset();
    EXPECT_EQ(CTestCmd::Live(), iLive);
    EXPECT_EQ(Commands().GetIdleTime(), 1000u);
}
