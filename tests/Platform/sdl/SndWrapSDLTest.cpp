// The SDL2_mixer sound wrapper on SDL's dummy audio driver, and on its disk driver where the
// mixed output or the real playing time matters. The tests write their own WAV files.
#include "SndWrapSDL.h"

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "PackedResourceSupport.h"
#include "TempDir.h"
#include "TraceCapture.h"
#include "uB_Platform.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace
{
// Three IDs, 0 to 2, which fill the three-entry table that each test's Open sets up. An ID of 3 or
// more is outside that table.
const SoundResource_t eSnd0 = static_cast<SoundResource_t>(0);
const SoundResource_t eSnd1 = static_cast<SoundResource_t>(1);
const SoundResource_t eSnd2 = static_cast<SoundResource_t>(2);

// Appends the iBytes low bytes of uiValue, least significant first. A WAV file stores every number
// in this order.
void PutLE(std::string& rk, uint32_t uiValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        rk.push_back(static_cast<char>((uiValue >> (8 * i)) & 0xFF));
}

// A RIFF/PCM file at 44100 Hz, stereo, signed 16 bit, every sample at sLevel: the mixer's own
// format, so that the mixed output carries the level unchanged.
struct WavSpec
{
    // The sample count comes from this: 100 ms gives 44100 * 100 / 1000 = 4410 frames, which is
    // 4410 * 2 channels * 2 bytes = 17640 data bytes.
    uint32_t uiMilliseconds = 100;
    int16_t sLevel = 1000;
    bool bFmtChunk = true;
    // The RIFF size word is not changed by this, so the outer header stays true while the data
    // chunk claims more bytes than follow it.
    uint32_t uiDataSizeExtra = 0;  // added to the data chunk's size word only
    size_t tCutTo = 0;             // 0: the whole file
};

// Builds the file in memory with the layout RIFF size WAVE, then the optional fmt chunk, then the
// data chunk. Written whole and uncut, the header before the samples is 12 + 24 + 8 = 44 bytes.
std::string MakeWav(const WavSpec& rk)
{
    const uint32_t uiFrames = 44100u * rk.uiMilliseconds / 1000u;
    std::string kData;
    // The loop runs twice per frame, once for each stereo channel. The level is written through
    // uint16_t so that negative levels keep their two's-complement bytes.
    for (uint32_t i = 0; i < uiFrames * 2; ++i)
        PutLE(kData, static_cast<uint16_t>(rk.sLevel), 2);
    std::string kFmt;
    if (rk.bFmtChunk)
    {
        kFmt = "fmt ";
        PutLE(kFmt, 16, 4);
        PutLE(kFmt, 1, 2);           // PCM
        PutLE(kFmt, 2, 2);           // channels
        PutLE(kFmt, 44100, 4);       // frequency
        PutLE(kFmt, 44100 * 4, 4);   // bytes per second
        PutLE(kFmt, 4, 2);           // bytes per frame
        PutLE(kFmt, 16, 2);          // bits
    }
    // Without the fmt chunk the data chunk follows "WAVE" directly, which is the kNoFmt case in
    // the broken-file test.
    std::string kBody = "WAVE" + kFmt + "data";
    PutLE(kBody, static_cast<uint32_t>(kData.size()) + rk.uiDataSizeExtra, 4);
    kBody += kData;
    std::string kFile = "RIFF";
    PutLE(kFile, static_cast<uint32_t>(kBody.size()), 4);
    kFile += kBody;
    // Truncates the finished file. A cut at 6 keeps "RIFF" and half of its size word. A cut at 30
    // ends inside the 16-byte fmt payload, which runs from byte 20 to byte 36.
    if (rk.tCutTo != 0)
        kFile.resize(rk.tCutTo);
    return kFile;
}

void WriteFile(const std::string& kPath, const std::string& kContent)
{
    std::ofstream kOut(kPath, std::ios::binary);
    kOut << kContent;
}

// Reaches the table and the operations the resource manager uses.
class CTestSndWrapSDL : public CSndWrapSDL
{
public:
    using CSndWrapSDL::LoadSnd;
    using CSndWrapSDL::m_akSounds;
    using CSndWrapSDL::SetNOFSounds;
    using CSndWrapSDL::UnloadSnd;
    // Reads the table entry directly, with no range check, so tests pass only IDs inside the
    // current table. A null pointer means nothing is loaded under that ID.
    Mix_Chunk* Chunk(SoundResource_t e) const { return m_akSounds[static_cast<uB_UInt>(e)].pData; }
    // -1 means no mixer channel is assigned. Every fresh entry starts with this value.
    uB_Int Channel(SoundResource_t e) const { return m_akSounds[static_cast<uB_UInt>(e)].iChannel; }
};

// Each test gets a wrapper on the driver it names, with a table of three sounds.
class SndWrapSDLTest : public ::testing::Test
{
protected:
    // The driver variables are set before the wrapper is constructed, because construction is what
    // starts SDL audio and opens the mixer. The Init trace lines appear during this call. A failed
    // ASSERT here returns only from Open, not from the test.
    void Open(const char* pcDriver, const std::string& kDiskFile = std::string())
    {
        setenv("SDL_AUDIODRIVER", pcDriver, 1);
        if (std::string(pcDriver) == "disk")
            setenv("SDL_DISKAUDIOFILE", kDiskFile.empty() ? m_kDiskFile.c_str() : kDiskFile.c_str(), 1);
        m_pkWrap.reset(new CTestSndWrapSDL());
        ASSERT_TRUE(m_pkWrap->SetNOFSounds(3));
    }
    // The wrapper is destroyed first, so the mixer and SDL audio are shut down. Then the resource
    // file handler is removed from the shared component manager, so a later test does not inherit
    // packed data set in this one.
    void TearDown() override
    {
        m_pkWrap.reset();
        CGUIComponentManager::GetInstance().DeleteResourceFileHandler();
    }
    // A WAV of the given rate, channels and samples on disk, loaded into the ID.
    void LoadFromDisk(SoundResource_t eID, const WavSpec& rkSpec, const std::string& kName = "s.wav")
    {
        const std::string kPath = m_kDir / kName;
        WriteFile(kPath, MakeWav(rkSpec));
        // Device ID 0 is passed, so LoadSnd has no device ID to report as discarded.
        m_pkWrap->LoadSnd(uB_String(kPath.c_str()), eID, 0);
    }

    CTempDir m_kDir;
    // This works only because m_kDir is declared, and so built, before this member.
    std::string m_kDiskFile = m_kDir / "mixed.raw";
    std::unique_ptr<CTestSndWrapSDL> m_pkWrap;
};
}  // namespace

