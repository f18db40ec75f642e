// Tests of the FreeType environment: memory functions on the counting allocator, streams on framework files, and the opening of requested faces.
#include "FreeTypeTestSupport.h"
#include "uB_File.h"
#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Short alias for the environment class, whose members used here are all static.
typedef CFreeTypeEnv FTEnv;

class FreeTypeEnvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts from a fresh resource manager instance, so font registrations do not
        // carry over between tests.
        CGUIResourceManager::DeleteInstance();
        // FreeType on the environment's memory functions, as the font wrapper sets it up.
        m_kMemory.user = nullptr;
        m_kMemory.alloc = &FTEnv::FreeType_AllocFunc;
        m_kMemory.free = &FTEnv::FreeType_FreeFunc;
        m_kMemory.realloc = &FTEnv::FreeType_ReAllocFunc;
        // A library made with FT_New_Library has no modules. The default modules must be added
        // before any face can be opened.
        ASSERT_EQ(FT_New_Library(&m_kMemory, &m_pkLibrary), 0);
        FT_Add_Default_Modules(m_pkLibrary);
        // Baseline of open files, which TearDown and the tests compare against to show that faces
        // release their files.
        m_uiOpenFiles = Files().GetNumberOfOpenFiles();
    }
    void TearDown() override
    {
        // The switches and the allocation limit are static, so they are restored here to keep
        // later tests from inheriting them.
        FTEnv::SetFakeBoldAndItalic(false);
        FTEnv::SetAllocationLimit(0xFFFFFFFFu);
        // FT_Done_Library also closes any faces still open, so their files are closed before the
        // count is checked.
        FT_Done_Library(m_pkLibrary);
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), m_uiOpenFiles) << "every file opened for a face is closed";
        CGUIResourceManager::DeleteInstance();
    }

    // Opens and drops the font's face once, failing and succeeding, so that what the services
    // make on first use (trace, file system, handler lists) is there before memory is compared.
    void WarmUp(int iID)
    {
        FT_Face pkFace = nullptr;
        // The first attempt runs with a limit of 0 and its result is ignored. It only exercises
        // the failure path once.
        FTEnv::SetAllocationLimit(0);
        FTEnv::LoadRequestedFont(static_cast<FontResource_t>(iID), &pkFace, &m_pkLibrary);
        FTEnv::SetAllocationLimit(0xFFFFFFFFu);
        ASSERT_EQ(FTEnv::LoadRequestedFont(static_cast<FontResource_t>(iID), &pkFace, &m_pkLibrary), 0);
        FT_Done_Face(pkFace);
    }

    // Counts lines without keeping them, so that memory checks see only FreeType's own blocks.
    CTraceCounter m_kTrace;
    // Registered wrappers give the resource manager its font slots, so that fonts can be registered.
    CGlyphRecordingGfxWrap m_kGfx;
    CRecordingFntWrap m_kFonts;
    // FreeType keeps a pointer to this record, so it must live as long as the library, which is
    // why it is a member.
    FT_MemoryRec_ m_kMemory;
    FT_Library m_pkLibrary = nullptr;
    uB_UInt m_uiOpenFiles = 0;
};
}  // namespace

