// CGUIRangeSlider: two handles on one track select a sub-range; the bar's value is its lower end.
#ifndef GUIRANGESLIDER_H
#define GUIRANGESLIDER_H

#include "Control/GUIAbstractBar.h"
#include "GUICommonEnums.h"
#include "GUIRect.h"

// The upper end lives in a second range with the same limits, step and base. Values derived
// from the handles notify the lower end with indices (0, 0) and the upper end with (1, 0).
// Holds one request on each of its three images. Main thread only.
class CGUIRangeSlider : public CGUIAbstractBar
{
public:
    enum MovingPart_t : uB_UInt
    {
        MP_NONE = 0,
        MP_HANDLE1 = 1,
        MP_HANDLE2 = 2,
        MP_MIDDLE = 3
    };

    // Range 0..100, both values 0.
    CGUIRangeSlider();
    CGUIRangeSlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                    const uB_Value& vHeight, const ObjectHandle_t& eID);
    ~CGUIRangeSlider() override;

    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eHandle, const ImageResource_t& eRange);
    void GetImages(ImageResource_t& eBackground, ImageResource_t& eHandle, ImageResource_t& eRange) const;
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    // Ignored when either part is negative.
    void SetMargin(const uB_Value& vX, const uB_Value& vY);
    void GetMargin(uB_Value& vX, uB_Value& vY) const;
    const CGUIRange& GetRange2() const { return m_kRange2; }
    // The bar's range operations, applied to the upper range as well: both share limits, step
    // and base.
    void SetRange(uB_Int iMinValue, uB_Int iMaxValue);
    void SetMinValue(uB_Int iMinValue);
    void SetMaxValue(uB_Int iMaxValue);
    void SetStepSize(uB_UInt uiStepSize);
    void SetBase(CGUIRange::Base_t eBase);
    // Handle rectangles relative to the slider.
    const CGUIRect& GetHandle1() const { return m_kHandle1; }
    const CGUIRect& GetHandle2() const { return m_kHandle2; }

    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool SetValue(const CGUIValue& kValue) override;
    using CGUIAbstractBar::SetValue;
    // The upper end; no observer hears of it.
    virtual uB_Bool SetValue2(const CGUIValue& kValue);
    uB_Bool IsHighlightable() const override;

    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    // A copy would hold the images without having requested them.
    CGUIRangeSlider(const CGUIRangeSlider&) = delete;
    CGUIRangeSlider& operator=(const CGUIRangeSlider&) = delete;

    void Init();
    // The upper range takes the bar's limits, step and base; the handles follow.
    void ShareRange();
    void FreeImages();
    void CalculateImageSizes();
    // Handle positions from the values; both at 0 when the range or the track has no length.
    void CalculateHandle();
    // Values from the handle positions, the lower one to the bar.
    void CalculateValues();
    void MoveHandle(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vRelX, const uB_Value& vRelY);
    // Track length along the axis: the slider less one handle.
    uB_Value TrackLength() const;
    uB_Int ValueAt(uB_Value vPosition) const;

    CGUICommonEnums::Orientation_t m_eOrientation;
    ImageResource_t m_eBackground;
    ImageResource_t m_eRange;
    ImageResource_t m_eHandle;
    uB_Value m_vMarginX;
    uB_Value m_vMarginY;
    MovingPart_t m_eMovingHandle;
    CGUIRect m_kHandle1;
    CGUIRect m_kHandle2;
    uB_Value m_vHandleWidth;
    uB_Value m_vHandleHeight;
    uB_Value m_vRangeWidth;
    uB_Value m_vRangeHeight;
    uB_Value m_vBackgroundWidth;
    uB_Value m_vBackgroundHeight;
    uB_Value m_vBackgroundPosX;
    uB_Value m_vBackgroundPosY;
    CGUIRect m_kRangeRect;
    CGUIRange m_kRange2;
    uB_Bool m_bSelfUpdate;
};

#endif
