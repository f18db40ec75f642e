// The input fields driven by pointer, key and focus events through the event handler: geometry, start and end of editing, validation, keys, clipboard, data pool, drawing and stream records.
#include "Control/GUIEditableText.h"
#include "Control/GUIInputField.h"
#include "EditTestSupport.h"
#include "GUIClipboard.h"
#include "GUIControlClassID.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "StreamRoundTrip.h"
#include "ValueBarTestSupport.h"

namespace
{
// Accepts at most three characters and repairs longer texts by cutting them.
class CShortValidator : public CGUIValidator
{
public:
    // Counts live instances through the optional counter, so a test can see when the field deletes
    // a validator it holds. With a null counter nothing is counted.
    explicit CShortValidator(int* piAlive = nullptr) : m_piAlive(piAlive)
    {
        if (m_piAlive != nullptr)
            ++*m_piAlive;
    }
    ~CShortValidator() override
    {
        if (m_piAlive != nullptr)
            --*m_piAlive;
    }
    // Texts of up to three characters pass. "hello" (five) fails, and MakeValid then cuts it to
    // "hel".
    uB_Bool IsValid(const uB_String& rkText) override { return rkText.GetLength() <= 3; }
    void MakeValid(uB_String& rkText) override { rkText = rkText.SubString(0, 3); }

private:
    // The counter is not owned by the validator and must outlive it when given.
    int* m_piAlive;
};

// Adds a second focussable object at (300, 200), well away from the field, so that giving it the
// focus ends any editing in the field.
class GUIInputFieldTest : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        m_pkOther = new CGUIObject(&Root(), 300, 200, 50, 50, ID(7));
        // Without this flag RequestFocus on the other object could not take the focus away from
        // the edit.
        m_pkOther->SetFocussable(true);
    }
    void TearDown() override
    {
        // The clipboard is deleted after each test, so the next test makes a fresh one.
        CGUIComponentManager::GetInstance().DeleteClipboard();
        CValueBarFixture::TearDown();
    }
    // A field at (20, 40), 100 x 30, its edit at (22, 42) 96 x 26.
    CGUIBaseInputField* Field(CGUIEdit::AcceptedChars_t eAccepted = CGUIEdit::AC_ALL, const char* pcText = "abc")
    {
        // With the 2-pixel default border the edit starts at (22, 42) in absolute terms, so (60,
        // 55) lies inside the edit and (21, 41) lies in the frame.
        return new CGUIBaseInputField(&Root(), 20, 40, 100, 30, uB_String(pcText), eAccepted, ID(9));
    }
    // A click once the tree's geometry is made visible, as the main loop does before events.
    void Tap(int x, int y)
    {
        Refresh();
        ClickAt(x, y);
    }
    void MoveTo(int x, int y)
    {
        Refresh();
        Mouse(ET_MOUSEMOVE, x, y);
    }
    void KeyDown(GUIKeyIdentifier_t eKey)
    {
        // A key-down event carries only the key identifier and no character code; Char below does
        // the reverse, sending the character with GK_NONE.
        CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, eKey, 0);
        Handler().HandleEvent(&kEvent);
    }
    void Char(uB_UInt uiKey)
    {
        CGUIKeyboardEvent kEvent(ET_CHAR, uiKey, GK_NONE, 0);
        Handler().HandleEvent(&kEvent);
    }
    // GetText returns what the field shows, which is the mask characters in password mode ("##");
    // the typed text comes from GetPassword.
    static std::string Text(const CGUIBaseInputField& k) { return Utf8(k.GetText()); }
    static std::string Selected(const CGUIBaseInputField& k) { return Utf8(k.GetEdit()->GetSelectedTextString()); }
    static CGUIClipboard& Clipboard() { return CGUIComponentManager::GetInstance().GetClipboard(); }
    static std::vector<float> Borders(const CGUIBaseInputField& k)
    {
        // Starting at -1 means a value the getter did not write shows up as -1 instead of an
        // uninitialised number.
        float l = -1, r = -1, t = -1, b = -1;
        k.GetBorderWidths(l, r, t, b);
        return {l, r, t, b};
    }
    static std::vector<float> EditGeometry(const CGUIBaseInputField& k)
    {
        const CGUIEdit& e = *k.GetEdit();
        // The order is x, y, width and height, with the position relative to the field.
        return {e.GetRelXPos(), e.GetRelYPos(), e.GetWidth(), e.GetHeight()};
    }

    CGUIObject* m_pkOther = nullptr;
};

