// DemoControls: the Controls screen: a slider driving a radial bar and an image, three colour
// sliders, a range slider shown as text and a segment bar.
#ifndef DEMOCONTROLS_H
#define DEMOCONTROLS_H

#include "Control/GUIBaseSlider.h"
#include "Control/GUIBaseTextField.h"
#include "Control/GUIGeometryObject.h"
#include "Control/GUIImage.h"
#include "Control/GUIRadialBar.h"
#include "Control/GUIRangeSlider.h"
#include "Control/GUISegmentBar.h"
#include "DemoBase.h"

// The slider's value goes to the radial bar; its range picks the image.
class ObsvProgressImg : public CGUIObserver
{
public:
    ObsvProgressImg(CGUIRadialProgressBar* pkProgressBar, CGUIImage* pkImage, CGUIBaseSlider* pkSlider);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;
    // The image for a slider value.
    static ImageResource_t ImageForValue(uB_Value vValue);

private:
    DemoPtr<CGUIRadialProgressBar> m_pkTargetObject;
    DemoPtr<CGUIImage> m_pkTargetImageObject;
};

// Each colour slider sets its byte of the shape's colour.
class ObsvGeometry : public CGUIObserver
{
public:
    ObsvGeometry(CGUIBaseSlider* pkSliderR, CGUIBaseSlider* pkSliderG, CGUIBaseSlider* pkSliderB,
                 CGUIGeometryObject* pkGeometry);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

private:
    DemoPtr<CGUIGeometryObject> m_pkGeometry;
    DemoPtr<CGUIBaseSlider> m_pkSliderRed;
    DemoPtr<CGUIBaseSlider> m_pkSliderGreen;
    DemoPtr<CGUIBaseSlider> m_pkSliderBlue;
};

class DemoControls : public DemoBase, private CGUIObserver
{
public:
    DemoControls();
    ~DemoControls() override;
    void Init() override;
    void DeInit() override;
    void HandleCallAPI(const uB_String& kAPI, uB_String kParam) override;

    void SetColor(const uB_UInt& uiColor);
    uB_UInt GetColor() const;

private:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;

    ObsvProgressImg* m_pkProgressImg;
    ObsvGeometry* m_pkGeometryObserver;
    DemoPtr<CGUIBaseSlider> m_pkSliderRed;
    DemoPtr<CGUIBaseSlider> m_pkSliderGreen;
    DemoPtr<CGUIBaseSlider> m_pkSliderBlue;
    DemoPtr<CGUIGeometryObject> m_pkGeometry;
    DemoPtr<CGUIRangeSlider> m_pkRangeSlider;
    DemoPtr<CGUIBaseTextField> m_pkRangeText;
    DemoPtr<CGUISegmentBar> m_pkSegmentBar;
};

#endif
