// CGUIEventHandler: turns input events into callbacks of the object tree and keeps the GUI's interaction state.
#ifndef GUIEVENTHANDLER_H
#define GUIEVENTHANDLER_H

#include "GUIEvent.h"
#include "GUIObjectHandles.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUIObject;
class CGUICompositeObject;

// Default pixels the pointer must move from the press before the press counts as a drag.
const uB_Int ciDefaultDragThreshold = 40;

// The position a click carries when no pointer made it: the key click (Return or Space on the
// focussed object) and a hot key's click. Controls that take their value from the pointer's place
// leave their value alone on such a click.
const uB_Value cvNoClickPosition = -1.0f;
inline uB_Bool IsClickWithoutPosition(const uB_Value& vX, const uB_Value& vY)
{
    return vX == cvNoClickPosition && vY == cvNoClickPosition;
}

// The singleton that the main loop hands each event to. It keeps which object is focussed,
// highlighted (under the pointer), pressed and dragged, the stack of modal dialogs and the click
// timing. Callbacks are offered along a chain (the object's behaviour decorator, the object, its
// parent and so on) until one takes them; an object may delete itself inside its callback.
// Nothing throws; refusals are trace lines. Main thread only.
class CGUIEventHandler
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    ~CGUIEventHandler();

    CGUIObject* GetFocussedObject() const { return m_pkFocussedObject; }
    CGUIObject* GetFormerlyFocussedObject() const { return m_pkFormerlyFocussedObject; }
    CGUIObject* GetHighlightedObject() const { return m_pkHighlightedObject; }
    CGUIObject* GetPressedObject() const { return m_pkPressedObject; }
    CGUIObject* GetDraggedObject() const { return m_pkDraggedObject; }
    CGUIObject* GetObjectUnderMousePointer() const { return m_pkObjectUnderMousePointer; }
    CGUIObject* GetFormerlyUnderMouseObject() const { return m_pkFormerlyUnderMouseObject; }
    // The event being handled; null outside HandleEvent.
    const CGUIEvent* GetCurrentEvent() const { return m_pkEvent; }
    // The last of the modal dialogs, or null.
    CGUICompositeObject* GetCurrentModalDialog() const;
    uB_Bool MouseWasUsed() const { return m_bMouseUsed; }
    // The pointer position of the previous pointer move or button press.
    void GetLastMousePos(uB_UInt& ruiX, uB_UInt& ruiY) const;
    uB_Bool GetDisableEventHandling() const { return m_bDisableEventHandling; }
    uB_Int GetDragThreshold() const { return m_iDragThreshold; }
    uB_UInt GetLongClickTime() const { return m_uiLongClickTime; }
    uB_UInt GetDoubleClickTime() const { return m_uiDoubleClickTime; }
    // -1, -1 while no button is held.
    void GetDragStart(uB_Int& riX, uB_Int& riY) const;
    uB_UInt GetLastButtonDownTime() const { return m_uiLastButtonDownTime; }
    uB_Bool IsLeftMouseButtonPressed() const { return m_bLeftButtonPressed; }
    uB_Bool IsRightMouseButtonPressed() const { return m_bRightButtonPressed; }
    uB_Bool IsObjModalDialog(CGUICompositeObject* pkDialog) const;

    void SetMouseWasUsed(uB_Bool bMouseUsed) { m_bMouseUsed = bMouseUsed; }
    // The modifier combination that makes a wheel event modifier-active.
    void SetScrollModifiers(uB_UInt uiModifiers) { m_uiScrollModifiers = uiModifiers; }
    void SetDragThreshold(uB_Int iThreshold) { m_iDragThreshold = iThreshold; }
    void SetHighlightingDisabled(uB_Bool bDisabled) { m_bHighlightingDisabled = bDisabled; }
    void SetLongClickTime(uB_UInt uiTime) { m_uiLongClickTime = uiTime; }
    void SetDoubleClickTime(uB_UInt uiTime) { m_uiDoubleClickTime = uiTime; }
    // The three compatibility switches at once: button up to the pressed object, the pressed
    // object clicked wherever the button is released, and clicks after drags.
    void SetLegacyBehaviour(uB_Bool bLegacy);

    // Enabling releases the pressed look first.
    void SetDisableEventHandling(uB_Bool bDisable);
    // Drops the focus (with the focus callbacks).
    void FocusLost();

    // The dialog becomes the current one; input outside it (and the exceptions) reaches nobody.
    void SetModalDialog(CGUICompositeObject* pkDialog);
    void ReleaseModalDialog(CGUICompositeObject* pkDialog);
    // Composites that stay usable while a modal dialog is open.
    void AddModalDialogException(CGUICompositeObject* pkComposite);
    void RemoveModalDialogException(CGUICompositeObject* pkComposite);
    // False for null; true without a modal dialog, within the current one or within an exception.
    uB_Bool IsWithinModalDialogIfAny(const CGUIObject* pkObject) const;

    // A click on the object's centre, as if it were pressed; whether the click was taken.
    uB_Bool ExecuteClickHandler(CGUIObject* pkObject);
    // How long the main loop may wait: until a held button becomes a long click, else 1000 ms.
    uB_UInt GetIdleTime() const;

    // Reserved to the main loop and to GUI objects; public so that applications' own modal loops
    // and tests can drive the handler.
    // One call per main-loop pass, with the pass's event or null.
    void HandleEvent(CGUIEvent* pkEvent);
    // Handles the event and returns the ID of the pressed one of the three objects, or NO_HANDLE.
    ObjectHandle_t HandleModalEvents(CGUIEvent* pkEvent, ObjectHandle_t eObjOK, ObjectHandle_t eObjCancel,
                                     ObjectHandle_t eObjAdditional);
    // Forgets the object wherever it is held.
    void NotifyOfDestruction(CGUIObject* pkObject);
    // Focus changes requested during a running change are queued and served after it.
    void SetFocussedObject(CGUIObject* pkObject);
    void SetPressedObject(CGUIObject* pkObject, uB_Bool bOverwriteOriginal);
    void SetHighlightedObject(CGUIObject* pkObject);
    void SetDraggedObject(CGUIObject* pkObject);

