#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app/modMain.h"
#include "platform/qt/shell/ModalSeam.h"
#include "ui/DialogTestUtil.h"
#include "ui/dialogs/frmDirSelect.h"
#include "ui/dialogs/frmErrorMsg.h"
#include "ui/dialogs/frmTextInput.h"

using dialogtest::Child;
using dialogtest::Entries;
using dialogtest::FileSystemFixture;
using platform::ScopedModalAnswerer;

namespace
{

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

TEST(frmDirSelect, ShowsThePathListsVisibleSubdirectoriesAndReturnsTheChoice)
{
    FileSystemFixture fs;
    const std::string start = fs.mkdir("home/Projekte");
    fs.mkdir("home/Projekte/alpha");
    fs.mkdir("home/Projekte/Beta");
    fs.mkdir("home/Projekte/.git");

    frmDirSelect dialog;
    dialog.Path = start;
    ScopedModalAnswerer answer([&](QDialog& d) {
        EXPECT_TRUE(gDialogOpen);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Verzeichnisauswahl"));
        EXPECT_EQ(Child<QComboBox>(d, "Drive1")->currentText(), fs.home);
        EXPECT_EQ(Child<QLineEdit>(d, "tbPath")->text(), Q(start));
        EXPECT_TRUE(Child<QPushButton>(d, "cb_ok")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(d, "cbNew")->isVisible());
        auto* dirs = Child<QListWidget>(d, "Dir1");
        EXPECT_EQ(Entries(dirs), (QStringList{fs.home, "Projekte", "alpha", "Beta"}));

        // Choosing a subdirectory shows it; Enter takes it.
        dialogtest::DoubleClickEntry(dirs, "Beta");
        EXPECT_EQ(Child<QLineEdit>(d, "tbPath")->text(), Q(start + "/Beta"));
        QTest::keyClick(dirs, Qt::Key_Return);
        return d.result();
    });
    EXPECT_EQ(dialog.Path, start) << "Path is emptied when the window loads";
    platform::ExecModal(dialog);
    EXPECT_EQ(dialog.Path, start + "/Beta");
    EXPECT_FALSE(gDialogOpen);
}

TEST(frmDirSelect, WithoutAStartItOpensInTheHomeDirectory)
{
    FileSystemFixture fs;
    frmDirSelect dialog;
    ScopedModalAnswerer answer([&](QDialog& d) {
        EXPECT_EQ(Child<QLineEdit>(d, "tbPath")->text(), fs.home);
        return int(QDialog::Rejected);
    });
    platform::ExecModal(dialog);
}

// What is typed into the path field is the choice, not the folder highlighted in the list.
struct TypedPathCase {
    const char* name;
    std::string typed;    // "<home>" stands for the home directory
    std::string expected; // relative to home; "" when the window stays open with a message
};

class TypedPath : public ::testing::TestWithParam<TypedPathCase> {};

TEST_P(TypedPath, OkTakesTheTypedPath)
{
    FileSystemFixture fs;
    fs.mkdir("home/Projekte/Beta");
    fs.mkdir("home/Ablage");
    const std::string home = fs.home.toStdString();
    std::string typed = GetParam().typed;
    if (const auto at = typed.find("<home>"); at != std::string::npos) typed.replace(at, 6, home);

    frmDirSelect dialog;
    dialog.Path = home + "/Projekte";
    bool stayedOpen = false;
    ScopedModalAnswerer answer([&](QDialog& d) {
        auto* path = Child<QLineEdit>(d, "tbPath");
        EXPECT_FALSE(path->isReadOnly());
        dialogtest::DoubleClickEntry(Child<QListWidget>(d, "Dir1"), "Beta");
        path->selectAll();
        QTest::keyClicks(path, Q(typed));
        QTest::mouseClick(Child<QPushButton>(d, "cb_ok"), Qt::LeftButton);
        stayedOpen = d.isVisible();
        return int(QDialog::Rejected);
    });
    platform::ExecModal(dialog);
    if (GetParam().expected.empty()) {
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(fs.desktop.texts().size(), 1u);
        EXPECT_EQ(dialog.Path, "");
    } else {
        EXPECT_EQ(dialog.Path, home + GetParam().expected);
        EXPECT_TRUE(fs.desktop.texts().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, TypedPath,
                         ::testing::Values(TypedPathCase{"Absolute", "<home>/Ablage", "/Ablage"},
                                           TypedPathCase{"WithBlanksAndSlash", "  <home>/Ablage/ ", "/Ablage"},
                                           TypedPathCase{"Tilde", "~/Ablage", "/Ablage"},
                                           TypedPathCase{"RelativeToTheList", "../../Ablage", "/Ablage"},
                                           TypedPathCase{"Missing", "<home>/Fehlt", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(frmDirSelect, ClosedWithoutOkLeavesPathEmpty)
{
    FileSystemFixture fs;
    for (int way = 0; way < 2; ++way) {
        frmDirSelect dialog;
        dialog.Path = fs.home.toStdString();
        dialog.Title = "Profilverzeichnis";
        ScopedModalAnswerer answer([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Profilverzeichnis"));
            if (way == 0)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.close();
            return d.result();
        });
        platform::ExecModal(dialog);
        EXPECT_EQ(dialog.Path, "") << way;
        EXPECT_FALSE(gDialogOpen);
    }
}

TEST(frmDirSelect, AnUnavailableDriveIsReportedAndTheHomeDirectoryShown)
{
    FileSystemFixture fs;
    frmDirSelect dialog;
    dialog.Path = (fs.vol + QStringLiteral("/GONE/Daten")).toStdString();
    QString shownPath;
    ScopedModalAnswerer answer([&](QDialog& d) {
        shownPath = Child<QLineEdit>(d, "tbPath")->text();
        EXPECT_EQ(Child<QComboBox>(d, "Drive1")->currentText(), fs.home);
        return int(QDialog::Rejected);
    });
    platform::ExecModal(dialog);
    ASSERT_EQ(fs.desktop.shown.size(), 1u);
    EXPECT_EQ(fs.desktop.shown[0].text, "Laufwerk " + fs.vol.toStdString() + "/GONE nicht verfügbar !!!");
    EXPECT_EQ(fs.desktop.shown[0].title, "Laufwerksfehler");
    EXPECT_EQ(fs.desktop.shown[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    EXPECT_EQ(shownPath, fs.home);

    // The same for a listed drive that went away since.
    std::filesystem::remove(fs.stick.toStdString());
    frmDirSelect second;
    second.Path = fs.home.toStdString() + "/";
    ScopedModalAnswerer choose([&](QDialog& d) {
        auto* drives = Child<QComboBox>(d, "Drive1");
        drives->setCurrentIndex(drives->findText(fs.stick));
        EXPECT_EQ(drives->currentText(), fs.home);
        shownPath = Child<QLineEdit>(d, "tbPath")->text();
        return int(QDialog::Rejected);
    });
    platform::ExecModal(second);
    ASSERT_EQ(fs.desktop.shown.size(), 2u);
    EXPECT_EQ(fs.desktop.shown[1].text, "Laufwerk " + fs.stick.toStdString() + " nicht verfügbar !!!");
    EXPECT_EQ(shownPath, fs.home);
}

// ---- "Neu" ----

struct NewCase {
    const char* label;
    const char* typed; // "" : Enter on the empty box; "\x1b": Escape
    bool error;        // frmErrorMsg is shown
    const char* selected; // relative to home
};

class NewDirectory : public ::testing::TestWithParam<NewCase> {};

TEST_P(NewDirectory, CreatesOrReports)
{
    const NewCase& c = GetParam();
    FileSystemFixture fs;
    fs.mkdir("home/Vorhanden");
    frmDirSelect dialog;
    dialog.Path = fs.home.toStdString();
    dialog.AllowNew = true;
    int errors = 0;
    bool inputLeavesFlag = false;
    QString shownPath;
    QStringList before;
    ScopedModalAnswerer answer([&](QDialog& d) {
        if (d.objectName() == QLatin1String("frmTextInput")) {
            inputLeavesFlag = gDialogOpen;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Neues Verzeichnis"));
            auto* box = Child<QLineEdit>(d, "tbDir");
            EXPECT_EQ(box->text(), QString());
            if (c.typed[0] == '\x1b') {
                QTest::keyClicks(box, QStringLiteral("Abgebrochen"));
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                QTest::keyClicks(box, QString::fromUtf8(c.typed));
                QTest::keyClick(box, Qt::Key_Return);
            }
            return d.result();
        }
        if (d.objectName() == QLatin1String("frmErrorMsg")) {
            ++errors;
            EXPECT_TRUE(gDialogOpen);
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        }
        EXPECT_TRUE(Child<QPushButton>(d, "cbNew")->isVisible());
        before = Entries(Child<QListWidget>(d, "Dir1"));
        QTest::mouseClick(Child<QPushButton>(d, "cbNew"), Qt::LeftButton);
        EXPECT_TRUE(gDialogOpen) << "the directory window is still open";
        shownPath = Child<QLineEdit>(d, "tbPath")->text();
        return int(QDialog::Rejected);
    });
    platform::ExecModal(dialog);

    EXPECT_TRUE(inputLeavesFlag);
    EXPECT_EQ(errors, c.error ? 1 : 0);
    EXPECT_EQ(shownPath, fs.home + QString::fromUtf8(c.selected));
    std::error_code ignored;
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fs.home.toStdString(), ignored)) {
        (void)entry;
        ++count;
    }
    const bool created = !c.error && *c.selected != '\0' && std::string(c.selected) != "/Vorhanden";
    EXPECT_EQ(count, created ? 2u : 1u);
    if (created) {
        struct stat info {};
        ASSERT_EQ(::stat((fs.home.toStdString() + c.selected).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NewDirectory,
    ::testing::Values(NewCase{"Created", "Neuer Ordner", false, "/Neuer Ordner"},
                      NewCase{"BlanksAroundAreDropped", "  Belege ", false, "/Belege"},
                      NewCase{"ExistingNameShowsTheReasonsAndTheDirectory", "Vorhanden", true, "/Vorhanden"},
                      NewCase{"SlashIsRefused", "a/b", true, ""},
                      NewCase{"DotDotIsRefused", "..", true, ""},
                      NewCase{"EmptyNameCreatesNothing", "", false, ""},
                      NewCase{"EscapeCreatesNothing", "\x1b", false, ""}),
    [](const ::testing::TestParamInfo<NewCase>& info) { return std::string(info.param.label); });

TEST(frmErrorMsg, ListsTheFiveReasons)
{
    testing_support::TestDesktop desktop;
    frmErrorMsg dialog;
    QStringList reasons;
    int bullets = 0;
    ScopedModalAnswerer answer([&](QDialog& d) {
        EXPECT_TRUE(gDialogOpen);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Fehler beim Anlegen eines Verzeichnisses"));
        EXPECT_EQ(Child<QLabel>(d, "Label1")->text(),
                  QStringLiteral("Das Verzeichnis konnte nicht angelegt werden. Mögliche Gründe hierfür sind:"));
        for (int i = 1; i <= 5; ++i)
            reasons << Child<QLabel>(d, QStringLiteral("lbReason%1").arg(i).toLatin1().constData())->text();
        for (int i = 0; i < 5; ++i) {
            auto* bullet = d.findChild<QWidget*>(QStringLiteral("Shape1_%1").arg(i));
            if (bullet && bullet->width() == bullet->height() && bullet->width() <= 8)
                ++bullets;
        }
        EXPECT_TRUE(d.findChildren<QPushButton*>().isEmpty());
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    platform::ExecModal(dialog);
    EXPECT_EQ(reasons, (QStringList{"Es existiert schon ein entsprechendes Verzeichnis.",
                                    "Der Verzeichnisname enthält ungültige Zeichen.",
                                    "Das übergeordnete Verzeichnis ist schreibgeschützt.", "Die Platte ist voll.",
                                    "Sie haben keine Berechtigung das Verzeichnis anzulegen."}));
    EXPECT_EQ(bullets, 5);
    EXPECT_FALSE(gDialogOpen);
}

TEST(frmTextInput, ShowsTheTextAndClosingGivesNothing)
{
    testing_support::TestDesktop desktop;
    gDialogOpen = false;
    frmTextInput dialog;
    dialog.Title = "Name";
    dialog.Text = "Vorschlag";
    ScopedModalAnswerer answer([&](QDialog& d) {
        EXPECT_FALSE(gDialogOpen) << "leaves the flag alone";
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Name"));
        EXPECT_EQ(Child<QLineEdit>(d, "tbDir")->text(), QStringLiteral("Vorschlag"));
        d.close();
        return d.result();
    });
    platform::ExecModal(dialog);
    EXPECT_EQ(dialog.Text, "");
}

} // namespace
