// The editable text on the screen: cursor rectangle, hit test, selection and cursor drawing, and the right-to-left layout with its left-to-right fields.
#include "EditTestSupport.h"

#include "GUIBiDiHelper.h"

namespace
{
// Fixture that swaps the graphics and the font wrapper for recorders, so every drawing call
// becomes a string that a test can compare.
class GUIEditableTextLayoutTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        m_pkLog = new CDrawRecorder();
        m_pkGfx.reset(m_pkLog);
        // The old font wrapper is released first, then rebuilt so it logs into the same recorder
        // as the graphics.
        m_pkFnt.reset();
        m_pkFnt.reset(new CLoggingFixedFntWrap(*m_pkLog));
        Refresh();
        // With redraw and clip spanning 400 x 300, each drawing test sees the clip restored to
        // "clip 0,0,400,300" after the text.
        m_pkLog->SetRedrawRect(CGUIRect(0, 0, 400, 300));
        m_pkLog->SetCliprect(CGUIRect(0, 0, 400, 300));
        // The narrow probe at (10, 150) is only 4 wide, narrower than every right-to-left text
        // used here.
        m_pkNarrow = Probe("narrow", &Root(), 10, 150, 4, 30);
    }
    void TearDown() override
    {
        // RightToLeft switches BiDi on globally; TearDown switches it off again so the next test
        // starts left to right.
        CGUIBiDiHelper::SetActive(false);
        CTextFixture::TearDown();
    }
    // Holder at (20, 10), 200 x 100; characters 10 wide, lines 20 high.
    std::unique_ptr<CGUIEditableText> Text(const char* pcText, bool bWrap = false, float vWidth = 0)
    {
        return std::unique_ptr<CGUIEditableText>(new CGUIEditableText(m_pkHolder, uB_String(pcText), 0, 0, vWidth, bWrap));
    }
    // A right-to-left text in a holder at (10, 150) narrower than the text.
    std::unique_ptr<CGUIEditableText> RightToLeft(const std::u16string& s)
    {
        CGUIBiDiHelper::SetActive(true);
        // The UTF-16 code units are reinterpreted as uB_UTF16, and the length is passed in units.
        const uB_String k(reinterpret_cast<const uB_UTF16*>(s.data()), static_cast<uB_UInt>(s.size()));
        return std::unique_ptr<CGUIEditableText>(new CGUIEditableText(m_pkNarrow, k, 0, 0, 0, false));
    }
    static std::string Span(const CGUIRect& k) { return Num(k.GetX1()) + ".." + Num(k.GetX2()); }

    CDrawRecorder* m_pkLog = nullptr;
    CProbe* m_pkNarrow = nullptr;
};

TEST_F(GUIEditableTextLayoutTest, ASingleLineClickLandsBeforeOrBehindTheCharacterByItsMiddle)
{
    std::unique_ptr<CGUIEditableText> pk = Text("abcd");
    struct Case_t
    {
        float x;
        uB_UInt uiIndex;
        const char* pcWhy;
    };
    // Clicks are relative to the holder, and b covers 10..20 with its middle at 15. A click at or
    // right of a character's middle lands behind that character, a click left of it lands before,
    // so 14.9 gives 1 and 35 gives 4; clicks outside the text clamp to 0 or 4.
    for (const Case_t& c : {Case_t{15, 2, "exactly the middle of b: behind it"}, Case_t{14.9f, 1, "just left of b's middle"},
                            Case_t{35, 4, "the middle of the last character"}, Case_t{0, 0, "the line start"},
                            Case_t{-3, 0, "left of the line start"}, Case_t{500, 4, "right of the end"}})
    {
        const CGUIEditableText::CursorPos_t k = pk->GetBestCursorPosition(c.x, 5);
        EXPECT_EQ(k.m_uiCharIndex, c.uiIndex) << c.pcWhy;
        EXPECT_EQ(k.m_uiLineIndex, 0u) << c.pcWhy;
    }
}

