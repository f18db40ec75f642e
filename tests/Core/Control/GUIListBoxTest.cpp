// List items and the list box: routing into the list box, selected look and icons, arrangement in rows and columns, item management, drawing and stream records.
#include "Control/GUIListBox.h"
#include "Control/GUIListItem.h"
#include "Control/GUIButton.h"
#include "Control/GUIScrollBar.h"
#include "Control/GUISlider.h"
#include "GUIControlClassID.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "StreamRoundTrip.h"
#include "TextTestSupport.h"
#include "TraceCapture.h"
#include "ValueBarTestSupport.h"

#include <utility>

namespace
{
// Exact trace line a list item emits when it is handed a parent that does not lead to a list box.
// Tests count it through CTraceCapture, so any change to its wording or its trailing newline
// breaks those counts.
const char* const cpcUnsuitable = "WARNING: Adding ListItem into container which might not be suitable. Please check.\n";

// Helpers such as Root(), ID(), Refresh(), Mouse(), Draw(), Requests() and Img() are used
// unqualified, so they come from the value bar fixture or the support headers. The helpers here
// only build boxes and items and read back their layout and labels.
class GUIListBoxTest : public CValueBarFixture
{
protected:
    CGUIListBox* Box(CGUIListBox::Mode_t eMode = CGUIListBox::VER_EXT, float w = 100, float h = 200)
    {
        // Each box hangs under Root() at absolute (10, 10). That offset shows up in every drawn
        // coordinate below: a 100 x 20 first item fills 10,10,110,30.
        return new CGUIListBox(&Root(), 10, 10, w, h, eMode, false, ID(5));
    }
    CGUIListItem* Item(CGUIListBox* pkBox, float w, float h, const char* pcText = "item", int iID = 0)
    {
        // With a null pkBox the item is built loose, without a parent. Several tests attach such
        // an item later through SetParent to exercise the routing rules.
        return new CGUIListItem(pkBox, 0, 0, w, h, uB_String(pcText), false, 0, 0, DUMMY_IMAGE, ID(iID));
    }
    // The relative positions and sizes of the box's items.
    static std::vector<std::string> Places(CGUIListBox& rkBox)
    {
        std::vector<std::string> ak;
        for (uB_UInt i = 0; i < rkBox.GetItemCount(); ++i)
        {
            const CGUIListItem* pk = rkBox.GetItem(i);
            // Positions are relative to the item's parent, so the result does not depend on where
            // the box sits. For example, the second of two 100 x 20 rows in a 100-wide VER_EXT box
            // reads "0,20 100x20".
            ak.push_back(Num(pk->GetRelXPos()) + "," + Num(pk->GetRelYPos()) + " " + Num(pk->GetWidth()) + "x" +
                         Num(pk->GetHeight()));
        }
        return ak;
    }
    void MoveTo(int x, int y)
    {
        // Refresh runs before the move, as it does before each click in ClickWith. The move is
        // then handled against the layout left by earlier changes.
        Refresh();
        Mouse(ET_MOUSEMOVE, x, y);
    }
    // A focussable object outside every list box.
    CGUIObject* m_pkOtherFocus()
    {
        // Each call builds a new object under Root() at (300, 250), outside the box's area of
        // 10..110 by 10..210. A focus request on it therefore takes focus away from every list
        // item.
        CGUIObject* pk = new CGUIObject(&Root(), 300, 250, 20, 20, ID(90));
        pk->SetFocussable(true);
        return pk;
    }
    static std::vector<std::string> Texts(CGUIListBox& rkBox)
    {
        std::vector<std::string> ak;
        for (uB_UInt i = 0; i < rkBox.GetItemCount(); ++i)
            ak.push_back(Utf8(*rkBox.GetItem(i)->GetLabel()->GetText()));
        return ak;
    }
};

// ---------------------------------------------------------------------------------------------
// List items

TEST_F(GUIListBoxTest, AnItemGoesIntoTheListBoxWhateverParentItIsGiven)
{
    CGUIListBox* pkBox = Box();
    CGUIListItem* pkFirst = Item(pkBox, 100, 20, "first", 21);
    ASSERT_EQ(pkBox->GetItemCount(), 1u);
    // An item built with the box as its parent becomes a child of the box's container, not of the
    // box itself.
    EXPECT_EQ(pkFirst->GetParent(), pkBox->GetContainer());
    EXPECT_EQ(pkFirst->GetID(), ID(21));

    CGUIListItem* pkLoose = Item(nullptr, 100, 20, "loose", 22);
    EXPECT_EQ(pkLoose->GetParent(), nullptr);
    CTraceCapture kTrace;
    CGUICompositeObject* pkPlain = new CGUICompositeObject(&Root(), 200, 0, 50, 50, ID(30));
    // A composite object that is not part of a list box is refused. The parent stays null and the
    // warning is traced exactly once.
    pkLoose->SetParent(pkPlain);
    EXPECT_EQ(pkLoose->GetParent(), nullptr) << "a plain container is refused";
    EXPECT_EQ(kTrace.Count(cpcUnsuitable), 1u);

    // The scrolled container counts as the list box: container, clipper, list box.
    pkLoose->SetParent(pkBox->GetContainer());
    // The item is appended after the first one and placed below it at y 20, because two 100-wide
    // items do not fit side by side in a 100-wide box.
    EXPECT_EQ(pkBox->GetItemIndexOfObject(pkLoose), 1);
    EXPECT_EQ(pkLoose->GetRelYPos(), 20);

    CGUIListItem* pkThird = Item(nullptr, 100, 20, "third");
    // Handing the list box itself as the parent also routes the item into the container, as the
    // third entry.
    pkThird->SetParent(pkBox);
    EXPECT_EQ(pkBox->GetItemIndexOfObject(pkThird), 2);

    // A container two levels below something else is no list box either: nothing, no warning.
    CGUICompositeObject* pkDeep = new CGUICompositeObject(new CGUICompositeObject(pkPlain, 0, 0, 10, 10, ID(31)), 0, 0,
                                                          5, 5, ID(32));
    CGUIListItem* pkOther = Item(nullptr, 10, 10);
    // Clearing the trace means the count below covers only the deep SetParent call.
    kTrace.Clear();
    pkOther->SetParent(pkDeep);
    EXPECT_EQ(pkOther->GetParent(), nullptr);
    EXPECT_EQ(kTrace.Count(cpcUnsuitable), 0u);
    // pkOther never got a parent, so the test deletes it itself.
    delete pkOther;
}

// Taking an item out of its list box by a null parent would leave the box pointing at a loose item.
TEST_F(GUIListBoxTest, ANullParentIsRefusedLikeAnyUnsuitableOne)
{
    CGUIListBox* pkBox = Box();
    CGUIListItem* pk = Item(pkBox, 100, 20);
    CTraceCapture kTrace;
    // A null parent triggers the same warning as a plain container, and the item stays in the
    // container. The box's count stays at one.
    pk->SetParent(nullptr);
    EXPECT_EQ(kTrace.Count(cpcUnsuitable), 1u);
    EXPECT_EQ(pk->GetParent(), pkBox->GetContainer());
    EXPECT_EQ(pkBox->GetItemCount(), 1u);
}

TEST_F(GUIListBoxTest, EveryItemTakesTheFirstItemsSelectedColour)
{
    CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
    // The selected colour of the first item is copied from this global default when the item is
    // built. Changing the global afterwards shows that the copy is not bound to it.
    rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF0000FF);
    CGUIListBox* pkBox = Box();
    CGUIListItem* pkFirst = Item(pkBox, 100, 20);
    rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF00FF00);
    EXPECT_EQ(pkFirst->GetSelectedColor(), 0xFF0000FFu) << "taken when built, not bound";
    CGUIListItem* pkSecond = Item(nullptr, 100, 20);
    // A loose item built after the change takes the new global default.
    EXPECT_EQ(pkSecond->GetSelectedColor(), 0xFF00FF00u);
    pkSecond->SetSelectedColor(0xFF123456u);
    // On joining the box, the item's own selected colour is overwritten by the first item's
    // colour.
    pkSecond->SetParent(pkBox);
    EXPECT_EQ(pkSecond->GetSelectedColor(), 0xFF0000FFu);
    // SetItemSelectedColor reaches every item in the box, the first and the later ones alike.
    pkBox->SetItemSelectedColor(0xFFABCDEFu);
    EXPECT_EQ(pkFirst->GetSelectedColor(), 0xFFABCDEFu);
    EXPECT_EQ(pkSecond->GetSelectedColor(), 0xFFABCDEFu);
}

