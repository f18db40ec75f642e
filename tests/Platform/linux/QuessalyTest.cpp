// The ALSA sound wrapper on alsa-lib's "null" device, behind its "file" plugin so that the bytes
// played land in a file or a FIFO of the test; the volume arithmetic against a scripted mixer and,
// once, against the real library on a machine without a card.
#include "Quessaly.h"

#include "SoundTestSupport.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

class CTestQuessaly : public CQuessaly
{
public:
    CTestQuessaly() : CQuessaly(4, 0x10000, GUITHREAD_PRIORITY_NOT_SET) { SetNOFSounds(4); }
    using CQuessaly::LoadSnd;
    using CQuessaly::UnloadSnd;
    bool Paused() const { return static_cast<const CQuessaly::CPlayThread*>(m_pkPlayThread)->IsPaused(); }
};

std::string FilePCM(const std::string& kPath, const std::string& kFormat = "raw")
{
    return "file:FILE=" + kPath + ",FORMAT=" + kFormat;
}

// Channels, rate and bits of a WAV file's format chunk.
std::string FormatOf(const std::string& kWav)
{
    const size_t tAt = kWav.find("fmt ");
    if (tAt == std::string::npos || tAt + 24 > kWav.size())
        return "none";
    uint16_t usChannels = 0, usBits = 0;
    uint32_t uiRate = 0;
    std::memcpy(&usChannels, kWav.data() + tAt + 10, 2);
    std::memcpy(&uiRate, kWav.data() + tAt + 12, 4);
    std::memcpy(&usBits, kWav.data() + tAt + 22, 2);
    return std::to_string(usChannels) + "x" + std::to_string(uiRate) + "x" + std::to_string(usBits);
}

size_t IndexOf(const std::vector<std::string>& rk, const std::string& kText, size_t tFrom = 0)
{
    for (size_t i = tFrom; i < rk.size(); ++i)
    {
        if (rk[i].find(kText) != std::string::npos)
            return i;
    }
    return rk.size();
}

class QuessalyTest : public testing::Test
{
protected:
    void Load(const SoundResource_t& eID, const std::string& kFile)
    {
        const std::string kPath = m_kDir / ("snd" + std::to_string(static_cast<int>(eID)) + ".wav");
        std::ofstream(kPath, std::ios::binary).write(kFile.data(), static_cast<std::streamsize>(kFile.size()));
        m_pkWrap->LoadSnd(uB_String(kPath.c_str()), eID, 0);
    }
    bool WaitUntilSilent(const SoundResource_t& eID)
    {
        return WaitFor([&] { return !m_pkWrap->IsSoundPlaying(eID); });
    }
    // Plays eSndA, a sine of dSeconds written to kWav, into the FIFO and returns once the first
    // bytes came through, the FIFO draining iBytesPerMs from then on.
    void PlayIntoFifo(CDrainedFifo& rkDrain, const std::string& kFifo, const std::string& kWav, double dSeconds,
                      const CTraceCapture& rkCapture, int iBytesPerMs)
    {
        SoxSine(kWav, "-r 44100 -c 2 -b 16", dSeconds);
        Load(eSndA, ReadFileBytes(kWav));
        m_pkWrap->SetPCMName(FilePCM(kFifo));
        ASSERT_TRUE(m_pkWrap->PlaySnd(eSndA, 0));
        ASSERT_TRUE(WaitFor([&] { return rkCapture.Count("Start playing") == 1; }));
        rkDrain.Drain(iBytesPerMs);
        ASSERT_TRUE(WaitFor([&] { return !rkDrain.Bytes().empty(); }));
    }

    // Plays eSndA, uiSeconds one-second writes of 8-bit mono at 8000 Hz, through a one-page pipe
    // drained at 32 bytes a millisecond (a second in about a quarter second), and returns once the
    // first second came through: the device has started (a device still filling its buffer refuses
    // a pause), and a Pause meets the sound early in its writes, never in the final drain (which
    // refuses one too). Returns the WAV file.
    std::string PlayPausable(CDrainedFifo& rkDrain, const std::string& kFifo, uint32_t uiSeconds = 8)
    {
        EXPECT_TRUE(rkDrain.ShrinkPipe());
        const std::string kWav = HandWav(1, 8000, 8, uiSeconds * 8000u);
        Load(eSndA, kWav);
        m_pkWrap->SetPCMName(FilePCM(kFifo));
        EXPECT_TRUE(m_pkWrap->PlaySnd(eSndA, 0));
        rkDrain.Drain(32);
        EXPECT_TRUE(WaitFor([&] { return rkDrain.Bytes().size() >= 8000; }));
        return kWav;
    }

