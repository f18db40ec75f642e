// Tests of the transition base: timing on a controlled clock, input blocking, the busy-object list, the end and its order.
#include "GUIMouseEvent.h"
#include "TransitionTestSupport.h"

#include <algorithm>
#include <memory>

namespace
{
class GUITransitionBaseTest : public CTransitionFixture
{
protected:
    void TearDown() override
    {
        EXPECT_FALSE(InputOff()) << "input stayed off";
        CTransitionFixture::TearDown();
    }
    int m_iLive = 0;
};

// Steps of the timer interval until the end: how many, and what progress each step got.
TEST_F(GUITransitionBaseTest, StepsOnTheTimerInterval)
{
    const struct
    {
        uB_UInt uiRate;
        uB_UInt uiTime;
        uB_UInt uiInterval;
        size_t tSteps;
    } akCases[] = {
        {60, 500, 16, 32},     // 31 steps of 16 ms, then the 32nd is clamped to 500
        {60, 16, 16, 1},       // exactly one interval
        {10, 1000, 100, 10},
        {1000, 50, 1, 50},
        {3000, 20, 1, 20},     // 1000 / 3000 would be 0: the interval is 1 ms, so time still passes
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.uiRate) + " per second, " + std::to_string(k.uiTime) + " ms");
        CRecordingTransition kTransition(k.uiTime, false);
        kTransition.SetFrameRate(k.uiRate);
        EXPECT_EQ(kTransition.GetTimerInterval(), k.uiInterval);
        ASSERT_TRUE(kTransition.StartTransition(nullptr, nullptr, false));
        EXPECT_TRUE(Timer().IsAnimating(&kTransition));
        // One ms short of the interval nothing happens.
        if (k.uiInterval > 1)
        {
            Tick(k.uiInterval - 1);
            EXPECT_TRUE(kTransition.m_avProgress.empty());
            Tick(1);
        }
        else
        {
            Tick(1);
        }
        TickToEnd(&kTransition, k.uiInterval);
        ASSERT_EQ(kTransition.m_avProgress.size(), k.tSteps);
        EXPECT_EQ(kTransition.m_avProgress.back(), 1.0f);
        for (size_t i = 1; i < kTransition.m_avProgress.size(); ++i)
            EXPECT_LT(kTransition.m_avProgress[i - 1], kTransition.m_avProgress[i]) << "step " << i;
        if (k.tSteps > 1)
        {
            EXPECT_FLOAT_EQ(kTransition.m_avProgress[0], static_cast<float>(k.uiInterval) / k.uiTime);
        }
        EXPECT_FALSE(kTransition.IsActive());
    }
}

// A late timer call counts the intervals that really passed.
TEST_F(GUITransitionBaseTest, LateStepsAdvanceByThePassedIntervals)
{
    CRecordingTransition kTransition(1000, false);
    kTransition.SetFrameRate(10);
    kTransition.StartTransition(nullptr, nullptr, false);
    Tick(100);
    Tick(300);
    EXPECT_FLOAT_EQ(kTransition.GetElapsed(), 400.0f);
    ASSERT_EQ(kTransition.m_avProgress.size(), 2u);
    EXPECT_FLOAT_EQ(kTransition.m_avProgress[1], 0.4f);
    Tick(5000);  // far past the end: clamped to the time
    EXPECT_EQ(kTransition.m_avProgress.back(), 1.0f);
    EXPECT_FLOAT_EQ(kTransition.GetElapsed(), 1000.0f);
    EXPECT_FALSE(kTransition.IsActive());
}

TEST_F(GUITransitionBaseTest, TimeZeroEndsAtTheFirstStepWithProgressOne)
{
    CRecordingTransition kTransition(0, false);
    kTransition.StartTransition(nullptr, nullptr, false);
    EXPECT_TRUE(kTransition.IsActive());
    Tick(16);
    EXPECT_EQ(kTransition.m_akCalls, (std::vector<std::string>{"Init", "Update", "End"}));
    ASSERT_EQ(kTransition.m_avProgress.size(), 1u);
    EXPECT_EQ(kTransition.m_avProgress[0], 1.0f);
    EXPECT_FALSE(kTransition.IsActive());
    EXPECT_FALSE(Timer().IsAnimating(&kTransition));
}

