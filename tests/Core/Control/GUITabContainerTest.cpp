// The tab container: its parts, generated tab buttons (layout, labels, images, colours, selection), page switching by real clicks, removing pages, and the stream records of its four classes.
#include "SelectionTestSupport.h"

#include "Control/GUIRadioButton.h"
#include "Control/GUIRadioButtonGroup.h"
#include "Control/GUIText.h"
#include "Control/GUITabContainer.h"
#include "Exception/GUIException.h"
#include "GUIControlClassID.h"
#include "Utils/SafeGUIObjectPtr.h"

namespace
{
// E shortens the enum scope used in the case tables.
typedef CGUICommonEnums E;

// The selection fixture's Root, Refresh and Click drive the container through real events; the
// helpers below read the generated buttons from the button box and the pages from the client area.
class GUITabContainerTest : public CSelectionFixture
{
protected:
    // 310 x 200 at (0, 0) with pages "One", "Two" and "Three" (IDs 21 to 23).
    CGUITabContainer* Tabs(int iPages = 3)
    {
        // Root owns the container; tests that build one per case delete it themselves.
        CGUITabContainer* pk = new CGUITabContainer(&Root(), 0, 0, 310, 200, ID(2));
        // Names for at most four pages, whose IDs run from 21.
        static const char* const apcNames[] = {"One", "Two", "Three", "Four"};
        for (int i = 0; i < iPages; ++i)
            EXPECT_TRUE(pk->AddObject(new CGUITabItem(0, 0, 10, 10, uB_String(apcNames[i]), ID(21 + i))));
        Refresh();
        return pk;
    }
    // Button i is child i of the button box; the cast yields nullptr for a child that is not a
    // radio button.
    static CGUIRadioButton* Button(const CGUITabContainer& rk, uB_UInt i)
    {
        return dynamic_cast<CGUIRadioButton*>(rk.GetButtonBox()->GetChild(i));
    }
    // "-" when there is no button or it has no label, otherwise the label text in UTF-8.
    static std::string Label(const CGUITabContainer& rk, uB_UInt i)
    {
        const CGUIRadioButton* pk = Button(rk, i);
        return pk != nullptr && pk->GetLabel() != nullptr ? Utf8(*pk->GetLabel()->GetText()) : "-";
    }
    // The buttons' relative rectangles as left,top,right,bottom, joined by " | " in button order.
    static std::string Buttons(const CGUITabContainer& rk)
    {
        std::string k;
        for (uB_UInt i = 0; i < rk.GetButtonBox()->GetNumberOfChildren(); ++i)
            k += (i != 0 ? " | " : "") + RectText(rk.GetButtonBox()->GetChild(i)->GetRelRect());
        return k;
    }
    // Which pages are visible, as "+" and "-".
    static std::string Shown(const CGUITabContainer& rk)
    {
        std::string k;
        for (uB_UInt i = 0; i < rk.GetClientArea()->GetNumberOfChildren(); ++i)
            k += rk.GetClientArea()->GetChild(i)->IsInvisible() ? "-" : "+";
        return k;
    }
    // One "+" or "-" per button for its selection state, in the same order as Shown, so the two
    // strings line up page by page.
    static std::string Selected(const CGUITabContainer& rk)
    {
        std::string k;
        for (uB_UInt i = 0; i < rk.GetButtonBox()->GetNumberOfChildren(); ++i)
            k += Button(rk, i)->IsSelected() ? "+" : "-";
        return k;
    }
    // A colour value holding a plain ARGB number.
    static ColorValue_t Colour(uB_UInt ui)
    {
        ColorValue_t k;
        k.uiColor = ui;
        return k;
    }
    // A colour bound to a global property instead of a fixed number; the label keeps the binding,
    // as the styling test checks.
    static ColorValue_t Property(GlobalProperty_t e)
    {
        ColorValue_t k;
        k.eType = CT_PROPERTY;
        k.iProperty = e;
        return k;
    }
};

TEST_F(GUITabContainerTest, ANewContainerHasItsPartsAndTabItemsGoIntoTheClientArea)
{
    // A default-constructed container already holds exactly two children: the button box first and
    // the client area second.
    CGUITabContainer kTabs;
    ASSERT_EQ(kTabs.GetNumberOfChildren(), 2u);
    EXPECT_EQ(kTabs.GetChild(0), kTabs.GetButtonBox());
    EXPECT_EQ(kTabs.GetChild(1), kTabs.GetClientArea());
    EXPECT_EQ(Utf8(kTabs.GetButtonBox()->GetXMLTag()), "GUITabButtonBox");
    EXPECT_EQ(Utf8(kTabs.GetClientArea()->GetXMLTag()), "GUITabClientArea");

    CGUITabItem* pkPage = new CGUITabItem(0, 0, 10, 10, uB_String("Page"), ID(21));
    // The cast picks the overload for any object, which still routes a tab item into the client
    // area and adds a button labelled with the page text.
    EXPECT_TRUE(kTabs.AddObject(static_cast<CGUIObject*>(pkPage)));
    EXPECT_EQ(pkPage->GetParent(), kTabs.GetClientArea());
    EXPECT_EQ(kTabs.GetNumberOfTabs(), 1u);
    ASSERT_EQ(kTabs.GetButtonBox()->GetNumberOfChildren(), 1u);
    EXPECT_EQ(Label(kTabs, 0), "Page");

    CGUIObject* pkOther = new CGUIObject(nullptr, 0, 0, 5, 5, ID(30));
    // Anything other than a tab item is refused with CGUIIllegalChildException and stays
    // unparented, so the test deletes it.
    EXPECT_THROW(kTabs.AddObject(pkOther), CGUIIllegalChildException);
    // The client area throws on a null child, while the container's tab item overload returns
    // false for null further down.
    EXPECT_THROW(kTabs.GetClientArea()->AddObject(static_cast<CGUIObject*>(nullptr)), CGUIIllegalChildException);
    EXPECT_EQ(pkOther->GetParent(), nullptr);
    delete pkOther;

    CGUITabClientArea* pkArea = kTabs.GetClientArea();
    // Once removed, the client area is no longer the container's, so tab items have nowhere to go
    // and the test deletes the area itself at the end.
    kTabs.RemoveObject(pkArea);
    EXPECT_EQ(kTabs.GetClientArea(), nullptr);
    // kLoose lives on the stack, which works only because the add is refused and nothing takes
    // ownership.
    CGUITabItem kLoose(0, 0, 10, 10, uB_String("x"), ID(22));
    EXPECT_FALSE(kTabs.AddObject(&kLoose)) << "no client area to take it";
    EXPECT_FALSE(kTabs.AddObject(static_cast<CGUITabItem*>(nullptr)));
    delete pkArea;
}

TEST_F(GUITabContainerTest, PartsArePlacedByTheButtonAlignment)
{
    struct Case
    {
        E::Alignment_t eAlignment;
        const char* pcBox;
        const char* pcArea;
    };
    // The button box is as thick as the default 100 x 20 button across its row or column: 20 high
    // at the top or bottom, 100 wide at the left or right, and the client area takes the rest of
    // the 310 x 200.
    const Case akCases[] = {
        {E::ALIGN_TOP, "0,0,310,20", "0,20,310,200"},
        {E::ALIGN_BOTTOM, "0,180,310,200", "0,0,310,180"},
        {E::ALIGN_LEFT, "0,0,100,200", "100,0,310,200"},
        {E::ALIGN_RIGHT, "210,0,310,200", "0,0,210,200"},
    };
    // One container for all cases, so each alignment is also a relayout from the previous one.
    CGUITabContainer* pk = Tabs();
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcBox);
        pk->SetButtonPosition(k.eAlignment);
        EXPECT_EQ(RectText(pk->GetButtonBox()->GetRelRect()), k.pcBox);
        EXPECT_EQ(RectText(pk->GetClientArea()->GetRelRect()), k.pcArea);
        EXPECT_EQ(RectText(pk->GetClientArea()->GetChild(0)->GetRelRect()),
                  "0,0," + Num(pk->GetClientArea()->GetWidth()) + "," + Num(pk->GetClientArea()->GetHeight()))
            << "each page fills the client area";
    }
}

