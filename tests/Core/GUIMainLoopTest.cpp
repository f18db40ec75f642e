// The main loop: the order of one pass, the idle time, the stages that catch and the ones that
// end the loop, quitting (also from a signal) and the software cursor hooks.
#include "ResourceIds.h"
#include "GUIFakeMouseCursor.h"
#include "GUIFileSysWrap.h"
#include "GUIMouseEvent.h"
#include "LoopTestSupport.h"
#include "TraceCapture.h"

#include <algorithm>
#include <csignal>
#include <thread>

namespace
{

// Adds two helpers to CLoopFixture, whose root, fake media, timer, profiler, graphics and resource
// members every test here drives: one builds pointer moves for the input queue, the other pulls
// error messages out of a trace capture.
class GUIMainLoopTest : public CLoopFixture
{
protected:
    // Builds a move to (x, y) with no buttons held; an event pushed into m_akEvents is freed by
    // the pass that takes it, one handed straight to the event handler is the caller's to delete.
    CGUIEvent* MouseMove(int x, int y) { return new CGUIMouseEvent(ET_MOUSEMOVE, x, y, false, false, 0, 0.0f); }
    // Error lines without their source position.
    std::vector<std::string> ErrorLines(const CTraceCapture& rkCapture)
    {
        std::vector<std::string> ak;
        for (const std::string& k : rkCapture.Lines())
        {
            // Everything before the "ERROR: " marker is cut, so the result can be compared with
            // whole expected messages whatever the trace puts in front; lines without the marker
            // are dropped.
            const size_t tAt = k.find("ERROR: ");
            if (tAt != std::string::npos)
                ak.push_back(k.substr(tAt));
        }
        return ak;
    }
};
}  // namespace

// Gives every service work for one pass, so each stage of RunOnce leaves its name in the log and
// the order of the names is the order of the pass.
TEST_F(GUIMainLoopTest, OnePassDrivesEveryServiceInItsOrder)
{
    // With profiling active and logging on, the profiler's reads show up as the "profiler"
    // entries: before the wait, after it, and at the end of the pass.
    m_pkProfiler->SetActive(true);
    m_pkProfiler->SetCPUProfilingActive(true);
    m_pkProfiler->m_bLog = true;
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // A queued command, an animation of interval 0, a pending data-pool notification and a
    // connection give the command, timer, notification and connection stages something to do in
    // this pass.
    rk.GetCommandHandler().Execute(CGUICommandPtr(new CLoggingCommand()));
    CLoggingAnimatable kAnimatable;
    m_pkTimer->AddAnimationCallback(0, &kAnimatable);
    CGUIDataPool::Register(DP(1), &LoggingNotification);
    // Registering before the Set is what leaves a notification pending for the pass to serve.
    CGUIDataPool::Set(DP(1), CGUIValue(7), 0, 0);
    CLoggingDevice kDevice;
    rk.GetConnectionHandler().AddConnection(&kDevice);
    // Empties the log so it starts with the pass itself.
    TakeLog();

    // RunOnce answers true while the loop is to go on.
    EXPECT_TRUE(m_pkRoot->RunOnce());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"profiler", "wait", "profiler", "event handling", "command",
                                                   "timer", "notification", "connection", "redraw", "prefetch",
                                                   "profiler"}));
    // Nothing is due any more and the pass took no time: the next pass may wait for the timer.
    m_pkRoot->RunOnce();
    // The fake media wrapper records each wait, so two passes leave two entries and [1] is the
    // wait the first pass left behind.
    ASSERT_EQ(m_pkMedia->m_auiWaits.size(), 2u);
    EXPECT_EQ(m_pkMedia->m_auiWaits[1], 0u) << "a timer entry of interval 0 is due on every pass";
    // The animatable and the device live on the stack and are taken out of the services before
    // they go out of scope.
    m_pkTimer->RemoveAnimationCallback(&kAnimatable);
    rk.GetConnectionHandler().RemoveConnection(&kDevice);
}

