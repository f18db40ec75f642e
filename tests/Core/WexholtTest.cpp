// Tests of the allocation tracker: statistics, leak reports in the trace and in files, the allocation log,
// releases it must refuse, mixed array forms, reallocation and table growth.
#include "Wexholt.h"

#include "GUIComponentManager.h"
#include "TempDir.h"
#include "TraceCapture.h"
#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, so
// checks on absent files still compare cleanly.
std::string ReadAll(const std::string& kPath)
{
    std::ifstream k(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(k), std::istreambuf_iterator<char>());
}

std::string Hex(const void* p)
{
    char ac[40];
    // Formats the address as 0x followed by 16 upper-case, zero-padded hex digits, so 0x1234
    // becomes 0x0000000000001234; the expected reports below compare this text byte for byte with
    // the tracker's output.
    std::snprintf(ac, sizeof(ac), "0x%016llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
    return ac;
}

// What the code under test writes to the process's standard output while it runs.
template <typename F>
std::string CaptureStdOut(const CTempDir& kDir, F fn)
{
    // Flushes output buffered before the redirect, so it is not written into the capture file
    // later.
    std::fflush(stdout);
    const std::string kPath = kDir / "stdout.txt";
    // O_TRUNC empties the file on each call, because every capture in a test reuses the same path.
    const int iFile = ::open(kPath.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
    // Keeps a duplicate of the real standard output so that descriptor 1 can be restored after fn.
    const int iSaved = ::dup(STDOUT_FILENO);
    ::dup2(iFile, STDOUT_FILENO);
    fn();
    ::dup2(iSaved, STDOUT_FILENO);
    ::close(iSaved);
    ::close(iFile);
    // The file is read only after descriptor 1 has been restored and the file descriptor closed.
    return ReadAll(kPath);
}

// Runs the test in a fresh directory, where the tracker writes its allocation log.
class WexholtTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // getcwd returns null when the path does not fit the 4096-byte buffer, and the ASSERT then
        // stops the test before it changes directory.
        ASSERT_NE(::getcwd(m_acOldDir, sizeof(m_acOldDir)), nullptr);
        // The tracker writes its log under a relative name, so entering the temporary directory
        // keeps each test's log apart from the others.
        ASSERT_EQ(::chdir((m_kDir / "").c_str()), 0);
    }
    // Goes back to the saved directory so the tests that follow start where this one did.
    void TearDown() override { ASSERT_EQ(::chdir(m_acOldDir), 0); }

    // Gives an empty string when the tracker wrote no log.
    std::string Log() const { return ReadAll(m_kDir / "MemoryAllocation.log"); }

    CTempDir m_kDir;
    char m_acOldDir[4096];
};

// Expected log text for one allocation; iUsage is the usage before this block is added, so a
// second block allocated after a 10-byte one is logged with 10, and a blank line comes before "Is
// array".
std::string AllocEntry(const char* pcName, int iUsage, int iLine, int iSize, const void* p, bool bArray)
{
    return std::string("---------- ") + pcName + " called ----------\nCurrent memory usage: " + std::to_string(iUsage) +
           "\nFile: t.cpp\nLine: " + std::to_string(iLine) + "\nFunction: Fn\nRequested memory: " +
           std::to_string(iSize) + "\nAddress: " + Hex(p) + "\n\nIs array: " + (bArray ? "true" : "false") + "\n";
}

// Expected log text for one release; iUsage is the usage after it, so releasing 10 of 16 held
// bytes gives 6.
std::string FreeEntry(const char* pcName, int iLine, int iSize, int iUsage, const void* p, bool bArray)
{
    return std::string("---------- ") + pcName + " called ----------\nFile: t.cpp\nLine: " + std::to_string(iLine) +
           "\nFunction: Fn\nDeleted memory: " + std::to_string(iSize) + "\nNew memory usage: " +
           std::to_string(iUsage) + "\nAddress: " + Hex(p) + "\nIs array: " + (bArray ? "true" : "false") + "\n\n";
}

