// The range slider: handles from values and back, real presses, drags and clicks, the upper value's notifications, the image look, requests and the stream record.
#include "ValueBarTestSupport.h"

#include "Control/GUIRangeSlider.h"

#include <type_traits>

namespace
{
// Tests the range slider on a 120 x 10 bar at (10, 50) with 20-wide handles, so a handle's left
// edge can move over 100 pixels (L), mapped onto the value range. The lower value lives in
// GetRange and the upper value in GetRange2. NewSlider sets the images, the range and both values,
// then attaches an observer that logs every value notification; the expected logs carry 0 for the
// lower value and 1 for the upper. The tests cover handle placement, drags of one handle or of the
// band, crossing handles, clicks beside the handles, degenerate spans, drawing, image requests and
// streaming.
typedef CGUIRangeSlider RS;

// An implicit copy would free the images twice.
static_assert(!std::is_copy_constructible<CGUIRangeSlider>::value, "the range slider holds image requests");
static_assert(!std::is_copy_assignable<CGUIRangeSlider>::value, "the range slider holds image requests");

// Logs "<value> at <x>,<y>" for every notification.
class CIndexObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kValue, const CGUIObject*, uB_UInt uiX, uB_UInt uiY) override
    {
        // The value is logged as an int, followed by the two coordinates the notification carries.
        m_akLog.push_back(std::to_string(kValue.ToInt()) + " at " + std::to_string(uiX) + "," + std::to_string(uiY));
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> ak;
        // Swapping empties the log, so each Take returns only the entries since the previous one.
        ak.swap(m_akLog);
        return ak;
    }
    std::vector<std::string> m_akLog;
};

// 120 x 10 at (10, 50), handles 20 x 10: L = 100.
class GUIRangeSliderTest : public CValueBarFixture
{
protected:
    void SetUp() override
    {
        CValueBarFixture::SetUp();
        // Background 100 x 8, handle 20 x 10, band 10 x 4; the source rectangles in the draw test
        // come from these sizes.
        m_pkDraw->SetImageSize(Img(1), 100, 8);
        m_pkDraw->SetImageSize(Img(2), 20, 10);
        m_pkDraw->SetImageSize(Img(3), 10, 4);
    }
    RS* NewSlider(int iMin, int iMax, int iLower, int iUpper)
    {
        RS* pk = new RS(&Root(), 10, 50, 120, 10, ID(7));
        pk->SetImages(Img(1), Img(2), Img(3));
        pk->SetRange(iMin, iMax);
        pk->SetValue(CGUIValue(iLower));
        pk->SetValue2(CGUIValue(iUpper));
        pk->AddValueObserver(&m_kValues);
        return pk;
    }
    static int Lower(const RS& k) { return k.GetRange().GetValue(); }
    static int Upper(const RS& k) { return k.GetRange2().GetValue(); }

    CIndexObserver m_kValues;
};

TEST_F(GUIRangeSliderTest, ANewSliderSpansZeroToHundredWithBothHandlesAtTheStart)
{
    RS* pk = new RS(&Root(), 10, 50, 120, 10, ID(7));
    EXPECT_EQ(pk->GetRange().GetMinValue(), 0);
    EXPECT_EQ(pk->GetRange().GetMaxValue(), 100);
    EXPECT_EQ(pk->GetRange2().GetMaxValue(), 100);
    EXPECT_EQ(Lower(*pk), 0);
    EXPECT_EQ(Upper(*pk), 0);
    pk->SetImages(Img(1), Img(2), Img(3));
    pk->SetValue(CGUIValue(0));
    EXPECT_EQ(RectText(pk->GetHandle1()), "0,0,20,10");
    EXPECT_EQ(RectText(pk->GetHandle2()), "0,0,20,10");
    EXPECT_FALSE(pk->IsHighlightable());
}

TEST_F(GUIRangeSliderTest, HandlesSitAtTheirValuesAndADraggedHandleSetsItsValue)
{
    // With the range 20 to 120 over L = 100, a handle's left edge is value minus 20: 70 gives 50
    // and 120 gives 100.
    RS* pk = NewSlider(20, 120, 70, 120);
    EXPECT_EQ(pk->GetHandle1().GetX1(), 50);
    EXPECT_EQ(pk->GetHandle2().GetX1(), 100);
    m_kValues.Take();

    Mouse(ET_LBUTTONDOWN, 65, 55);  // on handle 1
    EXPECT_EQ(m_kValues.Take(), std::vector<std::string>({"120 at 1,0"})) << "the upper value on every derivation";
    // The dragged handle is centred under the pointer: local x 35 minus half a handle gives a left
    // edge of 25, and 20 + 25 = 45.
    Mouse(ET_MOUSEMOVE, 45, 55);
    EXPECT_EQ(pk->GetHandle1().GetX1(), 25);
    EXPECT_EQ(Lower(*pk), 45);
    EXPECT_EQ(m_kValues.Take(), std::vector<std::string>({"45 at 0,0", "120 at 1,0"}));
    Mouse(ET_LBUTTONUP, 45, 55);
    EXPECT_EQ(Lower(*pk), 45);
    pk->RemoveValueObserver(&m_kValues);
}