    // The null device takes each write at once, so between two writes it runs dry and starts
    // again (prepared, not running), and a pause that meets that moment is refused with EBADFD;
    // a loaded machine widens the moment. Pauses eSndA once the device runs; whether it took it.
    bool PauseOnceRunning()
    {
        for (int i = 0; i < 500; ++i)
        {
            if (!m_pkWrap->PauseSnd(eSndA))
                return false;
            if (m_pkWrap->Paused())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // ERROR lines other than the refusals PauseOnceRunning meets.
    static std::string UnexpectedErrors(const CTraceCapture& rkCapture)
    {
        std::string kOut;
        for (const std::string& kLine : rkCapture.Lines())
            if (kLine.find("ERROR") != std::string::npos &&
                kLine.find("Unable to pause. Error:" + std::to_string(-EBADFD)) == std::string::npos)
                kOut += kLine;
        return kOut;
    }

    CTempDir m_kDir{"flalsa"};
    std::unique_ptr<CTestQuessaly> m_pkWrap{new CTestQuessaly()};
};

// Each sample width reaches the device byte for byte in the layout the file has (the "file"
// plugin writes a WAV file of the format the device was set to), one second per write, and the
// end of the sound is played rather than dropped.
TEST_F(QuessalyTest, EverySampleByteOfEachWidthReachesTheDevice)
{
    struct Case
    {
        const char* pcFormat;
        double dSeconds;
        size_t tWrites;
    } akCases[] = {
        {"-r 44100 -c 2 -b 16", 3.5, 4},
        {"-r 8000 -c 1 -b 8", 0.3, 1},
        {"-r 48000 -c 2 -b 24", 1.25, 2},
        {"-r 22050 -c 1 -b 32 -e signed-integer", 0.7, 1},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcFormat);
        const std::string kWav = m_kDir / "in.wav";
        SoxSine(kWav, rkCase.pcFormat, rkCase.dSeconds);
        const std::string kOut = m_kDir / "out.wav";
        m_pkWrap->UnloadSnd(eSndA);
        Load(eSndA, ReadFileBytes(kWav));
        m_pkWrap->SetPCMName(FilePCM(kOut, "wav"));
        CTraceCapture kCapture;
        ASSERT_TRUE(m_pkWrap->PlaySnd(eSndA, 0));
        ASSERT_TRUE(WaitUntilSilent(eSndA));
        EXPECT_EQ(kCapture.Count("snd_pcm_writei() executed.\n"), rkCase.tWrites);
        EXPECT_EQ(kCapture.Count("ERROR"), 0u) << kCapture.Matching("ERROR");
        m_pkWrap->UnloadSnd(eSndA);  // joins the ended thread: the plugin has finished its file
        const std::string kPlayed = SampleBytes(ReadFileBytes(kOut));
        const std::string kSamples = SampleBytes(ReadFileBytes(kWav));
        EXPECT_EQ(FormatOf(ReadFileBytes(kOut)), FormatOf(ReadFileBytes(kWav)));
        EXPECT_EQ(kPlayed.size(), kSamples.size());
        EXPECT_TRUE(kPlayed == kSamples);
    }
}

TEST_F(QuessalyTest, AWidthWithoutAnAlsaFormatIsRefusedBeforeAlsaSeesIt)
{
    const std::string kOut = m_kDir / "out.raw";
    Load(eSndA, HandWav(2, 44100, 12, 4 * 100));
    m_pkWrap->SetPCMName(FilePCM(kOut));
    CTraceCapture kCapture;
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSndA, 0));
    ASSERT_TRUE(WaitUntilSilent(eSndA));
    EXPECT_EQ(kCapture.Count("ERROR: CQuessaly::CPlayThread::Execute: Unable to set format. Error:-22\n"), 1u);
    EXPECT_EQ(kCapture.Count("Start playing"), 0u);
    EXPECT_EQ(ReadFileBytes(kOut), "");
}