// Worked numbers: the field is 100 x 30 with a 2-pixel border on each side, so the edit sits at
// (2, 2) and is 100 - 2 - 2 = 96 wide and 30 - 2 - 2 = 26 high. Resizing the field resizes the
// edit and leaves the borders as they were.
TEST_F(GUIInputFieldTest, TheBorderWidthsFollowFromTheEditsGeometry)
{
    CGUIBaseInputField* pk = Field();
    EXPECT_EQ(EditGeometry(*pk), (std::vector<float>{2, 2, 96, 26}));
    EXPECT_EQ(Borders(*pk), (std::vector<float>{2, 2, 2, 2}));
    pk->SetWidth(200);
    pk->SetHeight(40);
    // The border stays 2 pixels on each side, so a 200 x 40 field gets an edit of 200 - 4 = 196 by
    // 40 - 4 = 36.
    EXPECT_EQ(EditGeometry(*pk), (std::vector<float>{2, 2, 196, 36}));

    CGUIBaseInputField* pkOther = new CGUIBaseInputField(&Root(), CGUIRect(0, 0, 100, 30), uB_String(),
                                                         CGUIEdit::AC_ALL, ID(10));
    pkOther->SetBorderWidths(5, 10, 3, 4);
    // Left 5, right 10, top 3 and bottom 4 on a 100 x 30 field put the edit at (5, 3), 100 - 5 -
    // 10 = 85 wide and 30 - 3 - 4 = 23 high.
    EXPECT_EQ(EditGeometry(*pkOther), (std::vector<float>{5, 3, 85, 23}));
    EXPECT_EQ(Borders(*pkOther), (std::vector<float>{5, 10, 3, 4}));
    EXPECT_EQ(pkOther->GetBorderWidthRight(), 10);
    EXPECT_EQ(pkOther->GetBorderWidthBottom(), 4);
    pkOther->SetWidth(60);
    EXPECT_EQ(Borders(*pkOther), (std::vector<float>{5, 10, 3, 4})) << "resizing keeps the borders";
    pkOther->SetBorderWidth(7);
    // A single width sets all four borders: the field was resized to 60, so 60 - 7 - 7 = 46 and 30
    // - 7 - 7 = 16.
    EXPECT_EQ(EditGeometry(*pkOther), (std::vector<float>{7, 7, 46, 16}));
}

TEST_F(GUIInputFieldTest, WithoutAnEditEveryOperationIsNeutral)
{
    CGUIBaseInputField* pk = Field();
    // The edit is deleted behind the field's back. Every getter below must then return an empty or
    // zero value, and every setter and key handler must do nothing.
    delete pk->GetEdit();
    ASSERT_EQ(pk->GetEdit(), nullptr) << "the field forgets the edit the tree deleted";
    EXPECT_EQ(pk->GetLabel(), nullptr);
    EXPECT_EQ(Text(*pk), "");
    EXPECT_EQ(Utf8(pk->GetPassword()), "");
    EXPECT_EQ(Borders(*pk), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(pk->GetMaxLength(), 0);
    EXPECT_EQ(pk->GetAcceptedChars(), CGUIEdit::AC_NONE);
    EXPECT_EQ(pk->GetSelectedTextColor(), 0u);
    pk->SetText(uB_String("x"));
    pk->SetBorderWidth(3);
    pk->SetWidth(50);
    pk->StartEditing();
    // Each key, including the clipboard and action keys, returns false here: with no edit, the
    // field takes nothing.
    for (GUIKeyIdentifier_t eKey : {GK_DELETE, GK_SELECT_ALL, GK_COPY, GK_PASTE, GK_CUT, GK_ACTION})
        EXPECT_FALSE(pk->DoKeyDown(eKey, 0)) << eKey;
    EXPECT_FALSE(pk->DoButtonDown(30, 50));
}

TEST_F(GUIInputFieldTest, KeysStartEditingOrAreLeftToOthers)
{
    // bResult is what DoKeyDown returns, meaning whether the field takes the key. bStarts is
    // whether the key moves the focus to the edit and sends one started notification.
    struct Case_t
    {
        GUIKeyIdentifier_t eKey;
        bool bResult;
        bool bStarts;
    };
    // Printable keys such as GK_A and GK_DIVIDE start editing but return false, so they still
    // reach the edit. GK_DELETE and GK_SELECT_ALL are taken without starting editing. Function,
    // navigation and action keys do neither.
    const Case_t akCases[] = {
        {GK_A, false, true},       {GK_DIVIDE, false, true}, {GK_F1, false, false}, {GK_ESCAPE, false, false},
        {GK_BACKSPACE, false, false}, {GK_LEFT, false, false}, {GK_DELETE, true, false}, {GK_SELECT_ALL, true, false},
        {GK_ACTION, false, false},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.eKey);
        CGUIBaseInputField* pk = Field();
        std::vector<std::string> akLog;
        CLoggingObserver kStarted(akLog, "started");
        pk->AddInputStartedObserver(&kStarted);
        EXPECT_EQ(pk->DoKeyDown(c.eKey, 0), c.bResult);
        EXPECT_EQ(Handler().GetFocussedObject() == pk->GetEdit(), c.bStarts);
        EXPECT_EQ(akLog.size(), c.bStarts ? 1u : 0u);
        EXPECT_TRUE(pk->DoKeyUp(c.eKey, 0)) << "every release is taken";
        // A fresh field for each case keeps one case's focus and notifications out of the next.
        delete pk;
    }
}

