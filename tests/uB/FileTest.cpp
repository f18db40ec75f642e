// Tests of uB_File and its kinds: byte order, error codes, seeking, line reading, bounds of memory files.
#include "uB_MemoryFile.h"
#include "uB_Platform.h"
#include "uB_PlatformFile.h"
#include "uB_ROMFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// RW is for files that are written and then read back. A memory file given no access bit at all
// does not open (see the guard cases), so every file made here carries at least one of these bits.
const uB_Flag RW = uB_File::FS_READACCESS | uB_File::FS_WRITEACCESS;
const uB_Flag RD = uB_File::FS_READACCESS;
const uB_Flag WR = uB_File::FS_WRITEACCESS;

// The process id in the name keeps test binaries that run at the same time from sharing a file.
// The name is appended directly to testing::TempDir(), which ends in a path separator.
std::string TempPath(const char* pcName)
{
    return testing::TempDir() + "uB_FileTest_" + std::to_string(getpid()) + "_" + pcName;
}

// Binary mode with truncation makes the file hold exactly these bytes, so "\r\n" and NUL reach the
// disk unchanged for the line-end cases.
void WriteDisk(const std::string& kPath, const std::string& kBytes)
{
    std::ofstream kOut(kPath, std::ios::binary | std::ios::trunc);
    kOut << kBytes;
}

std::string ReadDisk(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// The same bytes behind each kind of file, for tests that read.
enum Kind { MEMORY, ROM, DISK };
const Kind aeReadKinds[] = {MEMORY, ROM, DISK};
const char* KindName(Kind e) { return e == MEMORY ? "memory" : e == ROM ? "rom" : "disk"; }

// kBytes is kept as a member because memory and ROM files work on the caller's bytes (writes to a
// memory block land in it, and a ROM file hands the block back), so the string must outlive
// pkFile.
struct ReadFixture
{
    std::string kBytes;
    std::string kPath;
    std::unique_ptr<uB_File> pkFile;

    // Every read test passes non-empty data, so &kBytes[0] always names a real byte. The mode
    // defaults to read-only.
    ReadFixture(Kind eKind, const std::string& kData, uB_Flag uiMode = RD) : kBytes(kData)
    {
        if (eKind == DISK)
        {
            kPath = TempPath("read");
            WriteDisk(kPath, kBytes);
            pkFile.reset(new uB_PlatformFile(kPath.c_str(), uiMode));
        }
        else if (eKind == ROM)
            pkFile.reset(new uB_ROMFile(&kBytes[0], static_cast<uB_UInt>(kBytes.size()), uiMode));
        else
            pkFile.reset(new uB_MemoryFile(&kBytes[0], static_cast<uB_UInt>(kBytes.size()), uiMode));
    }
    // The file is closed before its path is removed.
    ~ReadFixture()
    {
        pkFile.reset();
        if (!kPath.empty())
            std::remove(kPath.c_str());
    }
};
}  // namespace

