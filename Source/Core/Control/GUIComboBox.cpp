// CGUIComboBox: construction, entries, selection, values, sizes, opening and placing the list, and the combo box's stream record.
#include "Control/GUIComboBox.h"

#include "Control/GUIEditableText.h"
#include "Control/GUIListItem.h"
#include "Control/GUIScrollBar.h"
#include "DataPoolConnector.h"
#include "DataPoolEntry.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIControlHelpers_p.h"
#include "GUIDataPool.h"
#include "GUIEvent.h"
#include "GUIEventHandler.h"
#include "GUIMouseEvent.h"
#include "GUIFactoryManager.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "Layouter/GUILayoutHelper.h"
#include "Utils/GUITrace.h"

#include <algorithm>

namespace
{
const uB_Char* const cpcComboBoxTag = "GUIComboBox";
// ReadFromStream accepts versions 0 to 4. Below 2, the combo box fields come before the base
// record, only version 4 carries the selection, and the frame colour is read by version.
const uB_UInt cuiComboBoxClassVersion = 4;
const uB_UInt cuiComboBoxMinClassVersion = 0;
// The open list asks for room for this many entries.
const uB_UInt cuiVisibleEntries = 3;

// Shorthand for the component manager singleton, which supplies properties, graphics, the event,
// command and factory handlers.
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}
}  // namespace

CGUIComboBox::CGUIComboBox() : CGUICompositeObject()
{
    // No parts: the stream brings them (and building a list box needs a screen).
    InitFrameColor();
    SetXMLTag(cpcComboBoxTag);
}

CGUIComboBox::CGUIComboBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                           const uB_Value& vWidth, const uB_Value& vHeight, const uB_Value& vHeaderButtonWidth,
                           const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init(vHeaderButtonWidth);
}

CGUIComboBox::~CGUIComboBox()
{
    // Header events go to OnNotification, and unregistering here keeps them from reaching a
    // destroyed combo box. A null header is skipped.
    ObserveHeader(false);
    m_pkCommand = CGUICommandPtr();
}

void CGUIComboBox::InitFrameColor()
{
    // The frame colour follows the global default background colour property.
    AddColorProperty(INDEX_COLOR_FRAME, false,
                     Manager().GetProperties().GetGlobalColorProperty(GUI_PROP_DEFAULT_BACKGROUND_COLOR),
                     GUI_PROP_DEFAULT_BACKGROUND_COLOR);
}

void CGUIComboBox::Init(const uB_Value& vHeaderButtonWidth)
{
    InitFrameColor();
    // The header fills the whole starting area. The list sits below it, inset by the frame border
    // f on the left, right and top, with zero height and hidden until Open.
    const uB_Value f = m_vFrameBorderWidth;
    m_pkHeader = new CGUIComboBoxHeader(this, 0, 0, GetWidth(), GetHeight(), uB_String(), vHeaderButtonWidth, NO_HANDLE);
    ObserveHeader(true);
    m_pkListBox = new CGUIListBox(this, f, GetHeight() + f, GetWidth() - 2 * f, 0, CGUIListBox::VER_EXT, false,
                                  NO_HANDLE);
    // Only the scroll bar's arrow buttons are hidden; the bar itself stays.
    if (CGUIScrollBar* pkBar = m_pkListBox->GetVerticalScrollbar())
    {
        if (pkBar->GetUpLeftButton() != nullptr)
            pkBar->GetUpLeftButton()->SetInvisible(true);
        if (pkBar->GetDownRightButton() != nullptr)
            pkBar->GetDownRightButton()->SetInvisible(true);
    }
    // Selection follows highlighting and the list takes keyboard input. It starts hidden and never
    // shows a horizontal scroll bar.
    m_pkListBox->SetSelectedByHighlighting(true);
    m_pkListBox->SetStopFocus(true);
    m_pkListBox->SetUseKeyboard(true);
    m_pkListBox->SetInvisible(true);
    m_pkListBox->SetHorizontalScrollbarPolicy(CGUIScrollView::NEVER_VISIBLE);
    SetXMLTag(cpcComboBoxTag);
}

void CGUIComboBox::ObserveHeader(uB_Bool bObserve)
{
    if (m_pkHeader == nullptr)
        return;
    if (bObserve)
    {
        // The header's input started and finished events both reach OnNotification, which flips
        // m_bEditing on each. They must therefore be registered and removed as a pair.
        m_pkHeader->AddInputStartedObserver(this);
        m_pkHeader->AddInputFinishedObserver(this);
    }
    else
    {
        m_pkHeader->RemoveInputStartedObserver(this);
        m_pkHeader->RemoveInputFinishedObserver(this);
    }
}

