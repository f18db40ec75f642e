// The radial slider: pointer angles from the end angle, the gap snapping to the nearer end, whole-percent steps, the handle at the value's angle from either base, copies, and its stream records.
#include "AngularTestSupport.h"

#include "Control/GUICircularSlider.h"
#include "Control/GUIRadialSlider.h"

#include <cstdio>
#include <functional>

namespace
{
typedef CGUIRadialSlider RadialS;

class GUIRadialSliderTest : public CAngularFixture
{
protected:
    // 100 x 100 at (50, 30): centre (100, 80); the ring 20 wide, so the handle runs at radius 40.
    RadialS* NewSlider(CGUIRange::Base_t eBase = CGUIRange::BASE_AT_MINIMUM)
    {
        RadialS* pk = new RadialS(&Root(), 50, 30, 100, 100, ID(7));
        pk->SetBase(eBase);
        return pk;
    }
    // A slider with the handle image, as only a record can give it, in the root.
    RadialS* LoadSlider(ImageResource_t eKnob, const CGUIRadialBar& kBar)
    {
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIRadialSlider");
            rkWriter.WriteInt(GUI_RADIALSLIDER, "ControlClassID");
            rkWriter.WriteInt(1, "ClassVersion");
            const_cast<CGUIRadialBar&>(kBar).WriteToStream(false);
            rkWriter.WriteCommentTag("GUIRadialSlider");
            rkWriter.WriteImageID(eKnob, "ImageKnob");
            rkWriter.WriteCommentTag("/GUIRadialSlider");
            rkWriter.WriteCommentTag("/GUIRadialSlider");
        });
        std::unique_ptr<CGUIObject> pkRead = Load(Xml(), kBytes);
        RadialS* pk = dynamic_cast<RadialS*>(pkRead.get());
        // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that
        // returns void. Callers check the pointer themselves.
        EXPECT_NE(pk, nullptr);
        // The root takes ownership of the loaded slider, and the returned raw pointer stays valid
        // while it is there.
        Root().AddObject(pkRead.release());
        return pk;
    }
    // The point at the angle (0 right, counter-clockwise) and distance from the centre.
    static std::pair<int, int> At(float vAngle, float r = 40)
    {
        // Degrees are turned into radians. y subtracts the sine because screen y grows downwards,
        // and lround picks the nearest pixel.
        const double d = vAngle * 3.14159265358979 / 180.0;
        return {static_cast<int>(std::lround(100 + r * std::cos(d))), static_cast<int>(std::lround(80 - r * std::sin(d)))};
    }
    void PressAt(float vAngle)
    {
        const std::pair<int, int> k = At(vAngle);
        ClickAt(k.first, k.second);
    }
    // The centre of the handle drawn last, from the blit's top-left corner and the 10 x 10 image.
    std::pair<float, float> HandleCentre(CGUIObject& rk)
    {
        for (const std::string& k : Draw(rk))
        {
            float x = 0, y = 0;
            int iID = 0;
            // Only blits of image 2 at 10 x 10 are handle lines. Half the image, 5, is added to
            // the top-left corner to give the centre.
            if (std::sscanf(k.c_str(), "blit %d src 0,0 10x10 to %f,%f", &iID, &x, &y) == 3 && iID == 2)
                return {x + 5, y + 5};
        }
        // ADD_FAILURE records the missing handle but lets the test go on with (0, 0).
        ADD_FAILURE() << "no handle drawn";
        return {0, 0};
    }
};

TEST_F(GUIRadialSliderTest, ThePointerAngleIsCountedCounterClockwiseFromTheEndAngle)
{
    RadialS* pk = NewSlider();
    Refresh();
    const struct
    {
        float vEnd;
        int x, y;
        float vAngle;
    } akCases[] = {{0, 150, 80, 0},   {0, 100, 30, 90},   {0, 50, 80, 180},   {0, 100, 130, 270},
                   {30, 100, 30, 60}, {30, 150, 80, 330}, {-90, 100, 130, 0}, {0, 130, 50, 45}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.x) + "," + std::to_string(k.y) + " from " + std::to_string(k.vEnd));
        pk->SetEndAngle(k.vEnd);
        EXPECT_NEAR(pk->GetAngle(k.x, k.y), k.vAngle, 1e-4);
    }
}

