// COmbrelin: one blocking write of the whole sound to the OSS device per play.
#include "Ombrelin.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

#include <fcntl.h>
#include <linux/soundcard.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

namespace
{
// Plays one loaded sound at a time on an OSS DSP device from a worker thread. The wrapper builds a
// single play thread bound to a device path. Play assigns the sound record and starts the thread.
// Execute opens the device, sets rate, channels and 16-bit little-endian format, writes every
// sample in one call and closes the device. Device calls go through a replaceable CDevice object,
// and both SetDevice and the destructor join the thread before touching it.
const char* const cpcExecute = "COmbrelin::CPlayThread::Execute: ";

// Converts through uB_Int so narrower fields, such as the channel count or bit depth, can be
// joined into log text.
uB_String Number(uB_Int i)
{
    return uB_String(i);
}
}  // namespace

// ---- device ---------------------------------------------------------------------------------

int COmbrelin::CDevice::Open(const char* pcPath)
{
    // Write-only open that returns a descriptor, or a negative value on failure, which Execute
    // checks before any setup.
    return open(pcPath, O_WRONLY);
}

// The rate goes by reference because the OSS driver writes back the rate it actually chose;
// Execute checks only the return code, not that value.
int COmbrelin::CDevice::SetRate(int iDevice, int& riRate)
{
    return ioctl(iDevice, SNDCTL_DSP_SPEED, &riRate);
}

int COmbrelin::CDevice::SetChannels(int iDevice, int& riChannels)
{
    return ioctl(iDevice, SNDCTL_DSP_CHANNELS, &riChannels);
}

int COmbrelin::CDevice::SetFormat(int iDevice, int& riFormat)
{
    return ioctl(iDevice, SNDCTL_DSP_SETFMT, &riFormat);
}

// Returns the byte count written or -1; Execute treats any count other than the full data size as
// a failure.
ssize_t COmbrelin::CDevice::Write(int iDevice, const void* pvData, size_t tSize)
{
    return write(iDevice, pvData, tSize);
}

int COmbrelin::CDevice::Close(int iDevice)
{
    return close(iDevice);
}

// ---- play thread ----------------------------------------------------------------------------

COmbrelin::CPlayThread::CPlayThread(const uB_String& kDevicePath, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority)
    : CPlayThreadBase(uiStackSize, kThreadPriority), m_kDevicePath(kDevicePath), m_pkDevice(new CDevice())
{
}

COmbrelin::CPlayThread::~CPlayThread()
{
    // A write cannot be broken off: the samples and the device stay until it returns.
    WaitForShutdown();
    // Runs only after the join, so a running Execute never calls a deleted device object.
    delete m_pkDevice;
}

// Takes ownership of pkDevice. A null argument installs a fresh default CDevice, so m_pkDevice is
// never null. The join comes first so the old device is not deleted under a running write.
void COmbrelin::CPlayThread::SetDevice(CDevice* pkDevice)
{
    WaitForShutdown();
    delete m_pkDevice;
    m_pkDevice = pkDevice != nullptr ? pkDevice : new CDevice();
}

void COmbrelin::CPlayThread::Play(const CSound& kSound)
{
    // Only one sound plays at a time; a second Play while one runs is dropped with a debug log,
    // not queued.
    if (IsRunning())
    {
        GUI_LOG_DEBUG(uB_String("COmbrelin::CPlayThread::Play: Another sound is currently playing...\n"));
        return;
    }
    // A sound that ended by itself leaves a thread to join before the record is replaced.
    WaitForShutdown();
    // Execute reads the sound only through m_kSound, which is set here before the thread starts.
    m_kSound = kSound;
    StartPlayThread("COmbrelin");
}

