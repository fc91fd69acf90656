#include "platform/qt/shell/Translations.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "platform/Translate.h"

namespace
{

std::string gLanguage = "de";
// Not owned by the application: the plain modules' texts are translated before it exists (the
// message that no display is there) and after it has gone.
std::unique_ptr<QTranslator> gProgram;
std::unique_ptr<QTranslator> gQt;

std::string TranslateText(const char* context, const char* text)
{
    const QString translated = gProgram ? gProgram->translate(context, text) : QString();
    return translated.isEmpty() ? std::string(text) : translated.toStdString();
}

void Uninstall(std::unique_ptr<QTranslator>& translator)
{
    if (translator && QCoreApplication::instance()) QCoreApplication::removeTranslator(translator.get());
    translator.reset();
}

} // namespace

namespace platform
{

bool InstallTranslations(const std::string& language)
{
    Uninstall(gProgram);
    Uninstall(gQt);
    gLanguage = language == "en" ? "en" : "de";
    const QString name = QString::fromStdString(gLanguage);

    if (gLanguage != "de") {
        gProgram = std::make_unique<QTranslator>();
        if (!gProgram->load(QStringLiteral(":/i18n/korbalo_%1.qm").arg(name))) gProgram.reset();
    }
    SetTextTranslator(gProgram ? TranslateText : nullptr);

    // qt_<lang> gathers the catalogues of all installed Qt modules (qtbase_<lang> among them);
    // a Qt without it still has qtbase_<lang> for buttons, text-box menus and file dialogs.
    // English is Qt's own source language: nothing to load.
    bool qtTexts = gLanguage == "en";
    if (gLanguage != "en") {
        auto candidate = std::make_unique<QTranslator>();
        const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (candidate->load(QStringLiteral("qt_") + name, directory) ||
            candidate->load(QStringLiteral("qtbase_") + name, directory)) {
            gQt = std::move(candidate);
            qtTexts = true;
        }
    }
    if (QCoreApplication::instance()) {
        if (gQt) QCoreApplication::installTranslator(gQt.get());
        if (gProgram) QCoreApplication::installTranslator(gProgram.get());
    }
    return qtTexts;
}

bool InstallGermanTranslations()
{
    return InstallTranslations("de");
}

std::string CurrentLanguage()
{
    return gLanguage;
}

QString HelpDirectory(const QString& germanDirectory)
{
    if (gLanguage == "de") return germanDirectory;
    const QString own = QDir(germanDirectory).filePath(QString::fromStdString(gLanguage)) + QLatin1Char('/');
    return QDir(own).exists() ? own : germanDirectory;
}

} // namespace platform