void CGUIComboBox::RemoveObject(CGUIObject* pkObject)
{
    // Forgetting a removed header or list is why the other methods check these pointers for null
    // before use.
    CGUICompositeObject::RemoveObject(pkObject);
    if (pkObject != nullptr && pkObject == m_pkHeader)
        m_pkHeader = nullptr;
    if (pkObject != nullptr && pkObject == m_pkListBox)
        m_pkListBox = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Entries

uB_Bool CGUIComboBox::AddItem(CGUIListItem* pItem, uB_Bool bIsAutoAdjustArrange)
{
    // When this returns false the item was not added and stays with the caller. The text overload
    // deletes its own item in that case.
    if (pItem == nullptr)
        return false;
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        GUI_LOG_ERROR("CGUIComboBox::AddItem: The header or the list is not constructed.\n");
        return false;
    }
    // Entries are placed at x 0 and stretched to the list width, whatever width they came with.
    pItem->SetRelXPos(0);
    pItem->SetWidth(m_pkListBox->GetWidth());
    const uB_Bool bAdded = m_pkListBox->AddItem(pItem, bIsAutoAdjustArrange);
    // Resizing happens only when asked, so a caller adding many entries can pass false and adjust
    // once at the end.
    if (bAdded && bIsAutoAdjustArrange)
        AdjustComboBox();
    return bAdded;
}

uB_Bool CGUIComboBox::AddItem(const uB_String& kText, uB_Bool bIsAutoAdjustArrange)
{
    // The input field's height and label set the new entry's height and look, so entries match the
    // header.
    CGUIInputField* pkField = m_pkHeader != nullptr ? m_pkHeader->GetInputField() : nullptr;
    if (pkField == nullptr)
    {
        GUI_LOG_ERROR("CGUIComboBox::AddItem: The header or the list is not constructed.\n");
        return false;
    }
    CGUIListItem* pkItem = new CGUIListItem();
    pkItem->SetHeight(pkField->GetHeight());
    if (pkField->GetLabel() != nullptr)
    {
        // The entry shows the header's font, colours and alignment.
        CGUIText* pkText = new CGUIText(*pkField->GetLabel());
        pkItem->SetText(pkText);
        // This width comes from the label text, but AddItem below replaces it with the list width.
        pkItem->SetWidth(pkText->GetTextWidth());
        pkItem->SetRelXPos(0);
    }
    pkItem->SetLabel(kText);
    if (AddItem(pkItem, bIsAutoAdjustArrange))
        return true;
    delete pkItem;
    return false;
}

uB_Bool CGUIComboBox::RemoveItem(CGUIListItem* pItem, uB_Bool bIsAutoAdjustArrange)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr || pItem == nullptr)
        return false;
    // If the selected entry is being removed, the header text and selection are cleared first,
    // while the index still refers to that entry.
    if (m_iSelectionIndex >= 0 && m_pkListBox->GetItem(static_cast<uB_UInt>(m_iSelectionIndex)) == pItem)
    {
        m_pkHeader->SetText(uB_String());
        m_kPrevSelectedStr = uB_String();
        m_iSelectionIndex = -1;
    }
    const uB_Bool bRemoved = m_pkListBox->RemoveItem(pItem, true);
    if (bRemoved && bIsAutoAdjustArrange)
        AdjustComboBox();
    return bRemoved;
}

uB_Bool CGUIComboBox::RemoveItem(const uB_String& kItemStr, uB_Bool bIsAutoAdjustArrange)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        GUI_LOG_ERROR("CGUIComboBox::RemoveItem: The header or the list is not constructed.\n");
        return false;
    }
    // Only an entry that FindItem matches is removed. An unknown string returns false without
    // logging.
    const uB_Int iIndex = m_pkListBox->FindItem(kItemStr);
    if (iIndex < 0)
        return false;
    return RemoveItem(m_pkListBox->GetItem(static_cast<uB_UInt>(iIndex)), bIsAutoAdjustArrange);
}

void CGUIComboBox::Reset()
{
    // Entries, header text, selection and the remembered text are all cleared, then the box
    // shrinks to the header height.
    m_iSelectionIndex = -1;
    if (m_pkListBox != nullptr)
        m_pkListBox->DeleteAllItems();
    if (m_pkHeader != nullptr)
        m_pkHeader->SetText(uB_String());
    m_kPrevSelectedStr = uB_String();
    AdjustComboBox();
}

uB_UInt CGUIComboBox::GetItemCount() const
{
    // These read-throughs do not fail without a list: they count 0, return null, find -1 or return
    // empty text.
    return m_pkListBox != nullptr ? m_pkListBox->GetItemCount() : 0u;
}

