// What clips hold, at a glance: the list's "Inhalt" column, the tool tips of tree and list, the
// thumbnails among the large icons, read in the background for the rows painted only, and the
// bounds of the cache that keeps them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QTreeView>
#include <fstream>

#include "support/ClipFileBytes.h"
#include "ui/MainWindowFixture.h"
#include "ui/widgets/ClipContentCache.h"
#include "ui/widgets/ListViewWidget.h"
#include "ui/widgets/TreeViewWidget.h"

namespace {

using namespace std::string_literals;
using testing_support::MainWindowFixture;
using testing_support::NodeOutline;

using testing_support::HeadBytes;
using testing_support::Le16;
using testing_support::Le32;
using testing_support::Rec;
using testing_support::Records;
using testing_support::Utf16;


void WriteClip(const std::string& directory, std::int32_t number, const std::vector<Rec>& records)
{
    const std::string bytes = Records(records);
    std::ofstream(directory + "C" + std::to_string(number) + ".zvc", std::ios::binary) << bytes;
}

std::string Png(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A 4 × 2 bitmap of 24 bits, top-down, all blue.
std::string BlueDib()
{
    std::string dib = Le32(40) + Le32(4) + Le32(static_cast<std::uint32_t>(-2)) + Le16(1) + Le16(24) + std::string(24, '\0');
    for (int i = 0; i < 8; ++i)
        dib += "\xFF\x00\x00"s;
    return dib;
}

// The picture of a tool tip's first image.
QImage ToolTipImage(const QString& html)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("data:image/png;base64,([^\"]+)")).match(html);
    if (!match.hasMatch())
        return {};
    return QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG");
}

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

class ContentTest : public MainWindowFixture {
protected:
    static NodeOutline ClipNode(const std::string& text, std::int32_t number, const std::string& info = "")
    {
        return {text, BuildClipTag(number, 1, "01.02.2024 10:20:30", info), kImageClip, {}};
    }

    void SetUpTree(int many = 0)
    {
        std::vector<NodeOutline> manyClips;
        for (int i = 0; i < many; ++i)
            manyClips.push_back(ClipNode("Clip " + std::to_string(i), 100 + i));
        directory = MakeProfile("P",
                                {Folder("Ordner",
                                        {ClipNode("Unicode", 1, "jenseits von 1252"), ClipNode("Plain", 2),
                                         ClipNode("Bild", 3), ClipNode("DIB", 4), ClipNode("Kaputt", 5, "kaputt")}),
                                 ClipNode("Oben", 6), Folder("Viele", manyClips)},
                                1000);
        // "Text" lost what Windows-1252 cannot hold; "Unicode" keeps it.
        WriteClip(directory, 1,
                  {{1, "Text", "\xD6l ? ?\r\nzweite Zeile\0"s}, {13, "Unicode", Utf16(u"Öl ✓ 😀\r\nzweite Zeile")}});
        WriteClip(directory, 2, {{1, "Text", "\r\nGr\xFC\xDF" "e aus K\xF6ln <b>\r\nZeile 2\0"s}});
        WriteClip(directory, 3, {{0xC001, "PNG", Png(640, 480, Qt::red)}, {8, "DIB", "kein Bild"}});
        WriteClip(directory, 4, {{8, "DIB", BlueDib()}});
        // A record whose size runs past the end of the file.
        WriteClip(directory, 5, {{1, "Text", "weg\0"s}});
        std::ofstream(directory + "C5.zvc", std::ios::binary | std::ios::app) << HeadBytes({13, 0, "", 1000}) + "ab";
        WriteClip(directory, 6, {{1, "Text", "oben eins\nzwei\ndrei\0"s}});
        for (int i = 0; i < many; ++i)
            WriteClip(directory, 100 + i, {{1, "Text", "Nummer " + std::to_string(i) + "\0"s}});
        ShownWindow();
        Resize(900, 600);
        cache = window->findChild<ClipContentCache*>();
        ASSERT_NE(cache, nullptr);
    }

    ListViewWidget& List() { return *window->lvListView; }

    void Select(const std::string& text)
    {
        const TreeNodePtr node = NodeByText(text);
        ASSERT_TRUE(node) << text;
        window->Nodes().SetSelectedItem(node);
        window->UpdateListview(false);
    }

    // Lets the rows on screen be painted and their files be read.
    void Settle()
    {
        QTest::qWait(20);
        ASSERT_TRUE(WaitUntil([this] { return !cache->Busy(); }));
        QCoreApplication::processEvents();
    }

