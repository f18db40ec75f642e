// Tests of the library's global tables: line filter, gamma ramp, polygon scratch buffers and coverage tables, primitive scratch buffers, and their set-up and release by Init and Exit.
#include "uDrw.h"
#include "uDrw_LineTables.h"
#include "uDrw_PolyAATables.h"
#include "uDrw_PolyScratch.h"
#include "uDrw_Primitive.h"

#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// Leaves the library and every scratch buffer released, whatever a test did.
class TablesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        while (uDrw::GetRefCount() > 0)
            uDrw::Exit();
        uDrw_ExitPolyDraw();
        uDrw_Primitive::RemoveGlobalBuffer();
    }
};

// Bytes that uB_Malloc was asked for by the next allocation of fnAllocate.
template <typename F>
size_t RequestedBytes(F fnAllocate)
{
    uB_ClearUsedMemoryLargestBlock();
    fnAllocate();
    return uB_GetUsedMemoryLargestBlock();
}

// Sample i of the anti-aliased fill's 30-sample pattern, in pixel units from the top left.
void SamplePosition(int i, double& rdX, double& rdY)
{
    const int g = i / 5;
    const int j = i % 5;
    rdX = (5 * g + 4 - j + 0.5) / 30.0;
    rdY = (6 * j + g + 0.5) / 30.0;
}

int PopCount(uB_UInt uiMask)
{
    int n = 0;
    for (; uiMask != 0; uiMask &= uiMask - 1)
        ++n;
    return n;
}
}  // namespace

// ---- line filter and gamma ramp ----

TEST_F(TablesTest, LineFilterFallsFrom255To4)
{
    uDrw_InitLineFilter();
    struct Case
    {
        int iEntry;
        int iValue;
    };
    // 255 / e^(x^2) with x = i / 32: 255, 255 / e^0.25 = 198.6, 255 / e = 93.8, 255 / e^4 = 4.67.
    const Case akCases[] = {{0, 255}, {16, 198}, {32, 93}, {64, 4}};
    for (const Case& rkCase : akCases)
        EXPECT_EQ(g_uDrw_ubFilter[rkCase.iEntry], rkCase.iValue) << "entry " << rkCase.iEntry;
    for (int i = 1; i <= 64; ++i)
        EXPECT_LE(g_uDrw_ubFilter[i], g_uDrw_ubFilter[i - 1]) << "entry " << i;
}

TEST_F(TablesTest, GammaRampForGamma22AndIdentityForGamma1)
{
    uDrw_InitGammaRamp(2.2f);
    EXPECT_EQ(g_uDrw_ubGammaRamp[0], 0);
    EXPECT_EQ(g_uDrw_ubGammaRamp[1], 21);
    EXPECT_EQ(g_uDrw_ubGammaRamp[128], 186);
    EXPECT_EQ(g_uDrw_ubGammaRamp[255], 255);
    for (int i = 1; i < 256; ++i)
    {
        ASSERT_GE(g_uDrw_ubGammaRamp[i], g_uDrw_ubGammaRamp[i - 1]) << "entry " << i;
        // A gamma above 1 brightens every coverage value.
        ASSERT_GE(g_uDrw_ubGammaRamp[i], i) << "entry " << i;
    }

    uDrw_InitGammaRamp(1.0f);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(g_uDrw_ubGammaRamp[i], i) << "entry " << i;
}

TEST_F(TablesTest, DegenerateGammaStaysInRange)
{
    // The values themselves are of no use; the point is that no conversion is undefined
    // (the sanitizer build checks that) and the ends stay where the formula puts them.
    struct Case
    {
        const char* acName;
        uB_Value vGamma;
        int iEntry0;
        int iEntry128;
        int iEntry255;
    };
    const Case akCases[] = {
        {"zero: exponent infinite", 0.0f, 0, 0, 255},
        {"negative: exponent -1", -1.0f, 255, 255, 255},
        {"NaN", std::numeric_limits<uB_Value>::quiet_NaN(), 0, 0, 255},
        {"tiny: exponent huge", 1e-30f, 0, 0, 255},
    };
    for (const Case& rkCase : akCases)
    {
        uDrw_InitGammaRamp(rkCase.vGamma);
        EXPECT_EQ(g_uDrw_ubGammaRamp[0], rkCase.iEntry0) << rkCase.acName;
        EXPECT_EQ(g_uDrw_ubGammaRamp[128], rkCase.iEntry128) << rkCase.acName;
        EXPECT_EQ(g_uDrw_ubGammaRamp[255], rkCase.iEntry255) << rkCase.acName;
    }
}

