// AnimationType_t: the class IDs of streamed animations, by which the factories create them.
#ifndef GUIANIMATIONTYPE_H
#define GUIANIMATIONTYPE_H

#include "uB_Types.h"

// Negative IDs and 0 belong to the framework; applications number their own classes from 1.
enum AnimationType_t : uB_Int
{
    ANIMATION_TYPE_START_TAG = -8,
    ANIMATION_TRIGGER = -7,
    ANIMATION_ATTRIBUTE = -6,
    ANIMATION_STDGUIOBJECT = -5,
    ANIMATION_BLINKING = -4,
    ANIMATION_MOVE_IN_OUT = -3,
    ANIMATION_SIZE = -2,
    ANIMATION_MOVE = -1,
    DUMMY_ANIMATION_TYPE = 0,
    TARVELO_INTERNAL_ANIMATION_TYPE = 2147483647
};

#endif