// A device that runs at 48000 Hz only, the one device alsa-lib knows while the test runs: its
// output file lands in the test's folder.
class QuessalyFixedRateTest : public QuessalyTest
{
protected:
    void SetUp() override
    {
        const char* pcOld = std::getenv("ALSA_CONFIG_PATH");
        m_bHadConfig = pcOld != nullptr;
        if (m_bHadConfig)
            m_kOldConfig = pcOld;
        const std::string kConfig = m_kDir / "asound.conf";
        std::ofstream(kConfig) << "pcm_type.fl_ratelocked { lib \"" FL_PCM_RATELOCKED "\" }\n"
                               << "pcm.fixed48k { type fl_ratelocked rate 48000 file \"" << m_kOut << "\" }\n";
        ASSERT_EQ(setenv("ALSA_CONFIG_PATH", kConfig.c_str(), 1), 0);
        m_pkWrap->SetPCMName("fixed48k");
    }
    void TearDown() override
    {
        m_pkWrap.reset();  // the play thread is joined before alsa-lib's configuration changes back
        if (m_bHadConfig)
            setenv("ALSA_CONFIG_PATH", m_kOldConfig.c_str(), 1);
        else
            unsetenv("ALSA_CONFIG_PATH");
    }
    // Whether a descriptor of this process still refers to the device's output file.
    bool OutputIsOpen() const
    {
        std::error_code kError;
        for (const auto& rkEntry : std::filesystem::directory_iterator("/proc/self/fd", kError))
        {
            std::error_code kLinkError;
            if (std::filesystem::read_symlink(rkEntry.path(), kLinkError).string() == m_kOut)
                return true;
        }
        return false;
    }

    const std::string m_kOut = m_kDir / "out.raw";
    bool m_bHadConfig = false;
    std::string m_kOldConfig;
};

// A sound at another rate is refused with the rate the device offers and the one the sound needs,
// nothing of it is written and the device is closed; a sound at the device's rate plays whole.
TEST_F(QuessalyFixedRateTest, OnlyASoundAtTheDevicesRatePlays)
{
    struct Case
    {
        const char* pcFormat;
        const char* pcRefusal;  // null: the sound plays
    } akCases[] = {
        {"-r 44100 -c 2 -b 16", "Got 48000, expect 44100.\n"},
        {"-r 48000 -c 2 -b 16", nullptr},
        {"-r 96000 -c 1 -b 8", "Got 48000, expect 96000.\n"},
        {"-r 8000 -c 1 -b 24", "Got 48000, expect 8000.\n"},
        {"-r 48000 -c 1 -b 24", nullptr},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcFormat);
        const std::string kWav = m_kDir / "in.wav";
        SoxSine(kWav, rkCase.pcFormat, 1.5);
        m_pkWrap->UnloadSnd(eSndA);
        Load(eSndA, ReadFileBytes(kWav));
        std::remove(m_kOut.c_str());
        CTraceCapture kCapture;
        ASSERT_TRUE(m_pkWrap->PlaySnd(eSndA, 0));
        ASSERT_TRUE(WaitUntilSilent(eSndA));
        m_pkWrap->UnloadSnd(eSndA);  // joins the ended thread
        EXPECT_FALSE(OutputIsOpen()) << "the device is closed";
        const std::string kPlayed = ReadFileBytes(m_kOut);
        if (rkCase.pcRefusal == nullptr)
        {
            EXPECT_EQ(kCapture.Count("ERROR"), 0u);
            EXPECT_EQ(kPlayed.size(), SampleBytes(ReadFileBytes(kWav)).size());
            EXPECT_TRUE(kPlayed == SampleBytes(ReadFileBytes(kWav)));
            continue;
        }
        const std::vector<std::string> akLines = kCapture.Lines();
        const std::string kRefusal =
            std::string("ERROR: CQuessaly::CPlayThread::Execute: Failed setting sample rate: ") + rkCase.pcRefusal;
        EXPECT_EQ(kCapture.Count(kRefusal), 1u);
        const size_t tAt = IndexOf(akLines, kRefusal);
        if (tAt < akLines.size())
        {
            const std::string& kLine = akLines[tAt];
            EXPECT_LT(kLine.find("Quessaly.cpp("), kLine.find("): ERROR: ")) << "an error line names its file and line: "
                                                                              << kLine;
        }
        EXPECT_EQ(kCapture.Count("ERROR"), 1u) << "the refusal is the only error";
        EXPECT_EQ(kCapture.Count("Start playing"), 0u);
        EXPECT_EQ(kCapture.Count("snd_pcm_writei"), 0u);
        EXPECT_EQ(kPlayed.size(), 0u);
    }
}

