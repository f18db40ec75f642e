// The edit control driven by key, character and pointer events through the event handler: filter, intermittent characters, maximum length, keys, blinking, focus, scrolling and notifications.
#include "Control/GUIEdit.h"
#include "EditTestSupport.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "ValueBarTestSupport.h"

#include <clocale>

namespace
{
// Fixture for edits placed inside a probed composite parent, so the probe log shows which events
// travel from the edit up to its parent; Take drains the log between checks.
class GUIEditTest : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        // The parent covers 300 x 200 at the root's origin and has ID 2, which the text-changed
        // observers later report as the sender.
        m_pkParent = new TProbe<CGUICompositeObject>(m_kProbes, "parent", &Root(), 0, 0, 300, 200, ID(2));
    }
    // An edit at (20, 40), w x 30, focussed.
    CGUIEdit* Edit(CGUIEdit::AcceptedChars_t eAccepted = CGUIEdit::AC_ALL, float w = 200, const char* pcText = "")
    {
        // The edit is built and then focussed, and Take discards the probe entries these two steps
        // produced, so later checks see only what the test itself causes.
        CGUIEdit* pk = new CGUIEdit(m_pkParent, 20, 40, w, 30, uB_String(pcText), eAccepted, ID(9));
        EXPECT_TRUE(pk->RequestFocus());
        m_kProbes.Take();
        return pk;
    }
    void Char(uB_UInt uiKey, GUIKeyIdentifier_t eKey = GK_NONE)
    {
        // The character code travels in the event; the key identifier stays GK_NONE except for
        // intermittent characters, which pass GK_INTERMIT.
        CGUIKeyboardEvent kEvent(ET_CHAR, uiKey, eKey, 0);
        Handler().HandleEvent(&kEvent);
    }
    void Type(const char* pc)
    {
        // Each byte becomes one ET_CHAR event, cast through unsigned char first so a byte above
        // 127 cannot sign-extend into a huge code.
        for (; *pc != 0; ++pc)
            Char(static_cast<unsigned char>(*pc));
    }
    void KeyDown(GUIKeyIdentifier_t eKey, uB_UInt uiModifiers = 0)
    {
        // Key-down events carry no character code, only the key and the modifier mask.
        CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, eKey, uiModifiers);
        Handler().HandleEvent(&kEvent);
    }
    void Pointer(EventType_t eType, int x, int y, uB_UInt uiModifiers = 0)
    {
        // The flag after the coordinates is true for every type except ET_LBUTTONUP, so a move
        // sent between a press and its release goes out with it set.
        CGUIMouseEvent kEvent(eType, x, y, eType != ET_LBUTTONUP, false, uiModifiers, 0.0f);
        Handler().HandleEvent(&kEvent);
    }
    static std::string TextOf(const CGUIEdit& k) { return Utf8(*k.GetLabel()->GetText()); }
    // Cursor, selection start and end.
    static std::vector<uB_UInt> Marks(const CGUIEdit& k)
    {
        const CGUIEditableText& r = *k.GetLabel();
        // The order matches the test tables: cursor, selection start, selection end; without a
        // selection all three are equal, as in {3, 3, 3}.
        return {r.GetCursorIndex(), r.GetSelStartIndex(), r.GetSelEndIndex()};
    }

    CProbeLog m_kProbes;
    TProbe<CGUICompositeObject>* m_pkParent = nullptr;
};

