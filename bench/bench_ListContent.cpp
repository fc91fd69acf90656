// The list's "Inhalt" column at scale, off-screen: 32 000 clips of 4 KB of text in one list, in
// details view, 50 rows on screen. Each iteration starts with a new list and an empty cache.
//
//   AfterPaging    page down 10 times at 10 pages a second; the time from the last page until
//                  every row on screen shows its content ("filled_before_next_page": the share of
//                  the rows on screen that had their content when the next page came, for
//                  information)
//   AfterJump      the same after a jump: to the end, back home, or a drag of the scroll bar that
//                  moves the view 10 times in 100 ms
//
// The clip files are in the page cache (written just before); what is measured is the window's
// part: reading, repainting, eliding.
#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

#include "OffscreenMain.h"
#include "support/ClipFileBytes.h"
#include "support/TempDir.h"
#include "ui/widgets/ClipContentCache.h"
#include "ui/widgets/ListViewWidget.h"

namespace {

constexpr int kClips = 32000;
constexpr int kTextBytes = 4096;
constexpr int kPages = 10;
constexpr int kPageMilliseconds = 100;
constexpr double kBoundMs = 100;

// The records a text copied from a desktop program leaves: two MIME texts, "Unicode" and "Text".
std::string ClipBytes(int number)
{
    std::string text = "Zeile 1 von Clip " + std::to_string(number) + ": Lorem ipsum dolor sit amet, consectetur\r\n";
    for (int line = 2; text.size() < kTextBytes - 1; ++line)
        text += "Zeile " + std::to_string(line) + " sed do eiusmod tempor incididunt ut labore et dolore\r\n";
    text.resize(kTextBytes - 1);
    std::u16string wide(text.begin(), text.end());
    return testing_support::Records({{0xC001, "UTF8_STRING", text},
                                     {0xC002, "text/plain", text},
                                     {13, "Unicode", testing_support::Utf16(wide)},
                                     {1, "Text", text + '\0'}});
}

struct Clips {
    testing_support::TempDir temp;
    Clips()
    {
        for (int i = 0; i < kClips; ++i)
            std::ofstream(File(i), std::ios::binary) << ClipBytes(i);
    }
    std::string File(int i) const { return temp.str() + "C" + std::to_string(i) + ".zvc"; }
};

const Clips& TheClips()
{
    static const Clips clips;
    return clips;
}

void RunFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Pane {
    std::unique_ptr<ListViewWidget> list = std::make_unique<ListViewWidget>();
    std::unique_ptr<ClipContentCache> cache = std::make_unique<ClipContentCache>();

    // atEnd: the view starts at the end of the list, filled.
    explicit Pane(bool atEnd = false)
    {
        list->SetContentCache(cache.get());
        list->SetView(ListViewWidget::Details);
        const Clips& clips = TheClips();
        for (int i = 0; i < kClips; ++i)
            list->AddItem(QStringLiteral("Clip %1").arg(i), QString(), QStringLiteral("Clip"),
                          QStringLiteral("C%1").arg(i), ClipRef{QString::fromStdString(clips.File(i)), QStringLiteral("1")});
        list->resize(900, 50 * RowHeight() + Header());
        list->show();
        RunFor(20);
        list->resize(900, 50 * RowHeight() + Header());
        if (atEnd) Bar().triggerAction(QAbstractSlider::SliderToMaximum);
        WaitFilled();
    }
    ~Pane()
    {
        list.reset();
        cache.reset();
        QCoreApplication::processEvents();
    }

    QAbstractItemView& View() const { return *list->CurrentView(); }
    int RowHeight() const { return std::max(1, View().sizeHintForRow(0)); }
    int Header() const { return list->height() - View().viewport()->height(); }
    QScrollBar& Bar() const { return *View().verticalScrollBar(); }

    // The rows on screen and how many of them show their content.
    std::pair<int, int> Filled() const
    {
        const int first = View().indexAt(QPoint(1, 1)).row();
        int last = View().indexAt(QPoint(1, View().viewport()->height() - 2)).row();
        if (last < 0) last = list->Count() - 1;
        int filled = 0;
        for (int row = first; row <= last; ++row)
            if (!list->ItemText(row, 2).isEmpty()) ++filled;
        return {last - first + 1, filled};
    }

    // Milliseconds until every row on screen shows its content (and has been painted so).
    double WaitFilled() const
    {
        QElapsedTimer clock;
        clock.start();
        while (true) {
            QCoreApplication::processEvents();
            const auto [rows, filled] = Filled();
            if (rows > 0 && filled == rows) break;
            if (clock.elapsed() > 20000) return -1;
            QThread::usleep(200);
        }
        QCoreApplication::processEvents();
        return static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
};

void Judge(benchmark::State& state)
{
    state.counters["bound_ms"] = kBoundMs;
}

void BM_ContentAfterPaging(benchmark::State& state)
{
    double shares = 0;
    int pages = 0;
    for (auto _ : state) {
        Pane pane;
        double ms = 0;
        for (int page = 1; page <= kPages; ++page) {
            pane.Bar().triggerAction(QAbstractSlider::SliderPageStepAdd);
            if (page == kPages) {
                ms = pane.WaitFilled();
                break;
            }
            RunFor(kPageMilliseconds);
            const auto [rows, filled] = pane.Filled();
            shares += static_cast<double>(filled) / std::max(1, rows);
            ++pages;
        }
        if (ms < 0) state.SkipWithError("the rows on screen were never filled");
        state.SetIterationTime(ms / 1e3);
    }
    state.counters["filled_before_next_page"] = shares / std::max(1, pages);
    Judge(state);
}

enum Jump { End, Home, Drag };

void BM_ContentAfterJump(benchmark::State& state, Jump jump)
{
    for (auto _ : state) {
        Pane pane(jump == Home);
        QScrollBar& bar = pane.Bar();
        switch (jump) {
        case End:
            bar.triggerAction(QAbstractSlider::SliderToMaximum);
            break;
        case Home:
            bar.triggerAction(QAbstractSlider::SliderToMinimum);
            break;
        default:
            bar.setSliderDown(true);
            for (int step = 1; step <= 10; ++step) {
                bar.setSliderPosition(bar.maximum() / 2 * step / 10);
                RunFor(10);
            }
            bar.setSliderDown(false);
            break;
        }
        const double ms = pane.WaitFilled();
        if (ms < 0) state.SkipWithError("the rows on screen were never filled");
        state.SetIterationTime(ms / 1e3);
    }
    Judge(state);
}

BENCHMARK(BM_ContentAfterPaging)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContentAfterJump, end, End)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContentAfterJump, home, Home)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ContentAfterJump, drag, Drag)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
