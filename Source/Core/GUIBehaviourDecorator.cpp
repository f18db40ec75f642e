// CGUIBehaviourDecorator: attaching to objects and composite behaviours, moving between them, self-deletion.
#include "GUIBehaviourDecorator.h"

#include "Behaviour/GUICompositeBehaviour.h"
#include "GUI.h"
#include "GUIObject.h"

CGUIBehaviourDecorator::CGUIBehaviourDecorator(CGUIObject* pkObject) : m_pkObject(nullptr), m_pkParent(nullptr)
{
    SetObject(pkObject);
}

CGUIBehaviourDecorator::CGUIBehaviourDecorator(const CGUIBehaviourDecorator& kOther)
    : CGUIBehaviour(kOther), m_pkObject(nullptr), m_pkParent(nullptr)
{
    SetXMLTag(uB_String());
}

CGUIBehaviourDecorator::~CGUIBehaviourDecorator()
{
    // The pointers are cleared before the calls, so the call-backs find nothing left to detach.
    if (m_pkParent != nullptr)
    {
        CGUICompositeBehaviour* pkParent = m_pkParent;
        m_pkParent = nullptr;
        pkParent->RemoveBehaviour(this);
    }
    if (m_pkObject != nullptr)
    {
        CGUIObject* pkObject = m_pkObject;
        m_pkObject = nullptr;
        if (pkObject->m_pkBehaviour == this)
            pkObject->m_pkBehaviour = nullptr;
    }
}

CGUIBehaviourDecorator* CGUIBehaviourDecorator::Clone() const
{
    return new CGUIBehaviourDecorator(*this);
}

uB_Bool CGUIBehaviourDecorator::IsCompositeBehaviour() const
{
    return false;
}

void CGUIBehaviourDecorator::AssociatedObjectChanges(CGUIObject*) {}

CGUIObject* CGUIBehaviourDecorator::GetAssociatedObject() const
{
    if (m_pkParent != nullptr)
        return static_cast<const CGUIBehaviourDecorator*>(m_pkParent)->GetAssociatedObject();
    return m_pkObject;
}

CGUIObject* CGUIBehaviourDecorator::FindObjectUnderRoot(ObjectHandle_t eID)
{
    // Objects without an ID carry NO_HANDLE too; it never names one of them.
    if (eID == NO_HANDLE || !CGUI::IsCreated())
        return nullptr;
    return CGUI::GetInstance().GetObjectByID(eID, false);
}

void CGUIBehaviourDecorator::SetObject(CGUIObject* pkObject)
{
    CGUIObject* pkPrevious = m_pkObject;
    if (pkObject == pkPrevious)
        return;
    AssociatedObjectChanges(pkObject);
    m_pkObject = pkObject;
    // The object's SetBehaviour calls back here and finds nothing left to change.
    if (pkObject != nullptr && pkObject->GetBehaviour() != this)
        pkObject->SetBehaviour(this);
    // An object and a parent composite behaviour exclude each other.
    if (pkObject != nullptr && m_pkParent != nullptr)
        m_pkParent->RemoveBehaviour(this);
    if (pkPrevious != nullptr && pkPrevious->m_pkBehaviour == this)
        pkPrevious->m_pkBehaviour = nullptr;
    if (m_pkObject == nullptr && m_pkParent == nullptr)
        delete this;
}

void CGUIBehaviourDecorator::SetParentBehaviour(CGUICompositeBehaviour* pkParent)
{
    CGUICompositeBehaviour* pkPrevious = m_pkParent;
    if (pkParent == pkPrevious)
        return;
    m_pkParent = pkParent;
    if (pkParent != nullptr)
        pkParent->AddBehaviour(this, false);
    if (pkPrevious != nullptr)
    {
        // The old parent calls back with null when it lets go; with the pointer cleared for the
        // moment that call-back finds nothing to do, so the decorator stays with its new parent.
        m_pkParent = nullptr;
        pkPrevious->RemoveBehaviour(this);
        m_pkParent = pkParent;
    }
    if (m_pkParent != nullptr)
        SetObject(nullptr);  // does not delete: the decorator has a parent
    else if (m_pkObject == nullptr)
        delete this;
}
