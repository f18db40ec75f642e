// CGUIAnimation: lifecycle on a controlled clock through the real timer, observers, object lookup and the base stream block.
#include "AnimationTestSupport.h"
#include "GUIStreamingException.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
class CAnimationTest : public CAnimationFixture
{
};
}  // namespace

// IDs are handed out in construction order starting at 1, and GetAnimation returns the very object
// for an ID. A new animation is neither running nor paused, has a null attribute list rather than
// an empty one, and carries NO_HANDLE as its object ID.
TEST_F(CAnimationTest, ConstructionRegistersWithAFreshIDAndTheBaseTag)
{
    CRecAnimation* pkA = Rec("a");
    CRecAnimation* pkB = Rec("b");
    EXPECT_EQ(pkA->GetID(), 1u);
    EXPECT_EQ(pkB->GetID(), 2u);
    EXPECT_EQ(Anims().GetAnimation(2), pkB);
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_FALSE(pkA->IsPaused());
    EXPECT_EQ(pkA->GetAnimatedAttributes(), nullptr);
    EXPECT_EQ(pkA->GetAnimatedObjectID(), NO_HANDLE);
}

TEST_F(CAnimationTest, ARunToTheEndTellsRunningThenStoppedAndFinishedInOneStep)
{
    // Duration 50, step 20: steps fall at 20, 40 and 60 ms. Only at 60 has the elapsed time
    // reached 50, so that one step applies, stops and finishes, in that order. Each status reaches
    // the type's own handler before the observer.
    CRecAnimation* pkA = Rec("a", 50, 20);
    CRecObserver kObs(m_kAnimLog, "obs");
    pkA->AddAnimationObserver(&kObs);
    pkA->StartAnimation();
    EXPECT_TRUE(pkA->IsAnimating());
    RunTo(100);
    // The last step passes the elapsed time as it is (60 >= 50), not capped to the duration.
    EXPECT_THAT(m_kAnimLog.Take(), ElementsAre("a.Init", "a.Status(RUNNING)", "obs:RUNNING(a)", "a.Apply(20)",
                                               "a.Apply(40)", "a.Apply(60)", "a.Status(STOPPED)", "obs:STOPPED(a)",
                                               "a.Status(FINISHED)", "obs:FINISHED(a)"));
    EXPECT_FALSE(pkA->IsAnimating());
    // Without the delete-after-finish flag the finished animation stays registered until
    // RemoveAnimation deletes it. The observer then hears DELETED, logged with ? in place of the
    // name.
    EXPECT_EQ(Anims().GetAnimation(pkA->GetID()), pkA) << "not deleted after finish";
    Anims().RemoveAnimation(pkA);
    EXPECT_THAT(m_kAnimLog.Take(), ElementsAre("obs:DELETED(?)"));
}

TEST_F(CAnimationTest, StartingARunningAnimationKeepsItsStartTime)
{
    // The second StartAnimation at 30 neither calls Init again nor moves the start, so the step at
    // 40 applies 40. Had the start moved to 30, the next step would have come at 50 with 20.
    CRecAnimation* pkA = Rec("a", 100, 20);
    pkA->StartAnimation();
    RunTo(30);
    pkA->StartAnimation();
    RunTo(40);
    EXPECT_THAT(m_kAnimLog.Take(), ElementsAre("a.Init", "a.Status(RUNNING)", "a.Apply(20)", "a.Apply(40)"));
}

TEST_F(CAnimationTest, TheFinishIsDecidedBeforeTheStepThatTakesTime)
{
    CRecAnimation* pkA = Rec("a", 45, 20);
    // The step at 40 takes 10 ms: the animation was not finished when the step began.
    pkA->m_kOnApply = [this](uB_UInt uiElapsed) {
        if (uiElapsed == 40)
            m_pkTimer->m_uiNow += 10;
    };
    pkA->StartAnimation();
    RunTo(40);
    // RunTo(40) ends at 50 because Apply itself advanced the clock. The check against 45 used the
    // step's own time, 40, so the animation runs on.
    EXPECT_EQ(Now(), 50u);
    EXPECT_TRUE(pkA->IsAnimating()) << "45 ms had not run when the step at 40 began";
    // The next step comes at 60 (elapsed 60 >= 45) and is the last. No step is added for the 10 ms
    // spent inside Apply.
    RunTo(100);
    EXPECT_EQ(pkA->m_auiApplied, (std::vector<uB_UInt>{20, 40, 60}));
    EXPECT_FALSE(pkA->IsAnimating());
}

