// The right pane of the main window: what a selected profile, folder or clip lists, the title and
// status texts, the preview of text, rich text and pictures, and when the pane reloads.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <fstream>

#include "support/ClipFileBytes.h"
#include "ui/MainWindowFixture.h"
#include "app/modFileIO.h"
#include "clipboard/CFormat.h"
#include "clipboard/modClipboard.h"
#include "support/PictureLimitGuard.h"
#include "ui/widgets/ListViewWidget.h"

namespace {

using testing_support::MainWindowFixture;
using testing_support::NodeOutline;

using testing_support::Le16;
using testing_support::Le32;
using testing_support::Rec;
using testing_support::Records;

const char* const kRtfSample = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard normal \\b fett\\b0  wieder\\par}";

class ListPaneTest : public MainWindowFixture {
protected:
    static NodeOutline ClipNode(const std::string& text, std::int32_t number, std::int16_t formats,
                             const std::string& info = "")
    {
        return {text, BuildClipTag(number, formats, "01.02.2024 10:20:30", info), kImageClip, {}};
    }

    static void WriteClip(const std::string& directory, std::int32_t number, const std::vector<Rec>& records)
    {
        const std::string bytes = Records(records);
        std::ofstream(directory + "C" + std::to_string(number) + ".zvc", std::ios::binary) << bytes;
    }

    // Profile "P": a folder with two clips and a subfolder, clips with text, rich text, only
    // Unicode, a picture, and one whose file is gone; an empty profile "Leer".
    void SetUpTree(const std::vector<Rec>& pictureRecords = {})
    {
        directory = MakeProfile(
            "P",
            {{"Ordner",
              "S&Notiz zum Ordner",
              kImageStructure,
              {ClipNode("Eins", 1, 4, "erster Clip"), ClipNode("Zwei", 2, 1, "zweiter"), Folder("Unter")}},
             ClipNode("NurUnicode", 3, 2),
             ClipNode("Bild", 4, static_cast<std::int16_t>(pictureRecords.size())),
             ClipNode("Fehlt", 9, 1)},
            10);
        MakeProfile("Leer");
        WriteClip(directory, 1,
                  {{1, "Text", std::string("Hallo Welt\0Rest", 15)},
                   {13, "Unicode", std::string("H\0a\0l\0l\0o\0 \0W\0e\0l\0t\0\0\0R\0", 24)},
                   {0xC001, "Rich Text Format", kRtfSample},
                   {0xC002, "Fremdformat", "x"}});
        WriteClip(directory, 2, {{1, "Text", std::string("zwei\0", 5)}});
        WriteClip(directory, 3, {{13, "Unicode", std::string("U\0\0\0", 4)}, {7, "OemText", std::string("O\0", 2)}});
        WriteClip(directory, 4, pictureRecords);
        LoadedWindow();
        window->resize(800, 600);
    }

    frmMain& W() { return *window; }
    ListViewWidget& List() { return *W().lvListView; }

    void Select(const std::string& text)
    {
        const TreeNodePtr node = NodeByText(text);
        ASSERT_TRUE(node) << text;
        W().Nodes().SetSelectedItem(node);
        W().UpdateListview(false);
    }

    QStringList Column(int column)
    {
        QStringList texts;
        for (int row = 0; row < List().Count(); ++row)
            texts << List().ItemText(row, column);
        return texts;
    }
    QStringList Icons()
    {
        QStringList keys;
        for (int row = 0; row < List().Count(); ++row)
            keys << List().ItemIcon(row);
        return keys;
    }
    QStringList Tags()
    {
        QStringList tags;
        for (int row = 0; row < List().Count(); ++row)
            tags << List().ItemTag(row);
        return tags;
    }

    bool PaneShown() { return !W().tabFormat->isHidden(); }
    void ShowTab(int tab) { W().tabFormat->setCurrentIndex(tab); }
    QString Title() { return W().TitleLabel(1)->text(); }

    std::string directory;
};

