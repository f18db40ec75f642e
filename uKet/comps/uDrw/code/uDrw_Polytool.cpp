// uDrw_Polytool: the one-unit extrusion of a closed polygon.
#include "uDrw_Polytool.h"

#include "uDrw_PolyTypes.h"

namespace
{
// Record i starts i * uiPitch bytes past pubValue; the product is taken in size_t, so a large
// index times the pitch does not wrap in 32 bits.
uB_Value* VertexAt(void* pubValue, uB_UInt uiPitch, uB_UInt i)
{
    return reinterpret_cast<uB_Value*>(static_cast<uB_UByte*>(pubValue) + static_cast<size_t>(i) * uiPitch);
}
uDrw_Vector2 Position(void* pubValue, uB_UInt uiPitch, uB_UInt i)
{
    const uB_Value* pv = VertexAt(pubValue, uiPitch, i);
    return uDrw_Vector2(pv[0], pv[1]);
}
// The left-hand normal (d.y, -d.x) of the unit direction from a to b.
uDrw_Vector2 EdgeNormal(const uDrw_Vector2& a, const uDrw_Vector2& b)
{
    const uDrw_Vector2 d = uDrw_Vector2(b.x - a.x, b.y - a.y).Unitize(0.000001f);
    return uDrw_Vector2(d.y, -d.x);
}
}  // namespace

void uDrw_Extrude_Polygon(void* pubValue, uB_UInt uiPitch, uB_UInt uiNb, uB_Flag ulFlags)
{
    if (pubValue == nullptr || uiNb == 0)
        return;
    const uB_UInt uiLast = uiNb - 1;
    // kN carries the normal of the previous edge from one step to the next; it starts as the
    // normal of the closing edge from the last vertex to vertex 0.
    uDrw_Vector2 kN = EdgeNormal(Position(pubValue, uiPitch, uiLast), Position(pubValue, uiPitch, 0));
    bool bOrient;
    // Neither hint is set, so the orientation is measured: a 12-byte pitch reads the records as
    // uDrw_Vector3, and any other pitch reads them as packed uDrw_Vector2.
    if ((ulFlags & (POLY_HINT_CW | POLY_HINT_CCW)) == 0)
        bOrient = uiPitch == 12
                      ? uDrw_Orientation2D_Polygon(uiNb, static_cast<const uDrw_Vector3*>(pubValue))
                      : uDrw_Orientation2D_Polygon(uiNb, static_cast<const uDrw_Vector2*>(pubValue));
    else
        bOrient = (ulFlags & POLY_HINT_CW) != 0;
    // True (the CW hint, or a negative measured area) moves vertices by -1 along the mean normal;
    // false moves them by +1.
    const uB_Value vZoom = bOrient ? -1.0f : 1.0f;

    uB_UInt uiPrev = uiLast;
    for (uB_UInt i = 0; i < uiNb; ++i)
    {
        const uDrw_Vector2 kR = EdgeNormal(Position(pubValue, uiPitch, uiPrev), Position(pubValue, uiPitch, i));
        // The sum of two unit normals, unitized, bisects them: (0, -1) and (1, 0) sum to (1, -1),
        // which becomes about (0.707, -0.707).
        const uDrw_Vector2 t = uDrw_Vector2(kR.x + kN.x, kR.y + kN.y).Unitize(0.000001f);
        uB_Value* pv = VertexAt(pubValue, uiPitch, uiPrev);
        pv[0] += vZoom * t.x;
        pv[1] += vZoom * t.y;
        kN = kR;
        uiPrev = i;
    }
}
