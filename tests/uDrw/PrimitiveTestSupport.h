// Shared helper of the primitive tests: writing vertices into a primitive as a caller does.
#ifndef PRIMITIVE_TESTSUPPORT_H
#define PRIMITIVE_TESTSUPPORT_H

#include "uDrw_Primitive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

// Writes the vertices (x, y[, z]) into the coordinate buffer through Lock/Unlock; a 2-D buffer
// takes x and y of a 3-D vertex.
inline void WriteVertices(uDrw_Primitive& rkPrim, std::initializer_list<std::initializer_list<float>> kVertices)
{
    uB_UByte* pub = static_cast<uB_UByte*>(rkPrim.Lock(uDrw_Primitive::BT_COORD, uDrw_Primitive::LF_WRITEONLY));
    ASSERT_NE(pub, nullptr);
    const uB_UInt uiPitch = rkPrim.GetPitch(uDrw_Primitive::BT_COORD);
    uB_UInt i = 0;
    for (const auto& kV : kVertices)
    {
        uB_UInt j = 0;
        for (auto it = kV.begin(); it != kV.end() && 4 * j < uiPitch; ++it)
            std::memcpy(pub + i * uiPitch + 4 * j++, &*it, 4);
        ++i;
    }
    rkPrim.Unlock(uDrw_Primitive::BT_COORD);
}

#endif
