// The scroll view: its parts, routing of added objects, the bar layout passes, the wheel through the event handler, scrolling to objects on the tests' clock, saved positions and every stream version through the standard factory.
#include "ScrollTestSupport.h"

#include "Control/GUIScrollView.h"
#include "GUIStreamingException.h"

namespace
{
typedef CGUIScrollView SV;

// Each test builds its view in the root through View. Tables call NextCase between rows, so the
// delete in TearDown finds nothing left.
class GUIScrollViewTest : public CScrollFixture
{
protected:
    // A view 200 x 100 at (50, 40) in the root.
    CGUIScrollView* View()
    {
        m_pkView = new CGUIScrollView(&Root(), 50, 40, 200, 100, ID(2));
        Refresh();
        return m_pkView;
    }
    // A plain object in the view's scrolled container; not focussable, so that the first event's
    // search for a focus does not scroll to it.
    CGUIObject* Content(float x, float y, float w, float h, int iID = 0)
    {
        // Made without a parent. The view's AddObject routes it into the scrolled container.
        CGUIObject* pk = new CGUIObject(nullptr, x, y, w, h, ID(iID));
        pk->SetFocussable(false);
        m_pkView->AddObject(pk);
        return pk;
    }
    void TearDown() override
    {
        delete m_pkView;
        CScrollFixture::TearDown();
    }
    void Wheel(int x, int y, float vDelta, bool bModifier)
    {
        // Shift is the modifier. The event goes through the handler as a real one would.
        CGUIMouseEvent kEvent(ET_MOUSEWHEEL, x, y, false, false, bModifier ? CGUIEvent::GKM_SHIFT : 0, vDelta);
        Handler().HandleEvent(&kEvent);
    }
    // The next case of a table starts from an empty root.
    void NextCase()
    {
        delete m_pkView;
        m_pkView = nullptr;
    }
    static int Value(CGUIScrollBar* pk) { return pk->GetRange().GetValue(); }
    static std::string Visible(CGUIScrollBar* pk) { return pk->IsInvisible() ? "hidden" : "shown"; }

