// CGUICompositeBehaviour: the child list of decorators and the hand-over between decorator and composite.
#include "Behaviour/GUICompositeBehaviour.h"

CGUICompositeBehaviour::CGUICompositeBehaviour(CGUIObject* pkObject) : CGUIBehaviourDecorator(pkObject) {}

CGUICompositeBehaviour::~CGUICompositeBehaviour()
{
    CGUIBehaviourDecorator* pkChild = nullptr;
    while (m_kBehaviourList.GetFirst(pkChild))
        RemoveBehaviour(pkChild);
}

void CGUICompositeBehaviour::AddBehaviour(CGUIBehaviourDecorator* pBehaviour, uB_Bool bAtFront)
{
    if (pBehaviour == nullptr || m_kBehaviourList.Contains(pBehaviour))
        return;
    if (bAtFront)
        m_kBehaviourList.Add(pBehaviour);
    else
        m_kBehaviourList.AddAtEnd(pBehaviour);
    pBehaviour->SetParentBehaviour(this);
}

void CGUICompositeBehaviour::RemoveBehaviour(CGUIBehaviourDecorator* pBehaviour)
{
    if (m_kBehaviourList.Remove(pBehaviour))
        pBehaviour->SetParentBehaviour(nullptr);
}

uB_Bool CGUICompositeBehaviour::IsCompositeBehaviour() const
{
    return true;
}
