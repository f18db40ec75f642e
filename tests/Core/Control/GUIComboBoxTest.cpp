// The combo box: parts and sizes, entries, selection with command, observers and data pool, opening downward, upward and into outer containers, and stream records.
#include "Control/GUIComboBox.h"
#include "Control/GUIComboBoxHeader.h"
#include "Control/GUIEditableText.h"
#include "Control/GUIListBox.h"
#include "Control/GUIListItem.h"
#include "DataPoolEntry.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUIControlClassID.h"
#include "StreamRoundTrip.h"
#include "TextTestSupport.h"
#include "TraceCapture.h"
#include "ValueBarTestSupport.h"

namespace
{
class GUIComboBoxTest : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        // Built in SetUp because every combo box made by Combo is a child of this 300 x 300
        // composite at (20, 0), so a combo box's screen x is its own x plus 20 and its screen y
        // equals its own y.
        m_pkParent = new CGUICompositeObject(&Root(), 20, 0, 300, 300, ID(2));
    }
    // A combo box 200 x 30 at y in the 300-high parent, with n entries 20 high named "e0", "e1", ...
    CGUIComboBox* Combo(float y, int n)
    {
        // The combo box is 200 x 30 at x 10, so on screen it spans x 30 to 230 and y to y + 30,
        // which the click positions in the tests rely on.
        CGUIComboBox* pk = new CGUIComboBox(m_pkParent, 10, y, 200, 30, 30, ID(8));
        // Each entry is a ready-made item 20 high, so three entries fill 60 pixels of an open
        // list; the labels follow insertion order, so entry i is "ei".
        for (int i = 0; i < n; ++i)
            pk->AddItem(new CGUIListItem(nullptr, 0, 0, 50, 20, uB_String(("e" + std::to_string(i)).c_str()), false, 0,
                                         0, DUMMY_IMAGE, ID(50 + i)),
                        true);
        return pk;
    }
    // Combo box y and height, header y, list y and height.
    static std::vector<float> Geometry(const CGUIComboBox& k)
    {
        // The order matches the akOpen column of the opening test, so one vector comparison checks
        // all five values at once.
        return {k.GetRelYPos(), k.GetHeight(), k.GetHeader()->GetRelYPos(), k.GetListBox()->GetRelYPos(),
                k.GetListBox()->GetHeight()};
    }

    // A click once the geometry is made visible; the clock moves on so that no double click follows.
    void Tap(int x, int y)
    {
        Refresh();
        ClickAt(x, y);
    }
    void KeyDown(GUIKeyIdentifier_t eKey)
    {
        // A key-down event carries no character, only the key; Type sends ET_CHAR events for text
        // instead.
        CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, eKey, 0);
        Handler().HandleEvent(&kEvent);
    }
    void Type(const char* pc)
    {
        for (; *pc != 0; ++pc)
        {
            // The cast to unsigned char keeps bytes above 127 from turning into negative character
            // codes.
            CGUIKeyboardEvent kEvent(ET_CHAR, static_cast<unsigned char>(*pc), GK_NONE, 0);
            Handler().HandleEvent(&kEvent);
        }
    }
    // The drop button of a combo box at (10, y) in the parent at (20, 0).
    void TapButton(float y) { Tap(215, static_cast<int>(y) + 15); }

    CGUICompositeObject* m_pkParent = nullptr;
};

