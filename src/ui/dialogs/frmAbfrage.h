// "Reihenfolge der Formatabfragen": a log window that lists, while it is open, each format that
// another program asks for when it pastes a clip this program put on the clipboard, in the order
// of the requests. Modeless and one per program; while it exists gTraceFormatQueries is set and
// it is the format lookup's trace (FormatQueryTrace).
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "clipboard/FormatQueryTrace.h"

class QPlainTextEdit;

class frmAbfrage final : public QDialog, public FormatQueryTrace
{
public:
    explicit frmAbfrage(QWidget* parent = nullptr);
    ~frmAbfrage() override;

    void ClearList() override;
    void AddItem(const std::string& line) override;
    std::string Text() const; // the log as it stands

    // The open window, or nullptr.
    static frmAbfrage* Instance();

private:
    void Unload();

    QPlainTextEdit* Text1;
    bool loaded = false;
};

// Shows the window without waiting (created on first use, owned by owner); a second call only
// brings the existing window up again.
void ShowFormatQueryWindow(QWidget* owner);
// Closes the window if it is open (the main window unloads).
void CloseFormatQueryWindow();
// Lets the format lookup create the window when it has a line to log and none is open. The
// window is owned by what owner returns at that moment (the main window once there is one; at
// installation there is none yet); without owner it has none.
void InstallFormatQueryTraceFactory(std::function<QWidget*()> owner = {});