    CGUIScrollView* m_pkView = nullptr;
};

// The built view holds the clipper, the horizontal bar and the vertical bar in that order, with
// the container inside the clipper, and both bars scroll the container. A default view has none of
// these parts and a different default vertical policy.
TEST_F(GUIScrollViewTest, InitBuildsTheFourPartsInTheirPlaces)
{
    CGUIScrollView* pk = View();
    ASSERT_EQ(pk->GetNumberOfChildren(), 3u);
    EXPECT_EQ(pk->GetChild(0), pk->GetClipper());
    EXPECT_EQ(pk->GetChild(1), pk->GetHorizontalScrollbar());
    EXPECT_EQ(pk->GetChild(2), pk->GetVerticalScrollbar());
    ASSERT_NE(pk->GetContainer(), nullptr);
    EXPECT_EQ(pk->GetClipper()->GetChild(0), pk->GetContainer());
    EXPECT_EQ(Utf8(pk->GetXMLTag()), "GUIScrollView");
    EXPECT_EQ(Utf8(pk->GetClipper()->GetXMLTag()), "GUIClippingContainer");
    EXPECT_EQ(Utf8(pk->GetContainer()->GetXMLTag()), "GUIScrolledContainer");
    EXPECT_EQ(Utf8(pk->GetHorizontalScrollbar()->GetXMLTag()), "GUIHorizontalScrollBar");
    EXPECT_EQ(Utf8(pk->GetVerticalScrollbar()->GetXMLTag()), "GUIVerticalScrollBar");
    EXPECT_TRUE(pk->GetClipper()->IsClickThrough());
    EXPECT_TRUE(pk->GetContainer()->IsClickThrough());
    EXPECT_FALSE(pk->GetHorizontalScrollbar()->GetFocussableFlag());
    EXPECT_FALSE(pk->GetVerticalScrollbar()->GetFocussableFlag());
    EXPECT_EQ(pk->GetHorizontalScrollbar()->GetScrolledObject(), pk->GetContainer());
    EXPECT_EQ(pk->GetVerticalScrollbar()->GetScrolledObject(), pk->GetContainer());
    EXPECT_EQ(pk->GetHorizontalScrollbar()->GetSlider()->GetOrientation(), CGUICommonEnums::OR_HORIZONTAL);
    EXPECT_EQ(pk->GetVerticalScrollbar()->GetSlider()->GetOrientation(), CGUICommonEnums::OR_VERTICAL);
    EXPECT_EQ(pk->GetVerticalScrollbarPolicy(), SV::AUTOMATIC);
    EXPECT_EQ(pk->GetHorizontalScrollbarPolicy(), SV::AUTOMATIC);
    // -1 is the stored position before any save. Restoring it clamps to the minimum, as the saved
    // positions test shows.
    EXPECT_EQ(pk->GetSavedHorizontalScrollPosition(), -1);
    EXPECT_EQ(Visible(pk->GetHorizontalScrollbar()), "hidden") << "nothing to scroll";
    EXPECT_EQ(RelRectText(pk->GetClipper()), "0,0,200,100");
    // The bars keep rectangles even while hidden: 20 px along the bottom and along the right of
    // the 200 x 100 view.
    EXPECT_EQ(RelRectText(pk->GetHorizontalScrollbar()), "0,80,200,100");
    EXPECT_EQ(RelRectText(pk->GetVerticalScrollbar()), "180,0,200,100");

    CGUIScrollView kDefault;
    EXPECT_EQ(kDefault.GetNumberOfChildren(), 0u);
    EXPECT_EQ(kDefault.GetContainer(), nullptr);
    EXPECT_EQ(kDefault.GetVerticalScrollbarPolicy(), SV::ALWAYS_VISIBLE);
    EXPECT_EQ(kDefault.GetSavedVerticalScrollPosition(), 0);
    EXPECT_FALSE(kDefault.IsVerticalScrollBarAtRight()) << "no bar";
}

// Once the parts exist, AddObject puts objects into the container and readjusts the bars. Content
// reaching y 10 + 150 = 160 gives a vertical maximum of 160 - 100 = 60.
TEST_F(GUIScrollViewTest, ObjectsGoIntoTheContainerOnceThePartsExist)
{
    CGUIScrollView* pk = View();
    CGUIObject* pkChild = Content(10, 10, 50, 150, 7);
    EXPECT_EQ(pkChild->GetParent(), pk->GetContainer());
    EXPECT_EQ(pk->GetNumberOfChildren(), 3u);
    EXPECT_EQ(Visible(pk->GetVerticalScrollbar()), "shown") << "the bars were adjusted";
    EXPECT_EQ(pk->GetVerticalScrollbar()->GetRange().GetMaxValue(), 60);
    EXPECT_EQ(pk->GetObjectByID(ID(7), false), pkChild);

    // A view without parts takes composites as its parts, in order.
    CGUIScrollView kEmpty;
    CGUICompositeObject* pkClipper = new CGUICompositeObject(nullptr, 0, 0, 10, 10, NO_HANDLE);
    EXPECT_TRUE(kEmpty.AddObject(pkClipper));
    EXPECT_EQ(kEmpty.GetClipper(), pkClipper);
    CGUIObject* pkPlain = new CGUIObject(nullptr, 0, 0, 10, 10, NO_HANDLE);
    // A plain object is not taken as a part. With no container yet, it stays a direct child.
    EXPECT_TRUE(kEmpty.AddObject(pkPlain));
    EXPECT_EQ(kEmpty.GetHorizontalScrollbar(), nullptr);
    EXPECT_EQ(pkPlain->GetParent(), &kEmpty) << "no container yet";
}

// Each bar can bring the other. With the bottom bar the viewport is 80 high, so 201 x 90 content
// overflows by 90 - 80 = 10 and shows the vertical bar. That narrows the viewport to 180 and makes
// the horizontal maximum 201 - 180 = 21. Hidden bars still get their range, for example 500 - 200
// = 300 when never visible.
TEST_F(GUIScrollViewTest, AdjustingShowsTheBarsTheContentNeeds)
{
    struct Case
    {
        const char* pcName;
        float w, h;         // content at (0, 0)
        float vContainerY;  // the container moved down
        SV::ScrollBarPolicy eVertical, eHorizontal;
        bool bRight, bBottom;
        const char* pcHorizontal;  // "hidden" or its rectangle
        const char* pcVertical;
        const char* pcClipper;
        int iHorMax, iVerMax;
    };
    const SV::ScrollBarPolicy A = SV::AUTOMATIC, V = SV::ALWAYS_VISIBLE, N = SV::NEVER_VISIBLE;
    const Case akCases[] = {
        {"fits: no bar", 150, 80, 0, A, A, true, true, "hidden", "hidden", "0,0,200,100", 0, 0},
        {"1 px wider: the horizontal bar", 201, 80, 0, A, A, true, true, "0,80,200,100", "hidden", "0,0,200,80", 1, 0},
        {"which brings the vertical one", 201, 90, 0, A, A, true, true, "0,80,180,100", "180,0,200,80", "0,0,180,80",
         21, 10},
        {"taller: the vertical bar, then the horizontal", 190, 150, 0, A, A, true, true, "0,80,180,100", "180,0,200,80",
         "0,0,180,80", 10, 70},
        {"the container 10 px down", 0, 0, 10, A, A, true, true, "hidden", "180,0,200,100", "0,0,180,100", 0, 10},
        {"vertical bar at the left", 150, 150, 0, A, A, false, true, "hidden", "0,0,20,100", "20,0,200,100", 0, 50},
        {"horizontal bar at the top", 250, 80, 0, A, A, true, false, "0,0,200,20", "hidden", "0,20,200,100", 50, 0},
        {"both at the other sides", 250, 150, 0, A, A, false, false, "20,0,200,20", "0,20,20,100", "20,20,200,100",
         70, 70},
        {"always visible", 10, 10, 0, V, V, true, true, "0,80,180,100", "180,0,200,80", "0,0,180,80", 0, 0},
        {"never visible", 500, 500, 0, N, N, true, true, "hidden", "hidden", "0,0,200,100", 300, 400},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIScrollView* pk = View();
        pk->SetVerticalScrollbarPolicy(k.eVertical);
        pk->SetHorizontalScrollbarPolicy(k.eHorizontal);
        pk->SetVerticalScrollBarAtRight(k.bRight);
        pk->SetHorizontalScrollBarAtBottom(k.bBottom);
        if (k.w > 0)
            Content(0, 0, k.w, k.h);
        // Moving the empty container down 10 still needs a vertical range of 10. The container
        // keeps at least the clipper's 100 height, so its far edge reaches 110.
        pk->GetContainer()->SetRelYPos(k.vContainerY);
        pk->AdjustScrollBars();
        CGUIScrollBar* pkH = pk->GetHorizontalScrollbar();
        CGUIScrollBar* pkV = pk->GetVerticalScrollbar();
        EXPECT_EQ(pkH->IsInvisible() ? "hidden" : RelRectText(pkH), k.pcHorizontal);
        EXPECT_EQ(pkV->IsInvisible() ? "hidden" : RelRectText(pkV), k.pcVertical);
        EXPECT_EQ(RelRectText(pk->GetClipper()), k.pcClipper);
        EXPECT_EQ(pkH->GetRange().GetMaxValue(), k.iHorMax);
        EXPECT_EQ(pkV->GetRange().GetMaxValue(), k.iVerMax);
        EXPECT_GE(pk->GetContainer()->GetWidth(), pk->GetClipper()->GetWidth()) << "at least the clipper's size";
        EXPECT_GE(pk->GetContainer()->GetHeight(), pk->GetClipper()->GetHeight());
        NextCase();
    }
}

// A new policy alone changes nothing; only the next size change applies it. A size set to its
// current value adjusts nothing, so width 200 keeps the bar and 240 hides it. Height 100 likewise
// keeps it hidden, and 120 shows it at the right edge, 220..240.
TEST_F(GUIScrollViewTest, APolicyWaitsForTheNextAdjustAndAnUnchangedWidthAdjustsNothing)
{
    CGUIScrollView* pk = View();
    Content(0, 0, 150, 300);
    EXPECT_EQ(Visible(pk->GetVerticalScrollbar()), "shown");
    pk->SetVerticalScrollbarPolicy(SV::NEVER_VISIBLE);
    EXPECT_EQ(Visible(pk->GetVerticalScrollbar()), "shown");
    pk->SetWidth(200);
    EXPECT_EQ(Visible(pk->GetVerticalScrollbar()), "shown") << "the same width does not adjust";
    pk->SetWidth(240);
    EXPECT_EQ(Visible(pk->GetVerticalScrollbar()), "hidden");
    EXPECT_EQ(RelRectText(pk->GetClipper()), "0,0,240,100");
    pk->SetVerticalScrollbarPolicy(SV::AUTOMATIC);
    pk->SetHeight(100);
    EXPECT_EQ(Visible(pk->GetVerticalScrollbar()), "hidden");
    pk->SetHeight(120);
    EXPECT_EQ(Visible(pk->GetVerticalScrollbar()), "shown");
    EXPECT_EQ(RelRectText(pk->GetVerticalScrollbar()), "220,0,240,120");
}

// With speed 4 and both values at 10, a wheel event moves by 4 whatever the size of its delta, so
// -2 gives 6, not 2. Without the modifier the vertical bar moves, with Shift the horizontal one,
// and a delta of 0 counts as forward.
TEST_F(GUIScrollViewTest, TheWheelMovesABarByItsScrollSpeed)
{
    struct Case
    {
        const char* pcName;
        bool bModifier;
        float vDelta;
        bool bRemoveBar;
        int iHor, iVer;
    };
    const Case akCases[] = {
        {"forward: down", false, 1, false, 10, 14},  {"back: up", false, -1, false, 10, 6},
        {"delta 0 counts as forward", false, 0, false, 10, 14},
        {"with the modifier: right", true, 1, false, 14, 10}, {"with the modifier back: left", true, -2, false, 6, 10},
        {"no vertical bar: taken, nothing moves", false, 1, true, 10, -1},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIScrollView* pk = View();
        // A probe covering the root behind the view logs any event that reaches it. An empty log
        // after the wheel means the view consumed it, even with its vertical bar removed.
        TProbe<CGUICompositeObject>* pkRootProbe =
            new TProbe<CGUICompositeObject>(m_kLog, "under", &Root(), 0, 0, 400, 300, ID(9));
        Root().SendToBack(pkRootProbe);
        Content(0, 0, 400, 400);
        pk->GetHorizontalScrollbar()->SetScrollSpeed(4);
        pk->GetVerticalScrollbar()->SetScrollSpeed(4);
        pk->GetHorizontalScrollbar()->SetValue(CGUIValue(10));
        pk->GetVerticalScrollbar()->SetValue(CGUIValue(10));
        if (k.bRemoveBar)
        {
            CGUIScrollBar* pkBar = pk->GetVerticalScrollbar();
            pk->RemoveObject(pkBar);
            delete pkBar;
        }
        Refresh();
        // Drops whatever was logged while the view was built.
        m_kLog.Take();
        ASSERT_EQ(Value(pk->GetHorizontalScrollbar()), 10);
        Wheel(100, 60, k.vDelta, k.bModifier);
        EXPECT_EQ(Value(pk->GetHorizontalScrollbar()), k.iHor);
        if (!k.bRemoveBar)
        {
            EXPECT_EQ(Value(pk->GetVerticalScrollbar()), k.iVer);
        }
        EXPECT_EQ(pk->GetContainer()->GetRelXPos(), -k.iHor);
        EXPECT_TRUE(m_kLog.Take().empty()) << "the view took the wheel";
        NextCase();
        delete pkRootProbe;
    }
}

// The horizontal bar is shown, so the vertical one is 80 high from y 40. Its down arrow is at y
// 100..120 and its up arrow at 40..60. Each click steps by 1, and the container follows at minus
// both values.
TEST_F(GUIScrollViewTest, TheBarsArrowsMoveTheContent)
{
    CGUIScrollView* pk = View();
    Content(0, 0, 400, 400);
    Refresh();
    // The vertical bar at x 230..250 from y 40, 80 high; the horizontal one at y 120..140.
    ClickAt(240, 110);  // down
    ClickAt(240, 110);
    ClickAt(220, 130);  // right: the horizontal bar's down/right arrow is at x 210..230
    EXPECT_EQ(Value(pk->GetVerticalScrollbar()), 2);
    EXPECT_EQ(Value(pk->GetHorizontalScrollbar()), 1);
    EXPECT_EQ(RelRectText(pk->GetContainer()), "-1,-2,399,398");
    ClickAt(240, 50);  // up
    EXPECT_EQ(pk->GetContainer()->GetRelYPos(), -1);
}

// A jump moves only as far as needed. An object below goes to the viewport's bottom: 150 + 20 -
// 100 = 70, or 80 with the 10 px border. One above goes to the top: 20, or 10 with the border. An
// object taller than the viewport is aligned by its top, and one already inside leaves the value
// alone.
TEST_F(GUIScrollViewTest, ScrollingToAnObjectInOneJump)
{
    struct Case
    {
        const char* pcName;
        float y, h;        // the object at x 20, 40 wide
        float vBorderY;
        int iStart;        // the vertical value before
        int iValue;
    };
    // Both bars never shown: the viewport is the whole 200 x 100 view; content 200 x 500.
    const Case akCases[] = {
        {"below: its bottom to the viewport's bottom", 150, 20, 0, 0, 70},
        {"with a 10 px border", 150, 20, 10, 0, 80},
        {"above: its top to the viewport's top", 20, 20, 0, 100, 20},
        {"above with a border", 20, 20, 10, 100, 10},
        {"inside: nothing moves", 30, 20, 0, 0, 0},
        {"taller than the viewport: by its visible top", 150, 300, 0, 0, 150},
        {"taller, partly visible: by its visible top", 50, 300, 0, 0, 50},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIScrollView* pk = View();
        pk->SetVerticalScrollbarPolicy(SV::NEVER_VISIBLE);
        pk->SetHorizontalScrollbarPolicy(SV::NEVER_VISIBLE);
        // Only a vertical border; the horizontal one is 0.
        pk->SetScrollingViewport(0, k.vBorderY);
        Content(0, 0, 200, 500);
        CGUIObject* pkTarget = Content(20, k.y, 40, k.h);
        pk->GetVerticalScrollbar()->SetValue(CGUIValue(k.iStart));
        Refresh();
        pk->ScrollToObject(pkTarget);
        EXPECT_EQ(Value(pk->GetVerticalScrollbar()), k.iValue);
        EXPECT_EQ(Value(pk->GetHorizontalScrollbar()), 0);
        EXPECT_FALSE(m_pkTimer->IsAnimating(pk)) << "inertia 1 does not animate";
        NextCase();
    }
}

// With inertia 4 each tick moves a quarter of the remaining distance, truncated: 100 / 4 = 25,
// then 25 + 18 = 43, 43 + 14 = 57 and 57 + 10 = 67. It goes on until the target 200 - 100 = 100 is
// reached and the animation stops.
TEST_F(GUIScrollViewTest, ScrollingWithInertiaStepsOnTheTimerUntilDone)
{
    CGUIScrollView* pk = View();
    pk->SetVerticalScrollbarPolicy(SV::NEVER_VISIBLE);
    pk->SetHorizontalScrollbarPolicy(SV::NEVER_VISIBLE);
    pk->SetScrollingInertia(4);
    Content(0, 0, 200, 400);
    CGUIObject* pkTarget = Content(20, 180, 40, 20);  // 100 below the viewport
    pkTarget->SetFocussable(true);
    // The focus reaches the view on the way up and scrolls the first step.
    ASSERT_TRUE(pkTarget->RequestFocus());
    EXPECT_TRUE(m_pkTimer->IsAnimating(pk));
    std::vector<int> aiValues = {Value(pk->GetVerticalScrollbar())};
    // Bounded to 100 ticks, so that an animation that never ends fails the test instead of hanging
    // it.
    for (int i = 0; i < 100 && m_pkTimer->IsAnimating(pk); ++i)
    {
        Tick(25);
        aiValues.push_back(Value(pk->GetVerticalScrollbar()));
    }
    ASSERT_GE(aiValues.size(), 4u);
    EXPECT_EQ(std::vector<int>(aiValues.begin(), aiValues.begin() + 4), std::vector<int>({25, 43, 57, 67}));
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk)) << "stops when done";
    EXPECT_EQ(aiValues.back(), 100) << "the object's bottom at the viewport's bottom";
    // The value never goes back along the way.
    for (size_t i = 1; i < aiValues.size(); ++i)
        EXPECT_GE(aiValues[i], aiValues[i - 1]);

    // Taller than the viewport: aligned by its top edge.
    CGUIObject* pkTall = Content(20, 250, 40, 140);
    pkTall->SetFocussable(true);
    ASSERT_TRUE(pkTall->RequestFocus());
    for (int i = 0; i < 100 && m_pkTimer->IsAnimating(pk); ++i)
        Tick(25);
    EXPECT_EQ(Value(pk->GetVerticalScrollbar()), 250) << "its top at the viewport's top";

    // An object outside the view only stops a running animation.
    pk->GetVerticalScrollbar()->SetValue(CGUIValue(0));
    pk->ScrollToObject(pkTall);
    EXPECT_TRUE(m_pkTimer->IsAnimating(pk));
    // A parentless object, not inside the view.
    CGUIObject kOutside(nullptr, 0, 0, 10, 10, NO_HANDLE);
    const int iValue = Value(pk->GetVerticalScrollbar());
    pk->ScrollToObject(&kOutside);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
    EXPECT_EQ(Value(pk->GetVerticalScrollbar()), iValue);
}

