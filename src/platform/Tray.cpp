#include "platform/Tray.h"

#include <algorithm>

#include "platform/Window.h"

namespace platform
{

namespace
{

struct TrayState {
    std::vector<TrayIconState> icons;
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

} // namespace platform
