// The segment bar: segment layout, pointer to value through real presses, clicks and drags, active and inactive segments, the bounded drawing and the stream record.
#include "ValueBarTestSupport.h"

#include "Control/GUISegmentBar.h"

namespace
{
// 110 x 20 at (10, 50); image 1 inactive, image 2 active.
class GUISegmentBarTest : public CValueBarFixture
{
protected:
    // Every bar is 110 x 20 at (10, 50) under the root. The range sets the segment count, and the
    // gap is applied before any layout is asked for.
    CGUISegmentBar* NewBar(int iMin, int iMax, float vGap = 0)
    {
        CGUISegmentBar* pk = new CGUISegmentBar(&Root(), 10, 50, 110, 20, ID(7));
        pk->SetImages(Img(1), Img(2));
        pk->SetRange(iMin, iMax);
        pk->SetGap(vGap);
        return pk;
    }
    // The image of each segment drawn, in order: "1" inactive, "2" active.
    std::string Segments(CGUIObject& rk)
    {
        std::string k;
        for (const std::string& kLine : Draw(rk))
            if (kLine.rfind("nine ", 0) == 0)
                k += kLine.substr(5, 1);
        return k;
    }
    static int Value(const CGUISegmentBar& k) { return k.GetRange().GetValue(); }
};

TEST_F(GUISegmentBarTest, SegmentsShareTheLengthLessGapsAndThePointerPicksTheSegment)
{
    CGUISegmentBar* pk = NewBar(0, 10, 2);
    uB_Value vW = 0, vH = 0, vDX = 0, vDY = 0;
    // Range 0..10 gives 10 segments. The nine gaps of 2 take 18 of 110, leaving 92, so each
    // segment is 9.2 wide and starts 11.2 after the last.
    pk->GetScaledSegmentSize(vW, vH);
    pk->GetAdvance(vDX, vDY);
    EXPECT_EQ(pk->GetNumberOfSegments(), 10u);
    EXPECT_FLOAT_EQ(vW, 9.2f);
    EXPECT_EQ(vH, 20);
    EXPECT_FLOAT_EQ(vDX, 11.2f);
    EXPECT_EQ(vDY, 0);

    struct Case
    {
        const char* pcName;
        int x;
        int iValue;
    };
    // Value is the segment index plus one. x 5 is in [0, 9.2), giving 1. x 12 is in [11.2, 20.4),
    // giving 2. x 10 falls in the first gap and keeps 1. x 109 is in the last segment from 100.8,
    // giving 10.
    const Case akCases[] = {{"the first segment", 5, 1}, {"the second segment", 12, 2}, {"in a gap", 10, 1},
                            {"the last segment", 109, 10}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // Each case starts from 5, so the value after the click comes from that click alone.
        pk->SetValue(CGUIValue(5));
        ClickAt(10 + k.x, 60);
        EXPECT_EQ(Value(*pk), k.iValue);
    }
    // 30 / 11.2 is about 2.7, so the third segment gives 3. The drag to 80 is about 7.1 segments
    // in, giving 8.
    Mouse(ET_LBUTTONDOWN, 10 + 30, 60);
    EXPECT_EQ(Value(*pk), 3) << "a press sets the value";
    Mouse(ET_MOUSEMOVE, 10 + 80, 60);
    EXPECT_EQ(Value(*pk), 8) << "so does a drag";
    Mouse(ET_LBUTTONUP, 10 + 80, 60);
}

TEST_F(GUISegmentBarTest, VerticalSegmentsAndFixedSizes)
{
    CGUISegmentBar* pk = new CGUISegmentBar(&Root(), 10, 50, 20, 110, ID(7));
    pk->SetRange(0, 5);
    pk->SetOrientation(CGUICommonEnums::OR_VERTICAL);
    // Margins of 2 across and 5 along: the width is 20 - 2 x 2 = 16 and each of the five heights
    // is (110 - 2 x 5) / 5 = 20.
    pk->SetMargin(2, 5);
    uB_Value vW = 0, vH = 0, vDX = 0, vDY = 0;
    pk->GetScaledSegmentSize(vW, vH);
    pk->GetAdvance(vDX, vDY);
    EXPECT_EQ(vW, 16);
    EXPECT_EQ(vH, 20);
    EXPECT_EQ(vDX, 0);
    EXPECT_EQ(vDY, 20);
    // 45 pixels past the top margin is 45 / 20 = 2.25 segments, so the third segment gives 3.
    ClickAt(20, 50 + 5 + 45);
    EXPECT_EQ(Value(*pk), 3);

    // With stretching off, the size given is used as it is.
    pk->SetAutoStretch(false);
    pk->SetSegmentSize(8, 6);
    pk->GetScaledSegmentSize(vW, vH);
    EXPECT_EQ(vW, 8);
    EXPECT_EQ(vH, 6);
    // 7 is not an orientation, so the vertical one set earlier stays.
    pk->SetOrientation(static_cast<CGUICommonEnums::Orientation_t>(7));
    EXPECT_EQ(pk->GetOrientation(), CGUICommonEnums::OR_VERTICAL) << "an unknown orientation is refused";
}

TEST_F(GUISegmentBarTest, APressBeforeTheMarginSetsTheMinimum)
{
    CGUISegmentBar* pk = NewBar(3, 10);
    // With a margin of 10, a press at x 5 lies before the first segment and sets the minimum, 3.
    pk->SetMargin(10, 0);
    pk->SetValue(CGUIValue(8));
    Mouse(ET_LBUTTONDOWN, 10 + 5, 60);
    EXPECT_EQ(Value(*pk), 3);
    Mouse(ET_LBUTTONUP, 10 + 5, 60);
}

TEST_F(GUISegmentBarTest, SegmentsBelowTheValueItselfAreActive)
{
    struct Case
    {
        const char* pcName;
        int iMin, iMax, iValue;
        const char* pcSegments;
    };
    // A segment is active when its index is below the value itself, not below value minus minimum.
    // With min 5 and value 7, indices 0..4 are all below 7.
    const Case akCases[] = {
        {"from zero", 0, 10, 4, "2222111111"},
        {"the value, not its distance from the minimum", 5, 10, 7, "22222"},
        {"all inactive", 0, 4, 0, "1111"},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        CGUISegmentBar* pk = NewBar(k.iMin, k.iMax);
        pk->SetValue(CGUIValue(k.iValue));
        EXPECT_EQ(Segments(*pk), k.pcSegments);
        delete pk;
    }
    // With a gap of 2, (110 - 8) / 5 = 20.4 wide. The second segment starts at 10 + 22.4 = 32.4.
    // Only index 0 is below the value 1.
    CGUISegmentBar* pk = NewBar(0, 5, 2);
    pk->SetValue(CGUIValue(1));
    pk->GetNinePatch();
    // (110 - 4 x 2) / 5 = 20.4 wide, 22.4 apart.
    const std::vector<std::string> akFirstTwo = {"nine 2 10,50,30.4,70 borders 0,0,0,0 a255",
                                                 "nine 1 32.4,50,52.8,70 borders 0,0,0,0 a255"};
    const std::vector<std::string> akDraw = Draw(*pk);
    ASSERT_EQ(akDraw.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(akDraw.begin(), akDraw.begin() + 2), akFirstTwo);
}

TEST_F(GUISegmentBarTest, NoSegmentsOrNoPitchGiveTheMinimumAndDrawNothingAmiss)
{
    // Equal minimum and maximum give no segments. A click then leaves the value at the minimum and
    // draws no segment.
    CGUISegmentBar* pkEmpty = NewBar(4, 4);
    EXPECT_EQ(pkEmpty->GetNumberOfSegments(), 0u);
    EXPECT_EQ(Segments(*pkEmpty), "");
    ClickAt(60, 60);
    EXPECT_EQ(Value(*pkEmpty), 4);
    delete pkEmpty;

    CGUISegmentBar* pk = NewBar(2, 10);
    pk->SetAutoStretch(false);
    // Width 0 means no segment has any area, so a click anywhere falls back to the minimum.
    pk->SetSegmentSize(0, 16);
    pk->SetValue(CGUIValue(6));
    ClickAt(60, 60);
    EXPECT_EQ(Value(*pk), 2) << "segments of no size: nothing lies under the pointer";
    pk->SetSegmentSize(5, 16);
    // A gap of -8 against width 5 gives a pitch of -3, so again nothing is under the pointer.
    pk->SetGap(-8);
    pk->SetValue(CGUIValue(6));
    ClickAt(60, 60);
    EXPECT_EQ(Value(*pk), 2) << "a gap that undoes the segment";
}

TEST_F(GUISegmentBarTest, DrawingStopsAtTheFirstSegmentPastTheVisibleBar)
{
    // Four billion segments of 10 with a gap of 1: ten of them start inside 110 pixels.
    CGUISegmentBar* pk = NewBar(-2147483647 - 1, 2147483647, 1);
    pk->SetAutoStretch(false);
    pk->SetSegmentSize(10, 20);
    // The value is near INT32_MIN, far below every index, so all ten drawn segments are inactive.
    pk->SetValue(CGUIValue(-2147483647 - 1 + 5));
    EXPECT_EQ(pk->GetNumberOfSegments(), 4294967295u);
    EXPECT_EQ(Segments(*pk), "1111111111") << "the value lies far below the first segment's index";
}

TEST_F(GUISegmentBarTest, SegmentsFinerThanAQuarterPixelAreDrawnOnlyUpToABudget)
{
    // Billions of segments that all start inside the bar.
    CGUISegmentBar* pk = NewBar(-2147483647 - 1, 2147483647, 0);
    pk->SetAutoStretch(false);
    // At a millionth of a pixel wide, every segment starts inside the bar. The count drawn is
    // capped at four per pixel of bar length plus four: 4 x 110 + 4.
    pk->SetSegmentSize(1e-6f, 20);
    EXPECT_EQ(Segments(*pk).size(), 4u * 110 + 4);
}

TEST_F(GUISegmentBarTest, MarginsAndSizesRefuseNegativesTheGapTakesAnything)
{
    CGUISegmentBar* pk = NewBar(0, 10);
    pk->SetMargin(3, 4);
    // A negative margin is refused, so 3, 4 stays.
    pk->SetMargin(-1, 0);
    uB_Value vX = 0, vY = 0;
    pk->GetMargin(vX, vY);
    EXPECT_EQ(vX, 3);
    EXPECT_EQ(vY, 4);
    // The negative height refuses the whole pair, so the width reads back as 16, not 5.
    pk->SetSegmentSize(5, -2);
    pk->GetSegmentSize(vX, vY);
    EXPECT_EQ(vX, 16);
    // Negative gaps are accepted as given.
    pk->SetGap(-3);
    EXPECT_EQ(pk->GetGap(), -3);
    EXPECT_FALSE(pk->IsHighlightable());
}

TEST_F(GUISegmentBarTest, RoundTripsThroughTheFactoryInItsTagsAndDrawsTheSame)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        // Every setting differs from the defaults, so the read-back bar can only draw alike if
        // each one made the trip.
        CGUISegmentBar* pkSource = NewBar(0, 8, 1.5f);
        pkSource->SetMargin(2, 3);
        pkSource->SetAutoStretch(false);
        pkSource->SetSegmentSize(9, 12);
        pkSource->SetValue(CGUIValue(3));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        CGUISegmentBar* pk = dynamic_cast<CGUISegmentBar*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        EXPECT_EQ(pk->GetGap(), 1.5f);
        EXPECT_FALSE(pk->GetAutoStretch());
        EXPECT_EQ(Value(*pk), 3);
        EXPECT_EQ(Requests(2), 2);
        ExpectDrawnAlike(pkSource, pkRead);
        delete pk;
        EXPECT_EQ(Requests(2), 0);
    }
    CGUISegmentBar kBar;
    // The record wraps the shared bar part in "SegmentBar" tags inside the class's own
    // "GUISegmentBar" tags.
    const std::string kXml = StreamOut(Xml(), [&](CGUIStreamWriter&) { kBar.WriteToStream(true); });
    EXPECT_NE(kXml.find("<SegmentBar>"), std::string::npos) << kXml;
    EXPECT_NE(kXml.find("</SegmentBar>"), std::string::npos);
    EXPECT_NE(kXml.find("<GUISegmentBar>"), std::string::npos);
    EXPECT_NE(kXml.find("</GUISegmentBar>"), std::string::npos);
}
}  // namespace
