// The notification-area icon, in the shape of the shell's notification-icon call: add, modify and
// delete an icon of a window with an identifier, a picture, a tip and a callback message through
// which the desktop reports mouse events (WM_MOUSEMOVE … WM_RBUTTONDBLCLK in lParam, the
// identifier in wParam). The desktop half attaches the real icon; without one, the session keeps
// the icons in a table that tests read.
#pragma once

#include <functional>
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

// One entry of an icon's context menu; command 0 is a separator.
struct TrayMenuEntry {
    UINT command = 0;
    std::string text; // UTF-8, shown as it is (no mnemonics)
    bool checkable = false;
    bool checked = false;
    bool operator==(const TrayMenuEntry&) const = default;
};

// The entries are asked for each time the menu opens, so it shows the program's state of that
// moment; the chosen entry's command is handed back.
using TrayMenuSource = std::function<std::vector<TrayMenuEntry>()>;
using TrayMenuHandler = std::function<void(UINT command)>;

class TrayBackend {
public:
    virtual ~TrayBackend() = default;
    virtual void add(const TrayIconState& icon) = 0;
    virtual void modify(const TrayIconState& icon) = 0;
    virtual void remove(HWND window, UINT id) = 0;
    // The icon's menu came or went (see HasTrayMenu); only told for an icon that exists.
    virtual void menuChanged(HWND /*window*/, UINT /*id*/) {}
};

// Add fails for an icon that exists or a window that does not; modify and delete for an icon
// that does not exist. Only the fields named by uFlags are taken.
bool Shell_NotifyIcon(UINT action, const NOTIFYICONDATA& data);
void SetTrayBackend(TrayBackend* backend); // nullptr: the table alone

// The icons the shell has, in the order they were added.
std::vector<TrayIconState> TrayIcons();

// The context menu of the icon of window and id, kept apart from the icon so that it survives the
// icon's removal and return; an empty source takes it away.
void SetTrayMenu(HWND window, UINT id, TrayMenuSource source, TrayMenuHandler handler);
bool HasTrayMenu(HWND window, UINT id);
// What the menu shows when it opens now; none without a menu.
std::vector<TrayMenuEntry> TrayMenuEntries(HWND window, UINT id);
// The user chose the entry with that command; separators and unknown menus are ignored.
void ChooseTrayMenuEntry(HWND window, UINT id, UINT command);

// The text cut to at most maxCharacters characters of UTF-8, never inside a character.
std::string CutUtf8(const std::string& text, std::size_t maxCharacters);

} // namespace platform
