// The base slider and the image slider: track and knob geometry, pointer to value, real clicks and drags in each mode, both looks, images and requests, and every stream version.
#include "ValueBarTestSupport.h"

#include "Control/GUIBaseSlider.h"
#include "Control/GUISlider.h"

namespace
{
typedef CGUIBaseSlider BS;

// Opens the knob rectangle to the test.
class CKnobSlider : public CGUIBaseSlider
{
public:
    using CGUIBaseSlider::CGUIBaseSlider;
    using CGUIBaseSlider::CalculateKnobRect;
};

class GUISliderTest : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        // Every slider built without images gets a 20-pixel knob from this global size. The track
        // numbers below follow from it, and the image slider tests rely on it for their default.
        CGUIComponentManager::GetInstance().GetProperties().SetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE, 20);
    }
    // 200 x 20 at (10, 50): track from x 20 to 200 for the knob's centre.
    CKnobSlider* Horizontal(int iValue, int iMax = 100, unsigned uiStep = 1,
                            CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM)
    {
        // A 20-pixel knob on a 200-pixel slider puts its left edge between 0 and 180 relative to
        // the slider. Its centre then runs from 20 to 200 in the drawn coordinates, since the
        // slider sits at x 10.
        return new CKnobSlider(&Root(), 10, 50, 200, 20, iValue, 0, iMax, uiStep, eBase, CGUICommonEnums::OR_HORIZONTAL,
                               ID(7));
    }
    int Value(const CGUIAbstractBar& k) const { return k.GetRange().GetValue(); }
};

TEST_F(GUISliderTest, TrackPositionsAndKnobRectangleFollowSizeDistanceLevelAndBase)
{
    struct Case
    {
        const char* pcName;
        CGUICommonEnums::Orientation_t eStyle;
        float vDistance;
        CGUIRange::Base_t eBase;
        int iValue;
        // Relative ends of the track for the knob's left edge; their difference is the track
        // length.
        float vMinPos, vMaxPos;
        CGUIRect kKnob;
    };
    // With the 0..180 track, value 25 puts the knob at 0.25 x 180 = 45 from the minimum, or 180 -
    // 45 = 135 from the maximum. A distance of 10 trims both ends to 10..170. A distance of 150
    // gives a near end of 150 and a far end of 200 - 20 - 150 = 30, reported as 30..150, and value
    // 100 lands on 150.
    const Case akCases[] = {
        {"level 0.25 from the minimum", CGUICommonEnums::OR_HORIZONTAL, 0, CGUIRange::BASE_AT_MINIMUM, 25, 0, 180,
         CGUIRect(45, 0, 65, 20)},
        {"level 0.25 from the maximum", CGUICommonEnums::OR_HORIZONTAL, 0, CGUIRange::BASE_AT_MAXIMUM, 25, 0, 180,
         CGUIRect(135, 0, 155, 20)},
        {"level 0.5 is the middle from either end", CGUICommonEnums::OR_HORIZONTAL, 0, CGUIRange::BASE_AT_MAXIMUM, 50,
         0, 180, CGUIRect(90, 0, 110, 20)},
        {"a track distance", CGUICommonEnums::OR_HORIZONTAL, 10, CGUIRange::BASE_AT_MINIMUM, 0, 10, 170,
         CGUIRect(10, 0, 30, 20)},
        {"a distance past the middle swaps the ends", CGUICommonEnums::OR_HORIZONTAL, 150, CGUIRange::BASE_AT_MINIMUM,
         100, 30, 150, CGUIRect(150, 0, 170, 20)},
        {"vertical, level 0.25 from the minimum", CGUICommonEnums::OR_VERTICAL, 0, CGUIRange::BASE_AT_MINIMUM, 25, 0,
         180, CGUIRect(0, 45, 20, 65)},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        const bool bVertical = k.eStyle == CGUICommonEnums::OR_VERTICAL;
        // Built at value 0 and moved with SetValue after the distance is set, so the knob
        // rectangle is checked after a value change rather than at construction.
        CKnobSlider kSlider(&Root(), 10, 50, bVertical ? 20 : 200, bVertical ? 200 : 20, 0, 0, 100, 1, k.eBase,
                            k.eStyle, ID(7));
        kSlider.SetSliderTrackDistance(k.vDistance);
        kSlider.SetValue(CGUIValue(k.iValue));
        EXPECT_EQ(kSlider.GetSliderMinPos(), k.vMinPos);
        EXPECT_EQ(kSlider.GetSliderMaxPos(), k.vMaxPos);
        EXPECT_EQ(kSlider.GetSliderTrackLength(), k.vMaxPos - k.vMinPos);
        EXPECT_EQ(RectText(kSlider.CalculateKnobRect()), RectText(k.kKnob));
    }
}

