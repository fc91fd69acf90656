#include "platform/qt/wayland/WaylandClipboard.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMimeData>
#include <QSet>
#include <QSocketNotifier>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <wayland-client.h>

#include "platform/qt/transfer/ForeignTransfer.h"
#include "platform/qt/wayland/PipeReader.h"
#include "platform/qt/wayland/PipeSize.h"
#include "platform/qt/wayland/PipeWriter.h"
#include "wlr-data-control-unstable-v1-client.h"
#ifdef KORBALO_EXT_DATA_CONTROL
#include "ext-data-control-v1-client.h"
#endif

namespace platform
{

namespace
{

// The ext protocol is the wlr one under new names: the same requests and events in the same
// order. The wlr calls serve both; only the objects a request creates need their own interface.
#ifdef KORBALO_EXT_DATA_CONTROL
static_assert(EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE == ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE);
static_assert(EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE == ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE);
static_assert(EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION == ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION);
static_assert(EXT_DATA_CONTROL_DEVICE_V1_DESTROY == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY);
static_assert(EXT_DATA_CONTROL_SOURCE_V1_OFFER == ZWLR_DATA_CONTROL_SOURCE_V1_OFFER);
static_assert(EXT_DATA_CONTROL_SOURCE_V1_DESTROY == ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY);
static_assert(EXT_DATA_CONTROL_OFFER_V1_RECEIVE == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE);
static_assert(EXT_DATA_CONTROL_OFFER_V1_DESTROY == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);
#endif

// What one session block can hold.
constexpr qsizetype kMaxBytes = 0x7FFFFFFF;

template <class T>
T* As(wl_proxy* proxy)
{
    return reinterpret_cast<T*>(proxy);
}

} // namespace

// One foreign content: its MIME types as the owner announced them, each read when asked for.
class WaylandClipboard::Offer final : public QMimeData
{
public:
    Offer(WaylandClipboard* clipboard, wl_proxy* proxy) : clipboard(clipboard), proxy(proxy) {}
    ~Offer() override
    {
        if (proxy) zwlr_data_control_offer_v1_destroy(As<zwlr_data_control_offer_v1>(proxy));
    }

    QStringList formats() const override { return types; }
    bool hasFormat(const QString& mimeType) const override { return known.contains(mimeType); }

    WaylandClipboard* clipboard;
    wl_proxy* proxy;
    QStringList types; // in the owner's order
    QSet<QString> known;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        if (!known.contains(mimeType)) return {};
        const std::optional<QByteArray> bytes = clipboard->Read(proxy, mimeType);
        if (!bytes) return {};
        return *bytes;
    }
};

std::unique_ptr<WaylandClipboard> WaylandClipboard::Connect(QObject* parent)
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return nullptr;
    std::unique_ptr<WaylandClipboard> clipboard(new WaylandClipboard(parent));
    if (!clipboard->open()) return nullptr;
    return clipboard;
}

WaylandClipboard::WaylandClipboard(QObject* parent) : DesktopClipboard(parent)
{
    retry.setSingleShot(true);
    connect(&retry, &QTimer::timeout, this, &WaylandClipboard::reconnect);
    // Requests made anywhere in the program go out before it waits.
    if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (display) wl_display_flush(display);
        });
}

WaylandClipboard::~WaylandClipboard()
{
    writers.clear();
    close();
}

bool WaylandClipboard::open()
{
    display = wl_display_connect(nullptr);
    connected = display && bind();
    return connected;
}

void WaylandClipboard::close()
{
    delete notifier;
    notifier = nullptr;
    // Every object of the connection goes before the connection itself.
    announced.clear();
    current.reset();
    retired.clear();
    sourceData.reset();
    if (source) zwlr_data_control_source_v1_destroy(As<zwlr_data_control_source_v1>(source));
    if (device) zwlr_data_control_device_v1_destroy(As<zwlr_data_control_device_v1>(device));
    if (manager) zwlr_data_control_manager_v1_destroy(As<zwlr_data_control_manager_v1>(manager));
    if (seat) wl_proxy_destroy(seat);
    if (registry) wl_registry_destroy(registry);
    source = device = manager = seat = nullptr;
    registry = nullptr;
    extManager = false;
    connected = false;
    if (!display) return;
    wl_display_flush(display);
    wl_display_disconnect(display);
    display = nullptr;
}

