// CGUIProfiler: CPU share, memory statistics, redraw and refresh durations, frame rates, run time
// and object count, shown as a text block, a memory bar, redraw outlines and log lines.
#include "GUIProfiler.h"

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "uB_Platform.h"

namespace
{
// Recalculating the rates more often would only measure noise.
const unsigned long long cullFPSCalculationInterval = 200000;  // microseconds
// Upper limit applied to every computed rate in CalculateFPS.
const uB_UInt cuiMaxFPS = 9999;
// Default height of the memory bar, which the constructor places along the bottom edge of the
// screen.
const uB_UInt cuiMemoryBarHeight = 10;

// Outline colours cycled by DisplayInvalidation, so that consecutive invalidated rectangles are
// drawn in different colours.
const uB_UInt caiInvalidationColors[8] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF00FF,
                                           0xFFFFFF00, 0xFF00FFFF, 0xFFFFFFFF, 0xFF888888};

// As an unsigned 32-bit decimal, the way the statistics are shown.
uB_String Unsigned32(size_t tValue)
{
    return uB_String(static_cast<uB_UInt>(tValue));
}

uB_String TwoDigits(uB_UInt uiValue)
{
    // Pads single digits with a leading zero, so 7 gives "07" and 42 gives "42"; used for the
    // minutes and seconds of the run time.
    return (uiValue < 10 ? uB_String("0") : uB_String()) + uB_String(uiValue);
}

// Counts every descendant, but not the composite itself: a root with two children, one of them a
// composite holding three leaves, gives 5.
uB_UInt CountObjects(const CGUICompositeObject& rkComposite)
{
    uB_UInt uiCount = 0;
    const ObjectPtrList& rkChildren = rkComposite.GetChildObjectsList();
    for (uB_TIterator<CGUIObject*> kIter = rkChildren.GetBegin(); kIter.IsValid(); ++kIter)
    {
        ++uiCount;
        const CGUICompositeObject* pkComposite = dynamic_cast<const CGUICompositeObject*>(*kIter);
        if (pkComposite != nullptr)
            uiCount += CountObjects(*pkComposite);
    }
    return uiCount;
}
}  // namespace

CGUIProfiler::CGUIFramerateCounter::CGUIFramerateCounter()
    : m_uiFrames(0), m_uiFPS(0), m_kFPSTextPrefix("FPS: ")
{
}

CGUIProfiler::CGUIFramerateCounter::CGUIFramerateCounter(const uB_String& kPrefix)
    : m_uiFrames(0), m_uiFPS(0), m_kFPSTextPrefix(kPrefix)
{
}

CGUIProfiler::CGUIFramerateCounter::~CGUIFramerateCounter() {}

// Creates a profiler only if the component manager has none; the constructor registers the new
// object through SetProfiler, so the pointer is not kept here.
void CGUIProfiler::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasProfiler())
        new CGUIProfiler();  // registers itself
}

void CGUIProfiler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProfiler();
}

