// ListNode: one element of a uB_TListDoubleLinked, linked in both directions.
#ifndef UB_LISTNODE_H
#define UB_LISTNODE_H

template <class T>
class ListNode
{
public:
    // The value is default-constructed here and assigned by the list afterwards.
    ListNode() : m_pkNext(nullptr), m_pkPrevious(nullptr), m_tValue() {}

    ListNode<T>* m_pkNext;      // towards the end; null at the last node
    ListNode<T>* m_pkPrevious;  // towards the front; null at the front
    T m_tValue;

private:
    ListNode(const ListNode&);
    ListNode& operator=(const ListNode&);
};

#endif
