// The page container: swipes as real mouse events through the event handler, the scroll animation on the tests' clock, indicators, values and every stream version.
#include "SelectionTestSupport.h"

#include "Control/GUIPageContainer.h"

namespace
{
// Short alias for the enum scope used by the direction and alignment values below.
typedef CGUICommonEnums CE;

class GUIPageContainerTest : public CSelectionFixture
{
protected:
    // Three horizontal pages 100 x 100 at (290, 100), swipe distance 60, inside a logging parent.
    CGUIPageContainer* Pages(int n = 3)
    {
        // The parent logs what reaches it into m_kLog, which lets ParentHeardDrag tell whether a
        // drag went past the container.
        m_pkParent = new TProbe<CGUICompositeObject>(m_kLog, "parent", &Root(), 0, 0, 400, 300, ID(3));
        CGUIPageContainer* pk = new CGUIPageContainer(m_pkParent, 290, 100, 100, 100, ID(2));
        pk->SetDirection(CE::OR_HORIZONTAL);
        // The container is refreshed once empty and again after its pages are added.
        Refresh();
        for (int i = 0; i < n; ++i)
            new CGUIObject(pk, 0, 0, 10, 10, ID(10 + i));
        Refresh();
        return pk;
    }
    void After(uB_UInt uiMs)
    {
        // The fixture's clock is moved on and processed, so every running animation advances by
        // exactly uiMs.
        m_pkTimer->m_uiNow += uiMs;
        m_pkTimer->Process();
    }
    bool Animating(CGUIObject& rk) { return m_pkTimer->IsAnimating(&rk); }
    void RunToRest(CGUIObject& rk)
    {
        // The loop is capped at 1000 steps of 20 ms, so an animation that never ends cannot hang
        // the test.
        for (int i = 0; i < 1000 && Animating(rk); ++i)
            After(20);
    }
    // A press at (380, 150), one move by (dx, dy); the release only when asked.
    void Drag(int dx, int dy, bool bRelease = true)
    {
        Mouse(ET_LBUTTONDOWN, 380, 150);
        Mouse(ET_MOUSEMOVE, 380 + dx, 150 + dy);
        if (bRelease)
            Mouse(ET_LBUTTONUP, 380 + dx, 150 + dy);
    }
    bool ParentHeardDrag()
    {
        const std::vector<std::string> ak = m_kLog.Take();
        // rfind at 0 is a prefix test. Take also empties the log, so each call sees only events
        // since the previous call.
        return std::any_of(ak.begin(), ak.end(), [](const std::string& s) { return s.rfind("parent.Drag", 0) == 0; });
    }
    void TearDown() override
    {
        // The container and its pages are never deleted separately; they go with the parent. Cases
        // that already deleted it set it to nullptr, and delete of nullptr does nothing.
        delete m_pkParent;
        CSelectionFixture::TearDown();
    }

