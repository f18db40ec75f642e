// CGUIToggleBehaviour: the state switched by clicks, its two commands, the stream record and the copy.
#include "Behaviour/GUIToggleBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Comment tags that frame the true command and the false command in the record.
const uB_Char* const cpcInitialState = "InitialState";
const uB_Char* const cpcTrue = "True";
const uB_Char* const cpcTrueEnd = "/True";
const uB_Char* const cpcFalse = "False";
const uB_Char* const cpcFalseEnd = "/False";
}  // namespace

// Both states start false, so the first click switches to true.
CGUIToggleBehaviour::CGUIToggleBehaviour()
    : CGUICmdBehaviour("GUIToggleBehaviour"), m_bInitialState(false), m_bCurrentState(false)
{
}

CGUIToggleBehaviour::~CGUIToggleBehaviour() {}

// Also resets the current state, so a newly set initial state takes effect at once.
void CGUIToggleBehaviour::SetInitialState(const uB_Bool& bInitialState)
{
    m_bInitialState = bInitialState;
    m_bCurrentState = bInitialState;
}

void CGUIToggleBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    // Only clicks toggle the state; every other event type is ignored.
    if (eFromBehaviour != BT_CLICK)
        return;
    // The state is flipped before choosing the command. Starting from false, the first click
    // queues the true command and the second click queues the false command.
    m_bCurrentState = !m_bCurrentState;
    QueueCommand(m_bCurrentState ? m_pkCommandTrue : m_pkCommandFalse);
}

CGUIBehaviourDecorator* CGUIToggleBehaviour::Clone() const
{
    CGUIToggleBehaviour* pkClone = new CGUIToggleBehaviour();
    // The clone starts at the initial state, not at this object's current state.
    pkClone->SetInitialState(m_bInitialState);
    pkClone->m_pkCommandTrue = m_pkCommandTrue;
    pkClone->m_pkCommandFalse = m_pkCommandFalse;
    return pkClone;
}

void CGUIToggleBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Order: initial state, then the true command between its tags, then the false command between
    // its tags.
    ReadStreamingHeader(TOGGLE_BEHAVIOUR_CLASS_VERSION, 0);
    const uB_Bool bInitialState = rkReader.ReadBool(cpcInitialState);
    rkReader.DeleteCommentTag(cpcTrue);
    CGUICommandPtr pkTrue = ReadCommand();
    rkReader.DeleteCommentTag(cpcTrueEnd);
    rkReader.DeleteCommentTag(cpcFalse);
    CGUICommandPtr pkFalse = ReadCommand();
    rkReader.DeleteCommentTag(cpcFalseEnd);
    // Applied only after both commands were read; SetInitialState also resets the current state.
    SetInitialState(bInitialState);
    m_pkCommandTrue = pkTrue;
    m_pkCommandFalse = pkFalse;
}

void CGUIToggleBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_TOGGLE, TOGGLE_BEHAVIOUR_CLASS_VERSION);
    // Mirrors the read order exactly, including the comment tags around each command.
    rkWriter.WriteBool(m_bInitialState, cpcInitialState);
    rkWriter.WriteCommentTag(cpcTrue);
    WriteCommand(m_pkCommandTrue);
    rkWriter.WriteCommentTag(cpcTrueEnd);
    rkWriter.WriteCommentTag(cpcFalse);
    WriteCommand(m_pkCommandFalse);
    rkWriter.WriteCommentTag(cpcFalseEnd);
    WriteStreamingFooter(bWriteClassID);
}
