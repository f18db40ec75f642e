// CGUIWheelContainer: the strip's positions, layout, snapping after drags, eased scrolling and the stream record.
#include "Control/GUIWheelContainer.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "GUIWheelShared_p.h"
#include "Utils/GUITrace.h"

#include <cmath>

namespace
{
const uB_Char* const cpcWheelContainerTag = "GUIWheelContainer";
const uB_UInt cuiWheelContainerClassVersion = 2;
const uB_UInt cuiWheelContainerMinClassVersion = 0;
// Timer interval of the snapping animation.
const uB_UInt cuiAnimationInterval = 10;

CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
using WheelShared::Timer;

typedef uB_TIterator<CGUIObject*> PlainIter_t;
}  // namespace

// Both constructors end in Init, so every field starts from the same defaults whichever
// constructor built the object.
CGUIWheelContainer::CGUIWheelContainer() : CGUICompositeObject()
{
    Init();
}

CGUIWheelContainer::CGUIWheelContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                       const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

CGUIWheelContainer::~CGUIWheelContainer()
{
    DeInit();
}

// Sets the defaults: a cyclic vertical strip, an EASE_OUT_EXPO snap lasting 1500 time units, a
// minimum drag distance of 10 and a swipe distance of 20. The current iterator is taken from the
// child list, so index 0 and the first child stay paired from the start.
void CGUIWheelContainer::Init()
{
    m_uiCurrentNodeIndex = 0;
    m_vCurrentScrollPosX = 0;
    m_vCurrentScrollPosY = 0;
    m_iAniStartNodeIndex = 0;
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = 0;
    m_iAniTargetNodeIndex = 0;
    m_iAniTargetNodeCycle = 0;
    m_vAniTargetScrollPos = 0;
    m_bCyclic = true;
    m_uiDragTimeStamp = 0;
    m_uiDragStarted = 0;
    m_kDragStart = CGUIPoint(0, 0);
    m_vDistance = 0;
    m_eBGImage = DUMMY_IMAGE;
    m_eDirection = CGUICommonEnums::OR_VERTICAL;
    m_eEasingType = CGUIEasing::EASE_OUT_EXPO;
    m_vEasingDuration = 1500;
    m_kNinePatch.Assign(0, 0, 0, 0);
    m_vTargetSnappingPos = 0;
    m_vMinimumDragDistance = 10;
    m_vSwipeDistance = 20;
    m_vScrollPos = 0;
    m_bCenterChildren = true;
    SetXMLTag(cpcWheelContainerTag);
    m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
}

// The image is freed only while a resource manager still exists. ReadFromStream also calls this
// before it requests the streamed image.
void CGUIWheelContainer::DeInit()
{
    m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
    if (Manager().HasResourceManager())
        Manager().GetResourceManager().FreeImageResource(m_eBGImage);
}

// ---------------------------------------------------------------------------------------------
// Settings

void CGUIWheelContainer::SetCyclic(uB_Bool bCyclic)
{
    // Unlike the other setters, this keeps m_vScrollPos and only splits it again into node and
    // offset, so the strip does not jump back to the snapping position.
    if (bCyclic == m_bCyclic)
        return;
    m_bCyclic = bCyclic;
    AdjustCurrentScrollPosAndNode();
}

void CGUIWheelContainer::SetDirection(const CGUICommonEnums::Orientation_t& eDirection)
{
    // AdaptWheel puts the current node back at the snapping position along the new axis.
    if (eDirection == m_eDirection)
        return;
    m_eDirection = eDirection;
    AdaptWheel();
}

void CGUIWheelContainer::SetTargetSnappingPosition(const uB_Value& vPos)
{
    if (vPos == m_vTargetSnappingPos)
        return;
    m_vTargetSnappingPos = vPos;
    AdaptWheel();
}

void CGUIWheelContainer::SetCenterChildren(const uB_Bool& bCenter)
{
    if (bCenter == m_bCenterChildren)
        return;
    m_bCenterChildren = bCenter;
    AdaptWheel();
}

