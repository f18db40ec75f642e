// The data-pool file: written by the pool and read back in every stream format, hand-made files
// of the older versions, partial descriptions and refused counts.
#include "ResourceIds.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIDataPoolResources.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStreamWriter.h"
#include "PackedResourceSupport.h"
#include "PeakMemory.h"
#include "Streaming/StreamRoundTrip.h"
#include "TempDir.h"
#include "TraceCapture.h"
#include "TreeTestSupport.h"
#include "uB_File.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// One described entry of a hand-made file: its handles and what follows them.
struct FileEntry
{
    // Each handle is written as an ObserverObjectID, after a NumberOfObservers taken from the size
    // of this vector, so the written count always matches the handles that follow.
    std::vector<int> aiHandles;
    // Rows and columns reach the file only in version 3; for the older versions these two fields
    // are ignored.
    uB_UInt uiRows;
    uB_UInt uiColumns;
    std::vector<CGUIValue> akValues;  // version 2: exactly one; version 3: rows x columns
};

// A data-pool file written field by field through the active writer, so that a test can make
// files of every version and with counts the pool itself never writes.
void WriteDataPoolFile(const std::string& kPath, int iVersion, int iFirst, int iCount,
                       const std::vector<FileEntry>& akEntries)
{
    // The file is opened through the platform file wrapper. A failed ASSERT_TRUE returns from this
    // helper only, so the calling test goes on and reads whatever is at the path.
    uB_File* pkFile = CGUIFileSysWrap::GetInstance().OpenPlatformFile(uB_String(kPath.c_str()), uB_File::FS_WRITEACCESS);
    ASSERT_TRUE(pkFile != nullptr && pkFile->IsOpen());
    // The format of the file is the format of the writer that GetInstance returns; the fixture
    // creates a writer for its parameter in SetUp before any test calls this helper.
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.SetStreamingFile(pkFile);
    rkWriter.WriteCommentTag("DataPool");
    // Any version number can be written, including ones the reader refuses, such as 4.
    rkWriter.WriteStreamingFileHeader(iVersion);
    // The first ID and the count are written as given, independent of akEntries. A file can
    // therefore claim more entries than it holds, or claim negative values.
    rkWriter.WriteInt(iFirst, "IDofFirstEntry");
    rkWriter.WriteInt(iCount, "NumberOfEntries");
    for (const FileEntry& rk : akEntries)
    {
        rkWriter.WriteCommentTag("DataPoolEntry");
        rkWriter.WriteInt(static_cast<uB_Int>(rk.aiHandles.size()), "NumberOfObservers");
        rkWriter.WriteCommentTag("Observers");
        for (int iHandle : rk.aiHandles)
            rkWriter.WriteObjectID(ID(iHandle), "ObserverObjectID");
        rkWriter.WriteCommentTag("/Observers");
        // Version 3 adds the matrix size. Version 2 carries values without a size, and versions 0
        // and 1 carry only handles, because of the check on version 2 below.
        if (iVersion == 3)
        {
            rkWriter.WriteUInt(rk.uiRows, "RowCount");
            rkWriter.WriteUInt(rk.uiColumns, "ColumnCount");
        }
        if (iVersion >= 2)
            for (const CGUIValue& kValue : rk.akValues)
                CGUIValue(kValue).WriteToStream(false);
        rkWriter.WriteCommentTag("/DataPoolEntry");
    }
    rkWriter.WriteCommentTag("/DataPool");
    // The file is detached from the writer before it is deleted, so the writer instance keeps no
    // pointer to the freed file.
    rkWriter.SetStreamingFile(nullptr);
    delete pkFile;
}

