// uDrw_PolyAATables: the coverage tables of the anti-aliased polygon fill.
#ifndef UDRW_POLYAATABLES_H
#define UDRW_POLYAATABLES_H

#include "uB_Types.h"

// A pixel is sampled at 30 points, sample i being bit i of a mask (0x3FFFFFFF: all). Sample
// 5g + j (column g = 0..5 left to right, row j = 0..4 top to bottom) lies at
// x = (5g + 4 - j + 0.5) / 30, y = (6j + g + 0.5) / 30, so no two samples share an x or a y.

// Entry k: the samples whose y, measured from the pixel's top, is at least about k/16.
extern const uB_UInt g_auiClipmasks[16];

// Both edge tables are indexed by normal class * 32 + distance index. The class of an edge
// normal n (length 1.25, x never positive) is oct * 16 + w: oct bit 0 when |nx| > |ny|, bit 1
// when ny >= 0, w = floor(16 * min(|nx|, |ny|)). The distance index d = 16 puts the pixel
// centre on the line; each step of d moves it 0.05 pixel towards the side n points to.
// The samples beyond the edge line (on the side n points away from).
extern const uB_UInt (&g_auiEdgemasks)[2048];
// The area of the pixel beyond the edge line, 0..255.
extern const uB_UByte (&g_aucEdgeArea)[2048];

// Entry n: the coverage of n covered samples, 255 * n / 30; entries 31 and 32 are 0.
extern uB_UByte g_aucPoplookup[33];

// Fills g_aucPoplookup; the other tables are constant data.
void InitAAPolydraw();

#endif
