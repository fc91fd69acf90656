// Keys that users of today's desktops press without looking them up: Enter on a clip does what
// its double click does (the list never keeps the focus, so the tree hears the key for both), and
// Ctrl+F opens the search beside the menu's own Ctrl+F3.
#include <QAction>
#include <QKeySequence>

#include "ui/main/frmMain.h"
#include "ui/widgets/TreeViewWidget.h"

void frmMain::AddKeys()
{
    // The menu item shows its first key, Ctrl+F3, as before.
    if (QAction* search = MenuItem("m_search"))
        search->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F3), QKeySequence(Qt::CTRL | Qt::Key_F)});

    // Only while the tree itself has the focus: not in the editor of a node's name.
    auto* enter = new QAction(tvTreeView);
    enter->setObjectName(QStringLiteral("actTreeEnter"));
    enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    enter->setShortcutContext(Qt::WidgetShortcut);
    tvTreeView->addAction(enter);
    connect(enter, &QAction::triggered, this, [this] { TreeDoubleClick(); });
}
