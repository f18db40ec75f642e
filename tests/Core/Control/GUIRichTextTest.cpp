// Rich texts with the fixed-metric font: parse tables, malformed markup, layout and print tables, fonts and their requests, copies.
#include "../HexText.h"
#include "Control/GUIRichText.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "TextTestSupport.h"
#include "TraceCapture.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
typedef CGUIRichText R;
// All four IDs are registered in SetUp with the same file and size, so only the IDs tell the faces
// apart.
const FontResource_t ceNormal = static_cast<FontResource_t>(1);
const FontResource_t ceBold = static_cast<FontResource_t>(2);
const FontResource_t ceItalic = static_cast<FontResource_t>(3);
const FontResource_t ceBoldItalic = static_cast<FontResource_t>(4);
const uB_UInt cuiInk = 0xFF101010u;

// Reaches the tag words and the mark positions, which only streams set and the parse records.
class CTestRich : public CGUIRichText
{
public:
    using CGUIRichText::CGUIRichText;
    // Changing the tag words alone does not re-parse anything; handing the current text back to
    // SetTextString parses it again with the new words.
    void SetTags(const char* pcOpening, const char* pcClosing, const char* pcFinished, const char* pcBold)
    {
        m_kTagOpening = uB_String(pcOpening);
        m_kTagClosing = uB_String(pcClosing);
        m_kTagFinished = uB_String(pcFinished);
        m_kTagBold = uB_String(pcBold);
        SetTextString(uB_String(*GetText()));
    }
    const std::vector<uB_UInt>& Hyphens() const { return m_kHyphens; }
};

// Records lines with their colour and the foreground colour of each printed text.
class CLineGfx : public CRecordingGfxWrap
{
public:
    std::vector<std::string> m_akLines;

protected:
    void Line(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        // Lines are kept as "x1,y1-x2,y2" so that underline checks can compare exact end points.
        m_akLines.push_back(Num(x1) + "," + Num(y1) + "-" + Num(x2) + "," + Num(y2));
    }
};

// Prints the colour in force with each text.
class CColourFnt : public CFixedFntWrap
{
public:
    void Text(const uB_Value& vX, const uB_Value& vY, const uB_String* pkText) override
    {
        // The colour is read after printing, from the manager's graphics wrapper, so it is the
        // colour that was in force for this text.
        CFixedFntWrap::Text(vX, vY, pkText);
        char ac[16];
        // Eight hex digits and the terminating zero fit easily in the 16-byte buffer.
        std::snprintf(ac, sizeof(ac), "%08X", CGUIComponentManager::GetInstance().GetGfxWrap().GetForegroundColor());
        m_akColours.push_back(ac);
    }
    std::vector<std::string> m_akColours;
};

const char* ListName(R::ListType_t e) { return e == R::LT_ORDERED ? "ol" : e == R::LT_UNORDERED ? "ul" : "-"; }

// "text|font|style|breaks|item list|colour" (the colour only where it is not the text's own).
std::string Describe(const R::CRichTextFragment& k)
{
    // The style field carries bits as the tables show them: 1 italic, 2 underline, 4 bold, so bold
    // italic is 5.
    std::string s = Utf8(k.m_kText) + "|" + std::to_string(k.m_eFontID) + "|" + std::to_string(k.m_eFontStyle) + "|" +
                    std::to_string(k.m_uiForcedLineBreaks) + "|" + std::to_string(k.m_uiPartOfListItem) + " " +
                    ListName(k.m_eListType);
    if (!k.m_bLineBreakAllowed)
        s += "|nobr";
    // The colour is shown only when it differs from cuiInk, the colour that Make gives every text,
    // so a changed colour stands out in the tables.
    if (k.m_uiColorStandard != cuiInk)
        s += "|" + Hex(k.m_uiColorStandard);
    return s;
}

std::vector<std::string> Parsed(const R& rk)
{
    std::vector<std::string> ak;
    for (const R::CRichTextFragment& k : rk.GetParsedFragments())
        ak.push_back(Describe(k));
    return ak;
}

