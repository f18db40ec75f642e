// Benchmark of the OpenGL font wrapper on Mesa's software renderer: strings per second for a cached 100-character string against the FreeType wrapper on the software back end, and glyphs per second for a cold atlas fill against plain FreeType rendering of the same glyphs.
#include "BenchScreen.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapGL.h"
#include "Haverlok.h"
#include "Sarnebrook.h"
#include "XServer.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <vector>

namespace
{
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const FontResource_t ceFont = static_cast<FontResource_t>(1);
const int ciSize = 16;
const int ciChars = 100;
const size_t ctColdGlyphs = 3000;

// The window with its context, made once by main: a context is dearer than what is measured.
CGfxEnvSDL2* g_pkWindow = nullptr;

CGfxEnvSDL2* Window()
{
    return g_pkWindow;
}

void RegisterFont()
{
    CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
        uB_String(cpcFont), ceFont, static_cast<uB_UInt>(ciSize), CFntWrap::FNT_NORMAL, false);
}

// The OpenGL wrapper and font wrapper, DejaVu Sans loaded and current; null members when there
// is no OpenGL window.
struct GLSetup
{
    GLSetup()
    {
        CGfxEnvSDL2* pkEnv = Window();
        if (pkEnv == nullptr || !pkEnv->IsCreated())
            return;
        pkGfx.reset(new CGfxWrapGL(pkEnv, ciScreenWidth, ciScreenHeight));
        if (!pkGfx->IsReady())
            return;
        CHaverlok::CreateInstance(0, 10, 10);
        RegisterFont();
        pkFont = &dynamic_cast<CHaverlok&>(CGUIComponentManager::GetInstance().GetFntWrap());
        pkFont->LoadFont(ceFont);
        pkFont->SetFont(ceFont);
        pkGfx->SetForegroundColor(0xFFFFFFFFu);
    }
    ~GLSetup()
    {
        CFntWrap::DeleteInstance();
        pkGfx.reset();
        CGUIResourceManager::DeleteInstance();
    }
    std::unique_ptr<CGfxWrapGL> pkGfx;
    CHaverlok* pkFont = nullptr;
};

// The codes of the first ctColdGlyphs characters DejaVu Sans has, from U+0021 on.
std::vector<unsigned int> ColdCodes()
{
    std::vector<unsigned int> aui;
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    FT_Init_FreeType(&pkLibrary);
    if (FT_New_Face(pkLibrary, cpcFont, 0, &pkFace) == 0)
    {
        for (unsigned int c = 0x21; c < 0x10000 && aui.size() < ctColdGlyphs; ++c)
            if (FT_Get_Char_Index(pkFace, c) != 0)
                aui.push_back(c);
        FT_Done_Face(pkFace);
    }
    FT_Done_FreeType(pkLibrary);
    return aui;
}

void BM_GL_Haverlok_Text(benchmark::State& kState)
{
    GLSetup kSetup;
    if (kSetup.pkFont == nullptr)
    {
        kState.SkipWithError("no OpenGL window");
        return;
    }
    const uB_String kText(PhraseText(ciChars).c_str());
    // The glyphs go into the atlas once; the loop draws from it.
    kSetup.pkFont->Text(0.0f, 100.0f, &kText);
    glFinish();
    for (auto _ : kState)
    {
        kSetup.pkFont->Text(0.0f, 100.0f, &kText);
        // The software renderer draws on its own threads: a string counts when it is on the screen.
        glFinish();
    }
    kState.SetItemsProcessed(kState.iterations());
    kState.counters["glyphs/s"] =
        benchmark::Counter(static_cast<double>(kState.iterations()) * ciChars, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GL_Haverlok_Text)->Unit(benchmark::kMicrosecond);

void BM_uDrw_FreeType_Text(benchmark::State& kState)
{
    ScreenSetup kScreen(true);
    CFntWrapFreeType::CreateInstance(0x100000, 10, 10);
    RegisterFont();
    CFntWrap& rkFont = CGUIComponentManager::GetInstance().GetFntWrap();
    rkFont.SetFont(ceFont);
    const uB_String kText(PhraseText(ciChars).c_str());
    rkFont.Text(0.0f, 100.0f, &kText);
    for (auto _ : kState)
        rkFont.Text(0.0f, 100.0f, &kText);
    kState.SetItemsProcessed(kState.iterations());
    kState.counters["glyphs/s"] =
        benchmark::Counter(static_cast<double>(kState.iterations()) * ciChars, benchmark::Counter::kIsRate);
    CFntWrap::DeleteInstance();
    CGUIResourceManager::DeleteInstance();
}
BENCHMARK(BM_uDrw_FreeType_Text)->Unit(benchmark::kMicrosecond);

// A fresh atlas per iteration, filled with the glyphs one lookup at a time.
void BM_GL_Sarnebrook_ColdFill(benchmark::State& kState)
{
    GLSetup kSetup;
    if (kSetup.pkFont == nullptr)
    {
        kState.SkipWithError("no OpenGL window");
        return;
    }
    const std::vector<unsigned int> auiCodes = ColdCodes();
    FT_Library pkLibrary = nullptr;
    FT_Init_FreeType(&pkLibrary);
    for (auto _ : kState)
    {
        CSarnebrook kAtlas(ceFont, static_cast<uB_UInt>(kState.range(0)), pkLibrary);
        for (unsigned int c : auiCodes)
            benchmark::DoNotOptimize(kAtlas.GetChar(c));
        glFinish();
        kState.counters["height"] = static_cast<double>(kAtlas.GetTextureHeight());
    }
    FT_Done_FreeType(pkLibrary);
    kState.SetItemsProcessed(kState.iterations() * static_cast<int64_t>(auiCodes.size()));
}
BENCHMARK(BM_GL_Sarnebrook_ColdFill)->Arg(0)->Arg(64)->Unit(benchmark::kMillisecond);

// The same glyphs rendered by FreeType alone, as the atlas asks for them.
void BM_FreeType_Render(benchmark::State& kState)
{
    const std::vector<unsigned int> auiCodes = ColdCodes();
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    FT_Init_FreeType(&pkLibrary);
    FT_New_Face(pkLibrary, cpcFont, 0, &pkFace);
    FT_Set_Char_Size(pkFace, 0, ciSize * 64, 72, 72);
    for (auto _ : kState)
        for (unsigned int c : auiCodes)
        {
            FT_Load_Char(pkFace, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP);
            benchmark::DoNotOptimize(pkFace->glyph->bitmap.buffer);
        }
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
    kState.SetItemsProcessed(kState.iterations() * static_cast<int64_t>(auiCodes.size()));
}
BENCHMARK(BM_FreeType_Render)->Unit(benchmark::kMillisecond);
}  // namespace

// The X server outlives the window: an Xvfb of our own when DISPLAY names none.
int main(int iArgc, char** apcArgv)
{
    benchmark::Initialize(&iArgc, apcArgv);
    CXServer kServer;
    if (kServer.Ready())
        g_pkWindow =
            new CGfxEnvSDL2(CGfxEnv::SM_OPENGL, CGUICommonEnums::ARGB_8888, ciScreenWidth, ciScreenHeight, false);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_pkWindow;
    g_pkWindow = nullptr;
    return 0;
}
