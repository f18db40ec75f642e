// Tests of the Motion-JPEG decoder: the AVI walk on files built here, hostile files, and frames decoded against plain libjpeg per destination format.
#include "GUIVideoDecoderMJPEG.h"

#include "GUIResourceFileHandler.h"
#include "GUIVideoData.h"
#include "MJPEGTestSupport.h"
#include "PackedResourceSupport.h"
#include "TempDir.h"
#include "TraceCapture.h"
#include "uB_MemoryFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

namespace
{
// E is a short name for the scope of the destination-format enum used below.
typedef CGUICommonEnums E;

// A memory file over a copy of the bytes, read as any disk file would be (no data in place).
class CBytesFile
{
public:
    // The bytes are copied into m_a and the memory file is built over that copy. Empty input gets
    // one padding byte so that data() points at storage, while the length passed stays a.size(),
    // which is zero in that case.
    explicit CBytesFile(const FrameBytes& a) : m_a(a)
    {
        if (m_a.empty())
            m_a.push_back(0);
        m_pk.reset(new uB_MemoryFile(m_a.data(), uB_UInt(a.size()), uB_File::FS_READACCESS));
    }
    // Returns a non-owning pointer that is valid only while this object lives.
    uB_File* Get() { return m_pk.get(); }

private:
    FrameBytes m_a;
    // Declared after m_a, so it is destroyed first and the memory file never outlives the bytes it
    // reads.
    std::unique_ptr<uB_MemoryFile> m_pk;
};

// The result of one decode: whether Decode accepted the file, and the frame table read back from
// the video data.
struct Decoded
{
    bool bOK = false;
    std::vector<std::pair<uint32_t, uint32_t>> akFrames;  // offset, size of each table entry
};

// GetFrameData reports only the current frame, so every entry is read by selecting each frame in
// turn. The current frame is then reset to 0. The memory file dies when Parse returns; kData still
// holds the file, because a file read into memory is kept by the video data (GetDeleteData is
// true).
Decoded Parse(const FrameBytes& aFile, CGUIVideoData& rkData, CGUIVideoDecoderMJPEG& rkDecoder)
{
    CBytesFile kFile(aFile);
    Decoded k;
    k.bOK = rkDecoder.Decode(rkData, kFile.Get());
    // The loop runs even when Decode fails; the tests of broken files expect an empty table then.
    for (uB_UInt i = 0; i < rkData.GetNumberOfFrames(); ++i)
    {
        rkData.SetCurrentFrame(i);
        uB_UInt o = 0, s = 0;
        rkData.GetFrameData(o, s);
        k.akFrames.push_back({o, s});
    }
    rkData.SetCurrentFrame(0);
    return k;
}

Decoded Parse(const FrameBytes& aFile)
{
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
    return Parse(aFile, kData, kDecoder);
}

// Where each frame's bytes lie in the file (searched, so that the test does not repeat the walk).
std::pair<uint32_t, uint32_t> Where(const FrameBytes& aFile, const FrameBytes& aFrame, size_t uFrom = 0)
{
    // Returns the first match at or after uFrom. The bound i + size <= file size keeps memcmp
    // inside the file. A miss gives (0, 0), the same pair the table uses for a frame it did not
    // find.
    for (size_t i = uFrom; i + aFrame.size() <= aFile.size(); ++i)
        if (std::memcmp(&aFile[i], aFrame.data(), aFrame.size()) == 0)
            return {uint32_t(i), uint32_t(aFrame.size())};
    return {0, 0};
}

// Bytes that are not JPEG data; the walk tests only check where frames lie, never decode them.
FrameBytes Opaque(size_t n, uint8_t ubFill) { return FrameBytes(n, ubFill); }

class MJPEGTest : public ::testing::Test
{
protected:
    // Collects the trace lines, so that tests can count messages after Clear().
    CTraceCapture m_kTrace;
};
}  // namespace

