// DemoData: the Data screen: a chart, a graph of three functions and a plot fed every 500 ms.
#ifndef DEMODATA_H
#define DEMODATA_H

#include "Control/GUIBaseSlider.h"
#include "Control/GUIChart.h"
#include "Control/GUIGraph.h"
#include "Control/GUIPlot.h"
#include "DemoBase.h"
#include "GUIAnimatable.h"

// Graph functions created and owned by DemoData; each supplies only Calculate.
class TestFunction1 final : public CGUIGraphFunction
{
public:
    uB_Float Calculate(const uB_Float& x) override;
};

class TestFunction2 final : public CGUIGraphFunction
{
public:
    uB_Float Calculate(const uB_Float& x) override;
};

class TestFunction3 final : public CGUIGraphFunction
{
public:
    uB_Float Calculate(const uB_Float& x) override;
};

class DemoData : public DemoBase, public CGUIAnimatable, public CGUIObserver
{
public:
    // Interval handed to AddAnimationCallback, so DoAnimate adds one sample per series per tick.
    static constexpr uB_UInt SAMPLE_TIME = 500;

    DemoData();
    ~DemoData() override;
    void Init() override;
    void DeInit() override;
    void HandleCallAPI(const uB_String& kAPI, uB_String kParam) override;
    using CGUIObserver::OnNotification;
    void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                        uB_UInt uiY) override;
    void DoAnimate(const uB_Value& vTimes) override;

    // The representation that follows in the chart's cycle.
    static CGUIChart::DataRepresentation_t NextRepresentation(CGUIChart::DataRepresentation_t eCurrent);

    // State last passed to the plot's SetRefresh, or set by Init and the API when there is no
    // plot.
    uB_Bool GetAutoRefresh() const { return m_bAutoRefresh; }
    uB_UInt GetRefreshInterval() const { return m_uiRefreshInterval; }

private:
    DemoPtr<CGUIChart> m_pkChart;
    DemoPtr<CGUIGraph> m_pkGraph;
    DemoPtr<CGUIPlot> m_pkPlot;
    DemoPtr<CGUIBaseSlider> m_pkRefreshSlider;
    // Created in Init only when the graph exists, deleted and nulled in DeInit, null otherwise.
    TestFunction1* m_pkFunction1;
    TestFunction2* m_pkFunction2;
    TestFunction3* m_pkFunction3;
    uB_Bool m_bAutoRefresh;
    // 250 after Init, then the refresh slider's value.
    uB_UInt m_uiRefreshInterval;
};

#endif
