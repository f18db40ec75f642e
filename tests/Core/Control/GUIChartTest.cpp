// The chart: values from data-pool tables, stacking and bounds, colour slots, stream format, layout and drawing, pointer interaction, zoom and jumps.
#include "../ResourceIds.h"
#include "Control/GUIChart.h"
#include "DrawRecordingSupport.h"
#include "StreamRoundTrip.h"
#include "TextTestSupport.h"

#include "DataPoolEntry.h"
#include "GUIDataPool.h"
#include "GUIResourceManager.h"
#include "GUIStreamingException.h"
#include "GUIMouseEvent.h"
#include "GUIValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Six significant digits, as %g prints them.
std::string G(double v)
{
    char ac[64];
    std::snprintf(ac, sizeof(ac), "%g", v);
    return ac;
}

// Fixed six decimals, the text the chart puts in its selection label and the text FormatString
// starts from.
std::string Six(double v)
{
    char ac[64];
    std::snprintf(ac, sizeof(ac), "%.6f", v);
    return ac;
}

// The series as text: "1,2,3|4,5".
std::string Series(const CGUIChart& k)
{
    // G keeps 70.5 as "70.5" and whole numbers without a point, so the expected strings stay
    // short.
    std::string s;
    for (uB_UInt i = 0; i < k.GetNumberOfSeries(); ++i)
    {
        if (i > 0)
            s += "|";
        for (uB_UInt j = 0; j < k.GetSeriesLength(i); ++j)
            s += (j > 0 ? "," : "") + G(k.GetData(i, j).vData);
    }
    return s;
}

std::string RectOf(const CGUIRect& k)
{
    // The two corners x1, y1, x2, y2, not a position and size: a 20 x 10 box at (5, 5) reads
    // "5,5,25,15".
    return G(k.GetX1()) + "," + G(k.GetY1()) + "," + G(k.GetX2()) + "," + G(k.GetY2());
}

// A table entry of the given rows, each row a series.
void Fill(CDataPoolEntry& rk, const std::vector<std::vector<double>>& akRows)
{
    // akRows must not be empty, and no row may be longer than the first, whose length sets the
    // column count; Set takes the column before the row.
    rk.SetQuantity(static_cast<uB_UInt>(akRows[0].size()), static_cast<uB_UInt>(akRows.size()), false);
    for (size_t r = 0; r < akRows.size(); ++r)
        for (size_t c = 0; c < akRows[r].size(); ++c)
            rk.Set(CGUIValue(akRows[r][c]), static_cast<uB_UInt>(c), static_cast<uB_UInt>(r));
}

// Charts here draw into recording graphics with a fixed-width font that keeps its printed texts,
// so tests compare DoDraw's calls and labels as text.
class GUIChartTest : public CDrawnControlFixture
{
protected:
    void SetUp() override
    {
        CDrawnControlFixture::SetUp();
        m_pkFnt.reset(new CFixedFntWrap());
        // A known clip of 400 x 300, so a draw can be checked to give it back unchanged.
        m_pkGfx->SetCliprect(CGUIRect(0, 0, 400, 300));
    }
    void TearDown() override
    {
        // The font wrapper is dropped only after the base fixture has torn down.
        CDrawnControlFixture::TearDown();
        m_pkFnt.reset();
    }
    // A chart at (20, 20) of w x h, settled so that its margins follow its own labels.
    CGUIChart* NewChart(float w, float h, float vMinY = 0, float vMaxY = 100)
    {
        // The constructor takes the y maximum before the minimum. Area, offsets, then area again:
        // the second area pass is the one that takes in the margins the offsets have just
        // computed.
        CGUIChart* pk = new CGUIChart(m_pkRoot.get(), 20, 20, w, h, 10, 10, vMaxY, vMinY, ID(7));
        Settle();
        pk->RecalculateChartArea();
        pk->RecalculateChartOffsets();
        pk->RecalculateChartArea();
        return pk;
    }
    void Mouse(EventType_t eType, int x, int y)
    {
        // The button counts as held on every event but the release.
        std::unique_ptr<CGUIEvent> pk(new CGUIMouseEvent(eType, x, y, eType != ET_LBUTTONUP, false, 0, 0.0f));
        Handler().HandleEvent(pk.get());
    }
    void DragBy(int x, int y, int dx, int dy)
    {
        // One move between press and release: the whole drag arrives as a single step.
        Mouse(ET_LBUTTONDOWN, x, y);
        Mouse(ET_MOUSEMOVE, x + dx, y + dy);
        Mouse(ET_LBUTTONUP, x + dx, y + dy);
    }
    // The texts printed by the chart's DoDraw, in order.
    std::vector<std::string> Texts(CGUIChart& rk)
    {
        // Cleared first, so only this draw's texts are returned.
        m_pkFnt->m_akPrinted.clear();
        Drawn(rk);
        std::vector<std::string> ak;
        for (const PrintedLine_t& k : m_pkFnt->m_akPrinted)
            ak.push_back(k.text);
        return ak;
    }
    static size_t CountPrefix(const std::vector<std::string>& ak, const std::string& kPrefix)
    {
        size_t n = 0;
        for (const std::string& k : ak)
            n += k.compare(0, kPrefix.size(), kPrefix) == 0;
        return n;
    }

    std::unique_ptr<CFixedFntWrap> m_pkFnt;
};

// ---------------------------------------------------------------------------------------------
// Data model

TEST_F(GUIChartTest, TableEntriesBecomeSeriesCellByCell)
{
    CGUIChart* pk = NewChart(200, 200);
    CDataPoolEntry kEntry;
    Fill(kEntry, {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}});
    // Three rows of five give three series of five values.
    EXPECT_TRUE(pk->SetValue(kEntry));
    EXPECT_EQ(Series(*pk), "1,2,3,4,5|6,7,8,9,10|11,12,13,14,15");

    // Set takes the column first: (1, 1) is the second value of the second series.
    kEntry.Set(CGUIValue(70.5), 1, 1);
    EXPECT_TRUE(pk->SetValue(kEntry));
    EXPECT_EQ(Series(*pk), "1,2,3,4,5|6,70.5,8,9,10|11,12,13,14,15");

    // Fewer columns keep the values beyond them; more rows than series drop every old value.
    CDataPoolEntry kNarrow;
    Fill(kNarrow, {{-1, -2}, {-3, -4}, {-5, -6}});
    // Three rows of two overwrite the first two values of each series and keep the other three;
    // four rows of one are more than the three series there were, so the chart starts over with
    // four one-value series.
    EXPECT_TRUE(pk->SetValue(kNarrow));
    EXPECT_EQ(Series(*pk), "-1,-2,3,4,5|-3,-4,8,9,10|-5,-6,13,14,15");
    CDataPoolEntry kTall;
    Fill(kTall, {{1}, {2}, {3}, {4}});
    EXPECT_TRUE(pk->SetValue(kTall));
    EXPECT_EQ(Series(*pk), "1|2|3|4");
}

