// uB_MixedType: one 8-byte value read and written through the member of its kind.
#ifndef UB_MIXEDTYPE_H
#define UB_MIXEDTYPE_H

#include "uB_Types.h"

// A value is written and read through one member throughout; writing a narrower member
// leaves the other bytes as they were.
union uB_MixedType
{
    uB_UInt uiValue;
    uB_Int iValue;
    uB_Value vValue;
    uB_Fixed fxValue;
    uB_UInt kValue;  // a colour
    bool bValue;
    void* pvValue;
    unsigned long long ullValue;  // all eight bytes, for clearing
};

static_assert(sizeof(uB_MixedType) == 8, "a mixed value is eight bytes");

#endif
