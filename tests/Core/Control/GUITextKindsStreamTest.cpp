// Streams of the scrolling and rich texts and the scrolling text field: round trips through the factory manager in XML and every binary layout, printed the same in a holder, older records written field by field, refused versions.
#include "TextFieldTestSupport.h"

#include "Control/GUIRichText.h"
#include "Control/GUIScrollingText.h"
#include "GUIStreamingException.h"
#include "StreamRoundTrip.h"

#include <functional>
#include <memory>
#include <typeinfo>

namespace
{
// A writer callback that emits one record. LoadText and the Record builders pass these to
// StreamOut.
typedef std::function<void(CGUIStreamWriter&)> Writes_t;
typedef CGUIScrollingText S;
typedef CGUIRichText R;

// The parsed fragments as "text|font|style|breaks|item|colour".
std::vector<std::string> Fragments(const CGUIText* pkText)
{
    std::vector<std::string> ak;
    // A text that is not a rich text yields an empty list, so comparisons fail instead of
    // dereferencing a wrong type.
    const R* pk = dynamic_cast<const R*>(pkText);
    if (pk == nullptr)
        return ak;
    for (const R::CRichTextFragment& k : pk->GetParsedFragments())
        ak.push_back(Utf8(k.m_kText) + "|" + std::to_string(k.m_eFontID) + "|" + std::to_string(k.m_eFontStyle) + "|" +
                     std::to_string(k.m_uiForcedLineBreaks) + "|" + std::to_string(k.m_uiPartOfListItem) + "|" +
                     Hex(k.m_uiColorStandard));
    return ak;
}

class GUITextKindsStreamTest : public CTextFieldFixture
{
protected:
    // Fonts 1 to 6 all point at the same file and size, so rich texts can request any style font.
    // The tests only count those requests.
    void SetUp() override
    {
        CTextFieldFixture::SetUp();
        for (int i = 1; i <= 6; ++i)
            Resources().RegisterFontResource(uB_String("f.ttf"), static_cast<FontResource_t>(i), 10,
                                             CFntWrap::FNT_NORMAL, false);
    }
    int FontRequests(int i) { return Resources().GetFontRequestCount(static_cast<FontResource_t>(i)); }
    // A rich text with every style, a list and its four fonts.
    R* FullRichText(const CGUIObject* pkHolder)
    {
        // The markup covers bold, italic, underline, a line break, a colour and an unordered list.
        // The fourth font passed to SetRichFonts is the one GetFontBoldItalic returns later.
        R* pk = new R(pkHolder, uB_String("a <b>bold</b> <i>it</i> <u>u</u><br><color 0xFF00FF00>c</color 0xFF00FF00>"
                                          "<ul><li>one</li><li>two</li></ul>"),
                      0, 0, false);
        pk->SetTextColor(0xFF101010u, 0xFF101010u, 0xFF101010u, 0xFF101010u);
        pk->SetRichFonts(static_cast<FontResource_t>(1), static_cast<FontResource_t>(2),
                         static_cast<FontResource_t>(3), static_cast<FontResource_t>(4));
        return pk;
    }
    // A text field in the panel whose label is the given text.
    CGUITextField* FieldWith(CGUIText* pkLabel)
    {
        // The field has no parent, so DrawField adds it to the panel only while drawing. The
        // label's width and height are set after SetText to match the field's 120x40.
        CGUITextField* pk = new CGUITextField(nullptr, 10, 20, 120, 40, uB_String("x"), false, DUMMY_IMAGE, ID(11));
        pk->SetText(pkLabel);
        pkLabel->SetTextWidth(120);
        pkLabel->SetTextHeight(40);
        return pk;
    }
    // What the field draws in the panel.
    std::vector<std::string> DrawField(CGUIObject* pk)
    {
        // A field already in the panel is left there; any other field is added and removed again,
        // so the panel ends as it began.
        const bool bInPanel = pk->GetParent() == m_pkPanel;
        if (!bInPanel)
            m_pkPanel->AddObject(pk);
        std::vector<std::string> ak = Draw();
        if (!bInPanel)
            m_pkPanel->RemoveObject(pk);
        return ak;
    }
    // A text read alone through the factory manager from what the writes give.
    std::unique_ptr<CGUIText> LoadText(const StreamFormat& kFormat, const Writes_t& fnWrite)
    {
        const std::string kBytes = StreamOut(kFormat, fnWrite);
        std::unique_ptr<CGUIText> pk;
        // The reader argument goes unused, since LoadTextFromStream reads from the reader StreamIn
        // has opened.
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
            pk.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream());
        });
        return pk;
    }
    static const CGUIText* LabelOf(const CGUIObject& rk)
    {
        const CGUITextField* pk = dynamic_cast<const CGUITextField*>(&rk);
        // Non-field objects give null, and ExpectSameScrolling then fails its first assertion.
        return pk != nullptr ? pk->GetLabel() : nullptr;
    }
};