void WaylandClipboard::Global(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                              std::uint32_t version)
{
    auto* clipboard = static_cast<WaylandClipboard*>(self);
    const std::string_view which(interface);
    if (which == wl_seat_interface.name && !clipboard->seat) {
        clipboard->seat = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        return;
    }
#ifdef KORBALO_EXT_DATA_CONTROL
    if (which == ext_data_control_manager_v1_interface.name) {
        if (clipboard->manager) zwlr_data_control_manager_v1_destroy(As<zwlr_data_control_manager_v1>(clipboard->manager));
        clipboard->manager =
            static_cast<wl_proxy*>(wl_registry_bind(registry, name, &ext_data_control_manager_v1_interface, 1));
        clipboard->extManager = true;
        return;
    }
#endif
    if (which == zwlr_data_control_manager_v1_interface.name && !clipboard->extManager) {
        if (clipboard->manager) return;
        // Version 2 adds the primary selection, which the program leaves alone.
        clipboard->manager = static_cast<wl_proxy*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, std::min<std::uint32_t>(version, 2)));
    }
}

bool WaylandClipboard::bind()
{
    static const wl_registry_listener registryListener = {&WaylandClipboard::Global, &WaylandClipboard::GlobalRemove};
    registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, this);
    if (wl_display_roundtrip(display) < 0 || !manager || !seat) return false;

    const wl_interface* deviceInterface = &zwlr_data_control_device_v1_interface;
#ifdef KORBALO_EXT_DATA_CONTROL
    if (extManager) deviceInterface = &ext_data_control_device_v1_interface;
#endif
    device = wl_proxy_marshal_flags(manager, ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE, deviceInterface,
                                    wl_proxy_get_version(manager), 0, nullptr, seat);
    static const zwlr_data_control_device_v1_listener deviceListener = {
        [](void* self, zwlr_data_control_device_v1* d, zwlr_data_control_offer_v1* o) {
            DataOffer(self, reinterpret_cast<wl_proxy*>(d), reinterpret_cast<wl_proxy*>(o));
        },
        [](void* self, zwlr_data_control_device_v1* d, zwlr_data_control_offer_v1* o) {
            Selection(self, reinterpret_cast<wl_proxy*>(d), reinterpret_cast<wl_proxy*>(o));
        },
        [](void* self, zwlr_data_control_device_v1* d) { Finished(self, reinterpret_cast<wl_proxy*>(d)); },
        [](void* self, zwlr_data_control_device_v1* d, zwlr_data_control_offer_v1* o) {
            PrimarySelection(self, reinterpret_cast<wl_proxy*>(d), reinterpret_cast<wl_proxy*>(o));
        },
    };
    if (!device) return false;
    wl_proxy_add_listener(device, reinterpret_cast<void (**)(void)>(const_cast<zwlr_data_control_device_v1_listener*>(&deviceListener)), this);
    // The compositor answers the device with the current selection.
    if (wl_display_roundtrip(display) < 0) return false;

    notifier = new QSocketNotifier(wl_display_get_fd(display), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &WaylandClipboard::dispatch);
    return true;
}

void WaylandClipboard::dispatch()
{
    while (wl_display_prepare_read(display) != 0)
        if (wl_display_dispatch_pending(display) < 0) return fail();
    if (wl_display_read_events(display) < 0) return fail();
    if (wl_display_dispatch_pending(display) < 0) return fail();
    wl_display_flush(display);
}

void WaylandClipboard::fail()
{
    // The compositor dropped the connection or went away: nothing more comes, nothing more can be
    // offered until a new connection holds.
    if (!connected) return;
    connected = false;
    if (notifier) notifier->setEnabled(false);
    if (current) retire(std::move(current));
    if (source) {
        wl_proxy_destroy(source);
        source = nullptr;
        sourceData.reset();
    }
    emit changed();
    if (onConnection) onConnection(false);
    retryMs = kFirstRetryMs;
    retry.start(retryMs);
}

void WaylandClipboard::reconnect()
{
    // The old connection's offers stay while a read of one runs.
    if (reading > 0) return retry.start(kFirstRetryMs);
    close();
    // A content that made the compositor drop the connection may still be there and drop the next.
    if (!open()) {
        close();
        retryMs = std::min(retryMs * 2, kLastRetryMs);
        return retry.start(retryMs);
    }
    if (onConnection) onConnection(true);
}

