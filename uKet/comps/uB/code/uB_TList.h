// uB_TList: minimal singly linked list, filled at the front and read with one internal cursor.
#ifndef UB_TLIST_H
#define UB_TLIST_H

#include "uB_Types.h"

template <class T>
class uB_TList
{
public:
    uB_TList() : m_uiQuantity(0), m_pkFront(nullptr), m_pkIterator(nullptr) {}
    ~uB_TList() { RemoveAll(); }

    uB_UInt GetQuantity() const { return m_uiQuantity; }

    void Add(T tValue)
    {
        m_pkFront = new Node(tValue, m_pkFront);
        ++m_uiQuantity;
    }

    uB_Bool AddUnique(T tValue)
    {
        for (Node* pNode = m_pkFront; pNode != nullptr; pNode = pNode->m_pkNext)
        {
            if (pNode->m_tValue == tValue)
                return false;
        }
        Add(tValue);
        return true;
    }

    uB_Bool Remove(T tValue)
    {
        Node* pPrevious = nullptr;
        for (Node* pNode = m_pkFront; pNode != nullptr; pPrevious = pNode, pNode = pNode->m_pkNext)
        {
            if (!(pNode->m_tValue == tValue))
                continue;
            if (pPrevious != nullptr)
                pPrevious->m_pkNext = pNode->m_pkNext;
            else
                m_pkFront = pNode->m_pkNext;
            // A cursor on the removed node would dangle; it moves on past the gap.
            if (m_pkIterator == pNode)
                m_pkIterator = pNode->m_pkNext;
            pNode->m_pkNext = nullptr;  // a node owns its successors: cut them off first
            delete pNode;
            --m_uiQuantity;
            return true;
        }
        return false;
    }

    void RemoveAll()
    {
        m_pkIterator = m_pkFront;
        while (m_pkIterator != nullptr)
        {
            Node* pNext = m_pkIterator->m_pkNext;
            m_pkIterator->m_pkNext = nullptr;
            delete m_pkIterator;
            m_pkIterator = pNext;
        }
        m_pkFront = nullptr;
        m_uiQuantity = 0;
    }

    // Walks from the newest element to the oldest.
    uB_Bool GetFirst(T& rtValue)
    {
        if (m_pkFront == nullptr)
        {
            m_pkIterator = nullptr;
            return false;
        }
        rtValue = m_pkFront->m_tValue;
        m_pkIterator = m_pkFront->m_pkNext;
        return true;
    }

    uB_Bool GetNext(T& rtValue)
    {
        if (m_pkIterator == nullptr)
            return false;
        rtValue = m_pkIterator->m_tValue;
        m_pkIterator = m_pkIterator->m_pkNext;
        return true;
    }

protected:
    class Node
    {
    public:
        Node(T tValue, Node* pkNext) : m_tValue(tValue), m_pkNext(pkNext) {}
        // Deleting a node deletes the rest of its chain.
        ~Node() { delete m_pkNext; }

        T m_tValue;
        Node* m_pkNext;

    private:
        Node(const Node&);
        Node& operator=(const Node&);
    };

    uB_UInt m_uiQuantity;
    Node* m_pkFront;
    Node* m_pkIterator;

private:
    // Nodes own their chain, so a member-wise copy would free it twice.
    uB_TList(const uB_TList&);
    uB_TList& operator=(const uB_TList&);
};

#endif