CGUIListItem* CGUIComboBox::GetItem(uB_UInt uiIndex)
{
    return m_pkListBox != nullptr ? m_pkListBox->GetItem(uiIndex) : nullptr;
}

uB_Int CGUIComboBox::FindItem(const uB_String& kItemStr) const
{
    return m_pkListBox != nullptr ? m_pkListBox->FindItem(kItemStr) : -1;
}

void CGUIComboBox::SetItemSelectedColor(uB_UInt uiItemSelectedColor)
{
    if (m_pkListBox != nullptr)
        m_pkListBox->SetItemSelectedColor(uiItemSelectedColor);
}

uB_String CGUIComboBox::GetSelectedItemStr()
{
    return m_pkListBox != nullptr ? m_pkListBox->GetSelectedItemStr() : uB_String();
}

// ---------------------------------------------------------------------------------------------
// Header pass-throughs

void CGUIComboBox::SetHeaderButtonWidth(const uB_Value& vHeaderButtonWidth)
{
    // The header pass-throughs do nothing without a header, and the getters then return empty
    // text, colour 0 or null.
    if (m_pkHeader != nullptr)
        m_pkHeader->SetButtonWidth(vHeaderButtonWidth);
}

void CGUIComboBox::SetHeaderButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                                         const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                                         const ImageResource_t& eBtnFocused)
{
    if (m_pkHeader != nullptr)
        m_pkHeader->SetButtonImages(eBtnStandard, eBtnPressed, eBtnHighlighted, eBtnGrayedOut, eBtnFocused);
}

void CGUIComboBox::SetHeaderEditable(const uB_Bool& bEditable)
{
    if (m_pkHeader != nullptr)
        m_pkHeader->SetEditable(bEditable);
}

void CGUIComboBox::SetHeaderText(const uB_String& kStr)
{
    if (m_pkHeader != nullptr)
        m_pkHeader->SetText(kStr);
}

uB_String CGUIComboBox::GetHeaderText() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetText() : uB_String();
}

void CGUIComboBox::SetHeaderSelectedTextColor(uB_UInt uiCol)
{
    if (m_pkHeader != nullptr)
        m_pkHeader->SetSelectedTextColor(uiCol);
}

uB_UInt CGUIComboBox::GetSelectedTextColor() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetSelectedTextColor() : 0u;
}

CGUIEditableText* CGUIComboBox::GetHeaderLabel() const
{
    return m_pkHeader != nullptr ? m_pkHeader->GetLabel() : nullptr;
}

void CGUIComboBox::SetLabel(CGUIEditableText* pkText)
{
    if (m_pkHeader != nullptr)
        m_pkHeader->SetLabel(pkText);
}

// ---------------------------------------------------------------------------------------------
// Selection and values

void CGUIComboBox::SetSelection(uB_Int iIndex)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        GUI_LOG_ERROR("CGUIComboBox::SetSelection: The header or the list is not constructed.\n");
        return;
    }
    // Both -1 and the current index are ignored, so this never clears the selection, and repeating
    // the same index sends nothing.
    if (iIndex == -1 || iIndex == m_iSelectionIndex)
        return;
    m_iSelectionIndex = iIndex;
    m_pkListBox->SetSelection(static_cast<uB_UInt>(iIndex));
    const uB_String kText = m_pkListBox->GetSelectedItemStr();
    // Index observers hear every change of index, even a move to an entry with the same text.
    m_kSelectedIndexSubject.NotifyObservers(CGUIValue(m_iSelectionIndex), this, 0, 0);
    // The command, the header and the data pool update only when the text differs from the last
    // selected text. Moving between two entries both named "A" sends the index notice alone.
    if (kText == m_kPrevSelectedStr)
        return;
    if (m_pkCommand)
        Manager().GetCommandHandler().Execute(m_pkCommand);
    m_kPrevSelectedStr = kText;
    m_pkHeader->SetText(kText);
    if (DataPoolConnectorExists())
        GetDataPoolConnector()->NotifyObservers(CGUIValue(kText, CGUIValue::UB_STRING), this, 0, 0);
}

uB_Bool CGUIComboBox::SetValue(const CGUIValue& rkValue)
{
    // Only the header text is set; the list selection is not moved to a matching entry.
    SetHeaderText(rkValue.ToString());
    InvalidateArea();
    if (DataPoolConnectorExists())
        GetDataPoolConnector()->NotifyObservers(rkValue, this, 0, 0);
    return true;
}

