// The "OK", "Abbruch" and "Hilfe" buttons of the program's dialogs, right-aligned in one row.
#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

struct DialogButtons {
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;

    // Created as children of the dialog, named cb_ok, cb_cancel and cb_help; "OK" is the default.
    static DialogButtons Create(QWidget* dialog);
    // The row that shows them; the caller places it in the dialog's layout.
    QBoxLayout* Row() const;
};
