// Texts that follow a localised text ID: invalid IDs, language changes, local copies, marks of replaced texts, copies and streams.
#include "TextTestSupport.h"

#include "GUIFactoryManager.h"
#include "GUILocalisationHandler.h"
#include "GUIStandardFactory.h"
#include "GUITextResources.h"
#include "StreamRoundTrip.h"

namespace
{
// SetUp gives IDs 3 and 4 texts. ID 9999 is never set, and the handler reports it out of range.
const TextResource_t ceHello = static_cast<TextResource_t>(3);
const TextResource_t ceOther = static_cast<TextResource_t>(4);
const TextResource_t ceUnknown = static_cast<TextResource_t>(9999);

class GUITextIDTest : public CTextFixture
{
protected:
    void SetUp() override
    {
        CTextFixture::SetUp();
        Texts().SetText(ceHello, uB_String("hello world"), false);
        Texts().SetText(ceOther, uB_String("other"), false);
    }
    // The base TearDown runs first while the handler still exists; deleting the handler afterwards
    // drops every text set by the test.
    void TearDown() override
    {
        CTextFixture::TearDown();
        CGUILocalisationHandler::DeleteInstance();
    }
    CGUILocalisationHandler& Texts() { return CGUIComponentManager::GetInstance().GetLocalisationHandler(); }
    // A language change as the handler announces it.
    void SwitchLanguage(TextResource_t eID, const char* pcText) { Texts().SetText(eID, uB_String(pcText), true); }
    // The observer list holds non-const pointers, so constness is cast away only for the lookup.
    bool Observes(const CGUIText& k)
    {
        return Texts().GetObserverList().Contains(const_cast<CGUIObserver*>(static_cast<const CGUIObserver*>(&k)));
    }
    // Refresh flushes pending redraws before the wrapper's invalidated rectangles are counted.
    size_t InvalidatedRects()
    {
        Refresh();
        return m_pkGfx->GetInvalidatedRectList().GetQuantity();
    }
};

TEST_F(GUITextIDTest, UnknownIDsAreLoggedAndFallBack)
{
    CTraceCapture kTrace;
    // The constructor falls back to DUMMY_TEXT for an unknown ID but still registers with the
    // handler as an observer.
    CTestableText k(m_pkHolder, ceUnknown, 0, 0, true);
    EXPECT_EQ(kTrace.Count("ERROR: CGUIText::CGUIText: The text ID 9999 is out of range. Using DUMMY_TEXT instead.\n"), 1u);
    EXPECT_EQ(k.GetTextID(), DUMMY_TEXT);
    EXPECT_TRUE(Observes(k));

    // SetTextID, unlike the constructor, keeps the unknown ID and only warns, so GetText yields
    // the handler's empty dummy text.
    k.SetTextID(ceUnknown);
    EXPECT_EQ(kTrace.Count("WARNING: CGUIText::SetTextID: Text ID 9999 is not a valid ID. \n"), 1u);
    EXPECT_EQ(k.GetTextID(), ceUnknown);  // kept: the handler gives its dummy text for it
    EXPECT_EQ(Utf8(*k.GetText()), "");
    // TEXT_START_TAG is turned into DUMMY_TEXT, and the text stays an ID text.
    k.SetTextID(TEXT_START_TAG);
    EXPECT_EQ(k.GetTextID(), DUMMY_TEXT);
    EXPECT_TRUE(k.IsTextID());
}

TEST_F(GUITextIDTest, ALanguageChangeRereadsTheTextMarksTheLayoutAndInvalidatesTheHolder)
{
    CTestableText k(m_pkHolder, ceHello, 0, 0, true);
    EXPECT_EQ(Utf8(*k.GetText()), "hello world");
    k.AdaptText();
    // Counting once and resetting clears the invalidations left by creation and layout, so the
    // later count of 1 comes from the language change alone.
    InvalidatedRects();
    m_pkGfx->ResetInvalidation();
    SwitchLanguage(ceHello, "bonjour");
    EXPECT_EQ(Utf8(*k.GetText()), "bonjour");
    EXPECT_TRUE(k.LayoutOutOfDate());
    EXPECT_EQ(InvalidatedRects(), 1u);

    // An own string leaves the handler: language changes no longer reach it.
    k.SetTextString(uB_String("mine"));
    EXPECT_FALSE(k.IsTextID());
    EXPECT_FALSE(Observes(k));
    k.AdaptText();
    SwitchLanguage(ceHello, "hallo");
    EXPECT_EQ(Utf8(*k.GetText()), "mine");
    // Because the text left the observer list, the switch to hallo neither changes its string nor
    // marks its layout.
    EXPECT_FALSE(k.LayoutOutOfDate());
}

TEST_F(GUITextIDTest, MarksOfAReplacedTextAreDiscarded)
{
    // In the C literal each backslash-hyphen is a hyphenation mark.
    SwitchLanguage(ceHello, "hy\\-phen\\-ated");
    CTestableText k(m_pkHolder, ceHello, 0, 0, true);
    k.AdaptText();
    EXPECT_TRUE(k.HasLocalCopy());
    EXPECT_EQ(Utf8(*k.GetText()), "hyphenated");
    // Stripping the marks leaves a local copy "hyphenated". The marks are kept as offsets into it:
    // "hy" ends at 2 and "hyphen" at 6.
    EXPECT_EQ(k.Hyphens(), (std::vector<uB_UInt>{2, 6}));
    // A language reload: the new text has no marks and takes none of the old ones.
    SwitchLanguage(ceHello, "plain words");
    EXPECT_TRUE(k.Hyphens().empty());
    EXPECT_EQ(Utf8(*k.GetText()), "plain words");
    k.AdaptText();
    EXPECT_TRUE(k.Hyphens().empty());
    // Another ID, and an own string, alike.
    SwitchLanguage(ceHello, "hy\\-phen");
    k.AdaptText();
    ASSERT_FALSE(k.Hyphens().empty());
    // Switching to another ID drops both the local copy and the marks taken from the old text.
    k.SetTextID(ceOther);
    EXPECT_TRUE(k.Hyphens().empty());
    EXPECT_FALSE(k.HasLocalCopy());
    EXPECT_EQ(Utf8(*k.GetText()), "other");
    k.SetTextID(ceHello);
    k.AdaptText();
    ASSERT_FALSE(k.Hyphens().empty());
    k.SetTextString(uB_String("own"));
    EXPECT_TRUE(k.Hyphens().empty());
    uB_String kOut;
    // With the marks cleared there is nothing to put back, so the own string comes out unchanged.
    k.RestoreHyphenationMarks(kOut);
    EXPECT_EQ(Utf8(kOut), "own");
}

TEST_F(GUITextIDTest, LeavingSingleLineModeDropsTheLocalCopy)
{
    SwitchLanguage(ceHello, "hy\\-phen");
    CTestableText k(m_pkHolder, ceHello, 0, 0, true);
    k.AdaptText();
    ASSERT_TRUE(k.HasLocalCopy());
    k.SetTextSingleLine(false);
    EXPECT_FALSE(k.HasLocalCopy());
    // Without the local copy GetText returns the handler's raw string, marks included.
    EXPECT_EQ(Utf8(*k.GetText()), "hy\\-phen");
}

TEST_F(GUITextIDTest, CopiesFollowTheSameID)
{
    CTestableText k(m_pkHolder, ceHello, 0, 0, false);
    std::unique_ptr<CGUIText> pkClone(k.Clone());
    CTestableText kAssigned(m_pkHolder, uB_String("own"), 0, 0, false);
    // A clone and an assigned copy both take over the ID and register as observers. Neither takes
    // over the containing object, which stays null.
    kAssigned = k;
    for (CGUIText* pk : {pkClone.get(), static_cast<CGUIText*>(&kAssigned)})
    {
        EXPECT_EQ(pk->GetTextID(), ceHello);
        EXPECT_EQ(pk->GetContainingObject(), nullptr);
        EXPECT_TRUE(Observes(*pk));
    }
    SwitchLanguage(ceHello, "changed");
    EXPECT_EQ(Utf8(*pkClone->GetText()), "changed");
    // An ID text copied over by an own string leaves the handler.
    CTestableText kOwn(m_pkHolder, uB_String("own"), 0, 0, false);
    // Assigning a text with its own string removes the target from the handler's observers.
    kAssigned = kOwn;
    EXPECT_FALSE(Observes(kAssigned));
    EXPECT_EQ(Utf8(*kAssigned.GetText()), "own");
}

TEST_F(GUITextIDTest, StreamsTheIDWithoutTheTextAndRefusesUnknownIDs)
{
    // The factory manager is rebuilt with the standard factory so LoadTextFromStream can create
    // texts; it is deleted again at the end.
    CGUIFactoryManager::DeleteInstance();
    CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    CTestableText k(m_pkHolder, ceHello, 0, 0, false);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& w) { w.WriteTextToFile(&k); });
        if (kFormat.eType == FILE_TYPE_XML)
        {
            // An ID text stores only its ID, so the XML has a TextID element and no Text element.
            EXPECT_NE(kBytes.find("<TextID>3</TextID>"), std::string::npos);
            EXPECT_EQ(kBytes.find("<Text>"), std::string::npos);
        }
        std::unique_ptr<CGUIText> pkLoaded;
        StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) {
            pkLoaded.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadTextFromStream());
        });
        ASSERT_NE(pkLoaded, nullptr);
        EXPECT_EQ(pkLoaded->GetTextID(), ceHello);
        EXPECT_TRUE(Observes(*pkLoaded));
    }
    CTraceCapture kTrace;
    // The constructor falls back to DUMMY_TEXT; the following SetTextID puts 9999 back, so that ID
    // is what gets written.
    CTestableText kUnknown(nullptr, ceUnknown, 0, 0, false);
    kUnknown.SetTextID(ceUnknown);
    const std::string kBytes =
        StreamOut(AllStreamFormats()[0], [&](CGUIStreamWriter&) { kUnknown.WriteToStream(false); });
    CTestableText kRead(nullptr, uB_String("x"), 0, 0, false);
    StreamIn(AllStreamFormats()[0], kBytes, [&](CGUIStreamReader&) { kRead.ReadFromStream(); });
    // Reading an unknown ID logs an error once and falls back to DUMMY_TEXT instead of keeping
    // 9999.
    EXPECT_EQ(kTrace.Count("ERROR: CGUIText::ReadFromStream: Encountered invalid text ID 9999.\n"), 1u);
    EXPECT_EQ(kRead.GetTextID(), DUMMY_TEXT);
    CGUIFactoryManager::DeleteInstance();
}
}  // namespace
