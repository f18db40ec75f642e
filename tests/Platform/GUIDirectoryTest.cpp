// Tests of directory listings: order, filters, patterns, entry changes and recursive removal.
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIDirectoryPOSIX.h"
#include "GUIFileSysWrap.h"
#include "TraceCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Collects the listing's entry names, without directories, as UTF-8 strings in list order; the
// returned list is held in a unique_ptr so it is deleted when the helper returns.
std::vector<std::string> Names(CGUIDirectory& rkDir)
{
    std::unique_ptr<StringList_t> pkList(rkDir.GetEntryFileNameList());
    std::vector<std::string> akNames;
    for (uB_TIterator<uB_String> it = pkList->GetBegin(); it.IsValid(); ++it)
        akNames.push_back(Utf8(*it));
    return akNames;
}

typedef std::vector<std::string> Names_t;

// Each test gets a fresh temporary directory holding "a" (3 bytes), "B" (1 byte), ".hidden" (2
// bytes) and the empty directory "sub"; the sizes are what the size sort and GetDirInfo checks
// below rely on.
class GUIDirectory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(m_kDir / "a", "aaa");
        WriteFile(m_kDir / "B", "b");
        WriteFile(m_kDir / ".hidden", "hh");
        mkdir((m_kDir / "sub").c_str(), 0755);
    }

    // Opens a listing of the fixture directory through the file-system wrapper; an empty pattern
    // lists every name, and the caller owns the result.
    std::unique_ptr<CGUIDirectory> List(const std::string& kPattern = std::string())
    {
        return std::unique_ptr<CGUIDirectory>(FS().DirAlloc(Str(m_kDir.Path()), Str(kPattern)));
    }

    CTempDir m_kDir;
};

// By default directories come first, then files by name without regard to case, and "." and ".."
// are left out; ".hidden" sorts before "a" because '.' precedes letters, and CountFiles counts the
// directory too.
TEST_F(GUIDirectory, DefaultOrder)
{
    std::unique_ptr<CGUIDirectory> pkDir = List();
    EXPECT_EQ(Names(*pkDir), (Names_t{"sub", ".hidden", "a", "B"}));
    EXPECT_EQ(pkDir->CountFiles(), 4u);

    // GetEntryList yields full paths in the same order as the names, so its first entry is the
    // directory "sub".
    std::unique_ptr<StringList_t> pkPaths(pkDir->GetEntryList());
    EXPECT_EQ(Utf8(*pkPaths->GetBegin()), m_kDir / "sub");

    // With case-sensitive sorting the byte values decide: "B" (0x42) comes before "a" (0x61).
    pkDir->SetSortCaseInSensitive(false);
    EXPECT_EQ(Names(*pkDir), (Names_t{"sub", ".hidden", "B", "a"}));

    pkDir->SetListSpecialFileFlag(true);
    // The special entries are put ahead of everything, even ahead of the directories.
    EXPECT_EQ(Names(*pkDir), (Names_t{".", "..", "sub", ".hidden", "B", "a"}));
}

// Reversing turns the whole list around, directories included, so files come first; the reversed
// state must also hold after RefreshList re-reads the directory, and a second call restores the
// normal order.
TEST_F(GUIDirectory, ReverseOrderSurvivesRefresh)
{
    mkdir((m_kDir / "zdir").c_str(), 0755);
    std::unique_ptr<CGUIDirectory> pkDir = List();
    pkDir->RevertSortList();
    const Names_t akReversed{"B", "a", ".hidden", "zdir", "sub"};
    EXPECT_EQ(Names(*pkDir), akReversed);
    pkDir->RefreshList();
    EXPECT_EQ(Names(*pkDir), akReversed);
    pkDir->RevertSortList();
    EXPECT_EQ(Names(*pkDir), (Names_t{"sub", "zdir", ".hidden", "a", "B"}));
}

