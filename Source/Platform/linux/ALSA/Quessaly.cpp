// CQuessaly: ALSA playback on one play thread, one second of sound per write, and the mixer volume.
#include "Quessaly.h"

#include "GUIComponentManager.h"
#include "GUISaturate.h"
#include "GUITrace.h"

#include <cerrno>

namespace
{
// Narrows the ALSA result to uB_Int so it can be appended to log messages.
uB_String Code(long lCode)
{
    return uB_String(static_cast<uB_Int>(lCode));
}

// Shared prefix for the messages logged by both Configure and Execute.
const char* const cpcExecute = "CQuessaly::CPlayThread::Execute: ";

// The sample layout of WAV data: 8-bit samples are unsigned, 24-bit ones packed in three bytes.
snd_pcm_format_t FormatOf(uB_UShort usBitsPerSample)
{
    // Any other width, such as 12, maps to SND_PCM_FORMAT_UNKNOWN, which Configure rejects with
    // -EINVAL.
    switch (usBitsPerSample)
    {
    case 8:
        return SND_PCM_FORMAT_U8;
    case 16:
        return SND_PCM_FORMAT_S16_LE;
    case 24:
        return SND_PCM_FORMAT_S24_3LE;
    case 32:
        return SND_PCM_FORMAT_S32_LE;
    default:
        return SND_PCM_FORMAT_UNKNOWN;
    }
}

// Buffer times are in microseconds. The buffer is left as it is (returning 0) when its maximum
// cannot be read or is already at most half a second; otherwise the ALSA result of asking for
// about 500000 µs is returned.
int LimitBuffer(snd_pcm_t* pkHandle, snd_pcm_hw_params_t* pkParams)
{
    unsigned int uiMax = 0;
    if (snd_pcm_hw_params_get_buffer_time_max(pkParams, &uiMax, nullptr) < 0 || uiMax <= 500000)
        return 0;
    unsigned int uiTime = 500000;
    return snd_pcm_hw_params_set_buffer_time_near(pkHandle, pkParams, &uiTime, nullptr);
}
}  // namespace

// ---- play thread ----------------------------------------------------------------------------

CQuessaly::CPlayThread::CPlayThread(uB_UInt uiNOFPeriods, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority)
    : CPlayThreadBase(uiStackSize, kThreadPriority), m_bPlay(false), m_bPause(false), m_pPCMHandle(nullptr),
      m_kHandleLock(), m_uiNOFPeriods(uiNOFPeriods), m_kPCMName("plughw:0,0")
{
}

// EndPlayback joins the play thread before the handle is closed, so the thread never writes to a
// closed device.
CQuessaly::CPlayThread::~CPlayThread()
{
    EndPlayback();
    CloseDevice();
}

// Holds the lock because the play thread opens and closes the handle; the drop stops the stream
// and discards any queued frames.
void CQuessaly::CPlayThread::DropDevice()
{
    std::lock_guard<std::mutex> kLock(m_kHandleLock);
    if (m_pPCMHandle != nullptr)
        snd_pcm_drop(m_pPCMHandle);
}

void CQuessaly::CPlayThread::CloseDevice()
{
    std::lock_guard<std::mutex> kLock(m_kHandleLock);
    if (m_pPCMHandle != nullptr)
    {
        snd_pcm_close(m_pPCMHandle);
        m_pPCMHandle = nullptr;
    }
}

// InitShutdown and the cleared flags make the play loop's conditions fail before the device is
// dropped; WaitForShutdown then joins the thread.
void CQuessaly::CPlayThread::EndPlayback()
{
    InitShutdown();
    m_bPlay.store(false);
    m_bPause.store(false);
    DropDevice();
    WaitForShutdown();
}

void CQuessaly::CPlayThread::Play(const CSound& kSound)
{
    if (IsRunning())
    {
        GUI_LOG_DEBUG(uB_String("CQuessaly::CPlayThread::Play: Calling Stop() because a sound is currently playing...\n"));
        GUI_LOG_DEBUG(uB_String("CQuessaly::CPlayThread::Play: ...waiting for thread shutdown, because a sound is currently playing...\n"));
        EndPlayback();
        GUI_LOG_DEBUG(uB_String("CQuessaly::CPlayThread::Play: ...thread is down now.\n"));
    }
    else
    {
        // A sound that ended by itself leaves a thread to join before the record is replaced.
        WaitForShutdown();
    }
    // The sound record is replaced only after the previous thread has been joined, so Execute
    // never reads it while it is being changed.
    m_kSound = kSound;
    m_bPlay.store(true);
    m_bPause.store(false);
    StartPlayThread("CQuessaly");
}

