// CGUICarousel: a container that places its children on a tilted circle with perspective and turns it.
#ifndef GUICAROUSEL_H
#define GUICAROUSEL_H

#include "GUICompositeObject.h"
#include "GUIRect.h"
#include "uB_TListDoubleLinked.h"

// The child at angle 0 is at the front, drawn largest and on top; it is the selected child, the
// only focussable one, and its index is the carousel's value. In flow mode only a window of
// children around the selection is shown and the selection does not wrap. Main thread only.
class CGUICarousel : public CGUICompositeObject
{
public:
    // A child and its relative rectangle when it was added; only the size counts.
    struct sSizeStorage
    {
        CGUIObject* pObj;
        CGUIRect kRect;
        bool operator==(const sSizeStorage& rk) const { return pObj == rk.pObj; }
    };
    // One child of an arrangement pass; vScaleFactor is the cosine of its angle, the depth key.
    struct ZOrderEntry
    {
        CGUIObject* pkObject;
        uB_Value vScaleFactor;
        bool operator==(const ZOrderEntry& rk) const { return pkObject == rk.pkObject; }
    };

    CGUICarousel();
    // Radius half the width; cursor keys turn it.
    CGUICarousel(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                 const uB_Value& vHeight, const ObjectHandle_t& eID);
    ~CGUICarousel() override;

    void SetRadius(uB_Value vRadius);
    uB_Value GetRadius() const { return m_vRadius; }
    // Clamped to 0..180 degrees.
    void SetTiltAngle(uB_Value vDegrees);
    // In degrees, as set and streamed.
    uB_Value GetTiltAngle() const;
    // These take effect at the next arrangement.
    void EnableFlowMode(uB_Bool bFlowMode) { m_bFlowMode = bFlowMode; }
    uB_Bool IsFlowMode() const { return m_bFlowMode; }
    void SetPerspectiveFactor(uB_Value vFactor) { m_vPerspectiveFactor = vFactor; }
    uB_Value GetPerspectiveFactor() const { return m_vPerspectiveFactor; }
    void SetNumberOfFlowModeEntries(uB_UInt uiEntries) { m_uiNOFEntries = uiEntries; }
    uB_UInt GetNumberOfFlowModeEntries() const { return m_uiNOFEntries; }
    void SetVertical(uB_Bool bVertical) { m_bVertical = bVertical; }
    uB_Bool IsVertical() const { return m_bVertical; }
    void SetRotateByCursorKeys(uB_Bool bOn) { m_bRotateByCursorKeys = bOn; }
    uB_Bool GetRotateByCursorKeys() const { return m_bRotateByCursorKeys; }
    // Swaps the directions of the cursor keys of every carousel.
    static void SetInvertInput(uB_Bool bInvert) { ms_bInvertInput = bInvert; }
    static uB_Bool GetInvertInput() { return ms_bInvertInput; }

    // Each does nothing for null or an object that is not a child.
    void RotateToObject(CGUIObject* pkObject);
    void JumpToObject(CGUIObject* pkObject);
    void SetSelectedObject(CGUIObject* pkObject);
    CGUIObject* GetSelectedObject() const;
    uB_Int GetSelectedIndex() const { return m_iCarouselItemIndex; }
    // The outputs stay unchanged when there is no child at that position.
    void GetOriginalSize(uB_UInt uiIndex, uB_Value& rvWidth, uB_Value& rvHeight) const;
    uB_Value GetDegreesPerChild() const;
    uB_Value GetRotationAngle() const { return m_vRotationAngle; }
    uB_Value GetTargetAngle() const { return m_vTargetAngle; }
    void EnforceFocusBehaviour();

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Both select the neighbour and turn to it; never reported as taken.
    uB_Bool Decrease() override;
    uB_Bool Increase() override;
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool IsHighlightable() const override { return false; }
    // Turns to the child of the value's index; true.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUICompositeObject::SetValue;
    uB_Bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;
    void DoAnimate(const uB_Value& vTimes) override;
    virtual void ArrangeChildren();

protected:
    void Init(uB_Bool bRotateByCursorKeys, uB_Value vRadius);
    // The recorded sizes go back to the children.
    void RestoreOriginalSizes();
    // The child drawn last, or null.
    CGUIObject* TopChild() const;

    uB_TListDoubleLinked<sSizeStorage> m_OriginalSizes;
    uB_Value m_vRotationAngle;
    uB_Value m_vTargetAngle;
    uB_Value m_vTiltAngle;  // radians
    uB_Int m_iCarouselItemIndex;
    uB_Bool m_bRotateByCursorKeys;
    uB_Value m_vRadius;
    uB_Bool m_bDragging;
    uB_Value m_vPerspectiveFactor;
    uB_Bool m_bFlowMode;
    uB_UInt m_uiNOFEntries;
    uB_Bool m_bKineticAnimation;
    uB_Value m_vDragSpeed;
    uB_Bool m_bVertical;
    static uB_Bool ms_bInvertInput;
};

#endif
