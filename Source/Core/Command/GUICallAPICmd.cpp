// CGUICallAPICmd: the call to the application, and its record.
#include "Command/GUICallAPICmd.h"

#include "GUI.h"
#include "GUICommandClassID.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

// The default constructor leaves the API name and the parameter empty; ReadFromStream fills them
// when the command is loaded from a stream.
CGUICallAPICmd::CGUICallAPICmd() { SetXMLTag("GUICallAPICmd"); }

CGUICallAPICmd::CGUICallAPICmd(const uB_String& kAPI, const uB_String& kParam) : m_kAPI(kAPI), m_kParam(kParam)
{
    SetXMLTag("GUICallAPICmd");
}

// Hands both strings unchanged to the root object's DoCallAPI; this command keeps no result of the
// call.
void CGUICallAPICmd::Do() { CGUI::GetInstance().DoCallAPI(m_kAPI, m_kParam); }

void CGUICallAPICmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(CALLAPI_CMD_CLASS_VERSION, 0);
    m_kAPI = rkReader.ReadString("ApplicationAPI");
    m_kParam = rkReader.ReadString("Parameter");
    CGUICommand::ReadFromStream();
}

// Fields go out in the order ReadFromStream reads them: header, API name, parameter, then the base
// part with its additional commands. The footer gets the same flag as the header.
void CGUICallAPICmd::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_CALLAPI, CALLAPI_CMD_CLASS_VERSION);
    rkWriter.WriteString(m_kAPI, "ApplicationAPI");
    rkWriter.WriteString(m_kParam, "Parameter");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