// The statistics lines of a trace report in which every figure is zero.
const std::vector<std::string> kStatLinesEmpty = {
    "INFO: Used memory: 0 Byte.\n",
    "INFO: Largest object: 0 Byte.\n",
    "INFO: Currently largest object: 0 Byte.\n",
    "INFO: Number of created but not deleted objects: 0.\n",
    "INFO: Remaining memory usage: 0 Byte.\n",
    "INFO: ---------------------------------------------------------------\n",
};
}  // namespace

TEST_F(WexholtTest, FreshTrackerReportsNoLeaksAndZeroStatistics)
{
    // The tests that read the allocation log construct the tracker with true; this one passes
    // false.
    CWexholt kTracker(false);
    CTraceCapture kTrace;
    kTracker.ShowResults();
    std::vector<std::string> kExpected = {"INFO: ---------- Tarvelo memoryleak detection information ----------\n",
                                          "INFO: ---------- No leaks detected ----------\n"};
    kExpected.insert(kExpected.end(), kStatLinesEmpty.begin(), kStatLinesEmpty.end());
    EXPECT_EQ(kTrace.Lines(), kExpected);

    // With true, the report is a table; with nothing leaked, only the no-leaks line and the four
    // statistics remain, and a file report has no "Currently largest" line.
    kTracker.WriteResultsToFile((m_kDir / "report.txt").c_str(), true);
    EXPECT_EQ(ReadAll(m_kDir / "report.txt"),
              "---------- No leaks detected ----------\nUsed memory: 0 Byte.\nLargest object: 0 Byte.\n"
              "Number of created but not deleted objects: 0.\nRemaining memory usage: 0 Byte.\n");
    EXPECT_EQ(kTracker.GetUsedMemory(), 0u);
    EXPECT_EQ(kTracker.GetMaxObject(), 0u);
    EXPECT_EQ(kTracker.GetLargestObject(), 0u);
    EXPECT_EQ(kTracker.GetCurrentlyLargestObject(), 0u);
}

TEST_F(WexholtTest, StatisticsAndReportsAfterOneOfTwoBlocksIsReleased)
{
    CWexholt kTracker(false);
    void* p10 = kTracker.MemAlloc(10, "t.cpp", 7, "Fn", "TARVELO_malloc", false);
    void* p20 = kTracker.MemAlloc(20, "u.cpp", 8, "Gn", "TARVELO_new", true);
    ASSERT_NE(p10, nullptr);
    ASSERT_NE(p20, nullptr);
    std::memset(p10, 0xAB, 10);
    std::memset(p20, 0xCD, 20);
    kTracker.FreeMem(p20, "u.cpp", 9, "Gn", "TARVELO_delete", true);

    EXPECT_EQ(kTracker.GetUsedMemory(), 10u);
    // 30 is 10 + 20, the figure the reports print as Used memory, while GetUsedMemory counts only
    // the 10 bytes still held.
    EXPECT_EQ(kTracker.GetMaxObject(), 30u);
    // The largest size ever allocated keeps the released 20, while the currently largest falls to
    // the surviving 10.
    EXPECT_EQ(kTracker.GetLargestObject(), 20u);
    EXPECT_EQ(kTracker.GetCurrentlyLargestObject(), 10u);

    // The capture starts after the allocations, so only what ShowResults prints is compared.
    CTraceCapture kTrace;
    kTracker.ShowResults();
    // Only the unreleased block is listed, with the file, line and function of its allocation.
    const std::vector<std::string> kExpected = {
        "INFO: ---------- Tarvelo memoryleak detection information ----------\n",
        "ERROR: ---------- Leak detected ----------\n",
        "t.cpp (7)\n",
        "Function: Fn\n",
        "Address: " + Hex(p10) + "\n",
        "Size: 10\n",
        "Is array: false\n\n",
        "INFO: Used memory: 30 Byte.\n",
        "INFO: Largest object: 20 Byte.\n",
        "INFO: Currently largest object: 10 Byte.\n",
        "INFO: Number of created but not deleted objects: 1.\n",
        "INFO: Remaining memory usage: 10 Byte.\n",
        "INFO: ---------------------------------------------------------------\n",
    };
    EXPECT_EQ(kTrace.Lines(), kExpected);

    // With false, each field of a leak gets its own line instead of a table row.
    kTracker.WriteResultsToFile((m_kDir / "lines.txt").c_str(), false);
    EXPECT_EQ(ReadAll(m_kDir / "lines.txt"),
              "---------- Leaks detected ----------\nFile: t.cpp\nLine: 7\nFunction: Fn\nAddress: " + Hex(p10) +
                  "\nSize: 10\nIs array: false\nUsed memory: 30 Byte.\nLargest object: 20 Byte.\n"
                  "Number of created but not deleted objects: 1.\nRemaining memory usage: 10 Byte.\n");
    // Releasing the last leak brings current usage and the currently largest size back to zero.
    kTracker.FreeMem(p10, "t.cpp", 10, "Fn", "TARVELO_free", false);
    EXPECT_EQ(kTracker.GetUsedMemory(), 0u);
    EXPECT_EQ(kTracker.GetCurrentlyLargestObject(), 0u);
}

