// uDrw_Grobi: vertex tables of ellipses, arcs, rings, boxes, triangles and cuboid faces written into primitives.
#include "uDrw_Grobi.h"

#include "uDrw_Primitive.h"
#include "uDrw_Screen.h"

#include <cmath>
#include <new>

namespace
{
const uB_Value cvDegToRad = 0.017453292f;
// The primitives count vertices in 16 bits.
const uB_UInt cuiMaxVertices = 0xFFFFu;

// Half sizes and centre of the ellipse inside a rectangle whose corners come in any order.
struct Ellipse_t
{
    // a and b are half the width and height of the rectangle, (orX, orY) its centre.
    uB_Value a, b, orX, orY;
};

// Example: x1 = 30, x2 = 10 gives a = 10 and orX = 30 - 10 = 20, the same as x1 = 10, x2 = 30, so
// the corner order does not matter.
Ellipse_t EllipseOf(const uDrw_GROBI_RECT& r)
{
    Ellipse_t e;
    e.b = std::fabs(r.y1 - r.y2) / 2.0f;
    e.a = std::fabs(r.x1 - r.x2) / 2.0f;
    e.orX = std::fmax(r.x1, r.x2) - e.a;
    e.orY = std::fmax(r.y1, r.y2) - e.b;
    return e;
}

// The point for the parameter t, counter-clockwise on the y-down surface, turned clockwise by
// the rotation (cos R, sin R); an unrotated shape takes the short form.
inline uDrw_Coord2D Point(const Ellipse_t& e, uB_Value a, uB_Value b, uB_Value t, bool bRotated, uB_Value cr,
                          uB_Value sr)
{
    const uB_Value ct = std::cos(t), st = std::sin(t);
    // For an unrotated shape t = 90 degrees gives (orX, orY - b), the top of the ellipse, because
    // y is subtracted on the y-down surface; the long form with cr = 1 and sr = 0 gives the same
    // point.
    if (!bRotated)
        return uDrw_Coord2D{e.orX + a * ct, e.orY - b * st};
    return uDrw_Coord2D{e.orX + (a * ct * cr + b * st * sr), e.orY + (a * ct * sr - b * st * cr)};
}

bool IsOpenArc(uB_Value vMin, uB_Value vMax)
{
    // A span that is a whole multiple of 360 degrees, zero included, counts as a closed ellipse: 0
    // to 360 and 30 to 30 get no pie or chord vertices, while 0 to 90 is open.
    return std::fmod(vMax - vMin, 360.0f) != 0.0f;
}

// The primitive to fill with uiCount 2-D vertices, its coordinates locked for writing: the
// passed one resized, or a new one. Null when the count is refused or nothing can be had;
// a primitive this made and cannot use is released again.
uDrw_Coord2D* Prepare(uDrw_Screen* pScreen, uDrw_Primitive* pkExisting, uB_UInt uiCount, uDrw_Primitive*& rpkResult)
{
    rpkResult = nullptr;
    // The count is checked before a passed primitive is resized, so a refused count leaves it as
    // it was; the 32-bit count is narrowed to 16 bits only after this check.
    if (uiCount == 0 || uiCount > cuiMaxVertices)
        return nullptr;
    const uB_UShort usCount = static_cast<uB_UShort>(uiCount);
    uDrw_Primitive* pk = pkExisting;
    if (pk != nullptr)
    {
        // A failed resize returns null without releasing the passed primitive, which stays the
        // caller's.
        if (!pk->ResizeCoordBuffer(usCount))
            return nullptr;
    }
    else
    {
        if (pScreen == nullptr)
            return nullptr;
        pk = pScreen->CreatePrimitive(uDrw_Primitive::CLF_XY, usCount, 0);
        if (pk == nullptr)
            return nullptr;
    }
    uDrw_Coord2D* pk2d = static_cast<uDrw_Coord2D*>(pk->Lock(uDrw_Primitive::BT_COORD, uDrw_Primitive::LF_READWRITE));
    // A coordinate buffer of another kind (a 3-D primitive passed in) cannot take 2-D vertices.
    const bool bUsable = pk2d != nullptr && pk->GetPitch(uDrw_Primitive::BT_COORD) == sizeof(uDrw_Coord2D) &&
                         pk->GetCount(uDrw_Primitive::BT_COORD) >= usCount;
    // Only a primitive made here is released; a passed one is unlocked and left to the caller,
    // already resized.
    if (!bUsable)
    {
        pk->Unlock(uDrw_Primitive::BT_COORD);
        if (pk != pkExisting)
            pk->Release();
        return nullptr;
    }
    // On success the coordinates stay locked; each caller writes its vertices and then unlocks.
    rpkResult = pk;
    return pk2d;
}
// A primitive holding the fixed vertices given.
uDrw_Primitive* Polyline(uDrw_Screen* pScreen, uDrw_Primitive* pkExisting, const uDrw_Coord2D* akVertices,
                         uB_UInt uiCount)
{
    uDrw_Primitive* pkPrimitive = nullptr;
    uDrw_Coord2D* pkOut = Prepare(pScreen, pkExisting, uiCount, pkPrimitive);
    if (pkOut == nullptr)
        return nullptr;
    for (uB_UInt i = 0; i < uiCount; ++i)
        pkOut[i] = akVertices[i];
    // Ends the lock that Prepare took before the primitive is handed back.
    pkPrimitive->Unlock(uDrw_Primitive::BT_COORD);
    return pkPrimitive;
}
}  // namespace

