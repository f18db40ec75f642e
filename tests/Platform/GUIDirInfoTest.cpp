// Tests of the directory information: kinds, links, owners, sizes, broken-down times and path parts.
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIDirInfoPOSIX.h"
#include "GUIFileSysWrap.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <string>

namespace
{
// Each case gets a fresh temporary directory holding a 5-byte file, an empty hidden file, a
// subdirectory, a link to it and a dangling link.
class GUIDirInfo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(m_kDir / "archive.tar.gz", "12345");
        WriteFile(m_kDir / ".profile", "");
        mkdir((m_kDir / "sub").c_str(), 0755);
        ASSERT_EQ(symlink((m_kDir / "sub").c_str(), (m_kDir / "linkdir").c_str()), 0);
        // The target "nowhere" does not exist. Its 7 characters are the link size checked in
        // KindsAndLinks.
        ASSERT_EQ(symlink("nowhere", (m_kDir / "dangling").c_str()), 0);
    }

    // With an empty base, the absolute path inside the temporary directory is used as it is.
    CGUIDirInfoPOSIX Info(const std::string& kName) const { return CGUIDirInfoPOSIX(Str(m_kDir / kName), uB_String()); }

    CTempDir m_kDir;
};

TEST_F(GUIDirInfo, MissingEntry)
{
    CTraceCapture kCapture;
    const CGUIDirInfoPOSIX kInfo = Info("missing");
    EXPECT_FALSE(kInfo.CheckExist());
    // CheckExist traces nothing. The lstat-based getters after it trace their failures, and the
    // size falls back to 0 and the owner to ID_UNKNOWN.
    EXPECT_EQ(kCapture.Lines().size(), 0u) << "the access tests log nothing";

    EXPECT_FALSE(kInfo.IsDir());
    const std::string kPath = m_kDir / "missing";
    EXPECT_EQ(kCapture.Count("ERROR: CGUIDirInfoPOSIX::IsDir: lstat error for name '" + kPath +
                             "'. No such file or directory.\n"),
              1u);
    EXPECT_EQ(kInfo.GetSize(), 0);
    EXPECT_EQ(kCapture.Count("CGUIDirInfoPOSIX::GetSize: lstat error for name '" + kPath + "'\n"), 1u);
    EXPECT_EQ(kInfo.GetOwnerID(), CGUIDirInfo::ID_UNKNOWN);

    kCapture.Clear();
    EXPECT_TRUE(kInfo.GetOwnerName().IsEmpty());
    // GetOwnerName goes through GetOwnerID, so its only line is that lstat error, with no second
    // line for a failed name lookup.
    ASSERT_EQ(kCapture.Lines().size(), 1u) << "only the lstat error";
    EXPECT_NE(kCapture.Lines()[0].find("CGUIDirInfoPOSIX::GetOwnerID: lstat error"), std::string::npos);

    const CGUIDirInfo::GUIFileTime_t kTime = kInfo.GetTimeLatestModified();
    // A failed stat gives a raw stamp of high 0 and low 0xFFFFFFFF, and -1 in the broken-down
    // fields.
    EXPECT_EQ(kTime.rawTimeStamp.m_uiHigh, 0u);
    EXPECT_EQ(kTime.rawTimeStamp.m_uiLow, 0xFFFFFFFFu);
    EXPECT_EQ(kTime.iYear, -1);
    EXPECT_EQ(kTime.iMonth, -1);
    EXPECT_EQ(kTime.iDayOfWeek, -1);
}

TEST_F(GUIDirInfo, KindsAndLinks)
{
    struct KindCase
    {
        const char* pcName;
        bool bExists;
        bool bDir;
        bool bFile;
        bool bLink;
    };
    // The link to the directory is neither a directory nor a file, since lstat does not follow it.
    // The dangling link is a link that does not exist.
    const KindCase akCases[] = {
        {"archive.tar.gz", true, false, true, false},
        {"sub", true, true, false, false},
        {"linkdir", true, false, false, true},
        {"dangling", false, false, false, true},
    };
    for (const KindCase& rk : akCases)
    {
        const CGUIDirInfoPOSIX kInfo = Info(rk.pcName);
        EXPECT_EQ(kInfo.CheckExist(), rk.bExists) << rk.pcName;
        EXPECT_EQ(kInfo.IsDir(), rk.bDir) << rk.pcName;
        EXPECT_EQ(kInfo.IsFile(), rk.bFile) << rk.pcName;
        EXPECT_EQ(kInfo.IsSymLink(), rk.bLink) << rk.pcName;
        EXPECT_FALSE(kInfo.IsSystem()) << rk.pcName;
    }
    EXPECT_EQ(Utf8(Info("linkdir").ReadLink()), m_kDir / "sub");
    EXPECT_EQ(Utf8(Info("dangling").ReadLink()), "nowhere");
    EXPECT_EQ(Info("dangling").GetSize(), 7) << "a link's size is the length of its text";
    EXPECT_TRUE(Info("sub").ReadLink().IsEmpty());
    // A FIFO counts as a system entry, unlike the four entries above.
    ASSERT_EQ(mkfifo((m_kDir / "fifo").c_str(), 0600), 0);
    EXPECT_TRUE(Info("fifo").IsSystem());
}

TEST_F(GUIDirInfo, LongestLinkTextIsReadWhole)
{
    // 4095 bytes is the longest link text the system takes; it must come back whole and terminated.
    const std::string kTarget(4095, 't');
    ASSERT_EQ(symlink(kTarget.c_str(), (m_kDir / "long").c_str()), 0);
    EXPECT_EQ(Utf8(Info("long").ReadLink()), kTarget);
}

