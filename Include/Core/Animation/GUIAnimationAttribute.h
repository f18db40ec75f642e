// CGUIAnimationAttribute: animates one attribute (x, y, width, height or alpha) of one object along an easing curve.
#ifndef GUIANIMATIONATTRIBUTE_H
#define GUIANIMATIONATTRIBUTE_H

#include "GUIAnimation.h"

// The one entry of the attribute list names what is animated. Nothing is set at the start; the
// object is shown again whenever the animation pauses, stops, finishes or is deleted.
class CGUIAnimationAttribute : public CGUIAnimation
{
public:
    static constexpr uB_UInt ANIMATION_ATTRIBUTE_CLASS_VERSION = 1;

    // ATTR_NONE with EASE_NONE: animates nothing until a stream sets it.
    CGUIAnimationAttribute();
    // Step time 10 ms.
    CGUIAnimationAttribute(CGUIObject* pkAnimatedObject, const uB_UInt& uiDuration,
                           const CGUIAnimatedAttribute::AnimatedAttribute_t& eTargetAttribute,
                           const CGUIEasing::EasingType_t& eEasingType, const uB_Value& vStartValue,
                           const uB_Value& vTargetValue);
    ~CGUIAnimationAttribute() override;

    void ApplyAnimation(uB_UInt uiElapsedTime) override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

private:
    CGUIAnimationAttribute(const CGUIAnimationAttribute&);
    CGUIAnimationAttribute& operator=(const CGUIAnimationAttribute&);
};

#endif
