// Asks for one line of text, the name of a new directory: Enter takes the text, Escape (or
// closing the window) gives back nothing. The window has no buttons.
#pragma once

#include <QDialog>
#include <string>

#include "platform/Translate.h"

class QLineEdit;

class frmTextInput final : public QDialog
{
public:
    explicit frmTextInput(QWidget* parent = nullptr);

    std::string Title = TrText("frmTextInput", "Neues Verzeichnis");
    std::string Text; // in: shown first; out: the entered text, "" when cancelled

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* tbDir;
};
