// CGUITouchScrollView: dragging the content, the fling with easing and bounce, snapping to the target line and the stream record.
#include "Control/GUITouchScrollView.h"

#include "Control/GUIScrollBar.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "Utils/GUITrace.h"

#include <cfloat>
#include <cmath>

namespace
{
// Adds touch behaviour to the scroll view: drags move the scrollbars directly while an averaged
// speed is tracked, and a drag end either starts a timer-driven fling or snaps the focusable
// object nearest the target line onto that line. The target line lies m_vDestination pixels from
// the view's own absolute position along m_eDestinationDirection; without one there is no
// snapping. DoAnimate runs once per timer step after StartScrollingAnimation and works from the
// speeds, start speeds and m_pActiveObject left by DoDragEnd, DoClick or ScrollToObjectAnimated.
// The snap target gets focus when an animation stops, and the stream record adds the touch
// settings to the base record.
const uB_Char* const cpcTouchScrollViewTag = "GUITouchScrollView";
const uB_UInt cuiTouchScrollViewClassVersion = 5;
const uB_UInt cuiTouchScrollViewMinClassVersion = 3;
// A finger that rested this long before lifting does not fling.
const uB_UInt cuiFlingWindow = 200;
// Below this speed a fling hands over to snapping.
const uB_Value cvSnapSpeed = 3.0f;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}
}  // namespace

CGUITouchScrollView::CGUITouchScrollView() : CGUIScrollView()
{
    InitTouch();
}

CGUITouchScrollView::CGUITouchScrollView(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                         const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, vX, vY, vWidth, vHeight, eID)
{
    InitTouch();
}

// Shared by both constructors; the defaults leave kinetic scrolling off and, with m_vDestination
// at -1, set no target position, so snapping stays off until streamed settings supply one.
void CGUITouchScrollView::InitTouch()
{
    m_pActiveObject = nullptr;
    m_uiLastDrag = 0;
    m_kDragStart = CGUIPoint(0.0f, 0.0f);
    m_vScrollSpeedX = 0.0f;
    m_vScrollSpeedY = 0.0f;
    m_vBounceBackFactor = 0.0f;
    m_vDestination = -1.0f;
    m_eDestinationDirection = CGUICommonEnums::AA_NONE;
    m_bScrollToImmediateChildrenOnly = true;
    m_bKineticScrollingVertical = false;
    m_bKineticScrollingHorizontal = false;
    m_eScrollAnimationDirection = CGUICommonEnums::AA_NONE;
    m_eCurrentDragDirection = CGUICommonEnums::AA_NONE;
    // A factor of 1 leaves the active object's distance unscaled in CalcDistanceToObject.
    m_vActiveObjectDistanceFactor = 1.0f;
    m_uiDragTimeStamp = 0;
    m_vStartScrollSpeedX = 0.0f;
    m_vStartScrollSpeedY = 0.0f;
    m_eEasingType = CGUIEasing::EASE_LINEAR;
    m_vEasingDuration = 2000.0f;
    m_bDragActive = false;
    SetXMLTag(cpcTouchScrollViewTag);
    SetDisabled(false);
    // Snapping divides the remaining distance by this value on each step.
    SetScrollingInertia(3.0f);
}

uB_Bool CGUITouchScrollView::HasTargetPosition() const
{
    // A destination of 0 or below counts as none, the -1 set by InitTouch included.
    return m_eDestinationDirection != CGUICommonEnums::AA_NONE && m_vDestination > 0.0f;
}

uB_Bool CGUITouchScrollView::HasTargetPositionInScrollDirection() const
{
    // True while the running animation moves along the target axis, which DoAnimate requires
    // before it snaps.
    return m_eScrollAnimationDirection == m_eDestinationDirection && m_vDestination > 0.0f;
}

uB_Bool CGUITouchScrollView::HasTargetPositionInDragDirection() const
{
    return m_eCurrentDragDirection == m_eDestinationDirection && m_vDestination > 0.0f;
}