TEST_F(SndWrapSDLTest, InitOpensTheMixerInItsFormatWith16Channels)
{
    CTraceCapture kCapture;
    Open("dummy");
    // Count reports how often the exact text appears in the captured trace. 1 means Init reported
    // success once.
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::Init OK!\n"), 1u);
    int iFrequency = 0;
    Uint16 usFormat = 0;
    int iChannels = 0;
    ASSERT_NE(Mix_QuerySpec(&iFrequency, &usFormat, &iChannels), 0);
    EXPECT_EQ(iFrequency, 44100);
    EXPECT_EQ(usFormat, AUDIO_S16LSB);
    EXPECT_EQ(iChannels, 2);
    // A count of -1 only queries the number of mixer channels; it does not change it.
    EXPECT_EQ(Mix_AllocateChannels(-1), 16);
    EXPECT_EQ(m_pkWrap->m_akSounds.GetQuantity(), 3u);
    for (SoundResource_t e : {eSnd0, eSnd1, eSnd2})
    {
        EXPECT_EQ(m_pkWrap->Chunk(e), nullptr);
        EXPECT_EQ(m_pkWrap->Channel(e), -1);
    }

    kCapture.Clear();
    // Destroying the wrapper must log the destructor and DeInit once each and leave the mixer
    // closed. Mix_QuerySpec then returns 0.
    m_pkWrap.reset();
    EXPECT_EQ(kCapture.Count("~CSndWrapSDL called. \n"), 1u);
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::DeInit: Done.\n"), 1u);
    EXPECT_EQ(Mix_QuerySpec(&iFrequency, &usFormat, &iChannels), 0) << "the mixer is closed";
}

TEST_F(SndWrapSDLTest, AFailedAudioInitIsLoggedAndLeavesOperationsFailing)
{
    struct Case
    {
        const char* pcDriver;
        std::string kDiskFile;
        const char* pcError;
    };
    // The disk driver cannot create its output in a directory that does not exist, so the
    // audio subsystem comes up but the mixer does not open.
    const Case akCases[] = {
        {"no-such-driver", "", "ERROR: CSndWrapSDL::Init: SDL sound init failed: "},
        {"disk", m_kDir / "missing-dir/mixed.raw", "ERROR: CSndWrapSDL::Init: SDL_mixer open failed: "},
    };
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.pcDriver);
        // The previous case's wrapper is dropped first, so SDL audio is closed before Open tries
        // the next driver.
        m_pkWrap.reset();
        CTraceCapture kCapture;
        Open(rk.pcDriver, rk.kDiskFile);
        EXPECT_EQ(kCapture.Count(rk.pcError), 1u);
        EXPECT_EQ(kCapture.Count("CSndWrapSDL::Init OK!\n"), 0u);
        // With no mixer, the load fails at the decode step and leaves entry 1 empty. The PlaySnd
        // check below depends on that.
        LoadFromDisk(eSnd1, WavSpec());
        // Without an opened mixer nothing decodes, so nothing plays.
        EXPECT_EQ(kCapture.Count("CSndWrapSDL::LoadSnd() : MixLoadWav() error: "), 1u);
        EXPECT_FALSE(m_pkWrap->PlaySnd(eSnd1, SPF_ASYNCHRONOUS));
        EXPECT_EQ(kCapture.Count("ERROR: CSndWrapSDL::PlaySnd: Data [1] was NULL.\n"), 1u);
    }
}

// No Open: the wrapper is made only through the component manager's factory, so the driver
// variable is set here directly.
TEST_F(SndWrapSDLTest, CreateInstanceRegistersOnceAndDeleteInstanceDestroys)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(rkManager.HasSndWrap());
    CSndWrapSDL::CreateInstance();
    ASSERT_TRUE(rkManager.HasSndWrap());
    CSndWrap* pkFirst = &rkManager.GetSndWrap();
    EXPECT_NE(dynamic_cast<CSndWrapSDL*>(pkFirst), nullptr);
    // A second CreateInstance keeps the registered wrapper rather than replacing it.
    CSndWrapSDL::CreateInstance();
    EXPECT_EQ(&rkManager.GetSndWrap(), pkFirst);
    CSndWrap::DeleteInstance();
    EXPECT_FALSE(rkManager.HasSndWrap());
}

