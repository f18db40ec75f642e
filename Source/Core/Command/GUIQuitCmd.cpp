// CGUIQuitCmd: quitting through the root object, and its record.
#include "Command/GUIQuitCmd.h"

#include "GUI.h"
#include "GUICommandClassID.h"

CGUIQuitCmd::CGUIQuitCmd() { SetXMLTag("GUIQuitCommand"); }

// Quits through the root object. The command has no fields, so its record is only the header and
// the base part.
void CGUIQuitCmd::Do() { CGUI::GetInstance().Quit(); }

void CGUIQuitCmd::ReadFromStream()
{
    ReadStreamingHeader(QUIT_CMD_CLASS_VERSION, 0);
    CGUICommand::ReadFromStream();
}

void CGUIQuitCmd::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_QUIT, QUIT_CMD_CLASS_VERSION);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
