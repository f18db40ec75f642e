// A chart of 10,000 values (points and lines, all visible and through a 100-value window) and one plot frame of 10 sources x 300 samples drawn by the software back end at 800 x 480, against cairo drawing the same polylines and circles on an ARGB32 image surface.
#include "BenchScreen.h"
#include "Control/GUIChart.h"
#include "Control/GUIPlot.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
// DejaVu Sans is loaded from this fixed system path.
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int ciValues = 10000;
const int ciSources = 10;
const int ciSamples = 300;

// Seeded values between 0 and 100.
std::vector<float> Values(int iCount, unsigned uiSeed)
{
    // A fixed seed gives the same values on every call, so the chart and cairo draw identical data
    // from the same seed.
    std::mt19937 rng(uiSeed);
    std::uniform_real_distribution<float> k(0.0f, 100.0f);
    std::vector<float> a;
    for (int i = 0; i < iCount; ++i)
        a.push_back(k(rng));
    return a;
}

// The back end, DejaVu Sans (font 1) through FreeType, and a timer for the plot.
struct ChartSetup
{
    ChartSetup() : kScreen(true)
    {
        // The font wrapper is created before the font is registered as resource 1 at size 12; the
        // destructor deletes it while kScreen still exists.
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcFont), static_cast<FontResource_t>(1), 12, CFntWrap::FNT_NORMAL, false);
    }
    ~ChartSetup() { CFntWrap::DeleteInstance(); }
    ScreenSetup kScreen;
};

void BM_Chart_Draw(benchmark::State& state)
{
    ChartSetup kSetup;
    // The chart has no parent; the unique_ptr owns and deletes it.
    std::unique_ptr<CGUIChart> pkChart(new CGUIChart(nullptr, 0, 0, ciScreenWidth, ciScreenHeight, 10, 10, 110, -10,
                                                     NO_HANDLE));
    pkChart->SetFont(static_cast<FontResource_t>(1));
    for (float v : Values(ciValues, 20261215))
        pkChart->AddData(v, 0);
    const bool bWindow = state.range(0) != 0;
    // Argument 1 shows x 4950 .. 5050, 100 values in the middle of the data; argument 0 shows all
    // 10,000.
    pkChart->SetRangeX(bWindow ? 4950 : 0, bWindow ? 5050 : ciValues);
    for (auto _ : state)
    {
        pkChart->DoDraw();
        // ClobberMemory makes the frame-buffer writes count as observable, so the draw cannot be
        // optimised away.
        benchmark::ClobberMemory();
    }
    state.SetLabel(bWindow ? "100-value window" : "all 10,000 visible");
}
BENCHMARK(BM_Chart_Draw)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// cairo: the same number of points as one polyline of width 2 and filled circles of radius 3.
void BM_Cairo_Polyline(benchmark::State& state)
{
    const int iCount = static_cast<int>(state.range(0));
    cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ciScreenWidth, ciScreenHeight);
    cairo_t* pkCairo = cairo_create(pkSurface);
    const std::vector<float> akValues = Values(iCount, 20261215);
    // The points spread over 740 pixels from x 50: 0.074 pixels apart for 10,000 values, 7.4 for
    // 100.
    const double dStep = (ciScreenWidth - 60.0) / iCount;
    for (auto _ : state)
    {
        cairo_set_source_rgba(pkCairo, 0.29, 0.38, 0.07, 1.0);
        cairo_set_line_width(pkCairo, 2.0);
        for (int i = 0; i < iCount; ++i)
        {
            const double x = 50 + i * dStep;
            // Values 0 .. 100 map to y 440 .. 80, a span of 360 pixels with larger values higher
            // up.
            const double y = 440 - akValues[i] * 3.6;
            if (i == 0)
                cairo_move_to(pkCairo, x, y);
            else
                cairo_line_to(pkCairo, x, y);
        }
        // The whole path is stroked at once; cairo_stroke also clears the path before the circles
        // are added.
        cairo_stroke(pkCairo);
        cairo_set_source_rgba(pkCairo, 0.36, 0.02, 0.91, 1.0);
        for (int i = 0; i < iCount; ++i)
        {
            // A new sub-path per circle keeps each arc from being joined to the previous point by
            // a line, so all circles are filled by the single cairo_fill.
            cairo_new_sub_path(pkCairo);
            cairo_arc(pkCairo, 50 + i * dStep, 440 - akValues[i] * 3.6, 3.0, 0, 2 * M_PI);
        }
        cairo_fill(pkCairo);
        // The flush makes sure cairo has finished writing the image before the iteration ends.
        cairo_surface_flush(pkSurface);
        benchmark::ClobberMemory();
    }
    cairo_destroy(pkCairo);
    cairo_surface_destroy(pkSurface);
}
BENCHMARK(BM_Cairo_Polyline)->Arg(ciValues)->Arg(100)->Unit(benchmark::kMicrosecond);

