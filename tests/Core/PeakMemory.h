// Test helper: how far the counting allocator's use rose above its level at the start of a call.
#ifndef PEAKMEMORY_H
#define PEAKMEMORY_H

#include "uB_Platform.h"

#include <cstddef>

// The statistics are process-wide: the call should run without other threads allocating.
template <class F>
size_t PeakBytesDuring(F&& fnCall)
{
    const size_t tBase = uB_GetUsedMemory();
    uB_ClearUsedMemoryMax();
    fnCall();
    const size_t tMax = uB_GetUsedMemoryMax();
    return tMax > tBase ? tMax - tBase : 0;
}

#endif