// The 4-byte block starts as 0xEE. Only the first 2 or 4 bytes are compared, so bytes beyond the
// item are not checked.
TEST(File, ItemsFollowTheFilesByteOrder)
{
    struct Case { uB_Flag uiOrder; int iBits; std::vector<uB_UByte> kBytes; };
    const Case akCases[] = {
        {uB_File::FS_BIGENDIAN, 16, {0x12, 0x34}},
        {uB_File::FS_LITTLEENDIAN, 16, {0x34, 0x12}},
        {0, 16, {0x34, 0x12}},  // little-endian by default
        {uB_File::FS_BIGENDIAN, 32, {0x12, 0x34, 0x56, 0x78}},
        {uB_File::FS_LITTLEENDIAN, 32, {0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& k : akCases)
    {
        for (bool bDisk : {false, true})
        {
            // A uiOrder of 0 means no order flag, and the file must then report and use
            // little-endian.
            SCOPED_TRACE(std::string(bDisk ? "disk " : "memory ") + std::to_string(k.iBits) + " order " +
                         std::to_string(k.uiOrder));
            std::vector<uB_UByte> kBlock(4, 0xEE);
            const std::string kPath = TempPath("order");
            std::unique_ptr<uB_File> pkFile;
            // The disk file is opened write-only, which truncates it. A read-only handle is opened
            // later to read back.
            if (bDisk)
                pkFile.reset(new uB_PlatformFile(kPath.c_str(), WR | k.uiOrder));
            else
                pkFile.reset(new uB_MemoryFile(kBlock.data(), 4, RW | k.uiOrder));
            ASSERT_TRUE(pkFile->IsOpen());
            EXPECT_EQ(pkFile->IsBigEndian(), k.uiOrder == uB_File::FS_BIGENDIAN);
            EXPECT_EQ(pkFile->IsLittleEndian(), k.uiOrder != uB_File::FS_BIGENDIAN);
            if (k.iBits == 16)
                pkFile->Write16i(0x1234);
            else
                pkFile->Write32i(0x12345678);
            std::vector<uB_UByte> kStored;
            if (bDisk)
            {
                // Closing the disk file first makes its bytes readable through ReadDisk. It is
                // then reopened read-only with the same order flag for the read-back.
                pkFile.reset();
                const std::string kOnDisk = ReadDisk(kPath);
                kStored.assign(kOnDisk.begin(), kOnDisk.end());
                pkFile.reset(new uB_PlatformFile(kPath.c_str(), RD | k.uiOrder));
            }
            else
            {
                kStored.assign(kBlock.begin(), kBlock.begin() + k.kBytes.size());
                // Reset rewinds the memory file to position 0, so the read-back starts at the item
                // just written.
                pkFile->Reset();
            }
            EXPECT_EQ(kStored, k.kBytes);
            if (k.iBits == 16)
                EXPECT_EQ(pkFile->Read16i(), 0x1234);
            else
                EXPECT_EQ(pkFile->Read32i(), 0x12345678u);
            pkFile.reset();
            // Removing the path also runs for the memory cases, where no file was ever made.
            std::remove(kPath.c_str());
        }
    }
}

// Read16 and Read32 take a count of items but return a count of bytes. For example, 3 big-endian
// shorts give 6, and one word gives 4.
TEST(File, ArrayCountsAreBytesAndCallerArrayStaysIntact)
{
    for (Kind eKind : aeReadKinds)
    {
        SCOPED_TRACE(KindName(eKind));
        ReadFixture f(eKind, std::string("\x00\x01\x00\x02\x00\x03\xAA\xBB\xCC\xDD", 10), RD | uB_File::FS_BIGENDIAN);
        uB_UShort ausItems[3] = {0, 0, 0};
        EXPECT_EQ(f.pkFile->Read16(ausItems, 3), 6u);
        EXPECT_EQ(ausItems[0], 1);
        EXPECT_EQ(ausItems[2], 3);
        uB_UInt uiWord = 0;
        EXPECT_EQ(f.pkFile->Read32(&uiWord, 1), 4u);
        EXPECT_EQ(uiWord, 0xAABBCCDDu);
    }
    // A swapping write leaves the caller's array as it was.
    std::vector<uB_UByte> kBlock(8);
    uB_MemoryFile kFile(kBlock.data(), 8, RW | uB_File::FS_BIGENDIAN);
    uB_UInt auiWords[2] = {0x01020304, 0x05060708};
    // The bytes 1 to 8 show the big-endian layout. The unchanged auiWords shows that any
    // reordering is not done in the caller's array.
    EXPECT_EQ(kFile.Write32(auiWords, 2), 8u);
    EXPECT_EQ(auiWords[0], 0x01020304u);
    EXPECT_EQ(kBlock, (std::vector<uB_UByte>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(MemoryFile, EndAndSpaceRules)
{
    uB_UByte aubBlock[4] = {1, 2, 3, 4};
    uB_MemoryFile kFile(aubBlock, 4, RW);
    uB_UByte aubOut[4] = {};
    // A read that ends exactly at the last byte already sets EOF. A further read returns 0 and
    // reports ERR_ENDOFFILE.
    EXPECT_EQ(kFile.Read8(aubOut, 4), 4u);
    EXPECT_TRUE(kFile.IsEOF());  // a complete read that reached the end
    EXPECT_EQ(kFile.Read8(aubOut, 1), 0u);
    EXPECT_EQ(kFile.GetError(), uB_File::ERR_ENDOFFILE);

    // A successful seek clears the earlier error.
    ASSERT_TRUE(kFile.Seek(2, 0));
    EXPECT_EQ(kFile.GetError(), uB_File::ERR_NONE);
    uB_UByte aubIn[3] = {9, 9, 9};
    // Writes are all or nothing. Three bytes at position 2 of a 4-byte block fail with ERR_NOSPACE
    // and move nothing. Reads are partial instead: the next Read8 of 3 returns the 2 bytes
    // present.
    EXPECT_EQ(kFile.Write8(aubIn, 3), 0u);
    EXPECT_EQ(kFile.GetError(), uB_File::ERR_NOSPACE);
    EXPECT_EQ(aubBlock[2], 3);  // all or nothing
    EXPECT_EQ(kFile.GetPosition(), 2u);
    EXPECT_EQ(kFile.GetRemainingBytes(), 2u);
    EXPECT_EQ(kFile.Read8(aubOut, 3), 2u);
    EXPECT_EQ(aubOut[0], 3);
    EXPECT_EQ(aubOut[1], 4);
    EXPECT_EQ(kFile.GetRemainingBytes(), 0u);
    // At the very end a write reports ERR_ENDOFFILE, not ERR_NOSPACE.
    EXPECT_EQ(kFile.Write8(aubIn, 1), 0u);
    EXPECT_EQ(kFile.GetError(), uB_File::ERR_ENDOFFILE);

    // A write that fills the block exactly succeeds and sets EOF, just as a read does.
    ASSERT_TRUE(kFile.Seek(3, 0));
    EXPECT_EQ(kFile.Write8(aubIn, 1), 1u);  // ends exactly at the end
    EXPECT_TRUE(kFile.IsEOF());
    EXPECT_EQ(aubBlock[3], 9);
}

// All cases use a 16-byte file. Origin 0 is the start, 1 is the current position and 2 is the end.
// Position 16, equal to the size, is allowed. Negative offsets are passed as wrapped unsigned
// values. From 10, -2 gives 8; from 2, -3 would go below zero and fails. With origin 2, offset 1
// fails, so it would point past the end. A failed seek leaves the position where it was.
TEST(MemoryFile, SeekCases)
{
    struct Case { uB_UInt uiStart; uB_UInt uiOffset; uB_UInt uiWhence; bool bOk; uB_UInt uiPos; uB_File::uB_File_Errors eError; };
    const Case akCases[] = {
        {10, static_cast<uB_UInt>(-2), 1, true, 8, uB_File::ERR_NONE},
        {10, 6, 1, true, 16, uB_File::ERR_NONE},
        {10, 7, 1, false, 10, uB_File::ERR_NOSPACE},
        {2, static_cast<uB_UInt>(-3), 1, false, 2, uB_File::ERR_NOSPACE},
        {10, 16, 0, true, 16, uB_File::ERR_NONE},
        {10, 17, 0, false, 10, uB_File::ERR_NOSPACE},
        {10, 0, 2, true, 16, uB_File::ERR_NONE},
        {10, 1, 2, false, 10, uB_File::ERR_NOSPACE},
        {10, 0, 3, false, 10, uB_File::ERR_UNKNOWNPARAM},
    };
    for (const Case& k : akCases)
    {
        uB_UByte aubBlock[16] = {};
        uB_MemoryFile kFile(aubBlock, 16, RD);
        ASSERT_TRUE(kFile.Seek(k.uiStart, 0));
        EXPECT_EQ(kFile.Seek(k.uiOffset, k.uiWhence), k.bOk) << k.uiOffset << " " << k.uiWhence;
        EXPECT_EQ(kFile.GetPosition(), k.uiPos) << k.uiOffset << " " << k.uiWhence;
        EXPECT_EQ(kFile.GetError(), k.eError) << k.uiOffset << " " << k.uiWhence;
    }
}

// Each case gives whether the file opens and the error expected after a read, after a write, and
// after GetFilesize or Reset. ERR_NONE means that step succeeds.
TEST(File, ErrorCodesOfGuards)
{
    uB_UByte aubBlock[4] = {};
    uB_UByte ub = 0;
    struct Case { const char* pcName; std::function<uB_File*()> fMake; bool bOpen; uB_File::uB_File_Errors eRead; uB_File::uB_File_Errors eWrite; uB_File::uB_File_Errors eQuery; };
    const std::string kPath = TempPath("guards");
    // The disk file has 4 bytes, like the memory blocks, so every case that can be queried expects
    // size 4.
    WriteDisk(kPath, "data");
    const Case akCases[] = {
        {"memory without access", [&] { return new uB_MemoryFile(aubBlock, 4, uB_File::FS_BIGENDIAN); }, false,
         uB_File::ERR_NOTOPEN, uB_File::ERR_NOTOPEN, uB_File::ERR_NOTOPEN},
        {"memory of size 0", [&] { return new uB_MemoryFile(aubBlock, 0, RW); }, false, uB_File::ERR_NOTOPEN,
         uB_File::ERR_NOTOPEN, uB_File::ERR_NOTOPEN},
        {"memory without block", [&] { return new uB_MemoryFile(nullptr, 4, RW); }, false, uB_File::ERR_NOTOPEN,
         uB_File::ERR_NOTOPEN, uB_File::ERR_NOTOPEN},
        {"memory write-only", [&] { return new uB_MemoryFile(aubBlock, 4, WR); }, true, uB_File::ERR_NOREADACCESS,
         uB_File::ERR_NONE, uB_File::ERR_NONE},
        {"memory read-only", [&] { return new uB_MemoryFile(aubBlock, 4, RD); }, true, uB_File::ERR_NONE,
         uB_File::ERR_NOWRITEACCESS, uB_File::ERR_NONE},
        {"rom never writes", [&] { return new uB_ROMFile(aubBlock, 4, RW); }, true, uB_File::ERR_NONE,
         uB_File::ERR_NOWRITEACCESS, uB_File::ERR_NONE},
        {"disk missing", [&] { return new uB_PlatformFile(TempPath("missing").c_str(), RD); }, false,
         uB_File::ERR_NOTOPEN, uB_File::ERR_NOTOPEN, uB_File::ERR_NOTOPEN},
        {"disk without access bit", [&] { return new uB_PlatformFile(kPath.c_str(), uB_File::FS_LITTLEENDIAN); },
         false, uB_File::ERR_NOTOPEN, uB_File::ERR_NOTOPEN, uB_File::ERR_NOTOPEN},
        {"disk read-only", [&] { return new uB_PlatformFile(kPath.c_str(), RD); }, true, uB_File::ERR_NONE,
         uB_File::ERR_NOWRITEACCESS, uB_File::ERR_NONE},
        {"file search object", [&] { return new uB_PlatformFile(); }, true, uB_File::ERR_FILESEARCH,
         uB_File::ERR_FILESEARCH, uB_File::ERR_FILESEARCH},
    };
    for (const Case& k : akCases)
    {
        SCOPED_TRACE(k.pcName);
        // fMake returns a new object, and the unique_ptr owns it.
        std::unique_ptr<uB_File> pkFile(k.fMake());
        EXPECT_EQ(pkFile->IsOpen(), k.bOpen);
        if (!k.bOpen)
        {
            // An unopened file reports ERR_NOTOPEN straight after construction, before any call.
            EXPECT_EQ(pkFile->GetError(), uB_File::ERR_NOTOPEN);
        }
        pkFile->Read8(&ub, 1);
        if (k.eRead != uB_File::ERR_NONE)
        {
            EXPECT_EQ(pkFile->GetError(), k.eRead);
        }
        uB_UShort us = 0;
        // The Read8 above used one of the 4 bytes. Three remain, so a permitted Read16 of one item
        // returns 2.
        EXPECT_EQ(pkFile->Read16(&us, 1), k.eRead == uB_File::ERR_NONE ? 2u : 0u);
        // The result of the seek is ignored. It rewinds the files that can seek, so the one-byte
        // write below has room.
        pkFile->Seek(0, 0);
        EXPECT_EQ(pkFile->Write8(&ub, 1), k.eWrite == uB_File::ERR_NONE ? 1u : 0u);
        if (k.eWrite != uB_File::ERR_NONE)
        {
            EXPECT_EQ(pkFile->GetError(), k.eWrite);
        }
        const bool bQueryOk = k.eQuery == uB_File::ERR_NONE;
        // A failed size query returns 0 and sets the case's error.
        EXPECT_EQ(pkFile->GetFilesize(), bQueryOk ? 4u : 0u);
        if (!bQueryOk)
        {
            EXPECT_EQ(pkFile->GetError(), k.eQuery);
        }
        EXPECT_EQ(pkFile->Reset(), bQueryOk);
        if (!bQueryOk)
        {
            EXPECT_EQ(pkFile->GetError(), k.eQuery);
        }
        // Every case ends at position 0: after a successful Reset, or because the file never
        // moved.
        EXPECT_EQ(pkFile->GetPosition(), 0u);
    }
    std::remove(kPath.c_str());
}

// Whatever count or position the caller passes, a memory or ROM file copies only the bytes it holds.
TEST(MemoryFile, ReadsNeverPassTheEnd)
{
    // A count that would wrap when multiplied by the item size must not shrink the read.
    // 0x80000001 shorts wrap to 2 bytes, yet all 8 present bytes are copied. An odd remainder
    // still comes: 16-bit items read from position 3 give 5 bytes. One 32-bit item read at
    // position 7 gives the single byte left.
    struct Case { uB_UInt uiSeek; int iBits; uB_UInt uiCount; uB_UInt uiExpected; };
    const Case akCases[] = {
        {0, 8, 0xFFFFFFFFu, 8},
        {5, 8, 0xFFFFFFFFu, 3},
        {0, 16, 0x80000001u, 8},  // the item count times 2 wraps to 2 in 32 bits
        {3, 16, 0x80000001u, 5},
        {0, 32, 0x40000001u, 8},  // times 4 wraps to 4
        {6, 32, 0xFFFFFFFFu, 2},
        {7, 32, 1, 1},
        {8, 16, 4, 0},
    };
    for (bool bRom : {false, true})
    {
        for (const Case& k : akCases)
        {
            SCOPED_TRACE(std::string(bRom ? "rom " : "memory ") + std::to_string(k.iBits) + " at " +
                         std::to_string(k.uiSeek));
            // The file's data sits between guard bytes that must never be read or written.
            std::vector<uB_UByte> kBlock = {0xEE, 1, 2, 3, 4, 5, 6, 7, 8, 0xEE};
            std::unique_ptr<uB_File> pkFile;
            const uB_Flag uiMode = RD | uB_File::FS_BIGENDIAN;
            if (bRom)
                pkFile.reset(new uB_ROMFile(&kBlock[1], 8, uiMode));
            else
                pkFile.reset(new uB_MemoryFile(&kBlock[1], 8, uiMode));
            ASSERT_TRUE(pkFile->Seek(k.uiSeek, 0));
            // The destination holds exactly the bytes that are present, on the heap so that a
            // sanitizer build sees any overrun.
            std::unique_ptr<uB_UInt[]> pkOut(new uB_UInt[3]());
            uB_UInt uiGot = 0;
            if (k.iBits == 8)
                uiGot = pkFile->Read8(reinterpret_cast<uB_UByte*>(pkOut.get()), k.uiCount);
            else if (k.iBits == 16)
                uiGot = pkFile->Read16(reinterpret_cast<uB_UShort*>(pkOut.get()), k.uiCount);
            else
                uiGot = pkFile->Read32(pkOut.get(), k.uiCount);
            EXPECT_EQ(uiGot, k.uiExpected);
            // The position advances by the bytes copied. Every case reaches the end, so EOF is
            // always set.
            EXPECT_EQ(pkFile->GetPosition(), k.uiSeek + k.uiExpected);
            EXPECT_TRUE(pkFile->IsEOF());
            EXPECT_EQ(kBlock.front(), 0xEE);
            EXPECT_EQ(kBlock.back(), 0xEE);
            // Whole items that came are in host order; the bytes after them are untouched.
            const uB_UByte* pubOut = reinterpret_cast<const uB_UByte*>(pkOut.get());
            const uB_UInt uiItem = static_cast<uB_UInt>(k.iBits / 8);
            // Bytes are rounded down to whole items. For example, 5 bytes of shorts give 4.
            const uB_UInt uiWhole = uiGot / uiItem * uiItem;
            // Each whole item's bytes are expected reversed from the file. At seek 3 the file
            // bytes 4,5 become out[0]=5, out[1]=4. The odd trailing byte is copied as is, so
            // out[4]=8.
            for (uB_UInt i = 0; i < uiWhole; ++i)
                EXPECT_EQ(pubOut[i], kBlock[1 + k.uiSeek + (i / uiItem) * uiItem + (uiItem - 1 - i % uiItem)]) << i;
            for (uB_UInt i = uiWhole; i < uiGot; ++i)
                EXPECT_EQ(pubOut[i], kBlock[1 + k.uiSeek + i]) << i;
            for (uB_UInt i = uiGot; i < 12; ++i)
                EXPECT_EQ(pubOut[i], 0) << i;
        }
    }
}

// A count whose byte size wraps in 32 bits is refused outright. It is not treated as the small
// wrapped size (2 or 4 bytes), which would fit in the block. The block and the position stay as
// they were.
TEST(MemoryFile, WritesWithWrappingCountsAreRefused)
{
    std::vector<uB_UByte> kBlock(8, 0);
    uB_MemoryFile kFile(kBlock.data(), 8, RW);
    uB_UShort aus[2] = {0x1111, 0x2222};
    EXPECT_EQ(kFile.Write16(aus, 0x80000001u), 0u);
    EXPECT_EQ(kFile.GetError(), uB_File::ERR_NOSPACE);
    uB_UInt aui[1] = {0x33333333};
    EXPECT_EQ(kFile.Write32(aui, 0x40000001u), 0u);
    EXPECT_EQ(kFile.GetError(), uB_File::ERR_NOSPACE);
    EXPECT_EQ(kBlock, std::vector<uB_UByte>(8, 0));
    EXPECT_EQ(kFile.GetPosition(), 0u);
}

TEST(File, ReadStringLineEnds)
{
    struct Case { const char* pcName; std::string kText; std::vector<std::string> kLines; };
    // After one CR or LF, one more CR or LF is taken as part of the same line end. So "\n\r" and
    // "\r\r" each end one line, and in "\n\r\n" the last LF ends an empty line. A NUL also ends a
    // line.
    const Case akCases[] = {
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}},
        {"LF CR", "ab\n\rcd\n\r", {"ab", "cd"}},
        {"CR CR", "ab\r\rcd", {"ab", "cd"}},
        {"LF LF", "ab\n\ncd", {"ab", "cd"}},
        {"lone CR", "ab\rcd", {"ab", "cd"}},
        {"lone LF then an empty line", "ab\n\r\ncd", {"ab", "", "cd"}},
        {"NUL-terminated strings", std::string("ab\0cd\0", 6), {"ab", "cd"}},
        // The last character of a last line without a line end is kept by every kind of file.
        {"last line without line end", "ab\ncd", {"ab", "cd"}},
        {"one character without line end", "x", {"x"}},
    };
    for (Kind eKind : aeReadKinds)
    {
        for (const Case& k : akCases)
        {
            SCOPED_TRACE(std::string(KindName(eKind)) + ": " + k.pcName);
            ReadFixture f(eKind, k.kText);
            for (const std::string& kLine : k.kLines)
            {
                char acBuffer[10];
                // The buffer is filled with 'Z', so the terminator in the result must have been
                // written by ReadString.
                std::memset(acBuffer, 'Z', sizeof(acBuffer));
                // The return value counts the terminator: the line length plus 1.
                EXPECT_EQ(f.pkFile->ReadString(acBuffer, 10), kLine.size() + 1);
                EXPECT_EQ(std::string(acBuffer), kLine);
            }
            // After the last line every byte has been used, including a trailing line end or NUL.
            EXPECT_EQ(f.pkFile->GetRemainingBytes(), 0u);
        }
    }
}

TEST(File, ReadStringPositionsAndBudget)
{
    for (Kind eKind : aeReadKinds)
    {
        SCOPED_TRACE(KindName(eKind));
        char acBuffer[10];
        {
            ReadFixture f(eKind, "ab\r\ncd");
            EXPECT_EQ(f.pkFile->ReadString(acBuffer, 10), 3u);
            EXPECT_STREQ(acBuffer, "ab");
            // Both characters of CR LF are used, so the position is 4.
            EXPECT_EQ(f.pkFile->GetPosition(), 4u);
        }
        {
            ReadFixture f(eKind, "ab\rcd");
            EXPECT_EQ(f.pkFile->ReadString(acBuffer, 10), 3u);
            // After a lone CR the next character is not a line end, so it stays unread.
            EXPECT_EQ(f.pkFile->GetPosition(), 3u);
            EXPECT_EQ(f.pkFile->Read8i(), 'c');
        }
        {
            ReadFixture f(eKind, "abc");
            // With room for one character, "a" and its terminator fill the buffer. The 'b' that
            // does not fit is still used up.
            EXPECT_EQ(f.pkFile->ReadString(acBuffer, 2), 2u);
            EXPECT_STREQ(acBuffer, "a");
            EXPECT_EQ(f.pkFile->Read8i(), 'c');  // b was consumed
        }
        {
            ReadFixture f(eKind, "ab\n");
            EXPECT_EQ(f.pkFile->ReadString(acBuffer, 10), 3u);
            EXPECT_EQ(f.pkFile->GetPosition(), 3u);
            EXPECT_TRUE(f.pkFile->IsEOF());
        }
        {
            ReadFixture f(eKind, "ab");
            acBuffer[0] = 'Q';
            // A zero budget writes nothing and reads nothing.
            EXPECT_EQ(f.pkFile->ReadString(acBuffer, 0), 0u);
            EXPECT_EQ(acBuffer[0], 'Q');
            EXPECT_EQ(f.pkFile->GetPosition(), 0u);
            // An error left from before does not cut the line short.
            EXPECT_FALSE(f.pkFile->Seek(99, 0));
            EXPECT_EQ(f.pkFile->ReadString(acBuffer, 10), 3u);
            EXPECT_STREQ(acBuffer, "ab");
            // At the end: the empty string.
            EXPECT_EQ(f.pkFile->ReadString(acBuffer, 10), 1u);
            EXPECT_STREQ(acBuffer, "");
        }
    }
}

TEST(File, WriteStringWithAndWithoutTerminator)
{
    std::vector<uB_UByte> kBlock(8, 0xEE);
    uB_MemoryFile kFile(kBlock.data(), 8, RW);
    // With the flag, a NUL follows the text; without it, none is written. Byte 0xE9 is stored
    // unchanged. Seven bytes are used, which leaves the last 0xEE.
    kFile.WriteString("ab", true);
    kFile.WriteString("cd", false);
    kFile.WriteString("\xE9", true);
    EXPECT_EQ(kBlock, (std::vector<uB_UByte>{'a', 'b', 0, 'c', 'd', 0xE9, 0, 0xEE}));
    // One byte is left, so the 3-byte write fails.
    kFile.WriteString("xyz", false);  // does not fit: the error stays in the code
    EXPECT_NE(kFile.GetError(), uB_File::ERR_NONE);
}

// Only the ROM file exposes its bytes, and it returns the very block it was given. Disk and memory
// files return nullptr.
TEST(File, ConstantDataOnlyFromROM)
{
    uB_UByte aubBlock[4] = {1, 2, 3, 4};
    uB_MemoryFile kMemory(aubBlock, 4, RD);
    uB_ROMFile kRom(aubBlock, 4, RD);
    const std::string kPath = TempPath("const");
    WriteDisk(kPath, "abcd");
    {
        uB_PlatformFile kDisk(kPath.c_str(), RD);
        ASSERT_TRUE(kDisk.IsOpen());
        EXPECT_EQ(kDisk.GetConstantData(), nullptr);
    }
    std::remove(kPath.c_str());
    EXPECT_EQ(kMemory.GetConstantData(), nullptr);
    EXPECT_EQ(kRom.GetConstantData(), static_cast<void*>(aubBlock));
}

TEST(MemoryFile, DestructionLeavesTheBlock)
{
    uB_UByte* pubBlock = new uB_UByte[16]();
    // uB_GetUsedMemory must return to the same count once both files are deleted. The block is
    // still written afterwards, so a sanitizer build would catch it if a file had freed it.
    const size_t uiUsed = uB_GetUsedMemory();
    delete new uB_MemoryFile(pubBlock, 16, RW);
    delete new uB_ROMFile(pubBlock, 16, RD);
    EXPECT_EQ(uB_GetUsedMemory(), uiUsed);
    pubBlock[15] = 1;
    delete[] pubBlock;
}

TEST(File, SetEndianKeepsAccess)
{
    uB_UByte aubBlock[2] = {0x12, 0x34};
    uB_MemoryFile kFile(aubBlock, 2, RD);
    // The order can change after opening, and read access stays in place. Big-endian gives 0x1234
    // from 0x12 0x34, and little-endian after Reset gives 0x3412.
    kFile.SetEndian(uB_File::FS_BIGENDIAN);
    EXPECT_TRUE(kFile.IsBigEndian());
    EXPECT_FALSE(kFile.IsLittleEndian());
    EXPECT_EQ(kFile.Read16i(), 0x1234);
    kFile.SetEndian(uB_File::FS_LITTLEENDIAN);
    EXPECT_TRUE(kFile.IsLittleEndian());
    EXPECT_FALSE(kFile.IsBigEndian());
    kFile.Reset();
    EXPECT_EQ(kFile.Read16i(), 0x3412);
    // Both bytes have been used, so this read fails.
    EXPECT_EQ(kFile.Read16i(), 0);  // a failed read yields 0
}

TEST(PlatformFile, OpenModesAndSeeking)
{
    const std::string kPath = TempPath("disk");
    WriteDisk(kPath, "0123456789");
    {
        uB_PlatformFile kFile(kPath.c_str(), RD);
        ASSERT_TRUE(kFile.IsOpen());
        EXPECT_EQ(kFile.GetFilesize(), 10u);
        EXPECT_TRUE(kFile.Seek(4, 0));
        EXPECT_EQ(kFile.Read8i(), '4');
        // Read-only refuses positions beyond the size, whatever the origin.
        EXPECT_FALSE(kFile.Seek(11, 0));
        EXPECT_EQ(kFile.GetError(), uB_File::ERR_NOSPACE);
        EXPECT_FALSE(kFile.Seek(6, 1));
        EXPECT_FALSE(kFile.Seek(1, 2));
        EXPECT_EQ(kFile.GetError(), uB_File::ERR_NOSPACE);
        EXPECT_FALSE(kFile.Seek(0, 3));
        EXPECT_EQ(kFile.GetError(), uB_File::ERR_UNKNOWNPARAM);
        EXPECT_TRUE(kFile.Seek(static_cast<uB_UInt>(-2), 1));
        EXPECT_EQ(kFile.GetPosition(), 3u);
        // The size query keeps the position and the error code.
        uB_UByte aub[20];
        // From position 3, only 7 of the 20 requested bytes exist.
        EXPECT_EQ(kFile.Read8(aub, 20), 7u);
        EXPECT_TRUE(kFile.IsEOF());
        EXPECT_EQ(kFile.GetFilesize(), 10u);
        EXPECT_TRUE(kFile.IsEOF());
        EXPECT_EQ(kFile.GetPosition(), 10u);
        EXPECT_EQ(kFile.GetRemainingBytes(), 0u);
        EXPECT_TRUE(kFile.Seek(0, 2));
    }
    {
        // Read and write keeps the content; a writable file lets libc place the position.
        uB_PlatformFile kFile(kPath.c_str(), RW);
        ASSERT_TRUE(kFile.IsOpen());
        // A position past the size is accepted when writing. Seeking alone does not grow the file,
        // so it keeps 10 bytes.
        EXPECT_TRUE(kFile.Seek(12, 0));
        EXPECT_TRUE(kFile.Seek(0, 0));
        kFile.Write8i('A');
        EXPECT_EQ(kFile.GetError(), uB_File::ERR_NONE);
    }
    EXPECT_EQ(ReadDisk(kPath), "A123456789");
    {
        uB_PlatformFile kFile(kPath.c_str(), WR);
        ASSERT_TRUE(kFile.IsOpen());
        // With default little-endian order, 0x4142 is stored as 'B','A' and 0x4344 as 'D','C',
        // which gives "BADC".
        EXPECT_EQ(kFile.GetFilesize(), 0u);  // write alone truncates
        uB_UShort aus[2] = {0x4142, 0x4344};
        EXPECT_EQ(kFile.Write16(aus, 2), 4u);
        // A write-only file reads 0 and reports ERR_NOREADACCESS.
        EXPECT_EQ(kFile.Read8i(), 0);
        EXPECT_EQ(kFile.GetError(), uB_File::ERR_NOREADACCESS);
    }
    EXPECT_EQ(ReadDisk(kPath), "BADC");
    std::remove(kPath.c_str());
    // A null path leaves the file unopened, with ERR_NOTOPEN.
    uB_PlatformFile kClosed(nullptr, RD);
    EXPECT_FALSE(kClosed.IsOpen());
    EXPECT_EQ(kClosed.GetError(), uB_File::ERR_NOTOPEN);
}
