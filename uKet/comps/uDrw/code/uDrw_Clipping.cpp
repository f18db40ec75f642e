// uDrw_Clipping: outcodes, the parametric segment clip, the four-pass polygon clip and the depth clips.
#include "uDrw_Clipping.h"

#include "uDrw_PolyScratch.h"

// Clips 2D segments and polygons against a rectangular region, and 3D segments and polylines
// against a depth range. All of them use static state set by InitRegion/InitRegionV and
// InitRangeV, which must run before any clip. Points get outcodes from ClassifyPoint or the
// cheaper QuickClassifyPoint. ClipLineSegment uses those codes to reject or accept at once,
// otherwise cuts the segment parametrically and snaps the moved ends onto the border. ClipLine can
// widen the stored corners for a single call and flag overflow, and ClipPolygon runs four edge
// passes through two scratch buffers, then clamps the result.
uDrw_Vector2 uDrw_Clipper::m_akRegion[4];
uB_Value uDrw_Clipper::m_vXMin = 0.0f;
uB_Value uDrw_Clipper::m_vYMin = 0.0f;
uB_Value uDrw_Clipper::m_vXMax = 0.0f;
uB_Value uDrw_Clipper::m_vYMax = 0.0f;
uB_Value uDrw_Clipper::m_vRangeMin = 0.0f;
uB_Value uDrw_Clipper::m_vRangeMax = 0.0f;
uB_Value uDrw_Clipper::m_overFlowProtectionMargin = 0.0f;

// Stores the corners with the right and bottom edges pushed out to just under one unit past the
// last pixel: xmax 639 with epsilon 0.001 gives a right edge of 639.999. The polygon clip uses the
// unpushed m_vXMin..m_vYMax instead.
void uDrw_Clipper::InitRegionV(uB_Value vXmin, uB_Value vYmin, uB_Value vXmax, uB_Value vYmax, uB_Value vEpsilon)
{
    const uB_Value vRight = vXmax + 1.0f - vEpsilon;
    const uB_Value vBottom = vYmax + 1.0f - vEpsilon;
    m_akRegion[0] = uDrw_Vector2(vXmin, vBottom);
    m_akRegion[1] = uDrw_Vector2(vRight, vBottom);
    m_akRegion[2] = uDrw_Vector2(vXmin, vYmin);
    m_akRegion[3] = uDrw_Vector2(vRight, vYmin);
    m_vXMin = vXmin;
    m_vYMin = vYmin;
    m_vXMax = vXmax;
    m_vYMax = vYmax;
}

void uDrw_Clipper::InitRegion(uB_UInt uiXmin, uB_UInt uiYmin, uB_UInt uiXmax, uB_UInt uiYmax, uB_Value vEpsilon)
{
    InitRegionV(static_cast<uB_Value>(uiXmin), static_cast<uB_Value>(uiYmin), static_cast<uB_Value>(uiXmax),
                static_cast<uB_Value>(uiYmax), vEpsilon);
}

// Narrows the depth range by epsilon at each end: 0 to 1 with epsilon 0.01 keeps 0.01 to 0.99.
void uDrw_Clipper::InitRangeV(uB_Value vMin, uB_Value vMax, uB_Value vEpsilon)
{
    m_vRangeMin = vMin + vEpsilon;
    m_vRangeMax = vMax - vEpsilon;
}

// A y below Top() counts as above the region. Unlike QuickClassifyPoint, this adds OC_CORNER when
// the point is out on two or more sides, such as both left and top.
uB_Flag uDrw_Clipper::ClassifyPoint(const uDrw_Vector2& vP)
{
    uB_Flag uiCode = 0;
    int iBits = 0;
    if (vP.x > Right())
    {
        uiCode |= OC_RIGHT;
        ++iBits;
    }
    if (vP.y < Top())
    {
        uiCode |= OC_TOP;
        ++iBits;
    }
    if (vP.x < Left())
    {
        uiCode |= OC_LEFT;
        ++iBits;
    }
    if (vP.y > Bottom())
    {
        uiCode |= OC_BOTTOM;
        ++iBits;
    }
    if (iBits >= 2)
        uiCode |= OC_CORNER;
    return uiCode;
}

