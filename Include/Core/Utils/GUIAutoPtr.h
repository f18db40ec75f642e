// CGUIAutoPtr: single owner of one object or one array, released with the matching delete.
#ifndef GUIAUTOPTR_H
#define GUIAUTOPTR_H

#include "uB_Types.h"

template <class T>
class CGUIAutoPtr
{
public:
    typedef T element_type;

    // bIsArray: p came from array new and is released with array delete.
    explicit CGUIAutoPtr(T* p = nullptr, uB_Bool bIsArray = false) : m_ptr(p), m_bIsArray(bIsArray) {}
    // Copying hands the ownership over; the source is left empty.
    CGUIAutoPtr(CGUIAutoPtr& rkOther) : m_ptr(rkOther.release()), m_bIsArray(rkOther.m_bIsArray) {}
    ~CGUIAutoPtr() { DestroyPointer(); }

    CGUIAutoPtr& operator=(CGUIAutoPtr& rkOther)
    {
        if (&rkOther != this)
        {
            const uB_Bool bIsArray = rkOther.m_bIsArray;
            reset(rkOther.release());
            m_bIsArray = bIsArray;
        }
        return *this;
    }

    // Takes p, releasing the old object first; the array flag stays as it was.
    CGUIAutoPtr& operator=(T* p)
    {
        if (p != m_ptr)
        {
            DestroyPointer();
            m_ptr = p;
        }
        return *this;
    }

    // Not checked for null.
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }

    // Gives up the ownership without releasing.
    T* release()
    {
        T* p = m_ptr;
        m_ptr = nullptr;
        return p;
    }

    void reset(T* p = nullptr) { *this = p; }

private:
    void DestroyPointer()
    {
        if (m_ptr != nullptr)
        {
            if (m_bIsArray)
                delete[] m_ptr;
            else
                delete m_ptr;
        }
        m_ptr = nullptr;
    }

    T* m_ptr;
    uB_Bool m_bIsArray;
};

#endif
