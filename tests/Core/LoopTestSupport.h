// Test helpers for the main loop: doubles for each service a pass drives, writing one shared log,
// and a fixture that registers them around a root whose focus request marks event handling.
#ifndef LOOPTESTSUPPORT_H
#define LOOPTESTSUPPORT_H

#include "ComDevice.h"
#include "Command/GUICommand.h"
#include "GUI.h"
#include "GUIAnimatable.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIConnectionHandler.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIInputMedia.h"
#include "GUIProfiler.h"
#include "GUIResourceManager.h"
#include "GUITimer.h"
#include "RecordingGfxWrap.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// The log every double writes into; the data pool's callbacks are plain functions.
inline std::vector<std::string>& LoopLog()
{
    static std::vector<std::string> s_akLog;
    return s_akLog;
}
inline void Note(const std::string& k) { LoopLog().push_back(k); }

// Each wait is one poll: the media logs the time it may wait, hands out the next scripted event
// or ends the wait at once, so no test sleeps.
class CScriptedInputMedia : public CGUIInputMedia
{
public:
    CScriptedInputMedia() : CGUIInputMedia(true, Polling) {}
    void PollEvent() override
    {
        m_auiWaits.push_back(GetIdleTime());
        Note("wait");
        if (m_kOnWait)
            m_kOnWait();
        if (!m_akEvents.empty())
        {
            AddEvent(m_akEvents.front());
            m_akEvents.pop_front();
        }
        else
        {
            CGUIInputMedia::StopIdle();
        }
    }
    ~CScriptedInputMedia() override
    {
        for (CGUIEvent* pk : m_akEvents)
            delete pk;
    }
    std::deque<CGUIEvent*> m_akEvents;
    std::vector<uB_UInt> m_auiWaits;
    std::function<void()> m_kOnWait;
};

// A clock the test moves; it may be told to fail on its next reading.
class CScriptedTimer : public CGUITimer
{
public:
    uB_UInt GetTime() override
    {
        if (m_bThrowOnRead)
        {
            m_bThrowOnRead = false;
            throw std::runtime_error("clock");
        }
        return m_uiNow;
    }
    uB_UInt m_uiNow = 1000;
    bool m_bThrowOnRead = false;
};

// The microsecond clock of the profiler, logged on each reading while m_bLog is set.
class CTestProfiler : public CGUIProfiler
{
public:
    CTestProfiler() { RestartClock(); }
    unsigned long long m_ullNow = 5000000;
    bool m_bLog = false;
    bool m_bThrowOnRead = false;
    using CGUIProfiler::ConsoleOutput;
    using CGUIProfiler::Update;

protected:
    uB_Time64 GetTicks() const override
    {
        if (m_bThrowOnRead)
            throw std::runtime_error("profiler");
        if (m_bLog)
            Note("profiler");
        return uB_Time64(static_cast<uB_UInt>(m_ullNow >> 32), static_cast<uB_UInt>(m_ullNow & 0xFFFFFFFFull));
    }
};

class CRedrawLoggingGfxWrap : public CRecordingGfxWrap
{
public:
    void RedrawGUI() override
    {
        Note("redraw");
        if (m_kOnRedraw)
            m_kOnRedraw();
        CRecordingGfxWrap::RedrawGUI();
    }
    std::function<void()> m_kOnRedraw;
};

class CPrefetchLoggingResourceManager : public CGUIResourceManager
{
public:
    void PrefetchNow() override
    {
        Note("prefetch");
        if (m_kOnPrefetch)
            m_kOnPrefetch();
        CGUIResourceManager::PrefetchNow();
    }
    std::function<void()> m_kOnPrefetch;
};

class CLoggingDevice : public ComDevice
{
public:
    uB_Bool DataReceived(char*, const uB_UInt&) override { return true; }
    uB_Bool Process() override
    {
        Note("connection");
        if (m_kOnProcess)
            m_kOnProcess();
        return true;
    }
    std::function<void()> m_kOnProcess;
};

// Called back by the timer on every pass.
class CLoggingAnimatable : public CGUIAnimatable
{
public:
    void DoAnimate(const uB_Value&) override
    {
        Note("timer");
        if (m_kOnAnimate)
            m_kOnAnimate();
    }
    std::function<void()> m_kOnAnimate;
};

class CLoggingCommand : public CGUICommand
{
public:
    explicit CLoggingCommand(std::function<void()> kAction = nullptr) : m_kAction(kAction) {}
    void Do() override
    {
        Note("command");
        if (m_kAction)
            m_kAction();
    }
    std::function<void()> m_kAction;
};

inline void LoggingNotification(CDataPoolEntry&) { Note("notification"); }

// Nothing in the tree takes the focus, so the event handler asks the root on every pass: that
// request marks where the pass handles its event.
class CLoopRoot : public CGUI
{
public:
    CLoopRoot() : CGUI(0.0f, 0.0f, 400.0f, 300.0f, static_cast<ObjectHandle_t>(1)) {}
    uB_Bool FocusAny() override
    {
        Note("event handling");
        if (m_kOnFocusAny)
            m_kOnFocusAny();
        return CGUI::FocusAny();
    }
    void RequestQuit() override
    {
        Note("quit requested");
        ++m_iQuitRequests;
        m_kQuitThread = std::this_thread::get_id();
        CGUI::RequestQuit();
    }
    std::function<void()> m_kOnFocusAny;
    int m_iQuitRequests = 0;
    std::thread::id m_kQuitThread;
};

// Fresh doubles for every service of the loop around a fresh root. The root's destruction shuts
// the services down (the timer, handlers and resource manager with it).
class CLoopFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        CGUIProfiler::DeleteInstance();
        rk.DeleteInstances();
        LoopLog().clear();
        m_pkTimer = new CScriptedTimer();  // registers itself
        m_pkGfx.reset(new CRedrawLoggingGfxWrap());
        m_pkResources = new CPrefetchLoggingResourceManager();
        rk.SetResourceManager(m_pkResources);
        m_pkMedia.reset(new CScriptedInputMedia());
        rk.SetInputMedia(m_pkMedia.get());
        m_pkProfiler = new CTestProfiler();  // registers itself
        m_pkRoot.reset(new CLoopRoot());
    }
    void TearDown() override
    {
        CGUIProfiler::DeleteInstance();
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().SetInputMedia(nullptr);
        m_pkMedia.reset();
        m_pkGfx.reset();
        LoopLog().clear();
    }

    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> ak;
        ak.swap(LoopLog());
        return ak;
    }

public:  // table cases reach the doubles from outside the test body
    CScriptedTimer* m_pkTimer = nullptr;
    std::unique_ptr<CRedrawLoggingGfxWrap> m_pkGfx;
    CPrefetchLoggingResourceManager* m_pkResources = nullptr;
    std::unique_ptr<CScriptedInputMedia> m_pkMedia;
    CTestProfiler* m_pkProfiler = nullptr;
    std::unique_ptr<CLoopRoot> m_pkRoot;
};

#endif
