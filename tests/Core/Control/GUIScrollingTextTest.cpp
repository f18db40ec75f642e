// Scrolling texts with the fixed-metric font on the tests' clock: conditions over focus and cut state, the steps, the visible box, printing and copies.
#include "Control/GUIScrollingText.h"
#include "GUIMouseEvent.h"
#include "TextTestSupport.h"
#include "TraceCapture.h"

#include <memory>

namespace
{
typedef CGUIScrollingText S;

// At ten pixels per letter this line is 260 pixels wide, which is more than the 100-pixel box that
// Make gives, so it counts as cut; cpcShort at 30 pixels fits.
const char* const cpcLong = "abcdefghijklmnopqrstuvwxyz";  // 260 pixels
const char* const cpcShort = "abc";                         // 30 pixels

// Sets up a second focussable probe and gives each test helpers to build a text, move the focus by
// a real press and release, and advance the test timer.
class GUIScrollingTextTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // A second focussable object to take the focus away from the holder.
        m_pkOther = Probe("other", &Root(), 20, 200, 100, 50, 8);
        m_kLog.m_bFocus = false;
        Refresh();
    }
    // A single-line text in the holder at (0, 0), 100 wide and 20 high.
    std::unique_ptr<S> Make(const char* pcText, S::ScrollingCondition_t eCondition = S::SCROLL_MANUALLY)
    {
        // The holder owns nothing here: the unique_ptr owns the text. The box is sized before the
        // condition is set, so the condition is applied to the final 100 x 20 box.
        std::unique_ptr<S> pk(new S(m_pkHolder, uB_String(pcText), 0, 0, true));
        pk->SetTextWidth(100);
        pk->SetTextHeight(20);
        pk->SetAnimationMode(eCondition);
        return pk;
    }
    void Click(CGUIObject& rkObject)
    {
        // The click lands 2 pixels inside the object's top-left corner, so the hit test finds that
        // object and not its edge.
        const float x = rkObject.GetAbsXPos() + 2, y = rkObject.GetAbsYPos() + 2;
        // A full click is a press followed by a release. The button flag is true only for the
        // press.
        for (EventType_t e : {ET_LBUTTONDOWN, ET_LBUTTONUP})
        {
            std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(e, x, y, e == ET_LBUTTONDOWN, false, 0, 0.0f));
            Handler().HandleEvent(pk.get());
        }
    }
    // The clock moves on by the milliseconds and the timer calls what is due.
    void Pass(uB_UInt uiMs)
    {
        // The clock advances before Process runs, so any step whose interval has passed by the new
        // time fires in this call.
        m_pkTimer->m_uiNow += uiMs;
        m_pkTimer->Process();
    }
    // A text counts as scrolling only while the timer holds an entry for its address.
    bool Scrolling(const S& rk) const { return m_pkTimer->IsAnimating(&rk); }
    // The text's own position and width, not the visible box the overrides show.
    static float OwnX(const S& rk) { return rk.CGUIText::GetRelXPos(); }
    static float OwnWidth(const S& rk) { return rk.CGUIText::GetTextWidth(); }

    // Clicking this probe is how the tests take the focus away from the holder.
    CProbe* m_pkOther = nullptr;
};

// Two prints: the first lays the text out, the second decides on the cut state it found.
TEST_F(GUIScrollingTextTest, ConditionsOverFocusAndCutState)
{
    // Each case pairs a condition with focus on the holder or elsewhere and with the long or the
    // short text. SCROLL_MANUALLY never starts from printing, even when focussed and cut.
    // SCROLL_ALWAYS starts with neither.
    const struct
    {
        S::ScrollingCondition_t eCondition;
        bool bFocussed;
        bool bCut;
        bool bScrolls;
    } akCases[] = {
        {S::SCROLL_MANUALLY, true, true, false},
        {S::SCROLL_ALWAYS, false, false, true},
        {S::SCROLL_FOCUSED, false, true, false},
        {S::SCROLL_FOCUSED, true, false, true},
        {S::SCROLL_CUT_TEXT_ALWAYS, false, false, false},
        {S::SCROLL_CUT_TEXT_ALWAYS, false, true, true},
        {S::SCROLL_CUT_TEXT_FOCUSED, false, true, false},
        {S::SCROLL_CUT_TEXT_FOCUSED, true, false, false},
        {S::SCROLL_CUT_TEXT_FOCUSED, true, true, true},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.eCondition) + (k.bFocussed ? " focussed" : "") + (k.bCut ? " cut" : ""));
        // The focus is placed before the text exists, so the condition is checked against the
        // focus state that is already in place.
        Click(k.bFocussed ? *m_pkHolder : *m_pkOther);
        ASSERT_EQ(m_pkHolder->IsFocussed(), k.bFocussed);
        std::unique_ptr<S> pk = Make(k.bCut ? cpcLong : cpcShort, k.eCondition);
        pk->PrintText();
        // Only this second print tests the condition. For example, SCROLL_CUT_TEXT_FOCUSED needs
        // both a focussed holder and cpcLong before it starts.
        pk->PrintText();
        EXPECT_EQ(Scrolling(*pk), k.bScrolls);
        EXPECT_EQ(pk->IsScrollingTextCut(), k.bCut);
    }
}

