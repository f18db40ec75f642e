// The carousel: arrangement on the tilted circle, selection and turning on the tests' clock, real keys and drags through the event handler, and its stream versions.
#include "SelectionTestSupport.h"

#include "Control/GUICarousel.h"

#include <climits>
#include <cmath>

namespace
{
// Gives the test the rotation to start from.
class CTestCarousel : public CGUICarousel
{
public:
    using CGUICarousel::CGUICarousel;
    // Writes the angle field directly, so nothing is arranged and no turn starts; each case
    // follows it with a call that arranges, turns or reads the angle.
    void SetRotation(uB_Value v) { m_vRotationAngle = v; }
};

// Adds to the selection fixture a carousel builder, steps of the fixture's clock, and readers that
// turn geometry, drawing order and focus flags into strings and ID lists for comparison.
class GUICarouselTest : public CSelectionFixture
{
protected:
    // 200 x 100 at the root's corner, radius 50, with n children of 20 x 10 (IDs 10, 11, ...).
    CTestCarousel* Carousel(int n)
    {
        // The carousel's centre is therefore (100,50), the point all expected rectangles below are
        // measured from.
        CTestCarousel* pk = new CTestCarousel(&Root(), 0, 0, 200, 100, ID(2));
        pk->SetRadius(50);
        for (int i = 0; i < n; ++i)
            new CGUIObject(pk, 0, 0, 20, 10, ID(10 + i));
        return pk;
    }
    void After(uB_UInt uiMs)
    {
        // The clock moves only when a test says so, so each animation step covers exactly uiMs; in
        // the turning test 40 ms covers a tenth of the rest and 80 ms two tenths.
        m_pkTimer->m_uiNow += uiMs;
        m_pkTimer->Process();
    }
    bool Animating(CGUIObject& rk) { return m_pkTimer->IsAnimating(&rk); }
    // Runs the timer in steps until the object rests; the number of steps.
    int RunToRest(CGUIObject& rk, uB_UInt uiMs)
    {
        int i = 0;
        // The cap of 1000 steps makes an animation that never rests show up as a count instead of
        // a hung test; the empty-carousel test checks the count stays below it.
        while (Animating(rk) && i < 1000)
        {
            After(uiMs);
            ++i;
        }
        return i;
    }
    // Rounded to a tenth: sine and cosine leave float dust.
    static std::string Geometry(const CGUIObject& rk)
    {
        const CGUIRect k = rk.GetRelRect();
        // For example 65.66 becomes "65.7", and an exact 42.5 stays "42.5".
        const auto R = [](float v) { return Num(std::round(v * 10.0f) / 10.0f); };
        return R(k.GetX1()) + "," + R(k.GetY1()) + "," + R(k.GetX2()) + "," + R(k.GetY2()) +
               (rk.IsInvisible() ? " hidden" : "");
    }
    // Child IDs from bottom to top of the drawing order.
    static std::vector<int> DrawOrder(const CGUICompositeObject& rk)
    {
        std::vector<int> ai;
        // The last ID is the child drawn on top, which the tests take as the front child.
        for (uB_TIterator<CGUIObject*> k = rk.GetDrawOrderList().GetBegin(); k.IsValid(); ++k)
            ai.push_back(static_cast<int>((*k)->GetID()));
        return ai;
    }
    static std::vector<int> Focussable(const CGUICompositeObject& rk)
    {
        std::vector<int> ai;
        // Walks the children in index order, so the IDs come out in child order, not drawing
        // order.
        for (uB_UInt i = 0; i < rk.GetNumberOfChildren(); ++i)
            if (rk.GetChild(i)->GetFocussableFlag())
                ai.push_back(static_cast<int>(rk.GetChild(i)->GetID()));
        return ai;
    }
};

TEST_F(GUICarouselTest, ArrangementOnTheTiltedCircle)
{
    struct Case
    {
        const char* pcName;
        float vTilt, vFactor, vRotation;
        bool bVertical;
        std::vector<std::string> akGeometry;  // children 10 to 13 (x1,y1,x2,y2)
        // Child IDs from back to front; the two side children have equal depth, and the one at 90
        // degrees comes before the one at 270 in every case.
        std::vector<int> aiDrawOrder;
    };
    const Case akCases[] = {
        {"tilt 0 keeps the recorded sizes; the front child lies a radius below the centre", 0, 0.5f, 0, false,
         {"90,95,110,105", "140,45,160,55", "90,-5,110,5", "40,45,60,55"}, {12, 11, 13, 10}},
        {"tilt 90, factor 0.5: front 1.5 and back 0.5 times the size", 90, 0.5f, 0, false,
         {"85,42.5,115,57.5", "140,45,160,55", "95,47.5,105,52.5", "40,45,60,55"}, {12, 11, 13, 10}},
        {"tilt 60, factor 1", 60, 1, 0, false,
         {"81.3,65.7,118.7,84.3", "140,45,160,55", "98.7,24.3,101.3,25.7", "40,45,60,55"}, {12, 11, 13, 10}},
        {"turned by 90 the last child comes to the front", 0, 0.5f, 90, false,
         {"140,45,160,55", "90,-5,110,5", "40,45,60,55", "90,95,110,105"}, {11, 10, 12, 13}},
        {"vertical: the front child lies a radius right of the centre", 0, 0.5f, 0, true,
         {"140,45,160,55", "90,95,110,105", "40,45,60,55", "90,-5,110,5"}, {12, 11, 13, 10}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTestCarousel* pk = Carousel(4);
        pk->SetVertical(k.bVertical);
        pk->SetPerspectiveFactor(k.vFactor);
        pk->SetRotation(k.vRotation);
        // SetRotation alone does not arrange, so this call comes last and the arrangement uses
        // every value set above.
        pk->SetTiltAngle(k.vTilt);  // arranges
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Geometry(*pk->GetChild(i)), k.akGeometry[i]) << "child " << i;
        EXPECT_EQ(DrawOrder(*pk), k.aiDrawOrder);
        // Each case builds and deletes its own carousel, so no case sees another's children.
        delete pk;
    }
}

TEST_F(GUICarouselTest, TiltIsClampedAndAnsweredInDegrees)
{
    // Tilts outside 0..180 are clamped to the nearer end, NaN is answered as 0, and in-range
    // values come back as set within 1e-3.
    const float avCases[][2] = {{200, 180}, {-5, 0}, {45, 45}, {180, 180}, {NAN, 0}};
    CTestCarousel* pk = Carousel(0);
    for (const auto& av : avCases)
    {
        pk->SetTiltAngle(av[0]);
        EXPECT_NEAR(pk->GetTiltAngle(), av[1], 1e-3f) << "set " << av[0];
    }
}

TEST_F(GUICarouselTest, FlowModeShowsAWindowAroundTheSelection)
{
    struct Case
    {
        uB_UInt uiEntries;
        int iSelected;
        int iFirstShown, iLastShown;
        float vDegrees;
    };
    // Degrees per child is 360 divided by the number of entries, and 0 with no entries; 16 entries
    // give 22.5.
    const Case akCases[] = {{8, 10, 7, 13, 45}, {0, 10, 9, 11, 0}, {8, 0, 0, 3, 45}, {16, 19, 14, 19, 22.5f}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.uiEntries) + " entries, selection " + std::to_string(k.iSelected));
        CTestCarousel* pk = Carousel(20);
        pk->EnableFlowMode(true);
        pk->SetNumberOfFlowModeEntries(k.uiEntries);
        EXPECT_EQ(pk->GetDegreesPerChild(), k.vDegrees);
        pk->JumpToObject(pk->GetChild(k.iSelected));
        // Child 0 is selected from the start, so the jump is not relied on to arrange here; this
        // call makes the window apply.
        if (k.iSelected == 0)
            pk->ArrangeChildren();
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(pk->GetChild(i)->IsInvisible(), i < k.iFirstShown || i > k.iLastShown) << "child " << i;
        if (k.uiEntries == 0)
        {
            // All shown children stand at the selection's angle.
            EXPECT_EQ(Geometry(*pk->GetChild(9)), Geometry(*pk->GetChild(11)));
        }
        delete pk;
    }
}

