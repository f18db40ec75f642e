// The centre-focus container: the glide on the tests' clock, focus through real clicks, drags through the event handler turned into focus moves, and its stream versions.
#include "SelectionTestSupport.h"

#include "Control/GUIBaseButton.h"
#include "Control/GUICenterFocusContainer.h"

namespace
{
// Fixture that drives containers on the tests' own timer: nothing glides unless After moves
// m_pkTimer's clock and runs a pass, so every expected position below is fixed by the milliseconds
// given.
class GUICenterFocusContainerTest : public CSelectionFixture
{
protected:
    // The container fills the root; the focus centre is the root's centre.
    CGUICenterFocusContainer* Container(CGUICompositeObject* pkParent = nullptr)
    {
        // With no parent given the container goes under Root(); the drag test passes a probe
        // parent instead. The 200, 150 after the size are the focus centre that the glide aims the
        // centre object's centre at.
        return new CGUICenterFocusContainer(pkParent != nullptr ? pkParent : &Root(), 0, 0, 400, 300, 200, 150,
                                            ID(2));
    }
    CGUIBaseButton* Button(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iID)
    {
        // An empty label and no command: these buttons only take focus and space.
        return new CGUIBaseButton(pkParent, x, y, w, h, uB_String(), CGUICommandPtr(), ID(iID));
    }
    // One timer pass uiMs after the previous one.
    void After(uB_UInt uiMs)
    {
        // The clock moves first so that Process sees exactly uiMs since the last pass; each case's
        // timing rests on these two staying in this order.
        m_pkTimer->m_uiNow += uiMs;
        m_pkTimer->Process();
    }
    // True while the timer still holds the object among its animations, which is how a running
    // glide shows.
    bool Animating(CGUIObject& rk) { return m_pkTimer->IsAnimating(&rk); }
    CGUIObject* Focussed() { return Handler().GetFocussedObject(); }
};

TEST_F(GUICenterFocusContainerTest, EachStepCoversItsShareOfTheWayAndLandsExactly)
{
    // One timer pass: the milliseconds since the previous one, then the container's expected
    // position and whether the glide still runs after it.
    struct Step
    {
        uB_UInt uiMs;
        float x, y;
        bool bAnimating;
    };
    struct Case
    {
        const char* pcName;
        float vInertiaX, vInertiaY;
        float vCentreX, vCentreY;  // the centre object's centre before the glide
        std::vector<Step> akSteps;
    };
    // The focus centre is (200, 150): the way to go is (200 - centre x, 150 - centre y).
    const Case akCases[] = {
        {"on time: a fifteenth of the way", 15, 15, 350, 180, {{30, -10, -2, true}, {30, -19.3f, -3.9f, true}}},
        {"one step late: two fifteenths", 15, 15, 350, 180, {{60, -20, -4, true}}},
        {"fifteen intervals late: the whole way, landing noticed next step", 15, 15, 350, 180,
         {{450, -150, -30, true}, {30, -150, -30, false}}},
        {"far too late still stops at the goal", 15, 15, 350, 180, {{3000, -150, -30, true}, {30, -150, -30, false}}},
        {"inertia 0 keeps x", 0, 15, 350, 180, {{30, 0, -2, true}, {450, 0, -30, true}, {30, 0, -30, false}}},
        {"inertia 0 keeps y", 15, -1, 350, 180, {{30, -10, 0, true}}},
        {"rest within the landing distance lands at once", 15, 15, 200.3f, 150.3f, {{30, -0.3f, -0.3f, false}}},
        {"rest beyond it on one axis glides on", 15, 15, 200.3f, 150.45f, {{30, -0.02f, -0.03f, true}}},
        {"inertia 0 on x does not hold the landing back", 0, 15, 350, 150.3f, {{30, 0, -0.3f, false}}},
    };
    // Worked example for the first case: the way is (200 - 350, 150 - 180) = (-150, -30); a 30 ms
    // pass with inertia 15 covers 1/15 of it, (-10, -2), and the next pass a fifteenth of the rest
    // (-140, -28), giving (-19.3, -3.9). A 60 ms pass counts as two shares and 450 ms as fifteen,
    // the whole way; more than that still stops at the goal.
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUICenterFocusContainer* pkBox = Container();
        // An inertia of 0 or below (the -1 case) holds that axis where it is; the other axis
        // glides alone, and a held axis does not keep the glide from landing.
        pkBox->SetInertia(k.vInertiaX, k.vInertiaY);
        // The 20 x 20 button is placed so that its centre is exactly (vCentreX, vCentreY).
        CGUIBaseButton* pkChild = Button(pkBox, k.vCentreX - 10, k.vCentreY - 10, 20, 20, 5);
        // Setting the centre object starts the glide; the first After below is its first pass.
        pkBox->SetCenterObject(pkChild);
        for (const Step& s : k.akSteps)
        {
            After(s.uiMs);
            EXPECT_NEAR(pkBox->GetRelXPos(), s.x, 0.05f);
            EXPECT_NEAR(pkBox->GetRelYPos(), s.y, 0.05f);
            // A glide that reaches its goal still runs after that pass and only reports the
            // landing at the following one, as the 450 ms and 3000 ms cases show.
            EXPECT_EQ(Animating(*pkBox), s.bAnimating);
        }
        // In the rest cases a rest of 0.3 on both axes lands at once, while 0.45 on one axis keeps
        // gliding by a fifteenth (-0.02, -0.03), so the landing distance lies between them and
        // must hold on every axis that moves.
        if (!k.akSteps.back().bAnimating)
        {
            // Landed exactly: the centre object's centre is on the focus centre.
            EXPECT_FLOAT_EQ(pkChild->GetCurrentAbsXPosCenter(), k.vInertiaX > 0 ? 200.0f : k.vCentreX);
            EXPECT_FLOAT_EQ(pkChild->GetCurrentAbsYPosCenter(), k.vInertiaY > 0 ? 150.0f : k.vCentreY);
        }
        delete pkBox;
    }
}

