// The angular value controls on the real back ends: images written as PNG files and loaded through the resource manager, the software graphics wrapper over a memory ARGB32 screen, and real pointer events.
#include "Control/GUIKnob.h"
#include "GUIMouseEvent.h"
#include "PngScreenSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
const uB_UInt cuiBackground = 0xFF000000u;
const uB_UInt cuiRed = 0xFFFF0000u;
const uB_UInt cuiBlue = 0xFF0000FFu;
const uB_UInt cuiGreen = 0xFF00FF00u;
const uB_UInt cuiWhite = 0xFFFFFFFFu;

ImageResource_t Img(int i) { return static_cast<ImageResource_t>(i); }

// A 200 x 160 screen with image 1 (40 x 40 blue with a red mark at the top, the knob) and
// image 2 (8 x 8 green, a handle), both written by the test.
class GUIAngularPixelTest : public CPngScreenFixture
{
protected:
    void SetUp() override
    {
        SetUpScreen(200, 160, cuiBackground, {});
        std::vector<uint32_t> akKnob(40 * 40, cuiBlue);
        for (int y = 0; y < 10; ++y)
            for (int x = 16; x < 24; ++x)
                akKnob[y * 40 + x] = cuiRed;
        Register(1, "knob.png", 40, 40, akKnob);
        Register(2, "handle.png", 8, 8, std::vector<uint32_t>(64, cuiGreen));
        Props().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
        Props().SetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE, 8);
    }
    void Register(int iID, const char* pcName, int w, int h, const std::vector<uint32_t>& akPixels)
    {
        const std::string kPath = m_kDir.File(pcName);
        ASSERT_TRUE(WritePngFile(kPath, w, h, akPixels, false));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterImageResource(uB_String(kPath.c_str()),
                                                                                       Img(iID), false);
    }
    void Mouse(EventType_t eType, int x, int y)
    {
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, eType == ET_LBUTTONDOWN, false, 0, 0.0f));
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(pk.get());
    }
    CGfxWrap& Gfx() { return *m_pkScreen->m_pkGfx; }
};

TEST_F(GUIAngularPixelTest, AKnobImageTurnedByADragMatchesTheLibrarysRotatedBlit)
{
    // 40 x 40 at (60, 40), centre (80, 60); span -135..135 over 0..270, a degree a unit.
    CGUIKnob* pk = new CGUIKnob(m_pkRoot.get(), 60, 40, 40, 40, -135, 135, 135, 0, 270, 1,
                                CGUIRange::BASE_AT_MINIMUM, ID(5));
    pk->SetImages(DUMMY_IMAGE, Img(1));
    pk->SetAxisControl(true);
    Draw(*pk);
    EXPECT_EQ(At(80, 42), cuiRed) << "the mark at the top";
    m_pkRoot->UpdateInvalidation();
    Mouse(ET_LBUTTONDOWN, 70, 60);
    Mouse(ET_MOUSEMOVE, 160, 60);
    Mouse(ET_LBUTTONUP, 160, 60);
    ASSERT_EQ(pk->GetDrawAngle(), 90);
    Draw(*pk);
    const std::vector<uB_UInt> akKnob = m_pkScreen->m_akFrame;
    m_pkScreen->Clear(cuiBackground);
    Gfx().BlitImgExt(Img(1), 0, 0, 40, 40, 60, 40, 40, 40, 255, 90, 0.5f, 0.5f);
    EXPECT_EQ(akKnob, m_pkScreen->m_akFrame);
    EXPECT_EQ(akKnob[60 * 200 + 97], cuiRed) << "the mark turned clockwise to the right";
    EXPECT_EQ(akKnob[42 * 200 + 80], cuiBlue) << "gone from the top";
    EXPECT_EQ(akKnob[60 * 200 + 62], cuiBlue);
}

TEST_F(GUIAngularPixelTest, TheVectorKnobDrawsItsCircleAndTheLineFromTheEdgeInwards)
{
    CGUIKnob* pk = new CGUIKnob(m_pkRoot.get(), 50, 30, 100, 100, -135, 135, 225, 0, 270, 1,
                                CGUIRange::BASE_AT_MINIMUM, ID(5));
    pk->SetKnobColor(cuiBlue);
    pk->SetLineColor(cuiWhite);
    pk->SetKnobRadius(40);
    pk->SetValue(CGUIValue(135));
    pk->SetValue(CGUIValue(225));  // 90 degrees: the line points right, from x 140 to 125
    Draw(*pk);
    // Centre (100, 80).
    EXPECT_TRUE(Near(At(132, 80), cuiWhite)) << "on the line";
    EXPECT_TRUE(Near(At(127, 80), cuiWhite));
    EXPECT_TRUE(Near(At(115, 80), cuiBlue)) << "inside the circle, past the line's inner end";
    EXPECT_TRUE(Near(At(100, 45), cuiBlue)) << "no line at the top";
    EXPECT_TRUE(Near(At(132, 74), cuiBlue)) << "beside the line, width 3";
    EXPECT_EQ(At(145, 80), cuiBackground) << "outside the circle";
    EXPECT_EQ(At(140 - 1, 80 - 38), cuiBackground) << "inside the control, outside the circle";
}
}  // namespace
