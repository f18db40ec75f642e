// CGUIScrollView: its parts, keeping clipper, container and bars in step, scrolling by wheel and to objects, and the stream record.
#include "Control/GUIScrollView.h"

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

#include <cmath>

namespace
{
// The number with six decimals, as the warnings give it.
uB_String SixDecimals(uB_Value v)
{
    // Six is the count of decimals the uB_String constructor is given, so a rejected 0.5 is logged
    // with six decimal places.
    return uB_String(v, static_cast<uB_UByte>(6));
}

// These are the stream tags of the view and its four parts; SetPartTags stamps the part tags onto
// the objects, and the stream's closing comment tag is the view tag with a leading "/".
const uB_Char* const cpcScrollViewTag = "GUIScrollView";
const uB_Char* const cpcClipperTag = "GUIClippingContainer";
const uB_Char* const cpcContainerTag = "GUIScrolledContainer";
const uB_Char* const cpcHorizontalBarTag = "GUIHorizontalScrollBar";
const uB_Char* const cpcVerticalBarTag = "GUIVerticalScrollBar";
// At version 3 the composite base is written first and the view's five values are wrapped in
// comment tags; at version 2 the values come before the base; ReadFromStream accepts both and no
// version below 2.
const uB_UInt cuiScrollViewClassVersion = 3;
const uB_UInt cuiScrollViewMinClassVersion = 2;
// The interval handed to the timer while ScrollToObject eases toward an object, so DoAnimate runs
// once per interval.
const uB_UInt cuiAnimationInterval = 25;
// Init gives the horizontal bar this height and the vertical bar this width; layout later reads
// the bars' real sizes, not this constant.
const uB_Value cvBarThickness = 20.0f;
// Showing a bar only ever narrows the clipper, so the passes settle after a few; the cap only
// guards against a layout that would not.
const int ciMaxAdjustPasses = 8;

// The view registers and unregisters its animation callback on this one shared timer, and asks it
// whether the view is animating.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}

// The candidate of larger magnitude, the leading one on a tie.
uB_Value Larger(uB_Value vLeading, uB_Value vTrailing)
{
    // Larger(-5, 3) gives -5, Larger(0, 7) gives 7, and Larger(4, -4) gives 4 because a tie keeps
    // the leading value.
    return std::fabs(vTrailing) > std::fabs(vLeading) ? vTrailing : vLeading;
}

// One axis of ScrollToObject: the leading and trailing offsets of the object against the viewport.
struct AxisOffsets_t
{
    // How far the object's start lies before the viewport start, or 0 when it does not.
    uB_Value vLeading;
    // How far the object's end lies past the viewport end, or 0 when it does not.
    uB_Value vTrailing;
    // True when the viewport is at least as long as the object on this axis.
    uB_Bool bFits;
    uB_Value vEdge;  // object edge minus viewport start
};

// With a viewport from 100 to 300, an object at 80 of size 50 gives vEdge -20, a fit, vLeading -20
// and vTrailing 0. An object at 280 of size 50 gives vLeading 0 and vTrailing 30, because 280 + 50
// - 300 = 30.
AxisOffsets_t Offsets(uB_Value vPos, uB_Value vSize, uB_Value vVisiblePos, uB_Value vStart, uB_Value vEnd)
{
    AxisOffsets_t k;
    k.vEdge = vPos - vStart;
    k.bFits = vEnd - vStart >= vSize;
    k.vLeading = vPos - vStart > 0.0f ? 0.0f : vPos - vStart;
    k.vTrailing = vPos + vSize - vEnd < 0.0f ? 0.0f : vPos + vSize - vEnd;
    // An object longer than the viewport cannot fit both ends in view. Both offsets become the
    // visible position minus the viewport start, so Larger returns that value and the scroll
    // brings the object's start to the viewport start.
    if (!k.bFits)
    {
        k.vLeading = vVisiblePos - vStart;
        k.vTrailing = k.vLeading;
    }
    return k;
}
}  // namespace

uB_Int CGUIScrollView::OffsetValue(uB_Int iValue, double dDelta)
{
    return GUITruncToInt(static_cast<double>(static_cast<long long>(iValue) + GUITruncToInt(dDelta)));
}

