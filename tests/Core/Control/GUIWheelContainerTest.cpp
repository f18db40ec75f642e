// The wheel container: strip positions, real drags with the swipe threshold and snapping, bounded ends, animated values, its background and every stream version.
#include "SelectionTestSupport.h"

#include "Control/GUIWheelContainer.h"
#include "GUIStreamingException.h"

#include <cmath>

namespace
{
// Builds wheel containers under the selection fixture's root and drives them by the fixture's
// clock: each test moves m_pkTimer->m_uiNow itself and lets the component manager's timer run
// whatever is due.
class GUIWheelContainerTest : public CSelectionFixture
{
protected:
    // A vertical container (0, 0, 200, 300) with children of the heights, 200 wide, IDs 10, 11, ...
    CGUIWheelContainer* Make(const std::vector<float>& avHeights, bool bCyclic = true)
    {
        CGUIWheelContainer* pk = new CGUIWheelContainer(&Root(), 0, 0, 200, 300, ID(5));
        pk->SetCyclic(bCyclic);
        int i = 10;
        for (float v : avHeights)
            new CGUIObject(pk, 0, 0, 200, v, ID(i++));
        // AdaptWheel runs only after every child exists, and Refresh follows it, so Top reads the
        // positions of the finished layout.
        pk->AdaptWheel();
        Refresh();
        return pk;
    }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    void Tick(uB_UInt uiMs)
    {
        // The clock moves before Process, so every callback due at the new time runs in this tick.
        m_pkTimer->m_uiNow += uiMs;
        Timer().Process();
    }
    void RunOut(CGUIObject& rk)
    {
        // At most 1000 ticks of 10 ms, 10 s of clock, so an animation that never ends fails the
        // next expectations instead of hanging the test.
        for (int i = 0; i < 1000 && Timer().IsAnimating(&rk); ++i)
            Tick(10);
        Refresh();
    }
    // Position of the child along the vertical strip, relative to the container; 0 is the snapping
    // position unless a test moves it, and the current child rests there.
    static float Top(CGUIWheelContainer& rk, uB_UInt uiChild) { return rk.GetChild(uiChild)->GetRelYPos(); }
};

TEST_F(GUIWheelContainerTest, StripPositionsToChildrenAndBack)
{
    CGUIWheelContainer* pk = Make({50, 80, 70});
    // 50 + 80 + 70 = 200, the length of one cycle.
    ASSERT_EQ(pk->GetTotalSize(), 200);
    struct Case
    {
        float vPos;
        int iIndex, iCycle;
        float vOffset;
    };
    // The cases read as follows: the index is the child whose top lies nearest at or below the
    // snapping line, and the offset is that top. At -60 the tops are -60, -10 and 70, so child 2
    // at 70. At 100 child 0 sits at 100, but child 2 of the previous cycle sits nearer at 100 - 70
    // = 30, so index 2, cycle -1, offset 30.
    const Case akCases[] = {
        {-60, 2, 0, 70}, {30, 0, 0, 30}, {100, 2, -1, 30}, {0, 0, 0, 0}, {-50, 1, 0, 0}, {-130, 2, 0, 0},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.vPos);
        int iIndex = -9, iCycle = -9;
        float vOffset = -9;
        pk->GetNodeIndexForPosition(k.vPos, iIndex, iCycle, vOffset);
        EXPECT_EQ(iIndex, k.iIndex);
        EXPECT_EQ(iCycle, k.iCycle);
        EXPECT_EQ(vOffset, k.vOffset);
        // Each triple maps back to its own position, so on these values the two lookups undo each
        // other.
        EXPECT_EQ(pk->GetPositionForNodeIndex(iIndex, iCycle, vOffset), k.vPos);
    }
}

