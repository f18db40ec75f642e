// The Motion-JPEG decoder's DecodeFrame at 640x480 and 1280x720 against plain libjpeg decodes of the same frames into RGB with the same DCT.
#include "GUIVideoData.h"
#include "GUIVideoDecoderMJPEG.h"
#include "MJPEGTestSupport.h"
#include "uB_MemoryFile.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{
// Frames per file. Both loops cycle through them with i++ % ciFrames, giving 0, 1, 2, 3, 0 and so
// on.
const int ciFrames = 4;

// A decoded file of a few different frames without Huffman tables, as cameras write them.
struct Movie
{
    // Encodes ciFrames test pictures with seeds 1 to ciFrames at quality 85 and wraps them in an
    // AVI in aFile. Decode then parses that through a memory file into kData, and bDecoded keeps
    // its result.
    Movie(unsigned w, unsigned h) : uiWidth(w), uiHeight(h)
    {
        for (int i = 0; i < ciFrames; ++i)
            akFrames.push_back(EncodeJpeg(TestPicture(w, h, unsigned(i + 1)), w, h, 3, false, 85));
        AviSpec s;
        s.uiWidth = w;
        s.uiHeight = h;
        aFile = BuildAvi(s, FrameChunks(akFrames), ciFrames);
        pkFile.reset(new uB_MemoryFile(aFile.data(), uB_UInt(aFile.size()), uB_File::FS_READACCESS));
        bDecoded = kDecoder.Decode(kData, pkFile.get());
    }
    unsigned uiWidth, uiHeight;
    std::vector<FrameBytes> akFrames;
    FrameBytes aFile;
    // Reads aFile's bytes; it is declared after aFile, so it is destroyed first and does not
    // outlive the buffer.
    std::unique_ptr<uB_MemoryFile> pkFile;
    CGUIVideoData kData;
    CGUIVideoDecoderMJPEG kDecoder;
    bool bDecoded = false;
};

Movie& GetMovie(unsigned w, unsigned h)
{
    // Each size is built once and kept for the whole process, so encoding stays outside every
    // timing and both benchmarks use the same frames. The key packs the size: 640 x 480 gives
    // 64000480, and 1280 x 720 gives 128000720.
    static std::map<unsigned, std::unique_ptr<Movie>> s_kMovies;
    std::unique_ptr<Movie>& rk = s_kMovies[w * 100000 + h];
    if (!rk)
        rk.reset(new Movie(w, h));
    return *rk;
}

void BM_DecodeFrame(benchmark::State& state)
{
    Movie& m = GetMovie(unsigned(state.range(0)), unsigned(state.range(1)));
    if (!m.bDecoded)
    {
        state.SkipWithError("the movie did not decode");
        return;
    }
    // Four bytes per pixel in ARGB_8888 matches aPixels, which is w * h * 4 bytes, or 1,228,800 at
    // 640 x 480.
    m.kDecoder.SetBPP(4);
    m.kDecoder.SetDestinationFormat(CGUICommonEnums::ARGB_8888);
    std::vector<uint8_t> aPixels(size_t(m.uiWidth) * m.uiHeight * 4);
    uB_UInt i = 0;
    for (auto _ : state)
    {
        m.kData.SetCurrentFrame(i++ % ciFrames);
        uB_UInt uiOffset = 0, uiSize = 0;
        // Offset and size of the current frame inside kData's data, so DecodeFrame gets only that
        // frame's bytes.
        m.kData.GetFrameData(uiOffset, uiSize);
        if (!m.kDecoder.DecodeFrame(m.kData.GetData() + uiOffset, uiSize, aPixels.data()))
            state.SkipWithError("a frame failed");
        benchmark::DoNotOptimize(aPixels.data());
    }
    // kIsRate divides the iteration count by the elapsed time, giving frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The peer: libjpeg's own memory source, R, G, B rows, the same floating-point DCT.
void BM_PlainLibjpeg(benchmark::State& state)
{
    Movie& m = GetMovie(unsigned(state.range(0)), unsigned(state.range(1)));
    std::vector<uint8_t> aRow(size_t(m.uiWidth) * 3);
    size_t i = 0;
    for (auto _ : state)
    {
        // Takes the encoder's JPEG bytes directly, not the AVI, and creates and destroys the
        // decompressor for each frame, so that setup is inside the timing.
        const FrameBytes& a = m.akFrames[i++ % ciFrames];
        jpeg_decompress_struct d;
        jpeg_error_mgr e;
        d.err = jpeg_std_error(&e);
        jpeg_create_decompress(&d);
        jpeg_mem_src(&d, a.data(), a.size());
        jpeg_read_header(&d, TRUE);
        d.out_color_space = JCS_RGB;
        d.dct_method = JDCT_FLOAT;
        jpeg_start_decompress(&d);
        // Each scanline is read into the same row buffer, one per call, and overwrites the row
        // before it.
        while (d.output_scanline < d.output_height)
        {
            JSAMPROW p = aRow.data();
            jpeg_read_scanlines(&d, &p, 1);
        }
        jpeg_finish_decompress(&d);
        jpeg_destroy_decompress(&d);
        benchmark::DoNotOptimize(aRow.data());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
}  // namespace

BENCHMARK(BM_DecodeFrame)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLibjpeg)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);