TEST_F(GUIComboBoxTest, StartsClosedWithTheListBelowTheHeader)
{
    CGUIComboBox* pk = Combo(10, 0);
    const CGUIObject& h = *pk->GetHeader();
    const CGUIListBox& l = *pk->GetListBox();
    // Closed, the header covers the whole combo box: 200 wide and 30 high at its origin.
    EXPECT_EQ((std::vector<float>{h.GetRelXPos(), h.GetRelYPos(), h.GetWidth(), h.GetHeight()}),
              (std::vector<float>{0, 0, 200, 30}));
    // The list is inset by a frame border of 1: x 1, width 200 - 2 * 1 = 198, y 31 = header height
    // 30 + 1, and height 0 while closed.
    EXPECT_EQ((std::vector<float>{l.GetRelXPos(), l.GetRelYPos(), l.GetWidth(), l.GetHeight()}),
              (std::vector<float>{1, 31, 198, 0}));
    EXPECT_TRUE(l.IsInvisible());
    EXPECT_FALSE(pk->IsOpen());
    EXPECT_EQ(pk->GetHeight(), 30);
    EXPECT_EQ(pk->GetSelection(), -1);
    // With a border of 5 the list moves to x 5 and is 200 - 2 * 5 = 190 wide; after SetWidth(300)
    // it is 300 - 10 = 290 wide, while the header takes the full 300.
    pk->SetFrameBorderWidth(5);
    EXPECT_EQ(l.GetRelXPos(), 5);
    EXPECT_EQ(l.GetWidth(), 190);
    pk->SetWidth(300);
    EXPECT_EQ(l.GetWidth(), 290);
    EXPECT_EQ(pk->GetHeader()->GetWidth(), 300);
}

TEST_F(GUIComboBoxTest, SelectingNotifiesOnceAndActsOnlyWhenTheTextChanges)
{
    CGUIComboBox* pk = Combo(10, 4);
    // Entries 2 and 3 now share the text "e2", which the second half of the test needs.
    pk->GetItem(3)->SetLabel(uB_String("e2"));
    std::vector<std::string> akLog;
    CLoggingObserver kObserver(akLog, "sel");
    pk->AddSelectionObserver(&kObserver);
    pk->SetCommand(CGUICommandPtr(new CTestCmd("picked")));
    CGUIDataPool::Register(DP(1), pk);
    // The registration is processed before any selection, so the later read of DP(1) shows only
    // what the selection wrote.
    CGUIDataPool::ProcessNotifications();

    // Selecting 2 a second time and then selecting -1 add nothing: one log line, one queued
    // command, and the header still shows "e2".
    pk->SetSelection(2);
    pk->SetSelection(2);
    pk->SetSelection(-1);
    EXPECT_EQ(akLog, (std::vector<std::string>{"sel value 2 from 8"}));
    EXPECT_EQ(RunQueued(), (std::vector<std::string>{"picked"}));
    EXPECT_EQ(Utf8(pk->GetHeaderText()), "e2");
    // The pool holds the selected text only once the pending notifications have been processed.
    CGUIDataPool::ProcessNotifications();
    CGUIValue kPooled;
    CGUIDataPool::Get(DP(1), kPooled, 0, 0);
    EXPECT_EQ(Utf8(kPooled.ToString()), "e2");

    // The header now differs from the selected text. Entry 3 has the same text as entry 2, so
    // observers are told (the second log line), but no command is queued and the header is not
    // rewritten, although the list's selection does move to 3.
    pk->SetHeaderText(uB_String("typed"));
    pk->SetSelection(3);  // the same text as entry 2
    EXPECT_EQ(akLog.size(), 2u);
    EXPECT_EQ(RunQueued(), (std::vector<std::string>{}));
    EXPECT_EQ(Utf8(pk->GetHeaderText()), "typed") << "an unchanged text is not set again";
    EXPECT_EQ(pk->GetItem(3)->IsSelected(), true);
    EXPECT_EQ(pk->GetItem(2)->IsSelected(), false);
}

