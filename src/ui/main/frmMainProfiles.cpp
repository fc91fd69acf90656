// Profiles and containers of the main window: loading and saving the profile trees, creating,
// importing, hiding and deleting profiles and folders, and the active container.
#include <QDateTime>
#include <QLabel>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <vector>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/Translate.h"
#include "platform/WholeFile.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "tree/CProfiles.h"
#include "tree/modProfile.h"
#include "ui/dialogs/frmProfileProp.h"
#include "ui/dialogs/frmStructProp.h"
#include "ui/main/Confirm.h"
#include "ui/main/frmMain.h"

namespace
{

constexpr const char* kSettingsSection = "Settings";
constexpr const char* kActiveContainerKey = "ActiveContainer";
// Tries of a save whose tree file keeps changing while it merges.
constexpr int kMergeRounds = 3;

std::string TreeFilePath(const std::string& directory)
{
    return AddBackslash(directory) + kTreeFileName;
}

// A stored number; anything that is not one reads as the default.
std::int32_t ParseSetting(std::string text, std::int32_t fallback)
{
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

} // namespace

// ---- saving and loading ----

bool frmMain::SaveProfileTree(const TreeNodePtr& profileNode)
{
    if (!profileNode) return false;
    CheckLeaseBeforeFirstSave(GetProfileDir(profileNode));
    if (ReadOnlyAt(profileNode)) return true; // another machine writes it: its file stays as that one wrote it
    if (profileNode->Tree() != &nodes) {
        platform::MessageBox(TrText("frmMain", "BuildTreeData: Profiledaten konnten nicht ermittelt werden."));
        return false;
    }
    const std::string directory = GetProfileDir(profileNode);
    const CProfilePtr entry = gProfiles.Item(FindProfileEntry(directory));
    bool saved = false;
    bool failed = false;
    // A tree file someone else replaced since it was seen is merged with, not written over; a
    // change between that merge and the next try makes another round.
    for (int round = 0; round < kMergeRounds && !saved && !failed; ++round) {
        failed = true;
        if (!directory.empty()) {
            // A new profile's directory may not exist yet; its first save makes it.
            int error = 0;
            if (!EnsureProfileDirectory(directory, error)) {
                platform::MessageBox(platform::DescribeFileError(error) + ": " + AddBackslash(directory));
            } else if (!entry) {
                saved = cTV.SaveSubtreeToFile(profileNode, TreeFilePath(directory));
                failed = !saved;
            } else {
                platform::FileIdentity written;
                switch (cTV.SaveSubtreeOverSeen(profileNode, TreeFilePath(directory), entry->TreeFile.identity, written)) {
                case CTreeViewEx::SaveOutcome::Saved:
                    entry->TreeFile = RecordOf(written, *profileNode);
                    saved = true;
                    break;
                case CTreeViewEx::SaveOutcome::ChangedOnDisk:
                    failed = !MergeTreeFileFromDisk(*entry);
                    break;
                case CTreeViewEx::SaveOutcome::Failed:
                    break;
                }
            }
        }
    }
    // A new profile's first save makes its directory: from then on its lease and its files are followed.
    if (saved && !followedProfiles.count(ProfileKey(AddBackslash(directory))))
        if (const CProfilePtr listed = gProfiles.GetProfile(directory)) FollowProfile(*listed);
    if (!saved) platform::MessageBox(TrText("frmMain", "Speichern des Profils ist fehlgeschlagen !!!"));
    return saved;
}

bool frmMain::SaveAllProfiles(bool onlyChanged)
{
    profileSaveTimer.stop(); // what waited is saved now
    pendingClipFiles.SyncWritten(); // a tree file names no clip before its file is on disk
    // No node may carry "Camera" while the trees go into the file buffer.
    const TreeNodePtr remembered = activeContainer;
    SetActiveContainer(nullptr);
    cTV.SavedOffset = -1;
    cTV.LastSaved = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString();
    bool result = false;
    // A copy: a message box runs a nested loop in which the list may be looked at.
    const std::vector<CProfilePtr> entries(gProfiles.begin(), gProfiles.end());
    for (const CProfilePtr& entry : entries) {
        if (onlyChanged && !entry->Changed) continue;
        result = SaveProfileTree(entry->Node);
        if (result) {
            entry->Changed = false;
            pendingClipFiles.Saved(entry->Directory);
        } else
            platform::MessageBox(TrText("frmMain", "Speichern des Profiles ist fehlgeschlagen !!!"));
    }
    SetActiveContainer(remembered);
    return result;
}

bool frmMain::LoadProfileTree(CProfile& profile)
{
    bool built = false;
    platform::FileIdentity seen;
    if (cTV.LoadDataFromFile(TreeFilePath(profile.Directory), &seen)) {
        profile.TreeFile = RecordOf(seen, cTV.TreeData);
        if (TreeNodePtr node = cTV.BuildSubTreeFromData(nullptr)) {
            profile.Node = node;
            // A tree file copied from elsewhere points at the directory it now lies in.
            SetProfileTagDir(node, profile.Directory);
            SettleTrashOfProfile(node, profile.Directory);
            built = true;
        }
        cTV.ReleaseData();
    }
    profile.Changed = false;
    if (built) FollowProfile(profile);
    return built;
}

void frmMain::LoadAllProfiles()
{
    nodes.Clear();
    activeContainer.reset();
    const std::vector<CProfilePtr> listed(gProfiles.begin(), gProfiles.end());
    gProfiles.Clear();
    for (const CProfilePtr& old : listed) {
        CProfile entry = *old;
        if (LoadProfileTree(entry)) {
            if (const CProfilePtr added = gProfiles.Add(entry.Name, AddBackslash(entry.Directory), false, entry.Node)) {
                added->Rules = entry.Rules;
                added->TreeFile = entry.TreeFile;
            }
        } else
            platform::MessageBox(TrText("frmMain", "Profil \"") + entry.Name + TrText("frmMain", "\" konnte nicht geladen werden"));
    }
}

void frmMain::RestoreActiveContainer()
{
    if (nodes.Count() == 0) {
        SetActiveContainer(nullptr);
        return;
    }
    cTV.SavedOffset = ParseSetting(
        platform::GetSetting(platform::kApplicationTitle, kSettingsSection, kActiveContainerKey, "-1"), -1);
    TreeNodePtr node = cTV.SavedOffset < 0 ? nodes.Root() : cTV.SeekForward(cTV.FirstNode(), cTV.SavedOffset);
    // A clip or a place past the end leaves none, and the title says so.
    if (!IsProfileNode(node) && !IsFolderNode(node)) node = nullptr;
    SetActiveContainer(node);
}

void frmMain::StoreActiveContainer()
{
    ValidateActiveContainer();
    cTV.SavedOffset = activeContainer ? cTV.GetSubNodeOffset(cTV.FirstNode(), activeContainer) : -1;
    platform::SaveSetting(platform::kApplicationTitle, kSettingsSection, kActiveContainerKey,
                          std::to_string(cTV.SavedOffset));
}

// ---- active container and changed mark ----

void frmMain::SetActiveContainer(const TreeNodePtr& node)
{
    ValidateActiveContainer();
    // A node that has left the tree cannot receive clips.
    const TreeNodePtr next = node && node->InTree() ? node : nullptr;
    if (!next || IsProfileNode(next) || IsFolderNode(next)) {
        const TreeNodePtr old = activeContainer;
        activeContainer = next;
        UpdateNodeImage(old);
        UpdateNodeImage(next);
        if (lblTitle[0])
            lblTitle[0]->setText(next ? QString::fromStdString(next->Text()) : Tr("frmMain", "<Keine aktive Ablage>"));
        if (next)
            EndNoContainerNotice();
    }
    UpdateMenuState();
}

void frmMain::UpdateNodeImage(const TreeNodePtr& node)
{
    ::UpdateNodeImage(node, activeContainer);
}

void frmMain::SetProfileChanged(const TreeNodePtr& node)
{
    if (!node) return;
    if (const TreeNodePtr profile = GetProfileNode(node, false)) SetDirtyProfile(GetProfileDir(profile));
}

std::string frmMain::GetClipFileName(const TreeNodePtr& clipNode) const
{
    if (!IsClipNode(clipNode) || !clipNode->InTree()) return "";
    const TreeNodePtr profile = GetProfileNode(clipNode, false);
    const std::string directory = GetProfileDir(profile);
    if (directory.empty()) return "";
    std::int32_t number = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ParseClipTag(clipNode->Tag, number, formats, time, info);
    return AddBackslash(directory) + "C" + std::to_string(number) + ".zvc";
}

// ---- creating and importing ----

CProfile* frmMain::ImportProfileDirect(const std::string& directory)
{
    if (FindProfileEntry(directory) != 0) {
        platform::MessageBox(TrText("frmMain", "Das Profil ist schon eingebunden !!!"));
        return nullptr;
    }
    const CProfilePtr entry = gProfiles.Add("", AddBackslash(directory), false, nullptr);
    if (!entry || !LoadProfileTree(*entry)) {
        platform::MessageBox(TrText("frmMain", "Profilverzeichnis ") + directory + TrText("frmMain", " konnte nicht geladen werden"));
        return nullptr;
    }
    if (AdoptStrayClips(*entry)) SaveAllProfiles(true);
    IndexClips(entry->Node);
    OfferTreeConflictCopies(*entry);
    return entry.get();
}

void frmMain::ImportProfile()
{
    if (!dialogs) return;
    const std::string file = Dialogs().SelectProfileFile(this);
    if (file.empty()) return;
    const std::string directory = std::filesystem::path(file).parent_path().string();
    if (CProfile* profile = ImportProfileDirect(directory); profile && profile->Node) {
        nodes.SetSelectedItem(profile->Node);
        UpdateListview(false);
    }
}

CProfile* frmMain::BuildNewprofile(const std::string& name, const std::string& directory,
                                   const std::string& templatePath, const std::string& tag)
{
    // A second entry for a listed directory would leave a node without a list entry.
    if (FindProfileEntry(directory) != 0) {
        platform::MessageBox(TrText("frmMain", "Das Profil ist schon eingebunden !!!"));
        return nullptr;
    }
    if (templatePath.empty()) {
        const TreeNodePtr node = nodes.Add(name, kImageProfile);
        if (!node) return nullptr;
        node->Tag = tag;
        const CProfilePtr entry = gProfiles.Add(name, AddBackslash(directory), true, node);
        return entry.get();
    }
    if (!FileExists(templatePath)) {
        platform::MessageBox(TrText("frmMain", "Vorlage ") + templatePath + TrText("frmMain", " nicht verfügbar !!!"));
        return nullptr;
    }
    SaveWaitingProfiles(); // the template may be the tree file of a profile shown
    int error = 0;
    if (!EnsureProfileDirectory(directory, error) || !CopyProfileFile(templatePath, TreeFilePath(directory), false, error)) {
        if (error == ENOENT)
            platform::MessageBox(TrText("frmMain", "Fehler beim Kopieren der Vorlagendatei \n\n") + templatePath, platform::MB_OK,
                                 TrText("frmMain", "Datei nicht gefunden"));
        else
            platform::MessageBox(platform::DescribeFileError(error));
        return nullptr;
    }
    const CProfilePtr entry = gProfiles.Add(name, AddBackslash(directory), false, nullptr);
    if (!entry) return nullptr;
    if (!LoadProfileTree(*entry))
        platform::MessageBox(TrText("frmMain", "Profilverzeichnis ") + directory + TrText("frmMain", " konnte nicht geladen werden"));
    else if (!name.empty() && entry->Node && entry->Node->Text() != name) {
        // The template gives the folders; the name is the one the user typed.
        entry->Node->SetText(name);
        SetProfileChanged(entry->Node);
    }
    IndexClips(entry->Node); // a template may bring clips of its own
    return entry.get();
}

TreeNodePtr frmMain::NewProfile()
{
    frmProfileProp dialog(this);
    dialog.IsNew = true;
    platform::ExecModal(dialog);
    if (dialog.NodeName.empty()) return nullptr;
    CProfile* profile = BuildNewprofile(dialog.NodeName, dialog.Directory, dialog.Template, dialog.NodeTag);
    if (!profile || !profile->Node) return nullptr;
    const TreeNodePtr node = profile->Node;
    nodes.SetSelectedItem(node);
    UpdateListview(false);
    SaveAllProfiles(true);
    ValidateActiveContainer();
    if (!activeContainer) SetActiveContainer(node);
    return node;
}

TreeNodePtr frmMain::NewFolder()
{
    const TreeNodePtr selected = nodes.SelectedItem();
    if (!selected) return nullptr;
    const TreeNodePtr parent = IsClipNode(selected) ? selected->Parent() : selected;
    if ((!IsProfileNode(parent) && !IsFolderNode(parent)) || RefusedReadOnly(parent)) return nullptr;
    frmStructProp dialog(this);
    dialog.IsNew = true;
    platform::ExecModal(dialog);
    if (dialog.NodeName.empty()) return nullptr;
    const TreeNodePtr node = nodes.Add(parent, TreeRelation::Child, dialog.NodeName, kImageStructure);
    if (!node) return nullptr;
    node->Tag = dialog.NodeTag.empty() ? "S&" + dialog.Info : dialog.NodeTag;
    SetProfileChanged(node);
    nodes.SetSelectedItem(node);
    UpdateListview(false);
    SaveAllProfiles(true);
    return node;
}

// ---- hiding and deleting ----

void frmMain::UnlinkProfile()
{
    if (!Confirm(TrText("frmMain", "Wollen Sie wirklich das Profil ausblenden (nicht löschen) ?"), TrText("frmMain", "Profil ausblenden"))) return;
    SaveWaitingProfiles(); // a hidden profile is opened again from its tree file
    const TreeNodePtr selected = nodes.SelectedItem();
    if (!IsProfileNode(selected)) return;
    ValidateActiveContainer();
    if (activeContainer && (activeContainer == selected || cTV.IsSubNode(activeContainer, selected)))
        SetActiveContainer(nullptr);
    const std::string directory = GetProfileDir(selected);
    const std::int32_t position = FindProfileEntry(directory);
    if (position == 0) {
        platform::MessageBox(TrText("frmMain", "Fataler Fehler (UnlinkProfile)\n") + directory + TrText("frmMain", " nicht in der Profilliste gefunden !!!"));
    } else {
        gProfiles.Remove(position);
        UnfollowProfile(directory);
        nodes.Remove(selected);
    }
    UpdateListview(false);
}

void frmMain::DeleteProfile()
{
    if (IsLocked() || RefusedReadOnly(nodes.SelectedItem())) return;
    if (Confirm(TrText("frmMain", "Wollen Sie wirklich das Profil unwiederruflich löschen ?"), TrText("frmMain", "Profil löschen"))) DeleteNode(nullptr);
}

// Folders and clips go undoably (Ctrl+Z), with the question of their kind.
void frmMain::DeleteFolder()
{
    if (const TreeNodePtr selected = nodes.SelectedItem()) DeleteMarked({selected});
}

void frmMain::DeleteClip()
{
    if (const TreeNodePtr selected = nodes.SelectedItem()) DeleteMarked({selected});
}

void frmMain::DeleteSelected()
{
    if (IsLocked()) return;
    // Rows marked in the list are what the user points at, rather than the container listed.
    if (const std::vector<TreeNodePtr> marked = MarkedListNodes(); !marked.empty()) {
        DeleteMarked(marked);
        return;
    }
    const TreeNodePtr selected = nodes.SelectedItem();
    if (IsClipNode(selected) || IsFolderNode(selected))
        DeleteMarked({selected});
    else if (IsProfileNode(selected))
        DeleteProfile();
}

void frmMain::SortProfileListByTree()
{
    std::vector<CProfilePtr> ordered;
    std::vector<CProfilePtr> rest(gProfiles.begin(), gProfiles.end());
    for (TreeNodePtr node = nodes.Root(); node; node = node->Next()) {
        for (auto it = rest.begin(); it != rest.end(); ++it) {
            if ((*it)->Node == node) {
                ordered.push_back(*it);
                rest.erase(it);
                break;
            }
        }
    }
    // Entries without a node (a failed import) keep their place at the end.
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    gProfiles.Clear();
    for (const CProfilePtr& entry : ordered)
        if (const CProfilePtr added = gProfiles.Add(entry->Name, entry->Directory, entry->Changed, entry->Node)) {
            added->Rules = entry->Rules;
            added->TreeFile = entry->TreeFile;
        }
}
