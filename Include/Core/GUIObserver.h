// CGUIObserver: the receiving side of the framework's observer mechanism.
#ifndef GUIOBSERVER_H
#define GUIOBSERVER_H

#include "uB_String.h"
#include "uB_TListDoubleLinked.h"

class CGUISubject;
class CGUIObject;
class CGUIValue;

class CGUIObserver
{
public:
    CGUIObserver();
    // A copy observes nothing: the subjects only know the original.
    CGUIObserver(const CGUIObserver& rkOther);
    CGUIObserver& operator=(const CGUIObserver& rkOther);
    // Leaves every subject it observes, so none keeps a dangling pointer.
    virtual ~CGUIObserver();

    // The four notification forms; each does nothing unless overridden.
    virtual void OnNotification();
    virtual void OnNotification(const uB_String& kMessage);
    virtual void OnNotification(const CGUIObject* pkUpdatedObject);
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, uB_UInt uiX,
                                uB_UInt uiY);

    // With auto-delete the observer deletes itself once it observes no subject any more.
    void SetAutoDelete(uB_Bool bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    const uB_TListDoubleLinked<CGUISubject*>& GetSubjectList() const { return m_kSubjectList; }

protected:
    friend class CGUISubject;

    // May delete this observer (auto-delete); callers must not touch it afterwards.
    virtual void RemoveSubject(CGUISubject* pSubjectToRemove);
    virtual void AddSubject(CGUISubject* pSubjectToAdd);

private:
    uB_TListDoubleLinked<CGUISubject*> m_kSubjectList;
    uB_Bool m_bAutoDelete;
};

#endif
