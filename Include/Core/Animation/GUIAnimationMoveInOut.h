// CGUIAnimationMoveInOut: moves one object out of its parent across an edge, or in from beyond it to its place.
#ifndef GUIANIMATIONMOVEINOUT_H
#define GUIANIMATIONMOVEINOUT_H

#include "GUIAnimation.h"

// The home position is where the object stands when the animation starts; the out-of-screen
// position lies just beyond the chosen edge of the parent. An object moved out stays hidden
// once the movement pauses, stops or finishes; the next start shows it again.
class CGUIAnimationMoveInOut : public CGUIAnimation
{
public:
    static constexpr uB_UInt MOVEINOUT_ANIMATION_CLASS_VERSION = 3;
    static constexpr uB_UInt MOVEINOUT_ANIMATION_CLASS_MIN_VERSION = 2;

    enum MoveDirection_t : uB_Int
    {
        MOVE_TOP = 0,
        MOVE_BOTTOM = 1,
        MOVE_LEFT = 2,
        MOVE_RIGHT = 3
    };

    // Moving in from the bottom, both axes EASE_NONE.
    CGUIAnimationMoveInOut();
    CGUIAnimationMoveInOut(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                           CGUIEasing::EasingType_t eEasingY, MoveDirection_t eDirection, uB_Bool bMoveOutOnStart,
                           uB_UInt uiDuration, uB_UInt uiStepTime);
    ~CGUIAnimationMoveInOut() override;

    void ApplyAnimation(uB_UInt uiElapsedTime) override;
    // Takes the object's place as home, computes the out-of-screen position and shows the object.
    void InitAttributes() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // Any status but running hides an object that moves out.
    void OnStatusChanged(AnimationStatus_t eStatus) override;

    uB_Bool IsMovingOut() const { return m_bMoveOut; }
    uB_Value GetOriginalXPos() const { return m_vOriginalXPos; }
    uB_Value GetOriginalYPos() const { return m_vOriginalYPos; }
    MoveDirection_t GetDirection() const { return m_eDirection; }
    uB_Value GetOutOfScreenXPos() const { return m_vOutOfScreenX; }
    uB_Value GetOutOfScreenYPos() const { return m_vOutOfScreenY; }
    CGUIEasing::EasingType_t GetEasingX() const { return m_eEasingX; }
    CGUIEasing::EasingType_t GetEasingY() const { return m_eEasingY; }

private:
    CGUIAnimationMoveInOut(const CGUIAnimationMoveInOut&);
    CGUIAnimationMoveInOut& operator=(const CGUIAnimationMoveInOut&);

    // Rebuilds the two attribute entries from the fields and sets the stream tag.
    void Init();

    MoveDirection_t m_eDirection;
    uB_Value m_vOriginalXPos;
    uB_Value m_vOriginalYPos;
    CGUIEasing::EasingType_t m_eEasingX;
    CGUIEasing::EasingType_t m_eEasingY;
    uB_Value m_vOutOfScreenX;
    uB_Value m_vOutOfScreenY;
    uB_Bool m_bMoveOut;
};

#endif