TEST_F(GUIInputFieldTest, EditingStartsAndEndsOnceThroughRealEvents)
{
    CGUIBaseInputField* pk = Field();
    std::vector<std::string> akLog;
    CLoggingObserver kStarted(akLog, "started");
    CLoggingObserver kFinished(akLog, "finished");
    pk->AddInputStartedObserver(&kStarted);
    pk->AddInputFinishedObserver(&kFinished);
    // While idle, the edit is click-through and not focussable, so clicks land on the field, which
    // then hands the focus to the edit itself.
    ASSERT_TRUE(pk->GetEdit()->IsClickThrough());
    ASSERT_FALSE(pk->GetEdit()->GetFocussableFlag());

    // The frame outside the edit's area starts nothing and is not taken.
    Refresh();
    // (21, 41) is inside the field (20..120) but in the 2-pixel frame outside the edit (22..118),
    // so the press is refused.
    EXPECT_FALSE(pk->DoButtonDown(21, 41));
    EXPECT_TRUE(akLog.empty());

    // A click inside the edit starts editing. The edit takes the focus, stops being click-through
    // and selects its whole text, and one started notification carries the text and the ID 9.
    Tap(60, 55);
    EXPECT_EQ(Handler().GetFocussedObject(), pk->GetEdit());
    EXPECT_FALSE(pk->GetEdit()->IsClickThrough());
    EXPECT_EQ(akLog, (std::vector<std::string>{"started value abc from 9"}));
    EXPECT_EQ(Selected(*pk), "abc") << "the whole text is selected";

    // Further clicks in the edit and typing keep editing.
    Tap(70, 55);
    Char('x');
    EXPECT_EQ(Text(*pk), "abcx");
    EXPECT_EQ(akLog.size(), 1u);

    // Moving the focus elsewhere finishes editing. One finished notification carries the new text,
    // and the edit is made click-through and unfocussable again with its selection cleared.
    ASSERT_TRUE(m_pkOther->RequestFocus());
    EXPECT_EQ(akLog, (std::vector<std::string>{"started value abc from 9", "finished value abcx from 9"}));
    EXPECT_TRUE(pk->GetEdit()->IsClickThrough());
    EXPECT_FALSE(pk->GetEdit()->GetFocussableFlag());
    EXPECT_EQ(Selected(*pk), "");

    // The focus given to the field itself starts editing too; a key on the idle field as well.
    akLog.clear();
    // Focus requested for the field is passed on to its edit.
    ASSERT_TRUE(pk->RequestFocus());
    EXPECT_EQ(Handler().GetFocussedObject(), pk->GetEdit());
    ASSERT_TRUE(m_pkOther->RequestFocus());
    // F1 is not among the keys that start editing, so the focus stays on the other object and no
    // further notification is logged.
    KeyDown(GK_F1);
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkOther);
    EXPECT_EQ(akLog, (std::vector<std::string>{"started value abcx from 9", "finished value abcx from 9"}));
}

TEST_F(GUIInputFieldTest, AValidatorRepairsTheTextBeforeObserversAndThePoolSeeIt)
{
    CGUIBaseInputField* pk = Field();
    int iAlive = 0;
    CShortValidator* pkValidator = new CShortValidator(&iAlive);
    pk->SetValidator(pkValidator);
    // Setting the pointer the field already holds a second time must not delete it; the counter
    // stays at 1.
    pk->SetValidator(pkValidator);
    EXPECT_EQ(iAlive, 1) << "the held validator is kept";
    std::vector<std::string> akLog;
    CLoggingObserver kFinished(akLog, "finished");
    pk->AddInputFinishedObserver(&kFinished);
    CGUIDataPool::Register(DP(1), pk);
    // Pool notifications are processed once right after registering, before any editing begins.
    CGUIDataPool::ProcessNotifications();

    Tap(60, 55);
    for (const char* pc = "hello"; *pc != 0; ++pc)
        Char(static_cast<unsigned char>(*pc));
    ASSERT_EQ(Text(*pk), "hello");
    // Ending editing runs the validator: "hello" has five characters, so MakeValid keeps "hel".
    // The finished observers and the pool both see the repaired text.
    ASSERT_TRUE(m_pkOther->RequestFocus());
    EXPECT_EQ(Text(*pk), "hel");
    EXPECT_EQ(akLog, (std::vector<std::string>{"finished value hel from 9"}));
    CGUIDataPool::ProcessNotifications();
    CGUIValue kPooled;
    CGUIDataPool::Get(DP(1), kPooled, 0, 0);
    EXPECT_EQ(Utf8(kPooled.ToString()), "hel");

    // The pool's value comes back into the field.
    CGUIDataPool::Set(DP(1), CGUIValue(uB_String("pool"), CGUIValue::UB_STRING), 0, 0);
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Text(*pk), "pool");

    // Replacing the validator deletes the old one, which keeps the count at 1; deleting the field
    // deletes the current one, which brings it to 0.
    pk->SetValidator(new CShortValidator(&iAlive));
    EXPECT_EQ(iAlive, 1) << "the replaced validator is deleted";
    delete pk;
    EXPECT_EQ(iAlive, 0);
}

