// CGUIListBox: items, arrangement in rows or columns, background and drag frame, and the list box's stream record.
#include "Control/GUIListBox.h"

#include "Control/GUIListItem.h"
#include "Control/GUIScrollBar.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"
#include "Layouter/GUILayoutHelper.h"
#include "Utils/GUITrace.h"

#include <algorithm>

namespace
{
const uB_Char* const cpcListBoxTag = "GUIListBox";
const uB_UInt cuiListBoxClassVersion = 5;
const uB_UInt cuiListBoxMinClassVersion = 0;

CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

}  // namespace

// Each constructor ends in Init, so the colour slots, the clipper and container state and the XML
// tag are set up the same way whichever constructor runs.
CGUIListBox::CGUIListBox() : CGUIScrollView()
{
    Init();
}

// The mode and the multiple-selection flag are set in the initialiser list, before Init runs.
CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                         const uB_Value& vWidth, const uB_Value& vHeight, Mode_t eMode, uB_Bool bMultipleSelection,
                         const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, vX, vY, vWidth, vHeight, eID), m_eMode(eMode), m_bMultipleSelection(bMultipleSelection)
{
    Init();
}

CGUIListBox::CGUIListBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, Mode_t eMode,
                         uB_Bool bMultipleSelection, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, kRect, eID), m_eMode(eMode), m_bMultipleSelection(bMultipleSelection)
{
    Init();
}

CGUIListBox::~CGUIListBox()
{
    // The tree deletes the items; they must not report to a list box that is going.
    m_kItemList.clear();
    m_kSelIndexList.clear();
    m_kSelStringList.clear();
}

// Registers the background and dragged-frame colour slots with values from the global properties,
// enables the clipper and container when they exist, and sets the XML tag.
void CGUIListBox::Init()
{
    const CGUIProperties& rkProps = Manager().GetProperties();
    AddColorProperty(INDEX_COLOR_BACKGROUND, false, rkProps.GetGlobalColorProperty(GUI_PROP_DEFAULT_FOREGROUND_COLOR),
                     GUI_PROP_DEFAULT_FOREGROUND_COLOR);
    AddColorProperty(INDEX_COLOR_DRAGGEDFRAME, false,
                     rkProps.GetGlobalColorProperty(GUI_PROP_LISTBOX_DRAGGED_FRAME_COLOR),
                     GUI_PROP_LISTBOX_DRAGGED_FRAME_COLOR);
    // An empty frame means DoPostDraw draws nothing.
    m_kSelectionFrame = CGUIRect(0, 0, 0, 0);
    // Cursor shared by GetItem and GetNextItem.
    m_uiCurAccessedItem = 0;
    if (m_pkClipper != nullptr)
        m_pkClipper->SetDisabled(false);
    if (GetContainer() != nullptr)
        GetContainer()->SetDisabled(false);
    SetXMLTag(cpcListBoxTag);
}

// ---------------------------------------------------------------------------------------------
// Items

uB_Bool CGUIListBox::AddObject(CGUIObject* pkObject)
{
    if (!CGUIScrollView::AddObject(pkObject))
        return false;
    // While a stream is read the flags are not known yet (unifying would resize the items for
    // good); the list is arranged once the record is complete.
    if (!m_bReadingStream)
        AdjustArrangement();
    return true;
}

// Unlike the other overload, this one ignores m_bReadingStream and arranges only when the caller
// asks.
uB_Bool CGUIListBox::AddObject(CGUIListItem* pkObject, const uB_Bool& bAutoArrange)
{
    if (!CGUIScrollView::AddObject(pkObject))
        return false;
    if (bAutoArrange)
        AdjustArrangement();
    return true;
}

// Puts the item into the container tree through AddObject and also records it in m_kItemList,
// which is what the index-based methods use.
uB_Bool CGUIListBox::AddItem(CGUIListItem* pkItem, uB_Bool bIsAutoAdjustArrange)
{
    if (pkItem == nullptr)
        return false;
    if (!AddObject(pkItem, bIsAutoAdjustArrange))
        return false;
    m_kItemList.push_back(pkItem);
    // The new item takes the selected colour of the first item. For the very first item, front()
    // is the item itself, so it keeps its own colour.
    pkItem->SetSelectedColor(m_kItemList.front()->GetSelectedColor());
    if (bIsAutoAdjustArrange)
        AdjustArrangement();
    InvalidateArea();
    return true;
}

