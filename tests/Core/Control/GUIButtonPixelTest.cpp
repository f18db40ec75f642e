// Buttons on the real back ends: PNG state images through the resource manager, DejaVu Sans through FreeType, drawn by the software graphics wrapper into a memory ARGB32 screen.
#include "../FontFiles.h"
#include "../../uDrw/BlitReference.h"
#include "Control/GUIBaseButton.h"
#include "Control/GUIButton.h"
#include "Control/GUIText.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIMouseEvent.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "MemoryScreenSupport.h"
#include "PngFile.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// The screen and the buttons share one size, 200 x 100.
const int ciButtonW = 200;
const int ciButtonH = 100;
// Colours are ARGB32 with the alpha in the top byte, and all of them here are fully opaque.
const uB_UInt cuiBackground = 0xFF000000u;
const uB_UInt cuiBlue = 0xFF0000FFu;
const uB_UInt cuiRed = 0xFFFF0000u;
const uB_UInt cuiGreen = 0xFF00FF00u;
const uB_UInt cuiYellow = 0xFFFFFF00u;
const uB_UInt cuiWhite = 0xFFFFFFFFu;
// The resource ID under which the test registers the DejaVu Sans font.
const FontResource_t ceFont = static_cast<FontResource_t>(1);

// 20 x 20: yellow 5 x 5 corners, red edges 5 wide, a green centre.
std::vector<uint32_t> ButtonPatchPixels()
{
    // Every pixel starts green; for example (2, 2) is in both edge bands and turns yellow, (10, 2)
    // is in one band and turns red, and (10, 10) stays green.
    std::vector<uint32_t> ak(400, cuiGreen);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
        {
            const bool bEdgeX = x < 5 || x >= 15;
            const bool bEdgeY = y < 5 || y >= 15;
            if (bEdgeX && bEdgeY)
                ak[y * 20 + x] = cuiYellow;
            else if (bEdgeX || bEdgeY)
                ak[y * 20 + x] = cuiRed;
        }
    return ak;
}

// A 200 x 100 screen; images 1 (20 x 20 blue), 2 (the patch above) and 3 (10 x 10 white).
class GUIButtonPixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler and resource manager singletons are dropped so that each test builds them
        // anew on the memory screen.
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        m_pkScreen.reset(new CMemoryScreen(ciButtonW, ciButtonH, cuiBackground));
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        // DejaVu Sans is registered at size 16 under ceFont, so a label can ask for it by that ID.
        rkResources.RegisterFontResource(uB_String(cpcDejaVuSans), ceFont, 16, CFntWrap::FNT_NORMAL, false);
        // The three PNGs are written into the test's temporary directory and then registered as
        // images 1 to 3.
        const std::string akPaths[] = {m_kDir.File("normal.png"), m_kDir.File("pressed.png"), m_kDir.File("tile.png")};
        ASSERT_TRUE(WritePngFile(akPaths[0], 20, 20, std::vector<uint32_t>(400, cuiBlue), false));
        ASSERT_TRUE(WritePngFile(akPaths[1], 20, 20, ButtonPatchPixels(), false));
        ASSERT_TRUE(WritePngFile(akPaths[2], 10, 10, std::vector<uint32_t>(100, cuiWhite), false));
        for (int i = 0; i < 3; ++i)
            rkResources.RegisterImageResource(uB_String(akPaths[i].c_str()), Img(i + 1), false);
        CGUIProperties& rkProps = CGUIComponentManager::GetInstance().GetProperties();
        // The capsule test checks these three colours; with standard images off, buttons keep the
        // images the tests give them.
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF2040C0u);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFFC04020u);
        rkProps.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFF20C040u);
        rkProps.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
        m_pkRoot.reset(new CTestRoot(ciButtonW, ciButtonH));
    }
    void TearDown() override
    {
        // The root and the buttons on it go first, then the font wrapper, the screen and the
        // singletons.
        m_pkRoot.reset();
        CFntWrap::DeleteInstance();
        m_pkScreen.reset();
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        CGUIEventHandler::DeleteInstance();
        CGUIResourceManager::DeleteInstance();
        rk.DeleteProperties();
    }
    static ImageResource_t Img(int i) { return static_cast<ImageResource_t>(i); }
    void Mouse(EventType_t eType, int x, int y)
    {
        // The event's button-pressed flag is set only for a button-down event.
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, eType == ET_LBUTTONDOWN, false, 0, 0.0f));
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(pk.get());
    }
    // Clears the screen and lets the object draw itself over the whole screen.
    void Draw(CGUIObject& rkObject)
    {
        // Invalidation is brought up to date before the screen is cleared and the object draws.
        m_pkRoot->UpdateInvalidation();
        m_pkScreen->Clear(cuiBackground);
        rkObject.DoDraw();
    }
    // Each channel within 2 of the colour: the ends are filled by the ellipse rasteriser, whose
    // coverage inside the shape may fall a step short of full.
    static bool Near(uB_UInt uiA, uB_UInt uiB) { return ChannelsWithin(uiA, uiB, 2); }
    uB_UInt At(int x, int y) const { return m_pkScreen->At(x, y); }

    CTempDir m_kDir;
    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

