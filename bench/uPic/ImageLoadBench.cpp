// Decoding a 1920x1080 PNG and JPEG into an ARGB32 bitmap through the loader, against plain
// libpng and libjpeg decodes of the same files into a buffer.
#include "uB_MemoryFile.h"
#include "uDrw.h"
#include "uDrw_Bitmap.h"
#include "uDrw_Screen.h"
#include "uPic.h"

#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace
{
const int ciWidth = 1920;
const int ciHeight = 1080;
typedef std::vector<unsigned char> Bytes;

// A photo-like picture: smooth gradients, a few edges and a little seeded noise.
Bytes Picture()
{
    Bytes k(static_cast<size_t>(ciWidth) * ciHeight * 3);
    // Same xorshift steps as in the surface benchmarks, so the noise is identical from run to run.
    uint32_t uiState = 0x9E3779B9u;
    for (int y = 0; y < ciHeight; ++y)
        for (int x = 0; x < ciWidth; ++x)
        {
            uiState ^= uiState << 13;
            uiState ^= uiState >> 17;
            uiState ^= uiState << 5;
            // Noise adds 0..7 to every channel.
            const int iNoise = static_cast<int>(uiState & 7);
            // A checkerboard of 240 by 180 tiles; alternate tiles add 40, e.g. x 300, y 50 gives
            // tile sum 1 and 40 added.
            const int iEdge = ((x / 240 + y / 180) & 1) * 40;
            unsigned char* p = &k[(static_cast<size_t>(y) * ciWidth + x) * 3];
            // Red is a horizontal ramp, 0 at x 0 up to 254 at x 1919, plus edge and noise; the
            // mask wraps sums above 255.
            p[0] = static_cast<unsigned char>((x * 255 / ciWidth + iEdge + iNoise) & 0xFF);
            p[1] = static_cast<unsigned char>((y * 255 / ciHeight + iNoise) & 0xFF);
            // Blue ramps diagonally, up to (1919 + 1079) / 12 = 249 before edge and noise.
            p[2] = static_cast<unsigned char>(((x + y) / 12 + iEdge + iNoise) & 0xFF);
        }
    return k;
}

// libpng's write callback: appends each chunk to the Bytes set as the io pointer.
void PngWrite(png_structp png, png_bytep data, size_t n)
{
    Bytes* pk = static_cast<Bytes*>(png_get_io_ptr(png));
    pk->insert(pk->end(), data, data + n);
}
void PngFlush(png_structp) {}

bool WritePngRows(png_structp png, png_infop info, Bytes* pkOut, png_bytepp ppRows)
{
    // Any libpng error longjmps back here and the function returns false.
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_write_fn(png, pkOut, PngWrite, PngFlush);
    png_set_IHDR(png, info, ciWidth, ciHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, ppRows);
    png_write_end(png, nullptr);
    return true;
}

// Built on the first call and cached; an empty result means encoding failed, and the next call
// tries again.
const Bytes& PngFile()
{
    static Bytes kFile;
    if (kFile.empty())
    {
        Bytes kPixels = Picture();
        // Row pointers into the RGB pixels, 5760 bytes apart.
        std::vector<png_bytep> kRows(ciHeight);
        for (int y = 0; y < ciHeight; ++y)
            kRows[static_cast<size_t>(y)] = &kPixels[static_cast<size_t>(y) * ciWidth * 3];
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // Partial output is dropped so that empty stays the sign of failure.
        if (!WritePngRows(png, info, &kFile, kRows.data()))
            kFile.clear();
        png_destroy_write_struct(&png, &info);
    }
    return kFile;
}

// pub comes first so that the error manager pointer libjpeg passes back can be cast to the whole
// JpegErr.
struct JpegErr
{
    jpeg_error_mgr pub;
    jmp_buf jump;
};
// Replaces libjpeg's default error exit, which ends the process, with a jump back to the caller's
// setjmp.
void JpegErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<JpegErr*>(cinfo->err)->jump, 1); }

