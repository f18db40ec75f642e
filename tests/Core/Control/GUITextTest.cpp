// The text object: settings that mark the layout, alignment property, state colours chosen by real events, copies and balanced font requests.
#include "TextTestSupport.h"

#include "GUIEventHandler.h"
#include "GUIMouseEvent.h"
#include "GUIProperties.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "StreamTestSupport.h"

namespace
{
// Adds to the text fixture a shortcut to the shared global properties, a way to deliver one mouse
// event through the event handler, and a check of whether a text is told when the default
// alignment property changes.
class GUITextTest : public CTextFixture
{
protected:
    // The properties belong to the component manager singleton, so a value one test sets stays for
    // the tests after it; each test sets the properties it changed back to 0 before it ends.
    CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }
    void Event(EventType_t eType, float x, float y)
    {
        // The event is owned here and freed once both calls have returned; only its type and
        // position vary between calls.
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, false, false, 0, 0.0f));
        Handler().HandleEvent(pk.get());
        Handler().HandleEvent(nullptr);
    }
    // AdaptText first clears the layout mark, so afterwards the mark can only have been set by the
    // notice that setting the property sends. Each call sets the default alignment property to 0.
    bool ObservesAlignment(CGUIText& k)
    {
        // An observing text hears the property being set and marks its layout.
        k.AdaptText();
        Props().SetGlobalIntegerProperty(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, 0);
        // The cast needs k to be a CTestableText, which is what every caller passes.
        return static_cast<CTestableText&>(k).LayoutOutOfDate();
    }
};

TEST_F(GUITextTest, ANewTextTakesItsDefaultsFromTheHolderAndTheProperties)
{
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0xFF00FF00u);
    Props().SetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING, 2.0f);
    // The expected box is the holder's extent less the offsets given here: 185 + 15 and 80 + 20,
    // the same sums the auto-size test shows with 180 + 20 and 70 + 30.
    CTestableText k(m_pkHolder, uB_String("abc"), 15, 20, false);
    EXPECT_EQ(k.GetTextWidth(), 185);
    EXPECT_EQ(k.GetTextHeight(), 80);
    EXPECT_EQ(k.GetFontSpacing(), 2.0f);
    // Four colour slots, all filled from the default text colour property when the text is made.
    EXPECT_EQ(k.GetNOFColorProperties(), 4u);
    for (uB_UInt i = 0; i < 4; ++i)
    {
        EXPECT_EQ(k.GetColorValue(i), 0xFF00FF00u);
        EXPECT_EQ(k.GetColorProperty(i).eType, CT_COLOR);  // plain colours, not bound
    }
    EXPECT_EQ(k.GetXMLTag(), uB_String("StandardText"));
    EXPECT_FALSE(k.IsTextID());
    // Without a holder there is nothing to take the box from, so width and height stay 0.
    CTestableText kLoose(nullptr, uB_String("abc"), 15, 20, false);
    EXPECT_EQ(kLoose.GetTextWidth(), 0);
    EXPECT_EQ(kLoose.GetTextHeight(), 0);
    EXPECT_EQ(CGUIText::GetHyphenString(), uB_String("-"));  // set by the root object
    EXPECT_EQ(CGUIText::GetEllipsisString(), uB_String("..."));
    // Put the shared properties back so the next test starts from 0.
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR, 0);
    Props().SetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING, 0);
}

