// The profiler: life through the component manager, inert hooks, line counts, texts, CPU share,
// frame rates, the display block, the memory bar, redraw outlines and the console line.
#include "LoopTestSupport.h"
#include "TextTestSupport.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
// Tests the profiler through CTestProfiler, whose m_ullNow microsecond clock the fixture moves by
// hand. A scripted timer, a recording graphics wrapper and a fixed-width font wrapper capture what
// the profiler schedules, draws and prints. Each test switches the profiler on, picks measurements
// with the Set...Active methods, and drives the loop and frame hooks between clock advances. It
// then reads back values, texts, drawn primitives tagged with their colour, printed lines and
// trace lines. SetUp deletes earlier profiler and component instances before building new
// wrappers; TearDown restores the declared available memory and deletes the profiler before the
// root and wrappers.
std::string HexWord(uB_UInt ui)
{
    std::ostringstream s;
    // Colours come out as uppercase hex with no leading zeros: 0xFF888888 gives "FF888888". The
    // tests therefore compare the last eight characters of an entry.
    s << std::hex << std::uppercase << ui;
    return s.str();
}

// Records every primitive with the colour it is drawn in.
class CPrimitiveLoggingGfxWrap : public CRecordingGfxWrap
{
public:
    // Holds one entry per primitive, in drawing order, as "kind x1,y1,x2,y2 COLOUR". Tests clear
    // it before the draw they check.
    std::vector<std::string> m_akDrawn;

protected:
    void Line(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        Log("line", x1, y1, x2, y2);
    }
    void Rect(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        Log("rect", x1, y1, x2, y2);
    }
    void FilledRect(const uB_Value& x1, const uB_Value& y1, const uB_Value& x2, const uB_Value& y2) override
    {
        Log("fill", x1, y1, x2, y2);
    }

private:
    // Reads the foreground colour at the moment of the call, so each entry carries the colour its
    // primitive was drawn in.
    void Log(const char* pc, uB_Value x1, uB_Value y1, uB_Value x2, uB_Value y2)
    {
        m_akDrawn.push_back(std::string(pc) + " " + Num(x1) + "," + Num(y1) + "," + Num(x2) + "," + Num(y2) + " " +
                            HexWord(GetForegroundColor()));
    }
};

class GUIProfilerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts without a profiler or component instances left by an earlier test.
        CGUIProfiler::DeleteInstance();
        CGUIComponentManager::GetInstance().DeleteInstances();
        m_pkTimer = new CScriptedTimer();  // registers itself
        m_pkGfx.reset(new CPrimitiveLoggingGfxWrap());
        m_pkFnt.reset(new CFixedFntWrap());
        m_pkRoot.reset(new CLoopRoot());
        // Created after the timer and the wrappers it works with. TearDown removes it through
        // CGUIProfiler::DeleteInstance, not through this pointer.
        m_pkProfiler = new CTestProfiler();
        // Saved so that TearDown can undo any test that declares its own available memory.
        m_tAvailableBefore = uB_GetAvailableMemory();
    }
    void TearDown() override
    {
        uB_SetAvailableMemory(m_tAvailableBefore);
        CGUIProfiler::DeleteInstance();
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
        m_pkFnt.reset();
        m_pkGfx.reset();
    }
    // Moves the profiler's clock by microseconds.
    void Advance(unsigned long long ullMicro) { m_pkProfiler->m_ullNow += ullMicro; }
    // Returns each printed text as "x,y text" and clears the record, so the next call sees only
    // what was printed in between.
    std::vector<std::string> Printed()
    {
        std::vector<std::string> ak;
        for (const PrintedLine_t& k : m_pkFnt->m_akPrinted)
            ak.push_back(Num(k.x) + "," + Num(k.y) + " " + k.text);
        m_pkFnt->m_akPrinted.clear();
        return ak;
    }

    CScriptedTimer* m_pkTimer = nullptr;
    std::unique_ptr<CPrimitiveLoggingGfxWrap> m_pkGfx;
    std::unique_ptr<CFixedFntWrap> m_pkFnt;
    std::unique_ptr<CLoopRoot> m_pkRoot;
    CTestProfiler* m_pkProfiler = nullptr;
    size_t m_tAvailableBefore = 0;
};

// Makes the protected runtime text readable, so a test can check it right after Update.
class CProfilerProbe : public CTestProfiler
{
public:
    using CGUIProfiler::m_kTimeRuntime;
};
}  // namespace

