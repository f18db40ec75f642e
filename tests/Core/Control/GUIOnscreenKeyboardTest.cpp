// The on-screen keyboard driven by real pointer events and the timer on the tests' clock: typing, holding, sub-key popups, previews, pages, drawing, loading and stream records.
#include "../ResourceIds.h"
#include "Control/GUIBaseInputField.h"
#include "Control/GUIEditableText.h"
#include "Control/GUIOnscreenKeyboard.h"
#include "EditTestSupport.h"
#include "GUIControlClassID.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceFileHandler.h"
#include "KeyboardTestSupport.h"
#include "ValueBarTestSupport.h"


namespace
{
typedef std::vector<std::pair<std::string, uB_UInt>> Subs_t;

// Two pages on a keyboard of 400 x 100 at (0, 200): two lines of 50, four keys of 100 a line.
// Lower case: q (six sub keys a..f), w (sub keys x, y), e (eight sub keys 1..8), backspace;
// 123, a, space, ABC (there is no upper-case page). Numbers: 1, 2; abc.
KbdLayout* TwoPages()
{
    KbdLayout* pk = new KbdLayout();
    AddPage(*pk, KbdLayout::PT_LOWERCASE,
            {{K("q", 'q', 1, KbdLayout::KT_PRINTABLE_KEY,
                {{"a", 'a'}, {"b", 'b'}, {"c", 'c'}, {"d", 'd'}, {"e", 'e'}, {"f", 'f'}}),
              K("w", 'w', 1, KbdLayout::KT_PRINTABLE_KEY, {{"x", 'x'}, {"y", 'y'}}),
              K("e", 'e', 1, KbdLayout::KT_PRINTABLE_KEY,
                {{"1", '1'}, {"2", '2'}, {"3", '3'}, {"4", '4'}, {"5", '5'}, {"6", '6'}, {"7", '7'}, {"8", '8'}}),
              K("BS", 8, 1, KbdLayout::KT_SPECIAL_KEY)},
             {K("123", 0, 1, KbdLayout::KT_PAGE_NUMBERS), K("a", 'a'), K("Space", 32, 1, KbdLayout::KT_SPECIAL_KEY),
              K("ABC", 0, 1, KbdLayout::KT_PAGE_UPPERCASE)}});
    AddPage(*pk, KbdLayout::PT_NUMBERS, {{K("1", '1'), K("2", '2')}, {K("abc", 0, 1, KbdLayout::KT_PAGE_LOWERCASE)}});
    // Sets are made by adding here: the row counts follow the reading rule.
    pk->GetPage(0u)->pkLines[0]->pkKeys[0]->pkSubChars->uiNumRows = 2;
    // e's eight sub keys get two rows of four, which the wide-popup test narrows to fit.
    pk->GetPage(0u)->pkLines[0]->pkKeys[2]->pkSubChars->uiNumRows = 2;
    return pk;
}

// The fixture builds an input field (ID 9) over 20..120 x 40..70, a focussable object (ID 7) and
// the keyboard (ID 20) over 0..400 x 200..300, and drives them with pointer events.
class GUIOnscreenKeyboardTest : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        // The logging font wrapper is what makes text draws show up as "text x,y label" entries.
        m_pkFnt.reset(new CLoggingFixedFntWrap(*m_pkDraw));
        m_pkField = new CGUIBaseInputField(&Root(), 20, 40, 100, 30, uB_String(""), CGUIEdit::AC_ALL, ID(9));
        m_pkOther = new CGUIObject(&Root(), 300, 40, 50, 50, ID(7));
        m_pkOther->SetFocussable(true);
        m_pkKbd = new CGUIOnscreenKeyboard(&Root(), 0, 200, 400, 100, ID(20));
        m_pkKbd->SetLayout(TwoPages());
        Refresh();
    }
    void Press(int x, int y)
    {
        // Refreshes first so the event meets current positions and invalidation.
        Refresh();
        Mouse(ET_LBUTTONDOWN, x, y);
    }
    void Move(int x, int y)
    {
        Refresh();
        // The button flag is set: a move with the button held, as when dragging from a pressed
        // key.
        CGUIMouseEvent kMove(ET_MOUSEMOVE, x, y, true, false, 0, 0.0f);
        Handler().HandleEvent(&kMove);
    }
    void Release(int x, int y)
    {
        Refresh();
        Mouse(ET_LBUTTONUP, x, y);
        // The tests' clock moves on a second after every release, so one tap's timing cannot run
        // into the next.
        m_pkTimer->m_uiNow += 1000;
    }
    void Tap(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    // Editing begins in the input field, whose edit takes the focus.
    void StartEditing(const char* pcText = "")
    {
        m_pkField->SetText(uB_String(pcText));
        // (60, 55) lies inside the input field, which hands the focus to its edit.
        Tap(60, 55);
        ASSERT_EQ(Handler().GetFocussedObject(), m_pkField->GetEdit());
        // End puts the caret after any preset text, so typed keys append.
        Key(ET_KEYDOWN, GK_END);
    }
    // The field's unmasked text, so the password test can still read what was typed.
    std::string Typed() const { return Utf8(m_pkField->GetPassword()); }
    // A redraw of the keyboard as the main loop would run it: everything invalidated.
    std::vector<std::string> Redraw()
    {
        // The whole 400 x 300 area, keyboard included, is marked for redraw.
        m_pkDraw->SetRedrawRect(CGUIRect(0, 0, 400, 300));
        return Draw(*m_pkKbd);
    }
    static bool Has(const std::vector<std::string>& ak, const std::string& k)
    {
        return std::find(ak.begin(), ak.end(), k) != ak.end();
    }
    static size_t CountPrefix(const std::vector<std::string>& ak, const std::string& k)
    {
        // Counts entries beginning with k, such as all nine-patch or all text draws.
        return static_cast<size_t>(
            std::count_if(ak.begin(), ak.end(), [&](const std::string& s) { return s.compare(0, k.size(), k) == 0; }));
    }

    CGUIBaseInputField* m_pkField = nullptr;
    CGUIObject* m_pkOther = nullptr;
    CGUIOnscreenKeyboard* m_pkKbd = nullptr;
};