bool WaylandClipboard::Sync()
{
    if (!display || wl_display_get_error(display) != 0) return false;
    wl_callback* callback = wl_display_sync(display);
    bool done = false;
    static const wl_callback_listener listener = {[](void* flag, wl_callback*, std::uint32_t) { *static_cast<bool*>(flag) = true; }};
    wl_callback_add_listener(callback, &listener, &done);
    QElapsedTimer clock;
    clock.start();
    while (!done) {
        if (wl_display_flush(display) < 0) break;
        const int left = kTimeoutMs - static_cast<int>(clock.elapsed());
        if (left <= 0) break;
        if (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) break;
            continue;
        }
        if (!PollReadable(wl_display_get_fd(display), left)) {
            wl_display_cancel_read(display);
            break;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) break;
    }
    wl_callback_destroy(callback);
    return done;
}

void WaylandClipboard::retire(std::unique_ptr<Offer> offer)
{
    if (!offer) return;
    retired.push_back(std::move(offer));
    // The old contents go once no read of them runs any more.
    if (reading == 0) retired.clear();
}

void WaylandClipboard::DataOffer(void* self, wl_proxy*, wl_proxy* proxy)
{
    auto* clipboard = static_cast<WaylandClipboard*>(self);
    auto offer = std::make_unique<Offer>(clipboard, proxy);
    static const zwlr_data_control_offer_v1_listener offerListener = {
        [](void* offer, zwlr_data_control_offer_v1* p, const char* type) {
            OfferType(offer, reinterpret_cast<wl_proxy*>(p), type);
        }};
    wl_proxy_add_listener(proxy, reinterpret_cast<void (**)(void)>(const_cast<zwlr_data_control_offer_v1_listener*>(&offerListener)), offer.get());
    clipboard->announced.push_back(std::move(offer));
}

void WaylandClipboard::OfferType(void* offer, wl_proxy*, const char* type)
{
    auto* announced = static_cast<Offer*>(offer);
    if (announced->types.size() >= kMaxForeignTypes) return;
    const QString name = QString::fromUtf8(type);
    if (name.isEmpty() || announced->known.contains(name)) return;
    announced->known.insert(name);
    announced->types << name;
}

namespace
{

std::unique_ptr<WaylandClipboard::Offer> TakeAnnounced(std::vector<std::unique_ptr<WaylandClipboard::Offer>>& announced,
                                                      wl_proxy* proxy)
{
    const auto found = std::find_if(announced.begin(), announced.end(), [proxy](const auto& o) { return o->proxy == proxy; });
    if (found == announced.end()) return nullptr;
    std::unique_ptr<WaylandClipboard::Offer> offer = std::move(*found);
    announced.erase(found);
    return offer;
}

} // namespace

void WaylandClipboard::Selection(void* self, wl_proxy*, wl_proxy* proxy)
{
    auto* clipboard = static_cast<WaylandClipboard*>(self);
    std::unique_ptr<Offer> offer = proxy ? TakeAnnounced(clipboard->announced, proxy) : nullptr;
    // While the program's own source holds the clipboard, a selection is the echo of setting it.
    if (clipboard->source) return;
    clipboard->retire(std::move(clipboard->current));
    clipboard->current = std::move(offer);
    emit clipboard->changed();
}

void WaylandClipboard::PrimarySelection(void* self, wl_proxy*, wl_proxy* proxy)
{
    auto* clipboard = static_cast<WaylandClipboard*>(self);
    if (proxy) TakeAnnounced(clipboard->announced, proxy); // not the clipboard: let go at once
}

void WaylandClipboard::Finished(void* self, wl_proxy* device)
{
    auto* clipboard = static_cast<WaylandClipboard*>(self);
    // The seat went away; its device is no longer valid.
    if (device == clipboard->device) {
        zwlr_data_control_device_v1_destroy(As<zwlr_data_control_device_v1>(device));
        clipboard->device = nullptr;
    }
}

const QMimeData* WaylandClipboard::mimeData() const
{
    if (source) return sourceData.get();
    return current.get();
}

