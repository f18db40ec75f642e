// uDrw_PolyScratch: grow-only scratch buffers shared by every polygon fill and the clipper.
#include "uDrw_PolyScratch.h"

#include "uDrw_PolyAATables.h"

#include "uB_Platform.h"

#include <cstdint>

namespace
{
// Each buffer is a pointer and the number of elements it holds.
uDrw_Polygon_Edge* g_pkEdges = nullptr;
uB_UInt g_pkEdges_count = 0;
uDrw_Polygon_EdgeBucket* g_pkBuckets = nullptr;
uB_UInt g_pkBuckets_count = 0;
uDrw_AAEdgeBucket* g_pkAABuckets = nullptr;
uB_UInt g_pkAABuckets_count = 0;
uDrw_Polygon_ActiveEdge* g_pkAEs = nullptr;
uB_UInt g_pkAEs_count = 0;
uDrw_Coord2D* g_pkClipped1 = nullptr;
uB_UInt g_pkClipped1_count = 0;
uDrw_Coord2D* g_pkClipped2 = nullptr;
uB_UInt g_pkClipped2_count = 0;
uDrw_AAEdgeBucket** g_pkScans = nullptr;
uB_UInt g_pkScans_count = 0;

const uB_UInt cuiInitialCount = 16;
const uB_UInt cuiInitialScanCount = 256;

// Grows a buffer to exactly uiQuantity elements. The byte count is formed in 64 bits and
// refused (null, buffer unchanged) when it cannot be a size_t, so a large count never wraps
// into a short buffer.
template <typename T>
T* Reserve(T*& rpkBuffer, uB_UInt& ruiCount, uB_UInt uiQuantity)
{
    if (ruiCount >= uiQuantity)
        return rpkBuffer;
    const unsigned long long ullBytes = static_cast<unsigned long long>(uiQuantity) * sizeof(T);
    if (ullBytes > static_cast<unsigned long long>(SIZE_MAX))
        return nullptr;
    uB_Free(rpkBuffer);
    rpkBuffer = static_cast<T*>(uB_Malloc(static_cast<size_t>(ullBytes)));
    ruiCount = rpkBuffer != nullptr ? uiQuantity : 0;
    return rpkBuffer;
}

template <typename T>
void Release(T*& rpkBuffer, uB_UInt& ruiCount)
{
    uB_Free(rpkBuffer);
    rpkBuffer = nullptr;
    ruiCount = 0;
}
}  // namespace

uDrw_Polygon_Edge* uDrw_PolyGetEdgeBuffer(uB_UInt uiQuantity)
{
    return Reserve(g_pkEdges, g_pkEdges_count, uiQuantity);
}

uDrw_Polygon_EdgeBucket* uDrw_PolyGetBucketBuffer(uB_UInt uiQuantity)
{
    return Reserve(g_pkBuckets, g_pkBuckets_count, uiQuantity);
}

uDrw_Polygon_ActiveEdge* uDrw_PolyGetAETBuffer(uB_UInt uiQuantity)
{
    return Reserve(g_pkAEs, g_pkAEs_count, uiQuantity);
}

uDrw_AAEdgeBucket* uDrw_PolyGetAABucketBuffer(uB_UInt uiQuantity)
{
    return Reserve(g_pkAABuckets, g_pkAABuckets_count, uiQuantity);
}

uDrw_Coord2D* uDrw_PolyGetClippedBuffer1(uB_UInt uiQuantity)
{
    return Reserve(g_pkClipped1, g_pkClipped1_count, uiQuantity);
}

uDrw_Coord2D* uDrw_PolyGetClippedBuffer2(uB_UInt uiQuantity)
{
    return Reserve(g_pkClipped2, g_pkClipped2_count, uiQuantity);
}

uDrw_AAEdgeBucket** uDrw_PolyGetScanBuffer(uB_UInt uiQuantity)
{
    const bool bGrows = g_pkScans_count < uiQuantity;
    uDrw_AAEdgeBucket** ppkScans = Reserve(g_pkScans, g_pkScans_count, uiQuantity);
    // The anti-aliased fill relies on every row list being empty when it starts.
    if (bGrows && ppkScans != nullptr)
    {
        for (uB_UInt i = 0; i < g_pkScans_count; ++i)
            ppkScans[i] = nullptr;
    }
    return ppkScans;
}

void uDrw_InitPolyDraw()
{
    // Normally nothing is left; a second start without an exit must not leak or keep counts
    // for buffers that are gone.
    uDrw_ExitPolyDraw();
    uDrw_PolyGetEdgeBuffer(cuiInitialCount);
    uDrw_PolyGetBucketBuffer(cuiInitialCount);
    uDrw_PolyGetAABucketBuffer(cuiInitialCount);
    uDrw_PolyGetAETBuffer(cuiInitialCount);
    uDrw_PolyGetClippedBuffer1(cuiInitialCount);
    uDrw_PolyGetClippedBuffer2(cuiInitialCount);
    uDrw_PolyGetScanBuffer(cuiInitialScanCount);
    InitAAPolydraw();
}

void uDrw_ExitPolyDraw()
{
    Release(g_pkEdges, g_pkEdges_count);
    Release(g_pkBuckets, g_pkBuckets_count);
    Release(g_pkAABuckets, g_pkAABuckets_count);
    Release(g_pkAEs, g_pkAEs_count);
    Release(g_pkClipped1, g_pkClipped1_count);
    Release(g_pkClipped2, g_pkClipped2_count);
    Release(g_pkScans, g_pkScans_count);
}
