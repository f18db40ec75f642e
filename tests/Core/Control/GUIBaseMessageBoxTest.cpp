// The message box: its parts, modal cover, closing by a real press and release, dragging the panel, focus, drawing into a memory screen, and its stream record with the parts found again.
#include "MemoryScreenSupport.h"
#include "SelectionTestSupport.h"

#include "Control/GUIBaseButton.h"
#include "Control/GUIBaseMessageBox.h"
#include "Control/GUIBaseTextField.h"
#include "Control/GUIGeometryObject.h"
#include "Control/GUIText.h"
#include "GUIControlClassID.h"
#include "GUIStreamingException.h"
#include "Utils/SafeGUIObjectPtr.h"

namespace
{
class GUIBaseMessageBoxTest : public CSelectionFixture
{
protected:
    // An 800 x 480 root, so a modal box has room to centre and drag its panel.
    CTestRoot* NewRoot() override { return new CTestRoot(800.0f, 480.0f); }
    // Modal on the 800 x 480 root: panel 300 x 250 at (250, 115).
    CGUIBaseMessageBox* Modal()
    {
        // A 300 x 250 panel sits centred at ((800 - 300) / 2, (480 - 250) / 2) = (250, 115).
        CGUIBaseMessageBox* pk =
            new CGUIBaseMessageBox(&Root(), 250, 115, 300, 250, uB_String("Saved"), true, ID(2));
        // Refreshed so the box is laid out before any pointer input.
        Refresh();
        return pk;
    }
    void DragPanel(int x, int y, int iToX, int iToY)
    {
        // Press at the first point, move to the second and release, then refresh so the panel's
        // new place takes effect.
        PressMoveRelease(x, y, iToX, iToY);
        Refresh();
    }
};

TEST_F(GUIBaseMessageBoxTest, AModalBoxCoversItsParentAndHoldsThePanel)
{
    // An earlier sibling, so the draw-order list holds two entries and the box's place among them
    // can be checked.
    CGUIObject* pkBelow = new CGUIObject(&Root(), 0, 0, 10, 10, ID(9));
    CGUIBaseMessageBox* pk = Modal();
    (void)pkBelow;
    EXPECT_TRUE(pk->IsModal());
    // A modal box spreads over its whole parent instead of keeping the panel's box.
    EXPECT_EQ(RectText(pk->GetRelRect()), "0,0,800,480");
    ASSERT_EQ(pk->GetNumberOfChildren(), 2u);
    // Child 0 is the filled dimming layer over the whole parent.
    const CGUIGeometryObject* pkDim = dynamic_cast<CGUIGeometryObject*>(pk->GetChild(0));
    ASSERT_NE(pkDim, nullptr);
    EXPECT_EQ(pkDim->GetColor(), 0x66222222u);
    EXPECT_TRUE(pkDim->GetFilled());
    EXPECT_EQ(RectText(pkDim->GetRelRect()), "0,0,800,480");
    // Child 1 is the panel, at the position passed in.
    EXPECT_EQ(pk->GetPanel(), pk->GetChild(1));
    EXPECT_EQ(RectText(pk->GetPanel()->GetRelRect()), "250,115,550,365");
    EXPECT_EQ(RectText(pk->GetBackground()->GetRelRect()), "0,0,300,250");
    EXPECT_EQ(pk->GetBackgroundColor(), 0xFFFFFFFFu);
    // The button is 100 wide and centred in the 300-wide panel at x 100; it runs from 210 to 240,
    // 10 above the panel's bottom. The text field takes the 210 rows above it.
    EXPECT_EQ(RectText(pk->GetOKButton()->GetRelRect()), "100,210,200,240");
    EXPECT_EQ(Utf8(*pk->GetOKButton()->GetLabel()->GetText()), "OK");
    EXPECT_EQ(RectText(pk->GetTextField()->GetRelRect()), "0,0,300,210");
    EXPECT_EQ(Utf8(pk->GetText()), "Saved");
    EXPECT_EQ(pk->GetTextColor(), 0xFF000000u);
    EXPECT_EQ(pk->GetTextField()->GetLabel()->GetHorAlign(), CGUIText::H_CENTERED);
    EXPECT_EQ(pk->GetTextField()->GetLabel()->GetVerAlign(), CGUIText::V_CENTERED);
    EXPECT_EQ(Root().GetDrawOrderList().GetQuantity(), 2u);
    // The box sits at the end of the parent's draw order.
    EXPECT_EQ(*Root().GetDrawOrderList().GetEnd(), pk) << "drawn last, over everything of the parent";
    // A modal box takes the focus as it opens.
    EXPECT_EQ(Handler().GetFocussedObject(), pk);
}

TEST_F(GUIBaseMessageBoxTest, ANonModalBoxKeepsItsPlaceAndItsPartsLieInIt)
{
    CGUIBaseMessageBox* pk = new CGUIBaseMessageBox(&Root(), CGUIRect(250, 115, 550, 365), Txt(3), false, ID(2));
    EXPECT_FALSE(pk->IsModal());
    EXPECT_EQ(RectText(pk->GetRelRect()), "250,115,550,365");
    // Without the modal cover the box is its own panel and keeps its rectangle.
    EXPECT_EQ(pk->GetPanel(), pk);
    EXPECT_EQ(RectText(pk->GetBackground()->GetRelRect()), "0,0,300,250");
    EXPECT_EQ(RectText(pk->GetOKButton()->GetRelRect()), "100,210,200,240");
    EXPECT_EQ(Utf8(pk->GetText()), "Go");

    // The text colour is also applied to the label's pressed and grayed-out colours.
    pk->SetTextColor(0xFF123456);
    EXPECT_EQ(pk->GetTextField()->GetLabel()->GetTextColorPressed(), 0xFF123456u);
    EXPECT_EQ(pk->GetTextField()->GetLabel()->GetTextColorGrayedOut(), 0xFF123456u);
    pk->SetTextFont(static_cast<FontResource_t>(4));
    pk->SetButtonFont(static_cast<FontResource_t>(5));
    EXPECT_EQ(pk->GetTextFont(), static_cast<FontResource_t>(4));
    EXPECT_EQ(pk->GetButtonFont(), static_cast<FontResource_t>(5));
    pk->SetBackgroundColor(0xFF00FF00);
    EXPECT_EQ(pk->GetBackground()->GetColor(), 0xFF00FF00u);
}

TEST_F(GUIBaseMessageBoxTest, ThePanelIsDraggedWithinTheParent)
{
    struct Case
    {
        const char* pcName;
        // Each expected corner is the pointer's end point less 10 on each axis, kept inside 0..500
        // by 0..230 (800 - 300 and 480 - 250).
        int iToX, iToY;  // the pointer, pressed at (260, 125): 10 right of and below the corner
        const char* pcPanel;
    };
    const Case akCases[] = {
        {"inside", 110, 60, "100,50,400,300"},
        {"past the left and top", 5, -40, "0,0,300,250"},
        {"past the right and bottom", 790, 470, "500,230,800,480"},
        {"flush with the right edge exactly", 510, 60, "500,50,800,300"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIBaseMessageBox* pk = Modal();
        DragPanel(260, 125, k.iToX, k.iToY);
        EXPECT_EQ(RectText(pk->GetPanel()->GetRelRect()), k.pcPanel);
        // Each case starts from a freshly centred box.
        delete pk;
    }
}

TEST_F(GUIBaseMessageBoxTest, OtherClicksGoNowhereAndOthersCannotTakeTheFocus)
{
    // The parent covers the whole root, so every click below lands inside it.
    CProbeComposite* pkParent = Group("parent", &Root(), 0, 0, 800, 480, 5);
    CProbe* pkBelow = Probe("below", pkParent, 10, 10, 50, 50, 6);
    pkBelow->SetFocussable(true);
    CGUIBaseMessageBox* pk = new CGUIBaseMessageBox(pkParent, 250, 115, 300, 250, uB_String("x"), true, ID(2));
    Refresh();
    m_kLog.Take();
    // Outside the panel, inside the panel away from the button, and the far corner; none of these
    // may reach a probe as a click.
    for (const auto& k : {std::make_pair(20, 20), std::make_pair(300, 150), std::make_pair(700, 400)})
    {
        Click(k.first, k.second);
        m_pkTimer->m_uiNow += 1000;
    }
    for (const std::string& s : m_kLog.Take())
        EXPECT_EQ(s.find("Click"), std::string::npos) << s;
    EXPECT_EQ(pk->GetParent(), pkParent) << "still open";
    // While the modal box is open, another object's focus request is refused.
    EXPECT_FALSE(pkBelow->RequestFocus());
    EXPECT_EQ(Handler().GetFocussedObject(), pk);
    pkParent->RemoveAllChildren();
}

// The press and release on OK run through the event handler; the box deletes itself inside the
// click, and nothing on the way back may touch it (the sanitizer build would see it).
TEST_F(GUIBaseMessageBoxTest, ARealPressAndReleaseOnOKClosesTheBox)
{
    CGUIBaseMessageBox* pk = Modal();
    CSafeGUIObjectPtr kBox(pk);
    // The panel spans 250..550 by 115..365, so the button lies at 350..450 by 325..355; x 300 is
    // left of it.
    Click(300, 330);  // inside the panel, beside the button
    EXPECT_EQ(kBox.get(), pk);
    m_pkTimer->m_uiNow += 1000;
    Click(400, 340);  // the button: 350 to 450, 325 to 355
    // CSafeGUIObjectPtr reads null once the box has been deleted.
    EXPECT_EQ(kBox.get(), nullptr);
    EXPECT_EQ(Root().GetNumberOfChildren(), 0u);
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
    CGUIObject* pkNext = new CGUIObject(&Root(), 0, 0, 10, 10, ID(7));
    pkNext->SetFocussable(true);
    // With the box gone, a new focussable object can take the focus.
    EXPECT_TRUE(pkNext->RequestFocus()) << "the focus is free again";
}

// By keys alone: the box holds the focus, so Return and Space answer OK and Escape closes it; the
// arrows leave it open. Closed by key or by pointer, the box gives the focus back to the object
// that held it when the box opened.
TEST_F(GUIBaseMessageBoxTest, KeysAnswerTheBoxAndTheFocusGoesBack)
{
    const struct
    {
        const char* pcName;
        std::function<void()> kAnswer;
    } akCases[] = {
        {"Return", [this] { Key(ET_KEYDOWN, GK_ACTION); }},
        {"Space", [this] { Key(ET_KEYDOWN, GK_SPACE); }},
        {"Escape", [this] { Key(ET_KEYDOWN, GK_ESCAPE); }},
        {"the pointer on OK", [this] { Click(400, 340); }},
    };
    // Holds the focus before each box opens; the focus must return to it after each answer.
    CGUIObject* pkBefore = new CGUIObject(&Root(), 0, 0, 10, 10, ID(7));
    pkBefore->SetFocussable(true);
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        ASSERT_TRUE(pkBefore->RequestFocus());
        CSafeGUIObjectPtr kBox(Modal());
        EXPECT_EQ(Handler().GetFocussedObject(), kBox.get());
        // Arrows and Tab must neither close the box nor move the focus out of it.
        for (GUIKeyIdentifier_t eArrow : {GK_DOWN, GK_UP, GK_LEFT, GK_RIGHT, GK_TAB})
            Key(ET_KEYDOWN, eArrow);
        ASSERT_NE(kBox.get(), nullptr) << "other keys leave the box open";
        k.kAnswer();
        EXPECT_EQ(kBox.get(), nullptr) << "closed";
        EXPECT_EQ(Handler().GetFocussedObject(), pkBefore);
        m_pkTimer->m_uiNow += 1000;
    }
    // The object that had the focus went while the box was open: the focus stays free.
    CSafeGUIObjectPtr kBox(Modal());
    // The earlier focus holder is deleted while the box is open, so there is nothing to return the
    // focus to.
    delete pkBefore;
    Key(ET_KEYDOWN, GK_ACTION);
    EXPECT_EQ(kBox.get(), nullptr);
    EXPECT_EQ(Handler().GetFocussedObject(), nullptr);
}

// A read box without an OK button has no OK to answer: Return leaves it open, Escape closes it.
TEST_F(GUIBaseMessageBoxTest, WithoutOKOnlyEscapeClosesTheBox)
{
    // A body with one plain child and none of the named parts, so the read box has no OK button,
    // text field or background.
    CGUICompositeObject kBody(nullptr, 0, 0, 300, 200, ID(2));
    new CGUIObject(&kBody, 0, 0, 10, 10, ID(9));
    const std::string kBytes = Record(AllStreamFormats()[0], [&](CGUIStreamWriter& w) {
        w.WriteCommentTag("GUIBaseMessageBox");
        w.WriteInt(GUI_BASEMESSAGEBOX, "ControlClassID");
        w.WriteInt(2, "ClassVersion");
        kBody.WriteToStream(false);
        w.WriteCommentTag("/GUIBaseMessageBox");
    });
    std::unique_ptr<CGUIObject> pkRead = Load(AllStreamFormats()[0], kBytes);
    CGUIBaseMessageBox* pk = dynamic_cast<CGUIBaseMessageBox*>(pkRead.release());
    ASSERT_NE(pk, nullptr);
    Root().AddObject(pk);
    // Made focussable and given the focus by hand so the keys below reach it.
    pk->SetFocussable(true);
    ASSERT_TRUE(pk->RequestFocus());
    CSafeGUIObjectPtr kBox(pk);
    // With no OK button, Return and Space find nothing to answer.
    for (GUIKeyIdentifier_t eKey : {GK_ACTION, GK_SPACE})
        Key(ET_KEYDOWN, eKey);
    ASSERT_EQ(kBox.get(), pk) << "no OK to answer";
    Key(ET_KEYDOWN, GK_ESCAPE);
    EXPECT_EQ(kBox.get(), nullptr);
}

TEST_F(GUIBaseMessageBoxTest, AReadBoxFindsItsPartsAgainAndCanBeClosed)
{
    CGUIBaseMessageBox* pkSource = Modal();
    // A non-default colour, so the read-back check proves the colour travels through the stream.
    pkSource->SetBackgroundColor(0xFFEEEEEE);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        CGUIBaseMessageBox* pk = dynamic_cast<CGUIBaseMessageBox*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // Reading replaces the parts the constructor made instead of adding to them, so there are
        // still only two children.
        ASSERT_EQ(pk->GetNumberOfChildren(), 2u) << "the constructor's parts are replaced";
        EXPECT_EQ(pk->GetPanel(), pk->GetChild(1));
        ASSERT_NE(pk->GetOKButton(), nullptr);
        EXPECT_EQ(pk->GetOKButton()->GetParent(), pk->GetPanel());
        EXPECT_EQ(Utf8(pk->GetText()), "Saved");
        EXPECT_EQ(pk->GetBackgroundColor(), 0xFFEEEEEEu);
        // SetText reaches the text field that was found again after reading.
        pk->SetText(uB_String("New"));
        EXPECT_EQ(Utf8(*pk->GetTextField()->GetLabel()->GetText()), "New");
    }
    delete pkSource;

    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(AllStreamFormats()[0], *Modal());
    CGUIBaseMessageBox* pk = static_cast<CGUIBaseMessageBox*>(pkRead.release());
    Root().AddObject(pk);
    CSafeGUIObjectPtr kBox(pk);
    Refresh();
    // (400,340) lies on the read box's OK button, since the panel is read back at (250,115).
    Click(400, 340);
    EXPECT_EQ(kBox.get(), nullptr) << "the read box's OK button closes it";
}

