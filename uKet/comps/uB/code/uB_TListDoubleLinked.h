// uB_TListDoubleLinked: doubly linked list whose registered safe iterators follow every change.
#ifndef UB_TLISTDOUBLELINKED_H
#define UB_TLISTDOUBLELINKED_H

#include "uB_ListNode.h"
#include "uB_TIterator.h"
#include "uB_TSafeIterator.h"
#include "uB_Types.h"

template <class T>
class uB_TListDoubleLinked
{
public:
    // Starts with no nodes and no iterator register; the register array is allocated only when the
    // first safe iterator registers.
    uB_TListDoubleLinked()
        : m_pkFront(nullptr),
          m_pkLast(nullptr),
          m_pkIterator(nullptr),
          m_uiQuantity(0),
          m_ppIterRegister(nullptr),
          m_uiIterRegisterCnt(0),
          m_uiIterRegisterSize(0)
    {
    }

    // Copies values only, in order; the new list starts with an empty register, so no safe
    // iterator follows the copy.
    uB_TListDoubleLinked(const uB_TListDoubleLinked& rkOther) : uB_TListDoubleLinked() { *this = rkOther; }

    uB_TListDoubleLinked& operator=(const uB_TListDoubleLinked& rkOther)
    {
        if (&rkOther == this)
            return *this;
        // RemoveAll first sends KILL to this list's own safe iterators; then each value is
        // appended with AddAtEnd, which keeps the source order and sends ADDED once per value.
        RemoveAll();
        for (ListNode<T>* pNode = rkOther.m_pkFront; pNode != nullptr; pNode = pNode->m_pkNext)
            AddAtEnd(pNode->m_tValue);
        return *this;
    }

    ~uB_TListDoubleLinked()
    {
        RemoveAll();
        // Iterators that outlive the list must not reach back into it when they die.
        for (uB_UInt i = 0; i < m_uiIterRegisterCnt; ++i)
            m_ppIterRegister[i]->m_pList = nullptr;
        delete[] m_ppIterRegister;
    }

    uB_UInt GetQuantity() const { return m_uiQuantity; }
    uB_Bool IsEmpty() const { return m_uiQuantity == 0; }
    // Empty is a query, not a clear: it tests the front link while IsEmpty tests the count;
    // RemoveAll is what clears.
    uB_Bool Empty() const { return m_pkFront == nullptr; }

    // Register of the safe iterators bound to this list (diagnostics and tests).
    uB_UInt GetRegisteredIteratorCount() const { return m_uiIterRegisterCnt; }
    // Capacity of the register array, which grows in steps of 5 and never shrinks.
    uB_UInt GetIteratorRegisterSize() const { return m_uiIterRegisterSize; }

    // Inserts at the front; on an empty list the new node is also the last. Added runs only after
    // the links are complete, so notified iterators see a consistent chain.
    void Add(const T& tValue)
    {
        ListNode<T>* pNew = NewNode(tValue);
        pNew->m_pkNext = m_pkFront;
        if (m_pkFront != nullptr)
            m_pkFront->m_pkPrevious = pNew;
        else
            m_pkLast = pNew;
        m_pkFront = pNew;
        Added(pNew);
    }

    // Mirror of Add at the back; on an empty list the new node is also the front.
    void AddAtEnd(const T& tValue)
    {
        ListNode<T>* pNew = NewNode(tValue);
        pNew->m_pkPrevious = m_pkLast;
        if (m_pkLast != nullptr)
            m_pkLast->m_pkNext = pNew;
        else
            m_pkFront = pNew;
        m_pkLast = pNew;
        Added(pNew);
    }

