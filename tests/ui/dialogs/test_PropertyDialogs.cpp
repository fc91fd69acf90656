#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

#include "app/modMain.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/WindowHandles.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "ui/dialogs/frmClipProp.h"
#include "ui/dialogs/frmProfileProp.h"
#include "ui/dialogs/frmStructProp.h"

using platform::ScopedModalAnswerer;
using platform::ShownModals;

namespace
{

enum class Kind { Profile, NewProfile, Folder, Clip };

template <typename T> T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QLineEdit* Name(QWidget& dialog)
{
    return Child<QLineEdit>(dialog, "tbName");
}
QPlainTextEdit* InfoBox(QWidget& dialog)
{
    return Child<QPlainTextEdit>(dialog, "tbInfo");
}
QPushButton* Button(QWidget& dialog, const char* name)
{
    return Child<QPushButton>(dialog, name);
}

// Answers the dialogs shown while it lives by their object names; unknown dialogs are cancelled.
class Answers
{
public:
    using Answer = std::function<int(QDialog&)>;
    explicit Answers(std::map<QString, Answer> byName)
        : byName(std::move(byName)), scope([this](QDialog& shown) {
              const auto found = this->byName.find(shown.objectName());
              if (found == this->byName.end()) {
                  ADD_FAILURE() << "unexpected dialog " << shown.objectName().toStdString();
                  return int(QDialog::Rejected);
              }
              return found->second(shown);
          })
    {
    }

private:
    std::map<QString, Answer> byName;
    ScopedModalAnswerer scope;
};

std::unique_ptr<PropertyDialog> MakeDialog(Kind kind)
{
    switch (kind) {
    case Kind::Profile:
    case Kind::NewProfile: {
        auto dialog = std::make_unique<frmProfileProp>();
        dialog->IsNew = kind == Kind::NewProfile;
        if (kind == Kind::Profile) {
            dialog->NodeName = "Office";
            dialog->NodeTag = "P&4&/home/anna/Clips/&1&";
        }
        return dialog;
    }
    case Kind::Folder:
        return std::make_unique<frmStructProp>();
    case Kind::Clip: {
        auto dialog = std::make_unique<frmClipProp>();
        dialog->NodeName = "Clip";
        dialog->NodeTag = "C&1,1&01.02.2024 10:11:12&";
        return dialog;
    }
    }
    return nullptr;
}

const char* ObjectName(Kind kind)
{
    switch (kind) {
    case Kind::Profile:
    case Kind::NewProfile:
        return "frmProfileProp";
    case Kind::Folder:
        return "frmStructProp";
    case Kind::Clip:
        return "frmClipProp";
    }
    return "";
}

class PropertyDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDialogOpen = false;
        savedResourcePath = gResourcePath;
    }
    void TearDown() override
    {
        frmProfileProp::ChooseDirectory = {};
        frmProfileProp::ChooseTemplate = {};
        gResourcePath = savedResourcePath;
        gDialogOpen = false;
    }

    testing_support::TestDesktop desktop;
    testing_support::TempDir temp;
    std::string savedResourcePath;
};

// ---- what each dialog shows ------------------------------------------------------------------

struct ControlCase {
    Kind kind;
    const char* objectName;
    const char* text;    // caption; "" for boxes and count labels
    const char* toolTip; // "" when the control has none
};

class DialogControls : public PropertyDialogs, public ::testing::WithParamInterface<ControlCase>
{
};

TEST_P(DialogControls, HaveTheirCaptionAndToolTip)
{
    const ControlCase& c = GetParam();
    auto dialog = MakeDialog(c.kind);
    dialog->show();
    QWidget* control = dialog->findChild<QWidget*>(QString::fromLatin1(c.objectName));
    ASSERT_NE(control, nullptr) << c.objectName;
    EXPECT_EQ(control->property("text").toString(), QString::fromUtf8(c.text));
    EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.toolTip));
}