TEST_F(GUIListBoxTest, ASelectedItemDrawsItsSelectedColourAndIcon)
{
    CGUIListBox* pkBox = Box();
    CGUIListItem* pk = Item(pkBox, 100, 20);
    pk->SetSelectedColor(0xFF00AA00u);
    pk->SetBackgroundColor(0xFF0000AAu);
    pk->SetIconPos(3, 4);
    // Each SetIconImages call requests each image it names once, as the counts of 1 right below
    // show.
    pk->SetIconImages(Img(1), Img(2));
    EXPECT_EQ(Requests(1), 1);
    EXPECT_EQ(Requests(2), 1);
    // Icons are 8 x 8. At icon offset (3, 4) from the item's absolute corner (10, 10), the blit
    // lands at 13,14.
    m_pkDraw->SetImageSize(Img(1), 8, 8);
    m_pkDraw->SetImageSize(Img(2), 8, 8);

    // The background's colour and fill, and the icon.
    const auto Drawn = [&]() {
        // Drawn keeps only fill and blit commands, plus the command just before each fill, which
        // carries the fill's colour.
        const std::vector<std::string> ak = Draw(*pk);
        std::vector<std::string> akKept;
        for (size_t i = 0; i < ak.size(); ++i)
            if (ak[i].rfind("fill", 0) == 0 || ak[i].rfind("blit", 0) == 0)
            {
                if (ak[i].rfind("fill", 0) == 0 && i > 0)
                    akKept.push_back(ak[i - 1]);
                akKept.push_back(ak[i]);
            }
        return akKept;
    };
    // Unselected, the item fills its background colour over 10,10 to 110,30 and blits the normal
    // icon, Img(1).
    EXPECT_EQ(Drawn(), (std::vector<std::string>{"color FF0000AA", "fill 10,10,110,30",
                                                 "blit 1 src 0,0 8x8 to 13,14 8x8 a255"}));
    pk->SetSelected(true);
    const std::vector<std::string> akSelected = Drawn();
    ASSERT_GE(akSelected.size(), 3u);
    // Selected, the first kept colour is the selected colour and the icon switches to Img(2). The
    // stored background colour is left unchanged, as the next check shows.
    EXPECT_EQ(akSelected[0], "color FF00AA00");
    EXPECT_EQ(akSelected.back(), "blit 2 src 0,0 8x8 to 13,14 8x8 a255");
    EXPECT_EQ(pk->GetBackgroundColor(), 0xFF0000AAu);

    // Replacing the normal icon releases the request held for Img(1). Deleting the item then
    // releases both Img(2) and Img(3).
    pk->SetIconImages(Img(3), Img(2));
    EXPECT_EQ(Requests(1), 0);
    delete pk;
    EXPECT_EQ(Requests(2), 0);
    EXPECT_EQ(Requests(3), 0);
}

// A background bound to a global colour must stay bound after the item was drawn selected.
TEST_F(GUIListBoxTest, DrawingSelectedKeepsTheBackgroundsBinding)
{
    CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
    CGUIListBox* pkBox = Box();
    CGUIListItem* pk = Item(pkBox, 100, 20);
    // Passing a global property ID binds the background to that property instead of copying a
    // value.
    pk->SetBackgroundColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
    pk->SetSelected(true);
    Draw(*pk);
    // After a selected draw the background entry is still of type CT_PROPERTY. A later change to
    // the global therefore still reaches GetBackgroundColor.
    EXPECT_EQ(pk->GetColorProperty(CGUIBaseTextField::INDEX_BACKGROUNDCOLOR).eType, CT_PROPERTY);
    rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFF777777u);
    EXPECT_EQ(pk->GetBackgroundColor(), 0xFF777777u);
}

