// Check boxes, radio buttons and the image controls on the real back ends: PNG images through the resource manager, drawn by the software graphics wrapper into a memory ARGB32 screen.
#include "../ResourceIds.h"
#include "Control/GUIBaseCheckBox.h"
#include "Control/GUIBaseRadioButton.h"
#include "Control/GUICheckBox.h"
#include "Control/GUIImage.h"
#include "Control/GUIImageStack.h"
#include "PngScreenSupport.h"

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


// A 160 x 120 screen; images 1 (40 x 20 red), 2 (30 x 10 blue) and 3 (20 x 20 green), opaque.
class GUISelectionImagePixelTest : public CPngScreenFixture
{
protected:
    void SetUp() override
    {
        SetUpScreen(ciWidth, ciHeight, cuiBackground,
                    {{"red.png", 40, 20, cuiRed}, {"blue.png", 30, 10, cuiBlue}, {"green.png", 20, 20, cuiGreen}});
        CGUIProperties& rkProps = Props();
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, cuiDefault);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, cuiPressed);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, cuiHighlight);
        rkProps.SetGlobalIntegerProperty(GUI_PROP_DEFAULT_LINE_WIDTH, 2);
        rkProps.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    }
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
