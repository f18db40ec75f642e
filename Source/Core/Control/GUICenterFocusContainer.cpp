// CGUICenterFocusContainer: the glide towards the centre object, drags turned into focus moves, and the stream record.
#include "Control/GUICenterFocusContainer.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIEventHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"

#include <cmath>

namespace
{
// Serves both as the XML tag and as the name of the comment tags around the container's own
// fields.
const uB_Char* const cpcCenterFocusTag = "GUICenterFocusContainer";
// Records are written at version 3 and read from version 2; version 3 puts the base record before
// the container fields.
const uB_UInt cuiCenterFocusClassVersion = 3;
const uB_UInt cuiCenterFocusMinClassVersion = 2;
// Timer interval for the glide towards the centre object.
const uB_UInt cuiAnimationInterval = 30;
// Default drag distance per focus step, on each axis.
const uB_UInt cuiDefaultDragSensitivity = 30;
// Default inertia: at one interval per step, each step covers a fifteenth of the remaining
// distance.
const uB_Value cvDefaultInertia = 15.0f;
// Per inertia unit: the glide lands once the rest is at most this times the inertia.
const uB_Value cvLandingRest = 0.025f;

CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
}  // namespace

CGUICenterFocusContainer::CGUICenterFocusContainer()
    : CGUICompositeObject(),
      m_vFocusCenterX(0.0f),
      m_vFocusCenterY(0.0f),
      m_uiVertDragSensitivity(cuiDefaultDragSensitivity),
      m_uiHorDragSensitivity(cuiDefaultDragSensitivity)
{
    Init();
}

// The focus centre is an offset from the parent's absolute position, not from the container.
CGUICenterFocusContainer::CGUICenterFocusContainer(CGUICompositeObject* pkParent, const uB_Value& vX,
                                                   const uB_Value& vY, const uB_Value& vWidth,
                                                   const uB_Value& vHeight, const uB_Value& vCenterX,
                                                   const uB_Value& vCenterY, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID),
      m_vFocusCenterX(vCenterX),
      m_vFocusCenterY(vCenterY),
      m_uiVertDragSensitivity(cuiDefaultDragSensitivity),
      m_uiHorDragSensitivity(cuiDefaultDragSensitivity)
{
    Init();
}

void CGUICenterFocusContainer::Init()
{
    m_bCenterOnImmediateChildrenOnly = false;
    // The glide callback is registered at once; DoAnimate drops it again while there is no centre
    // object.
    Timer().AddAnimationCallback(cuiAnimationInterval, this);
    m_vInertiaX = cvDefaultInertia;
    m_vInertiaY = cvDefaultInertia;
    m_vTotalDragX = 0.0f;
    m_vTotalDragY = 0.0f;
    SetFocussable(false);
    SetDisabled(false);
    m_bDragging = false;
    // m_bStopFocus is inherited. Its value is saved so that a drag can set it and DoDragEnd can
    // restore it.
    m_bStopFocusState = m_bStopFocus;
    SetXMLTag(cpcCenterFocusTag);
}

CGUICenterFocusContainer::~CGUICenterFocusContainer()
{
    // The manager may no longer hold a timer during teardown, so the callback is removed only when
    // one exists.
    if (CGUIComponentManager::GetInstance().HasTimer())
        Timer().RemoveAnimationCallback(this);
    m_pkCenterObject.Reset();
}

void CGUICenterFocusContainer::RestartAnimation()
{
    // Removing before adding keeps a single registration and restarts a glide that had already
    // landed.
    CGUITimer& rkTimer = Timer();
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(cuiAnimationInterval, this);
}

void CGUICenterFocusContainer::SetCenterObject(CGUIObject* pkObject)
{
    // Ignores the current centre and any object this container is not an ancestor of; otherwise
    // the glide restarts towards the new object.
    if (pkObject == m_pkCenterObject.get())
        return;
    if (!IsAncestorOf(pkObject))
        return;
    RestartAnimation();
    m_pkCenterObject = pkObject;
}

uB_Value CGUICenterFocusContainer::GetFocusCenterCurrentAbsX() const
{
    const CGUIObject* pkParent = GetParent();
    // Without a parent the offset is used as an absolute position.
    return (pkParent != nullptr ? pkParent->GetCurrentAbsXPos() : 0.0f) + m_vFocusCenterX;
}

uB_Value CGUICenterFocusContainer::GetFocusCenterCurrentAbsY() const
{
    const CGUIObject* pkParent = GetParent();
    return (pkParent != nullptr ? pkParent->GetCurrentAbsYPos() : 0.0f) + m_vFocusCenterY;
}