TEST_F(GUIInputFieldTest, TheActionKeyQueuesTheCommandOnce)
{
    CGUIBaseInputField* pk = Field();
    pk->SetActionCommand(CGUICommandPtr(new CTestCmd("act")));
    Tap(60, 55);
    KeyDown(GK_ACTION);
    // The action key queues the command exactly once; a second run of the queue finds nothing.
    EXPECT_EQ(RunQueued(), (std::vector<std::string>{"act"}));
    EXPECT_EQ(RunQueued(), (std::vector<std::string>{}));
}

TEST_F(GUIInputFieldTest, ClipboardKeysCopyCutPasteAndSelectAll)
{
    CGUIBaseInputField* pk = Field(CGUIEdit::AC_ALL, "hello");
    Tap(60, 55);
    ASSERT_EQ(Selected(*pk), "hello");
    // The selection made by the click is cleared first, so the select-all key has something to do.
    pk->GetLabel()->ResetSelection();
    KeyDown(GK_SELECT_ALL);
    EXPECT_EQ(Selected(*pk), "hello");
    KeyDown(GK_COPY);
    EXPECT_EQ(Utf8(Clipboard().GetString()), "hello");
    EXPECT_EQ(Text(*pk), "hello");
    // Cut empties the field but leaves the clipboard holding the cut text.
    KeyDown(GK_CUT);
    EXPECT_EQ(Text(*pk), "");
    EXPECT_EQ(Utf8(Clipboard().GetString()), "hello");
    KeyDown(GK_PASTE);
    // Each paste inserts at the caret, so two pastes after the cut give "hellohello".
    KeyDown(GK_PASTE);
    EXPECT_EQ(Text(*pk), "hellohello");
}

// Clipboard text comes from other programs; only what could have been typed goes in.
TEST_F(GUIInputFieldTest, PastingLetsThroughOnlyWhatTypingWould)
{
    struct Case_t
    {
        CGUIEdit::AcceptedChars_t eAccepted;
        int iMaxLength;
        const char* pcClipboard;
        const char* pcExpected;
    };
    // Worked cases: digits-only keeps 1, 2 and 3 from "1a2 b3". Any-character drops the newline,
    // carriage return and tab. Letters-only keeps the space but drops the digits and the newline.
    // A maximum length of 4 cuts "98765" to "9876". AC_NONE lets nothing in.
    const Case_t akCases[] = {
        {CGUIEdit::AC_DIGITS, 100, "1a2 b3", "123"},
        {CGUIEdit::AC_ALL, 100, "one\ntwo\r\tthree", "onetwothree"},
        {CGUIEdit::AC_LETTERS, 100, "ab\n12 cd", "ab cd"},
        {CGUIEdit::AC_DIGITS, 4, "98765", "9876"},
        {CGUIEdit::AC_NONE, 100, "abc", ""},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcClipboard);
        CGUIBaseInputField* pk = Field(c.eAccepted, "");
        pk->SetMaxLength(c.iMaxLength);
        Tap(60, 55);
        // The clipboard is filled after editing starts, so the paste key reaches the edit with
        // this case's text.
        Clipboard().PutString(uB_String(c.pcClipboard));
        KeyDown(GK_PASTE);
        EXPECT_EQ(Text(*pk), c.pcExpected);
        delete pk;
    }
}

TEST_F(GUIInputFieldTest, PasswordModeFollowsTheMaskString)
{
    CGUIBaseInputField* pk = Field(CGUIEdit::AC_ALL, "");
    uB_String kMask("#");
    pk->SetPasswordMode(kMask);
    Tap(60, 55);
    Char('p');
    Char('w');
    // The shown text holds one mask string per typed character, while GetPassword keeps the typed
    // "pw".
    EXPECT_EQ(Text(*pk), "##");
    EXPECT_EQ(Utf8(pk->GetPassword()), "pw");
    uB_String kNone;
    // An empty mask turns password mode off.
    pk->SetPasswordMode(kNone);
    EXPECT_FALSE(pk->GetLabel()->IsPasswordMode());
}

