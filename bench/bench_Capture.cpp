// Captures through the real main window, off-screen, on the session model (no X): another
// program copies a distinct text ("Text" and "Unicode", 4 KB) and the window captures it into the
// active profile, whose clips lie open in the tree as in a history.
//
//   Capture/clips:<n>/shown:<0|1>
//                    bursts of 10 captures into a profile of 100 or 32 000 clips, each burst
//                    ending with what the window still has to write of it (a burst of copies
//                    ends in one save of the tree); per_capture is the wall time of one capture
//                    with its share of that save, the clips in the profile stay as many. With the
//                    window in the tray (shown:0, where it waits while the user copies elsewhere;
//                    the target) and in front (shown:1, for information: Qt's tree view lays out
//                    all its open rows after a row is added). Timed once the start-up is over:
//                    the quick pick's index has read the clips' texts and the first capture
//                    has taken the place of the profile's listing.
//   CaptureMemory    10 000 captures into an empty profile: the resident memory before, after the
//                    first 1 000 and after all 10 000 (MB_start, MB_1000, MB_10000); growth is
//                    MB_10000 over MB_1000
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenMain.h"
#include "ProgramStart.h"
#include "app/modMain.h"
#include "clipboard/modFormatDesc.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"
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
#include "ui/main/frmMain.h"

namespace {

constexpr int kBurst = 10;
constexpr std::size_t kTextBytes = 4096;

double ResidentMB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            break;
        }
        status.ignore(1 << 12, '\n');
    }
    return static_cast<double>(kb) / 1024.0;
}

platform::HGLOBAL Block(const std::string& bytes)
{
    const platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, bytes.size());
    std::memcpy(platform::GlobalLock(block), bytes.data(), bytes.size());
    platform::GlobalUnlock(block);
    return block;
}

// The window with one profile of `clips` clips (and their files) as the active container.
struct Session {
    testing_support::TempDir temp;
    testing_support::TestDesktop desktop;
    std::unique_ptr<frmMain> window;
    TreeNodePtr profile;
    platform::HWND editor = 0;
    int copies = 0;

    explicit Session(int clips, bool shown = true)
    {
        bench::StartProgram(temp.str(), kProductTitle);
        gOptions.EditPropAfterSnap = false;
        gOptions.NewTextMode = 1;
        InitProfiles();

        const std::string dir = temp.str() + "Verlauf/";
        std::filesystem::create_directories(dir);
        const std::string record = testing_support::Record(1, "Text", std::string("Hallo!!\0", 8));
        {
            TreeNodes nodes;
            CTreeViewEx tree;
            tree.Init(&nodes);
            const TreeNodePtr root = nodes.Add("Verlauf", std::string(kImageProfile));
            root->SetExpanded(true);
            for (int i = 1; i <= clips; ++i) {
                nodes.Add(root, TreeRelation::Child, "Eintrag " + std::to_string(i), kImageClip)->Tag =
                    BuildClipTag(i, 1, "05.03.2024 17:45:09", "");
                std::ofstream(dir + "C" + std::to_string(i) + ".zvc", std::ios::binary) << record;
            }
            root->Tag = BuildProfileTag(clips, dir, false, "");
            tree.BuildTreeData(root);
            tree.SaveDataToFile(dir + kTreeFileName);
        }
        gProfiles.Add("Verlauf", dir, false, nullptr);

        window = std::make_unique<frmMain>();
        window->load();
        window->show();
        QCoreApplication::processEvents();
        window->FirstPaint();
        if (!shown) window->hide(); // in the tray
        profile = window->Nodes().Root();
        window->SetActiveContainer(profile);
        editor = platform::CreateWindow("Editor");
        // The texts of the quick pick's index are read once after the start, in the background:
        // captures while the user works come after that.
        while (window->ClipIndexTexts().Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ~Session()
    {
        window.reset();
        gProfiles.Clear();
        QCoreApplication::processEvents();
    }

    // Another program copies a text of its own, and the window captures it as automatic capture
    // does, the events of the window handled after it.
    void CopyAndCapture()
    {
        ++copies;
        std::string text = "Kopie " + std::to_string(copies) + " ";
        text.resize(kTextBytes - 1, static_cast<char>('a' + copies % 26));
        std::string unicode;
        for (char c : text)
            unicode += std::string{c, '\0'};
        platform::OpenClipboard(editor);
        platform::EmptyClipboard();
        platform::SetClipboardData(platform::CF_TEXT, Block(text + '\0'));
        platform::SetClipboardData(platform::CF_UNICODETEXT, Block(unicode + std::string(2, '\0')));
        platform::CloseClipboard();
        window->CaptureClip(true);
        QCoreApplication::processEvents();
    }
};

void BM_Capture(benchmark::State& state)
{
    const int clips = static_cast<int>(state.range(0));
    Session session(clips, state.range(1) != 0);
    // As many clips as before: the burst's nodes and files go again.
    const auto restore = [&] {
        while (session.profile->Children() > clips) {
            const TreeNodePtr last = session.profile->LastChild();
            std::filesystem::remove(session.window->GetClipFileName(last));
            session.window->Nodes().Remove(last);
        }
        session.window->SetProfileChanged(session.profile);
        session.window->SaveAllProfiles(true);
        QCoreApplication::processEvents();
    };
    // What only the first capture after the start does (the profile's listing of the first
    // paint goes) is not a capture's cost in a profile of that size.
    session.CopyAndCapture();
    restore();
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i)
            session.CopyAndCapture();
        session.window->SaveAllProfiles(true); // what is still to be written of the burst
        state.PauseTiming();
        restore();
        state.ResumeTiming();
    }
    if (!session.desktop.shown.empty()) state.SkipWithError(session.desktop.shown.front().text.c_str());
    state.counters["clips"] = clips;
    if (state.range(1) != 0) state.counters["info"] = 1;
    state.counters["per_capture"] =
        benchmark::Counter(kBurst, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CaptureMemory(benchmark::State& state)
{
    for (auto _ : state) {
        Session session(0, false);
        state.counters["MB_start"] = ResidentMB();
        for (int i = 1; i <= 10000; ++i) {
            session.CopyAndCapture();
            if (i == 1000) state.counters["MB_1000"] = ResidentMB();
        }
        session.window->SaveAllProfiles(true);
        QCoreApplication::processEvents();
        state.counters["MB_10000"] = ResidentMB();
        if (session.profile->Children() != 10000) state.SkipWithError("not every copy became a clip");
        if (!session.desktop.shown.empty()) state.SkipWithError(session.desktop.shown.front().text.c_str());
    }
}

BENCHMARK(BM_Capture)
    ->ArgNames({"clips", "shown"})
    ->ArgsProduct({{100, 32000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CaptureMemory)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