TEST_F(GUIDirInfo, AccessRightsOwnerAndSize)
{
    ASSERT_EQ(chmod((m_kDir / "archive.tar.gz").c_str(), 0700), 0);
    const CGUIDirInfoPOSIX kInfo = Info("archive.tar.gz");
    EXPECT_TRUE(kInfo.IsReadable());
    EXPECT_TRUE(kInfo.IsWritable());
    EXPECT_TRUE(kInfo.IsExecutable());
    ASSERT_EQ(chmod((m_kDir / "archive.tar.gz").c_str(), 0600), 0);
    // The same object sees the later chmod, so each query reads the file system again.
    EXPECT_FALSE(kInfo.IsExecutable()) << "nothing is cached";
    EXPECT_EQ(kInfo.GetSize(), 5);
    EXPECT_EQ(kInfo.GetOwnerID(), static_cast<uB_UInt>(getuid()));
    EXPECT_EQ(kInfo.GetGroupID(), static_cast<uB_UInt>(getgid()));
    const struct passwd* pkUser = getpwuid(getuid());
    ASSERT_NE(pkUser, nullptr);
    EXPECT_EQ(Utf8(kInfo.GetOwnerName()), pkUser->pw_name);
}

TEST_F(GUIDirInfo, TimesBrokenDownInUTC)
{
    struct TimeCase
    {
        time_t tSeconds;
        int iYear, iMonth, iDay, iHour, iMin, iSec, iDayOfWeek;
    };
    const TimeCase akCases[] = {
        {0, 1970, 1, 1, 0, 0, 0, 4},
        {951782400, 2000, 2, 29, 0, 0, 0, 2},
        {1700000000, 2023, 11, 14, 22, 13, 20, 2},
    };
    for (const TimeCase& rk : akCases)
    {
        // Sets both the access time and the modification time, so both getters can be checked
        // against the same seconds. For these values below 2^32 the seconds fill the low word.
        struct utimbuf kTimes = {rk.tSeconds, rk.tSeconds};
        ASSERT_EQ(utime((m_kDir / "archive.tar.gz").c_str(), &kTimes), 0);
        for (const CGUIDirInfo::GUIFileTime_t& kTime :
             {Info("archive.tar.gz").GetTimeLatestModified(), Info("archive.tar.gz").GetTimeLatestRead()})
        {
            EXPECT_EQ(kTime.rawTimeStamp.m_uiHigh, 0u);
            EXPECT_EQ(kTime.rawTimeStamp.m_uiLow, static_cast<uB_UInt>(rk.tSeconds));
            EXPECT_EQ(kTime.iYear, rk.iYear);
            EXPECT_EQ(kTime.iMonth, rk.iMonth);
            EXPECT_EQ(kTime.iDay, rk.iDay);
            EXPECT_EQ(kTime.iHour, rk.iHour);
            EXPECT_EQ(kTime.iMin, rk.iMin);
            EXPECT_EQ(kTime.iSec, rk.iSec);
            EXPECT_EQ(kTime.iDayOfWeek, rk.iDayOfWeek);
        }
    }
    // The status-change time stands in for the creation time: it is "now", not the time set above.
    EXPECT_GT(Info("archive.tar.gz").GetTimeCreated().iYear, 2020);
}

TEST_F(GUIDirInfo, PathParts)
{
    const CGUIDirInfoPOSIX kInfo = Info("archive.tar.gz");
    EXPECT_EQ(Utf8(kInfo.GetFileSuffix()), "gz");
    EXPECT_EQ(Utf8(kInfo.GetFileBaseName()), "archive.tar");
    EXPECT_EQ(Utf8(kInfo.GetFileName()), "archive.tar.gz");
    EXPECT_EQ(Utf8(kInfo.GetPath()), m_kDir.Path());
    EXPECT_FALSE(kInfo.IsHidden());
    EXPECT_TRUE(Info(".profile").IsHidden());

    // A relative entry with an empty base takes the wrapper's current path.
    const uB_String kCurrent = CGUIComponentManager::GetInstance().GetFileSystem().GetCurrentPath();
    CGUIDirInfoPOSIX kRelative(Str("a"), uB_String());
    EXPECT_FALSE(kRelative.IsAbsPath());
    EXPECT_EQ(Utf8(kRelative.GetAbsPath_File()), Utf8(kCurrent) + "/a");
    EXPECT_EQ(Utf8(kRelative.GetAbsPath()), Utf8(kCurrent));

    // In GetPath_File the backslash becomes a slash. The absolute forms resolve ".." against the
    // base, while MakePathAbs only prepends the base.
    CGUIDirInfoPOSIX kBased(Str("x/../y\\z.txt"), Str("/base/dir/"));
    EXPECT_EQ(Utf8(kBased.GetPath_File()), "x/../y/z.txt");
    EXPECT_EQ(Utf8(kBased.GetAbsPath_File()), "/base/dir/y/z.txt");
    EXPECT_EQ(Utf8(kBased.GetAbsPath()), "/base/dir/y");
    kBased.MakePathAbs();
    EXPECT_EQ(Utf8(kBased.GetPath_File()), "/base/dir/x/../y/z.txt") << "not normalised";
    kBased.ChangeFilePath(Str("a\\b"));
    EXPECT_EQ(Utf8(kBased.GetPath_File()), "a\\b") << "stored as given";

    // Only "/" is the root; neither an absolute path below it nor a relative one counts.
    EXPECT_TRUE(CGUIDirInfoPOSIX(Str("/"), uB_String()).IsRoot());
    EXPECT_FALSE(CGUIDirInfoPOSIX(Str("/a"), uB_String()).IsRoot());
    EXPECT_FALSE(CGUIDirInfoPOSIX(Str("a"), uB_String()).IsRoot());
}
}  // namespace
