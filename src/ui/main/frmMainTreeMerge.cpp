// Other programs' versions of a profile's tree file: the file on disk when another program (or
// a sync engine bringing another machine's tree) replaced it since this program loaded or saved
// it, and a sync engine's conflict copies of it. Their clips are merged into the tree shown, which
// is then saved, so that no clip of either side is lost (tree/TreeMerge.h).
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/SyncEngineFiles.h"
#include "tree/CProfiles.h"
#include "tree/TreeMerge.h"
#include "tree/modProfile.h"
#include "ui/main/frmMain.h"
#include "platform/Translate.h"
#include "platform/qt/shell/Translations.h"

bool frmMain::MergeTreeFileFromDisk(CProfile& profile)
{
    if (!profile.Node) return false;
    const std::string path = AddBackslash(profile.Directory) + kTreeFileName;
    if (!FileExists(path)) {
        // Removed behind this program's back: written anew, as shown here.
        profile.TreeFile.identity = {};
        return true;
    }
    platform::FileIdentity seen;
    if (!cTV.LoadDataFromFile(path, &seen)) {
        platform::MessageBox(Tr("frmMain", "Strukturdatei %1 wurde von einem anderen Programm geändert und ist nicht "
                                           "lesbar.\nDas Profil wurde nicht gespeichert.")
                                 .arg(QString::fromStdString(path))
                                 .toStdString());
        return false;
    }
    TreeMergeRules rules;
    rules.seen = &profile.TreeFile.clipNumbers;
    const TreeMergeResult merged = MergeTreeInto(nodes, profile.Node, cTV.TreeData, rules);
    profile.TreeFile = RecordOf(seen, cTV.TreeData);
    cTV.ReleaseData();
    if (merged.removed > 0) {
        UnindexGoneClips();
        ValidateActiveContainer();
    }
    if (merged.added > 0) IndexClips(profile.Node);
    if (merged.added > 0 || merged.removed > 0) UpdateListview(false);
    SetStatusText(1, Tr("frmMain", "Profil \"%1\": Änderungen eines anderen Programms übernommen")
                         .arg(QString::fromStdString(profile.Node->Text())));
    return true;
}

namespace {

// A conflict copy once offered is renamed so: a sync engine carries the new name to the other
// machines, where it is not offered again either, and no listing takes it for a tree file.
constexpr const char* kOfferedSuffix = ".erledigt";

// The conflict copies of the tree file in the directory, by name.
std::vector<std::string> TreeConflictCopies(const std::string& directory)
{
    std::vector<std::string> copies;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (platform::IsSyncConflictCopyOf(name, kTreeFileName) && it->is_regular_file(typeError))
            copies.push_back(name);
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

} // namespace

void frmMain::OfferTreeConflictCopies(CProfile& profile)
{
    if (!profile.Node) return;
    const std::string directory = AddBackslash(profile.Directory);
    for (const std::string& name : TreeConflictCopies(directory)) {
        const std::string path = directory + name;
        const int answer = platform::MessageBox(
            Tr("frmMain", "Im Profil \"%1\" liegt eine Konfliktkopie der Strukturdatei:\n%2\n\nDie Clips der Kopie in "
                          "das Profil übernehmen?")
                .arg(QString::fromStdString(profile.Node->Text()), QString::fromStdString(name))
                .toStdString(),
            platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2, TrText("frmMain", "Konfliktkopie"));
        if (answer == platform::IDYES) {
            if (!cTV.LoadDataFromFile(path)) continue; // told; offered again at the next start
            TreeMergeRules rules;
            rules.onlyExistingFiles = true;
            const TreeMergeResult merged = MergeTreeInto(nodes, profile.Node, cTV.TreeData, rules);
            cTV.ReleaseData();
            if (merged.added > 0) {
                SetProfileChanged(profile.Node);
                IndexClips(profile.Node);
                UpdateListview(false);
            }
            SetStatusText(1, Tr("frmMain", "%1 Clips aus der Konfliktkopie übernommen").arg(merged.added));
            // The merged tree is on disk before the copy stops being offered.
            if (merged.added > 0) SaveAllProfiles(true);
            if (profile.Changed) continue;
        }
        std::error_code error;
        std::filesystem::rename(path, path + kOfferedSuffix, error);
    }
}