// This constructor builds no parts: the pointers stay null until AddObject or ReadFromStream fills
// them. The policies here start as ALWAYS_VISIBLE and the saved scroll positions as 0, while Init
// sets AUTOMATIC and -1.
CGUIScrollView::CGUIScrollView()
    : CGUICompositeObject(),
      m_pkClipper(nullptr),
      m_pkHorScrollBar(nullptr),
      m_pkVerScrollBar(nullptr),
      m_eVerticalScrollBarPolicy(ALWAYS_VISIBLE),
      m_eHorizontalScrollBarPolicy(ALWAYS_VISIBLE),
      m_vScrollingInertia(1.0f),
      m_vViewportXBorder(0.0f),
      m_vViewportYBorder(0.0f),
      m_iHorScrollPos(0),
      m_iVerScrollPos(0),
      m_bIsVerticalScrollBarAtRight(true),
      m_bIsHorizontalScrollBarAtBottom(true),
      m_bAutoAdjustScrollViewLayout(true),
      m_bAutoAdjustContainerSize(true)
{
    SetXMLTag(cpcScrollViewTag);
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                               const uB_Value& vWidth, const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID),
      m_pkClipper(nullptr),
      m_pkHorScrollBar(nullptr),
      m_pkVerScrollBar(nullptr)
{
    // Init builds the clipper, the container and both bars at this view's size, so every geometry
    // constructor ends with a full set of parts.
    Init();
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, kRect, eID),
      m_pkClipper(nullptr),
      m_pkHorScrollBar(nullptr),
      m_pkVerScrollBar(nullptr)
{
    Init();
}

// The base is copied first. Init then builds this view's own clipper, container and bars, and the
// assignment copies only the view's settings onto them.
CGUIScrollView::CGUIScrollView(const CGUIScrollView& rkSource)
    : CGUICompositeObject(rkSource), m_pkClipper(nullptr), m_pkHorScrollBar(nullptr), m_pkVerScrollBar(nullptr)
{
    Init();
    *this = rkSource;
}

// Only the view's settings are copied, and only through the setters, so each value passes their
// checks. The two auto-adjust flags are set directly and one final AdjustScrollBars lays out the
// result; children and base state are left as they are.
CGUIScrollView& CGUIScrollView::operator=(const CGUIScrollView& rkSource)
{
    if (this == &rkSource)
        return *this;
    SetVerticalScrollBarAtRight(rkSource.m_bIsVerticalScrollBarAtRight);
    SetHorizontalScrollBarAtBottom(rkSource.m_bIsHorizontalScrollBarAtBottom);
    SetHorizontalScrollbarPolicy(rkSource.m_eHorizontalScrollBarPolicy);
    SetVerticalScrollbarPolicy(rkSource.m_eVerticalScrollBarPolicy);
    SetScrollingInertia(rkSource.m_vScrollingInertia);
    SetScrollingViewport(rkSource.m_vViewportXBorder, rkSource.m_vViewportYBorder);
    m_bAutoAdjustScrollViewLayout = rkSource.m_bAutoAdjustScrollViewLayout;
    m_bAutoAdjustContainerSize = rkSource.m_bAutoAdjustContainerSize;
    AdjustScrollBars();
    return *this;
}

CGUIScrollView::~CGUIScrollView()
{
}

void CGUIScrollView::Init()
{
    m_bIsVerticalScrollBarAtRight = true;
    m_bIsHorizontalScrollBarAtBottom = true;
    m_eVerticalScrollBarPolicy = AUTOMATIC;
    m_eHorizontalScrollBarPolicy = AUTOMATIC;
    m_vScrollingInertia = 1.0f;
    m_vViewportXBorder = 0.0f;
    m_vViewportYBorder = 0.0f;
    m_bAutoAdjustScrollViewLayout = true;
    m_bAutoAdjustContainerSize = true;

    // While a part is being built with the view as parent it is no composite yet, so AddObject
    // does not take it as a part: the pointers are set here.
    m_pkClipper = new CGUICompositeObject(this, 0.0f, 0.0f, GetWidth(), GetHeight(), NO_HANDLE);
    m_pkClipper->SetClickThrough(true);
    // The container is made without a parent and then added, which makes it the clipper's child 0,
    // the place GetContainer looks for it.
    CGUICompositeObject* pkContainer = new CGUICompositeObject(nullptr, 0.0f, 0.0f, GetWidth(), GetHeight(), NO_HANDLE);
    m_pkClipper->AddObject(pkContainer);
    pkContainer->SetClickThrough(true);
    // Both bars are children of the view, not of the clipper, and both scroll the container.
    m_pkHorScrollBar =
        new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL, NO_HANDLE);
    m_pkHorScrollBar->SetHeight(cvBarThickness);
    m_pkHorScrollBar->SetWidth(GetWidth());
    m_pkVerScrollBar =
        new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_VERTICAL, NO_HANDLE);
    m_pkVerScrollBar->SetHeight(GetHeight());
    m_pkVerScrollBar->SetWidth(cvBarThickness);
    m_pkHorScrollBar->SetFocussable(false);
    m_pkVerScrollBar->SetFocussable(false);
    // This first layout places the bars and sizes the clipper now that all parts exist.
    AdjustScrollBars();
    // -1 is the value SaveScrollPosition leaves when a bar or slider is missing.
    m_iHorScrollPos = -1;
    m_iVerScrollPos = -1;
    SetXMLTag(cpcScrollViewTag);
    SetPartTags();
}

// The pointers are only forgotten and the objects are not deleted; ReadFromStream calls this
// before the base reads the children, so stale pointers cannot catch the objects it adds.
void CGUIScrollView::ClearParts()
{
    m_pkClipper = nullptr;
    m_pkHorScrollBar = nullptr;
    m_pkVerScrollBar = nullptr;
}