TEST_F(GUICarouselTest, SelectionNotifiesAndLeavesOnlyTheSelectedChildFocussable)
{
    CTestCarousel* pk = Carousel(4);
    // The observer writes each value notice into the fixture's log, which TakeLog hands back and
    // empties.
    CLoggingObserver kValues(m_akLog, "values");
    pk->AddValueObserver(&kValues);
    // A new carousel has index 0 selected, and only the selected child carries the focus flag.
    EXPECT_EQ(Focussable(*pk), std::vector<int>({10}));

    // A real change notifies once, with the carousel's ID, and moves the handler's focus to the
    // newly selected child.
    pk->SetSelectedObject(pk->GetChild(2));
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 2 from 2"}));
    EXPECT_EQ(Focussable(*pk), std::vector<int>({12}));
    EXPECT_EQ(Handler().GetFocussedObject(), pk->GetChild(2));

    // Made without a parent, so it is not one of the carousel's children and every call below must
    // ignore it.
    CGUIObject kForeign(nullptr, 0, 0, 5, 5, ID(99));
    pk->SetSelectedObject(pk->GetChild(2));
    pk->SetSelectedObject(&kForeign);
    pk->SetSelectedObject(nullptr);
    pk->RotateToObject(&kForeign);
    pk->JumpToObject(nullptr);
    EXPECT_EQ(TakeLog(), std::vector<std::string>()) << "the same child, a foreign object and null change nothing";
    EXPECT_EQ(pk->GetSelectedIndex(), 2);
    EXPECT_FALSE(Animating(*pk));

    // SetValue takes an index: it selects child 1, which notifies, then notifies again for the
    // value itself, and sets the target to -1·90 = -90.
    EXPECT_TRUE(pk->SetValue(CGUIValue(1)));
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 1 from 2", "values value 1 from 2"}))
        << "the selection, then the value set";
    EXPECT_EQ(pk->GetTargetAngle(), -90);
    pk->RemoveValueObserver(&kValues);
}

