#include "ui/dialogs/PropertyDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "app/modHelp.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"
#include "ui/dialogs/DialogButtons.h"

namespace
{

// The text a box gives back for a text put into it; tells an unedited box from an edited one.
const char* kOriginalProperty = "korbaloOriginalText";

} // namespace

PropertyDialog::PropertyDialog(QWidget* parent, const char* objectName, std::uint32_t helpContext)
    : QDialog(parent), helpContext(helpContext)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    const DialogButtons buttons = DialogButtons::Create(this);
    cb_ok = buttons.ok;
    cb_cancel = buttons.cancel;
    cb_help = buttons.help;

    connect(cb_ok, &QPushButton::clicked, this, [this] {
        if (cb_ok->isEnabled()) Commit();
    });
    connect(cb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cb_help, &QPushButton::clicked, this,
            [this] { ShowHelpContext(platform::HandleOf(this), this->helpContext); });
}

QBoxLayout* PropertyDialog::ButtonRow()
{
    return DialogButtons{cb_ok, cb_cancel, cb_help}.Row();
}

QLabel* PropertyDialog::Caption(const char* text)
{
    auto* label = new QLabel(Tr("PropertyDialog", text), this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* PropertyDialog::ReadOnlyField(const char* objectName)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

QPlainTextEdit* PropertyDialog::InfoBox(const char* objectName)
{
    auto* box = new QPlainTextEdit(this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setTabChangesFocus(true);
    box->setMinimumHeight(90);
    box->installEventFilter(this);
    return box;
}

void PropertyDialog::SetInfoText(QPlainTextEdit* box, const std::string& info)
{
    box->setPlainText(QString::fromStdString(info));
    box->setProperty(kOriginalProperty, box->toPlainText());
}

std::string PropertyDialog::InfoText(const QPlainTextEdit* box, const std::string& original)
{
    const QString text = box->toPlainText();
    if (text == box->property(kOriginalProperty).toString()) return original;
    return text.toStdString();
}

bool PropertyDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit*>(watched)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
                static_cast<QPlainTextEdit*>(watched)->insertPlainText(QStringLiteral("\n"));
            else if (cb_ok->isEnabled())
                cb_ok->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PropertyDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        dialogOpen.Load();
        Load();
    }
    QDialog::showEvent(event);
}

void PropertyDialog::NestedDialogClosed()
{
    dialogOpen.NestedDialogClosed();
}

void PropertyDialog::done(int result)
{
    dialogOpen.Unload();
    QDialog::done(result);
}
