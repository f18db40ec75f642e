// Fills and blits of the 1-bit surface against pixman on a1 images of the same sizes: the opaque fill, the 1-bit copy and an RGB32 image through a 1-bit mask.
#include "SurfaceBench.h"
#include "uDrw.h"
#include "uDrw_BitmapA1.h"
#include "uDrw_BitmapRGB32.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

namespace
{
// pixman's rows are whole 32-bit words.
int PixmanStride(int iW) { return ((iW + 31) / 32) * 4; }
// Zero-fills iStride / 4 * iH words, seeds them and wraps them in a pixman image. pixman draws on
// the vector's storage, so the caller's vector must outlive the image and must not be resized. For
// PIXMAN_a1 at 808 pixels, PixmanStride gives (808 + 31) / 32 * 4 = 104 bytes a row.
pixman_image_t* PixmanImage(pixman_format_code_t eFormat, int iW, int iH, std::vector<uint32_t>& rkBits, int iStride)
{
    rkBits.assign(static_cast<size_t>(iStride / 4) * iH, 0);
    Seed(rkBits.data(), rkBits.size() * 4, 0x9E3779B9u);
    return pixman_image_create_bits(eFormat, iW, iH, rkBits.data(), iStride);
}

// Counts one item per pixel of the drawn area, not of the wider surfaces.
void SetCounters(benchmark::State& state, int iW, int iH) { state.SetItemsProcessed(state.iterations() * iW * iH); }

// Arguments: width, height; offsets of 3 pixels keep the rows off byte boundaries.
void BM_uDrw_A1(benchmark::State& state, int iOp)
{
    WithLibrary(state, [&](int iW, int iH) {
        // Each surface is 8 pixels wider than the area, so the area drawn at x = 3 fits: an
        // 800-pixel area covers columns 3 to 802 of 808.
        uDrw_BitmapA1 kDst(nullptr, iW + 8, iH, uDrw::BBT_UDRW), kSrc(nullptr, iW + 8, iH, uDrw::BBT_UDRW),
            kMask(nullptr, iW + 8, iH, uDrw::BBT_UDRW);
        uDrw_BitmapRGB32 kImage(nullptr, iW + 8, iH, uDrw::BBT_UDRW);
        // Seeds pitch times height bytes of each 1-bit surface; the RGB32 image below gets its own
        // seed state.
        for (uDrw_Bitmap* pk : {static_cast<uDrw_Bitmap*>(&kDst), static_cast<uDrw_Bitmap*>(&kSrc),
                                static_cast<uDrw_Bitmap*>(&kMask)})
            Seed(pk->m_pkData, static_cast<size_t>(pk->m_uiPitch) * iH, 0x12345u);
        Seed(kImage.m_pkData, static_cast<size_t>(kImage.m_uiPitch) * iH, 0x777u);
        const uB_UInt w = static_cast<uB_UInt>(iW), h = static_cast<uB_UInt>(iH);
        for (auto _ : state)
        {
            // iOp picks the operation: 0 fills opaque, 1 copies kSrc, and 2 draws kImage through
            // kMask. The registrations at the end pass these values.
            if (iOp == 0)
                kDst.FillRect(w, h, 3, 0, 0xFFFFFFFFu, 0);
            else if (iOp == 1)
                kDst.Blit(&kSrc, w, h, 0, 0, 3, 0, 0, 255, 0);
            else
                kDst.BlitAlpha(&kImage, &kMask, w, h, 0, 0, 3, 0, 0, 255);
            // ClobberMemory makes the destination writes count as observed, so the loop body
            // cannot be dropped.
            benchmark::ClobberMemory();
        }
        SetCounters(state, iW, iH);
    });
}

void BM_Pixman_A1(benchmark::State& state, int iOp)
{
    const int iW = static_cast<int>(state.range(0)), iH = static_cast<int>(state.range(1));
    std::vector<uint32_t> kDstBits, kSrcBits, kMaskBits, kImageBits;
    pixman_image_t* pkDst = PixmanImage(PIXMAN_a1, iW + 8, iH, kDstBits, PixmanStride(iW + 8));
    pixman_image_t* pkSrc = PixmanImage(PIXMAN_a1, iW + 8, iH, kSrcBits, PixmanStride(iW + 8));
    pixman_image_t* pkMask = PixmanImage(PIXMAN_a1, iW + 8, iH, kMaskBits, PixmanStride(iW + 8));
    // The RGB image uses 4 bytes a pixel, so its stride needs no rounding.
    pixman_image_t* pkImage = PixmanImage(PIXMAN_x8r8g8b8, iW + 8, iH, kImageBits, (iW + 8) * 4);
    const pixman_color_t kWhite = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    // Uses the same 3-pixel offset as the library side; the size is cast to pixman's 16-bit
    // fields, which 800 x 480 fits.
    const pixman_rectangle16_t kRect = {3, 0, static_cast<uint16_t>(iW), static_cast<uint16_t>(iH)};
    for (auto _ : state)
    {
        // The same three operations on the pixman side: an SRC fill, an SRC composite without a
        // mask, and OVER through the a1 mask.
        if (iOp == 0)
            pixman_image_fill_rectangles(PIXMAN_OP_SRC, pkDst, &kWhite, 1, &kRect);
        else if (iOp == 1)
            pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 3, 0, iW, iH);
        else
            pixman_image_composite32(PIXMAN_OP_OVER, pkImage, pkMask, pkDst, 0, 0, 0, 0, 3, 0, iW, iH);
        benchmark::ClobberMemory();
    }
    // The images are released after timing, while the vectors holding their bits live until the
    // function returns.
    for (pixman_image_t* pk : {pkDst, pkSrc, pkMask, pkImage})
        pixman_image_unref(pk);
    SetCounters(state, iW, iH);
}

void Sizes(benchmark::internal::Benchmark* pkBench)
{
    // At 8 x 8 the widened rows fit in one pixman word; 800 x 480 is a full screen.
    pkBench->Args({8, 8})->Args({64, 64})->Args({800, 480});
}
}  // namespace

// Each library benchmark is registered next to its pixman counterpart, with the same iOp.
BENCHMARK_CAPTURE(BM_uDrw_A1, fill, 0)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman_A1, fill_src, 0)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw_A1, copy, 1)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman_A1, copy_src, 1)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_uDrw_A1, masked, 2)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_Pixman_A1, masked_over, 2)->Apply(Sizes);
