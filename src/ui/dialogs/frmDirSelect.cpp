#include "ui/dialogs/frmDirSelect.h"

#include <QBoxLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>
#include <sys/stat.h>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "ui/dialogs/frmErrorMsg.h"
#include "ui/dialogs/frmTextInput.h"
#include "ui/widgets/FileSystemLists.h"

namespace
{

// One name, no path: no "/", not "." or "..", no zero byte.
bool ValidDirectoryName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string Trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

} // namespace

frmDirSelect::frmDirSelect(QWidget* parent) : PropertyDialog(parent, "frmDirSelect", 1145)
{
    Path = QDir::homePath().toStdString();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Drive1 = new DriveList(Frame1);
    Dir1 = new DirList(Frame1);
    Dir1->setMinimumSize(360, 260);

    auto* frameLayout = new QGridLayout(Frame1);
    frameLayout->setHorizontalSpacing(8);
    frameLayout->addWidget(new QLabel(Tr("frmDirSelect", "Laufwerk"), Frame1), 0, 0);
    frameLayout->addWidget(Drive1, 0, 1);
    auto* dirLabel = new QLabel(Tr("frmDirSelect", "Verzeichnisse"), Frame1);
    frameLayout->addWidget(dirLabel, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    frameLayout->addWidget(Dir1, 1, 1);
    frameLayout->setColumnStretch(1, 1);
    frameLayout->setRowStretch(1, 1);

    // Typed into, it is the choice: "OK" takes what it says.
    tbPath = new QLineEdit(this);
    tbPath->setObjectName(QStringLiteral("tbPath"));
    tbPath->setToolTip(Tr("frmDirSelect", "Angewähltes Verzeichnis; ein eingetippter Pfad wird übernommen"));

    cbNew = new QPushButton(Tr("frmDirSelect", "Neu"), this);
    cbNew->setObjectName(QStringLiteral("cbNew"));
    cbNew->setToolTip(Tr("frmDirSelect", "Neues Verzeichnis im angewählten Verzeichnis anlegen"));
    cbNew->setAutoDefault(false);
    cbNew->setMinimumWidth(90);
    cb_ok->setToolTip(Tr("frmDirSelect", "Angewähltes Verzeichnis übernehmen"));
    cb_cancel->setToolTip(Tr("frmDirSelect", "Fenster schließen, ohne ein Verzeichnis zu wählen"));
    cb_help->setToolTip(Tr("frmDirSelect", "Hilfe zur Verzeichnisauswahl"));

    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(8);
    auto* pathLabel = Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Pfad"));
    // Aligned with the labels in the group above.
    pathLabel->setMinimumWidth(dirLabel->sizeHint().width());
    const QMargins inner = frameLayout->contentsMargins();
    pathRow->setContentsMargins(inner.left() + 1, 0, inner.right() + 1, 0);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(tbPath, 1);

    QBoxLayout* buttons = ButtonRow();
    buttons->insertWidget(0, cbNew);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(Frame1, 1);
    layout->addLayout(pathRow);
    layout->addLayout(buttons);

    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { OnDriveChanged(); });
    connect(Dir1, &DirList::PathChanged, this, [this] {
        tbPath->setText(Dir1->Path());
        Validate();
    });
    connect(cbNew, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(tbPath, &QLineEdit::textChanged, this, [this] { Validate(); });
}

void frmDirSelect::Load()
{
    setWindowTitle(Tr("frmDirSelect", Title.c_str()));
    Drive1->SetRoots(CurrentFileSystemRoots());
    const QString start = CleanDirectory(Path.empty() ? QDir::homePath() : QString::fromStdString(Path));
    OpenOnDrive(*Drive1, *Dir1, Drive1->DriveOfPath(start), start);
    tbPath->setText(Dir1->Path());
    Validate();
    Path.clear();
    cbNew->setVisible(AllowNew);
    Dir1->setFocus();
}

void frmDirSelect::Validate()
{
    cb_ok->setEnabled(!tbPath->text().trimmed().isEmpty());
}

void frmDirSelect::Commit()
{
    const QString chosen = TypedDirectory(tbPath->text(), Dir1->Path());
    if (!QFileInfo(chosen).isDir()) {
        platform::MessageBox(TrText("frmDirSelect", "Das Verzeichnis ") + chosen.toStdString() + TrText("frmDirSelect", " existiert nicht."));
        tbPath->setFocus();
        return;
    }
    Path = chosen.toStdString();
    accept();
}

void frmDirSelect::OnDriveChanged()
{
    const QString drive = Drive1->Drive();
    OpenOnDrive(*Drive1, *Dir1, drive, drive);
}

void frmDirSelect::OnNew()
{
    if (!AllowNew)
        return;
    frmTextInput input(this);
    platform::ExecModal(input);
    const std::string name = Trimmed(input.Text);
    if (name.empty())
        return;

    const std::string created = AddBackslash(Dir1->Path().toStdString()) + name;
    bool ok = ValidDirectoryName(name);
    if (ok) {
        // Readable by the owner only: clips hold whatever the user copied.
        ok = ::mkdir(QFile::encodeName(QString::fromStdString(created)).constData(), 0700) == 0;
    }
    if (!ok) {
        frmErrorMsg error(this);
        platform::ExecModal(error);
        NestedDialogClosed();
    }
    // A failed name opens nothing new: the selected directory stays (or the existing one opens).
    const QString target = ValidDirectoryName(name) ? QString::fromStdString(created) : Dir1->Path();
    Dir1->SetPath(Dir1->Root(), target);
}

std::string SelectDirectory(QWidget* owner, const std::string& caption, bool allowNew, const std::string& start)
{
    frmDirSelect dialog(owner);
    if (!caption.empty())
        dialog.Title = caption;
    if (!start.empty())
        dialog.Path = start;
    dialog.AllowNew = allowNew;
    platform::ExecModal(dialog);
    return dialog.Path;
}