// The currently largest size stays while any block of it lives, and falls to the next size after.
TEST_F(WexholtTest, CurrentlyLargestFollowsTheLiveBlocks)
{
    CWexholt kTracker(false);
    void* pA = kTracker.MemAlloc(20, "t.cpp", 1, "Fn", "TARVELO_malloc", false);
    void* pB = kTracker.MemAlloc(20, "t.cpp", 2, "Fn", "TARVELO_malloc", false);
    void* pC = kTracker.MemAlloc(10, "t.cpp", 3, "Fn", "TARVELO_malloc", false);
    struct Step
    {
        void* p;
        uB_UInt uiLargest;
    };
    // Trace: releasing pA leaves pB of the same size, so 20 stays; releasing pB drops it to pC's
    // 10; releasing pC leaves 0.
    for (const Step& k : {Step{pA, 20}, Step{pB, 10}, Step{pC, 0}})
    {
        kTracker.FreeMem(k.p, "t.cpp", 4, "Fn", "TARVELO_free", false);
        EXPECT_EQ(kTracker.GetCurrentlyLargestObject(), k.uiLargest);
    }
    // After all are gone a small block is the largest again.
    void* pD = kTracker.MemAlloc(3, "t.cpp", 5, "Fn", "TARVELO_malloc", false);
    EXPECT_EQ(kTracker.GetCurrentlyLargestObject(), 3u);
    // The all-time largest still holds the 20 from the released blocks.
    EXPECT_EQ(kTracker.GetLargestObject(), 20u);
    kTracker.FreeMem(pD, "t.cpp", 6, "Fn", "TARVELO_free", false);
}

// Past the first table's 400 entries every block stays listed, each exactly once, and releases in
// any order empty the table.
TEST_F(WexholtTest, TableGrowsAndReleasesInRandomOrderKeepEveryRecord)
{
    CWexholt kTracker(false);
    std::vector<void*> kBlocks;
    // Sizes run from 1 to 401 and line numbers from 0 to 400, so each row can be told apart by its
    // line and size.
    for (int i = 0; i < 401; ++i)
        kBlocks.push_back(kTracker.MemAlloc(static_cast<size_t>(i + 1), "t.cpp", i, "Fn", "TARVELO_malloc", false));
    ASSERT_EQ(std::count(kBlocks.begin(), kBlocks.end(), nullptr), 0);

    kTracker.WriteResultsToFile((m_kDir / "table.txt").c_str(), true);
    // Rows are expected in allocation order, one per block, under a single header row.
    std::string kExpected = "---------- Leaks detected ----------\nFile;Line;Function;Address;Size;Is Array\n";
    for (int i = 0; i < 401; ++i)
        kExpected += "t.cpp;" + std::to_string(i) + ";Fn;" + Hex(kBlocks[static_cast<size_t>(i)]) + ";" +
                     std::to_string(i + 1) + ";false\n";
    // 1 + 2 + ... + 401 = 401 * 402 / 2 = 80601, and the largest block is the last one, at 401
    // bytes.
    kExpected += "Used memory: 80601 Byte.\nLargest object: 401 Byte.\n"
                 "Number of created but not deleted objects: 401.\nRemaining memory usage: 80601 Byte.\n";
    EXPECT_EQ(ReadAll(m_kDir / "table.txt"), kExpected);

    std::mt19937 kRandom(7);
    // The fixed seed makes the shuffled release order the same on every run.
    std::shuffle(kBlocks.begin(), kBlocks.end(), kRandom);
    for (size_t i = 0; i < kBlocks.size(); ++i)
    {
        kTracker.FreeMem(kBlocks[i], "t.cpp", 1, "Fn", "TARVELO_free", false);
        // At i == 200, 201 of the 401 blocks have been released.
        if (i == 200)
        {
            // The rows still listed are exactly the blocks not yet released.
            kTracker.WriteResultsToFile((m_kDir / "half.txt").c_str(), true);
            const std::string kHalf = ReadAll(m_kDir / "half.txt");
            for (size_t j = 0; j < kBlocks.size(); ++j)
                EXPECT_EQ(kHalf.find(Hex(kBlocks[j])) != std::string::npos, j > i) << j;
        }
    }
    EXPECT_EQ(kTracker.GetUsedMemory(), 0u);
    EXPECT_EQ(kTracker.GetCurrentlyLargestObject(), 0u);
    kTracker.WriteResultsToFile((m_kDir / "empty.txt").c_str(), true);
    // rfind with position 0 only checks that the report starts with the no-leaks line.
    EXPECT_EQ(ReadAll(m_kDir / "empty.txt").rfind("---------- No leaks detected ----------\n", 0), 0u);
}