    // The node must belong to this list, which is not checked; a null iterator falls back to Add,
    // so the value goes to the front.
    void AddBefore(const T& tValue, uB_TIterator<T>& rkIter)
    {
        ListNode<T>* pAt = rkIter.GetNode();
        if (pAt == nullptr)
        {
            Add(tValue);
            return;
        }
        ListNode<T>* pNew = NewNode(tValue);
        pNew->m_pkNext = pAt;
        pNew->m_pkPrevious = pAt->m_pkPrevious;
        // With no previous node pAt was the front, so the new node takes over m_pkFront.
        if (pAt->m_pkPrevious != nullptr)
            pAt->m_pkPrevious->m_pkNext = pNew;
        else
            m_pkFront = pNew;
        pAt->m_pkPrevious = pNew;
        Added(pNew);
    }

    // A null iterator falls back to AddAtEnd; a node with no successor was the last, so the new
    // node takes over m_pkLast.
    void AddAfter(const T& tValue, uB_TIterator<T>& rkIter)
    {
        ListNode<T>* pAt = rkIter.GetNode();
        if (pAt == nullptr)
        {
            AddAtEnd(tValue);
            return;
        }
        ListNode<T>* pNew = NewNode(tValue);
        pNew->m_pkPrevious = pAt;
        pNew->m_pkNext = pAt->m_pkNext;
        if (pAt->m_pkNext != nullptr)
            pAt->m_pkNext->m_pkPrevious = pNew;
        else
            m_pkLast = pNew;
        pAt->m_pkNext = pNew;
        Added(pNew);
    }

    // Linear search by ==, so each unique insertion walks the whole list when the value is absent.
    uB_Bool AddUnique(const T& tValue)
    {
        if (Contains(tValue))
            return false;
        Add(tValue);
        return true;
    }

    uB_Bool AddUniqueAtEnd(const T& tValue)
    {
        if (Contains(tValue))
            return false;
        AddAtEnd(tValue);
        return true;
    }

    // Keeps an ascending list ascending; an equal value goes before the first of its equals.
    void AddSorted(const T& tValue)
    {
        if (m_pkFront == nullptr)
        {
            Add(tValue);
            return;
        }
        // Fast paths: a value beyond the last goes to the end, one not beyond the first goes to
        // the front; only > is used for ordering.
        if (tValue > m_pkLast->m_tValue)
        {
            AddAtEnd(tValue);
            return;
        }
        if (!(tValue > m_pkFront->m_tValue))
        {
            Add(tValue);
            return;
        }
        // Example: list 1,3,3,5 and value 3: the walk passes 1, stops at the first 3 since 3 > 3
        // is false, and AddBefore gives 1,3(new),3,3,5.
        ListNode<T>* pAt = m_pkFront;
        while (pAt != nullptr && tValue > pAt->m_tValue)
            pAt = pAt->m_pkNext;
        // pAt cannot run off the end: the value is not greater than the last one.
        uB_TIterator<T> kAt(pAt);
        AddBefore(tValue, kAt);
    }

    // Only the first matching node from the front is removed.
    uB_Bool Remove(const T& tValue)
    {
        for (ListNode<T>* pNode = m_pkFront; pNode != nullptr; pNode = pNode->m_pkNext)
        {
            if (pNode->m_tValue == tValue)
                return Remove(pNode);
        }
        return false;
    }

    // After the removal the iterator's node is set to null, overriding whatever the REMOVED
    // notification left in it; a null node returns false with no change.
    uB_Bool Remove(uB_TSafeIterator<T>& rkIter)
    {
        ListNode<T>* pNode = rkIter.GetNode();
        if (pNode == nullptr)
            return false;
        const uB_Bool bRemoved = Remove(pNode);
        rkIter.m_pNode = nullptr;
        return bRemoved;
    }

    // Removes the node the plain iterator stands on, without a search; the node must belong to this list.
    uB_Bool RemoveAt(const uB_TIterator<T>& rkIter) { return Remove(rkIter.GetNode()); }

    // The value is copied out before Remove deletes the node.
    uB_Bool RemoveFront(T& rtValue)
    {
        if (m_pkFront == nullptr)
            return false;
        rtValue = m_pkFront->m_tValue;
        return Remove(m_pkFront);
    }

