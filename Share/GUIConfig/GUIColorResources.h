// ColorResource_t and cuiNOFColorResources: the colour IDs and the size of the colour table (this file belongs to the application and is supplied with it).
#ifndef GUICOLORRESOURCES_H
#define GUICOLORRESOURCES_H

#include "GUITypes.h"

// The framework has no colours of its own; the application declares its members from 1
// upwards, before the count member.
enum ColorResource_t : uB_Int
{
    COLOR_START_TAG = -1,
    DUMMY_COLOR = 0,
    // The application's colours are declared here (the demo program has none).
    NOF_COLORRESOURCES = 1,
    TARVELO_INTERNAL_COLORRESOURCE = 2147483647
};

// Table entries from DUMMY_COLOR to the last application colour.
const uB_UInt cuiNOFColorResources = static_cast<uB_UInt>(NOF_COLORRESOURCES);

#endif