TEST_F(GUIScrollingTextTest, ManualModeMovesOnlyOnceActivatedAndIgnoresTheCallOtherwise)
{
    std::unique_ptr<S> pk = Make(cpcShort);
    // In manual mode, neither printing nor 300 ms of timer steps start the text or move it.
    pk->PrintText();
    Pass(300);
    EXPECT_FALSE(Scrolling(*pk));
    EXPECT_EQ(OwnX(*pk), 0);
    pk->SetAnimationActive(true);
    EXPECT_TRUE(Scrolling(*pk));
    pk->SetAnimationActive(false);
    EXPECT_FALSE(Scrolling(*pk));

    // Capturing starts here, so only trace lines from the refused call below are counted.
    CTraceCapture kTrace;
    // Outside SCROLL_MANUALLY, SetAnimationActive is refused with exactly one debug line. The
    // short text is not cut either, so nothing starts.
    pk->SetAnimationMode(S::SCROLL_CUT_TEXT_ALWAYS);
    pk->SetAnimationActive(true);
    EXPECT_FALSE(Scrolling(*pk));
    EXPECT_EQ(kTrace.Count("DEBUG: CGUIScrollingText::SetAnimationActive: Call ignored because scrolling condition "
                           "was not set to SCROLL_MANUALLY.\n"),
              1u);
}

TEST_F(GUIScrollingTextTest, CutTextStartsAfterTheLayoutThatFindsItCut)
{
    std::unique_ptr<S> pk = Make(cpcShort, S::SCROLL_CUT_TEXT_ALWAYS);
    // cpcShort is 30 wide in a 100 box, so no print finds it cut.
    for (int i = 0; i < 3; ++i)
        pk->PrintText();
    EXPECT_FALSE(Scrolling(*pk));
    // At 20 wide, the 30-pixel line no longer fits, but the cut state is only found at the next
    // layout.
    pk->SetTextWidth(20);
    EXPECT_FALSE(Scrolling(*pk)) << "not before the layout";
    pk->PrintText();
    EXPECT_TRUE(Scrolling(*pk)) << "the print that lays the narrower box out starts it";
    // The override reports the 20-pixel visible box. The text object itself is laid out over the
    // whole line.
    EXPECT_EQ(pk->GetTextWidth(), 20);
    EXPECT_EQ(OwnWidth(*pk), 30) << "the text object is given the whole line";
}

// Visible width 100, home x 0: one pixel per 30 ms until more than 100 left of home, then in
// again from the right edge; a negative step the other way round.
TEST_F(GUIScrollingTextTest, HorizontalStepsRunAcrossTwiceTheVisibleWidth)
{
    // A step of 1 moves the text left and a step of -1 moves it right. Every expected x below is
    // scaled by iStep.
    for (int iStep : {1, -1})
    {
        SCOPED_TRACE(iStep);
        std::unique_ptr<S> pk = Make(cpcLong);
        pk->SetAnimationStepSize(iStep);
        pk->SetAnimationActive(true);
        // Once it is active, the text object is widened to the whole 260-pixel line.
        EXPECT_EQ(OwnWidth(*pk), 260);
        // The first step is due at 30 ms: nothing at 29 ms, one pixel at 30 ms.
        Pass(29);
        EXPECT_EQ(OwnX(*pk), 0);
        Pass(1);
        EXPECT_EQ(OwnX(*pk), -iStep);
        // Steps 2 to 101 leave x at -101, which is more than the visible width of 100 left of
        // home.
        for (int i = 2; i <= 101; ++i)
            Pass(30);
        EXPECT_EQ(OwnX(*pk), -101 * iStep);
        // From -101 the next step does not go to -102. It restarts at home plus the visible width,
        // 100, and moves in from there.
        Pass(30);
        EXPECT_EQ(OwnX(*pk), 100 * iStep) << "the far side of the visible box";
        Pass(30);
        EXPECT_EQ(OwnX(*pk), 99 * iStep);
        // The holder sees the visible box all along.
        EXPECT_EQ(pk->GetRelXPos(), 0);
        EXPECT_EQ(pk->GetTextWidth(), 100);
        // Stopping puts the text back at its home x and its visible width.
        pk->SetAnimationActive(false);
        EXPECT_EQ(OwnX(*pk), 0);
        EXPECT_EQ(OwnWidth(*pk), 100);
    }
}