void CGUICenterFocusContainer::JumpToCenterObject()
{
    CGUIObject* pkCenter = m_pkCenterObject.get();
    if (pkCenter == nullptr)
        return;
    // Distance from the centre object's middle to the focus centre. Moving the container by it
    // carries the child onto the point.
    const uB_Value vDX = GetFocusCenterCurrentAbsX() - (pkCenter->GetCurrentAbsXPos() + 0.5f * pkCenter->GetWidth());
    const uB_Value vDY = GetFocusCenterCurrentAbsY() - (pkCenter->GetCurrentAbsYPos() + 0.5f * pkCenter->GetHeight());
    SetRelXPos(GetRelXPos() + vDX);
    SetRelYPos(GetRelYPos() + vDY);
    // Any glide ends too, since the container is already in place.
    Timer().RemoveAnimationCallback(this);
    InvalidateChildren();
}

void CGUICenterFocusContainer::SetFocusCenter(uB_Value vCenterX, uB_Value vCenterY)
{
    m_vFocusCenterX = vCenterX;
    m_vFocusCenterY = vCenterY;
    // Restarts the glide so the container moves towards the new point.
    RestartAnimation();
}

void CGUICenterFocusContainer::SetInertia(uB_Value vInertiaX, uB_Value vInertiaY)
{
    // Takes effect on the next animation step. An inertia of 0 or less freezes that axis in
    // DoAnimate.
    m_vInertiaX = vInertiaX;
    m_vInertiaY = vInertiaY;
}

void CGUICenterFocusContainer::SetDragSensitivity(uB_UInt uiHorizontal, uB_UInt uiVertical)
{
    // A sensitivity of 0 makes drags along that axis move no focus.
    m_uiHorDragSensitivity = uiHorizontal;
    m_uiVertDragSensitivity = uiVertical;
}

void CGUICenterFocusContainer::GetFocus()
{
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // When focus lands inside the container, the focussed descendant becomes the centre object;
    // only direct children qualify when m_bCenterOnImmediateChildrenOnly is set.
    if (pkFocussed != nullptr && pkFocussed->IsDescendantOf(this) &&
        (!m_bCenterOnImmediateChildrenOnly || pkFocussed->GetParent() == this))
    {
        RestartAnimation();
        m_pkCenterObject = pkFocussed;
    }
    CGUICompositeObject::GetFocus();
}

void CGUICenterFocusContainer::DoAnimate(const uB_Value& vTimes)
{
    CGUIObject* pkCenter = m_pkCenterObject.get();
    if (pkCenter == nullptr)
    {
        // With no centre object the callback is dropped until a new centre restarts it.
        Timer().RemoveAnimationCallback(this);
        return;
    }
    const uB_Value vDX = GetFocusCenterCurrentAbsX() - (pkCenter->GetCurrentAbsXPos() + 0.5f * pkCenter->GetWidth());
    const uB_Value vDY = GetFocusCenterCurrentAbsY() - (pkCenter->GetCurrentAbsYPos() + 0.5f * pkCenter->GetHeight());
    // A late step covers more of the way; vTimes is -1 only for a zero interval, which this is not.
    const uB_Value vTimesSafe = vTimes > 0.0f ? vTimes : 1.0f;
    // The divisor shrinks as more intervals pass and is kept at least 1, so a step never
    // overshoots. With inertia 15 and a distance of 150, one interval moves 10, three move 30, and
    // thirty move the full 150.
    uB_Value vDivX = m_vInertiaX / vTimesSafe;
    uB_Value vDivY = m_vInertiaY / vTimesSafe;
    if (vDivX < 1.0f)
        vDivX = 1.0f;
    if (vDivY < 1.0f)
        vDivY = 1.0f;
    const uB_Value vX0 = GetRelXPos();
    const uB_Value vY0 = GetRelYPos();
    uB_Value vRestX = 0.0f;
    uB_Value vRestY = 0.0f;
    if (m_vInertiaX > 0.0f)
    {
        SetRelXPos(vX0 + vDX / vDivX);
        // The rest is measured before the step, as a share of the inertia.
        vRestX = std::fabs(vDX / m_vInertiaX);
    }
    if (m_vInertiaY > 0.0f)
    {
        SetRelYPos(vY0 + vDY / vDivY);
        vRestY = std::fabs(vDY / m_vInertiaY);
    }
    // Lands when both rests are at most cvLandingRest (inertia 15 with 0.3 left gives 0.02),
    // snapping exactly onto the point. A frozen axis counts as landed.
    if (vRestX <= cvLandingRest && vRestY <= cvLandingRest)
    {
        Timer().RemoveAnimationCallback(this);
        if (m_vInertiaX > 0.0f)
            SetRelXPos(vX0 + vDX);
        if (m_vInertiaY > 0.0f)
            SetRelYPos(vY0 + vDY);
    }
    // The children moved with the container and must be redrawn.
    InvalidateChildren();
}

