// CGUISetDataPoolCmd: writing the value into the data pool, and its record of versions 0 to 2.
#include "Command/GUISetDataPoolCmd.h"

#include "GUICommandClassID.h"
#include "GUIDataPool.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

// The default pool ID is the value 0 and the coordinates are 0 until ReadFromStream sets them.
CGUISetDataPoolCmd::CGUISetDataPoolCmd()
    : m_eDataPoolID(static_cast<DataPoolResource_t>(0)), m_kValue(), m_uiX(0), m_uiY(0)
{
    SetXMLTag("GUISetDataPoolCmd");
}

CGUISetDataPoolCmd::CGUISetDataPoolCmd(const DataPoolResource_t& eDataPoolID, const CGUIValue& kValue,
                                       const uB_UInt& uiX, const uB_UInt& uiY)
    : m_eDataPoolID(eDataPoolID), m_kValue(kValue), m_uiX(uiX), m_uiY(uiY)
{
    SetXMLTag("GUISetDataPoolCmd");
}

// The value and both coordinates are passed together to the pool's Set.
void CGUISetDataPoolCmd::Do() { CGUIDataPool::Set(m_eDataPoolID, m_kValue, m_uiX, m_uiY); }

void CGUISetDataPoolCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The returned version selects the layout. Version 2 and later hold X, Y, a type number and
    // the value as text. Older records hold the value as its own record, followed by X and Y.
    const uB_UInt uiVersion = ReadStreamingHeader(SETDATAPOOL_CMD_CLASS_VERSION, 0);
    m_eDataPoolID = rkReader.ReadDataPoolID("DataPoolID");
    if (uiVersion >= 2)
    {
        m_uiX = rkReader.ReadUInt("X");
        m_uiY = rkReader.ReadUInt("Y");
        const CGUIValue::GUIValue_t eType = static_cast<CGUIValue::GUIValue_t>(rkReader.ReadInt("PropertyType"));
        // The text is converted to the type read; a type that does not exist leaves the text.
        CGUIValue kValue(rkReader.ReadString("PropertyValue"), CGUIValue::UB_STRING);
        kValue.ConvertTo(eType);
        m_kValue = kValue;
    }
    else
    {
        m_kValue.ReadFromStream();
        m_uiX = rkReader.ReadUInt("X");
        m_uiY = rkReader.ReadUInt("Y");
    }
    CGUICommand::ReadFromStream();
}

// Always writes the version 2 layout: X and Y first, then the type number and the value as text.
// This matches the first branch of ReadFromStream.
void CGUISetDataPoolCmd::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETDATAPOOL, SETDATAPOOL_CMD_CLASS_VERSION);
    rkWriter.WriteDataPoolID(m_eDataPoolID, "DataPoolID");
    rkWriter.WriteUInt(m_uiX, "X");
    rkWriter.WriteUInt(m_uiY, "Y");
    rkWriter.WriteInt(static_cast<uB_Int>(m_kValue.GetType()), "PropertyType");
    rkWriter.WriteString(m_kValue.ToString(), "PropertyValue");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
