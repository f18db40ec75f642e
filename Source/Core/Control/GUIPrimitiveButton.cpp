// CGUIPrimitiveButton: the state table, showing the state's child and the stream record.
#include "Control/GUIPrimitiveButton.h"

#include "Control/GUIBaseButton.h"
#include "Control/GUIText.h"
#include "GUIComponentManager.h"
#include "GUIControlClassID.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Serves both as the XML tag and as the name of the opening and closing comment tags of the stream
// record.
const uB_Char* const cpcPrimitiveButtonTag = "GUIPrimitiveButton";
// Passed as both current and minimum version, so only version 1 records load.
const uB_UInt cuiPrimitiveButtonClassVersion = 1;
// Message handed to CreateCentredLabel for a text ID it cannot resolve.
const uB_Char* const cpcInvalidTextID =
    "CGUIPrimitiveButton::CGUIPrimitiveButton: The given text ID is out of range.\n";
}  // namespace

CGUIPrimitiveButton::CGUIPrimitiveButton()
    : CGUICompositeObject()
{
    SetXMLTag(cpcPrimitiveButtonTag);
}

// Label from a literal string; unlike the text ID constructors, this one does not call
// SetButtonState.
CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                         const uB_Value& vWidth, const uB_Value& vHeight, const uB_String& kText,
                                         CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkCommandObject(pkCommand)
{
    SetXMLTag(cpcPrimitiveButtonTag);
    m_pkLabel = CGUIBaseButton::CreateCentredLabel(this, kText);
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect, const uB_String& kText,
                                         CGUICommandPtr pkCommand, const ObjectHandle_t& eID)
    : CGUIPrimitiveButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText,
                          pkCommand, eID)
{
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                         const uB_Value& vWidth, const uB_Value& vHeight,
                                         const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkCommandObject(pkCommand)
{
    SetXMLTag(cpcPrimitiveButtonTag);
    m_pkLabel = CGUIBaseButton::CreateCentredLabel(this, eTextID, cpcInvalidTextID);
    SetButtonState();
}

CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                         const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eID)
    : CGUIPrimitiveButton(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID,
                          pkCommand, eID)
{
}

// Created with zero size. The five handles name the children shown per state, and SetButtonState
// makes only the child for the current state visible.
CGUIPrimitiveButton::CGUIPrimitiveButton(CGUICompositeObject* pkParent, const uB_Value& vX, const uB_Value& vY,
                                         const TextResource_t& eTextID, CGUICommandPtr pkCommand,
                                         const ObjectHandle_t& eStandard, const ObjectHandle_t& ePressed,
                                         const ObjectHandle_t& eHighlighted, const ObjectHandle_t& eGrayedOut,
                                         const ObjectHandle_t& eFocused, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, 0, 0, eID),
      m_eBtnStandard(eStandard),
      m_eBtnPressed(ePressed),
      m_eBtnHighlighted(eHighlighted),
      m_eBtnGrayedOut(eGrayedOut),
      m_eBtnFocused(eFocused),
      m_pkCommandObject(pkCommand)
{
    SetXMLTag(cpcPrimitiveButtonTag);
    m_pkLabel = CGUIBaseButton::CreateCentredLabel(this, eTextID, cpcInvalidTextID);
    SetButtonState();
}

// Copies the five handles and builds a fresh centred label from the other's text; a source without
// label or text leaves this button without a label.
CGUIPrimitiveButton::CGUIPrimitiveButton(const CGUIPrimitiveButton& kOther)
    : CGUICompositeObject(kOther),
      m_eBtnStandard(kOther.m_eBtnStandard),
      m_eBtnPressed(kOther.m_eBtnPressed),
      m_eBtnHighlighted(kOther.m_eBtnHighlighted),
      m_eBtnGrayedOut(kOther.m_eBtnGrayedOut),
      m_eBtnFocused(kOther.m_eBtnFocused)
{
    const uB_String* pkText = kOther.m_pkLabel != nullptr ? kOther.m_pkLabel->GetText() : nullptr;
    if (pkText != nullptr)
        m_pkLabel = CGUIBaseButton::CreateCentredLabel(this, *pkText);
}

// Only the CGUIObject part, the handles and the label are assigned. The label is deep-copied and
// re-parented so each button owns and deletes its own.
CGUIPrimitiveButton& CGUIPrimitiveButton::operator=(const CGUIPrimitiveButton& kOther)
{
    if (this == &kOther)
        return *this;
    CGUIObject::operator=(kOther);
    m_eBtnStandard = kOther.m_eBtnStandard;
    m_eBtnPressed = kOther.m_eBtnPressed;
    m_eBtnHighlighted = kOther.m_eBtnHighlighted;
    m_eBtnGrayedOut = kOther.m_eBtnGrayedOut;
    m_eBtnFocused = kOther.m_eBtnFocused;
    delete m_pkLabel;
    m_pkLabel = nullptr;
    if (kOther.m_pkLabel != nullptr)
    {
        m_pkLabel = new CGUIText(*kOther.m_pkLabel);
        m_pkLabel->SetContainingObject(this);
    }
    return *this;
}

