// Line breaking, positions, printing, clipping and invalidation of texts, with a font of fixed metrics.
#include "TextTestSupport.h"

#include "GUIProperties.h"

#include <limits>

namespace
{
class GUITextLayoutTest : public CTextFixture
{
protected:
    // Builds a text at relative position (0, 0) in the holder, then sets the box width and height.
    // bSingle selects the one-line layout. The caller owns the result.
    std::unique_ptr<CTestableText> Text(const std::string& s, float w, float h, bool bSingle = false)
    {
        std::unique_ptr<CTestableText> pk(new CTestableText(m_pkHolder, uB_String(s.c_str()), 0, 0, bSingle));
        pk->SetTextWidth(w);
        pk->SetTextHeight(h);
        return pk;
    }
    // "abcd" (40 x 20) at (5, 6) in the holder, box 150 x 80.
    std::unique_ptr<CTestableText> Placed()
    {
        // The holder sits at (20, 10), so this box starts at the absolute point (25, 16), the base
        // of every position checked below.
        std::unique_ptr<CTestableText> pk(new CTestableText(m_pkHolder, uB_String("abcd"), 5, 6, true));
        pk->SetTextWidth(150);
        pk->SetTextHeight(80);
        return pk;
    }
};

// One row of the breaking table: the text, the box, the lines expected in order, and whether
// IsTextCut reports lost text.
struct BreakCase_t
{
    const char* pcName;
    const char* pcText;
    float w;
    float h;  // line height is 20
    std::vector<std::string> akLines;
    bool bCut;
};

TEST_F(GUITextLayoutTest, BreaksIntoLinesAsTheBoxAllows)
{
    // A 60 wide box holds six glyphs, and a height holds only whole 20-high lines: 50 and 59.8
    // give two, 39 gives one, 40 gives two. In the source "\\-" is a backslash and a minus, a
    // break mark. It vanishes where the line does not break and shows as "-" where it does.
    // "\\\\-" is an escaped mark whose backslashes stay and count as glyphs, so "ab\\\\-c" fills
    // all six places.
    const BreakCase_t akCases[] = {
        {"2.5 lines: second ends in the ellipsis", "alpha beta gamma", 60, 50, {"alpha ", "bet..."}, true},
        {"exactly 3 lines", "alpha beta gamma", 60, 60, {"alpha ", "beta ", "gamma"}, false},
        {"2.99 lines hold 2", "alpha beta gamma", 60, 59.8f, {"alpha ", "bet..."}, true},
        {"under 2 lines: first paragraph only", "short\nsecond", 60, 39, {"short"}, true},
        {"under 2 lines: too long first paragraph", "alpha beta gamma\nx", 60, 39, {"alp..."}, true},
        {"under 2 lines: one short paragraph", "short", 60, 39, {"short"}, false},
        {"two paragraphs in two lines", "alpha\nbeta", 60, 40, {"alpha", "beta"}, false},
        {"first paragraph takes both lines: forced ellipsis", "alpha beta\ngamma", 60, 40, {"alpha ", "bet..."}, true},
        {"forced ellipsis on a line that fits", "alpha beta\ngamma", 70, 40, {"alpha ", "beta..."}, true},
        {"blank paragraph is an empty line", "alpha\n\nbeta", 60, 100, {"alpha", "", "beta"}, false},
        {"long word cut hard", "abcdefghij", 60, 100, {"abcdef", "ghij"}, false},
        {"mark: break after the second syllable", "ab\\-cd\\-efgh", 60, 100, {"abcd-", "efgh"}, false},
        {"mark: break after the first when the second does not fit", "ab\\-cd\\-efgh", 40, 100,
         {"ab-", "cd-", "efgh"}, false},
        {"marks after a space break keep their places", "xy ab\\-cdefgh", 60, 100, {"xy ", "ab-", "cdefgh"}, false},
        {"escaped mark never breaks and stays visible", "ab\\\\-cdefgh", 60, 100, {"ab\\\\-c", "defgh"}, false},
    };
    // Each row gets a fresh text, and SCOPED_TRACE adds the row's name to any failure.
    for (const BreakCase_t& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        std::unique_ptr<CTestableText> pk = Text(k.pcText, k.w, k.h);
        EXPECT_EQ(pk->IsTextCut(), k.bCut);
        EXPECT_EQ(LineTexts(*pk), k.akLines);
        // The count must match the line list for multi-line texts. In the single-line case the
        // list stays empty while the count is 1.
        EXPECT_EQ(pk->GetNumberOfLines(), k.akLines.size());
    }
}

TEST_F(GUITextLayoutTest, LinesCarryTheirMeasuredSizeAndTheRequiredSize)
{
    // At 90 wide, "beta gamma" (100) does not fit, so it breaks after the space. The empty
    // paragraph becomes a line of its own.
    std::unique_ptr<CTestableText> pk = Text("alpha\n\nbeta gamma", 90, 200);
    ASSERT_EQ(LineTexts(*pk), (std::vector<std::string>{"alpha", "", "beta ", "gamma"}));
    const std::vector<CGUIText::ExtendedString_t>& ak = pk->GetLines();
    EXPECT_EQ(ak[0].m_vWidth, 50);
    EXPECT_EQ(ak[0].m_vHeight, 20);
    EXPECT_EQ(ak[1].m_vWidth, 0);  // a blank line keeps 0 by 0
    EXPECT_EQ(ak[1].m_vHeight, 0);
    uB_Value w = 0, h = 0;
    pk->GetRequiredTextSpace(w, h);
    EXPECT_EQ(w, 50);
    // The required height is the first line's measured 20 plus one line height for each of the
    // three lines after it, the blank line included: 20 + 3 * 20 = 80. The width is that of the
    // widest line, 50.
    EXPECT_EQ(h, 20 + 3 * 20);
    pk->SetLineSpacing(1.5f);
    pk->GetRequiredTextSpace(w, h);
    // Line spacing scales the line height, 20 * 1.5 = 30, while the first line still counts its
    // measured 20: 20 + 3 * 30 = 110.
    EXPECT_EQ(pk->GetLineHeight(), 30);
    EXPECT_EQ(h, 20 + 3 * 30);
}

TEST_F(GUITextLayoutTest, OneLineSizeCountsTheTextWithoutItsMarks)
{
    // The 30 wide box does not bound this measure. With the mark dropped, the seven remaining
    // characters give 7 * 10 = 70.
    std::unique_ptr<CTestableText> pk = Text("ab\\-cd\nef", 30, 100);
    uB_Value w = 0, h = 0;
    pk->GetRequiredOrgTextSpace(w, h);
    EXPECT_EQ(w, 70);  // "abcd\nef": the line feed is a character of the one line
    EXPECT_EQ(h, 20);
    EXPECT_EQ(Utf8(*pk->GetText()), "ab\\-cd\nef");  // a multi-line text keeps its marks
}

TEST_F(GUITextLayoutTest, SingleLineMarksVanishAndComeBackOnWriting)
{
    std::unique_ptr<CTestableText> pk = Text("ab\\-cd\\-ef", 400, 20, true);
    uB_Value w = 0, h = 0;
    pk->GetRequiredTextSpace(w, h);
    // The single-line layout stores the string without its marks, so its six glyphs measure 60.
    EXPECT_EQ(Utf8(*pk->GetText()), "abcdef");
    EXPECT_EQ(w, 60);
    // The positions count characters of the stripped "abcdef": the marks stood before index 2
    // ("cd") and before index 4 ("ef").
    EXPECT_EQ(pk->Hyphens(), (std::vector<uB_UInt>{2, 4}));
    uB_String kOut;
    // RestoreHyphenationMarks writes into its argument the stored text with a mark put back at
    // each recorded position.
    pk->RestoreHyphenationMarks(kOut);
    EXPECT_EQ(Utf8(kOut), "ab\\-cd\\-ef");
    // A later layout keeps the positions of the current text.
    pk->SetTextWidth(40);
    // A 40 wide box holds four glyphs: one letter and the three dots.
    EXPECT_EQ(LineTexts(*pk), (std::vector<std::string>{"a..."}));
    // kOut is cleared before each call, so a leftover result cannot pass the check.
    kOut = uB_String();
    pk->RestoreHyphenationMarks(kOut);
    EXPECT_EQ(Utf8(kOut), "ab\\-cd\\-ef");
    // A replaced text takes none of them.
    pk->SetTextString(uB_String("plain"));
    kOut = uB_String();
    pk->RestoreHyphenationMarks(kOut);
    EXPECT_EQ(Utf8(kOut), "plain");
    EXPECT_TRUE(pk->Hyphens().empty());
}

TEST_F(GUITextLayoutTest, SingleLineThatFitsPrintsWholeAndLongOneEndsInEllipsis)
{
    std::unique_ptr<CTestableText> pk = Text("abcdefghij", 200, 20, true);
    // A single line that fits keeps an empty line list. The count of 1 below comes without it.
    EXPECT_TRUE(pk->GetLines().empty());
    EXPECT_FALSE(pk->IsTextCut());
    EXPECT_EQ(pk->GetNumberOfLines(), 1u);
    pk->SetTextWidth(60);
    // Three glyphs and three dots fill the 60 wide box.
    EXPECT_EQ(LineTexts(*pk), (std::vector<std::string>{"abc..."}));
    EXPECT_TRUE(pk->IsTextCut());
}

TEST_F(GUITextLayoutTest, WithTheEllipsisOffALongLinePrintsWholeAndClipped)
{
    std::unique_ptr<CTestableText> pk = Text("abcdefghij", 60, 20, true);
    pk->SetEllipsis(false);
    // With the holder at (20, 10), the 60 x 20 box gives the clip (20, 10)-(80, 30). The font gets
    // the full ten-glyph string, and the clip hides the rest.
    pk->PrintText();
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].text, "abcdefghij");
    ExpectRect(m_pkFnt->m_akPrinted[0].clip, 20, 10, 80, 30);
}

