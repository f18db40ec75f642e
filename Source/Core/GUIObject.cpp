// CGUIObject: geometry, state flags, invalidation, drawing, hit testing, focus, snapshots, values and streaming of a GUI object.
#include "GUIObject.h"

#include "DataPoolConnector.h"
#include "DataPoolEntry.h"
#include "GfxWrap.h"
#include "GUI.h"
#include "GUIAnimationHandler.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIFactoryManager.h"
#include "GUIRunTimeTypeName.h"
#include "GUISaturate.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "Layouter/GUILayoutHelper.h"
#include "SafeGUIObjectPtr.h"

#include <cmath>
#include <cstdlib>
#include <typeinfo>

// Each tag name is used by both WriteToStream and ReadFromStream, so a change here changes both
// sides at once.
const uB_Char* const CGUIObject::XMLTAG_CONTROLCLASSID = "ControlClassID";
const uB_Char* const CGUIObject::XMLTAG_UUID = "UUID";
const uB_Char* const CGUIObject::XMLTAG_OVERRIDDENNEIGHBORS = "OverriddenNeighbors";
const uB_Char* const CGUIObject::XMLTAG_XPOS = "XPos";
const uB_Char* const CGUIObject::XMLTAG_YPOS = "YPos";
const uB_Char* const CGUIObject::XMLTAG_WIDTH = "Width";
const uB_Char* const CGUIObject::XMLTAG_HEIGHT = "Height";
const uB_Char* const CGUIObject::XMLTAG_OBJECTID = "ObjectID";
const uB_Char* const CGUIObject::XMLTAG_FOCUSSABLE = "Focussable";
const uB_Char* const CGUIObject::XMLTAG_INVISIBLE = "Invisible";
const uB_Char* const CGUIObject::XMLTAG_GRAYEDOUT = "GrayedOut";
const uB_Char* const CGUIObject::XMLTAG_DISABLED = "Disabled";
const uB_Char* const CGUIObject::XMLTAG_CLICKTHROUGH = "ClickThrough";
const uB_Char* const CGUIObject::XMLTAG_ALPHA = "Alpha";

// State shared by one focus walk. The first object offered focus is recorded so that the walk
// stops when it comes round to it again, and so is the object at which the walk must not climb
// further.
const CGUIObject* CGUIObject::ms_pkFirstRequestedObj = nullptr;
const CGUIObject* CGUIObject::ms_pkFocusTerminatingObj = nullptr;

namespace
{
// The version written, and the oldest one still read.
const uB_UInt cuiObjectClassVersion = 7;
const uB_UInt cuiObjectMinClassVersion = 1;
// These strings open and close the object's group in the stream. They also serve as the XML tag
// given to every object in Init.
const uB_Char* const cpcObjectGroupTag = "GUIObject";
const uB_Char* const cpcObjectGroupEndTag = "/GUIObject";

// Both helpers fetch the current service from the component manager on each call instead of
// caching it.
CGUIEventHandler& EventHandler()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}

CGfxWrap& GfxWrap()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}
}  // namespace