CGUIPrimitiveButton::~CGUIPrimitiveButton()
{
    // Children are removed before the label is deleted.
    RemoveAllChildren();
    delete m_pkLabel;
    m_pkLabel = nullptr;
}

void CGUIPrimitiveButton::SetButtonState()
{
    // Hiding a state child that holds the focus takes the focus away, and LoseFocus changes the
    // state and comes back here before that child is hidden: the inner call only notes the change,
    // and the children are shown again for the state in force once a pass ran undisturbed.
    if (m_bShowingStateChild)
    {
        m_bStateChangedMeanwhile = true;
        return;
    }
    struct StateChild_t
    {
        ButtonState_t eState;
        ObjectHandle_t eID;
    };
    m_bShowingStateChild = true;
    do
    {
        m_bStateChangedMeanwhile = false;
        // Each child is visible only when its entry's state matches. If one handle appears twice,
        // the later entry wins: when standard and focused name the same child, the focused entry
        // shows it again after the standard entry hid it.
        const StateChild_t akChildren[] = {
            {BUTTON_STATE_PRESSED, m_eBtnPressed},     {BUTTON_STATE_HIGHLIGHTED, m_eBtnHighlighted},
            {BUTTON_STATE_STANDARD, m_eBtnStandard},   {BUTTON_STATE_GRAYEDOUT, m_eBtnGrayedOut},
            {BUTTON_STATE_FOCUSED, m_eBtnFocused},
        };
        for (const StateChild_t& kChild : akChildren)
        {
            CGUIObject* pkChild = GetObjectByID(kChild.eID, false);
            // The button's own ID is no state child.
            if (pkChild == nullptr || pkChild == this)
                continue;
            pkChild->SetInvisible(kChild.eState != m_eButtonState);
        }
    } while (m_bStateChangedMeanwhile);
    m_bShowingStateChild = false;
}

void CGUIPrimitiveButton::SetHandles(const ObjectHandle_t& eStandard, const ObjectHandle_t& ePressed,
                                     const ObjectHandle_t& eHighlighted, const ObjectHandle_t& eGrayedOut,
                                     const ObjectHandle_t& eFocused)
{
    m_eBtnStandard = eStandard;
    m_eBtnPressed = ePressed;
    m_eBtnHighlighted = eHighlighted;
    m_eBtnGrayedOut = eGrayedOut;
    m_eBtnFocused = eFocused;
    SetButtonState();
}

void CGUIPrimitiveButton::GetHandles(ObjectHandle_t& eStandard, ObjectHandle_t& ePressed,
                                     ObjectHandle_t& eHighlighted, ObjectHandle_t& eGrayedOut,
                                     ObjectHandle_t& eFocused) const
{
    eStandard = m_eBtnStandard;
    ePressed = m_eBtnPressed;
    eHighlighted = m_eBtnHighlighted;
    eGrayedOut = m_eBtnGrayedOut;
    eFocused = m_eBtnFocused;
}

void CGUIPrimitiveButton::ChangeState(ButtonState_t eState)
{
    // Every state change goes through SetButtonState, which keeps the shown child in step.
    m_eButtonState = eState;
    SetButtonState();
}

uB_Bool CGUIPrimitiveButton::DoClick(const uB_Value&, const uB_Value&)
{
    // The click runs the command; false is returned, as from every other handler here.
    CGUIBaseButton::ExecuteCommand(m_pkCommandObject);
    return false;
}

uB_Bool CGUIPrimitiveButton::DoButtonDown(const uB_Value&, const uB_Value&)
{
    ChangeState(BUTTON_STATE_PRESSED);
    return false;
}

uB_Bool CGUIPrimitiveButton::DoButtonUp(const uB_Value&, const uB_Value&)
{
    // On release the button stays highlighted while the pointer is over it, otherwise it falls
    // back to standard.
    ChangeState(IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_STANDARD);
    return false;
}

uB_Bool CGUIPrimitiveButton::DoDrag(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&)
{
    return false;
}

uB_Bool CGUIPrimitiveButton::DoDragEnd(const uB_Value&, const uB_Value&)
{
    return false;
}

