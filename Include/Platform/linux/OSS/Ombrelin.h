// COmbrelin: the sound wrapper that writes whole sounds to an OSS digital-audio device file.
#ifndef OMBRELIN_H
#define OMBRELIN_H

#include "SndWrapLinux.h"

#include <sys/types.h>

// 16-bit sounds only, one at a time: a sound that arrives while another plays is not played. A
// sound cannot be paused, resumed or stopped, and there is no volume control.
class COmbrelin : public CSndWrapLinux
{
public:
    // How the play thread reaches the device: POSIX open, the three settings by ioctl, one write
    // and close. A program or a test can put another device in place.
    class CDevice
    {
    public:
        virtual ~CDevice() {}
        // A file descriptor, or -1.
        virtual int Open(const char* pcPath);
        // Each setting takes the wanted value and may write back the one taken; -1 refuses.
        virtual int SetRate(int iDevice, int& riRate);
        virtual int SetChannels(int iDevice, int& riChannels);
        virtual int SetFormat(int iDevice, int& riFormat);
        virtual ssize_t Write(int iDevice, const void* pvData, size_t tSize);
        virtual int Close(int iDevice);
    };

    class CPlayThread : public CSndWrapLinux::CPlayThreadBase
    {
    public:
        CPlayThread(const uB_String& kDevicePath, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority);
        // Waits for a write in progress to return.
        ~CPlayThread() override;

        void Play(const CSound& kSound) override;
        void Pause() override {}
        void Resume() override {}
        void Stop() override {}

        // Takes ownership; null restores the POSIX calls. Only while no sound plays.
        void SetDevice(CDevice* pkDevice);

    protected:
        void Execute(void* pArg) override;

    private:
        uB_String m_kDevicePath;
        CDevice* m_pkDevice;
    };

    // Creates and registers a wrapper when none is registered.
    static void CreateInstance(const uB_String& kDevicePath, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority);

    COmbrelin(const uB_String& kDevicePath, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority);
    ~COmbrelin() override;

    // Always false, with an error line.
    uB_Bool SetVolume(uB_UByte ubVolume) override;
    // Always 0, with an error line.
    uB_UByte GetVolume() override;

    void SetDevice(CDevice* pkDevice) { static_cast<CPlayThread*>(m_pkPlayThread)->SetDevice(pkDevice); }

protected:
    // Waits for the sound's write when it plays, then frees it. An ID outside the list counts as
    // not loaded.
    void UnloadSnd(const SoundResource_t& eID) override;

private:
    uB_String m_kDevicePath;
};

#endif
