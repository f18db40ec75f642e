// Test helpers for the demo program: the framework's services around a demo root object on a
// memory screen, with a manual clock and an input media that waits for nothing.
#ifndef DEMOTESTSUPPORT_H
#define DEMOTESTSUPPORT_H

#include "Configurator.h"
#include "FntWrapFreeType.h"
#include "FootlightGUI.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIMouseEvent.h"
#include "GUIProfiler.h"
#include "GUIResourceFileHandler.h"
#include "LoopTestSupport.h"
#include "MemoryScreenSupport.h"
#include "TempDir.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <string>

inline uB_String Str(const std::string& k) { return uB_String(k.c_str()); }

// A test name from a row's text: letters and digits kept, the rest dropped.
inline std::string RowName(const std::string& kText)
{
    std::string k;
    for (char c : kText)
        if (std::isalnum(static_cast<unsigned char>(c)))
            k += c;
        else if (c == '-')
            k += "Minus";
    return k.empty() ? "Empty" : k;
}


inline void WriteText(const std::string& kPath, const std::string& kText)
{
    std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    kOut << kText;
}

// Runs in another working directory while it lives, as the demo runs in its data folder.
class CWorkingDir
{
public:
    explicit CWorkingDir(const std::string& kDir)
    {
        m_bOld = getcwd(m_acOld, sizeof(m_acOld)) != nullptr;
        m_bChanged = chdir(kDir.c_str()) == 0;
    }
    ~CWorkingDir()
    {
        if (m_bOld && m_bChanged && chdir(m_acOld) != 0)
            ADD_FAILURE() << "could not return to " << m_acOld;
    }
    bool Changed() const { return m_bChanged; }

private:
    char m_acOld[4096];
    bool m_bOld;
    bool m_bChanged;
};

// The framework's services fresh for every test: a manual clock, an 800 x 480 memory screen
// with the software wrapper, FreeType, and an input media that hands out only what the test
// queues. The root object is the test's.
class CDemoFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
        CGUIProfiler::DeleteInstance();
        rk.DeleteInstances();
        m_pkTimer = new CScriptedTimer();  // registers itself
        m_pkScreen.reset(new CMemoryScreen(800, 480, 0xFF000000));
        m_pkMedia = new CScriptedInputMedia();
        // The demo root wraps the registered media in the recording and playback input, whose
        // wait runs on the manual clock: the wrapped media ends that wait too (the wrapper's own
        // flag; its StopIdle passes on to the wrapped media), so that no pass waits for ever.
        m_pkMedia->m_kOnWait = [] {
            CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
            if (rkManager.HasInputMedia())
                rkManager.GetInputMedia().CGUIInputMedia::StopIdle();
        };
        rk.SetInputMedia(m_pkMedia);
        ASSERT_TRUE(CFntWrapFreeType::CreateInstance(0x100000, 10, 10));
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        NFootlight::CFootlightGUI::SetConfigurator(nullptr);
        CGUIInputMedia::DeleteInstance();
        CFntWrap::DeleteInstance();
        CGUIProfiler::DeleteInstance();
        CGfxEnv::DeleteInstance();  // one a test registered; the memory screen's own is not
        m_pkScreen.reset();
        CGUIComponentManager::GetInstance().DeleteInstances();
    }

    // A press and release at the point, through the event handler.
    void Click(int iX, int iY)
    {
        CGUIEventHandler& rkEvents = CGUIComponentManager::GetInstance().GetEventHandler();
        CGUIMouseEvent kDown(ET_LBUTTONDOWN, iX, iY, true, false, 0, 0);
        rkEvents.HandleEvent(&kDown);
        CGUIMouseEvent kUp(ET_LBUTTONUP, iX, iY, false, false, 0, 0);
        rkEvents.HandleEvent(&kUp);
    }
    // Main-loop passes, the clock moved on by uiStep ms before each.
    void Run(uB_UInt uiMilliseconds, uB_UInt uiStep = 20)
    {
        for (uB_UInt uiDone = 0; uiDone < uiMilliseconds; uiDone += uiStep)
        {
            m_pkTimer->m_uiNow += uiStep;
            CGUI::GetInstance().RunOnce();
        }
        CGUI::GetInstance().RunOnce();
    }

    CScriptedTimer* m_pkTimer = nullptr;
    CScriptedInputMedia* m_pkMedia = nullptr;
    std::unique_ptr<CMemoryScreen> m_pkScreen;
    std::unique_ptr<CGUI> m_pkRoot;
};

#endif
