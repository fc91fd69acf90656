#include "ui/dialogs/frmSearch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "options/modOption.h"
#include "platform/Translate.h"
#include "platform/qt/shell/Translations.h"

namespace
{

QCheckBox* CheckBox(QWidget* parent, const char* name, const char* caption, const char* tip)
{
    auto* box = new QCheckBox(Tr("frmSearch", caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(Tr("frmSearch", tip));
    return box;
}

QRadioButton* Option(QWidget* parent, const char* name, int index, const char* caption, const char* tip)
{
    auto* button = new QRadioButton(Tr("frmSearch", caption), parent);
    button->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index));
    button->setToolTip(Tr("frmSearch", tip));
    return button;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption, std::initializer_list<QWidget*> children)
{
    auto* group = new QGroupBox(Tr("frmSearch", caption), parent);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(4);
    for (QWidget* child : children) {
        child->setParent(group);
        layout->addWidget(child);
    }
    layout->addStretch(1);
    return group;
}

} // namespace

frmSearch::frmSearch(QWidget* parent) : PropertyDialog(parent, "frmSearch", 1174)
{
    setWindowTitle(Tr("frmSearch", "Suchen"));
    setSizeGripEnabled(false);

    tbSearch = new QLineEdit(this);
    tbSearch->setObjectName(QStringLiteral("tbSearch"));
    tbSearch->setToolTip(Tr("frmSearch", "Der gesuchte Text"));
    tbSearch->setMinimumWidth(300);

    chkProfile = CheckBox(this, "chkProfile", QT_TRANSLATE_NOOP("frmSearch", "Profile"), QT_TRANSLATE_NOOP("frmSearch", "Profile durchsuchen"));
    chkStruct = CheckBox(this, "chkStruct", QT_TRANSLATE_NOOP("frmSearch", "Ordner"), QT_TRANSLATE_NOOP("frmSearch", "Ordner durchsuchen"));
    chkClip = CheckBox(this, "chkClip", QT_TRANSLATE_NOOP("frmSearch", "Clips"), QT_TRANSLATE_NOOP("frmSearch", "Clips durchsuchen"));
    chkName = CheckBox(this, "chkName", QT_TRANSLATE_NOOP("frmSearch", "Namen"), QT_TRANSLATE_NOOP("frmSearch", "Die Namen der Elemente vergleichen"));
    chkInfo = CheckBox(this, "chkInfo", QT_TRANSLATE_NOOP("frmSearch", "Informationen"), QT_TRANSLATE_NOOP("frmSearch", "Die Informationstexte der Elemente vergleichen"));
    chkValue = CheckBox(this, "chkValue", QT_TRANSLATE_NOOP("frmSearch", "Inhalten (Texte)"), QT_TRANSLATE_NOOP("frmSearch", "Die Textinhalte der Clips vergleichen"));
    optSearchPattern[0] = Option(this, "optSearchPattern", 0, QT_TRANSLATE_NOOP("frmSearch", "linksbündiger Teiltext"),
                                 QT_TRANSLATE_NOOP("frmSearch", "Der Text beginnt mit dem Suchbegriff (Groß-/Kleinschreibung egal)"));
    optSearchPattern[1] = Option(this, "optSearchPattern", 1, QT_TRANSLATE_NOOP("frmSearch", "enthält Suchbegriff"),
                                 QT_TRANSLATE_NOOP("frmSearch", "Der Suchbegriff steht irgendwo im Text (Groß-/Kleinschreibung beachtet)"));
    optUpDown[0] = Option(this, "optUpDown", 0, QT_TRANSLATE_NOOP("frmSearch", "Aufwärts"), QT_TRANSLATE_NOOP("frmSearch", "Vom angewählten Element zum Anfang suchen"));
    optUpDown[1] = Option(this, "optUpDown", 1, QT_TRANSLATE_NOOP("frmSearch", "Abwärts"), QT_TRANSLATE_NOOP("frmSearch", "Vom angewählten Element zum Ende suchen"));
    chkWrap = CheckBox(this, "chkWrap", QT_TRANSLATE_NOOP("frmSearch", "Am Ende von vorn weitersuchen"),
                       QT_TRANSLATE_NOOP("frmSearch", "Den ganzen Baum durchsuchen: nach dem letzten Element beim ersten fortsetzen"));
    cb_ok->setToolTip(Tr("frmSearch", "Suche starten"));
    cb_cancel->setToolTip(Tr("frmSearch", "Fenster schließen, ohne zu suchen"));
    cb_help->setToolTip(Tr("frmSearch", "Hilfe zur Suche"));

    QGroupBox* frame1 = Group(this, "Frame1", QT_TRANSLATE_NOOP("frmSearch", "Elemente"), {chkProfile, chkStruct, chkClip});
    QGroupBox* frame2 = Group(this, "Frame2", QT_TRANSLATE_NOOP("frmSearch", "Felder"), {chkName, chkInfo, chkValue});
    QGroupBox* picture1 = Group(this, "Picture1", QT_TRANSLATE_NOOP("frmSearch", "Textsuche"), {optSearchPattern[0], optSearchPattern[1]});
    QGroupBox* picture2 = Group(this, "Picture2", QT_TRANSLATE_NOOP("frmSearch", "Suchrichtung"), {optUpDown[0], optUpDown[1], chkWrap});
    // Each pair of options is its own choice; the group boxes already separate them, the button
    // groups make that explicit.
    for (QRadioButton** pair : {optSearchPattern, optUpDown}) {
        auto* buttons = new QButtonGroup(this);
        buttons->addButton(pair[0]);
        buttons->addButton(pair[1]);
    }

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(8);
    auto* label = Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Suchbegriff"));
    label->setBuddy(tbSearch);
    searchRow->addWidget(label);
    searchRow->addWidget(tbSearch, 1);

    auto* groups = new QGridLayout;
    groups->setHorizontalSpacing(10);
    groups->setVerticalSpacing(10);
    groups->addWidget(frame1, 0, 0);
    groups->addWidget(frame2, 0, 1);
    groups->addWidget(picture1, 1, 0);
    groups->addWidget(picture2, 1, 1);
    groups->setColumnStretch(0, 1);
    groups->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addLayout(searchRow);
    layout->addLayout(groups);
    layout->addLayout(ButtonRow());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(tbSearch, &QLineEdit::textChanged, this, [this] { Validate(); });
    for (QCheckBox* box : {chkProfile, chkStruct, chkClip, chkName, chkInfo, chkValue})
        connect(box, &QCheckBox::toggled, this, [this] { Validate(); });
}