TEST_F(GUIBaseMessageBoxTest, MissingPartsAreAbsentAndTheirOperationsDoNothing)
{
    CGUICompositeObject kBody(nullptr, 0, 0, 300, 200, ID(2));
    new CGUIObject(&kBody, 0, 0, 10, 10, ID(9));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIBaseMessageBox");
            w.WriteInt(GUI_BASEMESSAGEBOX, "ControlClassID");
            w.WriteInt(2, "ClassVersion");
            kBody.WriteToStream(false);
            w.WriteCommentTag("/GUIBaseMessageBox");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
        CGUIBaseMessageBox* pk = dynamic_cast<CGUIBaseMessageBox*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // With no panel found, the box stands in as its own panel and every other part getter
        // returns null.
        EXPECT_EQ(pk->GetPanel(), pk);
        EXPECT_EQ(pk->GetOKButton(), nullptr);
        EXPECT_EQ(pk->GetTextField(), nullptr);
        EXPECT_EQ(pk->GetBackground(), nullptr);
        // With the parts missing, each setter does nothing and the getters return empty text, 0 or
        // DUMMY_FONT.
        pk->SetText(uB_String("x"));
        pk->SetTextColor(1);
        pk->SetTextFont(static_cast<FontResource_t>(1));
        pk->SetButtonFont(static_cast<FontResource_t>(1));
        pk->SetBackgroundColor(1);
        EXPECT_EQ(Utf8(pk->GetText()), "");
        EXPECT_EQ(pk->GetTextColor(), 0u);
        EXPECT_EQ(pk->GetTextFont(), DUMMY_FONT);
        EXPECT_EQ(pk->GetButtonFont(), DUMMY_FONT);
        EXPECT_EQ(pk->GetBackgroundColor(), 0u);

        // A version 1 record, which must be refused with a streaming exception.
        const std::string kOlder = Record(kFormat, [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIBaseMessageBox");
            w.WriteInt(GUI_BASEMESSAGEBOX, "ControlClassID");
            w.WriteInt(1, "ClassVersion");
        });
        EXPECT_THROW(Load(kFormat, kOlder), CGUIStreamingException) << "only version 2 is read";
    }
}