// "line:text" of the laid-out fragments.
std::vector<std::string> Laid(R& rk)
{
    // The layout is brought up to date before the laid-out fragments are read.
    rk.AdaptText();
    std::vector<std::string> ak;
    for (const R::CRichTextFragment& k : rk.GetLaidOutFragments())
        ak.push_back(std::to_string(k.m_uiLine) + ":" + Utf8(k.m_kText));
    return ak;
}

class GUIRichTextTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        // The recording wrappers replace the fixture's own and are owned by its smart pointers;
        // the raw pointers only give typed access to what they recorded.
        m_pkLineGfx = new CLineGfx();
        m_pkGfx.reset(m_pkLineGfx);
        m_pkColourFnt = new CColourFnt();
        m_pkFnt.reset(m_pkColourFnt);
        // Redraw and clip areas of 400 by 300 are set up front so that printing is never cut off
        // unless a test narrows the clip.
        m_pkGfx->SetRedrawRect(CGUIRect(0, 0, 400, 300));
        m_pkGfx->SetCliprect(CGUIRect(0, 0, 400, 300));
        for (int i = 1; i <= 4; ++i)
            Resources().RegisterFontResource(uB_String("f.ttf"), static_cast<FontResource_t>(i), 10,
                                             CFntWrap::FNT_NORMAL, false);
        CGUIText::SetEllipsisString(uB_String("..."));
    }
    void TearDown() override
    {
        CGUIText::SetEllipsisString(uB_String());
        // The localisation handler and the properties are deleted here so that texts and colour
        // properties set by one test do not reach the next.
        CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
        CGUIComponentManager::GetInstance().DeleteProperties();
        CTextFixture::TearDown();
    }
    // A multi-line rich text in the holder at (0, 0) with the four fonts, in a box of the size.
    std::unique_ptr<CTestRich> Make(const char* pcMarkup, float w = 200, float h = 100, bool bSingleLine = false)
    {
        std::unique_ptr<CTestRich> pk(new CTestRich(m_pkHolder, uB_String(pcMarkup), 0, 0, bSingleLine));
        pk->SetTextColor(cuiInk, cuiInk, cuiInk, cuiInk);
        pk->SetRichFonts(ceNormal, ceBold, ceItalic, ceBoldItalic);
        // Width and height are set after the fonts, so the text is laid out in the box that the
        // case asks for.
        pk->SetTextWidth(w);
        pk->SetTextHeight(h);
        return pk;
    }
    int Requests(FontResource_t e) { return Resources().GetFontRequestCount(e); }
    std::vector<std::string> Printed(R& rk)
    {
        // Only this print's lines are collected; earlier prints do not leak into the result.
        m_pkFnt->m_akPrinted.clear();
        rk.PrintText();
        std::vector<std::string> ak;
        for (const PrintedLine_t& k : m_pkFnt->m_akPrinted)
            ak.push_back(k.text + "@" + Num(k.x) + "," + Num(k.y));
        return ak;
    }

    CLineGfx* m_pkLineGfx = nullptr;
    CColourFnt* m_pkColourFnt = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Parsing