TEST_F(FreeTypeEnvTest, MemoryFunctionsCountInTheAllocatorStatistics)
{
    const size_t tAllocs = uB_GetNumAllocs();
    const size_t tUsed = uB_GetUsedMemory();
    // The FT_Memory argument is passed as null, because these functions are called directly here
    // rather than through FreeType.
    unsigned char* pub = static_cast<unsigned char*>(FTEnv::FreeType_AllocFunc(nullptr, 1000));
    ASSERT_NE(pub, nullptr);
    EXPECT_EQ(uB_GetNumAllocs(), tAllocs + 1);
    // "At least" leaves room for bookkeeping the allocator may add to a block.
    EXPECT_GE(uB_GetUsedMemory(), tUsed + 1000);
    for (int i = 0; i < 1000; ++i)
        pub[i] = static_cast<unsigned char>(i * 7);

    // Growing copies the current size, shrinking the new size; the block count stays.
    unsigned char* pubGrown = static_cast<unsigned char*>(FTEnv::FreeType_ReAllocFunc(nullptr, 1000, 5000, pub));
    ASSERT_NE(pubGrown, nullptr);
    EXPECT_EQ(uB_GetNumAllocs(), tAllocs + 1);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(pubGrown[i], static_cast<unsigned char>(i * 7)) << i;
    unsigned char* pubShrunk = static_cast<unsigned char*>(FTEnv::FreeType_ReAllocFunc(nullptr, 5000, 10, pubGrown));
    ASSERT_NE(pubShrunk, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pubShrunk[i], static_cast<unsigned char>(i * 7));

    // A failed reallocation says so on standard output and keeps the old block.
    FTEnv::SetAllocationLimit(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(FTEnv::FreeType_ReAllocFunc(nullptr, 10, 100, pubShrunk), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "FreeType_ReAllocFunc:: Failed to allocate shared memory. \n");
    EXPECT_EQ(FTEnv::FreeType_AllocFunc(nullptr, 8), nullptr);
    FTEnv::SetAllocationLimit(0xFFFFFFFFu);
    // The block handed to the failed reallocation still holds its data.
    EXPECT_EQ(pubShrunk[9], static_cast<unsigned char>(9 * 7));

    FTEnv::FreeType_FreeFunc(nullptr, pubShrunk);
    // Both counters return to their baselines, so the grow and shrink steps left no block behind.
    EXPECT_EQ(uB_GetNumAllocs(), tAllocs);
    EXPECT_EQ(uB_GetUsedMemory(), tUsed);
}

TEST_F(FreeTypeEnvTest, StreamReadsSeeksAndClosesThroughTheResourceFileHandler)
{
    std::vector<uB_UByte> aub(300);
    for (size_t i = 0; i < aub.size(); ++i)
        aub[i] = static_cast<uB_UByte>(i);
    // Byte i holds i truncated to a byte, so offset 290 holds 290 - 256 = 34. That matches the 290
    // cast in the cases.
    ASSERT_TRUE(Files().AddMemoryResource(uB_String("ftenv/stream.bin"), 300, aub.data()));
    uB_File* pkFile = Files().Open(uB_String("ftenv/stream.bin"), CGUIResourceFileHandler::BUFFERING_OFF);
    ASSERT_NE(pkFile, nullptr);
    // Open-file count including this file; closing the stream must lower it by exactly one.
    const uB_UInt uiOpen = Files().GetNumberOfOpenFiles();

    // Built the way the close function expects: descriptor holds the framework file, pathname a
    // heap copy of the path that the close function frees.
    FT_Stream pkStream = new FT_StreamRec();
    pkStream->descriptor.pointer = pkFile;
    pkStream->pathname.pointer = new uB_String("ftenv/stream.bin");
    pkStream->size = 300;

    unsigned char aubBuffer[16] = {};
    const struct
    {
        unsigned long ulOffset, ulCount;
        unsigned long ulExpected;
        int iFirst;
    } akCases[] = {{0, 4, 4, 0}, {250, 16, 16, 250}, {290, 16, 10, 290}, {300, 16, 0, -1}, {301, 16, 0, -1},
                   {0x100000000ul, 4, 0, -1}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.ulOffset);
        // Fills with 0xEE so that bytes the read did not write can be told apart.
        std::memset(aubBuffer, 0xEE, sizeof(aubBuffer));
        EXPECT_EQ(FTEnv::FreeType_Stream_IoFunc(pkStream, c.ulOffset, aubBuffer, c.ulCount), c.ulExpected);
        // A first byte of -1 marks cases where nothing is read, so the buffer is not checked.
        if (c.iFirst >= 0)
        {
            EXPECT_EQ(aubBuffer[0], static_cast<unsigned char>(c.iFirst));
        }
    }
    // A count of 0 only seeks: nothing is written and the result is 0.
    std::memset(aubBuffer, 0xEE, sizeof(aubBuffer));
    // A count of 0 asks the stream function only to seek, as FreeType's stream convention uses it.
    EXPECT_EQ(FTEnv::FreeType_Stream_IoFunc(pkStream, 123, aubBuffer, 0), 0u);
    EXPECT_EQ(aubBuffer[0], 0xEE);
    EXPECT_EQ(pkFile->GetPosition(), 123u);

    FTEnv::FreeType_CloseStreamFunc(pkStream);  // frees the record and the path copy too
    EXPECT_EQ(Files().GetNumberOfOpenFiles(), uiOpen - 1);
    Files().RemoveMemoryResource(uB_String("ftenv/stream.bin"));
}

