// ComDevice: a communication device that the connection handler drives once per main-loop pass.
#ifndef COMDEVICE_H
#define COMDEVICE_H

#include "uB_Types.h"

// No virtual destructor on purpose: a device is deleted through its concrete type by whoever
// created it, never through this interface.
class ComDevice
{
public:
    virtual uB_Bool Open();
    virtual uB_Bool Close();
    // Queues or sends bytes.
    virtual uB_Bool Send(char* pcData, const uB_UInt& uiLength);
    // Receives the bytes gathered so far; true means they are consumed and the buffer is emptied.
    virtual uB_Bool DataReceived(char* pcData, const uB_UInt& uiLength) = 0;
    // One unit of work: send what is queued, receive what has arrived.
    virtual uB_Bool Process();

protected:
    ComDevice() {}
    ~ComDevice() {}
};

#endif