// The default constructor names no parent and does not invalidate its area, unlike the other two
// constructors.
CGUIObject::CGUIObject() : CGUIBehaviour(), CGUIAnimatable()
{
    Init(nullptr, CGUIRect(0.0f, 0.0f, 0.0f, 0.0f), NO_HANDLE);
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIBehaviour(), CGUIAnimatable()
{
    Init(pkParent, kRect, eID);
    InvalidateArea();
}

CGUIObject::CGUIObject(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY, const uB_Value& vWidth,
                       const uB_Value& vHeight, const ObjectHandle_t& eID)
    : CGUIBehaviour(), CGUIAnimatable()
{
    Init(pkParent, CGUIRect(CGUIPoint(vX, vY), vWidth, vHeight), eID);
    InvalidateArea();
}

// The pointers are nulled before the assignment, because operator= releases the target's
// behaviour, layouter and data pool connector first. Without this it would release garbage. The
// copy joins the source's parent through operator=.
CGUIObject::CGUIObject(const CGUIObject& kSource)
    : CGUIBehaviour(kSource),
      CGUIAnimatable(),
      m_pkParentObject(nullptr),
      m_pkBehaviour(nullptr),
      m_pkLayouter(nullptr),
      m_pkDataPoolConnector(nullptr)
{
    *this = kSource;
}

// Order matters here. The fields are set, then the UUID is generated and creation is reported, and
// only then does the parent's AddObject run, so the parent sees a fully initialised object.
void CGUIObject::Init(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
{
    m_kUUID = UUID_t();
    m_vXPosRel = kRect.GetX1();
    m_vYPosRel = kRect.GetY1();
    m_vWidth = kRect.GetWidth();
    m_vHeight = kRect.GetHeight();
    m_pkParentObject = nullptr;
    m_pkBehaviour = nullptr;
    m_pkLayouter = nullptr;
    m_eID = eID;
    m_eNeighborRightID = NO_HANDLE;
    m_eNeighborLeftID = NO_HANDLE;
    m_eNeighborBottomID = NO_HANDLE;
    m_eNeighborTopID = NO_HANDLE;
    m_vWidthVisible = m_vWidth;
    m_vHeightVisible = m_vHeight;
    m_vXPosRelVisible = m_vXPosRel;
    m_vYPosRelVisible = m_vYPosRel;
    m_vXPosAbsParent = 0.0f;
    m_vYPosAbsParent = 0.0f;
    m_bStopFocus = false;
    m_bClickThrough = false;
    m_bIsFocussable = true;
    m_bIsGrayedOut = false;
    m_bIsInvisible = false;
    m_bIsDisabled = false;
    m_bMarkedForInvalidation = false;
    m_bDrawSnapshot = false;
    m_uiBitmapID = 0;
    m_ubAlpha = 255;
    m_pkDataPoolConnector = nullptr;
    SetXMLTag(uB_String(cpcObjectGroupTag));
    m_kUUID = GenerateUUID();
    NotifyOfCreation();
    if (pkParent != nullptr)
        pkParent->AddObject(this);
}

// The UUID is not copied, so the target keeps its own. The snapshot state and the invalidation
// mark are reset rather than copied, because the bitmap plane belongs to the source.
CGUIObject& CGUIObject::operator=(const CGUIObject& kSource)
{
    if (&kSource == this)
        return *this;
    // The target gets none of the source's attachments; its own go as they would at its end, so
    // that none is left behind pointing at it.
    SetBehaviour(nullptr);
    SetLayouter(nullptr);
    delete m_pkDataPoolConnector;
    m_pkDataPoolConnector = nullptr;
    m_vXPosRel = kSource.m_vXPosRel;
    m_vYPosRel = kSource.m_vYPosRel;
    m_vWidth = kSource.m_vWidth;
    m_vHeight = kSource.m_vHeight;
    m_vWidthVisible = kSource.m_vWidthVisible;
    m_vHeightVisible = kSource.m_vHeightVisible;
    m_vXPosRelVisible = kSource.m_vXPosRelVisible;
    m_vYPosRelVisible = kSource.m_vYPosRelVisible;
    m_vXPosAbsParent = kSource.m_vXPosAbsParent;
    m_vYPosAbsParent = kSource.m_vYPosAbsParent;
    m_eID = kSource.m_eID;
    m_eNeighborRightID = kSource.m_eNeighborRightID;
    m_eNeighborLeftID = kSource.m_eNeighborLeftID;
    m_eNeighborBottomID = kSource.m_eNeighborBottomID;
    m_eNeighborTopID = kSource.m_eNeighborTopID;
    m_bStopFocus = kSource.m_bStopFocus;
    m_bClickThrough = kSource.m_bClickThrough;
    m_bIsFocussable = kSource.m_bIsFocussable;
    m_bIsGrayedOut = kSource.m_bIsGrayedOut;
    m_bIsInvisible = kSource.m_bIsInvisible;
    m_bIsDisabled = kSource.m_bIsDisabled;
    m_ubAlpha = kSource.m_ubAlpha;
    SetXMLTag(kSource.GetXMLTag());
    m_bMarkedForInvalidation = false;
    m_bDrawSnapshot = false;
    m_uiBitmapID = 0;
    // The target is first unlinked from its old parent, with the pointer cleared before
    // RemoveObject. It is then added to the source's parent. If both have the same parent, nothing
    // moves.
    if (kSource.m_pkParentObject != m_pkParentObject)
    {
        if (m_pkParentObject != nullptr)
        {
            CGUICompositeObject* pkOldParent = m_pkParentObject;
            m_pkParentObject = nullptr;
            pkOldParent->RemoveObject(this);
        }
        if (kSource.m_pkParentObject != nullptr)
            kSource.m_pkParentObject->AddObject(this);
    }
    // The source's geometry is now in place, so the area under it is repainted.
    InvalidateArea();
    return *this;
}

CGUIObject::~CGUIObject()
{
    // Every step runs even when one before it fails: no exception may leave a destructor.
    try
    {
        if (m_pkBehaviour != nullptr)
            m_pkBehaviour->OnDelete();
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUIObject::~CGUIObject: Caught an exception in OnDelete.\n"));
    }
    try
    {
        // The root is excluded from its own notification, since it is itself an object being
        // destroyed.
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.GetEventHandler().NotifyOfDestruction(this);
        if (CGUI::IsCreated() && &CGUI::GetInstance() != this)
            CGUI::GetInstance().NotifyOfDestruction(this);
        CSafeGUIObjectPtr::NotifyOfDestruction(this);
        CGUITimer& rkTimer = rkManager.GetTimer();
        // The loop runs until the timer reports no animation for this object, so every callback
        // registered for it is removed, not just one.
        while (rkTimer.IsAnimating(this))
            rkTimer.RemoveAnimationCallback(this);
        rkManager.GetAnimationHandler().NotifyOfDestruction(this);
        if (m_pkParentObject != nullptr)
            m_pkParentObject->RemoveObject(this);
        InvalidateArea();
    }
    catch (...)
    {
        GUI_LOG_ERROR(uB_String("CGUIObject::~CGUIObject: Caught an exception while reporting the destruction.\n"));
    }
    // The behaviour decorator is not deleted here, only unlinked, so it holds no pointer to the
    // dead object. The layouter and the data pool connector are owned and deleted.
    if (m_pkBehaviour != nullptr)
        m_pkBehaviour->SetObject(nullptr);
    delete m_pkLayouter;
    m_pkLayouter = nullptr;
    if (CGUIComponentManager::GetInstance().HasGfxWrap())
        GfxWrap().DeleteBitmapPlanes(this);
    delete m_pkDataPoolConnector;
    m_pkDataPoolConnector = nullptr;
}

// ---- geometry ----

namespace
{
// A NaN over a NaN is no change: a layouter that computed it would only compute it again, and
// again, without end.
bool SameGeometry(uB_Value vNew, uB_Value vOld) { return vNew == vOld || (std::isnan(vNew) && std::isnan(vOld)); }
}  // namespace

// An unchanged value, or a NaN replacing a NaN, returns before the layouter is told. For example,
// SetWidth(5) on a width of 5 does nothing.
void CGUIObject::SetRelXPos(const uB_Value& vX)
{
    if (SameGeometry(vX, m_vXPosRel))
        return;
    m_vXPosRel = vX;
    if (m_pkLayouter != nullptr)
        m_pkLayouter->InitLayouter(CGUILayouter::CHANGED_RELXPOS);
}

void CGUIObject::SetRelYPos(const uB_Value& vY)
{
    if (SameGeometry(vY, m_vYPosRel))
        return;
    m_vYPosRel = vY;
    if (m_pkLayouter != nullptr)
        m_pkLayouter->InitLayouter(CGUILayouter::CHANGED_RELYPOS);
}

void CGUIObject::SetWidth(const uB_Value& vX)
{
    if (SameGeometry(vX, m_vWidth))
        return;
    m_vWidth = vX;
    if (m_pkLayouter != nullptr)
        m_pkLayouter->InitLayouter(CGUILayouter::CHANGED_WIDTH);
}

void CGUIObject::SetHeight(const uB_Value& vY)
{
    if (SameGeometry(vY, m_vHeight))
        return;
    m_vHeight = vY;
    if (m_pkLayouter != nullptr)
        m_pkLayouter->InitLayouter(CGUILayouter::CHANGED_HEIGHT);
}

// Each coordinate goes through its own setter, so the layouter may be told up to four times, once
// per value that changed.
void CGUIObject::SetRelRect(const CGUIRect& kRect)
{
    SetRelXPos(kRect.GetX1());
    SetRelYPos(kRect.GetY1());
    SetWidth(kRect.GetX2() - kRect.GetX1());
    SetHeight(kRect.GetY2() - kRect.GetY1());
}

// The right edge is given and the left edge is derived from the current width. For example, vX 100
// with width 30 sets the x position to 70.
void CGUIObject::SetRelXPosREdge(const uB_Value& vX)
{
    SetRelXPos(vX - m_vWidth);
}

void CGUIObject::SetRelYPosBEdge(const uB_Value& vY)
{
    SetRelYPos(vY - m_vHeight);
}

// For example, a centre of 100 with width 30 sets the x position to 85.
void CGUIObject::SetRelXPosCenter(const uB_Value& vX)
{
    SetRelXPos(vX - 0.5f * m_vWidth);
}

void CGUIObject::SetRelYPosCenter(const uB_Value& vY)
{
    SetRelYPos(vY - 0.5f * m_vHeight);
}

CGUIRect CGUIObject::GetRelRect() const
{
    return CGUIRect(CGUIPoint(m_vXPosRel, m_vYPosRel), m_vWidth, m_vHeight);
}

// The rectangle has the object's size, placed at the origin.
CGUIRect CGUIObject::GetOriginRect() const
{
    return CGUIRect(0.0f, 0.0f, m_vWidth, m_vHeight);
}

CGUIRect CGUIObject::GetAbsRect() const
{
    return CGUIRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPosREdge(), GetAbsYPosBEdge());
}

uB_Value CGUIObject::GetCurrentAbsXPos() const
{
    return CGUILayoutHelper::GetCurrentAbsXPos(this);
}

uB_Value CGUIObject::GetCurrentAbsYPos() const
{
    return CGUILayoutHelper::GetCurrentAbsYPos(this);
}

CGUIRect CGUIObject::GetCurrentAbsRect() const
{
    return CGUILayoutHelper::GetCurrentAbsRect(this);
}

// The distance is measured in parent coordinates. For example, a parent width of 200, x of 50 and
// width of 30 give 120. Without a parent the result is 0.
uB_Value CGUIObject::GetDistanceRight() const
{
    if (m_pkParentObject == nullptr)
        return 0.0f;
    return m_pkParentObject->m_vWidth - (m_vXPosRel + m_vWidth);
}

uB_Value CGUIObject::GetDistanceBottom() const
{
    if (m_pkParentObject == nullptr)
        return 0.0f;
    return m_pkParentObject->m_vHeight - (m_vYPosRel + m_vHeight);
}

void CGUIObject::RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const
{
    if (m_pkLayouter != nullptr)
        m_pkLayouter->DoLayout(eMovedEdges);
}

void CGUIObject::SetAlpha(uB_UByte ubAlpha)
{
    m_ubAlpha = ubAlpha;
    InvalidateArea();
}

// ---- tree ----

void CGUIObject::SetParent(CGUICompositeObject* pkParent)
{
    if (pkParent == m_pkParentObject)
        return;
    if (pkParent != nullptr && pkParent->m_pkParentObject == this)
        return;
    if (pkParent != nullptr)
        pkParent->AddObject(this);
    else
        SetParentInternal(nullptr);
}

// The area is invalidated before the move to clear the old place and after it to paint the new
// one. The layouter recomputes all edges because the reference frame changed.
void CGUIObject::SetParentInternal(CGUICompositeObject* pkParent)
{
    InvalidateArea();
    if (m_pkParentObject != nullptr)
    {
        // Cleared first, so that the old parent's RemoveObject finds the link already gone.
        CGUICompositeObject* pkOldParent = m_pkParentObject;
        m_pkParentObject = nullptr;
        pkOldParent->RemoveObject(this);
    }
    m_pkParentObject = pkParent;
    if (m_pkLayouter != nullptr)
        m_pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    InvalidateArea();
}

uB_Bool CGUIObject::IsCompositeObject() const
{
    return false;
}

// Only a composite can be an ancestor. The object itself is never reported as its own descendant.
uB_Bool CGUIObject::IsDescendantOf(const CGUIObject* pAncestor) const
{
    if (pAncestor == nullptr || !pAncestor->IsCompositeObject())
        return false;
    for (const CGUIObject* pk = m_pkParentObject; pk != nullptr; pk = pk->m_pkParentObject)
    {
        if (pk == pAncestor)
            return true;
    }
    return false;
}

// A composite is sent to its own override through a qualified, non-virtual call. A leaf matches
// only its own non-NO_HANDLE ID, and only if it is visible when bOnlyVisible is set.
CGUIObject* CGUIObject::GetObjectByID(const ObjectHandle_t& eID, const uB_Bool& bOnlyVisible)
{
    if (IsCompositeObject())
        return static_cast<CGUICompositeObject*>(this)->CGUICompositeObject::GetObjectByID(eID, bOnlyVisible);
    if (eID != NO_HANDLE && eID == m_eID && (!bOnlyVisible || !m_bIsInvisible))
        return this;
    return nullptr;
}

void CGUIObject::SetNeighborIDs(const ObjectHandle_t& eRight, const ObjectHandle_t& eLeft, const ObjectHandle_t& eTop,
                                const ObjectHandle_t& eBottom)
{
    m_eNeighborRightID = eRight;
    m_eNeighborLeftID = eLeft;
    m_eNeighborTopID = eTop;
    m_eNeighborBottomID = eBottom;
}

// Invisible and click-through objects are never returned as a hit.
CGUIObject* CGUIObject::FindObject(const uB_Value& vX, const uB_Value& vY)
{
    if (m_bIsInvisible || m_bClickThrough)
        return nullptr;
    // IsInside is false for a rectangle without area.
    return GetAbsRect().IsInside(vX, vY) ? this : nullptr;
}

// ---- state ----

void CGUIObject::SetInvisible(const uB_Bool& bInvisible)
{
    if (bInvisible && !m_bIsInvisible)
    {
        CGUIObject* pkFocussed = EventHandler().GetFocussedObject();
        if (pkFocussed != nullptr && (pkFocussed == this || pkFocussed->IsDescendantOf(this)))
            EventHandler().FocusLost();
    }
    if (bInvisible == m_bIsInvisible)
        return;
    // Both ways: an invisible object invalidates nothing.
    InvalidateArea();
    m_bIsInvisible = bInvisible;
    InvalidateArea();
    if (m_pkBehaviour != nullptr)
    {
        if (bInvisible)
            m_pkBehaviour->OnHide();
        else
            m_pkBehaviour->OnShow();
    }
}

// Focus and highlight are both dropped when graying out. The repaint happens only when the flag
// actually changes.
void CGUIObject::SetGrayedOut(const uB_Bool& bGrayOut)
{
    if (bGrayOut && !m_bIsGrayedOut && IsFocussed())
        EventHandler().FocusLost();
    if (bGrayOut == m_bIsGrayedOut)
        return;
    if (bGrayOut && IsHighlighted())
        EventHandler().SetHighlightedObject(nullptr);
    m_bIsGrayedOut = bGrayOut;
    InvalidateArea();
}

// The flag is stored even when it is unchanged. A repaint happens only when a highlight is
// dropped.
void CGUIObject::SetDisabled(const uB_Bool& bDisabled)
{
    if (bDisabled && !m_bIsDisabled && IsFocussed())
        EventHandler().FocusLost();
    if (bDisabled && IsHighlighted())
    {
        EventHandler().SetHighlightedObject(nullptr);
        InvalidateArea();
    }
    m_bIsDisabled = bDisabled;
}

void CGUIObject::SetFocussable(const uB_Bool& bFocussable)
{
    if (!bFocussable && m_bIsFocussable && IsFocussed())
        EventHandler().FocusLost();
    m_bIsFocussable = bFocussable;
}

// Ancestors are checked only for invisibility, not for being grayed out or disabled. The event
// handler has the last word on whether the object lies within an open modal dialog.
uB_Bool CGUIObject::IsClickable() const
{
    if (m_bIsGrayedOut || m_bIsInvisible || m_bIsDisabled)
        return false;
    for (const CGUIObject* pk = m_pkParentObject; pk != nullptr; pk = pk->m_pkParentObject)
    {
        if (pk->m_bIsInvisible)
            return false;
    }
    return EventHandler().IsWithinModalDialogIfAny(this);
}

uB_Bool CGUIObject::IsFocussable() const
{
    return m_bIsFocussable && IsClickable();
}

// Unlike IsClickable, ancestors and modal dialogs are not consulted.
uB_Bool CGUIObject::IsHighlightable() const
{
    return !m_bIsGrayedOut && !m_bIsInvisible && !m_bIsDisabled;
}

uB_Bool CGUIObject::IsFocussed() const
{
    return EventHandler().GetFocussedObject() == this;
}

uB_Bool CGUIObject::IsHighlighted() const
{
    return EventHandler().GetHighlightedObject() == this;
}

uB_Bool CGUIObject::IsPressed() const
{
    return EventHandler().GetPressedObject() == this;
}

uB_Bool CGUIObject::IsDragged() const
{
    return EventHandler().GetDraggedObject() == this;
}

// ---- focus ----

uB_Bool CGUIObject::RequestFocus()
{
    if (!IsFocussable())
        return false;
    CGUIEventHandler& rkHandler = EventHandler();
    CGUIObject* pkFocussed = rkHandler.GetFocussedObject();
    if (pkFocussed == this)
        return true;
    if (pkFocussed != nullptr && pkFocussed->ClaimFocus())
        return false;
    rkHandler.SetFocussedObject(this);
    return true;
}

// The claim is passed up the parent chain. An object with no parent returns false, so the result
// is true only if an override somewhere along the chain returns true.
uB_Bool CGUIObject::ClaimFocus()
{
    if (m_pkParentObject == nullptr)
        return false;
    return m_pkParentObject->ClaimFocus();
}

uB_Bool CGUIObject::FocusAny()
{
    return RequestFocus();
}

uB_String CGUIObject::GetClassName() const { return GUIRunTimeTypeName(typeid(*this)); }

// The first call after a reset records the object. Meeting that same object again means the walk
// has gone all the way round, so the walk stops.
uB_Bool CGUIObject::PassesCycleCheck() const
{
    if (ms_pkFirstRequestedObj == nullptr)
        ms_pkFirstRequestedObj = this;
    else if (ms_pkFirstRequestedObj == this)
        return false;
    return true;
}

uB_Bool CGUIObject::OfferFocus(const uB_Char* pcCaller)
{
    GUI_LOG_DEBUG(uB_String(pcCaller) + ": Calling RequestFocus() on object #" + uB_String(static_cast<uB_Int>(m_eID)) +
                  " (" + GetClassName() + ").\n");
    return RequestFocus();
}

// The walk runs from this object upward but stops below the topmost object, which is never
// checked. It keeps the first object that is a cyclic-focussable composite or has m_bStopFocus
// set.
void CGUIObject::FindFocusTerminatingObject() const
{
    ms_pkFocusTerminatingObj = nullptr;
    for (const CGUIObject* pk = this; pk != nullptr && pk->m_pkParentObject != nullptr; pk = pk->m_pkParentObject)
    {
        const uB_Bool bCyclic =
            pk->IsCompositeObject() && static_cast<const CGUICompositeObject*>(pk)->CanBeCyclicFocussed();
        if (bCyclic || pk->m_bStopFocus)
        {
            ms_pkFocusTerminatingObj = pk;
            return;
        }
    }
}

// With a reference object, this object lies on an ongoing walk: it offers itself focus, then hands
// the walk to its parent. Without one, this object must hold focus and starts a new walk. Starting
// a new walk resets the cycle check and records the terminating object first.
uB_Bool CGUIObject::FocusStep(CGUIObject* pRefObj, uB_Bool bNext)
{
    const uB_Char* pcName = bNext ? "CGUIObject::FocusNext" : "CGUIObject::FocusPrevious";
    CGUIEventHandler& rkHandler = EventHandler();
    CGUIObject* pkFocussed = rkHandler.GetFocussedObject();
    if (pRefObj != nullptr)
    {
        // The walk passes through this object.
        if (pkFocussed != this)
        {
            if (!PassesCycleCheck())
                return false;
            if (OfferFocus(pcName))
                return true;
        }
        if (m_pkParentObject == nullptr)
            return false;
        // The terminating object stops the walk from climbing only if it stops focus; a cyclic
        // composite is left to its parent's FocusNext or FocusPrevious.
        if (ms_pkFocusTerminatingObj == this && m_bStopFocus)
            return false;
        return bNext ? m_pkParentObject->FocusNext(this, true) : m_pkParentObject->FocusPrevious(this, true);
    }

    // The walk starts here.
    ms_pkFirstRequestedObj = nullptr;
    // With nothing focussed, the root picks any focussable object, if a root exists.
    if (pkFocussed == nullptr)
        return CGUI::IsCreated() && CGUI::GetInstance().FocusAny();
    if (pkFocussed != this)
    {
        GUI_LOG_DEBUG(uB_String(pcName) +
                      ": Warning, called with default parameters on unfocussed object. This offences against our "
                      "calling convention.\n");
        return false;
    }
    // A parentless object has nowhere to pass the focus. If it can no longer be focussed, focus is
    // dropped.
    if (m_pkParentObject == nullptr)
    {
        if (!IsFocussable())
            rkHandler.FocusLost();
        return false;
    }
    FindFocusTerminatingObject();
    if (m_bStopFocus)
        return false;
    return bNext ? m_pkParentObject->FocusNext(this, true) : m_pkParentObject->FocusPrevious(this, true);
}

uB_Bool CGUIObject::FocusNext(CGUIObject* pRefObj, const uB_Bool&)
{
    return FocusStep(pRefObj, true);
}

uB_Bool CGUIObject::FocusPrevious(CGUIObject* pRefObj, const uB_Bool&)
{
    return FocusStep(pRefObj, false);
}

// Unlike FocusStep, the cycle check is not reset here, so the walk keeps the first object recorded
// by an earlier start.
uB_Bool CGUIObject::FocusStepDown(uB_Bool bNext)
{
    if (m_pkParentObject == nullptr)
        return false;
    if (EventHandler().GetFocussedObject() != this)
    {
        if (!PassesCycleCheck())
            return false;
        if (OfferFocus(bNext ? "CGUIObject::FocusNextDown" : "CGUIObject::FocusPreviousDown"))
            return true;
    }
    return bNext ? m_pkParentObject->FocusNext(this, true) : m_pkParentObject->FocusPrevious(this, true);
}

uB_Bool CGUIObject::FocusNextDown()
{
    return FocusStepDown(true);
}

uB_Bool CGUIObject::FocusPreviousDown()
{
    return FocusStepDown(false);
}

// The centre offsets are taken in double and then truncated by GUITruncToInt. iDX is positive when
// this object's centre has the larger x; iDY is positive when the focussed object's centre has the
// larger y. For example, a focussed centre at (100,100) and this centre at (130,90) give iDX 30
// and iDY 10.
void CGUIObject::GetFocusOffset(uB_Int& iDX, uB_Int& iDY) const
{
    const CGUIObject* pkFocussed = EventHandler().GetFocussedObject();
    iDX = GUITruncToInt(static_cast<double>(GetAbsXPosCenter()) - pkFocussed->GetAbsXPosCenter());
    iDY = GUITruncToInt(static_cast<double>(pkFocussed->GetAbsYPosCenter()) - GetAbsYPosCenter());
}

uB_Bool CGUIObject::IsInSector(FourWayFocus_t eFocusDirection) const
{
    uB_Int iDX = 0;
    uB_Int iDY = 0;
    GetFocusOffset(iDX, iDY);
    // Negations in 64 bits: the offsets may be the most negative 32-bit value.
    const long long llDX = iDX;
    const long long llDY = iDY;
    // Each diagonal falls into a single sector. For example, dx 30 and dy 10 is FOCUS_RIGHT. dx 5
    // and dy −5 is also FOCUS_RIGHT, because −dy <= dx. dx 5 and dy 5 fails RIGHT, since 5 > 5 is
    // false, and is FOCUS_UP, since 5 <= 5.
    switch (eFocusDirection)
    {
    case FOCUS_RIGHT:
        return llDX > 0 && (llDY >= 0 ? llDX > llDY : -llDY <= llDX);
    case FOCUS_LEFT:
        return llDX < 0 && (llDY > 0 ? -llDX >= llDY : llDX < llDY);
    case FOCUS_UP:
        return llDY > 0 && (llDX > 0 ? llDX <= llDY : -llDX < llDY);
    case FOCUS_DOWN:
        return llDY < 0 && (llDX >= 0 ? -llDY > llDX : llDX >= llDY);
    }
    return false;
}

// Each candidate compares itself with the best one recorded on the root. It replaces that choice
// if its squared distance is no larger than the root's current distance and not below the minimum,
// and it is not in the same-distance list. For example, dx 3 and dy 4 give 25. The result is false
// in every case: the choice lives only in the root's fields.
uB_Bool CGUIObject::FourWayNext(FourWayFocus_t eFocusDirection)
{
    CGUIObject* pkFocussed = EventHandler().GetFocussedObject();
    if (pkFocussed == nullptr || pkFocussed == this || !IsFocussable() || !IsInSector(eFocusDirection))
        return false;
    uB_Int iDX = 0;
    uB_Int iDY = 0;
    GetFocusOffset(iDX, iDY);
    // 32-bit squares, wrapping as unsigned numbers.
    const uB_UInt uiDistance = static_cast<uB_UInt>(iDX) * static_cast<uB_UInt>(iDX) +
                               static_cast<uB_UInt>(iDY) * static_cast<uB_UInt>(iDY);
    CGUI& rkRoot = CGUI::GetInstance();
    if (uiDistance <= rkRoot.m_uiDistance && uiDistance >= rkRoot.m_uiMinDistance &&
        !rkRoot.m_pSameDistanceObjects.Contains(this))
    {
        rkRoot.m_kObjectToFocus = this;
        rkRoot.m_uiDistance = uiDistance;
    }
    return false;
}

// ---- invalidation and drawing ----

void CGUIObject::InvalidateArea() { InvalidateArea(GetAbsRect()); }

// The rectangle is clipped to the object and then to each ancestor. It is dropped if an ancestor
// is invisible or the tree is not under the root. The mark lets UpdateInvalidation invalidate once
// more after the geometry changes.
void CGUIObject::InvalidateArea(CGUIRect kRect)
{
    if (m_bIsInvisible)
        return;
    kRect.InterSect(GetAbsRect());
    if (CalculateInvalidatedRect(kRect))
        return;
    // Without a graphics wrapper there is no screen to invalidate.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasGfxWrap())
        return;
    m_bMarkedForInvalidation = true;
    rkManager.GetGfxWrap().InvalidateRect(kRect);
}

// The return value is true when nothing should be invalidated. With no root created, or for the
// root itself, the rectangle passes on clipped only to the object.
uB_Bool CGUIObject::CalculateInvalidatedRect(CGUIRect& rRect) const
{
    if (!CGUI::IsCreated())
        return false;
    const CGUI* pkRoot = &CGUI::GetInstance();
    if (this == pkRoot)
        return false;
    const CGUIObject* pkTop = this;
    for (const CGUIObject* pk = m_pkParentObject; pk != nullptr; pk = pk->m_pkParentObject)
    {
        if (pk->m_bIsInvisible)
            return true;
        rRect.InterSect(pk->GetAbsRect());
        pkTop = pk;
    }
    // An object hanging in a tree that is not shown invalidates nothing.
    return pkTop != pkRoot;
}

// The absolute offset adds up along the chain. For example, a parent whose own offset is 0 and
// whose visible x is 10 gives this object an offset of 10. The visible fields copy the current
// geometry before a marked object invalidates again.
void CGUIObject::UpdateInvalidation()
{
    if (m_pkParentObject != nullptr)
    {
        m_vXPosAbsParent = m_pkParentObject->m_vXPosAbsParent + m_pkParentObject->m_vXPosRelVisible;
        m_vYPosAbsParent = m_pkParentObject->m_vYPosAbsParent + m_pkParentObject->m_vYPosRelVisible;
    }
    else
    {
        m_vXPosAbsParent = 0.0f;
        m_vYPosAbsParent = 0.0f;
    }
    m_vXPosRelVisible = m_vXPosRel;
    m_vYPosRelVisible = m_vYPosRel;
    m_vWidthVisible = m_vWidth;
    m_vHeightVisible = m_vHeight;
    if (m_bMarkedForInvalidation)
    {
        InvalidateArea();
        m_bMarkedForInvalidation = false;
    }
}

// Nothing is drawn when the object is invisible, when the clip is empty, or when the clip misses
// the graphics wrapper's invalidated rectangle. Otherwise the clip is set and the previous global
// alpha is saved for HandleDraw to restore.
CGfxWrap* CGUIObject::BeginHandleDraw(const CGUIRect& kClipRect, CGUIRect& rkClip, uB_UByte& rubSavedAlpha)
{
    if (m_bIsInvisible)
        return nullptr;
    CGfxWrap& rkGfx = GfxWrap();
    rkClip = GetAbsRect();
    rkClip.InterSect(kClipRect);
    if (!rkClip.IsComprehensive() || !rkClip.Overlaps(rkGfx.GetInvalidatedRect()))
        return nullptr;
    rkGfx.SetCliprect(rkClip);
    rubSavedAlpha = rkGfx.GetGlobalAlpha();
    rkGfx.UpdateGlobalAlpha(m_ubAlpha);
    return &rkGfx;
}

void CGUIObject::HandleDraw(const CGUIRect& kClipRect)
{
    CGUIRect kClip;
    uB_UByte ubSavedAlpha = 0;
    CGfxWrap* pkGfx = BeginHandleDraw(kClipRect, kClip, ubSavedAlpha);
    if (pkGfx == nullptr)
        return;
    if (m_bDrawSnapshot)
        DoDrawSnapshot();
    else
        DoDraw();
    pkGfx->SetGlobalAlpha(ubSavedAlpha);
}

// The base class draws nothing and reports false.
uB_Bool CGUIObject::DoDraw()
{
    return false;
}

uB_Bool CGUIObject::DoDrawSnapshot()
{
    CGfxWrap& rkGfx = GfxWrap();
    // White, so that the plane's own colours come through, faded by the global alpha.
    rkGfx.SetForegroundColor(255, 255, 255, 255);
    GetBitmapPlane().DoDraw();
    return true;
}

// ---- snapshots ----

uB_Bool CGUIObject::CreateBitmapPlane()
{
    if (m_uiBitmapID != 0)
        return false;
    m_uiBitmapID = GfxWrap().CreateBitmapPlane(*this, m_vWidth, m_vHeight);
    return true;
}

CGUIBitmapPlane& CGUIObject::GetBitmapPlane() const
{
    return GfxWrap().GetBitmapPlane(m_uiBitmapID);
}

void CGUIObject::DeleteSnapshot()
{
    GfxWrap().DeleteBitmapPlane(m_uiBitmapID);
    m_uiBitmapID = 0;
}

// Only the plane is created here; CreateSnapshot is what renders into it.
void CGUIObject::EnableSnapshotDrawing()
{
    m_bDrawSnapshot = true;
    CreateBitmapPlane();
}

void CGUIObject::DisableSnapshotDrawing(uB_Bool bDeleteSnapshot)
{
    m_bDrawSnapshot = false;
    if (bDeleteSnapshot && m_uiBitmapID != 0)
    {
        GfxWrap().DeleteBitmapPlane(m_uiBitmapID);
        m_uiBitmapID = 0;
    }
}

// The object is drawn as if it were top-level, at the given offset and visible, with snapshot
// drawing off so it draws itself rather than its snapshot. The invalidation mark is cleared so
// that the temporary position invalidates nothing on screen. Every changed field is restored
// afterward, and visibility last.
void CGUIObject::RenderToBitmap(uB_UInt uiBitmapID, uB_Value vXOffset, uB_Value vYOffset)
{
    const uB_Bool bWasInvisible = m_bIsInvisible;
    SetInvisible(false);
    const uB_Bool bDrawSnapshot = m_bDrawSnapshot;
    m_bDrawSnapshot = false;

    // Drawn as a top-level object; the parent keeps the object in its lists meanwhile.
    CGUICompositeObject* pkParent = m_pkParentObject;
    const uB_Value vXPos = m_vXPosRel;
    const uB_Value vYPos = m_vYPosRel;
    m_pkParentObject = nullptr;
    m_vXPosRel = vXOffset;
    m_vYPosRel = vYOffset;
    const uB_Bool bMarked = m_bMarkedForInvalidation;
    m_bMarkedForInvalidation = false;
    // The composite's override is called directly so that its children's offsets are recomputed as
    // well.
    if (IsCompositeObject())
        static_cast<CGUICompositeObject*>(this)->UpdateInvalidation();
    else
        UpdateInvalidation();

    CGfxWrap& rkGfx = GfxWrap();
    const GUIBitmapPlaneID_t uiPreviousTarget = rkGfx.GetUsedBitmapPlaneID();
    rkGfx.DrawToBitmap(uiBitmapID);
    CGUIBitmapPlane& rkPlane = rkGfx.GetBitmapPlane(uiBitmapID);
    // The clip is the plane's bounds, so anything drawn past them at the offset is cut off.
    HandleDraw(CGUIRect(0.0f, 0.0f, rkPlane.GetWidth(), rkPlane.GetHeight()));

    m_bDrawSnapshot = bDrawSnapshot;
    rkGfx.DrawToBitmap(uiPreviousTarget);
    m_pkParentObject = pkParent;
    m_vXPosRel = vXPos;
    m_vYPosRel = vYPos;
    if (IsCompositeObject())
        static_cast<CGUICompositeObject*>(this)->UpdateInvalidation();
    else
        UpdateInvalidation();
    m_bMarkedForInvalidation = bMarked;
    SetInvisible(bWasInvisible);
}

// The plane is filled with the back colour before rendering. For example, 0x80FF0000 passes 255,
// 0, 0 and then 128, with bits 24 to 31 going last. The previously used drawing target is restored
// at the end.
void CGUIObject::CreateSnapshot(uB_UInt uiBackColor)
{
    CreateBitmapPlane();
    CGfxWrap& rkGfx = GfxWrap();
    const GUIBitmapPlaneID_t uiPreviousTarget = rkGfx.GetUsedBitmapPlaneID();
    rkGfx.DrawToBitmap(m_uiBitmapID);
    rkGfx.GetBitmapPlane(m_uiBitmapID)
        .Clear(static_cast<uB_UByte>((uiBackColor >> 16) & 0xFFu), static_cast<uB_UByte>((uiBackColor >> 8) & 0xFFu),
               static_cast<uB_UByte>(uiBackColor & 0xFFu), static_cast<uB_UByte>((uiBackColor >> 24) & 0xFFu));
    RenderToBitmap(m_uiBitmapID, 0.0f, 0.0f);
    rkGfx.DrawToBitmap(uiPreviousTarget);
}

// ---- values ----

uB_Bool CGUIObject::SetValue(const CGUIValue& rkValue)
{
    if (m_pkDataPoolConnector != nullptr)
        m_pkDataPoolConnector->NotifyObservers(rkValue, this, 0, 0);
    return false;
}

// The behaviour hears the entry's data ID before the value at cell (0,0) is forwarded to the other
// SetValue.
uB_Bool CGUIObject::SetValue(CDataPoolEntry& rkValue)
{
    if (m_pkBehaviour != nullptr)
        m_pkBehaviour->OnDataPool(rkValue.GetDataID());
    return SetValue(rkValue.Get(0, 0));
}

// The connector is created on first use and owned by this object; it is deleted in the destructor
// and in operator=.
CDataPoolConnector* CGUIObject::GetDataPoolConnector()
{
    if (m_pkDataPoolConnector == nullptr)
        m_pkDataPoolConnector = new CDataPoolConnector(this);
    return m_pkDataPoolConnector;
}

void CGUIObject::AddValueObserver(CGUIObserver* pkObserver)
{
    GetDataPoolConnector()->AddObserver(pkObserver);
}

// Removing an observer never creates a connector.
void CGUIObject::RemoveValueObserver(CGUIObserver* pkObserver)
{
    if (m_pkDataPoolConnector != nullptr)
        m_pkDataPoolConnector->RemoveObserver(pkObserver);
}

void CGUIObject::NotifyValueObservers(const CGUIValue& kValue, uB_UInt uiX, uB_UInt uiY)
{
    if (m_pkDataPoolConnector != nullptr)
        m_pkDataPoolConnector->NotifyObservers(kValue, this, uiX, uiY);
}

// Only objects with a handle are reported to the data pool.
void CGUIObject::NotifyOfCreation()
{
    if (m_eID != NO_HANDLE)
        CGUIDataPool::NotifyOfCreation(this);
}

// ---- behaviour and layouter ----

void CGUIObject::SetBehaviour(CGUIBehaviourDecorator* pkBehaviour)
{
    if (pkBehaviour == m_pkBehaviour)
        return;
    CGUIBehaviourDecorator* pkOld = m_pkBehaviour;
    m_pkBehaviour = pkBehaviour;
    if (pkOld != nullptr && pkOld->GetAssociatedObject() == this)
        pkOld->SetObject(nullptr);
    if (pkBehaviour != nullptr)
        pkBehaviour->SetObject(this);
}

// The layouter is owned. When taken from another object, it is linked here before that object's
// SetLayouter(nullptr) runs, so that call sees it belongs elsewhere and does not delete it. The
// old layouter is deleted only if it still points at this object.
void CGUIObject::SetLayouter(CGUILayouter* pkLayouter)
{
    if (pkLayouter == m_pkLayouter)
        return;
    CGUILayouter* pkOld = m_pkLayouter;
    m_pkLayouter = pkLayouter;
    if (pkLayouter != nullptr)
    {
        CGUIObject* pkPrevious = pkLayouter->GetAssociatedObject();
        pkLayouter->SetAssociatedObject(this);
        if (pkPrevious != nullptr && pkPrevious != this)
            pkPrevious->SetLayouter(nullptr);
    }
    if (pkOld != nullptr && pkOld->GetAssociatedObject() == this)
        delete pkOld;
}

// ---- streaming ----

void CGUIObject::ReadFromStream()
{
    // The current behaviour is unlinked but not deleted, and the owned layouter is deleted. Both
    // are then replaced by the ones read from the stream.
    if (m_pkBehaviour != nullptr)
    {
        CGUIBehaviourDecorator* pkBehaviour = m_pkBehaviour;
        m_pkBehaviour = nullptr;
        pkBehaviour->SetObject(nullptr);
    }
    delete m_pkLayouter;
    m_pkLayouter = nullptr;

    const uB_UInt uiVersion = ReadStreamingHeader(cuiObjectClassVersion, cuiObjectMinClassVersion);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Fields missing from older versions keep their current values, for example m_bClickThrough up
    // to version 2 and the neighbours when not overridden.
    if (uiVersion > 3)
        rkReader.DeleteCommentTag(cpcObjectGroupTag);
    if (uiVersion > 6)
        m_kUUID = rkReader.ReadUUID(XMLTAG_UUID);
    // The visible copies are set together with the geometry, so that no stale visible rectangle
    // stays behind.
    m_vXPosRel = m_vXPosRelVisible = rkReader.ReadFloat(XMLTAG_XPOS);
    m_vYPosRel = m_vYPosRelVisible = rkReader.ReadFloat(XMLTAG_YPOS);
    m_vWidth = m_vWidthVisible = rkReader.ReadFloat(XMLTAG_WIDTH);
    m_vHeight = m_vHeightVisible = rkReader.ReadFloat(XMLTAG_HEIGHT);
    m_eID = rkReader.ReadObjectID(XMLTAG_OBJECTID);
    m_bIsFocussable = rkReader.ReadBool(XMLTAG_FOCUSSABLE);
    m_bIsInvisible = rkReader.ReadBool(XMLTAG_INVISIBLE);
    m_bIsGrayedOut = rkReader.ReadBool(XMLTAG_GRAYEDOUT);
    m_bIsDisabled = rkReader.ReadBool(XMLTAG_DISABLED);
    if (uiVersion > 2)
        m_bClickThrough = rkReader.ReadBool(XMLTAG_CLICKTHROUGH);

    const auto ReadNeighbors = [&]() {
        if (rkReader.ReadBool(XMLTAG_OVERRIDDENNEIGHBORS))
        {
            m_eNeighborRightID = rkReader.ReadObjectID("NeighborRight");
            m_eNeighborLeftID = rkReader.ReadObjectID("NeighborLeft");
            m_eNeighborTopID = rkReader.ReadObjectID("NeighborTop");
            m_eNeighborBottomID = rkReader.ReadObjectID("NeighborBottom");
        }
    };
    // Up to version 5, the neighbours come before the alpha, and versions before 2 have no alpha.
    // From version 6 on, the alpha comes first, the order WriteToStream uses.
    if (uiVersion <= 5)
    {
        ReadNeighbors();
        if (uiVersion > 1)
        {
            if (uiVersion <= 4)
            {
                // An old file's alpha is an integer: out of range it is brought to the nearest end.
                m_ubAlpha = GUIClampToUByte(rkReader.ReadInt(XMLTAG_ALPHA));
            }
            else
            {
                m_ubAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
            }
        }
    }
    else
    {
        m_ubAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
        ReadNeighbors();
    }

    CGUIFactoryManager& rkFactory = CGUIComponentManager::GetInstance().GetFactoryManager();
    m_pkBehaviour = rkFactory.LoadBehaviourFromStream();
    if (m_pkBehaviour != nullptr)
        m_pkBehaviour->SetObject(this);
    m_pkLayouter = rkFactory.LoadLayouterFromStream();
    if (m_pkLayouter != nullptr)
    {
        m_pkLayouter->SetAssociatedObject(this);
        // The layout is recomputed on all edges once the layouter is attached.
        m_pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
    }
    if (uiVersion > 3)
        rkReader.DeleteCommentTag(cpcObjectGroupEndTag);
    // OnCreate runs only after the whole object, including the closing tag, has been read.
    if (m_pkBehaviour != nullptr)
        m_pkBehaviour->OnCreate();
    InvalidateArea();
}

// Always writes the current version, in the order read by ReadFromStream's version 6 and later
// branch.
void CGUIObject::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_OBJECT, cuiObjectClassVersion);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcObjectGroupTag);
    rkWriter.WriteUUID(m_kUUID, XMLTAG_UUID);
    rkWriter.WriteFloat(m_vXPosRel, XMLTAG_XPOS);
    rkWriter.WriteFloat(m_vYPosRel, XMLTAG_YPOS);
    rkWriter.WriteFloat(m_vWidth, XMLTAG_WIDTH);
    rkWriter.WriteFloat(m_vHeight, XMLTAG_HEIGHT);
    rkWriter.WriteObjectID(m_eID, XMLTAG_OBJECTID);
    rkWriter.WriteBool(m_bIsFocussable, XMLTAG_FOCUSSABLE);
    rkWriter.WriteBool(m_bIsInvisible, XMLTAG_INVISIBLE);
    rkWriter.WriteBool(m_bIsGrayedOut, XMLTAG_GRAYEDOUT);
    rkWriter.WriteBool(m_bIsDisabled, XMLTAG_DISABLED);
    rkWriter.WriteBool(m_bClickThrough, XMLTAG_CLICKTHROUGH);
    rkWriter.WriteUByte(m_ubAlpha, XMLTAG_ALPHA);
    // All four neighbours are written if any one of them is set.
    const uB_Bool bOverridden = m_eNeighborRightID != NO_HANDLE || m_eNeighborLeftID != NO_HANDLE ||
                                m_eNeighborTopID != NO_HANDLE || m_eNeighborBottomID != NO_HANDLE;
    rkWriter.WriteBool(bOverridden, XMLTAG_OVERRIDDENNEIGHBORS);
    if (bOverridden)
    {
        rkWriter.WriteObjectID(m_eNeighborRightID, "NeighborRight");
        rkWriter.WriteObjectID(m_eNeighborLeftID, "NeighborLeft");
        rkWriter.WriteObjectID(m_eNeighborTopID, "NeighborTop");
        rkWriter.WriteObjectID(m_eNeighborBottomID, "NeighborBottom");
    }
    rkWriter.WriteBehaviourToFile(m_pkBehaviour);
    rkWriter.WriteLayouterToFile(m_pkLayouter);
    rkWriter.WriteCommentTag(cpcObjectGroupEndTag);
    WriteStreamingFooter(bWriteClassID);
}
