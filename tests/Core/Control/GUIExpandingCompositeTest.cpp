// The expanding container: layout of headline and content, toggling by real clicks, the animation on the tests' clock, the parent's layouter, and its stream record.
#include "SelectionTestSupport.h"

#include "Control/GUICheckBox.h"
#include "Control/GUIExpandingComposite.h"
#include "Control/GUIRepositionCompositeObject.h"
#include "GUIControlClassID.h"
#include "GUITimer.h"

#include <map>

namespace
{
// The fixed font, but each font ID measures its own height (12 unless the test sets one).
class CHeightFnt : public CFixedFntWrap
{
public:
    // Records the font, so RequiredSpace can report that font's height.
    void SetFont(const FontResource_t& eFont) override { m_eFont = eFont; }
    void RequiredSpace(const uB_String* pkText, uB_Value& vWidth, uB_Value& vHeight) override
    {
        CFixedFntWrap::RequiredSpace(pkText, vWidth, vHeight);
        // The width comes from the fixed font. The height is looked up with count first, so an
        // unknown font adds no map entry and gets 12.
        vHeight = m_akHeights.count(m_eFont) != 0 ? m_akHeights[m_eFont] : 12.0f;
    }
    // Heights per font ID; a test sets them before building the section or changing its font.
    std::map<FontResource_t, uB_Value> m_akHeights;
    FontResource_t m_eFont = DUMMY_FONT;
};

// Logs each layout request of the object it belongs to.
class CLoggingLayouter : public CGUILayouter
{
public:
    // The log is held by reference and must outlive the layouter.
    explicit CLoggingLayouter(std::vector<std::string>& rkLog) : m_rkLog(rkLog) {}
    uB_Bool IsDependentOnParentSize() override { return false; }
    // Each request becomes "layout N", with the moved-edges value as a number, so tests compare
    // plain strings.
    void DoLayout(eMovedEdges_t eMovedEdges) override { m_rkLog.push_back("layout " + std::to_string(eMovedEdges)); }

private:
    std::vector<std::string>& m_rkLog;
};

// Installs CHeightFnt as the font wrapper and builds each section inside a parent whose layouter
// writes to the log, so tests see both geometry and layout requests. The test timer's clock moves
// only when a test calls After.
class GUIExpandingCompositeTest : public CSelectionFixture
{
protected:
    void SetUp() override
    {
        CSelectionFixture::SetUp();
        m_pkFnt.reset();
        // m_pkHeights points at the wrapper owned by m_pkFnt, so tests can set heights; it stays
        // valid as long as m_pkFnt holds that object.
        m_pkHeights = new CHeightFnt();
        m_pkFnt.reset(m_pkHeights);
    }
    // A section 200 high and 100 wide at (10, 20) in a parent that logs its layouts.
    CGUIExpandingComposite* Section()
    {
        // The parent sits under Root at 400 by 300, and the section with the headline "Head" is
        // created under that parent.
        CGUICompositeObject* pkParent = new CGUICompositeObject(&Root(), 0, 0, 400, 300, ID(2));
        pkParent->SetLayouter(new CLoggingLayouter(m_akLog));
        CGUIExpandingComposite* pk =
            new CGUIExpandingComposite(pkParent, 10, 20, 100, 200, uB_String("Head"), ID(3));
        pk->SetImages(Img(1), Img(2));
        // Discards the layout requests raised while building, so a test's log starts empty.
        TakeLog();
        return pk;
    }
    void After(uB_UInt uiMs)
    {
        // Advances the test clock, then lets the timer run whatever is due; one call may cover the
        // time of several animation steps.
        m_pkTimer->m_uiNow += uiMs;
        m_pkTimer->Process();
    }
    bool Animating(CGUIObject& rk) { return m_pkTimer->IsAnimating(&rk); }
    // The headline's rectangle, the content's and the section's height.
    static std::string Layout(const CGUIExpandingComposite& rk)
    {
        // Both rectangles are relative to the section; an expanded default section gives
        // "0,0,100,16 | 0,16,100,200 | 200".
        return RectText(rk.GetExpandButton()->GetRelRect()) + " | " + RectText(rk.GetContainer()->GetRelRect()) +
               " | " + Num(rk.GetHeight());
    }
    // A click on the headline, through the event handler.
    void ClickHeadline(const CGUIExpandingComposite& rk)
    {
        // Clicks 5 pixels right of and below the section's absolute origin, a point inside the
        // headline.
        Refresh();
        Click(static_cast<int>(rk.GetCurrentAbsXPos()) + 5, static_cast<int>(rk.GetCurrentAbsYPos()) + 5);
        After(1000);  // no double click with the next one; no animation is running here
    }