// A destination that is slow with the starter's "has been created" line holds the trace while the
// new thread fails at once: the thread's error must still be written, not meet the held trace.
TEST_F(QuessalyTest, ThePlayThreadsFirstLinesWaitForTheStartersLines)
{
    class CSlowAtCreation : public CGUIObserver
    {
    public:
        using CGUIObserver::OnNotification;
        CSlowAtCreation() { CGUIComponentManager::GetInstance().GetTrace().AddObserver(this); }
        void OnNotification(const uB_String& kLine) override
        {
            if (ToStdString(kLine).find("has been created") != std::string::npos)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    };
    Load(eSndA, HandWav(1, 8000, 16, 200));
    m_pkWrap->SetPCMName("fl_no_such_device");
    CTraceCapture kCapture;
    CSlowAtCreation kSlow;
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSndA, 0));
    ASSERT_TRUE(WaitUntilSilent(eSndA));
    // (The starter's own line may meet the new thread's "has started" line, which comes before the
    // gate, and be dropped; the play thread's error must never be.)
    EXPECT_EQ(kCapture.Count("ERROR: CQuessaly::CPlayThread::Execute: Unable to open PCM device. Error:-"), 1u);
}

TEST_F(QuessalyTest, AMissingDeviceIsAnOpenError)
{
    Load(eSndA, HandWav(1, 8000, 16, 200));
    m_pkWrap->SetPCMName("fl_no_such_device");
    CTraceCapture kCapture;
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSndA, 0));
    ASSERT_TRUE(WaitUntilSilent(eSndA));
    EXPECT_EQ(kCapture.Count("ERROR: CQuessaly::CPlayThread::Execute: Unable to open PCM device. Error:-"), 1u);
}

// A FIFO drained slowly keeps the sound inside its writes: a Resume without a Pause leaves the
// device alone, and Stop drops what is left.
TEST_F(QuessalyTest, ResumeWithoutPauseLeavesTheDeviceAndStopDropsIt)
{
    const std::string kFifo = m_kDir / "fifo";
    CDrainedFifo kDrain(kFifo);
    const std::string kWav = m_kDir / "a.wav";
    CTraceCapture kCapture;
    ASSERT_NO_FATAL_FAILURE(PlayIntoFifo(kDrain, kFifo, kWav, 2.0, kCapture, 256));

    EXPECT_TRUE(m_pkWrap->ResumeSnd(eSndA));
    EXPECT_EQ(kCapture.Count("DEBUG: CQuessaly::CPlayThread::Resume: Sound is playing already.\n"), 1u);
    EXPECT_EQ(kCapture.Count("CQuessaly::CPlayThread::Resume: snd_pcm_pause() executed"), 0u);
    EXPECT_FALSE(m_pkWrap->PauseSnd(eSndB)) << "only the sound that plays";
    EXPECT_EQ(kCapture.Count("Pause called"), 0u);
    EXPECT_TRUE(m_pkWrap->StopSnd(eSndA));
    ASSERT_TRUE(WaitUntilSilent(eSndA));
    EXPECT_GE(kCapture.Count("DEBUG: CQuessaly::CPlayThread::Stop: snd_pcm_drop() executed.\n"), 1u);
    EXPECT_LT(kDrain.Bytes().size(), SampleBytes(ReadFileBytes(kWav)).size()) << "the sound was cut";
}