TEST_F(GUIChartTest, ABoundEntryFillsTheChartThroughTheDataPool)
{
    // The data pool is set up and torn down around this test; the chart is bound to DP(1) and gets
    // the table only when notifications are processed.
    CGUIDataPool::Init();
    CGUIChart* pk = NewChart(200, 200);
    CGUIDataPool::Register(DP(1), pk);
    CDataPoolEntry* pkEntry = nullptr;
    CGUIDataPool::Get(DP(1), &pkEntry);
    ASSERT_NE(pkEntry, nullptr);
    pkEntry->SetQuantity(3, 2, false);
    for (uB_UInt r = 0; r < 2; ++r)
        for (uB_UInt c = 0; c < 3; ++c)
            CGUIDataPool::Set(DP(1), CGUIValue(static_cast<double>(10 * r + c)), c, r);
    // Until this call the chart has none of the values set above.
    CGUIDataPool::ProcessNotifications();
    EXPECT_EQ(Series(*pk), "0,1,2|10,11,12");

    // Bound, AddData names its series; a series that does not exist is left alone.
    CTraceCapture kTrace;
    // Series 1 exists and gets 4 at its end; series 2 does not, so the second call changes nothing
    // and traces once.
    pk->AddData(4.0f, 1);
    pk->AddData(9.0f, 2);
    EXPECT_EQ(Series(*pk), "0,1,2|10,11,12,4");
    EXPECT_EQ(kTrace.Count("CGUIChart::AddData"), 1u);
    delete pk;
    CGUIDataPool::DeInit();
}

TEST_F(GUIChartTest, UnboundAddDataGoesToTheFirstSeriesAndCutsKeepTheNewest)
{
    CGUIChart* pk = NewChart(200, 200);
    // Unbound, the series argument 2 is not used: all five values land in series 0.
    for (int i = 1; i <= 5; ++i)
        pk->AddData(static_cast<float>(i), 2);
    EXPECT_EQ(Series(*pk), "1,2,3,4,5");
    // Keeps the three newest values; their label numbers then run 1 to 3.
    pk->KeepLastXElemenets(3);
    EXPECT_EQ(Series(*pk), "3,4,5");
    for (uB_UInt j = 0; j < 3; ++j)
        EXPECT_EQ(pk->GetData(0, j).iNumberForLabel, static_cast<int>(j + 1));
    // Keeping more than there are changes nothing.
    pk->KeepLastXElemenets(10);
    EXPECT_EQ(Series(*pk), "3,4,5");
    pk->WipeAllData();
    EXPECT_EQ(Series(*pk), "");
}

TEST_F(GUIChartTest, StackingOffsetsAndBoundingBoxes)
{
    CGUIChart* pk = NewChart(200, 200);
    CDataPoolEntry kEntry;
    Fill(kEntry, {{1, 2, 3}, {10, 20, 30}});
    pk->SetValue(kEntry);
    // A second series shorter than the first: its missing index takes the first series alone.
    CDataPoolEntry kShort;
    Fill(kShort, {{4, 5, 6}});
    // One row against two series replaces series 0 only, giving 4,5,6 | 10,20,30. Offsets stack
    // each series on the ones below it: series 1 at index 2 starts at 6, the value of series 0
    // there.
    pk->SetValue(kShort);
    EXPECT_EQ(G(pk->GetData(1, 2).vOffset), "6");
    EXPECT_EQ(G(pk->GetData(1, 0).vOffset), "4");
    EXPECT_EQ(G(pk->GetData(0, 0).vOffset), "0");

    const struct
    {
        CGUIChart::DataRepresentation_t eRepresentation;
        std::vector<std::vector<double>> akRows;
        const char* pcBox;
    } akCases[] = {
        {CGUIChart::LINES, {{-10, 100, 5}}, "0,-22,3,110"},
        {CGUIChart::BARS, {{-10, 100, 5}}, "-0.5,-22,3,110"},
        {CGUIChart::BARS, {{0}}, "-0.5,0,1,0"},
        {CGUIChart::POINTS, {{1, 2}, {3, 4}}, "0,-0.44,2,4.4"},
        {CGUIChart::STACKED_LINES, {{1, 2}, {3, 4}}, "0,-0.66,2,6.6"},
        {CGUIChart::STACKED_BARS, {{-5, -1}, {-5, 2}}, "0,-11.11,2,1.1"},
    };
    // The boxes fit this pattern: the top is 1.1 times the highest value or stack, the bottom 1.1
    // times the lowest (or 0) less a tenth of the top. LINES: 100 x 1.1 = 110 and -10 x 1.1 - 11 =
    // -22; POINTS: 4.4 and 0 - 0.44. x runs from 0 to the series length, from -0.5 for bars.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcBox);
        CGUIChart* pkCase = NewChart(200, 200);
        CDataPoolEntry kCase;
        Fill(kCase, c.akRows);
        pkCase->SetValue(kCase);
        pkCase->SetDataRepresentation(c.eRepresentation);
        // The box is recomputed after the representation change and only then read.
        pkCase->UpdateDataArea();
        EXPECT_EQ(RectOf(pkCase->GetDataBoundingBox()), c.pcBox);
        delete pkCase;
    }
}

TEST_F(GUIChartTest, RangesSortTheirEndsAndKeepTheFocusAreaOrdered)
{
    CGUIChart* pk = NewChart(200, 200);
    // The ends are sorted: 10, -10 gives -10..10.
    pk->SetRangeY(10, -10);
    uB_Value vMin = 0;
    uB_Value vMax = 0;
    pk->GetRangeY(vMin, vMax);
    EXPECT_EQ(G(vMin) + ".." + G(vMax), "-10..10");
    // A minimum above the current maximum 10 makes the old maximum the lower end: 10..20; a
    // maximum of -30 then gives -30..10.
    pk->SetMinValueY(20);
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "0,10,100,20");
    pk->SetMaxValueY(-30);
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "0,-30,100,10");
    // The x ends are sorted the same way, 50, 5 giving 5..50; the focus area's y reads -10..10
    // afterwards.
    pk->SetRangeX(50, 5);
    uB_Int iMin = 0;
    uB_Int iMax = 0;
    pk->GetRangeX(iMin, iMax);
    EXPECT_EQ(std::to_string(iMin) + ".." + std::to_string(iMax), "5..50");
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "5,-10,50,10");
}

