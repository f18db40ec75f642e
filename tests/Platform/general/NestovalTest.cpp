// The WAV loader over files made with sox, the sample files of alsa-utils and hand-built chunk
// layouts, each opened from disk, as a memory resource and from a packed resource file.
#include "Nestoval.h"

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "PackedResourceSupport.h"
#include "TempDir.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using FileLoader::Nestoval;

// Reads the whole file as bytes, so sox output and the alsa-utils sample can be compared byte for
// byte with what the loader returns.
std::string ReadAll(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& kPath, const std::string& kBytes)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(kPath, std::ios::binary).write(kBytes.data(), static_cast<std::streamsize>(kBytes.size()));
}

// Appends the low iBytes bytes, least significant first; 44100 (0xAC44) with 4 bytes gives 44 AC
// 00 00.
void PutLittleEndian(std::string& rk, uint32_t uiValue, int iBytes)
{
    for (int i = 0; i < iBytes; ++i)
        rk.push_back(static_cast<char>((uiValue >> (8 * i)) & 0xFF));
}

// uiSize is written as given and need not match the body, which is how the broken files declare
// sizes past their end; with bPad an odd body gets one zero byte, so a 7-byte body takes 8 + 7 + 1
// = 16 bytes.
std::string Chunk(const std::string& kID, const std::string& kBody, uint32_t uiSize, bool bPad)
{
    std::string k = kID;
    PutLittleEndian(k, uiSize, 4);
    k += kBody;
    if (bPad && (kBody.size() & 1) != 0)
        k.push_back('\0');
    return k;
}

// A well-formed chunk: true size and RIFF padding.
std::string Chunk(const std::string& kID, const std::string& kBody)
{
    return Chunk(kID, kBody, static_cast<uint32_t>(kBody.size()), true);
}

std::string Riff(const std::string& kChunks)
{
    std::string k = "RIFF";
    // The RIFF size counts everything after its own 8-byte header: the 4 bytes of "WAVE" plus the
    // chunks.
    PutLittleEndian(k, static_cast<uint32_t>(kChunks.size() + 4), 4);
    return k + "WAVE" + kChunks;
}

// Builds a 16-byte PCM fmt body; for 2 channels, 44100 Hz and 16 bits the average rate is 44100 *
// 2 * 16 / 8 = 176400 and the block align is 4.
std::string FmtBody(uint16_t usChannels, uint32_t uiRate, uint16_t usBits)
{
    std::string k;
    PutLittleEndian(k, 1, 2);
    PutLittleEndian(k, usChannels, 2);
    PutLittleEndian(k, uiRate, 4);
    PutLittleEndian(k, uiRate * usChannels * usBits / 8, 4);
    PutLittleEndian(k, usChannels * usBits / 8, 2);
    PutLittleEndian(k, usBits, 2);
    return k;
}

std::string Samples(size_t tCount)
{
    std::string k;
    for (size_t i = 0; i < tCount; ++i)
        k.push_back(static_cast<char>(i * 7 + 3));
    return k;
}

// sox writes the file; the test fails when it cannot.
std::string Sox(const CTempDir& rkDir, const std::string& kArgs, const std::string& kName)
{
    const std::string kPath = rkDir / kName;
    // The path is single-quoted for the shell and stderr is dropped; if sox fails, the read file
    // is empty and the Walk asserts of the test stop the case.
    const std::string kCommand = "sox -n " + kArgs + " '" + kPath + "' synth 0.05 sine 440 2>/dev/null";
    EXPECT_EQ(std::system(kCommand.c_str()), 0) << kCommand;
    return ReadAll(kPath);
}

// Where a well-formed file keeps its chunks, found independently of the loader.
struct Layout
{
    size_t tFmtAt = std::string::npos;  // the fmt body
    size_t tDataAt = std::string::npos;
    uint32_t uiDataSize = 0;
};

// Finds the chunks without the loader: it starts after the 12-byte RIFF/WAVE header and stops when
// fewer than 8 bytes are left for a chunk header.
Layout Walk(const std::string& k)
{
    Layout kLayout;
    size_t tAt = 12;
    while (tAt + 8 <= k.size())
    {
        uint32_t uiSize = 0;
        // Reads the size in host byte order, which agrees with PutLittleEndian on a little-endian
        // host.
        std::memcpy(&uiSize, k.data() + tAt + 4, 4);
        if (k.compare(tAt, 4, "fmt ") == 0)
            kLayout.tFmtAt = tAt + 8;
        if (k.compare(tAt, 4, "data") == 0)
        {
            kLayout.tDataAt = tAt + 8;
            kLayout.uiDataSize = uiSize;
        }
        // Skips the header, the body and a pad byte for an odd size: a 7-byte LIST advances 8 + 7
        // + 1 = 16.
        tAt += 8 + uiSize + (uiSize & 1);
    }
    return kLayout;
}

