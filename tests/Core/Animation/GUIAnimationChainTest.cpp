// CGUIAnimationChain: parallel and chained schedules on a controlled clock, cyclic runs, pauses during waits, status notices and the chain block.
#include "AnimationTestSupport.h"
#include "GUIStreamingException.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Start times recorded by a recording animation. The tests compare them as whole vectors, so both
// the count and the order of starts matter.
typedef std::vector<uB_UInt> Times;

// Fixture that adds builders for the two chain types. The chains are made with new, and a test
// either leaves them, hands them to Anims().RemoveAnimationChain or deletes them itself.
class CAnimationChainTest : public CAnimationFixture
{
public:
    // For the case tables' builders.
    using CAnimationFixture::Rec;
    // Not cyclic unless asked. In a parallel chain each offset is a start time counted from the
    // chain's start, and entries with equal offsets form one group.
    CGUIAnimationChain* Parallel(bool bCyclic = false)
    {
        return new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, bCyclic);
    }
    // Not cyclic unless asked. In a chained chain each offset is a delay counted from the end of
    // the entry before it.
    CGUIAnimationChain* Chained(bool bCyclic = false)
    {
        return new CGUIAnimationChain(CGUIAnimationChain::CHAINED_ANIMATION, bCyclic);
    }
    // A new recording animation added to the chain.
    CRecAnimation* Add(CGUIAnimationChain* pkChain, const std::string& kName, uB_UInt uiDuration, uB_UInt uiOffset)
    {
        // A recording animation with the given duration, which logs each start time in
        // m_auiStarts.
        CRecAnimation* pk = Rec(kName, uiDuration);
        // The offset is stored with the entry, not with the animation, so one animation can be
        // added more than once under different offsets.
        pkChain->AddAnimation(pk, uiOffset);
        return pk;
    }
};
}  // namespace

// ---- parallel chains ----

TEST_F(CAnimationChainTest, ParallelGroupsStartAtTheirOffsetsAndTheLastGroupEndsTheChain)
{
    CGUIAnimationChain* pkChain = Parallel();
    CRecAnimation* pkLong = Rec("long", 2000);
    CRecAnimation* pkB = Rec("b", 200);
    CRecAnimation* pkC = Rec("c", 400);
    // Added out of order on purpose. The chain sorts its entries by offset, so the offset-0 group
    // still runs first.
    pkChain->AddAnimation(pkC, 500);
    pkChain->AddAnimation(pkLong, 0);
    pkChain->AddAnimation(pkB, 0);
    // 2000 is the largest offset plus duration: max(0+2000, 0+200, 500+400). The chain itself
    // still stops at 900, as checked below.
    EXPECT_EQ(pkChain->GetDuration(), 2000u);
    pkChain->StartAnimation();
    // Both offset-0 entries start inside StartAnimation itself, before any clock step.
    EXPECT_TRUE(pkLong->IsAnimating() && pkB->IsAnimating());
    RunTo(499);
    // At 499 the 500 group is still pending, so c has no start yet.
    EXPECT_TRUE(pkC->m_auiStarts.empty());
    RunTo(899);
    EXPECT_EQ(pkC->m_auiStarts, Times{500});
    EXPECT_TRUE(pkLong->IsAnimating());
    // The last group's longest duration (400) has run: everything stops, the 2000 ms one too.
    RunTo(900);
    EXPECT_FALSE(pkLong->IsAnimating());
    EXPECT_FALSE(pkChain->IsAnimating());
    RunTo(3000);
    EXPECT_EQ(pkLong->m_auiStarts, Times{0});
    EXPECT_EQ(pkB->m_auiStarts, Times{0});
}

TEST_F(CAnimationChainTest, ParallelEntriesAreSortedByOffsetEqualOnesInTheOrderOfAdding)
{
    CGUIAnimationChain* pkChain = Parallel();
    // Rec without a duration is used here because only the entries' order is looked at.
    CRecAnimation* apk[4] = {Rec("a"), Rec("b"), Rec("c"), Rec("d")};
    pkChain->AddAnimation(apk[0], 300);
    pkChain->AddAnimation(apk[1], 100);
    pkChain->AddAnimation(apk[2], 300);
    pkChain->AddAnimation(apk[3], 0);
    std::vector<std::pair<std::string, uB_UInt>> ak;
    // Walks the stored entries in order. m_pkAnimation is cast back to the recording type to read
    // the name that was given to Rec.
    for (uB_TIterator<CGUIAnimationChain::AnimationInfo_t> k = pkChain->GetAnimations().GetBegin(); k.IsValid(); ++k)
        ak.emplace_back(static_cast<CRecAnimation*>((*k).m_pkAnimation)->Name(), (*k).m_uiOffset);
    // Sorted by offset: d (0), b (100), then a and c, which share 300 and stay in the order they
    // were added.
    EXPECT_THAT(ak, ElementsAre(std::make_pair(std::string("d"), 0u), std::make_pair(std::string("b"), 100u),
                                std::make_pair(std::string("a"), 300u), std::make_pair(std::string("c"), 300u)));
    // GetAnimation looks an entry up by animation ID. An ID with no entry gives nullptr.
    EXPECT_EQ(pkChain->GetAnimation(apk[2]->GetID()), apk[2]);
    EXPECT_EQ(pkChain->GetAnimation(999), nullptr);
}

