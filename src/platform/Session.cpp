#include "platform/Session.h"

namespace platform::detail
{

Session& session()
{
    static Session state;
    return state;
}

HANDLE NewHandle()
{
    Session& s = session();
    // The counter never restarts (not even for a new log-on), so a stale handle stays stale.
    do {
        s.lastHandle += 4;
    } while (s.lastHandle == 0 || s.objects.count(s.lastHandle) != 0 || s.windows.count(s.lastHandle) != 0);
    return s.lastHandle;
}

Object* FindObject(HANDLE handle, ObjectKind kind)
{
    auto& objects = session().objects;
    auto it = objects.find(handle);
    if (it == objects.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

Window* FindWindowState(HWND window)
{
    auto& windows = session().windows;
    auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

void ReleaseClipboardHold(HANDLE handle)
{
    auto& objects = session().objects;
    auto it = objects.find(handle);
    if (it == objects.end() || it->second.clipboardRefs <= 0) return;
    if (--it->second.clipboardRefs == 0) objects.erase(it);
}

} // namespace platform::detail