// Adds a link to a file, a link to a directory and a FIFO, then checks which names each attribute
// filter keeps; as the cases show, "linkdir" is never treated as a directory, the FIFO counts
// under SYSTEM and also appears with FILES|SYMLINK, and HIDDEN adds ".hidden" even without FILES.
TEST_F(GUIDirectory, AttributeFilters)
{
    ASSERT_EQ(symlink((m_kDir / "a").c_str(), (m_kDir / "link").c_str()), 0);
    ASSERT_EQ(symlink((m_kDir / "sub").c_str(), (m_kDir / "linkdir").c_str()), 0);
    ASSERT_EQ(mkfifo((m_kDir / "pipe").c_str(), 0600), 0);
    struct FilterCase
    {
        uB_UInt uiFilter;
        Names_t akExpected;
    };
    const FilterCase akCases[] = {
        {CGUIDirectory::ALL, {"sub", ".hidden", "a", "B", "link", "linkdir", "pipe"}},
        {CGUIDirectory::FILES, {".hidden", "a", "B"}},
        {CGUIDirectory::FILES | CGUIDirectory::SYMLINK, {".hidden", "a", "B", "link", "linkdir", "pipe"}},
        {CGUIDirectory::DIRECTORIES, {"sub"}},
        {CGUIDirectory::SYMLINK, {"link", "linkdir"}},
        {CGUIDirectory::SYSTEM, {"pipe"}},
        {CGUIDirectory::HIDDEN | CGUIDirectory::DIRECTORIES, {"sub", ".hidden"}},
        {CGUIDirectory::NOSYMLINK, {"sub", ".hidden", "a", "B", "pipe"}},
    };
    for (const FilterCase& rk : akCases)
    {
        // A fresh listing per case keeps one filter from carrying over into the next check; the
        // filter value is printed if a case fails.
        std::unique_ptr<CGUIDirectory> pkDir = List();
        pkDir->SetFilter(rk.uiFilter);
        EXPECT_EQ(Names(*pkDir), rk.akExpected) << "filter " << rk.uiFilter;
    }
}

// Adds files of 7 and 8 bytes and gives the files modification times 100, 200, 300, 400 and 500 in
// the order of the array, so the size sort must give B(1), .hidden(2), a(3), z.aa(7), y.B(8) and
// the time sort B, y.B, a, z.aa, .hidden, each after the directory.
TEST_F(GUIDirectory, SortKeys)
{
    WriteFile(m_kDir / "z.aa", "1234567");
    WriteFile(m_kDir / "y.B", "12345678");
    // The first member is the access time and the second the modification time; only the
    // modification time is stepped.
    struct utimbuf kTimes = {0, 100};
    const char* apcOldestFirst[] = {"B", "y.B", "a", "z.aa", ".hidden"};
    for (const char* pc : apcOldestFirst)
    {
        ASSERT_EQ(utime((m_kDir / pc).c_str(), &kTimes), 0);
        kTimes.modtime += 100;
    }
    struct SortCase
    {
        CGUIDirectory::SortFlag_t eSort;
        Names_t akExpected;
    };
    const SortCase akCases[] = {
        {CGUIDirectory::SIZE, {"sub", "B", ".hidden", "a", "z.aa", "y.B"}},
        {CGUIDirectory::TIME, {"sub", "B", "y.B", "a", "z.aa", ".hidden"}},
    };
    for (const SortCase& rk : akCases)
    {
        std::unique_ptr<CGUIDirectory> pkDir = List();
        pkDir->SetSortFlag(rk.eSort);
        EXPECT_EQ(Names(*pkDir), rk.akExpected) << "sort " << rk.eSort;
    }
    // By type, names without a suffix come first; only the suffixes decide.
    std::unique_ptr<CGUIDirectory> pkDir = List();
    pkDir->SetSortFlag(CGUIDirectory::TYPE);
    const Names_t akByType = Names(*pkDir);
    ASSERT_EQ(akByType.size(), 6u);
    EXPECT_EQ(akByType[0], "sub");
    // "a" and "B" both have no suffix, so the test accepts either order for them.
    EXPECT_EQ((Names_t{akByType[1], akByType[2]} == Names_t{"a", "B"} ||
               Names_t{akByType[1], akByType[2]} == Names_t{"B", "a"}),
              true);
    // The suffixes "aa", "B" and "hidden" are ordered without regard to case, and the part after a
    // leading dot counts as a suffix.
    EXPECT_EQ((Names_t{akByType[3], akByType[4], akByType[5]}), (Names_t{"z.aa", "y.B", ".hidden"}));
}

