// One arrangement of a carousel with 100 children and one animation step of a page container with 20 pages, run beside one full 800 x 480 redraw for scale.
#include "Control/GUICarousel.h"
#include "Control/GUIPageContainer.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "RecordingGfxWrap.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
class CBenchRoot : public CGUI
{
public:
    CBenchRoot() : CGUI(0.0f, 0.0f, 800.0f, 480.0f, static_cast<ObjectHandle_t>(1)) {}
};

// A root of 800 x 480 over a wrapper that only merges invalidated areas.
struct CTree
{
    CTree() : m_pkGfx(new CRecordingGfxWrap()), m_pkRoot(new CBenchRoot()) {}
    ~CTree()
    {
        m_pkRoot.reset();
        m_pkGfx.reset();
    }
    std::unique_ptr<CRecordingGfxWrap> m_pkGfx;
    std::unique_ptr<CBenchRoot> m_pkRoot;
};

// Sine and cosine per child, the depth-ordered insertion and one DrawOnTop each.
void BM_CarouselArrange100(benchmark::State& state)
{
    CTree kTree;
    CGUICarousel* pk = new CGUICarousel(kTree.m_pkRoot.get(), 0, 0, 800, 480, static_cast<ObjectHandle_t>(2));
    pk->SetTiltAngle(60);
    for (int i = 0; i < 100; ++i)
        new CGUIObject(pk, 0, 0, 40, 30, static_cast<ObjectHandle_t>(10 + i));
    kTree.m_pkRoot->UpdateInvalidation();
    for (auto _ : state)
    {
        pk->ArrangeChildren();
        kTree.m_pkGfx->ResetInvalidation();
    }
}
BENCHMARK(BM_CarouselArrange100)->Unit(benchmark::kMicrosecond);

// The easing curve and the placing of all 20 pages.
void BM_PageContainerStep20(benchmark::State& state)
{
    CTree kTree;
    CGUIPageContainer* pk =
        new CGUIPageContainer(kTree.m_pkRoot.get(), 0, 0, 800, 480, static_cast<ObjectHandle_t>(2));
    pk->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    for (int i = 0; i < 20; ++i)
        new CGUIObject(pk, 0, 0, 10, 10, static_cast<ObjectHandle_t>(10 + i));
    kTree.m_pkRoot->UpdateInvalidation();
    pk->SetNormalEasing(CGUIEasing::EASE_OUT_EXPO, 1.0e9f);  // never ends while measured
    pk->ScrollToAnimated(10);
    for (auto _ : state)
    {
        pk->DoAnimate(1.0f);
        kTree.m_pkGfx->ResetInvalidation();
    }
}
BENCHMARK(BM_PageContainerStep20)->Unit(benchmark::kMicrosecond);
}  // namespace