TEST_F(GUISliderTest, TheKnobIsAtLeastTenAlongTheTrackAndAsGivenAcross)
{
    CKnobSlider kSlider(&Root(), 0, 0, 200, 20, 0, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                        CGUICommonEnums::OR_HORIZONTAL, ID(7));
    kSlider.SetKnobSize(4);
    EXPECT_EQ(kSlider.GetKnobSizeHorizontal(), 10);
    EXPECT_EQ(kSlider.GetKnobSizeVertical(), 4);
    EXPECT_EQ(kSlider.GetSliderMaxPos(), 190) << "the track is recomputed with the knob";
    // Width changes the track length, 150 - 10 = 140. Height runs across a horizontal track and
    // leaves it alone.
    kSlider.SetWidth(150);
    EXPECT_EQ(kSlider.GetSliderMaxPos(), 140);
    kSlider.SetHeight(60);
    EXPECT_EQ(kSlider.GetSliderMaxPos(), 140);
}

TEST_F(GUISliderTest, TheVectorLookDrawsTrackTicksAndAKnobInTheStateColour)
{
    // Value 25 of 100 puts the knob's left edge 45 pixels in, at x 55 with the slider at x 10.
    CKnobSlider* pkSlider = Horizontal(25);
    // Track from (20, 60) to (200, 60); knob (55, 50, 75, 70), its face 2 pixels inside.
    const std::vector<std::string> akNormal = {"color FF2F2F2F",   "line 20,60,200,60", "line 20,55,20,65",
                                               "line 200,55,200,65", "ellipse 55,50,75,70", "color FF101010",
                                               "ellipse 57,52,73,68"};
    // Entries 0 to 4 are the track colour, the track line, its two end ticks and the knob outline.
    // Entry 5 is the face colour, the only one checked for each state below.
    EXPECT_EQ(Draw(*pkSlider), akNormal);
    // The pointer at x 150 is over the track but off the knob, and that is enough to highlight.
    // The release afterwards ends the press before the vertical slider is drawn.
    Mouse(ET_MOUSEMOVE, 150, 60);
    EXPECT_EQ(Draw(*pkSlider).at(5), "color FF303030") << "highlighted";
    Mouse(ET_LBUTTONDOWN, 150, 60);
    EXPECT_EQ(Draw(*pkSlider).at(5), "color FF202020") << "pressed";
    Mouse(ET_LBUTTONUP, 150, 60);

    // Value 0 counted from the minimum puts the vertical knob at the top, (300, 20, 320, 40). The
    // track runs down x 310 from 30 to 210.
    CGUIBaseSlider* pkVertical = new CGUIBaseSlider(&Root(), 300, 20, 20, 200, 0, 0, 100, 1,
                                                    CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_VERTICAL, ID(8));
    const std::vector<std::string> akVertical = {"color FF2F2F2F",   "line 310,30,310,210", "line 305,30,315,30",
                                                 "line 305,210,315,210", "ellipse 300,20,320,40", "color FF101010",
                                                 "ellipse 302,22,318,38"};
    EXPECT_EQ(Draw(*pkVertical), akVertical);
}