uB_Value CGUITouchScrollView::GetAbsDestinationPosX() const
{
    // Yields -1 when IsHorizontal rejects the destination direction.
    return IsHorizontal(m_eDestinationDirection) ? GetCurrentAbsXPos() + m_vDestination : -1.0f;
}

uB_Value CGUITouchScrollView::GetAbsDestinationPosY() const
{
    return IsVertical(m_eDestinationDirection) ? GetCurrentAbsYPos() + m_vDestination : -1.0f;
}

uB_Value CGUITouchScrollView::CalcDistanceToObject(const CGUIObject* pkObject, const uB_Value& vAbsPosInXDirection,
                                                   const uB_Value& vAbsPosInYDirection) const
{
    // FLT_MAX makes a missing object or an unset direction lose every distance comparison.
    if (pkObject == nullptr || m_eDestinationDirection == CGUICommonEnums::AA_NONE)
        return FLT_MAX;
    const uB_Value vDX = pkObject->GetCurrentAbsXPosCenter() - vAbsPosInXDirection;
    const uB_Value vDY = pkObject->GetCurrentAbsYPosCenter() - vAbsPosInYDirection;
    uB_Value vDistance = FLT_MAX;
    // Only the destination axes count: with dx = 3 and dy = 4, HORIZONTAL gives 3, VERTICAL gives
    // 4 and BOTH gives 5.
    switch (m_eDestinationDirection)
    {
    case CGUICommonEnums::AA_HORIZONTAL:
        vDistance = std::fabs(vDX);
        break;
    case CGUICommonEnums::AA_VERTICAL:
        vDistance = std::fabs(vDY);
        break;
    case CGUICommonEnums::AA_BOTH:
        vDistance = std::sqrt(vDX * vDX + vDY * vDY);
        break;
    default:
        return FLT_MAX;
    }
    const CGUIObject* pkActive = m_pActiveObject.get();
    // While a drag is under way, the active object and anything inside it are scaled by
    // m_vActiveObjectDistanceFactor, so a factor below 1 favours keeping the current target.
    if (m_eCurrentDragDirection != CGUICommonEnums::AA_NONE && pkActive != nullptr &&
        (pkObject == pkActive || pkObject->IsDescendantOf(pkActive)))
        vDistance *= m_vActiveObjectDistanceFactor;
    return vDistance;
}

CGUIObject* CGUITouchScrollView::FindClosestObjectToPosition(const CGUICompositeObject* pSearchInObject,
                                                             const uB_Value& vX, const uB_Value& vY) const
{
    if (pSearchInObject == nullptr)
        return nullptr;
    CGUIObject* pkBest = nullptr;
    uB_Value vBest = FLT_MAX;
    // Depth-first over the children: a focusable child is a candidate itself, and a composite
    // child's best inner match replaces it when strictly nearer; non-focusable leaves are never
    // returned.
    for (uB_TIterator<CGUIObject*> kIter = pSearchInObject->GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkChild = *kIter;
        CGUIObject* pkCandidate = nullptr;
        uB_Value vCandidate = FLT_MAX;
        if (pkChild->GetFocussableFlag())
        {
            pkCandidate = pkChild;
            vCandidate = CalcDistanceToObject(pkChild, vX, vY);
        }
        if (pkChild->IsCompositeObject())
        {
            CGUIObject* pkInner =
                FindClosestObjectToPosition(static_cast<const CGUICompositeObject*>(pkChild), vX, vY);
            const uB_Value vInner = CalcDistanceToObject(pkInner, vX, vY);
            if (pkInner != nullptr && (pkCandidate == nullptr || vInner < vCandidate))
            {
                pkCandidate = pkInner;
                vCandidate = vInner;
            }
        }
        // The strict comparison keeps the earliest of equally near candidates.
        if (pkCandidate != nullptr && (pkBest == nullptr || vCandidate < vBest))
        {
            pkBest = pkCandidate;
            vBest = vCandidate;
        }
    }
    return pkBest;
}

