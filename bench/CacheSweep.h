// Cold caches for the benchmarks of single user actions. A search or a count runs once when the
// user asks for it, and the tree it walks is not in the processor's caches then; repeating it
// in a loop keeps a small tree in the caches while a large one (32 000 nodes, some 11 MB) never
// fits, so a warm loop compares cache with memory, not the work per node.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace bench {

// Writes more than any last-level cache holds, which pushes everything else out of it.
inline void EvictCaches()
{
    static std::vector<char> sweep(64u << 20);
    for (std::size_t i = 0; i < sweep.size(); i += 64)
        sweep[i] = static_cast<char>(sweep[i] + 1);
    benchmark::DoNotOptimize(sweep.data());
}

// range(1) != 0: each iteration starts on cold caches (the figure with the target); otherwise
// the counter "info" marks the warm loop as shown for information.
inline void StartIteration(benchmark::State& state)
{
    if (state.range(1) == 0) return;
    state.PauseTiming();
    EvictCaches();
    state.ResumeTiming();
}

inline void MarkWarmAsInfo(benchmark::State& state)
{
    if (state.range(1) == 0) state.counters["info"] = 1;
}

} // namespace bench

// Registers a walk at 1 000, 8 000 and `largest` nodes, warm and cold. A cold iteration costs a
// sweep of 64 MB (milliseconds) outside the measured time: a fixed number of them is plenty.
#define KORBALO_WARM_AND_COLD(function, largest, unit)                                                \
    BENCHMARK(function)->ArgsProduct({{1000, 8000, largest}, {0}})->ArgNames({"", "cold"})->Unit(unit); \
    BENCHMARK(function)->ArgsProduct({{1000, 8000, largest}, {1}})->ArgNames({"", "cold"})->Unit(unit)->Iterations(300)
