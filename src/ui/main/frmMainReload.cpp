// A profile's tree read anew from its file after another machine changed it: the profile node
// stays (its place, its list entry), its subtree is replaced, and what the user had selected,
// expanded and made the active container comes back wherever those nodes are still there.
#include <unordered_map>
#include <vector>

#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/FileIdentity.h"
#include "platform/WholeFile.h"
#include "tree/CProfiles.h"
#include "tree/NodePaths.h"
#include "tree/TreeFileRecord.h"
#include "tree/modProfile.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/ListViewWidget.h"

namespace {

// The path of the node if it lies in the profile; none otherwise.
std::optional<std::string> PathIn(const CTreeViewEx& tree, const TreeNodePtr& node, const TreeNodePtr& root)
{
    if (!node || !node->InTree() || (node != root && !tree.IsSubNode(node, root))) return std::nullopt;
    return NodePath(node);
}

// The node of the path, or of the nearest of its parents that is still there.
TreeNodePtr FindNearest(const std::unordered_map<std::string, TreeNodePtr>& byPath, std::string path)
{
    for (;;) {
        if (const auto found = byPath.find(path); found != byPath.end()) return found->second;
        if (path.empty()) return nullptr;
        path = ParentPath(path);
    }
}

} // namespace

bool frmMain::ReloadProfile(CProfile& profile)
{
    const TreeNodePtr root = profile.Node;
    if (profile.Changed || !root || !root->InTree()) return false;
    const std::string file = AddBackslash(profile.Directory) + kTreeFileName;
    // Stat before the read: a change after it is seen as the next one.
    platform::FileIdentity identity = platform::StatIdentity(file);
    std::string bytes;
    int error = 0;
    ::TreeData data;
    TreeFileError decodeError;
    // A file that cannot be read now (half there, not ours to read) is looked at again at its next change.
    if (!platform::ReadWholeFile(file, bytes, error, kMaxTreeFileBytes) ||
        !DecodeTreeData({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, data, decodeError) ||
        data.Count < 1 || data.Records.size() < 2 || data.Records[1].Depth != 0)
        return false;
    identity.size = bytes.size();
    identity.hash = platform::HashFileBytes(bytes);
    bytes.clear();
    // Touched, or written again with what this program has: nothing to read.
    if (platform::SameContent(profile.TreeFile.identity, identity)) {
        profile.TreeFile.identity = identity;
        return false;
    }
    profile.TreeFile = RecordOf(identity, data);

    // What the user sees, by where it stands.
    std::unordered_map<std::string, bool> expanded;
    for (const auto& [path, node] : NodesByPath(root)) expanded.emplace(path, node->Expanded());
    const std::optional<std::string> selected = PathIn(cTV, nodes.SelectedItem(), root);
    const std::optional<std::string> active = PathIn(cTV, activeContainer, root);
    std::vector<std::string> marked;
    for (const TreeNodePtr& row : MarkedListNodes())
        if (const std::optional<std::string> path = PathIn(cTV, row, root)) marked.push_back(*path);
    const bool listedHere = PathIn(cTV, LastListedNode, root).has_value();

    if (active) SetActiveContainer(nullptr);
    if (selected) nodes.SetSelectedItem(root);
    while (const TreeNodePtr child = root->Child()) nodes.Remove(child);

    // Record 1 is the profile itself; the others become its subtree.
    const TreeNodeRecord& top = data.Records[1];
    if (root->Text() != top.Text) root->SetText(top.Text);
    root->Tag = top.Tag;
    SetProfileTagDir(root, profile.Directory);
    data.Records.erase(data.Records.begin() + 1);
    --data.Count;
    for (std::size_t i = 1; i < data.Records.size(); ++i) --data.Records[i].Depth;
    cTV.TreeData = std::move(data);
    if (cTV.TreeData.Count > 0) cTV.BuildSubTreeFromData(root);
    cTV.ReleaseData();
    profile.Changed = false;

    const std::unordered_map<std::string, TreeNodePtr> byPath = NodesByPath(root);
    for (const auto& [path, node] : byPath)
        if (const auto before = expanded.find(path); before != expanded.end() && node->Expanded() != before->second)
            node->SetExpanded(before->second);
    if (active) {
        TreeNodePtr container = FindNearest(byPath, *active);
        while (container && IsClipNode(container)) container = container->Parent();
        SetActiveContainer(container);
    }
    if (selected) nodes.SetSelectedItem(FindNearest(byPath, *selected));

    UnindexGoneClips();
    IndexClips(root);
    FindMissingClipFiles(profile);
    if (selected || listedHere) {
        UpdateListview(true);
        std::vector<int> rows;
        for (const std::string& path : marked)
            if (const auto found = byPath.find(path); found != byPath.end())
                for (int row = 0; row < lvListView->Count(); ++row)
                    if (lvListView->ItemTag(row).toStdString() == std::to_string(found->second->Index())) rows.push_back(row);
        if (!rows.empty()) lvListView->SetSelectedRows(rows);
    }
    UpdateMenuState();
    if (gDebugMode) WriteProtocol("Profil neu gelesen: " + AddBackslash(profile.Directory));
    return true;
}
