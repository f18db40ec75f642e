// CGUILoadAnimationsCmd: replacing the animations by those of a file, and its record.
#include "Command/GUILoadAnimationsCmd.h"

#include "GUIAnimationHandler.h"
#include "GUICommandClassID.h"
#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// Both constructors use this tag, so the records of both read back the same way.
const uB_Char* const cpcTag = "GUILoadAnimationsCommand";
}

// A default-built command replaces the existing animations; ReadFromStream may change this.
CGUILoadAnimationsCmd::CGUILoadAnimationsCmd() : m_bDeleteExistingAnimations(true) { SetXMLTag(cpcTag); }

CGUILoadAnimationsCmd::CGUILoadAnimationsCmd(const uB_String& rkFileName, bool bDeleteExistingAnimations)
    : m_kFileName(rkFileName), m_bDeleteExistingAnimations(bDeleteExistingAnimations)
{
    SetXMLTag(cpcTag);
}

// With the flag set, the chains are removed before the animations they use. An empty file name
// then just clears everything. Because exceptions are swallowed, a load that fails after the
// removal leaves no animations at all.
void CGUILoadAnimationsCmd::Do()
{
    try
    {
        CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
        // The flag names the animations there before the load: removed first, the new ones stay.
        if (m_bDeleteExistingAnimations)
        {
            rkHandler.RemoveAllAnimationChains();
            rkHandler.RemoveAllAnimations();
        }
        if (!m_kFileName.IsEmpty())
            rkHandler.ReadAnimationsFromFile(m_kFileName);
    }
    catch (...)
    {
        // The handler has reported what went wrong.
    }
}

// Reads the file name and then the flag, the same order WriteToStream writes them.
void CGUILoadAnimationsCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(LOAD_ANIMATIONS_CMD_CLASS_VERSION, 0);
    m_kFileName = rkReader.ReadString("AnimationsFileName");
    m_bDeleteExistingAnimations = rkReader.ReadBool("DeleteExistingAnimations");
    CGUICommand::ReadFromStream();
}

void CGUILoadAnimationsCmd::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_LOAD_ANIMATIONS, LOAD_ANIMATIONS_CMD_CLASS_VERSION);
    rkWriter.WriteString(m_kFileName, "AnimationsFileName");
    rkWriter.WriteBool(m_bDeleteExistingAnimations, "DeleteExistingAnimations");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
