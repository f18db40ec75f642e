// The root object's library information, its instance rule and quitting.
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Counts each RequestQuit call and then hands on to CGUI::RequestQuit, so a test can check both
// that the call arrived and that the base behaviour still ran.
class CQuitCountingRoot : public CGUI
{
public:
    // A 320 by 240 root at the origin with handle 1; constructing it is what makes it the object
    // CGUI::GetInstance returns.
    CQuitCountingRoot() : CGUI(0.0f, 0.0f, 320.0f, 240.0f, static_cast<ObjectHandle_t>(1)) {}
    void RequestQuit() override
    {
        ++m_iRequests;
        CGUI::RequestQuit();
    }
    int m_iRequests = 0;
};

// A root with no overrides, used where only the instance rule and the base Quit matter.
class CPlainRoot : public CGUI
{
public:
    CPlainRoot() : CGUI(0.0f, 0.0f, 320.0f, 240.0f, static_cast<ObjectHandle_t>(1)) {}
};
}  // namespace

TEST(GUIVersion, NumberPacksMajorMinorAndRevision)
{
    // The full expected number pins the packing; the two shifts below check that the top byte
    // holds the major constant and the next byte the minor one.
    EXPECT_EQ(CGUI::GetVersion(), 0x02061C0Eu);
    EXPECT_EQ(CGUI::GetVersion() >> 24, static_cast<uB_UInt>(CGUI::TARVELO_VERSION_MAJOR));
    EXPECT_EQ((CGUI::GetVersion() >> 16) & 0xFFu, static_cast<uB_UInt>(CGUI::TARVELO_VERSION_MINOR));
}

TEST(GUIVersion, StringIsBuiltOnceAndKept)
{
    const uB_String& rkFirst = CGUI::GetVersionString();
    const uB_String& rkSecond = CGUI::GetVersionString();
    EXPECT_EQ(ToStdString(rkFirst), "2.6.7182");
    // Equal addresses show that both calls return one kept string, not a new one each time.
    EXPECT_EQ(&rkFirst, &rkSecond);
}

TEST(GUIVersion, PlatformNamesArchitectureSystemAndCompiler)
{
    // The expected text holds only for a build on 64-bit x86 Linux with GCC.
    EXPECT_EQ(ToStdString(CGUI::GetPlatformString()), "X64, Linux, GCC");
}

TEST(GUIVersion, LibraryInformationIsTenInfoLinesWithoutSourcePosition)
{
    CTraceCapture kCapture;
    CGUI::PrintLibraryInformation();
    // Every line carries the "INFO: " prefix and no file or line position; the list matches a
    // build with each listed option on and ends with an empty info line.
    const std::vector<std::string> akExpected = {
        "INFO: Running Tarvelo rev.2.6.7182\n",
        "INFO: Platform: X64, Linux, GCC\n",
        "INFO: This library was built with the following configuration:\n",
        "INFO: ReadFromStream enabled   (TARVELO_STREAM_GUI)\n",
        "INFO: WriteToStream enabled    (TARVELO_WRITE_GUI)\n",
        "INFO: RTTI enabled             (TARVELO_USE_RTTI)\n",
        "INFO: Animations enabled       (TARVELO_ANIMATION_ACTIVE)\n",
        "INFO: MJPEG enabled            (TARVELO_MJPEG_ACTIVE)\n",
        "INFO: uB String format UTF16  (UB_STRING_FORMAT_UTF16)\n",
        "INFO: \n",
    };
    EXPECT_EQ(kCapture.Lines(), akExpected);
    // The capture is detached from the manager's trace before it goes out of scope.
    CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(&kCapture);
}

TEST(GUIInstance, WithoutRootGetInstanceLogsAndThrows)
{
    // Roots made in other tests are locals, so none is left when this test starts.
    ASSERT_FALSE(CGUI::IsCreated());
    CTraceCapture kCapture;
    EXPECT_THROW(CGUI::GetInstance(), CGUIException);
    EXPECT_EQ(kCapture.Count("ERROR: CGUI::GetInstance: No root object exists.\n"), 1u);

    {
        CPlainRoot kRoot;
        EXPECT_EQ(&CGUI::GetInstance(), &kRoot);
    }
    // Destroying the root leaves no dangling instance behind.
    EXPECT_THROW(CGUI::GetInstance(), CGUIException);
    // The first count matched the whole line and this one only the message, so Count matches part
    // of a line; two means each throw logged once.
    EXPECT_EQ(kCapture.Count("CGUI::GetInstance: No root object exists."), 2u);
    CGUIComponentManager::GetInstance().GetTrace().RemoveObserver(&kCapture);
}

TEST(GUIQuit, QuitClearsTheSharedRunningFlag)
{
    CPlainRoot kRoot;
    // ms_bRunning is static, so it is set directly to give Quit something to clear.
    CGUI::ms_bRunning = true;
    ASSERT_TRUE(CGUI::IsRunning());
    kRoot.Quit();
    EXPECT_FALSE(CGUI::IsRunning());
}

TEST(GUIQuit, RequestQuitReachesTheApplicationsRootWhichMayQuit)
{
    CQuitCountingRoot kRoot;
    CGUI::ms_bRunning = true;
    // Calling through a CGUI reference checks that virtual dispatch reaches the override.
    CGUI& rkRoot = kRoot;
    rkRoot.RequestQuit();
    EXPECT_EQ(kRoot.m_iRequests, 1);
    EXPECT_FALSE(CGUI::IsRunning());
}