std::vector<ControlCase> ControlCases()
{
    std::vector<ControlCase> cases = {
        {Kind::NewProfile, "tbName", "", "Profilname und Profildatei"},
        {Kind::NewProfile, "tbDir", "", "Clip-Verzeichnis"},
        {Kind::NewProfile, "cbDir", "...", "Verzeichis ändern"},
        {Kind::NewProfile, "tbInfo", "", "Benutzerinformationen"},
        {Kind::NewProfile, "chkGlobalFree", "Globale Freigabe", "Freigabe aller Strukturänderungen"},
        {Kind::NewProfile, "chkLocked", "Gesperrt", ""},
        {Kind::NewProfile, "lbTemplate", "Vorlage", ""},
        {Kind::NewProfile, "tbTemplate", "", ""},
        {Kind::NewProfile, "cb_template", "...", ""},
        {Kind::NewProfile, "lbClipCount", "", ""},
        {Kind::NewProfile, "lbStructCount", "", ""},
        {Kind::Folder, "tbName", "", ""},
        {Kind::Folder, "tbInfo", "", ""},
        {Kind::Folder, "lbClipCount", "", ""},
        {Kind::Folder, "lbStructCount", "", ""},
        {Kind::Clip, "tbName", "Clip", ""},
        {Kind::Clip, "tbInfo", "", ""},
        {Kind::Clip, "tbTime", "01.02.2024 10:11:12", ""},
        {Kind::Clip, "lbFormatCount", "1", ""},
        {Kind::Clip, "tbFile", "", ""},
    };
    for (Kind kind : {Kind::NewProfile, Kind::Folder, Kind::Clip}) {
        cases.push_back({kind, "cb_ok", "OK", ""});
        cases.push_back({kind, "cb_cancel", "Abbruch", ""});
        cases.push_back({kind, "cb_help", "Hilfe", ""});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(All, DialogControls, ::testing::ValuesIn(ControlCases()));

struct FrameCase {
    Kind kind;
    const char* title;
    std::set<QString> labels;   // the captions of the fields
    std::set<QString> readOnly; // text boxes that cannot be typed into
};

class DialogFrames : public PropertyDialogs, public ::testing::WithParamInterface<FrameCase>
{
};

TEST_P(DialogFrames, ShowTitleFieldCaptionsAndReadOnlyBoxes)
{
    const FrameCase& c = GetParam();
    auto dialog = MakeDialog(c.kind);
    dialog->show();
    EXPECT_EQ(dialog->objectName(), ObjectName(c.kind));
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
    std::set<QString> labels;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty()) labels.insert(label->text());
    for (const QString& label : c.labels)
        EXPECT_TRUE(labels.count(label)) << label.toStdString();
    std::set<QString> readOnly;
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>())
        if (box->isReadOnly()) readOnly.insert(box->objectName());
    EXPECT_EQ(readOnly, c.readOnly);
}

INSTANTIATE_TEST_SUITE_P(
    All, DialogFrames,
    ::testing::Values(FrameCase{Kind::Profile,
                                "Profileigenschaften",
                                {"Name", "Info", "Status", "Ablage", "Clips", "Ordner"},
                                {"tbDir", "tbTemplate"}},
                      FrameCase{Kind::NewProfile,
                                "Neue Profil",
                                {"Name", "Info", "Status", "Ablage", "Clips", "Ordner", "Vorlage"},
                                {"tbTemplate"}},
                      FrameCase{Kind::Folder, "Ordnereigenschaften", {"Name", "Info", "Clips", "Ordner"}, {}},
                      FrameCase{Kind::Clip,
                                "Clip-Eigenschaften",
                                {"Name", "Info", "Erfasst", "Format(e)", "Datei"},
                                {"tbTime", "tbFile"}}));

// ---- when "OK" may be pressed --------------------------------------------------------------

struct EnableCase {
    Kind kind;
    const char* typed;     // typed over the preset name
    const char* directory; // chosen in new mode; nullptr: no choice
    bool enabled;
};