uB_Bool CGUIPrimitiveButton::DoMouseEnter(const uB_Value&, const uB_Value&)
{
    // Entering while still pressed keeps the pressed look.
    ChangeState(IsPressed() ? BUTTON_STATE_PRESSED : BUTTON_STATE_HIGHLIGHTED);
    return false;
}

uB_Bool CGUIPrimitiveButton::DoMouseLeave(const uB_Value&, const uB_Value&)
{
    // Leaving shows the focused look when the button holds the focus.
    ChangeState(IsFocussed() ? BUTTON_STATE_FOCUSED : BUTTON_STATE_STANDARD);
    return false;
}

uB_Bool CGUIPrimitiveButton::DoMouseMove(const uB_Value&, const uB_Value&)
{
    return false;
}

void CGUIPrimitiveButton::GetFocus()
{
    // Highlight takes precedence over focus.
    ChangeState(IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_FOCUSED);
}

void CGUIPrimitiveButton::LoseFocus()
{
    ChangeState(IsHighlighted() ? BUTTON_STATE_HIGHLIGHTED : BUTTON_STATE_STANDARD);
}

void CGUIPrimitiveButton::SetGrayedOut(const uB_Bool& bGrayOut)
{
    CGUICompositeObject::SetGrayedOut(bGrayOut);
    // Priority: grayed out, then highlighted, pressed, focused, and standard last.
    ButtonState_t eState = BUTTON_STATE_STANDARD;
    if (bGrayOut)
        eState = BUTTON_STATE_GRAYEDOUT;
    else if (IsHighlighted())
        eState = BUTTON_STATE_HIGHLIGHTED;
    else if (IsPressed())
        eState = BUTTON_STATE_PRESSED;
    else if (IsFocussed())
        eState = BUTTON_STATE_FOCUSED;
    ChangeState(eState);
}

uB_Bool CGUIPrimitiveButton::DoDraw()
{
    // Only the label is printed here; the state children are shown or hidden through
    // SetButtonState.
    if (m_pkLabel != nullptr)
        m_pkLabel->PrintText();
    return true;
}

void CGUIPrimitiveButton::ReadFromStream()
{
    // Children and label are cleared first because the record brings its own.
    RemoveAllChildren();
    delete m_pkLabel;
    m_pkLabel = nullptr;

    ReadStreamingHeader(cuiPrimitiveButtonClassVersion, cuiPrimitiveButtonClassVersion);
    CGUICompositeObject::ReadFromStream();
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    CGUIFactoryManager& rkFactory = CGUIComponentManager::GetInstance().GetFactoryManager();
    rkReader.DeleteCommentTag(cpcPrimitiveButtonTag);
    // Command and label are read before the handles, in the order WriteToStream writes them; a
    // loaded label is re-parented to this button.
    m_pkCommandObject = rkFactory.LoadCommandFromStream();
    m_pkLabel = rkFactory.LoadTextFromStream();
    if (m_pkLabel != nullptr)
        m_pkLabel->SetContainingObject(this);
    m_eBtnStandard = rkReader.ReadObjectID("Standard");
    m_eBtnPressed = rkReader.ReadObjectID("Pressed");
    m_eBtnHighlighted = rkReader.ReadObjectID("Highlighted");
    m_eBtnGrayedOut = rkReader.ReadObjectID("GrayedOut");
    m_eBtnFocused = rkReader.ReadObjectID("Focused");
    rkReader.DeleteCommentTag(uB_String("/") + cpcPrimitiveButtonTag);
    // After loading, the state is grayed out or standard, whatever it was before.
    ChangeState(IsGrayedOut() ? BUTTON_STATE_GRAYEDOUT : BUTTON_STATE_STANDARD);
}

void CGUIPrimitiveButton::WriteToStream(uB_Bool bWriteClassID)
{
    // Field order mirrors ReadFromStream, from the command and label through the five handles.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PRIMITIVE_BUTTON, cuiPrimitiveButtonClassVersion);
    CGUICompositeObject::WriteToStream(false);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag(cpcPrimitiveButtonTag);
    rkWriter.WriteCommandToFile(m_pkCommandObject);
    rkWriter.WriteTextToFile(m_pkLabel);
    rkWriter.WriteObjectID(m_eBtnStandard, "Standard");
    rkWriter.WriteObjectID(m_eBtnPressed, "Pressed");
    rkWriter.WriteObjectID(m_eBtnHighlighted, "Highlighted");
    rkWriter.WriteObjectID(m_eBtnGrayedOut, "GrayedOut");
    rkWriter.WriteObjectID(m_eBtnFocused, "Focused");
    rkWriter.WriteCommentTag(uB_String("/") + cpcPrimitiveButtonTag);
    WriteStreamingFooter(bWriteClassID);
}