TEST_F(ListPaneTest, FolderListsItsChildrenWithImagesTagsAndInfo)
{
    SetUpTree();
    desktop.busyCalls.clear();
    Select("Ordner");
    EXPECT_EQ(Title(), QStringLiteral("Ordner \"P\\Ordner\""));
    EXPECT_EQ(Column(0), QStringList({"Eins", "Zwei", "Unter"}));
    EXPECT_EQ(Column(1), QStringList({"erster Clip", "zweiter", ""}));
    EXPECT_EQ(Icons(), QStringList({"Clip", "Clip", "Structure"}));
    // The tag is the node's index, which a double click uses to find the node again.
    const TreeNodePtr folder = NodeByText("Ordner");
    QStringList indexes;
    for (TreeNodePtr child = folder->Child(); child; child = child->Next())
        indexes << QString::number(child->Index());
    EXPECT_EQ(Tags(), indexes);
    EXPECT_EQ(W().StatusText(1), QStringLiteral("Notiz zum Ordner"));
    EXPECT_EQ(W().StatusText(2), QStringLiteral("3 Element(e)"));
    // The hourglass was shown while listing and taken back.
    EXPECT_EQ(desktop.busyCalls, std::vector<bool>({true, false}));
}

TEST_F(ListPaneTest, ProfileShowsItsNameAndChildCount)
{
    SetUpTree();
    Select("Leer");
    EXPECT_EQ(Title(), QStringLiteral("Profil \"Leer\""));
    EXPECT_EQ(List().Count(), 0);
    EXPECT_EQ(W().StatusText(2), QStringLiteral("0 Element(e)"));

    Select("P");
    EXPECT_EQ(Title(), QStringLiteral("Profil \"P\""));
    EXPECT_EQ(Column(0), QStringList({"Ordner", "NurUnicode", "Bild", "Fehlt"}));
    EXPECT_EQ(Column(1), QStringList({"Notiz zum Ordner", "", "", ""}));
    EXPECT_EQ(Icons(), QStringList({"Structure", "Clip", "Clip", "Clip"}));
    EXPECT_EQ(W().StatusText(2), QStringLiteral("4 Element(e)"));
}