TEST_F(GUICarouselTest, TurningTakesTheShortWayInTenthsOfTheRest)
{
    CTestCarousel* pk = Carousel(4);
    // From 170 the target for child 1, -90, lies 260 degrees back; taking off a whole turn first
    // leaves 100 forward.
    pk->SetRotation(170);
    pk->RotateToObject(pk->GetChild(1));
    EXPECT_EQ(pk->GetTargetAngle(), -90);
    EXPECT_EQ(pk->GetRotationAngle(), -190) << "one turn back: 100 degrees to go, not 260";
    EXPECT_TRUE(Animating(*pk));
    // Each 40 ms step covers a tenth of what is left: -190 + 10 = -180, then -180 + 9 = -171; the
    // 80 ms step then covers two tenths of the 81 left.
    After(40);
    EXPECT_NEAR(pk->GetRotationAngle(), -180, 1e-3f);
    After(40);
    EXPECT_NEAR(pk->GetRotationAngle(), -171, 1e-3f);
    After(80);
    EXPECT_NEAR(pk->GetRotationAngle(), -171 + 0.2f * 81, 1e-3f) << "a late step covers two tenths";
    RunToRest(*pk, 40);
    EXPECT_LT(std::fabs(pk->GetRotationAngle() + 90), 0.1f);
    EXPECT_EQ(DrawOrder(*pk).back(), 11) << "the selected child ends in front";

    // From -100 to child 3's -270 is 170 degrees, under half a turn, so the angle stays; from -200
    // to child 0's 0 is 200, so a whole turn is added.
    pk->SetRotation(-100);
    pk->RotateToObject(pk->GetChild(3));
    EXPECT_EQ(pk->GetRotationAngle(), -100) << "within half a turn nothing is rewound";
    pk->SetRotation(-170);
    pk->RotateToObject(pk->GetChild(0));
    EXPECT_EQ(pk->GetRotationAngle(), -170);
    pk->SetRotation(-200);
    pk->RotateToObject(pk->GetChild(0));
    EXPECT_EQ(pk->GetRotationAngle(), 160) << "one turn forward";

    // A jump sets the angle to the target without animating and rearranges, putting child 12 on
    // top.
    pk->JumpToObject(pk->GetChild(2));
    EXPECT_EQ(pk->GetRotationAngle(), -180) << "at once";
    EXPECT_EQ(DrawOrder(*pk).back(), 12);
}

