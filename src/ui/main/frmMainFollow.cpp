// One profile on several machines: the lease that says which machine writes a profile, the
// read-only state of the profiles another writes, and the watch on the profile directories that
// brings their changes on disk into the tree.
#include <QString>
#include <algorithm>

#include "app/modMain.h"
#include "app/modProt.h"
#include "options/modOption.h"
#include "platform/FileIdentity.h"
#include "platform/qt/shell/DirectoryChanges.h"
#include "tree/CProfiles.h"
#include "tree/modProfile.h"
#include "ui/dialogs/DialogOpenFlag.h"
#include "ui/main/CaptureProgress.h"
#include "ui/main/HistoryProfile.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/InfoBar.h"
#include "ui/widgets/SplitterHandle.h"
#include "ui/widgets/TreeViewWidget.h"
#include "platform/qt/shell/Translations.h"

namespace {

// Renewed well within the lease time, so that a late renewal never lets it lapse.
constexpr int kLongestRenewalSeconds = 30;
constexpr int kRetryLookMilliseconds = 500;

std::string TreeFileOf(const std::string& directory)
{
    return AddBackslash(directory) + kTreeFileName;
}

// A host name as part of a directory name.
std::string DirectoryNamePart(std::string text)
{
    std::replace(text.begin(), text.end(), '/', '_');
    return text;
}

} // namespace

// ---- start and end ----

void frmMain::StartFollowing()
{
    if (!leases) leases = std::make_unique<ProfileLeases>();
    if (!directoryChanges) {
        directoryChanges = new platform::DirectoryChanges(this);
        connect(directoryChanges, &platform::DirectoryChanges::changed, this,
                [this](const QString& directory) { LookAtProfileDirectory(directory.toStdString()); });
        retryLook.setSingleShot(true);
        connect(&retryLook, &QTimer::timeout, this, [this] {
            for (const std::string& directory : std::exchange(lookPutOff, {})) LookAtProfileDirectory(directory);
        });
        connect(&leaseTimer, &QTimer::timeout, this, [this] { CheckLeases(); });
        if (TreeItemModel* model = tvTreeView ? tvTreeView->itemModel() : nullptr)
            model->setLook([this](const TreeNode& node) { return LookOf(node); });
    }
    leases->LeaseSeconds = gOptions.LeaseSeconds;
    leaseTimer.start(1000 * std::clamp(gOptions.LeaseSeconds / 4, 1, kLongestRenewalSeconds));
}

void frmMain::StopFollowing()
{
    leaseTimer.stop();
    retryLook.stop();
    if (leases) leases->ReleaseAll();
}

void frmMain::FollowProfile(CProfile& profile)
{
    StartFollowing();
    followedProfiles.insert(ProfileKey(AddBackslash(profile.Directory)));
    const bool wasReadOnly = leases->Status(profile.Directory).readOnly;
    ApplyLease(profile, leases->Check(profile.Directory), wasReadOnly);
    directoryChanges->Watch(QString::fromStdString(profile.Directory), {QString::fromLatin1(kTreeFileName)});
    FindMissingClipFiles(profile);
}

void frmMain::UnfollowProfile(const std::string& directory)
{
    if (!leases) return;
    leases->Release(directory);
    directoryChanges->Unwatch(QString::fromStdString(directory));
    followedProfiles.erase(ProfileKey(AddBackslash(directory)));
    missingClips.erase(ProfileKey(AddBackslash(directory)));
}

// ---- leases ----

LeaseStatus frmMain::LeaseOf(const TreeNodePtr& node) const
{
    const TreeNodePtr root = GetProfileNode(node, false);
    if (!leases || !root) return {};
    return leases->Status(GetProfileDir(root));
}

bool frmMain::ReadOnlyAt(const TreeNodePtr& node) const
{
    return LeaseOf(node).readOnly;
}

QString frmMain::ReadOnlyNotice(const TreeNodePtr& node) const
{
    const LeaseStatus status = LeaseOf(node);
    if (!status.readOnly) return {};
    const TreeNodePtr root = GetProfileNode(node, false);
    return Tr("frmMain", "%1: wird auf %2 bearbeitet")
        .arg(QString::fromStdString(root->Text()), QString::fromStdString(status.holder));
}

