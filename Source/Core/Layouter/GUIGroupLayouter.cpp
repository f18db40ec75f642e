// CGUIGroupLayouter: the composite check, fitting to the parent, and the group part of the stream.
#include "Layouter/GUIGroupLayouter.h"

#include "GUICompositeObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"

static const uB_Char* const cpcTakeOverTag = "TakeOverParentLayout";

void CGUIGroupLayouter::ReadFromStream()
{
    // The header comes before the field, in the same order WriteToStream writes them.
    ReadStreamingHeader(GROUP_LAYOUTER_CLASS_VERSION, 0);
    m_bTakeOverParentLayout = CGUIStreamReader::GetInstance().ReadBool(cpcTakeOverTag);
}

void CGUIGroupLayouter::WriteToStream(uB_Bool)
{
    // The class ID is not written here whatever the argument says, and no footer follows the
    // field.
    WriteStreamingHeader(false, XMLTAG_LAYOUTERCLASSID, 0, GROUP_LAYOUTER_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteBool(m_bTakeOverParentLayout, cpcTakeOverTag);
}

void CGUIGroupLayouter::AssertAssociatedObjectValid(const CGUIObject* pkObject)
{
    // A null object passes the check, so clearing the association never logs.
    if (pkObject != nullptr && !pkObject->IsCompositeObject())
        GUI_LOG_ERROR(uB_String("A GUIGroupLayouter may only be associated to a composite object. \n"));
}

void CGUIGroupLayouter::SetAssociatedObject(CGUIObject* pkObject)
{
    AssertAssociatedObjectValid(pkObject);
    CGUILayouter::SetAssociatedObject(pkObject);
}

// Returns false with no object, or with fitting on and no parent; returns true when fitting is off
// or once the object covers its parent.
uB_Bool CGUIGroupLayouter::LayoutAction()
{
    if (m_pkObject == nullptr)
        return false;
    if (!m_bTakeOverParentLayout)
        return true;
    const CGUICompositeObject* pkParent = m_pkObject->GetParent();
    if (pkParent == nullptr)
        return false;
    // Origin 0,0 within the parent plus the parent's size covers it exactly: a 300x200 parent
    // gives the object 300x200 at its top-left corner.
    m_pkObject->SetRelXPos(0.0f);
    m_pkObject->SetRelYPos(0.0f);
    m_pkObject->SetWidth(pkParent->GetWidth());
    m_pkObject->SetHeight(pkParent->GetHeight());
    return true;
}

CGUICompositeObject* CGUIGroupLayouter::CompositeToArrange()
{
    if (!LayoutAction())
        return nullptr;
    // Fitting to the parent may have run other layouters; the object is looked at afresh.
    if (m_pkObject == nullptr || !m_pkObject->IsCompositeObject())
        return nullptr;
    return static_cast<CGUICompositeObject*>(m_pkObject);
}
