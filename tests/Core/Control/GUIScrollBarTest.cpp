// The scroll bar: its parts per orientation, the scrolled object following the slider, the range from the overflow, the arrows driven by real clicks on the tests' clock, and every stream version through the standard factory.
#include "ScrollTestSupport.h"

#include "Exception/GUIException.h"
#include "GUIImageResources.h"
#include "Layouter/GUILayouterAnchor.h"

namespace
{
typedef CGUICommonEnums CE;

class GUIScrollBarTest : public CScrollFixture
{
protected:
    // A host 200 x 100 at (50, 40) holding content 300 x 260 and the bar of the orientation; the
    // bar's range is made 0 .. 100 (horizontal) or 0 .. 160 (vertical) from a clipper of the host's size.
    CGUIScrollBar* Bar(CE::Orientation_t eStyle, bool bRange = true)
    {
        m_pkHost = new CGUICompositeObject(&Root(), 50, 40, 200, 100, ID(3));
        m_pkContent = new CGUIObject(m_pkHost, 0, 0, 300, 260, ID(4));
        // The bar is made a child of the host and given the content to scroll. The 1 is the step
        // size, which the parts test reads back as the range's maximum before any recalculation.
        CGUIScrollBar* pk = new CGUIScrollBar(m_pkHost, m_pkContent, 1, CGUIRange::BASE_AT_MINIMUM, eStyle, ID(5));
        // The clipper length is the host's extent along the bar. Horizontal: content 300 wide in
        // 200 gives 300 - 200 = 100. Vertical: content 260 high in 100 gives 260 - 100 = 160.
        if (bRange)
            pk->RecalculateScrollingRange(eStyle == CE::OR_HORIZONTAL ? 200 : 100);
        Refresh();
        return pk;
    }
    void TearDown() override
    {
        // Deleting the host takes the bar and the content with it, since both are its children.
        // After NextCase the pointer is null and this delete does nothing.
        delete m_pkHost;
        CScrollFixture::TearDown();
    }
    // Reads the slider's range. It throws when the bar has no slider, as the test of a bar without
    // one shows.
    static int Value(const CGUIScrollBar& rk) { return rk.GetRange().GetValue(); }
    // The next case of a table starts from an empty root.
    void NextCase()
    {
        delete m_pkHost;
        // Nulled so that the delete in TearDown finds nothing left.
        m_pkHost = nullptr;
    }