TEST_F(SndWrapSDLTest, LoadsFromDiskAndKeepsAnAlreadyLoadedChunk)
{
    Open("dummy");
    CTraceCapture kCapture;
    LoadFromDisk(eSnd1, WavSpec(), "one.wav");
    Mix_Chunk* pkChunk = m_pkWrap->Chunk(eSnd1);
    ASSERT_NE(pkChunk, nullptr);
    // 100 ms gives 4410 frames * 4 bytes = 17640 bytes of decoded sample data.
    EXPECT_EQ(pkChunk->alen, 44100u / 10u * 4u) << "100 ms of stereo 16-bit frames";
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::LoadSnd: Sound 1 '" + (m_kDir / "one.wav") + "' loaded successfully.\n"), 1u);

    // This is a different, 300 ms file for the same ID. The chunk pointer must not change, so an
    // ID that is already filled is never reloaded.
    LoadFromDisk(eSnd1, WavSpec{300}, "other.wav");
    EXPECT_EQ(m_pkWrap->Chunk(eSnd1), pkChunk);
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::LoadSnd: Sound ID 1 already loaded.\n"), 1u);
    // Loading from the file system must leave no file open in the resource file handler.
    EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetNumberOfOpenFiles(), 0u);

    m_pkWrap->LoadSnd(uB_String((m_kDir / "missing.wav").c_str()), eSnd2, 0);
    EXPECT_EQ(m_pkWrap->Chunk(eSnd2), nullptr);
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::LoadRequestedSnd: Could not load sound with id 2\n"), 1u);

    LoadFromDisk(eSnd0, WavSpec(), "dev.wav");
    m_pkWrap->UnloadSnd(eSnd0);
    // Entry 0 is emptied first, so this load really runs. The nonzero device ID 7 is logged as
    // discarded, and the sound still loads.
    m_pkWrap->LoadSnd(uB_String((m_kDir / "dev.wav").c_str()), eSnd0, 7);
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::LoadSnd: Discarding unused Device ID 7!\n"), 1u);
    EXPECT_NE(m_pkWrap->Chunk(eSnd0), nullptr);
}

TEST_F(SndWrapSDLTest, DecodesASoundInsideAPackedResourceFileInPlace)
{
    Open("dummy");
    // 500 ms gives 22050 frames, so the chunk holds 22050 * 4 = 88200 bytes and the whole file is
    // 88244 bytes.
    const std::string kWav = MakeWav(WavSpec{500});
    const Pack kPack = BuildPack(2, 4, {{"snd/click.wav", kWav}});
    // The test owns this heap copy of the packed bytes until it ends. The handler is given a
    // pointer to it, not a copy.
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));

    // Resets the record of the largest block in use, so the check below sees only what this load
    // allocates.
    uB_ClearUsedMemoryLargestBlock();
    m_pkWrap->LoadSnd(uB_String("snd/click.wav"), eSnd2, 0);
    ASSERT_NE(m_pkWrap->Chunk(eSnd2), nullptr);
    EXPECT_EQ(m_pkWrap->Chunk(eSnd2)->alen, 44100u / 2u * 4u);
    // A full copy of the file would need at least 88244 bytes. The 88200-byte decoded buffer alone
    // stays under that size.
    EXPECT_LT(uB_GetUsedMemoryLargestBlock(), kWav.size()) << "the file's bytes were copied before decoding";
    EXPECT_EQ(rkFiles.GetNumberOfOpenFiles(), 0u);
}

