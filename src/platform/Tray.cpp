#include "platform/Tray.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/Window.h"

namespace platform
{

namespace
{

struct TrayMenu {
    TrayMenuSource source;
    TrayMenuHandler handler;
};

struct TrayState {
    std::vector<TrayIconState> icons;
    std::map<std::pair<HWND, UINT>, TrayMenu> menus;
    TrayBackend* backend = nullptr;
};

TrayState& tray()
{
    static TrayState state;
    return state;
}

std::vector<TrayIconState>::iterator FindIcon(HWND window, UINT id)
{
    auto& icons = tray().icons;
    return std::find_if(icons.begin(), icons.end(),
                        [&](const TrayIconState& icon) { return icon.window == window && icon.id == id; });
}

void TakeFields(TrayIconState& icon, const NOTIFYICONDATA& data)
{
    if (data.uFlags & NIF_MESSAGE) icon.callbackMessage = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON) icon.icon = data.hIcon;
    if (data.uFlags & NIF_TIP) icon.tip = CutUtf8(data.szTip, kTrayTipField - 1);
}

} // namespace

std::string CutUtf8(const std::string& text, std::size_t maxCharacters)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue; // inside a character
        if (characters == maxCharacters) return text.substr(0, i);
        ++characters;
    }
    return text;
}

bool Shell_NotifyIcon(UINT action, const NOTIFYICONDATA& data)
{
    TrayState& state = tray();
    auto found = FindIcon(data.hWnd, data.uID);
    switch (action) {
    case NIM_ADD: {
        if (found != state.icons.end() || !IsWindow(data.hWnd)) return false;
        TrayIconState icon;
        icon.window = data.hWnd;
        icon.id = data.uID;
        TakeFields(icon, data);
        state.icons.push_back(icon);
        if (state.backend) state.backend->add(icon);
        return true;
    }
    case NIM_MODIFY:
        if (found == state.icons.end()) return false;
        TakeFields(*found, data);
        if (state.backend) state.backend->modify(*found);
        return true;
    case NIM_DELETE:
        if (found == state.icons.end()) return false;
        state.icons.erase(found);
        if (state.backend) state.backend->remove(data.hWnd, data.uID);
        return true;
    default:
        return false;
    }
}

void SetTrayBackend(TrayBackend* backend)
{
    tray().backend = backend;
}

std::vector<TrayIconState> TrayIcons()
{
    return tray().icons;
}

void SetTrayMenu(HWND window, UINT id, TrayMenuSource source, TrayMenuHandler handler)
{
    TrayState& state = tray();
    if (source)
        state.menus[{window, id}] = TrayMenu{std::move(source), std::move(handler)};
    else
        state.menus.erase({window, id});
    if (state.backend && FindIcon(window, id) != state.icons.end()) state.backend->menuChanged(window, id);
}

bool HasTrayMenu(HWND window, UINT id)
{
    return tray().menus.count({window, id}) != 0;
}

std::vector<TrayMenuEntry> TrayMenuEntries(HWND window, UINT id)
{
    const auto found = tray().menus.find({window, id});
    if (found == tray().menus.end()) return {};
    // A copy: the source may set another menu while it runs.
    const TrayMenuSource source = found->second.source;
    return source();
}

void ChooseTrayMenuEntry(HWND window, UINT id, UINT command)
{
    const auto found = tray().menus.find({window, id});
    if (command == 0 || found == tray().menus.end() || !found->second.handler) return;
    // A copy: the command may end the program and take the menu with it.
    const TrayMenuHandler handler = found->second.handler;
    handler(command);
}

} // namespace platform