TEST_F(GUIOnscreenKeyboardTest, ATapTypesOnReleaseIntoTheFocussedEdit)
{
    StartEditing();
    // The keyboard takes no focus, so tapping it leaves the edit focussed.
    EXPECT_FALSE(m_pkKbd->GetFocussableFlag());
    // (150, 225) is w, the second key of the upper line.
    Press(150, 225);
    EXPECT_EQ(Typed(), "") << "nothing before the release";
    Release(150, 225);
    EXPECT_EQ(Typed(), "w");
    EXPECT_EQ(Handler().GetFocussedObject(), m_pkField->GetEdit()) << "the focus stays in the edit";
    // Space, a, then backspace at the upper right, which removes the a: w and a space remain.
    Tap(250, 275);
    Tap(150, 275);
    Tap(350, 225);
    EXPECT_EQ(Typed(), "w ");
}

TEST_F(GUIOnscreenKeyboardTest, KeysFindTheirEditByTargetOrFocus)
{
    StartEditing();
    // Focus moved to a plain object: with no target set, the keyboard finds no edit.
    ASSERT_TRUE(m_pkOther->RequestFocus());
    Tap(150, 225);
    EXPECT_EQ(Typed(), "") << "the focussed object is no edit";
    m_pkKbd->SetTargetObject(ID(9));
    Tap(150, 225);
    EXPECT_EQ(Typed(), "w") << "the input field's ID leads to its edit";
    // No object has ID 42, so the tap types nothing and the text stays w.
    m_pkKbd->SetTargetObject(ID(42));
    Tap(150, 225);
    EXPECT_EQ(Typed(), "w");
    // Page keys still work without an edit.
    Tap(50, 275);
    EXPECT_EQ(m_pkKbd->GetPageIndex(), 1);
}

TEST_F(GUIOnscreenKeyboardTest, HoldingBackspaceRepeatsItEveryQuarterSecond)
{
    StartEditing("abcdef");
    // Backspace held: the first deletion comes at 500 ms, then one every 250 ms.
    Press(350, 225);
    Tick(499);
    EXPECT_EQ(Typed(), "abcdef");
    Tick(1);
    EXPECT_EQ(Typed(), "abcde") << "at 500 ms";
    Tick(250);
    EXPECT_EQ(Typed(), "abcd") << "at 750 ms";
    Tick(250);
    EXPECT_EQ(Typed(), "abc") << "at 1000 ms";
    Release(350, 225);
    // A release after repeats does not type once more.
    EXPECT_EQ(Typed(), "abc") << "not again on release";
    Tick(1000);
    EXPECT_EQ(Typed(), "abc") << "the repetition ends with the release";
    Tap(350, 225);
    // A tap shorter than the hold time deletes once, at the release.
    EXPECT_EQ(Typed(), "ab") << "a short tap types it once";
}