TEST_F(SndWrapSDLTest, BrokenWavFilesAreRefusedWithTheMixerError)
{
    Open("dummy");
    // The fields are in declaration order: milliseconds, level, fmt chunk, extra data-size bytes,
    // cut length.
    const WavSpec kCut{100, 1000, true, 0, 30};
    const WavSpec kDataPastEnd{100, 1000, true, 1u << 20, 0};
    const WavSpec kNoFmt{100, 1000, false, 0, 0};
    const WavSpec kHeaderOnly{100, 1000, true, 0, 6};
    // Each case is first given straight to SDL, to show that SDL itself refuses it. Only then is
    // it given to the wrapper.
    for (const WavSpec& rk : {kCut, kDataPastEnd, kNoFmt, kHeaderOnly})
    {
        SCOPED_TRACE(testing::Message() << "cut " << rk.tCutTo << " extra " << rk.uiDataSizeExtra << " fmt " << rk.bFmtChunk);
        const std::string kWav = MakeWav(rk);
        SDL_AudioSpec kSpec;
        Uint8* pubBuffer = nullptr;
        Uint32 uiLength = 0;
        // The 1 hands the memory stream to SDL to close. On refusal the call returns null and
        // leaves pubBuffer null.
        EXPECT_EQ(SDL_LoadWAV_RW(SDL_RWFromConstMem(kWav.data(), static_cast<int>(kWav.size())), 1, &kSpec, &pubBuffer,
                                 &uiLength),
                  nullptr)
            << "the wrapper leaves SDL strict about WAV files";
        SDL_FreeWAV(pubBuffer);
        // The entry is emptied first, because a filled ID is skipped as already loaded and would
        // hide the refusal.
        m_pkWrap->UnloadSnd(eSnd1);
        CTraceCapture kCapture;
        LoadFromDisk(eSnd1, rk, "broken.wav");
        EXPECT_EQ(m_pkWrap->Chunk(eSnd1), nullptr);
        EXPECT_EQ(kCapture.Count("CSndWrapSDL::LoadSnd() : MixLoadWav() error: "), 1u);
        EXPECT_FALSE(m_pkWrap->PlaySnd(eSnd1, SPF_ASYNCHRONOUS));
    }
    // Data that is no whole WAV file is refused before the mixer sees it: bytes of no known
    // format, a broken FLAC stream (which the mixer's music decoder would take and then leak), and
    // chunks claiming more than the file holds (SDL would allocate that much first). Nothing SDL
    // made for them stays behind.
    const std::string kFlac = "fLaC" + std::string("\0\0\0%", 4) + std::string(117, '\xdf') + "La\x1e";
    std::string kHugeFmt = MakeWav(WavSpec());
    // Offset 16 is the fmt chunk's size word: 4 bytes of "RIFF", 4 of size, 4 of "WAVE" and 4 of
    // "fmt ". Overwriting it makes the chunk claim far more than the file holds.
    kHugeFmt.replace(16, 4, std::string("\xf0\xff\xff\xff", 4));
    for (const std::string& kData : {std::string("R\xff\xff\xff\xff", 5), kFlac, kHugeFmt,
                                     MakeWav(WavSpec{100, 1000, true, 0x2e000000u, 0})})
    {
        SCOPED_TRACE(kData.substr(0, 4));
        WriteFile(m_kDir / "noise.bin", kData);
        // This first load runs outside the counted loop, so that an allocation SDL keeps for its
        // error message is already in the baseline taken next.
        m_pkWrap->LoadSnd(uB_String((m_kDir / "noise.bin").c_str()), eSnd1, 0);  // SDL's error text exists
        // SDL_GetNumAllocations counts the blocks SDL's allocator currently holds. Any block a
        // refused load left behind would raise it.
        const int iBlocks = SDL_GetNumAllocations();
        // Three repeated loads make a per-load leak show as a count above the baseline.
        for (int i = 0; i < 3; ++i)
        {
            CTraceCapture kCapture;
            m_pkWrap->LoadSnd(uB_String((m_kDir / "noise.bin").c_str()), eSnd1, 0);
            EXPECT_EQ(m_pkWrap->Chunk(eSnd1), nullptr);
            EXPECT_EQ(kCapture.Count("CSndWrapSDL::LoadSnd() : MixLoadWav() error: not a whole WAV file\n"), 1u);
        }
        EXPECT_EQ(SDL_GetNumAllocations(), iBlocks) << "nothing of a refused sound stays";
    }
    // The same writer without a fault gives a file SDL reads.
    const std::string kGood = MakeWav(WavSpec());
    SDL_AudioSpec kSpec;
    Uint8* pubBuffer = nullptr;
    Uint32 uiLength = 0;
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(kGood.data(), static_cast<int>(kGood.size())), 1, &kSpec, &pubBuffer,
                             &uiLength),
              nullptr);
    EXPECT_EQ(kSpec.freq, 44100);
    EXPECT_EQ(uiLength, 44100u / 10u * 4u);
    SDL_FreeWAV(pubBuffer);
}

namespace
{
// The process's address space now, from /proc: the base for a limit that leaves a little room.
unsigned long long VirtualBytes()
{
    // The VmSize line gives kilobytes, so the value is multiplied by 1024. 0 means the line was
    // not found, and the caller treats that as a failure.
    std::ifstream kStatus("/proc/self/status");
    std::string kLine;
    while (std::getline(kStatus, kLine))
        if (kLine.rfind("VmSize:", 0) == 0)
            return std::stoull(kLine.substr(7)) * 1024ull;
    return 0;
}
}  // namespace

// A sound file of a gigabyte (sparse on disk) in a process that has no gigabyte to spare: a data
// chunk claiming more than the file holds is refused before any buffer is made, and a buffer that
// cannot be had is an error line. No exception leaves the loader either way.
TEST_F(SndWrapSDLTest, HugeSoundFilesGiveAnErrorAndNoSoundWithoutAnException)
{
    Open("dummy");
    // 1 GiB. resize_file extends the written header with zero bytes up to this size.
    const unsigned long long ullFile = 1ull << 30;
    struct Case
    {
        const char* pcName;
        uint32_t uiDataClaim;
        const char* pcError;
    };
    // The second case claims 2^30 - 44 bytes, which is exactly what follows the 44-byte header. It
    // passes the size check and reaches the allocation.
    const Case akCases[] = {
        {"claims 3.5 GB", 0xE0000000u, "CSndWrapSDL::LoadSnd() : MixLoadWav() error: not a whole WAV file\n"},
        {"holds what it claims", static_cast<uint32_t>(ullFile - 44), "ERROR: CSndWrapSDL::LoadSnd: Could not allocate "},
    };
    for (const Case& rk : akCases)
    {
        const std::string kPath = m_kDir / "huge.wav";
        // With 0 ms and level 0 the file is only the 44-byte header. Its data size word is 0 plus
        // the claimed size.
        WriteFile(kPath, MakeWav(WavSpec{0, 0, true, rk.uiDataClaim, 0}));
        std::filesystem::resize_file(kPath, ullFile);
        // Run in a child process, whose limit ends with it.
        const auto fnLoadLimited = [&]() {
            // The soft limit is the current address space plus 256 MiB, too little for a gigabyte
            // buffer. The hard limit stays unlimited.
            const rlimit kLimit = {VirtualBytes() + (256ull << 20), RLIM_INFINITY};
            // Exit code 2 marks a limit that could not be set. It is not 0, so the test fails
            // instead of passing without a limit.
            if (VirtualBytes() == 0 || setrlimit(RLIMIT_AS, &kLimit) != 0)
                return 2;
            CTraceCapture kCapture;
            try
            {
                m_pkWrap->LoadSnd(uB_String(kPath.c_str()), eSnd1, 0);
            }
            catch (...)
            {
                std::fputs("an exception left the loader\n", stderr);
                return 1;
            }
            if (m_pkWrap->Chunk(eSnd1) != nullptr || kCapture.Count(rk.pcError) != 1)
            {
                std::fputs("no error line, or a sound\n", stderr);
                return 1;
            }
            return 0;
        };
        // With the threadsafe style, gtest re-executes the test binary for the child. The lowered
        // limit and any allocation made under it end with that child.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // std::_Exit ends the child without running destructors or exit handlers, so its exit
        // status is exactly the lambda's result.
        EXPECT_EXIT(std::_Exit(fnLoadLimited()), testing::ExitedWithCode(0), "")
            << rk.pcName;
    }
}

