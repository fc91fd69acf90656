#include "ui/dialogs/frmFirstStart.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <cstdlib>
#include <utility>

#include "app/modHelp.h"
#include "app/modMain.h"
#include "platform/Settings.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"

namespace
{

constexpr std::uint32_t kHelpContext = 1204;

// The stored "Dialog" value as a number; text that is no number counts as 0.
long StoredDialogValue()
{
    const std::string value = platform::GetSetting(kAppTitle, "Settings", "Dialog", "1");
    return std::strtol(value.c_str(), nullptr, 10);
}

} // namespace

frmFirstStart::frmFirstStart(QWidget* owner, const std::array<const char*, 4>& captions, const std::string& dataDir,
                             bool offerHistory, std::function<void(const Choice&)> createProfiles)
    : QDialog(owner), createProfiles(std::move(createProfiles)), dataDir(dataDir)
{
    setObjectName(QStringLiteral("frmFirstStart"));
    setWindowTitle(Tr("frmFirstStart", "Korbalo - Der Manger für die Zwischenablage"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (owner) setWindowIcon(owner->windowIcon());

    lbTitle = new QLabel(this);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setWordWrap(true);
    lbTitle->setTextFormat(Qt::PlainText);

    auto* history = new QGroupBox(Tr("frmFirstStart", "Sofort loslegen"), this);
    auto* historyRows = new QVBoxLayout(history);
    chkHistory = new QCheckBox(Tr("frmFirstStart", "Verlauf: jede Kopie sofort als Clip aufnehmen (empfohlen)"), history);
    chkHistory->setObjectName(QStringLiteral("chkHistory"));
    chkHistory->setChecked(offerHistory);
    QFont bold = chkHistory->font();
    bold.setBold(true);
    chkHistory->setFont(bold);
    lbHistory = new QLabel(Tr("frmFirstStart", "Legt das Profil 'Verlauf' an und macht es zur Ablage neuer Clips. Die "
                                          "automatische Erfassung wird eingeschaltet und bleibt es bei jedem "
                                          "Programmstart; neue Clips tragen den Anfang ihres Textes als Namen "
                                          "und behalten alle Formate."),
                           history);
    lbHistory->setObjectName(QStringLiteral("lbHistory"));
    lbHistory->setTextFormat(Qt::PlainText);
    lbHistory->setWordWrap(true);
    lbHistory->setContentsMargins(chkHistory->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8, 0, 0, 0);
    historyRows->addWidget(chkHistory);
    historyRows->addWidget(lbHistory);

    auto* group = new QGroupBox(Tr("frmFirstStart", "Profilvorlagen"), this);
    auto* boxes = new QVBoxLayout(group);
    boxes->setSpacing(8);
    for (std::size_t i = 0; i < chkTemplate.size(); ++i) {
        chkTemplate[i] = new QCheckBox(Tr("FirstStart", captions[i]), group);
        chkTemplate[i]->setObjectName(QStringLiteral("chkTemplate%1").arg(i));
        boxes->addWidget(chkTemplate[i]);
    }

    lbZusatz = new QLabel(this);
    lbZusatz->setObjectName(QStringLiteral("lbZusatz"));
    lbZusatz->setTextFormat(Qt::PlainText);
    lbZusatz->setWordWrap(true);
    lbZusatz->setTextInteractionFlags(Qt::TextSelectableByMouse);

    chkDialog = new QCheckBox(Tr("frmFirstStart", "Diesen Dialog künftig bei Programmstart nicht mehr anzeigen"), this);
    chkDialog->setObjectName(QStringLiteral("chkDialog"));

    cb_ok = new QPushButton(QStringLiteral("OK"), this);
    cb_ok->setObjectName(QStringLiteral("cb_ok"));
    cb_ok->setDefault(true);
    cb_cancel = new QPushButton(Tr("frmFirstStart", "Abbruch"), this);
    cb_cancel->setObjectName(QStringLiteral("cb_cancel"));
    cb_cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cb_ok, cb_cancel}) {
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(lbTitle);
    layout->addWidget(history);
    layout->addWidget(group);
    layout->addWidget(lbZusatz);
    layout->addSpacing(4);
    layout->addWidget(chkDialog);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    connect(cb_ok, &QPushButton::clicked, this, [this] { Accept(); });
    connect(cb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(560);
    resize(600, 0);
}

bool frmFirstStart::AnyTemplateChecked() const
{
    for (const QCheckBox* box : chkTemplate)
        if (box->isChecked()) return true;
    return false;
}

void frmFirstStart::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !loaded) {
        loaded = true;
        Load();
    }
    QDialog::showEvent(event);
}

void frmFirstStart::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpContext(platform::HandleOf(this), kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmFirstStart::Load()
{
    chkDialog->setChecked(StoredDialogValue() != 0);
    // The profiles go to the directory of the user's writable files, which the text names.
    lbTitle->setText(Tr("frmFirstStart", "Vielen Dank für den Einsatz von Korbalo.\n") +
                     Tr("frmFirstStart", "Um Ihnen einen schnellen Einstieg zu ermöglichen. Können Sie jetzt eine Reihe "
                                    "vordefinierter ") +
                     Tr("frmFirstStart", "Anwender-Profile einbinden. Um ein Profil auszuwählen, wählen Sie bitte ein "
                                    "oder mehrerer ") +
                     Tr("frmFirstStart", "der unten aufgeführten Profilvorlagen an. Diese werden im Verzeichnis\n") +
                     QString::fromStdString(dataDir) +
                     Tr("frmFirstStart", "\nangelegt. Zu einem späteren Zeitpunkt können Sie ") +
                     Tr("frmFirstStart", "weitere Profile über den Menüpunkt 'Datei-Neues Profil' anlegen."));
    lbZusatz->setText(Tr("frmFirstStart", "Weitere Vorlagen finden Sie im Unterverzeichnis \n") +
                      QString::fromStdString(gResourcePath) + Tr("frmFirstStart", "Templates."));
    adjustSize();
}

void frmFirstStart::Accept()
{
    platform::SaveSetting(kAppTitle, "Settings", "Dialog", chkDialog->isChecked() ? "1" : "0");
    Choice choice;
    choice.history = chkHistory->isChecked();
    for (std::size_t i = 0; i < chkTemplate.size(); ++i) choice.templates[i] = chkTemplate[i]->isChecked();
    if ((choice.history || AnyTemplateChecked()) && createProfiles) createProfiles(choice);
    accept();
}
