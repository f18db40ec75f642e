// Tests of the trace: line format, activation, destinations and the lock that drops instead of waiting.
#include "../TraceCapture.h"
#include "GUITrace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace
{
CGUITrace& Trace()
{
    return CGUIComponentManager::GetInstance().GetTrace();
}

uB_String U(const char* pc)
{
    return uB_String(pc, 0, eUTF8);
}

// Runs a test in a fresh temporary directory, so that "Footlight.log" lands there.
class CTraceDir
{
public:
    CTraceDir()
    {
        char acTemplate[] = "/tmp/traceXXXXXX";
        m_kPath = mkdtemp(acTemplate);
        char acOld[4096];
        m_kOld = getcwd(acOld, sizeof(acOld));
        EXPECT_EQ(chdir(m_kPath.c_str()), 0);
    }
    ~CTraceDir()
    {
        EXPECT_EQ(chdir(m_kOld.c_str()), 0);
        std::string kCommand = "rm -rf '" + m_kPath + "'";
        EXPECT_EQ(std::system(kCommand.c_str()), 0);
    }

private:
    std::string m_kPath;
    std::string m_kOld;
};

std::string ReadFile(const char* pcName)
{
    std::ifstream kIn(pcName, std::ios::binary);
    std::stringstream kBuffer;
    kBuffer << kIn.rdbuf();
    return kBuffer.str();
}

// Each test starts with a new trace without destinations.
class GUITraceTest : public ::testing::Test
{
protected:
    void SetUp() override { CGUITrace::DeleteInstance(); }
    void TearDown() override { CGUITrace::DeleteInstance(); }
};
}  // namespace

TEST_F(GUITraceTest, LineFormat)
{
    struct Case
    {
        const char *pcPrefix, *pcMessage, *pcFile, *pcLine, *pcExpected;
    };
    const Case akCases[] = {
        {"ERROR: ", "x\n", "a.cpp", "12", "a.cpp(12): ERROR: x\n"},
        {"WARNING: ", "y\n", "", "", "WARNING: y\n"},
        {"INFO: ", "i\n", "", "", "INFO: i\n"},
        {"DEBUG: ", "d\n", "", "", "DEBUG: d\n"},
        {"ERROR: ", "no line\n", "a.cpp", "", "ERROR: no line\n"},
        {"ERROR: ", "no file\n", "", "12", "ERROR: no file\n"},
        {"", "", "", "", ""},
    };
    CTraceCapture kCapture;
    for (const Case& k : akCases)
    {
        kCapture.Clear();
        Trace().Log(U(k.pcPrefix), U(k.pcMessage), U(k.pcFile), U(k.pcLine));
        EXPECT_EQ(kCapture.Lines(), std::vector<std::string>{k.pcExpected}) << k.pcExpected;
    }
}

TEST_F(GUITraceTest, CallSiteHelpersPutTheSourceLocationOnErrorsOnly)
{
    CTraceCapture kCapture;
    const int iLine = __LINE__ + 1;
    GUI_LOG_ERROR("E\n");
    GUI_LOG_WARNING("W\n");
    GUI_LOG_INFO("I\n");
    GUI_LOG_DEBUG("D\n");
    const std::vector<std::string> akExpected = {std::string(__FILE__) + "(" + std::to_string(iLine) + "): ERROR: E\n",
                                                 "WARNING: W\n", "INFO: I\n", "DEBUG: D\n"};
    EXPECT_EQ(kCapture.Lines(), akExpected);
}

TEST_F(GUITraceTest, SwitchedOffWritesNothing)
{
    CTraceCapture kCapture;
    EXPECT_EQ(Trace().GetTraceActive(), GUITRACE_ACTIVE);
    Trace().SetTraceActive(GUITRACE_NOT_ACTIVE);
    GUI_LOG_INFO("hidden\n");
    EXPECT_TRUE(kCapture.Lines().empty());
    Trace().SetTraceActive(GUITRACE_ACTIVE);
    GUI_LOG_INFO("shown\n");
    EXPECT_EQ(kCapture.Lines(), std::vector<std::string>{"INFO: shown\n"});
}

