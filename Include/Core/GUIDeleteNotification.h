// CGUIDeleteNotification: lets a running operation learn that its own object was destroyed meanwhile.
#ifndef GUIDELETENOTIFICATION_H
#define GUIDELETENOTIFICATION_H

#include "uB_Types.h"

// The watcher keeps the flag on its stack; the object sets it from its destructor, so the
// watcher can stop without touching the object again.
class CGUIDeleteNotification
{
public:
    CGUIDeleteNotification() : m_pbDeletedFlag(nullptr) {}
    virtual ~CGUIDeleteNotification();

    void InitDeletedFlag(uB_Bool& rbDeletedFlag) { m_pbDeletedFlag = &rbDeletedFlag; }
    void ResetDeletedFlag() { m_pbDeletedFlag = nullptr; }

protected:
    // The current watcher's flag, null when nobody watches; a nested watcher keeps it to restore it.
    uB_Bool* GetDeletedFlag() const { return m_pbDeletedFlag; }

private:
    CGUIDeleteNotification(const CGUIDeleteNotification&);
    CGUIDeleteNotification& operator=(const CGUIDeleteNotification&);

    uB_Bool* m_pbDeletedFlag;
};

#endif