class OkEnablement : public PropertyDialogs, public ::testing::WithParamInterface<EnableCase>
{
};

TEST_P(OkEnablement, NeedsANonBlankNameAndForProfilesADirectory)
{
    const EnableCase& c = GetParam();
    if (c.directory)
        frmProfileProp::ChooseDirectory = [&](QWidget*, const std::string&, const std::string&) {
            return std::string(c.directory);
        };
    auto dialog = MakeDialog(c.kind);
    dialog->show();
    QLineEdit* name = Name(*dialog);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_FALSE(Button(*dialog, "cb_ok")->isEnabled()) << "empty name";
    QTest::keyClicks(name, QString::fromUtf8(c.typed));
    if (c.directory) Button(*dialog, "cbDir")->click();
    EXPECT_EQ(Button(*dialog, "cb_ok")->isEnabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    All, OkEnablement,
    ::testing::Values(EnableCase{Kind::NewProfile, "Buero", nullptr, false},
                      EnableCase{Kind::NewProfile, "", "/tmp/Ablage/", false},
                      EnableCase{Kind::NewProfile, "   ", "/tmp/Ablage/", false},
                      EnableCase{Kind::NewProfile, "Buero", "/tmp/Ablage/", true},
                      EnableCase{Kind::Profile, "Buero", nullptr, true}, EnableCase{Kind::Profile, " ", nullptr, false},
                      EnableCase{Kind::Folder, "  ", nullptr, false}, EnableCase{Kind::Folder, "Briefe", nullptr, true},
                      EnableCase{Kind::Clip, "\t ", nullptr, false}, EnableCase{Kind::Clip, "x", nullptr, true}));

// ---- the profile dialog --------------------------------------------------------------------

TEST_F(PropertyDialogs, EditedProfileKeepsCounterAndDirectoryInTheTag)
{
    frmProfileProp dialog;
    dialog.IsNew = false;
    dialog.NodeName = "Office";
    dialog.NodeTag = "P&17&/home/anna/Meine Clips/&1&Briefe & Rechnungen für";
    bool dialogOpenWhileShown = false;
    Answers answers({{"frmProfileProp", [&](QDialog& shown) {
                          dialogOpenWhileShown = gDialogOpen;
                          EXPECT_EQ(Child<QLineEdit>(shown, "tbDir")->text(), "/home/anna/Meine Clips/");
                          EXPECT_FALSE(Button(shown, "cbDir")->isEnabled());
                          EXPECT_FALSE(Button(shown, "cb_template")->isVisible());
                          EXPECT_FALSE(Child<QLineEdit>(shown, "tbTemplate")->isVisible());
                          EXPECT_TRUE(Child<QCheckBox>(shown, "chkGlobalFree")->isChecked());
                          QTest::keyClicks(Name(shown), "Buero"); // the name is selected: typed over
                          InfoBox(shown)->moveCursor(QTextCursor::End);
                          QTest::keyClicks(InfoBox(shown), " 2024");
                          Child<QCheckBox>(shown, "chkGlobalFree")->click();
                          QTest::keyClick(Name(shown), Qt::Key_Return);
                          return int(QDialog::Rejected);
                      }}});
    EXPECT_EQ(platform::ExecModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(dialogOpenWhileShown);
    EXPECT_FALSE(gDialogOpen);
    EXPECT_EQ(dialog.NodeName, "Buero");
    EXPECT_EQ(dialog.ClipCounter, 17);
    EXPECT_EQ(dialog.Directory, "/home/anna/Meine Clips/");
    EXPECT_FALSE(dialog.GlobalFree);
    EXPECT_EQ(dialog.Info, "Briefe & Rechnungen für 2024");
    EXPECT_EQ(dialog.NodeTag, "P&17&/home/anna/Meine Clips/&0&Briefe & Rechnungen für 2024");
    // An existing profile's own tree file is no reason to refuse.
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(PropertyDialogs, NewProfileTakesDirectoryAndTemplateFromTheRealChoosers)
{
    std::filesystem::create_directories(temp.path() / "Meine Clips");
    std::filesystem::create_directories(temp.path() / "res" / "Templates");
    temp.write("res/Templates/Office.zvp", "tree");
    gResourcePath = temp.str() + "res/";
    const std::string chosenDir = temp.str() + "Meine Clips";

    frmProfileProp dialog;
    bool openInChooser = false, openAfterChooser = false;
    Answers answers({
        {"frmProfileProp",
         [&](QDialog& shown) {
             EXPECT_TRUE(Button(shown, "cbDir")->isEnabled());
             EXPECT_TRUE(Button(shown, "cb_template")->isVisible());
             QTest::keyClicks(Name(shown), "Office");
             Button(shown, "cbDir")->click();
             openAfterChooser = gDialogOpen;
             Button(shown, "cb_template")->click();
             QTest::keyClick(Name(shown), Qt::Key_Return);
             return int(QDialog::Rejected);
         }},
        {"frmDirSelect",
         [&](QDialog& shown) {
             auto* files = qobject_cast<QFileDialog*>(&shown);
             EXPECT_NE(files, nullptr);
             if (!files) return int(QDialog::Rejected);
             openInChooser = gDialogOpen;
             EXPECT_EQ(files->windowTitle(), "Verzeichnis auswählen");
             EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
             EXPECT_FALSE(files->testOption(QFileDialog::ReadOnly)) << "new directories must be possible";
             files->setDirectory(QString::fromStdString(temp.str()));
             files->selectFile(QString::fromStdString(chosenDir));
             static_cast<QDialog*>(files)->accept(); // QFileDialog checks the choice
             return int(QDialog::Accepted);
         }},
        {"frmSelectTemplate",
         [&](QDialog& shown) {
             auto* files = qobject_cast<QFileDialog*>(&shown);
             EXPECT_NE(files, nullptr);
             if (!files) return int(QDialog::Rejected);
             EXPECT_EQ(files->directory().absolutePath(),
                       QDir(QString::fromStdString(gResourcePath + "Templates")).absolutePath());
             EXPECT_EQ(files->nameFilters(), QStringList{"Vorlagen (*.zvp)"});
             files->selectFile(QStringLiteral("Office.zvp"));
             static_cast<QDialog*>(files)->accept(); // QFileDialog checks the choice
             return int(QDialog::Accepted);
         }},
    });
    EXPECT_EQ(platform::ExecModal(dialog), QDialog::Accepted);

    EXPECT_TRUE(openInChooser);
    EXPECT_TRUE(openAfterChooser) << "the profile dialog is still loaded";
    EXPECT_FALSE(gDialogOpen);
    EXPECT_EQ(dialog.NodeName, "Office");
    EXPECT_EQ(dialog.Directory, chosenDir + "/");
    EXPECT_EQ(dialog.Template, temp.str() + "res/Templates/Office.zvp");
    EXPECT_EQ(dialog.NodeTag, "P&0&" + chosenDir + "/&1&");
    ASSERT_EQ(ShownModals().size(), 3u);
    EXPECT_EQ(ShownModals()[1].objectName, "frmDirSelect");
    EXPECT_EQ(ShownModals()[2].objectName, "frmSelectTemplate");
}

TEST_F(PropertyDialogs, ChoosersThatReturnNothingKeepTheDirectoryAndEmptyTheTemplate)
{
    frmProfileProp::ChooseDirectory = [](QWidget*, const std::string& caption, const std::string& start) {
        EXPECT_EQ(caption, "Verzeichnis auswählen");
        EXPECT_EQ(start, "/tmp/Alt/");
        gDialogOpen = false; // as a nested dialog does when it closes
        return std::string();
    };
    frmProfileProp::ChooseTemplate = [](QWidget*) {
        gDialogOpen = false;
        return std::string();
    };
    frmProfileProp dialog;
    dialog.Directory = "/tmp/Alt/";
    dialog.Template = "/tmp/Vorlage.zvp";
    dialog.show();
    Button(dialog, "cbDir")->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, "tbDir")->text(), "/tmp/Alt/");
    Button(dialog, "cb_template")->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, "tbTemplate")->text(), "");
    EXPECT_TRUE(gDialogOpen);
    dialog.reject();
    EXPECT_FALSE(gDialogOpen);
}