void CGUICenterFocusContainer::StartDrag(uB_Value, uB_Value)
{
    // A new drag starts its totals at zero and saves the stop-focus flag before setting it.
    m_vTotalDragX = 0.0f;
    m_vTotalDragY = 0.0f;
    m_bStopFocusState = m_bStopFocus;
    m_bStopFocus = true;
    m_bDragging = true;
}

uB_Bool CGUICenterFocusContainer::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                                         const uB_Value& vAbsY)
{
    // The first drag event starts the drag, so no separate start call is needed.
    if (!m_bDragging)
        StartDrag(vAbsX, vAbsY);
    m_vTotalDragX += vDeltaX;
    m_vTotalDragY += vDeltaY;
    // The focus search stays inside this container while the stop-focus flag is set.
    MoveFocusByDrag(m_vTotalDragX, m_uiHorDragSensitivity, FOCUS_RIGHT, FOCUS_LEFT);
    MoveFocusByDrag(m_vTotalDragY, m_uiVertDragSensitivity, FOCUS_DOWN, FOCUS_UP);
    // With both sensitivities 0 the drag is not consumed.
    return m_uiHorDragSensitivity != 0 || m_uiVertDragSensitivity != 0;
}

// Each whole sensitivity step beyond the total moves focus once and is taken off the total; the
// remainder carries over to later events. With sensitivity 30, a total of 75 gives two moves and
// keeps 15, while exactly 30 gives none.
void CGUICenterFocusContainer::MoveFocusByDrag(uB_Value& rvTotal, uB_UInt uiSensitivity,
                                               FourWayFocus_t eOnNegative, FourWayFocus_t eOnPositive)
{
    if (uiSensitivity == 0)
        return;
    const uB_Value vStep = static_cast<uB_Value>(uiSensitivity);
    while (std::fabs(rvTotal) > vStep)
    {
        const uB_Bool bNegative = rvTotal < 0.0f;
        rvTotal += bNegative ? vStep : -vStep;
        // A negative total uses eOnNegative, so a leftward drag moves focus right and an upward
        // drag moves it down.
        CGUI::GetInstance().FourWayFocusNext(bNegative ? eOnNegative : eOnPositive);
    }
}

uB_Bool CGUICenterFocusContainer::DoDragEnd(const uB_Value&, const uB_Value&)
{
    // A drag end without a drag is not consumed.
    if (!m_bDragging)
        return false;
    m_bDragging = false;
    // Restores the stop-focus flag saved when the drag began.
    m_bStopFocus = m_bStopFocusState;
    return true;
}

void CGUICenterFocusContainer::ReadFromStream()
{
    const uB_UInt uiVersion = ReadStreamingHeader(cuiCenterFocusClassVersion, cuiCenterFocusMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // From version 3 the base record comes first; version 2 records put it after the container
    // fields.
    if (uiVersion >= 3)
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(cpcCenterFocusTag);
    }
    // Fields are read in the order WriteToStream writes them.
    m_bCenterOnImmediateChildrenOnly = rkReader.ReadBool("CenterOnChildrenOnly");
    m_vInertiaX = rkReader.ReadFloat("InertiaX");
    m_vInertiaY = rkReader.ReadFloat("InertiaY");
    m_vFocusCenterX = rkReader.ReadFloat("CenterX");
    m_vFocusCenterY = rkReader.ReadFloat("CenterY");
    // Negative values from a file count as huge: no focus moves, like the writer's unsigned fields.
    m_uiVertDragSensitivity = static_cast<uB_UInt>(rkReader.ReadInt("VerticalDragSensitivity"));
    m_uiHorDragSensitivity = static_cast<uB_UInt>(rkReader.ReadInt("HorizontalDragSensitivity"));
    if (uiVersion >= 3)
        rkReader.DeleteCommentTag(uB_String("/") + cpcCenterFocusTag);
    else
        CGUICompositeObject::ReadFromStream();
}

void CGUICenterFocusContainer::WriteToStream(uB_Bool bWriteClassID)
{
    // Field order must match ReadFromStream.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CENTERFOCUSCONTAINER, cuiCenterFocusClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcCenterFocusTag);
    rkWriter.WriteBool(m_bCenterOnImmediateChildrenOnly, "CenterOnChildrenOnly");
    rkWriter.WriteFloat(m_vInertiaX, "InertiaX");
    rkWriter.WriteFloat(m_vInertiaY, "InertiaY");
    rkWriter.WriteFloat(m_vFocusCenterX, "CenterX");
    rkWriter.WriteFloat(m_vFocusCenterY, "CenterY");
    // Sensitivities are stored as signed ints.
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiVertDragSensitivity), "VerticalDragSensitivity");
    rkWriter.WriteInt(static_cast<uB_Int>(m_uiHorDragSensitivity), "HorizontalDragSensitivity");
    rkWriter.WriteCommentTag(uB_String("/") + cpcCenterFocusTag);
    WriteStreamingFooter(bWriteClassID);
}
