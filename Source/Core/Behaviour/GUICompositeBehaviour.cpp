// CGUICompositeBehaviour: members, their dispatch and their stream record.
#include "Behaviour/GUICompositeBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "uB_TSafeIterator.h"

#include <vector>

// Stream field name for the member count, written before the members.
const uB_Char* const CGUICompositeBehaviour::XMLTAG_NUMBER_OF_BEHAVIOURS = "NumberOfBehaviours";

CGUICompositeBehaviour::CGUICompositeBehaviour(CGUIObject* pkObject) : CGUIBehaviourDecorator(pkObject)
{
    SetXMLTag("GUICompositeBehaviour");
}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    // Members are only detached through RemoveBehaviour, with their parent cleared; nothing in
    // this file deletes them.
    RemoveAllBehaviours();
}

void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pBehaviour, uB_Bool bAtFront)
{
    // Null, an existing member, this composite or any composite above it is refused without
    // notice; for example, if A holds B, B.AddBehaviour(A) walks B then A and returns.
    if (pBehaviour == nullptr || m_Behaviours.Contains(pBehaviour))
        return;
    // A composite inside itself would make the walk and the object look-up endless.
    for (const CGUIBehaviourDecorator* pk = this; pk != nullptr; pk = pk->m_pkParent)
    {
        if (pk == pBehaviour)
            return;
    }
    // Dispatch walks the list in order, so bAtFront decides who sees an event first and who may
    // stop it for the rest.
    if (bAtFront)
        m_Behaviours.Add(pBehaviour);
    else
        m_Behaviours.AddAtEnd(pBehaviour);
    // Takes it out of a previous composite or off its object.
    pBehaviour->SetParentBehaviour(this);
}

void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pBehaviour)
{
    // The parent is cleared only when the behaviour was a member, so removing a stranger leaves it
    // attached wherever it is.
    if (pBehaviour != nullptr && m_Behaviours.Remove(pBehaviour))
        pBehaviour->SetParentBehaviour(nullptr);
}

void CGUICompositeBehaviour::RemoveAllBehaviours()
{
    CGUIBehaviourDecorator* pkMember = nullptr;
    // Takes the first member until none is left instead of iterating, so removal never runs under
    // an iterator.
    while (m_Behaviours.GetFirst(pkMember))
        RemoveBehaviour(pkMember);
}

void CGUICompositeBehaviour::CopyBehaviours(const CGUICompositeBehaviour& rSource)
{
    // Cloned first, so that copying a composite into itself sees only the original members.
    std::vector<CGUIBehaviourDecorator*> akClones;
    // Appends to the current members without clearing them; operator= clears first.
    akClones.reserve(rSource.m_Behaviours.GetQuantity());
    for (uB_TIterator<CGUIBehaviourDecorator*> kIter = rSource.m_Behaviours.GetBegin(); kIter.IsValid(); ++kIter)
        akClones.push_back((*kIter)->Clone());
    for (CGUIBehaviourDecorator* pkClone : akClones)
        AddBehaviour(pkClone, false);
}

CGUICompositeBehaviour& CGUICompositeBehaviour::operator=(const CGUICompositeBehaviour& rSource)
{
    // Self-assignment is skipped, as it would otherwise detach the members before copying them.
    if (&rSource != this)
    {
        RemoveAllBehaviours();
        CopyBehaviours(rSource);
    }
    return *this;
}

CGUIBehaviourDecorator* CGUICompositeBehaviour::Clone() const
{
    CGUICompositeBehaviour* pkClone = new CGUICompositeBehaviour();
    // Each member is cloned through its own Clone, so the copy holds no member of the original.
    pkClone->CopyBehaviours(*this);
    return pkClone;
}

uB_Bool CGUICompositeBehaviour::IsCompositeBehaviour() const
{
    return true;
}

void CGUICompositeBehaviour::ReadFromStream()
{
    // The old members are dropped before anything is read.
    RemoveAllBehaviours();
    ReadStreamingHeader(COMPOSITE_BEHAVIOUR_CLASS_VERSION, 0);
    const uB_Int iCount = CGUIStreamReader::GetInstance().ReadInt(XMLTAG_NUMBER_OF_BEHAVIOURS);
    // Each member is read from the stream before the next, so a false count ends at the stream's end.
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // A null result from the factory is refused by AddBehaviour, and a negative count reads no
    // member.
    for (uB_Int i = 0; i < iCount; ++i)
        AddBehaviour(rkFactories.LoadBehaviourFromStream(), false);
}

void CGUICompositeBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_COMPOSITE, COMPOSITE_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The count is written before the members, each with its own record from WriteBehaviourToFile,
    // in the order ReadFromStream adds them at the end.
    rkWriter.WriteInt(static_cast<uB_Int>(m_Behaviours.GetQuantity()), XMLTAG_NUMBER_OF_BEHAVIOURS);
    for (uB_TIterator<CGUIBehaviourDecorator*> kIter = m_Behaviours.GetBegin(); kIter.IsValid(); ++kIter)
        rkWriter.WriteBehaviourToFile(*kIter);
    WriteStreamingFooter(bWriteClassID);
}

