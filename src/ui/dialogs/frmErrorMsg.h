// Lists the possible reasons why a new directory could not be created. No buttons; Escape or
// the window's close button closes it.
#pragma once

#include <QDialog>

#include "ui/dialogs/DialogOpenFlag.h"

class frmErrorMsg final : public QDialog
{
public:
    explicit frmErrorMsg(QWidget* parent = nullptr);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    DialogOpenFlag dialogOpen;
};
