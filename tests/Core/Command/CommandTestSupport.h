// Test helpers for commands: a logging test command of class ID 1, its factory, a run log and a fixture with a controlled clock.
#ifndef COMMANDTESTSUPPORT_H
#define COMMANDTESTSUPPORT_H

#include "../TreeTestSupport.h"
#include "Command/GUICommand.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// What the test commands did, in order, from any thread.
class CCommandLog
{
public:
    static CCommandLog& Get()
    {
        static CCommandLog s_kLog;
        return s_kLog;
    }
    void Add(const std::string& k)
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        m_akLines.push_back(k);
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> kLock(m_kMutex);
        std::vector<std::string> ak;
        ak.swap(m_akLines);
        return ak;
    }

private:
    std::mutex m_kMutex;
    std::vector<std::string> m_akLines;
};

// A command of the application's class ID 1, streamed with its name. Do logs the name, runs the
// test's action (which may throw, re-time or remove the command) and, while runs are left in
// m_iUnfinishedRuns, leaves the command unfinished. Live() counts the instances.
class CTestCmd : public CGUICommand
{
public:
    static constexpr uB_Int ciClassID = 1;
    static constexpr uB_UInt cuiClassVersion = 2;

    explicit CTestCmd(const std::string& kName = "", uB_UInt uiPriority = 0, uB_UInt uiTime = 0, uB_Bool bFinished = true)
        : CGUICommand(uiPriority, uiTime, bFinished), m_kName(kName)
    {
        SetXMLTag("TestCmd");
        ++Live();
    }
    ~CTestCmd() override { --Live(); }

    static std::atomic<int>& Live()
    {
        static std::atomic<int> s_i(0);
        return s_i;
    }

    void Do() override
    {
        ++m_iRuns;
        CCommandLog::Get().Add(m_kName);
        if (m_iUnfinishedRuns > 0)
            SetToBeFinished(--m_iUnfinishedRuns == 0);
        if (m_kAction)
            m_kAction(*this);
    }

    void WriteToStream(uB_Bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, ciClassID, cuiClassVersion);
        CGUIStreamWriter::GetInstance().WriteString(uB_String(m_kName.c_str(), 0, eUTF8), "Name");
        CGUICommand::WriteToStream(false);
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(cuiClassVersion, 1);
        uB_UTF8* pc = CGUIStreamReader::GetInstance().ReadString("Name").ToUTF8_Alloc();
        m_kName = reinterpret_cast<const char*>(pc);
        delete[] pc;
        CGUICommand::ReadFromStream();
    }

    std::string m_kName;
    std::function<void(CTestCmd&)> m_kAction;
    int m_iUnfinishedRuns = 0;
    int m_iRuns = 0;
};

inline CTestCmd* Cmd(const std::string& kName, uB_UInt uiPriority = 0, uB_UInt uiTime = 0, uB_Bool bFinished = true)
{
    return new CTestCmd(kName, uiPriority, uiTime, bFinished);
}

// Creates the test command for class ID 1 and nothing else.
class CTestCommandFactory : public CGUIFactory
{
public:
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        return eID == CTestCmd::ciClassID ? new CTestCmd() : nullptr;
    }
};

// The object tree's fixture with a fresh command handler whose clock the test sets, the test
// factory in a fresh factory manager and an empty run log. Nothing runs unless the test calls
// Process, as the main loop would.
class CCommandFixture : public CTreeFixture
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        CGUI::ms_bRunning = false;
        CGUICommandHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CTestCommandFactory(), true);
        CCommandLog::Get().Take();
        m_iLiveBefore = CTestCmd::Live();
    }
    void TearDown() override
    {
        CGUI::ms_bRunning = false;
        CGUICommandHandler::DeleteInstance();
        CGUIFactoryManager::DeleteInstance();
        CTreeFixture::TearDown();
        EXPECT_EQ(CTestCmd::Live(), m_iLiveBefore) << "a test command was leaked or freed twice";
    }

    static CGUICommandHandler& Commands() { return CGUIComponentManager::GetInstance().GetCommandHandler(); }
    static std::vector<std::string> Ran() { return CCommandLog::Get().Take(); }
    // One pass of the main loop at the given time.
    void PassAt(uB_UInt uiTime)
    {
        m_pkTimer->m_uiNow = uiTime;
        Commands().Process();
    }

    int m_iLiveBefore = 0;
};

#endif
