// The OSS sound wrapper on a stand-in device that takes the settings it supports and writes the
// samples to a file, and once on the real POSIX calls against a plain file.
#include "Ombrelin.h"

#include "SoundTestSupport.h"
#include "TraceCapture.h"

#include <linux/soundcard.h>

#include <condition_variable>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Rates 8000 to 48000, one or two channels, 16-bit little-endian samples. A write can be held at
// its start until the test releases it, and can be cut to half.
class CFileDevice : public COmbrelin::CDevice
{
public:
    // Creates or truncates a plain file in place of the sound device. Each call is counted so a
    // test can show that an empty path never reaches Open.
    int Open(const char* pcPath) override
    {
        m_iOpens.fetch_add(1);
        return open(pcPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    // Accepts 8000 to 48000 Hz inclusive and leaves riRate unchanged. The 96000 Hz case therefore
    // gets -1 and logs the rate failure.
    int SetRate(int, int& riRate) override { return riRate >= 8000 && riRate <= 48000 ? 0 : -1; }
    int SetChannels(int, int& riChannels) override { return riChannels == 1 || riChannels == 2 ? 0 : -1; }
    int SetFormat(int, int& riFormat) override { return riFormat == AFMT_S16_LE ? 0 : -1; }
    // Marks itself inside a write and wakes waiters before it blocks on the hold. That way InWrite
    // turns true even while the write is held. The file write itself runs outside the lock, so
    // Release never waits on it.
    ssize_t Write(int iDevice, const void* pvData, size_t tSize) override
    {
        {
            std::unique_lock<std::mutex> kLock(m_kMutex);
            m_bInWrite = true;
            m_kChanged.notify_all();
            m_kChanged.wait(kLock, [this] { return !m_bHold; });
        }
        // With m_bHalf only half the bytes go out. The short-write case expects 50 bytes in the
        // file, and the wrapper logs its read failure.
        const ssize_t i = write(iDevice, pvData, m_bHalf ? tSize / 2 : tSize);
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_bInWrite = false;
        return i;
    }

    // Call before PlaySnd so that the first write stops at its start.
    void Hold()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_bHold = true;
    }
    // Clears the hold and wakes the write blocked in Write so it goes on.
    void Release()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_bHold = false;
        m_kChanged.notify_all();
    }
    bool InWrite()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        return m_bInWrite;
    }

    // Atomic because the play thread increments it while the test thread reads it.
    std::atomic<int> m_iOpens{0};
    // Set before the sound plays, since Write reads it without the lock.
    bool m_bHalf = false;

private:
    std::mutex m_kMutex;
    // Serves both directions: Write announces that it entered, and Write waits here for Release.
    std::condition_variable m_kChanged;
    bool m_bHold = false;
    bool m_bInWrite = false;
};

class CTestOmbrelin : public COmbrelin
{
public:
    explicit CTestOmbrelin(const std::string& kPath) : COmbrelin(uB_String(kPath.c_str()), 0x10000, GUITHREAD_PRIORITY_NOT_SET)
    {
        // Three entries: the UnloadSnd test below uses IDs 2, 3 and -1 against this list.
        SetNOFSounds(3);
    }
    using COmbrelin::LoadSnd;
    using COmbrelin::UnloadSnd;
};

class OmbrelinTest : public testing::Test
{
protected:
    // Replaces the whole wrapper. With bStandIn the new device goes to the wrapper and m_pkDevice
    // only keeps a pointer to it. Without bStandIn m_pkDevice is not touched, so those tests must
    // not use it.
    void Make(const std::string& kDevicePath, bool bStandIn = true)
    {
        m_pkWrap.reset(new CTestOmbrelin(kDevicePath));
        if (bStandIn)
        {
            m_pkDevice = new CFileDevice();
            m_pkWrap->SetDevice(m_pkDevice);
        }
    }
    void Load(const SoundResource_t& eID, const std::string& kFile)
    {
        // One file per ID, so loading eSndB does not overwrite eSndA's file.
        const std::string kPath = m_kDir / ("snd" + std::to_string(static_cast<int>(eID)) + ".wav");
        std::ofstream(kPath, std::ios::binary).write(kFile.data(), static_cast<std::streamsize>(kFile.size()));
        m_pkWrap->LoadSnd(uB_String(kPath.c_str()), eID, 0);
    }
    // Plays and waits until the thread has ended.
    void PlayToEnd(const SoundResource_t& eID)
    {
        // The ASSERTs end only this helper, so callers see the failure but keep running.
        ASSERT_TRUE(m_pkWrap->PlaySnd(eID, 0));
        ASSERT_TRUE(WaitFor([&] { return !m_pkWrap->IsSoundPlaying(eID); }));
    }