TEST_F(GUIComboBoxTest, WithoutPartsOperationsLogAndDoNothing)
{
    CGUIComboBox* pk = Combo(10, 2);
    // Deleting the list box part leaves the combo box without a list, and each call below checks
    // for that first.
    delete pk->GetListBox();
    ASSERT_EQ(pk->GetListBox(), nullptr);
    CTraceCapture kTrace;
    // Each of the five calls writes exactly one error line, including IsOpen, and the "ERROR: "
    // count of 5 shows that none writes two.
    pk->SetSelection(1);
    EXPECT_FALSE(pk->AddItem(uB_String("x"), true));
    EXPECT_FALSE(pk->RemoveItem(uB_String("e0"), true));
    EXPECT_FALSE(pk->IsOpen());
    pk->Open();
    EXPECT_EQ(kTrace.Count("CGUIComboBox::SetSelection: The header or the list is not constructed.\n"), 1u);
    EXPECT_EQ(kTrace.Count("CGUIComboBox::RemoveItem: The header or the list is not constructed.\n"), 1u);
    EXPECT_EQ(kTrace.Count("CGUIComboBox::IsOpen: The list is not constructed.\n"), 1u);
    EXPECT_EQ(kTrace.Count("CGUIComboBox::Open: The header or the list is not constructed.\n"), 1u);
    EXPECT_EQ(kTrace.Count("CGUIComboBox::AddItem: The header or the list is not constructed.\n"), 1u);
    EXPECT_EQ(kTrace.Count("ERROR: "), 5u);
    EXPECT_EQ(pk->GetItemCount(), 0u);
    EXPECT_EQ(pk->GetSelection(), -1);
}

TEST_F(GUIComboBoxTest, EntriesByTextTakeTheHeadersLookAndRemovingTheSelectedOneEmptiesTheHeader)
{
    CGUIComboBox* pk = Combo(10, 0);
    // The font is set before the entries are added, so entries made from text copy it along with
    // the input field's height and the list's width of 198.
    pk->GetHeaderLabel()->SetFont(static_cast<FontResource_t>(3));
    ASSERT_TRUE(pk->AddItem(uB_String("one"), true));
    ASSERT_TRUE(pk->AddItem(uB_String("two"), true));
    CGUIListItem* pkItem = pk->GetItem(1);
    EXPECT_EQ(pkItem->GetHeight(), pk->GetHeader()->GetInputField()->GetHeight());
    EXPECT_EQ(pkItem->GetWidth(), 198);
    EXPECT_EQ(pkItem->GetLabel()->GetFont(), static_cast<FontResource_t>(3));
    EXPECT_EQ(Utf8(*pkItem->GetLabel()->GetText()), "two");

    std::vector<std::string> akLog;
    CLoggingObserver kObserver(akLog, "sel");
    // The selection is made before the observer is added, so the log could only receive something
    // from the removal, and it receives nothing.
    pk->SetSelection(1);
    pk->AddSelectionObserver(&kObserver);
    // Removing the selected entry empties the header and resets the selection to -1, leaving one
    // entry.
    ASSERT_TRUE(pk->RemoveItem(uB_String("two"), true));
    EXPECT_EQ(Utf8(pk->GetHeaderText()), "");
    EXPECT_EQ(pk->GetSelection(), -1);
    EXPECT_TRUE(akLog.empty()) << "removal notifies nothing";
    EXPECT_EQ(pk->GetItemCount(), 1u);
}

TEST_F(GUIComboBoxTest, ADataPoolArrayFillsTheList)
{
    CGUIComboBox* pk = Combo(10, 1);
    CDataPoolEntry kEntry;
    // A three-by-one array of strings; SetValue replaces the single entry with these three and
    // shows the first in the header without selecting it.
    kEntry.SetQuantity(3, 1, false);
    const char* apc[] = {"one", "two", "three"};
    for (uB_UInt x = 0; x < 3; ++x)
        kEntry.Set(CGUIValue(uB_String(apc[x]), CGUIValue::UB_STRING), x, 0);
    EXPECT_TRUE(pk->SetValue(kEntry));
    ASSERT_EQ(pk->GetItemCount(), 3u);
    EXPECT_EQ(Utf8(*pk->GetItem(2)->GetLabel()->GetText()), "three");
    EXPECT_EQ(Utf8(pk->GetHeaderText()), "one");
    EXPECT_EQ(pk->GetSelection(), -1) << "showing is not selecting";
}