uB_Bool CGUIComboBox::SetValue(CDataPoolEntry& rkValue)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
        return false;
    uB_UInt uiWidth = 0;
    uB_UInt uiHeight = 0;
    rkValue.GetQuantity(uiWidth, uiHeight);
    // The product is taken in 64 bits, so a size such as 65536 by 65536 does not wrap to 0. Any
    // count above one rebuilds the entries from row 0, so a 3 by 1 entry gives three entries.
    if (static_cast<unsigned long long>(uiWidth) * uiHeight > 1)
    {
        Reset();
        for (uB_UInt x = 0; x < uiWidth; ++x)
            AddItem(rkValue.Get(x, 0).ToString(), true);
    }
    else
    {
        // A single element, or an empty entry, sets the header text from element (0, 0).
        SetValue(rkValue.Get(0, 0));
    }
    // The base class also receives the entry, after the local update.
    CGUICompositeObject::SetValue(rkValue);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sizes and appearance

void CGUIComboBox::AdjustComboBox()
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
        return;
    // The closed height is the header height. When open, the list and both frame borders are
    // added, for example 20 + 60 + 2 * 2 = 84.
    uB_Value vHeight = m_pkHeader->GetHeight();
    if (IsOpen())
        vHeight += m_pkListBox->GetHeight() + 2 * m_vFrameBorderWidth;
    // The base SetHeight is used so the header is not resized, which the override here would do.
    CGUICompositeObject::SetHeight(vHeight);
    InvalidateArea();
}

void CGUIComboBox::SetHeight(const uB_Value& vHeight)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
        return;
    // The height given is the header's. The combo box's own height is then derived from it by
    // AdjustComboBox.
    m_pkHeader->SetHeight(vHeight);
    AdjustComboBox();
}

void CGUIComboBox::SetWidth(const uB_Value& vWidth)
{
    // An unchanged width returns early. Otherwise the area is invalidated before and after, so
    // both the old and new extents repaint.
    if (vWidth == GetWidth())
        return;
    InvalidateArea();
    CGUICompositeObject::SetWidth(vWidth);
    if (m_pkHeader != nullptr)
        m_pkHeader->SetWidth(vWidth);
    if (m_pkListBox != nullptr)
    {
        // The list is inset by the frame on both sides and never goes negative: width 100 with
        // frame 2 gives 96, and with frame 60 gives 0.
        const uB_Value vList = std::max(vWidth - 2 * m_vFrameBorderWidth, 0.0f);
        for (uB_UInt i = 0; i < m_pkListBox->GetItemCount(); ++i)
            m_pkListBox->GetItem(i)->SetWidth(vList);
        m_pkListBox->SetWidth(vList);
    }
    InvalidateArea();
}

void CGUIComboBox::SetFrameBorderWidth(const uB_Value& vFrameBorderWidth)
{
    // The list is resized and moved right by the new border, its entries follow its width, and the
    // height is recomputed for the new border.
    m_vFrameBorderWidth = vFrameBorderWidth;
    if (m_pkListBox != nullptr)
    {
        m_pkListBox->SetWidth(std::max(GetWidth() - 2 * vFrameBorderWidth, 0.0f));
        m_pkListBox->SetRelXPos(vFrameBorderWidth);
        for (uB_UInt i = 0; i < m_pkListBox->GetItemCount(); ++i)
            m_pkListBox->GetItem(i)->SetWidth(m_pkListBox->GetWidth());
    }
    AdjustComboBox();
}

void CGUIComboBox::SetGrayedOut(const uB_Bool& bGrayedOut)
{
    CGUICompositeObject::SetGrayedOut(bGrayedOut, bGrayedOut);
}

void CGUIComboBox::SetDisabled(const uB_Bool& bDisabled)
{
    CGUICompositeObject::SetDisabled(bDisabled, bDisabled);
}