TEST_F(SndWrapSDLTest, IDsOutsideTheTableAreRefusedAtEveryEntryPoint)
{
    Open("dummy");
    LoadFromDisk(eSnd1, WavSpec());
    struct Case
    {
        const char* pcName;
        // LoadSnd and UnloadSnd return nothing, so their lambdas always return false. For those
        // two, only the trace line shows the refusal.
        std::function<uB_Bool(SoundResource_t)> kCall;  // false when refused
    };
    const Case akCases[] = {
        {"LoadSnd", [&](SoundResource_t e) { m_pkWrap->LoadSnd(uB_String((m_kDir / "s.wav").c_str()), e, 0); return false; }},
        {"UnloadSnd", [&](SoundResource_t e) { m_pkWrap->UnloadSnd(e); return false; }},
        {"PlaySnd", [&](SoundResource_t e) { return m_pkWrap->PlaySnd(e, SPF_ASYNCHRONOUS); }},
        {"StopSnd", [&](SoundResource_t e) { return m_pkWrap->StopSnd(e); }},
        {"PauseSnd", [&](SoundResource_t e) { return m_pkWrap->PauseSnd(e); }},
        {"ResumeSnd", [&](SoundResource_t e) { return m_pkWrap->ResumeSnd(e); }},
    };
    for (const Case& rk : akCases)
        for (int iID : {-1, 3, 1000000, -2147483647 - 1})
        {
            SCOPED_TRACE(testing::Message() << rk.pcName << " " << iID);
            CTraceCapture kCapture;
            EXPECT_FALSE(rk.kCall(static_cast<SoundResource_t>(iID)));
            EXPECT_EQ(kCapture.Count(std::string("CSndWrapSDL::") + rk.pcName + ": Sound ID " + std::to_string(iID) +
                                     " is outside the sound table of 3 entries.\n"),
                      1u);
            // Each refusal must produce exactly one ERROR line in total, not one per checking
            // layer.
            EXPECT_EQ(kCapture.Count("ERROR"), 1u);
        }
    // This runs after every case, including UnloadSnd with the out-of-range IDs, and entry 1 must
    // still hold its chunk.
    EXPECT_NE(m_pkWrap->Chunk(eSnd1), nullptr) << "a refused call touches no entry";
}

TEST_F(SndWrapSDLTest, SetNOFSoundsGrowsKeepingEntriesAndShrinksOnlyTheCount)
{
    Open("dummy");
    LoadFromDisk(eSnd1, WavSpec());
    Mix_Chunk* pkChunk = m_pkWrap->Chunk(eSnd1);
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSnd1, SPF_ASYNCHRONOUS));
    const uB_Int iChannel = m_pkWrap->Channel(eSnd1);
    // Growing from 3 to 40 entries must keep entry 1's chunk and channel unchanged. The new
    // entries 3 to 39 start empty with channel -1.
    ASSERT_TRUE(m_pkWrap->SetNOFSounds(40));
    EXPECT_EQ(m_pkWrap->GetNOFSounds(), 40u);
    ASSERT_EQ(m_pkWrap->m_akSounds.GetQuantity(), 40u);
    EXPECT_EQ(m_pkWrap->Chunk(eSnd1), pkChunk);
    EXPECT_EQ(m_pkWrap->Channel(eSnd1), iChannel);
    for (uB_UInt i = 3; i < 40; ++i)
    {
        EXPECT_EQ(m_pkWrap->m_akSounds[i].pData, nullptr) << i;
        EXPECT_EQ(m_pkWrap->m_akSounds[i].iChannel, -1) << i;
    }
    LoadFromDisk(static_cast<SoundResource_t>(39), WavSpec());
    EXPECT_NE(m_pkWrap->Chunk(static_cast<SoundResource_t>(39)), nullptr);

    // Shrinking to 2 lowers only the reported count. All 40 entries stay, so entry 39's chunk is
    // still held.
    ASSERT_TRUE(m_pkWrap->SetNOFSounds(2));
    EXPECT_EQ(m_pkWrap->GetNOFSounds(), 2u);
    EXPECT_EQ(m_pkWrap->m_akSounds.GetQuantity(), 40u);
    EXPECT_EQ(m_pkWrap->Chunk(eSnd1), pkChunk);

    // Shut-down frees the chunks above the lowered count too (the sanitizer run checks).
    CTraceCapture kCapture;
    // DeInit walks past the lowered count and unloads entry 39 as well.
    m_pkWrap->DeInit();
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::UnloadSnd: Sound 39 unloaded successfully.\n"), 1u);
    EXPECT_EQ(m_pkWrap->Chunk(static_cast<SoundResource_t>(39)), nullptr);
}