TEST_F(GUIComboBoxTest, TheListOpensTowardsTheLargerSpaceAndNeverTallerThanThreeEntries)
{
    struct Case_t
    {
        float y;
        int n;
        std::vector<float> akOpen;  // combo y, height, header y, list y, list height
    };
    // Worked cases: at y 10 there are 260 pixels below, so the list opens downward, limited to 3 *
    // 20 = 60 of five entries, and the combo box is 30 + 1 + 60 + 1 = 92 high with the header at 0
    // and the list at 31. At y 250 only 20 pixels are below, so it opens upward: the combo box
    // moves to 250 - 62 = 188, keeping its bottom at 280, with the header at 92 - 30 = 62 and the
    // list at 1. Two entries give a 40-high list and a height of 72.
    const Case_t akCases[] = {
        {10, 5, {10, 92, 0, 31, 60}},
        {250, 5, {188, 92, 62, 1, 60}},
        {10, 2, {10, 72, 0, 31, 40}},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.y);
        CGUIComboBox* pk = Combo(c.y, c.n);
        pk->Open();
        ASSERT_TRUE(pk->IsOpen());
        EXPECT_EQ(Geometry(*pk), c.akOpen);
        pk->Close();
        EXPECT_FALSE(pk->IsOpen());
        // Closed again, the combo box is back at c.y and 30 high with the header at 0; the list
        // keeps its open height and stays at 1 after opening upward, at 31 otherwise.
        EXPECT_EQ(Geometry(*pk), (std::vector<float>{c.y, 30, 0, c.akOpen[3] == 1 ? 1.0f : 31.0f, c.akOpen[4]}));
        delete pk;
    }
}

TEST_F(GUIComboBoxTest, ClosingSelectsWhatTheHeaderShows)
{
    CGUIComboBox* pk = Combo(10, 5);
    pk->GetItem(3)->SetLabel(uB_String("apple"));
    pk->GetItem(4)->SetLabel(uB_String("pineapple"));
    struct Case_t
    {
        const char* pcHeader;
        int iSelected;
    };
    // Closing matches the header text: "pineapple" exactly selects 4; "app" selects 3, the first
    // entry that begins with it ("pineapple" only contains it); "nothing" matches no entry and
    // selects 0; "e2" exactly selects 2.
    for (const Case_t& c : {Case_t{"pineapple", 4}, Case_t{"app", 3}, Case_t{"nothing", 0}, Case_t{"e2", 2}})
    {
        pk->Open();
        pk->SetHeaderText(uB_String(c.pcHeader));
        pk->Close();
        EXPECT_EQ(pk->GetSelection(), c.iSelected) << c.pcHeader;
    }
}

TEST_F(GUIComboBoxTest, ForcedVisibleListsBorrowRoomFromOuterContainers)
{
    // A container only 40 high at (40, 100), so the combo box at (5, 5) inside it sits at screen
    // (65, 105) with no room for a list.
    CGUICompositeObject* pkSmall = new CGUICompositeObject(m_pkParent, 40, 100, 220, 40, ID(3));
    CGUIComboBox* pk = new CGUIComboBox(pkSmall, 5, 5, 200, 30, 30, ID(8));
    for (int i = 0; i < 5; ++i)
        pk->AddItem(uB_String(("e" + std::to_string(i)).c_str()), true);
    pk->SetForceVisible(true);
    Refresh();
    const float vScreenX = pk->GetAbsXPos();
    const float vScreenY = pk->GetAbsYPos();
    // Forced visible, opening moves the combo box into the outer parent at 40 + 5 = 45 and 100 + 5
    // = 105, the same screen spot. The 150-high list holds all five entries at 30 each, not just
    // three.
    pk->Open();
    EXPECT_EQ(pk->GetParent(), m_pkParent);
    EXPECT_EQ(pk->GetRelXPos(), 45);
    EXPECT_EQ(pk->GetRelYPos(), 105) << "in place on the screen";
    // Forced visible, the whole list opens where the outer container has room for it.
    EXPECT_EQ(pk->GetListBox()->GetHeight(), 150);
    EXPECT_EQ(pk->GetListBox()->GetRelYPos(), 31);
    // Closing returns the combo box to the small container, and after a refresh its screen
    // position equals the one recorded before opening.
    pk->Close();
    EXPECT_EQ(pk->GetParent(), pkSmall);
    Refresh();
    EXPECT_EQ(pk->GetAbsXPos(), vScreenX);
    EXPECT_EQ(pk->GetAbsYPos(), vScreenY);
}

