// Tests of uB_TArray and uB_TArrayStack: resize semantics, growth steps and underflow.
#include "uB_TArray.h"
#include "uB_TArrayStack.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Resizes without copy, dropping earlier contents, then writes the values in order.
void Fill(uB_TArray<int>& a, std::initializer_list<int> values)
{
    a.SetQuantity(static_cast<uB_UInt>(values.size()), false);
    uB_UInt i = 0;
    for (int v : values)
        a[i++] = v;
}

// Copies GetQuantity elements from the buffer start; an empty array gives a null pointer with
// count zero, hence an empty vector.
std::vector<int> Contents(const uB_TArray<int>& a)
{
    return std::vector<int>(a.GetArray(), a.GetArray() + a.GetQuantity());
}
}  // namespace

TEST(TArray, StartsEmpty)
{
    uB_TArray<int> a;
    EXPECT_EQ(a.GetQuantity(), 0u);
    EXPECT_EQ(a.GetArray(), nullptr);
    a.SetQuantity(0, true);
    EXPECT_EQ(a.GetArray(), nullptr);
}

TEST(TArray, SetQuantityCases)
{
    struct Case { const char* pcName; std::initializer_list<int> kStart; uB_UInt uiNew; bool bCopy; std::vector<int> kExpected; };
    // Growing {1,2,3} to 5 with copy keeps the prefix, {1,2,3,0,0}; growing to 4 without copy
    // resets every element, {0,0,0,0}.
    const Case akCases[] = {
        {"same size without copy keeps all", {1, 2, 3}, 3, false, {1, 2, 3}},
        {"grow with copy keeps and defaults", {1, 2, 3}, 5, true, {1, 2, 3, 0, 0}},
        {"shrink with copy keeps prefix", {1, 2, 3}, 2, true, {1, 2}},
        {"grow without copy gives defaults", {1, 2, 3}, 4, false, {0, 0, 0, 0}},
        {"to zero frees", {1, 2, 3}, 0, true, {}},
    };
    for (const Case& k : akCases)
    {
        uB_TArray<int> a;
        Fill(a, k.kStart);
        a.SetQuantity(k.uiNew, k.bCopy);
        EXPECT_EQ(Contents(a), k.kExpected) << k.pcName;
        EXPECT_EQ(a.GetQuantity(), k.kExpected.size()) << k.pcName;
        // A quantity of zero must also release the buffer and leave a null pointer.
        if (k.uiNew == 0)
        {
            EXPECT_EQ(a.GetArray(), nullptr);
        }
    }
}

TEST(TArray, AddElementAppendsOne)
{
    uB_TArray<int> a;
    a.AddElement(7, true);
    EXPECT_EQ(Contents(a), std::vector<int>({7}));
    a.AddElement(8, true);
    a.AddElement(9, true);
    EXPECT_EQ(Contents(a), std::vector<int>({7, 8, 9}));
    a.AddElement(10, false);  // without copy only the new element is set
    EXPECT_EQ(Contents(a), std::vector<int>({0, 0, 0, 10}));
}

TEST(TArray, AssignBufferTakesOwnership)
{
    uB_TArray<int> a;
    Fill(a, {1, 2});
    // The new[] buffer is not freed here; AssignBuffer makes it the array's own storage.
    int* ai = new int[3]{4, 5, 6};
    a.AssignBuffer(ai, 3);
    EXPECT_EQ(a.GetArray(), ai);
    EXPECT_EQ(Contents(a), std::vector<int>({4, 5, 6}));

    uB_TArray<int> b;
    // Passing an array moves its buffer: b gets the elements and a is left with quantity zero and
    // a null pointer.
    b.AssignBuffer(a);
    EXPECT_EQ(Contents(b), std::vector<int>({4, 5, 6}));
    EXPECT_EQ(a.GetQuantity(), 0u);
    EXPECT_EQ(a.GetArray(), nullptr);
}

