// uDrw_Primitive: the global scratch buffers that the pipeline's transforms and projections share.
#include "uDrw_Primitive.h"

#include "uB_Platform.h"

static_assert(sizeof(uDrw_Coord3D) == 12, "the scratch buffers hold 12-byte vertices");

uDrw_Coord3D* uDrw_Primitive::ms_pkSharedCoords = nullptr;
uB_UShort uDrw_Primitive::ms_usSharedCoordsSize = 0;
uDrw_Coord3D* uDrw_Primitive::ms_pkSharedProjected = nullptr;
uB_UShort uDrw_Primitive::ms_usSharedProjectedSize = 0;

namespace
{
// Replaces a buffer that is too small; its old contents are not kept, since every user
// writes the buffer before reading it.
uB_Bool GrowBuffer(uDrw_Coord3D*& rpkBuffer, uB_UShort& rusCapacity, uB_UShort usSize)
{
    if (usSize <= rusCapacity)
        return true;
    uB_Free(rpkBuffer);
    rpkBuffer = static_cast<uDrw_Coord3D*>(uB_Malloc(static_cast<size_t>(usSize) * sizeof(uDrw_Coord3D)));
    rusCapacity = rpkBuffer != nullptr ? usSize : 0;
    return rpkBuffer != nullptr;
}
}  // namespace

void uDrw_Primitive::InitGlobals() { RemoveGlobalBuffer(); }

uDrw_Coord3D* uDrw_Primitive::GetSharedCoords(uB_UInt& ruiPitch)
{
    ruiPitch = sizeof(uDrw_Coord3D);
    return ms_pkSharedCoords;
}

uDrw_Coord3D* uDrw_Primitive::GetSharedProjected(uB_UInt& ruiPitch)
{
    ruiPitch = sizeof(uDrw_Coord3D);
    return ms_pkSharedProjected;
}

uB_Bool uDrw_Primitive::ResizeGlobalCoordBuffer(uB_UShort usSize)
{
    return GrowBuffer(ms_pkSharedCoords, ms_usSharedCoordsSize, usSize);
}

uB_Bool uDrw_Primitive::ResizeGlobalProjectedBuffer(uB_UShort usSize)
{
    return GrowBuffer(ms_pkSharedProjected, ms_usSharedProjectedSize, usSize);
}

void uDrw_Primitive::RemoveGlobalBuffer()
{
    uB_Free(ms_pkSharedCoords);
    ms_pkSharedCoords = nullptr;
    ms_usSharedCoordsSize = 0;
    uB_Free(ms_pkSharedProjected);
    ms_pkSharedProjected = nullptr;
    ms_usSharedProjectedSize = 0;
}