// Pause and Resume reach the device while the sound is inside its writes, a second Pause leaves
// the device alone, and the sound still arrives whole, once and in order. (alsa-lib's "null"
// device takes a pause but goes on taking writes, so it cannot show the sound held.)
TEST_F(QuessalyTest, PauseAndResumeReachTheDeviceAndTheWholeSoundArrives)
{
    const std::string kFifo = m_kDir / "fifo";
    CDrainedFifo kDrain(kFifo);
    CTraceCapture kCapture;
    // Long enough that a loaded machine still pauses it inside its writes, not in its final drain
    // (which refuses a pause); once resumed, the rest is drained fast.
    const std::string kWav = PlayPausable(kDrain, kFifo, 40);
    ASSERT_FALSE(HasFailure());

    // The trace drops a line that meets the play thread's, so the state is read, not the lines.
    ASSERT_TRUE(PauseOnceRunning()) << "the device took the pause";
    const size_t tPauses = kCapture.Count("snd_pcm_pause() executed");
    EXPECT_TRUE(m_pkWrap->PauseSnd(eSndA));
    EXPECT_TRUE(m_pkWrap->Paused());
    EXPECT_EQ(kCapture.Count("snd_pcm_pause() executed"), tPauses) << "the second Pause leaves the device";
    EXPECT_TRUE(m_pkWrap->IsSoundPlaying(eSndA)) << "a paused sound is still the one that plays";

    EXPECT_TRUE(m_pkWrap->ResumeSnd(eSndA));
    EXPECT_FALSE(m_pkWrap->Paused()) << "the device took the resume";
    EXPECT_TRUE(m_pkWrap->ResumeSnd(eSndA));
    EXPECT_FALSE(m_pkWrap->Paused());
    kDrain.SetPace(4096);
    ASSERT_TRUE(WaitUntilSilent(eSndA));
    ASSERT_TRUE(kDrain.WaitEmpty());
    EXPECT_TRUE(kDrain.Bytes() == SampleBytes(kWav)) << kDrain.Bytes().size() << " bytes";
    EXPECT_EQ(UnexpectedErrors(kCapture), "");
}

// A Play while paused ends the paused sound before the new one starts, and plays the new one in
// full after what the first had written.
TEST_F(QuessalyTest, PlayWhilePausedEndsThePausedSound)
{
    const std::string kFifo = m_kDir / "fifo";
    CDrainedFifo kDrain(kFifo);
    const std::string kWavB = HandWav(1, 8000, 16, 3000);
    Load(eSndB, kWavB);
    CTraceCapture kCapture;
    // Long enough that it cannot end before the Play below: the null device goes on taking writes
    // while paused, and on a loaded machine the Pause and the Play may wait long for alsa-lib's
    // lock, which the writing thread holds while the FIFO blocks it.
    const std::string kWavA = PlayPausable(kDrain, kFifo, 120);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(PauseOnceRunning());
    ASSERT_TRUE(m_pkWrap->IsSoundPlaying(eSndA));

    ASSERT_TRUE(m_pkWrap->PlaySnd(eSndB, 0));
    EXPECT_FALSE(m_pkWrap->IsSoundPlaying(eSndA));
    ASSERT_TRUE(WaitUntilSilent(eSndB));
    ASSERT_TRUE(kDrain.WaitEmpty());
    const std::string kPlayed = kDrain.Bytes();
    const std::string kSamplesB = SampleBytes(kWavB);
    EXPECT_LT(kPlayed.size(), SampleBytes(kWavA).size() + kSamplesB.size()) << "the paused sound was cut";
    ASSERT_GE(kPlayed.size(), kSamplesB.size());
    EXPECT_TRUE(kPlayed.compare(kPlayed.size() - kSamplesB.size(), kSamplesB.size(), kSamplesB) == 0);
    EXPECT_EQ(UnexpectedErrors(kCapture), "");
}

