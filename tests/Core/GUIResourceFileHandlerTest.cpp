// Tests of the resource file handler: sources and their order, buffering, shared opens, packed resource files.
#include "FileTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "PackedResourceSupport.h"
#include "TraceCapture.h"
#include "uB_File.h"
#include "uB_MemoryFile.h"
#include "uB_PlatformFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef CGUIResourceFileHandler H;

// Hands raw bytes, such as a built pack that holds NUL bytes, to WriteFile as a std::string. The
// iterator-range constructor keeps the embedded zeros that a C-string conversion would cut off.
void WriteBytes(const std::string& kPath, const std::vector<uint8_t>& rkData)
{
    WriteFile(kPath, std::string(rkData.begin(), rkData.end()));
}

// Reads the whole file into a string sized by GetFilesize. Reset comes first because a handle the
// handler shares between opens has one read position, and an earlier reader may have moved it.
// Read8 is expected to deliver exactly the file size.
std::string ReadAll(uB_File* pkFile)
{
    const uB_UInt uiSize = pkFile->GetFilesize();
    std::string kContent(uiSize, '\0');
    pkFile->Reset();
    EXPECT_EQ(pkFile->Read8(reinterpret_cast<uB_UByte*>(&kContent[0]), uiSize), uiSize);
    return kContent;
}

// Opens, reads and closes; "<null>" when the handler has no such file.
std::string OpenRead(H& rkHandler, const std::string& kPath, H::BufferingStrategy_t eStrategy = H::BUFFERING_DEFAULT)
{
    uB_File* pkFile = rkHandler.Open(Str(kPath), eStrategy);
    if (pkFile == nullptr)
        return "<null>";
    const std::string kContent = ReadAll(pkFile);
    // The content is copied out before Close. Every handle returned by Open must close
    // successfully; a failed Close shows up as a test failure here rather than at the call site.
    EXPECT_TRUE(rkHandler.Close(pkFile));
    return kContent;
}

// Shared pack contents for several tests. Path lengths 1 to 9 plus a nested path put each
// directory entry at a different length before padding. The empty "ccc" entry is skipped by every
// loop that reads these entries back.
const std::vector<PackEntry> ckEntries = {
    {"a", "first"},         {"bb", "second file"}, {"ccc", ""},        {"dddd", "4444"},
    {"dir/sub/file.txt", "nested"}, {"e2345678", "eight"}, {"f23456789", "nine"},
};

// Loads the same entries under every header version and several alignments. Each non-empty entry
// is read through Open and checked through GetFileInformation, whose in-place pointer must point
// at the content bytes inside the caller's buffer.
TEST(GUIResourceFileHandlerPacked, VersionsAndAlignments)
{
    struct LayoutCase
    {
        uint32_t uiVersion;
        uint32_t uiAlignment;
    };
    // Versions 0 and 1 are given alignment 0. Version 2 is tried with alignments 8, 4, 3, 1 and 0,
    // so padding to an odd boundary and no padding are both covered.
    const LayoutCase akCases[] = {{0, 0}, {1, 0}, {2, 8}, {2, 4}, {2, 3}, {2, 1}, {2, 0}};
    for (const LayoutCase& rk : akCases)
    {
        SCOPED_TRACE(testing::Message() << "version " << rk.uiVersion << " alignment " << rk.uiAlignment);
        const Pack kPack = BuildPack(rk.uiVersion, rk.uiAlignment, ckEntries);
        // The handler serves this data in place. pubData is declared before kHandler, so it is
        // destroyed after the handler and the bytes outlive every lookup.
        std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
        H kHandler;
        ASSERT_TRUE(kHandler.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));
        for (const PackEntry& rkEntry : ckEntries)
        {
            if (rkEntry.kContent.empty())
                continue;
            EXPECT_EQ(OpenRead(kHandler, rkEntry.kPath), rkEntry.kContent) << rkEntry.kPath;
            uB_UInt uiSize = 0;
            const uB_UByte* pubInPlace = nullptr;
            // For data handed over by SetResourceData, GetFileInformation yields both the size and
            // a pointer into that same buffer.
            ASSERT_TRUE(kHandler.GetFileInformation(Str(rkEntry.kPath), uiSize, &pubInPlace));
            EXPECT_EQ(uiSize, rkEntry.kContent.size());
            ASSERT_NE(pubInPlace, nullptr);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(pubInPlace), uiSize), rkEntry.kContent);
        }
    }
}

