// CGUIConditionalBehaviour: the comparison with the data pool, its stream record and the copy.
#include "Behaviour/GUIConditionalBehaviour.h"

#include "GUIBehaviourClassID.h"
#include "GUIDataPool.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Stream field names, used in the same order by ReadFromStream and WriteToStream.
const uB_Char* const cpcDataPoolID = "DataPoolID";
const uB_Char* const cpcX = "X";
const uB_Char* const cpcY = "Y";
const uB_Char* const cpcOperation = "Operation";
const uB_Char* const cpcPropertyType = "PropertyType";
const uB_Char* const cpcPropertyValue = "PropertyValue";
}  // namespace

// With the dummy id, ExecuteCommand does nothing until ReadFromStream gives a real id.
CGUIConditionalBehaviour::CGUIConditionalBehaviour()
    : CGUICmdBehaviour("GUIConditionalBehaviour"),
      m_eDataPoolID(DUMMY_DATAPOOLRESOURCE),
      m_uiX(0),
      m_uiY(0),
      m_eOperation(OP_EQUAL)
{
}

CGUIConditionalBehaviour::~CGUIConditionalBehaviour() {}

void CGUIConditionalBehaviour::SetIndex(const uB_UInt& uiX, const uB_UInt& uiY)
{
    // The pair is the index passed with the id to the data pool's Get.
    m_uiX = uiX;
    m_uiY = uiY;
}

void CGUIConditionalBehaviour::GetIndex(uB_UInt& uiX, uB_UInt& uiY) const
{
    uiX = m_uiX;
    uiY = m_uiY;
}

void CGUIConditionalBehaviour::ExecuteCommand(const BehaviourType_t& eFromBehaviour)
{
    // Only data pool notifications count, and any one of them triggers a fresh read of this
    // behaviour's own entry, whichever resource changed.
    if (eFromBehaviour != BT_ONDATAPOOL || m_eDataPoolID == DUMMY_DATAPOOLRESOURCE)
        return;
    CGUIValue kPoolValue;
    CGUIDataPool::Get(m_eDataPoolID, kPoolValue, m_uiX, m_uiY);
    // Both sides of the comparison are of one type before the operators run.
    kPoolValue.ConvertTo(m_kValue.GetType());
    if (Holds(kPoolValue))
        QueueCommand(m_pkCommand);
}

uB_Bool CGUIConditionalBehaviour::Holds(const CGUIValue& kPoolValue) const
{
    // The inclusive ones are the negation of the strict opposite, as the value's operators give.
    switch (m_eOperation)
    {
    case OP_LESS:
        return kPoolValue < m_kValue;
    case OP_LESS_EQUAL:
        return !(kPoolValue > m_kValue);
    case OP_EQUAL:
        return kPoolValue == m_kValue;
    case OP_NOT_EQUAL:
        return kPoolValue != m_kValue;
    case OP_GREATER_EQUAL:
        return !(kPoolValue < m_kValue);
    case OP_GREATER:
        return kPoolValue > m_kValue;
    }
    // An operation outside the six, as a stream can give, never holds, so no command runs.
    return false;
}

CGUIBehaviourDecorator* CGUIConditionalBehaviour::Clone() const
{
    CGUIConditionalBehaviour* pkClone = new CGUIConditionalBehaviour();
    pkClone->m_eDataPoolID = m_eDataPoolID;
    pkClone->m_uiX = m_uiX;
    pkClone->m_uiY = m_uiY;
    pkClone->m_eOperation = m_eOperation;
    pkClone->m_kValue = m_kValue;
    // The command is assigned as a pointer, not cloned.
    pkClone->m_pkCommand = m_pkCommand;
    return pkClone;
}

void CGUIConditionalBehaviour::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Every field is read into locals first and the members are set only at the end; the value
    // comes as text and is turned into the written type.
    ReadStreamingHeader(CONDITIONAL_BEHAVIOUR_CLASS_VERSION, 0);
    const DataPoolResource_t eID = rkReader.ReadDataPoolID(cpcDataPoolID);
    const uB_UInt uiX = rkReader.ReadUInt(cpcX);
    const uB_UInt uiY = rkReader.ReadUInt(cpcY);
    const Operation_t eOperation = static_cast<Operation_t>(rkReader.ReadInt(cpcOperation));
    const CGUIValue::GUIValue_t eType = static_cast<CGUIValue::GUIValue_t>(rkReader.ReadInt(cpcPropertyType));
    CGUIValue kValue(rkReader.ReadString(cpcPropertyValue), CGUIValue::UB_STRING);
    // A type the value cannot take leaves the text as it is.
    kValue.ConvertTo(eType);
    CGUICommandPtr pkCommand = ReadCommand();
    m_eDataPoolID = eID;
    SetIndex(uiX, uiY);
    m_eOperation = eOperation;
    m_kValue = kValue;
    m_pkCommand = pkCommand;
}

void CGUIConditionalBehaviour::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_BEHAVIOURCLASSID, BEHAVIOUR_CONDITIONAL,
                         CONDITIONAL_BEHAVIOUR_CLASS_VERSION);
    rkWriter.WriteDataPoolID(m_eDataPoolID, cpcDataPoolID);
    rkWriter.WriteUInt(m_uiX, cpcX);
    rkWriter.WriteUInt(m_uiY, cpcY);
    rkWriter.WriteInt(m_eOperation, cpcOperation);
    // The type is written before the value's text so ReadFromStream can convert the text back.
    rkWriter.WriteInt(m_kValue.GetType(), cpcPropertyType);
    rkWriter.WriteString(m_kValue.ToString(), cpcPropertyValue);
    WriteCommand(m_pkCommand);
    WriteStreamingFooter(bWriteClassID);
}
