#include "DemoBase.h"

#include "DataPoolConnector.h"
#include "GUIValue.h"

CGUICompositeObject* FindDialog(ObjectHandle_t eID)
{
    if (eID == NO_HANDLE || !CGUI::IsCreated())
        return nullptr;
    CGUIObject* pkObject = CGUI::GetInstance().GetObjectByID(eID, false);
    if (pkObject == nullptr || !pkObject->IsCompositeObject())
        return nullptr;
    return static_cast<CGUICompositeObject*>(pkObject);
}

void AttachTo(CGUIObject* pkControl, CGUIObserver* pkObserver)
{
    if (pkControl != nullptr && pkObserver != nullptr)
        pkControl->GetDataPoolConnector()->AddObserver(pkObserver);
}

void DetachFrom(CGUIObject* pkControl, CGUIObserver* pkObserver)
{
    if (pkControl != nullptr && pkControl->DataPoolConnectorExists())
        pkControl->GetDataPoolConnector()->RemoveObserver(pkObserver);
}

void SetPartnerValue(CGUIObject* pkPartner, CGUIObserver* pkObserver, const CGUIValue& kValue)
{
    if (pkPartner == nullptr)
        return;
    DetachFrom(pkPartner, pkObserver);
    pkPartner->SetValue(kValue);
    AttachTo(pkPartner, pkObserver);
}
