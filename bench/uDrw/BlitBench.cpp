// ARGB32-to-ARGB32 copy and source-over blits, the A8-coverage colour blit of glyphs, and A8-to-A8 copy, masked and coverage blits, of the graphics library against pixman composites and memcpy on the same sizes.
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
// Seeded content with every alpha, so that the blends do real work.
void Seed(uint32_t* puiPixels, size_t tCount, uint32_t uiState)
{
    for (size_t i = 0; i < tCount; ++i)
    {
        uiState ^= uiState << 13;
        uiState ^= uiState >> 17;
        uiState ^= uiState << 5;
        puiPixels[i] = uiState;
    }
}

void SetCounters(benchmark::State& state, int iW, int iH)
{
    state.SetItemsProcessed(state.iterations() * iW * iH);
    state.SetBytesProcessed(state.iterations() * iW * iH * 4);
}

enum Kind
{
    COPY,        // Blit at global alpha 255 without flags: the row copy
    OVER,        // BlitAlpha without a mask: the source blended by its own alpha times the global alpha
    BLIT_ALPHA,  // Blit below global alpha 255: the source-alpha mix
};

// Composites src (through mask, when given) into dst once per iteration, then releases the three.
void CompositeLoop(benchmark::State& state, pixman_op_t eOp, pixman_image_t* pkSrc, pixman_image_t* pkMask,
                   pixman_image_t* pkDst, int iW, int iH)
{
    for (auto _ : state)
    {
        pixman_image_composite32(eOp, pkSrc, pkMask, pkDst, 0, 0, 0, 0, 0, 0, iW, iH);
        benchmark::ClobberMemory();
    }
    if (pkMask != nullptr)
        pixman_image_unref(pkMask);
    pixman_image_unref(pkSrc);
    pixman_image_unref(pkDst);
    SetCounters(state, iW, iH);
}

void BM_uDrw(benchmark::State& state, Kind eKind, int iAlpha)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    std::vector<uint32_t> kSrc(static_cast<size_t>(iW) * iH), kDst(kSrc.size());
    Seed(kSrc.data(), kSrc.size(), 0x9E3779B9u);
    Seed(kDst.data(), kDst.size(), 0x7F4A7C15u);
    uDrw_BitmapARGB32 kSource(nullptr, iW, iH, uDrw::BBT_RAM, kSrc.data());
    uDrw_BitmapARGB32 kDest(nullptr, iW, iH, uDrw::BBT_RAM, kDst.data());
    const uB_UByte ubAlpha = static_cast<uB_UByte>(iAlpha);
    for (auto _ : state)
    {
        if (eKind == OVER)
            kDest.BlitAlpha(&kSource, nullptr, iW, iH, 0, 0, 0, 0, 0, ubAlpha);
        else
            kDest.Blit(&kSource, iW, iH, 0, 0, 0, 0, 0, ubAlpha, 0);
        benchmark::ClobberMemory();
    }
    SetCounters(state, iW, iH);
}

void BM_Pixman(benchmark::State& state, pixman_op_t eOp, int iAlpha)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    std::vector<uint32_t> kSrc(static_cast<size_t>(iW) * iH), kDst(kSrc.size());
    Seed(kSrc.data(), kSrc.size(), 0x9E3779B9u);
    Seed(kDst.data(), kDst.size(), 0x7F4A7C15u);
    pixman_image_t* pkSrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, iW, iH, kSrc.data(), iW * 4);
    pixman_image_t* pkDst = pixman_image_create_bits(PIXMAN_a8r8g8b8, iW, iH, kDst.data(), iW * 4);
    // A global alpha below 255 is a solid mask.
    pixman_image_t* pkMask = nullptr;
    if (iAlpha < 255)
    {
        const pixman_color_t kColor = {0, 0, 0, static_cast<uint16_t>(iAlpha * 257)};
        pkMask = pixman_image_create_solid_fill(&kColor);
    }
    CompositeLoop(state, eOp, pkSrc, pkMask, pkDst, iW, iH);
}

