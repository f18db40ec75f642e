// Chart, graph and plot on the real back ends: the software graphics wrapper over an 800 x 480 ARGB32 memory screen with DejaVu Sans labels, checked pixel by pixel and against the committed reference picture.
#include "Control/GUIChart.h"
#include "Control/GUIGraph.h"
#include "Control/GUIPlot.h"

#include "DataPoolEntry.h"
#include "GUIValue.h"
#include "MemoryScreenSupport.h"
#include "PngScreenSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const uB_UInt cuiBackground = 0xFFFFFFFFu;
const uB_UInt cuiBar0 = 0xFF2060C0u;
const uB_UInt cuiBar1 = 0xFFC04020u;
const uB_UInt cuiPoint = 0xFF5D06E9u;

class CSine : public CGUIGraphFunction
{
public:
    uB_Float Calculate(const uB_Float& x) override { return std::sin(x); }
};

class CParabola : public CGUIGraphFunction
{
public:
    uB_Float Calculate(const uB_Float& x) override { return 0.25f * x * x - 2; }
};


class GUIChartSceneTest : public CMemoryScreenFixture
{
protected:
    GUIChartSceneTest() : CMemoryScreenFixture(800, 480, cuiBackground) {}
    uB_UInt At(int x, int y) const { return m_pkScreen->At(x, y); }
    // Pixels of the rectangle within 24 of the colour in each channel (edges are blended).
    size_t Count(int x1, int y1, int x2, int y2, uB_UInt uiColour) const
    {
        size_t n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x)
                n += ChannelsWithin(At(x, y), uiColour, 24);
        return n;
    }
};

TEST_F(GUIChartSceneTest, ChartsGraphAndPlotDrawTheSceneOfTheReferencePicture)
{
    // Top left: points and lines of two series, more values than the focus area shows.
    CGUIChart* pkLines = new CGUIChart(m_pkRoot.get(), 0, 0, 400, 240, 10, 5, 100, -20, ID(2));
    pkLines->SetFont(ceDejaVuSans);
    pkLines->SetLineColor(1, 0xFF00A000u);
    pkLines->SetPointColor(1, 0xFF008000u);
    for (int i = 0; i < 40; ++i)
        pkLines->AddData(static_cast<float>((i * 37) % 90), 0);
    pkLines->SetRangeX(0, 20);
    // Top right: bars of two series side by side.
    CGUIChart* pkBars = new CGUIChart(m_pkRoot.get(), 400, 0, 400, 240, 10, 5, 50, 0, ID(3));
    pkBars->SetFont(ceDejaVuSans);
    pkBars->SetDataRepresentation(CGUIChart::BARS);
    pkBars->SetHelperLineRepresentation(CGUICommonEnums::AA_HORIZONTAL);
    pkBars->SetHorizontalHelperLineColor(0xFFD0D0D0u);
    pkBars->SetBarColor(0, cuiBar0);
    pkBars->SetBarColor(1, cuiBar1);
    pkBars->SetRangeX(0, 6);
    // Bottom left: two functions over the default axes.
    CGUIGraph* pkGraph = new CGUIGraph(m_pkRoot.get(), 0, 240, 400, 240, ID(4));
    pkGraph->SetFontID(ceDejaVuSans);
    CSine kSine;
    CParabola kParabola;
    pkGraph->SetFunction(0, &kSine);
    pkGraph->SetFunction(1, &kParabola);
    pkGraph->SetLineColor(0, 0xFFE00000u);
    pkGraph->SetLineColor(1, 0xFF0000E0u);
    pkGraph->SetLineWidth(2);
    pkGraph->SetScaling(0.05f, 0.05f);
    // Bottom right: a plot of two sources after some ticks.
    CGUIPlot* pkPlot = new CGUIPlot(m_pkRoot.get(), 400, 240, 400, 240, ID(5));
    pkPlot->SetFontID(ceDejaVuSans);
    pkPlot->SetNumberOfDataSources(2);
    pkPlot->SetLineColor(1, 0xFF0080FFu);
    pkPlot->SetScaling(8, 0.25f);
    for (int i = 0; i < 60; ++i)
    {
        pkPlot->DoAnimate(1);
        pkPlot->AddData(0, static_cast<float>((i % 12) * 4));
        pkPlot->AddData(1, static_cast<float>(-((i * 7) % 20)));
    }
    m_pkRoot->UpdateInvalidation();
    // The bars' two series come from a table.
    CDataPoolEntry kTable;
    kTable.SetQuantity(6, 2, false);
    for (uB_UInt i = 0; i < 6; ++i)
    {
        kTable.Set(CGUIValue(static_cast<double>(5 + 7 * i)), i, 0);
        kTable.Set(CGUIValue(static_cast<double>(40 - 6 * i)), i, 1);
    }
    ASSERT_TRUE(pkBars->SetValue(kTable));

    m_pkScreen->Clear(cuiBackground);
    for (CGUIObject* pk : std::vector<CGUIObject*>{pkLines, pkBars, pkGraph, pkPlot})
        ASSERT_TRUE(pk->DoDraw());

    // The chart's clip: no line or point colour right of the chart area (x2 = 390) inside its object.
    const CGUIRect kArea = pkLines->GetChartArea();
    ASSERT_EQ(static_cast<int>(kArea.GetX2()), 390);
    EXPECT_EQ(Count(392, 0, 400, 240, 0xFF4B6113u) + Count(392, 0, 400, 240, cuiPoint), 0u);
    EXPECT_GT(Count(static_cast<int>(kArea.GetX1()), 0, 390, 240, cuiPoint), 100u);
    // Bars are filled in their series' colours, with opaque interiors.
    EXPECT_GT(Count(400, 0, 800, 240, cuiBar0), 500u);
    EXPECT_GT(Count(400, 0, 800, 240, cuiBar1), 500u);
    // Each control ends at its own edges; the charts gave their clips back, so the graph drawn
    // after them is whole.
    EXPECT_GT(Count(0, 240, 400, 480, 0xFFE00000u), 300u);
    EXPECT_EQ(Count(0, 0, 400, 240, 0xFF0000E0u), 0u) << "the parabola stays in the graph";
    EXPECT_EQ(Count(400, 0, 800, 240, 0xFFFF0000u), 0u) << "the plot's lines stay in the plot";

    ExpectReferencePicture(m_pkScreen->m_akFrame, 800, 480, FL_CONTROL_SCENE_DIR, "ChartScene");
}
}  // namespace
