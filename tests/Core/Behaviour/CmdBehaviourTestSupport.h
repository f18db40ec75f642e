// Test helpers for the command behaviours: the command fixture with the standard factory and the data pool, and named test commands.
#ifndef CMDBEHAVIOURTESTSUPPORT_H
#define CMDBEHAVIOURTESTSUPPORT_H

#include "../Command/CommandTestSupport.h"
#include "../TraceCapture.h"
#include "Behaviour/GUICmdBehaviour.h"
#include "GUIDataPool.h"
#include "GUIMouseEvent.h"
#include "GUIStandardFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A test command that logs its name when it runs, shared from the start.
inline CGUICommandPtr Named(const std::string& kName) { return CGUICommandPtr(Cmd(kName)); }

// The name of the command, "-" for an empty pointer.
inline std::string NameOf(const CGUICommandPtr& pkCommand)
{
    const CTestCmd* pk = dynamic_cast<const CTestCmd*>(pkCommand.RawPtr());
    return pk != nullptr ? pk->m_kName : (pkCommand ? "?" : "-");
}

// The command fixture with the standard factory behind the test factory and the data pool.
// The tree goes before the handler: objects deleted with it may still queue commands.
class CCmdBehaviourFixture : public CCommandFixture
{
protected:
    void SetUp() override
    {
        CCommandFixture::SetUp();
        Factories().AddUserFactory(new CGUIStandardFactory(), true);
        CGUIDataPool::Init();
    }
    void TearDown() override
    {
        m_pkRoot.reset();
        CGUIDataPool::DeInit();
        CCommandFixture::TearDown();
    }

    static CGUIFactoryManager& Factories() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }

    // A left button pressed at one point and released at another through the event handler; the
    // clock then moves on, so that the next press is no double click.
    void PressAndRelease(int iDownX, int iDownY, int iUpX, int iUpY)
    {
        CGUIMouseEvent kDown(ET_LBUTTONDOWN, iDownX, iDownY, true, false, 0, 0.0f);
        Handler().HandleEvent(&kDown);
        CGUIMouseEvent kUp(ET_LBUTTONUP, iUpX, iUpY, true, false, 0, 0.0f);
        Handler().HandleEvent(&kUp);
        m_pkTimer->m_uiNow += 5000;
    }
    void ClickAt(int iX, int iY) { PressAndRelease(iX, iY, iX, iY); }

    // One pass of the command queue; the names of the commands that ran in it.
    std::vector<std::string> RunQueued()
    {
        Ran();
        Commands().Process();
        return Ran();
    }
};

#endif
