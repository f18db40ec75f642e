// The circular slider: pointer angles, angle and value both ways for both bases, the knob on its circle, real presses, clicks and drags, angle setters, and its stream records.
#include "AngularTestSupport.h"

#include "Control/GUICircularSlider.h"

#include <climits>

namespace
{
typedef CGUICircularSlider CS;

// Every test below builds its slider with the knob size property set to 20. Pointer events go
// through the fixture, in absolute screen coordinates.
class GUICircularSliderTest : public CAngularFixture
{
protected:
    void SetUp() override
    {
        CAngularFixture::SetUp();
        // This property is global, so it is set before any slider is created. The test at 168
        // expects 20 back with standard images. The test at 169 to 171 lowers it to 4 and expects
        // 10.
        CGUIComponentManager::GetInstance().GetProperties().SetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE, 20);
    }
    // 200 x 200 at (100, 50): centre (200, 150), knob circle of radius 80.
    CS* NewSlider(float vStart, float vEnd, int iMin, int iMax, unsigned uiStep = 1,
                  CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM, int iValue = 0)
    {
        // The constructor takes the value before the range and the base after the step. NewSlider
        // takes the value last, so callers can leave it at 0.
        return new CS(&Root(), 100, 50, 200, 200, 80, vStart, vEnd, iValue, iMin, iMax, uiStep, eBase, ID(7));
    }
    // The absolute point at the angle (0 up, clockwise) and distance from the centre.
    static std::pair<int, int> At(float vAngle, float vDistance = 60)
    {
        // The angle in degrees becomes radians. The y term is subtracted because screen y grows
        // downward: At(0) is (200, 90) straight above the centre, and At(90) is (260, 150) to its
        // right.
        const double d = vAngle * 3.14159265358979 / 180.0;
        return {static_cast<int>(std::lround(200 + vDistance * std::sin(d))),
                static_cast<int>(std::lround(150 - vDistance * std::cos(d)))};
    }
    void ClickAtAngle(float vAngle)
    {
        const std::pair<int, int> k = At(vAngle);
        // The default distance of 60 puts the press inside the 80 radius, well within the control.
        ClickAt(k.first, k.second);
    }
};

// The centre is (200, 150). Each case is 50 pixels from it on an axis or a diagonal. The expected
// angles run from -180 to 135, so left of the centre is negative and right is positive.
TEST_F(GUICircularSliderTest, ThePointerAngleIsCountedClockwiseFromStraightUp)
{
    CS* pk = NewSlider(0, 360, 0, 10);
    Refresh();
    const struct
    {
        int x, y;
        float vAngle;
    } akCases[] = {{200, 100, 0}, {250, 150, 90}, {150, 150, -90}, {200, 200, -180}, {250, 100, 45},
                   {150, 100, -45}, {150, 200, -135}, {250, 200, 135}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y));
        // The tolerance allows for the float arithmetic of the arctangent. The exact-equality case
        // follows the loop.
        EXPECT_NEAR(pk->GetAngle(k.x, k.y), k.vAngle, 1e-4);
    }
    // Straight down is never +180: the half-open interval ends below it.
    EXPECT_EQ(pk->GetAngle(200, 200), -180.0f);
}

TEST_F(GUICircularSliderTest, AnglesAndValuesMapBothWaysFromTheBase)
{
    struct Case
    {
        CGUIRange::Base_t eBase;
        float vAngle;
        int iValue;
    };
    // Span -135..135 over 0..100: 2.7 degrees a unit.
    const Case akCases[] = {
        {CGUIRange::BASE_AT_MINIMUM, -135, 0},  {CGUIRange::BASE_AT_MINIMUM, 0, 50},
        {CGUIRange::BASE_AT_MINIMUM, 135, 100}, {CGUIRange::BASE_AT_MINIMUM, 67.5f, 75},
        {CGUIRange::BASE_AT_MAXIMUM, -135, 100}, {CGUIRange::BASE_AT_MAXIMUM, 135, 0},
        {CGUIRange::BASE_AT_MAXIMUM, 67.5f, 25},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.eBase) + " at " + std::to_string(k.vAngle));
        CS* pk = NewSlider(-135, 135, 0, 100, 1, k.eBase);
        // With BASE_AT_MAXIMUM the scale is reversed. At 67.5 the angle is (67.5 + 135) / 270 =
        // 0.75 of the span. That gives 75 from the minimum, but 100 - 75 = 25 from the maximum.
        EXPECT_EQ(pk->GetSliderValue(k.vAngle), k.iValue);
        // Setting the same value and reading the knob angle checks the inverse mapping for the
        // same case.
        pk->SetValue(CGUIValue(k.iValue));
        EXPECT_NEAR(pk->GetCurrentAngle(), k.vAngle, 1e-3) << "and back";
        delete pk;
    }
}