    uB_Bool RemoveEnd(T& rtValue)
    {
        if (m_pkLast == nullptr)
            return false;
        rtValue = m_pkLast->m_tValue;
        return Remove(m_pkLast);
    }

    // Each next link is saved before its node is deleted; once the chain is gone the cursor is
    // cleared and every safe iterator gets KILL with no node.
    void RemoveAll()
    {
        ListNode<T>* pNode = m_pkFront;
        while (pNode != nullptr)
        {
            ListNode<T>* pNext = pNode->m_pkNext;
            delete pNode;
            pNode = pNext;
        }
        m_pkFront = nullptr;
        m_pkLast = nullptr;
        m_pkIterator = nullptr;
        m_uiQuantity = 0;
        UpdateIterators(nullptr, uB_TSafeIterator<T>::KILL);
    }

    // Linear search using ==, so T needs an equality operator.
    uB_Bool Contains(const T& tValue) const
    {
        for (ListNode<T>* pNode = m_pkFront; pNode != nullptr; pNode = pNode->m_pkNext)
        {
            if (pNode->m_tValue == tValue)
                return true;
        }
        return false;
    }

    // Exchanges the values only; the nodes, and so every iterator, stay where they are.
    uB_Bool Swap(uB_TIterator<T>& rkFirst, uB_TIterator<T>& rkSecond)
    {
        ListNode<T>* pFirst = rkFirst.GetNode();
        ListNode<T>* pSecond = rkSecond.GetNode();
        if (pFirst == nullptr || pSecond == nullptr)
            return false;
        // T must be copy-assignable; the values pass through one temporary.
        T tValue = pFirst->m_tValue;
        pFirst->m_tValue = pSecond->m_tValue;
        pSecond->m_tValue = tValue;
        return true;
    }

    // The old front becomes the last. Each node is pushed onto the reversed chain: its next link
    // names the previously pushed node, whose previous link is set back to it. Example: A,B,C
    // becomes C,B,A, and C's stale previous link is cleared after the loop.
    void ReverseOrder()
    {
        ListNode<T>* pRest = m_pkFront;
        ListNode<T>* pReversed = nullptr;
        m_pkLast = m_pkFront;
        while (pRest != nullptr)
        {
            ListNode<T>* pNode = pRest;
            pRest = pRest->m_pkNext;
            pNode->m_pkNext = pReversed;
            if (pReversed != nullptr)
                pReversed->m_pkPrevious = pNode;
            pReversed = pNode;
        }
        if (pReversed != nullptr)
            pReversed->m_pkPrevious = nullptr;
        m_pkFront = pReversed;
        // Nodes stay, only their order changes; safe iterators are told with REVERSE_ORDER and no
        // node.
        UpdateIterators(nullptr, uB_TSafeIterator<T>::REVERSE_ORDER);
    }

    // comp(a, b) true: a belongs before b. Null: a before b when a is neither > nor == b.
    // Quicksort is not stable; merge sort is.
    void Sort(uB_Bool bIsQuicksort, bool (*comp)(T, T) = nullptr)
    {
        // With zero or one node there is nothing to sort and no notification is sent.
        if (m_uiQuantity < 2)
            return;
        if (comp == nullptr)
            comp = &DefaultBefore;
        // Sorting a temporary array of node pointers moves no values: nodes keep their identity
        // and only the links are rebuilt.
        ListNode<T>** ppNodes = new ListNode<T>*[m_uiQuantity];
        uB_UInt uiCount = 0;
        for (ListNode<T>* pNode = m_pkFront; pNode != nullptr && uiCount < m_uiQuantity; pNode = pNode->m_pkNext)
            ppNodes[uiCount++] = pNode;
        try
        {
            // Signed indices are needed because the partition can step j down to iFirst - 1.
            if (bIsQuicksort)
                QuickSort(ppNodes, 0, static_cast<long long>(uiCount) - 1, comp);
            else
                MergeSort(ppNodes, uiCount, comp);
        }
        catch (...)
        {
            // The chain is untouched until the relink below.
            delete[] ppNodes;
            throw;
        }
        // Relink from array order: every previous and next link is rewritten, and both ends get
        // null.
        m_pkFront = ppNodes[0];
        m_pkLast = ppNodes[uiCount - 1];
        for (uB_UInt i = 0; i < uiCount; ++i)
        {
            ppNodes[i]->m_pkPrevious = i > 0 ? ppNodes[i - 1] : nullptr;
            ppNodes[i]->m_pkNext = i + 1 < uiCount ? ppNodes[i + 1] : nullptr;
        }
        delete[] ppNodes;
        // Even though every node survives, each safe iterator is told KILL after a sort.
        UpdateIterators(nullptr, uB_TSafeIterator<T>::KILL);
    }

