// Tests of uB_TListDoubleLinked and its iterators: safe walks under change, sorting, register growth.
#include "uB_Platform.h"
#include "uB_TListDoubleLinked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace
{
typedef uB_TListDoubleLinked<int> IntList;

// Appends in the given order, so the list reads exactly like the vector.
void Fill(IntList& l, const std::vector<int>& values)
{
    for (int v : values)
        l.AddAtEnd(v);
}

// Reads the list both ways, so a broken back link shows up too.
std::vector<int> Contents(const IntList& l)
{
    std::vector<int> forward;
    for (uB_TIterator<int> it = l.GetBegin(); it.IsValid(); ++it)
        forward.push_back(*it);
    std::vector<int> backward;
    for (uB_TIterator<int> it = l.GetEnd(); it.IsValid(); --it)
        backward.push_back(*it);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward) << "links disagree";
    // GetQuantity is checked against the number of linked nodes, so a counter that drifts from the
    // links fails here.
    EXPECT_EQ(forward.size(), l.GetQuantity());
    return forward;
}

// Element with a key for ordering and a tag that tells equal keys apart.
struct Item
{
    int iKey = 0;
    int iTag = 0;
    // Both operators look only at iKey; iTag is invisible to sorting, AddSorted and Remove, so it
    // shows where each of several equal keys ended up.
    bool operator>(const Item& o) const { return iKey > o.iKey; }
    bool operator==(const Item& o) const { return iKey == o.iKey; }
};
}  // namespace