TEST_F(GUIRichTextTest, MarkupParsesIntoFragmentsByTheTable)
{
    const struct
    {
        const char* pcMarkup;
        std::vector<std::string> akFragments;
    } akCases[] = {
        {"Plain <b>bold</b> middle <i>it <b>inner</b></i>.",
         {"Plain |1|0|0|0 -", "bold|2|4|0|0 -", " middle |1|0|0|0 -", "it |3|1|0|0 -", "inner|4|5|0|0 -",
          ".|1|0|0|0 -"}},
        {"one<br>two", {"one|1|0|0|0 -", "two|1|0|1|0 -"}},
        {"one<br><br>two", {"one|1|0|0|0 -", "two|1|0|2|0 -"}},
        {"a <u>under</u> <nobr>keep together</nobr>",
         {"a |1|0|0|0 -", "under|1|2|0|0 -", " |1|0|0|0 -", "keep together|1|0|0|0 -|nobr"}},
        {"a <color 0xFF00FF00>green</color 0xFF00FF00> b", {"a |1|0|0|0 -", "green|1|0|0|0 -|FF00FF00", " b|1|0|0|0 -"}},
        {"<color FF0000>rgb only</color FF0000>", {"rgb only|1|0|0|0 -|00FF0000"}},
        {"<color>no value</color>", {"no value|1|0|0|0 -"}},
        {"<color 1><color 2>outer wins</color 2></color 1>", {"outer wins|1|0|0|0 -|00000001"}},
        {"<ul><li>one</li><li>two</li></ul>", {"* one|1|0|0|1 ul", "* two|1|0|1|2 ul", "|1|0|1|0 -"}},
        {"<ol><li>one</li><li>two</li></ol>", {"1. one|1|0|0|1 ol", "2. two|1|0|1|2 ol", "|1|0|1|0 -"}},
        // The inner list's end resets the outer one: its later items get no sign.
        {"<ul><li>a<ol><li>b</li></ol>c</li><li>d</li></ul>",
         {"* a|1|0|0|1 ul", "2. b|1|0|1|2 ol", "c|1|0|1|0 -", "d|1|0|1|1 -", "|1|0|1|0 -"}},
        {"one \n  two", {"one two|1|0|0|0 -"}},
    };
    // Each markup is parsed on its own into a fresh text, so no case depends on another.
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcMarkup);
        std::unique_ptr<CTestRich> pk = Make(k.pcMarkup);
        EXPECT_EQ(Parsed(*pk), k.akFragments);
    }
}

TEST_F(GUIRichTextTest, AClosingTagNeverOpenedIsLoggedOnceAndIgnored)
{
    const struct
    {
        const char* pcMarkup;
        const char* pcTag;
        std::vector<std::string> akFragments;
    } akCases[] = {
        {"word</b>", "/b", {"word|1|0|0|0 -"}},
        // The stack holds the whole tag text: the word alone closes nothing, the colour stays.
        {"<color 0xFF0000FF>blue</color> still", "/color", {"blue|1|0|0|0 -|FF0000FF", " still|1|0|0|0 -|FF0000FF"}},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcMarkup);
        // The capture is cleared after Make, so only the SetTextString parse is counted; the log
        // line must then appear exactly once.
        CTraceCapture kTrace;
        std::unique_ptr<CTestRich> pk = Make(k.pcMarkup);
        kTrace.Clear();
        pk->SetTextString(uB_String(k.pcMarkup));
        EXPECT_EQ(Parsed(*pk), k.akFragments);
        EXPECT_EQ(kTrace.Count(std::string("CGUIRichText::ParseTextToRich: Closing tag ") + k.pcTag +
                               " found. But it wasn't opened before!"),
                  1u);
    }
}

// Every character outside complete tags stays in the fragments (blank runs apart), and no
// markup stalls the parser or the layout.
TEST_F(GUIRichTextTest, MalformedMarkupKeepsItsTextAndNeverStalls)
{
    // 3000 bold and italic pairs are opened and never closed, and 2000 underline closings are
    // never opened; the parser must finish and keep every x and y.
    std::string kDeep;
    for (int i = 0; i < 3000; ++i)
        kDeep += "<b><i>x";
    std::string kStray;
    for (int i = 0; i < 2000; ++i)
        kStray += "</u>y";
    const struct
    {
        std::string kMarkup;
        std::string kText;
    } akCases[] = {
        {"a < b", "a < b"},
        {"a <b>bold <i never closed", "a bold <i never closed"},
        {"x > y >> z", "x > y >> z"},
        {"<", "<"},
        {"text<", "text<"},
        {"</>kept", "kept"},
        {"<>empty tag", "empty tag"},
        {"<color>no value", "no value"},
        {"<<b>>double", ">double"},
        {kDeep, std::string(3000, 'x')},
        {kStray, std::string(2000, 'y')},
    };
    CTraceCapture kQuiet;
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.kMarkup.substr(0, 40));
        // A narrow, short box of 50 by 60 makes the layout break and cut often while these texts
        // are printed.
        std::unique_ptr<CTestRich> pk = Make(k.kMarkup.c_str(), 50, 60);
        std::string kAll;
        for (const R::CRichTextFragment& f : pk->GetParsedFragments())
            kAll += Utf8(f.m_kText);
        EXPECT_EQ(kAll, k.kText);
        pk->PrintText();
        // Even malformed text produces at least one line.
        EXPECT_GE(pk->GetNumberOfLines(), 1u);
    }
}

