// uB_TArray: a count and one block of elements, resized as a whole (no spare capacity).
#ifndef UB_TARRAY_H
#define UB_TARRAY_H

#include "uB_Platform.h"
#include "uB_Types.h"

#include <new>
#include <type_traits>

template <class T>
class uB_TArray
{
public:
    // Adopts atArray as the block without copying.
    uB_TArray(uB_UInt uiQuantity = 0, T* atArray = nullptr) : m_uiQuantity(uiQuantity), m_atArray(atArray) {}
    ~uB_TArray() { delete[] m_atArray; }

    // The index is not checked: callers keep it below GetQuantity().
    T& operator[](uB_UInt uiIndex) const { return m_atArray[uiIndex]; }
    T* GetArray() const { return m_atArray; }
    uB_UInt GetQuantity() const { return m_uiQuantity; }

    // Resizes to exactly uiNewQuantity elements. With bCopy the first elements are kept by a
    // byte copy, so only element types that survive a plain move may be kept that way.
    // On allocation failure (std::bad_alloc) the array is unchanged.
    void SetQuantity(uB_UInt uiNewQuantity, uB_Bool bCopy)
    {
        if (uiNewQuantity == m_uiQuantity)
            return;
        if (uiNewQuantity == 0)
        {
            delete[] m_atArray;
            m_atArray = nullptr;
            m_uiQuantity = 0;
            return;
        }
        T* atNew = new T[uiNewQuantity]();  // value-initialised: plain elements start at 0
        if (bCopy && m_atArray != nullptr)
        {
            const uB_UInt uiKeep = m_uiQuantity < uiNewQuantity ? m_uiQuantity : uiNewQuantity;
            CopyBytes(atNew, m_atArray, uiKeep);
        }
        T* atOld = m_atArray;
        const uB_UInt uiOld = m_uiQuantity;
        m_atArray = atNew;
        m_uiQuantity = uiNewQuantity;
        if (bCopy && atOld != nullptr)
            ReleaseMovedBlock(atOld, uiOld < uiNewQuantity ? uiOld : uiNewQuantity);
        delete[] atOld;
    }

    void AddElement(const T& rkElement, uB_Bool bCopy)
    {
        const uB_UInt uiOld = m_uiQuantity;
        SetQuantity(uiOld + 1, bCopy);
        m_atArray[uiOld] = rkElement;
    }

    // Takes ownership of atBuffer; the current block is released first.
    void AssignBuffer(T* atBuffer, uB_UInt uiQuantity)
    {
        if (m_uiQuantity != 0)
            SetQuantity(0, false);
        delete[] m_atArray;
        m_atArray = atBuffer;
        m_uiQuantity = uiQuantity;
    }

    // Takes over the other array's block; the other array is left empty.
    void AssignBuffer(uB_TArray<T>& rkOther)
    {
        if (&rkOther == this)
            return;
        AssignBuffer(rkOther.m_atArray, rkOther.m_uiQuantity);
        rkOther.m_atArray = nullptr;
        rkOther.m_uiQuantity = 0;
    }

private:
    uB_TArray(const uB_TArray&);
    uB_TArray& operator=(const uB_TArray&);

    static void CopyBytes(T* atDest, const T* atSrc, uB_UInt uiCount)
    {
        // Raw byte copy of the kept prefix (the element types kept across resizes are plain).
        uB_Memcpy(static_cast<void*>(atDest), static_cast<const void*>(atSrc), sizeof(T) * static_cast<size_t>(uiCount));
    }

    // The kept prefix now lives in the new block; give the old block fresh default elements
    // so that delete[] does not run destructors on state that moved away.
    static void ReleaseMovedBlock(T* atOld, uB_UInt uiMoved)
    {
        if constexpr (!std::is_trivially_destructible<T>::value)
        {
            for (uB_UInt i = 0; i < uiMoved; ++i)
                new (static_cast<void*>(&atOld[i])) T();
        }
        else
        {
            (void)atOld;
            (void)uiMoved;
        }
    }

    uB_UInt m_uiQuantity;
    T* m_atArray;
};

#endif
