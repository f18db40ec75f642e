// CGUIAnimatable: default callbacks and the timer clean-up on destruction.
#include "GUIAnimatable.h"

#include "GUIComponentManager.h"
#include "GUITimer.h"
#include "GUITrace.h"

// The timer is shared through the component manager and is asked first, so a destroyed object is
// removed only when the timer still has it registered for animation callbacks.
CGUIAnimatable::~CGUIAnimatable()
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    if (rkTimer.IsAnimating(this))
        rkTimer.RemoveAnimationCallback(this);
}

void CGUIAnimatable::DoAnimate(const uB_Value&)
{
    // The defaults only log. A call that reaches them points to a subclass whose override does not
    // match this signature.
    GUI_LOG_DEBUG(" GUIAnimatable's default DoAnimate() method has just been called. \nCould it be that you planned to "
                  "call an overridden DoAnimate()-method, but the overridden method's name or parameter list does not "
                  "match? \n");
}

void CGUIAnimatable::StartAnimation()
{
    GUI_LOG_DEBUG(" GUIAnimatable's default StartAnimation() method has just been called. \nCould it be that you "
                  "planned to call an overridden StartAnimation()-method, but the overridden method's name or "
                  "parameter list does not match? \n");
}

void CGUIAnimatable::StopAnimation()
{
    GUI_LOG_DEBUG(" GUIAnimatable's default StopAnimation() method has just been called. \nCould it be that you "
                  "planned to call an overridden StopAnimation()-method, but the overridden method's name or "
                  "parameter list does not match? \n");
}

uB_Bool CGUIAnimatable::IsAnimating() const
{
    // Animation state is held by the shared timer, not by the object, so the answer follows what
    // the timer has registered.
    return CGUIComponentManager::GetInstance().GetTimer().IsAnimating(this);
}
