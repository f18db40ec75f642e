// CSndWrapSDL: sounds decoded into SDL2_mixer chunks and played on the first free channel.
#include "SndWrapSDL.h"

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "uB_File.h"
#include "uB_Platform.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <memory>
#include <new>

namespace
{
// The sound ID as its plain integer value, for log messages.
uB_String IDText(const SoundResource_t& eID)
{
    return uB_String(static_cast<uB_Int>(eID));
}

// SDL's last error message, read as UTF-8 text; the log lines below append it after a failed SDL
// or mixer call.
uB_String SDLError()
{
    return uB_String(SDL_GetError(), 0, eUTF8);
}

// "RIFF", "WAVE", and every chunk up to and including the sample data within the uiSize bytes.
// fnReadAt(offset, buffer, count) fetches bytes of the file and is false when they are not there.
template <class ReadAt>
uB_Bool IsWholeWav(uB_UInt uiSize, ReadAt fnReadAt)
{
    // The 12-byte RIFF header, with "RIFF" at offset 0 and "WAVE" at offset 8.
    uB_UByte aubHead[12];
    // Fewer than 12 bytes, a failed read or either tag missing makes the data no WAV.
    if (uiSize < 12 || !fnReadAt(0, aubHead, 12) || std::memcmp(aubHead, "RIFF", 4) != 0 ||
        std::memcmp(aubHead + 8, "WAVE", 4) != 0)
        return false;
    // Offset of the next chunk header, kept 64 bits wide so that adding a length of up to 2^32 -
    // 1, read from four bytes, cannot wrap.
    unsigned long long ullAt = 12;
    // A chunk is looked at only while its 8-byte header (four-byte tag, four-byte length) lies
    // inside the size; since ullAt + 8 <= uiSize holds here, the subtraction in the length test
    // below cannot go below zero.
    while (ullAt + 8 <= uiSize)
    {
        uB_UByte aubChunk[8];
        if (!fnReadAt(static_cast<uB_UInt>(ullAt), aubChunk, 8))
            return false;
        // Little-endian length from bytes 4 to 7. Byte 7 is widened before its shift because a
        // byte of 0x80 or more shifted by 24 would not fit a signed int. Example: bytes 10 00 00
        // 00 give 16.
        const unsigned long long ullLength = static_cast<unsigned long long>(aubChunk[4]) | (aubChunk[5] << 8) |
                                             (aubChunk[6] << 16) | (static_cast<unsigned long long>(aubChunk[7]) << 24);
        // The chunk body must end inside the size. Example: uiSize 100 and ullAt 12 leave 80 bytes
        // after the header, so a length of 81 is refused and 80 is accepted.
        if (ullLength > uiSize - ullAt - 8)
            return false;
        // Reaching a whole "data" chunk ends the check; anything after it is not looked at.
        if (std::memcmp(aubChunk, "data", 4) == 0)
            return true;
        // Chunk bodies of odd length carry one pad byte, as RIFF lays them out: from ullAt 12, a
        // length of 17 moves on to 12 + 8 + 17 + 1 = 38.
        ullAt += 8 + ullLength + (ullLength & 1);
    }
    // The chunks ran out before a data chunk was found, or the last header did not fit.
    return false;
}

// Checks bytes in memory. The template only asks for ranges that end at or before uiSize, so each
// copy stays inside the uiSize bytes the caller hands in.
uB_Bool IsWholeWav(const uB_UByte* pubData, uB_UInt uiSize)
{
    return IsWholeWav(uiSize, [pubData](uB_UInt uiAt, uB_UByte* pubTo, uB_UInt uiCount) {
        std::memcpy(pubTo, pubData + uiAt, uiCount);
        return true;
    });
}

// Checks an open file. Each read seeks to its offset first, and a failed seek or a short read
// makes the file no whole WAV.
uB_Bool IsWholeWav(uB_File& rkFile, uB_UInt uiSize)
{
    return IsWholeWav(uiSize, [&rkFile](uB_UInt uiAt, uB_UByte* pubTo, uB_UInt uiCount) {
        return rkFile.Seek(uiAt, 0) && rkFile.Read8(pubTo, uiCount) == uiCount;
    });
}

// Steps of 10 ms, as long as the channel (-1: any channel) plays.
void WaitWhilePlaying(int iChannel)
{
    // Blocks the calling thread; with -1 it waits until no channel plays.
    while (Mix_Playing(iChannel) != 0)
        uB_Wait(10, false);
}
}  // namespace