    CGUICompositeObject* m_pkHost = nullptr;
    CGUIObject* m_pkContent = nullptr;
};

// Gives the anchor bits of an anchor layouter, or 0xFF when the layouter is missing or of another
// kind, so that such a part does not pass as having no anchors.
uB_UByte Anchors(const CGUIObject* pk)
{
    const CGUILayouterAnchor* pkAnchor = dynamic_cast<const CGUILayouterAnchor*>(pk->GetLayouter());
    return pkAnchor != nullptr ? pkAnchor->GetAnchors() : 0xFF;
}

// Formats the nine-patch borders as top,bottom,left,right, which is the order of the expected
// strings in the tables.
std::string Borders(CGUINinePatch& rk)
{
    return std::to_string(rk.GetTop()) + "," + std::to_string(rk.GetBottom()) + "," + std::to_string(rk.GetLeft()) +
           "," + std::to_string(rk.GetRight());
}

// The bars are built without a range, so the slider spans the whole bar and the range still ends
// at the step size. The rows differ only in which axis the arrows lie on and which edges they are
// anchored to.
TEST_F(GUIScrollBarTest, PartsAreBuiltAndPlacedByOrientation)
{
    typedef CGUILayouterAnchor A;
    struct Case
    {
        CE::Orientation_t eStyle;
        const char* pcBar;
        const char* pcUpLeft;
        const char* pcDownRight;
        uB_UByte ubUpLeft, ubDownRight;
        ImageResource_t eBack, eKnob, eUpLeft, eDownRight;
        const char* pcSliderBorders;
        const char* pcDownRightAfterGrowing;  // the bar grown by 40 along its axis
    };
    // Horizontal: 20 px square arrows at both ends of a 200 x 20 bar, the right one at 180..200
    // moving to 220..240 when the bar grows to 240. Vertical: the same along a 20 x 100 bar, the
    // lower one at 80..100 moving to 120..140.
    const Case akCases[] = {
        {CE::OR_HORIZONTAL, "0,0,200,20", "0,0,20,20", "180,0,200,20", A::ANCHOR_TOP | A::ANCHOR_BOTTOM | A::ANCHOR_LEFT,
         A::ANCHOR_TOP | A::ANCHOR_BOTTOM | A::ANCHOR_RIGHT, IMG_STDCTRL_SCROLLBAR_BACK_H, IMG_STDCTRL_SCROLLBAR_SLD_H,
         IMG_STDCTRL_BUTTON_LEFT, IMG_STDCTRL_BUTTON_RIGHT, "2,2,0,0", "220,0,240,20"},
        {CE::OR_VERTICAL, "0,0,20,100", "0,0,20,20", "0,80,20,100", A::ANCHOR_TOP | A::ANCHOR_LEFT | A::ANCHOR_RIGHT,
         A::ANCHOR_BOTTOM | A::ANCHOR_LEFT | A::ANCHOR_RIGHT, IMG_STDCTRL_SCROLLBAR_BACK_V, IMG_STDCTRL_SCROLLBAR_SLD_V,
         IMG_STDCTRL_BUTTON_UP, IMG_STDCTRL_BUTTON_DOWN, "0,0,2,2", "0,120,20,140"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.eStyle);
        CGUIScrollBar* pk = Bar(k.eStyle, false);
        ASSERT_EQ(pk->GetNumberOfChildren(), 3u);
        EXPECT_EQ(pk->GetChild(0), pk->GetSlider());
        EXPECT_EQ(pk->GetChild(1), pk->GetUpLeftButton());
        EXPECT_EQ(pk->GetChild(2), pk->GetDownRightButton());
        EXPECT_EQ(RelRectText(pk), k.pcBar);
        EXPECT_EQ(RelRectText(pk->GetSlider()), k.pcBar) << "the slider covers the whole bar";
        EXPECT_EQ(RelRectText(pk->GetUpLeftButton()), k.pcUpLeft);
        EXPECT_EQ(RelRectText(pk->GetDownRightButton()), k.pcDownRight);
        EXPECT_EQ(Anchors(pk->GetSlider()), A::ANCHOR_TOP | A::ANCHOR_BOTTOM | A::ANCHOR_LEFT | A::ANCHOR_RIGHT);
        EXPECT_EQ(Anchors(pk->GetUpLeftButton()), k.ubUpLeft);
        EXPECT_EQ(Anchors(pk->GetDownRightButton()), k.ubDownRight);
        // The slider reports five images: the background, the knob three times and a dummy. The
        // buttons report their arrow image in all five places.
        ImageResource_t aeImages[5];
        pk->GetSlider()->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
        EXPECT_EQ(std::vector<ImageResource_t>(aeImages, aeImages + 5),
                  std::vector<ImageResource_t>({k.eBack, k.eKnob, k.eKnob, k.eKnob, DUMMY_IMAGE}));
        EXPECT_EQ(Borders(pk->GetSlider()->GetNinePatch()), k.pcSliderBorders);
        EXPECT_TRUE(pk->GetSlider()->GetStretchImages());
        const std::pair<CGUIButton*, ImageResource_t> akButtons[] = {{pk->GetUpLeftButton(), k.eUpLeft},
                                                                    {pk->GetDownRightButton(), k.eDownRight}};
        for (const auto& kButton : akButtons)
        {
            kButton.first->GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
            EXPECT_EQ(std::vector<ImageResource_t>(aeImages, aeImages + 5),
                      std::vector<ImageResource_t>(5, kButton.second));
            EXPECT_EQ(Borders(kButton.first->GetNinePatch()), "5,5,5,5");
            EXPECT_FALSE(kButton.first->GetFocussableFlag());
        }
        EXPECT_FALSE(pk->GetFocussableFlag());
        EXPECT_FALSE(pk->GetSlider()->GetFocussableFlag());
        EXPECT_EQ(pk->GetScrolledObject(), m_pkContent);
        EXPECT_EQ(pk->GetScrolledObjectID(), ID(4));
        EXPECT_EQ(pk->GetRange().GetMaxValue(), 1) << "0 .. the step size";
        EXPECT_TRUE(pk->GetRange().GetMaximumLevelIsAlwaysValid());
        EXPECT_EQ(pk->GetSlider()->GetSliderTrackDistance(), 0);

        // Only an anchor at the far edge carries the far arrow along when the bar grows by 40.
        if (k.eStyle == CE::OR_HORIZONTAL)
            pk->SetWidth(240);
        else
            pk->SetHeight(140);
        EXPECT_EQ(RelRectText(pk->GetDownRightButton()), k.pcDownRightAfterGrowing) << "anchored at the far end";
        NextCase();
    }
}

// A value outside the two orientations still builds all three parts. It logs once and skips the
// placing, so the bar and the arrow keep the 20 x 20 starting size and get neither images nor a
// layouter.
TEST_F(GUIScrollBarTest, AnIllegalOrientationIsLoggedAndLeavesThePartsUnplaced)
{
    m_pkHost = new CGUICompositeObject(&Root(), 50, 40, 200, 100, ID(3));
    CGUIScrollBar* pk =
        new CGUIScrollBar(m_pkHost, nullptr, 1, CGUIRange::BASE_AT_MINIMUM, static_cast<CE::Orientation_t>(2), ID(5));
    EXPECT_TRUE(LoggedOnce(m_kTrace, "ERROR", "CGUIScrollBar:  Illegal orientation value supplied. Ignored. \n"));
    ASSERT_NE(pk->GetSlider(), nullptr);
    ASSERT_NE(pk->GetUpLeftButton(), nullptr);
    ASSERT_NE(pk->GetDownRightButton(), nullptr);
    EXPECT_EQ(RelRectText(pk), "0,0,20,20") << "the bar keeps its first size";
    EXPECT_EQ(RelRectText(pk->GetDownRightButton()), "0,0,20,20");
    EXPECT_EQ(pk->GetDownRightButton()->GetCurrentImage(), DUMMY_IMAGE);
    EXPECT_EQ(pk->GetSlider()->GetLayouter(), nullptr);
    EXPECT_FALSE(pk->GetFocussableFlag()) << "made not focussable before the check";
}

// Each row first moves to 10, so that the change to the row's value is not made from zero. The
// content ends at minus the clamped value on the bar's axis: 500 clamps to the horizontal maximum
// 100, giving x -100, and -5 clamps to 0.
TEST_F(GUIScrollBarTest, TheScrolledObjectMovesAgainstTheSlidersChanges)
{
    struct Case
    {
        CE::Orientation_t eStyle;
        int iValue;
        const char* pcContent;
    };
    const Case akCases[] = {{CE::OR_HORIZONTAL, 30, "-30,0,270,260"},
                            {CE::OR_HORIZONTAL, 500, "-100,0,200,260"},  // clamped by the range
                            {CE::OR_VERTICAL, 7, "0,-7,300,253"},
                            {CE::OR_VERTICAL, -5, "0,0,300,260"}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.eStyle) + " to " + std::to_string(k.iValue));
        CGUIScrollBar* pk = Bar(k.eStyle);
        pk->SetValue(CGUIValue(10));
        pk->SetValue(CGUIValue(k.iValue));
        EXPECT_EQ(RelRectText(m_pkContent), k.pcContent);
        pk->SetValue(CGUIValue(0));
        EXPECT_EQ(RelRectText(m_pkContent), "0,0,300,260") << "back at its place";
        NextCase();
    }
}