// Called from the item's destructor. It only drops the pointer and deletes nothing. Marking the
// records dirty makes the next selection query rebuild them from the remaining items. An item that
// is not in the list is ignored.
void CGUIListBox::ForgetItem(const CGUIListItem* pkItem)
{
    const auto it = std::find(m_kItemList.begin(), m_kItemList.end(), pkItem);
    if (it == m_kItemList.end())
        return;
    m_kItemList.erase(it);
    m_bIndexStringListDirty = true;
}

// Returns false for null or for an item this list box does not hold.
uB_Bool CGUIListBox::RemoveItem(CGUIListItem* pItem, uB_Bool bIsAutoAdjustArrange)
{
    const auto it = std::find(m_kItemList.begin(), m_kItemList.end(), pItem);
    if (pItem == nullptr || it == m_kItemList.end())
        return false;
    m_bIndexStringListDirty = true;
    // Erasing before the delete means the ForgetItem call from the item's destructor finds nothing
    // left to remove.
    m_kItemList.erase(it);
    CGUIScrollView::RemoveObject(pItem);
    delete pItem;
    InvalidateArea();
    if (bIsAutoAdjustArrange)
        AdjustArrangement();
    return true;
}

// The range is inclusive and the end is clamped to the last item. For example, with 5 items
// RemoveItems(3, 10) removes items 3 and 4. A start past the end, or a start above the end,
// changes nothing and returns false.
uB_Bool CGUIListBox::RemoveItems(uB_UInt uiStartIndex, uB_UInt uiEndIndex, uB_Bool bIsAutoAdjustArrange)
{
    const uB_UInt uiCount = GetItemCount();
    if (uiCount == 0 || uiStartIndex >= uiCount || uiStartIndex > uiEndIndex)
        return false;
    uiEndIndex = std::min(uiEndIndex, uiCount - 1);
    // The pointers are copied and erased from the list first, so destructors calling ForgetItem
    // never change the list while the loop deletes.
    const std::vector<CGUIListItem*> akGoing(m_kItemList.begin() + uiStartIndex,
                                             m_kItemList.begin() + uiEndIndex + 1);
    m_kItemList.erase(m_kItemList.begin() + uiStartIndex, m_kItemList.begin() + uiEndIndex + 1);
    for (CGUIListItem* pkItem : akGoing)
    {
        CGUIScrollView::RemoveObject(pkItem);
        delete pkItem;
    }
    m_bIndexStringListDirty = true;
    InvalidateArea();
    if (bIsAutoAdjustArrange)
        AdjustArrangement();
    return true;
}

void CGUIListBox::DeleteAllItems()
{
    if (m_kItemList.empty())
        return;
    // Swapping empties m_kItemList before any delete, so each item's ForgetItem finds nothing. The
    // selection records are then cleared directly instead of being marked dirty.
    std::vector<CGUIListItem*> akGoing;
    akGoing.swap(m_kItemList);
    for (CGUIListItem* pkItem : akGoing)
        delete pkItem;
    m_kSelIndexList.clear();
    m_kSelStringList.clear();
    InvalidateArea();
}

// An index out of range returns null and leaves the cursor where it was. A valid index moves the
// cursor, so GetItem(2) followed by GetNextItem() returns item 3.
CGUIListItem* CGUIListBox::GetItem(uB_UInt uiIndex)
{
    if (uiIndex >= m_kItemList.size())
        return nullptr;
    m_uiCurAccessedItem = uiIndex;
    return m_kItemList[uiIndex];
}

CGUIListItem* CGUIListBox::GetNextItem()
{
    // At the last item, or with an empty list, this returns null and the cursor stays put.
    if (m_uiCurAccessedItem + 1 >= m_kItemList.size())
        return nullptr;
    return m_kItemList[++m_uiCurAccessedItem];
}

// True only for objects that are direct entries of m_kItemList, not for their children.
uB_Bool CGUIListBox::IsObjectAnItemInList(const CGUIObject* pObj) const
{
    return GetItemIndexOfObject(pObj) >= 0;
}

uB_Int CGUIListBox::GetItemIndexOfObject(const CGUIObject* pObj) const
{
    for (size_t i = 0; i < m_kItemList.size(); ++i)
        if (m_kItemList[i] == pObj)
            return static_cast<uB_Int>(i);
    return -1;
}