TEST_F(CAnimationChainTest, CyclicParallelWrapsWithoutWaitingTheFirstOffsetAgain)
{
    CGUIAnimationChain* pkChain = Parallel(true);
    CRecAnimation* pkA = Add(pkChain, "a", 200, 100);
    CRecAnimation* pkB = Add(pkChain, "b", 400, 300);
    // 700 is the end of the last group: offset 300 plus b's 400.
    EXPECT_EQ(pkChain->GetDuration(), 700u);
    pkChain->StartAnimation();
    RunTo(2000);
    // After the 300 group the chain waits GetDuration() - 300 = 400 ms and starts the 100 group.
    EXPECT_EQ(pkA->m_auiStarts, (Times{100, 700, 1300, 1900}));
    // Each b start comes 200 ms after an a start, the gap between the two groups' offsets. The
    // next b, at 2100, lies beyond RunTo(2000).
    EXPECT_EQ(pkB->m_auiStarts, (Times{300, 900, 1500}));
}

TEST_F(CAnimationChainTest, ACyclicParallelChainOfOneRestartsOncePerCycle)
{
    struct Case
    {
        uB_UInt uiDuration;
        Times kStarts;
    };
    // Duration 0: at least the default step time (20) between restarts.
    for (const Case& k : {Case{200, {100, 300, 500, 700}}, Case{0, {100, 120, 140, 160}}})
    {
        CGUIAnimationChain* pkChain = Parallel(true);
        CRecAnimation* pkA = Rec("a", k.uiDuration);
        pkChain->AddAnimation(pkA, 100);
        // The clock keeps running from one case to the next, so the starts are made relative to
        // this case's own start time.
        const uB_UInt uiStart = Now();
        pkChain->StartAnimation();
        // Runs one millisecond past the last expected start, so that start is logged but the one
        // after it (900 or 180) is not.
        RunTo(uiStart + k.kStarts.back() + 1);
        Times kRelative;
        for (uB_UInt ui : pkA->m_auiStarts)
            kRelative.push_back(ui - uiStart);
        EXPECT_EQ(kRelative, k.kStarts) << k.uiDuration;
        // Without this the cyclic chain would keep restarting a through the next case's clock
        // steps.
        Anims().RemoveAnimationChain(pkChain);
    }
}

TEST_F(CAnimationChainTest, AParallelChainAlwaysStartsFromItsBeginning)
{
    CGUIAnimationChain* pkChain = Parallel();
    CRecAnimation* pkA = Add(pkChain, "a", 100, 0);
    CRecAnimation* pkB = Add(pkChain, "b", 100, 200);
    pkChain->StartAnimation();
    RunTo(250);
    // At 250 a has ended and b is running. Starting again restarts from the first group: a at 250,
    // and b at 250 + 200 = 450.
    pkChain->StartAnimation();
    RunTo(600);
    EXPECT_EQ(pkA->m_auiStarts, (Times{0, 250}));
    EXPECT_EQ(pkB->m_auiStarts, (Times{200, 450}));
}

TEST_F(CAnimationChainTest, DeletingAParallelAnimationDropsItsEntriesAndMovesOnWhenItsGroupEmpties)
{
    CGUIAnimationChain* pkChain = Parallel();
    CRecAnimation* pkA = Rec("a", 50);
    CRecAnimation* pkB = Rec("b", 50);
    CRecAnimation* pkC = Rec("c", 50);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 100);
    // b is added twice, so removing it has two entries to drop.
    pkChain->AddAnimation(pkB, 200);
    pkChain->AddAnimation(pkC, 300);
    pkChain->StartAnimation();
    RunTo(50);
    // At 50 a has ended and the chain waits for the 100 group. Removing b through the handler
    // takes away both of its entries, the 100 and the 200 one.
    Anims().RemoveAnimation(pkB);
    EXPECT_EQ(pkChain->GetAnimations().GetQuantity(), 2u);
    RunTo(1000);
    // The group it waited for is gone: the next one is waited for from now on.
    EXPECT_EQ(pkC->m_auiStarts, Times{250});
}

TEST_F(CAnimationChainTest, DeletingAnAnimationOfAnIdleParallelChainStartsNothing)
{
    CGUIAnimationChain* pkChain = Parallel(true);
    CRecAnimation* pkA = Add(pkChain, "a", 50, 0);
    CRecAnimation* pkB = Add(pkChain, "b", 50, 100);
    // The chain was never started, so the removal must not set it going, even though it is cyclic.
    Anims().RemoveAnimation(pkB);
    RunTo(500);
    EXPECT_TRUE(pkA->m_auiStarts.empty());
    EXPECT_FALSE(pkChain->IsAnimating());
}