void CQuessaly::CPlayThread::Pause()
{
    SetPaused(true, "Pause", "Sound is already in pause state.\n", "Unable to pause. Error:");
}

void CQuessaly::CPlayThread::Resume()
{
    SetPaused(false, "Resume", "Sound is playing already.\n", "Unable to resume. Error:");
}

// Shared by Pause and Resume. The flag is checked before taking the lock, and the lock is held
// across snd_pcm_pause so the handle cannot be closed in between. With no open device nothing
// happens, and m_bPause changes only when ALSA reports success.
void CQuessaly::CPlayThread::SetPaused(uB_Bool bPause, const char* pcCaller, const char* pcAlready, const char* pcFailure)
{
    const uB_String kPrefix = uB_String("CQuessaly::CPlayThread::") + pcCaller + ": ";
    GUI_LOG_DEBUG(kPrefix + pcCaller + " called.\n");
    if (m_bPause.load() == bPause)
    {
        GUI_LOG_DEBUG(kPrefix + pcAlready);
        return;
    }
    std::lock_guard<std::mutex> kLock(m_kHandleLock);
    if (m_pPCMHandle == nullptr)
        return;
    const int iResult = snd_pcm_pause(m_pPCMHandle, bPause ? 1 : 0);
    if (iResult < 0)
    {
        GUI_LOG_ERROR(kPrefix + pcFailure + Code(iResult) + "\n");
        return;
    }
    m_bPause.store(bPause);
    GUI_LOG_DEBUG(kPrefix + "snd_pcm_pause() executed.\n");
}

// Waits up to 10 ms on the device, then drops it. The play flags are cleared only if the drop
// succeeds, and with no open device the call does nothing.
void CQuessaly::CPlayThread::Stop()
{
    GUI_LOG_DEBUG(uB_String("CQuessaly::CPlayThread::Stop: Stop called.\n"));
    std::lock_guard<std::mutex> kLock(m_kHandleLock);
    if (m_pPCMHandle == nullptr)
        return;
    snd_pcm_wait(m_pPCMHandle, 10);
    const int iResult = snd_pcm_drop(m_pPCMHandle);
    if (iResult < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::CPlayThread::Stop: Unable to stop. Error:") + Code(iResult) + "\n");
        return;
    }
    m_bPlay.store(false);
    m_bPause.store(false);
    GUI_LOG_DEBUG(uB_String("CQuessaly::CPlayThread::Stop: snd_pcm_drop() executed.\n"));
}

