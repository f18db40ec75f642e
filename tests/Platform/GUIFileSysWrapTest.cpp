// Tests of the file-system wrapper: path strings, existence tests, copying, the working directory.
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"
#include "GUIFileSysWrapPOSIX.h"
#include "TraceCapture.h"
#include "uB_File.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <string>
#include <vector>

namespace
{

// Input and expected output of one path conversion.
struct PathCase
{
    const char* pcInput;
    const char* pcExpected;
};

// Backslashes become slashes and one trailing separator is removed unless the path is the root
// itself; "a//" loses only one slash and inner doubled separators stay.
TEST(GUIFileSysWrapPaths, MakePlatformPath)
{
    const PathCase akCases[] = {
        {"a\\b\\c", "a/b/c"}, {"/a/b/", "/a/b"}, {"a\\", "a"},       {"\\a", "/a"},  {"\\", "/"},
        {"/", "/"},           {"", ""},         {"a\\\\b", "a//b"}, {"a//", "a/"},  {"a/b", "a/b"},
    };
    for (const PathCase& rk : akCases)
        EXPECT_EQ(Utf8(FS().MakePlatformPath(Str(rk.pcInput))), rk.pcExpected) << "input " << rk.pcInput;
}

// "." parts are dropped and ".." removes the preceding named part; a leading ".." in a relative
// path is kept, while ".." above the root of an absolute path is dropped. Tracing "a/b/../../..":
// the first ".." removes b, the second removes a, the third has nothing to remove and stays,
// giving "..". Names such as "..." and "a..b" are ordinary.
TEST(GUIFileSysWrapPaths, MakeNormalizedPlatformPath)
{
    const PathCase akCases[] = {
        {"./a/./b/.", "a/b"},
        {"/a/b/../c", "/a/c"},
        {"../../a", "../../a"},
        {"a/../b", "b"},
        {"a..b/c", "a..b/c"},
        {"x/a/b/../c", "x/a/c"},
        {"a/b/../../c", "c"},
        {"../a/../b", "../b"},
        {"../a/../..", "../.."},
        {"a/b/../../..", ".."},
        {"a/.../b", "a/.../b"},
        {"/a/./././b", "/a/b"},
        {"a/b/..", "a"},
        {"a/..", ""},
        {"a\\b\\..\\c", "a/c"},
        // The root of an absolute path stays.
        {"/a/../b", "/b"},
        {"/a/..", "/"},
        {"/a/../..", "/"},
        {"/..", "/"},
        {"/../a", "/a"},
        {"/.", "/"},
        {"/a/.", "/a"},
        {"/x/y/../../z", "/z"},
    };
    for (const PathCase& rk : akCases)
    {
        // Preset to a non-empty value so the checks show the result is overwritten, even with an
        // empty string for "a/..".
        uB_String kResult("unchanged");
        EXPECT_TRUE(FS().MakeNormalizedPlatformPath(Str(rk.pcInput), kResult));
        EXPECT_EQ(Utf8(kResult), rk.pcExpected) << "input " << rk.pcInput;
    }
}

// Builds a path leading from the first directory to the second: upward steps as "../", downward
// paths prefixed with "./", and "." for the same path.
TEST(GUIFileSysWrapPaths, CreateRelativePath)
{
    struct RelCase
    {
        const char* pcFrom;
        const char* pcTo;
        bool bResult;
        const char* pcExpected;
    };
    // "/a/bc" to "/a/b" gives "../b" because whole components are compared, not a character
    // prefix; "/a/x" and "/b/y" share only the root, so the call fails and leaves the result
    // untouched; inputs are normalized first, "/a/./b/../c" becoming "/a/c".
    const RelCase akCases[] = {
        {"/a/b/c", "/a", true, "../.."},
        {"/a", "/a/b/c", true, "./b/c"},
        {"/a", "/a", true, "."},
        {"/a/bc", "/a/b", true, "../b"},
        {"/a/b/c", "/a/x/y", true, "../../x/y"},
        {"/a/b", "/a/c", true, "../c"},
        {"/a/x", "/b/y", false, "untouched"},
        {"/a/./b/../c", "/a/c/d", true, "./d"},
    };
    for (const RelCase& rk : akCases)
    {
        uB_String kResult("untouched");
        EXPECT_EQ(FS().CreateRelativePath(Str(rk.pcFrom), Str(rk.pcTo), kResult), rk.bResult)
            << rk.pcFrom << " -> " << rk.pcTo;
        EXPECT_EQ(Utf8(kResult), rk.pcExpected) << rk.pcFrom << " -> " << rk.pcTo;
    }
}

// The path is the part before the last separator ("/" for a name in the root); base name and
// suffix split at the last dot, so "archive.tar.gz" gives "archive.tar" and "gz", and ".profile"
// gives an empty base.
TEST(GUIFileSysWrapPaths, NameParts)
{
    struct NameCase
    {
        const char* pcName;
        const char* pcPath;
        const char* pcFileName;
        const char* pcBaseName;
        const char* pcSuffix;
    };
    const NameCase akCases[] = {
        {"/a/b.txt", "/a", "b.txt", "b", "txt"},
        {"b.txt", "", "b.txt", "b", "txt"},
        {"dir/archive.tar.gz", "dir", "archive.tar.gz", "archive.tar", "gz"},
        {"noext", "", "noext", "noext", ""},
        {".profile", "", ".profile", "", "profile"},
        {"a\\b\\c.png", "a/b", "c.png", "c", "png"},
        {"/b", "/", "b", "b", ""},
        {"/", "/", "/", "/", ""},
    };
    for (const NameCase& rk : akCases)
    {
        const uB_String kName = Str(rk.pcName);
        EXPECT_EQ(Utf8(FS().GetPath(kName)), rk.pcPath) << rk.pcName;
        EXPECT_EQ(Utf8(FS().GetFileName(kName)), rk.pcFileName) << rk.pcName;
        EXPECT_EQ(Utf8(FS().GetFileBaseName(kName)), rk.pcBaseName) << rk.pcName;
        EXPECT_EQ(Utf8(FS().GetFileSuffix(kName)), rk.pcSuffix) << rk.pcName;
    }
}

TEST(GUIFileSysWrapPaths, DirectoryPathAbsoluteAndDrive)
{
    // A separator is appended only when missing, and an empty path stays empty.
    EXPECT_EQ(Utf8(FS().MakeDirectoryPath(uB_String())), "");
    EXPECT_EQ(Utf8(FS().MakeDirectoryPath(Str("/a"))), "/a/");
    EXPECT_EQ(Utf8(FS().MakeDirectoryPath(Str("/a/"))), "/a/");

    // Only a forward slash makes a path absolute, but either separator alone counts as a drive.
    EXPECT_TRUE(FS().IsStrAbsolute(Str("/x")));
    EXPECT_FALSE(FS().IsStrAbsolute(Str("\\x")));
    EXPECT_FALSE(FS().IsStrAbsolute(Str("x")));
    EXPECT_FALSE(FS().IsStrAbsolute(uB_String()));
    EXPECT_TRUE(FS().IsDrive(Str("/")));
    EXPECT_TRUE(FS().IsDrive(Str("\\")));
    EXPECT_FALSE(FS().IsDrive(Str("/a")));
    EXPECT_EQ(Utf8(FS().GetDirSeparator()), "/");
    EXPECT_EQ(Utf8(FS().GetRootPath()), "/");
    EXPECT_EQ(Utf8(CGUIFileSysWrap::GetWinDirSeparator()), "\\");

    uB_String kAbs;
    EXPECT_TRUE(FS().MakeAbsolutePath(Str("/given"), kAbs));
    EXPECT_EQ(Utf8(kAbs), "/given");
    // A relative path is prefixed with the working directory and normalized, so "x/../y" becomes
    // the working directory plus "/y".
    EXPECT_TRUE(FS().MakeAbsolutePath(Str("x/../y"), kAbs));
    EXPECT_EQ(Utf8(kAbs), Utf8(FS().GetCurrentPath()) + "/y");
}

TEST(GUIFileSysWrapPaths, SeparateString)
{
    CTraceCapture kCapture;
    uB_String kLeft;
    uB_String kRight;
    // With false the split is at the last separator, with true at the first; without any separator
    // the whole input goes left and the right part is empty.
    FS().SeparateString(Str("a/b/c"), kLeft, kRight, Str("/"), false);
    EXPECT_EQ(Utf8(kLeft), "a/b");
    EXPECT_EQ(Utf8(kRight), "c");
    FS().SeparateString(Str("a/b/c"), kLeft, kRight, Str("/"), true);
    EXPECT_EQ(Utf8(kLeft), "a");
    EXPECT_EQ(Utf8(kRight), "b/c");
    FS().SeparateString(Str("/b"), kLeft, kRight, Str("/"), false);
    EXPECT_EQ(Utf8(kLeft), "");
    EXPECT_EQ(Utf8(kRight), "b");
    FS().SeparateString(Str("abc"), kLeft, kRight, Str("/"), false);
    EXPECT_EQ(Utf8(kLeft), "abc");
    EXPECT_EQ(Utf8(kRight), "");
    // Only the first character of a longer separator counts from the right; from the left the
    // whole separator is searched and only its first character is cut.
    FS().SeparateString(Str("a::b:c"), kLeft, kRight, Str("::"), false);
    EXPECT_EQ(Utf8(kLeft), "a::b");
    EXPECT_EQ(Utf8(kRight), "c");
    FS().SeparateString(Str("a:b::c"), kLeft, kRight, Str("::"), true);
    EXPECT_EQ(Utf8(kLeft), "a:b");
    EXPECT_EQ(Utf8(kRight), ":c");
    // The output may be the input.
    uB_String kInOut = Str("x/y");
    FS().SeparateString(kInOut, kInOut, kRight, Str("/"), false);
    EXPECT_EQ(Utf8(kInOut), "x");

    // Confirms that no earlier call logged this error, so the single count afterwards belongs to
    // the empty separator.
    EXPECT_EQ(kCapture.Count("The length of separator is 0"), 0u);
    FS().SeparateString(Str("a/b"), kLeft, kRight, uB_String(), false);
    EXPECT_EQ(Utf8(kLeft), "a/b");
    EXPECT_EQ(Utf8(kRight), "");
    EXPECT_EQ(kCapture.Count("ERROR: CGUIFileSysWrap::SeparateString: The length of separator is 0.\n"), 1u);
}

TEST(GUIFileSysWrapFixed, HomePath)
{
    // The value is copied because setenv and unsetenv may invalidate the pointer getenv returned.
    const char* pcOld = getenv("HOME");
    const std::string kOld = pcOld != nullptr ? pcOld : "";
    unsetenv("HOME");
    // Without HOME the root is used.
    EXPECT_EQ(Utf8(FS().GetHomePath()), "/");
    setenv("HOME", "/home/j\xc3\xb6rg", 1);
    const uB_String kHome = FS().GetHomePath();
    // The value is 11 bytes, two of them forming one UTF-8 character, so decoding as UTF-8 gives
    // 10 characters.
    EXPECT_EQ(kHome.GetLength(), 10u) << "decoded as UTF-8";
    EXPECT_EQ(Utf8(kHome), "/home/j\xc3\xb6rg");
    if (pcOld != nullptr)
        setenv("HOME", kOld.c_str(), 1);
    else
        unsetenv("HOME");
}

// The executable path must be the directory of /proc/self/exe including its trailing slash.
TEST(GUIFileSysWrapFixed, ExecutablePathIsTheDirectoryOfThisProgram)
{
    const std::string kPath = Utf8(FS().GetExecutablePath());
    ASSERT_FALSE(kPath.empty());
    EXPECT_EQ(kPath.back(), '/');
    // readlink writes no terminating null, so the buffer is zeroed and one byte is held back.
    char acExe[4096] = {0};
    ASSERT_GT(readlink("/proc/self/exe", acExe, sizeof(acExe) - 1), 0);
    const std::string kExe(acExe);
    EXPECT_EQ(kExe.substr(0, kExe.rfind('/') + 1), kPath);
}

// The drive list holds one root entry "/"; DeInit empties the very list the kept reference points
// to, and the next GetDrives fills it again.
TEST(GUIFileSysWrapFixed, DrivesHoldTheRootUntilDeInit)
{
    const DirInfoPtrList_t& rkDrives = FS().GetDrives();
    ASSERT_EQ(rkDrives.GetQuantity(), 1u);
    EXPECT_EQ(Utf8((*rkDrives.GetBegin())->GetPath_File()), "/");
    EXPECT_TRUE((*rkDrives.GetBegin())->IsRoot());
    FS().DeInit();
    EXPECT_EQ(rkDrives.GetQuantity(), 0u);
    EXPECT_EQ(FS().GetDrives().GetQuantity(), 1u) << "rebuilt on the next call";
}

// Sets up a 10-byte file, a directory, links to each, a dangling link and a FIFO; P turns a name
// into a full path in the temporary directory.
class GUIFileSysWrapFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(m_kDir / "file.txt", "0123456789");
        mkdir((m_kDir / "dir").c_str(), 0755);
        ASSERT_EQ(symlink((m_kDir / "file.txt").c_str(), (m_kDir / "linkfile").c_str()), 0);
        ASSERT_EQ(symlink((m_kDir / "dir").c_str(), (m_kDir / "linkdir").c_str()), 0);
        ASSERT_EQ(symlink((m_kDir / "missing").c_str(), (m_kDir / "dangling").c_str()), 0);
        ASSERT_EQ(mkfifo((m_kDir / "fifo").c_str(), 0644), 0);
    }

    uB_String P(const std::string& kName) const { return Str(m_kDir / kName); }

    CTempDir m_kDir;
};

