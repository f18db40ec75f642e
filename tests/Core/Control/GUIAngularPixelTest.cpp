// The angular value controls on the real back ends: images written as PNG files and loaded through the resource manager, the software graphics wrapper over a memory ARGB32 screen, and real pointer events.
#include "../ResourceIds.h"
#include "Control/GUIGauge.h"
#include "Control/GUIKnob.h"
#include "Control/GUIRadialBar.h"
#include "Control/GUIRadialSlider.h"
#include "GUIMouseEvent.h"
#include "PngScreenSupport.h"
#include "StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Every colour is a fully opaque 32-bit ARGB value, and the screen is cleared to opaque black, so
// an untouched pixel compares equal to cuiBackground.
const uB_UInt cuiBackground = 0xFF000000u;
const uB_UInt cuiRed = 0xFFFF0000u;
const uB_UInt cuiBlue = 0xFF0000FFu;
const uB_UInt cuiGreen = 0xFF00FF00u;
const uB_UInt cuiWhite = 0xFFFFFFFFu;


// A 200 x 160 screen with images written by the test: 1 (40 x 40 blue with a red mark at the
// top, the knob), 2 (8 x 8 green, a handle), 3 (60 x 6 red with its left 10 columns blue, a
// needle pointing left) and 4 (20 x 20 dark blue, a dial).
class GUIAngularPixelTest : public CPngScreenFixture
{
protected:
    // The screen is set up before the images are registered, and the two global properties are set
    // last, so every control a test builds sees the images and both settings.
    void SetUp() override
    {
        SetUpScreen(200, 160, cuiBackground, {});
        // The red mark covers columns 16 to 23 of the top 10 rows, centred on x 20 of the 40-pixel
        // width, so at angle 0 it sits straight above the knob's centre.
        std::vector<uint32_t> akKnob(40 * 40, cuiBlue);
        for (int y = 0; y < 10; ++y)
            for (int x = 16; x < 24; ++x)
                akKnob[y * 40 + x] = cuiRed;
        Register(1, "knob.png", 40, 40, akKnob);
        Register(2, "handle.png", 8, 8, std::vector<uint32_t>(64, cuiGreen));
        // Only the needle's left 10 columns are blue, which tells a needle turned half a turn
        // apart from one that is not turned.
        std::vector<uint32_t> akNeedle(60 * 6, cuiRed);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
                akNeedle[y * 60 + x] = cuiBlue;
        Register(3, "needle.png", 60, 6, akNeedle);
        Register(4, "dial.png", 20, 20, std::vector<uint32_t>(400, 0xFF204060u));
        Props().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
        Props().SetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE, 8);
    }
    // Writes the pixels as a PNG file in the fixture's directory and registers that path as image
    // Img(iID); a failed write stops only this helper, not the calling test.
    void Register(int iID, const char* pcName, int w, int h, const std::vector<uint32_t>& akPixels)
    {
        const std::string kPath = m_kDir.File(pcName);
        ASSERT_TRUE(WritePngFile(kPath, w, h, akPixels, false));
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterImageResource(uB_String(kPath.c_str()),
                                                                                       Img(iID), false);
    }
    void Mouse(EventType_t eType, int x, int y)
    {
        // The left-button flag is set only for a press; the event is handled at once, and the
        // unique_ptr deletes it after HandleEvent returns.
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, eType == ET_LBUTTONDOWN, false, 0, 0.0f));
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(pk.get());
    }
    CGfxWrap& Gfx() { return *m_pkScreen->m_pkGfx; }
    // The pixel at the angle (0 right, counter-clockwise) and the radii (x and y) from the centre.
    uB_UInt Polar(float cx, float cy, float vAngle, float rx, float ry) const
    {
        // Degrees become radians, and y is subtracted because screen y grows downwards; for
        // example angle 90 with radius 40 from (100, 80) gives (100, 40).
        const double d = vAngle * 3.14159265358979 / 180.0;
        return At(static_cast<int>(std::lround(cx + rx * std::cos(d))), static_cast<int>(std::lround(cy - ry * std::sin(d))));
    }
};

