#include "platform/Window.h"

#include "platform/Session.h"

namespace platform
{

using detail::FindWindowState;
using detail::session;

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

HWND CreateWindow(const std::string& title, WNDPROC procedure)
{
    detail::Window window;
    window.title = title;
    window.procedure = procedure ? procedure : DefWindowProc;
    HWND handle = detail::NewHandle();
    session().windows.emplace(handle, std::move(window));
    return handle;
}

bool DestroyWindow(HWND window)
{
    detail::Window* state = FindWindowState(window);
    if (!state || state->destroying) return false;
    state->destroying = true;

    // The window stays valid until WM_DESTROY has been handled, as on Windows: it may still open
    // the clipboard to render what it owes.
    detail::ClipboardWindowLeaving(window);
    SendMessage(window, WM_DESTROY, 0, 0);

    detail::Session& s = session();
    if (s.foreground == window) s.foreground = 0;
    s.windows.erase(window);
    return true;
}

bool IsWindow(HWND window)
{
    return FindWindowState(window) != nullptr;
}

void AttachWindowBackend(HWND window, WindowBackend* backend)
{
    if (detail::Window* state = FindWindowState(window)) state->backend = backend;
}

LONG_PTR GetWindowLongPtr(HWND window, int index)
{
    const detail::Window* state = FindWindowState(window);
    if (!state) return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(state->procedure);
    case GWLP_USERDATA:
        return state->userData;
    default:
        return 0;
    }
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value)
{
    detail::Window* state = FindWindowState(window);
    if (!state) return 0;
    switch (index) {
    case GWL_WNDPROC: {
        // A window without a procedure could not answer any message; refuse rather than crash later.
        if (value == 0) return 0;
        const auto former = reinterpret_cast<LONG_PTR>(state->procedure);
        state->procedure = reinterpret_cast<WNDPROC>(value);
        return former;
    }
    case GWLP_USERDATA: {
        const LONG_PTR former = state->userData;
        state->userData = value;
        return former;
    }
    default:
        return 0;
    }
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const detail::Window* state = FindWindowState(window);
    if (!state) return 0;
    // Copied before the call: the procedure may create or destroy windows, itself included.
    const WNDPROC procedure = state->procedure;
    return procedure(window, message, wParam, lParam);
}

std::string GetWindowText(HWND window)
{
    const detail::Window* state = FindWindowState(window);
    return state ? state->title : std::string();
}

bool SetWindowText(HWND window, const std::string& title)
{
    detail::Window* state = FindWindowState(window);
    if (!state) return false;
    state->title = title;
    if (state->backend) state->backend->titleChanged(title);
    return true;
}

HWND FindWindow(const std::string& title)
{
    for (const auto& [handle, state] : session().windows) {
        if (state.title == title) return handle;
    }
    return 0;
}

HWND GetForegroundWindow()
{
    return session().foreground;
}

bool SetForegroundWindow(HWND window)
{
    detail::Window* state = FindWindowState(window);
    if (!state) return false;
    if (state->backend && !state->backend->activate()) return false;
    session().foreground = window;
    return true;
}

void NoteForegroundWindow(HWND window)
{
    session().foreground = window;
}

bool SetActiveWindow(HWND window)
{
    // One window per program is active here, and it is the one in front.
    return SetForegroundWindow(window);
}

bool IsIconic(HWND window)
{
    const detail::Window* state = FindWindowState(window);
    if (!state) return false;
    return state->backend ? state->backend->isIconic() : state->iconic;
}

bool IsWindowVisible(HWND window)
{
    const detail::Window* state = FindWindowState(window);
    return state && !state->hidden;
}

bool ShowWindow(HWND window, int command)
{
    detail::Window* state = FindWindowState(window);
    if (!state) return false;
    if (state->backend && !state->backend->showWindow(command)) return false;
    switch (command) {
    case SW_HIDE:
        state->hidden = true;
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        state->iconic = true;
        state->hidden = false;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOW:
    case SW_MAXIMIZE:
        state->iconic = false;
        state->hidden = false;
        break;
    default:
        break;
    }
    return true;
}

bool SetWindowPos(HWND window, HWND insertAfter, int, int, int, int, UINT)
{
    detail::Window* state = FindWindowState(window);
    if (!state) return false;
    if (insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST)
        return true; // position and size belong to the desktop; only the z-band is modelled
    const bool onTop = insertAfter == HWND_TOPMOST;
    if (state->backend && !state->backend->setTopMost(onTop)) return false;
    state->topMost = onTop;
    return true;
}

bool IsTopMost(HWND window)
{
    const detail::Window* state = FindWindowState(window);
    return state && state->topMost;
}

} // namespace platform