TEST_F(GUIListBoxTest, SelectingTwiceInvalidatesOnce)
{
    CGUIListBox* pkBox = Box();
    CGUIListItem* pk = Item(pkBox, 100, 20);
    // This first call discards earlier invalidations, so the next result counts only the
    // SetSelected call.
    Invalidated();
    pk->SetSelected(true);
    EXPECT_EQ(Invalidated(), 1u);
    pk->SetSelected(true);
    // Selecting an item that is already selected causes no further invalidation.
    EXPECT_EQ(Invalidated(), 0u);
    EXPECT_TRUE(pk->IsSelected());
}

// ---------------------------------------------------------------------------------------------
// Arrangement and item management

TEST_F(GUIListBoxTest, ItemsFlowInRowsOrColumns)
{
    // One flow case: mode, item size, number of items and the expected place of each item.
    struct Case_t
    {
        CGUIListBox::Mode_t eMode;
        float w, h;
        int iCount;
        std::vector<std::string> akPlaces;
    };
    const Case_t akCases[] = {
        {CGUIListBox::VER_EXT, 100, 20, 3, {"0,0 100x20", "0,20 100x20", "0,40 100x20"}},
        {CGUIListBox::VER_EXT, 30, 20, 4, {"0,0 30x20", "30,0 30x20", "60,0 30x20", "0,20 30x20"}},
        {CGUIListBox::VER_EXT, 25, 20, 4, {"0,0 25x20", "25,0 25x20", "50,0 25x20", "75,0 25x20"}},
        {CGUIListBox::HOR_EXT, 30, 80, 4, {"0,0 30x80", "0,80 30x80", "30,0 30x80", "30,80 30x80"}},
    };
    for (const Case_t& c : akCases)
    {
        // Failures are labelled with the last expected place, which tells the cases apart.
        SCOPED_TRACE(c.akPlaces.back());
        CGUIListBox* pkBox = Box(c.eMode, 100, 200);
        for (int i = 0; i < c.iCount; ++i)
            Item(pkBox, c.w, c.h);
        EXPECT_EQ(Places(*pkBox), c.akPlaces);
        // Each box is deleted before the next one is built, so the cases do not share Root().
        delete pkBox;
    }
}

TEST_F(GUIListBoxTest, UnifyingGivesEveryItemTheLargestSize)
{
    for (bool bUnify : {true, false})
    {
        CGUIListBox* pkBox = Box();
        pkBox->SetUnifyItemSize(bUnify);
        Item(pkBox, 30, 20);
        Item(pkBox, 50, 40);
        // With unifying, both items take the largest size, 50 x 40, and the second starts at x 50.
        // Without it they keep their own sizes, and the second follows the first at x 30.
        EXPECT_EQ(Places(*pkBox), bUnify ? (std::vector<std::string>{"0,0 50x40", "50,0 50x40"})
                                         : (std::vector<std::string>{"0,0 30x20", "30,0 50x40"}));
        delete pkBox;
    }
}

TEST_F(GUIListBoxTest, TheListIsArrangedAgainOnceItsScrollBarAppears)
{
    CGUIListBox* pkBox = Box(CGUIListBox::VER_EXT, 100, 100);
    // Eighteen 30 x 20 items, three to a row, make six rows of 120 in total. That is more than the
    // 100-high box, so the vertical bar must show.
    for (int i = 0; i < 18; ++i)
        Item(pkBox, 30, 20);
    ASSERT_NE(pkBox->GetVerticalScrollbar(), nullptr);
    ASSERT_FALSE(pkBox->GetVerticalScrollbar()->IsInvisible());
    const float vRoom = 100 - pkBox->GetVerticalScrollbar()->GetWidth();
    // With 90 or more left beside the bar, three columns would still fit and the rearrangement
    // would not be visible.
    ASSERT_LT(vRoom, 90) << "the bar must take room from the third column";
    // Two to a row in what the bar leaves.
    EXPECT_EQ(Places(*pkBox)[2], "0,20 30x20");
    for (uB_UInt i = 0; i < pkBox->GetItemCount(); ++i)
        EXPECT_LE(pkBox->GetItem(i)->GetRelXPos() + 30, vRoom);
}