TEST_F(GUIRadialSliderTest, PressesSetTheLevelAndThoseInTheGapSnapToTheNearerEnd)
{
    RadialS* pk = NewSlider();
    Refresh();
    const struct
    {
        const char* pcName;
        float vAngle;
        int iValue;
    } akCases[] = {{"straight up is the middle", 90, 50},
                   {"the right end", 0, 100},
                   {"the left end", 180, 0},
                   {"below, right of the axis", -30, 100},
                   {"below, left of the axis", 200, 0},
                   {"a third", 120, 33}};
    for (const auto& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // The value is reset to 70 before each press, so every press has to move it to the case's
        // value.
        pk->SetValue(CGUIValue(70));
        PressAt(k.vAngle);
        EXPECT_EQ(Value(*pk), k.iValue);
    }
}

TEST_F(GUIRadialSliderTest, PressClickDragAndDragEndAreTakenAndTheValueMovesInWholePercent)
{
    // The parent logs any pointer event that reaches it. The empty log at the end shows the slider
    // took the press, the drag, the drag end and the click.
    CPointerLogParent* pkParent = new CPointerLogParent(&Root(), m_akLog);
    RadialS* pk = new RadialS(pkParent, 50, 30, 100, 100, ID(7));
    // A range of 0..1000 makes whole-percent steps show as multiples of 10.
    pk->SetRange(0, 1000);
    Refresh();
    DragThrough({At(150), At(40), At(31)});
    // 1 - 31/180 = 0.8278: 82 percent.
    EXPECT_EQ(Value(*pk), 820);
    // After the drag ends, no handle is left moving.
    EXPECT_EQ(pk->GetMovingHandle(), RadialS::MP_NONE);
    // (130, 50) is at 45 degrees, and 1 - 45 / 180 = 0.75, so 750.
    ClickAt(130, 50);
    EXPECT_EQ(Value(*pk), 750) << "45 degrees";
    EXPECT_EQ(TakeLog(), std::vector<std::string>());
}

TEST_F(GUIRadialSliderTest, TheHandleIsDrawnOnTheRingsMiddleAtTheValuesAngleFromEitherBase)
{
    for (const CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        SCOPED_TRACE(eBase);
        // The bar part with its base and range is built alone, then loaded with knob image 2,
        // because only a record can give the slider its handle image.
        CGUIRadialBar kBar(nullptr, 50, 30, 100, 100, ID(7));
        kBar.SetBase(eBase);
        kBar.SetRange(0, 1000);
        RadialS* pk = LoadSlider(Img(2), kBar);
        ASSERT_NE(pk, nullptr);
        Refresh();
        for (const float vPointer : {31.0f, 95.5f, 150.0f})
        {
            SCOPED_TRACE(vPointer);
            PressAt(vPointer);
            const float vLevel = Value(*pk) / 1000.0f;
            // From the minimum, level 0 sits at the start angle 180 and level 1 at the end angle
            // 0. From the maximum the direction is reversed.
            const float vOfValue = eBase == CGUIRange::BASE_AT_MINIMUM ? 180 - 180 * vLevel : 180 * vLevel;
            const std::pair<float, float> kHandle = HandleCentre(*pk);
            const float vDrawn = pk->GetCurrentDrawAngle();
            EXPECT_NEAR(vDrawn, vOfValue, 1e-3) << "at the value's angle";
            // 1.8 degrees is one percent of the 180-degree span, the most by which the stepped
            // value can miss the pointer.
            EXPECT_NEAR(vDrawn, pk->GetCurrentAngle(), 1.8f) << "under the pointer, within the percent step";
            const double d = vDrawn * 3.14159265358979 / 180.0;
            // The handle centre lies on radius 40, the middle of the 20-wide ring, at the drawn
            // angle.
            EXPECT_NEAR(kHandle.first, 100 + 40 * std::cos(d), 0.06);
            EXPECT_NEAR(kHandle.second, 80 - 40 * std::sin(d), 0.06);
        }
        const float vPointer = pk->GetCurrentAngle();
        // 250 of 1000 is level 0.25, which gives 180 - 45 = 135 from the minimum or 45 from the
        // maximum.
        pk->SetValue(CGUIValue(250));
        EXPECT_EQ(pk->GetCurrentAngle(), vPointer) << "the pointer's angle stays";
        // The handle is drawn before the draw angle is read.
        HandleCentre(*pk);
        EXPECT_NEAR(pk->GetCurrentDrawAngle(), eBase == CGUIRange::BASE_AT_MINIMUM ? 135 : 45, 1e-3);
        delete pk;
    }
}