TEST_F(GUITraceTest, DestinationsWriteInTheOrderOfTheirCreation)
{
    CTraceDir kDir;
    CGUITrace& rkTrace = Trace();
    rkTrace.CreateFileTrace(U("Footlight.log"));
    rkTrace.CreateDebuggerTrace();
    rkTrace.CreateStdOutTrace();
    // Creating one again keeps the first: no second file, no second observer.
    rkTrace.CreateFileTrace(U("Second.log"));
    rkTrace.CreateStdOutTrace();
    EXPECT_NE(access("Footlight.log", F_OK), -1);
    EXPECT_EQ(access("Second.log", F_OK), -1);

    const uB_TListDoubleLinked<CGUIObserver*>& rkObservers = rkTrace.GetObserverList();
    ASSERT_EQ(rkObservers.GetQuantity(), 3u);
    uB_TIterator<CGUIObserver*> kIter = rkObservers.GetBegin();
    EXPECT_NE(dynamic_cast<CGUITrace::CFileTrace*>(*kIter), nullptr);
    ++kIter;
    EXPECT_NE(dynamic_cast<CGUITrace::CDebuggerTrace*>(*kIter), nullptr);
    ++kIter;
    EXPECT_NE(dynamic_cast<CGUITrace::CStdOutTrace*>(*kIter), nullptr);
}

TEST_F(GUITraceTest, FileGetsAsciiAndStandardOutputGetsUtf8)
{
    CTraceDir kDir;
    CGUITrace& rkTrace = Trace();
    rkTrace.CreateFileTrace(U("Footlight.log"));
    rkTrace.CreateDebuggerTrace();
    rkTrace.CreateStdOutTrace();
    testing::internal::CaptureStdout();
    // a-umlaut is Latin-1 and reaches the file as one byte; the euro sign is not and is dropped.
    GUI_LOG_INFO(U("caf\xC3\xA4 \xE2\x82\xAC 5\n"));
    GUI_LOG_WARNING("second\n");
    const std::string kStdOut = testing::internal::GetCapturedStdout();
    CGUITrace::DeleteInstance();  // closes the file

    EXPECT_EQ(kStdOut, "INFO: caf\xC3\xA4 \xE2\x82\xAC 5\nWARNING: second\n");
    EXPECT_EQ(ReadFile("Footlight.log"), "INFO: caf\xE4  5\nWARNING: second\n");
}

TEST_F(GUITraceTest, TheDebuggerChannelWritesNothing)
{
    Trace().CreateDebuggerTrace();
    testing::internal::CaptureStdout();
    GUI_LOG_INFO("quiet\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(GUITraceTest, ALogFileThatCannotBeCreatedDoesNotStopTheOthers)
{
    Trace().CreateFileTrace(U("/nonexistent-dir/Footlight.log"));
    CTraceCapture kCapture;
    GUI_LOG_INFO("still here\n");
    EXPECT_EQ(kCapture.Lines(), std::vector<std::string>{"INFO: still here\n"});
}

// A destination that logs from its own notification loses that line instead of deadlocking.
TEST_F(GUITraceTest, LoggingFromInsideADestinationIsDropped)
{
    class CEcho : public CTraceCapture
    {
    public:
        void OnNotification(const uB_String& kLine) override
        {
            CTraceCapture::OnNotification(kLine);
            GUI_LOG_INFO("echo\n");
        }
    };
    CEcho kEcho;
    GUI_LOG_INFO("original\n");
    EXPECT_EQ(kEcho.Lines(), std::vector<std::string>{"INFO: original\n"});
    GUI_LOG_INFO("next\n");
    EXPECT_EQ(kEcho.Count("next"), 1u) << "the lock was given back";
}

// While one thread is writing a line, a line from another thread is dropped at once.
TEST_F(GUITraceTest, ALineThatMeetsTheHeldLockIsDropped)
{
    class CBlocking : public CTraceCapture
    {
    public:
        void OnNotification(const uB_String& kLine) override
        {
            CTraceCapture::OnNotification(kLine);
            m_bInside = true;
            while (!m_bRelease)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::atomic<bool> m_bInside{false};
        std::atomic<bool> m_bRelease{false};
    };
    CBlocking kBlocking;
    std::thread kWriter([] { GUI_LOG_INFO("writer\n"); });
    while (!kBlocking.m_bInside)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    const auto kStart = std::chrono::steady_clock::now();
    GUI_LOG_INFO("dropped\n");
    const auto kTaken = std::chrono::steady_clock::now() - kStart;
    kBlocking.m_bRelease = true;
    kWriter.join();

    EXPECT_LT(kTaken, std::chrono::milliseconds(200)) << "Log never waits for the lock";
    EXPECT_EQ(kBlocking.Lines(), std::vector<std::string>{"INFO: writer\n"});
    GUI_LOG_INFO("after\n");
    EXPECT_EQ(kBlocking.Count("after"), 1u);
}

TEST_F(GUITraceTest, DeleteInstanceClearsTheSlotAndTheNextUseCreatesANewTrace)
{
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    Trace();
    EXPECT_TRUE(rk.HasTrace());
    CGUITrace::DeleteInstance();
    EXPECT_FALSE(rk.HasTrace());
    CTraceCapture kCapture;  // on a new trace
    GUI_LOG_INFO("new\n");
    EXPECT_EQ(kCapture.Lines(), std::vector<std::string>{"INFO: new\n"});
}
