// CGUIBehaviourDecorator: the base of the behaviours attached to an object or to a composite behaviour.
#ifndef GUIBEHAVIOURDECORATOR_H
#define GUIBEHAVIOURDECORATOR_H

#include "GUIBehaviour.h"
#include "GUIObjectHandles.h"

class CGUIObject;
class CGUICompositeBehaviour;

// A decorator belongs to at most one object or one composite behaviour and deletes itself once
// it belongs to neither (after having belonged to one). Replacing or clearing an object's
// behaviour therefore deletes the old decorator, unless it has moved into a composite behaviour.
class CGUIBehaviourDecorator : public CGUIBehaviour
{
public:
    // Detaches from its parent and its object first, so that neither calls back into it.
    ~CGUIBehaviourDecorator() override;

    // A copy attached to nothing; behaviours return a copy of their own class.
    virtual CGUIBehaviourDecorator* Clone() const;
    virtual uB_Bool IsCompositeBehaviour() const;

protected:
    // Attached to pkObject (through its SetBehaviour) unless it is null; with null the decorator
    // stays detached and does not delete itself.
    explicit CGUIBehaviourDecorator(CGUIObject* pkObject);
    // Attached to nothing, with an empty XML tag; nothing else is copied.
    CGUIBehaviourDecorator(const CGUIBehaviourDecorator& kOther);

    // Called before the object changes, while m_pkObject still holds the previous one.
    virtual void AssociatedObjectChanges(CGUIObject* pNewAssociatedObject);

    // The outermost composite behaviour's object when nested, else the own object; may be null.
    CGUIObject* GetAssociatedObject() const;
    // The object of the ID anywhere under the root object; null for NO_HANDLE, an unknown ID or
    // no root.
    static CGUIObject* FindObjectUnderRoot(ObjectHandle_t eID);

private:
    friend class CGUIObject;
    friend class CGUICompositeBehaviour;

    CGUIBehaviourDecorator& operator=(const CGUIBehaviourDecorator&);

    // Both may delete this decorator; callers must not touch it afterwards unless it is still
    // attached to something.
    void SetObject(CGUIObject* pkObject);
    void SetParentBehaviour(CGUICompositeBehaviour* pkParent);

    CGUIObject* m_pkObject;
    CGUICompositeBehaviour* m_pkParent;
};

#endif
