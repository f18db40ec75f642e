// Platform functions of the uB library: counting allocator, console output, clock, wait,
// atomic counters and fixed-point sine/cosine tables.
#ifndef UB_PLATFORM_H
#define UB_PLATFORM_H

#include "uB_Types.h"

// Counting allocator. Every block is counted in the process-wide statistics below.
void* uB_Malloc(size_t tSize);
void uB_Free(void* pkData);
// Allocates the new block, copies, then frees the old one; on failure returns null and the
// old block stays valid and unchanged.
void* uB_Realloc(void* pData, size_t tSize);
// Refuses (null) a count and size whose product overflows.
void* uB_Calloc(size_t n, size_t tSize);
void* uB_Memcpy(void* pDest, const void* pSrc, size_t tCount);
void* uB_Memmove(void* pDest, const void* pSrc, size_t tCount);
void* uB_Memset(void* pDest, int iC, size_t tCount);

void uB_SetAvailableMemory(const size_t& tAvailable);
size_t uB_GetAvailableMemory();
size_t uB_GetUsedMemory();
size_t uB_GetUsedMemoryMax();
size_t uB_GetUsedMemoryLargestBlock();
size_t uB_GetNumAllocs();
size_t uB_GetFreeMemory();
void uB_ClearUsedMemoryMax();
void uB_ClearUsedMemoryLargestBlock();

// Console output, unbuffered by the library: text as it is, no line feed added.
void uB_PlatformStringOut(const char* acMessage);
void uB_PlatformCharOut(char c);

// Monotonic clock in microseconds and its conversions.
uB_Time64 uB_GetTicks64();
uB_UInt uB_GetMS(uB_Time64 tTime);
uB_UInt uB_GetMicroSec(uB_Time64 tTime);
// Blocks the calling thread for about uimSec milliseconds; always true.
uB_Bool uB_Wait(uB_UInt uimSec, uB_Flag bActive);

class uB_Atomic_gcc
{
public:
    static void increment(volatile int* piValue) { __atomic_add_fetch(piValue, 1, __ATOMIC_SEQ_CST); }
    static int decrement(volatile int* piValue) { return __atomic_sub_fetch(piValue, 1, __ATOMIC_SEQ_CST); }
};

// Fixed-point trigonometry: one table turn of 8192 steps spans 411480 in 16.16 units.
extern const uB_Fixed s_STable[8192];
extern const uB_Fixed s_CTable[8192];
void uB_MathInitTable();
uB_Fixed uB_FixSin_Table(uB_Fixed fixRad);
uB_Fixed uB_FixCos_Table(uB_Fixed fixRad);

#endif
