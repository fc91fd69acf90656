#include "ui/dialogs/frmTextInput.h"

#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/qt/shell/Translations.h"

frmTextInput::frmTextInput(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTextInput"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    tbDir = new QLineEdit(this);
    tbDir->setObjectName(QStringLiteral("tbDir"));
    tbDir->setToolTip(Tr("frmTextInput", "Name eingeben und mit der Eingabetaste bestätigen, Esc bricht ab"));
    tbDir->setPlaceholderText(Tr("frmTextInput", "Name des Verzeichnisses"));
    tbDir->setMinimumWidth(320);
    connect(tbDir, &QLineEdit::returnPressed, this, [this] {
        Text = tbDir->text().toStdString();
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(tbDir);
    setFixedHeight(sizeHint().height());
}

void frmTextInput::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        tbDir->setText(QString::fromStdString(Text));
        tbDir->selectAll();
        Text.clear();
        setWindowTitle(QString::fromStdString(Title));
        tbDir->setFocus();
    }
    QDialog::showEvent(event);
}
