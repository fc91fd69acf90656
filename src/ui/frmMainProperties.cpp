// The property dialogs of the selected node: the dialog gets the node's text and tag, and what it
// gives back is written into the node and saved.
#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/qt/ModalSeam.h"
#include "tree/modProfile.h"
#include "ui/frmClipProp.h"
#include "ui/frmMain.h"
#include "ui/frmProfileProp.h"
#include "ui/frmStructProp.h"

namespace
{

// "Abbruch" hands back the preset name and tag, so the node is written back either way.
template <typename Dialog> bool WriteBack(const TreeNodePtr& node, const Dialog& dialog)
{
    if (dialog.NodeName.empty()) return false;
    node->SetText(dialog.NodeName);
    node->Tag = dialog.NodeTag;
    return true;
}

} // namespace

void frmMain::EditProfileProperties()
{
    const TreeNodePtr node = nodes.SelectedItem();
    if (!node) return;
    frmProfileProp dialog(this);
    dialog.NodeName = node->Text();
    dialog.NodeTag = node->Tag;
    dialog.IsNew = false;
    platform::ExecModal(dialog);
    if (!WriteBack(node, dialog)) return;
    UpdateListview(true);
    SetProfileChanged(node);
    SaveAllProfiles(true);
}

void frmMain::EditFolderProperties()
{
    const TreeNodePtr node = nodes.SelectedItem();
    if (!node) return;
    frmStructProp dialog(this);
    dialog.NodeName = node->Text();
    dialog.NodeTag = node->Tag;
    dialog.IsNew = false;
    platform::ExecModal(dialog);
    if (!WriteBack(node, dialog)) return;
    UpdateListview(true);
    SetProfileChanged(node);
    SaveAllProfiles(true);
}

void frmMain::EditClipProperties()
{
    const TreeNodePtr node = nodes.SelectedItem();
    if (!FillClipInfo(node)) return;
    frmClipProp dialog(this);
    dialog.NodeName = ClipInfo.Name;
    dialog.NodeTag = ClipInfo.Tag;
    dialog.FileText =
        "C" + std::to_string(ClipInfo.ClipNumber) + ".zvc, " + std::to_string(ClipInfo.FileSize) + " Bytes";
    platform::ExecModal(dialog);
    if (!WriteBack(node, dialog)) return;
    UpdateListview(true);
    SetProfileChanged(node);
    SaveAllProfiles(true);
}

bool frmMain::FillClipInfo(const TreeNodePtr& node)
{
    if (!IsClipNode(node)) return false;
    ClipInfo = ClipInfoRecord();
    ClipInfo.Name = node->Text();
    ClipInfo.Tag = node->Tag;
    ParseClipTag(node->Tag, ClipInfo.ClipNumber, ClipInfo.FormatCount, ClipInfo.CaptureTime, ClipInfo.Info);
    ClipInfo.FileName = GetClipFileName(node);
    std::error_code error;
    const auto size = ClipInfo.FileName.empty() ? 0 : std::filesystem::file_size(ClipInfo.FileName, error);
    if (!error)
        ClipInfo.FileSize = static_cast<std::int32_t>(
            std::min<std::uintmax_t>(size, static_cast<std::uintmax_t>(std::numeric_limits<std::int32_t>::max())));
    return true;
}