// Links are followed: "linkfile" counts as a file, while "linkdir" counts only for the combined
// test; the dangling link, the FIFO and the missing name count as nothing.
TEST_F(GUIFileSysWrapFiles, ExistenceTestsByKind)
{
    struct KindCase
    {
        const char* pcName;
        bool bFile;
        bool bDirectory;
        bool bFileOrDirectory;
    };
    const KindCase akCases[] = {
        {"file.txt", true, false, true},  {"dir", false, true, true},       {"linkfile", true, false, true},
        {"linkdir", false, false, true},  {"dangling", false, false, false}, {"fifo", false, false, false},
        {"missing", false, false, false},
    };
    for (const KindCase& rk : akCases)
    {
        EXPECT_EQ(FS().CheckIfFileExists(P(rk.pcName)), rk.bFile) << rk.pcName;
        EXPECT_EQ(FS().CheckIfDirectoryExists(P(rk.pcName)), rk.bDirectory) << rk.pcName;
        EXPECT_EQ(FS().CheckIfFileOrDirectoryExists(P(rk.pcName)), rk.bFileOrDirectory) << rk.pcName;
    }
    // The tests convert their path first: a trailing separator or backslashes do not matter.
    EXPECT_TRUE(FS().CheckIfDirectoryExists(Str(m_kDir / "dir/")));
}