TEST_F(GUIListBoxTest, ItemsAreFoundAndRemovedByIndexAndText)
{
    CGUIListBox* pkBox = Box();
    const char* apcTexts[] = {"xxapple", "banana", "xapple", "pineapple", "cherry"};
    for (const char* pc : apcTexts)
        Item(pkBox, 100, 20, pc);
    struct Find_t
    {
        const char* pcSearch;
        int iExact;
        int iSubstring;
    };
    // FindItem needs an exact match and returns -1 otherwise. FindItemBySubstring takes the
    // smallest match position, and on a tie the lower index. For "a", banana and xapple both match
    // at position 1, so index 1 wins. For "ppl", xapple matches at 2, ahead of xxapple at 3 and
    // pineapple at 6.
    const Find_t akFinds[] = {
        {"xapp", -1, 2},  // begins with it, although an earlier item contains it
        {"ppl", -1, 2},   // the earliest position wins
        {"a", -1, 1},     // a tie goes to the earlier item
        {"banana", 1, 1},
        {"kiwi", -1, -1},
    };
    for (const Find_t& f : akFinds)
    {
        EXPECT_EQ(pkBox->FindItem(uB_String(f.pcSearch)), f.iExact) << f.pcSearch;
        EXPECT_EQ(pkBox->FindItemBySubstring(uB_String(f.pcSearch)), f.iSubstring) << f.pcSearch;
    }

    // GetItem hands back the same pointer on repeated calls.
    EXPECT_EQ(pkBox->GetItem(1), pkBox->GetItem(1));
    // After GetItem(1), GetNextItem yields the item at index 2.
    EXPECT_EQ(Utf8(*pkBox->GetNextItem()->GetLabel()->GetText()), "xapple");
    // Index 5 equals the item count, so no item is returned.
    EXPECT_EQ(pkBox->GetItem(5), nullptr);

    // A start after the end is refused. So is a start at or past the count. An end past the count
    // still removes from index 2 to the last item.
    EXPECT_FALSE(pkBox->RemoveItems(3, 1, true));
    EXPECT_FALSE(pkBox->RemoveItems(5, 9, true));
    ASSERT_TRUE(pkBox->RemoveItems(2, 100, true));
    EXPECT_EQ(Texts(*pkBox), (std::vector<std::string>{"xxapple", "banana"}));
    // The container holds only the remaining items, so the removed ones are gone from it as well.
    EXPECT_EQ(pkBox->GetContainer()->GetNumberOfChildren(), 2u);
    CGUIListItem* pkLoose = Item(nullptr, 10, 10);
    // An item that is not in this box cannot be removed through it.
    EXPECT_FALSE(pkBox->RemoveItem(pkLoose, true));
    delete pkLoose;
    ASSERT_TRUE(pkBox->RemoveItem(pkBox->GetItem(0), true));
    // Removing index 0 moves banana up to the first place.
    EXPECT_EQ(Places(*pkBox), (std::vector<std::string>{"0,0 100x20"})) << "arranged again";
    pkBox->DeleteAllItems();
    EXPECT_EQ(pkBox->GetItemCount(), 0u);
    EXPECT_EQ(pkBox->GetContainer()->GetNumberOfChildren(), 0u);
    // On an empty list even the range 0 to 0 is refused.
    EXPECT_FALSE(pkBox->RemoveItems(0, 0, true));
}

