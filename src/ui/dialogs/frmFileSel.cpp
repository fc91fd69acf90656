#include "ui/dialogs/frmFileSel.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/modMain.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/PlainText.h"
#include "platform/qt/shell/Translations.h"
#include "ui/widgets/FileSystemLists.h"

frmFileSel::frmFileSel(QWidget* parent) : PropertyDialog(parent, "frmFileSel", 1146)
{
    Path = QDir::currentPath().toStdString();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Drive1 = new DriveList(Frame1);
    Dir1 = new DirList(Frame1);
    Dir1->setMinimumSize(260, 240);
    File1 = new FileList(Frame1);
    File1->setMinimumSize(260, 240);
    File1->SetPattern(QStringLiteral("*.bmp;*.tif;*.tga;*.jpg"));
    cmb_filter = new QComboBox(Frame1);
    cmb_filter->setObjectName(QStringLiteral("cmb_filter"));
    cmb_filter->setToolTip(Tr("frmFileSel", "Welche Dateien angezeigt werden"));

    auto* grid = new QGridLayout(Frame1);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(new QLabel(Tr("frmFileSel", "Laufwerk"), Frame1), 0, 0);
    grid->addWidget(Drive1, 1, 0);
    grid->addWidget(new QLabel(Tr("frmFileSel", "Dateityp"), Frame1), 0, 1);
    grid->addWidget(cmb_filter, 1, 1);
    grid->addWidget(new QLabel(Tr("frmFileSel", "Verzeichnisse"), Frame1), 2, 0);
    grid->addWidget(new QLabel(Tr("frmFileSel", "Dateien"), Frame1), 2, 1);
    grid->addWidget(Dir1, 3, 0);
    grid->addWidget(File1, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    lb_filename = new QLabel(this);
    lb_filename->setObjectName(QStringLiteral("lb_filename"));
    lb_filename->setTextFormat(Qt::PlainText);
    lb_filename->setToolTip(Tr("frmFileSel", "Vollständiger Name der angewählten Datei"));
    lb_filename->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path must not widen the window.
    lb_filename->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lb_filename->setMinimumHeight(lb_filename->fontMetrics().height() + 4);

    cb_ok->setToolTip(Tr("frmFileSel", "Angewählte Datei übernehmen"));
    cb_cancel->setToolTip(Tr("frmFileSel", "Fenster schließen, ohne eine Datei zu wählen"));
    cb_help->setToolTip(Tr("frmFileSel", "Hilfe zur Dateiauswahl"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(Frame1, 1);
    layout->addWidget(lb_filename);
    layout->addLayout(ButtonRow());

    connect(Drive1, &QComboBox::currentIndexChanged, this, [this] { OnDriveChanged(); });
    connect(cmb_filter, &QComboBox::currentIndexChanged, this, [this] { OnFilterChanged(); });
    connect(Dir1, &DirList::PathChanged, this, [this] { OnDirChanged(); });
    connect(File1, &FileList::FileChanged, this, [this] { Validate(); });
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { Commit(); });
}

void frmFileSel::Load()
{
    {
        const QSignalBlocker quiet(cmb_filter);
        cmb_filter->clear();
        for (const auto& filter : Filters)
            cmb_filter->addItem(QString::fromStdString(filter->Description));
    }
    if (FilterIndex == -1)
        FilterIndex = static_cast<std::int16_t>(Filters.Count() - 1);
    if (FilterIndex >= 0 && FilterIndex < Filters.Count()) {
        cmb_filter->setCurrentIndex(FilterIndex);
        OnFilterChanged();
    }
    setWindowTitle(Tr("frmFileSel", Title.c_str()));
    Drive1->SetRoots(CurrentFileSystemRoots());
    const QString start = CleanDirectory(QString::fromStdString(Path.empty() ? QDir::currentPath().toStdString() : Path));
    OpenOnDrive(*Drive1, *Dir1, Drive1->DriveOfPath(start), start);
    OnDirChanged();
    File1->setFocus();
}

void frmFileSel::OnDriveChanged()
{
    const QString drive = Drive1->Drive();
    OpenOnDrive(*Drive1, *Dir1, drive, drive);
}

void frmFileSel::OnFilterChanged()
{
    const auto filter = Filters.Item(cmb_filter->currentIndex() + 1);
    if (filter)
        File1->SetPattern(QString::fromStdString(filter->Pattern));
    // A new pattern lists anew; the first match is offered as with a new directory.
    if (File1->count() > 0)
        File1->setCurrentRow(0);
}

void frmFileSel::OnDirChanged()
{
    if (File1->Path() != Dir1->Path())
        File1->SetPath(Dir1->Path());
    if (File1->count() > 0)
        File1->setCurrentRow(0);
}

void frmFileSel::Validate()
{
    const QString name = File1->FileName();
    if (name.isEmpty()) {
        lb_filename->clear();
        lb_filename->setToolTip(QString());
        cb_ok->setEnabled(false);
        return;
    }
    QString full = File1->Path();
    if (!full.endsWith(QLatin1Char('/')))
        full += QLatin1Char('/');
    full += name;
    lb_filename->setText(full);
    lb_filename->setToolTip(platform::PlainToolTip(full));
    cb_ok->setEnabled(true);
}

void frmFileSel::Commit()
{
    FileName = File1->FileName().toStdString();
    Dir = File1->Path().toStdString();
    FullName = AddBackslash(Dir) + FileName;
    accept();
}

void frmFileSel::keyPressEvent(QKeyEvent* event)
{
    // Enter takes the selection even while "OK" is disabled (then no file is chosen).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Commit();
        return;
    }
    PropertyDialog::keyPressEvent(event);
}

std::string SelectFile(QWidget* owner, const std::string& caption, const CFilters& filters, const std::string& start)
{
    frmFileSel dialog(owner);
    if (!caption.empty())
        dialog.Title = caption;
    if (!start.empty())
        dialog.Path = start;
    dialog.Filters = filters;
    platform::ExecModal(dialog);
    return dialog.FileName.empty() ? std::string() : dialog.FullName;
}