    CHeightFnt* m_pkHeights = nullptr;
};

TEST_F(GUIExpandingCompositeTest, ClicksOnTheHeadlineCollapseAndExpandTheSection)
{
    CGUIExpandingComposite* pk = Section();
    // At the start the section is expanded: it keeps its own height of 200, the content lies below
    // the headline, and the checked headline shows the second image.
    EXPECT_EQ(Layout(*pk), "0,0,100,16 | 0,16,100,200 | 200") << "a 12-pixel headline gets the minimum of 16";
    EXPECT_TRUE(pk->IsExpanded());
    EXPECT_TRUE(pk->GetExpandButton()->IsSelected());
    EXPECT_EQ(pk->GetExpandButton()->GetCurrentImage(), Img(2));

    ClickHeadline(*pk);
    EXPECT_FALSE(pk->IsExpanded());
    // Collapsed, the section's height is the headline's 16, and the headline shows the first
    // image.
    EXPECT_EQ(Layout(*pk), "0,0,100,16 | 0,16,100,200 | 16") << "the content keeps its size";
    EXPECT_FALSE(pk->GetExpandButton()->IsSelected());
    EXPECT_EQ(pk->GetExpandButton()->GetCurrentImage(), Img(1));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"layout 1"})) << "the parent's layouter hears the height";

    ClickHeadline(*pk);
    EXPECT_TRUE(pk->IsExpanded());
    EXPECT_EQ(pk->GetHeight(), 200);
    EXPECT_TRUE(pk->GetExpandButton()->IsSelected()) << "the check box follows the section, it does not toggle itself";
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"layout 1"}));
}

TEST_F(GUIExpandingCompositeTest, TheHeadlineFontDecidesTheHeadlineHeight)
{
    // Font 7 measures 24, above the minimum of 16.
    m_pkHeights->m_akHeights[static_cast<FontResource_t>(7)] = 24;
    CGUIExpandingComposite* pk = Section();
    pk->SetFontID(static_cast<FontResource_t>(7));
    EXPECT_EQ(Layout(*pk), "0,0,100,24 | 0,24,100,208 | 200") << "the content moves down and keeps its size";
    EXPECT_EQ(pk->GetExpandButton()->GetLabel()->GetFont(), static_cast<FontResource_t>(7));
    pk->SetWidth(150);
    EXPECT_EQ(Layout(*pk), "0,0,150,24 | 0,24,100,208 | 200") << "the headline follows the width, the content not";
}

TEST_F(GUIExpandingCompositeTest, AddedChildrenGoIntoTheContentAndAdjustStacksThem)
{
    CGUIExpandingComposite* pk = Section();
    // pkA is created with the section as parent, and pkB is added later. Both land in the content,
    // while the section still reports only its two own children, the headline and the content.
    CGUIObject* pkA = new CGUIObject(pk, 0, 50, 30, 40, ID(5));
    CGUIObject* pkB = new CGUIObject(nullptr, 0, 0, 30, 25, ID(6));
    EXPECT_TRUE(pk->AddObject(pkB));
    EXPECT_EQ(pk->GetNumberOfChildren(), 2u);
    EXPECT_EQ(pkA->GetParent(), pk->GetContainer());
    EXPECT_EQ(pkB->GetParent(), pk->GetContainer());
    // Stacks the content's children from the top in order: A moves from 50 to 0, and B goes below
    // A's 40. The section becomes 16 + 40 + 25 = 81 high.
    pk->AdjustContainer();
    EXPECT_EQ(pkA->GetRelYPos(), 0);
    EXPECT_EQ(pkB->GetRelYPos(), 40);
    EXPECT_EQ(Layout(*pk), "0,0,100,16 | 0,16,100,81 | 81");
}

