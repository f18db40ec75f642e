// Bilinear 2x enlargement (ARGB32, A8, RGB565, RGB32, RGB555) and 30-degree rotation of a 256 x 256 image (ARGB32, RGB565, RGB32, RGB555): the graphics library against pixman with a transform.
#include "uDrw.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
const int ciSrc = 256;
const int ciScaled = 512;
const int ciRotDst = 384;  // holds the 256 x 256 image turned by 30 degrees (its diagonal is 362)
const double cdAngle = 3.14159265358979 / 6;

// Seeded opaque content, so that the filters mix varied pixels.
void Seed(std::vector<uint32_t>& rkPixels)
{
    uint32_t s = 0x9E3779B9u;
    for (uint32_t& p : rkPixels)
    {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        p = s | 0xFF000000u;
    }
}

void Count(benchmark::State& state)
{
    // Source pixels drawn per iteration, the same for both peers.
    state.SetItemsProcessed(state.iterations() * ciSrc * ciSrc);
}

// The enlargement into a surface of type TSurface whose pixels are TPixel (ARGB32, A8 as alpha
// masks and glyph coverage are scaled, or a screen format without alpha), from seeded words.
template <class TSurface, class TPixel>
void BM_uDrw_StretchBilinear2x(benchmark::State& state)
{
    std::vector<uint32_t> kSrcWords(ciSrc * ciSrc * sizeof(TPixel) / 4), kDstWords(ciScaled * ciScaled * sizeof(TPixel) / 4);
    Seed(kSrcWords);
    TSurface kSrc(nullptr, ciSrc, ciSrc, uDrw::BBT_RAM, kSrcWords.data());
    TSurface kDst(nullptr, ciScaled, ciScaled, uDrw::BBT_RAM, kDstWords.data());
    for (auto _ : state)
    {
        kDst.StretchBlit(&kSrc, ciSrc, ciSrc, 0, 0, ciScaled, ciScaled, 0, 0, uDrw_Bitmap::BLIT_BILINEAR, 255, 0);
        benchmark::ClobberMemory();
    }
    Count(state);
}

void BM_Pixman_ScaleBilinear2x(benchmark::State& state, pixman_format_code_t eFormat, int iBytes)
{
    std::vector<uint32_t> kSrcWords(ciSrc * ciSrc * iBytes / 4), kDstWords(ciScaled * ciScaled * iBytes / 4);
    Seed(kSrcWords);
    pixman_image_t* pkSrc = pixman_image_create_bits(eFormat, ciSrc, ciSrc, kSrcWords.data(), ciSrc * iBytes);
    pixman_image_t* pkDst = pixman_image_create_bits(eFormat, ciScaled, ciScaled, kDstWords.data(), ciScaled * iBytes);
    // The transform maps destination to source positions.
    pixman_transform_t kTransform;
    pixman_transform_init_scale(&kTransform, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
    pixman_image_set_transform(pkSrc, &kTransform);
    pixman_image_set_filter(pkSrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_PAD);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, ciScaled, ciScaled);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(pkSrc);
    pixman_image_unref(pkDst);
    Count(state);
}

int BytesOf(uB_UInt uiType) { return uiType == uDrw::BM_RGB565 || uiType == uDrw::BM_RGB555 ? 2 : 4; }

// A surface of the format over the caller's pixels.
std::unique_ptr<uDrw_Bitmap> Surface(uB_UInt uiType, int iSize, void* pvPixels)
{
    std::unique_ptr<uDrw_Bitmap> pk;
    if (uiType == uDrw::BM_RGB565)
        pk.reset(new uDrw_BitmapRGB565(nullptr, iSize, iSize, uDrw::BBT_RAM, pvPixels));
    else if (uiType == uDrw::BM_RGB32)
        pk.reset(new uDrw_BitmapRGB32(nullptr, iSize, iSize, uDrw::BBT_RAM, pvPixels));
    else if (uiType == uDrw::BM_RGB555)
        pk.reset(new uDrw_BitmapRGB555(nullptr, iSize, iSize, uDrw::BBT_RAM, pvPixels));
    else
        pk.reset(new uDrw_BitmapARGB32(nullptr, iSize, iSize, uDrw::BBT_RAM, pvPixels));
    return pk;
}

// The image turned about its centre, source and destination of one format.
void BM_uDrw_Rotate30Bilinear(benchmark::State& state, uB_UInt uiType)
{
    const int iBytes = BytesOf(uiType);
    std::vector<uint32_t> kSrcWords(ciSrc * ciSrc * iBytes / 4), kDstWords(ciRotDst * ciRotDst * iBytes / 4, 0xFF000000u);
    Seed(kSrcWords);
    std::unique_ptr<uDrw_Bitmap> pkSrc = Surface(uiType, ciSrc, kSrcWords.data());
    std::unique_ptr<uDrw_Bitmap> pkDst = Surface(uiType, ciRotDst, kDstWords.data());
    const float vCentre = ciRotDst / 2.0f;
    for (auto _ : state)
    {
        pkDst->RotBlit(pkSrc.get(), ciSrc, ciSrc, 0, 0, vCentre, vCentre, static_cast<float>(cdAngle),
                       uDrw_Bitmap::BLIT_BILINEAR, 1, 1, 0.5f, 0.5f, 255, 0);
        benchmark::ClobberMemory();
    }
    Count(state);
}

