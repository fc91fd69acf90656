#include "ui/dialogs/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "platform/qt/shell/Translations.h"

DialogButtons DialogButtons::Create(QWidget* dialog)
{
    const auto make = [dialog](const char* text, const char* name) {
        auto* button = new QPushButton(Tr("DialogButtons", text), dialog);
        button->setObjectName(QString::fromLatin1(name));
        // Otherwise a focused button would take Enter away from "OK".
        button->setAutoDefault(false);
        return button;
    };
    DialogButtons buttons{make(QT_TRANSLATE_NOOP("DialogButtons", "OK"), "cb_ok"), make(QT_TRANSLATE_NOOP("DialogButtons", "Abbruch"), "cb_cancel"),
                         make(QT_TRANSLATE_NOOP("DialogButtons", "Hilfe"), "cb_help")};
    buttons.ok->setDefault(true);
    return buttons;
}

QBoxLayout* DialogButtons::Row() const
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : {ok, cancel, help}) {
        button->setMinimumWidth(90);
        row->addWidget(button);
    }
    return row;
}