    CTempDir m_kDir{"floss"};
    std::string m_kOut = m_kDir / "dsp";
    std::unique_ptr<CTestOmbrelin> m_pkWrap;
    CFileDevice* m_pkDevice = nullptr;  // the wrapper's
};

TEST_F(OmbrelinTest, A16BitSoundIsWrittenWhole)
{
    Make(m_kOut);
    const std::string kWav = m_kDir / "in.wav";
    SoxSine(kWav, "-r 22050 -c 2 -b 16", 0.2);
    Load(eSndA, ReadFileBytes(kWav));
    CTraceCapture kCapture;
    PlayToEnd(eSndA);
    m_pkWrap->UnloadSnd(eSndA);
    // The device file must equal the WAV's sample bytes exactly, so nothing is dropped, repeated
    // or converted.
    EXPECT_TRUE(ReadFileBytes(m_kOut) == SampleBytes(ReadFileBytes(kWav)));
    EXPECT_EQ(kCapture.Count("DEBUG: COmbrelin::CPlayThread::Play: Start the play thread.\n"), 1u);
    EXPECT_EQ(kCapture.Count("ERROR"), 0u);
}

// Each refusal ends the sound with its line and leaves the device closed; nothing is written
// before the settings are through.
TEST_F(OmbrelinTest, EachRefusedStepLogsItsLine)
{
    struct Case
    {
        const char* pcName;
        std::string kWav;
        bool bHalfWrite;
        const char* pcLine;
        // Bytes expected in the device file after the refusal; only a half write leaves any.
        size_t tWritten;
    } akCases[] = {
        {"8-bit", HandWav(1, 8000, 8, 100), false, "COmbrelin::CPlayThread::Execute: Sound format '8' is not supported.\n", 0},
        {"24-bit", HandWav(2, 8000, 24, 120), false, "COmbrelin::CPlayThread::Execute: Sound format '24' is not supported.\n", 0},
        {"rate", HandWav(1, 96000, 16, 100), false, "COmbrelin::CPlayThread::Execute: Failed setting sample rate to '96000'.\n", 0},
        {"channels", HandWav(3, 8000, 16, 120), false, "COmbrelin::CPlayThread::Execute: Unable to set number of channels to '3'.\n", 0},
        {"short write", HandWav(1, 8000, 16, 100), true, "COmbrelin::CPlayThread::Execute: Failed reading input file.\n", 50},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcName);
        // A fresh wrapper and device for each case, so one case's m_bHalf or state cannot leak
        // into the next.
        Make(m_kOut);
        // Set before playing, so the play thread's first write already sees it.
        m_pkDevice->m_bHalf = rk.bHalfWrite;
        Load(eSndA, rk.kWav);
        CTraceCapture kCapture;
        PlayToEnd(eSndA);
        EXPECT_EQ(kCapture.Count(std::string("ERROR: ") + rk.pcLine), 1u);
        // The refusal must be the only ERROR line in the trace.
        EXPECT_EQ(kCapture.Count("ERROR"), 1u);
        EXPECT_EQ(ReadFileBytes(m_kOut).size(), rk.tWritten);
    }
    // A path inside a missing directory makes the real open fail, which gives the open error line.
    Make(m_kDir / "no/such/dir/dsp");
    Load(eSndA, HandWav(1, 8000, 16, 100));
    CTraceCapture kCapture;
    PlayToEnd(eSndA);
    EXPECT_EQ(kCapture.Count("ERROR: COmbrelin::CPlayThread::Execute: Unable to open DSP device at '" + m_kDir / "no/such/dir/dsp" + "'.\n"), 1u);
}