// Inertia below 1 and negative borders are refused and logged, and the old value is kept. In the
// same call a legal border is still taken next to an illegal one.
TEST_F(GUIScrollViewTest, IllegalInertiaAndBordersAreRefusedWithAWarning)
{
    CGUIScrollView* pk = View();
    pk->SetScrollingInertia(2.5f);
    pk->SetScrollingInertia(0.5f);
    EXPECT_EQ(pk->GetScrollingInertia(), 2.5f);
    EXPECT_TRUE(LoggedOnce(m_kTrace, "DEBUG",
                           "CGUIScrollView::SetScrollingInertia  0.500000 is not a legal value. Must be >= 1 \n"));
    pk->SetScrollingViewport(3, 4);
    pk->SetScrollingViewport(-2.5f, 7);
    EXPECT_EQ(pk->GetViewportXBorder(), 3);
    EXPECT_EQ(pk->GetViewportYBorder(), 7) << "the legal border is still taken";
    EXPECT_TRUE(LoggedOnce(m_kTrace, "DEBUG",
                           "CGUIScrollView::SetScrollingViewport  vX=-2.500000 is not a legal value. Must be >= 0 \n"));
    pk->SetScrollingViewport(1, -1);
    EXPECT_EQ(pk->GetViewportXBorder(), 1);
    EXPECT_EQ(pk->GetViewportYBorder(), 7);
    EXPECT_TRUE(LoggedOnce(m_kTrace, "DEBUG",
                           "CGUIScrollView::SetScrollingViewport  vY=-1.000000 is not a legal value. Must be >= 0 \n"));
}