TEST_F(GUIEditTest, TheFilterClassifiesUnicodeWhateverTheLocale)
{
    // The "C" locale is forced so the expected results for Cyrillic, Arabic and Latin-1 characters
    // must hold even under a locale that knows nothing about them.
    std::setlocale(LC_ALL, "C");
    struct Case_t
    {
        CGUIEdit::AcceptedChars_t eAccepted;
        uB_UInt uiKey;
        bool bTaken;
        const char* pcWhat;
    };
    // Each case sends one character to a fresh, empty edit and expects a length of 1 if it was
    // taken, 0 if not; even AC_ALL refuses 0x10041 and control code 31, and the cast 9 is a value
    // outside the listed filters.
    const Case_t akCases[] = {
        {CGUIEdit::AC_DIGITS, '7', true, "a digit"},
        {CGUIEdit::AC_DIGITS, 'a', false, "a letter"},
        {CGUIEdit::AC_DIGITS, ' ', false, "a space"},
        {CGUIEdit::AC_DIGITS, 0x663, false, "an Arabic-Indic digit"},
        {CGUIEdit::AC_LETTERS, 'q', true, "a Latin letter"},
        {CGUIEdit::AC_LETTERS, ' ', true, "a space"},
        {CGUIEdit::AC_LETTERS, 0xE9, true, "a Latin-1 letter"},
        {CGUIEdit::AC_LETTERS, 0x416, true, "a Cyrillic letter"},
        {CGUIEdit::AC_LETTERS, 0x628, true, "an Arabic letter"},
        {CGUIEdit::AC_LETTERS, '4', false, "a digit"},
        {CGUIEdit::AC_LETTERS, '!', false, "punctuation"},
        {CGUIEdit::AC_LETTERS, 0xD7, false, "the multiplication sign"},
        {CGUIEdit::AC_ALPHANUMERIC, '4', true, "a digit"},
        {CGUIEdit::AC_ALPHANUMERIC, ' ', true, "a space"},
        {CGUIEdit::AC_ALPHANUMERIC, 0x436, true, "a Cyrillic letter"},
        {CGUIEdit::AC_ALPHANUMERIC, '-', false, "a hyphen"},
        {CGUIEdit::AC_ALL, '!', true, "punctuation"},
        {CGUIEdit::AC_ALL, 0x10041, false, "a code beyond one UTF-16 unit"},
        {CGUIEdit::AC_ALL, 31, false, "a control code"},
        {CGUIEdit::AC_NONE, 'a', false, "a letter"},
        {static_cast<CGUIEdit::AcceptedChars_t>(9), 'a', false, "an unknown filter"},
    };
    for (const Case_t& c : akCases)
    {
        CGUIEdit* pk = Edit(c.eAccepted);
        Char(c.uiKey);
        EXPECT_EQ(pk->GetLabel()->GetText()->GetLength(), c.bTaken ? 1u : 0u) << c.pcWhat << " with filter " << c.eAccepted;
        // Taken or not, the character goes on to the parent.
        const std::vector<std::string> akParent = m_kProbes.Take();
        // The expected entry reads like "parent.Char(55,0,0)" for '7', so this check fails if the
        // edit swallows the event.
        EXPECT_NE(std::find(akParent.begin(), akParent.end(), "parent.Char(" + std::to_string(c.uiKey) + ",0,0)"),
                  akParent.end());
        delete pk;
    }
}

TEST_F(GUIEditTest, AnIntermittentCharacterIsReplacedByTheNext)
{
    // The digits filter makes the point: 'x' and 'y' would be refused if they were ordinary
    // characters.
    CGUIEdit* pk = Edit(CGUIEdit::AC_DIGITS);
    Type("1");
    // An intermittent character is inserted provisionally; the next character, intermittent or
    // ordinary, overwrites it instead of being appended.
    Char('x', GK_INTERMIT);
    EXPECT_EQ(TextOf(*pk), "1x") << "accepted although the filter refuses it";
    Char('y', GK_INTERMIT);
    EXPECT_EQ(TextOf(*pk), "1y") << "a second one replaces the first";
    Char('5');
    EXPECT_EQ(TextOf(*pk), "15") << "an ordinary character replaces it too";
    Char('6');
    EXPECT_EQ(TextOf(*pk), "156");
}

TEST_F(GUIEditTest, TheMaximumLengthRefusesOrCutsWhatWouldExceedIt)
{
    CGUIEdit* pk = Edit();
    // With a maximum of 3, typing "abcd" keeps "abc": the fourth character is refused, and nothing
    // already typed is pushed out.
    pk->SetMaxLength(3);
    Type("abcd");
    EXPECT_EQ(TextOf(*pk), "abc");
    // Shift+Home selects all three characters, so 'x' replaces them and fits even though the text
    // was at its limit.
    KeyDown(GK_HOME, CGUIEvent::GKM_SHIFT);
    Char('x');
    EXPECT_EQ(TextOf(*pk), "x") << "a selection makes room";

    // The limit is raised first so "abcd" is set whole; lowering it to 2 afterwards cuts the
    // existing text down to "ab".
    pk->SetMaxLength(1000);
    pk->SetTextString(uB_String("abcd"));
    pk->SetMaxLength(2);
    EXPECT_EQ(TextOf(*pk), "ab");
    pk->SetMaxLength(4);
    // Text that is set or inserted beyond the limit is cut rather than refused: "abcdef" becomes
    // "abcd", and "xyz" inserted after "ab" under a limit of 4 keeps only "xy".
    pk->SetTextString(uB_String("abcdef"));
    EXPECT_EQ(TextOf(*pk), "abcd");
    pk->SetTextString(uB_String("ab"));
    pk->InsertTextString(uB_String("xyz"));
    EXPECT_EQ(TextOf(*pk), "abxy");
    // A negative limit is clamped to 0, which empties the text and refuses every character typed
    // afterwards.
    pk->SetMaxLength(-5);
    EXPECT_EQ(pk->GetMaxLength(), 0);
    EXPECT_EQ(TextOf(*pk), "");
    Type("a");
    EXPECT_EQ(TextOf(*pk), "");
}

