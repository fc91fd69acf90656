// The splash window: product name and version. Closes on its timer, on Escape or on a click on
// its close label. Shown modally at start (option ShowSplash) and modelessly from "&Informationen".
#pragma once

#include <QDialog>
#include <string>

#include "ui/dialogs/DialogOpenFlag.h"

class QLabel;
class QTimer;

// "Version " and the program's major.minor.revision.
std::string VersionText();

class frmSplash final : public QDialog
{
public:
    static constexpr int kDisplayTime = 3000; // ms

    explicit frmSplash(QWidget* parent = nullptr);

    // How long the window stays; takes effect when it is shown.
    void SetDisplayTime(int milliseconds);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* lblProduct;
    QLabel* lblVersion;
    QLabel* lblClose;
    QTimer* Timer1;
    int displayTime = kDisplayTime;
    DialogOpenFlag dialogOpen;
};

// modal: waits until the window has closed (start-up); otherwise shows it and returns, and a
// second call brings the open window up again.
void ShowSplashWindow(QWidget* owner, bool modal);