TEST_F(GUISliderTest, AClickJumpsToTheValueUnderThePointerCountedFromTheBase)
{
    struct Case
    {
        const char* pcName;
        CGUIRange::Base_t eBase;
        int x;
        int iValue;
    };
    // The knob's centre runs from 20 to 200: 1.8 pixels a unit.
    const Case akCases[] = {
        {"from the minimum, rounded down", CGUIRange::BASE_AT_MINIMUM, 111, 50},
        {"from the maximum, rounded up", CGUIRange::BASE_AT_MAXIMUM, 111, 49},
        {"left of the track", CGUIRange::BASE_AT_MINIMUM, 12, 0},
        {"right of the track", CGUIRange::BASE_AT_MINIMUM, 208, 100},
        {"from the maximum, left of the track", CGUIRange::BASE_AT_MAXIMUM, 12, 100},
    };
    // x 111 is 91 pixels past the track start: 91 / 1.8 = 50.6, giving 50 from the minimum. From
    // the maximum it is 200 - 111 = 89 pixels, 89 / 1.8 = 49.4, giving 49. Clicks beyond either
    // end clamp to that end of the range.
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Each case starts at 75, which no case expects, so a click that did nothing would fail.
        CKnobSlider* pkSlider = Horizontal(75, 100, 1, k.eBase);
        Draw(*pkSlider);
        ClickAt(k.x, 60);
        EXPECT_EQ(Value(*pkSlider), k.iValue);
        // Each case builds a new slider at the same place; deleting this one leaves a single
        // slider at (10, 50) for the next click.
        delete pkSlider;
    }
}

TEST_F(GUISliderTest, TheWholeIntegerRangeMapsWithoutWrapping)
{
    // The range spans 4294967295 units, more than an int holds. x 110 is halfway along 20..200,
    // and half the span added to the minimum gives -0.5, expected as -1.
    CKnobSlider* pkSlider = new CKnobSlider(&Root(), 10, 50, 200, 20, 0, -2147483647 - 1, 2147483647, 1,
                                            CGUIRange::BASE_AT_MINIMUM, CGUICommonEnums::OR_HORIZONTAL, ID(7));
    const struct
    {
        int x;
        int iValue;
    } akCases[] = {{110, -1}, {208, 2147483647}, {12, -2147483647 - 1}, {200, 2147483647}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.x);
        ClickAt(k.x, 60);
        EXPECT_EQ(Value(*pkSlider), k.iValue);
    }
}

TEST_F(GUISliderTest, WithoutTrackLengthEveryPositionIsTheMinimum)
{
    // A slider no longer than its knob has no track to divide.
    CKnobSlider* pkSlider = new CKnobSlider(&Root(), 10, 50, 20, 20, 40, 30, 90, 1, CGUIRange::BASE_AT_MINIMUM,
                                            CGUICommonEnums::OR_HORIZONTAL, ID(7));
    ASSERT_EQ(pkSlider->GetSliderTrackLength(), 0);
    for (int x : {11, 25, 29})
    {
        SCOPED_TRACE(x);
        // The value is reset to 60 before each click, so each expectation of 30 comes from that
        // click alone.
        pkSlider->SetValue(CGUIValue(60));
        ClickAt(x, 60);
        EXPECT_EQ(Value(*pkSlider), 30);
    }
}

TEST_F(GUISliderTest, ScrollModeMovesByTheScrollDistanceTowardsTheClickAndIgnoresTheKnob)
{
    CKnobSlider* pkSlider = Horizontal(100, 200);
    pkSlider->SetSliderMode(BS::SM_SCROLLTOCLICK);
    Draw(*pkSlider);  // knob (100, 50, 120, 70)
    ClickAt(110, 60);
    EXPECT_EQ(Value(*pkSlider), 100) << "on the knob";
    // The default scroll distance is 40. The click left of the knob gives 100 - 40 = 60, and the
    // click on the right adds it back.
    ClickAt(30, 60);
    EXPECT_EQ(Value(*pkSlider), 60);
    Draw(*pkSlider);
    ClickAt(190, 60);
    EXPECT_EQ(Value(*pkSlider), 100);
    // Seven units towards the left click: 100 - 7 = 93.
    pkSlider->SetScrollDistance(7);
    Draw(*pkSlider);
    ClickAt(20, 60);
    EXPECT_EQ(Value(*pkSlider), 93);

    // A drag that did not start on the knob moves nothing.
    Draw(*pkSlider);
    // Value 93 puts the knob at about x 94 to 114, so the press at 30 is off the knob.
    Mouse(ET_LBUTTONDOWN, 30, 60);
    Mouse(ET_MOUSEMOVE, 190, 60);
    EXPECT_EQ(Value(*pkSlider), 93);
    Mouse(ET_LBUTTONUP, 190, 60);
    EXPECT_EQ(Value(*pkSlider), 93) << "the release after a drag is no scroll";
}

