// Scrolling text fields: the label they build and its settings, the forwarders, drawing on the tests' clock and the stream format through the standard factory.
#include "TextFieldTestSupport.h"

#include "Control/GUIScrollingText.h"
#include "Control/GUIScrollingTextField.h"
#include "GUIStreamingException.h"
#include "StreamRoundTrip.h"

#include <functional>
#include <memory>

namespace
{
typedef CGUIScrollingText S;
typedef CGUIScrollingTextField F;

class GUIScrollingTextFieldTest : public CTextFieldFixture
{
protected:
    // Raises the fake timer's clock before calling Process, so any animation tick whose interval
    // has elapsed fires during this call.
    void Pass(uB_UInt uiMs)
    {
        m_pkTimer->m_uiNow += uiMs;
        m_pkTimer->Process();
    }
    // Returns the field's label only when it is a scrolling text; a plain CGUIText label or a
    // non-text-field object yields nullptr, which is how the tests tell the two label kinds apart.
    static const S* Scrolling(const CGUIObject& rk)
    {
        const CGUITextField* pk = dynamic_cast<const CGUITextField*>(&rk);
        return pk != nullptr ? dynamic_cast<const S*>(pk->GetLabel()) : nullptr;
    }
};

// Each constructor turns its label into a manual scrolling text, even one that fits, and hands
// it the animation arguments.
TEST_F(GUIScrollingTextFieldTest, EveryConstructorBuildsAScrollingLabelWithItsArguments)
{
    // The rectangle spans 10 to 130 and 20 to 60, which is the same box as x 10, y 20, width 120
    // and height 40 in the coordinate constructors, so all four makers build the same field.
    const CGUIRect kRect(10, 20, 130, 60);
    // There is one maker per constructor: coordinates or a rectangle, each taking either a literal
    // string or ceHello, so a fault in any one overload shows under its trace index.
    const std::function<F*(bool, bool, int, int)> akMakers[] = {
        [&](bool a, bool v, int t, int s) {
            return new F(m_pkPanel, 10, 20, 120, 40, uB_String("hi"), false, a, v, t, s, DUMMY_IMAGE, ID(11));
        },
        [&](bool a, bool v, int t, int s) {
            return new F(m_pkPanel, 10, 20, 120, 40, ceHello, false, a, v, t, s, DUMMY_IMAGE, ID(11));
        },
        [&](bool a, bool v, int t, int s) {
            return new F(m_pkPanel, kRect, uB_String("hi"), false, a, v, t, s, DUMMY_IMAGE, ID(11));
        },
        [&](bool a, bool v, int t, int s) {
            return new F(m_pkPanel, kRect, ceHello, false, a, v, t, s, DUMMY_IMAGE, ID(11));
        },
    };
    int i = 0;
    for (const auto& fnMake : akMakers)
    {
        SCOPED_TRACE(i++);
        // The idle field has animation off, horizontal scrolling, a 30 ms interval and step 1; the
        // label must still be a manual scroller that reports the field as its container.
        std::unique_ptr<F> pkIdle(fnMake(false, false, 30, 1));
        const S* pkLabel = Scrolling(*pkIdle);
        ASSERT_NE(pkLabel, nullptr);
        EXPECT_EQ(pkLabel->GetRotation(), CGUICommonEnums::RO_0);
        EXPECT_EQ(pkLabel->GetAnimationMode(), S::SCROLL_MANUALLY);
        EXPECT_EQ(pkLabel->GetContainingObject(), pkIdle.get());
        EXPECT_FALSE(pkIdle->GetAnimationActive());
        EXPECT_EQ(pkIdle->GetXMLTag(), uB_String("GUIScrollingTextField"));

        // The busy field turns every flag on and passes a negative step; the label keeps the -2 as
        // given rather than rejecting or flipping it.
        std::unique_ptr<F> pkBusy(fnMake(true, true, 50, -2));
        pkLabel = Scrolling(*pkBusy);
        ASSERT_NE(pkLabel, nullptr);
        EXPECT_TRUE(pkBusy->GetAnimationActive());
        EXPECT_TRUE(pkLabel->GetScrollVertical());
        EXPECT_EQ(pkLabel->GetAnimationInterval(), 50u);
        EXPECT_EQ(pkLabel->GetAnimationStepSize(), -2);
    }
}

TEST_F(GUIScrollingTextFieldTest, TheForwardersDriveTheLabelOnTheClock)
{
    std::unique_ptr<F> pk(new F(m_pkPanel, 10, 20, 60, 20, uB_String("a long label"), false, false, false, 30, 1,
                                DUMMY_IMAGE, ID(11)));
    const S* pkLabel = Scrolling(*pk);
    ASSERT_NE(pkLabel, nullptr);
    // With animation inactive, 300 ms is ten intervals' worth of time, yet the label must not
    // move.
    Pass(300);
    EXPECT_EQ(pkLabel->CGUIText::GetRelXPos(), 0) << "manual: nothing moves unasked";
    pk->SetAnimationActive(true);
    EXPECT_TRUE(pk->GetAnimationActive());
    // Each elapsed 30 ms interval shifts the label by its step of 1 to the left, so two passes
    // leave it at -2.
    Pass(30);
    Pass(30);
    EXPECT_EQ(pkLabel->CGUIText::GetRelXPos(), -2);
    // The label prints clipped to the field's visible box.
    const std::vector<std::string> akDrawn = Draw();
    EXPECT_NE(std::find(akDrawn.begin(), akDrawn.end(), "text a long label"), akDrawn.end());
    // The printed x is the 20 offset plus the field's x of 10 plus the -2 scroll, which is 28.
    EXPECT_EQ(m_pkFnt->m_akPrinted.back().x, 20 + 10 - 2);
    // The clip is the field's 60 by 20 box at the 30,30 origin the test expects: right edge 30 +
    // 60 = 90, bottom 30 + 20 = 50.
    ExpectRect(m_pkFnt->m_akPrinted.back().clip, 30, 30, 90, 50);
    pk->SetScrollVertical(true);
    EXPECT_TRUE(pkLabel->GetScrollVertical());
    pk->SetAnimationActive(false);
    EXPECT_FALSE(pk->GetAnimationActive());
    // Switching animation off puts the label back at offset 0 instead of leaving it where it
    // stopped.
    EXPECT_EQ(pkLabel->CGUIText::GetRelXPos(), 0);
}

TEST_F(GUIScrollingTextFieldTest, RoundTripsThroughTheFactoryInEveryFormatAndDrawsTheSame)
{
    // The field is built without a parent and only attached for the reference draw, then detached
    // so each read-back copy is drawn alone in its place.
    std::unique_ptr<F> pk(new F(nullptr, 10, 20, 120, 40, uB_String("label <&> text"), true, false, true, 70, 3,
                                ceImageA, ID(11)));
    // A non-default background colour and nine-patch make the draw comparison cover those fields
    // of the stream as well.
    pk->SetBackgroundColor(0x80FF0000u);
    pk->SetNinePatch(CGUINinePatch(1, 2, 3, 4));
    m_pkPanel->AddObject(pk.get());
    const std::vector<std::string> akDrawn = Draw();
    m_pkPanel->RemoveObject(pk.get());
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        ASSERT_NE(dynamic_cast<F*>(pkRead.get()), nullptr);
        const S* pkLabel = Scrolling(*pkRead);
        ASSERT_NE(pkLabel, nullptr);
        EXPECT_TRUE(pkLabel->GetScrollVertical());
        EXPECT_EQ(pkLabel->GetAnimationInterval(), 70u);
        EXPECT_EQ(pkLabel->GetAnimationStepSize(), 3);
        EXPECT_EQ(pkLabel->GetRotation(), CGUICommonEnums::RO_0);
        EXPECT_EQ(Requests(ceImageA), 2);
        m_pkPanel->AddObject(pkRead.get());
        // The read copy must produce exactly the same draw calls as the original.
        EXPECT_EQ(Draw(), akDrawn);
        m_pkPanel->RemoveObject(pkRead.get());
    }
}

