// CGUICompositeBehaviour: a behaviour decorator that holds other decorators as its children.
#ifndef GUICOMPOSITEBEHAVIOUR_H
#define GUICOMPOSITEBEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "uB_TListDoubleLinked.h"

// Only the child bookkeeping that decorators rely on: adding, removing, and letting the children
// go when the composite is destroyed. Forwarding the event callbacks to the children and
// streaming belong to the behaviours' own subsystem.
class CGUICompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    explicit CGUICompositeBehaviour(CGUIObject* pkObject = nullptr);
    // Its children, detached, delete themselves.
    ~CGUICompositeBehaviour() override;

    // Ignores null and a decorator that is a child already; bAtFront puts it first, else last.
    void AddBehaviour(CGUIBehaviourDecorator* pBehaviour, uB_Bool bAtFront);
    // A child that was there is told that it has no parent any more (and may delete itself).
    void RemoveBehaviour(CGUIBehaviourDecorator* pBehaviour);

    uB_Bool IsCompositeBehaviour() const override;
    const uB_TListDoubleLinked<CGUIBehaviourDecorator*>& GetBehaviourList() const { return m_kBehaviourList; }

private:
    CGUICompositeBehaviour(const CGUICompositeBehaviour&);
    CGUICompositeBehaviour& operator=(const CGUICompositeBehaviour&);

    uB_TListDoubleLinked<CGUIBehaviourDecorator*> m_kBehaviourList;
};

#endif