void CSndWrapSDL::CreateInstance()
{
    // Only the first call makes a sound wrapper; later calls leave the registered one in place.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasSndWrap())
        rkManager.SetSndWrap(new CSndWrapSDL());
}

CSndWrapSDL::CSndWrapSDL() : CSndWrap(), m_akSounds()
{
    // Init's result is not kept: when audio cannot be opened, the object still exists with its
    // table sized and cleared.
    Init();
}

CSndWrapSDL::~CSndWrapSDL()
{
    GUI_LOG_DEBUG(uB_String("~CSndWrapSDL called. \n"));
    // DeInit frees every loaded chunk and closes the mixer before the table itself is emptied.
    DeInit();
    m_akSounds.SetQuantity(0, false);
}

void CSndWrapSDL::ClearEntries(uB_UInt uiFrom)
{
    // Marks the entries from uiFrom to the end as empty, with no chunk and no channel. It frees
    // nothing, so it is called here only on entries that hold no chunk.
    for (uB_UInt i = uiFrom; i < m_akSounds.GetQuantity(); ++i)
    {
        m_akSounds[i].iChannel = -1;
        m_akSounds[i].pData = nullptr;
    }
}

uB_Bool CSndWrapSDL::Init()
{
    // The table gets one entry per sound ID, from 0 to m_uiNOFSounds - 1.
    m_akSounds.SetQuantity(m_uiNOFSounds, false);
    ClearEntries(0);

    // SDL2 would decode a WAV whose data chunk claims more bytes than the file holds up to its
    // last whole frame; a sound file is outside input and is refused instead.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    // SDL_Init(0) starts no subsystem, so its failure is only logged. The audio subsystem is
    // started on its own just below, and its failure stops Init.
    if (SDL_Init(0) != 0)
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::Init: SDL init failed: ") + SDLError() + "\n");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::Init: SDL sound init failed: ") + SDLError() + "\n");
        return false;
    }
    // 44100 Hz, signed 16-bit little-endian samples, two channels and a 2048-sample buffer; chunks
    // loaded later are converted to this format by the mixer.
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 2048) != 0)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::Init: SDL_mixer open failed: ") + SDLError() + "\n");
        return false;
    }
    // The mixer must hold exactly ciNOFChannels channels: the range that PlaySnd searches and that
    // StopSnd, PauseSnd and ResumeSnd accept.
    if (Mix_AllocateChannels(ciNOFChannels) != ciNOFChannels)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::Init: mixer channel allocation failed: ") + SDLError() + "\n");
        return false;
    }
    int iFrequency = 0;
    Uint16 usFormat = 0;
    int iChannels = 0;
    // Mix_QuerySpec returns 0 when the device is not open; the values it fills in are not used
    // further.
    if (Mix_QuerySpec(&iFrequency, &usFormat, &iChannels) == 0)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::Init: Mix_QuerySpec() failed: ") + SDLError() + "\n");
        return false;
    }
    GUI_LOG_DEBUG(uB_String("CSndWrapSDL::Init OK!\n"));
    return true;
}

uB_Bool CSndWrapSDL::DeInit()
{
    // The whole table: a lowered count leaves loaded entries above it.
    for (uB_UInt i = 0; i < m_akSounds.GetQuantity(); ++i)
        UnloadSnd(static_cast<SoundResource_t>(i));
    // The mixer is closed only after the loop above has unloaded every chunk, because unloading
    // stops channels through the mixer.
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    GUI_LOG_DEBUG(uB_String("CSndWrapSDL::DeInit: Done.\n"));
    return true;
}