TEST_F(GUITextLayoutTest, RightToLeftKeepsItsTailWithTheEllipsisInFront)
{
    std::unique_ptr<CTestableText> pk = Text("abcdefghij", 60, 20, true);
    pk->SetBiDi(true);
    // Right to left, the tail is kept: three dots and "hij" fill the six places.
    EXPECT_EQ(LineTexts(*pk), (std::vector<std::string>{"...hij"}));
    std::unique_ptr<CTestableText> pkMulti = Text("abc defghij", 60, 100);
    pkMulti->SetBiDi(true);
    // The tail that fits ("efghij") has no space: hard cut keeps it, the head follows.
    EXPECT_EQ(LineTexts(*pkMulti), (std::vector<std::string>{"efghij", "abc d"}));
    // The six-glyph tail "d efgh" holds a space, so the break falls there and the space starts the
    // first line, " efgh".
    std::unique_ptr<CTestableText> pkSpace = Text("abcd efgh", 60, 100);
    pkSpace->SetBiDi(true);
    EXPECT_EQ(LineTexts(*pkSpace), (std::vector<std::string>{" efgh", "abcd"}));
}

TEST_F(GUITextLayoutTest, LongParagraphsBreakFromTheirReadingSide)
{
    std::string kLong;
    for (int i = 0; i < 20; ++i)
        kLong += "abcdefghij";
    // The wrapper's halving search may stop a character short of a full line, so the checks are
    // what must hold: every line fits, the lines give the text in reading order, the first line
    // comes from the reading side.
    for (bool bRtl : {false, true})
    {
        SCOPED_TRACE(bRtl ? "right to left" : "left to right");
        // 200 glyphs go into a 60 wide box, with a height far above what the text needs.
        std::unique_ptr<CTestableText> pk = Text(kLong, 60, 10000);
        pk->SetBiDi(bRtl);
        const std::vector<std::string> ak = LineTexts(*pk);
        // At most six glyphs per line, 200 glyphs need at least 34 lines, since 33 * 6 = 198.
        ASSERT_GE(ak.size(), 34u);
        std::string kJoined;
        for (size_t i = 0; i < ak.size(); ++i)
        {
            EXPECT_LE(ak[i].size(), 6u);
            if (i + 1 < ak.size())
            {
                EXPECT_GE(ak[i].size(), 5u);  // only the last line holds a short rest
            }
            // Right to left, each later line comes before the earlier ones in reading order, so it
            // is joined in front.
            kJoined = bRtl ? ak[i] + kJoined : kJoined + ak[i];
        }
        EXPECT_EQ(kJoined, kLong);
        EXPECT_EQ(ak[0], bRtl ? "efghij" : "abcdef");
    }
}