TEST_F(GUICircularSliderTest, WithTheDefaultSpanTheLeftHalfGivesTheMinimum)
{
    // The span is 0..360, so every pointer angle from GetAngle between -180 and 0 lies before the
    // start.
    CS* pk = NewSlider(0, 360, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM, 50);
    Refresh();
    for (float vAngle : {-10.0f, -90.0f, -170.0f})
    {
        SCOPED_TRACE(vAngle);
        // The value is reset to 50 before each click, so each click has to move it back to 0
        // itself.
        pk->SetValue(CGUIValue(50));
        ClickAtAngle(vAngle);
        EXPECT_EQ(Value(*pk), 0);
        EXPECT_EQ(pk->GetCurrentAngle(), 0.0f) << "clamped to the start";
    }
    // 90 of 360 degrees is a quarter of 0..100, which is 25.
    ClickAtAngle(90);
    EXPECT_EQ(Value(*pk), 25);
}

TEST_F(GUICircularSliderTest, TheKnobIsCentredOnTheCircleAtItsAngleAndDrawnByState)
{
    CS* pk = NewSlider(0, 360, 0, 100);
    pk->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    m_pkDraw->SetImageSize(Img(2), 12, 16);
    // The knob image is sized to 12 x 16 between the two calls. The second SetImages sees that
    // size, and the knob size becomes its height, 16.
    pk->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    EXPECT_EQ(pk->GetKnobSize(), 16) << "the height of the normal knob";
    struct Case
    {
        int iValue;
        CGUIRect kKnob;
    };
    // Centre of the control (100, 100); radius 80.
    const Case akCases[] = {{0, CGUIRect(92, 12, 108, 28)},
                            {25, CGUIRect(172, 92, 188, 108)},
                            {50, CGUIRect(92, 172, 108, 188)},
                            {75, CGUIRect(12, 92, 28, 108)}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.iValue);
        pk->SetValue(CGUIValue(k.iValue));
        const CGUIRect& r = pk->GetKnobRect();
        EXPECT_NEAR(r.GetX1(), k.kKnob.GetX1(), 1e-3);
        EXPECT_NEAR(r.GetY1(), k.kKnob.GetY1(), 1e-3);
        EXPECT_NEAR(r.GetX2(), k.kKnob.GetX2(), 1e-3);
        EXPECT_NEAR(r.GetY2(), k.kKnob.GetY2(), 1e-3);
    }
    pk->SetValue(CGUIValue(25));
    // The knob blit uses the image's own 12 x 16, not the 16-pixel square. It starts at the
    // rectangle's corner plus the control's origin: 100 + 172 = 272 and 50 + 92 = 142.
    const std::vector<std::string> akDrawn = {"blit 1 src 0,0 10x10 to 100,50 200x200 a255",
                                              "blit 2 src 0,0 12x16 to 272,142 12x16 a255"};
    EXPECT_EQ(Draw(*pk), akDrawn) << "background stretched, knob unscaled from its rectangle's corner";

    // This object sits far from the slider, so it can take focus and receive the pointer.
    CGUIObject* pkOther = new CGUIObject(&Root(), 350, 250, 40, 40, ID(60));
    const struct
    {
        const char* pcState;
        std::function<void()> kEnter;
        const char* pcImage;
    } akStates[] = {
        {"highlighted", [&] { Mouse(ET_MOUSEMOVE, 280, 150); }, "blit 3"},
        {"pressed", [&] { Mouse(ET_LBUTTONDOWN, 280, 150); }, "blit 4"},
        {"grayed out", [&] { pk->SetGrayedOut(true); }, "blit 5"},
    };
    for (const auto& k : akStates)
    {
        SCOPED_TRACE(k.pcState);
        // Before each state the button is released, the pointer is moved onto the other object,
        // the slider is enabled and focus is moved away. Each state therefore starts from the
        // normal knob.
        Mouse(ET_LBUTTONUP, 390, 290);
        Mouse(ET_MOUSEMOVE, 390, 290);
        pk->SetGrayedOut(false);
        ASSERT_TRUE(pkOther->RequestFocus());
        k.kEnter();
        // Entry 1 is the knob blit, after the background. Its first six characters name the image
        // drawn.
        EXPECT_EQ(Draw(*pk).at(1).substr(0, 6), k.pcImage);
    }
}