// Value 135 on 0..270 maps to -135 + 135 = 0 degrees, so the mark starts at the top; the press and
// release are 90 pixels apart on the x axis, and the draw angle must end at 90.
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
    // The frame is copied before the screen is cleared, so the control's pixels can be compared
    // one for one with the library's own blit of the same image into the same 40 x 40 rectangle,
    // turned by 90.
    const std::vector<uB_UInt> akKnob = m_pkScreen->m_akFrame;
    m_pkScreen->Clear(cuiBackground);
    Gfx().BlitImgExt(Img(1), 0, 0, 40, 40, 60, 40, 40, 40, 255, 90, 0.5f, 0.5f);
    EXPECT_EQ(akKnob, m_pkScreen->m_akFrame);
    // The index is row * 200 + column: the mark at (80, 42) is now at (97, 60), right of the
    // centre (80, 60).
    EXPECT_EQ(akKnob[60 * 200 + 97], cuiRed) << "the mark turned clockwise to the right";
    EXPECT_EQ(akKnob[42 * 200 + 80], cuiBlue) << "gone from the top";
    EXPECT_EQ(akKnob[60 * 200 + 62], cuiBlue);
}

TEST_F(GUIAngularPixelTest, TheVectorKnobDrawsItsCircleAndTheLineFromTheEdgeInwards)
{
    // Value 225 on 0..270 maps to -135 + 225 = 90 degrees; with radius 40 the line runs from x 140
    // on the circle's edge inwards to x 125.
    CGUIKnob* pk = new CGUIKnob(m_pkRoot.get(), 50, 30, 100, 100, -135, 135, 225, 0, 270, 1,
                                CGUIRange::BASE_AT_MINIMUM, ID(5));
    pk->SetKnobColor(cuiBlue);
    pk->SetLineColor(cuiWhite);
    pk->SetKnobRadius(40);
    // Setting 135 and then 225 makes the last SetValue a change from the current value.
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
    // (139, 42) lies about 54 pixels from the centre, beyond radius 40 but inside the 100 x 100
    // control.
    EXPECT_EQ(At(140 - 1, 80 - 38), cuiBackground) << "inside the control, outside the circle";
}
TEST_F(GUIAngularPixelTest, RadialBarsFillRingsAndPiesOverTheLevelOfTheirSpan)
{
    // The grey is the unfilled part of the span, the red the filled part.
    const uB_UInt cuiGrey = 0xFF888888u;
    struct Sample
    {
        float vAngle, r;
        uB_UInt uiColour;
    };
    struct Case
    {
        const char* pcName;
        bool bArcs;
        int iValue;
        CGUIRange::Base_t eBase;
        std::vector<Sample> akSamples;
    };
    // 100 x 100 at (50, 30): centre (100, 80), outer radius 50, ring 20 wide; span 180 to 0.
    const Case akCases[] = {
        {"ring, a quarter from the left",
         false, 25, CGUIRange::BASE_AT_MINIMUM,
         {{160, 40, cuiRed}, {140, 44, cuiRed}, {100, 40, cuiGrey}, {20, 36, cuiGrey}, {160, 22, cuiBackground},
          {160, 56, cuiBackground}, {-90, 40, cuiBackground}, {0, 10, cuiBackground}}},
        {"ring, a quarter from the right",
         false, 25, CGUIRange::BASE_AT_MAXIMUM,
         {{20, 40, cuiRed}, {60, 40, cuiGrey}, {160, 40, cuiGrey}, {20, 20, cuiBackground}}},
        {"ring at the minimum: nothing filled",
         false, 0, CGUIRange::BASE_AT_MINIMUM,
         {{175, 40, cuiGrey}, {90, 40, cuiGrey}, {5, 40, cuiGrey}, {-90, 40, cuiBackground}}},
        {"ring at the maximum: all filled",
         false, 100, CGUIRange::BASE_AT_MINIMUM,
         {{175, 40, cuiRed}, {90, 40, cuiRed}, {5, 40, cuiRed}, {-90, 40, cuiBackground}}},
        {"pie, half",
         true, 50, CGUIRange::BASE_AT_MINIMUM,
         {{135, 40, cuiRed}, {135, 10, cuiRed}, {45, 10, cuiGrey}, {45, 45, cuiGrey}, {-45, 20, cuiBackground},
          {135, 56, cuiBackground}}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // A fresh bar for each case, deleted at the end of the loop; the base is set before the
        // value.
        CGUIRadialProgressBar* pk = new CGUIRadialProgressBar(m_pkRoot.get(), 50, 30, 100, 100, ID(5));
        pk->SetUseArcs(k.bArcs);
        pk->SetBase(k.eBase);
        pk->SetValue(CGUIValue(k.iValue));
        Draw(*pk);
        for (const Sample& s : k.akSamples)
        {
            SCOPED_TRACE(std::to_string(s.vAngle) + " at " + std::to_string(s.r));
            // On failure the colour actually read is printed in hex.
            EXPECT_TRUE(Near(Polar(100, 80, s.vAngle, s.r, s.r), s.uiColour))
                << std::hex << Polar(100, 80, s.vAngle, s.r, s.r);
        }
        delete pk;
    }
}

TEST_F(GUIAngularPixelTest, ANonSquareRadialBarDrawsAnEllipticRing)
{
    // 160 x 80 at (20, 40): centre (100, 80), radii 80 and 40; a ring 10 wide over the full turn.
    CGUIRadialProgressBar* pk = new CGUIRadialProgressBar(m_pkRoot.get(), 20, 40, 160, 80, ID(5));
    // A bar width of 10 makes a band from radii 70 to 80 across and 30 to 40 down; the samples at
    // 75 and 35 lie in its middle, and 62/22 and 86/46 lie just inside and just outside it.
    pk->SetBarWidth(10);
    pk->SetStartAngle(180);
    pk->SetEndAngle(-180);
    // 25 of the full turn starting at 180 fills down to 90 degrees, which is why bFilled is vAngle
    // > 90.
    pk->SetValue(CGUIValue(25));
    Draw(*pk);
    for (const float vAngle : {170.0f, 90.0f, 10.0f, -60.0f, -120.0f})
    {
        SCOPED_TRACE(vAngle);
        const bool bFilled = vAngle > 90;
        EXPECT_TRUE(Near(Polar(100, 80, vAngle, 75, 35), bFilled ? cuiRed : 0xFF888888u));
        EXPECT_EQ(Polar(100, 80, vAngle, 62, 22), cuiBackground) << "inside the band";
        EXPECT_EQ(Polar(100, 80, vAngle, 86, 46), cuiBackground) << "outside it";
    }
}
TEST_F(GUIAngularPixelTest, TheRadialSlidersHandleFollowsARealPressAlongTheRingsMiddle)
{
    // 100 x 100 at (50, 30): centre (100, 80); the ring from radius 30 to 50, the handle at 40.
    CGUIRadialSlider* pk = new CGUIRadialSlider(m_pkRoot.get(), 50, 30, 100, 100, ID(5));
    // kBar has no parent and only supplies the base part of the record; the slider is then read
    // from that record, with Img(2) as its handle image.
    CGUIRadialBar kBar(nullptr, 50, 30, 100, 100, ID(5));
    kBar.SetRange(0, 100);
    const StreamFormat kXml = AllStreamFormats()[0];
    const std::string kBytes = StreamOut(kXml, [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(1, "ClassVersion");
        kBar.WriteToStream(false);
        rkWriter.WriteCommentTag("GUIRadialSlider");
        rkWriter.WriteImageID(Img(2), "ImageKnob");
        rkWriter.WriteCommentTag("/GUIRadialSlider");
    });
    StreamIn(kXml, kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); });
    m_pkRoot->UpdateInvalidation();
    // (100, 35) is 45 pixels above the centre, inside the ring, at 90 degrees: the middle of the
    // span 180 to 0, hence value 50.
    Mouse(ET_LBUTTONDOWN, 100, 35);
    Mouse(ET_LBUTTONUP, 100, 35);
    ASSERT_EQ(pk->GetRange().GetValue(), 50);
    Draw(*pk);
    // The handle sits at radius 40, at (100, 40); (103, 43) is still on the 8 x 8 green image.
    EXPECT_EQ(At(100, 40), cuiGreen) << "the handle straight above the centre";
    EXPECT_EQ(At(103, 43), cuiGreen);
    // (80, 45) lies at about 120 degrees, before the handle, and (120, 45) at about 60 degrees,
    // after it; (100, 57) is 23 from the centre, inside the hole.
    EXPECT_TRUE(Near(At(80, 45), cuiRed)) << "the filled part up to it";
    EXPECT_TRUE(Near(At(120, 45), 0xFF888888u)) << "the unfilled part after it";
    EXPECT_EQ(At(100, 57), cuiBackground) << "the ring's hole";
}
TEST_F(GUIAngularPixelTest, TheLineNeedleWithItsShadowAndHubPointsAtTheValue)
{
    // 160 x 120 at (20, 20): centre (100, 80); the needle 50 long and 3 wide.
    CGUIGauge* pk = new CGUIGauge(m_pkRoot.get(), 20, 20, 160, 120, 0, 100, 0, 180, DUMMY_IMAGE, 50.0f, ID(5));
    pk->SetShadowColor(cuiWhite);
    pk->SetNeedleColor(cuiRed);
    struct Sample
    {
        int x, y;
        uB_UInt uiColour;
        const char* pcWhat;
    };
    const struct
    {
        int iValue;
        std::vector<Sample> akSamples;
    } akCases[] = {
        {0,
         {{70, 80, cuiRed, "needle, left"},
          {70, 83, cuiWhite, "shadow, a width lower"},
          {70, 76, cuiBackground, "above the needle"},
          {130, 80, cuiBackground, "nothing to the right"},
          {100, 76, 0xFFEDEDEDu, "hub above the centre"},
          {104, 80, 0xFFEDEDEDu, "hub right of the centre"}}},
        {100, {{130, 80, cuiRed, "needle, right"}, {130, 83, cuiWhite, "shadow"}, {70, 80, cuiBackground, "left"}}},
        {50, {{100, 45, cuiRed, "needle, up"}, {100, 28, cuiBackground, "beyond the tip"}, {104, 60, cuiBackground, "beside"}}},
    };
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.iValue);
        pk->SetValue(CGUIValue(k.iValue));
        Draw(*pk);
        for (const Sample& s : k.akSamples)
            EXPECT_TRUE(ChannelsWithin(At(s.x, s.y), s.uiColour, 3)) << s.pcWhat << ": " << std::hex << At(s.x, s.y);
    }
}