// Left is tested before right and top before bottom, so at most one bit per axis is set and
// OC_CORNER never is; the segment clip needs only the side bits.
uB_Flag uDrw_Clipper::QuickClassifyPoint(const uDrw_Vector2& vP)
{
    uB_Flag uiCode = 0;
    if (vP.x < Left())
        uiCode = OC_LEFT;
    else if (vP.x > Right())
        uiCode = OC_RIGHT;
    if (vP.y < Top())
        uiCode |= OC_TOP;
    else if (vP.y > Bottom())
        uiCode |= OC_BOTTOM;
    return uiCode;
}

// Clamps only the coordinates that lie outside, pulling an intersection that rounding left just
// past an edge back onto it.
void uDrw_Clipper::Snap(uDrw_Vector2& rkP)
{
    const uB_Flag uiCode = ClassifyPoint(rkP);
    if (uiCode & OC_LEFT)
        rkP.x = Left();
    if (uiCode & OC_RIGHT)
        rkP.x = Right();
    if (uiCode & OC_TOP)
        rkP.y = Top();
    if (uiCode & OC_BOTTOM)
        rkP.y = Bottom();
}

// The codes must describe kA and kB as passed, and the unnamed parameters are ignored. On a
// rejection vTa and vTb are left untouched.
uB_Flag uDrw_Clipper::ClipLineSegment(uDrw_Vector2& kA, uDrw_Vector2& kB, uB_Flag uiCodeA, uB_Flag uiCodeB,
                                      uB_Value& vTa, uB_Value& vTb, bool, uB_Value, uB_Value, uB_Value, uB_Value,
                                      uB_Flag uiOverFlowFlag)
{
    if ((uiCodeA & uiCodeB) != 0)
        return CF_NOTVIS;
    if (uiCodeA == 0 && uiCodeB == 0)
    {
        vTa = 0.0f;
        vTb = 1.0f;
        return uiOverFlowFlag | CF_VIS;
    }
    const uB_Value dx = kB.x - kA.x;
    const uB_Value dy = kB.y - kA.y;
    const uB_Value L = Left(), R = Right(), T = Top(), B = Bottom();
    uB_Value te = 0.0f, tl = 1.0f;
    const uB_Flag uiCodes = uiCodeA | uiCodeB;
    // When the codes come from the points themselves, a shared side bit was already rejected, so
    // an x bit here means the ends differ in x and dx is nonzero; the same holds for dy below.
    if (uiCodes & (OC_RIGHT | OC_LEFT))
    {
        // te is the entry and tl the exit parameter along A + t(B - A), kept within 0..1. Example:
        // left 0, right 10, A (-5, 5), B (5, 5) give dx 10, te 0.5 and tl 1.5 trimmed to 1, so
        // only A moves, to (0, 5).
        if (dx >= 0.0f)
        {
            te = (L - kA.x) / dx;
            if (te > 1.0f)
                return CF_NOTVIS;
            if (!(te > 0.0f))
                te = 0.0f;
            tl = (R - kA.x) / dx;
            if (te > tl)
                return CF_NOTVIS;
            if (!(tl < 1.0f))
                tl = 1.0f;
        }
        else
        {
            // With dx negative the segment reaches the right edge first, so the right edge gives
            // the entry and the left edge the exit.
            tl = (L - kA.x) / dx;
            if (tl < 0.0f)
                return CF_NOTVIS;
            if (!(tl < 1.0f))
                tl = 1.0f;
            const uB_Value t = (R - kA.x) / dx;
            if (t > tl)
                return CF_NOTVIS;
            te = t > 0.0f ? t : 0.0f;
        }
    }
    // The y tests narrow the same te..tl interval, and an empty interval means the segment misses
    // the region.
    if (uiCodes & (OC_TOP | OC_BOTTOM))
    {
        if (dy >= 0.0f)
        {
            const uB_Value t = (T - kA.y) / dy;
            if (t > tl)
                return CF_NOTVIS;
            if (t > te)
                te = t;
            const uB_Value t2 = (B - kA.y) / dy;
            if (te >= t2)
                return CF_NOTVIS;
            if (t2 < tl)
                tl = t2;
        }
        else
        {
            const uB_Value t = (T - kA.y) / dy;
            if (te > t)
                return CF_NOTVIS;
            if (t < tl)
                tl = t;
            const uB_Value t2 = (B - kA.y) / dy;
            if (t2 > tl)
                return CF_NOTVIS;
            if (t2 > te)
                te = t2;
        }
    }
    vTa = te;
    vTb = tl;
    // Both new ends are computed from the original A, so moving A cannot shift B.
    const uDrw_Vector2 kA0 = kA;
    uB_Flag uiResult;
    if (tl < 1.0f)
    {
        kB = uDrw_Vector2(kA0.x + tl * dx, kA0.y + tl * dy);
        Snap(kB);
        uiResult = uiOverFlowFlag | CF_VIS | CF_CLIPPED;
    }
    else
        uiResult = CF_VIS;
    if (te > 0.0f)
    {
        kA = uDrw_Vector2(kA0.x + te * dx, kA0.y + te * dy);
        Snap(kA);
        uiResult |= uiOverFlowFlag | CF_CLIPPED;
    }
    return uiResult | uiOverFlowFlag | CF_CLIPPED;
}

