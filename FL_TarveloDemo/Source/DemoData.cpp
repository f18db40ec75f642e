/*
 * Drives the Data dialog: a chart with set ranges and a representation cycle, a graph drawing
 * three owned function objects, and a plot that an animation callback feeds a sine and a cosine
 * series. Init finds the controls, creates the functions and registers as observer of the refresh
 * slider and as animation callback. DeInit, run first by Init and by the destructor, unhooks the
 * functions from the graph before deleting them and removes both registrations. HandleCallAPI maps
 * string commands onto zoom, representation, bar-data and auto-refresh changes.
 */
#include "DemoData.h"

#include "GUIComponentManager.h"
#include "GUITimer.h"
#include "GUIValue.h"

#include <cmath>

// Graph curves: x*x + x + 0.5 gives 6.5 at x = 2, 5x + 4 gives 14 at x = 2, and 20*sin(x) stays
// between -20 and 20.
uB_Float TestFunction1::Calculate(const uB_Float& x) { return x * x + x + 0.5f; }
uB_Float TestFunction2::Calculate(const uB_Float& x) { return 5 * x + 4; }
uB_Float TestFunction3::Calculate(const uB_Float& x) { return 20 * std::sin(x); }

namespace
{
// The sample phases run on across screens and visits.
uB_Value s_vPhase1 = 0;
// The series start from different phases, 0 and 90, in the radians that std::sin and std::cos
// take.
uB_Value s_vPhase2 = 90;

// Halves (bIn) or doubles the scaling on the axis "X" or "Y"; another axis name changes nothing.
template <class T>
void Zoom(T* pkControl, const uB_String& kAxis, uB_Bool bIn)
{
    if (pkControl == nullptr)
        return;
    uB_Value vX = 0, vY = 0;
    pkControl->GetScaling(vX, vY);
    // An X scaling of 4 becomes 2 on zoom in and 8 on zoom out; the other axis is written back
    // unchanged.
    const uB_Value vFactor = bIn ? 0.5f : 2.0f;
    if (kAxis == uB_String("X"))
        vX *= vFactor;
    else if (kAxis == uB_String("Y"))
        vY *= vFactor;
    pkControl->SetScaling(vX, vY);
}
}  // namespace

CGUIChart::DataRepresentation_t DemoData::NextRepresentation(CGUIChart::DataRepresentation_t eCurrent)
{
    // Cycle: POINTS, POINTS_AND_LINES, BARS, STACKED_LINES, STACKED_BARS, then POINTS through the
    // default; LINES leads to BARS but is never reached.
    switch (eCurrent)
    {
    case CGUIChart::POINTS:
        return CGUIChart::POINTS_AND_LINES;
    case CGUIChart::POINTS_AND_LINES:
    case CGUIChart::LINES:
        return CGUIChart::BARS;
    case CGUIChart::BARS:
        return CGUIChart::STACKED_LINES;
    case CGUIChart::STACKED_LINES:
        return CGUIChart::STACKED_BARS;
    default:
        return CGUIChart::POINTS;
    }
}

DemoData::DemoData()
    : m_pkFunction1(nullptr), m_pkFunction2(nullptr), m_pkFunction3(nullptr), m_bAutoRefresh(false),
      m_uiRefreshInterval(0)
{
}

DemoData::~DemoData() { DeInit(); }

void DemoData::Init()
{
    DeInit();
    m_pkDialog = FindDialog(DLG_DATA);
    CGUICompositeObject* pkDialog = m_pkDialog;
    if (pkDialog == nullptr)
        return;
    m_pkChart = FindControl<CGUIChart>(pkDialog, OBJ_CHART);
    if (CGUIChart* pkChart = m_pkChart)
    {
        pkChart->SetRangeX(20, 30);
        pkChart->SetRangeY(50.0f, 90.0f);
        pkChart->JumpToDataPoint(0);
    }
    m_pkGraph = FindControl<CGUIGraph>(pkDialog, OBJ_GRAPH);
    if (CGUIGraph* pkGraph = m_pkGraph)
    {
        m_pkFunction1 = new TestFunction1();
        m_pkFunction2 = new TestFunction2();
        m_pkFunction3 = new TestFunction3();
        pkGraph->SetFunction(0, m_pkFunction1);
        pkGraph->SetFunction(1, m_pkFunction2);
        pkGraph->SetFunction(2, m_pkFunction3);
    }
    m_pkPlot = FindControl<CGUIPlot>(pkDialog, OBJ_PLOT);
    if (CGUIPlot* pkPlot = m_pkPlot)
    {
        // Starts without auto refresh and with interval 250, both later changed by the API and the
        // slider.
        m_bAutoRefresh = false;
        m_uiRefreshInterval = 250;
        pkPlot->SetRefresh(m_bAutoRefresh, m_uiRefreshInterval);
    }
    m_pkRefreshSlider = FindControl<CGUIBaseSlider>(pkDialog, SLIDER_HORIZONTAL);
    AttachTo(m_pkRefreshSlider, this);
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(SAMPLE_TIME, this);
}