TEST_F(GUIDirectory, NamePatterns)
{
    WriteFile(m_kDir / "one.txt", "");
    WriteFile(m_kDir / "two.txt", "");
    WriteFile(m_kDir / "ab.png", "");
    // A pattern given at allocation restricts the list to matching names; "sub", "a" and "B" are
    // dropped.
    EXPECT_EQ(Names(*List("*.txt")), (Names_t{"one.txt", "two.txt"}));

    // A name matched by two patterns is listed once.
    std::unique_ptr<CGUIDirectory> pkDir = List();
    StringList_t kPatterns;
    kPatterns.AddAtEnd(Str("*.txt"));
    kPatterns.AddAtEnd(Str("o*"));
    kPatterns.AddAtEnd(Str("nomatch*"));
    pkDir->SetNameFilters(kPatterns);
    // "one.txt" matches both "*.txt" and "o*", and a pattern that matches nothing adds nothing.
    EXPECT_EQ(Names(*pkDir), (Names_t{"one.txt", "two.txt"}));

    // Setting a single pattern replaces the earlier list rather than adding to it, which the
    // quantity of 1 confirms.
    pkDir->SetNameFilters(Str("a*"));
    EXPECT_EQ(Names(*pkDir), (Names_t{"a", "ab.png"}));
    EXPECT_EQ(pkDir->GetNameFilters().GetQuantity(), 1u);
}

// The directory's own name contains glob characters; "we[i]rd*dir?" read as a pattern would also
// match the sibling "weirdXdirY", so seeing only "inside" shows the path is taken literally.
TEST_F(GUIDirectory, DirectoryNamesWithWildcardCharacters)
{
    const std::string kOdd = m_kDir / "we[i]rd*dir?";
    ASSERT_EQ(mkdir(kOdd.c_str(), 0755), 0);
    WriteFile(kOdd + "/inside", "x");
    WriteFile(m_kDir / "weirdXdirY", "must not be listed");
    std::unique_ptr<CGUIDirectory> pkDir(FS().DirAlloc(Str(kOdd), uB_String()));
    EXPECT_EQ(Names(*pkDir), (Names_t{"inside"}));
}

TEST_F(GUIDirectory, ListingLeavesTheWorkingDirectoryAlone)
{
    const std::string kBefore = std::filesystem::current_path().string();
    // Atomic so that the polling loop on this thread sees the lister's final store.
    std::atomic<bool> bDone(false);
    // Files opened by relative paths on another thread (the background image loader) must never
    // see the working directory move while a listing is read.
    std::thread kLister([&]() {
        for (int i = 0; i < 300; ++i)
            List()->RefreshList();
        bDone = true;
    });
    // Counts every poll at which getcwd fails or reports a path other than the starting one while
    // 300 refreshes run on the other thread.
    int iMoved = 0;
    while (!bDone)
    {
        char acCwd[4096];
        if (getcwd(acCwd, sizeof(acCwd)) == nullptr || kBefore != acCwd)
            ++iMoved;
    }
    kLister.join();
    EXPECT_EQ(iMoved, 0);
    EXPECT_EQ(std::filesystem::current_path().string(), kBefore);
}

