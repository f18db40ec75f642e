// Check boxes, radio buttons and the image controls on the real back ends: PNG images through the resource manager, drawn by the software graphics wrapper into a memory ARGB32 screen.
#include "Control/GUIBaseCheckBox.h"
#include "Control/GUIBaseRadioButton.h"
#include "Control/GUICheckBox.h"
#include "Control/GUIImage.h"
#include "Control/GUIImageStack.h"
#include "GUIProperties.h"
#include "MemoryScreenSupport.h"
#include "PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
const int ciWidth = 160;
const int ciHeight = 120;
const uB_UInt cuiBackground = 0xFF000000u;
const uB_UInt cuiRed = 0xFFFF0000u;
const uB_UInt cuiBlue = 0xFF0000FFu;
const uB_UInt cuiGreen = 0xFF00FF00u;
const uB_UInt cuiDefault = 0xFF2040C0u;
const uB_UInt cuiPressed = 0xFFC04020u;
const uB_UInt cuiHighlight = 0xFF20C040u;

ImageResource_t Img(int i) { return static_cast<ImageResource_t>(i); }

// A 160 x 120 screen; images 1 (40 x 20 red), 2 (30 x 10 blue) and 3 (20 x 20 green), opaque.
class GUISelectionImagePixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_pkScreen.reset(new CMemoryScreen(ciWidth, ciHeight, cuiBackground));
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        const struct
        {
            const char* pcName;
            int w, h;
            uB_UInt ui;
        } akImages[] = {{"red.png", 40, 20, cuiRed}, {"blue.png", 30, 10, cuiBlue}, {"green.png", 20, 20, cuiGreen}};
        int i = 1;
        for (const auto& k : akImages)
        {
            const std::string kPath = m_kDir.File(k.pcName);
            ASSERT_TRUE(WritePngFile(kPath, k.w, k.h, std::vector<uint32_t>(size_t(k.w) * k.h, k.ui), false));
            rkResources.RegisterImageResource(uB_String(kPath.c_str()), Img(i++), false);
        }
        CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, cuiDefault);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, cuiPressed);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, cuiHighlight);
        rkProps.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH, 2);
        rkProps.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
        m_pkRoot.reset(new CTestRoot(ciWidth, ciHeight));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        m_pkScreen.reset();
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteProperties();
    }
    // Clears the screen and lets the object draw itself over the whole screen.
    void Draw(CGUIObject& rkObject)
    {
        m_pkRoot->UpdateInvalidation();
        std::fill(m_pkScreen->m_akFrame.begin(), m_pkScreen->m_akFrame.end(), cuiBackground);
        m_pkScreen->m_pkGfx->SetInvalidatedRect(0, 0, ciWidth, ciHeight);
        m_pkScreen->m_pkGfx->SetCliprect(CGUIRect(0, 0, ciWidth, ciHeight));
        rkObject.DoDraw();
    }
    uB_UInt At(int x, int y) const { return m_pkScreen->At(x, y); }
    // Each channel within 2: shapes' edges and blends may round a step.
    static bool Near(uB_UInt uiA, uB_UInt uiB)
    {
        for (int s = 0; s < 32; s += 8)
            if (std::abs(static_cast<int>((uiA >> s) & 0xFF) - static_cast<int>((uiB >> s) & 0xFF)) > 2)
                return false;
        return true;
    }

    CTempDir m_kDir;
    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

TEST_F(GUISelectionImagePixelTest, ACentredImageAndTilesThatReachPastTheEdge)
{
    CGUIImage* pkImage = new CGUIImage(m_pkRoot.get(), 0, 0, 100, 100, Img(1), false, ID(5));
    Draw(*pkImage);
    EXPECT_EQ(At(30, 40), cuiRed);
    EXPECT_EQ(At(69, 59), cuiRed);
    EXPECT_EQ(At(29, 40), cuiBackground);
    EXPECT_EQ(At(70, 59), cuiBackground);
    EXPECT_EQ(At(30, 60), cuiBackground);

    // Blue tiles of 30 x 10 from the left edge: the fourth starts at 90 and reaches 119.
    pkImage->SetImage(Img(2), false);
    pkImage->SetBlitType(CGUIImage::IBT_TILED);
    Draw(*pkImage);
    for (int x : {0, 29, 30, 99, 100, 119})
        for (int y : {0, 9, 10, 99})
            EXPECT_EQ(At(x, y), cuiBlue) << x << "," << y;
    EXPECT_EQ(At(120, 0), cuiBackground);
    EXPECT_EQ(At(0, 100), cuiBackground);

    pkImage->SetAlpha(128);
    Draw(*pkImage);
    EXPECT_TRUE(Near(At(50, 50), 0xFF000080u)) << std::hex << At(50, 50);
}

TEST_F(GUISelectionImagePixelTest, TheStackShowsTheCurrentImageAtHalfSizeAndHidesThePrevious)
{
    CGUIImageStack* pkStack = new CGUIImageStack(m_pkRoot.get(), 0, 0, 100, 100, 200, ID(5));
    uB_TArray<ImageResource_t> a;
    a.AddElement(Img(3), true);
    a.AddElement(Img(2), true);
    pkStack->SetImages(a);
    Draw(*pkStack);
    // The green image stretched to 50 x 50 about the centre.
    EXPECT_EQ(At(25, 25), cuiGreen);
    EXPECT_EQ(At(74, 74), cuiGreen);
    EXPECT_EQ(At(24, 50), cuiBackground);
    EXPECT_EQ(At(50, 75), cuiBackground);
    EXPECT_EQ(At(50, 20), cuiBackground) << "the previous one, above, is invisible";
}

TEST_F(GUISelectionImagePixelTest, TheVectorIconsOfCheckBoxAndRadioButton)
{
    CGUIBaseCheckBox* pkBox = new CGUIBaseCheckBox(m_pkRoot.get(), 10, 10, 100, 40, false, ID(5));
    Draw(*pkBox);
    // Icon (10, 10, 50, 50): a 2-pixel frame in the default colour around grey 55.
    EXPECT_EQ(At(10, 10), cuiDefault);
    EXPECT_EQ(At(11, 30), cuiDefault);
    EXPECT_EQ(At(12, 30), 0xFF373737u);
    EXPECT_EQ(At(49, 49), cuiDefault);
    EXPECT_EQ(At(50, 30), cuiBackground);
    pkBox->SetSelected(true);
    Draw(*pkBox);
    // The mark from (14, 32) down to (23, 46) and up to (46, 14); its shadow 2 lower.
    EXPECT_TRUE(Near(At(34, 30), cuiHighlight)) << std::hex << At(34, 30);
    EXPECT_EQ(At(12, 12), 0xFF373737u) << "no mark in the corner";

    CGUIBaseRadioButton* pkRadio = new CGUIBaseRadioButton(nullptr, 10, 60, 100, 40, true, ID(6));
    m_pkRoot->AddObject(pkRadio);
    Draw(*pkRadio);
    // Icon (10, 60, 50, 100): outer ring, dark ring inset 2, highlight dot inset 5.
    EXPECT_TRUE(Near(At(30, 61), cuiDefault)) << std::hex << At(30, 61);
    EXPECT_TRUE(Near(At(30, 63), 0xFF171717u)) << std::hex << At(30, 63);
    EXPECT_TRUE(Near(At(30, 80), cuiHighlight));
    EXPECT_EQ(At(11, 61), cuiBackground) << "outside the ellipse";
}
}  // namespace
