// uDrw_Primitive: geometry drawn by the primitive pipeline; for now its global coordinate scratch buffers.
#ifndef UDRW_PRIMITIVE_H
#define UDRW_PRIMITIVE_H

#include "uB_Types.h"
#include "uDrw_Vector3.h"

class uDrw_Primitive
{
public:
    // Forgets both scratch buffers: they are null with capacity 0 afterwards. A buffer left
    // from an earlier start is freed rather than leaked.
    static void InitGlobals();
    // The scratch buffer of transformed coordinates (null until it is first resized); the
    // pitch is that of a uDrw_Coord3D.
    static uDrw_Coord3D* GetSharedCoords(uB_UInt& ruiPitch);
    // The scratch buffer of projected coordinates, as above.
    static uDrw_Coord3D* GetSharedProjected(uB_UInt& ruiPitch);
    // Grow-only: a buffer smaller than usSize elements is replaced by a new one of exactly
    // usSize (the contents are lost). False when that allocation fails; the buffer is then
    // null with capacity 0.
    static uB_Bool ResizeGlobalCoordBuffer(uB_UShort usSize);
    static uB_Bool ResizeGlobalProjectedBuffer(uB_UShort usSize);
    // Frees both scratch buffers; capacities return to 0.
    static void RemoveGlobalBuffer();

private:
    static uDrw_Coord3D* ms_pkSharedCoords;
    static uB_UShort ms_usSharedCoordsSize;
    static uDrw_Coord3D* ms_pkSharedProjected;
    static uB_UShort ms_usSharedProjectedSize;
};

#endif
