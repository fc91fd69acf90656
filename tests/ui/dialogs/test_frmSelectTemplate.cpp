#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "app/modMain.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/WindowHandles.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "tree/TreeData.h"
#include "tree/modProfile.h"
#include "ui/main/FirstStart.h"
#include "ui/widgets/TreeViewWidget.h"
#include "ui/dialogs/frmSelectTemplate.h"

using platform::ScopedModalAnswerer;
using namespace testing_support;

namespace
{

class SelectTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::InstallWindowHandles();
        gDialogOpen = false;
        if (const QByteArray dir = qgetenv("KORBALO_APP_DIR"); !dir.isEmpty())
            gResourcePath = AddBackslash(dir.toStdString());
    }

    // Shows the dialog modally; during shows the test acts as the user and gets the dialog.
    std::string Run(const std::function<void(frmSelectTemplate&)>& during, const std::string& directory = "")
    {
        frmSelectTemplate dialog;
        dialog.TemplateDir = directory;
        ScopedModalAnswerer answer([&](QDialog&) {
            openWhileShown = gDialogOpen;
            during(dialog);
            return dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        });
        platform::ExecModal(dialog);
        EXPECT_FALSE(gDialogOpen);
        return dialog.TemplateFile;
    }

    static QStringList Entries(const frmSelectTemplate& dialog)
    {
        QStringList names;
        for (int i = 0; i < dialog.lstTemplate->count(); ++i) names << dialog.lstTemplate->item(i)->text();
        return names;
    }
    static void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

    TempDir temp;
    TestDesktop desktop;
    bool openWhileShown = false;
};

TEST_F(SelectTemplateTest, ListsOnlyTemplateFilesAndPreviewsTheFirst)
{
    std::filesystem::copy_file(gResourcePath + "Templates/Medien.zvp", temp.path() / "b Medien.zvp");
    std::filesystem::copy_file(gResourcePath + "Templates/Office.zvp", temp.path() / "A Office.ZVP");
    Touch(temp.path() / "notizen.txt");
    Touch(temp.path() / "zvp");
    Touch(temp.path() / ".versteckt.zvp");
    Touch(temp.path() / "b Medien.sync-conflict-20261219-104500-ABCDEFG.zvp");
    std::filesystem::create_directories(temp.path() / "ordner.zvp");

    QStringList listed;
    QString name, info;
    std::size_t previewNodes = 0;
    const std::string chosen = Run([&](frmSelectTemplate& dialog) {
        listed = Entries(dialog);
        name = dialog.lbName->text();
        info = dialog.lbInfo->text();
        previewNodes = static_cast<std::size_t>(dialog.PreviewNodes().Count());
        QTest::mouseClick(dialog.cb_cancel, Qt::LeftButton);
    }, temp.str());

    EXPECT_EQ(listed, (QStringList{QStringLiteral("A Office.ZVP"), QStringLiteral("b Medien.zvp")}));
    EXPECT_EQ(name, QStringLiteral("Office"));
    EXPECT_TRUE(info.startsWith(QStringLiteral("Vorlagenstruktur für die Verwaltung von Office-Komponenten")));
    EXPECT_GT(previewNodes, 10u);
    EXPECT_EQ(chosen, "") << "Abbruch chooses nothing";
    EXPECT_TRUE(openWhileShown);
}

TEST_F(SelectTemplateTest, ChangingTheEntryReplacesThePreviewAndOkOrDoubleClickChooses)
{
    std::filesystem::copy_file(gResourcePath + "Templates/Develop.zvp", temp.path() / "1.zvp");
    std::filesystem::copy_file(gResourcePath + "Templates/Handbuch.zvp", temp.path() / "2.zvp");
    // A broken file shows its load error and leaves an empty preview, not the previous one.
    std::ofstream(temp.path() / "3.zvp", std::ios::binary) << std::string("\x05\x00\x00\x00", 4);

    QString secondName;
    std::int32_t brokenNodes = -1;
    QString brokenName = QStringLiteral("?");
    std::string chosen = Run([&](frmSelectTemplate& dialog) {
        dialog.lstTemplate->setCurrentRow(1);
        secondName = dialog.lbName->text();
        EXPECT_EQ(dialog.PreviewTree().FirstNode()->Text(), "Handbuch");
        EXPECT_EQ(dialog.PreviewNodes().Root()->Next(), nullptr) << "one template shown at a time";
        dialog.lstTemplate->setCurrentRow(2);
        brokenNodes = dialog.PreviewNodes().Count();
        brokenName = dialog.lbName->text();
        dialog.lstTemplate->setCurrentRow(1);
        QTest::mouseClick(dialog.cb_ok, Qt::LeftButton);
    }, temp.str());
    EXPECT_EQ(secondName, QStringLiteral("Handbuch"));
    EXPECT_EQ(brokenNodes, 0);
    EXPECT_EQ(brokenName, QString());
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].title.rfind("Strukturladefehler ", 0), 0u);
    EXPECT_EQ(chosen, temp.str() + "2.zvp");

    chosen = Run([&](frmSelectTemplate& dialog) {
        const QPoint at = dialog.lstTemplate->visualItemRect(dialog.lstTemplate->item(0)).center();
        QTest::mouseClick(dialog.lstTemplate->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog.lstTemplate->viewport(), Qt::LeftButton, {}, at);
    }, temp.str());
    EXPECT_EQ(chosen, temp.str() + "1.zvp");
}

