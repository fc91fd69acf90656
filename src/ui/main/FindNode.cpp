#include "ui/main/FindNode.h"

#include <QTextDocument>

#include "options/modOption.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "tree/modSearch.h"
#include "ui/dialogs/frmSearch.h"
#include "ui/main/frmMain.h"
#include "ui/preview/RtfReader.h"

std::string RtfToPlainText(const std::string& rtfBytes)
{
    const std::unique_ptr<QTextDocument> document = RtfToDocument(rtfBytes);
    return document ? document->toPlainText().toStdString() : std::string();
}

bool FindNode(QWidget* owner, CTreeViewEx& tree, bool withDialog, const SelectFoundNode& select, bool* wrapped)
{
    try {
        if (withDialog || gSearchOptions.Text.empty()) {
            frmSearch dialog(owner);
            platform::ExecModal(dialog);
            if (!dialog.Result)
                return false;
        }
        if (gSearchOptions.Text.empty())
            return false;

        TreeNodePtr found;
        {
            platform::BusyCursor busy;
            const TreeNodePtr start = tree.Nodes() ? tree.Nodes()->SelectedItem() : nullptr;
            found = SearchForNode(tree, start, RtfToPlainText, wrapped);
        }
        if (!found) {
            platform::MessageBox(TrText("FindNode", "Suchtext nicht gefunden."));
            return false;
        }
        if (select)
            select(found);
        else if (tree.Nodes())
            tree.Nodes()->SetSelectedItem(found);
        return true;
    } catch (...) {
        return false;
    }
}

bool FindNode(frmMain& window, bool withDialog)
{
    bool wrapped = false;
    const bool found = FindNode(
        &window, window.TreeEx(), withDialog,
        [&window](const TreeNodePtr& node) {
            window.Nodes().SetSelectedItem(node);
            window.UpdateListview(false);
        },
        &wrapped);
    if (found && wrapped)
        window.SetStatusText(1, gSearchOptions.Down ? Tr("FindNode", "Suche am Anfang fortgesetzt")
                                                    : Tr("FindNode", "Suche am Ende fortgesetzt"));
    return found;
}