uB_Bool CSndWrapSDL::IsValidID(const SoundResource_t& eID, const char* pcCaller) const
{
    // Read as signed so that a negative ID is refused instead of wrapping to a large index.
    // Example: with 5 entries, IDs 0 to 4 pass, while -1 and 5 are logged and refused.
    const uB_Int iID = static_cast<uB_Int>(eID);
    if (iID >= 0 && static_cast<uB_UInt>(iID) < m_akSounds.GetQuantity())
        return true;
    GUI_LOG_ERROR(uB_String("CSndWrapSDL::") + pcCaller + ": Sound ID " + IDText(eID) + " is outside the sound table of " +
                  uB_String(m_akSounds.GetQuantity()) + " entries.\n");
    return false;
}

uB_Bool CSndWrapSDL::SetNOFSounds(uB_UInt uiNOFSounds)
{
    // Growing appends cleared entries. Shrinking changes only m_uiNOFSounds and keeps the table,
    // so IDs above the new count stay valid and keep their chunks until DeInit. Example: going
    // from 4 to 6 clears entries 4 and 5; going from 6 to 3 leaves all 6.
    const uB_UInt uiOld = m_akSounds.GetQuantity();
    m_uiNOFSounds = uiNOFSounds;
    if (uiNOFSounds > uiOld)
    {
        m_akSounds.SetQuantity(uiNOFSounds, true);
        ClearEntries(uiOld);
    }
    return true;
}

void CSndWrapSDL::LoadSnd(const uB_String& kPath, const SoundResource_t& eID, uB_UInt uiDeviceID)
{
    if (!IsValidID(eID, "LoadSnd"))
        return;
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    uB_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::LoadRequestedSnd: Could not load sound with id ") + IDText(eID) + "\n");
        return;
    }
    SoundData_t& rkEntry = m_akSounds[static_cast<uB_UInt>(eID)];
    // A sound already loaded under this ID is kept and the new path is not read; the opened file
    // is closed again.
    if (rkEntry.pData != nullptr)
    {
        GUI_LOG_DEBUG(uB_String("CSndWrapSDL::LoadSnd: Sound ID ") + IDText(eID) + " already loaded.\n");
        rkFiles.Close(pkFile);
        return;
    }
    // The device ID plays no part in loading; a nonzero one is only logged.
    if (uiDeviceID != 0)
        GUI_LOG_DEBUG(uB_String("CSndWrapSDL::LoadSnd: Discarding unused Device ID ") + uB_String(uiDeviceID) + "!\n");

    const uB_UInt uiSize = pkFile->GetFilesize();
    // When the file offers no pointer to its bytes, they are copied into kBuffer below; otherwise
    // the mixer reads them in place.
    const void* pvData = pkFile->GetConstantData();
    std::unique_ptr<uB_UByte[]> kBuffer;
    // The chunks are checked against the file's size before its bytes are copied: a file that
    // is no whole WAV costs no buffer, however large it is.
    if (pvData == nullptr && IsWholeWav(*pkFile, uiSize))
    {
        // With nothrow, a failed allocation gives a null pointer, logged below, instead of an
        // exception.
        kBuffer.reset(new (std::nothrow) uB_UByte[uiSize]);
        // IsWholeWav moved the file position around its chunk headers; Reset comes before the read
        // of all uiSize bytes.
        pkFile->Reset();
        // A short read: the file shrank since its size was taken.
        const uB_UInt uiRead = kBuffer ? pkFile->Read8(kBuffer.get(), uiSize) : 0;
        if (!kBuffer || uiRead != uiSize)
        {
            if (!kBuffer)
                GUI_LOG_ERROR(uB_String("CSndWrapSDL::LoadSnd: Could not allocate ") + uB_String(uiSize) +
                              " bytes for '" + kPath + "'.\n");
            else
                GUI_LOG_ERROR(uB_String("CSndWrapSDL::LoadSnd: read ") + uB_String(uiRead) + " of " +
                              uB_String(uiSize) + " bytes of '" + kPath + "'.\n");
            // kBuffer frees its bytes on return; the file is reset and handed back as on the
            // success path.
            pkFile->Reset();
            rkFiles.Close(pkFile);
            return;
        }
        pvData = kBuffer.get();
    }
    // Only whole WAV files reach the mixer. Anything else would go to its music decoders, which
    // in this version keep what they built when a file turns out broken; and SDL allocates the
    // length a chunk claims before it reads it. For data of no format it knows, the mixer returns
    // without closing a stream it was asked to close, so the stream is closed here.
    SDL_RWops* pkStream = nullptr;
    // The bytes the mixer will see are checked again, since for a copied file they may differ from
    // what was checked on disk. SDL_RWFromConstMem takes an int size, so sizes above 2^31 - 1 are
    // cut to that.
    if (pvData != nullptr && IsWholeWav(static_cast<const uB_UByte*>(pvData), uiSize))
        pkStream = SDL_RWFromConstMem(pvData, static_cast<int>(uiSize > 0x7FFFFFFFu ? 0x7FFFFFFFu : uiSize));
    else
        SDL_SetError("not a whole WAV file");
    // freesrc is 0 because the stream is closed on the next line in every case. The chunk holds
    // its own decoded samples, so kBuffer can be freed right after.
    rkEntry.pData = pkStream != nullptr ? Mix_LoadWAV_RW(pkStream, 0) : nullptr;
    if (pkStream != nullptr)
        SDL_RWclose(pkStream);
    kBuffer.reset();
    // Reset before Close, as on the failure paths above.
    pkFile->Reset();
    rkFiles.Close(pkFile);

    // A failed load leaves the entry empty, so the ID can be loaded again.
    if (rkEntry.pData == nullptr)
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::LoadSnd() : MixLoadWav() error: ") + SDLError() + "\n");
    else
        GUI_LOG_DEBUG(uB_String("CSndWrapSDL::LoadSnd: Sound ") + IDText(eID) + " '" + kPath + "' loaded successfully.\n");
}