TEST_F(CAnimationTest, DurationZeroIsAppliedOnceOneStepAfterTheStart)
{
    // Duration 0 still waits one step: nothing is applied up to 19 ms. The step at 20 applies 20
    // and ends the animation, and no later step follows up to 200.
    CRecAnimation* pkA = Rec("a", 0, 20);
    pkA->StartAnimation();
    RunTo(19);
    EXPECT_TRUE(pkA->m_auiApplied.empty());
    RunTo(200);
    EXPECT_EQ(pkA->m_auiApplied, (std::vector<uB_UInt>{20}));
    EXPECT_FALSE(pkA->IsAnimating());
}

TEST_F(CAnimationTest, StepTimeZeroTakesTheHandlersDefaultAtTheStart)
{
    // Each case pairs a handler default with the elapsed time expected at the first step. Two
    // different defaults show that the step comes from the default and not from a fixed value.
    struct Case
    {
        uB_UInt uiDefault;
        uB_UInt uiFirstStep;
    };
    for (const Case& k : {Case{20, 20}, Case{35, 35}})
    {
        Anims().SetDefaultSteptime(k.uiDefault);
        CRecAnimation* pkA = Rec("a", 1000, 0);
        EXPECT_EQ(pkA->GetStepTime(), 0u) << "copied only at the start";
        // The clock carries over between cases, so times are taken relative to this start.
        const uB_UInt uiStart = Now();
        pkA->StartAnimation();
        EXPECT_EQ(pkA->GetStepTime(), k.uiDefault);
        // One millisecond before the first step nothing is applied. At exactly start + default,
        // the first step applies the default, e.g. 35 in the second case.
        RunTo(uiStart + k.uiFirstStep - 1);
        EXPECT_TRUE(pkA->m_auiApplied.empty()) << k.uiDefault;
        RunTo(uiStart + k.uiFirstStep);
        EXPECT_EQ(pkA->m_auiApplied, (std::vector<uB_UInt>{k.uiFirstStep}));
        // Removing deletes this case's animation so it cannot step during the next case.
        Anims().RemoveAnimation(pkA);
    }
}

// SetID(0) makes the animation look unregistered. Start then only writes the exact two-line
// warning, changes no status and calls no Init.
TEST_F(CAnimationTest, AnAnimationWithIDZeroWarnsExactlyAndDoesNotStart)
{
    CRecAnimation* pkA = Rec("a");
    pkA->SetID(0);
    CTraceCapture kTrace;
    pkA->StartAnimation();
    EXPECT_THAT(kTrace.Lines(),
                ElementsAre("WARNING: CGUIAnimation::Start: This Animation has not been added to the AnimationHandler "
                            "and therefore cannot be started!\n                      Add the Animation with "
                            "GETANIMATIONHDL.AddAnimation().\n"));
    EXPECT_FALSE(pkA->IsAnimating());
    EXPECT_THAT(m_kAnimLog.Take(), IsEmpty());
}

