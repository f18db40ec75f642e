// DemoLayer: the Layer screen: paints the extra display layers that the user switches on and
// sets their alpha from a slider.
#ifndef DEMOLAYER_H
#define DEMOLAYER_H

#include "Control/GUIBaseSlider.h"
#include "DemoBase.h"
#include "GUIAnimatable.h"

class DemoLayer : public DemoBase, public CGUIObserver, public CGUIAnimatable
{
public:
    static constexpr uB_UInt NOF_LAYERS = 5;
    static constexpr uB_UInt PAINT_TIME = 100;

    struct LayerData_t
    {
        uB_Bool Active = false;  // the layer exists and is not the main layer
        uB_UInt ID = 0;
        uB_Bool Running = false;  // the screen paints the layer
        uB_UInt Width = 0;        // pixels of a row that belong to the layer
        uB_UInt Height = 0;
        uB_UInt Pitch = 0;  // pixels from one row of the buffer to the next
        uB_UByte BPP = 0;
        uB_Bool Shown = false;  // switched on once since the screen was set up: the layer shows
    };

    DemoLayer();
    ~DemoLayer() override;
    void Init() override;
    void DeInit() override;
    void HandleCallAPI(const uB_String& kAPI, uB_String kParam) override;
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;
    void DoAnimate(const uB_Value& vTimes) override;

    const LayerData_t& GetLayerData(uB_UInt uiIndex) const { return m_kLayerData[uiIndex % NOF_LAYERS]; }

    // The colour counter of the painting, shared by the whole program.
    static uB_UByte GetColorValue();
    static void SetColorValue(uB_UByte ubValue);
    // Fills the rows of a layer buffer: 16-bit pixels take the value in both bytes, 32-bit ones an
    // opaque shade; other pixel sizes are left alone.
    static void PaintBuffer(void* pkBuffer, const LayerData_t& rkLayer, uB_UByte ubValue);

private:
    // Shows a switched-on layer over its place on the screen, as long as that place shows; hides
    // it otherwise. The screen is redrawn where the layer changed.
    void PlaceLayer(uB_UInt uiIndex);

    DemoPtr<CGUIBaseSlider> m_pkAlphaSlider;
    LayerData_t m_kLayerData[NOF_LAYERS];
    // The object that marks where each layer shows (none for layer 0); not owned.
    DemoPtr<CGUIObject> m_apkPlaces[NOF_LAYERS];
};

#endif
