#include <sys/stat.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "ui/ProfilesFixture.h"

using platform::ScopedModalAnswerer;
using namespace testing_support;

namespace
{

class ProfilesTest : public ProfilesFixture
{
protected:
    // Answers the new-profile dialog with a name, a directory and optionally a template.
    TreeNodePtr NewProfileAnswered(const std::string& name, const std::string& directory,
                                   const std::string& templatePath = "")
    {
        frmProfileProp::ChooseDirectory = [directory](QWidget*, const std::string&, const std::string&) {
            return directory;
        };
        frmProfileProp::ChooseTemplate = [templatePath](QWidget*) { return templatePath; };
        ScopedModalAnswerer answer([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmProfileProp"));
            dialog.findChild<QPushButton*>(QStringLiteral("cbDir"))->click();
            if (!templatePath.empty()) dialog.findChild<QPushButton*>(QStringLiteral("cb_template"))->click();
            return Confirm(dialog, {{"tbName", name}});
        });
        return window->NewProfile();
    }
};

// The "Ablage" field of a new profile takes what is typed into it, as the chooser's result.
TEST_F(ProfilesTest, NewProfileTakesADirectoryTypedIntoAblage)
{
    Loaded();
    const std::string directory = temp.str() + "Getippt";
    ScopedModalAnswerer answer([&](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("tbDir"));
        EXPECT_TRUE(field && !field->isReadOnly());
        if (!field) return int(QDialog::Rejected);
        field->setFocus();
        QTest::keyClicks(field, QString::fromStdString(" " + directory + " "));
        return Confirm(dialog, {{"tbName", "Getippt"}});
    });
    const TreeNodePtr node = window->NewProfile();
    ASSERT_TRUE(node);
    EXPECT_EQ(GetProfileDir(node), directory + "/");
    EXPECT_TRUE(Exists(directory + "/" + kTreeFileName));
}