TEST_F(GUIProfilerTest, TheComponentManagerCreatesItOnFirstUseAndDeleteInstanceRemovesIt)
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    CGUIProfiler::DeleteInstance();
    EXPECT_FALSE(rk.HasProfiler());
    // The first access creates the profiler. Later accesses, and CreateInstance, return that same
    // object.
    CGUIProfiler& rkFirst = rk.GetProfiler();
    EXPECT_EQ(&rk.GetProfiler(), &rkFirst);
    CGUIProfiler::CreateInstance();
    EXPECT_EQ(&rk.GetProfiler(), &rkFirst) << "no second one";
    EXPECT_FALSE(rkFirst.IsActive());
    // Defaults are inactive, a 500 update interval and no frame rate yet.
    EXPECT_EQ(rkFirst.GetUpdateInterval(), 500u);
    EXPECT_EQ(rkFirst.GetFPS(CGUIProfiler::DEFAULT_FPS), 0u);
    ASSERT_NE(rkFirst.GetCounter(CGUIProfiler::DEFAULT_ABS_FPS), nullptr);
    // The two default counters take the IDs below 2, which is why the first added counter gets ID
    // 2 in the frame-rate test.
    EXPECT_EQ(rkFirst.GetCounter(2), nullptr) << "two counters to begin with";
    CGUIProfiler::DeleteInstance();
    EXPECT_FALSE(rk.HasProfiler());
    m_pkProfiler = new CTestProfiler();  // for TearDown
}

TEST_F(GUIProfilerTest, EveryHookIsInertWhileInactive)
{
    CGUIProfiler& rk = *m_pkProfiler;
    // Every switch is turned on, but SetActive(true) is never called, so none of them may take
    // effect.
    for (auto pf : {&CGUIProfiler::SetDisplayActive, &CGUIProfiler::SetConsoleActive,
                    &CGUIProfiler::SetCPUProfilingActive, &CGUIProfiler::SetMemoryProfilingActive,
                    &CGUIProfiler::SetMemoryUsageBarActive, &CGUIProfiler::SetGraphicsProfilingActive,
                    &CGUIProfiler::SetInvalidationActive, &CGUIProfiler::SetFPSActive, &CGUIProfiler::SetRuntimeActive,
                    &CGUIProfiler::SetObjectCountActive})
        (rk.*pf)(true);
    // Memory is declared, which the bar needs before it draws anything; even so, nothing may
    // appear.
    rk.SetMemoryAvailable(1u << 30);
    EXPECT_FALSE(m_pkTimer->IsAnimating(&rk)) << "no updates while inactive";
    m_pkGfx->ResetInvalidation();
    CTraceCapture kCapture;
    // Each pass has 1 ms waiting, 300 ms working and 5 ms drawing. An active profiler would report
    // a CPU share and durations above zero for this.
    for (int i = 0; i < 3; ++i)
    {
        rk.BeginLoop();
        Advance(1000);
        rk.BeginProcess();
        Advance(300000);
        rk.EndLoop();
        rk.StartRedraw();
        rk.StartRefresh();
        rk.StartMeasurementFPS();
        Advance(5000);
        rk.DisplayInvalidation(CGUIRect(0, 0, 10, 10));
        rk.EndMeasurementFPS();
        rk.EndRefresh();
        rk.EndRedraw();
        rk.Draw();
        // Update and ConsoleOutput are called directly because the timer never received the
        // profiler.
        m_pkProfiler->Update();
        m_pkProfiler->ConsoleOutput();
    }
    EXPECT_EQ(rk.GetCPUUsage(), 0u);
    EXPECT_EQ(rk.GetRedrawDuration(), 0u);
    EXPECT_EQ(rk.GetRefreshDuration(), 0u);
    EXPECT_EQ(rk.GetFPS(CGUIProfiler::DEFAULT_FPS), 0u);
    EXPECT_TRUE(m_pkGfx->m_akDrawn.empty());
    EXPECT_TRUE(m_pkGfx->m_akClipRects.empty());
    EXPECT_TRUE(Printed().empty());
    EXPECT_EQ(m_pkGfx->GetInvalidatedRectList().GetQuantity(), 0u);
    EXPECT_TRUE(kCapture.Lines().empty());
}

