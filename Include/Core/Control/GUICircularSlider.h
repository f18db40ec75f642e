// CGUICircularSlider: a knob image that travels along a circle over a background image and sets the value from the pointer's direction.
#ifndef GUICIRCULARSLIDER_H
#define GUICIRCULARSLIDER_H

#include "Control/GUIAbstractBar.h"
#include "GUIImageResources.h"
#include "GUIRect.h"

// Angles in degrees, 0 straight up from the centre, growing clockwise on the screen. The knob's
// angle stays within the start and end angle; the value follows it. Holds one request on each of
// its five images. Main thread only.
class CGUICircularSlider : public CGUIAbstractBar
{
public:
    using CGUIAbstractBar::SetValue;

    // Radius 80, angles 0 to 360, range 0..10 at 0, step 1, base at the minimum.
    CGUICircularSlider();
    CGUICircularSlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const uB_Value& vRadius, const uB_Value& vStartAngle,
                       const uB_Value& vEndAngle, const uB_Int& iValue, const uB_Int& iMin, const uB_Int& iMax,
                       const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID);
    ~CGUICircularSlider() override;

    // The knob size becomes the normal knob image's height (at least the minimum knob size).
    void SetImages(const ImageResource_t& eSldBG, const ImageResource_t& eSldKnobNormal,
                   const ImageResource_t& eSldKnobHighlighted, const ImageResource_t& eSldKnobPressed,
                   const ImageResource_t& eSldKnobGrayedOut);
    void GetImages(ImageResource_t& eSldBG, ImageResource_t& eSldKnobNormal, ImageResource_t& eSldKnobHighlighted,
                   ImageResource_t& eSldKnobPressed, ImageResource_t& eSldKnobGrayedOut) const;
    void SetStandardImages();

    void SetKnobSize(const uB_Value& vKnobSize);
    uB_Value GetKnobSize() const { return m_vKnobSize; }
    // The knob keeps its angle (clamped to the new span) and the value follows it.
    void SetStartAngle(const uB_Value& vAngle);
    void SetEndAngle(const uB_Value& vAngle);
    void SetRadius(const uB_Value& vRadius);
    uB_Value GetStartAngle() const { return m_vStartAngle; }
    uB_Value GetEndAngle() const { return m_vEndAngle; }
    uB_Value GetRadius() const { return m_vRadius; }
    void SetSmoothControl(const uB_Bool& bSmooth) { m_bSmoothControl = bSmooth; }
    uB_Bool GetSmoothControl() const { return m_bSmoothControl; }
    // The knob's current angle.
    uB_Value GetCurrentAngle() const { return m_vAngle; }
    // Relative to the control's top-left corner.
    const CGUIRect& GetKnobRect() const { return m_kKnobRect; }

    uB_Bool SetValue(const CGUIValue& rkValue) override;
    // The direction of an absolute point from the centre, in [-180, 180).
    uB_Value GetAngle(const uB_Value& vAbsX, const uB_Value& vAbsY) const;
    uB_Int GetSliderValue(const uB_Value& vAngle) const;
    // The value from the knob's angle.
    void UpdateValue();
    // The knob's angle from the value.
    void UpdateAngle();
    // The argument is not used: the knob sits at its angle.
    void CalculateKnobRect(const uB_Int& iValue = 0);

    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    void Init(const uB_Value& vRadius, const uB_Value& vStartAngle, const uB_Value& vEndAngle, const uB_Int& iValue,
              const uB_Int& iMin, const uB_Int& iMax, const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase);
    void DeInit();

    CGUIRect m_kKnobRect;
    ImageResource_t m_eCSldBG;
    ImageResource_t m_eCSldKnobNormal;
    ImageResource_t m_eCSldKnobHighlighted;
    ImageResource_t m_eCSldKnobPressed;
    ImageResource_t m_eCSldKnobGrayedOut;
    uB_Value m_vKnobSize;
    uB_Value m_vMinimumKnobSize;
    uB_Bool m_bSmoothControl;
    uB_Value m_vRadius;
    uB_Value m_vStartAngle;
    uB_Value m_vEndAngle;
    uB_Value m_vAngle;

private:
    // The pointer's angle becomes the knob's, and the value follows.
    uB_Bool PointAt(const uB_Value& vAbsX, const uB_Value& vAbsY);
};

#endif