void DemoData::DeInit()
{
    // The graph drops its function pointers before they are deleted, so it holds none to freed
    // objects.
    if (CGUIGraph* pkGraph = m_pkGraph)
        for (uB_UInt i = 0; i < 3; ++i)
            pkGraph->SetFunction(i, nullptr);
    DeleteAndNull(m_pkFunction1);
    DeleteAndNull(m_pkFunction2);
    DeleteAndNull(m_pkFunction3);
    DetachFrom(m_pkRefreshSlider, this);
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Checking for a timer lets DeInit run even when the manager has none.
    if (rkManager.HasTimer())
        rkManager.GetTimer().RemoveAnimationCallback(this);
}

void DemoData::DoAnimate(const uB_Value&)
{
    CGUIPlot* pkPlot = m_pkPlot;
    if (pkPlot == nullptr)
        return;
    // Each tick appends one sample per series, 10*sin and 10*cos of the phases, then moves both
    // phases on by 0.25; the first tick adds 0 to series 0.
    pkPlot->AddData(0, static_cast<uB_Float>(std::sin(s_vPhase1) * 10));
    s_vPhase1 += 0.25f;
    pkPlot->AddData(1, static_cast<uB_Float>(std::cos(s_vPhase2) * 10));
    s_vPhase2 += 0.25f;
    pkPlot->Refresh();
}

void DemoData::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt, uB_UInt)
{
    CGUIPlot* pkPlot = m_pkPlot;
    // Only the slider with ID SLIDER_HORIZONTAL sets the interval; the auto-refresh flag is passed
    // on unchanged.
    if (pkUpdatedObject == nullptr || pkUpdatedObject->GetID() != SLIDER_HORIZONTAL || pkPlot == nullptr)
        return;
    m_uiRefreshInterval = kObservedValue.ToUInt();
    pkPlot->SetRefresh(m_bAutoRefresh, m_uiRefreshInterval);
}

void DemoData::HandleCallAPI(const uB_String& kAPI, uB_String kParam)
{
    CGUIChart* pkChart = m_pkChart;
    const uB_Bool bX = kParam == uB_String("X");
    const uB_Bool bY = kParam == uB_String("Y");
    // A zoom whose parameter is neither "X" nor "Y" does nothing; graph and plot zooms go through
    // Zoom, which checks for null itself.
    if (kAPI == uB_String("ZoomIn") || kAPI == uB_String("ZoomOut"))
    {
        if (pkChart == nullptr)
            return;
        const uB_Bool bIn = kAPI == uB_String("ZoomIn");
        if (bX)
            bIn ? pkChart->ZoomInX() : pkChart->ZoomOutX();
        else if (bY)
            bIn ? pkChart->ZoomInY() : pkChart->ZoomOutY();
    }
    else if (kAPI == uB_String("ChartType"))
    {
        if (pkChart != nullptr)
            pkChart->SetDataRepresentation(NextRepresentation(pkChart->GetDataRepresentation()));
    }
    else if (kAPI == uB_String("SelectData"))
    {
        if (pkChart != nullptr)
            pkChart->SetShowBarData(!pkChart->GetShowBarData());
    }
    else if (kAPI == uB_String("ZoomInGraph") || kAPI == uB_String("ZoomOutGraph"))
        Zoom(m_pkGraph.get(), kParam, kAPI == uB_String("ZoomInGraph"));
    else if (kAPI == uB_String("ZoomInPlot") || kAPI == uB_String("ZoomOutPlot"))
        Zoom(m_pkPlot.get(), kParam, kAPI == uB_String("ZoomInPlot"));
    else if (kAPI == uB_String("AutoRefresh"))
    {
        // The flag flips even without a plot; Init sets it back to false whenever it finds a plot.
        m_bAutoRefresh = !m_bAutoRefresh;
        if (CGUIPlot* pkPlot = m_pkPlot)
            pkPlot->SetRefresh(m_bAutoRefresh, m_uiRefreshInterval);
    }
}
