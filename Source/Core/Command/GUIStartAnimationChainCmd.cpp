// CGUIStartAnimationChainCmd: starting a chain by ID, and its record of versions 0 to 2.
#include "Command/GUIStartAnimationChainCmd.h"

#include "GUIAnimationHandler.h"
#include "GUICommandClassID.h"
#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

// By default the command targets chain 0.
CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd() : m_eAnimationChainID(static_cast<AnimationHandle_t>(0))
{
    SetXMLTag("GUIStartAnimationChainCmd");
}

CGUIStartAnimationChainCmd::CGUIStartAnimationChainCmd(const AnimationHandle_t& eAnimationChainID)
    : m_eAnimationChainID(eAnimationChainID)
{
    SetXMLTag("GUIStartAnimationChainCmd");
}

void CGUIStartAnimationChainCmd::Do()
{
    CGUIComponentManager::GetInstance().GetAnimationHandler().StartAnimationChain(
        static_cast<uB_UInt>(m_eAnimationChainID));
    // The command is marked finished right after the start call. The chain itself keeps running
    // inside the animation handler.
    SetToBeFinished(true);
}

void CGUIStartAnimationChainCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const uB_UInt uiVersion = ReadStreamingHeader(START_ANIMATIONCHAIN_CMD_CLASS_VERSION, 0);
    m_eAnimationChainID = rkReader.ReadAnimationChainID("AnimationChainID");
    // Only version 1 records carry StartSingleAnimationChain. It is read and thrown away so the
    // base fields that follow are read from the right place. Versions 0 and 2 do not have it.
    if (uiVersion == 1)
        rkReader.ReadBool("StartSingleAnimationChain");
    CGUICommand::ReadFromStream();
}

void CGUIStartAnimationChainCmd::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_START_ANIMATIONCHAIN,
                         START_ANIMATIONCHAIN_CMD_CLASS_VERSION);
    // Only the chain ID is written, so every record written now has the current version's layout
    // without the old flag.
    CGUIStreamWriter::GetInstance().WriteAnimationChainID(m_eAnimationChainID, "AnimationChainID");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