void frmMain::CheckLeases()
{
    if (!leases) return;
    leases->LeaseSeconds = gOptions.LeaseSeconds;
    const std::vector<CProfilePtr> entries(gProfiles.begin(), gProfiles.end());
    for (const CProfilePtr& entry : entries) {
        if (!entry->Node) continue;
        // The lease timer is also the watch where the directory watch failed or missed a change.
        LookAtProfileDirectory(AddBackslash(entry->Directory), true);
    }
}

void frmMain::ApplyLease(CProfile& profile, const LeaseStatus& status, bool wasReadOnly)
{
    if (gDebugMode && status.readOnly != wasReadOnly)
        WriteProtocol((status.readOnly ? "Profil schreibgeschützt: " + AddBackslash(profile.Directory) +
                                             " wird auf " + status.holder + " bearbeitet"
                                       : "Profil übernommen: " + AddBackslash(profile.Directory)));
    if (status.readOnly) {
        const QString notice = ReadOnlyNotice(profile.Node);
        if (!notice.isEmpty() && !(infoBar && !infoBar->isHidden() && infoBar->Text() == notice)) {
            ShowInfoBar(notice);
            SetStatusText(1, notice);
        }
    } else if (infoBar && !infoBar->isHidden() && profile.Node && // the notice's own start and end, in either language

               infoBar->Text().startsWith(QString::fromStdString(profile.Node->Text()) + QStringLiteral(": ")) &&
               infoBar->Text().endsWith(Tr("frmMain", "%1: wird auf %2 bearbeitet").section(QStringLiteral("%2"), 1))) {
        // Taken over: the notice of it goes.
        infoBar->hide();
        float x = static_cast<float>(Twips(imgSplitter->x()));
        SizeControls(x);
        SetStatusText(1, QString());
    }
    UpdateMenuState();
    if (tvTreeView) tvTreeView->viewport()->update();
}

// ---- the watch ----

void frmMain::LookAtProfileDirectory(const std::string& directory, bool renewLease)
{
    const CProfilePtr profile = gProfiles.GetProfile(directory);
    if (!profile || !profile->Node || !leases) return;
    // Not while a capture reads or a dialog holds nodes of the tree: a moment later.
    if (CaptureProgress::Running() || gDialogOpen) {
        lookPutOff.insert(directory); // a renewal put off waits for the next tick
        retryLook.start(kRetryLookMilliseconds);
        return;
    }
    const LeaseStatus before = leases->Status(profile->Directory);
    const bool wasReadOnly = before.readOnly;
    // The tree file as this program last loaded or wrote it, against the one there now: our own
    // saves are no change.
    const platform::FileIdentity onDisk = platform::StatIdentity(TreeFileOf(profile->Directory));
    const bool changedOnDisk = onDisk.exists && !platform::SameStat(profile->TreeFile.identity, onDisk);
    // Unsaved work of our own is never replaced; its save meets the change on disk instead. A
    // profile taken over below has the other's last word by then.
    if (changedOnDisk && !profile->Changed) ReloadProfile(*profile);
    const LeaseStatus status = leases->Check(profile->Directory, renewLease);
    if (status.readOnly != wasReadOnly || status.holder != before.holder) ApplyLease(*profile, status, wasReadOnly);
    if (missingClips.count(ProfileKey(AddBackslash(profile->Directory)))) {
        FindMissingClipFiles(*profile);
        if (tvTreeView) tvTreeView->viewport()->update();
    }
}