TEST_F(GUISliderTest, WithoutModeClicksAreLoggedAndIgnored)
{
    // Captures trace output for the rest of the test so the warning can be counted.
    CTraceCapture kTrace;
    CKnobSlider* pkSlider = Horizontal(10);
    // SM_NONE selects neither jumping nor scrolling. The click leaves the value at 10 and writes
    // exactly one warning.
    pkSlider->SetSliderMode(BS::SM_NONE);
    Draw(*pkSlider);
    ClickAt(150, 60);
    EXPECT_EQ(Value(*pkSlider), 10);
    EXPECT_EQ(kTrace.Count("WARNING: invalid state\n"), 1u);
}

TEST_F(GUISliderTest, TheKnobFollowsADragSmoothlyAndSnapsToTheStepAtItsEnd)
{
    CKnobSlider* pkSlider = Horizontal(50, 100, 10);
    Draw(*pkSlider);  // knob (100, 50, 120, 70), centre 110
    // Pressing 2 pixels right of the knob's centre records that offset. Later pointer positions
    // subtract it, so the knob does not jump to centre itself on the pointer.
    Mouse(ET_LBUTTONDOWN, 112, 60);
    Mouse(ET_MOUSEMOVE, 152, 60);
    // The pointer less the press offset of 2 is at 150: 130 pixels along, 72.2 units, 70 on the grid.
    EXPECT_EQ(Value(*pkSlider), 70);
    EXPECT_EQ(RectText(pkSlider->CalculateKnobRect()), RectText(CGUIRect(130, 0, 150, 20)))
        << "the knob's centre stays under the pointer";
    // Far past the end, the value clamps to 100 and the knob stops at 180, the end of the track.
    Mouse(ET_MOUSEMOVE, 400, 60);
    EXPECT_EQ(Value(*pkSlider), 100);
    EXPECT_EQ(RectText(pkSlider->CalculateKnobRect()), RectText(CGUIRect(180, 0, 200, 20))) << "held at the end";
    // Moving back to 152 before the release gives 70 again. The release then snaps the knob from
    // its free position of 130 to the step's 70 x 1.8 = 126.
    Mouse(ET_MOUSEMOVE, 152, 60);
    Mouse(ET_LBUTTONUP, 152, 60);
    EXPECT_EQ(Value(*pkSlider), 70) << "the release after a drag does not jump";
    EXPECT_EQ(RectText(pkSlider->CalculateKnobRect()), RectText(CGUIRect(126, 0, 146, 20))) << "snapped to 70";
}

TEST_F(GUISliderTest, TheBaseSliderRoundTripsThroughTheFactoryAndDrawsTheSame)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // A vertical slider 180 high with a 20-pixel knob and a distance of 6 has track ends 6 and
        // 180 - 20 - 6 = 154. The range is -20..120 with step 4, and 64 lies on that grid.
        CGUIBaseSlider* pkSource = new CGUIBaseSlider(&Root(), 30, 40, 20, 180, 64, -20, 120, 4,
                                                      CGUIRange::BASE_AT_MAXIMUM, CGUICommonEnums::OR_VERTICAL, ID(7));
        pkSource->SetSliderTrackDistance(6);
        pkSource->SetSliderMode(BS::SM_SCROLLTOCLICK);
        pkSource->SetScrollDistance(12);
        // The factory rebuilds the slider from the stream. The exact type check below shows that
        // the class ID survives as the base slider, not a derived type.
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        CGUIBaseSlider* pk = dynamic_cast<CGUIBaseSlider*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ASSERT_EQ(typeid(*pk), typeid(CGUIBaseSlider));
        EXPECT_EQ(pk->GetOrientation(), CGUICommonEnums::OR_VERTICAL);
        EXPECT_EQ(pk->GetSliderMinPos(), 6);
        EXPECT_EQ(pk->GetSliderMaxPos(), 154);
        EXPECT_EQ(pk->GetSliderTrackDistance(), 6);
        EXPECT_EQ(pk->GetSliderMode(), BS::SM_SCROLLTOCLICK);
        EXPECT_EQ(pk->GetScrollDistance(), 12);
        EXPECT_EQ(Value(*pk), 64);
        ExpectDrawnAlike(pkSource, pkRead);
    }
}

