#include "platform/qt/x11/X11SelectionReader.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include "platform/qt/transfer/ForeignTransfer.h"
#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

namespace
{

// What one session block can hold.
constexpr std::size_t kMaxBytes = 0x7FFFFFFF;

xcb_get_property_reply_t* GetProperty(xcb_connection_t* connection, std::uint32_t window, std::uint32_t property,
                                      bool remove, std::uint32_t longLength)
{
    return xcb_get_property_reply(
        connection, xcb_get_property(connection, remove, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longLength),
        nullptr);
}

// Whether the event is the server's notice that the clipboard was taken (again).
bool TellsOfNewOwner(const xcb_generic_event_t* event, std::uint8_t ownerEvent, std::uint32_t clipboard)
{
    if (!ownerEvent || (event->response_type & 0x7f) != ownerEvent) return false;
    return reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event)->selection == clipboard;
}

} // namespace

X11SelectionReader::X11SelectionReader()
{
    // Only where the program itself is on X11 (Qt's connection tells).
    if (!X11Connection()) return;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        xcb_disconnect(c);
        return;
    }
    connection = c;
    root = screens.data->root;
    rootVisual = screens.data->root_visual;
    renewWindow();
    clipboardAtom = atom(QStringLiteral("CLIPBOARD"));
    incrAtom = atom(QStringLiteral("INCR"));
    slotAtom = atom(QStringLiteral("_KORBALO_SELECTION"));
    // Told of every SetSelectionOwner, also of a window taking the clipboard it already owns;
    // selected on the root, which outlives the reader's own windows.
    if (const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
        xfixes && xfixes->present && clipboardAtom) {
        if (xcb_xfixes_query_version_reply_t* version = xcb_xfixes_query_version_reply(
                c, xcb_xfixes_query_version(c, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr)) {
            std::free(version);
            xcb_xfixes_select_selection_input(c, root, clipboardAtom,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
            ownerEvent = static_cast<std::uint8_t>(xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
        }
    }
    xcb_flush(c);
    if (!clipboardAtom || !incrAtom || !slotAtom) {
        xcb_disconnect(c);
        connection = nullptr;
    }
}

X11SelectionReader::~X11SelectionReader()
{
    if (connection) xcb_disconnect(connection);
}

void X11SelectionReader::renewWindow()
{
    if (window) xcb_destroy_window(connection, window);
    window = xcb_generate_id(connection);
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      rootVisual, XCB_CW_EVENT_MASK, &mask);
}

std::uint32_t X11SelectionReader::atom(const QString& name)
{
    if (const auto found = atoms.constFind(name); found != atoms.constEnd()) return found.value();
    const QByteArray latin = name.toLatin1();
    std::uint32_t value = 0;
    if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(latin.size()), latin.constData()),
            nullptr)) {
        value = reply->atom;
        std::free(reply);
    }
    if (value) atoms.insert(name, value);
    return value;
}

bool X11SelectionReader::ownerAlive()
{
    const std::uint32_t holder = currentOwner();
    return owner ? holder == *owner : holder != XCB_NONE;
}

namespace
{
int gFirstAnswerLimitMs = 0;
} // namespace

void X11SelectionReader::SetFirstAnswerLimit(int ms)
{
    gFirstAnswerLimitMs = ms;
}

int X11SelectionReader::firstAnswerLimitMs()
{
    return gFirstAnswerLimitMs;
}

void X11SelectionReader::noteOwnerEvent(const void* event)
{
    taken = taken || TellsOfNewOwner(static_cast<const xcb_generic_event_t*>(event), ownerEvent, clipboardAtom);
}

void X11SelectionReader::drainEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        noteOwnerEvent(event);
        std::free(event);
    }
}

bool X11SelectionReader::waitFor(int type, int timeoutMs, std::uint32_t* property)
{
    ForeignTransfer* const transfer = ForeignTransfer::Running();
    // A capture waits for the owner's answer as long as the owner lives: it may be encoding a
    // large picture before it sends a byte. Only silence within a transfer is limited.
    const bool awaitOwner = transfer && type == XCB_SELECTION_NOTIFY;
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            noteOwnerEvent(event);
            bool match = false;
            const int kind = event->response_type & 0x7f;
            if (kind == XCB_SELECTION_NOTIFY && type == XCB_SELECTION_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
                match = notify->requestor == window && notify->selection == clipboardAtom;
                if (match && property) *property = notify->property;
            } else if (kind == XCB_PROPERTY_NOTIFY && type == XCB_PROPERTY_NOTIFY) {
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                match = notify->window == window && notify->atom == slotAtom && notify->state == XCB_PROPERTY_NEW_VALUE;
            }
            std::free(event);
            if (match) return true;
        }
        if (xcb_connection_has_error(connection)) return false;
        if (awaitOwner) {
            if (gFirstAnswerLimitMs > 0 && timer.elapsed() >= gFirstAnswerLimitMs) return false;
            if (transfer->AwaitAnswer(xcb_get_file_descriptor(connection), kOwnerCheckMs)) continue;
            if (transfer->Stopped()) return false;
            if (!ownerAlive()) {
                ownerChanged = true;
                return false;
            }
            continue;
        }
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0) return false;
        if (transfer) {
            if (!transfer->WaitReadable(xcb_get_file_descriptor(connection), static_cast<int>(left)) &&
                transfer->Stopped())
                return false;
        } else {
            pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
            ::poll(&socket, 1, static_cast<int>(left));
        }
    }
}