TEST_F(GUIMainLoopTest, APassWithoutEventStillHandsNullToTheEventHandlerAndAnEventIsOfferedToTheTree)
{
    // With nothing queued the stages without work stay out of the log, but event handling still
    // runs, followed by redraw and prefetch.
    m_pkRoot->RunOnce();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"wait", "event handling", "redraw", "prefetch"}));

    // The event handler keeps the pointer position of a move: the pass handed the event on.
    m_pkMedia->m_akEvents.push_back(MouseMove(33, 44));
    m_pkRoot->RunOnce();
    uB_UInt x = 0, y = 0;
    // GetLastMousePos giving 33, 44 shows that the pass handed the queued move on to the event
    // handler.
    CGUIComponentManager::GetInstance().GetEventHandler().GetLastMousePos(x, y);
    EXPECT_EQ(x, 33u);
    EXPECT_EQ(y, 44u);
}

// What the next pass waits, from what the pass before left behind. The pass takes D ms: the clock
// moves on during the prefetch.
TEST_F(GUIMainLoopTest, TheNextWaitIsTheSoonestDueServiceLessThePassTime)
{
    // One row: when the timer entry and the command are due, whether the prefetch leaves a
    // notification pending, the ms the pass takes, and the wait the next pass must record.
    struct Case
    {
        const char* pcName;
        uB_UInt uiTimer;     // 0: no timer entry
        uB_UInt uiCommand;   // 0: no command queued
        bool bNotification;  // a notification is still pending after the pass
        uB_UInt uiPassTime;
        uB_UInt uiExpectedWait;
    };
    // Worked rows: with the timer due in 200 ms and a 20 ms pass the wait is 200 - 20 = 180. With
    // the command due in 150 ms and a 50 ms pass it is 150 - 50 = 100. With nothing due the 1000
    // ms default less a 30 ms pass gives 970. A 90 ms pass past a 40 ms timer gives 0, not a
    // negative wait.
    const Case akCases[] = {
        {"all idle", 0, 0, false, 0, 1000},
        {"all idle, pass of 30 ms", 0, 0, false, 30, 970},
        {"timer soonest", 200, 500, false, 20, 180},
        {"command soonest", 400, 150, false, 50, 100},
        {"pass longer than the soonest", 40, 0, false, 90, 0},
        {"pending notification", 300, 0, true, 0, 0},
    };
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // A fresh animatable each row; it is removed at the end of the row before it leaves scope.
        CLoggingAnimatable kAnimatable;
        if (rkCase.uiTimer != 0)
            m_pkTimer->AddAnimationCallback(rkCase.uiTimer, &kAnimatable);
        CLoggingCommand* pkCommand = nullptr;
        if (rkCase.uiCommand != 0)
        {
            pkCommand = new CLoggingCommand();
            // The command is due in uiCommand ms, which is what the wait of the next pass is
            // measured against.
            pkCommand->SetTimeUntilNextExecution(rkCase.uiCommand);
            rk.GetCommandHandler().Execute(CGUICommandPtr(pkCommand));
        }
        const uB_UInt uiPassTime = rkCase.uiPassTime;
        const bool bNotification = rkCase.bNotification;
        // The prefetch is the last stage, so moving the clock there makes the whole pass appear to
        // take uiPassTime ms. Writing DP(1) there leaves a notification that the next pass must
        // serve at once, which is why that row expects a wait of 0.
        m_pkResources->m_kOnPrefetch = [this, uiPassTime, bNotification] {
            m_pkTimer->m_uiNow += uiPassTime;
            if (bNotification)
                CGUIDataPool::Set(DP(1), CGUIValue(static_cast<uB_Int>(m_pkTimer->m_uiNow)), 0, 0);
        };
        if (bNotification)
            CGUIDataPool::Register(DP(1), &LoggingNotification);
        // Cleared so the first pass's wait is [0] and the one it leaves behind is [1].
        m_pkMedia->m_auiWaits.clear();
        m_pkRoot->RunOnce();
        // Removed before the second pass, so that pass neither moves the clock again nor leaves
        // another notification.
        m_pkResources->m_kOnPrefetch = nullptr;
        m_pkRoot->RunOnce();
        ASSERT_EQ(m_pkMedia->m_auiWaits.size(), 2u);
        EXPECT_EQ(m_pkMedia->m_auiWaits[1], rkCase.uiExpectedWait);
        if (rkCase.uiTimer != 0)
            m_pkTimer->RemoveAnimationCallback(&kAnimatable);
        // Returns the command handler and the data pool to idle, so the next row starts with
        // nothing due.
        rk.GetCommandHandler().DeInit();
        CGUIDataPool::UnregisterCallback(DP(1));
        CGUIDataPool::ProcessNotifications();
    }
}

