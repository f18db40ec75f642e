// CGUIObserver: keeps the subjects it observes so that either side may be destroyed first.
#include "GUIObserver.h"

#include "GUISubject.h"
#include "uB_TSafeIterator.h"

CGUIObserver::CGUIObserver() : m_bAutoDelete(false) {}

// A copy takes over only the auto-delete setting and starts with an empty subject list, so it
// observes nothing until subjects add it.
CGUIObserver::CGUIObserver(const CGUIObserver& rkOther) : m_bAutoDelete(rkOther.m_bAutoDelete) {}

CGUIObserver& CGUIObserver::operator=(const CGUIObserver& rkOther)
{
    m_bAutoDelete = rkOther.m_bAutoDelete;
    return *this;
}

CGUIObserver::~CGUIObserver()
{
    uB_TSafeIterator<CGUISubject*> kIter = m_kSubjectList.GetBeginSafe();
    // The safe iterator stays usable while entries are removed, which a subject's notification may
    // do. The loop keeps going while the current or the next entry is valid, and skips entries
    // that were invalidated on the way.
    while (kIter.IsValid() || kIter.IsNextValid())
    {
        if (kIter.IsValid())
            (*kIter)->NotifyOfObserverDestruction(this);
        ++kIter;
    }
    m_kSubjectList.RemoveAll();
}

void CGUIObserver::OnNotification() {}

void CGUIObserver::OnNotification(const uB_String&) {}

void CGUIObserver::OnNotification(const CGUIObject*) {}

void CGUIObserver::OnNotification(const CGUIValue&, const CGUIObject*, uB_UInt, uB_UInt) {}

void CGUIObserver::AddSubject(CGUISubject* pSubjectToAdd)
{
    m_kSubjectList.AddUniqueAtEnd(pSubjectToAdd);
}

void CGUIObserver::RemoveSubject(CGUISubject* pSubjectToRemove)
{
    m_kSubjectList.Remove(pSubjectToRemove);
    // With auto-delete on, removing the last subject destroys this observer, so the caller must
    // not touch it after this call.
    if (m_bAutoDelete && m_kSubjectList.IsEmpty())
        delete this;
}
