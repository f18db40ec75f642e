// NSmartPtr::SharedPtr: a shared pointer to an object derived from NSmartPtr::RefCounted.
#ifndef SHAREDPTR_H
#define SHAREDPTR_H

#include "RefCounted.h"

namespace NSmartPtr
{
// One SharedPtr object belongs to one thread at a time; copies of it may live on other threads.
template <class C>
class SharedPtr
{
public:
    SharedPtr() : m_RawPtr(nullptr) {}
    // A new object's count goes from 0 to 1.
    SharedPtr(C* p) : m_RawPtr(nullptr) { Assign(p); }
    SharedPtr(const SharedPtr& rkOther) : m_RawPtr(nullptr) { Assign(rkOther.m_RawPtr); }
    ~SharedPtr()
    {
        if (m_RawPtr != nullptr)
            m_RawPtr->Release();
    }

    SharedPtr& operator=(const SharedPtr& rkOther)
    {
        Assign(rkOther.m_RawPtr);
        return *this;
    }

    // Not checked for null: test with operator bool first.
    C* operator->() const { return m_RawPtr; }
    C& operator*() const { return *m_RawPtr; }
    C* RawPtr() const { return m_RawPtr; }

    explicit operator bool() const { return m_RawPtr != nullptr; }
    bool operator!() const { return m_RawPtr == nullptr; }

private:
    // Adds before it releases, so that assigning the same object never deletes it.
    void Assign(C* p)
    {
        if (p != nullptr)
            p->AddRef();
        if (m_RawPtr != nullptr)
            m_RawPtr->Release();
        m_RawPtr = p;
    }

    C* m_RawPtr;
};
}  // namespace NSmartPtr

#endif
