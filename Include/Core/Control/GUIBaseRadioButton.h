// CGUIBaseRadioButton: a base check box that belongs to a radio button group and draws its icon as ellipses.
#ifndef GUIBASERADIOBUTTON_H
#define GUIBASERADIOBUTTON_H

#include "Control/GUIBaseCheckBox.h"

class CGUIRadioButtonGroup;

// Never toggles itself: its click goes on to the group, which selects it. Main thread only.
class CGUIBaseRadioButton : public CGUIBaseCheckBox
{
public:
    CGUIBaseRadioButton();
    // Added to the group as a child unless the group is null.
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const uB_Value& vX, const uB_Value& vY,
                        const uB_Value& vWidth, const uB_Value& vHeight, uB_Bool bSelected, const ObjectHandle_t& eID);
    CGUIBaseRadioButton(CGUIRadioButtonGroup* pkGroup, const CGUIRect& kRect, uB_Bool bSelected,
                        const ObjectHandle_t& eID);
    // A default base radio button without group, then assigned from the source.
    CGUIBaseRadioButton(const CGUIBaseRadioButton& kOther);
    // The object part and the selection (through SetSelected); the group becomes null.
    CGUIBaseRadioButton& operator=(const CGUIBaseRadioButton& kOther);
    ~CGUIBaseRadioButton() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Only the command; the selection stays. Never taken.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDraw() override;

    // Asks the group to select this button, while the group is also the parent.
    void Select();
    CGUIRadioButtonGroup* GetGroup() const { return m_pkRbGroup; }
    // Called by the group that adopts the button.
    void SetGroup(CGUIRadioButtonGroup* pkGroup) { m_pkRbGroup = pkGroup; }

protected:
    CGUIRadioButtonGroup* m_pkRbGroup;
};

#endif
