// Tests of CGUIThread: start and stop, stack size with its fall-back, priorities, cooperative termination.
#include "../../Core/TraceCapture.h"
#include "GUIThread.h"
#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <pthread.h>
#include <sched.h>

namespace
{
// Loops (sleeping) while running, records its stack size and what ran; an owner that stops and
// joins its thread in its own destructor, as every owner must.
class CWorker : public CGUIThread
{
public:
    explicit CWorker(uB_UInt uiStackSize) : CGUIThread(uiStackSize) {}
    ~CWorker() override
    {
        InitShutdown();
        WaitForShutdown();
    }

    std::atomic<int> m_iSetups{0};
    std::atomic<int> m_iCleanups{0};
    std::atomic<int> m_iLoops{0};
    std::atomic<size_t> m_tStackSize{0};
    std::atomic<void*> m_pSeenArg{nullptr};
    std::atomic<bool> m_bThrow{false};
    std::atomic<bool> m_bLoop{true};
    // Holds Execute back, so that its log lines cannot meet the starting thread's at the trace lock.
    std::atomic<bool> m_bGo{true};

protected:
    void Setup() override { ++m_iSetups; }
    void Execute(void* pArg) override
    {
        while (!m_bGo)
            uB_Wait(1, 0);
        m_pSeenArg = pArg;
        pthread_attr_t kAttr;
        if (pthread_getattr_np(pthread_self(), &kAttr) == 0)
        {
            size_t tSize = 0;
            pthread_attr_getstacksize(&kAttr, &tSize);
            m_tStackSize = tSize;
            pthread_attr_destroy(&kAttr);
        }
        if (m_bThrow)
            throw 42;
        while (m_bLoop && IsRunning())
        {
            ++m_iLoops;
            uB_Wait(1, 0);
        }
    }
    void Cleanup() override { ++m_iCleanups; }
};

void WaitUntil(const std::function<bool()>& kCondition)
{
    for (int i = 0; i < 5000 && !kCondition(); ++i)
        uB_Wait(1, 0);
}

// Counts the lines that contain the text among the captured lines.
size_t Lines(const CTraceCapture& k, const char* pc)
{
    return k.Count(pc);
}
}  // namespace

TEST(GUIThread, RunsSetupExecuteCleanupAndEnds)
{
    CTraceCapture kCapture;
    int iArg = 0;
    CWorker kWorker(1024 * 1024);
    EXPECT_FALSE(kWorker.IsRunning());
    EXPECT_EQ(kWorker.Start(&iArg), 0);
    EXPECT_TRUE(kWorker.IsRunning());
    WaitUntil([&] { return kWorker.m_iLoops > 0; });
    EXPECT_EQ(kWorker.GetArg(), &iArg);

    int iOther = 0;
    EXPECT_EQ(kWorker.Start(&iOther), 1) << "already running";
    EXPECT_EQ(kWorker.GetArg(), &iArg);

    kWorker.InitShutdown();
    kWorker.WaitForShutdown();
    EXPECT_FALSE(kWorker.IsRunning());
    EXPECT_TRUE(kWorker.IsShutdownCompleted());
    EXPECT_EQ(kWorker.m_pSeenArg.load(), &iArg);
    EXPECT_EQ(kWorker.m_iSetups, 1);
    EXPECT_EQ(kWorker.m_iCleanups, 1);
    EXPECT_EQ(Lines(kCapture, "DEBUG: CGUIThreadPOSIX::Start: Attributes have been initialized.\n"), 1u);
    EXPECT_EQ(Lines(kCapture, "DEBUG: CGUIThreadPOSIX::Start: New stacksize (1048576) has been set to the attributes.\n"), 1u);
    // The trace never waits for its lock: while the new thread writes its line, the starting
    // thread's lines of that moment are dropped, and a slow line (under a thread sanitizer) can
    // cover both of them.
    EXPECT_GE(Lines(kCapture, "has been created.\n") + Lines(kCapture, "has started.\n") +
                  Lines(kCapture, "DEBUG: CGUIThreadPOSIX::Start: Attributes have been destroyed.\n"),
              1u);
    EXPECT_EQ(Lines(kCapture, " - finished.\n"), 1u);

    // An ended thread can be started again.
    EXPECT_EQ(kWorker.Start(&iOther), 0);
    WaitUntil([&] { return kWorker.m_iSetups == 2 && kWorker.m_iLoops > 0; });
    EXPECT_EQ(kWorker.m_iSetups, 2);
}

