// FontResource_t and cuiNOFFontResources: the font IDs and the size of the font table (this file belongs to the application and is supplied with it).
#ifndef GUIFONTRESOURCES_H
#define GUIFONTRESOURCES_H

#include "GUITypes.h"

// The framework's two fonts are negative and fixed; the application declares its own members
// from 1 upwards, before the count member.
enum FontResource_t : uB_Int
{
    FNT_START_TAG = -3,
    FNT_KEYBOARD = -2,
    FNT_DEFAULT = -1,
    DUMMY_FONT = 0,
    // The application's fonts (IDs 1 to 9 in the demo program) are declared here; the demo names
    // the ones its code uses.
    HEADER_FNT = 1,
    MENU_FONT = 4,
    FNT_BEBASNEUE_SMALL = 9,
    NOF_FONTRESOURCES = 10,
    TARVELO_INTERNAL_FNT = 2147483647
};

// Table entries from the lowest framework font to the last application font.
const uB_UInt cuiNOFFontResources = 2u + static_cast<uB_UInt>(NOF_FONTRESOURCES);

#endif