TEST_F(GUISliderTest, OlderBaseSliderRecordsPlaceTheirFieldsByVersion)
{
    // A plain bar supplies the range and rectangle record, which each version places at a
    // different point in the slider record.
    CGUIAbstractBar kBar(nullptr, 30, 40, 200, 20, ID(7));
    kBar.SetRange(0, 50);
    kBar.SetValue(CGUIValue(20));
    for (int iVersion : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE(iVersion);
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIBaseSlider");
            rkWriter.WriteInt(GUI_BASESLIDER, "ControlClassID");
            rkWriter.WriteInt(iVersion, "ClassVersion");
            // From version 2 the bar record comes first; before that it trails the slider's own
            // fields.
            if (iVersion >= 2)
                kBar.WriteToStream(false);
            // Version 3 adds an inner pair of tags around the slider's own fields.
            if (iVersion >= 3)
                rkWriter.WriteCommentTag("GUIBaseSlider");
            // From version 4 orientation is an unsigned field named Orientation; before that it is
            // an int named SliderOrientation. Both carry 1, which reads back as vertical.
            if (iVersion >= 4)
                rkWriter.WriteUInt(1, "Orientation");
            else
                rkWriter.WriteInt(1, "SliderOrientation");
            // MinPos 3 and MaxPos 77 do not match what the geometry would compute. Reading them
            // back unchanged shows they are stored, not recomputed.
            rkWriter.WriteFloat(3, "MinPos");
            rkWriter.WriteFloat(77, "MaxPos");
            rkWriter.WriteFloat(3, "TrackDistance");
            if (iVersion >= 3)
                rkWriter.WriteCommentTag("/GUIBaseSlider");
            if (iVersion < 2)
                kBar.WriteToStream(false);
            rkWriter.WriteCommentTag("/GUIBaseSlider");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        CGUIBaseSlider* pk = dynamic_cast<CGUIBaseSlider*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetOrientation(), CGUICommonEnums::OR_VERTICAL);
        EXPECT_EQ(pk->GetSliderMinPos(), 3) << "stored as read";
        EXPECT_EQ(pk->GetSliderMaxPos(), 77);
        EXPECT_EQ(pk->GetSliderMode(), BS::SM_JUMPTOCLICK) << "not in this version";
        // Mode and scroll distance are absent from these versions and keep their defaults,
        // jump-to-click and 40.
        EXPECT_EQ(pk->GetScrollDistance(), 40);
        EXPECT_EQ(Value(*pk), 20);
        // The rectangle comes from the bar record, 200 x 20 at (30, 40), even though the slider
        // reads as vertical.
        EXPECT_EQ(pk->GetRelRect(), CGUIRect(30, 40, 230, 60));
    }
    // A class version beyond those the reader accepts makes loading throw.
    const std::string kNewer = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("GUIBaseSlider");
        rkWriter.WriteInt(GUI_BASESLIDER, "ControlClassID");
        rkWriter.WriteInt(6, "ClassVersion");
    });
    EXPECT_THROW(Load(Xml(), kNewer), CGUIStreamingException);
}

// ---- the image slider ----

class GUIImageSliderTest : public GUISliderTest
{
protected:
    void SetUp() override
    {
        GUISliderTest::SetUp();
        // The normal knob image is 12 x 16, unlike the other knob images, so any knob size derived
        // from it can be traced back to that image.
        m_pkDraw->SetImageSize(Img(1), 100, 8);   // track
        m_pkDraw->SetImageSize(Img(2), 12, 16);   // knob, normal
        m_pkDraw->SetImageSize(Img(3), 30, 30);   // knob, highlighted
        m_pkDraw->SetImageSize(Img(4), 30, 30);   // knob, pressed
        m_pkDraw->SetImageSize(Img(5), 30, 30);   // knob, grayed out
    }
    // The slider sits at (10, 50) at value 0, 200 x 20 horizontal or 20 x 200 vertical.
    CGUISlider* NewSlider(CGUICommonEnums::Orientation_t eStyle = CGUICommonEnums::OR_HORIZONTAL)
    {
        const bool bVertical = eStyle == CGUICommonEnums::OR_VERTICAL;
        return new CGUISlider(&Root(), 10, 50, bVertical ? 20 : 200, bVertical ? 200 : 20, 0, 0, 100, 1,
                              CGUIRange::BASE_AT_MINIMUM, eStyle, ID(7));
    }
};