// The loop's starting state exists only once per process, so the check runs in a child process.
TEST_F(GUIMainLoopTest, TheFirstPassOfTheProgramDoesNotWait)
{
    // Only a fresh process shows the loop's initial state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The "threadsafe" style re-runs the test binary for the child, so the child starts fresh. It
    // exits with 0 only if its one pass recorded exactly one wait and that wait is 0, although a
    // 500 ms animation is pending. std::_Exit leaves without running destructors or exit handlers.
    EXPECT_EXIT(
        {
            m_pkTimer->AddAnimationCallback(500, new CLoggingAnimatable());  // something to wait for
            m_pkRoot->RunOnce();
            std::_Exit(m_pkMedia->m_auiWaits.size() == 1 && m_pkMedia->m_auiWaits[0] == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A failing stage of the table is logged once and the rest of the pass still runs.
TEST_F(GUIMainLoopTest, AFailingStageIsLoggedAndThePassGoesOn)
{
    // One row: the stage made to fail, the single error line it must leave, and the stage names
    // the log must still show after it.
    struct Case
    {
        const char* pcStage;
        const char* pcMessage;
        std::vector<std::string> akAfter;  // what the pass still did after the failure
    };
    // The rows follow the order of the pass, and each akAfter is the rest of the pass after that
    // stage. No command is queued, so "command" appears in no row.
    const std::vector<Case> akCases = {
        {"event handling", "ERROR: CGUI::RunOnce: Caught an exception during event handling.\n",
         {"timer", "notification", "connection", "redraw", "prefetch"}},
        {"timer", "ERROR: CGUI::RunOnce: Caught an exception during timer processing.\n",
         {"notification", "connection", "redraw", "prefetch"}},
        {"notification", "ERROR: CGUI::RunOnce: Caught an exception during DataPool processing.\n",
         {"connection", "redraw", "prefetch"}},
        {"connection", "ERROR: CGUI::RunOnce: Caught an exception during Connection processing.\n",
         {"redraw", "prefetch"}},
        {"redraw", "ERROR: CGUI::RunOnce: An error occurred while redrawing the GUI.\n", {"prefetch"}},
    };
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcStage);
        const std::string kStage = rkCase.pcStage;
        // Each hook throws only for the stage of the current row, so exactly one stage fails in
        // each pass.
        const auto kThrow = [kStage](const char* pcHere) {
            if (kStage == pcHere)
                throw std::runtime_error(pcHere);
        };
        // The root's focus hook runs inside event handling, so a throw there fails that stage.
        m_pkRoot->m_kOnFocusAny = [kThrow] { kThrow("event handling"); };
        CLoggingAnimatable kAnimatable;
        kAnimatable.m_kOnAnimate = [kThrow] { kThrow("timer"); };
        m_pkTimer->AddAnimationCallback(0, &kAnimatable);
        // The data-pool callback takes no captures, so the stage reaches it through a static
        // string and not a capture.
        static std::string s_kStage;
        s_kStage = kStage;
        CGUIDataPool::Register(DP(2), [](CDataPoolEntry&) {
            Note("notification");
            if (s_kStage == "notification")
                throw std::runtime_error("notification");
        });
        // Incremented before each Set (101, 102, ...), so each row writes a value different from
        // the one before.
        static uB_Int s_iValue = 100;
        CGUIDataPool::Set(DP(2), CGUIValue(++s_iValue), 0, 0);
        CLoggingDevice kDevice;
        kDevice.m_kOnProcess = [kThrow] { kThrow("connection"); };
        rk.GetConnectionHandler().AddConnection(&kDevice);
        m_pkGfx->m_kOnRedraw = [kThrow] { kThrow("redraw"); };
        TakeLog();

        CTraceCapture kCapture;
        // The exception is caught inside the pass, so RunOnce still answers true.
        EXPECT_TRUE(m_pkRoot->RunOnce()) << "the loop keeps running";
        EXPECT_EQ(ErrorLines(kCapture), std::vector<std::string>{rkCase.pcMessage});
        std::vector<std::string> akLog = TakeLog();
        // The failing stage logs its name before it throws, so it is found, and the entries after
        // it are exactly what the pass still did.
        const auto itFailed = std::find(akLog.begin(), akLog.end(), kStage);
        ASSERT_NE(itFailed, akLog.end());
        EXPECT_EQ(std::vector<std::string>(itFailed + 1, akLog.end()), rkCase.akAfter);

        m_pkTimer->RemoveAnimationCallback(&kAnimatable);
        rk.GetConnectionHandler().RemoveConnection(&kDevice);
        CGUIDataPool::UnregisterCallback(DP(2));
    }
}

// A failure outside the caught stages ends the loop: the event of the pass is freed (the
// sanitizer build sees a leak otherwise) and the running flag stays set.
TEST_F(GUIMainLoopTest, AFailureOutsideTheCaughtStagesLeavesRunWithTheEventFreed)
{
    // A way to make one uncaught step of the pass throw (kArm) and the way to undo it (kDisarm),
    // run around one call of Run.
    struct Case
    {
        const char* pcName;
        std::function<void(GUIMainLoopTest&)> kArm;
        std::function<void(GUIMainLoopTest&)> kDisarm;
    };
    // These are steps outside the caught stages: the cursor update after event handling, the
    // prefetch, and the computation of the next wait, which reads the timer and is made to throw
    // by the flag the prefetch sets. The profiler's read at the end of the pass is made to throw
    // the same way.
    const std::vector<Case> akCases = {
        {"cursor update",
         [](GUIMainLoopTest& t) {
             // Only an enabled software cursor puts the cursor update into the pass.
             t.m_pkRoot->EnableMouseCursor();
             // The cursor follows the event's move, and then finds no graphics wrapper.
             t.m_pkRoot->m_kOnFocusAny = [] { CGUIComponentManager::GetInstance().SetGfxWrap(nullptr); };
         },
         [](GUIMainLoopTest& t) {
             // The fixture's wrapper goes back first, so disabling the cursor has a wrapper again.
             CGUIComponentManager::GetInstance().SetGfxWrap(t.m_pkGfx.get());
             t.m_pkRoot->m_kOnFocusAny = nullptr;
             t.m_pkRoot->DisableMouseCursor();
         }},
        {"prefetch", [](GUIMainLoopTest& t) { t.m_pkResources->m_kOnPrefetch = [] { throw std::runtime_error("x"); }; },
         [](GUIMainLoopTest& t) { t.m_pkResources->m_kOnPrefetch = nullptr; }},
        {"idle computation",
         [](GUIMainLoopTest& t) { t.m_pkResources->m_kOnPrefetch = [&t] { t.m_pkTimer->m_bThrowOnRead = true; }; },
         [](GUIMainLoopTest& t) { t.m_pkResources->m_kOnPrefetch = nullptr; }},
        {"profiler",
         [](GUIMainLoopTest& t) {
             t.m_pkProfiler->SetActive(true);
             t.m_pkProfiler->SetCPUProfilingActive(true);
             t.m_pkResources->m_kOnPrefetch = [&t] { t.m_pkProfiler->m_bThrowOnRead = true; };
         },
         [](GUIMainLoopTest& t) {
             t.m_pkResources->m_kOnPrefetch = nullptr;
             // The throw flag is cleared before the profiler is switched off, so the next row and
             // the tests after it read it normally.
             t.m_pkProfiler->m_bThrowOnRead = false;
             t.m_pkProfiler->SetActive(false);
         }},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // Two moves are queued: Run throws out of its first pass, so the second one is never
        // taken.
        rkCase.kArm(*this);
        m_pkMedia->m_akEvents.push_back(MouseMove(50, 60));
        m_pkMedia->m_akEvents.push_back(MouseMove(70, 80));  // a pass that never comes
        EXPECT_ANY_THROW(m_pkRoot->Run());
        rkCase.kDisarm(*this);
        // The exception leaves the loop with its running flag still set; the Quit at the end of
        // the test ends that state.
        EXPECT_TRUE(CGUI::IsRunning());
        EXPECT_EQ(m_pkMedia->m_akEvents.size(), 1u) << "one pass ran";
        // Events the loop never took belong to the test.
        for (CGUIEvent* pk : m_pkMedia->m_akEvents)
            delete pk;
        m_pkMedia->m_akEvents.clear();
    }
    // Ends the running state the throwing runs left behind.
    m_pkRoot->Quit();
}

TEST_F(GUIMainLoopTest, QuitFromACommandEndsRunAfterThatPassWhichStillRedrawsAndPrefetches)
{
    // The command calls Quit while the pass runs. That pass still redraws and prefetches, and Run
    // then answers false without waiting again.
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(
        CGUICommandPtr(new CLoggingCommand([this] { m_pkRoot->Quit(); })));
    EXPECT_FALSE(m_pkRoot->Run());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"wait", "event handling", "command", "redraw", "prefetch"}));
    EXPECT_FALSE(CGUI::IsRunning());
}