// Closing must not re-parent into a container that was destroyed while the list was open.
TEST_F(GUIComboBoxTest, ClosingAfterTheOriginalParentWentLeavesTheComboBoxWhereItIs)
{
    CGUICompositeObject* pkSmall = new CGUICompositeObject(m_pkParent, 40, 100, 220, 40, ID(3));
    CGUIComboBox* pk = new CGUIComboBox(pkSmall, 5, 5, 200, 30, 30, ID(8));
    for (int i = 0; i < 5; ++i)
        pk->AddItem(uB_String("e"), true);
    pk->SetForceVisible(true);
    pk->Open();
    ASSERT_EQ(pk->GetParent(), m_pkParent);
    // The small container is deleted while the open combo box belongs to the outer parent, so
    // closing has no container to return to and keeps the parent and y 105.
    delete pkSmall;
    pk->Close();
    EXPECT_EQ(pk->GetParent(), m_pkParent);
    EXPECT_EQ(pk->GetRelYPos(), 105);
}

TEST_F(GUIComboBoxTest, TheDropButtonEscapeAndPressesOutsideOpenAndClose)
{
    CGUIComboBox* pk = Combo(10, 5);
    // DoKeyDown reports whether the combo box took the key; while closed it does not.
    EXPECT_FALSE(pk->DoKeyDown(GK_ESCAPE, 0)) << "closed: Escape is left to others";
    // TapButton(10) presses at screen (215, 25): 15 pixels in from the right edge of the combo box
    // spanning 30 to 230, halfway down the header spanning 10 to 40.
    TapButton(10);
    ASSERT_TRUE(pk->IsOpen());
    KeyDown(GK_ESCAPE);
    EXPECT_FALSE(pk->IsOpen());
    TapButton(10);
    ASSERT_TRUE(pk->IsOpen());
    // Escape is taken while open and closes the list, which the next tap shows by opening it
    // again.
    EXPECT_TRUE(pk->DoKeyDown(GK_ESCAPE, 0));
    TapButton(10);
    ASSERT_TRUE(pk->IsOpen());
    TapButton(10);
    EXPECT_FALSE(pk->IsOpen()) << "the button toggles";

    TapButton(10);
    // (390, 290) lies right of the parent, which spans x 20 to 320, and so outside the combo box
    // and its list.
    Tap(390, 290);
    EXPECT_FALSE(pk->IsOpen()) << "a press outside closes";
}

TEST_F(GUIComboBoxTest, APressOnAnEntrySelectsItAndCloses)
{
    CGUIComboBox* pk = Combo(10, 5);
    std::vector<std::string> akLog;
    CLoggingObserver kObserver(akLog, "sel");
    pk->AddSelectionObserver(&kObserver);
    TapButton(10);
    ASSERT_TRUE(pk->IsOpen());
    // The list's top on screen is 10 + 31 = 41, so entry 1 spans 61 to 81 and the press at 71 hits
    // its middle.
    Tap(100, 41 + 20 * 1 + 10);
    EXPECT_FALSE(pk->IsOpen());
    EXPECT_EQ(pk->GetSelection(), 1);
    EXPECT_EQ(Utf8(pk->GetHeaderText()), "e1");
    // The press notifies exactly once, with index 1 and the combo box's ID 8 as the sender.
    EXPECT_EQ(akLog, (std::vector<std::string>{"sel value 1 from 8"}));
}

