// uDrw_LineTables: the line filter and the gamma ramp that the anti-aliased line and dot drawers read.
#ifndef UDRW_LINETABLES_H
#define UDRW_LINETABLES_H

#include "uB_Types.h"

// Weight of a pixel whose centre lies i/32 pixels from a line's centre: a Gaussian falling
// from 255 to 4 over two pixels. Filled once when the library starts.
extern uB_UByte g_uDrw_ubFilter[65];
// Gamma correction of an 8-bit coverage value. Filled once when the library starts.
extern uB_UByte g_uDrw_ubGammaRamp[256];

void uDrw_InitLineFilter();
// Fills the ramp for vGamma; a gamma of 0 or below, or NaN, gives a ramp that stays in 0..255.
void uDrw_InitGammaRamp(uB_Value vGamma);

#endif
