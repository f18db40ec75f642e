// Tests of the uB platform functions: allocator statistics, clock conversions, waits, trig tables.
#include "uB_Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>

namespace
{
// Keeps the compiler from eliding a new/delete pair it can see through.
template <class T>
T* Escape(T* p)
{
    // The empty asm takes p as an input operand and clobbers memory, so the optimizer must assume
    // the pointer is used and the memory behind it may change. A new paired with its delete can
    // then not be folded away, and the allocation counters really see both calls.
    asm volatile("" : : "g"(p) : "memory");
    return p;
}

// Returns the time since kStart in milliseconds as a double, so sub-millisecond parts survive.
// steady_clock cannot jump backwards, so the difference is never negative.
double ElapsedMs(std::chrono::steady_clock::time_point kStart)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
}
}  // namespace

TEST(Allocator, AllocateAndFreeLeavesUsageUnchanged)
{
    // The counters are snapshotted first and every later check is relative to them, because
    // earlier tests or gtest itself may already hold blocks.
    const size_t tUsed = uB_GetUsedMemory();
    const size_t tBlocks = uB_GetNumAllocs();
    void* p = uB_Malloc(100);
    ASSERT_NE(p, nullptr);
    // Only "at least 100 more" is required, so any per-block overhead included in the used-memory
    // figure does not fail the check, while the block count must rise by exactly one.
    EXPECT_GE(uB_GetUsedMemory(), tUsed + 100);
    EXPECT_EQ(uB_GetNumAllocs(), tBlocks + 1);
    uB_Free(p);
    EXPECT_EQ(uB_GetUsedMemory(), tUsed);
    EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
    // Max and largest block are high-water marks that survive the free. After a 100-byte block
    // both are at least 100, even though usage is back at its starting value.
    EXPECT_GE(uB_GetUsedMemoryMax(), 100u);
    EXPECT_GE(uB_GetUsedMemoryLargestBlock(), 100u);
}

TEST(Allocator, FreeNullChangesNothing)
{
    const size_t tUsed = uB_GetUsedMemory();
    const size_t tBlocks = uB_GetNumAllocs();
    // Freeing null must leave both the byte count and the block count untouched, like
    // free(nullptr).
    uB_Free(nullptr);
    EXPECT_EQ(uB_GetUsedMemory(), tUsed);
    EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
}

TEST(Allocator, ClearMaxAndLargestBlock)
{
    // A 5000-byte block pushes the largest-block mark to at least 5000, so the clears below have
    // something real to reset.
    void* p = uB_Malloc(5000);
    uB_Free(p);
    EXPECT_GE(uB_GetUsedMemoryLargestBlock(), 5000u);
    uB_ClearUsedMemoryLargestBlock();
    uB_ClearUsedMemoryMax();
    EXPECT_EQ(uB_GetUsedMemoryLargestBlock(), 0u);
    EXPECT_EQ(uB_GetUsedMemoryMax(), 0u);
    // After both clears the marks start again from 0. The next allocation of 64 bytes becomes the
    // largest block exactly.
    p = uB_Malloc(64);
    EXPECT_EQ(uB_GetUsedMemoryLargestBlock(), 64u);
    // Max was cleared and the only growth since is this block, so the high-water mark equals the
    // present usage.
    EXPECT_EQ(uB_GetUsedMemoryMax(), uB_GetUsedMemory());
    uB_Free(p);
}

TEST(Allocator, FreeMemoryIsDeclaredMinusUsed)
{
    // The declared total is process-wide state, so it is saved here and restored at the end for
    // the tests that follow.
    const size_t tBefore = uB_GetAvailableMemory();
    // Declaring the used amount plus 1000 must give exactly 1000 free, which shows that free
    // memory is computed as declared minus used.
    uB_SetAvailableMemory(uB_GetUsedMemory() + 1000);
    EXPECT_EQ(uB_GetFreeMemory(), 1000u);
    uB_SetAvailableMemory(0);
    // The check runs only when something is in use, since 0 - 0 is plainly 0. For example, with
    // 200 bytes used the unsigned result is SIZE_MAX - 199.
    if (uB_GetUsedMemory() > 0)
    {
        EXPECT_EQ(uB_GetFreeMemory(), static_cast<size_t>(0) - uB_GetUsedMemory());  // wraps by design
    }
    uB_SetAvailableMemory(tBefore);
}