bool X11SelectionReader::ask(const QString& target, int timeoutMs, Answer& answer)
{
    answer = Answer{};
    const std::uint32_t targetAtom = atom(target);
    if (!targetAtom) return false;
    // What an earlier read left behind (it gave up on a transfer) must not answer this one.
    drainEvents();
    if (owner && (taken || currentOwner() != *owner)) {
        ownerChanged = true;
        return false;
    }
    xcb_delete_property(connection, window, slotAtom);
    xcb_convert_selection(connection, window, clipboardAtom, targetAtom, slotAtom,
                          owner ? ownerTime : std::uint32_t{XCB_CURRENT_TIME});
    xcb_flush(connection);
    std::uint32_t property = XCB_NONE;
    if (ForeignTransfer* transfer = ForeignTransfer::Running()) transfer->Progress(target, 0);
    if (!waitFor(XCB_SELECTION_NOTIFY, timeoutMs, &property)) {
        timedOut = !xcb_connection_has_error(connection);
        renewWindow(); // a late answer must not land where the next read looks
        return false;
    }
    if (ForeignTransfer* transfer = ForeignTransfer::Running()) transfer->Progress(target, 0);
    // Came before the answer: the owner may have answered with the next copy.
    answer.overtaken = taken;
    if (property == XCB_NONE) { // the owner refuses the target
        answer.refused = true;
        ownerChanged = answer.overtaken; // perhaps the next copy's refusal: not to be asked through Qt
        return false;
    }

    return inspect(slotAtom, answer);
}

bool X11SelectionReader::inspect(std::uint32_t property, Answer& answer)
{
    xcb_get_property_reply_t* head = GetProperty(connection, window, property, false, kFirstReadWords);
    if (!head) return false;
    answer.type = head->type;
    answer.format = head->format;
    const auto length = static_cast<std::uint32_t>(xcb_get_property_value_length(head));
    answer.announced =
        head->type == incrAtom && length >= 4 ? *static_cast<const std::uint32_t*>(xcb_get_property_value(head)) : 0;
    answer.total = std::uint64_t{length} + head->bytes_after;
    if (head->type == XCB_NONE || head->type == incrAtom || head->bytes_after != 0) {
        std::free(head);
        return answer.type != XCB_NONE;
    }
    const char* data = static_cast<const char*>(xcb_get_property_value(head));
    std::shared_ptr<const void> kept(head, [](const xcb_get_property_reply_t* r) {
        std::free(const_cast<xcb_get_property_reply_t*>(r));
    });
    answer.whole = SharedBytes{std::move(kept), data, length};
    return true;
}

std::optional<SharedBytes> X11SelectionReader::takeProperty(std::uint32_t property, std::uint64_t total)
{
    if (total > kMaxBytes) return std::nullopt;
    xcb_get_property_reply_t* reply =
        GetProperty(connection, window, property, true, static_cast<std::uint32_t>((total + 3) / 4));
    if (!reply) return std::nullopt;
    if (reply->bytes_after != 0) { // changed under our hands
        std::free(reply);
        return std::nullopt;
    }
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply));
    const char* data = static_cast<const char*>(xcb_get_property_value(reply));
    std::shared_ptr<const void> kept(reply, [](const xcb_get_property_reply_t* r) {
        std::free(const_cast<xcb_get_property_reply_t*>(r));
    });
    return SharedBytes{std::move(kept), data, length};
}

std::uint32_t X11SelectionReader::currentOwner()
{
    std::uint32_t found = XCB_NONE;
    if (xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboardAtom), nullptr)) {
        found = reply->owner;
        std::free(reply);
    }
    return found;
}

void X11SelectionReader::discardEvents()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
        std::free(event);
    taken = false;
}

std::optional<X11SelectionReader::ReadTurn> X11SelectionReader::takeTurn()
{
    timedOut = false;
    ownerChanged = false;
    if (!connection) return std::nullopt;
    // One read at a time on the connection: the events of two would mix. A read asked for
    // while another waits (from the running event loop) gets nothing.
    const ForeignTransfer* const transfer = ForeignTransfer::Running();
    if ((transfer && transfer->Stopped()) || reading) {
        timedOut = true;
        return std::nullopt;
    }
    return std::optional<ReadTurn>(std::in_place, reading);
}