// Every section starts switched off. The last redraw and refresh durations start at the largest
// 32-bit value, so the first Update sees the zero durations as changed and builds their text.
CGUIProfiler::CGUIProfiler()
    : m_bActive(false),
      m_bDisplayActive(false),
      m_bConsoleActive(false),
      m_bCPUProfilingActive(false),
      m_bMemoryProfilingActive(false),
      m_bMemoryUsageBarActive(false),
      m_bGraphicsProfilingActive(false),
      m_bInvalidationActive(false),
      m_bFPSActive(false),
      m_bRuntimeActive(false),
      m_bObjectCountActive(false),
      m_uiUpdateInterval(500),
      m_uiBackColor(0xFF888888),
      m_uiTextColor(0xFF000000),
      m_eFontID(static_cast<FontResource_t>(0)),
      m_vPosX(0.0f),
      m_vPosY(0.0f),
      m_uiLineCount(0),
      m_vLineHeight(0.0f),
      m_vMemoryBarPosX(0.0f),
      m_vMemoryBarPosY(0.0f),
      m_vMemoryBarWidth(0.0f),
      m_vMemoryBarHeight(0.0f),
      m_uiCPUUsage(0),
      m_uiLastCPUUsage(0),
      m_tMemoryUsed(0),
      m_tMemoryUsageWarning(0),
      m_tMemoryUsageAlert(0),
      m_tMemoryUsedMax(0),
      m_tMemoryUsedLargestBlock(0),
      m_tMemoryNumAllocs(0),
      m_uiStartRedraw(0),
      m_uiLastRedraw(0xFFFFFFFFu),
      m_uiDurationRedraw(0),
      m_uiStartRefresh(0),
      m_uiLastRefresh(0xFFFFFFFFu),
      m_uiDurationRefresh(0),
      m_vScreenWidth(0.0f),
      m_vScreenHeight(0.0f),
      m_vMemoryUsageCurrent(0.0f),
      m_vMemoryUsageWarning(0.0f),
      m_vMemoryUsageAlert(0.0f),
      m_vMemoryUsageMax(0.0f),
      m_uiObjectCount(0),
      m_bNeedsRedraw(true),
      m_bRectChanged(false),
      m_eLastCounterID(INVALID_COUNTER_ID),
      m_uiInvalidationColorIndex(0),
      m_bFontRequested(false)
{
    // The start time serves both the run-time display and the 200 ms spacing of CalculateFPS.
    m_tStartTime = uB_GetTicks64();
    m_kInternalTimer = m_tStartTime;
    // The two built-in counters come first in the list, since GetCounter finds a counter by its
    // list position.
    AddCounter(uB_String("FPS:"));
    AddCounter(uB_String("AbsFPS:"));
    // m_bActive is still false at this point, so this call returns at once.
    Update();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    const CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    m_vScreenWidth = static_cast<uB_Value>(rkGfx.GetPhysicalScreenWidth());
    m_vScreenHeight = static_cast<uB_Value>(rkGfx.GetPhysicalScreenHeight());
    m_vMemoryBarWidth = m_vScreenWidth;
    m_vMemoryBarHeight = static_cast<uB_Value>(cuiMemoryBarHeight);
    m_vMemoryBarPosX = 0.0f;
    // The bar defaults to a full-width strip at the bottom: on a 480-unit-tall screen it starts at
    // y = 470.
    m_vMemoryBarPosY = m_vScreenHeight - static_cast<uB_Value>(cuiMemoryBarHeight);
    rkManager.SetProfiler(this);
}

// Unregisters the timer callback, frees the font only if this profiler requested it, deletes the
// owned counters, and clears the manager's slot only when it still points to this object.
CGUIProfiler::~CGUIProfiler()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer() && rkManager.GetTimer().IsAnimating(this))
        rkManager.GetTimer().RemoveAnimationCallback(this);
    if (m_bFontRequested && rkManager.HasResourceManager())
        rkManager.GetResourceManager().FreeFontResource(m_eFontID);
    CGUIFramerateCounter* pkCounter = nullptr;
    while (m_kCounterList.RemoveFront(pkCounter))
        delete pkCounter;
    if (rkManager.HasProfiler() && &rkManager.GetProfiler() == this)
        rkManager.SetProfiler(nullptr);
}

uB_Time64 CGUIProfiler::GetTicks() const
{
    return uB_GetTicks64();
}

void CGUIProfiler::RestartClock()
{
    m_tStartTime = GetTicks();
    m_kInternalTimer = m_tStartTime;
}

// ---- switches ----

void CGUIProfiler::CheckTimer()
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    const uB_Bool bRegistered = rkTimer.IsAnimating(this);
    // The timer is needed only when profiling is active and its output goes to the display or the
    // console; an interval of 0 keeps it unregistered.
    if (m_bActive && (m_bDisplayActive || m_bConsoleActive))
    {
        if (!bRegistered && m_uiUpdateInterval != 0)
            rkTimer.AddAnimationCallback(m_uiUpdateInterval, this);
    }
    else if (bRegistered)
    {
        rkTimer.RemoveAnimationCallback(this);
    }
}

void CGUIProfiler::SetActive(uB_Bool bActive)
{
    m_bActive = bActive;
    CheckTimer();
}

void CGUIProfiler::SetDisplayActive(uB_Bool bActive)
{
    m_bDisplayActive = bActive;
    CheckTimer();
}

void CGUIProfiler::SetConsoleActive(uB_Bool bActive)
{
    m_bConsoleActive = bActive;
    CheckTimer();
}