TEST_F(PropertyDialogs, NewProfileInADirectoryWithATreeFileIsRefusedAndTheDialogStaysOpen)
{
    std::filesystem::create_directories(temp.path() / "Belegt");
    std::filesystem::create_directories(temp.path() / "Frei");
    temp.write("Belegt/Zorvex.zvp", "tree");
    std::string next = temp.str() + "Belegt/";
    frmProfileProp::ChooseDirectory = [&](QWidget*, const std::string&, const std::string&) { return next; };

    frmProfileProp dialog;
    Answers answers({{"frmProfileProp", [&](QDialog& shown) {
                          QTest::keyClicks(Name(shown), "Office");
                          Button(shown, "cbDir")->click();
                          QTest::keyClick(Name(shown), Qt::Key_Return);
                          EXPECT_TRUE(shown.isVisible());
                          EXPECT_EQ(dialog.NodeName, "");
                          next = temp.str() + "Frei/";
                          Button(shown, "cbDir")->click();
                          QTest::keyClick(Name(shown), Qt::Key_Return);
                          return int(QDialog::Rejected);
                      }}});
    EXPECT_EQ(platform::ExecModal(dialog), QDialog::Accepted);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Im angewählten Verzeichnis ist bereits ein Profil hinterlegt !!!\n"
                                     "Wählen Sie bitte ein anderes Verzeichnis.");
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
    EXPECT_EQ(dialog.NodeName, "Office");
    EXPECT_EQ(dialog.Directory, temp.str() + "Frei/");
}

