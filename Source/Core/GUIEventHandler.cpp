// CGUIEventHandler: the chain rule, event dispatch by type, press, drag and click timing, focus changes and modal dialogs.
#include "GUIEventHandler.h"

#include "GUI.h"
#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIGestureEvent.h"
#include "GUIKeyboardEvent.h"
#include "GUIMouseEvent.h"
#include "GUIObject.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "SafeGUIObjectPtr.h"
#include "uB_TSafeIterator.h"

namespace
{
// Distance between two positions, capped at the largest 32-bit signed value.
uB_Int AbsDiff(uB_Int iA, uB_Int iB)
{
    // In 64 bits: positions from outside may lie anywhere in the 32-bit range.
    const long long llDiff = static_cast<long long>(iA) - static_cast<long long>(iB);
    const long long llAbs = llDiff < 0 ? -llDiff : llDiff;
    // Example: iA = 0x7FFFFFFF and iB = −0x80000000 differ by 2³² − 1, which is capped to
    // 0x7FFFFFFF.
    return llAbs > 0x7FFFFFFFLL ? 0x7FFFFFFF : static_cast<uB_Int>(llAbs);
}
}  // namespace

// The positions default to cvNoClickPosition, so a click raised by a key carries no pointer
// position. Each handler fills only the fields its callback reads.
CGUIEventHandler::CallbackArgs_t::CallbackArgs_t()
    : vX(cvNoClickPosition),
      vY(cvNoClickPosition),
      vDX(0.0f),
      vDY(0.0f),
      vValue(0.0f),
      bModifierActive(false),
      eKey(GK_NONE),
      uiKeyContent(0),
      uiModifiers(0),
      pkEvent(nullptr)
{
}

// m_bLongClickGenerated starts true, so no long click is checked before the first button down.
// Times are in timer units: double click 300, long click 1000. The −1 positions mean no mouse
// position has been seen yet.
CGUIEventHandler::CGUIEventHandler()
    : m_pkFormerlyUnderMouseObject(nullptr),
      m_pkFocussedObject(nullptr),
      m_pkHighlightedObject(nullptr),
      m_pkPressedObject(nullptr),
      m_pkOriginallyPressedObject(nullptr),
      m_ePressedObjectID(NO_HANDLE),
      m_pkDraggedObject(nullptr),
      m_pkObjectUnderMousePointer(nullptr),
      m_bLeftButtonPressed(false),
      m_bRightButtonPressed(false),
      m_iOldMouseX(-1),
      m_iOldMouseY(-1),
      m_bMouseUsed(true),
      m_bDisableEventHandling(false),
      m_pkTempObject(nullptr),
      m_pkEvent(nullptr),
      m_uiScrollModifiers(CGUIEvent::GKM_SHIFT),
      m_pkTempFocussedObject(nullptr),
      m_pkFormerlyFocussedObject(nullptr),
      m_iDragStartX(-1),
      m_iDragStartY(-1),
      m_iDragThreshold(ciDefaultDragThreshold),
      m_iCurXPos(-1),
      m_iCurYPos(-1),
      m_vCurXPos(-1.0f),
      m_vCurYPos(-1.0f),
      m_bHighlightingDisabled(false),
      m_bIsDragging(false),
      m_uiLastClickTime(0),
      m_uiDoubleClickTime(300),
      m_uiLastButtonDownTime(0),
      m_uiLongClickTime(1000),
      m_bLongClickGenerated(true),
      m_pkLastClickedObject(nullptr),
      m_bForceDoButtonUpToPressedObject(false),
      m_bIgnorePressedObjectRect(false),
      m_bDragAndClick(false)
{
}

CGUIEventHandler::~CGUIEventHandler() {}

// Only the first call creates a handler; later calls keep the existing one. DeleteInstance removes
// it again through the same manager.
void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasEventHandler())
        rkManager.SetEventHandler(new CGUIEventHandler());
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

// ---------------------------------------------------------------------------------------------
// Small helpers

