// The decoder modules on 1920x1080 files (JPEG, WebP lossy and lossless, BMP, BLU, run-length)
// and an 800x480 drawing (SVG), into RGBA_8888 and RGB_565, against plain libjpeg and libwebp
// decodes of the same files; and the format conversion alone, per row against per pixel.
// Pixels per second are the items per second.
#include "DecoderFiles.h"
#include "GUIImageData.h"
#include "GUIImageDecoder.h"
#include "ImageFiles.h"
#include "Kestrilo.h"
#include "Lindqual.h"
#include "Morvandel.h"
#include "Ostrafen.h"
#include "Pandrome.h"
#include "RLEImageBuilder.h"
#include "Vellicor.h"

#include <benchmark/benchmark.h>

#include <webp/decode.h>
#include <webp/encode.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

#include <jpeglib.h>

namespace
{
typedef CGUICommonEnums E;
const int W = 1920, H = 1080;

const E::ImageType_t caeFormats[] = {E::RGBA_8888, E::RGB_565};

// Built on the first call and shared afterwards, so later callers get the same bytes without
// regenerating them.
const Bytes& Rgb() { static const Bytes s_k = Picture(W, H, 3, 42); return s_k; }

const Bytes& JpegFile() { static const Bytes s_k = WriteJpeg(W, H, 3, Rgb(), 85); return s_k; }

Bytes EncodeWebp(bool bLossless)
{
    uint8_t* pub = nullptr;
    // The library allocates the encoded buffer and returns its size; the bytes are copied into a
    // Bytes before WebPFree releases it. The lossy encode uses quality 80.
    const size_t t = bLossless ? WebPEncodeLosslessRGB(Rgb().data(), W, H, W * 3, &pub)
                               : WebPEncodeRGB(Rgb().data(), W, H, W * 3, 80.0f, &pub);
    Bytes k(pub, pub + t);
    WebPFree(pub);
    return k;
}
const Bytes& WebpFile(bool bLossless)
{
    // Both encodings are made together on the first call, whichever one is asked for.
    static const Bytes s_kLossy = EncodeWebp(false), s_kLossless = EncodeWebp(true);
    return bLossless ? s_kLossless : s_kLossy;
}

const Bytes& BmpFile()
{
    static const Bytes s_k = [] {
        BmpSpec k;
        k.iWidth = W, k.iHeight = H, k.iBits = 24;
        // Packs each three-byte pixel into 0xRRGGBB, stepping three bytes per pixel; for example,
        // bytes 0x12, 0x34, 0x56 become 0x123456.
        for (size_t i = 0; i < Rgb().size(); i += 3)
            k.kColors.push_back((Rgb()[i] << 16) | (Rgb()[i + 1] << 8) | Rgb()[i + 2]);
        return MakeBmp(k);
    }();
    return s_k;
}

const Bytes& BluFile()
{
    static const Bytes s_k = MakeBlu(W, H, true, Picture(W, H, 3, 7));
    return s_k;
}

// Flat bands beside noise, as run-length images hold them.
const Bytes& RleFile()
{
    static const Bytes s_k = [] {
        std::vector<uB_UInt> kPalette;
        for (uB_UInt i = 0; i < 200; ++i)
            kPalette.push_back(0xFF000000u | (i * 0x010203u));
        std::vector<int> kIdx(static_cast<size_t>(W) * H);
        Rng kRng(3);
        for (size_t i = 0; i < kIdx.size(); ++i)
            kIdx[i] = (i / 64) % 3 == 0 ? static_cast<int>(kRng.Byte() % 200) : static_cast<int>((i / 700) % 200);
        return rleimage::MakeImage(16, W, H, kPalette, kIdx);
    }();
    return s_k;
}

const Bytes& SvgFile()
{
    static const Bytes s_k = [] {
        std::string k = "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='480'><linearGradient id='g'>"
                        "<stop offset='0' stop-color='#123'/><stop offset='1' stop-color='#9cf'/></linearGradient>"
                        "<rect width='800' height='480' fill='url(#g)'/>";
        // Sixty half-transparent circles spread over the drawing; for example, i = 20 gives cx 260
        // and cy 580 % 480 = 100.
        for (int i = 0; i < 60; ++i)
            k += "<circle cx='" + std::to_string(i * 13 % 800) + "' cy='" + std::to_string(i * 29 % 480) +
                 "' r='40' fill='#c33' fill-opacity='0.5' stroke='#222' stroke-width='3'/>";
        k += "</svg>";
        return Bytes(k.begin(), k.end());
    }();
    return s_k;
}

// Each benchmark hands the decoder a fresh CGUIImageData per iteration, with its type set before
// LoadImg, so every iteration decodes the whole file into an empty target; iPixels is W * H for
// the 1920x1080 files and 800 * 480 for the SVG drawing.
void RunDecoder(benchmark::State& state, CGUIImageDecoder& rkDecoder, const Bytes& rkFile, int iPixels)
{
    Bytes kFile = rkFile;
    // The argument picks the target from caeFormats, so Arg(0) runs RGBA_8888 and Arg(1) runs
    // RGB_565; any other argument would index past the array.
    const E::ImageType_t eFormat = caeFormats[state.range(0)];
    state.SetLabel(eFormat == E::RGBA_8888 ? "RGBA_8888" : "RGB_565");
    for (auto _ : state)
    {
        CGUIImageData kData;
        kData.SetImageType(eFormat);
        // A failed decode skips the run and returns before SetItemsProcessed, so no rate is
        // reported for it.
        if (!rkDecoder.LoadImg(kData, OpenRom(kFile).get()))
        {
            state.SkipWithError("decode failed");
            return;
        }
        // Keeps the decoded pixels observable so the decode is not optimized away.
        benchmark::DoNotOptimize(kData.GetData());
    }
    state.SetItemsProcessed(state.iterations() * iPixels);
}

void BM_Decoder_Jpeg(benchmark::State& state)
{
    CVellicor k;
    RunDecoder(state, k, JpegFile(), W * H);
}
void BM_Decoder_WebpLossy(benchmark::State& state)
{
    COstrafen k;
    RunDecoder(state, k, WebpFile(false), W * H);
}
void BM_Decoder_WebpLossless(benchmark::State& state)
{
    COstrafen k;
    RunDecoder(state, k, WebpFile(true), W * H);
}
void BM_Decoder_Bmp(benchmark::State& state)
{
    CKestrilo k;
    RunDecoder(state, k, BmpFile(), W * H);
}
void BM_Decoder_Blu(benchmark::State& state)
{
    CLindqual k;
    RunDecoder(state, k, BluFile(), W * H);
}
void BM_Decoder_RunLength(benchmark::State& state)
{
    CPandrome k;
    RunDecoder(state, k, RleFile(), W * H);
}
void BM_Decoder_Svg(benchmark::State& state)
{
    CMorvandel k;
    RunDecoder(state, k, SvgFile(), 800 * 480);
}
BENCHMARK(BM_Decoder_Jpeg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decoder_WebpLossy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decoder_WebpLossless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decoder_Bmp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decoder_Blu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decoder_RunLength)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decoder_Svg)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- The peers: the libraries alone into RGBA (libjpeg: its RGB output) ----

