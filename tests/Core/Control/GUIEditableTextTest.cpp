// The editable text: width-list invariants under random edits, position arithmetic, selection, editing, word wrap, password mode and text IDs.
#include "EditTestSupport.h"

#include "GUIBiDiHelper.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "TraceCapture.h"

#include <random>

namespace
{
// Each test gets the base text fixture with its font wrapper replaced by CVaryingFntWrap, whose
// widths differ from character to character. Tests that assert exact pixel values call
// UseFixedFont first.
class GUIEditableTextTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // Resetting first destroys the base fixture's wrapper before the new one is built;
        // reset(new ...) alone would construct the new wrapper while the old one still exists.
        m_pkFnt.reset();
        m_pkFnt.reset(new CVaryingFntWrap());
    }
    void TearDown() override
    {
        // Both are global: the random run switches BiDi on, and the text ID tests store texts in
        // the handler. Resetting them here keeps a later test from inheriting either.
        CGUIBiDiHelper::SetActive(false);
        CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
        CTextFixture::TearDown();
    }
    // A single-line text in a holder narrower than any text of the test, so that the text
    // width is the list's own.
    std::unique_ptr<CGUIEditableText> Single(const char* pcText)
    {
        // Word wrap is off and the wrap width is 0; the returned pointer owns the text.
        return std::unique_ptr<CGUIEditableText>(new CGUIEditableText(Narrow(), uB_String(pcText), 0, 0, 0, false));
    }
    // Same holder and position, with word wrap on at vWidth; with the fixed font a width of 60
    // holds six characters.
    std::unique_ptr<CGUIEditableText> Wrapped(const char* pcText, float vWidth)
    {
        return std::unique_ptr<CGUIEditableText>(new CGUIEditableText(Narrow(), uB_String(pcText), 0, 0, vWidth, true));
    }
    // The holder is created on first use and shared by every text of the test, so several texts in
    // one test add only one probe to the tree.
    CProbe* Narrow()
    {
        if (m_pkNarrow == nullptr)
            m_pkNarrow = Probe("narrow", &Root(), 10, 150, 4, 30);
        return m_pkNarrow;
    }
    // The fixed font: every character 10 wide.
    void UseFixedFont()
    {
        // As in SetUp, the old wrapper goes before the fixed one is built; texts created before
        // this call were measured with the varying font.
        m_pkFnt.reset();
        m_pkFnt.reset(new CFixedFntWrap());
    }

    // Null until Narrow() first runs; each test has its own fixture and therefore its own probe.
    CProbe* m_pkNarrow = nullptr;
};

// Reinterprets the UTF-16 code units as uB_UTF16, with their count as the length. An empty string
// yields a default uB_String, so the pointer constructor is never given a length of zero.
uB_String U16(const std::u16string& s)
{
    return s.empty() ? uB_String() : uB_String(reinterpret_cast<const uB_UTF16*>(s.data()), static_cast<uB_UInt>(s.size()));
}

// ---------------------------------------------------------------------------------------------