// ---- chained chains ----

TEST_F(CAnimationChainTest, ChainedOffsetsDelayTheNextAfterTheOneBeforeHasEnded)
{
    CGUIAnimationChain* pkChain = Chained();
    CRecAnimation* pkA = Add(pkChain, "a", 100, 0);
    CRecAnimation* pkB = Add(pkChain, "b", 100, 200);
    // Again the largest offset plus duration: max(0+100, 200+100) = 300.
    EXPECT_EQ(pkChain->GetDuration(), 300u);
    pkChain->StartAnimation();
    RunTo(1000);
    EXPECT_EQ(pkA->m_auiStarts, Times{0});
    // a ends at 100, and b waits its 200 ms offset after that: 100 + 200 = 300.
    EXPECT_EQ(pkB->m_auiStarts, Times{300});
    EXPECT_FALSE(pkChain->IsAnimating());
}

TEST_F(CAnimationChainTest, ACyclicChainedChainRestartsAfterTheFirstOffset)
{
    CGUIAnimationChain* pkChain = Chained(true);
    CRecAnimation* pkA = Add(pkChain, "a", 100, 50);
    CRecAnimation* pkB = Add(pkChain, "b", 100, 0);
    pkChain->StartAnimation();
    RunTo(700);
    // Trace of one cycle: a starts at 50 and ends at 150, b starts at 150 and ends at 250. The
    // restart waits a's first offset of 50 again, so a starts at 300. That gives a cycle of 250
    // ms.
    EXPECT_EQ(pkA->m_auiStarts, (Times{50, 300, 550}));
    EXPECT_EQ(pkB->m_auiStarts, (Times{150, 400, 650}));
}

TEST_F(CAnimationChainTest, StoppingTheCurrentAnimationStartsTheNext)
{
    CGUIAnimationChain* pkChain = Chained();
    CRecAnimation* pkA = Add(pkChain, "a", 100, 0);
    CRecAnimation* pkB = Add(pkChain, "b", 100, 0);
    pkChain->StartAnimation();
    RunTo(30);
    // Stopping a from outside counts as its end. b has offset 0, so it starts in the same
    // millisecond.
    pkA->StopAnimation();
    EXPECT_EQ(pkB->m_auiStarts, Times{30});
    EXPECT_TRUE(pkB->IsAnimating());
}

TEST_F(CAnimationChainTest, StoppingARunningChainedChainLeavesTheSecondStartStateAndTheCursorPastTheEnd)
{
    CProbe* pkObj = Probe("obj", &Root(), 0, 0, 10, 10);
    CGUIAnimationChain* pkChain = Chained();
    // Both animations move the same probe, so its x position shows which move was applied last.
    CRecAnimation* pkA = Rec("a", 100, 10, pkObj);
    CRecAnimation* pkB = Rec("b", 100, 10, pkObj);
    pkA->SetMove(0.0f, 100.0f);
    pkB->SetMove(500.0f, 600.0f);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 0);
    pkChain->StartAnimation();
    RunTo(50);
    // Halfway through a's move from 0 to 100, after 50 of its 100 ms.
    EXPECT_EQ(pkObj->GetRelXPos(), 50.0f);
    // Stopping the chain stops a. That counts as a's end, so b is started, which applies its start
    // state of 500, and b is then stopped as well.
    pkChain->StopAnimation();
    EXPECT_EQ(pkObj->GetRelXPos(), 500.0f) << "the second move started on the way and stopped again";
    EXPECT_FALSE(pkChain->IsAnimating());
    // With the cursor past the end this start runs nothing. b's only start, at 50, is the one made
    // during the stop.
    pkChain->StartAnimation();
    RunTo(300);
    EXPECT_EQ(pkA->m_auiStarts, Times{0}) << "the cursor stays past the end";
    EXPECT_EQ(pkB->m_auiStarts, Times{50});
}

TEST_F(CAnimationChainTest, StoppingAChainedChainDuringAnOffsetCancelsTheStartAndKeepsTheCursor)
{
    CGUIAnimationChain* pkChain = Chained();
    Add(pkChain, "a", 100, 0);
    CRecAnimation* pkB = Add(pkChain, "b", 100, 200);
    pkChain->StartAnimation();
    // At 50 a is still running and b's 200 ms offset has not begun yet.
    RunTo(50);
    // The pending start of b is dropped, but the cursor stays on b.
    pkChain->StopAnimation();
    RunTo(500);
    EXPECT_TRUE(pkB->m_auiStarts.empty());
    pkChain->StartAnimation();
    RunTo(700);
    // The restart resumes at b, and its offset runs in full again from the restart: 500 + 200 =
    // 700.
    EXPECT_EQ(pkB->m_auiStarts, Times{700});
}