// What holds in each call: the timer entry is gone before the last update, input comes back and
// the objects are released after EndTransition, the source goes last.
TEST_F(GUITransitionBaseTest, EndRunsInOrder)
{
    CProbe* pkSource = Probe("source", &Root(), 0, 0, 100, 100, 10);
    CProbe* pkDest = Probe("dest", &Root(), 0, 0, 100, 100, 11);
    CRecordingTransition kTransition(32, false);
    std::vector<std::string> akStates;
    kTransition.m_kHook = [&](const std::string& kCall) {
        akStates.push_back(kCall + (Timer().IsAnimating(&kTransition) ? " timer" : "") + (InputOff() ? " input-off" : "") +
                           (CGUITransitionBase::IsInTransition(pkSource) ? " src-listed" : "") +
                           (CGUITransitionBase::IsInTransition(pkDest) ? " dest-listed" : "") +
                           (pkSource->IsInvisible() ? " src-hidden" : "") + (kTransition.IsActive() ? " active" : ""));
    };
    kTransition.StartTransition(pkSource, pkDest, false);
    TickToEnd(&kTransition, 16);
    EXPECT_EQ(akStates, (std::vector<std::string>{
                            "Init input-off src-listed dest-listed active",
                            "Update timer input-off src-listed dest-listed active",
                            "Update input-off src-listed dest-listed active",
                            "End input-off src-listed dest-listed active",
                        }));
    EXPECT_FALSE(InputOff());
    EXPECT_FALSE(CGUITransitionBase::IsInTransition(pkSource));
    EXPECT_FALSE(CGUITransitionBase::IsInTransition(pkDest));
    EXPECT_FALSE(kTransition.IsActive());
}

// bDeleteSrc false leaves the source in the tree, invisible; true deletes it and forgets it.
TEST_F(GUITransitionBaseTest, SourceHiddenOrDeletedAtTheEnd)
{
    for (bool bDelete : {false, true})
    {
        SCOPED_TRACE(bDelete ? "deleted" : "hidden");
        CProbe* pkSource = Probe("source", &Root(), 0, 0, 100, 100, 10);
        CProbe* pkDest = Probe("dest", &Root(), 0, 0, 100, 100, 11);
        const int iLive = m_kLog.m_iLive;
        CRecordingTransition kTransition(100, false);
        kTransition.StartTransition(pkSource, pkDest, bDelete);
        EXPECT_EQ(kTransition.GetSource(), pkSource);
        EXPECT_EQ(kTransition.GetTransitionParent(), &Root());
        TickToEnd(&kTransition, 16);
        EXPECT_FALSE(pkDest->IsInvisible());
        if (bDelete)
        {
            EXPECT_EQ(m_kLog.m_iLive, iLive - 1);
            EXPECT_EQ(Root().GetObjectByID(ID(10), false), nullptr);
            EXPECT_EQ(kTransition.GetSource(), nullptr);
        }
        else
        {
            EXPECT_EQ(m_kLog.m_iLive, iLive);
            EXPECT_EQ(Root().GetObjectByID(ID(10), false), pkSource);
            EXPECT_TRUE(pkSource->IsInvisible());
            EXPECT_EQ(kTransition.GetSource(), pkSource);
            delete pkSource;
        }
        delete pkDest;
    }
}

// The parent is the source's parent, or the root without a source.
TEST_F(GUITransitionBaseTest, ParentIsTheSourcesParentOrTheRoot)
{
    CProbeComposite* pkGroup = Group("group", &Root(), 0, 0, 200, 200);
    CProbe* pkSource = Probe("source", pkGroup, 0, 0, 100, 100, 10);
    CRecordingTransition kWithSource(100, false);
    kWithSource.StartTransition(pkSource, nullptr, false);
    EXPECT_EQ(kWithSource.GetTransitionParent(), pkGroup);
    CRecordingTransition kWithout(100, false);
    kWithout.StartTransition(nullptr, Probe("dest", &Root(), 0, 0, 10, 10), false);
    EXPECT_EQ(kWithout.GetTransitionParent(), &Root());
    TickToEnd(&kWithSource, 16);
    TickToEnd(&kWithout, 16);
}

TEST_F(GUITransitionBaseTest, AutoDeleteDeletesTheTransitionAtItsEnd)
{
    CRecordingTransition* pkTransition = new CRecordingTransition(100, true, &m_iLive);
    pkTransition->StartTransition(nullptr, nullptr, false);
    Tick(96);
    EXPECT_EQ(m_iLive, 1);
    Tick(16);
    EXPECT_EQ(m_iLive, 0);
    EXPECT_EQ(Timer().GetIdleTime(), 1000u) << "no timer entry left";
}

// Mouse clicks during the transition reach nobody; after its end they do again.
TEST_F(GUITransitionBaseTest, InputIsIgnoredWhileTheTransitionRuns)
{
    Probe("button", &Root(), 0, 0, 100, 100, 10);
    Refresh();
    auto Click = [&]() {
        std::unique_ptr<CGUIEvent> pkDown(new CGUIMouseEvent(ET_LBUTTONDOWN, 50, 50, true, false, 0, 0.0f));
        std::unique_ptr<CGUIEvent> pkUp(new CGUIMouseEvent(ET_LBUTTONUP, 50, 50, false, false, 0, 0.0f));
        Handler().HandleEvent(pkDown.get());
        Handler().HandleEvent(pkUp.get());
    };
    CRecordingTransition kTransition(100, false);
    kTransition.StartTransition(nullptr, nullptr, false);
    m_kLog.Take();
    m_kLog.m_bFocus = false;  // the handler still hands out the focus; only input counts here
    Click();
    Tick(16);
    Click();
    EXPECT_EQ(m_kLog.Take(), std::vector<std::string>());
    TickToEnd(&kTransition, 16);
    Click();
    const std::vector<std::string> akAfter = m_kLog.Take();
    EXPECT_NE(std::find(akAfter.begin(), akAfter.end(), "button.Click(50,50)"), akAfter.end());
}