TEST(GUIThread, StackSizes)
{
    struct Case
    {
        uB_UInt uiRequested;
        bool bError;  // the system refuses the size and the default is used
        size_t tMinimumSeen;
    };
    const Case akCases[] = {
        {1000, true, 64 * 1024},  // the clipboard thread's request: below the system minimum
        {0, true, 64 * 1024},
        {16384, false, 256 * 1024},  // accepted, but raised to a workable stack
        {2 * 1024 * 1024, false, 2 * 1024 * 1024},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.uiRequested);
        CTraceCapture kCapture;
        CWorker kWorker(k.uiRequested);
        EXPECT_EQ(Lines(kCapture, "WARNING: CGUIThread::CGUIThread: Trying to create a thread with stack size of 0."),
                  k.uiRequested == 0 ? 1u : 0u);
        ASSERT_EQ(kWorker.Start(nullptr), 0);
        WaitUntil([&] { return kWorker.m_iLoops > 0; });
        EXPECT_GT(kWorker.m_iLoops, 0) << "the thread runs either way";
        EXPECT_GE(kWorker.m_tStackSize.load(), k.tMinimumSeen);
        const size_t tErrors =
            Lines(kCapture, "ERROR: CGUIThreadPOSIX::Start: Error while setting the new stacksize to the attributes!\n");
        EXPECT_EQ(tErrors, k.bError ? 1u : 0u);
        EXPECT_EQ(Lines(kCapture, "New stacksize ("), k.bError ? 0u : 1u);
        // The error names the source file and line.
        if (k.bError)
        {
            EXPECT_EQ(Lines(kCapture, "GUIThreadPOSIX.cpp("), 1u);
        }
    }
}

TEST(GUIThread, PrioritiesUnderTheDefaultPolicyAllMapToIdle)
{
    CWorker kWorker(1024 * 1024);
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    WaitUntil([&] { return kWorker.m_iLoops > 0; });  // the thread has logged its start
    CTraceCapture kCapture;
    kWorker.SetPriority(GUITHREAD_PRIORITY_NOT_SET);
    EXPECT_TRUE(kCapture.Lines().empty());
    kWorker.SetPriority(GUITHREAD_PRIORITY_HIGH);
    EXPECT_EQ(Lines(kCapture, " has been set to 9.\n"), 1u);
    EXPECT_EQ(kWorker.GetPriority(), GUITHREAD_PRIORITY_IDLE);
}

TEST(GUIThread, PrioritiesUnderTheRealTimePolicy)
{
    CWorker kWorker(1024 * 1024);
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    const pthread_t kThread = static_cast<pthread_t>(reinterpret_cast<uintptr_t>(kWorker.GetThreadId()));
    sched_param kParam;
    kParam.sched_priority = 1;
    if (pthread_setschedparam(kThread, SCHED_FIFO, &kParam) != 0)
        GTEST_SKIP() << "no permission for SCHED_FIFO here";
    ASSERT_EQ(sched_get_priority_min(SCHED_FIFO), 1);
    ASSERT_EQ(sched_get_priority_max(SCHED_FIFO), 99);

    struct Case
    {
        ThreadPriority_t eSet;
        int iSystemPriority;
        ThreadPriority_t eReadBack;  // the two mappings are not inverse to each other
    };
    const Case akCases[] = {
        {GUITHREAD_PRIORITY_IDLE, 1, GUITHREAD_PRIORITY_IDLE},
        {GUITHREAD_PRIORITY_ABOVE_IDLE, 7, GUITHREAD_PRIORITY_IDLE},
        {GUITHREAD_PRIORITY_NORM, 37, GUITHREAD_PRIORITY_BELOW_NORM},
        {GUITHREAD_PRIORITY_REALTIME, 91, GUITHREAD_PRIORITY_ABOVE_CRITICAL},
    };
    for (const Case& k : akCases)
    {
        kWorker.SetPriority(k.eSet);
        int iPolicy = 0;
        ASSERT_EQ(pthread_getschedparam(kThread, &iPolicy, &kParam), 0);
        EXPECT_EQ(iPolicy, SCHED_FIFO) << "the policy stays";
        EXPECT_EQ(kParam.sched_priority, k.iSystemPriority) << k.eSet;
        EXPECT_EQ(kWorker.GetPriority(), k.eReadBack) << k.eSet;
    }
    // The top of the range reads back as the top level.
    kParam.sched_priority = 99;
    ASSERT_EQ(pthread_setschedparam(kThread, SCHED_FIFO, &kParam), 0);
    EXPECT_EQ(kWorker.GetPriority(), GUITHREAD_PRIORITY_REALTIME);
}

TEST(GUIThread, PriorityOfAThreadThatIsNotRunningIsAnError)
{
    CTraceCapture kCapture;
    CWorker kWorker(1024 * 1024);
    kWorker.SetPriority(GUITHREAD_PRIORITY_LOW);
    EXPECT_EQ(kWorker.GetPriority(), GUITHREAD_PRIORITY_NOT_SET);
    EXPECT_EQ(Lines(kCapture, "ERROR: CGUIThreadPOSIX::SetPriority: Error while getting sched_param!\n"), 1u);
    EXPECT_EQ(Lines(kCapture, "ERROR: CGUIThreadPOSIX::GetPriority: Error while getting the priority!\n"), 1u);
}

