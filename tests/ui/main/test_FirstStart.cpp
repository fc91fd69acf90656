#include <sys/stat.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <set>

#include "ui/ProfilesFixture.h"
#include "clipboard/ClipTestUtil.h"
#include "platform/Clipboard.h"
#include "platform/TextCodec.h"
#include "platform/Window.h"
#include "tree/CProfiles.h"
#include "ui/main/FirstStart.h"
#include "ui/dialogs/frmFirstStart.h"
#include "ui/dialogs/frmSelectTemplate.h"

using platform::ScopedModalAnswerer;
using namespace testing_support;

namespace
{

const char* const kDirectoryQuestion = "Verzeichnis existiert nicht";

class FirstStartTest : public ProfilesFixture
{
protected:
    std::string DataDir() const { return temp.str() + "Daten"; }
    std::string ProfileDir(const std::string& name) const { return DataDir() + "/" + name + "/"; }

    // Runs the dialog as the user would: ticks the boxes, sets "Diesen Dialog ..." and presses
    // a button. What the dialog showed is kept for the test.
    void RunDialog(const std::set<int>& boxes, bool okButton = true, std::optional<bool> dialogBox = {},
                   std::optional<bool> history = {})
    {
        ScopedModalAnswerer answer([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmFirstStart"));
            auto* shown = dynamic_cast<frmFirstStart*>(&dialog);
            if (!shown) return int(QDialog::Rejected);
            title = shown->windowTitle();
            lbTitle = shown->lbTitle->text();
            lbZusatz = shown->lbZusatz->text();
            dialogPreset = shown->chkDialog->isChecked();
            historyPreset = shown->chkHistory->isChecked();
            if (history && *history != historyPreset) QTest::mouseClick(shown->chkHistory, Qt::LeftButton);
            for (int i = 0; i < 4; ++i) {
                captions.push_back(shown->chkTemplate[i]->text());
                EXPECT_FALSE(shown->chkTemplate[i]->isChecked());
            }
            for (int box : boxes) QTest::mouseClick(shown->chkTemplate[box], Qt::LeftButton);
            if (dialogBox && *dialogBox != shown->chkDialog->isChecked())
                QTest::mouseClick(shown->chkDialog, Qt::LeftButton);
            QTest::mouseClick(okButton ? shown->cb_ok : shown->cb_cancel, Qt::LeftButton);
            return dialog.result();
        });
        ShowFirstStartDialog(*window);
    }

    std::vector<std::string> RootTexts() const
    {
        std::vector<std::string> texts;
        for (TreeNodePtr node = window->Nodes().Root(); node; node = node->Next()) texts.push_back(node->Text());
        return texts;
    }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& box : desktop.shown) titles.push_back(box.title);
        return titles;
    }
    static std::string Question(const std::string& directory)
    {
        return "Das Verzeichnis \n\n" + directory + "\n\nexistiert nicht.\nSoll ein neues Verzeichnis angelegt werden ?";
    }
    static void AnswerEach(TestDesktop& desktop, std::initializer_list<int> answers)
    {
        for (int a : answers) desktop.answerNext(a);
    }

    QString title, lbTitle, lbZusatz;
    std::vector<QString> captions;
    bool dialogPreset = false;
    bool historyPreset = false;
};

