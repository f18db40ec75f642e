// CGUIBaseCheckBox: a base button with a selected state that a click toggles, an icon and a label beside it.
#ifndef GUIBASECHECKBOX_H
#define GUIBASECHECKBOX_H

#include "Control/GUIBaseButton.h"
#include "GUIRect.h"
#include "GUISubject.h"

// Without images the icon is a framed square with a check mark while selected. Selection changes
// reach the selection observers first, then the object's value observers. Main thread only.
class CGUIBaseCheckBox : public CGUIBaseButton
{
public:
    enum CheckBoxLayout_t : uB_Int
    {
        MANUAL_LAYOUT = 0,
        ICON_LEFT_AUTOSCALE = 1,
        ICON_RIGHT_AUTOSCALE = 2,
        ICON_LEFT_CENTERED = 3,
        ICON_RIGHT_CENTERED = 4,
        ICON_FILL_OBJECT = 5
    };

    CGUIBaseCheckBox();
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, uB_Bool bSelected, const ObjectHandle_t& eID);
    CGUIBaseCheckBox(CGUICompositeObject* pkParent, const CGUIRect& kRect, uB_Bool bSelected,
                     const ObjectHandle_t& eID);
    // The copy has the label but no command and no selection observers.
    CGUIBaseCheckBox(const CGUIBaseCheckBox& kOther);
    // Only the object part, the layout, the icon rectangle and the selection are taken.
    CGUIBaseCheckBox& operator=(const CGUIBaseCheckBox& kOther);
    ~CGUIBaseCheckBox() override;

    virtual void SetSelected(uB_Bool bSelected);
    virtual uB_Bool IsSelected() const;
    // Relative to the check box; also stored as the icon rectangle.
    virtual CGUIRect CalculateIconRect();
    virtual CGUIRect CalculateLabelRect(const CGUIRect& kIconRect);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Toggles, runs the command; never taken.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDraw() override;
    // The selection from the value's boolean form; true.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUIBaseButton::SetValue;

    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.RemoveObserver(pkObserver); }
    void SetCheckBoxLayout(CheckBoxLayout_t eLayout);
    CheckBoxLayout_t GetCheckBoxLayout() const { return m_eCheckBoxLayout; }
    void SetIconRect(const CGUIRect& kRect) { m_kIconRelRect = kRect; }
    const CGUIRect& GetIconRect() const { return m_kIconRelRect; }

protected:
    // The icon rectangle made absolute.
    CGUIRect AbsoluteIconRect();
    // Places the label beside the stored icon rectangle and prints it.
    void PlaceAndPrintLabel();

    CheckBoxLayout_t m_eCheckBoxLayout;
    CGUIRect m_kIconRelRect;
    uB_Bool m_bIsSelected;
    CGUISubject m_kSelectionSubject;
};

#endif