void CGUIScrollView::SetPartTags()
{
    if (m_pkClipper != nullptr)
        m_pkClipper->SetXMLTag(cpcClipperTag);
    if (GetContainer() != nullptr)
        GetContainer()->SetXMLTag(cpcContainerTag);
    if (m_pkHorScrollBar != nullptr)
        m_pkHorScrollBar->SetXMLTag(cpcHorizontalBarTag);
    if (m_pkVerScrollBar != nullptr)
        m_pkVerScrollBar->SetXMLTag(cpcVerticalBarTag);
}

// The container is recognised only as the clipper's first child, and only when that child is a
// composite. Otherwise this returns null, and AddObject routing, AdjustContainerSize and most of
// AdjustScrollBars do nothing.
CGUICompositeObject* CGUIScrollView::GetContainer() const
{
    if (m_pkClipper == nullptr)
        return nullptr;
    CGUIObject* pkFirst = m_pkClipper->GetChild(0);
    return pkFirst != nullptr && pkFirst->IsCompositeObject() ? static_cast<CGUICompositeObject*>(pkFirst) : nullptr;
}

void CGUIScrollView::SetWidth(const uB_Value& vWidth)
{
    // An unchanged size returns early, so no relayout runs.
    if (vWidth == GetWidth())
        return;
    CGUICompositeObject::SetWidth(vWidth);
    AdjustScrollBars();
}

void CGUIScrollView::SetHeight(const uB_Value& vHeight)
{
    if (vHeight == GetHeight())
        return;
    CGUICompositeObject::SetHeight(vHeight);
    AdjustScrollBars();
}

// Once the container exists and the view already holds more than two direct children (the clipper
// and both bars after Init), new objects go into the container. Before that they become direct
// children, and each composite among them fills the first empty slot in the order clipper,
// horizontal bar, vertical bar.
uB_Bool CGUIScrollView::AddObject(CGUIObject* pkObject)
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer != nullptr && GetNumberOfChildren() > 2)
    {
        const uB_Bool bAdded = pkContainer->AddObject(pkObject);
        AdjustScrollBars();
        return bAdded;
    }
    const uB_Bool bAdded = CGUICompositeObject::AddObject(pkObject);
    if (bAdded && pkObject->IsCompositeObject())
    {
        CGUICompositeObject* pkComposite = static_cast<CGUICompositeObject*>(pkObject);
        if (m_pkClipper == nullptr)
            m_pkClipper = pkComposite;
        else if (m_pkHorScrollBar == nullptr)
            m_pkHorScrollBar = dynamic_cast<CGUIScrollBar*>(pkComposite);
        else if (m_pkVerScrollBar == nullptr)
            m_pkVerScrollBar = dynamic_cast<CGUIScrollBar*>(pkComposite);
    }
    AdjustScrollBars();
    return bAdded;
}

void CGUIScrollView::RemoveObject(CGUIObject* pkObject)
{
    const uB_Bool bPart = pkObject != nullptr && (pkObject == m_pkClipper || pkObject == m_pkHorScrollBar ||
                                                  pkObject == m_pkVerScrollBar);
    CGUICompositeObject* pkContainer = GetContainer();
    // A direct child that is no part (a malformed stream can leave one) leaves the view itself,
    // or it would stay in the view's lists after its deletion.
    if (!bPart && pkContainer != nullptr && (pkObject == nullptr || pkObject->GetParent() != this))
    {
        pkContainer->RemoveObject(pkObject);
        AdjustScrollBars();
        return;
    }
    // Parts, and direct children that are not parts, are removed from the view itself.
    CGUICompositeObject::RemoveObject(pkObject);
    // The matching pointer is cleared so no part pointer outlives its removal; once the clipper is
    // gone, GetContainer returns null and AdjustScrollBars only places the bars.
    if (pkObject != nullptr && pkObject == m_pkClipper)
        m_pkClipper = nullptr;
    else if (pkObject != nullptr && pkObject == m_pkHorScrollBar)
        m_pkHorScrollBar = nullptr;
    else if (pkObject != nullptr && pkObject == m_pkVerScrollBar)
        m_pkVerScrollBar = nullptr;
    AdjustScrollBars();
}

void CGUIScrollView::SetVerticalScrollBarAtRight(uB_Bool bIsAtRight)
{
    if (bIsAtRight == m_bIsVerticalScrollBarAtRight)
        return;
    m_bIsVerticalScrollBarAtRight = bIsAtRight;
    AdjustScrollBars();
}

void CGUIScrollView::SetHorizontalScrollBarAtBottom(uB_Bool bIsAtBottom)
{
    if (bIsAtBottom == m_bIsHorizontalScrollBarAtBottom)
        return;
    m_bIsHorizontalScrollBarAtBottom = bIsAtBottom;
    AdjustScrollBars();
}

uB_Bool CGUIScrollView::IsVerticalScrollBarAtRight() const
{
    // This reports false when there is no vertical bar, whatever the flag says.
    return m_pkVerScrollBar != nullptr && m_bIsVerticalScrollBarAtRight;
}