TEST_F(GUIScrollingTextTest, VerticalStepsRunThroughTheWholeBlockOfLines)
{
    // Five lines of 20 in a box 40 high.
    S kText(m_pkHolder, uB_String("aaaa\nbbbb\ncccc\ndddd\neeee"), 0, 10, false);
    kText.SetTextWidth(100);
    kText.SetTextHeight(40);
    // Vertical scrolling moves y through the height of the whole block and leaves x unchanged.
    kText.SetScrollVertical(true);
    kText.SetAnimationActive(true);
    // The text object is stretched to five lines of 20, which is 100. The override still shows the
    // 40-pixel box at y 10.
    EXPECT_EQ(kText.CGUIText::GetTextHeight(), 100);
    EXPECT_EQ(kText.GetTextHeight(), 40);
    EXPECT_EQ(kText.GetRelYPos(), 10);
    EXPECT_EQ(LineTexts(kText).size(), 5u);
    // After 41 steps y is 10 - 41. That is 41 above home, more than the 40-pixel box height, so
    // the next step wraps to 10 + 40.
    for (int i = 1; i <= 41; ++i)
        Pass(30);
    EXPECT_EQ(kText.CGUIText::GetRelYPos(), 10 - 41);
    Pass(30);
    EXPECT_EQ(kText.CGUIText::GetRelYPos(), 10 + 40);
    EXPECT_EQ(kText.CGUIText::GetRelXPos(), 0) << "the other axis stays";
}

// Both the place the text leaves and the place it moves to are repainted.
TEST_F(GUIScrollingTextTest, EachStepInvalidatesTheOldAndTheNewPlace)
{
    std::unique_ptr<S> pk = Make(cpcShort);
    pk->SetRelXPos(100);
    // Starting at 100 with a step of 40, three steps reach 100 - 120 = -20. That is more than 100
    // left of home, so the fourth step wraps to 200.
    pk->SetAnimationStepSize(40);
    pk->SetAnimationActive(true);
    for (int i = 0; i < 3; ++i)
        Pass(30);
    ASSERT_EQ(OwnX(*pk), -20);
    // The list is cleared so that only the fourth step's invalidations are left to check.
    m_pkGfx->ResetInvalidation();
    Pass(30);
    ASSERT_EQ(OwnX(*pk), 200);
    // Holder at (20, 10) 200 x 100; the text is 30 x 20, each area grown by 4 and cut to the holder.
    const auto Covered = [this](const CGUIRect& kWant) {
        const auto& rkList = m_pkGfx->GetInvalidatedRectList();
        CGUIRect k;
        for (bool b = rkList.GetFirst(k); b; b = rkList.GetNext(k))
            if (k.GetX1() <= kWant.GetX1() && k.GetY1() <= kWant.GetY1() && k.GetX2() >= kWant.GetX2() &&
                k.GetY2() >= kWant.GetY2())
                return true;
        return false;
    };
    // Old place: relative -20 plus holder 20 gives 0..30 across; grown by 4 that is -4..34, cut to
    // the holder at 20. Down: 0..20 plus 10 is 10..30; grown that is 6..34, cut to 10.
    EXPECT_TRUE(Covered(CGUIRect(20, 10, 34, 34))) << "the old place";
    // New place: 200 + 20 = 220..250; grown from 216, but cut at the holder's right edge of 220.
    EXPECT_TRUE(Covered(CGUIRect(216, 10, 220, 34))) << "the new place";
}

TEST_F(GUIScrollingTextTest, FocusBoundScrollingStopsAtTheFirstStepAfterTheFocusMoves)
{
    for (S::ScrollingCondition_t e : {S::SCROLL_FOCUSED, S::SCROLL_CUT_TEXT_FOCUSED})
    {
        SCOPED_TRACE(e);
        // The holder gets the focus before the text exists, so both focus-bound conditions start
        // on the second print.
        Click(*m_pkHolder);
        std::unique_ptr<S> pk = Make(cpcLong, e);
        pk->PrintText();
        pk->PrintText();
        ASSERT_TRUE(Scrolling(*pk));
        Pass(30);
        Pass(30);
        EXPECT_EQ(OwnX(*pk), -2);
        // Moving the focus does not stop the text at once. Only the next timer step checks the
        // focus again.
        Click(*m_pkOther);
        EXPECT_TRUE(Scrolling(*pk)) << "nothing happens before the next step";
        // That step ends the scrolling instead of moving the text, and restores home x 0 and the
        // width of 100.
        Pass(30);
        EXPECT_FALSE(Scrolling(*pk));
        EXPECT_EQ(OwnX(*pk), 0);
        EXPECT_EQ(OwnWidth(*pk), 100);
    }
}

