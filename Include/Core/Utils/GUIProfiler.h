// CGUIProfiler: measures the running GUI and shows the results over it, in a bar and in the log.
#ifndef GUIPROFILER_H
#define GUIPROFILER_H

#include "GUIAnimatable.h"
#include "GUIFontResources.h"
#include "GUIRect.h"
#include "uB_String.h"
#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

#include <cstddef>

class CGfxWrap;

// The component manager creates it on first request; the main loop and the redraw call its hooks
// on every pass, and they do nothing while it is inactive. Main thread only.
class CGUIProfiler : public CGUIAnimatable
{
public:
    typedef int FPSCounterID;
    static constexpr FPSCounterID INVALID_COUNTER_ID = -1;
    static constexpr FPSCounterID DEFAULT_FPS = 0;  // drawing time only
    static constexpr FPSCounterID DEFAULT_ABS_FPS = 1;  // frame to frame

    // Frames counted over the measured time; the rate is recalculated by the profiler.
    class CGUIFramerateCounter
    {
    public:
        CGUIFramerateCounter();
        explicit CGUIFramerateCounter(const uB_String& kPrefix);
        virtual ~CGUIFramerateCounter();

        uB_UInt GetFPS() const { return m_uiFPS; }
        const uB_String& GetFPSText() const { return m_kFPSText; }

    private:
        friend class CGUIProfiler;
        uB_UInt m_uiFrames;
        uB_Time64 m_kStartTime;  // start of the running measurement
        uB_Time64 m_kDeltaTime;  // measured since the last calculation
        uB_UInt m_uiFPS;
        uB_String m_kFPSTextPrefix;
        uB_String m_kFPSText;
    };

    // Creates and registers a profiler unless the component manager has one.
    static void CreateInstance();
    static void DeleteInstance();

    // Registers itself with the component manager; needs the graphics wrapper for the screen size.
    CGUIProfiler();
    // Leaves the timer, frees the font, deletes the counters and clears the manager's entry.
    ~CGUIProfiler() override;

    void SetActive(uB_Bool bActive);
    uB_Bool IsActive() const { return m_bActive; }
    void SetDisplayActive(uB_Bool bActive);
    uB_Bool IsDisplayActive() const { return m_bDisplayActive; }
    void SetConsoleActive(uB_Bool bActive);
    uB_Bool IsConsoleActive() const { return m_bConsoleActive; }
    void SetCPUProfilingActive(uB_Bool bActive);
    uB_Bool IsCPUProfilingActive() const { return m_bCPUProfilingActive; }
    void SetMemoryProfilingActive(uB_Bool bActive);
    uB_Bool IsMemoryProfilingActive() const { return m_bMemoryProfilingActive; }
    void SetMemoryUsageBarActive(uB_Bool bActive);
    uB_Bool IsMemoryUsageBarActive() const { return m_bMemoryUsageBarActive; }
    void SetGraphicsProfilingActive(uB_Bool bActive);
    uB_Bool IsGraphicsProfilingActive() const { return m_bGraphicsProfilingActive; }
    void SetInvalidationActive(uB_Bool bActive);
    uB_Bool IsInvalidationActive() const { return m_bInvalidationActive; }
    void SetFPSActive(uB_Bool bActive);
    uB_Bool IsFPSActive() const { return m_bFPSActive; }
    void SetRuntimeActive(uB_Bool bActive);
    uB_Bool GetRuntimeActive() const { return m_bRuntimeActive; }
    void SetObjectCountActive(uB_Bool bActive);
    uB_Bool GetObjectCountActive() const { return m_bObjectCountActive; }

    // The base library's declared available memory; 0 suppresses the bar.
    void SetMemoryAvailable(const size_t& tAvailable);
    size_t GetMemoryAvailable() const;
    // 0 means not set: any use counts as above it.
    void SetMemoryThresholds(const size_t& tWarning, const size_t& tAlert);
    void GetMemoryThresholds(size_t& tWarning, size_t& tAlert) const;
    // In ms; 0 stops the periodic update.
    void SetUpdateInterval(const uB_UInt& uiInterval);
    uB_UInt GetUpdateInterval() const { return m_uiUpdateInterval; }
    void SetBackColor(const uB_UInt& uiColor) { m_uiBackColor = uiColor; }
    void SetTextColor(const uB_UInt& uiColor) { m_uiTextColor = uiColor; }
    void SetFont(const FontResource_t& eFontID);
    void SetPosition(const uB_Value& vX, const uB_Value& vY);
    void SetMemoryUsageBarPosition(const uB_Value& vX, const uB_Value& vY);
    void SetMemoryUsageBarSize(const uB_Value& vWidth, const uB_Value& vHeight);

    uB_UInt GetCPUUsage() const { return m_uiCPUUsage; }
    size_t GetMemoryUsed() const;
    size_t GetMemoryMax() const;
    size_t GetMemoryLargestBlock() const;
    void ClearMemoryMax();
    void ClearMemoryLargestBlock();
    uB_UInt GetRedrawDuration() const { return m_uiDurationRedraw; }
    uB_UInt GetRefreshDuration() const { return m_uiDurationRefresh; }
    uB_UInt GetObjectCount() const { return m_uiObjectCount; }
    // 0 for an unknown counter.
    uB_UInt GetFPS(const FPSCounterID& eID) const;
    uB_UInt GetLineCount() const { return m_uiLineCount; }
    const CGUIRect& GetBackRect() const { return m_kBackRect; }