TEST_F(GUITextTest, SettersMarkTheLayoutOnlyWhereItDepends)
{
    struct SetterCase_t
    {
        const char* pcName;
        bool bSingleLine;
        std::function<void(CTestableText&)> kSet;
        bool bMarks;
    };
    // A new height matters only to a multi-line layout. Width 180 is already the width of a text
    // at x 20, so setting it again changes nothing. Alignment, relative position and colours leave
    // the layout as it is.
    const SetterCase_t akCases[] = {
        {"height, multi-line", false, [](CTestableText& k) { k.SetTextHeight(33); }, true},
        {"height, single line", true, [](CTestableText& k) { k.SetTextHeight(33); }, false},
        {"width, single line", true, [](CTestableText& k) { k.SetTextWidth(33); }, true},
        {"same width", false, [](CTestableText& k) { k.SetTextWidth(180); }, false},
        {"horizontal alignment", false, [](CTestableText& k) { k.SetAlignedHorizontal(CGUIText::H_RIGHT); }, false},
        {"vertical alignment", false, [](CTestableText& k) { k.SetAlignedVertical(CGUIText::V_BOTTOM); }, false},
        {"relative position", false, [](CTestableText& k) { k.SetRelXPos(3); }, false},
        {"colour", false, [](CTestableText& k) { k.SetTextColorPressed(5u); }, false},
        {"line spacing", false, [](CTestableText& k) { k.SetLineSpacing(2); }, true},
        {"font spacing", false, [](CTestableText& k) { k.SetFontSpacing(1); }, true},
        {"rotation", false, [](CTestableText& k) { k.SetRotation(CGUICommonEnums::RO_90); }, true},
        {"single-line mode", false, [](CTestableText& k) { k.SetTextSingleLine(true); }, true},
        {"auto size", false, [](CTestableText& k) { k.SetAutoSize(true); }, true},
        {"string", false, [](CTestableText& k) { k.SetTextString(uB_String("new")); }, true},
        {"font", false, [](CTestableText& k) { k.SetFont(FNT_KEYBOARD); }, true},
    };
    for (const SetterCase_t& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        // A new text for each case, so one setter's mark cannot carry over into the next case.
        CTestableText k(m_pkHolder, uB_String("abc"), 20, 20, c.bSingleLine);
        k.AdaptText();
        // Every case relies on this: no pending layout before the setter runs.
        ASSERT_FALSE(k.LayoutOutOfDate());
        c.kSet(k);
        EXPECT_EQ(k.LayoutOutOfDate(), c.bMarks);
    }
}

TEST_F(GUITextTest, ARelativeRectangleSetsPositionAndBox)
{
    CTestableText k(m_pkHolder, uB_String("abc"), 0, 0, true);
    k.AdaptText();
    // The rectangle (4, 5, 54, 25) gives position (4, 5) and a box 54 - 4 = 50 wide and 25 - 5 =
    // 20 high; the change marks the layout.
    k.SetRelRect(CGUIRect(4, 5, 54, 25));
    EXPECT_EQ(k.GetRelXPos(), 4);
    EXPECT_EQ(k.GetRelYPos(), 5);
    EXPECT_EQ(k.GetTextWidth(), 50);
    EXPECT_EQ(k.GetTextHeight(), 20);
    EXPECT_TRUE(k.LayoutOutOfDate());
    k.AdaptText();
    // The same rectangle a second time changes nothing, so the mark stays clear.
    k.SetRelRect(CGUIRect(4, 5, 54, 25));
    EXPECT_FALSE(k.LayoutOutOfDate());
}

TEST_F(GUITextTest, AutoSizeTakesTheBoxFromTheHolder)
{
    CTestableText k(m_pkHolder, uB_String("abc"), 20, 30, false);
    // This width is set before auto size is switched on and is lost once the holder decides the
    // box.
    k.SetTextWidth(50);
    k.SetAutoSize(true);
    // With auto size on, explicit sizes are ignored and the box stays the holder's extent less the
    // position: width 180 for x 20, height 70 for y 30.
    k.SetTextWidth(999);
    EXPECT_EQ(k.GetTextWidth(), 180);
    k.SetTextHeight(999);
    EXPECT_EQ(k.GetTextHeight(), 70);
    // Shrinking the holder takes effect at the next AdaptText: 100 - 20 = 80.
    m_pkHolder->SetWidth(100);
    k.AdaptText();  // the layout follows the holder too
    EXPECT_EQ(k.GetTextWidth(), 80);
}