TEST_F(GUIEditableTextLayoutTest, AMultiLineClickChoosesTheLineUnderThePointerOrTheNearestOne)
{
    // Wrapped at width 40, "ab cd ef" breaks after each space into three lines at y 0..20, 20..40
    // and 40..60.
    std::unique_ptr<CGUIEditableText> pk = Text("ab cd ef", true, 40);
    ASSERT_EQ(Lines(*pk), (std::vector<std::string>{"ab ", "cd ", "ef"}));
    struct Case_t
    {
        float x;
        float y;
        uB_UInt uiChar;
        uB_UInt uiLine;
        const char* pcWhy;
    };
    for (const Case_t& c : {Case_t{15, -5, 2, 0, "above the first line: line 0 under the pointer"},
                            Case_t{4, 25, 0, 1, "the second line"}, Case_t{26, 39, 3, 1, "the end of the second line"},
                            Case_t{15, 100, 2, 2, "below the last line: the last line"},
                            Case_t{90, 100, 2, 2, "below and right: the end of the last line"}})
    {
        const CGUIEditableText::CursorPos_t k = pk->GetBestCursorPosition(c.x, c.y);
        EXPECT_EQ(k.m_uiCharIndex, c.uiChar) << c.pcWhy;
        EXPECT_EQ(k.m_uiLineIndex, c.uiLine) << c.pcWhy;
    }
}

TEST_F(GUIEditableTextLayoutTest, TheCursorRectangleStandsAtItsEntryOnItsLine)
{
    std::unique_ptr<CGUIEditableText> pk = Text("abcd");
    // Index 2 puts the cursor at 20 + 2 * 10 = 40; the default width gives 40..41, and the height
    // covers the line, 10..30.
    pk->SetIndexOfWidthList(2);
    ExpectRect(pk->GetCursorAbsRect(), 40, 10, 41, 30);
    pk->SetCursorWidth(2);
    pk->SetIndexOfWidthList(4);
    ExpectRect(pk->GetCursorAbsRect(), 60, 10, 62, 30);
    std::unique_ptr<CGUIEditableText> pkWrapped = Text("ab cd ef", true, 40);
    pkWrapped->SetCursorPosition(1, 2);
    ExpectRect(pkWrapped->GetCursorAbsRect(), 30, 50, 31, 70);
}

TEST_F(GUIEditableTextLayoutTest, SelectionIsDrawnUnderTheTextAndTheCursorOverIt)
{
    std::unique_ptr<CGUIEditableText> pk = Text("abcd");
    pk->SetSelectionColor(0xFF00FF00u);
    pk->SetTextColorStandard(0xFF112233u);
    pk->SetTextColorHighlighted(0xFF445566u);
    pk->SetIndexOfWidthList(1);
    // With the cursor at 1, extending to 3 selects b and c, cells 30..50. That fill comes first,
    // before the text, which is drawn inside the clip 20,10,220,30 before the clip is restored;
    // the visible cursor at index 3 is filled last, at 50..51.
    pk->ExtendSelection(3, 0);
    pk->SetCursorVisible(true);
    m_pkLog->Take();
    pk->PrintText();
    EXPECT_EQ(m_pkLog->Take(),
              (std::vector<std::string>{"color FF00FF00", "fill 30,10,50,30", "color FF112233", "clip 20,10,220,30",
                                        "text 20,10 abcd", "clip 0,0,400,300", "color FF112233", "fill 50,10,51,30"}));
    // Without selection and with the cursor hidden only the text is printed.
    pk->ResetSelection();
    pk->SetCursorVisible(false);
    m_pkLog->Take();
    pk->PrintText();
    EXPECT_EQ(m_pkLog->Take(), (std::vector<std::string>{"color FF112233", "clip 20,10,220,30", "text 20,10 abcd",
                                                          "clip 0,0,400,300"}));
}

TEST_F(GUIEditableTextLayoutTest, ASelectionOverThreeLinesFillsThreeRectangles)
{
    std::unique_ptr<CGUIEditableText> pk = Text("ab cd ef", true, 40);
    pk->SetSelectionColor(0xFF00FF00u);
    pk->SetSelection(1, 9);
    m_pkLog->Take();
    pk->DrawSelection();
    EXPECT_EQ(m_pkLog->Take(), (std::vector<std::string>{"color FF00FF00", "fill 30,10,50,30", "fill 20,30,50,50",
                                                          "fill 20,50,30,70"}));
}

