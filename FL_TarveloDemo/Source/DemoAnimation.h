// DemoAnimation: the Animation screen: an image that falls with a chosen easing, and a video.
#ifndef DEMOANIMATION_H
#define DEMOANIMATION_H

#include "Animation/GUIAnimationObserver.h"
#include "Control/GUIImage.h"
#include "Control/GUIVideo.h"
#include "DemoBase.h"
#include "GUIEasing.h"
#include "GUIGeneralResources.h"

// Greys the easing buttons out while a fall runs. The focus that a greyed button loses waits on
// another control of the screen and comes back to that button when the fall ends.
class AnimationObserver : public CGUIAnimationObserver
{
public:
    explicit AnimationObserver(CGUICompositeObject* pkButtonParent) { m_pkButtonParent = pkButtonParent; }
    void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override;
    void GreyOutButtons(const uB_Bool& bGreyOut);

private:
    DemoPtr<CGUICompositeObject> m_pkButtonParent;  // may be null
    DemoPtr<CGUIObject> m_pkFocusBefore;  // the greyed button that had the focus; may be null
    DemoPtr<CGUIObject> m_pkFocusWhileGrey;  // where the focus went meanwhile; may be null
};

class DemoAnimation : public DemoBase
{
public:
    static constexpr uB_UInt NOF_VIDEOS = 2;
    static const GeneralResource_t ResourceIDs[NOF_VIDEOS];

    DemoAnimation();
    ~DemoAnimation() override;
    void Init() override;
    void DeInit() override;
    void HandleCallAPI(const uB_String& kAPI, uB_String kParam) override;

    // The easing that a "StartAnimation" parameter selects.
    static CGUIEasing::EasingType_t EasingForName(const uB_String& kName);

    uB_Value GetEndY() const { return m_vEndY; }
    uB_UInt GetDuration() const { return m_uiDuration; }

private:
    DemoPtr<CGUIImage> m_pkAnimatedImage;
    DemoPtr<CGUIVideo> m_pkVideo;
    AnimationObserver* m_pkAnimObserver;  // owned
    uB_Value m_vStartX;
    uB_Value m_vStartY;
    uB_Value m_vEndX;
    uB_Value m_vEndY;  // -1 until computed
    uB_UInt m_uiDuration;
};

#endif
