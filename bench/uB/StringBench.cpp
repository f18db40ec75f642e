// Building a 10,000-unit uB_String with += (single units, ASCII chunks) against std::u16string.
#include "uB_String.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// Every benchmark in this file builds a string of this many UTF-16 units, and the chunk variants
// divide it by the chunk length.
const int ciUnits = 10000;

// A fixed chunk of lower-case letters; its length is the benchmark argument.
std::string Chunk(int iLength)
{
    // Letters cycle from a to z by i % 26, so a length of 30 gives a through z and then a through
    // d, and every byte is ASCII.
    std::string k;
    for (int i = 0; i < iLength; ++i)
        k.push_back(static_cast<char>('a' + i % 26));
    return k;
}
}  // namespace

static void BM_uBString_AppendUnit(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A new empty string is made each iteration, so every pass pays for growth from zero up to
        // ciUnits units.
        uB_String s;
        for (int i = 0; i < ciUnits; ++i)
            s += static_cast<uB_UTF16>('a' + i % 26);
        // Passing the internal buffer to DoNotOptimize keeps the built string from being optimized
        // away.
        benchmark::DoNotOptimize(s.GetInternalUTF16());
    }
    state.SetItemsProcessed(state.iterations() * ciUnits);
}
BENCHMARK(BM_uBString_AppendUnit);

static void BM_u16string_AppendUnit(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::u16string s;
        for (int i = 0; i < ciUnits; ++i)
            s += static_cast<char16_t>('a' + i % 26);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations() * ciUnits);
}
BENCHMARK(BM_u16string_AppendUnit);

static void BM_uBString_AppendAsciiChunk(benchmark::State& state)
{
    const std::string kChunk = Chunk(static_cast<int>(state.range(0)));
    // Only whole chunks are appended: 10000 / 16 = 625 and 10000 / 250 = 40, so both registered
    // arguments append exactly ciUnits units.
    const int iChunks = ciUnits / static_cast<int>(kChunk.size());
    for (auto _ : state)
    {
        uB_String s;
        for (int i = 0; i < iChunks; ++i)
            s += kChunk.c_str();
        benchmark::DoNotOptimize(s.GetInternalUTF16());
    }
    // Counts the units actually appended, which is 625 x 16 = 10000 per iteration for argument 16.
    state.SetItemsProcessed(state.iterations() * iChunks * static_cast<int64_t>(kChunk.size()));
}
BENCHMARK(BM_uBString_AppendAsciiChunk)->Arg(16)->Arg(250);

static void BM_u16string_AppendAsciiChunk(benchmark::State& state)
{
    const std::string kChunk = Chunk(static_cast<int>(state.range(0)));
    const int iChunks = ciUnits / static_cast<int>(kChunk.size());
    for (auto _ : state)
    {
        std::u16string s;
        for (int i = 0; i < iChunks; ++i)
            s.append(kChunk.begin(), kChunk.end());  // bytes widened one by one, as uB_String does
        benchmark::DoNotOptimize(s.data());
    }
    state.SetItemsProcessed(state.iterations() * iChunks * static_cast<int64_t>(kChunk.size()));
}
BENCHMARK(BM_u16string_AppendAsciiChunk)->Arg(16)->Arg(250);