void CSndWrapSDL::UnloadSnd(const SoundResource_t& eID)
{
    // A valid ID with no chunk only has its channel cleared.
    if (!IsValidID(eID, "UnloadSnd"))
        return;
    SoundData_t& rkEntry = m_akSounds[static_cast<uB_UInt>(eID)];
    if (rkEntry.pData != nullptr)
    {
        // Halts the channel recorded for this ID first. StopSnd logs and returns false when no
        // channel is recorded or it is idle, and the chunk is freed either way.
        StopSnd(eID);
        // The mixer halts any other channel still playing the chunk before freeing it.
        Mix_FreeChunk(rkEntry.pData);
        rkEntry.pData = nullptr;
        GUI_LOG_DEBUG(uB_String("CSndWrapSDL::UnloadSnd: Sound ") + IDText(eID) + " unloaded successfully.\n");
    }
    // Cleared for an empty entry too, so the entry keeps no channel once its chunk is gone.
    rkEntry.iChannel = -1;
}

uB_Bool CSndWrapSDL::PlaySnd(const SoundResource_t& eID, uB_UInt uiFlags)
{
    if (!IsValidID(eID, "PlaySnd"))
        return false;
    SoundData_t& rkEntry = m_akSounds[static_cast<uB_UInt>(eID)];
    if (rkEntry.pData == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::PlaySnd: Data [") + IDText(eID) + "] was NULL.\n");
        return false;
    }
    // The flags are only looked at while some channel plays, and in this order: SPF_STOP_ALL wins
    // over SPF_SKIP_IF_PLAYING, which wins over SPF_WAIT_FOR_OTHERS. With none of them set, the
    // new sound is mixed over the running ones.
    if (Mix_Playing(-1) != 0)
    {
        if ((uiFlags & SPF_STOP_ALL) != 0)
        {
            // StopSnd comes first so that this entry's recorded channel is cleared when it was
            // playing; Mix_HaltChannel(-1) then stops every other channel.
            StopSnd(eID);
            Mix_HaltChannel(-1);
            GUI_LOG_DEBUG(uB_String("CSndWrapSDL::PlaySnd: halting sond on Sound ID ") + IDText(eID) + " before playing.\n");
        }
        else if ((uiFlags & SPF_SKIP_IF_PLAYING) != 0)
        {
            GUI_LOG_DEBUG(uB_String("CSndWrapSDL::PlaySnd: not playing Sound ID ") + IDText(eID) +
                          " since sound is playing.\n");
            // Skipping counts as success: the caller is told that nothing failed.
            return true;
        }
        else if ((uiFlags & SPF_WAIT_FOR_OTHERS) != 0)
        {
            // Blocks until every channel is idle. Each sound PlaySnd starts plays once (loops 0),
            // so the wait ends when the running sounds do.
            WaitWhilePlaying(-1);
            GUI_LOG_DEBUG(uB_String("CSndWrapSDL::PlaySnd: finished waiting for old sound on Sound ID ") + IDText(eID) +
                          " to stop playing.\n");
        }
        else
        {
            GUI_LOG_DEBUG(uB_String("CSndWrapSDL::PlaySnd: playing Sound ID ") + IDText(eID) +
                          " in addition to running sound.\n");
        }
    }
    int iChannel = -1;
    // The first idle channel in index order takes the sound: with channels 0 and 1 busy, it goes
    // to 2. Loops 0 plays it once and ticks -1 sets no time limit; a channel that refuses is
    // passed over for the next.
    for (int i = 0; i < ciNOFChannels && iChannel < 0; ++i)
    {
        if (Mix_Playing(i) != 0)
            continue;
        if (Mix_PlayChannelTimed(i, rkEntry.pData, 0, -1) != -1)
            iChannel = i;
    }
    if (iChannel < 0)
    {
        // Every one of the ciNOFChannels channels was busy or refused.
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::Play: No free channel left.\n"));
        return false;
    }
    // Only the latest channel of an ID is recorded; StopSnd, PauseSnd and ResumeSnd address that
    // one.
    rkEntry.iChannel = iChannel;
    // Only the two lowest flag bits decide synchronous play. The wait returns once the sound has
    // ended, so no channel is kept for it.
    if ((uiFlags & 3u) == SPF_SYNCHRONOUS)
    {
        WaitWhilePlaying(iChannel);
        rkEntry.iChannel = -1;
        GUI_LOG_DEBUG(uB_String("CSndWrapSDL::PlaySnd: finished waiting for new sound on channel ") +
                      uB_String(static_cast<uB_Int>(iChannel)) + " to stop playing.\n");
    }
    GUI_LOG_DEBUG(uB_String("CSndWrapSDL::PlaySnd: Sound ID ") + IDText(eID) + " on channel " +
                  uB_String(static_cast<uB_Int>(iChannel)) + " : OK.\n");
    return true;
}