// A label with its own fields away from the defaults.
S* FullScrollingText(const CGUIObject* pkHolder)
{
    // The string holds '<' and '&', which the XML format must escape and restore. The step size is
    // negative and the four colours differ, so no field matches its default.
    S* pk = new S(pkHolder, uB_String("a scrolling <label> & more"), 2, 3, true);
    pk->SetAnimationMode(S::SCROLL_CUT_TEXT_FOCUSED);
    pk->SetScrollVertical(true);
    pk->SetAnimationInterval(45);
    pk->SetAnimationStepSize(-3);
    pk->SetTextColor(0xFF112233u, 0xFF223344u, 0xFF334455u, 0xFF445566u);
    return pk;
}

void ExpectSameScrolling(const CGUIText* pkRead, const S& rkSource)
{
    const S* pk = dynamic_cast<const S*>(pkRead);
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->GetAnimationMode(), rkSource.GetAnimationMode());
    EXPECT_EQ(pk->GetScrollVertical(), rkSource.GetScrollVertical());
    EXPECT_EQ(pk->GetAnimationInterval(), rkSource.GetAnimationInterval());
    EXPECT_EQ(pk->GetAnimationStepSize(), rkSource.GetAnimationStepSize());
    EXPECT_EQ(Utf8(*pk->GetText()), Utf8(*rkSource.GetText()));
    EXPECT_EQ(pk->GetTextColorPressed(), rkSource.GetTextColorPressed());
    // The read text must come back unrotated.
    EXPECT_EQ(pk->GetRotation(), CGUICommonEnums::RO_0);
}

TEST_F(GUITextKindsStreamTest, ScrollingTextRoundTripsInEveryFormatAndPrintsTheSame)
{
    S* pkLabel = FullScrollingText(nullptr);
    std::unique_ptr<CGUITextField> pkField(FieldWith(pkLabel));
    // The drawing of the original field is the reference that every format's read-back copy must
    // reproduce exactly.
    const std::vector<std::string> akDrawn = DrawField(pkField.get());
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkField);
        ASSERT_NE(pkRead, nullptr);
        ExpectSameScrolling(LabelOf(*pkRead), *pkLabel);
        EXPECT_EQ(DrawField(pkRead.get()), akDrawn);
    }
}

// Writing stops the scrolling first, so the stored box is the visible one.
TEST_F(GUITextKindsStreamTest, WritingAScrollingTextStoresItsVisibleBoxAndLeavesItIdle)
{
    S kText(m_pkPanel, uB_String("abcdefghijklmnopqrstuvwxyz"), 4, 5, true);
    kText.SetTextWidth(100);
    kText.SetTextHeight(20);
    kText.SetAnimationActive(true);
    for (int i = 0; i < 5; ++i)
    {
        // Five timer ticks of 30 each move the text one pixel left per tick on average, from x 4
        // to -1 by the assertion below. The qualified call reads the base class value, bypassing
        // the scrolling text's own getter.
        m_pkTimer->m_uiNow += 30;
        m_pkTimer->Process();
    }
    ASSERT_EQ(kText.CGUIText::GetRelXPos(), -1);
    const StreamFormat kXml = AllStreamFormats()[0];
    std::unique_ptr<CGUIText> pk = LoadText(kXml, [&](CGUIStreamWriter& w) { w.WriteTextToFile(&kText); });
    EXPECT_FALSE(m_pkTimer->IsAnimating(&kText));
    ASSERT_NE(pk, nullptr);
    // The record holds the unscrolled x of 4 and the width of 100, not the animated position.
    EXPECT_EQ(pk->GetRelXPos(), 4);
    EXPECT_EQ(pk->GetTextWidth(), 100);
    EXPECT_EQ(kText.CGUIText::GetTextWidth(), 100);
}