TEST_F(GUIListBoxTest, AnItemDeletedElsewhereLeavesTheList)
{
    CGUIListBox* pkBox = Box();
    Item(pkBox, 100, 20, "a");
    CGUIListItem* pkB = Item(pkBox, 100, 20, "b");
    Item(pkBox, 100, 20, "c");
    // Deleting an item directly takes it out of the list. Later indices shift down, so "c" is
    // found at index 1.
    delete pkB;
    EXPECT_EQ(Texts(*pkBox), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(pkBox->FindItem(uB_String("c")), 1);
    // Deleting the container takes every item with it.
    delete pkBox->GetContainer();
    // Once the container is gone, the box reports no items and GetItem returns null.
    EXPECT_EQ(pkBox->GetItemCount(), 0u);
    EXPECT_EQ(pkBox->GetItem(0), nullptr);
}

TEST_F(GUIListBoxTest, TheBackgroundIsFilledAndTheFrameOnlyWithMultipleSelection)
{
    CGUIListBox* pkBox = Box(CGUIListBox::VER_EXT, 100, 50);
    pkBox->SetBgColor(0x00000000u);
    // A 100 x 50 box at (10, 10) fills 10,10 to 110,60 with its background colour. Nothing else is
    // drawn without multiple selection.
    const std::vector<std::string> akDrawn = Draw(*pkBox);
    EXPECT_EQ(akDrawn, (std::vector<std::string>{"color 00000000", "fill 10,10,110,60"})) << "even transparent";
    // A box built with no arguments starts in HOR_EXT mode.
    EXPECT_EQ(CGUIListBox().GetMode(), CGUIListBox::HOR_EXT);
}

// ---------------------------------------------------------------------------------------------
// Streams

class GUIListBoxStreamTest : public GUIListBoxTest
{
protected:
    CGUIListBox* FullBox()
    {
        // Every option the stream tests check is set here. The background is bound to a global
        // property and the dragged frame gets a plain colour.
        CGUIListBox* pkBox = Box(CGUIListBox::VER_EXT, 100, 200);
        pkBox->SetBgColor(GUI_PROP_DEFAULT_PRESSED_COLOR);
        pkBox->SetDraggedFrameBgColor(0x80112233u);
        pkBox->SetMultipleSelection(true);
        pkBox->SetUseKeyboard(true);
        pkBox->SetSelectedByHighlighting(true);
        pkBox->SetUnifyItemSize(false);
        for (int i = 0; i < 3; ++i)
        {
            // Items are 30, 40 and 50 wide with IDs 40 to 42. Each names Img(1 + i) as its normal
            // icon and Img(4) as its selected icon, so the source alone holds three requests for
            // Img(4).
            CGUIListItem* pk = Item(pkBox, 30 + 10 * i, 20, ("entry " + std::to_string(i)).c_str(), 40 + i);
            pk->SetIconImages(Img(1 + i), Img(4));
            pk->SetIconPos(2, 3);
        }
        // Item 1 is selected, and item 0's selected colour is bound to a property, so both kinds
        // of record are exercised.
        pkBox->GetItem(1)->SetSelected(true);
        pkBox->GetItem(0)->SetSelectedColor(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
        return pkBox;
    }
    // The list box part of an older record after its scroll view part (or before it, versions 0 and 1).
    static void WriteOldFields(int iVersion)
    {
        CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
        // From version 3 the colours are written as ColorValue_t records; earlier versions write
        // plain hex values.
        if (iVersion >= 3)
        {
            ColorValue_t kColor;
            kColor.uiColor = 0xFF010203u;
            w.WriteColor(kColor, "BackgroundColor");
            kColor.uiColor = 0xFF040506u;
            w.WriteColor(kColor, "BackgroundColorOfDraggedFrame");
        }
        else
        {
            w.WriteHex(0xFF010203u, "BackgroundColor");
            w.WriteHex(0xFF040506u, "BackgroundColorOfDraggedFrame");
        }
        w.WriteBool(true, "IsMultipleSelection");
        // Among versions 0 to 4, only version 4 carries UnifyItemSize.
        if (iVersion == 4)
            w.WriteBool(false, "UnifyItemSize");
        w.WriteBool(true, "SelectedByHighlighting");
        // The mode is stored under the field name "DemonstrationMode".
        w.WriteInt(CGUIListBox::VER_EXT, "DemonstrationMode");
    }
};

TEST_F(GUIListBoxStreamTest, BoxAndItemsRoundTripThroughTheFactoryManagerInEveryFormat)
{
    CGUIListBox* pkSource = FullBox();
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Each format writes the source and reads it back through the factory manager. The copy is
        // owned by pkRead and released at the end of each pass.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        CGUIListBox* pk = dynamic_cast<CGUIListBox*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(Texts(*pk), Texts(*pkSource));
        EXPECT_EQ(Places(*pk), Places(*pkSource));
        // The background comes back still bound to a property, not as a resolved value.
        EXPECT_EQ(pk->GetColorProperty(CGUIListBox::INDEX_COLOR_BACKGROUND).eType, CT_PROPERTY);
        EXPECT_EQ(pk->GetColorValue(CGUIListBox::INDEX_COLOR_DRAGGEDFRAME), 0x80112233u);
        EXPECT_TRUE(pk->GetMultipleSelection());
        EXPECT_TRUE(pk->GetUseKeyboard());
        EXPECT_TRUE(pk->GetSelectedByHighlighting());
        EXPECT_FALSE(pk->GetUnifyItemSize());
        EXPECT_EQ(pk->GetMode(), CGUIListBox::VER_EXT);
        ASSERT_EQ(pk->GetItemCount(), 3u);
        EXPECT_TRUE(pk->GetItem(1)->IsSelected());
        EXPECT_FALSE(pk->GetItem(2)->IsSelected());
        // The binding of item 0's selected colour survives the round trip too.
        EXPECT_EQ(pk->GetItem(0)->GetColorProperty(CGUIListItem::INDEX_COLOR_SELECTED).eType, CT_PROPERTY);
        ImageResource_t eNormal = DUMMY_IMAGE;
        ImageResource_t eSelected = DUMMY_IMAGE;
        pk->GetItem(2)->GetIconImages(eNormal, eSelected);
        EXPECT_EQ(eNormal, Img(3));
        EXPECT_EQ(eSelected, Img(4));
        uB_Value x = 0, y = 0;
        pk->GetItem(2)->GetIconPos(x, y);
        EXPECT_EQ(x, 2);
        EXPECT_EQ(y, 3);
        EXPECT_EQ(pk->GetItem(0)->GetID(), ID(40));
    }
    // After every copy is destroyed, Img(4) is back at the source's three requests. Reading and
    // releasing copies therefore leaves no requests behind.
    EXPECT_EQ(Requests(4), 3) << "the copies read are gone, their requests with them";
    std::unique_ptr<CGUIObject> pkRead = RoundTripControl(Xml(), *pkSource);
    // The XML copy must draw the same commands as the source, covering the whole tree.
    ExpectTreeDrawnAlike(pkSource, pkRead);
}

TEST_F(GUIListBoxStreamTest, OlderListBoxRecordsKeepTheirFieldOrder)
{
    // kParts has no parent; it only supplies the scroll view part written into each record by
    // hand.
    CGUIListBox kParts(nullptr, 0, 0, 100, 60, CGUIListBox::VER_EXT, false, ID(5));
    Item(&kParts, 100, 20, "old", 41);
    for (int iVersion = 0; iVersion <= 4; ++iVersion)
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIListBox");
            w.WriteInt(GUI_LISTBOX, "ControlClassID");
            w.WriteInt(iVersion, "ClassVersion");
            // Versions 0 and 1 put the list box fields before the scroll view record. From version
            // 2 they follow it inside nested GUIListBox tags, and the reader must accept both
            // orders.
            if (iVersion < 2)
            {
                WriteOldFields(iVersion);
                kParts.CGUIScrollView::WriteToStream(false);
            }
            else
            {
                kParts.CGUIScrollView::WriteToStream(false);
                w.WriteCommentTag("GUIListBox");
                WriteOldFields(iVersion);
                w.WriteCommentTag("/GUIListBox");
            }
            w.WriteCommentTag("/GUIListBox");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        CGUIListBox* pk = dynamic_cast<CGUIListBox*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetColorValue(CGUIListBox::INDEX_COLOR_BACKGROUND), 0xFF010203u);
        EXPECT_EQ(pk->GetColorValue(CGUIListBox::INDEX_COLOR_DRAGGEDFRAME), 0xFF040506u);
        EXPECT_TRUE(pk->GetMultipleSelection());
        EXPECT_TRUE(pk->GetSelectedByHighlighting());
        // Only the version 4 record writes UnifyItemSize, as false; the other versions come back
        // with it true.
        EXPECT_EQ(pk->GetUnifyItemSize(), iVersion != 4) << "only version 4 holds it among these";
        // No version here writes the keyboard flag, so it reads back false.
        EXPECT_FALSE(pk->GetUseKeyboard());
        EXPECT_EQ(Texts(*pk), (std::vector<std::string>{"old"}));
    }
    const std::string kRefused = Record(Xml(), [&](CGUIStreamWriter& w) {
        w.WriteCommentTag("GUIListBox");
        w.WriteInt(GUI_LISTBOX, "ControlClassID");
        // A class version of 6 makes the load throw CGUIStreamingException.
        w.WriteInt(6, "ClassVersion");
        w.WriteCommentTag("/GUIListBox");
    });
    EXPECT_THROW(Load(Xml(), kRefused), CGUIStreamingException);
}