enum Source_t
{
    DISK,
    MEMORY,
    PACKED
};

struct Loaded
{
    bool bOpened = false;
    Nestoval::FormatChunk_t kFormat;
    Nestoval::DataChunk_t kData;
    std::string kSamples;  // copied out while the file's memory is still there
    // True when the returned data lies inside the buffer handed to the resource handler, so it was
    // not copied.
    bool bInsideSource = false;
    std::vector<std::string> akLog;
};

// The record is pre-filled with these values; after a load its first 16 bytes are compared with
// them to tell whether the loader wrote the format.
const Nestoval::FormatChunk_t ckUntouched = {-2, 0xEEEE, 0xDEADBEEF, 0xDEADBEEF, 0xEEEE, 0xEEEE};

class NestovalTest : public testing::Test
{
protected:
    // Hands kFile to the loader from the chosen source, runs one load under a trace capture,
    // copies the samples out and frees them, then checks that no file stayed open and unregisters
    // the source.
    Loaded Load(const std::string& kFile, Source_t eSource)
    {
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        const std::string kDiskPath = m_kDir / "sound.wav";
        std::vector<uint8_t> aubSource;
        std::unique_ptr<uint8_t[]> pubSource;
        std::string kPath = kDiskPath;
        if (eSource == DISK)
            WriteAll(kDiskPath, kFile);
        else if (eSource == MEMORY)
        {
            aubSource.assign(kFile.begin(), kFile.end());
            // The registered buffer must live through the load; pubSource keeps it until Load
            // returns, after it is unregistered.
            pubSource = HeapCopy(aubSource);
            kPath = "mem/sound.wav";
            EXPECT_TRUE(rkFiles.AddMemoryResource(uB_String(kPath.c_str()), static_cast<uB_UInt>(kFile.size()), pubSource.get()));
        }
        else
        {
            aubSource = BuildPack(2, 4, {{"pack/sound.wav", kFile}}).aubData;
            pubSource = HeapCopy(aubSource);
            kPath = "pack/sound.wav";
            EXPECT_TRUE(rkFiles.SetResourceData(pubSource.get(), static_cast<uB_UInt>(aubSource.size())));
        }

        Loaded kResult;
        kResult.kFormat = ckUntouched;
        // An empty data record, so a load that finds no data leaves a null pointer and size 0.
        kResult.kData = {0, nullptr, false};
        CTraceCapture kCapture;
        kResult.bOpened = Nestoval().Load(uB_String(kPath.c_str()), kResult.kFormat, kResult.kData);
        kResult.akLog = kCapture.Lines();
        // Samples are copied before the delete below; only data the loader allocated is freed,
        // because data read in place belongs to pubSource.
        if (kResult.kData.pubData != nullptr)
        {
            kResult.kSamples.assign(reinterpret_cast<const char*>(kResult.kData.pubData), kResult.kData.uiDataSize);
            kResult.bInsideSource = pubSource && kResult.kData.pubData >= pubSource.get() &&
                                    kResult.kData.pubData + kResult.kData.uiDataSize <= pubSource.get() + aubSource.size();
            if (kResult.kData.bAllocated)
                delete[] kResult.kData.pubData;
        }
        // Every path through the loader, failures included, must close what it opened.
        EXPECT_EQ(rkFiles.GetNumberOfOpenFiles(), 0u);
        if (eSource == MEMORY)
            rkFiles.RemoveMemoryResource(uB_String(kPath.c_str()));
        if (eSource == PACKED)
            rkFiles.RemoveResourceData(pubSource.get());
        return kResult;
    }

    CTempDir m_kDir{"flwav"};
};

struct FileCase
{
    const char* pcName;
    std::string kFile;
    const char* pcLogged;  // a line the load must log, or null
};