// Acts only on a real change, so repeated calls do not count lines twice; switching memory
// profiling on adds 4 lines. The back rectangle is recalculated at the next Update.
void CGUIProfiler::ChangeLines(uB_Bool& rbSwitch, uB_Bool bActive, uB_UInt uiLines)
{
    if (rbSwitch == bActive)
        return;
    rbSwitch = bActive;
    if (bActive)
        m_uiLineCount += uiLines;
    else
        m_uiLineCount -= uiLines;
    m_bRectChanged = true;
}

void CGUIProfiler::SetCPUProfilingActive(uB_Bool bActive)
{
    ChangeLines(m_bCPUProfilingActive, bActive, 1);
}

void CGUIProfiler::SetMemoryProfilingActive(uB_Bool bActive)
{
    ChangeLines(m_bMemoryProfilingActive, bActive, 4);
}

void CGUIProfiler::SetMemoryUsageBarActive(uB_Bool bActive)
{
    // The memory bar and the invalidation outlines take no text lines, so they bypass ChangeLines.
    m_bMemoryUsageBarActive = bActive;
}

void CGUIProfiler::SetGraphicsProfilingActive(uB_Bool bActive)
{
    ChangeLines(m_bGraphicsProfilingActive, bActive, 2);
}

void CGUIProfiler::SetInvalidationActive(uB_Bool bActive)
{
    m_bInvalidationActive = bActive;
}

void CGUIProfiler::SetFPSActive(uB_Bool bActive)
{
    // The line count uses the number of counters at the moment of switching; AddCounter adds one
    // line for each counter added later while FPS display is on.
    ChangeLines(m_bFPSActive, bActive, m_kCounterList.GetQuantity());
}

void CGUIProfiler::SetRuntimeActive(uB_Bool bActive)
{
    ChangeLines(m_bRuntimeActive, bActive, 1);
}

void CGUIProfiler::SetObjectCountActive(uB_Bool bActive)
{
    ChangeLines(m_bObjectCountActive, bActive, 1);
}

// ---- settings ----

void CGUIProfiler::SetMemoryAvailable(const size_t& tAvailable)
{
    // BarOffset divides by this value, so the bar stays hidden while it is 0.
    uB_SetAvailableMemory(tAvailable);
}

size_t CGUIProfiler::GetMemoryAvailable() const
{
    return uB_GetAvailableMemory();
}

void CGUIProfiler::SetMemoryThresholds(const size_t& tWarning, const size_t& tAlert)
{
    m_tMemoryUsageWarning = tWarning;
    m_tMemoryUsageAlert = tAlert;
}

void CGUIProfiler::GetMemoryThresholds(size_t& tWarning, size_t& tAlert) const
{
    tWarning = m_tMemoryUsageWarning;
    tAlert = m_tMemoryUsageAlert;
}

void CGUIProfiler::SetUpdateInterval(const uB_UInt& uiInterval)
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // The callback is removed first because CheckTimer only adds a callback when none is
    // registered, so the new interval takes effect.
    if (rkTimer.IsAnimating(this))
        rkTimer.RemoveAnimationCallback(this);
    m_uiUpdateInterval = uiInterval;
    CheckTimer();
}

void CGUIProfiler::SetFont(const FontResource_t& eFontID)
{
    // Requesting the font that is already held does nothing, which avoids freeing and requesting
    // it again.
    if (m_bFontRequested && eFontID == m_eFontID)
        return;
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Only a font this profiler requested is freed: the initial one never was.
    if (m_bFontRequested)
        rkResources.FreeFontResource(m_eFontID);
    m_eFontID = eFontID;
    rkResources.RequestFontResource(m_eFontID);
    m_bFontRequested = true;
    // The line height depends on the font, so the back rectangle must be recalculated.
    m_bRectChanged = true;
}

void CGUIProfiler::SetPosition(const uB_Value& vX, const uB_Value& vY)
{
    m_vPosX = vX;
    m_vPosY = vY;
    m_bRectChanged = true;
}

void CGUIProfiler::SetMemoryUsageBarPosition(const uB_Value& vX, const uB_Value& vY)
{
    // The bar's position and size are read directly by Update and DrawMemoryBar, so no rectangle
    // recalculation is flagged.
    m_vMemoryBarPosX = vX;
    m_vMemoryBarPosY = vY;
}