TEST(GUIResourceFileHandlerPacked, FromDiskBelowThePrefix)
{
    CTempDir kDir;
    const Pack kPack = BuildPack(2, 8, ckEntries);
    // The return value of mkdir is ignored; WriteBytes below fails the test anyway if the
    // directory is missing.
    mkdir((kDir / "res").c_str(), 0755);
    WriteBytes(kDir / "res/pack.bin", kPack.aubData);
    H kHandler;
    // The prefix is given without a trailing slash. PathPrefix shows that a "/" is appended, so
    // "res/pack.bin" resolves to kDir/res/pack.bin.
    kHandler.SetResourcePathPrefix(Str(kDir.Path()));
    ASSERT_TRUE(kHandler.SetResourceFile(Str("res/pack.bin"), false));
    EXPECT_EQ(OpenRead(kHandler, "dir/sub/file.txt"), "nested");
    // A pack file read from disk is served buffered even when BUFFERING_OFF is requested.
    EXPECT_EQ(OpenRead(kHandler, "bb", H::BUFFERING_OFF), "second file") << "always buffered";
    uB_UInt uiSize = 0;
    // pubInPlace starts as the non-null value 1, so the check below proves that GetFileInformation
    // writes nullptr rather than leaving the pointer untouched.
    const uB_UByte* pubInPlace = reinterpret_cast<const uB_UByte*>(1);
    EXPECT_TRUE(kHandler.GetFileInformation(Str("e2345678"), uiSize, &pubInPlace));
    EXPECT_EQ(uiSize, 5u);
    EXPECT_EQ(pubInPlace, nullptr) << "a packed file on disk has no bytes in place";
    // Removal takes the same relative name that was loaded. Afterwards the pack's entries are no
    // longer found.
    EXPECT_TRUE(kHandler.RemoveResourceFile(Str("res/pack.bin")));
    EXPECT_EQ(OpenRead(kHandler, "bb"), "<null>");

    // Emulated: read into the handler's memory, opened as given (the prefix does not apply).
    EXPECT_FALSE(kHandler.SetResourceFile(Str("res/pack.bin"), true));
    // With emulation on, the name is opened as given. The relative name above therefore fails, and
    // only the full path inside kDir succeeds.
    ASSERT_TRUE(kHandler.SetResourceFile(Str(kDir / "res/pack.bin"), true));
    uB_File* pkFile = kHandler.Open(Str("a"), H::BUFFERING_DEFAULT);
    ASSERT_NE(pkFile, nullptr);
    // An emulated pack lives in the handler's memory, so its entries come back with constant data
    // pointing at their content.
    ASSERT_NE(pkFile->GetConstantData(), nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(pkFile->GetConstantData()), 5), "first");
    EXPECT_TRUE(kHandler.Close(pkFile));

    // The capture collects the trace lines written while it exists. The expected debug line shows
    // that the prefix is joined to the relative name before the open is attempted.
    CTraceCapture kCapture;
    EXPECT_FALSE(kHandler.SetResourceFile(Str("res/none.bin"), false));
    EXPECT_EQ(kCapture.Count("ERROR: CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIResourceFileHandler::SetResourceFile: Opening resource file '" +
                             (kDir / "res/none.bin") + "'...\n"),
              1u);
}

// The header is reported as debug lines. The file count is 7 because ckEntries has seven entries,
// the empty one included. The size is the whole pack.
TEST(GUIResourceFileHandlerPacked, HeaderIsReported)
{
    const Pack kPack = BuildPack(2, 8, ckEntries);
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    CTraceCapture kCapture;
    H kHandler;
    ASSERT_TRUE(kHandler.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIResourceFileHandler::SetResourceData: Version:2.\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIResourceFileHandler::SetResourceData: uiFileCnt:7.\n"), 1u);
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIResourceFileHandler::SetResourceData: uiFileSize:" +
                             std::to_string(kPack.aubData.size()) + ".\n"),
              1u);
    // The 8-byte alignment is reported as 64 bits. The line carries the SetResourceFile name even
    // though the data came through SetResourceData.
    EXPECT_EQ(kCapture.Count("DEBUG: CGUIResourceFileHandler::SetResourceFile: uiAlignment:64 bits.\n"), 1u);
}

// A version 3 pack is newer than the handler's version 2. Both loaders throw CGUIException rather
// than returning false, the error is logged once per loader, and nothing is loaded.
TEST(GUIResourceFileHandlerPacked, NewerVersionIsRefused)
{
    CTempDir kDir;
    const Pack kPack = BuildPack(3, 4, ckEntries);
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    WriteBytes(kDir / "v3.bin", kPack.aubData);
    CTraceCapture kCapture;
    H kHandler;
    EXPECT_THROW(kHandler.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())), CGUIException);
    EXPECT_THROW(kHandler.SetResourceFile(Str(kDir / "v3.bin"), false), CGUIException);
    EXPECT_EQ(kCapture.Count("ERROR: CGUIResourceFileHandler::ReadResourceHeader: HandlerVersion (2) < "
                             "ResourceFileVersion (3).\n"),
              2u);
    EXPECT_EQ(OpenRead(kHandler, "a"), "<null>");
}

TEST(GUIResourceFileHandlerPacked, PathLengthAndExactNames)
{
    // 254 path bytes plus the terminating NUL fill exactly the 255-byte limit named in the error
    // below. Appending "q" leaves no NUL within 255 bytes.
    const std::string kLongest(254, 'p');
    const Pack kPack = BuildPack(1, 0, {{kLongest, "long"}, {"Dir/File.txt", "case"}});
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    H kHandler;
    ASSERT_TRUE(kHandler.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    EXPECT_EQ(OpenRead(kHandler, kLongest), "long");
    EXPECT_EQ(OpenRead(kHandler, "Dir/File.txt"), "case");
    // Lookup is byte-exact: a different case or a backslash separator does not match. This differs
    // from the prefix setter, which does convert backslashes.
    EXPECT_EQ(OpenRead(kHandler, "dir/file.txt"), "<null>");
    EXPECT_EQ(OpenRead(kHandler, "Dir\\File.txt"), "<null>");

    const Pack kTooLong = BuildPack(1, 0, {{kLongest + "q", "x"}});
    std::unique_ptr<uint8_t[]> pubTooLong = HeapCopy(kTooLong.aubData);
    CTraceCapture kCapture;
    // An over-long path is refused by returning false, not by throwing as a version mismatch does.
    // The error names the entry index, 0.
    EXPECT_FALSE(kHandler.SetResourceData(pubTooLong.get(), static_cast<uB_UInt>(kTooLong.aubData.size())));
    EXPECT_EQ(kCapture.Count("ERROR: CGUIResourceFileHandler::SetupSearchTable: The path of entry 0 is not "
                             "terminated within 255 bytes. The resource file is refused.\n"),
              1u);
}

TEST(GUIResourceFileHandlerPacked, NonAsciiPathsArePaddedByTheirBytes)
{
    // Five bytes, four characters: the padding counts bytes, so the next entry starts on the alignment.
    const std::string kUmlaut = "gr\xc3\xbcn";
    // The five-byte path is followed by its NUL and padding to 8 bytes. If padding were counted in
    // characters, "next" would be read from the wrong offset.
    const Pack kPack = BuildPack(2, 8, {{kUmlaut, "green"}, {"next", "after"}});
    std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
    H kHandler;
    ASSERT_TRUE(kHandler.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));
    EXPECT_EQ(OpenRead(kHandler, kUmlaut), "green");
    EXPECT_EQ(OpenRead(kHandler, "next"), "after");
}

