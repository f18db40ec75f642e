// Benchmarks of uB_snprintf against glibc snprintf for integers and floats, on the same inputs.
#include "uB_Printf.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace
{
// Must stay a power of two, because the index wraps with & (ciValueCount - 1): 1023 + 1 becomes 0.
const int ciValueCount = 1024;

struct Inputs
{
    int aiInts[ciValueCount];
    double avFloats[ciValueCount];

    // The fixed seed 42 means every run and every benchmark formats the same values.
    Inputs()
    {
        std::mt19937 kRng(42);
        // At most ten digits and a sign, 12 bytes with the terminator, well inside the 64-byte
        // buffer.
        std::uniform_int_distribution<int> kInt(-1000000000, 1000000000);
        // %f prints six decimals, so the longest output is about 14 characters, as in
        // -100000.000000.
        std::uniform_real_distribution<double> kFloat(-100000.0, 100000.0);
        for (int i = 0; i < ciValueCount; ++i)
        {
            aiInts[i] = kInt(kRng);
            avFloats[i] = kFloat(kRng);
        }
    }
};

const Inputs& GetInputs()
{
    // Built once on first use and shared by all four benchmarks.
    static const Inputs kInputs;
    return kInputs;
}

void BM_Printf_Int_uB_snprintf(benchmark::State& rkState)
{
    const Inputs& rkIn = GetInputs();
    char acBuf[64];
    int i = 0;
    for (auto _ : rkState)
    {
        benchmark::DoNotOptimize(uB_snprintf(acBuf, sizeof(acBuf), "%d", rkIn.aiInts[i]));
        // ClobberMemory treats the writes into acBuf as observed, so the formatting cannot be
        // skipped.
        benchmark::ClobberMemory();
        i = (i + 1) & (ciValueCount - 1);
    }
}
BENCHMARK(BM_Printf_Int_uB_snprintf);

void BM_Printf_Int_glibc_snprintf(benchmark::State& rkState)
{
    const Inputs& rkIn = GetInputs();
    char acBuf[64];
    int i = 0;
    for (auto _ : rkState)
    {
        benchmark::DoNotOptimize(std::snprintf(acBuf, sizeof(acBuf), "%d", rkIn.aiInts[i]));
        benchmark::ClobberMemory();
        i = (i + 1) & (ciValueCount - 1);
    }
}
BENCHMARK(BM_Printf_Int_glibc_snprintf);

void BM_Printf_Float_uB_snprintf(benchmark::State& rkState)
{
    const Inputs& rkIn = GetInputs();
    char acBuf[64];
    int i = 0;
    for (auto _ : rkState)
    {
        benchmark::DoNotOptimize(uB_snprintf(acBuf, sizeof(acBuf), "%f", rkIn.avFloats[i]));
        benchmark::ClobberMemory();
        i = (i + 1) & (ciValueCount - 1);
    }
}
BENCHMARK(BM_Printf_Float_uB_snprintf);

void BM_Printf_Float_glibc_snprintf(benchmark::State& rkState)
{
    const Inputs& rkIn = GetInputs();
    char acBuf[64];
    int i = 0;
    for (auto _ : rkState)
    {
        benchmark::DoNotOptimize(std::snprintf(acBuf, sizeof(acBuf), "%f", rkIn.avFloats[i]));
        benchmark::ClobberMemory();
        i = (i + 1) & (ciValueCount - 1);
    }
}
BENCHMARK(BM_Printf_Float_glibc_snprintf);
}  // namespace