TEST_F(GUIListBoxStreamTest, OlderItemRecordsReadTheirOwnFieldsFirst)
{
    // kText writes the text field part of each item record, with the label and ID that the reads
    // are checked against.
    CGUITextField kText(nullptr, 0, 0, 80, 20, uB_String("old item"), false, DUMMY_IMAGE, ID(41));
    for (int iVersion : {1, 2})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& w) {
            w.WriteCommentTag("GUIListItem");
            w.WriteInt(GUI_LISTITEM, "ControlClassID");
            w.WriteInt(iVersion, "ClassVersion");
            const auto Own = [&]() {
                w.WriteBool(true, "Selected");
                w.WriteHex(0xFF0A0B0Cu, "SelectedColor");
                w.WriteFloat(4, "RelXPosIcon");
                w.WriteFloat(5, "RelYPosIcon");
                w.WriteImageID(Img(6), "IconSelected");
                w.WriteImageID(Img(7), "IconNormal");
            };
            // Version 2 writes the text field first and then the item's own fields in nested tags.
            // Version 1 writes the item's own fields first.
            if (iVersion == 2)
            {
                kText.WriteToStream(false);
                w.WriteCommentTag("GUIListItem");
                Own();
                w.WriteCommentTag("/GUIListItem");
            }
            else
            {
                Own();
                kText.WriteToStream(false);
            }
            w.WriteCommentTag("/GUIListItem");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        CGUIListItem* pk = dynamic_cast<CGUIListItem*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_TRUE(pk->IsSelected());
        EXPECT_EQ(pk->GetSelectedColor(), 0xFF0A0B0Cu);
        EXPECT_EQ(Utf8(*pk->GetLabel()->GetText()), "old item");
        EXPECT_EQ(pk->GetID(), ID(41));
        // The loaded item holds one request for its selected icon, Img(6).
        EXPECT_EQ(Requests(6), 1);
        pkRead.reset();
        // Once the item is released, its normal icon Img(7) has no request left.
        EXPECT_EQ(Requests(7), 0);
    }
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Selection through real events

namespace
{
class GUIListBoxSelectionTest : public GUIListBoxTest
{
protected:
    // A VER_EXT list box at (10, 10), 100 x 200, with six rows of 100 x 20 named "0" to "5".
    CGUIListBox* RowBox(bool bMultiple, bool bKeyboard)
    {
        // Items are 100 x 20 with IDs 40 to 45, so rows stack at relative y 0, 20, …, 100 inside a
        // 200-high box. No scroll bar is needed.
        CGUIListBox* pkBox = Box();
        pkBox->SetMultipleSelection(bMultiple);
        pkBox->SetUseKeyboard(bKeyboard);
        for (int i = 0; i < 6; ++i)
            Item(pkBox, 100, 20, std::to_string(i).c_str(), 40 + i);
        // The observer logs into m_akLog on each selection notification, and Notified() counts
        // those entries.
        pkBox->AddSelectionObserver(&m_kObserver);
        Refresh();
        return pkBox;
    }
    // A click on row i, with the modifiers; the clock moves on so that no double click follows.
    void ClickRow(int i, uB_UInt uiModifiers = 0) { ClickWith(50, 20 + 20 * i, uiModifiers); }
    // Row i spans absolute y 10+20i to 30+20i, so ClickRow(i) presses at its middle. For example,
    // ClickRow(2) hits y 60 in the 50..70 row.
    void ClickWith(int x, int y, uB_UInt uiModifiers = 0)
    {
        Refresh();
        // Down and up are sent at the same point, one after the other, making one full click.
        CGUIMouseEvent kDown(ET_LBUTTONDOWN, x, y, true, false, uiModifiers, 0.0f);
        Handler().HandleEvent(&kDown);
        CGUIMouseEvent kUp(ET_LBUTTONUP, x, y, true, false, uiModifiers, 0.0f);
        Handler().HandleEvent(&kUp);
        m_pkTimer->m_uiNow += 5000;
    }
    void KeyDown(GUIKeyIdentifier_t eKey)
    {
        CGUIKeyboardEvent kEvent(ET_KEYDOWN, 0, eKey, 0);
        Handler().HandleEvent(&kEvent);
    }
    // The pointer moved with the left button held.
    void DragTo(int x, int y)
    {
        CGUIMouseEvent kMove(ET_MOUSEMOVE, x, y, true, false, 0, 0.0f);
        Handler().HandleEvent(&kMove);
    }
    // Sel returns the box's own selection list in the order items were selected, such as {2, 1,
    // 0}. SelectedItems reads each item's flag in index order.
    static std::vector<uB_UInt> Sel(CGUIListBox& rkBox) { return rkBox.GetSelectionIndexList(); }
    static std::vector<uB_UInt> SelectedItems(CGUIListBox& rkBox)
    {
        std::vector<uB_UInt> ak;
        for (uB_UInt i = 0; i < rkBox.GetItemCount(); ++i)
            if (rkBox.GetItem(i)->IsSelected())
                ak.push_back(i);
        return ak;
    }
    // std::exchange moves m_uiSeen to the current log size and returns the old one. The result is
    // the count of entries added since the last call.
    size_t Notified() { return m_akLog.size() - std::exchange(m_uiSeen, m_akLog.size()); }