TEST_F(GUIFileSysWrapFiles, DateAndSize)
{
    // The second member is the modification time, which GetFileDateTime must return; a missing
    // file gives -1 for both date and size.
    struct utimbuf kTimes = {1000000, 1234567};
    ASSERT_EQ(utime((m_kDir / "file.txt").c_str(), &kTimes), 0);
    EXPECT_EQ(FS().GetFileDateTime(P("file.txt")), 1234567);
    EXPECT_EQ(FS().GetFileSize(P("file.txt")), 10);
    EXPECT_EQ(FS().GetFileSize(P("linkfile")), 10) << "links are followed";
    EXPECT_EQ(FS().GetFileDateTime(P("missing")), -1);
    EXPECT_EQ(FS().GetFileSize(P("missing")), -1);
}

// RemoveFile refuses a directory and leaves it in place, and fails for a missing name.
TEST_F(GUIFileSysWrapFiles, RemoveFileRemovesFilesOnly)
{
    EXPECT_FALSE(FS().RemoveFile(P("dir")));
    EXPECT_TRUE(FS().CheckIfDirectoryExists(P("dir")));
    EXPECT_FALSE(FS().RemoveFile(P("missing")));
    EXPECT_TRUE(FS().RemoveFile(P("file.txt")));
    EXPECT_FALSE(FS().CheckIfFileOrDirectoryExists(P("file.txt")));
}

