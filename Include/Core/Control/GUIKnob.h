// CGUIKnob: a rotary value control turned by pointing or by dragging along one axis, drawn as a rotated image or a circle with an indicator line.
#ifndef GUIKNOB_H
#define GUIKNOB_H

#include "Control/GUIAbstractBar.h"
#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIGlobalProperties.h"
#include "GUIImageResources.h"

// Angles in degrees, 0 straight up from the centre, growing clockwise on the screen. The smooth
// angle is where the pointer or the accumulated drag put the knob (within the span); the draw
// angle is where it is shown. Holds one request on each of its two images. Main thread only.
class CGUIKnob : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    using CGUIAbstractBar::SetValue;
    using CGUIColorPropertyObserver::OnNotification;

    static constexpr uB_UInt INDEX_KNOBCOLOR = 0;
    static constexpr uB_UInt INDEX_LINECOLOR = 1;

    // Angles 0 and 360, which leaves an empty span until a stream gives one; range 0..10 at 0.
    CGUIKnob();
    // A start angle below -180 gains a turn, an end angle above 180 loses one.
    CGUIKnob(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
             const uB_Value& vHeight, const uB_Value& vStartAngle, const uB_Value& vEndAngle, const uB_Int& iValue,
             const uB_Int& iMin, const uB_Int& iMax, const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
             const ObjectHandle_t& eID);
    ~CGUIKnob() override;

    void SetImages(const ImageResource_t& eImageBG, const ImageResource_t& eImageKnob);
    void GetImages(ImageResource_t& eImageBG, ImageResource_t& eImageKnob) const;
    void SetStandardImages();

    void SetAxisControl(const uB_Bool& bAxisControl) { m_bAxisControl = bAxisControl; }
    uB_Bool GetAxisControl() const { return m_bAxisControl; }
    void SetDragOrientation(const CGUICommonEnums::Orientation_t& eOrientation) { m_eDragOrientation = eOrientation; }
    CGUICommonEnums::Orientation_t GetDragOrientation() const { return m_eDragOrientation; }
    void SetSmoothControl(const uB_Bool& bSmooth) { m_bSmoothControl = bSmooth; }
    uB_Bool GetSmoothControl() const { return m_bSmoothControl; }

    void SetKnobColor(const uB_UInt& uiColor);
    void SetKnobColor(const GlobalProperty_t& eProperty);
    uB_UInt GetKnobColor() const { return GetColorValue(INDEX_KNOBCOLOR); }
    void SetLineColor(const uB_UInt& uiColor);
    void SetLineColor(const GlobalProperty_t& eProperty);
    uB_UInt GetLineColor() const { return GetColorValue(INDEX_LINECOLOR); }
    // The line follows a new radius or length at the next angle change.
    void SetKnobRadius(const uB_Value& vRadius);
    void SetLineWidth(const uB_Value& vWidth);
    void SetLineLength(const uB_Value& vLength);
    uB_Value GetKnobRadius() const { return m_vKnobRadius; }
    uB_Value GetLineWidth() const { return m_vLineWidth; }
    uB_Value GetLineLength() const { return m_vLineLength; }

    // Stored as given; the knob keeps its angle within the new span and the value follows.
    void SetStartAngle(const uB_Value& vAngle);
    void SetEndAngle(const uB_Value& vAngle);
    uB_Value GetStartAngle() const { return m_vStartAngle; }
    uB_Value GetEndAngle() const { return m_vEndAngle; }
    uB_Value GetDrawAngle() const { return m_vDrawAngle; }
    uB_Value GetSmoothAngle() const { return m_vSmoothAngle; }

    // The knob moves to the value's angle.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    virtual void SetRange(const uB_Int& iMin, const uB_Int& iMax);
    uB_Value GetAngle(const uB_Value& vAbsX, const uB_Value& vAbsY) const;
    uB_Int GetSliderValue(const uB_Value& vAngle) const;
    void UpdateValue();
    void AdjustDrawAngle();
    void CalculateLinePoints();

    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDraw() override;
    uB_Bool IsHighlightable() const override { return false; }

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    void Init(const uB_Value& vStartAngle, const uB_Value& vEndAngle, const uB_Int& iValue, const uB_Int& iMin,
              const uB_Int& iMax, const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase);
    void DeInit();
    // Both angles to the value's and the line after them.
    void MoveToValue();

    CGUICommonEnums::Orientation_t m_eDragOrientation;
    uB_Bool m_bAxisControl;
    uB_Bool m_bSmoothControl;
    ImageResource_t m_eImageBG;
    ImageResource_t m_eImageKnob;
    uB_UInt m_uiKnobColor;
    uB_Value m_vKnobRadius;
    uB_UInt m_uiLineColor;
    uB_Value m_vLineWidth;
    uB_Value m_vLineLength;
    uB_Value m_vStartAngle;
    uB_Value m_vEndAngle;
    uB_Value m_vDrawAngle;
    uB_Value m_vSmoothAngle;
    uB_Value m_vLineStartX;
    uB_Value m_vLineStartY;
    uB_Value m_vLineEndX;
    uB_Value m_vLineEndY;
    uB_Int m_iImageWidth;
    uB_Int m_iImageHeight;

private:
    // A release ends a drag even when the pointer never moved; only a real drag turns the knob.
    uB_Bool m_bDragged = false;
};

#endif
