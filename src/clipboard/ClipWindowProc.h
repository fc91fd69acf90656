// The main window's part in the clipboard: its window procedure is replaced (subclassed) by
// ClipWindowProc, which serves render requests, follows the viewer chain, starts automatic
// captures and answers the activation hotkey; everything else goes to the replaced procedure.
#pragma once

#include "platform/Win32Types.h"

// What ClipWindowProc needs of the main window.
class ClipWindowHost {
public:
    virtual ~ClipWindowHost() = default;
    virtual void UpdateClipBoard() = 0; // a clipboard change another program made: capture it
    virtual void HotkeyPressed() = 0;   // bring the main window to the front
    virtual void QuickPickPressed() {}  // the quick pick's hotkey
    virtual platform::HWND MainWindowHandle() const = 0;
};

void SetClipWindowHost(ClipWindowHost* host); // nullptr when the main window goes

extern platform::WNDPROC gOldWndProc;
extern platform::HWND gHookedWnd;
extern platform::HWND gViewerWnd;
extern platform::HWND gNextViewer;

void ClearHookState();
void HookWindow(platform::HWND window);
void UnhookWindow();
void ClearViewerState();
void ConnectViewer(platform::HWND window);
void DisconnectViewer();
void RestorePrevForeground();
platform::LRESULT ClipWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