uB_Bool CGUIComboBox::DoDraw()
{
    // Only the frame is drawn here, and only while the list is visible.
    if (m_pkListBox == nullptr || m_pkListBox->IsInvisible())
        return true;
    CGfxWrap& rkGfx = Manager().GetGfxWrap();
    GUIControlHelpers::SetScaledForeground(rkGfx, GetColorValue(INDEX_COLOR_FRAME));
    const CGUIRect kList = m_pkListBox->GetAbsRect();
    const uB_Value f = m_vFrameBorderWidth;
    // The filled rectangle extends the list's absolute rectangle by f on every side, leaving that
    // border around the list.
    rkGfx.FilledRect(CGUIRect(kList.GetX1() - f, kList.GetY1() - f, kList.GetX2() + f, kList.GetY2() + f));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Opening, closing and placing the list

uB_Bool CGUIComboBox::IsOpen() const
{
    if (m_pkListBox == nullptr)
    {
        GUI_LOG_ERROR("CGUIComboBox::IsOpen: The list is not constructed.\n");
        return false;
    }
    // The list's visibility is the open state; nothing else records it.
    return !m_pkListBox->IsInvisible();
}

uB_Value CGUIComboBox::NeededListHeight() const
{
    // A constructed list is required, so callers check m_pkListBox first.
    CGUIListBox* pkList = m_pkListBox;
    const uB_UInt uiCount = pkList->GetItemCount();
    // Every entry is assumed to have the first one's height. Five entries of 20 with frame 2 need
    // 20 * 3 + 4 = 64.
    const uB_Value vEntry = uiCount > 0 ? pkList->GetItem(0)->GetHeight() : 0.0f;
    return vEntry * static_cast<uB_Value>(std::min(uiCount, cuiVisibleEntries)) + 2 * m_vFrameBorderWidth;
}

void CGUIComboBox::MoveOneLevelOut()
{
    CGUICompositeObject* pkParent = GetParent();
    CGUICompositeObject* pkOuter = pkParent != nullptr ? pkParent->GetParent() : nullptr;
    // Without a grandparent there is nowhere to move, and nothing changes.
    if (pkOuter == nullptr)
        return;
    // The position is converted to the grandparent's coordinates by adding the parent's offset:
    // (10, 20) inside a parent at (5, 40) becomes (15, 60).
    const uB_Value vX = GetRelXPos() + pkParent->GetRelXPos();
    const uB_Value vY = GetRelYPos() + pkParent->GetRelYPos();
    // Invalidating before and after the move repaints both the old and the new place.
    InvalidateArea();
    SetParent(pkOuter);
    SetRelXPos(vX);
    SetRelYPos(vY);
    InvalidateArea();
}

void CGUIComboBox::Open()
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        GUI_LOG_ERROR("CGUIComboBox::Open: The header or the list is not constructed.\n");
        return;
    }
    // An empty list is never opened, and Open does nothing while already open.
    if (m_pkListBox->GetItemCount() == 0 || IsOpen())
        return;
    CGUICompositeObject* pkParent = GetParent();
    // With forced visibility, the box leaves its parent at most once per opening. This happens
    // when header plus needed list height fits neither below it nor in the span from the parent's
    // top to its bottom, and the parent and position are saved for Close.
    if (m_bForceVisible && m_pkOriginalParent.get() == nullptr && pkParent != nullptr)
    {
        const uB_Value vRequired = NeededListHeight() + m_pkHeader->GetHeight();
        const uB_Value vBottom = GetRelYPos() + GetHeight();
        const uB_Value vBelow = pkParent->GetHeight() - vBottom;
        // Example: parent height 100, box at y 70 with height 20, giving bottom 90 and 10 below.
        // Needing 84 keeps the box in place, since 84 is not above 90.
        if (vRequired > vBelow && vRequired > vBottom)
        {
            m_pkOriginalParent = pkParent;
            m_vOriginalRelXPos = GetRelXPos();
            m_vOriginalRelYPos = GetRelYPos();
            MoveOneLevelOut();
        }
    }
    // The list height is first set to the bounding box of its entries; DetermineListDirection then
    // trims it.
    CGUICompositeObject* pkContainer = m_pkListBox->GetContainer();
    if (pkContainer != nullptr)
    {
        CGUILayoutHelper::UseBoundingRectangleOfChildren(pkContainer);
        m_pkListBox->SetHeight(pkContainer->GetHeight());
    }
    DetermineListDirection();
    m_pkListBox->SetInvisible(false);
    AdjustComboBox();
    if (GetParent() != nullptr)
        GetParent()->DrawOnTop(this);
    // While the header is being edited, focus stays there so typing continues. Otherwise the
    // selected entry or the header button takes focus.
    if (!m_bEditing)
        FocusAny();
    InvalidateArea();
}