// The old image is freed before the new one is requested, so the container holds a request on one
// image at a time.
void CGUIWheelContainer::SetBGImage(const ImageResource_t& eImage)
{
    if (eImage == m_eBGImage)
        return;
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    rkResources.FreeImageResource(m_eBGImage);
    rkResources.RequestImageResource(eImage);
    m_eBGImage = eImage;
    InvalidateArea();
}

void CGUIWheelContainer::SetWidth(const uB_Value& vWidth)
{
    // A new size changes the centring of the children, so the strip is laid out again through
    // AdaptWheel.
    CGUICompositeObject::SetWidth(vWidth);
    AdaptWheel();
}

void CGUIWheelContainer::SetHeight(const uB_Value& vHeight)
{
    CGUICompositeObject::SetHeight(vHeight);
    AdaptWheel();
}

// ---------------------------------------------------------------------------------------------
// Current child

uB_UInt CGUIWheelContainer::GetCurrentIndex() const { return m_uiCurrentNodeIndex; }
// Returns the same index as GetCurrentIndex, not a child pointer.
uB_UInt CGUIWheelContainer::GetCurrentNode() const { return m_uiCurrentNodeIndex; }
CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetCurrentNodeSafeIter() const { return m_kCurrentNodeSafeIter; }

// Counts steps from the first child until it reaches the wanted one. An invalid iterator gives 0,
// and an iterator that is not in the list gives the child count.
uB_UInt CGUIWheelContainer::GetNodeIndexFromIter(const ChildIter_t& kIter) const
{
    if (!kIter.IsValid())
        return 0;
    const PlainIter_t kWanted = kIter;
    uB_UInt uiIndex = 0;
    for (PlainIter_t k = m_kChildObjectsList.GetBegin(); k.IsValid(); ++k, ++uiIndex)
        if (k == kWanted)
            break;
    return uiIndex;
}

// bWrapped is set only when the step runs past the last child and restarts at the first.
CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetNextNodeCyclic(const ChildIter_t& kIter, uB_Bool& bWrapped)
{
    bWrapped = false;
    if (!kIter.IsValid())
        return ChildIter_t();
    ChildIter_t k(kIter);
    ++k;
    if (k.IsValid())
        return k;
    bWrapped = true;
    return m_kChildObjectsList.GetBeginSafe();
}

CGUIWheelContainer::ChildIter_t CGUIWheelContainer::GetPreviousNodeCyclic(const ChildIter_t& kIter)
{
    if (!kIter.IsValid())
        return ChildIter_t();
    ChildIter_t k(kIter);
    --k;
    // Stepping back from the first child wraps to the last one.
    return k.IsValid() ? k : m_kChildObjectsList.GetEndSafe();
}

// Only the offset on the current axis counts. The other axis is read only by AdjustNodesPosition,
// which adds both.
uB_Value CGUIWheelContainer::GetCurrentScrollPosForCurrentDirection() const
{
    return m_eDirection == CGUICommonEnums::OR_VERTICAL ? m_vCurrentScrollPosY : m_vCurrentScrollPosX;
}

void CGUIWheelContainer::SetCurrentScrollPosForCurrentDirection(uB_Value vPos)
{
    if (m_eDirection == CGUICommonEnums::OR_VERTICAL)
        m_vCurrentScrollPosY = vPos;
    else
        m_vCurrentScrollPosX = vPos;
}

void CGUIWheelContainer::SetCurrentNode(uB_UInt uiNodeIndex)
{
    // The early return needs a valid iterator as well as an equal index, so a stale iterator is
    // always looked up again.
    if (m_kCurrentNodeSafeIter.IsValid() && m_uiCurrentNodeIndex == uiNodeIndex)
        return;
    SetCurrentNodeSafeIter(m_kChildObjectsList.GetAtSafe(uiNodeIndex));
}