TEST(Allocator, ReallocKeepsContentsAndCounts)
{
    // Bytes 1 to 10 are written so the contents can be compared byte by byte after each resize.
    unsigned char* p = static_cast<unsigned char*>(uB_Malloc(10));
    for (int i = 0; i < 10; ++i)
        p[i] = static_cast<unsigned char>(i + 1);
    const size_t tBlocks = uB_GetNumAllocs();
    unsigned char* pGrown = static_cast<unsigned char*>(uB_Realloc(p, 20));
    ASSERT_NE(pGrown, nullptr);
    // A realloc replaces one block with another, so the number of live blocks stays the same.
    EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pGrown[i], i + 1);
    unsigned char* pShrunk = static_cast<unsigned char*>(uB_Realloc(pGrown, 4));
    ASSERT_NE(pShrunk, nullptr);
    // Shrinking to 4 bytes must keep the first four values, 1 to 4.
    EXPECT_EQ(0, std::memcmp(pShrunk, "\x01\x02\x03\x04", 4));
    uB_Free(pShrunk);

    void* pFresh = uB_Realloc(nullptr, 8);  // behaves as uB_Malloc
    EXPECT_NE(pFresh, nullptr);
    uB_Free(pFresh);
}

TEST(Allocator, FailedReallocKeepsOldBlock)
{
    // The 16 bytes hold 15 characters plus the terminator that EXPECT_STREQ below relies on.
    char* p = static_cast<char*>(uB_Malloc(16));
    std::memcpy(p, "keep me intact!", 16);
    const size_t tUsed = uB_GetUsedMemory();
    // A request no allocator can satisfy: the old block must survive untouched.
    void* pNew = uB_Realloc(p, static_cast<size_t>(-1) / 2);
    // After a failed realloc the old pointer must still be valid. Its text and the used-memory
    // count must both be as before, showing that no partial accounting took place.
    EXPECT_EQ(pNew, nullptr);
    EXPECT_STREQ(p, "keep me intact!");
    EXPECT_EQ(uB_GetUsedMemory(), tUsed);
    uB_Free(p);
}

TEST(Allocator, CallocZeroesAndRefusesOverflow)
{
    // 7 × 9 = 63 bytes, and every one of them must read zero.
    unsigned char* p = static_cast<unsigned char*>(uB_Calloc(7, 9));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 63; ++i)
        EXPECT_EQ(p[i], 0);
    uB_Free(p);
    const size_t tBlocks = uB_GetNumAllocs();
    // On a 64-bit size_t the product 2^33 × 2^33 = 2^66 wraps to 0. uB_Calloc must therefore
    // refuse the request and return null. The unchanged block count shows it did not allocate the
    // wrapped size instead.
    EXPECT_EQ(uB_Calloc(static_cast<size_t>(1) << 33, static_cast<size_t>(1) << 33), nullptr);
    EXPECT_EQ(uB_GetNumAllocs(), tBlocks);
}

TEST(AllocationOperators, NewAndDeleteAreCounted)
{
    // The global new and delete are expected to go through the counted allocator: one scalar and
    // one array allocation add two blocks.
    const size_t tBlocks = uB_GetNumAllocs();
    int* pi = Escape(new int(5));
    char* ac = Escape(new char[33]);
    // Both counts are read before any EXPECT runs, so allocations made by gtest while reporting
    // cannot skew them.
    const size_t tDuring = uB_GetNumAllocs();
    delete Escape(pi);
    delete[] Escape(ac);
    const size_t tAfter = uB_GetNumAllocs();
    EXPECT_EQ(tDuring, tBlocks + 2);
    EXPECT_EQ(tAfter, tBlocks);
}

