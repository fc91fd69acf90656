#include "platform/qt/x11/X11Hotkey.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include "platform/Hotkey.h"
#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

namespace
{

constexpr std::uint32_t kNumLockKeysym = 0xff7f;

std::uint16_t XModifiers(UINT modifiers)
{
    std::uint16_t mask = 0;
    if (modifiers & MOD_ALT) mask |= XCB_MOD_MASK_1;
    if (modifiers & MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
    return mask;
}

// Letters and digits: the keysym of a virtual key is its lower-case character.
std::uint32_t KeysymOf(UINT virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z') return virtualKey - 'A' + 'a';
    if (virtualKey >= '0' && virtualKey <= '9') return virtualKey;
    return 0;
}

} // namespace

X11Hotkey::X11Hotkey()
{
    if (!X11Connection()) return;
    active = true;
    xkbEvent = xkbFirstEvent();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Hotkey::~X11Hotkey()
{
    if (!active) return;
    for (const Grab& grab : grabs)
        ungrab(grab);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::vector<std::uint8_t> X11Hotkey::keycodesOf(UINT virtualKey) const
{
    std::vector<std::uint8_t> keycodes;
    const std::uint32_t keysym = KeysymOf(virtualKey);
    xcb_key_symbols_t* symbols = keysym ? xcb_key_symbols_alloc(X11Connection()) : nullptr;
    if (!symbols) return keycodes;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
        for (xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code)
            if (std::find(keycodes.begin(), keycodes.end(), *code) == keycodes.end()) keycodes.push_back(*code);
        std::free(codes);
    }
    xcb_key_symbols_free(symbols);
    return keycodes;
}

std::uint16_t X11Hotkey::numLockMask() const
{
    xcb_connection_t* connection = X11Connection();
    std::uint16_t mask = 0;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection);
    xcb_keycode_t* numLock = symbols ? xcb_key_symbols_get_keycode(symbols, kNumLockKeysym) : nullptr;
    xcb_get_modifier_mapping_reply_t* mapping =
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr);
    if (numLock && mapping) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping);
        const int perModifier = mapping->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8 && !mask; ++modifier)
            for (int i = 0; i < perModifier; ++i)
                for (xcb_keycode_t* n = numLock; *n != XCB_NO_SYMBOL; ++n)
                    if (codes[modifier * perModifier + i] == *n) mask = static_cast<std::uint16_t>(1u << modifier);
    }
    std::free(mapping);
    std::free(numLock);
    if (symbols) xcb_key_symbols_free(symbols);
    return mask ? mask : static_cast<std::uint16_t>(XCB_MOD_MASK_2); // where no key is mapped, Num Lock is Mod2 by convention
}

bool X11Hotkey::grab(UINT modifiers, UINT virtualKey)
{
    if (!active) return true; // nothing to take on a desktop without X11
    return grabOnX(modifiers, virtualKey);
}

bool X11Hotkey::grabOnX(UINT modifiers, UINT virtualKey)
{
    Grab grab;
    grab.modifiers = modifiers;
    grab.virtualKey = virtualKey;
    grab.xModifiers = XModifiers(modifiers);
    grab.keycodes = keycodesOf(virtualKey);
    if (grab.keycodes.empty()) return false;

    xcb_connection_t* connection = X11Connection();
    const std::uint16_t numLock = numLockMask();
    const std::uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, numLock, static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)};
    bool taken = true;
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint8_t keycode : grab.keycodes)
        for (const std::uint16_t lock : locks)
            cookies.push_back(xcb_grab_key_checked(connection, 1, X11RootWindow(), grab.xModifiers | lock, keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    for (const xcb_void_cookie_t cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection, cookie)) {
            taken = false; // BadAccess: another client holds the combination
            std::free(error);
        }
    }
    if (!taken) {
        ungrab(grab);
        return false;
    }
    grabs.push_back(std::move(grab));
    return true;
}

void X11Hotkey::ungrab(const Grab& grab)
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const std::uint16_t numLock = numLockMask();
    const std::uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, numLock, static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | numLock)};
    for (const std::uint8_t keycode : grab.keycodes)
        for (const std::uint16_t lock : locks)
            xcb_ungrab_key(connection, keycode, X11RootWindow(), grab.xModifiers | lock);
    xcb_flush(connection);
}

bool X11Hotkey::release(UINT modifiers, UINT virtualKey)
{
    const auto found = std::find_if(grabs.begin(), grabs.end(), [&](const Grab& g) {
        return g.modifiers == modifiers && g.virtualKey == virtualKey;
    });
    if (found == grabs.end()) return false;
    ungrab(*found);
    grabs.erase(found);
    return true;
}

std::uint8_t X11Hotkey::xkbFirstEvent() const
{
    xcb_connection_t* connection = X11Connection();
    const char name[] = "XKEYBOARD";
    xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(connection, xcb_query_extension(connection, sizeof name - 1, name), nullptr);
    const std::uint8_t first = reply && reply->present ? reply->first_event : 0;
    std::free(reply);
    return first;
}

bool X11Hotkey::mappingChanged(const void* message) const
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) return static_cast<const xcb_mapping_notify_event_t*>(message)->request != XCB_MAPPING_POINTER;
    // Clients that speak XKB (Qt does) are told of a new keymap by XKB events instead: a new
    // keyboard (another device or keymap) or a changed map. Their kind is the second byte.
    constexpr std::uint8_t kNewKeyboardNotify = 0;
    constexpr std::uint8_t kMapNotify = 1;
    const auto kind = reinterpret_cast<const std::uint8_t*>(event)[1];
    return xkbEvent != 0 && type == xkbEvent && (kind == kNewKeyboardNotify || kind == kMapNotify);
}

void X11Hotkey::grabAgain()
{
    // The same letters may sit on other keys now: each combination is taken with its new codes.
    std::vector<Grab> previous = std::move(grabs);
    grabs.clear();
    for (const Grab& old : previous)
        ungrab(old);
    for (const Grab& old : previous)
        grabOnX(old.modifiers, old.virtualKey);
}

bool X11Hotkey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || grabs.empty()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (mappingChanged(message)) {
        grabAgain();
        return false; // Qt follows the new keymap too
    }
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->event != X11RootWindow()) return false;
    const std::uint16_t relevant = XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
    for (const Grab& grab : grabs) {
        if ((press->state & relevant) != grab.xModifiers) continue;
        if (std::find(grab.keycodes.begin(), grab.keycodes.end(), press->detail) == grab.keycodes.end()) continue;
        // Copied: the window's answer may register the hotkey anew and change the list.
        const UINT modifiers = grab.modifiers;
        const UINT key = grab.virtualKey;
        NoteActiveDesktopWindow();
        PressHotKey(modifiers, key);
        return true;
    }
    return false;
}

} // namespace platform