TEST_F(CAnimationChainTest, AFinishedChainedChainStartsAgainOnlyAfterAnAnimationIsAdded)
{
    CGUIAnimationChain* pkChain = Chained();
    CRecAnimation* pkA = Add(pkChain, "a", 100, 0);
    CRecAnimation* pkB = Add(pkChain, "b", 100, 0);
    pkChain->StartAnimation();
    RunTo(300);
    // The chain finished at 200 with its cursor past the end, so this start runs nothing.
    pkChain->StartAnimation();
    RunTo(400);
    EXPECT_EQ(pkA->m_auiStarts, Times{0});
    CRecAnimation* pkC = Add(pkChain, "c", 100, 0);
    // Adding c lets the chain run again, and it runs from the first entry: a at 400, b at 500, c
    // at 600.
    pkChain->StartAnimation();
    RunTo(800);
    EXPECT_EQ(pkA->m_auiStarts, (Times{0, 400}));
    EXPECT_EQ(pkB->m_auiStarts, (Times{100, 500}));
    EXPECT_EQ(pkC->m_auiStarts, Times{600});
}

TEST_F(CAnimationChainTest, DeletingTheCurrentAnimationRemovesAllItsEntriesAndStartsTheNext)
{
    CGUIAnimationChain* pkChain = Chained();
    CRecAnimation* pkA = Rec("a", 100);
    CRecAnimation* pkB = Rec("b", 100);
    CRecAnimation* pkC = Rec("c", 100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 0);
    // a is added twice, so the chain holds a, b, a, c.
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkC, 0);
    pkChain->StartAnimation();
    RunTo(40);
    // a is the running entry at 40. Both of its entries go, leaving b and c, and b starts at once.
    Anims().RemoveAnimation(pkA);
    EXPECT_EQ(pkChain->GetAnimations().GetQuantity(), 2u);
    EXPECT_EQ(pkB->m_auiStarts, Times{40});
    RunTo(400);
    // c follows when b's 100 ms run ends: 40 + 100 = 140.
    EXPECT_EQ(pkC->m_auiStarts, Times{140});
}

TEST_F(CAnimationChainTest, DeletingTheAnimationUnderTheCursorSkipsIt)
{
    CGUIAnimationChain* pkChain = Chained();
    Add(pkChain, "a", 100, 0);
    CRecAnimation* pkB = Add(pkChain, "b", 100, 0);
    CRecAnimation* pkC = Add(pkChain, "c", 100, 0);
    pkChain->StartAnimation();
    RunTo(40);
    // b is the next entry while a runs, so c takes its place and starts when a ends at 100.
    Anims().RemoveAnimation(pkB);
    RunTo(400);
    EXPECT_EQ(pkC->m_auiStarts, Times{100});
}

TEST_F(CAnimationChainTest, RemoveAnimationOnlyWhileTheChainIsIdle)
{
    CGUIAnimationChain* pkChain = Chained();
    CRecAnimation* pkA = Rec("a", 100);
    CRecAnimation* pkB = Rec("b", 100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 0);
    pkChain->AddAnimation(pkA, 0);
    pkChain->StartAnimation();
    // The chain's own RemoveAnimation is ignored while the chain is animating.
    pkChain->RemoveAnimation(pkB);
    EXPECT_EQ(pkChain->GetAnimations().GetQuantity(), 3u) << "animating: nothing changes";
    pkChain->StopAnimation();
    // Once idle, only the first of a's two entries goes, which leaves b first in the list.
    pkChain->RemoveAnimation(pkA);
    ASSERT_EQ(pkChain->GetAnimations().GetQuantity(), 2u) << "only the first entry";
    EXPECT_EQ((*pkChain->GetAnimations().GetBegin()).m_pkAnimation, pkB);
    // A null animation is ignored, and the count stays at 2.
    pkChain->RemoveAnimation(nullptr);
    EXPECT_EQ(pkChain->GetAnimations().GetQuantity(), 2u);
}

TEST_F(CAnimationChainTest, RemoveAllAnimationsForgetsWithoutStoppingOrDeleting)
{
    CGUIAnimationChain* pkChain = Parallel();
    CRecAnimation* pkA = Add(pkChain, "a", 100, 0);
    CRecAnimation* pkB = Add(pkChain, "b", 100, 300);
    pkChain->StartAnimation();
    // The chain forgets its entries while a is running. It neither stops a nor deletes anything.
    pkChain->RemoveAllAnimations();
    EXPECT_TRUE(pkA->IsAnimating());
    RunTo(500);
    // b's 300 group was forgotten, so it never starts.
    EXPECT_TRUE(pkB->m_auiStarts.empty());
    delete pkChain;
    // Deleting the emptied chain deletes no animation, so the log still counts both a and b as
    // live.
    EXPECT_EQ(m_kAnimLog.m_iLive, 2);
}