// Elements that own memory survive a byte-copy resize without a double release.
TEST(TArray, OwningElementsSurviveCopyResize)
{
    uB_TArray<std::shared_ptr<int>> a;
    a.SetQuantity(2, false);
    a[0] = std::make_shared<int>(11);
    a[1] = std::make_shared<int>(22);
    // A use_count of 1 after growing shows each int still has one owner; the new third slot starts
    // as an empty pointer.
    a.SetQuantity(3, true);
    ASSERT_TRUE(a[0] && a[1]);
    EXPECT_EQ(*a[0], 11);
    EXPECT_EQ(*a[1], 22);
    EXPECT_EQ(a[0].use_count(), 1);
    EXPECT_FALSE(a[2]);
}

TEST(TArrayStack, GrowsInStepsOfFiveAndNeverShrinks)
{
    uB_TArrayStack<int> s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetCapacity(), 0u);
    // Capacity grows by five only when a push finds the buffer full: push six raises it to 10,
    // push eleven to 15.
    const uB_UInt auiCapacityAfterPush[] = {5, 5, 5, 5, 5, 10, 10, 10, 10, 10, 15};
    for (int i = 0; i < 11; ++i)
    {
        s.Push(i);
        EXPECT_EQ(s.GetCapacity(), auiCapacityAfterPush[i]) << i;
        EXPECT_EQ(s.Top(), i);
    }
    for (int i = 10; i >= 0; --i)
        EXPECT_EQ(s.Pop(), i);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetCapacity(), 15u);
}

TEST(TArrayStack, PoppedElementReadableUntilNextPush)
{
    uB_TArrayStack<int> s;
    s.Push(1);
    s.Push(2);
    // Pop returns a reference to the vacated slot; the next Push writes that slot, so riPopped
    // then reads 3.
    int& riPopped = s.Pop();
    EXPECT_EQ(riPopped, 2);
    EXPECT_EQ(s.Top(), 1);
    s.Push(3);
    EXPECT_EQ(riPopped, 3);
}

TEST(TArrayStack, UnderflowThrowsAndLeavesStackEmpty)
{
    uB_TArrayStack<int*> s;
    EXPECT_THROW(s.Top(), CGUIStackUnderflowException);
    // Pop later throws CGUIStackUnderflowException, so this check needs that type to be catchable
    // as CGUIException.
    EXPECT_THROW(s.Pop(), CGUIException);
    EXPECT_TRUE(s.IsEmpty());
    // A null pointer is an ordinary element; one push and one pop empty the stack again.
    s.Push(nullptr);
    s.Pop();
    EXPECT_THROW(s.Pop(), CGUIStackUnderflowException);
    EXPECT_TRUE(s.IsEmpty());
}

TEST(TArrayStack, RemoveTakesAnElementOutOfTheMiddleKeepingOrder)
{
    struct Case { std::vector<int> kStart; int iRemove; bool bFound; std::vector<int> kLeft; };
    // Removing 2 from {1,2,3,4} leaves {1,3,4} in order; a miss or an empty stack returns false
    // and changes nothing.
    const Case akCases[] = {
        {{1, 2, 3, 4}, 4, true, {1, 2, 3}},
        {{1, 2, 3, 4}, 2, true, {1, 3, 4}},
        {{1, 2, 3, 4}, 1, true, {2, 3, 4}},
        {{1, 2, 2, 3}, 2, true, {1, 2, 3}},  // the topmost match goes
        {{1, 2, 3}, 9, false, {1, 2, 3}},
        {{}, 1, false, {}},
    };
    for (const Case& k : akCases)
    {
        uB_TArrayStack<int> s;
        for (int i : k.kStart)
            s.Push(i);
        EXPECT_EQ(s.Remove(k.iRemove), k.bFound);
        std::vector<int> kLeft;
        // Pops come top first, so inserting each at the front rebuilds the bottom-to-top order.
        while (!s.IsEmpty())
            kLeft.insert(kLeft.begin(), s.Pop());
        EXPECT_EQ(kLeft, k.kLeft);
    }
}