TEST_F(GUIChartTest, SeriesColoursFillTheGapsAndStayInsideTheirFamily)
{
    CGUIChart* pk = NewChart(200, 200);
    // Setting slot 3 first grows the line colours to four; slots 1 and 2 in between become opaque
    // black.
    pk->SetLineColor(3, 0xFF102030u);
    EXPECT_EQ(pk->GetNumberLineColors(), 4u);
    EXPECT_EQ(pk->GetLineColor(1), 0xFF000000u);
    EXPECT_EQ(pk->GetLineColor(2), 0xFF000000u);
    EXPECT_EQ(pk->GetLineColor(3), 0xFF102030u);
    EXPECT_EQ(pk->GetLineColor(0), 0xFF4B6113u) << "the first colour stays";
    pk->SetLineColor(1, 0xFF445566u);
    EXPECT_EQ(pk->GetLineColor(1), 0xFF445566u);
    EXPECT_EQ(pk->GetNumberLineColors(), 4u);
    // A point colour slot that was never set reads as 0.
    EXPECT_EQ(pk->GetPointColor(5), 0u) << "a slot never filled is transparent";

    // Index 10 of one family would be slot 0 of the next; a huge one would add billions of slots.
    CTraceCapture kTrace;
    const uB_UInt uiSlots = pk->GetNOFColorProperties();
    // Each of the three calls has an index of 10 or more and is refused with one trace, adding no
    // slot.
    pk->SetLineColor(10, 0xFFABCDEFu);
    pk->SetPointColor(0xFFFFFFF0u, 0xFFABCDEFu);
    pk->SetBarColor(10, GUI_PROP_USE_STANDARD_IMAGES);
    EXPECT_EQ(pk->GetBarColor(0), 0xFF4B6113u);
    // The getter does not stop at the family: line index 10 reads the next family's first slot,
    // bar colour 0.
    EXPECT_EQ(pk->GetLineColor(10), 0xFF4B6113u) << "slot 30 is bar colour 0";
    EXPECT_EQ(pk->GetNOFColorProperties(), uiSlots);
    EXPECT_EQ(pk->GetNumberLineColors(), 4u);
    EXPECT_EQ(kTrace.Count("is not below 10"), 3u);

    uB_TArray<uB_UInt> kColors;
    // Without colours the answer is opaque black; with two, index 2 wraps to the first (2 mod 2 =
    // 0) and index 1 takes the second.
    EXPECT_EQ(CGUIChart::GetChartColor(2, kColors), 0xFF000000u);
    kColors.SetQuantity(2, false);
    kColors[0] = 5;
    kColors[1] = 6;
    EXPECT_EQ(CGUIChart::GetChartColor(1, kColors), 6u);
    EXPECT_EQ(CGUIChart::GetChartColor(2, kColors), 5u);
}

// ---------------------------------------------------------------------------------------------
// Stream

TEST_F(GUIChartTest, RoundTripsThroughTheFactoryInEveryFormat)
{
    // y runs from -20 to 80 here, the maximum passed last.
    CGUIChart* pk = NewChart(240, 180, -20, 80);
    pk->SetDataRepresentation(CGUIChart::STACKED_BARS);
    pk->SetRepresentationXAxis(CGUIChart::LINE_AND_SCALING);
    pk->SetRepresentationYAxis(CGUIChart::LINE);
    pk->SetHelperLineRepresentation(CGUICommonEnums::AA_VERTICAL);
    pk->SetPointSize(7);
    pk->SetAxisColor(0xFF010203u);
    pk->SetTextLabelColor(0xFF040506u);
    pk->SetHorizontalHelperLineColor(0xFF070809u);
    pk->SetVerticalHelperLineColor(0xFF0A0B0Cu);
    pk->SetSelectionColor(0xFF0D0E0Fu);
    // Twelve colours are added, but the line family stops at ten.
    for (uB_UInt i = 0; i < 12; ++i)
        pk->AddDrawLineColor(0xFF100000u + i);
    // Point slot 2 gives three point colours and bar slot 1 two bar colours, with black filled in
    // below them.
    pk->SetPointColor(2, 0xFF200000u);
    pk->SetBarColor(1, 0xFF300000u);
    pk->SetRangeX(3, 40);
    pk->SetRestrictNavigation(false);
    pk->SetScalingXAxis(7);
    pk->SetScalingYAxis(5);
    pk->SetScaleLength(6);
    pk->SetZoomFactorX(1.5f);
    pk->SetZoomFactorY(2.5f);
    pk->SetStartLabelValue(-3);
    pk->SetShowBarData(true);
    pk->SetPointSelectionTolerance(2.5f);
    pk->SetAxisLineWidth(3);
    pk->SetDrawLineWidth(4);
    EXPECT_EQ(pk->GetNumberLineColors(), 10u) << "the family has room for 10";
    const FontResource_t eFont = static_cast<FontResource_t>(1);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RegisterFontResource(uB_String("font.ttf"), eFont, 16, CFntWrap::FNT_NORMAL, false);
    pk->SetFont(eFont);
    // The chart holds one request for the registered font.
    EXPECT_EQ(rkResources.GetFontRequestCount(eFont), 1);

    for (const StreamFormat& kFormat : AllStreamFormats())
    {
        SCOPED_TRACE(FormatName(kFormat));
        std::unique_ptr<CGUIObject> pkRead = RoundTripControl(kFormat, *pk);
        CGUIChart* pkChart = dynamic_cast<CGUIChart*>(pkRead.get());
        ASSERT_NE(pkChart, nullptr);
        EXPECT_EQ(pkChart->GetDataRepresentation(), CGUIChart::STACKED_BARS);
        EXPECT_EQ(pkChart->GetRepresentationXAxis(), CGUIChart::LINE_AND_SCALING);
        EXPECT_EQ(pkChart->GetRepresentationYAxis(), CGUIChart::LINE);
        EXPECT_EQ(pkChart->GetHelperLineRepresentation(), CGUICommonEnums::AA_VERTICAL);
        EXPECT_EQ(G(pkChart->GetPointSize()), "7");
        EXPECT_EQ(pkChart->GetAxisColor(), 0xFF010203u);
        EXPECT_EQ(pkChart->GetTextLabelColor(), 0xFF040506u);
        EXPECT_EQ(pkChart->GetHorizontalHelperLineColor(), 0xFF070809u);
        EXPECT_EQ(pkChart->GetVerticalHelperLineColor(), 0xFF0A0B0Cu);
        EXPECT_EQ(pkChart->GetSelectionColor(), 0xFF0D0E0Fu);
        EXPECT_EQ(pkChart->GetNumberLineColors(), 10u);
        for (uB_UInt i = 0; i < 10; ++i)
            EXPECT_EQ(pkChart->GetLineColor(i), pk->GetLineColor(i)) << i;
        EXPECT_EQ(pkChart->GetNumberPointColors(), 3u);
        EXPECT_EQ(pkChart->GetPointColor(1), 0xFF000000u);
        EXPECT_EQ(pkChart->GetPointColor(2), 0xFF200000u);
        EXPECT_EQ(pkChart->GetNumberBarColors(), 2u);
        EXPECT_EQ(pkChart->GetBarColor(1), 0xFF300000u);
        EXPECT_EQ(RectOf(pkChart->GetFocusArea()), "3,-20,40,80");
        EXPECT_FALSE(pkChart->GetRestrictNavigation());
        EXPECT_EQ(pkChart->GetScalingXAxis(), 7u);
        EXPECT_EQ(pkChart->GetScalingYAxis(), 5u);
        EXPECT_EQ(G(pkChart->GetScaleLength()), "6");
        EXPECT_EQ(G(pkChart->GetZoomFactorX()), "1.5");
        EXPECT_EQ(G(pkChart->GetZoomFactorY()), "2.5");
        EXPECT_EQ(pkChart->GetStartLabelValue(), -3);
        EXPECT_TRUE(pkChart->GetShowBarData());
        EXPECT_EQ(G(pkChart->GetPointSelectionTolerance()), "2.5");
        EXPECT_EQ(G(pkChart->GetAxisLineWidth()), "3");
        EXPECT_EQ(G(pkChart->GetDrawLineWidth()), "4");
        EXPECT_EQ(G(pkChart->GetWidth()), "240");
        // Drawn the same as the original.
        m_pkRoot->AddObject(pkChart);
        pkChart->SetRelXPos(20);
        pkChart->SetRelYPos(20);
        Settle();
        EXPECT_EQ(Drawn(*pkChart), Drawn(*pk));
        EXPECT_EQ(pkChart->GetFont(), eFont);
        // Each read chart takes its own request on the font: two while it lives.
        EXPECT_EQ(rkResources.GetFontRequestCount(eFont), 2);
        m_pkRoot->RemoveObject(pkChart);
    }
    EXPECT_EQ(rkResources.GetFontRequestCount(eFont), 1) << "each read chart gave its request back";
    // Deleting the original gives back the last request.
    delete pk;
    EXPECT_EQ(rkResources.GetFontRequestCount(eFont), 0);
}

