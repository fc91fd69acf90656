#include "ui/main/HistoryProfile.h"

#include "app/modMain.h"
#include "options/modOption.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/Translate.h"
#include "tree/CProfiles.h"
#include "tree/modProfile.h"
#include "ui/main/FirstStart.h"
#include "ui/main/frmMain.h"

std::string HistoryProfileDir(const std::string& dataPath)
{
    return AddBackslash(dataPath + kHistoryProfileName);
}

CProfile* FindOrMakeHistory(frmMain& window, const std::string& directory, const std::string& name)
{
    if (const CProfilePtr listed = gProfiles.GetProfile(directory); listed && listed->Node) return listed.get();
    CProfile* profile = nullptr;
    if (FileExists(directory + kTreeFileName)) {
        profile = window.ImportProfileDirect(directory);
    } else {
        if (!MakeDataDirectory(directory)) return nullptr;
        profile = window.BuildNewprofile(name, directory, "",
                                         BuildProfileTag(0, directory, false, TrText("HistoryProfile", "Automatisch erfasste Kopien")));
        if (!profile)
            platform::MessageBox(TrText("HistoryProfile", "Profil '") + name + TrText("HistoryProfile", "' konnte nicht angelegt werden."));
    }
    if (profile) profile->Rules = HistoryProfileRules();
    return profile;
}

CProfile* StartHistory(frmMain& window, const std::string& dataPath)
{
    CProfile* profile = FindOrMakeHistory(window, HistoryProfileDir(dataPath), kHistoryProfileName);
    if (!profile || !profile->Node || !profile->Node->InTree()) return nullptr;
    window.Nodes().SetSelectedItem(profile->Node);
    window.UpdateListview(false);
    window.SetProfileChanged(profile->Node);
    window.SaveAllProfiles(true);
    window.SetActiveContainer(profile->Node);

    gOptions.AutoDetectAtStart = true;
    gOptions.NewTextMode = 1;
    gOptions.UnknownFormats = 255; // every format of content no format set knows
    // The choice holds from here on, also when this run does not end normally.
    {
        const platform::SettingsBatch batch;
        SaveOptions();
        gProfiles.SaveRegistry();
        window.StoreActiveContainer();
    }
    window.SetAutoDetect(true);
    return profile;
}
