// Windows of the session: handles, titles, window procedures that can be replaced
// (subclassing) and messages sent to them. A window of the desktop (a Qt top-level window)
// attaches a WindowBackend so that showing, raising and z-order act on the real window.
#pragma once

#include <string>

#include "platform/Win32Types.h"

namespace platform {

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual bool isIconic() const = 0;
    virtual bool showWindow(int command) = 0; // SW_…
    virtual bool setTopMost(bool onTop) = 0;
    virtual bool activate() = 0;              // bring to the foreground
    virtual void titleChanged(const std::string& title) = 0;
};

// The default procedure: answers 0 and does nothing.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

HWND CreateWindow(const std::string& title, WNDPROC procedure = DefWindowProc);
bool DestroyWindow(HWND window); // the clipboard owner gets WM_RENDERALLFORMATS first, then WM_DESTROY
bool IsWindow(HWND window);
void AttachWindowBackend(HWND window, WindowBackend* backend); // nullptr detaches

LONG_PTR GetWindowLongPtr(HWND window, int index); // GWL_WNDPROC, GWLP_USERDATA
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value); // returns the former value
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

std::string GetWindowText(HWND window);
bool SetWindowText(HWND window, const std::string& title);
HWND FindWindow(const std::string& title); // a top-level window with exactly this caption, or 0

HWND GetForegroundWindow();
bool SetForegroundWindow(HWND window);
void NoteForegroundWindow(HWND window); // the desktop reports which window is in front
bool SetActiveWindow(HWND window);
bool IsIconic(HWND window);
bool IsWindowVisible(HWND window); // false after SW_HIDE, true again after any showing command
bool ShowWindow(HWND window, int command);
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
bool IsTopMost(HWND window);

} // namespace platform
