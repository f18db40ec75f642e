// uB_TSafeIterator: list iterator that registers with its list and stays valid while the list changes.
#ifndef UB_TSAFEITERATOR_H
#define UB_TSAFEITERATOR_H

#include "uB_TIterator.h"

template <class T>
class uB_TSafeIterator : public uB_TIterator<T>
{
public:
    // The change a list reports to its registered safe iterators.
    enum Update_t
    {
        REMOVED = 0,
        ADDED = 1,
        KILL = 2,
        REVERSE_ORDER = 3
    };

    uB_TSafeIterator() : uB_TIterator<T>(), m_pList(nullptr), m_pSaveNextNode(nullptr), m_pSavePrevNode(nullptr) {}

    uB_TSafeIterator(const uB_TSafeIterator& rkOther)
        : uB_TIterator<T>(rkOther.m_pNode),
          m_pList(nullptr),
          m_pSaveNextNode(rkOther.m_pSaveNextNode),
          m_pSavePrevNode(rkOther.m_pSavePrevNode)
    {
        SetList(rkOther.m_pList);
    }

    ~uB_TSafeIterator() override { SetList(nullptr); }

    uB_TSafeIterator& operator=(const uB_TSafeIterator& rkOther)
    {
        this->m_pNode = rkOther.m_pNode;
        SetList(rkOther.m_pList);
        m_pSaveNextNode = rkOther.m_pSaveNextNode;
        m_pSavePrevNode = rkOther.m_pSavePrevNode;
        return *this;
    }

    using uB_TIterator<T>::operator==;
    using uB_TIterator<T>::operator!=;
    uB_Bool operator==(const uB_TSafeIterator& rkOther) const
    {
        return this->m_pNode == rkOther.m_pNode && m_pSaveNextNode == rkOther.m_pSaveNextNode &&
               m_pSavePrevNode == rkOther.m_pSavePrevNode;
    }
    uB_Bool operator!=(const uB_TSafeIterator& rkOther) const { return !(*this == rkOther); }

    // Steps through the saved neighbour, so a walk goes on from the gap its removed node left.
    uB_TSafeIterator& operator++()
    {
        ListNode<T>* pOld = this->m_pNode;
        this->m_pNode = m_pSaveNextNode;
        if (pOld != nullptr)
            m_pSavePrevNode = pOld;
        if (this->m_pNode != nullptr)
            m_pSaveNextNode = this->m_pNode->m_pkNext;
        return *this;
    }
    uB_TSafeIterator& operator--()
    {
        ListNode<T>* pOld = this->m_pNode;
        this->m_pNode = m_pSavePrevNode;
        if (pOld != nullptr)
            m_pSaveNextNode = pOld;
        if (this->m_pNode != nullptr)
            m_pSavePrevNode = this->m_pNode->m_pkPrevious;
        return *this;
    }
    uB_TSafeIterator operator++(int)
    {
        uB_TSafeIterator kOld(*this);
        ++(*this);
        return kOld;
    }
    uB_TSafeIterator operator--(int)
    {
        uB_TSafeIterator kOld(*this);
        --(*this);
        return kOld;
    }

    // Also true in front of the first node, as after the front node under the iterator was removed.
    uB_Bool IsInsideList() const override
    {
        return this->m_pNode != nullptr || (m_pSaveNextNode != nullptr && m_pSavePrevNode == nullptr);
    }
    uB_Bool IsNextValid() const { return m_pSaveNextNode != nullptr; }
    uB_Bool IsPreviousValid() const { return m_pSavePrevNode != nullptr; }

private:
    // Registers with pList (unregistering from the current list first); at most one register, once.
    void SetList(uB_TListDoubleLinked<T>* pList)
    {
        if (m_pList == pList)
            return;
        if (m_pList != nullptr)
            m_pList->UnregisterIterator(this);
        m_pList = nullptr;
        if (pList != nullptr)
        {
            // Bound only once registered, so a failed register allocation leaves it unbound.
            pList->RegisterIterator(this);
            m_pList = pList;
        }
    }

    void Validate(ListNode<T>* pNode, Update_t eChange)
    {
        switch (eChange)
        {
        case KILL:
            this->m_pNode = nullptr;
            m_pSaveNextNode = nullptr;
            m_pSavePrevNode = nullptr;
            break;
        case REVERSE_ORDER:
        {
            ListNode<T>* pSwap = m_pSaveNextNode;
            m_pSaveNextNode = m_pSavePrevNode;
            m_pSavePrevNode = pSwap;
            break;
        }
        case ADDED:
            if (this->m_pNode != nullptr && pNode->m_pkNext == this->m_pNode)
                m_pSavePrevNode = pNode;
            else if (this->m_pNode != nullptr && pNode->m_pkPrevious == this->m_pNode)
                m_pSaveNextNode = pNode;
            else if (this->m_pNode == nullptr && pNode->m_pkPrevious == m_pSavePrevNode &&
                     pNode->m_pkNext == m_pSaveNextNode)
                this->m_pNode = pNode;  // fills the gap the iterator stands in
            break;
        case REMOVED:
            if (pNode == this->m_pNode)
                this->m_pNode = nullptr;
            else if (pNode == m_pSaveNextNode)
                m_pSaveNextNode = pNode->m_pkNext;
            else if (pNode == m_pSavePrevNode)
                m_pSavePrevNode = pNode->m_pkPrevious;
            break;
        }
    }

    uB_TListDoubleLinked<T>* m_pList;
    ListNode<T>* m_pSaveNextNode;
    ListNode<T>* m_pSavePrevNode;

    friend class uB_TListDoubleLinked<T>;
};

// The list completes the pair; its operations are what keep a safe iterator up to date.
#include "uB_TListDoubleLinked.h"

#endif
