// uDrw_Polytool: tools on closed 2-D polygons.
#include "uDrw_Polytool.h"

void uDrw_Extrude_Polygon(void*, uB_UInt, uB_UInt, uB_Flag) {}
