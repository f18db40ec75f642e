// The text's stream format: writing version 7, reading versions 2 to 7, round trips through the factory manager in XML and binary files.
#include "../XmlText.h"
#include "TextTestSupport.h"

#include "GUIFactoryManager.h"
#include "GUIProperties.h"
#include "GUIStandardFactory.h"
#include "GUIStreamingException.h"
#include "GUITextTypeID.h"
#include "StreamRoundTrip.h"

#include <sstream>

namespace
{
// Each test starts from a deleted factory manager with the standard factory added, so
// LoadTextFromStream can build "StandardText" records. TearDown deletes the manager again so no
// factory carries over.
class GUITextStreamTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        CGUIFactoryManager::DeleteInstance();
        Factories().AddUserFactory(new CGUIStandardFactory(), true);
    }
    void TearDown() override
    {
        CGUIFactoryManager::DeleteInstance();
        CTextFixture::TearDown();
    }
    CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    // The XML a holder writes for its text (null: no text).
    std::string AsXml(CGUIText* pkText)
    {
        // CMemorySink collects the writer's output, and the writer is detached from it before the
        // bytes are taken.
        CMemorySink kSink;
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kSink.File());
        kWriter.WriteTextToFile(pkText);
        kWriter.SetStreamingFile(nullptr);
        return kSink.Bytes();
    }
    // Loads a text the way a holder does, from what a writer of the format wrote.
    std::unique_ptr<CGUIText> RoundTrip(const StreamFormat& kFormat, CGUIText* pkText)
    {
        // The text is written by the format's writer, then read back through the factory manager.
        // The returned pointer owns the loaded text and is null when the stream holds none.
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& w) { w.WriteTextToFile(pkText); });
        std::unique_ptr<CGUIText> pkLoaded;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pkLoaded.reset(Factories().LoadTextFromStream()); });
        return pkLoaded;
    }
    // Reads a hand-written XML text record.
    std::unique_ptr<CGUIText> ReadXml(const std::string& kBody)
    {
        // The body is wrapped in the group the standard text writes, with type ID -2, so the
        // factory picks the standard text.
        const std::string kBytes = "<StandardText>\n" + Field("TextTypeID", "-2") + kBody + "</StandardText>\n";
        CMemorySource kSource(kBytes);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kSource.File());
        std::unique_ptr<CGUIText> pk;
        try
        {
            pk.reset(Factories().LoadTextFromStream());
        }
        catch (...)
        {
            // The reader is detached from the source on both paths, including when loading throws,
            // before the source leaves scope.
            kReader.ResetStreamingFile();
            throw;
        }
        kReader.ResetStreamingFile();
        return pk;
    }
    // The fields after the colours, as versions 4 to 7 write them.
    static std::string Rest(int iVersion, const std::string& kText)
    {
        // Fields that only newer versions carry are added by version: LineSpacing from 4, AutoSize
        // from 6, Rotation from 7. These match what ReadsEveryVersionFromTwoToSeven expects to
        // read.
        std::string k = Field("TextFontID", "-1") + Field("TextFontSpacing", "1.5");
        if (iVersion >= 4)
            k += Field("LineSpacing", "2.0");
        k += Field("SingleLine", "false") + Field("VerticalAlignment", "2") + Field("HorizontalAlignment", "1") +
             Field("TextXPos", "3") + Field("TextYPos", "4") + Field("TextWidth", "120") + Field("TextHeight", "60");
        if (iVersion >= 6)
            k += Field("AutoSize", "true");
        if (iVersion >= 7)
            k += Field("Rotation", "2");
        return k + Field("TextID", "-1") + Field("Text", kText);
    }
};