TEST_F(GUIOnscreenKeyboardTest, AHeldKeyOpensItsSubKeysAboveAndTheKeyboardGrowsForThem)
{
    StartEditing();
    m_pkKbd->SetAllowSubChars(true);
    // Pressed on q, which has six sub keys in two rows.
    Press(50, 225);
    // 500 ms of holding opens the popup.
    Tick(500);
    Refresh();
    // Two rows of 50 do not fit above the top line: the keyboard grows up by 100.
    EXPECT_EQ(m_pkKbd->GetRelYPos(), 100);
    EXPECT_EQ(m_pkKbd->GetHeight(), 200);
    const std::vector<std::string> akDraw = Redraw();
    // Three cells of 100 a row, centred on the key but kept 5 from the left edge, 5 over the key.
    EXPECT_TRUE(Has(akDraw, "fill 5,105,305,205")) << ::testing::PrintToString(akDraw);
    EXPECT_TRUE(Has(akDraw, "text 50,130 a")) << ::testing::PrintToString(akDraw);
    EXPECT_TRUE(Has(akDraw, "text 250,180 f"));
    // Into the popup onto "e" (second row, middle) and released there.
    Move(150, 180);
    // d, e and f form the second row, so e is the middle cell, x 105..205 and y 155..205.
    EXPECT_TRUE(Has(Redraw(), "fill 105,155,205,205")) << "the chosen sub key is highlighted";
    Release(150, 180);
    // Releasing inside the popup types the sub key, not q.
    EXPECT_EQ(Typed(), "e");
    Refresh();
    EXPECT_EQ(m_pkKbd->GetRelYPos(), 200) << "back in place";
    EXPECT_EQ(m_pkKbd->GetHeight(), 100);
}

TEST_F(GUIOnscreenKeyboardTest, ReleasingOffAllKeysTypesNothing)
{
    StartEditing();
    m_pkKbd->SetAllowSubChars(true);
    struct Case_t
    {
        const char* pcName;
        int iX;
        int iY;
    };
    // Above the keys inside the grown keyboard, and outside the keyboard altogether.
    const Case_t akCases[] = {{"grown area", 350, 150}, {"outside", 350, 20}};
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        Press(50, 225);
        Tick(500);
        Redraw();
        // Onto e first, so leaving it afterwards shows that the chosen sub key is dropped.
        Move(150, 180);
        Move(c.iX, c.iY);
        Release(c.iX, c.iY);
        EXPECT_EQ(Typed(), "");
        Refresh();
        EXPECT_EQ(m_pkKbd->GetHeight(), 100);
        // Two more seconds show that no repetition or late typing follows.
        Tick(2000);
        EXPECT_EQ(Typed(), "");
    }
}

TEST_F(GUIOnscreenKeyboardTest, ASubKeyCountsOnlyInThePopupOfItsOwnKey)
{
    StartEditing();
    m_pkKbd->SetAllowSubChars(true);
    struct Case_t
    {
        const char* pcName;
        int iSubX;
        int iSubY;
    };
    // "b" has an index that w's sub keys have too, "f" one beyond them.
    const Case_t akCases[] = {{"b", 150, 130}, {"f", 250, 180}};
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // Cleared each round so only this round's typing is compared.
        m_pkField->SetText(uB_String(""));
        Press(50, 225);
        Tick(500);
        Redraw();
        Move(c.iSubX, c.iSubY);
        // Back onto w in the lower keyboard before the release.
        Move(150, 225);
        Release(150, 225);
        EXPECT_EQ(Typed(), "w") << "the key moved to is typed, not a sub key";
    }
}

TEST_F(GUIOnscreenKeyboardTest, WideSubKeyPopupsNarrowTheirCellsToFit)
{
    m_pkKbd->SetAllowSubChars(true);
    // e, with eight sub keys in two rows of four; no edit has the focus, only the popup's drawing
    // is checked.
    Press(250, 225);
    Tick(500);
    const std::vector<std::string> akDraw = Redraw();
    // Four cells of 100 a row would pass 390: each becomes 97.5 and the popup starts at 5.
    EXPECT_TRUE(Has(akDraw, "fill 5,105,395,205")) << ::testing::PrintToString(akDraw);
    EXPECT_TRUE(Has(akDraw, "text 341.2,180 8")) << ::testing::PrintToString(akDraw);
    Release(250, 225);
}

