#include "platform/qt/X11SelectionServer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

#include "platform/qt/DesktopText.h"
#include "platform/qt/X11Desktop.h"

namespace platform
{

namespace
{

// A requestor that has not read a chunk for this long has gone or given up.
constexpr qint64 kQuietLimitMs = 10000;

// Tells the requestor that its property holds the answer (or the start of an INCR transfer).
void NotifyRequestor(xcb_connection_t* connection, const xcb_selection_request_event_t* request)
{
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request->time;
    notify.requestor = request->requestor;
    notify.selection = request->selection;
    notify.target = request->target;
    notify.property = request->property;
    xcb_send_event(connection, false, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection);
}

} // namespace

X11SelectionServer::X11SelectionServer(Source source, QObject* parent) : QObject(parent), source(std::move(source))
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    clipboardAtom = X11Atom("CLIPBOARD");
    incrAtom = X11Atom("INCR");
    if (!clipboardAtom || !incrAtom) return;
    // A chunk and its request header must fit one request of this server.
    const std::size_t maxRequest = std::size_t{xcb_get_maximum_request_length(connection)} * 4;
    if (maxRequest < 4096) return;
    chunk = std::min(kChunkBytes, maxRequest - 64);
    active = true;
    watchdog.setInterval(1000);
    connect(&watchdog, &QTimer::timeout, this, &X11SelectionServer::dropStale);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11SelectionServer::~X11SelectionServer()
{
    if (active && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11SelectionServer::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!active || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_REQUEST:
        return selectionRequest(message);
    case XCB_PROPERTY_NOTIFY:
        return !transfers.empty() && propertyNotify(message);
    default:
        return false;
    }
}

QString X11SelectionServer::atomName(std::uint32_t atom)
{
    if (const auto found = names.constFind(atom); found != names.constEnd()) return found.value();
    xcb_connection_t* connection = X11Connection();
    QString name;
    if (xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr)) {
        name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
    }
    names.insert(atom, name);
    return name;
}

bool X11SelectionServer::selectionRequest(const void* message)
{
    const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
    // Old clients name no property (ICCCM: use the target): Qt answers those.
    if (request->selection != clipboardAtom || request->property == XCB_NONE) return false;
    // Our own windows (Qt answers those without a transfer anyway) keep their event masks.
    for (const QWindow* own : QGuiApplication::allWindows())
        if (own->handle() && own->winId() == request->requestor) return false;
    const QString type = atomName(request->target);
    if (type.isEmpty()) return false;
    std::optional<Bytes> bytes = source(type);
    if (!bytes || !bytes->read) return false;
    if (bytes->size <= chunk) return IsRederivedByQt(type) && answerAtOnce(request, *bytes);

    xcb_connection_t* connection = X11Connection();
    // The same requestor asking again into the same property starts over.
    std::erase_if(transfers, [&](const Transfer& t) {
        return t.requestor == request->requestor && t.property == request->property;
    });
    // Watch the requestor's properties before it learns of the transfer, so that no deletion
    // is missed.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, request->requestor, XCB_CW_EVENT_MASK, &mask);
    const auto size = static_cast<std::uint32_t>(bytes->size);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property, incrAtom, 32, 1,
                        &size);
    NotifyRequestor(connection, request);

    Transfer transfer;
    transfer.requestor = request->requestor;
    transfer.property = request->property;
    transfer.target = request->target;
    transfer.bytes = std::move(*bytes);
    if (transfer.bytes.needsBuffer) transfer.buffer = std::make_unique<char[]>(chunk);
    transfer.quiet.start();
    transfers.push_back(std::move(transfer));
    if (!watchdog.isActive()) watchdog.start();
    return true;
}

bool X11SelectionServer::answerAtOnce(const void* message, const Bytes& bytes)
{
    const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
    xcb_connection_t* connection = X11Connection();
    std::string buffer(bytes.size, '\0');
    const char* data = bytes.size ? bytes.read(0, bytes.size, buffer.data()) : buffer.data();
    if (!data) return false;
    // TEXT names no encoding of its own: the reply's type says which one it is.
    std::uint32_t type = request->target;
    if (atomName(type) == QLatin1String("TEXT")) {
        const QByteArray view = QByteArray::fromRawData(data, static_cast<qsizetype>(bytes.size));
        const bool ascii = std::all_of(view.begin(), view.end(), [](char c) { return (c & 0x80) == 0; });
        type = !ascii && IsValidUtf8(view) ? X11Atom("UTF8_STRING") : std::uint32_t{XCB_ATOM_STRING};
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property, type, 8,
                        static_cast<std::uint32_t>(bytes.size), data);
    NotifyRequestor(connection, request);
    return true;
}

bool X11SelectionServer::propertyNotify(const void* message)
{
    const auto* event = static_cast<const xcb_property_notify_event_t*>(message);
    const auto found = std::find_if(transfers.begin(), transfers.end(), [&](const Transfer& t) {
        return t.requestor == event->window && t.property == event->atom;
    });
    if (found == transfers.end()) return false;
    // Our own writes come back as new values; the requestor deleting the property has read it.
    if (event->state != XCB_PROPERTY_DELETE) return true;
    found->quiet.restart();
    if (sendNextChunk(*found)) return true;
    const std::uint32_t window = found->requestor;
    transfers.erase(found);
    stopWatching(window);
    return true;
}

bool X11SelectionServer::sendNextChunk(Transfer& transfer)
{
    xcb_connection_t* connection = X11Connection();
    const std::size_t length = std::min(chunk, transfer.bytes.size - transfer.offset);
    const char* piece = !length                      ? ""
                        : transfer.ready == length ? transfer.buffer.get()
                                                   : transfer.bytes.read(transfer.offset, length, transfer.buffer.get());
    transfer.ready = 0;
    // A source that lost its bytes ends the transfer without the closing chunk: the requestor
    // gives up rather than taking a part for the whole.
    if (!piece) return false;
    // The last one is empty: it tells the requestor that all has come.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor, transfer.property, transfer.target, 8,
                        static_cast<std::uint32_t>(length), piece);
    xcb_flush(connection);
    transfer.offset += length;
    // A piece read from a file: the next one is read while the requestor takes this one, so
    // that it goes out as soon as it is asked for.
    if (transfer.buffer && length > 0) {
        const std::size_t next = std::min(chunk, transfer.bytes.size - transfer.offset);
        if (next > 0 && transfer.bytes.read(transfer.offset, next, transfer.buffer.get())) transfer.ready = next;
    }
    return length > 0;
}

void X11SelectionServer::stopWatching(std::uint32_t window)
{
    const bool stillUsed =
        std::any_of(transfers.begin(), transfers.end(), [&](const Transfer& t) { return t.requestor == window; });
    if (stillUsed) return;
    const std::uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(X11Connection(), window, XCB_CW_EVENT_MASK, &none);
    xcb_flush(X11Connection());
}

void X11SelectionServer::dropStale()
{
    std::vector<std::uint32_t> gone;
    std::erase_if(transfers, [&](const Transfer& t) {
        if (t.quiet.elapsed() < kQuietLimitMs) return false;
        gone.push_back(t.requestor);
        return true;
    });
    for (const std::uint32_t window : gone)
        stopWatching(window);
    if (transfers.empty()) watchdog.stop();
}

} // namespace platform