TEST_F(GUIChartTest, StreamWritesAtMostTenColoursAndTheFullPointSize)
{
    CGUIChart* pk = NewChart(200, 200);
    // Slots 1 to 9, then slot 9 twice more: ten line colours in all, slot 0 included.
    for (uB_UInt i = 1; i < 12; ++i)
        pk->SetLineColor(i < 10 ? i : 9, 0xFF000000u + i);
    pk->SetPointSize(7);
    const StreamFormat kXML = AllStreamFormats()[0];
    const std::string kBytes = StreamOut(kXML, [&](CGUIStreamWriter&) { pk->WriteToStream(true); });
    EXPECT_NE(kBytes.find("<LineColors>10</LineColors>"), std::string::npos);
    // Matched only up to the 7, so a written fraction of the size passes too.
    EXPECT_NE(kBytes.find("<PointSize>7"), std::string::npos);
    size_t n = 0;
    // Counts every Color element in the whole record, of all three families.
    for (size_t at = kBytes.find("<Color>"); at != std::string::npos; at = kBytes.find("<Color>", at + 1))
        ++n;
    EXPECT_EQ(n, 12u) << "ten line colours, one point colour, one bar colour";
}

// The XML format; endianness and alignment do not apply to text and are left invalid.
const StreamFormat ckXML = {FILE_TYPE_XML, FILE_ENDIANESS_INVALID, FILE_ALIGNMENT_INVALID};

// The XML record of a factory-made chart of 200 x 150 with one line colour 0xFF445566.
std::string ChartRecordXml()
{
    // The point size 8 and the label colour are set so that reading an older record can be shown
    // to keep the fields after the range.
    CGUIChart kChart(nullptr, 0, 0, 200, 150, ID(3));
    kChart.SetLineColor(0, 0xFF445566u);
    kChart.SetPointSize(8);
    kChart.SetTextLabelColor(0xFF112233u);
    return StreamOut(ckXML, [&](CGUIStreamWriter&) { kChart.WriteToStream(true); });
}

// The record with the first element kFrom (up to its closing tag) replaced by kTo.
std::string Replaced(std::string k, const std::string& kTag, const std::string& kTo)
{
    // kTag's first element, from its opening tag to its closing tag and the line break after it,
    // is replaced by kTo; an empty kTo removes the element with its line. The tag must be in the
    // record.
    const size_t at = k.find("<" + kTag + ">");
    EXPECT_NE(at, std::string::npos) << kTag;
    const std::string kClose = "</" + kTag + ">\n";
    const size_t end = k.find(kClose, at);
    return k.replace(at, end + kClose.size() - at, kTo);
}

std::string WithField(const std::string& k, const std::string& kTag, const std::string& kValue)
{
    // Keeps the tag and puts kValue in as its content, through Field.
    return Replaced(k, kTag, Field(kTag, kValue));
}

// The chart that the factory manager reads from the record.
std::unique_ptr<CGUIObject> LoadControlXml(const std::string& kBytes)
{
    std::unique_ptr<CGUIObject> pk;
    StreamIn(ckXML, kBytes, [&](CGUIStreamReader&) {
        // Reading goes through the factory manager, so the record chooses the class; streaming
        // exceptions reach the caller, which the EXPECT_THROW below relies on.
        pk.reset(CGUIComponentManager::GetInstance().GetFactoryManager().LoadDialogFromStream());
    });
    return pk;
}

// A record with its focus area given by the four range fields.
std::string WithRange(const std::string& kMinX, const std::string& kMaxX, const std::string& kMinY,
                      const std::string& kMaxY)
{
    // The chart record with its four range fields replaced by the given texts.
    std::string k = ChartRecordXml();
    k = WithField(k, "MinValueX", kMinX);
    k = WithField(k, "MaxValueX", kMaxX);
    k = WithField(k, "MinValueY", kMinY);
    return WithField(k, "MaxValueY", kMaxY);
}