// Exact match on label text, first match wins. Items with no label or no text are skipped, and -1
// means no match.
uB_Int CGUIListBox::FindItem(const uB_String& kItemStr) const
{
    for (size_t i = 0; i < m_kItemList.size(); ++i)
    {
        const CGUIText* pkText = m_kItemList[i]->GetLabel();
        if (pkText != nullptr && pkText->GetText() != nullptr && *pkText->GetText() == kItemStr)
            return static_cast<uB_Int>(i);
    }
    return -1;
}

// An item whose text starts with the search string is returned at once. Otherwise the item with
// the earliest match position wins, and ties go to the lower index. For example, labels "xxab" and
// "xab" searched for "ab" give positions 2 and 1, so the result is index 1.
uB_Int CGUIListBox::FindItemBySubstring(const uB_String& kSearchString) const
{
    uB_Int iBest = -1;
    uB_UInt uiBestPos = uB_String::npos;
    for (size_t i = 0; i < m_kItemList.size(); ++i)
    {
        const CGUIText* pkText = m_kItemList[i]->GetLabel();
        if (pkText == nullptr || pkText->GetText() == nullptr)
            continue;
        const uB_UInt uiPos = pkText->GetText()->Find(kSearchString, 0);
        if (uiPos == 0)
            return static_cast<uB_Int>(i);
        if (uiPos != uB_String::npos && uiPos < uiBestPos)
        {
            uiBestPos = uiPos;
            iBest = static_cast<uB_Int>(i);
        }
    }
    return iBest;
}

// Affects only the current items. Items added later copy the first item's colour in AddItem, so
// they follow along.
void CGUIListBox::SetItemSelectedColor(uB_UInt uiItemSelectedColor)
{
    for (CGUIListItem* pkItem : m_kItemList)
        pkItem->SetSelectedColor(uiItemSelectedColor);
}

// ---------------------------------------------------------------------------------------------
// Arrangement

void CGUIListBox::SetWidth(const uB_Value& vWidth)
{
    // Returning when the width is unchanged avoids a needless re-arrangement.
    if (vWidth == GetWidth())
        return;
    CGUIScrollView::SetWidth(vWidth);
    AdjustArrangement();
}

void CGUIListBox::SetHeight(const uB_Value& vHeight)
{
    if (vHeight == GetHeight())
        return;
    CGUIScrollView::SetHeight(vHeight);
    AdjustArrangement();
}

// The area is the list box's own size in local coordinates. When asked, it is shrunk by the scroll
// bar's thickness across the extending direction. For example, in VER_EXT with width 200 and a
// 16-wide vertical bar, X2 goes from 200 to 184.
void CGUIListBox::ArrangeOnce(uB_Bool bLeaveRoomForScrollBar)
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer == nullptr)
        return;
    CGUIRect kArea(0, 0, GetWidth(), GetHeight());
    if (bLeaveRoomForScrollBar && m_eMode == VER_EXT && m_pkVerScrollBar != nullptr)
        kArea.SetX2(kArea.GetX2() - m_pkVerScrollBar->GetWidth());
    if (bLeaveRoomForScrollBar && m_eMode == HOR_EXT && m_pkHorScrollBar != nullptr)
        kArea.SetY2(kArea.GetY2() - m_pkHorScrollBar->GetHeight());
    CGUILayoutHelper::AdjustListArrangement(pkContainer, kArea, m_bUnifyItemSize,
                                            m_eMode == VER_EXT ? CGUILayoutHelper::LIST_ALIGN_HORIZONTAL
                                                               : CGUILayoutHelper::LIST_ALIGN_VERTICAL);
}