TEST_F(GUIWheelContainerTest, AStripWithoutLengthEndsItsLookup)
{
    // Both children are 0 high, so a cycle has no length; the lookup still ends, with index 0,
    // cycle 0 and the whole 40 as offset.
    CGUIWheelContainer* pk = Make({0, 0});
    int iIndex = -9, iCycle = -9;
    float vOffset = -9;
    pk->GetNodeIndexForPosition(40, iIndex, iCycle, vOffset);
    EXPECT_EQ(iIndex, 0);
    EXPECT_EQ(iCycle, 0);
    EXPECT_EQ(vOffset, 40);

    // Positions far beyond one cycle, or none at all, end too.
    CGUIWheelContainer* pkLong = Make({50, 80, 70});
    // ±1e30 spans far more cycles of 200 than a walk could step through, and NaN compares false
    // with every bound; each must still end on a real child, 0 to 2.
    for (float v : {1e30f, -1e30f, std::nanf("")})
    {
        SCOPED_TRACE(v);
        pkLong->GetNodeIndexForPosition(v, iIndex, iCycle, vOffset);
        EXPECT_GE(iIndex, 0);
        EXPECT_LT(iIndex, 3);
    }
}

TEST_F(GUIWheelContainerTest, DragsSnapWithTheSwipeThreshold)
{
    struct Case
    {
        const char* pcName;
        int iDY;
        uB_UInt uiFinal;
        bool bMovedBeforeRelease;
    };
    // The minimum drag distance lies above 5 and at most 15. A drag of 20 does not pass the swipe
    // distance, while 30 does. Older records without these fields read 10 and 20.
    const Case akCases[] = {
        {"5 px is no drag", 5, 1, false},   {"30 px down: the preceding child", 30, 0, true},
        {"15 px down falls back", 15, 1, true}, {"20 px down falls back", 20, 1, true},
        {"30 px up: the following child", -30, 2, true}, {"15 px up falls back", -15, 1, true},
        {"20 px up falls back", -20, 1, true},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIWheelContainer* pk = Make({100, 100, 100, 100});
        // Child 1 is current, with a neighbour on each side, and sits at 0 in a strip of 100 px
        // children.
        pk->ScrollTo(1u);
        Refresh();
        ASSERT_EQ(Top(*pk, 1), 0);
        m_pkTimer->m_uiNow += 5000;
        Mouse(ET_LBUTTONDOWN, 100, 150);
        m_pkTimer->m_uiNow += 20;
        Mouse(ET_MOUSEMOVE, 100, 150 + k.iDY);
        // Only the 5 px case stays under the minimum drag distance and leaves the strip where it
        // was.
        EXPECT_EQ(Top(*pk, 1) != 0, k.bMovedBeforeRelease);
        if (k.bMovedBeforeRelease)
        {
            EXPECT_EQ(Top(*pk, 1), k.iDY) << "the strip follows the pointer";
        }
        // The release comes at the last move's point, so the snap alone decides the final child.
        Mouse(ET_LBUTTONUP, 100, 150 + k.iDY);
        RunOut(*pk);
        // 30 down brings the preceding child 0 and 30 up the following child 2; every other case
        // returns to child 1.
        EXPECT_EQ(pk->GetCurrentIndex(), k.uiFinal);
        EXPECT_EQ(Top(*pk, k.uiFinal), 0) << "at the snapping position";
        // Each case deletes its container, so only one container lies under the press in the next
        // case.
        delete pk;
    }
}

TEST_F(GUIWheelContainerTest, ABoundedStripStopsAtItsEnds)
{
    struct Case
    {
        const char* pcName;
        uB_UInt uiStart;
        int iDY;
    };
    // Start at the first child and pull down 80, or at the last and pull up 80: a bounded strip
    // has no child beyond either end.
    const Case akCases[] = {{"before the first child", 0, 80}, {"after the last child", 3, -80}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIWheelContainer* pk = Make({100, 100, 100, 100}, false);
        pk->ScrollTo(k.uiStart);
        m_pkTimer->m_uiNow += 5000;
        Mouse(ET_LBUTTONDOWN, 100, 50);
        m_pkTimer->m_uiNow += 20;
        Mouse(ET_MOUSEMOVE, 100, 50 + k.iDY);
        // 80 px passes both thresholds, yet the current child stays at the snapping position
        // during the move.
        EXPECT_EQ(Top(*pk, k.uiStart), 0) << "held at the snapping position";
        Mouse(ET_LBUTTONUP, 100, 50 + k.iDY);
        RunOut(*pk);
        EXPECT_EQ(pk->GetCurrentIndex(), k.uiStart);
        // Child 0 lies 100 px above the snapping position for each place of the start; for start 3
        // that is -300, which holds only if the strip is in list order and not wrapped.
        EXPECT_EQ(Top(*pk, 0), -100.0f * static_cast<float>(k.uiStart)) << "children in list order";
        delete pk;
    }
}

