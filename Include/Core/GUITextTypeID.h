// TextTypeID_t: the class IDs of streamed text objects, by which the factories create them.
#ifndef GUITEXTTYPEID_H
#define GUITEXTTYPEID_H

#include "uB_Types.h"

// Negative IDs and 0 belong to the framework; applications number their own classes from 1.
enum TextTypeID_t : uB_Int
{
    TT_START_TAG = -5,
    TT_RICH_TEXT = -4,
    TT_SCROLLING_TEXT = -3,
    TT_STANDARD_TEXT = -2,
    TT_EDITABLE_TEXT = -1,
    TT_DUMMY_TEXT = 0,
    TARVELO_INTERNAL_TT = 2147483647
};

#endif
