// A test PCM plugin for alsa-lib: a playback device fixed at one sample rate that writes what it plays to a file.
// It refuses other rates as a card fixed at 48000 Hz does, and takes samples as fast as they come,
// so a sound plays without a card and without real time.
//
//   pcm_type.fl_ratelocked { lib "<path of this module>" }
//   pcm.name { type fl_ratelocked rate 48000 file "<path>" }
#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
struct RateLockedPcm
{
    snd_pcm_ioplug_t kIo;
    int iOut;
    int iPoll;
};

int Start(snd_pcm_ioplug_t*)
{
    return 0;
}

int Stop(snd_pcm_ioplug_t*)
{
    return 0;
}

// Everything written has been played: the hardware position is the application's.
snd_pcm_sframes_t Pointer(snd_pcm_ioplug_t* pkIo)
{
    return static_cast<snd_pcm_sframes_t>(pkIo->appl_ptr);
}

snd_pcm_sframes_t Transfer(snd_pcm_ioplug_t* pkIo, const snd_pcm_channel_area_t* pkAreas, snd_pcm_uframes_t uiOffset,
                           snd_pcm_uframes_t uiSize)
{
    RateLockedPcm* pkPcm = static_cast<RateLockedPcm*>(pkIo->private_data);
    // Interleaved: one area's step is a whole frame.
    const char* pcFrom = static_cast<const char*>(pkAreas[0].addr) + (pkAreas[0].first + pkAreas[0].step * uiOffset) / 8;
    size_t tLeft = uiSize * pkAreas[0].step / 8;
    while (tLeft > 0)
    {
        const ssize_t iWritten = write(pkPcm->iOut, pcFrom, tLeft);
        if (iWritten < 0)
        {
            if (errno == EINTR)
                continue;
            return -errno;
        }
        pcFrom += iWritten;
        tLeft -= static_cast<size_t>(iWritten);
    }
    return static_cast<snd_pcm_sframes_t>(uiSize);
}

int Drain(snd_pcm_ioplug_t*)
{
    return 0;
}

int Close(snd_pcm_ioplug_t* pkIo)
{
    RateLockedPcm* pkPcm = static_cast<RateLockedPcm*>(pkIo->private_data);
    close(pkPcm->iOut);
    close(pkPcm->iPoll);
    delete pkPcm;
    return 0;
}

const snd_pcm_ioplug_callback_t* Callbacks()
{
    static snd_pcm_ioplug_callback_t s_kCallbacks;
    s_kCallbacks.start = Start;
    s_kCallbacks.stop = Stop;
    s_kCallbacks.pointer = Pointer;
    s_kCallbacks.transfer = Transfer;
    s_kCallbacks.drain = Drain;
    s_kCallbacks.close = Close;
    return &s_kCallbacks;
}

int Constrain(snd_pcm_ioplug_t* pkIo, unsigned int uiRate)
{
    static const unsigned int s_auiAccess[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
    static const unsigned int s_auiFormats[] = {SND_PCM_FORMAT_U8, SND_PCM_FORMAT_S16_LE, SND_PCM_FORMAT_S24_3LE,
                                                SND_PCM_FORMAT_S32_LE};
    int iResult = 0;
    if ((iResult = snd_pcm_ioplug_set_param_list(pkIo, SND_PCM_IOPLUG_HW_ACCESS, 1, s_auiAccess)) < 0 ||
        (iResult = snd_pcm_ioplug_set_param_list(pkIo, SND_PCM_IOPLUG_HW_FORMAT, 4, s_auiFormats)) < 0 ||
        (iResult = snd_pcm_ioplug_set_param_minmax(pkIo, SND_PCM_IOPLUG_HW_CHANNELS, 1, 8)) < 0 ||
        (iResult = snd_pcm_ioplug_set_param_list(pkIo, SND_PCM_IOPLUG_HW_RATE, 1, &uiRate)) < 0 ||
        (iResult = snd_pcm_ioplug_set_param_minmax(pkIo, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 64, 1 << 20)) < 0 ||
        (iResult = snd_pcm_ioplug_set_param_minmax(pkIo, SND_PCM_IOPLUG_HW_PERIODS, 2, 64)) < 0)
        return iResult;
    return 0;
}
}  // namespace

extern "C" {
SND_PCM_PLUGIN_DEFINE_FUNC(fl_ratelocked)
{
    (void)root;
    const char* pcFile = nullptr;
    long lRate = 0;
    snd_config_iterator_t kIt;
    snd_config_iterator_t kNext;
    snd_config_for_each(kIt, kNext, conf)
    {
        snd_config_t* pkNode = snd_config_iterator_entry(kIt);
        const char* pcID = nullptr;
        if (snd_config_get_id(pkNode, &pcID) < 0)
            continue;
        if (std::strcmp(pcID, "comment") == 0 || std::strcmp(pcID, "type") == 0 || std::strcmp(pcID, "hint") == 0)
            continue;
        if (std::strcmp(pcID, "file") == 0 && snd_config_get_string(pkNode, &pcFile) >= 0)
            continue;
        if (std::strcmp(pcID, "rate") == 0 && snd_config_get_integer(pkNode, &lRate) >= 0)
            continue;
        SNDERR("Unknown or bad field %s", pcID);
        return -EINVAL;
    }
    if (pcFile == nullptr || lRate <= 0 || stream != SND_PCM_STREAM_PLAYBACK)
        return -EINVAL;

    RateLockedPcm* pkPcm = new RateLockedPcm();
    pkPcm->iOut = open(pcFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Always ready for writing: the device never makes a writer wait.
    pkPcm->iPoll = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (pkPcm->iOut < 0 || pkPcm->iPoll < 0)
    {
        const int iError = -errno;
        if (pkPcm->iOut >= 0)
            close(pkPcm->iOut);
        if (pkPcm->iPoll >= 0)
            close(pkPcm->iPoll);
        delete pkPcm;
        return iError;
    }
    snd_pcm_ioplug_t* pkIo = &pkPcm->kIo;
    pkIo->version = SND_PCM_IOPLUG_VERSION;
    pkIo->name = "Rate-locked test sink";
    pkIo->flags = SND_PCM_IOPLUG_FLAG_BOUNDARY_WA;
    pkIo->poll_fd = pkPcm->iPoll;
    pkIo->poll_events = POLLOUT;
    pkIo->callback = Callbacks();
    pkIo->private_data = pkPcm;
    int iResult = snd_pcm_ioplug_create(pkIo, name, stream, mode);
    if (iResult < 0)
    {
        Close(pkIo);
        return iResult;
    }
    if ((iResult = Constrain(pkIo, static_cast<unsigned int>(lRate))) < 0)
    {
        snd_pcm_ioplug_delete(pkIo);  // calls Close
        return iResult;
    }
    *pcmp = pkIo->pcm;
    return 0;
}
SND_PCM_PLUGIN_SYMBOL(fl_ratelocked)
}
