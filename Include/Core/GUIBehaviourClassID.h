// BehaviourClassID_t: the class IDs of streamed behaviours, by which the factories create them.
#ifndef GUIBEHAVIOURCLASSID_H
#define GUIBEHAVIOURCLASSID_H

#include "uB_Types.h"

// Negative IDs and 0 belong to the framework; applications number their own classes from 1.
enum BehaviourClassID_t : uB_Int
{
    BEHAVIOUR_START_TAG = -13,
    BEHAVIOUR_MULTITOUCH = -12,
    BEHAVIOUR_TOGGLE = -11,
    BEHAVIOUR_CONDITIONAL = -10,
    BEHAVIOUR_OBJECT_VISUALS = -9,
    BEHAVIOUR_TABSWITCH = -8,
    BEHAVIOUR_AUTOREPEAT = -7,
    BEHAVIOUR_KEYBOARD = -6,
    BEHAVIOUR_OBJECT_STATE = -5,
    BEHAVIOUR_COMPOSITE = -4,
    BEHAVIOUR_HOTKEY = -3,
    BEHAVIOUR_SINGLE_CMD = -2,
    BEHAVIOUR_MULTI_CMD = -1,
    DUMMY_BEHAVIOUR = 0,
    TARVELO_INTERNAL_BHV = 2147483647
};

#endif
