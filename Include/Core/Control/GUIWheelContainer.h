// CGUIWheelContainer: a container whose children form a strip that is dragged and snaps one child to a fixed position.
#ifndef GUIWHEELCONTAINER_H
#define GUIWHEELCONTAINER_H

#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIEasing.h"
#include "GUINinePatch.h"
#include "GUIPoint.h"
#include "uB_TSafeIterator.h"

// The children, in child-list order, lie one after the other along the direction, each as long as
// its width (horizontal) or height (vertical). A strip position P puts child 0's leading edge at P.
// After a drag the strip snaps so that a child's leading edge rests at the snapping position; a
// drag beyond the swipe distance moves on to the neighbour. The current child's index reaches the
// value observers (not during animation steps). Main thread only.
class CGUIWheelContainer : public CGUICompositeObject
{
public:
    typedef uB_TSafeIterator<CGUIObject*> ChildIter_t;

    CGUIWheelContainer();
    CGUIWheelContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const ObjectHandle_t& eID);
    ~CGUIWheelContainer() override;

    // ---- virtual operations, in slot order ----
    // Lays the strip out with the current child at the snapping position.
    virtual void AdaptWheel();
    virtual void ScrollTo(uB_UInt uiNodeIndex);
    virtual void ScrollToAnimated(uB_UInt uiNodeIndex);
    virtual uB_UInt GetCurrentIndex() const;
    void DoAnimate(const uB_Value& vTimes) override;
    virtual void AdjustNodesPosition();
    virtual void AdjustCurrentScrollPosAndNode();
    virtual void SetCurrentNode(uB_UInt uiNodeIndex);
    virtual uB_UInt GetCurrentNode() const;
    virtual ChildIter_t GetCurrentNodeSafeIter() const;
    virtual uB_UInt GetNodeIndexFromIter(const ChildIter_t& kIter) const;
    virtual void SetCurrentNodeSafeIter(const ChildIter_t& kIter);
    virtual ChildIter_t GetNextNodeCyclic(const ChildIter_t& kIter, uB_Bool& bWrapped);
    virtual ChildIter_t GetPreviousNodeCyclic(const ChildIter_t& kIter);
    virtual uB_Value GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(uB_Value vPos);
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();

    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;
    // False without children; a press during an animation jumps to its target.
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // Not taken until the pointer is the minimum drag distance away from the press.
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    // The snap, with the swipe threshold.
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    void SetWidth(const uB_Value& vWidth) override;
    void SetHeight(const uB_Value& vHeight) override;
    uB_Bool DoDraw() override;
    // Scrolls, animated, to the child of the value's index; ignored while the user drags the container.
    uB_Bool SetValue(const CGUIValue& rkValue) override;
    using CGUICompositeObject::SetValue;
    // Keep the current child current.
    uB_Bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;

    // Strip position to child (index, cycle, offset of its leading edge) and back.
    void GetNodeIndexForPosition(const uB_Value& vOffset, uB_Int& iIndex, uB_Int& iCycle, uB_Value& vScrollPos) const;
    uB_Value GetPositionForNodeIndex(const uB_Int& iIndex, const uB_Int& iCycle, const uB_Value& vScrollPos) const;
    uB_Value GetTotalSize() const;
    uB_Value GetScrollPosition() const { return m_vScrollPos; }

    void SetCyclic(uB_Bool bCyclic);
    uB_Bool IsCyclic() const { return m_bCyclic; }
    void SetDirection(const CGUICommonEnums::Orientation_t& eDirection);
    void SetTargetSnappingPosition(const uB_Value& vPos);
    void SetCenterChildren(const uB_Bool& bCenter);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    uB_Value GetTargetSnappingPosition() const { return m_vTargetSnappingPos; }
    uB_Bool GetCenterChildren() const { return m_bCenterChildren; }
    void SetMinimumDragDistance(const uB_Value& vDistance) { m_vMinimumDragDistance = vDistance; }
    void SetSwipeDistance(const uB_Value& vDistance) { m_vSwipeDistance = vDistance; }
    void SetEasing(const CGUIEasing::EasingType_t& eType, const uB_Value& vEasingTime)
    {
        m_eEasingType = eType;
        m_vEasingDuration = vEasingTime;
    }
    uB_Value GetMinimumDragDistance() const { return m_vMinimumDragDistance; }
    uB_Value GetSwipeDistance() const { return m_vSwipeDistance; }
    void GetEasing(CGUIEasing::EasingType_t& reType, uB_Value& rvEasingTime) const
    {
        reType = m_eEasingType;
        rvEasingTime = m_vEasingDuration;
    }
    void SetBGImage(const ImageResource_t& eImage);
    ImageResource_t GetBGImage() const { return m_eBGImage; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    void Init();
    void DeInit();
    // The child's length along the direction.
    uB_Value SizeOf(const CGUIObject* pkChild) const;
    // m_vScrollPos = v; the child and offset there become current.
    void SetScrollPosition(const uB_Value& vPos);
    void LogOutOfRange() const;

    ChildIter_t m_kCurrentNodeSafeIter;
    uB_UInt m_uiCurrentNodeIndex;
    uB_Value m_vCurrentScrollPosX;
    uB_Value m_vCurrentScrollPosY;
    uB_Int m_iAniStartNodeIndex;
    uB_Int m_iAniStartNodeCycle;
    uB_Value m_vAniStartScrollPos;
    uB_Int m_iAniTargetNodeIndex;
    uB_Int m_iAniTargetNodeCycle;
    uB_Value m_vAniTargetScrollPos;
    uB_Bool m_bCyclic;
    uB_UInt m_uiDragTimeStamp;
    uB_UInt m_uiDragStarted;
    CGUIPoint m_kDragStart;
    uB_Value m_vDistance;
    ImageResource_t m_eBGImage;
    CGUICommonEnums::Orientation_t m_eDirection;
    CGUIEasing::EasingType_t m_eEasingType;
    uB_Value m_vEasingDuration;
    CGUINinePatch m_kNinePatch;
    uB_Value m_vTargetSnappingPos;
    uB_Value m_vMinimumDragDistance;
    uB_Value m_vSwipeDistance;
    uB_Value m_vScrollPos;
    uB_Bool m_bCenterChildren;
};

#endif