TEST_F(GUIProfilerTest, EachMeasurementAddsItsLinesOnce)
{
    // Each case gives the number of display lines one measurement adds when it is the only one
    // switched on.
    struct Case
    {
        const char* pcName;
        void (CGUIProfiler::*pfSet)(uB_Bool);
        uB_UInt uiLines;
    };
    // Memory gives four lines (Used, Max, LBlk, Num) and graphics two (DRW, RFR). Frame rates give
    // one line per counter, here the two default ones. The bar and the outlines draw outside the
    // block and add none.
    const Case akCases[] = {
        {"CPU", &CGUIProfiler::SetCPUProfilingActive, 1},
        {"memory", &CGUIProfiler::SetMemoryProfilingActive, 4},
        {"graphics", &CGUIProfiler::SetGraphicsProfilingActive, 2},
        {"run time", &CGUIProfiler::SetRuntimeActive, 1},
        {"object count", &CGUIProfiler::SetObjectCountActive, 1},
        {"frame rates, one per counter", &CGUIProfiler::SetFPSActive, 2},
        {"memory bar", &CGUIProfiler::SetMemoryUsageBarActive, 0},
        {"invalidation", &CGUIProfiler::SetInvalidationActive, 0},
    };
    CGUIProfiler& rk = *m_pkProfiler;
    // Each case ends with its measurement off and a count of zero, so the next case starts from an
    // empty block.
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        (rk.*rkCase.pfSet)(true);
        EXPECT_EQ(rk.GetLineCount(), rkCase.uiLines);
        (rk.*rkCase.pfSet)(true);
        EXPECT_EQ(rk.GetLineCount(), rkCase.uiLines) << "switching on twice counts once";
        (rk.*rkCase.pfSet)(false);
        EXPECT_EQ(rk.GetLineCount(), 0u);
        (rk.*rkCase.pfSet)(false);
        EXPECT_EQ(rk.GetLineCount(), 0u);
    }
    // With frame rates shown, a third counter makes a third line.
    rk.SetFPSActive(true);
    rk.AddCounter(uB_String("Mine:"));
    EXPECT_EQ(rk.GetLineCount(), 3u) << "a counter added while shown adds its line";
}

TEST_F(GUIProfilerTest, RunTimeIsHoursMinutesAndSeconds)
{
    CGUIProfiler::DeleteInstance();
    // A probe replaces the fixture's profiler so the runtime text can be read. m_pkProfiler points
    // at it so that Advance moves the probe's clock.
    CProfilerProbe* pk = new CProfilerProbe();
    m_pkProfiler = pk;
    pk->SetActive(true);
    pk->SetDisplayActive(true);
    pk->SetRuntimeActive(true);
    const std::pair<unsigned long long, const char*> akCases[] = {
        {0, "Time: 0:00:00"}, {59999, "Time: 0:00:59"}, {3725000, "Time: 1:02:05"}, {36061000, "Time: 10:01:01"}};
    const unsigned long long ullStart = pk->m_ullNow;
    for (const auto& rkCase : akCases)
    {
        // Case values are milliseconds while the clock counts microseconds, hence the factor 1000.
        pk->m_ullNow = ullStart + rkCase.first * 1000;
        pk->Update();
        EXPECT_EQ(ToStdString(pk->m_kTimeRuntime), rkCase.second);
    }
    // The display switch, made while active, registered the probe with the timer, so it is taken
    // off before the probe is deleted.
    m_pkTimer->RemoveAnimationCallback(pk);
}

TEST_F(GUIProfilerTest, CPUShareIsTheWorkingPartOfThePassRoundedUp)
{
    struct Case
    {
        unsigned long long ullWait, ullWork;
        uB_UInt uiExpected;
    };
    // A pass without work keeps the previous share.
    const Case akCases[] = {{2, 1, 34}, {500, 500, 50}, {0, 700, 100}, {999, 1, 1}, {100, 0, 1}};
    CGUIProfiler& rk = *m_pkProfiler;
    rk.SetActive(true);
    rk.SetCPUProfilingActive(true);
    for (const Case& rkCase : akCases)
    {
        // BeginLoop starts the waiting part, BeginProcess starts the working part, and EndLoop
        // ends the pass where the share is read.
        rk.BeginLoop();
        Advance(rkCase.ullWait);
        rk.BeginProcess();
        Advance(rkCase.ullWork);
        rk.EndLoop();
        EXPECT_EQ(rk.GetCPUUsage(), rkCase.uiExpected) << rkCase.ullWait << " + " << rkCase.ullWork;
    }
}

