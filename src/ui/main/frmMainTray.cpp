// The main window's tray icon and activation hotkey: the icon follows "ShowInTray", a left
// press on it brings the window back; the hotkey ALT+CTRL+"KeyActivate" is registered for the
// window's handle, and a combination another program holds is told.
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QStatusBar>
#include <QSystemTrayIcon>

#include "app/modMain.h"
#include "app/modProt.h"
#include "options/ModHotKey.h"
#include "options/cSysTray.h"
#include "options/modOption.h"
#include "platform/Desktop.h"
#include "platform/Window.h"
#include "ui/main/frmMain.h"

namespace {
inline constexpr const char* kTrayTip = "Korbalo - Der Clipboardmanager";
inline constexpr const char* kWindowIcon = ":/icons/korbalo.svg";
} // namespace

void frmMain::TrayEvents::MouseDown(std::int16_t Button, std::int32_t Id)
{
    owner->cSysTray1_MouseDown(Button, Id);
}

void frmMain::AttachTrayIcon()
{
    if (cSysTray1)
        return;
    cSysTray1 = std::make_unique<cSysTray>();
    cSysTray1->SetTrayTip(kTrayTip);
    cSysTray1->SetInTray(false);
    trayEvents.owner = this;
    cSysTray1->SetEvents(&trayEvents);
    cSysTray1->SetTrayIcon(platform::Picture{platform::PICTYPE_ICON, kWindowIcon}); // the window's icon
}

void frmMain::ShowTrayIcon(bool inTray)
{
    if (cSysTray1)
        cSysTray1->SetInTray(inTray);
}

bool frmMain::TrayIconShown() const
{
    // Without a notification area on the desktop a hidden window could only come back through
    // the hotkey: it stays on the taskbar then.
    return cSysTray1 && cSysTray1->IconAdded() && QSystemTrayIcon::isSystemTrayAvailable();
}

void frmMain::RegisterHotkeyForWindow()
{
    RegisterActivationHotkey(Hwnd());
    ShowHotkeyClash();
}

void frmMain::ShowHotkeyClash()
{
    const std::string taken = gHotkeyTaken;
    if (!lblHotkeyTaken) {
        lblHotkeyTaken = new QLabel(sbStatusBar);
        lblHotkeyTaken->setObjectName(QStringLiteral("lblHotkeyTaken"));
        sbStatusBar->addPermanentWidget(lblHotkeyTaken);
    }
    lblHotkeyTaken->setVisible(!taken.empty());
    if (taken.empty()) {
        lblHotkeyTaken->clear();
        reportedHotkeyClash.clear();
        return;
    }
    const QString message = QString::fromStdString(HotkeyTakenMessage(taken));
    lblHotkeyTaken->setText(QString::fromStdString(HotkeyCombinationName(taken)) + QStringLiteral(" belegt"));
    lblHotkeyTaken->setToolTip(message);
    if (taken == reportedHotkeyClash)
        return;
    reportedHotkeyClash = taken;
    // Told from the event loop: the load registers the hotkey before the window is shown, and a
    // box inside the options' OK would come before the dialog has gone.
    QPointer<frmMain> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, taken] {
            if (!self || gHotkeyTaken != taken || self->Unloaded())
                return;
            if (gDebugMode)
                WriteProtocol("Hotkey: " + HotkeyTakenMessage(taken));
            platform::MessageBox(HotkeyTakenMessage(taken), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        },
        Qt::QueuedConnection);
}

void frmMain::UnregisterHotkeyForWindow()
{
    UnregisterActivationHotkey(Hwnd());
}

void frmMain::cSysTray1_MouseDown(std::int16_t Button, std::int32_t)
{
    if (Button != kTrayLeftButton)
        return;
    const platform::HWND window = Hwnd();
    gPrevForeground = platform::GetForegroundWindow();
    if (platform::IsIconic(window))
        platform::ShowWindow(window, platform::SW_RESTORE);
    if (!isVisible())
        platform::ShowWindow(window, platform::SW_SHOW);
    platform::SetForegroundWindow(window);
}
