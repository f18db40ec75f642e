// CSndWrapSDL: the sound wrapper on SDL2_mixer, with 16 mixing channels.
#ifndef SNDWRAPSDL_H
#define SNDWRAPSDL_H

#include "SndWrap.h"
#include "uB_TArray.h"

struct Mix_Chunk;

// One table entry per sound ID, indexed by the ID. Sounds are WAV files (anything else is refused
// before the mixer sees it), decoded once when loaded; a sound inside a packed resource file in
// memory is decoded from those bytes without a copy. Every entry point refuses an ID outside the
// table with an error, since IDs reach it from dialog files.
class CSndWrapSDL : public CSndWrap
{
public:
    struct SoundData_t
    {
        uB_Int iChannel;   // the channel the sound was last started on; -1 for none
        Mix_Chunk* pData;  // owned; null while not loaded
    };

    static constexpr uB_Int ciNOFChannels = 16;

    // Creates and registers a wrapper when none is registered.
    static void CreateInstance();

    uB_UByte GetVolume() override;
    uB_Bool PauseSnd(const SoundResource_t& eID) override;
    uB_Bool PlaySnd(const SoundResource_t& eID, uB_UInt uiFlags) override;
    uB_Bool ResumeSnd(const SoundResource_t& eID) override;
    uB_Bool SetVolume(uB_UByte ubVolume) override;
    uB_Bool StopSnd(const SoundResource_t& eID) override;
    ~CSndWrapSDL() override;

    // Opens SDL2's audio and the mixer; each failure is logged and gives false.
    uB_Bool Init();
    // Unloads every sound in the table and closes the mixer and SDL2's audio.
    uB_Bool DeInit();

protected:
    // Runs Init; a failure is only logged and leaves a wrapper whose operations fail.
    CSndWrapSDL();

    // Grows the table keeping its entries; a smaller count only lowers the number of sounds.
    uB_Bool SetNOFSounds(uB_UInt uiNOFSounds) override;
    void LoadSnd(const uB_String& kPath, const SoundResource_t& eID, uB_UInt uiDeviceID) override;
    void UnloadSnd(const SoundResource_t& eID) override;

    // Logs an error naming pcCaller when eID has no entry in the table.
    uB_Bool IsValidID(const SoundResource_t& eID, const char* pcCaller) const;

    uB_TArray<SoundData_t> m_akSounds;

private:
    void ClearEntries(uB_UInt uiFrom);
};

#endif
