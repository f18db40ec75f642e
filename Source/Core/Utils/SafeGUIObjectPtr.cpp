// CSafeGUIObjectPtr: the register of live safe pointers and the clean-up when an object dies.
#include "SafeGUIObjectPtr.h"

#include "uB_TIterator.h"

uB_TListDoubleLinked<CSafeGUIObjectPtr*> CSafeGUIObjectPtr::ms_kSafeGUIObjectPointerList;

void CSafeGUIObjectPtr::NotifyOfDestruction(const CGUIObject* pObj)
{
    for (uB_TIterator<CSafeGUIObjectPtr*> kIter = ms_kSafeGUIObjectPointerList.GetBegin(); kIter.IsValid(); ++kIter)
    {
        if ((*kIter)->m_ptr == pObj)
            (*kIter)->m_ptr = nullptr;
    }
}