void CGUIProfiler::SetMemoryUsageBarSize(const uB_Value& vWidth, const uB_Value& vHeight)
{
    m_vMemoryBarWidth = vWidth;
    m_vMemoryBarHeight = vHeight;
}

// ---- values ----

size_t CGUIProfiler::GetMemoryUsed() const
{
    return uB_GetUsedMemory();
}

size_t CGUIProfiler::GetMemoryMax() const
{
    return uB_GetUsedMemoryMax();
}

size_t CGUIProfiler::GetMemoryLargestBlock() const
{
    return uB_GetUsedMemoryLargestBlock();
}

void CGUIProfiler::ClearMemoryMax()
{
    uB_ClearUsedMemoryMax();
}

void CGUIProfiler::ClearMemoryLargestBlock()
{
    uB_ClearUsedMemoryLargestBlock();
}

uB_UInt CGUIProfiler::GetFPS(const FPSCounterID& eID) const
{
    const CGUIFramerateCounter* pkCounter = GetCounter(eID);
    // An unknown ID gives a rate of 0 rather than an error.
    return pkCounter != nullptr ? pkCounter->m_uiFPS : 0;
}

// ---- main-loop hooks ----

void CGUIProfiler::BeginLoop()
{
    // Expected order per pass: BeginLoop, then BeginProcess, then EndLoop, which turns the two
    // timestamps into a CPU share.
    if (m_bActive)
        m_tLoopBegin = GetTicks();
}

void CGUIProfiler::BeginProcess()
{
    if (m_bActive)
        m_tProcessBegin = GetTicks();
}

void CGUIProfiler::EndLoop()
{
    if (!m_bActive || !m_bCPUProfilingActive)
        return;
    const uB_Time64 tNow = GetTicks();
    const unsigned long long ullProcess = (tNow - m_tProcessBegin).Value();
    const unsigned long long ullPass = (tNow - m_tLoopBegin).Value();
    // The process begins within the pass, so the pass is never shorter.
    if (ullProcess > 0 && ullPass >= ullProcess)
        m_uiCPUUsage = static_cast<uB_UInt>((ullProcess * 100 + ullPass - 1) / ullPass);
}

// ---- redraw hooks ----

void CGUIProfiler::StartRedraw()
{
    if (m_bActive && m_bGraphicsProfilingActive)
        m_uiStartRedraw = GetTicks().m_uiLow;
}

void CGUIProfiler::EndRedraw()
{
    if (m_bActive && m_bGraphicsProfilingActive)
        m_uiDurationRedraw = (GetTicks().m_uiLow - m_uiStartRedraw) / 1000;
}

void CGUIProfiler::StartRefresh()
{
    if (m_bActive && m_bGraphicsProfilingActive)
        m_uiStartRefresh = GetTicks().m_uiLow;
}

void CGUIProfiler::EndRefresh()
{
    if (m_bActive && m_bGraphicsProfilingActive)
        m_uiDurationRefresh = (GetTicks().m_uiLow - m_uiStartRefresh) / 1000;
}

void CGUIProfiler::StartMeasurementFPS()
{
    if (m_bActive && m_bFPSActive)
        StartMeasurement(DEFAULT_FPS);
}

void CGUIProfiler::EndMeasurementFPS()
{
    if (!m_bActive || !m_bFPSActive)
        return;
    // DEFAULT_FPS covers only the span since StartMeasurementFPS, while DEFAULT_ABS_FPS restarts
    // right after each calculation, so it covers the full frame-to-frame period.
    StopMeasurement(DEFAULT_FPS);
    CountFrame(DEFAULT_FPS);
    StopMeasurement(DEFAULT_ABS_FPS);
    CountFrame(DEFAULT_ABS_FPS);
    CalculateFPS();
    StartMeasurement(DEFAULT_ABS_FPS);
}

// ---- frame-rate counters ----

CGUIProfiler::FPSCounterID CGUIProfiler::AddCounter(const uB_String& kPrefix)
{
    // The list owns the counter, and the destructor deletes it.
    m_kCounterList.AddAtEnd(new CGUIFramerateCounter(kPrefix));
    // Counters are never removed, so each ID returned here stays valid for the profiler's
    // lifetime.
    ++m_eLastCounterID;
    if (m_bFPSActive)
    {
        ++m_uiLineCount;
        m_bRectChanged = true;
    }
    return m_eLastCounterID;
}