TEST_F(GUIProfilerTest, DrawingAndFrameToFrameRatesAreRecalculatedAtMostEvery200ms)
{
    CGUIProfiler& rk = *m_pkProfiler;
    rk.SetActive(true);
    rk.SetFPSActive(true);
    // Starts the frame-to-frame counter at time zero. The drawing-time counter is fed by the
    // StartMeasurementFPS and EndMeasurementFPS pairs below.
    rk.StartMeasurement(CGUIProfiler::DEFAULT_ABS_FPS);
    // Four frames, 50 ms apart, each drawn in 10 ms: the fourth ends 210 ms after the start.
    for (int i = 0; i < 4; ++i)
    {
        Advance(40000);
        rk.StartMeasurementFPS();
        Advance(10000);
        rk.EndMeasurementFPS();
    }
    // Worked example: 4 frames over 4 × 10 ms of drawing is 100 per second. 4 frames over the 200
    // ms since the start is 20 per second.
    EXPECT_EQ(rk.GetFPS(CGUIProfiler::DEFAULT_FPS), 100u) << "4 frames in 40 ms of drawing";
    EXPECT_EQ(rk.GetFPS(CGUIProfiler::DEFAULT_ABS_FPS), 20u) << "4 frames in 200 ms";
    EXPECT_EQ(ToStdString(rk.GetCounter(CGUIProfiler::DEFAULT_FPS)->GetFPSText()), "FPS:100");
    EXPECT_EQ(ToStdString(rk.GetCounter(CGUIProfiler::DEFAULT_ABS_FPS)->GetFPSText()), "AbsFPS:20");

    // A frame drawn in 1 ms within 200 ms of the calculation changes nothing yet.
    Advance(100000);
    rk.StartMeasurementFPS();
    Advance(1000);
    rk.EndMeasurementFPS();
    EXPECT_EQ(rk.GetFPS(CGUIProfiler::DEFAULT_FPS), 100u);
    EXPECT_EQ(rk.GetFPS(CGUIProfiler::DEFAULT_ABS_FPS), 20u);
    // The next frame after 200 ms: 2 frames in 2 ms of drawing.
    Advance(100000);
    rk.StartMeasurementFPS();
    Advance(1000);
    rk.EndMeasurementFPS();
    // Since the last calculation there were 2 frames of 1 ms each, so 2 / 2 ms gives 1000. The
    // frame-to-frame rate is 2 frames in 202 ms, about 9.9, and the 9 shows it is cut down, not
    // rounded.
    EXPECT_EQ(rk.GetFPS(CGUIProfiler::DEFAULT_FPS), 1000u);
    EXPECT_EQ(rk.GetFPS(CGUIProfiler::DEFAULT_ABS_FPS), 9u) << "2 frames in 202 ms";

    // A counter of its own: capped at 9999, and a measurement under 1 ms keeps the rate.
    const CGUIProfiler::FPSCounterID eMine = rk.AddCounter(uB_String("Mine:"));
    // IDs 0 and 1 belong to the two default counters.
    EXPECT_EQ(eMine, 2);
    rk.StartMeasurement(eMine);
    // Twenty frames in 1 ms would be 20000 per second, which the cap brings down to 9999.
    for (int i = 0; i < 20; ++i)
        rk.CountFrame(eMine);
    Advance(1000);
    rk.StopMeasurement(eMine);
    // The recalculation only happens on a drawing frame at least 200 ms after the previous one, so
    // an empty frame is drawn after the wait to trigger it.
    Advance(200000);
    rk.StartMeasurementFPS();
    rk.EndMeasurementFPS();
    EXPECT_EQ(rk.GetFPS(eMine), 9999u);
    EXPECT_EQ(ToStdString(rk.GetCounter(eMine)->GetFPSText()), "Mine:9999");
    rk.StartMeasurement(eMine);
    rk.CountFrame(eMine);
    // A measurement of 999 µs is below 1 ms, so the single frame gives no new rate and 9999 stays.
    Advance(999);
    rk.StopMeasurement(eMine);
    Advance(200000);
    rk.StartMeasurementFPS();
    rk.EndMeasurementFPS();
    EXPECT_EQ(rk.GetFPS(eMine), 9999u) << "less than 1 ms measured says nothing";
}

