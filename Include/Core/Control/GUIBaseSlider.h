// CGUIBaseSlider: a knob on a horizontal or vertical track, drawn with lines and ellipses, set by clicks and drags.
#ifndef GUIBASESLIDER_H
#define GUIBASESLIDER_H

#include "Control/GUIAbstractBar.h"
#include "GUICommonEnums.h"
#include "GUIPoint.h"
#include "GUIRect.h"

// Positions are the knob's leading edge in pixels relative to the slider; after every track
// computation the minimum position is at most the maximum one. Main thread only.
class CGUIBaseSlider : public CGUIAbstractBar
{
public:
    enum SliderMode_t : uB_UInt
    {
        SM_NONE = 0,
        SM_JUMPTOCLICK = 1,
        SM_SCROLLTOCLICK = 2
    };

    // Horizontal, range 0..0.
    CGUIBaseSlider();
    CGUIBaseSlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const uB_Int& iValue, const uB_Int& iMin, const uB_Int& iMax,
                   const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                   const CGUICommonEnums::Orientation_t& eStyle, const ObjectHandle_t& eID);
    CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_Int& iValue, const uB_Int& iMin,
                   const uB_Int& iMax, const uB_UInt& uiStepSize, const CGUIRange::Base_t& eBase,
                   const CGUICommonEnums::Orientation_t& eStyle, const ObjectHandle_t& eID);
    // The copy starts with no press on the knob and an empty knob rectangle.
    CGUIBaseSlider(const CGUIBaseSlider& kOther);
    // Keeps the target's knob-press flag and knob rectangle.
    CGUIBaseSlider& operator=(const CGUIBaseSlider& kOther);
    ~CGUIBaseSlider() override;

    // A change along the track recomputes the track.
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;

    // Free space at both ends; a distance beyond the middle swaps the two positions.
    void SetSliderTrackDistance(uB_Value vDistance);
    uB_Value GetSliderTrackDistance() const { return m_vSliderTrackDistance; }
    uB_Value GetSliderTrackLength() const;
    void SetKnobSize(const uB_Value& vSize);
    // The size along the track is raised to the minimum knob size.
    void SetKnobSizeHorizontal(const uB_Value& vSize);
    void SetKnobSizeVertical(const uB_Value& vSize);
    uB_Value GetKnobSizeHorizontal() const { return m_vKnobSizeHorizontal; }
    uB_Value GetKnobSizeVertical() const { return m_vKnobSizeVertical; }
    void SetSliderMaxPos(uB_Value vPos) { m_vSliderMaxPos = vPos; }
    void SetSliderMinPos(uB_Value vPos) { m_vSliderMinPos = vPos; }
    uB_Value GetSliderMaxPos() const { return m_vSliderMaxPos; }
    uB_Value GetSliderMinPos() const { return m_vSliderMinPos; }
    void SetMinimumKnobSize(uB_Value vSize) { m_vMinimumKnobSize = vSize; }
    void SetSliderMode(const SliderMode_t& eMode) { m_eSliderMode = eMode; }
    SliderMode_t GetSliderMode() const { return m_eSliderMode; }
    void SetScrollDistance(const uB_UInt& uiDistance) { m_iScrollDistance = static_cast<uB_Int>(uiDistance); }
    uB_Int GetScrollDistance() const { return m_iScrollDistance; }
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eStyle; }

    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    void Init(uB_Int iValue, uB_Int iMin, uB_Int iMax, uB_UInt uiStepSize, CGUIRange::Base_t eBase);
    // The value under an absolute pointer position, within the range; the minimum on a track
    // without length.
    uB_Int ValueAtPosition(const uB_Value& vAbsX, const uB_Value& vAbsY) const;
    // Sets the value under the pointer and remembers the pointer for the knob to follow.
    void SetSliderPos(const uB_Value& vAbsX, const uB_Value& vAbsY);
    // Relative to the slider, corners and size rounded to whole pixels.
    virtual CGUIRect CalculateKnobRect();

    CGUICommonEnums::Orientation_t m_eStyle;
    uB_Bool m_bDraggingMode;
    uB_Bool m_bStartOnKnob;
    CGUIPoint m_kRelDraggingPoint;
    CGUIRect m_kKnobAbsRect;
    uB_Value m_vSliderMaxPos;
    uB_Value m_vSliderMinPos;
    uB_Value m_vKnobSizeHorizontal;
    uB_Value m_vKnobSizeVertical;
    uB_Value m_vSliderTrackDistance;
    uB_Value m_vDiffKnobMouse;
    uB_Value m_vMinimumKnobSize;
    SliderMode_t m_eSliderMode;
    uB_Int m_iScrollDistance;

private:
    void CopySliderAttributes(const CGUIBaseSlider& kOther);
};

#endif
