// uDrw_RotBlitParam: corners, orientation, edge steppers and vertical clipping of the rotated blits.
#include "uDrw_RotBlitParam.h"

#include "uDrw_Math.h"

#include <cmath>
#include <cstdint>

namespace
{
const float K = 1.0f / 65536.0f;

// a * K * b in single precision, truncated toward zero. K is a power of two, so where in the
// product it is applied does not change the result.
uB_Int MulK(uB_Int a, uB_Int b) { return uDrw_TruncToInt(static_cast<float>(a) * K * static_cast<float>(b)); }
// 65536 / (a * K): the reciprocal of a 16.16 value, as an integer.
uB_Int Reciprocal(uB_Int a) { return uDrw_TruncToInt(65536.0f / (static_cast<float>(a) * K)); }

bool FitsFixed(int64_t iValue) { return iValue >= INT32_MIN && iValue <= INT32_MAX; }
// Whether a value's 16.16 form fits 32 bits; false for infinities and NaN.
bool FitsFixed(float vValue) { return vValue > -32768.0f && vValue < 32768.0f; }

// The corners of the source rectangle: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
// An edge between corners whose numbers differ in bit 0 runs along the source x axis, one whose
// numbers differ in bit 1 along the source y axis.
struct Corner
{
    uB_Fixed x, y;  // destination position
    uB_Fixed v, u;  // source column and row coordinate
};

// Per orientation: the bottom corner, and the left and right chains from the top corner down.
struct Orientation
{
    int iBottom;
    int aiLeft[3];
    int aiRight[3];
};
const Orientation akCases[4] = {
    {3, {0, 2, 3}, {0, 1, 3}},  // cos >= 0, sin >= 0
    {2, {1, 0, 2}, {1, 3, 2}},  // cos >= 0, sin < 0
    {1, {2, 3, 1}, {2, 0, 1}},  // cos < 0, sin >= 0
    {0, {3, 1, 0}, {3, 2, 0}},  // cos < 0, sin < 0
};

struct Slopes
{
    uB_Fixed KX, KY;  // x change per row of edges along the source x and y axis
    uB_Fixed SV, SU;  // v change per row along an x-axis edge, u change along a y-axis edge
};

// The edge from corner s to corner e, if it spans a row inside the clip rows: its first row, x,
// slope and (for left edges) source coordinates, advanced to the first clip row.
template <class TEdge>
bool MakeEdge(const Corner& s, const Corner& e, bool bAlongX, const Slopes& kSlopes, uB_Int iClipMinY,
              uB_Int iClipMaxY, TEdge& rkEdge, uB_Fixed& rdv, uB_Fixed& rdu, uB_Fixed& rv, uB_Fixed& ru)
{
    const uB_Int sy = s.y >> 16, ey = e.y >> 16;
    if (sy == ey || sy >= iClipMaxY || iClipMinY >= ey)
        return false;
    // From the corner to the lower boundary of its row, one unit short.
    const uB_Int F = 0xFFFF - (s.y & 0xFFFF);
    rkEdge.dx = bAlongX ? kSlopes.KX : kSlopes.KY;
    rkEdge.sx = uDrw_WrapAdd(MulK(rkEdge.dx, F), s.x);
    rkEdge.y1 = sy;
    rdv = bAlongX ? kSlopes.SV : 0;
    rdu = bAlongX ? 0 : kSlopes.SU;
    rv = uDrw_WrapAdd(MulK(rdv, F), s.v);
    ru = uDrw_WrapAdd(MulK(rdu, F), s.u);
    if (iClipMinY > sy)
    {
        const uB_Int d = iClipMinY - sy;
        rkEdge.sx = uDrw_WrapAdd(rkEdge.sx, uDrw_WrapMul(d, rkEdge.dx));
        rv = uDrw_WrapAdd(rv, uDrw_WrapMul(d, rdv));
        ru = uDrw_WrapAdd(ru, uDrw_WrapMul(d, rdu));
        rkEdge.y1 = iClipMinY;
    }
    return true;
}
}  // namespace

