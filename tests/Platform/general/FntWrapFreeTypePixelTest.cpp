// Large text through the FreeType back end, drawn by the software graphics wrapper into a memory ARGB32 screen and checked pixel by pixel against FreeType's own rendering.
#include "Control/MemoryScreenSupport.h"
#include "FreeTypeEnv.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

namespace
{
const int ciWidth = 1100;
const int ciHeight = 380;
const uB_UInt cuiBlack = 0xFF000000u;
const uB_UInt cuiWhite = 0xFFFFFFFFu;

// A glyph as FreeType renders it on its own: pen advance, bearings and 8-bit coverage.
struct ReferenceGlyph_t
{
    int iAdvance;
    int iLeft;
    int iTop;
    int iWidth;
    int iRows;
    std::vector<unsigned char> aubCoverage;
};

std::vector<ReferenceGlyph_t> RenderWithFreeType(const char* pcPath, int iSize, const std::u16string& kText)
{
    std::vector<ReferenceGlyph_t> akGlyphs;
    FT_Library pkLibrary = nullptr;
    FT_Face pkFace = nullptr;
    if (FT_Init_FreeType(&pkLibrary) != 0)
        return akGlyphs;
    if (FT_New_Face(pkLibrary, pcPath, 0, &pkFace) == 0 &&
        FT_Set_Pixel_Sizes(pkFace, static_cast<FT_UInt>(iSize), static_cast<FT_UInt>(iSize)) == 0)
    {
        for (char16_t c : kText)
        {
            if (FT_Load_Char(pkFace, c, FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) != 0)
                break;
            const FT_GlyphSlot pkSlot = pkFace->glyph;
            ReferenceGlyph_t k{static_cast<int>((pkSlot->advance.x + 32) / 64),
                               pkSlot->bitmap_left,
                               pkSlot->bitmap_top,
                               static_cast<int>(pkSlot->bitmap.width),
                               static_cast<int>(pkSlot->bitmap.rows),
                               {}};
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
        CMemoryScreenFixture::TearDown();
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
    const FontResource_t eFont = static_cast<FontResource_t>(2);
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
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
            uB_String(cpcDejaVuSans), eFont, static_cast<uB_UInt>(c.iSize), CFntWrap::FNT_NORMAL, false);
        rkFont.UnloadFont(eFont);
        rkGfx.SetFont(eFont);
        rkGfx.SetForegroundColor(cuiWhite);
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
