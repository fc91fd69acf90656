#include "clipboard/ClipWindowProc.h"

#include "app/modMain.h"
#include "clipboard/modClipboard.h"
#include "options/ModHotKey.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/Window.h"

using namespace platform;

WNDPROC gOldWndProc = nullptr;
HWND gHookedWnd = 0;
HWND gViewerWnd = 0;
HWND gNextViewer = 0;

namespace {
ClipWindowHost* gHost = nullptr;
}

void SetClipWindowHost(ClipWindowHost* host)
{
    gHost = host;
}

void ClearHookState()
{
    gOldWndProc = nullptr;
    gHookedWnd = 0;
}

void HookWindow(HWND window)
{
    UnhookWindow();
    if (window == 0 || !IsWindow(window))
        return;
    const LONG_PTR previous = SetWindowLongPtr(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ClipWindowProc));
    auto* old = reinterpret_cast<WNDPROC>(previous);
    if (old == nullptr)
        return; // subclassing failed: nothing to restore later
    if (old == &ClipWindowProc) {
        // Hooked already without our record of it: passing messages on to ourselves would loop,
        // so they go to the session's default procedure.
        old = &DefWindowProc;
    }
    gOldWndProc = old;
    gHookedWnd = window;
}

void UnhookWindow()
{
    if (gOldWndProc != nullptr) {
        if (IsWindow(gHookedWnd))
            SetWindowLongPtr(gHookedWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gOldWndProc));
    }
    ClearHookState();
}

void ClearViewerState()
{
    gViewerWnd = 0;
    gNextViewer = 0;
}

void ConnectViewer(HWND window)
{
    HookWindow(window);
    DisconnectViewer();
    if (window == 0)
        return;
    // The platform sends the first WM_DRAWCLIPBOARD before it returns; gNextViewer is still 0
    // then, so that notification goes no further.
    gNextViewer = SetClipboardViewer(window);
    gViewerWnd = window;
}

void DisconnectViewer()
{
    if (gViewerWnd != 0)
        ChangeClipboardChain(gViewerWnd, gNextViewer);
    ClearViewerState();
}

void RestorePrevForeground()
{
    if (gPrevForeground != 0) {
        SetForegroundWindow(gPrevForeground);
        gPrevForeground = 0;
    }
}

LRESULT ClipWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RENDERFORMAT:
        RenderFormat(static_cast<UINT>(wParam));
        return 0;
    case WM_RENDERALLFORMATS:
        RenderAllFormats(gHost != nullptr ? gHost->MainWindowHandle() : window);
        return 0;
    case WM_DRAWCLIPBOARD: {
        const HWND mainWindow = gHost != nullptr ? gHost->MainWindowHandle() : window;
        if (AutoDetectOn && GetClipboardOwner() != mainWindow) {
            gPrevForeground = GetForegroundWindow();
            if (gHost != nullptr)
                gHost->UpdateClipBoard();
        }
        if (gNextViewer != 0)
            return SendMessage(gNextViewer, message, wParam, lParam);
        return 0;
    }
    case WM_CHANGECBCHAIN:
        if (static_cast<HWND>(wParam) == gNextViewer) {
            gNextViewer = static_cast<HWND>(lParam);
            return 0;
        }
        if (gNextViewer != 0)
            return SendMessage(gNextViewer, message, wParam, lParam);
        return 0;
    case WM_HOTKEY:
        gPrevForeground = GetForegroundWindow();
        if (gHost != nullptr && gQuickPickAtom != 0 && static_cast<std::int32_t>(wParam) == gQuickPickAtom)
            gHost->QuickPickPressed();
        else if (gHost != nullptr)
            gHost->HotkeyPressed();
        return 0;
    default:
        if (gOldWndProc != nullptr)
            return CallWindowProc(gOldWndProc, window, message, wParam, lParam);
        return DefWindowProc(window, message, wParam, lParam);
    }
}