TEST_F(GUIProfilerTest, AnUnknownCounterIsADebugLineAndIgnored)
{
    CGUIProfiler& rk = *m_pkProfiler;
    CTraceCapture kCapture;
    // Only IDs 0 and 1 exist. Both 7 and the negative ID are refused, each with one DEBUG line,
    // and this is checked without the profiler being active.
    rk.StartMeasurement(7);
    rk.StopMeasurement(7);
    rk.CountFrame(-1);
    EXPECT_EQ(kCapture.Lines(),
              (std::vector<std::string>{"DEBUG: CGUIProfiler::StartMeasurement: There is no Counter with ID: 7\n",
                                        "DEBUG: CGUIProfiler::StopMeasurement: There is no Counter with ID: 7\n",
                                        "DEBUG: CGUIProfiler::CountFrame: There is no Counter with ID: -1\n"}));
    EXPECT_EQ(rk.GetFPS(7), 0u);
}

TEST_F(GUIProfilerTest, TheDisplayBlockShowsItsLinesInOrderOverAGreyBlock)
{
    CGUIProfiler& rk = *m_pkProfiler;
    // Builds the root with one group holding one child, plus one more child of the root: three
    // objects below the root.
    new CGUICompositeObject(m_pkRoot.get(), 0.0f, 0.0f, 50.0f, 50.0f, static_cast<ObjectHandle_t>(0));
    CGUICompositeObject* pkGroup = static_cast<CGUICompositeObject*>(m_pkRoot->GetChild(0));
    new CGUIObject(pkGroup, 0.0f, 0.0f, 5.0f, 5.0f, static_cast<ObjectHandle_t>(0));
    new CGUIObject(m_pkRoot.get(), 0.0f, 0.0f, 5.0f, 5.0f, static_cast<ObjectHandle_t>(0));
    // Sets the block's top-left corner. Texts print 2 units to the right of it (x 32), one line
    // every 20 units down.
    rk.SetPosition(30.0f, 40.0f);
    rk.SetActive(true);
    for (auto pf : {&CGUIProfiler::SetDisplayActive, &CGUIProfiler::SetCPUProfilingActive,
                    &CGUIProfiler::SetMemoryProfilingActive, &CGUIProfiler::SetGraphicsProfilingActive,
                    &CGUIProfiler::SetFPSActive, &CGUIProfiler::SetRuntimeActive, &CGUIProfiler::SetObjectCountActive})
        (rk.*pf)(true);
    EXPECT_TRUE(m_pkTimer->IsAnimating(&rk)) << "updated by the timer while shown";
    // 10 µs of work with no waiting gives the "CPU: 100%" line.
    rk.BeginLoop();
    rk.BeginProcess();
    Advance(10);
    rk.EndLoop();
    // Calls the timer's callback by hand to refresh the texts and the object count at once.
    rk.DoAnimate(1.0f);
    EXPECT_EQ(rk.GetObjectCount(), 3u) << "every object below the root";

    // 16 characters of 10 pixels, plus one unit per line; 11 lines of 20.
    EXPECT_EQ(rk.GetBackRect(), CGUIRect(30.0f, 40.0f, 30.0f + 160.0f + 11.0f, 40.0f + 11 * 20.0f));
    m_pkGfx->m_akClipRects.clear();
    rk.Draw();
    ASSERT_FALSE(m_pkGfx->m_akDrawn.empty());
    EXPECT_EQ(m_pkGfx->m_akDrawn.front(), "fill 30,40,201,260 FF888888");
    EXPECT_EQ(m_pkGfx->m_akDrawn.size(), 1u) << "no bar while it is off";
    const std::vector<std::string> akPrinted = Printed();
    ASSERT_EQ(akPrinted.size(), 11u);
    // The rates are not calculated before the first frames: their lines are still empty.
    const char* apcStarts[] = {"Time: 0:00:00", "3", "CPU: 100%", "Used: ", "Max: ", "LBlk: ", "Num: ", "DRW: 0ms",
                               "RFR: 0ms", "", ""};
    for (size_t i = 0; i < 11; ++i)
    {
        // Each line i starts at x 32 and y 40 + 20·i, so y runs from 40 to 240.
        const std::string kExpectedStart = "32," + std::to_string(40 + 20 * i) + " " + apcStarts[i];
        EXPECT_EQ(akPrinted[i].compare(0, kExpectedStart.size(), kExpectedStart), 0) << akPrinted[i];
    }
    ASSERT_GE(m_pkGfx->m_akClipRects.size(), 1u);
    // The first clip set while drawing is the block's own rectangle.
    EXPECT_EQ(m_pkGfx->m_akClipRects.front(), rk.GetBackRect());
}