TEST_F(FirstStartTest, TheDialogShowsItsTextsAndPresetsTheBoxFromTheSetting)
{
    ShownWindow();
    RunDialog({}, false);

    EXPECT_EQ(title, QStringLiteral("Korbalo - Der Manger für die Zwischenablage"));
    EXPECT_EQ(lbTitle.toStdString(),
              "Vielen Dank für den Einsatz von Korbalo.\nUm Ihnen einen schnellen Einstieg zu ermöglichen. Können "
              "Sie jetzt eine Reihe vordefinierter Anwender-Profile einbinden. Um ein Profil auszuwählen, wählen "
              "Sie bitte ein oder mehrerer der unten aufgeführten Profilvorlagen an. Diese werden im "
              "Verzeichnis\n" + DataDir() + "\nangelegt. Zu einem späteren Zeitpunkt "
              "können Sie weitere Profile über den Menüpunkt 'Datei-Neues Profil' anlegen.");
    EXPECT_EQ(lbZusatz.toStdString(), "Weitere Vorlagen finden Sie im Unterverzeichnis \n" + gResourcePath + "Templates.");
    ASSERT_EQ(captions.size(), 4u);
    EXPECT_EQ(captions[0].toStdString(), "Entwicklung (Vorlagenstruktur für die Programmentwicklung)");
    EXPECT_EQ(captions[1].toStdString(), "Office (Vorlagenstruktur für die Verwaltung von Office-Komponenten )");
    EXPECT_EQ(captions[2].toStdString(), "Medien (Vorlagenstruktur für die Verwaltung von Multimedia-Komponenten)");
    EXPECT_EQ(captions[3].toStdString(), "Handbuch (Vorlagenstruktur für die Erstellung von Handbüchern)");
    EXPECT_TRUE(dialogPreset); // no stored value
    EXPECT_FALSE(historyPreset) << "stored settings chose their way already";
    EXPECT_EQ(Setting("Dialog"), "<none>") << "Abbruch stores nothing";

    PutSetting("Dialog", "0");
    captions.clear();
    RunDialog({}, false);
    EXPECT_FALSE(dialogPreset);
}

TEST_F(FirstStartTest, OkWithoutATemplateStoresOnlyTheDialogValue)
{
    ShownWindow();
    RunDialog({}, true, false);
    EXPECT_EQ(Setting("Dialog"), "0");
    RunDialog({}, true, true);
    EXPECT_EQ(Setting("Dialog"), "1");
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(DataDir()));
    EXPECT_EQ(gProfiles.Count(), 0);
}

// What a profile directory "Verlauf" holds before the first start's Enter.
enum class HistoryBefore { Nothing, TreeFileUnlisted, Listed };

struct HistoryCase {
    const char* name;
    HistoryBefore before;
};

class NewUserEnter : public FirstStartTest, public ::testing::WithParamInterface<HistoryCase>
{
protected:
    // Another program copies text.
    void CopyText(const std::string& utf8)
    {
        const platform::HWND editor = platform::CreateWindow("Editor");
        ASSERT_TRUE(platform::OpenClipboard(editor));
        platform::EmptyClipboard();
        platform::SetClipboardData(platform::CF_UNICODETEXT,
                                   cliptest::MakeBlock(testing_support::Utf16(platform::Utf8ToUtf16(utf8))));
        platform::SetClipboardData(platform::CF_TEXT, cliptest::MakeBlock(platform::Utf8ToWindows1252(utf8) + '\0'));
        platform::CloseClipboard();
    }
};