private:
    // The callbacks of the chain rule.
    enum Callback_t
    {
        CB_USEREVENT,
        CB_KEYDOWN,
        CB_KEYUP,
        CB_CHAR,
        CB_CLICK,
        CB_DOUBLECLICK,
        CB_LONGCLICK,
        CB_BUTTONDOWN,
        CB_BUTTONUP,
        CB_DRAG,
        CB_DRAGEND,
        CB_MOUSEENTER,
        CB_MOUSELEAVE,
        CB_MOUSEMOVE,
        CB_SCROLL,
        CB_SCALE,
        CB_DECREASE,
        CB_INCREASE
    };

    // Which objects of the chain are offered the callback.
    enum Filter_t
    {
        FILTER_NONE,
        FILTER_CLICKABLE,
        FILTER_HIGHLIGHTABLE,
        FILTER_DRAGABLE
    };

    // The arguments of one chain.
    struct CallbackArgs_t
    {
        CallbackArgs_t();
        uB_Value vX;
        uB_Value vY;
        uB_Value vDX;
        uB_Value vDY;
        uB_Value vValue;  // wheel delta or scale span
        uB_Bool bModifierActive;
        GUIKeyIdentifier_t eKey;
        uB_UInt uiKeyContent;
        uB_UInt uiModifiers;
        CGUIEvent* pkEvent;
    };

    CGUIEventHandler();
    CGUIEventHandler(const CGUIEventHandler&);
    CGUIEventHandler& operator=(const CGUIEventHandler&);

    // The chain rule; true when an object took the callback.
    uB_Bool OfferAlongChain(CGUIObject* pkStart, Filter_t eFilter, Callback_t eCallback, const CallbackArgs_t& rkArgs);
    static uB_Bool PassesFilter(const CGUIObject* pkObject, Filter_t eFilter);
    // The root's hit test at the current position; null without a root.
    CGUIObject* HitTest(uB_Value vX, uB_Value vY) const;
    // Left and top edges inside; an object without area contains nothing.
    static uB_Bool IsInsideAbsRect(const CGUIObject* pkObject, uB_Value vX, uB_Value vY);
    static void Invalidate(CGUIObject* pkObject);
    uB_UInt Now() const;

    void HandleKeyDown(const CGUIEvent* pkEvent);
    void HandleKeyUp(const CGUIEvent* pkEvent);
    void HandleChar(const CGUIEvent* pkEvent);
    void HandleButtonDown(const CGUIEvent* pkEvent);
    void HandleButtonUp(const CGUIEvent* pkEvent);
    void HandleMouseMove();
    void HandleMouseWheel(const CGUIEvent* pkEvent);
    void HandleGesture(const CGUIEvent* pkEvent);
    void HandleLongClick();
    // Releases the pressed object and remembers its ID for HandleModalEvents.
    void ReleasePressedObject();
    // The pressed object becomes the focussed one (keys that press), remembering its ID.
    void PressFocussedObject();

    CGUIObject* m_pkFormerlyUnderMouseObject;
    CGUIObject* m_pkFocussedObject;
    CGUIObject* m_pkHighlightedObject;
    CGUIObject* m_pkPressedObject;
    CGUIObject* m_pkOriginallyPressedObject;
    ObjectHandle_t m_ePressedObjectID;
    CGUIObject* m_pkDraggedObject;
    CGUIObject* m_pkObjectUnderMousePointer;
    uB_TListDoubleLinked<CGUICompositeObject*> m_kModalDialogList;
    uB_TListDoubleLinked<const CGUICompositeObject*> m_kModalDialogExceptionList;
    uB_Bool m_bLeftButtonPressed;
    uB_Bool m_bRightButtonPressed;
    uB_Int m_iOldMouseX;
    uB_Int m_iOldMouseY;
    uB_Bool m_bMouseUsed;
    uB_Bool m_bDisableEventHandling;
    CGUIObject* m_pkTempObject;
    CGUIEvent* m_pkEvent;
    uB_UInt m_uiScrollModifiers;
    uB_TListDoubleLinked<CGUIObject*> m_kListOfObjectsToFocus;
    CGUIObject* m_pkTempFocussedObject;
    CGUIObject* m_pkFormerlyFocussedObject;
    uB_Int m_iDragStartX;
    uB_Int m_iDragStartY;
    uB_Int m_iDragThreshold;
    uB_Int m_iCurXPos;
    uB_Int m_iCurYPos;
    uB_Value m_vCurXPos;
    uB_Value m_vCurYPos;
    uB_Bool m_bHighlightingDisabled;
    uB_Bool m_bIsDragging;
    uB_UInt m_uiLastClickTime;
    uB_UInt m_uiDoubleClickTime;
    uB_UInt m_uiLastButtonDownTime;
    uB_UInt m_uiLongClickTime;
    uB_Bool m_bLongClickGenerated;
    CGUIObject* m_pkLastClickedObject;
    uB_Bool m_bForceDoButtonUpToPressedObject;
    uB_Bool m_bIgnorePressedObjectRect;
    uB_Bool m_bDragAndClick;
};

#endif