TEST_F(GUICenterFocusContainerTest, JumpAndTheEndsOfTheGlide)
{
    CGUICenterFocusContainer* pkBox = Container();
    CGUIBaseButton* pkChild = Button(pkBox, 300, 200, 20, 20, 5);
    // The container joins the timer as soon as it is made, before any centre object is set.
    EXPECT_TRUE(Animating(*pkBox)) << "registered from the start";
    After(30);
    // A pass without a centre object ends the glide and leaves the container where it was.
    EXPECT_FALSE(Animating(*pkBox)) << "no centre object: it stops";
    EXPECT_EQ(pkBox->GetRelXPos(), 0);

    pkBox->SetInertia(0, 0);
    pkBox->SetCenterObject(pkChild);
    EXPECT_TRUE(Animating(*pkBox));
    // The jump moves the child's centre (310, 210) straight onto (200, 150): the container goes to
    // (-110, -60) and the glide is over.
    pkBox->JumpToCenterObject();
    EXPECT_FALSE(Animating(*pkBox));
    EXPECT_EQ(pkBox->GetRelXPos(), -110) << "whatever the inertia";
    EXPECT_EQ(pkBox->GetRelYPos(), -60);

    pkBox->SetInertia(15, 15);
    // From the jumped place the child's centre must go to (100, 90); with inertia 15, one pass of
    // 450 ms covers the whole way.
    pkBox->SetFocusCenter(100, 90);
    EXPECT_TRUE(Animating(*pkBox)) << "a new focus centre starts the glide again";
    After(450);
    EXPECT_EQ(pkChild->GetCurrentAbsXPosCenter(), 100);
    EXPECT_EQ(pkChild->GetCurrentAbsYPosCenter(), 90);

    CGUIObject* pkOutsider = Button(&Root(), 0, 0, 10, 10, 9);
    // The outsider sits in the root, not in the container, so the call leaves the old centre
    // object in place.
    pkBox->SetCenterObject(pkOutsider);
    EXPECT_EQ(pkBox->GetCenterObject(), pkChild) << "an object outside the container is refused";

    // A new focus centre registers the glide again, so the deletion below happens while it runs.
    pkBox->SetFocusCenter(0, 0);
    // Deleting the centre object clears the container's pointer to it; the glide stays registered
    // until the next pass finds nothing to centre.
    delete pkChild;
    EXPECT_EQ(pkBox->GetCenterObject(), nullptr);
    EXPECT_TRUE(Animating(*pkBox));
    After(30);
    EXPECT_FALSE(Animating(*pkBox)) << "a deleted centre object ends the glide at the next step";
}

