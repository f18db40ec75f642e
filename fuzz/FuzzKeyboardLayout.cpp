// Keyboard layout files: the bytes are read as a layout in XML and in the binary format by both
// keyboards' LoadLayout; the on-screen keyboard's keys are measured, and every page is drawn with a
// key held until its sub keys show, through FreeType onto a small memory screen.
#include "Control/GUIKeyboard.h"
#include "Control/GUIOnscreenKeyboard.h"
#include "FuzzGfxSupport.h"
#include "FuzzSupport.h"
#include "GUIResourceManager.h"

#include <memory>

namespace
{
const int ciWidth = 96;
const int ciHeight = 64;

// The screen, the key font and the two keyboards, made once and kept.
struct Services
{
    Services() : m_kScreen(ciWidth, ciHeight, 0xFFFFFFFFu)
    {
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), FNT_KEYBOARD, 9, CFntWrap::FNT_NORMAL, true);
        m_pkOnscreen.reset(new CGUIOnscreenKeyboard(nullptr, 0, 24, ciWidth, 40, static_cast<ObjectHandle_t>(1)));
        m_pkOnscreen->SetAllowSubChars(true);
        m_pkOnscreen->SetUseOverlay(true);
        m_pkButtons.reset(new CGUIKeyboard(nullptr, 0, 0, ciWidth, 40, NO_HANDLE, static_cast<ObjectHandle_t>(2)));
    }
    CFuzzTextScreen m_kScreen;
    std::unique_ptr<CGUIOnscreenKeyboard> m_pkOnscreen;
    std::unique_ptr<CGUIKeyboard> m_pkButtons;
};

// Presses the first key of every line, holds it until its popup is drawn and lets go.
void DrawPages(Services& rk)
{
    CGUIOnscreenKeyboard& rkKbd = *rk.m_pkOnscreen;
    const CGUIOnscreenKeyboardLayout* pkLayout = rkKbd.GetLayout();
    rk.m_kScreen.Clip();
    rkKbd.DoDraw();
    const uB_UInt uiPages = pkLayout != nullptr ? pkLayout->GetNumberOfPages() : 0;
    for (uB_UInt uiPage = 0; uiPage < uiPages && uiPage < 4; ++uiPage)
    {
        rkKbd.SetPageIndex(static_cast<uB_UByte>(uiPage));
        const CGUIOnscreenKeyboardLayout::KeyboardPage_t* pkPage = pkLayout->GetPage(uiPage);
        for (uB_UInt uiLine = 0; uiLine < pkPage->pkLines.GetQuantity() && uiLine < 4; ++uiLine)
        {
            const CGUIRect kRect = pkPage->pkLines[uiLine]->kRect;
            const uB_Value vX = rkKbd.GetAbsXPos() + 1;
            const uB_Value vY = rkKbd.GetAbsYPos() + kRect.GetY1() + kRect.GetHeight() / 2;
            rkKbd.DoButtonDown(vX, vY);
            rk.m_kScreen.Clip();
            rkKbd.DoDraw();
            rkKbd.DoAnimate(1);
            rk.m_kScreen.Clip();
            rkKbd.DoDraw();
            rkKbd.DoDrag(0, -10, vX + 10, vY - 10);
            rk.m_kScreen.Clip();
            rkKbd.DoDraw();
            rkKbd.DoButtonUp(vX + 10, vY - 10);
            if (rkKbd.GetLayout() != pkLayout)
                return;
        }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    static Services s_kServices;
    CFuzzMemoryFile kFile("fuzz.kbd", pubData, tSize);
    for (const char* pcSuffix : {"xml", "bin"})
    {
        const uB_String kSuffix(pcSuffix);
        CGUIResourceFileHandler& rkFiles = CFuzzMemoryFile::Files();
        s_kServices.m_pkButtons->LoadLayout(rkFiles.Open(kFile.Name(), CGUIResourceFileHandler::BUFFERING_DEFAULT),
                                            kSuffix);
        delete s_kServices.m_pkOnscreen->GetLayout();
        s_kServices.m_pkOnscreen->SetLayout(nullptr);
        s_kServices.m_pkOnscreen->LoadLayout(rkFiles.Open(kFile.Name(), CGUIResourceFileHandler::BUFFERING_DEFAULT),
                                             kSuffix);
        DrawPages(s_kServices);
    }
    return 0;
}