TEST_F(GUIInputFieldTest, TheBaseFrameShowsHighlightAndGrayedOutColours)
{
    CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
    rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_FOREGROUND_COLOR, 0xFF404040);
    rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_BG_LIGHT_COLOR, 0xFF505050);
    CGUIBaseInputField* pk = Field();
    // The frame is drawn as two fills: the outer 20,40,120,70 rectangle first, then the rectangle
    // inset by one pixel in the default foreground colour FF404040.
    EXPECT_EQ(Draw(*pk), (std::vector<std::string>{"color FF101010", "fill 20,40,120,70", "color FF404040",
                                                   "fill 21,41,119,69"}));
    pk->SetGrayedOut(true, false);
    const std::vector<std::string> akDrawn = Draw(*pk);
    ASSERT_EQ(akDrawn.size(), 4u);
    // Grayed out, the inner fill takes the light background colour FF505050 instead of the
    // foreground colour.
    EXPECT_EQ(akDrawn[2], "color FF505050");
}

TEST_F(GUIInputFieldTest, ImageFieldsTakeStandardImagesAndChooseThemByState)
{
    CGUIInputField* pkPlain = new CGUIInputField(&Root(), 20, 40, 100, 30, uB_String("a"), CGUIEdit::AC_ALL, ID(9));
    // Without standard images the field has no image, keeps the 2-pixel border and reports a
    // nine-patch top of 10.
    EXPECT_EQ(pkPlain->GetNormalImage(), DUMMY_IMAGE);
    EXPECT_EQ(Borders(*pkPlain), (std::vector<float>{2, 2, 2, 2}));
    EXPECT_EQ(pkPlain->GetNinePatch().GetTop(), 10u);
    delete pkPlain;

    CGUIComponentManager::GetInstance().GetProperties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    // With standard images switched on, the four images come from fixed negative IDs, the borders
    // become 10 on each side, and the normal image is requested once.
    CGUIInputField* pk = new CGUIInputField(&Root(), 20, 40, 100, 30, uB_String("a"), CGUIEdit::AC_ALL, ID(9));
    EXPECT_EQ((std::vector<int>{pk->GetNormalImage(), pk->GetHighlightedImage(), pk->GetFocussedImage(),
                                pk->GetGrayedOutImage()}),
              (std::vector<int>{-40, -39, -38, -37}));
    EXPECT_EQ(Borders(*pk), (std::vector<float>{10, 10, 10, 10}));
    EXPECT_EQ(Requests(-40), 1);

    pk->SetImages(Img(1), Img(2), Img(3), Img(4));
    // Setting images releases the standard request and requests each new image once.
    EXPECT_EQ(Requests(-40), 0);
    EXPECT_EQ(Requests(3), 1);
    for (int i = 1; i <= 4; ++i)
        m_pkDraw->SetImageSize(Img(i), 30, 30);
    EXPECT_EQ(Draw(*pk), (std::vector<std::string>{"nine 1 20,40,120,70 borders 10,10,10,10 a255"}));
    // (21, 41) is on the frame, which highlights the field and selects image 2.
    MoveTo(21, 41);
    ASSERT_EQ(Handler().GetHighlightedObject(), pk);
    EXPECT_EQ(Draw(*pk).at(0).substr(0, 6), "nine 2");
    Tap(60, 55);
    MoveTo(21, 41);
    ASSERT_EQ(Handler().GetFocussedObject(), pk->GetEdit());
    // The edit now holds the focus, yet the drawing picks the normal image 1 and not the
    // highlighted one.
    EXPECT_EQ(Draw(*pk).at(0).substr(0, 6), "nine 1") << "while editing, a highlighted field looks normal";
    m_pkOther->RequestFocus();
    pk->SetGrayedOut(true, false);
    // Moving the pointer far away removes the highlight, so only the grayed-out state picks the
    // image (4).
    MoveTo(390, 10);
    EXPECT_EQ(Draw(*pk).at(0).substr(0, 6), "nine 4");
    delete pk;
    // Deleting the field releases every image it requested.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Requests(i), 0);
}

TEST_F(GUIInputFieldTest, ACopyHasItsOwnEditButNoCommandOrValidator)
{
    CGUIInputField* pk = new CGUIInputField(&Root(), 20, 40, 100, 30, uB_String("orig"), CGUIEdit::AC_DIGITS, ID(9));
    pk->SetBorderWidths(5, 10, 3, 4);
    pk->SetImages(Img(1), Img(2), Img(3), Img(4));
    pk->SetActionCommand(CGUICommandPtr(new CTestCmd("act")));
    pk->SetValidator(new CShortValidator());
    CGUIInputField kCopy(*pk);
    ASSERT_NE(kCopy.GetEdit(), nullptr);
    EXPECT_NE(kCopy.GetEdit(), pk->GetEdit());
    // The copy builds its own edit as its only child instead of sharing the source's.
    EXPECT_EQ(kCopy.GetEdit()->GetParent(), &kCopy);
    EXPECT_EQ(kCopy.GetNumberOfChildren(), 1u);
    EXPECT_EQ(Text(kCopy), "orig");
    EXPECT_EQ(kCopy.GetAcceptedChars(), CGUIEdit::AC_DIGITS);
    EXPECT_EQ(Borders(kCopy), (std::vector<float>{5, 10, 3, 4}));
    EXPECT_TRUE(kCopy.GetEdit()->IsClickThrough());
    EXPECT_FALSE(kCopy.GetActionCommand());
    EXPECT_EQ(kCopy.GetValidator(), nullptr);
    // Image 1 is now requested twice, once by the source and once by the copy.
    EXPECT_EQ(Requests(1), 2);

    CGUIInputField kAssigned(&Root(), 0, 0, 50, 20, uB_String("x"), CGUIEdit::AC_ALL, ID(11));
    kAssigned = *pk;
    // Assignment replaces the target's edit rather than adding a second one. Image 3 now has three
    // requests: from the source, the copy and the assigned field.
    EXPECT_EQ(kAssigned.GetNumberOfChildren(), 1u);
    EXPECT_EQ(Text(kAssigned), "orig");
    EXPECT_EQ(kAssigned.GetFocussedImage(), Img(3));
    EXPECT_EQ(Requests(3), 3);
}

