// Run-length images (RLE8, RLE16) drawn straight from their streams against the same images as ARGB32: plain, alpha, a corner rectangle and 2x magnified.
#include "uDrw.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapRGB32RLE16.h"
#include "uDrw_BitmapRGB32RLE8.h"

#include "../../tests/uDrw/RLEImageBuilder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
const int ciSide = 256;

// A button-like picture: a flat background, a rounded panel with anti-aliased edges (coverage
// in 16 steps), a translucent shadow below and right of it, and outside all of it transparency.
// Fewer than 256 colours.
std::vector<uint32_t> UiImage()
{
    std::vector<uint32_t> k(ciSide * ciSide);
    auto Coverage = [](double x, double y, double x0, double y0, double x1, double y1, double r) {
        const double cx = std::fmax(x0 + r, std::fmin(x, x1 - r)), cy = std::fmax(y0 + r, std::fmin(y, y1 - r));
        const double d = std::hypot(x - cx, y - cy) - r;
        const double c = std::fmin(1.0, std::fmax(0.0, 0.5 - d));
        return static_cast<int>(std::lround(c * 15)) * 17;  // 0 .. 255 in 16 steps
    };
    for (int y = 0; y < ciSide; ++y)
        for (int x = 0; x < ciSide; ++x)
        {
            const double px = x + 0.5, py = y + 0.5;
            const int iPanel = Coverage(px, py, 24, 40, 224, 200, 24);
            const int iShadow = Coverage(px, py, 32, 48, 236, 214, 28);
            uint32_t c = 0;
            if (iShadow != 0)
                c = static_cast<uint32_t>(iShadow / 4) << 24;  // black, a quarter opaque at most
            if (iPanel != 0)
            {
                // The panel: light blue, with a darker band for a title.
                const uint32_t rgb = (y > 48 && y < 80) ? 0x2050A0u : 0x80B0E0u;
                c = (static_cast<uint32_t>(std::max(iPanel, static_cast<int>(c >> 24))) << 24) | rgb;
            }
            k[static_cast<size_t>(y) * ciSide + x] = c;
        }
    return k;
}

// Every pixel drawn from a 256-colour palette at random: literal runs throughout.
std::vector<uint32_t> NoiseImage()
{
    std::vector<uint32_t> kPalette(256), k(ciSide * ciSide);
    uint32_t s = 0x9E3779B9u;
    auto Next = [&s]() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    };
    for (uint32_t& c : kPalette)
        c = Next();
    for (uint32_t& p : k)
        p = kPalette[Next() >> 24];
    return k;
}

enum Op
{
    OP_BLIT,
    OP_BLITALPHA,
    OP_CORNER,
    OP_MAG2X
};

// One benchmark: the op on the image in one format (8, 16: run-length; 32: ARGB32 pixels).
void Run(benchmark::State& state, const std::vector<uint32_t>& kSource, Op eOp, int iFormat)
{
    // The plain blit is measured on the opaque image, which both formats draw alike.
    std::vector<uint32_t> kPixels = kSource;
    if (eOp != OP_BLITALPHA)
        for (uint32_t& p : kPixels)
            p |= 0xFF000000u;
    std::vector<uint8_t> kImage;
    std::unique_ptr<uDrw_Bitmap> pkSrc;
    if (iFormat == 32)
        pkSrc.reset(new uDrw_BitmapARGB32(nullptr, ciSide, ciSide, uDrw::BBT_RAM, kPixels.data()));
    else
    {
        kImage = rleimage::MakeImageFromPixels(iFormat, ciSide, ciSide, kPixels);
        if (iFormat == 8)
            pkSrc.reset(new uDrw_BitmapRGB32RLE8(nullptr, 1, 1, uDrw::BBT_RAM, kImage.data()));
        else
            pkSrc.reset(new uDrw_BitmapRGB32RLE16(nullptr, 1, 1, uDrw::BBT_RAM, kImage.data()));
    }
    const int iDst = eOp == OP_MAG2X ? 2 * ciSide : ciSide;
    std::vector<uint32_t> kDstPixels(static_cast<size_t>(iDst) * iDst, 0xFF336699u);
    uDrw_BitmapARGB32 kDst(nullptr, iDst, iDst, uDrw::BBT_RAM, kDstPixels.data());
    for (auto _ : state)
    {
        switch (eOp)
        {
        case OP_BLIT:
            kDst.Blit(pkSrc.get(), ciSide, ciSide, 0, 0, 0, 0, 0, 255, 0);
            break;
        case OP_BLITALPHA:
            kDst.BlitAlpha(pkSrc.get(), nullptr, ciSide, ciSide, 0, 0, 0, 0, 0, 255);
            break;
        case OP_CORNER:
            kDst.Blit(pkSrc.get(), 64, 64, ciSide - 64, ciSide - 64, 0, 0, 0, 255, 0);
            break;
        case OP_MAG2X:
            kDst.StretchBlit(pkSrc.get(), ciSide, ciSide, 0, 0, 2 * ciSide, 2 * ciSide, 0, 0, 0, 255, 0);
            break;
        }
        benchmark::ClobberMemory();
    }
    state.counters["stream_bytes"] = static_cast<double>(kImage.size());
}

// BM_RLE/<op>/<image>/<format>
const int s_iRegistered = []() {
    static const std::vector<uint32_t> s_kUi = UiImage(), s_kNoise = NoiseImage();
    const struct
    {
        const char* acName;
        Op eOp;
    } akOps[] = {{"blit", OP_BLIT}, {"blitalpha", OP_BLITALPHA}, {"corner64", OP_CORNER}, {"mag2x", OP_MAG2X}};
    const struct
    {
        const char* acName;
        const std::vector<uint32_t>* pkImage;
    } akImages[] = {{"ui", &s_kUi}, {"noise", &s_kNoise}};
    for (const auto& op : akOps)
        for (const auto& img : akImages)
            for (int iFormat : {8, 16, 32})
            {
                const std::string kName = std::string("BM_RLE/") + op.acName + "/" + img.acName + "/" +
                                          (iFormat == 32 ? "argb32" : "rle" + std::to_string(iFormat));
                const std::vector<uint32_t>* pkImage = img.pkImage;
                const Op eOp = op.eOp;
                benchmark::RegisterBenchmark(kName.c_str(), [pkImage, eOp, iFormat](benchmark::State& state) {
                    Run(state, *pkImage, eOp, iFormat);
                });
            }
    return 0;
}();
}  // namespace

