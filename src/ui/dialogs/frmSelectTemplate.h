// "Profil-Vorlagen": picks one of the template tree files in Templates/ beside the program, with
// a preview of its tree, its name and its information text.
//
// Shown through platform::ExecModal. Afterwards TemplateFile holds the full path of the chosen
// template, or "" when the user cancelled.
#pragma once

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <string>

#include "tree/CTreeViewEx.h"
#include "tree/TreeNodes.h"
#include "ui/dialogs/DialogOpenFlag.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class TreeViewWidget;

class frmSelectTemplate final : public QDialog
{
public:
    explicit frmSelectTemplate(QWidget* parent = nullptr);
    ~frmSelectTemplate() override;

    std::string TemplateFile;
    // Where the templates are looked for; "Templates/" beside the program unless set before showing.
    std::string TemplateDir;

    // Every way of closing ends here.
    void done(int result) override;

    QListWidget* lstTemplate;
    TreeViewWidget* tvTreeView;
    QHash<QString, QIcon> imlSmallIcons;
    QLabel* lbName;
    QLabel* lbInfo;
    QFrame* Frame1;
    QPushButton* cb_ok;
    QPushButton* cb_help;
    QPushButton* cb_cancel;

    // The preview's own tree.
    TreeNodes& PreviewNodes() { return nodes; }
    CTreeViewEx& PreviewTree() { return tree; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Load();
    void ShowPreview();
    void Choose();

    TreeNodes nodes;
    CTreeViewEx tree;
    DialogOpenFlag dialogOpen;
};

// The chooser behind the template button of the new-profile dialog: "" when nothing was chosen.
std::string SelectTemplateFile(QWidget* owner);
