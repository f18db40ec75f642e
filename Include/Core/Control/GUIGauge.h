// CGUIGauge: a display-only dial whose needle, a rotated image or a line with shadow and hub, shows the value between two angles.
#ifndef GUIGAUGE_H
#define GUIGAUGE_H

#include "Control/GUIAbstractBar.h"
#include "GUIColorPropertyObserver.h"
#include "GUIGlobalProperties.h"
#include "GUIImageResources.h"

// Angles in degrees; the needle at angle a points from the centre to (cx - L cos a, cy - L sin a):
// 0 left, 90 up, 180 right. A value change redraws only the needle's old and new areas. Holds one
// request on each of its two images. Main thread only; the simulation runs from the timer.
class CGUIGauge : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    using CGUIAbstractBar::SetValue;
    using CGUIColorPropertyObserver::OnNotification;

    static constexpr uB_UInt INDEX_COLOR_NEEDLE = 0;
    static constexpr uB_UInt INDEX_COLOR_SHADOW = 1;

    // Range 0..100 over the angles 0 to 180, no images.
    CGUIGauge();
    // A needle image.
    CGUIGauge(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, uB_Int iMin, uB_Int iMax, uB_Value vMinAngle, uB_Value vMaxAngle,
              ImageResource_t eGaugeImage, ImageResource_t eNeedleImage, const ObjectHandle_t& eID);
    // The vector needle of the given length.
    CGUIGauge(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
              const uB_Value& vHeight, uB_Int iMin, uB_Int iMax, uB_Value vMinAngle, uB_Value vMaxAngle,
              ImageResource_t eGaugeImage, const uB_Value& vNeedleLength, const ObjectHandle_t& eID);
    ~CGUIGauge() override;

    void SetMinAngle(uB_Value vAngle);
    void SetMaxAngle(uB_Value vAngle);
    uB_Value GetMinAngle() const { return m_vMinAngle; }
    uB_Value GetMaxAngle() const { return m_vMaxAngle; }
    uB_Value GetAngle() const { return m_vAngle; }
    // The control moves up and left by the growth, so that a needle about its centre stays in place
    // relative to a dial drawn around it; its size stays.
    void SetNeedleLength(uB_Value vLength);
    uB_Value GetNeedleLength() const { return m_vNeedleLength; }
    void SetNeedleWidth(uB_Value vWidth);
    uB_Value GetNeedleWidth() const { return m_vNeedleWidth; }
    // No redraw.
    void SetNeedleImage(ImageResource_t eImageID);
    void SetGaugeImage(ImageResource_t eImageID);
    ImageResource_t GetNeedleImage() const { return m_eNeedleImage; }
    ImageResource_t GetGaugeImage() const { return m_eGaugeImage; }
    void SetNeedleColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_NEEDLE, uiColor); }
    void SetNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_NEEDLE, eProperty); }
    uB_UInt GetNeedleColor() const { return GetColorValue(INDEX_COLOR_NEEDLE); }
    void SetShadowColor(const uB_UInt& uiColor) { SetColorProperty(INDEX_COLOR_SHADOW, uiColor); }
    void SetShadowColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SHADOW, eProperty); }
    uB_UInt GetShadowColor() const { return GetColorValue(INDEX_COLOR_SHADOW); }
    // The value swings between the limits on a 20 ms tick, in step with every other simulating gauge.
    void SetSimulate(uB_Bool bSimulate);
    uB_Bool GetSimulate() const { return m_bSimulate; }

    uB_Bool OnValueChange() override;
    void DoAnimate(const uB_Value& vTimes) override;
    uB_Bool DoDraw() override;
    virtual void DrawGauge();
    virtual void DrawNeedle();
    uB_Bool IsHighlightable() const override { return false; }

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    void Init(uB_Int iMin, uB_Int iMax, uB_Value vMinAngle, uB_Value vMaxAngle, ImageResource_t eGaugeImage);
    void UpdateNeedleAngle();
    void CalculateEndpoint();
    // Invalidates the needle's area: the rotated image's box or the line's, widened for the shadow.
    void SmartInvalidation();

    uB_Value m_vMinAngle;
    uB_Value m_vMaxAngle;
    uB_Value m_vAngle;
    uB_Value m_vEndX;
    uB_Value m_vEndY;
    uB_Value m_vNeedleLength;
    uB_Value m_vNeedleWidth;
    ImageResource_t m_eGaugeImage;
    ImageResource_t m_eNeedleImage;
    uB_Bool m_bSimulate;
};

#endif