// One forward safe walk over 1..5; at the element `iAt` the action changes the list under the walk.
TEST(SafeIterator, WalkSurvivesChangesMidWalk)
{
    // The action gets the list and the walking iterator, so a case can change the list relative to
    // the current node or through the iterator itself.
    typedef std::function<void(IntList&, uB_TSafeIterator<int>&)> Action;
    struct Case
    {
        const char* pcName;
        int iAt;
        Action fAction;
        std::vector<int> kVisited;
        std::vector<int> kFinal;
    };
    // Some traces: removing 3 while on 2 makes the next step land on 4; after Remove(it) on 3 the
    // iterator stands in the gap between 2 and 4, and AddAfter(7) on 2 fills that gap so the
    // iterator reads 7; ReverseOrder on 3 keeps the node but its next link now leads to 2 and 1;
    // Swap exchanges values, so the node that held 4 is later read as 2.
    const Case akCases[] = {
        {"remove current through the iterator", 2, [](IntList& l, uB_TSafeIterator<int>& it) { EXPECT_TRUE(l.Remove(it)); },
         {1, 2, 3, 4, 5}, {1, 3, 4, 5}},
        {"remove current by value", 3, [](IntList& l, uB_TSafeIterator<int>&) { EXPECT_TRUE(l.Remove(3)); },
         {1, 2, 3, 4, 5}, {1, 2, 4, 5}},
        {"remove the element after the current", 2, [](IntList& l, uB_TSafeIterator<int>&) { l.Remove(3); },
         {1, 2, 4, 5}, {1, 2, 4, 5}},
        {"remove the element before the current", 3, [](IntList& l, uB_TSafeIterator<int>&) { l.Remove(2); },
         {1, 2, 3, 4, 5}, {1, 3, 4, 5}},
        {"remove the last while on it", 5, [](IntList& l, uB_TSafeIterator<int>& it) { l.Remove(it); },
         {1, 2, 3, 4, 5}, {1, 2, 3, 4}},
        {"remove current and the next one", 2,
         [](IntList& l, uB_TSafeIterator<int>& it) { l.Remove(it); l.Remove(3); }, {1, 2, 4, 5}, {1, 4, 5}},
        {"insert right after the current is visited next", 2,
         [](IntList& l, uB_TSafeIterator<int>& it) { l.AddAfter(9, it); }, {1, 2, 9, 3, 4, 5}, {1, 2, 9, 3, 4, 5}},
        {"insert before the current is not visited", 2,
         [](IntList& l, uB_TSafeIterator<int>& it) { l.AddBefore(9, it); }, {1, 2, 3, 4, 5}, {1, 9, 2, 3, 4, 5}},
        {"add at the front is not visited", 3, [](IntList& l, uB_TSafeIterator<int>&) { l.Add(9); },
         {1, 2, 3, 4, 5}, {9, 1, 2, 3, 4, 5}},
        {"append at the end is visited", 3, [](IntList& l, uB_TSafeIterator<int>&) { l.AddAtEnd(9); },
         {1, 2, 3, 4, 5, 9}, {1, 2, 3, 4, 5, 9}},
        {"append while on the last is visited", 5, [](IntList& l, uB_TSafeIterator<int>&) { l.AddAtEnd(9); },
         {1, 2, 3, 4, 5, 9}, {1, 2, 3, 4, 5, 9}},
        {"a node inserted into the gap becomes the current", 3,
         [](IntList& l, uB_TSafeIterator<int>& it) {
             l.Remove(it);
             uB_TIterator<int> kTwo = l.GetFind(2);
             l.AddAfter(7, kTwo);
             EXPECT_TRUE(it.IsValid());
             EXPECT_EQ(*it, 7);
         },
         {1, 2, 3, 4, 5}, {1, 2, 7, 4, 5}},
        {"RemoveAll ends the walk", 3,
         [](IntList& l, uB_TSafeIterator<int>&) { l.RemoveAll(); }, {1, 2, 3}, {}},
        {"Sort kills the position", 3,
         [](IntList& l, uB_TSafeIterator<int>&) { l.Sort(true, nullptr); }, {1, 2, 3}, {1, 2, 3, 4, 5}},
        {"ReverseOrder turns the walk", 3,
         [](IntList& l, uB_TSafeIterator<int>&) { l.ReverseOrder(); }, {1, 2, 3, 2, 1}, {5, 4, 3, 2, 1}},
        {"Swap moves values, not nodes", 2,
         [](IntList& l, uB_TSafeIterator<int>& it) {
             uB_TIterator<int> kFour = l.GetFind(4);
             EXPECT_TRUE(l.Swap(it, kFour));
         },
         {1, 2, 3, 2, 5}, {1, 4, 3, 2, 5}},
        {"remove everything one by one", 1,
         [](IntList& l, uB_TSafeIterator<int>&) {
             int v = 0;
             while (l.RemoveFront(v))
             {
             }
         },
         {1}, {}},
    };
    for (const Case& k : akCases)
    {
        IntList l;
        Fill(l, {1, 2, 3, 4, 5});
        std::vector<int> kVisited;
        bool bDone = false;
        uB_TSafeIterator<int> it = l.GetBeginSafe();
        int iGuard = 0;
        // After a removal the iterator can stand in a gap with no node yet still have a successor,
        // so the walk continues while either holds; iGuard caps it at 49 rounds so a broken link
        // fails instead of hanging.
        while ((it.IsValid() || it.IsNextValid()) && ++iGuard < 50)
        {
            // Gap positions are stepped over without recording a value.
            if (it.IsValid())
            {
                const int v = *it;
                kVisited.push_back(v);
                // bDone fires the action once: in the Swap case the value 2 is read a second time
                // on the node that received it.
                if (v == k.iAt && !bDone)
                {
                    bDone = true;
                    k.fAction(l, it);
                }
            }
            ++it;
        }
        EXPECT_TRUE(bDone) << k.pcName;
        EXPECT_EQ(kVisited, k.kVisited) << k.pcName;
        EXPECT_EQ(Contents(l), k.kFinal) << k.pcName;
        // Only it is a safe iterator here; the plain iterators from GetFind are not counted, and
        // no change in the cases unregisters it.
        EXPECT_EQ(l.GetRegisteredIteratorCount(), 1u) << k.pcName;
    }
}

TEST(SafeIterator, RemoveAllKillsEveryIterator)
{
    IntList l;
    Fill(l, {1, 2, 3});
    uB_TSafeIterator<int> a = l.GetBeginSafe();
    uB_TSafeIterator<int> b = l.GetAtSafe(1);
    l.RemoveAll();
    for (uB_TSafeIterator<int>* p : {&a, &b})
    {
        EXPECT_FALSE(p->IsValid());
        EXPECT_FALSE(p->IsNextValid());
        EXPECT_FALSE(p->IsInsideList());
        // Dereferencing an iterator without a node throws an int.
        EXPECT_THROW(**p, int);
    }
    EXPECT_EQ(l.GetRegisteredIteratorCount(), 2u);  // killed, but still bound
    l.Add(4);
    EXPECT_EQ(*a, 4);  // a killed iterator takes the first node of a list that was empty
}

