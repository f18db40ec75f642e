// The drawing benchmark as a program: the SDL2 window, the software graphics wrapper and FreeType, then one run.
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIProfiler.h"
#include "GUITrace.h"
#include "GfxEnvSDL2.h"
#include "GfxWrapuDrw.h"
#include "Spindrel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
void Usage()
{
    std::printf(
        "usage: fl_spindrel [--width W] [--height H] [--runs N] [--primitives N] [--texts N] [--blits N]\n"
        "                   [--font FILE]... [--image FILE]... [--summary-font FILE] [--summary-wait S] [--text]\n"
        "Times the drawing tests in an 800 x 480 window unless told otherwise; --text switches the text tests on.\n");
}

// Accepts only a whole decimal number up to 1,000,000: "12x" fails because pcEnd stops at 'x', an
// empty string fails because pcEnd equals pc, and "-1" wraps to the largest unsigned long and is
// caught by the bound.
bool ReadCount(const char* pc, uB_UInt& ruiValue)
{
    char* pcEnd = nullptr;
    const unsigned long ul = std::strtoul(pc, &pcEnd, 10);
    if (pcEnd == pc || *pcEnd != 0 || ul > 1000000ul)
        return false;
    ruiValue = static_cast<uB_UInt>(ul);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    // Defaults used when no option overrides them; the window size matches the 800 x 480 named in
    // the usage text.
    uB_UInt uiWidth = 800, uiHeight = 480, uiRuns = 10, uiPrimitives = 50, uiTexts = 200, uiBlits = 50, uiWait = 0;
    std::vector<std::string> akFonts, akImages;
    std::string kSummaryFont;
    bool bText = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string k = argv[i];
        // Every option except --text needs a following argument, so a value option given last on
        // the line is rejected.
        const bool bHasValue = i + 1 < argc;
        bool bOk = true;
        if (k == "--text")
            bText = true;
        else if (!bHasValue)
            bOk = false;
        else if (k == "--width")
            bOk = ReadCount(argv[++i], uiWidth) && uiWidth > 0;
        else if (k == "--height")
            bOk = ReadCount(argv[++i], uiHeight) && uiHeight > 0;
        else if (k == "--runs")
            bOk = ReadCount(argv[++i], uiRuns);
        else if (k == "--primitives")
            bOk = ReadCount(argv[++i], uiPrimitives);
        else if (k == "--texts")
            bOk = ReadCount(argv[++i], uiTexts);
        else if (k == "--blits")
            bOk = ReadCount(argv[++i], uiBlits);
        else if (k == "--summary-wait")
            bOk = ReadCount(argv[++i], uiWait);
        else if (k == "--font")
            akFonts.push_back(argv[++i]);
        else if (k == "--image")
            akImages.push_back(argv[++i]);
        else if (k == "--summary-font")
            kSummaryFont = argv[++i];
        else
            bOk = false;
        // The first bad or unknown argument prints the usage and ends the program with status 2,
        // before any window is made.
        if (!bOk)
        {
            Usage();
            return 2;
        }
    }

    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Tracing to stdout is set up before the window, so failures during creation can be reported.
    rkManager.GetTrace().CreateStdOutTrace();
    // A failed window ends with status 1 while nothing has been created yet.
    if (!CGfxEnvSDL2::CreateInstance(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, uiWidth, uiHeight, 1, false))
    {
        std::fprintf(stderr, "fl_spindrel: no SDL2 window\n");
        return 1;
    }
    CGfxWrapuDrw* pkWrap = new CGfxWrapuDrw(&rkManager.GetGfxEnv());
    pkWrap->CreateScreen();
    // When the font wrapper fails, the graphics wrapper and then the environment are deleted
    // before returning status 1, the reverse of their creation.
    if (!CFntWrapFreeType::CreateInstance(0x100000, 10, 10))
    {
        std::fprintf(stderr, "fl_spindrel: no FreeType font wrapper\n");
        rkManager.DeleteGfxWrap();
        rkManager.DeleteGfxEnv();
        return 1;
    }

    {
        // The benchmark lives in its own block so its destructor runs before the profiler, input
        // media and wrappers are deleted below.
        CSpindrel kBench(uiWidth, uiHeight, 0, 0, nullptr);
        kBench.SetNumberOfRuns(uiRuns);
        kBench.SetNumberOfPrimitives(uiPrimitives);
        kBench.SetNumberOfTexts(uiTexts);
        kBench.SetNumberOfBlits(uiBlits);
        kBench.SetSummaryWaitTime(uiWait);
        // The single --text flag switches the single, medium and long text tests on or off
        // together.
        kBench.SetTextSingle(bText);
        kBench.SetTextMedium(bText);
        kBench.SetTextLong(bText);
        for (const std::string& k : akFonts)
            kBench.AddTestFont(uB_String(k.c_str()));
        for (const std::string& k : akImages)
            kBench.AddTestImage(uB_String(k.c_str()));
        // The summary font is set only when one was given; otherwise the benchmark keeps its own
        // choice.
        if (!kSummaryFont.empty())
            kBench.SetFontForSummary(uB_String(kSummaryFont.c_str()));
        kBench.Run();
    }

    // The benchmark leaves its input media registered; the program that made the wrappers ends them.
    CGUIProfiler::DeleteInstance();
    rkManager.DeleteInputMedia();
    // The font wrapper is deleted before the graphics wrapper, and the environment last, mirroring
    // the order of creation.
    CFntWrap::DeleteInstance();
    rkManager.DeleteGfxWrap();
    rkManager.DeleteGfxEnv();
    return 0;
}
