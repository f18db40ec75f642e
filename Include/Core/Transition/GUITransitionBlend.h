// CGUITransitionBlend: cross-fades, fades out and in, or shrinks or zooms source and destination.
#ifndef GUITRANSITIONBLEND_H
#define GUITRANSITIONBLEND_H

#include "GUIRect.h"
#include "Transition/GUITransitionBase.h"

// The simple modes change the objects' own alpha (and leave it so at the end); the others draw
// both objects from snapshots and fade the planes, so that the whole object fades as one image.
class CGUITransitionBlend : public CGUITransitionBase
{
public:
    enum BlendMode_t
    {
        BLEND_ONLY = 0,
        BLEND_FADE = 1,
        BLEND_AND_SHRINK = 2,
        BLEND_AND_ZOOM = 3,
        BLEND_ONLY_SIMPLE = 4,
        BLEND_FADE_SIMPLE = 5
    };

    CGUITransitionBlend(const uB_UInt& uiTransitionTime, const BlendMode_t& eMode,
                        const CGUIEasing::EasingType_t& eEasingType, const uB_Bool& bAutoDelete);

    void InitTransition() override;
    void EndTransition() override;
    void UpdateTransition(uB_Value vProgress) override;

    BlendMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    uB_Bool UsesSnapshots() const { return m_bUseSnapShots; }

private:
    // Through the plane with snapshots, else the object's own alpha; the low 8 bits of the
    // truncated value, so an overshooting easing wraps.
    void ApplyAlpha(CGUIObject* pkObject, uB_Value vAlpha);
    // Size w x h about the centre of the remembered rectangle.
    static void ScaleAbout(CGUIObject* pkObject, const CGUIRect& kRect, uB_Value vWidth, uB_Value vHeight);
    static void PutBack(CGUIObject* pkObject, const CGUIRect& kRect);

    BlendMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasingType;
    uB_Bool m_bUseSnapShots;
    CGUIRect m_srcRect;
    CGUIRect m_destRect;
};

#endif