TEST_F(WexholtTest, MixedArrayFormsAreReportedAndStillReleased)
{
    void* p = nullptr;
    {
        // The inner scope ends the tracker's life before the log is read, since the log's final
        // usage line appears only after destruction.
        CWexholt kTracker(true);
        p = kTracker.MemAlloc(8, "t.cpp", 3, "Fn", "TARVELO_new[]", true);
        CTraceCapture kTrace;
        // A block from new[] is released with scalar delete: the mismatch is reported, and the
        // block is still released, as the zero usage shows.
        kTracker.FreeMem(p, "t.cpp", 4, "Fn", "TARVELO_delete", false);
        EXPECT_EQ(kTrace.Lines(), std::vector<std::string>{"INFO:   ### Allocation/Deallocation mismatch:\n      "
                                                           "Mixed new/delete[] or new[]/delete statements.\n"
                                                           "      Alloc:   t.cpp:3\n"});
        EXPECT_EQ(kTracker.GetUsedMemory(), 0u);
    }
    // The mismatch note follows the release entry, and the last line holds the usage remaining
    // when the tracker is destroyed.
    EXPECT_EQ(Log(), AllocEntry("TARVELO_new[]", 0, 3, 8, p, true) + FreeEntry("TARVELO_delete", 4, 8, 0, p, false) +
                         "  ALLOC/DEALLOC MISMATCH: Mixed new/delete[] or new[]/delete statements.\n0\n");
}

TEST_F(WexholtTest, AllocationLogHoldsEveryEntryAndTheRemainingUsage)
{
    void* p1 = nullptr;
    void* p2 = nullptr;
    {
        CWexholt kTracker(true);
        p1 = kTracker.MemAlloc(10, "t.cpp", 1, "Fn", "TARVELO_malloc", false);
        p2 = kTracker.MemAlloc(6, "t.cpp", 2, "Fn", "TARVELO_malloc", false);
        kTracker.FreeMem(p1, "t.cpp", 3, "Fn", "TARVELO_free", false);
    }
    // The final 6 is p2's size, still held when the tracker was destroyed.
    EXPECT_EQ(Log(), AllocEntry("TARVELO_malloc", 0, 1, 10, p1, false) + AllocEntry("TARVELO_malloc", 10, 2, 6, p2, false) +
                         FreeEntry("TARVELO_free", 3, 10, 6, p1, false) + "6\n");
    // The live block stays the caller's after the tracker is gone.
    uB_Free(static_cast<char*>(p2) - 16);
}

