// The benchmark's line test against the same clears, colours, lines and passes in a plain loop, on the software
// wrapper over SDL's offscreen driver at 800 x 480: what the harness itself adds to a measurement.
#include "GUIComponentManager.h"
#include "GUIProfiler.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "Spindrel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
// Each benchmark iteration draws cuiRuns x cuiLines = 500 lines, the figure both tests report as
// items processed.
const uB_UInt cuiW = 800, cuiH = 480, cuiRuns = 10, cuiLines = 50;

struct Setup_t
{
    Setup_t()
    {
        // The variables are set before the SDL environment is created so that it picks the
        // offscreen video driver and the software renderer with vsync off; the final argument 1
        // overwrites any values already set.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        setenv("SDL_RENDER_VSYNC", "0", 1);
        CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, cuiW, cuiH, 1, false);
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        pkWrap = new CGfxWrapuDrw(&rk.GetGfxEnv());
        // The screen is created before the benchmark object, which is built with the same 800 x
        // 480 size.
        pkWrap->CreateScreen();
        pkBench = new CSpindrel(cuiW, cuiH, 0, 0, nullptr);
        pkBench->SetNumberOfRuns(cuiRuns);
        pkBench->SetNumberOfPrimitives(cuiLines);
    }
    CGfxWrapuDrw* pkWrap;
    CSpindrel* pkBench;
};

// A function-local static: the setup is built on the first call only, and both benchmarks then
// share one environment, wrapper and benchmark object.
Setup_t& Shared()
{
    static Setup_t s_k;
    return s_k;
}

void BM_HarnessLineTest(benchmark::State& state)
{
    CSpindrel& rkBench = *Shared().pkBench;
    for (auto _ : state)
        benchmark::DoNotOptimize(rkBench.BenchmarkLine());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * cuiRuns * cuiLines);
}

// The same calls without the harness: no timers, records or lambdas.
void BM_PlainLineLoop(benchmark::State& state)
{
    CSpindrel& rkBench = *Shared().pkBench;
    CGfxWrap& rkGfx = *Shared().pkWrap;
    CGUI& rkRoot = CGUI::GetInstance();
    for (auto _ : state)
    {
        // r counts down from 9 to 0; each run clears the screen in an r-dependent colour and sets
        // the line width to r + 1, so widths 10 down to 1.
        for (uB_UInt r = cuiRuns; r-- > 0;)
        {
            rkGfx.SetForegroundColor(static_cast<uB_UByte>(r + 60), static_cast<uB_UByte>(r + 50),
                                     static_cast<uB_UByte>(r + 120), 255);
            rkGfx.FilledRect(CGUIRect(0.0f, 0.0f, static_cast<uB_Value>(cuiW), static_cast<uB_Value>(cuiH)));
            rkGfx.SetLineWidth(static_cast<uB_Value>(r + 1));
            for (uB_UInt a = cuiLines; a-- > 0;)
            {
                uB_Value vX1, vX2, vY1, vY2;
                rkGfx.SetForegroundColor(static_cast<uB_UByte>(6 * a + r), static_cast<uB_UByte>(6 * a + r),
                                         static_cast<uB_UByte>(16 * a + r), static_cast<uB_UByte>(10 * a + r));
                // The end points come from the benchmark object itself, so this loop draws exactly
                // the lines the harness draws for the same run and line.
                rkBench.GetX2Pos(r, a, vX1, vX2);
                rkBench.GetY2Pos(r, a, vY1, vY2);
                rkGfx.Line(CGUIRect(vX1, vY1, vX2, vY2));
            }
            // Each run ends by invalidating the root and running one pass, matching the per-run
            // work of the harness without its timing and records.
            rkRoot.InvalidateArea();
            rkRoot.RunOnce();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * cuiRuns * cuiLines);
}
}  // namespace

BENCHMARK(BM_HarnessLineTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineLoop)->Unit(benchmark::kMillisecond);