// Each segment costs the same however many tags are open: ten times the tags, about ten times the
// time (the bound leaves room for a loaded machine; square cost would be a hundred times).
TEST_F(GUIRichTextTest, ParsingCostGrowsWithTheMarkupNotWithItsSquare)
{
    const auto Seconds = [this](int iTags) {
        std::string k;
        for (int i = 0; i < iTags; ++i)
            k += (i % 3 == 0 ? "<color 0xFF00FF00>x" : i % 3 == 1 ? "<b>y</i>" : "<li>z");
        std::unique_ptr<CTestRich> pk = Make("", 50, 60);
        const auto tStart = std::chrono::steady_clock::now();
        pk->SetTextString(uB_String(k.c_str()));
        const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        EXPECT_EQ(pk->GetParsedFragments().size(), static_cast<size_t>(iTags));
        return d;
    };
    // The stray closing tags are logged each time; the test does not read the lines.
    CGUITrace& rkTrace = CGUIComponentManager::GetInstance().GetTrace();
    const GUITraceActivation_t eTrace = rkTrace.GetTraceActive();
    // Logging is switched off while timing, because every stray closing tag would otherwise be
    // logged, and it is switched back to its earlier setting afterwards.
    rkTrace.SetTraceActive(GUITRACE_NOT_ACTIVE);
    const double dSmall = Seconds(3000);
    const double dLarge = Seconds(30000);
    rkTrace.SetTraceActive(eTrace);
    // A tenfold larger input may take up to 30 times as long plus one second; a cost growing with
    // the square would need about a hundredfold.
    EXPECT_LT(dLarge, 3 * 10 * dSmall + 1.0);
}

TEST_F(GUIRichTextTest, TagStringsOfAnyLengthEmptyOnesIncludedNeverStallTheParser)
{
    const struct
    {
        const char* pcOpening;
        const char* pcClosing;
        const char* pcFinished;
        const char* pcBold;
        const char* pcMarkup;
        std::vector<std::string> akFragments;
    } akCases[] = {
        {"[[", "]]", "/", "strong", "a [[strong]]b[[/strong]] c", {"a |1|0|0|0 -", "b|2|4|0|0 -", " c|1|0|0|0 -"}},
        {"", ">", "/", "b", "a <b>b</b>", {"a <b>b</b>|1|0|0|0 -"}},
        {"<", "", "/", "b", "a <b>b</b>", {"a |1|0|0|0 -", "<b>b</b>|1|0|0|0 -"}},
        {"<", ">", "", "b", "<b>x</b>y", {"x|2|4|0|0 -", "y|2|4|0|0 -"}},
        {"<", ">", "/", "", "<>x</>y", {"x|2|4|0|0 -", "y|1|0|0|0 -"}},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::string(k.pcOpening) + " " + k.pcClosing + " " + k.pcFinished + " " + k.pcMarkup);
        std::unique_ptr<CTestRich> pk = Make("");
        // The markup is set with the normal tags first; SetTags then parses it again under the
        // case's words.
        pk->SetTextString(uB_String(k.pcMarkup));
        pk->SetTags(k.pcOpening, k.pcClosing, k.pcFinished, k.pcBold);
        EXPECT_EQ(Parsed(*pk), k.akFragments);
    }
}

TEST_F(GUIRichTextTest, OneFontForAllRunsKeepsTheStyleBitsAndTheUnderline)
{
    std::unique_ptr<CTestRich> pk = Make("a <b>b</b> <u><i>c</i></u>");
    pk->SetFont(ceNormal);
    // After SetFont every style slot holds the normal font, yet the style bits 4 and 3 are kept.
    EXPECT_EQ(Parsed(*pk), (std::vector<std::string>{"a |1|0|0|0 -", "b|1|4|0|0 -", " |1|0|0|0 -", "c|1|3|0|0 -"}));
    EXPECT_EQ(pk->GetFontBold(), ceNormal);
    Printed(*pk);
    // "c" follows four characters, so it starts at 20 + 40 = 60 and ends at 70. The underline lies
    // on the line's bottom edge at 10 + 20 = 30.
    EXPECT_EQ(m_pkLineGfx->m_akLines, (std::vector<std::string>{"60,30-70,30"}));
}