TEST_F(GUICircularSliderTest, StandardImagesAreTheLinearSlidersAndTheKnobSizeStaysTheProperty)
{
    // The standard knob image is 30 x 30. The expectation at 168 shows that the image size is not
    // used for the knob.
    m_pkDraw->SetImageSize(IMG_STDCTRL_SLD_KNOB_NORMAL, 30, 30);
    Props().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, true);
    CS* pk = NewSlider(0, 360, 0, 10);
    ImageResource_t ae[5];
    pk->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
    EXPECT_EQ(std::vector<ImageResource_t>(ae, ae + 5),
              std::vector<ImageResource_t>({IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL,
                                            IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED, IMG_STDCTRL_SLD_KNOB_PRESSED,
                                            DUMMY_IMAGE}));
    EXPECT_EQ(pk->GetKnobSize(), 20) << "the global knob size, whatever the image";
    Props().SetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE, 4);
    CS* pkSmall = NewSlider(0, 360, 0, 10);
    EXPECT_EQ(pkSmall->GetKnobSize(), 10) << "never below the minimum";
    // The property is global, so it is restored for later tests.
    Props().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    delete pk;
    delete pkSmall;
    // Once both sliders are gone, no request is left for the standard knob image.
    EXPECT_EQ(Resources().GetImageRequestCount(IMG_STDCTRL_SLD_KNOB_NORMAL), 0);
}

TEST_F(GUICircularSliderTest, WithoutSmoothControlTheKnobSnapsToTheStepAngleWithItFollowsThePointer)
{
    for (bool bSmooth : {false, true})
    {
        SCOPED_TRACE(bSmooth ? "smooth" : "stepped");
        // 0..100 over 360 degrees is 3.6 degrees a unit. A step of 25 is 90 degrees.
        CS* pk = NewSlider(0, 360, 0, 100, 25);
        pk->SetSmoothControl(bSmooth);
        Refresh();
        const std::pair<int, int> kStart = At(40);
        const std::pair<int, int> kMid = At(100);
        const std::pair<int, int> kEnd = At(170);
        Mouse(ET_LBUTTONDOWN, kStart.first, kStart.second);
        EXPECT_EQ(Value(*pk), 0) << "11.1 on the grid of 25";
        EXPECT_NEAR(pk->GetCurrentAngle(), bSmooth ? 40 : 0, 0.5);
        Mouse(ET_MOUSEMOVE, kMid.first, kMid.second);
        EXPECT_EQ(Value(*pk), 25) << "27.8";
        EXPECT_NEAR(pk->GetCurrentAngle(), bSmooth ? 100 : 90, 0.5);
        Mouse(ET_MOUSEMOVE, kEnd.first, kEnd.second);
        // 47.2 gives 25, not 50, so the value falls to the step below rather than the nearest one.
        // The stepped knob therefore stays at 90 degrees.
        EXPECT_EQ(Value(*pk), 25) << "47.2";
        EXPECT_NEAR(pk->GetCurrentAngle(), bSmooth ? 170 : 90, 0.5);
        Mouse(ET_LBUTTONUP, kEnd.first, kEnd.second);
        m_pkTimer->m_uiNow += 5000;
        delete pk;
    }
}