CGUIObject* CGUITouchScrollView::FindClosestToTarget() const
{
    return FindClosestObjectToPosition(GetClipper(), GetAbsDestinationPosX(), GetAbsDestinationPosY());
}

CGUIObject* CGUITouchScrollView::GetValidScrollTarget(CGUIObject* pActiveObject)
{
    // Without a target position this returns without touching m_pActiveObject.
    if (!HasTargetPosition())
        return nullptr;
    if (pActiveObject == nullptr)
    {
        // A null object also clears the active object, so later snapping has nothing to aim at.
        m_pActiveObject = nullptr;
        return nullptr;
    }
    const CGUICompositeObject* pkClipper = GetClipper();
    // Objects outside the clipper are never scroll targets.
    if (pkClipper == nullptr || !pActiveObject->IsDescendantOf(pkClipper))
        return nullptr;
    if (!m_bScrollToImmediateChildrenOnly)
        return pActiveObject;
    CGUIObject* pk = pActiveObject;
    // Climbs until the parent or grandparent is the clipper: with clipper > A > B > C, starting at
    // C returns B.
    while (pk->GetParent() != nullptr && pk->GetParent() != pkClipper && pk->GetParent()->GetParent() != pkClipper)
        pk = pk->GetParent();
    return pk;
}

uB_Int CGUITouchScrollView::GetElementIndexOfActiveObject() const
{
    // Gives -1 when there is no active object or no container.
    const CGUICompositeObject* pkContainer = GetContainer();
    if (m_pActiveObject.get() == nullptr || pkContainer == nullptr)
        return -1;
    return pkContainer->GetIndexOfChild(m_pActiveObject.get());
}

void CGUITouchScrollView::ScrollToObjectAnimated(CGUIObject* pActiveObject)
{
    CGUIObject* pkTarget = GetValidScrollTarget(pActiveObject);
    if (pkTarget == nullptr)
        return;
    const uB_Value vDistance =
        std::fabs(CalcDistanceToObject(pkTarget, GetAbsDestinationPosX(), GetAbsDestinationPosY()));
    m_pActiveObject = pkTarget;
    // Under one pixel there is nothing to animate, and stopping focuses the new target at once.
    if (vDistance >= 1.0f)
    {
        m_eScrollAnimationDirection = m_eDestinationDirection;
        StartScrollingAnimation();
    }
    else
    {
        StopScrollingAnimation();
    }
}

void CGUITouchScrollView::ScrollToObject(CGUIObject* pActiveObject)
{
    CGUIObject* pkTarget = GetValidScrollTarget(pActiveObject);
    if (pkTarget == nullptr)
        return;
    CGUIScrollBar* pkVertical = GetVerticalScrollbar();
    CGUIScrollBar* pkHorizontal = GetHorizontalScrollbar();
    // One axis only, the vertical one first.
    if (IsVertical(m_eDestinationDirection) && pkVertical != nullptr && pkVertical->GetSlider() != nullptr)
    {
        // Rounded up to whole pixels; the bar value moves by the offset of the target's centre
        // from the line.
        const uB_Value vOffset = std::ceil(pkTarget->GetCurrentAbsYPosCenter() - GetAbsDestinationPosY());
        pkVertical->SetValue(CGUIValue(OffsetValue(pkVertical->GetRange().GetValue(), vOffset)));
    }
    else if (IsHorizontal(m_eDestinationDirection) && pkHorizontal != nullptr && pkHorizontal->GetSlider() != nullptr)
    {
        const uB_Value vOffset = std::ceil(pkTarget->GetCurrentAbsXPosCenter() - GetAbsDestinationPosX());
        pkHorizontal->SetValue(CGUIValue(OffsetValue(pkHorizontal->GetRange().GetValue(), vOffset)));
    }
    // Cancels any running fling or snap, since the jump has already placed the target.
    Timer().RemoveAnimationCallback(this);
    m_pActiveObject = pkTarget;
    pkTarget->RequestFocus();
}

