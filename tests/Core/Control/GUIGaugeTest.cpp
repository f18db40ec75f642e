// The gauge: the needle's angle and both looks, the needle-only invalidation, the simulated swing on the tests' clock, the needle length moving the control, and its stream records of every version.
#include "AngularTestSupport.h"

#include "Control/GUIGauge.h"
#include "GUITimer.h"

#include <algorithm>
#include <climits>

namespace
{
class GUIGaugeTest : public CAngularFixture
{
protected:
    void SetUp() override
    {
        CAngularFixture::SetUp();
        // Image 2, used as the needle image, measures 60 x 6: this gives the 170,122 blit and the
        // 170..230 invalidation box in the tests below.
        m_pkDraw->SetImageSize(Img(2), 60, 6);
    }
    // 200 x 150 at (100, 50): centre (200, 125); the vector needle 50 long.
    CGUIGauge* NewGauge(int iMin = 0, int iMax = 100, CGUICompositeObject* pkParent = nullptr)
    {
        // The value range defaults to 0..100 and the angles run 0 to 180. DUMMY_IMAGE selects the
        // vector needle.
        return new CGUIGauge(pkParent != nullptr ? pkParent : &Root(), 100, 50, 200, 150, iMin, iMax, 0, 180,
                             DUMMY_IMAGE, 50.0f, ID(7));
    }
    // The rectangles invalidated since the last call, each as text.
    std::vector<std::string> InvalidatedRects()
    {
        std::vector<std::string> ak;
        for (uB_TIterator<CGUIRect> k = m_pkDraw->GetInvalidatedRectList().GetBegin(); k.IsValid(); ++k)
            ak.push_back(RectText(*k));
        // Invalidation is reset after reading, so each call reports only what changed since the
        // previous call.
        m_pkDraw->ResetInvalidation();
        return ak;
    }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
};

ColorValue_t Colour(uB_UInt ui)
{
    ColorValue_t k;
    // Only uiColor is set; the type is whatever a default ColorValue_t holds.
    k.uiColor = ui;
    return k;
}

ColorValue_t Property(GlobalProperty_t e)
{
    ColorValue_t k;
    // The value refers to a global colour property by index instead of holding a colour.
    k.eType = CT_PROPERTY;
    k.iProperty = e;
    return k;
}

TEST_F(GUIGaugeTest, TheNeedlePointsLeftUpAndRightOverTheRangeWithShadowAndHub)
{
    struct Case
    {
        int iValue;
        CGUIRange::Base_t eBase;
        const char* pcNeedle;
        const char* pcShadow;
    };
    const Case akCases[] = {
        {0, CGUIRange::BASE_AT_MINIMUM, "line 200,125,150,125", "line 200,128,150,128"},
        {50, CGUIRange::BASE_AT_MINIMUM, "line 200,125,200,75", "line 200,128,200,78"},
        {100, CGUIRange::BASE_AT_MINIMUM, "line 200,125,250,125", "line 200,128,250,128"},
        {0, CGUIRange::BASE_AT_MAXIMUM, "line 200,125,250,125", "line 200,128,250,128"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(std::to_string(k.iValue) + " from " + std::to_string(k.eBase));
        CGUIGauge* pk = NewGauge();
        pk->SetBase(k.eBase);
        pk->SetValue(CGUIValue(k.iValue));
        // The drawing order is shadow, then the hub (a circle of radius 5 around 200,125), then
        // the needle.
        const std::vector<std::string> akDrawn = {"color 88222222",        "width 3", k.pcShadow,
                                                  "color FEEEEEEE",        "ellipse 195,120,205,130",
                                                  "color FFFF0000",        "width 3", k.pcNeedle};
        EXPECT_EQ(Draw(*pk), akDrawn);
        delete pk;
    }
    CGUIGauge* pk = NewGauge();
    pk->SetGaugeImage(Img(1));
    pk->SetNeedleImage(Img(2));
    pk->SetValue(CGUIValue(25));
    const std::vector<std::string> akImages = {"blit 1 src 0,0 10x10 to 100,50 200x150 a255",
                                               "blit 2 src 0,0 60x6 to 170,122 60x6 a255 turn 45 about 0.5,0.5"};
    EXPECT_EQ(Draw(*pk), akImages) << "the scale stretched, the needle unscaled about its centre";
}

TEST_F(GUIGaugeTest, AValueChangeInvalidatesOnlyTheNeedlesOldAndNewAreas)
{
    CGUIGauge* pk = NewGauge();
    Refresh();
    // Draining after the refresh keeps the initial draw's areas out of the first check.
    InvalidatedRects();
    pk->SetValue(CGUIValue(100));
    // Left needle (150..200, 125) and right needle (200..250, 125), each widened by 3 left and
    // up and 6 right and down; the two overlap at the centre and merge.
    EXPECT_EQ(InvalidatedRects(), std::vector<std::string>({"147,122,256,131"}));
    pk->SetValue(CGUIValue(100));
    // Setting the value it already has invalidates nothing.
    EXPECT_EQ(InvalidatedRects(), std::vector<std::string>()) << "no change, nothing redrawn";

    pk->SetNeedleImage(Img(2));
    pk->SetValue(CGUIValue(0));
    InvalidatedRects();
    pk->SetValue(CGUIValue(75));  // 0 to 135 degrees: 60 x 6 turned
    const std::vector<std::string> akRects = InvalidatedRects();
    ASSERT_EQ(akRects.size(), 1u);
    // Horizontal box (170, 122, 230, 128); at 135 degrees 23.3 each way.
    EXPECT_EQ(akRects[0], "170,101.7,230,148.3");

    // A needle longer than the control is cut to the control, and to the root above it.
    pk->SetNeedleImage(DUMMY_IMAGE);
    // Lengthening the needle by 100 moves the control up and left by 100, to (0, -50), as the
    // ALongerNeedle test shows for smaller steps.
    pk->SetNeedleLength(150);
    Refresh();
    InvalidatedRects();
    pk->SetValue(CGUIValue(50));
    // The control now at (0, -50), centre (100, 25): the needle from 135 degrees (tip at 206, -81)
    // to 90 (tip at 100, -125).
    EXPECT_EQ(InvalidatedRects(), std::vector<std::string>({"97,0,200,31"}));
}

TEST_F(GUIGaugeTest, ARangeWithoutSpanKeepsTheNeedleWhereItWas)
{
    CGUIGauge* pk = NewGauge();
    pk->SetValue(CGUIValue(50));
    ASSERT_EQ(pk->GetAngle(), 90);
    // With the minimum equal to the maximum there is no span to divide by. The angle must stay at
    // 90, even after the angle range itself changes.
    pk->SetRange(40, 40);
    EXPECT_EQ(pk->GetAngle(), 90);
    pk->SetMinAngle(20);
    EXPECT_EQ(pk->GetAngle(), 90);
}

TEST_F(GUIGaugeTest, TheWholeIntegerRangeMapsToTheAnglesWithoutOverflow)
{
    // The span INT_MIN..INT_MAX does not fit in an int, so the mapping must not overflow: INT_MAX
    // reaches exactly 180.
    CGUIGauge* pk = NewGauge(INT_MIN, INT_MAX);
    pk->SetValue(CGUIValue(INT_MAX));
    EXPECT_EQ(pk->GetAngle(), 180);
    pk->SetValue(CGUIValue(-1));
    // -1 lies 2^31 - 1 above INT_MIN in a span of 2^32 - 1, just under half, so about 90 degrees.
    EXPECT_NEAR(pk->GetAngle(), 90, 1e-3);
    pk->SetSimulate(true);
    long long llHighest = LLONG_MIN, llLowest = LLONG_MAX;
    // 800 ticks of 20 ms cover 16 seconds, just over one period. The angle must stay within 0..180
    // throughout.
    for (int i = 0; i < 800; ++i)
    {
        Tick(20);
        llHighest = std::max<long long>(llHighest, Value(*pk));
        llLowest = std::min<long long>(llLowest, Value(*pk));
        ASSERT_TRUE(pk->GetAngle() >= 0 && pk->GetAngle() <= 180) << i;
    }
    // A period in steps of 0.004 radians comes within a hair of both ends of the swing.
    EXPECT_GE(llHighest, INT_MAX - 430000LL);
    EXPECT_LE(llLowest, INT_MIN + 43000000LL);
}

TEST_F(GUIGaugeTest, SimulatingGaugesSwingInStepWithAPeriodOfAboutSixteenSeconds)
{
    CGUIGauge* pkFirst = NewGauge();
    // Built with the other constructor, which takes two image IDs. It starts simulating 3020 ms
    // after the first gauge yet must show the same value on every tick.
    CGUIGauge* pkSecond = new CGUIGauge(&Root(), 0, 0, 80, 80, 0, 100, 0, 180, DUMMY_IMAGE, DUMMY_IMAGE, ID(8));
    pkFirst->SetSimulate(true);
    EXPECT_TRUE(Timer().IsAnimating(pkFirst));
    Tick(20);
    Tick(3000);
    pkSecond->SetSimulate(true);
    std::vector<int> akSwing;
    bool bMin = false, bMax = false;
    for (int i = 0; i < 800; ++i)
    {
        Tick(20);
        ASSERT_EQ(Value(*pkSecond), Value(*pkFirst)) << "one start time for both, tick " << i;
        akSwing.push_back(Value(*pkFirst));
        bMin = bMin || Value(*pkFirst) == 0;
        bMax = bMax || Value(*pkFirst) == 100;
    }
    EXPECT_TRUE(bMin && bMax) << "the whole range within a period";
    // pi x 5000 ms is 785.4 ticks of 20 ms.
    for (size_t i = 0; i + 785 < akSwing.size(); i += 7)
        EXPECT_NEAR(akSwing[i + 785], akSwing[i], 1) << i;
    pkFirst->SetSimulate(false);
    // Turning simulation off removes the gauge from the timer's animations; the value then holds
    // while the second gauge keeps moving.
    EXPECT_FALSE(Timer().IsAnimating(pkFirst));
    const int iHeld = Value(*pkFirst);
    Tick(1000);
    EXPECT_EQ(Value(*pkFirst), iHeld);
    EXPECT_NE(Value(*pkSecond), iHeld);
}

TEST_F(GUIGaugeTest, ALongerNeedleMovesTheControlUpAndLeftAndKeepsItsSize)
{
    CGUIGauge* pk = new CGUIGauge(&Root(), 100, 100, 120, 90, 0, 100, 0, 180, DUMMY_IMAGE, DUMMY_IMAGE, ID(7));
    ASSERT_EQ(pk->GetNeedleLength(), 50);
    // The needle grows by 10, so the control moves 10 up and left to (90, 90) and keeps its 120 x
    // 90 size.
    pk->SetNeedleLength(60);
    EXPECT_EQ(pk->GetRelRect(), CGUIRect(90, 90, 210, 180));
    pk->SetNeedleLength(45);
    // Shortening from 60 to 45 moves it 15 down and right, to (105, 105). The centre is then (165,
    // 150), and value 50 points the 45-long needle up to y 105.
    EXPECT_EQ(pk->GetRelRect(), CGUIRect(105, 105, 225, 195));
    pk->SetValue(CGUIValue(50));
    EXPECT_EQ(Draw(*pk).back(), "line 165,150,165,105");
}

TEST_F(GUIGaugeTest, TheGaugeRoundTripsThroughTheFactoryAndDrawsTheSame)
{
    // The property is given a colour so that a needle colour taken from it resolves when drawn.
    Props().SetGlobalColorProperty(PROP_RADIAL_COLOR_FILLED, 0xFF00FF00u);
    for (const bool bImage : {false, true})
        for (const StreamFormat& kFormat : AllStreamFormats())
        {
            SCOPED_TRACE(FormatName(kFormat) + (bImage ? " image" : " vector"));
            CGUIGauge* pkSource = NewGauge(-50, 50);
            pkSource->SetGaugeImage(Img(1));
            pkSource->SetNeedleImage(bImage ? Img(2) : DUMMY_IMAGE);
            pkSource->SetMinAngle(-30);
            pkSource->SetMaxAngle(210);
            pkSource->SetNeedleColor(PROP_RADIAL_COLOR_FILLED);
            pkSource->SetShadowColor(0x40102030u);
            pkSource->SetNeedleWidth(4);
            pkSource->SetValue(CGUIValue(10));
            std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
            CGUIGauge* pk = dynamic_cast<CGUIGauge*>(pkRead.get());
            ASSERT_NE(pk, nullptr);
            EXPECT_EQ(pk->GetMinAngle(), -30);
            EXPECT_EQ(pk->GetMaxAngle(), 210);
            EXPECT_EQ(pk->GetColorProperty(CGUIGauge::INDEX_COLOR_NEEDLE).eType, CT_PROPERTY);
            EXPECT_EQ(pk->GetShadowColor(), 0x40102030u);
            EXPECT_EQ(pk->GetNeedleWidth(), 4);
            EXPECT_EQ(pk->GetNeedleLength(), 50);
            // 10 lies 60 percent of the way through -50..50, so -30 + 0.6 × 240 = 114.
            EXPECT_NEAR(pk->GetAngle(), 114, 1e-3);
            EXPECT_FALSE(pk->GetSimulate());
            EXPECT_EQ(Requests(1), 2);
            ExpectDrawnAlike(pkSource, pkRead);
            delete pk;
            EXPECT_EQ(Requests(1), 0);
            EXPECT_EQ(Requests(2), 0);
        }
}

TEST_F(GUIGaugeTest, RecordsOfEveryVersionPlaceTheirFieldsAndOlderOnesKeepWhatTheyLack)
{
    Props().SetGlobalColorProperty(PROP_RADIAL_COLOR_FILLED, 0xFF00FF00u);
    // The bar supplies the base record: range 0..40 and value 10, a quarter of the range.
    CGUIAbstractBar kBar(nullptr, 10, 20, 160, 120, ID(7));
    kBar.SetRange(0, 40);
    kBar.SetValue(CGUIValue(10));
    for (const StreamFormat& kFormat : AllStreamFormats())
        for (int iVersion : {0, 1, 2, 3, 4})
        {
            SCOPED_TRACE(FormatName(kFormat) + " version " + std::to_string(iVersion));
            CGUIGauge* pk = NewGauge();
            pk->SetShadowColor(0x11223344u);
            pk->SetNeedleWidth(9);
            pk->SetGaugeImage(Img(5));
            const std::string kBytes = Record(kFormat, [&](CGUIStreamWriter& rkWriter) {
                rkWriter.WriteInt(iVersion, "ClassVersion");
                // From version 2 the base record comes first and the gauge fields sit inside
                // "GUIGauge" tags. Before that, the base record follows the gauge fields.
                if (iVersion >= 2)
                {
                    kBar.WriteToStream(false);
                    rkWriter.WriteCommentTag("GUIGauge");
                }
                rkWriter.WriteFloat(10, "MinAngle");
                rkWriter.WriteFloat(170, "MaxAngle");
                rkWriter.WriteImageID(Img(1), "GaugeImageID");
                rkWriter.WriteImageID(Img(2), "NeedleImageID");
                // NeedleColor is a raw hex up to version 3 and a colour value (here a property) in
                // version 4. ShadowColor exists only from version 3, as hex, then as a colour
                // value in 4.
                if (iVersion == 4)
                    rkWriter.WriteColor(Property(PROP_RADIAL_COLOR_FILLED), "NeedleColor");
                else
                    rkWriter.WriteHex(0xFF0000FFu, "NeedleColor");
                if (iVersion == 3)
                    rkWriter.WriteHex(0x55667788u, "ShadowColor");
                if (iVersion == 4)
                    rkWriter.WriteColor(Colour(0x55667788u), "ShadowColor");
                rkWriter.WriteFloat(70, "NeedleLength");
                if (iVersion >= 3)
                    rkWriter.WriteFloat(5, "NeedleWidth");
                rkWriter.WriteBool(true, "Simulate");
                if (iVersion >= 2)
                    rkWriter.WriteCommentTag("/GUIGauge");
                else
                    kBar.WriteToStream(false);
            });
            StreamIn(kFormat, kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); });
            EXPECT_EQ(pk->GetMinAngle(), 10);
            EXPECT_EQ(pk->GetMaxAngle(), 170);
            EXPECT_EQ(pk->GetGaugeImage(), Img(1));
            EXPECT_EQ(pk->GetNeedleImage(), Img(2));
            // The image 5 set before reading has its request released once the record's image 1
            // replaces it.
            EXPECT_EQ(Requests(5), 0);
            EXPECT_EQ(Requests(1), 1);
            EXPECT_EQ(pk->GetNeedleColor(), iVersion == 4 ? 0xFF00FF00u : 0xFF0000FFu);
            // Versions without the field keep the shadow colour and needle width set before
            // reading.
            EXPECT_EQ(pk->GetShadowColor(), iVersion >= 3 ? 0x55667788u : 0x11223344u);
            EXPECT_EQ(pk->GetNeedleWidth(), iVersion >= 3 ? 5 : 9);
            EXPECT_EQ(pk->GetNeedleLength(), 70);
            EXPECT_EQ(Value(*pk), 10);
            // Value 10 is a quarter of 0..40, so 10 + 0.25 × 160 = 50 degrees.
            EXPECT_EQ(pk->GetAngle(), 50) << "a quarter of 10..170";
            EXPECT_TRUE(pk->GetSimulate());
            EXPECT_TRUE(Timer().IsAnimating(pk));
            delete pk;
            EXPECT_EQ(Requests(1), 0);
        }
}

