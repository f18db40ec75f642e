// ObjectHandle_t: the application's object IDs (this file belongs to the application and is supplied with it).
#ifndef GUIOBJECTHANDLES_H
#define GUIOBJECTHANDLES_H

#include "GUITypes.h"

// The application adds its own IDs from 1 upwards; the framework only knows NO_HANDLE.
enum ObjectHandle_t : uB_Int
{
    NO_HANDLE = 0,
    TARVELO_INTERNAL_ID = 2147483647
};

#endif
