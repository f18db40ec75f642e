// CGUIPageContainer: page layout, swiping with overshoot and bounce, the scroll animation, indicators and the stream record.
#include "Control/GUIPageContainer.h"

#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIResourceManager.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

#include <cmath>

namespace
{
// Used as the opening comment tag of the stream record and, with a leading slash, as its closing
// tag.
const uB_Char* const cpcPageContainerTag = "GUIPageContainer";
// Written by WriteToStream. ReadFromStream accepts versions from cuiPageContainerMinClassVersion
// up to this one and branches on versions 1 and 2.
const uB_UInt cuiPageContainerClassVersion = 2;
const uB_UInt cuiPageContainerMinClassVersion = 0;
// Interval handed to the timer when the scroll animation callback is registered.
const uB_UInt cuiScrollInterval = 20;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
}  // namespace

// A default container scrolls vertically, with swipe distance 0 and overshoot 100. Both easings
// start as exponential ease-out with a duration of 1500, which DoAnimate compares with the timer's
// elapsed time.
CGUIPageContainer::CGUIPageContainer()
    : CGUICompositeObject(),
      m_eDirection(CGUICommonEnums::OR_VERTICAL),
      m_bDragActive(true),
      m_vMinimumDragDistance(0.0f),
      m_vSwipeDistance(0.0f),
      m_vOverShoot(100.0f),
      m_eBGImage(DUMMY_IMAGE),
      m_eIndicatorAlignment(CGUICommonEnums::ALIGN_BOTTOM),
      m_ePageIndicatorInactive(DUMMY_IMAGE),
      m_ePageIndicatorActive(DUMMY_IMAGE),
      m_vIndicatorWidth(0.0f),
      m_vIndicatorHeight(0.0f),
      m_bIndicatorsActive(true),
      m_uiDragTimeStamp(0),
      m_uiDragStarted(0),
      m_eCurrentEasingType(CGUIEasing::EASE_NONE),
      m_vCurrentEasingDuration(0.0f),
      m_eEasingTypeNormal(CGUIEasing::EASE_OUT_EXPO),
      m_vEasingDurationNormal(1500.0f),
      m_eEasingTypeBounce(CGUIEasing::EASE_OUT_EXPO),
      m_vEasingDurationBounce(1500.0f),
      m_pkCurrentElement(nullptr),
      m_uiCurrentIndex(0),
      m_vMaxPosition(0.0f),
      m_vCurrentPosition(0.0f),
      m_vTargetPosition(0.0f)
{
    SetXMLTag(cpcPageContainerTag);
}