    // Old-style walk with the list's own cursor. A walk is restarted after a removal.
    uB_Bool GetFirst(T& rtValue) const
    {
        if (m_pkFront == nullptr)
        {
            m_pkIterator = nullptr;
            return false;
        }
        // Const, yet it moves the mutable cursor; there is one shared cursor, so two interleaved
        // walks of the same list disturb each other.
        rtValue = m_pkFront->m_tValue;
        m_pkIterator = m_pkFront->m_pkNext;
        return true;
    }

    uB_Bool GetNext(T& rtValue) const
    {
        if (m_pkIterator == nullptr)
            return false;
        rtValue = m_pkIterator->m_tValue;
        m_pkIterator = m_pkIterator->m_pkNext;
        return true;
    }

    uB_TIterator<T> GetBegin() const { return uB_TIterator<T>(m_pkFront); }
    // GetEnd stands on the last node, not past it; GetAt counts from 0 and gives a null iterator
    // past the end.
    uB_TIterator<T> GetEnd() const { return uB_TIterator<T>(m_pkLast); }
    uB_TIterator<T> GetFind(const T& tValue) const { return uB_TIterator<T>(FindNode(tValue)); }
    uB_TIterator<T> GetAt(uB_UInt uiPos) const { return uB_TIterator<T>(NodeAt(uiPos)); }

    // Safe iterators are bound to this list through MakeSafe and are notified of its later
    // changes.
    uB_TSafeIterator<T> GetBeginSafe() { return MakeSafe(m_pkFront); }
    uB_TSafeIterator<T> GetEndSafe() { return MakeSafe(m_pkLast); }
    uB_TSafeIterator<T> GetFindSafe(const T& tValue) { return MakeSafe(FindNode(tValue)); }
    uB_TSafeIterator<T> GetAtSafe(uB_UInt uiPos) { return MakeSafe(NodeAt(uiPos)); }

private:
    // Example: for 2 and 5, neither 2 > 5 nor 2 == 5 holds, so 2 goes before 5; equal values give
    // false both ways.
    static bool DefaultBefore(T tA, T tB) { return !(tA > tB) && !(tA == tB); }

    // If assigning the value throws, the still unlinked node is deleted and the exception passes
    // on, leaving the list unchanged.
    ListNode<T>* NewNode(const T& tValue)
    {
        ListNode<T>* pNew = new ListNode<T>();
        try
        {
            pNew->m_tValue = tValue;
        }
        catch (...)
        {
            delete pNew;
            throw;
        }
        return pNew;
    }

    // The count rises before the notification, so iterators see the new quantity.
    void Added(ListNode<T>* pNew)
    {
        ++m_uiQuantity;
        UpdateIterators(pNew, uB_TSafeIterator<T>::ADDED);
    }

    ListNode<T>* FindNode(const T& tValue) const
    {
        for (ListNode<T>* pNode = m_pkFront; pNode != nullptr; pNode = pNode->m_pkNext)
        {
            if (pNode->m_tValue == tValue)
                return pNode;
        }
        return nullptr;
    }

    // Example: with three nodes, uiPos 2 gives the last node and uiPos 3 gives null.
    ListNode<T>* NodeAt(uB_UInt uiPos) const
    {
        ListNode<T>* pNode = m_pkFront;
        for (uB_UInt i = 0; i < uiPos && pNode != nullptr; ++i)
            pNode = pNode->m_pkNext;
        return pNode;
    }

