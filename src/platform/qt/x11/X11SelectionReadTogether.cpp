// Several targets of one owner asked at once: each request names a property of its own on the
// reader's window, so the answers can come in any order and interleave, transfers (INCR) too.
// A change costs one wait for the owner instead of one per target.
#include "platform/qt/x11/X11SelectionReader.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

#include "platform/qt/transfer/ForeignTransfer.h"

namespace platform
{

namespace
{

constexpr std::size_t kMaxBytes = 0x7FFFFFFF; // what one session block can hold

// One target's request and what came of it so far.
struct Request {
    enum class State { Asked, Answered, Incremental, Done };
    QString target;
    std::uint32_t targetAtom = 0;
    std::uint32_t property = 0;
    State state = State::Asked;
    bool overtaken = false; // answered after the clipboard was taken: perhaps the next copy's
    bool complete = false;  // Done with the whole answer (refused or failed otherwise)
    std::optional<SharedBytes> bytes;
    // An incremental transfer's buffer and the time its owner last sent a chunk.
    char* buffer = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    qint64 lastChunkMs = 0;
};

void Release(Request& request)
{
    std::free(request.buffer);
    request.buffer = nullptr;
}

} // namespace

std::uint32_t X11SelectionReader::slot(int index)
{
    if (index == 0) return slotAtom;
    return atom(QStringLiteral("_KORBALO_SELECTION_%1").arg(index));
}

std::vector<X11SelectionReader::Together> X11SelectionReader::ReadTogether(const QStringList& targets, int timeoutMs)
{
    std::vector<Together> results(static_cast<std::size_t>(targets.size()));
    const std::optional<ReadTurn> turn = takeTurn();
    if (!turn) return results;
    bool anyTimedOut = false, anyOwnerChanged = false;
    for (qsizetype first = 0; first < targets.size(); first += kMaxInFlight) {
        const QStringList group = targets.mid(first, kMaxInFlight);
        const std::vector<Together> read = readGroup(group, timeoutMs);
        std::copy(read.begin(), read.end(), results.begin() + first);
        anyTimedOut = anyTimedOut || timedOut;
        anyOwnerChanged = anyOwnerChanged || ownerChanged;
        if (ownerChanged || (timedOut && xcb_connection_has_error(connection))) break;
        if (const ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && transfer->Stopped()) break;
    }
    timedOut = anyTimedOut;
    ownerChanged = anyOwnerChanged;
    return results;
}

std::vector<X11SelectionReader::Together> X11SelectionReader::readGroup(const QStringList& targets, int timeoutMs)
{
    timedOut = false;
    ownerChanged = false;
    std::vector<Together> results(static_cast<std::size_t>(targets.size()));
    std::vector<Request> requests;
    for (const QString& target : targets) {
        Request request;
        request.target = target;
        request.targetAtom = atom(target);
        request.property = slot(static_cast<int>(requests.size()));
        if (!request.targetAtom || !request.property) request.state = Request::State::Done;
        requests.push_back(std::move(request));
    }
    drainEvents();
    if (owner && (taken || currentOwner() != *owner)) {
        ownerChanged = true;
        return results;
    }
    for (const Request& request : requests) {
        if (request.state != Request::State::Asked) continue;
        xcb_delete_property(connection, window, request.property);
        xcb_convert_selection(connection, window, clipboardAtom, request.targetAtom, request.property,
                              owner ? ownerTime : std::uint32_t{XCB_CURRENT_TIME});
    }
    xcb_flush(connection);
    ForeignTransfer* const transfer = ForeignTransfer::Running();
    if (transfer) transfer->Progress(targets.front(), 0);

    QElapsedTimer timer;
    timer.start();
    const auto find = [&requests](auto matches) -> Request* {
        const auto found = std::find_if(requests.begin(), requests.end(), matches);
        return found == requests.end() ? nullptr : &*found;
    };
    // The answers that came, their properties read together: one round trip for all of them, and
    // a small answer (the usual text) whole with its first read, which also deletes it.
    const auto answered = [&](const std::vector<Request*>& arrived) {
        std::vector<xcb_get_property_cookie_t> cookies;
        for (const Request* request : arrived)
            cookies.push_back(xcb_get_property(connection, true, window, request->property, XCB_GET_PROPERTY_TYPE_ANY,
                                               0, kFirstReadWords));
        for (std::size_t i = 0; i < arrived.size(); ++i) {
            Request& request = *arrived[i];
            xcb_get_property_reply_t* head = xcb_get_property_reply(connection, cookies[i], nullptr);
            request.state = Request::State::Done;
            if (!head) continue;
            const auto length = static_cast<std::uint32_t>(xcb_get_property_value_length(head));
            const std::uint64_t total = std::uint64_t{length} + head->bytes_after;
            if (head->type == XCB_NONE) {
                std::free(head);
                continue;
            }
            if (head->type == incrAtom) {
                // Deleted by that read (no bytes after it): the owner sends its first chunk. An
                // answer that is not kept is read to its end as well: a compositor's bridge breaks
                // on a transfer left half done.
                const std::uint32_t announced =
                    length >= 4 ? *static_cast<const std::uint32_t*>(xcb_get_property_value(head)) : 0;
                std::free(head);
                // The announced size is a lower bound (ICCCM): the buffer grows should more arrive.
                request.capacity = std::max<std::size_t>(std::min<std::size_t>(announced, kMaxBytes), 1);
                request.buffer = static_cast<char*>(std::malloc(request.capacity));
                request.state = Request::State::Incremental;
                request.lastChunkMs = timer.elapsed();
                continue;
            }
            if (head->bytes_after == 0) {
                const char* data = static_cast<const char*>(xcb_get_property_value(head));
                std::shared_ptr<const void> kept(head, [](const xcb_get_property_reply_t* r) {
                    std::free(const_cast<xcb_get_property_reply_t*>(r));
                });
                request.bytes = SharedBytes{std::move(kept), data, length};
            } else {
                std::free(head);
                if (total <= kMaxBytes) request.bytes = takeProperty(request.property, total);
                else xcb_delete_property(connection, window, request.property);
            }
            request.complete = request.bytes.has_value();
            if (transfer && request.bytes) transfer->Progress(request.target, request.bytes->size);
        }
        xcb_flush(connection);
    };
    // One chunk of a transfer; the empty one ends it.
    const auto chunk = [&](Request& request) {
        xcb_get_property_reply_t* piece =
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, true, window, request.property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4),
                                   nullptr);
        if (!piece) {
            Release(request);
            request.state = Request::State::Done;
            return;
        }
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(piece));
        request.lastChunkMs = timer.elapsed();
        if (length == 0) {
            std::free(piece);
            char* const buffer = std::exchange(request.buffer, nullptr);
            if (buffer) {
                std::shared_ptr<const void> kept(buffer, [](const void* p) { std::free(const_cast<void*>(p)); });
                request.bytes = SharedBytes{std::move(kept), buffer, request.size};
                request.complete = true;
            }
            request.state = Request::State::Done;
            return;
        }
        if (request.buffer && request.size + length > request.capacity) {
            const std::size_t wanted =
                std::max(request.size + length, std::min(request.capacity * 2, kMaxBytes));
            char* grown = wanted <= kMaxBytes ? static_cast<char*>(std::realloc(request.buffer, wanted)) : nullptr;
            if (!grown) Release(request); // read on to the end for nobody
            request.buffer = grown;
            request.capacity = grown ? wanted : 0;
        }
        if (request.buffer) {
            std::memcpy(request.buffer + request.size, xcb_get_property_value(piece), length);
            request.size += length;
        }
        std::free(piece);
        if (transfer) transfer->Progress(request.target, request.size);
    };

    const auto open = [&requests](Request::State state) {
        return std::any_of(requests.begin(), requests.end(), [state](const Request& r) { return r.state == state; });
    };
    while ((open(Request::State::Asked) || open(Request::State::Incremental))) {
        std::vector<Request*> arrived;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            noteOwnerEvent(event);
            const int kind = event->response_type & 0x7f;
            if (kind == XCB_SELECTION_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
                const std::uint32_t property = notify->property;
                const std::uint32_t target = notify->target;
                Request* request =
                    notify->requestor != window || notify->selection != clipboardAtom
                        ? nullptr
                        : find([&](const Request& r) {
                              return r.state == Request::State::Asked &&
                                     (property != XCB_NONE ? r.property == property : r.targetAtom == target);
                          });
                if (request) {
                    // Came after the notice of a new owner: perhaps the next copy's answer.
                    request->overtaken = taken;
                    if (property == XCB_NONE) { // refused
                        request->state = Request::State::Done;
                        request->complete = true;
                    } else {
                        request->state = Request::State::Answered;
                        arrived.push_back(request);
                    }
                }
            } else if (kind == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                const std::uint32_t property = notify->atom;
                Request* request = notify->window != window || notify->state != XCB_PROPERTY_NEW_VALUE
                                       ? nullptr
                                       : find([&](const Request& r) {
                                             return r.state == Request::State::Incremental && r.property == property;
                                         });
                if (request) chunk(*request);
            }
            std::free(event);
        }
        if (!arrived.empty()) answered(arrived);
        if (!open(Request::State::Asked) && !open(Request::State::Incremental)) break;
        if (xcb_connection_has_error(connection)) break;
        // Only silence within a transfer is limited, per transfer.
        const qint64 now = timer.elapsed();
        qint64 left = timeoutMs;
        for (Request& request : requests) {
            if (request.state != Request::State::Incremental) continue;
            if (now - request.lastChunkMs >= timeoutMs) {
                Release(request);
                request.state = Request::State::Done;
                timedOut = true;
                continue;
            }
            left = std::min(left, timeoutMs - (now - request.lastChunkMs));
        }
        if (open(Request::State::Asked)) {
            if (transfer) {
                // A capture waits for the first answers as long as the owner lives.
                if (firstAnswerLimitMs() > 0 && now >= firstAnswerLimitMs()) {
                    timedOut = true;
                    break;
                }
                const int step = static_cast<int>(std::min<qint64>(left, kOwnerCheckMs));
                if (transfer->AwaitAnswer(xcb_get_file_descriptor(connection), step)) continue;
                if (transfer->Stopped()) {
                    timedOut = true;
                    break;
                }
                if (!ownerAlive()) {
                    ownerChanged = true;
                    break;
                }
                continue;
            }
            left = std::min(left, timeoutMs - now);
            if (left <= 0) {
                timedOut = true;
                break;
            }
        }
        if (!open(Request::State::Incremental) && !open(Request::State::Asked)) break;
        if (transfer) {
            if (!transfer->WaitReadable(xcb_get_file_descriptor(connection), static_cast<int>(std::max<qint64>(left, 1))) &&
                transfer->Stopped()) {
                timedOut = true;
                break;
            }
        } else {
            pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&socket, 1, static_cast<int>(std::max<qint64>(left, 1)));
        }
    }

    bool unfinished = false;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        Request& request = requests[i];
        unfinished = unfinished || request.state != Request::State::Done;
        Release(request);
        if (request.overtaken) {
            ownerChanged = true; // perhaps the next copy's answer: neither kept nor asked through Qt
            continue;
        }
        results[i].bytes = std::move(request.bytes);
        results[i].refused = request.complete && !results[i].bytes;
    }
    if (timedOut && xcb_connection_has_error(connection)) timedOut = false;
    // Late answers and chunks must not land where the next read looks.
    if (unfinished) renewWindow();
    return results;
}

} // namespace platform