// Before any save the stored -1 restores as the minimum 0. A restore sets both bars, and the
// container follows at -30, -40.
TEST_F(GUIScrollViewTest, SavedPositionsComeBack)
{
    CGUIScrollView* pk = View();
    Content(0, 0, 400, 400);
    pk->RestoreScrollPosition();
    EXPECT_EQ(Value(pk->GetHorizontalScrollbar()), 0) << "-1 clamps to the minimum";
    pk->GetHorizontalScrollbar()->SetValue(CGUIValue(30));
    pk->GetVerticalScrollbar()->SetValue(CGUIValue(40));
    pk->SaveScrollPosition();
    pk->GetHorizontalScrollbar()->SetValue(CGUIValue(5));
    pk->GetVerticalScrollbar()->SetValue(CGUIValue(6));
    pk->RestoreScrollPosition();
    EXPECT_EQ(Value(pk->GetHorizontalScrollbar()), 30);
    EXPECT_EQ(Value(pk->GetVerticalScrollbar()), 40);
    EXPECT_EQ(RelRectText(pk->GetContainer()), "-30,-40,370,360");
}

// An object added through the base class skips the routing and becomes a fourth direct child.
// Deleting it removes it from both the child list and the draw order.
TEST_F(GUIScrollViewTest, ADirectChildThatIsNoPartLeavesTheViewWhenDeleted)
{
    CGUIScrollView* pk = View();
    CGUIObject* pkStray = new CGUIObject(nullptr, 0, 0, 10, 10, ID(9));
    ASSERT_TRUE(pk->CGUICompositeObject::AddObject(pkStray));
    ASSERT_EQ(pk->GetNumberOfChildren(), 4u);
    delete pkStray;
    EXPECT_EQ(pk->GetNumberOfChildren(), 3u);
    EXPECT_EQ(pk->GetDrawOrderList().GetQuantity(), 3u);
    Refresh();

    // Objects in the container still leave the container.
    CGUIObject* pkChild = Content(0, 0, 10, 300);
    // Content 300 high in the 100 high viewport gives 300 - 100 = 200. The 10 px width needs no
    // horizontal bar, so the viewport keeps its height.
    EXPECT_EQ(pk->GetVerticalScrollbar()->GetRange().GetMaxValue(), 200);
    // Removing through the view takes the object out of the container and readjusts the range to
    // 0.
    pk->RemoveObject(pkChild);
    EXPECT_EQ(pkChild->GetParent(), nullptr);
    EXPECT_EQ(pk->GetVerticalScrollbar()->GetRange().GetMaxValue(), 0) << "adjusted";
    delete pkChild;
}