TEST_F(GUIImageSliderTest, KnobSizeComesFromTheNormalKnobImageAndLaterSizesOverrideIt)
{
    CGUISlider* pkSlider = NewSlider();
    EXPECT_EQ(pkSlider->GetKnobSizeHorizontal(), 20) << "the global knob size without images";
    pkSlider->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    EXPECT_EQ(pkSlider->GetKnobSizeHorizontal(), 12);
    EXPECT_EQ(pkSlider->GetKnobSizeVertical(), 16);
    // 200 - 12 = 188. The explicit horizontal size of 40 then gives 200 - 40 = 160.
    EXPECT_EQ(pkSlider->GetSliderMaxPos(), 188);
    pkSlider->SetKnobSizeHorizontal(40);
    EXPECT_EQ(pkSlider->GetSliderMaxPos(), 160);
    // Setting images again replaces the explicit 40 with the new knob image's size: 4 wide is
    // raised to 10 along the track, and 9 stays across it.
    m_pkDraw->SetImageSize(Img(6), 4, 9);
    pkSlider->SetImages(Img(1), Img(6), Img(3), Img(4), Img(5));
    EXPECT_EQ(pkSlider->GetKnobSizeHorizontal(), 10) << "raised to the minimum along the track";
    EXPECT_EQ(pkSlider->GetKnobSizeVertical(), 9);
}

TEST_F(GUIImageSliderTest, NewImagesAreRequestedBeforeTheOldOnesAreFreed)
{
    CGUISlider* pkSlider = NewSlider();
    pkSlider->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    // Requests counts the outstanding loads of each image; one slider holding an image counts 1.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Requests(i), 1) << i;
    // Setting the same images again keeps each count at 1. None drops to zero and gets freed in
    // between, which requires the new set to be requested before the old one is released.
    pkSlider->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Requests(i), 1) << "setting the same images keeps them loaded: " << i;
    // Img(2) in three knob slots counts 3, and Img(1) falls to 0. DUMMY_IMAGE fills the grayed-out
    // slot.
    pkSlider->SetImages(Img(6), Img(2), Img(2), Img(2), DUMMY_IMAGE);
    EXPECT_EQ(Requests(1), 0);
    EXPECT_EQ(Requests(2), 3);
    EXPECT_EQ(Requests(6), 1);
    // Deleting the slider releases every request it holds.
    delete pkSlider;
    EXPECT_EQ(Requests(2), 0);
    EXPECT_EQ(Requests(6), 0);
}

