// CSndWrapLinux: the sound list and the hand-over of sounds to the back end's play thread.
#include "SndWrapLinux.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"

namespace
{
// Keeps a list of sounds indexed by sound ID and hands them to the single play thread that a back
// end supplies. LoadSnd fills an empty slot from a file through FileLoader. PlaySnd passes the
// slot's record to the thread's Play. Pause, Resume, Stop and Unload act only when the thread is
// running that same ID, as IsSoundPlaying checks. StartPlayThread and Setup share a mutex, so
// Setup cannot get past its lock while the starter is still starting the thread and setting its
// priority.
uB_String IDText(const SoundResource_t& eID)
{
    return uB_String(static_cast<uB_Int>(eID));
}
}  // namespace

void CSndWrapLinux::CSound::ReleaseData()
{
    // Sample memory is deleted only when the sound owns it; borrowed data is just dropped.
    // Clearing all three fields makes a second call do nothing.
    if (m_bAllocated)
        delete[] m_pubData;
    m_pubData = nullptr;
    m_uiDataSize = 0;
    m_bAllocated = false;
}

CSndWrapLinux::CSndWrapLinux() : CSndWrap(), m_pkPlayThread(nullptr), m_akSounds()
{
    m_akSounds.SetQuantity(m_uiNOFSounds, false);
}

CSndWrapLinux::~CSndWrapLinux()
{
    // The thread's destructor stops and joins it before any sample is freed.
    delete m_pkPlayThread;
    m_pkPlayThread = nullptr;
    // Runs after the thread is gone, so no sound is still being read.
    for (uB_UInt i = 0; i < m_akSounds.GetQuantity(); ++i)
        m_akSounds[i].ReleaseData();
}

// Accepts IDs in [0, list size). For a list of 10, ID 9 passes; ID 10 or any negative ID fails,
// logging the caller's name.
uB_Bool CSndWrapLinux::IsValidID(const SoundResource_t& eID, const char* pcCaller) const
{
    const uB_Int iID = static_cast<uB_Int>(eID);
    if (iID >= 0 && static_cast<uB_UInt>(iID) < m_akSounds.GetQuantity())
        return true;
    GUI_LOG_ERROR(uB_String("CSndWrapLinux::") + pcCaller + ": Sound ID " + IDText(eID) + " is outside the sound list of " +
                  uB_String(m_akSounds.GetQuantity()) + " entries.\n");
    return false;
}

// The list only grows. A smaller count is stored, but the list keeps its size, so existing slots
// and IDs stay valid. The result is always true.
uB_Bool CSndWrapLinux::SetNOFSounds(uB_UInt uiNOFSounds)
{
    m_uiNOFSounds = uiNOFSounds;
    if (uiNOFSounds > m_akSounds.GetQuantity())
        m_akSounds.SetQuantity(uiNOFSounds, true);
    return true;
}

void CSndWrapLinux::LoadSnd(const uB_String& kPath, const SoundResource_t& eID, uB_UInt)
{
    if (!IsValidID(eID, "LoadSnd"))
        return;
    CSound& rkSound = m_akSounds[static_cast<uB_UInt>(eID)];
    // Loading an ID twice keeps the first data; unload it first to replace it.
    if (rkSound.GetData() != nullptr)
    {
        GUI_LOG_DEBUG(uB_String("CSndWrapLinux::LoadSnd: Sound ID ") + IDText(eID) + " already loaded.\n");
        return;
    }
    FileLoader::Nestoval::FormatChunk_t kFormat = {};
    // kData starts with no buffer, so a load that reports success but yields no samples is caught
    // below.
    FileLoader::Nestoval::DataChunk_t kData = {0, nullptr, false};
    if (!FileLoader::Nestoval().Load(kPath, kFormat, kData))
    {
        GUI_LOG_ERROR(uB_String("CSndWrapLinux::LoadSnd: Could not open sound file '") + kPath + "'.\n");
        return;
    }
    if (kData.pubData == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapLinux::LoadSnd: '") + kPath + "' holds no sample data.\n");
        return;
    }
    rkSound.SetWaveFormat(kFormat);
    rkSound.SetData(kData.pubData, kData.uiDataSize, kData.bAllocated);
    // The stored ID is what IsSoundPlaying compares against the thread's copy of the sound.
    rkSound.SetSoundID(eID);
    GUI_LOG_DEBUG(uB_String("CSndWrapLinux::LoadSnd: Sound ") + IDText(eID) + " '" + kPath + "' loaded successfully.\n");
}

