// LayouterClassID_t: the class IDs of streamed layouters, by which the factories create them.
#ifndef GUILAYOUTERCLASSID_H
#define GUILAYOUTERCLASSID_H

#include "uB_Types.h"

// Negative IDs and 0 belong to the framework; applications number their own classes from 1.
enum LayouterClassID_t : uB_Int
{
    LAYOUTER_START_TAG = -7,
    LAYOUTER_PERCENTAGE = -6,
    LAYOUTER_ALIGN_TO_PARENT = -5,
    LAYOUTER_LIST = -4,
    LAYOUTER_GRID = -3,
    LAYOUTER_REPOSITION = -2,
    LAYOUTER_ANCHOR = -1,
    DUMMY_LAYOUTER = 0,
    TARVELO_INTERNAL_LAYOUTER = 2147483647
};

#endif