void CGUIComboBox::DetermineListDirection()
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
        return;
    const uB_Value f = m_vFrameBorderWidth;
    const uB_Value vHeader = m_pkHeader->GetHeight();
    const uB_Value vNeed = NeededListHeight();
    // vTop is the top of the combo box in the current parent's coordinates. It is advanced
    // whenever the box moves out a level.
    const uB_Value h = GetHeight();
    uB_Value vTop = GetRelYPos();
    // Downward keeps the header at the top and puts the list below it, inside the frame.
    const auto Downward = [&]() {
        m_pkHeader->SetRelYPos(0);
        m_pkListBox->SetRelYPos(f + vHeader);
    };
    // Upward raises the combo box by H and lowers the header by H, so the header stays where it
    // was and the list appears above it.
    const auto Upward = [&](uB_Value H) {
        SetRelYPos(vTop - H);
        m_pkHeader->SetRelYPos(H);
        m_pkListBox->SetRelYPos(f);
    };
    for (CGUICompositeObject* pkParent = GetParent(); pkParent != nullptr; pkParent = GetParent())
    {
        const uB_Value vBelow = pkParent->GetHeight() - (vTop + h);
        const uB_Value vAbove = vTop + h;
        // Without forced visibility, the list opens toward the side with more room, capped at the
        // needed height, and may be cut short.
        if (!m_bForceVisible)
        {
            // Example: parent 200, vTop 150, h 20, need 64 gives 30 below and 170 above, so H =
            // 64. The list opens upward with the box at 86, the header at 64, list height 60
            // (frame 2) and total height 84.
            const uB_Value H = std::min(std::max(vAbove, vBelow), vNeed);
            if (vBelow > vAbove)
                Downward();
            else
                Upward(H);
            m_pkListBox->SetHeight(H - 2 * f);
            CGUICompositeObject::SetHeight(H + vHeader);
            return;
        }
        // With forced visibility, a direction is taken only when it has more than the needed
        // height, with downward preferred. The list is then capped by the room on that side.
        if (vBelow > vNeed || vAbove > vNeed)
        {
            const uB_Value H = std::min(m_pkListBox->GetHeight() + 2 * f, std::max({vAbove, vBelow, vNeed}));
            if (vBelow > vNeed)
            {
                Downward();
                m_pkListBox->SetHeight(std::min(H, vBelow) - 2 * f);
            }
            else
            {
                Upward(H);
                m_pkListBox->SetHeight(std::min(H, vAbove) - 2 * f);
            }
            CGUICompositeObject::SetHeight(H + vHeader);
            return;
        }
        // At the top level there is no further parent, and the box is left as it is.
        if (pkParent->GetParent() == nullptr)
            return;
        // Otherwise vTop is converted to the outer parent's coordinates, the box moves out one
        // level, and the loop tries again there.
        vTop += pkParent->GetRelYPos();
        MoveOneLevelOut();
    }
}

void CGUIComboBox::Close()
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr || !IsOpen())
        return;
    InvalidateArea();
    // A header below the list means the list opened upward. The header returns to the top and the
    // box moves down by the list plus both frames, undoing Upward's shift.
    if (m_pkHeader->GetRelYPos() > m_pkListBox->GetRelYPos())
    {
        m_pkHeader->SetRelYPos(0);
        if (m_pkListBox->GetHeight() > 0)
            SetRelYPos(GetRelYPos() + m_pkListBox->GetHeight() + 2 * m_vFrameBorderWidth);
    }
    CGUICompositeObject::SetHeight(m_pkHeader->GetHeight());
    m_pkListBox->SetInvisible(true);
    // Closing selects the entry that matches the header text, so typed text resolves to an entry.
    UpdateHeaderString();
    if (m_pkHeader->GetButton() != nullptr)
        m_pkHeader->GetButton()->RequestFocus();
    // The parent the list was opened in may be gone; then the combo box stays where it is.
    CGUICompositeObject* pkOriginal = static_cast<CGUICompositeObject*>(m_pkOriginalParent.get());
    if (pkOriginal != nullptr)
    {
        InvalidateArea();
        // The saved position is relative to the original parent and is restored along with the
        // move back. The box is repainted in both places.
        SetRelXPos(m_vOriginalRelXPos);
        SetRelYPos(m_vOriginalRelYPos);
        SetParent(pkOriginal);
        InvalidateArea();
    }
    // Clearing the saved parent lets the next Open move out again.
    m_pkOriginalParent = nullptr;
}

void CGUIComboBox::UpdateHeaderString()
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        GUI_LOG_ERROR("CGUIComboBox::UpdateHeaderString: The header or the list is not constructed.\n");
        return;
    }
    const uB_String kText = m_pkHeader->GetText();
    // An exact match wins, then a substring match. With neither, the first entry (index 0) is
    // selected.
    uB_Int iIndex = m_pkListBox->FindItem(kText);
    if (iIndex < 0)
        iIndex = m_pkListBox->FindItemBySubstring(kText);
    SetSelection(std::max(iIndex, 0));
}

uB_Bool CGUIComboBox::FocusSelectedItem()
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
    {
        GUI_LOG_ERROR("CGUIComboBox::FocusSelectedItem: The header or the list is not constructed.\n");
        return false;
    }
    const uB_Int iIndex = m_pkListBox->GetSelection();
    CGUIListItem* pkItem = iIndex >= 0 ? m_pkListBox->GetItem(static_cast<uB_UInt>(iIndex)) : nullptr;
    if (pkItem == nullptr)
        return false;
    // The list is scrolled to the focused object even when focusing the entry fails.
    const uB_Bool bFocussed = pkItem->RequestFocus();
    m_pkListBox->ScrollToFocussedObject();
    return bFocussed;
}