TEST_F(ProfilesTest, NewProfileIsListedActiveAndWrittenToANewDirectoryAtOnce)
{
    Loaded();
    const std::string directory = temp.str() + "Neu/Tiefer/";
    const TreeNodePtr node = NewProfileAnswered("Arbeit", directory);

    ASSERT_TRUE(node);
    EXPECT_EQ(node->Text(), "Arbeit");
    EXPECT_EQ(node->Image(), TreeVariant(kImageCamera)); // the only profile becomes active
    EXPECT_EQ(window->ActiveContainer(), node);
    EXPECT_EQ(ActiveTitle(), "Arbeit");
    EXPECT_EQ(window->Nodes().SelectedItem(), node);
    EXPECT_EQ(GetProfileDir(node), directory);

    // The directory did not exist: the first save made it, private to the user.
    struct stat info {
    };
    ASSERT_EQ(::stat(directory.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(TreeFile(directory), std::vector<std::string>{"0:Arbeit:Profile"});

    const CProfilePtr entry = gProfiles.Item(FindProfileEntry(directory));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Name, "Arbeit");
    EXPECT_EQ(entry->Node, node);
    EXPECT_FALSE(entry->Changed);
    EXPECT_TRUE(desktop.shown.empty()) << Texts().front();
}

TEST_F(ProfilesTest, ASecondNewProfileDoesNotTakeOverTheActiveContainer)
{
    MakeProfile("Alt");
    Loaded();
    const TreeNodePtr old = window->ActiveContainer();
    ASSERT_TRUE(old);
    const TreeNodePtr node = NewProfileAnswered("Neu", temp.str() + "neu/");
    ASSERT_TRUE(node);
    EXPECT_EQ(window->ActiveContainer(), old);
    EXPECT_EQ(node->Image(), TreeVariant(kImageProfile));
}

TEST_F(ProfilesTest, CancelledNewProfileChangesNothing)
{
    Loaded();
    ScopedModalAnswerer answer([](QDialog& dialog) { return Cancel(dialog); });
    EXPECT_FALSE(window->NewProfile());
    EXPECT_EQ(gProfiles.Count(), 0);
    EXPECT_EQ(window->Nodes().Count(), 0);
}

TEST_F(ProfilesTest, ImportOfAnExistingProfileAndTwiceInAnyLetterCase)
{
    const std::string directory = MakeProfile("Fremd", {Clip("Eins", 1)});
    gProfiles.Clear(); // written by another run, not listed here
    Loaded();
    dialogs->profileFile = directory + kTreeFileName;
    window->ImportProfile();

    const TreeNodePtr node = NodeByText("Fremd");
    ASSERT_TRUE(node);
    EXPECT_EQ(window->Nodes().SelectedItem(), node);
    EXPECT_EQ(node->Children(), 1);
    ASSERT_EQ(gProfiles.Count(), 1);
    EXPECT_EQ(gProfiles.Item(1)->Node, node);
    EXPECT_EQ(gProfiles.Item(1)->Directory, directory);

    std::string shouted = directory.substr(0, directory.size() - 1); // without the "/"
    std::transform(shouted.begin(), shouted.end(), shouted.begin(), ::toupper);
    EXPECT_EQ(window->ImportProfileDirect(shouted), nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Das Profil ist schon eingebunden !!!"});
    EXPECT_EQ(gProfiles.Count(), 1);
    EXPECT_EQ(window->Nodes().Count(), 2);
}

TEST_F(ProfilesTest, ImportOfADirectoryWithoutTreeFileIsReportedAndStaysListed)
{
    Loaded();
    const std::string directory = ProfileDirectory("leer");
    EXPECT_EQ(window->ImportProfileDirect(directory), nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Profilverzeichnis " + directory + " konnte nicht geladen werden"});
    EXPECT_EQ(FindProfileEntry(directory), 1);
}

// The template gives folders and counter; the name typed in "Neues Profil" stays (it used to
// become the template's).
TEST_F(ProfilesTest, NewProfileFromATemplateTakesFoldersAndCounterAndKeepsTheTypedName)
{
    const std::string templateDirectory = MakeProfile("Vorlage Büro", {Folder("Briefe")}, 7);
    gProfiles.Clear();
    Loaded();
    const std::string directory = temp.str() + "ausvorlage/";
    const TreeNodePtr node = NewProfileAnswered("Projekte", directory, templateDirectory + kTreeFileName);

    ASSERT_TRUE(node);
    EXPECT_EQ(node->Text(), "Projekte");
    EXPECT_EQ(GetProfileDir(node), directory);
    EXPECT_EQ(ClipCounter(node), 7);
    EXPECT_EQ(TreeFile(directory), (std::vector<std::string>{"0:Projekte:Profile", "1:Briefe:Structure"}));
    EXPECT_EQ(gProfiles.Item(FindProfileEntry(directory))->Name, "Projekte");
    EXPECT_TRUE(Exists(templateDirectory + kTreeFileName)); // the template itself stays
}

TEST_F(ProfilesTest, MissingTemplateCreatesNothing)
{
    Loaded();
    const std::string missing = temp.str() + "nirgends/Zorvex.zvp";
    EXPECT_EQ(window->BuildNewprofile("x", temp.str() + "ziel/", missing, ""), nullptr);
    EXPECT_EQ(Texts(), std::vector<std::string>{"Vorlage " + missing + " nicht verfügbar !!!"});
    EXPECT_EQ(gProfiles.Count(), 0);
    EXPECT_EQ(window->Nodes().Count(), 0);
}

TEST_F(ProfilesTest, ClipNumbersAreNeverReused)
{
    const std::string directory = MakeProfile("P", {}, 0);
    Loaded();
    const TreeNodePtr profile = NodeByText("P");
    AddClip(profile, "a", "1");
    const TreeNodePtr second = AddClip(profile, "b", "2");
    AddClip(profile, "c", "3");
    window->SaveAllProfiles(true);
    for (const char* name : {"C1.zvc", "C2.zvc", "C3.zvc"})
        EXPECT_TRUE(Exists(directory + name)) << name;

    window->Nodes().SetSelectedItem(second);
    desktop.answerNext(platform::IDYES);
    window->DeleteSelected();
    EXPECT_FALSE(Exists(directory + "C2.zvc"));

    const TreeNodePtr fourth = AddClip(profile, "d", "4");
    EXPECT_EQ(ClipNumber(fourth), 4);
    EXPECT_EQ(window->GetClipFileName(fourth), directory + "C4.zvc");
    EXPECT_TRUE(Exists(directory + "C4.zvc"));
}

TEST_F(ProfilesTest, NewFolderGoesIntoTheSelectedContainerOrBesideTheSelectedClip)
{
    const std::string directory = MakeProfile("P", {Folder("F", {Clip("k", 1)})});
    Loaded();
    window->Nodes().SetSelectedItem(NodeByText("k"));
    ScopedModalAnswerer answer([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmStructProp"));
        return Confirm(dialog, {{"tbName", "Neu"}, {"tbInfo", "für Briefe"}});
    });
    const TreeNodePtr folder = window->NewFolder();

    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->Parent(), NodeByText("F"));
    EXPECT_EQ(folder->Tag, "S&für Briefe");
    EXPECT_EQ(folder->Image(), TreeVariant(kImageStructure));
    EXPECT_EQ(window->Nodes().SelectedItem(), folder);
    EXPECT_EQ(TreeFile(directory),
              (std::vector<std::string>{"0:P:Profile", "1:F:Structure", "2:k:Clip", "2:Neu:Structure"}));
    EXPECT_FALSE(gProfiles.Item(1)->Changed);
}

TEST_F(ProfilesTest, HidingTheProfileWithTheActiveContainerKeepsItsFiles)
{
    const std::string directory = MakeProfile("P", {Folder("F")});
    MakeProfile("Q");
    Loaded();
    window->SetActiveContainer(NodeByText("F"));
    const TreeNodePtr profile = NodeByText("P");
    window->Nodes().SetSelectedItem(profile);
    desktop.answerNext(platform::IDYES);
    window->UnlinkProfile();

    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Wollen Sie wirklich das Profil ausblenden (nicht löschen) ?");
    EXPECT_EQ(desktop.shown[0].title, "Profil ausblenden");
    EXPECT_EQ(desktop.shown[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    EXPECT_FALSE(profile->InTree());
    EXPECT_EQ(FindProfileEntry(directory), 0);
    EXPECT_EQ(gProfiles.Count(), 1);
    EXPECT_FALSE(window->ActiveContainer());
    EXPECT_EQ(ActiveTitle(), "<Keine aktive Ablage>");
    EXPECT_TRUE(Exists(directory + kTreeFileName));
}

struct DeleteCase {
    const char* node;
    const char* title;
    const char* question;
};

class DeleteTest : public ProfilesTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DeleteTest, AsksThenDeletesTheSubtreeWithItsFilesButNotTheDirectory)
{
    const std::string directory = MakeProfile("P", {Folder("F", {Clip("k1", 1), Folder("G", {Clip("k2", 2)})})}, 2);
    const std::string other = MakeProfile("Q", {Clip("q1", 1)});
    for (const char* file : {"C1.zvc", "C2.zvc"})
        WriteFile(directory + file, ClipBytes("data"));
    WriteFile(other + "C1.zvc", ClipBytes("other"));
    Loaded();
    const TreeNodePtr node = NodeByText(GetParam().node);
    window->Nodes().SetSelectedItem(node);

    desktop.answerNext(platform::IDNO);
    window->DeleteSelected();
    EXPECT_TRUE(node->InTree());

    desktop.answerNext(platform::IDYES);
    window->DeleteSelected();
    ASSERT_EQ(desktop.shown.size(), 2u);
    for (const auto& shown : desktop.shown) {
        EXPECT_EQ(shown.title, GetParam().title);
        EXPECT_EQ(shown.text, GetParam().question);
        EXPECT_EQ(shown.style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    }
    EXPECT_FALSE(node->InTree());
    EXPECT_TRUE(std::filesystem::is_directory(directory));
    EXPECT_TRUE(Exists(other + "C1.zvc"));
    const std::string which = GetParam().node;
    EXPECT_EQ(Exists(directory + "C1.zvc"), which == "k2");
    EXPECT_FALSE(Exists(directory + "C2.zvc"));
    if (which == "P") {
        EXPECT_FALSE(Exists(directory + kTreeFileName));
        EXPECT_EQ(FindProfileEntry(directory), 0);
        EXPECT_EQ(gProfiles.Count(), 1);
    } else {
        EXPECT_EQ(FindProfileEntry(directory), 1);
        const auto lines = TreeFile(directory);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(":" + which + ":") != std::string::npos; }),
                  0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DeleteTest,
    ::testing::Values(DeleteCase{"P", "Profil löschen", "Wollen Sie wirklich das Profil unwiederruflich löschen ?"},
                      DeleteCase{
                          "F", "Ordner löschen",
                          "Wollen Sie wirklich den Ordner, sowie alle untergeordneten Ordner und Clips löschen ?"},
                      DeleteCase{"k2", "Clip löschen", "Wollen Sie wirklich den Clip löschen ?"}));

TEST_F(ProfilesTest, AFailedSaveShowsBothMessagesAndStaysChanged)
{
    Loaded();
    const std::string blocker = temp.str() + "datei";
    WriteFile(blocker, "kein Verzeichnis");
    CProfile* profile =
        window->BuildNewprofile("P", blocker + "/unter/", "", BuildProfileTag(0, blocker + "/unter/", true, ""));
    ASSERT_TRUE(profile);

    EXPECT_FALSE(window->SaveAllProfiles(true));
    const auto texts = Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "Speichern des Profils ist fehlgeschlagen !!!");
    EXPECT_EQ(texts.back(), "Speichern des Profiles ist fehlgeschlagen !!!");
    EXPECT_TRUE(profile->Changed);
}

TEST_F(ProfilesTest, SavingLeavesNoCameraInTheFileAndShowsItAgain)
{
    const std::string directory = MakeProfile("P", {Folder("F")});
    Loaded();
    const TreeNodePtr folder = NodeByText("F");
    window->SetActiveContainer(folder);
    EXPECT_EQ(folder->Image(), TreeVariant(kImageCamera));
    EXPECT_TRUE(window->SaveAllProfiles(false));
    EXPECT_EQ(TreeFile(directory), (std::vector<std::string>{"0:P:Profile", "1:F:Structure"}));
    EXPECT_EQ(folder->Image(), TreeVariant(kImageCamera));
    EXPECT_EQ(window->ActiveContainer(), folder);
}

TEST_F(ProfilesTest, AProfileWhoseTreeFileIsGoneIsDroppedAtStart)
{
    MakeProfile("Gut");
    gProfiles.Add("Weg", temp.str() + "weg/", false, nullptr);
    Loaded();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Profil \"Weg\" konnte nicht geladen werden"});
    ASSERT_EQ(gProfiles.Count(), 1);
    EXPECT_EQ(gProfiles.Item(1)->Name, "Gut");
    EXPECT_EQ(gProfiles.Item(1)->Node, NodeByText("Gut"));
}