// Every well-formed file gives the stored format bytes and the stored data, from every source.
TEST_F(NestovalTest, WellFormedFilesGiveTheStoredFormatAndData)
{
    // Seven bytes, so the data chunk after the odd LIST ends with a pad byte.
    const std::string kOddData = Samples(7);
    std::vector<FileCase> akCases = {
        {"sox 16-bit stereo", Sox(m_kDir, "-r 44100 -c 2 -b 16", "s16.wav"), nullptr},
        {"sox 8-bit mono, odd data", Sox(m_kDir, "-r 8000 -c 1 -b 8", "u8.wav"), nullptr},
        {"sox 24-bit, extensible fmt and fact chunk", Sox(m_kDir, "-r 48000 -c 2 -b 24", "s24.wav"),
         "Nestoval::Load: found unsupported chunk ID: fact... \n"},
        {"sox 32-bit mono", Sox(m_kDir, "-r 22050 -c 1 -b 32 -e signed-integer", "s32.wav"), nullptr},
        {"alsa-utils sample", ReadAll("/usr/share/sounds/alsa/Noise.wav"), nullptr},
        {"fmt of 18 bytes", Riff(Chunk("fmt ", FmtBody(2, 44100, 16) + std::string("\0\0", 2)) + Chunk("data", Samples(40))),
         nullptr},
        {"LIST before data", Riff(Chunk("fmt ", FmtBody(1, 8000, 8)) + Chunk("LIST", "INFOICMT\x04\0\0\0abc\0") + Chunk("data", Samples(10))),
         "Nestoval::Load: found unsupported chunk ID: LIST... \n"},
        {"odd LIST before odd data", Riff(Chunk("fmt ", FmtBody(1, 8000, 8)) + Chunk("LIST", "INFOxyz") + Chunk("data", kOddData)),
         "Nestoval::Load: found unsupported chunk ID: LIST... \n"},
        {"2500-byte chunk skipped", Riff(Chunk("fmt ", FmtBody(1, 8000, 16)) + Chunk("junk", Samples(2500)) + Chunk("data", Samples(64))),
         "Nestoval::Load: found unsupported chunk ID: junk... \n"},
        {"data before fmt", Riff(Chunk("data", Samples(12)) + Chunk("fmt ", FmtBody(2, 32000, 16))), nullptr},
    };
    for (const FileCase& rkCase : akCases)
    {
        // Walk supplies the expected offsets and data size from the file itself, so sox and alsa
        // files need no fixed numbers.
        const Layout kLayout = Walk(rkCase.kFile);
        ASSERT_NE(kLayout.tFmtAt, std::string::npos) << rkCase.pcName;
        ASSERT_NE(kLayout.tDataAt, std::string::npos) << rkCase.pcName;
        for (Source_t eSource : {DISK, MEMORY, PACKED})
        {
            SCOPED_TRACE(testing::Message() << rkCase.pcName << ", source " << eSource);
            const Loaded k = Load(rkCase.kFile, eSource);
            EXPECT_TRUE(k.bOpened);
            // Only the first 16 bytes are compared, so an 18-byte or extensible fmt matches on its
            // common part.
            EXPECT_EQ(std::memcmp(&k.kFormat, rkCase.kFile.data() + kLayout.tFmtAt, 16), 0);
            EXPECT_EQ(k.kData.uiDataSize, kLayout.uiDataSize);
            EXPECT_EQ(k.kSamples, rkCase.kFile.substr(kLayout.tDataAt, kLayout.uiDataSize));
            // A packed file is read in place; a memory resource and a disk file are copied.
            EXPECT_EQ(k.kData.bAllocated, eSource != PACKED);
            EXPECT_EQ(k.bInsideSource, eSource == PACKED);
            if (rkCase.pcLogged != nullptr)
            {
                // Captured debug lines carry a "DEBUG: " prefix ahead of the loader's text.
                EXPECT_NE(std::find(k.akLog.begin(), k.akLog.end(), std::string("DEBUG: ") + rkCase.pcLogged), k.akLog.end());
            }
        }
    }
}

TEST_F(NestovalTest, TheCanonicalFileHasItsFormatFieldsWhereTheRecordNamesThem)
{
    // FmtBody(2, 44100, 16) gives 176400 bytes per second and a block align of 4, checked below
    // field by field.
    const Loaded k = Load(Riff(Chunk("fmt ", FmtBody(2, 44100, 16)) + Chunk("data", Samples(8))), DISK);
    EXPECT_EQ(k.kFormat.sFormatTag, 1);
    EXPECT_EQ(k.kFormat.usChannels, 2);
    EXPECT_EQ(k.kFormat.uiSamplesPerSec, 44100u);
    EXPECT_EQ(k.kFormat.uiAvgBytesPerSec, 44100u * 4u);
    EXPECT_EQ(k.kFormat.usBlockAlign, 4);
    EXPECT_EQ(k.kFormat.usBitsPerSample, 16);
}