TEST(AllocationOperators, ExhaustionThrowsOrReturnsNullForNothrow)
{
    // SIZE_MAX / 4 bytes cannot be satisfied. The throwing form must raise std::bad_alloc and the
    // nothrow form must return null. The delete[] runs only if new unexpectedly succeeds.
    const size_t tHuge = static_cast<size_t>(-1) / 4;
    volatile size_t tSize = tHuge;  // not a constant the compiler could reason about
    EXPECT_THROW(delete[] Escape(new char[tSize]), std::bad_alloc);
    char* ac = Escape(new (std::nothrow) char[tSize]);
    EXPECT_EQ(ac, nullptr);
}

TEST(Clock, ConversionsOfHalves)
{
    // Each case splits a microsecond count into its high and low 32-bit halves, with the
    // milliseconds expected from uB_GetMS and the value expected from uB_GetMicroSec.
    struct Case { uB_UInt uiHigh, uiLow, uiMs, uiMicro; };
    const Case akCases[] = {
        {0, 0, 0, 0},
        {1, 5, 4294967, 5},        // 2^32 + 5 us: ms from the float factor, micro is the low half
        {0, 1000, 1, 1000},
        {0, 999, 0, 999},
        {0, 123456789, 123456, 123456789},
    };
    for (const Case& k : akCases)
    {
        const uB_Time64 t(k.uiHigh, k.uiLow);
        EXPECT_EQ(uB_GetMicroSec(t), k.uiMicro) << k.uiHigh << ":" << k.uiLow;
        // The milliseconds are the full 64-bit count times the float constant 0.001f widened to
        // double, then truncated. For 123456789 that is about 123456.795, giving 123456. For 999
        // it is just under 1, giving 0. For 2^32 + 5 it is about 4294967.505, giving 4294967.
        const double dExpected = (k.uiHigh * 4294967296.0 + k.uiLow) * static_cast<double>(0.001f);
        EXPECT_EQ(uB_GetMS(t), static_cast<uB_UInt>(static_cast<unsigned long long>(dExpected)));
        // The table's own values must agree with that formula as well.
        EXPECT_EQ(uB_GetMS(t), k.uiMs);
    }
}

TEST(Clock, TicksAreMonotonicMicroseconds)
{
    const uB_Time64 t0 = uB_GetTicks64();
    const auto kStart = std::chrono::steady_clock::now();
    uB_Wait(25, 0);
    const uB_Time64 t1 = uB_GetTicks64();
    const double dMs = ElapsedMs(kStart);
    // Ticks are microseconds, so the 64-bit difference divided by 1000 is in milliseconds. The 5
    // ms slack covers the tick readings and steady-clock readings not being taken at the same
    // instants.
    const double dTickMs = (t1 - t0).toDouble() / 1000.0;
    EXPECT_GE(t1.Value(), t0.Value());
    EXPECT_NEAR(dTickMs, dMs, 5.0);
}

TEST(Time64, Arithmetic)
{
    // 0xFFFFFFFF + 1 carries from the low half into the high half, giving (1, 0), and the
    // subtraction below must borrow back.
    const uB_Time64 a(0, 0xFFFFFFFFu);
    const uB_Time64 b(0, 1);
    EXPECT_EQ(a + b, uB_Time64(1, 0));
    EXPECT_EQ(uB_Time64(1, 0) - b, a);
    EXPECT_NE(a, b);
    // fromMS scales by 1000 into microseconds: 5000 ms is 5,000,000 in the low half.
    EXPECT_EQ(uB_Time64::fromMS(5000), uB_Time64(0, 5000000));
    EXPECT_DOUBLE_EQ(uB_Time64(2, 3).toDouble(), 2 * 4294967296.0 + 3);
}