uB_UInt CGUIEventHandler::Now() const
{
    // Every elapsed-time test subtracts unsigned values, so a timer that wraps around still yields
    // the right difference.
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUIEventHandler::Invalidate(CGUIObject* pkObject)
{
    if (pkObject != nullptr)
        pkObject->InvalidateArea();
}

// Before the GUI exists nothing can be hit, and every caller treats the null result as "outside".
CGUIObject* CGUIEventHandler::HitTest(uB_Value vX, uB_Value vY) const
{
    if (!CGUI::IsCreated())
        return nullptr;
    return CGUI::GetInstance().FindObject(vX, vY);
}

uB_Bool CGUIEventHandler::IsInsideAbsRect(const CGUIObject* pkObject, uB_Value vX, uB_Value vY)
{
    if (pkObject == nullptr)
        return false;
    const CGUIRect kRect = pkObject->GetAbsRect();
    // A point counts as inside only when both the rectangle's IsComprehensive check and the
    // containment test pass.
    return kRect.IsComprehensive() && kRect.IsInside(vX, vY);
}

// FILTER_NONE and any unlisted value let every object through.
uB_Bool CGUIEventHandler::PassesFilter(const CGUIObject* pkObject, Filter_t eFilter)
{
    switch (eFilter)
    {
    case FILTER_CLICKABLE:
        return pkObject->IsClickable();
    case FILTER_DRAGABLE:
        return pkObject->IsDragable();
    case FILTER_HIGHLIGHTABLE:
        return pkObject->IsHighlightable();
    case FILTER_NONE:
        break;
    }
    return true;
}

CGUICompositeObject* CGUIEventHandler::GetCurrentModalDialog() const
{
    if (m_kModalDialogList.IsEmpty())
        return nullptr;
    // The modal list works as a stack: the dialog added last is the one that restricts input.
    return *m_kModalDialogList.GetEnd();
}

void CGUIEventHandler::GetLastMousePos(uB_UInt& ruiX, uB_UInt& ruiY) const
{
    // Before any mouse event the stored −1 comes out as the largest unsigned value.
    ruiX = static_cast<uB_UInt>(m_iOldMouseX);
    ruiY = static_cast<uB_UInt>(m_iOldMouseY);
}

void CGUIEventHandler::GetDragStart(uB_Int& riX, uB_Int& riY) const
{
    riX = m_iDragStartX;
    riY = m_iDragStartY;
}

uB_Bool CGUIEventHandler::IsObjModalDialog(CGUICompositeObject* pkDialog) const
{
    return pkDialog != nullptr && m_kModalDialogList.Contains(pkDialog);
}

// One switch for three behaviours together: button up goes to the pressed object, clicks count
// wherever the pointer ends, and clicks still count after a drag.
void CGUIEventHandler::SetLegacyBehaviour(uB_Bool bLegacy)
{
    m_bForceDoButtonUpToPressedObject = bLegacy;
    m_bIgnorePressedObjectRect = bLegacy;
    m_bDragAndClick = bLegacy;
}

void CGUIEventHandler::SetDisableEventHandling(uB_Bool bDisable)
{
    // Re-enabling clears only the current press. The original pressed object is kept, so a later
    // move back over it presses it again.
    if (!bDisable)
        SetPressedObject(nullptr, false);
    m_bDisableEventHandling = bDisable;
}

void CGUIEventHandler::FocusLost()
{
    SetFocussedObject(nullptr);
}

uB_UInt CGUIEventHandler::GetIdleTime() const
{
    // The time the caller may wait before HandleEvent must run again to catch a long click. It is
    // 1000 when none is pending. Example: long-click time 1000, held 400, gives 600; once reached,
    // it gives 0.
    if (m_bLongClickGenerated || (!m_bLeftButtonPressed && !m_bRightButtonPressed))
        return 1000;
    const uB_UInt uiHeld = Now() - m_uiLastButtonDownTime;
    return uiHeld >= m_uiLongClickTime ? 0 : m_uiLongClickTime - uiHeld;
}

// ---------------------------------------------------------------------------------------------
// The chain rule

uB_Bool CGUIEventHandler::OfferAlongChain(CGUIObject* pkStart, Filter_t eFilter, Callback_t eCallback,
                                          const CallbackArgs_t& rkArgs)
{
    // Walks from pkStart up through the parents. Each object that passes the filter is offered the
    // callback, first through its behaviour decorator and then itself. The walk stops at the first
    // callback that returns true. Objects failing the filter are skipped, but the walk still moves
    // on to their parent.
    uB_Bool bHandled = false;
    m_pkTempObject = pkStart;
    // The walker lives in m_pkTempObject, which NotifyOfDestruction clears: an object that
    // destroys itself (or whose callback starts another chain) ends the walk, and pkObject is only
    // touched while the walker still holds it.
    while (m_pkTempObject != nullptr && !bHandled)
    {
        CGUIObject* pkObject = m_pkTempObject;
        if (PassesFilter(pkObject, eFilter))
        {
            // Testing m_pkTempObject == pkObject here stops the object's own callback from running
            // when the decorator's callback destroyed it.
            for (int iTarget = 0; iTarget < 2 && !bHandled && m_pkTempObject == pkObject; ++iTarget)
            {
                CGUIBehaviour* pkTarget = pkObject;
                if (iTarget == 0)
                {
                    // The behaviour decorator first.
                    pkTarget = pkObject->GetBehaviour();
                    if (pkTarget == nullptr)
                        continue;
                }
                switch (eCallback)
                {
                case CB_USEREVENT:
                    bHandled = pkTarget->DoUserEvent(rkArgs.pkEvent);
                    break;
                case CB_KEYDOWN:
                    bHandled = pkTarget->DoKeyDown(rkArgs.eKey, rkArgs.uiModifiers);
                    break;
                case CB_KEYUP:
                    bHandled = pkTarget->DoKeyUp(rkArgs.eKey, rkArgs.uiModifiers);
                    break;
                case CB_CHAR:
                    bHandled = pkTarget->DoChar(rkArgs.uiKeyContent, rkArgs.eKey, rkArgs.uiModifiers);
                    break;
                case CB_CLICK:
                    bHandled = pkTarget->DoClick(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_DOUBLECLICK:
                    bHandled = pkTarget->DoDoubleClick(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_LONGCLICK:
                    bHandled = pkTarget->DoLongClick(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_BUTTONDOWN:
                    bHandled = pkTarget->DoButtonDown(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_BUTTONUP:
                    bHandled = pkTarget->DoButtonUp(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_DRAG:
                    bHandled = pkTarget->DoDrag(rkArgs.vDX, rkArgs.vDY, rkArgs.vX, rkArgs.vY);
                    break;
                case CB_DRAGEND:
                    bHandled = pkTarget->DoDragEnd(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_MOUSEENTER:
                    bHandled = pkTarget->DoMouseEnter(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_MOUSELEAVE:
                    bHandled = pkTarget->DoMouseLeave(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_MOUSEMOVE:
                    bHandled = pkTarget->DoMouseMove(rkArgs.vX, rkArgs.vY);
                    break;
                case CB_SCROLL:
                    bHandled = pkTarget->DoScroll(rkArgs.vX, rkArgs.vY, rkArgs.vValue, rkArgs.bModifierActive);
                    break;
                case CB_SCALE:
                    bHandled = pkTarget->DoScale(rkArgs.vValue);
                    break;
                case CB_DECREASE:
                    bHandled = pkTarget->Decrease();
                    break;
                case CB_INCREASE:
                    bHandled = pkTarget->Increase();
                    break;
                }
            }
        }
        // The walk stops before calling GetParent on an object the walker no longer holds, since
        // that object may already be freed.
        if (m_pkTempObject != pkObject || bHandled)
            break;
        m_pkTempObject = pkObject->GetParent();
    }
    return bHandled;
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void CGUIEventHandler::HandleEvent(CGUIEvent* pkEvent)
{
    // Focus is restored before the disable check, so even a disabled handler keeps some object
    // focused.
    if (m_pkFocussedObject == nullptr && CGUI::IsCreated())
        CGUI::GetInstance().FocusAny();
    if (m_bDisableEventHandling)
        return;
    // Checked before the null test, so calling HandleEvent with no event polls for a long click
    // while a button is held.
    if (!m_bLongClickGenerated && (m_bLeftButtonPressed || m_bRightButtonPressed))
        HandleLongClick();
    if (pkEvent == nullptr)
        return;

    // Reset on every event, so keyboard and gesture events see −1 positions.
    m_iCurXPos = -1;
    m_iCurYPos = -1;
    m_vCurXPos = -1.0f;
    m_vCurYPos = -1.0f;
    if (pkEvent->GetEventSource() == CGUIEvent::ES_MOUSE)
    {
        const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
        if (pkMouse != nullptr)
        {
            m_iCurXPos = pkMouse->GetX();
            m_iCurYPos = pkMouse->GetY();
            m_vCurXPos = static_cast<uB_Value>(m_iCurXPos);
            m_vCurYPos = static_cast<uB_Value>(m_iCurYPos);
        }
    }
    // Exposes the event being handled during the callbacks; it is cleared again at the end.
    m_pkEvent = pkEvent;

    CallbackArgs_t kArgs;
    kArgs.pkEvent = pkEvent;
    // The focused chain sees the raw event first. If any object consumes it, none of the handling
    // below runs, and the right-button flags below stay as they were.
    if (!OfferAlongChain(m_pkFocussedObject, FILTER_NONE, CB_USEREVENT, kArgs))
    {
        switch (pkEvent->GetType())
        {
        case ET_KEYDOWN:
            HandleKeyDown(pkEvent);
            break;
        case ET_KEYUP:
            HandleKeyUp(pkEvent);
            break;
        case ET_CHAR:
            HandleChar(pkEvent);
            break;
        case ET_MOUSEMOVE:
            HandleMouseMove();
            break;
        case ET_MOUSEWHEEL:
            HandleMouseWheel(pkEvent);
            break;
        case ET_LBUTTONUP:
            HandleButtonUp(pkEvent);
            break;
        case ET_LBUTTONDOWN:
            HandleButtonDown(pkEvent);
            break;
        case ET_RBUTTONUP:
            // The right-button flags are set here; the left-button flags are kept inside
            // HandleButtonDown and HandleButtonUp.
            m_bRightButtonPressed = false;
            HandleButtonUp(pkEvent);
            break;
        case ET_RBUTTONDOWN:
            m_bRightButtonPressed = true;
            HandleButtonDown(pkEvent);
            break;
        case ET_SCALE:
            HandleGesture(pkEvent);
            break;
        default:
            // Deprecated types and hot keys.
            break;
        }
    }
    m_pkEvent = nullptr;
}

ObjectHandle_t CGUIEventHandler::HandleModalEvents(CGUIEvent* pkEvent, ObjectHandle_t eObjOK,
                                                   ObjectHandle_t eObjCancel, ObjectHandle_t eObjAdditional)
{
    // Reset first, so only an object released by this event can count as the answer.
    m_ePressedObjectID = NO_HANDLE;
    HandleEvent(pkEvent);
    if (pkEvent == nullptr || m_ePressedObjectID == NO_HANDLE ||
        (m_ePressedObjectID != eObjOK && m_ePressedObjectID != eObjCancel && m_ePressedObjectID != eObjAdditional))
        return NO_HANDLE;
    // A key event that left an object pressed while Escape was the key maps to eObjCancel. For
    // example, Escape pressed while OK has focus presses OK, yet returns cancel.
    const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    if (pkEvent->GetEventSource() == CGUIEvent::ES_KEYBOARD && m_pkPressedObject != nullptr && pkKey != nullptr &&
        pkKey->GetKeyIdentifier() == GK_ESCAPE)
        return eObjCancel;
    return m_ePressedObjectID;
}

// ---------------------------------------------------------------------------------------------
// Keys

void CGUIEventHandler::ReleasePressedObject()
{
    // Callers check that an object is pressed before calling. Its ID is recorded so
    // HandleModalEvents can report which object was activated.
    Invalidate(m_pkPressedObject);
    m_ePressedObjectID = m_pkPressedObject->GetID();
    SetPressedObject(nullptr, true);
}

void CGUIEventHandler::PressFocussedObject()
{
    SetPressedObject(m_pkFocussedObject, true);
    m_ePressedObjectID = m_pkPressedObject != nullptr ? m_pkPressedObject->GetID() : NO_HANDLE;
}

void CGUIEventHandler::HandleKeyDown(const CGUIEvent* pkEvent)
{
    const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    const GUIKeyIdentifier_t eKey = pkKey != nullptr ? pkKey->GetKeyIdentifier() : GK_NONE;

    // A key releases a press left by an earlier key, but not one held by a mouse button.
    if (m_pkPressedObject != nullptr && !m_bLeftButtonPressed && !m_bRightButtonPressed)
        ReleasePressedObject();
    // Marks that input now comes from the keyboard.
    m_bMouseUsed = false;
    if (m_pkFocussedObject == nullptr)
    {
        GUI_LOG_DEBUG("CGUIEventHandler::HandleKeyDown: Focussed object is NULL (ET_KEYDOWN).\n");
        return;
    }
    CallbackArgs_t kArgs;
    kArgs.eKey = eKey;
    kArgs.uiModifiers = pkEvent->GetModifiers();
    // The focused chain can consume any key before the built-in navigation below.
    if (OfferAlongChain(m_pkFocussedObject, FILTER_NONE, CB_KEYDOWN, kArgs))
        return;

    switch (eKey)
    {
    case GK_ACTION:
    case GK_SPACE:
        // The click happens on key down; the key up only releases the pressed look.
        PressFocussedObject();
        // The click starts at the focused object and carries no pointer position.
        OfferAlongChain(m_pkFocussedObject, FILTER_CLICKABLE, CB_CLICK, CallbackArgs_t());
        break;
    case GK_DOWN:
        // The arrow keys move focus by direction through the GUI, not through the chain.
        if (CGUI::IsCreated())
            CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_DOWN);
        break;
    case GK_UP:
        if (CGUI::IsCreated())
            CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_UP);
        break;
    case GK_LEFT:
        if (CGUI::IsCreated())
            CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_LEFT);
        break;
    case GK_RIGHT:
        if (CGUI::IsCreated())
            CGUI::GetInstance().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
        break;
    case GK_PAGEDOWN:
        // Page down maps to Decrease and page up to Increase, both starting at the focused object.
        OfferAlongChain(m_pkFocussedObject, FILTER_NONE, CB_DECREASE, CallbackArgs_t());
        break;
    case GK_PAGEUP:
        OfferAlongChain(m_pkFocussedObject, FILTER_NONE, CB_INCREASE, CallbackArgs_t());
        break;
    case GK_ESCAPE:
        // Escape only presses the focused object; HandleModalEvents turns that into the cancel
        // answer.
        PressFocussedObject();
        break;
    default:
        break;
    }
}

void CGUIEventHandler::HandleKeyUp(const CGUIEvent* pkEvent)
{
    const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    const GUIKeyIdentifier_t eKey = pkKey != nullptr ? pkKey->GetKeyIdentifier() : GK_NONE;

    // Only the keys that press an object release it, and only when no mouse button holds the
    // press.
    if (m_pkPressedObject != nullptr && (eKey == GK_ACTION || eKey == GK_ESCAPE || eKey == GK_SPACE) &&
        !m_bLeftButtonPressed && !m_bRightButtonPressed)
        ReleasePressedObject();
    if (m_pkFocussedObject == nullptr)
    {
        GUI_LOG_DEBUG("CGUIEventHandler::HandleKeyUp: Focussed object is NULL (ET_KEYUP).\n");
        return;
    }
    CallbackArgs_t kArgs;
    kArgs.eKey = eKey;
    kArgs.uiModifiers = pkEvent->GetModifiers();
    OfferAlongChain(m_pkFocussedObject, FILTER_NONE, CB_KEYUP, kArgs);
}

void CGUIEventHandler::HandleChar(const CGUIEvent* pkEvent)
{
    if (m_pkFocussedObject == nullptr)
    {
        GUI_LOG_DEBUG("CGUIEventHandler::HandleChar: Focussed object is NULL (ET_CHAR).\n");
        return;
    }
    const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent);
    CallbackArgs_t kArgs;
    kArgs.eKey = pkKey != nullptr ? pkKey->GetKeyIdentifier() : GK_NONE;
    kArgs.uiKeyContent = pkKey != nullptr ? pkKey->GetKeyContent() : 0;
    kArgs.uiModifiers = pkEvent->GetModifiers();
    OfferAlongChain(m_pkFocussedObject, FILTER_NONE, CB_CHAR, kArgs);
}

// ---------------------------------------------------------------------------------------------
// Pointer

void CGUIEventHandler::HandleButtonDown(const CGUIEvent* pkEvent)
{
    if (pkEvent->GetType() == ET_LBUTTONDOWN)
    {
        // A repeated left button down without a button up is dropped. Right button downs have no
        // such check.
        if (m_bLeftButtonPressed)
        {
            GUI_LOG_WARNING("CGUIEventHandler: Detected consecutive ET_LBUTTONDOWN events. Discarding. \n");
            return;
        }
        m_bLeftButtonPressed = true;
    }
    m_bMouseUsed = true;
    // Stamping the time and clearing m_bLongClickGenerated arm the long-click check in
    // HandleEvent.
    m_uiLastButtonDownTime = Now();
    m_bLongClickGenerated = false;
    // The drag start is measured against the drag threshold in HandleMouseMove and
    // HandleLongClick.
    m_iDragStartX = m_iCurXPos;
    m_iDragStartY = m_iCurYPos;
    Invalidate(m_pkPressedObject);

    CGUIObject* pkObject = HitTest(m_vCurXPos, m_vCurYPos);
    m_pkObjectUnderMousePointer = pkObject;
    m_pkFormerlyUnderMouseObject = pkObject;
    // A hit outside the top modal dialog, or no hit at all, clears the press instead.
    if (IsWithinModalDialogIfAny(pkObject))
    {
        // Focus callbacks may destroy the object.
        CSafeGUIObjectPtr kObject(pkObject);
        SetDraggedObject(pkObject);
        if (pkObject->IsClickable())
        {
            // Even without overwrite, a non-null object also becomes the original pressed object,
            // which HandleMouseMove follows.
            SetPressedObject(pkObject, false);
            pkObject->RequestFocus();
        }
        if (kObject.get() != nullptr)
        {
            CallbackArgs_t kArgs;
            kArgs.vX = m_vCurXPos;
            kArgs.vY = m_vCurYPos;
            // pkObject is used here only after kObject confirms it survived the focus callbacks.
            OfferAlongChain(pkObject, FILTER_CLICKABLE, CB_BUTTONDOWN, kArgs);
        }
    }
    else
    {
        SetPressedObject(nullptr, true);
    }
    m_iOldMouseX = m_iCurXPos;
    m_iOldMouseY = m_iCurYPos;
}

void CGUIEventHandler::HandleButtonUp(const CGUIEvent* pkEvent)
{
    if (pkEvent->GetType() == ET_LBUTTONUP)
        m_bLeftButtonPressed = false;
    m_bMouseUsed = true;
    Invalidate(m_pkPressedObject);

    m_pkObjectUnderMousePointer = HitTest(m_vCurXPos, m_vCurYPos);
    if (m_pkObjectUnderMousePointer == nullptr)
        GUI_LOG_DEBUG("CGUIEventHandler::HandleLButtonUp: ObjectUnderMousePointer is NULL (ET_LBUTTONUP).\n");

    CallbackArgs_t kArgs;
    kArgs.vX = m_vCurXPos;
    kArgs.vY = m_vCurYPos;
    if (IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
    {
        // Normally the object now under the pointer gets the button up; in legacy mode the pressed
        // object gets it, even if the pointer left it.
        CGUIObject* pkTarget = m_bForceDoButtonUpToPressedObject ? m_pkPressedObject : m_pkObjectUnderMousePointer;
        if (pkTarget != nullptr)
            OfferAlongChain(pkTarget, FILTER_CLICKABLE, CB_BUTTONUP, kArgs);
    }

    // The callbacks above may have released or destroyed the pressed object: every test reads the field anew.
    if ((m_bDragAndClick || !m_bIsDragging) && m_pkPressedObject != nullptr &&
        IsWithinModalDialogIfAny(m_pkPressedObject) && m_pkPressedObject->IsClickable() &&
        (m_bIgnorePressedObjectRect || IsInsideAbsRect(m_pkPressedObject, m_vCurXPos, m_vCurYPos)))
    {
        const uB_UInt uiNow = Now();
        // A second release on the same object within m_uiDoubleClickTime fires DoDoubleClick and
        // then the ordinary click too. Example: clicks at 1000 and 1250 with 300 give both.
        if (uiNow - m_uiLastClickTime < m_uiDoubleClickTime && m_pkLastClickedObject == m_pkPressedObject)
            OfferAlongChain(m_pkPressedObject, FILTER_CLICKABLE, CB_DOUBLECLICK, kArgs);
        // Checked again because the double-click callback may have destroyed the pressed object.
        if (m_pkPressedObject != nullptr)
        {
            m_pkLastClickedObject = m_pkPressedObject;
            m_uiLastClickTime = uiNow;
            OfferAlongChain(m_pkPressedObject, FILTER_CLICKABLE, CB_CLICK, kArgs);
        }
    }

    if (m_pkDraggedObject != nullptr)
    {
        // Drag end is sent whenever an object was taken for dragging at button down, even if the
        // pointer never crossed the threshold.
        OfferAlongChain(m_pkDraggedObject, FILTER_NONE, CB_DRAGEND, kArgs);
        SetDraggedObject(nullptr);
    }
    m_bIsDragging = false;
    m_iDragStartX = -1;
    m_iDragStartY = -1;
    // The ID is taken before the press is cleared; HandleModalEvents reads it afterward.
    m_ePressedObjectID = m_pkPressedObject != nullptr ? m_pkPressedObject->GetID() : NO_HANDLE;
    SetPressedObject(nullptr, true);
}

void CGUIEventHandler::HandleMouseMove()
{
    m_bMouseUsed = true;
    m_pkObjectUnderMousePointer = HitTest(m_vCurXPos, m_vCurYPos);
    // Objects outside the top modal dialog are not highlighted.
    SetHighlightedObject(IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer) ? m_pkObjectUnderMousePointer : nullptr);

    // The pressed look follows the pointer in and out of the object pressed at button down.
    if (m_pkOriginallyPressedObject != nullptr)
    {
        if (IsInsideAbsRect(m_pkOriginallyPressedObject, m_vCurXPos, m_vCurYPos))
            SetPressedObject(m_pkOriginallyPressedObject, false);
        else if (!m_bIgnorePressedObjectRect)
            SetPressedObject(nullptr, false);
    }

    CallbackArgs_t kArgs;
    kArgs.vX = m_vCurXPos;
    kArgs.vY = m_vCurYPos;
    // Enter and leave are not restricted by modal dialogs.
    CGUIObject* pkUnder = m_pkObjectUnderMousePointer;
    if (pkUnder != m_pkFormerlyUnderMouseObject)
    {
        // The leave callback may destroy the new object; the CSafeGUIObjectPtr then yields null,
        // and no enter is sent.
        CSafeGUIObjectPtr kUnder(pkUnder);
        if (m_pkFormerlyUnderMouseObject != nullptr)
            OfferAlongChain(m_pkFormerlyUnderMouseObject, FILTER_HIGHLIGHTABLE, CB_MOUSELEAVE, kArgs);
        if (kUnder.get() != nullptr)
            OfferAlongChain(kUnder.get(), FILTER_HIGHLIGHTABLE, CB_MOUSEENTER, kArgs);
        // Ends null if the new object was destroyed, so the next move sends no leave to it.
        m_pkFormerlyUnderMouseObject = kUnder.get();
    }

    if (!m_bLeftButtonPressed && !m_bRightButtonPressed)
    {
        // Plain move callbacks go out only while no button is held; with a button held the move
        // counts as a drag instead.
        if (m_pkObjectUnderMousePointer != nullptr && IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
            OfferAlongChain(m_pkObjectUnderMousePointer, FILTER_NONE, CB_MOUSEMOVE, kArgs);
    }
    else
    {
        // Once set, dragging stays on until button up. If the threshold were 5, a move from
        // (100,100) to (103,105) would start a drag, since the y distance reaches 5.
        if (AbsDiff(m_iDragStartX, m_iCurXPos) >= GetDragThreshold() ||
            AbsDiff(m_iDragStartY, m_iCurYPos) >= GetDragThreshold())
            m_bIsDragging = true;
        if (m_pkDraggedObject != nullptr && IsWithinModalDialogIfAny(m_pkDraggedObject))
        {
            // The delta is measured from the previous event's position, not from the drag start.
            kArgs.vDX = static_cast<uB_Value>(m_iCurXPos) - static_cast<uB_Value>(m_iOldMouseX);
            kArgs.vDY = static_cast<uB_Value>(m_iCurYPos) - static_cast<uB_Value>(m_iOldMouseY);
            OfferAlongChain(m_pkDraggedObject, FILTER_DRAGABLE, CB_DRAG, kArgs);
        }
    }
    // Also read by HandleLongClick as the pointer's last known position.
    m_iOldMouseX = m_iCurXPos;
    m_iOldMouseY = m_iCurYPos;
}

void CGUIEventHandler::HandleMouseWheel(const CGUIEvent* pkEvent)
{
    m_bMouseUsed = true;
    m_pkObjectUnderMousePointer = HitTest(m_vCurXPos, m_vCurYPos);
    if (m_pkObjectUnderMousePointer == nullptr)
        GUI_LOG_DEBUG("CGUIEventHandler::HandleMouseWheel: ObjectUnderMousePointer is NULL (ET_MOUSEWHEEL).\n");
    if (!IsWithinModalDialogIfAny(m_pkObjectUnderMousePointer))
        return;
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    CallbackArgs_t kArgs;
    kArgs.vX = m_vCurXPos;
    kArgs.vY = m_vCurYPos;
    kArgs.vValue = pkMouse != nullptr ? pkMouse->GetWheelDelta() : 0.0f;
    // The modifiers must equal the configured set exactly: with the shift default, shift plus
    // control does not count.
    kArgs.bModifierActive = pkEvent->GetModifiers() == m_uiScrollModifiers;
    OfferAlongChain(m_pkObjectUnderMousePointer, FILTER_CLICKABLE, CB_SCROLL, kArgs);
}

void CGUIEventHandler::HandleGesture(const CGUIEvent* pkEvent)
{
    const CGUIGestureEvent* pkGesture = dynamic_cast<const CGUIGestureEvent*>(pkEvent);
    if (pkGesture == nullptr)
        return;
    // The hit point comes from the gesture itself; the current positions stay −1 because a gesture
    // is not a mouse event.
    CGUIObject* pkObject = HitTest(static_cast<uB_Value>(pkGesture->GetX()), static_cast<uB_Value>(pkGesture->GetY()));
    if (pkObject == nullptr)
        return;
    CallbackArgs_t kArgs;
    kArgs.vValue = pkGesture->GetSpan();
    OfferAlongChain(pkObject, FILTER_NONE, CB_SCALE, kArgs);
}

void CGUIEventHandler::HandleLongClick()
{
    // Called from HandleEvent while a button is held; it waits until the long-click time has
    // passed.
    if (Now() - m_uiLastButtonDownTime < m_uiLongClickTime)
        return;
    // The flag is set before the movement test, so each press gets only one attempt. A pointer
    // that moved past the threshold cancels the long click.
    m_bLongClickGenerated = true;
    if (AbsDiff(m_iDragStartX, m_iOldMouseX) >= GetDragThreshold() ||
        AbsDiff(m_iDragStartY, m_iOldMouseY) >= GetDragThreshold())
        return;
    const uB_Value vX = static_cast<uB_Value>(m_iOldMouseX);
    const uB_Value vY = static_cast<uB_Value>(m_iOldMouseY);
    m_pkObjectUnderMousePointer = HitTest(vX, vY);
    if (m_pkObjectUnderMousePointer == nullptr)
    {
        GUI_LOG_DEBUG(
            "CGUIEventHandler::HandleLongClick: ObjectUnderMousePointer is NULL (EVENT_LBUTTONLONGCLICK).\n");
        return;
    }
    Invalidate(m_pkObjectUnderMousePointer);
    // The long click fires only when the pointer still rests on the object pressed at button down.
    if (m_pkObjectUnderMousePointer == m_pkPressedObject && IsWithinModalDialogIfAny(m_pkPressedObject))
    {
        CallbackArgs_t kArgs;
        kArgs.vX = vX;
        kArgs.vY = vY;
        OfferAlongChain(m_pkPressedObject, FILTER_CLICKABLE, CB_LONGCLICK, kArgs);
    }
}

// ---------------------------------------------------------------------------------------------
// Pressed, highlighted and dragged object

void CGUIEventHandler::SetPressedObject(CGUIObject* pkObject, uB_Bool bOverwriteOriginal)
{
    // Both the old and the new object are marked for redraw so their pressed looks update.
    if (pkObject != m_pkPressedObject)
    {
        Invalidate(m_pkPressedObject);
        Invalidate(pkObject);
    }
    // Clearing with bOverwriteOriginal false drops only the current press. HandleMouseMove then
    // re-presses the original when the pointer returns over it.
    if (pkObject != nullptr || bOverwriteOriginal)
        m_pkOriginallyPressedObject = pkObject;
    m_pkPressedObject = pkObject;
}

void CGUIEventHandler::SetHighlightedObject(CGUIObject* pkObject)
{
    // With highlighting disabled the field is held at null, and nothing is marked for redraw.
    if (m_bHighlightingDisabled)
    {
        m_pkHighlightedObject = nullptr;
        return;
    }
    if (pkObject == m_pkHighlightedObject)
        return;
    Invalidate(m_pkHighlightedObject);
    if (pkObject != nullptr && pkObject->IsHighlightable() && IsWithinModalDialogIfAny(pkObject))
    {
        m_pkHighlightedObject = pkObject;
        Invalidate(pkObject);
    }
    else
    {
        m_pkHighlightedObject = nullptr;
    }
}

void CGUIEventHandler::SetDraggedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkDraggedObject)
        return;
    Invalidate(m_pkDraggedObject);
    CGUIObject* pkDragable = pkObject;
    // Climbs to the nearest draggable ancestor: pressing a label inside a draggable panel drags
    // the panel.
    while (pkDragable != nullptr && !pkDragable->IsDragable())
        pkDragable = pkDragable->GetParent();
    if (pkDragable != nullptr && IsWithinModalDialogIfAny(pkDragable))
    {
        m_pkDraggedObject = pkDragable;
        Invalidate(pkDragable);
    }
    else
    {
        m_pkDraggedObject = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Focus

void CGUIEventHandler::SetFocussedObject(CGUIObject* pkObject)
{
    // Requests are queued. The first entry stays in the list until its change finishes, so a
    // request made from inside a focus callback finds more than one entry.
    if (pkObject == m_pkFocussedObject)
        return;
    m_kListOfObjectsToFocus.AddAtEnd(pkObject);
    // A change is running further up the call stack (a focus callback asked for another focus):
    // it serves this request after its own.
    if (m_kListOfObjectsToFocus.GetQuantity() > 1)
        return;

    // The uB_TSafeIterator lets entries be added at the end by callbacks, and they are served in
    // order in this same loop.
    uB_TSafeIterator<CGUIObject*> kIter = m_kListOfObjectsToFocus.GetBeginSafe();
    while (kIter.IsValid())
    {
        CGUIObject* pkEntry = *kIter;
        Invalidate(m_pkFocussedObject);
        m_pkFormerlyFocussedObject = m_pkFocussedObject;
        m_pkFocussedObject = pkEntry;

        // The walker field is cleared when the object it holds is destroyed during its callback.
        m_pkTempFocussedObject = m_pkFormerlyFocussedObject;
        // The former object and each ancestor get LoseFocus, decorator first. An ancestor shared
        // with the new object gets LoseFocus here and GetFocus below.
        while (m_pkTempFocussedObject != nullptr)
        {
            CGUIObject* pkObj = m_pkTempFocussedObject;
            if (pkObj->GetBehaviour() != nullptr)
                pkObj->GetBehaviour()->LoseFocus();
            if (m_pkTempFocussedObject != pkObj)
                break;
            pkObj->LoseFocus();
            if (m_pkTempFocussedObject != pkObj)
                break;
            m_pkTempFocussedObject = pkObj->GetParent();
        }

        // The new object may have been destroyed by the callbacks above: the field tells.
        Invalidate(m_pkFocussedObject);
        m_pkTempFocussedObject = m_pkFocussedObject;
        while (m_pkTempFocussedObject != nullptr)
        {
            CGUIObject* pkObj = m_pkTempFocussedObject;
            if (pkObj->GetBehaviour() != nullptr)
                pkObj->GetBehaviour()->GetFocus();
            if (m_pkTempFocussedObject != pkObj)
                break;
            pkObj->GetFocus();
            if (m_pkTempFocussedObject != pkObj)
                break;
            m_pkTempFocussedObject = pkObj->GetParent();
        }
        m_pkTempFocussedObject = nullptr;

        // The served entry is removed only after its callbacks, which keeps the nesting test above
        // working while they run.
        m_kListOfObjectsToFocus.Remove(kIter);
        ++kIter;
    }
    m_kListOfObjectsToFocus.RemoveAll();
}

// ---------------------------------------------------------------------------------------------
// Modal dialogs

uB_Bool CGUIEventHandler::IsWithinModalDialogIfAny(const CGUIObject* pkObject) const
{
    // Null is never inside. With no modal dialog every object is, and exception composites stay
    // reachable alongside the dialog.
    if (pkObject == nullptr)
        return false;
    const CGUICompositeObject* pkDialog = GetCurrentModalDialog();
    if (pkDialog == nullptr)
        return true;
    if (pkObject == pkDialog || pkObject->IsDescendantOf(pkDialog))
        return true;
    for (uB_TIterator<const CGUICompositeObject*> kIter = m_kModalDialogExceptionList.GetBegin(); kIter.IsValid();
         ++kIter)
    {
        const CGUICompositeObject* pkException = *kIter;
        if (pkObject == pkException || pkObject->IsDescendantOf(pkException))
            return true;
    }
    return false;
}

void CGUIEventHandler::SetModalDialog(CGUICompositeObject* pkDialog)
{
    if (pkDialog == nullptr)
    {
        GUI_LOG_DEBUG("CGUIEventHandler::SetModalDialog: If you want to release the modal dialog, use "
                      "CGUIEventHandler::ReleaseModalDialog().\n");
        return;
    }
    // Removing first moves a dialog that is already modal to the top without listing it twice.
    m_kModalDialogList.Remove(pkDialog);
    m_kModalDialogList.AddAtEnd(pkDialog);
    // A press held outside the new dialog cannot finish, so it is dropped.
    if (m_pkPressedObject != nullptr && m_pkPressedObject != pkDialog && !m_pkPressedObject->IsDescendantOf(pkDialog))
    {
        SetPressedObject(nullptr, true);
        GUI_LOG_DEBUG("CGUIEventHandler::SetModalDialog: Forced de-pressing of old object.\n");
    }
    if (m_pkFocussedObject != pkDialog && (m_pkFocussedObject == nullptr || !m_pkFocussedObject->IsDescendantOf(pkDialog)))
    {
        // Focus moves into the dialog; if it has nothing to focus, focus is cleared.
        if (!pkDialog->FocusAny())
            FocusLost();
    }
}

void CGUIEventHandler::ReleaseModalDialog(CGUICompositeObject* pkDialog)
{
    // Remove returns false for a dialog that is not modal, which is logged and ignored.
    if (pkDialog == nullptr || !m_kModalDialogList.Remove(pkDialog))
    {
        GUI_LOG_DEBUG("CGUIEventHandler::ReleaseModalDialog: Trying to release a non-modal dialog. The dialog that "
                      "should be released needs to be modal when calling this function.\n");
        return;
    }
    CGUICompositeObject* pkCurrent = GetCurrentModalDialog();
    if (pkCurrent == nullptr)
        return;
    // Re-applies the dialog now on top, which moves the press and the focus into it.
    SetModalDialog(pkCurrent);
    // SetModalDialog's focus callbacks may have released dialogs in turn.
    pkCurrent = GetCurrentModalDialog();
    if (pkCurrent != nullptr && m_pkFocussedObject != pkCurrent &&
        (m_pkFocussedObject == nullptr || !m_pkFocussedObject->IsDescendantOf(pkCurrent)))
    {
        if (!pkCurrent->FocusAny())
            FocusLost();
    }
}

void CGUIEventHandler::AddModalDialogException(CGUICompositeObject* pkComposite)
{
    if (pkComposite != nullptr)
        m_kModalDialogExceptionList.AddUniqueAtEnd(pkComposite);
}

void CGUIEventHandler::RemoveModalDialogException(CGUICompositeObject* pkComposite)
{
    m_kModalDialogExceptionList.Remove(pkComposite);
}

// ---------------------------------------------------------------------------------------------
// Synthetic click and destruction

uB_Bool CGUIEventHandler::ExecuteClickHandler(CGUIObject* pkObject)
{
    // Simulates a click at the object's centre. The object is pressed only for the duration of the
    // callbacks, and the previous press comes back afterward, or null if the click destroyed it.
    if (pkObject == nullptr)
        return false;
    // The remembered object may be destroyed by the click.
    CSafeGUIObjectPtr kPreviouslyPressed(m_pkPressedObject);
    m_pkPressedObject = pkObject;
    uB_Bool bHandled = false;
    if (pkObject->IsClickable())
    {
        CallbackArgs_t kArgs;
        kArgs.vX = pkObject->GetAbsXPosCenter();
        kArgs.vY = pkObject->GetAbsYPosCenter();
        bHandled = OfferAlongChain(pkObject, FILTER_CLICKABLE, CB_CLICK, kArgs);
    }
    m_pkPressedObject = kPreviouslyPressed.get();
    return bHandled;
}

// Clears every field and list entry that refers to the object, so that no later event reaches it.
void CGUIEventHandler::NotifyOfDestruction(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
        return;
    if (m_pkHighlightedObject == pkObject)
        SetHighlightedObject(nullptr);
    if (m_pkFocussedObject == pkObject)
    {
        m_pkFocussedObject = nullptr;
        GUI_LOG_DEBUG("CGUIEventHandler::NotifyOfDestruction: The focus has been lost.\n");
    }
    if (m_pkFormerlyUnderMouseObject == pkObject)
        m_pkFormerlyUnderMouseObject = nullptr;
    if (m_pkPressedObject == pkObject)
        SetPressedObject(nullptr, true);
    if (m_pkObjectUnderMousePointer == pkObject)
        m_pkObjectUnderMousePointer = nullptr;
    // ReleaseModalDialog changes the list, so the loop uses uB_TSafeIterator and stops after the
    // match.
    for (uB_TSafeIterator<CGUICompositeObject*> kIter = m_kModalDialogList.GetBeginSafe();
         kIter.IsValid() || kIter.IsNextValid(); ++kIter)
    {
        if (kIter.IsValid() && *kIter == pkObject)
        {
            ReleaseModalDialog(*kIter);
            break;
        }
    }
    for (uB_TIterator<const CGUICompositeObject*> kIter = m_kModalDialogExceptionList.GetBegin(); kIter.IsValid();
         ++kIter)
    {
        if (*kIter == pkObject)
        {
            m_kModalDialogExceptionList.Remove(*kIter);
            break;
        }
    }
    // Clearing the walker ends any OfferAlongChain loop that is running on this object.
    if (m_pkTempObject == pkObject)
        m_pkTempObject = nullptr;
    if (m_pkFormerlyFocussedObject == pkObject)
        m_pkFormerlyFocussedObject = nullptr;
    if (m_pkTempFocussedObject == pkObject)
        m_pkTempFocussedObject = nullptr;
    if (m_pkDraggedObject == pkObject)
        SetDraggedObject(nullptr);
    if (m_pkOriginallyPressedObject == pkObject)
        m_pkOriginallyPressedObject = nullptr;
    if (m_pkLastClickedObject == pkObject)
        m_pkLastClickedObject = nullptr;
    // A destroyed object must never receive the focus: pending requests for it are dropped. The
    // front entry is the change running now; it stays as the marker of that change.
    if (m_kListOfObjectsToFocus.GetQuantity() > 1)
    {
        // Skips the front entry before the scan.
        uB_TSafeIterator<CGUIObject*> kIter = m_kListOfObjectsToFocus.GetBeginSafe();
        ++kIter;
        for (; kIter.IsValid() || kIter.IsNextValid(); ++kIter)
        {
            if (kIter.IsValid() && *kIter == pkObject)
                m_kListOfObjectsToFocus.Remove(kIter);
        }
    }
}
