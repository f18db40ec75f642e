// CGUIListBox: a scroll view holding list items, laid out in rows or columns, with a background and a drag frame.
#ifndef GUILISTBOX_H
#define GUILISTBOX_H

#include "Control/GUIScrollView.h"
#include "GUIColorPropertyObserver.h"
#include "GUIRect.h"
#include "GUISubject.h"
#include "uB_String.h"

#include <vector>

class CGUIListItem;

// The items are children of the scrolled container and belong to the object tree; the list box
// keeps them in order and deletes one only when it removes it. An item deleted any other way
// leaves the list by itself. Main thread only.
class CGUIListBox : public CGUIScrollView, public CGUIColorPropertyObserver
{
public:
    enum Mode_t : uB_Int
    {
        VER_EXT = 0,
        HOR_EXT = 1
    };
    static constexpr uB_UInt INDEX_COLOR_BACKGROUND = 0;
    static constexpr uB_UInt INDEX_COLOR_DRAGGEDFRAME = 1;

    // A HOR_EXT list box without multiple selection.
    CGUIListBox();
    CGUIListBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                const uB_Value& vHeight, Mode_t eMode, uB_Bool bMultipleSelection, const ObjectHandle_t& eID);
    CGUIListBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, Mode_t eMode, uB_Bool bMultipleSelection,
                const ObjectHandle_t& eID);
    ~CGUIListBox() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    // Fills the area with the background colour, even a transparent one.
    uB_Bool DoDraw() override;
    // The drag frame over the items, with multiple selection.
    uB_Bool DoPostDraw() override;
    // Into the scrolled container and arranged, but no item.
    uB_Bool AddObject(CGUIObject* pkObject) override;
    // Takes the press and keeps its point.
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Selects for the pressed object; never taken.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // The selection frame, with multiple selection.
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Hover selection, while at most one item is selected.
    uB_Bool DoMouseEnter(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // A focus not moved by the mouse selects the focussed item.
    void GetFocus() override;
    // With the keyboard option, the arrows along the flow go on to the next row or column.
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const uB_UInt& uiModifiers) override;
    // The last-selected item, or any object when nothing is selected.
    uB_Bool FocusAny() override;

    virtual uB_Bool RequestFocusForSelection();
    // -1 when nothing is selected.
    uB_Int GetSelection();
    std::vector<uB_UInt> GetSelectionIndexList();
    uB_String GetSelectedItemStr();
    std::vector<uB_String> GetSelectedItemsStrList();
    void SetSelection(uB_UInt uiIndex);
    uB_Bool AddSelection(uB_UInt uiIndex);
    void ReleaseSelection(uB_UInt uiIndex);
    void ReleaseAllSelection();
    uB_Bool SelectObject(const CGUIObject* pObj);
    using CGUIScrollView::RemoveObject;

    // Appends the item; it takes the first item's selected colour.
    uB_Bool AddItem(CGUIListItem* pkItem, uB_Bool bIsAutoAdjustArrange);
    // Removes and deletes the item.
    uB_Bool RemoveItem(CGUIListItem* pItem, uB_Bool bIsAutoAdjustArrange);
    // Both indices included; an end at or past the count means the last item.
    uB_Bool RemoveItems(uB_UInt uiStartIndex, uB_UInt uiEndIndex, uB_Bool bIsAutoAdjustArrange);
    void DeleteAllItems();
    uB_UInt GetItemCount() const { return static_cast<uB_UInt>(m_kItemList.size()); }
    CGUIListItem* GetItem(uB_UInt uiIndex);
    CGUIListItem* GetNextItem();
    uB_Bool IsObjectAnItemInList(const CGUIObject* pObj) const;
    uB_Int GetItemIndexOfObject(const CGUIObject* pObj) const;
    uB_Int FindItem(const uB_String& kItemStr) const;
    // An item that begins with the string at once, else the earliest occurrence; -1 for none.
    uB_Int FindItemBySubstring(const uB_String& kSearchString) const;

    void SetBgColor(const uB_UInt& uiBgColor) { SetColorProperty(INDEX_COLOR_BACKGROUND, uiBgColor); }
    void SetBgColor(const GlobalProperty_t& eBgColor) { SetColorProperty(INDEX_COLOR_BACKGROUND, eBgColor); }
    void SetDraggedFrameBgColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, uiColor); }
    void SetDraggedFrameBgColor(const GlobalProperty_t& eColor) { SetColorProperty(INDEX_COLOR_DRAGGEDFRAME, eColor); }
    void SetItemSelectedColor(uB_UInt uiItemSelectedColor);
    void SetMultipleSelection(const uB_Bool& bMultiSelection) { m_bMultipleSelection = bMultiSelection; }
    uB_Bool GetMultipleSelection() const { return m_bMultipleSelection; }
    void SetUseKeyboard(const uB_Bool& bUseKeyboard) { m_bUseKeyboard = bUseKeyboard; }
    uB_Bool GetUseKeyboard() const { return m_bUseKeyboard; }
    void SetSelectedByHighlighting(const uB_Bool& bSelectedByHighlighting)
    {
        m_bSelectedByHighlighting = bSelectedByHighlighting;
    }
    uB_Bool GetSelectedByHighlighting() const { return m_bSelectedByHighlighting; }
    void SetUnifyItemSize(const uB_Bool& bUnifyItemSize) { m_bUnifyItemSize = bUnifyItemSize; }
    uB_Bool GetUnifyItemSize() const { return m_bUnifyItemSize; }
    Mode_t GetMode() const { return m_eMode; }
    void AdjustArrangement();

    void AddSelectionObserver(CGUIObserver* pObserver) { m_kSelectedIndexSubject.AddObserver(pObserver); }
    void RemoveSelectionObserver(CGUIObserver* pObserver) { m_kSelectedIndexSubject.RemoveObserver(pObserver); }

    // Called by an item that is being destroyed: it leaves the list and the selection records.
    void ForgetItem(const CGUIListItem* pkItem);

protected:
    void Init();
    uB_Bool AddObject(CGUIListItem* pkObject, const uB_Bool& bAutoArrange);
    void UpdateSelection(const CGUIObject* pkObject, const CGUIEvent* pkEvent);
    void DragAndSelectItems(uB_Bool bShiftPressed, uB_Bool bCtrlPressed);
    void RegenerateIndexStringList();
    void ReleaseAll(uB_Bool bNotify);
    // One arrangement inside the list box, leaving room for the scroll bar along the flow or not.
    void ArrangeOnce(uB_Bool bLeaveRoomForScrollBar);

    std::vector<CGUIListItem*> m_kItemList;
    std::vector<uB_UInt> m_kSelIndexList;
    std::vector<uB_String> m_kSelStringList;
    uB_Bool m_bIndexStringListDirty = true;
    Mode_t m_eMode = HOR_EXT;
    uB_Bool m_bMultipleSelection = false;
    uB_Bool m_bUseKeyboard = false;
    uB_Bool m_bSelectedByHighlighting = false;
    uB_Bool m_bUnifyItemSize = true;
    CGUIRect m_kSelectionFrame;
    uB_Value m_vAbsXPosClickPoint = 0;
    uB_Value m_vAbsYPosClickPoint = 0;
    // The item last reached by GetItem or GetNextItem; the count when none.
    size_t m_uiCurAccessedItem = 0;
    uB_Bool m_bReadingStream = false;
    CGUISubject m_kSelectedIndexSubject;
};

#endif
