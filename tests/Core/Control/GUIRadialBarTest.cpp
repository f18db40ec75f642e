// The radial bar and the radial progress bar: unfilled and filled parts by level and base as rings or pies, colours plain or bound, setters that do not redraw, stepping, copies and assignment, and the stream records.
#include "AngularTestSupport.h"

#include "Control/GUIRadialBar.h"

namespace
{
typedef CGUIRadialProgressBar RPB;

class GUIRadialBarTest : public CAngularFixture
{
protected:
    // Every bar sits at (50, 40) in the root with ID 7. Only its width and height vary.
    RPB* NewBar(float w = 100, float h = 100) { return new RPB(&Root(), 50, 40, w, h, ID(7)); }
};

TEST_F(GUIRadialBarTest, TheFilledPartCoversTheLevelOfTheSpanFromTheBasesEnd)
{
    struct Case
    {
        const char* pcName;
        int iValue;
        CGUIRange::Base_t eBase;
        bool bArcs;
        float w;
        float vStart, vEnd;
        std::vector<std::string> akDrawn;
    };
    // Unfilled parts are drawn first in FF888888 and filled parts after in FFFF0000, with a ring
    // 20 wide. With the span 180..0, level 0.25 from the minimum fills 180..135, and from the
    // maximum it fills 0..45. Level 0.5 as a pie fills 180..90. With the span 225..-45 (270
    // degrees), level 0.4 covers 108 degrees, and 225 - 108 = 117.
    const Case akCases[] = {
        {"a quarter from the start, clockwise",
         25, CGUIRange::BASE_AT_MINIMUM, false, 100, 180, 0,
         {"color FF888888", "band 50,40,150,140 20 180,0", "color FFFF0000", "band 50,40,150,140 20 180,135"}},
        {"a quarter from the end, counter-clockwise",
         25, CGUIRange::BASE_AT_MAXIMUM, false, 100, 180, 0,
         {"color FF888888", "band 50,40,150,140 20 180,0", "color FFFF0000", "band 50,40,150,140 20 0,45"}},
        {"the maximum covers the span",
         100, CGUIRange::BASE_AT_MINIMUM, false, 100, 180, 0,
         {"color FF888888", "band 50,40,150,140 20 180,0", "color FFFF0000", "band 50,40,150,140 20 180,0"}},
        {"pies with arcs",
         50, CGUIRange::BASE_AT_MINIMUM, true, 100, 180, 0,
         {"color FF888888", "arc 50,40,150,140 180,0", "color FFFF0000", "arc 50,40,150,140 180,90"}},
        {"elliptic in a wide control, a span of 270",
         40, CGUIRange::BASE_AT_MINIMUM, false, 160, 225, -45,
         {"color FF888888", "band 50,40,210,140 20 225,-45", "color FFFF0000", "band 50,40,210,140 20 225,117"}},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        RPB* pk = NewBar(k.w);
        pk->SetStartAngle(k.vStart);
        pk->SetEndAngle(k.vEnd);
        pk->SetUseArcs(k.bArcs);
        pk->SetBase(k.eBase);
        pk->SetValue(CGUIValue(k.iValue));
        EXPECT_EQ(Draw(*pk), k.akDrawn);
        delete pk;
    }
}

TEST_F(GUIRadialBarTest, AtTheMinimumOrWithoutSpanTheFilledPartIsEmpty)
{
    RPB* pk = NewBar();
    // A new bar is at its minimum, so the filled band starts and ends at the start angle.
    EXPECT_EQ(Draw(*pk).back(), "band 50,40,150,140 20 180,180");
    // A range of 30..30 has no extent, and the level is taken as 0 rather than divided by zero.
    pk->SetRange(30, 30);
    pk->SetValue(CGUIValue(30));
    EXPECT_EQ(Draw(*pk).back(), "band 50,40,150,140 20 180,180") << "level 0 without span";
}

TEST_F(GUIRadialBarTest, ColoursArePlainOrFollowTheirPropertyAndNoSetterRedraws)
{
    RPB* pk = NewBar();
    // The refresh leaves invalidations to count. The next check reads that count, and the check
    // after the setters reads 0, so each read covers only what happened since the last one.
    Refresh();
    ASSERT_GT(Invalidated(), 0u);
    Props().SetGlobalColorProperty(PROP_RADIAL_COLOR_FILLED, 0xFF00AA00u);
    pk->SetFilledColor(PROP_RADIAL_COLOR_FILLED);
    pk->SetUnfilledColor(0x80112233u);
    pk->SetBarWidth(8);
    pk->SetStartAngle(270);
    pk->SetEndAngle(-90);
    pk->SetUseArcs(false);
    pk->SetCenterFilled(true);
    EXPECT_EQ(Invalidated(), 0u);
    EXPECT_TRUE(pk->IsCenterFilled());
    // 270 down to -90 is a total of 360 degrees.
    EXPECT_EQ(pk->GetTotalAngle(), 360);
    pk->SetValue(CGUIValue(50));
    EXPECT_GT(Invalidated(), 0u) << "a value change does";
    // Half of 360 from 270 fills down to 90. The unfilled colour is plain, and the filled colour
    // is the property's value.
    const std::vector<std::string> akDrawn = {"color 80112233", "band 50,40,150,140 8 270,-90", "color FF00AA00",
                                              "band 50,40,150,140 8 270,90"};
    EXPECT_EQ(Draw(*pk), akDrawn);
    // Changing the property alone changes the drawn filled colour, because the bar stays bound to
    // it.
    Props().SetGlobalColorProperty(PROP_RADIAL_COLOR_FILLED, 0xFF0000CCu);
    EXPECT_EQ(pk->GetFilledColor(), 0xFF0000CCu);
    EXPECT_EQ(Draw(*pk).at(2), "color FF0000CC");
    // A global alpha of 128 halves the colour's own alpha: 0x80 becomes 0x40.
    m_pkDraw->SetGlobalAlpha(128);
    EXPECT_EQ(Draw(*pk).at(0), "color 40112233") << "the global alpha scales the colour's";
}

TEST_F(GUIRadialBarTest, TheProgressBarStepsWithinZeroToAHundredAndAlwaysReportsTrue)
{
    RPB* pk = NewBar();
    EXPECT_FALSE(pk->IsFocussable());
    EXPECT_FALSE(pk->IsHighlightable());
    EXPECT_EQ(pk->GetRange().GetMinValue(), 0);
    EXPECT_EQ(pk->GetRange().GetMaxValue(), 100);
    // The default range is 0..100. Steps of 25 stop at 100 and at 0, and each Increase or Decrease
    // returns true even when it is clamped.
    pk->SetStepSize(25);
    const struct
    {
        bool bUp;
        int iValue;
    } akSteps[] = {{true, 25}, {true, 50}, {true, 75}, {true, 100}, {true, 100}, {false, 75}, {false, 50},
                   {false, 25}, {false, 0}, {false, 0}};
    for (const auto& k : akSteps)
    {
        EXPECT_TRUE(k.bUp ? pk->Increase() : pk->Decrease());
        EXPECT_EQ(Value(*pk), k.iValue);
    }
}

TEST_F(GUIRadialBarTest, ACopyTakesEverythingAnAssignmentKeepsTheTargetsColours)
{
    RPB* pkSource = NewBar(120, 80);
    pkSource->SetFilledColor(PROP_RADIAL_COLOR_FILLED);
    pkSource->SetUnfilledColor(0xFF010101u);
    pkSource->SetUseArcs(true);
    pkSource->SetBarWidth(6);
    pkSource->SetStartAngle(90);
    pkSource->SetEndAngle(-180);
    pkSource->SetValue(CGUIValue(64));
    {
        RPB kCopy(*pkSource);
        // The copy keeps the filled colour bound to its property.
        EXPECT_EQ(kCopy.GetColorProperty(RPB::INDEX_FILLEDCOLOR).eType, CT_PROPERTY);
        EXPECT_EQ(kCopy.GetUnfilledColor(), 0xFF010101u);
        EXPECT_EQ(Value(kCopy), 64);
        // 90 down to -180 is 270 degrees.
        EXPECT_EQ(kCopy.GetTotalAngle(), 270);
    }
    RPB* pkTarget = new RPB(&Root(), 0, 0, 30, 30, ID(8));
    pkTarget->SetUnfilledColor(0xFF0A0B0Cu);
    *pkTarget = *pkSource;
    EXPECT_EQ(Value(*pkTarget), 64);
    EXPECT_TRUE(pkTarget->GetUseArcs());
    EXPECT_EQ(pkTarget->GetBarWidth(), 6);
    EXPECT_EQ(pkTarget->GetStartAngle(), 90);
    EXPECT_EQ(pkTarget->GetEndAngle(), -180);
    EXPECT_EQ(pkTarget->GetTotalAngle(), 270);
    EXPECT_EQ(pkTarget->GetUnfilledColor(), 0xFF0A0B0Cu) << "kept";
    EXPECT_EQ(pkTarget->GetColorProperty(RPB::INDEX_FILLEDCOLOR).eType, CT_COLOR) << "kept";
    EXPECT_EQ(pkTarget->GetFilledColor(), 0xFFFF0000u);
}

TEST_F(GUIRadialBarTest, TheProgressBarRoundTripsThroughTheFactoryAndDrawsTheSame)
{
    Props().SetGlobalColorProperty(PROP_RADIAL_COLOR_UNFILLED, 0xFF445566u);
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        RPB* pkSource = NewBar(90, 130);
        // The unfilled colour is bound to a property and the filled colour is plain, so the record
        // must carry both kinds.
        pkSource->SetUnfilledColor(PROP_RADIAL_COLOR_UNFILLED);
        pkSource->SetFilledColor(0xCC00FF00u);
        pkSource->SetUseArcs(true);
        pkSource->SetBarWidth(12.5f);
        pkSource->SetStartAngle(200);
        pkSource->SetEndAngle(-20);
        pkSource->SetBase(CGUIRange::BASE_AT_MAXIMUM);
        pkSource->SetValue(CGUIValue(35));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        RPB* pk = dynamic_cast<RPB*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetColorProperty(RPB::INDEX_UNFILLEDCOLOR).eType, CT_PROPERTY) << "still bound";
        EXPECT_EQ(pk->GetUnfilledColor(), 0xFF445566u);
        EXPECT_EQ(pk->GetFilledColor(), 0xCC00FF00u);
        EXPECT_TRUE(pk->GetUseArcs());
        EXPECT_EQ(pk->GetBarWidth(), 12.5f);
        // 200 down to -20 is 220 degrees.
        EXPECT_EQ(pk->GetTotalAngle(), 220);
        EXPECT_EQ(Value(*pk), 35);
        EXPECT_FALSE(pk->IsFocussable());
        ExpectDrawnAlike(pkSource, pkRead);
    }
}