CGUIPageContainer::CGUIPageContainer(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                     const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIPageContainer()
{
    // The delegated constructor made a free object; the geometry and the parent come now.
    SetID(eID);
    // Qualified calls reach CGUIObject directly and skip this class's SetWidth and SetHeight
    // overrides, so ArrangeChildren does not run before the container has any pages.
    CGUIObject::SetRelXPos(vX);
    CGUIObject::SetRelYPos(vY);
    CGUIObject::SetWidth(vWidth);
    CGUIObject::SetHeight(vHeight);
    // Only containers built with geometry get a swipe distance of 60; the default constructor
    // leaves it at 0.
    m_vSwipeDistance = 60.0f;
    if (pkParent != nullptr)
        pkParent->AddObject(this);
}

// The image handles start as DUMMY_IMAGE, so ReplaceImage in CopySettings frees nothing and
// requests the other object's images, giving the copy its own request for each. m_pkCurrentElement
// starts null because the other object's pointer names one of its own children.
CGUIPageContainer::CGUIPageContainer(const CGUIPageContainer& kOther)
    : CGUICompositeObject(kOther),
      m_eBGImage(DUMMY_IMAGE),
      m_ePageIndicatorInactive(DUMMY_IMAGE),
      m_ePageIndicatorActive(DUMMY_IMAGE),
      m_pkCurrentElement(nullptr)
{
    CopySettings(kOther);
}

CGUIPageContainer& CGUIPageContainer::operator=(const CGUIPageContainer& kOther)
{
    if (this == &kOther)
        return *this;
    CGUICompositeObject::operator=(kOther);
    // The current-page pointer and the indicator rectangles describe the other object's children,
    // so they are dropped before the settings are copied.
    m_pkCurrentElement = nullptr;
    m_kIndicatorRects.SetQuantity(0, false);
    CopySettings(kOther);
    return *this;
}

void CGUIPageContainer::CopySettings(const CGUIPageContainer& kOther)
{
    m_eDirection = kOther.m_eDirection;
    m_bDragActive = kOther.m_bDragActive;
    m_vMinimumDragDistance = kOther.m_vMinimumDragDistance;
    m_vSwipeDistance = kOther.m_vSwipeDistance;
    m_vOverShoot = kOther.m_vOverShoot;
    // ReplaceImage keeps the resource requests paired: the held image is freed and the new one
    // requested, unless both handles are the same.
    ReplaceImage(m_eBGImage, kOther.m_eBGImage);
    m_kNinePatch.Assign(kOther.m_kNinePatch);
    m_eIndicatorAlignment = kOther.m_eIndicatorAlignment;
    ReplaceImage(m_ePageIndicatorInactive, kOther.m_ePageIndicatorInactive);
    ReplaceImage(m_ePageIndicatorActive, kOther.m_ePageIndicatorActive);
    m_vIndicatorWidth = kOther.m_vIndicatorWidth;
    m_vIndicatorHeight = kOther.m_vIndicatorHeight;
    m_bIndicatorsActive = kOther.m_bIndicatorsActive;
    m_uiDragTimeStamp = kOther.m_uiDragTimeStamp;
    m_uiDragStarted = kOther.m_uiDragStarted;
    m_kDragStart = kOther.m_kDragStart;
    m_eCurrentEasingType = kOther.m_eCurrentEasingType;
    m_vCurrentEasingDuration = kOther.m_vCurrentEasingDuration;
    m_eEasingTypeNormal = kOther.m_eEasingTypeNormal;
    m_vEasingDurationNormal = kOther.m_vEasingDurationNormal;
    m_eEasingTypeBounce = kOther.m_eEasingTypeBounce;
    m_vEasingDurationBounce = kOther.m_vEasingDurationBounce;
    m_uiCurrentIndex = kOther.m_uiCurrentIndex;
    m_vMaxPosition = kOther.m_vMaxPosition;
    m_vCurrentPosition = kOther.m_vCurrentPosition;
    m_vTargetPosition = kOther.m_vTargetPosition;
}

CGUIPageContainer::~CGUIPageContainer()
{
    FreeImages();
}

// Pairs with RequestImages. The destructor and ReadFromStream release the three handles here.
void CGUIPageContainer::FreeImages()
{
    CGUIResourceManager& rkResources = Resources();
    rkResources.FreeImageResource(m_eBGImage);
    rkResources.FreeImageResource(m_ePageIndicatorInactive);
    rkResources.FreeImageResource(m_ePageIndicatorActive);
}

void CGUIPageContainer::RequestImages()
{
    CGUIResourceManager& rkResources = Resources();
    rkResources.RequestImageResource(m_eBGImage);
    rkResources.RequestImageResource(m_ePageIndicatorInactive);
    rkResources.RequestImageResource(m_ePageIndicatorActive);
}

void CGUIPageContainer::ReplaceImage(ImageResource_t& reHeld, ImageResource_t eNew)
{
    // With the same handle, nothing is freed or requested and the area is not invalidated.
    if (eNew == reHeld)
        return;
    Resources().FreeImageResource(reHeld);
    reHeld = eNew;
    Resources().RequestImageResource(reHeld);
    InvalidateArea();
}

void CGUIPageContainer::SetBGImage(ImageResource_t eImage)
{
    ReplaceImage(m_eBGImage, eImage);
}

void CGUIPageContainer::SetIndicatorImages(ImageResource_t eInactive, ImageResource_t eActive)
{
    ReplaceImage(m_ePageIndicatorInactive, eInactive);
    ReplaceImage(m_ePageIndicatorActive, eActive);
}

void CGUIPageContainer::GetIndicatorImages(ImageResource_t& reInactive, ImageResource_t& reActive) const
{
    reInactive = m_ePageIndicatorInactive;
    reActive = m_ePageIndicatorActive;
}

void CGUIPageContainer::SetNormalEasing(CGUIEasing::EasingType_t eType, uB_Value vDuration)
{
    m_eEasingTypeNormal = eType;
    m_vEasingDurationNormal = vDuration;
}

void CGUIPageContainer::GetNormalEasing(CGUIEasing::EasingType_t& reType, uB_Value& rvDuration) const
{
    reType = m_eEasingTypeNormal;
    rvDuration = m_vEasingDurationNormal;
}

void CGUIPageContainer::SetBounceEasing(CGUIEasing::EasingType_t eType, uB_Value vDuration)
{
    m_eEasingTypeBounce = eType;
    m_vEasingDurationBounce = vDuration;
}

void CGUIPageContainer::GetBounceEasing(CGUIEasing::EasingType_t& reType, uB_Value& rvDuration) const
{
    reType = m_eEasingTypeBounce;
    rvDuration = m_vEasingDurationBounce;
}

// A change of direction moves every page to its slot along the other axis.
void CGUIPageContainer::SetDirection(CGUICommonEnums::Orientation_t eDirection)
{
    if (eDirection == m_eDirection)
        return;
    m_eDirection = eDirection;
    ArrangeChildren();
}

void CGUIPageContainer::SetIndicatorAlignment(CGUICommonEnums::Alignment_t eAlignment)
{
    if (eAlignment == m_eIndicatorAlignment)
        return;
    m_eIndicatorAlignment = eAlignment;
    InvalidateArea();
}

void CGUIPageContainer::SetIndicatorSize(uB_Value vWidth, uB_Value vHeight)
{
    m_vIndicatorWidth = vWidth;
    m_vIndicatorHeight = vHeight;
    InvalidateArea();
}

void CGUIPageContainer::GetIndicatorSize(uB_Value& rvWidth, uB_Value& rvHeight) const
{
    rvWidth = m_vIndicatorWidth;
    rvHeight = m_vIndicatorHeight;
}

// The extent of one page along the scroll axis; every page has the container's full size.
uB_Value CGUIPageContainer::PageSize() const
{
    return m_eDirection == CGUICommonEnums::OR_HORIZONTAL ? GetWidth() : GetHeight();
}

// GetValidPosition and AdjustPosition divide by PageSize and use the page count, so drags are
// refused while either is zero.
uB_Bool CGUIPageContainer::CanSwipe() const
{
    return GetNumberOfChildren() != 0 && PageSize() > 0.0f;
}

// Gives the absolute top-left of the first indicator, the step to each next one, and the indicator
// size. A size of 0 or less falls back to the active image's size. Top and bottom alignment give a
// centred row, and left and right give a centred column. Example: width 300, three pages, 20-wide
// indicators at the bottom give x offsets 120, 140 and 160. Any other alignment stacks them all at
// the container's top-left corner.
void CGUIPageContainer::IndicatorGeometry(CGUIPoint& rkFirst, CGUIPoint& rkStep, uB_Value& rvWidth,
                                          uB_Value& rvHeight) const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rvWidth = m_vIndicatorWidth > 0.0f ? m_vIndicatorWidth
                                       : static_cast<uB_Value>(rkGfx.GetImgWidth(m_ePageIndicatorActive));
    rvHeight = m_vIndicatorHeight > 0.0f ? m_vIndicatorHeight
                                         : static_cast<uB_Value>(rkGfx.GetImgHeight(m_ePageIndicatorActive));
    const uB_Value vW = GetWidth();
    const uB_Value vH = GetHeight();
    const uB_Value vN = static_cast<uB_Value>(GetNumberOfChildren());
    uB_Value x = 0.0f, y = 0.0f, dx = 0.0f, dy = 0.0f;
    switch (m_eIndicatorAlignment)
    {
    case CGUICommonEnums::ALIGN_TOP:
        x = (vW - vN * rvWidth) * 0.5f;
        dx = rvWidth;
        break;
    case CGUICommonEnums::ALIGN_BOTTOM:
        x = (vW - vN * rvWidth) * 0.5f;
        y = vH - rvHeight;
        dx = rvWidth;
        break;
    case CGUICommonEnums::ALIGN_LEFT:
        y = (vH - vN * rvHeight) * 0.5f;
        dy = rvHeight;
        break;
    case CGUICommonEnums::ALIGN_RIGHT:
        x = vW - rvWidth;
        y = (vH - vN * rvHeight) * 0.5f;
        dy = rvHeight;
        break;
    default:
        break;
    }
    rkFirst = CGUIPoint(GetAbsXPos() + x, GetAbsYPos() + y);
    rkStep = CGUIPoint(dx, dy);
}