// Versions 0 and 1 hold the four fields first, without group tags; 3 is refused.
TEST_F(GUITextKindsStreamTest, OlderScrollingTextRecordsAreReadAndNewerOnesRefused)
{
    CGUIText kBase(m_pkPanel, uB_String("old"), 6, 7, true);
    // The base record is written turned by RO_270, yet every read must give RO_0.
    kBase.SetRotation(CGUICommonEnums::RO_270);
    const auto Record = [&](int iVersion) -> Writes_t {
        // iVersion is captured by value because the returned writer outlives the Record call that
        // received it. w and kBase stay by reference.
        return [&, iVersion](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIScrollingText");
            w.WriteInt(TT_SCROLLING_TEXT, "TextTypeID");
            w.WriteInt(iVersion, "ClassVersion");
            const auto Fields = [&]() {
                w.WriteInt(S::SCROLL_ALWAYS, "ScrollingCondition");
                w.WriteBool(true, "ScrollVertical");
                w.WriteInt(70, "AnimationInterval");
                w.WriteInt(2, "AnimationStepSize");
            };
            // Versions 0 and 1 write the fields before the base text. Version 2 writes them after
            // it, inside their own group tags.
            if (iVersion < 2)
                Fields();
            kBase.WriteToStream(false);
            if (iVersion >= 2)
            {
                w.WriteCommentTag("GUIScrollingText");
                Fields();
                w.WriteCommentTag("/GUIScrollingText");
            }
            w.WriteCommentTag("/GUIScrollingText");
        };
    };
    for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[1]})
    {
        for (int iVersion : {0, 1, 2})
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            std::unique_ptr<CGUIText> pk = LoadText(kFormat, Record(iVersion));
            const S* pkText = dynamic_cast<const S*>(pk.get());
            ASSERT_NE(pkText, nullptr);
            EXPECT_EQ(pkText->GetAnimationMode(), S::SCROLL_ALWAYS);
            EXPECT_TRUE(pkText->GetScrollVertical());
            EXPECT_EQ(pkText->GetAnimationInterval(), 70u);
            EXPECT_EQ(pkText->GetAnimationStepSize(), 2);
            EXPECT_EQ(Utf8(*pkText->GetText()), "old");
            EXPECT_EQ(pkText->GetRelXPos(), 6);
            EXPECT_EQ(pkText->GetRotation(), CGUICommonEnums::RO_0) << "turned back whatever the record says";
        }
        // A version newer than 2 throws a streaming exception instead of being read.
        EXPECT_THROW(LoadText(kFormat, Record(3)), CGUIStreamingException);
    }
}

// A condition or an interval no scrolling text can have is refused, not taken.
TEST_F(GUITextKindsStreamTest, ScrollingTextFieldsOutOfRangeAreRefused)
{
    CGUIText kBase(m_pkPanel, uB_String("old"), 0, 0, true);
    // Each pair is a scrolling condition and an interval: condition 5, condition -1, and interval
    // -5.
    for (const auto& k : {std::make_pair(5, 30), std::make_pair(-1, 30), std::make_pair(0, -5)})
    {
        SCOPED_TRACE(std::to_string(k.first) + " " + std::to_string(k.second));
        const Writes_t fnWrite = [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIScrollingText");
            w.WriteInt(TT_SCROLLING_TEXT, "TextTypeID");
            w.WriteInt(0, "ClassVersion");
            w.WriteInt(k.first, "ScrollingCondition");
            w.WriteBool(false, "ScrollVertical");
            w.WriteInt(k.second, "AnimationInterval");
            w.WriteInt(1, "AnimationStepSize");
            kBase.WriteToStream(false);
            w.WriteCommentTag("/GUIScrollingText");
        };
        const std::string kBytes = StreamOut(AllStreamFormats()[0], fnWrite);
        CMemorySource kSource(kBytes);
        // The reader is driven by hand here: the header must read as 1 before the load, and the
        // stream is reset after each case.
        std::unique_ptr<CGUIStreamReader> pkReader = MakeStreamReader(AllStreamFormats()[0]);
        pkReader->SetStreamingFile(kSource.File());
        ASSERT_EQ(pkReader->ReadStreamingFileHeader(), 1);
        EXPECT_THROW(delete CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream(),
                     CGUIStreamingException);
        pkReader->ResetStreamingFile();
    }
}

TEST_F(GUITextKindsStreamTest, RichTextRoundTripsInEveryFormatAndPrintsTheSame)
{
    R* pkLabel = FullRichText(nullptr);
    std::unique_ptr<CGUITextField> pkField(FieldWith(pkLabel));
    const std::vector<std::string> akDrawn = DrawField(pkField.get());
    // At least six drawn items are required, so the comparison after each read covers the styled
    // parts and the list, not an empty drawing.
    ASSERT_GE(akDrawn.size(), 6u);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkField);
        ASSERT_NE(pkRead, nullptr);
        const R* pkText = dynamic_cast<const R*>(LabelOf(*pkRead));
        ASSERT_NE(pkText, nullptr);
        EXPECT_EQ(pkText->GetFontBoldItalic(), static_cast<FontResource_t>(4));
        EXPECT_EQ(Fragments(pkText), Fragments(pkLabel));
        EXPECT_EQ(DrawField(pkRead.get()), akDrawn);
    }
}

