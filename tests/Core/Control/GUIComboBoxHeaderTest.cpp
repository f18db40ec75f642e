// The combo box header: layout of input field and drop button, the editable switch, copies and stream records.
#include "Control/GUIComboBoxHeader.h"
#include "Control/GUIEditableText.h"
#include "GUIControlClassID.h"
#include "StreamRoundTrip.h"
#include "TextTestSupport.h"
#include "ValueBarTestSupport.h"

namespace
{
class GUIComboBoxHeaderTest : public CValueBarFixture
{
protected:
    // The header is 200 x 30 at 10, 20, with text "abc" and a drop button 30 wide.
    CGUIComboBoxHeader* Header() { return new CGUIComboBoxHeader(&Root(), 10, 20, 200, 30, uB_String("abc"), 30, ID(8)); }
    // Input field and button: x, y, width, height each.
    static std::vector<float> Layout(const CGUIComboBoxHeader& k)
    {
        const CGUIObject& f = *k.GetInputField();
        const CGUIObject& b = *k.GetButton();
        return {f.GetRelXPos(), f.GetRelYPos(), f.GetWidth(), f.GetHeight(),
                b.GetRelXPos(), b.GetRelYPos(), b.GetWidth(), b.GetHeight()};
    }
};

TEST_F(GUIComboBoxHeaderTest, TheButtonSitsAtTheRightEndOfTheInputField)
{
    CGUIComboBoxHeader* pk = Header();
    ASSERT_EQ(pk->GetNumberOfChildren(), 2u);
    EXPECT_EQ(pk->GetChild(0), pk->GetInputField());
    // The field gets the header width less the button width, 200 - 30 = 170, and the button sits
    // at x 170. Each resize redoes this: 300 - 30 = 270, and a height of 40 applies to both
    // children.
    EXPECT_EQ(Layout(*pk), (std::vector<float>{0, 0, 170, 30, 170, 0, 30, 30}));
    EXPECT_EQ(Utf8(pk->GetText()), "abc");
    pk->SetButtonWidth(40);
    EXPECT_EQ(Layout(*pk), (std::vector<float>{0, 0, 160, 30, 160, 0, 40, 30}));
    pk->SetButtonWidth(30);
    pk->SetWidth(300);
    EXPECT_EQ(Layout(*pk), (std::vector<float>{0, 0, 270, 30, 270, 0, 30, 30}));
    pk->SetHeight(40);
    EXPECT_EQ(Layout(*pk), (std::vector<float>{0, 0, 270, 40, 270, 0, 30, 40}));
    pk->SetText(uB_String("new"));
    EXPECT_EQ(Utf8(pk->GetInputField()->GetText()), "new");
}

TEST_F(GUIComboBoxHeaderTest, ANonEditableHeaderTakesNeitherFocusNorTyping)
{
    CGUIComboBoxHeader* pk = Header();
    CGUIEdit* pkEdit = pk->GetInputField()->GetEdit();
    pkEdit->SetFocussable(true);
    // Turning editing off clears the focussable flag of both the field and its edit, so
    // RequestFocus fails.
    pk->SetEditable(false);
    EXPECT_FALSE(pk->GetInputField()->GetFocussableFlag());
    EXPECT_FALSE(pkEdit->GetFocussableFlag());
    EXPECT_FALSE(pk->GetInputField()->RequestFocus());
    // Turning editing back on restores only the field's flag.
    pk->SetEditable(true);
    EXPECT_TRUE(pk->GetInputField()->GetFocussableFlag());
    EXPECT_FALSE(pkEdit->GetFocussableFlag()) << "the field makes its edit focussable when editing starts";
}

TEST_F(GUIComboBoxHeaderTest, WithoutChildrenThePassThroughsAreNeutral)
{
    // A default-constructed header has no children: getters answer null, empty text or 0, and
    // setters change nothing but the header's own width.
    CGUIComboBoxHeader k;
    EXPECT_EQ(k.GetInputField(), nullptr);
    EXPECT_EQ(k.GetLabel(), nullptr);
    EXPECT_EQ(Utf8(k.GetText()), "");
    EXPECT_EQ(k.GetSelectedTextColor(), 0u);
    k.SetButtonWidth(10);
    k.SetEditable(false);
    k.SetText(uB_String("x"));
    k.SetWidth(80);
    EXPECT_EQ(k.GetWidth(), 80);

    CGUIComboBoxHeader* pk = Header();
    delete pk->GetButton();
    EXPECT_EQ(pk->GetButton(), nullptr) << "the header forgets a child the tree deleted";
    // The field stays at 170 even though the header is now 100 wide.
    pk->SetWidth(100);
    EXPECT_EQ(pk->GetInputField()->GetWidth(), 170) << "resizing leaves the field alone without a button";
}

TEST_F(GUIComboBoxHeaderTest, ACopyHasItsOwnChildren)
{
    CGUIComboBoxHeader* pk = Header();
    // The source requests button images 1 to 5.
    pk->SetButtonImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    // The copy builds its own input field and button with itself as their parent, so image 1 is
    // now requested twice.
    CGUIComboBoxHeader kCopy(*pk);
    ASSERT_NE(kCopy.GetInputField(), nullptr);
    ASSERT_NE(kCopy.GetButton(), nullptr);
    EXPECT_NE(kCopy.GetInputField(), pk->GetInputField());
    EXPECT_EQ(kCopy.GetInputField()->GetParent(), &kCopy);
    EXPECT_EQ(kCopy.GetButton()->GetParent(), &kCopy);
    EXPECT_EQ(kCopy.GetNumberOfChildren(), 2u);
    EXPECT_EQ(Utf8(kCopy.GetText()), "abc");
    EXPECT_EQ(Requests(1), 2);

    CGUIComboBoxHeader kEmpty;
    // Assigning an empty header drops the copy's children and gives back their images, so image 1
    // returns to one request.
    kCopy = kEmpty;
    EXPECT_EQ(kCopy.GetInputField(), nullptr);
    EXPECT_EQ(kCopy.GetButton(), nullptr);
    EXPECT_EQ(kCopy.GetNumberOfChildren(), 0u);
    EXPECT_EQ(Requests(1), 1);
}

TEST_F(GUIComboBoxHeaderTest, RoundTripsThroughTheFactoryManagerAndFindsItsChildrenAgain)
{
    CGUIComboBoxHeader* pkSource = Header();
    pkSource->SetButtonWidth(40);
    pkSource->SetInputFieldImages(Img(1), Img(2), Img(3), Img(4));
    // Each read header must find both children again, with the same layout, text and highlighted
    // field image.
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        const CGUIComboBoxHeader* pk = dynamic_cast<const CGUIComboBoxHeader*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ASSERT_NE(pk->GetInputField(), nullptr);
        ASSERT_NE(pk->GetButton(), nullptr);
        EXPECT_EQ(Layout(*pk), Layout(*pkSource));
        EXPECT_EQ(Utf8(pk->GetText()), "abc");
        EXPECT_EQ(pk->GetInputField()->GetHighlightedImage(), Img(2));
    }
    // Image sizes are set so that ExpectTreeDrawnAlike compares images of real size.
    for (int i = 1; i <= 4; ++i)
        m_pkDraw->SetImageSize(Img(i), 20, 20);
    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(Xml(), *pkSource);
    ExpectTreeDrawnAlike(pkSource, pkRead);

