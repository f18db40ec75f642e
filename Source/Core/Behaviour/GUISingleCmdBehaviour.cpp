// CGUISingleCmdBehaviour: the one event type and command, their stream record and the copy.
#include "Behaviour/GUISingleCmdBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

// Tag of the single event type this behaviour reacts to.
const uB_Char* const CGUISingleCmdBehaviour::XMLTAG_BEHAVIOURTYPE = "BehaviourType";

// BT_DUMMY is the type until a command is set or read.
CGUISingleCmdBehaviour::CGUISingleCmdBehaviour() : CGUICmdBehaviour("GUISingleCmdBehaviour"), m_eBehaviourType(BT_DUMMY)
{
}

CGUISingleCmdBehaviour::~CGUISingleCmdBehaviour() {}

// Replaces both the type and the command; only one pair is kept.
void CGUISingleCmdBehaviour::SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType)
{
    m_eBehaviourType = eBehaviourType;
    m_pkCommand = pkCommand;
}

void CGUISingleCmdBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    // Events of any other type queue nothing.
    if (eFromBehaviour == m_eBehaviourType)
        QueueCommand(m_pkCommand);
}

CGUIBehaviourDecorator* CGUISingleCmdBehaviour::Clone() const
{
    CGUISingleCmdBehaviour* pkClone = new CGUISingleCmdBehaviour();
    // Goes through the setter, so the clone holds the same type and command pointer.
    pkClone->SetCmdForBehaviour(m_pkCommand, m_eBehaviourType);
    return pkClone;
}

void CGUISingleCmdBehaviour::ReadFromStream()
{
    ReadStreamingHeader(SINGLE_CMD_BEHAVIOUR_CLASS_VERSION, 0);
    const BehaviourType_t eType =
        static_cast<BehaviourType_t>(CGUIStreamReader::GetInstance().ReadInt(XMLTAG_BEHAVIOURTYPE));
    CGUICommandPtr pkCommand = ReadCommand();
    // Applied only after both values were read, so a failing ReadCommand leaves the old pair.
    SetCmdForBehaviour(pkCommand, eType);
}

void CGUISingleCmdBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_SINGLE_CMD,
                         SINGLE_CMD_BEHAVIOUR_CLASS_VERSION);
    // Type before command, the same order ReadFromStream expects.
    CGUIStreamWriter::GetInstance().WriteInt(m_eBehaviourType, XMLTAG_BEHAVIOURTYPE);
    WriteCommand(m_pkCommand);
    WriteStreamingFooter(bWriteClassID);
}