TEST_F(MJPEGTest, PrimingStreamIsAOnePixelPictureWithTheStandardTables)
{
    CGUIVideoDecoderMJPEG kDecoder;
    // The priming stream is checked by its length and then by decoding it, not byte by byte.
    ASSERT_EQ(kDecoder.GetHuffmanTableLength(), 631u);
    const FrameBytes a(kDecoder.GetHuffmanTable(), kDecoder.GetHuffmanTable() + 631);
    unsigned w = 0, h = 0;
    // Decoded on its own by plain libjpeg, the stream is a 1x1 picture whose samples are all
    // within 1 of 128.
    const FrameBytes aPixel = DecodeJpegReference(a, w, h);
    EXPECT_EQ(w, 1u);
    EXPECT_EQ(h, 1u);
    for (uint8_t ub : aPixel)
        EXPECT_NEAR(ub, 128, 1);

    // The tables that a libjpeg compressor uses by default are the standard ones.
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    // jpeg_set_defaults needs the colour space and component count set first.
    c.in_color_space = JCS_RGB;
    c.input_components = 3;
    jpeg_set_defaults(&c);
    jpeg_decompress_struct d;
    jpeg_error_mgr e2;
    d.err = jpeg_std_error(&e2);
    jpeg_create_decompress(&d);
    // jpeg_read_header loads the tables carried by the priming stream into d.
    jpeg_mem_src(&d, a.data(), a.size());
    jpeg_read_header(&d, TRUE);
    // Slots 0 and 1 are the two table pairs that jpeg_set_defaults installs; each slot compares
    // its DC and AC tables.
    for (int i = 0; i < 2; ++i)
    {
        const JHUFF_TBL* akOurs[2] = {d.dc_huff_tbl_ptrs[i], d.ac_huff_tbl_ptrs[i]};
        const JHUFF_TBL* akStd[2] = {c.dc_huff_tbl_ptrs[i], c.ac_huff_tbl_ptrs[i]};
        for (int k = 0; k < 2; ++k)
        {
            ASSERT_NE(akOurs[k], nullptr);
            // bits and huffval are compared byte for byte; i and k in the message name the failing
            // slot and kind.
            EXPECT_EQ(std::memcmp(akOurs[k]->bits, akStd[k]->bits, sizeof(akStd[k]->bits)), 0) << i << k;
            EXPECT_EQ(std::memcmp(akOurs[k]->huffval, akStd[k]->huffval, sizeof(akStd[k]->huffval)), 0) << i << k;
        }
    }
    jpeg_destroy_decompress(&d);
    jpeg_destroy_compress(&c);
}

TEST_F(MJPEGTest, AWellFormedFileGivesItsSizesAndFrames)
{
    const FrameBytes aFrame0 = EncodeJpeg(TestPicture(16, 16, 1), 16, 16, 3, false);
    const FrameBytes aFrame1 = EncodeJpeg(TestPicture(16, 16, 2), 16, 16, 3, true);
    // The handler code is checked in both upper and lower case.
    for (const char* pcHandler : {"MJPG", "mjpg"})
    {
        AviSpec s;
        s.pcHandler = pcHandler;
        s.uiMicroSecPerFrame = 33333;
        const FrameBytes aFile = BuildAvi(s, FrameChunks({aFrame0, aFrame1}), 2);
        CGUIVideoData kData;
        CGUIVideoDecoderMJPEG kDecoder;
        const Decoded k = Parse(aFile, kData, kDecoder);
        ASSERT_TRUE(k.bOK) << pcHandler;
        EXPECT_EQ(kData.GetWidth(), 16u);
        EXPECT_EQ(kData.GetHeight(), 16u);
        // The default is 4 bytes per pixel, so the frame size is 16 * 16 * 4 = 1024.
        EXPECT_EQ(kData.GetBPP(), 4);
        EXPECT_EQ(kData.GetFrameSize(), 16u * 16u * 4u);
        EXPECT_EQ(kData.GetMicroSecondsPerFrame(), 33333u);
        // The video data hold the whole file, not only the frames, so the frame offsets count from
        // the start of the file.
        EXPECT_EQ(kData.GetDataLength(), aFile.size());
        EXPECT_TRUE(kData.GetDeleteData()) << "a file read into memory belongs to the video data";
        ASSERT_NE(kData.GetData(), nullptr);
        EXPECT_EQ(std::memcmp(kData.GetData(), aFile.data(), aFile.size()), 0);
        ASSERT_EQ(k.akFrames.size(), 2u);
        // The expected positions are found by searching the file, not by walking it again.
        EXPECT_EQ(k.akFrames[0], Where(aFile, aFrame0));
        EXPECT_EQ(k.akFrames[1], Where(aFile, aFrame1));

        // An index equal to the number of frames is ignored.
        kData.SetCurrentFrame(1);
        kData.SetCurrentFrame(2);
        EXPECT_EQ(kData.GetCurrentFrame(), 1u);
    }
}

