// The allocation tracker against plain malloc and free: one release of a random live block and one allocation per
// iteration, with 1,000, 10,000 and 100,000 blocks live.
#include "Wexholt.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace
{
// The slots released in turn: a fixed random order, the same for the tracker and for malloc.
std::vector<size_t> ReleaseOrder(size_t tLive)
{
    // The identity sequence is shuffled with a fixed seed, so each run and both benchmarks release
    // the slots in the same order.
    std::vector<size_t> k(tLive);
    for (size_t i = 0; i < tLive; ++i)
        k[i] = i;
    std::mt19937 kRandom(1234);
    std::shuffle(k.begin(), k.end(), kRandom);
    return k;
}

void BM_TrackerReleaseAndAllocate(benchmark::State& state)
{
    const size_t tLive = static_cast<size_t>(state.range(0));
    CWexholt kTracker(false);
    std::vector<void*> kBlocks(tLive);
    for (size_t i = 0; i < tLive; ++i)
        kBlocks[i] = kTracker.MemAlloc(16 + i % 64, "bench.cpp", 1, "Fn", "TARVELO_malloc", false);
    const std::vector<size_t> kOrder = ReleaseOrder(tLive);
    size_t tNext = 0;
    for (auto _ : state)
    {
        const size_t t = kOrder[tNext];
        // After the last entry the index wraps to 0, so the release order repeats every tLive
        // iterations.
        tNext = tNext + 1 == tLive ? 0 : tNext + 1;
        // Freeing before allocating keeps exactly tLive blocks live at the end of every iteration.
        kTracker.FreeMem(kBlocks[t], "bench.cpp", 2, "Fn", "TARVELO_free", false);
        kBlocks[t] = kTracker.MemAlloc(16 + t % 64, "bench.cpp", 3, "Fn", "TARVELO_malloc", false);
        benchmark::DoNotOptimize(kBlocks[t]);
    }
    // All blocks are released after timing, outside the measured loop.
    for (void* p : kBlocks)
        kTracker.FreeMem(p, "bench.cpp", 4, "Fn", "TARVELO_free", false);
    // One release and one allocation count as two items per iteration.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2);
}

void BM_MallocReleaseAndAllocate(benchmark::State& state)
{
    const size_t tLive = static_cast<size_t>(state.range(0));
    std::vector<void*> kBlocks(tLive);
    for (size_t i = 0; i < tLive; ++i)
        kBlocks[i] = std::malloc(16 + i % 64);
    const std::vector<size_t> kOrder = ReleaseOrder(tLive);
    size_t tNext = 0;
    for (auto _ : state)
    {
        const size_t t = kOrder[tNext];
        tNext = tNext + 1 == tLive ? 0 : tNext + 1;
        std::free(kBlocks[t]);
        kBlocks[t] = std::malloc(16 + t % 64);
        benchmark::DoNotOptimize(kBlocks[t]);
    }
    for (void* p : kBlocks)
        std::free(p);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 2);
}
}  // namespace

BENCHMARK(BM_TrackerReleaseAndAllocate)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_MallocReleaseAndAllocate)->Arg(1000)->Arg(10000)->Arg(100000);
