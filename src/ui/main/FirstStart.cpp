#include "ui/main/FirstStart.h"

#include <exception>
#include <filesystem>
#include <unistd.h>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/UserDirectories.h"
#include "platform/WholeFile.h"
#include "platform/qt/shell/ModalSeam.h"
#include "tree/CProfiles.h"
#include "tree/TreeData.h"
#include "tree/modProfile.h"
#include "ui/dialogs/frmFirstStart.h"
#include "ui/main/HistoryProfile.h"
#include "ui/main/frmMain.h"

const std::array<FirstStartTemplate, 4> kFirstStartTemplates{{
    {QT_TRANSLATE_NOOP("FirstStart", "Entwicklung (Vorlagenstruktur für die Programmentwicklung)"), "Develop.zvp", "Entwicklung"},
    {QT_TRANSLATE_NOOP("FirstStart", "Office (Vorlagenstruktur für die Verwaltung von Office-Komponenten )"), "Office.zvp", "Office"},
    {QT_TRANSLATE_NOOP("FirstStart", "Medien (Vorlagenstruktur für die Verwaltung von Multimedia-Komponenten)"), "Medien.zvp", "Medien"},
    {QT_TRANSLATE_NOOP("FirstStart", "Handbuch (Vorlagenstruktur für die Erstellung von Handbüchern)"), "Handbuch.zvp", "Handbuch"},
}};

namespace
{

bool DirectoryExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The question before a directory is created; true for OK.
bool AgreeToCreate(const std::string& directory)
{
    const std::string text = TrText("FirstStart", "Das Verzeichnis \n\n") + WithoutSlash(directory) +
                             TrText("FirstStart", "\n\nexistiert nicht.\nSoll ein neues Verzeichnis angelegt werden ?");
    return platform::MessageBox(text, platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
                                TrText("FirstStart", "Verzeichnis existiert nicht")) == platform::IDOK;
}

} // namespace

bool MakeDataDirectory(const std::string& directory)
{
    int error = 0;
    if (EnsureProfileDirectory(directory, error)) return true;
    platform::MessageBox(platform::DescribeFileError(error), platform::MB_OK | platform::MB_ICONERROR,
                         TrText("FirstStart", "Verzeichnisfehler"));
    return false;
}

std::string FirstStartTemplateDir()
{
    return gResourcePath + "Templates/";
}

std::string FirstStartDataDir()
{
    return gAppPath + "Daten";
}

void ShowFirstStartDialog(frmMain& window)
{
    std::array<const char*, kFirstStartTemplates.size()> captions{};
    for (std::size_t i = 0; i < captions.size(); ++i) captions[i] = kFirstStartTemplates[i].caption;
    // Ticked for a new user only: someone with settings of their own chose their way already.
    const bool offerHistory =
        gNewUser && FindProfileEntry(HistoryProfileDir(AddBackslash(FirstStartDataDir()))) == 0;
    frmFirstStart dialog(&window, captions, FirstStartDataDir(), offerHistory,
                         [&window](const frmFirstStart::Choice& choice) {
                             CreateFirstStartProfiles(window, choice.history, choice.templates);
                         });
    platform::ExecModal(dialog);
}

CProfile* CreateProfileFromTemplate(frmMain& window, const std::string& dataDir, const std::string& profileName,
                                    const std::string& directoryName, const std::string& templateFile)
{
    const std::string directory = AddBackslash(dataDir + directoryName);
    if (!DirectoryExists(directory)) {
        if (!AgreeToCreate(directory)) {
            platform::MessageBox(TrText("FirstStart", "Profil '") + profileName + TrText("FirstStart", "' wurde nicht angelegt."));
            return nullptr;
        }
        if (!MakeDataDirectory(directory)) return nullptr;
    }
    // An existing profile is never overwritten: it is attached or left alone.
    if (FileExists(directory + kTreeFileName)) {
        const std::string question = TrText("FirstStart", "Es existiert schon ein Profil im Verzeichnis\n") + WithoutSlash(directory) +
                                     TrText("FirstStart", "\nSoll das existierende Profil eingebunden werden ?");
        if (platform::MessageBox(question, platform::MB_YESNO | platform::MB_ICONQUESTION, TrText("FirstStart", "Profil existiert")) !=
            platform::IDYES)
            return nullptr;
        return window.ImportProfileDirect(directory);
    }
    CProfile* profile = window.BuildNewprofile(profileName, directory, FirstStartTemplateDir() + templateFile, "");
    if (!profile) platform::MessageBox(TrText("FirstStart", "Profil '") + profileName + TrText("FirstStart", "' konnte nicht angelegt werden."));
    return profile;
}

void CreateFirstStartProfiles(frmMain& window, bool history, const std::array<bool, 4>& checked)
{
    try {
        const std::string dataDir = FirstStartDataDir();
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(dataDir, ec))) {
            if (!history && !AgreeToCreate(dataDir)) {
                platform::MessageBox(TrText("FirstStart", "Es wurden keine Vorlagen angelegt."));
                return;
            }
            if (!MakeDataDirectory(dataDir)) return;
        } else if (const std::string problem = platform::OwnDirectoryProblem(dataDir, ::getuid()); !problem.empty()) {
            // A link would take the profiles wherever it leads.
            platform::MessageBox(TrText("FirstStart", "Die Vorlagen konnten nicht angelegt werden: ") + dataDir + "\r\n" + dataDir + " " +
                                     problem,
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION);
            return;
        }
        const std::string dataPath = AddBackslash(dataDir);
        TreeNodePtr last;
        for (std::size_t i = 0; i < kFirstStartTemplates.size(); ++i) {
            if (!checked[i]) continue;
            const FirstStartTemplate& t = kFirstStartTemplates[i];
            // An entry whose tree could not be loaded has no node to select.
            if (CProfile* profile = CreateProfileFromTemplate(window, dataPath, t.profileName, t.profileName,
                                                              t.templateFile);
                profile && profile->Node)
                last = profile->Node;
        }
        if (history && StartHistory(window, dataPath)) return;
        if (!last || !last->InTree()) return;
        window.Nodes().SetSelectedItem(last);
        window.UpdateListview(false);
        window.SaveAllProfiles(true);
        const TreeNodePtr active = window.ActiveContainer();
        if (!active || !active->InTree()) window.SetActiveContainer(last);
    } catch (const std::exception& e) {
        platform::MessageBox(e.what());
    }
}