TEST_F(GUIButtonPixelTest, ARealPressShowsThePressedImageWithUnscaledCorners)
{
    // The button covers x 50 to 149 and y 20 to 79, so (150, 80) is the first pixel beyond it.
    CGUIButton* pkButton = new CGUIButton(m_pkRoot.get(), 50, 20, 100, 60, uB_String(), CGUICommandPtr(), ID(5));
    pkButton->SetImages(Img(1), Img(2), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    // The 5-pixel borders match the patch's 5-pixel corners, so the corners are copied unscaled
    // and only the edges and centre stretch.
    pkButton->GetNinePatch().Assign(5, 5, 5, 5);
    m_pkRoot->UpdateInvalidation();
    Draw(*pkButton);
    // The normal image is plain blue, so any point of the button is blue.
    EXPECT_EQ(At(100, 50), cuiBlue);
    EXPECT_EQ(At(50, 20), cuiBlue);
    EXPECT_EQ(At(149, 79), cuiBlue);
    EXPECT_EQ(At(150, 80), cuiBackground);

    Mouse(ET_LBUTTONDOWN, 100, 50);
    ASSERT_TRUE(pkButton->IsPressed());
    Draw(*pkButton);
    EXPECT_EQ(At(100, 50), cuiGreen) << "the centre of the pressed image";
    // The top-left corner covers 50 to 54 by 20 to 24, and the bottom-right corner begins at 150 -
    // 5 = 145 and 80 - 5 = 75; the pixels next to each corner belong to the red edges.
    const struct
    {
        int x;
        int y;
        uB_UInt ui;
    } akPixels[] = {
        {50, 20, cuiYellow},  {54, 24, cuiYellow},  {55, 24, cuiRed},   {54, 25, cuiRed},    // top-left corner
        {145, 75, cuiYellow}, {149, 79, cuiYellow}, {144, 79, cuiRed},  {149, 74, cuiRed},   // bottom-right
        {100, 22, cuiRed},    {52, 50, cuiRed},     {55, 25, cuiGreen}, {144, 74, cuiGreen},
    };
    for (const auto& k : akPixels)
        EXPECT_EQ(At(k.x, k.y), k.ui) << k.x << "," << k.y;
    // The release ends the press begun above.
    Mouse(ET_LBUTTONUP, 100, 50);
}

TEST_F(GUIButtonPixelTest, TilesAtTheObjectsAlphaBlendAsTheBlitRulesSay)
{
    // With 10 x 10 tiles the 25 x 15 button needs 3 columns and 2 rows, so the tiles cover x 10 to
    // 39 and y 10 to 29, past the button's right edge at 35 and bottom edge at 25.
    CGUIButton* pkButton = new CGUIButton(m_pkRoot.get(), 10, 10, 25, 15, uB_String(), CGUICommandPtr(), ID(5));
    pkButton->SetImages(Img(3), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    pkButton->SetBlitType(CGUIButton::BBT_TILED);
    pkButton->SetAlpha(128);
    Draw(*pkButton);
    // The first tile's corner pixel is the reference that every other covered pixel must equal.
    const uB_UInt uiBlended = At(10, 10);
    // An extended blit of an opaque image at alpha 128 mixes as the plain blits do.
    EXPECT_EQ(uiBlended, BlitRef::BlitMix(cuiBackground, cuiWhite, 128)) << std::hex << uiBlended;
    // Three columns and two rows of whole tiles: the last ones reach past the button to 40 x 30.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 40; ++x)
            ASSERT_EQ(At(x, y), uiBlended) << x << "," << y;
    // x 40 and y 30 are the first pixels beyond the last tiles.
    EXPECT_EQ(At(40, 10), cuiBackground);
    EXPECT_EQ(At(10, 30), cuiBackground);
}

TEST_F(GUIButtonPixelTest, TheCapsuleFillsItsShapeAndPressedAddsTheInnerCapsule)
{
    // A base button draws no image: it fills a capsule in the default colour over x 40 to 159 and
    // y 20 to 59, with ends of radius 20.
    CGUIBaseButton* pkButton = new CGUIBaseButton(m_pkRoot.get(), 40, 20, 120, 40, uB_String(), CGUICommandPtr(), ID(5));
    m_pkRoot->UpdateInvalidation();
    Draw(*pkButton);
    EXPECT_EQ(At(100, 40), 0xFF2040C0u) << "middle";
    EXPECT_TRUE(Near(At(45, 40), 0xFF2040C0u)) << "inside the left end " << std::hex << At(45, 40);
    EXPECT_TRUE(Near(At(154, 40), 0xFF2040C0u)) << "inside the right end " << std::hex << At(154, 40);
    // The corner pixels of the bounding box lie outside the end circles and stay background.
    EXPECT_EQ(At(41, 21), cuiBackground) << "outside the left end's circle";
    EXPECT_EQ(At(158, 58), cuiBackground) << "outside the right end's circle";
    EXPECT_EQ(At(40, 19), cuiBackground);

    Mouse(ET_LBUTTONDOWN, 100, 40);
    Draw(*pkButton);
    // While pressed, the middle shows the inner capsule in the highlight colour.
    EXPECT_EQ(At(100, 40), 0xFF20C040u) << "the inner capsule";
    // Rows 20 and 21 are the 2-pixel ring in the pressed colour, and row 23 is already inside the
    // inner capsule.
    EXPECT_EQ(At(100, 20), 0xFFC04020u) << "the pressed ring, 2 wide";
    EXPECT_EQ(At(100, 21), 0xFFC04020u);
    EXPECT_EQ(At(100, 23), 0xFF20C040u);
    Mouse(ET_LBUTTONUP, 100, 40);
}

TEST_F(GUIButtonPixelTest, TheLabelIsPrintedInDejaVuOverTheImage)
{
    // A white label "Go" on the plain blue image, so every pixel of the button that is not blue
    // comes from a glyph.
    CGUIButton* pkButton = new CGUIButton(m_pkRoot.get(), 50, 20, 100, 60, uB_String("Go"), CGUICommandPtr(), ID(5));
    pkButton->SetImages(Img(1), DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE, DUMMY_IMAGE);
    pkButton->GetLabel()->SetFont(ceFont);
    pkButton->GetLabel()->SetTextColor(cuiWhite, cuiWhite, cuiWhite, cuiWhite);
    Draw(*pkButton);
    int iText = 0;
    int iLeft = ciButtonW;
    int iRight = -1;
    for (int y = 0; y < ciButtonH; ++y)
        for (int x = 0; x < ciButtonW; ++x)
        {
            const uB_UInt ui = At(x, y);
            // Outside the button only background is allowed, because the label must be clipped to
            // the button's 50..149 by 20..79 area.
            const bool bInside = x >= 50 && x < 150 && y >= 20 && y < 80;
            if (!bInside)
            {
                ASSERT_EQ(ui, cuiBackground) << x << "," << y;
                continue;
            }
            if (ui != cuiBlue)
            {
                ++iText;
                iLeft = std::min(iLeft, x);
                iRight = std::max(iRight, x);
            }
        }
    // More than 20 glyph pixels, so the text was really printed and not just clipped away.
    EXPECT_GT(iText, 20) << "glyph pixels over the image";
    // Centred: as much room on the left as on the right, within a pixel or two of rounding.
    EXPECT_NEAR(iLeft - 50, 149 - iRight, 3);
}

}  // namespace
