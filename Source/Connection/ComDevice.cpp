// ComDevice: the defaults of a device that has no connection of its own.
#include "ComDevice.h"

uB_Bool ComDevice::Open()
{
    return false;
}

uB_Bool ComDevice::Close()
{
    return false;
}

uB_Bool ComDevice::Send(char*, const uB_UInt&)
{
    return false;
}

uB_Bool ComDevice::Process()
{
    return false;
}