// Version 0 and 1 hold the fifteen fields first, 2 after the text part without group tags, 3 with
// them; the tag words read are the ones the parse uses.
TEST_F(GUITextKindsStreamTest, OlderRichTextRecordsAreReadWithTheirTagWords)
{
    // The base text uses [[ and ]] as tag brackets and "strong" as the bold word, which only parse
    // as bold if the record's tag words are taken.
    CGUIText kBase(m_pkPanel, uB_String("a [[strong]]b[[/strong]] c"), 0, 0, false);
    kBase.SetFont(static_cast<FontResource_t>(1));
    kBase.SetTextColor(0xFF101010u, 0xFF101010u, 0xFF101010u, 0xFF101010u);
    const auto Record = [&](int iVersion) -> Writes_t {
        return [&, iVersion](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIRichText");
            w.WriteInt(TT_RICH_TEXT, "TextTypeID");
            w.WriteInt(iVersion, "ClassVersion");
            const auto Fields = [&]() {
                w.WriteFontID(static_cast<FontResource_t>(5), "BoldFontID");
                w.WriteFontID(static_cast<FontResource_t>(3), "ItalicFontID");
                w.WriteFontID(static_cast<FontResource_t>(6), "Bold-ItalicFontID");
                const char* apc[][2] = {{"strong", "TagBold"},  {"em", "TagItalic"},  {"u", "TagUnderlined"},
                                        {"color", "TagColor"},  {"nobr", "TagNoBreak"}, {"br", "TagLineBreak"},
                                        {"ol", "TagOrderedList"}, {"ul", "TagUnorderedList"}, {"li", "TagListItem"},
                                        {"[[", "TagOpening"},   {"]]", "TagClosing"}, {"/", "TagFinished"}};
                for (const auto& k : apc)
                    w.WriteString(uB_String(k[0]), k[1]);
            };
            if (iVersion < 2)
                Fields();
            kBase.WriteToStream(false);
            if (iVersion == 3)
                w.WriteCommentTag("GUIRichText");
            if (iVersion >= 2)
                Fields();
            if (iVersion == 3)
                w.WriteCommentTag("/GUIRichText");
            w.WriteCommentTag("/GUIRichText");
        };
    };
    for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[3]})
    {
        for (int iVersion : {0, 1, 2, 3})
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            std::unique_ptr<CGUIText> pk = LoadText(kFormat, Record(iVersion));
            // Only "b" takes font 5, the bold font from the record; the plain fragments keep font
            // 1.
            EXPECT_EQ(Fragments(pk.get()), (std::vector<std::string>{"a |1|0|0|0|FF101010", "b|5|4|0|0|FF101010",
                                                                     " c|1|0|0|0|FF101010"}));
            // pk is destroyed at the end of each iteration, so a count of exactly 1 shows each
            // load requests each style font once and destruction gives it back.
            EXPECT_EQ(FontRequests(5), 1);
            EXPECT_EQ(FontRequests(6), 1);
        }
        EXPECT_THROW(LoadText(kFormat, Record(4)), CGUIStreamingException);
        // A refused record leaves no request on the style fonts.
        EXPECT_EQ(FontRequests(5), 0);
    }
}

// Reading again gives back the requests on the style fonts held before.
TEST_F(GUITextKindsStreamTest, ReadingARichTextAgainKeepsOneRequestPerStyleFont)
{
    std::unique_ptr<R> pkSource(FullRichText(m_pkPanel));
    std::unique_ptr<R> pkTarget(FullRichText(m_pkPanel));
    // Before the reads the target holds fonts 5 and 6, which reading the source must release.
    pkTarget->SetRichFonts(static_cast<FontResource_t>(1), static_cast<FontResource_t>(5),
                           static_cast<FontResource_t>(5), static_cast<FontResource_t>(6));
    for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[5]})
    {
        SCOPED_TRACE(FormatName(kFormat));
        for (int i = 0; i < 2; ++i)
            RoundTrip(kFormat, *pkSource, *pkTarget);
        EXPECT_EQ(FontRequests(5), 0);
        EXPECT_EQ(FontRequests(6), 0);
        // Two reads still leave one request on each of the source's fonts 2 and 4 from the target,
        // plus the source's own request, so each count is 2.
        EXPECT_EQ(FontRequests(2), 2) << "the source's and the target's";
        EXPECT_EQ(FontRequests(4), 2);
        EXPECT_EQ(Fragments(pkTarget.get()), Fragments(pkSource.get()));
    }
}
}  // namespace