// The copy takes the inertia, viewport borders, policies and bar sides but builds its own parts
// with an empty container. It then adjusts, so its never visible vertical bar is hidden.
TEST_F(GUIScrollViewTest, ACopyTakesTheSettingsWithFreshParts)
{
    CGUIScrollView* pk = View();
    Content(0, 0, 400, 400);
    pk->SetScrollingInertia(3);
    pk->SetScrollingViewport(4, 5);
    pk->SetVerticalScrollbarPolicy(SV::NEVER_VISIBLE);
    pk->SetVerticalScrollBarAtRight(false);
    CGUIScrollView kCopy(*pk);
    EXPECT_EQ(kCopy.GetNumberOfChildren(), 3u);
    EXPECT_NE(kCopy.GetContainer(), pk->GetContainer());
    EXPECT_EQ(kCopy.GetContainer()->GetNumberOfChildren(), 0u);
    EXPECT_EQ(kCopy.GetScrollingInertia(), 3);
    EXPECT_EQ(kCopy.GetViewportYBorder(), 5);
    EXPECT_EQ(kCopy.GetVerticalScrollbarPolicy(), SV::NEVER_VISIBLE);
    EXPECT_FALSE(kCopy.IsVerticalScrollBarAtRight());
    EXPECT_EQ(Visible(kCopy.GetVerticalScrollbar()), "hidden") << "adjusted after the settings";
}