TEST_F(GUIImageSliderTest, BackgroundByOrientationStretchAndMarginAndTheKnobImageByState)
{
    struct Case
    {
        const char* pcName;
        CGUICommonEnums::Orientation_t eStyle;
        bool bStretch;
        std::vector<std::string> akDraw;
    };
    // Knob 12 x 16 at value 0: horizontal (10, 52, 22, 68), vertical (14, 50, 26, 66).
    const Case akCases[] = {
        {"horizontal",
         CGUICommonEnums::OR_HORIZONTAL,
         false,
         {"blit 1 src 0,0 100x8 to 15,56 190x8 a255", "nine 2 10,52,22,68 borders 1,2,3,4 a255"}},
        {"horizontal, stretched",
         CGUICommonEnums::OR_HORIZONTAL,
         true,
         {"nine 1 15,50,205,70 borders 1,2,3,4 a255", "nine 2 10,50,22,70 borders 1,2,3,4 a255"}},
        {"vertical",
         CGUICommonEnums::OR_VERTICAL,
         false,
         {"blit 1 src 0,0 100x8 to -30,55 100x190 a255", "nine 2 14,50,26,66 borders 1,2,3,4 a255"}},
        {"vertical, stretched: no margin",
         CGUICommonEnums::OR_VERTICAL,
         true,
         {"nine 1 10,50,30,250 borders 1,2,3,4 a255", "nine 2 10,50,30,66 borders 1,2,3,4 a255"}},
    };
    // The background image is 100 x 8 and the margin is 5. Unstretched and horizontal, it keeps
    // its height, centred at y 50 + (20 - 8) / 2 = 56, and spans 15..205; stretched, it fills the
    // height as well. Vertical keeps the 100 width centred on the 20-wide slider, x 10 + (20 -
    // 100) / 2 = -30, and spans 55..245; stretched vertical ignores the margin. A stretched knob
    // fills the slider across the track.
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUISlider* pkSlider = NewSlider(k.eStyle);
        pkSlider->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
        pkSlider->SetBackgroundMargin(5);
        pkSlider->SetStretchImages(k.bStretch);
        // Borders 1, 2, 3, 4 appear in every nine-patch draw, for the background and the knob
        // alike.
        pkSlider->GetNinePatch().Assign(1, 2, 3, 4);
        EXPECT_EQ(Draw(*pkSlider), k.akDraw);
        delete pkSlider;
    }

    CGUISlider* pkSlider = NewSlider();
    pkSlider->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    // A second object takes focus away from the slider at the start of each state.
    CGUIObject* pkOther = new CGUIObject(&Root(), 300, 200, 50, 50, ID(60));
    struct State
    {
        const char* pcState;
        std::function<void()> kEnter;
        const char* pcImage;
    };
    const State akStates[] = {
        {"normal", [] {}, "nine 2"},
        {"highlighted", [&] { Mouse(ET_MOUSEMOVE, 150, 60); }, "nine 3"},
        {"pressed", [&] { Mouse(ET_LBUTTONDOWN, 150, 60); }, "nine 4"},
        {"grayed out", [&] { pkSlider->SetGrayedOut(true); }, "nine 5"},
    };
    for (const State& k : akStates)
    {
        SCOPED_TRACE(k.pcState);
        // Each state starts from the same point: button released, pointer moved off the slider to
        // (390, 290), grayed-out cleared and focus on the other object.
        Mouse(ET_LBUTTONUP, 390, 290);
        Mouse(ET_MOUSEMOVE, 390, 290);
        pkSlider->SetGrayedOut(false);
        ASSERT_TRUE(pkOther->RequestFocus());
        k.kEnter();
        // Entry 1 is the knob; its first six characters name the image used, such as nine 3 for
        // the highlighted knob.
        EXPECT_EQ(Draw(*pkSlider).at(1).substr(0, 6), k.pcImage);
    }
}

TEST_F(GUIImageSliderTest, ACopyHasNoGrayedOutKnobAndRequestsItsOwnImages)
{
    CGUISlider* pkSource = NewSlider();
    pkSource->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    pkSource->SetBackgroundMargin(4);
    pkSource->SetStretchImages(true);
    pkSource->GetNinePatch().Assign(1, 2, 3, 4);
    pkSource->SetValue(CGUIValue(30));
    {
        // The copy takes the images, margin, stretch flag, nine-patch and value, but its
        // grayed-out knob is DUMMY_IMAGE. Img(1) is therefore requested twice, once per slider,
        // while Img(5) stays at the source's single request.
        CGUISlider kCopy(*pkSource);
        ImageResource_t ae[5];
        kCopy.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        EXPECT_EQ(ae[3], Img(4));
        EXPECT_EQ(ae[4], DUMMY_IMAGE);
        EXPECT_EQ(kCopy.GetBackgroundMargin(), 4);
        EXPECT_TRUE(kCopy.GetStretchImages());
        EXPECT_EQ(kCopy.GetNinePatch().GetRight(), 4u);
        EXPECT_EQ(kCopy.GetRange().GetValue(), 30);
        EXPECT_EQ(Requests(1), 2);
        EXPECT_EQ(Requests(5), 1);
    }
    // Leaving the block destroys the copy, which returns its request.
    EXPECT_EQ(Requests(1), 1);
}

TEST_F(GUIImageSliderTest, TheImageSliderRoundTripsThroughTheFactoryAndDrawsTheSame)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        CGUISlider* pkSource = NewSlider();
        pkSource->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
        pkSource->SetBackgroundMargin(4);
        pkSource->SetStretchImages(true);
        pkSource->GetNinePatch().Assign(1, 2, 3, 4);
        pkSource->SetValue(CGUIValue(30));
        // Unlike a copy, a round trip keeps the grayed-out knob, so both sliders hold Img(5).
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        CGUISlider* pk = dynamic_cast<CGUISlider*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ImageResource_t ae[5];
        pk->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        EXPECT_EQ(std::vector<ImageResource_t>(ae, ae + 5),
                  std::vector<ImageResource_t>({Img(1), Img(2), Img(3), Img(4), Img(5)}));
        EXPECT_TRUE(pk->GetStretchImages());
        EXPECT_EQ(pk->GetNinePatch().GetBottom(), 2u);
        EXPECT_EQ(Requests(5), 2);
        ExpectDrawnAlike(pkSource, pkRead);
        delete pk;
        EXPECT_EQ(Requests(5), 0);
    }
}