bool uDrw_RotBlitParam::RotBlitCalc(const uDrw_Bitmap* pkDst, uB_UInt uiWidth, uB_UInt uiHeight, uB_UInt uiSrcX,
                                    uB_UInt uiSrcY, uB_Value vDstX, uB_Value vDstY, uB_Value vAngle, uB_Flag ulFlags,
                                    uB_Value vStretchX, uB_Value vStretchY, uB_Value vRotPosX, uB_Value vRotPosY,
                                    uDrw_RotBlitEdgeLeft* pEdgesLeft, uDrw_RotBlitEdgeRight* pEdgesRight,
                                    uB_Int& iEdgeCntLeft, uB_Int& iEdgeCntRight, uB_Int& iEy, uB_Fixed& fixAU,
                                    uB_Fixed& fixAV)
{
    // Refused before anything is divided or shifted: an empty rectangle, and what would not
    // fit 16.16 (NaN fails the position test).
    if (uiWidth == 0 || uiHeight == 0)
        return false;
    if (static_cast<uint64_t>(uiSrcX) + uiWidth > 32767 || static_cast<uint64_t>(uiSrcY) + uiHeight > 32767)
        return false;
    if (!FitsFixed(vDstX) || !FitsFixed(vDstY) || !FitsFixed(vRotPosX) || !FitsFixed(vRotPosY) ||
        !FitsFixed(vStretchX) || !FitsFixed(vStretchY))
        return false;
    const bool bBilinear = (ulFlags & uDrw_Bitmap::BLIT_BILINEAR) != 0;

    // Step 1.
    const uB_Fixed fixStretchX = uDrw_ValueToFixed(vStretchX), fixStretchY = uDrw_ValueToFixed(vStretchY);
    const uB_Fixed fixRotPosX = uDrw_ValueToFixed(vRotPosX), fixRotPosY = uDrw_ValueToFixed(vRotPosY);
    const uB_Fixed fixSin = uDrw_ValueToFixed(std::sin(vAngle)), fixCos = uDrw_ValueToFixed(std::cos(vAngle));
    // Step 2: scales of 0.01 and below (and NaN, which converts to 0).
    if (fixStretchX <= 655 || fixStretchY <= 655)
        return false;

    // Step 3: edge slopes.
    Slopes kSlopes;
    kSlopes.KX = fixSin != 0 ? uDrw_TruncToInt(static_cast<float>(fixCos) / (static_cast<float>(fixSin) * K)) : 0;
    kSlopes.KY = fixCos != 0 ? uDrw_TruncToInt(static_cast<float>(-fixSin) / (static_cast<float>(fixCos) * K)) : 0;

    // Step 4: the scaled size must stay below 32768 pixels.
    const int64_t iScaledWidth = static_cast<int64_t>(uiWidth) * fixStretchX;
    const int64_t iScaledHeight = static_cast<int64_t>(uiHeight) * fixStretchY;
    if (iScaledWidth >= (int64_t(32768) << 16) || iScaledHeight >= (int64_t(32768) << 16))
        return false;
    const uB_Fixed fixWidth = static_cast<uB_Fixed>(iScaledWidth), fixHeight = static_cast<uB_Fixed>(iScaledHeight);

    // Step 5: inverse scales; with filtering shrunk by (n - 1) / n.
    uB_Fixed IX = Reciprocal(fixStretchX), IY = Reciprocal(fixStretchY);
    if (bBilinear)
    {
        const uB_UInt qx = ((uiWidth - 1) << 16) / uiWidth, qy = ((uiHeight - 1) << 16) / uiHeight;
        IX = uDrw_TruncToInt(static_cast<float>(qx) * K * static_cast<float>(IX));
        IY = uDrw_TruncToInt(static_cast<float>(qy) * K * static_cast<float>(IY));
    }

    // Step 6: source steps per row along the edges.
    kSlopes.SV = fixSin != 0 ? MulK(Reciprocal(fixSin), IX) : 0x10000;
    kSlopes.SU = fixCos != 0 ? MulK(Reciprocal(fixCos), IY) : 0;

    // Step 7: corner offsets.
    const uB_Fixed Wc = MulK(fixCos, fixWidth), Ws = MulK(fixWidth, fixSin);
    const uB_Fixed Hs = MulK(-fixSin, fixHeight), Hc = MulK(fixCos, fixHeight);

    // Step 8: corners; every one must fit 16.16.
    const int64_t iX0 = static_cast<int64_t>(uDrw_ValueToFixed(vDstX)) - MulK(Wc, fixRotPosX) - MulK(Hs, fixRotPosY);
    const int64_t iY0 = static_cast<int64_t>(uDrw_ValueToFixed(vDstY)) - MulK(fixRotPosX, Ws) - MulK(fixRotPosY, Hc);
    const int64_t aiCornerX[4] = {iX0, iX0 + Wc, iX0 + Hs, iX0 + Hs + Wc};
    const int64_t aiCornerY[4] = {iY0, iY0 + Ws, iY0 + Hc, iY0 + Hc + Ws};
    for (int i = 0; i < 4; ++i)
        if (!FitsFixed(aiCornerX[i]) || !FitsFixed(aiCornerY[i]))
            return false;

    // Step 9: source coordinates of the corners; with filtering the far ones one pixel in.
    const uB_Fixed x0 = static_cast<uB_Fixed>(uiSrcX << 16), y0 = static_cast<uB_Fixed>(uiSrcY << 16);
    const uB_UInt uiInset = bBilinear ? 1 : 0;
    const uB_Fixed x1 = static_cast<uB_Fixed>(((uiWidth + uiSrcX - uiInset) << 16) - 1);
    const uB_Fixed y1 = static_cast<uB_Fixed>(((uiHeight + uiSrcY - uiInset) << 16) - 1);
    Corner akCorners[4];
    for (int i = 0; i < 4; ++i)
    {
        akCorners[i].x = static_cast<uB_Fixed>(aiCornerX[i]);
        akCorners[i].y = static_cast<uB_Fixed>(aiCornerY[i]);
        akCorners[i].v = (i & 1) != 0 ? x1 : x0;
        akCorners[i].u = (i & 2) != 0 ? y1 : y0;
    }

    // Step 10: orientation.
    const Orientation& kCase = akCases[(fixCos < 0 ? 2 : 0) + (fixSin < 0 ? 1 : 0)];
    iEy = akCorners[kCase.iBottom].y >> 16;
    fixAV = fixCos;
    fixAU = -fixSin;

    // Step 11: vertical clip.
    const uB_Int iClipMinY = static_cast<uB_Int>(pkDst->GetClipMinY());
    const uB_Int iClipMaxY = static_cast<uB_Int>(pkDst->GetClipMaxY()) + 1;
    if (iEy < iClipMinY)
        return false;
    if (iEy > iClipMaxY)
        iEy = iClipMaxY;

    // Step 12: per-pixel steps.
    fixAV = MulK(IX, fixAV);
    fixAU = MulK(IY, fixAU);

    // Steps 13 and 14: the edges of both chains.
    iEdgeCntLeft = 0;
    iEdgeCntRight = 0;
    for (int k = 0; k < 2; ++k)
    {
        const int s = kCase.aiLeft[k], e = kCase.aiLeft[k + 1];
        uDrw_RotBlitEdgeLeft& rkEdge = pEdgesLeft[iEdgeCntLeft];
        if (MakeEdge(akCorners[s], akCorners[e], (s ^ e) == 1, kSlopes, iClipMinY, iClipMaxY, rkEdge, rkEdge.dv,
                     rkEdge.du, rkEdge.v, rkEdge.u))
            ++iEdgeCntLeft;
    }
    for (int k = 0; k < 2; ++k)
    {
        const int s = kCase.aiRight[k], e = kCase.aiRight[k + 1];
        uDrw_RotBlitEdgeRight& rkEdge = pEdgesRight[iEdgeCntRight];
        uB_Fixed dv, du, v, u;
        if (MakeEdge(akCorners[s], akCorners[e], (s ^ e) == 1, kSlopes, iClipMinY, iClipMaxY, rkEdge, dv, du, v, u))
            ++iEdgeCntRight;
    }
    // Step 15.
    return iEdgeCntLeft != 0 && iEdgeCntRight != 0;
}
