// The graph of functions: label decimals, ticks and labels about a movable origin, logarithmic axes, sampling, drag and double click, copies and the stream format.
#include "Control/GUIGraph.h"
#include "RecordedDrawing.h"
#include "RefusedRecordSupport.h"

#include "../TraceCapture.h"
#include "GUIEventHandler.h"
#include "GUIMouseEvent.h"
#include "GUIStandardFactory.h"
#include "GUIStreamingException.h"
#include "StreamRoundTrip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Exercises the graph control through a fixture that records graphics calls and font output
// separately. Each graph is 200 × 200 at (100, 50), so its centre is (200, 150). Lines clears both
// recordings, draws once and returns the graphics calls, while Labels returns the label texts of
// that same draw. Test functions count their evaluations, which pins down how many samples a draw
// takes. The standard factory is installed per test so stream reads can rebuild graphs, and a font
// is registered so font request counts can be followed across copies and reads.
const FontResource_t ceFont = static_cast<FontResource_t>(1);

// f(x) = a x + b, counting its calls.
class CLinear : public CGUIGraphFunction
{
public:
    CLinear(float a, float b) : m_a(a), m_b(b) {}
    uB_Float Calculate(const uB_Float& x) override
    {
        ++m_uiCalls;
        return m_a * x + m_b;
    }
    float m_a;
    float m_b;
    // Every Calculate call adds one.
    unsigned m_uiCalls = 0;
};

// Lines in the colour, as the recording gives them.
size_t CountColour(const std::vector<std::string>& ak, const std::string& kColour)
{
    // Matches "colour " plus the given text anywhere in a line, so passing "FF000000 width 1.00"
    // also checks the width that follows the colour.
    size_t n = 0;
    for (const std::string& k : ak)
        n += k.find("colour " + kColour) != std::string::npos;
    return n;
}

class GUIGraphTest : public CRecordedDrawingFixture
{
protected:
    void SetUp() override
    {
        CRecordedDrawingFixture::SetUp();
        // Dropping the factory manager gives a fresh one, to which the standard factory is added
        // so stream reads can construct graphs.
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Resources().RegisterFontResource(uB_String("font.ttf"), ceFont, 16, CFntWrap::FNT_NORMAL, false);
    }
    void TearDown() override
    {
        // Deleting the factory manager here keeps this test's factory from reaching the next test.
        CGUIFactoryManager::DeleteInstance();
        CRecordedDrawingFixture::TearDown();
    }
    // A 200 x 200 graph at (100, 50): centre (200, 150).
    CGUIGraph* NewGraph()
    {
        // Parented to the fixture root, which is how events sent through Handler reach it in the
        // drag test.
        CGUIGraph* pk = new CGUIGraph(&Root(), 100, 50, 200, 200, ID(5));
        Refresh();
        return pk;
    }
    std::vector<std::string> Lines(CGUIGraph& rk)
    {
        Refresh();
        // Both recordings are emptied so only the following draw's calls are returned.
        Gfx().Take();
        m_pkFnt->Take();
        EXPECT_TRUE(rk.DoDraw());
        return Gfx().Take();
    }
    std::vector<StyledText_t> Labels(CGUIGraph& rk)
    {
        // The graphics calls are dropped; the font recording then holds just this draw's labels, x
        // axis first, then y axis.
        Lines(rk);
        return m_pkFnt->Take();
    }
    void Mouse(EventType_t eType, int x, int y)
    {
        // The button flag is set for every event except release.
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, eType != ET_LBUTTONUP, false, 0, 0.0f));
        Handler().HandleEvent(pk.get());
    }
};

