// TextResource_t and cuiNOFTextResources: the text IDs and the initial size of the text table (this file belongs to the application and is supplied with it).
#ifndef GUITEXTRESOURCES_H
#define GUITEXTRESOURCES_H

#include "GUITypes.h"

// The framework has no texts of its own: a text's ID is its line in the language file, and the
// application declares its members from 1 upwards, before the count member. IDs from the count
// member on are handed out to dynamic texts at run time.
enum TextResource_t : uB_Int
{
    TEXT_START_TAG = -1,
    DUMMY_TEXT = 0,
    // The application's texts (IDs 1 to 30 in the demo program) are declared here.
    NOF_TEXTRESOURCES = 31,
    TARVELO_INTERNAL_TEXT = 2147483647
};

// Texts from DUMMY_TEXT to the last application text.
const uB_UInt cuiNOFTextResources = static_cast<uB_UInt>(NOF_TEXTRESOURCES);

#endif