TEST_F(GUITextLayoutTest, NoBoxMakesTheLayoutEndless)
{
    // Narrower than one glyph: nothing can be taken, each paragraph stays whole.
    std::unique_ptr<CTestableText> pkNarrow = Text("abc def\nghi", 5, 100);
    EXPECT_EQ(LineTexts(*pkNarrow), (std::vector<std::string>{"abc def", "ghi"}));
    // Line spacing 0: every line costs nothing, the text still ends.
    std::unique_ptr<CTestableText> pkFlat = Text("alpha beta gamma delta", 60, 100);
    pkFlat->SetLineSpacing(0);
    EXPECT_EQ(LineTexts(*pkFlat), (std::vector<std::string>{"alpha ", "beta ", "gamma ", "delta"}));
    // The largest float height: subtracting a line changes nothing, the text still ends.
    std::unique_ptr<CTestableText> pkHuge = Text("alpha beta gamma delta", 60, std::numeric_limits<float>::max());
    // Six glyphs wide, the words take the same four lines as in any tall box, and nothing is
    // reported cut.
    EXPECT_EQ(pkHuge->GetNumberOfLines(), 4u);
    EXPECT_FALSE(pkHuge->IsTextCut());
}

TEST_F(GUITextLayoutTest, RequiredHeightForAWidthLeavesTheBoxAlone)
{
    std::unique_ptr<CTestableText> pk = Text("alpha beta gamma", 60, 30);
    EXPECT_EQ(pk->GetRequiredTextHeightForWidth(0), 60);  // three lines at the current width
    // At 200 wide, all 16 glyphs fit on one line, 20 high.
    EXPECT_EQ(pk->GetRequiredTextHeightForWidth(200), 20);
    EXPECT_EQ(pk->GetTextWidth(), 60);
    EXPECT_EQ(pk->GetTextHeight(), 30);
    EXPECT_EQ(pk->GetNumberOfLines(), 1u);  // 30 high: room for one line again

    std::unique_ptr<CTestableText> pkSingle = Text("alpha beta gamma", 60, 30, true);
    // FitHeightToContainedText turns the single-line text into a multi-line one. It sets the
    // height to what the three lines need at 60 wide: 3 * 20 = 60.
    pkSingle->FitHeightToContainedText();
    EXPECT_FALSE(pkSingle->IsTextSingleLine());
    EXPECT_EQ(pkSingle->GetTextHeight(), 60);
    EXPECT_EQ(pkSingle->GetNumberOfLines(), 3u);
}

