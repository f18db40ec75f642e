// Large text through the FreeType back end, drawn by the software graphics wrapper into a memory ARGB32 screen and checked pixel by pixel against FreeType's own rendering.
#include "Control/MemoryScreenSupport.h"
#include "FreeTypeEnv.h"
#include "uDrw_PixelTypes.h"
#include "uDrw_SpanOps.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <random>
#include <string>
#include <vector>

namespace
{
const int ciWidth = 1100;
const int ciHeight = 380;
const uB_UInt cuiBlack = 0xFF000000u;
const uB_UInt cuiWhite = 0xFFFFFFFFu;

// A glyph as FreeType renders it on its own: pen advance, bearings and 8-bit coverage, and the
// kerning between the glyph before and this one in whole pixels (rounded up).
struct ReferenceGlyph_t
{
    int iAdvance;
    int iLeft;
    int iTop;
    int iWidth;
    int iRows;
    std::vector<unsigned char> aubCoverage;
    int iKerning;
};

// bItalic shears the glyphs as the fake italic of the FreeType environment does.
std::vector<ReferenceGlyph_t> RenderWithFreeType(const char* pcPath, int iSize, const std::u16string& kText,
                                                 bool bItalic = false)
{
    std::vector<ReferenceGlyph_t> akGlyphs;
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    if (FT_Init_FreeType(&pkLibrary) != 0)
        return akGlyphs;
    if (FT_New_Face(pkLibrary, pcPath, 0, &pkFace) == 0 &&
        FT_Set_Pixel_Sizes(pkFace, static_cast<FT_UInt>(iSize), static_cast<FT_UInt>(iSize)) == 0)
    {
        if (bItalic)
        {
            FT_Matrix kShear = {0x10000, 7864, 0, 0x10000};
            FT_Set_Transform(pkFace, &kShear, nullptr);
        }
        FT_UInt uiPrevious = 0;
        for (char16_t c : kText)
        {
            const FT_UInt uiGlyph = FT_Get_Char_Index(pkFace, c);
            FT_Vector kKerning = {0, 0};
            if (FT_HAS_KERNING(pkFace) && uiPrevious != 0 && uiGlyph != 0)
                FT_Get_Kerning(pkFace, uiPrevious, uiGlyph, FT_KERNING_DEFAULT, &kKerning);
            uiPrevious = uiGlyph;
            if (FT_Load_Glyph(pkFace, uiGlyph, FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0)
                break;
            const FT_GlyphSlot pkSlot = pkFace->glyph;
            ReferenceGlyph_t k{static_cast<int>((pkSlot->advance.x + 32) / 64),
                               pkSlot->bitmap_left,
                               pkSlot->bitmap_top,
                               static_cast<int>(pkSlot->bitmap.width),
                               static_cast<int>(pkSlot->bitmap.rows),
                               {},
                               static_cast<int>((kKerning.x + 63) >> 6)};
            for (int j = 0; j < k.iRows; ++j)
                for (int i = 0; i < k.iWidth; ++i)
                    k.aubCoverage.push_back(pkSlot->bitmap.buffer[j * pkSlot->bitmap.pitch + i]);
            akGlyphs.push_back(k);
        }
    }
    if (pkFace != nullptr)
        FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
    return akGlyphs;
}

class FntWrapFreeTypePixelTest : public CMemoryScreenFixture
{
protected:
    FntWrapFreeTypePixelTest() : CMemoryScreenFixture(ciWidth, ciHeight, cuiBlack) {}
    void TearDown() override
    {
        CFreeTypeEnv::SetDisableKerning(false);
        CFreeTypeEnv::SetFakeBoldAndItalic(false);
        CMemoryScreenFixture::TearDown();
    }
    // DejaVu Sans at the size and style as font 2, loaded anew, drawn in the colour.
    void UseFont(int iSize, CFntWrap::GUIFont_t eStyle, uB_UInt uiColour)
    {
        const FontResource_t eFont = static_cast<FontResource_t>(2);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcDejaVuSans), eFont, static_cast<uB_UInt>(iSize), eStyle, false);
        CGUIComponentManager::GetInstance().GetFntWrap().UnloadFont(eFont);
        m_pkScreen->m_pkGfx->SetFont(eFont);
        m_pkScreen->m_pkGfx->SetForegroundColor(uiColour);
    }
};
}  // namespace