// Every field set away from its default, with a mark that a single-line layout takes out.
std::unique_ptr<CTestableText> FullText(const CGUIObject* pkHolder)
{
    // The text is single-line at (3, 4), so AdaptText strips the mark and the stored string
    // becomes "Hyphen & <text>".
    std::unique_ptr<CTestableText> pk(new CTestableText(pkHolder, uB_String("Hy\\-phen & <text>"), 3, 4, true));
    pk->SetTextColor(0xFF112233u, 0x80445566u, 0x01020304u, 0u);
    // The highlighted colour refers to a property and is written as the property ID.
    pk->SetTextColorHighlighted(PROP_TEXT_COLOR_HEADLINE);
    pk->SetFont(FNT_DEFAULT);
    pk->SetFontSpacing(1.5f);
    pk->SetLineSpacing(1.25f);
    pk->SetAligned(CGUIText::V_BOTTOM, CGUIText::H_RIGHT);
    pk->SetTextWidth(123.5f);
    pk->SetTextHeight(45);
    pk->SetRotation(CGUICommonEnums::RO_270);
    pk->AdaptText();  // the marks leave the stored string
    return pk;
}

TEST_F(GUITextStreamTest, WritesVersionSevenWithItsMarksPutBack)
{
    std::unique_ptr<CTestableText> pk = FullText(m_pkHolder);
    ASSERT_EQ(Utf8(*pk->GetText()), "Hyphen & <text>");
    const std::string kXml = AsXml(pk.get());
    // Colours are written as lower-case hex without leading zeros, so 0x01020304 becomes
    // "0x1020304", and the highlighted colour as the decimal property ID. Floats get six decimals,
    // V_BOTTOM and H_RIGHT are written as 2, and RO_270 as 3. The text is written with its mark
    // put back and with XML escapes.
    const std::string kExpected =
        "<StandardText>\n" + Field("TextTypeID", "-2") + Field("ClassVersion", "7") +
        Field("TextColorStandard", "0xff112233") + Field("TextColorHighlighted", std::to_string(PROP_TEXT_COLOR_HEADLINE)) +
        Field("TextColorGrayedOut", "0x1020304") + Field("TextColorPressed", "0x0") + Field("TextFontID", "-1") +
        Field("TextFontSpacing", "1.500000") + Field("LineSpacing", "1.250000") + Field("SingleLine", "true") +
        Field("VerticalAlignment", "2") + Field("HorizontalAlignment", "2") + Field("TextXPos", "3.000000") +
        Field("TextYPos", "4.000000") + Field("TextWidth", "123.500000") + Field("TextHeight", "45.000000") +
        Field("AutoSize", "false") + Field("Rotation", "3") + Field("TextID", "-1") +
        Field("Text", "Hy\\-phen &amp; &lt;text&gt;") + "</StandardText>\n";
    EXPECT_EQ(kXml, kExpected);
    // No text: the empty group with class ID 0, which loads as no text.
    EXPECT_EQ(AsXml(nullptr), "<GUIText>\n" + Field("TextTypeID", "0") + "</GUIText>\n");
}

TEST_F(GUITextStreamTest, RoundTripsThroughTheFactoryInEveryFormat)
{
    std::unique_ptr<CTestableText> pk = FullText(m_pkHolder);
    const std::string kXml = AsXml(pk.get());
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIText> pkLoaded = RoundTrip(kFormat, pk.get());
        ASSERT_NE(pkLoaded, nullptr);
        // A loaded text has no holder. The property-based colour comes back as a property,
        // resolved to the current global value.
        EXPECT_EQ(pkLoaded->GetContainingObject(), nullptr);
        EXPECT_EQ(pkLoaded->GetXMLTag(), uB_String("StandardText"));
        EXPECT_EQ(pkLoaded->GetTextColorHighlighted(),
                  CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE));
        EXPECT_EQ(pkLoaded->GetColorProperty(CGUIText::INDEX_COLOR_HIGHLIGHTED).eType, CT_PROPERTY);
        // Writing the loaded text again must give the same XML, which shows every written field
        // came back.
        EXPECT_EQ(AsXml(pkLoaded.get()), kXml);
        // The loaded text lays out like its source: the marks come out again.
        pkLoaded->SetContainingObject(m_pkHolder);
        pkLoaded->AdaptText();
        EXPECT_EQ(Utf8(*pkLoaded->GetText()), "Hyphen & <text>");
    }
    std::unique_ptr<CGUIText> pkNone;
    // Writing no text and reading it back gives no text, checked here with the second format.
    const std::string kBytes =
        StreamOut(AllStreamFormats()[1], [&](CGUIStreamWriter& w) { w.WriteTextToFile(nullptr); });
    StreamIn(AllStreamFormats()[1], kBytes, [&](CGUIStreamReader&) { pkNone.reset(Factories().LoadTextFromStream()); });
    EXPECT_EQ(pkNone, nullptr);
}