uB_Bool CSndWrapSDL::StopSnd(const SoundResource_t& eID)
{
    if (!IsValidID(eID, "StopSnd"))
        return false;
    SoundData_t& rkEntry = m_akSounds[static_cast<uB_UInt>(eID)];
    if (rkEntry.pData == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::StopSnd: Data [") + IDText(eID) + "] was NULL.\n");
        return false;
    }
    // The recorded channel must lie in the mixer's range; -1 means no play was recorded or it was
    // cleared.
    if (rkEntry.iChannel < 0 || rkEntry.iChannel >= ciNOFChannels)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::StopSnd: Sound ID ") + IDText(eID) +
                      " was invalid or no channel was assigned.\n");
        return false;
    }
    // An idle channel makes this return false and keeps its recorded number.
    if (Mix_Playing(rkEntry.iChannel) == 0)
    {
        GUI_LOG_DEBUG(uB_String("CSndWrapSDL::StopSnd: Sound ID ") + IDText(eID) + " was not playing.\n");
        return false;
    }
    if (Mix_HaltChannel(rkEntry.iChannel) == -1)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::StopSnd: ") + SDLError() + "\n");
        return false;
    }
    GUI_LOG_DEBUG(uB_String("CSndWrapSDL::StopSnd: Sound ID ") + IDText(eID) + " was stopped OK.\n");
    // Cleared only after a halt, so PauseSnd and ResumeSnd no longer find a channel.
    rkEntry.iChannel = -1;
    return true;
}

