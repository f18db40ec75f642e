// Tests of the timer: step factor, idle time, re-registration, step mode and changes during Process.
#include "GUIAnimatable.h"
#include "GUIComponentManager.h"
#include "GUITimer.h"
#include "TraceCapture.h"
#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <thread>
#include <functional>
#include <string>
#include <vector>

namespace
{
// A timer whose clock the test sets.
class CFakeClockTimer : public CGUITimer
{
public:
    // Every time the timer reads, registration included, comes from m_uiNow, so a test sets the
    // clock before each add or pass; a new fake timer starts at 0.
    uB_UInt GetTime() override { return m_uiNow; }
    uB_UInt m_uiNow = 0;
};

// Records each factor DoAnimate receives, appends its name to a shared log when given one to show
// call order, and runs m_kAction once.
class CAnimated : public CGUIAnimatable
{
public:
    CAnimated(const std::string& kName, std::vector<std::string>* pkLog = nullptr) : m_kName(kName), m_pkLog(pkLog) {}
    void DoAnimate(const uB_Value& vTimes) override
    {
        m_avTimes.push_back(vTimes);
        if (m_pkLog != nullptr)
            m_pkLog->push_back(m_kName);
        // Runs once; taken out first, as it may destroy or re-register this object.
        if (m_kAction)
        {
            std::function<void()> kAction = m_kAction;
            m_kAction = nullptr;
            kAction();
        }
    }
    std::string m_kName;
    // Not owned; null means calls are not logged.
    std::vector<std::string>* m_pkLog;
    std::vector<uB_Value> m_avTimes;
    // Set by a test to act on the timer or on other objects from inside a callback.
    std::function<void()> m_kAction;
};

// Each test gets a fresh registered timer with its own clock.
class GUITimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops any timer an earlier test left in the manager, so the new fake one is the only one
        // registered; TearDown's DeleteTimer frees it, which is why the fixture never deletes
        // m_pkTimer itself.
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkTimer = new CFakeClockTimer();  // registers itself
    }
    void TearDown() override { CGUIComponentManager::GetInstance().DeleteTimer(); }

    // All times in these tests are absolute readings of the fake clock, which starts at 0.
    void ProcessAt(uB_UInt uiTime)
    {
        m_pkTimer->m_uiNow = uiTime;
        m_pkTimer->Process();
    }

    CFakeClockTimer* m_pkTimer = nullptr;
};
}  // namespace

TEST_F(GUITimerTest, LateCallbackGetsTheNumberOfIntervalsThatPassed)
{
    CAnimated kAnimated("a");
    m_pkTimer->AddAnimationCallback(20, &kAnimated);
    // Registered at 0 with an interval of 20: at 15 nothing is due and 20 - 15 = 5 ms remain.
    ProcessAt(15);
    EXPECT_TRUE(kAnimated.m_avTimes.empty());
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 5u);
    ProcessAt(32);
    ASSERT_EQ(kAnimated.m_avTimes.size(), 1u);
    // 32 ms since registration divided by the 20 ms interval gives 1.6.
    EXPECT_FLOAT_EQ(kAnimated.m_avTimes[0], 1.6f);
    // Lateness is not carried over: the next interval counts from 32.
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 20u);
    // 52 - 32 = 20 ms, exactly one interval, so the factor is 1.0.
    ProcessAt(52);
    ASSERT_EQ(kAnimated.m_avTimes.size(), 2u);
    EXPECT_FLOAT_EQ(kAnimated.m_avTimes[1], 1.0f);
}

TEST_F(GUITimerTest, ElapsedTimeWrapsWithTheClock)
{
    CAnimated kAnimated("a");
    m_pkTimer->m_uiNow = 0xFFFFFFF0u;
    m_pkTimer->AddAnimationCallback(20, &kAnimated);
    // Unsigned subtraction 14 - 0xFFFFFFF0 wraps to 30, and 30 / 20 = 1.5.
    ProcessAt(14);  // 30 ms later across the wrap
    ASSERT_EQ(kAnimated.m_avTimes.size(), 1u);
    EXPECT_FLOAT_EQ(kAnimated.m_avTimes[0], 1.5f);
}

