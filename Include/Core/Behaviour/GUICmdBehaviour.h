// CGUICmdBehaviour: the base of the behaviours that turn an object's events into queued commands.
#ifndef GUICMDBEHAVIOUR_H
#define GUICMDBEHAVIOUR_H

#include "Command/GUICommand.h"
#include "GUIBehaviourDecorator.h"

// The event types, one per callback; streamed as signed integers. Mouse moves and user events
// have a type but never raise it: they come too often to run commands.
enum BehaviourType_t : uB_Int
{
    BT_CLICK = 0,
    BT_LONG_CLICK = 1,
    BT_DOUBLE_CLICK = 2,
    BT_BUTTON_DOWN = 3,
    BT_BUTTON_UP = 4,
    BT_FOCUS_PREVIOUS = 5,
    BT_FOCUS_NEXT = 6,
    BT_DECREASE = 7,
    BT_INCREASE = 8,
    BT_DRAG = 9,
    BT_MOUSE_ENTER = 10,
    BT_MOUSE_LEAVE = 11,
    BT_MOUSE_MOVE = 12,
    BT_WHEEL_UP = 13,
    BT_WHEEL_DOWN = 14,
    BT_USER_EVENT = 15,
    BT_KEY_DOWN = 16,
    BT_KEY_UP = 17,
    BT_CHAR = 18,
    BT_GETFOCUS = 19,
    BT_LOSEFOCUS = 20,
    BT_DRAGEND = 21,
    BT_ONCREATE = 22,
    BT_ONDELETE = 23,
    BT_ONSHOW = 24,
    BT_ONHIDE = 25,
    BT_SCALE = 26,
    BT_ONDATAPOOL = 27,
    BT_DUMMY = 28
};

// Every callback passes its event type to ExecuteCommand and returns false: the object and its
// parents see the event as if no behaviour were attached. Commands are only queued with the
// command handler, never run inside the callback. Main thread only.
class CGUICmdBehaviour : public CGUIBehaviourDecorator
{
public:
    ~CGUICmdBehaviour() override;

    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoLongClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                   const uB_Value& vAbsY) override;
    uB_Bool DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseEnter(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool DoMouseLeave(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    uB_Bool FocusPrevious(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone) override;
    uB_Bool FocusNext(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone) override;
    void GetFocus() override;
    void LoseFocus() override;
    uB_Bool Decrease() override;
    uB_Bool Increase() override;
    uB_Bool DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers) override;
    uB_Bool DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                   const uB_UInt& uiModifiers) override;
    // A negative delta is BT_WHEEL_UP, 0 or more BT_WHEEL_DOWN.
    uB_Bool DoScroll(const uB_Value& vAbsX, const uB_Value& vAbsY, const uB_Value& vDelta,
                     const uB_Bool& bModifierActive) override;
    uB_Bool DoScale(const uB_Value& vScale) override;
    void OnCreate() override;
    void OnDelete() override;
    void OnShow() override;
    void OnHide() override;
    void OnDataPool(const DataPoolResource_t& eID) override;

    virtual void ExecuteCommand(const BehaviourType_t& eFromBehaviour) = 0;

protected:
    // Detached, with the tag that names the class's group in streams.
    explicit CGUICmdBehaviour(const uB_Char* pcXMLTag);

    // Queues a further reference with the command handler; an empty pointer queues nothing.
    static void QueueCommand(const CGUICommandPtr& pkCommand);
    // A command as its own group; an empty pointer as the empty group with class ID 0.
    static void WriteCommand(const CGUICommandPtr& pkCommand);
    // The command read from the stream, or an empty pointer for class ID 0.
    static CGUICommandPtr ReadCommand();

private:
    CGUICmdBehaviour(const CGUICmdBehaviour&);
    CGUICmdBehaviour& operator=(const CGUICmdBehaviour&);
};

#endif