// When checkOverFlow is set, x1, y1, x2 and y2 shift the left, top, right and bottom edges for
// this call only, and the corners are restored before returning.
uB_Flag uDrw_Clipper::ClipLine(uDrw_Vector2& kStart, uDrw_Vector2& kEnd, bool checkOverFlow, uB_Value x1,
                               uB_Value y1, uB_Value x2, uB_Value y2)
{
    uB_Flag uiOverflow = 0;
    uDrw_Vector2 akSaved[4];
    if (checkOverFlow)
    {
        // The overflow test uses the unshifted edges drawn in by the margin, so it must run before
        // the corners move; either end outside sets CF_OVERFLOW.
        const uB_Value m = m_overFlowProtectionMargin;
        const uB_Value L = Left() + m, R = Right() - m, T = Top() + m, B = Bottom() - m;
        const uDrw_Vector2* apkEnds[2] = {&kStart, &kEnd};
        for (const uDrw_Vector2* pk : apkEnds)
            if (pk->x < L || pk->x > R || pk->y < T || pk->y > B)
                uiOverflow = CF_OVERFLOW;
        for (int i = 0; i < 4; ++i)
            akSaved[i] = m_akRegion[i];
        // Corners 0 and 2 form the left side, 2 and 3 the top, 1 and 3 the right, and 0 and 1 the
        // bottom, as laid out by InitRegionV.
        m_akRegion[0].x += x1;
        m_akRegion[2].x += x1;
        m_akRegion[2].y += y1;
        m_akRegion[3].y += y1;
        m_akRegion[1].x += x2;
        m_akRegion[3].x += x2;
        m_akRegion[0].y += y2;
        m_akRegion[1].y += y2;
    }
    const uB_Flag uiCodeA = QuickClassifyPoint(kStart);
    const uB_Flag uiCodeB = QuickClassifyPoint(kEnd);
    uB_Value vTa = 0.0f, vTb = 1.0f;
    const uB_Flag uiResult =
        ClipLineSegment(kStart, kEnd, uiCodeA, uiCodeB, vTa, vTb, checkOverFlow, x1, y1, x2, y2, uiOverflow);
    if (checkOverFlow)
        for (int i = 0; i < 4; ++i)
            m_akRegion[i] = akSaved[i];
    return uiResult;
}

// vStart and vEnd receive the parameters of the kept part along the original segment, 0 and 1 when
// nothing is cut.
uB_Flag uDrw_Clipper::ClipLinePara(uDrw_Vector2& kStart, uDrw_Vector2& kEnd, uB_Value& vStart, uB_Value& vEnd)
{
    const uB_Flag uiCodeA = QuickClassifyPoint(kStart);
    const uB_Flag uiCodeB = QuickClassifyPoint(kEnd);
    return ClipLineSegment(kStart, kEnd, uiCodeA, uiCodeB, vStart, vEnd, false, 0.0f, 0.0f, 0.0f, 0.0f, 0);
}

