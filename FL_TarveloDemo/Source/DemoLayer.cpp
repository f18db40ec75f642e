/*
 * Runs the Layer dialog on the graphics environment's extra layers. Init reads each non-main
 * layer's configuration and buffer size into m_kLayerData and ties it to a dialog object marking
 * its place. HandleCallAPI toggles painting of one layer; DoAnimate keeps every layer placed over
 * its object and fills running layers with a stepping shade; OnNotification sets every active
 * layer's alpha from the slider. DeInit, run first by Init and by the destructor, hides the
 * layers, forgets their places and removes the slider and timer registrations.
 */
#include "DemoLayer.h"

#include "Control/GUITextField.h"
#include "GUIComponentManager.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GUISaturate.h"
#include "GfxEnv.h"

#include <algorithm>

namespace
{
// Shade counter shared by all layers and DemoLayer objects; it wraps at 256.
uB_UByte s_ubValue = 0;

// Where layer i shows: the dialog's object of the same number.
const ObjectHandle_t s_aePlaces[DemoLayer::NOF_LAYERS] = {NO_HANDLE, OBJ_LAYER1, OBJ_LAYER2, OBJ_LAYER3, OBJ_LAYER4};

// Null when the manager has no graphics environment, which every caller checks.
CGfxEnv* Env()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasGfxEnv() ? &rkManager.GetGfxEnv() : nullptr;
}
}  // namespace

uB_UByte DemoLayer::GetColorValue() { return s_ubValue; }
void DemoLayer::SetColorValue(uB_UByte ubValue) { s_ubValue = ubValue; }

void DemoLayer::PaintBuffer(void* pkBuffer, const LayerData_t& rkLayer, uB_UByte ubValue)
{
    if (pkBuffer == nullptr)
        return;
    // A row never reaches into the next one, whatever width the layer claims.
    const uB_UInt uiWidth = std::min(rkLayer.Width, rkLayer.Pitch);
    if (rkLayer.BPP == 2)
    {
        uB_UShort* pwRows = static_cast<uB_UShort*>(pkBuffer);
        // The same byte in both halves: 0x12 gives 0x1212.
        const uB_UShort wPixel = static_cast<uB_UShort>(ubValue * 257u);
        for (uB_UInt y = 0; y < rkLayer.Height; ++y)
            std::fill(pwRows + static_cast<size_t>(y) * rkLayer.Pitch,
                      pwRows + static_cast<size_t>(y) * rkLayer.Pitch + uiWidth, wPixel);
    }
    else if (rkLayer.BPP == 4)
    {
        uB_UInt* puiRows = static_cast<uB_UInt*>(pkBuffer);
        // Opaque alpha with red value+5, green value+10 and blue value: value 10 gives 0xFF0F140A.
        const uB_UInt uiPixel = 0xFF000000u + ((ubValue + 5u) << 16) + ((ubValue + 10u) << 8) + ubValue;
        // Rows start Pitch pixels apart, and only the first uiWidth pixels of each are written.
        for (uB_UInt y = 0; y < rkLayer.Height; ++y)
            std::fill(puiRows + static_cast<size_t>(y) * rkLayer.Pitch,
                      puiRows + static_cast<size_t>(y) * rkLayer.Pitch + uiWidth, uiPixel);
    }
}

DemoLayer::DemoLayer() {}

DemoLayer::~DemoLayer() { DeInit(); }

void DemoLayer::Init()
{
    DeInit();
    m_pkDialog = FindDialog(DLG_LAYER);
    CGUICompositeObject* pkDialog = m_pkDialog;
    if (pkDialog == nullptr)
        return;
    m_pkAlphaSlider = FindControl<CGUIBaseSlider>(pkDialog, SLIDER_HORIZONTAL);
    AttachTo(m_pkAlphaSlider, this);

    CGfxEnv* pkEnv = Env();
    // With only the main layer, the page content is hidden and the notice shown instead.
    const uB_Bool bLayers = pkEnv != nullptr && pkEnv->GetNumberOfLayers() > 1;
    if (CGUICompositeObject* pkContent = FindControl<CGUICompositeObject>(pkDialog, OBJ_PAGECONTAINER))
        pkContent->SetInvisible(!bLayers);
    if (CGUITextField* pkNotice = FindControl<CGUITextField>(pkDialog, RICH_TEXT_FIELD))
        pkNotice->SetInvisible(bLayers);

    for (uB_UInt i = 0; i < NOF_LAYERS; ++i)
    {
        LayerData_t& rkLayer = m_kLayerData[i];
        rkLayer = LayerData_t();
        LayerConfiguration_t kConfig;
        // Unconfigured layers and the main layer keep default data with Active false, so the other
        // methods skip them.
        if (pkEnv == nullptr || !pkEnv->GetLayerConfigForID(i, kConfig) || kConfig.m_bMainLayer)
            continue;
        rkLayer.Active = true;
        rkLayer.ID = kConfig.m_uiLayerID;
        rkLayer.Width = kConfig.m_uiWidth;
        pkEnv->GetLayerBufferSize(rkLayer.ID, rkLayer.Pitch, rkLayer.Height, rkLayer.BPP);
        // A configured layer starts hidden and shows nothing of its buffer: the whole buffer is
        // to show once the user switches the layer on.
        m_apkPlaces[i] = FindControl<CGUIObject>(pkDialog, s_aePlaces[i]);
        pkEnv->SetLayerVisibleSize(rkLayer.ID, rkLayer.Width, rkLayer.Height);
        // Shown is still false here, so this hides the layer.
        PlaceLayer(i);
    }
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(PAINT_TIME, this);
}