// ---------------------------------------------------------------------------------------------
// Streams

class GUIInputFieldStreamTest : public GUIInputFieldTest
{
protected:
    CGUIInputField* FullField()
    {
        // The text holds <, & and >, which XML must escape, so the XML formats are tested on them.
        CGUIInputField* pk =
            new CGUIInputField(&Root(), 20, 40, 100, 30, uB_String("12<&>"), CGUIEdit::AC_DIGITS, ID(9));
        pk->SetBorderWidths(5, 10, 3, 4);
        pk->SetMaxLength(8);
        pk->SetImages(Img(1), Img(2), Img(3), Img(4));
        pk->GetNinePatch() = CGUINinePatch(1, 2, 3, 4);
        pk->SetActionCommand(CGUICommandPtr(new CTestCmd("act")));
        return pk;
    }
    static void ExpectSameField(const CGUIBaseInputField& kRead, const CGUIBaseInputField& kSource)
    {
        // Checks what every reader must restore: one edit child that is click-through, the text,
        // the borders, the length limit, the accepted characters, focussability, the command and
        // the ID.
        ASSERT_NE(kRead.GetEdit(), nullptr);
        EXPECT_EQ(kRead.GetNumberOfChildren(), 1u);
        EXPECT_EQ(Text(kRead), Text(kSource));
        EXPECT_EQ(Borders(kRead), Borders(kSource));
        EXPECT_EQ(kRead.GetMaxLength(), kSource.GetMaxLength());
        EXPECT_EQ(kRead.GetAcceptedChars(), kSource.GetAcceptedChars());
        EXPECT_TRUE(kRead.GetEdit()->IsClickThrough());
        EXPECT_TRUE(kRead.IsFocussable());
        ASSERT_TRUE(kRead.GetActionCommand());
        EXPECT_EQ(kRead.GetID(), kSource.GetID());
    }
    // A record of a field with the given parts, written field by field.
    static void WriteBasePart(int iVersion, bool bWithEdit, const std::function<void()>& kCommand)
    {
        // Version 2 and later write the composite part before the command; older versions write
        // the command first.
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.WriteInt(iVersion, "ClassVersion");
        const auto Composite = [&]() {
            // The stack composite is only written and then discarded. When an edit is wanted, it
            // is 4 pixels in from each side (92 = 100 - 8, 22 = 30 - 8) and holds "77", so a
            // reader derives borders of 4.
            CGUICompositeObject kComposite(nullptr, 20, 40, 100, 30, ID(9));
            CGUIEdit* pkEdit = nullptr;
            if (bWithEdit)
                pkEdit = new CGUIEdit(&kComposite, 4, 4, 92, 22, uB_String("77"), CGUIEdit::AC_DIGITS, NO_HANDLE);
            // The composite's fields are written into the record that is already open.
            kComposite.WriteToStream(false);
            (void)pkEdit;
        };
        if (iVersion >= 2)
        {
            Composite();
            kCommand();
        }
        else
        {
            kCommand();
            Composite();
        }
    }
    static void WriteCommand() { CGUIStreamWriter::GetInstance().WriteCommandToFile(CGUICommandPtr(new CTestCmd("act"))); }
};