TEST_F(GUITextLayoutTest, BlockAndLinePositionsFollowTheAlignmentTables)
{
    struct PosCase_t
    {
        bool bVertical;
        int iAlign;
        // afBlock holds the start of the block (GetHorStartAbsXPos or GetVerStartAbsYPos), and
        // afLine the position of one 40 x 20 line. Both are indexed by the rotation value 0 to 3.
        float afBlock[4];  // per rotation
        float afLine[4];
    };
    // Holder at (20, 10), text at (5, 6), box 150 x 80, "abcd" 40 x 20, internal leading 3.
    // Only V_CENTERED at 0 and 180 degrees differs: the block discounts the internal leading.
    const PosCase_t akCases[] = {
        {false, CGUIText::H_LEFT, {25, 45, 65, 25}, {25, 45, 65, 25}},
        {false, CGUIText::H_CENTERED, {80, 110, 120, 90}, {80, 110, 120, 90}},
        {false, CGUIText::H_RIGHT, {135, 175, 175, 155}, {135, 175, 175, 155}},
        {true, CGUIText::V_TOP, {16, 16, 36, 56}, {16, 16, 36, 56}},
        {true, CGUIText::V_CENTERED, {45, 36, 68, 76}, {46, 36, 66, 76}},
        {true, CGUIText::V_BOTTOM, {76, 56, 96, 96}, {76, 56, 96, 96}},
    };
    // Worked at rotation 0 from the base (25, 16): H_CENTERED gives 25 + (150 - 40) / 2 = 80,
    // H_RIGHT gives 25 + 150 - 40 = 135, V_BOTTOM gives 16 + 80 - 20 = 76, and the centred line
    // gives 16 + (80 - 20) / 2 = 46.
    for (const PosCase_t& k : akCases)
    {
        for (int r = 0; r < 4; ++r)
        {
            SCOPED_TRACE(std::string(k.bVertical ? "vertical " : "horizontal ") + std::to_string(k.iAlign) +
                         " rotation " + std::to_string(r));
            // A fresh text for each alignment and rotation keeps settings from carrying over
            // between cases.
            std::unique_ptr<CTestableText> pk = Placed();
            pk->SetRotation(static_cast<CGUICommonEnums::Rotation_t>(r));
            if (k.bVertical)
            {
                pk->SetAlignedVertical(static_cast<CGUIText::VerAligned_t>(k.iAlign));
                EXPECT_EQ(pk->GetVerStartAbsYPos(), k.afBlock[r]);
                EXPECT_EQ(pk->GetPrintLineAbsYPos(40, 20), k.afLine[r]);
            }
            else
            {
                pk->SetAlignedHorizontal(static_cast<CGUIText::HorAligned_t>(k.iAlign));
                EXPECT_EQ(pk->GetHorStartAbsXPos(), k.afBlock[r]);
                EXPECT_EQ(pk->GetPrintLineAbsXPos(40, 20), k.afLine[r]);
            }
        }
    }
}