TEST_F(GUIWheelContainerTest, ValuesAnimateAndObserversHearOnlyOutsideAnimationSteps)
{
    CGUIWheelContainer* pk = Make({100, 100, 100, 100});
    CLoggingObserver kValues(m_akLog, "values");
    pk->AddValueObserver(&kValues);
    m_pkTimer->m_uiNow = 1000;
    // SetValue takes the child's index and starts an animation instead of jumping.
    EXPECT_TRUE(pk->SetValue(CGUIValue(2)));
    ASSERT_TRUE(Timer().IsAnimating(pk));
    // Steps come every 10 ms of clock: 9 ms moves nothing, and the 10th millisecond moves the
    // strip up.
    Tick(9);
    EXPECT_EQ(Top(*pk, 0), 0) << "no step before 10 ms";
    Tick(1);
    EXPECT_LT(Top(*pk, 0), 0);
    RunOut(*pk);
    EXPECT_EQ(pk->GetCurrentIndex(), 2u);
    EXPECT_EQ(Top(*pk, 2), 0);
    // Even landing on child 2 is not logged: a change made through the animation does not reach
    // the observers.
    EXPECT_EQ(TakeLog(), std::vector<std::string>()) << "animation steps are not heard";

    // 4 children give indices 0 to 3; 4 and -1 still return true but start no animation.
    EXPECT_TRUE(pk->SetValue(CGUIValue(4)));
    EXPECT_TRUE(pk->SetValue(CGUIValue(-1)));
    EXPECT_FALSE(Timer().IsAnimating(pk)) << "an index out of range does nothing";

    // A press during an animation jumps to its target, and that is heard.
    pk->SetValue(CGUIValue(0));
    // 100 ms into the animation towards child 0.
    Tick(100);
    // The press ends the animation by jumping to child 0, and that jump is reported as value 0
    // from the container built with ID(5).
    Mouse(ET_LBUTTONDOWN, 100, 50);
    EXPECT_FALSE(Timer().IsAnimating(pk));
    EXPECT_EQ(pk->GetCurrentIndex(), 0u);
    EXPECT_EQ(Top(*pk, 0), 0);
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 0 from 5"}));
    Mouse(ET_LBUTTONUP, 100, 50);
    RunOut(*pk);

    // A direct ScrollTo is heard at once.
    pk->ScrollTo(3u);
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 3 from 5"}));
    pk->RemoveValueObserver(&kValues);
}

TEST_F(GUIWheelContainerTest, SetValueIsIgnoredWhileDragged)
{
    // Children 50 high, not centred: below them the press lands on the container itself.
    CGUIWheelContainer* pk = new CGUIWheelContainer(&Root(), 250, 0, 100, 300, ID(6));
    // Two 50 x 50 children in a 100 x 300 container at x 250; with centring off they don't reach
    // (340, 200), so the press makes the container itself the dragged object.
    new CGUIObject(pk, 0, 0, 50, 50, ID(20));
    new CGUIObject(pk, 0, 0, 50, 50, ID(21));
    pk->SetCenterChildren(false);
    pk->AdaptWheel();
    Refresh();
    Mouse(ET_LBUTTONDOWN, 340, 200);
    ASSERT_EQ(Handler().GetDraggedObject(), pk);
    // While dragged, SetValue returns true but neither animates nor changes the current child,
    // which is still 0 after the release.
    EXPECT_TRUE(pk->SetValue(CGUIValue(1)));
    EXPECT_FALSE(Timer().IsAnimating(pk));
    Mouse(ET_LBUTTONUP, 340, 200);
    RunOut(*pk);
    EXPECT_EQ(pk->GetCurrentIndex(), 0u);
}

