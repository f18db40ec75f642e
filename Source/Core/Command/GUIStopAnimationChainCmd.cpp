// CGUIStopAnimationChainCmd: stopping one chain or all, and its record.
#include "Command/GUIStopAnimationChainCmd.h"

#include "GUIAnimationHandler.h"
#include "GUICommandClassID.h"
#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

// By default the command targets chain 0 and does not stop all chains.
CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd()
    : m_eAnimationChainID(static_cast<AnimationHandle_t>(0)), m_bStopAllChains(false)
{
    SetXMLTag("GUIStopAnimationChainCmd");
}

CGUIStopAnimationChainCmd::CGUIStopAnimationChainCmd(const AnimationHandle_t& eAnimationChainID,
                                                     const uB_Bool& bStopAllChains)
    : m_eAnimationChainID(eAnimationChainID), m_bStopAllChains(bStopAllChains)
{
    SetXMLTag("GUIStopAnimationChainCmd");
}

void CGUIStopAnimationChainCmd::Do()
{
    CGUIAnimationHandler& rkHandler = CGUIComponentManager::GetInstance().GetAnimationHandler();
    // When m_bStopAllChains is set, the chain ID is ignored. Unlike the start command, Do does not
    // mark itself finished here.
    if (m_bStopAllChains)
        rkHandler.StopAllAnimationChains();
    else
        rkHandler.StopAnimationChain(static_cast<uB_UInt>(m_eAnimationChainID));
}

void CGUIStopAnimationChainCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(STOP_ANIMATIONCHAIN_CMD_CLASS_VERSION, 0);
    // The ID is stored and read even when all chains are stopped, so the record keeps a fixed
    // layout.
    m_eAnimationChainID = rkReader.ReadAnimationChainID("AnimationChainID");
    m_bStopAllChains = rkReader.ReadBool("StopAllChains");
    CGUICommand::ReadFromStream();
}

void CGUIStopAnimationChainCmd::WriteToStream(uB_Bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_STOP_ANIMATIONCHAIN,
                         STOP_ANIMATIONCHAIN_CMD_CLASS_VERSION);
    rkWriter.WriteAnimationChainID(m_eAnimationChainID, "AnimationChainID");
    // The write order (ID, then flag, then base fields) must match ReadFromStream.
    rkWriter.WriteBool(m_bStopAllChains, "StopAllChains");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