TEST_F(GUIScrollBarTest, TheRangeIsTheOverflowBeyondTheClipper)
{
    struct Case
    {
        const char* pcName;
        float vContentX, vContentWidth, vClipper;
        int iValueBefore;
        int iMax;
        const char* pcContentAfter;
        float vKnob;  // slider 160 long between the arrows
    };
    // The maximum is how far the content's unscrolled far edge reaches beyond the clipper: 10 +
    // 230 - 200 = 40. The knob is the slider's 160 scaled by 160 / (160 + maximum), which is 160
    // when nothing overflows. A value of 80 over a new maximum of 30 clamps to 30, and the content
    // moves back from -80 to -30. With a maximum of 200 the value 80 stays, and so does the
    // content.
    const Case akCases[] = {
        {"30 beyond", 0, 230, 200, 0, 30, "0,0,230,260", 160.0f * 160.0f / 190.0f},
        {"placed 10 right: its far edge counts", 10, 230, 200, 0, 40, "10,0,240,260", 160.0f * 160.0f / 200.0f},
        {"fits: the knob fills the slider", 0, 150, 200, 0, 0, "0,0,150,260", 160},
        {"a shrinking range clamps the value and moves the content back", 0, 230, 200, 80, 30, "-30,0,200,260",
         160.0f * 160.0f / 190.0f},
        {"a kept value keeps the content scrolled", 0, 400, 200, 80, 200, "-80,0,320,260", 160.0f * 160.0f / 360.0f},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIScrollBar* pk = Bar(CE::OR_HORIZONTAL);
        pk->SetValue(CGUIValue(k.iValueBefore));
        // The content is placed as if already scrolled by the earlier value, so that its
        // unscrolled x is the row's vContentX. The expected maxima match only a range taken from
        // that unscrolled position.
        m_pkContent->SetRelXPos(k.vContentX - static_cast<float>(k.iValueBefore));
        m_pkContent->SetWidth(k.vContentWidth);
        pk->RecalculateScrollingRange(k.vClipper);
        EXPECT_EQ(pk->GetRange().GetMinValue(), 0);
        EXPECT_EQ(pk->GetRange().GetMaxValue(), k.iMax);
        EXPECT_EQ(RelRectText(m_pkContent), k.pcContentAfter);
        EXPECT_EQ(RelRectText(pk->GetSlider()), "20,0,180,20") << "between the arrows";
        EXPECT_FLOAT_EQ(pk->GetSlider()->GetKnobSizeHorizontal(), k.vKnob);
        NextCase();
    }
}