TEST_F(GUIComboBoxTest, AFinishedNewInputBecomesASelectedEntry)
{
    CGUIComboBox* pk = Combo(10, 2);
    // With INPUT_INSERTED, a finished input that no entry has yet is added to the list.
    pk->SetInputActionType(CGUIComboBox::INPUT_INSERTED);
    // A focusable object outside the combo box; giving it the focus ends editing in the header.
    CGUIObject* pkElsewhere = new CGUIObject(&Root(), 350, 250, 20, 20, ID(90));
    pkElsewhere->SetFocussable(true);
    struct Case_t
    {
        const char* pcTyped;
        uB_UInt uiCount;
    };
    // "fresh" is new and raises the count to 3; "e0" already exists and an empty input adds
    // nothing, so the count stays 3.
    for (const Case_t& c : {Case_t{"fresh", 3u}, Case_t{"e0", 3u}, Case_t{"", 3u}})
    {
        SCOPED_TRACE(c.pcTyped);
        Tap(100, 25);  // into the header's input field: editing starts with the text selected
        ASSERT_EQ(Handler().GetFocussedObject(), pk->GetHeader()->GetInputField()->GetEdit());
        KeyDown(GK_DELETE);
        pk->GetHeader()->GetInputField()->GetEdit()->DeleteSelectedTextString();
        Type(c.pcTyped);
        // The focus leaving the header finishes the input, and only then is the count checked.
        ASSERT_TRUE(pkElsewhere->RequestFocus());
        EXPECT_EQ(pk->GetItemCount(), c.uiCount);
    }
    EXPECT_EQ(pk->FindItem(uB_String("fresh")), 2);
    EXPECT_EQ(pk->GetItem(2)->GetRelYPos(), 40) << "placed below the last entry";
    EXPECT_EQ(pk->GetItem(2)->GetHeight(), 20);
}

TEST_F(GUIComboBoxTest, TypingSearchesAndTheSelectionFollowsOnClosing)
{
    CGUIComboBox* pk = Combo(10, 0);
    for (const char* pc : {"pear", "apple", "apricot", "plum"})
        pk->AddItem(new CGUIListItem(nullptr, 0, 0, 50, 20, uB_String(pc), false, 0, 0, DUMMY_IMAGE, NO_HANDLE), true);
    // Entry 0 ("pear") is selected beforehand, so the combo box's own selection can be told apart
    // from the search result in the list.
    pk->SetSelection(0);
    Tap(100, 25);
    pk->GetHeader()->GetInputField()->GetEdit()->DeleteSelectedTextString();
    // Typing into the header opens the list and moves only the list's selection: "ap" finds
    // "apple" at 1, and "apr" then finds "apricot" at 2.
    Type("ap");
    EXPECT_TRUE(pk->IsOpen());
    EXPECT_EQ(pk->GetListBox()->GetSelection(), 1) << "the first entry that begins with it";
    EXPECT_EQ(pk->GetSelection(), 0) << "the combo box's own selection waits for the closing";
    Type("r");
    EXPECT_EQ(pk->GetListBox()->GetSelection(), 2);
    // Escape closes the list, the closing takes the list's selection 2 as the combo box's own, and
    // the header shows the whole "apricot".
    KeyDown(GK_ESCAPE);
    EXPECT_FALSE(pk->IsOpen());
    EXPECT_EQ(pk->GetSelection(), 2);
    EXPECT_EQ(Utf8(pk->GetHeaderText()), "apricot");
}

// ---------------------------------------------------------------------------------------------
// Streams

