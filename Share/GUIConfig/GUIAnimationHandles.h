// AnimationHandle_t: the application's animation and chain IDs (this file belongs to the application and is supplied with it).
#ifndef GUIANIMATIONHANDLES_H
#define GUIANIMATIONHANDLES_H

#include "GUITypes.h"

// The application names its IDs from 1 upwards, before the count member (the demo program: BOUNCE 1,
// EXPLODE 2, BLINK 3, count 4).
enum AnimationHandle_t : uB_Int
{
    ANIMATION_START_TAG = -1,
    DUMMY_ANIMATION = 0,
    NOF_ANIMATIONIDS = 1,
    TARVELO_INTERNAL_ANIMID = 2147483647
};

#endif