TEST_F(CAnimationChainTest, TheChainsDestructorDeletesItsAnimationsThroughTheHandler)
{
    CGUIAnimationChain* pkChain = Chained();
    CRecAnimation* pkA = Rec("a", 100);
    CRecAnimation* pkB = Rec("b", 100);
    // Not added to the chain, so it has to survive the chain's deletion.
    CRecAnimation* pkLoose = Rec("loose", 100);
    pkChain->AddAnimation(pkA, 0);
    pkChain->AddAnimation(pkB, 0);
    pkChain->StartAnimation();
    m_kAnimLog.Take();
    const uB_UInt uiID = pkChain->GetID();
    delete pkChain;
    // Of the three animations only the one outside the chain is still live.
    EXPECT_EQ(m_kAnimLog.m_iLive, 1);
    EXPECT_EQ(Anims().GetAnimation(pkLoose->GetID()), pkLoose);
    EXPECT_EQ(Anims().GetAnimationChain(uiID), nullptr);
    // a was running when the chain was deleted. Its end during the delete must not start b.
    EXPECT_THAT(Only(".Init"), IsEmpty()) << "no successor is started on the way out";
}

TEST_F(CAnimationChainTest, AnEmptyChainWarnsOnStart)
{
    CGUIAnimationChain* pkChain = Parallel();
    CTraceCapture kTrace;
    pkChain->StartAnimation();
    EXPECT_THAT(kTrace.Lines(), ElementsAre("WARNING: no animations contained in AnimationChain.\n"));
    // With no entries the duration is 0.
    EXPECT_EQ(pkChain->GetDuration(), 0u);
}

TEST_F(CAnimationChainTest, TheChainObservesItsAnimationsUntilItIsDestroyed)
{
    CGUIAnimationChain* pkChain = Chained();
    CRecAnimation* pkA = Add(pkChain, "a", 100, 0);
    CRecObserver kObs(m_kAnimLog, "obs");
    pkA->AddAnimationObserver(&kObs);
    // A null animation is not added.
    pkChain->AddAnimation(nullptr, 0);
    EXPECT_EQ(pkChain->GetAnimations().GetQuantity(), 1u);
    // a is forgotten without being deleted, so it outlives the chain and can still be started
    // after the delete.
    pkChain->RemoveAllAnimations();
    Anims().NotifyOfDestruction(pkChain);  // leaves the registry, not the animation's observers
    delete pkChain;
    pkA->StartAnimation();  // would tell a destroyed chain
    RunTo(200);
    // The observer added by hand sees a's whole run, in this order.
    EXPECT_THAT(Only("obs:"), ElementsAre("obs:RUNNING(a)", "obs:STOPPED(a)", "obs:FINISHED(a)"));
}

// ---- mended: adding, pausing and waits ----

TEST_F(CAnimationChainTest, AnAnimationAddedToAWaitingParallelChainStartsAtItsOwnOffset)
{
    struct Case
    {
        const char* pcName;
        uB_UInt uiAddAt;
        uB_UInt uiOffset;
        uB_UInt uiExpectedStart;
    };
    // The chain: a at 0 (50 ms), b at 500.
    const Case akCases[] = {
        {"before the pending group", 100, 300, 300},
        {"its time has passed: at once", 100, 50, 100},
        {"with the pending group", 100, 500, 500},
        {"after the pending group", 100, 700, 700},
    };
    for (const Case& k : akCases)
    {
        CGUIAnimationChain* pkChain = Parallel();
        CRecAnimation* pkA = Rec("a", 50);
        CRecAnimation* pkB = Rec("b", 50);
        CRecAnimation* pkNew = Rec("new", 50);
        pkChain->AddAnimation(pkA, 0);
        pkChain->AddAnimation(pkB, 500);
        // Times are taken from here, because the clock carries over from the previous case.
        const uB_UInt uiStart = Now();
        pkChain->StartAnimation();
        RunTo(uiStart + k.uiAddAt);
        pkChain->AddAnimation(pkNew, k.uiOffset);
        RunTo(uiStart + 2000);
        ASSERT_EQ(pkNew->m_auiStarts.size(), 1u) << k.pcName;
        EXPECT_EQ(pkNew->m_auiStarts[0] - uiStart, k.uiExpectedStart) << k.pcName;
        ASSERT_EQ(pkB->m_auiStarts.size(), 1u) << k.pcName;
        // The added entry must not move the group that was already pending.
        EXPECT_EQ(pkB->m_auiStarts[0] - uiStart, 500u) << k.pcName << ": the pending group keeps its time";
        Anims().RemoveAnimationChain(pkChain);
    }
}