TEST_F(PropertyDialogs, RefusedNewProfileThenCancelledReportsNoName)
{
    temp.write("Zorvex.zvp", "tree");
    frmProfileProp::ChooseDirectory = [&](QWidget*, const std::string&, const std::string&) { return temp.str(); };
    frmProfileProp dialog;
    Answers answers({{"frmProfileProp", [&](QDialog& shown) {
                          QTest::keyClicks(Name(shown), "Office");
                          Button(shown, "cbDir")->click();
                          Button(shown, "cb_ok")->click();
                          QTest::keyClick(Name(shown), Qt::Key_Escape);
                          return int(QDialog::Accepted);
                      }}});
    EXPECT_EQ(platform::ExecModal(dialog), QDialog::Rejected);
    EXPECT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(dialog.NodeName, "");
    EXPECT_FALSE(gDialogOpen);
}

TEST_F(PropertyDialogs, DirectoryWithAnAmpersandIsNotTaken)
{
    frmProfileProp::ChooseDirectory = [](QWidget*, const std::string&, const std::string&) {
        return std::string("/tmp/Ein & Aus/");
    };
    frmProfileProp dialog;
    dialog.show();
    Button(dialog, "cbDir")->click();
    EXPECT_EQ(Child<QLineEdit>(dialog, "tbDir")->text(), "");
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_NE(desktop.shown[0].text.find("\"&\""), std::string::npos);
}

// ---- folders and clips -------------------------------------------------------------------------

