// CGUISubject: the notifying side of the framework's observer mechanism.
#ifndef GUISUBJECT_H
#define GUISUBJECT_H

#include "uB_String.h"
#include "uB_TListDoubleLinked.h"

class CGUIObserver;
class CGUIObject;
class CGUIValue;

class CGUISubject
{
public:
    CGUISubject();
    // A copy starts without observers: they registered with the original, not with the copy.
    CGUISubject(const CGUISubject& rkOther);
    CGUISubject& operator=(const CGUISubject& rkOther);
    virtual ~CGUISubject();

    // Appends the observer unless it is there already; the observer learns of this subject either way.
    void AddObserver(CGUIObserver* pObserver);
    // Removes the observer; an auto-deleting observer that then observes nothing deletes itself.
    void RemoveObserver(CGUIObserver* pObserver);
    void ClearObservers();

    // Each form calls the matching OnNotification of every observer in list order. An observer
    // may add, remove or delete observers (itself included) while it is notified.
    void NotifyObservers();
    void NotifyObservers(const uB_String& kMessage);
    void NotifyObservers(const CGUIObject* pkUpdatedObject);
    void NotifyObservers(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                         uB_UInt uiY);

    const uB_TListDoubleLinked<CGUIObserver*>& GetObserverList() const { return m_pObserverList; }

    // For the observer's destructor only: drops the observer without calling it back.
    void NotifyOfObserverDestruction(CGUIObserver* pObserver);

private:
    uB_TListDoubleLinked<CGUIObserver*> m_pObserverList;
};

#endif