TEST_F(GUITextStreamTest, ReadsEveryVersionFromTwoToSeven)
{
    struct VersionCase_t
    {
        int iVersion;
        std::string kColors;
        uB_UInt auiColors[4];
        bool abProperty[4];
    };
    CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
    // These two global colours resolve the property IDs the rows use.
    rkProps.SetGlobalColorProperty(PROP_TEXT_COLOR_HEADLINE, 0xAABBCCDDu);
    rkProps.SetGlobalColorProperty(PROP_TEXT_COLOR_DEFAULT, 0x11223344u);
    const std::string kHex = Field("TextColorStandard", "0x01") + Field("TextColorHighlighted", "0x02") +
                             Field("TextColorGrayedOut", "0x03") + Field("TextColorPressed", "0x04");
    // ColorPropertyFlags 5 is binary 101: the standard and grayed-out fields hold property IDs,
    // resolved to 0xAABBCCDD and 0x11223344. The other two are plain hex.
    const std::string kFlagged = Field("ColorPropertyFlags", "5") +
                                 Field("TextColorStandard", std::to_string(PROP_TEXT_COLOR_HEADLINE)) +
                                 Field("TextColorHighlighted", "0x02") +
                                 Field("TextColorGrayedOut", std::to_string(PROP_TEXT_COLOR_DEFAULT)) +
                                 Field("TextColorPressed", "0x04");
    // From version 5 on, no flags field is written. The highlighted field holds a property ID and
    // reads back as a property.
    const std::string kValues = Field("TextColorStandard", "0x01") +
                                Field("TextColorHighlighted", std::to_string(PROP_TEXT_COLOR_DEFAULT)) +
                                Field("TextColorGrayedOut", "0x03") + Field("TextColorPressed", "0x04");
    const VersionCase_t akCases[] = {
        {2, kHex, {1, 2, 3, 4}, {false, false, false, false}},
        {3, kHex, {1, 2, 3, 4}, {false, false, false, false}},
        {4, kFlagged, {0xAABBCCDDu, 2, 0x11223344u, 4}, {true, false, true, false}},
        {5, kValues, {1, 0x11223344u, 3, 4}, {false, true, false, false}},
        {6, kValues, {1, 0x11223344u, 3, 4}, {false, true, false, false}},
        {7, kValues, {1, 0x11223344u, 3, 4}, {false, true, false, false}},
    };
    for (const VersionCase_t& k : akCases)
    {
        SCOPED_TRACE("version " + std::to_string(k.iVersion));
        std::unique_ptr<CGUIText> pk =
            ReadXml(Field("ClassVersion", std::to_string(k.iVersion)) + k.kColors + Rest(k.iVersion, "read"));
        ASSERT_NE(pk, nullptr);
        for (uB_UInt i = 0; i < 4; ++i)
        {
            EXPECT_EQ(pk->GetColorValue(i), k.auiColors[i]) << i;
            EXPECT_EQ(pk->GetColorProperty(i).eType == CT_PROPERTY, k.abProperty[i]) << i;
        }
        // TextFontID -1 reads as FNT_DEFAULT, the same ID a text with the default font writes.
        EXPECT_EQ(pk->GetFont(), FNT_DEFAULT);
        EXPECT_EQ(pk->GetFontSpacing(), 1.5f);
        // Before version 4 the line spacing stays; auto size and rotation need 6 and 7.
        EXPECT_EQ(pk->GetLineSpacing(), k.iVersion >= 4 ? 2.0f : 1.0f);
        EXPECT_EQ(pk->GetAutoSize(), k.iVersion >= 6);
        EXPECT_EQ(pk->GetRotation(), k.iVersion >= 7 ? CGUICommonEnums::RO_180 : CGUICommonEnums::RO_0);
        EXPECT_FALSE(pk->IsTextSingleLine());
        // VerticalAlignment 2 and HorizontalAlignment 1 read as V_BOTTOM and H_CENTERED.
        EXPECT_EQ(pk->GetVerAlign(), CGUIText::V_BOTTOM);
        EXPECT_EQ(pk->GetHorAlign(), CGUIText::H_CENTERED);
        EXPECT_EQ(pk->GetRelXPos(), 3);
        EXPECT_EQ(pk->GetRelYPos(), 4);
        EXPECT_EQ(pk->GetTextWidth(), 120);
        EXPECT_EQ(pk->GetTextHeight(), 60);
        EXPECT_FALSE(pk->IsTextID());
        EXPECT_EQ(Utf8(*pk->GetText()), "read");
    }
}