TEST_F(GUIInputFieldStreamTest, BothClassesRoundTripThroughTheFactoryManagerInEveryFormat)
{
    CGUIInputField* pkSource = FullField();
    CGUIBaseInputField* pkBase = Field(CGUIEdit::AC_LETTERS, "plain");
    pkBase->SetActionCommand(CGUICommandPtr(new CTestCmd("base")));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Each format must read back the same class, so a CGUIInputField stays a CGUIInputField
        // and the base field does not become one.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        const CGUIInputField* pk = dynamic_cast<const CGUIInputField*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ExpectSameField(*pk, *pkSource);
        EXPECT_EQ((std::vector<int>{pk->GetNormalImage(), pk->GetHighlightedImage(), pk->GetFocussedImage(),
                                    pk->GetGrayedOutImage()}),
                  (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ((std::vector<unsigned>{pk->GetNinePatch().GetTop(), pk->GetNinePatch().GetBottom(),
                                         pk->GetNinePatch().GetLeft(), pk->GetNinePatch().GetRight()}),
                  (std::vector<unsigned>{1, 2, 3, 4}));

        std::unique_ptr<CGUIObject> pkBaseRead = RoundTripControl(kFormat, *pkBase);
        const CGUIBaseInputField* pkB = dynamic_cast<const CGUIBaseInputField*>(pkBaseRead.get());
        ASSERT_NE(pkB, nullptr);
        EXPECT_EQ(dynamic_cast<const CGUIInputField*>(pkB), nullptr);
        ExpectSameField(*pkB, *pkBase);
    }
    for (int i = 1; i <= 4; ++i)
        m_pkDraw->SetImageSize(Img(i), 30, 30);
    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(Xml(), *pkSource);
    ExpectTreeDrawnAlike(pkSource, pkRead);
    std::unique_ptr<CGUIObject> pkBaseRead = RoundTripControl(Xml(), *pkBase);
    ExpectTreeDrawnAlike(pkBase, pkBaseRead);
}

TEST_F(GUIInputFieldStreamTest, ReadingReplacesTheImageRequests)
{
    CGUIInputField* pkSource = FullField();
    const std::string kBytes = StreamOut(Xml(), [&](CGUIStreamWriter&) { pkSource->WriteToStream(true); });
    CGUIInputField kTarget(&Root(), 0, 0, 50, 20, uB_String(), CGUIEdit::AC_ALL, ID(12));
    kTarget.SetImages(Img(5), Img(6), Img(7), Img(8));
    StreamIn(Xml(), kBytes, [&](CGUIStreamReader& rkReader) {
        // The opening tag and the class ID are stripped by hand, as the factory would, so
        // ReadFromStream runs on a field that already exists.
        rkReader.DeleteCommentTag("GUIInputField");
        rkReader.ReadInt("ControlClassID");
        kTarget.ReadFromStream();
        rkReader.DeleteCommentTag("/GUIInputField");
    });
    // Reading releases the target's old images 5 to 8, and image 1 gets a second request next to
    // the source's. The old edit is replaced, leaving a single child.
    EXPECT_EQ(Requests(5), 0);
    EXPECT_EQ(Requests(1), 2);
    EXPECT_EQ(kTarget.GetNumberOfChildren(), 1u);
}

TEST_F(GUIInputFieldStreamTest, OlderBaseRecordsReadTheCommandFirst)
{
    for (int iVersion : {0, 1, 2})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIBaseInputField");
            rkWriter.WriteInt(GUI_BASEINPUTFIELD, "ControlClassID");
            WriteBasePart(iVersion, true, WriteCommand);
            rkWriter.WriteCommentTag("/GUIBaseInputField");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        const CGUIBaseInputField* pk = dynamic_cast<const CGUIBaseInputField*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // Every version restores "77" and 4-pixel borders, whichever order the command was written
        // in.
        EXPECT_EQ(Text(*pk), "77");
        EXPECT_EQ(Borders(*pk), (std::vector<float>{4, 4, 4, 4}));
        EXPECT_TRUE(pk->GetActionCommand());
    }
}

// Init builds the missing edit; it must not drop the command the record brought.
TEST_F(GUIInputFieldStreamTest, ARecordWithoutAnEditKeepsItsCommand)
{
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("GUIBaseInputField");
        rkWriter.WriteInt(GUI_BASEINPUTFIELD, "ControlClassID");
        WriteBasePart(2, false, WriteCommand);
        rkWriter.WriteCommentTag("/GUIBaseInputField");
    });
    std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
    CGUIBaseInputField* pk = dynamic_cast<CGUIBaseInputField*>(pkRead.get());
    ASSERT_NE(pk, nullptr);
    // Init builds an empty edit with the default 2-pixel border for a record without one.
    ASSERT_NE(pk->GetEdit(), nullptr) << "an empty edit is made";
    EXPECT_EQ(Borders(*pk), (std::vector<float>{2, 2, 2, 2}));
    // The tree takes ownership, so the field can receive focus and key events.
    Root().AddObject(pkRead.release());
    ASSERT_TRUE(pk->RequestFocus());
    KeyDown(GK_ACTION);
    EXPECT_EQ(RunQueued(), (std::vector<std::string>{"act"}));
}