// A new Play ends the sound that plays before the new one starts, and the new one plays in full.
TEST_F(QuessalyTest, PlayWhilePlayingEndsTheFirstSoundThenPlaysTheSecond)
{
    {
        const std::string kFifo = m_kDir / "fifo";
        CDrainedFifo kDrain(kFifo);
        const std::string kWavA = m_kDir / "a.wav";
        const std::string kWavB = HandWav(1, 8000, 16, 16000);
        Load(eSndB, kWavB);
        CTraceCapture kCapture;
        ASSERT_NO_FATAL_FAILURE(PlayIntoFifo(kDrain, kFifo, kWavA, 3.0, kCapture, 512));
        ASSERT_TRUE(m_pkWrap->PlaySnd(eSndB, 0));
        EXPECT_FALSE(m_pkWrap->IsSoundPlaying(eSndA));
        ASSERT_TRUE(WaitUntilSilent(eSndB));

        const std::vector<std::string> akLines = kCapture.Lines();
        const size_t tDown = IndexOf(akLines, "CQuessaly::CPlayThread::Play: ...thread is down now.\n");
        ASSERT_LT(tDown, akLines.size());
        // The trace drops a line that meets another thread's, so the order is checked by what must
        // not follow the line: only the second sound's device closes after Play went on.
        size_t tClosesAfter = 0;
        for (size_t t = IndexOf(akLines, "snd_pcm_close() executed.\n", tDown); t < akLines.size();
             t = IndexOf(akLines, "snd_pcm_close() executed.\n", t + 1))
            ++tClosesAfter;
        EXPECT_LE(tClosesAfter, 1u) << "the first sound's device is closed before Play goes on";
        EXPECT_EQ(IndexOf(akLines, "Calling Stop() because a sound is currently playing", tDown), akLines.size());
        EXPECT_LT(IndexOf(akLines, "Start playing", tDown), akLines.size());
        ASSERT_TRUE(kDrain.WaitEmpty());
        const std::string kPlayed = kDrain.Bytes();
        const std::string kSamplesB = SampleBytes(kWavB);
        EXPECT_LT(kPlayed.size(), SampleBytes(ReadFileBytes(kWavA)).size() + kSamplesB.size()) << "the first sound was cut";
        ASSERT_GE(kPlayed.size(), kSamplesB.size());
        EXPECT_TRUE(kPlayed.compare(kPlayed.size() - kSamplesB.size(), kSamplesB.size(), kSamplesB) == 0);
    }
}

TEST_F(QuessalyTest, DestroyingTheWrapperClosesOnlyADeviceThatIsOpen)
{
    {
        CTraceCapture kCapture;
        m_pkWrap.reset();
        EXPECT_EQ(kCapture.Count("snd_pcm_close"), 0u);
        EXPECT_EQ(kCapture.Count("Stop called"), 0u);
    }
    // While a sound is inside its writes, destruction ends and joins the thread.
    m_pkWrap.reset(new CTestQuessaly());
    const std::string kFifo = m_kDir / "fifo";
    CDrainedFifo kDrain(kFifo);
    CTraceCapture kCapture;
    ASSERT_NO_FATAL_FAILURE(PlayIntoFifo(kDrain, kFifo, m_kDir / "a.wav", 2.0, kCapture, 512));
    m_pkWrap.reset();
    EXPECT_EQ(kCapture.Count("snd_pcm_close() executed.\n"), 1u);
}

// ---- volume ---------------------------------------------------------------------------------

// A mixer with one element of a given range; each step can be made to fail.
class CScriptedMixer : public CQuessaly::CMixerAccess
{
public:
    CScriptedMixer(long lMin, long lMax, std::vector<std::string>& rkCalls) : m_lMin(lMin), m_lMax(lMax), m_rkCalls(rkCalls) {}
    int Open(snd_mixer_t** pp) override
    {
        m_rkCalls.push_back("open");
        *pp = reinterpret_cast<snd_mixer_t*>(&m_lValue);
        return Result("open");
    }
    int Attach(snd_mixer_t*, const char* pcCard) override { return Result(std::string("attach ") + pcCard); }
    int Register(snd_mixer_t*) override { return Result("register"); }
    int Load(snd_mixer_t*) override { return Result("load"); }
    snd_mixer_elem_t* Find(snd_mixer_t*, const snd_mixer_selem_id_t* pkID) override
    {
        m_rkCalls.push_back(std::string("find ") + snd_mixer_selem_id_get_name(pkID) + " " +
                            std::to_string(snd_mixer_selem_id_get_index(pkID)));
        return m_kFail == "find" ? nullptr : reinterpret_cast<snd_mixer_elem_t*>(&m_lValue);
    }
    int GetRange(snd_mixer_elem_t*, long& rlMin, long& rlMax) override
    {
        rlMin = m_lMin;
        rlMax = m_lMax;
        return Result("range");
    }
    int SetAll(snd_mixer_elem_t*, long lValue) override
    {
        m_lValue = lValue;
        return Result("set");
    }
    int GetFrontLeft(snd_mixer_elem_t*, long& rlValue) override
    {
        rlValue = m_lValue;
        return Result("get");
    }
    int Close(snd_mixer_t*) override { return Result("close"); }