TEST_F(GUITextStreamTest, RefusesVersionsOutsideTwoToSevenAndBadRotations)
{
    // Trace output is captured so the log line of the rotation failure can be checked.
    CTraceCapture kTrace;
    for (int iVersion : {1, 8})
    {
        SCOPED_TRACE(iVersion);
        EXPECT_THROW(ReadXml(Field("ClassVersion", std::to_string(iVersion)) + Rest(7, "x")), CGUIStreamingException);
    }
    const std::string kColors = Field("TextColorStandard", "0x01") + Field("TextColorHighlighted", "0x02") +
                                Field("TextColorGrayedOut", "0x03") + Field("TextColorPressed", "0x04");
    std::string kBadRotation = Field("ClassVersion", "7") + kColors + Rest(7, "x");
    // "<Rotation>2" is 11 characters long. Swapping the digit makes the rotation 4, one past
    // RO_270, which is written as 3.
    kBadRotation.replace(kBadRotation.find("<Rotation>2"), 11, "<Rotation>4");
    EXPECT_THROW(ReadXml(kBadRotation), CGUIStreamingException);
    EXPECT_TRUE(Logged(kTrace, "CGUIText::ReadFromStream: Invalid rotation 4.\n"));
}

TEST_F(GUITextStreamTest, ReadingResetsTheAdjustmentAndMarksTheLayout)
{
    std::unique_ptr<CTestableText> pk = FullText(m_pkHolder);
    pk->SetAdjustment(5, 6);
    pk->SetRotation(CGUICommonEnums::RO_0);
    // The stream holds a different text, written by its own WriteToStream: multi-line, 40 x 100.
    const std::string kBytes = StreamOut(AllStreamFormats()[0], [&](CGUIStreamWriter&) {
        CTestableText kOther(nullptr, uB_String("other text"), 0, 0, false);
        kOther.SetTextWidth(40);
        kOther.SetTextHeight(100);
        kOther.WriteToStream(false);
    });
    // ReadFromStream loads into the existing text, replacing what FullText set, including the
    // single-line choice.
    StreamIn(AllStreamFormats()[0], kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); });
    uB_Value x = 1, y = 1;
    pk->GetAdjustment(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Read as multi-line at 40 wide, "other" is cut hard after four glyphs, "r " follows, then
    // "text".
    EXPECT_EQ(LineTexts(*pk), (std::vector<std::string>{"othe", "r ", "text"}));
}
}  // namespace
