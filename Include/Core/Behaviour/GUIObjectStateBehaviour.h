// CGUIObjectStateBehaviour: a click sets or inverts the focussable, invisible, greyed-out and disabled states of another object.
#ifndef GUIOBJECTSTATEBEHAVIOUR_H
#define GUIOBJECTSTATEBEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIObjectHandles.h"

// The target is looked up under the root at each click, so it may be any object, also the
// clicked one. The children of a composite target take the composite's new states. The click
// travels on to the clicked object.
class CGUIObjectStateBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr uB_UInt OBJECT_STATE_BEHAVIOUR_CLASS_VERSION = 2;

    // No target, set mode, all four states false.
    CGUIObjectStateBehaviour();
    // bToggle false: the four flags are the states to set; true: they select the states to invert.
    CGUIObjectStateBehaviour(ObjectHandle_t eObjID, uB_Bool bToggle, uB_Bool bFocusable, uB_Bool bInvisible,
                             uB_Bool bGrayedOut, uB_Bool bDisabled);
    ~CGUIObjectStateBehaviour() override;

    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;

    // All settings, attached to nothing.
    CGUIBehaviourDecorator* Clone() const override;

    // Older records have no "Toggle"; the mode then stays as it is.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUIObjectStateBehaviour(const CGUIObjectStateBehaviour&);
    CGUIObjectStateBehaviour& operator=(const CGUIObjectStateBehaviour&);

    ObjectHandle_t m_eObjID;
    uB_Bool m_bToggle;
    uB_Bool m_bFocusable;
    uB_Bool m_bInvisible;
    uB_Bool m_bGrayedOut;
    uB_Bool m_bDisabled;
};

#endif