void frmSearch::Load()
{
    const SearchOptions& settings = gSearchOptions;
    tbSearch->setText(QString::fromStdString(settings.Text));
    chkProfile->setChecked(settings.Elements & 1);
    chkStruct->setChecked(settings.Elements & 2);
    chkClip->setChecked(settings.Elements & 4);
    chkName->setChecked(settings.Fields & 1);
    chkInfo->setChecked(settings.Fields & 2);
    chkValue->setChecked(settings.Fields & 4);
    optSearchPattern[settings.Prefix ? 0 : 1]->setChecked(true);
    optUpDown[settings.Down ? 1 : 0]->setChecked(true);
    chkWrap->setChecked(settings.Wrap);
    Validate();
    tbSearch->selectAll();
    tbSearch->setFocus();
}

void frmSearch::Validate()
{
    const bool valid = !tbSearch->text().isEmpty() &&
                       (chkProfile->isChecked() || chkStruct->isChecked() || chkClip->isChecked()) &&
                       (chkName->isChecked() || chkInfo->isChecked() || chkValue->isChecked());
    cb_ok->setEnabled(valid);
}

void frmSearch::Commit()
{
    Validate();
    if (!cb_ok->isEnabled())
        return;
    SearchOptions& settings = gSearchOptions;
    settings.Text = tbSearch->text().toStdString();
    settings.Elements = static_cast<std::int16_t>((chkProfile->isChecked() ? 1 : 0) | (chkStruct->isChecked() ? 2 : 0) |
                                                  (chkClip->isChecked() ? 4 : 0));
    settings.Fields = static_cast<std::int16_t>((chkName->isChecked() ? 1 : 0) | (chkInfo->isChecked() ? 2 : 0) |
                                                (chkValue->isChecked() ? 4 : 0));
    settings.Prefix = optSearchPattern[0]->isChecked();
    settings.Down = optUpDown[1]->isChecked();
    settings.Wrap = chkWrap->isChecked();
    Result = true;
    accept();
}