struct JpegJump
{
    // kPub must stay the first member: libjpeg's err pointer is set to it, and JpegExit casts that
    // pointer back to the whole JpegJump to reach kJump.
    jpeg_error_mgr kPub;
    jmp_buf kJump;
};
void JpegExit(j_common_ptr p) { longjmp(reinterpret_cast<JpegJump*>(p->err)->kJump, 1); }

bool PlainJpeg(const Bytes& rkFile, Bytes& rkOut)
{
    jpeg_decompress_struct kInfo;
    JpegJump kErr;
    kInfo.err = jpeg_std_error(&kErr.kPub);
    kErr.kPub.error_exit = JpegExit;
    // setjmp returns nonzero only when JpegExit jumps back after a libjpeg error, and the
    // decompressor is then destroyed before the failure is reported.
    if (setjmp(kErr.kJump) != 0)
    {
        jpeg_destroy_decompress(&kInfo);
        return false;
    }
    jpeg_create_decompress(&kInfo);
    jpeg_mem_src(&kInfo, rkFile.data(), static_cast<unsigned long>(rkFile.size()));
    jpeg_read_header(&kInfo, TRUE);
    jpeg_start_decompress(&kInfo);
    // One buffer holds the whole image; for the three-component file, 1920 * 1080 * 3 = 6,220,800
    // bytes.
    rkOut.resize(static_cast<size_t>(kInfo.output_width) * kInfo.output_height * kInfo.output_components);
    while (kInfo.output_scanline < kInfo.output_height)
    {
        // Each scanline is written at its own row offset, so the rows end up contiguous in rkOut.
        JSAMPROW p = &rkOut[static_cast<size_t>(kInfo.output_scanline) * kInfo.output_width * kInfo.output_components];
        jpeg_read_scanlines(&kInfo, &p, 1);
    }
    jpeg_finish_decompress(&kInfo);
    jpeg_destroy_decompress(&kInfo);
    return true;
}

