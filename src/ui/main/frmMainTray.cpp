// The main window's tray icon and activation hotkey: the icon follows "ShowInTray", a left
// press on it brings the window back, its context menu shows the window, switches automatic
// capture, puts one of the active container's last clips on the clipboard or ends; the hotkey
// ALT+CTRL+"KeyActivate" is registered for the window's handle, and a combination another
// program holds is told. Started with "--tray", the window stays hidden behind the icon.
#include <QCoreApplication>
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
#include "platform/Translate.h"
#include "platform/Window.h"
#include "platform/qt/shell/Translations.h"
#include "tree/RecentClips.h"
#include "tree/modProfile.h"
#include "ui/main/frmMain.h"

namespace {
inline constexpr const char* kTrayTip = QT_TRANSLATE_NOOP("frmMain", "Korbalo - Der Clipboardmanager");
inline constexpr const char* kNoContainerTip = QT_TRANSLATE_NOOP("frmMain", "Korbalo: kein Profil aktiv, Kopien werden nicht erfasst");
inline constexpr const char* kWindowIcon = ":/icons/korbalo.svg";

// The commands of the context menu; the clips follow from kTrayFirstClip on, in menu order.
constexpr platform::UINT kTrayShow = 1;
constexpr platform::UINT kTrayAutoDetect = 2;
constexpr platform::UINT kTrayExit = 3;
constexpr platform::UINT kTrayFirstClip = 100;
constexpr std::size_t kTrayClipCount = 10;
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
    cSysTray1->SetTrayTip(TrText("frmMain", kTrayTip));
    cSysTray1->SetInTray(false);
    trayEvents.owner = this;
    cSysTray1->SetEvents(&trayEvents);
    cSysTray1->SetTrayIcon(platform::Picture{platform::PICTYPE_ICON, kWindowIcon}); // the window's icon
    cSysTray1->SetMenu([this] { return TrayMenu(); }, [this](platform::UINT command) { TrayMenuChosen(command); });
}

void frmMain::TellNoActiveContainer()
{
    if (noContainerTold)
        return;
    noContainerTold = true;
    SetStatusText(1, Tr("frmMain", "Kopie nicht erfasst: Aktivieren Sie bitte erst ein Profil oder einen Ordner."));
    if (cSysTray1)
        cSysTray1->SetTrayTip(TrText("frmMain", kNoContainerTip));
}

void frmMain::EndNoContainerNotice()
{
    if (!noContainerTold)
        return;
    noContainerTold = false;
    if (cSysTray1)
        cSysTray1->SetTrayTip(TrText("frmMain", kTrayTip));
}

std::vector<platform::TrayMenuEntry> frmMain::TrayMenu()
{
    std::vector<platform::TrayMenuEntry> entries;
    trayMenuTarget = platform::GetForegroundWindow();
    entries.push_back({kTrayShow, TrText("frmMain", "Korbalo anzeigen")});
    entries.push_back({kTrayAutoDetect, TrText("frmMain", "Automatisches Erfassen"), true, AutoDetectOn});
    entries.push_back({}); // separator
    trayMenuClips.clear();
    for (const TreeNodePtr& clip : RecentClips(activeContainer, kTrayClipCount)) {
        entries.push_back({kTrayFirstClip + static_cast<platform::UINT>(trayMenuClips.size()), clip->Text()});
        trayMenuClips.push_back(clip);
    }
    if (!trayMenuClips.empty())
        entries.push_back({});
    entries.push_back({kTrayExit, TrText("frmMain", "Beenden")});
    return entries;
}

void frmMain::TrayMenuChosen(platform::UINT command)
{
    if (Unloaded())
        return;
    if (command == kTrayShow) {
        ShowFromTray();
    } else if (command == kTrayAutoDetect) {
        SetAutoDetect(!AutoDetectOn);
    } else if (command == kTrayExit) {
        RunMenuCommand("mnuFileClose");
        // Qt ends the program when the last visible window closes; one hidden in the tray was not
        // visible, so the end is asked for here.
        if (Unloaded())
            QCoreApplication::quit();
    } else if (command >= kTrayFirstClip && command - kTrayFirstClip < trayMenuClips.size()) {
        // The clip may have gone while the menu was open; then nothing is put.
        const TreeNodePtr clip = trayMenuClips[command - kTrayFirstClip].lock();
        if (!clip || !clip->InTree() || !IsClipNode(clip))
            return;
        nodes.SetSelectedItem(clip);
        TreeNodeClick(clip);
        RestoreChosenClip(clip, trayMenuTarget);
    }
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
    return cSysTray1 && cSysTray1->IconAdded() && trayAreaAvailable();
}

bool (*frmMain::trayAreaAvailable)() = &QSystemTrayIcon::isSystemTrayAvailable;

void frmMain::RegisterHotkeyForWindow()
{
    RegisterActivationHotkey(Hwnd());
    RegisterQuickPickHotkey(Hwnd());
    ShowHotkeyClash();
}

void frmMain::ShowHotkeyClash()
{
    // The letters of both hotkeys that another program holds, told alike.
    std::string taken = gHotkeyTaken;
    if (!gQuickPickTaken.empty() && gQuickPickTaken != taken) taken += gQuickPickTaken;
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
    const QString message = QString::fromStdString(HotkeysTakenMessage(taken));
    lblHotkeyTaken->setText(QString::fromStdString(HotkeyCombinationNames(taken)) + Tr("frmMain", " belegt"));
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
            if (!self || self->reportedHotkeyClash != taken || self->Unloaded())
                return;
            if (gDebugMode)
                WriteProtocol("Hotkey: " + HotkeysTakenMessage(taken));
            platform::MessageBox(HotkeysTakenMessage(taken), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        },
        Qt::QueuedConnection);
}

void frmMain::UnregisterHotkeyForWindow()
{
    UnregisterActivationHotkey(Hwnd());
    UnregisterQuickPickHotkey(Hwnd());
}

void frmMain::cSysTray1_MouseDown(std::int16_t Button, std::int32_t)
{
    if (Button != kTrayLeftButton)
        return;
    if (gOptions.TrayQuickPick) {
        gPrevForeground = platform::GetForegroundWindow();
        ShowQuickPick();
    } else {
        ShowFromTray();
    }
}

void frmMain::ShowAtStart()
{
    // Without a notification area, or with the icon switched off, nothing could bring a hidden
    // window back but the hotkey.
    if (gStartInTray && gOptions.ShowInTray && TrayIconShown())
        return;
    show();
}

void frmMain::ShowFromTray()
{
    const platform::HWND window = Hwnd();
    gPrevForeground = platform::GetForegroundWindow();
    if (platform::IsIconic(window))
        platform::ShowWindow(window, platform::SW_RESTORE);
    if (!isVisible())
        platform::ShowWindow(window, platform::SW_SHOW);
    platform::SetForegroundWindow(window);
}
