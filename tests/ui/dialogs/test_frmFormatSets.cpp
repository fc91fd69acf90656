#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/modMain.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/CFormats.h"
#include "clipboard/FormatQueryTrace.h"
#include "formatsets/modFormatSet.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/SessionWindows.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/WindowHandles.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "ui/dialogs/frmAbfrage.h"
#include "ui/dialogs/frmChangeAlias.h"
#include "ui/dialogs/frmFormatSets.h"

using platform::ScopedModalAnswerer;
using platform::ShownModals;

namespace
{

template <typename T> T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

std::vector<std::string> Texts(QListWidget* list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i)
        texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

std::vector<bool> Marks(QListWidget* list)
{
    std::vector<bool> marks;
    for (int i = 0; i < list->count(); ++i)
        marks.push_back(list->item(i)->checkState() == Qt::Checked);
    return marks;
}

std::unique_ptr<CFormats> Snapshot(std::initializer_list<const char*> names)
{
    auto formats = std::make_unique<CFormats>();
    for (const char* name : names) {
        auto record = std::make_unique<CFormat>();
        record->Name = name;
        formats->Add(std::move(record));
    }
    return formats;
}

void AddSet(const char* alias, std::initializer_list<const char*> names)
{
    auto formats = Snapshot(names);
    ASSERT_GT(AddFormatSet(gFormatSetTable, formats.get(), alias), 0);
}

std::vector<bool> SaveFlags(const FormatSet& set)
{
    std::vector<bool> flags;
    for (int k = 1; k <= set.EntryCount(); ++k)
        flags.push_back(set.Formats[k].Save);
    return flags;
}

// A rename answer: what the dialog showed and what the user typed.
struct RenameSeen {
    QString oldName;
    QString newName;
};

platform::ModalAnswerer Rename(const QString& typed, std::vector<RenameSeen>* seen, bool ok = true)
{
    return [typed, seen, ok](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmChangeAlias"));
        auto* txtNew = dialog.findChild<QLineEdit*>(QStringLiteral("txtNew"));
        auto* txtOld = dialog.findChild<QLineEdit*>(QStringLiteral("txtOld"));
        if (seen) seen->push_back({txtOld->text(), txtNew->text()});
        if (!ok) return int(QDialog::Rejected);
        txtNew->setText(typed);
        dialog.findChild<QPushButton*>(QStringLiteral("cbOk"))->click();
        return int(QDialog::Accepted);
    };
}

class FormatSetsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedFile = gFormatSetFile;
        gFormatSetFile = temp.file("Zorvex.zvf");
        gDialogOpen = false;
        if (!gClipBoard) {
            gClipBoard = std::make_unique<CClipBoard>();
            ownClipBoard = true;
        }
        gFormatSetTable = FormatSetTable{};
        FormatSetsChanged = false;
        platform::ClearShownModals();
    }
    void TearDown() override
    {
        if (ownClipBoard) gClipBoard.reset();
        ClearFormatSets();
        gFormatSetFile = savedFile;
        gDialogOpen = false;
    }

    // The editor puts formats on the clipboard: each with a little data.
    void Copy(const std::vector<platform::UINT>& ids)
    {
        ASSERT_TRUE(platform::OpenClipboard(editor.hwnd));
        platform::EmptyClipboard();
        for (platform::UINT id : ids)
            platform::SetClipboardData(id, session_test::TextBlock("x"));
        platform::CloseClipboard();
    }

    testing_support::TestDesktop desktop;
    testing_support::TempDir temp;
    session_test::ScriptedWindow editor{"Editor"};
    std::string savedFile;
    bool ownClipBoard = false;
};

// ---- creating sets from the clipboard -------------------------------------------------------

