// CSndWrapLinux: the Linux sound-wrapper base: a sound list of WAV sounds by ID and one play thread.
#ifndef SNDWRAPLINUX_H
#define SNDWRAPLINUX_H

#include "GUIThread.h"
#include "Nestoval.h"
#include "SndWrap.h"
#include "uB_TArray.h"

#include <mutex>

// Sounds are read with the WAV loader and kept in the list indexed by their ID (entry 0 is the
// dummy sound). One sound plays at a time, on the play thread that a back end supplies and this
// base owns: PlaySnd hands the sound's record to the thread; PauseSnd, ResumeSnd and StopSnd reach
// the thread only for the sound it plays. An ID outside the list gives an error line and false.
class CSndWrapLinux : public CSndWrap
{
public:
    // One sound: its samples, their size and who frees them, and its wave format. Copies share the
    // samples; only the list's own record frees them (ReleaseData).
    class CSound
    {
    public:
        CSound() : m_pubData(nullptr), m_uiDataSize(0), m_bAllocated(false), m_eSoundID(static_cast<SoundResource_t>(-1)), m_kWaveformat() {}

        void SetWaveFormat(const FileLoader::Nestoval::FormatChunk_t& kFormat) { m_kWaveformat = kFormat; }
        const FileLoader::Nestoval::FormatChunk_t& GetWaveFormat() const { return m_kWaveformat; }
        void SetData(uB_UByte* pubData, uB_UInt uiDataSize, uB_Bool bAllocated)
        {
            m_pubData = pubData;
            m_uiDataSize = uiDataSize;
            m_bAllocated = bAllocated;
        }
        uB_UByte* GetData() const { return m_pubData; }
        uB_UInt GetDataSize() const { return m_uiDataSize; }
        uB_Bool IsAllocated() const { return m_bAllocated; }
        // Frees the samples when the record owns them and leaves no sound.
        void ReleaseData();
        void SetSoundID(const SoundResource_t& eID) { m_eSoundID = eID; }
        SoundResource_t GetSoundID() const { return m_eSoundID; }

    private:
        uB_UByte* m_pubData;
        uB_UInt m_uiDataSize;
        uB_Bool m_bAllocated;
        SoundResource_t m_eSoundID;
        FileLoader::Nestoval::FormatChunk_t m_kWaveformat;
    };

    // The play thread of a back end. It plays its own copy of the record (the samples stay the
    // list's); the base calls Play, Pause, Resume and Stop on the caller's thread.
    class CPlayThreadBase : public CGUIThread
    {
    public:
        ~CPlayThreadBase() override {}

        virtual void Play(const CSound& kSound) = 0;
        virtual void Pause() = 0;
        virtual void Resume() = 0;
        virtual void Stop() = 0;

        const CSound& GetSound() const { return m_kSound; }
        void SetSound(const CSound& kSound) { m_kSound = kSound; }
        ThreadPriority_t GetThreadPriority() const { return m_kThreadPriority; }

    protected:
        CPlayThreadBase(uB_UInt uiStackSize, ThreadPriority_t kThreadPriority)
            : CGUIThread(uiStackSize), m_kSound(), m_kThreadPriority(kThreadPriority)
        {
        }

        // Starts the thread under the start gate, which the new thread passes in Setup: the
        // starter's own lines (the thread's ID, its priority) are written before the thread's
        // first, which the trace would otherwise drop when the two meet.
        void StartPlayThread(const char* pcOwner);
        void Setup() override;
        void Cleanup() override {}

        CSound m_kSound;
        ThreadPriority_t m_kThreadPriority;

    private:
        std::mutex m_kStartGate;
    };

    CSndWrapLinux();
    // Deletes the play thread (whose destructor ends a playing sound) and frees every sound.
    ~CSndWrapLinux() override;

    uB_Bool PauseSnd(const SoundResource_t& eID) override;
    // uiFlags are not used: a new sound always replaces (or, as the back end decides, waits for)
    // the one that plays.
    uB_Bool PlaySnd(const SoundResource_t& eID, uB_UInt uiFlags) override;
    uB_Bool ResumeSnd(const SoundResource_t& eID) override;
    uB_Bool StopSnd(const SoundResource_t& eID) override;
    // The play thread runs and its record is this sound.
    virtual uB_Bool IsSoundPlaying(const SoundResource_t& eID);

protected:
    // Grows the list keeping its entries; a smaller count only lowers the number of sounds.
    uB_Bool SetNOFSounds(uB_UInt uiNOFSounds) override;
    // Reads the WAV file with the loader; uiDeviceID is not used.
    void LoadSnd(const uB_String& kPath, const SoundResource_t& eID, uB_UInt uiDeviceID) override;
    // Ends the sound first when it plays.
    void UnloadSnd(const SoundResource_t& eID) override;

    // Logs an error naming pcCaller when eID has no entry in the list.
    uB_Bool IsValidID(const SoundResource_t& eID, const char* pcCaller) const;

    CPlayThreadBase* m_pkPlayThread;
    uB_TArray<CSound> m_akSounds;
};

#endif