uB_Bool CGUIScrollView::IsHorizontalScrollBarAtBottom() const
{
    return m_pkHorScrollBar != nullptr && m_bIsHorizontalScrollBarAtBottom;
}

void CGUIScrollView::SetScrollingInertia(uB_Value vInertia)
{
    // The negated comparison also rejects NaN. An inertia of 1 makes ScrollToObject jump at once;
    // a larger value makes it animate, each step covering 1/inertia of the remaining distance.
    if (!(vInertia >= 1.0f))
    {
        GUI_LOG_DEBUG(uB_String("CGUIScrollView::SetScrollingInertia  ") + SixDecimals(vInertia) +
                      " is not a legal value. Must be >= 1 \n");
        return;
    }
    m_vScrollingInertia = vInertia;
}

void CGUIScrollView::SetScrollingViewport(uB_Value vX, uB_Value vY)
{
    // Each axis is checked on its own, so a rejected X still lets a valid Y be stored. Negative
    // values and NaN are logged and ignored. The borders shrink the viewport on every side in
    // ScrollToObject, and no relayout runs here.
    if (!(vX >= 0.0f))
        GUI_LOG_DEBUG(uB_String("CGUIScrollView::SetScrollingViewport  vX=") + SixDecimals(vX) +
                      " is not a legal value. Must be >= 0 \n");
    else
        m_vViewportXBorder = vX;
    if (!(vY >= 0.0f))
        GUI_LOG_DEBUG(uB_String("CGUIScrollView::SetScrollingViewport  vY=") + SixDecimals(vY) +
                      " is not a legal value. Must be >= 0 \n");
    else
        m_vViewportYBorder = vY;
}

// The caller must ensure m_pkClipper is not null. The result is true when the bar's visibility
// changed, and then the clipper is resized at once. A policy value other than the three handled,
// or AUTOMATIC without a scrolled object, leaves visibility as it was.
uB_Bool CGUIScrollView::ApplyPolicy(CGUIScrollBar* pkBar, ScrollBarPolicy ePolicy, uB_Bool bVertical)
{
    const uB_Bool bWasVisible = !pkBar->IsInvisible();
    if (ePolicy == ALWAYS_VISIBLE)
    {
        pkBar->SetInvisible(false);
    }
    else if (ePolicy == NEVER_VISIBLE)
    {
        pkBar->SetInvisible(true);
    }
    else if (ePolicy == AUTOMATIC && pkBar->GetScrolledObject() != nullptr)
    {
        const CGUIObject* pkScrolled = pkBar->GetScrolledObject();
        const uB_Value vClipper = bVertical ? m_pkClipper->GetHeight() : m_pkClipper->GetWidth();
        const uB_Value vExtent = bVertical ? pkScrolled->GetHeight() : pkScrolled->GetWidth();
        const uB_Value vPos = bVertical ? pkScrolled->GetRelYPos() : pkScrolled->GetRelXPos();
        // The bar is hidden only when the clipper covers both the content's length and its far
        // edge. With a clipper height of 200 and a container of height 180 at y -30, both 200 ≥
        // 180 and 200 ≥ 150 hold, so the bar hides; a height of 250 shows it.
        pkBar->SetInvisible(vClipper >= vExtent && vClipper >= vExtent + vPos);
    }
    // Equality here means the state flipped: it was visible and is now invisible, or it was
    // invisible and is now visible.
    const uB_Bool bChanged = bWasVisible == pkBar->IsInvisible();
    if (bChanged)
        AdjustClipperSize();
    return bChanged;
}

