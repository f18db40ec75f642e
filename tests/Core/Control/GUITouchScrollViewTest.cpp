// The touch scroll view: drags, flings, bounces and snapping driven by real pointer and key events on the tests' clock, the closest-object search, and every stream version through the standard factory.
#include "ScrollTestSupport.h"

#include "Control/GUITouchScrollView.h"
#include "GUIStreamingException.h"

#include <algorithm>

namespace
{
// A short name for the common enums that supply the axis values.
typedef CGUICommonEnums CE;

class GUITouchScrollViewTest : public CScrollFixture
{
protected:
    // A view 200 x 300 at (50, 0) in a logging parent, without visible bars, holding 20 children
    // 300 x 50 stacked from the top (IDs 10 to 29): ranges 0 .. 100 across and 0 .. 700 down.
    CGUITouchScrollView* Touch(CE::AxisAlignment_t eDirection, float vTarget = -1.0f)
    {
        // The logging parent at the root records what reaches it, such as the clicks the view
        // passes on.
        m_pkParent = new TProbe<CGUICompositeObject>(m_kLog, "parent", &Root(), 0, 0, 400, 300, ID(3));
        CGUITouchScrollView* pk = new CGUITouchScrollView(m_pkParent, 50, 0, 200, 300, ID(2));
        pk->SetVerticalScrollbarPolicy(CGUIScrollView::NEVER_VISIBLE);
        pk->SetHorizontalScrollbarPolicy(CGUIScrollView::NEVER_VISIBLE);
        // The target is negative by default; the snapping tests pass the position of the line onto
        // which snapping brings a child's centre.
        pk->SetDestination(eDirection, vTarget);
        // Child i spans 50 i to 50 i + 50 with centre 50 i + 25. Twenty children make the content
        // 1000 high, so the vertical range is 1000 - 300 = 700, and the 300-wide content in a
        // 200-wide view gives 100 across.
        for (int i = 0; i < 20; ++i)
            m_apkChildren[i] = Child(pk, 0, 50.0f * i, 300, 50, 10 + i);
        // Lay out before the test, and clear the log so a test sees only its own events.
        Refresh();
        m_kLog.Take();
        return pk;
    }
    static CGUIObject* Child(CGUIScrollView* pkView, float x, float y, float w, float h, int iID)
    {
        // The child is made without a parent and handed to AddObject, which puts it into the
        // view's container.
        CGUIObject* pk = new CGUIObject(nullptr, x, y, w, h, ID(iID));
        pkView->AddObject(pk);
        return pk;
    }
    void TearDown() override
    {
        // The parent is deleted before the fixture's own teardown runs.
        delete m_pkParent;
        CScrollFixture::TearDown();
    }
    void Next()
    {
        // Clears the way for a loop to build the next view.
        delete m_pkParent;
        m_pkParent = nullptr;
        // Five seconds later, so no timing from the previous case reaches the next one.
        m_pkTimer->m_uiNow += 5000;
        m_kLog.Take();
    }
    // The animation runs in 25 ms steps until it rests; the vertical value after each step.
    std::vector<int> RunToRest(CGUIScrollView* pk)
    {
        std::vector<int> ai;
        // At most 400 steps, 10 s of animation, so an animation that never stops fails the check
        // below instead of hanging.
        for (int i = 0; i < 400 && m_pkTimer->IsAnimating(pk); ++i)
        {
            Tick(25);
            ai.push_back(Ver(pk));
        }
        EXPECT_FALSE(m_pkTimer->IsAnimating(pk)) << "the animation comes to rest";
        return ai;
    }
    // The scroll position is the value of each bar's range, whether or not the bar is shown.
    static int Ver(CGUIScrollView* pk) { return pk->GetVerticalScrollbar()->GetRange().GetValue(); }
    static int Hor(CGUIScrollView* pk) { return pk->GetHorizontalScrollbar()->GetRange().GetValue(); }