TEST_F(GUITextTest, PropertyAlignmentObservesTheAlignmentPropertyAndLetsGo)
{
    CTestableText k(m_pkHolder, uB_String("abc"), 0, 0, false);
    // A text with ordinary alignment is not told about the default alignment property.
    EXPECT_FALSE(ObservesAlignment(k));
    // H_PROPERTY ties the horizontal alignment to the default alignment property; choosing a fixed
    // alignment again unties it.
    k.SetAlignedHorizontal(CGUIText::H_PROPERTY);
    EXPECT_TRUE(ObservesAlignment(k));
    k.SetAlignedHorizontal(CGUIText::H_LEFT);
    EXPECT_FALSE(ObservesAlignment(k));
    // Binding to another property also sets the alignment to H_PROPERTY, and from then on only
    // that property tells the text.
    k.SetTextAlignmentProperty(PROP_TEXT_COLOR_INPUT);
    EXPECT_EQ(k.GetHorAlign(), CGUIText::H_PROPERTY);
    k.AdaptText();
    Props().SetGlobalIntegerProperty(PROP_TEXT_COLOR_INPUT, 2);
    EXPECT_TRUE(k.LayoutOutOfDate());
    EXPECT_FALSE(ObservesAlignment(k));  // the old property no longer reaches it
    // A copy observes as its source does; a destroyed text is no longer told.
    {
        CTestableText kCopy(m_pkHolder, uB_String("x"), 0, 0, false);
        // Assignment copies the binding to the second property, so the copy is told as its source
        // is.
        kCopy = k;
        kCopy.AdaptText();
        Props().SetGlobalIntegerProperty(PROP_TEXT_COLOR_INPUT, 1);
        EXPECT_TRUE(kCopy.LayoutOutOfDate());
    }
    // Once the copy is gone, changing the property again must not reach it; the value 0 also
    // resets the shared property.
    Props().SetGlobalIntegerProperty(PROP_TEXT_COLOR_INPUT, 0);
}

TEST_F(GUITextTest, PrintColourFollowsTheHolderStateSetByRealEvents)
{
    m_pkHolder->Returns("ButtonDown", true);
    CTestableText k(m_pkHolder, uB_String("abc"), 0, 0, true);
    // The four slots in order are standard, highlighted, grayed out and pressed, as the
    // expectations below and GetTextColor show.
    k.SetTextColor(0x01u, 0x02u, 0x03u, 0x04u);
    // PreparePrint puts the colour for the holder's current state into the graphics foreground
    // colour; only the low byte is compared.
    auto Colour = [&]() {
        k.PreparePrint();
        return m_pkGfx->GetForegroundColor() & 0xFFu;
    };
    EXPECT_EQ(Colour(), 0x01u);
    // Moving the pointer over the holder at (50, 50) highlights it.
    Event(ET_MOUSEMOVE, 50, 50);
    ASSERT_TRUE(m_pkHolder->IsHighlighted());
    EXPECT_EQ(Colour(), 0x02u);
    Event(ET_LBUTTONDOWN, 50, 50);
    ASSERT_TRUE(m_pkHolder->IsPressed());
    EXPECT_EQ(Colour(), 0x04u);  // pressed wins over highlighted and focussed
    // Releasing ends the press while the pointer still highlights the holder.
    Event(ET_LBUTTONUP, 50, 50);
    ASSERT_FALSE(m_pkHolder->IsPressed());
    EXPECT_EQ(Colour(), 0x02u);
    // The point (350, 250) lies away from the holder, so the highlight ends; a focussed holder
    // still shows the highlighted colour.
    Event(ET_MOUSEMOVE, 350, 250);
    EXPECT_FALSE(m_pkHolder->IsHighlighted());
    EXPECT_EQ(Colour(), m_pkHolder->IsFocussed() ? 0x02u : 0x01u);
    // Grayed out uses slot 2, whose colour is 0x03.
    m_pkHolder->SetGrayedOut(true);
    EXPECT_EQ(Colour(), 0x03u);
    // Colours bound to a property follow it.
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_BUTTON, 0x77u);
    // Passing a property binds the slot to it instead of storing a colour.
    k.SetTextColorGrayedOut(PROP_TEXT_COLOR_BUTTON);
    EXPECT_EQ(Colour(), 0x77u);
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_BUTTON, 0x78u);
    EXPECT_EQ(Colour(), 0x78u);
    GlobalProperty_t a[4];
    // GetTextColor reports the property for a bound slot and the stored colour, cast to a
    // property, for a plain one: slot 3 still holds 0x04.
    k.GetTextColor(a[0], a[1], a[2], a[3]);
    EXPECT_EQ(a[2], PROP_TEXT_COLOR_BUTTON);
    EXPECT_EQ(a[3], static_cast<GlobalProperty_t>(0x04));
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_BUTTON, 0);
}