TEST_P(NewUserEnter, StartsTheHistoryThatCapturesAtOnce)
{
    const std::string directory = ProfileDir("Verlauf");
    if (GetParam().before != HistoryBefore::Nothing) {
        std::filesystem::create_directories(DataDir());
        const std::string made = MakeProfile("Verlauf", {Clip("alt", 1)}, 2);
        std::filesystem::rename(made, directory);
        gProfiles.Clear();
        if (GetParam().before == HistoryBefore::Listed) gProfiles.Add("", directory, false, nullptr);
    }
    gNewUser = true;
    ShownWindow();
    ScopedModalAnswerer answer([](QDialog& dialog) {
        auto* shown = dynamic_cast<frmFirstStart*>(&dialog);
        EXPECT_TRUE(shown && shown->chkHistory->isChecked() != (GetParam().before == HistoryBefore::Listed));
        if (!shown) return int(QDialog::Rejected);
        shown->chkHistory->setChecked(true);
        // Enter presses the default button (the desktop test presses the key itself).
        EXPECT_TRUE(shown->cb_ok->isDefault());
        shown->cb_ok->click();
        return dialog.result();
    });
    ShowFirstStartDialog(*window);

    EXPECT_EQ(desktop.texts(), std::vector<std::string>{}) << "no question stands before the first clip";
    EXPECT_EQ(RootTexts(), std::vector<std::string>{"Verlauf"});
    const TreeNodePtr history = NodeByText("Verlauf");
    ASSERT_TRUE(history);
    EXPECT_EQ(GetProfileDir(history), directory);
    EXPECT_TRUE(std::filesystem::exists(directory + kTreeFileName));
    EXPECT_EQ(window->ActiveContainer(), history);
    EXPECT_TRUE(AutoDetectOn);
    EXPECT_TRUE(window->ToolButton("AutoDetect")->isChecked());
    // Stored at once, so that every later start captures the same way.
    EXPECT_EQ(Setting("AutoDetectAtStart"), "1");
    EXPECT_EQ(Setting("NewTextMode"), "1");
    EXPECT_EQ(Setting("UnknownFormats"), "255");
    EXPECT_EQ(Setting("Dialog"), "1");
    EXPECT_EQ(platform::GetSetting(kAppTitle, "Settings", "ActiveContainer", ""), "0");
    // A history new in the list is bounded; one the user listed keeps the rules it had.
    const CProfilePtr entry = gProfiles.GetProfile(directory);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Rules, GetParam().before == HistoryBefore::Listed ? ProfileClipRules{} : HistoryProfileRules());

    const int before = history->Children();
    CopyText("Angebot für Müller");
    ASSERT_EQ(history->Children(), before + 1);
    EXPECT_EQ(history->LastChild()->Text(), "Angebot für Müller");
}

INSTANTIATE_TEST_SUITE_P(Cases, NewUserEnter,
                         ::testing::Values(HistoryCase{"Fresh", HistoryBefore::Nothing},
                                           HistoryCase{"TreeFileLeftUnlisted", HistoryBefore::TreeFileUnlisted},
                                           HistoryCase{"ListedAlready", HistoryBefore::Listed}),
                         [](const ::testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.name); });

TEST_F(FirstStartTest, AllFourTemplatesWithoutDataDirectory)
{
    ShownWindow();
    AnswerEach(desktop, {platform::IDOK, platform::IDOK, platform::IDOK, platform::IDOK, platform::IDOK});
    RunDialog({0, 1, 2, 3});

    // One question for "Daten", then one per profile directory, and nothing else.
    EXPECT_EQ(desktop.texts(), (std::vector<std::string>{Question(DataDir()),
                                                         Question(DataDir() + "/Entwicklung"),
                                                         Question(DataDir() + "/Office"),
                                                         Question(DataDir() + "/Medien"),
                                                         Question(DataDir() + "/Handbuch")}));
    EXPECT_EQ(Titles(), std::vector<std::string>(5, kDirectoryQuestion));
    EXPECT_EQ(desktop.shown.front().style & platform::MB_BUTTONMASK, platform::MB_OKCANCEL);

    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"Entwicklung", "Office", "Medien", "Handbuch"}));
    ASSERT_EQ(gProfiles.Count(), 4);
    const TreeNodePtr last = NodeByText("Handbuch");
    EXPECT_EQ(window->Nodes().SelectedItem(), last);
    EXPECT_EQ(window->ActiveContainer(), last);
    EXPECT_EQ(window->TitleLabel(0)->text(), QStringLiteral("Handbuch"));
    for (const char* name : {"Entwicklung", "Office", "Medien", "Handbuch"}) {
        EXPECT_TRUE(std::filesystem::exists(ProfileDir(name) + kTreeFileName)) << name;
        EXPECT_EQ(GetProfileDir(NodeByText(name)), ProfileDir(name));
        EXPECT_GT(NodeByText(name)->Children(), 0) << name;
    }
    struct stat info{};
    ASSERT_EQ(::stat(DataDir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(Setting("Dialog"), "1");
}

TEST_F(FirstStartTest, AnActiveContainerStaysAndAnExistingDataDirectoryIsNotAskedFor)
{
    MakeProfile("Eigenes");
    std::filesystem::create_directories(DataDir());
    ShownWindow();
    const TreeNodePtr own = NodeByText("Eigenes");
    ASSERT_EQ(window->ActiveContainer(), own);
    desktop.answerNext(platform::IDOK);
    RunDialog({2});

    EXPECT_EQ(desktop.texts(), std::vector<std::string>{Question(DataDir() + "/Medien")});
    EXPECT_EQ(window->Nodes().SelectedItem(), NodeByText("Medien"));
    EXPECT_EQ(window->ActiveContainer(), own);
}

TEST_F(FirstStartTest, DecliningTheDataDirectoryCreatesNothing)
{
    ShownWindow();
    desktop.answerNext(platform::IDCANCEL);
    RunDialog({0, 3});
    EXPECT_EQ(desktop.texts(), (std::vector<std::string>{Question(DataDir()), "Es wurden keine Vorlagen angelegt."}));
    EXPECT_FALSE(std::filesystem::exists(DataDir()));
    EXPECT_EQ(window->Nodes().Count(), 0);
}

TEST_F(FirstStartTest, DecliningOneProfileDirectorySkipsOnlyThatProfile)
{
    ShownWindow();
    AnswerEach(desktop, {platform::IDOK, platform::IDOK, platform::IDCANCEL, platform::IDOK});
    RunDialog({0, 1, 3});
    const std::vector<std::string> texts = desktop.texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[3], "Profil 'Office' wurde nicht angelegt.");
    EXPECT_EQ(RootTexts(), (std::vector<std::string>{"Entwicklung", "Handbuch"}));
    EXPECT_FALSE(std::filesystem::exists(ProfileDir("Office")));
    EXPECT_EQ(window->ActiveContainer(), NodeByText("Handbuch"));
}

