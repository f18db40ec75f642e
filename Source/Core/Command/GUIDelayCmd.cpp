// CGUIDelayCmd: re-arming its delay at every execution, and its record.
#include "Command/GUIDelayCmd.h"

#include "GUICommandClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUIDelayCmd::CGUIDelayCmd() : m_uiDuration(0) { SetXMLTag("GUIDelayCmd"); }

// The duration is also the time until the first execution, with priority 0 and the command created
// as finished.
CGUIDelayCmd::CGUIDelayCmd(uB_UInt uiDuration) : CGUICommand(0, uiDuration, true), m_uiDuration(uiDuration)
{
    SetXMLTag("GUIDelayCmd");
}

// Each run marks the command finished and re-arms the same delay, so m_uiDuration is also the gap
// before every later execution.
void CGUIDelayCmd::Do()
{
    SetToBeFinished(true);
    SetTimeUntilNextExecution(m_uiDuration);
}

void CGUIDelayCmd::ReadFromStream()
{
    ReadStreamingHeader(DELAY_CMD_CLASS_VERSION, 0);
    m_uiDuration = CGUIStreamReader::GetInstance().ReadUInt("Duration");
    // The loaded duration re-arms the timer before the base part is read. The handler is only
    // called when the value differs from the current one.
    SetTimeUntilNextExecution(m_uiDuration);
    CGUICommand::ReadFromStream();
}

void CGUIDelayCmd::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_DELAY, DELAY_CMD_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteUInt(m_uiDuration, "Duration");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
