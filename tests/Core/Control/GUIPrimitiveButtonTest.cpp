// The primitive button: the state table driven by real events, which child is shown, the label under the children, copies and the stream record.
#include "ButtonTestSupport.h"

#include "Control/GUIBaseButton.h"
#include "Control/GUIPrimitiveButton.h"
#include "GUIStreamingException.h"
#include "StreamRoundTrip.h"

#include <functional>
#include <vector>

namespace
{
// A primitive button at (20, 10), 100 x 40, with five click-through, unfocussable state children 11 to 15
// (standard, pressed, highlighted, grayed out, focused) and another button to take the focus.
class GUIPrimitiveButtonTest : public CButtonFixture
{
protected:
    // Every test starts with the button showing its standard child and the other button free to
    // take the focus.
    void SetUp() override
    {
        CButtonFixture::SetUp();
        m_pkButton = NewButton(false);
        m_pkButton->SetFocussable(true);  // a composite is not by default; a dialog's record says so
        // The other button covers 200 to 250 on both axes, so clicks at (225, 225) land on it.
        m_pkOther = new CGUIBaseButton(&Root(), 200, 200, 50, 50, uB_String(), CGUICommandPtr(), ID(6));
        Refresh();
    }
    // The button of ID 5 with its state children, not focussable itself. The children are looks only:
    // the pointer passes through them to the button; they may still take the focus by keys.
    CGUIPrimitiveButton* NewButton(bool bFocussableChildren)
    {
        CGUIPrimitiveButton* pkButton =
            new CGUIPrimitiveButton(&Root(), 20, 10, 100, 40, uB_String("Go"), Named("go"), ID(5));
        for (int i = 11; i <= 15; ++i)
        {
            // Each child covers the whole button at local (0, 0), so any pointer over the button
            // is also over a child. Click-through passes the pointer on to the button.
            CGUIObject* pk = new CGUIObject(pkButton, 0, 0, 100, 40, ID(i));
            pk->SetClickThrough(true);
            pk->SetFocussable(bFocussableChildren);
        }
        // The handles go in the order standard, pressed, highlighted, grayed out, focused, the
        // same order as IDs 11 to 15.
        pkButton->SetHandles(ID(11), ID(12), ID(13), ID(14), ID(15));
        return pkButton;
    }
    // "S", "P", "H", "G", "F" for each visible state child, in child order.
    std::string Shown()
    {
        static const char* const apc[] = {"S", "P", "H", "G", "F"};
        std::string k;
        for (int i = 11; i <= 15; ++i)
        {
            CGUIObject* pk = m_pkButton->GetObjectByID(ID(i), false);
            // A child that is missing counts as hidden.
            if (pk != nullptr && !pk->IsInvisible())
                k += apc[i - 11];
        }
        return k;
    }