// No cancellation: Terminate asks the thread to stop and waits, so Cleanup and the destructors of
// the thread's own objects run as in a normal end.
TEST(GUIThread, TerminateStopsCooperativelyAndJoins)
{
    CTraceCapture kCapture;
    CWorker kWorker(1024 * 1024);
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    WaitUntil([&] { return kWorker.m_iLoops > 0; });
    kWorker.Terminate();
    EXPECT_FALSE(kWorker.IsRunning());
    EXPECT_TRUE(kWorker.IsShutdownCompleted()) << "the thread has ended through Cleanup when Terminate returns";
    EXPECT_EQ(kWorker.m_iCleanups, 1);
    EXPECT_EQ(Lines(kCapture, "WARNING: CGUIThreadPOSIX::Terminate: Thread with ID-Nr: "), 1u);
    EXPECT_EQ(Lines(kCapture, " has been terminated.\n"), 1u);

    kWorker.Terminate();
    EXPECT_EQ(Lines(kCapture, " not found, seems already terminated.\n"), 1u);
}

TEST(GUIThread, TerminateOfAThreadThatEndedByItself)
{
    CTraceCapture kCapture;
    CWorker kWorker(1024 * 1024);
    kWorker.m_bLoop = false;
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    WaitUntil([&] { return !kWorker.IsRunning(); });
    uB_Wait(5, 0);
    kWorker.Terminate();
    EXPECT_EQ(Lines(kCapture, " not found, seems already terminated.\n"), 1u);
    EXPECT_EQ(Lines(kCapture, " has been terminated.\n"), 0u);
}

// The owner stops its thread and joins it before the object goes: delete returns only after the
// thread has ended through Cleanup, and nothing is cancelled or reported.
TEST(GUIThread, DeletingAnOwnerWhoseThreadRunsStopsAndJoinsFirst)
{
    CTraceCapture kCapture;
    CWorker* pkWorker = new CWorker(1024 * 1024);
    ASSERT_EQ(pkWorker->Start(nullptr), 0);
    WaitUntil([&] { return pkWorker->m_iLoops > 0; });
    static std::atomic<int> s_iCleanups{0};
    s_iCleanups = 0;
    class CCounting : public CWorker
    {
    public:
        CCounting() : CWorker(1024 * 1024) {}
        ~CCounting() override
        {
            InitShutdown();
            WaitForShutdown();
        }

    protected:
        void Cleanup() override { ++s_iCleanups; }
    };
    CCounting* pkCounting = new CCounting();
    ASSERT_EQ(pkCounting->Start(nullptr), 0);
    WaitUntil([&] { return pkCounting->m_iLoops > 0; });
    delete pkCounting;
    EXPECT_EQ(s_iCleanups, 1) << "the thread had ended normally when delete returned";
    delete pkWorker;
    EXPECT_EQ(kCapture.Count("Terminate"), 0u);
    EXPECT_EQ(kCapture.Count("still running"), 0u);
}

TEST(GUIThread, DestroyingAfterTheThreadEndedLogsNothing)
{
    CWorker* pkWorker = new CWorker(1024 * 1024);
    pkWorker->m_bLoop = false;
    ASSERT_EQ(pkWorker->Start(nullptr), 0);
    WaitUntil([&] { return !pkWorker->IsRunning(); });
    CTraceCapture kCapture;
    uB_Wait(5, 0);
    class CBase : public CGUIThread
    {
    public:
        CBase() : CGUIThread(1024 * 1024) {}

    protected:
        void Execute(void*) override {}
    };
    // The base destructor alone (no owner's stop) after the thread ended.
    CBase* pkBase = new CBase();
    ASSERT_EQ(pkBase->Start(nullptr), 0);
    WaitUntil([&] { return !pkBase->IsRunning(); });
    kCapture.Clear();
    delete pkBase;
    EXPECT_EQ(Lines(kCapture, "Destructor"), 0u);
    EXPECT_EQ(Lines(kCapture, "Terminate"), 0u);
    delete pkWorker;
}

TEST(GUIThread, AnExceptionEndsOnlyTheThread)
{
    CTraceCapture kCapture;
    CWorker kWorker(1024 * 1024);
    kWorker.m_bThrow = true;
    kWorker.m_bGo = false;
    ASSERT_EQ(kWorker.Start(nullptr), 0);
    kWorker.m_bGo = true;
    WaitUntil([&] { return !kWorker.IsRunning(); });
    kWorker.WaitForShutdown();
    EXPECT_FALSE(kWorker.IsRunning());
    EXPECT_FALSE(kWorker.IsShutdownCompleted()) << "Cleanup did not run";
    EXPECT_EQ(Lines(kCapture, " ended by an exception.\n"), 1u);
}
