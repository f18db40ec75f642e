// DataPoolResource_t and cuiNOFDataPoolResources: the data-pool IDs and the initial size of the pool (this file belongs to the application and is supplied with it).
#ifndef GUIDATAPOOLRESOURCES_H
#define GUIDATAPOOLRESOURCES_H

#include "GUITypes.h"

// The framework has no entries of its own: an entry's index in the pool is its ID, and the
// application declares its members from 1 upwards, before the count member.
enum DataPoolResource_t : uB_Int
{
    DATAPOOL_START_TAG = -1,
    DUMMY_DATAPOOLRESOURCE = 0,
    // The application's entries (IDs 1 and 2 in the demo program) are declared here: the
    // Playground screen's two shared values, which its data-pool file ties to its controls.
    DP_PLAYGROUND_LEVEL = 1,
    DP_PLAYGROUND_ANGLE = 2,
    NOF_DATAPOOLRESOURCES = 3,
    TARVELO_INTERNAL_DATAPOOLRESOURCE = 2147483647
};

// Entries from DUMMY_DATAPOOLRESOURCE to the last application entry.
const uB_UInt cuiNOFDataPoolResources = static_cast<uB_UInt>(NOF_DATAPOOLRESOURCES);

#endif
