// CGUIAnimationMove: moves one object from a start to a target position along an easing curve per axis.
#ifndef GUIANIMATIONMOVE_H
#define GUIANIMATIONMOVE_H

#include "GUIAnimation.h"

// Attribute 0 is x, attribute 1 is y (relative positions). An axis with EASE_NONE is never
// touched, not even at the start.
class CGUIAnimationMove : public CGUIAnimation
{
public:
    static constexpr uB_UInt MOVE_ANIMATION_CLASS_VERSION = 3;
    static constexpr uB_UInt MOVE_ANIMATION_CLASS_MIN_VERSION = 2;

    // Both axes EASE_NONE from 0 to 0.
    CGUIAnimationMove();
    // With bUseCurrentPosition the object's current position is the start instead of vStartX,
    // vStartY; without an object the given start values stay.
    CGUIAnimationMove(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX, CGUIEasing::EasingType_t eEasingY,
                      uB_Value vStartX, uB_Value vStartY, uB_Value vTargetX, uB_Value vTargetY, uB_UInt uiDuration,
                      uB_Bool bUseCurrentPosition, uB_UInt uiStepTime);
    ~CGUIAnimationMove() override;

    void ApplyAnimation(uB_UInt uiElapsedTime) override;
    // Puts each eased axis on its start value.
    void InitAttributes() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    void SetStartPos(uB_Value vStartX, uB_Value vStartY);
    void SetTargetPos(uB_Value vTargetX, uB_Value vTargetY);

private:
    CGUIAnimationMove(const CGUIAnimationMove&);
    CGUIAnimationMove& operator=(const CGUIAnimationMove&);

    void SetAttributes(CGUIEasing::EasingType_t eEasingX, CGUIEasing::EasingType_t eEasingY, uB_Value vStartX,
                       uB_Value vStartY, uB_Value vTargetX, uB_Value vTargetY);
};

#endif
