// Benchmark of the FreeType font back end: glyphs per second for measuring a 1000-character line and drawing it through the software graphics back end into an 800 x 480 ARGB32 screen, against SDL2_ttf on the same font and text.
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "BenchScreen.h"

#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int ciChars = 1000;

std::string Line() { return PhraseText(ciChars); }

// The framework font wrapper on DejaVu Sans at the benchmark's pixel size (font ID 1), drawing
// through the software back end.
struct FreeTypeSetup
{
    explicit FreeTypeSetup(int iSize, bool bBlend = true) : kScreen(bBlend)
    {
        // The wrapper first: a registration hands the font to the wrapper that is there.
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcFont), static_cast<FontResource_t>(1), static_cast<uB_UInt>(iSize), CFntWrap::FNT_NORMAL,
            false);
        pkFont = &CGUIComponentManager::GetInstance().GetFntWrap();
        pkFont->SetFont(static_cast<FontResource_t>(1));
    }
    ~FreeTypeSetup() { CFntWrap::DeleteInstance(); }

    ScreenSetup kScreen;
    CFntWrap* pkFont;
};

// One row of the line as the screen shows it.
struct Row_t
{
    uB_String kText;
    uB_Value vY;
};

// The line cut into rows no wider than the screen, stacked down it and starting at the top again
// when it is full: every glyph lands inside the screen and is blended, none is clipped away.
std::vector<Row_t> Rows(CFntWrap& rkFont, const std::string& kLine)
{
    std::vector<Row_t> akRows;
    uB_Value vRowHeight = 0.0f;
    size_t tStart = 0;
    int iRow = 0;
    while (tStart < kLine.size())
    {
        size_t tLength = 1;
        while (tStart + tLength < kLine.size())
        {
            const uB_String kLonger(kLine.substr(tStart, tLength + 1).c_str());
            uB_Value vWidth = 0.0f;
            uB_Value vHeight = 0.0f;
            rkFont.RequiredSpace(&kLonger, vWidth, vHeight);
            vRowHeight = vHeight;
            if (vWidth > static_cast<uB_Value>(ciScreenWidth))
                break;
            ++tLength;
        }
        const int iRowsPerScreen = vRowHeight > 0.0f ? static_cast<int>(ciScreenHeight / vRowHeight) : 1;
        akRows.push_back({uB_String(kLine.substr(tStart, tLength).c_str()),
                          static_cast<uB_Value>(iRow % iRowsPerScreen) * vRowHeight});
        tStart += tLength;
        ++iRow;
    }
    return akRows;
}

void BM_FreeType_RequiredSpace(benchmark::State& kState)
{
    FreeTypeSetup kSetup(static_cast<int>(kState.range(0)));
    const uB_String kText(Line().c_str());
    for (auto _ : kState)
    {
        uB_Value vWidth = 0.0f;
        uB_Value vHeight = 0.0f;
        kSetup.pkFont->RequiredSpace(&kText, vWidth, vHeight);
        benchmark::DoNotOptimize(vWidth);
    }
    kState.SetItemsProcessed(kState.iterations() * ciChars);
}

void BM_FreeType_Text(benchmark::State& kState)
{
    const bool bBlend = kState.range(1) != 0;
    FreeTypeSetup kSetup(static_cast<int>(kState.range(0)), bBlend);
    const std::vector<Row_t> akRows = Rows(*kSetup.pkFont, Line());
    // One pass first: the timings only count when the glyphs really reach the screen (or,
    // without blending, really do not).
    for (const Row_t& k : akRows)
        kSetup.pkFont->Text(0.0f, k.vY, &k.kText);
    if ((kSetup.kScreen.Painted() != 0) != bBlend)
    {
        kState.SkipWithError(bBlend ? "no glyph was drawn" : "glyphs were drawn outside the clip");
        return;
    }
    for (auto _ : kState)
        for (const Row_t& k : akRows)
            kSetup.pkFont->Text(0.0f, k.vY, &k.kText);
    kState.SetItemsProcessed(kState.iterations() * ciChars);
    kState.counters["rows"] = static_cast<double>(akRows.size());
}

struct SDLttfSetup
{
    explicit SDLttfSetup(int iSize)
    {
        if (TTF_Init() != 0)
            std::abort();
        pkFont = TTF_OpenFont(cpcFont, iSize);
        if (pkFont == nullptr)
            std::abort();
    }
    ~SDLttfSetup()
    {
        TTF_CloseFont(pkFont);
        TTF_Quit();
    }
    TTF_Font* pkFont;
};

void BM_SDLttf_SizeUTF8(benchmark::State& kState)
{
    SDLttfSetup kSetup(static_cast<int>(kState.range(0)));
    const std::string kText = Line();
    for (auto _ : kState)
    {
        int iWidth = 0;
        int iHeight = 0;
        TTF_SizeUTF8(kSetup.pkFont, kText.c_str(), &iWidth, &iHeight);
        benchmark::DoNotOptimize(iWidth);
    }
    kState.SetItemsProcessed(kState.iterations() * ciChars);
}

void BM_SDLttf_RenderUTF8_Blended(benchmark::State& kState)
{
    SDLttfSetup kSetup(static_cast<int>(kState.range(0)));
    const std::string kText = Line();
    const SDL_Color kWhite = {255, 255, 255, 255};
    for (auto _ : kState)
    {
        SDL_Surface* pkSurface = TTF_RenderUTF8_Blended(kSetup.pkFont, kText.c_str(), kWhite);
        benchmark::DoNotOptimize(pkSurface);
        SDL_FreeSurface(pkSurface);
    }
    kState.SetItemsProcessed(kState.iterations() * ciChars);
}
}  // namespace

BENCHMARK(BM_FreeType_RequiredSpace)->Arg(16)->Arg(32);
BENCHMARK(BM_SDLttf_SizeUTF8)->Arg(16)->Arg(32);
// Second argument 0: the glyphs reach the back end, whose empty clip drops them (no pixels written).
BENCHMARK(BM_FreeType_Text)->Args({16, 1})->Args({32, 1})->Args({16, 0})->Args({32, 0});
BENCHMARK(BM_SDLttf_RenderUTF8_Blended)->Arg(16)->Arg(32);