TEST_F(GUIRangeSliderTest, HandlesThatCrossSwapRoles)
{
    // Pressing at local x 30 hits handle 1 (20 to 40); moving to local 100 centres it there, left
    // edge 90, value 110, past handle 2 at 80.
    RS* pk = NewSlider(20, 120, 40, 80);  // handles at 20 and 60
    Mouse(ET_LBUTTONDOWN, 40, 55);
    Mouse(ET_MOUSEMOVE, 110, 55);  // handle 1 to 90
    EXPECT_EQ(Lower(*pk), 80) << "handle 2 is now the lower end";
    EXPECT_EQ(Upper(*pk), 110);
    Mouse(ET_LBUTTONUP, 110, 55);
    EXPECT_EQ(pk->GetHandle1().GetX1(), 90) << "the handles stay where they were dragged";
    pk->RemoveValueObserver(&m_kValues);
}

TEST_F(GUIRangeSliderTest, TheBandMovesBothHandlesUnlessOneWouldReachAnEnd)
{
    RS* pk = NewSlider(20, 120, 40, 80);  // handles at 20 and 60, band from 30 to 70
    Draw(*pk);
    // Local (50, 1) lies between the handles, on the band between their centres.
    Mouse(ET_LBUTTONDOWN, 60, 51);
    // Offsets are taken from the press: +30 moves the edges from 20 and 60 to 50 and 90. +40 would
    // put handle 2's right edge at 120, and −30 would put handle 1 at −10, so both later moves
    // leave the handles in place.
    Mouse(ET_MOUSEMOVE, 90, 51);
    EXPECT_EQ(pk->GetHandle1().GetX1(), 50);
    EXPECT_EQ(pk->GetHandle2().GetX1(), 90);
    EXPECT_EQ(Lower(*pk), 70);
    EXPECT_EQ(Upper(*pk), 110);
    Mouse(ET_MOUSEMOVE, 100, 51);  // handle 2's right edge would reach the end
    EXPECT_EQ(pk->GetHandle1().GetX1(), 50);
    EXPECT_EQ(pk->GetHandle2().GetX1(), 90);
    Mouse(ET_MOUSEMOVE, 30, 51);  // handle 1 would reach the start
    EXPECT_EQ(pk->GetHandle1().GetX1(), 50);
    Mouse(ET_LBUTTONUP, 30, 51);
    EXPECT_EQ(Lower(*pk), 70);
    EXPECT_EQ(Upper(*pk), 110);
    pk->RemoveValueObserver(&m_kValues);
}

TEST_F(GUIRangeSliderTest, AClickBesideTheHandlesMovesTheOneOnThatSide)
{
    struct Case
    {
        const char* pcName;
        int x;
        int iLower, iUpper;
    };
    // Slider-local x is x − 10. At 2, handle 1's centre is held at 10, so its edge is 0 and the
    // value 20. At 118, handle 2's centre is held at 110, so its edge is 100 and the value 120. At
    // 35, handle 1's centre moves there, so its edge is 25 and the value 45.
    const Case akCases[] = {
        {"left of both: handle 1, its centre held half a handle inside", 12, 20, 80},
        {"right of both: handle 2", 128, 40, 120},
        {"on handle 1's right half", 45, 45, 80},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        RS* pk = NewSlider(20, 120, 40, 80);
        Draw(*pk);
        m_kValues.Take();
        ClickAt(k.x, 55);
        EXPECT_EQ(Lower(*pk), k.iLower);
        EXPECT_EQ(Upper(*pk), k.iUpper);
        pk->RemoveValueObserver(&m_kValues);
        delete pk;
    }
}

TEST_F(GUIRangeSliderTest, TheUpperValueSetDirectlyIsNotReported)
{
    RS* pk = NewSlider(0, 100, 10, 30);
    m_kValues.Take();
    // SetValue2 moves handle 2 to 60 without notifying; SetValue below notifies with the lower
    // value.
    pk->SetValue2(CGUIValue(60));
    EXPECT_EQ(Upper(*pk), 60);
    EXPECT_EQ(pk->GetHandle2().GetX1(), 60);
    EXPECT_EQ(m_kValues.Take(), std::vector<std::string>());
    pk->SetValue(CGUIValue(20));
    EXPECT_EQ(m_kValues.Take(), std::vector<std::string>({"20 at 0,0"}));
    EXPECT_EQ(pk->GetHandle1().GetX1(), 20);
    pk->RemoveValueObserver(&m_kValues);
}

