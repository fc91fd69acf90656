#include "platform/qt/x11/X11Paste.h"

#include <X11/keysym.h>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

namespace
{

// The window manager answers an activation within a few event rounds; a target that is not
// back after two seconds (gone, or refused by the manager) gets no keys typed into another one.
constexpr int kPollMilliseconds = 10;
constexpr int kPollTries = 200;

bool XTestPresent(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_test_id);
    return extension && extension->present;
}

// WM_CLASS: the instance name and the class name, each ended by a zero.
std::pair<std::string, std::string> WindowClass(xcb_connection_t* connection, std::uint32_t window)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr);
    std::pair<std::string, std::string> names;
    if (reply && reply->format == 8) {
        const char* value = static_cast<const char*>(xcb_get_property_value(reply));
        const std::string all(value, static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        const std::size_t zero = all.find('\0');
        names.first = all.substr(0, zero);
        if (zero != std::string::npos) {
            const std::string rest = all.substr(zero + 1);
            names.second = rest.substr(0, rest.find('\0'));
        }
    }
    std::free(reply);
    return names;
}

} // namespace

X11Paste::X11Paste()
{
    xcb_connection_t* connection = X11Connection();
    active = connection && XTestPresent(connection);
    poll.setInterval(kPollMilliseconds);
    connect(&poll, &QTimer::timeout, this, [this] { waitForFocus(); });
    if (active) SetPasteBackend(this);
}

X11Paste::~X11Paste()
{
    if (active) SetPasteBackend(nullptr);
}

bool X11Paste::paste(const PasteRequest& request)
{
    const std::uint32_t window = X11WindowOfHandle(request.target);
    if (!active || window == 0) return false;
    target = window;
    pending = request;
    triesLeft = kPollTries;
    if (X11ActiveWindow() != window) ActivateX11Window(window);
    // Asked from the event loop even when the window is in front already: a popup of ours may
    // still hold the keyboard until its hiding has reached the server.
    poll.start();
    return true;
}

void X11Paste::waitForFocus()
{
    if (X11ActiveWindow() != target) {
        if (--triesLeft <= 0) poll.stop();
        return;
    }
    poll.stop();
    const auto [instance, klass] = WindowClass(X11Connection(), target);
    pressKeys(PasteKeyFor(pending, instance, klass));
}

void X11Paste::pressKeys(PasteKey key)
{
    xcb_connection_t* connection = X11Connection();
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    if (!symbols) return;
    const xcb_keysym_t modifier = key == PasteKey::ShiftInsert ? XK_Shift_L : XK_Control_L;
    const xcb_keysym_t letter = key == PasteKey::ShiftInsert ? XK_Insert : XK_v;
    xcb_keycode_t* modifierCodes = xcb_key_symbols_get_keycode(symbols, modifier);
    xcb_keycode_t* letterCodes = xcb_key_symbols_get_keycode(symbols, letter);
    if (modifierCodes && letterCodes && modifierCodes[0] != XCB_NO_SYMBOL && letterCodes[0] != XCB_NO_SYMBOL) {
        const xcb_window_t root = X11RootWindow();
        const auto fake = [&](std::uint8_t type, xcb_keycode_t code) {
            xcb_test_fake_input(connection, type, code, XCB_CURRENT_TIME, root, 0, 0, 0);
        };
        fake(XCB_KEY_PRESS, modifierCodes[0]);
        fake(XCB_KEY_PRESS, letterCodes[0]);
        fake(XCB_KEY_RELEASE, letterCodes[0]);
        fake(XCB_KEY_RELEASE, modifierCodes[0]);
        xcb_flush(connection);
    }
    std::free(modifierCodes);
    std::free(letterCodes);
    xcb_key_symbols_free(symbols);
}

} // namespace platform