TEST_F(GUIMainLoopTest, AQuitBeforeRunHasNoEffect)
{
    int iPasses = 0;
    // Counts passes by their prefetch; the third one calls Quit, and that is what ends Run.
    m_pkResources->m_kOnPrefetch = [this, &iPasses] {
        if (++iPasses == 3)
            m_pkRoot->Quit();
    };
    // Called before Run starts, so it is dropped and Run still goes on until the third pass.
    m_pkRoot->Quit();
    EXPECT_FALSE(m_pkRoot->Run());
    EXPECT_EQ(iPasses, 3);
}

namespace
{
void QuitSignalHandler(int)
{
    // The handler only passes the request on; serving it is left to the main loop.
    CGUI::RequestQuitFromSignal();
}
}  // namespace

// The handler only stores the request; the pass serves it on the main thread with the root's own
// RequestQuit, and the loop ends after that pass.
TEST_F(GUIMainLoopTest, ASignalDuringAWaitEndsTheLoopThroughRequestQuitOnTheMainThread)
{
    // Installs the handler for SIGINT with an empty mask and keeps the old action in kOld, so it
    // can be restored after the run.
    struct sigaction kNew = {};
    struct sigaction kOld = {};
    kNew.sa_handler = &QuitSignalHandler;
    sigemptyset(&kNew.sa_mask);
    ASSERT_EQ(sigaction(SIGINT, &kNew, &kOld), 0);

    int iWaits = 0;
    // The second wait raises SIGINT, so the handler runs on this thread during the second pass,
    // while that pass is waiting.
    m_pkMedia->m_kOnWait = [&iWaits] {
        if (++iWaits == 2)
            std::raise(SIGINT);
    };
    EXPECT_FALSE(m_pkRoot->Run());
    // Restored before the checks, so a failing ASSERT below cannot leave the test's handler
    // installed.
    sigaction(SIGINT, &kOld, nullptr);

    // The test root's RequestQuit counts its calls and records its thread; one call, on this
    // thread, means the stored request was served on the main thread.
    EXPECT_EQ(m_pkRoot->m_iQuitRequests, 1);
    EXPECT_EQ(m_pkRoot->m_kQuitThread, std::this_thread::get_id());
    EXPECT_EQ(iWaits, 2) << "the loop ends after the pass that served the request";
    std::vector<std::string> akLog = TakeLog();
    const auto it = std::find(akLog.begin(), akLog.end(), "quit requested");
    ASSERT_NE(it, akLog.end());
    EXPECT_EQ(*(it - 1), "wait") << "served right after the wait";
    // Two prefetches: the first pass and the pass whose wait raised the signal, which still ran to
    // its end.
    EXPECT_EQ(std::count(akLog.begin(), akLog.end(), "prefetch"), 2) << "that pass still ran to its end";
}