uB_Bool CSndWrapSDL::PauseSnd(const SoundResource_t& eID)
{
    if (!IsValidID(eID, "PauseSnd"))
        return false;
    SoundData_t& rkEntry = m_akSounds[static_cast<uB_UInt>(eID)];
    if (rkEntry.pData == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::PauseSnd: Data [") + IDText(eID) + "] was NULL.\n");
        return false;
    }
    if (rkEntry.iChannel < 0 || rkEntry.iChannel >= ciNOFChannels)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::PauseSnd: Sound ID ") + IDText(eID) +
                      " was invalid or no channel was assigned.\n");
        return false;
    }
    // Pauses only a channel that plays and is not yet paused; the log line is written before
    // Mix_Pause.
    if (Mix_Playing(rkEntry.iChannel) != 0 && Mix_Paused(rkEntry.iChannel) == 0)
    {
        GUI_LOG_DEBUG(uB_String("CSndWrapSDL::PauseSnd: Sound ID ") + IDText(eID) + " was paused OK.\n");
        Mix_Pause(rkEntry.iChannel);
        return true;
    }
    GUI_LOG_DEBUG(uB_String("CSndWrapSDL::PauseSnd: Sound ID ") + IDText(eID) + " was not playing or already paused.\n");
    return false;
}

uB_Bool CSndWrapSDL::ResumeSnd(const SoundResource_t& eID)
{
    if (!IsValidID(eID, "ResumeSnd"))
        return false;
    SoundData_t& rkEntry = m_akSounds[static_cast<uB_UInt>(eID)];
    if (rkEntry.pData == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::ResumeSnd: Data [") + IDText(eID) + "] was NULL.\n");
        return false;
    }
    if (rkEntry.iChannel < 0 || rkEntry.iChannel >= ciNOFChannels)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::ResumeSnd: Sound ID ") + IDText(eID) +
                      " was invalid or no channel was assigned.\n");
        return false;
    }
    // Refused only when the channel plays unpaused; any other state, including a channel that has
    // finished, goes on to Mix_Resume.
    if (Mix_Playing(rkEntry.iChannel) != 0 && Mix_Paused(rkEntry.iChannel) == 0)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::ResumeSnd: Sound ID ") + IDText(eID) + " was already playing.\n");
        return false;
    }
    GUI_LOG_DEBUG(uB_String("CSndWrapSDL::ResumeSnd: Sound ID ") + IDText(eID) + " was resumed OK.\n");
    Mix_Resume(rkEntry.iChannel);
    return true;
}

uB_Bool CSndWrapSDL::SetVolume(uB_UByte ubVolume)
{
    // The volume is a percentage, from 0 to 100.
    if (ubVolume > 100)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapSDL::SetVolume: Sound level has to be between 0% and 100%.\n"));
        return false;
    }
    // Percent is mapped to the mixer's 0 to 128 scale and rounded by adding 0.5 before the int
    // cast: 50 gives 64.5, so 64; 100 gives 128; 1 gives 1.78, so 1. Channel -1 sets every
    // channel.
    const uB_Float fVolume = static_cast<uB_Float>(ubVolume) / 100.0f * 128.0f + 0.5f;
    Mix_Volume(-1, static_cast<int>(fVolume));
    GUI_LOG_DEBUG(uB_String("CSndWrapSDL::SetVolume: Volume set to ") + uB_String(static_cast<uB_UInt>(ubVolume)) + ".\n");
    return true;
}

uB_UByte CSndWrapSDL::GetVolume()
{
    // A volume of -1 queries without changing anything; channel -1 asks about all channels.
    const int iMixer = Mix_Volume(-1, -1);
    // Back to percent, rounded the same way: 64 gives 50.5, so 50; 128 gives 100.
    const uB_Float fVolume = static_cast<uB_Float>(iMixer) / 128.0f * 100.0f + 0.5f;
    // Clamped to the byte range before the cast, so the conversion stays defined for any float.
    const uB_UByte ubVolume = static_cast<uB_UByte>(fVolume < 0.0f ? 0.0f : (fVolume > 255.0f ? 255.0f : fVolume));
    GUI_LOG_DEBUG(uB_String("CSndWrapSDL::GetVolume: Volume = ") + uB_String(static_cast<uB_UInt>(ubVolume)) + ".\n");
    return ubVolume;
}