// Sizes every page to the container and lines the pages up along the scroll axis from slot 0 in
// draw order. m_vMaxPosition becomes their total length: three horizontal pages of width 300 sit
// at x 0, 300 and 600, with m_vMaxPosition 900. It then refreshes as many indicator rectangles as
// m_kIndicatorRects holds.
void CGUIPageContainer::ArrangeChildren()
{
    const bool bHorizontal = m_eDirection == CGUICommonEnums::OR_HORIZONTAL;
    uB_Value vSlot = 0.0f;
    for (uB_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIObject* pkPage = *kIter;
        pkPage->SetWidth(GetWidth());
        pkPage->SetHeight(GetHeight());
        pkPage->SetRelXPos(bHorizontal ? vSlot : 0.0f);
        pkPage->SetRelYPos(bHorizontal ? 0.0f : vSlot);
        vSlot += bHorizontal ? GetWidth() : GetHeight();
    }
    m_vMaxPosition = vSlot;
    // An index beyond the page count leaves m_pkCurrentElement as it was.
    if (m_uiCurrentIndex < GetNumberOfChildren())
        m_pkCurrentElement = GetChild(m_uiCurrentIndex);

    CGUIPoint kFirst, kStep;
    uB_Value vW = 0.0f, vH = 0.0f;
    IndicatorGeometry(kFirst, kStep, vW, vH);
    for (uB_UInt k = 0; k < m_kIndicatorRects.GetQuantity(); ++k)
    {
        const uB_Value x = kFirst.GetX() + static_cast<uB_Value>(k) * kStep.GetX();
        const uB_Value y = kFirst.GetY() + static_cast<uB_Value>(k) * kStep.GetY();
        m_kIndicatorRects[k] = CGUIRect(x, y, x + vW, y + vH);
    }
}

