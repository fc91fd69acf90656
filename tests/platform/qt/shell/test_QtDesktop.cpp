#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/qt/shell/HelpViewer.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/QtDesktop.h"
#include "platform/qt/shell/WindowHandles.h"
#include "support/HostileTexts.h"
#include "support/TempDir.h"

using namespace platform;

namespace
{

struct ShownBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // the texts as shown, mnemonics removed, in the box's order
    QString preselected;
};

QString Plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

ShownBox Inspect(QDialog& dialog)
{
    ShownBox shown;
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (!box) return shown;
    shown.title = box->windowTitle();
    shown.text = box->text();
    shown.icon = box->icon();
    for (QAbstractButton* button : box->buttons())
        shown.buttons << Plain(button->text());
    shown.buttons.sort();
    if (box->defaultButton()) shown.preselected = Plain(box->defaultButton()->text());
    return shown;
}

class QtDesktopTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(InstallGermanTranslations()) << "qt6-translations-l10n missing"; }

    QtDesktop desktop{[this] { return helpDirectory; }};
    QString helpDirectory;
};

TEST_F(QtDesktopTest, DestructiveQuestionShowsJaNeinWithNeinPreselected)
{
    ShownBox shown;
    ScopedModalAnswerer answer([&](QDialog& dialog) {
        shown = Inspect(dialog);
        return int(QMessageBox::Yes);
    });
    SetDesktop(&desktop);
    const int answerGiven = MessageBox("Profil löschen?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    SetDesktop(nullptr);

    EXPECT_EQ(answerGiven, IDYES);
    EXPECT_EQ(shown.title, "Zorvex");
    EXPECT_EQ(shown.text, "Profil löschen?");
    EXPECT_EQ(shown.icon, QMessageBox::Question);
    EXPECT_EQ(shown.buttons, QStringList({"Ja", "Nein"}));
    EXPECT_EQ(shown.preselected, "Nein");
    ASSERT_EQ(ShownModals().size(), 1u);
    EXPECT_EQ(ShownModals()[0].objectName, "MessageBox");
    EXPECT_EQ(ShownModals()[0].title, "Zorvex");
    EXPECT_EQ(ShownModals()[0].text, "Profil löschen?");
}

struct BoxCase {
    UINT style;
    QStringList buttons;
    QMessageBox::Icon icon;
    QString preselected;
    int answerOfPreselected;
    int answerWhenClosed; // the box closed without a button
};

class MessageBoxStyles : public QtDesktopTest, public ::testing::WithParamInterface<BoxCase>
{
};

TEST_P(MessageBoxStyles, ShowButtonsIconAndDefaultAndMapTheAnswer)
{
    const BoxCase& c = GetParam();
    ShownBox shown;
    {
        // Press Return: the preselected button answers.
        ScopedModalAnswerer answer([&](QDialog& dialog) {
            shown = Inspect(dialog);
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            if (box && box->defaultButton()) box->defaultButton()->click();
            return 0;
        });
        EXPECT_EQ(desktop.messageBox({"Text", "Titel", c.style}), c.answerOfPreselected);
    }
    EXPECT_EQ(shown.title, "Titel");
    EXPECT_EQ(shown.buttons, c.buttons);
    EXPECT_EQ(shown.icon, c.icon);
    EXPECT_EQ(shown.preselected, c.preselected);

    ScopedModalAnswerer closed([](QDialog&) { return -1; });
    EXPECT_EQ(desktop.messageBox({"Text", "Titel", c.style}), c.answerWhenClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxStyles,
    ::testing::Values(
        BoxCase{MB_OK, {"OK"}, QMessageBox::NoIcon, "OK", IDOK, IDOK},
        BoxCase{MB_OK | MB_ICONINFORMATION, {"OK"}, QMessageBox::Information, "OK", IDOK, IDOK},
        BoxCase{MB_OKCANCEL | MB_ICONEXCLAMATION, {"Abbrechen", "OK"}, QMessageBox::Warning, "OK", IDOK, IDCANCEL},
        BoxCase{MB_OKCANCEL | MB_DEFBUTTON2, {"Abbrechen", "OK"}, QMessageBox::NoIcon, "Abbrechen", IDCANCEL, IDCANCEL},
        BoxCase{MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON3,
                {"Abbrechen", "Ja", "Nein"},
                QMessageBox::Critical,
                "Abbrechen",
                IDCANCEL,
                IDCANCEL},
        BoxCase{MB_YESNO | MB_ICONQUESTION, {"Ja", "Nein"}, QMessageBox::Question, "Ja", IDYES, IDNO},
        BoxCase{MB_RETRYCANCEL, {"Abbrechen", "Wiederholen"}, QMessageBox::NoIcon, "Wiederholen", IDRETRY, IDCANCEL}));

TEST_F(QtDesktopTest, MessageTextIsShownAsPlainText)
{
    QString format;
    ScopedModalAnswerer answer([&](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        format = box && box->textFormat() == Qt::PlainText ? "plain" : "rich";
        return int(QMessageBox::Ok);
    });
    desktop.messageBox({"<b>C1.zvc</b>", "Zorvex", MB_OK});
    EXPECT_EQ(format, "plain");
}

TEST(ModalSeam, AnswererFillsTheDialogAndNestedBoxesAreRecordedInOrder)
{
    QDialog dialog;
    dialog.setObjectName("frmTextInput");
    dialog.setWindowTitle("Name eingeben");
    auto* field = new QLineEdit(&dialog);
    field->setObjectName("tbName");
    (new QVBoxLayout(&dialog))->addWidget(field);

    QtDesktop desktop{{}};
    bool shownWhileAnswered = false;
    ScopedModalAnswerer answer([&](QDialog& shown) {
        if (shown.objectName() == "MessageBox") return int(QMessageBox::No);
        shownWhileAnswered = shown.isVisible();
        EXPECT_EQ(desktop.messageBox({"Überschreiben?", "Zorvex", MB_YESNO}), IDNO);
        shown.findChild<QLineEdit*>("tbName")->setText("Neuer Name");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ExecModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(shownWhileAnswered);
    EXPECT_EQ(field->text(), "Neuer Name");
    ASSERT_EQ(ShownModals().size(), 2u);
    EXPECT_EQ(ShownModals()[0].objectName, "frmTextInput");
    EXPECT_EQ(ShownModals()[0].title, "Name eingeben");
    EXPECT_EQ(ShownModals()[1].text, "Überschreiben?");
}

TEST_F(QtDesktopTest, BusyPointerNestsAndRestoresThePreviousPointer)
{
    QApplication::setOverrideCursor(Qt::CrossCursor); // someone else's pointer
    desktop.setBusy(true);
    desktop.setBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    desktop.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    desktop.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    desktop.setBusy(false); // one too many must not take away the other pointer
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class HelpTest : public QtDesktopTest
{
protected:
    void SetUp() override
    {
        topics.write("index.html", "<html><head><title>Inhalt</title></head><body>Start</body></html>");
        topics.write("1134.html", "<html><head><title>Funktionstasten</title></head><body>F3</body></html>");
        topics.write("2001.html", "<html><head><TITLE>\n  Optionen  der Funktion\n</TITLE></head></html>");
        topics.write("notes.txt", "<title>Funktion</title>");
        helpDirectory = QString::fromStdString(topics.str());
    }

    QString shownFile() const { return desktop.helpViewer()->browser()->source().fileName(); }

    testing_support::TempDir topics;
};

TEST_F(HelpTest, ContextAndContentsOpenTheirTopicsInTheHelpWindow)
{
    ASSERT_TRUE(desktop.showHelp(0, HelpCommand::Context, 1134));
    HelpViewer* viewer = desktop.helpViewer();
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "Korbalo-Hilfe");
    EXPECT_EQ(shownFile(), "1134.html");
    EXPECT_TRUE(viewer->browser()->toPlainText().contains("F3"));

    ASSERT_TRUE(desktop.showHelp(0, HelpCommand::Contents, 0));
    EXPECT_EQ(desktop.helpViewer(), viewer) << "one help window for the program";
    EXPECT_EQ(shownFile(), "index.html");
}

// The window manager keeps a transient window above its parent, also above one kept above all
// others: the help stays in front of the window it was asked from.
TEST_F(HelpTest, OpensInFrontOfTheWindowItWasAskedFrom)
{
    platform::InstallWindowHandles();
    QWidget owner;
    owner.setWindowFlag(Qt::WindowStaysOnTopHint);
    owner.show();
    ASSERT_TRUE(desktop.showHelp(platform::HandleOf(&owner), HelpCommand::Context, 1134));
    const QWindow* help = desktop.helpViewer()->windowHandle();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->transientParent(), owner.windowHandle());

    QWidget other;
    other.show();
    ASSERT_TRUE(desktop.showHelp(platform::HandleOf(&other), HelpCommand::Contents, 0));
    EXPECT_EQ(desktop.helpViewer()->windowHandle()->transientParent(), other.windowHandle());
    ASSERT_TRUE(desktop.showHelp(0, HelpCommand::Contents, 0));
    EXPECT_EQ(desktop.helpViewer()->windowHandle()->transientParent(), nullptr);
}

TEST_F(HelpTest, MissingTopicOrHelpGivesFalseAndShowsNothing)
{
    EXPECT_FALSE(desktop.showHelp(0, HelpCommand::Context, 9999));
    EXPECT_TRUE(!desktop.helpViewer() || !desktop.helpViewer()->isVisible());

    testing_support::TempDir empty;
    helpDirectory = QString::fromStdString(empty.str());
    EXPECT_FALSE(desktop.showHelp(0, HelpCommand::Contents, 0));
    EXPECT_FALSE(desktop.showHelp(0, HelpCommand::Search, 0));
    helpDirectory.clear();
    EXPECT_FALSE(desktop.showHelp(0, HelpCommand::Context, 1134));
}

TEST_F(HelpTest, SearchListsTopicsByTitleAndNarrowsByKeyword)
{
    ASSERT_TRUE(desktop.showHelp(0, HelpCommand::Search, 0));
    HelpViewer* viewer = desktop.helpViewer();
    EXPECT_TRUE(viewer->searchField()->isVisibleTo(viewer));
    EXPECT_TRUE(viewer->searchField()->text().isEmpty());
    QStringList titles;
    for (int i = 0; i < viewer->searchResults()->count(); ++i)
        titles << viewer->searchResults()->item(i)->text();
    EXPECT_EQ(titles, QStringList({"Funktionstasten", "Inhalt", "Optionen der Funktion"}));

    viewer->searchField()->setText("FUNKTION");
    ASSERT_EQ(viewer->searchResults()->count(), 2);
    viewer->searchResults()->setCurrentRow(1);
    EXPECT_EQ(shownFile(), "2001.html");
    viewer->searchField()->setText("gibt es nicht");
    EXPECT_EQ(viewer->searchResults()->count(), 0);
}

TEST(ShippedHelp, HasContentsAndTheFunctionKeysTopic)
{
    // The build puts the tests beside the program, its templates and its help topics.
    const QByteArray appDir = qgetenv("KORBALO_APP_DIR");
    const QString directory =
        (appDir.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(appDir)) + "/help/";
    const auto topics = HelpViewer::FindTopics(directory, "Funktionstasten");
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_TRUE(topics[0].file.endsWith("/1134.html"));
    EXPECT_EQ(HelpViewer::FindTopics(directory, "Inhalt").size(), 1u);
}

// A message box names files and clips: their text is never markup.
TEST_F(QtDesktopTest, MessageBoxTextFromOutsideShowsAsItIs)
{
    const testing_support::HostileTexts hostile;
    for (const QString& name : hostile.All()) {
        SCOPED_TRACE(name.toStdString());
        const QString text = name + QStringLiteral(" nicht gefunden");
        const std::unique_ptr<QMessageBox> box = QtDesktop::BuildMessageBox({text.toStdString(), "Zorvex", MB_OK});
        const testing_support::ShownText shown = testing_support::Shown(box->text(), box->textFormat());
        EXPECT_EQ(shown.text.toStdString(), text.toStdString());
        EXPECT_TRUE(shown.resources.isEmpty());
    }
}

} // namespace
