// Tests of the library object: reference counting, refused start, pixel memory and the renderer registry.
#include "uDrwTestSupport.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

namespace
{
// Lifecycle counters written by RecordingLibrary; SetUp clears them so each test counts only its
// own calls.
int g_iInitInstanceCalls = 0;
int g_iExitInstanceCalls = 0;
int g_iDestroyed = 0;

// A platform library object that records its lifecycle and may refuse to start.
class RecordingLibrary : public uDrw
{
public:
    explicit RecordingLibrary(bool bRefuse) : m_bRefuse(bRefuse) {}
    ~RecordingLibrary() override { ++g_iDestroyed; }

protected:
    // Runs the base start first, then clears the initialized flag when refusing. The refusal test
    // shows Init then returns null and destroys the object.
    void InitInstance() override
    {
        ++g_iInitInstanceCalls;
        uDrw::InitInstance();
        if (m_bRefuse)
            m_bIsInitialized = false;
    }
    // Only counts calls; the tests show it runs once, when the last reference is released.
    void ExitInstance() override { ++g_iExitInstanceCalls; }

private:
    bool m_bRefuse;
};

// Passed to SetInstanceFactory so that Init builds a RecordingLibrary that accepts or refuses its
// start.
uDrw* MakeAccepting() { return new RecordingLibrary(false); }
uDrw* MakeRefusing() { return new RecordingLibrary(true); }

class LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test must start with no library alive, so a test that leaves a reference behind
        // makes the next one fail here.
        ASSERT_EQ(uDrw::GetRefCount(), 0u);
        ASSERT_EQ(uDrw::ms_pkUDRW, nullptr);
        g_iInitInstanceCalls = g_iExitInstanceCalls = g_iDestroyed = 0;
    }
    void TearDown() override
    {
        // Clears the factory and balances any Init left open, so the next SetUp finds a zero count
        // and a null instance.
        uDrw::SetInstanceFactory(nullptr);
        while (uDrw::GetRefCount() > 0)
            uDrw::Exit();
    }
};
}  // namespace

// The second Init returns the same object without starting it again. Only the Exit that brings the
// count to zero runs ExitInstance and destroys the object.
TEST_F(LibraryTest, InitTwiceExitTwiceThenUnmatchedExitDoesNothing)
{
    uDrw::SetInstanceFactory(&MakeAccepting);
    uDrw* pkFirst = uDrw::Init();
    ASSERT_NE(pkFirst, nullptr);
    EXPECT_EQ(uDrw::Init(), pkFirst);
    EXPECT_EQ(g_iInitInstanceCalls, 1);
    EXPECT_EQ(uDrw::GetRefCount(), 2u);

    uDrw::Exit();
    EXPECT_EQ(uDrw::ms_pkUDRW, pkFirst) << "one Exit of two keeps the library";
    EXPECT_EQ(g_iExitInstanceCalls, 0);

    uDrw::Exit();
    EXPECT_EQ(uDrw::ms_pkUDRW, nullptr);
    EXPECT_EQ(g_iExitInstanceCalls, 1);
    EXPECT_EQ(g_iDestroyed, 1);

    // The unmatched Exit must not wrap the counter: the next Init/Exit pair starts and ends
    // the library again.
    uDrw::Exit();
    EXPECT_EQ(uDrw::GetRefCount(), 0u);
    ASSERT_NE(uDrw::Init(), nullptr);
    uDrw::Exit();
    EXPECT_EQ(uDrw::ms_pkUDRW, nullptr);
    EXPECT_EQ(g_iDestroyed, 2);
}

// A refused start leaves no instance and no reference, so no Exit is owed for it.
TEST_F(LibraryTest, RefusedInitReturnsNullAndIsNotCounted)
{
    uDrw::SetInstanceFactory(&MakeRefusing);
    EXPECT_EQ(uDrw::Init(), nullptr);
    EXPECT_EQ(g_iInitInstanceCalls, 1);
    EXPECT_EQ(g_iDestroyed, 1) << "the refused object is destroyed";
    EXPECT_EQ(uDrw::ms_pkUDRW, nullptr);
    EXPECT_EQ(uDrw::GetRefCount(), 0u);

    // A later start that succeeds ends with one Exit.
    uDrw::SetInstanceFactory(&MakeAccepting);
    ASSERT_NE(uDrw::Init(), nullptr);
    uDrw::Exit();
    EXPECT_EQ(uDrw::ms_pkUDRW, nullptr);
}

TEST_F(LibraryTest, PlainInstanceDefaults)
{
    LibraryScope kLib;
    uDrw* pkLib = kLib.Get();
    ASSERT_NE(pkLib, nullptr);
    EXPECT_EQ(pkLib->GetErrorCode(), 0u);
    EXPECT_FALSE(pkLib->CheckAbortFlag());
    pkLib->RequestTermination();
    EXPECT_TRUE(pkLib->CheckAbortFlag());
    EXPECT_EQ(pkLib->GetKey(), 0u);
    uB_UInt uiX = 7, uiY = 9;
    EXPECT_EQ(pkLib->GetMouse(uiX, uiY), 0u);
    pkLib->GetMousePos(uiX, uiY);
    EXPECT_EQ(uiX, 7u);
    EXPECT_EQ(uiY, 9u);
}

