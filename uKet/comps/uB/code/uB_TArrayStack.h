// uB_TArrayStack: a stack kept in a uB_TArray whose capacity grows in steps of 5.
#ifndef UB_TARRAYSTACK_H
#define UB_TARRAYSTACK_H

#include "GUIException.h"
#include "uB_TArray.h"

template <class T>
class uB_TArrayStack
{
public:
    uB_TArrayStack() : m_uiStackPointer(0), m_uiResizeBy(5) {}
    ~uB_TArrayStack() {}

    void Push(const T& e)
    {
        if (m_uiStackPointer >= m_aElements.GetQuantity())
            m_aElements.SetQuantity(m_aElements.GetQuantity() + m_uiResizeBy, true);
        m_aElements[m_uiStackPointer] = e;
        ++m_uiStackPointer;
    }

    // The popped element stays in the storage until the next Push overwrites it.
    T& Pop()
    {
        if (m_uiStackPointer == 0)
            throw CGUIStackUnderflowException();
        --m_uiStackPointer;
        return m_aElements[m_uiStackPointer];
    }

    T& Top() const
    {
        if (m_uiStackPointer == 0)
            throw CGUIStackUnderflowException();
        return m_aElements[m_uiStackPointer - 1];
    }

    // Takes the topmost element equal to e out of the stack wherever it lies; the elements above it
    // move down one place in their order. False when e is not on the stack.
    uB_Bool Remove(const T& e)
    {
        for (uB_UInt i = m_uiStackPointer; i > 0; --i)
        {
            if (m_aElements[i - 1] == e)
            {
                for (uB_UInt j = i; j < m_uiStackPointer; ++j)
                    m_aElements[j - 1] = m_aElements[j];
                --m_uiStackPointer;
                return true;
            }
        }
        return false;
    }

    uB_Bool IsEmpty() const { return m_uiStackPointer == 0; }
    // Number of pushed elements.
    uB_UInt GetQuantity() const { return m_uiStackPointer; }
    // Storage size; it only grows.
    uB_UInt GetCapacity() const { return m_aElements.GetQuantity(); }

private:
    uB_TArrayStack(const uB_TArrayStack&);
    uB_TArrayStack& operator=(const uB_TArrayStack&);

    uB_TArray<T> m_aElements;
    uB_UInt m_uiStackPointer;
    const uB_UInt m_uiResizeBy;
};

#endif