// The bar's used part by the thresholds, the maximum in blue, the rest grey, and the lines of
// the thresholds not yet reached.
TEST_F(GUIProfilerTest, TheMemoryBarColoursUseByTheThresholds)
{
    CGUIProfiler& rk = *m_pkProfiler;
    rk.SetActive(true);
    rk.SetDisplayActive(true);
    rk.SetMemoryProfilingActive(true);
    rk.SetMemoryUsageBarActive(true);
    // The bar covers x 0 to 800 and y 470 to 480, which the grey rest's ",800,480" end checks.
    rk.SetMemoryUsageBarPosition(0.0f, 470.0f);
    rk.SetMemoryUsageBarSize(800.0f, 10.0f);
    uB_ClearUsedMemoryMax();
    const size_t tUsed = uB_GetUsedMemory();
    // Declaring four times the current use makes the used part about a quarter of the bar.
    rk.SetMemoryAvailable(tUsed * 4);
    struct Case
    {
        const char* pcName;
        size_t tWarning, tAlert;
        const char* pcUsedColour;
        std::vector<std::string> akLines;
    };
    // Thresholds of 0 count as already passed: the used part is red and no threshold line is
    // drawn. Below both, the used part is green, and a yellow and a red line mark the warning and
    // alert points.
    const std::vector<Case> akCases = {
        {"not set: alert", 0, 0, "FFFF1111", {}},
        {"below both", tUsed * 2, tUsed * 3, "FF11CC11", {"FFFFCC44", "FFFF1111"}},
        {"above the warning", tUsed / 2, tUsed * 3, "FFFFCC44", {"FFFF1111"}},
        {"above the alert", tUsed / 4, tUsed / 2, "FFFF1111", {}},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        rk.SetMemoryThresholds(rkCase.tWarning, rkCase.tAlert);
        rk.DoAnimate(1.0f);
        m_pkGfx->m_akDrawn.clear();
        rk.Draw();
        std::vector<std::string> ak = m_pkGfx->m_akDrawn;
        ASSERT_GE(ak.size(), 3u);
        // The first fill is always the display block, as its single fill shows when the bar is
        // off.
        ak.erase(ak.begin());  // the display block
        // About a quarter of the bar is used (the test's own allocations move it a little).
        EXPECT_EQ(ak[0].substr(0, 9), "fill 0,47");
        EXPECT_EQ(ak[0].substr(ak[0].size() - 8), rkCase.pcUsedColour) << ak[0];
        size_t i = 1;
        // A blue fill for the recorded maximum comes between the used part and the grey rest only
        // when the maximum is above the current use.
        if (ak[i].substr(ak[i].size() - 8) == "FF1111CC")
            ++i;  // the maximum beyond the use
        ASSERT_LT(i, ak.size());
        EXPECT_EQ(ak[i].substr(ak[i].size() - 8), "FF888888") << "the rest";
        EXPECT_NE(ak[i].find(",800,480 "), std::string::npos) << ak[i];
        std::vector<std::string> akLines;
        for (size_t j = i + 1; j < ak.size(); ++j)
        {
            EXPECT_EQ(ak[j].substr(0, 5), "line ");
            akLines.push_back(ak[j].substr(ak[j].size() - 8));
        }
        EXPECT_EQ(akLines, rkCase.akLines);
    }
    // Without a declared available memory there is no bar.
    rk.SetMemoryAvailable(0);
    m_pkGfx->m_akDrawn.clear();
    rk.Draw();
    // Only the display block's fill remains.
    EXPECT_EQ(m_pkGfx->m_akDrawn.size(), 1u);
}