// One tick and the redraw of a plot of 10 sources with 300 samples on the screen.
void BM_Plot_Frame(benchmark::State& state)
{
    ChartSetup kSetup;
    std::unique_ptr<CGUIPlot> pkPlot(new CGUIPlot(nullptr, 0, 0, ciScreenWidth, ciScreenHeight, NO_HANDLE));
    pkPlot->SetFontID(static_cast<FontResource_t>(1));
    pkPlot->SetNumberOfDataSources(ciSources);
    // The buffer is one sample longer than the 300 samples drawn.
    pkPlot->SetBufferSize(ciSamples + 1);
    // 800 - 300 x 2.5 = 50, the same left offset the cairo comparison uses for its first point.
    pkPlot->SetPadding(ciScreenWidth - ciSamples * 2.5f, 5);
    pkPlot->SetScaling(2.5f, 0.5f);
    const std::vector<float> akValues = Values(ciSources * ciSamples, 7);
    // Before timing, 300 ticks each add one sample per source, filling the buffer; samples are
    // shifted by -50, so they lie between -50 and 50.
    for (int i = 0; i < ciSamples; ++i)
    {
        pkPlot->DoAnimate(1);
        for (int s = 0; s < ciSources; ++s)
            pkPlot->AddData(static_cast<uB_UInt>(s), akValues[static_cast<size_t>(s) * ciSamples + i] - 50);
    }
    for (auto _ : state)
    {
        // Each iteration costs one tick plus a full redraw of every source.
        pkPlot->DoAnimate(1);
        pkPlot->DoDraw();
        benchmark::ClobberMemory();
    }
    // Reports how many samples the plot reads back per source, GetReadLength, as the segments
    // counter.
    state.counters["segments"] = static_cast<double>(pkPlot->GetReadLength());
}
BENCHMARK(BM_Plot_Frame)->Unit(benchmark::kMicrosecond);

// cairo: the same 10 polylines of 300 points, width 1.
void BM_Cairo_PlotPolylines(benchmark::State& state)
{
    cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ciScreenWidth, ciScreenHeight);
    cairo_t* pkCairo = cairo_create(pkSurface);
    const std::vector<float> akValues = Values(ciSources * ciSamples, 7);
    for (auto _ : state)
    {
        cairo_set_line_width(pkCairo, 1.0);
        for (int s = 0; s < ciSources; ++s)
        {
            // Red is fixed while green rises by 0.1 per source, 0 to 0.9, so each source gets its
            // own colour.
            cairo_set_source_rgba(pkCairo, 1.0, 0.1 * s, 0.0, 1.0);
            for (int i = 0; i < ciSamples; ++i)
            {
                const double x = ciScreenWidth - ciSamples * 2.5 + i * 2.5;
                // x runs from 50 in steps of 2.5; a sample of 100 becomes 50 after the shift and
                // lands at y 240 - 100 = 140, so the samples fall within y 140 .. 340.
                const double y = 240 - (akValues[static_cast<size_t>(s) * ciSamples + i] - 50) * 2;
                if (i == 0)
                    cairo_move_to(pkCairo, x, y);
                else
                    cairo_line_to(pkCairo, x, y);
            }
            cairo_stroke(pkCairo);
        }
        cairo_surface_flush(pkSurface);
        benchmark::ClobberMemory();
    }
    // The context is destroyed before its surface, the reverse of creation.
    cairo_destroy(pkCairo);
    cairo_surface_destroy(pkSurface);
}
BENCHMARK(BM_Cairo_PlotPolylines)->Unit(benchmark::kMicrosecond);
}  // namespace