uB_UInt uDrw_Grobi::EllipseVertexCount(uB_Flag fArcType, uB_UShort usVertices, uB_Value vStartAngle,
                                       uB_Value vEndAngle)
{
    if (usVertices == 0)
        return 0;
    const uB_Value vMin = std::fmin(vStartAngle, vEndAngle), vMax = std::fmax(vStartAngle, vEndAngle);
    // The loop in CreateEllipse writes usVertices + 1 arc points; a pie adds the centre at both
    // ends and a chord repeats the first point. Example: 8 steps from 0 to 90 degrees give 9
    // vertices, 10 as a chord and 11 as a pie.
    uB_UInt uiCount = static_cast<uB_UInt>(usVertices) + 1u;
    if (IsOpenArc(vMin, vMax))
    {
        if (fArcType == ARC_ENDPOINT_CLOSED)
            uiCount = static_cast<uB_UInt>(usVertices) + 2u;
        else if (fArcType == ARC_MIDPOINT_CLOSED)
            uiCount = static_cast<uB_UInt>(usVertices) + 3u;
    }
    // Summing in 32 bits keeps 65535 + 3 from wrapping; such a count exceeds the limit and gives
    // 0.
    return uiCount <= cuiMaxVertices ? uiCount : 0;
}

uB_UInt uDrw_Grobi::RingVertexCount(uB_UShort usVertices)
{
    if (usVertices == 0)
        return 0;
    // Both arcs have usVertices + 1 points and one more closes the outline: 4 steps give 2 * 5 + 1
    // = 11.
    const uB_UInt uiCount = 2u * static_cast<uB_UInt>(usVertices) + 3u;
    return uiCount <= cuiMaxVertices ? uiCount : 0;
}