// Duration 100, step 10. The pause comes at 30, after 10, 20 and 30 were applied. The 470 ms of
// pause do not count, so after ContinueAnimation at 500 the remaining 70 ms end at 570. At 569 the
// animation still runs, and by 600 it has applied up to 100.
TEST_F(CAnimationTest, PauseAndContinueEndTheRestOfTheDurationLaterWithoutInit)
{
    CRecAnimation* pkA = Rec("a", 100, 10);
    pkA->StartAnimation();
    RunTo(30);
    pkA->PauseAnimation();
    EXPECT_TRUE(pkA->IsPaused());
    EXPECT_FALSE(pkA->IsAnimating());
    RunTo(500);
    pkA->ContinueAnimation();
    EXPECT_FALSE(pkA->IsPaused());
    RunTo(569);
    EXPECT_TRUE(pkA->IsAnimating());
    RunTo(600);
    EXPECT_FALSE(pkA->IsAnimating());
    // Continue resumes without a second Init. The status trail shows PAUSED, then RUNNING again,
    // before the usual end.
    EXPECT_THAT(Only(".Init"), ElementsAre("a.Init"));
    EXPECT_THAT(Only("Status"), ElementsAre("a.Status(RUNNING)", "a.Status(PAUSED)", "a.Status(RUNNING)",
                                            "a.Status(STOPPED)", "a.Status(FINISHED)"));
    EXPECT_EQ(pkA->m_auiApplied, (std::vector<uB_UInt>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

// StopAnimation on a paused animation is ignored: it stays paused and reports no STOPPED.
// Continuing at 50 resumes from the 20 ms already run, so the step at 60 applies 30.
TEST_F(CAnimationTest, StoppingAPausedAnimationLeavesItPausedAndItCanContinue)
{
    CRecAnimation* pkA = Rec("a", 100, 10);
    pkA->StartAnimation();
    RunTo(20);
    pkA->PauseAnimation();
    pkA->StopAnimation();
    EXPECT_TRUE(pkA->IsPaused());
    EXPECT_THAT(Only("STOPPED"), IsEmpty());
    RunTo(50);
    pkA->ContinueAnimation();
    RunTo(60);
    EXPECT_EQ(pkA->m_auiApplied.back(), 30u);
}

TEST_F(CAnimationTest, APauseInTheMillisecondOfTheStartCanBeContinued)
{
    // Pausing in the same millisecond as the start keeps an elapsed time of 0. Continuing at 40
    // gives the first step at 50 with 10, as if the animation had just started.
    CRecAnimation* pkA = Rec("a", 100, 10);
    pkA->StartAnimation();
    pkA->PauseAnimation();
    EXPECT_TRUE(pkA->IsPaused());
    RunTo(40);
    EXPECT_TRUE(pkA->m_auiApplied.empty());
    pkA->ContinueAnimation();
    EXPECT_TRUE(pkA->IsAnimating());
    RunTo(50);
    EXPECT_EQ(pkA->m_auiApplied, (std::vector<uB_UInt>{10}));
}

TEST_F(CAnimationTest, StartingAPausedAnimationStartsAfresh)
{
    // StartAnimation on a paused animation clears the pause and begins again with a second Init.
    // The step 10 ms after the restart at 50 applies 10, not 40.
    CRecAnimation* pkA = Rec("a", 100, 10);
    pkA->StartAnimation();
    RunTo(30);
    pkA->PauseAnimation();
    RunTo(50);
    pkA->StartAnimation();
    EXPECT_FALSE(pkA->IsPaused());
    RunTo(60);
    EXPECT_EQ(pkA->m_auiApplied.back(), 10u);
    EXPECT_THAT(Only(".Init"), ElementsAre("a.Init", "a.Init"));
}

TEST_F(CAnimationTest, DeletingARunningAnimationTellsStoppedThenDeletedAndLeavesTheRegistry)
{
    CRecAnimation* pkA = Rec("a");
    CRecObserver kObs(m_kAnimLog, "obs");
    pkA->SetAnimationObserver(&kObs);
    pkA->StartAnimation();
    // Take clears the start's log so only what the deletion reports is checked.
    m_kAnimLog.Take();
    const uB_UInt uiID = pkA->GetID();
    delete pkA;
    // The type's own OnStatusChanged is gone during destruction: only the observer hears it.
    EXPECT_THAT(m_kAnimLog.Take(), ElementsAre("obs:STOPPED(?)", "obs:DELETED(?)"));
    // Deletion also unregisters the ID and takes the animation off the timer.
    EXPECT_EQ(Anims().GetAnimation(uiID), nullptr);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pkA));
}

TEST_F(CAnimationTest, DeleteAfterFinishIsGoneRightAfterFinished)
{
    // Duration 30, step 10, with delete-after-finish set by the last argument.
    CRecAnimation* pkA = Rec("a", 30, 10, nullptr, true);
    const uB_UInt uiID = pkA->GetID();
    CRecObserver kObs(m_kAnimLog, "obs");
    pkA->AddAnimationObserver(&kObs);
    bool bRegisteredAtFinish = false;
    // The FINISHED handler records whether the ID is still registered at that moment. It is, so
    // the deletion comes only after every observer has heard FINISHED.
    kObs.On(CGUIAnimation::ANIMATION_FINISHED, [&] { bRegisteredAtFinish = Anims().GetAnimation(uiID) != nullptr; });
    pkA->StartAnimation();
    RunTo(30);
    EXPECT_TRUE(bRegisteredAtFinish);
    EXPECT_EQ(Anims().GetAnimation(uiID), nullptr);
    // m_iLive going back to 0 shows that the animation was destroyed, not just unregistered.
    EXPECT_EQ(m_kAnimLog.m_iLive, 0);
    EXPECT_THAT(Only("obs"), ElementsAre("obs:RUNNING(a)", "obs:STOPPED(a)", "obs:FINISHED(a)", "obs:DELETED(?)"));
}

TEST_F(CAnimationTest, AnObserverMayDeleteTheAnimationWhenToldItFinished)
{
    // Delete-after-finish is also set here. Yet when an observer removes the animation inside
    // FINISHED, it is deleted only once: one DELETED message and no live animations.
    CRecAnimation* pkA = Rec("a", 20, 10, nullptr, true);
    CRecObserver kObs(m_kAnimLog, "obs");
    pkA->AddAnimationObserver(&kObs);
    kObs.On(CGUIAnimation::ANIMATION_FINISHED, [&] { Anims().RemoveAnimation(pkA); });
    pkA->StartAnimation();
    RunTo(50);
    EXPECT_EQ(m_kAnimLog.m_iLive, 0);
    EXPECT_THAT(Only("DELETED"), ElementsAre("obs:DELETED(?)"));
}

TEST_F(CAnimationTest, ObserverListRules)
{
    CRecObserver kA(m_kAnimLog, "A");
    CRecObserver kB(m_kAnimLog, "B");
    CRecObserver kC(m_kAnimLog, "C");
    CRecAnimation* pkAnim = Rec("x");
    pkAnim->AddAnimationObserver(&kA);
    pkAnim->AddAnimationObserver(&kB);
    pkAnim->AddAnimationObserver(&kA);  // already there: told once, place kept
    pkAnim->StartAnimation();
    // Added at the front: the later one is told first.
    EXPECT_THAT(Only(":"), ElementsAre("B:RUNNING(x)", "A:RUNNING(x)"));
    m_kAnimLog.Take();
    // SetAnimationObserver replaces the whole list: only C hears STOPPED, and A and B are no
    // longer told.
    pkAnim->SetAnimationObserver(&kC);
    pkAnim->StopAnimation();
    EXPECT_THAT(Only(":"), ElementsAre("C:STOPPED(x)"));
    m_kAnimLog.Take();
    // Removing the only observer leaves none, so the restart reaches no observer.
    pkAnim->RemoveAnimationObserver(&kC);
    pkAnim->StartAnimation();
    EXPECT_THAT(Only(":"), IsEmpty());
}

TEST_F(CAnimationTest, ADestroyedObserverLeavesEveryRegisteredAnimation)
{
    CRecAnimation* pkA = Rec("a");
    CRecAnimation* pkB = Rec("b");
    CRecObserver kStays(m_kAnimLog, "stays");
    {
        // kGoes is destroyed at the end of this block while still added to a and b. Afterwards
        // neither animation tells it anything, and b still tells kStays.
        CRecObserver kGoes(m_kAnimLog, "goes");
        pkA->AddAnimationObserver(&kGoes);
        pkB->AddAnimationObserver(&kGoes);
        pkB->AddAnimationObserver(&kStays);
    }
    pkA->StartAnimation();
    pkB->StartAnimation();
    EXPECT_THAT(Only(":"), ElementsAre("stays:RUNNING(b)"));
}

TEST_F(CAnimationTest, AttributesAreKeptByCopyInOrder)
{
    CRecAnimation* pkA = Rec("a");
    // A default attribute has no attribute type and no easing.
    CGUIAnimatedAttribute kDefault;
    EXPECT_EQ(kDefault.GetAttributeType(), CGUIAnimatedAttribute::ATTR_NONE);
    EXPECT_EQ(kDefault.GetEasingType(), CGUIEasing::EASE_NONE);
    CGUIAnimatedAttribute kX(CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_NONE, 1.0f, 2.0f);
    pkA->AddAnimatedAttribute(kX);
    pkA->AddAnimatedAttribute(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_ALPHA, CGUIEasing::EASE_NONE, 0, 255));
    // Changing kX after adding it leaves the stored copy's target at 2.0.
    kX.SetTargetValue(99.0f);
    EXPECT_EQ(pkA->GetAnimatedAttribute(0).GetTargetValue(), 2.0f);
    EXPECT_EQ(pkA->GetAnimatedAttribute(1).GetAttributeType(), CGUIAnimatedAttribute::ATTR_ALPHA);
    // GetAnimatedAttribute returns the stored attribute itself, so the new start value is read
    // back.
    pkA->GetAnimatedAttribute(1).SetStartValue(7.0f);
    EXPECT_EQ(pkA->GetAnimatedAttribute(1).GetStartValue(), 7.0f);
    // RemoveAnimatedAttributes empties the list but keeps it. A new animation, by contrast, has no
    // list at all.
    pkA->RemoveAnimatedAttributes();
    ASSERT_NE(pkA->GetAnimatedAttributes(), nullptr) << "the list stays";
    EXPECT_TRUE(pkA->GetAnimatedAttributes()->IsEmpty());
}