// An interval of 0 makes the callback run on every pass whatever time has passed, with -1 in place
// of a factor, and keeps the idle time at 0.
TEST_F(GUITimerTest, ZeroIntervalIsCalledEveryPassWithMinusOne)
{
    CAnimated kAnimated("a");
    m_pkTimer->AddAnimationCallback(0, &kAnimated);
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 0u);
    ProcessAt(0);
    ProcessAt(0);
    ProcessAt(7);
    EXPECT_EQ(kAnimated.m_avTimes, (std::vector<uB_Value>{-1.0f, -1.0f, -1.0f}));
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 0u);
}

TEST_F(GUITimerTest, IdleTimeIsTheSmallestRestTimeCappedAt1000)
{
    // With no callbacks the idle time is the 1000 ms cap; the 5000 ms callback is capped too, the
    // 300 ms one sets it, and 100 ms later 300 - 100 = 200 remain.
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 1000u);
    CAnimated kSlow("slow"), kFast("fast");
    m_pkTimer->AddAnimationCallback(5000, &kSlow);
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 1000u);
    m_pkTimer->AddAnimationCallback(300, &kFast);
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 300u);
    ProcessAt(100);
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 200u);
}

TEST_F(GUITimerTest, ReRegisteringRestartsTheCountdownWithoutASecondEntry)
{
    CAnimated kAnimated("a");
    m_pkTimer->AddAnimationCallback(50, &kAnimated);
    // At 40 the first registration still has 10 ms left; registering again with 30 restarts from
    // 40, so the callback is due at 70, not at 50 or 60.
    ProcessAt(40);
    m_pkTimer->AddAnimationCallback(30, &kAnimated);
    EXPECT_EQ(m_pkTimer->GetIdleTime(), 30u);
    ProcessAt(60);
    EXPECT_TRUE(kAnimated.m_avTimes.empty()) << "the countdown started again at 40";
    ProcessAt(70);
    // 70 - 40 = 30 over the new 30 ms interval gives a single call with 1.0.
    EXPECT_EQ(kAnimated.m_avTimes, std::vector<uB_Value>{1.0f}) << "one entry, called once";
    m_pkTimer->RemoveAnimationCallback(&kAnimated);
    EXPECT_FALSE(m_pkTimer->IsAnimating(&kAnimated));
}

TEST_F(GUITimerTest, DestroyedAnimatableLeavesTheTimer)
{
    CAnimated kStays("stays");
    m_pkTimer->AddAnimationCallback(10, &kStays);
    {
        CAnimated kGoes("goes");
        // kGoes's destructor at the end of this block must take its entry off the timer.
        m_pkTimer->AddAnimationCallback(10, &kGoes);
        EXPECT_TRUE(kGoes.IsAnimating());
    }
    EXPECT_TRUE(kStays.IsAnimating());
    ProcessAt(10);  // would call the destroyed object if its entry were left
    EXPECT_EQ(kStays.m_avTimes.size(), 1u);
}

