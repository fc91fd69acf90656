// The list's "Inhalt" column: the first line read without the rest of a long text, the rows in
// view filled after a jump, and the rows scrolled away before their turn never read.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>
#include <atomic>
#include <fstream>
#include <mutex>
#include <set>

#include "support/ClipFileBytes.h"
#include "support/TempDir.h"
#include "ui/widgets/ClipContentCache.h"
#include "ui/widgets/ListViewWidget.h"

namespace {

using namespace std::string_literals;
using Need = ClipContentCache::Need;

bool WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10000)
            return false;
        QTest::qWait(5);
    }
    return true;
}

std::string WriteTextClip(const std::string& directory, int number, const std::string& text)
{
    const std::string path = directory + "C" + std::to_string(number) + ".zvc";
    std::ofstream(path, std::ios::binary) << testing_support::Records({{1, "Text", text + '\0'}});
    return path;
}

struct LineCase {
    const char* what;
    std::string text;
    QString firstLine;
};

class FirstLineRead : public ::testing::TestWithParam<LineCase> {
protected:
    testing_support::TempDir temp;
};

// The column's read stops once the first line is known; it gives what the whole read gives.
TEST_P(FirstLineRead, EqualsTheLineOfTheWholeRead)
{
    const LineCase& c = GetParam();
    const QString file = QString::fromStdString(WriteTextClip(temp.str(), 1, c.text));
    const ClipGlance line = ClipContentCache::Read(file, Need::Line);
    const ClipGlance whole = ClipContentCache::Read(file, Need::Lines);
    EXPECT_EQ(line.firstLine, c.firstLine);
    EXPECT_EQ(whole.firstLine, c.firstLine);
    EXPECT_EQ(ClipContentCache::ContentText(line), ClipContentCache::ContentText(whole));
    // Lines for a tool tip come only from a read that had them all.
    if (line.linesRead) {
        EXPECT_EQ(line.lines, whole.lines);
    }
    EXPECT_TRUE(whole.linesRead);
}

const std::string kLong(150, 'a');

INSTANTIATE_TEST_SUITE_P(
    Texts, FirstLineRead,
    ::testing::Values(
        LineCase{"short", "eins\r\nzwei", QStringLiteral("eins")},
        LineCase{"blank lines first, beyond the first step", std::string(600, '\n') + "\t tief\t \r\nweiter",
                 QStringLiteral("  tief")},
        LineCase{"spaces beyond the bound, then a character", kLong + std::string(400, ' ') + "x\nzwei",
                 QString::fromStdString(kLong + std::string(49, ' ')) + QChar(0x2026)},
        LineCase{"spaces beyond the bound, then the line ends", kLong + std::string(700, ' ') + "\nzwei",
                 QString::fromStdString(kLong)},
        LineCase{"a line of 4 KB", std::string(4000, 'b'), QString(199, QChar(u'b')) + QChar(0x2026)},
        LineCase{"only blank lines", std::string(900, ' ') + "\r\n  \r\n", QString()}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Reads gated by the test: the reader threads wait until the test lets them go on.
class GatedReads {
public:
    ClipContentCache::Reader Reader()
    {
        return [this](const QString& file, Need need) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                read.insert(file);
            }
            while (!open.load())
                QThread::msleep(1);
            return ClipContentCache::Read(file, need);
        };
    }
    void Open() { open.store(true); }
    std::set<QString> Read() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return read;
    }

private:
    mutable std::mutex mutex;
    std::set<QString> read;
    std::atomic<bool> open{false};
};

class ListContentTest : public ::testing::Test {
protected:
    static constexpr int kRows = 1000;