uDrw_Primitive* uDrw_Grobi::CreateEllipse(uDrw_Screen* pScreen, const uDrw_GROBI_RECT& rsArcRect, uB_Flag fArcType,
                                          uB_UShort usVertices, uB_Value vStartAngle, uB_Value vEndAngle,
                                          uB_Value vRotAngle, uDrw_Primitive* pkExistingPrimitive)
{
    // A zero count from EllipseVertexCount makes Prepare return null before anything is touched.
    const uB_UInt uiCount = EllipseVertexCount(fArcType, usVertices, vStartAngle, vEndAngle);
    uDrw_Primitive* pkPrimitive = nullptr;
    uDrw_Coord2D* pkOut = Prepare(pScreen, pkExistingPrimitive, uiCount, pkPrimitive);
    if (pkOut == nullptr)
        return nullptr;

    const Ellipse_t e = EllipseOf(rsArcRect);
    // Ordering the angles makes a swapped start and end give the same outline.
    const uB_Value vMin = std::fmin(vStartAngle, vEndAngle), vMax = std::fmax(vStartAngle, vEndAngle);
    // The step is in radians; 0 to 90 degrees in 8 steps is 11.25 degrees each.
    const uB_Value vStep = (vMax - vMin) / static_cast<uB_Value>(usVertices) * cvDegToRad;
    const uB_Value vRot = vRotAngle * cvDegToRad;
    const bool bRotated = vRotAngle != 0.0f;
    const uB_Value cr = std::cos(vRot), sr = std::sin(vRot);
    const bool bOpen = IsOpenArc(vMin, vMax);
    const bool bPie = bOpen && fArcType == ARC_MIDPOINT_CLOSED;
    const bool bChord = bOpen && fArcType == ARC_ENDPOINT_CLOSED;
    const uDrw_Coord2D kCentre = {e.orX, e.orY};

    uB_UInt i = 0;
    if (bPie)
        pkOut[i++] = kCentre;
    const uB_UInt uiFirstArc = i;
    // t grows by repeated addition, so the last arc point lands on vMax only within rounding; the
    // loop runs usVertices + 1 times, writing both ends.
    uB_Value t = vMin * cvDegToRad;
    for (uB_UInt n = 0; n <= usVertices; ++n, t += vStep)
        pkOut[i++] = Point(e, e.a, e.b, t, bRotated, cr, sr);
    if (bPie)
        pkOut[i++] = kCentre;
    else if (bChord)
    {
        // uiFirstArc is where the arc began, index 0 unless a centre was written first, so the
        // chord closes on the first arc point.
        pkOut[i] = pkOut[uiFirstArc];
        ++i;
    }
    // The writes match EllipseVertexCount exactly, so i ends at uiCount.
    pkPrimitive->Unlock(uDrw_Primitive::BT_COORD);
    return pkPrimitive;
}

uDrw_Primitive* uDrw_Grobi::CreateRing(uDrw_Screen* pScreen, const uDrw_GROBI_RECT& rsArcRect, uB_Flag,
                                       uB_UShort usVertices, uB_Value vRingWidth, uB_Value vStartAngle,
                                       uB_Value vEndAngle, uB_Value vRotAngle, uDrw_Primitive* pkExistingPrimitive)
{
    const uB_UInt uiCount = RingVertexCount(usVertices);
    uDrw_Primitive* pkPrimitive = nullptr;
    uDrw_Coord2D* pkOut = Prepare(pScreen, pkExistingPrimitive, uiCount, pkPrimitive);
    if (pkOut == nullptr)
        return nullptr;

    const Ellipse_t e = EllipseOf(rsArcRect);
    // Wider than a half size, the inner arc mirrors through the centre.
    const uB_Value vInnerA = e.a - vRingWidth, vInnerB = e.b - vRingWidth;
    const uB_Value vMin = std::fmin(vStartAngle, vEndAngle), vMax = std::fmax(vStartAngle, vEndAngle);
    // The inner arc uses the same step, so its points sit at the same angles as the outer ones,
    // walked in reverse.
    const uB_Value vStep = (vMax - vMin) / static_cast<uB_Value>(usVertices) * cvDegToRad;
    const uB_Value vRot = vRotAngle * cvDegToRad;
    const bool bRotated = vRotAngle != 0.0f;
    const uB_Value cr = std::cos(vRot), sr = std::sin(vRot);

    uB_UInt i = 0;
    uB_Value t = vMin * cvDegToRad;
    for (uB_UInt n = 0; n <= usVertices; ++n, t += vStep)
        pkOut[i++] = Point(e, e.a, e.b, t, bRotated, cr, sr);
    // Starting at vMax joins the outer arc's last point to the inner point at the same angle.
    t = vMax * cvDegToRad;
    for (uB_UInt n = 0; n <= usVertices; ++n, t -= vStep)
        pkOut[i++] = Point(e, vInnerA, vInnerB, t, bRotated, cr, sr);
    // After both loops i is 2 * (usVertices + 1), the last of the 2 * usVertices + 3 slots;
    // copying point 0 there closes the outline even for a full 360 degree ring.
    pkOut[i] = pkOut[0];
    pkPrimitive->Unlock(uDrw_Primitive::BT_COORD);
    return pkPrimitive;
}

uDrw_Primitive* uDrw_Grobi::CreateBox(uDrw_Screen* pScreen, const uDrw_GROBI_RECT& r,
                                      uDrw_Primitive* pkExistingPrimitive)
{
    // The corners are taken as given, so the outline starts at (x1, y1) and runs towards x2 first;
    // swapped corners reverse its direction.
    const uDrw_Coord2D akBox[5] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}, {r.x1, r.y1}};
    return Polyline(pScreen, pkExistingPrimitive, akBox, 5);
}