uB_Bool CGUIComboBox::FocusAny()
{
    if (FocusSelectedItem())
        return true;
    // When no entry can take focus, the header button is tried.
    return m_pkHeader != nullptr && m_pkHeader->GetButton() != nullptr && m_pkHeader->GetButton()->RequestFocus();
}

// ---------------------------------------------------------------------------------------------
// Streams

void CGUIComboBox::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_COMBOBOX, cuiComboBoxClassVersion);
    // ReadFromStream reads the base record first for version 2 and later, then takes child 0 as
    // the header and child 1 as the list, so that child order must hold.
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcComboBoxTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eInputActionType), "InputActionType");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_FRAME), "FrameBackgroundColor");
    rkWriter.WriteFloat(m_vFrameBorderWidth, "FrameBorderWidth");
    // The index is written as it is, -1 when nothing is selected. It is read back only from
    // version 4.
    rkWriter.WriteInt(m_iSelectionIndex, "Selection");
    rkWriter.WriteCommandToFile(m_pkCommand);
    rkWriter.WriteCommentTag(uB_String("/") + cpcComboBoxTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIComboBox::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiComboBoxClassVersion, cuiComboBoxMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactory = Manager().GetFactoryManager();
    // The old header and list pointers are dropped before reading, because they are found again
    // among the children afterwards.
    ObserveHeader(false);
    m_pkHeader = nullptr;
    m_pkListBox = nullptr;
    uB_Int iSelection = 0;
    uB_Value vFrame = m_vFrameBorderWidth;
    const auto ReadFields = [&]() {
        m_eInputActionType = static_cast<InputActionType_t>(rkReader.ReadInt("InputActionType"));
        GUIControlHelpers::ReadColorSlot(*this, INDEX_COLOR_FRAME, "FrameBackgroundColor", uiVersion, 3);
        vFrame = rkReader.ReadFloat("FrameBorderWidth");
        // Older records have no selection and start at entry 0.
        if (uiVersion >= 4)
            iSelection = rkReader.ReadInt("Selection");
        m_pkCommand = rkFactory.LoadCommandFromStream();
    };
    // From version 2 the base record comes first and the fields sit inside the comment tags.
    // Earlier records put the fields before the base record.
    if (uiVersion >= 2)
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcComboBoxTag);
        ReadFields();
        rkReader.DeleteCommentTag(uB_String("/") + cpcComboBoxTag);
    }
    else
    {
        ReadFields();
        CGUICompositeObject::ReadFromStream();
    }
    // The casts give null when a child has the wrong type, and ObserveHeader and the methods here
    // accept a missing part.
    m_pkHeader = GetNumberOfChildren() > 0 ? dynamic_cast<CGUIComboBoxHeader*>(GetChild(0)) : nullptr;
    ObserveHeader(true);
    m_pkListBox = GetNumberOfChildren() > 1 ? dynamic_cast<CGUIListBox*>(GetChild(1)) : nullptr;
    // The selection is reset to -1 so the final SetSelection is not skipped as unchanged, and the
    // cleared text makes it update the header.
    m_iSelectionIndex = -1;
    m_kPrevSelectedStr = uB_String();
    // Applying the stored border also lays out the list and its entries for it.
    SetFrameBorderWidth(vFrame);
    if (DataPoolConnectorExists())
        CGUIDataPool::GetUpdate(GetDataPoolConnector());
    if (m_pkListBox != nullptr)
        m_pkListBox->AdjustArrangement();
    // Close hides a list that was read as visible. The saved selection is applied last, and a
    // stored -1 leaves nothing selected.
    Close();
    SetSelection(iSelection);
}

// ---------------------------------------------------------------------------------------------
// Pointer, keys, typing and focus

uB_Bool CGUIComboBox::DoClick(const uB_Value&, const uB_Value&)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
        return false;
    const CGUIObject* pkPressed = Manager().GetEventHandler().GetPressedObject();
    if (pkPressed == nullptr)
        return false;
    // In INPUT_SEARCHED mode, a press anywhere in a non-focusable header toggles the list, as the
    // button does.
    const uB_Bool bHeaderToggles =
        m_eInputActionType == INPUT_SEARCHED && m_pkHeader->IsAncestorOf(pkPressed) && !m_pkHeader->IsFocussable();
    if (pkPressed == m_pkHeader->GetButton() || bHeaderToggles)
    {
        if (IsOpen())
            Close();
        else
            Open();
        return true;
    }
    // A press on an entry commits the list's selection and closes the list, but the click is still
    // reported as not handled.
    if (m_pkListBox->IsObjectAnItemInList(pkPressed))
    {
        SetSelection(m_pkListBox->GetSelection());
        Close();
    }
    return false;
}