TEST_F(GUITextTest, CopiesHaveNoHolderTheSameContentAndColoursAndNoClipRectangle)
{
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_BUTTON, 0x55u);
    CTestableText k(m_pkHolder, uB_String("line one\nline two"), 5, 6, false);
    k.SetTextColor(0x01u, 0x02u, 0x03u, 0x04u);
    k.SetTextColorPressed(PROP_TEXT_COLOR_BUTTON);
    // A specific clip rectangle is set so the loop can show that copies drop it.
    k.SetSpecificClipRect(CGUIRect(1, 1, 20, 20));
    k.SetAligned(CGUIText::V_CENTERED, CGUIText::H_RIGHT);
    k.SetTextWidth(77);
    std::unique_ptr<CGUIText> pkClone(k.Clone());
    // The copy constructor and assignment are checked alongside Clone; the assigned text starts as
    // the single line "other", so each of these fields must be replaced.
    CTestableText kCopy(k);
    CTestableText kAssigned(m_pkHolder, uB_String("other"), 0, 0, true);
    kAssigned = k;
    for (CGUIText* pk : {pkClone.get(), static_cast<CGUIText*>(&kCopy), static_cast<CGUIText*>(&kAssigned)})
    {
        // Copies have no holder; a copy must be given one before it can lay out.
        EXPECT_EQ(pk->GetContainingObject(), nullptr);
        EXPECT_EQ(Utf8(*pk->GetText()), "line one\nline two");
        // Equal content, but held in a separate string.
        EXPECT_NE(pk->GetText(), k.GetText());  // its own string
        EXPECT_EQ(pk->GetTextColorStandard(), 0x01u);
        EXPECT_EQ(pk->GetColorProperty(CGUIText::INDEX_COLOR_PRESSED).eType, CT_PROPERTY);
        EXPECT_EQ(pk->GetTextColorPressed(), 0x55u);
        // The specific clip rectangle is not copied, so the copy's is empty.
        EXPECT_EQ(pk->GetSpecificClipRect().GetWidth(), 0);
        EXPECT_EQ(pk->GetHorAlign(), CGUIText::H_RIGHT);
        EXPECT_EQ(pk->GetVerAlign(), CGUIText::V_CENTERED);
        EXPECT_EQ(pk->GetTextWidth(), 77);
        EXPECT_EQ(pk->GetRelXPos(), 5);
        EXPECT_FALSE(pk->IsTextSingleLine());
    }
    // The bound colour of a copy follows the property.
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_BUTTON, 0x56u);
    EXPECT_EQ(kCopy.GetTextColorPressed(), 0x56u);
    Props().SetGlobalColorProperty(PROP_TEXT_COLOR_BUTTON, 0);
}

TEST_F(GUITextTest, ACopyOfASingleLineStringKeepsItsMarks)
{
    // In the source each \- marks a place where a word may break with a hyphen.
    CTestableText k(m_pkHolder, uB_String("alpha\\-beta\\-gamma"), 0, 0, true);
    // A single-line layout drops the marks from the shown text.
    k.AdaptText();
    ASSERT_EQ(Utf8(*k.GetText()), "alphabetagamma");
    CTestableText kCopy(k);
    // A copy has no holder, so it is given one before it lays out.
    kCopy.SetContainingObject(m_pkHolder);
    kCopy.SetTextSingleLine(false);
    kCopy.SetTextWidth(100);
    kCopy.SetTextHeight(100);
    EXPECT_EQ(LineTexts(kCopy), (std::vector<std::string>{"alphabeta-", "gamma"}));
    uB_String kOut;
    // RestoreHyphenationMarks writes the text with its marks back into kOut.
    kCopy.RestoreHyphenationMarks(kOut);
    EXPECT_EQ(Utf8(kOut), "alpha\\-beta\\-gamma");
}