// ---- polygon scratch buffers ----

namespace
{
struct Getter
{
    const char* acName;
    void* (*pfnGet)(uB_UInt uiQuantity);
    size_t tElementSize;
    uB_UInt uiInitial;
};

const Getter g_akGetters[] = {
    {"edges", [](uB_UInt n) -> void* { return uDrw_PolyGetEdgeBuffer(n); }, sizeof(uDrw_Polygon_Edge), 16},
    {"buckets", [](uB_UInt n) -> void* { return uDrw_PolyGetBucketBuffer(n); }, sizeof(uDrw_Polygon_EdgeBucket), 16},
    {"active edges", [](uB_UInt n) -> void* { return uDrw_PolyGetAETBuffer(n); }, sizeof(uDrw_Polygon_ActiveEdge), 16},
    {"AA buckets", [](uB_UInt n) -> void* { return uDrw_PolyGetAABucketBuffer(n); }, sizeof(uDrw_AAEdgeBucket), 16},
    {"clipped 1", [](uB_UInt n) -> void* { return uDrw_PolyGetClippedBuffer1(n); }, sizeof(uDrw_Coord2D), 16},
    {"clipped 2", [](uB_UInt n) -> void* { return uDrw_PolyGetClippedBuffer2(n); }, sizeof(uDrw_Coord2D), 16},
    {"scan", [](uB_UInt n) -> void* { return uDrw_PolyGetScanBuffer(n); }, sizeof(uDrw_AAEdgeBucket*), 256},
};
}  // namespace

TEST_F(TablesTest, InitPolyDrawMakesEveryBufferAtItsStartingSize)
{
    const size_t tAllocsBefore = uB_GetNumAllocs();
    uDrw_InitPolyDraw();
    EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore + 7);

    for (const Getter& rkGetter : g_akGetters)
    {
        const size_t tAllocs = uB_GetNumAllocs();
        void* pvBuffer = rkGetter.pfnGet(rkGetter.uiInitial);
        EXPECT_NE(pvBuffer, nullptr) << rkGetter.acName;
        // Exactly the starting size: one element more needs a new buffer.
        EXPECT_EQ(uB_GetNumAllocs(), tAllocs) << rkGetter.acName << ": the starting size is already there";
        EXPECT_EQ(RequestedBytes([&] { rkGetter.pfnGet(rkGetter.uiInitial + 1); }),
                  (rkGetter.uiInitial + 1) * rkGetter.tElementSize)
            << rkGetter.acName;
    }

    uDrw_ExitPolyDraw();
    EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore);
}

TEST_F(TablesTest, GettersGrowToExactlyTheRequestAndNeverShrink)
{
    uDrw_InitPolyDraw();
    for (const Getter& rkGetter : g_akGetters)
    {
        SCOPED_TRACE(rkGetter.acName);
        const uB_UInt uiLarge = rkGetter.uiInitial * 3 + 5;
        const size_t tAllocs = uB_GetNumAllocs();
        void* pvLarge = nullptr;
        EXPECT_EQ(RequestedBytes([&] { pvLarge = rkGetter.pfnGet(uiLarge); }), uiLarge * rkGetter.tElementSize);
        ASSERT_NE(pvLarge, nullptr);
        EXPECT_EQ(uB_GetNumAllocs(), tAllocs) << "the old buffer is freed when the new one comes";

        // Smaller and equal requests reuse the buffer without allocating.
        uB_ClearUsedMemoryLargestBlock();
        EXPECT_EQ(rkGetter.pfnGet(1), pvLarge);
        EXPECT_EQ(rkGetter.pfnGet(0), pvLarge);
        EXPECT_EQ(rkGetter.pfnGet(uiLarge), pvLarge);
        EXPECT_EQ(uB_GetUsedMemoryLargestBlock(), 0u);
    }
}

