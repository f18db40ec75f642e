// uDrw_Polytool: tools on closed 2-D polygons.
#ifndef UDRW_POLYTOOL_H
#define UDRW_POLYTOOL_H

#include "uB_Types.h"

// Moves every vertex one unit along its outline normal, in place; only the orientation hints
// of ulFlags matter. Not part of the library yet: the vertices stay where they are.
void uDrw_Extrude_Polygon(void* pubValue, uB_UInt uiPitch, uB_UInt uiNb, uB_Flag ulFlags);

#endif
