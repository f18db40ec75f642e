// CGUIComboBox: the drop-down selection control, a header over (or under) a list box shown while open.
#ifndef GUICOMBOBOX_H
#define GUICOMBOBOX_H

#include "Command/GUICommand.h"
#include "Control/GUIComboBoxHeader.h"
#include "Control/GUIListBox.h"
#include "GUIColorPropertyObserver.h"
#include "GUICompositeObject.h"
#include "GUISubject.h"
#include "Utils/SafeGUIObjectPtr.h"

class CGUIListItem;
class CDataPoolEntry;

// Keeps its own selected index and mirrors the selected entry's text into the header; a change of
// text runs the command and reaches the data pool. Closed, it is as high as its header; open, the
// list lies below or above the header inside a frame. An open combo box may have moved to an outer
// container for room; it returns to its original parent on closing, if that still exists. Main
// thread only.
class CGUIComboBox : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    enum InputActionType_t : uB_Int
    {
        INPUT_INSERTED = 0,
        INPUT_SEARCHED = 1
    };
    static constexpr uB_UInt INDEX_COLOR_FRAME = 0;

    // No parts; the stream brings them.
    CGUIComboBox();
    CGUIComboBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                 const uB_Value& vHeight, const uB_Value& vHeaderButtonWidth, const ObjectHandle_t& eID);
    ~CGUIComboBox() override;
    CGUIComboBox(const CGUIComboBox&) = delete;
    CGUIComboBox& operator=(const CGUIComboBox&) = delete;

    virtual void Open();
    virtual void Close();
    using CGUIColorPropertyObserver::OnNotification;
    // Start and end of editing in the header's input field; a finished new text may become an entry.
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool FocusAny() override;
    // The drop button toggles the list; an entry is selected and the list closes.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Escape closes an open list; the arrows focus the selected entry.
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const uB_UInt& uiModifiers) override;
    // Searching while typing into the header.
    uB_Bool DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    // A press outside closes the list; never taken.
    uB_Bool DoUserEvent(CGUIEvent* pkEvent) override;
    void LoseFocus() override;
    // The frame around the open list.
    uB_Bool DoDraw() override;
    void SetGrayedOut(const uB_Bool& bGrayedOut) override;
    void SetDisabled(const uB_Bool& bDisabled) override;
    using CGUICompositeObject::SetGrayedOut;
    using CGUICompositeObject::SetDisabled;
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    // An array fills the list; the header shows the first element.
    uB_Bool SetValue(CDataPoolEntry& rkValue) override;
    void RemoveObject(CGUIObject* pkObject) override;

    uB_Bool AddItem(CGUIListItem* pItem, uB_Bool bIsAutoAdjustArrange);
    // A new entry showing the text in the header's look.
    uB_Bool AddItem(const uB_String& kText, uB_Bool bIsAutoAdjustArrange);
    // Removing the selected entry empties the header and the selection without notifying.
    uB_Bool RemoveItem(CGUIListItem* pItem, uB_Bool bIsAutoAdjustArrange);
    uB_Bool RemoveItem(const uB_String& kItemStr, uB_Bool bIsAutoAdjustArrange);
    void Reset();
    uB_UInt GetItemCount() const;
    CGUIListItem* GetItem(uB_UInt uiIndex);
    uB_Int FindItem(const uB_String& kItemStr) const;
    CGUIListBox* GetListBox() const { return m_pkListBox; }
    void SetItemSelectedColor(uB_UInt uiItemSelectedColor);
    uB_String GetSelectedItemStr();

    CGUIComboBoxHeader* GetHeader() const { return m_pkHeader; }
    void SetHeaderButtonWidth(const uB_Value& vHeaderButtonWidth);
    void SetHeaderButtonImages(const ImageResource_t& eBtnStandard, const ImageResource_t& eBtnPressed,
                               const ImageResource_t& eBtnHighlighted, const ImageResource_t& eBtnGrayedOut,
                               const ImageResource_t& eBtnFocused);
    void SetHeaderEditable(const uB_Bool& bEditable);
    void SetHeaderText(const uB_String& kStr);
    uB_String GetHeaderText() const;
    void SetHeaderSelectedTextColor(uB_UInt uiCol);
    uB_UInt GetSelectedTextColor() const;
    CGUIEditableText* GetHeaderLabel() const;
    void SetLabel(CGUIEditableText* pkText);

    // -1 and the current index change nothing.
    void SetSelection(uB_Int iIndex);
    uB_Int GetSelection() const { return m_iSelectionIndex; }
    uB_String GetPreviousSelection() const { return m_kPrevSelectedStr; }
    void AddSelectionObserver(CGUIObserver* pObserver) { m_kSelectedIndexSubject.AddObserver(pObserver); }
    void RemoveSelectionObserver(CGUIObserver* pObserver) { m_kSelectedIndexSubject.RemoveObserver(pObserver); }
    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommand = pkCommand; }
    void SetInputActionType(const InputActionType_t& eInputActionType) { m_eInputActionType = eInputActionType; }
    InputActionType_t GetInputActionType() const { return m_eInputActionType; }
    void SetFrameBorderColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_FRAME, uiColor); }
    void SetFrameBorderColor(const GlobalProperty_t& eColor) { SetColorProperty(INDEX_COLOR_FRAME, eColor); }
    uB_UInt GetFrameBorderColor() const { return GetColorValue(INDEX_COLOR_FRAME); }
    void SetFrameBorderWidth(const uB_Value& vFrameBorderWidth);
    uB_Value GetFrameBorderWidth() const { return m_vFrameBorderWidth; }
    void SetForceVisible(uB_Bool bForceVisible) { m_bForceVisible = bForceVisible; }
    uB_Bool GetForceVisible() const { return m_bForceVisible; }
    // The height follows from the header and, while open, the list and the frame.
    void AdjustComboBox();
    uB_Bool IsOpen() const;
    uB_Bool FocusSelectedItem();

protected:
    void Init(const uB_Value& vHeaderButtonWidth);
    void InitFrameColor();
    void ObserveHeader(uB_Bool bObserve);
    void DetermineListDirection();
    // Selects the entry that matches the header's text: exactly, else by substring, else entry 0.
    void UpdateHeaderString();
    // The room the open list asks for: up to three entries and the frame.
    uB_Value NeededListHeight() const;
    // Becomes a child of the parent's parent, keeping its place on the screen.
    void MoveOneLevelOut();

    CGUIComboBoxHeader* m_pkHeader = nullptr;
    CGUIListBox* m_pkListBox = nullptr;
    CGUICommandPtr m_pkCommand;
    uB_String m_kPrevSelectedStr;
    InputActionType_t m_eInputActionType = INPUT_SEARCHED;
    uB_Bool m_bEditing = false;
    CGUISubject m_kSelectedIndexSubject;
    uB_Value m_vFrameBorderWidth = 1;
    // Null once that parent is destroyed while the list is open.
    CSafeGUIObjectPtr m_pkOriginalParent;
    uB_Value m_vOriginalRelXPos = 0;
    uB_Value m_vOriginalRelYPos = 0;
    uB_Bool m_bForceVisible = false;
    uB_Int m_iSelectionIndex = -1;
};

#endif