TEST_F(TablesTest, ScanBufferComesBackEmptyOnlyWhenItGrows)
{
    uDrw_InitPolyDraw();
    uDrw_AAEdgeBucket** ppkScans = uDrw_PolyGetScanBuffer(256);
    ASSERT_NE(ppkScans, nullptr);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(ppkScans[i], nullptr) << "row " << i;

    // A fill that keeps the invariant leaves the rows empty; the getter does not clear them
    // on every call, which would cost a pass over all rows per polygon.
    uDrw_AAEdgeBucket kRecord = {};
    ppkScans[7] = &kRecord;
    EXPECT_EQ(uDrw_PolyGetScanBuffer(100), ppkScans);
    EXPECT_EQ(ppkScans[7], &kRecord);

    uDrw_AAEdgeBucket** ppkGrown = uDrw_PolyGetScanBuffer(1000);
    ASSERT_NE(ppkGrown, nullptr);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(ppkGrown[i], nullptr) << "row " << i;
}

TEST_F(TablesTest, ExitFreesEveryBufferAndTheNextGetterAllocatesAfresh)
{
    const size_t tAllocsBefore = uB_GetNumAllocs();
    const size_t tBytesBefore = uB_GetUsedMemory();
    uDrw_InitPolyDraw();
    for (const Getter& rkGetter : g_akGetters)
        ASSERT_NE(rkGetter.pfnGet(rkGetter.uiInitial * 2), nullptr) << rkGetter.acName;
    uDrw_ExitPolyDraw();
    EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore);
    EXPECT_EQ(uB_GetUsedMemory(), tBytesBefore);

    for (const Getter& rkGetter : g_akGetters)
    {
        EXPECT_EQ(RequestedBytes([&] { EXPECT_NE(rkGetter.pfnGet(3), nullptr); }), 3 * rkGetter.tElementSize)
            << rkGetter.acName << ": after an exit the capacity is 0";
    }
    uDrw_ExitPolyDraw();
    EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore);
}

TEST_F(TablesTest, SecondInitPolyDrawWithoutExitDoesNotLeak)
{
    const size_t tAllocsBefore = uB_GetNumAllocs();
    uDrw_InitPolyDraw();
    ASSERT_NE(uDrw_PolyGetEdgeBuffer(500), nullptr);
    uDrw_InitPolyDraw();
    EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore + 7);
    // Back at the starting size: 17 edges need a new buffer again.
    EXPECT_EQ(RequestedBytes([] { uDrw_PolyGetEdgeBuffer(17); }), 17 * sizeof(uDrw_Polygon_Edge));
    uDrw_ExitPolyDraw();
    EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore);
}

TEST_F(TablesTest, QuantityThatCannotBeAllocatedReturnsNull)
{
    uDrw_InitPolyDraw();
    // About 270 GB: more than this machine has, so uB_Malloc fails and the getter says so.
    EXPECT_EQ(uDrw_PolyGetAABucketBuffer(0xFFFFFFFFu), nullptr);
    // The buffer is empty now; a normal request works again.
    uDrw_AAEdgeBucket* pkBuckets = uDrw_PolyGetAABucketBuffer(4);
    ASSERT_NE(pkBuckets, nullptr);
    pkBuckets[3].ybot = 1;
    EXPECT_EQ(pkBuckets[3].ybot, 1);
}

// ---- coverage tables of the anti-aliased fill ----

TEST_F(TablesTest, PopLookupMapsSampleCountsToCoverage)
{
    uB_Memset(g_aucPoplookup, 0x5A, sizeof(g_aucPoplookup));
    InitAAPolydraw();
    const int aiExpected[31] = {0,   8,   17,  25,  34,  42,  51,  59,  68,  76,  85,  93,  102, 110, 119, 127,
                                136, 144, 153, 161, 170, 178, 187, 195, 204, 212, 221, 229, 238, 246, 255};
    for (int n = 0; n <= 30; ++n)
        EXPECT_EQ(g_aucPoplookup[n], aiExpected[n]) << n << " samples";
    EXPECT_EQ(g_aucPoplookup[31], 0);
    EXPECT_EQ(g_aucPoplookup[32], 0);
}

TEST_F(TablesTest, ClipMasksHoldTheSamplesBelowEachStep)
{
    // Entry k: the samples at y >= k/16. A sample lying exactly on the step may go either way.
    for (int k = 0; k < 16; ++k)
    {
        const double dStep = k / 16.0;
        for (int i = 0; i < 30; ++i)
        {
            double dX = 0.0;
            double dY = 0.0;
            SamplePosition(i, dX, dY);
            const bool bSet = (g_auiClipmasks[k] >> i & 1) != 0;
            if (dY > dStep + 1e-9)
            {
                EXPECT_TRUE(bSet) << "k " << k << " sample " << i;
            }
            else if (dY < dStep - 1e-9)
            {
                EXPECT_FALSE(bSet) << "k " << k << " sample " << i;
            }
        }
        EXPECT_EQ(g_auiClipmasks[k] & 0xC0000000u, 0u) << "k " << k;
    }
}

