// The first-start dialog: offers the four delivered profile templates and the choice of showing
// itself again at the next start. Also the command "&Schnellstart".
//
// Shown through platform::ExecModal; "OK" stores the "Dialog" setting and creates the chosen
// profiles in the main window (CreateFirstStartProfiles), "Abbruch" stores nothing.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class frmMain;

class frmFirstStart final : public QDialog
{
public:
    explicit frmFirstStart(frmMain* window);

    bool AnyTemplateChecked() const;

    QLabel* lbTitle;
    std::array<QCheckBox*, 4> chkTemplate;
    QLabel* lbZusatz;
    QCheckBox* chkDialog;
    QPushButton* cb_ok;
    QPushButton* cb_cancel;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Load();
    void Accept();

    frmMain* window;
    bool loaded = false;
};