// The rows imply one repeat step per 40 ms held plus one step at the release. Held 200 ms at speed
// 1 gives 5 + 1 = 6, held 39 ms gives only the release's 1, and down held 120 ms at speed 2 gives
// 3 * 2 + 2 = 8. Steps past either end stop at it, as with 3 - 7 stopping at 0.
TEST_F(GUIScrollBarTest, ArrowsStepOncePerClickAndRepeatWhileHeld)
{
    struct Case
    {
        const char* pcName;
        CE::Orientation_t eStyle;
        int iStart;
        uB_UInt uiSpeed;
        bool bDownRight;
        uB_UInt uiHeldMs;
        int iValue;
    };
    // Horizontal arrows at (50..70, 40..60) and (230..250, 40..60); vertical ones at
    // (50..70, 40..60) and (50..70, 120..140).
    const Case akCases[] = {
        {"a click steps once", CE::OR_HORIZONTAL, 0, 1, true, 0, 1},
        {"by the scroll speed", CE::OR_HORIZONTAL, 10, 7, true, 0, 17},
        {"left steps back", CE::OR_HORIZONTAL, 10, 7, false, 0, 3},
        {"left at the minimum stays there", CE::OR_HORIZONTAL, 0, 1, false, 0, 0},
        {"left near the minimum stops there", CE::OR_HORIZONTAL, 3, 7, false, 0, 0},
        {"right at the maximum stays there", CE::OR_HORIZONTAL, 100, 5, true, 0, 100},
        {"held 200 ms: five steps and one at release", CE::OR_HORIZONTAL, 0, 1, true, 200, 6},
        {"held 39 ms: only the release", CE::OR_HORIZONTAL, 0, 1, true, 39, 1},
        {"up held at the minimum", CE::OR_VERTICAL, 0, 2, false, 200, 0},
        {"down held 120 ms", CE::OR_VERTICAL, 0, 2, true, 120, 8},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIScrollBar* pk = Bar(k.eStyle);
        pk->SetScrollSpeed(k.uiSpeed);
        pk->SetValue(CGUIValue(k.iStart));
        const bool bHorizontal = k.eStyle == CE::OR_HORIZONTAL;
        // Presses the middle of the chosen arrow: x 240 lies in 230..250 and y 130 in 120..140.
        // Otherwise it presses the first arrow at (60, 50).
        const int x = k.bDownRight && bHorizontal ? 240 : 60;
        const int y = k.bDownRight && !bHorizontal ? 130 : 50;
        // Steps of 1 ms, so that the repeat runs on time.
        Hold(x, y, k.uiHeldMs, 1);
        EXPECT_EQ(Value(*pk), k.iValue);
        // The content follows at minus the value on the bar's axis.
        EXPECT_EQ(bHorizontal ? m_pkContent->GetRelXPos() : m_pkContent->GetRelYPos(), -k.iValue);
        EXPECT_FALSE(m_pkTimer->IsAnimating(pk)) << "the release ends the repeat";
        NextCase();
    }
}