// Each test runs once for every format from AllStreamFormats, through GetParam.
class CDataPoolFileFixture : public CTreeFixture, public testing::WithParamInterface<StreamFormat>
{
protected:
    void SetUp() override
    {
        CTreeFixture::SetUp();
        // The resource manager is deleted here and again in TearDown, so every test starts without
        // one; only ReadsFromAPackedResourceFile creates it again.
        CGUIResourceManager::DeleteInstance();
        m_pkReader = MakeStreamReader(GetParam());
        m_pkWriter = MakeStreamWriter(GetParam());
        // The pool is initialised after the reader and writer exist. TearDown reverses this order,
        // calling DeInit before resetting them.
        CGUIDataPool::Init();
    }
    void TearDown() override
    {
        CGUIDataPool::DeInit();
        m_pkReader.reset();
        m_pkWriter.reset();
        CGUIResourceManager::DeleteInstance();
        CTreeFixture::TearDown();
    }
    static int GetInt(int iID, uB_UInt uiX = 0, uB_UInt uiY = 0)
    {
        // The value starts as -999, so that a Get which does not fill it shows -999 rather than a
        // plausible number.
        CGUIValue kValue(-999);
        CGUIDataPool::Get(DP(iID), kValue, uiX, uiY);
        return kValue.ToInt();
    }
    // The pair is (columns, rows). For example, after SetQuantity(DP(1), 3, 2) it is (3, 2).
    static std::pair<uB_UInt, uB_UInt> Dimensions(int iID)
    {
        uB_UInt uiX = 0, uiY = 0;
        CGUIDataPool::GetQuantity(DP(iID), uiX, uiY);
        return {uiX, uiY};
    }
    static std::vector<int> Handles(int iID)
    {
        std::vector<int> ai;
        // Handles are collected in list order, and the tests compare them with the order of
        // registration, for example {40, 41}.
        uB_TListDoubleLinked<ObjectHandle_t> k = CGUIDataPool::GetAutoRegisteredObservers(DP(iID));
        for (uB_TIterator<ObjectHandle_t> it = k.GetBegin(); it.IsValid(); ++it)
            ai.push_back(static_cast<int>(*it));
        return ai;
    }
    bool Read(const std::string& kPath) { return CGUIDataPool::ReadDataPoolFromFile(uB_String(kPath.c_str())); }

    CTempDir m_kDir;
    std::unique_ptr<CGUIStreamReader> m_pkReader;
    std::unique_ptr<CGUIStreamWriter> m_pkWriter;
    CTraceCapture m_kTrace;
};
}  // namespace

TEST_P(CDataPoolFileFixture, WrittenPoolReadsBackWithMatrixValuesAndHandles)
{
    // Cell (x, y) holds 10 * y + x, so (2, 1) holds 12. This lets every cell show whether rows and
    // columns were swapped.
    CGUIDataPool::SetQuantity(DP(1), 3, 2, false);  // 3 columns, 2 rows
    for (uB_UInt y = 0; y < 2; ++y)
        for (uB_UInt x = 0; x < 3; ++x)
            CGUIDataPool::Set(DP(1), CGUIValue(static_cast<int>(10 * y + x)), x, y);
    // The string contains the characters that XML must escape; for the XML format, xmllint below
    // checks the written file.
    CGUIDataPool::Set(DP(2), CGUIValue("text <&>"), 0, 0);
    CGUIDataPool::AutoRegister(DP(1), ID(40));
    CGUIDataPool::AutoRegister(DP(1), ID(41));
    const std::string kPath = m_kDir / "pool";
    CGUIDataPool::WriteDataPoolToFile(uB_String(kPath.c_str()));
    if (GetParam().eType == FILE_TYPE_XML)
    {
        // std::system returns 0 only if xmllint runs and finds the file well formed.
        EXPECT_EQ(std::system(("xmllint --noout " + kPath + " 2>/dev/null").c_str()), 0) << "well-formed XML";
    }

    // Re-initialising clears the pool, so everything checked afterwards comes from the file.
    CGUIDataPool::DeInit();
    CGUIDataPool::Init();
    m_kTrace.Clear();
    ASSERT_TRUE(Read(kPath));
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
    // Entries 0 to 2 are all written, including entry 0, which was never set. That is why entry 0
    // comes back with no handles.
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 3u);
    EXPECT_EQ(Dimensions(1), std::make_pair(3u, 2u));
    for (uB_UInt y = 0; y < 2; ++y)
        for (uB_UInt x = 0; x < 3; ++x)
            EXPECT_EQ(GetInt(1, x, y), static_cast<int>(10 * y + x)) << x << "," << y;
    CGUIValue kText;
    CGUIDataPool::Get(DP(2), kText, 0, 0);
    EXPECT_EQ(kText.GetType(), CGUIValue::UB_STRING);
    EXPECT_EQ(ToStdString(kText.ToString()), "text <&>");
    EXPECT_EQ(Handles(1), (std::vector<int>{40, 41}));
    EXPECT_TRUE(Handles(0).empty());
    EXPECT_GT(CGUIDataPool::GetNumberOfPendingNotifications(), 0u) << "changed entries are queued";
}