TEST_F(GUICircularSliderTest, PressClickDragAndDragEndEachSetTheValueAndAreTaken)
{
    CPointerLogParent* pkParent = new CPointerLogParent(&Root(), m_akLog);
    // The span -180..180 over 0..360 is one unit a degree. The value is the pointer angle plus
    // 180.
    CS* pk = new CS(pkParent, 100, 50, 200, 200, 80, -180, 180, 0, 0, 360, 1, CGUIRange::BASE_AT_MINIMUM, ID(7));
    Refresh();
    // (250, 150) is at 90 degrees, so the value is 270.
    Mouse(ET_LBUTTONDOWN, 250, 150);
    EXPECT_EQ(Value(*pk), 270) << "press";
    // The value is overwritten so that the release has to set 270 again for the check to pass.
    pk->SetValue(CGUIValue(5));
    Mouse(ET_LBUTTONUP, 250, 150);
    EXPECT_EQ(Value(*pk), 270) << "click";
    m_pkTimer->m_uiNow += 5000;
    // Straight down is -180, which gives 0. (150, 150) is -90, which gives 90. The release at
    // (200, 100) is 0 degrees, which gives 180.
    Mouse(ET_LBUTTONDOWN, 200, 200);
    EXPECT_EQ(Value(*pk), 0);
    Mouse(ET_MOUSEMOVE, 150, 150);
    EXPECT_EQ(Value(*pk), 90) << "drag";
    pk->SetValue(CGUIValue(5));
    Mouse(ET_LBUTTONUP, 200, 100);
    EXPECT_EQ(Value(*pk), 180) << "drag end at the release point";
    // An empty log means that every press, move and release was consumed by the slider.
    EXPECT_EQ(TakeLog(), std::vector<std::string>()) << "no event reached the parent";
}

TEST_F(GUICircularSliderTest, RadiusAndAngleSettersKeepTheKnobsAngleAndRecomputeTheValue)
{
    CS* pk = NewSlider(0, 360, 0, 100, 1, CGUIRange::BASE_AT_MINIMUM, 50);
    // Value 50 of 0..100 over 0..360 sits at 180 degrees.
    ASSERT_EQ(pk->GetCurrentAngle(), 180);
    pk->SetEndAngle(90);
    EXPECT_EQ(pk->GetCurrentAngle(), 90) << "clamped into the new span";
    EXPECT_EQ(Value(*pk), 100) << "the end of the span";
    // The knob stays at 90, now the end of -90..90, so the value stays 100.
    pk->SetStartAngle(-90);
    EXPECT_EQ(pk->GetCurrentAngle(), 90) << "not moved back to the old value's angle";
    EXPECT_EQ(Value(*pk), 100);
    pk->SetValue(CGUIValue(50));
    // Value 50 of 0..100 over -90..90 is the midpoint, 0 degrees.
    ASSERT_EQ(pk->GetCurrentAngle(), 0);
    pk->SetStartAngle(30);
    EXPECT_EQ(Value(*pk), 0) << "the knob at 0 clamps to the new start";
    pk->SetSmoothControl(true);
    pk->SetStartAngle(0);
    pk->SetEndAngle(100);
    pk->SetValue(CGUIValue(75));
    ASSERT_EQ(pk->GetCurrentAngle(), 75);
    // A radius change keeps the angle. The value is recomputed from it and stays 75, and the knob
    // centre moves onto the circle of 40.
    pk->SetRadius(40);
    EXPECT_EQ(Value(*pk), 75);
    EXPECT_NEAR(pk->GetKnobRect().GetCenter().GetX(), 100 + 40 * std::sin(75 * 3.14159265 / 180), 1e-3);
    pk->SetEndAngle(150);
    EXPECT_EQ(Value(*pk), 50) << "75 degrees of 0..150";
}