// The order is: pin the bars to their edges, size the clipper and the container, settle bar
// visibility and length, grow the container to at least the clipper, recalculate the ranges, then
// scroll the focused descendant into view. Every setter, AddObject, RemoveObject and GetFocus ends
// here.
void CGUIScrollView::AdjustScrollBars()
{
    if (m_bAutoAdjustScrollViewLayout)
    {
        // With the bar at the bottom, its y is the view height minus its height; for example 200 -
        // 20 = 180. At the top its y is 0.
        if (m_pkHorScrollBar != nullptr)
            m_pkHorScrollBar->SetRelYPos(IsHorizontalScrollBarAtBottom() ? GetHeight() - m_pkHorScrollBar->GetHeight()
                                                                        : 0.0f);
        if (m_pkVerScrollBar != nullptr)
            m_pkVerScrollBar->SetRelXPos(IsVerticalScrollBarAtRight() ? GetWidth() - m_pkVerScrollBar->GetWidth()
                                                                     : 0.0f);
    }
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer == nullptr)
        return;
    AdjustClipperSize();
    AdjustContainerSize();

    const CGUIObject* pkHorScrolled = m_pkHorScrollBar != nullptr ? m_pkHorScrollBar->GetScrolledObject() : nullptr;
    const CGUIObject* pkVerScrolled = m_pkVerScrollBar != nullptr ? m_pkVerScrollBar->GetScrolledObject() : nullptr;
    const uB_Bool bBothBars = m_pkHorScrollBar != nullptr && m_pkVerScrollBar != nullptr;
    uB_Bool bChanged = false;
    int iPass = 0;
    // Hiding one bar widens or heightens the clipper and can change whether the other bar is
    // needed, so the passes repeat while something changed. A single bar cannot affect itself, so
    // the loop repeats only when both bars exist.
    do
    {
        bChanged = false;
        if (m_pkClipper != nullptr)
        {
            if (m_pkVerScrollBar != nullptr)
                bChanged = ApplyPolicy(m_pkVerScrollBar, m_eVerticalScrollBarPolicy, true) || bChanged;
            if (m_pkHorScrollBar != nullptr)
                bChanged = ApplyPolicy(m_pkHorScrollBar, m_eHorizontalScrollBarPolicy, false) || bChanged;
        }
        if (m_bAutoAdjustScrollViewLayout)
        {
            if (m_pkVerScrollBar != nullptr && pkVerScrolled != nullptr)
            {
                // The vertical bar runs from its current y to the view bottom, shortened by a
                // visible horizontal bar. For example, with a view height of 200 and the
                // horizontal bar at the bottom at y 180, the vertical bar gets height 180.
                uB_Value vStart = m_pkVerScrollBar->GetRelYPos();
                uB_Value vEnd = GetHeight();
                if (m_pkHorScrollBar != nullptr && !m_pkHorScrollBar->IsInvisible())
                {
                    if (IsHorizontalScrollBarAtBottom())
                        vEnd = m_pkHorScrollBar->GetRelYPos();
                    else
                        vStart = m_pkHorScrollBar->GetHeight();
                }
                m_pkVerScrollBar->SetRelYPos(vStart);
                m_pkVerScrollBar->SetHeight(vEnd - vStart);
            }
            if (m_pkHorScrollBar != nullptr && pkHorScrolled != nullptr)
            {
                uB_Value vStart = m_pkHorScrollBar->GetRelXPos();
                uB_Value vEnd = GetWidth();
                if (m_pkVerScrollBar != nullptr && !m_pkVerScrollBar->IsInvisible())
                {
                    if (IsVerticalScrollBarAtRight())
                        vEnd = m_pkVerScrollBar->GetRelXPos();
                    else
                        vStart = m_pkVerScrollBar->GetWidth();
                }
                m_pkHorScrollBar->SetRelXPos(vStart);
                m_pkHorScrollBar->SetWidth(vEnd - vStart);
            }
        }
    } while (bBothBars && bChanged && ++iPass < ciMaxAdjustPasses);

    // The container is never left smaller than the clipper. Each bar that has a scrolled object
    // then gets its range recalculated with the clipper's length as the visible length.
    if (m_pkClipper != nullptr)
    {
        if (m_pkClipper->GetWidth() > pkContainer->GetWidth())
            pkContainer->SetWidth(m_pkClipper->GetWidth());
        if (m_pkClipper->GetHeight() > pkContainer->GetHeight())
            pkContainer->SetHeight(m_pkClipper->GetHeight());
        if (pkVerScrolled != nullptr)
            m_pkVerScrollBar->RecalculateScrollingRange(m_pkClipper->GetHeight());
        if (pkHorScrolled != nullptr)
            m_pkHorScrollBar->RecalculateScrollingRange(m_pkClipper->GetWidth());
    }
    // Every relayout ends by bringing the focused descendant back into view, if there is one.
    ScrollToFocussedObject();
}

// The clipper fills the view, minus each visible bar. With a view width of 300, a right bar at x
// 280 and the clipper at x 0, the width is 280. A left bar of width 20 at x 0 gives x 20 and width
// 280. Negative sizes are clamped to 0, and an unchanged size still updates the position but skips
// the refit and repaint.
void CGUIScrollView::AdjustClipperSize()
{
    if (!m_bAutoAdjustScrollViewLayout || m_pkClipper == nullptr)
        return;
    const uB_Value vOldX = m_pkClipper->GetRelXPos();
    const uB_Value vOldY = m_pkClipper->GetRelYPos();
    uB_Value vX = 0.0f;
    uB_Value vY = 0.0f;
    uB_Value vWidth = GetWidth() - vOldX;
    uB_Value vHeight = GetHeight() - vOldY;
    if (m_pkVerScrollBar != nullptr && !m_pkVerScrollBar->IsInvisible())
    {
        if (IsVerticalScrollBarAtRight())
        {
            vWidth = m_pkVerScrollBar->GetRelXPos() - vOldX;
        }
        else
        {
            vX = m_pkVerScrollBar->GetRelXPos() + m_pkVerScrollBar->GetWidth();
            vWidth = GetWidth() - vX;
        }
    }
    if (m_pkHorScrollBar != nullptr && !m_pkHorScrollBar->IsInvisible())
    {
        if (IsHorizontalScrollBarAtBottom())
        {
            vHeight = m_pkHorScrollBar->GetRelYPos() - vOldY;
        }
        else
        {
            vY = m_pkHorScrollBar->GetRelYPos() + m_pkHorScrollBar->GetHeight();
            vHeight = GetHeight() - vY;
        }
    }
    m_pkClipper->SetRelXPos(vX);
    m_pkClipper->SetRelYPos(vY);
    if (vWidth == m_pkClipper->GetWidth() && vHeight == m_pkClipper->GetHeight())
        return;
    m_pkClipper->SetWidth(vWidth > 0.0f ? vWidth : 0.0f);
    m_pkClipper->SetHeight(vHeight > 0.0f ? vHeight : 0.0f);
    AdjustContainerSize();
    InvalidateArea();
}