    // The iterator records its node's neighbours at creation; a null node records none, but
    // SetList is still called with this list.
    uB_TSafeIterator<T> MakeSafe(ListNode<T>* pNode)
    {
        uB_TSafeIterator<T> kIter;
        kIter.m_pNode = pNode;
        if (pNode != nullptr)
        {
            kIter.m_pSaveNextNode = pNode->m_pkNext;
            kIter.m_pSavePrevNode = pNode->m_pkPrevious;
        }
        kIter.SetList(this);
        return kIter;
    }

    // Unlinks and deletes a node of this list; safe iterators see it while its links are intact.
    uB_Bool Remove(ListNode<T>* pNode)
    {
        // The node must belong to this list; only a null node or an empty list is refused.
        if (pNode == nullptr || m_pkFront == nullptr)
            return false;
        // A front node with no successor was the only node, so the last pointer is cleared too.
        if (pNode == m_pkFront)
        {
            m_pkFront = pNode->m_pkNext;
            if (m_pkFront != nullptr)
                m_pkFront->m_pkPrevious = nullptr;
            else
                m_pkLast = nullptr;
        }
        else if (pNode == m_pkLast)
        {
            // pNode is not the front here, so its previous node exists.
            m_pkLast = pNode->m_pkPrevious;
            m_pkLast->m_pkNext = nullptr;
        }
        else
        {
            pNode->m_pkPrevious->m_pkNext = pNode->m_pkNext;
            pNode->m_pkNext->m_pkPrevious = pNode->m_pkPrevious;
        }
        --m_uiQuantity;
        // The cursor would otherwise point at freed memory; the walk goes on after the gap.
        if (m_pkIterator == pNode)
            m_pkIterator = pNode->m_pkNext;
        // Notification comes after unlinking but before delete, while pNode's own links still name
        // its former neighbours.
        UpdateIterators(pNode, uB_TSafeIterator<T>::REMOVED);
        delete pNode;
        return true;
    }

    // Example: with 5 of 5 slots used, the sixth registration allocates 10 slots and copies the 5
    // pointers across.
    void RegisterIterator(uB_TSafeIterator<T>* pIter)
    {
        if (pIter == nullptr)
            return;
        if (m_uiIterRegisterCnt == m_uiIterRegisterSize)
        {
            uB_TSafeIterator<T>** ppNew = new uB_TSafeIterator<T>*[m_uiIterRegisterSize + 5];
            for (uB_UInt i = 0; i < m_uiIterRegisterCnt; ++i)
                ppNew[i] = m_ppIterRegister[i];
            delete[] m_ppIterRegister;
            m_ppIterRegister = ppNew;
            m_uiIterRegisterSize += 5;
        }
        m_ppIterRegister[m_uiIterRegisterCnt++] = pIter;
    }

    // Entries after the removed one shift down to keep registration order, and the iterator's list
    // pointer is cleared; an iterator not in the register is ignored.
    void UnregisterIterator(uB_TSafeIterator<T>* pIter)
    {
        for (uB_UInt i = 0; i < m_uiIterRegisterCnt; ++i)
        {
            if (m_ppIterRegister[i] != pIter)
                continue;
            m_ppIterRegister[i] = nullptr;
            pIter->m_pList = nullptr;
            for (uB_UInt j = i + 1; j < m_uiIterRegisterCnt; ++j)
                m_ppIterRegister[j - 1] = m_ppIterRegister[j];
            --m_uiIterRegisterCnt;
            m_ppIterRegister[m_uiIterRegisterCnt] = nullptr;
            return;
        }
    }

    // Every registered iterator is called in registration order with the node and the kind of
    // change.
    void UpdateIterators(ListNode<T>* pNode, typename uB_TSafeIterator<T>::Update_t eChange)
    {
        for (uB_UInt i = 0; i < m_uiIterRegisterCnt; ++i)
            m_ppIterRegister[i]->Validate(pNode, eChange);
    }