TEST(Wait, SleepsFiveMillisecondsLessAboveFive)
{
    struct Case { uB_UInt uiMs; double dExpected; };
    // Requested and expected durations. Up to 5 ms a wait lasts as asked. Above 5 it lasts 5 ms
    // less, so 6 gives 1 and 40 gives 35. A request of 0 does not wait.
    const Case akCases[] = {{5, 5}, {6, 1}, {10, 5}, {40, 35}, {0, 0}};
    for (const Case& k : akCases)
    {
        // Every wait must last at least its time; the shortest of three bounds it from above, as
        // a loaded machine only ever makes a wait longer.
        double dShortest = 1e9;
        for (int i = 0; i < 3; ++i)
        {
            const auto kStart = std::chrono::steady_clock::now();
            EXPECT_TRUE(uB_Wait(k.uiMs, 0));
            const double dMs = ElapsedMs(kStart);
            // The 0.05 ms below the expected time only absorbs clock granularity. A real shortfall
            // still fails the check.
            EXPECT_GE(dMs, k.dExpected - 0.05) << k.uiMs;
            dShortest = std::min(dShortest, dMs);
        }
        EXPECT_LT(dShortest, k.dExpected + 20.0) << k.uiMs;
    }
}

TEST(Wait, BusyWaitReachesTarget)
{
    const auto kStart = std::chrono::steady_clock::now();
    // With a second argument of 1 the 3 ms wait must still return true and last at least 2 ms.
    EXPECT_TRUE(uB_Wait(3, 1));
    EXPECT_GE(ElapsedMs(kStart), 2.0);
}

TEST(FixedTrig, TableValues)
{
    // The tables hold 16.16 fixed point, where 65536 is 1.0, over 8192 steps per turn: index 2048
    // is a quarter turn, 4096 a half and 6144 three quarters. Index 1 shows truncation: 65536 ×
    // sin(2π/8192) ≈ 50.3 gives 50, and 65536 × cos(2π/8192) ≈ 65535.98 gives 65535.
    EXPECT_EQ(s_STable[2048], 65536);
    EXPECT_EQ(s_CTable[0], 65536);
    EXPECT_EQ(s_CTable[2048], 0);
    EXPECT_EQ(s_STable[1], 50);
    EXPECT_EQ(s_CTable[1], 65535);
    EXPECT_EQ(s_STable[6144], -65536);
    EXPECT_EQ(s_CTable[4096], -65536);
}

TEST(FixedTrig, LookupByFixedRadians)
{
    struct Case { uB_Fixed fixRad; uB_Fixed fixSin; uB_Fixed fixCos; };
    // The rows fit an index of fixRad × 8192 / 411480, truncated toward zero and wrapped into 0 to
    // 8191. For example, 102870 gives 2048, -50 gives -0.995 and so 0, and -100 gives -1.99, so
    // -1, which wraps to 8191.
    const Case akCases[] = {
        {0, 0, 65536},
        {102870, 65536, 0},          // a quarter of the 411480 turn
        {-50, 0, 65536},             // truncation toward zero gives index 0
        {-100, s_STable[8191], s_CTable[8191]},
        {411480, 0, 65536},          // one full turn wraps
        {205740, s_STable[4096], s_CTable[4096]},
    };
    uB_MathInitTable();
    for (const Case& k : akCases)
    {
        EXPECT_EQ(uB_FixSin_Table(k.fixRad), k.fixSin) << k.fixRad;
        EXPECT_EQ(uB_FixCos_Table(k.fixRad), k.fixCos) << k.fixRad;
    }
}

TEST(Atomic, IncrementDecrement)
{
    volatile int i = 1;
    // increment's effect is checked through the variable, while decrement must return the new
    // value: 2 to 1, then 1 to 0.
    uB_Atomic_gcc::increment(&i);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(uB_Atomic_gcc::decrement(&i), 1);
    EXPECT_EQ(uB_Atomic_gcc::decrement(&i), 0);
}