TEST_F(GUIComboBoxTest, RoundTripsThroughTheFactoryManagerClosedWithItsSelection)
{
    CGUIComboBox* pkSource = Combo(10, 4);
    pkSource->SetFrameBorderWidth(3);
    pkSource->SetFrameBorderColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
    pkSource->SetInputActionType(CGUIComboBox::INPUT_INSERTED);
    pkSource->SetSelection(2);
    pkSource->SetCommand(CGUICommandPtr(new CTestCmd("picked")));
    // Empties the command queue so that each format's check sees only what reading queues.
    RunQueued();
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Each format writes the source and reads it back through the factory manager.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        CGUIComboBox* pk = dynamic_cast<CGUIComboBox*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ASSERT_NE(pk->GetHeader(), nullptr);
        ASSERT_NE(pk->GetListBox(), nullptr);
        EXPECT_EQ(pk->GetItemCount(), 4u);
        EXPECT_EQ(pk->GetSelection(), 2);
        EXPECT_EQ(Utf8(pk->GetHeaderText()), "e2");
        EXPECT_FALSE(pk->IsOpen());
        EXPECT_EQ(pk->GetHeight(), 30);
        // The list's x follows the frame border width of 3 that was read back.
        EXPECT_EQ(pk->GetListBox()->GetRelXPos(), 3);
        // A frame colour taken from a property is read back as a property, not as a fixed colour.
        EXPECT_EQ(pk->GetColorProperty(CGUIComboBox::INDEX_COLOR_FRAME).eType, CT_PROPERTY);
        EXPECT_EQ(pk->GetInputActionType(), CGUIComboBox::INPUT_INSERTED);
        EXPECT_EQ(RunQueued(), (std::vector<std::string>{"picked"})) << "the command read runs for the selection";
    }
    // Open, the read combo box draws frame, header, list and entries as the source does.
    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(Xml(), *pkSource);
    // The lambda opens the combo box it is given before its tree is drawn, so the comparison
    // covers the open list and its entries.
    ExpectTreeDrawnAlike(pkSource, pkRead, [](CGUIObject& rk) {
        CGUIComboBox& rkCombo = static_cast<CGUIComboBox&>(rk);
        rkCombo.Open();
        ASSERT_TRUE(rkCombo.IsOpen());
    });
}

// Records before "Selection" existed select entry 0; versions 0 and 1 put the fields before the
// parts, below 3 the frame colour is a plain hexadecimal one.
TEST_F(GUIComboBoxTest, OlderRecordsKeepTheirFieldOrderAndSelectEntryZero)
{
    // The source supplies the composite part, header and a list of three entries, for each
    // hand-written record.
    CGUIComboBox* pkSource = Combo(10, 3);
    for (int iVersion = 0; iVersion <= 3; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIComboBox");
            w.WriteInt(GUI_COMBOBOX, "ControlClassID");
            w.WriteInt(iVersion, "ClassVersion");
            // The combo box's own fields are shared by all versions; only their place in the
            // record changes.
            const auto Fields = [&]() {
                w.WriteInt(CGUIComboBox::INPUT_INSERTED, "InputActionType");
                // From version 3 the colour is written as a colour value; older records hold a
                // plain hexadecimal number.
                if (iVersion >= 3)
                {
                    ColorValue_t kColor;
                    kColor.uiColor = 0xFF112233u;
                    w.WriteColor(kColor, "FrameBackgroundColor");
                }
                else
                {
                    w.WriteHex(0xFF112233u, "FrameBackgroundColor");
                }
                w.WriteFloat(2, "FrameBorderWidth");
                w.WriteCommandToFile(CGUICommandPtr(new CTestCmd("picked")));
            };
            // Versions 0 and 1 put the fields before the composite part; versions 2 and 3 put the
            // composite part first and wrap the fields in their own nested tag.
            if (iVersion < 2)
            {
                Fields();
                // The qualified call runs the composite object's writer, so only the header and
                // list children are written, without the combo box's own fields.
                pkSource->CGUICompositeObject::WriteToStream(false);
            }
            else
            {
                pkSource->CGUICompositeObject::WriteToStream(false);
                w.WriteCommentTag("GUIComboBox");
                Fields();
                w.WriteCommentTag("/GUIComboBox");
            }
            w.WriteCommentTag("/GUIComboBox");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        CGUIComboBox* pk = dynamic_cast<CGUIComboBox*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ASSERT_NE(pk->GetHeader(), nullptr);
        ASSERT_NE(pk->GetListBox(), nullptr);
        EXPECT_EQ(pk->GetItemCount(), 3u);
        // These records have no "Selection" field, so entry 0 is selected, the header shows "e0"
        // and the command read runs.
        EXPECT_EQ(pk->GetSelection(), 0);
        EXPECT_EQ(Utf8(pk->GetHeaderText()), "e0");
        EXPECT_FALSE(pk->IsOpen());
        EXPECT_EQ(pk->GetHeight(), 30);
        EXPECT_EQ(pk->GetInputActionType(), CGUIComboBox::INPUT_INSERTED);
        EXPECT_EQ(pk->GetFrameBorderColor(), 0xFF112233u);
        // The border of 2 puts the list at x 2 with width 200 - 2 * 2 = 196.
        EXPECT_EQ(pk->GetListBox()->GetRelXPos(), 2);
        EXPECT_EQ(pk->GetListBox()->GetWidth(), 196);
        EXPECT_EQ(RunQueued(), (std::vector<std::string>{"picked"})) << "the command read runs for entry 0";
    }

    // A record of version 5 holding nothing else is refused by throwing.
    const std::string kRefused = Record(Xml(), [&](CGUIStreamWriter& w) {
        w.WriteCommentTag("GUIComboBox");
        w.WriteInt(GUI_COMBOBOX, "ControlClassID");
        w.WriteInt(5, "ClassVersion");
        w.WriteCommentTag("/GUIComboBox");
    });
    EXPECT_THROW(Load(Xml(), kRefused), CGUIStreamingException);
}