// vPosition is the offset of the first page, so page i shows when vPosition is -i times the page
// size. Only the pages' positions change, not their size.
void CGUIPageContainer::UpdateChildPositions(uB_Value vPosition)
{
    const bool bHorizontal = m_eDirection == CGUICommonEnums::OR_HORIZONTAL;
    uB_Value vSlot = vPosition;
    for (uB_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        (*kIter)->SetRelXPos(bHorizontal ? vSlot : 0.0f);
        (*kIter)->SetRelYPos(bHorizontal ? 0.0f : vSlot);
        vSlot += bHorizontal ? GetWidth() : GetHeight();
    }
    InvalidateChildren();
}

uB_Value CGUIPageContainer::GetValidPosition(uB_Value vPosition, uB_Value vOffset)
{
    const uB_Value vSize = PageSize();
    const long long iPages = static_cast<long long>(GetNumberOfChildren());
    // Truncation toward zero turns the shifted position into a page step. With page size 300 and
    // swipe distance 60, a leftward drag uses offset -240. At -70 the quotient -1.03 truncates to
    // -1 and targets page 1, while at -50 it is -0.97 and stays on page 0. A rightward drag from
    // page 1 uses offset -60, so at -230 the quotient -0.97 truncates to 0 and returns to page 0.
    long long n = GUITruncToInt64(static_cast<double>(vPosition + vOffset) / static_cast<double>(vSize));
    // A step whose size reaches the page count selects the last page, and a positive step selects
    // the first. The chosen index is also stored in m_uiCurrentIndex.
    if (std::llabs(n) >= iPages)
        n = -(iPages - 1);
    if (n > 0)
        n = 0;
    m_uiCurrentIndex = static_cast<uB_UInt>(-n);
    return static_cast<uB_Value>(n) * vSize;
}

