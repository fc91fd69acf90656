// The quick pick at the size its targets name: 32 000 clips of 4 KB text in 20 profiles.
//
//   IndexBuild   every clip into the index and its text read from its file, as the background
//                reader does after the start; "MB" is the index's memory (bound: 64 MB)
//   Show         the hotkey's work until the popup is shown: the index brought up to date (names,
//                clips gone), the popup made, filled with every clip and shown (bound: 100 ms)
//   Keystroke    one key typed into the search: the words of a search typed letter by letter, each
//                letter timed (a letter added narrows the clips found before) (bound: 30 ms)
//   FreshSearch  the worst keystroke: a search that narrows nothing and finds nothing, so that
//                every indexed byte of all 32 000 clips is looked at (bound: 30 ms)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OffscreenMain.h"
#include "support/ClipFileBytes.h"
#include "support/TempDir.h"
#include "tree/ClipTextIndex.h"
#include "tree/TreeNodes.h"
#include "tree/modProfile.h"
#include "ui/dialogs/frmQuickPick.h"

namespace {

constexpr int kProfiles = 20;
constexpr int kClips = 32000;
constexpr std::size_t kTextBytes = 4096;

// 4 KB of words (UTF-8 here, UTF-16 in the clip's "Unicode" record); a clip's own number makes its text its own.
std::string ClipText(int n)
{
    static const char* words[] = {"Rechnung", "Besprechung", "Köln", "Straße", "Angebot", "Übersicht", "Termin",
                                  "Müller", "Projekt", "Bericht", "Entwurf", "Grüße", "Kunde", "Lieferung"};
    std::string text = "Notiz " + std::to_string(n) + ": ";
    std::uint32_t seed = static_cast<std::uint32_t>(n) * 2654435761u;
    while (text.size() < kTextBytes - 16) {
        seed = seed * 1103515245u + 12345u;
        text += words[(seed >> 16) % (sizeof words / sizeof *words)];
        text += (seed >> 8) % 7 == 0 ? "\n" : " ";
    }
    return text;
}

struct Clips {
    testing_support::TempDir temp;
    TreeNodes nodes;
    std::vector<TreeNodePtr> profiles;

    Clips()
    {
        for (int p = 0; p < kProfiles; ++p) {
            const std::string dir = temp.str() + "p" + std::to_string(p) + "/";
            std::filesystem::create_directories(dir);
            TreeNodePtr profile = nodes.Add("Profil " + std::to_string(p), std::string(kImageProfile));
            profile->Tag = BuildProfileTag(kClips, dir, false, "");
            profiles.push_back(profile);
        }
        for (int n = 0; n < kClips; ++n) {
            const TreeNodePtr& profile = profiles[static_cast<std::size_t>(n % kProfiles)];
            TreeNodePtr clip = nodes.Add(profile, TreeRelation::Child, "Clip", std::string(kImageClip));
            // Spread over days and seconds, so that the order has work to do.
            char time[32];
            std::snprintf(time, sizeof time, "%02d.01.2024 %02d:%02d:%02d", 1 + n % 28, n / 3600 % 24, n / 60 % 60, n % 60);
            clip->Tag = BuildClipTag(n + 1, 1, time, "");
            std::ofstream(GetProfileDir(profile) + "C" + std::to_string(n + 1) + ".zvc", std::ios::binary)
                << testing_support::Record(
                       13, "Unicode", testing_support::Utf16(QString::fromStdString(ClipText(n)).toStdU16String()));
        }
    }

    void Fill(ClipTextIndex& index) const
    {
        for (const TreeNodePtr& profile : profiles)
            index.PutTree(profile);
        for (const ClipIndexEntry* entry : index.Unread())
            index.SetText(entry->self, entry->file, entry->stamp, ReadClipIndexText(entry->file));
    }
};

Clips& TheClips()
{
    static Clips clips;
    return clips;
}

ClipTextIndex& FilledIndex()
{
    static ClipTextIndex index;
    if (index.Count() == 0) TheClips().Fill(index);
    return index;
}

void BM_IndexBuild(benchmark::State& state)
{
    Clips& clips = TheClips();
    std::size_t bytes = 0;
    for (auto _ : state) {
        ClipTextIndex index;
        clips.Fill(index);
        bytes = index.MemoryBytes();
        if (index.Count() != static_cast<std::size_t>(kClips)) state.SkipWithError("not every clip was indexed");
    }
    state.counters["clips"] = kClips;
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["bound_MB"] = 64;
}

void BM_Show(benchmark::State& state)
{
    ClipTextIndex& index = FilledIndex();
    for (auto _ : state) {
        index.Prune();
        index.RefreshNames();
        auto* popup = new frmQuickPick(index, nullptr);
        popup->ShowNear(QPoint(400, 300));
        QApplication::processEvents();
        if (popup->RowCount() != kClips) state.SkipWithError("the popup does not list every clip");
        state.PauseTiming();
        delete popup;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["clips"] = kClips;
    state.counters["bound_ms"] = 100;
}

void BM_Keystroke(benchmark::State& state)
{
    ClipTextIndex& index = FilledIndex();
    auto* popup = new frmQuickPick(index, nullptr);
    popup->ShowNear(QPoint(400, 300));
    QApplication::processEvents();
    auto* search = popup->findChild<QLineEdit*>(QStringLiteral("tbQuickSearch"));
    // A search a user types: a word the texts hold, then a clip's own number.
    const QString typed = QStringLiteral("notiz 31999 müller");
    int at = 0;
    for (auto _ : state) {
        if (at == typed.size()) {
            state.PauseTiming();
            search->clear();
            at = 0;
            state.ResumeTiming();
        }
        search->setText(typed.left(++at));
        QApplication::processEvents();
    }
    search->setText(typed);
    QApplication::processEvents();
    if (popup->RowCount() != 1) state.SkipWithError(("the search found " + std::to_string(popup->RowCount()) + " clips, not its one").c_str());
    delete popup;
    state.counters["clips"] = kClips;
    state.counters["bound_ms"] = 30;
}

void BM_FreshSearch(benchmark::State& state)
{
    ClipTextIndex& index = FilledIndex();
    auto* popup = new frmQuickPick(index, nullptr);
    popup->ShowNear(QPoint(400, 300));
    QApplication::processEvents();
    auto* search = popup->findChild<QLineEdit*>(QStringLiteral("tbQuickSearch"));
    // Neither is the other's start: each one searches every clip again.
    const QString searches[] = {QStringLiteral("zqxw"), QStringLiteral("zqyw")};
    int round = 0;
    for (auto _ : state) {
        search->setText(searches[++round % 2]);
        QApplication::processEvents();
    }
    if (popup->RowCount() != 0) state.SkipWithError("the search found a clip");
    delete popup;
    state.counters["clips"] = kClips;
    state.counters["bound_ms"] = 30;
}

BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Show)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreshSearch)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