TEST_F(GUITextLayoutTest, PositionsRoundUpWithTheWrapperAdjustmentThenAddTheOffset)
{
    std::unique_ptr<CTestableText> pk = Placed();
    // The fake font's adjustments are added before rounding up; the offset from SetAdjustment is
    // added after.
    m_pkFnt->m_vXAdjustment = 0.25f;
    m_pkFnt->m_vYAdjustment = -0.5f;
    pk->SetAdjustment(2, 3);
    EXPECT_EQ(pk->GetHorStartAbsXPos(), 26 + 2);  // ceil(25.25) + 2
    EXPECT_EQ(pk->GetVerStartAbsYPos(), 16 + 3);  // ceil(15.5) + 3
    // Out-of-range alignments leave the adjustment and the offset only.
    pk->SetAlignedVertical(static_cast<CGUIText::VerAligned_t>(5));
    // Vertical alignment 5 matches no case: ceil(-0.5) is 0, plus the offset 3.
    EXPECT_EQ(pk->GetVerStartAbsYPos(), 0 + 3);
    pk->SetRotation(static_cast<CGUICommonEnums::Rotation_t>(4));
    // Rotation 4 matches no case either: ceil(0.25) is 1, plus the offset 2.
    EXPECT_EQ(pk->GetHorStartAbsXPos(), 1 + 2);
}

TEST_F(GUITextLayoutTest, PropertyAlignmentIsReadAtEveryPrint)
{
    // The global properties are shared by every text, so the test sets the alignment property back
    // to 0 at its end.
    CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
    std::unique_ptr<CTestableText> pk = Placed();
    pk->SetAlignedHorizontal(CGUIText::H_PROPERTY);
    rkProps.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, CGUIText::H_RIGHT);
    // Right alignment read from the property gives 25 + 150 - 40 = 135.
    EXPECT_EQ(pk->GetHorStartAbsXPos(), 135);
    rkProps.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, CGUIText::H_CENTERED);
    pk->PrintText();
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].x, 80);
    // m_aeXAsked records the alignment the font was asked for. The text passes on the property's
    // value, not H_PROPERTY.
    EXPECT_EQ(m_pkFnt->m_aeXAsked.back(), CGUIText::H_CENTERED);
    // Value 7: no alignment, only the adjustment and the offset.
    m_pkFnt->m_vXAdjustment = 0.5f;
    pk->SetAdjustment(4, 0);
    rkProps.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, 7);
    // ceil(0.5) is 1, plus the offset 4.
    EXPECT_EQ(pk->GetHorStartAbsXPos(), 1 + 4);
    // Without a property, H_PROPERTY places like H_LEFT.
    pk->SetTextAlignmentProperty(DUMMY_PROPERTY);
    m_pkFnt->m_vXAdjustment = 0;
    // With the adjustment back at 0, this is H_LEFT's start 25 plus the offset 4.
    EXPECT_EQ(pk->GetHorStartAbsXPos(), 25 + 4);
    rkProps.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, 0);
}

