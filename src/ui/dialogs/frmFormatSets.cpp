#include "ui/dialogs/frmFormatSets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

#include "app/modHelp.h"
#include "clipboard/CClipBoard.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"
#include "ui/dialogs/frmChangeAlias.h"

namespace
{

QPushButton* Button(QWidget* parent, const char* objectName, const QString& caption, const QString& tip = {})
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setToolTip(tip);
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    return button;
}

// The formats on the clipboard, taken while this window holds it open; nullptr when another
// program holds it.
std::shared_ptr<CFormats> ClipboardSnapshot(QWidget* window)
{
    if (!platform::OpenClipboard(platform::HandleOf(window))) return nullptr;
    std::shared_ptr<CFormats> snapshot;
    if (gClipBoard) {
        snapshot = gClipBoard->GetClipboardFormats();
    } else {
        CClipBoard local; // the main window is not there (the dialog opened on its own)
        snapshot = local.GetClipboardFormats();
    }
    platform::CloseClipboard();
    return snapshot;
}

} // namespace

frmFormatSets::frmFormatSets(QWidget* parent) : QDialog(parent), table(gFormatSetTable)
{
    setObjectName(QStringLiteral("frmFormatSets"));
    setWindowTitle(Tr("frmFormatSets", "Formatsätze"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    Label1 = new QLabel(Tr("frmFormatSets", "Formatsatzname / Alias"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lstAlias = new QListWidget(this);
    lstAlias->setObjectName(QStringLiteral("lstAlias"));
    lstAlias->setSelectionMode(QAbstractItemView::SingleSelection);
    Label1->setBuddy(lstAlias);

    Label2 = new QLabel(Tr("frmFormatSets", "Zugeordnete Formate"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    lstFormat = new QListWidget(this);
    lstFormat->setObjectName(QStringLiteral("lstFormat"));
    lstFormat->setSelectionMode(QAbstractItemView::SingleSelection);
    Label2->setBuddy(lstFormat);

    Command1 =
        Button(this, "Command1", Tr("frmFormatSets", "Neu"), Tr("frmFormatSets", "Neuen Formatsatz aus Clipboardformat anlegen"));
    cbChange = Button(this, "cbChange", Tr("frmFormatSets", "Ändern"), Tr("frmFormatSets", "Alias des Formatsatzes ändern"));
    cbDelete = Button(this, "cbDelete", Tr("frmFormatSets", "Löschen"), Tr("frmFormatSets", "Formatsatz löschen"));
    cbOk = Button(this, "cbOk", QStringLiteral("OK"));
    cbOk->setDefault(true);
    cbCancel = Button(this, "cbCancel", Tr("frmFormatSets", "Abbruch"));
    cbHilfe = Button(this, "cbHilfe", Tr("frmFormatSets", "Hilfe"));

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(10);
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(lstAlias, 1, 0);
    lists->addWidget(Label2, 0, 1);
    lists->addWidget(lstFormat, 1, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);

    auto* edit = new QVBoxLayout;
    edit->addSpacing(Label1->sizeHint().height() + lists->verticalSpacing());
    edit->addWidget(Command1);
    edit->addWidget(cbChange);
    edit->addWidget(cbDelete);
    edit->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(lists, 1);
    top->addSpacing(4);
    top->addLayout(edit);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cbOk);
    bottom->addWidget(cbCancel);
    bottom->addWidget(cbHilfe);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(line);
    layout->addLayout(bottom);

    connect(lstAlias, &QListWidget::currentRowChanged, this, [this](int row) { AliasSelected(row); });
    connect(lstAlias, &QListWidget::itemDoubleClicked, this, [this] { ChangeAlias(); });
    connect(lstFormat, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { FormatMarked(item); });
    connect(Command1, &QPushButton::clicked, this, [this] { NewFromClipboard(); });
    connect(cbChange, &QPushButton::clicked, this, [this] { ChangeAlias(); });
    connect(cbDelete, &QPushButton::clicked, this, [this] { DeleteSet(); });
    connect(cbOk, &QPushButton::clicked, this, [this] {
        gFormatSetTable = table;
        accept();
    });
    connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbHilfe, &QPushButton::clicked, this, [this] { ShowHelpContext(platform::HandleOf(this), kHelpContext); });

    FillAliasList();
    SelectFirstAlias();
    resize(560, 340);
}

void frmFormatSets::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !dialogOpen.Loaded()) {
        dialogOpen.Load();
        lstAlias->setFocus();
    }
    QDialog::showEvent(event);
}

void frmFormatSets::FillAliasList()
{
    shownIndex = -1;
    filling = true;
    lstAlias->clear();
    for (int i = 1; i <= table.Count; ++i)
        lstAlias->addItem(QString::fromStdString(table.Sets[i].Name));
    filling = false;
    const bool any = table.Count > 0;
    cbChange->setEnabled(any);
    cbDelete->setEnabled(any);
}

void frmFormatSets::SelectFirstAlias()
{
    if (lstAlias->count() == 0) {
        shownIndex = -1;
        ShowSetFormats();
        return;
    }
    if (lstAlias->currentRow() == 0)
        AliasSelected(0);
    else
        lstAlias->setCurrentRow(0);
}

void frmFormatSets::AliasSelected(int row)
{
    if (filling || row == shownIndex) return;
    shownIndex = row;
    ShowSetFormats();
}

void frmFormatSets::ShowSetFormats()
{
    filling = true;
    lstFormat->clear();
    if (shownIndex >= 0 && shownIndex < table.Count) {
        const FormatSet& set = table.Sets[shownIndex + 1];
        for (int k = 1; k <= set.EntryCount(); ++k) {
            auto* item = new QListWidgetItem(QString::fromStdString(set.Formats[k].Name), lstFormat);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(set.Formats[k].Save ? Qt::Checked : Qt::Unchecked);
        }
    }
    filling = false;
}

void frmFormatSets::FormatMarked(QListWidgetItem* item)
{
    if (filling || shownIndex < 0 || shownIndex >= table.Count) return;
    FormatSet& set = table.Sets[shownIndex + 1];
    const int entry = lstFormat->row(item) + 1;
    if (entry < 1 || entry > set.EntryCount()) return;
    set.Formats[entry].Save = item->checkState() == Qt::Checked;
    FormatSetsChanged = true;
}

void frmFormatSets::NewFromClipboard()
{
    const std::shared_ptr<CFormats> snapshot = ClipboardSnapshot(this);
    if (!snapshot) {
        platform::MessageBox(TrText("frmFormatSets", "Das Clipboard wird gerade von einem anderen Programm benutzt.\n"
                             "Versuchen Sie es bitte noch einmal."));
        return;
    }
    if (snapshot->Count() == 0) {
        platform::MessageBox(TrText("frmFormatSets", "Keine Einträge im Clipboard abgelegt."));
        return;
    }
    if (const int known = FindFormatSet(table, snapshot.get()); known > 0) {
        platform::MessageBox(TrText("frmFormatSets", "Der im Clipboard gefundene Formatsatz ist schon unter dem Namen\n\n") +
                             table.Sets[known].Name + "\n\nverzeichnet.");
        return;
    }
    const int added = AddFormatSet(table, snapshot.get(), "<unbekannt>");
    if (added < 1) {
        platform::MessageBox(TrText("frmFormatSets", "Der Formatsatz des Clipboards kann nicht aufgenommen werden."));
        return;
    }
    FillAliasList();
    lstAlias->setCurrentRow(added - 1);
    ChangeAlias();
}

void frmFormatSets::ChangeAlias()
{
    const int row = lstAlias->currentRow();
    if (row < 0 || row >= table.Count) return;
    QListWidgetItem* item = lstAlias->item(row);
    const std::string old = item->text().toStdString();

    frmChangeAlias dialog(this);
    dialog.AliasName = old;
    platform::ExecModal(dialog);
    // The rename dialog clears the flag when it closes; this one is still open.
    dialogOpen.NestedDialogClosed();

    if (dialog.AliasName == old) return;
    item->setText(QString::fromStdString(dialog.AliasName));
    table.Sets[row + 1].Name = dialog.AliasName;
    FormatSetsChanged = true;
}

void frmFormatSets::DeleteSet()
{
    const int row = lstAlias->currentRow();
    if (row < 0) return;
    const int answer = platform::MessageBox(TrText("frmFormatSets", "Wollen Sie wirklich den Formatsatz unwiederruflich lösche ?"),
                                            platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2,
                                            TrText("frmFormatSets", "Formatsatz löschen"));
    if (answer != platform::IDYES) return;
    if (!RemoveFormatSet(table, row + 1)) return;
    // The list moves its selection to the neighbour by itself; show whatever is selected afresh.
    filling = true;
    delete lstAlias->takeItem(row);
    filling = false;
    shownIndex = -1;
    cbChange->setEnabled(table.Count > 0);
    cbDelete->setEnabled(table.Count > 0);
    SelectFirstAlias();
}

void frmFormatSets::done(int result)
{
    dialogOpen.Unload();
    QDialog::done(result);
}

void ShowFormatSetsDialog(QWidget* owner)
{
    frmFormatSets dialog(owner);
    platform::ExecModal(dialog);
}
