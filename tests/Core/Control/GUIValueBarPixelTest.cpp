// The value bars on the real back ends: PNG images through the resource manager, the software graphics wrapper over a memory ARGB32 screen, and real pointer events.
#include "../ResourceIds.h"
#include "Control/GUIBaseSlider.h"
#include "Control/GUIProgressBar.h"
#include "Control/GUISegmentBar.h"
#include "Control/GUISlider.h"
#include "GUIMouseEvent.h"
#include "PngScreenSupport.h"

#include <gtest/gtest.h>

namespace
{
const int ciWidth = 160;
const int ciHeight = 120;
// Opaque ARGB32 fill of the screen; any pixel the control leaves unpainted reads back as this
// value.
const uB_UInt cuiBackground = 0xFF000000u;
const uB_UInt cuiRed = 0xFFFF0000u;
const uB_UInt cuiBlue = 0xFF0000FFu;
const uB_UInt cuiGreen = 0xFF00FF00u;
// Colour of the vector slider's track line and ticks; it is compared with Near, not for equality.
const uB_UInt cuiTrack = 0xFF2F2F2Fu;
const uB_UInt cuiDefault = 0xFF2040C0u;


// A 160 x 120 screen; opaque images 1 (100 x 8 red), 2 (10 x 20 blue), 3 (10 x 10 red),
// 4 (10 x 10 blue) and 5 (100 x 10 green).
class GUIValueBarPixelTest : public CPngScreenFixture
{
protected:
    void SetUp() override
    {
        SetUpScreen(ciWidth, ciHeight, cuiBackground,
                    {{"track.png", 100, 8, cuiRed},
                     {"knob.png", 10, 20, cuiBlue},
                     {"on.png", 10, 10, cuiRed},
                     {"off.png", 10, 10, cuiBlue},
                     {"fill.png", 100, 10, cuiGreen}});
        // The knob's inner ellipse in the vector slider is drawn in this global default colour.
        Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, cuiDefault);
        // A knob size of 20 sets where the vector slider's track ends: it is inset by half a knob
        // at each side, so a 140-wide slider at x 10 has its track run from 20 to 140.
        Props().SetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE, 20);
        // With standard images off, a slider that gets no images draws its vector form.
        Props().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    }
    void Mouse(EventType_t eType, int x, int y)
    {
        // The left-button flag is set only on ET_LBUTTONDOWN, so moves and releases carry no
        // pressed button. The event passes through the global event handler, the same way a real
        // pointer's events do. The unique_ptr frees it once HandleEvent returns.
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, eType == ET_LBUTTONDOWN, false, 0, 0.0f));
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(pk.get());
    }
};

TEST_F(GUIValueBarPixelTest, TheKnobImageFollowsARealDragAndSnapsAtItsEnd)
{
    // The arguments are x 10, y 40, 140 x 20, value 0, range 0 to 100, step 1.
    CGUISlider* pk = new CGUISlider(m_pkRoot.get(), 10, 40, 140, 20, 0, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                                    CGUICommonEnums::OR_HORIZONTAL, ID(5));
    pk->SetImages(Img(1), Img(2), Img(2), Img(2), DUMMY_IMAGE);
    Draw(*pk);
    EXPECT_EQ(At(15, 42), cuiBlue) << "the knob at the start";
    // The 100 x 8 track image is stretched across the slider's width, and its eight rows sit in
    // the middle of the twenty (46 to 53), so row 44 is still background.
    EXPECT_EQ(At(60, 50), cuiRed) << "the track, scaled to the slider";
    EXPECT_EQ(At(60, 44), cuiBackground) << "above the track";

    Mouse(ET_LBUTTONDOWN, 15, 50);
    // The knob image is 10 wide, so it can travel 140 - 10 = 130 pixels. A 70-pixel move gives 70
    // * 100 / 130 = 53.8, and the value becomes 53.
    Mouse(ET_MOUSEMOVE, 85, 50);  // 70 of 130 pixels: 53
    EXPECT_EQ(pk->GetRange().GetValue(), 53);
    Draw(*pk);
    // While the button is held, the knob is drawn centred on the pointer: centre 85 puts it at
    // columns 80 to 89.
    EXPECT_EQ(At(80, 42), cuiBlue) << "the knob's centre under the pointer";
    EXPECT_EQ(At(89, 42), cuiBlue);
    EXPECT_EQ(At(79, 42), cuiBackground);
    EXPECT_EQ(At(15, 42), cuiBackground) << "gone from the start";
    Mouse(ET_LBUTTONUP, 85, 50);
    Draw(*pk);
    // Once released, the knob is drawn at the value instead: 53 * 130 / 100 = 68.9 from x 10
    // starts it at 79, so it covers 79 to 88.
    EXPECT_EQ(At(79, 42), cuiBlue) << "53 of 100 is at 68.9 along the track";
    EXPECT_EQ(At(89, 42), cuiBackground);
}

