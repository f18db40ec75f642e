// CGUIBlendButton: an image button that fades the new state image in over the old one.
#ifndef GUIBLENDBUTTON_H
#define GUIBLENDBUTTON_H

#include "Control/GUIButton.h"

// A state change seen by a redraw starts a blend driven by a 25 ms timer; with cross-fading the
// old image fades out meanwhile. Main thread only.
class CGUIBlendButton : public CGUIButton
{
public:
    static constexpr uB_UInt cuiBlendTimerInterval = 25;

    CGUIBlendButton();
    CGUIBlendButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                    const uB_Value& vHeight, const uB_String& kText, CGUICommandPtr pkCommand,
                    const ObjectHandle_t& eID);
    CGUIBlendButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                    const uB_Value& vHeight, const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                    const ObjectHandle_t& eID);
    // No blend in progress and cross-fading off.
    CGUIBlendButton(const CGUIBlendButton& kOther);
    // The image-button part and the blend duration only.
    CGUIBlendButton& operator=(const CGUIBlendButton& kOther);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDraw() override;
    void DoAnimate(const uB_Value& vTimes) override;

    void SetBlendDuration(const uB_UInt& uiDuration) { m_uiBlendDuration = uiDuration; }
    uB_UInt GetBlendDuration() const { return m_uiBlendDuration; }
    void SetCrossFade(const uB_Bool& bCrossFade) { m_bCrossFade = bCrossFade; }
    uB_Bool GetCrossFade() const { return m_bCrossFade; }

    // The alpha of the image fading in at the current blend factor.
    uB_UByte GetNewImageAlpha() const;

protected:
    void InitBlend();

    ImageResource_t m_ePreviousImage;
    ImageResource_t m_eLastFrameImage;
    uB_Value m_vBlendFactor;
    uB_UInt m_uiBlendDuration;
    uB_Bool m_bCrossFade;
};

#endif