// A step of 5 from either integer end, or from one below the highest value, would leave the int
// range. The bar must stop exactly at the end.
TEST_F(GUIScrollBarTest, ArrowStepsAtTheEndsOfTheIntegerRangeStayThere)
{
    struct Case
    {
        const char* pcName;
        int iMin, iMax, iStart;
        bool bDownRight;
    };
    const Case akCases[] = {
        {"up/left at the lowest integer", -2147483647 - 1, 0, -2147483647 - 1, false},
        {"down/right at the highest integer", 0, 2147483647, 2147483647, true},
        {"down/right one below the highest integer", 0, 2147483647, 2147483646, true},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIScrollBar* pk = Bar(CE::OR_HORIZONTAL);
        pk->SetScrollSpeed(5);
        // Sets the slider's range directly, replacing the one computed from the overflow.
        pk->GetSlider()->SetRange(k.iMin, k.iMax);
        pk->SetValue(CGUIValue(k.iStart));
        // Held 80 ms in 40 ms ticks, so repeat steps as well as the release step are tried.
        Hold(k.bDownRight ? 240 : 60, 50, 80, 40);
        EXPECT_EQ(Value(*pk), k.bDownRight ? k.iMax : k.iMin);
        NextCase();
    }
}

// Pressing the right arrow and waiting 40 ms gives one repeat step. Moving off and releasing
// outside the arrow ends the repeat and adds no release step.
TEST_F(GUIScrollBarTest, AnArrowDraggedOffStopsTheRepeatWithoutAStep)
{
    CGUIScrollBar* pk = Bar(CE::OR_HORIZONTAL);
    Mouse(ET_LBUTTONDOWN, 240, 50);
    Tick(40);
    EXPECT_EQ(Value(*pk), 1);
    Mouse(ET_MOUSEMOVE, 240, 120);
    Mouse(ET_LBUTTONUP, 240, 120);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
    Tick(200);
    EXPECT_EQ(Value(*pk), 1) << "no step at the release and none after";

    // A press elsewhere on the bar is not the bar's: the slider takes it.
    m_pkTimer->m_uiNow += 5000;
    Mouse(ET_LBUTTONDOWN, 150, 50);
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
    Mouse(ET_LBUTTONUP, 150, 50);
}

// A default bar has no parts. Reading its range logs and throws, its scroll speed stays 0 whatever
// is set, and SetValue still reports success and notifies observers with the old value 0. The
// layout calls return without effect.
TEST_F(GUIScrollBarTest, WithoutASliderTheRangeThrowsAndValuesGoToTheObservers)
{
    CGUIScrollBar kBar;
    EXPECT_EQ(kBar.GetSlider(), nullptr);
    EXPECT_THROW(kBar.GetRange(), CGUIException);
    EXPECT_TRUE(LoggedOnce(m_kTrace, "ERROR", "CGUIScrollBar::GetRange: Slider pointer is null!\n"));
    EXPECT_EQ(kBar.GetScrollSpeed(), 0u);
    kBar.SetScrollSpeed(4);
    EXPECT_EQ(kBar.GetScrollSpeed(), 0u);
    CLoggingObserver kValues(m_akLog, "values");
    kBar.AddValueObserver(&kValues);
    EXPECT_TRUE(kBar.SetValue(CGUIValue(12)));
    EXPECT_EQ(TakeLog(), std::vector<std::string>({"values value 12 from 0"}));
    kBar.RemoveValueObserver(&kValues);
    kBar.RecalculateScrollingRange(10);  // nothing to do, nothing to break
    kBar.AdaptSliderSize();
    kBar.AdaptKnobSize();

    CGUIScrollBar* pk = Bar(CE::OR_HORIZONTAL);
    CGUISlider* pkSlider = pk->GetSlider();
    // With the slider removed and deleted the bar keeps its arrows, but a click on the right arrow
    // moves nothing.
    pk->RemoveObject(pkSlider);
    delete pkSlider;
    EXPECT_EQ(pk->GetSlider(), nullptr) << "a removed part is forgotten";
    Click(240, 50);
    EXPECT_EQ(m_pkContent->GetRelXPos(), 0);
}