TEST_F(MJPEGTest, TheFrameWalkFindsStreamZeroFramesOnly)
{
    const FrameBytes f0 = Opaque(10, 0xA0), f1 = Opaque(11, 0xA1), f2 = Opaque(12, 0xA2);
    // Wraps chunks in a "rec " list, the grouping that the walk must enter.
    auto Rec = [](const FrameBytes& a) { return List("rec ", a); };
    const struct
    {
        const char* pcWhat;
        FrameBytes aMovie;
        bool bAudio;
        bool bIndex;
        uint32_t uiTotal;
        std::vector<int> aiFound;  // which of f0, f1, f2 the table holds, in order; -1: entry (0, 0)
    } akCases[] = {
        {"plain", FrameChunks({f0, f1, f2}), false, true, 3, {0, 1, 2}},
        {"audio of stream 1 between the frames",
         [&] {
             FrameBytes a = Chunk("00dc", f0);
             Append(a, Chunk("01wb", Opaque(7, 0x55)));
             Append(a, Chunk("00dc", f1));
             Append(a, Chunk("01wb", Opaque(8, 0x55)));
             Append(a, Chunk("00dc", f2));
             return a;
         }(),
         true, true, 3, {0, 1, 2}},
        {"frames in rec lists",
         [&] {
             FrameBytes a = Rec(Chunk("00dc", f0));
             FrameBytes b = Chunk("00dc", f1);
             Append(b, Chunk("00dc", f2));
             Append(a, Rec(b));
             return a;
         }(),
         false, true, 3, {0, 1, 2}},
        {"odd chunks are padded",
         [&] {
             FrameBytes a = Chunk("00dc", f1);
             Append(a, Chunk("JUNK", Opaque(3, 0x77)));
             Append(a, Chunk("00dc", f0));
             return a;
         }(),
         false, true, 2, {1, 0}},
        {"other chunk types of stream 0 are skipped",
         [&] {
             FrameBytes a = Chunk("00db", f0);
             Append(a, Chunk("00dc", f2));
             return a;
         }(),
         false, true, 1, {2}},
        {"a frame ending at the end of the file is not taken", FrameChunks({f0, f2}), false, false, 2, {0, -1}},
        {"fewer frames than the header counts keep (0, 0)", FrameChunks({f0}), false, true, 3, {0, -1, -1}},
        {"more frames than the header counts are not read", FrameChunks({f0, f1, f2}), false, true, 2, {0, 1}},
    };
    for (const auto& c : akCases)
    {
        AviSpec s;
        s.bAudioStream = c.bAudio;
        // Audio chunks carry the prefix of stream 1, so cases with audio declare two streams.
        s.uiStreams = c.bAudio ? 2 : 1;
        s.bIndex = c.bIndex;
        s.uiTotalFrames = c.uiTotal;
        const FrameBytes aFile = BuildAvi(s, c.aMovie, 3);
        const Decoded k = Parse(aFile);
        ASSERT_TRUE(k.bOK) << c.pcWhat;
        ASSERT_EQ(k.akFrames.size(), c.aiFound.size()) << c.pcWhat;
        // Maps the indices in aiFound to the frames they name.
        const FrameBytes* apFrames[] = {&f0, &f1, &f2};
        for (size_t i = 0; i < c.aiFound.size(); ++i)
        {
            // -1 stands for an entry the walk never filled, (0, 0); every other entry must be
            // where its frame's bytes lie.
            const std::pair<uint32_t, uint32_t> kWant =
                c.aiFound[i] < 0 ? std::make_pair(0u, 0u) : Where(aFile, *apFrames[c.aiFound[i]]);
            EXPECT_EQ(k.akFrames[i], kWant) << c.pcWhat << ", entry " << i;
        }
    }
}