    // Partitions around a copy of the middle element's value, swapping node pointers from both
    // ends until the indices cross. Example: 3,1,2 with pivot 1: i stops at 3, j steps down to 1,
    // they swap to 1,3,2, and only the range 1..2 recurses.
    static void QuickSort(ListNode<T>** ppNodes, long long iFirst, long long iLast, bool (*comp)(T, T))
    {
        T tPivot = ppNodes[(iFirst + iLast) / 2]->m_tValue;
        long long i = iFirst;
        long long j = iLast;
        while (i <= j)
        {
            // The bounds keep a comparison function that is not a strict order inside the array.
            while (i < iLast && comp(ppNodes[i]->m_tValue, tPivot))
                ++i;
            while (j > iFirst && comp(tPivot, ppNodes[j]->m_tValue))
                --j;
            if (i <= j)
            {
                ListNode<T>* pSwap = ppNodes[i];
                ppNodes[i] = ppNodes[j];
                ppNodes[j] = pSwap;
                ++i;
                --j;
            }
        }
        // Recursion goes only into parts with at least two entries.
        if (j > iFirst)
            QuickSort(ppNodes, iFirst, j, comp);
        if (i < iLast)
            QuickSort(ppNodes, i, iLast, comp);
    }

    // Top-down: each half is copied into a fresh array, sorted, then merged back into ppNodes.
    // Example: 5 entries split into 2 left and 3 right.
    static void MergeSort(ListNode<T>** ppNodes, uB_UInt uiCount, bool (*comp)(T, T))
    {
        if (uiCount < 2)
            return;
        const uB_UInt uiLeft = uiCount / 2;
        const uB_UInt uiRight = uiCount - uiLeft;
        ListNode<T>** ppLeft = new ListNode<T>*[uiLeft];
        ListNode<T>** ppRight = nullptr;
        // If allocating the right half or a comparison throws, both halves are freed before
        // rethrowing; deleting a still-null ppRight does nothing.
        try
        {
            ppRight = new ListNode<T>*[uiRight];
            for (uB_UInt i = 0; i < uiLeft; ++i)
                ppLeft[i] = ppNodes[i];
            for (uB_UInt i = 0; i < uiRight; ++i)
                ppRight[i] = ppNodes[uiLeft + i];
            MergeSort(ppLeft, uiLeft, comp);
            MergeSort(ppRight, uiRight, comp);
            uB_UInt l = 0;
            uB_UInt r = 0;
            for (uB_UInt k = 0; k < uiCount; ++k)
            {
                // The right entry wins only when strictly before: equal elements keep their order.
                if (l == uiLeft)
                    ppNodes[k] = ppRight[r++];
                else if (r == uiRight)
                    ppNodes[k] = ppLeft[l++];
                else if (comp(ppRight[r]->m_tValue, ppLeft[l]->m_tValue))
                    ppNodes[k] = ppRight[r++];
                else
                    ppNodes[k] = ppLeft[l++];
            }
        }
        catch (...)
        {
            delete[] ppLeft;
            delete[] ppRight;
            throw;
        }
        delete[] ppLeft;
        delete[] ppRight;
    }

    // Both are null exactly when the list is empty.
    ListNode<T>* m_pkFront;
    ListNode<T>* m_pkLast;
    mutable ListNode<T>* m_pkIterator;  // the GetFirst/GetNext cursor
    uB_UInt m_uiQuantity;
    // Pointers to the registered safe iterators; the count is the used slots, the size the
    // allocated slots.
    uB_TSafeIterator<T>** m_ppIterRegister;
    uB_UInt m_uiIterRegisterCnt;
    uB_UInt m_uiIterRegisterSize;

    // Gives uB_TSafeIterator access to the private members, including RegisterIterator and
    // UnregisterIterator.
    friend class uB_TSafeIterator<T>;
};

#endif