// Hiding the arrows leaves the slider at 20..80 until AdaptSliderSize gives it the whole 100
// height. Showing them and adapting again puts it back between them.
TEST_F(GUIScrollBarTest, HiddenButtonsLeaveTheWholeBarToTheSlider)
{
    CGUIScrollBar* pk = Bar(CE::OR_VERTICAL);
    EXPECT_EQ(RelRectText(pk->GetSlider()), "0,20,20,80");
    pk->HideButtons(true);
    EXPECT_TRUE(pk->GetUpLeftButton()->IsInvisible());
    EXPECT_TRUE(pk->GetDownRightButton()->IsInvisible());
    EXPECT_EQ(RelRectText(pk->GetSlider()), "0,20,20,80") << "not before the next layout";
    pk->AdaptSliderSize();
    EXPECT_EQ(RelRectText(pk->GetSlider()), "0,0,20,100");
    pk->HideButtons(false);
    pk->AdaptSliderSize();
    EXPECT_EQ(RelRectText(pk->GetSlider()), "0,20,20,80");
}

// The interval, speed, value and the scrolled object's ID must survive every format. The pointer
// to the scrolled object comes back null and is looked up by ID later.
TEST_F(GUIScrollBarTest, RoundTripsThroughTheFactoryAndFindsItsObjectByID)
{
    CGUIScrollBar* pk = Bar(CE::OR_VERTICAL);
    pk->SetScrollInterval(55);
    pk->SetScrollSpeed(3);
    pk->SetValue(CGUIValue(20));
    std::string kXml;
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUIScrollBar* pkCopy = dynamic_cast<CGUIScrollBar*>(pkRead.get());
        ASSERT_NE(pkCopy, nullptr);
        EXPECT_EQ(pkCopy->GetScrollInterval(), 55u);
        EXPECT_EQ(pkCopy->GetScrollSpeed(), 3u);
        EXPECT_EQ(pkCopy->GetScrolledObject(), nullptr) << "found by ID at the first change";
        EXPECT_EQ(pkCopy->GetScrolledObjectID(), ID(4));
        ASSERT_NE(pkCopy->GetUpLeftButton(), nullptr);
        ASSERT_NE(pkCopy->GetDownRightButton(), nullptr);
        EXPECT_EQ(Value(*pkCopy), 20);
        EXPECT_EQ(RelRectText(pkCopy->GetSlider()), "0,20,20,80");
        // For XML the original and each copy must write identical bytes. kXml keeps the original's
        // output.
        if (kFormat.eType == FILE_TYPE_XML)
        {
            kXml = StreamOut(kFormat, [&](CGUIStreamWriter&) { pk->WriteToStream(true); });
            EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter&) { pkCopy->WriteToStream(true); }), kXml)
                << "written again to the same bytes";
        }
    }

    // The copy in the tree moves the original's content, found by its ID, by the difference only.
    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(Xml(), *pk);
    CGUIScrollBar* pkCopy = dynamic_cast<CGUIScrollBar*>(pkRead.get());
    ASSERT_NE(pkCopy, nullptr);
    // The host now owns the copy. The content is still at -20 from the original bar, so the copy's
    // change from 20 to 25 moves it by 5 to -25, not by 25.
    m_pkHost->AddObject(pkRead.release());
    EXPECT_EQ(m_pkContent->GetRelYPos(), -20);
    pkCopy->SetValue(CGUIValue(25));
    EXPECT_EQ(pkCopy->GetScrolledObject(), m_pkContent);
    EXPECT_EQ(m_pkContent->GetRelYPos(), -25);
}