// Every format must bring back the settings, bar values and content, with both bars linked to the
// copy's own container. The border 3.75 comes back as 3.
TEST_F(GUIScrollViewTest, RoundTripsThroughTheFactory)
{
    CGUIScrollView* pk = View();
    Content(0, 0, 300, 250, 7);
    pk->SetScrollingInertia(2.5f);
    pk->SetScrollingViewport(3.75f, 4);
    pk->SetHorizontalScrollbarPolicy(SV::ALWAYS_VISIBLE);
    pk->GetVerticalScrollbar()->SetValue(CGUIValue(30));
    pk->GetHorizontalScrollbar()->SetValue(CGUIValue(12));
    // Written once in XML, so that every XML copy can be compared with it byte for byte.
    const std::string kXml = StreamOut(Xml(), [&](CGUIStreamWriter&) { pk->WriteToStream(true); });
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUIScrollView* pkCopy = dynamic_cast<CGUIScrollView*>(pkRead.get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetScrollingInertia(), 2.5f);
        EXPECT_EQ(pkCopy->GetViewportXBorder(), 3) << "whole pixels";
        EXPECT_EQ(pkCopy->GetViewportYBorder(), 4);
        EXPECT_EQ(pkCopy->GetHorizontalScrollbarPolicy(), SV::ALWAYS_VISIBLE);
        EXPECT_EQ(pkCopy->GetVerticalScrollbarPolicy(), SV::AUTOMATIC);
        ASSERT_NE(pkCopy->GetContainer(), nullptr);
        ASSERT_NE(pkCopy->GetVerticalScrollbar(), nullptr);
        EXPECT_EQ(pkCopy->GetVerticalScrollbar()->GetScrolledObject(), pkCopy->GetContainer());
        EXPECT_EQ(Value(pkCopy->GetVerticalScrollbar()), 30);
        EXPECT_EQ(RelRectText(pkCopy->GetContainer()), RelRectText(pk->GetContainer()));
        EXPECT_EQ(RelRectText(pkCopy->GetClipper()), RelRectText(pk->GetClipper()));
        EXPECT_NE(pkCopy->GetObjectByID(ID(7), false), nullptr);
        EXPECT_TRUE(pkCopy->GetContainer()->IsClickThrough());
        if (kFormat.eType == FILE_TYPE_XML)
        {
            EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter&) { pkCopy->WriteToStream(true); }), kXml);
        }
        // The copy scrolls its own container.
        pkCopy->GetVerticalScrollbar()->SetValue(CGUIValue(35));
        // Setting 35 on the copy's bar moves only the copy's container, to -35.
        EXPECT_EQ(pkCopy->GetContainer()->GetRelYPos(), -35);
    }
}