TEST_F(MJPEGTest, BrokenAndHostileFilesAreRefusedWithTheirMessage)
{
    const FrameBytes aFrame = EncodeJpeg(TestPicture(16, 16), 16, 16, 3, false);
    // The good file has one 16x16 frame. The offsets below follow the fixed layout of the headers
    // at the start of the file, each landing on the field or tag that its case's name gives.
    const FrameBytes aGood = BuildAvi(AviSpec(), FrameChunks({aFrame}), 1);
    // Each case spoils a good file; the RIFF size is set to match the new length unless the case
    // is about that field.
    const struct
    {
        const char* pcWhat;
        std::function<void(FrameBytes&)> fnSpoil;
        bool bFixRiffSize;
        const char* pcMessage;
    } akCases[] = {
        {"not RIFF", [](FrameBytes& a) { a[0] = 'X'; }, true, "DEBUG: SetData: RIFF header not found\n"},
        {"RIFF size one more", [](FrameBytes& a) { SetLE32(a, 4, uint32_t(a.size() - 8 + 1)); }, false,
         "SetData: Incorrect filesize\n"},
        {"RIFF size one less", [](FrameBytes& a) { SetLE32(a, 4, uint32_t(a.size() - 8 - 1)); }, false,
         "SetData: Incorrect filesize\n"},
        {"RIFF size near 2^32", [](FrameBytes& a) { SetLE32(a, 4, 0xFFFFFFFFu); }, false, "SetData: Incorrect filesize\n"},
        {"not AVI", [](FrameBytes& a) { a[8] = 'W'; }, true, "DEBUG: SetData: AVI header not found\n"},
        {"no LIST", [](FrameBytes& a) { a[12] = 'l'; }, true, "DEBUG: SetData: AVI LIST not found\n"},
        {"no hdrl", [](FrameBytes& a) { a[20] = 'H'; }, true, "DEBUG: SetData: hdrl not found\n"},
        {"no avih", [](FrameBytes& a) { a[24] = 'A'; }, true, "DEBUG: SetData: avih not found\n"},
        {"no streams", [](FrameBytes& a) { SetLE32(a, 32 + 24, 0); }, true, "DEBUG: SetData: more than one stream found\n"},
        {"no second LIST", [](FrameBytes& a) { a[88] = 'J'; }, true, "DEBUG: SetData: AVI LIST2 not found\n"},
        {"no strl", [](FrameBytes& a) { a[96] = 'S'; }, true, "DEBUG: SetData: strl not found\n"},
        {"no strh", [](FrameBytes& a) { a[100] = 'S'; }, true, "DEBUG: SetData: strh not found\n"},
        {"audio first", [](FrameBytes& a) { std::memcpy(&a[108], "auds", 4); }, true, "DEBUG: SetData: vids not found\n"},
        {"other codec", [](FrameBytes& a) { std::memcpy(&a[112], "H264", 4); }, true,
         "DEBUG: SetData: no MJPEG-content found\n"},
        {"width 0", [](FrameBytes& a) { SetLE32(a, 32 + 32, 0); }, true, "DEBUG: SetData: frame size out of range\n"},
        {"height 32768", [](FrameBytes& a) { SetLE32(a, 32 + 36, 32768); }, true,
         "DEBUG: SetData: frame size out of range\n"},
        {"width near 2^32", [](FrameBytes& a) { SetLE32(a, 32 + 32, 0xFFFFFFF0u); }, true,
         "DEBUG: SetData: frame size out of range\n"},
        {"header list size near 2^32", [](FrameBytes& a) { SetLE32(a, 16, 0xFFFFFFF0u); }, true,
         "DEBUG: SetData: movi list not found\n"},
        {"no movie list", [](FrameBytes& a) { std::memcpy(&a[Where(a, FrameBytes{'m', 'o', 'v', 'i'}).first], "MOVI", 4); },
         true, "DEBUG: SetData: movi list not found\n"},
        {"movie list size near 2^32",
         [](FrameBytes& a) { SetLE32(a, Where(a, FrameBytes{'m', 'o', 'v', 'i'}).first - 4, 0xFFFFFFFFu); }, true,
         "DEBUG: SetData: movi list larger than the file\n"},
        {"three bytes", [](FrameBytes& a) { a.resize(3); }, false, "DEBUG: SetData: file too short for the AVI headers\n"},
        // The caller's pixel buffer would be sized from the header: 4096 x 4096 pixels take 32 KiB
        // of frame at the least.
        {"header larger than its frames can hold",
         [](FrameBytes& a) {
             SetLE32(a, 32 + 32, 4096);
             SetLE32(a, 32 + 36, 4096);
         },
         true, "DEBUG: SetData: no frame can hold a picture of the header's size\n"},
        {"no frame chunk",
         [](FrameBytes& a) { std::memcpy(&a[Where(a, FrameBytes{'0', '0', 'd', 'c'}).first], "00db", 4); }, true,
         "DEBUG: SetData: no frame can hold a picture of the header's size\n"},
    };
    // Each case spoils a fresh copy of the good file.
    for (const auto& c : akCases)
    {
        FrameBytes a = aGood;
        c.fnSpoil(a);
        // The size field counts the bytes after the first 8, so a 1000-byte file gets 992.
        if (c.bFixRiffSize)
            SetLE32(a, 4, uint32_t(a.size() - 8));
        m_kTrace.Clear();
        CGUIVideoData kData;
        CGUIVideoDecoderMJPEG kDecoder;
        const Decoded k = Parse(a, kData, kDecoder);
        EXPECT_FALSE(k.bOK) << c.pcWhat;
        // A refused file leaves exactly one trace line: its message and nothing else. The size
        // cases give the message without its level prefix, since that line also carries a source
        // position.
        EXPECT_EQ(m_kTrace.Count(c.pcMessage), 1u) << c.pcWhat;
        EXPECT_EQ(m_kTrace.Lines().size(), 1u) << c.pcWhat;
        EXPECT_TRUE(k.akFrames.empty()) << c.pcWhat;
        // The file's bytes stay with the video data even when Decode refuses them.
        EXPECT_EQ(kData.GetDataLength(), a.size()) << "the data stay with the video data: " << c.pcWhat;
        uint8_t aubPixel[4] = {1, 2, 3, 4};
        // After a failed Decode, DecodeFrame refuses even a valid frame. aubPixel holds only 4
        // bytes, far less than a 16x16 frame, so the call must return before it writes any pixel.
        EXPECT_FALSE(kDecoder.DecodeFrame(aFrame.data(), uB_UInt(aFrame.size()), aubPixel)) << "no file decoded";
    }
    EXPECT_EQ(m_kTrace.Count("ERROR: "), 0u);

    // The size field is an error with the source position.
    FrameBytes a = aGood;
    // a.size() - 7 is one more than the correct a.size() - 8.
    SetLE32(a, 4, uint32_t(a.size() - 7));
    m_kTrace.Clear();
    EXPECT_FALSE(Parse(a).bOK);
    ASSERT_EQ(m_kTrace.Count("ERROR: SetData: Incorrect filesize\n"), 1u);
    // The error line names the source file followed by a parenthesis, that is, the position it
    // came from.
    EXPECT_NE(m_kTrace.Lines()[0].find("GUIVideoDecoderMJPEG.cpp("), std::string::npos);

    // Every cut of the file whose size field was made to match.
    for (size_t n = 0; n < 200; ++n)
    {
        // Every prefix of up to 199 bytes is tried. Below 8 bytes there is no size field to set;
        // each cut must fail with exactly one trace line.
        FrameBytes aCut(aGood.begin(), aGood.begin() + n);
        if (n >= 8)
            SetLE32(aCut, 4, uint32_t(n - 8));
        m_kTrace.Clear();
        EXPECT_FALSE(Parse(aCut).bOK) << n;
        EXPECT_EQ(m_kTrace.Lines().size(), 1u) << n;
    }
}

