// Text fields on the real back ends: a PNG background written with libpng and loaded through the resource manager, drawn as a nine-patch by the software graphics wrapper into a memory ARGB32 screen, with a DejaVu Sans label through FreeType.
#include "Control/GUIBaseTextField.h"
#include "Control/GUIText.h"
#include "Control/GUITextField.h"
#include "MemoryScreenSupport.h"
#include "PngFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const int ciWidth = 160;
const int ciHeight = 100;
const uB_UInt cuiScreen = 0xFF000000u;
const ImageResource_t ceImage = static_cast<ImageResource_t>(4);

// A 12 x 12 image: 4 x 4 corners red, green, blue and yellow, grey edges, cyan centre.
const uint32_t cuiTopLeft = 0xFFFF0000u;
const uint32_t cuiTopRight = 0xFF00FF00u;
const uint32_t cuiBottomLeft = 0xFF0000FFu;
const uint32_t cuiBottomRight = 0xFFFFFF00u;
const uint32_t cuiEdge = 0xFF808080u;
const uint32_t cuiCentre = 0xFF00FFFFu;

std::vector<uint32_t> PatchPixels()
{
    std::vector<uint32_t> ak(12 * 12, cuiEdge);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
        {
            const bool bLeft = x < 4, bRight = x >= 8, bTop = y < 4, bBottom = y >= 8;
            uint32_t& rui = ak[static_cast<size_t>(y * 12 + x)];
            if (bTop && bLeft)
                rui = cuiTopLeft;
            else if (bTop && bRight)
                rui = cuiTopRight;
            else if (bBottom && bLeft)
                rui = cuiBottomLeft;
            else if (bBottom && bRight)
                rui = cuiBottomRight;
            else if (!bTop && !bBottom && !bLeft && !bRight)
                rui = cuiCentre;
        }
    return ak;
}

class GUITextFieldPixelTest : public CMemoryScreenFixture
{
protected:
    GUITextFieldPixelTest() : CMemoryScreenFixture(ciWidth, ciHeight, cuiScreen) {}
    void SetUp() override
    {
        CMemoryScreenFixture::SetUp();
        const std::string kPath = m_kDir.File("patch.png");
        ASSERT_TRUE(WritePngFile(kPath, 12, 12, PatchPixels(), true));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterImageResource(uB_String(kPath.c_str()),
                                                                                        ceImage, false);
    }
    // A white centred label in DejaVu Sans.
    static void StyleLabel(CGUIBaseTextField& rk)
    {
        CGUIText* pk = rk.GetLabel();
        pk->SetFont(ceDejaVuSans);
        pk->SetTextColor(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu);
        pk->SetAligned(CGUIText::V_CENTERED, CGUIText::H_CENTERED);
    }
    void DrawFrame()
    {
        std::fill(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end(), cuiScreen);
        m_pkRoot->UpdateInvalidation();
        const CGUIRect kAll(0, 0, ciWidth, ciHeight);
        m_pkScreen->m_pkGfx->SetInvalidatedRect(0, 0, ciWidth, ciHeight);
        m_pkScreen->m_pkGfx->SetCliprect(kAll);
        m_pkRoot->HandleDraw(kAll);
    }
    uint32_t At(int x, int y) const { return m_pkScreen->m_akFrame[static_cast<size_t>(y * ciWidth + x)]; }
    // Label pixels: anything with red in the cyan centre, or anything lit on the black screen.
    int LitPixels(int x1, int y1, int x2, int y2, uint32_t uiMask) const
    {
        int i = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                i += (At(x, y) & uiMask) != 0 ? 1 : 0;
        return i;
    }

    CTempDir m_kDir;
};

// The field (20, 10) to (100, 60): corners unscaled, edges stretched, the label over the centre.
TEST_F(GUITextFieldPixelTest, TheImageIsANinePatchUnderTheLabelInsteadOfTheColour)
{
    CGUITextField* pk = new CGUITextField(m_pkRoot.get(), 20, 10, 80, 50, uB_String("Hi"), false, ceImage, ID(5));
    StyleLabel(*pk);
    pk->SetNinePatch(CGUINinePatch(4, 4, 4, 4));
    pk->SetBackgroundColor(0xFFFF00FFu);  // hidden by the image
    ASSERT_EQ(CGUIComponentManager::GetInstance().GetResourceManager().GetImageRequestCount(ceImage), 1);
    DrawFrame();
    const struct
    {
        int x;
        int y;
        uint32_t uiColor;
    } akProbes[] = {
        {20, 10, cuiTopLeft},     {23, 13, cuiTopLeft},     {24, 10, cuiEdge},  // a corner stays 4 wide
        {99, 10, cuiTopRight},    {96, 13, cuiTopRight},    {95, 10, cuiEdge},
        {20, 59, cuiBottomLeft},  {23, 56, cuiBottomLeft},  {20, 55, cuiEdge},
        {99, 59, cuiBottomRight}, {96, 56, cuiBottomRight}, {60, 59, cuiEdge},
        {30, 20, cuiCentre},      {90, 50, cuiCentre},
        {19, 10, cuiScreen},      {100, 60, cuiScreen},      // nothing outside the field
    };
    for (const auto& p : akProbes)
        EXPECT_EQ(At(p.x, p.y), p.uiColor) << p.x << "," << p.y;
    // The label's glyphs bring red into the cyan centre, around its middle only.
    EXPECT_GT(LitPixels(44, 24, 76, 46, 0x00FF0000u), 10);
    EXPECT_EQ(LitPixels(24, 14, 40, 20, 0x00FF0000u), 0);
}

TEST_F(GUITextFieldPixelTest, TheColourFillsOnlyWithAnAlphaByte)
{
    const struct
    {
        uB_UInt uiColor;
        uint32_t uiExpected;
    } akCases[] = {
        {0x00FF0000u, cuiScreen},
        {0xFF2040C0u, 0xFF2040C0u},
    };
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.uiColor);
        std::unique_ptr<CGUIBaseTextField> pk(
            new CGUIBaseTextField(m_pkRoot.get(), 20, 10, 80, 50, uB_String("Hi"), false, c.uiColor, ID(5)));
        StyleLabel(*pk);
        DrawFrame();
        EXPECT_EQ(At(20, 10), c.uiExpected);
        EXPECT_EQ(At(99, 59), c.uiExpected);
        EXPECT_EQ(At(19, 10), cuiScreen);
        EXPECT_GT(LitPixels(44, 24, 76, 46, 0x00FFFFFFu & ~c.uiExpected), 10) << "the label is printed";
    }
    // Half transparent red over black: about half the red.
    std::unique_ptr<CGUIBaseTextField> pk(
        new CGUIBaseTextField(m_pkRoot.get(), 20, 10, 80, 50, uB_String(""), false, 0x80FF0000u, ID(5)));
    DrawFrame();
    const uint32_t ui = At(50, 30);
    EXPECT_NEAR(static_cast<int>((ui >> 16) & 0xFF), 128, 2) << std::hex << ui;
    EXPECT_EQ(ui & 0xFFFF, 0u);
}
}  // namespace