    CGUIPrimitiveButton* m_pkButton = nullptr;
    CGUIBaseButton* m_pkOther = nullptr;
};

TEST_F(GUIPrimitiveButtonTest, RealEventsWalkTheStateTable)
{
    // A fresh button shows only its standard child.
    EXPECT_EQ(Shown(), "S");
    struct Step
    {
        const char* pcEvent;
        std::function<void()> kDo;
        CGUIPrimitiveButton::ButtonState_t eState;
        const char* pcShown;
    };
    typedef CGUIPrimitiveButton B;
    const auto Move = [&](int x, int y) { Mouse(ET_MOUSEMOVE, x, y); };
    const Step akSteps[] = {
        {"pointer enters", [&] { Move(30, 20); }, B::BUTTON_STATE_HIGHLIGHTED, "H"},
        {"button down", [&] { Mouse(ET_LBUTTONDOWN, 30, 20); }, B::BUTTON_STATE_PRESSED, "P"},
        {"button up over it", [&] { Mouse(ET_LBUTTONUP, 30, 20); }, B::BUTTON_STATE_HIGHLIGHTED, "H"},
        {"pointer leaves, focussed", [&] { Move(350, 150); }, B::BUTTON_STATE_FOCUSED, "F"},
        {"focus lost", [&] { ASSERT_TRUE(m_pkOther->RequestFocus()); }, B::BUTTON_STATE_STANDARD, "S"},
        {"focus gained", [&] { ASSERT_TRUE(m_pkButton->RequestFocus()); }, B::BUTTON_STATE_FOCUSED, "F"},
        {"pointer enters again", [&] { Move(30, 20); }, B::BUTTON_STATE_HIGHLIGHTED, "H"},
        {"grayed out", [&] { m_pkButton->SetGrayedOut(true); }, B::BUTTON_STATE_GRAYEDOUT, "G"},
        {"un-grayed: graying out took highlight and focus", [&] { m_pkButton->SetGrayedOut(false); },
         B::BUTTON_STATE_STANDARD, "S"},
        {"focus gained again", [&] { ASSERT_TRUE(m_pkButton->RequestFocus()); }, B::BUTTON_STATE_FOCUSED, "F"},
        {"grayed out again", [&] { m_pkButton->SetGrayedOut(true); }, B::BUTTON_STATE_GRAYEDOUT, "G"},
        {"un-grayed, then highlighted", [&] { m_pkButton->SetGrayedOut(false); Move(350, 150); Move(30, 20); },
         B::BUTTON_STATE_HIGHLIGHTED, "H"},
    };
    // Every step checks both the state and the one child that should be visible.
    for (const Step& k : akSteps)
    {
        SCOPED_TRACE(k.pcEvent);
        // Steps run in order and depend on one another: "focus lost" works only because the button
        // got the focus on "button down".
        k.kDo();
        EXPECT_EQ(m_pkButton->GetButtonState(), k.eState);
        EXPECT_EQ(Shown(), k.pcShown);
    }
}

// Hiding a state child that holds the focus makes the button lose the focus, whose state change
// comes back while the children are being shown and hidden: whatever the order, the button must end
// showing exactly the child of its final state.
TEST_F(GUIPrimitiveButtonTest, OnlyTheCurrentStatesChildIsShownWhenChildrenTakeTheFocus)
{
    typedef CGUIPrimitiveButton B;
    const auto Move = [&](int x, int y) { Mouse(ET_MOUSEMOVE, x, y); };
    bool bFocussableChildren = false;
    struct Step
    {
        const char* pcEvent;
        std::function<void()> kDo;
    };
    // Each start puts the focus on the other button first, then brings the button into the state.
    struct Start
    {
        B::ButtonState_t eState;
        std::vector<Step> akSteps;
    };
    const Start akStarts[] = {
        {B::BUTTON_STATE_STANDARD, {{"other clicked", [&] { Click(225, 225); }}}},
        {B::BUTTON_STATE_HIGHLIGHTED,
         {{"other clicked", [&] { Click(225, 225); }},
          {"pointer enters", [&] { Move(30, 20); }},
          {"focus moved up by key: onto the shown child if it takes it",
           [&] {
               // A visible child that can take the focus receives it from the key, and only the
               // highlighted child 13 is visible. Children that cannot take it leave the focus
               // going to the other button.
               Key(ET_KEYDOWN, GK_UP);
               EXPECT_EQ(Handler().GetFocussedObject(),
                         bFocussableChildren ? m_pkButton->GetObjectByID(ID(13), false) : m_pkOther);
           }}}},
        {B::BUTTON_STATE_PRESSED,
         {{"other clicked", [&] { Click(225, 225); }},
          {"pointer enters", [&] { Move(30, 20); }},
          {"button down", [&] { Mouse(ET_LBUTTONDOWN, 30, 20); }}}},
        {B::BUTTON_STATE_GRAYEDOUT,
         {{"other clicked", [&] { Click(225, 225); }},
          {"pointer enters", [&] { Move(30, 20); }},
          {"grayed out", [&] { m_pkButton->SetGrayedOut(true); }}}},
        {B::BUTTON_STATE_FOCUSED,
         {{"other clicked", [&] { Click(225, 225); }},
          {"button made focussable", [&] { m_pkButton->SetFocussable(true); }},
          {"button clicked", [&] { Click(30, 20); }},
          {"pointer leaves", [&] { Move(350, 150); }}}},
    };
    const Step akThen[] = {
        {"focus moved up by key", [&] { Key(ET_KEYDOWN, GK_UP); }},
        {"button down over it", [&] { Mouse(ET_LBUTTONDOWN, 30, 20); }},
        {"button up over it", [&] { Mouse(ET_LBUTTONUP, 30, 20); }},
        {"focus moved down by key", [&] { Key(ET_KEYDOWN, GK_DOWN); }},
        {"pointer enters", [&] { Move(30, 20); }},
        {"focus moved up by key again", [&] { Key(ET_KEYDOWN, GK_UP); }},
        {"pointer leaves", [&] { Move(350, 150); }},
        {"button down and up over it", [&] { Click(30, 20); }},
    };
    // The letter of Shown() for each state, in the enumeration's order.
    static const char* const apcChild[] = {"P", "H", "S", "G", "F"};
    for (bool b : {false, true})
    {
        bFocussableChildren = b;
        for (const Start& kStart : akStarts)
        {
            SCOPED_TRACE(std::string(bFocussableChildren ? "focussable" : "plain") + " children, start " +
                         apcChild[kStart.eState]);
            // Releasing the button away from the plot area first keeps a press from an earlier
            // start from carrying over to the new button.
            Mouse(ET_LBUTTONUP, 350, 150);
            delete m_pkButton;
            // Each start rebuilds the button, with children that can or cannot take the focus, so
            // no state remains from the previous start.
            m_pkButton = NewButton(bFocussableChildren);
            Refresh();
            const auto Check = [&](const Step& k) {
                SCOPED_TRACE(k.pcEvent);
                k.kDo();
                // After every single step, not only at the end, exactly the child of the current
                // state must be visible.
                EXPECT_EQ(Shown(), apcChild[m_pkButton->GetButtonState()]);
            };
            for (const Step& k : kStart.akSteps)
                Check(k);
            // The start steps must have reached the state they are named after before the shared
            // steps run.
            EXPECT_EQ(m_pkButton->GetButtonState(), kStart.eState);
            for (const Step& k : akThen)
                Check(k);
        }
    }
}

TEST_F(GUIPrimitiveButtonTest, UngrayingWhileFocussedOrPressedRestoresThatChild)
{
    Mouse(ET_LBUTTONDOWN, 30, 20);
    // The press also gave the button the focus, which the next steps rely on.
    ASSERT_TRUE(m_pkButton->IsPressed());
    m_pkButton->SetGrayedOut(false);  // no change of the object part: the state is recomputed
    EXPECT_EQ(Shown(), "P");
    Mouse(ET_MOUSEMOVE, 350, 150);
    // Leaving while still pressed, but focussed, shows the focused child.
    EXPECT_EQ(Shown(), "F") << "leaving while focussed";
    Mouse(ET_LBUTTONUP, 350, 150);
    m_pkButton->SetGrayedOut(false);
    // Un-graying after the release recomputes the state and keeps showing the focused child.
    EXPECT_EQ(Shown(), "F");
}

TEST_F(GUIPrimitiveButtonTest, ButtonUpWithoutHighlightGivesStandardEvenWhenFocussed)
{
    Handler().SetHighlightingDisabled(true);  // as on a touch screen
    Mouse(ET_LBUTTONDOWN, 30, 20);
    EXPECT_EQ(Shown(), "P");
    Mouse(ET_LBUTTONUP, 30, 20);
    EXPECT_TRUE(m_pkButton->IsFocussed());
    // Without highlighting, button up goes to standard, not focused, although the button keeps the
    // focus.
    EXPECT_EQ(Shown(), "S");
    // The handler setting is switched back after the check.
    Handler().SetHighlightingDisabled(false);
}

TEST_F(GUIPrimitiveButtonTest, ClicksQueueTheCommandAndAreNotTaken)
{
    CProbeComposite* pkPanel = Group("panel", &Root(), 0, 100, 200, 100, 2);
    // The inner button sits 10 px into the panel, at 10 to 60 and 110 to 140 in root coordinates,
    // so (20, 120) hits it.
    CGUIPrimitiveButton* pkInner = new CGUIPrimitiveButton(pkPanel, 10, 10, 50, 30, Txt(3), Named("inner"), ID(7));
    Refresh();
    m_kLog.Take();
    Click(30, 20);
    Click(20, 120);
    // Both clicks only queue their commands, which run in click order.
    EXPECT_EQ(RunQueued(), std::vector<std::string>({"go", "inner"}));
    const std::vector<std::string> ak = m_kLog.Take();
    // The panel still logs the click it passed on, so the inner button did not take the event.
    EXPECT_NE(std::find(ak.begin(), ak.end(), "panel.Click(20,120)"), ak.end());
    // Txt(3) resolves to "Go", the label text the inner button shows.
    EXPECT_EQ(Utf8(*pkInner->GetLabel()->GetText()), "Go");
}

TEST_F(GUIPrimitiveButtonTest, SetButtonStateShowsOnlyWhatItFindsInItsSubtree)
{
    // Outside the subtree: an object of ID 16 beside the button.
    CGUIObject* pkOutside = new CGUIObject(&Root(), 300, 10, 10, 10, ID(16));
    // Each case starts with all five children and the outside object visible, then sets the
    // handles.
    struct Case
    {
        const char* pcName;
        int aiIDs[5];  // standard, pressed, highlighted, grayed out, focused
        const char* pcShown;
    };
    const Case akCases[] = {
        {"all NO_HANDLE: nothing changes", {0, 0, 0, 0, 0}, "SPHGF"},
        {"standard child unknown: the others hidden, 11 untouched", {99, 12, 13, 14, 15}, "S"},
        {"standard child outside: the others hidden, 11 untouched", {16, 12, 13, 14, 15}, "S"},
        {"focused child missing: the standard one shown", {11, 12, 13, 14, 0}, "SF"},
        {"all known", {11, 12, 13, 14, 15}, "S"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        for (int i = 11; i <= 15; ++i)
            m_pkButton->GetObjectByID(ID(i), false)->SetInvisible(false);
        pkOutside->SetInvisible(false);
        m_pkButton->SetHandles(ID(k.aiIDs[0]), ID(k.aiIDs[1]), ID(k.aiIDs[2]), ID(k.aiIDs[3]), ID(k.aiIDs[4]));
        EXPECT_EQ(Shown(), k.pcShown);
        // Setting handles never hides an object outside the button, even when a handle names it.
        EXPECT_FALSE(pkOutside->IsInvisible());
    }
    ObjectHandle_t ae[5];
    m_pkButton->GetHandles(ae[0], ae[1], ae[2], ae[3], ae[4]);
    // The handles of the last case stay in place.
    EXPECT_EQ(ae[1], ID(12));
}

TEST_F(GUIPrimitiveButtonTest, TheLabelIsDrawnUnderTheChildren)
{
    CGUIPrimitiveButton* pkButton =
        new CGUIPrimitiveButton(&Root(), 20, 10, 100, 40, uB_String("Go"), CGUICommandPtr(), ID(8));
    // A colour no other object uses, so the label's draw record can be found.
    pkButton->GetLabel()->SetTextColor(0xFF0A0B0C, 0xFF0A0B0C, 0xFF0A0B0C, 0xFF0A0B0C);
    CGUIBaseButton* pkLook = new CGUIBaseButton(pkButton, 0, 0, 100, 40, uB_String(), CGUICommandPtr(), ID(21));
    pkButton->SetHandles(ID(21), NO_HANDLE, NO_HANDLE, NO_HANDLE, NO_HANDLE);
    // The fixture's button lies at the same place and is hidden, so its draws do not mix in.
    m_pkButton->SetInvisible(true);
    Refresh();
    m_pkDraw->SetRedrawRect(CGUIRect(0, 0, 400, 300));
    m_pkDraw->Take();
    pkButton->HandleDraw(CGUIRect(0, 0, 400, 300));
    const std::vector<std::string> ak = m_pkDraw->Take();
    const auto itLabel = std::find(ak.begin(), ak.end(), "color FF0A0B0C");
    const auto itLook = std::find(ak.begin(), ak.end(), "fill 40,10,100,50");
    ASSERT_NE(itLabel, ak.end());
    ASSERT_NE(itLook, ak.end());
    // The label's record comes before the look's fill, so the child is drawn over the label.
    EXPECT_LT(itLabel - ak.begin(), itLook - ak.begin());
    // Setting the child as the standard handle leaves it visible.
    EXPECT_FALSE(pkLook->IsInvisible());
}

TEST_F(GUIPrimitiveButtonTest, ConstructorsAndCopies)
{
    CTraceCapture kTrace;
    CGUIPrimitiveButton kBad(&Root(), CGUIRect(0, 0, 10, 10), Txt(9999), CGUICommandPtr(), ID(30));
    EXPECT_EQ(kBad.GetLabel(), nullptr);
    // An out-of-range text ID gives no label and one error trace.
    EXPECT_EQ(kTrace.Count("ERROR: CGUIPrimitiveButton::CGUIPrimitiveButton: The given text ID is out of range.\n"), 1u);
    CGUIPrimitiveButton kDummy(&Root(), CGUIRect(0, 0, 10, 10), DUMMY_TEXT, CGUICommandPtr(), ID(31));
    // DUMMY_TEXT and an empty string also give no label.
    EXPECT_EQ(kDummy.GetLabel(), nullptr);
    CGUIPrimitiveButton kEmpty(&Root(), CGUIRect(0, 0, 10, 10), uB_String(), CGUICommandPtr(), ID(32));
    EXPECT_EQ(kEmpty.GetLabel(), nullptr);

    CGUIPrimitiveButton kHandles(&Root(), 5, 6, Txt(4), Named("h"), ID(11), ID(12), ID(13), ID(14), ID(15), ID(33));
    // The constructor with a position and handles but no size gives a width of 0 and a centred
    // label.
    EXPECT_EQ(kHandles.GetWidth(), 0);
    EXPECT_EQ(kHandles.GetID(), ID(33));
    ASSERT_NE(kHandles.GetLabel(), nullptr);
    EXPECT_EQ(kHandles.GetLabel()->GetHorAlign(), CGUIText::H_CENTERED);
    ObjectHandle_t ae[5];
    kHandles.GetHandles(ae[0], ae[1], ae[2], ae[3], ae[4]);
    EXPECT_EQ(ae[0], ID(11));
    EXPECT_EQ(ae[4], ID(15));

    Mouse(ET_LBUTTONDOWN, 30, 20);
    // The copy is made while the original is pressed. The copy starts standard, without the
    // command, and with a label of its own.
    CGUIPrimitiveButton kCopy(*m_pkButton);
    EXPECT_EQ(kCopy.GetButtonState(), CGUIPrimitiveButton::BUTTON_STATE_STANDARD);
    EXPECT_FALSE(kCopy.GetCommand());
    ASSERT_NE(kCopy.GetLabel(), nullptr);
    EXPECT_EQ(Utf8(*kCopy.GetLabel()->GetText()), "Go");
    EXPECT_EQ(kCopy.GetLabel()->GetContainingObject(), &kCopy);
    kCopy.GetHandles(ae[0], ae[1], ae[2], ae[3], ae[4]);
    EXPECT_EQ(ae[2], ID(13));

    // Assignment copies the label but not the command, and the copied label belongs to the target.
    kEmpty = kHandles;
    EXPECT_FALSE(kEmpty.GetCommand());
    ASSERT_NE(kEmpty.GetLabel(), nullptr);
    EXPECT_EQ(Utf8(*kEmpty.GetLabel()->GetText()), "Stop");
    EXPECT_EQ(kEmpty.GetLabel()->GetContainingObject(), &kEmpty);
    // Assigning a button without a label removes the target's label.
    kEmpty = kDummy;
    EXPECT_EQ(kEmpty.GetLabel(), nullptr);
    // Self-assignment keeps the ID 31 taken over from kDummy.
    kEmpty = kEmpty;
    EXPECT_EQ(kEmpty.GetID(), ID(31));
}

TEST_F(GUIPrimitiveButtonTest, StreamsCarryChildrenCommandLabelAndIDs)
{
    // A width of 77 only on child 13 shows that each child is streamed with its own attributes.
    m_pkButton->GetObjectByID(ID(13), false)->SetWidth(77);
    for (bool bGrayed : {false, true})
    {
        m_pkButton->SetGrayedOut(bGrayed);
        // The original's drawing is recorded once for each grayed state and compared with every
        // button read back.
        const std::vector<std::string> akDrawn = Draw(*m_pkButton);
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + (bGrayed ? " grayed" : ""));
            std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *m_pkButton);
            CGUIPrimitiveButton* pkButton = dynamic_cast<CGUIPrimitiveButton*>(pkRead.get());
            ASSERT_NE(pkButton, nullptr);
            EXPECT_EQ(pkButton->GetNumberOfChildren(), 5u);
            EXPECT_EQ(NameOf(pkButton->GetCommand()), "go");
            ASSERT_NE(pkButton->GetLabel(), nullptr);
            EXPECT_EQ(Utf8(*pkButton->GetLabel()->GetText()), "Go");
            EXPECT_EQ(pkButton->GetLabel()->GetContainingObject(), pkButton);
            EXPECT_EQ(pkButton->GetObjectByID(ID(13), false)->GetWidth(), 77);
            EXPECT_EQ(pkButton->GetButtonState(), bGrayed ? CGUIPrimitiveButton::BUTTON_STATE_GRAYEDOUT
                                                          : CGUIPrimitiveButton::BUTTON_STATE_STANDARD);
            // After reading, the child of the read state is visible and the pressed child is
            // hidden.
            EXPECT_FALSE(pkButton->GetObjectByID(bGrayed ? ID(14) : ID(11), false)->IsInvisible());
            EXPECT_TRUE(pkButton->GetObjectByID(ID(12), false)->IsInvisible());
            // The root takes the read button so it can draw. The button is then deleted directly,
            // because the unique_ptr has let go of it.
            Root().AddObject(pkRead.release());
            EXPECT_EQ(Draw(*pkButton), akDrawn);
            delete pkButton;
        }
    }

    const StreamFormat kXml = AllStreamFormats()[0];
    for (int iVersion : {0, 2})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes =
            StreamOut(kXml, [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(iVersion, "ClassVersion"); });
        CGUIPrimitiveButton kButton;
        EXPECT_THROW(StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { kButton.ReadFromStream(); }),
                     CGUIStreamingException);
    }
}

}  // namespace