// Runs on the play thread. The handle is published under the lock right after opening, so Pause,
// Resume and Stop can reach it during setup. The first failing hardware-parameter step ends the
// chain, and every failure closes the device.
uB_Bool CQuessaly::CPlayThread::Configure(const FileLoader::Nestoval::FormatChunk_t& kFormat)
{
    snd_pcm_t* pkHandle = nullptr;
    int iResult = snd_pcm_open(&pkHandle, m_kPCMName.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
    if (iResult < 0)
    {
        GUI_LOG_ERROR(uB_String(cpcExecute) + "Unable to open PCM device. Error:" + Code(iResult) + "\n");
        return false;
    }
    {
        std::lock_guard<std::mutex> kLock(m_kHandleLock);
        m_pPCMHandle = pkHandle;
    }
    snd_pcm_hw_params_t* pkParams = nullptr;
    iResult = snd_pcm_hw_params_malloc(&pkParams);
    if (iResult < 0)
    {
        GUI_LOG_ERROR(uB_String(cpcExecute) + "Unable to allocate memory for parameters. Error:" + Code(iResult) + "\n");
        CloseDevice();
        return false;
    }
    uB_String kFailure;
    const snd_pcm_format_t eFormat = FormatOf(kFormat.usBitsPerSample);
    unsigned int uiRate = kFormat.uiSamplesPerSec;
    // Each step stores its result in iResult, so after the chain iResult holds the first error or
    // the last success.
    if ((iResult = snd_pcm_hw_params_any(pkHandle, pkParams)) < 0)
        kFailure = "Unable to initalize hardware parameters structure. Error:";
    else if ((iResult = snd_pcm_hw_params_set_access(pkHandle, pkParams, SND_PCM_ACCESS_RW_INTERLEAVED)) < 0)
        kFailure = "Unable to set access type. Error:";
    // alsa-lib ends the process on an unknown format: a width without a format never reaches it.
    else if ((iResult = eFormat == SND_PCM_FORMAT_UNKNOWN ? -EINVAL : snd_pcm_hw_params_set_format(pkHandle, pkParams, eFormat)) < 0)
        kFailure = "Unable to set format. Error:";
    else if ((iResult = snd_pcm_hw_params_set_channels(pkHandle, pkParams, kFormat.usChannels)) < 0)
        kFailure = "Unable to set number of channels. Error:";
    else
    {
        iResult = snd_pcm_hw_params_set_rate_near(pkHandle, pkParams, &uiRate, nullptr);
        // A different rate from set_rate_near is refused even when ALSA succeeded; for example,
        // 48000 offered for a 44100 file gives -EINVAL. The message is logged here, so kFailure
        // stays empty.
        if (uiRate != kFormat.uiSamplesPerSec)
        {
            GUI_LOG_ERROR(uB_String(cpcExecute) + "Failed setting sample rate: Got " + uB_String(static_cast<uB_UInt>(uiRate)) +
                          ", expect " + uB_String(kFormat.uiSamplesPerSec) + ".\n");
            iResult = iResult < 0 ? iResult : -EINVAL;
        }
        else if (iResult < 0)
            kFailure = "Unable to set sample rate. Error:";
        else if ((iResult = snd_pcm_hw_params_set_periods(pkHandle, pkParams, m_uiNOFPeriods, 0)) < 0)
            kFailure = "Unable to set number of periods. Error:";
        // Devices without a buffer of their own (plugins over "null") offer buffers of hours,
        // which would hold a whole sound ahead of what is heard; half a second is plenty.
        else if ((iResult = LimitBuffer(pkHandle, pkParams)) < 0)
            kFailure = "Unable to set buffer time. Error:";
        else if ((iResult = snd_pcm_hw_params(pkHandle, pkParams)) < 0)
            GUI_LOG_DEBUG(uB_String(cpcExecute) + "Failed setting hardware parameters. Error:" + Code(iResult) + ".\n");
    }
    if (!kFailure.IsEmpty())
        GUI_LOG_ERROR(uB_String(cpcExecute) + kFailure + Code(iResult) + "\n");
    // The parameter block is freed on every path after a successful allocation.
    snd_pcm_hw_params_free(pkParams);
    if (iResult < 0)
    {
        CloseDevice();
        return false;
    }
    // The result of preparing the device is not checked.
    snd_pcm_prepare(pkHandle);
    return true;
}

// The body of the play thread. It writes the sound in blocks of up to one second of frames until
// the data ends, Stop or EndPlayback clears m_bPlay, or a write fails.
void CQuessaly::CPlayThread::Execute(void*)
{
    if (m_kSound.GetData() == nullptr)
        return;
    const FileLoader::Nestoval::FormatChunk_t kFormat = m_kSound.GetWaveFormat();
    if (!Configure(kFormat))
        return;
    snd_pcm_t* const pkHandle = m_pPCMHandle;  // only this thread replaces it

    // For example, 2 channels of 16-bit samples make 4 bytes per frame.
    const uB_UInt uiFrameBytes = static_cast<uB_UInt>(kFormat.usChannels) * kFormat.usBitsPerSample / 8u;
    // Trailing bytes that do not fill a whole frame are never played, and a zero frame size plays
    // nothing.
    const snd_pcm_uframes_t uiFrames = uiFrameBytes == 0 ? 0 : m_kSound.GetDataSize() / uiFrameBytes;
    // One second of frames per write. At 44100 Hz, 100000 frames are written as 44100, 44100 and
    // then 11800.
    snd_pcm_uframes_t uiChunk = kFormat.uiSamplesPerSec;
    const uB_UByte* const pubData = m_kSound.GetData();
    GUI_LOG_DEBUG(uB_String(cpcExecute) + "Start playing...\n");
    snd_pcm_uframes_t uiFrame = 0;
    while (uiFrame < uiFrames && IsRunning() && m_bPlay.load())
    {
        if (uiFrames - uiFrame < uiChunk)
            uiChunk = uiFrames - uiFrame;
        const snd_pcm_sframes_t iWritten = snd_pcm_writei(pkHandle, pubData + uiFrame * uiFrameBytes, uiChunk);
        GUI_LOG_DEBUG(uB_String(cpcExecute) + "snd_pcm_writei() executed.\n");
        // A partial write advances only by the frames ALSA accepted; the rest are offered again on
        // the next pass.
        if (iWritten > 0)
            uiFrame += static_cast<snd_pcm_uframes_t>(iWritten);
        else if (iWritten == 0 || iWritten == -EAGAIN)
        {
            // While paused, the loop waits here instead of retrying the write; in any other state
            // it simply retries.
            if (snd_pcm_state(pkHandle) == SND_PCM_STATE_PAUSED)
            {
                GUI_LOG_WARNING(uB_String(cpcExecute) + "snd_pcm_wait() started.\n");
                // In slices, so that a Stop or a new Play ends the wait.
                while (m_bPause.load() && m_bPlay.load() && IsRunning())
                    snd_pcm_wait(pkHandle, 20);
                GUI_LOG_WARNING(uB_String(cpcExecute) + "snd_pcm_wait() ended.\n");
            }
        }
        else if (iWritten == -EPIPE)
        {
            GUI_LOG_WARNING(uB_String(cpcExecute) + "Buffer underrun.\n");
            // After an underrun the stream is prepared again, and the same frames are rewritten
            // because uiFrame did not advance.
            snd_pcm_prepare(pkHandle);
        }
        else
        {
            GUI_LOG_WARNING(uB_String(cpcExecute) + "Could not write to buffer. Error:" + Code(static_cast<long>(iWritten)) + ".\n");
            break;
        }
    }
    // A sound that ended by itself plays to its end; a stopped one is dropped.
    if (uiFrame >= uiFrames && m_bPlay.load() && IsRunning() && !m_bPause.load())
        snd_pcm_drain(pkHandle);
    else
        Stop();
    // Clears the handle under the lock, so later Pause, Resume or Stop calls find no device and
    // return.
    CloseDevice();
    GUI_LOG_DEBUG(uB_String(cpcExecute) + "snd_pcm_close() executed.\n");
}

// ---- wrapper --------------------------------------------------------------------------------

void CQuessaly::CreateInstance(uB_UInt uiNOFPeriods, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority)
{
    // Only the first call creates a wrapper; later calls ignore their arguments.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasSndWrap())
        rkManager.SetSndWrap(new CQuessaly(uiNOFPeriods, uiStackSize, kThreadPriority));
}

// Starts with a default CMixerAccess; the play thread is created here but is not started until
// Play.
CQuessaly::CQuessaly(uB_UInt uiNOFPeriods, uB_UInt uiStackSize, ThreadPriority_t kThreadPriority)
    : CSndWrapLinux(), m_pkMixer(new CMixerAccess())
{
    m_pkPlayThread = new CPlayThread(uiNOFPeriods, uiStackSize, kThreadPriority);
}

CQuessaly::~CQuessaly()
{
    delete m_pkMixer;
}

// Configure reads the name each time it opens the device, so a change applies from the next
// opening onward.
void CQuessaly::SetPCMName(const std::string& kName)
{
    PlayThread()->SetPCMName(kName);
}

// Takes ownership of pkAccess; passing null restores a default CMixerAccess.
void CQuessaly::SetMixerAccess(CMixerAccess* pkAccess)
{
    delete m_pkMixer;
    m_pkMixer = pkAccess != nullptr ? pkAccess : new CMixerAccess();
}

// Attaches to the "default" mixer, registers and loads it, finds the simple element "Master" at
// index 0, and returns its volume range. Any failure returns false, and the caller closes the
// handle in every case.
uB_Bool CQuessaly::PrepareMixerElement(snd_mixer_t* pkHandle, snd_mixer_elem_t*& pkMixerElement, long& lMin, long& lMax)
{
    if (pkHandle == nullptr)
        return false;
    int iResult = m_pkMixer->Attach(pkHandle, "default");
    if (iResult < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::PrepareMixerElement: Unable to attach mixer. Error:") + Code(iResult) + "\n");
        return false;
    }
    if ((iResult = m_pkMixer->Register(pkHandle)) < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::PrepareMixerElement: Unable to register simple element. Error:") + Code(iResult) + "\n");
        return false;
    }
    if ((iResult = m_pkMixer->Load(pkHandle)) < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::PrepareMixerElement: Unable to load mixer. Error:") + Code(iResult) + "\n");
        return false;
    }
    snd_mixer_selem_id_t* pkID = nullptr;
    // The identifier lives on this function's stack, so it is used only for the Find call below.
    snd_mixer_selem_id_alloca(&pkID);
    snd_mixer_selem_id_set_index(pkID, 0);
    snd_mixer_selem_id_set_name(pkID, "Master");
    pkMixerElement = m_pkMixer->Find(pkHandle, pkID);
    if (pkMixerElement == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::PrepareMixerElement: Unable to find simple element.\n"));
        return false;
    }
    if ((iResult = m_pkMixer->GetRange(pkMixerElement, lMin, lMax)) < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::PrepareMixerElement: Unable to get playback volume range. Error:") + Code(iResult) + "\n");
        return false;
    }
    return true;
}

uB_Bool CQuessaly::SetVolume(uB_UByte ubVolume)
{
    // ubVolume is unsigned, so only the upper bound needs checking.
    if (ubVolume > 100)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::SetVolume: Sound level has to be between 0% and 100%.\n"));
        return false;
    }
    snd_mixer_t* pkHandle = nullptr;
    int iResult = m_pkMixer->Open(&pkHandle);
    if (iResult < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::SetVolume: Unable to open mixer. Error:") + Code(iResult) + "\n");
        return false;
    }
    snd_mixer_elem_t* pkElement = nullptr;
    long lMin = 0;
    long lMax = 0;
    uB_Bool bResult = PrepareMixerElement(pkHandle, pkElement, lMin, lMax);
    if (bResult)
    {
        // Rounded as an offset from the minimum, so that 0 and 100 give the ends of ranges below 0 too.
        const float fOffset = static_cast<float>(lMax - lMin) * (static_cast<float>(ubVolume) / 100.0f) + 0.5f;
        if ((iResult = m_pkMixer->SetAll(pkElement, lMin + GUITruncToInt(fOffset))) < 0)
        {
            GUI_LOG_ERROR(uB_String("CQuessaly::SetVolume: Unable to set playback volume. Error:") + Code(iResult) + "\n");
            bResult = false;
        }
    }
    // The mixer is closed even when preparation failed, and a failed close turns the result false.
    if ((iResult = m_pkMixer->Close(pkHandle)) < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::SetVolume: Unable to close mixer handle. Error:") + Code(iResult) + "\n");
        bResult = false;
    }
    return bResult;
}