uDrw_Primitive* uDrw_Grobi::CreateTriangle(uDrw_Screen* pScreen, const uDrw_GROBI_RECT& r,
                                           uDrw_Primitive* pkExistingPrimitive)
{
    // Example: x1 = 0, x2 = 10 puts the apex at x = 5 on row y1.
    const uDrw_Coord2D kApex = {r.x1 + (r.x2 - r.x1) / 2.0f, r.y1};
    const uDrw_Coord2D akTriangle[4] = {kApex, {r.x2, r.y2}, {r.x1, r.y2}, kApex};
    return Polyline(pScreen, pkExistingPrimitive, akTriangle, 4);
}

uDrw_GROBI_FACE_BUFFER_3D* uDrw_Grobi::CreateCuboid(uDrw_Screen* pScreen, const uDrw_GROBI_RECT_3D& rect3D)
{
    if (pScreen == nullptr)
        return nullptr;
    const uDrw_Vector3& L = rect3D.vecLeftUpperFrontPoint;
    const uDrw_Vector3& R = rect3D.vecRightBottomBackPoint;
    // Each face lists its four corners in order around its edge; front and back differ only in z,
    // right and left only in x, top and bottom only in y.
    const uDrw_Coord3D akFaces[6][4] = {
        {{L.x, L.y, L.z}, {R.x, L.y, L.z}, {R.x, R.y, L.z}, {L.x, R.y, L.z}},  // front
        {{L.x, L.y, R.z}, {R.x, L.y, R.z}, {R.x, R.y, R.z}, {L.x, R.y, R.z}},  // back
        {{R.x, L.y, L.z}, {R.x, L.y, R.z}, {R.x, R.y, R.z}, {R.x, R.y, L.z}},  // right
        {{L.x, L.y, L.z}, {L.x, L.y, R.z}, {L.x, R.y, R.z}, {L.x, R.y, L.z}},  // left
        {{L.x, L.y, L.z}, {R.x, L.y, L.z}, {R.x, L.y, R.z}, {L.x, L.y, R.z}},  // top
        {{L.x, R.y, L.z}, {R.x, R.y, L.z}, {R.x, R.y, R.z}, {L.x, R.y, R.z}},  // bottom
    };
    // Value-initialising sets uiNbOfFaces to 0, so a failure on the first face releases nothing in
    // the cleanup loop.
    uDrw_GROBI_FACE_BUFFER_3D* pkBuffer = new (std::nothrow) uDrw_GROBI_FACE_BUFFER_3D();
    if (pkBuffer == nullptr)
        return nullptr;
    for (uB_UInt f = 0; f < 6; ++f)
    {
        uDrw_Primitive* pkFace = pScreen->CreatePrimitive(uDrw_Primitive::CLF_XYZ, 4, 0);
        uDrw_Coord3D* pk3d =
            pkFace != nullptr
                ? static_cast<uDrw_Coord3D*>(pkFace->Lock(uDrw_Primitive::BT_COORD, uDrw_Primitive::LF_READWRITE))
                : nullptr;
        if (pk3d == nullptr || pkFace->GetPitch(uDrw_Primitive::BT_COORD) != sizeof(uDrw_Coord3D))
        {
            if (pkFace != nullptr)
            {
                pkFace->Unlock(uDrw_Primitive::BT_COORD);
                pkFace->Release();
            }
            // uiNbOfFaces counts only the faces already stored, so the cleanup releases exactly
            // those before deleting the buffer.
            for (uB_UInt k = 0; k < pkBuffer->uiNbOfFaces; ++k)
                pkBuffer->ppkFace[k]->Release();
            delete pkBuffer;
            return nullptr;
        }
        for (uB_UInt v = 0; v < 4; ++v)
            pk3d[v] = akFaces[f][v];
        pkFace->Unlock(uDrw_Primitive::BT_COORD);
        pkBuffer->ppkFace[f] = pkFace;
        // Raised after each stored face so the cleanup loop sees the finished faces; on success it
        // is 6.
        pkBuffer->uiNbOfFaces = f + 1;
    }
    return pkBuffer;
}