TEST_F(TablesTest, EdgeTableRowsForNearHorizontalEdges)
{
    const uB_UInt auiClass0Masks[32] = {
        0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFE,
        0x3FFFFBDE, 0x3FEF7BDE, 0x3DEF7BDE, 0x3DEF7B9C, 0x3DEF739C, 0x3DEE739C, 0x39CE739C, 0x39CE7398,
        0x39CE6318, 0x398C6318, 0x318C6318, 0x318C6310, 0x318C4210, 0x31884210, 0x21084210, 0x21084000,
        0x21080000, 0x20000000, 0,          0,          0,          0,          0,          0};
    const int aiClass0Area[32] = {255, 255, 255, 255, 255, 255, 239, 239, 223, 207, 191, 175, 175, 159, 143, 127,
                                  111, 111, 95,  79,  63,  47,  47,  31,  15,  0,   0,   0,   0,   0,   0,   0};
    const int aiClass32Area[32] = {255, 255, 255, 255, 255, 255, 255, 255, 239, 223, 207, 191, 191, 175, 159, 143,
                                   127, 127, 111, 95,  79,  63,  63,  47,  31,  15,  0,   0,   0,   0,   0,   0};
    for (int d = 0; d < 32; ++d)
    {
        EXPECT_EQ(g_auiEdgemasks[d], auiClass0Masks[d]) << "class 0, d " << d;
        EXPECT_EQ(g_aucEdgeArea[d], aiClass0Area[d]) << "class 0, d " << d;
        EXPECT_EQ(g_aucEdgeArea[32 * 32 + d], aiClass32Area[d]) << "class 32, d " << d;
    }
}

TEST_F(TablesTest, EveryEdgeTableRowRunsFromFullToEmpty)
{
    for (int iClass = 0; iClass < 64; ++iClass)
    {
        const uB_UInt* puiMasks = g_auiEdgemasks + iClass * 32;
        const uB_UByte* pucArea = g_aucEdgeArea + iClass * 32;
        EXPECT_EQ(puiMasks[0], 0x3FFFFFFFu) << "class " << iClass;
        EXPECT_EQ(pucArea[0], 255) << "class " << iClass;
        EXPECT_EQ(puiMasks[31], 0u) << "class " << iClass;
        EXPECT_EQ(pucArea[31], 0) << "class " << iClass;
        for (int d = 1; d < 32; ++d)
        {
            EXPECT_LE(pucArea[d], pucArea[d - 1]) << "class " << iClass << " d " << d;
            EXPECT_EQ(puiMasks[d] & ~puiMasks[d - 1], 0u) << "class " << iClass << " d " << d;
        }
    }
}

