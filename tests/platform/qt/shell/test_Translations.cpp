// Qt's own texts — text-box menus, standard buttons, file dialogs — read German once the
// program's translations are installed.
#include <QAction>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

#include "platform/Translate.h"
#include "platform/qt/shell/QtDesktop.h"
#include "platform/qt/shell/Translations.h"
#include "support/TempDir.h"

namespace
{

class TranslationsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(platform::InstallGermanTranslations()) << "qt6-translations-l10n missing"; }
};

TEST_F(TranslationsTest, TextBoxContextMenuIsGerman)
{
    QLineEdit edit;
    edit.setText(QStringLiteral("Text"));
    edit.selectAll();
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Rückgängig"), QStringLiteral("Wieder&herstellen"),
                                  QStringLiteral("&Ausschneiden"), QStringLiteral("&Kopieren"),
                                  QStringLiteral("Einf&ügen"), QStringLiteral("Löschen"),
                                  QStringLiteral("Alles auswählen")}));
}

TEST_F(TranslationsTest, StandardButtonsAreGerman)
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                         QDialogButtonBox::No | QDialogButtonBox::Open | QDialogButtonBox::Save);
    QStringList texts;
    for (const auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Yes,
                              QDialogButtonBox::No, QDialogButtonBox::Open, QDialogButtonBox::Save})
        texts << box.button(button)->text().remove(QLatin1Char('&'));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbrechen"), QStringLiteral("Ja"),
                                  QStringLiteral("Nein"), QStringLiteral("Öffnen"), QStringLiteral("Speichern")}));
}

TEST_F(TranslationsTest, QtFileDialogIsGerman)
{
    QFileDialog dialog(nullptr, QStringLiteral("Datei wählen"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(labels.contains(QStringLiteral("Suchen in:"))) << labels.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Dateiname:"))) << labels.join(QStringLiteral(" | ")).toStdString();
}

// English replaces German for the program's texts (the catalogue is embedded in the program),
// for the plain modules' texts and for Qt's own; German comes back once chosen again.
class EnglishTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(platform::InstallTranslations("en")); }
    void TearDown() override { platform::InstallGermanTranslations(); }
};

TEST_F(EnglishTest, ProgramAndQtTextsAreEnglishUntilGermanIsChosenAgain)
{
    EXPECT_EQ(platform::CurrentLanguage(), "en");
    EXPECT_EQ(Tr("frmOption", "Optionen"), QStringLiteral("Options"));
    EXPECT_EQ(TrText("frmMain", "Beenden"), "Exit");
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::No);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Cancel"));
    EXPECT_EQ(box.button(QDialogButtonBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("No"));

    platform::InstallGermanTranslations();
    EXPECT_EQ(Tr("frmOption", "Optionen"), QStringLiteral("Optionen"));
    EXPECT_EQ(TrText("frmMain", "Beenden"), "Beenden");
    const QDialogButtonBox later(QDialogButtonBox::Cancel);
    EXPECT_EQ(later.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

TEST_F(EnglishTest, HelpTopicsComeFromTheLanguagesOwnFolderWhereThereIsOne)
{
    const testing_support::TempDir temp;
    const QString help = QString::fromStdString(temp.path().string()) + QStringLiteral("/");
    EXPECT_EQ(platform::HelpDirectory(help), help) << "no English pages: the German ones";
    ASSERT_TRUE(QDir(help).mkdir(QStringLiteral("en")));
    EXPECT_EQ(platform::HelpDirectory(help), help + QStringLiteral("en/"));
    platform::InstallGermanTranslations();
    EXPECT_EQ(platform::HelpDirectory(help), help);
}

} // namespace