TEST_F(GUIRadialSliderTest, ValueChangesRedrawAndWithoutAHandleOnlyTheBarIsDrawn)
{
    RadialS* pk = NewSlider();
    Refresh();
    // Reads off the invalidations left by the refresh, so the next read counts only the value
    // change.
    Invalidated();
    pk->SetValue(CGUIValue(25));
    EXPECT_GT(Invalidated(), 0u);
    // A slider made by the constructor has no knob image, so only the bar's four lines appear.
    // Value 25 fills 180..135.
    const std::vector<std::string> akDrawn = {"color FF888888", "band 50,30,150,130 20 180,0", "color FFFF0000",
                                              "band 50,30,150,130 20 180,135"};
    EXPECT_EQ(Draw(*pk), akDrawn);
}

TEST_F(GUIRadialSliderTest, ASpanWithoutExtentGivesLevelZero)
{
    for (const CGUIRange::Base_t eBase : {CGUIRange::BASE_AT_MINIMUM, CGUIRange::BASE_AT_MAXIMUM})
    {
        SCOPED_TRACE(eBase);
        RadialS* pk = NewSlider(eBase);
        // The start and the end angle are the same, so the span has no extent.
        pk->SetStartAngle(60);
        pk->SetEndAngle(60);
        Refresh();
        // A press at the angle itself and presses off it all give 0, for either base.
        for (float vAngle : {60.0f, 10.0f, 200.0f})
        {
            pk->SetValue(CGUIValue(40));
            PressAt(vAngle);
            EXPECT_EQ(Value(*pk), 0) << vAngle;
        }
        delete pk;
    }
}

TEST_F(GUIRadialSliderTest, ACopyRequestsTheHandleAnAssignmentKeepsTheTargetsColours)
{
    CGUIRadialBar kBar(nullptr, 50, 30, 100, 100, ID(7));
    kBar.SetFilledColor(0xFF123456u);
    kBar.SetBarWidth(14);
    kBar.SetRange(0, 100);
    RadialS* pkSource = LoadSlider(Img(2), kBar);
    ASSERT_NE(pkSource, nullptr);
    pkSource->SetValue(CGUIValue(30));
    // The loaded source holds one request for image 2.
    EXPECT_EQ(Requests(2), 1);
    {
        RadialS kCopy(*pkSource);
        EXPECT_EQ(kCopy.GetKnobImage(), Img(2));
        // The copy requests the knob image again, and the end of the scope releases that request.
        EXPECT_EQ(Requests(2), 2);
        EXPECT_EQ(kCopy.GetFilledColor(), 0xFF123456u);
        EXPECT_EQ(Value(kCopy), 30);
    }
    EXPECT_EQ(Requests(2), 1);
    RadialS* pkTarget = new RadialS(&Root(), 0, 0, 40, 40, ID(8));
    *pkTarget = *pkSource;
    EXPECT_EQ(pkTarget->GetKnobImage(), Img(2));
    EXPECT_EQ(Requests(2), 2);
    EXPECT_EQ(pkTarget->GetBarWidth(), 14);
    EXPECT_EQ(Value(*pkTarget), 30);
    EXPECT_EQ(pkTarget->GetFilledColor(), 0xFFFF0000u) << "kept";
    delete pkTarget;
    delete pkSource;
    EXPECT_EQ(Requests(2), 0);
}