CGUIProfiler::CGUIFramerateCounter* CGUIProfiler::GetCounter(const FPSCounterID& eID) const
{
    // Negative IDs are rejected; the others are found by walking the list to that position.
    if (eID < 0)
        return nullptr;
    FPSCounterID eIndex = 0;
    for (uB_TIterator<CGUIFramerateCounter*> kIter = m_kCounterList.GetBegin(); kIter.IsValid(); ++kIter, ++eIndex)
    {
        if (eIndex == eID)
            return *kIter;
    }
    return nullptr;
}

void CGUIProfiler::StartMeasurement(const FPSCounterID& eID)
{
    CGUIFramerateCounter* pkCounter = GetCounter(eID);
    if (pkCounter == nullptr)
    {
        GUI_LOG_DEBUG(uB_String("CGUIProfiler::StartMeasurement: There is no Counter with ID: ") + uB_String(eID) + "\n");
        return;
    }
    pkCounter->m_kStartTime = GetTicks();
}

void CGUIProfiler::StopMeasurement(const FPSCounterID& eID)
{
    CGUIFramerateCounter* pkCounter = GetCounter(eID);
    if (pkCounter == nullptr)
    {
        GUI_LOG_DEBUG(uB_String("CGUIProfiler::StopMeasurement: There is no Counter with ID: ") + uB_String(eID) + "\n");
        return;
    }
    // Time accumulates over several measurements until CalculateFPS uses it and resets it.
    pkCounter->m_kDeltaTime = pkCounter->m_kDeltaTime + (GetTicks() - pkCounter->m_kStartTime);
}

void CGUIProfiler::CountFrame(const FPSCounterID& eID)
{
    CGUIFramerateCounter* pkCounter = GetCounter(eID);
    if (pkCounter == nullptr)
    {
        GUI_LOG_DEBUG(uB_String("CGUIProfiler::CountFrame: There is no Counter with ID: ") + uB_String(eID) + "\n");
        return;
    }
    ++pkCounter->m_uiFrames;
}

void CGUIProfiler::CalculateFPS()
{
    const uB_Time64 tNow = GetTicks();
    // Rates are recalculated at most once every 200 ms; frames and time keep accumulating in
    // between.
    if ((tNow - m_kInternalTimer).Value() < cullFPSCalculationInterval)
        return;
    m_kInternalTimer = tNow;
    for (uB_TIterator<CGUIFramerateCounter*> kIter = m_kCounterList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        CGUIFramerateCounter& rkCounter = **kIter;
        const unsigned long long ullMs = rkCounter.m_kDeltaTime.Value() / 1000;
        // Less than a millisecond says nothing: the previous rate stays.
        if (ullMs < 1)
            continue;
        // For example, 30 frames over 500 ms gives 30 * 1000 / 500 = 60 frames per second, limited
        // to 9999.
        unsigned long long ullFPS = static_cast<unsigned long long>(rkCounter.m_uiFrames) * 1000 / ullMs;
        if (ullFPS > cuiMaxFPS)
            ullFPS = cuiMaxFPS;
        rkCounter.m_uiFPS = static_cast<uB_UInt>(ullFPS);
        rkCounter.m_kFPSText = rkCounter.m_kFPSTextPrefix + uB_String(rkCounter.m_uiFPS);
        rkCounter.m_uiFrames = 0;
        rkCounter.m_kDeltaTime = uB_Time64();
    }
}

// ---- update ----

void CGUIProfiler::DoAnimate(const uB_Value&)
{
    // Timer callback; the elapsed-time argument is not used.
    Update();
    if (m_bConsoleActive)
        ConsoleOutput();
}

uB_Value CGUIProfiler::BarOffset(size_t tValue) const
{
    // Maps a byte count onto the bar's width: 256 of 1024 available bytes on an 800-unit bar gives
    // 200. Callers first check that the available memory is non-zero.
    return static_cast<uB_Value>(tValue) / static_cast<uB_Value>(uB_GetAvailableMemory()) * m_vMemoryBarWidth;
}