// A trailing separator is dropped from the stored path, and a failed ChangeDirectory leaves the
// listing where it was.
TEST_F(GUIDirectory, PathsAndNavigation)
{
    std::unique_ptr<CGUIDirectory> pkDir(FS().DirAlloc(Str(m_kDir / "sub/"), uB_String()));
    EXPECT_EQ(Utf8(pkDir->GetAbsPath()), m_kDir / "sub");
    EXPECT_EQ(Utf8(pkDir->GetDirName()), "sub");
    EXPECT_TRUE(pkDir->IsAbsPath());

    EXPECT_FALSE(pkDir->ChangeDirectory(Str(m_kDir / "missing")));
    EXPECT_EQ(Utf8(pkDir->GetAbsPath()), m_kDir / "sub");

    // Going up re-reads the listing, which then shows the fixture's default entries.
    EXPECT_TRUE(pkDir->ChangeToParentDir());
    EXPECT_EQ(Utf8(pkDir->GetAbsPath()), m_kDir.Path());
    EXPECT_EQ(Names(*pkDir), (Names_t{"sub", ".hidden", "a", "B"}));

    // At "/" there is no parent, so ChangeToParentDir fails, while "/tmp" moves up to the root.
    std::unique_ptr<CGUIDirectory> pkRoot(FS().DirAlloc(Str("/"), uB_String()));
    EXPECT_TRUE(pkRoot->IsRoot());
    EXPECT_FALSE(pkRoot->ChangeToParentDir());
    std::unique_ptr<CGUIDirectory> pkTmp(FS().DirAlloc(Str("/tmp"), uB_String()));
    EXPECT_TRUE(pkTmp->ChangeToParentDir());
    EXPECT_EQ(Utf8(pkTmp->GetAbsPath()), "/");
    EXPECT_TRUE(pkTmp->IsRoot());

    // Relative paths count from the working directory the listing was made in.
    const uB_String kOld = FS().GetCurrentPath();
    ASSERT_TRUE(FS().SetCurrentPath(Str(m_kDir.Path())));
    std::unique_ptr<CGUIDirectory> pkRelative(FS().DirAlloc(Str("sub"), uB_String()));
    // The working directory is restored before the checks, so the absolute path must have been
    // fixed when the listing was created; the listing still reports that it was given a relative
    // path.
    FS().SetCurrentPath(kOld);
    EXPECT_FALSE(pkRelative->IsAbsPath());
    EXPECT_EQ(Utf8(pkRelative->GetAbsPath()), m_kDir / "sub");
    EXPECT_TRUE(pkRelative->ChangeToParentDir());
    EXPECT_EQ(Utf8(pkRelative->GetAbsPath()), m_kDir.Path());

    std::unique_ptr<CGUIDirectory> pkEmpty(FS().DirAlloc(uB_String(), uB_String()));
    EXPECT_TRUE(pkEmpty->GetAbsPath() == FS().GetCurrentPath()) << "an empty path lists the working directory";
}

// GetDirInfo accepts a bare name or a full path and returns the same entry object for both; an
// unknown name gives null.
TEST_F(GUIDirectory, GetDirInfo)
{
    std::unique_ptr<CGUIDirectory> pkDir = List();
    CGUIDirInfo* pkInfo = pkDir->GetDirInfo(Str("a"));
    ASSERT_NE(pkInfo, nullptr);
    EXPECT_EQ(pkInfo->GetSize(), 3);
    EXPECT_EQ(pkDir->GetDirInfo(Str(m_kDir / "sub")), pkDir->GetDirInfo(Str("sub")));
    EXPECT_EQ(pkDir->GetDirInfo(Str("not-there")), nullptr);

    // In a listing of the root the entry path has a single separator, "/tmp", not "//tmp".
    std::unique_ptr<CGUIDirectory> pkRoot(FS().DirAlloc(Str("/"), Str("tmp")));
    ASSERT_NE(pkRoot->GetDirInfo(Str("tmp")), nullptr);
    EXPECT_EQ(Utf8(pkRoot->GetDirInfo(Str("tmp"))->GetPath_File()), "/tmp");
}