TEST_F(GUIEditTest, KeysMoveSelectAndDeleteAndAlwaysReachTheParent)
{
    // The edit starts as "hello"; End moves the cursor to 5 before the table runs.
    CGUIEdit* pk = Edit(CGUIEdit::AC_ALL, 200, "hello");
    KeyDown(GK_END);
    struct Step_t
    {
        GUIKeyIdentifier_t eKey;
        uB_UInt uiModifiers;
        const char* pcText;
        std::vector<uB_UInt> aMarks;
    };
    const uB_UInt S = CGUIEvent::GKM_SHIFT;
    // Each step presses one key, then checks the text and the marks. Traces: Shift+Home from 3
    // gives {0, 0, 3}; a plain Right with a selection jumps to its end, 3; a plain Left jumps to
    // its start; Escape drops the selection and leaves the cursor at 5; Shift+Up from 5 gives {4,
    // 4, 5}, and Backspace then deletes only that selection. Down, Tab and Paste change nothing.
    const Step_t akSteps[] = {
        {GK_LEFT, 0, "hello", {4, 4, 4}},
        {GK_LEFT, 0, "hello", {3, 3, 3}},
        {GK_HOME, S, "hello", {0, 0, 3}},
        {GK_RIGHT, S, "hello", {1, 1, 3}},
        {GK_RIGHT, 0, "hello", {3, 3, 3}},
        {GK_LEFT, S, "hello", {2, 2, 3}},
        {GK_LEFT, 0, "hello", {2, 2, 2}},
        {GK_RIGHT, S, "hello", {3, 2, 3}},
        {GK_END, S, "hello", {5, 2, 5}},
        {GK_ESCAPE, 0, "hello", {5, 5, 5}},
        {GK_UP, S, "hello", {4, 4, 5}},
        {GK_BACKSPACE, 0, "hell", {4, 4, 4}},
        {GK_BACKSPACE, 0, "hel", {3, 3, 3}},
        {GK_DOWN, 0, "hel", {3, 3, 3}},
        {GK_HOME, 0, "hel", {0, 0, 0}},
        {GK_DELETE, 0, "el", {0, 0, 0}},
        {GK_RIGHT, S, "el", {1, 0, 1}},
        {GK_DELETE, 0, "l", {0, 0, 0}},
        {GK_TAB, 0, "l", {0, 0, 0}},
        {GK_PASTE, 0, "l", {0, 0, 0}},
    };
    for (const Step_t& c : akSteps)
    {
        KeyDown(c.eKey, c.uiModifiers);
        EXPECT_EQ(TextOf(*pk), c.pcText) << "key " << c.eKey << " modifiers " << c.uiModifiers;
        EXPECT_EQ(Marks(*pk), c.aMarks) << "key " << c.eKey << " modifiers " << c.uiModifiers;
        const std::vector<std::string> akParent = m_kProbes.Take();
        // The parent must log "parent.KeyDown(key,modifiers)" for every step, including keys the
        // edit handled itself.
        EXPECT_NE(std::find(akParent.begin(), akParent.end(),
                            "parent.KeyDown(" + std::to_string(c.eKey) + "," + std::to_string(c.uiModifiers) + ")"),
                  akParent.end());
    }
    // Backspace at the start and Delete at the end change nothing but still redraw.
    Invalidated();
    KeyDown(GK_BACKSPACE);
    EXPECT_EQ(TextOf(*pk), "l");
    EXPECT_GT(Invalidated(), 0u);
    KeyDown(GK_END);
    Invalidated();
    KeyDown(GK_DELETE);
    EXPECT_EQ(TextOf(*pk), "l");
    EXPECT_GT(Invalidated(), 0u);
    // The action key ends editing: the edit is no longer focussable.
    KeyDown(GK_ACTION);
    EXPECT_FALSE(pk->GetFocussableFlag());
}

