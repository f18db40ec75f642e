// FillRect of the ARGB32 and A8 surfaces, opaque and at alpha 128, against pixman fills and memset on the same sizes.
#include "PixmanColor.h"
#include "uDrw.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// This is the opaque colour; cuiHalf below has the same RGB at alpha 0x80 = 128.
const uB_UInt cuiOpaque = 0xFF336699u;
const uB_UInt cuiHalf = 0x80336699u;

// Seeded content, so that blends work on varied pixels.
void Seed(uB_UInt* puiPixels, size_t tCount)
{
    uB_UInt uiState = 0x9E3779B9u;
    for (size_t i = 0; i < tCount; ++i)
    {
        uiState ^= uiState << 13;
        uiState ^= uiState >> 17;
        uiState ^= uiState << 5;
        // The top byte of each word is forced to 0xFF, so seeded ARGB32 pixels start out opaque.
        puiPixels[i] = uiState | 0xFF000000u;
    }
}

// Bytes per pixel default to 4; the A8 and memset a8 cases pass 1.
void SetCounters(benchmark::State& state, int iW, int iH, int iBytesPerPixel = 4)
{
    state.SetItemsProcessed(state.iterations() * iW * iH);
    state.SetBytesProcessed(state.iterations() * iW * iH * iBytesPerPixel);
}

template <class TBitmap, class TPixel>
void BM_uDrw_FillRectOf(benchmark::State& state, uB_UInt uiColor)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    // The surface is created only after the library has started. If the start fails, the benchmark
    // is skipped without timing anything.
    if (uDrw::Init() == nullptr)
    {
        state.SkipWithError("library did not start");
        return;
    }
    {
        TBitmap kSurface(nullptr, iW, iH, uDrw::BBT_UDRW);
        // Seeds the pixels as 32-bit words: an 8 x 8 A8 surface holds 64 bytes, which is 8 * 8 * 1
        // / 4 = 16 words.
        Seed(static_cast<uB_UInt*>(kSurface.m_pkData), static_cast<size_t>(iW) * iH * sizeof(TPixel) / 4);
        for (auto _ : state)
        {
            kSurface.FillRect(iW, iH, 0, 0, uiColor, 0);
            benchmark::ClobberMemory();
        }
        // The counters are set inside the block, and the closing brace destroys the surface before
        // uDrw::Exit runs.
        SetCounters(state, iW, iH, sizeof(TPixel));
    }
    uDrw::Exit();
}

void BM_uDrw_FillRect(benchmark::State& state, uB_UInt uiColor)
{
    BM_uDrw_FillRectOf<uDrw_BitmapARGB32, uB_UInt>(state, uiColor);
}
void BM_uDrw_FillRectA8(benchmark::State& state, uB_UInt uiColor)
{
    BM_uDrw_FillRectOf<uDrw_BitmapA8, uB_UByte>(state, uiColor);
}

// ARGB32 or, with bA8, an 8-bit alpha image (rows padded to whole words, as pixman wants).
void BM_Pixman_FillOf(benchmark::State& state, pixman_op_t eOp, uB_UInt uiColor, bool bA8)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    // A8 rows are rounded up to whole words, so width 8 gives 8 and width 10 would give 12. ARGB32
    // rows are already 4 bytes a pixel.
    const int iStride = bA8 ? (iW + 3) / 4 * 4 : iW * 4;
    std::vector<uint32_t> kPixels(static_cast<size_t>(iStride / 4) * iH);
    Seed(kPixels.data(), kPixels.size());
    pixman_image_t* pkImage =
        pixman_image_create_bits(bA8 ? PIXMAN_a8 : PIXMAN_a8r8g8b8, iW, iH, kPixels.data(), iStride);
    // PixmanColor premultiplies: cuiHalf's red 0x33 becomes (51 * 128 + 127) / 255 = 26, then 26 *
    // 257 = 6682, with alpha 128 * 257 = 32896.
    const pixman_color_t kColor = PixmanColor(uiColor);
    const pixman_rectangle16_t kRect = {0, 0, static_cast<uint16_t>(iW), static_cast<uint16_t>(iH)};
    for (auto _ : state)
    {
        pixman_image_fill_rectangles(eOp, pkImage, &kColor, 1, &kRect);
        benchmark::ClobberMemory();
    }
    // The image is released after timing, before the vector holding its pixels goes out of scope.
    pixman_image_unref(pkImage);
    SetCounters(state, iW, iH, bA8 ? 1 : 4);
}
void BM_Pixman_Fill(benchmark::State& state, pixman_op_t eOp, uB_UInt uiColor)
{
    BM_Pixman_FillOf(state, eOp, uiColor, false);
}
void BM_Pixman_FillA8(benchmark::State& state, pixman_op_t eOp, uB_UInt uiColor)
{
    BM_Pixman_FillOf(state, eOp, uiColor, true);
}

void BM_Memset(benchmark::State& state, int iBytesPerPixel)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    // The plain byte fill sizes its buffer as width x height x bytes, which is 800 x 480 x 4 =
    // 1,536,000 bytes for argb32.
    std::vector<uint8_t> kPixels(static_cast<size_t>(iW) * iH * iBytesPerPixel);
    for (auto _ : state)
    {
        std::memset(kPixels.data(), 0x33, kPixels.size());
        benchmark::ClobberMemory();
    }
    SetCounters(state, iW, iH, iBytesPerPixel);
}

void Sizes(benchmark::internal::Benchmark* pkBench)
{
    pkBench->Args({8, 8})->Args({64, 64})->Args({800, 480});
}
}  // namespace

// Each library case is paired with the pixman fill of the same op and colour, and memset fills the
// same number of bytes at 4 and at 1 byte a pixel.
BENCHMARK_CAPTURE(BM_uDrw_FillRect, opaque, cuiOpaque)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman_Fill, src_opaque, PIXMAN_OP_SRC, cuiOpaque)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Memset, argb32, 4)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw_FillRect, alpha128, cuiHalf)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman_Fill, over_alpha128, PIXMAN_OP_OVER, cuiHalf)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw_FillRectA8, opaque, cuiOpaque)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Memset, a8, 1)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw_FillRectA8, alpha128, cuiHalf)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman_FillA8, over_alpha128, PIXMAN_OP_OVER, cuiHalf)->Apply(Sizes);