// Increase and Decrease answer false in every case here; the checks are on the selected index and
// the target.
TEST_F(GUICarouselTest, IncreaseAndDecreaseWrapExceptInFlowMode)
{
    struct Case
    {
        const char* pcName;
        int iChildren;
        bool bFlow;
        int iFrom;
        bool bIncrease;
        int iTo;
    };
    const Case akCases[] = {
        {"next", 4, false, 1, true, 2},        {"previous", 4, false, 1, false, 0},
        {"past the last wraps", 4, false, 3, true, 0}, {"before the first wraps", 4, false, 0, false, 3},
        {"flow: the last stays", 4, true, 3, true, 3},  {"flow: the first stays", 4, true, 0, false, 0},
        {"one child", 1, false, 0, true, 0},    {"no children", 0, false, 0, false, 0},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTestCarousel* pk = Carousel(k.iChildren);
        pk->EnableFlowMode(k.bFlow);
        // Set in every case, so flow mode has 4 entries and 90 degrees per child, the same spacing
        // as 4 children outside it.
        pk->SetNumberOfFlowModeEntries(4);
        pk->JumpToObject(pk->GetChild(k.iFrom));
        EXPECT_FALSE(k.bIncrease ? pk->Increase() : pk->Decrease());
        EXPECT_EQ(pk->GetSelectedIndex(), k.iTo);
        if (k.iChildren > 0)
        {
            // The target is -(360 / n)·index, n being the entries in flow mode and the children
            // otherwise, e.g. -270 for index 3 of 4; with no children the division is skipped.
            EXPECT_EQ(pk->GetTargetAngle(), -90.0f * k.iTo * 4 / (k.bFlow ? 4 : k.iChildren));
        }
        // The turn is run out so the shared timer holds no animation of this carousel when it is
        // deleted.
        RunToRest(*pk, 40);
        delete pk;
    }
}

TEST_F(GUICarouselTest, RealCursorKeysOfTheCarouselsOrientationTurnIt)
{
    struct Case
    {
        const char* pcName;
        bool bVertical, bInvert, bKeysOn;
        GUIKeyIdentifier_t eKey;
        int iTo;  // from 1
    };
    const Case akCases[] = {
        {"left: increase", false, false, true, GK_LEFT, 2},
        {"right: decrease", false, false, true, GK_RIGHT, 0},
        {"up on a horizontal carousel", false, false, true, GK_UP, 1},
        {"inverted left: decrease", false, true, true, GK_LEFT, 0},
        {"inverted right: increase", false, true, true, GK_RIGHT, 2},
        {"vertical up: increase", true, false, true, GK_UP, 2},
        {"vertical down: decrease", true, false, true, GK_DOWN, 0},
        {"inverted vertical down: increase", true, true, true, GK_DOWN, 2},
        {"left on a vertical carousel", true, false, true, GK_LEFT, 1},
        {"cursor keys off", false, false, false, GK_LEFT, 1},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTestCarousel* pk = Carousel(4);
        pk->SetVertical(k.bVertical);
        pk->SetRotateByCursorKeys(k.bKeysOn);
        // Inversion is a class-wide setting, so it is put back to false below before the next case
        // or test runs.
        CGUICarousel::SetInvertInput(k.bInvert);
        pk->JumpToObject(pk->GetChild(1));
        // The key goes to whatever the handler has focussed, which the jump set to child 1.
        ASSERT_EQ(Handler().GetFocussedObject(), pk->GetChild(1));
        // A press and release pair; the index is checked after both, so the test does not fix
        // which of the two turns it.
        Key(ET_KEYDOWN, k.eKey);
        Key(ET_KEYUP, k.eKey);
        // A key across the carousel's orientation, or any key with cursor keys off, leaves index 1
        // and its focus.
        EXPECT_EQ(pk->GetSelectedIndex(), k.iTo);
        EXPECT_EQ(Handler().GetFocussedObject(), pk->GetChild(k.iTo));
        CGUICarousel::SetInvertInput(false);
        RunToRest(*pk, 40);
        delete pk;
    }
}