TEST_F(GUIEditTest, TheCursorBlinksEvery500MsInvalidatingOnlyItsRectangle)
{
    // Edit focusses the new edit, which starts the blinking with the cursor shown.
    CGUIEdit* pk = Edit(CGUIEdit::AC_ALL, 200, "ab");
    CGUIEditableText& rkText = *pk->GetLabel();
    EXPECT_TRUE(rkText.IsCursorVisible()) << "the focus starts the blinking";
    Refresh();
    // After Refresh and the reset the invalidation list is empty, so any entry found later comes
    // from the blink.
    m_pkDraw->ResetInvalidation();
    const CGUIRect kCursor = rkText.GetCursorAbsRect();
    // At 499 ms nothing has changed yet; the 500th ms hides the cursor and invalidates exactly one
    // rectangle, the cursor's own, and a further 500 ms shows it again.
    Tick(499);
    EXPECT_TRUE(rkText.IsCursorVisible());
    EXPECT_EQ(m_pkDraw->GetInvalidatedRectList().GetQuantity(), 0u);
    Tick(1);
    EXPECT_FALSE(rkText.IsCursorVisible());
    CGUIRect kInvalid;
    ASSERT_TRUE(m_pkDraw->GetInvalidatedRectList().GetFirst(kInvalid));
    EXPECT_EQ(m_pkDraw->GetInvalidatedRectList().GetQuantity(), 1u);
    EXPECT_EQ(RectText(kInvalid), RectText(kCursor));
    Tick(500);
    EXPECT_TRUE(rkText.IsCursorVisible());
    // Drawing puts the cursor over the text, in the text colour.
    rkText.SetTextColorStandard(0xFF0000FFu);
    Refresh();
    // Redraw and clip rectangles of 400 x 300 contain the whole edit at (20, 40), and Take clears
    // the recorder so akDrawn holds only what DoDraw issued; its last command must fill the cursor
    // rectangle.
    m_pkDraw->SetRedrawRect(CGUIRect(0, 0, 400, 300));
    m_pkDraw->SetCliprect(CGUIRect(0, 0, 400, 300));
    m_pkDraw->Take();
    pk->DoDraw();
    const std::vector<std::string> akDrawn = m_pkDraw->Take();
    ASSERT_FALSE(akDrawn.empty());
    EXPECT_EQ(akDrawn.back(), "fill " + RectText(kCursor));
}

TEST_F(GUIEditTest, LosingTheFocusResetsTheCursorOnlyWhenAsked)
{
    // The same scenario runs with and without the reset, and SCOPED_TRACE labels any failure with
    // the mode.
    for (const bool bReset : {true, false})
    {
        SCOPED_TRACE(bReset ? "reset" : "keep");
        CGUIEdit* pk = Edit(CGUIEdit::AC_ALL, 200, "");
        pk->SetResetCursorWhenFocusLost(bReset);
        // "abc" followed by Shift+Left leaves the cursor at 2 with a selection running from 2 to 3
        // before the focus moves away.
        Type("abc");
        KeyDown(GK_LEFT, CGUIEvent::GKM_SHIFT);
        CGUIEdit* pkOther = new CGUIEdit(m_pkParent, 20, 100, 100, 30, uB_String(), CGUIEdit::AC_ALL, ID(10));
        // Focussing a second edit takes the focus from the first, which drops the selection in
        // both modes; only with the reset does the cursor also go back to 0 and hide, otherwise it
        // stays at 2.
        ASSERT_TRUE(pkOther->RequestFocus());
        CGUIEditableText& rkText = *pk->GetLabel();
        EXPECT_FALSE(rkText.HasSelection());
        EXPECT_EQ(rkText.GetCursorIndex(), bReset ? 0u : 2u);
        EXPECT_EQ(rkText.IsCursorVisible(), !bReset);
        const bool bVisible = rkText.IsCursorVisible();
        Tick(500);
        // Without the reset the blinking goes on, so 500 ms later visibility has flipped from what
        // it was; with the reset the cursor stays hidden.
        EXPECT_EQ(rkText.IsCursorVisible(), bReset ? false : !bVisible) << "blinking stops only with the reset";
        delete pkOther;
        delete pk;
    }
}

