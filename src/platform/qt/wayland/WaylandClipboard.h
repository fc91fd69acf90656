// The Wayland clipboard through the compositor's data-control protocol (wlr, or ext where the
// build had its description; both have the same requests and events): a connection of its own
// beside the program's XWayland windows, watched from the event loop, so that every change is
// seen whichever window has the focus.
//
// Foreign content is announced by its MIME types (the first kMaxForeignTypes of them); a type's
// bytes are asked for only when someone reads them, through a pipe, with the running capture's
// deadline and cancelling (outside a capture the loop stands still for at most kTimeoutMs without
// data), whole or streamed piece by piece. The program's own content is offered by its MIME types
// and written to each reader as it asks, without blocking, in pieces from where its bytes lie.
//
// A compositor drops a client that does not take its events as fast as it sends them (as an offer
// of thousands of types makes it): the clipboard connects again, at growing intervals, until a
// connection holds.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/transfer/DesktopClipboard.h"

struct wl_display;
struct wl_proxy;
struct wl_registry;
class QSocketNotifier;

namespace platform
{

class PipeWriter;

class WaylandClipboard final : public DesktopClipboard
{
public:
    static constexpr int kTimeoutMs = 5000;

    // The clipboard of the compositor named by WAYLAND_DISPLAY; null when there is none or it
    // offers no data control.
    static std::unique_ptr<WaylandClipboard> Connect(QObject* parent = nullptr);
    ~WaylandClipboard() override;

    const QMimeData* mimeData() const override;
    void setMimeData(QMimeData* data) override;
    bool ownsClipboard() const override { return source != nullptr; }
    bool IsX11Selection() const override { return false; }
    StreamedRead ReadStreamed(const QString& type, const PieceSink& sink) override;
    void ServeOwnBytes(OwnBytesSource source) override { ownBytes = std::move(source); }

    // Waits until the compositor has handled every request so far (at most kTimeoutMs). False
    // when the connection failed.
    bool Sync();
    // The program's content was replaced by another client's.
    std::function<void()> onOwnershipLost;
    // The connection was lost (false: nothing is seen or offered until it is back) or holds
    // again (true); told once each time.
    std::function<void(bool connected)> onConnection;

    // The bytes of one type of the foreign content; nothing when the owner does not send them
    // completely in time, sends more than a block holds, or the capture stops.
    std::optional<QByteArray> Read(wl_proxy* offer, const QString& type);

    class Offer;

private:
    static constexpr int kFirstRetryMs = 250;
    static constexpr int kLastRetryMs = 10000;

    explicit WaylandClipboard(QObject* parent);
    bool open();
    bool bind();
    void close();
    void dispatch();
    void fail();
    void reconnect();
    void retire(std::unique_ptr<Offer> offer);
    // The read end of a pipe the offer's owner writes the type into; -1 when it cannot be asked.
    int receive(wl_proxy* offer, const QString& type);
    void readEnded();

    // the protocol's events
    static void Global(void* self, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
    static void DataOffer(void* self, wl_proxy* device, wl_proxy* offer);
    static void Selection(void* self, wl_proxy* device, wl_proxy* offer);
    static void Finished(void* self, wl_proxy* device);
    static void PrimarySelection(void* self, wl_proxy* device, wl_proxy* offer);
    static void OfferType(void* offer, wl_proxy* proxy, const char* type);
    static void Send(void* self, wl_proxy* source, const char* type, std::int32_t fd);
    static void Cancelled(void* self, wl_proxy* source);

    wl_display* display = nullptr;
    bool connected = false;
    QTimer retry;
    int retryMs = kFirstRetryMs;
    wl_registry* registry = nullptr;
    wl_proxy* seat = nullptr;
    wl_proxy* manager = nullptr;
    bool extManager = false;
    wl_proxy* device = nullptr;
    QSocketNotifier* notifier = nullptr;

    std::vector<std::unique_ptr<Offer>> announced; // introduced, not yet named a selection
    std::unique_ptr<Offer> current;
    std::vector<std::unique_ptr<Offer>> retired; // kept while a read may still use them
    int reading = 0;

    wl_proxy* source = nullptr;
    std::unique_ptr<QMimeData> sourceData;
    OwnBytesSource ownBytes;
    std::vector<std::unique_ptr<PipeWriter>> writers;
};

} // namespace platform
