// The scroll views with 1,000 children: one snapping step of the touch scroll view, one bar adjustment, and filling a view one child at a time, beside one full 800 x 480 redraw of the same view through the back end and the SDL2 environment (offscreen).
#include "sdl/SDLOffscreen.h"
#include "Control/GUIScrollBar.h"
#include "Control/GUITouchScrollView.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIValue.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
const int ciWidth = 800, ciHeight = 480;
const int ciChildren = 1000;

class CBenchRoot : public CGUI
{
public:
    CBenchRoot()
        : CGUI(0.0f, 0.0f, static_cast<uB_Value>(ciWidth), static_cast<uB_Value>(ciHeight), static_cast<ObjectHandle_t>(1))
    {
    }
};

// A child that fills its area with its own colour.
class CTile : public CGUIObject
{
public:
    CTile(int i)
        : CGUIObject(nullptr, 5.0f + 200.0f * static_cast<uB_Value>(i % 4), 45.0f * static_cast<uB_Value>(i / 4), 190.0f,
                     40.0f, static_cast<ObjectHandle_t>(10 + i)),
          m_uiColour(0xFF000000u | (0x00103050u * static_cast<uB_UInt>(i % 7 + 1)))
    {
    }
    uB_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColour);
        rkGfx.FilledRect(GetAbsRect());
        return true;
    }

private:
    uB_UInt m_uiColour;
};

// The screen, the back end and a root holding a touch scroll view of the screen's size with
// 1,000 tiles in four columns (11,250 pixels tall), snapping vertically onto the line at 240.
struct CScene
{
    CScene()
    {
        UseOffscreenSDL();
        m_pkEnv.reset(new CGfxEnvSDL2(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, ciWidth, ciHeight, false));
        m_pkGfx.reset(new CGfxWrapuDrw(m_pkEnv.get()));
        m_pkGfx->CreateScreen();
        m_pkRoot.reset(new CBenchRoot());
        NewView();
    }
    ~CScene()
    {
        m_pkRoot.reset();
        CGUIEventHandler::DeleteInstance();
        m_pkGfx.reset();
        m_pkEnv.reset();
    }
    // An empty view in place of the one there.
    void NewView()
    {
        delete m_pkView;
        m_pkView = new CGUITouchScrollView(m_pkRoot.get(), 0, 0, static_cast<uB_Value>(ciWidth),
                                           static_cast<uB_Value>(ciHeight), static_cast<ObjectHandle_t>(2));
        m_pkView->SetDestination(CGUICommonEnums::AA_VERTICAL, 240.0f);
        m_pkGfx->ResetInvalidation();
    }
    void Fill()
    {
        for (int i = 0; i < ciChildren; ++i)
            m_pkView->AddObject(new CTile(i));
        m_pkRoot->UpdateInvalidation();
    }
    bool Ready() const { return m_pkEnv->GetFrameBuffers() != nullptr; }

    std::unique_ptr<CGfxEnvSDL2> m_pkEnv;
    std::unique_ptr<CGfxWrapuDrw> m_pkGfx;
    std::unique_ptr<CBenchRoot> m_pkRoot;
    CGUITouchScrollView* m_pkView = nullptr;
};

// The whole screen invalidated, drawn and presented.
void BM_ScrollView_Redraw(benchmark::State& state)
{
    CScene kScene;
    if (!kScene.Ready())
    {
        state.SkipWithError("no SDL frame buffer");
        return;
    }
    kScene.Fill();
    kScene.m_pkView->GetVerticalScrollbar()->SetValue(CGUIValue(1000));
    kScene.m_pkRoot->UpdateInvalidation();
    // One frame first: the timings only count when the tiles are really drawn (tile 88, row 22 of
    // four columns, at the top).
    kScene.m_pkGfx->InvalidateRect(CGUIRect(0, 0, ciWidth, ciHeight));
    kScene.m_pkGfx->RedrawGUI();
    const uint32_t* puiFrame = static_cast<const uint32_t*>(kScene.m_pkEnv->GetFrameBuffers()[0]);
    if (puiFrame[10 * ciWidth + 10] != (0xFF000000u | (0x00103050u * (88u % 7u + 1u))))
    {
        state.SkipWithError("the view was not drawn");
        return;
    }
    for (auto _ : state)
    {
        kScene.m_pkGfx->InvalidateRect(CGUIRect(0, 0, ciWidth, ciHeight));
        kScene.m_pkGfx->RedrawGUI();
    }
}
BENCHMARK(BM_ScrollView_Redraw)->Unit(benchmark::kMicrosecond);

// The search for the child nearest to the target line, the start of the snap and its first
// step; the content is put back after each, so that every step is alike.
void BM_TouchScrollView_SnapStep(benchmark::State& state)
{
    CScene kScene;
    kScene.Fill();
    CGUIScrollBar* pkBar = kScene.m_pkView->GetVerticalScrollbar();
    const CGUICompositeObject* pkClipper = kScene.m_pkView->GetClipper();
    for (auto _ : state)
    {
        pkBar->SetValue(CGUIValue(1000));
        CGUIObject* pkClosest = kScene.m_pkView->FindClosestObjectToPosition(
            pkClipper, kScene.m_pkView->GetAbsDestinationPosX(), kScene.m_pkView->GetAbsDestinationPosY() + 15.0f);
        kScene.m_pkView->ScrollToObjectAnimated(pkClosest);
        kScene.m_pkView->DoAnimate(1.0f);
        benchmark::DoNotOptimize(pkClosest);
        kScene.m_pkGfx->ResetInvalidation();
    }
}
BENCHMARK(BM_TouchScrollView_SnapStep)->Unit(benchmark::kMicrosecond);

// Placement of bars and clipper, the container's size over all children and both ranges.
void BM_ScrollView_AdjustScrollBars(benchmark::State& state)
{
    CScene kScene;
    kScene.Fill();
    for (auto _ : state)
    {
        kScene.m_pkView->AdjustScrollBars();
        kScene.m_pkGfx->ResetInvalidation();
    }
}
BENCHMARK(BM_ScrollView_AdjustScrollBars)->Unit(benchmark::kMicrosecond);

// A fresh view filled with 1,000 children one AddObject at a time, each adjusting the bars.
void BM_ScrollView_Fill(benchmark::State& state)
{
    CScene kScene;
    for (auto _ : state)
    {
        kScene.Fill();
        state.PauseTiming();
        kScene.NewView();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScrollView_Fill)->Unit(benchmark::kMicrosecond);
}  // namespace