// Versions 1 and 2 write the bar's own values before the composite body; 3 and 4 write them after
// it in a nested tag, and only 4 carries the scrolled object's ID. Version 1's
// AnimationScrollSpeed of 70 is read back as the scroll interval. Rows that hide the up/left arrow
// expect both arrows hidden and the slider across the whole 0..100.
TEST_F(GUIScrollBarTest, ReadsTheOlderRecords)
{
    struct Case
    {
        int iVersion;
        bool bHiddenButton;
        const char* pcSlider;
        ObjectHandle_t eScrolled;
    };
    const Case akCases[] = {{1, false, "0,20,20,80", NO_HANDLE},
                            {2, true, "0,0,20,100", NO_HANDLE},
                            {3, false, "0,20,20,80", NO_HANDLE},
                            {4, true, "0,0,20,100", ID(4)}};
    for (const StreamFormat& kFormat : AllStreamFormats())
        for (const Case& k : akCases)
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(k.iVersion));
            CGUIScrollBar* pkSource = Bar(CE::OR_VERTICAL);
            pkSource->GetUpLeftButton()->SetInvisible(k.bHiddenButton);
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
                w.WriteCommentTag("GUIScrollBar");
                w.WriteInt(GUI_SCROLLBAR, "ControlClassID");
                w.WriteInt(k.iVersion, "ClassVersion");
                if (k.iVersion == 1)
                {
                    w.WriteInt(70, "AnimationScrollSpeed");
                    w.WriteUInt(9, "OldValue");
                }
                else if (k.iVersion == 2)
                {
                    w.WriteInt(70, "ScrollInterval");
                }
                // Writes only the composite body with its parts, without the bar's own header.
                pkSource->CGUICompositeObject::WriteToStream(false);
                if (k.iVersion >= 3)
                {
                    w.WriteCommentTag("GUIScrollBar");
                    w.WriteInt(70, "ScrollInterval");
                    if (k.iVersion == 4)
                        w.WriteObjectID(ID(4), "ScrolledObject");
                    w.WriteCommentTag("/GUIScrollBar");
                }
                w.WriteCommentTag("/GUIScrollBar");
            });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIScrollBar* pk = dynamic_cast<CGUIScrollBar*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->GetScrollInterval(), 70u);
            EXPECT_EQ(pk->GetScrolledObjectID(), k.eScrolled);
            EXPECT_EQ(pk->GetUpLeftButton()->IsInvisible(), k.bHiddenButton);
            EXPECT_EQ(pk->GetDownRightButton()->IsInvisible(), k.bHiddenButton) << "one hidden hides both";
            EXPECT_EQ(RelRectText(pk->GetSlider()), k.pcSlider);
            // The source bar lives in the host, so deleting the host readies the next row.
            delete m_pkHost;
            m_pkHost = nullptr;
        }
}

// A version 4 record whose body lacks the arrows, or lacks a slider where one is looked for, logs
// a debug line for each missing kind. The loaded bar must still take a value, hiding of the
// arrows, a recalculation and a held press, and no repeat may be left running.
TEST_F(GUIScrollBarTest, MissingPartsAreLoggedAndTheRestWorks)
{
    struct Case
    {
        const char* pcName;
        int iChildren;  // 0: none; 1: a plain object where the slider belongs; 2: a slider alone
        bool bButtonsWarning, bSliderWarning;
    };
    const Case akCases[] = {{"no children", 0, true, true}, {"a plain object first", 1, true, true},
                            {"a slider alone", 2, true, false}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        m_kTrace.Clear();
        // A composite of the bar's size whose children form the record's body. It is destroyed
        // with them at the end of each row.
        CGUICompositeObject kBody(nullptr, 0, 0, 20, 100, ID(8));
        if (k.iChildren == 1)
            new CGUIObject(&kBody, 0, 0, 5, 5, ID(9));
        if (k.iChildren == 2)
            new CGUISlider(&kBody, 0, 0, 20, 100, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM, CE::OR_VERTICAL, ID(9));
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIScrollBar");
            w.WriteInt(GUI_SCROLLBAR, "ControlClassID");
            w.WriteInt(4, "ClassVersion");
            kBody.WriteToStream(false);
            w.WriteCommentTag("GUIScrollBar");
            w.WriteInt(40, "ScrollInterval");
            w.WriteObjectID(NO_HANDLE, "ScrolledObject");
            w.WriteCommentTag("/GUIScrollBar");
            w.WriteCommentTag("/GUIScrollBar");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        CGUIScrollBar* pk = dynamic_cast<CGUIScrollBar*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(LoggedOnce(m_kTrace, "DEBUG", "CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Buttons. \n"),
                  k.bButtonsWarning);
        EXPECT_EQ(LoggedOnce(m_kTrace, "DEBUG", "CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Slider. \n"),
                  k.bSliderWarning);
        // Only the row that writes a slider gives the loaded bar one.
        EXPECT_EQ(pk->GetSlider() != nullptr, k.iChildren == 2);
        EXPECT_TRUE(pk->SetValue(CGUIValue(3)));
        pk->HideButtons(true);
        pk->RecalculateScrollingRange(10);
        // In the tree the bar takes presses and clicks without its parts.
        Root().AddObject(pkRead.release());
        Refresh();
        Hold(10, 10, 80, 40);
        EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
        delete pk;
    }
}
}  // namespace
