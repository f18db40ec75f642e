// Shared constants of the line, span and dot tests: the background and pen colours, the flag
// shorthands (with the pixel view of a 32-bit surface).
#ifndef UDRW_LINETESTCONSTANTS_H
#define UDRW_LINETESTCONSTANTS_H

#include "SurfacePixels.h"
#include "uDrw_Lineflags.h"

#include <cstdint>

constexpr uint32_t cuiBack = 0xFF000000u;
constexpr uint32_t cuiWhite = 0xFFFFFFFFu;
constexpr uB_Flag AA = uDrw_LF_ANTIALIAS, HQ = uDrw_LF_HQ_AA;

#endif
