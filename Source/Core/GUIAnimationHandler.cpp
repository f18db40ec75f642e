// CGUIAnimationHandler: creation, deletion and the destruction hook.
#include "GUIAnimationHandler.h"

#include "GUIComponentManager.h"

CGUIAnimationHandler::CGUIAnimationHandler() : m_eDeletionPolicy(DP_STOP) {}

CGUIAnimationHandler::~CGUIAnimationHandler() {}

void CGUIAnimationHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasAnimationHandler())
        rkManager.SetAnimationHandler(new CGUIAnimationHandler());
}

void CGUIAnimationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteAnimationHandler();
}

void CGUIAnimationHandler::NotifyOfDestruction(CGUIObject*)
{
    // No animation can refer to an object yet.
}