TEST_F(FormatSetsDialog, NewTwiceWithOneClipboardNamesTheSetTakenFirst)
{
    AddSet("Paintprush-Bild", {"Bitmap", "DIB"});
    FormatSetsChanged = false;
    const platform::UINT rtf = platform::RegisterClipboardFormat("Rich Text Format");
    Copy({platform::CF_UNICODETEXT, rtf, platform::CF_TEXT});

    frmFormatSets dialog;
    dialog.show();
    std::vector<RenameSeen> seen;
    {
        ScopedModalAnswerer answers(Rename(QStringLiteral("Brief"), &seen));
        Child<QPushButton>(dialog, "Command1")->click();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].oldName, QStringLiteral("<unbekannt>"));
    EXPECT_EQ(seen[0].newName, QStringLiteral("<unbekannt>"));

    auto* lstAlias = Child<QListWidget>(dialog, "lstAlias");
    auto* lstFormat = Child<QListWidget>(dialog, "lstFormat");
    EXPECT_EQ(Texts(lstAlias), (std::vector<std::string>{"Paintprush-Bild", "Brief"}));
    EXPECT_EQ(lstAlias->currentRow(), 1);
    EXPECT_EQ(Texts(lstFormat), (std::vector<std::string>{"Rich Text Format", "Text", "Unicode"}));
    EXPECT_EQ(Marks(lstFormat), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(FormatSetsChanged);
    EXPECT_EQ(gFormatSetTable.Count, 1) << "the table itself changes only on OK";

    {
        ScopedModalAnswerer answers([](QDialog& shown) {
            ADD_FAILURE() << "unexpected dialog " << shown.objectName().toStdString();
            return int(QDialog::Rejected);
        });
        Child<QPushButton>(dialog, "Command1")->click();
    }
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text,
              "Der im Clipboard gefundene Formatsatz ist schon unter dem Namen\n\nBrief\n\nverzeichnet.");
    EXPECT_EQ(desktop.shown[0].style & platform::MB_BUTTONMASK, platform::MB_OK);
    EXPECT_EQ(lstAlias->count(), 2);
    EXPECT_EQ(dialog.Table().Count, 2);

    Child<QPushButton>(dialog, "cbOk")->click();
    ASSERT_EQ(gFormatSetTable.Count, 2);
    EXPECT_EQ(gFormatSetTable.Sets[2].Name, "Brief");
    EXPECT_EQ(gFormatSetTable.Sets[2].Key, "Rich Text Format,Text,Unicode");
}

TEST_F(FormatSetsDialog, CancelledRenameLeavesTheNewSetUnbekannt)
{
    Copy({platform::CF_TEXT});
    frmFormatSets dialog;
    dialog.show();
    {
        ScopedModalAnswerer answers(Rename({}, nullptr, false));
        Child<QPushButton>(dialog, "Command1")->click();
    }
    EXPECT_EQ(Texts(Child<QListWidget>(dialog, "lstAlias")), (std::vector<std::string>{"<unbekannt>"}));
    ASSERT_EQ(dialog.Table().Count, 1);
    EXPECT_EQ(dialog.Table().Sets[1].Name, "<unbekannt>");
}

TEST_F(FormatSetsDialog, NewWithoutAnythingToTakeShowsWhyAndAddsNothing)
{
    Copy({});
    frmFormatSets dialog;
    dialog.show();
    Child<QPushButton>(dialog, "Command1")->click();
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Keine Einträge im Clipboard abgelegt.");
    EXPECT_TRUE(dialog.isVisible());

    // A clipboard that another program holds open is not mistaken for an empty one.
    Copy({platform::CF_TEXT});
    session_test::ScriptedWindow holder("Halter");
    ASSERT_TRUE(platform::OpenClipboard(holder.hwnd));
    Child<QPushButton>(dialog, "Command1")->click();
    platform::CloseClipboard();
    ASSERT_EQ(desktop.shown.size(), 2u);
    EXPECT_NE(desktop.shown[1].text, "Keine Einträge im Clipboard abgelegt.");
    EXPECT_EQ(dialog.Table().Count, 0);
    EXPECT_EQ(ShownModals().size(), 0u);
}

// ---- editing the copy -----------------------------------------------------------------------

