// One full-screen redraw and present at 800 x 480 through the back end and the SDL2 environment (offscreen), split into drawing and presenting, with 1, 10 and 100 invalidated rectangles, and a frame of one button; SDL's own upload and present as the peer.
#include "sdl/SDLOffscreen.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "uPic_Bitmap.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace
{
typedef std::chrono::steady_clock Clock;
typedef CGUICommonEnums E;

const int ciWidth = 800, ciHeight = 480;
const ImageResource_t ceIcon = static_cast<ImageResource_t>(1);
const ImageResource_t cePhoto = static_cast<ImageResource_t>(2);

// Seeded pixels.
std::vector<uint32_t> Seeded(size_t tCount, uint32_t uiAlphaMask, uint32_t uiSeed)
{
    std::vector<uint32_t> k(tCount);
    for (uint32_t& p : k)
    {
        uiSeed ^= uiSeed << 13;
        uiSeed ^= uiSeed >> 17;
        uiSeed ^= uiSeed << 5;
        p = (uiSeed & 0x00FFFFFFu) | ((uiSeed & uiAlphaMask) | 0x40000000u);
    }
    return k;
}

// A screen of a GUI: a photo stretched over the background, a 4 x 3 grid of opaque buttons,
// each with an icon of 48 x 48 translucent pixels. Every object that meets the invalidated
// rectangle draws itself clipped to it, as the object tree does. The refreshes are timed.
class CBenchWrap : public CGfxWrapuDrw
{
public:
    explicit CBenchWrap(CGfxEnv* pkEnv) : CGfxWrapuDrw(pkEnv) {}
    using CGfxWrap::LoadImg;
    Clock::duration m_kPresent{};

protected:
    void StartHandleDraw(const CGUIRect& kRect) override
    {
        const CGUIRect kScreen(0, 0, ciWidth, ciHeight);
        SetCliprect(kScreen);
        BlitImgExt(cePhoto, 0, 0, ciWidth, ciHeight, true, 255);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
            {
                const CGUIRect kButton(40.0f + c * 190.0f, 60.0f + r * 140.0f, 200.0f + c * 190.0f, 160.0f + r * 140.0f);
                if (!kButton.Overlaps(kRect))
                    continue;
                SetCliprect(kButton);
                SetForegroundColor(0xFF000000u | (0x203040u * static_cast<uint32_t>(r * 4 + c + 1)));
                FilledRect(kButton);
                BlitImg(ceIcon, kButton.GetX1() + 10.0f, kButton.GetY1() + 26.0f);
            }
    }
    uB_Bool Refresh(RefreshCall_t eCall) override
    {
        const Clock::time_point kStart = Clock::now();
        const uB_Bool bResult = CGfxWrapuDrw::Refresh(eCall);
        m_kPresent += Clock::now() - kStart;
        return bResult;
    }
};

// The screen split into state.range(0) disjoint rectangles: 1, 10 strips, or a 10 x 10 grid.
std::vector<CGUIRect> Rectangles(int iCount)
{
    std::vector<CGUIRect> k;
    const int iColumns = iCount >= 100 ? 10 : 1;
    const int iRows = iCount / iColumns;
    const float vW = static_cast<float>(ciWidth) / iColumns, vH = static_cast<float>(ciHeight) / iRows;
    for (int r = 0; r < iRows; ++r)
        for (int c = 0; c < iColumns; ++c)
            k.push_back(CGUIRect(c * vW, r * vH, (c + 1) * vW, (r + 1) * vH));
    return k;
}

void RunRedraw(benchmark::State& state, const std::vector<CGUIRect>& kRects)
{
    UseOffscreenSDL();
    CGfxEnvSDL2 kEnv(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, ciWidth, ciHeight, false);
    if (kEnv.GetFrameBuffers() == nullptr)
    {
        state.SkipWithError("no SDL frame buffer");
        return;
    }
    std::vector<uint32_t> kIcon = Seeded(48 * 48, 0xFF000000u, 0x1234567u);
    std::vector<uint32_t> kPhoto = Seeded(320 * 200, 0u, 0x89ABCDEu);
    for (uint32_t& p : kPhoto)
        p |= 0xFF000000u;
    {
        CBenchWrap kWrap(&kEnv);
        kWrap.CreateScreen();
        kWrap.LoadImg(kIcon.data(), 48, 48, E::ARGB_8888, ceIcon);
        kWrap.LoadImg(kPhoto.data(), 320, 200, E::ARGB_8888, cePhoto);
        // The photo is opaque: let it take the plain stretch as a decoded photo would.
        kWrap.GetImage(cePhoto)->m_pkBitmap->Lock();
        kWrap.GetImage(cePhoto)->m_pkBitmap->Unlock(0, 0, 0, 0);

        // One frame first: the timings only count when the scene is really drawn.
        kWrap.InvalidateRect(CGUIRect(0, 0, ciWidth, ciHeight));
        kWrap.RedrawGUI();
        const uint32_t* puiFrame = static_cast<const uint32_t*>(kEnv.GetFrameBuffers()[0]);
        if (puiFrame[5 * ciWidth + 5] == 0 || puiFrame[70 * ciWidth + 45] != 0xFF203040u)
        {
            state.SkipWithError("the scene was not drawn");
            return;
        }

        Clock::duration kTotal{};
        kWrap.m_kPresent = Clock::duration{};
        for (auto _ : state)
        {
            const Clock::time_point kStart = Clock::now();
            for (const CGUIRect& k : kRects)
                kWrap.InvalidateRect(k);
            kWrap.RedrawGUI();
            kTotal += Clock::now() - kStart;
        }
        const double dTotal = std::chrono::duration<double, std::milli>(kTotal).count();
        const double dPresent = std::chrono::duration<double, std::milli>(kWrap.m_kPresent).count();
        state.counters["draw_ms"] = benchmark::Counter(dTotal - dPresent, benchmark::Counter::kAvgIterations);
        state.counters["present_ms"] = benchmark::Counter(dPresent, benchmark::Counter::kAvgIterations);
        state.counters["rects"] = static_cast<double>(kRects.size());
    }
}

void BM_RedrawAndPresent(benchmark::State& state) { RunRedraw(state, Rectangles(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_RedrawAndPresent)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A frame that changes one button: drawing and presenting cost in proportion to the button.
void BM_RedrawOneButton(benchmark::State& state) { RunRedraw(state, {CGUIRect(230.0f, 200.0f, 390.0f, 300.0f)}); }
BENCHMARK(BM_RedrawOneButton)->Unit(benchmark::kMillisecond);

// The SDL part of the present alone: the upload of an 800 x 480 buffer into the streaming texture,
// copy and present, which the environment's EndOfRefresh also does.
void BM_SDLUploadAndPresent(benchmark::State& state)
{
    UseOffscreenSDL();
    CGfxEnvSDL2 kEnv(CGfxEnv::SM_FRAMEBUFFER, E::ARGB_8888, ciWidth, ciHeight, false);
    if (kEnv.GetFrameBuffers() == nullptr)
    {
        state.SkipWithError("no SDL frame buffer");
        return;
    }
    for (auto _ : state)
        kEnv.EndOfRefresh();
}
BENCHMARK(BM_SDLUploadAndPresent)->Unit(benchmark::kMillisecond);
}  // namespace