// The container becomes the bounding box of its visible children's right and bottom edges, but
// never smaller than the clipper. For example, a 280x180 clipper with children reaching x 400 and
// y 150 gives 400x180. Invisible children are ignored, and the step is off while
// m_bAutoAdjustContainerSize is false.
void CGUIScrollView::AdjustContainerSize()
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (!m_bAutoAdjustContainerSize || pkContainer == nullptr || m_pkClipper == nullptr)
        return;
    uB_Value vWidth = m_pkClipper->GetWidth();
    uB_Value vHeight = m_pkClipper->GetHeight();
    for (uB_TIterator<CGUIObject*> kIter = pkContainer->GetChildObjectsList().GetBegin(); kIter.IsValid(); ++kIter)
    {
        const CGUIObject* pkChild = *kIter;
        if (pkChild->IsInvisible())
            continue;
        if (pkChild->GetRelXPosREdge() > vWidth)
            vWidth = pkChild->GetRelXPosREdge();
        if (pkChild->GetRelYPosBEdge() > vHeight)
            vHeight = pkChild->GetRelYPosBEdge();
    }
    pkContainer->SetWidth(vWidth);
    pkContainer->SetHeight(vHeight);
}

// The modifier selects the horizontal bar. Only the sign of the delta counts, and zero counts as
// positive: with a value of 40 and a speed of 10, a delta of -1 gives 30. The event is reported
// handled even when there is no bar or slider.
uB_Bool CGUIScrollView::DoScroll(const uB_Value&, const uB_Value&, const uB_Value& vDelta,
                                 const uB_Bool& bModifierActive)
{
    CGUIScrollBar* pkBar = bModifierActive ? m_pkHorScrollBar : m_pkVerScrollBar;
    if (pkBar == nullptr || pkBar->GetSlider() == nullptr)
        return true;
    const long long llValue = pkBar->GetRange().GetValue();
    const long long llSpeed = pkBar->GetScrollSpeed();
    const long long llNext = vDelta >= 0.0f ? llValue + llSpeed : llValue - llSpeed;
    pkBar->SetValue(CGUIValue(GUITruncToInt(static_cast<double>(llNext))));
    return true;
}

