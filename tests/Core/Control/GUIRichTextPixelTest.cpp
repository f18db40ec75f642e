// Rich and scrolling texts measured and drawn for real: DejaVu Sans in four styles through FreeType and the software graphics wrapper, checked by their pixels and against committed reference PNGs.
#include "Control/GUIRichText.h"
#include "Control/GUIScrollingTextField.h"
#include "Control/GUITextField.h"
#include "MemoryScreenSupport.h"
#include "PngScreenSupport.h"
#include "TraceCapture.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Draws rich and scrolling text into an in-memory screen using real fonts: DejaVu Sans in a plain
// face and three style faces. The fixture registers the style faces under fixed resource IDs and
// sets a shared ellipsis string for each test, then clears that string again. RichField builds a
// full-screen text field whose label is a multi-line rich text. Width measures a string with the
// same graphics wrapper that lays the text out, so fragment widths can be compared exactly. Other
// checks look for pixel colours inside rectangles and compare the whole frame with reference
// pictures.
typedef CGUIRichText R;
const int ciW = 200;
const int ciH = 170;
// Shows compares whole 32-bit pixel values, so these colours must be exactly what the renderer
// writes for paper, plain ink and the green run.
const uB_UInt cuiPaper = 0xFFFFFFFFu;
const uB_UInt cuiTextInk = 0xFF000000u;
const uB_UInt cuiGreen = 0xFF00A000u;
// These IDs must match the registration in SetUp, where index i of apcStyles becomes resource i +
// 2.
const FontResource_t ceBoldFace = static_cast<FontResource_t>(2);
const FontResource_t ceOblique = static_cast<FontResource_t>(3);
const FontResource_t ceBoldOblique = static_cast<FontResource_t>(4);
const char* const apcStyles[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
                                 "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"};


class GUIRichTextPixelTest : public CMemoryScreenFixture
{
protected:
    GUIRichTextPixelTest() : CMemoryScreenFixture(ciW, ciH, cuiPaper) {}
    void SetUp() override
    {
        CMemoryScreenFixture::SetUp();
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        // Index 0 becomes bold at 2, index 1 oblique at 3 and index 2 bold oblique at 4. All three
        // are registered at size 16 with the normal font flags.
        for (int i = 0; i < 3; ++i)
            rkResources.RegisterFontResource(uB_String(apcStyles[i]), static_cast<FontResource_t>(i + 2), 16,
                                             CFntWrap::FNT_NORMAL, false);
        // The ellipsis string is static and shared by all texts; TearDown sets it back to empty so
        // that later tests do not inherit it.
        CGUIText::SetEllipsisString(uB_String("..."));
    }
    void TearDown() override
    {
        CGUIText::SetEllipsisString(uB_String());
        CMemoryScreenFixture::TearDown();
    }
    // A field over the whole screen whose label is a multi-line rich text in the four faces.
    CGUITextField* RichField(const char* pcMarkup)
    {
        // The field's own label "x" is replaced by the rich text below; SetText is called before
        // the width and height are set.
        CGUITextField* pk =
            new CGUITextField(m_pkRoot.get(), 0, 0, ciW, ciH, uB_String("x"), true, DUMMY_IMAGE, ID(2));
        pk->SetBackgroundColor(cuiPaper);
        // The text sits 4 pixels in from the field's corner, and the last argument is false, so it
        // is not limited to one line. The width 200 - 8 = 192 and height 170 - 8 = 162 leave the
        // same 4-pixel margin on every side.
        R* pkText = new R(pk, uB_String(markupOrEmpty(pcMarkup)), 4, 4, false);
        pkText->SetTextColor(cuiTextInk, cuiTextInk, cuiTextInk, cuiTextInk);
        pkText->SetRichFonts(ceDejaVuSans, ceBoldFace, ceOblique, ceBoldOblique);
        pk->SetText(pkText);
        pkText->SetTextWidth(ciW - 8);
        pkText->SetTextHeight(ciH - 8);
        return pk;
    }
    static const char* markupOrEmpty(const char* pc) { return pc != nullptr ? pc : ""; }
    void Draw(CGUIObject& rk)
    {
        // Invalidation is brought up to date before drawing, and the frame is cleared to paper, so
        // every pixel left afterwards comes from this draw.
        m_pkRoot->UpdateInvalidation();
        m_pkScreen->Clear(cuiPaper);
        rk.DoDraw();
    }
    uB_Value Width(FontResource_t eFont, const char* pc)
    {
        // Spacing is set to 0 before measuring; otherwise a spacing left over from earlier drawing
        // would change the width compared with the layout's.
        CGfxWrap& rkGfx = *m_pkScreen->m_pkGfx;
        rkGfx.SetFont(eFont);
        rkGfx.SetFontSpacing(0);
        const uB_String k(pc);
        uB_Value w = 0, h = 0;
        rkGfx.RequiredSpace(&k, w, h);
        return w;
    }
    // Whether some pixel inside the rectangle has exactly the colour.
    bool Shows(int x1, int y1, int x2, int y2, uB_UInt uiColour) const
    {
        // The rectangle is half-open and clipped to the screen, so callers may pass bounds outside
        // it, such as 0..4 + line height.
        for (int y = std::max(0, y1); y < std::min(ciH, y2); ++y)
            for (int x = std::max(0, x1); x < std::min(ciW, x2); ++x)
                if (m_pkScreen->At(x, y) == uiColour)
                    return true;
        return false;
    }
    // Compares the screen with the committed picture; FL_UPDATE_REFERENCE_PICTURES writes it anew.
    void ExpectReference(const std::string& kName)
    {
        ExpectReferencePicture(m_pkScreen->m_akFrame, ciW, ciH, FL_TEXT_DATA_DIR, kName);
    }
};

