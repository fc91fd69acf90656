// What the three property dialogs (profile, folder, clip) share: the buttons "OK", "Abbruch" and
// "Hilfe", Enter and Escape, the help topic, and gDialogOpen for as long as the dialog is loaded.
//
// Loading: the caller sets the public fields and shows the dialog through platform::ExecModal; the
// dialog copies its fields into its controls when it is shown (showEvent), not when it is built.
// Unloading: when the dialog closes, in whatever way, gDialogOpen is cleared.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "ui/dialogs/DialogOpenFlag.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class PropertyDialog : public QDialog
{
public:
    // Every way of closing ends here: "OK", "Abbruch", Escape, the window's close button.
    void done(int result) override;

protected:
    PropertyDialog(QWidget* parent, const char* objectName, std::uint32_t helpContext);

    // Fields into controls; runs on every show.
    virtual void Load() = 0;
    // "OK" pressed while enabled: controls into fields; the dialog closes itself (accept()) or stays.
    virtual void Commit() = 0;
    // Enables "OK" by the dialog's own rule.
    virtual void Validate() = 0;

    // The row of buttons bottom right; "OK" is the default button, so Enter anywhere presses it.
    QBoxLayout* ButtonRow();
    QLabel* Caption(const char* text);
    QLineEdit* ReadOnlyField(const char* objectName);
    // A multi-line box in which Enter still presses "OK"; Ctrl+Enter and Shift+Enter break the line.
    QPlainTextEdit* InfoBox(const char* objectName);
    // A nested dialog (a chooser) clears gDialogOpen when it closes; this dialog is still loaded.
    void NestedDialogClosed();

    // The information text as the user left it; an unedited box gives back the original text
    // exactly, line-break style and all.
    static void SetInfoText(QPlainTextEdit* box, const std::string& info);
    static std::string InfoText(const QPlainTextEdit* box, const std::string& original);
    static bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPushButton* cb_ok;
    QPushButton* cb_cancel;
    QPushButton* cb_help;

private:
    std::uint32_t helpContext;
    DialogOpenFlag dialogOpen;
};
