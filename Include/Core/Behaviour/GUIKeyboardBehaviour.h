// CGUIKeyboardBehaviour: a key button that sends its key code to an edit object when clicked.
#ifndef GUIKEYBOARDBEHAVIOUR_H
#define GUIKEYBOARDBEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIObjectHandles.h"

// The editing codes (backspace 8, return 13, delete 127, arrows 0x2190 and 0x2192) arrive as
// key-downs, every other code as a character. The click is never taken, so the button still
// shows its own reaction.
class CGUIKeyboardBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr uB_UInt KEYBOARD_BEHAVIOUR_CLASS_VERSION = 1;

    // eTargetObject NO_HANDLE: the object focussed when the key is sent.
    CGUIKeyboardBehaviour(uB_UInt uiKeyCode, ObjectHandle_t eTargetObject);
    ~CGUIKeyboardBehaviour() override;

    uB_UInt GetKeyCode() const { return m_uiKeyCode; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }

    // Sends the key to the target object itself (not to its behaviour); the answer is ignored.
    void HandleKey(uB_UInt uiKeyCode);
    // The same for any target ID (NO_HANDLE: the focussed object), with the same warnings.
    static void HandleKey(ObjectHandle_t eTargetObject, uB_UInt uiKeyCode);
    // The key as a key-down for the editing codes, else as a character; no check of the target.
    static void SendKeyCode(CGUIObject& rkTarget, uB_UInt uiKeyCode);

    uB_Bool DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY) override;
    // A press that began on another key and ends here sends this key; a press on this key is
    // left to the click that follows.
    uB_Bool DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY) override;

    // Key code and target, attached to nothing.
    CGUIBehaviourDecorator* Clone() const override;

    // Only the key code is streamed; the target keeps its constructed value.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

private:
    CGUIKeyboardBehaviour(const CGUIKeyboardBehaviour&);
    CGUIKeyboardBehaviour& operator=(const CGUIKeyboardBehaviour&);

    ObjectHandle_t m_eTargetObject;
    uB_UInt m_uiKeyCode;
};

#endif