    QStringList Column(int column)
    {
        QStringList texts;
        for (int row = 0; row < List().Count(); ++row)
            texts << List().ItemText(row, column);
        return texts;
    }

    int Row(const QString& name)
    {
        for (int row = 0; row < List().Count(); ++row)
            if (List().ItemText(row, 0) == name)
                return row;
        return -1;
    }

    // The tool tip the view shows for a point of its viewport.
    static QString ToolTipAt(QAbstractItemView& view, const QPoint& point)
    {
        // A tip fades out after a while; the next one must not be taken for it.
        QToolTip::hideText();
        EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
        QHelpEvent help(QEvent::ToolTip, point, view.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(view.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QString ListToolTip(const QString& name)
    {
        QAbstractItemView& view = *List().CurrentView();
        return ToolTipAt(view, view.visualRect(view.model()->index(Row(name), 0)).center());
    }

    std::string directory;
    ClipContentCache* cache = nullptr;
};

TEST_F(ContentTest, InhaltColumnShowsTheTextStartOrThePictureSize)
{
    SetUpTree();
    Select("Ordner");
    Settle();
    auto* details = List().findChild<QTreeView*>(QStringLiteral("lvListViewDetails"));
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->model()->columnCount(), 3);
    EXPECT_EQ(details->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Inhalt"));
    // The columns before it stay as they were.
    EXPECT_EQ(Column(0), QStringList({"Unicode", "Plain", "Bild", "DIB", "Kaputt"}));
    EXPECT_EQ(Column(1), QStringList({"jenseits von 1252", "", "", "", "kaputt"}));
    // The first line that is not blank; the damaged file leaves its cell empty.
    EXPECT_EQ(Column(2), QStringList({QStringLiteral("Öl ✓ 😀"), QStringLiteral("Grüße aus Köln <b>"),
                                      QStringLiteral("Bild, 640 × 480 Pixel"), QStringLiteral("Bild, 4 × 2 Pixel"),
                                      QString()}));
    // A click on "Inhalt" sorts nothing: the column fills in the background.
    FrmMainTestAccess::SortByColumn(*window, 0);
    const QStringList sorted = Column(0);
    emit details->header()->sectionClicked(2);
    EXPECT_EQ(Column(0), sorted);
}

TEST_F(ContentTest, ListToolTipsShowFirstLinesOrAPicture)
{
    SetUpTree();
    Select("Ordner");
    Settle();
    const QString unicode = ListToolTip(QStringLiteral("Unicode"));
    EXPECT_TRUE(unicode.contains(QStringLiteral("Öl ✓ 😀"))) << unicode.toStdString();
    EXPECT_TRUE(unicode.contains(QStringLiteral("zweite Zeile"))) << unicode.toStdString();
    // The clip's own text never becomes markup.
    const QString plain = ListToolTip(QStringLiteral("Plain"));
    EXPECT_TRUE(plain.contains(QStringLiteral("Köln &lt;b&gt;"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Zeile 2")));

    const QString picture = ListToolTip(QStringLiteral("Bild"));
    const QImage small = ToolTipImage(picture);
    ASSERT_FALSE(small.isNull()) << picture.left(200).toStdString();
    EXPECT_EQ(small.size(), QSize(128, 96));
    EXPECT_EQ(small.pixelColor(64, 48), QColor(Qt::red));
    EXPECT_TRUE(picture.contains(QStringLiteral("640 × 480 Pixel")));
    const QImage dib = ToolTipImage(ListToolTip(QStringLiteral("DIB")));
    EXPECT_EQ(dib.size(), QSize(4, 2));
    EXPECT_EQ(dib.pixelColor(1, 1), QColor(Qt::blue));

    // A damaged file keeps the row's own tool tip.
    EXPECT_EQ(ListToolTip(QStringLiteral("Kaputt")), QStringLiteral("kaputt"));
}

TEST_F(ContentTest, TreeToolTipArrivesWhenTheFileHasBeenRead)
{
    SetUpTree();
    Select("Ordner");
    Settle();
    const TreeNodePtr node = NodeByText("Oben");
    ASSERT_TRUE(node);
    TreeViewWidget& tree = *window->tvTreeView;
    tree.EnsureVisible(*node);
    const QPoint point = tree.visualRect(tree.indexOf(node.get())).center();
    ASSERT_EQ(cache->Find(window->ClipContentRef(node)), nullptr);
    // Nothing is shown until the file has been read in the background, then its lines are.
    EXPECT_EQ(ToolTipAt(tree, point), QString());
    Settle();
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("oben eins")));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("drei")));
    // A folder has no content tool tip.
    const TreeNodePtr folder = NodeByText("Ordner");
    EXPECT_EQ(ToolTipAt(tree, tree.visualRect(tree.indexOf(folder.get())).center()), QString());
}

TEST_F(ContentTest, LargeIconsShowPicturesAsThumbnails)
{
    SetUpTree();
    Select("Ordner");
    window->SetListViewMode(ListViewWidget::LargeIcons);
    Settle();
    const QImage picture = List().ItemDecoration(Row(QStringLiteral("Bild"))).pixmap(64, 48).toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));
    const QImage dib = List().ItemDecoration(Row(QStringLiteral("DIB"))).pixmap(64, 48).toImage();
    EXPECT_EQ(dib.pixelColor(dib.width() / 2, dib.height() / 2), QColor(Qt::blue));
    // A text clip keeps its image, and the other views keep theirs for pictures too.
    const QImage text = List().ItemDecoration(Row(QStringLiteral("Unicode"))).pixmap(32, 32).toImage();
    EXPECT_NE(text.pixelColor(16, 16), QColor(Qt::red));
    window->SetListViewMode(ListViewWidget::Details);
    const QImage detail = List().ItemDecoration(Row(QStringLiteral("Bild"))).pixmap(16, 16).toImage();
    EXPECT_NE(detail.pixelColor(8, 8), QColor(Qt::red));
}