// Every malformed pack is refused with an error: no segment is added, no byte outside the data is
// read, and what was loaded before stays usable.
TEST(GUIResourceFileHandlerPacked, MalformedPacksAreRefused)
{
    // Every spoiled case starts from this two-entry version 1 pack.
    const std::vector<PackEntry> akTwo = {{"one", "111"}, {"two", "2222"}};
    struct BadCase
    {
        const char* pcWhat;
        std::function<void(Pack&)> fnSpoil;
        const char* pcMessage;
    };
    // Each case damages one field of a fresh pack and names text the error must contain exactly
    // once. Header length sits at byte 4 and file count at byte 8. The first path starts at byte
    // 16. atSizeWordAt[i] is where entry i's size word lies. For "content beyond the end", the
    // size of "2222" is raised from 4 to 5, running one byte past the data.
    const BadCase akCases[] = {
        {"header length below the directory start", [](Pack& rk) { Put32(rk.aubData, 4, 8); }, "header length"},
        {"header length beyond the data",
         [](Pack& rk) { Put32(rk.aubData, 4, static_cast<uint32_t>(rk.aubData.size() + 1)); }, "header length"},
        {"file count beyond what the directory holds", [](Pack& rk) { Put32(rk.aubData, 8, 0xFFFFFFFFu); },
         "cannot hold"},
        {"file count one too many", [](Pack& rk) { Put32(rk.aubData, 8, 3); }, "SetupSearchTable"},
        {"no NUL within the directory",
         [](Pack& rk) { std::fill(rk.aubData.begin() + 16, rk.aubData.begin() + rk.tHeaderLength, 'x'); },
         "not terminated"},
        {"directory ends inside the entry words",
         [](Pack& rk) { Put32(rk.aubData, 4, static_cast<uint32_t>(rk.atSizeWordAt[1] + 5)); },
         "runs past the end"},
        {"content beyond the end",
         [](Pack& rk) { Put32(rk.aubData, rk.atSizeWordAt[1], 5); }, "lies outside"},
        {"offset and size wrap around 32 bits",
         [](Pack& rk) {
             // The size word of entry 0 gets 0x20 and the word after it gets 0xFFFFFFF0. Their
             // sum, 0x100000010, wraps to 0x10 in 32 bits, so an end check done in 32-bit
             // arithmetic would pass.
             Put32(rk.aubData, rk.atSizeWordAt[0], 0x20);
             Put32(rk.aubData, rk.atSizeWordAt[0] + 4, 0xFFFFFFF0u);
         },
         "lies outside"},
        {"path with a line feed", [](Pack& rk) { rk.aubData[16 + 1] = '\n'; }, "line break"},
        {"path that is not UTF-8", [](Pack& rk) { rk.aubData[16] = 0xFF; }, "not UTF-8"},
    };
    // kGood is loaded first. Each refused pack must leave it readable and must not make "one"
    // findable.
    const Pack kGood = BuildPack(1, 0, {{"kept", "still here"}});
    std::unique_ptr<uint8_t[]> pubGood = HeapCopy(kGood.aubData);
    H kHandler;
    ASSERT_TRUE(kHandler.SetResourceData(pubGood.get(), static_cast<uB_UInt>(kGood.aubData.size())));
    for (const BadCase& rk : akCases)
    {
        SCOPED_TRACE(rk.pcWhat);
        Pack kPack = BuildPack(1, 0, akTwo);
        rk.fnSpoil(kPack);
        std::unique_ptr<uint8_t[]> pubData = HeapCopy(kPack.aubData);
        CTraceCapture kCapture;
        EXPECT_FALSE(kHandler.SetResourceData(pubData.get(), static_cast<uB_UInt>(kPack.aubData.size())));
        // Every refusal writes exactly one ERROR line, and the case's text appears in it once.
        EXPECT_EQ(kCapture.Count("ERROR: "), 1u);
        EXPECT_EQ(kCapture.Count(rk.pcMessage), 1u);
        EXPECT_EQ(OpenRead(kHandler, "one"), "<null>");
        EXPECT_EQ(OpenRead(kHandler, "kept"), "still here");
    }

    // A huge alignment pads past the directory.
    Pack kAligned = BuildPack(2, 4, akTwo);
    // In a version 2 header the word at byte 16 holds the alignment. A value of 0x80000000 makes
    // padding carry past the directory, and the pack must be refused.
    Put32(kAligned.aubData, 16, 0x80000000u);
    std::unique_ptr<uint8_t[]> pubAligned = HeapCopy(kAligned.aubData);
    EXPECT_FALSE(kHandler.SetResourceData(pubAligned.get(), static_cast<uB_UInt>(kAligned.aubData.size())));

    // The same checks guard packed files on disk.
    CTempDir kDir;
    Pack kOnDisk = BuildPack(1, 0, akTwo);
    // The word after entry 0's size gets 0x7FFFFFF0. This is checked from disk both without and
    // with emulation, and kGood must survive both refusals.
    Put32(kOnDisk.aubData, kOnDisk.atSizeWordAt[0] + 4, 0x7FFFFFF0u);
    WriteBytes(kDir / "bad.bin", kOnDisk.aubData);
    EXPECT_FALSE(kHandler.SetResourceFile(Str(kDir / "bad.bin"), false));
    EXPECT_FALSE(kHandler.SetResourceFile(Str(kDir / "bad.bin"), true));
    EXPECT_EQ(OpenRead(kHandler, "kept"), "still here");
}