TEST_F(PropertyDialogs, FolderTagIsSAndTheInfoTextAndAnUneditedInfoComesBackExactly)
{
    frmStructProp dialog;
    dialog.IsNew = false;
    dialog.NodeName = "Briefe";
    dialog.NodeTag = "S&Zeile 1\r\nZeile 2 & mehr";
    Answers answers({{"frmStructProp", [&](QDialog& shown) {
                          EXPECT_EQ(InfoBox(shown)->toPlainText(), "Zeile 1\nZeile 2 & mehr");
                          QTest::keyClicks(Name(shown), "Post");
                          QTest::keyClick(Name(shown), Qt::Key_Return);
                          return int(QDialog::Rejected);
                      }}});
    EXPECT_EQ(platform::ExecModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.NodeName, "Post");
    EXPECT_EQ(dialog.NodeTag, "S&Zeile 1\r\nZeile 2 & mehr");

    Answers edit({{"frmStructProp", [&](QDialog& shown) {
                       InfoBox(shown)->selectAll();
                       QTest::keyClicks(InfoBox(shown), "neu");
                       QTest::keyClick(InfoBox(shown), Qt::Key_Return, Qt::ShiftModifier);
                       QTest::keyClicks(InfoBox(shown), "zwei");
                       QTest::keyClick(InfoBox(shown), Qt::Key_Return); // Enter in the box is "OK" as well
                       return int(QDialog::Rejected);
                   }}});
    EXPECT_EQ(platform::ExecModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.Info, "neu\nzwei");
    EXPECT_EQ(dialog.NodeTag, "S&neu\nzwei");
}

struct ClipCase {
    const char* tag;
    const char* numberPart;
    std::int32_t clipNumber;
    std::int16_t formatCount;
    const char* time;
    const char* info;
};

class ClipTags : public PropertyDialogs, public ::testing::WithParamInterface<ClipCase>
{
};

TEST_P(ClipTags, OnlyNameAndInfoChangeNumberPartAndTimeStay)
{
    const ClipCase& c = GetParam();
    frmClipProp dialog;
    dialog.NodeName = "Alt";
    dialog.NodeTag = c.tag;
    dialog.FileText = "C12.zvc, 2048 Bytes";
    Answers answers({{"frmClipProp", [&](QDialog& shown) {
                          EXPECT_EQ(Child<QLineEdit>(shown, "tbTime")->text().toStdString(), c.time);
                          EXPECT_EQ(Child<QLabel>(shown, "lbFormatCount")->text(), QString::number(c.formatCount));
                          EXPECT_EQ(Child<QLineEdit>(shown, "tbFile")->text(), "C12.zvc, 2048 Bytes");
                          EXPECT_EQ(InfoBox(shown)->toPlainText().toStdString(), c.info);
                          QTest::keyClicks(Name(shown), "Neu");
                          InfoBox(shown)->moveCursor(QTextCursor::End);
                          QTest::keyClicks(InfoBox(shown), "!");
                          Button(shown, "cb_ok")->click();
                          return int(QDialog::Rejected);
                      }}});
    EXPECT_EQ(platform::ExecModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.NumberPart, c.numberPart);
    EXPECT_EQ(dialog.ClipNumber, c.clipNumber);
    EXPECT_EQ(dialog.FormatCount, c.formatCount);
    EXPECT_EQ(dialog.CaptureTime, c.time);
    EXPECT_EQ(dialog.NodeName, "Neu");
    EXPECT_EQ(dialog.NodeTag, std::string("C&") + c.numberPart + "&" + c.time + "&" + c.info + "!");
}

INSTANTIATE_TEST_SUITE_P(
    All, ClipTags,
    ::testing::Values(ClipCase{"C&12,3&01.02.2024 10:11:12&", "12,3", 12, 3, "01.02.2024 10:11:12", ""},
                      ClipCase{"C&7,2&03.04.2024 08:00:00&a & b\nc", "7,2", 7, 2, "03.04.2024 08:00:00", "a & b\nc"},
                      // written as it stood, not rebuilt from the numbers
                      ClipCase{"C&0012,03&t&i", "0012,03", 12, 3, "t", "i"}, ClipCase{"C&5&t&i", "5", 0, 0, "t", "i"}));

