// CGUIObjectVisualsBehaviour: a click gives another object a new position, size and alpha value.
#ifndef GUIOBJECTVISUALSBEHAVIOUR_H
#define GUIOBJECTVISUALSBEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIObjectHandles.h"

// Each part (position, size, alpha) is applied only when it is switched on, at once and without
// animation. The target is looked up under the root at each click; the click travels on.
class CGUIObjectVisualsBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr uB_UInt OBJECT_VISUALS_BEHAVIOUR_CLASS_VERSION = 1;

    // No target, every part switched off.
    CGUIObjectVisualsBehaviour();
    // The position is relative to the target's parent.
    CGUIObjectVisualsBehaviour(ObjectHandle_t eTargetObject, uB_Bool bChangePosition, uB_Value vTargetX,
                               uB_Value vTargetY, uB_Bool bChangeSize, uB_Value vTargetWidth, uB_Value vTargetHeight,
                               uB_Bool bChangeAlpha, uB_UByte ubTargetAlpha);
    ~CGUIObjectVisualsBehaviour() override;

    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;

    // All settings, attached to nothing.
    CGUIBehaviourDecorator* Clone() const override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUIObjectVisualsBehaviour(const CGUIObjectVisualsBehaviour&);
    CGUIObjectVisualsBehaviour& operator=(const CGUIObjectVisualsBehaviour&);

    ObjectHandle_t m_eTargetObject;
    uB_Bool m_bChangePosition;
    uB_Value m_vTargetX;
    uB_Value m_vTargetY;
    uB_Bool m_bChangeSize;
    uB_Value m_vTargetWidth;
    uB_Value m_vTargetHeight;
    uB_Bool m_bChangeAlpha;
    uB_UByte m_ubTargetAlpha;
};

#endif
