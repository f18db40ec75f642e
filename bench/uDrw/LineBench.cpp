// One-pixel lines of the ARGB32 surface, anti-aliased and aliased, against cairo strokes of width 1 on an ARGB32 image surface.
#include "uDrw.h"
#include "uDrw_BitmapARGB32.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace
{
// Both libraries draw on a surface of this size, and the CROSSING_CLIP range reaches 100 pixels
// beyond it.
const int ciW = 800, ciH = 480;
// The number of lines drawn per iteration.
const int ciLines = 256;
const uB_UInt cuiColor = 0xFF3366CCu;

enum Workload
{
    // Length 200 at 30 degrees, at seeded positions inside the surface.
    LEN200_30DEG,
    // Seeded end points anywhere in the surface: every direction and length.
    RANDOM,
    // Seeded lines reaching 100 pixels beyond the surface on every side.
    CROSSING_CLIP
};

struct Line
{
    float x1, y1, x2, y2;
};

std::vector<Line> MakeLines(Workload eWorkload)
{
    // A fixed seed gives the same lines on every run and to both libraries, so their timings
    // compare like for like.
    std::mt19937 rng(20261214);
    std::vector<Line> k;
    // These are the x and y spans of a 200-pixel segment at the workload's angle.
    const float fCos = std::cos(0.5235988f) * 200.0f, fSin = std::sin(0.5235988f) * 200.0f;
    std::uniform_real_distribution<float> kX(0.0f, ciW - 1.0f), kY(0.0f, ciH - 1.0f);
    // Start points come from a range shortened by those spans, so each end point x + fCos stays
    // within 0..ciW - 1, and likewise for y.
    std::uniform_real_distribution<float> kX30(0.0f, ciW - 1.0f - fCos), kY30(0.0f, ciH - 1.0f - fSin);
    // The range is -100 to 900 in x and -100 to 580 in y, so end points can fall up to 100 pixels
    // outside the surface on any side.
    std::uniform_real_distribution<float> kXOut(-100.0f, ciW + 100.0f), kYOut(-100.0f, ciH + 100.0f);
    for (int i = 0; i < ciLines; ++i)
    {
        // RANDOM and CROSSING_CLIP draw four values a line; LEN200_30DEG draws only the start and
        // derives the end point from it.
        switch (eWorkload)
        {
        case LEN200_30DEG:
        {
            const float x = kX30(rng), y = kY30(rng);
            k.push_back({x, y, x + fCos, y + fSin});
            break;
        }
        case RANDOM:
            k.push_back({kX(rng), kY(rng), kX(rng), kY(rng)});
            break;
        case CROSSING_CLIP:
            k.push_back({kXOut(rng), kYOut(rng), kXOut(rng), kYOut(rng)});
            break;
        }
    }
    return k;
}

void SetCounters(benchmark::State& state, const std::vector<Line>& kLines)
{
    double dPixels = 0.0;
    for (const Line& l : kLines)
        dPixels += std::fmax(std::fabs(l.x2 - l.x1), std::fabs(l.y2 - l.y1));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLines.size()));
    // kIsRate divides the total by elapsed time, giving pixels per second beside the
    // lines-per-second items.
    state.counters["px/s"] = benchmark::Counter(dPixels * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_uDrw_Line(benchmark::State& state, Workload eWorkload, uB_Flag ulFlags)
{
    // If the library fails to start, the benchmark is skipped and Exit is not called.
    if (uDrw::Init() == nullptr)
    {
        state.SkipWithError("library did not start");
        return;
    }
    const std::vector<Line> kLines = MakeLines(eWorkload);
    {
        // The surface is cleared to white once, so each iteration's lines draw over those of the
        // last.
        uDrw_BitmapARGB32 kSurface(nullptr, ciW, ciH, uDrw::BBT_UDRW);
        kSurface.Clear(0xFFFFFFFFu);
        for (auto _ : state)
        {
            for (const Line& l : kLines)
                kSurface.DrawLine(uDrw_Vector2(l.x1, l.y1), uDrw_Vector2(l.x2, l.y2), cuiColor, ulFlags, 1.0f, 1.0f);
            benchmark::ClobberMemory();
        }
        // The counters are set inside the block so that the surface is destroyed before
        // uDrw::Exit.
        SetCounters(state, kLines);
    }
    uDrw::Exit();
}

// Pixel centres lie on whole coordinates in the library and on halves in cairo.
void BM_Cairo_Line(benchmark::State& state, Workload eWorkload, cairo_antialias_t eAntialias)
{
    const std::vector<Line> kLines = MakeLines(eWorkload);
    cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ciW, ciH);
    cairo_t* pkCr = cairo_create(pkSurface);
    cairo_set_source_rgb(pkCr, 1, 1, 1);
    cairo_paint(pkCr);
    cairo_set_source_rgba(pkCr, 0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0, 1.0);
    cairo_set_line_width(pkCr, 1.0);
    // The antialias mode is the only setting that differs between cairo's aa and aliased cases.
    cairo_set_antialias(pkCr, eAntialias);
    for (auto _ : state)
    {
        for (const Line& l : kLines)
        {
            // Each line gets its own path and stroke, matching one DrawLine call a line;
            // cairo_stroke clears the path for the next line.
            cairo_move_to(pkCr, l.x1 + 0.5, l.y1 + 0.5);
            cairo_line_to(pkCr, l.x2 + 0.5, l.y2 + 0.5);
            cairo_stroke(pkCr);
        }
        // Flushing each iteration makes cairo finish its drawing before the clobber.
        cairo_surface_flush(pkSurface);
        benchmark::ClobberMemory();
    }
    // The context is destroyed before the surface it draws on.
    cairo_destroy(pkCr);
    cairo_surface_destroy(pkSurface);
    SetCounters(state, kLines);
}
}  // namespace

