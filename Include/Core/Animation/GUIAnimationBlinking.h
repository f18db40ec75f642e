// CGUIAnimationBlinking: shows and hides one object in a fixed rhythm of on and off times.
#ifndef GUIANIMATIONBLINKING_H
#define GUIANIMATIONBLINKING_H

#include "GUIAnimation.h"

// Within each cycle of on + off time the object is visible up to and including the on time and
// hidden after it. The object is visible again whenever the animation is not running.
class CGUIAnimationBlinking : public CGUIAnimation
{
public:
    static constexpr uB_UInt BLINKING_ANIMATION_CLASS_VERSION = 2;

    // On and off time 0: the object stays visible until a stream sets the times.
    CGUIAnimationBlinking();
    // The step time is the on time; an off time of 0 takes the on time.
    CGUIAnimationBlinking(CGUIObject* pAnimatedObject, uB_UInt uiDuration, uB_UInt uiOnTime, uB_UInt uiOffTime);
    ~CGUIAnimationBlinking() override;

    void ApplyAnimation(uB_UInt uiElapsedTime) override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    void OnStatusChanged(AnimationStatus_t eStatus) override;

    uB_UInt GetOnTime() const { return m_uiOnTime; }
    uB_UInt GetOffTime() const { return m_uiOffTime; }

private:
    CGUIAnimationBlinking(const CGUIAnimationBlinking&);
    CGUIAnimationBlinking& operator=(const CGUIAnimationBlinking&);

    uB_UInt m_uiOnTime;
    uB_UInt m_uiOffTime;
};

#endif