void CGUIPageContainer::AdjustPosition(uB_Value vDelta, uB_Value vTotal)
{
    const uB_Value vSize = PageSize();
    const uB_UInt uiPages = GetNumberOfChildren();
    // The offset follows the direction of the whole drag, not of this step. Either way, a page
    // changes once the drag passes m_vSwipeDistance.
    const uB_Value vOffset = vTotal < 0.0f ? -(vSize - m_vSwipeDistance) : -m_vSwipeDistance;
    m_vCurrentPosition += vDelta;
    // The pages may be pulled up to m_vOverShoot past either end. With three pages of 300 and
    // overshoot 100, the low limit is 300 - 1000 = -700 and the high limit is 100. Beyond a limit
    // the position is pinned there, and the target becomes the last page at -600 or the first at
    // 0, using the bounce easing.
    const uB_Value vLow = vSize - (m_vMaxPosition + m_vOverShoot);
    if (m_vCurrentPosition < vLow)
    {
        m_vCurrentPosition = vLow;
        m_vTargetPosition = vSize - m_vMaxPosition;
        m_uiCurrentIndex = uiPages - 1;
        m_eCurrentEasingType = m_eEasingTypeBounce;
        m_vCurrentEasingDuration = m_vEasingDurationBounce;
    }
    else if (m_vCurrentPosition > m_vOverShoot)
    {
        m_vCurrentPosition = m_vOverShoot;
        m_vTargetPosition = 0.0f;
        m_uiCurrentIndex = 0;
        m_eCurrentEasingType = m_eEasingTypeBounce;
        m_vCurrentEasingDuration = m_vEasingDurationBounce;
    }
    else
    {
        m_vTargetPosition = GetValidPosition(m_vCurrentPosition, vOffset);
        m_eCurrentEasingType = m_eEasingTypeNormal;
        m_vCurrentEasingDuration = m_vEasingDurationNormal;
    }
    if (m_uiCurrentIndex < uiPages)
        m_pkCurrentElement = GetChild(m_uiCurrentIndex);
    // During a drag only m_vCurrentPosition is shown. The target is reached by the animation that
    // DoDragEnd starts.
    UpdateChildPositions(m_vCurrentPosition);
}

uB_Bool CGUIPageContainer::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // A press during a scroll first ends it at its target. The next drag then starts from a page
    // position, and observers are told of the finished scroll.
    StopScrollingAnimation();
    if (!m_bDragActive)
        return false;
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiDragStarted = Timer().GetTime();
    return true;
}

uB_Bool CGUIPageContainer::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                                  const uB_Value& vAbsY)
{
    // Without pages or page size every page position would divide by zero.
    if (!m_bDragActive || !CanSwipe())
        return false;
    uB_Value vDelta = 0.0f;
    uB_Value vTotal = 0.0f;
    if (m_eDirection == CGUICommonEnums::OR_HORIZONTAL)
    {
        // The minimum distance is measured along the scroll axis from the press point. Each call
        // still moves the pages by this event's delta only.
        if (!(std::fabs(m_kDragStart.GetX() - vAbsX) >= m_vMinimumDragDistance))
            return false;
        vDelta = vDeltaX;
        vTotal = vAbsX - m_kDragStart.GetX();
    }
    else if (m_eDirection == CGUICommonEnums::OR_VERTICAL)
    {
        if (!(std::fabs(m_kDragStart.GetY() - vAbsY) >= m_vMinimumDragDistance))
            return false;
        vDelta = vDeltaY;
        vTotal = vAbsY - m_kDragStart.GetY();
    }
    else
    {
        return false;
    }
    m_uiDragTimeStamp = Timer().GetTime();
    AdjustPosition(vDelta, vTotal);
    return true;
}

uB_Bool CGUIPageContainer::DoDragEnd(const uB_Value&, const uB_Value&)
{
    if (!m_bDragActive || !CanSwipe())
        return false;
    // Animates from the position left by the last drag step to the target that step chose.
    StartScrollingAnimation();
    return true;
}

void CGUIPageContainer::StartScrollingAnimation()
{
    // Resetting the timestamp makes the easing start at elapsed time 0. A callback that is already
    // running is not registered a second time.
    m_uiDragTimeStamp = Timer().GetTime();
    if (!Timer().IsAnimating(this))
        Timer().AddAnimationCallback(cuiScrollInterval, this);
}

void CGUIPageContainer::DoAnimate(const uB_Value&)
{
    // The easing receives elapsed time, start, total change and duration. m_vCurrentPosition
    // therefore stays the start for the whole run, and only the children move. Once elapsed time
    // exceeds the truncated duration, for example 1501 against 1500, the stop snaps the pages to
    // the target.
    const uB_UInt uiElapsed = Timer().GetTime() - m_uiDragTimeStamp;
    CGUIEasing kEasing;
    const uB_Value vPosition = kEasing(m_eCurrentEasingType, static_cast<uB_Value>(uiElapsed), m_vCurrentPosition,
                                       m_vTargetPosition - m_vCurrentPosition, m_vCurrentEasingDuration);
    UpdateChildPositions(vPosition);
    if (static_cast<long long>(uiElapsed) > GUITruncToInt64(m_vCurrentEasingDuration))
        StopScrollingAnimation();
}