TEST_F(GUIDirectory, CopyAndAssignment)
{
    // With the pattern "*" and the FILES filter the expected names leave out ".hidden", so "*"
    // does not match a leading dot.
    std::unique_ptr<CGUIDirectory> pkDir = List("*");
    pkDir->SetFilter(CGUIDirectory::FILES);
    // The cast relies on DirAlloc returning the POSIX listing class on this platform; the copy
    // keeps both the pattern and the filter.
    CGUIDirectoryPOSIX kCopy(*static_cast<CGUIDirectoryPOSIX*>(pkDir.get()));
    EXPECT_EQ(Names(kCopy), (Names_t{"a", "B"}));
    CGUIDirectoryPOSIX kAssigned(Str("/"), uB_String());
    kAssigned = kCopy;
    // Assigning the object to itself through a reference must leave its settings and listing
    // intact.
    CGUIDirectoryPOSIX& rkSame = kAssigned;
    kAssigned = rkSame;
    EXPECT_EQ(Names(kAssigned), (Names_t{"a", "B"}));
}

TEST_F(GUIDirectory, ChangingEntries)
{
    CTraceCapture kCapture;
    std::unique_ptr<CGUIDirectory> pkDir = List();
    EXPECT_EQ(pkDir->CountFiles(), 4u);
    // Clearing the umask makes the created mode exactly what CreateSubDir requests, which must be
    // 0755; the old mask is put back straight after.
    const mode_t uiOldMask = umask(0);
    EXPECT_TRUE(pkDir->CreateSubDir(Str("new")));
    umask(uiOldMask);
    struct stat kStat;
    ASSERT_EQ(stat((m_kDir / "new").c_str(), &kStat), 0);
    EXPECT_EQ(kStat.st_mode & 0777, 0755u);
    // The count rises to 5 without an explicit refresh, so creating an entry leads to a re-read.
    EXPECT_EQ(pkDir->CountFiles(), 5u) << "a change makes the listing stale";

    EXPECT_FALSE(pkDir->CreateSubDir(Str("new")));
    // The error text includes the system message for the failed mkdir.
    EXPECT_EQ(kCapture.Count("ERROR: CGUIDirectoryPOSIX::CreateSubDir: Can not create the directory \"new\". File "
                             "exists.\n"),
              1u);

    EXPECT_TRUE(pkDir->RenameFile(Str("a"), Str("renamed")));
    EXPECT_EQ(ReadFile(m_kDir / "renamed"), "aaa");
    // Renaming again fails because "a" no longer exists after the first rename.
    EXPECT_FALSE(pkDir->RenameFile(Str("a"), Str("again")));
    EXPECT_EQ(kCapture.Count("CGUIDirectoryPOSIX::RenameFile: Could not rename the file 'a' to 'again'.\n"), 1u);

    EXPECT_TRUE(pkDir->RemoveFile(Str("renamed")));
    EXPECT_FALSE(pkDir->RemoveFile(Str("renamed")));
    EXPECT_EQ(kCapture.Count("CGUIDirectoryPOSIX::RemoveFile: Can not remove the file renamed.\n"), 1u);
    // After the changes the directories "new" and "sub" lead, and only ".hidden" and "B" remain
    // among the files.
    EXPECT_EQ(Names(*pkDir), (Names_t{"new", "sub", ".hidden", "B"}));
}

// Builds "tree" with nested directories, a hidden file and a file two levels down, plus a sibling
// "outside/keep" that no removal of "tree" may touch.
class GUIDirectoryRemoval : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mkdir((m_kDir / "tree").c_str(), 0755);
        mkdir((m_kDir / "tree/deep").c_str(), 0755);
        mkdir((m_kDir / "tree/deep/deeper").c_str(), 0755);
        WriteFile(m_kDir / "tree/f1", "1");
        WriteFile(m_kDir / "tree/.hidden", "h");
        WriteFile(m_kDir / "tree/deep/deeper/f2", "2");
        mkdir((m_kDir / "outside").c_str(), 0755);
        WriteFile(m_kDir / "outside/keep", "k");
        m_pkDir.reset(FS().DirAlloc(Str(m_kDir.Path()), uB_String()));
    }

    // Uses lstat, so a link, even a dangling one, counts as existing and is not followed.
    bool Exists(const std::string& kName) const
    {
        struct stat kStat;
        return lstat((m_kDir / kName).c_str(), &kStat) == 0;
    }

    CTempDir m_kDir;
    std::unique_ptr<CGUIDirectory> m_pkDir;
};