bool uDrw_Clipper::IsLineVisible(const uDrw_Vector2& kA, const uDrw_Vector2& kB)
{
    const uB_Flag uiCodeA = QuickClassifyPoint(kA);
    const uB_Flag uiCodeB = QuickClassifyPoint(kB);
    if ((uiCodeA & uiCodeB) != 0)
        return false;
    // With one end inside, some part is visible without clipping.
    if (uiCodeA == 0 || uiCodeB == 0)
        return true;
    uDrw_Vector2 kA2 = kA, kB2 = kB;
    uB_Value vTa = 0.0f, vTb = 1.0f;
    // The segment clip on copies gives the same verdict as its tests alone.
    return ClipLineSegment(kA2, kB2, uiCodeA, uiCodeB, vTa, vTb, false, 0.0f, 0.0f, 0.0f, 0.0f, 0) != CF_NOTVIS;
}

namespace
{
// One Sutherland-Hodgman pass against the edge coordinate e: x when bVertical, else y; inside
// means at least e when bKeepAbove, else at most e. Returns the number of vertices written to
// pkOut, which holds two per input vertex: each edge yields at most two.
struct ClipEdge
{
    // Picks x for a left or right edge and y for a top or bottom edge.
    bool bVertical;
    bool bKeepAbove;
    uB_Value e;
    // Asked for a buffer of the given vertex count; a null result makes ClipPolygon give up with
    // no polygon.
    uDrw_Coord2D* (*pfnBuffer)(uB_UInt);
};

uB_UInt ClipPass(const uB_UByte* pubIn, uB_UInt uiCount, uB_UInt uiPitch, const ClipEdge& k, uDrw_Coord2D* pkOut)
{
    // Reads vertex i as two values at byte offset i times the pitch, so the first pass can read
    // the caller's strided vertices directly.
    auto At = [pubIn, uiPitch](uB_UInt i) { return reinterpret_cast<const uB_Value*>(pubIn + size_t(i) * uiPitch); };
    const uB_Value e = k.e;
    auto Inside = [&k, e](const uB_Value* p) {
        const uB_Value c = k.bVertical ? p[0] : p[1];
        return k.bKeepAbove ? c >= e : c <= e;
    };
    // Called only when s and p lie on opposite sides, so the divisor is nonzero. Example: vertical
    // edge e 0, s (-2, 0) and p (2, 4) give (0, 2).
    auto Cross = [&k, e](const uB_Value* s, const uB_Value* p) {
        if (k.bVertical)
            return uDrw_Coord2D{e, s[1] + (p[1] - s[1]) * ((e - s[0]) / (p[0] - s[0]))};
        return uDrw_Coord2D{s[0] + ((e - s[1]) / (p[1] - s[1])) * (p[0] - s[0]), e};
    };
    uB_UInt n = 0;
    // Starting from the last vertex makes the first step handle the closing edge from last to
    // first.
    const uB_Value* s = At(uiCount - 1);
    bool bSIn = Inside(s);
    for (uB_UInt i = 0; i < uiCount; ++i)
    {
        const uB_Value* p = At(i);
        const bool bPIn = Inside(p);
        if (bSIn != bPIn)
            pkOut[n++] = Cross(s, p);
        if (bPIn)
            pkOut[n++] = uDrw_Coord2D{p[0], p[1]};
        s = p;
        bSIn = bPIn;
    }
    return n;
}
}  // namespace