// Rows of iBytes a pixel copied one by one, as a blit out of a larger image has to.
void BM_MemcpyRows(benchmark::State& state, int iBytes)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    const size_t tRow = static_cast<size_t>(iW) * iBytes;
    std::vector<uint32_t> kSrc((tRow * iH + 3) / 4), kDst(kSrc.size());
    Seed(kSrc.data(), kSrc.size(), 0x9E3779B9u);
    uint8_t* pubDst = reinterpret_cast<uint8_t*>(kDst.data());
    const uint8_t* pubSrc = reinterpret_cast<const uint8_t*>(kSrc.data());
    for (auto _ : state)
    {
        for (int y = 0; y < iH; ++y)
            std::memcpy(pubDst + y * tRow, pubSrc + y * tRow, tRow);
        benchmark::ClobberMemory();
    }
    SetCounters(state, iW, iH);
}
void BM_Memcpy(benchmark::State& state) { BM_MemcpyRows(state, 4); }

// Coverage as glyphs have it: runs of nothing, of full ink and of edges.
std::vector<uint8_t> GlyphCoverage(size_t tCount)
{
    std::vector<uint8_t> k(tCount);
    uint32_t s = 0x2545F491u;
    for (size_t i = 0; i < tCount;)
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        const size_t tRun = 1 + s % 12;
        const uint32_t uiKind = (s >> 8) % 3;
        for (size_t j = 0; j < tRun && i < tCount; ++j, ++i)
            k[i] = uiKind == 0 ? 0 : (uiKind == 1 ? 255 : static_cast<uint8_t>(s >> (j % 24)));
    }
    return k;
}

const uint32_t cuiInk = 0xFF202830u;

void BM_uDrw_Coverage(benchmark::State& state)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    std::vector<uint32_t> kDst(static_cast<size_t>(iW) * iH);
    Seed(kDst.data(), kDst.size(), 0x7F4A7C15u);
    std::vector<uint8_t> kCov = GlyphCoverage(static_cast<size_t>(iW) * iH);
    uDrw_BitmapA8 kMask(nullptr, iW, iH, uDrw::BBT_RAM, kCov.data());
    uDrw_BitmapARGB32 kDest(nullptr, iW, iH, uDrw::BBT_RAM, kDst.data());
    for (auto _ : state)
    {
        kDest.BlitColor(&kMask, iW, iH, 0, 0, 0, 0, cuiInk, 0, 255);
        benchmark::ClobberMemory();
    }
    SetCounters(state, iW, iH);
}

// The same through a solid source and an A8 mask (rows padded to whole words, as pixman wants).
void BM_Pixman_Coverage(benchmark::State& state)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    const int iStride = (iW + 3) / 4 * 4;
    std::vector<uint32_t> kDst(static_cast<size_t>(iW) * iH);
    Seed(kDst.data(), kDst.size(), 0x7F4A7C15u);
    std::vector<uint8_t> kCov = GlyphCoverage(static_cast<size_t>(iStride) * iH);
    pixman_image_t* pkMask =
        pixman_image_create_bits(PIXMAN_a8, iW, iH, reinterpret_cast<uint32_t*>(kCov.data()), iStride);
    pixman_image_t* pkDst = pixman_image_create_bits(PIXMAN_a8r8g8b8, iW, iH, kDst.data(), iW * 4);
    const pixman_color_t kInk = {0x2020, 0x2828, 0x3030, 0xFFFF};
    pixman_image_t* pkSrc = pixman_image_create_solid_fill(&kInk);
    CompositeLoop(state, PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, iW, iH);
}

// A8 into A8: the plain copy, an A8 image through an A8 mask, and glyph coverage in one colour.
enum KindA8
{
    A8_COPY,
    A8_MASKED,
    A8_COVERAGE
};