TEST_F(GUIRadialSliderTest, TheSliderRoundTripsThroughTheFactoryAndDrawsTheSame)
{
    CGUIRadialBar kBar(nullptr, 50, 30, 100, 100, ID(7));
    kBar.SetRange(0, 40);
    kBar.SetValue(CGUIValue(10));
    kBar.SetStartAngle(225);
    kBar.SetEndAngle(-45);
    kBar.SetUseArcs(true);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        RadialS* pkSource = LoadSlider(Img(2), kBar);
        ASSERT_NE(pkSource, nullptr);
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        RadialS* pk = dynamic_cast<RadialS*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetKnobImage(), Img(2));
        EXPECT_EQ(Requests(2), 2);
        EXPECT_EQ(pk->GetStartAngle(), 225);
        // 225 down to -45 is 270 degrees.
        EXPECT_EQ(pk->GetTotalAngle(), 270);
        EXPECT_TRUE(pk->GetUseArcs());
        EXPECT_EQ(Value(*pk), 10);
        EXPECT_EQ(pk->GetHandle1().GetWidth(), 10) << "sized to the handle image";
        ExpectDrawnAlike(pkSource, pkRead);
        delete pk;
        EXPECT_EQ(Requests(2), 0);
    }
}

TEST_F(GUIRadialSliderTest, ARecordThatBreaksOffLeavesTheRequestsBalanced)
{
    CGUIRadialBar kBar(nullptr, 50, 30, 100, 100, ID(7));
    RadialS* pk = LoadSlider(Img(2), kBar);
    ASSERT_NE(pk, nullptr);
    // The record gives the version and the bar part, then opens the slider tag and breaks off
    // before the knob image.
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(1, "ClassVersion");
        kBar.WriteToStream(false);
        rkWriter.WriteCommentTag("GUIRadialSlider");
    });
    EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); }), CGUIStreamingException);
    // The request the slider held before the read is released and not replaced, and the knob image
    // falls back to DUMMY_IMAGE.
    EXPECT_EQ(Requests(2), 0);
    EXPECT_EQ(pk->GetKnobImage(), DUMMY_IMAGE);
}
}  // namespace

namespace
{
// Return and Space click the focussed slider without a pointer position: the angular sliders keep
// their value then, while a pointer click still sets it.
TEST_F(GUIRadialSliderTest, ReturnAndSpaceKeepTheValueOfTheAngularSliders)
{
    struct Case
    {
        const char* pcName;
        std::function<CGUIAbstractBar*(CGUICompositeObject*)> kMake;
        int iClickX, iClickY;
    };
    const Case akCases[] = {
        {"circular slider",
         [](CGUICompositeObject* p) {
             return new CGUICircularSlider(p, 50, 30, 100, 100, 40, -180, 180, 90, 0, 360, 1,
                                           CGUIRange::BASE_AT_MINIMUM, ID(7));
         },
         100, 125},
        {"radial slider",
         [](CGUICompositeObject* p) {
             // Range 0..1000 at 400. The click at (130, 50) is at 45 degrees and gives 750, which
             // differs from 400.
             RadialS* pk = new RadialS(p, 50, 30, 100, 100, ID(7));
             pk->SetRange(0, 1000);
             pk->SetValue(CGUIValue(400));
             return pk;
         },
         130, 50},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUIAbstractBar* pk = k.kMake(&Root());
        // The slider is made focussable and given the focus so that the key events reach it. The
        // ASSERT stops the case if the focus is refused.
        pk->SetFocussable(true);
        Refresh();
        ASSERT_TRUE(pk->RequestFocus());
        const int iValue = Value(*pk);
        for (GUIKeyIdentifier_t eKey : {GK_ACTION, GK_SPACE})
        {
            // A full press of each key, down then up, must leave the value unchanged.
            Key(ET_KEYDOWN, eKey);
            Key(ET_KEYUP, eKey);
            EXPECT_EQ(Value(*pk), iValue) << "key " << eKey;
        }
        ClickAt(k.iClickX, k.iClickY);
        EXPECT_NE(Value(*pk), iValue) << "a pointer click";
        delete pk;
        m_pkTimer->m_uiNow += 1000;
    }
}
}  // namespace