struct ActiveCase {
    const char* stored;
    const char* expected; // text of the active node, "" for none
};

class ActiveContainerTest : public ProfilesTest, public ::testing::WithParamInterface<ActiveCase>
{
};

// Pre-order from the first node: P(0) F(1) k(2) G(3) Q(4).
TEST_P(ActiveContainerTest, RestoredFromItsStoredOffset)
{
    MakeProfile("P", {Folder("F", {Clip("k", 1)}), Folder("G")});
    MakeProfile("Q");
    PutSetting("ActiveContainer", GetParam().stored);
    Loaded();
    const std::string expected = GetParam().expected;
    if (expected.empty()) {
        EXPECT_FALSE(window->ActiveContainer());
        EXPECT_EQ(ActiveTitle(), "<Keine aktive Ablage>");
    } else {
        ASSERT_TRUE(window->ActiveContainer());
        EXPECT_EQ(window->ActiveContainer()->Text(), expected);
        EXPECT_EQ(ActiveTitle(), expected);
        window->StoreActiveContainer();
        EXPECT_EQ(Setting("ActiveContainer"), expected == "P" ? "0" : GetParam().stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, ActiveContainerTest,
                         ::testing::Values(ActiveCase{"-1", "P"}, ActiveCase{"1", "F"}, ActiveCase{"3", "G"},
                                           ActiveCase{"4", "Q"}, ActiveCase{"2", ""}, ActiveCase{"5", ""},
                                           ActiveCase{"99", ""}));

TEST_F(ProfilesTest, NoActiveContainerIsStoredAsMinusOne)
{
    MakeProfile("P");
    Loaded();
    window->SetActiveContainer(nullptr);
    window->StoreActiveContainer();
    EXPECT_EQ(Setting("ActiveContainer"), "-1");
}

TEST_F(ProfilesTest, AClipCannotBecomeTheActiveContainer)
{
    MakeProfile("P", {Clip("k", 1)});
    Loaded();
    const TreeNodePtr profile = NodeByText("P");
    window->SetActiveContainer(NodeByText("k"));
    EXPECT_EQ(window->ActiveContainer(), profile);
    EXPECT_EQ(NodeByText("k")->Image(), TreeVariant(kImageClip));
}

} // namespace