TEST_F(GUICircularSliderTest, EveryValueSurvivesTheTripThroughItsOwnAngle)
{
    // A radius change maps the knob's angle back to a value; single-precision angles such as
    // 0.7 of a span must not drop the value to the one below.
    for (const float vEnd : {100.0f, 135.0f, 300.0f})
    {
        // For vEnd 135 the span is -45..135, which is 180 degrees.
        CS* pk = NewSlider(-vEnd / 3, vEnd, 0, 100);
        for (int i = 0; i <= 100; ++i)
        {
            pk->SetValue(CGUIValue(i));
            // The radius alternates between 40 and 41. Every step therefore changes it and maps
            // the knob's angle back to a value.
            pk->SetRadius(static_cast<float>(40 + i % 2));
            ASSERT_EQ(Value(*pk), i) << "span to " << vEnd;
        }
        delete pk;
    }
}

TEST_F(GUICircularSliderTest, ARangeWithoutSpanKeepsItsValueAndShowsTheKnobAtZero)
{
    // The minimum equals the maximum, so there is no span to map onto.
    CS* pk = NewSlider(-90, 90, 7, 7);
    EXPECT_EQ(Value(*pk), 7);
    EXPECT_EQ(pk->GetCurrentAngle(), 0);
    Refresh();
    ClickAtAngle(60);
    EXPECT_EQ(Value(*pk), 7);
    EXPECT_EQ(pk->GetCurrentAngle(), 0);
}

TEST_F(GUICircularSliderTest, EqualStartAndEndAnglesGiveTheMinimumWhateverTheBase)
{
    for (CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        SCOPED_TRACE(eBase);
        // Start and end are both 45 degrees. The starting value of 15 lies inside 10..20.
        CS* pk = NewSlider(45, 45, 10, 20, 1, eBase, 15);
        Refresh();
        for (float vAngle : {45.0f, 120.0f, -60.0f})
        {
            pk->SetValue(CGUIValue(15));
            ClickAtAngle(vAngle);
            EXPECT_EQ(Value(*pk), 10) << vAngle;
            EXPECT_EQ(pk->GetCurrentAngle(), 45);
        }
        delete pk;
    }
}

TEST_F(GUICircularSliderTest, TheWholeIntegerRangeMapsWithoutOverflow)
{
    struct Case
    {
        CGUIRange::Base_t eBase;
        float vAngle;
        int iValue;
    };
    // INT_MIN..INT_MAX covers 2^32 - 1 units, more than an int holds. The midpoint lies half a
    // unit between -1 and 0. Measured from the minimum it gives -1, and from the maximum it gives
    // 0.
    const Case akCases[] = {
        {CGUIRange::BASE_AT_MINIMUM, 0, -1},         {CGUIRange::BASE_AT_MINIMUM, 135, INT_MAX},
        {CGUIRange::BASE_AT_MINIMUM, -135, INT_MIN}, {CGUIRange::BASE_AT_MAXIMUM, 0, 0},
        {CGUIRange::BASE_AT_MAXIMUM, 135, INT_MIN},  {CGUIRange::BASE_AT_MAXIMUM, -135, INT_MAX},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.eBase) + " at " + std::to_string(k.vAngle));
        CS* pk = NewSlider(-135, 135, INT_MIN, INT_MAX, 1, k.eBase);
        EXPECT_EQ(pk->GetSliderValue(k.vAngle), k.iValue);
        pk->SetValue(CGUIValue(k.iValue));
        EXPECT_NEAR(pk->GetCurrentAngle(), k.vAngle, 1e-3);
        delete pk;
    }
}

TEST_F(GUICircularSliderTest, TheSliderRoundTripsThroughTheFactoryAndDrawsTheSame)
{
    m_pkDraw->SetImageSize(Img(2), 14, 14);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // The value 40 is off the grid of 3 from -30, but 39 is on it (69 = 23 x 3). That is the
        // value expected back.
        CS* pkSource = NewSlider(-120, 150, -30, 90, 3, CGUIRange::BASE_AT_MAXIMUM, 40);
        pkSource->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
        pkSource->SetSmoothControl(true);
        pkSource->SetRadius(60);
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        CS* pk = dynamic_cast<CS*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        ImageResource_t ae[5];
        pk->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        EXPECT_EQ(std::vector<ImageResource_t>(ae, ae + 5),
                  std::vector<ImageResource_t>({Img(1), Img(2), Img(3), Img(4), Img(5)}));
        EXPECT_TRUE(pk->GetSmoothControl());
        EXPECT_EQ(pk->GetRadius(), 60);
        EXPECT_EQ(pk->GetStartAngle(), -120);
        EXPECT_EQ(pk->GetEndAngle(), 150);
        EXPECT_EQ(Value(*pk), 39);
        // The knob size comes from the 14 x 14 image set at 323.
        EXPECT_EQ(pk->GetKnobSize(), 14);
        // Both the source and the copy hold a request for the knob image.
        EXPECT_EQ(Requests(2), 2);
        ExpectDrawnAlike(pkSource, pkRead);
        delete pk;
        EXPECT_EQ(Requests(2), 0);
    }
}