// Modes other than VER_EXT and HOR_EXT only refresh the scroll bars. The two extending modes do a
// first pass over the full area. If that pass makes the bar in the extending direction visible,
// they arrange again leaving room for the bar and refresh the bars once more, because the narrower
// area can change the content extent.
void CGUIListBox::AdjustArrangement()
{
    if (m_eMode != VER_EXT && m_eMode != HOR_EXT)
    {
        AdjustScrollBars();
        return;
    }
    ArrangeOnce(false);
    AdjustScrollBars();
    const CGUIScrollBar* pkBar = m_eMode == VER_EXT ? m_pkVerScrollBar : m_pkHorScrollBar;
    if (pkBar != nullptr && !pkBar->IsInvisible())
    {
        ArrangeOnce(true);
        AdjustScrollBars();
    }
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Drawing

uB_Bool CGUIListBox::DoDraw()
{
    // Fills the whole absolute rectangle with the background slot's colour before the children
    // draw.
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    GUIControlHelpers::SetScaledForeground(rkGfx, GetColorValue(INDEX_COLOR_BACKGROUND));
    rkGfx.FilledRect(GetAbsRect());
    return true;
}

uB_Bool CGUIListBox::DoPostDraw()
{
    // The drag frame is drawn only in multiple-selection mode and only while it has area. Drawing
    // it in the post-draw step puts it over the items.
    if (m_bMultipleSelection && m_kSelectionFrame.GetWidth() > 0 && m_kSelectionFrame.GetHeight() > 0)
    {
        CGfxWrap& rkGfx = Manager().GetGfxWrap();
        GUIControlHelpers::SetScaledForeground(rkGfx, GetColorValue(INDEX_COLOR_DRAGGEDFRAME));
        rkGfx.FilledRect(m_kSelectionFrame);
    }
    CGUIScrollView::DoPostDraw();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Streams

void CGUIListBox::WriteToStream(uB_Bool bWriteClassID)
{
    // Header, then the scroll view part, then the list box fields between opening and closing
    // comment tags. The field order here must match the version-5 branch of ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_LISTBOX, cuiListBoxClassVersion);
    CGUIScrollView::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcListBoxTag);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_BACKGROUND), "BackgroundColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_DRAGGEDFRAME), "DraggedFrameColor");
    rkWriter.WriteBool(m_bUnifyItemSize, "UnifyItemSize");
    rkWriter.WriteBool(m_bMultipleSelection, "MultiSelection");
    rkWriter.WriteBool(m_bUseKeyboard, "UseKeyboard");
    rkWriter.WriteBool(m_bSelectedByHighlighting, "HoverSelection");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eMode), "DemonstrationMode");
    rkWriter.WriteCommentTag(uB_String("/") + cpcListBoxTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIListBox::ReadFromStream()
{
    // ReadFromStream branches on versions 2, 4 and 5 of the record.
    const uB_UInt uiVersion = ReadStreamingHeader(cuiListBoxClassVersion, cuiListBoxMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The children go with the scroll view part; the list must not point at them meanwhile.
    m_kItemList.clear();
    // Version 5 records use the current field names and include UseKeyboard. Older records use the
    // former names, carry UnifyItemSize only in version 4, and never set m_bUseKeyboard, which
    // then keeps its current value.
    const auto ReadFields = [&]() {
        const uB_Bool bCurrent = uiVersion >= 5;
        GUIControlHelpers::ReadColorSlot(*this, INDEX_COLOR_BACKGROUND, "BackgroundColor", uiVersion, 3);
        GUIControlHelpers::ReadColorSlot(*this, INDEX_COLOR_DRAGGEDFRAME,
                                         bCurrent ? "DraggedFrameColor" : "BackgroundColorOfDraggedFrame", uiVersion, 3);
        if (bCurrent)
        {
            m_bUnifyItemSize = rkReader.ReadBool("UnifyItemSize");
            m_bMultipleSelection = rkReader.ReadBool("MultiSelection");
            m_bUseKeyboard = rkReader.ReadBool("UseKeyboard");
            m_bSelectedByHighlighting = rkReader.ReadBool("HoverSelection");
        }
        else
        {
            m_bMultipleSelection = rkReader.ReadBool("IsMultipleSelection");
            if (uiVersion == 4)
                m_bUnifyItemSize = rkReader.ReadBool("UnifyItemSize");
            m_bSelectedByHighlighting = rkReader.ReadBool("SelectedByHighlighting");
        }
        const uB_Int iMode = rkReader.ReadInt("DemonstrationMode");
        // Any value other than VER_EXT or HOR_EXT makes AdjustArrangement only refresh the scroll
        // bars.
        m_eMode = static_cast<Mode_t>(iMode);
    };
    // While the guard lives, AddObject(CGUIObject*) skips arranging. Its destructor clears the
    // flag even if reading leaves early.
    struct ReadingGuard_t
    {
        uB_Bool& rbFlag;
        explicit ReadingGuard_t(uB_Bool& rb) : rbFlag(rb) { rbFlag = true; }
        ~ReadingGuard_t() { rbFlag = false; }
    } kGuard(m_bReadingStream);
    // From version 2 on, the base part comes first and the list box fields follow inside comment
    // tags. Older records put the list box fields, without tags, before the base part.
    if (uiVersion >= 2)
    {
        CGUIScrollView::ReadFromStream();
        rkReader.DeleteCommentTag(cpcListBoxTag);
        ReadFields();
        rkReader.DeleteCommentTag(uB_String("/") + cpcListBoxTag);
    }
    else
    {
        ReadFields();
        CGUIScrollView::ReadFromStream();
    }
    // Cleared here, before the guard goes out of scope, so that the AdjustArrangement at the end
    // is not blocked.
    m_bReadingStream = false;
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer == nullptr)
        return;
    // The item list is rebuilt from the container's direct children that are list items, in child
    // order. The find check keeps each item only once.
    m_kItemList.clear();
    for (uB_UInt i = 0; i < pkContainer->GetNumberOfChildren(); ++i)
    {
        CGUIListItem* pkItem = dynamic_cast<CGUIListItem*>(pkContainer->GetChild(i));
        if (pkItem != nullptr && std::find(m_kItemList.begin(), m_kItemList.end(), pkItem) == m_kItemList.end())
            m_kItemList.push_back(pkItem);
    }
    // The cursor is reset, and the items are arranged now that the flags have been read.
    m_uiCurAccessedItem = 0;
    AdjustArrangement();
}

// ---------------------------------------------------------------------------------------------
// Selection

namespace
{
// Gives an empty string for items with no label or no text.
uB_String ItemText(const CGUIListItem* pkItem)
{
    const CGUIText* pkText = pkItem->GetLabel();
    return pkText != nullptr && pkText->GetText() != nullptr ? *pkText->GetText() : uB_String();
}

// A null event counts as no modifier keys.
void ModifiersOf(const CGUIEvent* pkEvent, uB_Bool& bShift, uB_Bool& bControl)
{
    const uB_UInt uiModifiers = pkEvent != nullptr ? pkEvent->GetModifiers() : 0;
    bShift = (uiModifiers & CGUIEvent::GKM_SHIFT) != 0;
    bControl = (uiModifiers & CGUIEvent::GKM_CONTROL) != 0;
}
}  // namespace

// Rebuilds both records from each item's IsSelected flag, but only when marked dirty. Indices come
// out ascending, with one label string per index.
void CGUIListBox::RegenerateIndexStringList()
{
    if (!m_bIndexStringListDirty)
        return;
    m_kSelIndexList.clear();
    m_kSelStringList.clear();
    for (size_t i = 0; i < m_kItemList.size(); ++i)
    {
        if (!m_kItemList[i]->IsSelected())
            continue;
        const uB_UInt uiIndex = static_cast<uB_UInt>(i);
        if (std::find(m_kSelIndexList.begin(), m_kSelIndexList.end(), uiIndex) == m_kSelIndexList.end())
            m_kSelIndexList.push_back(uiIndex);
        m_kSelStringList.push_back(ItemText(m_kItemList[i]));
    }
    m_bIndexStringListDirty = false;
}

// Returns the first recorded index. Right after a rebuild that is the lowest selected index. After
// SetSelection or AddSelection it is the earliest one added that is still selected: select 5, then
// add 2, and this returns 5. UpdateSelection uses it as the Shift anchor.
uB_Int CGUIListBox::GetSelection()
{
    RegenerateIndexStringList();
    return m_kSelIndexList.empty() ? -1 : static_cast<uB_Int>(m_kSelIndexList.front());
}

std::vector<uB_UInt> CGUIListBox::GetSelectionIndexList()
{
    RegenerateIndexStringList();
    return m_kSelIndexList;
}

// The result is empty both when nothing is selected and when the selected item has no label text.
uB_String CGUIListBox::GetSelectedItemStr()
{
    RegenerateIndexStringList();
    return m_kSelStringList.empty() ? uB_String() : m_kSelStringList.front();
}

std::vector<uB_String> CGUIListBox::GetSelectedItemsStrList()
{
    RegenerateIndexStringList();
    return m_kSelStringList;
}

// With the keyboard in use, or in single-selection mode, the clicked item replaces the selection.
// In multiple selection without the keyboard, the item's state is toggled instead. An index out of
// range is logged and nothing is notified.
void CGUIListBox::SetSelection(uB_UInt uiIndex)
{
    if (uiIndex >= m_kItemList.size())
    {
        GUI_LOG_DEBUG("CGUIListBox::SetSelection: The uiIndex is beyond the list index.\n");
        return;
    }
    CGUIListItem* pkItem = m_kItemList[uiIndex];
    uB_Bool bSelected = true;
    // One notification for the whole change, the release included.
    if (m_bUseKeyboard || !m_bMultipleSelection)
        ReleaseAll(false);
    else
        bSelected = !pkItem->IsSelected();
    // After ReleaseAll this does nothing, since ReleaseAll clears the dirty flag. In the toggle
    // case it brings the records up to date before they are edited.
    RegenerateIndexStringList();
    pkItem->SetSelected(bSelected);
    if (bSelected)
    {
        m_kSelIndexList.push_back(uiIndex);
        m_kSelStringList.push_back(ItemText(pkItem));
    }
    else
    {
        m_kSelIndexList.erase(std::remove(m_kSelIndexList.begin(), m_kSelIndexList.end(), uiIndex),
                              m_kSelIndexList.end());
        // Strings are matched by text, so with duplicate labels the first equal entry is the one
        // removed.
        const auto it = std::find(m_kSelStringList.begin(), m_kSelStringList.end(), ItemText(pkItem));
        if (it != m_kSelStringList.end())
            m_kSelStringList.erase(it);
    }
    m_kSelectedIndexSubject.NotifyObservers(this);
}

// In single-selection mode the call falls back to SetSelection and returns false even though the
// selection changed. An index out of range, or one already selected, returns false without
// notifying.
uB_Bool CGUIListBox::AddSelection(uB_UInt uiIndex)
{
    if (!m_bMultipleSelection)
    {
        SetSelection(uiIndex);
        return false;
    }
    RegenerateIndexStringList();
    if (uiIndex >= m_kItemList.size() ||
        std::find(m_kSelIndexList.begin(), m_kSelIndexList.end(), uiIndex) != m_kSelIndexList.end())
        return false;
    m_kItemList[uiIndex]->SetSelected(true);
    m_kSelIndexList.push_back(uiIndex);
    m_kSelStringList.push_back(ItemText(m_kItemList[uiIndex]));
    m_kSelectedIndexSubject.NotifyObservers(this);
    return true;
}

// Does nothing, and notifies nobody, for an index out of range or one that is not selected.
void CGUIListBox::ReleaseSelection(uB_UInt uiIndex)
{
    RegenerateIndexStringList();
    const auto itIndex = std::find(m_kSelIndexList.begin(), m_kSelIndexList.end(), uiIndex);
    if (uiIndex >= m_kItemList.size() || itIndex == m_kSelIndexList.end())
        return;
    m_kSelIndexList.erase(itIndex);
    CGUIListItem* pkItem = m_kItemList[uiIndex];
    pkItem->SetSelected(false);
    const auto itText = std::find(m_kSelStringList.begin(), m_kSelStringList.end(), ItemText(pkItem));
    if (itText != m_kSelStringList.end())
        m_kSelStringList.erase(itText);
    m_kSelectedIndexSubject.NotifyObservers(this);
}

// This public form notifies observers. SetSelection uses ReleaseAll(false) so that only one
// notification goes out.
void CGUIListBox::ReleaseAllSelection()
{
    ReleaseAll(true);
}

void CGUIListBox::ReleaseAll(uB_Bool bNotify)
{
    for (CGUIListItem* pkItem : m_kItemList)
        pkItem->SetSelected(false);
    m_kSelStringList.clear();
    // Records not rebuilt yet still say whether anything was selected.
    const uB_Bool bHadSelection = !m_kSelIndexList.empty();
    m_kSelIndexList.clear();
    // All items are now deselected and the records are empty, so they match and need no rebuild.
    m_bIndexStringListDirty = false;
    if (bHadSelection && bNotify)
        m_kSelectedIndexSubject.NotifyObservers(this);
}

// Only direct list items are selected. Any other object returns false.
uB_Bool CGUIListBox::SelectObject(const CGUIObject* pObj)
{
    const uB_Int iIndex = GetItemIndexOfObject(pObj);
    if (iIndex < 0)
        return false;
    SetSelection(static_cast<uB_UInt>(iIndex));
    return true;
}

// Focuses the most recently recorded selected item. The bounds check guards against a recorded
// index that the list no longer covers.
uB_Bool CGUIListBox::RequestFocusForSelection()
{
    RegenerateIndexStringList();
    if (m_kSelIndexList.empty() || m_kSelIndexList.back() >= m_kItemList.size())
        return false;
    return m_kItemList[m_kSelIndexList.back()]->RequestFocus();
}

// With no selection the base focus behaviour applies. Otherwise focus goes to the selection.
uB_Bool CGUIListBox::FocusAny()
{
    if (GetSelection() < 0)
        return CGUIScrollView::FocusAny();
    return RequestFocusForSelection();
}

// An object outside the list box clears the selection. With the keyboard in use, Control toggles
// the clicked item and Shift selects from the anchor to the clicked item. Otherwise the clicked
// item is selected through SelectObject, which ignores descendants that are not list items.
void CGUIListBox::UpdateSelection(const CGUIObject* pkObject, const CGUIEvent* pkEvent)
{
    uB_Bool bShift = false;
    uB_Bool bControl = false;
    ModifiersOf(pkEvent, bShift, bControl);
    if (pkObject == nullptr || !pkObject->IsDescendantOf(this))
    {
        ReleaseAllSelection();
        return;
    }
    const uB_Int iIndex = GetItemIndexOfObject(pkObject);
    if (m_bUseKeyboard && bControl)
    {
        if (iIndex >= 0)
        {
            RegenerateIndexStringList();
            const uB_UInt uiIndex = static_cast<uB_UInt>(iIndex);
            if (std::find(m_kSelIndexList.begin(), m_kSelIndexList.end(), uiIndex) != m_kSelIndexList.end())
                ReleaseSelection(uiIndex);
            else
                AddSelection(uiIndex);
        }
    }
    else if (m_bUseKeyboard && bShift)
    {
        // Example: anchor 5 and click on 2. The selection is released, then items 5, 4, 3 and 2
        // are added in that order, so 5 stays the anchor. Without an anchor nothing changes. In
        // single-selection mode each AddSelection replaces the last, leaving only the clicked item
        // selected.
        const uB_Int iAnchor = GetSelection();
        if (iAnchor >= 0 && iIndex >= 0)
        {
            ReleaseAllSelection();
            const uB_Int iStep = iAnchor <= iIndex ? 1 : -1;
            for (uB_Int i = iAnchor;; i += iStep)
            {
                AddSelection(static_cast<uB_UInt>(i));
                if (i == iIndex)
                    break;
            }
        }
    }
    else
    {
        SelectObject(pkObject);
    }
    InvalidateArea();
}

// ---------------------------------------------------------------------------------------------
// Pointer, focus and keys

uB_Bool CGUIListBox::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // The press point becomes the fixed corner of the drag frame.
    m_vAbsXPosClickPoint = vAbsX;
    m_vAbsYPosClickPoint = vAbsY;
    return true;
}