    void SetUp() override
    {
        cache.SetReader(gate.Reader());
        list.SetContentCache(&cache);
        list.SetView(ListViewWidget::Details);
        for (int i = 0; i < kRows; ++i) {
            files.push_back(QString::fromStdString(
                WriteTextClip(temp.str(), i, "\r\nNummer " + std::to_string(i) + "\r\nzweite Zeile")));
            list.AddItem(QStringLiteral("Clip %1").arg(i), QString(), QStringLiteral("Clip"), QString::number(i),
                         ClipRef{files.back(), QStringLiteral("1")});
        }
        list.resize(500, 300);
    }
    void TearDown() override { gate.Open(); }

    QAbstractItemView& View() { return *list.CurrentView(); }
    std::pair<int, int> RowsInView()
    {
        const int first = View().indexAt(QPoint(1, 1)).row();
        const int last = View().indexAt(QPoint(1, View().viewport()->height() - 2)).row();
        return {first, last < 0 ? kRows - 1 : last};
    }

    testing_support::TempDir temp;
    GatedReads gate;
    ClipContentCache cache;
    ListViewWidget list;
    std::vector<QString> files;
};

TEST_F(ListContentTest, AfterAJumpTheRowsInViewAreFilledAndTheRowsLeftAreNotRead)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto [top, topLast] = RowsInView();
    ASSERT_EQ(top, 0);
    // The rows at the top asked for their content; the readers hold the first of them.
    ASSERT_TRUE(WaitUntil([this] { return !gate.Read().empty(); }));

    View().verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QTest::qWait(30);
    gate.Open();
    const auto [first, last] = RowsInView();
    ASSERT_GT(first, topLast);
    ASSERT_TRUE(WaitUntil([&, first = first, last = last] {
        for (int row = first; row <= last; ++row)
            if (list.ItemText(row, 2).isEmpty()) return false;
        return true;
    }));
    for (int row = first; row <= last; ++row)
        EXPECT_EQ(list.ItemText(row, 2), QStringLiteral("Nummer %1").arg(row));

    ASSERT_TRUE(WaitUntil([this] { return !cache.Busy(); }));
    // Of the rows at the top only those already being read when the view left them were read.
    const std::set<QString> read = gate.Read();
    int readAtTop = 0;
    for (int row = 0; row <= topLast; ++row) {
        if (read.count(files[static_cast<std::size_t>(row)])) {
            ++readAtTop;
        } else {
            EXPECT_EQ(list.ItemText(row, 2), QString()) << "row " << row << " was never read";
        }
    }
    EXPECT_GE(readAtTop, 1);
    EXPECT_LE(readAtTop, ClipContentCache::kReaders);
    for (int row = topLast + 1; row < first; ++row)
        EXPECT_EQ(read.count(files[static_cast<std::size_t>(row)]), 0u) << row;
}