TEST_F(GUIRichTextTest, WithoutAnyFontNothingIsParsedAndTheOldFragmentsStay)
{
    std::unique_ptr<CTestRich> pk = Make("before");
    // With no font in any slot, parsing is skipped, so the fragments of "before" stay.
    pk->SetRichFonts(DUMMY_FONT, DUMMY_FONT, DUMMY_FONT, DUMMY_FONT);
    pk->SetTextString(uB_String("after <b>x</b>"));
    EXPECT_EQ(Parsed(*pk), (std::vector<std::string>{"before|1|0|0|0 -"}));
}

TEST_F(GUIRichTextTest, ATextIDIsPreformattedInALocalCopy)
{
    const TextResource_t eID = static_cast<TextResource_t>(3);
    CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    // The stored text has a double newline and blanks at both ends; the rich text collapses them
    // in its own copy.
    rkTexts.SetText(eID, uB_String("one\n\n  <b>two</b>  "), false);
    std::unique_ptr<CTestRich> pk = Make("");
    pk->SetTextID(eID);
    EXPECT_EQ(Parsed(*pk), (std::vector<std::string>{"one |1|0|0|0 -", "two|2|4|0|0 -"}));
    EXPECT_EQ(Utf8(*pk->GetText()), "one <b>two</b>");
    EXPECT_EQ(Utf8(*rkTexts.GetText(eID)), "one\n\n  <b>two</b>  ") << "the table keeps its text";
}

// Colours given as properties are parsed like plain ones: runs without a colour tag take them.
TEST_F(GUIRichTextTest, BothColourFormsReachTheRunsWithoutAColourTag)
{
    CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
    rkProps.SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0xFF00AA00u);
    std::unique_ptr<CTestRich> pk = Make("plain <color 0xFF0000FF>blue</color 0xFF0000FF>");
    // Runs without a colour tag take the text colour; with four equal plain colours it is
    // 0xFFAA0000.
    pk->SetTextColor(0xFFAA0000u, 0xFFAA0000u, 0xFFAA0000u, 0xFFAA0000u);
    EXPECT_EQ(Parsed(*pk)[0], "plain |1|0|0|0 -|FFAA0000");
    // Passing property IDs resolves them through the global properties, so the plain run turns
    // 0xFF00AA00 while the tagged run keeps its own blue.
    pk->SetTextColor(PROP_TEXT_COLOR_HEADLINE, PROP_TEXT_COLOR_HEADLINE, PROP_TEXT_COLOR_HEADLINE,
                     PROP_TEXT_COLOR_HEADLINE);
    EXPECT_EQ(Parsed(*pk), (std::vector<std::string>{"plain |1|0|0|0 -|FF00AA00", "blue|1|0|0|0 -|FF0000FF"}));
    Printed(*pk);
    // One colour is recorded per printed run, in print order, which shows that each run's colour
    // is set before it is drawn.
    EXPECT_EQ(m_pkColourFnt->m_akColours, (std::vector<std::string>{"FF00AA00", "FF0000FF"}));
}

TEST_F(GUIRichTextTest, ACloneShowsTheSameFragmentsWithTheSameTags)
{
    std::unique_ptr<CTestRich> pk = Make("");
    pk->SetTextString(uB_String("a [[strong]]b[[/strong]] <u>c</u>"));
    pk->SetTags("[[", "]]", "/", "strong");
    // The clone must carry the custom tag words, or the bracketed markup would come back as plain
    // text.
    std::unique_ptr<CGUIText> pkClone(pk->Clone());
    R* pkCopy = dynamic_cast<R*>(pkClone.get());
    ASSERT_NE(pkCopy, nullptr);
    EXPECT_EQ(Parsed(*pkCopy), Parsed(*pk));
    EXPECT_EQ(Parsed(*pkCopy)[1], "b|2|4|0|0 -");
    EXPECT_EQ(pkCopy->GetFontBoldItalic(), ceBoldItalic);
}

