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
    // Watches the object for the span of one operation. Operations of the same object may run
    // inside each other (a hot key clicking the dialog that carries it): a watch keeps the
    // watcher it found and restores it at its end, or, when the object died meanwhile, tells
    // that watcher too. After IsDeleted() the object must not be touched any more.
    class CDeletionWatch
    {
    public:
        explicit CDeletionWatch(CGUIDeleteNotification& rkObject);
        ~CDeletionWatch();
        uB_Bool IsDeleted() const { return m_bDeleted; }

    private:
        CDeletionWatch(const CDeletionWatch&);
        CDeletionWatch& operator=(const CDeletionWatch&);

        CGUIDeleteNotification& m_rkObject;
        uB_Bool* m_pbOuterFlag;
        uB_Bool m_bDeleted;
    };

private:
    CGUIDeleteNotification(const CGUIDeleteNotification&);
    CGUIDeleteNotification& operator=(const CGUIDeleteNotification&);

    uB_Bool* m_pbDeletedFlag;
};

#endif