TEST_F(CAnimationTest, TheObjectIsFoundByPointerAndByID)
{
    // The last Probe argument is the object ID; "none" carries 0.
    CProbe* pk5 = Probe("five", &Root(), 0, 0, 10, 10, 5);
    CProbe* pk6 = Probe("six", &Root(), 0, 0, 10, 10, 6);
    CProbe* pkNone = Probe("none", &Root(), 0, 0, 10, 10, 0);
    struct Case
    {
        const char* pcName;
        CGUIObject* pkPointer;
        int iID;
        CGUIObject* pkExpected;
    };
    // The object is resolved at start. An ID that an object in the tree carries wins over the
    // pointer: pointer six with ID 5 gives five. ID 0 leaves the pointer as it is. An ID no object
    // carries, with no pointer, gives null.
    const Case akCases[] = {
        {"ID only", nullptr, 5, pk5},
        {"pointer only", pk6, 0, pk6},
        {"pointer of another ID", pk6, 5, pk5},
        {"pointer and its own ID", pk6, 6, pk6},
        {"ID not in the tree", nullptr, 77, nullptr},
        {"pointer to an object without ID, ID set", pkNone, 6, pk6},
        {"neither", nullptr, 0, nullptr},
    };
    for (const Case& k : akCases)
    {
        CRecAnimation* pkA = Rec("a", 100, 10, k.pkPointer);
        pkA->SetAnimatedObjectID(ID(k.iID));
        pkA->StartAnimation();
        EXPECT_EQ(pkA->GetAnimatedObject(), k.pkExpected) << k.pcName;
        // Removing deletes each case's animation before the next is made.
        Anims().RemoveAnimation(pkA);
    }
}