TEST_F(GUIGraphTest, DecimalsFollowTheLabelStepInDataUnits)
{
    CGUIGraph* pk = NewGraph();
    const struct
    {
        uB_UInt uiSpacing;
        float vScaling;
        CGUICommonEnums::AxisStyle_t eStyle;
        unsigned uiDecimals;
    } akCases[] = {
        {20, 0.05f, CGUICommonEnums::AS_LINEAR, 0},  {20, 0.0125f, CGUICommonEnums::AS_LINEAR, 2},
        {20, 0.5f, CGUICommonEnums::AS_LINEAR, 0},   {25, 0.004f, CGUICommonEnums::AS_LINEAR, 1},
        {20, 0.05f, CGUICommonEnums::AS_LOGARITHMIC, 7},
    };
    // The decimals follow the label step in data units, spacing × scaling. 20 × 0.05 = 1 needs 0,
    // 20 × 0.0125 = 0.25 needs 2, 20 × 0.5 = 10 needs 0, and 25 × 0.004 = 0.1 needs 1. A
    // logarithmic axis gives 7 whatever the step.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.uiSpacing) + " x " + std::to_string(c.vScaling));
        CGUIGraph* pkCase = NewGraph();
        pkCase->SetLabelSpacing(c.uiSpacing, c.uiSpacing);
        pkCase->SetScaling(c.vScaling, c.vScaling);
        pkCase->SetAxisStyle(c.eStyle, c.eStyle);
        EXPECT_EQ(pkCase->GetDecimalsX(), c.uiDecimals);
        EXPECT_EQ(pkCase->GetDecimalsY(), c.uiDecimals);
        delete pkCase;
    }
    // Two decimals print 0.25, 0.50, ...
    pk->SetScaling(0.0125f, 0.05f);
    // Label 5 is the origin's 0, so labels 6 and 7 are one and two steps of 0.25 to its right.
    std::vector<StyledText_t> ak = Labels(*pk);
    ASSERT_GE(ak.size(), 7u);
    EXPECT_EQ(ak[6].text, "0.25");
    EXPECT_EQ(ak[7].text, "0.50");
}

TEST_F(GUIGraphTest, DefaultLabelsRunFromMinusFiveToFiveWithZeroAtTheOrigin)
{
    CGUIGraph* pk = NewGraph();
    // A half width of 100 px at the default 20 px spacing gives five labels each side, one unit
    // apart at 0.05 units per px. The x axis comes left to right, then the y axis top to bottom.
    const std::vector<StyledText_t> ak = Labels(*pk);
    std::vector<std::string> akTexts;
    for (const StyledText_t& k : ak)
        akTexts.push_back(k.text);
    const std::vector<std::string> akExpected = {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5",
                                                 "5",  "4",  "3",  "2",  "1",  "0", "-1", "-2", "-3", "-4", "-5"};
    EXPECT_EQ(akTexts, akExpected);
    // "0" under the origin (200, 150): centred on x, below the axis by 4 + the axis width.
    EXPECT_FLOAT_EQ(ak[5].x, 200 - 5);
    EXPECT_FLOAT_EQ(ak[5].y, 150 + 4 + 2);
    EXPECT_FLOAT_EQ(ak[16].x, 200 - (4 + 2 + 10));
    EXPECT_FLOAT_EQ(ak[16].y, 150 - 10);

    // Moving the origin by 30 px keeps ticks on multiples of 20 px from it.
    pk->SetOffset(30, 0);
    const std::vector<StyledText_t> akMoved = Labels(*pk);
    ASSERT_FALSE(akMoved.empty());
    // Origin at 230: the first tick is the first multiple of 20 px from it at or left of the edge 100.
    EXPECT_EQ(akMoved[0].text, "-7");
    // 230 − 7 × 20 = 90 is the first tick at or left of 100. The two-character "-7" is centred
    // there, 10 left of 90, as the one-character "0" sat 5 left of 200.
    EXPECT_FLOAT_EQ(akMoved[0].x + 10, 90);
}