TEST_F(GUIScrollingTextTest, TheBoxOperationsShowTheVisibleBoxWhileScrolling)
{
    std::unique_ptr<S> pk = Make(cpcLong);
    // Home is x 5. After one step the text object is at 4, while the override still reports 5.
    pk->SetRelXPos(5);
    pk->SetAnimationActive(true);
    Pass(30);
    EXPECT_EQ(pk->GetRelXPos(), 5);
    EXPECT_EQ(OwnX(*pk), 4);
    // While it scrolls, the setters change the visible box that the overrides report. The text
    // object keeps the whole 260-pixel line.
    pk->SetRelXPos(7);
    pk->SetTextWidth(80);
    EXPECT_EQ(pk->GetRelXPos(), 7);
    EXPECT_EQ(pk->GetTextWidth(), 80);
    EXPECT_EQ(OwnWidth(*pk), 260);
    // Stopping applies the new home and width, 7 and 80, not the values from before.
    pk->SetAnimationActive(false);
    EXPECT_EQ(OwnX(*pk), 7);
    EXPECT_EQ(OwnWidth(*pk), 80);
}

// A text or font changed while it runs is printed along its new full line.
TEST_F(GUIScrollingTextTest, ANewTextWhileScrollingRunsAlongItsNewLength)
{
    std::unique_ptr<S> pk = Make(cpcShort);
    pk->SetAnimationActive(true);
    // Activation on cpcShort widens the text object only to the 30-pixel line.
    ASSERT_EQ(OwnWidth(*pk), 30);
    pk->SetTextString(uB_String(cpcLong));
    // Earlier prints are cleared, so the single entry checked below comes from the next PrintText.
    m_pkFnt->m_akPrinted.clear();
    pk->PrintText();
    // The print after the new string widens the text object to 260 and treats the text as cut. The
    // visible box stays 100.
    EXPECT_EQ(OwnWidth(*pk), 260);
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].text, cpcLong);
    EXPECT_EQ(pk->GetTextWidth(), 100);
    EXPECT_TRUE(pk->IsScrollingTextCut());
}

TEST_F(GUIScrollingTextTest, AnIntervalSetWhileScrollingTakesEffectAtOnce)
{
    std::unique_ptr<S> pk = Make(cpcLong);
    pk->SetAnimationActive(true);
    // Twenty milliseconds into the old 30-ms interval.
    Pass(20);
    // The new interval is counted from now (t = 20), so the step the old interval had due at 30 ms
    // never happens.
    pk->SetAnimationInterval(100);
    Pass(30);
    EXPECT_EQ(OwnX(*pk), 0) << "the old interval is gone";
    // At t = 120, exactly 100 ms after the change, the first step moves x to -1.
    Pass(70);
    EXPECT_EQ(OwnX(*pk), -1);
    EXPECT_EQ(pk->GetAnimationInterval(), 100u);
}

// Turning while scrolling puts the box of the old direction back first.
TEST_F(GUIScrollingTextTest, TurningWhileScrollingRestoresTheOldDirectionsBox)
{
    // Five lines of text in a 30 x 40 box. The direction starts horizontal, so the first step
    // moves x.
    S kText(m_pkHolder, uB_String("aaaa\nbbbb\ncccc\ndddd\neeee"), 0, 0, false);
    kText.SetTextWidth(30);
    kText.SetTextHeight(40);
    kText.SetAnimationActive(true);
    Pass(30);
    ASSERT_EQ(kText.CGUIText::GetRelXPos(), -1);
    // Turning first puts x and the width back to the horizontal home, then the text goes on
    // vertically with its full block height.
    kText.SetScrollVertical(true);
    EXPECT_EQ(kText.CGUIText::GetRelXPos(), 0);
    EXPECT_EQ(kText.CGUIText::GetTextWidth(), 30);
    EXPECT_TRUE(Scrolling(kText)) << "it goes on in the new direction";
    EXPECT_EQ(kText.GetTextHeight(), 40);
    EXPECT_GT(kText.CGUIText::GetTextHeight(), 40);
    // Stopping also restores the height, so neither direction's stretch remains.
    kText.SetAnimationActive(false);
    EXPECT_EQ(kText.CGUIText::GetTextHeight(), 40);
    EXPECT_EQ(kText.CGUIText::GetTextWidth(), 30);
}