TEST_F(FormatSetsDialog, UntickThenCancelLeavesTheTableButWritesItAtExit)
{
    AddSet("Paintprush-Bild", {"Bitmap", "DIB"});
    AddSet("Text", {"Text", "Unicode"});
    FormatSetsChanged = false;
    const FormatSetTable before = gFormatSetTable;

    frmFormatSets dialog;
    dialog.show();
    auto* lstAlias = Child<QListWidget>(dialog, "lstAlias");
    auto* lstFormat = Child<QListWidget>(dialog, "lstFormat");
    EXPECT_EQ(lstAlias->currentRow(), 0);
    lstAlias->setCurrentRow(1);
    EXPECT_EQ(Texts(lstFormat), (std::vector<std::string>{"Text", "Unicode"}));
    lstFormat->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(SaveFlags(dialog.Table().Sets[2]), (std::vector<bool>{true, false}));
    EXPECT_TRUE(FormatSetsChanged);

    Child<QPushButton>(dialog, "cbCancel")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(SaveFlags(gFormatSetTable.Sets[2]), (std::vector<bool>{true, true}));
    EXPECT_EQ(gFormatSetTable.Count, before.Count);

    ASSERT_TRUE(SaveFormatSets());
    std::string expected;
    std::string error;
    ASSERT_TRUE(WriteFormatSetTable(before, expected, error));
    EXPECT_EQ(temp.read("Zorvex.zvf"), expected);
}

struct CloseKeyCase {
    const char* name;
    Qt::Key key;
    bool assigned;
};

class FormatSetsCloseKey : public FormatSetsDialog, public ::testing::WithParamInterface<CloseKeyCase>
{
};

TEST_P(FormatSetsCloseKey, EnterAssignsTheCopyEscapeDropsIt)
{
    AddSet("Paintprush-Bild", {"Bitmap", "DIB"});
    frmFormatSets dialog;
    dialog.show();
    auto* lstFormat = Child<QListWidget>(dialog, "lstFormat");
    lstFormat->item(0)->setCheckState(Qt::Unchecked);
    lstFormat->setFocus();
    QTest::keyClick(lstFormat, GetParam().key);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(SaveFlags(gFormatSetTable.Sets[1]), (std::vector<bool>{!GetParam().assigned, true}));
    EXPECT_FALSE(gDialogOpen);
}