void CGUIPageContainer::StopScrollingAnimation()
{
    // Without a running callback there is nothing to finish, and observers are not notified.
    if (!Timer().IsAnimating(this))
        return;
    m_vCurrentPosition = m_vTargetPosition;
    UpdateChildPositions(m_vCurrentPosition);
    Timer().RemoveAnimationCallback(this);
    // Observers learn the page index here, when a scroll ends.
    NotifyValueObservers(CGUIValue(m_uiCurrentIndex), 0, 0);
    InvalidateArea();
}

uB_Bool CGUIPageContainer::SetTargetPage(uB_UInt uiIndex)
{
    if (uiIndex >= GetNumberOfChildren())
        return false;
    // Page i has target position -i times the page size, for example -600 for page 2 with size
    // 300. An out-of-range index returns false and changes nothing.
    m_uiDragTimeStamp = Timer().GetTime();
    m_uiCurrentIndex = uiIndex;
    m_pkCurrentElement = GetChild(uiIndex);
    m_vTargetPosition = -(static_cast<uB_Value>(uiIndex) * PageSize());
    return true;
}

void CGUIPageContainer::ScrollTo(uB_UInt uiIndex)
{
    if (!SetTargetPage(uiIndex))
        return;
    // Start and target are equal, so the animation holds the pages at the target from its first
    // tick. Once the current easing duration has passed, it stops and notifies the observers.
    m_vCurrentPosition = m_vTargetPosition;
    StartScrollingAnimation();
}

void CGUIPageContainer::ScrollToAnimated(uB_UInt uiIndex)
{
    if (!SetTargetPage(uiIndex))
        return;
    // Uses the normal easing, replacing any bounce easing left over from an overshooting drag.
    m_eCurrentEasingType = m_eEasingTypeNormal;
    m_vCurrentEasingDuration = m_vEasingDurationNormal;
    StartScrollingAnimation();
}

uB_Bool CGUIPageContainer::SetValue(const CGUIValue& rkValue)
{
    // The event handler names the page under the pointer as the dragged object: the container
    // counts as dragged when the dragged object lies within it.
    CGUIObject* pkDragged = CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject();
    if (pkDragged != nullptr && IsAncestorOf(pkDragged))
        return true;
    // Negative values are ignored; values beyond the last page are rejected by SetTargetPage.
    const uB_Int iIndex = rkValue.ToInt();
    if (iIndex >= 0)
        ScrollToAnimated(static_cast<uB_UInt>(iIndex));
    return true;
}

uB_Bool CGUIPageContainer::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    if (!m_bIndicatorsActive)
        return false;
    // Indicator k leads to page k. The rectangles are absolute and include their left and top
    // edges but not their right and bottom ones.
    for (uB_UInt k = 0; k < m_kIndicatorRects.GetQuantity(); ++k)
    {
        const CGUIRect& rk = m_kIndicatorRects[k];
        if (rk.IsComprehensive() && rk.GetX1() <= vAbsX && vAbsX < rk.GetX2() && rk.GetY1() <= vAbsY &&
            vAbsY < rk.GetY2())
        {
            ScrollToAnimated(k);
            return true;
        }
    }
    return false;
}

void CGUIPageContainer::SetWidth(const uB_Value& vWidth)
{
    // Pages follow the container's size, so each resize resizes and repositions them and the
    // indicators.
    CGUICompositeObject::SetWidth(vWidth);
    ArrangeChildren();
}

void CGUIPageContainer::SetHeight(const uB_Value& vHeight)
{
    CGUICompositeObject::SetHeight(vHeight);
    ArrangeChildren();
}

uB_Bool CGUIPageContainer::AddObject(CGUIObject* pkObject)
{
    if (!CGUICompositeObject::AddObject(pkObject))
        return false;
    // Keeps one indicator rectangle per page; ArrangeChildren fills in the new entry.
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    ArrangeChildren();
    return true;
}

