// The language of the windows: the program's English texts (embedded, from
// translations/korbalo_en.ts) and Qt's own texts (standard buttons, text-box menus, file
// dialogs) from the installed Qt translations. German is the source and needs no file of ours.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

namespace platform
{

// Chooses "de" or "en" for the program: the plain modules' texts (TrText) from now on, and, once
// the application object is there, every Qt text. A later call replaces the earlier language.
// False when Qt's own catalogue of that language is not installed (the program's texts are
// still switched).
bool InstallTranslations(const std::string& language);
// Qt's German catalogue, as InstallTranslations("de").
bool InstallGermanTranslations();
// The language last installed; "de" before any.
std::string CurrentLanguage();
// The directory of the help topics in the current language below the German ones (help/),
// where that language has its own pages.
QString HelpDirectory(const QString& germanDirectory);

} // namespace platform

// A text of the windows in the chosen language; context names the window or module owning it.
inline QString Tr(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}
