// Recognition cost of one capture: the key of a 20-format snapshot, and the look-up of a snapshot
// among 1000 sets (the match is the last set, or none).
//
// Run: cmake --build build -j4 --target bench_FormatSets && build/bench/bench_FormatSets
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "clipboard/CFormats.h"
#include "formatsets/modFormatSet.h"

namespace
{

std::unique_ptr<CFormats> Snapshot(int formats, int variant)
{
    auto snapshot = std::make_unique<CFormats>();
    for (int k = formats; k >= 1; --k) {
        auto record = std::make_unique<CFormat>();
        record->Name = "application/x-format-" + std::to_string(k) + "-" + std::to_string(variant);
        snapshot->Add(std::move(record));
    }
    return snapshot;
}

void BM_BuildClipboardKey(benchmark::State& state)
{
    auto snapshot = Snapshot(20, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildClipboardKey(snapshot.get()));
}
BENCHMARK(BM_BuildClipboardKey);

void BM_FindFormatSet(benchmark::State& state)
{
    const int sets = static_cast<int>(state.range(0));
    const bool matchLast = state.range(1) != 0;
    FormatSetTable table;
    for (int i = 1; i <= sets; ++i) {
        auto formats = Snapshot(5, i);
        AddFormatSet(table, formats.get(), "Satz " + std::to_string(i));
    }
    auto wanted = Snapshot(5, matchLast ? sets : 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFormatSet(table, wanted.get()));
    state.counters["sets"] = sets;
}
BENCHMARK(BM_FindFormatSet)->Args({1000, 1})->Args({1000, 0});

} // namespace

BENCHMARK_MAIN();
