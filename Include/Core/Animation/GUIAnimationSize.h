// CGUIAnimationSize: changes one object's width and height along easing curves, optionally about its centre.
#ifndef GUIANIMATIONSIZE_H
#define GUIANIMATIONSIZE_H

#include "GUIAnimation.h"

// Attribute 0 is the width, attribute 1 the height; a dimension with EASE_NONE is left alone.
// Nothing is set at the start: the first step moves the object off its current size.
class CGUIAnimationSize : public CGUIAnimation
{
public:
    static constexpr uB_UInt SIZE_ANIMATION_CLASS_VERSION = 4;
    static constexpr uB_UInt SIZE_ANIMATION_CLASS_MIN_VERSION = 2;

    CGUIAnimationSize();
    CGUIAnimationSize(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingWidth,
                      CGUIEasing::EasingType_t eEasingHeight, uB_Value vStartWidth, uB_Value vStartHeight,
                      uB_Value vTargetWidth, uB_Value vTargetHeight, uB_Bool bKeepCenterPosition, uB_UInt uiDuration,
                      uB_UInt uiStepTime);
    ~CGUIAnimationSize() override;

    void ApplyAnimation(uB_UInt uiElapsedTime) override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    uB_Bool GetKeepCenterPosition() const { return m_bKeepCenterPosition; }

private:
    CGUIAnimationSize(const CGUIAnimationSize&);
    CGUIAnimationSize& operator=(const CGUIAnimationSize&);

    void SetAttributes(CGUIEasing::EasingType_t eEasingWidth, CGUIEasing::EasingType_t eEasingHeight,
                       uB_Value vStartWidth, uB_Value vStartHeight, uB_Value vTargetWidth, uB_Value vTargetHeight);

    uB_Bool m_bKeepCenterPosition;
};

#endif
