// Benchmark of the wheel and the wheel container: one drag step and one animation step (each lays out every entry or child) on the software back end's 800 x 480 screen, to be set against one full redraw.
#include "BenchScreen.h"
#include "Control/GUIWheel.h"
#include "Control/GUIWheelContainer.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUITimer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// The root the control under test hangs from; it spans the whole benchmark screen (800 x 480) and
// takes handle 1, so handle 2 is left for the wheel or container.
class CBenchRoot : public CGUI
{
public:
    CBenchRoot() : CGUI(0.0f, 0.0f, ciScreenWidth, ciScreenHeight, static_cast<ObjectHandle_t>(1)) {}
};

// The screen, a root and a cyclic horizontal wheel over the screen's width with entries 1 .. N.
struct WheelSetup
{
    // kScreen is built with blending on, so the clip spans the full screen; it is declared before
    // pkRoot, so it is constructed first and destroyed last.
    explicit WheelSetup(int iEntries) : kScreen(true)
    {
        CGUITimer::CreateInstance();
        pkRoot.reset(new CBenchRoot());
        pkWheel = new CGUIWheel(pkRoot.get(), 0, 200, ciScreenWidth, 40, static_cast<ObjectHandle_t>(2));
        pkWheel->SetMinValue(1);
        pkWheel->SetMaxValue(iEntries);
        pkWheel->SetStepSize(1);
        // AdaptWheel runs only after the range 1 .. N and step 1 are final, so the wheel is laid
        // out for the entry count the benchmark argument asks for.
        pkWheel->AdaptWheel();
        // Settles the invalidation left by building the tree before any timed step runs.
        pkRoot->UpdateInvalidation();
    }
    // The root goes first; kScreen, declared earlier, is then destroyed after the whole control
    // tree.
    ~WheelSetup() { pkRoot.reset(); }

    ScreenSetup kScreen;
    std::unique_ptr<CBenchRoot> pkRoot;
    CGUIWheel* pkWheel = nullptr;
};

void BM_Wheel_DragStep(benchmark::State& kState)
{
    WheelSetup kSetup(static_cast<int>(kState.range(0)));
    // (400, 220) is the centre of the wheel, which spans x 0 .. 800 and y 200 .. 240.
    kSetup.pkWheel->DoButtonDown(400, 220);
    // The delta flips sign each iteration (+7, -7, +7, ...), so every two steps return to the
    // start offset and the wheel never drifts towards either end of its range.
    float vDelta = 7;
    for (auto _ : kState)
    {
        kSetup.pkWheel->DoDrag(vDelta, 0, 400, 220);
        vDelta = -vDelta;
    }
    kState.counters["entries"] = static_cast<double>(kSetup.pkWheel->GetNumberOfEntries());
}
BENCHMARK(BM_Wheel_DragStep)->Arg(11)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Wheel_AnimationStep(benchmark::State& kState)
{
    WheelSetup kSetup(static_cast<int>(kState.range(0)));
    // The target is a third of the entries by integer division: 3 for 11 entries, 333 for 1000 and
    // 3333 for 10000.
    kSetup.pkWheel->ScrollToAnimated(kSetup.pkWheel->GetNumberOfEntries() / 3);
    for (auto _ : kState)
        kSetup.pkWheel->DoAnimate(1);
    // The scroll is stopped before kSetup is destroyed, so no animation is still running when the
    // tree is torn down.
    kSetup.pkWheel->StopScrollingAnimation();
}
BENCHMARK(BM_Wheel_AnimationStep)->Arg(11)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A vertical container over the screen with N children 40 high.
struct ContainerSetup
{
    explicit ContainerSetup(int iChildren) : kScreen(true)
    {
        CGUITimer::CreateInstance();
        pkRoot.reset(new CBenchRoot());
        pkContainer =
            new CGUIWheelContainer(pkRoot.get(), 0, 0, ciScreenWidth, ciScreenHeight, static_cast<ObjectHandle_t>(2));
        // Handles start at 10, clear of the root (1) and container (2); 100 children of height 40
        // give 4000 pixels of content, of which 12 rows fit on the 480-high screen.
        for (int i = 0; i < iChildren; ++i)
            new CGUIObject(pkContainer, 0, 0, ciScreenWidth, 40, static_cast<ObjectHandle_t>(10 + i));
        pkContainer->AdaptWheel();
        pkRoot->UpdateInvalidation();
    }
    ~ContainerSetup() { pkRoot.reset(); }

    ScreenSetup kScreen;
    std::unique_ptr<CBenchRoot> pkRoot;
    CGUIWheelContainer* pkContainer = nullptr;
};

void BM_WheelContainer_DragStep(benchmark::State& kState)
{
    ContainerSetup kSetup(static_cast<int>(kState.range(0)));
    // The press is at y 100, while every drag reports the pointer at y 200; only the vertical
    // delta of plus or minus 7 changes between steps.
    kSetup.pkContainer->DoButtonDown(400, 100);
    float vDelta = 7;
    for (auto _ : kState)
    {
        kSetup.pkContainer->DoDrag(0, vDelta, 400, 200);
        vDelta = -vDelta;
    }
}
BENCHMARK(BM_WheelContainer_DragStep)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_WheelContainer_AnimationStep(benchmark::State& kState)
{
    ContainerSetup kSetup(static_cast<int>(kState.range(0)));
    // For 100 children the animation heads for child 33.
    kSetup.pkContainer->ScrollToAnimated(static_cast<uB_UInt>(kState.range(0) / 3));
    for (auto _ : kState)
        kSetup.pkContainer->DoAnimate(1);
    kSetup.pkContainer->StopScrollingAnimation();
}
BENCHMARK(BM_WheelContainer_AnimationStep)->Arg(100)->Unit(benchmark::kMicrosecond);
}  // namespace