TEST_F(LibraryTest, AllocBitmapBufferSizesByType)
{
    LibraryScope kLib;
    uDrw* pkLib = kLib.Get();
    ASSERT_NE(pkLib, nullptr);
    struct Case
    {
        uB_UInt uiType;
        uB_UByte ubBBT;
        uB_UInt uiWidth, uiHeight;
        long long llBytes;  // -1: refused
    };
    // The accepted sizes are width * height * bytes per pixel: ARGB32 at 10 x 10 is 400, RGB565 at
    // 3 x 5 is 30, ALPHA8 at 3 x 5 is 15. ALPHA1 at 16 x 3 is 2 bytes a row times 3 rows = 6. Only
    // BBT_UDRW allocates.
    const Case akCases[] = {
        {uDrw::BM_ARGB32, uDrw::BBT_UDRW, 10, 10, 400},
        {uDrw::BM_ARGB32, uDrw::BBT_RAM, 10, 10, -1},
        {uDrw::BM_ARGB32, uDrw::BBT_ROM, 10, 10, -1},
        {uDrw::BM_RGB32, uDrw::BBT_UDRW, 3, 5, 60},
        {uDrw::BM_RGB565, uDrw::BBT_UDRW, 3, 5, 30},
        {uDrw::BM_RGB555, uDrw::BBT_UDRW, 3, 5, 30},
        {uDrw::BM_ARGB4444, uDrw::BBT_UDRW, 3, 5, 30},
        {uDrw::BM_ALPHA8, uDrw::BBT_UDRW, 3, 5, 15},
        {uDrw::BM_ALPHA5_2, uDrw::BBT_UDRW, 3, 5, 15},
        {uDrw::BM_ALPHA1, uDrw::BBT_UDRW, 16, 3, 6},
        {uDrw::BM_UNKNWON, uDrw::BBT_UDRW, 10, 10, -1},
        {uDrw::BM_RGB32RLE8, uDrw::BBT_UDRW, 10, 10, -1},
        {uDrw::BM_RGB32RLE16, uDrw::BBT_UDRW, 10, 10, -1},
        {uDrw::BM_QUANTITY, uDrw::BBT_UDRW, 10, 10, -1},
        {200, uDrw::BBT_UDRW, 10, 10, -1},
        // The longest side is 32767; a larger side is refused before anything is allocated.
        {uDrw::BM_ALPHA8, uDrw::BBT_UDRW, 32767, 1, 32767},
        {uDrw::BM_ARGB32, uDrw::BBT_UDRW, 32768, 1, -1},
        {uDrw::BM_ARGB32, uDrw::BBT_UDRW, 1, 32768, -1},
        {uDrw::BM_ARGB32, uDrw::BBT_UDRW, 0x40000000, 4, -1},  // 32-bit size would wrap to 0
        {uDrw::BM_ARGB32, uDrw::BBT_UDRW, 0xFFFFFFFF, 0xFFFFFFFF, -1},
        {uDrw::BM_ALPHA1, uDrw::BBT_UDRW, 32768, 8, 32768},  // padded width of a 32767-wide bitmap
        {uDrw::BM_ALPHA1, uDrw::BBT_UDRW, 32776, 8, -1},
    };
    for (const Case& k : akCases)
    {
        // Memory is measured with the uB allocator counter. A refused case must leave it
        // unchanged, and an accepted one may add up to 63 bytes beyond the payload.
        const size_t tUsedBefore = uB_GetUsedMemory();
        void* p = pkLib->AllocBitmapBuffer(k.uiType, k.ubBBT, k.uiWidth, k.uiHeight);
        if (k.llBytes < 0)
        {
            EXPECT_EQ(p, nullptr) << "type " << k.uiType << " " << k.uiWidth << "x" << k.uiHeight;
            EXPECT_EQ(uB_GetUsedMemory(), tUsedBefore);
            continue;
        }
        ASSERT_NE(p, nullptr) << "type " << k.uiType;
        EXPECT_GE(uB_GetUsedMemory() - tUsedBefore, static_cast<size_t>(k.llBytes)) << "type " << k.uiType;
        EXPECT_LT(uB_GetUsedMemory() - tUsedBefore, static_cast<size_t>(k.llBytes) + 64) << "type " << k.uiType;
        // The whole block is writable.
        static_cast<unsigned char*>(p)[k.llBytes - 1] = 0x5A;
        pkLib->FreeBitmapBuffer(p, uDrw::BBT_UDRW);
        EXPECT_EQ(uB_GetUsedMemory(), tUsedBefore);
    }
}

