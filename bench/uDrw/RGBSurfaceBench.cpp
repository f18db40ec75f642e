// Fills and blits of the RGB565, RGB32, RGB555 and ARGB4444 surfaces against pixman on r5g6b5, x8r8g8b8, x1r5g5b5 and a4r4g4b4 images of the same sizes, and memcpy.
#include "PixmanColor.h"
#include "SurfaceBench.h"
#include "uDrw.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Colours are ARGB words: both share the same low 24 bits, and only the top byte differs, 0xFF
// (fully opaque) against 0x80 (128 of 255), which drives the blended fill path.
const uB_UInt cuiOpaque = 0xFF336699u;
const uB_UInt cuiHalf = 0x80336699u;

// Only BM_RGB32 counts as 4 bytes; RGB565, RGB555, ARGB4444 and any other type count as 2. The
// result sizes the seeded buffers, the pixman stride and the byte counters.
int BytesPerPixel(uB_UInt uiType) { return uiType == uDrw::BM_RGB32 ? 4 : 2; }

// A seeded surface of the format over library memory.
std::unique_ptr<uDrw_Bitmap> Surface(uB_UInt uiType, int iW, int iH)
{
    std::unique_ptr<uDrw_Bitmap> pk;
    // Any type not matched above falls through to RGB555, just as PixmanFormat maps unknown types
    // to x1r5g5b5.
    if (uiType == uDrw::BM_RGB565)
        pk.reset(new uDrw_BitmapRGB565(nullptr, iW, iH, uDrw::BBT_UDRW));
    else if (uiType == uDrw::BM_RGB32)
        pk.reset(new uDrw_BitmapRGB32(nullptr, iW, iH, uDrw::BBT_UDRW));
    else if (uiType == uDrw::BM_ARGB4444)
        pk.reset(new uDrw_BitmapARGB4444(nullptr, iW, iH, uDrw::BBT_UDRW));
    else
        pk.reset(new uDrw_BitmapRGB555(nullptr, iW, iH, uDrw::BBT_UDRW));
    // Seeds iW * iH * bytes-per-pixel bytes from the same seed the pixman fill uses, so both
    // destinations start from comparable content. For example, 800 x 480 RGB565 seeds 768000
    // bytes.
    Seed(pk->m_pkData, static_cast<size_t>(iW) * iH * BytesPerPixel(uiType), 0x9E3779B9u);
    return pk;
}

pixman_format_code_t PixmanFormat(uB_UInt uiType)
{
    // BM_RGB32 maps to x8r8g8b8, so pixman ignores the top byte as the 32-bit surface does.
    return uiType == uDrw::BM_RGB565     ? PIXMAN_r5g6b5
           : uiType == uDrw::BM_RGB32    ? PIXMAN_x8r8g8b8
           : uiType == uDrw::BM_ARGB4444 ? PIXMAN_a4r4g4b4
                                         : PIXMAN_x1r5g5b5;
}

void SetCounters(benchmark::State& state, int iW, int iH, int iBytesPerPixel)
{
    // Items are pixels and bytes are destination bytes, counted over all iterations. A 64 x 64
    // RGB565 run adds 4096 items and 8192 bytes per iteration.
    state.SetItemsProcessed(state.iterations() * iW * iH);
    state.SetBytesProcessed(state.iterations() * iW * iH * iBytesPerPixel);
}

void BM_uDrw_FillOf(benchmark::State& state, uB_UInt uiType, uB_UInt uiColor)
{
    // The surface is built outside the timed loop, so only the fill is measured.
    WithLibrary(state, [&](int iW, int iH) {
        std::unique_ptr<uDrw_Bitmap> pk = Surface(uiType, iW, iH);
        for (auto _ : state)
        {
            pk->FillRect(iW, iH, 0, 0, uiColor, 0);
            // ClobberMemory keeps the compiler from treating the repeated fills as dead stores.
            benchmark::ClobberMemory();
        }
        SetCounters(state, iW, iH, BytesPerPixel(uiType));
    });
}

void BM_Pixman_FillOf(benchmark::State& state, uB_UInt uiType, pixman_op_t eOp, uB_UInt uiColor)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    // Rounds the row up to whole 32-bit words, as pixman bits images need. A width of 7 in RGB565
    // would give 14 bytes, rounded to 16. Every registered width gives rows that are already
    // multiples of 4.
    const int iStride = (iW * BytesPerPixel(uiType) + 3) / 4 * 4;
    // A uint32_t vector keeps the buffer word-aligned and holds iStride / 4 words per row.
    std::vector<uint32_t> kPixels(static_cast<size_t>(iStride / 4) * iH);
    Seed(kPixels.data(), kPixels.size() * 4, 0x9E3779B9u);
    pixman_image_t* pkImage = pixman_image_create_bits(PixmanFormat(uiType), iW, iH, kPixels.data(), iStride);
    const pixman_color_t kColor = PixmanColor(uiColor);
    // The rectangle takes 16-bit sizes; the largest registered size, 800 x 480, fits.
    const pixman_rectangle16_t kRect = {0, 0, static_cast<uint16_t>(iW), static_cast<uint16_t>(iH)};
    for (auto _ : state)
    {
        // The registrations pass SRC with the opaque colour and OVER with the half-alpha colour,
        // matching the two uDrw fills.
        pixman_image_fill_rectangles(eOp, pkImage, &kColor, 1, &kRect);
        benchmark::ClobberMemory();
    }
    // The image only refers to kPixels, which the vector frees on return; the image is released
    // first.
    pixman_image_unref(pkImage);
    SetCounters(state, iW, iH, BytesPerPixel(uiType));
}

