// Wide lines of the ARGB32, A8, 1-bit, RGB and ARGB4444 surfaces and dots of the ARGB32 surface against cairo strokes (butt and round caps), pixman triangles (RGB555, ARGB4444) and arc fills of the same size.
#include "uDrw.h"
#include "uDrw_BitmapA1.h"
#include "uDrw_BitmapA8.h"
#include "uDrw_BitmapARGB32.h"
#include "uDrw_BitmapARGB4444.h"
#include "uDrw_BitmapRGB32.h"
#include "uDrw_BitmapRGB555.h"
#include "uDrw_BitmapRGB565.h"
#include "uDrw_Lineflags.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

namespace
{
// Surface size for every case here; MakeSegs and MakeCentres derive their placement ranges from
// it, so changing it moves every segment and dot.
const int ciW = 800, ciH = 480;
// Lines or dots drawn per iteration; SetItemsProcessed multiplies iterations by this, so rates
// read as primitives per second.
const int ciCount = 256;
// Opaque 0xAARRGGBB colour; the cairo sources and the pixman colour below set the same channels,
// so every library draws the same ink.
const uB_UInt cuiColor = 0xFF3366CCu;

// A segment from (x1, y1) to (x2, y2); for dots only x1, y1 are used, as the centre.
struct Seg
{
    float x1, y1, x2, y2;
};

// Length 200, at 30 degrees or in seeded directions, placed so the band stays inside.
std::vector<Seg> MakeSegs(bool bRandomDirection)
{
    // A fixed seed gives every run and every library the same segment list.
    std::mt19937 rng(20261214);
    // Centres end up 100 further in, so x centres lie in 120..680 and y centres in 120..360; a
    // half-length of 100 keeps endpoints 20 pixels from every edge, e.g. y in 20..460 on the 480
    // high surface.
    std::uniform_real_distribution<float> kAngle(0.0f, 6.2831853f), kX(20.0f, ciW - 220.0f), kY(20.0f, ciH - 220.0f);
    std::vector<Seg> k;
    for (int i = 0; i < ciCount; ++i)
    {
        // With the fixed angle all segments are parallel, at pi/6 radians; otherwise each takes a
        // uniform angle over the full circle.
        const float a = bRandomDirection ? kAngle(rng) : 0.5235988f;
        const float cx = kX(rng) + 100.0f, cy = kY(rng) + 100.0f;
        const float dx = std::cos(a) * 100.0f, dy = std::sin(a) * 100.0f;
        // Endpoints are the centre plus or minus (dx, dy), so each segment is exactly 200 long.
        k.push_back({cx - dx, cy - dy, cx + dx, cy + dy});
    }
    return k;
}

// Centres of the dots, inside the surface.
std::vector<Seg> MakeCentres()
{
    // A 30 pixel margin keeps even the radius 20 dots wholly on the surface.
    std::mt19937 rng(4242);
    std::uniform_real_distribution<float> kX(30.0f, ciW - 30.0f), kY(30.0f, ciH - 30.0f);
    std::vector<Seg> k;
    for (int i = 0; i < ciCount; ++i)
        k.push_back({kX(rng), kY(rng), 0, 0});
    return k;
}

// Arguments: random direction (0/1), width x 10, flags. The surface is of type TSurface.
template <class TSurface>
void WideLinesOn(benchmark::State& state)
{
    uDrw::Init();
    const std::vector<Seg> k = MakeSegs(state.range(0) != 0);
    // The width argument is in tenths, so 25 gives 2.5 pixels.
    const float w = static_cast<float>(state.range(1)) / 10.0f;
    const uB_Flag f = static_cast<uB_Flag>(state.range(2));
    {
        // The surface lives in its own block so that it is destroyed before uDrw::Exit below.
        TSurface kSurface(nullptr, ciW, ciH, uDrw::BBT_UDRW);
        // White background, like cairo's paint; the surface is not cleared again, so later
        // iterations blend over earlier ink.
        kSurface.Clear(0xFFFFFFFFu);
        // ARGB4444 takes its colour as a pixel, whose top nibble is alpha: the same colour, opaque.
        uDrw_Color c = cuiColor;
        if constexpr (std::is_same<TSurface, uDrw_BitmapARGB4444>::value)
            c = kSurface.ColorFromARGB(0xFF, 0x33, 0x66, 0xCC);
        for (auto _ : state)
        {
            for (const Seg& s : k)
                kSurface.DrawLine(uDrw_Vector2(s.x1, s.y1), uDrw_Vector2(s.x2, s.y2), c, f, w, w);
            // Keeps the compiler from treating the pixel writes as dead.
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * ciCount);
    uDrw::Exit();
}

void BM_uDrw_WideLine(benchmark::State& state) { WideLinesOn<uDrw_BitmapARGB32>(state); }
void BM_uDrw_WideLineA8(benchmark::State& state) { WideLinesOn<uDrw_BitmapA8>(state); }
void BM_uDrw_WideLineA1(benchmark::State& state) { WideLinesOn<uDrw_BitmapA1>(state); }
void BM_uDrw_WideLineRGB565(benchmark::State& state) { WideLinesOn<uDrw_BitmapRGB565>(state); }
void BM_uDrw_WideLineRGB555(benchmark::State& state) { WideLinesOn<uDrw_BitmapRGB555>(state); }
void BM_uDrw_WideLineRGB32(benchmark::State& state) { WideLinesOn<uDrw_BitmapRGB32>(state); }
void BM_uDrw_WideLineARGB4444(benchmark::State& state) { WideLinesOn<uDrw_BitmapARGB4444>(state); }

// The formats cairo lacks (RGB555, ARGB4444): each band as two anti-aliased triangles
// composited into the pixman format, over 16-bit pixels usBack. Arguments: random direction,
// width x 10.
void BM_Pixman_WideLineOf(benchmark::State& state, pixman_format_code_t eFormat, uint16_t usBack)
{
    // h is half the band width: 50 tenths gives 5 pixels, so h is 2.5.
    const std::vector<Seg> k = MakeSegs(state.range(0) != 0);
    const double h = static_cast<double>(state.range(1)) / 20.0;
    std::vector<pixman_triangle_t> kTriangles;
    for (const Seg& s : k)
    {
        const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, n = std::sqrt(dx * dx + dy * dy);
        // (nx, ny) is the unit normal scaled to h; for the 30 degree segment, dx 173.2 and dy 100
        // give (-1.25, 2.17).
        const double nx = -dy / n * h, ny = dx / n * h;
        auto P = [](double x, double y) { return pixman_point_fixed_t{pixman_double_to_fixed(x), pixman_double_to_fixed(y)}; };
        // a, b, c, d are the band's corners in order, a rectangle with butt ends and no caps.
        const pixman_point_fixed_t a = P(s.x1 + nx, s.y1 + ny), b = P(s.x2 + nx, s.y2 + ny),
                                   c = P(s.x2 - nx, s.y2 - ny), d = P(s.x1 - nx, s.y1 - ny);
        kTriangles.push_back({a, b, c});
        // The two triangles share the diagonal a to c and together cover the rectangle once.
        kTriangles.push_back({a, c, d});
    }
    // 16-bit pixels filled with the background; the stride passed below is ciW * 2 bytes, 1600 per
    // row.
    std::vector<uint16_t> kPixels(static_cast<size_t>(ciW) * ciH, usBack);
    // pixman draws into the vector's memory, so kPixels must outlive pkDst, which is unreferenced
    // before the function returns.
    pixman_image_t* pkDst = pixman_image_create_bits(eFormat, ciW, ciH,
                                                     reinterpret_cast<uint32_t*>(kPixels.data()), ciW * 2);
    // pixman takes 16-bit channels; 0x3333 is 0x33 repeated, the same fraction of full scale as
    // 0x33 of 255.
    const pixman_color_t kColor = {0x3333, 0x6666, 0xCCCC, 0xFFFF};
    pixman_image_t* pkSrc = pixman_image_create_solid_fill(&kColor);
    for (auto _ : state)
    {
        // Two triangles a band, so that overlapping bands do not add up within one band.
        for (size_t i = 0; i < kTriangles.size(); i += 2)
            pixman_composite_triangles(PIXMAN_OP_OVER, pkSrc, pkDst, PIXMAN_a8, 0, 0, 0, 0, 2, &kTriangles[i]);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(pkSrc);
    pixman_image_unref(pkDst);
    state.SetItemsProcessed(state.iterations() * ciCount);
}

// Arguments: random direction, width x 10, antialias (0 none, 1 default), round caps. On an A8
// surface the colour's blue byte (0xCC) is the ink's coverage.
void BM_Cairo_WideLine(benchmark::State& state, cairo_format_t eFormat)
{
    const std::vector<Seg> k = MakeSegs(state.range(0) != 0);
    // The format comes from the registration, so one body covers ARGB32, A8, A1, RGB16_565 and
    // RGB24.
    cairo_surface_t* pkSurface = cairo_image_surface_create(eFormat, ciW, ciH);
    cairo_t* cr = cairo_create(pkSurface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0, 1.0);
    cairo_set_line_width(cr, static_cast<double>(state.range(1)) / 10.0);
    cairo_set_antialias(cr, state.range(2) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cr, state.range(3) ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    for (auto _ : state)
    {
        for (const Seg& s : k)
        {
            // cairo puts pixel centres at half-integer coordinates; the half-pixel shift is
            // applied to both endpoints alike.
            cairo_move_to(cr, s.x1 + 0.5, s.y1 + 0.5);
            cairo_line_to(cr, s.x2 + 0.5, s.y2 + 0.5);
            // One stroke per segment, so overlapping segments blend one over another rather than
            // being filled as one path.
            cairo_stroke(cr);
        }
        // Flushes cairo's pending drawing into the surface inside the timed loop.
        cairo_surface_flush(pkSurface);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(pkSurface);
    state.SetItemsProcessed(state.iterations() * ciCount);
}

// Arguments: radius, flags.
void BM_uDrw_Dot(benchmark::State& state)
{
    uDrw::Init();
    const std::vector<Seg> k = MakeCentres();
    // The radius argument is in whole pixels, unlike the line width.
    const float r = static_cast<float>(state.range(0));
    const uB_Flag f = static_cast<uB_Flag>(state.range(1));
    {
        uDrw_BitmapARGB32 kSurface(nullptr, ciW, ciH, uDrw::BBT_UDRW);
        kSurface.Clear(0xFFFFFFFFu);
        for (auto _ : state)
        {
            for (const Seg& s : k)
                kSurface.DrawDot(s.x1, s.y1, r, cuiColor, f);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * ciCount);
    uDrw::Exit();
}

// Arguments: radius, antialias.
void BM_Cairo_Dot(benchmark::State& state)
{
    const std::vector<Seg> k = MakeCentres();
    cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ciW, ciH);
    cairo_t* cr = cairo_create(pkSurface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgba(cr, 0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0, 1.0);
    cairo_set_antialias(cr, state.range(1) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    for (auto _ : state)
    {
        for (const Seg& s : k)
        {
            // A full circle as a new path; cairo_fill consumes the path, so each dot starts fresh.
            cairo_arc(cr, s.x1 + 0.5, s.y1 + 0.5, static_cast<double>(state.range(0)), 0, 6.283185307179586);
            cairo_fill(cr);
        }
        cairo_surface_flush(pkSurface);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(pkSurface);
    state.SetItemsProcessed(state.iterations() * ciCount);
}

// HQ carries the antialias flag too, with uDrw_LF_HQ_AA added.
const int64_t AA = uDrw_LF_ANTIALIAS, HQ = uDrw_LF_ANTIALIAS | uDrw_LF_HQ_AA;
const int64_t ROUND = uDrw_LF_ROUND_START | uDrw_LF_ROUND_END;
}  // namespace

// direction (0: 30 degrees, 1: seeded), width x 10, flags / antialias, round caps
BENCHMARK(BM_uDrw_WideLine)
    ->ArgNames({"rand", "w10", "flags"})
    ->ArgsProduct({{0, 1}, {25, 50, 80}, {0, AA, HQ}})
    ->Args({0, 80, AA | ROUND})
    ->Args({1, 80, AA | ROUND});
// Round caps are off in the product (2 x 3 x 2 runs) and on only in the two extra width 8 runs
// that match uDrw's AA | ROUND cases.
BENCHMARK_CAPTURE(BM_Cairo_WideLine, argb32, CAIRO_FORMAT_ARGB32)
    ->ArgNames({"rand", "w10", "aa", "round"})
    ->ArgsProduct({{0, 1}, {25, 50, 80}, {0, 1}, {0}})
    ->Args({0, 80, 1, 1})
    ->Args({1, 80, 1, 1});
BENCHMARK(BM_uDrw_WideLineA8)->ArgNames({"rand", "w10", "flags"})->Args({1, 50, AA});
BENCHMARK_CAPTURE(BM_Cairo_WideLine, a8, CAIRO_FORMAT_A8)->ArgNames({"rand", "w10", "aa", "round"})->Args({1, 50, 1, 0});
// 1-bit surfaces run without antialiasing on both sides.
BENCHMARK(BM_uDrw_WideLineA1)->ArgNames({"rand", "w10", "flags"})->Args({1, 50, 0});
BENCHMARK_CAPTURE(BM_Cairo_WideLine, a1, CAIRO_FORMAT_A1)->ArgNames({"rand", "w10", "aa", "round"})->Args({1, 50, 0, 0});
BENCHMARK(BM_uDrw_WideLineRGB565)->ArgNames({"rand", "w10", "flags"})->Args({1, 50, AA});
BENCHMARK_CAPTURE(BM_Cairo_WideLine, rgb16_565, CAIRO_FORMAT_RGB16_565)
    ->ArgNames({"rand", "w10", "aa", "round"})
    ->Args({1, 50, 1, 0});
BENCHMARK(BM_uDrw_WideLineRGB32)->ArgNames({"rand", "w10", "flags"})->Args({1, 50, AA});
BENCHMARK_CAPTURE(BM_Cairo_WideLine, rgb24, CAIRO_FORMAT_RGB24)
    ->ArgNames({"rand", "w10", "aa", "round"})
    ->Args({1, 50, 1, 0});
BENCHMARK(BM_uDrw_WideLineRGB555)->ArgNames({"rand", "w10", "flags"})->Args({1, 50, AA});
// The renamed case sits beside BM_uDrw_WideLineRGB555 in the output; 0x7FFF sets all 15 colour
// bits, white.
BENCHMARK_CAPTURE(BM_Pixman_WideLineOf, x1r5g5b5, PIXMAN_x1r5g5b5, 0x7FFF)
    ->Name("BM_Pixman_WideLineRGB555")
    ->ArgNames({"rand", "w10"})
    ->Args({1, 50});
BENCHMARK(BM_uDrw_WideLineARGB4444)->ArgNames({"rand", "w10", "flags"})->Args({1, 50, AA});
// 0xFFFF is opaque white in a4r4g4b4.
BENCHMARK_CAPTURE(BM_Pixman_WideLineOf, a4r4g4b4, PIXMAN_a4r4g4b4, 0xFFFF)
    ->Name("BM_Pixman_WideLineARGB4444")
    ->ArgNames({"rand", "w10"})
    ->Args({1, 50});
BENCHMARK(BM_uDrw_Dot)->ArgNames({"r", "flags"})->ArgsProduct({{3, 20}, {0, AA}});
BENCHMARK(BM_Cairo_Dot)->ArgNames({"r", "aa"})->ArgsProduct({{3, 20}, {0, 1}});