TEST_F(FreeTypeEnvTest, RequestedFaceOpensFromDiskAndFromMemoryResources)
{
    // The same font is loaded twice: ID 1 from disk and ID 2 from the memory resource. Both must
    // behave alike.
    std::vector<uB_UByte> aubFont = ReadWholeFile(cpcDejaVuSans);
    ASSERT_GT(aubFont.size(), 100000u);
    ASSERT_TRUE(Files().AddMemoryResource(uB_String("ftenv/mem.ttf"), static_cast<uB_UInt>(aubFont.size()),
                                          aubFont.data()));
    RegisterFont(1, cpcDejaVuSans, 16);
    RegisterFont(2, "ftenv/mem.ttf", 16);
    m_kTrace.Watch("DEBUG: CFreeTypeEnv::LoadRequestedFont: Opening File 'ftenv/mem.ttf'.\n");
    // Warming up makes first-use allocations happen beforehand, so they do not show up in the
    // memory comparisons inside the loop.
    WarmUp(1);
    for (int iID : {1, 2})
    {
        SCOPED_TRACE(iID);
        const size_t tUsed = uB_GetUsedMemory();
        FT_Face pkFace = nullptr;
        EXPECT_EQ(FTEnv::LoadRequestedFont(static_cast<FontResource_t>(iID), &pkFace, &m_pkLibrary), 0);
        ASSERT_NE(pkFace, nullptr);
        // The face reads through the environment's stream function rather than through FreeType's
        // own file access.
        EXPECT_EQ(pkFace->stream->read, &FTEnv::FreeType_Stream_IoFunc) << "read through the framework's file";
        // The face keeps its file open until FT_Done_Face closes it.
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), m_uiOpenFiles + 1) << "the face holds its file open";
        EXPECT_STREQ(pkFace->family_name, "DejaVu Sans");
        EXPECT_NE(FT_Get_Char_Index(pkFace, 'A'), 0u);
        ASSERT_EQ(FT_Set_Pixel_Sizes(pkFace, 0, 16), 0);
        EXPECT_EQ(FT_Load_Char(pkFace, 'W', FT_LOAD_RENDER), 0) << "glyph data read through the stream";
        EXPECT_GT(pkFace->glyph->bitmap.width, 5u);
        FT_Done_Face(pkFace);
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), m_uiOpenFiles);
        // Closing the face must return used memory to its level before loading. That covers the
        // stream record and its path copy.
        EXPECT_EQ(uB_GetUsedMemory(), tUsed) << "record and path copy freed with the face";
    }
    // Only ID 2 opens the memory file, so its debug line appears exactly once.
    EXPECT_EQ(m_kTrace.Count("DEBUG: CFreeTypeEnv::LoadRequestedFont: Opening File 'ftenv/mem.ttf'.\n"), 1u);
    Files().RemoveMemoryResource(uB_String("ftenv/mem.ttf"));
}

TEST_F(FreeTypeEnvTest, RequestedFaceFailuresAreReturnedAsErrorCodes)
{
    std::vector<uB_UByte> aubGarbage(4096);
    // A multiplicative scramble fills the buffer with bytes that FreeType does not recognise as a
    // font.
    for (size_t i = 0; i < aubGarbage.size(); ++i)
        aubGarbage[i] = static_cast<uB_UByte>((i * 2654435761u) >> 13);
    ASSERT_TRUE(Files().AddMemoryResource(uB_String("ftenv/garbage.ttf"), 4096, aubGarbage.data()));
    RegisterFont(3, "ftenv/does-not-exist.ttf", 16);
    RegisterFont(4, "ftenv/garbage.ttf", 16);

    // ID 1 is not registered in this test, so its path is empty. The missing file also returns 1.
    // For the garbage data, FreeType's own error 2 is passed through.
    const struct
    {
        int iID;
        uB_Int iError;
        std::string kLine;
    } akCases[] = {
        {1, 1, "WARNING: CFreeTypeEnv::LoadRequestedFont: FontPath for FontID 1 is empty.\n"},
        {3, 1, "WARNING: CFreeTypeEnv::LoadRequestedFont: Could not load font with id 3\n"},
        {4, 2, "ERROR: CFreeTypeEnv::LoadRequestedFont: FreeType returned error code 2. Could not load font with id 4\n"},
    };
    // Of the three lines, only the error one is expected to carry a source position, hence the
    // single count checked after the loop.
    m_kTrace.Watch("FreeTypeEnv.cpp(");
    for (const auto& c : akCases)
        m_kTrace.Watch(c.kLine);
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.iID);
        FT_Face pkFace = nullptr;
        EXPECT_EQ(FTEnv::LoadRequestedFont(static_cast<FontResource_t>(c.iID), &pkFace, &m_pkLibrary), c.iError);
        EXPECT_EQ(pkFace, nullptr);
        EXPECT_EQ(m_kTrace.Count(c.kLine), 1u);
        // A file opened for data FreeType refuses is closed again before the call returns.
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), m_uiOpenFiles) << "a refused file is closed again";
    }
    EXPECT_EQ(m_kTrace.Count("FreeTypeEnv.cpp("), 1u) << "errors carry the source position";
    Files().RemoveMemoryResource(uB_String("ftenv/garbage.ttf"));
}

