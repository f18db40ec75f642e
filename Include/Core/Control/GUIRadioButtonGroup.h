// CGUIRadioButtonGroup: the composite that holds radio buttons and keeps at most one of them selected.
#ifndef GUIRADIOBUTTONGROUP_H
#define GUIRADIOBUTTONGROUP_H

#include "GUICompositeObject.h"
#include "GUISubject.h"

class CGUIBaseRadioButton;

// Takes only radio buttons as children. The selected button is not stored: it is the first
// selected child. Main thread only.
class CGUIRadioButtonGroup : public CGUICompositeObject
{
public:
    CGUIRadioButtonGroup();
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                         const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIRadioButtonGroup(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIRadioButtonGroup(const CGUIRadioButtonGroup& kOther);
    // Only the object part.
    CGUIRadioButtonGroup& operator=(const CGUIRadioButtonGroup& kOther);
    ~CGUIRadioButtonGroup() override;

    // Anything but a radio button, null included, is logged and refused with
    // CGUIIllegalChildException.
    uB_Bool AddObject(CGUIObject* pkObject) override;
    // A selected newcomer deselects the selected child first; null gives false.
    virtual uB_Bool AddObject(CGUIBaseRadioButton* pkButton);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Selects the pressed radio button of this group; always taken.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Selects the child at the value's index; true when that child is a radio button.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUICompositeObject::SetValue;

    CGUIBaseRadioButton* GetSelectedRadioButton() const;
    void SetSelectedRadioButton(CGUIBaseRadioButton& rkButton);
    void AddSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.AddObserver(pkObserver); }
    void RemoveSelectionObserver(CGUIObserver* pkObserver) { m_kSelectionSubject.RemoveObserver(pkObserver); }

private:
    CGUISubject m_kSelectionSubject;
};

#endif