TEST_F(GUITabContainerTest, ButtonsAreSizedAutomaticallyUpToTheMaximumAndCentred)
{
    struct Case
    {
        const char* pcName;
        E::Alignment_t eAlignment;
        bool bAuto, bCentre;
        float vMaxW, vMaxH;
        const char* pcButtons;
    };
    // Without auto size the buttons keep the default 100 x 20; with it each takes the box length
    // divided by the page count plus 0.5, rounded down, so 310 / 3 + 0.5 = 103.83 gives 103,
    // capped by the maximum. Centring shifts the row by half the rest, (310 - 300) / 2 = 5. In a
    // column 200 / 3 + 0.5 gives 67, and three buttons capped at 50 leave (200 - 150) / 2 = 25
    // above. Rectangles are relative to the box, so a right-hand column still starts at x 0.
    const Case akCases[] = {
        {"fixed size", E::ALIGN_TOP, false, false, 200, 50, "0,0,100,20 | 100,0,200,20 | 200,0,300,20"},
        {"310 / 3 + 0.5", E::ALIGN_TOP, true, false, 200, 50, "0,0,103,20 | 103,0,206,20 | 206,0,309,20"},
        {"at most 100", E::ALIGN_TOP, true, false, 100, 50, "0,0,100,20 | 100,0,200,20 | 200,0,300,20"},
        {"centred", E::ALIGN_TOP, true, true, 100, 50, "5,0,105,20 | 105,0,205,20 | 205,0,305,20"},
        {"column: 200 / 3 + 0.5", E::ALIGN_LEFT, true, false, 200, 100, "0,0,100,67 | 0,67,100,134 | 0,134,100,201"},
        {"column at most 50, centred", E::ALIGN_RIGHT, true, true, 200, 50, "0,25,100,75 | 0,75,100,125 | 0,125,100,175"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // A fresh container per case, deleted at the end of the loop.
        CGUITabContainer* pk = Tabs();
        pk->SetButtonPosition(k.eAlignment);
        pk->SetButtonMaxSize(k.vMaxW, k.vMaxH);
        pk->SetCenterButtons(k.bCentre);
        pk->SetButtonAutoSize(k.bAuto);
        EXPECT_EQ(Buttons(*pk), k.pcButtons);
        const CGUIRadioButton* pkFirst = Button(*pk, 0);
        // The label covers the whole button, so its text area follows the button's size.
        EXPECT_EQ(pkFirst->GetLabel()->GetTextWidth(), pkFirst->GetWidth());
        EXPECT_EQ(pkFirst->GetLabel()->GetTextHeight(), pkFirst->GetHeight());
        delete pk;
    }
}

TEST_F(GUITabContainerTest, ButtonsAreStyledFromTheContainerAndLabelledFromThePages)
{
    CGUITabContainer* pk = Tabs();
    // Page 1 gets a text ID instead of a string, and its button shows the localised text.
    static_cast<CGUITabItem*>(pk->GetClientArea()->GetChild(1))->SetText(Txt(3));
    // Greying page 2 greys its button.
    pk->GetClientArea()->GetChild(2)->SetGrayedOut(true);
    // Ten images in state order: the five not-selected states, then the five selected ones, as the
    // check below lists them.
    pk->SetButtonImages(Img(1), Img(2), Img(3), Img(4), Img(5), Img(6), Img(7), Img(8), Img(9), Img(10));
    // Assign takes top, bottom, left and right, read back as 1, 2, 3 and 4.
    pk->GetNinePatch().Assign(1, 2, 3, 4);
    pk->SetFontID(static_cast<FontResource_t>(5));
    // Standard, highlighted, pressed and greyed-out text colours, the highlighted one bound to a
    // property.
    pk->SetButtonTextColor(Colour(0xFF111111), Property(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR), Colour(0xFF333333),
                           Colour(0xFF444444));
    pk->SetCurrentTabIndex(1);
    // Rebuilds the buttons from the pages and the container's style before they are read.
    pk->RefreshButtons();

    EXPECT_EQ(Label(*pk, 0), "One");
    EXPECT_EQ(Label(*pk, 1), "Go") << "a text ID is localised";
    const CGUIRadioButton* pkButton = Button(*pk, 1);
    typedef CGUISelectionImages S;
    const std::vector<int> aiImages = {pkButton->GetImages().Get(S::NOTSEL_NORMAL), pkButton->GetImages().Get(S::NOTSEL_HIGHLIGHTED),
                                       pkButton->GetImages().Get(S::NOTSEL_PRESSED), pkButton->GetImages().Get(S::NOTSEL_FOCUSSED),
                                       pkButton->GetImages().Get(S::NOTSEL_GRAYEDOUT), pkButton->GetImages().Get(S::SEL_NORMAL),
                                       pkButton->GetImages().Get(S::SEL_HIGHLIGHTED), pkButton->GetImages().Get(S::SEL_PRESSED),
                                       pkButton->GetImages().Get(S::SEL_FOCUSSED), pkButton->GetImages().Get(S::SEL_GRAYEDOUT)};
    EXPECT_EQ(aiImages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    const CGUINinePatch& rkPatch = pkButton->GetImages().GetNinePatch();
    EXPECT_EQ(std::vector<uB_UInt>({rkPatch.GetTop(), rkPatch.GetBottom(), rkPatch.GetLeft(), rkPatch.GetRight()}),
              std::vector<uB_UInt>({1, 2, 3, 4}));
    const CGUIText* pkLabel = pkButton->GetLabel();
    EXPECT_EQ(pkLabel->GetFont(), static_cast<FontResource_t>(5));
    EXPECT_EQ(pkLabel->GetHorAlign(), CGUIText::H_CENTERED);
    EXPECT_EQ(pkLabel->GetVerAlign(), CGUIText::V_CENTERED);
    EXPECT_EQ(pkLabel->GetTextColorStandard(), 0xFF111111u);
    EXPECT_EQ(pkLabel->GetTextColorHighlighted(), cuiHighlightColor);
    EXPECT_EQ(pkLabel->GetColorProperty(CGUIText::INDEX_COLOR_HIGHLIGHTED).eType, CT_PROPERTY) << "bound, not copied";
    EXPECT_EQ(pkLabel->GetTextColorPressed(), 0xFF333333u);
    EXPECT_EQ(pkLabel->GetTextColorGrayedOut(), 0xFF444444u);
    // Only the current tab's button is selected and only its page is visible.
    EXPECT_EQ(Selected(*pk), "-+-");
    EXPECT_EQ(Shown(*pk), "-+-");
    EXPECT_FALSE(Button(*pk, 0)->IsGrayedOut());
    EXPECT_TRUE(Button(*pk, 2)->IsGrayedOut()) << "greyed as its page";
    // The selected button shows its SEL_NORMAL image, image 6.
    EXPECT_EQ(Button(*pk, 1)->GetCurrentImage(), Img(6));

    // With three pages the valid indices are 0 to 2.
    pk->SetCurrentTabIndex(3);
    EXPECT_EQ(pk->GetCurrentTabIndex(), 1u) << "an index beyond the pages changes nothing";
}

TEST_F(GUITabContainerTest, AClickOnATabShowsItsPageAndTheChoiceSurvivesARelayout)
{
    CGUITabContainer* pk = Tabs();
    // A new container shows only the first page.
    EXPECT_EQ(Shown(*pk), "+--");
    Click(250, 10);  // the third button, 200 to 300
    EXPECT_EQ(Shown(*pk), "--+");
    EXPECT_EQ(Selected(*pk), "--+") << "the group selects the button";
    EXPECT_EQ(pk->GetCurrentTabIndex(), 2u);
    // Widening to 400 lays the buttons out again.
    pk->SetWidth(400);
    EXPECT_EQ(Shown(*pk), "--+") << "the relayout keeps the chosen page";
    EXPECT_EQ(Selected(*pk), "--+");
    // The clock moves on by 1000 and the screen is refreshed, so the click on the second button,
    // 100 to 200, is taken as a new single click.
    m_pkTimer->m_uiNow += 1000;
    Refresh();
    Click(150, 10);
    EXPECT_EQ(Shown(*pk), "-+-");
}

TEST_F(GUITabContainerTest, RemovingAPageDropsAButtonAndRelabelsTheRest)
{
    CGUITabContainer* pk = Tabs();
    CGUIObject* pkTwo = pk->GetClientArea()->GetChild(1);
    // The page is removed straight from the client area, and the test deletes it since nothing
    // owns it afterwards.
    pk->GetClientArea()->RemoveObject(pkTwo);
    delete pkTwo;
    EXPECT_EQ(pk->GetButtonBox()->GetNumberOfChildren(), 2u);
    EXPECT_EQ(Label(*pk, 0), "One");
    // The buttons follow the remaining pages, so button 1 now carries the third page's label.
    EXPECT_EQ(Label(*pk, 1), "Three");

    // Removed through the container, the page's own button is deleted, not left without parent.
    CSafeGUIObjectPtr kButton(Button(*pk, 0));
    CGUIObject* pkOne = pk->GetClientArea()->GetChild(0);
    pk->RemoveObject(pkOne);
    // The safe pointer reads nullptr once the button it watched has been deleted.
    EXPECT_EQ(kButton.get(), nullptr);
    EXPECT_EQ(pk->GetButtonBox()->GetNumberOfChildren(), 1u);
}

TEST_F(GUITabContainerTest, WritingLeavesTheTabsWorkingAndTheReadContainerSwitchesToo)
{
    CGUITabContainer* pk = Tabs();
    pk->SetButtonPosition(E::ALIGN_BOTTOM);
    // Fixed 90 x 30 buttons at the bottom, centred: three take 270 of 310, leaving (310 - 270) / 2
    // = 20 on the left, so they run 20 to 110, 110 to 200 and 200 to 290.
    pk->SetButtonSize(90, 30);
    pk->SetButtonMaxSize(150, 40);
    pk->SetCenterButtons(true);
    pk->SetButtonImages(Img(1), Img(2), Img(3), Img(4), Img(5), Img(6), Img(7), Img(8), Img(9), Img(10));
    pk->GetNinePatch().Assign(1, 2, 3, 4);
    pk->SetFontID(static_cast<FontResource_t>(5));
    pk->SetButtonTextColor(Colour(0xFF111111), Property(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR), Colour(0xFF333333),
                           Colour(0xFF444444));
    // Text ID 4 reads back as the localised "Stop".
    static_cast<CGUITabItem*>(pk->GetClientArea()->GetChild(1))->SetText(Txt(4));
    pk->SetCurrentTabIndex(1);
    // A child with ID 40 on page 0 checks that page contents are streamed with the pages.
    new CGUIObject(static_cast<CGUITabItem*>(pk->GetClientArea()->GetChild(0)), 1, 2, 3, 4, ID(40));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUITabContainer* pkTabs = dynamic_cast<CGUITabContainer*>(pkRead.get());
        ASSERT_NE(pkTabs, nullptr);
        EXPECT_EQ(pkTabs->GetButtonPosition(), E::ALIGN_BOTTOM);
        EXPECT_EQ(pkTabs->GetCurrentTabIndex(), 1u);
        uB_Value w, h;
        pkTabs->GetButtonSize(w, h);
        EXPECT_EQ(Num(w) + "x" + Num(h), "90x30");
        pkTabs->GetButtonMaxSize(w, h);
        EXPECT_EQ(Num(w) + "x" + Num(h), "150x40");
        EXPECT_TRUE(pkTabs->GetCenterButtons());
        EXPECT_EQ(pkTabs->GetFontID(), static_cast<FontResource_t>(5));
        ColorValue_t k1, k2, k3, k4;
        pkTabs->GetButtonTextColor(k1, k2, k3, k4);
        EXPECT_EQ(k1.uiColor, 0xFF111111u);
        EXPECT_EQ(k2.eType, CT_PROPERTY);
        EXPECT_EQ(k2.iProperty, GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
        EXPECT_EQ(pkTabs->GetNinePatch().GetRight(), 4u);
        ASSERT_EQ(pkTabs->GetNumberOfTabs(), 3u);
        EXPECT_EQ(pkTabs->GetButtonBox()->GetNumberOfChildren(), 3u);
        EXPECT_EQ(Label(*pkTabs, 1), "Stop");
        EXPECT_EQ(Shown(*pkTabs), "-+-");
        EXPECT_EQ(Selected(*pkTabs), "-+-");
        EXPECT_EQ(Buttons(*pkTabs), "20,0,110,30 | 110,0,200,30 | 200,0,290,30");
        EXPECT_EQ(static_cast<int>(static_cast<CGUICompositeObject*>(pkTabs->GetClientArea()->GetChild(0))->GetChild(0)->GetID()), 40);
        // Each read button gets a tab item behaviour pointing at the read client area and carrying
        // its own page index, so its clicks switch the new container's pages.
        for (uB_UInt i = 0; i < 3; ++i)
        {
            const CGUITabItemBehaviour* pkBehaviour = dynamic_cast<CGUITabItemBehaviour*>(Button(*pkTabs, i)->GetBehaviour());
            ASSERT_NE(pkBehaviour, nullptr);
            EXPECT_EQ(pkBehaviour->GetTabItemIndex(), i);
            EXPECT_EQ(pkBehaviour->GetContainer(), pkTabs->GetClientArea());
        }
    }
    // The source after all those writes: a click still switches its page.
    Refresh();
    // The box at the bottom runs from 170 to 200 with 30-high buttons; x 50 lies in the first
    // button, 20 to 110.
    Click(50, 185);
    EXPECT_EQ(Shown(*pk), "+--");
}

TEST_F(GUITabContainerTest, ReadsVersionOneAndTheItemAndAreaRecords)
{
    // A version-1 container: no "CenterButtons", no "FontID"; its buttons are rebuilt.
    CGUITabContainer* pkSource = Tabs(2);
    // Centring and the font are set on the source, but the version-1 record does not carry them,
    // so the read container must show the defaults.
    pkSource->SetCenterButtons(true);
    pkSource->SetFontID(static_cast<FontResource_t>(5));
    // The composite part as the container writes it: the generated behaviours are not stored.
    for (uB_UInt i = 0; i < 2; ++i)
        Button(*pkSource, i)->SetBehaviour(nullptr);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUITabContainer");
            w.WriteInt(GUI_TABCONTAINER, "ControlClassID");
            w.WriteInt(1, "ClassVersion");
            // The composite base's writer stores only the children: the button box with its
            // buttons and the client area with both pages.
            pkSource->CGUICompositeObject::WriteToStream(false);
            w.WriteCommentTag("GUITabContainer");
            w.WriteInt(E::ALIGN_TOP, "Alignment");
            w.WriteInt(0, "ActiveTabIndex");
            w.WriteCommentTag("ButtonBox");
            // Fixed 100 x 20 buttons with auto size off give "0,0,100,20 | 100,0,200,20" for the
            // two pages, uncentred.
            w.WriteFloat(100, "ButtonWidth");
            w.WriteFloat(20, "ButtonHeight");
            w.WriteFloat(200, "MaxButtonWidth");
            w.WriteFloat(50, "MaxButtonHeight");
            w.WriteBool(false, "AutoSizeButtons");
            w.WriteCommentTag("/ButtonBox");
            w.WriteCommentTag("Images");
            for (const char* pc : {"NotSelectedStandard", "NotSelectedHighlighted", "NotSelectedPressed",
                                   "NotSelectedFocussed", "NotSelectedGrayedOut", "SelectedStandard",
                                   "SelectedHighlighted", "SelectedPressed", "SelectedFocussed", "SelectedGrayedOut"})
                w.WriteImageID(Img(1), pc);
            // A default nine-patch writes its own fields into the image block.
            CGUINinePatch().WriteToStream();
            w.WriteCommentTag("/Images");
            // The same default colour value is written for all four text colours.
            ColorValue_t kColour;
            for (const char* pc : {"TextColorStandard", "TextColorHighlighted", "TextColorPressed", "TextColorGrayedOut"})
                w.WriteColor(kColour, pc);
            w.WriteCommentTag("/GUITabContainer");
            w.WriteCommentTag("/GUITabContainer");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
        CGUITabContainer* pk = dynamic_cast<CGUITabContainer*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_FALSE(pk->GetCenterButtons());
        EXPECT_EQ(pk->GetFontID(), FNT_DEFAULT);
        EXPECT_EQ(Buttons(*pk), "0,0,100,20 | 100,0,200,20");
    }

    // A tab item with text ID 3 and one child; once read, its text is the localised "Go" and the
    // child is kept.
    CGUITabItem kItem(1, 2, 30, 40, Txt(3), ID(21));
    new CGUIObject(&kItem, 0, 0, 5, 5, ID(22));
    // A default client area must read back as a client area.
    CGUITabClientArea kArea;
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, kItem);
        CGUITabItem* pk = dynamic_cast<CGUITabItem*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(Utf8(pk->GetText()), "Go");
        EXPECT_EQ(pk->GetNumberOfChildren(), 1u);
        std::unique_ptr<CGUIObject> pkReadArea = RoundTripControl(kFormat, kArea);
        EXPECT_NE(dynamic_cast<CGUITabClientArea*>(pkReadArea.get()), nullptr);
    }
    // A plain string, not a text ID, reads back unchanged; one format is enough here.
    kItem.SetText(uB_String("Plain"));
    std::unique_ptr<CGUIObject> pkPlain = RoundTripControl(AllStreamFormats()[0], kItem);
    EXPECT_EQ(Utf8(static_cast<CGUITabItem*>(pkPlain.get())->GetText()), "Plain");
}
}  // namespace