    TProbe<CGUICompositeObject>* m_pkParent = nullptr;
    CGUIObject* m_apkChildren[20] = {};
};

TEST_F(GUITouchScrollViewTest, TheContentFollowsDragsAlongTheDestinationAxes)
{
    struct Case
    {
        const char* pcName;
        CE::AxisAlignment_t eDirection;
        int iHor, iVer;
    };
    // A drag of (-30, -60) moves the finger up and left, which scrolls the content by 30 across
    // and 60 down, but only along the axes the destination allows.
    const Case akCases[] = {{"vertical ignores x", CE::AA_VERTICAL, 0, 60},
                            {"horizontal ignores y", CE::AA_HORIZONTAL, 30, 0},
                            {"both", CE::AA_BOTH, 30, 60},
                            {"none never moves", CE::AA_NONE, 0, 0}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUITouchScrollView* pk = Touch(k.eDirection);
        pk->SetKineticScrolling(true, true);
        // The drag starts at (150, 150), inside the view, and is released 250 ms after the last
        // move.
        DragBy(150, 150, -30, -60, 3, 10, 250);
        EXPECT_EQ(Hor(pk), k.iHor);
        EXPECT_EQ(Ver(pk), k.iVer);
        // The container moves opposite to the values: for both axes its 300 x 1000 rectangle is
        // shifted by (-30, -60).
        EXPECT_EQ(RelRectText(pk->GetContainer()), RectText(CGUIRect(-k.iHor, -k.iVer, 300 - k.iHor, 1000 - k.iVer)));
        EXPECT_FALSE(m_pkTimer->IsAnimating(pk)) << "lifted 250 ms after the last move: no fling";
        Next();
    }
}

TEST_F(GUITouchScrollViewTest, AQuickReleaseFlingsOnlyAlongKineticAxes)
{
    struct Case
    {
        const char* pcName;
        CE::AxisAlignment_t eDirection;
        bool bKineticVertical, bKineticHorizontal;
        uB_UInt uiReleaseMs;
        bool bFlingsDown, bFlingsAcross;
    };
    // A release up to 200 ms after the last move still flings, one at 201 ms does not, and with an
    // easing of only 180 ms the release at 190 ms comes too late. A fling goes only along an axis
    // that is kinetic and that the destination allows.
    const Case akCases[] = {
        {"within 200 ms, kinetic", CE::AA_VERTICAL, true, false, 10, true, false},
        {"within 200 ms, easing already over", CE::AA_VERTICAL, true, false, 190, false, false},
        {"at 200 ms still", CE::AA_VERTICAL, true, false, 200, true, false},
        {"at 201 ms the finger rested", CE::AA_VERTICAL, true, false, 201, false, false},
        {"not kinetic", CE::AA_VERTICAL, false, true, 10, false, false},
        {"both axes, only the vertical kinetic", CE::AA_BOTH, true, false, 10, true, false},
        {"both axes, both kinetic", CE::AA_BOTH, true, true, 10, true, true},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUITouchScrollView* pk = Touch(k.eDirection);
        pk->SetKineticScrolling(k.bKineticVertical, k.bKineticHorizontal);
        // Only the 190 ms case gets the shorter easing.
        pk->SetEasing(CGUIEasing::EASE_LINEAR, k.uiReleaseMs == 190 ? 180 : 400);
        DragBy(150, 150, -15, -60, 3, 10, k.uiReleaseMs);
        // The horizontal value after the drag, so that a fling across is measured from where the
        // drag left it.
        const int iHor = Hor(pk);
        // The drag alone has moved the content 60 down in every case.
        EXPECT_EQ(Ver(pk), 60);
        RunToRest(pk);
        EXPECT_EQ(Ver(pk) > 60, k.bFlingsDown) << Ver(pk);
        EXPECT_EQ(Hor(pk) > iHor, k.bFlingsAcross) << Hor(pk);
        Next();
    }
}

TEST_F(GUITouchScrollViewTest, AFlingStopsOrBouncesAtTheEndOfTheRange)
{
    struct Case
    {
        float vFactor;
        bool bComesBack;
    };
    // Factor 0 stops at the end of the range; factor 0.5 throws the content back.
    for (const Case& k : {Case{0.0f, false}, Case{0.5f, true}})
    {
        SCOPED_TRACE(k.vFactor);
        CGUITouchScrollView* pk = Touch(CE::AA_VERTICAL);
        pk->SetKineticScrolling(true, false);
        pk->SetBounceBackFactor(k.vFactor);
        // The view starts at 400 of 700, so the fling reaches the end.
        pk->GetVerticalScrollbar()->SetValue(CGUIValue(400));
        // An upward drag of 90, released after 10 ms, flings towards the end.
        DragBy(150, 250, 0, -90, 3, 10, 10);
        // About 50 a step: the step that would pass the end is the one the bounce turns.
        const std::vector<int> ai = RunToRest(pk);
        ASSERT_FALSE(ai.empty());
        // The largest value is where the motion turned or stopped.
        const auto itTop = std::max_element(ai.begin(), ai.end());
        // Two earlier values are needed to measure the last forward step.
        ASSERT_GE(itTop - ai.begin(), 2);
        EXPECT_LE(*itTop, 700);
        EXPECT_GT(*itTop + (*(itTop - 1) - *(itTop - 2)), 700) << "the next step would have passed the end";
        if (!k.bComesBack)
        {
            EXPECT_EQ(ai.back(), *itTop) << "stops there";
            Next();
            continue;
        }
        ASSERT_NE(itTop + 1, ai.end());
        // With factor 0.5 the first step back is about half the last step forward, within 1.5 for
        // rounding.
        const int iLastForward = *(itTop - 1) - *(itTop - 2);
        const int iFirstBack = *itTop - *(itTop + 1);
        EXPECT_NEAR(iFirstBack, iLastForward / 2.0, 1.5) << "back at half the speed";
        // The motion comes to rest more than 20 below the turning point.
        EXPECT_LT(ai.back(), *itTop - 20);
        Next();
    }
}

TEST_F(GUITouchScrollViewTest, ReleasingWithoutSpeedSnapsTheNearestChildOntoTheTargetLine)
{
    CGUITouchScrollView* pk = Touch(CE::AA_VERTICAL, 100);
    // An inertia of 3: the first snapping step covers a third of the remaining distance.
    EXPECT_EQ(pk->GetScrollingInertia(), 3);
    // 40 down: child 2 (centre 85) is nearest to the line at 100; child 3 (135) is not.
    DragBy(150, 150, 0, -40, 2, 10, 250);
    EXPECT_EQ(Ver(pk), 40);
    ASSERT_TRUE(m_pkTimer->IsAnimating(pk));
    const std::vector<int> ai = RunToRest(pk);
    EXPECT_GE(ai.size(), 4u) << "several 25 ms steps";
    EXPECT_EQ(ai.front(), 35) << "a third of the 15 px first";
    for (size_t i = 1; i < ai.size(); ++i)
        EXPECT_LE(ai[i], ai[i - 1]);
    // At 25, child 2's centre 125 sits at 125 - 25 = 100, on the line.
    EXPECT_EQ(Ver(pk), 25);
    EXPECT_EQ(m_apkChildren[2]->GetCurrentAbsYPosCenter(), 100);
    // The snapped child becomes the active object and takes the focus.
    EXPECT_EQ(pk->GetActiveObject(), m_apkChildren[2]);
    EXPECT_EQ(pk->GetElementIndexOfActiveObject(), 2);
    EXPECT_TRUE(m_apkChildren[2]->IsFocussed());
    Next();

    // A fling hands over to snapping once it slows down: it rests with a centre on the line.
    pk = Touch(CE::AA_VERTICAL, 100);
    pk->SetKineticScrolling(true, false);
    pk->SetEasing(CGUIEasing::EASE_LINEAR, 300);
    DragBy(150, 250, 0, -90, 3, 10, 10);
    RunToRest(pk);
    // Child centres lie at 50 i + 25; a centre at 100 needs the value 50 i - 75, which leaves 25
    // modulo 50.
    EXPECT_EQ(Ver(pk) % 50, 25) << Ver(pk);
    ASSERT_NE(pk->GetActiveObject(), nullptr);
    EXPECT_EQ(pk->GetActiveObject()->GetCurrentAbsYPosCenter(), 100);
    EXPECT_TRUE(pk->GetActiveObject()->IsFocussed());
}

TEST_F(GUITouchScrollViewTest, APointerClickSnapsAndAClickFromAKeyIsNotTaken)
{
    CGUITouchScrollView* pk = Touch(CE::AA_VERTICAL, 100);
    // The view is at x 50, so (150, 210) hits the content at (100, 210), inside child 4 (200 to
    // 250); its centre 225 snaps onto the line at the value 125.
    ClickAt(150, 210);  // child 4
    RunToRest(pk);
    EXPECT_EQ(Ver(pk), 125);
    EXPECT_TRUE(m_apkChildren[4]->IsFocussed());
    std::vector<std::string> akLog = m_kLog.Take();
    EXPECT_EQ(std::count(akLog.begin(), akLog.end(), "parent.Click(150,210)"), 0) << "the view took the click";

    // A click from the action key is not used for snapping; the view passes it on to the parent.
    Key(ET_KEYDOWN, GK_ACTION);
    Key(ET_KEYUP, GK_ACTION);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
    akLog = m_kLog.Take();
    EXPECT_EQ(std::count_if(akLog.begin(), akLog.end(), [](const std::string& s) { return s.rfind("parent.Click", 0) == 0; }),
              1)
        << "passed on to the parent";

    // Near the end a child cannot reach the line: the snap ends where the range ends.
    for (int iChild : {8, 12, 16})  // under (150, 290) at the values 125, 325 and 525
    {
        SCOPED_TRACE(iChild);
        // At the value v the point y 290 lies in the content at 290 + v: 415 is in child 8, 615 in
        // child 12 and 815 in child 16.
        ClickAt(150, 290);
        EXPECT_EQ(pk->GetActiveObject(), m_apkChildren[iChild]);
        RunToRest(pk);
    }
    // Bringing child 16's centre 825 onto 100 would need the value 725, beyond 700, so the value
    // stops at 700 and the centre sits at 825 - 700 = 125.
    EXPECT_EQ(Ver(pk), 700);
    EXPECT_EQ(m_apkChildren[16]->GetCurrentAbsYPosCenter(), 125);
    EXPECT_TRUE(m_apkChildren[16]->IsFocussed());
    m_kLog.Take();

    // Without a target line no click is taken.
    pk->SetDestination(CE::AA_VERTICAL, 0);
    ClickAt(150, 160);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
    akLog = m_kLog.Take();
    EXPECT_EQ(std::count(akLog.begin(), akLog.end(), "parent.Click(150,160)"), 1);
}

TEST_F(GUITouchScrollViewTest, ScrollingToAnObjectAtOnceMovesOnlyTheVerticalBarForBothAxes)
{
    CGUITouchScrollView* pk = Touch(CE::AA_BOTH, 100);
    // Both axes are destinations, yet only the vertical value changes.
    pk->ScrollToObject(m_apkChildren[5]);
    EXPECT_EQ(Ver(pk), 175) << "centre 275 onto the line at 100";
    EXPECT_EQ(Hor(pk), 0);
    EXPECT_EQ(pk->GetActiveObject(), m_apkChildren[5]);
    EXPECT_TRUE(m_apkChildren[5]->IsFocussed());
    Next();

    // Horizontal only: the horizontal value moves and the vertical one stays 0.
    pk = Touch(CE::AA_HORIZONTAL, 60);
    pk->ScrollToObject(m_apkChildren[1]);
    EXPECT_EQ(Hor(pk), 90) << "centre 150 onto the line at 60";
    EXPECT_EQ(Ver(pk), 0);

    // An object that is not in the view leaves the value as it was.
    CGUIObject kOutside(nullptr, 0, 0, 10, 10, NO_HANDLE);
    pk->ScrollToObject(&kOutside);
    EXPECT_EQ(Hor(pk), 90) << "an object outside is no target";
}

TEST_F(GUITouchScrollViewTest, TheClosestObjectKeepsTheEarlierOnATie)
{
    // Here the view is at (0, 0), so content positions and view positions agree.
    m_pkParent = new TProbe<CGUICompositeObject>(m_kLog, "parent", &Root(), 0, 0, 400, 300, ID(3));
    CGUITouchScrollView* pk = new CGUITouchScrollView(m_pkParent, 0, 0, 200, 300, ID(2));
    pk->SetDestination(CE::AA_VERTICAL, 100);
    CGUIObject* pkA = Child(pk, 0, 50, 100, 20, 10);   // centre y 60
    CGUIObject* pkB = Child(pk, 0, 130, 100, 20, 11);  // centre y 140
    CGUICompositeObject* pkGroup = new CGUICompositeObject(nullptr, 0, 90, 100, 20, ID(12));  // centre 100
    pk->AddObject(pkGroup);
    CGUIObject* pkInner = new CGUIObject(pkGroup, 0, 0, 100, 20, ID(13));  // centre 100 as well
    CGUIObject* pkNear = new CGUIObject(pkGroup, 0, 5, 100, 20, ID(14));   // centre 105
    struct Case
    {
        const char* pcName;
        float y;
        bool bGroupFocussable;
        CGUIObject* pkExpected;
    };
    // At y 100, pkInner is 0 away while A and B are each 40 away; at 55 A is 5 away, and at 150 B
    // is 10 away. A focussable group at 100 ties with pkInner and is kept, but at 104 pkNear, 1
    // away, beats the group, which is 4 away.
    const Case akCases[] = {
        {"equal distances: the earlier child", 100, false, pkInner},
        {"between A and B, A first", 100, false, pkInner},
        {"A nearest", 55, false, pkA},
        {"B nearest", 150, false, pkB},
        {"a focussable group keeps a tie with its descendant", 100, true, pkGroup},
        {"a nearer descendant beats its group", 104, true, pkNear},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        pkGroup->SetFocussable(k.bGroupFocussable);
        EXPECT_EQ(pk->FindClosestObjectToPosition(pk->GetClipper(), -1, k.y), k.pkExpected);
    }
    // With the group and its children out of the search, A and B are each 40 from 100 and the
    // earlier one, A, wins.
    pkInner->SetFocussable(false);
    pkNear->SetFocussable(false);
    pkGroup->SetFocussable(false);
    EXPECT_EQ(pk->FindClosestObjectToPosition(pk->GetClipper(), -1, 100), pkA) << "A and B tie: A";
    for (CGUIObject* pkChild : {pkA, pkB})
        pkChild->SetFocussable(false);
    // With no focussable object left the search gives null, as it does for a null clipper.
    EXPECT_EQ(pk->FindClosestObjectToPosition(pk->GetClipper(), -1, 100), nullptr);
    EXPECT_EQ(pk->FindClosestObjectToPosition(nullptr, -1, 100), nullptr);
}

TEST_F(GUITouchScrollViewTest, DeletingTheActiveObjectMidSnapEndsCleanly)
{
    CGUITouchScrollView* pk = Touch(CE::AA_VERTICAL, 100);
    // (150, 260) lies in child 5 (250 to 300), which becomes the active object as the snap starts.
    ClickAt(150, 260);  // child 5
    Tick(25);
    ASSERT_TRUE(m_pkTimer->IsAnimating(pk));
    ASSERT_EQ(pk->GetActiveObject(), m_apkChildren[5]);
    // Deleting the active child clears the view's reference to it; the snap must then run to rest
    // without it.
    delete m_apkChildren[5];
    EXPECT_EQ(pk->GetActiveObject(), nullptr);
    RunToRest(pk);
    EXPECT_NE(pk->GetActiveObject(), m_apkChildren[5]);
    // The deleted child has left the container: 19 remain.
    EXPECT_EQ(pk->GetContainer()->GetNumberOfChildren(), 19u);
}

TEST_F(GUITouchScrollViewTest, DragsOnABarsSliderBelongToTheBar)
{
    CGUITouchScrollView* pk = Touch(CE::AA_VERTICAL);
    pk->SetKineticScrolling(true, true);
    // A visible vertical bar, laid out by AdjustScrollBars, so that drags can land on it.
    pk->SetVerticalScrollbarPolicy(CGUIScrollView::ALWAYS_VISIBLE);
    pk->AdjustScrollBars();
    // A slider that leaves drags begun off its knob to its parents.
    pk->GetVerticalScrollbar()->GetSlider()->SetSliderMode(CGUIBaseSlider::SM_SCROLLTOCLICK);
    pk->GetVerticalScrollbar()->SetValue(CGUIValue(100));
    Refresh();
    // The vertical bar at x 230..250, its slider's track from y 20 to 280; dragged downwards.
    DragBy(240, 200, 0, 40, 2, 10, 10);
    EXPECT_EQ(Ver(pk), 100) << "the view did not drag the content";
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk)) << "nor fling it";
    // The same drag on the content scrolls it: moving the finger 40 down lowers the value from 100
    // to 60.
    DragBy(150, 150, 0, 40, 2, 10, 250);
    EXPECT_EQ(Ver(pk), 60) << "the content itself follows the finger";
}