TEST_F(GUITextLayoutTest, RightToLeftTextIsRightAlignedUnlessCentred)
{
    std::unique_ptr<CTestableText> pk = Placed();
    pk->SetBiDi(true);
    // Right to left with the default alignment, the text starts at the right edge, 135.
    EXPECT_EQ(pk->GetHorStartAbsXPos(), 135);
    pk->SetAlignedHorizontal(CGUIText::H_CENTERED);
    EXPECT_EQ(pk->GetHorStartAbsXPos(), 80);
}

TEST_F(GUITextLayoutTest, PrintsNothingWithoutHolderOrForTheDummyText)
{
    CTestableText kLoose(nullptr, uB_String("abc"), 0, 0, true);
    kLoose.PrintText();
    CTestableText kDummy(m_pkHolder, DUMMY_TEXT, 0, 0, true);
    kDummy.PrintText();
    EXPECT_TRUE(m_pkFnt->m_akPrinted.empty());
    // The same print with a holder does reach the font once, so the empty list above is not caused
    // by a silent font.
    std::unique_ptr<CTestableText> pk = Text("abc", 100, 20, true);
    pk->PrintText();
    EXPECT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
}

TEST_F(GUITextLayoutTest, PrintClipsToTheBoxOrTheSpecificRectangleAndRestoresTheClip)
{
    // In absolute coordinates the box is (25, 16)-(125, 46).
    std::unique_ptr<CTestableText> pk(new CTestableText(m_pkHolder, uB_String("abc"), 5, 6, true));
    pk->SetTextWidth(100);
    pk->SetTextHeight(30);
    m_pkGfx->SetCliprect(CGUIRect(0, 0, 100, 300));
    pk->SetRotation(CGUICommonEnums::RO_90);
    pk->PrintText();
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 1u);
    ExpectRect(m_pkFnt->m_akPrinted[0].clip, 25, 16, 100, 46);  // the box within the current clip
    EXPECT_EQ(m_pkFnt->m_akPrinted[0].rotation, CGUICommonEnums::RO_90);
    // The font's rotation is set only for the print and is back at RO_0 afterwards, as is the
    // graphics clip.
    EXPECT_EQ(m_pkFnt->GetRotation(), CGUICommonEnums::RO_0);
    ExpectRect(m_pkGfx->GetClippingRect(), 0, 0, 100, 300);

    pk->SetSpecificClipRect(CGUIRect(1, 2, 11, 22));
    pk->PrintText();
    ASSERT_EQ(m_pkFnt->m_akPrinted.size(), 2u);
    // The specific rectangle is relative to the holder: (1, 2)-(11, 22) moved by (20, 10).
    ExpectRect(m_pkFnt->m_akPrinted[1].clip, 21, 12, 31, 32);

    // Nothing of the text visible: nothing printed, the clip stays.
    m_pkGfx->SetCliprect(CGUIRect(300, 200, 400, 300));
    pk->PrintText();
    EXPECT_EQ(m_pkFnt->m_akPrinted.size(), 2u);
    ExpectRect(m_pkGfx->GetClippingRect(), 300, 200, 400, 300);
}