void DemoLayer::DeInit()
{
    DetachFrom(m_pkAlphaSlider, this);
    m_pkAlphaSlider = nullptr;
    // The layers do not outlive the screen that shows them.
    for (uB_UInt i = 0; i < NOF_LAYERS; ++i)
    {
        // Clearing Shown makes PlaceLayer hide each active layer before its place is dropped.
        m_kLayerData[i].Shown = false;
        PlaceLayer(i);
        m_apkPlaces[i] = nullptr;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
        rkManager.GetTimer().RemoveAnimationCallback(this);
}

void DemoLayer::HandleCallAPI(const uB_String& kAPI, uB_String kParam)
{
    if (kAPI != uB_String("LayerContent"))
        return;
    uB_Int iLayer = 0;
    // Only layers 1 to 4 can be switched, since layer 0 has no place; a non-number is ignored.
    if (!kParam.ToInt(iLayer) || iLayer < 1 || iLayer >= static_cast<uB_Int>(NOF_LAYERS))
        return;
    LayerData_t& rkLayer = m_kLayerData[iLayer];
    if (!rkLayer.Active)
        return;
    rkLayer.Running = !rkLayer.Running;
    // Switched off, the layer stays with its last colour.
    rkLayer.Shown = true;
    PlaceLayer(static_cast<uB_UInt>(iLayer));
}

void DemoLayer::PlaceLayer(uB_UInt uiIndex)
{
    CGfxEnv* pkEnv = Env();
    const LayerData_t& rkLayer = m_kLayerData[uiIndex];
    if (pkEnv == nullptr || !rkLayer.Active)
        return;
    CGUIObject* pkPlace = m_apkPlaces[uiIndex];
    // Shows only when switched on, with a place that exists and is visible.
    const uB_Bool bShow = rkLayer.Shown && pkPlace != nullptr && !pkPlace->IsInvisible();
    uB_Bool bChanged = false;
    if (bShow)
    {
        uB_Int iX = 0, iY = 0;
        pkEnv->GetLayerPosition(rkLayer.ID, iX, iY);
        const uB_Int iNewX = GUITruncToInt(pkPlace->GetAbsXPos()), iNewY = GUITruncToInt(pkPlace->GetAbsYPos());
        if (iX != iNewX || iY != iNewY)
        {
            // The old place is drawn anew without the layer.
            pkEnv->InvalidateLayer(rkLayer.ID);
            bChanged = pkEnv->SetLayerPosition(rkLayer.ID, iNewX, iNewY);
        }
    }
    // Redraws when SetLayerVisible returns true or the position was changed.
    if (pkEnv->SetLayerVisible(rkLayer.ID, bShow) || bChanged)
        pkEnv->InvalidateLayer(rkLayer.ID);
}

void DemoLayer::DoAnimate(const uB_Value&)
{
    CGfxEnv* pkEnv = Env();
    if (pkEnv == nullptr)
        return;
    for (uB_UInt i = 0; i < NOF_LAYERS; ++i)
    {
        // The place may have moved or been hidden (the info box hides it while it shows).
        PlaceLayer(i);
        const LayerData_t& rkLayer = m_kLayerData[i];
        if (!rkLayer.Running)
            continue;
        PaintBuffer(pkEnv->GetRenderBuffer(rkLayer.ID), rkLayer, s_ubValue);
        // Steps once per running layer, so with two running layers the shade moves 10 per tick;
        // 255 + 5 wraps to 4.
        s_ubValue = static_cast<uB_UByte>(s_ubValue + 5);
        pkEnv->InvalidateLayer(rkLayer.ID);
    }
}

void DemoLayer::OnNotification(const CGUIValue&, const CGUIObject* pkUpdatedObject, uB_UInt, uB_UInt)
{
    CGfxEnv* pkEnv = Env();
    CGUIBaseSlider* pkSlider = m_pkAlphaSlider;
    if (pkUpdatedObject == nullptr || pkUpdatedObject->GetID() != SLIDER_HORIZONTAL || pkEnv == nullptr ||
        pkSlider == nullptr)
        return;
    // Only the low byte of the slider value counts: 300 gives alpha 44.
    const uB_UByte ubAlpha = static_cast<uB_UByte>(pkSlider->GetRange().GetValue() & 0xFF);
    for (const LayerData_t& rkLayer : m_kLayerData)
    {
        if (!rkLayer.Active)
            continue;
        pkEnv->SetLayerAlpha(rkLayer.ID, ubAlpha);
        pkEnv->InvalidateLayer(rkLayer.ID);
    }
}