// A failed open still returns a file object, closed and carrying ERR_NOTOPEN, which the caller
// must delete.
TEST_F(GUIFileSysWrapFiles, OpenPlatformFileAlwaysGivesAFile)
{
    uB_File* pkFile = FS().OpenPlatformFile(P("missing"), uB_File::FS_READACCESS);
    ASSERT_NE(pkFile, nullptr);
    EXPECT_FALSE(pkFile->IsOpen());
    EXPECT_EQ(pkFile->GetError(), uB_File::ERR_NOTOPEN);
    delete pkFile;

    // Write access creates the file; the name contains non-ASCII bytes that must reach the file
    // system unchanged.
    pkFile = FS().OpenPlatformFile(Str(m_kDir / "new \xc3\xa4.txt"), uB_File::FS_WRITEACCESS);
    ASSERT_TRUE(pkFile->IsOpen());
    pkFile->WriteString("abc", false);
    delete pkFile;
    EXPECT_EQ(ReadFile(m_kDir / "new \xc3\xa4.txt"), "abc") << "the name is passed as UTF-8";
}

// A relative path is refused with an error and a missing directory with another; neither failure
// changes the working directory.
TEST_F(GUIFileSysWrapFiles, SetCurrentPath)
{
    CTraceCapture kCapture;
    const uB_String kOld = FS().GetCurrentPath();
    EXPECT_FALSE(FS().SetCurrentPath(Str("relative/dir")));
    EXPECT_EQ(kCapture.Count("ERROR: CGUIFileSysWrapPOSIX::SetCurrentPath: Unexpected non-absolute path "
                             "'relative/dir'.\n"),
              1u);
    EXPECT_FALSE(FS().SetCurrentPath(P("missing")));
    EXPECT_EQ(kCapture.Count("CGUIFileSysWrapPOSIX::SetCurrentPath: Could not set the current working directory to "
                             "the path '" +
                             (m_kDir / "missing") + "'.\n"),
              1u);
    EXPECT_TRUE(FS().GetCurrentPath() == kOld);

    // A trailing separator is accepted and not stored, and the process working directory really
    // moves; the old path is restored at the end.
    EXPECT_TRUE(FS().SetCurrentPath(Str(m_kDir / "dir/")));
    EXPECT_EQ(Utf8(FS().GetCurrentPath()), m_kDir / "dir");
    EXPECT_EQ(std::filesystem::current_path().string(), m_kDir / "dir");
    EXPECT_TRUE(FS().SetCurrentPath(kOld));
}