TEST_F(GUITextLayoutTest, PrintSkipsLinesBeforeTheClipAndStopsAfterItInEveryRotation)
{
    // Ten lines "a " to "j", 20 apart, 200 high as a block; the clip lets a few through.
    struct Result_t
    {
        std::vector<float> afAt;  // the stacked coordinate of each printed line
        std::vector<std::string> akText;
    };
    // Run lays out the ten letters in a box 25 across the reading direction. "a " is 20 wide but
    // "a b" is 30, so each line holds one letter and its space. That gives ten lines of 20, and
    // the 400 along leaves them all uncut. Run returns the y of each printed line for RO_0 and
    // RO_180, and the x for RO_90 and RO_270.
    auto Run = [&](CGUICommonEnums::Rotation_t eRot, const CGUIRect& kClip) {
        const bool bAcross = eRot == CGUICommonEnums::RO_90 || eRot == CGUICommonEnums::RO_270;
        std::unique_ptr<CTestableText> pk(new CTestableText(m_pkHolder, uB_String("a b c d e f g h i j"), 0, 0, false));
        pk->SetRotation(eRot);
        pk->SetTextWidth(bAcross ? 400 : 25);
        pk->SetTextHeight(bAcross ? 25 : 400);
        m_pkGfx->SetCliprect(kClip);
        // Only this call's printed lines are collected.
        m_pkFnt->m_akPrinted.clear();
        pk->PrintText();
        EXPECT_EQ(pk->GetNumberOfLines(), 10u);
        Result_t k;
        for (const PrintedLine_t& l : m_pkFnt->m_akPrinted)
        {
            k.afAt.push_back(bAcross ? l.x : l.y);
            k.akText.push_back(l.text);
        }
        return k;
    };
    {
        SCOPED_TRACE("RO_0: y = 10 + 20 i");
        const Result_t k = Run(CGUICommonEnums::RO_0, CGUIRect(0, 75, 400, 125));
        // Lines d to f start at 70, 90 and 110. Line c ends at 70 and line g starts at 130, both
        // outside 75 to 125.
        EXPECT_EQ(k.afAt, (std::vector<float>{70, 90, 110}));
        EXPECT_EQ(k.akText, (std::vector<std::string>{"d ", "e ", "f "}));
    }
    {
        SCOPED_TRACE("RO_90: x = 220 - 20 i, stacked leftwards from the block x");
        const Result_t k = Run(CGUICommonEnums::RO_90, CGUIRect(121, 0, 159, 300));
        EXPECT_EQ(k.afAt, (std::vector<float>{160, 140}));
        EXPECT_EQ(k.akText, (std::vector<std::string>{"d ", "e "}));
    }
    {
        SCOPED_TRACE("RO_180: y = 210 - 20 i, stacked upwards");
        const Result_t k = Run(CGUICommonEnums::RO_180, CGUIRect(0, 125, 400, 175));
        // Lines print in list order, so the y values fall as the block stacks upwards.
        EXPECT_EQ(k.afAt, (std::vector<float>{190, 170, 150, 130, 110}));
        EXPECT_EQ(k.akText, (std::vector<std::string>{"b ", "c ", "d ", "e ", "f "}));
    }
    {
        SCOPED_TRACE("RO_270: x = 20 + 20 i");
        const Result_t k = Run(CGUICommonEnums::RO_270, CGUIRect(75, 0, 125, 300));
        EXPECT_EQ(k.afAt, (std::vector<float>{60, 80, 100, 120}));
        EXPECT_EQ(k.akText, (std::vector<std::string>{"c ", "d ", "e ", "f "}));
    }
}

TEST_F(GUITextLayoutTest, InvalidateAreaGrowsByFourAndIsCutToTheHolder)
{
    std::unique_ptr<CTestableText> pk = Placed();
    // Refresh and the reset clear what earlier steps invalidated, leaving only the rectangle from
    // InvalidateArea.
    Refresh();
    m_pkGfx->ResetInvalidation();
    pk->InvalidateArea();
    std::vector<CGUIRect> ak;
    for (uB_TIterator<CGUIRect> k = m_pkGfx->GetInvalidatedRectList().GetBegin(); k.IsValid(); ++k)
        ak.push_back(*k);
    ASSERT_EQ(ak.size(), 1u);
    ExpectRect(ak[0], 21, 12, 69, 40);  // (25, 16)-(65, 36) grown by 4
    // At the holder's corner the growth is cut off.
    m_pkGfx->ResetInvalidation();
    pk->SetRelXPos(0);
    pk->SetRelYPos(0);
    pk->InvalidateArea();
    ASSERT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 1u);
    // At (0, 0) the text spans (20, 10)-(60, 30). Grown by 4 it would start at (16, 6), but the
    // holder's corner (20, 10) cuts that off.
    ExpectRect(*m_pkGfx->GetInvalidatedRectList().GetBegin(), 20, 10, 64, 34);
    // An invisible holder invalidates nothing.
    m_pkHolder->SetInvisible(true);
    m_pkGfx->ResetInvalidation();
    pk->InvalidateArea();
    EXPECT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 0u);
}
}  // namespace