TEST_F(GUITextTest, FontRequestsBalanceHoweverATextIsMadeChangedCopiedReadAndDestroyed)
{
    // Count reads how many requests the resources hold at that moment for a font.
    auto Count = [&](FontResource_t e) { return Resources().GetFontRequestCount(e); };
    // New texts with a holder take their font from this property.
    Props().SetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT, FNT_DEFAULT);
    {
        CTestableText kLoose(nullptr, uB_String("a"), 0, 0, true);
        EXPECT_EQ(Count(FNT_DEFAULT), 0);  // no request until a stream or SetFont
    }
    EXPECT_EQ(Count(FNT_DEFAULT), 0);  // and none released
    {
        // A text with a holder requests its font when it is made.
        CTestableText k(m_pkHolder, uB_String("a"), 0, 0, true);
        EXPECT_EQ(Count(FNT_DEFAULT), 1);
        // Changing the font gives up the old request and holds the new one.
        k.SetFont(FNT_KEYBOARD);
        EXPECT_EQ(Count(FNT_DEFAULT), 0);
        EXPECT_EQ(Count(FNT_KEYBOARD), 1);
        {
            CTestableText kCopy(k);
            std::unique_ptr<CGUIText> pkClone(k.Clone());
            CTestableText kAssigned(m_pkHolder, uB_String("b"), 0, 0, true);
            EXPECT_EQ(Count(FNT_DEFAULT), 1);
            // Assignment gives up the default-font request the assigned text made and takes one
            // for the source's font, so the four texts hold four requests on FNT_KEYBOARD.
            kAssigned = k;
            EXPECT_EQ(Count(FNT_DEFAULT), 0);
            EXPECT_EQ(Count(FNT_KEYBOARD), 4);
        }
        // The copy, the clone and the assigned text gave theirs up when the inner block ended.
        EXPECT_EQ(Count(FNT_KEYBOARD), 1);
        // Reading twice holds one request, on the font read.
        CGUIStreamWriterXML kWriter;
        CMemorySink kSink;
        kWriter.SetStreamingFile(kSink.File());
        CTestableText kSource(nullptr, uB_String("s"), 0, 0, true);
        kSource.SetFont(FNT_DEFAULT);  // its font already: still no request
        // kSource is written while the sink is the writer's streaming file; the bytes are read
        // back below.
        kSource.WriteToStream(false);
        kWriter.SetStreamingFile(nullptr);
        EXPECT_EQ(Count(FNT_DEFAULT), 0);
        CGUIStreamReaderXML kReader;
        for (int i = 0; i < 2; ++i)
        {
            // A fresh source over the same bytes for each read.
            CMemorySource kIn(kSink.Bytes());
            kReader.SetStreamingFile(kIn.File());
            // Each read gives up the text's current request and holds one for the font read, so
            // two reads leave one request on FNT_DEFAULT and none on FNT_KEYBOARD.
            k.ReadFromStream();
            kReader.ResetStreamingFile();
        }
        EXPECT_EQ(Count(FNT_KEYBOARD), 0);
        EXPECT_EQ(Count(FNT_DEFAULT), 1);
        CMemorySource kIn(kSink.Bytes());
        kReader.SetStreamingFile(kIn.File());
        CTestableText kLooseRead(nullptr, uB_String("r"), 0, 0, true);
        // Reading makes a request even for a text without a holder, so FNT_DEFAULT now has two.
        kLooseRead.ReadFromStream();
        kReader.ResetStreamingFile();
        EXPECT_EQ(Count(FNT_DEFAULT), 2);
    }
    // Every request made in the block was given up when its texts were destroyed.
    EXPECT_EQ(Count(FNT_DEFAULT), 0);
    EXPECT_EQ(Count(FNT_KEYBOARD), 0);
    Props().SetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT, 0);
}
}  // namespace