TEST_F(GUIEditTest, TheTextScrollsSoThatTheCursorStaysVisible)
{
    // An edit 50 wide cannot show ten characters, so the text has to be shifted left to keep the
    // cursor in view.
    CGUIEdit* pk = Edit(CGUIEdit::AC_ALL, 50);
    CGUIEditableText& rkText = *pk->GetLabel();
    Type("abcdefghij");
    const CGUIRect kCursor = rkText.GetCursorAbsRect();
    EXPECT_GE(kCursor.GetX1(), pk->GetAbsXPos());
    EXPECT_LE(kCursor.GetX2(), pk->GetAbsXPosREdge());
    // The relative x is 50 minus the text width, which puts the text's end at the edit's right
    // edge; a text 100 wide, for example, would stand at -50.
    EXPECT_EQ(rkText.GetRelXPos(), 50 - rkText.GetTextWidth()) << "the end of the text at the right edge";
    KeyDown(GK_HOME);
    EXPECT_EQ(rkText.GetRelXPos(), 0);
    // Seven Rights move the cursor to index 7, still beyond the 50 pixels from the start, so the
    // text stays shifted left while the cursor rectangle remains inside the edit.
    for (int i = 0; i < 7; ++i)
        KeyDown(GK_RIGHT);
    const CGUIRect kMiddle = rkText.GetCursorAbsRect();
    EXPECT_GE(kMiddle.GetX1(), pk->GetAbsXPos());
    EXPECT_LE(kMiddle.GetX2(), pk->GetAbsXPosREdge());
    EXPECT_LT(rkText.GetRelXPos(), 0);
}

TEST_F(GUIEditTest, TextChangesReachTheObserversAndTheDataPool)
{
    CGUIEdit* pk = Edit();
    std::vector<std::string> akLog;
    CLoggingObserver kObserver(akLog, "text");
    pk->AddTextChangedObserver(&kObserver);
    // The edit is registered under DP(1) and pending notifications are processed once, before any
    // text changes.
    CGUIDataPool::Register(DP(1), pk);
    CGUIDataPool::ProcessNotifications();
    Type("ab");
    KeyDown(GK_BACKSPACE);
    pk->SetTextString(uB_String("set"));
    // The observers hear the edit's parent (ID 2) as the sender.
    EXPECT_EQ(akLog, (std::vector<std::string>{"text value a from 2", "text value ab from 2", "text value a from 2",
                                               "text value set from 2"}));
    CGUIValue kPooled;
    // The pool ends up holding "set", so both typed changes and a programmatic SetTextString reach
    // it.
    CGUIDataPool::Get(DP(1), kPooled, 0, 0);
    EXPECT_EQ(Utf8(kPooled.ToString()), "set");
    KeyDown(GK_LEFT);
    EXPECT_EQ(akLog.size(), 4u) << "moving the cursor changes no text";
    // Once the observer is removed, typing "x" adds nothing and the log stays at four entries.
    pk->RemoveTextChangedObserver(&kObserver);
    Type("x");
    EXPECT_EQ(akLog.size(), 4u);
}

TEST_F(GUIEditTest, ThePointerPlacesTheCursorExtendsAndSelectsAll)
{
    CGUIEdit* pk = Edit(CGUIEdit::AC_ALL, 200, "abcdef");
    // Characters are 10 wide from x 20: a press on c's middle puts the cursor behind it.
    Pointer(ET_LBUTTONDOWN, 45, 50);
    Pointer(ET_LBUTTONUP, 45, 50);
    EXPECT_EQ(Marks(*pk), (std::vector<uB_UInt>{3, 3, 3}));
    // The timer moves on 1000 ms between gestures so that consecutive presses are not taken as a
    // double click; only the final pair, 50 ms apart, is.
    m_pkTimer->m_uiNow += 1000;
    // A shift press at 24 falls in 'a' (20..30), left of its middle at 25, so it maps to 0; the
    // selection runs from there to the old cursor at 3.
    Pointer(ET_LBUTTONDOWN, 24, 50, CGUIEvent::GKM_SHIFT);
    Pointer(ET_LBUTTONUP, 24, 50, CGUIEvent::GKM_SHIFT);
    EXPECT_EQ(Marks(*pk), (std::vector<uB_UInt>{0, 0, 3})) << "shift extends from the cursor";
    m_pkTimer->m_uiNow += 1000;
    // The press at 35 is b's middle and maps to 2; the drag ends at 65, the middle of 'e'
    // (60..70), which maps to 5, giving cursor 5 and selection 2..5.
    Pointer(ET_LBUTTONDOWN, 35, 50);
    Pointer(ET_MOUSEMOVE, 65, 50);
    Pointer(ET_LBUTTONUP, 65, 50);
    EXPECT_EQ(Marks(*pk), (std::vector<uB_UInt>{5, 2, 5})) << "a drag selects";
    m_pkTimer->m_uiNow += 1000;
    Pointer(ET_LBUTTONDOWN, 30, 50);
    Pointer(ET_LBUTTONUP, 30, 50);
    m_pkTimer->m_uiNow += 50;
    // Two presses at 30 only 50 ms apart form a double click, which selects all six characters and
    // puts the cursor at 6.
    Pointer(ET_LBUTTONDOWN, 30, 50);
    Pointer(ET_LBUTTONUP, 30, 50);
    EXPECT_EQ(Marks(*pk), (std::vector<uB_UInt>{6, 0, 6})) << "a double click selects all";
    EXPECT_EQ(Utf8(pk->GetSelectedTextString()), "abcdef");
    // DeleteSelectedTextString returns the text it removed and leaves the edit empty.
    EXPECT_EQ(Utf8(pk->DeleteSelectedTextString()), "abcdef");
    EXPECT_EQ(TextOf(*pk), "");
}