// pixman draws the turned image over an opaque background (OVER: its bilinear edges blend into
// the background) or replaces the whole bounding square (SRC).
void BM_Pixman_Rotate30Bilinear(benchmark::State& state, pixman_op_t eOp, pixman_format_code_t eFormat, int iBytes)
{
    std::vector<uint32_t> kSrcWords(ciSrc * ciSrc * iBytes / 4), kDstWords(ciRotDst * ciRotDst * iBytes / 4, 0xFF000000u);
    Seed(kSrcWords);
    pixman_image_t* pkSrc = pixman_image_create_bits(eFormat, ciSrc, ciSrc, kSrcWords.data(), ciSrc * iBytes);
    pixman_image_t* pkDst = pixman_image_create_bits(eFormat, ciRotDst, ciRotDst, kDstWords.data(), ciRotDst * iBytes);
    // Destination to source: move the destination centre to the origin, turn back, move to the
    // source centre.
    pixman_transform_t kTransform;
    pixman_transform_init_translate(&kTransform, pixman_double_to_fixed(-ciRotDst / 2.0),
                                    pixman_double_to_fixed(-ciRotDst / 2.0));
    pixman_transform_rotate(&kTransform, nullptr, pixman_double_to_fixed(std::cos(cdAngle)),
                            pixman_double_to_fixed(-std::sin(cdAngle)));
    pixman_transform_translate(&kTransform, nullptr, pixman_double_to_fixed(ciSrc / 2.0),
                               pixman_double_to_fixed(ciSrc / 2.0));
    pixman_image_set_transform(pkSrc, &kTransform);
    pixman_image_set_filter(pkSrc, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state)
    {
        pixman_image_composite32(eOp, pkSrc, nullptr, pkDst, 0, 0, 0, 0, 0, 0, ciRotDst, ciRotDst);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(pkSrc);
    pixman_image_unref(pkDst);
    Count(state);
}
}  // namespace

BENCHMARK_TEMPLATE(BM_uDrw_StretchBilinear2x, uDrw_BitmapARGB32, uint32_t)->Name("BM_uDrw_StretchBilinear2x");
BENCHMARK_CAPTURE(BM_Pixman_ScaleBilinear2x, argb32, PIXMAN_a8r8g8b8, 4)->Name("BM_Pixman_ScaleBilinear2x");
BENCHMARK_TEMPLATE(BM_uDrw_StretchBilinear2x, uDrw_BitmapA8, uint8_t)->Name("BM_uDrw_StretchBilinear2xA8");
BENCHMARK_CAPTURE(BM_Pixman_ScaleBilinear2x, a8, PIXMAN_a8, 1)->Name("BM_Pixman_ScaleBilinear2xA8");
BENCHMARK_TEMPLATE(BM_uDrw_StretchBilinear2x, uDrw_BitmapRGB565, uint16_t)->Name("BM_uDrw_StretchBilinear2xRGB565");
BENCHMARK_CAPTURE(BM_Pixman_ScaleBilinear2x, r5g6b5, PIXMAN_r5g6b5, 2)->Name("BM_Pixman_ScaleBilinear2xRGB565");
BENCHMARK_TEMPLATE(BM_uDrw_StretchBilinear2x, uDrw_BitmapRGB32, uint32_t)->Name("BM_uDrw_StretchBilinear2xRGB32");
BENCHMARK_CAPTURE(BM_Pixman_ScaleBilinear2x, x8r8g8b8, PIXMAN_x8r8g8b8, 4)->Name("BM_Pixman_ScaleBilinear2xRGB32");
BENCHMARK_TEMPLATE(BM_uDrw_StretchBilinear2x, uDrw_BitmapRGB555, uint16_t)->Name("BM_uDrw_StretchBilinear2xRGB555");
BENCHMARK_CAPTURE(BM_Pixman_ScaleBilinear2x, x1r5g5b5, PIXMAN_x1r5g5b5, 2)->Name("BM_Pixman_ScaleBilinear2xRGB555");
BENCHMARK_TEMPLATE(BM_uDrw_StretchBilinear2x, uDrw_BitmapARGB4444, uint16_t)->Name("BM_uDrw_StretchBilinear2xARGB4444");
BENCHMARK_CAPTURE(BM_Pixman_ScaleBilinear2x, a4r4g4b4, PIXMAN_a4r4g4b4, 2)->Name("BM_Pixman_ScaleBilinear2xARGB4444");
BENCHMARK_CAPTURE(BM_uDrw_Rotate30Bilinear, argb32, uDrw::BM_ARGB32);
BENCHMARK_CAPTURE(BM_Pixman_Rotate30Bilinear, over, PIXMAN_OP_OVER, PIXMAN_a8r8g8b8, 4);
BENCHMARK_CAPTURE(BM_Pixman_Rotate30Bilinear, src, PIXMAN_OP_SRC, PIXMAN_a8r8g8b8, 4);
BENCHMARK_CAPTURE(BM_uDrw_Rotate30Bilinear, rgb565, uDrw::BM_RGB565);
BENCHMARK_CAPTURE(BM_Pixman_Rotate30Bilinear, rgb565_over, PIXMAN_OP_OVER, PIXMAN_r5g6b5, 2);
BENCHMARK_CAPTURE(BM_uDrw_Rotate30Bilinear, rgb32, uDrw::BM_RGB32);
BENCHMARK_CAPTURE(BM_Pixman_Rotate30Bilinear, rgb32_over, PIXMAN_OP_OVER, PIXMAN_x8r8g8b8, 4);
BENCHMARK_CAPTURE(BM_uDrw_Rotate30Bilinear, rgb555, uDrw::BM_RGB555);
BENCHMARK_CAPTURE(BM_Pixman_Rotate30Bilinear, rgb555_over, PIXMAN_OP_OVER, PIXMAN_x1r5g5b5, 2);