void BM_Plain_Jpeg(benchmark::State& state)
{
    Bytes kOut;
    for (auto _ : state)
        if (!PlainJpeg(JpegFile(), kOut))
            state.SkipWithError("decode failed");
    state.SetItemsProcessed(state.iterations() * W * H);
}
void BM_Plain_Webp(benchmark::State& state)
{
    const Bytes& rkFile = WebpFile(state.range(0) != 0);
    state.SetLabel(state.range(0) ? "lossless" : "lossy");
    // The output buffer is allocated once with a stride of W * 4, so each WebPDecodeRGBAInto
    // writes into it in place; a null return means the decode failed.
    Bytes kOut(static_cast<size_t>(W) * H * 4);
    for (auto _ : state)
        if (WebPDecodeRGBAInto(rkFile.data(), rkFile.size(), kOut.data(), kOut.size(), W * 4) == nullptr)
            state.SkipWithError("decode failed");
    state.SetItemsProcessed(state.iterations() * W * H);
}
BENCHMARK(BM_Plain_Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_Webp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- The conversion alone: a 1920-pixel row, the row writer chosen once against one call per pixel ----

const std::vector<uB_UInt>& Row()
{
    // A single 1920-value row from a seeded generator, so every pass converts the same input.
    static const std::vector<uB_UInt> s_k = [] {
        std::vector<uB_UInt> k(W);
        Rng kRng(5);
        for (uB_UInt& c : k)
            c = kRng.Next();
        return k;
    }();
    return s_k;
}

void BM_Convert_RowWriter(benchmark::State& state)
{
    const E::ImageType_t eFormat = caeFormats[state.range(0)];
    state.SetLabel(eFormat == E::RGBA_8888 ? "RGBA_8888" : "RGB_565");
    // At four bytes per pixel, kOut holds a full row in either format; RGB_565 uses only half of
    // it.
    Bytes kOut(W * 4);
    // The writer is chosen once, outside the loop; this lookup is what the per-pixel variant is
    // measured against.
    const CGUIImageDecoder::RowWriter_t pfnWrite = CGUIImageDecoder::GetRowWriter(eFormat);
    for (auto _ : state)
    {
        pfnWrite(Row().data(), W, kOut.data());
        // ClobberMemory makes the writes to kOut count, so the conversion cannot be dropped.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * W);
}
void BM_Convert_PerPixel(benchmark::State& state)
{
    const E::ImageType_t eFormat = caeFormats[state.range(0)];
    state.SetLabel(eFormat == E::RGBA_8888 ? "RGBA_8888" : "RGB_565");
    Bytes kOut(W * 4);
    // The pixel size passed to WriteConvertedColor is the top byte of the format's enum value.
    const uB_UByte ubSize = static_cast<uB_UByte>(static_cast<uB_UInt>(eFormat) >> 24);
    for (auto _ : state)
    {
        // uiIndex is reset on every pass, so each row is converted starting from index 0.
        uB_UInt uiIndex = 0;
        for (uB_UInt c : Row())
            CGUIImageDecoder::WriteConvertedColor(c, E::ARGB_8888, eFormat, kOut.data(), uiIndex, ubSize, 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * W);
}
BENCHMARK(BM_Convert_RowWriter)->Arg(0)->Arg(1);
BENCHMARK(BM_Convert_PerPixel)->Arg(0)->Arg(1);
}  // namespace
