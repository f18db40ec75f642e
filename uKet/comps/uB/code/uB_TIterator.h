// uB_TIterator: plain iterator over a uB_TListDoubleLinked, for walks during which the list stays unchanged.
#ifndef UB_TITERATOR_H
#define UB_TITERATOR_H

#include "uB_ListNode.h"
#include "uB_Types.h"

template <class T>
class uB_TListDoubleLinked;

template <class T>
class uB_TIterator
{
public:
    uB_TIterator() : m_pNode(nullptr) {}
    // Holds only the raw node pointer and is never registered with a list, so removing its node
    // from the list leaves this iterator pointing at freed memory.
    uB_TIterator(ListNode<T>* pNode) : m_pNode(pNode) {}
    uB_TIterator(const uB_TIterator& rkOther) : m_pNode(rkOther.m_pNode) {}
    virtual ~uB_TIterator() {}

    uB_TIterator& operator=(const uB_TIterator& rkOther)
    {
        m_pNode = rkOther.m_pNode;
        return *this;
    }

    uB_Bool operator==(const uB_TIterator& rkOther) const { return m_pNode == rkOther.m_pNode; }
    uB_Bool operator==(const ListNode<T>* pNode) const { return m_pNode == pNode; }
    uB_Bool operator!=(const uB_TIterator& rkOther) const { return m_pNode != rkOther.m_pNode; }
    uB_Bool operator!=(const ListNode<T>* pNode) const { return m_pNode != pNode; }

    uB_Bool IsValid() const { return m_pNode != nullptr; }
    // Virtual; in this class it answers the same as IsValid.
    virtual uB_Bool IsInsideList() const { return m_pNode != nullptr; }

    // Stepping off either end yields a null node, after which further steps do nothing, so a walk
    // stops when IsValid turns false.
    uB_TIterator& operator++()
    {
        if (m_pNode != nullptr)
            m_pNode = m_pNode->m_pkNext;
        return *this;
    }
    uB_TIterator& operator--()
    {
        if (m_pNode != nullptr)
            m_pNode = m_pNode->m_pkPrevious;
        return *this;
    }
    // The postfix forms return a copy made before the step.
    uB_TIterator operator++(int)
    {
        uB_TIterator kOld(*this);
        ++(*this);
        return kOld;
    }
    uB_TIterator operator--(int)
    {
        uB_TIterator kOld(*this);
        --(*this);
        return kOld;
    }

    // Callers test IsValid() first; without a node this throws the int 0.
    T& operator*() const
    {
        if (m_pNode == nullptr)
            throw 0;
        return m_pNode->m_tValue;
    }

protected:
    // The befriended list reaches the node through this in AddBefore, AddAfter, Swap and RemoveAt.
    ListNode<T>* GetNode() const { return m_pNode; }

    // Null means the iterator stands on no node.
    ListNode<T>* m_pNode;

    friend class uB_TListDoubleLinked<T>;
};

#endif