TEST_F(SelectTemplateTest, OkWithAnEmptyListKeepsTheWindowOpen)
{
    bool stillOpen = false;
    std::int32_t count = -1;
    const std::string chosen = Run([&](frmSelectTemplate& dialog) {
        count = dialog.lstTemplate->count();
        QTest::mouseClick(dialog.cb_ok, Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Return);
        stillOpen = dialog.isVisible();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }, (temp.path() / "fehlt").string() + "/");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(chosen, "");
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(SelectTemplateTest, HelpOpensItsTopic)
{
    Run([](frmSelectTemplate& dialog) {
        QTest::mouseClick(dialog.cb_help, Qt::LeftButton);
        QTest::keyClick(dialog.lstTemplate, Qt::Key_F1);
        dialog.reject();
    }, temp.str());
    ASSERT_EQ(desktop.helpRequests.size(), 2u);
    EXPECT_EQ(desktop.helpRequests[0].context, 1207u);
    EXPECT_EQ(desktop.helpRequests[1].context, 1207u);
}

// The delivered templates, as the first-start dialog uses them.
class DeliveredTemplate : public SelectTemplateTest, public ::testing::WithParamInterface<FirstStartTemplate>
{
};

TEST_P(DeliveredTemplate, IsAProfileWithTwoLevelsOfFolders)
{
    const FirstStartTemplate& t = GetParam();
    Run([&](frmSelectTemplate& dialog) {
        const auto found = dialog.lstTemplate->findItems(QString::fromUtf8(t.templateFile), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.lstTemplate->setCurrentItem(found.front());
        EXPECT_EQ(dialog.lbName->text().toStdString(), t.profileName);
        EXPECT_GT(dialog.lbInfo->text().size(), 40);

        const TreeNodePtr root = dialog.PreviewNodes().Root();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->Next(), nullptr);
        std::int32_t counter = -1;
        std::string directory, info;
        bool globalFree = false;
        EXPECT_TRUE(ParseProfileTag(root->Tag, counter, directory, globalFree, info));
        EXPECT_EQ(counter, 0);
        EXPECT_EQ(directory, "/");
        EXPECT_TRUE(globalFree);
        EXPECT_EQ(info, dialog.lbInfo->text().toStdString());
        EXPECT_TRUE(root->Image().isKey(kImageProfile));
        EXPECT_TRUE(root->Expanded()) << "the preview shows the first level";

        ASSERT_GE(root->Children(), 4);
        for (TreeNodePtr folder = root->Child(); folder; folder = folder->Next()) {
            EXPECT_TRUE(IsFolderNode(folder)) << folder->Text();
            EXPECT_TRUE(folder->Image().isKey(kImageStructure));
            EXPECT_FALSE(GetTagInfo(folder->Tag).empty()) << folder->Text();
            EXPECT_GE(folder->Children(), 2) << folder->Text();
            for (TreeNodePtr sub = folder->Child(); sub; sub = sub->Next()) {
                EXPECT_TRUE(IsFolderNode(sub)) << sub->Text();
                EXPECT_EQ(sub->Children(), 0) << "two levels: " << sub->Text();
            }
        }
        dialog.reject();
    });
}

INSTANTIATE_TEST_SUITE_P(FirstStart, DeliveredTemplate, ::testing::ValuesIn(kFirstStartTemplates),
                         [](const ::testing::TestParamInfo<FirstStartTemplate>& info) {
                             return std::string(info.param.profileName);
                         });

} // namespace
