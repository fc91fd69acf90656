#include "ui/dialogs/frmErrorMsg.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include "platform/Translate.h"
#include "platform/qt/shell/Translations.h"


namespace
{

const char* const kReasons[] = {
    QT_TRANSLATE_NOOP("frmErrorMsg", "Es existiert schon ein entsprechendes Verzeichnis."),
    QT_TRANSLATE_NOOP("frmErrorMsg", "Der Verzeichnisname enthält ungültige Zeichen."),
    QT_TRANSLATE_NOOP("frmErrorMsg", "Das übergeordnete Verzeichnis ist schreibgeschützt."),
    QT_TRANSLATE_NOOP("frmErrorMsg", "Die Platte ist voll."),
    QT_TRANSLATE_NOOP("frmErrorMsg", "Sie haben keine Berechtigung das Verzeichnis anzulegen."),
};

} // namespace

frmErrorMsg::frmErrorMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmErrorMsg"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(Tr("frmErrorMsg", "Fehler beim Anlegen eines Verzeichnisses"));

    auto* label1 = new QLabel(
        Tr("frmErrorMsg", "Das Verzeichnis konnte nicht angelegt werden. Mögliche Gründe hierfür sind:"), this);
    label1->setObjectName(QStringLiteral("Label1"));

    auto* reasons = new QGridLayout;
    reasons->setContentsMargins(12, 4, 0, 0);
    reasons->setHorizontalSpacing(8);
    reasons->setVerticalSpacing(4);
    reasons->setColumnStretch(1, 1);
    int row = 0;
    for (const char* reason : kReasons) {
        // A small filled square as the bullet, on the line's middle.
        auto* bullet = new QFrame(this);
        bullet->setObjectName(QStringLiteral("Shape1_%1").arg(row));
        bullet->setFixedSize(6, 6);
        bullet->setAutoFillBackground(true);
        QPalette palette = bullet->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::WindowText));
        bullet->setPalette(palette);
        auto* text = new QLabel(Tr("frmErrorMsg", reason), this);
        text->setObjectName(QStringLiteral("lbReason%1").arg(row + 1));
        reasons->addWidget(bullet, row, 0, Qt::AlignVCenter);
        reasons->addWidget(text, row, 1);
        ++row;
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 18, 16);
    layout->setSpacing(8);
    layout->addWidget(label1);
    layout->addLayout(reasons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmErrorMsg::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) dialogOpen.Load();
    QDialog::showEvent(event);
}

void frmErrorMsg::done(int result)
{
    dialogOpen.Unload();
    QDialog::done(result);
}