TEST(GUIFileSysWrapWorkingDir, ReadsPathsLongerThanTheFirstBuffer)
{
    CTempDir kDir;
    CWorkingDirGuard kGuard(kDir.Path());
    // Nested below the temporary directory until the path needs more than 4096 bytes.
    const std::string kComponent(200, 'd');
    std::string kExpected = kDir.Path();
    while (kExpected.size() <= 4400)
    {
        ASSERT_EQ(mkdir(kComponent.c_str(), 0755), 0);
        ASSERT_EQ(chdir(kComponent.c_str()), 0);
        kExpected += "/" + kComponent;
    }
    CTraceCapture kCapture;
    // The wrapper is constructed inside the deep directory, and reading its current path must
    // succeed with no getcwd failure logged.
    CGUIFileSysWrapPOSIX kWrapper;
    EXPECT_EQ(Utf8(kWrapper.GetCurrentPath()), kExpected);
    EXPECT_EQ(kCapture.Count("getcwd failed"), 0u);
}

TEST(GUIFileSysWrapWorkingDir, RemovedWorkingDirectoryIsReportedOnce)
{
    CTempDir kDir;
    CWorkingDirGuard kGuard(kDir.Path());
    // The directory is entered and then deleted, so getcwd can no longer succeed.
    ASSERT_EQ(mkdir("gone", 0755), 0);
    ASSERT_EQ(chdir("gone"), 0);
    ASSERT_EQ(rmdir((kDir / "gone").c_str()), 0);
    CTraceCapture kCapture;
    // No larger buffer cures this: one attempt, one error, an empty current path.
    CGUIFileSysWrapPOSIX kWrapper;
    EXPECT_TRUE(kWrapper.GetCurrentPath().IsEmpty());
    EXPECT_EQ(kCapture.Count("ERROR: CGUIFileSysWrapPOSIX::GetCurrentWorkingDir: getcwd failed.\n"), 1u);
    // No retry with a larger buffer happens, which the absence of any "realloc" message shows.
    EXPECT_EQ(kCapture.Count("realloc"), 0u);
}

class GUIFileSysWrapCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 10007 bytes with a null at index 4 check that the copy is binary, not string based; mode
        // 0640 and modification time 222222 are what the copy must carry over.
        WriteFile(m_kDir / "src.bin", std::string("copy\0me", 7) + std::string(10000, 'x'));
        ASSERT_EQ(chmod((m_kDir / "src.bin").c_str(), 0640), 0);
        struct utimbuf kTimes = {111111, 222222};
        ASSERT_EQ(utime((m_kDir / "src.bin").c_str(), &kTimes), 0);
        mkdir((m_kDir / "target").c_str(), 0755);
    }

    CTempDir m_kDir;
};

TEST_F(GUIFileSysWrapCopy, CopiesContentModeAndTimes)
{
    // The third argument allows overwriting and the fourth forces a copy of an identical file, as
    // OverwriteAndIdenticalRules shows.
    ASSERT_TRUE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "copy.bin"), false, false));
    // The times before anything here reads the files: reading the copy moves its access time
    // again when setting its times (its change time) fell into a later second.
    struct stat kStat;
    ASSERT_EQ(stat((m_kDir / "copy.bin").c_str(), &kStat), 0);
    // Reading the source may move its access time; the copy takes what the source has after the copy.
    struct stat kSourceStat;
    ASSERT_EQ(stat((m_kDir / "src.bin").c_str(), &kSourceStat), 0);
    EXPECT_EQ(kStat.st_mode & 07777, 0640u);
    EXPECT_EQ(kStat.st_mtime, 222222);
    EXPECT_EQ(kStat.st_atime, kSourceStat.st_atime);
    EXPECT_EQ(ReadFile(m_kDir / "copy.bin"), ReadFile(m_kDir / "src.bin"));
}

// When the destination is an existing directory the file is created inside it under the source's
// name.
TEST_F(GUIFileSysWrapCopy, IntoAnExistingDirectoryUnderTheSourceName)
{
    ASSERT_TRUE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "target"), false, false));
    EXPECT_EQ(ReadFile(m_kDir / "target/src.bin"), ReadFile(m_kDir / "src.bin"));
}

TEST_F(GUIFileSysWrapCopy, RelativePathsCountFromTheCurrentPath)
{
    const uB_String kOld = FS().GetCurrentPath();
    ASSERT_TRUE(FS().SetCurrentPath(Str(m_kDir.Path())));
    const bool bCopied = FS().CpFile(Str("src.bin"), Str("target/rel.bin"), false, false);
    // The working directory is restored before any assertion, so a failing check cannot leave it
    // moved.
    FS().SetCurrentPath(kOld);
    EXPECT_TRUE(bCopied);
    EXPECT_EQ(ReadFile(m_kDir / "target/rel.bin"), ReadFile(m_kDir / "src.bin"));
}

TEST_F(GUIFileSysWrapCopy, OverwriteAndIdenticalRules)
{
    CTraceCapture kCapture;
    WriteFile(m_kDir / "dest.bin", "old");
    // Without permission to overwrite, an existing destination keeps its content.
    EXPECT_FALSE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "dest.bin"), false, false));
    EXPECT_EQ(ReadFile(m_kDir / "dest.bin"), "old");
    // A refusal to overwrite is a DEBUG line without file and line.
    const std::string kLine = "DEBUG: CGUIFileSysWrapPOSIX::CpFile: The destination file " + (m_kDir / "dest.bin") +
                              " does exist and can not be overwritten.\n";
    EXPECT_EQ(kCapture.Count(kLine), 1u);
    // Every line mentioning the refusal must equal the expected line exactly, so no file or line
    // prefix may appear.
    for (const std::string& rk : kCapture.Lines())
    {
        if (rk.find("does exist") != std::string::npos)
        {
            EXPECT_EQ(rk, kLine);
        }
    }

    // Same size and modification time: skipped unless asked to copy anyway.
    const std::string kSame(ReadFile(m_kDir / "src.bin").size(), 'S');
    WriteFile(m_kDir / "dest.bin", kSame);
    struct utimbuf kTimes = {5, 222222};
    ASSERT_EQ(utime((m_kDir / "dest.bin").c_str(), &kTimes), 0);
    EXPECT_TRUE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "dest.bin"), true, false));
    EXPECT_EQ(ReadFile(m_kDir / "dest.bin"), kSame);
    EXPECT_TRUE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "dest.bin"), true, true));
    EXPECT_EQ(ReadFile(m_kDir / "dest.bin"), ReadFile(m_kDir / "src.bin"));
}

