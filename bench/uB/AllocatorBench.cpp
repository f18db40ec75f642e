// Counting allocator (global operators) against plain glibc malloc/free, 16 to 256 bytes.
#include "uB_Platform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_CountingNewDelete(benchmark::State& state)
{
    // Range(16, 256) with multiplier 2 runs the sizes 16, 32, 64, 128 and 256.
    const size_t tSize = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        char* p = new char[tSize];
        // DoNotOptimize keeps the pointer observed, so the allocation and its release are not
        // dropped as unused.
        benchmark::DoNotOptimize(p);
        delete[] p;
    }
}
BENCHMARK(BM_CountingNewDelete)->RangeMultiplier(2)->Range(16, 256);

static void BM_GlibcMallocFree(benchmark::State& state)
{
    const size_t tSize = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        void* p = std::malloc(tSize);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_GlibcMallocFree)->RangeMultiplier(2)->Range(16, 256);