void CGUIProfiler::Update()
{
    if (!m_bActive)
        return;
    // The rectangle is recalculated even while the display is off, as long as profiling is active.
    if (m_bRectChanged)
    {
        m_bRectChanged = false;
        CalcBackRectangle();
    }
    if (!m_bDisplayActive)
        return;

    if (m_bRuntimeActive)
    {
        // The run time is shown as hours:minutes:seconds: 3,725,000 ms gives 1 hour and 125
        // remaining seconds, shown as "Time: 1:02:05".
        const unsigned long long ullMs = (GetTicks() - m_tStartTime).Value() / 1000;
        const unsigned long long ullHours = ullMs / 3600000;
        const uB_UInt uiRestSeconds = static_cast<uB_UInt>((ullMs % 3600000) / 1000);
        m_kTimeRuntime = uB_String("Time: ") + uB_String(static_cast<uB_UInt>(ullHours)) + ":" +
                         TwoDigits(uiRestSeconds / 60) + ":" + TwoDigits(uiRestSeconds % 60);
    }
    // Text is rebuilt only when the value changes; because both values start at 0, the CPU text
    // stays empty until the first non-zero reading.
    if (m_bCPUProfilingActive && m_uiCPUUsage != m_uiLastCPUUsage)
    {
        m_uiLastCPUUsage = m_uiCPUUsage;
        m_kCPUUsage = uB_String("CPU: ") + uB_String(m_uiCPUUsage) + "%";
    }
    if (m_bGraphicsProfilingActive)
    {
        if (m_uiDurationRedraw != m_uiLastRedraw)
        {
            m_uiLastRedraw = m_uiDurationRedraw;
            m_kTimeRedraw = uB_String("DRW: ") + uB_String(m_uiDurationRedraw) + "ms";
        }
        if (m_uiDurationRefresh != m_uiLastRefresh)
        {
            m_uiLastRefresh = m_uiDurationRefresh;
            m_kTimeRefresh = uB_String("RFR: ") + uB_String(m_uiDurationRefresh) + "ms";
        }
    }
    if (m_bObjectCountActive)
    {
        // Counts every object below the CGUI root, or 0 while no root exists.
        m_uiObjectCount = CGUI::IsCreated() ? CountObjects(CGUI::GetInstance()) : 0;
        m_kObjectCount = uB_String(m_uiObjectCount);
    }
    if (m_bMemoryProfilingActive)
    {
        const size_t tUsed = uB_GetUsedMemory();
        const uB_Bool bUsedChanged = tUsed != m_tMemoryUsed;
        if (bUsedChanged)
        {
            m_tMemoryUsed = tUsed;
            m_kMemoryUsed = uB_String("Used: ") + Unsigned32(tUsed);
        }
        const size_t tMax = uB_GetUsedMemoryMax();
        if (tMax != m_tMemoryUsedMax)
        {
            m_tMemoryUsedMax = tMax;
            m_kMemoryMax = uB_String("Max: ") + Unsigned32(tMax);
        }
        const size_t tLargest = uB_GetUsedMemoryLargestBlock();
        if (tLargest != m_tMemoryUsedLargestBlock)
        {
            m_tMemoryUsedLargestBlock = tLargest;
            m_kMemoryLargestBlock = uB_String("LBlk: ") + Unsigned32(tLargest);
        }
        const size_t tAllocs = uB_GetNumAllocs();
        if (tAllocs != m_tMemoryNumAllocs)
        {
            m_tMemoryNumAllocs = tAllocs;
            m_kMemoryNumAllocs = uB_String("Num: ") + Unsigned32(tAllocs);
        }
        // Bar positions are computed only when the available memory is known, because BarOffset
        // divides by it.
        if (uB_GetAvailableMemory() != 0)
        {
            if (bUsedChanged)
                m_vMemoryUsageCurrent = BarOffset(m_tMemoryUsed);
            m_vMemoryUsageMax = BarOffset(m_tMemoryUsedMax);
            m_vMemoryUsageWarning = BarOffset(m_tMemoryUsageWarning);
            m_vMemoryUsageAlert = BarOffset(m_tMemoryUsageAlert);
        }
    }

    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Invalidating the text block and the bar makes the next redraw call Draw with the new values.
    rkGfx.InvalidateRect(m_kBackRect);
    if (m_bMemoryUsageBarActive)
        rkGfx.InvalidateRect(m_vMemoryBarPosX, m_vMemoryBarPosY, m_vMemoryBarPosX + m_vMemoryBarWidth,
                             m_vMemoryBarPosY + m_vMemoryBarHeight);
}

