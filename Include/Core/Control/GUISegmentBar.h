// CGUISegmentBar: the bar's value as a row or column of segments, one per value unit, set by pointing.
#ifndef GUISEGMENTBAR_H
#define GUISEGMENTBAR_H

#include "Control/GUIAbstractBar.h"
#include "GUICommonEnums.h"
#include "GUINinePatch.h"

// Segments below the value (the value itself, not its distance from the minimum) use the
// active image. Holds one request on each of its two images. Main thread only.
class CGUISegmentBar : public CGUIAbstractBar
{
public:
    CGUISegmentBar();
    CGUISegmentBar(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                   const uB_Value& vHeight, const ObjectHandle_t& eID);
    ~CGUISegmentBar() override;

    void SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive);
    void GetImages(ImageResource_t& eInactive, ImageResource_t& eActive) const;
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    void SetAutoStretch(const uB_Bool& bAutoStretch);
    uB_Bool GetAutoStretch() const { return m_bAutoStretch; }
    // Both ignore a negative argument.
    void SetMargin(const uB_Value& vX, const uB_Value& vY);
    void GetMargin(uB_Value& vX, uB_Value& vY) const;
    void SetSegmentSize(const uB_Value& vWidth, const uB_Value& vHeight);
    void GetSegmentSize(uB_Value& vWidth, uB_Value& vHeight) const;
    void SetGap(const uB_Value& vGap);
    uB_Value GetGap() const { return m_vGapBetweenSegments; }
    CGUINinePatch GetNinePatch() const { return m_kSegmentNinePatch; }
    // As drawn.
    void GetScaledSegmentSize(uB_Value& vWidth, uB_Value& vHeight) const;
    void GetAdvance(uB_Value& vX, uB_Value& vY) const;
    uB_UInt GetNumberOfSegments() const { return m_uiNumberOfSegments; }

    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool OnValueChange() override;
    uB_Bool IsHighlightable() const override;

    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDraw() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUISegmentBar(const CGUISegmentBar&) = delete;
    CGUISegmentBar& operator=(const CGUISegmentBar&) = delete;

    void Init();
    void FreeImages();
    // Segment count, drawn size and advance from the range and the layout; invalidates.
    void UpdateValues();
    // The same without invalidation.
    void Layout();
    // The value of the segment under the pointer.
    void CalculateValue(const uB_Value& vAbsX, const uB_Value& vAbsY);

    CGUICommonEnums::Orientation_t m_eOrientation;
    ImageResource_t m_eInactiveImage;
    ImageResource_t m_eActiveImage;
    CGUINinePatch m_kSegmentNinePatch;
    uB_Bool m_bAutoStretch;
    uB_Value m_vMarginX;
    uB_Value m_vMarginY;
    uB_Value m_vSegmentWidth;
    uB_Value m_vSegmentHeight;
    uB_Value m_vGapBetweenSegments;
    uB_Value m_vScaledSegmentWidth;
    uB_Value m_vScaledSegmentHeight;
    uB_Value m_vAdvanceX;
    uB_Value m_vAdvanceY;
    uB_UInt m_uiNumberOfSegments;
};

#endif