// ---------------------------------------------------------------------------------------------
// Right to left: Arabic letters 0x628..0x62C, Latin letters as left-to-right runs.

TEST_F(GUIEditableTextLayoutTest, LeftToRightRunsBecomeFieldsWhoseEntriesCountFromTheirEnd)
{
    struct Case_t
    {
        const char* pcName;
        std::u16string kText;
        std::vector<uB_Value> akEntries;
        std::vector<std::pair<uB_UInt, uB_UInt>> akFields;
        uB_Value vTextWidth;
    };
    // Each list has one more entry than the text has characters. Right-to-left entries rise by 10
    // from the right edge; inside a run they count back from the run's end, so for the embedded
    // "abc" at 3..5 the entries 4 to 6 are 60, 50, 40 and the field is (3, 6). The text width is
    // one more than the last extent, e.g. 31 for three characters.
    const Case_t akCases[] = {
        {"right-to-left only", u"\u0628\u062A\u062B", {0, 10, 20, 30}, {}, 31},
        {"an embedded run", u"\u0628\u062A\u062Babc\u062C", {0, 10, 20, 30, 60, 50, 40, 70}, {{3, 6}}, 71},
        {"a leading run", u"abc\u0628\u062A", {0, 30, 20, 10, 40, 50}, {{0, 3}}, 51},
        {"a trailing run", u"\u0628\u062Aabc", {0, 10, 20, 50, 40, 30}, {{2, 5}}, 51},
    };
    for (const Case_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<CGUIEditableText> pk = RightToLeft(c.kText);
        ASSERT_TRUE(pk->IsBidi());
        EXPECT_EQ(pk->GetWidthList(), c.akEntries);
        std::vector<std::pair<uB_UInt, uB_UInt>> akFields;
        for (const CGUIEditableText::LeftEmbedding& k : pk->GetTurningPoints().leftEmbeddingLevels)
            akFields.push_back({k.m_uiStartLtR, k.m_uiEndLtR});
        EXPECT_EQ(akFields, c.akFields);
        EXPECT_EQ(pk->GetTextWidth(), c.vTextWidth);
        for (const auto& f : c.akFields)
        {
            // A field's start index lies outside it and its end index inside; GetRtlTurnPnt(0) and
            // GetLtrTurnPnt(9) return the bounds of the single field. When there are no fields,
            // both return ms_uiInvalidPivot and IsInLtRField is false.
            EXPECT_FALSE(pk->IsInLtRField(f.first)) << "a field's start is outside it";
            EXPECT_TRUE(pk->IsInLtRField(f.second)) << "its end is inside";
            EXPECT_EQ(pk->GetRtlTurnPnt(0), f.first);
            EXPECT_EQ(pk->GetLtrTurnPnt(9), f.second);
        }
        if (c.akFields.empty())
        {
            EXPECT_EQ(pk->GetRtlTurnPnt(1), CGUIEditableText::ms_uiInvalidPivot);
            EXPECT_EQ(pk->GetLtrTurnPnt(1), CGUIEditableText::ms_uiInvalidPivot);
            EXPECT_FALSE(pk->IsInLtRField(1));
        }
    }
}

TEST_F(GUIEditableTextLayoutTest, CharacterRectanglesPutRunsLeftToRightInsideARightToLeftLine)
{
    // Holder at x 10, text width 71: the cells from the left hold characters 6, 3, 4, 5, 2, 1, 0.
    std::unique_ptr<CGUIEditableText> pk = RightToLeft(u"\u0628\u062A\u062Babc\u062C");
    // The right edge is 10 + 70 = 80: character 0 ends there, each later right-to-left character
    // sits 10 further left, and a, b, c run left to right from 20.
    const char* const apcSpans[] = {"70..80", "60..70", "50..60", "20..30", "30..40", "40..50", "10..20"};
    for (uB_UInt i = 0; i < 7; ++i)
    {
        CGUIRect k;
        EXPECT_TRUE(pk->GetRectOfIndex(i, k));
        EXPECT_EQ(Span(k), apcSpans[i]) << "character " << i;
        EXPECT_EQ(k.GetY1(), 150);
        EXPECT_EQ(k.GetY2(), 170);
    }
    // The cursor at 0 stands at the right edge, at 3 between the right-to-left part and the run.
    pk->SetIndexOfWidthList(0);
    EXPECT_EQ(Span(pk->GetCursorAbsRect()), "80..81");
    pk->SetIndexOfWidthList(3);
    EXPECT_EQ(Span(pk->GetCursorAbsRect()), "50..51");
    // A selection of characters 2 to 4 fills their three cells.
    pk->SetSelectionColor(0xFF00FF00u);
    // Selection 2..5 covers character 2 (50..60) and a, b (20..40); the fills follow character
    // order, not screen order.
    pk->SetSelection(2, 5);
    m_pkLog->Take();
    pk->DrawSelection();
    EXPECT_EQ(m_pkLog->Take(), (std::vector<std::string>{"color FF00FF00", "fill 50,150,60,170", "fill 20,150,30,170",
                                                          "fill 30,150,40,170"}));
}