void CGUIProfiler::CalcBackRectangle()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Both the old and the new rectangle are invalidated, so a shrinking block also gets the area
    // it leaves redrawn.
    rkGfx.InvalidateRect(m_kBackRect);
    // The width comes from a fixed sample line and the line height from the current font, so the
    // block does not resize as values change.
    const uB_String kSample("XXXX: XXXXXXXXXX");
    uB_Value vTextWidth = 0.0f;
    uB_Value vTextHeight = 0.0f;
    rkGfx.SetFont(m_eFontID);
    rkGfx.SetFontSpacing(0.0f);
    rkGfx.RequiredSpace(&kSample, vTextWidth, vTextHeight);
    m_vLineHeight = vTextHeight;
    const uB_Value vLines = static_cast<uB_Value>(m_uiLineCount);
    // The height is the line count times the line height; with 7 lines of 12 units the block is 84
    // units tall.
    m_kBackRect.Assign(m_vPosX, m_vPosY, m_vPosX + vTextWidth + vLines, m_vPosY + vLines * m_vLineHeight);
    rkGfx.InvalidateRect(m_kBackRect);
}

void CGUIProfiler::ConsoleOutput()
{
    // The console line joins the active sections with " | " and reuses the strings last built by
    // Update.
    if (!m_bActive || !m_bConsoleActive)
        return;
    uB_String kLine;
    if (m_bCPUProfilingActive)
        kLine = kLine + m_kCPUUsage + " | ";
    if (m_bMemoryProfilingActive)
    {
        // Alert is tested before warning; with both thresholds left at 0, any non-zero usage
        // reports ALERT.
        if (m_tMemoryUsed > m_tMemoryUsageAlert)
            kLine = kLine + "ALERT ";
        else if (m_tMemoryUsed > m_tMemoryUsageWarning)
            kLine = kLine + "WARNING ";
        kLine = kLine + m_kMemoryUsed + " " + m_kMemoryMax + " " + m_kMemoryLargestBlock + " " + m_kMemoryNumAllocs +
                " | ";
    }
    if (m_bGraphicsProfilingActive)
        kLine = kLine + m_kTimeRedraw + " " + m_kTimeRefresh + " | ";
    if (m_bFPSActive)
    {
        for (uB_TIterator<CGUIFramerateCounter*> kIter = m_kCounterList.GetBegin(); kIter.IsValid(); ++kIter)
            kLine = kLine + (*kIter)->m_kFPSText + " | ";
    }
    GUI_LOG_INFO(uB_String("GUIProfiler: ") + kLine + "\n");
}

// ---- drawing ----

void CGUIProfiler::DisplayInvalidation(const CGUIRect& kRect)
{
    if (!m_bActive || !m_bInvalidationActive)
        return;
    // The index is advanced before use, so the first outline takes the second colour.
    m_uiInvalidationColorIndex = (m_uiInvalidationColorIndex + 1) % 8;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kSavedClip;
    // The clip is narrowed to the invalidated rectangle and restored afterwards, together with the
    // line width, so other drawing is not affected.
    rkGfx.GetCliprect(kSavedClip);
    rkGfx.SetCliprect(kRect);
    rkGfx.SetForegroundColor(caiInvalidationColors[m_uiInvalidationColorIndex]);
    const uB_Value vOldWidth = rkGfx.SetLineWidth(1.0f);
    rkGfx.Rect(kRect);
    rkGfx.Line(kRect);
    rkGfx.SetLineWidth(vOldWidth);
    rkGfx.SetCliprect(kSavedClip);
}

