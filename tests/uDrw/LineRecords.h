// The records of a horizontal x-major band that the span-loop examples of the 8-bit and 1-bit surfaces run on.
#ifndef UDRW_LINERECORDS_H
#define UDRW_LINERECORDS_H

#include "uDrw_Linedraw.h"

namespace LineRecords
{
const uB_Fixed ONE = 65536, HALF = ONE / 2, QUARTER = ONE / 4;

// A band from fxStartMaj along x on row 10, fxDeltaMaj long.
inline octantData Octant(uB_Fixed fxStartMaj, uB_Fixed fxDeltaMaj, uB_Fixed fxLen)
{
    octantData k{};
    k.fxStartMaj = fxStartMaj;
    k.fxStartMin = 10 * ONE;
    k.fxDeltaMaj = fxDeltaMaj;
    k.fxNormalMaj = ONE;
    k.fxLen = fxLen;
    return k;
}
// Records A: 3 long from x = 10 on row 10.5, span 1.25.
const octantData kPosA = Octant(10 * ONE, 3 * ONE, 3 * ONE);
const rasterData kDataA{10 * ONE, 0, 0, 14 * ONE, 10 * ONE + HALF, 0, ONE + QUARTER, 0};
// Records B: 10 long, middle from 12 to 18.
const octantData kPosB = Octant(10 * ONE, 10 * ONE, 10 * ONE);
const rasterData kDataB{10 * ONE, 12 * ONE, 18 * ONE, 21 * ONE, 10 * ONE + HALF, 0, ONE + QUARTER, 0};
}  // namespace LineRecords

#endif