TEST(GUIResourceFileHandlerPacked, ShortDataAndNull)
{
    H kHandler;
    CTraceCapture kCapture;
    const uint8_t aubPacked[4] = {0, 0, 0, 1};
    // Null data is refused without any trace line. Real data with size 0 is refused with an ERROR
    // line.
    EXPECT_FALSE(kHandler.SetResourceData(nullptr, 100));
    EXPECT_TRUE(kCapture.Lines().empty()) << "null is refused silently";
    EXPECT_FALSE(kHandler.SetResourceData(aubPacked, 0));
    EXPECT_EQ(kCapture.Count("ERROR: CGUIResourceFileHandler::SetResourceData: Could not open Resource data.\n"), 1u);

    // Fewer bytes than the header words: unreadable, whatever lies behind them in memory.
    std::unique_ptr<uint8_t[]> pubShort = HeapCopy(std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 16, 0, 0});
    // Ten bytes end inside the word at byte 8. The handler throws and logs a read error instead of
    // reading past the buffer.
    EXPECT_THROW(kHandler.SetResourceData(pubShort.get(), 10), CGUIException);
    EXPECT_EQ(kCapture.Count("ERROR: CGUIResourceFileHandler::ReadResourceHeader: Resource file read error.\n"), 1u);

    // A version 2 header needs 32 bytes before its directory.
    std::vector<uint8_t> aubV2(20, 0);
    Put32(aubV2, 0, 2);
    Put32(aubV2, 4, 20);
    std::unique_ptr<uint8_t[]> pubV2 = HeapCopy(aubV2);
    EXPECT_FALSE(kHandler.SetResourceData(pubV2.get(), 20));
}

// Fixture with three disk files under a temporary directory and a version 1 pack held in memory.
// "both.txt" exists in both sources; "packonly.txt" and "diskonly.txt" exist in one each. The
// prefix already ends in a slash.
class GUIResourceFileHandlerSources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(m_kDir / "both.txt", "from disk");
        WriteFile(m_kDir / "diskonly.txt", "disk");
        WriteFile(m_kDir / "empty.txt", "");
        m_kPack = BuildPack(1, 0, {{"both.txt", "from pack"}, {"packonly.txt", "pack"}});
        m_pubPack = HeapCopy(m_kPack.aubData);
        m_kHandler.SetResourcePathPrefix(Str(m_kDir.Path() + "/"));
        ASSERT_TRUE(m_kHandler.SetResourceData(m_pubPack.get(), static_cast<uB_UInt>(m_kPack.aubData.size())));
    }

    CTempDir m_kDir;
    Pack m_kPack;
    // m_pubPack is declared before m_kHandler. Members are destroyed in reverse order, so the
    // handler goes first while the pack buffer is still alive.
    std::unique_ptr<uint8_t[]> m_pubPack;
    H m_kHandler;
};

// By default disk is searched before the pack, and RESOURCE_FILE_FIRST reverses this. Either way,
// a name missing from the first source is found in the other.
TEST_F(GUIResourceFileHandlerSources, OpenOrder)
{
    EXPECT_EQ(OpenRead(m_kHandler, "both.txt"), "from disk") << "disk first by default";
    EXPECT_EQ(OpenRead(m_kHandler, "packonly.txt"), "pack");
    m_kHandler.SetFileOpenOrder(H::RESOURCE_FILE_FIRST);
    EXPECT_EQ(OpenRead(m_kHandler, "both.txt"), "from pack");
    EXPECT_EQ(OpenRead(m_kHandler, "diskonly.txt"), "disk");
}