TEST_F(ListPaneTest, ClipListsItsFormatsWithTheirDescriptionImages)
{
    SetUpTree();
    const std::uint64_t loads = ClipDataLoadCount();
    Select("Eins");
    EXPECT_EQ(Title(), QStringLiteral("Formate von \"P\\Ordner\\Eins\""));
    EXPECT_EQ(Column(0), QStringList({"Text", "Unicode", "Rich Text Format", "Fremdformat"}));
    EXPECT_EQ(Column(1), QStringList({"", "", "", ""}));
    // An unlisted name gets the fallback entry's image.
    EXPECT_EQ(Icons(), QStringList({"Text", "Text", "Text", "Help"}));
    EXPECT_EQ(Tags(), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(W().StatusText(1), QStringLiteral("erster Clip"));
    EXPECT_EQ(W().StatusText(2), QStringLiteral("01.02.2024 10:20:30"));
    // With the preview off no format's data is read, and the pane stays hidden.
    EXPECT_EQ(ClipDataLoadCount(), loads);
    EXPECT_FALSE(PaneShown());
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(ListPaneTest, MissingClipFileIsNamedInTheStatusBar)
{
    SetUpTree();
    Select("Fehlt");
    EXPECT_EQ(W().StatusText(1), QString::fromStdString("Datei " + directory + "C9.zvc nicht verfügbar !!!"));
    EXPECT_EQ(List().Count(), 0);
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(Title(), QStringLiteral("Formate von \"P\\Fehlt\""));
}

TEST_F(ListPaneTest, SameNodeDoesNotReloadButForceDoes)
{
    SetUpTree();
    Select("Ordner");
    ASSERT_EQ(List().Count(), 3);
    W().Nodes().Add(NodeByText("Ordner"), TreeRelation::Child, "Neu", std::string(kImageStructure))->Tag = "S&";
    W().UpdateListview(false);
    EXPECT_EQ(List().Count(), 3);
    W().UpdateListview(true);
    EXPECT_EQ(List().Count(), 4);
    EXPECT_EQ(W().StatusText(2), QStringLiteral("4 Element(e)"));
}

TEST_F(ListPaneTest, SwitchingThePreviewOnShowsThePaneAndLoadsTheText)
{
    SetUpTree();
    Select("Eins");
    ASSERT_FALSE(PaneShown());
    EXPECT_TRUE(W().tbPreviewText->toPlainText().isEmpty());

    W().SetPreviewMode(true);
    EXPECT_TRUE(W().MenuItem("mnuListViewPreview")->isChecked());
    EXPECT_TRUE(W().ToolButton("ViewPreview")->isChecked());
    EXPECT_TRUE(PaneShown());
    ASSERT_EQ(W().tabFormat->currentIndex(), 0);
    // Shown up to the terminating zero.
    EXPECT_EQ(W().tbPreviewText->toPlainText(), QStringLiteral("Hallo Welt"));
    EXPECT_EQ(List().Count(), 4);

    // Same node, or a change reported for the tab already loaded: nothing is read again.
    ShowTab(1);
    ShowTab(0);
    const std::uint64_t loads = ClipDataLoadCount();
    W().UpdateListview(false);
    W().PreviewTabChanged();
    EXPECT_EQ(ClipDataLoadCount(), loads);
    EXPECT_EQ(W().tbPreviewText->toPlainText(), QStringLiteral("Hallo Welt"));

    W().SetPreviewMode(false);
    EXPECT_FALSE(PaneShown());
    EXPECT_FALSE(W().MenuItem("mnuListViewPreview")->isChecked());
    EXPECT_FALSE(W().ToolButton("ViewPreview")->isChecked());
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(ListPaneTest, SwitchingTabsReloadsForTheNewTab)
{
    SetUpTree();
    Select("Eins");
    W().SetPreviewMode(true);
    ASSERT_EQ(W().tbPreviewText->toPlainText(), QStringLiteral("Hallo Welt"));

    ShowTab(1);
    EXPECT_TRUE(W().tbPreviewText->toPlainText().isEmpty());
    const QTextDocument* document = W().tbPreviewRtf->document();
    EXPECT_EQ(document->toPlainText().simplified(), QStringLiteral("normal fett wieder"));
    // The rich text is shown formatted: the bold run is bold, the rest is not.
    bool boldSeen = false;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool bold = fragment.charFormat().fontWeight() >= QFont::Bold;
            if (fragment.text().contains(QStringLiteral("fett"))) {
                boldSeen = bold;
            } else if (fragment.text().contains(QStringLiteral("normal"))) {
                EXPECT_FALSE(bold);
            }
        }
    EXPECT_TRUE(boldSeen);

    ShowTab(0);
    EXPECT_TRUE(W().tbPreviewRtf->toPlainText().isEmpty());
    EXPECT_EQ(W().tbPreviewText->toPlainText(), QStringLiteral("Hallo Welt"));
}

TEST_F(ListPaneTest, FolderWithThePreviewOnHidesThePane)
{
    SetUpTree();
    Select("Eins");
    W().SetPreviewMode(true);
    ASSERT_TRUE(PaneShown());
    Select("Ordner");
    EXPECT_FALSE(PaneShown());
    EXPECT_EQ(Column(0), QStringList({"Eins", "Zwei", "Unter"}));
    EXPECT_EQ(Icons(), QStringList({"Clip", "Clip", "Structure"}));
    EXPECT_TRUE(W().tbPreviewText->toPlainText().isEmpty());
    // Back on a clip the pane comes back with the new clip's text.
    Select("Zwei");
    EXPECT_TRUE(PaneShown());
    EXPECT_EQ(W().tbPreviewText->toPlainText(), QStringLiteral("zwei"));
}

TEST_F(ListPaneTest, OnlyUnicodeTextIsShownOnTheTextTab)
{
    SetUpTree();
    Select("Eins");
    W().SetPreviewMode(true);
    ASSERT_FALSE(W().tbPreviewText->toPlainText().isEmpty());
    Select("NurUnicode");
    EXPECT_TRUE(PaneShown());
    EXPECT_EQ(Column(0), QStringList({"Unicode", "OemText"}));
    EXPECT_EQ(W().tbPreviewText->toPlainText(), QStringLiteral("U")) << "the OEM text is not shown";
    EXPECT_TRUE(desktop.shown.empty());
}

// A record whose data is not in the file: the tab's message and its control emptied.
struct LoadFailure {
    int tab;
    std::uint32_t id;
    const char* name;
    const char* message;
};

class PreviewLoadFailure : public ListPaneTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(PreviewLoadFailure, ShowsTheTabsMessageAndEmptiesItsControl)
{
    const LoadFailure& c = GetParam();
    SetUpTree();
    Select("Eins");
    W().SetPreviewMode(true);
    ShowTab(c.tab);
    W().tbPreviewText->setPlainText(QStringLiteral("alt"));
    W().tbPreviewRtf->setPlainText(QStringLiteral("alt"));
    ASSERT_TRUE(desktop.shown.empty());

    CFormat record;
    record.ID = c.id;
    record.Name = c.name;
    record.FileOffset = 1 << 20; // beyond the end of the file
    record.Size = 10;
    platform::FILEHANDLE file = OpenClipFile(directory + "C1.zvc", false, true);
    ASSERT_NE(file, 0);
    W().PreviewFormat(record, file);
    CloseClipFile(file);

    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, c.message);
    EXPECT_EQ(desktop.shown[0].title, platform::kApplicationTitle);
    EXPECT_EQ(desktop.shown[0].style, platform::MB_OK);
    if (c.tab == 0) {
        EXPECT_TRUE(W().tbPreviewText->toPlainText().isEmpty());
    } else if (c.tab == 1) {
        EXPECT_TRUE(W().tbPreviewRtf->toPlainText().isEmpty());
    } else if (c.tab == 2) {
        EXPECT_TRUE(W().imgDIB->pixmap().isNull());
    }
    EXPECT_EQ(record.Handle, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, PreviewLoadFailure,
    ::testing::Values(LoadFailure{0, 1, "Text", "Textdaten konnten nicht geladen werden"},
                      LoadFailure{0, 13, "Unicode", "Textdaten konnten nicht geladen werden"},
                      LoadFailure{1, 0xC001, "Rich Text Format", "Textdaten (RTF) konnten nicht geladen werden"},
                      LoadFailure{2, 2, "Bitmap", "Bitmap konnte nicht geladen werden"},
                      LoadFailure{2, 8, "DIB", "DIB konnte nicht geladen werden"}));

TEST_F(ListPaneTest, FormatsOfOtherTabsAreNotRead)
{
    SetUpTree();
    Select("Eins");
    W().SetPreviewMode(true);
    ShowTab(2);
    CFormat record;
    record.ID = 1;
    record.Name = "Text";
    record.FileOffset = 1 << 20;
    record.Size = 10;
    const std::uint64_t loads = ClipDataLoadCount();
    platform::FILEHANDLE file = OpenClipFile(directory + "C1.zvc", false, true);
    W().PreviewFormat(record, file);
    CloseClipFile(file);
    EXPECT_EQ(ClipDataLoadCount(), loads);
    EXPECT_TRUE(desktop.shown.empty());
}

// ---- pictures ----

// A packed device-independent bitmap of 2 × 2 pixels, rows given top row first.
std::string Dib(int bpp, std::uint32_t compression, std::uint32_t colorsUsed, const std::vector<QRgb>& palette,
                const std::vector<std::uint32_t>& masks, const std::vector<std::vector<std::uint32_t>>& rowsTopDown,
                int width = 2)
{
    const int height = static_cast<int>(rowsTopDown.size());
    std::string bytes = Le32(40) + Le32(static_cast<std::uint32_t>(width)) + Le32(static_cast<std::uint32_t>(height)) +
                        Le16(1) + Le16(static_cast<std::uint16_t>(bpp)) + Le32(compression) + Le32(0) + Le32(0) +
                        Le32(0) + Le32(colorsUsed) + Le32(0);
    for (std::uint32_t mask : masks)
        bytes += Le32(mask);
    for (QRgb c : palette)
        bytes += std::string{char(qBlue(c)), char(qGreen(c)), char(qRed(c)), 0};
    const std::size_t stride = ((static_cast<std::size_t>(width) * bpp + 31) / 32) * 4;
    for (auto row = rowsTopDown.rbegin(); row != rowsTopDown.rend(); ++row) { // bottom-up
        std::string line(stride, '\0');
        for (std::size_t x = 0; x < row->size(); ++x) {
            const std::uint32_t v = (*row)[x];
            switch (bpp) {
            case 1: line[x / 8] = char(line[x / 8] | (v << (7 - x % 8))); break;
            case 4: line[x / 2] = char(line[x / 2] | (x % 2 ? v : v << 4)); break;
            case 8: line[x] = char(v); break;
            case 16: line[2 * x] = char(v), line[2 * x + 1] = char(v >> 8); break;
            case 24: line[3 * x] = char(qBlue(v)), line[3 * x + 1] = char(qGreen(v)), line[3 * x + 2] = char(qRed(v)); break;
            case 32:
                line[4 * x] = char(qBlue(v)), line[4 * x + 1] = char(qGreen(v)), line[4 * x + 2] = char(qRed(v));
                break;
            }
        }
        bytes += line;
    }
    return bytes;
}

std::vector<QRgb> Palette(std::size_t entries, std::vector<std::pair<std::size_t, QRgb>> set)
{
    std::vector<QRgb> palette(entries, qRgb(0, 0, 0));
    for (auto [index, color] : set)
        palette[index] = color;
    return palette;
}

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255);

struct DibCase {
    const char* what;
    std::string dib;
    QRgb topLeft, topRight, bottomLeft, bottomRight;
};

class DibPreview : public ListPaneTest, public ::testing::WithParamInterface<DibCase> {};

TEST_P(DibPreview, DrawsThePixelsOntoTheSurface)
{
    const DibCase& c = GetParam();
    SetUpTree({{8, "DIB", c.dib}});
    Select("Bild");
    W().SetPreviewMode(true);
    ShowTab(2);
    ASSERT_TRUE(desktop.shown.empty()) << desktop.shown[0].text;
    ASSERT_EQ(W().picTemp.size(), QSize(2, 2));
    EXPECT_EQ(W().picTemp.pixel(0, 0) | 0xFF000000u, c.topLeft);
    EXPECT_EQ(W().picTemp.pixel(1, 0) | 0xFF000000u, c.topRight);
    EXPECT_EQ(W().picTemp.pixel(0, 1) | 0xFF000000u, c.bottomLeft);
    EXPECT_EQ(W().picTemp.pixel(1, 1) | 0xFF000000u, c.bottomRight);
    EXPECT_EQ(W().imgDIB->pixmap().size(), QSize(2, 2));
    EXPECT_EQ(W().imgDIB->pixmap().toImage().pixel(1, 1) | 0xFF000000u, c.bottomRight);
    EXPECT_FALSE(W().imgDIB->hasScaledContents());
}

INSTANTIATE_TEST_SUITE_P(
    BitCounts, DibPreview,
    ::testing::Values(
        // 1 bit, colours used 0: two palette entries.
        DibCase{"1", Dib(1, 0, 0, {kRed, kGreen}, {}, {{0, 1}, {1, 0}}), kRed, kGreen, kGreen, kRed},
        DibCase{"4", Dib(4, 0, 0, Palette(16, {{0, kRed}, {1, kGreen}, {2, kBlue}}), {}, {{2, 1}, {0, 2}}), kBlue,
                kGreen, kRed, kBlue},
        // 8 bit with colours used 20: a table of 20 entries, the pixels right behind it.
        DibCase{"8", Dib(8, 0, 20, Palette(20, {{0, kRed}, {5, kGreen}, {19, kBlue}}), {}, {{19, 5}, {0, 19}}), kBlue,
                kGreen, kRed, kBlue},
        DibCase{"16", Dib(16, 3, 0, {}, {0xF800, 0x07E0, 0x001F}, {{0xF800, 0x07E0}, {0x001F, 0xFFFF}}), kRed, kGreen,
                kBlue, kWhite},
        DibCase{"24", Dib(24, 0, 0, {}, {}, {{kRed, kGreen}, {kBlue, kWhite}}), kRed, kGreen, kBlue, kWhite},
        DibCase{"32", Dib(32, 0, 0, {}, {}, {{kRed, kGreen}, {kBlue, kWhite}}), kRed, kGreen, kBlue, kWhite}),
    [](const auto& info) { return std::string("Bits") + info.param.what; });

// The preview opens on the tab of the clip's content; a tab the user chose stays while the clip
// has something for it.
struct ContentTabCase {
    const char* name;
    int tabBefore;
    const char* clip;
    int tabAfter;
};

class PreviewContentTab : public ListPaneTest, public ::testing::WithParamInterface<ContentTabCase> {};

TEST_P(PreviewContentTab, OpensOnTheTabOfTheContent)
{
    const ContentTabCase& c = GetParam();
    SetUpTree({{8, "DIB", Dib(24, 0, 0, {}, {}, {{kRed, kGreen}, {kBlue, kWhite}})}});
    Select("Fehlt");
    W().SetPreviewMode(true);
    ShowTab(c.tabBefore);
    Select(c.clip);
    EXPECT_EQ(W().tabFormat->currentIndex(), c.tabAfter);
    switch (c.tabAfter) {
    case 0: EXPECT_FALSE(W().tbPreviewText->toPlainText().isEmpty()); break;
    case 1: EXPECT_FALSE(W().tbPreviewRtf->toPlainText().isEmpty()); break;
    default: EXPECT_EQ(W().imgDIB->pixmap().size(), QSize(2, 2)); break;
    }
    EXPECT_TRUE(desktop.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clips, PreviewContentTab,
    ::testing::Values(ContentTabCase{"PictureLeavesTheTextTab", 0, "Bild", 2},
                      ContentTabCase{"TextLeavesThePictureTab", 2, "Zwei", 0},
                      ContentTabCase{"TextOnlyLeavesTheRichTextTab", 1, "Zwei", 0},
                      ContentTabCase{"RichTextKeepsTheChosenTab", 1, "Eins", 1},
                      ContentTabCase{"TextAndRichTextStayOnText", 0, "Eins", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListPaneTest, DibSizesTheSurfaceFromItsHeader)
{
    std::vector<std::vector<std::uint32_t>> rows(50, std::vector<std::uint32_t>(100, kGreen));
    rows[0][99] = kRed;
    SetUpTree({{8, "DIB", Dib(24, 0, 0, {}, {}, rows, 100)}});
    Select("Bild");
    W().SetPreviewMode(true);
    ShowTab(2);
    EXPECT_EQ(W().picTemp.size(), QSize(100, 50)); // 1500 × 750 twips
    EXPECT_EQ(W().picTemp.pixel(99, 0) | 0xFF000000u, kRed);
    EXPECT_EQ(W().picTemp.pixel(0, 49) | 0xFF000000u, kGreen);
    EXPECT_EQ(W().imgDIB->pixmap().size(), QSize(100, 50));
}

TEST_F(ListPaneTest, HeaderClaimingMorePixelsThanStoredAllocatesNothing)
{
    std::string dib = Dib(24, 0, 0, {}, {}, {{kRed, kGreen}, {kBlue, kWhite}});
    dib.replace(4, 8, Le32(30000) + Le32(30000)); // 30000 × 30000 pixels claimed, 16 bytes present
    SetUpTree({{8, "DIB", dib}});
    Select("Bild");
    W().SetPreviewMode(true);
    ShowTab(2);
    EXPECT_TRUE(W().picTemp.isNull());
    EXPECT_TRUE(W().imgDIB->pixmap().isNull());
}

TEST_F(ListPaneTest, PictureBeyondTheLimitIsNotDrawnAndThePreviewSaysWhy)
{
    testing_support::PictureLimitGuard limit(1); // a megabyte: 1000 × 1000 pixels take four
    SetUpTree({{8, "DIB", Dib(1, 0, 0, {kRed, kGreen}, {}, std::vector<std::vector<std::uint32_t>>(1000), 1000)}});
    Select("Bild");
    W().SetPreviewMode(true);
    ShowTab(2);
    EXPECT_TRUE(W().picTemp.isNull());
    EXPECT_TRUE(W().imgDIB->pixmap().isNull());
    EXPECT_EQ(W().imgDIB->text(), QStringLiteral("Bild zu groß für die Vorschau (1000 × 1000 Pixel)"));
}

TEST_F(ListPaneTest, BitmapIsDrawnOntoThePreviewAndTheDibLiesOverIt)
{
    const std::string bitmap = Dib(24, 0, 0, {}, {}, {{kRed, kRed}, {kRed, kRed}});
    const std::string dib = Dib(24, 0, 0, {}, {}, {{kBlue, kBlue}, {kBlue, kBlue}});
    SetUpTree({{2, "Bitmap", bitmap}, {8, "DIB", dib}});
    Select("Bild");
    W().SetPreviewMode(true);
    ShowTab(2);
    const auto* surface = W().picPreviewDIB->findChild<QLabel*>(QStringLiteral("picPreviewDIBSurface"));
    ASSERT_NE(surface, nullptr);
    const QImage drawn = surface->pixmap().toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.pixel(1, 1) | 0xFF000000u, kRed);
    EXPECT_EQ(W().imgDIB->pixmap().toImage().pixel(1, 1) | 0xFF000000u, kBlue);
    // The picture of the DIB lies above the drawing of the bitmap.
    const QObjectList& children = W().picPreviewDIB->children();
    EXPECT_GT(children.indexOf(W().imgDIB), children.indexOf(const_cast<QLabel*>(surface)));

    // Another node empties both.
    Select("Ordner");
    EXPECT_TRUE(surface->pixmap().isNull());
    EXPECT_TRUE(W().imgDIB->pixmap().isNull());
    EXPECT_TRUE(W().picTemp.isNull());
}

TEST_F(ListPaneTest, StretchingFollowsTheMenuItem)
{
    SetUpTree({{8, "DIB", Dib(24, 0, 0, {}, {}, {{kRed, kGreen}, {kBlue, kWhite}})}});
    Select("Bild");
    W().SetPreviewMode(true);
    ShowTab(2);
    QAction* item = W().MenuItem("m_stretchmode");
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(item->isChecked());

    W().ToggleStretch();
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(W().imgDIB->hasScaledContents());
    EXPECT_EQ(W().imgDIB->geometry(), W().picPreviewDIB->contentsRect());
    // A picture loaded later is stretched as well.
    W().UpdateListview(true);
    EXPECT_TRUE(W().imgDIB->hasScaledContents());
    EXPECT_FALSE(W().imgDIB->pixmap().isNull());

    W().ToggleStretch();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(W().imgDIB->hasScaledContents());
}

TEST_F(ListPaneTest, NothingSelectedEmptiesThePane)
{
    SetUpTree();
    Select("Ordner");
    W().Nodes().SetSelectedItem(nullptr);
    W().UpdateListview(false);
    EXPECT_EQ(List().Count(), 0);
    EXPECT_TRUE(Title().isEmpty());
    EXPECT_TRUE(W().StatusText(1).isEmpty());
    EXPECT_TRUE(W().StatusText(2).isEmpty());
    // The same folder chosen again is listed again.
    Select("Ordner");
    EXPECT_EQ(List().Count(), 3);
}

TEST_F(ListPaneTest, StatusBarFallsBackToTheActiveContainer)
{
    SetUpTree();
    W().SetActiveContainer(NodeByText("Ordner"));
    W().SetStatusText(1, QStringLiteral("x"));
    W().UpdateStatusBar(nullptr);
    EXPECT_EQ(W().StatusText(1), QStringLiteral("Notiz zum Ordner"));
    EXPECT_EQ(W().StatusText(2), QStringLiteral("3 Element(e)"));
    W().UpdateStatusBar(NodeByText("Zwei"));
    EXPECT_EQ(W().StatusText(1), QStringLiteral("zweiter"));
    EXPECT_EQ(W().StatusText(2), QStringLiteral("01.02.2024 10:20:30"));
}

} // namespace