void frmMain::FindMissingClipFiles(const CProfile& profile)
{
    const std::string key = ProfileKey(AddBackslash(profile.Directory));
    std::set<std::int32_t> missing;
    const std::string directory = AddBackslash(profile.Directory);
    const auto walk = [&](const auto& self, const TreeNodePtr& first) -> void {
        for (TreeNodePtr node = first; node; node = node->Next()) {
            if (IsClipNode(node)) {
                const std::int32_t number = ClipNumberOf(node->Tag);
                if (!FileExists(directory + "C" + std::to_string(number) + ".zvc")) missing.insert(number);
            } else
                self(self, node->Child());
        }
    };
    if (profile.Node) walk(walk, profile.Node->Child());
    // Only profiles waiting for files are kept: the rows of the others are drawn without a look-up.
    if (missing.empty())
        missingClips.erase(key);
    else
        missingClips[key] = std::move(missing);
}

void frmMain::CheckLeaseBeforeFirstSave(const std::string& directory)
{
    if (followedProfiles.count(ProfileKey(AddBackslash(directory)))) return;
    StartFollowing();
    // A new profile in a directory another machine writes: its tree file there is not replaced
    // but shown, as that machine wrote it.
    if (const CProfilePtr listed = gProfiles.GetProfile(directory); listed && leases->Check(directory).readOnly) {
        FollowProfile(*listed);
        listed->Changed = false;
        ReloadProfile(*listed);
    }
}

TreeItemModel::NodeLook frmMain::LookOf(const TreeNode& node) const
{
    TreeItemModel::NodeLook look;
    const TreeNodePtr shared = std::const_pointer_cast<TreeNode>(node.shared_from_this());
    if (IsProfileNode(shared)) {
        if (const LeaseStatus status = LeaseOf(shared); status.readOnly)
            look.toolTip = Tr("frmMain", "wird auf %1 bearbeitet").arg(QString::fromStdString(status.holder));
        return look;
    }
    if (!IsClipNode(shared) || missingClips.empty()) return look;
    const TreeNodePtr root = GetProfileNode(shared, false);
    const auto found = missingClips.find(ProfileKey(GetProfileDir(root)));
    if (found != missingClips.end() && found->second.count(ClipNumberOf(node.Tag))) {
        look.greyed = true;
        look.toolTip = Tr("frmMain", "Datei noch nicht da");
    }
    return look;
}

// ---- where a capture goes ----

TreeNodePtr frmMain::CaptureContainer(bool automatic)
{
    if (!ReadOnlyAt(activeContainer)) return activeContainer;
    if (!automatic) {
        SetStatusText(1, ReadOnlyNotice(activeContainer));
        return nullptr;
    }
    // Each machine writes a profile of its own beside the ones it reads, in the same synced folder.
    const std::string readOnlyDirectory = GetProfileDir(GetProfileNode(activeContainer, false));
    std::string parent = readOnlyDirectory;
    while (!parent.empty() && parent.back() == '/') parent.pop_back();
    parent = parent.substr(0, parent.rfind('/') + 1);
    const std::string host = leases ? leases->Self().host : std::string("localhost");
    const std::string name = std::string(kHistoryProfileName) + " (" + host + ")";
    CProfile* own = FindOrMakeHistory(*this, AddBackslash(parent + DirectoryNamePart(name)), name);
    if (!own || !own->Node || !own->Node->InTree() || ReadOnlyAt(own->Node)) {
        SetStatusText(1, ReadOnlyNotice(activeContainer));
        return nullptr;
    }
    if (own->Changed) SaveAllProfiles(true); // a new profile is on disk, and so in its lease, before its clips
    return own->Node;
}

bool frmMain::RefusedReadOnly(const TreeNodePtr& node)
{
    if (!ReadOnlyAt(node)) return false;
    SetStatusText(1, ReadOnlyNotice(node));
    return true;
}

bool frmMain::ClipFileAwaited(const TreeNodePtr& clip)
{
    if (!IsClipNode(clip)) return false;
    const auto found = missingClips.find(ProfileKey(GetProfileDir(GetProfileNode(clip, false))));
    if (found == missingClips.end() || !found->second.count(ClipNumberOf(clip->Tag))) return false;
    // The watch may not have told yet.
    if (!FileExists(GetClipFileName(clip))) return true;
    found->second.erase(ClipNumberOf(clip->Tag));
    if (found->second.empty()) missingClips.erase(found);
    if (tvTreeView) tvTreeView->viewport()->update();
    return false;
}