// Drawn for real: the dimming over a white screen, the white panel with its black outline.
class GUIBaseMessageBoxPixelTest : public CMemoryScreenFixture
{
protected:
    // A 400 x 300 memory screen cleared to opaque white.
    GUIBaseMessageBoxPixelTest() : CMemoryScreenFixture(400, 300, 0xFFFFFFFF) {}
};

TEST_F(GUIBaseMessageBoxPixelTest, DimmingPanelAndOutline)
{
    // Modal on the 400 x 300 root; the panel spans 50..350 by 40..240 and the dimming covers the
    // whole screen.
    CGUIBaseMessageBox* pk = new CGUIBaseMessageBox(m_pkRoot.get(), 50, 40, 300, 200, uB_String(""), true,
                                                    static_cast<ObjectHandle_t>(2));
    pk->SetButtonFont(ceDejaVuSans);
    pk->SetTextFont(ceDejaVuSans);
    // Invalidation is brought up to date first, then the whole screen is drawn.
    m_pkRoot->UpdateInvalidation();
    m_pkRoot->HandleDraw(CGUIRect(0, 0, 400, 300));
    // 0x22 at alpha 0x66 over white: 255 - (255 - 34) x 102 / 255, about 167.
    const uB_UInt uiDimmed = 0xFFA7A7A7;
    // (10,10) and (390,290) lie outside the panel. Each channel may differ from the computed shade
    // by up to 2.
    EXPECT_PRED3(ChannelsWithin, m_pkScreen->At(10, 10), uiDimmed, 2);
    EXPECT_PRED3(ChannelsWithin, m_pkScreen->At(390, 290), uiDimmed, 2);
    // (100,100) is inside the panel and away from its edges, so it stays pure white.
    EXPECT_EQ(m_pkScreen->At(100, 100), 0xFFFFFFFFu) << "the panel is opaque white";
    // x 50 is the panel's left edge, where the outline is drawn.
    EXPECT_PRED3(ChannelsWithin, m_pkScreen->At(50, 100), 0xFF000000u, 2) << "its outline";
}
}  // namespace