// ---- what every dialog shares --------------------------------------------------------------

struct CancelCase {
    Kind kind;
    bool escape; // otherwise "Abbruch"
};

class Cancelling : public PropertyDialogs, public ::testing::WithParamInterface<CancelCase>
{
};

TEST_P(Cancelling, LeavesEveryFieldAsItWasSet)
{
    const CancelCase& c = GetParam();
    auto dialog = MakeDialog(c.kind);
    Answers answers({{ObjectName(c.kind), [&](QDialog& shown) {
                          QTest::keyClicks(Name(shown), "Anders");
                          QTest::keyClicks(InfoBox(shown), "Anders");
                          if (auto* free = shown.findChild<QCheckBox*>("chkGlobalFree")) free->click();
                          if (c.escape)
                              QTest::keyClick(Name(shown), Qt::Key_Escape);
                          else
                              Button(shown, "cb_cancel")->click();
                          EXPECT_FALSE(shown.isVisible());
                          return int(QDialog::Accepted);
                      }}});
    EXPECT_EQ(platform::ExecModal(*dialog), QDialog::Rejected);
    EXPECT_FALSE(gDialogOpen);
    if (auto* profile = dynamic_cast<frmProfileProp*>(dialog.get())) {
        EXPECT_EQ(profile->NodeName, c.kind == Kind::Profile ? "Office" : "");
        EXPECT_EQ(profile->NodeTag, c.kind == Kind::Profile ? "P&4&/home/anna/Clips/&1&" : "");
        EXPECT_TRUE(profile->GlobalFree);
        EXPECT_EQ(profile->Template, "");
    } else if (auto* folder = dynamic_cast<frmStructProp*>(dialog.get())) {
        EXPECT_EQ(folder->NodeName, "");
        EXPECT_EQ(folder->NodeTag, "");
    } else if (auto* clip = dynamic_cast<frmClipProp*>(dialog.get())) {
        EXPECT_EQ(clip->NodeName, "Clip");
        EXPECT_EQ(clip->NodeTag, "C&1,1&01.02.2024 10:11:12&");
    }
}

INSTANTIATE_TEST_SUITE_P(All, Cancelling,
                         ::testing::Values(CancelCase{Kind::Profile, true}, CancelCase{Kind::NewProfile, false},
                                           CancelCase{Kind::Folder, true}, CancelCase{Kind::Clip, false}));

struct HelpCase {
    Kind kind;
    std::uint32_t context;
};

class HelpButton : public PropertyDialogs, public ::testing::WithParamInterface<HelpCase>
{
};

TEST_P(HelpButton, OpensTheDialogsTopicForItsWindowAndKeepsItOpen)
{
    const HelpCase& c = GetParam();
    auto dialog = MakeDialog(c.kind);
    platform::HWND handle = 0;
    Answers answers({{ObjectName(c.kind), [&](QDialog& shown) {
                          handle = platform::HandleOf(&shown);
                          Button(shown, "cb_help")->click();
                          EXPECT_TRUE(shown.isVisible());
                          EXPECT_TRUE(gDialogOpen);
                          return int(QDialog::Rejected);
                      }}});
    EXPECT_EQ(platform::ExecModal(*dialog), QDialog::Rejected);
    EXPECT_FALSE(gDialogOpen);
    ASSERT_EQ(desktop.helpRequests.size(), 1u);
    EXPECT_EQ(desktop.helpRequests[0].command, platform::HelpCommand::Context);
    EXPECT_EQ(desktop.helpRequests[0].context, c.context);
    EXPECT_NE(handle, platform::HWND(0));
    EXPECT_EQ(desktop.helpRequests[0].owner, handle);
}

INSTANTIATE_TEST_SUITE_P(All, HelpButton,
                         ::testing::Values(HelpCase{Kind::NewProfile, 1145}, HelpCase{Kind::Folder, 1176},
                                           HelpCase{Kind::Clip, 1177}));

} // namespace
