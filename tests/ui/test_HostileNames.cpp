// Texts from outside — format names, clip names and text, window titles, template and file
// names — are shown as they are in every window that shows one: never as markup, never as a path
// Qt opens. Each case parses what the widget would show instead of drawing it (support/
// HostileTexts.h); a window that must be drawn gets the names whose paths answer at once.
#include <gtest/gtest.h>

#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <filesystem>
#include <fstream>

#include "platform/SessionWindows.h"
#include "platform/qt/transfer/ForeignTransfer.h"
#include "support/ClipFileBytes.h"
#include "support/HostileTexts.h"
#include "ui/DialogTestUtil.h"
#include "ui/MainWindowFixture.h"
#include "ui/dialogs/CFilters.h"
#include "ui/dialogs/frmDiagnose.h"
#include "ui/dialogs/frmFileSel.h"
#include "ui/dialogs/frmSelectTemplate.h"
#include "ui/main/CaptureProgress.h"
#include "ui/widgets/ClipToolTips.h"
#include "ui/widgets/ListViewWidget.h"

namespace
{

using testing_support::HostileTexts;
using testing_support::MainWindowFixture;
using testing_support::Shown;
using testing_support::ShownText;

// The shown form is the text itself and names nothing to load.
#define EXPECT_SHOWN_AS(shown, expected)                                                                               \
    do {                                                                                                               \
        const ShownText got = (shown);                                                                                 \
        EXPECT_EQ(got.text.toStdString(), QString(expected).toStdString());                                            \
        EXPECT_TRUE(got.resources.isEmpty()) << got.resources.join(QStringLiteral(", ")).toStdString();                \
    } while (false)

ShownText ShownBy(const QLabel& label)
{
    return Shown(label.text(), label.textFormat());
}

class HostileNamesInTheMainWindow : public MainWindowFixture
{
protected:
    HostileTexts hostile;
};

// The list of the right pane: a folder's clips, a clip's formats, the pane's title and status.
TEST_F(HostileNamesInTheMainWindow, ClipAndFormatNamesInTheListAndItsToolTips)
{
    const QStringList names = hostile.All();
    std::vector<testing_support::NodeOutline> clips;
    std::vector<testing_support::Rec> records;
    for (int i = 0; i < names.size(); ++i)
        records.push_back({0xC001u + static_cast<std::uint32_t>(i), names[i].toStdString(), "Daten"});
    for (int i = 0; i < names.size(); ++i) {
        const std::string name = names[i].toStdString();
        // Odd clips carry their name as info too: the row's tool tip shows the info then.
        clips.push_back(
            {name,
             BuildClipTag(i + 1, static_cast<std::int16_t>(names.size()), "01.02.2024 10:20:30", i % 2 ? name : ""),
             kImageClip,
             {}});
    }
    const std::string directory = MakeProfile("P", {Folder("Ordner", clips)}, 100);
    for (int i = 0; i < names.size(); ++i)
        std::ofstream(directory + "C" + std::to_string(i + 1) + ".zvc", std::ios::binary)
            << testing_support::Records(records);
    // Not shown: nothing of the window is drawn or laid out.
    frmMain& w = LoadedWindow();
    ListViewWidget& list = *w.lvListView;
    const auto select = [&](const QString& text) {
        w.Nodes().SetSelectedItem(NodeByText(text.toStdString()));
        w.UpdateListview(false);
    };
    // Every row shows a name, and its tool tip the name again.
    const auto expectRows = [&] {
        ASSERT_EQ(list.Count(), names.size());
        for (int row = 0; row < names.size(); ++row) {
            SCOPED_TRACE(names[row].toStdString());
            EXPECT_EQ(list.ItemText(row, 0), names[row]);
            EXPECT_SHOWN_AS(Shown(list.CurrentView()->model()->index(row, 0).data(Qt::ToolTipRole).toString()),
                            names[row]);
        }
    };

    select(QStringLiteral("Ordner"));
    expectRows();
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        select(names[i]);
        EXPECT_SHOWN_AS(ShownBy(*w.TitleLabel(1)), QStringLiteral("Formate von \"P\\Ordner\\%1\"").arg(names[i]));
        EXPECT_SHOWN_AS(ShownBy(*w.statusPanel[0]), i % 2 ? names[i] : QString());
        if (i == 0) expectRows();
    }
}

// Hovering a format's row draws its tool tip: the names there are ones whose paths answer at once.
TEST_F(HostileNamesInTheMainWindow, HoveringAFormatRowOpensNothing)
{
    ASSERT_TRUE(hostile.Ready());
    const QStringList names = hostile.Drawable();
    std::vector<testing_support::Rec> records;
    for (int i = 0; i < names.size(); ++i)
        records.push_back({0xC001u + static_cast<std::uint32_t>(i), names[i].toStdString(), "Daten"});
    const std::string directory =
        MakeProfile("P", {{"Clip",
                           BuildClipTag(1, static_cast<std::int16_t>(names.size()), "01.02.2024 10:20:30", ""),
                           kImageClip,
                           {}}});
    std::ofstream(directory + "C1.zvc", std::ios::binary) << testing_support::Records(records);
    frmMain& w = ShownWindow();
    Resize(900, 600);
    w.Nodes().SetSelectedItem(NodeByText("Clip"));
    w.UpdateListview(false);
    QAbstractItemView& view = *w.lvListView->CurrentView();
    ASSERT_EQ(view.model()->rowCount(), names.size());
    for (int row = 0; row < names.size(); ++row) {
        SCOPED_TRACE(names[row].toStdString());
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint point = view.visualRect(view.model()->index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, point, view.viewport()->mapToGlobal(point));
        QCoreApplication::sendEvent(view.viewport(), &help);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_SHOWN_AS(Shown(QToolTip::text()), names[row]);
    }
    QToolTip::hideText();
    EXPECT_FALSE(hostile.FifoOpened()) << "a tool tip opened the path its markup names";
}

class HostileNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hostile.Ready());
        platform::InstallWindowHandles();
        gDialogOpen = false;
    }

    testing_support::TestDesktop desktop;
    HostileTexts hostile;
};

TEST_F(HostileNames, ClipTextInAContentToolTip)
{
    for (const QString& text : hostile.All()) {
        SCOPED_TRACE(text.toStdString());
        ClipGlance glance;
        glance.firstLine = text.section(QLatin1Char('\n'), 0, 0);
        glance.lines = text;
        EXPECT_SHOWN_AS(Shown(ClipToolTips::Html(glance)), text);
    }
}

TEST_F(HostileNames, WindowTitlesInTheDiagnosis)
{
    frmDiagnose dialog;
    for (const QString& title : hostile.All()) {
        SCOPED_TRACE(title.toStdString());
        session_test::ScriptedWindow owner(title.toStdString());
        ASSERT_TRUE(platform::OpenClipboard(owner.hwnd));
        platform::EmptyClipboard();
        platform::CloseClipboard();
        // Not shown: the labels are filled, never drawn.
        dialog.Update();
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("lbClipOwner"));
        ASSERT_NE(label, nullptr);
        EXPECT_SHOWN_AS(ShownBy(*label), QString::fromStdString(frmDiagnose::WindowLine(owner.hwnd, "")));
        EXPECT_TRUE(label->text().startsWith(title));
    }
}

// The template choice is drawn, with names whose paths answer at once.
TEST_F(HostileNames, TemplateNamesInTheTemplateChoice)
{
    for (const QString& name : hostile.Drawable()) {
        SCOPED_TRACE(name.toStdString());
        testing_support::TempDir templates;
        TreeNodes nodes;
        CTreeViewEx tree;
        tree.Init(&nodes);
        TreeNodePtr root = nodes.Add(name.toStdString(), std::string(kImageProfile));
        root->Tag = BuildProfileTag(1, "", false, "");
        ASSERT_TRUE(tree.BuildTreeData(root));
        ASSERT_TRUE(tree.SaveDataToFile(templates.file("Vorlage.zvp")));
        tree.ReleaseData();

        frmSelectTemplate dialog;
        dialog.TemplateDir = templates.str();
        platform::ScopedModalAnswerer answer([&](QDialog&) {
            EXPECT_SHOWN_AS(ShownBy(*dialog.lbName), name);
            return int(QDialog::Rejected);
        });
        platform::ExecModal(dialog);
    }
    EXPECT_FALSE(hostile.FifoOpened()) << "a drawn name opened the path its markup names";
}

// The file selection is drawn: its names are ones a file may carry and that open nothing.
TEST(HostileFileNames, InTheFileChoice)
{
    for (const QString& name : {QStringLiteral("<b>fett"), QStringLiteral("a&b"), QStringLiteral("a &lt; b")}) {
        SCOPED_TRACE(name.toStdString());
        dialogtest::FileSystemFixture fs;
        const std::string dir = fs.mkdir("home/Dateien");
        fs.temp.write("home/Dateien/" + name.toStdString(), "x");
        frmFileSel dialog;
        dialog.Path = dir;
        dialog.Filters.Add("Alle Dateien (*)", "*");
        const QString full = QString::fromStdString(dir) + QLatin1Char('/') + name;
        platform::ScopedModalAnswerer answer([&](QDialog& d) {
            auto* label = dialogtest::Child<QLabel>(d, "lb_filename");
            EXPECT_SHOWN_AS(ShownBy(*label), full);
            EXPECT_SHOWN_AS(Shown(label->toolTip()), full);
            return int(QDialog::Rejected);
        });
        platform::ExecModal(dialog);
    }
}

// The progress window of a capture names the format being read.
TEST_F(HostileNames, FormatNamesInTheCaptureProgress)
{
    CaptureProgress::SetTimesForTests(60000, 1);
    for (const QString& name : hostile.Drawable()) {
        SCOPED_TRACE(name.toStdString());
        CaptureProgress capture(nullptr);
        platform::ForeignTransfer* transfer = platform::ForeignTransfer::Running();
        ASSERT_NE(transfer, nullptr);
        transfer->Progress(name, 12);
        ASSERT_TRUE(QTest::qWaitFor([&] { return capture.Window() && capture.Window()->isVisible(); }));
        QCoreApplication::processEvents();
        auto* label = capture.Window()->findChild<QLabel*>(QStringLiteral("lblFormat"));
        ASSERT_NE(label, nullptr);
        EXPECT_SHOWN_AS(ShownBy(*label), name + QStringLiteral(": 12 Bytes"));
    }
    CaptureProgress::SetTimesForTests(0, 0);
    EXPECT_FALSE(hostile.FifoOpened()) << "a drawn name opened the path its markup names";
}

} // namespace