TEST_F(SndWrapSDLTest, VolumeIsAPercentageOfTheMixerMaximum)
{
    Open("dummy");
    struct Case
    {
        uB_UByte ubPercent;
        int iMixer;
    };
    // Each pair gives the expected mixer value out of 128: 128 * 33 / 100 = 42.24 gives 42, and
    // 128 * 1 / 100 = 1.28 gives 1.
    for (const Case& rk : {Case{100, 128}, Case{50, 64}, Case{33, 42}, Case{0, 0}, Case{1, 1}})
    {
        SCOPED_TRACE(static_cast<int>(rk.ubPercent));
        ASSERT_TRUE(m_pkWrap->SetVolume(rk.ubPercent));
        // A volume of -1 only queries. Channel -1 gives the level across all channels, and channel
        // 15 is the last of the 16.
        EXPECT_EQ(Mix_Volume(-1, -1), rk.iMixer);
        EXPECT_EQ(Mix_Volume(15, -1), rk.iMixer);
        CTraceCapture kCapture;
        EXPECT_EQ(m_pkWrap->GetVolume(), rk.ubPercent);
        EXPECT_EQ(kCapture.Count("DEBUG: CSndWrapSDL::GetVolume: Volume = " + std::to_string(rk.ubPercent) + ".\n"), 1u);
    }
    {
        CTraceCapture kCapture;
        ASSERT_TRUE(m_pkWrap->SetVolume(77));
        EXPECT_EQ(kCapture.Count("DEBUG: CSndWrapSDL::SetVolume: Volume set to 77.\n"), 1u);
    }
    ASSERT_TRUE(m_pkWrap->SetVolume(33));
    CTraceCapture kCapture;
    // 101 and 255 are both refused, with one message each.
    EXPECT_FALSE(m_pkWrap->SetVolume(101));
    EXPECT_FALSE(m_pkWrap->SetVolume(255));
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::SetVolume: Sound level has to be between 0% and 100%.\n"), 2u);
    // The refused values leave the mixer level at 42 and GetVolume at 33, both from the earlier
    // accepted SetVolume(33).
    EXPECT_EQ(Mix_Volume(-1, -1), 42);
    EXPECT_EQ(m_pkWrap->GetVolume(), 33);
}

TEST_F(SndWrapSDLTest, StopPauseAndResumeFollowTheSoundsState)
{
    Open("dummy");
    // The 5 s sound keeps playing through every step. The 20 ms sound ends quickly enough for the
    // WaitForEnd step.
    LoadFromDisk(eSnd1, WavSpec{5000});
    LoadFromDisk(eSnd2, WavSpec{20}, "short.wav");
    enum Op { Stop, Pause, Resume, Play, WaitForEnd };
    struct Step
    {
        Op eOp;
        SoundResource_t eID;
        bool bResult;
        const char* pcMessage;
    };
    // The steps depend on each other in this order. ID 0 is never loaded, so all three calls
    // report null data. ID 1 is loaded but has no channel until Play gives it channel 0, and it
    // loses the channel when stopped. ID 2 keeps its channel after ending, so Stop reports "not
    // playing" and Resume returns true.
    const Step akSteps[] = {
        {Stop, eSnd0, false, "CSndWrapSDL::StopSnd: Data [0] was NULL.\n"},
        {Pause, eSnd0, false, "CSndWrapSDL::PauseSnd: Data [0] was NULL.\n"},
        {Resume, eSnd0, false, "CSndWrapSDL::ResumeSnd: Data [0] was NULL.\n"},
        {Stop, eSnd1, false, "CSndWrapSDL::StopSnd: Sound ID 1 was invalid or no channel was assigned.\n"},
        {Pause, eSnd1, false, "CSndWrapSDL::PauseSnd: Sound ID 1 was invalid or no channel was assigned.\n"},
        {Resume, eSnd1, false, "CSndWrapSDL::ResumeSnd: Sound ID 1 was invalid or no channel was assigned.\n"},
        {Play, eSnd1, true, "CSndWrapSDL::PlaySnd: Sound ID 1 on channel 0 : OK.\n"},
        {Resume, eSnd1, false, "CSndWrapSDL::ResumeSnd: Sound ID 1 was already playing.\n"},
        {Pause, eSnd1, true, "CSndWrapSDL::PauseSnd: Sound ID 1 was paused OK.\n"},
        {Pause, eSnd1, false, "CSndWrapSDL::PauseSnd: Sound ID 1 was not playing or already paused.\n"},
        {Resume, eSnd1, true, "CSndWrapSDL::ResumeSnd: Sound ID 1 was resumed OK.\n"},
        {Stop, eSnd1, true, "CSndWrapSDL::StopSnd: Sound ID 1 was stopped OK.\n"},
        {Stop, eSnd1, false, "CSndWrapSDL::StopSnd: Sound ID 1 was invalid or no channel was assigned.\n"},
        {Play, eSnd2, true, "CSndWrapSDL::PlaySnd: Sound ID 2 on channel 0 : OK.\n"},
        {WaitForEnd, eSnd2, true, ""},
        {Stop, eSnd2, false, "CSndWrapSDL::StopSnd: Sound ID 2 was not playing.\n"},
        {Pause, eSnd2, false, "CSndWrapSDL::PauseSnd: Sound ID 2 was not playing or already paused.\n"},
        {Resume, eSnd2, true, "CSndWrapSDL::ResumeSnd: Sound ID 2 was resumed OK.\n"},
    };
    int iStep = 0;
    for (const Step& rk : akSteps)
    {
        SCOPED_TRACE(testing::Message() << "step " << iStep++);
        CTraceCapture kCapture;
        bool bResult = true;
        switch (rk.eOp)
        {
        case Stop: bResult = m_pkWrap->StopSnd(rk.eID); break;
        case Pause: bResult = m_pkWrap->PauseSnd(rk.eID); break;
        case Resume: bResult = m_pkWrap->ResumeSnd(rk.eID); break;
        case Play: bResult = m_pkWrap->PlaySnd(rk.eID, SPF_ASYNCHRONOUS); break;
        case WaitForEnd:
            // Polls for up to 500 * 10 ms = 5 s until no mixer channel is playing.
            for (int i = 0; i < 500 && Mix_Playing(-1) != 0; ++i)
                uB_Wait(10, false);
            ASSERT_EQ(Mix_Playing(-1), 0);
            // WaitForEnd has no result or message of its own, so the shared checks after the
            // switch are skipped.
            continue;
        }
        EXPECT_EQ(bResult, rk.bResult);
        EXPECT_EQ(kCapture.Count(rk.pcMessage), 1u);
    }
    // Unloading a sound that never played asks StopSnd, which finds no channel.
    LoadFromDisk(eSnd0, WavSpec());
    CTraceCapture kCapture;
    // UnloadSnd calls StopSnd first. For a sound that never played, StopSnd finds no channel, and
    // the unload still completes.
    m_pkWrap->UnloadSnd(eSnd0);
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::StopSnd: Sound ID 0 was invalid or no channel was assigned.\n"), 1u);
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::UnloadSnd: Sound 0 unloaded successfully.\n"), 1u);
    EXPECT_EQ(m_pkWrap->Chunk(eSnd0), nullptr);
}