// Finds the wanted child's index by walking the list. While an animation is running, observers are
// not told about the nodes it passes.
void CGUIWheelContainer::SetCurrentNodeSafeIter(const ChildIter_t& kIter)
{
    if (!kIter.IsValid())
        return;
    const PlainIter_t kWanted = kIter;
    const PlainIter_t kCurrent = m_kCurrentNodeSafeIter;
    uB_UInt uiIndex = 0;
    for (PlainIter_t k = m_kChildObjectsList.GetBegin(); k.IsValid(); ++k, ++uiIndex)
    {
        if (!(k == kWanted))
            continue;
        // Both the index and the iterator must match before the call does nothing.
        if (uiIndex == m_uiCurrentNodeIndex && kWanted == kCurrent)
            return;
        m_uiCurrentNodeIndex = uiIndex;
        m_kCurrentNodeSafeIter = kIter;
        if (!Timer().IsAnimating(this))
            NotifyValueObservers(CGUIValue(uiIndex), 0, 0);
        return;
    }
    // If the iterator is not in the list, the first child becomes current and observers are not
    // notified.
    m_uiCurrentNodeIndex = 0;
    m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
}

// ---------------------------------------------------------------------------------------------
// Children

uB_Bool CGUIWheelContainer::AddObject(CGUIObject* pkObject)
{
    // Inserting a child can shift the index of the current one, so its index is found again from
    // its pointer.
    const uB_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (m_kCurrentNodeSafeIter.IsValid())
    {
        CGUIObject* pkCurrent = *m_kCurrentNodeSafeIter;
        SetCurrentNodeSafeIter(m_kChildObjectsList.GetFindSafe(pkCurrent));
    }
    else
    {
        SetCurrentNodeSafeIter(m_kChildObjectsList.GetBeginSafe());
    }
    AdjustNodesPosition();
    return bAdded;
}

void CGUIWheelContainer::RemoveObject(CGUIObject* pkObject)
{
    // This has to be checked before removal, because afterwards the iterator may no longer point
    // at the removed child.
    const bool bWasCurrent = m_kCurrentNodeSafeIter.IsValid() && *m_kCurrentNodeSafeIter == pkObject;
    CGUICompositeObject::RemoveObject(pkObject);
    // An empty list gets no layout pass, and the current state is left as it is.
    if (m_kChildObjectsList.IsEmpty())
        return;
    if (bWasCurrent || !m_kCurrentNodeSafeIter.IsValid())
        SetCurrentNodeSafeIter(m_kChildObjectsList.GetBeginSafe());
    else
        SetCurrentNodeSafeIter(m_kChildObjectsList.GetFindSafe(*m_kCurrentNodeSafeIter));
    AdjustNodesPosition();
}

// ---------------------------------------------------------------------------------------------
// Geometry

uB_Value CGUIWheelContainer::SizeOf(const CGUIObject* pkChild) const
{
    // A child's length along the scroll axis: its height when vertical, its width when horizontal.
    return m_eDirection == CGUICommonEnums::OR_VERTICAL ? pkChild->GetHeight() : pkChild->GetWidth();
}

uB_Value CGUIWheelContainer::GetTotalSize() const
{
    uB_Value v = 0;
    for (PlainIter_t k = m_kChildObjectsList.GetBegin(); k.IsValid(); ++k)
        v += SizeOf(*k);
    return v;
}