// The tables must describe real edges: for edges of many directions and pixels at many
// distances, index the tables the way the fill does and compare with the exact geometry.
TEST_F(TablesTest, EdgeTablesMatchTheGeometryOfRealEdges)
{
    // Binning the distance (0.05 pixel) and the direction (1/16 of a component of the
    // normal, which moves a point up to 0.05 * 0.71 pixel) blurs the line by this much.
    const double cdBlur = 0.05 + 0.05 * 0.71 + 1e-6;
    int iChecked = 0;
    for (int iAngle = 0; iAngle < 360; iAngle += 7)
    {
        // The edge from its upper to its lower end point.
        const double dAngle = (iAngle + 0.5) * 3.14159265358979 / 180.0;
        const double dDx = std::cos(dAngle);
        const double dDy = std::fabs(std::sin(dAngle)) + 1e-3;
        const double dLen = std::sqrt(dDx * dDx + dDy * dDy);
        // Normal of length 1.25 pointing left of the downward edge; distances in units of 0.8.
        const double dNx = -dDy / (0.8 * dLen);
        const double dNy = dDx / (0.8 * dLen);
        const int iOct = (std::fabs(dNx) > std::fabs(dNy) ? 1 : 0) + (dNy >= 0.0 ? 2 : 0);
        const int w = static_cast<int>(16.0 * std::fmin(std::fabs(dNx), std::fabs(dNy)));
        const int iClass = iOct * 16 + w;

        for (int iStep = 0; iStep < 60; ++iStep)
        {
            // Signed distance of the pixel centre from the line, positive where the normal points.
            const double s = -0.78 + iStep * 0.026;
            const int d = static_cast<int>(std::floor(16.0 * (1.0 + 1.25 * s))) & 31;
            const uB_UInt uiMask = g_auiEdgemasks[iClass * 32 + d];
            const int iArea = g_aucEdgeArea[iClass * 32 + d];

            for (int i = 0; i < 30; ++i)
            {
                double dX = 0.0;
                double dY = 0.0;
                SamplePosition(i, dX, dY);
                const double dSample = s + (dNx * (dX - 0.5) + dNy * (dY - 0.5)) / 1.25;
                const bool bBeyond = (uiMask >> i & 1) != 0;
                if (dSample < -cdBlur)
                {
                    ASSERT_TRUE(bBeyond) << "class " << iClass << " d " << d << " sample " << i;
                }
                else if (dSample > cdBlur)
                {
                    ASSERT_FALSE(bBeyond) << "class " << iClass << " d " << d << " sample " << i;
                }
            }

            // The true area beyond the line, by fine sampling.
            int iBeyond = 0;
            const int ciGrid = 64;
            for (int iy = 0; iy < ciGrid; ++iy)
            {
                for (int ix = 0; ix < ciGrid; ++ix)
                {
                    const double dX = (ix + 0.5) / ciGrid - 0.5;
                    const double dY = (iy + 0.5) / ciGrid - 0.5;
                    if (s + (dNx * dX + dNy * dY) / 1.25 < 0.0)
                        ++iBeyond;
                }
            }
            const double dTrueArea = 255.0 * iBeyond / (ciGrid * ciGrid);
            // The blurred line moves at most cdBlur (one pixel wide), plus the 1/16 steps of the
            // table's own grid.
            ASSERT_NEAR(iArea, dTrueArea, 255.0 * (cdBlur + 1.0 / 16.0) + 1.0)
                << "class " << iClass << " d " << d;
            // Sampled and area coverage describe the same part of the pixel.
            ASSERT_NEAR(255.0 * PopCount(uiMask) / 30.0, iArea, 255.0 * 0.25) << "class " << iClass << " d " << d;
            ++iChecked;
        }
    }
    EXPECT_GT(iChecked, 3000);
}

// ---- primitive scratch buffers ----

TEST_F(TablesTest, PrimitiveScratchBuffersGrowToExactlyTheRequest)
{
    const size_t tAllocsBefore = uB_GetNumAllocs();
    uDrw_Primitive::InitGlobals();
    uB_UInt uiPitch = 0;
    EXPECT_EQ(uDrw_Primitive::GetSharedCoords(uiPitch), nullptr);
    EXPECT_EQ(uiPitch, 12u);
    uiPitch = 0;
    EXPECT_EQ(uDrw_Primitive::GetSharedProjected(uiPitch), nullptr);
    EXPECT_EQ(uiPitch, 12u);

    struct Buffer
    {
        const char* acName;
        uB_Bool (*pfnResize)(uB_UShort usSize);
        uDrw_Coord3D* (*pfnGet)(uB_UInt& ruiPitch);
    };
    const Buffer akBuffers[] = {
        {"coords", &uDrw_Primitive::ResizeGlobalCoordBuffer, &uDrw_Primitive::GetSharedCoords},
        {"projected", &uDrw_Primitive::ResizeGlobalProjectedBuffer, &uDrw_Primitive::GetSharedProjected},
    };
    for (const Buffer& rkBuffer : akBuffers)
    {
        EXPECT_EQ(RequestedBytes([&] { EXPECT_TRUE(rkBuffer.pfnResize(10)); }), 120u) << rkBuffer.acName;
        uDrw_Coord3D* pkTen = rkBuffer.pfnGet(uiPitch);
        ASSERT_NE(pkTen, nullptr);
        pkTen[9].z = 1.5f;

        // Not larger: the buffer and its contents stay.
        uB_ClearUsedMemoryLargestBlock();
        EXPECT_TRUE(rkBuffer.pfnResize(10));
        EXPECT_TRUE(rkBuffer.pfnResize(3));
        EXPECT_TRUE(rkBuffer.pfnResize(0));
        EXPECT_EQ(uB_GetUsedMemoryLargestBlock(), 0u) << rkBuffer.acName;
        EXPECT_EQ(rkBuffer.pfnGet(uiPitch), pkTen) << rkBuffer.acName;
        EXPECT_EQ(pkTen[9].z, 1.5f) << rkBuffer.acName;

        // Larger: exactly the new size, and the old block goes.
        const size_t tAllocs = uB_GetNumAllocs();
        EXPECT_EQ(RequestedBytes([&] { EXPECT_TRUE(rkBuffer.pfnResize(65535)); }), 65535u * 12u) << rkBuffer.acName;
        EXPECT_EQ(uB_GetNumAllocs(), tAllocs) << rkBuffer.acName;
        EXPECT_NE(rkBuffer.pfnGet(uiPitch), nullptr) << rkBuffer.acName;
    }
    uB_UInt uiCoordsPitch = 0;
    EXPECT_NE(uDrw_Primitive::GetSharedCoords(uiCoordsPitch), uDrw_Primitive::GetSharedProjected(uiPitch))
        << "the two buffers are separate";

    uDrw_Primitive::RemoveGlobalBuffer();
    EXPECT_EQ(uDrw_Primitive::GetSharedCoords(uiPitch), nullptr);
    EXPECT_EQ(uDrw_Primitive::GetSharedProjected(uiPitch), nullptr);
    EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore);
    // Capacity is 0 again: the smallest request allocates.
    EXPECT_EQ(RequestedBytes([] { uDrw_Primitive::ResizeGlobalCoordBuffer(1); }), 12u);

    // A restart forgets the buffers without leaking them.
    uDrw_Primitive::InitGlobals();
    EXPECT_EQ(uDrw_Primitive::GetSharedCoords(uiPitch), nullptr);
    EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore);
}