TEST_F(SndWrapSDLTest, SixteenBusyChannelsLeaveNoneForASeventeenthSound)
{
    Open("dummy");
    LoadFromDisk(eSnd1, WavSpec{5000});
    CTraceCapture kCapture;
    // Each play of the same sound takes the next free channel, 0 to 15, and the entry records only
    // the latest one.
    for (int i = 0; i < 16; ++i)
    {
        ASSERT_TRUE(m_pkWrap->PlaySnd(eSnd1, SPF_ASYNCHRONOUS)) << i;
        EXPECT_EQ(m_pkWrap->Channel(eSnd1), i);
    }
    EXPECT_EQ(Mix_Playing(-1), 16);
    // 15, not 16, because nothing was running at the first play.
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::PlaySnd: playing Sound ID 1 in addition to running sound.\n"), 15u);
    // The 17th play fails, and the entry keeps channel 15 from the last successful play.
    EXPECT_FALSE(m_pkWrap->PlaySnd(eSnd1, SPF_ASYNCHRONOUS));
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::Play: No free channel left.\n"), 1u);
    EXPECT_EQ(m_pkWrap->Channel(eSnd1), 15);

    // A freed channel is taken again, the lowest first.
    Mix_HaltChannel(4);
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSnd1, SPF_ASYNCHRONOUS));
    EXPECT_EQ(m_pkWrap->Channel(eSnd1), 4);
}

TEST_F(SndWrapSDLTest, FlagsWhileASoundPlaysInTheirOrderOfPrecedence)
{
    Open("dummy");
    struct Case
    {
        uB_UInt uiFlags;
        bool bStartsNew;
        int iPlayingAfter;
        const char* pcMessage;
    };
    // The table encodes precedence. STOP_ALL overrides SKIP_IF_PLAYING and WAIT_FOR_OTHERS.
    // SKIP_IF_PLAYING overrides WAIT_FOR_OTHERS; otherwise the last case would wait out the 5 s
    // sound.
    const Case akCases[] = {
        {SPF_ASYNCHRONOUS, true, 2, "CSndWrapSDL::PlaySnd: playing Sound ID 2 in addition to running sound.\n"},
        {SPF_ASYNCHRONOUS | SPF_SKIP_IF_PLAYING, false, 1,
         "CSndWrapSDL::PlaySnd: not playing Sound ID 2 since sound is playing.\n"},
        {SPF_ASYNCHRONOUS | SPF_STOP_ALL, true, 1, "CSndWrapSDL::PlaySnd: halting sond on Sound ID 2 before playing.\n"},
        {SPF_ASYNCHRONOUS | SPF_STOP_ALL | SPF_SKIP_IF_PLAYING | SPF_WAIT_FOR_OTHERS, true, 1,
         "CSndWrapSDL::PlaySnd: halting sond on Sound ID 2 before playing.\n"},
        {SPF_ASYNCHRONOUS | SPF_SKIP_IF_PLAYING | SPF_WAIT_FOR_OTHERS, false, 1,
         "CSndWrapSDL::PlaySnd: not playing Sound ID 2 since sound is playing.\n"},
    };
    LoadFromDisk(eSnd1, WavSpec{5000}, "long.wav");
    LoadFromDisk(eSnd2, WavSpec{5000}, "other.wav");
    for (const Case& rk : akCases)
    {
        SCOPED_TRACE(rk.uiFlags);
        // All channels are halted first, so the running sound always starts on channel 0.
        Mix_HaltChannel(-1);
        ASSERT_TRUE(m_pkWrap->PlaySnd(eSnd1, SPF_ASYNCHRONOUS));
        ASSERT_EQ(m_pkWrap->Channel(eSnd1), 0);
        CTraceCapture kCapture;
        // PlaySnd returns true even when the new sound is skipped.
        EXPECT_TRUE(m_pkWrap->PlaySnd(eSnd2, rk.uiFlags));
        EXPECT_EQ(kCapture.Count(rk.pcMessage), 1u);
        EXPECT_EQ(Mix_Playing(-1), rk.iPlayingAfter);
        if (rk.bStartsNew)
        {
            EXPECT_EQ(Mix_GetChunk(m_pkWrap->Channel(eSnd2)), m_pkWrap->Chunk(eSnd2));
        }
        // Channel 0 still plays sound 1 exactly when both sounds run (2 playing) or when nothing
        // new started. After STOP_ALL, channel 0 is halted or reused by sound 2.
        EXPECT_EQ(Mix_Playing(0) != 0 && Mix_GetChunk(0) == m_pkWrap->Chunk(eSnd1), rk.iPlayingAfter == 2 || !rk.bStartsNew)
            << "the running sound goes on unless all were halted";
    }
}

