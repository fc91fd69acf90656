// "Formatsatznamen ändern": asks for a new alias of one format set.
//
// The caller sets AliasName, shows the dialog through platform::ExecModal and reads AliasName
// back: the text exactly as typed after "OK", the value passed in otherwise.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "ui/dialogs/DialogOpenFlag.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmChangeAlias final : public QDialog
{
public:
    static constexpr std::uint32_t kHelpContext = 1208;

    explicit frmChangeAlias(QWidget* parent = nullptr);

    std::string AliasName;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Validate();

    QLabel* Label1;
    QLineEdit* txtOld;
    QLabel* Label2;
    QLineEdit* txtNew;
    QPushButton* cbOk;
    QPushButton* cbCancel;
    QPushButton* cbHilfe;
    DialogOpenFlag dialogOpen;
};