struct PlantedDataCase {
    const char* name;
    void (*plant)(const std::string& dataDir, const std::string& elsewhere);
    std::string problem;
    bool needsRoot = false; // only root can give a directory to someone else
};

class PlantedDataDirectory : public FirstStartTest, public ::testing::WithParamInterface<PlantedDataCase>
{
};

// "Daten" that someone else put there is not followed: the profiles would go wherever it leads.
TEST_P(PlantedDataDirectory, IsToldAndNoTemplateIsMade)
{
    const PlantedDataCase& c = GetParam();
    if (c.needsRoot && ::getuid() != 0) GTEST_SKIP() << "giving a directory to another user needs root";
    const std::string elsewhere = temp.str() + "elsewhere";
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    c.plant(DataDir(), elsewhere);
    ShownWindow();
    AnswerEach(desktop, {platform::IDOK, platform::IDOK});
    RunDialog({0, 3});

    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Die Vorlagen konnten nicht angelegt werden: " + DataDir() +
                                                        "\r\n" + DataDir() + " " + c.problem});
    EXPECT_EQ(gProfiles.Count(), 0);
    EXPECT_EQ(window->Nodes().Count(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedDataDirectory,
    ::testing::Values(PlantedDataCase{"ALink",
                                      [](const std::string& dataDir, const std::string& elsewhere) {
                                          ::symlink(elsewhere.c_str(), dataDir.c_str());
                                      },
                                      "ist eine symbolische Verknüpfung"},
                      PlantedDataCase{"OfAnotherUser",
                                      [](const std::string& dataDir, const std::string&) {
                                          ::mkdir(dataDir.c_str(), 0777);
                                          (void)::chown(dataDir.c_str(), 65534, 65534);
                                      },
                                      "gehört einem anderen Benutzer (Nummer 65534)", true}),
    [](const ::testing::TestParamInfo<PlantedDataCase>& info) { return std::string(info.param.name); });

// The second "&Schnellstart": the profile directory already holds a tree file.
struct ExistingProfileCase {
    const char* name;
    bool listed;     // the first run's profile is still in the list
    int answer;      // to "Soll das existierende Profil eingebunden werden ?"
    std::vector<std::string> messagesAfter;
    int profilesAfter;
};

class SecondQuickStart : public FirstStartTest, public ::testing::WithParamInterface<ExistingProfileCase>
{
};

TEST_P(SecondQuickStart, AsksBeforeAttachingAndNeverOverwrites)
{
    const ExistingProfileCase& c = GetParam();
    // The first run left Daten/Entwicklung/ with a tree file holding one clip more than the template.
    const std::string directory = ProfileDir("Entwicklung");
    std::filesystem::create_directories(directory);
    std::filesystem::copy_file(gResourcePath + "Templates/Develop.zvp", directory + kTreeFileName);
    const auto before = std::filesystem::file_size(directory + kTreeFileName);
    if (c.listed) gProfiles.Add("", directory, false, nullptr);
    ShownWindow();
    const std::size_t nodesBefore = window->Nodes().Count();

    desktop.answerNext(c.answer);
    RunDialog({0});

    std::vector<std::string> expected{"Es existiert schon ein Profil im Verzeichnis\n" + DataDir() +
                                      "/Entwicklung\nSoll das existierende Profil eingebunden werden ?"};
    expected.insert(expected.end(), c.messagesAfter.begin(), c.messagesAfter.end());
    EXPECT_EQ(desktop.texts(), expected);
    ASSERT_FALSE(desktop.shown.empty());
    EXPECT_EQ(desktop.shown.front().title, "Profil existiert");
    EXPECT_EQ(desktop.shown.front().style & platform::MB_BUTTONMASK, platform::MB_YESNO);
    EXPECT_EQ(gProfiles.Count(), c.profilesAfter);
    EXPECT_EQ(std::filesystem::file_size(directory + kTreeFileName), before);
    if (c.listed || c.answer == platform::IDNO) {
        EXPECT_EQ(static_cast<std::size_t>(window->Nodes().Count()), nodesBefore);
    } else {
        const TreeNodePtr attached = NodeByText("Entwicklung");
        ASSERT_TRUE(attached);
        EXPECT_EQ(window->Nodes().SelectedItem(), attached);
        EXPECT_EQ(window->ActiveContainer(), attached);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondQuickStart,
    ::testing::Values(ExistingProfileCase{"NoLeavesTheTreeUnchanged", true, platform::IDNO, {}, 1},
                      ExistingProfileCase{"YesOnAListedProfileIsRefused", true, platform::IDYES,
                                          {"Das Profil ist schon eingebunden !!!"}, 1},
                      ExistingProfileCase{"YesAttachesAnUnlistedProfile", false, platform::IDYES, {}, 1},
                      ExistingProfileCase{"NoOnAnUnlistedProfile", false, platform::IDNO, {}, 0}),
    [](const ::testing::TestParamInfo<ExistingProfileCase>& info) { return std::string(info.param.name); });

TEST_F(FirstStartTest, AMissingTemplateIsReportedForThatProfile)
{
    const std::string empty = temp.str() + "keine-vorlagen/";
    std::filesystem::create_directories(empty);
    gResourcePath = empty;
    std::filesystem::create_directories(ProfileDir("Office"));
    ShownWindow();
    RunDialog({1});
    EXPECT_EQ(desktop.texts(), (std::vector<std::string>{"Vorlage " + empty + "Templates/Office.zvp nicht verfügbar !!!",
                                                         "Profil 'Office' konnte nicht angelegt werden."}));
    EXPECT_EQ(window->Nodes().Count(), 0);
}

TEST_F(FirstStartTest, F1OpensTheTopicOfTheDialog)
{
    ShownWindow();
    ScopedModalAnswerer answer([](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_F1);
        return int(QDialog::Rejected);
    });
    ShowFirstStartDialog(*window);
    ASSERT_EQ(desktop.helpRequests.size(), 1u);
    EXPECT_EQ(desktop.helpRequests[0].context, 1204u);
}

// "Neues Profil" with a template picked in "Profil-Vorlagen": the profile node's name, information
// and folders come from the template.
TEST_F(FirstStartTest, NewProfileFromATemplateChosenInTheTemplateDialog)
{
    Loaded();
    const std::string directory = temp.str() + "Buero/";
    frmProfileProp::ChooseDirectory = [directory](QWidget*, const std::string&, const std::string&) {
        return directory;
    };
    frmProfileProp::ChooseTemplate = SelectTemplateFile;
    std::string chosen;
    ScopedModalAnswerer answer([&](QDialog& dialog) {
        if (auto* picker = dynamic_cast<frmSelectTemplate*>(&dialog)) {
            const auto found = picker->lstTemplate->findItems(QStringLiteral("Office.zvp"), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            if (found.isEmpty()) return int(QDialog::Rejected);
            QTest::mouseClick(picker->lstTemplate->viewport(), Qt::LeftButton, {},
                              picker->lstTemplate->visualItemRect(found.front()).center());
            QTest::mouseClick(picker->cb_ok, Qt::LeftButton);
            chosen = picker->TemplateFile;
            return picker->result();
        }
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmProfileProp"));
        dialog.findChild<QPushButton*>(QStringLiteral("cbDir"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("cb_template"))->click();
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("tbTemplate"))->text().toStdString(), chosen);
        return Confirm(dialog, {{"tbName", "Mein Büro"}});
    });
    const TreeNodePtr node = window->NewProfile();
    EXPECT_EQ(chosen, gResourcePath + "Templates/Office.zvp");

    ASSERT_TRUE(node);
    // The same tree as the template file, read on its own; only the directory is the new one.
    TreeNodes expected;
    CTreeViewEx reader;
    reader.Init(&expected);
    ASSERT_TRUE(reader.LoadDataFromFile(chosen));
    const TreeNodePtr root = reader.BuildSubTreeFromData(nullptr);
    ASSERT_TRUE(root);
    // The folders come from the template, the name is the one typed.
    EXPECT_EQ(root->Text(), "Office");
    EXPECT_EQ(node->Text(), "Mein Büro");
    std::int32_t counter = -1;
    std::string dir, info, templateDir, templateInfo;
    bool free = false;
    ParseProfileTag(node->Tag, counter, dir, free, info);
    ParseProfileTag(root->Tag, counter, templateDir, free, templateInfo);
    EXPECT_EQ(dir, directory);
    EXPECT_EQ(info, templateInfo);
    EXPECT_FALSE(info.empty());
    std::vector<std::string> made, wanted;
    for (TreeNodePtr n = node->Child(); n && n != node->Next(); n = window->TreeEx().NextNode(n, false))
        made.push_back(std::to_string(window->TreeEx().NodeDepth(n)) + ":" + n->Text() + ":" + n->Tag.str());
    for (TreeNodePtr n = root->Child(); n; n = reader.NextNode(n, false))
        wanted.push_back(std::to_string(reader.NodeDepth(n)) + ":" + n->Text() + ":" + n->Tag.str());
    EXPECT_EQ(made, wanted);
    EXPECT_GT(made.size(), 10u);

    // The tree file and the profile list keep the typed name, also after a rename.
    CTreeViewEx saved;
    TreeNodes savedNodes;
    saved.Init(&savedNodes);
    ASSERT_TRUE(saved.LoadDataFromFile(directory + kTreeFileName));
    ASSERT_TRUE(saved.BuildSubTreeFromData(nullptr));
    EXPECT_EQ(savedNodes.Root()->Text(), "Mein Büro");
    window->Nodes().SetSelectedItem(node);
    ScopedModalAnswerer rename([](QDialog& dialog) { return Confirm(dialog, {{"tbName", "Projekte"}}); });
    window->EditProfileProperties();
    EXPECT_EQ(node->Text(), "Projekte");
    gProfiles.SaveRegistry();
    EXPECT_EQ(platform::GetSetting(kAppTitle, "Profiles", "Name1", "<none>"), "Projekte");
    EXPECT_EQ(platform::GetSetting(kAppTitle, "Profiles", "File1", "<none>"), directory);
}

} // namespace