// Selection follows the object that received the press, with the modifiers of the current event.
// The drag frame is cleared afterwards.
uB_Bool CGUIListBox::DoClick(const uB_Value&, const uB_Value&)
{
    const CGUIEventHandler& rkHandler = Manager().GetEventHandler();
    UpdateSelection(rkHandler.GetPressedObject(), rkHandler.GetCurrentEvent());
    m_kSelectionFrame = CGUIRect(0, 0, 0, 0);
    return false;
}

// Works only in multiple-selection mode. A drag that started on either scroll bar is left alone.
uB_Bool CGUIListBox::DoDrag(const uB_Value&, const uB_Value&, const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (!m_bMultipleSelection)
        return false;
    if (m_pkClipper == nullptr)
    {
        GUI_LOG_DEBUG("CGUIListBox::DoDrag: The clipper object is NULL.\n");
        return false;
    }
    const CGUIEventHandler& rkHandler = Manager().GetEventHandler();
    CGUIObject* pkDragged = rkHandler.GetDraggedObject();
    if ((m_pkHorScrollBar != nullptr && m_pkHorScrollBar->IsAncestorOf(pkDragged)) ||
        (m_pkVerScrollBar != nullptr && m_pkVerScrollBar->IsAncestorOf(pkDragged)))
        return false;
    // Corners ordered here: a rectangle built the wrong way round counts as empty.
    CGUIRect kFrame(std::min(vAbsX, m_vAbsXPosClickPoint), std::min(vAbsY, m_vAbsYPosClickPoint),
                    std::max(vAbsX, m_vAbsXPosClickPoint), std::max(vAbsY, m_vAbsYPosClickPoint));
    // Clipping to the clipper keeps the frame inside the visible area.
    kFrame.InterSect(m_pkClipper->GetAbsRect());
    m_kSelectionFrame = kFrame;
    // While the pointer is still over the dragged object itself, and that object is not the
    // container, the frame is stored but no items are selected and nothing is repainted.
    if (FindObject(vAbsX, vAbsY) == pkDragged && pkDragged != GetContainer())
        return false;
    if (m_bUseKeyboard)
    {
        uB_Bool bShift = false;
        uB_Bool bControl = false;
        ModifiersOf(rkHandler.GetCurrentEvent(), bShift, bControl);
        DragAndSelectItems(bShift, bControl);
    }
    m_pkClipper->InvalidateArea();
    return true;
}

