// CGUICenterFocusContainer: a container that glides within its parent so that its focussed descendant rests on a fixed point.
#ifndef GUICENTERFOCUSCONTAINER_H
#define GUICENTERFOCUSCONTAINER_H

#include "GUICompositeObject.h"
#include "Utils/SafeGUIObjectPtr.h"

// Each 30 ms step covers 1/inertia of the way left; drags move the focus one neighbour per
// sensitivity pixels instead of moving the container. Main thread only.
class CGUICenterFocusContainer : public CGUICompositeObject
{
public:
    // Focus centre (0, 0).
    CGUICenterFocusContainer();
    // The focus centre is relative to the parent's position.
    CGUICenterFocusContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                             const uB_Value& vWidth, const uB_Value& vHeight, const uB_Value& vCenterX,
                             const uB_Value& vCenterY, const ObjectHandle_t& eID);
    ~CGUICenterFocusContainer() override;

    // Only the container itself or one of its descendants is taken.
    void SetCenterObject(CGUIObject* pkObject);
    CGUIObject* GetCenterObject() const { return m_pkCenterObject.get(); }
    // Moves the whole remaining way at once and stops gliding.
    void JumpToCenterObject();

    void SetFocusCenter(uB_Value vCenterX, uB_Value vCenterY);
    uB_Value GetFocusCenterRelX() const { return m_vFocusCenterX; }
    uB_Value GetFocusCenterRelY() const { return m_vFocusCenterY; }
    uB_Value GetFocusCenterCurrentAbsX() const;
    uB_Value GetFocusCenterCurrentAbsY() const;
    void SetCenterOnImmediateChildrenOnly(uB_Bool bOnly) { m_bCenterOnImmediateChildrenOnly = bOnly; }
    uB_Bool GetCenterOnImmediateChildrenOnly() const { return m_bCenterOnImmediateChildrenOnly; }
    // 0 or less keeps that axis still.
    void SetInertia(uB_Value vInertiaX, uB_Value vInertiaY);
    uB_Value GetInertiaX() const { return m_vInertiaX; }
    uB_Value GetInertiaY() const { return m_vInertiaY; }
    // Pixels of drag per focus move; 0 switches that axis off.
    void SetDragSensitivity(uB_UInt uiHorizontal, uB_UInt uiVertical);
    uB_UInt GetHorDragSensitivity() const { return m_uiHorDragSensitivity; }
    uB_UInt GetVertDragSensitivity() const { return m_uiVertDragSensitivity; }
    uB_Value GetPendingDragX() const { return m_vTotalDragX; }
    uB_Value GetPendingDragY() const { return m_vTotalDragY; }

    void StartDrag(uB_Value vAbsX, uB_Value vAbsY);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void GetFocus() override;
    void DoAnimate(const uB_Value& vTimes) override;

private:
    void Init();
    void RestartAnimation();
    // One focus move per sensitivity pixels of the pending total, which keeps the rest.
    void MoveFocusByDrag(uB_Value& rvTotal, uB_UInt uiSensitivity, FourWayFocus_t eOnNegative,
                         FourWayFocus_t eOnPositive);

    CSafeGUIObjectPtr m_pkCenterObject;
    uB_Bool m_bCenterOnImmediateChildrenOnly;
    uB_Value m_vInertiaX;
    uB_Value m_vInertiaY;
    uB_Value m_vFocusCenterX;
    uB_Value m_vFocusCenterY;
    uB_Value m_vTotalDragX;
    uB_Value m_vTotalDragY;
    uB_UInt m_uiVertDragSensitivity;
    uB_UInt m_uiHorDragSensitivity;
    uB_Bool m_bStopFocusState;
    uB_Bool m_bDragging;
};

#endif
