// CGUISlider: the base slider drawn with a track image and a knob image per state, natural or stretched.
#ifndef GUISLIDER_H
#define GUISLIDER_H

#include "Control/GUIBaseSlider.h"
#include "GUINinePatch.h"

// Holds one request on each of its five images. The knob size follows the normal knob image
// whenever the images are set; knob sizes set afterwards override it.
class CGUISlider : public CGUIBaseSlider
{
public:
    CGUISlider();
    CGUISlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
               const uB_Value& vHeight, const uB_Int& iValue, const uB_Int& iMin, const uB_Int& iMax,
               const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eStyle, const ObjectHandle_t& eID);
    CGUISlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Int& iValue, const uB_Int& iMin,
               const uB_Int& iMax, const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
               const CGUICommonEnums::Orientation_t& eStyle, const ObjectHandle_t& eID);
    // The copy has no grayed-out knob image.
    CGUISlider(const CGUISlider& kOther);
    CGUISlider& operator=(const CGUISlider& kOther);
    ~CGUISlider() override;

    void SetStandardImages();
    // The new images are requested before the old ones are freed; no invalidation.
    void SetImages(const ImageResource_t& eBG, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut);
    void GetImages(ImageResource_t& eBG, ImageResource_t& eKnobNormal, ImageResource_t& eKnobHighlighted,
                   ImageResource_t& eKnobPressed, ImageResource_t& eKnobGrayedOut) const;
    void SetStretchImages(const uB_Bool& bStretch);
    uB_Bool GetStretchImages() const { return m_bStretchImages; }
    void SetBackgroundMargin(const uB_Value& vMargin) { m_vBkgndMargin = vMargin; }
    uB_Value GetBackgroundMargin() const { return m_vBkgndMargin; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    uB_Bool DoDraw() override;
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    ImageResource_t m_eSldBG;
    ImageResource_t m_eSldKnobNormal;
    ImageResource_t m_eSldKnobHighlighted;
    ImageResource_t m_eSldKnobPressed;
    ImageResource_t m_eSldKnobGrayedOut;
    CGUINinePatch m_kNinePatch;
    uB_Value m_vBkgndMargin;
    uB_Bool m_bStretchImages;

private:
    void InitSlider();
    void DeInit();
    void CopyImageAttributes(const CGUISlider& kOther);
};

#endif
