// The first start: the dialog that offers the delivered profile templates, and the routine that
// creates one profile from a template in the data directory.
#pragma once

#include <array>
#include <string>

class CProfile;
class frmMain;

// One profile the first-start dialog offers.
struct FirstStartTemplate {
    const char* caption;      // of its check box
    const char* templateFile; // in Templates/
    const char* profileName;  // also the name of its directory below Daten/
};
extern const std::array<FirstStartTemplate, 4> kFirstStartTemplates;

// "Templates/" beside the program and "Daten" (without "/") among the program's writable files.
std::string FirstStartTemplateDir();
std::string FirstStartDataDir();

// Creates a directory of the first start (0700); on failure shows why ("Verzeichnisfehler") and
// returns false.
bool MakeDataDirectory(const std::string& directory);

// Shows frmFirstStart modally, owned by the main window ("&Schnellstart" and the first start).
void ShowFirstStartDialog(frmMain& window);

// Creates the profiles of the checked templates, in the order of kFirstStartTemplates, below the
// data directory (asking before any directory is created), selects the last one made and makes it
// the active container when there is none. "Verlauf" comes last: the user chose it to capture at
// once, so the data directory is made without a question and it becomes the active container.
// The "OK" of frmFirstStart.
void CreateFirstStartProfiles(frmMain& window, bool history, const std::array<bool, 4>& checked);

// One profile from a template: dataDir ends in "/". The profile the main window created or
// attached, or none (the reason was shown).
CProfile* CreateProfileFromTemplate(frmMain& window, const std::string& dataDir, const std::string& profileName,
                                    const std::string& directoryName, const std::string& templateFile);