// Splits a strip offset into the first child, in strip order, whose leading edge lies at or past
// 0, plus that edge's offset and the cycle it belongs to. With three children of 50 each, offset
// -70 gives index 2, cycle 0, offset 30. Offset 70 gives index 2, cycle -1, offset 20, because the
// last child of the previous cycle comes before child 0. Offset 0 gives index 0, cycle 0, offset
// 0.
void CGUIWheelContainer::GetNodeIndexForPosition(const uB_Value& vOffset, uB_Int& iIndex, uB_Int& iCycle,
                                                 uB_Value& vScrollPos) const
{
    iIndex = 0;
    iCycle = 0;
    vScrollPos = vOffset;
    const uB_Int iN = static_cast<uB_Int>(m_kChildObjectsList.GetQuantity());
    const uB_Value vTotal = GetTotalSize();
    // Without any length the backward walk below would never end.
    if (iN == 0 || !(vTotal > 0))
        return;
    if (!std::isfinite(vOffset))
        return;
    uB_Value p = vOffset;
    // After one cycle is added or removed, p normally lies within plus or minus one total length.
    if (p < -vTotal)
        p += vTotal;
    if (p > vTotal)
        p -= vTotal;
    // Still further out (only from streamed or computed extremes): whole cycles are dropped, so that
    // the walks below stay within one cycle.
    if (p > vTotal || p < -vTotal)
        p = std::fmod(p, vTotal);
    uB_Int iCounter = 0;
    // Negative offset: walks forward, adding each child's size until the edge is no longer
    // negative. Once the counter has counted every child, it wraps to 0 and the cycle goes up by
    // one.
    if (p < 0)
    {
        PlainIter_t k = m_kChildObjectsList.GetBegin();
        for (uB_Int i = 0; i < iN && p < 0; ++i, ++k)
        {
            if (++iCounter == iN)
            {
                iCounter = 0;
                ++iCycle;
            }
            p += SizeOf(*k);
        }
    }
    else
    {
        // Non-negative offset: walks backward from the last child while the previous child would
        // still end at or past 0. When the counter goes below 0, it wraps to the last index and
        // the cycle goes down by one.
        PlainIter_t k = m_kChildObjectsList.GetEnd();
        for (;;)
        {
            const uB_Value q = p - SizeOf(*k);
            if (q < 0)
                break;
            if (--iCounter < 0)
            {
                iCounter = iN - 1;
                --iCycle;
            }
            p = q;
            --k;
            if (!k.IsValid())
                k = m_kChildObjectsList.GetEnd();
        }
    }
    iIndex = iCounter;
    vScrollPos = p;
}

// The inverse of GetNodeIndexForPosition. Starting from the node's edge offset, it subtracts the
// sizes of the children before it and adds the cycle times the total length. Index 2, cycle 0,
// offset 30 with children of 50 gives 30 - 100 = -70.
uB_Value CGUIWheelContainer::GetPositionForNodeIndex(const uB_Int& iIndex, const uB_Int& iCycle,
                                                      const uB_Value& vScrollPos) const
{
    const uB_Int iN = static_cast<uB_Int>(m_kChildObjectsList.GetQuantity());
    uB_Value p = vScrollPos;
    if (iN == 0)
        return p;
    // The index is folded by at most one cycle, into 0 to N-1.
    uB_Int k = iIndex;
    if (k < 0)
        k += iN;
    else if (k >= iN)
        k -= iN;
    uB_Int j = 0;
    // A negative cycle adds the sizes from the last child down to iIndex. That places the node in
    // the cycle just before the first one: index 2, cycle -1, offset 20 gives 70.
    if (iCycle < 0)
    {
        j = iN - 1;
        for (PlainIter_t it = m_kChildObjectsList.GetEnd(); it.IsValid() && j >= iIndex; --it, --j)
            p += SizeOf(*it);
        return p;
    }
    for (PlainIter_t it = m_kChildObjectsList.GetBegin(); it.IsValid() && j < k; ++it, ++j)
        p -= SizeOf(*it);
    return p + static_cast<uB_Value>(iCycle) * GetTotalSize();
}

// The drag and animation entry point. It stores the overall position, then splits it into the
// current node and that node's edge offset.
void CGUIWheelContainer::SetScrollPosition(const uB_Value& vPos)
{
    m_vScrollPos = vPos;
    uB_Int iIndex = 0;
    uB_Int iCycle = 0;
    uB_Value vOffset = 0;
    GetNodeIndexForPosition(vPos, iIndex, iCycle, vOffset);
    // A bounded strip changes the current node only while the position is inside cycle 0. The
    // offset is still updated.
    if (m_bCyclic || iCycle == 0)
        SetCurrentNode(static_cast<uB_UInt>(iIndex));
    SetCurrentScrollPosForCurrentDirection(vOffset);
    AdjustNodesPosition();
}

void CGUIWheelContainer::AdjustCurrentScrollPosAndNode()
{
    uB_Int iIndex = 0;
    uB_Int iCycle = 0;
    uB_Value vOffset = 0;
    // Uses the stored overall position, so the strip is rebuilt without any change to
    // m_vScrollPos.
    GetNodeIndexForPosition(m_vScrollPos, iIndex, iCycle, vOffset);
    if (m_bCyclic || (iIndex >= 0 && iIndex < static_cast<uB_Int>(m_kChildObjectsList.GetQuantity())))
    {
        SetCurrentNode(static_cast<uB_UInt>(iIndex));
        SetCurrentScrollPosForCurrentDirection(vOffset);
    }
    AdjustNodesPosition();
}