// Each run is measured in the face of its style.
TEST_F(GUIRichTextPixelTest, RunsAreMeasuredInTheFaceOfTheirStyle)
{
    std::unique_ptr<CGUITextField> pk(RichField("Wide <b>Wide</b> <i>Wide</i> <i><b>Wide</b></i>"));
    const R* pkText = dynamic_cast<const R*>(pk->GetLabel());
    ASSERT_NE(pkText, nullptr);
    const R::RichTextFragmentList& akParsed = pkText->GetParsedFragments();
    // The markup gives six fragments: the four "Wide" runs and the blank runs between the styled
    // ones, which fall back to the plain face.
    ASSERT_EQ(akParsed.size(), 6u);
    const FontResource_t aeFont[] = {ceDejaVuSans, ceBoldFace, ceDejaVuSans, ceOblique, ceDejaVuSans, ceBoldOblique};
    for (size_t t = 0; t < akParsed.size(); ++t)
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(akParsed[t].m_eFontID, aeFont[t]);
        // Each stored width, trailing blanks included, must equal what the graphics wrapper
        // measures for that text in that fragment's font.
        EXPECT_EQ(akParsed[t].m_vWidth, Width(aeFont[t], ToStdString(akParsed[t].m_kText).c_str()));
    }
    // This shows that the style face really reaches the measurement: the same word in the plain
    // face is narrower.
    EXPECT_GT(akParsed[1].m_vWidth, Width(ceDejaVuSans, "Wide")) << "bold is wider";
}