// Sizes are outside input: the record never reaches past what the file holds, and a format
// chunk too short to be one leaves the format alone.
TEST_F(NestovalTest, BrokenFilesGiveOnlyWhatTheFileHolds)
{
    const std::string kFmt = Chunk("fmt ", FmtBody(1, 8000, 16));
    // 12 + (8 + 16) + (8 + 100) = 144 bytes; the data body starts at offset 44.
    const std::string kFull = Riff(kFmt + Chunk("data", Samples(100)));
    struct Case
    {
        const char* pcName;
        std::string kFile;
        bool bFormat;
        std::string kSamples;
        // bFormat: the format must equal kFmt's body; kSamples: the data the record must give;
        // bData: whether a data pointer is set.
        bool bData;
    } akCases[] = {
        {"data size past the end", Riff(kFmt + Chunk("data", Samples(30), 1000000, false)), true, Samples(30), true},
        {"data size 4 GB", Riff(kFmt + Chunk("data", Samples(5), 0xFFFFFFFFu, false)), true, Samples(5), true},
        {"cut inside the data", kFull.substr(0, kFull.size() - 60), true, Samples(40), true},
        {"cut inside the fmt body", kFull.substr(0, 12 + 8 + 10), false, "", false},
        {"fmt of 14 bytes", Riff(Chunk("fmt ", FmtBody(1, 8000, 16).substr(0, 14)) + Chunk("data", Samples(6))), false, Samples(6), true},
        {"header only", kFull.substr(0, 12), false, "", false},
        {"chunk header cut", kFull.substr(0, 16), false, "", false},
        {"huge unknown chunk", Riff(kFmt + Chunk("junk", Samples(3), 0xFFFFFFF0u, false)), true, "", false},
    };
    for (const Case& rkCase : akCases)
    {
        for (Source_t eSource : {DISK, MEMORY, PACKED})
        {
            SCOPED_TRACE(testing::Message() << rkCase.pcName << ", source " << eSource);
            const Loaded k = Load(rkCase.kFile, eSource);
            EXPECT_TRUE(k.bOpened);
            // kFmt + 8 skips the chunk header to the fmt body.
            EXPECT_EQ(std::memcmp(&k.kFormat, rkCase.bFormat ? kFmt.data() + 8 : reinterpret_cast<const char*>(&ckUntouched), 16), 0);
            EXPECT_EQ(k.kData.pubData != nullptr, rkCase.bData);
            EXPECT_EQ(k.kData.uiDataSize, rkCase.kSamples.size());
            EXPECT_EQ(k.kSamples, rkCase.kSamples);
        }
    }
}

TEST_F(NestovalTest, AFileThatIsNoRiffWaveIsOpenedAndLeavesTheRecordsAlone)
{
    // The three inputs differ from a valid file in the RIFF tag, in the WAVE tag, or by being
    // shorter than one tag; each load still returns true.
    for (const std::string& kFile : {std::string("RIFX\x10\0\0\0WAVEfmt ", 16), std::string("RIFF\x10\0\0\0AVI fmt ", 16),
                                     std::string("RI")})
    {
        for (Source_t eSource : {DISK, MEMORY, PACKED})
        {
            SCOPED_TRACE(testing::Message() << kFile.size() << " bytes, source " << eSource);
            const Loaded k = Load(kFile, eSource);
            EXPECT_TRUE(k.bOpened);
            EXPECT_EQ(std::memcmp(&k.kFormat, &ckUntouched, 16), 0);
            EXPECT_EQ(k.kData.pubData, nullptr);
            EXPECT_EQ(k.kData.uiDataSize, 0u);
        }
    }
}

// The resource file handler reports the missing file; the loader adds nothing after trying to open it.
TEST_F(NestovalTest, AMissingFileIsFalseWithoutALogLineOfTheLoader)
{
    Nestoval::FormatChunk_t kFormat = ckUntouched;
    // The size 5 and the set flag show the data record is left as it was, not reset.
    Nestoval::DataChunk_t kData = {5, nullptr, true};
    CTraceCapture kCapture;
    EXPECT_FALSE(Nestoval().Load(uB_String((m_kDir / "none.wav").c_str()), kFormat, kData));
    EXPECT_EQ(kCapture.Count("Nestoval::Load: Loading"), 0u);
    EXPECT_EQ(kCapture.Count("Nestoval::Load: Finished"), 0u);
    EXPECT_EQ(kData.uiDataSize, 5u);
    EXPECT_EQ(std::memcmp(&kFormat, &ckUntouched, 16), 0);
}

TEST_F(NestovalTest, CompareU32MatchesFourBytesExactly)
{
    const uB_UByte aub[] = {'d', 'a', 't', 'a', 0xE9};
    const Nestoval kLoader;
    EXPECT_TRUE(kLoader.CompareU32(aub, "data"));
    // Only four bytes count, so the fifth character of "datas" is ignored.
    EXPECT_TRUE(kLoader.CompareU32(aub, "datas"));
    EXPECT_FALSE(kLoader.CompareU32(aub, "dat "));
    EXPECT_FALSE(kLoader.CompareU32(aub, "Data"));
    // Matching 0xE9 against "\xE9" shows the bytes are compared as the same values whatever the
    // signedness of char.
    EXPECT_TRUE(kLoader.CompareU32(aub + 1, "ata\xE9"));
}
}  // namespace