    // A version 1 record with nothing inside must fail to load.
    const std::string kOld = Record(Xml(), [&](CGUIStreamWriter& w) {
        w.WriteCommentTag("GUIComboBoxHeader");
        w.WriteInt(GUI_COMBOBOXHEADER, "ControlClassID");
        w.WriteInt(1, "ClassVersion");
        w.WriteCommentTag("/GUIComboBoxHeader");
    });
    EXPECT_THROW(Load(Xml(), kOld), CGUIStreamingException);
}

// Parts are found by position and class: a record whose children are of other classes has none.
TEST_F(GUIComboBoxHeaderTest, ChildrenOfOtherClassesAreNoParts)
{
    // The first child is a plain object and the input field comes second, so by position and class
    // neither child becomes the field or the button.
    CGUICompositeObject kOdd(nullptr, 0, 0, 100, 30, ID(8));
    new CGUIObject(&kOdd, 0, 0, 10, 10, ID(1));
    new CGUIInputField(&kOdd, 10, 0, 50, 30, uB_String("second"), CGUIEdit::AC_ALL, ID(2));
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& w) {
        w.WriteCommentTag("GUIComboBoxHeader");
        w.WriteInt(GUI_COMBOBOXHEADER, "ControlClassID");
        w.WriteInt(2, "ClassVersion");
        kOdd.WriteToStream(false);
        w.WriteCommentTag("/GUIComboBoxHeader");
    });
    std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
    const CGUIComboBoxHeader* pk = dynamic_cast<const CGUIComboBoxHeader*>(pkRead.get());
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(pk->GetInputField(), nullptr);
    EXPECT_EQ(pk->GetButton(), nullptr);
}
}  // namespace
