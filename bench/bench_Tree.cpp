// Structure tree: saving and loading tree files and the navigation that walks the tree.
//
// Run:  cmake --build build --target bench_Tree && build/bench/bench_Tree
// The "per_node" counters give the time per tree node; saving and loading should stay flat from
// 1k to 32k nodes (linear growth), the walks should grow with the distance they cover. The walks
// run on cold caches (cold:1, the figure with the target) and warm (cold:0, for information; see
// CacheSweep.h).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CacheSweep.h"
#include "support/TempDir.h"
#include "tree/CTreeViewEx.h"
#include "tree/modProfile.h"

namespace {

constexpr int kProfiles = 20;

// `total` nodes in 20 profiles; each profile holds folders three levels deep with clips in them.
std::vector<TreeNodePtr> BuildSample(TreeNodes& nodes, int total, const std::string& baseDir)
{
    std::vector<TreeNodePtr> profiles;
    int clip = 0;
    for (int p = 0; p < kProfiles; ++p) {
        const int budget = total / kProfiles + (p < total % kProfiles ? 1 : 0);
        const TreeNodePtr profile = nodes.Add("Profil " + std::to_string(p), kImageProfile);
        profile->Tag = BuildProfileTag(budget, baseDir + "p" + std::to_string(p) + "/", false, "");
        profiles.push_back(profile);
        int made = 1;
        std::vector<TreeNodePtr> level{profile};
        while (made < budget) {
            // Folders down to depth 4, a run of clips there, then back up a varying number of levels.
            if (level.size() < 4) {
                const TreeNodePtr folder =
                    nodes.Add(level.back(), TreeRelation::Child, "Ordner " + std::to_string(made), kImageStructure);
                folder->Tag = "S&Info zum Ordner";
                level.push_back(folder);
                ++made;
                continue;
            }
            for (int i = 0; i < 25 && made < budget; ++i, ++made) {
                const TreeNodePtr c =
                    nodes.Add(level.back(), TreeRelation::Child, "Clip " + std::to_string(++clip), kImageClip);
                c->Tag = BuildClipTag(clip, 3, "05.03.2024 17:45:09", "");
            }
            level.resize(1 + static_cast<std::size_t>(clip % 3));
        }
    }
    return profiles;
}

void SetPerNode(benchmark::State& state, int nodes)
{
    state.counters["nodes"] = nodes;
    state.counters["per_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SaveProfiles(benchmark::State& state)
{
    const int total = static_cast<int>(state.range(0));
    testing_support::TempDir dir;
    TreeNodes nodes;
    CTreeViewEx tv;
    tv.Init(&nodes);
    const auto profiles = BuildSample(nodes, total, dir.str());
    for (auto _ : state) {
        for (std::size_t p = 0; p < profiles.size(); ++p) {
            tv.BuildTreeData(profiles[p]);
            tv.SaveDataToFile(dir.file("p" + std::to_string(p) + ".zvp"));
        }
    }
    SetPerNode(state, nodes.Count());
}

void BM_LoadProfiles(benchmark::State& state)
{
    const int total = static_cast<int>(state.range(0));
    testing_support::TempDir dir;
    TreeNodes nodes;
    CTreeViewEx tv;
    tv.Init(&nodes);
    const auto profiles = BuildSample(nodes, total, dir.str());
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        tv.BuildTreeData(profiles[p]);
        tv.SaveDataToFile(dir.file("p" + std::to_string(p) + ".zvp"));
    }
    const int count = nodes.Count();
    for (auto _ : state) {
        nodes.Clear();
        for (std::size_t p = 0; p < profiles.size(); ++p) {
            tv.LoadDataFromFile(dir.file("p" + std::to_string(p) + ".zvp"));
            benchmark::DoNotOptimize(tv.BuildSubTreeFromData(nullptr));
        }
    }
    if (nodes.Count() != count)
        state.SkipWithError("loaded tree differs");
    SetPerNode(state, count);
}

struct Navigation {
    testing_support::TempDir dir;
    TreeNodes nodes;
    CTreeViewEx tv;
    std::vector<TreeNodePtr> profiles;
    TreeNodePtr last;
    explicit Navigation(int total)
    {
        tv.Init(&nodes);
        profiles = BuildSample(nodes, total, dir.str());
        last = tv.LastSubNode(profiles.back(), false);
    }
};

void BM_SearchForTag(benchmark::State& state)
{
    Navigation n(static_cast<int>(state.range(0)));
    const std::string tag = n.last->Tag; // the last node added: a full scan
    for (auto _ : state) {
        bench::StartIteration(state);
        benchmark::DoNotOptimize(n.tv.SearchForTag(tag));
    }
    SetPerNode(state, n.nodes.Count());
    bench::MarkWarmAsInfo(state);
}

void BM_SubNodeCount(benchmark::State& state)
{
    Navigation n(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench::StartIteration(state);
        for (const TreeNodePtr& p : n.profiles)
            benchmark::DoNotOptimize(n.tv.SubNodeCount(p));
    }
    SetPerNode(state, n.nodes.Count());
    bench::MarkWarmAsInfo(state);
}

void BM_GetSubNodeOffset(benchmark::State& state)
{
    Navigation n(static_cast<int>(state.range(0)));
    const TreeNodePtr first = n.tv.FirstNode();
    for (auto _ : state) {
        bench::StartIteration(state);
        benchmark::DoNotOptimize(n.tv.GetSubNodeOffset(first, n.last)); // from the first to the last node
    }
    SetPerNode(state, n.nodes.Count());
    bench::MarkWarmAsInfo(state);
}

} // namespace

BENCHMARK(BM_SaveProfiles)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProfiles)->Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMillisecond);
KORBALO_WARM_AND_COLD(BM_SearchForTag, 32767, benchmark::kMicrosecond);
KORBALO_WARM_AND_COLD(BM_SubNodeCount, 32767, benchmark::kMicrosecond);
KORBALO_WARM_AND_COLD(BM_GetSubNodeOffset, 32767, benchmark::kMicrosecond);

BENCHMARK_MAIN();