// Needs at least three vertices. uiPitch is the byte stride of the input, whose first two values
// per vertex are x and y.
uDrw_Coord2D* uDrw_Clipper::ClipPolygon(const void* pvInput, uB_UInt uiCount, uB_UInt uiPitch, uB_UInt& uiNewCount)
{
    if (uiCount <= 2 || pvInput == nullptr)
    {
        uiNewCount = 0;
        return nullptr;
    }
    // Top, bottom, left, right; the two work buffers take turns.
    const ClipEdge akEdges[4] = {{false, true, m_vYMin, uDrw_PolyGetClippedBuffer1},
                                 {false, false, m_vYMax, uDrw_PolyGetClippedBuffer2},
                                 {true, true, m_vXMin, uDrw_PolyGetClippedBuffer1},
                                 {true, false, m_vXMax, uDrw_PolyGetClippedBuffer2}};
    const uB_UByte* pubIn = static_cast<const uB_UByte*>(pvInput);
    uB_UInt uiInPitch = uiPitch;
    uB_UInt n = uiCount;
    uDrw_Coord2D* pkOut = nullptr;
    for (const ClipEdge& k : akEdges)
    {
        // Each pass can put out more vertices than it takes in: its buffer is sized from its
        // own input, two vertices per input vertex.
        const unsigned long long ullNeed = 2ull * n;
        // Requests above 0x7FFFFFFF vertices are refused rather than narrowed to uB_UInt.
        pkOut = ullNeed <= 0x7FFFFFFFull ? k.pfnBuffer(static_cast<uB_UInt>(ullNeed)) : nullptr;
        if (pkOut == nullptr)
        {
            uiNewCount = 0;
            return nullptr;
        }
        n = ClipPass(pubIn, n, uiInPitch, k, pkOut);
        if (n == 0)
            return nullptr;
        pubIn = reinterpret_cast<const uB_UByte*>(pkOut);
        // After the first pass, the input is the packed uDrw_Coord2D array the pass just wrote.
        uiInPitch = sizeof(uDrw_Coord2D);
    }
    uiNewCount = n;
    // Fewer than three vertices enclose no area.
    if (n < 3)
    {
        uiNewCount = 0;
        return nullptr;
    }
    // Clamps away rounding from the intersection math so every vertex lies within the min and max
    // edges.
    for (uB_UInt i = 0; i < n; ++i)
    {
        uDrw_Coord2D& k = pkOut[i];
        k.x = k.x < m_vXMin ? m_vXMin : (k.x > m_vXMax ? m_vXMax : k.x);
        k.y = k.y < m_vYMin ? m_vYMin : (k.y > m_vYMax ? m_vYMax : k.y);
    }
    return pkOut;
}

namespace
{
// Moves v by the fraction f of d and puts it on the plane z = e.
void MoveToPlane(uDrw_Vector3& v, const uDrw_Vector3& d, uB_Value f, uB_Value e)
{
    v.x += f * d.x;
    v.y += f * d.y;
    v.z = e;
}
}  // namespace

// Both planes come from InitRangeV. vStart is the fraction cut from the start and vEnd the
// fraction cut from the end, both 0 when uncut, unlike the end parameter ClipLinePara returns.
uB_Flag uDrw_Clipper::ZClipLinePara(uDrw_Vector3& kVec1, uDrw_Vector3& kVec2, uB_Value& vStart, uB_Value& vEnd)
{
    const uB_Value zmin = m_vRangeMin, zmax = m_vRangeMax;
    vStart = 0.0f;
    vEnd = 0.0f;
    if ((kVec1.z > zmax && kVec2.z > zmax) || (kVec1.z < zmin && kVec2.z < zmin))
        return CF_NOTVIS;
    // Both ends move along the difference of the unmoved points.
    const uDrw_Vector3 d = kVec2 - kVec1;
    uB_Flag uiResult = CF_VIS;
    if (kVec1.z < zmin)
    {
        // The other end is not below zmin here, so d.z is nonzero. Example: z from -1 to 3 with
        // zmin 0 gives d.z 4 and vStart 0.25.
        vStart = (zmin - kVec1.z) / d.z;
        MoveToPlane(kVec1, d, vStart, zmin);
        uiResult = CF_VIS | CF_CLIPPED;
    }
    else if (kVec1.z > zmax)
    {
        // Here d.z is negative, so the negation keeps vStart positive.
        vStart = -((kVec1.z - zmax) / d.z);
        MoveToPlane(kVec1, d, vStart, zmax);
        uiResult = CF_VIS | CF_CLIPPED;
    }
    if (kVec2.z < zmin)
    {
        // vEnd is made positive and the end is moved back by it. Example: z from 3 to -1 with zmin
        // 0 gives d.z -4 and vEnd 0.25, and the end moves to z 0.
        vEnd = -((zmin - kVec2.z) / d.z);
        MoveToPlane(kVec2, d, -vEnd, zmin);
        // An end clip returns at once, reporting CF_CLIPPED whether or not the start also moved.
        return CF_VIS | CF_CLIPPED;
    }
    if (kVec2.z > zmax)
    {
        vEnd = (kVec2.z - zmax) / d.z;
        MoveToPlane(kVec2, d, -vEnd, zmax);
        return CF_VIS | CF_CLIPPED;
    }
    return uiResult;
}

