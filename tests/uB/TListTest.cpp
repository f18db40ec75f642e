// Tests of uB_TList: front insertion, the internal cursor and removal.
#include "uB_Platform.h"
#include "uB_TList.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Collects the values in cursor order: GetFirst restarts the list's internal cursor and GetNext
// advances it until it returns false, so after a walk the cursor stands past the last element.
std::vector<int> Walk(uB_TList<int>& l)
{
    std::vector<int> kSeen;
    int v = 0;
    for (bool b = l.GetFirst(v); b; b = l.GetNext(v))
        kSeen.push_back(v);
    return kSeen;
}
}  // namespace

TEST(TList, WalksNewestFirst)
{
    uB_TList<int> l;
    int v = 0;
    // On an empty list both cursor calls report false.
    EXPECT_FALSE(l.GetFirst(v));
    EXPECT_FALSE(l.GetNext(v));
    l.Add(1);
    l.Add(2);
    l.Add(3);
    EXPECT_EQ(l.GetQuantity(), 3u);
    // Add inserts at the front, so adding 1, 2 and 3 walks back as 3, 2, 1.
    EXPECT_EQ(Walk(l), (std::vector<int>{3, 2, 1}));
    // Walk left the cursor past the end, so one more GetNext still reports false.
    EXPECT_FALSE(l.GetNext(v));
}

TEST(TList, AddUniqueAndRemove)
{
    // Each case builds 3, 2, 1 with AddUnique, removes iRemove, and expects Remove to return
    // bResult and the walk to give kLeft; the absent value leaves all three.
    struct Case { const char* pcName; int iRemove; bool bResult; std::vector<int> kLeft; };
    const Case akCases[] = {
        {"front", 3, true, {2, 1}},
        {"middle", 2, true, {3, 1}},
        {"back", 1, true, {3, 2}},
        {"absent", 7, false, {3, 2, 1}},
    };
    for (const Case& k : akCases)
    {
        uB_TList<int> l;
        for (int i : {1, 2, 3})
            EXPECT_TRUE(l.AddUnique(i));
        // A value already present is refused, and the count stays at 3.
        EXPECT_FALSE(l.AddUnique(2));
        EXPECT_EQ(l.GetQuantity(), 3u);
        EXPECT_EQ(l.Remove(k.iRemove), k.bResult) << k.pcName;
        EXPECT_EQ(Walk(l), k.kLeft) << k.pcName;
        EXPECT_EQ(l.GetQuantity(), k.kLeft.size()) << k.pcName;
    }
    uB_TList<int> kEmpty;
    EXPECT_FALSE(kEmpty.Remove(1));
}

TEST(TList, RemoveAllFreesEverything)
{
    // The memory count must return to this value once the scope ends, so both RemoveAll and the
    // destructor must free every node.
    const size_t uiBefore = uB_GetUsedMemory();
    {
        uB_TList<int> l;
        l.RemoveAll();
        EXPECT_EQ(l.GetQuantity(), 0u);
        for (int i = 0; i < 100; ++i)
            l.Add(i);
        l.Remove(50);
        int v = 0;
        ASSERT_TRUE(l.GetFirst(v));
        // The cursor stands inside the list here, so RemoveAll must also reset it: the GetNext
        // below reports false.
        l.RemoveAll();
        EXPECT_EQ(l.GetQuantity(), 0u);
        EXPECT_FALSE(l.GetNext(v));
        EXPECT_FALSE(l.GetFirst(v));
        l.Add(1);  // left for the destructor
    }
    EXPECT_EQ(uB_GetUsedMemory(), uiBefore);
}

TEST(TList, RemovingUnderTheCursorKeepsItUsable)
{
    uB_TList<int> l;
    for (int i : {1, 2, 3})
        l.Add(i);
    int v = 0;
    ASSERT_TRUE(l.GetFirst(v));  // 3; the cursor stands on 2
    // Removing the node under the cursor must move the cursor on, so the next GetNext still
    // reaches 1.
    EXPECT_TRUE(l.Remove(2));
    ASSERT_TRUE(l.GetNext(v));
    EXPECT_EQ(v, 1);
}