INSTANTIATE_TEST_SUITE_P(Keys, FormatSetsCloseKey,
                         ::testing::Values(CloseKeyCase{"Enter", Qt::Key_Return, true},
                                           CloseKeyCase{"Escape", Qt::Key_Escape, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormatSetsDialog, DeletingTheOnlySetAndOkStoresAnEmptyTable)
{
    AddSet("Paintprush-Bild", {"Bitmap", "DIB"});
    FormatSetsChanged = false;
    frmFormatSets dialog;
    dialog.show();
    auto* lstAlias = Child<QListWidget>(dialog, "lstAlias");
    auto* lstFormat = Child<QListWidget>(dialog, "lstFormat");

    desktop.answerNext(platform::IDNO);
    Child<QPushButton>(dialog, "cbDelete")->click();
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Wollen Sie wirklich den Formatsatz unwiederruflich lösche ?");
    EXPECT_EQ(desktop.shown[0].title, "Formatsatz löschen");
    EXPECT_EQ(desktop.shown[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    EXPECT_EQ(lstAlias->count(), 1) << "No keeps the set";

    desktop.answerNext(platform::IDYES);
    Child<QPushButton>(dialog, "cbDelete")->click();
    EXPECT_EQ(lstAlias->count(), 0);
    EXPECT_EQ(lstFormat->count(), 0);

    Child<QPushButton>(dialog, "cbOk")->click();
    EXPECT_EQ(gFormatSetTable.Count, 0);
    ASSERT_TRUE(FormatSetsChanged);
    ASSERT_TRUE(SaveFormatSets());
    const std::string empty("\x00\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18);
    EXPECT_EQ(temp.read("Zorvex.zvf"), empty);
}

TEST_F(FormatSetsDialog, DeletingTheShownSetShowsTheFormatsOfTheNewFirst)
{
    AddSet("Bild", {"Bitmap", "DIB"});
    AddSet("Text", {"Text", "Unicode", "OemText"});
    frmFormatSets dialog;
    dialog.show();
    desktop.answerNext(platform::IDYES);
    Child<QPushButton>(dialog, "cbDelete")->click();
    EXPECT_EQ(Texts(Child<QListWidget>(dialog, "lstAlias")), (std::vector<std::string>{"Text"}));
    EXPECT_EQ(Texts(Child<QListWidget>(dialog, "lstFormat")), (std::vector<std::string>{"OemText", "Text", "Unicode"}));
    // Marking now acts on the set that is shown.
    Child<QListWidget>(dialog, "lstFormat")->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(SaveFlags(dialog.Table().Sets[1]), (std::vector<bool>{false, true, true}));
}

TEST_F(FormatSetsDialog, HelpAndTheDialogFlag)
{
    AddSet("Bild", {"Bitmap", "DIB"});
    {
        frmFormatSets dialog;
        EXPECT_FALSE(gDialogOpen);
        dialog.show();
        EXPECT_TRUE(gDialogOpen);
        Child<QPushButton>(dialog, "cbHilfe")->click();
        ASSERT_EQ(desktop.helpRequests.size(), 1u);
        EXPECT_EQ(desktop.helpRequests[0].context, 1208u);
        EXPECT_EQ(desktop.helpRequests[0].owner, platform::HandleOf(&dialog));

        // The rename dialog closing does not end this dialog's pause of automatic capture.
        ScopedModalAnswerer answers(Rename(QStringLiteral("Foto"), nullptr));
        Child<QPushButton>(dialog, "cbChange")->click();
        EXPECT_TRUE(gDialogOpen);
        EXPECT_EQ(Texts(Child<QListWidget>(dialog, "lstAlias")), (std::vector<std::string>{"Foto"}));
        dialog.close();
        EXPECT_FALSE(gDialogOpen);
    }
    EXPECT_EQ(gFormatSetTable.Sets[1].Name, "Bild") << "closed without OK";
}

TEST_F(FormatSetsDialog, OpensModallyThroughTheSeam)
{
    ScopedModalAnswerer answers([](QDialog& dialog) {
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(gDialogOpen);
        return int(QDialog::Rejected);
    });
    ShowFormatSetsDialog(nullptr);
    ASSERT_EQ(ShownModals().size(), 1u);
    EXPECT_EQ(ShownModals()[0].objectName, QStringLiteral("frmFormatSets"));
    EXPECT_EQ(ShownModals()[0].title, QStringLiteral("Formatsätze"));
    EXPECT_FALSE(gDialogOpen);
}

// ---- frmChangeAlias -------------------------------------------------------------------------

struct AliasCase {
    const char* typed;
    bool accepted;
};

class ChangeAliasInput : public ::testing::TestWithParam<AliasCase>
{
protected:
    testing_support::TestDesktop desktop;
};

TEST_P(ChangeAliasInput, OkNeedsACharacterOtherThanBlanksAndKeepsTheTextAsTyped)
{
    frmChangeAlias dialog;
    dialog.AliasName = "Alt";
    dialog.show();
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtOld")->text(), QStringLiteral("Alt"));
    auto* txtNew = Child<QLineEdit>(dialog, "txtNew");
    EXPECT_EQ(txtNew->selectedText(), QStringLiteral("Alt"));
    txtNew->setText(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(Child<QPushButton>(dialog, "cbOk")->isEnabled(), GetParam().accepted);

    QTest::keyClick(txtNew, Qt::Key_Return);
    EXPECT_EQ(dialog.isVisible(), !GetParam().accepted);
    EXPECT_EQ(dialog.AliasName, GetParam().accepted ? std::string(GetParam().typed) : std::string("Alt"));
}

INSTANTIATE_TEST_SUITE_P(Typed, ChangeAliasInput,
                         ::testing::Values(AliasCase{"", false}, AliasCase{"   ", false}, AliasCase{" x", true},
                                           AliasCase{"  Bild  ", true}, AliasCase{"Größe", true}));

TEST(ChangeAlias, CancelAndEscapeKeepTheNamePassedIn)
{
    testing_support::TestDesktop desktop;
    for (const bool escape : {false, true}) {
        frmChangeAlias dialog;
        dialog.AliasName = "Alt";
        dialog.show();
        EXPECT_TRUE(gDialogOpen);
        Child<QLineEdit>(dialog, "txtNew")->setText(QStringLiteral("Neu"));
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            Child<QPushButton>(dialog, "cbCancel")->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.AliasName, "Alt");
        EXPECT_FALSE(gDialogOpen);
    }
}

// ---- frmAbfrage -----------------------------------------------------------------------------

class FormatQueryWindow : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CloseFormatQueryWindow();
        gTraceFormatQueries = false;
    }
    std::unique_ptr<CFormats> records = Snapshot({"Text", "Unicode"});
};

TEST_F(FormatQueryWindow, ListsTheLookupsOfDelayedRenderingWhileOpen)
{
    const platform::UINT rtf = platform::RegisterClipboardFormat("Rich Text Format");
    records->SearchFormatIdByName(platform::CF_TEXT);
    EXPECT_EQ(frmAbfrage::Instance(), nullptr) << "nothing is logged while the window is closed";

    ShowFormatQueryWindow(nullptr);
    frmAbfrage* window = frmAbfrage::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(gTraceFormatQueries);
    EXPECT_EQ(GetFormatQueryTrace(), window);
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Reihenfolge der Formatabfragen"));

    EXPECT_NE(records->SearchFormatIdByName(platform::CF_TEXT), nullptr);
    EXPECT_EQ(records->SearchFormatIdByName(rtf), nullptr);
    EXPECT_EQ(records->SearchFormatIdByName(200), nullptr);
    const std::string id = std::to_string(rtf);
    EXPECT_EQ(window->Text(), "   Text: Format vorhanden.\n" + id + ": Rich Text Format\n   " + id +
                                  ": Format nicht vorhanden.\n200: unbekanntes Format-ID\n");

    ShowFormatQueryWindow(nullptr);
    EXPECT_EQ(frmAbfrage::Instance(), window) << "one window per program";
    EXPECT_FALSE(window->Text().empty()) << "showing it again keeps the log";

    CloseFormatQueryWindow();
    EXPECT_EQ(frmAbfrage::Instance(), nullptr);
    EXPECT_FALSE(gTraceFormatQueries);
    EXPECT_EQ(GetFormatQueryTrace(), nullptr);
}

TEST_F(FormatQueryWindow, EscapeUnloadsIt)
{
    ShowFormatQueryWindow(nullptr);
    ASSERT_NE(frmAbfrage::Instance(), nullptr);
    QTest::keyClick(frmAbfrage::Instance(), Qt::Key_Escape);
    QTRY_VERIFY(frmAbfrage::Instance() == nullptr);
    EXPECT_FALSE(gTraceFormatQueries);
    EXPECT_EQ(GetFormatQueryTrace(), nullptr);
}

TEST_F(FormatQueryWindow, IsCreatedByTheFirstLineWhileTracingIsOn)
{
    InstallFormatQueryTraceFactory();
    gTraceFormatQueries = true;
    records->SearchFormatIdByName(platform::CF_UNICODETEXT);
    frmAbfrage* window = frmAbfrage::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Text(), "   Unicode: Format vorhanden.\n");
}

// The program installs the factory before its main window exists: the owner is asked when the
// window is made, not when the factory is installed.
TEST_F(FormatQueryWindow, IsOwnedByWhatTheOwnerGivesWhenItIsCreated)
{
    auto owner = std::make_shared<QPointer<QWidget>>();
    InstallFormatQueryTraceFactory([owner] { return owner->data(); });
    QWidget mainWindow;
    *owner = &mainWindow;
    gTraceFormatQueries = true;
    records->SearchFormatIdByName(platform::CF_UNICODETEXT);
    ASSERT_NE(frmAbfrage::Instance(), nullptr);
    EXPECT_EQ(frmAbfrage::Instance()->parentWidget(), &mainWindow);
}

} // namespace