// The requests on the style fonts balance over construction, copies, new fonts and destruction.
TEST_F(GUIRichTextTest, StyleFontRequestsBalance)
{
    {
        std::unique_ptr<CTestRich> pk = Make("x");
        // Make requests each style font once.
        EXPECT_EQ(Requests(ceBold), 1);
        EXPECT_EQ(Requests(ceBoldItalic), 1);
        std::unique_ptr<CGUIText> pkClone(pk->Clone());
        // The clone requests every font again.
        EXPECT_EQ(Requests(ceBold), 2);
        EXPECT_EQ(Requests(ceNormal), 2);
        // Fonts are requested again only through SetRichFonts. The original releases its bold
        // font, so only the clone's request is left.
        pk->SetRichFonts(ceNormal, ceItalic, DUMMY_FONT, DUMMY_FONT);
        EXPECT_EQ(Requests(ceBold), 1);
        EXPECT_EQ(Requests(ceItalic), 2) << "the clone's, and the bold slot of the first";
        // The clone's normal request, the original's normal slot and its two fallback slots make 1
        // + 1 + 2 = 4.
        EXPECT_EQ(Requests(ceNormal), 2 + 2) << "the italic and bold-italic slots fall back on the normal font";
        EXPECT_EQ(Requests(ceBoldItalic), 1);
    }
    // Once both texts are gone, every request has been released.
    for (FontResource_t e : {ceNormal, ceBold, ceItalic, ceBoldItalic})
        EXPECT_EQ(Requests(e), 0) << e;
}

// Every parse records the mark positions of the text it parses, counted over all fragments'
// characters, and a text without marks has none.
TEST_F(GUIRichTextTest, MarkPositionsBelongToTheTextParsedNow)
{
    // The escaped backslash puts a literal backslash-hyphen in the markup, which is the mark. It
    // lies after "xx " and "abc", so its position is 3 + 3 = 6 over all fragments.
    std::unique_ptr<CTestRich> pk = Make("xx <b>abc\\-defgh</b>");
    EXPECT_EQ(pk->Hyphens(), (std::vector<uB_UInt>{6}));
    // Changing one colour makes the text parse again; the mark must be recorded once, not added a
    // second time.
    pk->SetTextColor(cuiInk, cuiInk, cuiInk, 0xFF000001u);
    EXPECT_EQ(pk->Hyphens(), (std::vector<uB_UInt>{6})) << "a second parse records them again, once";
    pk->SetTextString(uB_String("plain <b>text</b>"));
    EXPECT_TRUE(pk->Hyphens().empty());
    uB_String kWritten;
    // The new text has no marks, so writing the marks back returns it unchanged.
    pk->RestoreHyphenationMarks(kWritten);
    EXPECT_EQ(Utf8(kWritten), "plain <b>text</b>");
}

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(GUIRichTextTest, LayoutByTheTable)
{
    const struct
    {
        const char* pcMarkup;
        float w, h;
        bool bSingleLine;
        std::vector<std::string> akLaid;
        std::vector<float> avWidths;
        bool bCut;
    } akCases[] = {
        // One line: the required width is the sum of the fragments'.
        {"ab <b>cd</b> ef", 200, 100, false, {"0:ab ", "0:cd", "0: ef"}, {80}, false},
        {"first <b>second</b>", 120, 100, false, {"0:first ", "0:second"}, {120}, false},
        // The bold word fits a fresh line, so it moves there whole.
        {"first <b>second</b>", 70, 100, false, {"0:first ", "1:second"}, {60, 60}, false},
        // A word longer than the line is cut hard.
        {"abcdefghij", 40, 100, false, {"0:abcd", "1:efgh", "2:ij"}, {40, 40, 20}, false},
        // An unbreakable run starts a line and, wider than the line, is shortened.
        {"ab <nobr>cdefghijkl</nobr> mn", 60, 100, false, {"0:ab ", "1:cde...", "2:mn"}, {30, 60, 20}, true},
        {"abc <b>defgh</b> ij", 80, 100, true, {"0:abc ", "0:d..."}, {80}, true},
        // In single-line mode forced breaks still open lines while they fit.
        {"a<br>b<br>c", 80, 40, true, {"0:a", "1:b"}, {10, 10}, true},
        {"a<br>b<br>c", 80, 40, false, {"0:a", "1:b"}, {10, 10}, true},
        // The second of two blanks in a row is dropped.
        {"a <b> b</b>", 200, 100, false, {"0:a ", "0:b"}, {30}, false},
        // First line of an item: indentation 5, the sign in the text; following lines 5 + sign.
        {"<ul><li>aaaa bbbb</li></ul>", 80, 100, false, {"0:* aaaa ", "1:bbbb"}, {75, 65, 0}, false},
        {"<ol><li>aaaa bbbb</li></ol>", 90, 100, false, {"0:1. aaaa ", "1:bbbb"}, {85, 75, 0}, false},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::string(k.pcMarkup) + " in " + Num(k.w) + " x " + Num(k.h));
        std::unique_ptr<CTestRich> pk = Make(k.pcMarkup, k.w, k.h, k.bSingleLine);
        EXPECT_EQ(Laid(*pk), k.akLaid);
        EXPECT_EQ(pk->GetLineWidths(), k.avWidths);
        EXPECT_EQ(pk->IsTextCut(), k.bCut);
        EXPECT_EQ(pk->GetNumberOfLines(), k.avWidths.size());
        uB_Value vW = 0, vH = 0;
        pk->GetRequiredTextSpace(vW, vH);
        float vMax = 0;
        for (float v : k.avWidths)
            vMax = std::max(vMax, v);
        // The required width is the widest line, and the required height is 20 for each line.
        EXPECT_EQ(vW, vMax);
        EXPECT_EQ(vH, 20.0f * k.avWidths.size());
    }
}

