// CGUITabSwitchBehaviour: showing the target child of the container on a click; the stream record.
#include "Behaviour/GUITabSwitchBehaviour.h"

#include "GUI.h"
#include "GUIBehaviourClassID.h"
#include "GUICompositeObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Tags of this record: the container first, then the child to show.
const uB_Char* const cpcXMLTag = "GUITabSwitchBehaviour";
const uB_Char* const cpcContainer = "Container";
const uB_Char* const cpcTargetObject = "TargetObject";
}  // namespace

// With both handles NO_HANDLE, clicks do nothing until a record is read.
CGUITabSwitchBehaviour::CGUITabSwitchBehaviour() : CGUITabSwitchBehaviour(NO_HANDLE, NO_HANDLE) {}

CGUITabSwitchBehaviour::CGUITabSwitchBehaviour(const ObjectHandle_t& eContainerID, const ObjectHandle_t& eChildID)
    : CGUIBehaviourDecorator(nullptr), m_eContainer(eContainerID), m_eTargetObject(eChildID)
{
    SetXMLTag(cpcXMLTag);
}

CGUITabSwitchBehaviour::~CGUITabSwitchBehaviour() {}

uB_Bool CGUITabSwitchBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    // Any unset handle, or a GUI that does not exist yet, makes the click do nothing.
    if (m_eContainer == NO_HANDLE || m_eTargetObject == NO_HANDLE || !CGUI::IsCreated())
        return false;
    CGUIObject* pkContainer = CGUI::GetInstance().GetObjectByID(m_eContainer, false);
    // Only composite objects have children to switch; for any other object the click does nothing.
    if (pkContainer == nullptr || !pkContainer->IsCompositeObject())
        return false;
    // The cast is valid only because IsCompositeObject was checked just above.
    const CGUICompositeObject* pkComposite = static_cast<CGUICompositeObject*>(pkContainer);
    // Every child is touched on each click. For example, with children 3, 5 and 7 and target 5,
    // children 3 and 7 become invisible and 5 visible. A target that is not a child leaves all of
    // them invisible.
    for (uB_UInt i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
    {
        CGUIObject* pkChild = pkComposite->GetChild(i);
        pkChild->SetInvisible(pkChild->GetID() != m_eTargetObject);
    }
    // Returning false reports the click as not consumed.
    return false;
}

CGUIBehaviourDecorator* CGUITabSwitchBehaviour::Clone() const
{
    return new CGUITabSwitchBehaviour(m_eContainer, m_eTargetObject);
}

void CGUITabSwitchBehaviour::ReadFromStream()
{
    ReadStreamingHeader(TABSWITCH_BEHAVIOUR_CLASS_VERSION, 0);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const ObjectHandle_t eContainer = rkReader.ReadObjectID(cpcContainer);
    const ObjectHandle_t eTarget = rkReader.ReadObjectID(cpcTargetObject);
    // Both handles are assigned only after both reads succeeded.
    m_eContainer = eContainer;
    m_eTargetObject = eTarget;
}

void CGUITabSwitchBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_TABSWITCH, TABSWITCH_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eContainer, cpcContainer);
    rkWriter.WriteObjectID(m_eTargetObject, cpcTargetObject);
    WriteStreamingFooter(bWriteClassID);
}