TEST_F(GUICenterFocusContainerTest, ARealClickFocussesAndCentresAsTheOptionAllows)
{
    struct Case
    {
        const char* pcName;
        bool bImmediateOnly;
        int x, y;          // where the click lands
        int iCentreID;     // 0: none
    };
    const Case akCases[] = {
        {"a child", false, 305, 205, 5},
        {"a grandchild", false, 55, 55, 7},
        {"a child with immediate children only", true, 305, 205, 5},
        {"a grandchild with immediate children only", true, 55, 55, 0},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Takes the first focus, outside the container.
        CGUIBaseButton* pkOutside = Button(&Root(), 0, 0, 10, 10, 4);
        CGUICenterFocusContainer* pkBox = Container();
        // With immediate children only, a click on the grandchild gives no centre object, as the
        // last case expects (ID 0).
        pkBox->SetCenterOnImmediateChildrenOnly(k.bImmediateOnly);
        // Button 5 is a direct child at (300, 200); button 7 sits in a group at (40, 40), so its
        // absolute box is 50..70 and the click at (55, 55) lands on it.
        Button(pkBox, 300, 200, 20, 20, 5);
        CGUICompositeObject* pkGroup = new CGUICompositeObject(pkBox, 40, 40, 60, 60, ID(6));
        Button(pkGroup, 10, 10, 20, 20, 7);
        Refresh();
        // This pass ends the glide the container started with, so Animating after the click shows
        // only a glide the click began.
        After(30);  // no centre object yet: it stops
        ClickAt(k.x, k.y);
        const CGUIObject* pkCentre = pkBox->GetCenterObject();
        // 0 stands for no centre object.
        EXPECT_EQ(pkCentre != nullptr ? static_cast<int>(pkCentre->GetID()) : 0, k.iCentreID);
        EXPECT_EQ(Animating(*pkBox), k.iCentreID != 0);
        EXPECT_FALSE(pkBox->IsFocussed()) << "the container itself never takes the focus";
        delete pkBox;
        delete pkOutside;
    }
}

TEST_F(GUICenterFocusContainerTest, ADragMovesTheFocusOneNeighbourPerSensitivity)
{
    struct Case
    {
        const char* pcName;
        uB_UInt uiHor, uiVert;
        int dx, dy;  // pointer movement of the drag
        int iFocusID;
        float vPendingX, vPendingY;
        bool bParentOffered;
    };
    // A row of buttons 11 to 15 and a column 21 to 23 below button 11, which has the focus.
    const Case akCases[] = {
        {"-95 with 30: right three times", 30, 30, -95, 0, 14, -5, 0, false},
        {"+95 from the second: left to the first, then nothing further left", 30, 30, 95, 0, 11, 5, 0, false},
        {"exactly the sensitivity moves nothing", 30, 30, -30, 0, 11, -30, 0, false},
        {"-65 upwards: down twice", 30, 30, 0, -65, 22, 0, -5, false},
        {"horizontal off", 0, 30, -95, 0, 11, -95, 0, false},
        {"both off: not taken", 0, 0, -95, -95, 11, -95, -95, true},
    };
    // Each sensitivity step moves the focus one neighbour and the rest stays pending: -95 at 30 is
    // three steps right (90) with -5 left, -65 upwards two steps down with -5. A move of exactly
    // 30 makes no step. Steps past the last neighbour are used up all the same: +95 from button 12
    // reaches button 11 and leaves 5, not 65. Sensitivity 0 switches an axis off and its whole
    // movement stays pending; with both off the drag goes to the parent.
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // The probe parent logs its calls into m_kLog under "parent", which shows below whether
        // the drag was handed on to it.
        TProbe<CGUICompositeObject>* pkParent =
            new TProbe<CGUICompositeObject>(m_kLog, "parent", &Root(), 0, 0, 400, 300, ID(3));
        CGUICenterFocusContainer* pkBox = Container(pkParent);
        pkBox->SetDragSensitivity(k.uiHor, k.uiVert);
        for (int i = 0; i < 5; ++i)
            Button(pkBox, 10 + 60 * i, 10, 40, 40, 11 + i);
        for (int i = 0; i < 3; ++i)
            Button(pkBox, 10, 70 + 60 * i, 40, 40, 21 + i);
        // Rightward drags start from button 12 so that there is a neighbour to the left to move
        // to.
        CGUIObject* pkStart = pkBox->GetObjectByID(ID(k.dx > 0 ? 12 : 11), false);
        ASSERT_TRUE(pkStart->RequestFocus());
        // Empties the log so that only the drag's calls are read below.
        m_kLog.Take();

        // The row ends at x 290 and the column at y 230, so the press hits the container itself.
        const int x0 = 350, y0 = 250;  // an empty spot of the container
        Mouse(ET_LBUTTONDOWN, x0, y0);
        Mouse(ET_MOUSEMOVE, x0 + k.dx, y0 + k.dy);
        EXPECT_TRUE(pkBox->IsStopFocus()) << "the focus search stays inside during the drag";
        EXPECT_EQ(static_cast<int>(Focussed()->GetID()), k.iFocusID);
        EXPECT_FLOAT_EQ(pkBox->GetPendingDragX(), k.vPendingX);
        EXPECT_FLOAT_EQ(pkBox->GetPendingDragY(), k.vPendingY);
        const std::vector<std::string> akParent = m_kLog.Take();
        const bool bOffered = std::any_of(akParent.begin(), akParent.end(),
                                          [](const std::string& s) { return s.rfind("parent.Drag", 0) == 0; });
        EXPECT_EQ(bOffered, k.bParentOffered);
        Mouse(ET_LBUTTONUP, x0 + k.dx, y0 + k.dy);
        EXPECT_FALSE(pkBox->IsStopFocus()) << "restored after the drag";
        // Only cases whose focus ended away from the two starting buttons check the centre object.
        if (k.iFocusID != 11 && k.iFocusID != 12)
        {
            EXPECT_EQ(static_cast<int>(pkBox->GetCenterObject()->GetID()), k.iFocusID) << "the new focus is centred";
        }
        // The clock moves on 5000 ms without a timer pass, so the next case starts far later on
        // the tests' clock.
        m_pkTimer->m_uiNow += 5000;
        delete pkParent;
    }
}