TEST_F(GUIEditTest, AnUnfocussableEditNeitherMovesTheCursorNorSelects)
{
    CGUIEdit* pk = Edit(CGUIEdit::AC_ALL, 200, "abcdef");
    KeyDown(GK_HOME);
    pk->SetFocussable(false);
    m_kProbes.Take();
    // With the edit no longer focussable, neither the press nor the double click at 45 is taken:
    // the cursor stays at 0, and the parent logs both events.
    Pointer(ET_LBUTTONDOWN, 45, 50);
    Pointer(ET_LBUTTONUP, 45, 50);
    m_pkTimer->m_uiNow += 50;
    Pointer(ET_LBUTTONDOWN, 45, 50);
    Pointer(ET_LBUTTONUP, 45, 50);
    EXPECT_EQ(Marks(*pk), (std::vector<uB_UInt>{0, 0, 0}));
    const std::vector<std::string> akParent = m_kProbes.Take();
    EXPECT_NE(std::find(akParent.begin(), akParent.end(), "parent.ButtonDown(45,50)"), akParent.end())
        << "the press is not taken";
    EXPECT_NE(std::find(akParent.begin(), akParent.end(), "parent.DoubleClick(45,50)"), akParent.end())
        << "nor the double click";
    m_pkTimer->m_uiNow += 1000;
    // A press at 25, a's middle, maps to 1 and the drag to 45 maps to 3; the cursor moves there
    // but no selection forms.
    Pointer(ET_LBUTTONDOWN, 25, 50);
    Pointer(ET_MOUSEMOVE, 45, 50);
    Pointer(ET_LBUTTONUP, 45, 50);
    EXPECT_EQ(Marks(*pk), (std::vector<uB_UInt>{3, 3, 3})) << "a drag only moves the cursor";
}

TEST_F(GUIEditTest, LabelsReplaceTheTextButTheTextInUseStays)
{
    CGUIEdit* pk = Edit(CGUIEdit::AC_ALL, 200, "keep");
    CGUIEditableText* pkText = pk->GetLabel();
    // Passing the label already in use keeps the same object and its text.
    pk->SetLabel(pkText);
    ASSERT_EQ(pk->GetLabel(), pkText);
    EXPECT_EQ(TextOf(*pk), "keep");
    // A new label replaces the text and gets the edit as its containing object; passing null
    // leaves an empty text instead of no label, since GetLabel is still dereferenced afterwards.
    pk->SetLabel(new CGUIEditableText(nullptr, uB_String("new"), 0, 0, 0, false));
    EXPECT_EQ(TextOf(*pk), "new");
    EXPECT_EQ(pk->GetLabel()->GetContainingObject(), pk);
    pk->SetLabel(nullptr);
    EXPECT_EQ(TextOf(*pk), "");
    // The copy gets its own label, contained by the copy itself rather than shared with the
    // original.
    CGUIEdit kCopy(*pk);
    EXPECT_NE(kCopy.GetLabel(), pk->GetLabel());
    EXPECT_EQ(kCopy.GetLabel()->GetContainingObject(), &kCopy);
}
}  // namespace