TEST_F(GUIImageSliderTest, OlderImageSliderRecordsAndTheirMissingFields)
{
    // A base slider at value 40 supplies the base record. Version 3 writes it before the image
    // fields, versions 1 and 2 after them.
    CGUIBaseSlider kBase(nullptr, 10, 50, 200, 20, 40, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM,
                         CGUICommonEnums::OR_HORIZONTAL, ID(7));
    for (int iVersion : {1, 2, 3})
    {
        SCOPED_TRACE(iVersion);
        // The target starts stretched and holds Img(6) in all five slots, so the checks show which
        // fields reading replaces and which it keeps.
        CGUISlider* pkTarget = NewSlider();
        pkTarget->SetStretchImages(true);
        pkTarget->SetImages(Img(6), Img(6), Img(6), Img(6), Img(6));
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            // No class ID is written, because ReadFromStream is called on an existing slider
            // rather than through the factory.
            rkWriter.WriteInt(iVersion, "ClassVersion");
            if (iVersion == 3)
            {
                kBase.WriteToStream(false);
                rkWriter.WriteCommentTag("GUISlider");
            }
            rkWriter.WriteImageID(Img(1), "ImageIDBackground");
            rkWriter.WriteImageID(Img(2), "ImageIDKnobNormal");
            rkWriter.WriteImageID(Img(3), "ImageIDKnobHighlighted");
            rkWriter.WriteImageID(Img(4), "ImageIDKnobPressed");
            // Only version 3 has a grayed-out knob; reading an older record leaves DUMMY_IMAGE in
            // that slot.
            if (iVersion == 3)
                rkWriter.WriteImageID(Img(5), "ImageIDKnobGrayedOut");
            rkWriter.WriteFloat(7, "BackgroundMargin");
            // Nine-patch borders exist from version 2; version 1 leaves them at 0.
            if (iVersion >= 2)
                CGUINinePatch(1, 2, 3, 4).WriteToStream();
            if (iVersion == 3)
                rkWriter.WriteCommentTag("/GUISlider");
            else
                kBase.WriteToStream(false);
        });
        StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { pkTarget->ReadFromStream(); });
        ImageResource_t ae[5];
        pkTarget->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        EXPECT_EQ(ae[4], iVersion == 3 ? Img(5) : DUMMY_IMAGE);
        EXPECT_EQ(ae[1], Img(2));
        EXPECT_EQ(pkTarget->GetBackgroundMargin(), 7);
        EXPECT_TRUE(pkTarget->GetStretchImages()) << "kept: not in this version";
        EXPECT_EQ(pkTarget->GetNinePatch().GetRight(), iVersion >= 2 ? 4u : 0u);
        EXPECT_EQ(pkTarget->GetKnobSizeHorizontal(), 12) << "from the knob image read";
        EXPECT_EQ(pkTarget->GetRange().GetValue(), 40);
        EXPECT_EQ(Requests(6), 0) << "the images held before were freed";
        delete pkTarget;
        // After deletion, every image read is released as well.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(Requests(i), 0) << i;
    }
}

TEST_F(GUIImageSliderTest, ARecordThatBreaksOffLeavesTheRequestsBalanced)
{
    CGUISlider* pkTarget = NewSlider();
    pkTarget->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    // A version 2 record cut off after its first image, so reading must throw partway.
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(2, "ClassVersion");
        rkWriter.WriteImageID(Img(6), "ImageIDBackground");
    });
    EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { pkTarget->ReadFromStream(); }),
                 CGUIStreamingException);
    // Img(1) to Img(5) were held before the read, and Img(6) is the one image written before the
    // record breaks off. Deleting the slider must bring all six back to 0.
    delete pkTarget;
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}
}  // namespace