TEST_F(GUICircularSliderTest, AReversedSpanIsReadOneTurnEarlierAndTheKnobSizeIsTheImageWidth)
{
    m_pkDraw->SetImageSize(Img(2), 4, 30);
    // This bar writes the base part of the record: range 0..100, value 50.
    CGUIAbstractBar kBar(nullptr, 100, 50, 200, 200, ID(7));
    kBar.SetRange(0, 100);
    kBar.SetValue(CGUIValue(50));
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // The record is built by hand in version 1 layout. The start angle of 270 is greater than
        // the end angle of 90.
        const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUICircularSlider");
            rkWriter.WriteInt(GUI_CIRCULARSLIDER, "ControlClassID");
            rkWriter.WriteInt(1, "ClassVersion");
            kBar.WriteToStream(false);
            rkWriter.WriteCommentTag("GUICircularSlider");
            rkWriter.WriteBool(false, "SmoothControl");
            for (const char* pc : {"ImageIDBackground", "ImageIDKnobNormal", "ImageIDKnobHighlighted",
                                   "ImageIDKnobPressed", "ImageIDKnobGrayedOut"})
                rkWriter.WriteImageID(std::string(pc) == "ImageIDKnobNormal" ? Img(2) : DUMMY_IMAGE, pc);
            rkWriter.WriteFloat(50, "CircleRadius");
            rkWriter.WriteFloat(270, "StartAngle");
            rkWriter.WriteFloat(90, "EndAngle");
            rkWriter.WriteCommentTag("/GUICircularSlider");
            rkWriter.WriteCommentTag("/GUICircularSlider");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(kFormat, kBytes);
        CS* pk = dynamic_cast<CS*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetStartAngle(), -90);
        EXPECT_EQ(pk->GetEndAngle(), 90);
        // The span is read as -90..90. Value 50 of 0..100 is its midpoint.
        EXPECT_EQ(pk->GetCurrentAngle(), 0) << "50 of 0..100";
        EXPECT_EQ(pk->GetKnobSize(), 4) << "below the minimum that SetKnobSize keeps";
        // Only the one real image holds a request.
        EXPECT_EQ(Requests(2), 1);
    }
}

TEST_F(GUICircularSliderTest, ARecordThatBreaksOffOrIsTooNewLeavesTheRequestsBalanced)
{
    CS* pk = NewSlider(0, 360, 0, 10);
    pk->SetImages(Img(1), Img(2), Img(3), Img(4), Img(5));
    CGUIAbstractBar kBar(nullptr, 100, 50, 200, 200, ID(7));
    for (int iVersion : {1, 2})
    {
        SCOPED_TRACE(iVersion);
        // The record stops after the background image ID. It has no class ID, because
        // ReadFromStream is called directly on the existing slider.
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteInt(iVersion, "ClassVersion");
            kBar.WriteToStream(false);
            rkWriter.WriteCommentTag("GUICircularSlider");
            rkWriter.WriteBool(false, "SmoothControl");
            rkWriter.WriteImageID(Img(6), "ImageIDBackground");
        });
        EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); }),
                     CGUIStreamingException);
        // After the throw no request remains for any of images 1 to 6. That includes the five the
        // slider held before reading.
        for (int i = 1; i <= 6; ++i)
            EXPECT_EQ(Requests(i), 0) << i;
    }
}
}  // namespace