// Without recursion only an empty directory can be removed; the non-empty tree stays intact and
// one error is logged.
TEST_F(GUIDirectoryRemoval, NonRecursiveFailsOnANonEmptyDirectory)
{
    CTraceCapture kCapture;
    EXPECT_FALSE(m_pkDir->RemoveSubDir(Str("tree"), false));
    EXPECT_TRUE(Exists("tree/f1"));
    EXPECT_EQ(kCapture.Count("ERROR: CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory 'tree'. The "
                             "directory might not be empty or the user does not have access permissions.\n"),
              1u);
    mkdir((m_kDir / "empty").c_str(), 0755);
    EXPECT_TRUE(m_pkDir->RemoveSubDir(Str("empty"), false));
    EXPECT_FALSE(Exists("empty"));
}

TEST_F(GUIDirectoryRemoval, RecursiveRemovesTheTree)
{
    EXPECT_TRUE(m_pkDir->RemoveSubDir(Str("tree"), true));
    EXPECT_FALSE(Exists("tree"));
    EXPECT_TRUE(Exists("outside/keep"));
}

// Links inside the tree, to a directory and to a file outside it, are deleted as links; the files
// they point to remain with their content.
TEST_F(GUIDirectoryRemoval, LinksInsideAreRemovedNotFollowed)
{
    ASSERT_EQ(symlink((m_kDir / "outside").c_str(), (m_kDir / "tree/deep/toOutside").c_str()), 0);
    ASSERT_EQ(symlink((m_kDir / "outside/keep").c_str(), (m_kDir / "tree/toKeep").c_str()), 0);
    EXPECT_TRUE(m_pkDir->RemoveSubDir(Str("tree"), true));
    EXPECT_FALSE(Exists("tree"));
    EXPECT_TRUE(Exists("outside/keep"));
    EXPECT_EQ(ReadFile(m_kDir / "outside/keep"), "k");
}

// When the named entry is itself a link to a directory, removal fails and the link's target keeps
// its contents.
TEST_F(GUIDirectoryRemoval, ALinkInPlaceOfTheDirectoryIsNotEntered)
{
    CTraceCapture kCapture;
    ASSERT_EQ(symlink((m_kDir / "outside").c_str(), (m_kDir / "linked").c_str()), 0);
    EXPECT_FALSE(m_pkDir->RemoveSubDir(Str("linked"), true));
    EXPECT_TRUE(Exists("outside/keep"));
    EXPECT_EQ(kCapture.Count("Possibly something went wrong with deleting the directory's contents"), 1u);
}

// With a dangling link in the tree the call reports failure and the link stays, yet other entries
// such as "f1" are still deleted.
TEST_F(GUIDirectoryRemoval, ADanglingLinkKeepsItsDirectory)
{
    CTraceCapture kCapture;
    ASSERT_EQ(symlink("nowhere", (m_kDir / "tree/deep/dangling").c_str()), 0);
    EXPECT_FALSE(m_pkDir->RemoveSubDir(Str("tree"), true));
    EXPECT_TRUE(Exists("tree/deep/dangling"));
    EXPECT_FALSE(Exists("tree/f1")) << "what exists is removed";
    EXPECT_EQ(kCapture.Count("ERROR: CGUIDirectoryPOSIX::RemoveSubDir: Could not remove the directory 'tree'. "
                             "Possibly something went wrong with deleting the directory's contents.\n"),
              1u);
}
}  // namespace
