#include "platform/Clipboard.h"

#include <algorithm>
#include <cstring>

#include "platform/Memory.h"
#include "platform/Metafile.h"
#include "platform/Session.h"
#include "platform/Window.h"

namespace platform
{

using detail::ClipboardEntry;
using detail::session;

namespace
{

// Registered ids end at 0xFFFF; each log-on starts its ids in another band of this width.
constexpr UINT kLogonBand = 0x0800;
constexpr unsigned kLogonBands = (0x10000 - CF_FIRST_REGISTERED) / kLogonBand;

// Format names compare without regard to case, as on Windows: ASCII and the Latin-1 letters
// (the ones German names use) in their UTF-8 form.
std::string FoldName(const std::string& name)
{
    std::string folded = name;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        auto c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < folded.size()) {
            auto next = static_cast<unsigned char>(folded[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) folded[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return folded;
}

std::vector<ClipboardEntry>::iterator FindEntry(UINT format)
{
    auto& entries = session().entries;
    return std::find_if(entries.begin(), entries.end(),
                        [format](const ClipboardEntry& e) { return e.format == format; });
}

void TakeHold(HANDLE handle)
{
    auto& objects = session().objects;
    auto it = objects.find(handle);
    if (it != objects.end()) ++it->second.clipboardRefs;
}

// The metafile a CF_METAFILEPICT block names (mapping mode, width, height, handle) goes with it.
HANDLE InnerMetaFile(UINT format, HANDLE data)
{
    if (format != CF_METAFILEPICT || GlobalSize(data) < 16) return 0;
    const detail::Object* block = detail::FindObject(data, detail::ObjectKind::MemoryBlock);
    std::uint32_t inner = 0;
    std::memcpy(&inner, block->bytes.data() + 12, sizeof inner);
    return IsMetaFile(inner) ? inner : 0;
}

void ReleaseEntryData(const ClipboardEntry& entry)
{
    if (entry.data != 0) detail::ReleaseClipboardHold(entry.data);
    if (entry.innerMetaFile != 0) detail::ReleaseClipboardHold(entry.innerMetaFile);
}

void NotifyChange(HWND owner)
{
    detail::Session& s = session();
    if (s.viewerHead != 0) SendMessage(s.viewerHead, WM_DRAWCLIPBOARD, 0, 0);
    // Copied: the hook may replace itself.
    const ClipboardChangeHook hook = s.changeHook;
    if (hook) hook(owner);
}

} // namespace

bool OpenClipboard(HWND window)
{
    detail::Session& s = session();
    if (window != 0 && !IsWindow(window)) return false;
    if (s.open) return s.opener == window;
    s.open = true;
    s.opener = window;
    s.changed = false;
    return true;
}

bool CloseClipboard()
{
    detail::Session& s = session();
    if (!s.open) return false;
    const bool changed = s.changed;
    s.open = false;
    s.opener = 0;
    s.changed = false;
    s.announcedReads.reset();
    if (changed) ++s.sequence;
    // Closed before anyone is told, so that a viewer can open the clipboard to look.
    if (changed) NotifyChange(s.owner);
    // Copied: the hook may replace itself.
    if (const ClipboardClosedHook hook = s.closedHook) hook();
    return true;
}

bool EmptyClipboard()
{
    detail::Session& s = session();
    if (!s.open) return false;
    const HWND former = s.owner;
    if (former != 0 && former != s.opener) SendMessage(former, WM_DESTROYCLIPBOARD, 0, 0);
    std::vector<ClipboardEntry> released;
    released.swap(s.entries);
    // An entry may share its handle with another; each holds it once.
    for (const ClipboardEntry& entry : released)
        ReleaseEntryData(entry);
    s.owner = s.opener;
    s.changed = true;
    return true;
}

UINT EnumClipboardFormats(UINT previous)
{
    detail::Session& s = session();
    if (!s.open) return 0;
    if (previous == 0) return s.entries.empty() ? 0 : s.entries.front().format;
    auto it = FindEntry(previous);
    if (it == s.entries.end() || ++it == s.entries.end()) return 0;
    return it->format;
}

int CountClipboardFormats()
{
    return static_cast<int>(session().entries.size());
}

HANDLE GetClipboardData(UINT format)
{
    detail::Session& s = session();
    if (!s.open) return 0;
    auto it = FindEntry(format);
    if (it == s.entries.end()) return 0;
    if (it->data != 0) return it->data;

    // A request for a format that is being rendered would only ask the owner again, forever.
    if (s.owner == 0 || std::find(s.rendering.begin(), s.rendering.end(), format) != s.rendering.end()) return 0;
    s.rendering.push_back(format);
    SendMessage(s.owner, WM_RENDERFORMAT, format, 0);
    s.rendering.erase(std::find(s.rendering.begin(), s.rendering.end(), format));

    // The owner may have changed anything meanwhile; look again.
    it = FindEntry(format);
    return it == s.entries.end() ? 0 : it->data;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    detail::Session& s = session();
    // The owner serving a render request places its data into the clipboard the requester holds.
    if (format == 0 || (!s.open && s.rendering.empty())) return 0;

    ClipboardEntry fresh;
    fresh.format = format;
    fresh.data = data;
    fresh.innerMetaFile = InnerMetaFile(format, data);

    // Held before the old entry lets go: the same handle may be placed again.
    if (data != 0) TakeHold(data);
    if (fresh.innerMetaFile != 0) TakeHold(fresh.innerMetaFile);

    auto it = FindEntry(format);
    if (it == s.entries.end()) {
        s.entries.push_back(fresh);
        s.changed = true;
    } else {
        // Data for a format that was only announced is its rendering, not a change of content.
        if (!(it->data == 0 && data != 0)) s.changed = true;
        const ClipboardEntry old = *it;
        *it = fresh;
        ReleaseEntryData(old);
    }
    return data;
}

bool IsClipboardFormatAvailable(UINT format)
{
    return format != 0 && FindEntry(format) != session().entries.end();
}

UINT GetClipboardSequenceNumber()
{
    return session().sequence;
}

HWND GetClipboardOwner()
{
    return session().owner;
}

HWND GetOpenClipboardWindow()
{
    detail::Session& s = session();
    return s.open ? s.opener : 0;
}

namespace
{

UINT Register(const std::string& name, bool exact)
{
    if (name.empty() || name.size() > CLIPBOARD_NAME_MAX) return 0;
    detail::Session& s = session();
    const std::string folded = FoldName(name);
    if (exact) {
        if (auto known = s.idByExactName.find(name); known != s.idByExactName.end()) return known->second;
    } else if (auto known = s.idByFoldedName.find(folded); known != s.idByFoldedName.end()) {
        return known->second;
    }
    const std::size_t next = s.registeredBase + s.nameById.size();
    if (next > 0xFFFF) return 0;
    const auto id = static_cast<UINT>(next);
    // A folded lookup keeps finding the first spelling, whichever way it was registered.
    s.idByFoldedName.emplace(folded, id);
    s.idByExactName.emplace(name, id);
    s.nameById.emplace(id, name);
    return id;
}

} // namespace

UINT RegisterClipboardFormat(const std::string& name)
{
    return Register(name, false);
}

UINT RegisterExactClipboardFormat(const std::string& name)
{
    return Register(name, true);
}

std::string ClipboardFormatName(UINT format)
{
    const auto& names = session().nameById;
    const auto it = names.find(format);
    return it == names.end() ? std::string() : it->second;
}

int GetClipboardFormatName(UINT format, char* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0) return 0;
    buffer[0] = '\0';
    const auto& names = session().nameById;
    auto it = names.find(format);
    if (it == names.end()) return 0;
    const std::string& name = it->second;
    std::size_t count = std::min(name.size(), static_cast<std::size_t>(maxCount - 1));
    // Never cut a character in half.
    while (count > 0 && count < name.size() && (static_cast<unsigned char>(name[count]) & 0xC0) == 0x80)
        --count;
    std::memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

HWND SetClipboardViewer(HWND window)
{
    detail::Session& s = session();
    if (!IsWindow(window)) return 0;
    const HWND former = s.viewerHead;
    s.viewerHead = window;
    SendMessage(window, WM_DRAWCLIPBOARD, 0, 0);
    return former;
}

bool ChangeClipboardChain(HWND remove, HWND next)
{
    detail::Session& s = session();
    if (remove == 0) return false;
    if (s.viewerHead == remove) s.viewerHead = next;
    if (s.viewerHead != 0) SendMessage(s.viewerHead, WM_CHANGECBCHAIN, remove, static_cast<LPARAM>(next));
    return true;
}

HWND GetClipboardViewer()
{
    return session().viewerHead;
}

void SetClipboardChangeHook(ClipboardChangeHook hook)
{
    session().changeHook = std::move(hook);
}

void SetClipboardClosedHook(ClipboardClosedHook hook)
{
    session().closedHook = std::move(hook);
}

void StartNewLogon()
{
    detail::Session& s = session();
    // Nothing is told: the old log-on is simply gone. The handle counter goes on, so a handle
    // kept from before never names something new.
    s.objects.clear();
    s.windows.clear();
    s.foreground = 0;
    s.open = false;
    s.opener = 0;
    s.changed = false;
    s.owner = 0;
    s.entries.clear();
    s.rendering.clear();
    s.viewerHead = 0;
    s.changeHook = nullptr;
    s.closedHook = nullptr;
    s.idByFoldedName.clear();
    s.idByExactName.clear();
    s.nameById.clear();
    ++s.logon;
    s.registeredBase = CF_FIRST_REGISTERED + (s.logon % kLogonBands) * kLogonBand;
}

namespace detail
{

void ClipboardWindowLeaving(HWND window)
{
    Session& s = session();
    if (s.open && s.opener == window) CloseClipboard();
    if (s.owner != window) return;
    const auto owed = [&s] {
        return std::any_of(s.entries.begin(), s.entries.end(), [](const ClipboardEntry& e) { return e.data == 0; });
    };
    if (owed()) SendMessage(window, WM_RENDERALLFORMATS, 0, 0);
    // The owner may have left the clipboard open while rendering.
    if (s.open && s.opener == window) CloseClipboard();
    if (s.owner != window) return; // it gave the clipboard away meanwhile
    s.entries.erase(
        std::remove_if(s.entries.begin(), s.entries.end(), [](const ClipboardEntry& e) { return e.data == 0; }),
        s.entries.end());
    s.owner = 0;
}

} // namespace detail

} // namespace platform