// Only the two low bits equal to 1 make the play wait; 0, 2 and 3 return at once.
TEST_F(SndWrapSDLTest, OnlyTheSynchronousValueOfTheLowBitsWaits)
{
    Open("dummy");
    LoadFromDisk(eSnd1, WavSpec{5000});
    // 3 | SPF_WAIT_FOR_OTHERS is included too. All channels are halted just before, so there is
    // nothing to wait for.
    for (uB_UInt uiFlags : {0u, 2u, 3u, 3u | SPF_WAIT_FOR_OTHERS})
    {
        SCOPED_TRACE(uiFlags);
        Mix_HaltChannel(-1);
        const auto kStart = std::chrono::steady_clock::now();
        ASSERT_TRUE(m_pkWrap->PlaySnd(eSnd1, uiFlags));
        const auto iMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count();
        // 2500 ms is half the sound's length, so any wait for the sound to finish would exceed it.
        EXPECT_LT(iMs, 2500) << "waited for the five-second sound";
        EXPECT_EQ(m_pkWrap->Channel(eSnd1), 0);
        EXPECT_NE(Mix_Playing(0), 0);
    }
}

// The disk driver consumes the mixed output at the device's pace and writes it to a file.
TEST_F(SndWrapSDLTest, SynchronousPlayReturnsAfterTheSoundAndItsSamplesReachTheOutput)
{
    Open("disk");
    // The level 1234 marks the sound's samples so they can be found in the device output.
    LoadFromDisk(eSnd1, WavSpec{300, 1234});
    const auto kStart = std::chrono::steady_clock::now();
    CTraceCapture kCapture;
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSnd1, SPF_SYNCHRONOUS));
    const auto iMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count();
    // A 300 ms sound with a 200 ms floor leaves slack for timing while still catching an early
    // return.
    EXPECT_GE(iMs, 200) << "returned before the sound had played";
    EXPECT_EQ(Mix_Playing(-1), 0);
    // After a synchronous play finishes, the entry's channel is reset to -1.
    EXPECT_EQ(m_pkWrap->Channel(eSnd1), -1);
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::PlaySnd: finished waiting for new sound on channel 0 to stop playing.\n"), 1u);
    // The wrapper is destroyed, closing the audio device, before the output file is read.
    m_pkWrap.reset();

    std::ifstream kIn(m_kDiskFile, std::ios::binary);
    const std::string kOut((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    size_t tAtLevel = 0;
    // Reads the output as 16-bit little-endian samples and counts those equal to the marker level.
    for (size_t i = 0; i + 1 < kOut.size(); i += 2)
        if (static_cast<int16_t>(static_cast<uint8_t>(kOut[i]) | (static_cast<uint8_t>(kOut[i + 1]) << 8)) == 1234)
            ++tAtLevel;
    // 300 ms of stereo frames at the level, give or take the edges of the chunks.
    EXPECT_GE(tAtLevel, 44100u * 3u / 10u * 2u - 4096u);
    EXPECT_LE(tAtLevel, 44100u * 3u / 10u * 2u);
}

TEST_F(SndWrapSDLTest, WaitForOthersStartsOnlyWhenTheRunningSoundHasEnded)
{
    Open("disk");
    LoadFromDisk(eSnd1, WavSpec{300}, "first.wav");
    LoadFromDisk(eSnd2, WavSpec{100}, "second.wav");
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSnd1, SPF_ASYNCHRONOUS));
    const auto kStart = std::chrono::steady_clock::now();
    CTraceCapture kCapture;
    // This call blocks until the 300 ms sound has ended, then starts the second sound.
    ASSERT_TRUE(m_pkWrap->PlaySnd(eSnd2, SPF_ASYNCHRONOUS | SPF_WAIT_FOR_OTHERS));
    const auto iMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kStart).count();
    // The call returned only after at least 200 ms, so it waited for the first sound to end.
    EXPECT_GE(iMs, 200);
    EXPECT_EQ(kCapture.Count("CSndWrapSDL::PlaySnd: finished waiting for old sound on Sound ID 2 to stop playing.\n"), 1u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    // The first sound has ended, so channel 0 is free and the second sound lands on it.
    EXPECT_EQ(m_pkWrap->Channel(eSnd2), 0) << "the first sound's channel was free again";
    EXPECT_EQ(Mix_GetChunk(0), m_pkWrap->Chunk(eSnd2));
}
