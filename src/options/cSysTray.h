// The icon of a window in the notification area: three properties (InTray, TrayIcon, TrayTip)
// and four mouse events. The component has a session window of its own whose procedure,
// TrayWindowProc, receives the icon's callback message and turns it into the events.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Tray.h"
#include "platform/Win32Types.h"

// The callback message of the icon: the first user message plus 101.
inline constexpr platform::UINT kTrayCallbackMessage = platform::WM_USER + 101; // 1125

// Buttons of the events.
inline constexpr std::int16_t kTrayLeftButton = 1;
inline constexpr std::int16_t kTrayRightButton = 2;

class cSysTrayEvents {
public:
    virtual ~cSysTrayEvents() = default;
    virtual void MouseMove(std::int32_t /*Id*/) {}
    virtual void MouseDown(std::int16_t /*Button*/, std::int32_t /*Id*/) {}
    virtual void MouseUp(std::int16_t /*Button*/, std::int32_t /*Id*/) {}
    virtual void MouseDblClick(std::int16_t /*Button*/, std::int32_t /*Id*/) {}
};

class cSysTray {
public:
    // The component's own picture and tip, used until the owner sets its own.
    static platform::Picture DefaultIcon();
    static const char* const kDefaultTip;

    cSysTray();
    ~cSysTray(); // the icon leaves the notification area with the component
    cSysTray(const cSysTray&) = delete;
    cSysTray& operator=(const cSysTray&) = delete;

    void SetEvents(cSysTrayEvents* events) { this->events = events; }
    // The icon's context menu, whether the icon is in the tray or not; it goes with the component.
    void SetMenu(platform::TrayMenuSource source, platform::TrayMenuHandler handler);

    bool InTray() const { return inTray; }
    void SetInTray(bool value);
    const platform::Picture& TrayIcon() const { return trayIcon; }
    void SetTrayIcon(const platform::Picture& picture); // only icon pictures are taken
    const std::string& TrayTip() const { return trayTip; }
    void SetTrayTip(const std::string& text);

    bool IconAdded() const { return added; }
    bool PropertiesChanged() const { return propertiesChanged; } // for the form's persistence
    platform::HWND Hwnd() const { return window; }

    // One callback of the icon: mouseMessage is the desktop's mouse message, id the icon's.
    void Dispatch(platform::LPARAM mouseMessage, platform::WPARAM id);

private:
    friend platform::LRESULT TrayWindowProc(platform::HWND, platform::UINT, platform::WPARAM, platform::LPARAM);

    platform::NOTIFYICONDATA Record(platform::UINT flags) const;
    void AddTrayIcon();
    void DeleteTrayIcon();

    bool inTray = false;
    bool added = false;
    bool propertiesChanged = false;
    platform::Picture trayIcon;
    std::string trayTip;
    std::int32_t iconId = 0;
    platform::HWND window = 0;
    platform::WNDPROC oldWndProc = nullptr; // the procedure TrayWindowProc replaced, while added
    cSysTrayEvents* events = nullptr;
};

// The component window's procedure while the icon is in the tray.
platform::LRESULT TrayWindowProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