// Printing clips to the visible box and gives the holder's clip back afterwards.
TEST_F(GUIScrollingTextTest, PrintingClipsToTheVisibleBoxAndRestoresTheClip)
{
    std::unique_ptr<S> pk = Make(cpcLong);
    pk->SetRelYPos(30);
    pk->SetAnimationActive(true);
    // Ten steps leave the text object at x -10.
    for (int i = 0; i < 10; ++i)
        Pass(30);
    // This is the clip the holder has before printing, which the print must give back.
    const CGUIRect kOuter(0, 0, 400, 300);
    m_pkGfx->SetCliprect(kOuter);
    m_pkFnt->m_akPrinted.clear();
    pk->PrintText();
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
    const PrintedLine_t& k = m_pkFnt->m_akPrinted[0];
    // Holder x 20 plus the text object's -10 gives the printed x.
    EXPECT_EQ(k.x, 20 - 10);
    EXPECT_EQ(k.text, cpcLong) << "the whole line, no ellipsis";
    // The clip is the visible box: holder (20, 10) plus the text at (0, 30), 100 wide and 20 high,
    // gives 20..120 by 40..60.
    ExpectRect(k.clip, 20, 40, 120, 60);
    CGUIRect kAfter;
    m_pkGfx->GetCliprect(kAfter);
    ExpectRect(kAfter, 0, 0, 400, 300);
}

TEST_F(GUIScrollingTextTest, CopiesAreIdleInTheSourcesVisibleBoxAndTurnedToRO0)
{
    // A plain CGUIText rotated by 90 and 50 wide, to show what a conversion keeps and what it
    // drops.
    CGUIText kPlain(m_pkHolder, uB_String("plain"), 3, 4, true);
    kPlain.SetRotation(CGUICommonEnums::RO_90);
    kPlain.SetTextWidth(50);
    // Converting keeps the string, width and position, but starts idle in manual mode with
    // rotation RO_0.
    S kFromPlain(kPlain);
    EXPECT_EQ(kFromPlain.GetAnimationMode(), S::SCROLL_MANUALLY);
    EXPECT_EQ(kFromPlain.GetRotation(), CGUICommonEnums::RO_0);
    EXPECT_EQ(Utf8(*kFromPlain.GetText()), "plain");
    EXPECT_EQ(kFromPlain.GetTextWidth(), 50);
    EXPECT_EQ(kFromPlain.GetRelXPos(), 3);

    // The source gets non-default interval and step, then moves one 45-ms step and is rotated, so
    // the copy has running state it could inherit.
    std::unique_ptr<S> pk = Make(cpcLong, S::SCROLL_CUT_TEXT_FOCUSED);
    pk->SetAnimationMode(S::SCROLL_MANUALLY);
    pk->SetScrollVertical(false);
    pk->SetAnimationInterval(45);
    pk->SetAnimationStepSize(3);
    pk->SetAnimationActive(true);
    Pass(45);
    pk->SetRotation(CGUICommonEnums::RO_180);
    std::unique_ptr<CGUIText> pkClone(pk->Clone());
    // Clone returns a CGUIText. The cast checks that the copy really is a scrolling text.
    S* pkCopy = dynamic_cast<S*>(pkClone.get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_FALSE(Scrolling(*pkCopy));
    EXPECT_EQ(pkCopy->GetRotation(), CGUICommonEnums::RO_0);
    EXPECT_EQ(pkCopy->GetAnimationInterval(), 45u);
    EXPECT_EQ(pkCopy->GetAnimationStepSize(), 3);
    // The copy takes the source's visible box (width 100, home 0), not its running 260-wide line
    // at x -3.
    EXPECT_EQ(OwnWidth(*pkCopy), 100);
    EXPECT_EQ(OwnX(*pkCopy), 0);
    EXPECT_TRUE(Scrolling(*pk)) << "the source goes on";
}

TEST_F(GUIScrollingTextTest, DestructionWhileScrollingLeavesNoTimerEntry)
{
    // Created with new, so it can be deleted while the timer still has it running.
    S* pk = new S(m_pkHolder, uB_String(cpcLong), 0, 0, true);
    pk->SetAnimationActive(true);
    ASSERT_TRUE(m_pkTimer->IsAnimating(pk));
    delete pk;
    EXPECT_FALSE(m_pkTimer->IsAnimating(pk));
    // A step after the delete. The text must no longer be reached through the timer.
    Pass(30);
}
}  // namespace