TEST_F(CAnimationTest, ContinueLooksUpAMissingObjectByItsID)
{
    // The object with ID 5 appears only after the start, so the start finds nothing.
    // ContinueAnimation looks it up again because the object is still missing.
    CRecAnimation* pkA = Rec("a", 100, 10);
    pkA->SetAnimatedObjectID(ID(5));
    pkA->StartAnimation();
    pkA->PauseAnimation();
    CProbe* pk5 = Probe("five", &Root(), 0, 0, 10, 10, 5);
    pkA->ContinueAnimation();
    EXPECT_EQ(pkA->GetAnimatedObject(), pk5);
}

// ---- the base stream block ----

namespace
{
// The wrapper supplies the in-memory XML writing and reading used by these stream tests.
class CAnimationStreamTest : public TWithXMLStreams<CAnimationFixture>
{
protected:
    // Writes pkAnimation through the writer's WriteAnimationToFile and returns the XML text
    // produced.
    std::string Write(CGUIAnimation* pkAnimation)
    {
        return WriteToMemory([&](CGUIStreamWriter& rk) { rk.WriteAnimationToFile(pkAnimation); });
    }
    // The base block as an older writer wrote it.
    std::string BaseBlock(int iVersion, int iID, int iStep, int iDuration, int iObject, bool bDelete)
    {
        // The block starts with ClassVersion, and Duration exists only from version 2 on. The
        // trailing After value lets ReadBase check that the reader stops exactly at the block's
        // end.
        return WriteToMemory([&](CGUIStreamWriter& rk) {
            rk.WriteInt(iVersion, "ClassVersion");
            rk.WriteCommentTag("GUIAnimation");
            rk.WriteInt(iID, "AnimationID");
            rk.WriteInt(iStep, "StepTime");
            if (iVersion >= 2)
                rk.WriteInt(iDuration, "Duration");
            rk.WriteInt(iObject, "AnimatedObject");
            rk.WriteBool(bDelete, "DeleteAfterFinish");
            rk.WriteCommentTag("/GUIAnimation");
            rk.WriteInt(1234, "After");
        });
    }
    void ReadBase(CGUIAnimation* pkAnimation, const std::string& kBytes)
    {
        ReadFromMemory(kBytes, [&](CGUIStreamReader& rk) {
            // The qualified call reads only the CGUIAnimation part, bypassing the recording type's
            // override and its own fields.
            pkAnimation->CGUIAnimation::ReadFromStream();
            EXPECT_EQ(rk.ReadInt("After"), 1234) << "the block is read to its end";
        });
    }
};
}  // namespace