TEST_F(GUIChartTest, ReadsVersionOneAndRefusesRecordsThatWouldBreakDrawing)
{
    // Version 1: the y range only, the x range stays as the factory made it.
    std::string kOld = WithField(ChartRecordXml(), "ClassVersion", "1");
    // With both x range elements gone, x keeps the factory default 0..100; the y range goes under
    // the version-1 names MinValue and MaxValue.
    kOld = Replaced(kOld, "MinValueX", "");
    kOld = Replaced(kOld, "MaxValueX", "");
    kOld = Replaced(kOld, "MinValueY", Field("MinValue", "-5"));
    kOld = Replaced(kOld, "MaxValueY", Field("MaxValue", "25"));
    std::unique_ptr<CGUIObject> pkOld(LoadControlXml(kOld));
    CGUIChart* pk = dynamic_cast<CGUIChart*>(pkOld.get());
    ASSERT_NE(pk, nullptr);
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "0,-5,100,25");
    // Fields after the range still read correctly: 8 and the two colours.
    EXPECT_EQ(G(pk->GetPointSize()), "8");
    EXPECT_EQ(pk->GetLineColor(0), 0xFF445566u);
    EXPECT_EQ(pk->GetTextLabelColor(), 0xFF112233u);

    const struct
    {
        const char* pcName;
        const char* pcTag;
        const char* pcValue;
    } akRefused[] = {
        {"negative colour count", "LineColors", "-1"},
        {"eleven colours", "PointColors", "11"},
        {"x scaling 0", "ScalingXAxis", "0"},
        {"y scaling 0", "ScalingYAxis", "0"},
    };
    // Each record differs from a good one in one field and must throw: a negative colour count,
    // more than the ten slots of a family, or a scaling of 0.
    for (const auto& c : akRefused)
    {
        SCOPED_TRACE(c.pcName);
        EXPECT_THROW(LoadControlXml(WithField(ChartRecordXml(), c.pcTag, c.pcValue)), CGUIStreamingException);
    }
    // The setters ignore 0 likewise.
    CGUIChart* pkSet = NewChart(200, 200);
    pkSet->SetScalingXAxis(0);
    pkSet->SetScalingYAxis(0);
    // 10 is the scaling NewChart passed to the constructor, left as it was.
    EXPECT_EQ(pkSet->GetScalingXAxis(), 10u);
    EXPECT_EQ(pkSet->GetScalingYAxis(), 10u);
}

// ---------------------------------------------------------------------------------------------
// Layout and drawing

TEST_F(GUIChartTest, FormatStringCutsTrailingZeros)
{
    const struct
    {
        const char* pcIn;
        const char* pcOut;
    } akCases[] = {
        {"5.000000", "5"},       {"12.500000", "12.5"}, {"2.125000", "2.125"}, {"-40.000000", "-40"},
        {"1000", "1000"},        {"0.125000", "0.125"}, {"3.141593", "3.141593"}, {"100.100000", "100.1"},
    };
    // Zeros after the point go, and the point with them when nothing follows it: 5.000000 to 5,
    // 12.500000 to 12.5. "1000" has no point, so its zeros stay.
    for (const auto& c : akCases)
    {
        uB_String k(c.pcIn);
        CGUIChart::FormatString(k);
        EXPECT_EQ(Utf8(k), c.pcOut) << c.pcIn;
    }
}

TEST_F(GUIChartTest, MarginsFollowTheMeasuredLabelsAndTheAxisKinds)
{
    // The object spans 20..320 by 20..270.
    CGUIChart* pk = NewChart(300, 250, -50, 150);
    // Labels "-69", "130" and the box's "-20" (3 characters of 10 px); text height 20, ticks 10.
    EXPECT_EQ(RectOf(pk->GetChartArea()), "70,30,310,230");
    const struct
    {
        CGUIChart::AxisRepresentation_t eX, eY;
        const char* pcArea;
    } akCases[] = {
        {CGUIChart::NONE, CGUIChart::NONE, "30,30,310,260"},
        {CGUIChart::LINE, CGUIChart::LINE_AND_SCALING, "40,30,310,260"},
        {CGUIChart::LINE_AND_SCALING, CGUIChart::NONE, "30,30,310,250"},
    };
    // From the object's edges, 10 px in on every side when no axis shows: 30, 30, 310, 260. A y
    // axis with scaling adds its 10 px ticks on the left (40); the x axis with scaling takes 10
    // off the bottom (250). The default adds the labels as well: 30 px on the left and 20 of text
    // height below, giving 70 and 230.
    for (const auto& c : akCases)
    {
        pk->SetRepresentationXAxis(c.eX);
        pk->SetRepresentationYAxis(c.eY);
        pk->RecalculateChartOffsets();
        pk->RecalculateChartArea();
        EXPECT_EQ(RectOf(pk->GetChartArea()), c.pcArea);
    }
}

TEST_F(GUIChartTest, YTicksSitOnMultiplesOfAWholeOrPowerOfTwoStep)
{
    CGUIChart* pk = NewChart(300, 250, -50, 150);
    pk->SetRepresentationXAxis(CGUIChart::NONE);
    pk->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    pk->SetRangeY(-50, 150);
    pk->RecalculateChartOffsets();
    pk->RecalculateChartArea();
    // The area is 200 px high again with the x axis' labels gone, but 260 - 30 = 230 without the
    // x margins: put the height back to 200.
    pk->SetHeight(220);
    // 200 px for 200 units: one unit a pixel.
    ASSERT_EQ(G(pk->GetChartArea().GetHeight()), "200");
    // The step comes out negative; its size 20 gives labels on the multiples of 20 from -40 to 140
    // inside -50..150.
    EXPECT_EQ(G(pk->CalculateYLabelStepSizeInData()), "-20");
    std::vector<std::string> akExpected;
    for (int v = -40; v <= 140; v += 20)
        akExpected.push_back(std::to_string(v));
    EXPECT_EQ(Texts(*pk), akExpected);

    // On 0..1 the step is an eighth, 0.125, so all nine labels from 0 to 1 are exact.
    pk->SetRangeY(0, 1);
    EXPECT_EQ(G(pk->CalculateYLabelStepSizeInData()), "-0.125");
    const std::vector<std::string> akQuarters = {"0", "0.125", "0.25", "0.375", "0.5", "0.625", "0.75", "0.875", "1"};
    EXPECT_EQ(Texts(*pk), akQuarters);
    // Each label was printed from glibc's six-decimal text of the value.
    for (const char* pc : {"0.125", "0.375"})
    {
        uB_String k(Six(std::atof(pc)).c_str());
        CGUIChart::FormatString(k);
        EXPECT_EQ(Utf8(k), pc);
    }
}

