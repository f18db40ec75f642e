// CGUIConnectionHandler: gives every registered communication device one Process call per main-loop pass.
#ifndef GUICONNECTIONHANDLER_H
#define GUICONNECTIONHANDLER_H

#include "uB_TListDoubleLinked.h"

class ComDevice;

// Main thread only. The handler does not own its devices.
class CGUIConnectionHandler
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    CGUIConnectionHandler() {}
    // Forgets the devices without touching them.
    virtual ~CGUIConnectionHandler();

    // Puts the device at the front: the device added last is processed first. A device added
    // twice is processed twice per pass.
    void AddConnection(ComDevice* pkDevice);
    // Removes the first entry holding the device; an unknown device is ignored.
    void RemoveConnection(ComDevice* pkDevice);
    // Calls Process on every device from the front; a device must not add or remove devices meanwhile.
    void ProcessConnections();

private:
    CGUIConnectionHandler(const CGUIConnectionHandler&);
    CGUIConnectionHandler& operator=(const CGUIConnectionHandler&);

    uB_TListDoubleLinked<ComDevice*> m_kConnections;
};

#endif
