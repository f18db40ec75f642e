// CGUIPlaybackSoundCmd: plays one sound through the sound wrapper, holding a request on it.
#ifndef GUIPLAYBACKSOUNDCMD_H
#define GUIPLAYBACKSOUNDCMD_H

#include "Command/GUICommand.h"
#include "GUISoundResources.h"
#include "uB_String.h"

// Every request of the sound is paired with one free: the command holds exactly one request on
// the sound it names (none on the dummy ID), from construction or reading until destruction.
class CGUIPlaybackSoundCmd : public CGUICommand
{
public:
    static constexpr uB_UInt PLAYBACK_SOUND_CMD_CLASS_VERSION = 1;
    // Plays without waiting, in addition to any sound that is playing.
    static constexpr uB_UInt PLAY_FLAGS = 2;

    // The dummy sound, nothing requested.
    CGUIPlaybackSoundCmd();
    explicit CGUIPlaybackSoundCmd(SoundResource_t eSoundID);
    // Registers the file as a dynamic sound that is not permanent.
    explicit CGUIPlaybackSoundCmd(const uB_String& rkFileName);
    ~CGUIPlaybackSoundCmd() override;

    void Do() override;
    // Frees the current sound first; a read that throws leaves the dummy ID and no request.
    void ReadFromStream() override;
    void WriteToStream(uB_Bool bWriteClassID) override;

    SoundResource_t GetSoundID() const { return m_eID; }

private:
    CGUIPlaybackSoundCmd(const CGUIPlaybackSoundCmd&);
    CGUIPlaybackSoundCmd& operator=(const CGUIPlaybackSoundCmd&);

    SoundResource_t m_eID;
};

#endif