TEST_P(CDataPoolFileFixture, OlderVersionsSetLess)
{
    struct Case
    {
        int iVersion;
        int iExpected00;
        int iExpected10;
    };
    // Each case lists the version, the expected value at (0, 0) and the expected value at (1, 0).
    // Version 2 carries the one value 5. Versions 1 and 0 carry none, so (0, 0) keeps 0. None of
    // them carries a size, so the 2 x 1 matrix and its 77 at (1, 0) remain.
    const Case akCases[] = {{2, 5, 77}, {1, 0, 77}, {0, 0, 77}};
    for (const Case& rk : akCases)
    {
        CGUIDataPool::DeInit();
        CGUIDataPool::Init();
        CGUIDataPool::SetQuantity(DP(1), 2, 1, false);
        CGUIDataPool::Set(DP(1), CGUIValue(77), 1, 0);
        const std::string kPath = m_kDir / ("v" + std::to_string(rk.iVersion));
        // The file describes one entry, ID 1, with handles 50 and 51 and the value 5. The value is
        // written only for version 2, and the 1 x 1 size is never written for these versions.
        WriteDataPoolFile(kPath, rk.iVersion, 1, 1, {{{50, 51}, 1, 1, {CGUIValue(5)}}});
        ASSERT_TRUE(Read(kPath)) << rk.iVersion;
        EXPECT_EQ(GetInt(1, 0, 0), rk.iExpected00) << rk.iVersion;
        EXPECT_EQ(GetInt(1, 1, 0), rk.iExpected10) << rk.iVersion << ": the dimensions stay";
        EXPECT_EQ(Handles(1), (std::vector<int>{50, 51})) << rk.iVersion;
    }
}

TEST_P(CDataPoolFileFixture, PartialDescriptionGrowsOrShrinksThePool)
{
    CGUIDataPool::Set(DP(0), CGUIValue(100), 0, 0);
    CGUIDataPool::Set(DP(1), CGUIValue(101), 0, 0);
    const std::string kPath = m_kDir / "partial";
    // Starting at ID 2 with 3 entries describes IDs 2 to 4, so the pool grows to 2 + 3 = 5.
    // Entries 0 and 1 keep 100 and 101.
    WriteDataPoolFile(kPath, 3, 2, 3,
                      {{{}, 1, 1, {CGUIValue(2)}}, {{}, 1, 1, {CGUIValue(3)}}, {{60}, 1, 1, {CGUIValue(4)}}});
    ASSERT_TRUE(Read(kPath));
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 5u);
    EXPECT_EQ(GetInt(0), 100);
    EXPECT_EQ(GetInt(1), 101);
    EXPECT_EQ(GetInt(2), 2);
    EXPECT_EQ(GetInt(4), 4);
    EXPECT_EQ(Handles(4), (std::vector<int>{60}));

    // A file starting at 0 with one entry shrinks the pool to one entry, and entry 4 loses its
    // handle 60.
    WriteDataPoolFile(kPath, 3, 0, 1, {{{}, 1, 1, {CGUIValue(9)}}});
    ASSERT_TRUE(Read(kPath));
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 1u) << "smaller than the application's count";
    EXPECT_TRUE(Handles(4).empty());
}