// Changes made by a callback while Process walks the list. New entries go to the front, so the
// list order is the reverse of registration: C, B, A.
TEST_F(GUITimerTest, CallbacksMayChangeTheListWhileProcessRuns)
{
    // Each case holds a step run after A, B and C are registered at time 0, and the expected call
    // order for the pass at 10 and for the pass at 20.
    struct Case
    {
        const char* pcName;
        std::function<void(CGUITimer&, CAnimated&, CAnimated&, CAnimated&, CAnimated&)> kArrange;
        std::vector<std::string> akFirstPass;
        std::vector<std::string> akSecondPass;
    };
    // B removes itself during its own call, so it is gone only from the second pass; C runs before
    // B, so removing B then skips it within the same pass; D, added at 10 to the front that the
    // walk has already passed, first runs at 20 after exactly one interval.
    const std::vector<Case> akCases = {
        {"B removes itself", [](CGUITimer& t, CAnimated&, CAnimated& b, CAnimated&, CAnimated&) { b.m_kAction = [&t, &b] { t.RemoveAnimationCallback(&b); }; },
         {"C", "B", "A"}, {"C", "A"}},
        {"C removes B before it is reached", [](CGUITimer& t, CAnimated&, CAnimated& b, CAnimated& c, CAnimated&) { c.m_kAction = [&t, &b] { t.RemoveAnimationCallback(&b); }; },
         {"C", "A"}, {"C", "A"}},
        {"B adds D, which lands behind the walk", [](CGUITimer& t, CAnimated&, CAnimated& b, CAnimated&, CAnimated& d) { b.m_kAction = [&t, &d] { t.AddAnimationCallback(10, &d); }; },
         {"C", "B", "A"}, {"D", "C", "B", "A"}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Each case builds a new timer, so its clock and list start empty; the CAnimated objects
        // of the previous case have already been destroyed at the end of its iteration.
        CGUIComponentManager::GetInstance().DeleteTimer();
        m_pkTimer = new CFakeClockTimer();
        std::vector<std::string> akLog;
        // kD is created for every case but registered only by the third.
        CAnimated kA("A", &akLog), kB("B", &akLog), kC("C", &akLog), kD("D", &akLog);
        m_pkTimer->AddAnimationCallback(10, &kA);
        m_pkTimer->AddAnimationCallback(10, &kB);
        m_pkTimer->AddAnimationCallback(10, &kC);
        k.kArrange(*m_pkTimer, kA, kB, kC, kD);
        ProcessAt(10);
        EXPECT_EQ(akLog, k.akFirstPass);
        akLog.clear();
        ProcessAt(20);
        EXPECT_EQ(akLog, k.akSecondPass);
    }
}

TEST_F(GUITimerTest, AnExceptionLeavesProcessAndTheOthersWaitForTheNextPass)
{
    std::vector<std::string> akLog;
    CAnimated kA("A", &akLog), kB("B", &akLog);
    m_pkTimer->AddAnimationCallback(10, &kA);
    // Registered last, B is at the front, and its action throws before A is reached.
    m_pkTimer->AddAnimationCallback(10, &kB);  // front: B is looked at first
    kB.m_kAction = [] { throw 1; };
    // The int thrown by the action leaves Process, so only B has been logged.
    EXPECT_THROW(ProcessAt(10), int);
    EXPECT_EQ(akLog, std::vector<std::string>{"B"});
    // B was reset to a full interval before it threw; A is still due.
    ProcessAt(11);
    EXPECT_EQ(akLog, (std::vector<std::string>{"B", "A"}));
    // A was registered at 0 and not called at 10, so at 11 it gets 11 / 10 = 1.1, while B, with 1
    // ms of its 10 passed, stays quiet.
    EXPECT_FLOAT_EQ(kA.m_avTimes[0], 1.1f);
}

TEST(GUITimer, ClockIsTheMonotonicClockInMilliseconds)
{
    CGUIComponentManager::GetInstance().DeleteTimer();
    // After the delete, GetTimer gives a new timer on the real clock.
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    timespec kNow;
    clock_gettime(CLOCK_MONOTONIC, &kNow);
    const long long llMonotonicMs = static_cast<long long>(kNow.tv_sec) * 1000 + kNow.tv_nsec / 1000000;
    // The monotonic milliseconds cut to 32 bits, to match a clock value that wraps.
    const uB_UInt uiExpected = static_cast<uB_UInt>(llMonotonicMs);
    // The millisecond conversion scales by a single-precision 0.001, a drift of 5e-8 of the uptime.
    const uB_UInt uiTolerance = 50u + static_cast<uB_UInt>(static_cast<double>(llMonotonicMs) * 1e-7);
    // Subtracting as unsigned and then casting to signed gives the true gap even if the two
    // readings lie on either side of a wrap.
    const uB_Int iDifference = static_cast<uB_Int>(rkTimer.GetTime() - uiExpected);
    EXPECT_LE(static_cast<uB_UInt>(iDifference < 0 ? -iDifference : iDifference), uiTolerance);
    CGUIComponentManager::GetInstance().DeleteTimer();
}

TEST(GUITimer, StepModeStandsStillUntilNextTick)
{
    CGUIComponentManager::GetInstance().DeleteTimer();
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Defaults are real time and a 20 ms step.
    EXPECT_FALSE(rkTimer.GetStepMode());
    EXPECT_EQ(rkTimer.GetStepDuration(), 20u);
    const uB_UInt uiBefore = rkTimer.GetTime();
    rkTimer.SetStepMode(true);
    const uB_UInt uiStep = rkTimer.GetTime();
    // Turning step mode on freezes the clock at the real time of that moment.
    EXPECT_LE(uiStep - uiBefore, 50u) << "step time starts at the real time";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(rkTimer.GetTime(), uiStep);
    rkTimer.SetStepMode(true);  // already on: no restart
    EXPECT_EQ(rkTimer.GetTime(), uiStep);
    rkTimer.NextTick();
    // Each NextTick adds the current step duration: 20, then 7, so 27 in all.
    EXPECT_EQ(rkTimer.GetTime(), uiStep + 20u);
    rkTimer.SetStepDuration(7);
    rkTimer.NextTick();
    EXPECT_EQ(rkTimer.GetTime(), uiStep + 27u);
    rkTimer.SetStepMode(false);
    EXPECT_LE(rkTimer.GetTime() - uiBefore, 1000u) << "real time again";
    // The 20 ms sleep means at least that much real time has passed; 15 leaves some margin.
    EXPECT_GE(rkTimer.GetTime() - uiBefore, 15u);
    CGUIComponentManager::GetInstance().DeleteTimer();
}

TEST(GUITimer, FreshTimerAfterDeletion)
{
    CAnimated kAnimated("a");
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // The manager's own timer is used here, as this test has no fixture.
    rk.GetTimer().AddAnimationCallback(10, &kAnimated);
    EXPECT_TRUE(kAnimated.IsAnimating());
    rk.DeleteTimer();
    EXPECT_FALSE(rk.HasTimer());
    EXPECT_FALSE(kAnimated.IsAnimating()) << "asks a new, empty timer";
    // The new timer has no callbacks, so its idle time is the 1000 ms cap.
    EXPECT_EQ(rk.GetTimer().GetIdleTime(), 1000u);
    // Leaves no timer behind for later tests.
    rk.DeleteTimer();
}

TEST(GUIAnimatable, DefaultCallbacksLogAHint)
{
    CTraceCapture kCapture;
    CGUIAnimatable kPlain;
    // Each of the three defaults writes one DEBUG hint naming its method, in call order.
    kPlain.DoAnimate(1.0f);
    kPlain.StartAnimation();
    kPlain.StopAnimation();
    const std::vector<std::string> akExpected = {
        "DEBUG:  GUIAnimatable's default DoAnimate() method has just been called. \nCould it be that you planned to "
        "call an overridden DoAnimate()-method, but the overridden method's name or parameter list does not match? \n",
        "DEBUG:  GUIAnimatable's default StartAnimation() method has just been called. \nCould it be that you planned "
        "to call an overridden StartAnimation()-method, but the overridden method's name or parameter list does not "
        "match? \n",
        "DEBUG:  GUIAnimatable's default StopAnimation() method has just been called. \nCould it be that you planned "
        "to call an overridden StopAnimation()-method, but the overridden method's name or parameter list does not "
        "match? \n"};
    EXPECT_EQ(kCapture.Lines(), akExpected);
}