// Releases of memory the tracker does not hold touch nothing: no header is read before the lookup.
TEST_F(WexholtTest, ReleasesOfForeignReleasedOrDamagedBlocksAreRefused)
{
    CWexholt kTracker(false);
    void* p = kTracker.MemAlloc(12, "t.cpp", 1, "Fn", "TARVELO_malloc", false);
    void* pGone = kTracker.MemAlloc(4, "t.cpp", 2, "Fn", "TARVELO_malloc", false);
    // pGone is now released, so the loop below releases it a second time.
    kTracker.FreeMem(pGone, "t.cpp", 3, "Fn", "TARVELO_free", false);
    // A foreign block at the very start of its allocation: its "header" would lie outside it.
    char* pcForeign = static_cast<char*>(std::malloc(4));

    struct Case
    {
        const char* pcName;
        void* pMemory;
    };
    for (const Case& c : {Case{"released twice", pGone}, Case{"foreign", pcForeign}})
    {
        // Both refusals print "block not found" and then "invalid memory", with no newline between
        // them, and leave the 12-byte block counted.
        EXPECT_EQ(CaptureStdOut(m_kDir, [&] { kTracker.FreeMem(c.pMemory, "t.cpp", 4, "Fn", "TARVELO_free", false); }),
                  "block not found\ninvalid memory")
            << c.pcName;
        EXPECT_EQ(kTracker.GetUsedMemory(), 12u) << c.pcName;
    }
    std::free(pcForeign);

    // A live block whose magic number was overwritten stays recorded and allocated.
    CWexholt::BlockHead_t* pkHead = reinterpret_cast<CWexholt::BlockHead_t*>(static_cast<char*>(p) - 16);
    // The test takes the block header to sit 16 bytes before the returned pointer and zeroes its
    // magic number.
    pkHead->m_uiMagicNumber = 0;
    // This block is still found in the table, so only "invalid memory" is printed.
    EXPECT_EQ(CaptureStdOut(m_kDir, [&] { kTracker.FreeMem(p, "t.cpp", 5, "Fn", "TARVELO_free", false); }),
              "invalid memory");
    EXPECT_EQ(kTracker.GetUsedMemory(), 12u);
    // Restoring the expected constant lets the real release go through.
    pkHead->m_uiMagicNumber = CWexholt::ms_cuiMagicNr;
    kTracker.FreeMem(p, "t.cpp", 6, "Fn", "TARVELO_free", false);
    EXPECT_EQ(kTracker.GetUsedMemory(), 0u);
    // A null release must return normally; nothing is checked after it.
    kTracker.FreeMem(nullptr, "t.cpp", 7, "Fn", "TARVELO_free", false);
}

TEST_F(WexholtTest, ReallocationCarriesTheContentsAndKeepsTheOldBlockOnFailure)
{
    struct Case
    {
        size_t tNew;
    };
    // The new sizes shrink, grow and keep the 8-byte block.
    for (const Case& c : {Case{4}, Case{16}, Case{8}})
    {
        void* pOldBlock = nullptr;
        void* pNewBlock = nullptr;
        {
            CWexholt kTracker(true);
            unsigned char* pOld =
                static_cast<unsigned char*>(kTracker.MemAlloc(8, "t.cpp", 1, "Fn", "TARVELO_malloc", false));
            for (int i = 0; i < 8; ++i)
                pOld[i] = static_cast<unsigned char>(0x10 + i);
            unsigned char* pNew = static_cast<unsigned char*>(kTracker.MemRealloc(pOld, c.tNew, "t.cpp", 2, "Fn"));
            ASSERT_NE(pNew, nullptr);
            // Only min(8, new size) bytes are compared, so the 4-byte case checks the first four.
            for (size_t i = 0; i < std::min<size_t>(8, c.tNew); ++i)
                EXPECT_EQ(pNew[i], 0x10 + i) << c.tNew;
            EXPECT_EQ(kTracker.GetUsedMemory(), c.tNew);
            pOldBlock = pOld;
            pNewBlock = pNew;
            kTracker.FreeMem(pNew, "t.cpp", 3, "Fn", "TARVELO_free", false);
        }
        const int iNew = static_cast<int>(c.tNew);
        // The log records the new block before the old one is released, so both are live at once:
        // the usage before the new block is 8, and the old block's release leaves iNew.
        EXPECT_EQ(Log(), AllocEntry("TARVELO_malloc", 0, 1, 8, pOldBlock, false) +
                             "---------- TARVELO_realloc called ----------\n" +
                             AllocEntry("TARVELO_malloc", 8, 2, iNew, pNewBlock, false) +
                             FreeEntry("TARVELO_free", 2, 8, iNew, pOldBlock, false) +
                             FreeEntry("TARVELO_free", 3, iNew, 0, pNewBlock, false) + "0\n")
            << c.tNew;
    }

    CWexholt kTracker(false);
    unsigned char* pOld = static_cast<unsigned char*>(kTracker.MemAlloc(8, "t.cpp", 1, "Fn", "TARVELO_malloc", false));
    std::memset(pOld, 0x5A, 8);
    std::string kOut;
    // A request of 2^46 bytes is expected to fail; the call must return null and print its error.
    kOut = CaptureStdOut(m_kDir, [&] { EXPECT_EQ(kTracker.MemRealloc(pOld, size_t(1) << 46, "t.cpp", 2, "Fn"), nullptr); });
    EXPECT_EQ(kOut, "Error with memory allocation");
    // After the failure, the old block is still counted and its contents are unchanged.
    EXPECT_EQ(kTracker.GetUsedMemory(), 8u);
    EXPECT_EQ(pOld[7], 0x5A);
    // A null block makes it a plain allocation.
    void* pPlain = kTracker.MemRealloc(nullptr, 5, "t.cpp", 3, "Fn");
    ASSERT_NE(pPlain, nullptr);
    // 8 from the old block plus 5 from the plain allocation.
    EXPECT_EQ(kTracker.GetUsedMemory(), 13u);
    kTracker.FreeMem(pPlain, "t.cpp", 4, "Fn", "TARVELO_free", false);
    kTracker.FreeMem(pOld, "t.cpp", 5, "Fn", "TARVELO_free", false);
}