// A zero dimension reads no value whatever the other says: a file of a few bytes that gives 0
// columns and 2^32 - 1 rows must not spin through the rows.
TEST_P(CDataPoolFileFixture, ZeroDimensionKeepsTheMatrixAndReadsNoValue)
{
    const struct
    {
        uB_UInt uiRows;
        uB_UInt uiColumns;
    } akCases[] = {{0, 2}, {0xFFFFFFFFu, 0}, {0, 0xFFFFFFFFu}};
    for (const auto& rk : akCases)
    {
        SCOPED_TRACE(std::to_string(rk.uiRows) + " rows, " + std::to_string(rk.uiColumns) + " columns");
        // The pool is not re-initialised between cases, so each case sets entry 1 back to 2 x 1
        // with 8 at (1, 0).
        CGUIDataPool::SetQuantity(DP(1), 2, 1, false);
        CGUIDataPool::Set(DP(1), CGUIValue(8), 1, 0);
        const std::string kPath = m_kDir / "zero";
        WriteDataPoolFile(kPath, 3, 1, 1, {{{}, rk.uiRows, rk.uiColumns, {}}});
        m_kTrace.Clear();
        const auto kStart = std::chrono::steady_clock::now();
        EXPECT_TRUE(Read(kPath));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count(), 2.0);
        // The trace is cleared before each read, so exactly one ignored-size line is expected per
        // case.
        EXPECT_EQ(m_kTrace.Count("DataPoolEntry::SetMaxSize: Minimum dimension is at least 1/1. Ignored. \n"), 1u);
        EXPECT_EQ(Dimensions(1), std::make_pair(2u, 1u));
        EXPECT_EQ(GetInt(1, 1, 0), 8);
    }
}

TEST_P(CDataPoolFileFixture, RefusedFilesReturnFalse)
{
    struct Case
    {
        const char* pcName;
        int iVersion;
        int iFirst;
        int iCount;
        std::vector<FileEntry> akEntries;
        const char* pcFirstLine;
    };
    // 60000 + 6000 = 66000 exceeds the 65536 that the next test uses as the bound. 70000 x 70000 =
    // 4,900,000,000 exceeds 2^32 - 1. The truncated file claims 2 entries but holds 1, so only the
    // streaming-exception line is checked for it.
    const std::vector<Case> akCases = {
        {"version 4", 4, 0, 0, {}, "CGUIDataPool::ReadDataPoolFromFile: Invalid file version 4.\n"},
        {"negative first ID", 3, -1, 1, {}, "Invalid first entry ID -1"},
        {"negative count", 3, 0, -2, {}, "Invalid number of entries -2"},
        {"count beyond the bound", 3, 60000, 6000, {}, "Invalid number of entries 6000"},
        {"too many values", 3, 0, 1, {{{}, 70000, 70000, {}}}, "Invalid number of values"},
        {"truncated", 3, 0, 2, {{{}, 1, 1, {CGUIValue(1)}}}, nullptr},
    };
    for (const Case& rk : akCases)
    {
        CGUIDataPool::DeInit();
        CGUIDataPool::Init();
        const std::string kPath = m_kDir / "bad";
        WriteDataPoolFile(kPath, rk.iVersion, rk.iFirst, rk.iCount, rk.akEntries);
        m_kTrace.Clear();
        EXPECT_FALSE(Read(kPath)) << rk.pcName;
        if (rk.pcFirstLine != nullptr)
        {
            EXPECT_EQ(m_kTrace.Count(rk.pcFirstLine), 1u) << rk.pcName;
        }
        EXPECT_EQ(m_kTrace.Count("CGUIDataPool::ReadDataPoolFromFile: Caught a streaming exception."), 1u) << rk.pcName;
        // The size check applies only to the cases refused on their header counts. After these,
        // the pool must still have the size Init gave it.
        if (rk.iCount < 0 || rk.iFirst < 0 || rk.iCount > 1000)
        {
            EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), cuiNOFDataPoolResources) << rk.pcName << ": nothing grew";
        }
    }
}

