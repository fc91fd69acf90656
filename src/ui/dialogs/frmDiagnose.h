// "Clipboard Diagnose": the state of the viewer chain and of the main window's subclassing, the
// clipboard owner and the formats now on the clipboard. Shows only; changes nothing.
#pragma once

#include <QDialog>
#include <string>

#include "platform/Win32Types.h"
#include "ui/dialogs/DialogOpenFlag.h"

class QLabel;
class QListWidget;
class QPushButton;

class frmDiagnose final : public QDialog
{
public:
    explicit frmDiagnose(QWidget* parent = nullptr);

    // Reads every field afresh.
    void Update();

    void done(int result) override;

    // The text of a window line: its title (or noHandle for handle 0, "<unbekannt>" for a window
    // without title), " (", the handle in upper-case hexadecimal, ")".
    static std::string WindowLine(platform::HWND window, const char* noHandle);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* Command1;
    QLabel* lbFirstViewer;
    QLabel* lbMyViewer;
    QLabel* lbNextViewer;
    QLabel* lbHookedWindow;
    QLabel* lbOriginalProc;
    QLabel* lbClipOwner;
    QLabel* lbLastUpdated;
    QListWidget* lstFormat;
    DialogOpenFlag dialogOpen;
};

// Opens the window modally, owned by owner (the main window).
void ShowDiagnoseDialog(QWidget* owner);