// Sizes whose header would wrap the byte count, or that no allocator grants, are refused and leave
// the statistics as they were.
TEST_F(WexholtTest, UnservableSizesAreRefused)
{
    CWexholt kTracker(false);
    // Taking the 16 bytes this file places before each block, SIZE_MAX - 15 + 16 wraps to 0; 2^46
    // is expected to be too large for the allocator.
    for (size_t tSize : {SIZE_MAX, SIZE_MAX - 15, SIZE_MAX - 8, size_t(1) << 46})
    {
        // p starts non-null, so the later check proves that MemAlloc wrote null.
        void* p = reinterpret_cast<void*>(1);
        EXPECT_EQ(CaptureStdOut(m_kDir, [&] { p = kTracker.MemAlloc(tSize, "t.cpp", 1, "Fn", "TARVELO_malloc", false); }),
                  "Error with memory allocation")
            << tSize;
        EXPECT_EQ(p, nullptr) << tSize;
    }
    // A refused request changes neither the current nor the peak statistics.
    EXPECT_EQ(kTracker.GetUsedMemory(), 0u);
    EXPECT_EQ(kTracker.GetLargestObject(), 0u);
    EXPECT_EQ(kTracker.GetMaxObject(), 0u);
}

// The shared tracker is one object that logs nothing; a report to a place that cannot be written
// is dropped without harm.
TEST_F(WexholtTest, SharedTrackerLogsNothingAndUnwritableReportsAreDropped)
{
    CWexholt& rkShared = CWexholt::GetInstance();
    // Both calls must return the same object.
    EXPECT_EQ(&rkShared, &CWexholt::GetInstance());
    rkShared.SetActive(true);
    void* p = rkShared.MemAlloc(5, "t.cpp", 1, "Fn", "TARVELO_malloc", false);
    rkShared.FreeMem(p, "t.cpp", 2, "Fn", "TARVELO_free", false);
    // The shared tracker is expected to write no log in the working directory.
    EXPECT_FALSE(std::ifstream(m_kDir / "MemoryAllocation.log").good());

    CWexholt kTracker(false);
    void* pLive = kTracker.MemAlloc(7, "t.cpp", 3, "Fn", "TARVELO_malloc", false);
    // The directory named missing does not exist, so the report cannot be opened; the call must
    // return and create nothing.
    kTracker.WriteResultsToFile((m_kDir / "missing/report.txt").c_str(), true);
    EXPECT_FALSE(std::ifstream(m_kDir / "missing/report.txt").good());
    // The failed report leaves the live block and its count untouched.
    EXPECT_EQ(kTracker.GetUsedMemory(), 7u);
    kTracker.FreeMem(pLive, "t.cpp", 4, "Fn", "TARVELO_free", false);
}