TEST_F(GUIGraphTest, ScalingKeepsTheOriginsDataPositionAndIgnoresNonPositiveValues)
{
    CGUIGraph* pk = NewGraph();
    pk->SetOffset(40, 10);
    // Doubling x scaling from 0.05 to 0.1 keeps the origin's data position: 40 px × 0.05 = 2
    // units, which at 0.1 per px is 20 px. The y scaling is unchanged, so its offset stays 10.
    pk->SetScaling(0.1f, 0.05f);
    uB_Value vX = 0, vY = 0;
    pk->GetOffset(vX, vY);
    EXPECT_FLOAT_EQ(vX, 20);
    EXPECT_FLOAT_EQ(vY, 10);
    std::vector<StyledText_t> ak = Labels(*pk);
    ASSERT_GE(ak.size(), 2u);
    // With the origin at 220, label 0 is the tick at the edge 100 (−12); at 0.1 per px each 20 px
    // step is 2 units.
    EXPECT_EQ(ak[1].text + " " + ak[2].text, "-10 -8") << "steps of 2";

    // Scalings of −1 and 0 are both ignored, and the offset is left as it was.
    pk->SetScaling(-1, 0);
    pk->GetScaling(vX, vY);
    EXPECT_FLOAT_EQ(vX, 0.1f);
    EXPECT_FLOAT_EQ(vY, 0.05f);
    pk->GetOffset(vX, vY);
    EXPECT_FLOAT_EQ(vX, 20);

    // Spacings of 0 would be loop steps of 0.
    pk->SetLabelSpacing(0, 5);
    pk->SetValueSpacing(0);
    uB_UInt uiX = 0, uiY = 0;
    pk->GetLabelSpacing(uiX, uiY);
    // A zero in either label spacing rejects the pair, so y stays 20 instead of taking 5; the
    // value spacing keeps its 5.
    EXPECT_EQ(std::to_string(uiX) + "," + std::to_string(uiY) + "," + std::to_string(pk->GetValueSpacing()), "20,20,5");
}

TEST_F(GUIGraphTest, LogarithmicXAxisLabelsPowersOfItsBase)
{
    CGUIGraph* pk = NewGraph();
    pk->SetAxisStyle(CGUICommonEnums::AS_LOGARITHMIC, CGUICommonEnums::AS_LINEAR);
    const std::vector<StyledText_t> ak = Labels(*pk);
    ASSERT_GE(ak.size(), 7u);
    char ac[32];
    // With base 10, the label one step right of the origin is 10¹, and the origin's label is 10⁰ =
    // 1; both print with six decimals.
    std::snprintf(ac, sizeof(ac), "%.6f", std::pow(10.0, 1.0));
    EXPECT_EQ(ak[6].text, ac) << "20 px right of the origin";
    std::snprintf(ac, sizeof(ac), "%.6f", 1.0);
    EXPECT_EQ(ak[5].text, ac);
}

TEST_F(GUIGraphTest, FunctionsAreSampledForwardAndBackwardFromTheCentre)
{
    CGUIGraph* pk = NewGraph();
    CLinear kFirst(1, 0);
    CLinear kThird(-1, 1);
    pk->SetFunction(0, &kFirst);
    pk->SetFunction(2, &kThird);
    pk->SetLineColor(2, 0xFF00FF00u);
    pk->SetHelperLines(CGUICommonEnums::AA_NONE);
    const std::vector<std::string> ak = Lines(*pk);
    // 21 segments each way (the one at the centre twice), two calls each.
    EXPECT_EQ(kFirst.m_uiCalls, 2u * 42u);
    EXPECT_EQ(kThird.m_uiCalls, 2u * 42u);
    // With the default value spacing of 5 px over a 100 px half width, each segment evaluates both
    // its ends, so 42 segments cost 84 calls per function.
    EXPECT_EQ(CountColour(ak, "FF00FF00"), 42u);
    EXPECT_EQ(CountColour(ak, "FF000000 width 1.00"), 42u) << "function 0 in its default colour";
    // f(x) = x at the centre: from the origin, 5 px on and 5 px up (0.25 units at 0.05 per px).
    EXPECT_NE(std::find(ak.begin(), ak.end(), "line 200.00,150.00 205.00,145.00 colour FF000000 width 1.00"),
              ak.end());
    // Function 3 has no colour slot of its own: it is drawn transparent.
    CLinear kFourth(0, 0);
    pk->SetFunction(3, &kFourth);
    EXPECT_EQ(CountColour(Lines(*pk), "00000000"), 42u);

    // Index 10 is beyond the table.
    CTraceCapture kTrace;
    CLinear kExtra(0, 0);
    pk->SetFunction(10, &kExtra);
    EXPECT_EQ(pk->GetFunction(10), nullptr);
    pk->SetLineColor(10, 0xFF123456u);
    EXPECT_EQ(pk->GetNumberLineColors(), 3u);
    // The function setter and the colour setter each reject index 10 with one trace line. The
    // colour table keeps its three slots, and the rejected function is never sampled.
    EXPECT_EQ(kTrace.Count("is not below 10"), 2u);
    Lines(*pk);
    EXPECT_EQ(kExtra.m_uiCalls, 0u);
}