TEST_F(GUIValueBarPixelTest, TheVectorSliderLineTicksAndKnobRings)
{
    CGUIBaseSlider* pk = new CGUIBaseSlider(m_pkRoot.get(), 10, 40, 140, 20, 50, 0, 100, 1,
                                            CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL, ID(5));
    // Value 50 of 100 on the 120-pixel track puts the knob's centre at 20 + 60 = 80. With a knob
    // size of 20 that gives the rectangle 70..90 by 40..60.
    Draw(*pk);  // track from (20, 50) to (140, 50), knob (70, 40, 90, 60)
    EXPECT_TRUE(Near(At(40, 50), cuiTrack)) << "on the track line";
    EXPECT_EQ(At(40, 46), cuiBackground) << "beside it";
    EXPECT_TRUE(Near(At(20, 46), cuiTrack)) << "the end tick";
    EXPECT_EQ(At(20, 40), cuiBackground) << "beyond the tick";
    EXPECT_TRUE(Near(At(80, 50), cuiDefault)) << "inside the inner ellipse";
    EXPECT_TRUE(Near(At(80, 41), cuiTrack)) << "the dark ring between the ellipses";
    // (71, 41) lies in the knob's corner, inside its rectangle but outside the ellipse, so nothing
    // is painted there.
    EXPECT_EQ(At(71, 41), cuiBackground) << "outside the knob's ellipse, inside its rectangle";
    EXPECT_EQ(At(145, 50), cuiBackground) << "past the end of the track";
}

TEST_F(GUIValueBarPixelTest, SegmentColoursChangeAtTheValueAndFollowARealClick)
{
    // 110 pixels over the 10 segments of SetRange(0, 10) gives 11 pixels per segment. The
    // expectations below show image 3 (red) on segments below the value and image 4 (blue) on the
    // rest.
    CGUISegmentBar* pk = new CGUISegmentBar(m_pkRoot.get(), 10, 40, 110, 20, ID(5));
    pk->SetImages(Img(4), Img(3));
    pk->SetRange(0, 10);
    pk->SetValue(CGUIValue(3));
    Draw(*pk);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(At(15 + 11 * i, 50), i < 3 ? cuiRed : cuiBlue) << i;
    // Offset 62 falls in segment 5 (columns 55 to 65). The value becomes 6, so the clicked segment
    // itself counts as lit.
    Mouse(ET_LBUTTONDOWN, 10 + 62, 50);
    Mouse(ET_LBUTTONUP, 10 + 62, 50);
    EXPECT_EQ(pk->GetRange().GetValue(), 6);
    Draw(*pk);
    EXPECT_EQ(At(15 + 11 * 5, 50), cuiRed);
    EXPECT_EQ(At(15 + 11 * 6, 50), cuiBlue);
}

TEST_F(GUIValueBarPixelTest, TheFillEndsAtLevelTimesWidth)
{
    struct Case
    {
        const char* pcName;
        ImageResource_t eForeground;
        CGUIRange::Base_t eBase;
        int iFirst, iLast;
        uB_UInt uiFill;
    };
    // At value 25 on the 100-wide bar, columns 10 to 34 are filled from the minimum and 85 to 109
    // from the maximum. The first case has no foreground image, so the bar paints a colour; the
    // other two reveal image 5.
    const Case akCases[] = {
        {"colour", DUMMY_IMAGE, CGUIRange::BASE_AT_MINIMUM, 10, 34, 0xFF1177FFu},
        {"revealed image", Img(5), CGUIRange::BASE_AT_MINIMUM, 10, 34, cuiGreen},
        {"revealed image from the maximum", Img(5), CGUIRange::BASE_AT_MAXIMUM, 85, 109, cuiGreen},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIProgressBar* pk = new CGUIProgressBar(m_pkRoot.get(), 10, 80, 100, 10, DUMMY_IMAGE, k.eForeground, ID(5));
        pk->SetBase(k.eBase);
        pk->SetValue(CGUIValue(25));
        Draw(*pk);
        EXPECT_EQ(At(k.iFirst, 85), k.uiFill);
        EXPECT_EQ(At(k.iLast, 85), k.uiFill);
        EXPECT_EQ(At(k.iFirst - 1, 85), cuiBackground);
        EXPECT_EQ(At(k.iLast + 1, 85), cuiBackground);
        // Each case makes and deletes its own bar, so the next case starts without it.
        delete pk;
    }
}
}  // namespace