TEST_F(GUIMainLoopTest, CursorHooks)
{
    // Forgotten while disabled.
    m_pkRoot->SetCursorImage(static_cast<ImageResource_t>(5));
    // No cursor exists yet, so the post-draw has nothing to answer with.
    EXPECT_FALSE(m_pkRoot->DoPostDraw());

    // The event handler keeps the position of this move, so the cursor created later starts at 40,
    // 30. The event was not queued, so the test deletes it.
    CGUIEvent* pkMove = MouseMove(40, 30);
    CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(pkMove);
    delete pkMove;
    // Drops earlier invalidations, so only those caused by enabling the cursor are counted.
    m_pkGfx->ResetInvalidation();
    m_pkRoot->EnableMouseCursor();
    CGUIFakeMouseCursor* pkCursor = m_pkRoot->GetMouseCursor();
    ASSERT_NE(pkCursor, nullptr);
    EXPECT_EQ(pkCursor->GetPosX(), 40u) << "updated at once";
    EXPECT_EQ(pkCursor->GetPosY(), 30u);
    EXPECT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 2u) << "the area left and the area entered";
    // A second call with a cursor already in place keeps that cursor.
    m_pkRoot->EnableMouseCursor();
    EXPECT_EQ(m_pkRoot->GetMouseCursor(), pkCursor) << "a second call keeps the cursor";

    EXPECT_EQ(pkCursor->GetCursorImage(), IMG_STDCTRL_FAKE_MOUSE_CURSOR) << "the image set while disabled is forgotten";
    EXPECT_TRUE(m_pkRoot->DoPostDraw()) << "the cursor's own drawing answers";
    // Once the cursor exists, a new image goes straight to it.
    m_pkRoot->SetCursorImage(static_cast<ImageResource_t>(5));
    EXPECT_EQ(pkCursor->GetCursorImage(), static_cast<ImageResource_t>(5));

    // Each pass moves the cursor with the pointer before the redraw.
    m_pkMedia->m_akEvents.push_back(MouseMove(100, 120));
    m_pkRoot->RunOnce();
    EXPECT_EQ(pkCursor->GetPosX(), 100u);
    EXPECT_EQ(pkCursor->GetPosY(), 120u);

    // Cleared first, so any invalidation from disabling would be the only entries.
    m_pkGfx->ResetInvalidation();
    m_pkRoot->DisableMouseCursor();
    EXPECT_EQ(m_pkRoot->GetMouseCursor(), nullptr);
    EXPECT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 0u) << "disabling invalidates nothing";
    EXPECT_FALSE(m_pkRoot->DoPostDraw());
    // With no cursor left, the second call finds nothing to delete.
    m_pkRoot->DisableMouseCursor();  // nothing to delete
}