TEST_F(GUITouchScrollViewTest, AHugeBounceFactorFromAStreamStaysWithinTheRange)
{
    CGUITouchScrollView* pkSource = Touch(CE::AA_VERTICAL);
    pkSource->SetKineticScrolling(true, false);
    // The factor 1e30 goes through an XML round trip and must come back unchanged.
    pkSource->SetBounceBackFactor(1e30f);
    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(Xml(), *pkSource);
    CGUITouchScrollView* pk = dynamic_cast<CGUITouchScrollView*>(pkRead.get());
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->GetBounceBackFactor(), 1e30f);
    // The read view takes the source's place in the parent, which then holds it; the unique_ptr
    // gives it up.
    m_pkParent->RemoveObject(pkSource);
    delete pkSource;
    m_pkParent->AddObject(pkRead.release());
    Refresh();
    // The view starts 100 from the start, and a downward drag of 90 with a quick release throws it
    // towards 0.
    pk->GetVerticalScrollbar()->SetValue(CGUIValue(100));
    // Flung up against the start: thrown back at an enormous speed, which saturates.
    DragBy(150, 100, 0, 90, 3, 10, 10);
    const std::vector<int> ai = RunToRest(pk);
    // Every value stays within 0 to 700 despite the speed.
    for (int i : ai)
        EXPECT_TRUE(i >= 0 && i <= 700) << i;
    EXPECT_NE(std::find(ai.begin(), ai.end(), 700), ai.end()) << "thrown to the far end";
}