TEST_F(GUIOnscreenKeyboardTest, ThePreviewIsTwiceTheKeyAndStaysInside)
{
    // With the preview on but no image set, the overlay image stays DUMMY_IMAGE and a colour fill
    // is drawn.
    m_pkKbd->SetUseOverlay(true);
    m_pkKbd->SetOverlayColor(0xFFFFFFF0u);
    EXPECT_EQ(m_pkKbd->GetOverlayImage(), DUMMY_IMAGE);
    struct Case_t
    {
        int iX;
        const char* pcPreview;
    };
    // w; q at the left edge; 2 (numbers page, 200 wide) at the right edge.
    const Case_t akCases[] = {{150, "fill 100,150,200,250"}, {50, "fill 5,150,105,250"}, {300, "fill 195,150,395,250"}};
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.iX);
        // x 300 is the numbers page's 2, which is 200 wide from x 200.
        m_pkKbd->SetPageIndex(c.iX == 300 ? 1 : 0);
        Press(c.iX, 225);
        const std::vector<std::string> akDraw = Redraw();
        const auto it = std::find(akDraw.begin(), akDraw.end(), c.pcPreview);
        ASSERT_NE(it, akDraw.end()) << ::testing::PrintToString(akDraw);
        // The overlay colour is set just before the preview's fill.
        EXPECT_EQ(*(it - 1), "color FFFFFFF0");
        Release(c.iX, 225);
    }
}

TEST_F(GUIOnscreenKeyboardTest, PageKeysSwitchToTheFirstPageOfTheirType)
{
    // 123 leads to the numbers page.
    Tap(50, 275);
    EXPECT_EQ(m_pkKbd->GetPageIndex(), 1);
    EXPECT_TRUE(Has(Redraw(), "text 295,225 2")) << "the numbers are shown";
    // (50, 275) on the numbers page is abc, which fills its line and returns to page 0.
    Tap(50, 275);
    EXPECT_EQ(m_pkKbd->GetPageIndex(), 0);
    // ABC finds no upper-case page, so the index stays.
    Tap(350, 275);
    EXPECT_EQ(m_pkKbd->GetPageIndex(), 0) << "there is no upper-case page";
    m_pkKbd->SetPageIndex(1);
    EXPECT_EQ(m_pkKbd->GetPageIndex(), 1);
    m_pkKbd->SetPageIndex(2);
    EXPECT_EQ(m_pkKbd->GetPageIndex(), 1) << "beyond the pages";
}

TEST_F(GUIOnscreenKeyboardTest, DrawingShowsKeysOverTheInvalidatedAreaOnly)
{
    m_pkKbd->SetBackgroundImage(Img(1));
    std::vector<std::string> akDraw = Redraw();
    // One key image per key: eight on the lower-case page.
    EXPECT_EQ(CountPrefix(akDraw, "nine 1 "), 8u);
    // a, the second key of the lower line, drawn with the default borders of 5.
    EXPECT_TRUE(Has(akDraw, "nine 1 100,250,200,300 borders 5,5,5,5 a255"));
    EXPECT_TRUE(Has(akDraw, "text 145,225 w")) << "centred, half of line height minus font height down";
    // A small area inside w alone: only w's image and label are drawn.
    m_pkDraw->SetRedrawRect(CGUIRect(120, 210, 130, 220));
    akDraw = Draw(*m_pkKbd);
    EXPECT_EQ(CountPrefix(akDraw, "nine 1 "), 1u) << ::testing::PrintToString(akDraw);
    EXPECT_EQ(CountPrefix(akDraw, "text "), 1u);

    // A background colour drops the key image: one plain background under all keys.
    m_pkKbd->SetBackgroundColor(0xFF0000FFu);
    EXPECT_EQ(m_pkKbd->GetBackgroundImage(), DUMMY_IMAGE);
    akDraw = Redraw();
    EXPECT_EQ(CountPrefix(akDraw, "nine"), 0u);
    // The background comes first, over the keyboard's whole rectangle.
    EXPECT_EQ(akDraw[0], "color FF0000FF");
    EXPECT_EQ(akDraw[1], "fill 0,200,400,300");
}