TEST_F(CAnimationChainTest, AnAnimationAddedDuringTheFirstOffsetOrTheRunOut)
{
    {
        CGUIAnimationChain* pkChain = Parallel();
        CRecAnimation* pkB = Rec("b", 50);
        // The chain's only group is at 500, so at 100 it is still waiting out its first offset.
        pkChain->AddAnimation(pkB, 500);
        pkChain->StartAnimation();
        RunTo(100);
        CRecAnimation* pkNew = Rec("new", 50);
        pkChain->AddAnimation(pkNew, 200);
        RunTo(1000);
        // The new group at 200 comes before the pending 500 one, and it starts on time.
        EXPECT_EQ(pkNew->m_auiStarts, Times{200});
        EXPECT_EQ(pkB->m_auiStarts, Times{500});
        Anims().RemoveAnimationChain(pkChain);
    }
    {
        // The first block has moved the clock on, so this block counts from its own start.
        const uB_UInt uiStart = Now();
        CGUIAnimationChain* pkChain = Parallel();
        CRecAnimation* pkA = Rec("a", 1000);
        pkChain->AddAnimation(pkA, 0);
        pkChain->StartAnimation();
        RunTo(uiStart + 100);
        CRecAnimation* pkNew = Rec("new", 50);
        // At 100 the chain is running out its last group, a, which lasts until 1000. The new entry
        // forms a later group that still starts at 400.
        pkChain->AddAnimation(pkNew, 400);
        RunTo(uiStart + 2000);
        ASSERT_EQ(pkNew->m_auiStarts.size(), 1u);
        EXPECT_EQ(pkNew->m_auiStarts[0] - uiStart, 400u) << "a group after the last one";
    }
}

TEST_F(CAnimationChainTest, APauseDuringAnyWaitResumesTheRestOfThatWait)
{
    struct Case
    {
        const char* pcName;
        std::function<CGUIAnimationChain*(CAnimationChainTest&, std::vector<CRecAnimation*>&)> kBuild;
        uB_UInt uiPauseAt;
        uB_UInt uiContinueAt;
        size_t tWatched;  // index of the animation whose next start is checked
        uB_UInt uiExpected;
    };
    // Builds a chain of the given kind from (duration, offset) pairs. It appends each animation to
    // ak in the same order, so tWatched indexes the pairs.
    auto Make = [](CAnimationChainTest& t, std::vector<CRecAnimation*>& ak, bool bParallel, bool bCyclic,
                   std::vector<std::pair<uB_UInt, uB_UInt>> akDurationOffset) {
        CGUIAnimationChain* pk = bParallel ? t.Parallel(bCyclic) : t.Chained(bCyclic);
        for (const auto& k : akDurationOffset)
        {
            ak.push_back(t.Rec("x", k.first));
            pk->AddAnimation(ak.back(), k.second);
        }
        return pk;
    };
    // In every case the expected start is the continue time plus the part of the wait that was
    // left at the pause. For example, with the first case's single entry at 400, the pause at 100
    // leaves 300, and 1000 + 300 = 1300.
    const Case akCases[] = {
        {"parallel, first offset",
         [&](CAnimationChainTest& t, std::vector<CRecAnimation*>& ak) { return Make(t, ak, true, false, {{50, 400}}); },
         100, 1000, 0, 1300},
        {"parallel, to the next group",
         [&](CAnimationChainTest& t, std::vector<CRecAnimation*>& ak) {
             // The second group is due at 300. The pause at 100 leaves 200, so it starts at 1000 +
             // 200 = 1200.
             return Make(t, ak, true, false, {{50, 0}, {50, 300}});
         },
         100, 1000, 1, 1200},
        {"parallel, cyclic wrap to the first group",
         [&](CAnimationChainTest& t, std::vector<CRecAnimation*>& ak) {
             // b runs from 300 to 700, and the wrap is due at 700. The pause at 500 leaves 200, so
             // the watched a starts at 1200.
             return Make(t, ak, true, true, {{200, 100}, {400, 300}});
         },
         500, 1000, 0, 1200},
        {"parallel, cyclic run-out of the last group",
         [&](CAnimationChainTest& t, std::vector<CRecAnimation*>& ak) {
             // A single group at 0 with a duration of 300 wraps every 300 ms. The pause at 200
             // leaves 100, so the restart comes at 1100.
             return Make(t, ak, true, true, {{300, 0}, {100, 0}});
         },
         200, 1000, 1, 1100},
        {"chained, offset",
         [&](CAnimationChainTest& t, std::vector<CRecAnimation*>& ak) {
             // b is due at 100 + 200 = 300. The pause at 250 leaves 50, so it starts at 1050.
             return Make(t, ak, false, false, {{100, 0}, {100, 200}});
         },
         250, 1000, 1, 1050},
        {"pause in the millisecond of the start",
         [&](CAnimationChainTest& t, std::vector<CRecAnimation*>& ak) { return Make(t, ak, true, false, {{50, 200}}); },
         0, 500, 0, 700},
    };
    for (const Case& k : akCases)
    {
        std::vector<CRecAnimation*> ak;
        CGUIAnimationChain* pkChain = k.kBuild(*this, ak);
        const uB_UInt uiStart = Now();
        pkChain->StartAnimation();
        RunTo(uiStart + k.uiPauseAt);
        pkChain->PauseAnimation();
        EXPECT_TRUE(pkChain->IsPaused()) << k.pcName;
        // Starts are counted before the pause, so only starts made while paused would change the
        // count.
        const size_t tStartsBefore = ak[k.tWatched]->m_auiStarts.size();
        RunTo(uiStart + k.uiContinueAt);
        EXPECT_EQ(ak[k.tWatched]->m_auiStarts.size(), tStartsBefore) << k.pcName << ": nothing starts while paused";
        pkChain->ContinueAnimation();
        EXPECT_FALSE(pkChain->IsPaused()) << k.pcName;
        // One millisecond past the expected start, so that start is logged.
        RunTo(uiStart + k.uiExpected + 1);
        ASSERT_EQ(ak[k.tWatched]->m_auiStarts.size(), tStartsBefore + 1) << k.pcName;
        EXPECT_EQ(ak[k.tWatched]->m_auiStarts.back() - uiStart, k.uiExpected) << k.pcName;
        Anims().RemoveAnimationChain(pkChain);
    }
}

