// ObjectHandle_t: the application's object IDs (this file belongs to the application and is supplied with it).
#ifndef GUIOBJECTHANDLES_H
#define GUIOBJECTHANDLES_H

#include "GUITypes.h"

// The application adds its own IDs from 1 upwards; the framework's own IDs are negative.
enum ObjectHandle_t : uB_Int
{
    // The four key groups of the button keyboard.
    OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL = -4,
    OBJ_KEYBOARD_LAYOUT_ABC = -3,
    OBJ_KEYBOARD_LAYOUT_123 = -2,
    OBJ_KEYBOARD_LAYOUT_SYM = -1,
    NO_HANDLE = 0,
    // The demo program's dialogs and the objects its root object looks up.
    DLG_ANIMATION = 1,
    DLG_LAYER = 3,
    DLG_DATA = 4,
    DLG_SETTINGS = 5,
    DLG_PLAYGROUND = 29,
    DLG_KEYBOARD = 30,
    DLG_CONTAINER = 31,
    TEXT_BACKDROP = 39,
    INFO_TEXT = 40,
    INFO_CONTAINER = 41,
    OBJ_BACKGROUND_IMAGE = 48,
    OBJ_BACKGROUND_GEO = 60,
    DLG_CONTROLS = 65,
    OBJ_SEGMENT_BAR = 67,
    DLG_ADVANCED = 68,
    OBJ_RADIAL_SLIDER = 90,
    DLG_EXTRAS = 92,
    TARVELO_INTERNAL_ID = 2147483647
};

#endif
