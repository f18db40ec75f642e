// uDrw_Polytool: tools on closed 2-D polygons: orientation, winding-number point test and the one-unit extrusion.
#ifndef UDRW_POLYTOOL_H
#define UDRW_POLYTOOL_H

#include "uB_Types.h"
#include "uDrw_Math.h"
#include "uDrw_Vector2.h"
#include "uDrw_Vector3.h"

// (P1 - P0) x (P2 - P0) with both differences scaled by 1/256 first, so that the product of
// large coordinates stays in range.
inline uB_Value uDrw_ClassifyPointLineQuick(const uDrw_Vector2& kP0, const uDrw_Vector2& kP1, const uDrw_Vector2& kP2)
{
    const uB_Value ax = (kP1.x - kP0.x) * 0.00390625f, ay = (kP1.y - kP0.y) * 0.00390625f;
    const uB_Value bx = (kP2.x - kP0.x) * 0.00390625f, by = (kP2.y - kP0.y) * 0.00390625f;
    return ax * by - ay * bx;
}
inline uB_Bool uDrw_Orientation2D_Triangle(const uDrw_Vector2& kV0, const uDrw_Vector2& kV1, const uDrw_Vector2& kV2)
{
    return uDrw_ClassifyPointLineQuick(kV0, kV1, kV2) < 0.0f;
}
inline uB_Bool uDrw_Orientation2D_Triangle_Inv(const uDrw_Vector2& kV0, const uDrw_Vector2& kV1,
                                               const uDrw_Vector2& kV2)
{
    return uDrw_ClassifyPointLineQuick(kV0, kV1, kV2) > 0.0f;
}

// True when twice the signed area, summed in 32-bit integers over coordinates truncated toward
// zero, is negative: counter-clockwise as seen on the y-down surface. The sum wraps on overflow.
template <class V>
class uDrw_Orientation2D_PolygonT
{
public:
    static uB_Bool Orientation2D(uB_UInt uiCount, const V* akVertices)
    {
        if (uiCount < 3 || akVertices == nullptr)
            return false;
        uB_UInt uiArea = 0;
        uB_UInt uiKy = static_cast<uB_UInt>(uDrw_TruncToInt(akVertices[uiCount - 1].y));
        for (uB_UInt i = 0; i < uiCount; ++i)
        {
            const uB_UInt j = i + 1 < uiCount ? i + 1 : 0;
            const uB_UInt uiX = static_cast<uB_UInt>(uDrw_TruncToInt(akVertices[i].x));
            const uB_UInt uiYj = static_cast<uB_UInt>(uDrw_TruncToInt(akVertices[j].y));
            uiArea += uiX * (uiYj - uiKy);
            uiKy = static_cast<uB_UInt>(uDrw_TruncToInt(akVertices[i].y));
        }
        return static_cast<uB_Int>(uiArea) < 0;
    }
};

// The winding number of the outline around kPoint; a point on an edge is outside that edge.
template <class V>
class uDrw_WindingCount2D_PolygonT
{
public:
    static uB_Int WindingCount2D(uB_UInt uiCount, const V* akVertices, const uDrw_Vector2& kPoint)
    {
        if (uiCount == 0 || akVertices == nullptr)
            return 0;
        uB_Int w = 0;
        uDrw_Vector2 kV1(akVertices[uiCount - 1].x, akVertices[uiCount - 1].y);
        for (uB_UInt i = 0; i < uiCount; ++i)
        {
            const uDrw_Vector2 kV2(akVertices[i].x, akVertices[i].y);
            if (kV1.y <= kPoint.y)
            {
                if (kV2.y > kPoint.y && uDrw_ClassifyPointLineQuick(kV1, kV2, kPoint) > 0.0f)
                    ++w;
            }
            else if (kV2.y <= kPoint.y && uDrw_ClassifyPointLineQuick(kV1, kV2, kPoint) < 0.0f)
                --w;
            kV1 = kV2;
        }
        return w;
    }
};

inline uB_Bool uDrw_Orientation2D_Polygon(uB_UInt uiCount, const uDrw_Vector2* akVertices)
{
    return uDrw_Orientation2D_PolygonT<uDrw_Vector2>::Orientation2D(uiCount, akVertices);
}
inline uB_Bool uDrw_Orientation2D_Polygon(uB_UInt uiCount, const uDrw_Vector3* akVertices)
{
    return uDrw_Orientation2D_PolygonT<uDrw_Vector3>::Orientation2D(uiCount, akVertices);
}
// Non-zero rule.
inline uB_Bool uDrw_PointIn2D_Polygon(uB_UInt uiCount, const uDrw_Vector2* akVertices, const uDrw_Vector2& kPoint)
{
    return uDrw_WindingCount2D_PolygonT<uDrw_Vector2>::WindingCount2D(uiCount, akVertices, kPoint) != 0;
}
inline uB_Bool uDrw_PointIn2D_Polygon(uB_UInt uiCount, const uDrw_Vector3* akVertices, const uDrw_Vector2& kPoint)
{
    return uDrw_WindingCount2D_PolygonT<uDrw_Vector3>::WindingCount2D(uiCount, akVertices, kPoint) != 0;
}

// Moves every vertex (x, y floats at the start of each uiPitch-byte record) one unit along the
// mean of its two edge normals, in place, in the order last, 0, 1, ..., uiNb - 2. Outwards when
// the orientation is right: POLY_HINT_CW (wins) or POLY_HINT_CCW of ulFlags declares it,
// otherwise it is measured. Nothing for no vertex.
void uDrw_Extrude_Polygon(void* pubValue, uB_UInt uiPitch, uB_UInt uiNb, uB_Flag ulFlags);

#endif