// The opaque same-format Blit, a row copy, against memcpy of the same rows.
void BM_uDrw_CopyOf(benchmark::State& state, uB_UInt uiType)
{
    WithLibrary(state, [&](int iW, int iH) {
        // Separate source and destination surfaces, so the copy reads and writes distinct memory.
        std::unique_ptr<uDrw_Bitmap> pkSrc = Surface(uiType, iW, iH), pkDst = Surface(uiType, iW, iH);
        for (auto _ : state)
        {
            pkDst->Blit(pkSrc.get(), iW, iH, 0, 0, 0, 0, 0, 255, 0);
            benchmark::ClobberMemory();
        }
        SetCounters(state, iW, iH, BytesPerPixel(uiType));
    });
}

void BM_MemcpyOf(benchmark::State& state, uB_UInt uiType)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    // Packed rows with no padding: 800 RGB565 pixels make 1600 bytes. The copy goes row by row to
    // match a row-wise blit, rather than one large memcpy.
    const size_t tRow = static_cast<size_t>(iW) * BytesPerPixel(uiType);
    std::vector<uint8_t> kSrc(tRow * iH), kDst(tRow * iH);
    Seed(kSrc.data(), kSrc.size(), 7);
    for (auto _ : state)
    {
        for (int y = 0; y < iH; ++y)
            std::memcpy(kDst.data() + y * tRow, kSrc.data() + y * tRow, tRow);
        benchmark::ClobberMemory();
    }
    SetCounters(state, iW, iH, BytesPerPixel(uiType));
}

// BlitAlpha of an ARGB32 image by its own alpha, against pixman OVER from a8r8g8b8. RGB555 takes
// no ARGB32 image: it draws the same words as an RGB32 image through an A8 mask of their alphas.
void BM_uDrw_OverOf(benchmark::State& state, uB_UInt uiType)
{
    WithLibrary(state, [&](int iW, int iH) {
        std::vector<uint32_t> kImage(static_cast<size_t>(iW) * iH);
        Seed(kImage.data(), kImage.size() * 4, 11);
        std::vector<uint8_t> kAlpha(kImage.size());
        // The mask is the top byte of each source word, so the split RGB555 path blends by the
        // same alphas the ARGB32 path reads.
        for (size_t i = 0; i < kImage.size(); ++i)
            kAlpha[i] = static_cast<uint8_t>(kImage[i] >> 24);
        // All three bitmaps wrap caller memory; kSrc and kRGB view the same kImage words.
        uDrw_BitmapARGB32 kSrc(nullptr, iW, iH, uDrw::BBT_RAM, kImage.data());
        uDrw_BitmapRGB32 kRGB(nullptr, iW, iH, uDrw::BBT_RAM, kImage.data());
        uDrw_BitmapA8 kMask(nullptr, iW, iH, uDrw::BBT_RAM, kAlpha.data());
        // The path is chosen once, outside the timed loop.
        const bool bSplit = uiType == uDrw::BM_RGB555;
        std::unique_ptr<uDrw_Bitmap> pkDst = Surface(uiType, iW, iH);
        for (auto _ : state)
        {
            if (bSplit)
                pkDst->BlitAlpha(&kRGB, &kMask, iW, iH, 0, 0, 0, 0, 0, 255);
            else
                pkDst->BlitAlpha(&kSrc, nullptr, iW, iH, 0, 0, 0, 0, 0, 255);
            benchmark::ClobberMemory();
        }
        // Bytes are counted at the destination's size, not the 4-byte source.
        SetCounters(state, iW, iH, BytesPerPixel(uiType));
    });
}

// BlitColor through A8 coverage, against pixman OVER of a solid colour through an a8 mask.
void BM_uDrw_CoverageOf(benchmark::State& state, uB_UInt uiType)
{
    WithLibrary(state, [&](int iW, int iH) {
        std::vector<uint8_t> kCoverage(static_cast<size_t>(iW) * iH);
        // Seeded coverage gives a spread of partial values, rather than only fully covered or
        // empty pixels.
        Seed(kCoverage.data(), kCoverage.size(), 13);
        uDrw_BitmapA8 kMask(nullptr, iW, iH, uDrw::BBT_RAM, kCoverage.data());
        std::unique_ptr<uDrw_Bitmap> pkDst = Surface(uiType, iW, iH);
        for (auto _ : state)
        {
            // Uses the same opaque colour as the pixman solid source.
            pkDst->BlitColor(&kMask, iW, iH, 0, 0, 0, 0, cuiOpaque, 0, 255);
            benchmark::ClobberMemory();
        }
        SetCounters(state, iW, iH, BytesPerPixel(uiType));
    });
}

