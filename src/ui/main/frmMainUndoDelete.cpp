// Deleting what the user marked (the rows of the list, or the selected node) with one question,
// and Ctrl+Z bringing the last delete back, nodes and clip files, while the program runs.
#include <QAction>
#include <QMenu>
#include <QString>
#include <map>
#include <set>

#include "app/modMain.h"
#include "app/modUtil.h"
#include "platform/Translate.h"
#include "platform/qt/shell/Translations.h"
#include "tree/ClipTrash.h"
#include "tree/ProfileClipRules.h"
#include "tree/modProfile.h"
#include "ui/main/Confirm.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/ListViewWidget.h"

std::vector<TreeNodePtr> frmMain::MarkedListNodes() const
{
    std::vector<TreeNodePtr> marked;
    // Only the rows of a container's contents are nodes; a clip's list shows its formats.
    if (!LastListedNode || !LastListedNode->InTree() || IsClipNode(LastListedNode) || !lvListView)
        return marked;
    for (const int row : lvListView->SelectedRows()) {
        const double index = Val(lvListView->ItemTag(row).toStdString());
        if (index <= 0 || index > nodes.SlotCount())
            continue;
        const TreeNodePtr node = nodes.Item(static_cast<std::int32_t>(index));
        if (node && node->Parent() == LastListedNode)
            marked.push_back(node);
    }
    return marked;
}

void frmMain::DeleteMarked(const std::vector<TreeNodePtr>& marked)
{
    if (IsLocked() || marked.empty() || RefusedReadOnly(marked.front()))
        return;
    if (marked.size() == 1) {
        const bool clip = IsClipNode(marked.front());
        if (!Confirm(clip ? TrText("frmMain", "Wollen Sie wirklich den Clip löschen ?")
                          : TrText("frmMain", "Wollen Sie wirklich den Ordner, sowie alle untergeordneten Ordner und Clips löschen ?"),
                     clip ? TrText("frmMain", "Clip löschen") : TrText("frmMain", "Ordner löschen")))
            return;
    } else {
        bool folders = false;
        for (const TreeNodePtr& node : marked)
            folders |= IsFolderNode(node);
        const std::string count = std::to_string(marked.size());
        if (!Confirm(folders ? TrText("frmMain", "Wollen Sie wirklich die ") + count +
                                   TrText("frmMain", " markierten Einträge, sowie alle untergeordneten Ordner und Clips löschen ?")
                             : TrText("frmMain", "Wollen Sie wirklich die ") + count + TrText("frmMain", " markierten Clips löschen ?"),
                     folders ? TrText("frmMain", "Einträge löschen") : TrText("frmMain", "Clips löschen")))
            return;
    }
    DeleteUndoably(marked);
}

void frmMain::DeleteUndoably(const std::vector<TreeNodePtr>& victims)
{
    DiscardUndo();
    std::vector<DeletedSubtree> deleted;
    for (const TreeNodePtr& victim : victims) {
        if (!victim || !victim->InTree())
            continue;
        if (IsProfileNode(victim)) { // a profile takes its tree file with it: no way back
            DeleteNode(victim);
            continue;
        }
        DeletedSubtree record;
        record.parent = victim->Parent();
        record.next = victim->Next();
        record.original = victim;
        const int depth = victim->Depth();
        for (TreeNodePtr n = victim; n && (n == victim || n->Depth() > depth); n = cTV.NextNode(n, false))
            record.nodes.push_back({n->Depth() - depth, n->Text(), n->Tag.str(), n->Image(), n->SelectedImage,
                                    n->ExpandedImage, n->Expanded()});
        trashedFiles = &record.files;
        DeleteNode(victim);
        trashedFiles = nullptr;
        deleted.push_back(std::move(record));
    }
    lastDelete = std::move(deleted);
    UpdateMenuState();
}