TEST_F(GUICarouselTest, ARealDragTurnsNinetyDegreesPerRadius)
{
    struct Case
    {
        const char* pcName;
        bool bVertical, bFlow;
        float vRadius;
        int iFrom;
        int dx, dy;
        // vRotation is the angle just after the move, at 90 degrees per radius dragged: 25 px at
        // radius 50 gives 45.
        float vRotation;
    };
    // From child 2 the angle is -180 and 30 px add 54, giving -126; in flow mode a drag beyond an
    // end child counts a fifth, so +50 px from child 0 gives 90 / 5 = 18 and -50 px from child 3
    // gives -270 - 18 = -288.
    const Case akCases[] = {
        {"half a radius right", false, false, 50, 0, 25, 0, 45},
        {"a radius left", false, false, 50, 0, -50, 0, -90},
        {"vertical takes y", true, false, 50, 0, 25, -50, -90},
        {"past 180 wraps", false, false, 50, 2, 30, 0, -126},
        {"flow: past the first end a fifth", false, true, 50, 0, 50, 0, 18},
        {"flow: past the last end a fifth", false, true, 50, 3, -50, 0, -288},
        {"flow: towards the others in full", false, true, 50, 0, -50, 0, -90},
        {"radius 0 does not turn", false, false, 0, 0, 50, 0, 0},
        {"negative radius does not turn", false, false, -10, 0, 50, 0, 0},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CTestCarousel* pk = Carousel(4);
        pk->SetVertical(k.bVertical);
        pk->EnableFlowMode(k.bFlow);
        pk->SetNumberOfFlowModeEntries(4);
        pk->JumpToObject(pk->GetChild(k.iFrom));
        // Set after the jump; with 0 or a negative radius the drag leaves the jump's angle
        // unchanged.
        pk->SetRadius(k.vRadius);
        Refresh();
        Mouse(ET_LBUTTONDOWN, 195, 50);  // beside the children
        Mouse(ET_MOUSEMOVE, 195 + k.dx, 50 + k.dy);
        EXPECT_NEAR(pk->GetRotationAngle(), k.vRotation, 1e-3f);
        for (int i = 0; i < 4; ++i)
        {
            // Positions must stay finite even when the radius is 0 or negative.
            EXPECT_TRUE(std::isfinite(pk->GetChild(i)->GetRelXPos()) && std::isfinite(pk->GetChild(i)->GetRelYPos()))
                << "child " << i;
        }
        // During the drag the selection follows the child drawn on top; its ID minus 10 gives its
        // index.
        EXPECT_EQ(pk->GetSelectedObject(), pk->GetChild(DrawOrder(*pk).back() - 10)) << "the front child is selected";
        Mouse(ET_LBUTTONUP, 195 + k.dx, 50 + k.dy);
        RunToRest(*pk, 20);
        // Moves the clock well past this case's release before the next case presses again.
        m_pkTimer->m_uiNow += 5000;
        delete pk;
    }
}

TEST_F(GUICarouselTest, TheReleaseCoastsAndSnapsToTheFrontChild)
{
    CTestCarousel* pk = Carousel(4);
    CLoggingObserver kValues(m_akLog, "values");
    pk->AddValueObserver(&kValues);
    Refresh();
    Mouse(ET_LBUTTONDOWN, 195, 50);
    Mouse(ET_MOUSEMOVE, 185, 50);  // -10 px: speed -5
    Mouse(ET_MOUSEMOVE, 165, 50);  // -20 px: speed -12.5; 1.8 degrees per pixel at radius 50
    // Both moves add up to -30 px, and 30 · 1.8 = 54 degrees.
    EXPECT_NEAR(pk->GetRotationAngle(), -54, 1e-3f);
    Mouse(ET_LBUTTONUP, 165, 50);
    // -54 + 2 · -12.5 = -79.
    EXPECT_NEAR(pk->GetTargetAngle(), -79, 1e-3f) << "twice the drag speed further";
    EXPECT_TRUE(Animating(*pk));
    After(20);
    // One 20 ms step covers a tenth of the 25 degrees to the coasting target.
    EXPECT_NEAR(pk->GetRotationAngle(), -56.5f, 1e-3f) << "coasting at 20 ms steps";
    // After coasting the carousel turns on to the angle of the child in front, -90 for child 1,
    // and selects it, which notifies.
    RunToRest(*pk, 20);
    EXPECT_LT(std::fabs(pk->GetRotationAngle() + 90), 0.1f);
    EXPECT_EQ(pk->GetSelectedIndex(), 1);
    EXPECT_EQ(DrawOrder(*pk).back(), 11);
    EXPECT_EQ(TakeLog().back(), "values value 1 from 2");
    pk->RemoveValueObserver(&kValues);
}