TEST_F(GUIFileSysWrapCopy, RefusesToCopyAFileOntoItself)
{
    CTraceCapture kCapture;
    const std::string kContent = ReadFile(m_kDir / "src.bin");
    // Copying onto itself is refused even with both flags set, for the plain path, a "./" spelling
    // and a link; each refusal logs once, giving three messages, and the source keeps its content.
    EXPECT_FALSE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "src.bin"), true, true));
    // Another spelling of the same file must not be truncated either.
    EXPECT_FALSE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "./src.bin"), true, true));
    ASSERT_EQ(symlink((m_kDir / "src.bin").c_str(), (m_kDir / "alias").c_str()), 0);
    EXPECT_FALSE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "alias"), true, true));
    EXPECT_EQ(ReadFile(m_kDir / "src.bin"), kContent);
    EXPECT_EQ(kCapture.Count("are the same"), 3u);
}

TEST_F(GUIFileSysWrapCopy, Failures)
{
    CTraceCapture kCapture;
    // An empty source or destination each fails with one error.
    EXPECT_FALSE(FS().CpFile(uB_String(), Str(m_kDir / "x"), true, true));
    EXPECT_FALSE(FS().CpFile(Str(m_kDir / "src.bin"), uB_String(), true, true));
    EXPECT_EQ(kCapture.Count("ERROR: "), 2u);

    EXPECT_FALSE(FS().CpFile(Str(m_kDir / "nothing"), Str(m_kDir / "x"), true, true));
    EXPECT_EQ(kCapture.Count("CGUIFileSysWrapPOSIX::CpFile: The source file " + (m_kDir / "nothing") +
                             " can not be opened.\n"),
              1u);
    // A destination in a missing directory fails when opened for writing.
    EXPECT_FALSE(FS().CpFile(Str(m_kDir / "src.bin"), Str(m_kDir / "no/such/dir/x"), true, true));
    EXPECT_EQ(kCapture.Count("CGUIFileSysWrapPOSIX::CpFile: The destination file " + (m_kDir / "no/such/dir/x") +
                             " can not be opened for writing.\n"),
              1u);
}

// The component manager hands out the wrapper's own instance and never deletes it; a file system
// that the application registers is its to delete.
class CRecordingFileSys : public CGUIFileSysWrapPOSIX
{
public:
    // The flag must outlive the object; the destructor sets it so the test can see when the
    // manager deleted it.
    explicit CRecordingFileSys(bool* pbDeleted) : m_pbDeleted(pbDeleted) {}
    ~CRecordingFileSys() override { *m_pbDeleted = true; }

private:
    bool* m_pbDeleted;
};

TEST(GUIFileSysWrapService, ComponentManagerSlot)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // With no registered file system the manager falls back to the wrapper's own instance.
    rkManager.SetFileSystem(nullptr);
    EXPECT_EQ(&rkManager.GetFileSystem(), &CGUIFileSysWrap::GetInstance());
    EXPECT_TRUE(rkManager.HasFileSystem());
    // DeleteInstances empties the slot while the wrapper's own instance remains usable.
    rkManager.DeleteInstances();
    EXPECT_FALSE(rkManager.HasFileSystem());
    EXPECT_EQ(Utf8(CGUIFileSysWrap::GetInstance().GetDirSeparator()), "/") << "the own instance lives on";

    bool bDeleted = false;
    // A registered file system is deleted by DeleteFileSystem, after which the manager falls back
    // again.
    rkManager.SetFileSystem(new CRecordingFileSys(&bDeleted));
    rkManager.DeleteFileSystem();
    EXPECT_TRUE(bDeleted);
    EXPECT_FALSE(rkManager.HasFileSystem());
    EXPECT_EQ(&rkManager.GetFileSystem(), &CGUIFileSysWrap::GetInstance());
}
}  // namespace