void CGUITouchScrollView::ScrollToFocussedObject()
{
    ScrollToObjectAnimated(Events().GetFocussedObject());
}

void CGUITouchScrollView::StopScrollingAnimation()
{
    CGUIScrollView::StopScrollingAnimation();
    m_eScrollAnimationDirection = CGUICommonEnums::AA_NONE;
    // Focus follows the snap target only when an animation ends.
    if (m_pActiveObject.get() != nullptr)
        m_pActiveObject->RequestFocus();
}

uB_Bool CGUITouchScrollView::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // The press time starts the interval for the first speed sample in DoDrag.
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiLastDrag = Timer().GetTime();
    if (Timer().IsAnimating(this))
    {
        // No focus request here: the press is the user's.
        Timer().RemoveAnimationCallback(this);
        m_eScrollAnimationDirection = CGUICommonEnums::AA_NONE;
        m_vScrollSpeedX = 0.0f;
        m_vScrollSpeedY = 0.0f;
    }
    return true;
}

uB_Bool CGUITouchScrollView::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value&,
                                    const uB_Value&)
{
    const CGUIObject* pkDragged = Events().GetDraggedObject();
    CGUIScrollBar* pkVertical = GetVerticalScrollbar();
    CGUIScrollBar* pkHorizontal = GetHorizontalScrollbar();
    // Drags on a scrollbar's own parts are left to that bar.
    if (pkDragged != nullptr && ((pkVertical != nullptr && pkDragged->IsDescendantOf(pkVertical)) ||
                                 (pkHorizontal != nullptr && pkDragged->IsDescendantOf(pkHorizontal))))
        return false;

    const uB_UInt uiNow = Timer().GetTime();
    m_uiDragTimeStamp = uiNow;
    m_bDragActive = true;
    // Only the axes of the destination direction follow the finger; the other delta is dropped.
    m_eCurrentDragDirection = m_eDestinationDirection;
    const uB_Value vDX = IsHorizontal(m_eCurrentDragDirection) ? vDeltaX : 0.0f;
    const uB_Value vDY = IsVertical(m_eCurrentDragDirection) ? vDeltaY : 0.0f;

    // Pixels per 20 ms against the finger's direction, each event averaged with the speed before.
    const uB_Value vF = static_cast<uB_Value>(uiNow - m_uiLastDrag) / 20.0f;
    m_uiLastDrag = uiNow;
    // Two events in the same timer tick give no interval, so the speed keeps its value. Example:
    // 40 units after the last event with a 10 pixel delta gives vF = 2 and, from speed 0, (0 - 5)
    // * 0.5 = -2.5.
    if (vF > 0.0f)
    {
        m_vScrollSpeedX = (m_vScrollSpeedX - vDX / vF) * 0.5f;
        m_vScrollSpeedY = (m_vScrollSpeedY - vDY / vF) * 0.5f;
    }
    if (pkVertical != nullptr && pkVertical->GetSlider() != nullptr)
    {
        // The bar value moves opposite to the finger delta.
        pkVertical->SetValue(CGUIValue(OffsetValue(pkVertical->GetRange().GetValue(), -vDY)));
        pkVertical->InvalidateArea();
    }
    if (pkHorizontal != nullptr && pkHorizontal->GetSlider() != nullptr)
    {
        pkHorizontal->SetValue(CGUIValue(OffsetValue(pkHorizontal->GetRange().GetValue(), -vDX)));
        pkHorizontal->InvalidateArea();
    }
    return true;
}

