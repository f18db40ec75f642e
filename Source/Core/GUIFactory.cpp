// CGUIFactory: the descriptor catalogue and the create operations that create nothing.
#include "GUIFactory.h"

namespace
{
// Keeps six lists of descriptors, one each for controls, behaviours, commands, layouters, text
// types and animations, and offers create operations that return null for every ID. The manager
// asks each factory in turn and moves on when the answer is null, so this factory on its own
// creates nothing. The three templates share the list work: Register appends, Unregister removes
// by m_iID, and AppendTo copies a list out to a caller.
template <class Descriptor>
uB_Bool Register(uB_TArray<Descriptor>& rkVector, const Descriptor& kDescriptor)
{
    rkVector.AddElement(kDescriptor, true);
    return true;
}

// The descriptors are plain records, so the kept prefix survives the byte copy of the resize.
template <class Descriptor>
void Unregister(uB_TArray<Descriptor>& rkVector, uB_Int iID)
{
    const uB_UInt uiCount = rkVector.GetQuantity();
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        // Only the first descriptor with a matching ID is removed, so a duplicate ID registered
        // twice needs two calls; an ID that is absent leaves the list unchanged.
        if (rkVector[i].m_iID != iID)
            continue;
        // The last descriptor fills the gap instead of shifting the rest, so order is not kept:
        // removing A from [A, B, C] leaves [C, B].
        if (i != uiCount - 1)
            rkVector[i] = rkVector[uiCount - 1];
        rkVector.SetQuantity(uiCount - 1, true);
        return;
    }
}

template <class Descriptor>
void AppendTo(const uB_TArray<Descriptor>& rkFrom, uB_TArray<Descriptor>& rkTo)
{
    const uB_UInt uiCount = rkFrom.GetQuantity();
    // An empty source leaves the target untouched, with no resize.
    if (uiCount == 0)
        return;
    const uB_UInt uiOld = rkTo.GetQuantity();
    // The target keeps what it already held; the copies go after its old count, so a caller
    // wanting only this list must pass an empty one.
    rkTo.SetQuantity(uiOld + uiCount, true);
    for (uB_UInt i = 0; i < uiCount; ++i)
        rkTo[uiOld + i] = rkFrom[i];
}
}  // namespace

CGUIFactory::CGUIFactory() {}

// The descriptor lists are emptied on destruction through the same path as an explicit Clear.
CGUIFactory::~CGUIFactory() { Clear(); }

// Every create operation returns null for any ID.
CGUIObject* CGUIFactory::CreateControl(const ControlClassID_t&) { return nullptr; }
CGUILayouter* CGUIFactory::CreateLayouter(const LayouterClassID_t&) { return nullptr; }
CGUIBehaviourDecorator* CGUIFactory::CreateBehaviour(const BehaviourClassID_t&) { return nullptr; }
CGUICommand* CGUIFactory::CreateCommand(const CommandClassID_t&) { return nullptr; }
CGUIText* CGUIFactory::CreateText(const TextTypeID_t&) { return nullptr; }
CGUIAnimation* CGUIFactory::CreateAnimation(const AnimationType_t&) { return nullptr; }

// Always reports success; the ID is not checked against those already registered, so duplicates
// are kept.
uB_Bool CGUIFactory::RegisterControl(ControlDescriptor kDescriptor) { return Register(m_kControlVector, kDescriptor); }
uB_Bool CGUIFactory::RegisterBehaviour(BehaviourDescriptor kDescriptor)
{
    return Register(m_kBehaviourVector, kDescriptor);
}
uB_Bool CGUIFactory::RegisterCommand(CommandDescriptor kDescriptor) { return Register(m_kCommandVector, kDescriptor); }
uB_Bool CGUIFactory::RegisterLayouter(LayouterDescriptor kDescriptor)
{
    return Register(m_kLayouterVector, kDescriptor);
}
uB_Bool CGUIFactory::RegisterText(TextTypeDescriptor kDescriptor) { return Register(m_kTextTypeVector, kDescriptor); }
uB_Bool CGUIFactory::RegisterAnimation(AnimationDescriptor kDescriptor)
{
    return Register(m_kAnimationVector, kDescriptor);
}

// Removes at most one descriptor with this ID from the matching list.
void CGUIFactory::UnregisterControl(const uB_Int& iID) { Unregister(m_kControlVector, iID); }
void CGUIFactory::UnregisterBehaviour(const uB_Int& iID) { Unregister(m_kBehaviourVector, iID); }
void CGUIFactory::UnregisterCommand(const uB_Int& iID) { Unregister(m_kCommandVector, iID); }
void CGUIFactory::UnregisterLayouter(const uB_Int& iID) { Unregister(m_kLayouterVector, iID); }
void CGUIFactory::UnregisterText(const uB_Int& iID) { Unregister(m_kTextTypeVector, iID); }
void CGUIFactory::UnregisterAnimation(const uB_Int& iID) { Unregister(m_kAnimationVector, iID); }

// Each getter appends to the caller's vector and does not clear it first.
void CGUIFactory::GetControls(ControlVector& rkVector) const { AppendTo(m_kControlVector, rkVector); }
void CGUIFactory::GetBehaviours(BehaviourVector& rkVector) const { AppendTo(m_kBehaviourVector, rkVector); }
void CGUIFactory::GetCommands(CommandVector& rkVector) const { AppendTo(m_kCommandVector, rkVector); }
void CGUIFactory::GetLayouters(LayouterVector& rkVector) const { AppendTo(m_kLayouterVector, rkVector); }
void CGUIFactory::GetTextTypes(TextTypeVector& rkVector) const { AppendTo(m_kTextTypeVector, rkVector); }
void CGUIFactory::GetAnimations(AnimationVector& rkVector) const { AppendTo(m_kAnimationVector, rkVector); }

void CGUIFactory::Clear()
{
    // Sets all six lists to zero length.
    m_kBehaviourVector.SetQuantity(0, false);
    m_kCommandVector.SetQuantity(0, false);
    m_kControlVector.SetQuantity(0, false);
    m_kLayouterVector.SetQuantity(0, false);
    m_kTextTypeVector.SetQuantity(0, false);
    m_kAnimationVector.SetQuantity(0, false);
}
