// NSmartPtr::RefCounted: intrusive, atomic reference count; the object deletes itself at 0.
#ifndef REFCOUNTED_H
#define REFCOUNTED_H

#include "uB_Platform.h"
#include "uB_Types.h"

namespace NSmartPtr
{
// Objects of derived classes are always created with new and released through Release (or a
// SharedPtr); only the count is thread-safe.
class RefCounted
{
public:
    RefCounted() : m_iRefCount(0) {}
    // A copy is a new object: it starts without references.
    RefCounted(const RefCounted&) : m_iRefCount(0) {}
    RefCounted& operator=(const RefCounted&) { return *this; }
    // Warns when the object is destroyed while references remain (deleted directly instead of released).
    virtual ~RefCounted();

    void AddRef() { uB_Atomic_gcc::increment(&m_iRefCount); }
    // The release that brings the count to 0 deletes the object.
    void Release();

    uB_Bool Unique() const { return __atomic_load_n(&m_iRefCount, __ATOMIC_SEQ_CST) == 1; }
    uB_Int RefCount() const { return __atomic_load_n(&m_iRefCount, __ATOMIC_SEQ_CST); }

private:
    volatile uB_Int m_iRefCount;
};
}  // namespace NSmartPtr

#endif