// Glyphs far beyond what the small-bitmap cache holds are drawn whole where FreeType puts them,
// and the pen moves on by their advance; at 140 pixels the narrow letters still come from that
// cache and the wide one from its outline, in one text.
TEST_F(FntWrapFreeTypePixelTest, LargeTextDrawsEveryGlyphWhereFreeTypePutsIt)
{
    const struct
    {
        int iSize;
        std::u16string kText;
    } akCases[] = {{300, u"Hg@W"}, {140, u"iWHi\u00C9"}, {300, u"f\u00EF\u2014"}};
    CMemoryWrap& rkGfx = *m_pkScreen->m_pkGfx;
    CFntWrap& rkFont = CGUIComponentManager::GetInstance().GetFntWrap();
    // The reference pen moves by the advances alone.
    CFreeTypeEnv::SetDisableKerning(true);
    const int iX0 = 20;
    const int iY0 = 10;
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.iSize);
        const std::vector<ReferenceGlyph_t> akGlyphs = RenderWithFreeType(cpcDejaVuSans, c.iSize, c.kText);
        ASSERT_EQ(akGlyphs.size(), c.kText.size());
        UseFont(c.iSize, CFntWrap::FNT_NORMAL, cuiWhite);
        const uB_String kText(reinterpret_cast<const uB_UTF16*>(c.kText.c_str()), static_cast<uB_UInt>(c.kText.size()));
        m_pkScreen->Clear(cuiBlack);
        rkGfx.Text(static_cast<uB_Value>(iX0), static_cast<uB_Value>(iY0), &kText);

        int iPen = 0;
        std::vector<bool> abInGlyph(m_pkScreen->m_akFrame.size(), false);
        for (size_t g = 0; g < akGlyphs.size(); ++g)
        {
            SCOPED_TRACE(g);
            const ReferenceGlyph_t& k = akGlyphs[g];
            const int iLeft = iX0 + iPen + k.iLeft;
            const int iTop = iY0 + rkFont.GetAscender() - k.iTop;
            ASSERT_GE(iLeft, 0);
            ASSERT_GE(iTop, 0);
            ASSERT_LE(iLeft + k.iWidth, ciWidth);
            ASSERT_LE(iTop + k.iRows, ciHeight);
            size_t tInked = 0;
            size_t tMissing = 0;
            for (int j = 0; j < k.iRows; ++j)
                for (int i = 0; i < k.iWidth; ++i)
                {
                    abInGlyph[static_cast<size_t>(iTop + j) * ciWidth + iLeft + i] = true;
                    if (k.aubCoverage[static_cast<size_t>(j) * k.iWidth + i] != 255)
                        continue;
                    ++tInked;
                    if (m_pkScreen->At(iLeft + i, iTop + j) != cuiWhite)
                        ++tMissing;
                }
            EXPECT_GT(tInked, 100u) << "a letter, not a blank";
            EXPECT_EQ(tMissing, 0u) << "of " << tInked << " fully covered pixels";
            iPen += k.iAdvance;
        }
        size_t tStray = 0;
        for (size_t t = 0; t < abInGlyph.size(); ++t)
            if (!abInGlyph[t] && m_pkScreen->m_akFrame[t] != cuiBlack)
                ++tStray;
        EXPECT_EQ(tStray, 0u) << "pixels drawn outside every glyph's box";
        uB_Value vWidth = 0.0f;
        uB_Value vHeight = 0.0f;
        rkGfx.RequiredSpace(&kText, vWidth, vHeight);
        EXPECT_EQ(vWidth, static_cast<uB_Value>(iPen));
    }
}

