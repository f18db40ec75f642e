// CGUIMultiCmdBehaviour: the slot table, its stream record with the older 26-entry form, and the copy.
#include "Behaviour/GUIMultiCmdBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

// Tag of each entry's type. The writer fills it with the slot index, and the reader skips it.
const uB_Char* const CGUIMultiCmdBehaviour::XMLTAG_BEHAVIOURTYPE = "MultiBehaviourType";

CGUIMultiCmdBehaviour::CGUIMultiCmdBehaviour() : CGUICmdBehaviour("GUIMultiCmdBehaviour")
{
    // Sizes the table once to cuiNOFSlots; every index below is checked against that same bound.
    m_apkCommands.SetQuantity(cuiNOFSlots, false);
}

CGUIMultiCmdBehaviour::~CGUIMultiCmdBehaviour() {}

void CGUIMultiCmdBehaviour::SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType)
{
    // Unsigned, so that negative types fall beyond the slots too.
    const uB_UInt uiSlot = static_cast<uB_UInt>(eBehaviourType);
    // Types at or beyond the slot count leave the table unchanged.
    if (uiSlot < cuiNOFSlots)
        m_apkCommands[uiSlot] = pkCommand;
}

void CGUIMultiCmdBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    const uB_UInt uiSlot = static_cast<uB_UInt>(eFromBehaviour);
    // Queues whatever the slot holds, including a slot that was never set; types outside the table
    // queue nothing.
    if (uiSlot < cuiNOFSlots)
        QueueCommand(m_apkCommands[uiSlot]);
}

CGUIBehaviourDecorator* CGUIMultiCmdBehaviour::Clone() const
{
    CGUIMultiCmdBehaviour* pkClone = new CGUIMultiCmdBehaviour();
    // Copies the table slot by slot into a fresh behaviour whose table is already sized by its
    // constructor.
    for (uB_UInt i = 0; i < cuiNOFSlots; ++i)
        pkClone->m_apkCommands[i] = m_apkCommands[i];
    return pkClone;
}

void CGUIMultiCmdBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiVersion = ReadStreamingHeader(MULTI_CMD_BEHAVIOUR_CLASS_VERSION, MULTI_CMD_BEHAVIOUR_MIN_CLASS_VERSION);
    // Records older than version 3 carry no count tag, so a fixed count of cuiNOFSlotsVersion2
    // entries is assumed.
    uB_UInt uiCount = cuiNOFSlotsVersion2;
    if (uiVersion >= 3)
    {
        uiCount = rkReader.ReadUInt(XMLTAG_BEHAVIOURCOUNT);
        // Negative counts read as huge ones and are refused here too.
        if (uiCount > cuiNOFSlots)
        {
            GUI_LOG_ERROR(m_kXMLTag + "::ReadFromStream: Invalid behaviour count " + uB_String(uiCount) +
                          ", at most " + uB_String(cuiNOFSlots) + " are possible.\n");
            throw CGUIStreamingException(uB_String(), rkReader.GetCurLine(), uB_String(XMLTAG_BEHAVIOURCOUNT),
                                         uB_String());
        }
    }
    // Entries are collected locally first, so an exception from ReadCommand leaves the current
    // table untouched.
    CGUICommandPtr apkRead[cuiNOFSlots];
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        // The type named is not used: each entry belongs to the slot of its position.
        rkReader.ReadInt(XMLTAG_BEHAVIOURTYPE);
        apkRead[i] = ReadCommand();
    }
    // Only the first uiCount slots are replaced; slots beyond the count keep their current
    // commands.
    for (uB_UInt i = 0; i < uiCount; ++i)
        m_apkCommands[i] = apkRead[i];
}

void CGUIMultiCmdBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_MULTI_CMD, MULTI_CMD_BEHAVIOUR_CLASS_VERSION);
    // Always writes the full slot count, so a written record can be read back whole under version
    // 3 or later.
    rkWriter.WriteUInt(cuiNOFSlots, XMLTAG_BEHAVIOURCOUNT);
    for (uB_UInt i = 0; i < cuiNOFSlots; ++i)
    {
        rkWriter.WriteInt(static_cast<uB_Int>(i), XMLTAG_BEHAVIOURTYPE);
        WriteCommand(m_apkCommands[i]);
    }
    WriteStreamingFooter(bWriteClassID);
}
