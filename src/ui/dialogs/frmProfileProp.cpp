#include "ui/dialogs/frmProfileProp.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "tree/modProfile.h"
#include "ui/widgets/FileSystemLists.h"

frmProfileProp::DirectoryChooser frmProfileProp::ChooseDirectory;
frmProfileProp::TemplateChooser frmProfileProp::ChooseTemplate;

namespace
{

QPushButton* EllipsisButton(QWidget* parent, const char* objectName)
{
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

QString CountText(int count)
{
    return count < 0 ? QString() : QString::number(count);
}

} // namespace

frmProfileProp::frmProfileProp(QWidget* parent) : PropertyDialog(parent, "frmProfileProp", 1145)
{
    setWindowTitle(Tr("frmProfileProp", "Profileigenschaften"));

    tbName = new QLineEdit(this);
    tbName->setObjectName(QStringLiteral("tbName"));
    tbName->setToolTip(Tr("frmProfileProp", "Profilname und Profildatei"));

    // A new profile's directory may be typed as well as chosen.
    tbDir = new QLineEdit(this);
    tbDir->setObjectName(QStringLiteral("tbDir"));
    tbDir->setToolTip(Tr("frmProfileProp", "Clip-Verzeichnis"));
    cbDir = EllipsisButton(this, "cbDir");
    cbDir->setToolTip(Tr("frmProfileProp", "Verzeichis ändern"));

    lbTemplate = Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Vorlage"));
    lbTemplate->setObjectName(QStringLiteral("lbTemplate"));
    tbTemplate = ReadOnlyField("tbTemplate");
    cb_template = EllipsisButton(this, "cb_template");

    tbInfo = InfoBox("tbInfo");
    tbInfo->setToolTip(Tr("frmProfileProp", "Benutzerinformationen"));

    chkGlobalFree = new QCheckBox(Tr("frmProfileProp", "Globale Freigabe"), this);
    chkGlobalFree->setObjectName(QStringLiteral("chkGlobalFree"));
    chkGlobalFree->setToolTip(Tr("frmProfileProp", "Freigabe aller Strukturänderungen"));
    chkLocked = new QCheckBox(Tr("frmProfileProp", "Gesperrt"), this);
    chkLocked->setObjectName(QStringLiteral("chkLocked"));
    // The lock is the main window's; the box only reports it.
    chkLocked->setEnabled(false);

    lbClipCount = new QLabel(this);
    lbClipCount->setObjectName(QStringLiteral("lbClipCount"));
    lbStructCount = new QLabel(this);
    lbStructCount->setObjectName(QStringLiteral("lbStructCount"));

    chkMaxClips = new QCheckBox(Tr("frmProfileProp", "Höchstens"), this);
    chkMaxClips->setObjectName(QStringLiteral("chkMaxClips"));
    chkMaxClips->setToolTip(Tr("frmProfileProp", "Die ältesten Clips über dieser Zahl werden nach dem Erfassen gelöscht"));
    tbMaxClips = new QSpinBox(this);
    tbMaxClips->setObjectName(QStringLiteral("tbMaxClips"));
    tbMaxClips->setRange(1, 1000000);
    tbMaxClips->setValue(kHistoryMaxClips);
    tbMaxClips->setSuffix(Tr("frmProfileProp", " Clips"));
    chkJoinEqual = new QCheckBox(Tr("frmProfileProp", "Gleiche Kopie holt den neuesten Clip nach oben"), this);
    chkJoinEqual->setObjectName(QStringLiteral("chkJoinEqual"));
    chkJoinEqual->setToolTip(
        Tr("frmProfileProp", "Eine Kopie, die dem neuesten Clip gleicht (gleiche Formate, gleiche Daten), wird kein zweiter Clip"));
    connect(chkMaxClips, &QCheckBox::toggled, tbMaxClips, &QWidget::setEnabled);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(1, 300);
    grid->setColumnStretch(1, 1);
    int row = 0;
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Name")), row, 0);
    grid->addWidget(tbName, row++, 1, 1, 2);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Ablage")), row, 0);
    grid->addWidget(tbDir, row, 1);
    grid->addWidget(cbDir, row++, 2);
    grid->addWidget(lbTemplate, row, 0);
    grid->addWidget(tbTemplate, row, 1);
    grid->addWidget(cb_template, row++, 2);
    QLabel* infoCaption = Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Info"));
    infoCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(infoCaption, row, 0, Qt::AlignTop);
    grid->addWidget(tbInfo, row++, 1, 1, 2);
    grid->setRowStretch(row - 1, 1);

    auto* status = new QHBoxLayout;
    status->addWidget(chkGlobalFree);
    status->addSpacing(16);
    status->addWidget(chkLocked);
    status->addStretch(1);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Status")), row, 0);
    grid->addLayout(status, row++, 1, 1, 2);

    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Clips")), row, 0);
    grid->addWidget(lbClipCount, row++, 1, 1, 2);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Ordner")), row, 0);
    grid->addWidget(lbStructCount, row++, 1, 1, 2);

    auto* limit = new QHBoxLayout;
    limit->addWidget(chkMaxClips);
    limit->addWidget(tbMaxClips);
    limit->addStretch(1);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Neue Clips")), row, 0);
    grid->addLayout(limit, row++, 1, 1, 2);
    grid->addWidget(chkJoinEqual, row++, 1, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(ButtonRow());

    connect(tbName, &QLineEdit::textChanged, this, [this] { Validate(); });
    connect(tbDir, &QLineEdit::textChanged, this, [this] { Validate(); });
    connect(cbDir, &QPushButton::clicked, this, [this] { OnChooseDirectory(); });
    connect(cb_template, &QPushButton::clicked, this, [this] { OnChooseTemplate(); });
    resize(480, 410);
}

void frmProfileProp::Load()
{
    tbName->setText(QString::fromStdString(NodeName));
    if (!NodeTag.empty()) ParseProfileTag(NodeTag, ClipCounter, Directory, GlobalFree, Info);
    tbDir->setText(QString::fromStdString(Directory));
    SetInfoText(tbInfo, Info);
    chkLocked->setChecked(Locked);
    chkGlobalFree->setChecked(GlobalFree);
    cbDir->setEnabled(IsNew);
    tbDir->setReadOnly(!IsNew);
    tbDir->setFocusPolicy(IsNew ? Qt::StrongFocus : Qt::ClickFocus);
    setWindowTitle(IsNew ? Tr("frmProfileProp", "Neue Profil") : Tr("frmProfileProp", "Profileigenschaften"));
    for (QWidget* control :
         {static_cast<QWidget*>(lbTemplate), static_cast<QWidget*>(tbTemplate), static_cast<QWidget*>(cb_template)})
        control->setVisible(IsNew);
    tbTemplate->setText(QString::fromStdString(Template));
    lbClipCount->setText(CountText(ClipCount));
    lbStructCount->setText(CountText(StructCount));
    chkMaxClips->setChecked(Rules.MaxClips > 0);
    tbMaxClips->setValue(Rules.MaxClips > 0 ? Rules.MaxClips : kHistoryMaxClips);
    tbMaxClips->setEnabled(Rules.MaxClips > 0);
    chkJoinEqual->setChecked(Rules.JoinEqualCopy);
    Validate();
    tbName->setFocus();
    tbName->selectAll();
}

void frmProfileProp::Validate()
{
    cb_ok->setEnabled(!Blank(tbName->text()) && !Blank(tbDir->text()));
}

void frmProfileProp::Commit()
{
    if (IsNew) {
        const std::string typed = TypedDirectory(tbDir->text(), QDir::homePath()).toStdString();
        if (!AcceptableDirectory(typed)) return;
        tbDir->setText(QString::fromStdString(AddBackslash(typed)));
    }
    NodeName = tbName->text().toStdString();
    Directory = AddBackslash(tbDir->text().toStdString());
    Info = InfoText(tbInfo, Info);
    GlobalFree = chkGlobalFree->isChecked();
    NodeTag = BuildProfileTag(ClipCounter, Directory, GlobalFree, Info);
    Template = tbTemplate->text().toStdString();
    Rules = {chkMaxClips->isChecked() ? tbMaxClips->value() : 0, chkJoinEqual->isChecked()};
    if (IsNew && FileExists(AddBackslash(Directory) + "Zorvex.zvp")) {
        platform::MessageBox(TrText("frmProfileProp", "Im angewählten Verzeichnis ist bereits ein Profil hinterlegt !!!\n"
                             "Wählen Sie bitte ein anderes Verzeichnis."));
        NodeName.clear();
        return;
    }
    accept();
}

bool frmProfileProp::AcceptableDirectory(const std::string& directory)
{
    // "&" separates the fields of the profile tag: such a directory would not read back.
    if (directory.find('&') == std::string::npos) return true;
    platform::MessageBox(TrText("frmProfileProp", "Der Verzeichnisname darf kein \"&\" enthalten.\n"
                         "Wählen Sie bitte ein anderes Verzeichnis."));
    return false;
}

void frmProfileProp::OnChooseDirectory()
{
    if (!IsNew) return;
    const std::string start = Blank(tbDir->text()) ? std::string() : tbDir->text().toStdString();
    std::string chosen = ChooseDirectory ? ChooseDirectory(this, TrText("frmProfileProp", "Verzeichnis auswählen"), start)
                                         : DefaultChooseDirectory(this, TrText("frmProfileProp", "Verzeichnis auswählen"), start);
    NestedDialogClosed();
    if (chosen.empty() || !AcceptableDirectory(chosen)) return;
    tbDir->setText(QString::fromStdString(AddBackslash(chosen)));
    Validate();
}

void frmProfileProp::OnChooseTemplate()
{
    if (!IsNew) return;
    const std::string chosen = ChooseTemplate ? ChooseTemplate(this) : DefaultChooseTemplate(this);
    NestedDialogClosed();
    tbTemplate->setText(QString::fromStdString(chosen));
}

std::string frmProfileProp::DefaultChooseDirectory(QWidget* owner, const std::string& caption, const std::string& start)
{
    QFileDialog dialog(owner, QString::fromStdString(caption));
    dialog.setObjectName(QStringLiteral("frmDirSelect"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(start.empty() ? QDir::homePath() : QString::fromStdString(start));
    gDialogOpen = true;
    const int result = platform::ExecModal(dialog);
    ClearDialogOpen();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return AddBackslash(QDir::cleanPath(dialog.selectedFiles().first()).toStdString());
}

std::string frmProfileProp::DefaultChooseTemplate(QWidget* owner)
{
    QFileDialog dialog(owner, Tr("frmProfileProp", "Profil-Vorlagen"));
    dialog.setObjectName(QStringLiteral("frmSelectTemplate"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(Tr("frmProfileProp", "Vorlagen (*.zvp)"));
    dialog.setDirectory(QString::fromStdString(gResourcePath + "Templates/"));
    gDialogOpen = true;
    const int result = platform::ExecModal(dialog);
    ClearDialogOpen();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QDir::cleanPath(dialog.selectedFiles().first()).toStdString();
}