    std::vector<std::string> m_akLog;
    // m_kObserver holds a reference to m_akLog, which is declared before it and so is constructed
    // first.
    CLoggingObserver m_kObserver{m_akLog, "sel"};
    size_t m_uiSeen = 0;
};

TEST_F(GUIListBoxSelectionTest, ClicksSelectOneOrToggleSeveral)
{
    CGUIListBox* pkSingle = RowBox(false, false);
    ClickRow(2);
    // In single selection, clicking the selected row again keeps it selected, yet notifies again.
    ClickRow(2);
    EXPECT_EQ(Sel(*pkSingle), (std::vector<uB_UInt>{2}));
    EXPECT_EQ(Notified(), 2u) << "notified each time";
    EXPECT_EQ(Utf8(pkSingle->GetSelectedItemStr()), "2");
    ClickRow(4);
    EXPECT_EQ(SelectedItems(*pkSingle), (std::vector<uB_UInt>{4}));
    // DoClick returns false while DoButtonDown returns true.
    EXPECT_FALSE(pkSingle->DoClick(0, 0)) << "clicks go on to the parents";
    EXPECT_TRUE(pkSingle->DoButtonDown(0, 0));
    delete pkSingle;

    CGUIListBox* pkMulti = RowBox(true, false);
    ClickRow(1);
    ClickRow(3);
    ClickRow(1);
    // Without the keyboard option, clicks in a multiple-selection box toggle. Rows 1 and 3 go on,
    // then row 1 goes off, leaving {3}.
    EXPECT_EQ(SelectedItems(*pkMulti), (std::vector<uB_UInt>{3}));
    EXPECT_EQ(pkMulti->GetSelection(), 3);
}

TEST_F(GUIListBoxSelectionTest, ShiftSelectsRangesFromTheAnchorAndControlTogglesOne)
{
    CGUIListBox* pk = RowBox(true, true);
    ClickRow(2);
    // The first click sets the anchor at row 2. A shift click on row 5 selects 2 to 5.
    ClickRow(5, CGUIEvent::GKM_SHIFT);
    EXPECT_EQ(Sel(*pk), (std::vector<uB_UInt>{2, 3, 4, 5}));
    ClickRow(0, CGUIEvent::GKM_SHIFT);
    // A shift click on row 0 replaces the range with 2, 1, 0, walking from the anchor towards the
    // clicked row.
    EXPECT_EQ(Sel(*pk), (std::vector<uB_UInt>{2, 1, 0}));
    EXPECT_EQ(pk->GetSelectedItemsStrList(), (std::vector<uB_String>{uB_String("2"), uB_String("1"), uB_String("0")}));
    // A control click toggles only the clicked row: row 1 goes off, and later row 4 goes on.
    ClickRow(1, CGUIEvent::GKM_CONTROL);
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{0, 2}));
    ClickRow(4, CGUIEvent::GKM_CONTROL);
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{0, 2, 4}));
    // With the keyboard option a plain selection leaves exactly one item.
    ClickRow(3);
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{3}));
}

TEST_F(GUIListBoxSelectionTest, AClickOnTheListBoxItselfReleasesAllAndOnOtherPartsKeepsIt)
{
    CGUIListBox* pk = RowBox(true, false);
    CGUIObject* pkExtra = new CGUIObject(nullptr, 0, 0, 100, 20, ID(60));
    // AddObject puts the object into the container but not into the item list.
    pk->AddObject(pkExtra);
    ASSERT_EQ(pkExtra->GetParent(), pk->GetContainer());
    EXPECT_EQ(pk->GetItemCount(), 6u) << "an object added is no item";
    Refresh();
    ClickRow(1);
    ClickRow(3);
    Notified();
    ClickRow(6);  // the object in the container, below the items
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{1, 3}));
    EXPECT_EQ(Notified(), 0u);
    // y 190 lies below the extra object, which ends at 150, yet inside the box, which ends at 210.
    // The click lands on the box itself and releases both rows.
    ClickWith(50, 190);  // the list box's own background
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{}));
    EXPECT_EQ(Notified(), 1u);
    pk->ReleaseAllSelection();
    EXPECT_EQ(Notified(), 0u) << "an empty selection notifies nothing";
}

TEST_F(GUIListBoxSelectionTest, SelectionOperationsAtTheirLimits)
{
    CGUIListBox* pk = RowBox(false, false);
    CTraceCapture kTrace;
    pk->SetSelection(6);
    // Index 6 equals the item count. The call traces this debug line and leaves nothing selected.
    EXPECT_EQ(kTrace.Count("DEBUG: CGUIListBox::SetSelection: The uiIndex is beyond the list index.\n"), 1u);
    EXPECT_EQ(pk->GetSelection(), -1);
    EXPECT_FALSE(pk->AddSelection(2)) << "single selection selects but says false";
    EXPECT_EQ(pk->GetSelection(), 2);
    pk->SetMultipleSelection(true);
    // Re-adding an already selected index and adding an index past the end both return false.
    EXPECT_FALSE(pk->AddSelection(2));
    EXPECT_FALSE(pk->AddSelection(9));
    EXPECT_TRUE(pk->AddSelection(4));
    Notified();
    // Releasing row 3, which is not selected, sends no notification.
    pk->ReleaseSelection(3);
    EXPECT_EQ(Notified(), 0u);
    pk->ReleaseSelection(2);
    EXPECT_EQ(Sel(*pk), (std::vector<uB_UInt>{4}));
    EXPECT_EQ(Notified(), 1u);
    // Removing an item marks the records for rebuilding.
    pk->RemoveItems(0, 0, true);
    // After item 0 is removed, the item that was at index 4 is at index 3, and its label is still
    // "4".
    EXPECT_EQ(Sel(*pk), (std::vector<uB_UInt>{3}));
    EXPECT_EQ(Utf8(pk->GetSelectedItemStr()), "4");
    // The container is no item, so SelectObject refuses it.
    EXPECT_FALSE(pk->SelectObject(pk->GetContainer()));
}

TEST_F(GUIListBoxSelectionTest, DraggingAFrameSelectsTheItemsUnderIt)
{
    CGUIListBox* pk = RowBox(true, true);
    pk->SetDraggedFrameBgColor(0x40FF0000u);
    Refresh();
    // The press falls in row 0 (10..30), and the drag ends at y 75 in row 3 (70..90). Every row in
    // between is selected.
    Mouse(ET_LBUTTONDOWN, 50, 25);
    DragTo(60, 50);
    DragTo(70, 75);
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{0, 1, 2, 3}));
    // The frame is drawn over the items, clipped to the clipper.
    Refresh();
    m_pkDraw->Take();
    // DoPostDraw draws the frame: the frame colour, then a fill from the press point to the
    // pointer, here 50,25 to 70,75.
    pk->DoPostDraw();
    const std::vector<std::string> akFrame = m_pkDraw->Take();
    ASSERT_FALSE(akFrame.empty());
    EXPECT_EQ(akFrame[0], "color 40FF0000");
    EXPECT_EQ(akFrame[1], "fill 50,25,70,75");
    // Past the list box the frame stops at the clipper.
    DragTo(300, 280);
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{0, 1, 2, 3, 4, 5}));
    m_pkDraw->Take();
    pk->DoPostDraw();
    const CGUIRect kClip = pk->GetClipper()->GetAbsRect();
    EXPECT_EQ(m_pkDraw->Take().at(1), "fill 50,25," + Num(kClip.GetX2()) + "," + Num(kClip.GetY2()));
    Mouse(ET_LBUTTONUP, 300, 280);
    m_pkDraw->Take();
    pk->DoPostDraw();
    // After the button is released, DoPostDraw draws nothing.
    EXPECT_TRUE(m_pkDraw->Take().empty()) << "the frame goes with the drag";
}