std::optional<SharedBytes> X11SelectionReader::Read(const QString& target, int timeoutMs)
{
    const std::optional<ReadTurn> turn = takeTurn();
    if (!turn) return std::nullopt;
    Answer answer;
    if (!ask(target, timeoutMs, answer)) return std::nullopt;
    if (answer.type == incrAtom) {
        // Read to its end all the same: a compositor's bridge breaks on a transfer left half done.
        std::optional<SharedBytes> bytes = readIncrementally(target, answer.announced, timeoutMs);
        if (!bytes) renewWindow();
        ownerChanged = answer.overtaken;
        return answer.overtaken ? std::nullopt : bytes;
    }
    if (answer.overtaken) {
        xcb_delete_property(connection, window, slotAtom);
        ownerChanged = true;
        return std::nullopt;
    }
    std::optional<SharedBytes> bytes = answer.whole;
    if (bytes) xcb_delete_property(connection, window, slotAtom);
    else bytes = takeProperty(slotAtom, answer.total);
    if (ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && bytes) transfer->Progress(target, bytes->size);
    return bytes;
}

X11SelectionReader::Streamed X11SelectionReader::ReadStreamed(const QString& target, const PieceSink& sink,
                                                              int timeoutMs)
{
    const std::optional<ReadTurn> turn = takeTurn();
    if (!turn) return Streamed::Failed;
    Answer answer;
    if (!ask(target, timeoutMs, answer)) return answer.refused ? Streamed::Refused : Streamed::Failed;
    // An answer that may be the next copy's is read to its end for nobody (as Read does).
    const PieceSink nowhere = [](const char*, std::size_t) { return true; };
    const Streamed streamed = streamAnswer(target, answer, answer.overtaken ? nowhere : sink, timeoutMs);
    ownerChanged = answer.overtaken;
    return answer.overtaken ? Streamed::Failed : streamed;
}

X11SelectionReader::Streamed X11SelectionReader::streamAnswer(const QString& target, const Answer& answer,
                                                              const PieceSink& sink, int timeoutMs)
{
    ForeignTransfer* const transfer = ForeignTransfer::Running();
    std::uint64_t received = 0;
    if (answer.type != incrAtom) {
        // Sent at once: taken in pieces of the property all the same, then deleted.
        constexpr std::uint32_t kPieceWords = kPieceBytes / 4;
        for (std::uint64_t offset = 0; offset < answer.total;) {
            const bool last = answer.total - offset <= kPieceBytes;
            xcb_get_property_reply_t* piece = xcb_get_property_reply(
                connection,
                xcb_get_property(connection, last, window, slotAtom, XCB_GET_PROPERTY_TYPE_ANY,
                                 static_cast<std::uint32_t>(offset / 4), kPieceWords),
                nullptr);
            if (!piece) return Streamed::Failed;
            const auto length = static_cast<std::size_t>(xcb_get_property_value_length(piece));
            const bool taken = length > 0 && sink(static_cast<const char*>(xcb_get_property_value(piece)), length);
            std::free(piece);
            if (!taken) return Streamed::Failed;
            offset += length;
            if (transfer) transfer->Progress(target, offset);
        }
        return Streamed::Complete;
    }

    // Deleting the announcement asks for the first chunk; deleting each chunk for the next.
    xcb_delete_property(connection, window, slotAtom);
    xcb_flush(connection);
    for (;;) {
        if (!waitFor(XCB_PROPERTY_NOTIFY, timeoutMs, nullptr)) {
            timedOut = !xcb_connection_has_error(connection);
            renewWindow();
            return Streamed::Failed;
        }
        xcb_get_property_reply_t* chunk = GetProperty(connection, window, slotAtom, true, UINT32_MAX / 4);
        if (!chunk) {
            renewWindow();
            return Streamed::Failed;
        }
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(chunk));
        if (length == 0) { // the closing empty chunk
            std::free(chunk);
            return Streamed::Complete;
        }
        const bool taken = sink(static_cast<const char*>(xcb_get_property_value(chunk)), length);
        std::free(chunk);
        if (!taken) {
            renewWindow(); // the owner's further chunks go nowhere
            return Streamed::Failed;
        }
        received += length;
        if (transfer) transfer->Progress(target, received);
    }
}

