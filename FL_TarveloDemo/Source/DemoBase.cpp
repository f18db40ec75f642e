/*
 * Shared helpers of the screen controllers: finding a dialog in the root, tying observers to a
 * control's data-pool connector, setting a coupled control without echo, and switching a
 * container's background between picture and colour.
 */
#include "DemoBase.h"

#include "Control/GUIGeometryObject.h"
#include "Control/GUIImage.h"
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
    // Detaches only when a connector already exists, and unlike AttachTo it passes a null observer
    // through.
    if (pkControl != nullptr && pkControl->DataPoolConnectorExists())
        pkControl->GetDataPoolConnector()->RemoveObserver(pkObserver);
}

void SetPartnerValue(CGUIObject* pkPartner, CGUIObserver* pkObserver, const CGUIValue& kValue)
{
    if (pkPartner == nullptr)
        return;
    // Detach, set, re-attach in this order: with the observer attached, a two-way coupling would
    // receive the partner's own change and could echo it back.
    DetachFrom(pkPartner, pkObserver);
    pkPartner->SetValue(kValue);
    AttachTo(pkPartner, pkObserver);
}

void ShowBackground(CGUICompositeObject* pkContainer, ImageResource_t eImage, uB_UInt uiColor, uB_Bool bEmptyImage)
{
    CGUIGeometryObject* pkGeo = FindControl<CGUIGeometryObject>(pkContainer, OBJ_BACKGROUND_GEO);
    CGUIImage* pkImage = FindControl<CGUIImage>(pkContainer, OBJ_BACKGROUND_IMAGE);
    // The three stored forms of the demo picture count as a picture; every other image ID takes
    // the colour path.
    const uB_Bool bDemoImage = eImage == IMG_TARVELO_DEMO_BACKGROUND_NATIVE || eImage == IMG_TARVELO_DEMO_BACKGROUND_RAW ||
                               eImage == IMG_TARVELO_DEMO_BACKGROUND_RLE;
    if (bDemoImage)
    {
        if (pkImage != nullptr)
        {
            pkImage->SetImage(eImage, false);
            pkImage->SetInvisible(false);
            pkImage->InvalidateArea();
        }
        if (pkGeo != nullptr)
            pkGeo->SetInvisible(true);
        return;
    }
    if (pkImage != nullptr)
    {
        if (bEmptyImage)
            pkImage->SetImage(DUMMY_IMAGE, false);
        pkImage->SetInvisible(true);
    }
    if (pkGeo != nullptr)
    {
        // The marker value 0 selects the skin's default background property instead of a literal
        // colour.
        if (uiColor == cuiSkinBackgroundColor)
            pkGeo->SetColor(GUI_PROP_DEFAULT_BACKGROUND_COLOR);
        else
            pkGeo->SetColor(uiColor);
        pkGeo->SetInvisible(false);
        pkGeo->InvalidateArea();
    }
}
