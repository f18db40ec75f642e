// CGUIDeleteNotification: telling the watcher from the destructor; watches that nest.
#include "GUIDeleteNotification.h"

CGUIDeleteNotification::~CGUIDeleteNotification()
{
    if (m_pbDeletedFlag != nullptr)
        *m_pbDeletedFlag = true;
}

// The constructor saves whatever flag the object already points at, so watches nest like a stack,
// and redirects the object to this watch's own m_bDeleted.
CGUIDeleteNotification::CDeletionWatch::CDeletionWatch(CGUIDeleteNotification& rkObject)
    : m_rkObject(rkObject), m_pbOuterFlag(rkObject.m_pbDeletedFlag), m_bDeleted(false)
{
    rkObject.InitDeletedFlag(m_bDeleted);
}

// On exit the deletion is passed outward, or else the outer watch's flag is handed back, or the
// flag is cleared when this watch was the outermost.
CGUIDeleteNotification::CDeletionWatch::~CDeletionWatch()
{
    if (m_bDeleted)
    {
        if (m_pbOuterFlag != nullptr)
            *m_pbOuterFlag = true;
    }
    else if (m_pbOuterFlag != nullptr)
    {
        m_rkObject.InitDeletedFlag(*m_pbOuterFlag);
    }
    else
    {
        m_rkObject.ResetDeletedFlag();
    }
}
