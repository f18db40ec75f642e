// Tests of the connection handler: processing order, duplicates, removal, null devices, ownership.
#include "../../Core/TraceCapture.h"
#include "ComDevice.h"
#include "GUIComponentManager.h"
#include "GUIConnectionHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A test device that appends its name to a shared log each time Process runs, so the log's order
// shows the order in which the handler visits devices; setting m_bThrow makes Process throw an int
// after it has logged.
class CDevice : public ComDevice
{
public:
    // The log is held by reference and must outlive the device, so each test declares its log
    // before its devices.
    CDevice(const std::string& kName, std::vector<std::string>& rkLog) : m_kName(kName), m_rkLog(rkLog) {}
    uB_Bool DataReceived(char*, const uB_UInt&) override { return true; }
    uB_Bool Process() override
    {
        m_rkLog.push_back(m_kName);
        // The throw comes after the push_back, so a throwing device still shows up in the log.
        if (m_bThrow)
            throw 7;
        return true;
    }
    bool m_bThrow = false;

private:
    std::string m_kName;
    std::vector<std::string>& m_rkLog;
};
}  // namespace

TEST(GUIConnectionHandler, DevicesAreProcessedOncePerPassLastAddedFirst)
{
    std::vector<std::string> akLog;
    CGUIConnectionHandler kHandler;
    // A pass over a handler with no devices must call nothing and leave the log empty.
    kHandler.ProcessConnections();
    EXPECT_TRUE(akLog.empty());

    CDevice kA("A", akLog), kB("B", akLog), kC("C", akLog);
    kHandler.AddConnection(&kA);
    kHandler.AddConnection(&kB);
    kHandler.AddConnection(&kC);
    kHandler.ProcessConnections();
    // Added A, B, C and processed once, the log reads C, B, A: one call per device, newest first.
    EXPECT_EQ(akLog, (std::vector<std::string>{"C", "B", "A"}));

    akLog.clear();
    kHandler.RemoveConnection(&kB);
    kHandler.ProcessConnections();
    // Removing the middle device leaves the other two in their previous order.
    EXPECT_EQ(akLog, (std::vector<std::string>{"C", "A"}));
}

TEST(GUIConnectionHandler, ADeviceAddedTwiceIsProcessedTwiceUntilRemovedTwice)
{
    std::vector<std::string> akLog;
    CGUIConnectionHandler kHandler;
    CDevice kA("A", akLog), kOther("X", akLog), kUnknown("U", akLog);
    kHandler.AddConnection(&kA);
    kHandler.AddConnection(&kOther);
    kHandler.AddConnection(&kA);
    // A is added twice, around X, and each round removes one entry for A: the first pass logs A,
    // X, A, the second X, A, the third only X.
    const std::vector<std::vector<std::string>> aakExpected = {{"A", "X", "A"}, {"X", "A"}, {"X"}};
    for (const std::vector<std::string>& akExpected : aakExpected)
    {
        akLog.clear();
        kHandler.ProcessConnections();
        EXPECT_EQ(akLog, akExpected);
        kHandler.RemoveConnection(&kA);
    }
    kHandler.RemoveConnection(&kUnknown);  // ignored silently
    akLog.clear();
    kHandler.ProcessConnections();
    EXPECT_EQ(akLog, std::vector<std::string>{"X"});
}

TEST(GUIConnectionHandler, NullDevicesAreRefusedWithAnError)
{
    CTraceCapture kCapture;
    CGUIConnectionHandler kHandler;
    kHandler.AddConnection(nullptr);
    kHandler.RemoveConnection(nullptr);
    kHandler.ProcessConnections();
    // Each null call must produce exactly one error line, and the trace text must match in full,
    // trailing newline included.
    EXPECT_EQ(kCapture.Count("): ERROR: CGUIConnectionHandler::AddConnection: adding NULL-pointer.\n"), 1u);
    EXPECT_EQ(kCapture.Count("): ERROR: CGUIConnectionHandler::RemoveConnection: removing NULL-pointer.\n"), 1u);
}

TEST(GUIConnectionHandler, AnExceptionLeavesThePass)
{
    std::vector<std::string> akLog;
    CGUIConnectionHandler kHandler;
    CDevice kA("A", akLog), kB("B", akLog);
    kHandler.AddConnection(&kA);
    kHandler.AddConnection(&kB);
    kB.m_bThrow = true;
    // B was added last, so it is visited first and throws; the exception reaches the caller and A
    // is never processed, which leaves only B in the log.
    EXPECT_THROW(kHandler.ProcessConnections(), int);
    EXPECT_EQ(akLog, std::vector<std::string>{"B"});
}

TEST(GUIConnectionHandler, TheServiceDoesNotOwnItsDevices)
{
    std::vector<std::string> akLog;
    CDevice kA("A", akLog);
    CGUIComponentManager& rk = CGUIComponentManager::GetInstance();
    // Deleting first makes the next GetConnectionHandler create a fresh handler, so the test does
    // not depend on what the singleton manager held before.
    rk.DeleteConnectionHandler();
    rk.GetConnectionHandler().AddConnection(&kA);  // created on first use
    rk.GetConnectionHandler().ProcessConnections();
    // The handler is deleted through its own static DeleteInstance, yet the manager reports no
    // handler afterwards.
    CGUIConnectionHandler::DeleteInstance();
    EXPECT_FALSE(rk.HasConnectionHandler());
    // The device lives on and is usable by its owner.
    EXPECT_TRUE(kA.Process());
    // Two entries: one from the handler's pass and one from the direct call made after the handler
    // was gone.
    EXPECT_EQ(akLog, (std::vector<std::string>{"A", "A"}));
    EXPECT_FALSE(kA.Open()) << "the interface's default";
}