// A mark in a later fragment is found at its place among all fragments' characters.
TEST_F(GUIRichTextTest, MarksBreakFragmentsAfterTheFirst)
{
    std::unique_ptr<CTestRich> pk = Make("xx <b>abc\\-defgh</b>", 70, 100);
    // "xx abc" fills 60 of 70 and "defgh" would not fit, so the break falls at the mark after
    // "abc".
    EXPECT_EQ(Laid(*pk), (std::vector<std::string>{"0:xx ", "0:abc", "1:defgh"}));
    // A rest split off a fragment keeps its place too.
    std::unique_ptr<CTestRich> pkRest = Make("aaaabb\\-bbcc", 40, 100);
    // A hard cut takes "aaaa"; of the rest, "bbbbcc" does not fit in 40, so the mark at position 6
    // splits it into "bb" and "bbcc".
    EXPECT_EQ(Laid(*pkRest), (std::vector<std::string>{"0:aaaa", "1:bb", "2:bbcc"}));
    std::unique_ptr<CTestRich> pkTwo = Make("aaaa bbbbb\\-bcc", 60, 100);
    EXPECT_EQ(Laid(*pkTwo), (std::vector<std::string>{"0:aaaa ", "1:bbbbb", "2:bcc"}));
}

// An empty first fragment (its only blank dropped) goes, and the rest is laid out.
TEST_F(GUIRichTextTest, AnEmptyFirstFragmentDoesNotStopTheLayout)
{
    std::unique_ptr<CTestRich> pk = Make("<b> </b>word more");
    EXPECT_EQ(Laid(*pk), (std::vector<std::string>{"0:word more"}));
    // The fragment holding only the dropped blank is removed, and "word more" is printed at the
    // holder's corner.
    EXPECT_EQ(Printed(*pk), (std::vector<std::string>{"word more@20,10"}));
}