// ---- set-up by Init, release by Exit ----

TEST_F(TablesTest, InitBuildsEveryTableAndTheLastExitFreesEveryBuffer)
{
    const size_t tAllocsBefore = uB_GetNumAllocs();
    const size_t tBytesBefore = uB_GetUsedMemory();

    for (int iRound = 0; iRound < 2; ++iRound)
    {
        // Spoil the tables so that only Init can have made them right.
        uB_Memset(g_uDrw_ubFilter, 0, sizeof(g_uDrw_ubFilter));
        uDrw_InitGammaRamp(1.0f);
        uB_Memset(g_aucPoplookup, 0, sizeof(g_aucPoplookup));

        ASSERT_NE(uDrw::Init(), nullptr);
        EXPECT_EQ(g_uDrw_ubFilter[32], 93);
        EXPECT_EQ(g_uDrw_ubGammaRamp[128], 186) << "the ramp is made for gamma 2.2";
        EXPECT_EQ(g_aucPoplookup[15], 127);
        uB_UInt uiPitch = 0;
        EXPECT_EQ(uDrw_Primitive::GetSharedCoords(uiPitch), nullptr);
        EXPECT_EQ(uDrw_Primitive::GetSharedProjected(uiPitch), nullptr);

        // Every polygon buffer is there at its starting size: using it allocates nothing.
        const size_t tAllocs = uB_GetNumAllocs();
        for (const Getter& rkGetter : g_akGetters)
            EXPECT_NE(rkGetter.pfnGet(rkGetter.uiInitial), nullptr) << rkGetter.acName;
        EXPECT_EQ(uB_GetNumAllocs(), tAllocs);

        // Grow everything, then nest a second Init: only the last Exit releases.
        for (const Getter& rkGetter : g_akGetters)
            ASSERT_NE(rkGetter.pfnGet(rkGetter.uiInitial * 4), nullptr) << rkGetter.acName;
        ASSERT_TRUE(uDrw_Primitive::ResizeGlobalCoordBuffer(300));
        ASSERT_TRUE(uDrw_Primitive::ResizeGlobalProjectedBuffer(300));
        uDrw_Coord3D* pkCoords = uDrw_Primitive::GetSharedCoords(uiPitch);
        ASSERT_NE(uDrw::Init(), nullptr);
        uDrw::Exit();
        EXPECT_EQ(uDrw_Primitive::GetSharedCoords(uiPitch), pkCoords) << "one Exit of two keeps the buffers";

        uDrw::Exit();
        EXPECT_EQ(uDrw::ms_pkUDRW, nullptr);
        EXPECT_EQ(uDrw_Primitive::GetSharedCoords(uiPitch), nullptr);
        EXPECT_EQ(uDrw_Primitive::GetSharedProjected(uiPitch), nullptr);
        EXPECT_EQ(uB_GetNumAllocs(), tAllocsBefore) << "every block of the library is freed";
        EXPECT_EQ(uB_GetUsedMemory(), tBytesBefore);
    }
}