TEST_F(GUIResourceFileHandlerSources, MemoryResourcesComeLast)
{
    uB_UByte aubMemory[] = {'m', 'e', 'm'};
    uB_UByte aubOther[] = {'o', 't', 'h', 'e', 'r'};
    // A null data pointer is refused. Names that already exist on disk or in the pack are still
    // accepted, but those sources win on Open.
    EXPECT_FALSE(m_kHandler.AddMemoryResource(Str("mem"), 3, nullptr));
    EXPECT_TRUE(m_kHandler.AddMemoryResource(Str("both.txt"), 3, aubMemory));
    EXPECT_TRUE(m_kHandler.AddMemoryResource(Str("packonly.txt"), 3, aubMemory));
    EXPECT_TRUE(m_kHandler.AddMemoryResource(Str("mem"), 3, aubMemory));
    EXPECT_EQ(OpenRead(m_kHandler, "both.txt"), "from disk");
    EXPECT_EQ(OpenRead(m_kHandler, "packonly.txt"), "pack");
    EXPECT_EQ(OpenRead(m_kHandler, "mem"), "mem");
    // Adding an existing memory name again succeeds and re-points it to the new bytes and size.
    EXPECT_TRUE(m_kHandler.AddMemoryResource(Str("mem"), 5, aubOther)) << "re-pointed";
    EXPECT_EQ(OpenRead(m_kHandler, "mem"), "other");
    EXPECT_TRUE(m_kHandler.RemoveMemoryResource(Str("mem")));
    EXPECT_FALSE(m_kHandler.RemoveMemoryResource(Str("mem")));
    EXPECT_EQ(OpenRead(m_kHandler, "mem"), "<null>");

    // An open order that is neither value still reaches the memory resources.
    CTraceCapture kCapture;
    // 7 is none of the open-order values. Open warns once, and the memory resource answers for
    // "packonly.txt", so neither disk nor pack was searched.
    m_kHandler.SetFileOpenOrder(static_cast<H::FileOpenOrder_t>(7));
    EXPECT_EQ(OpenRead(m_kHandler, "packonly.txt"), "mem");
    EXPECT_EQ(kCapture.Count("WARNING: CGUIResourceFileHandler::Open: File open order uninitialized.\n"), 1u);
}

TEST_F(GUIResourceFileHandlerSources, FailedOpensAreReported)
{
    CTraceCapture kCapture;
    // A default-constructed uB_String is treated as an uninitialized path.
    EXPECT_EQ(m_kHandler.Open(uB_String(), H::BUFFERING_DEFAULT), nullptr);
    EXPECT_EQ(kCapture.Count("ERROR: CGUIResourceFileHandler::Open: Could not open file. Uninitialized path.\n"), 1u);

    // A handler with no prefix and no segments writes exactly two lines. The ERROR text is
    // searched for within the first line; the WARNING must match the second line exactly.
    H kEmpty;
    kCapture.Clear();
    EXPECT_EQ(kEmpty.Open(Str("nowhere.txt"), H::BUFFERING_DEFAULT), nullptr);
    const std::vector<std::string> akLines = kCapture.Lines();
    ASSERT_EQ(akLines.size(), 2u);
    EXPECT_NE(akLines[0].find("ERROR: CGUIResourceFileHandler::Open: Could not find file 'nowhere.txt'.\n"),
              std::string::npos);
    EXPECT_EQ(akLines[1], "WARNING: CGUIResourceFileHandler::Open: Could not open file nowhere.txt.\n");
}

TEST_F(GUIResourceFileHandlerSources, DiskBuffering)
{
    CTraceCapture kCapture;
    // With buffering, an empty disk file cannot be turned into a memory file. The error shows the
    // full path, and Open returns null. Unbuffered, the same file opens with size 0.
    EXPECT_EQ(m_kHandler.Open(Str("empty.txt"), H::BUFFERING_DEFAULT), nullptr);
    EXPECT_EQ(kCapture.Count("ERROR: CGUIResourceFileHandler::Open: Could not create Memoryfile '" +
                             (m_kDir / "empty.txt") + "' from disk. Reason: 1.\n"),
              1u);
    uB_File* pkEmpty = m_kHandler.Open(Str("empty.txt"), H::BUFFERING_OFF);
    ASSERT_NE(pkEmpty, nullptr);
    EXPECT_EQ(pkEmpty->GetFilesize(), 0u);
    EXPECT_TRUE(m_kHandler.Close(pkEmpty));

    mkdir((m_kDir / "folder").c_str(), 0755);
    // A directory of that name is not opened, even unbuffered.
    EXPECT_EQ(m_kHandler.Open(Str("folder"), H::BUFFERING_OFF), nullptr) << "a directory is no file";

    uB_File* pkFile = m_kHandler.Open(Str("diskonly.txt"), H::BUFFERING_DEFAULT);
    // Default buffering reads disk files whole into a uB_MemoryFile. After
    // SetDiskBuffering(false), the default gives a uB_PlatformFile, while BUFFERING_ALWAYS still
    // reads into memory.
    EXPECT_NE(dynamic_cast<uB_MemoryFile*>(pkFile), nullptr) << "read whole into memory";
    EXPECT_EQ(ReadAll(pkFile), "disk");
    m_kHandler.Close(pkFile);
    m_kHandler.SetDiskBuffering(false);
    pkFile = m_kHandler.Open(Str("diskonly.txt"), H::BUFFERING_DEFAULT);
    EXPECT_NE(dynamic_cast<uB_PlatformFile*>(pkFile), nullptr);
    m_kHandler.Close(pkFile);
    pkFile = m_kHandler.Open(Str("diskonly.txt"), H::BUFFERING_ALWAYS);
    EXPECT_NE(dynamic_cast<uB_MemoryFile*>(pkFile), nullptr);
    m_kHandler.Close(pkFile);
}