std::vector<uint8_t> SeededBytes(size_t tCount, uint32_t uiState)
{
    std::vector<uint32_t> k((tCount + 3) / 4);
    Seed(k.data(), k.size(), uiState);
    const uint8_t* pub = reinterpret_cast<const uint8_t*>(k.data());
    return std::vector<uint8_t>(pub, pub + tCount);
}

void BM_uDrw_A8(benchmark::State& state, KindA8 eKind)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    const size_t tCount = static_cast<size_t>(iW) * iH;
    std::vector<uint8_t> kSrc = SeededBytes(tCount, 0x9E3779B9u), kDst = SeededBytes(tCount, 0x7F4A7C15u);
    std::vector<uint8_t> kCov = GlyphCoverage(tCount);
    uDrw_BitmapA8 kSource(nullptr, iW, iH, uDrw::BBT_RAM, kSrc.data());
    uDrw_BitmapA8 kMask(nullptr, iW, iH, uDrw::BBT_RAM, kCov.data());
    uDrw_BitmapA8 kDest(nullptr, iW, iH, uDrw::BBT_RAM, kDst.data());
    for (auto _ : state)
    {
        if (eKind == A8_COPY)
            kDest.Blit(&kSource, iW, iH, 0, 0, 0, 0, 0, 255, 0);
        else if (eKind == A8_MASKED)
            kDest.BlitAlpha(&kSource, &kMask, iW, iH, 0, 0, 0, 0, 0, 255);
        else
            kDest.BlitColor(&kMask, iW, iH, 0, 0, 0, 0, cuiInk, 0, 255);
        benchmark::ClobberMemory();
    }
    SetCounters(state, iW, iH);
}

// pixman OVER into an a8 image: the A8 image (or the ink) through the a8 coverage.
void BM_Pixman_A8(benchmark::State& state, KindA8 eKind)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    const int iStride = (iW + 3) / 4 * 4;
    const size_t tCount = static_cast<size_t>(iStride) * iH;
    std::vector<uint8_t> kSrc = SeededBytes(tCount, 0x9E3779B9u), kDst = SeededBytes(tCount, 0x7F4A7C15u);
    std::vector<uint8_t> kCov = GlyphCoverage(tCount);
    auto Image = [&](std::vector<uint8_t>& rk) {
        return pixman_image_create_bits(PIXMAN_a8, iW, iH, reinterpret_cast<uint32_t*>(rk.data()), iStride);
    };
    pixman_image_t* pkMask = Image(kCov);
    pixman_image_t* pkDst = Image(kDst);
    const pixman_color_t kInk = {0x2020, 0x2828, 0x3030, 0xFFFF};
    pixman_image_t* pkSrc = eKind == A8_COVERAGE ? pixman_image_create_solid_fill(&kInk) : Image(kSrc);
    CompositeLoop(state, PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, iW, iH);
}

void Sizes(benchmark::internal::Benchmark* pkBench) { pkBench->Args({8, 8})->Args({64, 64})->Args({800, 480}); }
}  // namespace

BENCHMARK_CAPTURE(BM_uDrw, copy, COPY, 255)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman, src, PIXMAN_OP_SRC, 255)->Apply(Sizes);
BENCHMARK(BM_Memcpy)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw, over_alpha255, OVER, 255)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman, over_alpha255, PIXMAN_OP_OVER, 255)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw, over_alpha128, OVER, 128)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw, blit_alpha128, BLIT_ALPHA, 128)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman, over_alpha128, PIXMAN_OP_OVER, 128)->Apply(Sizes);
BENCHMARK(BM_uDrw_Coverage)->Apply(Sizes);
BENCHMARK(BM_Pixman_Coverage)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw_A8, copy, A8_COPY)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_MemcpyRows, a8, 1)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw_A8, masked, A8_MASKED)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman_A8, masked, A8_MASKED)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw_A8, coverage, A8_COVERAGE)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman_A8, coverage, A8_COVERAGE)->Apply(Sizes);
