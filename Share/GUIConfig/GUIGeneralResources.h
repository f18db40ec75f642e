// GeneralResource_t and cuiNOFGeneralResources: the general resource IDs and the size of their table (this file belongs to the application and is supplied with it).
#ifndef GUIGENERALRESOURCES_H
#define GUIGENERALRESOURCES_H

#include "GUITypes.h"

// The framework's keyboard layouts are negative and fixed; the application declares its own
// members from 1 upwards, before the count member.
enum GeneralResource_t : uB_Int
{
    RES_START_TAG = -5,
    KBD_LAYOUT_GERMAN = -4,
    KBD_LAYOUT_ENGLISH = -3,
    KBD_LAYOUT_RUSSIAN = -2,
    KBD_LAYOUT_ARABIC = -1,
    DUMMY_RESOURCE = 0,
    // The application's general resources (IDs 1 to 3 in the demo program) are declared here.
    RES_VIDEO1 = 2,
    RES_VIDEO2 = 3,
    NOF_GENERALRESOURCES = 4,
    TARVELO_INTERNAL_RES = 2147483647
};

// Table entries from the lowest framework resource to the last application resource.
const uB_UInt cuiNOFGeneralResources = 4u + static_cast<uB_UInt>(NOF_GENERALRESOURCES);

#endif