// The drag sets the flag for its duration and afterwards puts back what was there before, here
// true, rather than clearing it.
TEST_F(GUICenterFocusContainerTest, AStopFocusFlagSetBeforeTheDragStaysSet)
{
    CGUICenterFocusContainer* pkBox = Container();
    pkBox->SetStopFocus(true);
    Mouse(ET_LBUTTONDOWN, 350, 250);
    Mouse(ET_MOUSEMOVE, 300, 250);
    Mouse(ET_LBUTTONUP, 300, 250);
    EXPECT_TRUE(pkBox->IsStopFocus());
}

// The vertical sensitivity comes before the horizontal here, the reverse of
// SetDragSensitivity(hor, vert): settings written as (11, 22) are checked as 22, 11.
void ExpectSettings(const CGUICenterFocusContainer& k, bool bOnly, float ix, float iy, float cx, float cy, uB_UInt uiV,
                    uB_UInt uiH)
{
    EXPECT_EQ(k.GetCenterOnImmediateChildrenOnly(), bOnly);
    EXPECT_EQ(k.GetInertiaX(), ix);
    EXPECT_EQ(k.GetInertiaY(), iy);
    EXPECT_EQ(k.GetFocusCenterRelX(), cx);
    EXPECT_EQ(k.GetFocusCenterRelY(), cy);
    EXPECT_EQ(k.GetVertDragSensitivity(), uiV);
    EXPECT_EQ(k.GetHorDragSensitivity(), uiH);
}

TEST_F(GUICenterFocusContainerTest, RoundTripsThroughTheFactoryInEveryFormat)
{
    CGUICenterFocusContainer* pkBox = Container();
    pkBox->SetCenterOnImmediateChildrenOnly(true);
    pkBox->SetInertia(7.5f, 0);
    pkBox->SetFocusCenter(123.25f, -4);
    pkBox->SetDragSensitivity(11, 22);
    Button(pkBox, 5, 6, 7, 8, 5);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkBox);
        CGUICenterFocusContainer* pk = dynamic_cast<CGUICenterFocusContainer*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ExpectSettings(*pk, true, 7.5f, 0, 123.25f, -4, 22, 11);
        EXPECT_EQ(pk->GetNumberOfChildren(), 1u);
        // The child comes back but the centre object does not: a read container starts without
        // one.
        EXPECT_EQ(pk->GetCenterObject(), nullptr);
        EXPECT_EQ(RectText(pk->GetRelRect()), "0,0,400,300");
    }
}

// Class version 2 wrote the container's own fields before the composite body; the reader still
// takes the settings, the body's rectangle (1, 2 with 30 x 40 gives 1,2,31,42) and its single
// child, ID 9.
TEST_F(GUICenterFocusContainerTest, ReadsTheOlderRecordWithItsFieldsFirst)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // kBody only supplies the body record; it is never inserted anywhere, and its one child is
        // made with kBody as parent.
        CGUICompositeObject kBody(nullptr, 1, 2, 30, 40, ID(8));
        new CGUIObject(&kBody, 1, 1, 5, 5, ID(9));
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUICenterFocusContainer");
            w.WriteInt(GUI_CENTERFOCUSCONTAINER, "ControlClassID");
            w.WriteInt(2, "ClassVersion");
            w.WriteBool(true, "CenterOnChildrenOnly");
            w.WriteFloat(3, "InertiaX");
            w.WriteFloat(4, "InertiaY");
            w.WriteFloat(50, "CenterX");
            w.WriteFloat(60, "CenterY");
            w.WriteInt(7, "VerticalDragSensitivity");
            w.WriteInt(8, "HorizontalDragSensitivity");
            kBody.WriteToStream(false);
            w.WriteCommentTag("/GUICenterFocusContainer");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
        CGUICenterFocusContainer* pk = dynamic_cast<CGUICenterFocusContainer*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ExpectSettings(*pk, true, 3, 4, 50, 60, 7, 8);
        EXPECT_EQ(RectText(pk->GetRelRect()), "1,2,31,42");
        ASSERT_EQ(pk->GetNumberOfChildren(), 1u);
        EXPECT_EQ(static_cast<int>(pk->GetChild(0)->GetID()), 9);
    }
}
}  // namespace