TEST_F(GUITouchScrollViewTest, AnAnimationWithoutDirectionEndsWithADebugLine)
{
    CGUITouchScrollView* pk = Touch(CE::AA_VERTICAL);
    // Started without a drag or a snap, so the animation has no direction.
    pk->StartScrollingAnimation();
    Tick(25);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
    // The debug line appears exactly once, and the value is unchanged.
    EXPECT_TRUE(LoggedOnce(m_kTrace, "DEBUG",
                           "CGUITouchScrollView::DoAnimate: Scroll direction is DIRECTION_NONE and animation is active.\n"));
    EXPECT_EQ(Ver(pk), 0);
}

TEST_F(GUITouchScrollViewTest, RoundTripsThroughTheFactoryAndReadsOlderRecords)
{
    CGUITouchScrollView* pk = Touch(CE::AA_BOTH, 120.5f);
    pk->SetScrollToImmediateChildrenOnly(false);
    pk->SetKineticScrolling(true, false);
    pk->SetBounceBackFactor(0.25f);
    // The fractional duration shows that only whole milliseconds are kept.
    pk->SetEasing(CGUIEasing::EASE_OUT_QUAD, 750.9f);
    pk->GetVerticalScrollbar()->SetValue(CGUIValue(80));
    // The XML written from the original, to compare with what each copy writes.
    const std::string kXml = StreamOut(Xml(), [&](CGUIStreamWriter&) { pk->WriteToStream(true); });
    const auto Check = [](CGUITouchScrollView* pkCopy) {
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetDestinationDirection(), CE::AA_BOTH);
        EXPECT_EQ(pkCopy->GetDestinationPosition(), 120.5f);
        EXPECT_FALSE(pkCopy->ScrollsToImmediateChildrenOnly());
        EXPECT_TRUE(pkCopy->HasKineticScrollingVertical());
        EXPECT_FALSE(pkCopy->HasKineticScrollingHorizontal());
        EXPECT_EQ(pkCopy->GetBounceBackFactor(), 0.25f);
        EXPECT_EQ(pkCopy->GetEasingType(), CGUIEasing::EASE_OUT_QUAD);
        EXPECT_EQ(pkCopy->GetEasingDuration(), 750) << "whole milliseconds";
        EXPECT_EQ(pkCopy->GetVerticalScrollbarPolicy(), CGUIScrollView::NEVER_VISIBLE);
        EXPECT_EQ(pkCopy->GetScrollingInertia(), 3);
        ASSERT_NE(pkCopy->GetContainer(), nullptr);
        EXPECT_EQ(pkCopy->GetContainer()->GetNumberOfChildren(), 20u);
        EXPECT_EQ(pkCopy->GetVerticalScrollbar()->GetRange().GetValue(), 80);
    };
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Each format writes the view and reads it back through the factory.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUITouchScrollView* pkCopy = dynamic_cast<CGUITouchScrollView*>(pkRead.get());
        Check(pkCopy);
        if (kFormat.eType == FILE_TYPE_XML && pkCopy != nullptr)
        {
            EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter&) { pkCopy->WriteToStream(true); }), kXml);
        }
    }

    // Hand-built records for each class version: versions 2 and 6 are rejected with
    // CGUIStreamingException, while 3 and 4 give a view that passes the same checks.
    for (const StreamFormat& kFormat : AllStreamFormats())
        for (int iVersion : {2, 3, 4, 6})
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
                w.WriteCommentTag("GUITouchScrollView");
                w.WriteInt(GUI_TOUCHSCROLLVIEW, "ControlClassID");
                w.WriteInt(iVersion, "ClassVersion");
                w.WriteInt(CE::AA_BOTH, "TargetDirection");
                w.WriteFloat(120.5f, "TargetPositionCenter");
                w.WriteBool(false, "OnlyScrollToDirectChildren");
                w.WriteBool(true, "KineticScrollingVertical");
                w.WriteBool(false, "KineticScrollingHorizontal");
                w.WriteFloat(0.25f, "BounceBackFactor");
                w.WriteInt(CGUIEasing::EASE_OUT_QUAD, "EasingType");
                w.WriteInt(750, "EasingDuration");
                // The qualified call skips the touch view's own WriteToStream, so only the scroll
                // view's part follows the fields written here.
                pk->CGUIScrollView::WriteToStream(false);
                w.WriteCommentTag("/GUITouchScrollView");
            });
            if (iVersion == 2 || iVersion == 6)
            {
                EXPECT_THROW(Load(kFormat, kBytes), CGUIStreamingException);
                continue;
            }
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            Check(dynamic_cast<CGUITouchScrollView*>(pkRead.get()));
        }
}
}  // namespace