TEST_F(GUIChartTest, XLabelsAreWholeNumbersFromTheStartNumber)
{
    // The object spans 20..140, so the area is 30..130 once the y axis is gone.
    CGUIChart* pk = NewChart(120, 150, 0, 10);
    pk->SetRepresentationYAxis(CGUIChart::NONE);
    pk->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    pk->RecalculateChartOffsets();
    pk->RecalculateChartArea();
    ASSERT_EQ(G(pk->GetChartArea().GetWidth()), "100");
    // 20 units over 100 px at 10 steps: a step of 2, the first tick on the first multiple after 2.4.
    pk->SetFocusArea(CGUIRect(2.4f, 0, 22.4f, 10));
    std::vector<std::string> ak = Texts(*pk);
    ASSERT_FALSE(ak.empty());
    EXPECT_EQ(ak.front(), "4");
    EXPECT_EQ(ak, (std::vector<std::string>{"4", "6", "8", "10", "12", "14", "16", "18", "20", "22"}));
    // The tick of 4 sits (4 - 2.4) / 20 of the way along the area.
    const std::vector<std::string> akDrawn = Drawn(*pk);
    // (4 - 2.4) / 20 x 100 px = 8 px from the area's left edge; exactly one line starts there.
    const std::string kTick = "Line(" + Num(pk->GetChartArea().GetX1() + 8) + ",";
    EXPECT_EQ(CountPrefix(akDrawn, kTick), 1u);

    pk->SetFocusArea(CGUIRect(0, 0, 20, 10));
    // The start number shifts the x labels: 1 makes the first label 1, -5 makes it -5.
    pk->SetStartLabelValue(1);
    ak = Texts(*pk);
    ASSERT_FALSE(ak.empty());
    EXPECT_EQ(ak.front(), "1");
    pk->SetStartLabelValue(-5);
    EXPECT_EQ(Texts(*pk).front(), "-5");
}

TEST_F(GUIChartTest, SeriesDrawOnlyTheirVisibleValuesInsideTheChartAreaClip)
{
    CGUIChart* pk = NewChart(120, 150, 0, 10);
    pk->SetRepresentationYAxis(CGUIChart::NONE);
    pk->SetRepresentationXAxis(CGUIChart::NONE);
    pk->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    // 1000 values repeating 0 to 9, far more than the focus area 100..110 shows.
    for (int i = 0; i < 1000; ++i)
        pk->AddData(static_cast<float>(i % 10), 0);
    pk->RecalculateChartOffsets();
    pk->RecalculateChartArea();
    pk->SetFocusArea(CGUIRect(100, 0, 110, 10));

    std::vector<std::string> ak = Drawn(*pk);
    // Values 99 to 111 are visited: 13 lines (each ends at its value), and the 11 points that
    // reach into the area.
    EXPECT_EQ(CountPrefix(ak, "Ellipse("), 11u);
    EXPECT_EQ(CountPrefix(ak, "Line("), 13u);
    CGUIRect kClip;
    m_pkGfx->GetCliprect(kClip);
    EXPECT_EQ(RectOf(kClip), "0,0,400,300") << "the clip is given back";

    // A single value: no line in LINES, its point in POINTS_AND_LINES.
    CGUIChart* pkOne = NewChart(120, 150, 0, 10);
    pkOne->AddData(5, 0);
    pkOne->SetRepresentationXAxis(CGUIChart::NONE);
    pkOne->SetRepresentationYAxis(CGUIChart::NONE);
    pkOne->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    pkOne->SetFocusArea(CGUIRect(0, 0, 10, 10));
    ak = Drawn(*pkOne);
    // The default representation draws the single value as one point.
    EXPECT_EQ(CountPrefix(ak, "Ellipse("), 1u);
    pkOne->SetDataRepresentation(CGUIChart::LINES);
    ak = Drawn(*pkOne);
    EXPECT_EQ(CountPrefix(ak, "Ellipse("), 0u);
    EXPECT_EQ(CountPrefix(ak, "Line("), 0u);
    // Pie and ring draw neither ellipses nor filled rectangles here.
    for (CGUIChart::DataRepresentation_t e : {CGUIChart::PIE, CGUIChart::RING})
    {
        pkOne->SetDataRepresentation(e);
        ak = Drawn(*pkOne);
        EXPECT_EQ(CountPrefix(ak, "Ellipse(") + CountPrefix(ak, "FilledRect("), 0u);
    }
}

TEST_F(GUIChartTest, BarsStandSideBySideAndFallBackToLinesWhenNarrow)
{
    CGUIChart* pk = NewChart(120, 150, 0, 10);
    pk->SetRepresentationYAxis(CGUIChart::NONE);
    pk->SetRepresentationXAxis(CGUIChart::NONE);
    pk->SetHelperLineRepresentation(CGUICommonEnums::AA_NONE);
    CDataPoolEntry kEntry;
    Fill(kEntry, {{2, 4}, {6, 8}});
    pk->SetValue(kEntry);
    pk->SetDataRepresentation(CGUIChart::BARS);
    pk->RecalculateChartOffsets();
    pk->RecalculateChartArea();
    pk->SetFocusArea(CGUIRect(0, 0, 10, 10));
    const CGUIRect A = pk->GetChartArea();
    ASSERT_EQ(G(A.GetWidth()), "100");
    std::vector<std::string> ak = Drawn(*pk);
    // Unit 10 px, bar width 10 x 0.9 / 2 = 4.5.
    EXPECT_EQ(G(pk->GetBarWidth()), "4.5");
    const float x0 = A.GetX1();
    const float yZero = A.GetY2();
    // The first bar is series 0 at index 0, value 2: 4.5 px wide from the area's left edge, and
    // from the area's bottom up two tenths of its height, rounded up.
    const std::string kFirst = "FilledRect(" + Num(x0) + "," + Num(std::ceil(yZero - 2 * A.GetHeight() / 10)) + "," +
                               Num(x0 + 4.5f) + "," + Num(yZero) + ")";
    EXPECT_NE(std::find(ak.begin(), ak.end(), kFirst), ak.end()) << kFirst;
    // Two series of two values: four bars.
    EXPECT_EQ(CountPrefix(ak, "FilledRect("), 4u);

    // 30 units on 100 px with 4 series: 3.33 x 0.9 / 4 is below 1, so lines.
    CDataPoolEntry kFour;
    Fill(kFour, {{1, 2}, {3, 4}, {5, 6}, {7, 8}});
    pk->SetValue(kFour);
    // 100 px / 30 units = 3.33 px, x 0.9 / 4 = 0.75 px, under 1.
    pk->SetFocusArea(CGUIRect(0, 0, 30, 10));
    ak = Drawn(*pk);
    EXPECT_EQ(CountPrefix(ak, "FilledRect("), 0u);
    EXPECT_EQ(CountPrefix(ak, "Line("), 4u);
    pk->SetDataRepresentation(CGUIChart::STACKED_BARS);
    // Stacked bars over 200 units have 0.5 px a unit, which also falls below 1.
    pk->SetFocusArea(CGUIRect(0, 0, 200, 10));
    ak = Drawn(*pk);
    EXPECT_EQ(CountPrefix(ak, "FilledRect("), 0u);
    EXPECT_EQ(CountPrefix(ak, "Line("), 4u);
}

