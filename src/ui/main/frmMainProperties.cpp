// The property dialogs of the selected node: the dialog gets the node's text and tag, and what it
// gives back is written into the node and saved.
#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/Translate.h"
#include "platform/qt/shell/ModalSeam.h"
#include "tree/CProfiles.h"
#include "tree/modProfile.h"
#include "ui/dialogs/frmClipProp.h"
#include "ui/main/frmMain.h"
#include "ui/dialogs/frmProfileProp.h"
#include "ui/dialogs/frmStructProp.h"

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

// Profiles and folders: the dialog shows the node's text and tag and gives them back.
template <typename Dialog>
void frmMain::EditContainerProperties(const TreeNodePtr& node, const std::function<void(Dialog&, bool after)>& extra)
{
    if (!node || RefusedReadOnly(node)) return;
    Dialog dialog(this);
    dialog.NodeName = node->Text();
    dialog.NodeTag = node->Tag;
    dialog.IsNew = false;
    if (extra) extra(dialog, false);
    platform::ExecModal(dialog);
    if (!WriteBack(node, dialog)) return;
    // The profile list names the profile as the tree does.
    if (IsProfileNode(node))
        if (const CProfilePtr entry = gProfiles.GetProfile(GetProfileDir(node))) entry->Name = node->Text();
    if (extra && dialog.result() == QDialog::Accepted) extra(dialog, true);
    UpdateListview(true);
    SetProfileChanged(node);
    SaveAllProfiles(true);
}

void frmMain::EditProfileProperties()
{
    const TreeNodePtr node = nodes.SelectedItem();
    const CProfilePtr entry = node ? gProfiles.GetProfile(GetProfileDir(node)) : nullptr;
    EditContainerProperties<frmProfileProp>(node, [&](frmProfileProp& dialog, bool after) {
        if (!entry)
            return;
        if (after)
            entry->Rules = dialog.Rules;
        else
            dialog.Rules = entry->Rules;
    });
}

void frmMain::EditFolderProperties()
{
    EditContainerProperties<frmStructProp>(nodes.SelectedItem());
}

void frmMain::EditClipProperties()
{
    const TreeNodePtr node = nodes.SelectedItem();
    if (RefusedReadOnly(node) || !FillClipInfo(node)) return;
    frmClipProp dialog(this);
    dialog.NodeName = ClipInfo.Name;
    dialog.NodeTag = ClipInfo.Tag;
    dialog.FileText =
        "C" + std::to_string(ClipInfo.ClipNumber) + ".zvc, " + std::to_string(ClipInfo.FileSize) + TrText("frmMain", " Bytes");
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