TEST_F(GUIGaugeTest, AStreamWithoutSimulationStopsItAndABrokenOneKeepsTheRequestsBalanced)
{
    CGUIGauge* pk = NewGauge();
    pk->SetGaugeImage(Img(1));
    pk->SetSimulate(true);
    CGUIGauge kQuiet;
    kQuiet.SetGaugeImage(Img(3));
    // kQuiet was never set to simulate, so reading its record into the simulating gauge turns
    // simulation and animation off. Image 1 is released, and image 3 is then requested by both
    // gauges.
    RoundTrip(Xml(), kQuiet, *pk);
    EXPECT_FALSE(pk->GetSimulate());
    EXPECT_FALSE(Timer().IsAnimating(pk));
    EXPECT_EQ(Requests(1), 0);
    EXPECT_EQ(Requests(3), 2);
    // A version-4 record that stops after MinAngle must throw while reading.
    const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteInt(4, "ClassVersion");
        kQuiet.CGUIAbstractBar::WriteToStream(false);
        rkWriter.WriteCommentTag("GUIGauge");
        rkWriter.WriteFloat(10, "MinAngle");
    });
    EXPECT_THROW(StreamIn(Xml(), kBytes, [&](CGUIStreamReader&) { pk->ReadFromStream(); }), CGUIStreamingException);
    delete pk;
    // After the failed read and the delete, only kQuiet's request for image 3 remains, so the
    // aborted read left no extra request.
    EXPECT_EQ(Requests(3), 1) << "only the quiet gauge's own";
    const std::string kNewer = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
        rkWriter.WriteCommentTag("GUIGauge");
        rkWriter.WriteInt(GUI_GAUGE, "ControlClassID");
        // Version 5 is above the highest version the records test writes (4), and loading it
        // throws.
        rkWriter.WriteInt(5, "ClassVersion");
    });
    EXPECT_THROW(Load(Xml(), kNewer), CGUIStreamingException);
}
}  // namespace