void WaylandClipboard::setMimeData(QMimeData* data)
{
    std::unique_ptr<QMimeData> owned(data);
    if (!manager || !device || !data) return;
    const wl_interface* sourceInterface = &zwlr_data_control_source_v1_interface;
#ifdef KORBALO_EXT_DATA_CONTROL
    if (extManager) sourceInterface = &ext_data_control_source_v1_interface;
#endif
    wl_proxy* next = wl_proxy_marshal_flags(manager, ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE, sourceInterface,
                                            wl_proxy_get_version(manager), 0, nullptr);
    if (!next) return;
    static const zwlr_data_control_source_v1_listener sourceListener = {
        [](void* self, zwlr_data_control_source_v1* s, const char* type, std::int32_t fd) {
            Send(self, reinterpret_cast<wl_proxy*>(s), type, fd);
        },
        [](void* self, zwlr_data_control_source_v1* s) { Cancelled(self, reinterpret_cast<wl_proxy*>(s)); }};
    wl_proxy_add_listener(next, reinterpret_cast<void (**)(void)>(const_cast<zwlr_data_control_source_v1_listener*>(&sourceListener)), this);
    for (const QString& type : data->formats())
        zwlr_data_control_source_v1_offer(As<zwlr_data_control_source_v1>(next), type.toUtf8().constData());
    zwlr_data_control_device_v1_set_selection(As<zwlr_data_control_device_v1>(device), As<zwlr_data_control_source_v1>(next));
    if (source) zwlr_data_control_source_v1_destroy(As<zwlr_data_control_source_v1>(source));
    source = next;
    sourceData = std::move(owned);
    retire(std::move(current));
    wl_display_flush(display);
}

void WaylandClipboard::Send(void* self, wl_proxy* source, const char* type, std::int32_t fd)
{
    auto* clipboard = static_cast<WaylandClipboard*>(self);
    if (source != clipboard->source || !clipboard->sourceData) {
        ::close(fd);
        return;
    }
    std::erase_if(clipboard->writers, [](const std::unique_ptr<PipeWriter>& w) { return w->Done(); });
    // The bytes as they lie (a restored format in its clip file); otherwise made for this one
    // request by the content's own object.
    const QString name = QString::fromUtf8(type);
    std::optional<ChunkedBytes> bytes = clipboard->ownBytes ? clipboard->ownBytes(name) : std::nullopt;
    if (!bytes) bytes = ChunkedBytes::Of(SharedBytes::Of(clipboard->sourceData->data(name)));
    clipboard->writers.push_back(std::make_unique<PipeWriter>(fd, std::move(*bytes)));
    clipboard->writers.back()->Start();
}

void WaylandClipboard::Cancelled(void* self, wl_proxy* source)
{
    auto* clipboard = static_cast<WaylandClipboard*>(self);
    zwlr_data_control_source_v1_destroy(As<zwlr_data_control_source_v1>(source));
    if (source != clipboard->source) return;
    clipboard->source = nullptr;
    clipboard->sourceData.reset();
    if (clipboard->onOwnershipLost) clipboard->onOwnershipLost();
}

int WaylandClipboard::receive(wl_proxy* offer, const QString& type)
{
    const ForeignTransfer* transfer = ForeignTransfer::Running();
    if (!offer || (transfer && transfer->Stopped()) || !connected || wl_display_get_error(display) != 0) return -1;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    EnlargePipe(ends[0]);
    zwlr_data_control_offer_v1_receive(As<zwlr_data_control_offer_v1>(offer), type.toUtf8().constData(), ends[1]);
    ::close(ends[1]); // the owner holds its own end now; ours would keep the pipe from ending
    wl_display_flush(display);
    ++reading;
    return ends[0];
}

void WaylandClipboard::readEnded()
{
    if (--reading == 0 && !retired.empty()) {
        // Not from inside a reader of them: after this read has returned to its caller.
        QMetaObject::invokeMethod(this, [this] { if (reading == 0) retired.clear(); }, Qt::QueuedConnection);
    }
}

std::optional<QByteArray> WaylandClipboard::Read(wl_proxy* offer, const QString& type)
{
    const int pipe = receive(offer, type);
    if (pipe < 0) return std::nullopt;
    QByteArray bytes;
    const bool complete = ReadPipe(pipe, type, [&bytes](const char* piece, std::size_t size) {
        if (static_cast<qsizetype>(size) > kMaxBytes - bytes.size()) return false;
        bytes.append(piece, static_cast<qsizetype>(size));
        return true;
    }, kTimeoutMs);
    ::close(pipe);
    readEnded();
    if (!complete) return std::nullopt;
    return bytes;
}

StreamedRead WaylandClipboard::ReadStreamed(const QString& type, const PieceSink& sink)
{
    if (source || !current || !current->known.contains(type)) return StreamedRead::Refused;
    const int pipe = receive(current->proxy, type);
    if (pipe < 0) return StreamedRead::Failed;
    const bool complete = ReadPipe(pipe, type, sink, kTimeoutMs);
    ::close(pipe);
    readEnded();
    return complete ? StreamedRead::Complete : StreamedRead::Failed;
}

} // namespace platform