// Counts are only claims: the pool grows with the entries read and a matrix with its values. A
// file that claims the bound and holds two entries (or none), or an entry of 256 x 256 values
// that holds two, costs about what it holds; the pool keeps the entries read, and a matrix
// whose values are not all there stays as it was (entry 1 is 1 x 1 in every case).
TEST_P(CDataPoolFileFixture, ShortFileClaimingManyEntriesCostsWhatItHolds)
{
    const struct
    {
        const char* pcName;
        int iFirst;
        std::vector<FileEntry> akEntries;
    } akCases[] = {
        {"nothing held", 0, {}},
        {"a matrix of two values", 1, {{{}, 256, 256, {CGUIValue(5), CGUIValue(6)}}}},
        {"two entries held", 1, {{{}, 1, 1, {CGUIValue(7)}}, {{}, 2, 1, {CGUIValue(8), CGUIValue(9)}}}},
    };
    for (const auto& rk : akCases)
    {
        CGUIDataPool::DeInit();
        CGUIDataPool::Init();
        const std::string kPath = m_kDir / "claims";
        // The count is 65536 - iFirst, so the first ID plus the count reaches exactly 65536. For
        // example, first 1 gives 65535 entries.
        WriteDataPoolFile(kPath, 3, rk.iFirst, 65536 - rk.iFirst, rk.akEntries);
        bool bRead = true;
        // The limit on peak allocation during the read is 64 KiB, far below what 65536 entries or
        // 256 x 256 = 65536 values would take.
        const size_t tPeak = PeakBytesDuring([&]() { bRead = Read(kPath); });
        EXPECT_FALSE(bRead) << rk.pcName;
        EXPECT_LT(tPeak, 64u * 1024u) << rk.pcName;
        EXPECT_LT(CGUIDataPool::GetNOFDataPoolResources(), 1000u) << rk.pcName;
        EXPECT_EQ(Dimensions(1), std::make_pair(1u, 1u)) << rk.pcName;
    }
    // These checks see the state left by the last case, "two entries held". Entry 2 was written
    // with 2 rows and 1 column, so Dimensions gives (1, 2), and 9 sits at (0, 1).
    EXPECT_EQ(GetInt(1), 7);
    EXPECT_EQ(Dimensions(2), std::make_pair(1u, 2u));
    EXPECT_EQ(GetInt(2, 0, 1), 9);
}

TEST_P(CDataPoolFileFixture, MissingFileLeavesThePoolCleared)
{
    // Handles, a count of 7 and a value are set first, to show that a failed load does not leave
    // them behind.
    CGUIDataPool::AutoRegister(DP(1), ID(30));
    CGUIDataPool::SetNOFDataPoolResources(7);
    CGUIDataPool::Set(DP(1), CGUIValue(1), 0, 0);
    const std::string kPath = m_kDir / "missing";
    EXPECT_FALSE(Read(kPath));
    EXPECT_EQ(m_kTrace.Count("ERROR: CGUIDataPool::ReadDataPoolFromFile: Could not load file '" + kPath + "'.\n"), 1u);
    // The pool ends with the size Init gives, no handles and no queued notifications.
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), cuiNOFDataPoolResources);
    EXPECT_TRUE(Handles(1).empty());
    EXPECT_EQ(CGUIDataPool::GetNumberOfPendingNotifications(), 0u);
}