void CGUIProfiler::Draw()
{
    // Nothing is drawn when profiling or the display is off, or when m_kBackRect fails
    // IsComprehensive.
    if (!m_bActive || !m_bDisplayActive || !m_kBackRect.IsComprehensive())
        return;
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIRect kSavedClip;
    rkGfx.GetCliprect(kSavedClip);
    rkGfx.SetCliprect(m_kBackRect);
    rkGfx.SetForegroundColor(m_uiBackColor);
    rkGfx.FilledRect(m_kBackRect);

    rkGfx.SetFont(m_eFontID);
    rkGfx.SetFontSpacing(0.0f);
    rkGfx.SetForegroundColor(m_uiTextColor);
    const uB_Value vX = m_vPosX + 2.0f;
    uB_Value vY = m_vPosY;
    // Each write moves down one line height. The order of sections here must match the line counts
    // given to ChangeLines, or the text would run past the back rectangle.
    auto kWrite = [&rkGfx, &vX, &vY, this](const uB_String& kText) {
        rkGfx.Text(vX, vY, &kText);
        vY += m_vLineHeight;
    };
    if (m_bRuntimeActive)
        kWrite(m_kTimeRuntime);
    if (m_bObjectCountActive)
        kWrite(m_kObjectCount);
    if (m_bCPUProfilingActive)
        kWrite(m_kCPUUsage);
    if (m_bMemoryProfilingActive)
    {
        kWrite(m_kMemoryUsed);
        kWrite(m_kMemoryMax);
        kWrite(m_kMemoryLargestBlock);
        kWrite(m_kMemoryNumAllocs);
    }
    if (m_bGraphicsProfilingActive)
    {
        kWrite(m_kTimeRedraw);
        kWrite(m_kTimeRefresh);
    }
    if (m_bFPSActive)
    {
        for (uB_TIterator<CGUIFramerateCounter*> kIter = m_kCounterList.GetBegin(); kIter.IsValid(); ++kIter)
            kWrite((*kIter)->m_kFPSText);
    }

    // The bar is drawn only on this path, so it needs the display switched on. It sets its own
    // clip, and the saved clip is restored afterwards.
    DrawMemoryBar(rkGfx);
    rkGfx.SetCliprect(kSavedClip);
}

void CGUIProfiler::DrawMemoryBar(CGfxWrap& rkGfx)
{
    if (!m_bMemoryUsageBarActive || uB_GetAvailableMemory() == 0)
        return;
    const uB_Value vLeft = m_vMemoryBarPosX;
    const uB_Value vTop = m_vMemoryBarPosY;
    const uB_Value vBottom = m_vMemoryBarPosY + m_vMemoryBarHeight;
    rkGfx.SetCliprect(CGUIRect(vLeft, vTop, vLeft + m_vMemoryBarWidth, vBottom));

    // Usage above the alert threshold is drawn red, usage at or below the warning threshold green,
    // and anything in between amber.
    if (m_tMemoryUsed > m_tMemoryUsageAlert)
        rkGfx.SetForegroundColor(255, 17, 17, 255);
    else if (m_tMemoryUsed <= m_tMemoryUsageWarning)
        rkGfx.SetForegroundColor(17, 204, 17, 255);
    else
        rkGfx.SetForegroundColor(255, 204, 68, 255);
    rkGfx.FilledRect(CGUIRect(vLeft, vTop, vLeft + m_vMemoryUsageCurrent, vBottom));

    uB_Value vEnd = m_vMemoryUsageCurrent;
    // When the recorded peak exceeds current usage, the segment between them is drawn blue; the
    // rest of the bar up to its full width is grey.
    if (m_vMemoryUsageMax > m_vMemoryUsageCurrent)
    {
        rkGfx.SetForegroundColor(17, 17, 204, 255);
        rkGfx.FilledRect(CGUIRect(vLeft + m_vMemoryUsageCurrent, vTop, vLeft + m_vMemoryUsageMax, vBottom));
        vEnd = m_vMemoryUsageMax;
    }
    rkGfx.SetForegroundColor(136, 136, 136, 255);
    rkGfx.FilledRect(CGUIRect(vLeft + vEnd, vTop, vLeft + m_vMemoryBarWidth, vBottom));

    // A threshold marker is drawn only when its threshold is set and usage has not yet reached it.
    if (m_tMemoryUsageWarning != 0 && m_tMemoryUsed < m_tMemoryUsageWarning)
    {
        rkGfx.SetForegroundColor(255, 204, 68, 255);
        rkGfx.Line(CGUIRect(vLeft + m_vMemoryUsageWarning, vTop, vLeft + m_vMemoryUsageWarning, vBottom));
    }
    if (m_tMemoryUsageAlert != 0 && m_tMemoryUsed < m_tMemoryUsageAlert)
    {
        rkGfx.SetForegroundColor(255, 17, 17, 255);
        rkGfx.Line(CGUIRect(vLeft + m_vMemoryUsageAlert, vTop, vLeft + m_vMemoryUsageAlert, vBottom));
    }
}
