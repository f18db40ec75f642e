// NSmartPtr::CGUIRefCntPtr: a shared pointer to any object, counted in a separate holder.
#ifndef GUIREFCNTPTR_H
#define GUIREFCNTPTR_H

#include "RefCounted.h"

namespace NSmartPtr
{
template <class T>
class CGUIRefCntPtr
{
public:
    // Even a null object gets a holder, so every pointer can be copied and compared alike.
    explicit CGUIRefCntPtr(T* p) : m_h(new Holder(p)) { m_h->AddRef(); }
    CGUIRefCntPtr(const CGUIRefCntPtr& rkOther) : m_h(rkOther.m_h) { m_h->AddRef(); }
    // The last pointer deletes the holder and with it the object.
    ~CGUIRefCntPtr() { m_h->Release(); }

    CGUIRefCntPtr& operator=(const CGUIRefCntPtr& rkOther)
    {
        // Adds before it releases: assigning a pointer that shares this holder is safe.
        rkOther.m_h->AddRef();
        m_h->Release();
        m_h = rkOther.m_h;
        return *this;
    }

    T* Get() const { return m_h->m_ptr; }
    T* operator->() const { return m_h->m_ptr; }
    T& operator*() const { return *m_h->m_ptr; }

    bool operator==(const T* p) const { return m_h->m_ptr == p; }
    bool operator!=(const T* p) const { return m_h->m_ptr != p; }
    bool operator==(const CGUIRefCntPtr& rkOther) const { return m_h->m_ptr == rkOther.m_h->m_ptr; }
    bool operator!=(const CGUIRefCntPtr& rkOther) const { return m_h->m_ptr != rkOther.m_h->m_ptr; }
    bool operator<(const CGUIRefCntPtr& rkOther) const { return m_h->m_ptr < rkOther.m_h->m_ptr; }

    uB_Int GetNOFReferences() const { return m_h->RefCount(); }
    uB_Bool IsUnique() const { return m_h->Unique(); }

    // Owns the object; deleted by the last release.
    class Holder : public RefCounted
    {
    public:
        explicit Holder(T* p) : m_ptr(p) {}
        ~Holder() override
        {
            delete m_ptr;
            m_ptr = nullptr;
        }

        T* m_ptr;

    private:
        Holder(const Holder&);
        Holder& operator=(const Holder&);
    };

private:
    Holder* m_h;
};
}  // namespace NSmartPtr

#endif