// pixman composites of the same sizes into the format: an a8r8g8b8 image, or a solid colour
// through an a8 mask, OVER the destination.
void BM_Pixman_CompositeOf(benchmark::State& state, uB_UInt uiType, bool bSolidThroughMask)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    // The a8 mask row is one byte per pixel, rounded to 4: 8, 64 and 800 stay unchanged.
    const int iStride = (iW * BytesPerPixel(uiType) + 3) / 4 * 4, iMaskStride = (iW + 3) / 4 * 4;
    std::vector<uint32_t> kDst(static_cast<size_t>(iStride / 4) * iH), kSrc(static_cast<size_t>(iW) * iH),
        kMask(static_cast<size_t>(iMaskStride / 4) * iH);
    Seed(kDst.data(), kDst.size() * 4, 0x9E3779B9u);
    Seed(kSrc.data(), kSrc.size() * 4, 11);
    // All three buffers are seeded, even the one a given mode leaves unused; seeds 11 and 13 match
    // OverOf and CoverageOf.
    Seed(kMask.data(), kMask.size() * 4, 13);
    pixman_image_t* pkDst = pixman_image_create_bits(PixmanFormat(uiType), iW, iH, kDst.data(), iStride);
    pixman_image_t* pkSrc = nullptr;
    // Stays null in the image mode, so the composite runs without a mask.
    pixman_image_t* pkMask = nullptr;
    if (bSolidThroughMask)
    {
        const pixman_color_t kColor = PixmanColor(cuiOpaque);
        pkSrc = pixman_image_create_solid_fill(&kColor);
        pkMask = pixman_image_create_bits(PIXMAN_a8, iW, iH, kMask.data(), iMaskStride);
    }
    else
        pkSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, iW, iH, kSrc.data(), iW * 4);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, 0, 0, 0, 0, 0, 0, iW, iH);
        benchmark::ClobberMemory();
    }
    // A mask exists only in the solid-colour mode.
    if (pkMask != nullptr)
        pixman_image_unref(pkMask);
    pixman_image_unref(pkSrc);
    pixman_image_unref(pkDst);
    SetCounters(state, iW, iH, BytesPerPixel(uiType));
}

void Sizes(benchmark::internal::Benchmark* pkBench)
{
    // Three sizes: a tiny 8 x 8 that exposes per-call overhead, 64 x 64, and 800 x 480.
    pkBench->Args({8, 8})->Args({64, 64})->Args({800, 480});
}
}  // namespace

// Registers ten benchmarks for one format as uDrw-versus-peer pairs. The opaque fill pairs with
// pixman SRC and the half-alpha fill with OVER; the copy pairs with memcpy, the ARGB blend with
// pixman image OVER, and A8 coverage with a solid colour through an a8 mask.
#define RGB_FORMAT_BENCHMARKS(name, type)                                                                         \
    BENCHMARK_CAPTURE(BM_uDrw_FillOf, name##_opaque, type, cuiOpaque)->Apply(Sizes);                             \
    BENCHMARK_CAPTURE(BM_Pixman_FillOf, name##_src_opaque, type, PIXMAN_OP_SRC, cuiOpaque)->Apply(Sizes);        \
    BENCHMARK_CAPTURE(BM_uDrw_FillOf, name##_alpha128, type, cuiHalf)->Apply(Sizes);                             \
    BENCHMARK_CAPTURE(BM_Pixman_FillOf, name##_over_alpha128, type, PIXMAN_OP_OVER, cuiHalf)->Apply(Sizes);      \
    BENCHMARK_CAPTURE(BM_uDrw_CopyOf, name, type)->Apply(Sizes);                                                 \
    BENCHMARK_CAPTURE(BM_MemcpyOf, name, type)->Apply(Sizes);                                                    \
    BENCHMARK_CAPTURE(BM_uDrw_OverOf, name, type)->Apply(Sizes);                                                 \
    BENCHMARK_CAPTURE(BM_Pixman_CompositeOf, name##_over, type, false)->Apply(Sizes);                            \
    BENCHMARK_CAPTURE(BM_uDrw_CoverageOf, name, type)->Apply(Sizes);                                             \
    BENCHMARK_CAPTURE(BM_Pixman_CompositeOf, name##_solid_a8, type, true)->Apply(Sizes)

// Four formats of ten benchmarks each, at three sizes, give 120 runs.
RGB_FORMAT_BENCHMARKS(rgb565, uDrw::BM_RGB565);
RGB_FORMAT_BENCHMARKS(rgb32, uDrw::BM_RGB32);
RGB_FORMAT_BENCHMARKS(rgb555, uDrw::BM_RGB555);
RGB_FORMAT_BENCHMARKS(argb4444, uDrw::BM_ARGB4444);