TEST_F(MJPEGTest, CountsAndChunkSizesFromTheFileAreBounded)
{
    const FrameBytes f = Opaque(10, 0xA0);
    AviSpec s;
    // The header claims the largest frame count there is.
    s.uiTotalFrames = 0xFFFFFFFFu;
    const FrameBytes aFile = BuildAvi(s, FrameChunks({f, f}), 2);
    const Decoded k = Parse(aFile);
    ASSERT_TRUE(k.bOK);
    // The table is bounded by the file size over 8, the least room one chunk can take, so a
    // 400-byte file would give 50 entries. Only the two real frames are filled, and entry 2
    // onwards stays (0, 0).
    EXPECT_EQ(k.akFrames.size(), aFile.size() / 8) << "the table is capped by what the data can hold";
    EXPECT_EQ(k.akFrames[1].second, 10u);
    EXPECT_EQ(k.akFrames[2], std::make_pair(0u, 0u));

    // A frame chunk whose size runs past the data ends the walk, whatever its value.
    for (uint32_t uiSize : {0xFFFFFFFFu, 0xFFFFFFF8u, 0x80000000u, 1000u})
    {
        FrameBytes a = BuildAvi(AviSpec(), FrameChunks({f, f}), 2);
        // The second "00dc" is searched from the first frame's bytes onward, so it is the second
        // frame's chunk; its size field follows 4 bytes after the tag.
        const size_t uSecond = Where(a, FrameBytes{'0', '0', 'd', 'c'}, Where(a, f).first).first;
        SetLE32(a, uSecond + 4, uiSize);
        const Decoded kBad = Parse(a);
        // A size that runs past the data ends the walk without refusing the file: the first frame
        // is kept and the second entry stays (0, 0).
        ASSERT_TRUE(kBad.bOK) << uiSize;
        ASSERT_EQ(kBad.akFrames.size(), 2u);
        EXPECT_EQ(kBad.akFrames[0], Where(a, f));
        EXPECT_EQ(kBad.akFrames[1], std::make_pair(0u, 0u)) << uiSize;
    }
}

TEST_F(MJPEGTest, DataOfAPackedResourceFileAreUsedInPlace)
{
    const FrameBytes aFrame = EncodeJpeg(TestPicture(16, 16), 16, 16, 3, false);
    const FrameBytes aAvi = BuildAvi(AviSpec(), FrameChunks({aFrame}), 1);
    const Pack kPack = BuildPack(2, 8, {{"video/clip.avi", std::string(aAvi.begin(), aAvi.end())}});
    CTempDir kDir;
    {
        // The inner scope closes the stream, so the pack is written out in full before the handler
        // opens it.
        std::ofstream kOut(kDir / "pack.bin", std::ios::binary);
        kOut.write(reinterpret_cast<const char*>(kPack.aubData.data()), std::streamsize(kPack.aubData.size()));
    }
    CGUIResourceFileHandler kHandler;
    ASSERT_TRUE(kHandler.SetResourceFile(uB_String((kDir / "pack.bin").c_str()), true));
    uB_File* pkFile = kHandler.Open(uB_String("video/clip.avi"), CGUIResourceFileHandler::BUFFERING_DEFAULT);
    ASSERT_NE(pkFile, nullptr);
    // A non-null constant pointer means the file's bytes can be read in place, without being
    // copied.
    ASSERT_NE(pkFile->GetConstantData(), nullptr);
    {
        CGUIVideoData kData;
        CGUIVideoDecoderMJPEG kDecoder;
        ASSERT_TRUE(kDecoder.Decode(kData, pkFile));
        // The video data point at the handler's bytes and do not own them, so they must not free
        // them.
        EXPECT_FALSE(kData.GetDeleteData());
        EXPECT_EQ(kData.GetData(), pkFile->GetConstantData());
        uB_UInt o = 0, n = 0;
        kData.GetFrameData(o, n);
        std::vector<uint8_t> aPixels(16 * 16 * 4);
        // The frame is decoded straight from the handler's bytes, at the offset taken from the
        // table.
        EXPECT_TRUE(kDecoder.DecodeFrame(kData.GetData() + o, n, aPixels.data()));
    }
    // The video data did not free the handler's bytes: they are still readable.
    EXPECT_EQ(std::memcmp(pkFile->GetConstantData(), aAvi.data(), aAvi.size()), 0);
    // Closed only after kData has gone, since the video data were reading these bytes.
    EXPECT_TRUE(kHandler.Close(pkFile));
}