TEST_F(GUIGraphTest, DragAndDoubleClickMoveTheOriginOnlyWhenInteractive)
{
    CGUIGraph* pk = NewGraph();
    // Dragging from (150, 100) to (170, 90) shifts the origin by the pointer's movement, (20,
    // −10).
    Mouse(ET_LBUTTONDOWN, 150, 100);
    Mouse(ET_MOUSEMOVE, 170, 90);
    Mouse(ET_LBUTTONUP, 170, 90);
    uB_Value vX = 0, vY = 0;
    pk->GetOffset(vX, vY);
    EXPECT_EQ(std::to_string(static_cast<int>(vX)) + "," + std::to_string(static_cast<int>(vY)), "20,-10");

    // With the timer at 5000, the two quick press-release pairs at one point count as a double
    // click, which resets the offset to (0, 0).
    m_pkTimer->m_uiNow = 5000;
    Mouse(ET_LBUTTONDOWN, 150, 100);
    Mouse(ET_LBUTTONUP, 150, 100);
    Mouse(ET_LBUTTONDOWN, 150, 100);
    Mouse(ET_LBUTTONUP, 150, 100);
    pk->GetOffset(vX, vY);
    EXPECT_EQ(std::to_string(static_cast<int>(vX)) + "," + std::to_string(static_cast<int>(vY)), "0,0");

    // Once the graph is not interactive, DoDrag and DoDoubleClick return false and leave the
    // offset from SetOffset untouched.
    pk->SetInteractive(false);
    EXPECT_FALSE(pk->DoDrag(5, 5, 0, 0));
    pk->SetOffset(7, 8);
    EXPECT_FALSE(pk->DoDoubleClick(0, 0));
    pk->GetOffset(vX, vY);
    EXPECT_EQ(std::to_string(static_cast<int>(vX)) + "," + std::to_string(static_cast<int>(vY)), "7,8");
}

TEST_F(GUIGraphTest, CopiesHaveTheirOwnSlotsAndFontRequest)
{
    CGUIGraph* pk = NewGraph();
    pk->SetFontID(ceFont);
    pk->SetLineColor(2, 0xFF0000AAu);
    pk->SetAxisColor(0xFF111111u);
    pk->SetHelperLinesColor(0xFF222222u);
    CLinear kF(1, 0);
    pk->SetFunction(4, &kF);
    // Each graph using the font holds one request: 1 for the original, 2 with the copy, 3 with the
    // assigned graph, and back to 1 once both leave the scope.
    EXPECT_EQ(Resources().GetFontRequestCount(ceFont), 1);
    {
        CGUIGraph kCopy(*pk);
        EXPECT_EQ(Resources().GetFontRequestCount(ceFont), 2);
        EXPECT_EQ(kCopy.GetAxisColor(), 0xFF111111u);
        EXPECT_EQ(kCopy.GetHelperLinesColor(), 0xFF222222u);
        // Slot 0 was never set and reads black. The copy shares the function pointer, but its
        // colour slots are its own, as changing its slot 2 shows.
        EXPECT_EQ(kCopy.GetLineColor(0), 0xFF000000u);
        EXPECT_EQ(kCopy.GetLineColor(2), 0xFF0000AAu);
        EXPECT_EQ(kCopy.GetNumberLineColors(), 3u);
        EXPECT_EQ(kCopy.GetFunction(4), &kF);
        kCopy.SetLineColor(2, 0xFF0000BBu);
        EXPECT_EQ(pk->GetLineColor(2), 0xFF0000AAu);
        CGUIGraph kAssigned;
        kAssigned = *pk;
        EXPECT_EQ(kAssigned.GetLineColor(2), 0xFF0000AAu);
        EXPECT_EQ(Resources().GetFontRequestCount(ceFont), 3);
    }
    EXPECT_EQ(Resources().GetFontRequestCount(ceFont), 1);
}