    // The main loop: before the wait, after the event arrived, at the end of the pass.
    void BeginLoop();
    void BeginProcess();
    void EndLoop();
    // The redraw of a frame.
    void StartRedraw();
    void EndRedraw();
    void StartRefresh();
    void EndRefresh();
    void StartMeasurementFPS();
    void EndMeasurementFPS();
    // Outlines a rectangle just drawn, in the next colour of a fixed cycle.
    void DisplayInvalidation(const CGUIRect& kRect);
    // The display block and the memory bar, over the finished frame.
    void Draw();

    // A new counter at the end of the list; its ID.
    FPSCounterID AddCounter(const uB_String& kPrefix);
    void StartMeasurement(const FPSCounterID& eID);
    void StopMeasurement(const FPSCounterID& eID);
    void CountFrame(const FPSCounterID& eID);
    // Null for an unknown ID.
    CGUIFramerateCounter* GetCounter(const FPSCounterID& eID) const;

    // The timer's call: renews the texts and, with the console on, logs them.
    void DoAnimate(const uB_Value& vTimes) override;

protected:
    // The microsecond clock; tests move their own.
    virtual uB_Time64 GetTicks() const;
    // Takes the clock's present time as the start of the run time and of the rate calculation.
    void RestartClock();
    // Renews the texts, the display rectangle and the bar offsets, and invalidates what shows them.
    void Update();
    void ConsoleOutput();

private:
    CGUIProfiler(const CGUIProfiler&);
    CGUIProfiler& operator=(const CGUIProfiler&);

    void CheckTimer();
    void ChangeLines(uB_Bool& rbSwitch, uB_Bool bActive, uB_UInt uiLines);
    void CalcBackRectangle();
    void CalculateFPS();
    void DrawMemoryBar(CGfxWrap& rkGfx);
    uB_Value BarOffset(size_t tValue) const;

    uB_Bool m_bActive;
    uB_Bool m_bDisplayActive;
    uB_Bool m_bConsoleActive;
    uB_Bool m_bCPUProfilingActive;
    uB_Bool m_bMemoryProfilingActive;
    uB_Bool m_bMemoryUsageBarActive;
    uB_Bool m_bGraphicsProfilingActive;
    uB_Bool m_bInvalidationActive;
    uB_Bool m_bFPSActive;
    uB_Bool m_bRuntimeActive;
    uB_Bool m_bObjectCountActive;

    uB_UInt m_uiUpdateInterval;
    uB_UInt m_uiBackColor;
    uB_UInt m_uiTextColor;
    FontResource_t m_eFontID;

    uB_Value m_vPosX;
    uB_Value m_vPosY;
    uB_UInt m_uiLineCount;
    uB_Value m_vLineHeight;
    uB_Value m_vMemoryBarPosX;
    uB_Value m_vMemoryBarPosY;
    uB_Value m_vMemoryBarWidth;
    uB_Value m_vMemoryBarHeight;
    CGUIRect m_kBackRect;

    uB_Time64 m_tLoopBegin;
    uB_Time64 m_tProcessBegin;
    uB_UInt m_uiCPUUsage;
    uB_UInt m_uiLastCPUUsage;

    size_t m_tMemoryUsed;
    size_t m_tMemoryUsageWarning;
    size_t m_tMemoryUsageAlert;
    size_t m_tMemoryUsedMax;
    size_t m_tMemoryUsedLargestBlock;
    size_t m_tMemoryNumAllocs;

    uB_UInt m_uiStartRedraw;
    uB_UInt m_uiLastRedraw;
    uB_UInt m_uiDurationRedraw;
    uB_UInt m_uiStartRefresh;
    uB_UInt m_uiLastRefresh;
    uB_UInt m_uiDurationRefresh;

    uB_String m_kCPUUsage;
    uB_String m_kMemoryUsed;
    uB_String m_kMemoryMax;
    uB_String m_kMemoryLargestBlock;
    uB_String m_kMemoryNumAllocs;
    uB_String m_kTimeRedraw;
    uB_String m_kTimeRefresh;
    uB_String m_kTimeRuntime;
    uB_String m_kObjectCount;

    uB_Value m_vScreenWidth;
    uB_Value m_vScreenHeight;
    uB_Value m_vMemoryUsageCurrent;
    uB_Value m_vMemoryUsageWarning;
    uB_Value m_vMemoryUsageAlert;
    uB_Value m_vMemoryUsageMax;

    uB_UInt m_uiObjectCount;
    uB_Bool m_bNeedsRedraw;
    uB_Bool m_bRectChanged;
    uB_Time64 m_tStartTime;
    uB_Time64 m_kInternalTimer;  // time of the last rate calculation
    uB_TListDoubleLinked<CGUIFramerateCounter*> m_kCounterList;  // owned
    FPSCounterID m_eLastCounterID;

    uB_UInt m_uiInvalidationColorIndex;  // steps before each outline
    uB_Bool m_bFontRequested;  // whether m_eFontID is held at the resource manager
};

#endif
