// NSmartPtr::RefCounted: the release that deletes, and the check of the destructor.
#include "RefCounted.h"

#include "GUITrace.h"

namespace NSmartPtr
{
RefCounted::~RefCounted()
{
    if (__atomic_load_n(&m_iRefCount, __ATOMIC_SEQ_CST) != 0)
        GUI_LOG_WARNING("RefCounted::~RefCounted: reference count not 0.");
}

void RefCounted::Release()
{
    if (uB_Atomic_gcc::decrement(&m_iRefCount) == 0)
        delete this;
}
}  // namespace NSmartPtr