TEST_F(GUIGraphTest, RoundTripsThroughTheFactoryAndRefusesZeroSpacings)
{
    CGUIGraph* pk = NewGraph();
    pk->SetAxisStyle(CGUICommonEnums::AS_LOGARITHMIC, CGUICommonEnums::AS_LINEAR);
    pk->SetScaling(0.1f, 0.025f);
    pk->SetLabelSpacing(25, 30);
    pk->SetValueSpacing(3);
    pk->SetLogBase(2, 5);
    pk->SetOffset(-12, 8);
    pk->SetFontID(ceFont);
    pk->SetAxisColor(0xFF010101u);
    pk->SetAxisLineWidth(3);
    pk->SetHelperLines(CGUICommonEnums::AA_HORIZONTAL);
    pk->SetHelperLinesColor(0xFF020202u);
    pk->SetHelperLineWidth(2);
    for (uB_UInt i = 0; i < 10; ++i)
        pk->SetLineColor(i, 0xFF100000u + i);
    pk->SetLineWidth(4);
    pk->SetInteractive(false);
    // Every setting must read back through the factory. Functions are not streamed, but this graph
    // has none, so both graphs must draw the same calls.
    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUIGraph* pkGraph = dynamic_cast<CGUIGraph*>(pkRead.get());
        ASSERT_NE(pkGraph, nullptr);
        CGUICommonEnums::AxisStyle_t eX, eY;
        pkGraph->GetAxisStyle(eX, eY);
        EXPECT_EQ(eX, CGUICommonEnums::AS_LOGARITHMIC);
        EXPECT_EQ(eY, CGUICommonEnums::AS_LINEAR);
        uB_Value vX = 0, vY = 0;
        pkGraph->GetScaling(vX, vY);
        EXPECT_FLOAT_EQ(vX, 0.1f);
        EXPECT_FLOAT_EQ(vY, 0.025f);
        uB_UInt uiX = 0, uiY = 0;
        pkGraph->GetLabelSpacing(uiX, uiY);
        EXPECT_EQ(uiX, 25u);
        EXPECT_EQ(uiY, 30u);
        EXPECT_EQ(pkGraph->GetValueSpacing(), 3u);
        pkGraph->GetLogBase(uiX, uiY);
        EXPECT_EQ(uiX, 2u);
        EXPECT_EQ(uiY, 5u);
        pkGraph->GetOffset(vX, vY);
        EXPECT_FLOAT_EQ(vX, -12);
        EXPECT_FLOAT_EQ(vY, 8);
        EXPECT_EQ(pkGraph->GetFontID(), ceFont);
        EXPECT_EQ(pkGraph->GetAxisColor(), 0xFF010101u);
        EXPECT_FLOAT_EQ(pkGraph->GetAxisLineWidth(), 3);
        EXPECT_EQ(pkGraph->GetHelperLines(), CGUICommonEnums::AA_HORIZONTAL);
        EXPECT_EQ(pkGraph->GetHelperLinesColor(), 0xFF020202u);
        EXPECT_FLOAT_EQ(pkGraph->GetHelperLineWidth(), 2);
        EXPECT_EQ(pkGraph->GetNumberLineColors(), 10u);
        EXPECT_EQ(pkGraph->GetLineColor(9), 0xFF100009u);
        EXPECT_FLOAT_EQ(pkGraph->GetLineWidth(), 4);
        EXPECT_FALSE(pkGraph->GetInteractive());
        // The logarithmic x axis gives 7 decimals after reading, as it did before writing.
        EXPECT_EQ(pkGraph->GetDecimalsX(), 7u);
        EXPECT_EQ(pkGraph->GetFunction(0), nullptr) << "functions are not streamed";
        EXPECT_EQ(Lines(*pkGraph), Lines(*pk));
    }
    EXPECT_EQ(Resources().GetFontRequestCount(ceFont), 1) << "every read graph gave its request back";

    // Each edit must make the read refuse the record: a label or value spacing of 0, or a colour
    // count of 11 or −1 against the ten slots written.
    const StreamFormat kXML = AllStreamFormats()[0];
    const std::string kGood = StreamOut(kXML, [&](CGUIStreamWriter&) { pk->WriteToStream(true); });
    const struct
    {
        const char* pcFrom;
        const char* pcTo;
    } akRefused[] = {
        {"<Label-Spacing>25<", "<Label-Spacing>0<"},
        {"<Label-Spacing>30<", "<Label-Spacing>0<"},
        {"<Value-Spacing>3<", "<Value-Spacing>0<"},
        {"<LineColors>10<", "<LineColors>11<"},
        {"<LineColors>10<", "<LineColors>-1<"},
    };
    for (const auto& c : akRefused)
        ExpectRefusedXml(kGood, c.pcFrom, c.pcTo);
    EXPECT_EQ(Resources().GetFontRequestCount(ceFont), 1) << "a refused record holds no font";
}