// Packed data is served in place under the default strategy, and GetConstantData equals the
// pointer from GetFileInformation. BUFFERING_ALWAYS gives a copy without constant data.
// SetHeaderBuffering(true) makes the default buffer too, while BUFFERING_OFF stays in place.
TEST_F(GUIResourceFileHandlerSources, PackedDataIsServedInPlaceUnlessBuffered)
{
    const uB_UByte* pubInPlace = nullptr;
    uB_UInt uiSize = 0;
    ASSERT_TRUE(m_kHandler.GetFileInformation(Str("packonly.txt"), uiSize, &pubInPlace));

    uB_File* pkFile = m_kHandler.Open(Str("packonly.txt"), H::BUFFERING_DEFAULT);
    EXPECT_EQ(pkFile->GetConstantData(), pubInPlace);
    m_kHandler.Close(pkFile);
    pkFile = m_kHandler.Open(Str("packonly.txt"), H::BUFFERING_ALWAYS);
    EXPECT_EQ(pkFile->GetConstantData(), nullptr);
    EXPECT_EQ(ReadAll(pkFile), "pack");
    m_kHandler.Close(pkFile);
    m_kHandler.SetHeaderBuffering(true);
    pkFile = m_kHandler.Open(Str("packonly.txt"), H::BUFFERING_DEFAULT);
    EXPECT_EQ(pkFile->GetConstantData(), nullptr);
    m_kHandler.Close(pkFile);
    pkFile = m_kHandler.Open(Str("packonly.txt"), H::BUFFERING_OFF);
    EXPECT_EQ(pkFile->GetConstantData(), pubInPlace);
    m_kHandler.Close(pkFile);
}

TEST_F(GUIResourceFileHandlerSources, SharedOpensAndClose)
{
    // For a packed file, a second Open of the same name returns the same handle under either
    // strategy. GetNumberOfOpenFiles counts opens, not distinct handles: 2 here, 0 after two
    // Closes.
    for (H::BufferingStrategy_t eStrategy : {H::BUFFERING_OFF, H::BUFFERING_ALWAYS})
    {
        uB_File* pkFirst = m_kHandler.Open(Str("packonly.txt"), eStrategy);
        uB_File* pkSecond = m_kHandler.Open(Str("packonly.txt"), eStrategy);
        ASSERT_NE(pkFirst, nullptr);
        EXPECT_EQ(pkFirst, pkSecond);
        EXPECT_EQ(m_kHandler.GetNumberOfOpenFiles(), 2u);
        EXPECT_TRUE(m_kHandler.Close(pkSecond));
        EXPECT_EQ(ReadAll(pkFirst), "pack") << "still usable after one Close";
        EXPECT_TRUE(m_kHandler.Close(pkFirst));
        EXPECT_EQ(m_kHandler.GetNumberOfOpenFiles(), 0u);
    }
    // Disk files are never shared.
    uB_File* pkA = m_kHandler.Open(Str("diskonly.txt"), H::BUFFERING_DEFAULT);
    uB_File* pkB = m_kHandler.Open(Str("diskonly.txt"), H::BUFFERING_DEFAULT);
    EXPECT_NE(pkA, pkB);
    m_kHandler.Close(pkA);
    m_kHandler.Close(pkB);

    // A file the handler did not hand out is left alone.
    uB_UByte aub[] = {1, 2, 3};
    uB_MemoryFile* pkForeign = new uB_MemoryFile(aub, 3, uB_File::FS_READACCESS);
    // A file the handler did not return makes Close return false and is not freed, so it is still
    // readable and the test deletes it itself. Close(nullptr) also returns false.
    EXPECT_FALSE(m_kHandler.Close(pkForeign));
    EXPECT_EQ(pkForeign->Read8i(), 1);
    delete pkForeign;
    EXPECT_FALSE(m_kHandler.Close(nullptr));
}

TEST_F(GUIResourceFileHandlerSources, SharedOpensFollowTheFileNotItsTablePosition)
{
    // "both.txt" sits at position 0 of the merged table while it is open ...
    m_kHandler.SetFileOpenOrder(H::RESOURCE_FILE_FIRST);
    // With the pack first, "both.txt" comes from the pack and is held open across the next load.
    uB_File* pkBoth = m_kHandler.Open(Str("both.txt"), H::BUFFERING_OFF);
    ASSERT_NE(pkBoth, nullptr);
    // ... until a segment whose paths sort first moves it.
    const Pack kEarlier = BuildPack(1, 0, {{"aaa.txt", "AAA"}});
    std::unique_ptr<uint8_t[]> pubEarlier = HeapCopy(kEarlier.aubData);
    // The new segment's path sorts before "both.txt". The held handle must still read its own
    // file, and the new file must get a different handle.
    ASSERT_TRUE(m_kHandler.SetResourceData(pubEarlier.get(), static_cast<uB_UInt>(kEarlier.aubData.size())));
    uB_File* pkNew = m_kHandler.Open(Str("aaa.txt"), H::BUFFERING_OFF);
    ASSERT_NE(pkNew, nullptr);
    EXPECT_NE(pkNew, pkBoth);
    EXPECT_EQ(ReadAll(pkNew), "AAA");
    EXPECT_EQ(ReadAll(pkBoth), "from pack");
    m_kHandler.Close(pkNew);
    m_kHandler.Close(pkBoth);
}