TEST_F(GUIOnscreenKeyboardTest, WithoutALayoutItSaysSoInTheMiddle)
{
    CGUIOnscreenKeyboard* pk = new CGUIOnscreenKeyboard(&Root(), 0, 200, 400, 100, ID(21));
    // Hiding the other keyboard, which covers the same area, sends the tap to pk.
    m_pkKbd->SetInvisible(true);
    const std::vector<std::string> akDraw = Draw(*pk);
    EXPECT_TRUE(Has(akDraw, "fill 0,200,400,300"));
    EXPECT_TRUE(Has(akDraw, "text 120,240 No Layout Loaded")) << ::testing::PrintToString(akDraw);
    // A tap without a layout does nothing that changes the drawing.
    Tap(50, 225);
    EXPECT_TRUE(Has(Draw(*pk), "text 120,240 No Layout Loaded"));
}

TEST_F(GUIOnscreenKeyboardTest, APasswordStaysOutOfTheLog)
{
    StartEditing();
    CTraceCapture kTrace;
    Tap(150, 225);
    // Outside password mode each typed key is traced with its label and code.
    EXPECT_EQ(kTrace.Count("DEBUG: char: w code: 119"), 1u);
    kTrace.Clear();
    uB_String kMask("*");
    m_pkField->SetPasswordMode(kMask);
    Tap(150, 225);
    EXPECT_EQ(Typed(), "ww");
    // In password mode there is no key trace at all, while the text is still typed.
    EXPECT_EQ(kTrace.Count("char: "), 0u);
}
}  // namespace

namespace
{

// Layout files on disk: the two-page layout in XML ("lay.xml"), binary ("lay.bin") and XML under
// a capital suffix ("lay.XML"), a binary file cut short ("cut.bin"); general resource 1 is
// "lay.xml", 2 "lay.bin".
class GUIOnscreenKeyboardFileTest : public GUIOnscreenKeyboardTest
{
protected:
    // Both layout files come from the same two-page layout, so every successful load gives two
    // pages.
    void SetUp() override
    {
        GUIOnscreenKeyboardTest::SetUp();
        std::unique_ptr<KbdLayout> pk(TwoPages());
        const std::string kXml = LayoutFile(true, *pk);
        const std::string kBin = LayoutFile(false, *pk);
        Save("lay.xml", kXml);
        Save("lay.XML", kXml);
        Save("lay.bin", kBin);
        // Half of the binary bytes: a file that ends inside the layout.
        Save("cut.bin", kBin.substr(0, kBin.size() / 2));
        Resources().RegisterGeneralResource(Path("lay.xml"), Res(1), false);
        Resources().RegisterGeneralResource(Path("lay.bin"), Res(2), false);
        // SetLayout leaves the layout it held to the caller.
        delete m_pkKbd->GetLayout();
        m_pkKbd->SetLayout(nullptr);
    }
    void TearDown() override
    {
        // The held layout is freed before the base fixture tears the keyboard down.
        delete m_pkKbd->GetLayout();
        m_pkKbd->SetLayout(nullptr);
        GUIOnscreenKeyboardTest::TearDown();
        CGUIComponentManager::GetInstance().DeleteGeneralResourceManager();
    }
    uB_String Path(const char* pc) const { return m_kDir.Path(pc); }
    void Save(const char* pc, const std::string& k) const { m_kDir.Save(pc, k); }
    static uB_UInt OpenFiles()
    {
        return CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles();
    }
    // 0 when no layout is held, as after a failed load.
    uB_UInt Pages() const { return m_pkKbd->GetLayout() != nullptr ? m_pkKbd->GetLayout()->GetNumberOfPages() : 0; }

