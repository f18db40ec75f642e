// CGUIDataPool: the application-wide table of values that GUI objects observe and set.
#ifndef GUIDATAPOOL_H
#define GUIDATAPOOL_H

#include "uB_Types.h"

class CGUIObject;

// So far only the hook that every GUI object calls when it is created or read: there is no
// registry of entries yet, so nothing is connected.
class CGUIDataPool
{
public:
    // Connects the object with the entries registered for its ID (none for null or NO_HANDLE).
    static void NotifyOfCreation(CGUIObject* pkObject);

private:
    CGUIDataPool();
};

#endif