TEST_F(OmbrelinTest, TheRealCallsOnAPlainFileRefuseTheRate)
{
    Make(m_kOut, false);
    // The one byte written first must survive, which shows nothing was written over it.
    std::ofstream(m_kOut, std::ios::binary).put('x');
    Load(eSndA, HandWav(2, 44100, 16, 400));
    CTraceCapture kCapture;
    PlayToEnd(eSndA);
    EXPECT_EQ(kCapture.Count("ERROR: COmbrelin::CPlayThread::Execute: Failed setting sample rate to '44100'.\n"), 1u);
    EXPECT_EQ(ReadFileBytes(m_kOut), "x");
}

TEST_F(OmbrelinTest, AnEmptyPathOpensNothing)
{
    // An empty path must neither open anything nor log an error.
    Make("");
    Load(eSndA, HandWav(1, 8000, 16, 100));
    CTraceCapture kCapture;
    PlayToEnd(eSndA);
    EXPECT_EQ(m_pkDevice->m_iOpens.load(), 0);
    EXPECT_EQ(kCapture.Count("ERROR"), 0u);
}

// While the first sound is inside its write, a second is turned away and the first plays on;
// unloading the first waits for its write.
TEST_F(OmbrelinTest, APlayingSoundIsNeitherReplacedNorFreedUnderItsWrite)
{
    Make(m_kOut);
    const std::string kWavA = HandWav(2, 8000, 16, 4000);
    Load(eSndA, kWavA);
    Load(eSndB, HandWav(1, 8000, 16, 100));
    // Held before playing, so eSndA stays inside its first write while eSndB is tried.
    m_pkDevice->Hold();
    CTraceCapture kCapture;
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSndA, 0));
    ASSERT_TRUE(WaitFor([&] { return m_pkDevice->InWrite(); }));
    // PlaySnd still returns true for the refused sound; only the DEBUG line shows it was turned
    // away.
    EXPECT_TRUE(m_pkWrap->PlaySnd(eSndB, 0));
    EXPECT_EQ(kCapture.Count("DEBUG: COmbrelin::CPlayThread::Play: Another sound is currently playing...\n"), 1u);
    EXPECT_TRUE(m_pkWrap->IsSoundPlaying(eSndA));

    std::atomic<bool> bUnloaded{false};
    // Runs on its own thread because UnloadSnd is expected to block until the held write ends.
    std::thread kUnload([&] {
        m_pkWrap->UnloadSnd(eSndA);
        bUnloaded.store(true);
    });
    // If the unload finished within these 50 ms, it did not wait for the write.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(bUnloaded.load()) << "the samples were freed under the write";
    // Releasing the write lets the unload end; joining comes before any check of its result.
    m_pkDevice->Release();
    kUnload.join();
    EXPECT_EQ(kCapture.Count("DEBUG: COmbrelin::UnloadSnd: Sound 1 unloaded successfully.\n"), 1u);
    EXPECT_TRUE(ReadFileBytes(m_kOut) == SampleBytes(kWavA));
}

TEST_F(OmbrelinTest, UnloadingASoundThatIsNotThereChangesNothing)
{
    Make(m_kOut);
    CTraceCapture kCapture;
    m_pkWrap->UnloadSnd(eSndB);
    // IDs outside the three-entry list also log "was not loaded" and no ERROR.
    m_pkWrap->UnloadSnd(static_cast<SoundResource_t>(3));
    m_pkWrap->UnloadSnd(static_cast<SoundResource_t>(-1));
    EXPECT_EQ(kCapture.Count("DEBUG: COmbrelin::UnloadSnd: Sound 2 was not loaded.\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: COmbrelin::UnloadSnd: Sound 3 was not loaded.\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: COmbrelin::UnloadSnd: Sound -1 was not loaded.\n"), 1u);
    EXPECT_EQ(kCapture.Count("ERROR"), 0u);
}

TEST_F(OmbrelinTest, VolumeIsNotAvailable)
{
    Make(m_kOut);
    CTraceCapture kCapture;
    // With no volume support, SetVolume gives false and GetVolume gives 0, and each logs its own
    // error line.
    EXPECT_FALSE(m_pkWrap->SetVolume(50));
    EXPECT_EQ(m_pkWrap->GetVolume(), 0);
    EXPECT_EQ(kCapture.Count("ERROR: COmbrelin::SetVolume: Function is not implemented (requires OSS v4.0+).\n"), 1u);
    EXPECT_EQ(kCapture.Count("ERROR: COmbrelin::GetVolume: Function is not implemented (requires OSS v4.0+).\n"), 1u);
}
}  // namespace
