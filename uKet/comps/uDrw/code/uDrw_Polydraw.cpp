// uDrw_Polydraw: the edge records of the anti-aliased polygon fill.
#include "uDrw_Polydraw.h"

#include "uDrw_Math.h"
#include "uDrw_PolyAATables.h"

#include <cmath>

namespace
{
// Scale for the edge normals and distances, which are stored as integers with 26 fraction bits, so
// 1.0 is stored as 67108864.
const uB_Value cvFix26 = 67108864.0f;  // 2^26

// The floor comes before the truncation so that negative values round down: -0.25 gives -1, where
// truncation alone would give 0.
inline uB_Int FloorToInt(uB_Value v) { return uDrw_TruncToInt(std::floor(v)); }

struct Vertex
{
    uB_Value x, y;
};

// Vertex i starts i * uiPitch bytes in, and its first two values are x and y. The index is widened
// to size_t before the multiply, so a large index times the pitch does not wrap in the unsigned
// int type.
Vertex ReadVertex(const uB_UByte* pubCoords, uB_UInt uiPitch, uB_UInt i)
{
    const uB_Value* pv = reinterpret_cast<const uB_Value*>(pubCoords + static_cast<size_t>(i) * uiPitch);
    return Vertex{pv[0], pv[1]};
}
}  // namespace

