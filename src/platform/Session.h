// The process-wide state of the session model: every handle-bearing object, every window, the
// clipboard and the format registry. Single-threaded by design (everything runs on the UI thread),
// so nothing here is locked. Only the platform's own .cpp files include this header.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <map>
#include <string>
#include <unordered_map>
#include <optional>
#include <vector>

#include "platform/AnonymousBlock.h"
#include "platform/Clipboard.h"
#include "platform/FileSpan.h"
#include "platform/Win32Types.h"
#include "platform/Window.h"

namespace platform::detail
{

enum class ObjectKind { MemoryBlock, MetaFile, EnhMetaFile };

// The bytes of an object. Zero-filled blocks come from calloc, so a large block costs no pass over
// its memory before the caller fills it (the pages arrive zeroed from the system); a very large
// one comes from the system itself and goes back to it when freed. A block may also lie over bytes
// someone else holds (adopt): it keeps their owner alive instead of copying.
class Bytes {
public:
    enum class Fill { Zero, Pattern, None };
    void assign(std::size_t count, Fill fill, std::uint8_t pattern = 0)
    {
        if (count >= kAnonymousBlockMin && fill != Fill::Pattern) {
            const std::shared_ptr<unsigned char[]> block = NewAnonymousBlock(count);
            if (!block)
                throw std::bad_alloc();
            data_ = std::shared_ptr<std::uint8_t>(block, block.get());
            size_ = count;
            return;
        }
        void* memory = fill == Fill::Zero ? std::calloc(count, 1) : std::malloc(count);
        if (!memory)
            throw std::bad_alloc();
        if (fill == Fill::Pattern)
            std::memset(memory, pattern, count);
        data_.reset(static_cast<std::uint8_t*>(memory), Free{});
        size_ = count;
    }
    void adopt(std::shared_ptr<const void> owner, std::uint8_t* first, std::size_t count)
    {
        data_ = std::shared_ptr<std::uint8_t>(std::move(owner), first);
        size_ = count;
    }
    void assign(const std::uint8_t* first, const std::uint8_t* last)
    {
        assign(static_cast<std::size_t>(last - first), Fill::None);
        std::memcpy(data_.get(), first, size_);
    }
    std::uint8_t* data() const { return data_.get(); }
    std::size_t size() const { return size_; }
    const std::shared_ptr<std::uint8_t>& shared() const { return data_; }

private:
    struct Free {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::shared_ptr<std::uint8_t> data_;
    std::size_t size_ = 0;
};

struct Object {
    ObjectKind kind = ObjectKind::MemoryBlock;
    Bytes bytes; // a memory block keeps at least one byte so a lock never yields null
    std::size_t size = 0;            // the size callers see
    UINT lockCount = 0;
    int clipboardRefs = 0; // > 0: the clipboard holds it and nobody else may free it
    // A block over a stretch of a file: its bytes are read only when someone locks it.
    std::shared_ptr<const FileSpan> file;
};

struct Window {
    std::string title;
    WNDPROC procedure = DefWindowProc;
    LONG_PTR userData = 0;
    WindowBackend* backend = nullptr;
    bool iconic = false;
    bool hidden = false;
    bool topMost = false;
    bool destroying = false;
};

struct ClipboardEntry {
    UINT format = 0;
    HANDLE data = 0;          // 0: announced, rendered on request
    HANDLE innerMetaFile = 0; // the metafile named inside a held CF_METAFILEPICT block
};

struct Session {
    HANDLE lastHandle = 0x1000;
    std::unordered_map<HANDLE, Object> objects;
    std::map<HWND, Window> windows; // ordered: FindWindow answers the oldest window first

    HWND foreground = 0;

    // Clipboard.
    bool open = false;
    HWND opener = 0;
    bool changed = false; // the current opening changed the content
    HWND owner = 0;
    UINT sequence = 0; // counts the changes; goes on over log-ons, so an old count never names new content
    std::vector<ClipboardEntry> entries; // announcement order
    std::vector<UINT> rendering;         // formats whose render request is being served
    std::optional<std::vector<UINT>> announcedReads; // what the opener said it will ask for; until closed
    HWND viewerHead = 0;
    ClipboardChangeHook changeHook;
    ClipboardClosedHook closedHook;

    // Format registry of the current log-on.
    unsigned logon = 0;
    UINT registeredBase = CF_FIRST_REGISTERED;
    std::unordered_map<std::string, UINT> idByFoldedName; // first registration of each folded name
    std::unordered_map<std::string, UINT> idByExactName;
    std::unordered_map<UINT, std::string> nameById; // first spelling
};

Session& session();

// A handle no live object or window uses, from the one counter for every kind.
HANDLE NewHandle();

Object* FindObject(HANDLE handle, ObjectKind kind);
Window* FindWindowState(HWND window);

// The clipboard gives up a handle it held; frees the object once nothing holds it any more.
void ReleaseClipboardHold(HANDLE handle);

// A window is being destroyed: close the clipboard if it holds it open; if it owns the clipboard,
// let it render what it still owes, drop what stays without data and clear the owner.
void ClipboardWindowLeaving(HWND window);

} // namespace platform::detail
