// CGUIAnimationObserver: leaves every animation's observer list when destroyed.
#include "GUIAnimationObserver.h"

#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"

CGUIAnimationObserver::~CGUIAnimationObserver()
{
    // Without a handler there is no animation left that could tell this observer anything.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasAnimationHandler())
        rkManager.GetAnimationHandler().NotifyOfDestruction(this);
}
