// The main window at scale, off-screen: 20 profiles with 1 000, 8 000 and 32 000 nodes in all.
//
//   StartUp        load the profiles, show the window and paint it the first time
//   SearchName     find the name of the last clip of the last profile (SearchForNode, names), each
//                  search on a cold cache as a user's single search runs (cold:1; the target), and
//                  the same search repeated on a warm cache (cold:0; shown for information)
//   MoveFolder     move a folder of 1 000 clips (with their files) to another profile and back
//
// "per_node" divides by the nodes of the tree (StartUp, SearchName) or by the clips moved
// (MoveFolder); it stays flat from 1k to 32k when the work is linear in what it touches.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CacheSweep.h"
#include "OffscreenMain.h"
#include "ProgramStart.h"
#include "tools/BenchProfile.h"
#include "app/modMain.h"
#include "clipboard/modFormatDesc.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/WindowHandles.h"
#include "support/ClipFileBytes.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "tree/CProfiles.h"
#include "tree/CTreeViewEx.h"
#include "tree/TreeData.h"
#include "tree/modDragDrop.h"
#include "tree/modProfile.h"
#include "tree/modSearch.h"
#include "ui/main/frmMain.h"

namespace {

constexpr int kProfiles = 20;
constexpr int kMovedClips = 1000;

void WriteClipFile(const std::string& path)
{
    static const std::string record = testing_support::Record(1, "Text", std::string("Hallo!!\0", 8));
    std::ofstream(path, std::ios::binary) << record;
}

// Writes the 20 profiles (folders of 25 clips); profile 0 also holds the folder "Umzug" of 1 000
// clips with their files when withMoved. Lists them in gProfiles.
void WriteProfiles(const std::string& base, int total, bool withMoved)
{
    for (int p = 0; p < kProfiles; ++p) {
        const std::string dir = base + "p" + std::to_string(p) + "/";
        std::filesystem::create_directories(dir);
        const int budget = total / kProfiles + (p < total % kProfiles ? 1 : 0);
        TreeNodes nodes;
        CTreeViewEx tree;
        tree.Init(&nodes);
        const std::string name = "Profil " + std::to_string(p);
        const TreeNodePtr root = nodes.Add(name, std::string(kImageProfile));
        int clip = bench::FillProfile(nodes, root, p, budget);
        if (withMoved && p == 0) {
            const TreeNodePtr moved = nodes.Add(root, TreeRelation::Child, "Umzug", kImageStructure);
            moved->Tag = "S&";
            for (int i = 0; i < kMovedClips; ++i) {
                nodes.Add(moved, TreeRelation::Child, "Umzug " + std::to_string(i), kImageClip)->Tag =
                    BuildClipTag(++clip, 1, "05.03.2024 17:45:09", "");
                WriteClipFile(dir + "C" + std::to_string(clip) + ".zvc");
            }
        }
        root->Tag = BuildProfileTag(clip + 1, dir, false, "");
        tree.BuildTreeData(root);
        tree.SaveDataToFile(dir + kTreeFileName);
        gProfiles.Add(name, dir, false, nullptr);
    }
}

// Program state as start-up leaves it before the main window, in a temporary directory.
struct Session {
    testing_support::TempDir temp;
    testing_support::TestDesktop desktop;
    std::unique_ptr<frmMain> window;

    Session(int total, bool withMoved)
    {
        bench::StartProgram(temp.str(), kProductTitle);
        InitProfiles();
        WriteProfiles(temp.str(), total, withMoved);
    }
    ~Session()
    {
        window.reset();
        gProfiles.Clear();
        QCoreApplication::processEvents();
    }
    frmMain& Show()
    {
        window = std::make_unique<frmMain>();
        window->load();
        window->show();
        QCoreApplication::processEvents();
        window->FirstPaint();
        return *window;
    }
};

void PerNode(benchmark::State& state, int nodes)
{
    state.counters["nodes"] = nodes;
    state.counters["per_node"] =
        benchmark::Counter(nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StartUp(benchmark::State& state)
{
    Session session(static_cast<int>(state.range(0)), false);
    int count = 0;
    for (auto _ : state) {
        session.Show();
        count = session.window->Nodes().Count();
        state.PauseTiming();
        session.window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (count < state.range(0)) state.SkipWithError("not every node was loaded");
    PerNode(state, count);
}

// range(1): on cold caches or warm ones (bench/CacheSweep.h).
void BM_SearchName(benchmark::State& state)
{
    const int total = static_cast<int>(state.range(0));
    Session session(total, false);
    frmMain& w = session.Show();
    // The last clip of the last profile; only names, every kind of node.
    const TreeNodePtr last = w.TreeEx().LastSubNode(w.TreeEx().FirstNode()->LastSibling(), false);
    gSearchOptions.Text = last->Text();
    gSearchOptions.Fields = 1;
    gSearchOptions.Elements = 7;
    gSearchOptions.Prefix = false;
    gSearchOptions.Down = true;
    for (auto _ : state) {
        bench::StartIteration(state);
        const TreeNodePtr found = SearchForNode(w.TreeEx(), nullptr);
        if (found != last) state.SkipWithError("the search found another node");
    }
    PerNode(state, w.Nodes().Count());
    bench::MarkWarmAsInfo(state);
}

void BM_MoveFolder(benchmark::State& state)
{
    Session session(static_cast<int>(state.range(0)), true);
    frmMain& w = session.Show();
    TreeNodePtr first = w.TreeEx().FirstNode();
    TreeNodePtr other = first->Next();
    TreeNodePtr folder;
    for (TreeNodePtr node = first->Child(); node; node = node->Next())
        if (node->Text() == "Umzug") folder = node;
    if (!folder) {
        state.SkipWithError("no folder to move");
        return;
    }
    for (auto _ : state) {
        folder = w.CopyOrMoveNode(other, folder, true, true);
        if (!folder || folder->Children() != kMovedClips) {
            state.SkipWithError("the folder did not arrive with every clip");
            break;
        }
        std::swap(first, other);
    }
    if (!session.desktop.shown.empty()) state.SkipWithError(session.desktop.shown.front().text.c_str());
    PerNode(state, kMovedClips);
    state.counters["tree_nodes"] = w.Nodes().Count();
}

BENCHMARK(BM_StartUp)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);
KORBALO_WARM_AND_COLD(BM_SearchName, 32000, benchmark::kMillisecond);
BENCHMARK(BM_MoveFolder)->Arg(1000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