uB_Bool CGUITouchScrollView::DoDragEnd(const uB_Value&, const uB_Value&)
{
    if (!m_bDragActive)
        return false;
    // A finger that held still past cuiFlingWindow since its last move lifts with no speed.
    if (Timer().GetTime() - m_uiDragTimeStamp > cuiFlingWindow)
    {
        m_vScrollSpeedX = 0.0f;
        m_vScrollSpeedY = 0.0f;
    }
    // An axis keeps its speed only when kinetic scrolling is on for it and the drag ran along it.
    if (!(m_bKineticScrollingHorizontal && IsHorizontal(m_eCurrentDragDirection)))
        m_vScrollSpeedX = 0.0f;
    if (!(m_bKineticScrollingVertical && IsVertical(m_eCurrentDragDirection)))
        m_vScrollSpeedY = 0.0f;
    // The start speeds are the values DoAnimate eases down from.
    m_vStartScrollSpeedX = m_vScrollSpeedX;
    m_vStartScrollSpeedY = m_vScrollSpeedY;
    // No fling: snap straight to the object nearest the target line.
    if (m_vScrollSpeedX == 0.0f && m_vScrollSpeedY == 0.0f && HasTargetPosition())
        ScrollToObjectAnimated(FindClosestToTarget());
    if (m_vScrollSpeedX != 0.0f || m_vScrollSpeedY != 0.0f)
    {
        // Clearing the active object makes DoAnimate fling first and pick a snap target only once
        // the speed falls below cvSnapSpeed.
        if (HasTargetPositionInDragDirection())
            m_pActiveObject = nullptr;
        StartScrollingAnimation();
        m_eScrollAnimationDirection = m_eCurrentDragDirection;
    }
    m_eCurrentDragDirection = CGUICommonEnums::AA_NONE;
    m_bDragActive = false;
    return true;
}

uB_Bool CGUITouchScrollView::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (!HasTargetPosition())
        return false;
    // Only mouse clicks snap, to the object nearest the click point; the return value tells
    // whether the click was taken.
    const uB_Bool bMouse = Events().MouseWasUsed();
    if (bMouse)
        ScrollToObjectAnimated(FindClosestObjectToPosition(GetClipper(), vAbsX, vAbsY));
    return bMouse;
}

uB_Bool CGUITouchScrollView::LeavesRange(CGUIScrollBar* pkBar, uB_Value vSpeed)
{
    const CGUIRange& rkRange = pkBar->GetRange();
    // Summed in long long so a value near the int limits cannot overflow. Example: value 95,
    // maximum 100 and speed 7.9 truncate to 95 + 7 = 102, which leaves the range.
    const long long llNew = static_cast<long long>(rkRange.GetValue()) + GUITruncToInt(vSpeed);
    return llNew < rkRange.GetMinValue() || llNew > rkRange.GetMaxValue();
}

uB_Bool CGUITouchScrollView::MoveBar(CGUIScrollBar* pkBar, uB_Value vSpeed)
{
    // The result is false when the value stays the same, for instance at an end of the range,
    // which lets DoAnimate stop a snap.
    const uB_Int iOld = pkBar->GetRange().GetValue();
    pkBar->SetValue(CGUIValue(OffsetValue(iOld, vSpeed)));
    return pkBar->GetRange().GetValue() != iOld;
}