uB_Bool SetupAAPolygon(uB_Int iMaxY, uB_Int iMaxX, uDrw_AAEdgeBucket* Buckets, const void* pkCoords, uB_UInt uiPitch,
                       uDrw_AAEdgeBucket** ScanList, int& ystart, uB_UInt uiNb)
{
    // 32767 stands for "no row yet". Every early return leaves it in ystart, and the final test
    // rejects it.
    ystart = 32767;
    if (uiNb == 0 || pkCoords == nullptr)
        return false;
    const uB_UByte* pubCoords = static_cast<const uB_UByte*>(pkCoords);
    // A vertex may lie on the right or bottom boundary itself: with iMaxX 99, an x of 100.0 still
    // passes Inside.
    const uB_Value vMaxX = static_cast<uB_Value>(iMaxX + 1);
    const uB_Value vMaxY = static_cast<uB_Value>(iMaxY + 1);
    // The clamp value for x: with iMaxX 99, an x of 100.0 becomes 99.99, so the vertex's floor
    // column stays 99.
    const uB_Value vPosX = static_cast<uB_Value>(iMaxX) + 0.99f;
    // Written so that a NaN is outside too.
    auto Inside = [vMaxX, vMaxY](const Vertex& v) { return v.x >= 0.0f && v.x <= vMaxX && v.y >= 0.0f && v.y <= vMaxY; };

    // Starting from the last vertex makes the loop close the outline with the edge from vertex
    // uiNb - 1 to vertex 0.
    Vertex kPrev = ReadVertex(pubCoords, uiPitch, uiNb - 1);
    // The last vertex starts the first edge, so it is checked before anything is built on it.
    if (!Inside(kPrev))
        return false;
    if (kPrev.x > vPosX)
        kPrev.x = vPosX;
    // Each vertex adds at most one record, so Buckets needs no more than uiNb entries.
    uB_UInt uiRecords = 0;
    for (uB_UInt i = 0; i < uiNb; ++i)
    {
        Vertex kCur = ReadVertex(pubCoords, uiPitch, i);
        if (!Inside(kCur))
            return false;
        if (kCur.x > vPosX)
            kCur.x = vPosX;
        // A zero-length edge, possibly one made by the clamp, produces no record.
        if (kCur.x == kPrev.x && kCur.y == kPrev.y)
            continue;
        // Upper end: the smaller y; this vertex when both are equal.
        const bool bCurUpper = kCur.y <= kPrev.y;
        const Vertex& kTop = bCurUpper ? kCur : kPrev;
        const Vertex& kBot = bCurUpper ? kPrev : kCur;
        const uB_Value xt = kTop.x, yt = kTop.y, xb = kBot.x, yb = kBot.y;
        const uB_Int ytop = FloorToInt(yt), ybot = FloorToInt(yb);

        uDrw_AAEdgeBucket& r = Buckets[uiRecords++];
        // X1 keeps the lower end's x, which NextRow uses in the edge's last row.
        r.X1 = xb;
        r.ybot = ybot;

        const uB_Value dx = xb - xt, dy = yb - yt;
        const uB_Value len = std::sqrt(dx * dx + dy * dy);
        uB_Value nx, ny;
        // The normal is scaled to length 1.25. The second branch covers 0.8 * len rounding to
        // zero. The last covers a difference so tiny that its squares underflow, and gives the
        // normal (0, 1).
        if (0.8f * len != 0.0f)
        {
            nx = -dy / (0.8f * len);
            ny = dx / (0.8f * len);
        }
        else if (len != 0.0f)
        {
            nx = -dy / len;
            ny = dx / len;
        }
        else
        {
            nx = 0.0f;
            ny = 1.0f;
        }

        const uB_Value vFracTop = yt - std::floor(yt);
        // Sixteen times the fraction of yt picks one of 16 table entries: yt = 3.5 gives index 8.
        r.cliptop = static_cast<uB_Int>(g_auiClipmasks[uDrw_TruncToInt(16.0f * vFracTop) & 15]);
        // clipbot uses the same table lookup for yb, flipped within the low 30 bits, so it keeps
        // the opposite side of the bottom crossing.
        r.clipbot = static_cast<uB_Int>(g_auiClipmasks[uDrw_TruncToInt(16.0f * (yb - std::floor(yb))) & 15] ^
                                        0x3FFFFFFFu);

        uB_Int e;
        if (ytop != ybot)
        {
            r.xslope = dx / dy;
            // The x at the row's lower boundary.
            r.xipol = (1.0f - vFracTop) * r.xslope + xt;
            e = FloorToInt(r.xipol);
            r.edgeflags = 1;
        }
        else
        {
            r.xipol = 0.0f;
            e = FloorToInt(xb);
            // An edge that stays inside one row gets both clips. Its xslope only records the
            // direction, which orders the columns below.
            r.edgeflags = 3;
            r.xslope = xt > xb ? -1.0f : 1.0f;
        }
        // xsleft..xsright are the columns the edge crosses in its first row, in ascending order
        // whichever way the edge leans.
        if (r.xslope > 0.0f)
        {
            r.xsleft = FloorToInt(xt);
            r.xsright = e;
        }
        else
        {
            r.xsleft = e;
            r.xsright = FloorToInt(xt);
        }

        r.nx = uDrw_TruncToInt(nx * cvFix26);
        r.ny = uDrw_TruncToInt(ny * cvFix26);
        // The signed distance, offset by 1.0, of the centre of pixel (xsleft, ytop) along the
        // normal. RenderRow adds nx to it per column and NextRow adds ny per row.
        r.dist = uDrw_TruncToInt(
            cvFix26 * ((static_cast<uB_Value>(r.xsleft) + 0.5f - xt) * nx +
                       (static_cast<uB_Value>(ytop) + 0.5f - yt) * ny + 1.0f));

        const uB_Value anx = std::fabs(nx), any = std::fabs(ny);
        // The group comes from which component dominates and the sign of ny. Each group/w pair has
        // 32 table entries, and DistIndex supplies 0..31. Example: nx = 0.5, ny = -1.0 gives group
        // 0, w = 8 and normalmask 256.
        const uB_Int oct = (anx > any ? 1 : 0) + (ny >= 0.0f ? 2 : 0);
        const uB_Int w = uDrw_TruncToInt(16.0f * (anx < any ? anx : any));
        r.normalmask = (oct * 16 + w) * 32;

        // ytop is at most iMaxY + 1, within the list's heads. The head read here must be null, or
        // stale records would chain in.
        r.next = ScanList[ytop];
        r.AEnext = nullptr;
        ScanList[ytop] = &r;
        if (ytop < ystart)
            ystart = ytop;
        kPrev = kCur;
    }
    // Fewer than three records cannot enclose an area, and a first row of iMaxY + 1 has nothing
    // inside the clip.
    return ystart <= iMaxY && uiRecords > 2 && ystart != 32767;
}