    long m_lValue = -12345;
    std::string m_kFail;

private:
    int Result(const std::string& kStep)
    {
        if (kStep != "open")
            m_rkCalls.push_back(kStep);
        return kStep == m_kFail ? -5 : 0;
    }
    long m_lMin;
    long m_lMax;
    std::vector<std::string>& m_rkCalls;
};

TEST_F(QuessalyTest, VolumeSpansTheElementRange)
{
    struct Case
    {
        long lMin, lMax;
        uB_UByte ubLevel;
        long lSet;
        uB_UByte ubGet;
    } akCases[] = {
        {0, 31, 0, 0, 0},          {0, 31, 100, 31, 100},           {0, 31, 50, 16, 52},
        {-10239, 400, 0, -10239, 0}, {-10239, 400, 100, 400, 100}, {-10239, 400, 50, -4919, 50},
        {0, 65536, 100, 65536, 100}, {0, 65536, 1, 655, 1},        {7, 7, 60, 7, 0},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(testing::Message() << rk.lMin << ".." << rk.lMax << " at " << int(rk.ubLevel));
        std::vector<std::string> akCalls;
        CScriptedMixer* pkMixer = new CScriptedMixer(rk.lMin, rk.lMax, akCalls);
        m_pkWrap->SetMixerAccess(pkMixer);
        EXPECT_TRUE(m_pkWrap->SetVolume(rk.ubLevel));
        EXPECT_EQ(pkMixer->m_lValue, rk.lSet);
        // An empty range holds no level.
        EXPECT_EQ(m_pkWrap->GetVolume(), rk.ubGet);
        EXPECT_EQ(akCalls[0], "open");
        EXPECT_EQ(akCalls[1], "attach default");
        EXPECT_EQ(akCalls[4], "find Master 0");
        EXPECT_EQ(akCalls.back(), "close");
    }
}

TEST_F(QuessalyTest, AVolumeAbove100IsRefusedWithoutOpeningTheMixer)
{
    std::vector<std::string> akCalls;
    m_pkWrap->SetMixerAccess(new CScriptedMixer(0, 100, akCalls));
    CTraceCapture kCapture;
    EXPECT_FALSE(m_pkWrap->SetVolume(101));
    EXPECT_FALSE(m_pkWrap->SetVolume(255));
    EXPECT_EQ(kCapture.Count("ERROR: CQuessaly::SetVolume: Sound level has to be between 0% and 100%.\n"), 2u);
    EXPECT_TRUE(akCalls.empty());
}