// 500 ms in steps of 25 ms: 20 steps, each a twentieth of the content height; the state and the
// headline's image change with the last step only.
TEST_F(GUIExpandingCompositeTest, AnimatedToggleRunsTwentyLinearStepsAndSwitchesAtTheEnd)
{
    CGUIExpandingComposite* pk = Section();
    pk->SetAnimated(true);
    ClickHeadline(*pk);  // the whole animation passes within the second the helper waits
    EXPECT_FALSE(pk->IsExpanded());
    EXPECT_EQ(pk->GetHeight(), 16);

    Refresh();
    // (15, 25) is the headline point ClickHeadline uses for a section at (10, 20), clicked here
    // without its one-second wait so the animation can be stepped.
    Click(15, 25);
    EXPECT_TRUE(Animating(*pk));
    for (int i = 1; i <= 20; ++i)
    {
        SCOPED_TRACE(i);
        After(25);
        // Each 25 ms step adds a twentieth of 184, the part of the expanded 200 below the
        // headline; step 10 gives 16 + 92 = 108.
        EXPECT_FLOAT_EQ(pk->GetHeight(), 16 + 184.0f * i / 20);
        EXPECT_EQ(Animating(*pk), i < 20);
        EXPECT_EQ(pk->IsExpanded(), i == 20);
        EXPECT_EQ(pk->GetExpandButton()->GetCurrentImage(), i == 20 ? Img(2) : Img(1));
    }
    EXPECT_EQ(TakeLog().size(), 21u) << "one layout per step; the first collapse ended in a single late step";
}

TEST_F(GUIExpandingCompositeTest, AnAnimationEndsWhenItsTimeIsUpAlsoWithDurationZero)
{
    // uiDuration is passed as both durations; iSteps is how many timer steps of uiStep ms pass
    // before the animation is over.
    struct Case
    {
        const char* pcName;
        uB_UInt uiDuration;
        uB_UInt uiStep;
        int iSteps;  // until it ends
    };
    // With 25 ms steps, a 60 ms animation needs 25, 50 and 75 ms: three steps. With 300 ms steps,
    // a 500 ms animation ends at the second step, 600 ms. A duration of 0 still takes one step.
    const Case akCases[] = {
        {"duration 0", 0, 25, 1},
        {"shorter than a step", 10, 25, 1},
        {"not a multiple of the step", 60, 25, 3},
        {"a late step covers several", 500, 300, 2},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIExpandingComposite* pk = Section();
        pk->SetAnimated(true);
        pk->SetAnimationDuration(k.uiDuration, k.uiDuration);
        // Starts from the expanded section; when the animation is over the section is collapsed at
        // the headline's 16.
        pk->Expand();
        for (int i = 0; i < k.iSteps; ++i)
        {
            EXPECT_TRUE(Animating(*pk));
            After(k.uiStep);
        }
        EXPECT_FALSE(Animating(*pk));
        EXPECT_EQ(pk->GetHeight(), 16) << "the end height exactly";
        EXPECT_FALSE(pk->IsExpanded());
        // Deletes the parent that Section() created, once per case.
        delete pk->GetParent();
    }
}