// Texts of small glyphs (the many short rows of ordinary text) drawn over a frame of random
// pixels are, pixel for pixel, FreeType's glyphs at the pen (advances, kerning while it is on, a
// fake-bold glyph once more one pixel to the right first), each coverage mixed into the frame by
// the plain per-pixel rule, inside the clip only. Each text is drawn twice, the second time from
// what the first walk kept, and sizes alternate between the cases.
TEST_F(FntWrapFreeTypePixelTest, SmallTextIsFreeTypesGlyphsMixedPixelByPixel)
{
    const struct
    {
        const char* pcName;
        int iSize;
        std::u16string kText;
        bool bKerning;
        CFntWrap::GUIFont_t eStyle;
        uB_UInt uiColour;
        int aiClip[4];
    } akCases[] = {
        {"kerning on", 16, u"AVATAR Tyre WAVE, LT. To VA yo", true, CFntWrap::FNT_NORMAL, 0xFFF0E020u,
         {0, 0, ciWidth, ciHeight}},
        {"kerning off", 16, u"AVATAR Tyre WAVE, LT. To VA yo", false, CFntWrap::FNT_NORMAL, 0xFFF0E020u,
         {0, 0, ciWidth, ciHeight}},
        {"translucent colour", 11, u"Hamburgefonstiv 0123456789 @#%& AVAST T. Yo LT", true, CFntWrap::FNT_NORMAL,
         0x80FF4010u, {0, 0, ciWidth, ciHeight}},
        {"fake bold", 16, u"Bold Wavy Lines iiill", true, CFntWrap::FNT_BOLD, 0xFF202020u, {0, 0, ciWidth, ciHeight}},
        {"fake italic", 16, u"Italic Wavy Lines \u00C9t\u00E9 To AV", true, CFntWrap::FNT_ITALIC, 0xFFFFFFFFu,
         {0, 0, ciWidth, ciHeight}},
        // Characters 256 apart take turns in one slot of what the walk keeps.
        {"characters sharing a slot", 16, u"A\u0141A\u0141 a\u0161a\u0161 AA\u0141\u0141 AVAV", true,
         CFntWrap::FNT_NORMAL, 0xFF10C0F0u, {0, 0, ciWidth, ciHeight}},
        // Clips through the glyphs on every side.
        {"clipped", 16, u"Clipped gjpqy WAVE TTT", true, CFntWrap::FNT_NORMAL, 0xFFE0E0E0u, {31, 13, 171, 21}},
        {"clipped, translucent and bold", 20, u"Qgjy|[]{} AV", true, CFntWrap::FNT_BOLD, 0x9020F020u,
         {12, 9, 97, 24}},
    };
    CMemoryWrap& rkGfx = *m_pkScreen->m_pkGfx;
    CFntWrap& rkFont = CGUIComponentManager::GetInstance().GetFntWrap();
    CFreeTypeEnv::SetFakeBoldAndItalic(true);
    const int iX0 = 7;
    const int iY0 = 5;
    std::mt19937 kRandom(0x7E47u);
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        const bool bBold = c.eStyle == CFntWrap::FNT_BOLD;
        std::vector<ReferenceGlyph_t> akGlyphs =
            RenderWithFreeType(cpcDejaVuSans, c.iSize, c.kText, c.eStyle == CFntWrap::FNT_ITALIC);
        ASSERT_EQ(akGlyphs.size(), c.kText.size());
        CFreeTypeEnv::SetDisableKerning(!c.bKerning);
        UseFont(c.iSize, c.eStyle, c.uiColour);
        const uB_String kText(reinterpret_cast<const uB_UTF16*>(c.kText.c_str()), static_cast<uB_UInt>(c.kText.size()));

        std::vector<uB_UInt> akBackground(m_pkScreen->m_akFrame.size());
        for (uB_UInt& ui : akBackground)
            ui = static_cast<uB_UInt>(kRandom());
        std::vector<uB_UInt> akWant = akBackground;
        const uB_UByte ubAlpha = static_cast<uB_UByte>(c.uiColour >> 24);
        int iPen = 0;
        int iKerned = 0;
        for (const ReferenceGlyph_t& k : akGlyphs)
        {
            if (c.bKerning)
                iPen += k.iKerning;
            iKerned += k.iKerning != 0 ? 1 : 0;
            for (int iShift = bBold ? 1 : 0; iShift >= 0; --iShift)
                for (int j = 0; j < k.iRows; ++j)
                    for (int i = 0; i < k.iWidth; ++i)
                    {
                        const int x = iX0 + iPen + k.iLeft + i + iShift;
                        const int y = iY0 + rkFont.GetAscender() - k.iTop + j;
                        if (x < c.aiClip[0] || x >= c.aiClip[2] || y < c.aiClip[1] || y >= c.aiClip[3])
                            continue;
                        uB_UInt uiCov = k.aubCoverage[static_cast<size_t>(j) * k.iWidth + i];
                        if (ubAlpha != 255)
                            uiCov = uDrw_MulDiv255(uiCov, ubAlpha);
                        uB_UInt& ruiPixel = akWant[static_cast<size_t>(y) * ciWidth + x];
                        if (uiCov != 0)
                            ruiPixel = uDrwBlit_MixLinear(ruiPixel, c.uiColour, static_cast<uB_UByte>(uiCov));
                    }
            iPen += k.iAdvance;
        }
        EXPECT_GT(iKerned, 0) << "the text has kerned pairs, whether they count or not";

        for (int iPass = 0; iPass < 2; ++iPass)
        {
            SCOPED_TRACE(iPass == 0 ? "first drawing" : "drawn again");
            m_pkScreen->m_akFrame = akBackground;
            m_pkScreen->m_pkGfx->SetInvalidatedRect(0, 0, ciWidth, ciHeight);
            rkGfx.SetCliprect(CGUIRect(static_cast<uB_Value>(c.aiClip[0]), static_cast<uB_Value>(c.aiClip[1]),
                                       static_cast<uB_Value>(c.aiClip[2]), static_cast<uB_Value>(c.aiClip[3])));
            rkGfx.Text(static_cast<uB_Value>(iX0), static_cast<uB_Value>(iY0), &kText);
            size_t tWrong = 0;
            size_t tFirst = 0;
            size_t tChanged = 0;
            for (size_t t = 0; t < akWant.size(); ++t)
            {
                tChanged += akWant[t] != akBackground[t] ? 1 : 0;
                if (m_pkScreen->m_akFrame[t] != akWant[t] && tWrong++ == 0)
                    tFirst = t;
            }
            EXPECT_GT(tChanged, 50u) << "the text shows";
            EXPECT_EQ(tWrong, 0u) << "first at (" << tFirst % ciWidth << ", " << tFirst / ciWidth << "): "
                                  << std::hex << m_pkScreen->m_akFrame[tFirst] << " instead of " << akWant[tFirst];
            uB_Value vWidth = 0.0f;
            uB_Value vHeight = 0.0f;
            rkGfx.RequiredSpace(&kText, vWidth, vHeight);
            EXPECT_EQ(vWidth, static_cast<uB_Value>(iPen));
        }
    }
}
