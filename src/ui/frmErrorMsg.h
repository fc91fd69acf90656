// Lists the possible reasons why a new directory could not be created. No buttons; Escape or
// the window's close button closes it.
#pragma once

#include <QDialog>

class frmErrorMsg final : public QDialog
{
public:
    explicit frmErrorMsg(QWidget* parent = nullptr);
    ~frmErrorMsg() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Unload();
    bool loaded = false;
};
