// korbalo-serve: keeps the program's last clip on the desktop clipboard after the program ended,
// where no clipboard manager took it over. Started by the program at its exit with the clip
// file open as descriptor 3, a copy of what the file does not hold as descriptor 4 and the
// description of the targets on standard input; answers "ok" on standard output once it owns
// the clipboard. Serves every target through the same Qt clipboard code and the same chunked
// transfer as the program did, reading one record per request, and ends as soon as another
// client takes the clipboard or the X connection goes. In a Wayland session with data control it
// owns the Wayland clipboard the same way.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <fcntl.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include "platform/qt/serving/ServedFormats.h"
#include "platform/qt/serving/ServedMimeData.h"
#include "platform/qt/session/DesktopSession.h"
#include "platform/qt/session/SessionBus.h"
#include "platform/qt/wayland/WaylandClipboard.h"
#include "platform/qt/x11/X11Desktop.h"
#include "platform/qt/x11/X11SelectionServer.h"

namespace
{

// The description is a line per target; far more than any clip has.
constexpr qsizetype kMaxDescription = 16 << 20;

QByteArray ReadDescription()
{
    QByteArray description;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {};
        if (got == 0) return description;
        description.append(buffer, got);
        if (description.size() > kMaxDescription) return {};
    }
}

// Standard input and output were the program's pipes to this process; nothing holds them later.
void LetGoOfStandardStreams()
{
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return;
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
}

// Whether the selection is owned by a window of this connection.
bool OwnsSelection(xcb_connection_t* connection, std::uint32_t selection)
{
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const std::uint32_t owner = reply ? reply->owner : XCB_NONE;
    std::free(reply);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    return owner != XCB_NONE && (owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

// Another client took the clipboard (or cleared it): the clip is no longer the desktop's, so
// this process has nothing more to do. It ends at once, before anything else could offer the
// clip again (Qt at its end would hand a clipboard it still thinks it owns to a manager).
class SelectionClearWatch final : public QAbstractNativeEventFilter
{
public:
    explicit SelectionClearWatch(std::uint32_t clipboard) : clipboard(clipboard) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) == XCB_SELECTION_CLEAR &&
            static_cast<const xcb_selection_clear_event_t*>(message)->selection == clipboard)
            std::_Exit(0);
        return false;
    }

private:
    std::uint32_t clipboard;
};

} // namespace

int main(int argc, char** argv)
{
    // The program may stop listening before the answer; the answer is then no one's concern.
    std::signal(SIGPIPE, SIG_IGN);
    // Holds no directory (a mount point, say) busy for as long as it runs.
    if (::chdir("/") != 0) return 1;
    const auto formats = platform::ParseServedFormats(ReadDescription());
    if (!formats || formats->empty()) return 2;

    // Qt aborts where it finds no display; without one there is nothing to serve anyway.
    xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(probe) == 0;
    xcb_disconnect(probe);
    if (!reachable) return 3;

    platform::SettleSessionBus(); // it shows nothing, but Qt may still look for a bus
    QGuiApplication application(argc, argv);
    xcb_connection_t* connection = platform::X11Connection();
    const std::uint32_t clipboardAtom = platform::X11Atom("CLIPBOARD");
    if (!connection || !clipboardAtom) return 3;
    SelectionClearWatch watch(clipboardAtom);
    application.installNativeEventFilter(&watch);

    auto* data =
        new platform::ServedMimeData(platform::kServedClipFileDescriptor, platform::kServedCopyDescriptor, *formats);
    // The program's own choice of clipboard: where the compositor offers data control, the
    // Wayland clipboard is served itself (XWayland takes it from there for the X clients).
    std::unique_ptr<platform::DesktopClipboard> session = platform::OpenSessionClipboard();
    if (platform::CurrentClipboardSession() == platform::ClipboardSession::WaylandDataControl) {
        auto* wayland = static_cast<platform::WaylandClipboard*>(session.get());
        wayland->onOwnershipLost = [] { std::_Exit(0); };
        QObject::connect(wayland, &platform::DesktopClipboard::changed, [wayland] {
            if (!wayland->ownsClipboard()) std::_Exit(0);
        });
        // Every type that goes out unchanged is written from the clip file as it lies.
        wayland->ServeOwnBytes([data](const QString& type) { return data->BytesPastQt(type, 0); });
        wayland->setMimeData(data);
        if (!wayland->Sync() || !wayland->ownsClipboard()) return 4;
        [[maybe_unused]] const ssize_t told = ::write(STDOUT_FILENO, "ok\n", 3);
        LetGoOfStandardStreams();
        return QCoreApplication::exec();
    }
    platform::X11SelectionServer server(
        [data](const QString& type) { return data->BytesPastQt(type, platform::X11SelectionServer::kChunkBytes); });
    session->setMimeData(data); // Qt owns it from now on
    if (!session->ownsClipboard() || !OwnsSelection(connection, clipboardAtom)) return 4;

    // Unheard when the program stopped waiting: the clipboard is ours all the same.
    [[maybe_unused]] const ssize_t told = ::write(STDOUT_FILENO, "ok\n", 3);
    LetGoOfStandardStreams();
    // The event loop without QGuiApplication's accessibility root: a process that shows nothing
    // has no business on the accessibility bus.
    return QCoreApplication::exec();
}