TEST_F(GUIExpandingCompositeTest, RoundTripsThroughTheFactoryAndStaysWorkingAfterWriting)
{
    // A section outside any tree; child 7, created with the section as parent, goes into the
    // content.
    CGUIExpandingComposite kSection(nullptr, 0, 0, 100, 200, uB_String("Options"), ID(3));
    kSection.SetImages(Img(4), Img(5));
    kSection.SetAnimated(true);
    kSection.SetAnimationDuration(300, 700);
    new CGUIObject(&kSection, 0, 0, 30, 40, ID(7));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Written and read again in each stream format; the read section must carry the headline,
        // images, animation settings, child order and the content's child.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kSection);
        CGUIExpandingComposite* pk = dynamic_cast<CGUIExpandingComposite*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(Utf8(pk->GetHeadline()), "Options");
        ImageResource_t eC, eE;
        pk->GetImages(eC, eE);
        EXPECT_EQ(eC, Img(4));
        EXPECT_EQ(eE, Img(5));
        EXPECT_TRUE(pk->GetAnimated());
        uB_UInt uiC, uiE;
        pk->GetAnimationDuration(uiC, uiE);
        EXPECT_EQ(uiC, 300u);
        EXPECT_EQ(uiE, 700u);
        ASSERT_EQ(pk->GetNumberOfChildren(), 2u);
        EXPECT_EQ(pk->GetChild(0), pk->GetExpandButton());
        EXPECT_EQ(pk->GetChild(1), pk->GetContainer());
        ASSERT_EQ(pk->GetContainer()->GetNumberOfChildren(), 1u);
        EXPECT_EQ(static_cast<int>(pk->GetContainer()->GetChild(0)->GetID()), 7);
        EXPECT_EQ(Utf8(*pk->GetExpandButton()->GetLabel()->GetText()), "Options");
        // Both the read headline and the source's keep a CGUIExpandingCompositeBehaviour, so the
        // toggle still works after writing.
        EXPECT_NE(dynamic_cast<CGUIExpandingCompositeBehaviour*>(pk->GetExpandButton()->GetBehaviour()), nullptr);
        EXPECT_NE(dynamic_cast<CGUIExpandingCompositeBehaviour*>(kSection.GetExpandButton()->GetBehaviour()), nullptr)
            << "writing leaves the source working";
    }

    // A read section in the tree toggles on a real click.
    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(AllStreamFormats()[0], kSection);
    // The section is released from the unique_ptr and added under Root, so a click can reach it.
    CGUIExpandingComposite* pk = static_cast<CGUIExpandingComposite*>(pkRead.release());
    Root().AddObject(pk);
    // With animation off, the click collapses the section at once.
    pk->SetAnimated(false);
    ClickHeadline(*pk);
    EXPECT_FALSE(pk->IsExpanded());
}

TEST_F(GUIExpandingCompositeTest, ReadsVersionOneAndPutsExtraStreamedChildrenIntoTheContent)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // The composite part as a section writes it, plus one child of its own beyond the parts.
        CGUIExpandingComposite kBody(nullptr, 0, 0, 100, 200, uB_String("x"), ID(3));
        // The headline's behaviour is cleared, and child 9 is added through the base AddObject, so
        // it sits beside the headline and the content instead of inside the content.
        kBody.GetExpandButton()->SetBehaviour(nullptr);
        kBody.CGUICompositeObject::AddObject(new CGUIObject(nullptr, 0, 0, 10, 10, ID(9)));
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIExpandingComposite");
            w.WriteInt(GUI_EXPANDINGCOMPOSITE, "ControlClassID");
            w.WriteInt(1, "ClassVersion");
            kBody.CGUICompositeObject::WriteToStream(false);
            w.WriteCommentTag("GUIExpandingComposite");
            w.WriteString(uB_String("Old"), "Headline");
            w.WriteCommentTag("/GUIExpandingComposite");
            w.WriteCommentTag("/GUIExpandingComposite");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
        CGUIExpandingComposite* pk = dynamic_cast<CGUIExpandingComposite*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // Reading moves the extra child into the content, leaving the section with its two own
        // children.
        EXPECT_EQ(Utf8(pk->GetHeadline()), "Old");
        EXPECT_FALSE(pk->GetAnimated()) << "version 1 keeps the defaults";
        ASSERT_EQ(pk->GetNumberOfChildren(), 2u);
        ASSERT_EQ(pk->GetContainer()->GetNumberOfChildren(), 1u);
        EXPECT_EQ(static_cast<int>(pk->GetContainer()->GetChild(0)->GetID()), 9);
    }
}
}  // namespace