// The parts are found by position and class: a record with the list box first and the header
// second has neither, and the combo box read logs instead of acting without them.
TEST_F(GUIComboBoxTest, PartsInTheWrongOrderAreNoParts)
{
    // A plain composite built like a combo box but with the list box added before the header; its
    // record is then written as a combo box's.
    CGUICompositeObject kSwapped(nullptr, 10, 10, 200, 30, ID(8));
    CGUIListBox* pkList = new CGUIListBox(&kSwapped, 1, 31, 198, 0, CGUIListBox::VER_EXT, false, NO_HANDLE);
    new CGUIListItem(pkList, 0, 0, 198, 20, uB_String("e0"), false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
    new CGUIComboBoxHeader(&kSwapped, 0, 0, 200, 30, uB_String(), 30, NO_HANDLE);
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& w) {
        w.WriteCommentTag("GUIComboBox");
        w.WriteInt(GUI_COMBOBOX, "ControlClassID");
        w.WriteInt(4, "ClassVersion");
        kSwapped.WriteToStream(false);
        w.WriteCommentTag("GUIComboBox");
        w.WriteInt(CGUIComboBox::INPUT_SEARCHED, "InputActionType");
        ColorValue_t kColor;
        kColor.uiColor = 0xFF112233u;
        w.WriteColor(kColor, "FrameBackgroundColor");
        w.WriteFloat(1, "FrameBorderWidth");
        // Selection 0 makes reading call SetSelection, which logs once because the parts were not
        // found.
        w.WriteInt(0, "Selection");
        w.WriteCommandToFile(CGUICommandPtr());
        w.WriteCommentTag("/GUIComboBox");
        w.WriteCommentTag("/GUIComboBox");
    });
    CTraceCapture kTrace;
    std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
    CGUIComboBox* pk = dynamic_cast<CGUIComboBox*>(pkRead.get());
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->GetHeader(), nullptr);
    EXPECT_EQ(pk->GetListBox(), nullptr);
    // Both children are read but neither is taken as the header or the list.
    EXPECT_EQ(pk->GetNumberOfChildren(), 2u) << "the children stay as read";
    EXPECT_EQ(kTrace.Count("CGUIComboBox::SetSelection: The header or the list is not constructed.\n"), 1u);
    EXPECT_EQ(pk->GetSelection(), -1);
    pk->Open();
    EXPECT_FALSE(pk->IsOpen());
    EXPECT_EQ(pk->GetItemCount(), 0u);
}
}  // namespace