TEST_F(GUIResourceFileHandlerSources, RemovingSegments)
{
    CTempDir kOther;
    const Pack kSecond = BuildPack(2, 4, {{"packonly.txt", "second"}, {"third.txt", "3"}});
    WriteBytes(kOther / "second.bin", kSecond.aubData);
    m_kHandler.SetResourcePathPrefix(uB_String());
    // The prefix is cleared so the absolute path of the second pack is used as given.
    ASSERT_TRUE(m_kHandler.SetResourceFile(Str(kOther / "second.bin"), false));

    m_kHandler.SetFileOpenOrder(H::RESOURCE_FILE_FIRST);
    uB_File* pkOpen = m_kHandler.Open(Str("third.txt"), H::BUFFERING_DEFAULT);
    ASSERT_NE(pkOpen, nullptr);
    uB_File* pkFromData = m_kHandler.Open(Str("both.txt"), H::BUFFERING_OFF);
    EXPECT_EQ(m_kHandler.GetNumberOfOpenFiles(), 2u);

    // Removing the first segment closes its files; the second one's are found from then on.
    EXPECT_TRUE(m_kHandler.RemoveResourceData(m_pubPack.get()));
    EXPECT_EQ(m_kHandler.GetNumberOfOpenFiles(), 1u);
    (void)pkFromData;
    // With the first segment gone, "packonly.txt" is found in the second one. The handle already
    // open on "third.txt" keeps working.
    EXPECT_EQ(OpenRead(m_kHandler, "packonly.txt"), "second");
    EXPECT_EQ(ReadAll(pkOpen), "3");

    CTraceCapture kCapture;
    // Removing a segment that is already gone, or a file never loaded, returns false with one
    // warning each.
    EXPECT_FALSE(m_kHandler.RemoveResourceData(m_pubPack.get()));
    EXPECT_FALSE(m_kHandler.RemoveResourceFile(Str("nothing.bin")));
    EXPECT_EQ(kCapture.Count("WARNING: CGUIResourceFileHandler::RemoveResourceData: Could not remove Resource file.\n"),
              1u);
    EXPECT_EQ(kCapture.Count("WARNING: CGUIResourceFileHandler::RemoveResourceFile: Could not remove Resource file.\n"),
              1u);

    // Removing the disk pack closes its remaining open handle, so no files are left open.
    EXPECT_TRUE(m_kHandler.RemoveResourceFile(Str(kOther / "second.bin")));
    EXPECT_EQ(m_kHandler.GetNumberOfOpenFiles(), 0u);
    EXPECT_EQ(OpenRead(m_kHandler, "third.txt"), "<null>");
}

TEST_F(GUIResourceFileHandlerSources, DeInitReportsAndClosesOpenFiles)
{
    uB_UByte aubMemory[] = {'m'};
    m_kHandler.AddMemoryResource(Str("mem"), 1, aubMemory);
    ASSERT_NE(m_kHandler.Open(Str("packonly.txt"), H::BUFFERING_ALWAYS), nullptr);
    ASSERT_NE(m_kHandler.Open(Str("diskonly.txt"), H::BUFFERING_DEFAULT), nullptr);
    CTraceCapture kCapture;
    m_kHandler.DeInit();
    EXPECT_EQ(kCapture.Count("WARNING: CGUIResourceFileHandler::DeInit: There were 2 file handles not closed! \n"), 1u);
    EXPECT_EQ(m_kHandler.GetNumberOfOpenFiles(), 0u);
    EXPECT_EQ(OpenRead(m_kHandler, "packonly.txt"), "<null>");
    EXPECT_EQ(OpenRead(m_kHandler, "mem"), "<null>");
    kCapture.Clear();
    m_kHandler.DeInit();
    EXPECT_EQ(kCapture.Count("DeInit"), 0u) << "a second DeInit finds nothing";
}

TEST_F(GUIResourceFileHandlerSources, UnloadKeepsMemoryResources)
{
    uB_UByte aubMemory[] = {'m'};
    m_kHandler.AddMemoryResource(Str("mem"), 1, aubMemory);
    uB_File* pkOpen = m_kHandler.Open(Str("packonly.txt"), H::BUFFERING_OFF);
    m_kHandler.Open(Str("packonly.txt"), H::BUFFERING_OFF);
    ASSERT_NE(pkOpen, nullptr);
    m_kHandler.UnloadResourceFile();
    EXPECT_EQ(m_kHandler.GetNumberOfOpenFiles(), 0u);
    EXPECT_EQ(OpenRead(m_kHandler, "packonly.txt"), "<null>");
    EXPECT_EQ(OpenRead(m_kHandler, "mem"), "m");
}