    CLayoutDir m_kDir;
};

TEST_F(GUIOnscreenKeyboardFileTest, TheSuffixChoosesTheReaderAndEveryPathCleansUp)
{
    CTraceCapture kTrace;
    // A reader of the caller's stays the active one across every load.
    CGUIStreamReaderXML kOuter;
    struct Case_t
    {
        const char* pcFile;
        bool bRead;
    };
    const Case_t akCases[] = {
        {"lay.xml", true}, {"lay.bin", true}, {"lay.XML", false}, {"cut.bin", false}, {"none.xml", false},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcFile);
        kTrace.Clear();
        EXPECT_EQ(m_pkKbd->LoadLayout(Path(c.pcFile)), c.bRead);
        EXPECT_EQ(Pages(), c.bRead ? 2u : 0u) << "a layout that fails is dropped";
        // No load, failing or not, leaves a file open.
        EXPECT_EQ(OpenFiles(), 0u);
        EXPECT_EQ(&CGUIStreamReader::GetInstance(), &kOuter);
        // Failures other than the missing file are caught streaming exceptions, traced once.
        if (!c.bRead && std::string(c.pcFile) != "none.xml")
        {
            EXPECT_EQ(kTrace.Count("ERROR: CGUIOnscreenKeyboard::LoadLayout: Caught a streaming exception."), 1u);
        }
        if (c.bRead)
        {
            // A loaded layout is laid out at the keyboard's 400 x 100: two lines of 50 and keys of
            // 100.
            EXPECT_EQ(m_pkKbd->GetLayout()->GetPage(0u)->pkLines[0]->pkKeys[1]->kRect, CGUIRect(100, 0, 200, 50))
                << "measured for the keyboard";
        }
    }
}

TEST_F(GUIOnscreenKeyboardFileTest, ResourcesAreRequestedOnlyWhileTheyAreRead)
{
    CTraceCapture kTrace;
    for (int iRes : {1, 2})
    {
        // Loaded by resource ID, each request is returned once the reading ends.
        m_pkKbd->LoadLayout(Res(iRes));
        EXPECT_EQ(Pages(), 2u) << iRes;
        EXPECT_EQ(Resources().GetGeneralResourceRequestCount(Res(iRes)), 0);
        delete m_pkKbd->GetLayout();
        m_pkKbd->SetLayout(nullptr);
    }
    // Resource 3 is not registered: the not-found trace appears once and no layout is left.
    m_pkKbd->LoadLayout(Res(3));
    EXPECT_EQ(Pages(), 0u);
    EXPECT_EQ(kTrace.Count("ERROR: layout file not found!\n"), 1u);
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(Res(3)), 0);
    // DUMMY_RESOURCE adds no further trace.
    m_pkKbd->LoadLayout(DUMMY_RESOURCE);
    EXPECT_EQ(kTrace.Count("layout file not found"), 1u);
    // An interpreter without a keyboard leaves the file alone.
    CMemorySource kSource(LayoutFile(true, *std::unique_ptr<KbdLayout>(TwoPages())));
    // With no keyboard the interpreter does not read from the source at all.
    OnScreenKeyboardLayoutInterpreter(nullptr, uB_String("xml")).Interpret(kSource.File());
    EXPECT_EQ(kSource.Position(), 0u);
    // With the keyboard it loads the layout and closes its files.
    OnScreenKeyboardLayoutInterpreter(m_pkKbd, uB_String("xml")).Interpret(kSource.File());
    EXPECT_EQ(Pages(), 2u);
    EXPECT_EQ(OpenFiles(), 0u);
}

TEST_F(GUIOnscreenKeyboardFileTest, AKeyboardStreamsThroughTheFactoryAndLoadsItsLayout)
{
    // Counts taken before the source keyboard exists, so each holder's requests can be told apart.
    const int iBefore1 = Requests(1);
    const int iFontBefore = Resources().GetFontRequestCount(FNT_KEYBOARD);
    {
        CGUIOnscreenKeyboard kSource(nullptr, 10, 20, 300, 80, ID(30));
        kSource.SetBackgroundImage(Img(1));
        kSource.SetBackgroundImageSelected(Img(2));
        kSource.SetOverlayImage(Img(3));
        kSource.SetFontColor(0xFF112233u);
        kSource.SetFontColorSelected(GUI_PROP_DEFAULT_PRESSED_COLOR);
        kSource.SetUseOverlay(true);
        kSource.SetAllowSubChars(false);
        kSource.GetNinePatch().Assign(1, 2, 3, 4);
        kSource.SetTargetObject(ID(9));
        // Setting background image 1 adds one request.
        EXPECT_EQ(Requests(1), iBefore1 + 1);
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat));
            // The record is written with a header in every stream format.
            const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter&) { kSource.WriteToStream(true); });
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
            CGUIOnscreenKeyboard* pk = dynamic_cast<CGUIOnscreenKeyboard*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            // Writing the loaded copy gives back the same bytes.
            EXPECT_EQ(StreamOut(kFormat, [&](CGUIStreamWriter&) { pk->WriteToStream(true); }), kBytes);
            // The default pressed colour stays a property, resolving to cuiPressedColor.
            EXPECT_EQ(pk->GetFontColorSelected(), cuiPressedColor);
            EXPECT_EQ(pk->GetColorProperty(CGUIOnscreenKeyboard::INDEX_FONT_COLOR_SELECTED).eType, CT_PROPERTY);
            EXPECT_FALSE(pk->GetFocussableFlag());
            // While a loaded copy lives, it and the source each hold image 1 and the keyboard
            // font.
            EXPECT_EQ(Requests(1), iBefore1 + 2);
            EXPECT_EQ(Resources().GetFontRequestCount(FNT_KEYBOARD), iFontBefore + 2);
        }
    }
    // With both keyboards gone, the counts are back where they began.
    EXPECT_EQ(Requests(1), iBefore1) << "requests balance";
    EXPECT_EQ(Resources().GetFontRequestCount(FNT_KEYBOARD), iFontBefore);
}

