// CGUIDeleteNotification: telling the watcher from the destructor.
#include "GUIDeleteNotification.h"

CGUIDeleteNotification::~CGUIDeleteNotification()
{
    if (m_pbDeletedFlag != nullptr)
        *m_pbDeletedFlag = true;
}