namespace
{
// Log filled by the recording services' destructors while the root shuts down; it shows the order
// of the steps and what was still registered at each one.
std::vector<std::string> g_akShutDown;

// Records when the command handler lets the queued command go.
class CShutDownCommand : public CGUICommand
{
public:
    ~CShutDownCommand() override { g_akShutDown.push_back("command released"); }
    void Do() override {}
};

// A child of the root that records whether the root was still registered (CGUI::IsCreated) when
// the child was deleted.
class CShutDownChild : public CGUIObject
{
public:
    explicit CShutDownChild(CGUICompositeObject* pkParent)
        : CGUIObject(pkParent, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(2))
    {
    }
    ~CShutDownChild() override
    {
        g_akShutDown.push_back(std::string("child deleted, root ") + (CGUI::IsCreated() ? "registered" : "gone"));
    }
};

// Records whether the root was still registered and how many data-pool resources were still there
// when the connection handler was deleted.
class CShutDownConnectionHandler : public CGUIConnectionHandler
{
public:
    ~CShutDownConnectionHandler() override
    {
        g_akShutDown.push_back("connection handler deleted, root " + std::string(CGUI::IsCreated() ? "registered" : "gone") +
                               ", data pool of " + std::to_string(CGUIDataPool::GetNOFDataPoolResources()));
    }
};

// Records the number of data-pool resources left when the timer was deleted.
class CShutDownTimer : public CGUITimer
{
public:
    ~CShutDownTimer() override
    {
        g_akShutDown.push_back("timer deleted, data pool of " + std::to_string(CGUIDataPool::GetNOFDataPoolResources()));
    }
};

// Registers the recording services around a fresh root.
std::unique_ptr<CLoopRoot> RootWithRecordingServices()
{
    // Removes the profiler, the manager's service instances and the resource file handler, so the
    // recording replacements are the ones registered and the later checks start with no resource
    // manager and no resource file handler.
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    CGUIProfiler::DeleteInstance();
    rk.DeleteInstances();
    rk.DeleteResourceFileHandler();
    // Kept by the manager from its constructor on; the shut-down deletes it, as its log entry
    // shows.
    new CShutDownTimer();  // registers itself
    rk.SetConnectionHandler(new CShutDownConnectionHandler());
    std::unique_ptr<CLoopRoot> pkRoot(new CLoopRoot());
    // The child belongs to the root and is deleted with it.
    new CShutDownChild(pkRoot.get());
    rk.GetCommandHandler().Execute(CGUICommandPtr(new CShutDownCommand()));
    // Clears entries left by an earlier root, so the log holds only this root's shut-down.
    g_akShutDown.clear();
    return pkRoot;
}
}  // namespace