// A second transition on a busy object logs the error, changes nothing and is not deleted.
TEST_F(GUITransitionBaseTest, BusyObjectsRefuseASecondTransition)
{
    CProbe* pkA = Probe("a", &Root(), 0, 0, 100, 100, 10);
    CProbe* pkB = Probe("b", &Root(), 0, 0, 100, 100, 11);
    CProbe* pkC = Probe("c", &Root(), 0, 0, 100, 100, 12);
    CRecordingTransition kFirst(100, false);
    ASSERT_TRUE(kFirst.StartTransition(pkA, pkB, false));
    const struct
    {
        CGUIObject* pkSource;
        CGUIObject* pkDest;
        const char* pcError;
    } akCases[] = {
        {pkA, pkC, "ERROR:  Transition source is already part of a transition. Transition is aborted \n"},
        {pkB, pkC, "ERROR:  Transition source is already part of a transition. Transition is aborted \n"},
        {pkC, pkB, "ERROR:  Transition destination is already part of a transition. Transition is aborted \n"},
        {nullptr, pkA, "ERROR:  Transition destination is already part of a transition. Transition is aborted \n"},
    };
    for (const auto& k : akCases)
    {
        m_kTrace.Clear();
        CRecordingTransition* pkSecond = new CRecordingTransition(100, true, &m_iLive);
        EXPECT_FALSE(pkSecond->StartTransition(k.pkSource, k.pkDest, true));
        EXPECT_EQ(LogCount(k.pcError), 1u);
        EXPECT_FALSE(pkSecond->IsActive());
        EXPECT_TRUE(pkSecond->m_akCalls.empty());
        EXPECT_FALSE(Timer().IsAnimating(pkSecond));
        EXPECT_FALSE(CGUITransitionBase::IsInTransition(pkC)) << "the free object was not listed";
        Tick(16);
        EXPECT_EQ(m_iLive, 1) << "not deleted, even with auto-delete";
        delete pkSecond;
        m_iLive = 0;
    }
    EXPECT_TRUE(kFirst.IsActive());
    TickToEnd(&kFirst, 16);
    EXPECT_EQ(m_kLog.m_iLive, 3) << "the refused starts deleted no source";
    // Once the first has ended, the objects are free again.
    CRecordingTransition kThird(16, false);
    EXPECT_TRUE(kThird.StartTransition(pkA, pkB, false));
    TickToEnd(&kThird, 16);
}

TEST_F(GUITransitionBaseTest, TransitionTimeIsKeptWhileActive)
{
    CRecordingTransition kTransition(160, false);
    kTransition.SetTransitionTime(320);
    EXPECT_EQ(kTransition.GetTransitionTime(), 320u);
    kTransition.StartTransition(nullptr, nullptr, false);
    kTransition.SetTransitionTime(1600);
    EXPECT_EQ(LogCount("ERROR:  Cannot change transition time while transition is in progress. \n"), 1u);
    EXPECT_EQ(kTransition.GetTransitionTime(), 320u);
    EXPECT_EQ(TickToEnd(&kTransition, 16), 20);
    // Not active any more: the time may change, and a new start begins at 0.
    kTransition.SetTransitionTime(32);
    EXPECT_EQ(kTransition.GetTransitionTime(), 32u);
    kTransition.m_avProgress.clear();
    kTransition.StartTransition(nullptr, nullptr, false);
    EXPECT_EQ(kTransition.GetElapsed(), 0.0f);
    TickToEnd(&kTransition, 16);
    EXPECT_EQ(kTransition.m_avProgress, (std::vector<uB_Value>{0.5f, 1.0f}));
}

// Destroyed while it runs: input comes back, the objects are free and the timer forgets it.
TEST_F(GUITransitionBaseTest, DestroyedWhileActiveReleasesInputAndObjects)
{
    CProbe* pkSource = Probe("source", &Root(), 0, 0, 100, 100, 10);
    CProbe* pkDest = Probe("dest", &Root(), 0, 0, 100, 100, 11);
    CRecordingTransition* pkTransition = new CRecordingTransition(1000, true, &m_iLive);
    pkTransition->StartTransition(pkSource, pkDest, true);
    Tick(16);
    EXPECT_TRUE(InputOff());
    delete pkTransition;
    EXPECT_FALSE(InputOff());
    EXPECT_FALSE(CGUITransitionBase::IsInTransition(pkSource));
    EXPECT_FALSE(CGUITransitionBase::IsInTransition(pkDest));
    EXPECT_EQ(Timer().GetIdleTime(), 1000u);
    Tick(2000);
    EXPECT_EQ(m_kLog.m_iLive, 2) << "nothing deleted the source";
    CRecordingTransition kNext(16, false);
    EXPECT_TRUE(kNext.StartTransition(pkSource, pkDest, false));
    TickToEnd(&kNext, 16);
}
}  // namespace