// Duration 300, step 25, delete-after-finish set and object ID -3. The ID is 1 because this is the
// first registered animation.
TEST_F(CAnimationStreamTest, AnAnimationWritesItsTypeFrameAndTheBaseBlock)
{
    CRecAnimation* pkA = Rec("a", 300, 25, nullptr, true);
    pkA->SetAnimatedObjectID(ID(-3));
    // The frame carries the type's class ID and its own ClassVersion 1 around the base block. The
    // base block has ClassVersion 2 and therefore Duration, and the type's Name field follows it.
    EXPECT_EQ(Write(pkA), "<GUIAnimationRecording>\n"
                          "<AnimationClassID>7001</AnimationClassID>\n"
                          "<ClassVersion>1</ClassVersion>\n"
                          "<ClassVersion>2</ClassVersion>\n"
                          "<GUIAnimation>\n"
                          "<AnimationID>1</AnimationID>\n"
                          "<StepTime>25</StepTime>\n"
                          "<Duration>300</Duration>\n"
                          "<AnimatedObject>-3</AnimatedObject>\n"
                          "<DeleteAfterFinish>true</DeleteAfterFinish>\n"
                          "</GUIAnimation>\n"
                          "<Name>a</Name>\n"
                          "</GUIAnimationRecording>\n");
}

// A null animation writes only the base tag with class ID 0.
TEST_F(CAnimationStreamTest, ANullAnimationIsTheEmptyGroup)
{
    EXPECT_EQ(Write(nullptr), "<GUIAnimation>\n<AnimationClassID>0</AnimationClassID>\n</GUIAnimation>\n");
}

TEST_F(CAnimationStreamTest, TheBaseBlockReadsByVersion)
{
    CProbe* pk5 = Probe("five", &Root(), 0, 0, 10, 10, 5);
    CProbe* pk6 = Probe("six", &Root(), 0, 0, 10, 10, 6);
    struct Case
    {
        const char* pcName;
        int iVersion;
        int iObject;
        uB_UInt uiDuration;  // expected
        CGUIObject* pkObject;  // expected
    };
    // The animation starts with duration 777 and object six.
    const Case akCases[] = {
        {"version 2 reads the duration", 2, 5, 300, pk5},
        {"version 1 has no duration", 1, 5, 777, pk5},
        {"version 0 likewise", 0, 5, 777, pk5},
        {"no object keeps the pointer", 2, 0, 300, pk6},
    };
    for (const Case& k : akCases)
    {
        CRecAnimation* pkA = Rec("a", 777, 10, pk6);
        // Every block carries ID 4294967, step 15, duration 300 and delete-after-finish true; only
        // the version and object ID differ. Versions 0 and 1 have no Duration, so 777 stays.
        // Object ID 0 leaves the pointer at six, while 5 resolves to five.
        ReadBase(pkA, BaseBlock(k.iVersion, 4294967, 15, 300, k.iObject, true));
        EXPECT_EQ(pkA->GetID(), 4294967u) << k.pcName;
        EXPECT_EQ(pkA->GetStepTime(), 15u) << k.pcName;
        EXPECT_EQ(pkA->GetDuration(), k.uiDuration) << k.pcName;
        EXPECT_EQ(pkA->GetAnimatedObjectID(), ID(k.iObject)) << k.pcName;
        EXPECT_EQ(pkA->GetAnimatedObject(), k.pkObject) << k.pcName;
        EXPECT_TRUE(pkA->IsDeletedAfterFinish()) << k.pcName;
        delete pkA;
    }
}

TEST_F(CAnimationStreamTest, ANewerBaseBlockIsRefused)
{
    CRecAnimation* pkA = Rec("a");
    // A block with version 3, above the 2 this code writes, makes ReadFromStream throw
    // CGUIStreamingException.
    EXPECT_THROW(ReadFromMemory(BaseBlock(3, 1, 1, 1, 0, false),
                                [&](CGUIStreamReader&) { pkA->CGUIAnimation::ReadFromStream(); }),
                 CGUIStreamingException);
}