    TProbe<CGUICompositeObject>* m_pkParent = nullptr;
};

TEST_F(GUIPageContainerTest, SwipesDecideThePageByTheSwipeDistance)
{
    struct Case
    {
        const char* pcName;
        float vSwipe;
        uB_UInt uiFrom;
        int dx;
        float vDuring;  // scroll position while held
        uB_UInt uiTo;
    };
    // From page 1 the drag starts at -100, so +60 holds at -40 and +1 at -99. Dragging 150 before
    // page 0 holds at 100. Dragging -150 from -200 holds at -300 rather than -350.
    const Case akCases[] = {
        {"left by 59 returns", 60, 0, -59, -59, 0},
        {"left by 60 goes on", 60, 0, -60, -60, 1},
        {"left by 250 goes two on", 60, 0, -250, -250, 2},
        {"right by 60 stays", 60, 1, 60, -40, 1},
        {"right by 61 goes back", 60, 1, 61, -39, 0},
        {"swipe 0: any drag onwards goes on", 0, 0, -1, -1, 1},
        {"swipe 0: back by 1 goes back", 0, 1, 1, -99, 0},
        {"before the first page: held at the overshoot", 60, 0, 150, 100, 0},
        {"past the last page: held one overshoot beyond", 60, 2, -150, -300, 2},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIPageContainer* pk = Pages();
        pk->SetSwipeDistance(k.vSwipe);
        // The scroll runs to rest first, so the drag begins from the starting page's resting
        // position.
        pk->ScrollTo(k.uiFrom);
        RunToRest(*pk);
        // The observer is attached only after the rest, so the single logged line comes from the
        // release.
        CLoggingObserver kValues(m_akLog, "values");
        pk->AddValueObserver(&kValues);
        // The button stays down so the position can be checked mid-drag.
        Drag(k.dx, 0, false);
        EXPECT_FLOAT_EQ(pk->GetCurrentPosition(), k.vDuring);
        EXPECT_FLOAT_EQ(pk->GetChild(0)->GetRelXPos(), k.vDuring) << "the pages follow";
        // A drag the container takes is not passed up to the parent.
        EXPECT_FALSE(ParentHeardDrag());
        Mouse(ET_LBUTTONUP, 380 + k.dx, 150);
        RunToRest(*pk);
        EXPECT_EQ(pk->GetCurrentIndex(), k.uiTo);
        EXPECT_FLOAT_EQ(pk->GetChild(0)->GetRelXPos(), -100.0f * k.uiTo);
        EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value " + std::to_string(k.uiTo) + " from 2"}));
        pk->RemoveValueObserver(&kValues);
        delete m_pkParent;
        m_pkParent = nullptr;
        // The clock jumps 5 s ahead, so the next case's presses are timed well apart from this
        // one's.
        m_pkTimer->m_uiNow += 5000;
    }
}

TEST_F(GUIPageContainerTest, TheReleaseGlidesWithTheNormalOrTheBounceEasing)
{
    struct Case
    {
        const char* pcName;
        int dx;
        float vAfter20;
    };
    // Normal: linear over 200 ms; bounce: linear over 100 ms.
    const Case akCases[] = {{"towards the next page", -60, -64}, {"back from the overshoot", 150, 80}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIPageContainer* pk = Pages();
        pk->SetNormalEasing(CGUIEasing::EASE_LINEAR, 200);
        pk->SetBounceEasing(CGUIEasing::EASE_LINEAR, 100);
        Drag(k.dx, 0);
        EXPECT_TRUE(Animating(*pk));
        After(20);
        EXPECT_FLOAT_EQ(pk->GetChild(0)->GetRelXPos(), k.vAfter20);
        // The current position holds the glide's start while the first page's x shows its
        // progress.
        EXPECT_FLOAT_EQ(pk->GetCurrentPosition(), k.dx < 0 ? -60.0f : 100.0f) << "the start stays while it runs";
        delete m_pkParent;
        m_pkParent = nullptr;
        m_pkTimer->m_uiNow += 5000;
    }
}

TEST_F(GUIPageContainerTest, DragsNearerThanTheMinimumOrWithDraggingOffAreNotTaken)
{
    CGUIPageContainer* pk = Pages();
    pk->SetDragDistance(30);
    Mouse(ET_LBUTTONDOWN, 380, 150);
    // This move is 20 from the press, below the drag distance of 30, so the parent gets it and the
    // pages stay put.
    Mouse(ET_MOUSEMOVE, 360, 150);
    EXPECT_TRUE(ParentHeardDrag());
    EXPECT_EQ(pk->GetChild(0)->GetRelXPos(), 0) << "not moved";
    // This move is 40 from the press and is taken, but only the 20 moved since the previous event
    // counts.
    Mouse(ET_MOUSEMOVE, 340, 150);
    EXPECT_FALSE(ParentHeardDrag());
    EXPECT_EQ(pk->GetCurrentPosition(), -20) << "only the taken event's own movement";
    Mouse(ET_LBUTTONUP, 340, 150);
    RunToRest(*pk);

    // With dragging off, the whole -80 swipe goes to the parent and no glide follows.
    pk->SetDragActive(false);
    m_pkTimer->m_uiNow += 5000;
    Drag(-80, 0);
    EXPECT_TRUE(ParentHeardDrag());
    EXPECT_FALSE(Animating(*pk));
    EXPECT_EQ(pk->GetCurrentIndex(), 0u);
}

TEST_F(GUIPageContainerTest, WithoutPagesOrPageSizeNothingIsSwiped)
{
    struct Case
    {
        const char* pcName;
        int iPages;
        float vWidth;
    };
    const Case akCases[] = {{"no pages", 0, 100}, {"width 0", 3, 0}, {"negative width", 3, -50}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIPageContainer* pk = Pages(k.iPages);
        pk->SetWidth(k.vWidth);
        pk->SetDragDistance(-1);  // the press may lie anywhere
        // The press lies inside the container's 290..390 span, and the move is 50 to the left.
        Mouse(ET_LBUTTONDOWN, 300, 150);
        Mouse(ET_MOUSEMOVE, 250, 150);
        EXPECT_TRUE(ParentHeardDrag()) << "the drag is not taken";
        Mouse(ET_LBUTTONUP, 250, 150);
        EXPECT_FALSE(Animating(*pk)) << "nor the release";
        EXPECT_EQ(pk->GetCurrentPosition(), 0);
        EXPECT_EQ(pk->GetCurrentIndex(), 0u);
        delete m_pkParent;
        m_pkParent = nullptr;
        m_pkTimer->m_uiNow += 5000;
    }
}

TEST_F(GUIPageContainerTest, APressCompletesARunningAnimationAndNotifies)
{
    CGUIPageContainer* pk = Pages();
    CLoggingObserver kValues(m_akLog, "values");
    pk->AddValueObserver(&kValues);
    // After 20 ms the animated scroll is still short of -200. The press then completes it at once
    // and notifies with the final index.
    pk->ScrollToAnimated(2);
    After(20);
    EXPECT_TRUE(Animating(*pk));
    EXPECT_GT(pk->GetChild(0)->GetRelXPos(), -200);
    Mouse(ET_LBUTTONDOWN, 380, 150);
    EXPECT_FALSE(Animating(*pk));
    EXPECT_EQ(pk->GetChild(0)->GetRelXPos(), -200);
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 2 from 2"}));
    Mouse(ET_LBUTTONUP, 380, 150);

    // A scroll to the index already current still notifies once.
    pk->ScrollTo(2);
    RunToRest(*pk);
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 2 from 2"})) << "also when the index stays";
    pk->RemoveValueObserver(&kValues);
}

TEST_F(GUIPageContainerTest, AValueScrollsFromTheRunningAnimationsStartUnlessDragged)
{
    CGUIPageContainer* pk = Pages();
    pk->SetNormalEasing(CGUIEasing::EASE_LINEAR, 200);
    // Linear over 200 ms to -100: after 100 ms the pages are halfway, at -50.
    EXPECT_TRUE(pk->SetValue(CGUIValue(1)));
    After(100);
    EXPECT_FLOAT_EQ(pk->GetChild(0)->GetRelXPos(), -50);
    // The new target of -200 is timed from the running animation's start of 0: 20 ms is a tenth of
    // the way, giving -20.
    EXPECT_TRUE(pk->SetValue(CGUIValue(2)));
    After(20);
    EXPECT_FLOAT_EQ(pk->GetChild(0)->GetRelXPos(), -20) << "from the start position 0, not from -50";
    // SetValue returns true even for a page that does not exist.
    EXPECT_TRUE(pk->SetValue(CGUIValue(3)));
    EXPECT_EQ(pk->GetTargetPosition(), -200) << "no page 3: nothing changes";
    RunToRest(*pk);

    m_pkTimer->m_uiNow += 5000;
    // The button is held, so the container is mid-drag when the value arrives.
    Drag(-10, 0, false);
    EXPECT_TRUE(pk->SetValue(CGUIValue(0)));
    EXPECT_EQ(pk->GetTargetPosition(), -200) << "ignored while dragged";
    EXPECT_EQ(pk->GetCurrentIndex(), 2u);
    Mouse(ET_LBUTTONUP, 370, 150);
}

TEST_F(GUIPageContainerTest, IndicatorRectanglesPerAlignment)
{
    struct Case
    {
        const char* pcName;
        int iAlignment;
        float w, h;  // 0: the active image's size (10 x 10)
        std::vector<std::string> akRects;
    };
    // Three 10-wide indicators take 30 of 100, which gives x 325 at top or bottom. Three 8-high
    // ones take 24, which gives y 138 at left or right. With a height of 10 from the image, the
    // bottom row starts at 190.
    const Case akCases[] = {
        {"top", CE::ALIGN_TOP, 10, 8, {"325,100,335,108", "335,100,345,108", "345,100,355,108"}},
        {"bottom", CE::ALIGN_BOTTOM, 10, 8, {"325,192,335,200", "335,192,345,200", "345,192,355,200"}},
        {"left", CE::ALIGN_LEFT, 10, 8, {"290,138,300,146", "290,146,300,154", "290,154,300,162"}},
        {"right", CE::ALIGN_RIGHT, 10, 8, {"380,138,390,146", "380,146,390,154", "380,154,390,162"}},
        {"any other value", 7, 10, 8, {"290,100,300,108", "290,100,300,108", "290,100,300,108"}},
        {"from the active image", CE::ALIGN_BOTTOM, 0, -1, {"325,190,335,200", "335,190,345,200", "345,190,355,200"}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        m_pkParent = new TProbe<CGUICompositeObject>(m_kLog, "parent", &Root(), 0, 0, 400, 300, ID(3));
        CGUIPageContainer* pk = new CGUIPageContainer(m_pkParent, 290, 100, 100, 100, ID(2));
        // Casting the plain int lets 7, which is no named alignment, reach the fallback that
        // stacks all three indicators at the container's top-left.
        pk->SetIndicatorAlignment(static_cast<CE::Alignment_t>(k.iAlignment));
        pk->SetIndicatorSize(k.w, k.h);
        pk->SetIndicatorImages(Img(1), Img(2));
        Refresh();
        for (int i = 0; i < 3; ++i)
            new CGUIObject(pk, 0, 0, 10, 10, ID(10 + i));
        ASSERT_EQ(pk->GetIndicatorRects().GetQuantity(), 3u);
        for (uB_UInt i = 0; i < 3; ++i)
            EXPECT_EQ(RectText(pk->GetIndicatorRects()[i]), k.akRects[i]) << "indicator " << i;
        delete m_pkParent;
        m_pkParent = nullptr;
    }
}

TEST_F(GUIPageContainerTest, AClickOnAnIndicatorScrollsToItsPage)
{
    struct Case
    {
        const char* pcName;
        bool bNavigation;
        bool bSized;
        uB_UInt uiTo;
    };
    // Without navigation, or with nothing to hit, the click leaves the container on page 0.
    const Case akCases[] = {{"navigation on", true, true, 2},
                            {"navigation off", false, true, 0},
                            {"no size and no image: nothing to hit", true, false, 0}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        m_pkParent = new TProbe<CGUICompositeObject>(m_kLog, "parent", &Root(), 0, 0, 400, 300, ID(3));
        CGUIPageContainer* pk = new CGUIPageContainer(m_pkParent, 290, 100, 100, 100, ID(2));
        pk->SetDirection(CE::OR_HORIZONTAL);
        if (k.bSized)
            pk->SetIndicatorSize(10, 8);
        pk->SetIndicatorsActive(k.bNavigation);
        Refresh();
        for (int i = 0; i < 3; ++i)
            new CGUIObject(pk, 0, 0, 10, 10, ID(10 + i));
        Refresh();
        if (!k.bSized)
        {
            // With neither a size nor an image, the first rectangle fails IsComprehensive.
            EXPECT_FALSE(pk->GetIndicatorRects()[0].IsComprehensive());
        }
        // Bottom indicators 10 x 8 span x 325..355 and y 192..200, so (350, 195) falls in the
        // third (345..355).
        ClickAt(350, 195);  // the third indicator when sized
        RunToRest(*pk);
        EXPECT_EQ(pk->GetCurrentIndex(), k.uiTo);
        delete m_pkParent;
        m_pkParent = nullptr;
    }
}

TEST_F(GUIPageContainerTest, AddingAPageLaysOutFromTheFirstPagesPosition)
{
    CGUIPageContainer* pk = Pages();
    pk->ScrollTo(1);
    RunToRest(*pk);
    EXPECT_EQ(pk->GetChild(0)->GetRelXPos(), -100);
    // Adding a page lays all pages out side by side from 0, dropping the scroll offset. The index
    // and position stay at page 1 until a later drag re-places them.
    CGUIObject* pkNew = new CGUIObject(pk, 0, 0, 10, 10, ID(20));
    EXPECT_EQ(RectText(pkNew->GetRelRect()), "300,0,400,100");
    EXPECT_EQ(pk->GetChild(0)->GetRelXPos(), 0);
    EXPECT_EQ(pk->GetCurrentIndex(), 1u);
    EXPECT_EQ(pk->GetCurrentPosition(), -100);
    Drag(-1, 0, false);
    // The first page lands at -101, the kept position -100 plus this drag's -1.
    EXPECT_EQ(pk->GetChild(0)->GetRelXPos(), -101) << "the next drag places them again";
    Mouse(ET_LBUTTONUP, 379, 150);
}

TEST_F(GUIPageContainerTest, ACopyTakesTheSettingsAndItsOwnImageRequestsButNoPages)
{
    CGUIPageContainer* pk = Pages();
    pk->SetBGImage(Img(3));
    pk->SetIndicatorImages(Img(1), Img(2));
    pk->SetOverShoot(44);
    pk->ScrollTo(1);
    RunToRest(*pk);
    {
        // The copy takes the settings and current index but no children, so it has no indicator
        // rectangles.
        CGUIPageContainer kCopy(*pk);
        EXPECT_EQ(kCopy.GetNumberOfChildren(), 0u);
        EXPECT_EQ(kCopy.GetIndicatorRects().GetQuantity(), 0u);
        EXPECT_EQ(kCopy.GetOverShoot(), 44);
        EXPECT_EQ(kCopy.GetCurrentIndex(), 1u);
        // The original and the copy each hold a request on the background and on the active
        // indicator image.
        EXPECT_EQ(Requests(3), 2);
        EXPECT_EQ(Requests(2), 2);
        CGUIPageContainer kAssigned;
        kAssigned.SetBGImage(Img(4));
        kAssigned = kCopy;
        // Assignment releases the image the target held before and takes its own request on the
        // copied one.
        EXPECT_EQ(Requests(4), 0) << "the replaced image is given back";
        EXPECT_EQ(Requests(3), 3);
        EXPECT_EQ(kAssigned.GetBGImage(), Img(3));
    }
    // Once both copies are gone, only the original's requests remain.
    EXPECT_EQ(Requests(3), 1);
    EXPECT_EQ(Requests(1), 1);
}

TEST_F(GUIPageContainerTest, RoundTripsThroughTheFactoryInEveryFormat)
{
    CGUIPageContainer* pk = Pages();
    pk->SetDragActive(false);
    pk->SetDragDistance(7.5f);
    pk->SetSwipeDistance(33);
    pk->SetOverShoot(44);
    pk->SetBGImage(Img(3));
    pk->GetNinePatch().Assign(1, 2, 3, 4);
    pk->SetIndicatorAlignment(CE::ALIGN_RIGHT);
    pk->SetIndicatorImages(Img(1), Img(2));
    pk->SetIndicatorSize(6, 5);
    pk->SetIndicatorsActive(false);
    // A duration of 250.75 is stored in whole milliseconds and comes back as 250.
    pk->SetNormalEasing(CGUIEasing::EASE_LINEAR, 250.75f);
    // The bounce easing type is given as a plain 3 through a cast, so the round trip is checked
    // for a value outside the named constants.
    pk->SetBounceEasing(static_cast<CGUIEasing::EasingType_t>(3), 90);
    pk->ScrollTo(2);
    RunToRest(*pk);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Each format writes and reads a fresh control, whose destruction at the end of the
        // iteration gives its image requests back.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUIPageContainer* pkCopy = dynamic_cast<CGUIPageContainer*>(pkRead.get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetDirection(), CE::OR_HORIZONTAL);
        EXPECT_FALSE(pkCopy->GetDragActive());
        EXPECT_EQ(pkCopy->GetDragDistance(), 7.5f);
        EXPECT_EQ(pkCopy->GetSwipeDistance(), 33);
        EXPECT_EQ(pkCopy->GetOverShoot(), 44);
        EXPECT_EQ(pkCopy->GetBGImage(), Img(3));
        const CGUINinePatch& rkNine = pkCopy->GetNinePatch();
        EXPECT_EQ(std::vector<uB_UInt>({rkNine.GetTop(), rkNine.GetBottom(), rkNine.GetLeft(), rkNine.GetRight()}),
                  std::vector<uB_UInt>({1, 2, 3, 4}));
        EXPECT_EQ(pkCopy->GetIndicatorAlignment(), CE::ALIGN_RIGHT);
        ImageResource_t eInactive, eActive;
        pkCopy->GetIndicatorImages(eInactive, eActive);
        EXPECT_EQ(eInactive, Img(1));
        EXPECT_EQ(eActive, Img(2));
        uB_Value w, h;
        pkCopy->GetIndicatorSize(w, h);
        EXPECT_EQ(w, 6);
        EXPECT_EQ(h, 5);
        EXPECT_FALSE(pkCopy->GetIndicatorsActive());
        CGUIEasing::EasingType_t eType;
        uB_Value vDuration;
        pkCopy->GetNormalEasing(eType, vDuration);
        EXPECT_EQ(eType, CGUIEasing::EASE_LINEAR);
        EXPECT_EQ(vDuration, 250) << "whole milliseconds";
        pkCopy->GetBounceEasing(eType, vDuration);
        EXPECT_EQ(static_cast<int>(eType), 3);
        EXPECT_EQ(vDuration, 90);
        EXPECT_EQ(pkCopy->GetCurrentIndex(), 2u);
        ASSERT_EQ(pkCopy->GetNumberOfChildren(), 3u);
        // A read container places its pages at the stored current index, so page 0 sits at -200.
        EXPECT_EQ(pkCopy->GetChild(0)->GetRelXPos(), -200) << "placed at the current page";
    }
    EXPECT_EQ(Requests(3), 1) << "the copies gave their images back";
}

TEST_F(GUIPageContainerTest, ReadsTheOlderRecords)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
        for (int iVersion : {0, 1})
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            CGUICompositeObject kBody(nullptr, 0, 0, 100, 80, ID(8));
            new CGUIObject(&kBody, 0, 0, 5, 5, ID(10));
            new CGUIObject(&kBody, 0, 0, 5, 5, ID(11));
            // Records are written by hand in the older layouts, in which only version 1 has
            // AutoResize and neither has the indicators-active flag.
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
                // This opening tag and the one written after the body are closed by the two
                // closing tags at the end.
                w.WriteCommentTag("GUIPageContainer");
                w.WriteInt(GUI_PAGECONTAINER, "ControlClassID");
                w.WriteInt(iVersion, "ClassVersion");
                // The two-child composite supplies the body the container is read from, so its
                // children become the pages.
                kBody.WriteToStream(false);
                w.WriteCommentTag("GUIPageContainer");
                w.WriteUInt(1, "Orientation");
                w.WriteBool(true, "DragActive");
                w.WriteFloat(0, "DragDistance");
                w.WriteFloat(10, "SwipeDistance");
                w.WriteFloat(20, "Overshoot");
                if (iVersion == 1)
                    w.WriteBool(true, "AutoResize");
                w.WriteUInt(1, "CurrentIndex");
                w.WriteInt(0, "BackgroundImageID");
                w.WriteCommentTag("NinePatchBorders");
                for (const char* pc : {"Top", "Bottom", "Left", "Right"})
                    w.WriteUInt(0, pc);
                w.WriteCommentTag("/NinePatchBorders");
                w.WriteCommentTag("Indicators");
                w.WriteInt(0, "Alignment");
                w.WriteInt(0, "IndicatorActive");
                w.WriteInt(0, "IndicatorInactive");
                w.WriteFloat(0, "IndicatorWidth");
                w.WriteFloat(0, "IndicatorHeight");
                w.WriteCommentTag("/Indicators");
                for (const char* pc : {"NormalEasing", "BounceEasing"})
                {
                    w.WriteCommentTag(pc);
                    w.WriteInt(1, "EasingType");
                    w.WriteInt(300, "EasingDuration");
                    w.WriteCommentTag(uB_String("/") + uB_String(pc));
                }
                w.WriteCommentTag("/GUIPageContainer");
                w.WriteCommentTag("/GUIPageContainer");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIPageContainer* pk = dynamic_cast<CGUIPageContainer*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_TRUE(pk->GetIndicatorsActive()) << "on for records without the flag";
            EXPECT_EQ(pk->GetOverShoot(), 20);
            EXPECT_EQ(pk->GetCurrentIndex(), 1u);
            // The body is 100 x 80 and CurrentIndex is 1, so the second page is laid out at the
            // origin.
            EXPECT_EQ(RectText(pk->GetChild(1)->GetRelRect()), "0,0,100,80") << "the vertical page 1 in view";
        }
}
}  // namespace