void CGUITouchScrollView::DoAnimate(const uB_Value&)
{
    // The callback is removed when no direction is set, but this step still runs to the end.
    if (m_eScrollAnimationDirection == CGUICommonEnums::AA_NONE)
    {
        Timer().RemoveAnimationCallback(this);
        GUI_LOG_DEBUG(
            uB_String("CGUITouchScrollView::DoAnimate: Scroll direction is DIRECTION_NONE and animation is active.\n"));
    }
    // Time since the last drag event serves as the easing clock.
    const uB_UInt uiElapsed = Timer().GetTime() - m_uiDragTimeStamp;
    // Speed of the previous step, used by the handoff and stop tests below.
    const uB_Value vSpeed = std::sqrt(m_vScrollSpeedX * m_vScrollSpeedX + m_vScrollSpeedY * m_vScrollSpeedY);
    // Only bars on the destination axes that have a slider are moved.
    CGUIScrollBar* pkHorizontal = IsHorizontal(m_eDestinationDirection) ? GetHorizontalScrollbar() : nullptr;
    CGUIScrollBar* pkVertical = IsVertical(m_eDestinationDirection) ? GetVerticalScrollbar() : nullptr;
    if (pkHorizontal != nullptr && pkHorizontal->GetSlider() == nullptr)
        pkHorizontal = nullptr;
    if (pkVertical != nullptr && pkVertical->GetSlider() == nullptr)
        pkVertical = nullptr;
    uB_Value vDistanceX = 0.0f;
    uB_Value vDistanceY = 0.0f;

    if (m_pActiveObject.get() != nullptr && HasTargetPositionInScrollDirection() && m_vScrollingInertia > 0.0f)
    {
        // Snapping: each step closes 1/inertia of the remaining distance. An axis outside the
        // destination direction has no target line, so it has no distance to close either.
        const uB_Value vOffsetX = IsHorizontal(m_eDestinationDirection)
                                      ? GetAbsDestinationPosX() - m_pActiveObject->GetCurrentAbsXPosCenter()
                                      : 0.0f;
        const uB_Value vOffsetY = IsVertical(m_eDestinationDirection)
                                      ? GetAbsDestinationPosY() - m_pActiveObject->GetCurrentAbsYPosCenter()
                                      : 0.0f;
        vDistanceX = std::fabs(vOffsetX);
        vDistanceY = std::fabs(vOffsetY);
        // Example: with inertia 3 and an offset of 30 the step is -10.
        m_vScrollSpeedX = -vOffsetX / m_vScrollingInertia;
        m_vScrollSpeedY = -vOffsetY / m_vScrollingInertia;
    }
    else
    {
        // Flinging: the speed eases from the start speed to 0.
        CGUIEasing kEasing;
        const uB_Value vTime = static_cast<uB_Value>(uiElapsed);
        // The easing runs from the start speed by a change of minus the start speed over
        // m_vEasingDuration, so it reaches 0 at the end.
        m_vScrollSpeedX =
            kEasing(m_eEasingType, vTime, m_vStartScrollSpeedX, -m_vStartScrollSpeedX, m_vEasingDuration);
        m_vScrollSpeedY =
            kEasing(m_eEasingType, vTime, m_vStartScrollSpeedY, -m_vStartScrollSpeedY, m_vEasingDuration);
        if ((pkHorizontal != nullptr && LeavesRange(pkHorizontal, m_vScrollSpeedX)) ||
            (pkVertical != nullptr && LeavesRange(pkVertical, m_vScrollSpeedY)))
        {
            // A step past an end reverses both the current and the start speeds, scaled by the
            // bounce factor; the default factor 0 stops them.
            const uB_Value vBounce = -m_vBounceBackFactor;
            m_vScrollSpeedX *= vBounce;
            m_vScrollSpeedY *= vBounce;
            m_vStartScrollSpeedX *= vBounce;
            m_vStartScrollSpeedY *= vBounce;
        }
        // Below cvSnapSpeed the fling hands over to the object nearest the target line; with none,
        // the animation stops.
        if (std::fabs(vSpeed) < cvSnapSpeed && HasTargetPositionInScrollDirection())
        {
            CGUIObject* pkClosest = FindClosestToTarget();
            if (pkClosest == nullptr)
                StopScrollingAnimation();
            else
                ScrollToObjectAnimated(pkClosest);
            return;
        }
    }

    // Applies only while a snap still has distance to close; each step keeps its sign.
    if (m_pActiveObject.get() != nullptr && m_vDestination >= 0.0f && (vDistanceX > 0.0f || vDistanceY > 0.0f))
    {
        // Snapping never stalls below a pixel per step.
        if (std::fabs(m_vScrollSpeedX) < 1.0f)
            m_vScrollSpeedX = m_vScrollSpeedX < 0.0f ? -1.0f : 1.0f;
        if (std::fabs(m_vScrollSpeedY) < 1.0f)
            m_vScrollSpeedY = m_vScrollSpeedY < 0.0f ? -1.0f : 1.0f;
    }

    // A snap that cannot move the bar any further stops and focuses its target.
    if (pkHorizontal != nullptr && !MoveBar(pkHorizontal, m_vScrollSpeedX) && m_pActiveObject.get() != nullptr)
        StopScrollingAnimation();
    if (pkVertical != nullptr && !MoveBar(pkVertical, m_vScrollSpeedY) && m_pActiveObject.get() != nullptr)
        StopScrollingAnimation();

    if (m_pActiveObject.get() != nullptr)
    {
        // The snap ends once the last step was at least as long as the remaining distance: a speed
        // of 10 with 8 pixels left stops here.
        if (HasTargetPositionInScrollDirection() &&
            std::fabs(vSpeed) >= std::sqrt(vDistanceX * vDistanceX + vDistanceY * vDistanceY))
            StopScrollingAnimation();
    }
    else if (static_cast<uB_Value>(uiElapsed) > m_vEasingDuration)
    {
        // A fling without a snap target ends once the easing duration has passed.
        StopScrollingAnimation();
    }
}