TEST_F(GUIEditableTextTest, RandomEditsKeepTheWidthListEqualToAPlainMeasurement)
{
    // One pass of the random test: whether BiDi is active, the characters random strings are drawn
    // from, and the seed that makes the 400 steps repeat identically on every run.
    struct Run_t
    {
        const char* pcName;
        bool bBiDi;
        std::u16string kAlphabet;
        unsigned uSeed;
    };
    // Each alphabet contains a double space, so random texts contain blanks where word wrap can
    // break; the second mixes right-to-left characters with Latin letters and digits.
    const Run_t akRuns[] = {
        {"left-to-right", false, u"abcdefghij  klmnop", 7u},
        {"right-to-left with Latin runs", true, u"\u0628\u062A\u062B\u062C\u062D\u062E  abc12", 11u},
    };
    for (const Run_t& rkRun : akRuns)
    {
        SCOPED_TRACE(rkRun.pcName);
        CGUIBiDiHelper::SetActive(rkRun.bBiDi);
        std::mt19937 kRandom(rkRun.uSeed);
        // Returns a value in 0..n-1 from the seeded generator.
        const auto Pick = [&](unsigned n) { return static_cast<unsigned>(kRandom() % n); };
        // The length is 1 + Pick(uMax), so RandomString(4) yields 1 to 4 characters, each drawn
        // from the run's alphabet.
        const auto RandomString = [&](unsigned uMax) {
            std::u16string s;
            const unsigned n = 1 + Pick(uMax);
            for (unsigned i = 0; i < n; ++i)
                s += rkRun.kAlphabet[Pick(static_cast<unsigned>(rkRun.kAlphabet.size()))];
            return s;
        };
        // Starts empty, single-line and at width 0; later steps switch word wrap on and off.
        CGUIEditableText k(Narrow(), uB_String(), 0, 0, 0, false);
        // The logical text as typed, updated alongside every edit; the expectations compare the
        // editable text against it.
        std::u16string kModel;
        for (int iStep = 0; iStep < 400; ++iStep)
        {
            // Read before the operation, so random indices refer to the list as it stands now.
            const uB_UInt uiEntries = static_cast<uB_UInt>(k.GetWidthList().size());
            const auto CharOf = [&](uB_UInt i) { return i - k.GetCursorPositionFromIndex(i).m_uiLineIndex; };
            std::string kOp;
            // Of the ten outcomes, four insert and two remove a range. One each replaces the text,
            // switches the font, changes word wrap or moves the cursor.
            switch (Pick(10))
            {
            case 0:
            case 1:
            case 2:
            case 3:
            {
                const std::u16string s = RandomString(4);
                // The model inserts at the cursor's character index, clamped to the model's
                // length: the same place Insert uses.
                kModel.insert(std::min<size_t>(CharOf(k.GetCursorIndex()), kModel.size()), s);
                k.Insert(U16(s));
                kOp = "Insert";
                break;
            }
            case 4:
            case 5:
            {
                // Two random list indices, ordered so that a <= b; equal indices make an empty
                // removal.
                uB_UInt a = Pick(uiEntries);
                uB_UInt b = Pick(uiEntries);
                if (a > b)
                    std::swap(a, b);
                const uB_UInt ca = CharOf(a);
                const uB_UInt cb = CharOf(b);
                // Indices on either side of a wrap can name the same character, so the model
                // changes only when the range covers at least one character.
                if (cb > ca)
                    kModel.erase(ca, cb - ca);
                // Taken before the removal, to check that an empty range leaves the cursor where
                // it was.
                const uB_UInt uiCursorBefore = CharOf(k.GetCursorIndex());
                k.RemoveString(a, b);
                kOp = "RemoveString(" + std::to_string(a) + "," + std::to_string(b) + ")";
                // The next insertion goes where the cursor stands: it must be the removal's start.
                EXPECT_EQ(CharOf(k.GetCursorIndex()), a == b ? uiCursorBefore : ca) << "step " << iStep << " " << kOp;
                break;
            }
            case 6:
                // One time in four the text is cleared; otherwise it is replaced by 1 to 30 random
                // characters.
                kModel = Pick(4) == 0 ? std::u16string() : RandomString(30);
                k.SetTextString(U16(kModel));
                kOp = "SetTextString";
                break;
            case 7:
                // Alternates between the two font IDs, so the whole list is measured again with
                // the other font.
                k.SetFont(k.GetFont() == FNT_DEFAULT ? DUMMY_FONT : FNT_DEFAULT);
                kOp = "SetFont";
                break;
            case 8:
                // The wrap flag comes from IsTextSingleLine(), and the width lies between 40 and
                // 119.
                k.SetWordWrap(k.IsTextSingleLine(), static_cast<float>(40 + Pick(80)));
                kOp = "SetWordWrap";
                break;
            default:
                // Reaches up to two past the last entry, so out-of-range cursor indices are
                // exercised too; they clamp to the end.
                k.SetIndexOfWidthList(Pick(uiEntries + 2));
                kOp = "SetIndexOfWidthList";
                break;
            }
            // For a BiDi text the expected string comes from GetPassword() rather than from the
            // model; the length check below ties that text back to the model.
            const uB_String kExpected = rkRun.bBiDi && k.IsBidi() ? k.GetPassword() : U16(kModel);
            ExpectWidthListHolds(k, kExpected, "step " + std::to_string(iStep) + " " + kOp);
            if (rkRun.bBiDi)
            {
                // The shaped text reads back as what was typed.
                const uB_String kLogical = k.IsBidi() ? ArabicUTFConverter::GetInternTextData(*k.GetText(), true)
                                                      : *k.GetText();
                // Only the length is compared with the model, not the characters.
                ASSERT_EQ(kLogical.GetLength(), kModel.size()) << "step " << iStep << " " << kOp;
            }
            // Stops at the first failing step, so one broken state does not report hundreds of
            // follow-on failures; the return also skips any remaining run.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(GUIEditableTextTest, PositionsMapBetweenTheListTheLinesAndTheText)
{
    // Each character is 10 wide, so a wrap width of 30 holds three characters.
    UseFixedFont();
    // "a " and "cde" at a wrap width of 30: indices 0..2 are line 0, 3..6 line 1.
    std::unique_ptr<CGUIEditableText> pk = Wrapped("a cde", 30);
    ASSERT_EQ(Lines(*pk), (std::vector<std::string>{"a ", "cde"}));
    struct Case_t
    {
        uB_UInt uiIndex;
        uB_UInt uiChar;
        uB_UInt uiLine;
    };
    for (const Case_t& c : {Case_t{0, 0, 0}, Case_t{2, 2, 0}, Case_t{3, 0, 1}, Case_t{4, 1, 1}, Case_t{6, 3, 1},
                            Case_t{7, 0, 0}, Case_t{100, 0, 0}})
    {
        const CGUIEditableText::CursorPos_t k = pk->GetCursorPositionFromIndex(c.uiIndex);
        EXPECT_EQ(k.m_uiCharIndex, c.uiChar) << c.uiIndex;
        EXPECT_EQ(k.m_uiLineIndex, c.uiLine) << c.uiIndex;
    }
    struct Back_t
    {
        uB_UInt uiChar;
        uB_UInt uiLine;
        uB_UInt uiIndex;
    };
    // Maps (character, line) back to a list index; a character past a line's end clamps to that
    // line's end, so (9, 0) gives 2 and (9, 1) gives 6.
    for (const Back_t& c : {Back_t{0, 0, 0}, Back_t{9, 0, 2}, Back_t{1, 1, 4}, Back_t{9, 1, 6}, Back_t{0, 5, 5},
                            Back_t{0, 99, 6}})
    {
        CGUIEditableText::CursorPos_t k;
        k.m_uiCharIndex = c.uiChar;
        k.m_uiLineIndex = c.uiLine;
        EXPECT_EQ(pk->LinePosToIndexOfWidthList(k), c.uiIndex) << c.uiChar << "," << c.uiLine;
    }
    // Width index 4 is character 3 of the text ("d"): a wrap takes an entry but no character.
    pk->SetIndexOfWidthList(4);
    // The cursor stands at index 4, which is (1, 1); position (2, 1) is index 5, so the selection
    // spans one character.
    pk->ExtendSelection(2, 1);
    EXPECT_EQ(Utf8(pk->GetSelectedText()), "d");
    // Character indices of the text to line positions: the end of a line is preferred.
    for (const Back_t& c : {Back_t{0, 0, 0}, Back_t{2, 2, 0}, Back_t{3, 1, 1}, Back_t{5, 3, 1}, Back_t{9, 0, 0}})
    {
        const CGUIEditableText::CursorPos_t k = pk->GetCursorPosByCharIndex(c.uiChar);
        EXPECT_EQ(k.m_uiCharIndex, c.uiLine) << c.uiChar;
        EXPECT_EQ(k.m_uiLineIndex, c.uiIndex) << c.uiChar;
    }
    // A line number past the last line gives an empty string.
    EXPECT_EQ(Utf8(pk->GetStrOfLine(1)), "cde");
    EXPECT_EQ(Utf8(pk->GetStrOfLine(2)), "");
    // The last position lies after the final character of the last line.
    EXPECT_EQ(pk->GetLastCursorPos().m_uiCharIndex, 3u);
    EXPECT_EQ(pk->GetLastCursorPos().m_uiLineIndex, 1u);
    pk->SetCursorPosition(9, 0);
    EXPECT_EQ(pk->GetCursorIndex(), 2u);
    pk->SetCursorPosition(1, 7);
    EXPECT_EQ(pk->GetCursorIndex(), 6u);

    std::unique_ptr<CGUIEditableText> pkSingle = Single("abc");
    // Four entries for three characters: entry i is the width of the first i characters.
    EXPECT_EQ(pkSingle->GetWidthList(), (std::vector<uB_Value>{0, 10, 20, 30}));
    // An index past the end clamps to 3 and collapses the selection onto the cursor.
    pkSingle->SetIndexOfWidthList(100);
    EXPECT_EQ(pkSingle->GetCursorIndex(), 3u);
    EXPECT_EQ(pkSingle->GetSelStartIndex(), 3u);
    EXPECT_EQ(pkSingle->GetSelEndIndex(), 3u);
    EXPECT_EQ(pkSingle->GetCursorPosition().m_uiCharIndex, 3u);
    // Without wrapping, any line number returns the whole text.
    EXPECT_EQ(Utf8(pkSingle->GetStrOfLine(5)), "abc");
}

TEST_F(GUIEditableTextTest, SelectionKeepsItsAnchorAndRefusesInvalidRanges)
{
    std::unique_ptr<CGUIEditableText> pk = Single("abcdef");
    // Index 2 is the anchor. ExtendSelection moves only the cursor, and the selection runs from
    // the smaller to the larger of anchor and cursor.
    pk->SetIndexOfWidthList(2);
    struct Step_t
    {
        uB_UInt uiTo;
        uB_UInt uiStart;
        uB_UInt uiEnd;
        uB_UInt uiCursor;
        const char* pcSelected;
    };
    // Moving to 1 crosses the anchor, so the start becomes 1 and the end stays at the anchor, 2;
    // repeating a move changes nothing.
    for (const Step_t& c : {Step_t{5, 2, 5, 5, "cde"}, Step_t{1, 1, 2, 1, "b"}, Step_t{1, 1, 2, 1, "b"},
                            Step_t{6, 2, 6, 6, "cdef"}, Step_t{4, 2, 4, 4, "cd"}})
    {
        pk->ExtendSelection(c.uiTo, 0);
        EXPECT_EQ(pk->GetSelStartIndex(), c.uiStart) << c.uiTo;
        EXPECT_EQ(pk->GetSelEndIndex(), c.uiEnd) << c.uiTo;
        EXPECT_EQ(pk->GetCursorIndex(), c.uiCursor) << c.uiTo;
        EXPECT_EQ(Utf8(pk->GetSelectedText()), c.pcSelected);
    }
    // Captures debug trace lines from here on, so refused calls can be counted.
    CTraceCapture kTrace;
    const std::vector<uB_Value> akBefore = pk->GetWidthList();
    // A reversed range and an end beyond the six characters are both refused.
    pk->SetSelection(4, 3);
    pk->SetSelection(0, 7);
    EXPECT_EQ(kTrace.Count("DEBUG: CGUIEditableText::SetSelection: Invalid parameters."), 2u);
    pk->RemoveString(5, 2);
    pk->RemoveString(0, 7);
    EXPECT_EQ(kTrace.Count("DEBUG: CGUIEditableText::RemoveString: Invalid parameters."), 2u);
    // Equal start and end is an empty removal, neither refused nor logged.
    pk->RemoveString(3, 3);
    EXPECT_EQ(kTrace.Lines().size(), 4u) << "equal indices log nothing";
    // The refused calls left the selection from the last step (2 to 4), the text and the list
    // unchanged.
    EXPECT_EQ(pk->GetSelStartIndex(), 2u);
    EXPECT_EQ(pk->GetSelEndIndex(), 4u);
    EXPECT_EQ(Utf8(*pk->GetText()), "abcdef");
    EXPECT_EQ(pk->GetWidthList(), akBefore);
    pk->SelectAll();
    EXPECT_EQ(pk->GetCursorIndex(), 6u);
    EXPECT_EQ(Utf8(pk->GetSelectedText()), "abcdef");
    pk->DeleteSelection();
    EXPECT_EQ(Utf8(*pk->GetText()), "");
    // An empty text keeps one entry, 0.
    EXPECT_EQ(pk->GetWidthList(), (std::vector<uB_Value>{0}));
}

TEST_F(GUIEditableTextTest, AnInsertionMeasuresOnlyItsCharactersAndShiftsTheRestOfTheLine)
{
    // Built with the varying font, so widths depend on the characters and their neighbours.
    std::unique_ptr<CGUIEditableText> pk = Single("abcd");
    const std::vector<uB_Value> akBefore = pk->GetWidthList();
    pk->SetIndexOfWidthList(2);
    // SetUp installed a CVaryingFntWrap, which is what makes this cast valid; its measurement
    // counter is zeroed before each counted edit.
    CVaryingFntWrap& rkFnt = static_cast<CVaryingFntWrap&>(*m_pkFnt);
    rkFnt.m_uiMeasurements = 0;
    pk->Insert(uB_String("xyz"));
    EXPECT_EQ(rkFnt.m_uiMeasurements, 6u) << "per inserted character its pair and the character before it";
    // The rest of the text is not measured again, however long it is.
    std::unique_ptr<CGUIEditableText> pkLong = Single(std::string(300, 'm').c_str());
    pkLong->SetIndexOfWidthList(150);
    rkFnt.m_uiMeasurements = 0;
    pkLong->Insert(uB_String("xyz"));
    EXPECT_EQ(rkFnt.m_uiMeasurements, 6u);
    // Back to the short text: "abxyzcd" has seven characters and eight entries. Entries 0 to 2
    // keep their values, and the inserted width is entry 5 minus entry 2. The old entries 3 and 4
    // move to 6 and 7, each raised by that width.
    const std::vector<uB_Value>& akAfter = pk->GetWidthList();
    ASSERT_EQ(akAfter.size(), 8u);
    const uB_Value vInserted = akAfter[5] - akAfter[2];
    EXPECT_GT(vInserted, 0);
    for (size_t i = 0; i <= 2; ++i)
        EXPECT_EQ(akAfter[i], akBefore[i]);
    for (size_t i = 3; i <= 4; ++i)
        EXPECT_EQ(akAfter[i + 3], akBefore[i] + vInserted);
    // The cursor ends after the insertion: 2 + 3 = 5.
    EXPECT_EQ(pk->GetCursorIndex(), 5u);
    ExpectWidthListHolds(*pk, uB_String("abxyzcd"), "after the insertion");

    // Removing two characters in the middle lowers the following entries by their width.
    pk->RemoveString(1, 3);
    // The range 1..3 removes "b" and "x", leaving "ayzcd", and the cursor moves to the removal's
    // start.
    EXPECT_EQ(pk->GetCursorIndex(), 1u);
    ExpectWidthListHolds(*pk, uB_String("ayzcd"), "after the removal");

    // The same text again changes nothing, not even the cursor.
    pk->SetIndexOfWidthList(3);
    rkFnt.m_uiMeasurements = 0;
    // Identical text is recognised without any measurement, and the cursor stays at 3.
    pk->SetTextString(uB_String("ayzcd"));
    EXPECT_EQ(pk->GetCursorIndex(), 3u);
    EXPECT_EQ(rkFnt.m_uiMeasurements, 0u);
}

TEST_F(GUIEditableTextTest, WordWrapBreaksAfterTheLastSpaceThatFitsAndPushesOverflowDown)
{
    // Fixed font: a width of 60 holds six characters.
    UseFixedFont();
    struct Case_t
    {
        const char* pcName;
        const char* pcText;
        float vWidth;
        std::vector<std::string> akLines;
    };
    // A space that ends a line stays on that line. A word longer than the line is cut at the
    // width: at 40, "abcdefghij" gives four, four and two characters. Where not even one character
    // fits, each line still takes one, so no line is empty.
    const Case_t akCases[] = {
        {"after the last space that fits", "ab cd ef gh", 60, {"ab cd ", "ef gh"}},
        {"a long word cut inside", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"a long word after a short one", "ab cdefghij", 50, {"ab ", "cdefg", "hij"}},
        {"a first character wider than the line", "abc", 5, {"a", "b", "c"}},
        {"a space wider than the line", " a", 5, {" ", "a"}},
    };
    // Each case is checked three ways: text typed into an empty wrapped text, text given to the
    // constructor, and a single-line text switched to wrapping. The constructed one is checked
    // only for its width list.
    for (const Case_t& c : akCases)
    {
        std::unique_ptr<CGUIEditableText> pk = Wrapped("", c.vWidth);
        pk->SetTextString(uB_String(c.pcText));
        EXPECT_EQ(Lines(*pk), c.akLines) << c.pcName << " (typed)";
        ExpectWidthListHolds(*pk, uB_String(c.pcText), c.pcName);
        std::unique_ptr<CGUIEditableText> pkBuilt = Wrapped(c.pcText, c.vWidth);
        ExpectWidthListHolds(*pkBuilt, uB_String(c.pcText), c.pcName);
        std::unique_ptr<CGUIEditableText> pkSwitched = Single(c.pcText);
        pkSwitched->SetWordWrap(true, c.vWidth);
        EXPECT_EQ(Lines(*pkSwitched), c.akLines) << c.pcName << " (switched)";
        ExpectWidthListHolds(*pkSwitched, uB_String(c.pcText), c.pcName);
    }

    // Typing at the end of the first line pushes its last word down; the re-wrap stops where the
    // overflow fits.
    std::unique_ptr<CGUIEditableText> pk = Wrapped("ab cd ef gh ij", 60);
    ASSERT_EQ(Lines(*pk), (std::vector<std::string>{"ab cd ", "ef gh ", "ij"}));
    pk->SetCursorPosition(2, 0);
    pk->Insert(uB_String("xx"));
    EXPECT_EQ(Lines(*pk), (std::vector<std::string>{"abxx ", "cd ef ", "gh ij"}));
    // The cursor follows the insertion to (4, 0) and stays on the first line.
    EXPECT_EQ(pk->GetCursorPosition().m_uiCharIndex, 4u);
    EXPECT_EQ(pk->GetCursorPosition().m_uiLineIndex, 0u);
    ExpectWidthListHolds(*pk, uB_String("abxx cd ef gh ij"), "after the push");
    // Removing it again pulls the words back up.
    pk->RemoveString(2, 4);
    EXPECT_EQ(Lines(*pk), (std::vector<std::string>{"ab cd ", "ef gh ", "ij"}));
    ExpectWidthListHolds(*pk, uB_String("ab cd ef gh ij"), "after the pull-up");

    // Deleting everything leaves one empty line and the single entry 0.0.
    pk->SelectAll();
    pk->DeleteSelection();
    EXPECT_EQ(Lines(*pk), (std::vector<std::string>{""}));
    EXPECT_EQ(pk->GetWidthList(), (std::vector<uB_Value>{0}));
    // The empty text is one line high.
    EXPECT_EQ(pk->GetTextHeight(), pk->GetLineHeight());

    // Word wrap off joins the lines with entries rising over the former breaks.
    std::unique_ptr<CGUIEditableText> pkJoin = Wrapped("ab cd ef", 40);
    ASSERT_EQ(pkJoin->GetLines().size(), 3u);
    // At 40 the lines were "ab ", "cd " and "ef". Wrap off clears the line list, and the width
    // list becomes one entry per character boundary, 0 to 80, with no extra entries for the former
    // breaks.
    pkJoin->SetWordWrap(false, 0);
    EXPECT_TRUE(pkJoin->GetLines().empty());
    EXPECT_EQ(pkJoin->GetWidthList(), (std::vector<uB_Value>{0, 10, 20, 30, 40, 50, 60, 70, 80}));
}

TEST_F(GUIEditableTextTest, ARemovalOverWrappedLinesLeavesTheCursorAtItsStart)
{
    UseFixedFont();
    struct Case_t
    {
        const char* pcName;
        CGUIEditableText::CursorPos_t kFrom;
        CGUIEditableText::CursorPos_t kTo;
        const char* pcText;
        std::vector<std::string> akLines;
        CGUIEditableText::CursorPos_t kCursor;
    };
    // CursorPos_t is (character, line).
    const Case_t akCases[] = {
        {"from the first line into the second", {3, 0}, {3, 1}, "ab gh ij kl mn", {"ab gh ", "ij kl ", "mn"}, {3, 0}},
        {"from the second line into the third", {1, 1}, {4, 2}, "ab cd el mn", {"ab cd ", "el mn"}, {1, 1}},
    };
    for (const Case_t& c : akCases)
    {
        std::unique_ptr<CGUIEditableText> pk = Wrapped("ab cd ef gh ij kl mn", 60);
        ASSERT_EQ(Lines(*pk), (std::vector<std::string>{"ab cd ", "ef gh ", "ij kl ", "mn"}));
        // Selected forwards, so that the cursor stands at the range's end before the removal.
        pk->SetCursorPosition(c.kFrom.m_uiCharIndex, c.kFrom.m_uiLineIndex);
        pk->ExtendSelection(c.kTo.m_uiCharIndex, c.kTo.m_uiLineIndex);
        // Precondition: the cursor stands at the range's end, so the test proves that the deletion
        // moves it back.
        ASSERT_EQ(pk->GetCursorIndex(), pk->LinePosToIndexOfWidthList(c.kTo)) << c.pcName;
        pk->DeleteSelection();
        EXPECT_EQ(Lines(*pk), c.akLines) << c.pcName;
        ExpectWidthListHolds(*pk, uB_String(c.pcText), c.pcName);
        EXPECT_EQ(pk->GetCursorPosition().m_uiCharIndex, c.kCursor.m_uiCharIndex) << c.pcName;
        EXPECT_EQ(pk->GetCursorPosition().m_uiLineIndex, c.kCursor.m_uiLineIndex) << c.pcName;
        EXPECT_EQ(pk->GetSelStartIndex(), pk->GetCursorIndex()) << c.pcName << ": no selection is left";
        EXPECT_EQ(pk->GetSelEndIndex(), pk->GetCursorIndex()) << c.pcName;
    }
}

TEST_F(GUIEditableTextTest, PasswordModeShowsMasksAndKeepsTheClearText)
{
    UseFixedFont();
    // Fixed font, so the mask widths are exact.
    std::unique_ptr<CGUIEditableText> pk = Single("secret");
    pk->SetPasswordMode(true);
    EXPECT_EQ(Utf8(*pk->GetText()), "******");
    EXPECT_EQ(Utf8(pk->GetPassword()), "secret");
    // Seven entries, one per boundary of the six shown masks.
    EXPECT_EQ(pk->GetWidthList().size(), 7u);
    pk->SetIndexOfWidthList(3);
    // Inserted at index 3, between "sec" and "ret"; the cursor moves to 4.
    pk->Insert(uB_String("X"));
    EXPECT_EQ(Utf8(*pk->GetText()), "*******");
    EXPECT_EQ(Utf8(pk->GetPassword()), "secXret");
    // Moving the cursor from 4 back to 1 selects indices 1 to 4, shown as three masks; deleting
    // them removes "ecX" from the clear text.
    pk->ExtendSelection(1, 0);
    EXPECT_EQ(Utf8(pk->GetSelectedText()), "***");
    pk->DeleteSelection();
    EXPECT_EQ(Utf8(pk->GetPassword()), "sret");
    // In password mode new text is shown masked as well; leaving the mode shows the clear text
    // again.
    pk->SetTextString(uB_String("new pw"));
    EXPECT_EQ(Utf8(*pk->GetText()), "******");
    EXPECT_EQ(Utf8(pk->GetPassword()), "new pw");
    pk->SetPasswordMode(false);
    EXPECT_EQ(Utf8(*pk->GetText()), "new pw");
    EXPECT_EQ(Utf8(pk->GetPassword()), "new pw");

    CTraceCapture kTrace;
    uB_String kMask("#+");
    // The argument is changed in place: "#+" is truncated to "#", and one trace line reports it.
    pk->SetPasswordCharacter(kMask);
    EXPECT_EQ(Utf8(kMask), "#");
    EXPECT_EQ(kTrace.Count("password obfuscation string is truncated to one character"), 1u);
    // The new mask applies to every character when the mode is switched on again.
    pk->SetPasswordMode(true);
    EXPECT_EQ(Utf8(*pk->GetText()), "######");
}

TEST_F(GUIEditableTextTest, TextIDChangesAreMeasuredAndClampCursorAndSelection)
{
    CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    // Texts 3 and 4 live in the handler that TearDown deletes.
    rkTexts.SetText(static_cast<TextResource_t>(3), uB_String("Go on"), false);
    rkTexts.SetText(static_cast<TextResource_t>(4), uB_String("Hi"), false);
    CGUIEditableText k(Narrow(), static_cast<TextResource_t>(3), 0, 0, 0, false);
    ExpectWidthListHolds(k, uB_String("Go on"), "constructed from an ID");
    // The cursor stands at the end of "Go on"; switching to the two-character "Hi" clamps it to 2.
    k.SetIndexOfWidthList(5);
    k.SetTextID(static_cast<TextResource_t>(4));
    EXPECT_TRUE(k.IsTextID());
    ExpectWidthListHolds(k, uB_String("Hi"), "after SetTextID");
    EXPECT_EQ(k.GetCursorIndex(), 2u);
    // A language change reaches the text through its observation of the handler.
    rkTexts.SetText(static_cast<TextResource_t>(4), uB_String("Hello"), true);
    // Only the handler call passes true as the last argument; nothing is called on k, yet its list
    // is measured again for "Hello".
    ExpectWidthListHolds(k, uB_String("Hello"), "after the language change");
}

TEST_F(GUIEditableTextTest, LineFeedsBecomeBlanks)
{
    UseFixedFont();
    // Each line feed is shown and measured as one blank: in the constructor, in SetTextString and
    // in Insert.
    std::unique_ptr<CGUIEditableText> pk = Single("a\nb");
    ExpectWidthListHolds(*pk, uB_String("a b"), "constructed");
    pk->SetTextString(uB_String("x\ny\n"));
    ExpectWidthListHolds(*pk, uB_String("x y "), "set");
    pk->SetIndexOfWidthList(1);
    pk->Insert(uB_String("\n"));
    // The line feed inserted at index 1 becomes a second blank: "x" + " " + " y ".
    ExpectWidthListHolds(*pk, uB_String("x  y "), "inserted");
    CGUIComponentManager::GetInstance().GetLocalisationHandler().SetText(static_cast<TextResource_t>(5),
                                                                        uB_String("one\ntwo"), false);
    // "one two" is 70 wide at 10 per character and fits in 200, so the blank from the line feed
    // does not start a new line.
    std::unique_ptr<CGUIEditableText> pkWrapped = Wrapped("", 200);
    pkWrapped->SetTextID(static_cast<TextResource_t>(5));
    EXPECT_TRUE(pkWrapped->IsTextID());
    EXPECT_EQ(Lines(*pkWrapped), (std::vector<std::string>{"one two"}));
    ExpectWidthListHolds(*pkWrapped, uB_String("one two"), "an ID text with a line feed");
}

TEST_F(GUIEditableTextTest, CopiesTakeListsCursorSelectionAndClearText)
{
    // Built in password mode, with the cursor moved from 4 back to 1 to leave a selection, plus a
    // selection colour and a cursor width; the copies must carry all of these.
    std::unique_ptr<CGUIEditableText> pk = Wrapped("ab cd ef gh", 60);
    pk->SetPasswordMode(true);
    pk->SetIndexOfWidthList(4);
    pk->ExtendSelection(1, 0);
    pk->SetSelectionColor(0x80112233u);
    pk->SetCursorWidth(2);
    // Clone returns a CGUIText; the reference dynamic_cast throws std::bad_cast if the clone is
    // not an editable text.
    std::unique_ptr<CGUIText> pkClone(pk->Clone());
    CGUIEditableText& rkCopy = dynamic_cast<CGUIEditableText&>(*pkClone);
    EXPECT_EQ(rkCopy.GetWidthList(), pk->GetWidthList());
    EXPECT_EQ(Lines(rkCopy), Lines(*pk));
    EXPECT_EQ(rkCopy.GetCursorIndex(), pk->GetCursorIndex());
    EXPECT_EQ(rkCopy.GetSelStartIndex(), pk->GetSelStartIndex());
    EXPECT_EQ(rkCopy.GetSelEndIndex(), pk->GetSelEndIndex());
    EXPECT_EQ(Utf8(rkCopy.GetPassword()), "ab cd ef gh");
    EXPECT_EQ(rkCopy.GetSelectionColor(), 0x80112233u);
    EXPECT_EQ(rkCopy.GetCursorWidth(), 2);
    CGUIEditableText kAssigned(Narrow(), uB_String("x"), 0, 0, 0, false);
    // Assignment overwrites a text that had its own list and the text "x"; the shown text is
    // compared with the source's, masks included.
    kAssigned = *pk;
    EXPECT_EQ(kAssigned.GetWidthList(), pk->GetWidthList());
    EXPECT_EQ(Utf8(kAssigned.GetPassword()), "ab cd ef gh");
    EXPECT_EQ(Utf8(*kAssigned.GetText()), Utf8(*pk->GetText()));
}
}  // namespace