void CGUIScrollView::ScrollToObject(CGUIObject* pkObject)
{
    // A target that cannot be scrolled to also ends any running ease. Missing bars or sliders
    // below only return, and leave an animation running.
    if (pkObject == nullptr || !pkObject->IsDescendantOf(this) || m_pkClipper == nullptr)
    {
        if (Timer().IsAnimating(this))
            StopScrollingAnimation();
        return;
    }
    if (m_pkHorScrollBar == nullptr || m_pkVerScrollBar == nullptr || m_pkHorScrollBar->GetSlider() == nullptr ||
        m_pkVerScrollBar->GetSlider() == nullptr)
        return;

    const uB_Value vClipX = m_pkClipper->GetCurrentAbsXPos();
    const uB_Value vClipY = m_pkClipper->GetCurrentAbsYPos();
    // The viewport is the clipper's on-screen rectangle shrunk by the border on each side.
    const CGUIRect kViewport(vClipX + m_vViewportXBorder, vClipY + m_vViewportYBorder,
                             vClipX + m_pkClipper->GetWidth() - m_vViewportXBorder,
                             vClipY + m_pkClipper->GetHeight() - m_vViewportYBorder);
    const CGUIRect kObject = pkObject->GetCurrentAbsRect();
    // The object counts as inside when its top-left corner lies in the viewport (right and bottom
    // edges excluded) and its bottom-right corner does not pass the viewport's far edges.
    const uB_Bool bInside = kViewport.IsComprehensive() && kObject.IsComprehensive() &&
                            kViewport.GetX1() <= kObject.GetX1() && kObject.GetX1() < kViewport.GetX2() &&
                            kViewport.GetY1() <= kObject.GetY1() && kObject.GetY1() < kViewport.GetY2() &&
                            kObject.GetX2() <= kViewport.GetX2() && kObject.GetY2() <= kViewport.GetY2();
    if (bInside)
    {
        if (Timer().IsAnimating(this))
            StopScrollingAnimation();
        return;
    }

    const AxisOffsets_t kX = Offsets(kObject.GetX1(), kObject.GetX2() - kObject.GetX1(), pkObject->GetAbsXPos(),
                                     kViewport.GetX1(), kViewport.GetX2());
    const AxisOffsets_t kY = Offsets(kObject.GetY1(), kObject.GetY2() - kObject.GetY1(), pkObject->GetAbsYPos(),
                                     kViewport.GetY1(), kViewport.GetY2());
    CGUIScrollBar* apkBars[2] = {m_pkHorScrollBar, m_pkVerScrollBar};
    const AxisOffsets_t* apkOffsets[2] = {&kX, &kY};
    uB_Int aiNew[2];
    // Each call moves 1/inertia of the remaining offset, and at least one unit toward it. With an
    // offset of 90 and an inertia of 3, the step is 30. With an offset of 2, the step 0.67
    // truncates to 0 and is forced to 1. An object too long for the viewport is chased by vEdge
    // rather than by Larger.
    if (m_vScrollingInertia > 1.0f)
    {
        // Once registered, DoAnimate repeats the chase every interval, but toward the focused
        // object, not necessarily toward pkObject.
        if (!Timer().IsAnimating(this))
            StartScrollingAnimation();
        uB_Bool bAllDone = true;
        for (int i = 0; i < 2; ++i)
        {
            const AxisOffsets_t& rk = *apkOffsets[i];
            const CGUIRange& rkRange = apkBars[i]->GetRange();
            const uB_Value vOffset = rk.bFits ? Larger(rk.vLeading, rk.vTrailing) : rk.vEdge;
            const uB_Value vStep = vOffset / m_vScrollingInertia;
            long long llStep = GUITruncToInt64(vStep);
            if (vStep != 0.0f && llStep == 0)
                llStep = vStep > 0.0f ? 1 : -1;
            const long long llCurrent = rkRange.GetValue();
            const long long llNew = llCurrent + llStep;
            aiNew[i] = GUITruncToInt(static_cast<double>(llNew));
            // An axis is done when the remaining offset is no larger than its range step, or when
            // it sits at a range limit and the step would pass it. The animation stops only when
            // both axes are done.
            const uB_Bool bDone = static_cast<uB_Value>(rkRange.GetStepSize()) >= std::fabs(vOffset) ||
                                  (llNew < rkRange.GetMinValue() && llCurrent == rkRange.GetMinValue()) ||
                                  (llNew > rkRange.GetMaxValue() && llCurrent == rkRange.GetMaxValue());
            bAllDone = bAllDone && bDone;
        }
        if (bAllDone)
            StopScrollingAnimation();
    }
    else
    {
        // With an inertia of 1, the whole offset is added to the range value in one call. For
        // example, a vertical value of 50 and an object 30 past the viewport bottom give 80.
        for (int i = 0; i < 2; ++i)
        {
            const AxisOffsets_t& rk = *apkOffsets[i];
            aiNew[i] = OffsetValue(apkBars[i]->GetRange().GetValue(), Larger(rk.vLeading, rk.vTrailing));
        }
    }
    // Both bars are set even when one axis did not move.
    m_pkHorScrollBar->SetValue(CGUIValue(aiNew[0]));
    m_pkVerScrollBar->SetValue(CGUIValue(aiNew[1]));
}

void CGUIScrollView::ScrollToFocussedObject()
{
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // Only a focused object inside this view moves it, so focus elsewhere leaves the scroll alone.
    if (pkFocussed != nullptr && pkFocussed->IsDescendantOf(this))
        ScrollToObject(pkFocussed);
}

void CGUIScrollView::StartScrollingAnimation()
{
    // The check keeps the view from registering twice.
    if (!Timer().IsAnimating(this))
        Timer().AddAnimationCallback(cuiAnimationInterval, this);
}

void CGUIScrollView::StopScrollingAnimation()
{
    Timer().RemoveAnimationCallback(this);
}

// Each timer tick chases the focused object again and repaints, until ScrollToObject finds it
// inside or done and unregisters.
void CGUIScrollView::DoAnimate(const uB_Value&)
{
    ScrollToFocussedObject();
    InvalidateArea();
}

// Each position falls back to -1 when its bar or slider is missing.
void CGUIScrollView::SaveScrollPosition()
{
    m_iHorScrollPos = -1;
    m_iVerScrollPos = -1;
    if (m_pkHorScrollBar != nullptr && m_pkHorScrollBar->GetSlider() != nullptr)
        m_iHorScrollPos = m_pkHorScrollBar->GetRange().GetValue();
    if (m_pkVerScrollBar != nullptr && m_pkVerScrollBar->GetSlider() != nullptr)
        m_iVerScrollPos = m_pkVerScrollBar->GetRange().GetValue();
}

// The saved values are written back as they are, the -1 marker included.
void CGUIScrollView::RestoreScrollPosition()
{
    if (m_pkHorScrollBar != nullptr)
        m_pkHorScrollBar->SetValue(CGUIValue(m_iHorScrollPos));
    if (m_pkVerScrollBar != nullptr)
        m_pkVerScrollBar->SetValue(CGUIValue(m_iVerScrollPos));
}

