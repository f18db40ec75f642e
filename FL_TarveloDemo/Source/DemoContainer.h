// DemoContainer: the Container screen: a carousel driven by three sliders, a page container and a
// wheel container.
#ifndef DEMOCONTAINER_H
#define DEMOCONTAINER_H

#include "Control/GUIBaseSlider.h"
#include "Control/GUICarousel.h"
#include "Control/GUIPageContainer.h"
#include "Control/GUIWheelContainer.h"
#include "DemoBase.h"
#include "GUIImageResources.h"

// The base of the three slider observers: holds the carousel and ties itself to the slider, or
// logs that the slider is missing.
class ObsvCarouselSlider : public CGUIObserver
{
public:
    ObsvCarouselSlider(CGUICarousel* pkCarousel, CGUIBaseSlider* pkSlider, const char* pcMissing);
    CGUICarousel* GetCarousel() const { return m_pkTargetObject; }

protected:
    DemoPtr<CGUICarousel> m_pkTargetObject;
};

class ObsvSliderTilt : public ObsvCarouselSlider
{
public:
    ObsvSliderTilt(CGUICarousel* pkCarousel, CGUIBaseSlider* pkSlider);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;
};

class ObsvSliderRadius : public ObsvCarouselSlider
{
public:
    ObsvSliderRadius(CGUICarousel* pkCarousel, CGUIBaseSlider* pkSlider);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;
};

// Adds numbered items to the carousel or removes them from its end.
class ObsvSliderCount : public ObsvCarouselSlider
{
public:
    static constexpr uB_UInt NOF_IMAGES = 5;

    ObsvSliderCount(CGUICarousel* pkCarousel, CGUIBaseSlider* pkSlider);
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;
    uB_UInt GetCount() const { return m_uiCount; }

private:
    ImageResource_t m_eImages[NOF_IMAGES];
    uB_UInt m_uiCount;
};

class DemoContainer : public DemoBase
{
public:
    DemoContainer();
    ~DemoContainer() override;
    void Init() override;
    void DeInit() override;
    void HandleCallAPI(const uB_String& kAPI, uB_String kParam) override;
    void ChangeCarouselMode();

    // The image lists whose carousel items are numbered buttons.
    static uB_Bool IsPlainImageSet();

private:
    ObsvSliderTilt* m_pkObserverTilt;
    ObsvSliderRadius* m_pkObserverRadius;
    ObsvSliderCount* m_pkObserverNumber;
    DemoPtr<CGUICarousel> m_pkCarousel;
    DemoPtr<CGUIPageContainer> m_pkPageContainer;
    DemoPtr<CGUIWheelContainer> m_pkWheelContainer;
    uB_Bool m_bFlowModeActive;
};

#endif