TEST_F(GUIAngularPixelTest, TheNeedleImageOverTheDialMatchesTheLibrarysRotatedBlit)
{
    CGUIGauge* pk = new CGUIGauge(m_pkRoot.get(), 20, 20, 160, 120, 0, 100, 0, 180, Img(4), Img(3), ID(5));
    for (const int iValue : {0, 50, 100})
    {
        SCOPED_TRACE(iValue);
        pk->SetValue(CGUIValue(iValue));
        Draw(*pk);
        const std::vector<uB_UInt> akGauge = m_pkScreen->m_akFrame;
        m_pkScreen->Clear(cuiBackground);
        // The dial image fills the gauge's rectangle, from (20, 20) to (180, 140).
        Gfx().BlitImgExt(Img(4), CGUIRect(20, 20, 180, 140), true, 255);
        // The 60 x 6 needle at (70, 77) is centred on (100, 80) and turned by 1.8 degrees a unit,
        // 180 / 100; value 100 gives 180.
        Gfx().BlitImgExt(Img(3), 0, 0, 60, 6, 70, 77, 60, 6, 255, 1.8f * iValue, 0.5f, 0.5f);
        EXPECT_EQ(akGauge, m_pkScreen->m_akFrame);
    }
    // At 100 the needle image is turned half a turn: its blue end at the right.
    EXPECT_EQ(At(125, 80), cuiBlue);
    EXPECT_EQ(At(75, 80), cuiRed);
    EXPECT_EQ(At(100, 60), 0xFF204060u) << "the dial around it";
}
}  // namespace
