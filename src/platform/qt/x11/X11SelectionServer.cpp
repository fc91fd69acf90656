#include "platform/qt/x11/X11SelectionServer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

#include "platform/qt/transfer/DesktopText.h"
#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

X11SelectionServer::X11SelectionServer(Source source, QObject* parent) : QObject(parent), source(std::move(source))
{
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    clipboardAtom = X11Atom("CLIPBOARD");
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
    const QString type = atomName(request->target);
    if (type.isEmpty()) return false;
    std::optional<Bytes> bytes = source(type);
    if (!bytes || !bytes->read) return false;
    const X11ChunkSender::Request asked{request->requestor, request->selection, request->target, request->property,
                                        request->time};
    if (bytes->size <= chunk) return IsRederivedByQt(type) && answerAtOnce(asked, *bytes);
    if (!sender->Active()) return false;
    sender->Start(asked, std::move(*bytes));
    return true;
}

bool X11SelectionServer::answerAtOnce(const X11ChunkSender::Request& request, const Bytes& bytes)
{
    xcb_connection_t* connection = X11Connection();
    std::string buffer(bytes.size, '\0');
    const char* data = bytes.size ? bytes.read(0, bytes.size, buffer.data()) : buffer.data();
    if (!data) return false;
    // TEXT names no encoding of its own: the reply's type says which one it is.
    std::uint32_t type = request.target;
    if (atomName(type) == QLatin1String("TEXT")) {
        const QByteArray view = QByteArray::fromRawData(data, static_cast<qsizetype>(bytes.size));
        const bool ascii = std::all_of(view.begin(), view.end(), [](char c) { return (c & 0x80) == 0; });
        type = !ascii && IsValidUtf8(view) ? X11Atom("UTF8_STRING") : std::uint32_t{XCB_ATOM_STRING};
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, type, 8,
                        static_cast<std::uint32_t>(bytes.size), data);
    NotifyRequestor(connection, request);
    return true;
}

} // namespace platform
