// Windows that play other programs in tests of the session model: each records the messages it
// receives and answers through a handler the test gives it.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"

namespace session_test
{

struct Received {
    platform::UINT message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
};

class ScriptedWindow
{
public:
    using Handler = std::function<platform::LRESULT(platform::UINT, platform::WPARAM, platform::LPARAM)>;

    explicit ScriptedWindow(const std::string& title, Handler handler = nullptr) : onMessage(std::move(handler))
    {
        hwnd = platform::CreateWindow(title, &ScriptedWindow::Procedure);
        platform::SetWindowLongPtr(hwnd, platform::GWLP_USERDATA, reinterpret_cast<platform::LONG_PTR>(this));
    }
    ~ScriptedWindow()
    {
        if (platform::IsWindow(hwnd)) platform::SetWindowLongPtr(hwnd, platform::GWLP_USERDATA, 0);
    }
    ScriptedWindow(const ScriptedWindow&) = delete;
    ScriptedWindow& operator=(const ScriptedWindow&) = delete;

    int count(platform::UINT message) const
    {
        int n = 0;
        for (const Received& r : received)
            n += r.message == message ? 1 : 0;
        return n;
    }

    platform::HWND hwnd = 0;
    std::vector<Received> received;
    Handler onMessage;

private:
    static platform::LRESULT Procedure(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam)
    {
        auto* self = reinterpret_cast<ScriptedWindow*>(platform::GetWindowLongPtr(window, platform::GWLP_USERDATA));
        if (!self) return 0;
        self->received.push_back({message, wParam, lParam});
        return self->onMessage ? self->onMessage(message, wParam, lParam) : 0;
    }
};

// A movable block holding the text and its terminating zero, the way text goes on the clipboard.
inline platform::HGLOBAL TextBlock(const std::string& text)
{
    platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, text.size() + 1);
    auto* bytes = static_cast<char*>(platform::GlobalLock(block));
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    platform::GlobalUnlock(block);
    return block;
}

inline std::string BlockText(platform::HGLOBAL block)
{
    const std::size_t size = platform::GlobalSize(block);
    auto* bytes = static_cast<const char*>(platform::GlobalLock(block));
    if (!bytes) return "<no block>";
    std::string text(bytes, strnlen(bytes, size));
    platform::GlobalUnlock(block);
    return text;
}

// The formats on the clipboard in enumeration order; the caller holds the clipboard open.
inline std::vector<platform::UINT> EnumeratedFormats()
{
    std::vector<platform::UINT> formats;
    for (platform::UINT id = platform::EnumClipboardFormats(0); id != 0; id = platform::EnumClipboardFormats(id)) {
        formats.push_back(id);
        if (formats.size() > 1000) break; // a cycle in the enumeration
    }
    return formats;
}

} // namespace session_test
