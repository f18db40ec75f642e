// CSafeGUIObjectPtr: a pointer to a GUI object that becomes null when the object is destroyed.
#ifndef SAFEGUIOBJECTPTR_H
#define SAFEGUIOBJECTPTR_H

#include "uB_TListDoubleLinked.h"

class CGUIObject;

// Main thread only: the register of live safe pointers takes no lock.
class CSafeGUIObjectPtr
{
public:
    CSafeGUIObjectPtr() : m_ptr(nullptr) { Register(); }
    CSafeGUIObjectPtr(CGUIObject* p) : m_ptr(p) { Register(); }
    CSafeGUIObjectPtr(const CSafeGUIObjectPtr& rkOther) : m_ptr(rkOther.m_ptr) { Register(); }
    ~CSafeGUIObjectPtr()
    {
        Reset();
        ms_kSafeGUIObjectPointerList.Remove(this);
    }

    // The registration does not change on assignment.
    CSafeGUIObjectPtr& operator=(CGUIObject* p)
    {
        m_ptr = p;
        return *this;
    }
    CSafeGUIObjectPtr& operator=(const CSafeGUIObjectPtr& rkOther)
    {
        m_ptr = rkOther.m_ptr;
        return *this;
    }

    void Reset() { m_ptr = nullptr; }

    // Possibly null.
    CGUIObject* get() const { return m_ptr; }
    CGUIObject* operator->() const { return m_ptr; }
    operator CGUIObject*() const { return m_ptr; }
    CGUIObject& operator*() const { return *m_ptr; }

private:
    // The object's destructor clears every safe pointer that points at it.
    friend class CGUIObject;
    // Lets the unit tests play the part of a destroyed object.
    friend struct CSafeGUIObjectPtrTestAccess;

    static void NotifyOfDestruction(const CGUIObject* pObj);

    void Register() { ms_kSafeGUIObjectPointerList.AddAtEnd(this); }

    CGUIObject* m_ptr;

    // Every live safe pointer of the process, in order of registration.
    static uB_TListDoubleLinked<CSafeGUIObjectPtr*> ms_kSafeGUIObjectPointerList;
};

#endif