TEST_F(GUIRangeSliderTest, MarginsWithANegativePartAreIgnored)
{
    RS* pk = NewSlider(0, 100, 10, 30);
    pk->SetMargin(2, 1);
    // Both calls have a negative part and leave the margin at (2, 1).
    pk->SetMargin(-1, 5);
    pk->SetMargin(5, -1);
    uB_Value vX = 0, vY = 0;
    pk->GetMargin(vX, vY);
    EXPECT_EQ(vX, 2);
    EXPECT_EQ(vY, 1);
    pk->RemoveValueObserver(&m_kValues);
}

TEST_F(GUIRangeSliderTest, WithoutSpanOrTrackBothHandlesStayAtTheStartAndGiveTheMinimum)
{
    struct Case
    {
        const char* pcName;
        int iMin, iMax;
        float vWidth;
    };
    // "no span" has min equal to max; "no track" makes the bar as wide as a handle, so L is 0. In
    // both cases the handles stay at 0 and a drag gives the minimum.
    const Case akCases[] = {{"no span", 30, 30, 120}, {"no track", 30, 90, 20}};
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        RS* pk = NewSlider(k.iMin, k.iMax, 50, 70);
        pk->SetWidth(k.vWidth);
        EXPECT_EQ(pk->GetHandle1().GetX1(), 0);
        EXPECT_EQ(pk->GetHandle2().GetX1(), 0);
        Mouse(ET_LBUTTONDOWN, 15, 55);
        Mouse(ET_MOUSEMOVE, 25, 55);
        Mouse(ET_LBUTTONUP, 25, 55);
        EXPECT_EQ(Lower(*pk), 30);
        EXPECT_EQ(Upper(*pk), 30);
        pk->RemoveValueObserver(&m_kValues);
        delete pk;
    }
}

TEST_F(GUIRangeSliderTest, DrawsTheBackgroundTheBandBetweenTheHandleCentresAndBothHandles)
{
    RS* pk = NewSlider(20, 120, 40, 80);
    pk->SetMargin(2, 1);
    // The band runs between the handle centres, root x 40 and 80, so it is 40 wide; the handles
    // are drawn last, at root x 30 and 70.
    const std::vector<std::string> akDraw = {"blit 1 src 0,0 100x8 to 14,53 120x8 a255",
                                             "blit 3 src 0,0 10x4 to 40,53 40x4 a255",
                                             "blit 2 src 0,0 20x10 to 30,50 20x10 a255",
                                             "blit 2 src 0,0 20x10 to 70,50 20x10 a255"};
    EXPECT_EQ(Draw(*pk), akDraw);
    pk->RemoveValueObserver(&m_kValues);
}

TEST_F(GUIRangeSliderTest, RoundTripsThroughTheFactoryAndDrawsTheSame)
{
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        RS* pkSource = NewSlider(20, 120, 40, 80);
        pkSource->SetMargin(2, 1);
        pkSource->RemoveValueObserver(&m_kValues);
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pkSource);
        RS* pk = dynamic_cast<RS*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // The values, the minimum of the second range and handle 2's position at 60 must all
        // survive the round trip.
        EXPECT_EQ(Lower(*pk), 40);
        EXPECT_EQ(Upper(*pk), 80);
        EXPECT_EQ(pk->GetRange2().GetMinValue(), 20);
        EXPECT_EQ(pk->GetHandle2().GetX1(), 60);
        EXPECT_EQ(Requests(2), 2);
        ExpectDrawnAlike(pkSource, pkRead);
        delete pk;
        EXPECT_EQ(Requests(2), 0);
    }
}

TEST_F(GUIRangeSliderTest, ReadingGivesBackTheImagesHeldBefore)
{
    RS* pkSource = NewSlider(20, 120, 40, 80);
    pkSource->RemoveValueObserver(&m_kValues);
    RS* pkTarget = new RS(&Root(), 0, 0, 50, 10, ID(8));
    pkTarget->SetImages(Img(4), Img(5), Img(6));
    // Reading into the target gives back its images 4 to 6, and it takes image 1 beside the
    // source.
    RoundTrip(Xml(), *pkSource, *pkTarget);
    for (int i = 4; i <= 6; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
    EXPECT_EQ(Requests(1), 2);

    // A record holding only a class version of 1 is expected to throw on reading.
    const std::string kBroken = Record(Xml(), [&](CGUIStreamWriter& rkWriter) { rkWriter.WriteInt(1, "ClassVersion"); });
    EXPECT_THROW(StreamIn(Xml(), kBroken, [&](CGUIStreamReader&) { pkTarget->ReadFromStream(); }),
                 CGUIStreamingException);
    delete pkTarget;
    delete pkSource;
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Requests(i), 0) << i;
}
}  // namespace
