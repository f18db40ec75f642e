// CGUITouchScrollView: a scroll view moved by dragging its content, flung on with easing, bouncing at the ends and snapping a child onto a target line.
#ifndef GUITOUCHSCROLLVIEW_H
#define GUITOUCHSCROLLVIEW_H

#include "Control/GUIScrollView.h"
#include "GUICommonEnums.h"
#include "GUIEasing.h"
#include "GUIPoint.h"
#include "Utils/SafeGUIObjectPtr.h"

// Speeds are in bar values per 25 ms animation step. The target line is the distance from the
// view's left (horizontal) or top (vertical) edge at which a snapped child's centre comes to
// rest; there is none while it is not positive. The active object is the child that is or
// becomes the snapped, focussed one; it is cleared when it is deleted. Main thread only; the
// animation runs from the framework timer.
class CGUITouchScrollView : public CGUIScrollView
{
public:
    // No parts: the stream supplies them.
    CGUITouchScrollView();
    CGUITouchScrollView(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                        const uB_Value& vHeight, const ObjectHandle_t& eID);
    // A drag, fling or snap in progress belongs to one view.
    CGUITouchScrollView(const CGUITouchScrollView&) = delete;
    CGUITouchScrollView& operator=(const CGUITouchScrollView&) = delete;

    void SetKineticScrolling(uB_Bool bVertical, uB_Bool bHorizontal)
    {
        m_bKineticScrollingVertical = bVertical;
        m_bKineticScrollingHorizontal = bHorizontal;
    }
    uB_Bool HasKineticScrollingVertical() const { return m_bKineticScrollingVertical; }
    uB_Bool HasKineticScrollingHorizontal() const { return m_bKineticScrollingHorizontal; }
    // The axes along which the view is dragged and snaps, and the target line.
    void SetDestination(CGUICommonEnums::AxisAlignment_t eDirection, uB_Value vPosition)
    {
        m_eDestinationDirection = eDirection;
        m_vDestination = vPosition;
    }
    CGUICommonEnums::AxisAlignment_t GetDestinationDirection() const { return m_eDestinationDirection; }
    uB_Value GetDestinationPosition() const { return m_vDestination; }
    uB_Value GetBounceBackFactor() const { return m_vBounceBackFactor; }
    void SetBounceBackFactor(uB_Value vFactor) { m_vBounceBackFactor = vFactor; }
    uB_Bool ScrollsToImmediateChildrenOnly() const { return m_bScrollToImmediateChildrenOnly; }
    void SetScrollToImmediateChildrenOnly(uB_Bool b) { m_bScrollToImmediateChildrenOnly = b; }
    CGUIObject* GetActiveObject() const { return m_pActiveObject.get(); }
    void SetActiveObjectDistanceFactor(uB_Value vFactor) { m_vActiveObjectDistanceFactor = vFactor; }
    // The curve and duration (ms) on which a fling's speed falls to 0.
    void SetEasing(CGUIEasing::EasingType_t eType, uB_Value vDuration)
    {
        m_eEasingType = eType;
        m_vEasingDuration = vDuration;
    }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    uB_Value GetEasingDuration() const { return m_vEasingDuration; }

    uB_Bool HasTargetPosition() const;
    uB_Bool HasTargetPositionInScrollDirection() const;
    uB_Bool HasTargetPositionInDragDirection() const;
    // The target line in absolute coordinates; -1 on an axis the direction leaves out.
    uB_Value GetAbsDestinationPosX() const;
    uB_Value GetAbsDestinationPosY() const;
    // From the object's centre along the destination direction; the largest float without one.
    uB_Value CalcDistanceToObject(const CGUIObject* pkObject, const uB_Value& vAbsPosInXDirection,
                                  const uB_Value& vAbsPosInYDirection) const;
    // The focussable object of the subtree nearest to the point, the earlier one on a tie.
    CGUIObject* FindClosestObjectToPosition(const CGUICompositeObject* pSearchInObject, const uB_Value& vX,
                                            const uB_Value& vY) const;
    // The object to snap to for pActiveObject: null without a target or outside the clipper; a
    // direct child of the scrolled container when only those are snapped to.
    CGUIObject* GetValidScrollTarget(CGUIObject* pActiveObject);
    // -1 without an active object or container.
    uB_Int GetElementIndexOfActiveObject() const;

    // Snaps the object's valid target onto the target line, animated; one within 1 pixel is
    // focussed at once.
    virtual void ScrollToObjectAnimated(CGUIObject* pActiveObject);

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // With a target line: snaps the object nearest to a pointer click; a click from a key is not
    // taken.
    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Stops a running animation; taken.
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // The content follows the pointer along the destination direction; drags of a bar's parts
    // are the bar's.
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    // Flings on the kinetic axes, or snaps when there is no speed.
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void ScrollToFocussedObject() override;
    // Immediate: along the vertical axis if the direction has it, else the horizontal one.
    void ScrollToObject(CGUIObject* pActiveObject) override;
    void DoAnimate(const uB_Value& vTimes) override;
    // The active object, if any, takes the focus.
    void StopScrollingAnimation() override;

protected:
    void InitTouch();
    uB_Bool IsHorizontal(CGUICommonEnums::AxisAlignment_t eDirection) const
    {
        return eDirection == CGUICommonEnums::AA_HORIZONTAL || eDirection == CGUICommonEnums::AA_BOTH;
    }
    uB_Bool IsVertical(CGUICommonEnums::AxisAlignment_t eDirection) const
    {
        return eDirection == CGUICommonEnums::AA_VERTICAL || eDirection == CGUICommonEnums::AA_BOTH;
    }
    // The object nearest to the target point over the clipper.
    CGUIObject* FindClosestToTarget() const;
    // Moves the bar by the speed; true when its value changed.
    uB_Bool MoveBar(CGUIScrollBar* pkBar, uB_Value vSpeed);
    // Whether the bar's value moved by the speed would leave its range.
    static uB_Bool LeavesRange(CGUIScrollBar* pkBar, uB_Value vSpeed);

    CSafeGUIObjectPtr m_pActiveObject;
    uB_UInt m_uiLastDrag;
    CGUIPoint m_kDragStart;
    uB_Value m_vScrollSpeedX;
    uB_Value m_vScrollSpeedY;
    uB_Value m_vBounceBackFactor;
    uB_Value m_vDestination;
    CGUICommonEnums::AxisAlignment_t m_eDestinationDirection;
    uB_Bool m_bScrollToImmediateChildrenOnly;
    uB_Bool m_bKineticScrollingVertical;
    uB_Bool m_bKineticScrollingHorizontal;
    CGUICommonEnums::AxisAlignment_t m_eScrollAnimationDirection;
    CGUICommonEnums::AxisAlignment_t m_eCurrentDragDirection;
    uB_Value m_vActiveObjectDistanceFactor;
    uB_UInt m_uiDragTimeStamp;
    uB_Value m_vStartScrollSpeedX;
    uB_Value m_vStartScrollSpeedY;
    CGUIEasing::EasingType_t m_eEasingType;
    uB_Value m_vEasingDuration;
    uB_Bool m_bDragActive;

};

#endif