void CGUIPageContainer::RemoveObject(CGUIObject* pkObject)
{
    // Cleared before removal so that it never names a page the container no longer holds.
    if (pkObject == m_pkCurrentElement)
        m_pkCurrentElement = nullptr;
    CGUICompositeObject::RemoveObject(pkObject);
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    if (GetNumberOfChildren() != 0)
        ArrangeChildren();
}

uB_Bool CGUIPageContainer::DoDraw()
{
    if (m_eBGImage != DUMMY_IMAGE)
    {
        // The background fills the visible part of the container, scaled with the nine-patch
        // borders, before the pages draw on top of it.
        const CGUIRect kRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPos() + m_vWidthVisible,
                             GetAbsYPos() + m_vHeightVisible);
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBGImage, kRect, m_kNinePatch,
                                                                        GetAlpha());
    }
    return CGUICompositeObject::DoDraw();
}

// Runs after the pages, so the indicators are drawn over them. The current page gets the active
// image and every other page the inactive one. They are drawn even when m_bIndicatorsActive is
// false; that flag stops only clicks on them.
uB_Bool CGUIPageContainer::DoPostDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIPoint kFirst, kStep;
    uB_Value vW = 0.0f, vH = 0.0f;
    IndicatorGeometry(kFirst, kStep, vW, vH);
    uB_UInt k = 0;
    for (uB_TIterator<CGUIObject*> kIter = m_kDrawOrderList.GetBegin(); kIter.IsValid(); ++kIter, ++k)
    {
        const ImageResource_t eImage = *kIter == m_pkCurrentElement ? m_ePageIndicatorActive : m_ePageIndicatorInactive;
        rkGfx.BlitImgExt(eImage, kFirst.GetX() + static_cast<uB_Value>(k) * kStep.GetX(),
                         kFirst.GetY() + static_cast<uB_Value>(k) * kStep.GetY(), vW, vH, true, 255);
    }
    return true;
}