// Without Shift or Control the current selection is replaced. Items are scanned in list order, and
// the scan stops at the first item lying past the frame's far edge: past Y2 in VER_EXT, past X2
// otherwise. For example, a frame ending at y 120 stops at an item starting at y 130. This relies
// on the items being ordered along that axis.
void CGUIListBox::DragAndSelectItems(uB_Bool bShiftPressed, uB_Bool bCtrlPressed)
{
    if (m_kItemList.empty())
        return;
    RegenerateIndexStringList();
    if (!m_kSelIndexList.empty() && !bShiftPressed && !bCtrlPressed)
        ReleaseAllSelection();
    for (size_t i = 0; i < m_kItemList.size(); ++i)
    {
        const CGUIRect kItem = m_kItemList[i]->GetAbsRect();
        if (kItem.Overlaps(m_kSelectionFrame))
        {
            AddSelection(static_cast<uB_UInt>(i));
            continue;
        }
        const uB_Bool bBeyond = m_eMode == VER_EXT ? kItem.GetY1() > m_kSelectionFrame.GetY2()
                                                   : kItem.GetX1() > m_kSelectionFrame.GetX2();
        if (bBeyond)
            break;
    }
}

// Clears the frame and repaints the clipper so the frame disappears.
uB_Bool CGUIListBox::DoDragEnd(const uB_Value&, const uB_Value&)
{
    m_kSelectionFrame = CGUIRect(0, 0, 0, 0);
    if (m_pkClipper != nullptr)
        m_pkClipper->InvalidateArea();
    return true;
}