void CGUIScrollView::GetFocus()
{
    // The layout, and the scroll to the focused descendant it ends with, run before the base focus
    // handling.
    AdjustScrollBars();
    CGUICompositeObject::GetFocus();
}

void CGUIScrollView::WriteToStream(uB_Bool bWriteClassID)
{
    // The record is the header, the base, an opening comment tag, the five values, a closing tag
    // and the footer, in the version 3 order ReadFromStream expects.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SCROLLVIEW, cuiScrollViewClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcScrollViewTag);
    rkWriter.WriteInt(static_cast<uB_Int>(m_eVerticalScrollBarPolicy), "VerticalScrollbarPolicy");
    rkWriter.WriteInt(static_cast<uB_Int>(m_eHorizontalScrollBarPolicy), "HorizontalScrollbarPolicy");
    rkWriter.WriteFloat(m_vScrollingInertia, "ScrollingInertia");
    // The borders pass through GUITruncToInt and are written as integers, so a fractional border
    // does not survive a round trip.
    rkWriter.WriteInt(GUITruncToInt(m_vViewportXBorder), "ViewportXBorder");
    rkWriter.WriteInt(GUITruncToInt(m_vViewportYBorder), "ViewportYBorder");
    rkWriter.WriteCommentTag(uB_String("/") + cpcScrollViewTag);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIScrollView::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiScrollViewClassVersion, cuiScrollViewMinClassVersion);
    // The defaults are restored before reading, so nothing from the previous state leaks into the
    // result.
    ClearParts();
    m_vScrollingInertia = 1.0f;
    m_vViewportXBorder = 0.0f;
    m_vViewportYBorder = 0.0f;
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const auto ReadValues = [&]() {
        m_eVerticalScrollBarPolicy = static_cast<ScrollBarPolicy>(rkReader.ReadInt("VerticalScrollbarPolicy"));
        m_eHorizontalScrollBarPolicy = static_cast<ScrollBarPolicy>(rkReader.ReadInt("HorizontalScrollbarPolicy"));
        const uB_Value vInertia = rkReader.ReadFloat("ScrollingInertia");
        // An inertia below 1, or NaN, is raised to 1, the same floor SetScrollingInertia enforces.
        // The borders read here are not checked.
        m_vScrollingInertia = vInertia >= 1.0f ? vInertia : 1.0f;
        m_vViewportXBorder = static_cast<uB_Value>(rkReader.ReadInt("ViewportXBorder"));
        m_vViewportYBorder = static_cast<uB_Value>(rkReader.ReadInt("ViewportYBorder"));
    };
    if (uiVersion >= 3)
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcScrollViewTag);
        ReadValues();
        rkReader.DeleteCommentTag(uB_String("/") + cpcScrollViewTag);
    }
    else
    {
        ReadValues();
        CGUICompositeObject::ReadFromStream();
    }

    // The parts are found by position only: child 0 becomes the clipper if it is a composite, and
    // children 1 and 2 become bars only if they are scroll bars.
    CGUIObject* pkFirst = GetChild(0);
    m_pkClipper = pkFirst != nullptr && pkFirst->IsCompositeObject() ? static_cast<CGUICompositeObject*>(pkFirst)
                                                                      : nullptr;
    m_pkHorScrollBar = dynamic_cast<CGUIScrollBar*>(GetChild(1));
    m_pkVerScrollBar = dynamic_cast<CGUIScrollBar*>(GetChild(2));
    CGUICompositeObject* pkContainer = GetContainer();
    if (m_pkClipper != nullptr)
        m_pkClipper->SetClickThrough(true);
    if (pkContainer != nullptr)
    {
        pkContainer->SetClickThrough(true);
        // The bars are pointed at the container, so the object they scroll is the one inside the
        // clipper.
        if (m_pkVerScrollBar != nullptr)
            m_pkVerScrollBar->SetScrolledObject(pkContainer);
        if (m_pkHorScrollBar != nullptr)
            m_pkHorScrollBar->SetScrolledObject(pkContainer);
    }
    SetPartTags();
    // A missing part is logged, not thrown. The loaded view keeps null pointers, which the other
    // methods check before use.
    if (m_pkClipper == nullptr)
        GUI_LOG_ERROR(uB_String("CGUIScrollView::ReadFromStream(): Could not find Clipper. \n"));
    if (pkContainer == nullptr)
        GUI_LOG_ERROR(uB_String("CGUIScrollView::ReadFromStream(): Could not find Container. \n"));
    if (m_pkHorScrollBar == nullptr)
        GUI_LOG_ERROR(uB_String("CGUIScrollView::ReadFromStream(): Could not find horizontal ScrollBar. \n"));
    if (m_pkVerScrollBar == nullptr)
        GUI_LOG_ERROR(uB_String("CGUIScrollView::ReadFromStream(): Could not find vertical ScrollBar. \n"));
    AdjustScrollBars();
}
