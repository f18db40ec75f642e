// CGUIBehaviour: the default callbacks, which take no event and do nothing.
#include "GUIBehaviour.h"

// Tag names for a behaviour's class ID and for a count of behaviours in streamed data.
const uB_Char* const CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID = "BehaviourClassID";
const uB_Char* const CGUIBehaviour::XMLTAG_BEHAVIOURCOUNT = "BehaviourCount";

CGUIBehaviour::~CGUIBehaviour() {}

// Each event handler here returns false, reporting the event as not handled, so a subclass
// overrides only the events it reacts to.
uB_Bool CGUIBehaviour::DoClick(const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoLongClick(const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoDoubleClick(const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoButtonDown(const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoButtonUp(const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoDrag(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoDragEnd(const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoMouseEnter(const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoMouseLeave(const uB_Value&, const uB_Value&) { return false; }
uB_Bool CGUIBehaviour::DoMouseMove(const uB_Value&, const uB_Value&) { return false; }
// Focus moves return false too, so the base reports no focus change.
uB_Bool CGUIBehaviour::FocusPrevious(CGUIObject*, const uB_Bool&) { return false; }
uB_Bool CGUIBehaviour::FocusNext(CGUIObject*, const uB_Bool&) { return false; }
// Gaining or losing focus has no default effect.
void CGUIBehaviour::GetFocus() {}
void CGUIBehaviour::LoseFocus() {}
// Decrease and Increase return false like the other bool handlers of the base.
uB_Bool CGUIBehaviour::Decrease() { return false; }
uB_Bool CGUIBehaviour::Increase() { return false; }
uB_Bool CGUIBehaviour::DoKeyDown(const GUIKeyIdentifier_t&, const uB_UInt&) { return false; }
uB_Bool CGUIBehaviour::DoKeyUp(const GUIKeyIdentifier_t&, const uB_UInt&) { return false; }
uB_Bool CGUIBehaviour::DoChar(const uB_UInt&, const GUIKeyIdentifier_t&, const uB_UInt&) { return false; }
uB_Bool CGUIBehaviour::DoScroll(const uB_Value&, const uB_Value&, const uB_Value&, const uB_Bool&) { return false; }
uB_Bool CGUIBehaviour::DoUserEvent(CGUIEvent*) { return false; }
uB_Bool CGUIBehaviour::DoScale(const uB_Value&) { return false; }
// Lifecycle and data-pool notifications have empty bodies, so a behaviour that ignores them needs
// no override.
void CGUIBehaviour::OnCreate() {}
void CGUIBehaviour::OnDelete() {}
void CGUIBehaviour::OnShow() {}
void CGUIBehaviour::OnHide() {}
void CGUIBehaviour::OnDataPool(const DataPoolResource_t&) {}