void frmMain::UndoDelete()
{
    if (IsLocked() || lastDelete.empty())
        return;
    std::vector<DeletedSubtree> records = std::move(lastDelete);
    lastDelete.clear();
    TreeNodePtr first;
    std::map<const TreeNode*, TreeNodePtr> restored; // deleted node → its copy back in the tree
    // Backwards: a node deleted later may be the one the earlier one stood before.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        const TreeNodePtr parent = record->parent.lock();
        if (!parent || !parent->InTree() || record->nodes.empty()) {
            for (const std::string& file : record->files)
                RemoveTrashedClipFile(file);
            continue;
        }
        // The files first: a tree file never names a clip whose file is still in the trash.
        for (const std::string& file : record->files)
            BringClipFileBack(file);
        TreeNodePtr next = record->next.lock();
        if (const auto found = restored.find(next.get()); found != restored.end())
            next = found->second;
        std::vector<TreeNodePtr> path; // the last restored node of each depth
        for (const DeletedNode& saved : record->nodes) {
            TreeNodePtr node;
            if (saved.depth == 0)
                node = next && next->InTree() && next->Parent() == parent
                           ? nodes.Add(next, TreeRelation::Previous, saved.text, saved.image)
                           : nodes.Add(parent, TreeRelation::Child, saved.text, saved.image);
            else
                node = nodes.Add(path[static_cast<std::size_t>(saved.depth - 1)], TreeRelation::Child, saved.text,
                                 saved.image);
            node->Tag = saved.tag;
            node->SelectedImage = saved.selectedImage;
            node->ExpandedImage = saved.expandedImage;
            node->SetExpanded(saved.expanded);
            path.resize(static_cast<std::size_t>(saved.depth));
            path.push_back(node);
        }
        restored[record->original.get()] = path.front();
        IndexClips(path.front()); // found by the quick pick again
        SetProfileChanged(path.front());
        first = path.front();
    }
    if (!first)
        return;
    SaveAllProfiles(true);
    nodes.SetSelectedItem(first->Parent());
    UpdateListview(true);
    UpdateMenuState();
}

void frmMain::DiscardUndo()
{
    for (const DeletedSubtree& record : lastDelete)
        for (const std::string& file : record.files)
            RemoveTrashedClipFile(file);
    lastDelete.clear();
}

void frmMain::SettleTrashOfProfile(const TreeNodePtr& profileNode, const std::string& directory)
{
    std::set<std::int32_t> numbers;
    for (const TreeNodePtr& clip : ClipsBelow(profileNode))
        numbers.insert(ClipNumberOf(clip->Tag));
    SettleClipTrash(directory, numbers);
}

void frmMain::AddUndoItem()
{
    QMenu* edit = PopupMenu("mnuEdit");
    if (!edit)
        return;
    AddSeparator(edit, "m_b_undo");
    AddMenuItem(edit, "m_undo_delete", Tr("frmMain", "Löschen &rückgängig"), QStringLiteral("Ctrl+Z"))
        ->setEnabled(false);
}

void frmMain::AddEmptyItems()
{
    if (QMenu* folder = PopupMenu("m_popStruct"))
        AddMenuItem(folder, "m_struct_empty", Tr("frmMain", "Ordner lee&ren"));
    if (QMenu* profile = PopupMenu("m_popProfile"))
        AddMenuItem(profile, "m_profile_empty", Tr("frmMain", "Profil lee&ren"));
}

void frmMain::EmptyContainer()
{
    const TreeNodePtr container = nodes.SelectedItem();
    if (IsLocked() || !(IsFolderNode(container) || IsProfileNode(container)) || !container->Child() ||
        RefusedReadOnly(container))
        return;
    const bool folder = IsFolderNode(container);
    if (!Confirm(folder ? TrText("frmMain", "Wollen Sie wirklich alle Ordner und Clips in diesem Ordner löschen ?")
                        : TrText("frmMain", "Wollen Sie wirklich alle Ordner und Clips in diesem Profil löschen ?"),
                 folder ? TrText("frmMain", "Ordner leeren") : TrText("frmMain", "Profil leeren")))
        return;
    std::vector<TreeNodePtr> children;
    for (TreeNodePtr child = container->Child(); child; child = child->Next())
        children.push_back(child);
    DeleteUndoably(children);
}