void CGUIPageContainer::WriteToStream(uB_Bool bWriteClassID)
{
    // ReadFromStream reads these fields in the same order, so the two must change together. Easing
    // durations are truncated to integers, so 1500.7 is stored as 1500.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PAGECONTAINER, cuiPageContainerClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcPageContainerTag);
    rkWriter.WriteUInt(static_cast<uB_UInt>(m_eDirection), "Orientation");
    rkWriter.WriteBool(m_bDragActive, "DragActive");
    rkWriter.WriteFloat(m_vMinimumDragDistance, "DragDistance");
    rkWriter.WriteFloat(m_vSwipeDistance, "SwipeDistance");
    rkWriter.WriteFloat(m_vOverShoot, "Overshoot");
    rkWriter.WriteUInt(m_uiCurrentIndex, "CurrentIndex");
    rkWriter.WriteImageID(m_eBGImage, "BackgroundImageID");
    rkWriter.WriteCommentTag("NinePatchBorders");
    rkWriter.WriteUInt(m_kNinePatch.GetTop(), "Top");
    rkWriter.WriteUInt(m_kNinePatch.GetBottom(), "Bottom");
    rkWriter.WriteUInt(m_kNinePatch.GetLeft(), "Left");
    rkWriter.WriteUInt(m_kNinePatch.GetRight(), "Right");
    rkWriter.WriteCommentTag("/NinePatchBorders");
    rkWriter.WriteCommentTag("Indicators");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eIndicatorAlignment), "Alignment");
    rkWriter.WriteImageID(m_ePageIndicatorActive, "IndicatorActive");
    rkWriter.WriteImageID(m_ePageIndicatorInactive, "IndicatorInactive");
    rkWriter.WriteFloat(m_vIndicatorWidth, "IndicatorWidth");
    rkWriter.WriteFloat(m_vIndicatorHeight, "IndicatorHeight");
    rkWriter.WriteBool(m_bIndicatorsActive, "IndicatorNavigation");
    rkWriter.WriteCommentTag("/Indicators");
    rkWriter.WriteCommentTag("NormalEasing");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eEasingTypeNormal), "EasingType");
    rkWriter.WriteInt(GUITruncToInt(m_vEasingDurationNormal), "EasingDuration");
    rkWriter.WriteCommentTag("/NormalEasing");
    rkWriter.WriteCommentTag("BounceEasing");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eEasingTypeBounce), "EasingType");
    rkWriter.WriteInt(GUITruncToInt(m_vEasingDurationBounce), "EasingDuration");
    rkWriter.WriteCommentTag("/BounceEasing");
    rkWriter.WriteCommentTag(uB_String("/") + cpcPageContainerTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIPageContainer::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiPageContainerClassVersion, cuiPageContainerMinClassVersion);
    // The held images are released before the new IDs are read. RequestImages requests each of the
    // three once, after all IDs are known.
    FreeImages();
    m_eBGImage = DUMMY_IMAGE;
    m_ePageIndicatorInactive = DUMMY_IMAGE;
    m_ePageIndicatorActive = DUMMY_IMAGE;
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag(cpcPageContainerTag);
    m_eDirection = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
    m_bDragActive = rkReader.ReadBool("DragActive");
    m_vMinimumDragDistance = rkReader.ReadFloat("DragDistance");
    m_vSwipeDistance = rkReader.ReadFloat("SwipeDistance");
    m_vOverShoot = rkReader.ReadFloat("Overshoot");
    // Version 1 stored an AutoResize flag, which is read and discarded to keep the following
    // fields in step.
    if (uiVersion == 1)
        rkReader.ReadBool("AutoResize");
    const uB_UInt uiIndex = rkReader.ReadUInt("CurrentIndex");
    m_eBGImage = rkReader.ReadImageID("BackgroundImageID");
    rkReader.DeleteCommentTag("NinePatchBorders");
    const uB_UInt uiTop = rkReader.ReadUInt("Top");
    const uB_UInt uiBottom = rkReader.ReadUInt("Bottom");
    const uB_UInt uiLeft = rkReader.ReadUInt("Left");
    const uB_UInt uiRight = rkReader.ReadUInt("Right");
    m_kNinePatch.Assign(uiTop, uiBottom, uiLeft, uiRight);
    rkReader.DeleteCommentTag("/NinePatchBorders");
    rkReader.DeleteCommentTag("Indicators");
    m_eIndicatorAlignment = static_cast<CGUICommonEnums::Alignment_t>(rkReader.ReadInt("Alignment"));
    m_ePageIndicatorActive = rkReader.ReadImageID("IndicatorActive");
    m_ePageIndicatorInactive = rkReader.ReadImageID("IndicatorInactive");
    m_vIndicatorWidth = rkReader.ReadFloat("IndicatorWidth");
    m_vIndicatorHeight = rkReader.ReadFloat("IndicatorHeight");
    // Records older than version 2 lack this flag, so indicator clicks stay enabled for them.
    m_bIndicatorsActive = uiVersion >= 2 ? rkReader.ReadBool("IndicatorNavigation") : true;
    rkReader.DeleteCommentTag("/Indicators");
    rkReader.DeleteCommentTag("NormalEasing");
    m_eEasingTypeNormal = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    m_vEasingDurationNormal = static_cast<uB_Value>(rkReader.ReadInt("EasingDuration"));
    rkReader.DeleteCommentTag("/NormalEasing");
    rkReader.DeleteCommentTag("BounceEasing");
    m_eEasingTypeBounce = static_cast<CGUIEasing::EasingType_t>(rkReader.ReadInt("EasingType"));
    m_vEasingDurationBounce = static_cast<uB_Value>(rkReader.ReadInt("EasingDuration"));
    rkReader.DeleteCommentTag("/BounceEasing");
    rkReader.DeleteCommentTag(uB_String("/") + cpcPageContainerTag);

    RequestImages();
    // The base class has read the children, so the indicator count and page slots are rebuilt
    // before the stored index is applied.
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    ArrangeChildren();
    // A stored index beyond the page count is ignored, and the index held before the read is kept.
    if (uiIndex < GetNumberOfChildren())
    {
        m_uiCurrentIndex = uiIndex;
        m_pkCurrentElement = GetChild(uiIndex);
    }
    // The pages are placed directly at the current page, without an animation or an observer
    // notification.
    m_vTargetPosition = -(static_cast<uB_Value>(m_uiCurrentIndex) * PageSize());
    m_vCurrentPosition = m_vTargetPosition;
    UpdateChildPositions(m_vCurrentPosition);
    InvalidateArea();
}