TEST_F(MJPEGTest, VideoDataWithoutAFrameTable)
{
    CGUIVideoData kData;
    uB_UInt o = 7, n = 7;
    // With no frame table, GetFrameData returns (0, 0) and overwrites the caller's values.
    kData.GetFrameData(o, n);
    EXPECT_EQ(o, 0u);
    EXPECT_EQ(n, 0u);
    // Before SetNumberOfFrames there is no table, and the current frame stays 0.
    kData.SetFrameOffset(0, 5, 5);
    kData.SetCurrentFrame(0);
    EXPECT_EQ(kData.GetCurrentFrame(), 0u);
    kData.SetNumberOfFrames(2);
    kData.SetFrameOffset(1, 100, 20);
    // Index 2 is beyond the two frames; frame 1 still reads (100, 20) afterwards, and selecting
    // frame 2 is ignored.
    kData.SetFrameOffset(2, 200, 20);
    kData.SetCurrentFrame(1);
    kData.GetFrameData(o, n);
    EXPECT_EQ(o, 100u);
    EXPECT_EQ(n, 20u);
    kData.SetCurrentFrame(2);
    EXPECT_EQ(kData.GetCurrentFrame(), 1u);
}

namespace
{
// One decoded file: its first frame decoded by the decoder into each destination format.
class MJPEGFrameTest : public MJPEGTest
{
protected:
    // The header gets the picture's own size, since DecodeFrame refuses frames whose size differs
    // from the header's. The frame's position is kept for Decode.
    void Load(const FrameBytes& aFrame, unsigned w, unsigned h)
    {
        AviSpec s;
        s.uiWidth = w;
        s.uiHeight = h;
        m_aFile = BuildAvi(s, FrameChunks({aFrame}), 1);
        const Decoded k = Parse(m_aFile, m_kData, m_kDecoder);
        ASSERT_TRUE(k.bOK);
        ASSERT_EQ(k.akFrames.size(), 1u);
        m_kFrame = k.akFrames[0];
    }
    // The destination with guard bytes after it, which must stay untouched.
    bool Decode(uB_UByte ubBPP, E::ImageType_t eFormat, size_t uBytes, FrameBytes& rkOut)
    {
        // The format is set before every decode; the decoder keeps it for later calls.
        m_kDecoder.SetBPP(ubBPP);
        m_kDecoder.SetDestinationFormat(eFormat);
        // 16 guard bytes of 0xEE follow the uBytes that the picture should take.
        rkOut.assign(uBytes + 16, 0xEE);
        const bool b = m_kDecoder.DecodeFrame(m_aFile.data() + m_kFrame.first, m_kFrame.second, rkOut.data());
        for (size_t i = uBytes; i < rkOut.size(); ++i)
            EXPECT_EQ(rkOut[i], 0xEE) << "guard byte " << i - uBytes;
        // The guard bytes are dropped once checked, so rkOut holds only the picture.
        rkOut.resize(uBytes);
        return b;
    }
    // Must outlive every decode, since DecodeFrame reads its frame at m_aFile.data() plus the
    // frame offset.
    FrameBytes m_aFile;
    CGUIVideoData m_kData;
    CGUIVideoDecoderMJPEG m_kDecoder;
    std::pair<uint32_t, uint32_t> m_kFrame;
};
}  // namespace

