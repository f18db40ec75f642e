// CGUILayoutHelper: sums of relative positions up the parent chain.
#include "Layouter/GUILayoutHelper.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"

uB_Value CGUILayoutHelper::GetCurrentAbsXPos(const CGUIObject* pkObject)
{
    uB_Value vX = 0.0f;
    for (const CGUIObject* pk = pkObject; pk != nullptr; pk = pk->GetParent())
        vX += pk->GetRelXPos();
    return vX;
}

uB_Value CGUILayoutHelper::GetCurrentAbsYPos(const CGUIObject* pkObject)
{
    uB_Value vY = 0.0f;
    for (const CGUIObject* pk = pkObject; pk != nullptr; pk = pk->GetParent())
        vY += pk->GetRelYPos();
    return vY;
}

CGUIRect CGUILayoutHelper::GetCurrentAbsRect(const CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return CGUIRect();
    return CGUIRect(CGUIPoint(GetCurrentAbsXPos(pkObject), GetCurrentAbsYPos(pkObject)), pkObject->GetWidth(),
                    pkObject->GetHeight());
}