const Bytes& JpegFile()
{
    static Bytes kFile;
    if (kFile.empty())
    {
        static Bytes kPixels = Picture();
        jpeg_compress_struct cinfo;
        JpegErr jerr;
        unsigned char* pubBuf = nullptr;
        unsigned long ulSize = 0;
        cinfo.err = jpeg_std_error(&jerr.pub);
        jerr.pub.error_exit = JpegErrorExit;
        // On a libjpeg error the struct and any output buffer are freed and kFile is returned
        // still empty.
        if (setjmp(jerr.jump) != 0)
        {
            jpeg_destroy_compress(&cinfo);
            free(pubBuf);
            return kFile;
        }
        jpeg_create_compress(&cinfo);
        // libjpeg allocates and grows the output buffer itself and reports it through pubBuf and
        // ulSize; the caller frees it.
        jpeg_mem_dest(&cinfo, &pubBuf, &ulSize);
        cinfo.image_width = ciWidth;
        cinfo.image_height = ciHeight;
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 90, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        // One scanline per call; next_scanline advances after each write.
        while (cinfo.next_scanline < cinfo.image_height)
        {
            JSAMPROW pRow = &kPixels[static_cast<size_t>(cinfo.next_scanline) * ciWidth * 3];
            jpeg_write_scanlines(&cinfo, &pRow, 1);
        }
        jpeg_finish_compress(&cinfo);
        kFile.assign(pubBuf, pubBuf + ulSize);
        jpeg_destroy_compress(&cinfo);
        free(pubBuf);
    }
    return kFile;
}

void SetCounters(benchmark::State& state, size_t tFileBytes)
{
    state.SetItemsProcessed(state.iterations() * ciWidth * ciHeight);
    // Bytes are the compressed file size, so the byte rate measures input consumed.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * tFileBytes));
}

// The loader: a new ARGB32 bitmap of the image's size each time, as an image load makes one.
void BM_uPic_Load(benchmark::State& state, const Bytes& (*pfnFile)())
{
    // A local copy that kMem reads from; it must outlive kMem.
    Bytes kFile = pfnFile();
    if (kFile.empty() || uDrw::Init() == nullptr)
    {
        state.SkipWithError("no file or no library");
        return;
    }
    uPic::Init();
    // The bitmaps come from this screen; their size is the image's, not the screen's.
    uDrw_Screen* pkScreen = uDrw::ms_pkUDRW->CreateScreen(uDrw::SL_DEFAULT, uDrw::BM_ARGB32, 16, 16, 1, 0);
    uB_MemoryFile kMem(kFile.data(), static_cast<uB_UInt>(kFile.size()), uB_File::FS_READACCESS);
    for (auto _ : state)
    {
        uDrw_Bitmap* pkBitmap = uPic::Load_Img(&kMem, pkScreen, uDrw::BM_ARGB32, 0, 0, 0);
        if (pkBitmap == nullptr)
        {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(pkBitmap->m_pkData);
        // Each bitmap is released in the loop, so no memory builds up across iterations.
        pkBitmap->Release();
    }
    SetCounters(state, kFile.size());
    // Teardown runs in reverse order of setup: screen, then uPic, then uDrw.
    if (pkScreen != nullptr)
        pkScreen->Release();
    uPic::Exit();
    uDrw::Exit();
}

// Read cursor into the file bytes and how many bytes remain.
struct PngSource
{
    const unsigned char* pub;
    size_t tLeft;
};
void PngRead(png_structp png, png_bytep data, size_t n)
{
    PngSource* pk = static_cast<PngSource*>(png_get_io_ptr(png));
    // A read past the end raises a libpng error, which longjmps to PlainPngDecode's setjmp.
    if (n > pk->tLeft)
        png_error(png, "short");
    std::memcpy(data, pk->pub, n);
    pk->pub += n;
    pk->tLeft -= n;
}

// libpng alone: the same 0xAARRGGBB layout, straight into a new buffer.
bool PlainPngDecode(png_structp png, png_infop info, PngSource* pkSrc, unsigned char* pubOut,
                    std::vector<png_bytep>* pkRows)
{
    if (setjmp(png_jmpbuf(png)) != 0)
        return false;
    png_set_read_fn(png, pkSrc, PngRead);
    png_read_info(png, info);
    // A 0xFF alpha after each pixel and BGR order give bytes B, G, R, A, which read as 0xAARRGGBB
    // words on a little-endian machine.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    // Updating the info makes rowbytes reflect the 4-byte output, 7680 per row.
    png_read_update_info(png, info);
    const png_uint_32 uiHeight = png_get_image_height(png, info);
    const size_t tRowBytes = png_get_rowbytes(png, info);
    for (png_uint_32 y = 0; y < uiHeight; ++y)
        (*pkRows)[y] = pubOut + y * tRowBytes;
    png_read_image(png, pkRows->data());
    png_read_end(png, nullptr);
    return true;
}

void BM_Libpng_Plain(benchmark::State& state)
{
    const Bytes& rkFile = PngFile();
    // Allocated once; each iteration points its entries into that iteration's buffer.
    std::vector<png_bytep> kRows(ciHeight);
    for (auto _ : state)
    {
        // A new 4-byte-per-pixel buffer every iteration, as the loader makes a new bitmap.
        unsigned char* pubOut = static_cast<unsigned char*>(malloc(static_cast<size_t>(ciWidth) * ciHeight * 4));
        // A fresh cursor each iteration, so every decode reads the file from its start.
        PngSource kSrc = {rkFile.data(), rkFile.size()};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        const bool bOk = PlainPngDecode(png, info, &kSrc, pubOut, &kRows);
        // Destroyed whether the decode succeeded or not.
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pubOut);
        free(pubOut);
        if (!bOk)
        {
            state.SkipWithError("decode failed");
            break;
        }
    }
    SetCounters(state, rkFile.size());
}

