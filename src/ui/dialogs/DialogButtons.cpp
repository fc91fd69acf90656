#include "ui/dialogs/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

DialogButtons DialogButtons::Create(QWidget* dialog)
{
    const auto make = [dialog](const char* text, const char* name) {
        auto* button = new QPushButton(QString::fromUtf8(text), dialog);
        button->setObjectName(QString::fromLatin1(name));
        // Otherwise a focused button would take Enter away from "OK".
        button->setAutoDefault(false);
        return button;
    };
    DialogButtons buttons{make("OK", "cb_ok"), make("Abbruch", "cb_cancel"), make("Hilfe", "cb_help")};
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
