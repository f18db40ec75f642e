// Test helpers for transitions: a fixture whose clock the test moves step by step, and a transition that records its calls.
#ifndef TRANSITIONTESTSUPPORT_H
#define TRANSITIONTESTSUPPORT_H

#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUITimer.h"
#include "TraceCapture.h"
#include "Transition/GUITransitionBase.h"
#include "TreeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The object tree's fixture (recording graphics wrapper, a 400 x 300 root, a clock the test sets)
// with the trace captured. Tick moves the clock and runs the timer, then makes the new geometry
// visible, as one pass of the main loop does.
class CTransitionFixture : public CTreeFixture
{
protected:
    void Tick(uB_UInt uiMs)
    {
        m_pkTimer->m_uiNow += uiMs;
        CGUIComponentManager::GetInstance().GetTimer().Process();
        Refresh();
    }
    // Ticks of uiMs until the transition is no longer animated by the timer; the number of ticks.
    // Never more than uiMax, so that a transition that does not end cannot hang the test.
    int TickToEnd(const CGUIAnimatable* pkTransition, uB_UInt uiMs, int iMax = 100000)
    {
        int i = 0;
        while (i < iMax && CGUIComponentManager::GetInstance().GetTimer().IsAnimating(pkTransition))
        {
            Tick(uiMs);
            ++i;
        }
        return i;
    }
    static bool InputOff() { return CGUIComponentManager::GetInstance().GetEventHandler().GetDisableEventHandling(); }
    static CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    size_t LogCount(const std::string& kLine) const
    {
        size_t n = 0;
        for (const std::string& s : m_kTrace.Lines())
            n += s.find(kLine) != std::string::npos ? 1 : 0;
        return n;
    }

    CTraceCapture m_kTrace;
};

// Records "Init", "Update(p)" and "End" with what the test's hooks add; counts live instances.
class CRecordingTransition : public CGUITransitionBase
{
public:
    CRecordingTransition(uB_UInt uiTime, uB_Bool bAutoDelete, int* piLive = nullptr)
        : CGUITransitionBase(uiTime, bAutoDelete), m_piLive(piLive)
    {
        if (m_piLive != nullptr)
            ++*m_piLive;
    }
    ~CRecordingTransition() override
    {
        if (m_piLive != nullptr)
            --*m_piLive;
    }
    void InitTransition() override { Note("Init"); }
    void EndTransition() override { Note("End"); }
    void UpdateTransition(uB_Value vProgress) override
    {
        m_avProgress.push_back(vProgress);
        Note("Update");
    }
    using CGUITransitionBase::SetFrameRate;

    std::vector<uB_Value> m_avProgress;
    std::vector<std::string> m_akCalls;
    // Runs inside each call with its name, to look at the state there.
    std::function<void(const std::string&)> m_kHook;

private:
    void Note(const std::string& k)
    {
        m_akCalls.push_back(k);
        if (m_kHook)
            m_kHook(k);
    }
    int* m_piLive;
};

#endif