TEST_F(GUIRadialBarTest, TheRadialBarsPartNeverCarriesAClassIDAndNewerRecordsAreRefused)
{
    CGUIRadialBar kBar(nullptr, 0, 0, 40, 40, ID(7));
    // A radial bar written alone, even with the flag set to true, has its own tag but no
    // ControlClassID.
    const std::string kXml = StreamOut(Xml(), [&](CGUIStreamWriter&) { kBar.WriteToStream(true); });
    EXPECT_EQ(kXml.find("ControlClassID"), std::string::npos);
    EXPECT_NE(kXml.find("<GUIRadialBar>"), std::string::npos);
    for (const char* pcRefused : {"progress bar", "bar part"})
    {
        SCOPED_TRACE(pcRefused);
        // Each pass refuses one level of the record: either the progress bar's own version or its
        // bar part's version is 2, while the other stays 1.
        const bool bOuter = std::string(pcRefused) == "progress bar";
        const std::string kBytes = Record(Xml(), [&](CGUIStreamWriter& rkWriter) {
            rkWriter.WriteCommentTag("GUIRadialProgressBar");
            // The first ClassVersion belongs to the progress bar and the second to the radial bar
            // part it contains.
            rkWriter.WriteInt(GUI_RADIALPROGRESSBAR, "ControlClassID");
            rkWriter.WriteInt(bOuter ? 2 : 1, "ClassVersion");
            rkWriter.WriteInt(bOuter ? 1 : 2, "ClassVersion");
        });
        EXPECT_THROW(Load(Xml(), kBytes), CGUIStreamingException);
    }
}
}  // namespace
