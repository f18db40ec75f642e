// CGUIAnimationObserver: the interface through which animations tell their status changes.
#ifndef GUIANIMATIONOBSERVER_H
#define GUIANIMATIONOBSERVER_H

#include "GUIAnimation.h"

class CGUIAnimationObserver
{
public:
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) = 0;
    // Leaves the observer lists of all registered animations, so that none tells a destroyed observer.
    virtual ~CGUIAnimationObserver();
};

#endif
