// CGUIRadialSlider: a radial bar whose filled part ends in a handle image and which the pointer sets to its angle.
#ifndef GUIRADIALSLIDER_H
#define GUIRADIALSLIDER_H

#include "Control/GUIRadialBar.h"
#include "GUIImageResources.h"
#include "GUIRect.h"

// Angles as in the radial bar (0 to the right, counter-clockwise positive); the pointer's angle
// is counted from the end angle. The value moves in whole percent of the range; the handle is
// always drawn at the value's angle. Holds one request on its handle image, which only a stream
// or a copy sets. Main thread only.
class CGUIRadialSlider : public CGUIRadialBar
{
public:
    using CGUIAbstractBar::SetValue;

    enum MovingPart_t : uB_UInt
    {
        MP_NONE = 0,
        MP_HANDLE1 = 1,
        MP_HANDLE2 = 2,
        MP_MIDDLE = 3
    };

    CGUIRadialSlider();
    CGUIRadialSlider(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                     const uB_Value& vHeight, const ObjectHandle_t& eID);
    CGUIRadialSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    // The copy takes its own request on the handle image.
    CGUIRadialSlider(const CGUIRadialSlider& kOther);
    // Value, range, geometry and handle; the target keeps its colours.
    CGUIRadialSlider& operator=(const CGUIRadialSlider& kOther);
    ~CGUIRadialSlider() override;

    uB_Bool SetValue(const CGUIValue& rkValue) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;

    // The pointer's angle counted counter-clockwise from the end angle, in [0, 360).
    uB_Value GetAngle(const uB_Value& vAbsX, const uB_Value& vAbsY) const;
    // The value from the current pointer angle; a pointer in the gap snaps to the nearer end.
    void CalculateValues();
    void CalculateImageSizes();
    void CalculateHandle();
    // Moves the handle rectangles of the linear layout by the moving part.
    void MoveHandle(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX, const uB_Value& vAbsY);

    ImageResource_t GetKnobImage() const { return m_eImageKnob; }
    uB_Value GetCurrentAngle() const { return m_vCurrentAngle; }
    // The angle at which the handle was last drawn.
    uB_Value GetCurrentDrawAngle() const { return m_vCurrentDrawAngle; }
    MovingPart_t GetMovingHandle() const { return m_eMovingHandle; }
    const CGUIRect& GetHandle1() const { return m_kHandle1; }
    const CGUIRect& GetHandle2() const { return m_kHandle2; }

    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void DrawFilled() override;

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

protected:
    void DeInit();
    void CopyAttributes(const CGUIRadialSlider& kSource);

    ImageResource_t m_eImageKnob;
    uB_Bool m_bDoubleEnded;
    uB_Value m_vKnobWidth;
    uB_Value m_vKnobHeight;
    CGUIRect m_kHandle1;
    CGUIRect m_kHandle2;
    uB_Bool m_bSelfUpdate;
    MovingPart_t m_eMovingHandle;
    uB_Value m_vCurrentAngle;
    uB_Value m_vCurrentAngle2;
    uB_Value m_vCurrentDrawAngle;
    uB_Value m_vCurrentDrawAngle2;

private:
    void SetDefaults();
    void Init();
    uB_Bool PointAt(const uB_Value& vAbsX, const uB_Value& vAbsY);
};

#endif