TEST_F(GUIChartTest, SelectionLabelPrintsTheSignedIndexFromTheStartNumber)
{
    CGUIChart* pk = NewChart(200, 200, 0, 10);
    pk->SetFocusArea(CGUIRect(0, 0, 10, 10));
    pk->AddData(2.5f, 0);
    pk->AddData(7.0f, 0);
    pk->SetShowBarData(true);
    // Label numbers start at -3, so value index 1 is labelled -2.
    pk->SetStartLabelValue(-3);
    pk->SetPointSelectionTolerance(1);
    // Select value 1 by clicking its point.
    pk->RecalculateChartArea();
    const float x = pk->TranslateDataPosToAbsXPos(1);
    const float y = pk->TranslateDataPosToAbsYPos(7);
    // A click at the point's own absolute position selects series 0, value 1.
    ASSERT_TRUE(pk->DoClick(x, y));
    const std::vector<std::string> ak = Texts(*pk);
    ASSERT_FALSE(ak.empty());
    // The y value is printed with six decimals, not cut by FormatString.
    EXPECT_EQ(ak.back(), "(-2, " + Six(7.0) + ")");
}

// ---------------------------------------------------------------------------------------------
// Interaction, zoom and navigation

using GUIChartInteractionTest = GUIChartTest;

TEST_F(GUIChartInteractionTest, DragsPanTheFocusAreaFromInsideTheChartAreaOnly)
{
    CGUIChart* pk = NewChart(120, 150, 0, 10);
    pk->SetRepresentationYAxis(CGUIChart::NONE);
    pk->RecalculateChartOffsets();
    pk->RecalculateChartArea();
    // The area is 100 px square, so with focus 0..10 each unit is 10 px.
    ASSERT_EQ(RectOf(pk->GetChartArea()), "30,30,130,130");
    pk->SetFocusArea(CGUIRect(0, 0, 10, 10));
    for (int i = 0; i < 20; ++i)
        pk->AddData(5, 0);
    pk->UpdateDataArea();
    pk->SetRestrictNavigation(false);

    // A press on the x labels (below the area) starts no drag.
    DragBy(80, 140, 10, 0);
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "0,0,10,10");
    EXPECT_FALSE(pk->IsDragging());

    // 10 px to the right moves the focus one unit left: the data follows the pointer.
    DragBy(80, 80, 10, 0);
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "-1,0,9,10");
    EXPECT_FALSE(pk->IsDragging()) << "the release ends the drag";

    pk->SetRestrictNavigation(true);
    pk->SetFocusArea(CGUIRect(0, 0, 10, 10));
    // The data box is 0..20 by -0.55..5.5: x stays inside it, the taller focus area starts at its bottom.
    DragBy(80, 80, 10, 0);
    // 10 px right would take x below 0, so it stays at 0; the 10-unit height is taller than the
    // box's 6.05, so it starts at the box's bottom.
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "0,-0.55,10,9.45");
    DragBy(80, 80, -30, 0);
    // 30 px left moves 3 units right, still inside 0..20.
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "3,-0.55,13,9.45");
}

TEST_F(GUIChartInteractionTest, ZoomStepsKeepAUsableFocusArea)
{
    CGUIChart* pk = NewChart(130, 150, 0, 10);
    pk->SetRestrictNavigation(false);
    pk->SetFocusArea(CGUIRect(4, 0, 6, 10));
    // 2 units is the narrowest width, so this zoom in leaves it.
    pk->ZoomInX();
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "4,0,6,10") << "no zooming in below 2 units";
    // Widens around the centre 5: 2 x 1.2 = 2.4 gives 3.8..6.2, with y unchanged.
    pk->Zoom(1.2f, 1);
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "3.8,0,6.2,10");

    // Restricted: never wider than 1.5 x the data, never narrower than 2, moved to start at 0.
    for (int i = 0; i < 20; ++i)
        pk->AddData(static_cast<float>(i), 0);
    pk->UpdateDataArea();
    pk->SetRestrictNavigation(true);
    pk->SetFocusArea(CGUIRect(0, 0, 20, 20.9f));
    for (int i = 0; i < 5; ++i)
        pk->ZoomOutX();
    // The data is 20 wide, so five zoom-outs stop at 1.5 x 20 = 30, moved back to start at 0.
    EXPECT_EQ(G(pk->GetFocusArea().GetWidth()), "30");
    EXPECT_EQ(G(pk->GetFocusArea().GetX1()), "0");

    // An empty chart's data box has no height: zooming keeps a focus area of positive height.
    CGUIChart* pkEmpty = NewChart(130, 150, 0, 10);
    pkEmpty->UpdateDataArea();
    pkEmpty->SetFocusArea(CGUIRect(0, 0, 10, 10));
    pkEmpty->ZoomOutY();
    EXPECT_GT(pkEmpty->GetFocusArea().GetHeight(), 0.0f);
    pkEmpty->ZoomInY();
    EXPECT_GT(pkEmpty->GetFocusArea().GetHeight(), 0.0f);

    // Zooming in y stops once half a pixel is lost in the precision of the edges.
    pk->SetRestrictNavigation(false);
    // Near 1000000 a float only has steps of 0.0625, so repeated zoom-ins soon stop changing the
    // edges.
    pk->SetFocusArea(CGUIRect(0, 1000000, 10, 1000010));
    CGUIRect kLast = pk->GetFocusArea();
    for (int i = 0; i < 200; ++i)
    {
        kLast = pk->GetFocusArea();
        pk->ZoomInY();
    }
    // kLast is taken before each call, so equality means the last zoom changed nothing, and the
    // height stayed positive.
    EXPECT_EQ(RectOf(pk->GetFocusArea()), RectOf(kLast));
    EXPECT_GT(pk->GetFocusArea().GetHeight(), 0.0f);
}

