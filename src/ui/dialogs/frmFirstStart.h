// The first-start dialog: offers the profile "Verlauf" that takes every copy at once, the four
// delivered profile templates and the choice of showing itself again at the next start. Also the
// command "&Schnellstart".
//
// Shown through platform::ExecModal; "OK" stores the "Dialog" setting and hands the ticked
// templates to createProfiles, "Abbruch" stores nothing. The owner (the main window) supplies the
// captions and what creating means, so the dialog knows nothing of the window.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

class frmFirstStart final : public QDialog
{
public:
    struct Choice {
        bool history = false;           // "Verlauf"
        std::array<bool, 4> templates{}; // per template box, ticked or not
    };

    // dataDir: where the profiles are created, named in the text. offerHistory: "Verlauf" is
    // ticked, so that Enter alone gives a working start.
    frmFirstStart(QWidget* owner, const std::array<const char*, 4>& captions, const std::string& dataDir,
                  bool offerHistory, std::function<void(const Choice&)> createProfiles);

    bool AnyTemplateChecked() const;

    QLabel* lbTitle;
    QCheckBox* chkHistory;
    QLabel* lbHistory;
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
    std::string dataDir;
    bool loaded = false;
};
