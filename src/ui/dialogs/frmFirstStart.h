// The first-start dialog: offers the four delivered profile templates and the choice of showing
// itself again at the next start. Also the command "&Schnellstart".
//
// Shown through platform::ExecModal; "OK" stores the "Dialog" setting and hands the ticked
// templates to createProfiles, "Abbruch" stores nothing. The owner (the main window) supplies the
// captions and what creating means, so the dialog knows nothing of the window.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

class frmFirstStart final : public QDialog
{
public:
    using Choice = std::array<bool, 4>; // per template box, ticked or not

    frmFirstStart(QWidget* owner, const std::array<const char*, 4>& captions,
                  std::function<void(const Choice&)> createProfiles);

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

    std::function<void(const Choice&)> createProfiles;
    bool loaded = false;
};
