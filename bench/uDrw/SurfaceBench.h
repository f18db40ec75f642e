// What the surface benchmarks share: seeded pixel bytes and a run with the library started.
#ifndef UDRW_SURFACEBENCH_H
#define UDRW_SURFACEBENCH_H

#include "uDrw.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

// Seeded bytes (xorshift), so that blends work on varied pixels.
inline void Seed(void* pv, size_t tBytes, uint32_t uiState)
{
    uint8_t* pub = static_cast<uint8_t*>(pv);
    for (size_t i = 0; i < tBytes; ++i)
    {
        uiState ^= uiState << 13;
        uiState ^= uiState >> 17;
        uiState ^= uiState << 5;
        pub[i] = static_cast<uint8_t>(uiState);
    }
}

// Runs body(w, h), the benchmark's first two arguments, with the library started.
template <class TBody>
void WithLibrary(benchmark::State& state, TBody body)
{
    if (uDrw::Init() == nullptr)
    {
        state.SkipWithError("library did not start");
        return;
    }
    body(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    uDrw::Exit();
}

#endif