// Version 2 writes the view's values before the composite body, version 3 after it inside a nested
// tag. Loading versions 1 and 4 throws. The inertia 0.25 is read back as 1, and the read policies
// hide the vertical bar.
TEST_F(GUIScrollViewTest, ReadsVersionTwoAndRefusesOthers)
{
    CGUIScrollView* pkSource = View();
    Content(0, 0, 300, 250, 7);
    for (const StreamFormat& kFormat : AllStreamFormats())
        for (int iVersion : {1, 2, 3, 4})
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            const auto Values = [](CGUIStreamWriter& w) {
                w.WriteInt(SV::NEVER_VISIBLE, "VerticalScrollbarPolicy");
                w.WriteInt(SV::ALWAYS_VISIBLE, "HorizontalScrollbarPolicy");
                w.WriteFloat(0.25f, "ScrollingInertia");
                w.WriteInt(6, "ViewportXBorder");
                w.WriteInt(8, "ViewportYBorder");
            };
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
                w.WriteCommentTag("GUIScrollView");
                w.WriteInt(GUI_SCROLLVIEW, "ControlClassID");
                w.WriteInt(iVersion, "ClassVersion");
                if (iVersion == 2)
                    Values(w);
                pkSource->CGUICompositeObject::WriteToStream(false);
                if (iVersion != 2)
                {
                    w.WriteCommentTag("GUIScrollView");
                    Values(w);
                    w.WriteCommentTag("/GUIScrollView");
                }
                w.WriteCommentTag("/GUIScrollView");
            });
            // Only the load is expected to throw; the loop then goes on to the next version.
            if (iVersion == 1 || iVersion == 4)
            {
                EXPECT_THROW(Load(kFormat, kBytes), CGUIStreamingException);
                continue;
            }
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIScrollView* pk = dynamic_cast<CGUIScrollView*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->GetVerticalScrollbarPolicy(), SV::NEVER_VISIBLE);
            EXPECT_EQ(pk->GetHorizontalScrollbarPolicy(), SV::ALWAYS_VISIBLE);
            EXPECT_EQ(pk->GetScrollingInertia(), 1) << "below 1 read as 1";
            EXPECT_EQ(pk->GetViewportXBorder(), 6);
            EXPECT_EQ(pk->GetViewportYBorder(), 8);
            EXPECT_EQ(Visible(pk->GetVerticalScrollbar()), "hidden") << "adjusted by the read policies";
            EXPECT_NE(pk->GetObjectByID(ID(7), false), nullptr);
        }
}