void COmbrelin::CPlayThread::Execute(void*)
{
    // With no sample data or an empty path, the thread ends without opening anything.
    if (m_kSound.GetData() == nullptr || m_kDevicePath.IsEmpty())
        return;
    // The unique_ptr<uB_Char[]> releases the ASCII copy with delete[] on every return path.
    std::unique_ptr<uB_Char[]> kPath(m_kDevicePath.ToASCII_Alloc());
    const int iDevice = m_pkDevice->Open(kPath.get());
    if (iDevice < 0)
    {
        GUI_LOG_ERROR(uB_String(cpcExecute) + "Unable to open DSP device at '" + m_kDevicePath + "'.\n");
        return;
    }
    const FileLoader::Nestoval::FormatChunk_t kFormat = m_kSound.GetWaveFormat();
    int iRate = static_cast<int>(kFormat.uiSamplesPerSec);
    int iChannels = kFormat.usChannels;
    // The device format is fixed to signed 16-bit little-endian; the bit-depth check below rejects
    // other depths before this is set.
    int iFormat = AFMT_S16_LE;
    // Each step runs only if the previous one succeeded, and the first failure is logged and ends
    // the chain. For example, an 8-bit mono sound gets its rate and channels set, then logs the
    // unsupported format and writes nothing.
    if (m_pkDevice->SetRate(iDevice, iRate) < 0)
        GUI_LOG_ERROR(uB_String(cpcExecute) + "Failed setting sample rate to '" + uB_String(kFormat.uiSamplesPerSec) + "'.\n");
    else if (m_pkDevice->SetChannels(iDevice, iChannels) < 0)
        GUI_LOG_ERROR(uB_String(cpcExecute) + "Unable to set number of channels to '" + Number(kFormat.usChannels) + "'.\n");
    else if (kFormat.usBitsPerSample != 16)
        GUI_LOG_ERROR(uB_String(cpcExecute) + "Sound format '" + Number(kFormat.usBitsPerSample) + "' is not supported.\n");
    else if (m_pkDevice->SetFormat(iDevice, iFormat) < 0)
        GUI_LOG_ERROR(uB_String(cpcExecute) + "Unable to set sound format to '" + Number(kFormat.usBitsPerSample) + "'.\n");
    else if (m_pkDevice->Write(iDevice, m_kSound.GetData(), m_kSound.GetDataSize()) != static_cast<ssize_t>(m_kSound.GetDataSize()))
        GUI_LOG_ERROR(uB_String(cpcExecute) + "Failed reading input file.\n");
    // Reached on every path once the open succeeded, so a failed setup step still closes the
    // descriptor.
    m_pkDevice->Close(iDevice);
}

// ---- wrapper --------------------------------------------------------------------------------

void COmbrelin::CreateInstance(const uB_String& kDevicePath, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Only the first call installs a wrapper; later calls, even with another device path, change
    // nothing.
    if (!rkManager.HasSndWrap())
        rkManager.SetSndWrap(new COmbrelin(kDevicePath, uiStackSize, kThreadPriority));
}

COmbrelin::COmbrelin(const uB_String& kDevicePath, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority)
    : CSndWrapLinux(), m_kDevicePath(kDevicePath)
{
    // Ownership passes to the base class, whose destructor deletes this thread before freeing the
    // samples.
    m_pkPlayThread = new CPlayThread(kDevicePath, uiStackSize, kThreadPriority);
}

COmbrelin::~COmbrelin() {}

uB_Bool COmbrelin::SetVolume(uB_UByte)
{
    GUI_LOG_ERROR(uB_String("COmbrelin::SetVolume: Function is not implemented (requires OSS v4.0+).\n"));
    return false;
}

uB_UByte COmbrelin::GetVolume()
{
    GUI_LOG_ERROR(uB_String("COmbrelin::GetVolume: Function is not implemented (requires OSS v4.0+).\n"));
    return 0;
}

void COmbrelin::UnloadSnd(const SoundResource_t& eID)
{
    const uB_Int iID = static_cast<uB_Int>(eID);
    // Checks bounds without the error log of IsValidID, so an out-of-range ID is reported only as
    // not loaded.
    CSound* pkSound = iID >= 0 && static_cast<uB_UInt>(iID) < m_akSounds.GetQuantity() ? &m_akSounds[static_cast<uB_UInt>(iID)] : nullptr;
    if (pkSound == nullptr || pkSound->GetData() == nullptr)
    {
        GUI_LOG_DEBUG(uB_String("COmbrelin::UnloadSnd: Sound ") + Number(iID) + " was not loaded.\n");
        return;
    }
    // Stopping and joining before ReleaseData keeps a write in progress from reading freed
    // samples.
    if (IsSoundPlaying(eID) && m_pkPlayThread != nullptr)
    {
        m_pkPlayThread->Stop();
        m_pkPlayThread->WaitForShutdown();
    }
    pkSound->ReleaseData();
    GUI_LOG_DEBUG(uB_String("COmbrelin::UnloadSnd: Sound ") + Number(iID) + " unloaded successfully.\n");
}