BENCHMARK_CAPTURE(BM_uDrw_Line, aa_len200_30deg, LEN200_30DEG, uDrw_Bitmap::LINE_ANTIALIAS);
BENCHMARK_CAPTURE(BM_Cairo_Line, aa_len200_30deg, LEN200_30DEG, CAIRO_ANTIALIAS_DEFAULT);
BENCHMARK_CAPTURE(BM_uDrw_Line, aliased_len200_30deg, LEN200_30DEG, uDrw_Bitmap::LINE_NONE);
BENCHMARK_CAPTURE(BM_Cairo_Line, aliased_len200_30deg, LEN200_30DEG, CAIRO_ANTIALIAS_NONE);
BENCHMARK_CAPTURE(BM_uDrw_Line, aa_random, RANDOM, uDrw_Bitmap::LINE_ANTIALIAS);
BENCHMARK_CAPTURE(BM_Cairo_Line, aa_random, RANDOM, CAIRO_ANTIALIAS_DEFAULT);
BENCHMARK_CAPTURE(BM_uDrw_Line, aliased_random, RANDOM, uDrw_Bitmap::LINE_NONE);
BENCHMARK_CAPTURE(BM_Cairo_Line, aliased_random, RANDOM, CAIRO_ANTIALIAS_NONE);
BENCHMARK_CAPTURE(BM_uDrw_Line, aa_crossing_clip, CROSSING_CLIP, uDrw_Bitmap::LINE_ANTIALIAS);
BENCHMARK_CAPTURE(BM_Cairo_Line, aa_crossing_clip, CROSSING_CLIP, CAIRO_ANTIALIAS_DEFAULT);
BENCHMARK_CAPTURE(BM_uDrw_Line, aliased_crossing_clip, CROSSING_CLIP, uDrw_Bitmap::LINE_NONE);
BENCHMARK_CAPTURE(BM_Cairo_Line, aliased_crossing_clip, CROSSING_CLIP, CAIRO_ANTIALIAS_NONE);
// The HQAA variant is registered without a cairo counterpart.
BENCHMARK_CAPTURE(BM_uDrw_Line, hqaa_random, RANDOM, uDrw_Bitmap::LINE_ANTIALIAS | uDrw_Bitmap::LINE_HQAA);
