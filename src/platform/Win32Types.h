// The Windows-shaped vocabulary of the platform layer: handles, messages and flags.
// Values match the originals so stored files and traces read the same.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

using UINT = std::uint32_t;
using HANDLE = std::uint32_t; // 0 is "no handle"
using HGLOBAL = HANDLE;
using HMETAFILE = HANDLE;
using HENHMETAFILE = HANDLE;
using HWND = std::uint32_t; // 0 is "no window"
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_RENDERFORMAT = 0x0305;     // wParam: format id
constexpr UINT WM_RENDERALLFORMATS = 0x0306;
constexpr UINT WM_DESTROYCLIPBOARD = 0x0307; // to the former owner when another empties the clipboard
constexpr UINT WM_DRAWCLIPBOARD = 0x0308;
constexpr UINT WM_CHANGECBCHAIN = 0x030D;    // wParam: leaving window, lParam: its successor
constexpr UINT WM_HOTKEY = 0x0312;
constexpr UINT WM_USER = 0x0400;

// Memory block flags.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Window long indices.
constexpr int GWL_WNDPROC = -4;
constexpr int GWLP_USERDATA = -21;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// SetWindowPos.
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_TOPMOST = 0xFFFFFFFFu;   // (HWND)-1
constexpr HWND HWND_NOTOPMOST = 0xFFFFFFFEu; // (HWND)-2
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOACTIVATE = 0x0010;

// Predefined clipboard formats used by name in the program.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_OEMTEXT = 7;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_ENHMETAFILE = 14;
constexpr UINT CF_LOCALE = 16;
constexpr UINT CF_FIRST_REGISTERED = 0xC000;

// GetClipboardFormatName: the program passes a buffer of this size and this limit.
constexpr int CLIPBOARD_NAME_BUFFER = 255;
constexpr int CLIPBOARD_NAME_LIMIT = 240;
// The longest registered name: what the clip file's signed 16-bit name length holds, so that
// every name the session knows can be stored and served back whole.
constexpr std::size_t CLIPBOARD_NAME_MAX = 32767;

} // namespace platform