// libjpeg alone: its default RGB output rows straight into a new buffer.
bool PlainJpegDecode(jpeg_decompress_struct* pkInfo, JpegErr* pkErr, const Bytes& rkFile, unsigned char* pubOut)
{
    // JpegErrorExit jumps back here on any decode error.
    if (setjmp(pkErr->jump) != 0)
        return false;
    jpeg_mem_src(pkInfo, rkFile.data(), static_cast<unsigned long>(rkFile.size()));
    jpeg_read_header(pkInfo, TRUE);
    jpeg_start_decompress(pkInfo);
    // 3 components for the default RGB output give 5760 bytes a row.
    const size_t tRowBytes = static_cast<size_t>(pkInfo->output_width) * pkInfo->output_components;
    while (pkInfo->output_scanline < pkInfo->output_height)
    {
        JSAMPROW pRow = pubOut + pkInfo->output_scanline * tRowBytes;
        jpeg_read_scanlines(pkInfo, &pRow, 1);
    }
    jpeg_finish_decompress(pkInfo);
    return true;
}

void BM_Libjpeg_Plain(benchmark::State& state)
{
    const Bytes& rkFile = JpegFile();
    for (auto _ : state)
    {
        // 3 bytes per pixel, matching libjpeg's RGB output.
        unsigned char* pubOut = static_cast<unsigned char*>(malloc(static_cast<size_t>(ciWidth) * ciHeight * 3));
        jpeg_decompress_struct cinfo;
        JpegErr jerr;
        cinfo.err = jpeg_std_error(&jerr.pub);
        jerr.pub.error_exit = JpegErrorExit;
        jpeg_create_decompress(&cinfo);
        const bool bOk = PlainJpegDecode(&cinfo, &jerr, rkFile, pubOut);
        jpeg_destroy_decompress(&cinfo);
        benchmark::DoNotOptimize(pubOut);
        free(pubOut);
        if (!bOk)
        {
            state.SkipWithError("decode failed");
            break;
        }
    }
    SetCounters(state, rkFile.size());
}
}  // namespace

// Milliseconds suit full-frame decodes; each loader case is registered beside its plain-library
// counterpart.
BENCHMARK_CAPTURE(BM_uPic_Load, png_1920x1080, PngFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libpng_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_uPic_Load, jpeg_1920x1080, JpegFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libjpeg_Plain)->Unit(benchmark::kMillisecond);
