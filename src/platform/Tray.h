// The notification-area icon, in the shape of the shell's notification-icon call: add, modify and
// delete an icon of a window with an identifier, a picture, a tip and a callback message through
// which the desktop reports mouse events (WM_MOUSEMOVE … WM_RBUTTONDBLCLK in lParam, the
// identifier in wParam). The desktop half attaches the real icon; without one, the session keeps
// the icons in a table that tests read.
#pragma once

#include <string>
#include <vector>

#include "platform/Win32Types.h"

namespace platform {

// Picture types of a picture object.
constexpr int PICTYPE_NONE = 0;
constexpr int PICTYPE_BITMAP = 1;
constexpr int PICTYPE_ICON = 3;

// A picture as the program handles it: its type and where its image comes from (a resource
// path of an SVG or PNG file).
struct Picture {
    int Type = PICTYPE_NONE;
    std::string Source;
    bool operator==(const Picture&) const = default;
};

constexpr UINT NIM_ADD = 0;
constexpr UINT NIM_MODIFY = 1;
constexpr UINT NIM_DELETE = 2;

constexpr UINT NIF_MESSAGE = 1;
constexpr UINT NIF_ICON = 2;
constexpr UINT NIF_TIP = 4;

constexpr UINT WM_MOUSEMOVE = 0x0200;     // 512
constexpr UINT WM_LBUTTONDOWN = 0x0201;   // 513
constexpr UINT WM_LBUTTONUP = 0x0202;     // 514
constexpr UINT WM_LBUTTONDBLCLK = 0x0203; // 515
constexpr UINT WM_RBUTTONDOWN = 0x0204;   // 516
constexpr UINT WM_RBUTTONUP = 0x0205;     // 517
constexpr UINT WM_RBUTTONDBLCLK = 0x0206; // 518
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;

constexpr std::size_t kTrayTipField = 64; // characters, the terminating zero included

struct NOTIFYICONDATA {
    UINT cbSize = 88;
    HWND hWnd = 0;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    Picture hIcon;
    std::string szTip; // UTF-8, at most kTrayTipField - 1 characters
};

// What the shell has of one icon.
struct TrayIconState {
    HWND window = 0;
    UINT id = 0;
    UINT callbackMessage = 0;
    Picture icon;
    std::string tip;
};

class TrayBackend {
public:
    virtual ~TrayBackend() = default;
    virtual void add(const TrayIconState& icon) = 0;
    virtual void modify(const TrayIconState& icon) = 0;
    virtual void remove(HWND window, UINT id) = 0;
};

// Add fails for an icon that exists or a window that does not; modify and delete for an icon
// that does not exist. Only the fields named by uFlags are taken.
bool Shell_NotifyIcon(UINT action, const NOTIFYICONDATA& data);
void SetTrayBackend(TrayBackend* backend); // nullptr: the table alone

// The icons the shell has, in the order they were added.
std::vector<TrayIconState> TrayIcons();

// The text cut to at most maxCharacters characters of UTF-8, never inside a character.
std::string CutUtf8(const std::string& text, std::size_t maxCharacters);

} // namespace platform
