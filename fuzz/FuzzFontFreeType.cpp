// Font files through the FreeType back end: the input is registered as a font, which is loaded,
// made current, measured and drawn into a small memory screen, as the text controls do.
#include "FntWrapFreeType.h"
#include "FreeTypeEnv.h"
#include "FuzzGfxSupport.h"
#include "FuzzSupport.h"
#include "GUIResourceManager.h"

#include <memory>
#include <vector>

namespace
{
const int ciWidth = 96;
const int ciHeight = 64;

// Letters of the seed fonts, a space, Latin-1 and characters beyond it.
const uB_UTF16 ausText[] = {'A', 'g', ' ', 'W', 'y', '0', '1', 'i', 0xC9, 0xFF, 0x20AC, 0x0627, 0xFFFD};

void Exercise(CFntWrap& rkFont, FontResource_t eID, CGUICommonEnums::Rotation_t eRotation)
{
    const uB_String kText(ausText, static_cast<uB_UInt>(sizeof(ausText) / sizeof(ausText[0])));
    rkFont.LoadFont(eID);
    rkFont.SetFont(eID);
    rkFont.SetRotation(eRotation);
    uB_Value vWidth = 0.0f;
    uB_Value vHeight = 0.0f;
    rkFont.RequiredSpace(&kText, vWidth, vHeight);
    rkFont.Text(8.0f, 8.0f, &kText);
    CFntWrap::GlyphMetrics_t kMetrics = {0.0f, 0.0f};
    rkFont.GetGlyphMetrics('A', kMetrics);
    rkFont.GetGlyphMetrics(static_cast<uB_Char>(0xE9), kMetrics);
    uB_UInt uiFit = 0;
    rkFont.FittingNumChars(&kText, 40.0f, uiFit, false);
    rkFont.SetRotation(CGUICommonEnums::RO_0);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pubData, size_t tSize)
{
    QuietTrace();
    static CFuzzTextScreen s_kScreen(ciWidth, ciHeight, 0xFF000000u);
    s_kScreen.Clip();
    CFuzzMemoryFile kFile("fuzz/font.ttf", pubData, tSize);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    CFntWrap& rkFont = CGUIComponentManager::GetInstance().GetFntWrap();
    const FontResource_t eNormal = static_cast<FontResource_t>(1);
    const FontResource_t eStyled = static_cast<FontResource_t>(2);
    // One face at a common size, and the file again in another style at 8 pixels (the bitmap seed's strike), drawn
    // turned and with the fake bold and italic, whose shear goes through FreeType's transform.
    rkResources.RegisterFontResource(kFile.Name(), eNormal, 16, CFntWrap::FNT_NORMAL, false);
    rkResources.RegisterFontResource(kFile.Name(), eStyled, 8,
                                     static_cast<CFntWrap::GUIFont_t>(CFntWrap::FNT_BOLD | CFntWrap::FNT_ITALIC), false);
    Exercise(rkFont, eNormal, CGUICommonEnums::RO_0);
    CFreeTypeEnv::SetFakeBoldAndItalic(true);
    Exercise(rkFont, eStyled, CGUICommonEnums::RO_90);
    CFreeTypeEnv::SetFakeBoldAndItalic(false);
    rkFont.SetFont(DUMMY_FONT);
    rkFont.UnloadFont(eStyled);
    rkFont.UnloadFont(eNormal);
    return 0;
}
