// Benchmark of the text block: laying out and printing a 1000-character paragraph of DejaVu Sans 16 px wrapped at 400 pixels into an 800 x 480 ARGB32 screen, against SDL2_ttf's wrapped rendering plus the blit of its surface.
#include "Control/GUIText.h"
#include "FntWrapFreeType.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "BenchScreen.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Benchmarks text layout and printing against SDL_ttf on the same paragraph, font and wrap width.
// TextSetup builds the shared fixture: the screen, the FreeType font engine, the registered font,
// a root, a holder and the text. Its destructor frees the text and root before deleting the font
// engine. BM_Text_AdaptText times layout alone, BM_Text_PrintText times printing without
// invalidating, and BM_Text_AdaptAndPrint times both after checking that the paragraph fits. The
// SDL case sets up and tears down its own font and screen.
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int ciChars = 1000;
const int ciSize = 16;
const int ciWrap = 400;
// Handle under which the font is registered and then selected on the text.
const FontResource_t ceFont = static_cast<FontResource_t>(1);

// Both engines get the same text, so the items-per-second figures compare directly.
std::string Paragraph() { return PhraseText(ciChars); }

class CBenchRoot : public CGUI
{
public:
    CBenchRoot() : CGUI(0.0f, 0.0f, ciScreenWidth, ciScreenHeight, static_cast<ObjectHandle_t>(1)) {}
};

// A text whose layout the benchmark can mark out of date.
class CBenchText : public CGUIText
{
public:
    using CGUIText::CGUIText;
    // Lets the loops force a fresh layout on the next AdaptText or PrintText.
    void Invalidate() { MarkLayout(); }
};

// The screen, FreeType on DejaVu Sans 16 px, a root and a holder at the top left with the
// paragraph in a box 400 wide and tall enough for all its lines.
struct TextSetup
{
    TextSetup() : kScreen(true)
    {
        // The font engine is created before any font is registered and is deleted only in the
        // destructor.
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcFont), ceFont, ciSize, CFntWrap::FNT_NORMAL, false);
        pkRoot.reset(new CBenchRoot());
        pkHolder = new CGUIObject(pkRoot.get(), 0, 0, ciScreenWidth, ciScreenHeight, static_cast<ObjectHandle_t>(2));
        pkRoot->UpdateInvalidation();
        pkText.reset(new CBenchText(pkHolder, uB_String(Paragraph().c_str()), 0, 0, false));
        pkText->SetFont(ceFont);
        pkText->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        pkText->SetTextWidth(ciWrap);
        pkText->SetTextHeight(ciScreenHeight);
    }
    ~TextSetup()
    {
        // The text and root are freed first, so nothing uses the font engine after DeleteInstance.
        pkText.reset();
        pkRoot.reset();
        CFntWrap::DeleteInstance();
    }

    ScreenSetup kScreen;
    std::unique_ptr<CBenchRoot> pkRoot;
    CGUIObject* pkHolder = nullptr;
    std::unique_ptr<CBenchText> pkText;
};

void BM_Text_AdaptText(benchmark::State& kState)
{
    TextSetup kSetup;
    for (auto _ : kState)
    {
        // Marking the layout stale first makes every iteration redo the whole layout.
        kSetup.pkText->Invalidate();
        kSetup.pkText->AdaptText();
        // DoNotOptimize keeps the result live so the call is not optimised away.
        benchmark::DoNotOptimize(kSetup.pkText->GetLines().size());
    }
    // Items are characters, so 200 iterations count as 200000 characters.
    kState.SetItemsProcessed(kState.iterations() * ciChars);
    kState.counters["lines"] = static_cast<double>(kSetup.pkText->GetNumberOfLines());
}

void BM_Text_AdaptAndPrint(benchmark::State& kState)
{
    TextSetup kSetup;
    kSetup.pkText->PrintText();
    uB_Value w = 0, h = 0;
    kSetup.pkText->GetRequiredTextSpace(w, h);
    // Timing is skipped if nothing was painted, the text needs more than 480 pixels, or it was
    // cut.
    if (kSetup.kScreen.Painted() == 0 || h > ciScreenHeight || kSetup.pkText->IsTextCut())
    {
        kState.SkipWithError("the paragraph was not drawn whole");
        return;
    }
    for (auto _ : kState)
    {
        kSetup.pkText->Invalidate();
        // Unlike BM_Text_PrintText, each iteration lays out again before printing.
        kSetup.pkText->PrintText();
    }
    kState.SetItemsProcessed(kState.iterations() * ciChars);
}

void BM_Text_PrintText(benchmark::State& kState)
{
    TextSetup kSetup;
    // The first print is made before the loop, so the loop times printing without invalidating.
    kSetup.pkText->PrintText();
    for (auto _ : kState)
        kSetup.pkText->PrintText();
    kState.SetItemsProcessed(kState.iterations() * ciChars);
}

void BM_SDLttf_RenderBlendedWrapped_Blit(benchmark::State& kState)
{
    if (TTF_Init() != 0)
        std::abort();
    TTF_Font* pkFont = TTF_OpenFont(cpcFont, ciSize);
    SDL_Surface* pkScreen = SDL_CreateRGBSurfaceWithFormat(0, ciScreenWidth, ciScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pkFont == nullptr || pkScreen == nullptr)
        std::abort();
    const std::string kText = Paragraph();
    const SDL_Color kWhite = {255, 255, 255, 255};
    for (auto _ : kState)
    {
        // Rendering, blitting and freeing the surface are all inside the timed loop.
        SDL_Surface* pkSurface = TTF_RenderUTF8_Blended_Wrapped(pkFont, kText.c_str(), kWhite, ciWrap);
        SDL_BlitSurface(pkSurface, nullptr, pkScreen, nullptr);
        SDL_FreeSurface(pkSurface);
    }
    kState.SetItemsProcessed(kState.iterations() * ciChars);
    SDL_FreeSurface(pkScreen);
    TTF_CloseFont(pkFont);
    TTF_Quit();
}
}  // namespace

BENCHMARK(BM_Text_AdaptText);
BENCHMARK(BM_Text_PrintText);
BENCHMARK(BM_Text_AdaptAndPrint);
BENCHMARK(BM_SDLttf_RenderBlendedWrapped_Blit);