TEST_F(CAnimationChainTest, PausingAChainPausesItsRunningAnimations)
{
    CGUIAnimationChain* pkChain = Chained();
    CRecAnimation* pkA = Add(pkChain, "a", 100, 0);
    pkChain->StartAnimation();
    RunTo(30);
    pkChain->PauseAnimation();
    // Pausing the chain also pauses its running entry.
    EXPECT_TRUE(pkA->IsPaused());
    EXPECT_TRUE(pkChain->IsPaused());
    RunTo(500);
    pkChain->ContinueAnimation();
    RunTo(600);
    // After the continue, a runs out the 70 ms it had left. The last time applied is 100, the end
    // of its run.
    EXPECT_EQ(pkA->m_auiApplied.back(), 100u);
    EXPECT_FALSE(pkA->IsAnimating());
}

// ---- the chain block ----

namespace
{
class CAnimationChainStreamTest : public TWithXMLStreams<CAnimationChainTest>
{
protected:
    std::string Write(CGUIAnimationChain* pkChain)
    {
        // Captures the chain's own block as written to memory.
        return WriteToMemory([&](CGUIStreamWriter&) { pkChain->WriteToStream(false); });
    }
    // A chain block as other writers may have written it.
    std::string Block(int iVersion, int iType, int iID, int iCount, std::vector<std::pair<int, int>> akEntries)
    {
        return WriteToMemory([&](CGUIStreamWriter& rk) {
            rk.WriteCommentTag("AnimationChain");
            rk.WriteInt(iVersion, "ClassVersion");
            rk.WriteInt(iType, "ChainType");
            rk.WriteInt(iID, "AnimationChainID");
            // CyclicAnimation is written only for version 2 and later, as in the chain's own
            // block.
            if (iVersion >= 2)
                rk.WriteBool(true, "CyclicAnimation");
            // The count is written apart from the entries, so a test can make it disagree with
            // them.
            rk.WriteInt(iCount, "NofAnimations");
            for (const auto& k : akEntries)
            {
                rk.WriteCommentTag("Animation");
                rk.WriteInt(k.first, "AnimationID");
                rk.WriteInt(k.second, "AnimationOffset");
                rk.WriteCommentTag("/Animation");
            }
            rk.WriteCommentTag("/AnimationChain");
        });
    }
    // Reads a block into an existing chain, so a test can check what the read replaces and what it
    // keeps.
    void Read(CGUIAnimationChain* pkChain, const std::string& kBytes)
    {
        ReadFromMemory(kBytes, [&](CGUIStreamReader&) { pkChain->ReadFromStream(); });
    }
};
}  // namespace

TEST_F(CAnimationChainStreamTest, TheChainBlockIsWrittenWithItsOwnFrame)
{
    CGUIAnimationChain* pkChain = Parallel(true);
    CRecAnimation* pkA = Rec("a");
    CRecAnimation* pkB = Rec("b");
    pkChain->AddAnimation(pkB, 250);
    pkChain->AddAnimation(pkA, 0);
    // a and b were made in that order and have IDs 1 and 2. The entries come out sorted by offset,
    // so a (0) is written before b (250). A parallel chain writes ChainType 0.
    EXPECT_EQ(Write(pkChain), "<AnimationChain>\n<ClassVersion>2</ClassVersion>\n<ChainType>0</ChainType>\n"
                              "<AnimationChainID>1</AnimationChainID>\n<CyclicAnimation>true</CyclicAnimation>\n"
                              "<NofAnimations>2</NofAnimations>\n"
                              "<Animation>\n<AnimationID>1</AnimationID>\n<AnimationOffset>0</AnimationOffset>\n"
                              "</Animation>\n"
                              "<Animation>\n<AnimationID>2</AnimationID>\n<AnimationOffset>250</AnimationOffset>\n"
                              "</Animation>\n</AnimationChain>\n");
}