TEST(GUIShutDown, TheRootShutsTheServicesDownInItsOrder)
{
    // Declared before the root, so the wrapper outlives the root's shut-down here.
    CRecordingGfxWrap kGfx;
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    std::unique_ptr<CLoopRoot> pkRoot = RootWithRecordingServices();
    pkRoot->EnableMouseCursor();  // deleted with the root (the sanitizer build sees a leak otherwise)
    ASSERT_FALSE(rk.HasResourceManager());
    ASSERT_FALSE(rk.HasResourceFileHandler());
    // The file-system wrapper's address, kept to compare with after the shut-down.
    CGUIFileSysWrap* pkFileSystem = &rk.GetFileSystem();

    CTraceCapture kCapture;
    pkRoot.reset();
    // Order: the command is released first. The child goes while the root is still registered. The
    // connection handler goes after the root has unregistered but while 3 data-pool resources
    // remain. The timer goes last, once the data pool is empty.
    EXPECT_EQ(g_akShutDown, (std::vector<std::string>{"command released", "child deleted, root registered",
                                                      "connection handler deleted, root gone, data pool of 3",
                                                      "timer deleted, data pool of 0"}));
    EXPECT_EQ(kCapture.Count("ERROR"), 0u);
    // Services never used were created for their shut-down: the resource manager is deleted with
    // the rest, the resource file handler stays registered.
    EXPECT_FALSE(rk.HasResourceManager());
    EXPECT_TRUE(rk.HasResourceFileHandler());
    // The file-system wrapper's own instance is only de-initialised: it still serves.
    EXPECT_FALSE(rk.HasFileSystem());
    EXPECT_EQ(&CGUIFileSysWrap::GetInstance(), pkFileSystem);
    EXPECT_EQ(&rk.GetFileSystem(), pkFileSystem);
    // The resource file handler stays registered after the shut-down, so it is removed here and
    // the next test does not find it.
    rk.DeleteResourceFileHandler();
}

TEST(GUIShutDown, AMissingGraphicsWrapperIsLoggedAndTheLaterStepsStillRun)
{
    std::unique_ptr<CLoopRoot> pkRoot;
    {
        // The wrapper leaves scope first, so the root's shut-down finds no graphics wrapper.
        CRecordingGfxWrap kGfx;  // the root is built with a wrapper that goes before it
        pkRoot = RootWithRecordingServices();
    }
    CTraceCapture kCapture;
    // The destructor catches the failure of the graphics wrapper step, logs it once, and runs the
    // remaining steps in the same order as with a wrapper.
    EXPECT_NO_THROW(pkRoot.reset());
    EXPECT_EQ(kCapture.Count("CGUI::~CGUI: Caught an exception during graphics wrapper shut-down.\n"), 1u);
    EXPECT_EQ(g_akShutDown, (std::vector<std::string>{"command released", "child deleted, root registered",
                                                      "connection handler deleted, root gone, data pool of 3",
                                                      "timer deleted, data pool of 0"}));
    // Removes the resource file handler the shut-down left registered.
    CGUIComponentManager::GetInstance().DeleteResourceFileHandler();
}