TEST_F(LibraryTest, FreeBitmapBufferFreesOnlyLibraryBuffers)
{
    LibraryScope kLib;
    uDrw* pkLib = kLib.Get();
    ASSERT_NE(pkLib, nullptr);
    void* p = uB_Malloc(64);
    const size_t tUsed = uB_GetUsedMemory();
    pkLib->FreeBitmapBuffer(p, uDrw::BBT_ROM);
    pkLib->FreeBitmapBuffer(p, uDrw::BBT_RAM);
    EXPECT_EQ(uB_GetUsedMemory(), tUsed) << "caller-owned buffers stay";
    pkLib->FreeBitmapBuffer(nullptr, uDrw::BBT_UDRW);
    pkLib->FreeBitmapBuffer(p, uDrw::BBT_UDRW);
    // Only the BBT_UDRW call frees the block, so the counter falls below the value measured after
    // the malloc.
    EXPECT_LT(uB_GetUsedMemory(), tUsed);
}

TEST(uDrwStatic, BitDepthByFormat)
{
    // Expected depths for format values 0 to 11 in order; a value outside the formats, such as
    // 0xFFFFFFFF, gives 0.
    const uB_UInt auiExpected[] = {0, 32, 0, 0, 32, 8, 16, 16, 0, 0, 0, 0};
    for (uB_UInt i = 0; i < sizeof(auiExpected) / sizeof(auiExpected[0]); ++i)
        EXPECT_EQ(uDrw::GetBitDepth(i), auiExpected[i]) << "format " << i;
    EXPECT_EQ(uDrw::GetBitDepth(0xFFFFFFFF), 0u);
}

namespace
{
// Renderers are opaque to the library; the test factories return distinct markers.
uDrw_Renderer* const pkMarkerA = reinterpret_cast<uDrw_Renderer*>(0x1000);
// Only compared, never dereferenced.
uDrw_Renderer* const pkMarkerB = reinterpret_cast<uDrw_Renderer*>(0x2000);
uDrw_Bitmap* g_pkLastTarget = nullptr;
uDrw_Renderer* FactoryA(uDrw_Bitmap* pkTarget)
{
    g_pkLastTarget = pkTarget;
    return pkMarkerA;
}
uDrw_Renderer* FactoryB(uDrw_Bitmap*) { return pkMarkerB; }
}  // namespace

TEST_F(LibraryTest, RendererRegistry)
{
    // RegisterRenderer is static and fails while no library exists.
    EXPECT_FALSE(uDrw::RegisterRenderer(1, &FactoryA)) << "no library, no registry";

    const size_t tUsedBefore = uB_GetUsedMemory();
    {
        LibraryScope kLib;
        uDrw* pkLib = kLib.Get();
        ASSERT_NE(pkLib, nullptr);
        EXPECT_EQ(pkLib->FindRenderer(7), nullptr);
        EXPECT_TRUE(uDrw::RegisterRenderer(7, &FactoryA));
        EXPECT_TRUE(uDrw::RegisterRenderer(8, &FactoryB));
        // The duplicate registration of ID 7 fails and leaves FactoryA in place.
        EXPECT_FALSE(uDrw::RegisterRenderer(7, &FactoryB)) << "a class ID registers once";

        TestBitmap kTarget(4, 4);
        EXPECT_EQ(pkLib->CreateRenderer(7, &kTarget), pkMarkerA) << "the first factory stays in use";
        // CreateRenderer hands the target bitmap through to the registered factory.
        EXPECT_EQ(g_pkLastTarget, &kTarget);
        EXPECT_EQ(pkLib->CreateRenderer(8, &kTarget), pkMarkerB);
        EXPECT_EQ(pkLib->CreateRenderer(9, &kTarget), nullptr);
        ASSERT_NE(pkLib->FindRenderer(8), nullptr);
        EXPECT_EQ(pkLib->FindRenderer(8)->pkRenderFactory, &FactoryB);
    }
    // The counter is measured before the scope opens, so the check covers the library object and
    // every registry entry made inside it.
    EXPECT_EQ(uB_GetUsedMemory(), tUsedBefore) << "Exit frees the library object and every registry entry";
}

TEST_F(LibraryTest, InitFillsGeometryConstants)
{
    LibraryScope kLib;
    ASSERT_NE(kLib.Get(), nullptr);
    // The shared geometry constants are checked only after a library is live.
    EXPECT_EQ(uDrw_Vector2::UNIT_Y, uDrw_Vector2(0.0f, 1.0f));
    EXPECT_EQ(uDrw_Vector3::UNIT_Z, uDrw_Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(uDrw_Matrix2::IDENTITY, uDrw_Matrix2(1, 0, 0, 1));
    EXPECT_EQ(uDrw_Matrix3::IDENTITY, uDrw_Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    EXPECT_EQ(uDrw_Matrix3::ZERO, uDrw_Matrix3(0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(uDrw_Matrix2::EPSILON, 1e-6f);
    EXPECT_FLOAT_EQ(uDrw_Matrix3::EPSILON, 1e-6f);
}
