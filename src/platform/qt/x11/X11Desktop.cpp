#include "platform/qt/x11/X11Desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <xcb/xcb.h>
// Last: Xlib's macros (None, Bool, Status, …) would clash with names in the headers above.
#include <X11/Xlib.h>

#include "platform/Window.h"

namespace platform
{

namespace
{

// A window of another application, as the session sees it: activating it asks the window
// manager to bring the X window back.
class ForeignWindowBackend final : public WindowBackend
{
public:
    explicit ForeignWindowBackend(std::uint32_t window) : window(window) {}
    bool isIconic() const override { return false; }
    bool showWindow(int command) override
    {
        // Showing another program's window normally is activating it; hiding or minimising it is
        // not ours to do.
        if (command == SW_SHOWNORMAL || command == SW_RESTORE || command == SW_SHOW) return ActivateX11Window(window);
        return false;
    }
    bool setTopMost(bool) override { return false; }
    bool activate() override { return ActivateX11Window(window); }
    void titleChanged(const std::string&) override {}

private:
    std::uint32_t window;
};

struct Foreign {
    HWND handle = 0;
    std::unique_ptr<ForeignWindowBackend> backend;
};

std::map<std::uint32_t, Foreign>& foreignWindows()
{
    static auto* windows = new std::map<std::uint32_t, Foreign>; // lives as long as the process
    return *windows;
}

OwnWindowHandle gOwnHandle = nullptr;

QWidget* OwnWidget(std::uint32_t window)
{
    if (!window) return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->internalWinId() == window) return widget;
    return nullptr;
}

HWND ForeignHandle(std::uint32_t window)
{
    auto& windows = foreignWindows();
    auto found = windows.find(window);
    if (found != windows.end() && IsWindow(found->second.handle)) return found->second.handle;
    Foreign entry;
    char title[48];
    std::snprintf(title, sizeof title, "X-Fenster 0x%08x", window);
    entry.handle = CreateWindow(title);
    entry.backend = std::make_unique<ForeignWindowBackend>(window);
    AttachWindowBackend(entry.handle, entry.backend.get());
    const HWND handle = entry.handle;
    windows[window] = std::move(entry);
    return handle;
}

std::uint32_t ActiveWindow()
{
    xcb_connection_t* connection = X11Connection();
    const std::uint32_t atom = X11Atom("_NET_ACTIVE_WINDOW");
    if (!connection || !atom) return 0;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, X11RootWindow(), atom, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply) return 0;
    std::uint32_t window = 0;
    if (reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        window = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return window;
}

} // namespace

xcb_connection_t* X11Connection()
{
    auto* application = qApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return application ? application->connection() : nullptr;
}

std::string X11DisplayName()
{
    auto* application = qApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = application ? application->display() : nullptr;
    return display ? DisplayString(display) : "";
}

std::uint32_t X11RootWindow()
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) return 0;
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : 0;
}

std::uint32_t X11Atom(const char* name)
{
    static std::map<std::string, std::uint32_t> atoms;
    xcb_connection_t* connection = X11Connection();
    if (!connection) return 0;
    if (const auto found = atoms.find(name); found != atoms.end()) return found->second;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply) return 0;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    atoms[name] = atom;
    return atom;
}

HWND NoteActiveDesktopWindow()
{
    if (!X11Connection()) return GetForegroundWindow();
    const std::uint32_t window = ActiveWindow();
    HWND handle = 0;
    if (QWidget* own = OwnWidget(window))
        handle = gOwnHandle ? gOwnHandle(own) : 0;
    else if (window != 0)
        handle = ForeignHandle(window);
    NoteForegroundWindow(handle);
    return handle;
}

void SetOwnWindowHandle(OwnWindowHandle handleOf)
{
    gOwnHandle = handleOf;
}

bool ActivateX11Window(std::uint32_t window)
{
    xcb_connection_t* connection = X11Connection();
    const std::uint32_t atom = X11Atom("_NET_ACTIVE_WINDOW");
    if (!connection || !atom || !window) return false;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom;
    event.data.data32[0] = 2; // source indication: a pager, i.e. the user asked for it
    event.data.data32[1] = XCB_CURRENT_TIME;
    event.data.data32[2] = 0;
    xcb_send_event(connection, 0, X11RootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

std::uint32_t X11ActiveWindow()
{
    return ActiveWindow();
}

std::uint32_t X11WindowOfHandle(HWND handle)
{
    if (handle == 0) return 0;
    for (const auto& [window, entry] : foreignWindows())
        if (entry.handle == handle && IsWindow(handle)) return window;
    return 0;
}

bool ActivateWidgetOnDesktop(QWidget* widget)
{
    if (!widget || !widget->isWindow() || !widget->isVisible() || !X11Connection()) return false;
    return ActivateX11Window(static_cast<std::uint32_t>(widget->winId()));
}

} // namespace platform