uB_Bool CGUIComboBox::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const uB_UInt&)
{
    if (m_pkHeader == nullptr || m_pkListBox == nullptr)
        return false;
    // Escape is consumed only when it closes the list.
    if (eKeyID == GK_ESCAPE)
    {
        if (!IsOpen())
            return false;
        Close();
        return true;
    }
    // Up and down move focus into the open list but are not consumed.
    if ((eKeyID == GK_DOWN || eKeyID == GK_UP) && IsOpen())
        FocusSelectedItem();
    return false;
}

uB_Bool CGUIComboBox::DoChar(const uB_UInt&, const GUIKeyIdentifier_t&, const uB_UInt&)
{
    // Typing searches the list only in INPUT_SEARCHED mode.
    if (m_eInputActionType != INPUT_SEARCHED || m_pkHeader == nullptr || m_pkListBox == nullptr)
        return false;
    const uB_String kText = m_pkHeader->GetText();
    // The first substring match is selected and scrolled into view, and the list opens while the
    // text matches no entry exactly. The key is never consumed.
    const uB_Int iFound = m_pkListBox->FindItemBySubstring(kText);
    if (iFound >= 0)
    {
        m_pkListBox->SetSelection(static_cast<uB_UInt>(iFound));
        m_pkListBox->ScrollToObject(m_pkListBox->GetItem(static_cast<uB_UInt>(iFound)));
    }
    if (m_pkListBox->FindItem(kText) < 0)
        Open();
    return false;
}

uB_Bool CGUIComboBox::DoUserEvent(CGUIEvent* pkEvent)
{
    // Only a left button press while the list is open is handled here.
    if (pkEvent == nullptr || pkEvent->GetType() != ET_LBUTTONDOWN || m_pkListBox == nullptr ||
        m_pkListBox->IsInvisible())
        return false;
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    if (pkMouse == nullptr)
        return false;
    const CGUIObject* pkAt = FindObject(static_cast<uB_Value>(pkMouse->GetX()),
                                             static_cast<uB_Value>(pkMouse->GetY()));
    // A press outside the combo box closes the list; the press is not consumed.
    if (!IsAncestorOf(pkAt))
        Close();
    return false;
}

void CGUIComboBox::LoseFocus()
{
    CGUICompositeObject::LoseFocus();
    const CGUIObject* pkNow = Manager().GetEventHandler().GetFocussedObject();
    // The list closes only when focus has moved to an object outside the combo box. Focus moving
    // into the list, or to no object, keeps it open.
    if (pkNow != nullptr && !IsAncestorOf(pkNow) && m_pkListBox != nullptr)
        Close();
}

void CGUIComboBox::OnNotification(const CGUIValue&, const CGUIObject* pkUpdatedObject, uB_UInt, uB_UInt)
{
    // Only the header's first child counts. Both its input started and input finished events
    // arrive here.
    if (m_pkHeader == nullptr || pkUpdatedObject == nullptr || m_pkHeader->GetNumberOfChildren() == 0 ||
        pkUpdatedObject != m_pkHeader->GetChild(0))
        return;
    // m_bEditing flips on each event, so it is true between start and finish. The rest runs only
    // on finish.
    m_bEditing = !m_bEditing;
    if (m_bEditing || m_eInputActionType != INPUT_INSERTED || m_pkListBox == nullptr)
        return;
    const uB_String kText = m_pkHeader->GetText();
    // In INPUT_INSERTED mode, finished text that is not empty and not already an entry is added as
    // a new entry.
    if (kText.GetLength() == 0 || m_pkListBox->FindItem(kText) >= 0)
        return;
    CGUIListItem* pkItem = new CGUIListItem(nullptr, 0, 0, m_pkListBox->GetWidth(), m_pkHeader->GetHeight(), kText,
                                            false, 0, 0, DUMMY_IMAGE, NO_HANDLE);
    // The new entry copies the last entry's height and sits directly below it.
    const uB_UInt uiCount = m_pkListBox->GetItemCount();
    if (uiCount > 0)
    {
        const CGUIListItem* pkLast = m_pkListBox->GetItem(uiCount - 1);
        pkItem->SetHeight(pkLast->GetHeight());
        pkItem->SetRelYPos(pkLast->GetRelYPos() + pkLast->GetHeight());
    }
    m_pkListBox->AddItem(pkItem, true);
    // The added entry is selected, which updates the header and notifies observers.
    SetSelection(m_pkListBox->FindItem(kText));
    // Height is recomputed only when open, since the closed height is the header alone.
    if (IsOpen())
        AdjustComboBox();
}