std::optional<SharedBytes> X11SelectionReader::readIncrementally(const QString& target, std::uint32_t announced,
                                                                 int timeoutMs)
{
    ForeignTransfer* const transfer = ForeignTransfer::Running();
    // The announced size is a lower bound (ICCCM): the buffer grows should more arrive.
    std::size_t capacity = std::max<std::size_t>(std::min<std::size_t>(announced, kMaxBytes), 1);
    char* buffer = static_cast<char*>(std::malloc(capacity));
    if (!buffer) return std::nullopt;
    std::size_t size = 0;
    const auto fail = [&buffer]() -> std::optional<SharedBytes> {
        std::free(buffer);
        return std::nullopt;
    };
    // Deleting the announcement asks for the first chunk; deleting each chunk for the next.
    xcb_delete_property(connection, window, slotAtom);
    xcb_flush(connection);
    for (;;) {
        if (!waitFor(XCB_PROPERTY_NOTIFY, timeoutMs, nullptr)) {
            timedOut = !xcb_connection_has_error(connection);
            return fail();
        }
        xcb_get_property_reply_t* chunk = GetProperty(connection, window, slotAtom, true, UINT32_MAX / 4);
        if (!chunk) return fail();
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(chunk));
        if (length == 0) { // the closing empty chunk
            std::free(chunk);
            break;
        }
        if (size + length > capacity) {
            const std::size_t wanted = std::max(size + length, std::min(capacity * 2, kMaxBytes));
            char* grown = wanted <= kMaxBytes ? static_cast<char*>(std::realloc(buffer, wanted)) : nullptr;
            if (!grown) {
                std::free(chunk);
                return fail();
            }
            buffer = grown;
            capacity = wanted;
        }
        std::memcpy(buffer + size, xcb_get_property_value(chunk), length);
        size += length;
        std::free(chunk);
        if (transfer) transfer->Progress(target, size);
    }
    std::shared_ptr<const void> owner(buffer, [](const void* p) { std::free(const_cast<void*>(p)); });
    return SharedBytes{std::move(owner), buffer, size};
}

std::optional<std::uint32_t> X11SelectionReader::readTimestamp()
{
    const std::optional<ReadTurn> turn = takeTurn();
    if (!turn) return std::nullopt;
    Answer answer;
    if (!ask(QStringLiteral("TIMESTAMP"), kTimeoutMs, answer)) return std::nullopt;
    // Four bytes or nothing: whatever else came is not read.
    if (answer.type == incrAtom || answer.total != 4) {
        renewWindow(); // an announced transfer goes to a window that is gone
        return std::nullopt;
    }
    xcb_delete_property(connection, window, slotAtom);
    std::optional<std::uint32_t> time;
    if (answer.whole && answer.format == 32 && answer.whole->size == 4) {
        std::uint32_t value = 0;
        std::memcpy(&value, answer.whole->data, 4);
        time = value;
    }
    return time;
}

std::optional<QStringList> X11SelectionReader::Targets()
{
    owner.reset();
    if (!connection || reading) return std::nullopt;
    // The content read from now on is the one of this owner as it is now: the events that came
    // before the answer to this question tell of nothing after it.
    const std::uint32_t holder = currentOwner();
    discardEvents();
    if (holder == XCB_NONE) return std::nullopt;
    const std::optional<SharedBytes> targets = Read(QStringLiteral("TARGETS"));
    // From here on, only this owner is asked: a change of owner since makes the list another's.
    owner = holder;
    ownerTime = XCB_CURRENT_TIME;
    if (!targets) return std::nullopt;
    // An atom names the same for the server's life: only those not seen before are asked for.
    std::vector<std::uint32_t> listed;
    std::vector<std::pair<std::uint32_t, xcb_get_atom_name_cookie_t>> cookies;
    for (std::size_t at = 0; at + 4 <= targets->size; at += 4) {
        std::uint32_t value = 0;
        std::memcpy(&value, targets->data + at, 4);
        if (value == XCB_NONE) continue;
        listed.push_back(value);
        if (!atomNames.contains(value) &&
            std::none_of(cookies.begin(), cookies.end(), [value](const auto& c) { return c.first == value; }))
            cookies.emplace_back(value, xcb_get_atom_name(connection, value));
    }
    for (const auto& [value, cookie] : cookies) {
        xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection, cookie, nullptr);
        if (!reply) continue;
        if (atomNames.size() < kMaxAtomNames)
            atomNames.insert(value, QString::fromLatin1(xcb_get_atom_name_name(reply),
                                                        xcb_get_atom_name_name_length(reply)));
        std::free(reply);
    }
    QStringList names;
    for (const std::uint32_t value : listed) {
        const auto name = atomNames.constFind(value);
        if (name != atomNames.constEnd() && !names.contains(name.value())) names << name.value();
    }
    // Asked only of an owner that lists it: some (xclip) answer any target with their data.
    if (names.contains(QLatin1String("TIMESTAMP")))
        if (const std::optional<std::uint32_t> time = readTimestamp()) ownerTime = *time;
    // With the server's notices of new owners, one that came tells; without them, asking does.
    drainEvents();
    if (ownerEvent ? taken : currentOwner() != holder) return std::nullopt;
    return names;
}

} // namespace platform
