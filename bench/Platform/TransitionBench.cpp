// One full-screen transition frame at 800 x 480: a cross-fade halfway, both dialogs drawn from their snapshot planes with their alpha onto the ARGB32 screen through the back end, against one plain opaque full-screen blit.
#include "BenchScreen.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "Transition/GUITransitionBlend.h"
#include "uDrw_BitmapARGB32.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
class CBenchRoot : public CGUI
{
public:
    CBenchRoot() : CGUI(0.0f, 0.0f, ciScreenWidth, ciScreenHeight, static_cast<ObjectHandle_t>(1)) {}
};

// A dialog of seeded stripes, so that its snapshot is not one colour.
class CStripedDialog : public CGUIObject
{
public:
    CStripedDialog(CGUICompositeObject* pkParent, int iID, uB_UInt uiSeed)
        : CGUIObject(pkParent, 0.0f, 0.0f, ciScreenWidth, ciScreenHeight, static_cast<ObjectHandle_t>(iID)), m_uiSeed(uiSeed)
    {
    }
    uB_Bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        uB_UInt ui = m_uiSeed;
        for (int y = 0; y < ciScreenHeight; y += 16)
        {
            ui ^= ui << 13;
            ui ^= ui >> 17;
            ui ^= ui << 5;
            rkGfx.SetForegroundColor(0xFF000000u | (ui & 0x00FFFFFFu));
            rkGfx.FilledRect(CGUIRect(0.0f, static_cast<uB_Value>(y), ciScreenWidth, static_cast<uB_Value>(y + 16)));
        }
        return true;
    }

private:
    uB_UInt m_uiSeed;
};

// The redraw of one frame of a BLEND_ONLY cross-fade at progress 0.5: the whole screen
// invalidated, the root walks its children, the source's and the destination's planes are
// blitted with alpha 127 each.
void BM_BlendFrameHalfway(benchmark::State& state)
{
    ScreenSetup kScreen(true);
    std::unique_ptr<CBenchRoot> pkRoot(new CBenchRoot());
    CStripedDialog* pkSource = new CStripedDialog(pkRoot.get(), 10, 0x9E3779B9u);
    CStripedDialog* pkDest = new CStripedDialog(pkRoot.get(), 11, 0x7F4A7C15u);
    std::unique_ptr<CGUITransitionBlend> pkBlend(
        new CGUITransitionBlend(1000, CGUITransitionBlend::BLEND_ONLY, CGUIEasing::EASE_LINEAR, false));
    pkBlend->StartTransition(pkSource, pkDest, false);
    pkBlend->UpdateTransition(0.5f);
    for (auto _ : state)
    {
        kScreen.kGfx.InvalidateRect(0.0f, 0.0f, ciScreenWidth, ciScreenHeight);
        kScreen.kGfx.RedrawGUI();
        benchmark::ClobberMemory();
    }
    if (kScreen.Painted() == 0)
        state.SkipWithError("nothing was drawn");
    pkBlend.reset();
    pkRoot.reset();
    state.SetItemsProcessed(state.iterations() * ciScreenWidth * ciScreenHeight);
}

// The peer: full-screen ARGB32 blits through the graphics library.
// uiAlpha 255: the opaque copy; below, the same blit mixed at that alpha, done twice as the
// frame draws two planes (what bounds the frame).
void BM_PlainFullScreenBlit(benchmark::State& state)
{
    const uB_UByte ubAlpha = static_cast<uB_UByte>(state.range(0));
    const int iBlits = ubAlpha == 255 ? 1 : 2;
    std::vector<uint32_t> kSrc(static_cast<size_t>(ciScreenWidth) * ciScreenHeight);
    std::vector<uint32_t> kDst(kSrc.size(), 0xFF000000u);
    uint32_t ui = 0x9E3779B9u;
    for (uint32_t& p : kSrc)
    {
        ui ^= ui << 13;
        ui ^= ui >> 17;
        ui ^= ui << 5;
        p = ui | 0xFF000000u;
    }
    uDrw_BitmapARGB32 kSource(nullptr, ciScreenWidth, ciScreenHeight, uDrw::BBT_RAM, kSrc.data());
    uDrw_BitmapARGB32 kDest(nullptr, ciScreenWidth, ciScreenHeight, uDrw::BBT_RAM, kDst.data());
    for (auto _ : state)
    {
        for (int i = 0; i < iBlits; ++i)
            kDest.Blit(&kSource, ciScreenWidth, ciScreenHeight, 0, 0, 0, 0, 0, ubAlpha, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * ciScreenWidth * ciScreenHeight);
}
}  // namespace

BENCHMARK(BM_BlendFrameHalfway)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFullScreenBlit)->Arg(255)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFullScreenBlit)->Arg(127)->Unit(benchmark::kMicrosecond);