TEST_F(CAnimationChainStreamTest, ReadingTakesTypeIDFlagAndEntriesOfRegisteredAnimations)
{
    CRecAnimation* pkA = Rec("a", 100);
    CRecAnimation* pkB = Rec("b", 100);
    CGUIAnimationChain* pkChain = Chained();
    // An entry that is present before the read, to show that the read replaces the existing
    // entries.
    pkChain->AddAnimation(Rec("old"), 0);
    // Type 0 reads as a parallel chain. The IDs 2 and 1 belong to b and a, and no animation has ID
    // 55.
    Read(pkChain, Block(2, 0, 77, 3, {{2, 100}, {1, 0}, {55, 9}}));
    EXPECT_EQ(pkChain->GetChainType(), CGUIAnimationChain::PARALLEL_ANIMATION);
    EXPECT_EQ(pkChain->GetID(), 77u);
    EXPECT_TRUE(pkChain->GetCyclicAnimation());
    ASSERT_EQ(pkChain->GetAnimations().GetQuantity(), 2u) << "the old entry goes, ID 55 has no animation";
    EXPECT_EQ((*pkChain->GetAnimations().GetBegin()).m_pkAnimation, pkA);
    // GetEnd is the last entry. The entries are sorted by offset, so b with 100 comes after a with
    // 0.
    EXPECT_EQ((*pkChain->GetAnimations().GetEnd()).m_pkAnimation, pkB);
    EXPECT_EQ((*pkChain->GetAnimations().GetEnd()).m_uiOffset, 100u);
    // The parallel chain read is ready to run from its first group.
    pkChain->StartAnimation();
    RunTo(150);
    EXPECT_EQ(pkA->m_auiStarts, Times{0});
    // a starts at 0 and b at its offset of 100.
    EXPECT_EQ(pkB->m_auiStarts, Times{100});
}

TEST_F(CAnimationChainStreamTest, OldVersionsKeepTheCyclicFlag)
{
    for (int iVersion : {0, 1})
    {
        CGUIAnimationChain* pkChain = Chained(false);
        // Versions 0 and 1 have no CyclicAnimation field, so the flag keeps the false it had
        // before the read.
        Read(pkChain, Block(iVersion, 1, 5, 0, {}));
        EXPECT_FALSE(pkChain->GetCyclicAnimation()) << iVersion;
        EXPECT_EQ(pkChain->GetID(), 5u);
        delete pkChain;
    }
}

TEST_F(CAnimationChainStreamTest, AnInvalidChainTypeReadsAsChainedWithTheError)
{
    CGUIAnimationChain* pkChain = Parallel();
    CTraceCapture kTrace;
    // 7 is no known chain type. The read goes on, taking the chained type and logging an error.
    Read(pkChain, Block(2, 7, 3, 0, {}));
    EXPECT_EQ(pkChain->GetChainType(), CGUIAnimationChain::CHAINED_ANIMATION);
    EXPECT_TRUE(Logged(kTrace, "ERROR: CGUIAnimationChain::ReadFromStream: Read invalid chain type. Using "
                               "CHAINED_ANIMATION as default"));
}

TEST_F(CAnimationChainStreamTest, BadBlocksThrow)
{
    struct Case
    {
        const char* pcName;
        int iVersion;
        int iCount;
        const char* pcLog;
    };
    // A version newer than 2, or a negative count, stops the read with an exception and a logged
    // error.
    const Case akCases[] = {
        {"newer version", 3, 0,
         "ERROR: CGUIAnimationChain::ReadFromStream: Incompatible class version! Current version is 2, read version is "
         "3.\n"},
        {"negative count", 2, -1, "ERROR: CGUIAnimationChain::ReadFromStream: Invalid NofAnimations -1.\n"},
    };
    for (const Case& k : akCases)
    {
        CGUIAnimationChain* pkChain = Chained();
        CTraceCapture kTrace;
        EXPECT_THROW(Read(pkChain, Block(k.iVersion, 1, 3, k.iCount, {})), CGUIStreamingException) << k.pcName;
        EXPECT_TRUE(Logged(kTrace, k.pcLog)) << k.pcName;
        delete pkChain;
    }
}

TEST_F(CAnimationChainStreamTest, ACountBeyondTheEntriesThereThrowsAtTheEndOfTheData)
{
    CRecAnimation* pkA = Rec("a", 100);
    CGUIAnimationChain* pkChain = Chained();
    // The count promises more entries than the data holds. The read throws when the data runs out,
    // after taking the single entry that was there.
    EXPECT_THROW(Read(pkChain, Block(2, 1, 3, 2147483647, {{1, 0}})), CGUIStreamingException);
    EXPECT_EQ(pkChain->GetAnimations().GetQuantity(), 1u);
    // The chain was empty before the read, so the single entry that was read, ID 1, which is a, is
    // kept after the throw.
    EXPECT_EQ((*pkChain->GetAnimations().GetBegin()).m_pkAnimation, pkA);
}
