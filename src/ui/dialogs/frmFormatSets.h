// "Formatsätze": lists the format sets, shows the formats of the selected one with their save
// marks, and creates (from the clipboard), renames and deletes sets.
//
// Works on a copy of gFormatSetTable taken when the window is built; OK (or Enter) assigns the
// copy back as a whole, Abbruch (or Escape) drops it. The table operations mark the table
// changed on every edit, also on the copy, so a cancelled edit still rewrites the file at exit.
#pragma once

#include <QDialog>
#include <cstdint>

#include "formatsets/modFormatSet.h"
#include "ui/dialogs/DialogOpenFlag.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmFormatSets final : public QDialog
{
public:
    static constexpr std::uint32_t kHelpContext = 1208;

    explicit frmFormatSets(QWidget* parent = nullptr);

    // The table being edited.
    const FormatSetTable& Table() const { return table; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillAliasList();
    void AliasSelected(int row);
    void ShowSetFormats();
    void FormatMarked(QListWidgetItem* item);
    void NewFromClipboard();
    void ChangeAlias();
    void DeleteSet();
    void SelectFirstAlias();

    QLabel* Label1;
    QListWidget* lstAlias;
    QLabel* Label2;
    QListWidget* lstFormat;
    QPushButton* Command1;
    QPushButton* cbChange;
    QPushButton* cbDelete;
    QPushButton* cbOk;
    QPushButton* cbCancel;
    QPushButton* cbHilfe;

    FormatSetTable table;
    int shownIndex = -1; // list position of the set whose formats are shown
    bool filling = false;
    DialogOpenFlag dialogOpen;
};

// Opens the dialog modally, owned by owner (the main window).
void ShowFormatSetsDialog(QWidget* owner);