template <class Call>
uB_Bool CGUICompositeBehaviour::Dispatch(Call kCall, uB_Bool bStopOnTrue)
{
    // A member may destroy the composite (by deleting its object), or a dispatch of the same
    // composite may run inside this one; the watch covers both.
    CDeletionWatch kWatch(*this);
    // The result is that of the last member called: with bStopOnTrue the first true, otherwise the
    // last member's; example: members A false, B true, C, with stop, A and B run, C is skipped and
    // true comes back.
    uB_Bool bResult = false;
    // The safe iterator steps over members removed during a call; a removed one is not called.
    uB_TSafeIterator<CGUIBehaviourDecorator*> kIter = m_Behaviours.GetBeginSafe();
    // The current slot is invalid when its member was removed during a call while later ones
    // remain, so the walk goes on as long as either is valid.
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
        {
            bResult = kCall(*kIter);
            // After deletion the loop leaves at once and only the local result is returned; no
            // member of this object is read.
            if (kWatch.IsDeleted() || (bResult && bStopOnTrue))
                break;
        }
        ++kIter;
    }
    return bResult;
}

uB_Bool CGUICompositeBehaviour::DoClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    // Input, focus moves and value changes stop at the first member that reports the event
    // handled.
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoClick(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoLongClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoLongClick(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoDoubleClick(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoDoubleClick(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoButtonDown(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoButtonDown(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoButtonUp(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoButtonUp(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoDrag(const uB_Value& vDeltaX, const uB_Value& vDeltaY, const uB_Value& vAbsX,
                                       const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoDrag(vDeltaX, vDeltaY, vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoDragEnd(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoDragEnd(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoMouseEnter(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoMouseEnter(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoMouseLeave(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoMouseLeave(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::DoMouseMove(const uB_Value& vAbsX, const uB_Value& vAbsY)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoMouseMove(vAbsX, vAbsY); }, true);
}

uB_Bool CGUICompositeBehaviour::FocusPrevious(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->FocusPrevious(pRefObj, bSubTreeOfRefObjDone); },
                    true);
}

uB_Bool CGUICompositeBehaviour::FocusNext(CGUIObject* pRefObj, const uB_Bool& bSubTreeOfRefObjDone)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->FocusNext(pRefObj, bSubTreeOfRefObjDone); },
                    true);
}

void CGUICompositeBehaviour::GetFocus()
{
    // The comma gives false after each call, so every member gets the notification and none stops
    // the rest.
    Dispatch([](CGUIBehaviourDecorator* pk) { return pk->GetFocus(), false; }, false);
}

void CGUICompositeBehaviour::LoseFocus()
{
    Dispatch([](CGUIBehaviourDecorator* pk) { return pk->LoseFocus(), false; }, false);
}

uB_Bool CGUICompositeBehaviour::Decrease()
{
    return Dispatch([](CGUIBehaviourDecorator* pk) { return pk->Decrease(); }, true);
}

uB_Bool CGUICompositeBehaviour::Increase()
{
    return Dispatch([](CGUIBehaviourDecorator* pk) { return pk->Increase(); }, true);
}

uB_Bool CGUICompositeBehaviour::DoKeyDown(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoKeyDown(eKeyIdentifier, uiModifiers); }, true);
}

uB_Bool CGUICompositeBehaviour::DoKeyUp(const GUIKeyIdentifier_t& eKeyIdentifier, const uB_UInt& uiModifiers)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoKeyUp(eKeyIdentifier, uiModifiers); }, true);
}

uB_Bool CGUICompositeBehaviour::DoChar(const uB_UInt& uiKey, const GUIKeyIdentifier_t& eKeyIdentifier,
                                       const uB_UInt& uiModifiers)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoChar(uiKey, eKeyIdentifier, uiModifiers); },
                    true);
}

uB_Bool CGUICompositeBehaviour::DoScroll(const uB_Value& vAbsX, const uB_Value& vAbsY, const uB_Value& vDelta,
                                         const uB_Bool& bModifierActive)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoScroll(vAbsX, vAbsY, vDelta, bModifierActive); },
                    true);
}

uB_Bool CGUICompositeBehaviour::DoUserEvent(CGUIEvent* pEvent)
{
    // The event pointer goes unchanged to each member in turn until one returns true.
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoUserEvent(pEvent); }, true);
}

uB_Bool CGUICompositeBehaviour::DoScale(const uB_Value& vScale)
{
    return Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->DoScale(vScale); }, true);
}

void CGUICompositeBehaviour::OnCreate()
{
    // Lifecycle notifications reach every member the same way.
    Dispatch([](CGUIBehaviourDecorator* pk) { return pk->OnCreate(), false; }, false);
}

void CGUICompositeBehaviour::OnDelete()
{
    Dispatch([](CGUIBehaviourDecorator* pk) { return pk->OnDelete(), false; }, false);
}

void CGUICompositeBehaviour::OnShow()
{
    Dispatch([](CGUIBehaviourDecorator* pk) { return pk->OnShow(), false; }, false);
}

void CGUICompositeBehaviour::OnHide()
{
    Dispatch([](CGUIBehaviourDecorator* pk) { return pk->OnHide(), false; }, false);
}

void CGUICompositeBehaviour::OnDataPool(const DataPoolResource_t& eID)
{
    // The resource id is passed on to every member.
    Dispatch([&](CGUIBehaviourDecorator* pk) { return pk->OnDataPool(eID), false; }, false);
}