TEST_F(GUIEditableTextLayoutTest, ARightToLeftClickCountsFromTheRightEdge)
{
    std::unique_ptr<CGUIEditableText> pk = RightToLeft(u"\u0628\u062A\u062B");
    // Cells: character 0 at 30..40, 1 at 20..30, 2 at 10..20 (absolute); the holder is at 10.
    pk->SetEmbeddingDirection(true);
    // Relative cells are 20..30 for character 0, 10..20 for character 1 and 0..10 for character 2.
    // 29 lies right of character 0's middle, giving 0; 15, character 1's middle, gives 2; 5, left
    // of character 2's middle, gives 3, the end of the text.
    const CGUIEditableText::CursorPos_t kRight = pk->GetBestCursorPosition(29, 5);
    EXPECT_EQ(kRight.m_uiCharIndex, 0u);
    EXPECT_FALSE(pk->IsLeftToRightEmbedding()) << "a hit test without fields clears the flag";
    EXPECT_EQ(pk->GetBestCursorPosition(5, 5).m_uiCharIndex, 3u);
    EXPECT_EQ(pk->GetBestCursorPosition(15, 5).m_uiCharIndex, 2u);

    // Inside a left-to-right run the walk from the right is mirrored: the right half of "a"
    // (cells: a 20..30, b 30..40, c 40..50) puts the cursor behind "a", at its right edge.
    std::unique_ptr<CGUIEditableText> pkField = RightToLeft(u"\u0628\u062A\u062Babc\u062C");
    const CGUIEditableText::CursorPos_t kInRun = pkField->GetBestCursorPosition(17, 5);
    EXPECT_EQ(kInRun.m_uiCharIndex, 4u);
    // Placing the cursor at the hit result checks that the hit test and the cursor rectangle agree
    // inside the run.
    pkField->SetCursorPosition(kInRun.m_uiCharIndex, kInRun.m_uiLineIndex);
    EXPECT_EQ(Span(pkField->GetCursorAbsRect()), "30..31");
}

TEST_F(GUIEditableTextLayoutTest, TextsBeyondTheResolvedLevelsStayRightToLeftAndInsideTheirLists)
{
    // The 1032-character text reaches past CGUIBiDiHelper::ciMaxUnits. The width list must still
    // cover all of it, every field must start inside the resolved part, and the entries after
    // ciMaxUnits must keep rising as right-to-left entries do, the trailing "ab" included.
    std::u16string s(1030, u'\u0628');
    s += u"ab";
    std::unique_ptr<CGUIEditableText> pk = RightToLeft(s);
    ExpectWidthListHolds(*pk, pk->GetPassword(), "1032 characters");
    for (const CGUIEditableText::LeftEmbedding& k : pk->GetTurningPoints().leftEmbeddingLevels)
        EXPECT_LT(k.m_uiStartLtR, static_cast<uB_UInt>(CGUIBiDiHelper::ciMaxUnits));
    const std::vector<uB_Value>& akW = pk->GetWidthList();
    for (size_t i = CGUIBiDiHelper::ciMaxUnits + 1; i < akW.size(); ++i)
        EXPECT_GT(akW[i], akW[i - 1]) << "position " << i << " counts as right-to-left";
}
}  // namespace
