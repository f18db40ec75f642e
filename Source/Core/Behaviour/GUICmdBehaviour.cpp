// CGUICmdBehaviour: each event callback mapped to its event type, and the command helpers of the command behaviours.
#include "Behaviour/GUICmdBehaviour.h"

#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIStreamWriter.h"

CGUICmdBehaviour::CGUICmdBehaviour(const uB_Char* pcXMLTag) : CGUIBehaviourDecorator(nullptr)
{
    // Takes the XML tag from the caller and starts with no object.
    SetXMLTag(pcXMLTag);
}

CGUICmdBehaviour::~CGUICmdBehaviour() {}

uB_Bool CGUICmdBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    // Each callback here passes its own event type to ExecuteCommand and returns false, so the
    // event is never reported as handled and a composite moves on to its next member.
    ExecuteCommand(BT_CLICK);
    return false;
}

uB_Bool CGUICmdBehaviour::DoLongClick(const uB_Value&, const uB_Value&)
{
    ExecuteCommand(BT_LONG_CLICK);
    return false;
}

uB_Bool CGUICmdBehaviour::DoDoubleClick(const uB_Value&, const uB_Value&)
{
    ExecuteCommand(BT_DOUBLE_CLICK);
    return false;
}

uB_Bool CGUICmdBehaviour::DoButtonDown(const uB_Value&, const uB_Value&)
{
    ExecuteCommand(BT_BUTTON_DOWN);
    return false;
}

uB_Bool CGUICmdBehaviour::DoButtonUp(const uB_Value&, const uB_Value&)
{
    ExecuteCommand(BT_BUTTON_UP);
    return false;
}

uB_Bool CGUICmdBehaviour::DoDrag(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&)
{
    ExecuteCommand(BT_DRAG);
    return false;
}

uB_Bool CGUICmdBehaviour::DoDragEnd(const uB_Value&, const uB_Value&)
{
    ExecuteCommand(BT_DRAGEND);
    return false;
}

uB_Bool CGUICmdBehaviour::DoMouseEnter(const uB_Value&, const uB_Value&)
{
    ExecuteCommand(BT_MOUSE_ENTER);
    return false;
}

uB_Bool CGUICmdBehaviour::DoMouseLeave(const uB_Value&, const uB_Value&)
{
    ExecuteCommand(BT_MOUSE_LEAVE);
    return false;
}

uB_Bool CGUICmdBehaviour::FocusPrevious(CGUIObject*, const uB_Bool&)
{
    // The reference object and flag are ignored; only the event type reaches ExecuteCommand.
    ExecuteCommand(BT_FOCUS_PREVIOUS);
    return false;
}

uB_Bool CGUICmdBehaviour::FocusNext(CGUIObject*, const uB_Bool&)
{
    ExecuteCommand(BT_FOCUS_NEXT);
    return false;
}

void CGUICmdBehaviour::GetFocus()
{
    // Focus and lifecycle notifications return nothing, so only the command is triggered.
    ExecuteCommand(BT_GETFOCUS);
}

void CGUICmdBehaviour::LoseFocus()
{
    ExecuteCommand(BT_LOSEFOCUS);
}

uB_Bool CGUICmdBehaviour::Decrease()
{
    ExecuteCommand(BT_DECREASE);
    return false;
}

uB_Bool CGUICmdBehaviour::Increase()
{
    ExecuteCommand(BT_INCREASE);
    return false;
}

uB_Bool CGUICmdBehaviour::DoKeyDown(const GUIKeyIdentifier_t&, const uB_UInt&)
{
    ExecuteCommand(BT_KEY_DOWN);
    return false;
}

uB_Bool CGUICmdBehaviour::DoKeyUp(const GUIKeyIdentifier_t&, const uB_UInt&)
{
    ExecuteCommand(BT_KEY_UP);
    return false;
}

uB_Bool CGUICmdBehaviour::DoChar(const uB_UInt&, const GUIKeyIdentifier_t&, const uB_UInt&)
{
    ExecuteCommand(BT_CHAR);
    return false;
}

uB_Bool CGUICmdBehaviour::DoScroll(const uB_Value&, const uB_Value&, const uB_Value& vDelta, const uB_Bool&)
{
    // The sign of the delta picks the type: -1 gives BT_WHEEL_UP, while 0 and any positive delta
    // give BT_WHEEL_DOWN; position and modifier are dropped.
    ExecuteCommand(vDelta < 0.0f ? BT_WHEEL_UP : BT_WHEEL_DOWN);
    return false;
}

uB_Bool CGUICmdBehaviour::DoScale(const uB_Value&)
{
    ExecuteCommand(BT_SCALE);
    return false;
}

void CGUICmdBehaviour::OnCreate()
{
    ExecuteCommand(BT_ONCREATE);
}

void CGUICmdBehaviour::OnDelete()
{
    ExecuteCommand(BT_ONDELETE);
}

void CGUICmdBehaviour::OnShow()
{
    ExecuteCommand(BT_ONSHOW);
}

void CGUICmdBehaviour::OnHide()
{
    ExecuteCommand(BT_ONHIDE);
}

void CGUICmdBehaviour::OnDataPool(const DataPoolResource_t&)
{
    // The resource id is dropped, so ExecuteCommand learns only that some data pool notification
    // arrived.
    ExecuteCommand(BT_ONDATAPOOL);
}

void CGUICmdBehaviour::QueueCommand(const CGUICommandPtr& pkCommand)
{
    // An empty pointer is skipped; any other command goes to the command handler's Execute.
    if (pkCommand)
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
}

void CGUICmdBehaviour::WriteCommand(const CGUICommandPtr& pkCommand)
{
    // WriteCommand and ReadCommand must sit at matching places in a subclass's write and read
    // order, since the command record is given no field name here.
    CGUIStreamWriter::GetInstance().WriteCommandToFile(pkCommand);
}

CGUICommandPtr CGUICmdBehaviour::ReadCommand()
{
    // Whatever command the factory manager builds from the stream is returned as is.
    return CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
}
