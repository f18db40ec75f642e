// CGUIDataPool: the creation hook of GUI objects.
#include "GUIDataPool.h"

#include "GUIObject.h"

void CGUIDataPool::NotifyOfCreation(CGUIObject* pkObject)
{
    if (pkObject == nullptr || pkObject->GetID() == NO_HANDLE)
        return;
    // No entry can be registered for an object ID yet, so there is nothing to connect.
}