// A record of the given version as older writers left it, with layout resource 1.
std::string OldRecord(const StreamFormat& kFormat, int iVersion)
{
    return StreamOut(kFormat, [&](CGUIStreamWriter& w) {
        w.WriteCommentTag("OnScreenKeyboard");
        w.WriteInt(GUI_ONSCREEN_KEYBOARD, "ControlClassID");
        w.WriteInt(iVersion, "ClassVersion");
        // The base object record, over 0..400 x 200..300, written inline.
        CGUIObject(nullptr, 0, 200, 400, 100, ID(31)).WriteToStream(false);
        w.WriteCommentTag("GUIOnscreenKeyboard");
        w.WriteGeneralResourceID(Res(1), "Layout");
        w.WriteFontID(FNT_KEYBOARD, "Font");
        ColorValue_t kBlack;
        kBlack.eType = CT_COLOR;
        kBlack.uiColor = 0xFF000000u;
        w.WriteColor(kBlack, "FontColor");
        w.WriteColor(kBlack, "FontColorSelected");
        w.WriteImageID(Img(1), "ButtonImage");
        w.WriteColor(kBlack, "BackgroundColor");
        w.WriteImageID(Img(2), "ButtonImageSelected");
        w.WriteColor(kBlack, "BackgroundColorSelected");
        // Only version 2 and later carry the preview image, colour and switch.
        if (iVersion >= 2)
        {
            w.WriteImageID(Img(3), "OverlayImage");
            w.WriteColor(kBlack, "BackgroundColorOverlay");
            w.WriteBool(false, "UseOverlay");
        }
        // Neither version writes whether sub keys are allowed.
        CGUINinePatch(5, 5, 5, 5).WriteToStream();
        w.WriteObjectID(ID(9), "TargetObject");
        w.WriteCommentTag("/GUIOnscreenKeyboard");
        w.WriteCommentTag("/OnScreenKeyboard");
    });
}

TEST_F(GUIOnscreenKeyboardFileTest, OlderRecordsAllowSubKeysAndVersionOneUsesAWhitePreview)
{
    // Only the first two stream formats.
    for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[1]})
    {
        for (int iVersion : {1, 2})
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            std::unique_ptr<CGUIObject> pkRead = Load(kFormat, OldRecord(kFormat, iVersion));
            CGUIOnscreenKeyboard* pk = dynamic_cast<CGUIOnscreenKeyboard*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            // No field for sub keys is written, and both versions allow them.
            EXPECT_TRUE(pk->GetAllowSubChars());
            // Version 1 turns the preview on with no image and white; version 2 keeps what was
            // written: off, image 3, black.
            EXPECT_EQ(pk->GetUseOverlay(), iVersion == 1);
            EXPECT_EQ(pk->GetOverlayImage(), iVersion == 1 ? DUMMY_IMAGE : Img(3));
            EXPECT_EQ(pk->GetOverlayColor(), iVersion == 1 ? 0xFFFFFFFFu : 0xFF000000u);
            EXPECT_EQ(pk->GetTargetObject(), ID(9));
            ASSERT_NE(pk->GetLayout(), nullptr) << "the layout is loaded after reading";
            EXPECT_EQ(pk->GetLayout()->GetNumberOfPages(), 2u);
            // Loaded from resource 1 after reading and laid out at the record's width of 400.
            EXPECT_EQ(pk->GetLayout()->GetWidth(), 400);
        }
    }
}
}  // namespace
