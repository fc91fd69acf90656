#include "options/cSysTray.h"

#include <utility>

#include "platform/Window.h"

using namespace platform;

const char* const cSysTray::kDefaultTip = "Korbalo";

Picture cSysTray::DefaultIcon()
{
    return Picture{PICTYPE_ICON, ":/icons/korbalo.svg"};
}

cSysTray::cSysTray() : trayIcon(DefaultIcon()), trayTip(kDefaultTip)
{
    window = CreateWindow("cSysTray");
}

cSysTray::~cSysTray()
{
    SetTrayMenu(window, static_cast<UINT>(iconId), {}, {});
    if (inTray) SetInTray(false);
    if (window) DestroyWindow(window);
}

void cSysTray::SetMenu(TrayMenuSource source, TrayMenuHandler handler)
{
    SetTrayMenu(window, static_cast<UINT>(iconId), std::move(source), std::move(handler));
}

NOTIFYICONDATA cSysTray::Record(UINT flags) const
{
    NOTIFYICONDATA record;
    record.hWnd = window;
    record.uID = static_cast<UINT>(iconId);
    record.uFlags = flags;
    record.uCallbackMessage = kTrayCallbackMessage;
    record.hIcon = trayIcon;
    record.szTip = CutUtf8(trayTip, kTrayTipField - 1);
    return record;
}

void cSysTray::AddTrayIcon()
{
    UINT flags = NIF_MESSAGE;
    if (trayIcon.Type == PICTYPE_ICON) flags |= NIF_ICON;
    if (!trayTip.empty()) flags |= NIF_TIP;
    Shell_NotifyIcon(NIM_ADD, Record(flags)); // the shell's answer is not looked at
    added = true;
}

void cSysTray::DeleteTrayIcon()
{
    NOTIFYICONDATA record;
    record.hWnd = window;
    record.uID = static_cast<UINT>(iconId);
    Shell_NotifyIcon(NIM_DELETE, record);
}

void cSysTray::SetInTray(bool value)
{
    if (value == inTray) return;
    if (value) {
        const LONG_PTR former =
            SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&TrayWindowProc));
        oldWndProc = reinterpret_cast<WNDPROC>(former);
        SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        AddTrayIcon();
    } else if (added) {
        DeleteTrayIcon();
        if (oldWndProc) SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(oldWndProc));
        SetWindowLongPtr(window, GWLP_USERDATA, 0);
        oldWndProc = nullptr;
        added = false;
    }
    inTray = value;
    propertiesChanged = true;
}

void cSysTray::SetTrayIcon(const Picture& picture)
{
    if (picture.Type != PICTYPE_ICON) return;
    trayIcon = picture;
    if (added) Shell_NotifyIcon(NIM_MODIFY, Record(NIF_ICON));
    propertiesChanged = true;
}

void cSysTray::SetTrayTip(const std::string& text)
{
    trayTip = text;
    if (added) Shell_NotifyIcon(NIM_MODIFY, Record(NIF_TIP));
    propertiesChanged = true;
}

void cSysTray::Dispatch(LPARAM mouseMessage, WPARAM id)
{
    if (!events) return;
    const auto iconIdentifier = static_cast<std::int32_t>(id);
    switch (mouseMessage) {
    case WM_MOUSEMOVE:
        events->MouseMove(iconIdentifier);
        break;
    case WM_LBUTTONDOWN:
        events->MouseDown(kTrayLeftButton, iconIdentifier);
        break;
    case WM_LBUTTONUP:
        events->MouseUp(kTrayLeftButton, iconIdentifier);
        break;
    case WM_LBUTTONDBLCLK:
        events->MouseDblClick(kTrayLeftButton, iconIdentifier);
        break;
    case WM_RBUTTONDOWN:
        events->MouseDown(kTrayRightButton, iconIdentifier);
        break;
    case WM_RBUTTONUP:
        events->MouseUp(kTrayRightButton, iconIdentifier);
        break;
    case WM_RBUTTONDBLCLK:
        events->MouseDblClick(kTrayRightButton, iconIdentifier);
        break;
    default:
        break;
    }
}

LRESULT TrayWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* component = reinterpret_cast<cSysTray*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (!component) return DefWindowProc(window, message, wParam, lParam);
    // The procedure to pass on to is taken before the events run: they may take the icon away.
    const WNDPROC previous = component->oldWndProc;
    if (message == kTrayCallbackMessage) component->Dispatch(lParam, wParam);
    return previous ? CallWindowProc(previous, window, message, wParam, lParam)
                    : DefWindowProc(window, message, wParam, lParam);
}