TEST_F(MJPEGFrameTest, EveryDestinationFormatMatchesPlainLibjpeg)
{
    // 37 and 21 are not multiples of 8 or 16, so the decode covers partial blocks at the right and
    // bottom edges.
    const unsigned w = 37, h = 21;
    for (int iComponents : {3, 1})
        for (bool bTables : {false, true})
        {
            SCOPED_TRACE(std::to_string(iComponents) + " components, tables " + std::to_string(bTables));
            const FrameBytes aJpeg = EncodeJpeg(TestPicture(w, h, 5), w, h, iComponents, bTables);
            Load(aJpeg, w, h);
            unsigned rw = 0, rh = 0;
            // The reference always carries its own tables, so a frame without tables must decode
            // as if it carried the standard ones.
            const FrameBytes aRef = DecodeJpegReference(EncodeJpeg(TestPicture(w, h, 5), w, h, iComponents, true), rw, rh);
            ASSERT_EQ(rw, w);
            // The rule of each format over the reference's R, G, B.
            const struct
            {
                uB_UByte ubBPP;
                E::ImageType_t eFormat;
                unsigned uiBytes;
                // For example, RGB_565 with R 255, G 128, B 0 gives 31 << 11 | 32 << 5 | 0 =
                // 0xFC00. LUM_8 at 4 bytes gives 0xFFFFFFFF, and the last two pairs are filled
                // with zeros.
                std::function<uint32_t(uint32_t r, uint32_t g, uint32_t b)> fnPixel;  // a native word of uiBytes
            } akFormats[] = {
                {4, E::BGRA_8888, 4, [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }},
                {4, E::ARGB_8888, 4, [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }},
                {4, E::RGB_8888, 4, [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | r << 16 | g << 8 | b; }},
                {4, E::RGBA_8888, 4, [](uint32_t r, uint32_t g, uint32_t b) { return 0xFF000000u | b << 16 | g << 8 | r; }},
                {4, E::ABGR_8888, 4, [](uint32_t r, uint32_t g, uint32_t b) { return r << 24 | g << 16 | b << 8 | 0xFF; }},
                {4, E::LUM_8, 4, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFFFu; }},
                {3, E::RGB_888, 3, [](uint32_t r, uint32_t g, uint32_t b) { return b << 16 | g << 8 | r; }},
                {3, E::BGR_888, 3, [](uint32_t r, uint32_t g, uint32_t b) { return r << 16 | g << 8 | b; }},
                {2, E::RGB_565, 2, [](uint32_t r, uint32_t g, uint32_t b) { return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3; }},
                {2, E::ARGB_4444, 2,
                 [](uint32_t r, uint32_t g, uint32_t b) { return 0xF000u | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4; }},
                {2, E::ABGR_4444, 2,
                 [](uint32_t r, uint32_t g, uint32_t b) { return 0xF000u | (b >> 4) << 8 | (g >> 4) << 4 | r >> 4; }},
                {2, E::BGR_565, 2, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
                {2, E::ARGB_8888, 2, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
            };
            for (const auto& f : akFormats)
            {
                FrameBytes aOut;
                // The destination takes w * h * uiBytes bytes, e.g. 37 * 21 * 2 = 1554 for the
                // 2-byte formats.
                ASSERT_TRUE(Decode(f.ubBPP, f.eFormat, size_t(w) * h * f.uiBytes, aOut)) << std::hex << f.eFormat;
                int iWrong = 0;
                // At most three wrong pixels are reported per format, so a broken format does not
                // flood the output.
                for (size_t i = 0; i < size_t(w) * h && iWrong < 3; ++i)
                {
                    uint32_t uiGot = 0;
                    std::memcpy(&uiGot, &aOut[i * f.uiBytes], f.uiBytes);
                    const uint32_t uiWant = f.fnPixel(aRef[i * 3], aRef[i * 3 + 1], aRef[i * 3 + 2]);
                    if (uiGot != uiWant)
                    {
                        ++iWrong;
                        ADD_FAILURE() << "format " << std::hex << f.eFormat << " bpp " << std::dec << int(f.ubBPP)
                                      << " pixel " << i << ": " << std::hex << uiGot << " instead of " << uiWant;
                    }
                }
            }
        }
}

TEST_F(MJPEGFrameTest, RedIsBlueGreenRedAlphaInBGRA)
{
    FrameBytes aRed(8 * 8 * 3);
    for (size_t i = 0; i < aRed.size(); i += 3)
        aRed[i] = 255;
    // A picture of pure red: only the first byte of each RGB triple is 255.
    Load(EncodeJpeg(aRed, 8, 8, 3, false, 100, true), 8, 8);
    FrameBytes aOut;
    // In memory each BGRA pixel reads blue 0, green 0, red 0xFF, alpha 0xFF.
    ASSERT_TRUE(Decode(4, E::BGRA_8888, 8 * 8 * 4, aOut));
    for (size_t i = 0; i < aOut.size(); i += 4)
    {
        ASSERT_EQ(aOut[i], 0x00) << i;
        ASSERT_EQ(aOut[i + 1], 0x00) << i;
        ASSERT_EQ(aOut[i + 2], 0xFF) << i;
        ASSERT_EQ(aOut[i + 3], 0xFF) << i;
    }
    // ARGB_8888 is checked as one native 32-bit word, so its bytes are not checked one at a time.
    ASSERT_TRUE(Decode(4, E::ARGB_8888, 8 * 8 * 4, aOut));
    for (size_t i = 0; i < aOut.size(); i += 4)
    {
        uint32_t ui;
        std::memcpy(&ui, &aOut[i], 4);
        ASSERT_EQ(ui, 0xFFFF0000u) << "one native word";
    }
}

TEST_F(MJPEGFrameTest, BadFramesAreLoggedAndAbandonedQuietly)
{
    const unsigned w = 24, h = 16;
    const FrameBytes aGood = EncodeJpeg(TestPicture(w, h), w, h, 3, false);
    Load(aGood, w, h);
    FrameBytes aCorrupt = aGood;
    // Bytes from the middle up to the last two are overwritten, so the two final bytes, the
    // end-of-image marker, stay in place.
    for (size_t i = aCorrupt.size() / 2; i < aCorrupt.size() - 2; ++i)
        aCorrupt[i] = uint8_t(i * 37);
    FrameBytes aNoSOI = aGood;
    // Spoils the second byte of the start-of-image marker.
    aNoSOI[1] = 0x00;
    // The scan header and at once the end of the image: libjpeg would fill the picture with zeros.
    const size_t uScan = Where(aGood, FrameBytes{0xFF, 0xDA}).first;
    // The scan header's length is the big-endian pair after its marker and counts from uScan + 2,
    // so a length of 12 cuts the frame at uScan + 14, just after the header.
    FrameBytes aNoEntropyData(aGood.begin(), aGood.begin() + uScan + 2 + ((size_t(aGood[uScan + 2]) << 8) | aGood[uScan + 3]));
    Append(aNoEntropyData, FrameBytes{0xFF, 0xD9});
    const FrameBytes aHalfData = [&] {
        // Keeps everything up to halfway between the scan marker and the end of the frame, then
        // ends the image.
        FrameBytes a(aGood.begin(), aGood.begin() + (uScan + aGood.size()) / 2);
        Append(a, FrameBytes{0xFF, 0xD9});
        return a;
    }();
    const struct
    {
        const char* pcWhat;
        FrameBytes aFrame;
        const char* pcLog;  // nullptr: decodes (perhaps with warnings)
    } akCases[] = {
        {"wider frame", EncodeJpeg(TestPicture(w + 8, h), w + 8, h, 3, false), "DEBUG: DecodeFrame: frame of 32x16"},
        {"lower frame", EncodeJpeg(TestPicture(w, h - 8), w, h - 8, 3, false), "DEBUG: DecodeFrame: frame of 24x8"},
        {"four components", EncodeJpeg(TestPicture(w, h), w, h, 4, true), "DEBUG: DecodeFrame: frame with 4 components"},
        {"cut in the entropy data", FrameBytes(aGood.begin(), aGood.begin() + aGood.size() / 2),
         "DEBUG: DecodeFrame: corrupt frame: "},
        {"cut in the header", FrameBytes(aGood.begin(), aGood.begin() + 30), "DEBUG: DecodeFrame: corrupt frame: "},
        {"no start of image", aNoSOI, "DEBUG: DecodeFrame: corrupt frame: "},
        {"scrambled entropy data", aCorrupt, nullptr},
        {"no entropy data before the end of image", aNoEntropyData, "DEBUG: DecodeFrame: corrupt frame: "},
        {"half the entropy data before the end of image", aHalfData, "DEBUG: DecodeFrame: corrupt frame: "},
        {"progressive", EncodeJpeg(TestPicture(w, h), w, h, 3, true, 90, false, [](jpeg_compress_struct& c) { jpeg_simple_progression(&c); }),
         "DEBUG: DecodeFrame: corrupt frame: not a single Huffman-coded sequential scan"},
        {"arithmetic coding", EncodeJpeg(TestPicture(w, h), w, h, 3, true, 90, false, [](jpeg_compress_struct& c) { c.arith_code = TRUE; }),
         "DEBUG: DecodeFrame: corrupt frame: not a single Huffman-coded sequential scan"},
        {"one scan per component",
         EncodeJpeg(TestPicture(w, h), w, h, 3, true, 90, false,
                    [](jpeg_compress_struct& c) {
                        // Static because scan_info is read while EncodeJpeg compresses, after this
                        // lambda has returned.
                        static jpeg_scan_info akScans[3];
                        for (int i = 0; i < 3; ++i)
                            akScans[i] = jpeg_scan_info{1, {i, 0, 0, 0}, 0, 63, 0, 0};
                        c.scan_info = akScans;
                        c.num_scans = 3;
                    }),
         "DEBUG: DecodeFrame: corrupt frame: not a single Huffman-coded sequential scan"},
    };
    for (const auto& c : akCases)
    {
        m_kTrace.Clear();
        m_kDecoder.SetBPP(4);
        m_kDecoder.SetDestinationFormat(E::BGRA_8888);
        FrameBytes aOut(size_t(w) * h * 4 + 16, 0xEE);
        // Whatever libjpeg reports must go through the decoder, never to stderr.
        testing::internal::CaptureStderr();
        const bool b = m_kDecoder.DecodeFrame(c.aFrame.data(), uB_UInt(c.aFrame.size()), aOut.data());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "libjpeg's messages stay off stderr: " << c.pcWhat;
        // Guard bytes must stay untouched even when decoding fails.
        for (size_t i = size_t(w) * h * 4; i < aOut.size(); ++i)
            ASSERT_EQ(aOut[i], 0xEE) << c.pcWhat;
        // Scrambled data may decode with warnings or fail: success leaves no trace line, failure
        // leaves exactly one.
        if (c.pcLog == nullptr)
        {
            EXPECT_EQ(m_kTrace.Lines().size(), b ? 0u : 1u) << c.pcWhat;
            continue;
        }
        EXPECT_FALSE(b) << c.pcWhat;
        EXPECT_EQ(m_kTrace.Count(c.pcLog), 1u) << c.pcWhat;
    }
    // The decoder goes on with good frames.
    FrameBytes aOut(size_t(w) * h * 4);
    // The same decoder still decodes a good frame after all the bad ones.
    EXPECT_TRUE(m_kDecoder.DecodeFrame(aGood.data(), uB_UInt(aGood.size()), aOut.data()));

    // Nothing happens without a size, a destination or a decoded file.
    aOut.assign(16, 0xEE);
    // A size of 0, a null destination and a decoder that never decoded a file are each refused;
    // none of them may touch the buffer.
    EXPECT_FALSE(m_kDecoder.DecodeFrame(aGood.data(), 0, aOut.data()));
    EXPECT_FALSE(m_kDecoder.DecodeFrame(aGood.data(), uB_UInt(aGood.size()), nullptr));
    CGUIVideoDecoderMJPEG kFresh;
    EXPECT_FALSE(kFresh.DecodeFrame(aGood.data(), uB_UInt(aGood.size()), aOut.data()));
    EXPECT_EQ(aOut, FrameBytes(16, 0xEE));
}