TEST_F(GUIGraphTest, SamplesWithoutANumberAreLeftOutAndHugeOffsetsStayBounded)
{
    CGUIGraph* pk = NewGraph();
    // kZero makes every sample 0, whose logarithm has no number.
    CLinear kZero(0, 0);
    CLinear kLine(1, 0);
    pk->SetFunction(0, &kZero);
    pk->SetFunction(1, &kLine);
    const struct
    {
        const char* pcName;
        std::function<void(CGUIGraph&)> kSet;
    } akCases[] = {
        {"log of 0 on y",
         [](CGUIGraph& k) { k.SetAxisStyle(CGUICommonEnums::AS_LINEAR, CGUICommonEnums::AS_LOGARITHMIC); }},
        {"log base 1", [](CGUIGraph& k) {
             k.SetAxisStyle(CGUICommonEnums::AS_LOGARITHMIC, CGUICommonEnums::AS_LOGARITHMIC);
             k.SetLogBase(1, 1);
         }},
        {"log base 0", [](CGUIGraph& k) { k.SetLogBase(0, 0); }},
        {"huge offsets", [](CGUIGraph& k) {
             k.SetAxisStyle(CGUICommonEnums::AS_LINEAR, CGUICommonEnums::AS_LINEAR);
             k.SetOffset(3e38f, -3e38f);
         }},
        {"tiny scaling", [](CGUIGraph& k) { k.SetScaling(1e-30f, 1e-30f); }},
    };
    // The cases run in order on the same graph, so each inherits what the one before left. Log
    // base 0 is tried with both axes logarithmic, and tiny scaling with the huge offsets.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        c.kSet(*pk);
        const std::vector<std::string> ak = Lines(*pk);
        // Fewer than 200 recorded calls and no "nan" or "inf" text in any of them show that
        // samples without a number are left out rather than drawn.
        EXPECT_LT(ak.size(), 200u);
        for (const std::string& k : ak)
            EXPECT_TRUE(k.find("nan") == std::string::npos && k.find("inf") == std::string::npos) << k;
    }
}
}  // namespace