TEST_F(QuessalyTest, EachFailingMixerStepIsLoggedAndGivesFalseOrZero)
{
    struct Case
    {
        const char* pcStep;
        const char* pcSetLine;
        const char* pcGetLine;
    } akCases[] = {
        {"open", "CQuessaly::SetVolume: Unable to open mixer. Error:-5\n", "CQuessaly::GetVolume: Unable to open mixer. Error:-5\n"},
        {"attach default", "CQuessaly::PrepareMixerElement: Unable to attach mixer. Error:-5\n", nullptr},
        {"register", "CQuessaly::PrepareMixerElement: Unable to register simple element. Error:-5\n", nullptr},
        {"load", "CQuessaly::PrepareMixerElement: Unable to load mixer. Error:-5\n", nullptr},
        {"find", "CQuessaly::PrepareMixerElement: Unable to find simple element.\n", nullptr},
        {"range", "CQuessaly::PrepareMixerElement: Unable to get playback volume range. Error:-5\n", nullptr},
        {"set", "CQuessaly::SetVolume: Unable to set playback volume. Error:-5\n", ""},
        {"get", "", "CQuessaly::GetVolume: Unable to get playback volume. Error:-5\n"},
        {"close", "CQuessaly::SetVolume: Unable to close mixer handle. Error:-5\n", "CQuessaly::GetVolume: Unable to close mixer handle. Error:-5\n"},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcStep);
        std::vector<std::string> akCalls;
        CScriptedMixer* pkMixer = new CScriptedMixer(0, 100, akCalls);
        pkMixer->m_lValue = 100;
        pkMixer->m_kFail = rk.pcStep;
        m_pkWrap->SetMixerAccess(pkMixer);
        CTraceCapture kCapture;
        const bool bSet = m_pkWrap->SetVolume(100);
        const uB_UByte ubGet = m_pkWrap->GetVolume();
        // A null get line: GetVolume fails with the same line as SetVolume.
        const std::string kSetLine = rk.pcSetLine;
        const std::string kGetLine = rk.pcGetLine != nullptr ? rk.pcGetLine : kSetLine;
        EXPECT_EQ(bSet, kSetLine.empty());
        EXPECT_EQ(ubGet, kGetLine.empty() ? 100 : 0);
        for (const std::string& kLine : {kSetLine, kGetLine})
        {
            if (!kLine.empty())
            {
                EXPECT_EQ(kCapture.Count("ERROR: " + kLine), kSetLine == kGetLine ? 2u : 1u) << kLine;
            }
        }
    }
}

TEST_F(QuessalyTest, TheRealMixerWithoutACardFailsToAttach)
{
    CTraceCapture kCapture;
    EXPECT_FALSE(m_pkWrap->SetVolume(50));
    EXPECT_EQ(m_pkWrap->GetVolume(), 0);
    EXPECT_EQ(kCapture.Count("ERROR: CQuessaly::PrepareMixerElement: Unable to attach mixer. Error:-"), 2u);
}

TEST_F(QuessalyTest, SoundIDsOutsideTheListAreRefused)
{
    CTraceCapture kCapture;
    const SoundResource_t eOutside = static_cast<SoundResource_t>(4);
    EXPECT_FALSE(m_pkWrap->PlaySnd(eOutside, 0));
    EXPECT_FALSE(m_pkWrap->StopSnd(static_cast<SoundResource_t>(-1)));
    m_pkWrap->LoadSnd(uB_String("x.wav"), eOutside, 0);
    EXPECT_EQ(kCapture.Count("ERROR: CSndWrapLinux::PlaySnd: Sound ID 4 is outside the sound list of 4 entries.\n"), 1u);
    EXPECT_EQ(kCapture.Count("ERROR: CSndWrapLinux::StopSnd: Sound ID -1 is outside"), 1u);
    EXPECT_EQ(kCapture.Count("ERROR: CSndWrapLinux::LoadSnd: Sound ID 4 is outside"), 1u);
    EXPECT_FALSE(m_pkWrap->PlaySnd(eSndA, 0));
    EXPECT_EQ(kCapture.Count("ERROR: CSndWrapLinux::PlaySnd: Sound 1 is not loaded.\n"), 1u);
}

TEST_F(QuessalyTest, FilesWithoutSamplesLeaveTheSoundUnloaded)
{
    CTraceCapture kCapture;
    m_pkWrap->LoadSnd(uB_String((m_kDir / "none.wav").c_str()), eSndA, 0);
    EXPECT_EQ(kCapture.Count("ERROR: CSndWrapLinux::LoadSnd: Could not open sound file"), 1u);
    std::string kNoData = HandWav(1, 8000, 16, 0);
    kNoData.resize(36);  // the format chunk only
    Load(eSndA, kNoData);
    EXPECT_EQ(kCapture.Count("holds no sample data.\n"), 1u);
    EXPECT_FALSE(m_pkWrap->PlaySnd(eSndA, 0));
    Load(eSndA, HandWav(1, 8000, 16, 10));
    Load(eSndA, HandWav(1, 8000, 16, 10));
    EXPECT_EQ(kCapture.Count("DEBUG: CSndWrapLinux::LoadSnd: Sound ID 1 already loaded.\n"), 1u);
}
}  // namespace