TEST_F(ContentTest, OnlyTheRowsOnScreenAreRead)
{
    SetUpTree(400);
    Select("Viele");
    Settle();
    ASSERT_EQ(List().Count(), 400);
    EXPECT_EQ(List().ItemText(0, 2), QStringLiteral("Nummer 0"));
    EXPECT_EQ(List().ItemText(399, 2), QString());
    EXPECT_GT(cache->Count(), 0);
    EXPECT_LT(cache->Count(), 100);
    // Scrolled to the end, the last rows are read.
    List().SetSelectedIndex(399);
    Settle();
    EXPECT_EQ(List().ItemText(399, 2), QStringLiteral("Nummer 399"));
}

class ContentCacheTest : public ::testing::Test {
protected:
    ClipRef Clip(int number, const std::string& data)
    {
        const std::string path = temp.str() + "C" + std::to_string(number) + ".zvc";
        WriteClip(temp.str(), number, {{0xC001, "PNG", data}});
        return {QString::fromStdString(path), QStringLiteral("stamp")};
    }
    static void Read(ClipContentCache& cache, const ClipRef& clip)
    {
        cache.Request(clip);
        ASSERT_TRUE(WaitUntil([&] { return !cache.Busy(); }));
    }

    testing_support::TempDir temp;
};

TEST_F(ContentCacheTest, KeepsTheMostRecentlyUsedWithinItsCount)
{
    ClipContentCache cache(nullptr, 3);
    std::vector<ClipRef> clips;
    for (int i = 0; i < 5; ++i)
        clips.push_back(Clip(i, Png(2, 2, Qt::green)));
    for (int i = 0; i < 3; ++i)
        Read(cache, clips[i]);
    ASSERT_NE(cache.Find(clips[0]), nullptr); // used again: the second goes first
    Read(cache, clips[3]);
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_EQ(cache.Find(clips[1]), nullptr);
    EXPECT_NE(cache.Find(clips[0]), nullptr);
    Read(cache, clips[4]);
    EXPECT_EQ(cache.Find(clips[2]), nullptr);
    EXPECT_EQ(cache.Count(), 3);
    // Another stamp on the same file is another clip.
    EXPECT_EQ(cache.Find({clips[4].file, QStringLiteral("anders")}), nullptr);
}

TEST_F(ContentCacheTest, KeepsItsBytesWithinTheBound)
{
    ClipContentCache probe;
    Read(probe, Clip(0, Png(1000, 1000, Qt::green)));
    const qint64 one = probe.Bytes();
    ASSERT_GT(one, 128 * 128 * 4 - 1); // a full thumbnail, not the picture
    ASSERT_LT(one, 1000 * 1000);

    ClipContentCache cache(nullptr, 100, one * 5 / 2);
    for (int i = 1; i <= 6; ++i)
        Read(cache, Clip(i, Png(1000, 1000, Qt::green)));
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_LE(cache.Bytes(), one * 5 / 2);
}

} // namespace