// Runs the same clip and discards the trimmed fractions.
uB_Flag uDrw_Clipper::ZClipLine(uDrw_Vector3& kVec1, uDrw_Vector3& kVec2)
{
    uB_Value vStart, vEnd;
    return ZClipLinePara(kVec1, kVec2, vStart, vEnd);
}

// usCount is read as the source length and overwritten with the kept count. pkDest needs room for
// three vertices per source vertex: two crossings plus the vertex itself.
uB_Flag uDrw_Clipper::ZClipPolyline(const uDrw_Vector3* pkSource, uDrw_Vector3* pkDest, uB_UShort& usCount,
                                    bool bClosed)
{
    const uB_Value zmin = m_vRangeMin, zmax = m_vRangeMax;
    // Code 1 means at or below zmin, so a vertex lying on the near plane is dropped; 2 means
    // beyond zmax, and 0 means kept.
    auto Code = [zmin, zmax](const uDrw_Vector3& v) { return v.z <= zmin ? 1 : (v.z > zmax ? 2 : 0); };
    // Called only across a code change, so the two z values differ and d.z is nonzero.
    auto Cross = [](const uDrw_Vector3& p, const uDrw_Vector3& d, uB_Value e) {
        const uB_Value f = (e - p.z) / d.z;
        return uDrw_Vector3(p.x + f * d.x, p.y + f * d.y, e);
    };
    const uB_UInt uiCount = usCount;
    uB_UInt n = 0;
    bool bClipped = false;
    if (uiCount == 0 || pkSource == nullptr)
    {
        usCount = 0;
        return CF_NOTVIS;
    }
    uB_UInt i = 0;
    const uDrw_Vector3* pkPrev;
    // A closed polyline starts from the last vertex so the closing edge is clipped first; an open
    // one emits its first vertex directly when it is inside.
    if (bClosed)
        pkPrev = &pkSource[uiCount - 1];
    else
    {
        if (Code(pkSource[0]) == 0)
            pkDest[n++] = pkSource[0];
        pkPrev = &pkSource[0];
        i = 1;
    }
    for (; i < uiCount; ++i)
    {
        const uDrw_Vector3& c = pkSource[i];
        const int iCodeP = Code(*pkPrev), iCodeC = Code(c);
        if (iCodeP != iCodeC)
        {
            const uDrw_Vector3 d = c - *pkPrev;
            const int iBoth = iCodeP | iCodeC;
            if (iBoth == 1)
                pkDest[n++] = Cross(*pkPrev, d, zmin);
            else if (iBoth == 2)
                pkDest[n++] = Cross(*pkPrev, d, zmax);
            else
            {
                // Through both planes: first the one on the previous vertex's side.
                pkDest[n++] = Cross(*pkPrev, d, iCodeP == 1 ? zmin : zmax);
                pkDest[n++] = Cross(*pkPrev, d, iCodeC == 1 ? zmin : zmax);
            }
            bClipped = true;
        }
        if (iCodeC == 0)
            pkDest[n++] = c;
        pkPrev = &c;
    }
    usCount = static_cast<uB_UShort>(n);
    // No kept vertex and no crossing means nothing is visible.
    if (n == 0)
        return CF_NOTVIS;
    return bClipped ? (CF_VIS | CF_CLIPPED) : CF_VIS;
}
