// CGUIObjectStateBehaviour: setting or inverting the four states of the target on a click, the stream record.
#include "Behaviour/GUIObjectStateBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "Utils/SafeGUIObjectPtr.h"

#include "../GUIObjectStates_p.h"

namespace
{
const uB_Char* const cpcObjectID = "ObjectID";
const uB_Char* const cpcToggle = "Toggle";
const uB_Char* const cpcFocussable = "Focussable";
const uB_Char* const cpcFocussableOld = "Foccusable";  // the name in records before "Toggle" came
const uB_Char* const cpcInvisible = "Invisible";
const uB_Char* const cpcGrayedOut = "GrayedOut";
const uB_Char* const cpcDisabled = "Disabled";

}  // namespace

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour()
    : CGUIObjectStateBehaviour(NO_HANDLE, false, false, false, false, false)
{
}

CGUIObjectStateBehaviour::CGUIObjectStateBehaviour(ObjectHandle_t eObjID, uB_Bool bToggle, uB_Bool bFocusable,
                                                   uB_Bool bInvisible, uB_Bool bGrayedOut, uB_Bool bDisabled)
    : CGUIBehaviourDecorator(nullptr),
      m_eObjID(eObjID),
      m_bToggle(bToggle),
      m_bFocusable(bFocusable),
      m_bInvisible(bInvisible),
      m_bGrayedOut(bGrayedOut),
      m_bDisabled(bDisabled)
{
    SetXMLTag("GUIObjectStateBehaviour");
}

CGUIObjectStateBehaviour::~CGUIObjectStateBehaviour() {}

uB_Bool CGUIObjectStateBehaviour::DoClick(const uB_Value&, const uB_Value&)
{
    // A state change may move the focus, whose callbacks may delete the target or this
    // behaviour's object (and with it this behaviour): the settings are taken first and the
    // target is held by a safe pointer.
    CSafeGUIObjectPtr kTarget(FindObjectUnderRoot(m_eObjID));
    const uB_Bool bToggle = m_bToggle;
    const uB_Bool abFlags[] = {m_bFocusable, m_bInvisible, m_bGrayedOut, m_bDisabled};
    GUIObjectStates::Apply(kTarget, bToggle, abFlags);
    return false;
}

CGUIBehaviourDecorator* CGUIObjectStateBehaviour::Clone() const
{
    return new CGUIObjectStateBehaviour(m_eObjID, m_bToggle, m_bFocusable, m_bInvisible, m_bGrayedOut, m_bDisabled);
}

void CGUIObjectStateBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiVersion = ReadStreamingHeader(OBJECT_STATE_BEHAVIOUR_CLASS_VERSION, 0);
    // Taken over only once the whole record was read.
    const ObjectHandle_t eObjID = rkReader.ReadObjectID(cpcObjectID);
    uB_Bool bToggle = m_bToggle;
    if (uiVersion >= 2)
        bToggle = rkReader.ReadBool(cpcToggle);
    const uB_Bool bFocusable = rkReader.ReadBool(uiVersion >= 2 ? cpcFocussable : cpcFocussableOld);
    const uB_Bool bInvisible = rkReader.ReadBool(cpcInvisible);
    const uB_Bool bGrayedOut = rkReader.ReadBool(cpcGrayedOut);
    const uB_Bool bDisabled = rkReader.ReadBool(cpcDisabled);
    m_eObjID = eObjID;
    m_bToggle = bToggle;
    m_bFocusable = bFocusable;
    m_bInvisible = bInvisible;
    m_bGrayedOut = bGrayedOut;
    m_bDisabled = bDisabled;
}

void CGUIObjectStateBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_OBJECT_STATE,
                         OBJECT_STATE_BEHAVIOUR_CLASS_VERSION);
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteObjectID(m_eObjID, cpcObjectID);
    rkWriter.WriteBool(m_bToggle, cpcToggle);
    rkWriter.WriteBool(m_bFocusable, cpcFocussable);
    rkWriter.WriteBool(m_bInvisible, cpcInvisible);
    rkWriter.WriteBool(m_bGrayedOut, cpcGrayedOut);
    rkWriter.WriteBool(m_bDisabled, cpcDisabled);
    WriteStreamingFooter(bWriteClassID);
}
