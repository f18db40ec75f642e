// CGUITransitionRotation: turns the source away about an axis and the destination on.
#ifndef GUITRANSITIONROTATION_H
#define GUITRANSITIONROTATION_H

#include "Transition/GUITransitionBase.h"

// Both objects are drawn from snapshots whose planes are turned. Up to 90 degrees the source is
// shown turning; beyond, the destination, at the angle plus 180 so that it faces the viewer at
// the end. An easing that swings back below 90 degrees brings the source back.
class CGUITransitionRotation : public CGUITransitionBase
{
public:
    enum RotationMode_t
    {
        X_AXIS_CW = 0,
        X_AXIS_CCW = 1,
        Y_AXIS_CW = 2,
        Y_AXIS_CCW = 3
    };

    CGUITransitionRotation(const uB_UInt& uiTransitionTime, const RotationMode_t& eMode,
                           const CGUIEasing::EasingType_t& eEasingType, const uB_Bool& bAutoDelete);

    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(uB_Value vProgress) override;

    RotationMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    CGUIObject* GetRotatedObject() const { return m_pkRotatedObject; }

private:
    RotationMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasingType;
    CGUIObject* m_pkRotatedObject;
    uB_Value m_vRotationOffset;
};

#endif
