// Benchmark of the FreeType font back end: glyphs per second for measuring and drawing a 1000-character line, against SDL2_ttf on the same font and text.
#include "FntWrapFreeType.h"
#include "GUIImageData.h"
#include "GUIResourceManager.h"
#include "GfxTestDoubles.h"

#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int ciChars = 1000;

std::string Line()
{
    const std::string kPhrase = "The quick brown fox jumps over the lazy dog, 0123456789! ";
    std::string k;
    while (k.size() < static_cast<size_t>(ciChars))
        k += kPhrase;
    k.resize(ciChars);
    return k;
}

// A graphics wrapper whose glyph blit blends the coverage in the foreground colour into an
// ARGB32 buffer, as a software back end does; everything else is the recording double.
class CBlendingGfxWrap : public CRecordingGfxWrap
{
public:
    // Without bBlend the glyphs are taken and dropped: the cost of the font path alone.
    CBlendingGfxWrap(int iWidth, int iHeight, bool bBlend)
        : m_iWidth(iWidth), m_iHeight(bBlend ? iHeight : 0),
          m_auiPixels(static_cast<size_t>(iWidth) * iHeight, 0xFF000000u)
    {
        SetForegroundColor(0xFFFFFFFFu);
    }

protected:
    void BlitImgExtImpl(const CGUIImageData& kImage, const uB_Value& vX, const uB_Value& vY) override
    {
        const int iX = static_cast<int>(vX);
        const int iY = static_cast<int>(vY);
        const int iW = static_cast<int>(kImage.GetWidth());
        const int iH = static_cast<int>(kImage.GetHeight());
        const int iK0 = iX < 0 ? -iX : 0;
        const int iK1 = iX + iW > m_iWidth ? m_iWidth - iX : iW;
        const int iJ0 = iY < 0 ? -iY : 0;
        const int iJ1 = iY + iH > m_iHeight ? m_iHeight - iY : iH;
        const uB_UByte* pubCoverage = kImage.GetData();
        const uB_UInt uiRB = m_uiColor & 0xFF00FFu;
        const uB_UInt uiG = m_uiColor & 0x00FF00u;
        // Two channels at once in one word; /256 in place of /255, as fast blitters do.
        for (int j = iJ0; j < iJ1; ++j)
        {
            uB_UInt* puiDst = &m_auiPixels[static_cast<size_t>(iY + j) * m_iWidth + iX];
            const uB_UByte* pubSrc = pubCoverage + j * iW;
            for (int k = iK0; k < iK1; ++k)
            {
                const uB_UInt a = pubSrc[k];
                const uB_UInt na = 256 - a;
                const uB_UInt d = puiDst[k];
                const uB_UInt rb = ((uiRB * a + (d & 0xFF00FFu) * na) >> 8) & 0xFF00FFu;
                const uB_UInt g = ((uiG * a + (d & 0x00FF00u) * na) >> 8) & 0x00FF00u;
                puiDst[k] = 0xFF000000u | rb | g;
            }
        }
    }
    using CRecordingGfxWrap::BlitImgExtImpl;

private:
    int m_iWidth;
    int m_iHeight;
    std::vector<uB_UInt> m_auiPixels;
};

// The framework font wrapper on DejaVu Sans at the benchmark's pixel size (font ID 1).
struct FreeTypeSetup
{
    explicit FreeTypeSetup(int iSize, bool bBlend = true) : kGfx(ciChars * iSize, 2 * iSize, bBlend)
    {
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcFont), static_cast<FontResource_t>(1), static_cast<uB_UInt>(iSize), CFntWrap::FNT_NORMAL,
            false);
        CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
        pkFont = &CGUIComponentManager::GetInstance().GetFntWrap();
        pkFont->SetFont(static_cast<FontResource_t>(1));
    }
    ~FreeTypeSetup() { CFntWrap::DeleteInstance(); }

    CBlendingGfxWrap kGfx;
    CFntWrap* pkFont;
};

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
    FreeTypeSetup kSetup(static_cast<int>(kState.range(0)), kState.range(1) != 0);
    const uB_String kText(Line().c_str());
    for (auto _ : kState)
        kSetup.pkFont->Text(0.0f, 0.0f, &kText);
    kState.SetItemsProcessed(kState.iterations() * ciChars);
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
// Second argument 0: the glyphs reach the wrapper, which drops them (no pixels written).
BENCHMARK(BM_FreeType_Text)->Args({16, 1})->Args({32, 1})->Args({16, 0})->Args({32, 0});
BENCHMARK(BM_SDLttf_RenderUTF8_Blended)->Arg(16)->Arg(32);
