// F2 renames the selected node in place, as in a file manager.
#include <QAction>
#include <QKeySequence>

#include "tree/TreeNode.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/TreeViewWidget.h"

void frmMain::AddRenameKey()
{
    auto* rename = new QAction(tvTreeView);
    rename->setObjectName(QStringLiteral("actTreeRename"));
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    rename->setShortcutContext(Qt::WidgetShortcut);
    tvTreeView->addAction(rename);
    connect(rename, &QAction::triggered, this, [this] {
        if (!IsLocked() && nodes.SelectedItem() && !RefusedReadOnly(nodes.SelectedItem()))
            tvTreeView->StartRename();
    });
    connect(tvTreeView, &TreeViewWidget::renameRequested, this,
            [this](TreeNodePtr node, const QString& text) { RenameNode(node, text.toStdString()); });
}

void frmMain::RenameNode(const TreeNodePtr& node, const std::string& text)
{
    // An empty name would leave a row nobody can click; the structure may have been locked since.
    if (!node || !node->InTree() || text.find_first_not_of(' ') == std::string::npos || text == node->Text() ||
        IsLocked() || RefusedReadOnly(node))
        return;
    node->SetText(text);
    SetProfileChanged(node);
    SaveAllProfiles(true);
    UpdateListview(true);
}