// Hover selection happens only when enabled and when at most one item is selected, so hovering
// never replaces a multiple selection. Focus is requested even when the highlighted object is not
// an item.
uB_Bool CGUIListBox::DoMouseEnter(const uB_Value&, const uB_Value&)
{
    if (!m_bSelectedByHighlighting)
        return false;
    RegenerateIndexStringList();
    if (m_kSelIndexList.size() > 1)
        return false;
    const uB_Int iIndex = GetItemIndexOfObject(Manager().GetEventHandler().GetHighlightedObject());
    if (iIndex >= 0)
        SetSelection(static_cast<uB_UInt>(iIndex));
    RequestFocusForSelection();
    return true;
}

// Only focus changes not caused by the mouse update the selection here, before the base handling
// runs.
void CGUIListBox::GetFocus()
{
    const CGUIEventHandler& rkHandler = Manager().GetEventHandler();
    if (!rkHandler.MouseWasUsed())
        UpdateSelection(rkHandler.GetFocussedObject(), rkHandler.GetCurrentEvent());
    CGUIScrollView::GetFocus();
}

// Only Up and Down in HOR_EXT, and Left and Right in VER_EXT, are handled. Other keys return
// false. If the four-way move leaves the focus where it was, focus steps to the next or previous
// item in order instead. Handled keys return true even when the focus could not move.
uB_Bool CGUIListBox::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const uB_UInt&)
{
    if (!m_bUseKeyboard)
        return false;
    CGUIObject::FourWayFocus_t eDirection;
    uB_Bool bForward = true;
    if (m_eMode == HOR_EXT && eKeyID == GK_DOWN)
        eDirection = FOCUS_DOWN;
    else if (m_eMode == HOR_EXT && eKeyID == GK_UP)
        eDirection = FOCUS_UP, bForward = false;
    else if (m_eMode == VER_EXT && eKeyID == GK_LEFT)
        eDirection = FOCUS_LEFT, bForward = false;
    else if (m_eMode == VER_EXT && eKeyID == GK_RIGHT)
        eDirection = FOCUS_RIGHT;
    else
        return false;
    const CGUIEventHandler& rkHandler = Manager().GetEventHandler();
    CGUIObject* pkBefore = rkHandler.GetFocussedObject();
    if (CGUI::IsCreated())
        CGUI::GetInstance().FourWayFocusNext(eDirection);
    CGUIObject* pkNow = rkHandler.GetFocussedObject();
    // At the end of a row or column the focus goes on to the next item in order.
    if (pkNow != nullptr && pkNow == pkBefore)
    {
        if (bForward)
            pkNow->FocusNext(nullptr, false);
        else
            pkNow->FocusPrevious(nullptr, false);
    }
    return true;
}