// ---------------------------------------------------------------------------------------------
// Layout and drawing

void CGUIWheelContainer::LogOutOfRange() const
{
    GUI_LOG_ERROR(uB_String("CGUIWheelContainer::AdjustNodesRelativePositions Iter OutOfRange!\n"));
}

// Lays the children out one after another along the axis, starting at the current child's edge
// offset. The cross axis is used only for centring.
void CGUIWheelContainer::AdjustNodesPosition()
{
    const uB_UInt uiN = m_kChildObjectsList.GetQuantity();
    if (uiN == 0)
        return;
    const bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    const uB_Value vTotal = GetTotalSize();
    PlainIter_t k = m_kCurrentNodeSafeIter;
    uB_Value vAlong = 0;
    // A positive offset leaves a gap before the current child, so layout starts one child earlier,
    // at minus that child's size. A bounded strip at its first child leaves the gap empty.
    if ((m_bCyclic || m_uiCurrentNodeIndex != 0) && (m_vCurrentScrollPosX > 0 || m_vCurrentScrollPosY > 0))
    {
        if (!k.IsValid())
            LogOutOfRange();
        else
        {
            --k;
            if (!k.IsValid())
                k = m_kChildObjectsList.GetEnd();
            vAlong = -SizeOf(*k);
        }
    }
    for (uB_UInt i = 0; i < uiN; ++i)
    {
        if (!k.IsValid())
        {
            LogOutOfRange();
            break;
        }
        CGUIObject* pkChild = *k;
        const uB_Value vX = bVertical ? 0 : vAlong;
        const uB_Value vY = bVertical ? vAlong : 0;
        // Both offsets are added, but only the current-axis offset is set by the scrolling code;
        // AdaptWheel resets both to 0.
        pkChild->SetRelXPos(vX + m_vCurrentScrollPosX);
        pkChild->SetRelYPos(vY + m_vCurrentScrollPosY);
        if (m_bCenterChildren)
        {
            if (bVertical)
                pkChild->SetRelXPos((GetWidth() - pkChild->GetWidth()) * 0.5f);
            else
                pkChild->SetRelYPos((GetHeight() - pkChild->GetHeight()) * 0.5f);
        }
        vAlong += SizeOf(pkChild);
        ++k;
        if (!k.IsValid())
        {
            k = m_kChildObjectsList.GetBegin();
            // A bounded strip keeps list order: the children before the current one go in front of it.
            if (!m_bCyclic)
                vAlong -= vTotal;
        }
    }
    InvalidateArea();
}

// Puts the current node at the snapping position and makes the overall position match. With
// children of 50, index 2 and snap 20, the position is 20 - 100 = -80.
void CGUIWheelContainer::AdaptWheel()
{
    m_vCurrentScrollPosX = 0;
    m_vCurrentScrollPosY = 0;
    const uB_UInt uiN = m_kChildObjectsList.GetQuantity();
    // An index past the end is reduced by one cycle only. If it is still out of range, the
    // fallback below resets it to the first child.
    if (m_uiCurrentNodeIndex >= uiN && uiN > 0)
        m_uiCurrentNodeIndex -= uiN;
    // The child of the current index becomes the layout's reference with the snapping position as
    // its offset, so that index and reference stay in step whenever the strip is rebuilt.
    m_kCurrentNodeSafeIter = m_kChildObjectsList.GetAtSafe(m_uiCurrentNodeIndex);
    if (!m_kCurrentNodeSafeIter.IsValid())
    {
        m_uiCurrentNodeIndex = 0;
        m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
    }
    m_vScrollPos = GetPositionForNodeIndex(static_cast<uB_Int>(m_uiCurrentNodeIndex), 0, m_vTargetSnappingPos);
    SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
    AdjustNodesPosition();
}