TEST_F(GUICarouselTest, ATinyRadiusTurnsFarButTheTurnToTheFrontChildStillEnds)
{
    CTestCarousel* pk = Carousel(4);
    pk->SetRadius(1e-30f);  // as a file may give it: each pixel turns the circle by 9e31 degrees
    Refresh();
    Mouse(ET_LBUTTONDOWN, 195, 50);
    // At this radius 50 px turn the circle by 4.5e33 degrees, the same size as the angles set
    // directly below; the test asks only that the result stays finite.
    Mouse(ET_MOUSEMOVE, 145, 50);
    Mouse(ET_LBUTTONUP, 145, 50);
    RunToRest(*pk, 20);
    EXPECT_TRUE(std::isfinite(pk->GetRotationAngle()));
    pk->SetRotation(4.5e33f);
    pk->RotateToObject(pk->GetChild(1));
    EXPECT_LE(std::fabs(pk->GetRotationAngle() - pk->GetTargetAngle()), 180.0f) << "whole turns at once, however many";
    pk->SetRotation(-4.5e33f);
    pk->RotateToObject(pk->GetChild(2));
    EXPECT_LE(std::fabs(pk->GetRotationAngle() - pk->GetTargetAngle()), 180.0f);
}

TEST_F(GUICarouselTest, AnEmptyCarouselTakesDragsAndStepsWithoutSelecting)
{
    CTestCarousel* pk = Carousel(0);
    // With no children there is no spacing, and a drag still coasts to an end without choosing a
    // child.
    EXPECT_EQ(pk->GetDegreesPerChild(), 0);
    Refresh();
    Mouse(ET_LBUTTONDOWN, 100, 50);
    Mouse(ET_MOUSEMOVE, 60, 50);
    Mouse(ET_LBUTTONUP, 60, 50);
    EXPECT_LT(RunToRest(*pk, 20), 1000) << "the coasting ends";
    EXPECT_EQ(pk->GetSelectedIndex(), 0);
    EXPECT_EQ(pk->GetSelectedObject(), nullptr);
}

