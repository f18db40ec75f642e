// Linux implementation of the uB platform functions: allocator statistics, console, clock, wait.
#include "uB_Platform.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <unistd.h>

namespace
{
// Statistics only: relaxed atomics keep them race-free without ordering cost.
std::atomic<size_t> tUsedMemory{0};
// Highest value tUsedMemory has reached since start or since the last uB_ClearUsedMemoryMax.
std::atomic<size_t> tUsedMemoryMax{0};
// Largest requested size seen, not the usable size counted in tUsedMemory.
std::atomic<size_t> tUsedMemoryLargestBlock{0};
// Set only by uB_SetAvailableMemory; nothing here checks allocations against it.
std::atomic<size_t> tAvailableBytes{0};
// Live blocks: raised by each successful uB_Malloc and lowered by each uB_Free of a non-null
// block.
std::atomic<size_t> tNumAllocs{0};

// The size counted for a block is libc's usable size, so that uB_Free can subtract exactly
// what uB_Malloc added without a header in front of the block.
void CountAlloc(void* pBlock, size_t tRequested)
{
    const size_t tCounted = malloc_usable_size(pBlock);
    const size_t tNow = tUsedMemory.fetch_add(tCounted, std::memory_order_relaxed) + tCounted;
    // Compare-exchange loop: on failure tMax reloads the current maximum, and the loop ends once
    // the stored maximum is at least tNow.
    size_t tMax = tUsedMemoryMax.load(std::memory_order_relaxed);
    while (tNow > tMax && !tUsedMemoryMax.compare_exchange_weak(tMax, tNow, std::memory_order_relaxed))
    {
    }
    size_t tLargest = tUsedMemoryLargestBlock.load(std::memory_order_relaxed);
    while (tLargest < tRequested &&
           !tUsedMemoryLargestBlock.compare_exchange_weak(tLargest, tRequested, std::memory_order_relaxed))
    {
    }
    tNumAllocs.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// A failed allocation leaves every counter unchanged.
void* uB_Malloc(size_t tSize)
{
    void* pBlock = std::malloc(tSize);
    if (pBlock != nullptr)
        CountAlloc(pBlock, tSize);
    return pBlock;
}

// Only blocks from uB_Malloc, uB_Calloc or uB_Realloc keep the counters balanced, because the size
// subtracted is looked up from libc, not stored here.
void uB_Free(void* pkData)
{
    if (pkData == nullptr)
        return;
    tUsedMemory.fetch_sub(malloc_usable_size(pkData), std::memory_order_relaxed);
    tNumAllocs.fetch_sub(1, std::memory_order_relaxed);
    std::free(pkData);
}

// Always moves the data to a fresh block instead of calling realloc, so both blocks pass through
// the counting functions. Example: growing a block of usable size 24 to 100 bytes copies 24 bytes.
void* uB_Realloc(void* pData, size_t tSize)
{
    if (pData == nullptr)
        return uB_Malloc(tSize);
    void* pNew = uB_Malloc(tSize);
    if (pNew == nullptr)
        return nullptr;  // the old block stays valid
    const size_t tOld = malloc_usable_size(pData);
    std::memcpy(pNew, pData, tOld < tSize ? tOld : tSize);
    uB_Free(pData);
    return pNew;
}

void* uB_Calloc(size_t n, size_t tSize)
{
    // Refuses a product that would overflow size_t; example on 64-bit: n 2^62 and tSize 8 exceeds
    // the maximum divided by 8, so null comes back without allocating.
    if (tSize != 0 && n > static_cast<size_t>(-1) / tSize)
        return nullptr;
    void* pBlock = uB_Malloc(n * tSize);
    if (pBlock != nullptr)
        std::memset(pBlock, 0, n * tSize);
    return pBlock;
}

void* uB_Memcpy(void* pDest, const void* pSrc, size_t tCount) { return std::memcpy(pDest, pSrc, tCount); }
void* uB_Memmove(void* pDest, const void* pSrc, size_t tCount) { return std::memmove(pDest, pSrc, tCount); }
void* uB_Memset(void* pDest, int iC, size_t tCount) { return std::memset(pDest, iC, tCount); }

void uB_SetAvailableMemory(const size_t& tAvailable) { tAvailableBytes.store(tAvailable, std::memory_order_relaxed); }
size_t uB_GetAvailableMemory() { return tAvailableBytes.load(std::memory_order_relaxed); }
size_t uB_GetUsedMemory() { return tUsedMemory.load(std::memory_order_relaxed); }
size_t uB_GetUsedMemoryMax() { return tUsedMemoryMax.load(std::memory_order_relaxed); }
size_t uB_GetUsedMemoryLargestBlock() { return tUsedMemoryLargestBlock.load(std::memory_order_relaxed); }
size_t uB_GetNumAllocs() { return tNumAllocs.load(std::memory_order_relaxed); }
size_t uB_GetFreeMemory() { return uB_GetAvailableMemory() - uB_GetUsedMemory(); }  // wraps when over
void uB_ClearUsedMemoryMax() { tUsedMemoryMax.store(0, std::memory_order_relaxed); }
void uB_ClearUsedMemoryLargestBlock() { tUsedMemoryLargestBlock.store(0, std::memory_order_relaxed); }

void uB_PlatformStringOut(const char* acMessage)
{
    if (acMessage == nullptr)
        return;
    size_t tLeft = std::strlen(acMessage);
    while (tLeft > 0)
    {
        // write may take only part of the text or be interrupted; the loop resumes after the bytes
        // written, retries on EINTR and stops on any other error.
        const ssize_t tWritten = ::write(STDOUT_FILENO, acMessage, tLeft);
        if (tWritten < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        acMessage += tWritten;
        tLeft -= static_cast<size_t>(tWritten);
    }
}

void uB_PlatformCharOut(char c)
{
    // Retries only on EINTR; on any other failure the character is dropped.
    while (::write(STDOUT_FILENO, &c, 1) < 0 && errno == EINTR)
    {
    }
}

uB_Time64 uB_GetTicks64()
{
    timespec kNow;
    clock_gettime(CLOCK_MONOTONIC, &kNow);
    // Monotonic time in microseconds, split into high and low 32-bit words for uB_Time64.
    const unsigned long long ullMicro =
        static_cast<unsigned long long>(kNow.tv_sec) * 1000000ULL + static_cast<unsigned long long>(kNow.tv_nsec) / 1000ULL;
    return uB_Time64(static_cast<uB_UInt>(ullMicro >> 32), static_cast<uB_UInt>(ullMicro & 0xFFFFFFFFULL));
}

uB_UInt uB_GetMS(uB_Time64 tTime)
{
    // The factor is the single-precision 0.001 widened to double, as the clock always used.
    const double dMs = tTime.toDouble() * static_cast<double>(0.001f);
    // Only the low 32 bits of the millisecond count are kept, so the value wraps.
    return static_cast<uB_UInt>(static_cast<unsigned long long>(dMs) & 0xFFFFFFFFULL);
}

uB_UInt uB_GetMicroSec(uB_Time64 tTime)
{
    return static_cast<uB_UInt>(static_cast<unsigned long long>(tTime.toDouble()) & 0xFFFFFFFFULL);
}

uB_Bool uB_Wait(uB_UInt uimSec, uB_Flag bActive)
{
    if (bActive == 0)
    {
        // The passive wait sleeps 5 ms less than asked when more than 5 ms are asked; example: 20
        // ms sleeps 15 ms.
        const uB_UInt uiSleep = uimSec > 5 ? uimSec - 5 : uimSec;
        timespec kReq;
        kReq.tv_sec = uiSleep / 1000;
        kReq.tv_nsec = static_cast<long>(uiSleep % 1000) * 1000000L;
        timespec kRem;
        // After a signal the remaining time is slept, so interruptions do not shorten the wait.
        while (nanosleep(&kReq, &kRem) != 0 && errno == EINTR)
            kReq = kRem;
    }
    else
    {
        // Busy-waits until the millisecond clock reaches the target.
        const uB_UInt uiTarget = uB_GetMS(uB_GetTicks64()) + uimSec;
        while (uiTarget > uB_GetMS(uB_GetTicks64()))
        {
        }
    }
    return true;
}
