// The options dialog "Optionen": every user option on three tabs (gOptions, AutoDetectOn, and
// the autostart entry).
//
// The controls are filled from the options when the dialog is created. "OK" (or Enter) writes
// them back, saves them to the settings store at once and sets OptionsAccepted; "Abbruch",
// Escape and the close button change nothing.
// gDialogOpen is set while the dialog is shown.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/dialogs/DialogOpenFlag.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class OptionControl;
class QLayout;

class frmOption final : public QDialog
{
public:
    explicit frmOption(QWidget* parent = nullptr);
    ~frmOption() override;

    // False until the dialog was closed with "OK".
    bool OptionsAccepted = false;

    // Options into controls.
    void LoadOptionsDialog();
    // Controls into options.
    void StoreOptionsDialog();
    // The help topic of the tab shown (1189, 1103, 1209).
    std::uint32_t HelpContext() const { return helpContext; }

    // The choice of the sound file behind "..."; returns the full path, or "" when the user chose
    // nothing. Replaceable (tests, the program's own file selection); empty = DefaultChooseFile.
    using FileChooser = std::function<std::string(QWidget* owner, const std::string& caption,
                                                  const std::string& filterName, const std::string& pattern)>;
    static FileChooser ChooseFile;
    // A file dialog (object name "frmFileSel") with the caption and the single filter, modal
    // through platform::ExecModal.
    static std::string DefaultChooseFile(QWidget* owner, const std::string& caption, const std::string& filterName,
                                         const std::string& pattern);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildGeneralTab();
    QWidget* BuildClipboardTab();
    QWidget* BuildFormatSetTab();
    QWidget* BuildQuickPickGroup(QWidget* page); // on "Allgemein", below the activation hotkey
    QLayout* BuildLanguageRow(QWidget* page);    // on "Allgemein", below the quick pick
    QCheckBox* CheckBox(const char* objectName, const char* caption, const char* tip = nullptr);
    QLineEdit* TextBox(const char* objectName, QWidget* parent);
    // Every control that shows an option (or AutoDetectOn), bound to it.
    void BindOptions();
    template <typename Control, typename... Arguments> void Bind(Arguments&&... arguments);

    void OnTabChanged(int index);
    void OnSaveAll(bool checked);
    void OnChooseSoundFile();
    void OnOk();
    void SetUnknownFormatsMask(int mask);

    void ShowKeyTaken();
    void ShowQuickPickKeyTaken();

    std::uint32_t helpContext = 1189;

    QTabWidget* SSTab2;
    // Tab "Allgemein"
    QCheckBox* chkTopWindow;
    QCheckBox* chkTray;
    QCheckBox* chkIcon;
    QCheckBox* chkTooltips;
    QCheckBox* chkLock;
    QCheckBox* chkSplash;
    QCheckBox* chkAutostart; // the autostart entry on disk, no stored option
    QLineEdit* tbKeyActivate;
    QLabel* lblKeyTaken; // "belegt" while the letter shown is one another program holds
    QPlainTextEdit* tbInfo;
    QLineEdit* tbKeyQuickPick;
    QLabel* lblQuickPickTaken;
    QRadioButton* optLanguageAuto;
    QRadioButton* optLanguageGerman;
    QRadioButton* optLanguageEnglish;
    // Tab "Clipboard"
    QCheckBox* chkAutoSnap;
    QCheckBox* chkAutoSnapAtStart;
    QCheckBox* chkSound;
    QLineEdit* tbSoundFile;
    QPushButton* cbFile;
    QCheckBox* chkSnapDialog;
    QCheckBox* chkIconAfterSnap;
    QCheckBox* chkDblClick;
    QCheckBox* chkSetBeep;
    QCheckBox* chkIconAfterSet;
    QLineEdit* tbClipLen;
    QRadioButton* optFormatTitle;
    QRadioButton* optTextTitle;
    QLineEdit* tbTextLen;
    // Tab "Formatsätze"
    QButtonGroup* OptFSet;
    QLineEdit* tbUnknownFormatSet;
    std::array<QCheckBox*, 7> chkSaveUnknown{}; // 1 … 6 used, as the control array
    // "Schnellauswahl" on "Allgemein", "Nach Auswahl …" on "Clipboard"
    QCheckBox* chkPasteAfterChoice;
    QCheckBox* chkTrayQuickPick;
    QRadioButton* optPasteCtrlV;
    QRadioButton* optPasteShiftInsert;
    QLineEdit* tbPasteTerminals;
    // Buttons below the tabs
    QPushButton* cb_ok;
    QPushButton* cb_cancel;
    QPushButton* cb_help;
    DialogOpenFlag dialogOpen;
    std::vector<std::unique_ptr<OptionControl>> options;
};

// Shows the options dialog modally over the owner; true when it was closed with "OK" (the caller
// then applies the options and sets the top-most state).
bool ShowOptionsDialog(QWidget* owner);
