// CGUISubject: keeps its observers and notifies them in four forms.
#include "GUISubject.h"

#include "GUIObserver.h"
#include "GUITrace.h"
#include "uB_TSafeIterator.h"

CGUISubject::CGUISubject() {}

// A copy starts with no observers, and assignment leaves the target's list as it was.
CGUISubject::CGUISubject(const CGUISubject&) {}

CGUISubject& CGUISubject::operator=(const CGUISubject&)
{
    return *this;
}

CGUISubject::~CGUISubject()
{
    // Each observer is told through RemoveSubject before this subject is gone, so none keeps a
    // link to it.
    ClearObservers();
}

// A null pointer is logged and ignored. The link is made on both sides: this list gets the
// observer, and the observer records this subject through AddSubject.
void CGUISubject::AddObserver(CGUIObserver* pObserver)
{
    if (pObserver == nullptr)
    {
        GUI_LOG_ERROR("CGUISubject::AddObserver: Trying to add NULL pointer.\n");
        return;
    }
    m_pObserverList.AddUniqueAtEnd(pObserver);
    pObserver->AddSubject(this);
}

// Undoes both sides of AddObserver; a null pointer is logged and ignored.
void CGUISubject::RemoveObserver(CGUIObserver* pObserver)
{
    if (pObserver == nullptr)
    {
        GUI_LOG_ERROR("CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n");
        return;
    }
    m_pObserverList.Remove(pObserver);
    pObserver->RemoveSubject(this);
}

void CGUISubject::ClearObservers()
{
    // RemoveSubject may delete an auto-deleting observer, whose destructor may change this list.
    uB_TSafeIterator<CGUIObserver*> kIter = m_pObserverList.GetBeginSafe();
    // The walk goes on past an entry removed under it: IsValid is false there, but IsNextValid
    // still leads to the rest of the list.
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
            (*kIter)->RemoveSubject(this);
        ++kIter;
    }
    // Whatever the walk left in the list is dropped here.
    m_pObserverList.RemoveAll();
}

// Unlike RemoveObserver, this does not call RemoveSubject back on the observer.
void CGUISubject::NotifyOfObserverDestruction(CGUIObserver* pObserver)
{
    m_pObserverList.Remove(pObserver);
}

// The walks use a safe iterator: an observer may remove itself (or others) while it is notified.
void CGUISubject::NotifyObservers()
{
    uB_TSafeIterator<CGUIObserver*> kIter = m_pObserverList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
            (*kIter)->OnNotification();
        ++kIter;
    }
}

void CGUISubject::NotifyObservers(const uB_String& kMessage)
{
    uB_TSafeIterator<CGUIObserver*> kIter = m_pObserverList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
            (*kIter)->OnNotification(kMessage);
        ++kIter;
    }
}

void CGUISubject::NotifyObservers(const CGUIObject* pkUpdatedObject)
{
    uB_TSafeIterator<CGUIObserver*> kIter = m_pObserverList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
            (*kIter)->OnNotification(pkUpdatedObject);
        ++kIter;
    }
}

// The value, the object and the uiX, uiY pair reach each observer unchanged.
void CGUISubject::NotifyObservers(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                                  uB_UInt uiY)
{
    uB_TSafeIterator<CGUIObserver*> kIter = m_pObserverList.GetBeginSafe();
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
            (*kIter)->OnNotification(kObservedValue, pkUpdatedObject, uiX, uiY);
        ++kIter;
    }
}