TEST(SafeIterator, RemovingFrontUnderIteratorKeepsItInside)
{
    IntList l;
    Fill(l, {1, 2, 3});
    uB_TSafeIterator<int> it = l.GetBeginSafe();
    // Removing the node under the iterator leaves it before the new front, still inside the list,
    // so the next step reaches 2.
    l.Remove(1);
    EXPECT_FALSE(it.IsValid());
    EXPECT_TRUE(it.IsInsideList());
    ++it;
    ASSERT_TRUE(it.IsValid());
    EXPECT_EQ(*it, 2);
}

TEST(SafeIterator, StepBackFromFrontStandsBeforeTheList)
{
    IntList l;
    Fill(l, {1, 2});
    uB_TSafeIterator<int> it = l.GetBeginSafe();
    // Stepping back from the first node gives a position before the list: no node, no previous,
    // but the first node as next.
    --it;
    EXPECT_FALSE(it.IsValid());
    EXPECT_TRUE(it.IsInsideList());
    EXPECT_TRUE(it.IsNextValid());
    EXPECT_FALSE(it.IsPreviousValid());
    ++it;
    EXPECT_EQ(*it, 1);
}

TEST(SafeIterator, BackwardWalkSurvivesRemoval)
{
    IntList l;
    Fill(l, {1, 2, 3, 4});
    std::vector<int> kVisited;
    // Mirrors the forward loop: after 3 is removed the iterator stands in the gap, IsValid is
    // false, and the next decrement reaches 2.
    for (uB_TSafeIterator<int> it = l.GetEndSafe(); it.IsValid() || it.IsPreviousValid(); --it)
    {
        if (!it.IsValid())
            continue;
        kVisited.push_back(*it);
        if (*it == 3)
            l.Remove(it);
    }
    EXPECT_EQ(kVisited, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(Contents(l), (std::vector<int>{1, 2, 4}));
}

TEST(SafeIterator, IteratorOnEmptyListTakesFirstAdded)
{
    for (bool bAtEnd : {false, true})
    {
        IntList l;
        // An iterator taken on an empty list has no node; the first node added, at either end,
        // becomes its node.
        uB_TSafeIterator<int> it = l.GetBeginSafe();
        EXPECT_FALSE(it.IsValid());
        if (bAtEnd)
            l.AddAtEnd(5);
        else
            l.Add(5);
        ASSERT_TRUE(it.IsValid());
        EXPECT_EQ(*it, 5);
    }
}

TEST(SafeIterator, PositionsOfTheGetters)
{
    IntList l;
    Fill(l, {1, 2, 3});
    EXPECT_EQ(*l.GetEndSafe(), 3);
    EXPECT_EQ(*l.GetFindSafe(2), 2);
    // GetAtSafe counts from zero, so index 2 is the third node and index 3 lies outside the list.
    EXPECT_EQ(*l.GetAtSafe(2), 3);
    EXPECT_FALSE(l.GetAtSafe(3).IsInsideList());
    EXPECT_FALSE(l.GetFindSafe(9).IsValid());
    uB_TSafeIterator<int> kMid = l.GetAtSafe(1);
    uB_TSafeIterator<int> kCopy(kMid);
    EXPECT_TRUE(kCopy == kMid);
    ++kCopy;
    EXPECT_TRUE(kCopy != kMid);
    // The temporaries from the getters above have been destroyed and unregistered, leaving only
    // kMid and kCopy.
    EXPECT_EQ(l.GetRegisteredIteratorCount(), 2u);
}

TEST(SafeIterator, RegisterGrowsByFiveAndForgetsLeavers)
{
    IntList l;
    Fill(l, {1});
    EXPECT_EQ(l.GetIteratorRegisterSize(), 0u);
    {
        std::vector<uB_TSafeIterator<int>> kIters(6);
        for (auto& it : kIters)
            it = l.GetBeginSafe();
        EXPECT_EQ(l.GetRegisteredIteratorCount(), 6u);
        // The register grows in steps of five, so six iterators need ten slots.
        EXPECT_EQ(l.GetIteratorRegisterSize(), 10u);
        // Changes reach every iterator, also those after an unregistered one.
        kIters[2] = uB_TSafeIterator<int>();
        // Assigning a default iterator drops its registration and lowers the count to five.
        EXPECT_EQ(l.GetRegisteredIteratorCount(), 5u);
        // With the only node gone every bound iterator reports no node; kIters[2] is invalid as
        // well since it is no longer bound.
        l.Remove(1);
        for (size_t i = 0; i < kIters.size(); ++i)
            EXPECT_FALSE(kIters[i].IsValid()) << i;
    }
    EXPECT_EQ(l.GetRegisteredIteratorCount(), 0u);
    EXPECT_EQ(l.GetIteratorRegisterSize(), 10u);  // never shrinks
}

TEST(SafeIterator, MovingBetweenListsAndDestroyingTheList)
{
    IntList a;
    IntList b;
    Fill(a, {1});
    Fill(b, {2});
    {
        uB_TSafeIterator<int> it = a.GetBeginSafe();
        // Assignment from b's iterator moves the registration from a to b.
        it = b.GetBeginSafe();
        EXPECT_EQ(a.GetRegisteredIteratorCount(), 0u);
        EXPECT_EQ(b.GetRegisteredIteratorCount(), 1u);
        a.Remove(1);  // must not touch it
        EXPECT_EQ(*it, 2);
    }
    // Leaving the scope unregisters the iterator from b.
    EXPECT_EQ(b.GetRegisteredIteratorCount(), 0u);

    // Iterators that outlive their list are unbound; their destruction must not touch the freed list.
    uB_TSafeIterator<int> kOne;
    uB_TSafeIterator<int> kTwo;
    {
        IntList* pList = new IntList;
        Fill(*pList, {1, 2});
        kOne = pList->GetBeginSafe();
        kTwo = pList->GetEndSafe();
        // Deleting the list unbinds both iterators, which the checks below read as being outside
        // any list.
        delete pList;
    }
    EXPECT_FALSE(kOne.IsInsideList());
    EXPECT_FALSE(kTwo.IsInsideList());
    kOne = kTwo;  // rebinding between unbound iterators is harmless
}

TEST(List, AddSortedPlacesEqualBeforeItsEquals)
{
    struct Case { int iKey; std::vector<int> kKeys; size_t uiNewAt; };
    // Each case inserts a tag-1 item into keys {1,3,3,5}; the new item lands before the first
    // existing element whose key is not smaller, so key 3 goes to index 1 ahead of both 3s and key
    // 4 to index 3 ahead of 5.
    const Case akCases[] = {
        {3, {1, 3, 3, 3, 5}, 1},
        {6, {1, 3, 3, 5, 6}, 4},
        {0, {0, 1, 3, 3, 5}, 0},
        {1, {1, 1, 3, 3, 5}, 0},
        {5, {1, 3, 3, 5, 5}, 3},
        {4, {1, 3, 3, 4, 5}, 3},
    };
    for (const Case& k : akCases)
    {
        uB_TListDoubleLinked<Item> l;
        for (int iKey : {1, 3, 3, 5})
            l.AddAtEnd(Item{iKey, 0});
        l.AddSorted(Item{k.iKey, 1});
        std::vector<int> kKeys;
        // 99 stays if the tagged item never shows up, which fails the index check.
        size_t uiNewAt = 99;
        size_t i = 0;
        for (uB_TIterator<Item> it = l.GetBegin(); it.IsValid(); ++it, ++i)
        {
            kKeys.push_back((*it).iKey);
            if ((*it).iTag == 1)
                uiNewAt = i;
        }
        EXPECT_EQ(kKeys, k.kKeys) << k.iKey;
        EXPECT_EQ(uiNewAt, k.uiNewAt) << k.iKey;
    }
    uB_TListDoubleLinked<Item> kEmpty;
    // On an empty list AddSorted simply adds the one item.
    kEmpty.AddSorted(Item{2, 0});
    EXPECT_EQ(kEmpty.GetQuantity(), 1u);
}

TEST(List, MergeSortIsStable)
{
    // A fixed seed keeps the input the same on every run.
    std::mt19937 kRng(7);
    for (size_t n : {2u, 3u, 7u, 64u, 257u})
    {
        std::vector<Item> kItems;
        // Keys lie in 0..4, so equal keys are frequent; the tag is the input index, which a stable
        // sort must keep ascending within each key.
        for (size_t i = 0; i < n; ++i)
            kItems.push_back(Item{static_cast<int>(kRng() % 5), static_cast<int>(i)});
        for (bool bOwnComp : {false, true})
        {
            uB_TListDoubleLinked<Item> l;
            for (const Item& k : kItems)
                l.AddAtEnd(k);
            // The capture-less lambda converts to a plain function pointer; the loop tries both
            // the default ordering, passed as nullptr, and this less-than comparator.
            bool (*pComp)(Item, Item) = [](Item a, Item b) { return a.iKey < b.iKey; };
            // Sort(false, ...) is the variant whose stability is checked; std::stable_sort on the
            // same input gives the reference order.
            l.Sort(false, bOwnComp ? pComp : nullptr);
            std::vector<Item> kExpected = kItems;
            std::stable_sort(kExpected.begin(), kExpected.end(), [](const Item& a, const Item& b) { return a.iKey < b.iKey; });
            std::vector<std::pair<int, int>> kGot;
            std::vector<std::pair<int, int>> kWant;
            for (uB_TIterator<Item> it = l.GetBegin(); it.IsValid(); ++it)
                kGot.push_back({(*it).iKey, (*it).iTag});
            for (const Item& k : kExpected)
                kWant.push_back({k.iKey, k.iTag});
            EXPECT_EQ(kGot, kWant) << n;
            // Back links follow the new order.
            std::vector<int> kBack;
            for (uB_TIterator<Item> it = l.GetEnd(); it.IsValid(); --it)
                kBack.push_back((*it).iTag);
            std::reverse(kBack.begin(), kBack.end());
            ASSERT_EQ(kBack.size(), kWant.size());
            for (size_t i = 0; i < kBack.size(); ++i)
                EXPECT_EQ(kBack[i], kWant[i].second);
        }
    }
}

TEST(List, QuickSortOrders)
{
    std::mt19937 kRng(11);
    for (size_t n : {2u, 5u, 100u, 1000u})
    {
        std::vector<int> kValues;
        // Values lie in -25..24, giving many duplicates; only the order is checked, not stability.
        for (size_t i = 0; i < n; ++i)
            kValues.push_back(static_cast<int>(kRng() % 50) - 25);
        IntList l;
        Fill(l, kValues);
        l.Sort(true, nullptr);
        std::sort(kValues.begin(), kValues.end());
        EXPECT_EQ(Contents(l), kValues) << n;
        // A greater-than comparator yields descending order, which matches the ascending reference
        // reversed.
        l.Sort(true, [](int a, int b) { return a > b; });
        std::reverse(kValues.begin(), kValues.end());
        EXPECT_EQ(Contents(l), kValues) << n;
    }
}

TEST(List, SortOfOneElementKeepsIterators)
{
    IntList l;
    Fill(l, {4});
    uB_TSafeIterator<int> it = l.GetBeginSafe();
    // With one element the sort leaves the iterator on its node, unlike the five-element case in
    // the walk test where Sort killed the position.
    l.Sort(false, nullptr);
    ASSERT_TRUE(it.IsValid());
    EXPECT_EQ(*it, 4);
}

TEST(List, RemoveTakesOnlyTheFirstEqual)
{
    uB_TListDoubleLinked<Item> l;
    l.AddAtEnd(Item{1, 0});
    l.AddAtEnd(Item{2, 1});
    l.AddAtEnd(Item{2, 2});
    // Remove compares by operator==, so only iKey counts: the first item with key 2 (tag 1) goes,
    // tag 9 of the argument plays no part, and the tag-2 item stays last.
    EXPECT_TRUE(l.Remove(Item{2, 9}));
    ASSERT_EQ(l.GetQuantity(), 2u);
    EXPECT_EQ((*l.GetEnd()).iTag, 2);
    EXPECT_FALSE(l.Remove(Item{7, 0}));
    EXPECT_EQ(l.GetQuantity(), 2u);
}

TEST(List, FrontEndAndUniqueOperations)
{
    IntList l;
    int v = 42;
    EXPECT_FALSE(l.RemoveFront(v));
    EXPECT_FALSE(l.RemoveEnd(v));
    // A failing RemoveFront or RemoveEnd leaves the out value untouched.
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_TRUE(l.Empty());
    EXPECT_TRUE(l.AddUnique(2));
    EXPECT_FALSE(l.AddUnique(2));
    EXPECT_TRUE(l.AddUniqueAtEnd(3));
    EXPECT_FALSE(l.AddUniqueAtEnd(3));
    // Add inserts at the front, so 1 goes ahead of 2.
    l.Add(1);
    EXPECT_EQ(Contents(l), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(l.Contains(3));
    EXPECT_FALSE(l.Contains(4));
    EXPECT_TRUE(l.RemoveEnd(v));
    EXPECT_EQ(v, 3);
    EXPECT_TRUE(l.RemoveFront(v));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(Contents(l), (std::vector<int>{2}));
    EXPECT_TRUE(l.RemoveEnd(v));
    EXPECT_TRUE(l.Empty());
    EXPECT_FALSE(l.GetBegin().IsValid());
    EXPECT_FALSE(l.GetEnd().IsValid());

    // Insertion next to an iterator without a node goes to the ends.
    uB_TIterator<int> kNone;
    l.AddBefore(5, kNone);
    l.AddAfter(6, kNone);
    // Trace: 5 goes into the empty list, 6 is appended after it, 4 is put at the front, giving
    // {4,5,6}.
    l.AddBefore(4, kNone);
    EXPECT_EQ(Contents(l), (std::vector<int>{4, 5, 6}));
    uB_TIterator<int> kLast = l.GetEnd();
    l.AddAfter(7, kLast);
    uB_TIterator<int> kFirst = l.GetBegin();
    l.AddBefore(3, kFirst);
    EXPECT_EQ(Contents(l), (std::vector<int>{3, 4, 5, 6, 7}));
    // A Swap that involves an iterator without a node returns false and leaves the list as it was.
    EXPECT_FALSE(l.Swap(kNone, kFirst));
    EXPECT_EQ(Contents(l), (std::vector<int>{3, 4, 5, 6, 7}));
}

TEST(List, PlainIteratorAndCursor)
{
    IntList l;
    int v = 0;
    EXPECT_FALSE(l.GetFirst(v));
    EXPECT_FALSE(l.GetNext(v));
    Fill(l, {10, 20, 30});
    EXPECT_EQ(*l.GetAt(2), 30);
    EXPECT_FALSE(l.GetAt(3).IsValid());
    EXPECT_TRUE(l.GetFind(20) == l.GetAt(1));
    EXPECT_FALSE(l.GetFind(25).IsValid());
    uB_TIterator<int> it = l.GetBegin();
    // Post-increment returns a copy at the old node and moves the original on.
    uB_TIterator<int> kOld = it++;
    EXPECT_EQ(*kOld, 10);
    EXPECT_EQ(*it, 20);
    uB_TIterator<int> kNone;
    // Stepping an iterator without a node in either direction keeps it outside any list.
    ++kNone;
    --kNone;
    EXPECT_FALSE(kNone.IsInsideList());
    EXPECT_THROW(*kNone, int);

    std::vector<int> kSeen;
    // GetFirst and GetNext keep a cursor in the list and return false once it runs past the last
    // node.
    for (bool b = l.GetFirst(v); b; b = l.GetNext(v))
        kSeen.push_back(v);
    EXPECT_EQ(kSeen, (std::vector<int>{10, 20, 30}));
    // A removal under the cursor must not leave it on freed memory.
    ASSERT_TRUE(l.GetFirst(v));
    // The cursor is on 10; removing 20 next to it must let GetNext go straight to 30.
    l.Remove(20);
    ASSERT_TRUE(l.GetNext(v));
    EXPECT_EQ(v, 30);
}

TEST(List, CopyAndAssignment)
{
    IntList a;
    Fill(a, {1, 2, 3});
    IntList b(a);
    // The copy has its own nodes, so removing from b leaves a intact, and it carries no registered
    // iterators.
    b.Remove(2);
    EXPECT_EQ(Contents(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 3}));
    EXPECT_EQ(b.GetRegisteredIteratorCount(), 0u);

    uB_TSafeIterator<int> it = b.GetAtSafe(1);
    b = a;
    // Assignment kills the iterator; the refill then hands it the first node, as to any
    // killed iterator of a list that was empty.
    ASSERT_TRUE(it.IsValid());
    EXPECT_EQ(*it, 1);
    ++it;
    EXPECT_EQ(*it, 2);
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 2, 3}));
    IntList& rkSelf = b;
    // Self-assignment must leave the contents unchanged.
    b = rkSelf;
    EXPECT_EQ(Contents(b), (std::vector<int>{1, 2, 3}));
}

TEST(List, NodesAreFreed)
{
    // Memory in use before the scope is compared with after it: sorting, removal, reversal,
    // copying and the registered iterator must all give back what they took.
    const size_t uiBefore = uB_GetUsedMemory();
    {
        IntList l;
        Fill(l, {5, 4, 3, 2, 1});
        uB_TSafeIterator<int> it = l.GetBeginSafe();
        l.Sort(false, nullptr);
        l.Sort(true, nullptr);
        l.Remove(3);
        int v;
        l.RemoveFront(v);
        l.ReverseOrder();
        IntList kCopy(l);
    }
    EXPECT_EQ(uB_GetUsedMemory(), uiBefore);
}