// A narrow pane scrolled sideways paints the content cells without the rows' first cells.
TEST_F(ListContentTest, RowsFillWithTheirFirstCellsScrolledAway)
{
    gate.Open();
    list.resize(260, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QScrollBar& across = *View().horizontalScrollBar();
    ASSERT_GT(across.maximum(), 0);
    across.setValue(across.maximum());
    View().verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    const auto [first, last] = RowsInView();
    ASSERT_GT(first, 0);
    EXPECT_TRUE(WaitUntil([&, first = first, last = last] {
        for (int row = first; row <= last; ++row)
            if (list.ItemText(row, 2) != QStringLiteral("Nummer %1").arg(row)) return false;
        return true;
    }));
}

// A tool tip wants every line: a row whose first line alone was read is read once more for it.
TEST_F(ListContentTest, ToolTipLinesAfterTheColumnsRead)
{
    gate.Open();
    std::string text;
    for (int line = 1; line <= 30; ++line)
        text += "Zeile " + std::to_string(line) + std::string(60, '.') + "\r\n";
    const ClipRef clip{QString::fromStdString(WriteTextClip(temp.str(), kRows, text)), QStringLiteral("1")};
    EXPECT_TRUE(cache.Request(clip, Need::Line));
    ASSERT_TRUE(WaitUntil([this] { return !cache.Busy(); }));
    ASSERT_NE(cache.Find(clip), nullptr);
    EXPECT_EQ(cache.Find(clip)->firstLine, QStringLiteral("Zeile 1") + QString(60, QChar(u'.')));
    EXPECT_FALSE(cache.Find(clip)->linesRead);
    EXPECT_FALSE(cache.Request(clip, Need::Line));

    EXPECT_TRUE(cache.Request(clip, Need::Lines));
    ASSERT_TRUE(WaitUntil([this] { return !cache.Busy(); }));
    ASSERT_TRUE(cache.Find(clip)->linesRead);
    const QStringList lines = cache.Find(clip)->lines.split(QChar(u'\n'));
    ASSERT_EQ(lines.size(), ClipContentCache::kToolTipLines + 1);
    EXPECT_EQ(lines.at(7), QStringLiteral("Zeile 8") + QString(60, QChar(u'.')));
    EXPECT_EQ(lines.last(), QString(QChar(0x2026)));
    EXPECT_FALSE(cache.Request(clip, Need::Lines));
}

// The column is laid out once per text and width, and looks as the style draws it: the same
// place, eliding and colours, also for a selected row and after the column's width changed.
TEST(ListContentLook, IsWhatTheStyleDraws)
{
    testing_support::TempDir temp;
    ClipContentCache cache;
    ListViewWidget list;
    list.SetContentCache(&cache);
    list.SetView(ListViewWidget::Details);
    for (int i = 0; i < 12; ++i) {
        const std::string text = "Zeile " + std::to_string(i) + std::string(static_cast<std::size_t>(i) * 6, 'x') +
                                 " und noch etwas mehr Text\r\nzwei";
        list.AddItem(QStringLiteral("Clip %1").arg(i), QString(), QStringLiteral("Clip"), QString::number(i),
                     ClipRef{QString::fromStdString(WriteTextClip(temp.str(), i, text)), QStringLiteral("1")});
    }
    list.resize(600, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_TRUE(WaitUntil([&] { return !cache.Busy() && !list.ItemText(11, 2).isEmpty(); }));
    list.SetSelectedIndex(3);
    QAbstractItemView& view = *list.CurrentView();
    auto& header = *static_cast<QTreeView&>(view).header();
    const auto grab = [&] {
        QTest::qWait(20);
        return view.viewport()->grab().toImage();
    };
    const QImage wide = grab();
    header.resizeSection(1, header.sectionSize(1) + 80); // the content column gets narrower
    const QImage narrow = grab();
    ASSERT_NE(wide, narrow);

    view.setItemDelegate(new QStyledItemDelegate(&view));
    const QImage styleNarrow = grab();
    header.resizeSection(1, header.sectionSize(1) - 80);
    EXPECT_EQ(grab(), wide);
    EXPECT_EQ(styleNarrow, narrow);
}

// The list's tool tip on a row whose column read only its first line.
TEST_F(ListContentTest, ToolTipOfARowShowsEveryLine)
{
    gate.Open();
    std::string text;
    for (int line = 1; line <= 30; ++line)
        text += "Zeile " + std::to_string(line) + std::string(60, '.') + "\r\n";
    list.Clear();
    list.AddItem(QStringLiteral("Lang"), QString(), QStringLiteral("Clip"), QStringLiteral("1"),
                 ClipRef{QString::fromStdString(WriteTextClip(temp.str(), kRows, text)), QStringLiteral("1")});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    ASSERT_TRUE(WaitUntil([this] { return !list.ItemText(0, 2).isEmpty() && !cache.Busy(); }));

    const QPoint point = View().visualRect(View().model()->index(0, 2)).center();
    QHelpEvent help(QEvent::ToolTip, point, View().viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(View().viewport(), &help);
    EXPECT_TRUE(WaitUntil([] { return QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("Zeile 8.")); }))
        << QToolTip::text().toStdString();
    QToolTip::hideText();
}

} // namespace