// Policies outside the enum round-trip as plain numbers. Adjusting with them keeps each bar's
// visibility as set by hand and only sizes the clipper around the shown bar: 200 x 80 under a
// horizontal bar, or 180 x 100 beside a vertical one.
TEST_F(GUIScrollViewTest, AnUnknownStreamedPolicyLeavesTheBarsAsTheyAre)
{
    CGUIScrollView* pkSource = View();
    Content(0, 0, 300, 250, 7);
    pkSource->SetVerticalScrollbarPolicy(static_cast<SV::ScrollBarPolicy>(5));
    pkSource->SetHorizontalScrollbarPolicy(static_cast<SV::ScrollBarPolicy>(-1));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        CGUIScrollView* pk = dynamic_cast<CGUIScrollView*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(static_cast<int>(pk->GetVerticalScrollbarPolicy()), 5);
        EXPECT_EQ(static_cast<int>(pk->GetHorizontalScrollbarPolicy()), -1);
        for (bool bHidden : {true, false})
        {
            pk->GetVerticalScrollbar()->SetInvisible(bHidden);
            pk->GetHorizontalScrollbar()->SetInvisible(!bHidden);
            pk->AdjustScrollBars();
            EXPECT_EQ(pk->GetVerticalScrollbar()->IsInvisible(), bHidden);
            EXPECT_EQ(pk->GetHorizontalScrollbar()->IsInvisible(), !bHidden);
            EXPECT_EQ(RelRectText(pk->GetClipper()), bHidden ? "0,0,200,80" : "0,0,180,100");
        }
    }
}

// A version 3 record whose body lacks parts logs one error for each missing part. An empty
// composite first is taken as the clipper, so only its container and the bars are reported. The
// loaded view must then take the wheel, a resize, a scroll, a save, a restore and an added object
// without them.
TEST_F(GUIScrollViewTest, MissingPartsAreLoggedAndTheViewStillWorks)
{
    struct Case
    {
        const char* pcName;
        int iParts;  // 0: no children; 1: a clipper without container; 2: a plain object first
        std::vector<const char*> apcMissing;
    };
    const Case akCases[] = {
        {"no children", 0, {"Clipper", "Container", "horizontal ScrollBar", "vertical ScrollBar"}},
        {"an empty clipper", 1, {"Container", "horizontal ScrollBar", "vertical ScrollBar"}},
        {"a plain object first", 2, {"Clipper", "Container", "horizontal ScrollBar", "vertical ScrollBar"}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        m_kTrace.Clear();
        CGUICompositeObject kBody(nullptr, 0, 0, 200, 100, ID(8));
        if (k.iParts == 1)
            new CGUICompositeObject(&kBody, 0, 0, 200, 100, NO_HANDLE);
        if (k.iParts == 2)
            new CGUIObject(&kBody, 0, 0, 200, 100, NO_HANDLE);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIScrollView");
            w.WriteInt(GUI_SCROLLVIEW, "ControlClassID");
            w.WriteInt(3, "ClassVersion");
            kBody.WriteToStream(false);
            w.WriteCommentTag("GUIScrollView");
            w.WriteInt(0, "VerticalScrollbarPolicy");
            w.WriteInt(0, "HorizontalScrollbarPolicy");
            w.WriteFloat(1, "ScrollingInertia");
            w.WriteInt(0, "ViewportXBorder");
            w.WriteInt(0, "ViewportYBorder");
            w.WriteCommentTag("/GUIScrollView");
            w.WriteCommentTag("/GUIScrollView");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        CGUIScrollView* pk = dynamic_cast<CGUIScrollView*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        for (const char* pcPart : {"Clipper", "Container", "horizontal ScrollBar", "vertical ScrollBar"})
        {
            // Whether the row expects this part to be reported.
            const bool bMissing =
                std::find_if(k.apcMissing.begin(), k.apcMissing.end(),
                             [&](const char* pc) { return std::string(pc) == pcPart; }) != k.apcMissing.end();
            EXPECT_EQ(LoggedOnce(m_kTrace, "ERROR",
                                 std::string("CGUIScrollView::ReadFromStream(): Could not find ") + pcPart + ". \n"),
                      bMissing)
                << pcPart;
        }
        Root().AddObject(pkRead.release());
        Refresh();
        Wheel(100, 60, 1, false);
        pk->SetWidth(150);
        pk->ScrollToObject(pk->GetChild(0));
        pk->SaveScrollPosition();
        pk->RestoreScrollPosition();
        CGUIObject* pkLate = new CGUIObject(nullptr, 0, 0, 5, 5, NO_HANDLE);
        // The add must succeed even when the view has no container.
        EXPECT_TRUE(pk->AddObject(pkLate));
        delete pk;
    }
}
}  // namespace