TEST_F(GUIWheelContainerTest, AddingAChildKeepsTheCurrentOne)
{
    CGUIWheelContainer* pk = Make({100, 100, 100});
    pk->ScrollTo(2u);
    CGUIObject* pkCurrent = pk->GetChild(2);
    // A fourth child added after the current one leaves both the index and the node at 2.
    new CGUIObject(pk, 0, 0, 200, 100, ID(30));
    EXPECT_EQ(pk->GetCurrentIndex(), 2u);
    EXPECT_EQ(*pk->GetCurrentNodeSafeIter(), pkCurrent);
    // RemoveObject takes child 0 out of the container; the unique_ptr deletes it when the test
    // ends.
    std::unique_ptr<CGUIObject> pkRemoved(pk->GetChild(0));
    pk->RemoveObject(pkRemoved.get());
    EXPECT_EQ(pk->GetCurrentIndex(), 1u) << "the same child, one place earlier";
    EXPECT_EQ(*pk->GetCurrentNodeSafeIter(), pkCurrent);
}

TEST_F(GUIWheelContainerTest, RebuildingKeepsTheCurrentChildAtTheSnappingPosition)
{
    CGUIWheelContainer* pk = Make({50, 80, 70});
    pk->ScrollTo(2u);
    // Moves the snapping line to 30 with child 2 current: child 2 is laid out at 30 and child 1,
    // 80 high, at 30 - 80 = -50.
    pk->SetTargetSnappingPosition(30);
    EXPECT_EQ(pk->GetCurrentIndex(), 2u);
    EXPECT_EQ(Top(*pk, 2), 30);
    EXPECT_EQ(Top(*pk, 1), -50);
    // A new height lays the strip out again, and child 2 stays on the snapping line.
    pk->SetHeight(280);
    EXPECT_EQ(Top(*pk, 2), 30);
    // Children centred across the strip.
    pk->GetChild(0)->SetWidth(100);
    pk->AdaptWheel();
    // Centred across the 200 px strip: (200 - 100) / 2 = 50.
    EXPECT_EQ(pk->GetChild(0)->GetRelXPos(), 50);
}

TEST_F(GUIWheelContainerTest, AnEasingOfNoDurationLandsOnTheFirstStep)
{
    CGUIWheelContainer* pk = Make({100, 100, 100});
    // With a duration of 0, the first 10 ms step already lands on child 2 and ends the animation.
    pk->SetEasing(CGUIEasing::EASE_LINEAR, 0);
    pk->ScrollToAnimated(2u);
    Tick(10);
    EXPECT_FALSE(Timer().IsAnimating(pk));
    EXPECT_EQ(pk->GetCurrentIndex(), 2u);
    EXPECT_EQ(Top(*pk, 2), 0);
}

TEST_F(GUIWheelContainerTest, TheBackgroundIsANinePatchUnderTheChildren)
{
    CGUIWheelContainer* pk = Make({100});
    // Requests counts the image's open requests; setting the background requests it once.
    pk->SetBGImage(Img(3));
    EXPECT_EQ(Requests(3), 1);
    // The draw log holds only the nine-patch: the whole 200 x 300 container, zero borders, alpha
    // 255.
    EXPECT_EQ(Draw(*pk), std::vector<std::string>({"nine 3 0,0,200,300 borders 0,0,0,0 a255"}));
    // Replacing the image releases image 3; deleting the container then releases image 4.
    pk->SetBGImage(Img(4));
    EXPECT_EQ(Requests(3), 0);
    delete pk;
    EXPECT_EQ(Requests(4), 0);
}

// ---------------------------------------------------------------------------------------------
// Streams

TEST_F(GUIWheelContainerTest, RoundTripsThroughTheFactoryInEveryFormat)
{
    // Has no parent, so the source exists only for the round trips below.
    CGUIWheelContainer kSource(nullptr, 0, 0, 200, 300, ID(5));
    for (int i = 0; i < 3; ++i)
        new CGUIObject(&kSource, 0, 0, 200, 60, ID(10 + i));
    kSource.SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    kSource.SetCyclic(false);
    kSource.SetMinimumDragDistance(4);
    kSource.SetSwipeDistance(33);
    kSource.SetEasing(CGUIEasing::EASE_LINEAR, 900);
    kSource.SetBGImage(Img(2));
    // Child 2 is current before writing; each read copy must restore it.
    kSource.ScrollTo(2u);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kSource);
        CGUIWheelContainer* pk = dynamic_cast<CGUIWheelContainer*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetNumberOfChildren(), 3u);
        EXPECT_EQ(pk->GetDirection(), CGUICommonEnums::OR_HORIZONTAL);
        EXPECT_FALSE(pk->IsCyclic());
        EXPECT_EQ(pk->GetMinimumDragDistance(), 4);
        EXPECT_EQ(pk->GetSwipeDistance(), 33);
        CGUIEasing::EasingType_t eType;
        float vTime = 0;
        pk->GetEasing(eType, vTime);
        EXPECT_EQ(eType, CGUIEasing::EASE_LINEAR);
        EXPECT_EQ(vTime, 900);
        EXPECT_EQ(pk->GetBGImage(), Img(2));
        EXPECT_EQ(pk->GetCurrentIndex(), 2u);
        // Horizontal, so the snapping position is checked along x.
        EXPECT_EQ(pk->GetChild(2)->GetRelXPos(), 0) << "the current child at the snapping position";
    }
}

