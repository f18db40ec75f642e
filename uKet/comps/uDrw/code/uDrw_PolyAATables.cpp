// uDrw_PolyAATables: the clip masks, the edge masks and areas (built at compile time) and the coverage lookup.
#include "uDrw_PolyAATables.h"

const uB_UInt g_auiClipmasks[16] = {0x3FFFFFFF, 0x3FFFFFDE, 0x3FFF7BDE, 0x3DEF7BDE, 0x3DEF7B9C, 0x3DEF739C,
                                    0x3DCE739C, 0x39CE7398, 0x39CE6318, 0x398C6318, 0x318C6310, 0x318C4210,
                                    0x31884210, 0x21084210, 0x21084000, 0x21000000};

uB_UByte g_aucPoplookup[33];

namespace
{
struct EdgeTables
{
    uB_UInt auiMask[2048];
    uB_UByte aucArea[2048];
};

constexpr double Sqrt(double dValue)
{
    double dRoot = dValue > 1.0 ? dValue : 1.0;
    for (int i = 0; i < 64; ++i)
    {
        const double dNext = 0.5 * (dRoot + dValue / dRoot);
        if (dNext == dRoot)
            break;
        dRoot = dNext;
    }
    return dRoot;
}

// The row of class 0 (near-horizontal edges whose lower end lies left) is fixed data: several
// samples lie exactly on a bin border there, and this row settles their side as the system
// expects it. The generator would put each such sample on the near side; nothing else differs.
constexpr uB_UInt cauiClass0Masks[32] = {
    0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFE,
    0x3FFFFBDE, 0x3FEF7BDE, 0x3DEF7BDE, 0x3DEF7B9C, 0x3DEF739C, 0x3DEE739C, 0x39CE739C, 0x39CE7398,
    0x39CE6318, 0x398C6318, 0x318C6318, 0x318C6310, 0x318C4210, 0x31884210, 0x21084210, 0x21084000,
    0x21080000, 0x20000000, 0,          0,          0,          0,          0,          0};

// Each class is represented by the normal N (length 1.25) at the lower border of its w bin;
// each distance index by the lower border of its bin, where the centre's distance times 20 is
// d - 16. A point p is beyond the line when (d - 16) + 20 * (N / 1.25) . (p - centre) < 0;
// scaled like this, axis-parallel edges are computed exactly. The area counts a 16 x 16 grid
// of points at multiples of 1/16 from the pixel's top left corner.
constexpr EdgeTables MakeEdgeTables()
{
    EdgeTables kTables{};
    for (int iClass = 0; iClass < 64; ++iClass)
    {
        const int iOct = iClass >> 4;
        const int w = iClass & 15;
        // w = 15 cannot occur (the smaller component is at most 1.25 / sqrt 2); it gets the
        // diagonal so that its row is still well formed.
        const double dDiagonal = 1.25 / Sqrt(2.0);
        const double dMin = w / 16.0 < dDiagonal ? w / 16.0 : dDiagonal;
        const double dMax = w == 0 ? 1.25 : Sqrt(1.5625 - dMin * dMin);
        const double dNx = -((iOct & 1) != 0 ? dMax : dMin);
        const double dNy = ((iOct & 1) != 0 ? dMin : dMax) * ((iOct & 2) != 0 ? 1.0 : -1.0);

        for (int d = 0; d < 32; ++d)
        {
            const double dBase = d - 16;
            uB_UInt uiMask = 0;
            for (int g = 0; g < 6; ++g)
            {
                for (int j = 0; j < 5; ++j)
                {
                    // Sample offsets from the centre, in 1/60 pixel: 2k - 29 for position (k + 0.5) / 30.
                    const int iX = 2 * (5 * g + 4 - j) - 29;
                    const int iY = 2 * (6 * j + g) - 29;
                    if (dBase + (dNx * iX + dNy * iY) / 3.75 < 0.0)
                        uiMask |= 1u << (5 * g + j);
                }
            }
            int iCovered = 0;
            for (int iRow = 0; iRow < 16; ++iRow)
            {
                for (int iCol = 0; iCol < 16; ++iCol)
                {
                    if (dBase + dNx * (iCol - 8) + dNy * (iRow - 8) < 0.0)
                        ++iCovered;
                }
            }
            kTables.auiMask[iClass * 32 + d] = uiMask;
            kTables.aucArea[iClass * 32 + d] = static_cast<uB_UByte>(iCovered * 255 / 256);
        }
    }
    for (int d = 0; d < 32; ++d)
        kTables.auiMask[d] = cauiClass0Masks[d];
    return kTables;
}

constexpr EdgeTables s_kEdgeTables = MakeEdgeTables();
}  // namespace

const uB_UInt (&g_auiEdgemasks)[2048] = s_kEdgeTables.auiMask;
const uB_UByte (&g_aucEdgeArea)[2048] = s_kEdgeTables.aucArea;

void InitAAPolydraw()
{
    for (int n = 0; n <= 30; ++n)
        g_aucPoplookup[n] = static_cast<uB_UByte>(255 * n / 30);
    g_aucPoplookup[31] = 0;
    g_aucPoplookup[32] = 0;
}