TEST_F(FreeTypeEnvTest, OutOfMemoryWhileOpeningLeavesNothingBehind)
{
    RegisterFont(1, cpcDejaVuSans, 16);
    m_kTrace.Watch("ERROR: out of memory id: 1!!\n");
    WarmUp(1);
    bool bSawOutOfMemory = false;
    // Each pass raises the limit by one, so allocation fails at successively later points of the
    // opening. The loop ends at the first success; 400 caps the search.
    for (uB_UInt uiLimit = 0; uiLimit < 400; ++uiLimit)
    {
        const size_t tUsed = uB_GetUsedMemory();
        m_kTrace.Clear();
        FT_Face pkFace = nullptr;
        FTEnv::SetAllocationLimit(uiLimit);
        const uB_Int iError = FTEnv::LoadRequestedFont(static_cast<FontResource_t>(1), &pkFace, &m_pkLibrary);
        FTEnv::SetAllocationLimit(0xFFFFFFFFu);
        if (iError == 0)
        {
            FT_Done_Face(pkFace);
            break;
        }
        EXPECT_EQ(pkFace, nullptr);
        // 0x40 is FreeType's out-of-memory error code. Other failure codes are still checked for
        // leaks but not for the trace line.
        if (iError == 0x40)
        {
            bSawOutOfMemory = true;
            EXPECT_EQ(m_kTrace.Count("ERROR: out of memory id: 1!!\n"), 1u);
        }
        EXPECT_EQ(Files().GetNumberOfOpenFiles(), m_uiOpenFiles) << uiLimit;
        // No failure point may leave a file open or memory allocated.
        EXPECT_EQ(uB_GetUsedMemory(), tUsed) << uiLimit;
    }
    // At least one pass must have taken the out-of-memory branch, or the loop proved nothing about
    // it.
    EXPECT_TRUE(bSawOutOfMemory);
}

TEST_F(FreeTypeEnvTest, FakeItalicShearsOnlyItalicFacesWhileSwitchedOn)
{
    // ID 1 is registered as italic and ID 2 as bold only. Fake styling must shear ID 1 alone, and
    // only while the switch is on.
    RegisterFont(1, cpcDejaVuSans, 16, CFntWrap::FNT_ITALIC);
    RegisterFont(2, cpcDejaVuSans, 16, static_cast<CFntWrap::GUIFont_t>(CFntWrap::FNT_BOLD));
    const struct
    {
        bool bSwitch;
        int iID;
        bool bSheared;
    } akCases[] = {{true, 1, true}, {true, 2, false}, {false, 1, false}};
    for (const auto& c : akCases)
    {
        SCOPED_TRACE(c.iID);
        FTEnv::SetFakeBoldAndItalic(c.bSwitch);
        EXPECT_EQ(FTEnv::GetFakeBoldAndItalic(), c.bSwitch);
        FT_Face pkFace = nullptr;
        ASSERT_EQ(FTEnv::LoadRequestedFont(static_cast<FontResource_t>(c.iID), &pkFace, &m_pkLibrary), 0);
        FT_Matrix kMatrix;
        FT_Vector kDelta;
        FT_Get_Transform(pkFace, &kMatrix, &kDelta);
        // In FreeType's 16.16 fixed point, 0x10000 is 1.0. Apart from the xy term, the transform
        // must stay the identity with no offset.
        EXPECT_EQ(kMatrix.xx, 0x10000);
        EXPECT_EQ(kMatrix.xy, c.bSheared ? 7864 : 0);
        EXPECT_EQ(kMatrix.yx, 0);
        EXPECT_EQ(kMatrix.yy, 0x10000);
        EXPECT_EQ(kDelta.x, 0);
        EXPECT_EQ(kDelta.y, 0);
        FT_Done_Face(pkFace);
    }
    // Kerning has its own static switch, checked here as a simple set-and-read round trip.
    FTEnv::SetDisableKerning(true);
    EXPECT_TRUE(FTEnv::GetDisableKerning());
    FTEnv::SetDisableKerning(false);
    EXPECT_FALSE(FTEnv::GetDisableKerning());
}
