// CGUIPlaybackSoundCmd: the paired request and free of its sound, playing it, and its record.
#include "Command/GUIPlaybackSoundCmd.h"

#include "GUICommandClassID.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "SndWrap.h"

namespace
{
const uB_Char* const cpcTag = "GUIPlaybackSoundCommand";

CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
}  // namespace

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd() : m_eID(DUMMY_SOUND) { SetXMLTag(cpcTag); }

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd(SoundResource_t eSoundID) : m_eID(eSoundID)
{
    SetXMLTag(cpcTag);
    Resources().RequestSoundResource(m_eID);
}

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd(const uB_String& rkFileName) : m_eID(DUMMY_SOUND)
{
    SetXMLTag(cpcTag);
    m_eID = Resources().RegisterDynamicSound(rkFileName, false);
    Resources().RequestSoundResource(m_eID);
}

CGUIPlaybackSoundCmd::~CGUIPlaybackSoundCmd()
{
    try
    {
        // A registry that is gone holds no request any more: none is created for the free.
        if (m_eID != DUMMY_SOUND && CGUIComponentManager::GetInstance().HasResourceManager())
            Resources().FreeSoundResource(m_eID);
    }
    catch (...)
    {
        // A destructor lets nothing out.
    }
}

void CGUIPlaybackSoundCmd::Do() { CGUIComponentManager::GetInstance().GetSndWrap().PlaySnd(m_eID, PLAY_FLAGS); }

void CGUIPlaybackSoundCmd::ReadFromStream()
{
    // Given up before anything is read: a read that fails leaves nothing held.
    if (m_eID != DUMMY_SOUND)
        Resources().FreeSoundResource(m_eID);
    m_eID = DUMMY_SOUND;
    ReadStreamingHeader(PLAYBACK_SOUND_CMD_CLASS_VERSION, 0);
    const SoundResource_t eID = CGUIStreamReader::GetInstance().ReadSoundID("SoundID");
    CGUICommand::ReadFromStream();
    m_eID = eID;
    Resources().RequestSoundResource(m_eID);
}

void CGUIPlaybackSoundCmd::WriteToStream(uB_Bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_PLAYBACK_SOUND, PLAYBACK_SOUND_CMD_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteSoundID(m_eID, "SoundID");
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
