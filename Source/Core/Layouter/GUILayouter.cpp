// CGUILayouter: association with an object and the ownership hand-over between the two.
#include "Layouter/GUILayouter.h"

#include "GUIObject.h"

const uB_Char* const CGUILayouter::XMLTAG_LAYOUTERCLASSID = "LayouterClassID";

CGUILayouter::~CGUILayouter()
{
    if (m_pkObject != nullptr && m_pkObject->GetLayouter() == this)
    {
        // Cleared first: the object's SetLayouter deletes a layouter still associated with it.
        CGUIObject* pkObject = m_pkObject;
        m_pkObject = nullptr;
        pkObject->SetLayouter(nullptr);
    }
}

void CGUILayouter::InitLayouter(eMovedEdges_t) {}

uB_Bool CGUILayouter::IsGroupLayouter() const
{
    return false;
}

void CGUILayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    if (pkObject == m_pkObject)
        return;
    if (pkObject == nullptr)
    {
        CGUIObject* pkOld = m_pkObject;
        if (pkOld->GetLayouter() != this)
        {
            // The object has another layouter by now; that one is not ours to delete.
            m_pkObject = nullptr;
            return;
        }
        // Deletes this layouter: nothing may touch a member afterwards.
        pkOld->SetLayouter(nullptr);
        return;
    }
    if (pkObject->GetLayouter() != this)
    {
        // Calls back here with the object's layouter already set to this one.
        pkObject->SetLayouter(this);
    }
    m_pkObject = pkObject;
    InitLayouter(CHANGED_EDGE_ALL);
}