TEST_F(GUIListBoxSelectionTest, ASingleSelectionListDragsNoFrame)
{
    CGUIListBox* pk = RowBox(false, true);
    // DoDrag returns false in single selection.
    EXPECT_FALSE(pk->DoDrag(0, 10, 60, 60));
    Refresh();
    Mouse(ET_LBUTTONDOWN, 50, 25);
    DragTo(70, 75);
    m_pkDraw->Take();
    pk->DoPostDraw();
    EXPECT_TRUE(m_pkDraw->Take().empty());
    Mouse(ET_LBUTTONUP, 70, 75);
    // Dragging over rows selects at most one in single selection.
    EXPECT_LE(SelectedItems(*pk).size(), 1u);
}

// A drag that began on the scroll bar (either arrow, the slider) belongs to the bar: it neither
// shows a frame nor selects the items it passes over.
TEST_F(GUIListBoxSelectionTest, DraggingFromTheScrollBarDragsNoFrame)
{
    CGUIListBox* pk = RowBox(true, true);
    // Nine more rows bring the total to 15 rows of 20, that is 300. That exceeds the 200-high box,
    // so the bar shows.
    for (int i = 6; i < 15; ++i)
        Item(pk, 100, 20, std::to_string(i).c_str(), 40 + i);
    pk->SetDraggedFrameBgColor(0x40FF0000u);
    Refresh();
    const CGUIScrollBar* pkBar = pk->GetVerticalScrollbar();
    ASSERT_NE(pkBar, nullptr);
    ASSERT_FALSE(pkBar->IsInvisible());
    const CGUIObject* apkParts[] = {pkBar->GetUpLeftButton(), pkBar->GetDownRightButton(), pkBar->GetSlider()};
    for (const CGUIObject* pkPart : apkParts)
    {
        ASSERT_NE(pkPart, nullptr);
        const CGUIRect kPart = pkPart->GetAbsRect();
        const int x = static_cast<int>(kPart.GetX1() + kPart.GetWidth() / 2);
        const int y = static_cast<int>(kPart.GetY1() + kPart.GetHeight() / 2);
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        // The hit test at the part's centre must reach the bar, or the drag would start on
        // something else.
        ASSERT_TRUE(pkBar->IsAncestorOf(Root().FindObject(x, y)));
        Mouse(ET_LBUTTONDOWN, x, y);
        DragTo(x - 20, y + 5);
        // The second move ends over row 0, so a frame drag would select something there.
        DragTo(20, 15);
        EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{}));
        m_pkDraw->Take();
        pk->DoPostDraw();
        for (const std::string& k : m_pkDraw->Take())
            EXPECT_NE(k, "color 40FF0000") << "no frame while the bar is dragged";
        Mouse(ET_LBUTTONUP, 20, 15);
        // The clock moves on so the next press is not taken as a double click.
        m_pkTimer->m_uiNow += 5000;
    }
}

TEST_F(GUIListBoxSelectionTest, HoveringSelectsWhileAtMostOneItemIsSelected)
{
    CGUIListBox* pk = RowBox(true, false);
    pk->SetSelectedByHighlighting(true);
    // Hovering at y 60 over row 2 selects it and gives it focus.
    MoveTo(50, 60);
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{2}));
    EXPECT_EQ(Handler().GetFocussedObject(), pk->GetItem(2));
    pk->AddSelection(4);
    MoveTo(50, 30);
    // With two items selected, moving over another row changes neither the selection nor, as the
    // check shows, the selected rows.
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{2, 4})) << "two selected: hovering changes nothing";
}

TEST_F(GUIListBoxSelectionTest, ArrowsAlongTheFlowGoOnToTheNextColumn)
{
    CGUIListBox* pk = Box(CGUIListBox::HOR_EXT, 100, 200);
    pk->SetUseKeyboard(true);
    for (int i = 0; i < 4; ++i)
        Item(pk, 30, 80, std::to_string(i).c_str(), 40 + i);
    Refresh();
    ASSERT_EQ(Places(*pk)[2], "30,0 30x80");
    KeyDown(GK_F1);  // the last input was a key, not the mouse
    ASSERT_TRUE(pk->GetItem(1)->RequestFocus());
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{1})) << "a focus not moved by the mouse selects";
    KeyDown(GK_DOWN);
    // Down from item 1, the last in its column, moves the focus and the selection to item 2 at the
    // top of the next column.
    EXPECT_EQ(Handler().GetFocussedObject(), pk->GetItem(2));
    EXPECT_EQ(SelectedItems(*pk), (std::vector<uB_UInt>{2}));
    KeyDown(GK_UP);
    EXPECT_EQ(Handler().GetFocussedObject(), pk->GetItem(1));
    // Left returns false here, and so does any key once the keyboard option is off.
    EXPECT_FALSE(pk->DoKeyDown(GK_LEFT, 0));
    pk->SetUseKeyboard(false);
    EXPECT_FALSE(pk->DoKeyDown(GK_DOWN, 0));

    // FocusAny goes to the last-selected item.
    pk->SetUseKeyboard(true);
    pk->SetMultipleSelection(true);
    pk->AddSelection(3);
    // Focus is moved to an object outside the box first. FocusAny then has to choose an item, and
    // it picks item 3, the last one selected.
    ASSERT_TRUE(m_pkOtherFocus()->RequestFocus());
    EXPECT_TRUE(pk->FocusAny());
    EXPECT_EQ(Handler().GetFocussedObject(), pk->GetItem(3));
}
}  // namespace