TEST_F(GUIProfilerTest, OutlinesCycleThroughEightColoursStartingWithGreen)
{
    CGUIProfiler& rk = *m_pkProfiler;
    rk.SetActive(true);
    rk.SetInvalidationActive(true);
    std::vector<std::string> akColours;
    // Nine calls make the ninth colour show the cycle back at green.
    for (int i = 0; i < 9; ++i)
    {
        m_pkGfx->m_akDrawn.clear();
        m_pkGfx->m_akClipRects.clear();
        rk.DisplayInvalidation(CGUIRect(10.0f, 20.0f, 60.0f, 80.0f));
        // Each outline is a rectangle plus its diagonal from the top-left to the bottom-right
        // corner.
        ASSERT_EQ(m_pkGfx->m_akDrawn.size(), 2u);
        EXPECT_EQ(m_pkGfx->m_akDrawn[0].substr(0, 17), "rect 10,20,60,80 ");
        EXPECT_EQ(m_pkGfx->m_akDrawn[1].substr(0, 17), "line 10,20,60,80 ") << "the diagonal";
        akColours.push_back(m_pkGfx->m_akDrawn[0].substr(17));
        ASSERT_EQ(m_pkGfx->m_akClipRects.size(), 2u);
        EXPECT_EQ(m_pkGfx->m_akClipRects[0], CGUIRect(10.0f, 20.0f, 60.0f, 80.0f));
    }
    // Eight colours repeat: the eighth is red and the ninth is green again.
    EXPECT_EQ(akColours, (std::vector<std::string>{"FF00FF00", "FF0000FF", "FFFF00FF", "FFFFFF00", "FF00FFFF",
                                                   "FFFFFFFF", "FF888888", "FFFF0000", "FF00FF00"}));
}

TEST_F(GUIProfilerTest, TheConsoleLineGathersWhatIsMeasured)
{
    CGUIProfiler& rk = *m_pkProfiler;
    rk.SetActive(true);
    rk.SetConsoleActive(true);
    rk.SetDisplayActive(true);
    rk.SetCPUProfilingActive(true);
    rk.SetMemoryProfilingActive(true);
    rk.SetGraphicsProfilingActive(true);
    rk.SetFPSActive(true);
    // 3 µs waiting and 1 µs working is 1/4, giving "CPU: 25%".
    rk.BeginLoop();
    Advance(3);
    rk.BeginProcess();
    Advance(1);
    rk.EndLoop();
    // The capture starts after the loop hooks, so only the line written by DoAnimate is recorded.
    CTraceCapture kCapture;
    rk.DoAnimate(1.0f);
    ASSERT_EQ(kCapture.Lines().size(), 1u);
    const std::string k = kCapture.Lines()[0];
    // "ALERT" comes from no memory thresholds being set, like the red used part for thresholds of
    // 0 in the bar test.
    const std::string kStart = "INFO: GUIProfiler: CPU: 25% | ALERT Used: ";
    EXPECT_EQ(k.compare(0, kStart.size(), kStart), 0) << k;
    EXPECT_NE(k.find(" Max: "), std::string::npos);
    EXPECT_NE(k.find(" LBlk: "), std::string::npos);
    EXPECT_NE(k.find(" Num: "), std::string::npos);
    // The two empty fields are the two frame-rate counters' texts, which are still empty before
    // any calculation.
    const std::string kEnd = " | DRW: 0ms RFR: 0ms |  |  | \n";
    EXPECT_EQ(k.compare(k.size() - kEnd.size(), kEnd.size(), kEnd), 0) << "rates not yet calculated: " << k;
}

TEST_F(GUIProfilerTest, RedrawAndRefreshDurationsAreWholeMillisecondsAcrossTheClocksWrap)
{
    CGUIProfiler& rk = *m_pkProfiler;
    rk.SetActive(true);
    rk.SetGraphicsProfilingActive(true);
    // The low 32 bits start at 0xFFFFF000, 4096 µs before they wrap, so the 12999 µs step crosses
    // the wrap.
    m_pkProfiler->m_ullNow = 0x1FFFFF000ull;  // the low 32 bits wrap during the redraw
    rk.StartRedraw();
    Advance(12999);
    rk.StartRefresh();
    Advance(999);
    rk.EndRefresh();
    rk.EndRedraw();
    // The redraw lasts 12999 + 999 = 13998 µs, which gives 13 ms. The refresh lasts 999 µs, which
    // gives 0 ms, so whole milliseconds are cut down, not rounded.
    EXPECT_EQ(rk.GetRedrawDuration(), 13u);
    EXPECT_EQ(rk.GetRefreshDuration(), 0u);
}