// 255 segments load and a 256th is refused with "Too many resource files". Removing segment 7
// frees a slot for it; f7 is then gone while the others remain.
TEST(GUIResourceFileHandlerSegments, IndicesAreNeverSharedByLoadedSegments)
{
    std::vector<Pack> akPacks;
    for (int i = 0; i < 256; ++i)
        akPacks.push_back(BuildPack(1, 0, {{"f" + std::to_string(i), std::to_string(i)}}));
    H kHandler;
    for (int i = 0; i < 255; ++i)
    {
        // The packs are served in place from akPacks, which is declared before kHandler and so
        // outlives it.
        ASSERT_TRUE(kHandler.SetResourceData(akPacks[i].aubData.data(),
                                             static_cast<uB_UInt>(akPacks[i].aubData.size())));
    }
    CTraceCapture kCapture;
    EXPECT_FALSE(kHandler.SetResourceData(akPacks[255].aubData.data(),
                                          static_cast<uB_UInt>(akPacks[255].aubData.size())));
    EXPECT_EQ(kCapture.Count("Too many resource files"), 1u);
    EXPECT_TRUE(kHandler.RemoveResourceData(akPacks[7].aubData.data()));
    ASSERT_TRUE(kHandler.SetResourceData(akPacks[255].aubData.data(),
                                         static_cast<uB_UInt>(akPacks[255].aubData.size())));
    for (int i : {0, 100, 254, 255})
        EXPECT_EQ(OpenRead(kHandler, "f" + std::to_string(i)), std::to_string(i));
    EXPECT_EQ(OpenRead(kHandler, "f7"), "<null>");

    // Loads and removals that run the index counter round many times never give a new segment
    // the index of one still loaded: removing the new one must not close a file of the old one.
    uB_File* pkFirst = kHandler.Open(Str("f0"), H::BUFFERING_OFF);
    for (int i = 0; i < 300; ++i)
    {
        ASSERT_TRUE(kHandler.RemoveResourceData(akPacks[255].aubData.data()));
        ASSERT_TRUE(kHandler.SetResourceData(akPacks[255].aubData.data(),
                                             static_cast<uB_UInt>(akPacks[255].aubData.size())));
    }
    EXPECT_EQ(OpenRead(kHandler, "f255"), "255");
    EXPECT_EQ(ReadAll(pkFirst), "0");
    kHandler.Close(pkFirst);
}

// The stored prefix always ends in "/", backslashes become slashes, and an empty prefix stays
// empty. Each set writes one debug line with the stored form.
TEST(GUIResourceFileHandlerSettings, PathPrefix)
{
    struct PrefixCase
    {
        const char* pcGiven;
        const char* pcStored;
    };
    const PrefixCase akCases[] = {{"res", "res/"}, {"res/", "res/"}, {"a\\b", "a/b/"}, {"", ""}};
    H kHandler;
    for (const PrefixCase& rk : akCases)
    {
        CTraceCapture kCapture;
        kHandler.SetResourcePathPrefix(Str(rk.pcGiven));
        EXPECT_EQ(Utf8(kHandler.GetResourcePathPrefix()), rk.pcStored);
        EXPECT_EQ(kCapture.Count(std::string("DEBUG: CGUIResourceFileHandler: ResourcePathPrefix set to: '") +
                                 rk.pcStored + "'.\n"),
                  1u);
    }
}

// The background image loader opens and closes files on its own thread while the main thread
// loads and removes segments: the handler's lists must stay whole.
TEST(GUIResourceFileHandlerThreads, OpensOnTwoThreadsWhileSegmentsChange)
{
    // Two readers loop over the stable entries, one unbuffered and one always buffered. Meanwhile
    // the main thread loads and removes a second segment 2000 times. Every open must succeed with
    // the right size, and no file may remain open at the end.
    const Pack kStable = BuildPack(2, 8, ckEntries);
    // "a0" sorts between "a" and "bb" and "zz" after every stable path, so each load shifts table
    // positions under the readers.
    const Pack kChanging = BuildPack(1, 0, {{"a0", "x"}, {"zz", "y"}});
    H kHandler;
    ASSERT_TRUE(kHandler.SetResourceData(kStable.aubData.data(), static_cast<uB_UInt>(kStable.aubData.size())));
    std::atomic<int> iWrong(0);
    std::atomic<bool> bStop(false);
    auto fnReader = [&](H::BufferingStrategy_t eStrategy) {
        while (!bStop)
        {
            for (const PackEntry& rk : ckEntries)
            {
                if (rk.kContent.empty())
                    continue;
                uB_File* pkFile = kHandler.Open(Str(rk.kPath), eStrategy);
                if (pkFile == nullptr)
                {
                    ++iWrong;
                    continue;
                }
                std::string kContent(pkFile->GetFilesize(), '\0');
                // Shared files have one read position: only the size and identity are checked here.
                if (kContent.size() != rk.kContent.size())
                    ++iWrong;
                // The Close result is not checked here; the final open-file count covers it.
                kHandler.Close(pkFile);
            }
        }
    };
    std::thread kFirst(fnReader, H::BUFFERING_OFF);
    std::thread kSecond(fnReader, H::BUFFERING_ALWAYS);
    for (int i = 0; i < 2000; ++i)
    {
        // Return values are ignored; only the readers' results and the final count are checked.
        kHandler.SetResourceData(kChanging.aubData.data(), static_cast<uB_UInt>(kChanging.aubData.size()));
        kHandler.RemoveResourceData(kChanging.aubData.data());
    }
    bStop = true;
    kFirst.join();
    kSecond.join();
    EXPECT_EQ(iWrong.load(), 0);
    EXPECT_EQ(kHandler.GetNumberOfOpenFiles(), 0u);
}

TEST(GUIResourceFileHandlerService, CreatedOnFirstUse)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    H::DeleteInstance();
    EXPECT_FALSE(rkManager.HasResourceFileHandler());
    H& rkHandler = rkManager.GetResourceFileHandler();
    EXPECT_TRUE(rkManager.HasResourceFileHandler());
    H::CreateInstance();
    EXPECT_EQ(&rkManager.GetResourceFileHandler(), &rkHandler) << "CreateInstance does nothing while one is registered";
    rkManager.DeleteInstances();
    EXPECT_EQ(&rkManager.GetResourceFileHandler(), &rkHandler) << "left alone by DeleteInstances";
    H::DeleteInstance();
    EXPECT_FALSE(rkManager.HasResourceFileHandler());
}
}  // namespace