TEST_F(GUIRichTextTest, TheRequiredSizeShrinksWithTheText)
{
    std::unique_ptr<CTestRich> pk = Make("a long line of text<br>and another");
    uB_Value vW = 0, vH = 0;
    pk->GetRequiredTextSpace(vW, vH);
    // "a long line of text" has 19 characters, so 190 wide, and the break gives 2 lines, so 40
    // high.
    EXPECT_EQ(vW, 190);
    EXPECT_EQ(vH, 40);
    pk->SetTextString(uB_String("short"));
    pk->GetRequiredTextSpace(vW, vH);
    EXPECT_EQ(vW, 50);
    EXPECT_EQ(vH, 20);
    pk->SetTextString(uB_String("a long line of text"));
    pk->SetTextWidth(60);
    pk->GetRequiredTextSpace(vW, vH);
    // In a width of 60, "long " at 50 is the widest of the lines.
    EXPECT_EQ(vW, 50) << "a, long, line, of, text: five lines";
    EXPECT_EQ(vH, 100);
}

// ---------------------------------------------------------------------------------------------
// Printing

TEST_F(GUIRichTextTest, ListLinesAreIndentedAlikeInLayoutAndPrint)
{
    // Holder at (20, 10): item lines at 20 + 5, the following line of an item at 20 + 5 + 20.
    std::unique_ptr<CTestRich> pk = Make("<ul><li>aaaa bbbb</li><li>cc</li></ul>", 80, 100);
    // The three lines are 20 apart, at y 10, 30 and 50.
    EXPECT_EQ(Printed(*pk), (std::vector<std::string>{"* aaaa @25,10", "bbbb@45,30", "* cc@25,50"}));
}

TEST_F(GUIRichTextTest, UnderlinesFollowTheRotation)
{
    const struct
    {
        CGUICommonEnums::Rotation_t eRotation;
        const char* pcText;
        const char* pcLine;
    } akCases[] = {
        {CGUICommonEnums::RO_0, "abc@20,10", "20,30-50,30"},
        // Holder at (20, 10); the run is 30 long and 20 high; the line at x - h beside it.
        {CGUICommonEnums::RO_90, "abc@40,10", "20,10-20,40"},
        {CGUICommonEnums::RO_180, "abc@50,30", "20,10-50,10"},
        {CGUICommonEnums::RO_270, "abc@20,40", "40,10-40,40"},
    };
    // For each rotation the text's anchor and the underline move together, so the line stays along
    // the run's lower edge as seen when rotated.
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.eRotation);
        std::unique_ptr<CTestRich> pk = Make("<u>abc</u>", 200, 100);
        pk->SetRotation(k.eRotation);
        m_pkLineGfx->m_akLines.clear();
        const std::vector<std::string> akPrinted = Printed(*pk);
        EXPECT_EQ(akPrinted, std::vector<std::string>{k.pcText});
        EXPECT_EQ(m_pkLineGfx->m_akLines, std::vector<std::string>{k.pcLine});
        // The rotation is handed on to the font wrapper with each printed text.
        EXPECT_EQ(m_pkFnt->m_akPrinted.at(0).rotation, k.eRotation);
    }
}

TEST_F(GUIRichTextTest, PrintingStopsAtTheFirstLinePastTheClipAndRestoresIt)
{
    std::unique_ptr<CTestRich> pk = Make("l0<br>l1<br>l2<br>l3<br>l4<br>l5", 200, 200);
    // Lines occupy y 10..30, 30..50 and 50..70. A clip ending at 45 lets l0 and l1 print, and
    // printing stops at l2, which starts at 50.
    m_pkGfx->SetCliprect(CGUIRect(0, 0, 400, 45));
    EXPECT_EQ(Printed(*pk), (std::vector<std::string>{"l0@20,10", "l1@20,30"}));
    CGUIRect kAfter;
    m_pkGfx->GetCliprect(kAfter);
    ExpectRect(kAfter, 0, 0, 400, 45);
    // With the clip starting at 52, l0 and l1 end at or before 50 and are skipped, while l2, which
    // spans 50..70, is printed first.
    m_pkGfx->SetCliprect(CGUIRect(0, 52, 400, 300));
    EXPECT_EQ(Printed(*pk).front(), "l2@20,50") << "lines before the clip are skipped";
}
}  // namespace