void CGUITouchScrollView::WriteToStream(uB_Bool bWriteClassID)
{
    // false keeps the base class from writing a second class id.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TOUCHSCROLLVIEW, cuiTouchScrollViewClassVersion);
    CGUIScrollView::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcTouchScrollViewTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eDestinationDirection), "TargetDirection");
    rkWriter.WriteFloat(m_vDestination, "TargetPositionCenter");
    rkWriter.WriteBool(m_bScrollToImmediateChildrenOnly, "OnlyScrollToDirectChildren");
    rkWriter.WriteBool(m_bKineticScrollingVertical, "KineticScrollingVertical");
    rkWriter.WriteBool(m_bKineticScrollingHorizontal, "KineticScrollingHorizontal");
    rkWriter.WriteFloat(m_vBounceBackFactor, "BounceBackFactor");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eEasingType), "EasingType");
    // The duration is stored as a truncated int, so fractions are lost on a round trip.
    rkWriter.WriteInt(GUITruncToInt(m_vEasingDuration), "EasingDuration");
    rkWriter.WriteCommentTag(uB_String("/") + cpcTouchScrollViewTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUITouchScrollView::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiTouchScrollViewClassVersion, cuiTouchScrollViewMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const auto ReadValues = [&]() {
        // Field order matches WriteToStream.
        m_eDestinationDirection = static_cast<CGUICommonEnums::AxisAlignment_t>(rkReader.ReadInt("TargetDirection"));
        m_vDestination = rkReader.ReadFloat("TargetPositionCenter");
        m_bScrollToImmediateChildrenOnly = rkReader.ReadBool("OnlyScrollToDirectChildren");
        m_bKineticScrollingVertical = rkReader.ReadBool("KineticScrollingVertical");
        m_bKineticScrollingHorizontal = rkReader.ReadBool("KineticScrollingHorizontal");
        m_vBounceBackFactor = rkReader.ReadFloat("BounceBackFactor");
        m_eEasingType = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
        m_vEasingDuration = static_cast<uB_Value>(rkReader.ReadInt("EasingDuration"));
    };
    // Version 5 places the values between comment tags after the base record; older versions hold
    // them first, untagged.
    if (uiVersion >= 5)
    {
        CGUIScrollView::ReadFromStream();
        rkReader.DeleteCommentTag(cpcTouchScrollViewTag);
        ReadValues();
        rkReader.DeleteCommentTag(uB_String("/") + cpcTouchScrollViewTag);
    }
    else
    {
        ReadValues();
        CGUIScrollView::ReadFromStream();
    }
}
