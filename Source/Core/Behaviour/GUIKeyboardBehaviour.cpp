// CGUIKeyboardBehaviour: choosing the target, turning the key code into a key-down or a character, the stream record.
#include "Behaviour/GUIKeyboardBehaviour.h"

#include "Control/GUIEdit.h"
#include "GUIBehaviourClassID.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

namespace
{
// Stream tag under which the key code is written and read as a hex value.
const uB_Char* const cpcKeyCode = "KeyCode";

// The editing keys that arrive as key-downs; every other code is typed as a character.
const struct
{
    uB_UInt uiCode;
    GUIKeyIdentifier_t eKey;
} akEditingKeys[] = {
    {8, GK_BACKSPACE}, {13, GK_ACTION}, {127, GK_DELETE}, {0x2190, GK_LEFT}, {0x2192, GK_RIGHT},
};
}  // namespace

// Passing NO_HANDLE as the target makes each key go to whichever object has the focus when the key
// is sent. Otherwise the key goes to that object, looked up under the root at that time.
CGUIKeyboardBehaviour::CGUIKeyboardBehaviour(uB_UInt uiKeyCode, ObjectHandle_t eTargetObject)
    : CGUIBehaviourDecorator(nullptr), m_eTargetObject(eTargetObject), m_uiKeyCode(uiKeyCode)
{
    SetXMLTag("GUIKeyboardBehaviour");
}

CGUIKeyboardBehaviour::~CGUIKeyboardBehaviour() {}

// Uses the target stored at construction, so NO_HANDLE here also means the focused object.
void CGUIKeyboardBehaviour::HandleKey(uB_UInt uiKeyCode) { HandleKey(m_eTargetObject, uiKeyCode); }

void CGUIKeyboardBehaviour::HandleKey(ObjectHandle_t eTargetObject, uB_UInt uiKeyCode)
{
    // An explicit handle is looked up under the root on every call, so an object created or
    // removed later is found or missed accordingly.
    CGUIObject* pkTarget = eTargetObject != NO_HANDLE
                               ? FindObjectUnderRoot(eTargetObject)
                               : CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // With no object found, or no focused object, the key is dropped after the warning.
    if (pkTarget == nullptr)
    {
        GUI_LOG_WARNING("CGUIKeyboard::HandleKey: No target object found with ID " +
                        uB_String(static_cast<uB_Int>(eTargetObject)) + "\n");
        return;
    }
    // Other objects may take keys too; they get the key all the same.
    if (dynamic_cast<CGUIEdit*>(pkTarget) == nullptr)
    {
        GUI_LOG_WARNING("CGUIKeyboard::HandleKey: Target object (ID: " +
                        uB_String(static_cast<uB_Int>(pkTarget->GetID())) + ") is not of type CGUIEdit \n");
    }
    SendKeyCode(*pkTarget, uiKeyCode);
}

// Linear search of the editing-key table. For example, 8 becomes DoKeyDown(GK_BACKSPACE, 0), while
// 65 matches no entry and becomes DoChar(65, GK_NONE, 0).
void CGUIKeyboardBehaviour::SendKeyCode(CGUIObject& rkTarget, uB_UInt uiKeyCode)
{
    for (const auto& kEditing : akEditingKeys)
    {
        if (kEditing.uiCode == uiKeyCode)
        {
            rkTarget.DoKeyDown(kEditing.eKey, 0);
            return;
        }
    }
    rkTarget.DoChar(uiKeyCode, GK_NONE, 0);
}

uB_Bool CGUIKeyboardBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    // The stored key is sent on every click; returning false reports the click as not consumed.
    HandleKey(m_uiKeyCode);
    return false;
}

uB_Bool CGUIKeyboardBehaviour::DoButtonUp(const uB_Value&, const uB_Value&)
{
    const CGUIObject* pkPressed = CGUIComponentManager::GetInstance().GetEventHandler().GetPressedObject();
    // A release sends the key only when the pressed object is not this behaviour's own object, for
    // example a press elsewhere that is released here.
    if (pkPressed != GetAssociatedObject())
        HandleKey(m_uiKeyCode);
    return false;
}

CGUIBehaviourDecorator* CGUIKeyboardBehaviour::Clone() const
{
    // The copy starts with no wrapped decorator, as every constructor does.
    return new CGUIKeyboardBehaviour(m_uiKeyCode, m_eTargetObject);
}

void CGUIKeyboardBehaviour::ReadFromStream()
{
    ReadStreamingHeader(KEYBOARD_BEHAVIOUR_CLASS_VERSION, 0);
    // Read as hex to match WriteHex below; this field must stay the only payload after the header,
    // in the same order as the writer.
    m_uiKeyCode = CGUIStreamReader::GetInstance().ReadHex(cpcKeyCode);
}

void CGUIKeyboardBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_KEYBOARD, KEYBOARD_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteHex(m_uiKeyCode, cpcKeyCode);
    WriteStreamingFooter(bWriteClassID);
}
