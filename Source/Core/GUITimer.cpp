// CGUITimer: clock, step mode and the periodic callbacks of animatable objects.
#include "GUITimer.h"

#include "GUIAnimatable.h"
#include "GUIComponentManager.h"
#include "uB_Platform.h"
#include "uB_TSafeIterator.h"

// Creates a timer only when the component manager has none; the constructor hands it to the
// manager, and DeleteInstance removes it through the manager again.
void CGUITimer::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasTimer())
        new CGUITimer();  // registers itself
}

void CGUITimer::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteTimer();
}

// Starts on the real clock; step mode is switched on only through SetStepMode.
CGUITimer::CGUITimer() : m_bStepMode(false), m_uiStepTime(0), m_uiStepDuration(20)
{
    CGUIComponentManager::GetInstance().SetTimer(this);
}

CGUITimer::~CGUITimer()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The manager is cleared only while it still holds this timer, so deleting a timer that has
    // been replaced leaves the newer one registered.
    if (rkManager.HasTimer() && &rkManager.GetTimer() == this)
        rkManager.SetTimer(nullptr);
    m_kAnimationCallbackList.RemoveAll();
}

// In step mode the time stands still at the value taken when step mode began; otherwise it is the
// milliseconds of the 64-bit tick count, cut to uB_UInt.
uB_UInt CGUITimer::GetTime()
{
    if (m_bStepMode)
        return m_uiStepTime;
    return uB_GetMS(uB_GetTicks64());
}

// uiTime is both the first wait and the repeat interval. Registering an animatable that already
// has an entry replaces that entry, so its countdown starts again instead of a second entry being
// added.
void CGUITimer::AddAnimationCallback(uB_UInt uiTime, CGUIAnimatable* pkAnimatable)
{
    CTimerCallback kEntry;
    kEntry.m_uiRestTime = uiTime;
    kEntry.m_uiDuration = uiTime;
    kEntry.m_pkAnimatable = pkAnimatable;
    // The first elapsed time is measured from the moment of registration.
    kEntry.m_uiOldTime = GetTime();

    for (uB_TIterator<CTimerCallback> kIter = m_kAnimationCallbackList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_pkAnimatable == pkAnimatable)
        {
            *kIter = kEntry;  // the countdown starts again
            return;
        }
    }
    m_kAnimationCallbackList.Add(kEntry);
}

void CGUITimer::RemoveAnimationCallback(CGUIAnimatable* pkAnimatable)
{
    // Every entry with this animatable is removed; the safe iterator stays usable after Remove.
    uB_TSafeIterator<CTimerCallback> kIter = m_kAnimationCallbackList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid() && (*kIter).m_pkAnimatable == pkAnimatable)
            m_kAnimationCallbackList.Remove(kIter);
        ++kIter;
    }
}

uB_Bool CGUITimer::IsAnimating(const CGUIAnimatable* pkAnimatable) const
{
    for (uB_TIterator<CTimerCallback> kIter = m_kAnimationCallbackList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_pkAnimatable == pkAnimatable)
            return true;
    }
    return false;
}

// Counts each entry's rest time down by the time since its last visit and fires it once the rest
// is used up. Example: duration 20, rest 5, elapsed 12 gives 20 - 5 + 12 = 27 ms since the last
// call, so DoAnimate gets 1.35 and the rest returns to 20.
void CGUITimer::Process()
{
    uB_TSafeIterator<CTimerCallback> kIter = m_kAnimationCallbackList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
        {
            CTimerCallback& rkEntry = *kIter;
            // Each entry reads the clock itself, so time spent in earlier callbacks of the same
            // pass counts as elapsed for later entries.
            const uB_UInt uiNow = GetTime();
            const uB_UInt uiElapsed = uiNow - rkEntry.m_uiOldTime;  // wraps with the clock
            rkEntry.m_uiOldTime = uiNow;
            if (rkEntry.m_uiRestTime > uiElapsed)
            {
                rkEntry.m_uiRestTime -= uiElapsed;
            }
            else
            {
                // The time since the previous call in intervals: 1.0 on time, more when late.
                uB_Value vTimes = -1.0f;
                // With a zero duration DoAnimate gets -1 and fires on every Process.
                if (rkEntry.m_uiDuration != 0)
                {
                    const uB_UInt uiSinceLastCall = rkEntry.m_uiDuration - rkEntry.m_uiRestTime + uiElapsed;
                    vTimes = static_cast<uB_Value>(uiSinceLastCall) / static_cast<uB_Value>(rkEntry.m_uiDuration);
                }
                // Lateness is not carried over: the next interval starts now.
                rkEntry.m_uiRestTime = rkEntry.m_uiDuration;
                // The callback may remove or re-register its own entry: rkEntry is not used afterwards.
                rkEntry.m_pkAnimatable->DoAnimate(vTimes);
            }
        }
        ++kIter;
    }
}

// The shortest rest time of all entries, capped at 1000: 0 when an entry is due, 1000 when there
// are none.
uB_UInt CGUITimer::GetIdleTime() const
{
    uB_UInt uiIdle = 1000;
    for (uB_TIterator<CTimerCallback> kIter = m_kAnimationCallbackList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter).m_uiRestTime < uiIdle)
            uiIdle = (*kIter).m_uiRestTime;
    }
    return uiIdle;
}

// Leaving step mode switches GetTime back to the real clock, and the next Process counts the time
// passed meanwhile as elapsed.
void CGUITimer::SetStepMode(const uB_Bool& bStepMode)
{
    if (bStepMode == m_bStepMode)
        return;
    if (bStepMode)
        m_uiStepTime = GetTime();
    m_bStepMode = bStepMode;
}