TEST_F(GUICarouselTest, ChildrenKeepTheirRecordedSizeAndGetItBackOnRemoval)
{
    CTestCarousel* pk = Carousel(3);
    // Tilt 90 scales the front child 1.5 times, while GetOriginalSize keeps answering the 20 x 10
    // it had when added.
    pk->SetTiltAngle(90);
    CGUIObject* pkFront = pk->GetChild(0);
    EXPECT_EQ(Geometry(*pkFront), "85,42.5,115,57.5");
    uB_Value w = -1, h = -1;
    pk->GetOriginalSize(0, w, h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    w = h = -1;
    pk->GetOriginalSize(3, w, h);
    EXPECT_EQ(w, -1) << "no child there: unchanged";

    pk->SetSelectedObject(pk->GetChild(1));
    // The children after the removed one move down, so index 1 now names child 12.
    pk->RemoveObject(pkFront);
    EXPECT_EQ(Geometry(*pkFront), "85,42.5,105,52.5") << "the recorded size, the position kept";
    EXPECT_EQ(pk->GetSelectedIndex(), 1) << "the index within range stays";
    pk->SetSelectedObject(pk->GetChild(1));
    // Deleting a child also takes it out of the carousel, leaving one child, so index 1 is out of
    // range.
    delete pk->GetChild(1);
    EXPECT_EQ(pk->GetSelectedIndex(), 0) << "beyond the children it returns to 0";
    EXPECT_EQ(Focussable(*pk), std::vector<int>({11}));
    EXPECT_EQ(pk->GetNumberOfChildren(), 1u);
    pk->GetOriginalSize(0, w, h);
    EXPECT_EQ(w, 20);
    // After RemoveObject the former front child is no longer among the carousel's children, and
    // the test deletes it itself.
    delete pkFront;
}

TEST_F(GUICarouselTest, WritingStoresTheRecordedSizesAndRoundTripsThroughTheFactory)
{
    CTestCarousel* pk = Carousel(4);
    pk->SetTiltAngle(90);
    pk->SetRadius(40);
    pk->SetPerspectiveFactor(0.25f);
    pk->SetNumberOfFlowModeEntries(6);
    pk->SetRotateByCursorKeys(false);
    // Child 2 of 4 gives -180, the angle the copy must report.
    pk->JumpToObject(pk->GetChild(2));
    std::vector<std::string> akBefore;
    for (int i = 0; i < 4; ++i)
        akBefore.push_back(Geometry(*pk->GetChild(i)));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // The carousel is written in each stream format and read back as a new control through the
        // factory.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        // Writing stores the recorded 20 x 10 sizes, yet the original must show its tilted
        // geometry again afterwards.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Geometry(*pk->GetChild(i)), akBefore[i]) << "arranged again after writing";
        CGUICarousel* pkCopy = dynamic_cast<CGUICarousel*>(pkRead.get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_NEAR(pkCopy->GetTiltAngle(), 90, 1e-3f);
        EXPECT_EQ(pkCopy->GetRadius(), 40);
        EXPECT_EQ(pkCopy->GetPerspectiveFactor(), 0.25f);
        EXPECT_EQ(pkCopy->GetNumberOfFlowModeEntries(), 6u);
        EXPECT_FALSE(pkCopy->GetRotateByCursorKeys());
        EXPECT_EQ(pkCopy->GetSelectedIndex(), 2);
        EXPECT_EQ(pkCopy->GetRotationAngle(), -180) << "jumped to the selection";
        ASSERT_EQ(pkCopy->GetNumberOfChildren(), 4u);
        for (int i = 0; i < 4; ++i)
        {
            uB_Value w = 0, h = 0;
            pkCopy->GetOriginalSize(i, w, h);
            EXPECT_EQ(w, 20) << "stored with the recorded size, child " << i;
            EXPECT_EQ(h, 10);
        }
    }
}

TEST_F(GUICarouselTest, ReadsTheOlderRecordsWithTheirFieldsFirst)
{
    struct Case
    {
        int iVersion;
        bool bVertical;
        int iSelected;
    };
    // Version 2 records lack the Vertical field, so they read as horizontal; indices 7, INT_MAX
    // and INT_MIN lie outside the two children.
    const Case akCases[] = {{2, false, 1}, {3, true, 1}, {3, true, 7}, {3, true, INT_MAX}, {3, true, INT_MIN}};
    for (const StreamFormat& kFormat : AllStreamFormats())
        for (const Case& k : akCases)
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(k.iVersion));
            // The composite body written after the fields supplies the two children, 20 and 30
            // wide, so the width tells which child GetOriginalSize answers for.
            CGUICompositeObject kBody(nullptr, 1, 2, 200, 100, ID(8));
            new CGUIObject(&kBody, 0, 0, 20, 10, ID(10));
            new CGUIObject(&kBody, 0, 0, 30, 10, ID(11));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
                w.WriteCommentTag("GUICarousel");
                w.WriteInt(GUI_CAROUSEL, "ControlClassID");
                w.WriteInt(k.iVersion, "ClassVersion");
                w.WriteInt(k.iSelected, "SelectedItemIndex");
                w.WriteBool(true, "RotateByCursorKeys");
                w.WriteFloat(30, "Radius");
                // 250 lies above the 0..180 range and must come back clamped to 180.
                w.WriteFloat(250, "TiltAngle");
                w.WriteInt(4, "NumberOfEntries");
                w.WriteBool(false, "FlowMode");
                w.WriteFloat(0.75f, "PerspectiveFactor");
                if (k.iVersion == 3)
                    w.WriteBool(true, "Vertical");
                kBody.WriteToStream(false);
                w.WriteCommentTag("/GUICarousel");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUICarousel* pk = dynamic_cast<CGUICarousel*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->IsVertical(), k.bVertical);
            EXPECT_NEAR(pk->GetTiltAngle(), 180, 1e-3f) << "clamped";
            EXPECT_EQ(pk->GetRadius(), 30);
            EXPECT_EQ(pk->GetPerspectiveFactor(), 0.75f);
            EXPECT_EQ(pk->GetSelectedIndex(), k.iSelected) << "taken without a range test";
            // With two children each is 180 degrees apart, so index 1 reads as -180; an index
            // outside the children leaves angle 0 and no child focussable.
            EXPECT_EQ(pk->GetRotationAngle(), k.iSelected == 1 ? -180 : 0);
            EXPECT_EQ(Focussable(*pk), k.iSelected == 1 ? std::vector<int>({11}) : std::vector<int>());
            uB_Value w = 0, h = 0;
            pk->GetOriginalSize(1, w, h);
            EXPECT_EQ(w, 30);
            // From the out-of-range indices a step still lands on a child: 0 after INT_MAX, the
            // last child after INT_MIN.
            if (k.iSelected == INT_MAX)
            {
                pk->Increase();
                EXPECT_EQ(pk->GetSelectedIndex(), 0) << "past the last child it wraps to the first";
            }
            if (k.iSelected == INT_MIN)
            {
                pk->Decrease();
                EXPECT_EQ(pk->GetSelectedIndex(), 1) << "before the first child it wraps to the last";
            }
        }
}
}  // namespace