uB_Bool CGUIWheelContainer::DoDraw()
{
    // The nine-patch background covers the visible part of the container. After that, the base
    // object's drawing runs.
    const CGUIRect kRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + m_vWidthVisible, GetAbsYPos() + m_vHeightVisible);
    Manager().GetGfxWrap().BlitImgNinePatch(m_eBGImage, kRect, m_kNinePatch, GetAlpha());
    return CGUIObject::DoDraw();
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void CGUIWheelContainer::ScrollTo(uB_UInt uiNodeIndex)
{
    // An instant jump. It stops any running snap and places the chosen node at the snapping
    // position without easing.
    if (m_kCurrentNodeSafeIter.IsValid() && GetCurrentIndex() == uiNodeIndex)
        return;
    StopScrollingAnimation();
    if (uiNodeIndex > m_kChildObjectsList.GetQuantity())
        return;
    SetCurrentNode(uiNodeIndex);
    SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
    AdjustNodesPosition();
}

// Sets up an eased move from the current node and offset to the target node at the snapping
// position. A cyclic strip takes the shorter way round.
void CGUIWheelContainer::ScrollToAnimated(uB_UInt uiNodeIndex)
{
    const uB_UInt uiN = m_kChildObjectsList.GetQuantity();
    if (uiN == 0 || uiNodeIndex >= uiN)
        return;
    StopScrollingAnimation();
    if (uiNodeIndex == m_uiCurrentNodeIndex)
        return;
    const uB_Value vTotal = GetTotalSize();
    const uB_Value vHalf = vTotal * 0.5f;
    m_iAniStartNodeIndex = static_cast<uB_Int>(m_uiCurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    uB_Value vStart = GetPositionForNodeIndex(m_iAniStartNodeIndex, 0, m_vAniStartScrollPos);
    // If the start lies more than half a cycle back, it is moved up one cycle, and the start cycle
    // of 1 records this.
    if (vStart < -vHalf)
    {
        vStart += vTotal;
        m_iAniStartNodeCycle = 1;
    }
    uB_Value vDistance =
        GetPositionForNodeIndex(static_cast<uB_Int>(uiNodeIndex), 0, m_vTargetSnappingPos) - vStart;
    // Example: three children of 50, snap 0, from node 0 to node 2. The distance -100 is beyond
    // -75, so it becomes 50. The target then splits into index 2, cycle -1, offset 0, and the
    // strip moves back one node instead of forward two.
    if (m_bCyclic && (vDistance > vHalf || vDistance < -vHalf))
        vDistance += vDistance > 0 ? -2 * vHalf : 2 * vHalf;
    GetNodeIndexForPosition(vStart + vDistance, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle,
                            m_vAniTargetScrollPos);
    // A bounded strip never crosses cycles, so both ends are kept in cycle 0.
    if (!m_bCyclic)
    {
        m_iAniStartNodeCycle = 0;
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
}

uB_Bool CGUIWheelContainer::SetValue(const CGUIValue& rkValue)
{
    // A value set during a drag is ignored, and the call still reports success. A negative index
    // is also ignored.
    if (WheelShared::IsDragged(this))
        return true;
    const uB_Int iIndex = rkValue.ToInt();
    if (iIndex >= 0)
        ScrollToAnimated(static_cast<uB_UInt>(iIndex));
    return true;
}

void CGUIWheelContainer::StartScrollingAnimation()
{
    WheelShared::StartAnimation(this, m_uiDragTimeStamp, cuiAnimationInterval);
}

void CGUIWheelContainer::StopScrollingAnimation()
{
    WheelShared::StopAnimation(this);
}

void CGUIWheelContainer::DoAnimate(const uB_Value&)
{
    if (m_kChildObjectsList.IsEmpty())
    {
        StopScrollingAnimation();
        return;
    }
    // Elapsed time is counted from m_uiDragTimeStamp, the value handed to StartAnimation. Both
    // ends are turned back into overall positions on every step, so a layout change during the
    // animation is included.
    const uB_UInt uiElapsed = Timer().GetTime() - m_uiDragTimeStamp;
    const uB_Value vFrom = GetPositionForNodeIndex(m_iAniStartNodeIndex, m_iAniStartNodeCycle, m_vAniStartScrollPos);
    const uB_Value vTo = GetPositionForNodeIndex(m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    bool bLast = false;
    SetScrollPosition(WheelShared::EasedStep(m_eEasingType, uiElapsed, vFrom, vTo, m_vEasingDuration, bLast));
    // bLast from EasedStep ends the animation after the final position has been applied.
    if (bLast)
        StopScrollingAnimation();
}

// ---------------------------------------------------------------------------------------------
// Pointer input

uB_Bool CGUIWheelContainer::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (m_kChildObjectsList.IsEmpty())
        return false;
    // A press during a snap jumps straight to the snap's target node, so the drag starts from a
    // settled position.
    if (Timer().IsAnimating(this))
    {
        StopScrollingAnimation();
        SetCurrentNode(static_cast<uB_UInt>(m_iAniTargetNodeIndex));
        SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
        AdjustNodesPosition();
    }
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiDragStarted = Timer().GetTime();
    m_vDistance = 0;
    // The overall position is rebased on the current node at the snapping position, and the drag
    // deltas build on it.
    m_vScrollPos = GetPositionForNodeIndex(static_cast<uB_Int>(m_uiCurrentNodeIndex), 0, m_vTargetSnappingPos);
    return true;
}

uB_Bool CGUIWheelContainer::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                                   const uB_Value& vAbsY)
{
    const uB_UInt uiN = m_kChildObjectsList.GetQuantity();
    if (uiN == 0)
        return false;
    const bool bVertical = m_eDirection == CGUICommonEnums::OR_VERTICAL;
    // The threshold is measured from the press point, not from summed deltas. Deltas that arrive
    // before the threshold is reached are dropped.
    const uB_Value vFromPress = bVertical ? m_kDragStart.GetY() - vAbsY : m_kDragStart.GetX() - vAbsX;
    if ((vFromPress < 0 ? -vFromPress : vFromPress) < m_vMinimumDragDistance)
        return false;
    // Each accepted drag step updates this timestamp. DoAnimate also measures elapsed time from
    // it.
    m_uiDragTimeStamp = Timer().GetTime();
    const uB_Value vDelta = bVertical ? vDeltaY : vDeltaX;
    m_vScrollPos += vDelta;
    // This is a signed sum of the deltas. DoDragEnd uses only its sign to tell the drag direction.
    m_vDistance += vDelta;
    const uB_Value vTotal = GetTotalSize();
    if (m_bCyclic)
    {
        // A cyclic position is folded by one total length, which keeps it in the range
        // GetNodeIndexForPosition expects.
        if (m_vScrollPos < -vTotal)
            m_vScrollPos += vTotal;
        if (m_vScrollPos > vTotal)
            m_vScrollPos -= vTotal;
    }
    else
    {
        // The bounded range runs from the last child at the snapping position to the first child
        // there. With children of 50, total 150 and snap 20, the range is -80 to 20.
        const uB_Value vLowest = SizeOf(*m_kChildObjectsList.GetEnd()) - vTotal + m_vTargetSnappingPos;
        if (m_vScrollPos < vLowest)
            m_vScrollPos = vLowest;
        if (m_vScrollPos > m_vTargetSnappingPos)
            m_vScrollPos = m_vTargetSnappingPos;
    }
    AdjustCurrentScrollPosAndNode();
    return true;
}

// Picks the node the finished drag settles on and starts the snap towards it at the snapping
// position.
uB_Bool CGUIWheelContainer::DoDragEnd(const uB_Value&, const uB_Value&)
{
    const uB_Int iN = static_cast<uB_Int>(m_kChildObjectsList.GetQuantity());
    if (iN == 0 || !m_kCurrentNodeSafeIter.IsValid())
        return true;
    const uB_Value vOffset = GetCurrentScrollPosForCurrentDirection();
    m_iAniStartNodeIndex = static_cast<uB_Int>(m_uiCurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = vOffset;
    const uB_Value vPos = GetPositionForNodeIndex(m_iAniStartNodeIndex, 0, vOffset);
    // Finds the first child whose edge is at or past 0. vDelta is how far that edge sits beyond
    // the snapping position.
    GetNodeIndexForPosition(vPos, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    const uB_Value vDelta = m_vAniTargetScrollPos - m_vTargetSnappingPos;
    const uB_Value vCurrentSize = SizeOf(*m_kCurrentNodeSafeIter);
    m_vAniTargetScrollPos = m_vTargetSnappingPos;
    // The target moves to the previous child in two cases: a positive drag that pushed the edge
    // more than the swipe distance past the snap, or any other drag that left no more than the
    // swipe distance of the child showing. Example: size 50, swipe 20, vDelta 30. A positive drag
    // (30 > 20) and a negative one (50 - 30 = 20) both go back one child.
    if ((m_vDistance > 0 && vDelta > m_vSwipeDistance) || (!(m_vDistance > 0) && !(vCurrentSize - vDelta > m_vSwipeDistance)))
    {
        // Stepping back from index 0 wraps to the last child of the previous cycle.
        if (--m_iAniTargetNodeIndex < 0)
        {
            m_iAniTargetNodeIndex = iN - 1;
            --m_iAniTargetNodeCycle;
        }
    }
    if (!m_bCyclic)
        m_iAniTargetNodeCycle = 0;
    StartScrollingAnimation();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Streaming

void CGUIWheelContainer::ReadFromStream()
{
    // Frees the current background image before the streamed one is requested.
    DeInit();
    const uB_UInt uiVersion =
        ReadStreamingHeader(cuiWheelContainerClassVersion, cuiWheelContainerMinClassVersion);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcWheelContainerTag);
    m_eDirection = WheelShared::ReadOrientation("Orientation", CGUICommonEnums::OR_VERTICAL, "CGUIWheelContainer");
    m_bCyclic = rkReader.ReadBool("Cyclic");
    m_vTargetSnappingPos = rkReader.ReadFloat("SnappingPosition");
    // Version 2 records hold the drag and swipe distances. Older records leave these fields at
    // their present values.
    if (uiVersion >= 2)
    {
        m_vMinimumDragDistance = rkReader.ReadFloat("MinimumDragDistance");
        m_vSwipeDistance = rkReader.ReadFloat("SwipeDistance");
    }
    m_uiCurrentNodeIndex = rkReader.ReadUInt("CurrentIndex");
    m_bCenterChildren = rkReader.ReadBool("CenterChildren");
    m_eBGImage = rkReader.ReadImageID("BackgroundImageID");
    m_kNinePatch.ReadFromStream();
    m_eEasingType = WheelShared::ReadEasingType("CGUIWheelContainer");
    m_vEasingDuration = static_cast<uB_Value>(rkReader.ReadInt("EasingDuration"));
    rkReader.DeleteCommentTag(uB_String("/") + cpcWheelContainerTag);
    Manager().GetResourceManager().RequestImageResource(m_eBGImage);
    // The streamed index and snapping position are applied through a full rebuild.
    AdaptWheel();
}

// Fields are written in the order ReadFromStream reads them. The easing type sits between the
// nine-patch and the duration. The version 2 distances are always written.
void CGUIWheelContainer::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_WHEELCONTAINER, cuiWheelContainerClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcWheelContainerTag);
    rkWriter.WriteUInt(static_cast<uB_UInt>(m_eDirection), "Orientation");
    rkWriter.WriteBool(m_bCyclic, "Cyclic");
    rkWriter.WriteFloat(m_vTargetSnappingPos, "SnappingPosition");
    rkWriter.WriteFloat(m_vMinimumDragDistance, "MinimumDragDistance");
    rkWriter.WriteFloat(m_vSwipeDistance, "SwipeDistance");
    rkWriter.WriteUInt(m_uiCurrentNodeIndex, "CurrentIndex");
    rkWriter.WriteBool(m_bCenterChildren, "CenterChildren");
    rkWriter.WriteImageID(m_eBGImage, "BackgroundImageID");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteInt(static_cast<uB_Int>(m_eEasingType), "EasingType");
    rkWriter.WriteInt(static_cast<uB_Int>(m_vEasingDuration), "EasingDuration");
    rkWriter.WriteCommentTag(uB_String("/") + cpcWheelContainerTag);
    WriteStreamingFooter(bWriteClassID);
}
