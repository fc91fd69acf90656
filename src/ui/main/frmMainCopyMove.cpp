// Copying, moving and deleting nodes with the clip files behind them, and drag and drop inside the
// structure tree. A clip node is only half a clip: copying one needs a new number and a copy of its
// file, moving it within its profile keeps both, deleting it removes the file.
#include <QMimeData>
#include <cerrno>
#include <cstdio>
#include <span>
#include <unistd.h>

#include "app/modMain.h"
#include "app/modUtil.h"
#include "clipboard/CFormats.h"
#include "clipboard/modClipboard.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/WholeFile.h"
#include "tree/CProfiles.h"
#include "tree/ClipTrash.h"
#include "tree/modDragDrop.h"
#include "tree/modProfile.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/ListViewWidget.h"
#include "ui/widgets/TreeViewWidget.h"

namespace
{

constexpr const char* kDropRefused = QT_TRANSLATE_NOOP("frmMain", "Ablage auf diesem Eintrag ist nicht erlaubt !!!");

// Removes a file that exists; a failure is shown.
void DeleteExistingFile(const std::string& path)
{
    if (path.empty() || !FileExists(path)) return;
    if (::unlink(path.c_str()) != 0) platform::MessageBox(platform::DescribeFileError(errno));
}

} // namespace

TreeNodePtr frmMain::CopyOrMoveNode(const TreeNodePtr& target, const TreeNodePtr& source, bool asChild, bool move)
{
    if (!source || !source->InTree()) return nullptr;
    // Into a read-only profile nothing goes, and out of it nothing is moved; profiles themselves
    // only change their order.
    if (RefusedReadOnly(asChild ? target : target ? target->Parent() : nullptr) ||
        (move && !IsProfileNode(source) && RefusedReadOnly(source)))
        return nullptr;
    ValidateActiveContainer();
    TreeNodePtr active = activeContainer;
    SetActiveContainer(nullptr);
    std::int32_t offset = -1;
    TreeNodePtr copy;
    if (move) {
        bool same = GetProfileNode(target, false) && GetProfileNode(target, false) == GetProfileNode(source, false);
        // A profile moved to another place among the profiles stays the same profile: its clips
        // keep their numbers and files.
        const bool reorder = IsProfileNode(source) && !asChild && (!target || !target->Parent());
        if (reorder) same = true;
        if (active && (active == source || cTV.IsSubNode(active, source)))
            offset = cTV.GetSubNodeOffset(source, active);
        copy = cTV.CopyNode(target, source, asChild, true, same);
        if (copy) {
            if (IsProfileNode(source)) {
                const CProfilePtr entry = gProfiles.Item(FindProfileEntry(GetProfileDir(source)));
                if (entry) entry->Node = copy;
                nodes.Remove(source);
                if (entry) entry->Changed = false;
                SortProfileListByTree();
            } else {
                SetProfileChanged(source);
                if (same) {
                    nodes.Remove(source); // its clip files now belong to the copies
                } else {
                    SetProfileChanged(target);
                    DeleteNode(source);
                }
            }
            if (offset >= 0) active = cTV.SeekForward(copy, offset);
        }
    } else {
        copy = cTV.CopyNode(target, source, asChild, true, false);
        SetProfileChanged(target);
    }
    if (copy) {
        // A move leaves the source's clips behind as copies, under their new numbers.
        UnindexGoneClips();
        IndexClips(copy);
        SaveAllProfiles(true);
        nodes.SetSelectedItem(copy);
        UpdateListview(false);
    }
    SetActiveContainer(active);
    return copy;
}

void frmMain::MoveSelectedNode(bool up)
{
    const TreeNodePtr selected = nodes.SelectedItem();
    if (!selected) return;
    if (up) {
        if (const TreeNodePtr previous = selected->Previous()) CopyOrMoveNode(previous, selected, false, true);
        return;
    }
    const TreeNodePtr next = selected->Next();
    if (!next) return;
    if (const TreeNodePtr afterNext = next->Next())
        CopyOrMoveNode(afterNext, selected, false, true);
    else if (const TreeNodePtr parent = next->Parent())
        CopyOrMoveNode(parent, selected, true, true);
    else
        CopyOrMoveNode(nullptr, selected, false, true); // the last place of the top level
}

void frmMain::DeleteNode(const TreeNodePtr& node)
{
    const TreeNodePtr victim = node ? node : nodes.SelectedItem();
    if (!victim || !victim->InTree()) return;
    ValidateActiveContainer();
    if (activeContainer && (activeContainer == victim || cTV.IsSubNode(activeContainer, victim)))
        SetActiveContainer(nullptr);
    if (IsProfileNode(victim)) {
        SaveWaitingProfiles(); // the files its captures put aside are settled first
        const std::string directory = GetProfileDir(victim);
        if (!directory.empty()) {
            gProfiles.Remove(FindProfileEntry(directory));
            UnfollowProfile(directory);
            DeleteExistingFile(AddBackslash(directory) + kTreeFileName);
        }
    } else {
        SetProfileChanged(victim);
    }
    cTV.ForAllNodes(victim, true, kActionDeleteFiles);
    nodes.Remove(victim);
    UnindexGoneClips();
    // The clipboard must not promise data from a file that is gone.
    if (!gRenderFile.empty() && !FileExists(gRenderFile)) {
        if (platform::OpenClipboard(Hwnd())) {
            platform::EmptyClipboard();
            platform::CloseClipboard();
        }
        gRenderFormats.reset();
        gRenderFile.clear();
    }
    UpdateListview(false);
    SaveAllProfiles(true);
}

