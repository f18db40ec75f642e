// CGUITimer: the framework clock and scheduler of periodic animation callbacks.
#ifndef GUITIMER_H
#define GUITIMER_H

#include "uB_TListDoubleLinked.h"
#include "uB_Types.h"

class CGUIAnimatable;

// One registered callback.
struct CTimerCallback
{
    CTimerCallback() : m_uiRestTime(0), m_uiDuration(0), m_pkAnimatable(nullptr), m_uiOldTime(0) {}

    uB_UInt m_uiRestTime;  // ms until due
    uB_UInt m_uiDuration;  // the interval in ms; 0 calls back on every pass
    CGUIAnimatable* m_pkAnimatable;  // not owned
    uB_UInt m_uiOldTime;  // GetTime() when the entry was last looked at

    bool operator==(const CTimerCallback& rkOther) const { return m_pkAnimatable == rkOther.m_pkAnimatable; }
};

// Main thread only; no lock.
class CGUITimer
{
public:
    // Creates and registers a timer when the component manager has none.
    static void CreateInstance();
    static void DeleteInstance();

    // Registers itself with the component manager.
    CGUITimer();
    // Clears the component manager's timer slot (when it holds this timer) and drops every entry.
    virtual ~CGUITimer();

    // Milliseconds of the monotonic clock (32 bits, wrapping), or the step time in step mode.
    virtual uB_UInt GetTime();

    // Registers pkAnimatable, or re-registers it with a fresh countdown; one entry per animatable.
    void AddAnimationCallback(uB_UInt uiTime, CGUIAnimatable* pkAnimatable);
    void RemoveAnimationCallback(CGUIAnimatable* pkAnimatable);
    uB_Bool IsAnimating(const CGUIAnimatable* pkAnimatable) const;

    // Calls DoAnimate on every due entry. A callback may add or remove entries, its own included.
    void Process();
    // How long the main loop may wait: the smallest rest time, at most 1000 ms.
    uB_UInt GetIdleTime() const;

    // In step mode time stands still until NextTick adds the step duration.
    void SetStepMode(const uB_Bool& bStepMode);
    uB_Bool GetStepMode() const { return m_bStepMode; }
    void SetStepDuration(const uB_UInt& uiStepDuration) { m_uiStepDuration = uiStepDuration; }
    uB_UInt GetStepDuration() const { return m_uiStepDuration; }
    void NextTick() { m_uiStepTime += m_uiStepDuration; }

private:
    CGUITimer(const CGUITimer&);
    CGUITimer& operator=(const CGUITimer&);

    uB_TListDoubleLinked<CTimerCallback> m_kAnimationCallbackList;
    uB_Bool m_bStepMode;
    uB_UInt m_uiStepTime;
    uB_UInt m_uiStepDuration;
};

#endif