// A label streamed as a plain text stays one: it never scrolls and the forwarders do nothing.
TEST_F(GUIScrollingTextFieldTest, APlainTextLabelFromAStreamNeverScrolls)
{
    std::unique_ptr<F> pk(new F(nullptr, 10, 20, 60, 20, uB_String("x"), false, false, false, 30, 1, DUMMY_IMAGE,
                                ID(11)));
    // Swapping in a plain CGUIText label means the streamed field carries no scrolling settings
    // for the reader to restore.
    pk->SetText(new CGUIText(pk.get(), uB_String("a long plain label"), 0, 0, true));
    for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[2]})
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        F* pkField = dynamic_cast<F*>(pkRead.get());
        ASSERT_NE(pkField, nullptr);
        ASSERT_NE(pkField->GetLabel(), nullptr);
        EXPECT_EQ(Scrolling(*pkField), nullptr);
        // Both forwarders are called on a field whose label cannot scroll; afterwards animation
        // must still report inactive.
        pkField->SetAnimationActive(true);
        pkField->SetScrollVertical(true);
        EXPECT_FALSE(pkField->GetAnimationActive());
        m_pkPanel->AddObject(pkRead.get());
        const std::vector<std::string> akDrawn = Draw();
        m_pkPanel->RemoveObject(pkRead.get());
        EXPECT_EQ(akDrawn, std::vector<std::string>{"text a l..."}) << "cut with the ellipsis, not moved";
        // With no scroll offset the text starts at 20 + 10, the same origin the scrolling case had
        // before its -2 shift.
        EXPECT_EQ(m_pkFnt->m_akPrinted.back().x, 20 + 10);
    }
}

TEST_F(GUIScrollingTextFieldTest, OnlyVersionFourIsRead)
{
    CGUITextField kBase(nullptr, 10, 20, 60, 20, uB_String("x"), false, DUMMY_IMAGE, ID(11));
    // Versions 3 and 5 lie on either side of the expected 4, so both older and newer streams must
    // be refused.
    for (int iVersion : {3, 5})
    {
        SCOPED_TRACE(iVersion);
        for (const StreamFormat& kFormat : {AllStreamFormats()[0], AllStreamFormats()[4]})
        {
            // The header is written by hand with the tested version, followed by a plain text
            // field's body, so only the version number is wrong.
            const std::string kBytes = StreamOut(kFormat, [&](CGUIStreamWriter& w) {
                w.WriteCommentTag("GUIScrollingTextField");
                w.WriteInt(GUI_SCROLLING_TEXTFIELD, "ControlClassID");
                w.WriteInt(iVersion, "ClassVersion");
                kBase.WriteToStream(false);
                w.WriteCommentTag("/GUIScrollingTextField");
            });
            CMemorySource kSource(kBytes);
            std::unique_ptr<CGUIStreamReader> pkReader = MakeStreamReader(kFormat);
            pkReader->SetStreamingFile(kSource.File());
            // The file header must read cleanly, so the exception can only come from the control's
            // version check.
            ASSERT_EQ(pkReader->ReadStreamingFileHeader(), 1);
            EXPECT_THROW(delete CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream(),
                         CGUIStreamingException);
            // Resetting the reader lets the next format and version start from a fresh stream.
            pkReader->ResetStreamingFile();
        }
    }
}
}  // namespace
