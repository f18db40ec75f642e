// The command handler under threads: commands handed in from several threads while the main thread runs its passes.
#include "Command/CommandTestSupport.h"
#include "CountingInputMedia.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
class GUICommandHandlerThreadTest : public CCommandFixture
{
};
}  // namespace

// No command is lost or run twice, whatever the interleaving; each Execute of a running GUI
// wakes the main loop. Some commands re-queue a further one from their Do on the main thread,
// and some threads remove commands of their own again, so the queue lock is contended from
// every side.
TEST_F(GUICommandHandlerThreadTest, ExecuteFromThreadsWhileProcessRunsLosesNothing)
{
    const int ciThreads = 4;
    const int ciPerThread = 300;
    CCountingInputMedia* pkMedia = new CCountingInputMedia();
    CGUIComponentManager::GetInstance().SetInputMedia(pkMedia);
    CGUI::ms_bRunning = true;
    Commands();  // created on the main thread before the others use it

    std::atomic<int> iRemoved(0);
    std::atomic<int> iDone(0);
    std::atomic<bool> bGo(false);
    std::vector<std::thread> akThreads;
    for (int t = 0; t < ciThreads; ++t)
        akThreads.emplace_back([t, &bGo, &iRemoved, &iDone] {
            while (!bGo)
                std::this_thread::yield();
            for (int i = 0; i < ciPerThread; ++i)
            {
                const std::string kName = std::to_string(t) + ":" + std::to_string(i);
                CTestCmd* pk = Cmd(kName, static_cast<uB_UInt>(i % 3), static_cast<uB_UInt>(i % 2));
                if (i % 10 == 0)
                    pk->m_kAction = [kName](CTestCmd&) { Commands().Execute(CGUICommandPtr(Cmd(kName + " follow-up"))); };
                CGUICommandPtr pkCommand(pk);
                EXPECT_TRUE(Commands().Execute(pkCommand));
                // Withdrawn again at once: it may have run already, or it never will.
                if (i % 50 == 7)
                {
                    Commands().RemoveCommand(pkCommand);
                    ++iRemoved;
                }
            }
            ++iDone;
        });
    bGo = true;
    uB_UInt uiNow = 0;
    // Passes go on for as long as any thread still hands commands in.
    for (int iPass = 0; iDone < ciThreads || iPass < 50; ++iPass)
    {
        PassAt(++uiNow);
        Commands().GetIdleTime();
    }
    for (std::thread& rk : akThreads)
        rk.join();
    CGUI::ms_bRunning = false;
    while (Commands().GetIdleTime() < 1000u)
        PassAt(++uiNow);

    std::multiset<std::string> akRan;
    for (const std::string& k : Ran())
        akRan.insert(k);
    for (int t = 0; t < ciThreads; ++t)
        for (int i = 0; i < ciPerThread; ++i)
        {
            const std::string kName = std::to_string(t) + ":" + std::to_string(i);
            const size_t tRuns = akRan.count(kName);
            if (i % 50 == 7)
            {
                EXPECT_LE(tRuns, 1u) << kName;
            }
            else
            {
                EXPECT_EQ(tRuns, 1u) << kName;
            }
            if (i % 10 == 0)
            {
                EXPECT_EQ(akRan.count(kName + " follow-up"), tRuns) << kName;
            }
        }
    EXPECT_EQ(iRemoved.load(), ciThreads * (ciPerThread / 50));
    // Follow-ups queued while the flag was still set wake it too.
    EXPECT_GE(pkMedia->m_iStopIdle.load(), ciThreads * ciPerThread) << "every Execute of a running GUI wakes the loop";
    CGUIComponentManager::GetInstance().DeleteInputMedia();
}