// Returns 0 on any failure, which looks the same as a real level of zero.
uB_UByte CQuessaly::GetVolume()
{
    snd_mixer_t* pkHandle = nullptr;
    int iResult = m_pkMixer->Open(&pkHandle);
    if (iResult < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::GetVolume: Unable to open mixer. Error:") + Code(iResult) + "\n");
        return 0;
    }
    snd_mixer_elem_t* pkElement = nullptr;
    long lMin = 0;
    long lMax = 0;
    long lValue = 0;
    uB_UByte ubVolume = 0;
    uB_Bool bOK = PrepareMixerElement(pkHandle, pkElement, lMin, lMax);
    // Only the front-left channel is read.
    if (bOK && (iResult = m_pkMixer->GetFrontLeft(pkElement, lValue)) < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::GetVolume: Unable to get playback volume. Error:") + Code(iResult) + "\n");
        bOK = false;
    }
    // An empty range has no level in it.
    if (bOK && lMax > lMin)
    {
        // For example, a value of 44 in the range 0 to 87 gives a level of about 51.07 before
        // truncation.
        const float fLevel = static_cast<float>(lValue - lMin) / static_cast<float>(lMax - lMin) * 100.0f + 0.5f;
        const uB_Int iLevel = GUITruncToInt(fLevel);
        // Clamped to 0..100 in case the value lies outside the reported range.
        ubVolume = static_cast<uB_UByte>(iLevel < 0 ? 0 : (iLevel > 100 ? 100 : iLevel));
    }
    // A failed close returns 0 even if a level was already read.
    if ((iResult = m_pkMixer->Close(pkHandle)) < 0)
    {
        GUI_LOG_ERROR(uB_String("CQuessaly::GetVolume: Unable to close mixer handle. Error:") + Code(iResult) + "\n");
        return 0;
    }
    return ubVolume;
}