TEST_F(GUIChartInteractionTest, ClicksSelectTheFirstValueWhoseHitBoxHoldsThePointer)
{
    CGUIChart* pk = NewChart(120, 150, 0, 10);
    pk->SetRepresentationYAxis(CGUIChart::NONE);
    pk->RecalculateChartOffsets();
    pk->RecalculateChartArea();
    ASSERT_EQ(RectOf(pk->GetChartArea()), "30,30,130,130");
    pk->SetFocusArea(CGUIRect(0, 0, 10, 10));
    CDataPoolEntry kEntry;
    // Series 0 is 9, 5, 9 and series 1 is 9, 1, 9; at 10 px a unit, index 1 of series 0 lies at x
    // 30 + 10 and y 130 - 5 x 10.
    Fill(kEntry, {{9, 5, 9}, {9, 1, 9}});
    pk->SetValue(kEntry);
    pk->SetPointSize(6);  // radius 3
    pk->SetPointSelectionTolerance(2);
    pk->SetDataRepresentation(CGUIChart::POINTS);
    // Value 1 of series 0 sits at (40, 80); its box reaches 7 px each way, right and bottom out.
    const struct
    {
        int dx, dy;
        bool bHit;
    } akCases[] = {{0, 0, true}, {-7, -7, true}, {6, 6, true}, {7, 0, false}, {0, 7, false}, {-8, 0, false}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        Mouse(ET_LBUTTONDOWN, 40 + c.dx, 80 + c.dy);
        Mouse(ET_LBUTTONUP, 40 + c.dx, 80 + c.dy);
        EXPECT_EQ(pk->IsSelectionShown(), c.bHit);
        uB_UInt uiChart = 9;
        uB_UInt uiValue = 9;
        // uiChart and uiValue start at 9, so a hit must overwrite both.
        pk->GetSelection(uiChart, uiValue);
        if (c.bHit)
        {
            EXPECT_EQ(std::to_string(uiChart) + ":" + std::to_string(uiValue), "0:1");
        }
        CGUIEventHandler::DeleteInstance();  // no double clicks between the cases
    }
    // Points of both series at index 0 and 2 overlap: the lower series wins.
    uB_UInt uiChart = 9;
    uB_UInt uiValue = 9;
    // (50, 40) is value 9 at index 2 in both series.
    EXPECT_TRUE(pk->DetectDataEntry(50, 40, uiChart, uiValue));
    EXPECT_EQ(std::to_string(uiChart) + ":" + std::to_string(uiValue), "0:2");
    pk->SetDataRepresentation(CGUIChart::LINES);
    // In LINES the same click selects nothing.
    EXPECT_FALSE(pk->DoClick(40, 80));
    EXPECT_FALSE(pk->IsSelectionShown());
}

TEST_F(GUIChartInteractionTest, JumpsMoveTheFocusAreaKeepingItsWidth)
{
    CGUIChart* pk = NewChart(130, 150, 0, 10);
    pk->SetFocusArea(CGUIRect(0, 0, 10, 10));
    // The focus keeps its 10-unit width and starts at the given index.
    pk->JumpToDataPoint(20);
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "20,0,30,10");
    for (int i = 0; i < 50; ++i)
        pk->AddData(1, 0);
    // With 50 values the end is 50, so the focus becomes 40..50.
    pk->JumpToTheEnd();
    EXPECT_EQ(RectOf(pk->GetFocusArea()), "40,0,50,10");
}

// ---------------------------------------------------------------------------------------------
// Hostile records

TEST_F(GUIChartTest, ExtremeRecordsDrawInBoundedTimeInsideTheObject)
{
    const struct
    {
        const char* pcName;
        std::string kRecord;
    } akCases[] = {
        {"x scaling above the width over a wide focus area",
         WithField(WithRange("0", "10000000", "0", "100"), "ScalingXAxis", "4000000000")},
        {"huge y range", WithRange("-2000000000", "2000000000", "-3e38", "3e38")},
        {"focus area of zero size", WithRange("5", "5", "7", "7")},
        {"tiny y range", WithField(WithRange("0", "1", "1e-30", "2e-30"), "ScalingYAxis", "1")},
    };
    // Each record is read through the factory and drawn; the object made from it sits at 0, 0 with
    // size 200 x 150.
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.pcName);
        std::unique_ptr<CGUIObject> pkRead(LoadControlXml(c.kRecord));
        CGUIChart* pk = dynamic_cast<CGUIChart*>(pkRead.get());
        ASSERT_NE(pk, nullptr);
        // Axes, ticks, labels and helper lines stay within the object (0, 0 to 200, 150).
        for (const std::string& k : Drawn(*pk))
        {
            float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            const size_t at = k.find('(');
            // Only calls with four numbers after the bracket are checked; others are skipped.
            if (at == std::string::npos || std::sscanf(k.c_str() + at + 1, "%f,%f,%f,%f", &x1, &y1, &x2, &y2) != 4)
                continue;
            EXPECT_TRUE(x1 >= 0 && x2 >= 0 && x1 <= 200 && x2 <= 200 && y1 >= 0 && y2 >= 0 && y1 <= 150 && y2 <= 150)
                << k;
        }
        // A label wider than its room is cut at the object's edge.
        for (const PrintedLine_t& k : m_pkFnt->m_akPrinted)
            EXPECT_TRUE(k.clip.GetX1() >= 0 && k.clip.GetX2() <= 200 && k.clip.GetY1() >= 0 && k.clip.GetY2() <= 150)
                << k.text << " clipped to " << RectOf(k.clip);
        // Series lines may run beyond (the chart area's clip cuts them), but never with a
        // coordinate that is not a number.
        for (int i = 0; i < 100; ++i)
            pk->AddData(static_cast<float>(i * 1e6), 0);
        const std::vector<std::string> ak = Drawn(*pk);
        // A bound on the number of draw calls stands for bounded drawing time.
        EXPECT_LT(ak.size(), 6000u) << "about one tick per pixel at most";
        for (const std::string& k : ak)
            EXPECT_TRUE(k.find("nan") == std::string::npos && k.find("inf") == std::string::npos) << k;
    }
}
}  // namespace