void CSndWrapLinux::UnloadSnd(const SoundResource_t& eID)
{
    if (!IsValidID(eID, "UnloadSnd"))
        return;
    CSound& rkSound = m_akSounds[static_cast<uB_UInt>(eID)];
    if (rkSound.GetData() == nullptr)
        return;
    // Stop and join before ReleaseData, so the running thread does not read freed samples.
    if (IsSoundPlaying(eID))
    {
        m_pkPlayThread->Stop();
        m_pkPlayThread->WaitForShutdown();
    }
    rkSound.ReleaseData();
    GUI_LOG_DEBUG(uB_String("CSndWrapLinux::UnloadSnd: Sound ") + IDText(eID) + " unloaded successfully.\n");
}

void CSndWrapLinux::CPlayThreadBase::StartPlayThread(const char* pcOwner)
{
    std::lock_guard<std::mutex> kGate(m_kStartGate);
    GUI_LOG_DEBUG(uB_String(pcOwner) + "::CPlayThread::Play: Start the play thread.\n");
    // Start and SetPriority both happen while the gate is held.
    Start(nullptr);
    if (m_kThreadPriority != GUITHREAD_PRIORITY_NOT_SET)
        SetPriority(m_kThreadPriority);
}

void CSndWrapLinux::CPlayThreadBase::Setup()
{
    // The empty body only waits until StartPlayThread releases the gate.
    std::lock_guard<std::mutex> kGate(m_kStartGate);
}

uB_Bool CSndWrapLinux::IsSoundPlaying(const SoundResource_t& eID)
{
    // Compares the ID in the thread's own record, so any other sound playing gives false, and
    // Pause, Resume and Stop for this ID then do nothing.
    return m_pkPlayThread != nullptr && m_pkPlayThread->IsRunning() && m_pkPlayThread->GetSound().GetSoundID() == eID;
}

uB_Bool CSndWrapLinux::PlaySnd(const SoundResource_t& eID, uB_UInt)
{
    if (!IsValidID(eID, "PlaySnd"))
        return false;
    const CSound& rkSound = m_akSounds[static_cast<uB_UInt>(eID)];
    // A missing play thread is also reported as an unloaded sound.
    if (rkSound.GetData() == nullptr || m_pkPlayThread == nullptr)
    {
        GUI_LOG_ERROR(uB_String("CSndWrapLinux::PlaySnd: Sound ") + IDText(eID) + " is not loaded.\n");
        return false;
    }
    // True means only that the sound was handed over; Play still drops it if another sound is
    // running.
    m_pkPlayThread->Play(rkSound);
    return true;
}

uB_Bool CSndWrapLinux::PauseSnd(const SoundResource_t& eID)
{
    if (!IsValidID(eID, "PauseSnd") || !IsSoundPlaying(eID))
        return false;
    m_pkPlayThread->Pause();
    return true;
}

uB_Bool CSndWrapLinux::ResumeSnd(const SoundResource_t& eID)
{
    if (!IsValidID(eID, "ResumeSnd") || !IsSoundPlaying(eID))
        return false;
    m_pkPlayThread->Resume();
    return true;
}

uB_Bool CSndWrapLinux::StopSnd(const SoundResource_t& eID)
{
    if (!IsValidID(eID, "StopSnd") || !IsSoundPlaying(eID))
        return false;
    // Stops without joining; UnloadSnd and the destructors do the join.
    m_pkPlayThread->Stop();
    return true;
}