TEST_F(GUIInputFieldStreamTest, VersionThreeImageRecordsReadTheirOwnFieldsFirst)
{
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("GUIInputField");
        rkWriter.WriteInt(GUI_INPUTFIELD, "ControlClassID");
        rkWriter.WriteInt(3, "ClassVersion");
        rkWriter.WriteImageID(Img(1), "ImageIDStandard");
        rkWriter.WriteImageID(Img(2), "ImageIDFocussed");
        rkWriter.WriteImageID(Img(3), "ImageIDGrayedOut");
        rkWriter.WriteImageID(Img(4), "ImageIDHighlighted");
        CGUINinePatch(5, 6, 7, 8).WriteToStream();
        // In version 3 the image IDs and the nine-patch come before the base part, and the images
        // are in the order standard, focussed, grayed out, highlighted, which is the order the
        // expectation below checks.
        WriteBasePart(2, true, WriteCommand);
        rkWriter.WriteCommentTag("/GUIInputField");
    });
    std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
    const CGUIInputField* pk = dynamic_cast<const CGUIInputField*>(pkRead.get());
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ((std::vector<int>{pk->GetNormalImage(), pk->GetFocussedImage(), pk->GetGrayedOutImage(),
                                pk->GetHighlightedImage()}),
              (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(pk->GetNinePatch().GetRight(), 8u);
    EXPECT_EQ(Text(*pk), "77");

    // Version 2 is too old and version 5 unknown for this record, so each must throw.
    for (int iVersion : {2, 5})
    {
        const std::string kRefused = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIInputField");
            rkWriter.WriteInt(GUI_INPUTFIELD, "ControlClassID");
            rkWriter.WriteInt(iVersion, "ClassVersion");
            rkWriter.WriteCommentTag("/GUIInputField");
        });
        EXPECT_THROW(Load(Xml(), kRefused), CGUIStreamingException) << iVersion;
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The clipboard shared with other programs on an X server

#include "XServer.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace
{
std::string RunCommand(const std::string& kCommand)
{
    std::string kOut;
    // Returns everything the shell command writes to standard output, reading 4096-byte chunks
    // until fread returns 0; if popen fails the result is empty.
    FILE* pk = popen(kCommand.c_str(), "r");
    if (pk == nullptr)
        return kOut;
    char ac[4096];
    size_t n;
    while ((n = fread(ac, 1, sizeof(ac), pk)) > 0)
        kOut.append(ac, n);
    pclose(pk);
    return kOut;
}

// Text that xclip (another program) owns reaches a digits-only field filtered; copied text is read back by xclip.
TEST_F(GUIInputFieldTest, PastingAndCopyingWorkWithAnotherProgramOnTheXServer)
{
    const char* pcOldDisplay = std::getenv("DISPLAY");
    // DISPLAY is saved so it can be restored at the end, and a variable that was unset is restored
    // as unset.
    const std::string kOldDisplay = pcOldDisplay != nullptr ? pcOldDisplay : "";
    // Static, so the server is started once per test process and reused.
    static CXServer s_kServer;
    if (!s_kServer.Ready())
        GTEST_SKIP() << "no X server could be started: " << s_kServer.Why();
    ASSERT_EQ(system("command -v xclip >/dev/null"), 0) << "xclip (package xclip) is the peer of this test";
    // The clipboard decides on the display when it is made.
    CGUIComponentManager::GetInstance().DeleteClipboard();

    const std::string kFile = testing::TempDir() + "inputfield_clip.txt";
    // The literal is split after \x07 because a hex escape would otherwise swallow the following
    // 5. Worked numbers: the digits are 1, 2, 3, 4, 5, 6, 7 and 8; the letters, newline, tab and
    // BEL are dropped, and a maximum length of 5 keeps "12345".
    std::ofstream(kFile, std::ios::binary) << "12ab\n3\t4\x07" "5678";
    // timeout stops xclip from blocking the test. The -i option loads the file into the clipboard
    // selection as STRING.
    ASSERT_EQ(system(("timeout 20 xclip -selection clipboard -t STRING -i " + kFile + " >/dev/null 2>&1").c_str()), 0);
    // xclip serves from a background process: wait (at most 10 s) until it answers.
    const auto tStart = std::chrono::steady_clock::now();
    // Polls every 20 ms and gives up after 10 s; the paste below then shows whether the text
    // arrived.
    while (Utf8(Clipboard().GetString()).empty() &&
           std::chrono::steady_clock::now() - tStart < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    CGUIBaseInputField* pk = Field(CGUIEdit::AC_DIGITS, "");
    pk->SetMaxLength(5);
    Tap(60, 55);
    KeyDown(GK_PASTE);
    EXPECT_EQ(Text(*pk), "12345") << "letters and control codes dropped, the maximum length kept";

    KeyDown(GK_SELECT_ALL);
    KeyDown(GK_COPY);
    // xclip reads back from the X server what the field copied.
    EXPECT_EQ(RunCommand("timeout 20 xclip -selection clipboard -t STRING -o 2>/dev/null"), "12345");

    // The clipboard tied to the test display is deleted before DISPLAY is restored.
    CGUIComponentManager::GetInstance().DeleteClipboard();
    setenv("DISPLAY", kOldDisplay.c_str(), 1);
    if (kOldDisplay.empty())
        unsetenv("DISPLAY");
}
}  // namespace