TEST_F(GUIWheelContainerTest, OlderRecords)
{
    // The composite writes the base part of each hand-made record, with two children.
    CGUICompositeObject kComposite(nullptr, 0, 0, 200, 300, ID(5));
    new CGUIObject(&kComposite, 0, 0, 200, 60, ID(10));
    new CGUIObject(&kComposite, 0, 0, 200, 60, ID(11));
    // Only the first two stream formats are written by hand.
    for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[1]})
        for (int iVersion = 0; iVersion <= 2; ++iVersion)
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            // Writes the fields of an older container record in the order the reader expects for
            // iVersion.
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteCommentTag("GUIWheelContainer");
                rkWriter.WriteInt(GUI_WHEELCONTAINER, "ControlClassID");
                rkWriter.WriteInt(iVersion, "ClassVersion");
                kComposite.WriteToStream(false);
                rkWriter.WriteCommentTag("GUIWheelContainer");
                rkWriter.WriteUInt(1, "Orientation");
                rkWriter.WriteBool(true, "Cyclic");
                rkWriter.WriteFloat(15, "SnappingPosition");
                // Only version 2 holds the two drag distances.
                if (iVersion >= 2)
                {
                    rkWriter.WriteFloat(3, "MinimumDragDistance");
                    rkWriter.WriteFloat(7, "SwipeDistance");
                }
                rkWriter.WriteUInt(1, "CurrentIndex");
                rkWriter.WriteBool(false, "CenterChildren");
                rkWriter.WriteImageID(Img(6), "BackgroundImageID");
                // The nine-patch writes itself after the background image; its third argument
                // reads back as the left border.
                CGUINinePatch(1, 2, 3, 4).WriteToStream();
                rkWriter.WriteInt(CGUIEasing::EASE_OUT_QUAD, "EasingType");
                rkWriter.WriteInt(640, "EasingDuration");
                rkWriter.WriteCommentTag("/GUIWheelContainer");
                rkWriter.WriteCommentTag("/GUIWheelContainer");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIWheelContainer* pk = dynamic_cast<CGUIWheelContainer*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->GetNumberOfChildren(), 2u);
            EXPECT_EQ(pk->GetTargetSnappingPosition(), 15);
            // Versions 0 and 1 leave the two distances at 10 and 20.
            EXPECT_EQ(pk->GetMinimumDragDistance(), iVersion >= 2 ? 3 : 10);
            EXPECT_EQ(pk->GetSwipeDistance(), iVersion >= 2 ? 7 : 20);
            EXPECT_EQ(pk->GetCurrentIndex(), 1u);
            // Child 1 is current and sits at the streamed snapping position 15 along y.
            EXPECT_EQ(pk->GetChild(1)->GetRelYPos(), 15);
            EXPECT_EQ(pk->GetNinePatch().GetLeft(), 3u);
            // The streamed background image holds exactly one request.
            EXPECT_EQ(Requests(6), 1);
        }
    // A record of version 3 makes ReadFromStream throw.
    const std::string kTooNew =
        Record(Xml(), [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(3, "ClassVersion"); });
    CGUIWheelContainer kContainer;
    EXPECT_THROW(StreamIn(Xml(), kTooNew, [&](CGUIStreamReader&) { kContainer.ReadFromStream(); }),
                 CGUIStreamingException);
}

}  // namespace
