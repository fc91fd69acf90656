#include "platform/qt/x11/X11ChunkSender.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>
#include <xcb/xcb.h>

#include "platform/qt/x11/X11Desktop.h"
#include "platform/qt/x11/X11FileProperty.h"

namespace platform
{

namespace
{

using Clock = std::chrono::steady_clock;

// A requestor that has not read a chunk for this long has gone or given up.
constexpr std::chrono::milliseconds kQuietLimit{10000};

} // namespace

struct X11ChunkSender::Transfer {
    Request request;
    ChunkedBytes bytes;
    std::size_t offset = 0;
    Clock::time_point lastRead; // when the requestor last took a chunk
};

struct X11ChunkSender::Batch {
    Request notice;
    std::vector<Transfer> transfers;
};

void NotifyRequestor(xcb_connection_t* connection, const X11ChunkSender::Request& request)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    xcb_send_event(connection, false, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

X11ChunkSender::X11ChunkSender(std::size_t chunk) : chunk(chunk)
{
    const std::string display = X11DisplayName();
    if (display.empty()) return;
    xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
    // The same server, but BIG-REQUESTS is enabled per connection.
    const std::size_t maxRequest =
        xcb_connection_has_error(c) ? 0 : std::size_t{xcb_get_maximum_request_length(c)} * 4;
    incrAtom = maxRequest >= chunk + 64 ? X11Atom("INCR") : 0; // atoms are the server's, whichever connection asks
    wake = incrAtom ? eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK) : -1;
    if (wake < 0) {
        xcb_disconnect(c);
        return;
    }
    connection = c;
    scratch = std::make_unique_for_overwrite<char[]>(chunk);
    thread = std::thread([this] { run(); });
}

X11ChunkSender::~X11ChunkSender()
{
    if (!connection) return;
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t told = ::write(wake, &one, sizeof one);
    thread.join();
    ::close(wake);
    xcb_disconnect(connection);
}

void X11ChunkSender::Start(const Request& request, ChunkedBytes bytes)
{
    std::vector<Part> parts;
    parts.push_back(Part{request, std::move(bytes)});
    Start(request, std::move(parts));
}

void X11ChunkSender::Start(const Request& notice, std::vector<Part> parts)
{
    if (!connection) return;
    Batch batch{notice, {}};
    for (Part& part : parts) {
        Transfer transfer;
        transfer.request = part.request;
        transfer.bytes = std::move(part.bytes);
        batch.transfers.push_back(std::move(transfer));
    }
    {
        const std::lock_guard lock(mutex);
        pending.push_back(std::move(batch));
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t told = ::write(wake, &one, sizeof one);
}

void X11ChunkSender::run()
{
    const int socket = xcb_get_file_descriptor(connection);
    for (;;) {
        std::vector<Batch> arrived;
        {
            const std::lock_guard lock(mutex);
            if (stopping) return;
            arrived.swap(pending);
        }
        for (Batch& batch : arrived) {
            for (Transfer& transfer : batch.transfers)
                begin(transfer);
            NotifyRequestor(connection, batch.notice);
        }
        // Sending a chunk may have read events into xcb's queue: they come before the socket.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            handle(event);
            std::free(event);
        }
        const bool broken = xcb_connection_has_error(connection) != 0;
        if (broken) drop([](const Transfer&) { return true; });
        dropStale();
        pollfd watched[2] = {{broken ? -1 : socket, POLLIN, 0}, {wake, POLLIN, 0}};
        ::poll(watched, 2, transfers.empty() ? -1 : 1000);
        std::uint64_t count = 0;
        if (watched[1].revents & POLLIN) [[maybe_unused]] const ssize_t drained = ::read(wake, &count, sizeof count);
    }
}

void X11ChunkSender::begin(Transfer& transfer)
{
    const Request& request = transfer.request;
    drop([&](const Transfer& t) {
        return t.request.requestor == request.requestor && t.request.property == request.property;
    });
    // Watch the requestor's properties before it learns of the transfer, so that no deletion
    // is missed.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &mask);
    const auto size = static_cast<std::uint32_t>(transfer.bytes.size);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, incrAtom, 32, 1,
                        &size);
    askAhead(transfer);
    transfer.lastRead = Clock::now();
    transfers.push_back(std::move(transfer));
}

void X11ChunkSender::handle(const void* message)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (event->response_type == 0) {
        // A requestor window that is gone ends its transfers.
        const auto* error = static_cast<const xcb_generic_error_t*>(message);
        if (error->error_code != XCB_WINDOW) return;
        const std::uint32_t window = error->resource_id;
        drop([&](const Transfer& t) { return t.request.requestor == window; });
        return;
    }
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    // Our own writes come back as new values; the requestor deleting the property has read it.
    if (notify->state != XCB_PROPERTY_DELETE) return;
    const auto found = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
        return t.request.requestor == notify->window && t.request.property == notify->atom;
    });
    if (found == transfers.end()) return;
    found->lastRead = Clock::now();
    if (!sendNextChunk(*found)) drop([&](const Transfer& t) { return &t == &*found; });
}

bool X11ChunkSender::sendNextChunk(Transfer& transfer)
{
    const std::size_t length = std::min(chunk, transfer.bytes.size - transfer.offset);
    const Request& request = transfer.request;
    if (length > 0 && transfer.bytes.file) {
        const bool sent = ChangePropertyFromFile(connection, {request.requestor, request.property, request.target},
                                                 *transfer.bytes.file, transfer.offset, length);
        transfer.offset += length;
        askAhead(transfer);
        return sent;
    }
    const char* piece = length ? transfer.bytes.read(transfer.offset, length, scratch.get()) : "";
    // A source that lost its bytes ends the transfer without the closing chunk: the requestor
    // gives up rather than taking a part for the whole.
    if (!piece) return false;
    // The last one is empty: it tells the requestor that all has come.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target, 8,
                        static_cast<std::uint32_t>(length), piece);
    xcb_flush(connection);
    transfer.offset += length;
    return length > 0;
}

void X11ChunkSender::askAhead(const Transfer& transfer) const
{
    if (transfer.bytes.file)
        transfer.bytes.file->WillNeed(transfer.offset, std::min(chunk, transfer.bytes.size - transfer.offset));
}

template <typename Matches> void X11ChunkSender::drop(Matches matches)
{
    std::vector<std::uint32_t> windows;
    std::erase_if(transfers, [&](Transfer& t) {
        if (!matches(t)) return false;
        windows.push_back(t.request.requestor);
        return true;
    });
    for (const std::uint32_t window : windows)
        stopWatching(window);
}

void X11ChunkSender::stopWatching(std::uint32_t window)
{
    const bool stillUsed = std::any_of(transfers.begin(), transfers.end(),
                                       [&](const Transfer& t) { return t.request.requestor == window; });
    if (stillUsed) return;
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &none);
    xcb_flush(connection);
}

void X11ChunkSender::dropStale()
{
    const Clock::time_point now = Clock::now();
    drop([&](const Transfer& t) { return now - t.lastRead >= kQuietLimit; });
}

} // namespace platform