bool frmMain::CanDropNode(const TreeNodePtr& source, const TreeNodePtr& target, bool asChild, bool move) const
{
    if (!source || !target || !cTV.DropAllowed(source, target, true)) return false;
    if (IsClipNode(source) || IsFolderNode(source)) return true;
    // Profiles can only be reordered among themselves.
    return IsProfileNode(source) && move && IsProfileNode(target) && !asChild;
}

void frmMain::BeforeNodeCopy(const TreeNodePtr&, const TreeNodePtr&, bool, bool&) {}

void frmMain::AfterNodeCopy(const TreeNodePtr& newNode, const TreeNodePtr& source, bool flag)
{
    if (flag || !IsClipNode(newNode)) return;
    if (!GetProfileNode(source, false) || !GetProfileNode(newNode, false))
        platform::MessageBox(TrText("frmMain", "Fataler Fehler in AfterNodeCopy"));
    const std::string oldFile = GetClipFileName(source);
    std::int32_t number = 0;
    const std::string newFile = GetNewClipFileName(newNode->Parent(), true, number);
    if (newFile.empty()) return;
    std::int32_t oldNumber = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ParseClipTag(newNode->Tag, oldNumber, formats, time, info);
    newNode->Tag = BuildClipTag(number, formats, time, info);
    int error = 0;
    // Over the empty file that took the number for this copy.
    if (!CopyProfileFile(oldFile, newFile, true, error)) {
        std::remove(newFile.c_str());
        if (error == ENOENT)
            platform::MessageBox(TrText("frmMain", "Fehler beim Kopieren der Datei \n\n") + oldFile, platform::MB_OK,
                                 TrText("frmMain", "Datei nicht gefunden"));
        else
            platform::MessageBox(platform::DescribeFileError(error));
    }
}

void frmMain::DoAction(std::int16_t action, const TreeNodePtr& node, bool& cancel)
{
    (void)cancel;
    if (action != kActionDeleteFiles || !IsClipNode(node)) return;
    const std::string file = GetClipFileName(node);
    if (trashedFiles && PutClipFileAside(file))
        trashedFiles->push_back(file);
    else
        DeleteExistingFile(file);
}

bool frmMain::TreeDragAllowed() const
{
    return (LastTreeShift & (Qt::ShiftModifier | Qt::ControlModifier)) && nodes.SelectedItem() && !IsLocked();
}

void frmMain::TreeDrop(const QMimeData* data, const QPoint& positionPixels, Qt::KeyboardModifiers shift)
{
    if (!tvTreeView) return;
    const TreeNodePtr target = tvTreeView->HitTest(positionPixels.x(), positionPixels.y());
    if (!target) return;
    tvTreeView->SetDropHighlight(nullptr);
    if (IsLocked()) return;
    if (data && data->hasFormat(QString::fromLatin1(ListViewWidget::kRowsMimeType))) {
        DropListRows(ListViewWidget::DraggedRowTags(data), target, positionPixels, shift & Qt::ShiftModifier);
        return;
    }
    const QString format = QString::fromLatin1(kDragMimeType);
    platform::HWND window = 0;
    std::int32_t index = 0;
    bool ours = false;
    if (data && data->hasFormat(format)) {
        const QByteArray bytes = data->data(format);
        ours = GetDragData(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size())),
                           window, index) &&
               window == tvTreeView->Window();
    }
    if (!ours) {
        platform::MessageBox(TrText("frmMain", kDropRefused), platform::MB_ICONINFORMATION);
        return;
    }
    const TreeNodePtr source = nodes.Item(index);
    if (!source) return;
    const bool move = shift & Qt::ShiftModifier;
    const bool onText = cTV.HitNodeText(tvTreeView, positionPixels.x(), positionPixels.y());
    const bool asChild = DropAsChild(source, target, onText);
    if (CanDropNode(source, target, asChild, move))
        CopyOrMoveNode(target, source, asChild, move);
    else
        platform::MessageBox(TrText("frmMain", kDropRefused), platform::MB_ICONINFORMATION);
}

bool frmMain::DropAsChild(const TreeNodePtr& source, const TreeNodePtr& target, bool onText)
{
    return onText ? !IsClipNode(target) : (!IsProfileNode(source) && IsProfileNode(target));
}

void frmMain::DropListRows(const std::vector<QString>& tags, const TreeNodePtr& target, const QPoint& positionPixels,
                           bool move)
{
    // Rows of the contents now listed only: a row's tag is a slot of this tree.
    std::vector<TreeNodePtr> sources;
    for (const QString& tag : tags) {
        const double index = Val(tag.toStdString());
        const TreeNodePtr node =
            index > 0 && index <= nodes.SlotCount() ? nodes.Item(static_cast<std::int32_t>(index)) : nullptr;
        if (node && LastListedNode && node->Parent() == LastListedNode)
            sources.push_back(node);
    }
    const bool onText = cTV.HitNodeText(tvTreeView, positionPixels.x(), positionPixels.y());
    bool refused = sources.empty();
    for (const TreeNodePtr& source : sources) {
        const bool asChild = DropAsChild(source, target, onText);
        if (source->InTree() && target->InTree() && CanDropNode(source, target, asChild, move))
            CopyOrMoveNode(target, source, asChild, move);
        else
            refused = true;
    }
    if (refused)
        platform::MessageBox(TrText("frmMain", kDropRefused), platform::MB_ICONINFORMATION);
}