// Lists, colours, underlines and the four faces, drawn and compared with the committed picture.
TEST_F(GUIRichTextPixelTest, ARichTextDrawsAsTheReferencePicture)
{
    std::unique_ptr<CGUITextField> pk(
        RichField("Plain <b>bold</b> <i>oblique</i> <b><i>both</i></b><br>"
                  "<u>under</u> <color 0xFF00A000>green</color 0xFF00A000> <nobr>kept whole</nobr>"
                  "<ul><li>first item that wraps onto a second line</li><li>two</li></ul>"
                  "<ol><li>one</li><li>two</li></ol>"));
    // The label is laid out and drawn once; the layout read back below is the one that produced
    // the pixels.
    Draw(*pk);
    const R* pkText = dynamic_cast<const R*>(pk->GetLabel());
    ASSERT_NE(pkText, nullptr);
    // The underline: a full row of ink below "under", which starts the second line.
    const R::CRichTextFragment* pkUnder = nullptr;
    const R::CRichTextFragment* pkGreen = nullptr;
    // The runs are found by their text in the laid-out list, which also records the line each run
    // landed on after the break.
    for (const R::CRichTextFragment& k : pkText->GetLaidOutFragments())
    {
        if (ToStdString(k.m_kText) == "under")
            pkUnder = &k;
        if (ToStdString(k.m_kText) == "green")
            pkGreen = &k;
    }
    ASSERT_NE(pkUnder, nullptr);
    ASSERT_NE(pkGreen, nullptr);
    EXPECT_EQ(pkUnder->m_uiLine, 1u);
    // Line bands are taken as 4 + n times the line height, from the 4-pixel top margin and equal
    // line heights.
    const int iLH = static_cast<int>(pkText->GetLineHeight());
    // Whether a row of the band holds ink all along the run's width.
    const auto Underlined = [&](int iTop, int iBottom) {
        for (int y = iTop; y < iBottom; ++y)
        {
            int iInk = 0;
            // The scan starts at x 4 because "under" begins the second line at the text's left
            // edge. A pixel counts as ink when ChannelsWithin accepts it against the ink colour
            // with tolerance 2.
            for (int x = 4; x < 4 + static_cast<int>(pkUnder->m_vWidth); ++x)
                iInk += ChannelsWithin(m_pkScreen->At(x, y), cuiTextInk, 2) ? 1 : 0;
            // One pixel short of the run's width is still enough, so an edge pixel blended with
            // the paper does not fail the check.
            if (iInk >= static_cast<int>(pkUnder->m_vWidth) - 1)
                return true;
        }
        return false;
    };
    // The band runs 2 rows below the second line so that an underline drawn at the line's bottom
    // edge is still inside it.
    EXPECT_TRUE(Underlined(4 + iLH, 4 + 2 * iLH + 2));
    EXPECT_FALSE(Underlined(0, 4 + iLH)) << "the first line has no underline";
    EXPECT_TRUE(Shows(0, 4 + iLH, ciW, 4 + 2 * iLH, cuiGreen)) << "the green run on the second line";
    EXPECT_FALSE(Shows(0, 4, ciW, 4 + iLH, cuiGreen));
    ExpectReference("RichText");
}

// A scrolling label some steps on: drawn inside the field's box only, and as the reference picture.
TEST_F(GUIRichTextPixelTest, AScrollingFrameDrawsAsTheReferencePicture)
{
    // The manager's timer is deleted and replaced by a fake clock, so the scroll animation moves
    // only when the test advances the clock.
    CGUIComponentManager::GetInstance().DeleteTimer();
    CFakeClockTimer* pkTimer = new CFakeClockTimer();
    std::unique_ptr<CGUIScrollingTextField> pk(new CGUIScrollingTextField(
        m_pkRoot.get(), 40, 50, 100, 24, uB_String("A label far too long for its field"), false, true, false, 30, 3,
        DUMMY_IMAGE, ID(3)));
    pk->SetBackgroundColor(0xFFE0E0F0u);
    pk->GetLabel()->SetFont(ceBoldFace);
    pk->GetLabel()->SetTextColor(cuiTextInk, cuiTextInk, cuiTextInk, cuiTextInk);
    ASSERT_TRUE(pk->GetAnimationActive());
    // Seven steps of 30 clock units each, each followed by Process, scroll the label by a fixed
    // amount, so the drawn frame is the same on every run.
    for (int i = 0; i < 7; ++i)
    {
        pkTimer->m_uiNow += 30;
        pkTimer->Process();
    }
    Draw(*pk);
    // The field covers x 40..140 and y 50..74. These four checks find no ink anywhere outside that
    // box, and the last one finds some inside it.
    EXPECT_FALSE(Shows(0, 0, ciW, 50, cuiTextInk));
    EXPECT_FALSE(Shows(0, 74, ciW, ciH, cuiTextInk));
    EXPECT_FALSE(Shows(0, 0, 40, ciH, cuiTextInk)) << "the text runs left of the field but is clipped to it";
    EXPECT_FALSE(Shows(140, 0, ciW, ciH, cuiTextInk));
    EXPECT_TRUE(Shows(40, 50, 140, 74, cuiTextInk));
    ExpectReference("ScrollingText");
    // The field is destroyed while the fake timer still exists; only then is the timer deleted, so
    // later tests do not get the fake clock.
    pk.reset();
    CGUIComponentManager::GetInstance().DeleteTimer();
}
}  // namespace