TEST_P(CDataPoolFileFixture, UnwritableFileThrowsAfterBothLines)
{
    // The directory does not exist, so opening fails. Both lines are expected; note the two spaces
    // in the second line.
    const std::string kPath = m_kDir / "no-such-dir/pool";
    EXPECT_THROW(CGUIDataPool::WriteDataPoolToFile(uB_String(kPath.c_str())), CGUIException);
    EXPECT_EQ(m_kTrace.Count("CGUIDataPool::WriteDataPoolToFile: Could not open file '" + kPath + "'.\n"), 1u);
    EXPECT_EQ(m_kTrace.Count("CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file '" + kPath + "'.\n"),
              1u);
    // A device that takes nothing: the failure while writing gives the second line only.
    m_kTrace.Clear();
    // /dev/full can be opened, but every write to it fails with no space left. This produces the
    // write line without the open line.
    EXPECT_THROW(CGUIDataPool::WriteDataPoolToFile(uB_String("/dev/full")), CGUIException);
    EXPECT_EQ(m_kTrace.Count("Could not open file"), 0u);
    EXPECT_EQ(m_kTrace.Count("CGUIDataPool::WriteDataPoolToFile:  Could not write DataPool to file '/dev/full'.\n"), 1u);
}

TEST_P(CDataPoolFileFixture, ReadsFromAPackedResourceFile)
{
    const std::string kPath = m_kDir / "pool";
    WriteDataPoolFile(kPath, 3, 0, 2, {{{70}, 1, 1, {CGUIValue(11)}}, {{}, 1, 2, {CGUIValue(21), CGUIValue("zwei")}}});
    // The written bytes are copied out and the file is removed, so the pool can be found only in
    // the pack.
    std::ifstream kIn(kPath, std::ios::binary);
    const std::string kBytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    kIn.close();
    std::filesystem::remove(kPath);
    // Found only in the pack, under the name with the reader's suffix.
    CGUIResourceManager::CreateInstance();
    // With extension prediction on, the name "pools/main" is looked up with the reader's suffix
    // appended, which is the name under which the pack stores it.
    CGUIComponentManager::GetInstance().GetResourceManager().SetPredictResourceFileExtension(true);
    const std::string kSuffix = GetParam().eType == FILE_TYPE_XML ? ".xml" : ".bin";
    const Pack kPack = BuildPack(2, 4, {{"readme", "not a pool"}, {"pools/main" + kSuffix, kBytes}});
    // The heap copy must stay alive until RemoveResourceData at the end of the test.
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    ASSERT_TRUE(rkFiles.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));

    // Entry 1 was written as 1 row and 2 columns, so its values fill (0, 0) with 21 and then (1,
    // 0) with "zwei".
    EXPECT_TRUE(Read("pools/main"));
    EXPECT_EQ(m_kTrace.Count("ERROR"), 0u);
    EXPECT_EQ(CGUIDataPool::GetNOFDataPoolResources(), 2u);
    EXPECT_EQ(GetInt(0), 11);
    EXPECT_EQ(Handles(0), (std::vector<int>{70}));
    EXPECT_EQ(Dimensions(1), std::make_pair(2u, 1u));
    EXPECT_EQ(GetInt(1, 0, 0), 21);
    CGUIValue kText;
    CGUIDataPool::Get(DP(1), kText, 1, 0);
    EXPECT_EQ(ToStdString(kText.ToString()), "zwei");
    // No pack file may remain open after the read.
    EXPECT_EQ(rkFiles.GetNumberOfOpenFiles(), 0u);
    EXPECT_TRUE(rkFiles.RemoveResourceData(pubData.get()));
}

// Spaces and hyphens in the format names are replaced by underscores, because gtest accepts only
// letters, digits and underscores in parameter names.
INSTANTIATE_TEST_SUITE_P(Formats, CDataPoolFileFixture, testing::ValuesIn(AllStreamFormats()),
                         [](const testing::TestParamInfo<StreamFormat>& k) {
                             std::string s = FormatName(k.param);
                             for (char& c : s)
                                 if (c == ' ' || c == '-')
                                     c = '_';
                             return s;
                         });
