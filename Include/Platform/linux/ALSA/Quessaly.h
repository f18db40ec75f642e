// CQuessaly: the sound wrapper that plays through ALSA and sets the master volume through its mixer.
#ifndef QUESSALY_H
#define QUESSALY_H

#include "SndWrapLinux.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <mutex>
#include <string>

// One sound at a time: a new Play ends the sound that plays. The PCM device is "plughw:0,0"
// unless SetPCMName names another; the volume is the "Master" element of the mixer of the card
// "default".
class CQuessaly : public CSndWrapLinux
{
public:
    // The mixer calls that the volume operations make; a program or a test can put its own in place.
    class CMixerAccess
    {
    public:
        virtual ~CMixerAccess() {}
        virtual int Open(snd_mixer_t** ppkHandle) { return snd_mixer_open(ppkHandle, 0); }
        virtual int Attach(snd_mixer_t* pkHandle, const char* pcCard) { return snd_mixer_attach(pkHandle, pcCard); }
        virtual int Register(snd_mixer_t* pkHandle) { return snd_mixer_selem_register(pkHandle, nullptr, nullptr); }
        virtual int Load(snd_mixer_t* pkHandle) { return snd_mixer_load(pkHandle); }
        virtual snd_mixer_elem_t* Find(snd_mixer_t* pkHandle, const snd_mixer_selem_id_t* pkID)
        {
            return snd_mixer_find_selem(pkHandle, pkID);
        }
        virtual int GetRange(snd_mixer_elem_t* pkElement, long& rlMin, long& rlMax)
        {
            return snd_mixer_selem_get_playback_volume_range(pkElement, &rlMin, &rlMax);
        }
        virtual int SetAll(snd_mixer_elem_t* pkElement, long lValue)
        {
            return snd_mixer_selem_set_playback_volume_all(pkElement, lValue);
        }
        virtual int GetFrontLeft(snd_mixer_elem_t* pkElement, long& rlValue)
        {
            return snd_mixer_selem_get_playback_volume(pkElement, SND_MIXER_SCHN_FRONT_LEFT, &rlValue);
        }
        virtual int Close(snd_mixer_t* pkHandle) { return snd_mixer_close(pkHandle); }
    };

    class CPlayThread : public CSndWrapLinux::CPlayThreadBase
    {
    public:
        CPlayThread(uB_UInt uiNOFPeriods, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority);
        // Ends a playing sound (stops the device so that a waiting write returns) and joins the thread.
        ~CPlayThread() override;

        void Play(const CSound& kSound) override;
        void Pause() override;
        void Resume() override;
        void Stop() override;

        void SetPCMName(const std::string& kName) { m_kPCMName = kName; }
        // Whether a pause took effect (the device accepted it and no Resume or Stop came since).
        uB_Bool IsPaused() const { return m_bPause.load(); }

    protected:
        void Execute(void* pArg) override;

    private:
        // Opens and configures the device for the sound; false (device closed) on a failure.
        uB_Bool Configure(const FileLoader::Nestoval::FormatChunk_t& kFormat);
        void CloseDevice();
        // Pause and Resume: pcCaller names the operation in the log lines.
        void SetPaused(uB_Bool bPause, const char* pcCaller, const char* pcAlready, const char* pcFailure);
        // Drops what the device holds so that a write or a wait of the play thread returns.
        void DropDevice();
        // Asks a running thread to end and waits for it.
        void EndPlayback();

        std::atomic<uB_Bool> m_bPlay;
        std::atomic<uB_Bool> m_bPause;
        // The play thread opens and closes it; Pause, Resume and Stop use it from the caller's
        // thread: both sides hold m_kHandleLock while they touch it.
        snd_pcm_t* m_pPCMHandle;
        std::mutex m_kHandleLock;
        uB_UInt m_uiNOFPeriods;
        std::string m_kPCMName;
    };

    // Creates and registers a wrapper when none is registered.
    static void CreateInstance(uB_UInt uiNOFPeriods, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority);

    CQuessaly(uB_UInt uiNOFPeriods, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority);
    ~CQuessaly() override;

    uB_UByte GetVolume() override;
    uB_Bool SetVolume(uB_UByte ubVolume) override;
    uB_Bool PrepareMixerElement(snd_mixer_t* pkHandle, snd_mixer_elem_t*& pkMixerElement, long& lMin, long& lMax);

    // The PCM device the play thread opens for the next sound.
    void SetPCMName(const std::string& kName);
    // Takes ownership; null restores the ALSA calls.
    void SetMixerAccess(CMixerAccess* pkAccess);

private:
    CPlayThread* PlayThread() { return static_cast<CPlayThread*>(m_pkPlayThread); }

    CMixerAccess* m_pkMixer;
};

#endif
