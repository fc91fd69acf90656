#include "platform/qt/x11/X11SelectionServer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <xcb/xcb.h>

#include "platform/qt/transfer/DesktopText.h"
#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

namespace
{

// More target and property pairs than any toolkit asks for at once.
constexpr std::uint32_t kMaxPairs = 1024;

} // namespace

X11SelectionServer::X11SelectionServer(Source source, QObject* parent) : QObject(parent), source(std::move(source))
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    clipboardAtom = X11Atom("CLIPBOARD");
    multipleAtom = X11Atom("MULTIPLE");
    // A chunk and its request header must fit one request of this server.
    const std::size_t maxRequest = std::size_t{xcb_get_maximum_request_length(connection)} * 4;
    if (!clipboardAtom || maxRequest < 4096) return;
    chunk = std::min(kChunkBytes, maxRequest - 64);
    sender = std::make_unique<X11ChunkSender>(chunk);
    active = true;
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
    return (event->response_type & 0x7f) == XCB_SELECTION_REQUEST && selectionRequest(message);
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
    const X11ChunkSender::Request asked{request->requestor, request->selection, request->target, request->property,
                                        request->time};
    if (request->target == multipleAtom) return multipleRequest(asked);
    const QString type = atomName(request->target);
    if (type.isEmpty()) return false;
    std::optional<Bytes> bytes = source(type);
    if (!bytes || !bytes->read) return false;
    if (bytes->size <= chunk) return IsRederivedByQt(type) && answerAtOnce(asked, *bytes);
    if (!sender->Active()) return false;
    sender->Start(asked, std::move(*bytes));
    return true;
}

bool X11SelectionServer::answerAtOnce(const X11ChunkSender::Request& request, const Bytes& bytes)
{
    if (!writeAtOnce(request, bytes)) return false;
    NotifyRequestor(X11Connection(), request);
    return true;
}

bool X11SelectionServer::writeAtOnce(const X11ChunkSender::Request& request, const Bytes& bytes)
{
    xcb_connection_t* connection = X11Connection();
    std::string buffer(bytes.size, '\0');
    const char* data = bytes.size ? bytes.read(0, bytes.size, buffer.data()) : buffer.data();
    if (!data) return false;
    // TEXT names no encoding of its own, and STRING goes out in UTF-8 where Latin-1 cannot hold
    // the text: the reply's type says which one it is, for the requestors that decode by it.
    std::uint32_t type = request.target;
    if (const QString name = atomName(type); name == QLatin1String("TEXT") || name == QLatin1String("STRING")) {
        const QByteArray view = QByteArray::fromRawData(data, static_cast<qsizetype>(bytes.size));
        const bool ascii = std::all_of(view.begin(), view.end(), [](char c) { return (c & 0x80) == 0; });
        type = !ascii && IsValidUtf8(view) ? X11Atom("UTF8_STRING") : std::uint32_t{XCB_ATOM_STRING};
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, type, 8,
                        static_cast<std::uint32_t>(bytes.size), data);
    return true;
}

bool X11SelectionServer::multipleRequest(const X11ChunkSender::Request& request)
{
    if (!sender->Active()) return false;
    xcb_connection_t* connection = X11Connection();
    xcb_get_property_reply_t* list = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, request.requestor, request.property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         kMaxPairs * 2),
        nullptr);
    if (!list) return false;
    const bool tooMany = list->bytes_after > 0;
    const auto* listed = static_cast<const std::uint32_t*>(xcb_get_property_value(list));
    std::vector<std::uint32_t> pairs;
    if (list->format == 32 && list->type != XCB_NONE)
        pairs.assign(listed, listed + xcb_get_property_value_length(list) / 4 / 2 * 2);
    const std::uint32_t listType = list->type;
    std::free(list);
    if (tooMany) { // refused whole rather than read without bound
        NotifyRequestor(connection, {request.requestor, request.selection, request.target, XCB_NONE, request.time});
        return true;
    }

    // Each target's bytes once: twenty pairs of one large target are twenty transfers of one
    // source, not twenty copies.
    QHash<std::uint32_t, std::optional<Bytes>> sources;
    QHash<std::uint32_t, std::optional<Bytes>> conversions;
    const auto once = [](QHash<std::uint32_t, std::optional<Bytes>>& known, std::uint32_t target,
                         const auto& make) -> const std::optional<Bytes>& {
        auto found = known.find(target);
        if (found == known.end()) found = known.insert(target, make());
        return found.value();
    };
    const auto sourceOf = [&](std::uint32_t target) -> const std::optional<Bytes>& {
        return once(sources, target, [&]() -> std::optional<Bytes> {
            const QString type = atomName(target);
            std::optional<Bytes> bytes = type.isEmpty() ? std::nullopt : source(type);
            return bytes && bytes->read ? std::move(bytes) : std::nullopt;
        });
    };
    // What Qt converts for the content (a small target, a converted text) comes from it.
    const QMimeData* content = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    const auto conversionOf = [&](std::uint32_t target) -> const std::optional<Bytes>& {
        return once(conversions, target, [&]() -> std::optional<Bytes> {
            const QString type = atomName(target);
            if (!content || type.isEmpty() || !content->hasFormat(type)) return std::nullopt;
            QByteArray converted = content->data(type);
            if (converted.isEmpty()) return std::nullopt;
            return ChunkedBytes::Of(SharedBytes::Of(std::move(converted)));
        });
    };
    bool large = false;
    for (std::size_t at = 0; at < pairs.size() && !large; at += 2)
        if (const std::optional<Bytes>& bytes = sourceOf(pairs[at])) large = bytes->size > chunk;
    if (!large) return false;

    std::vector<X11ChunkSender::Part> parts;
    bool refused = false;
    for (std::size_t at = 0; at < pairs.size(); at += 2) {
        const X11ChunkSender::Request asked{request.requestor, request.selection, pairs[at], pairs[at + 1],
                                            request.time};
        std::optional<Bytes> bytes;
        if (asked.property != XCB_NONE) bytes = sourceOf(asked.target);
        if (asked.property != XCB_NONE && !bytes) bytes = conversionOf(asked.target);
        bool served = false;
        if (bytes && bytes->size > chunk) {
            parts.push_back({asked, std::move(*bytes)});
            served = true;
        } else if (bytes) {
            served = writeAtOnce(asked, *bytes);
        }
        if (!served) { // ICCCM: a pair that fails names no property in the answer
            pairs[at + 1] = XCB_NONE;
            refused = true;
        }
    }
    if (refused)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, listType, 32,
                            static_cast<std::uint32_t>(pairs.size()), pairs.data());
    // The notice goes out over the sender's connection after its announcements: what was
    // written here must have reached the server before.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    sender->Start(request, std::move(parts));
    return true;
}

} // namespace platform
