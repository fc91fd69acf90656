// Serves large targets of the program's own clipboard content on X11 itself, in chunks of its
// choosing (the ICCCM INCR transfer). Qt serves every target in one property or in chunks as
// large as the X server allows (16 MB); the readers (xclip, toolkits) take such a property far
// more slowly than a stream of 1 MB chunks. Larger chunks save round trips but cost more than
// they save: the X server and the reader allocate and fill a fresh block per chunk. It also
// answers UTF8_STRING, STRING and TEXT, which Qt would convert from its text/plain whatever
// bytes the content holds for them. Other small targets and TARGETS stay with Qt.
//
// MULTIPLE asks for several targets at once, perhaps the same large one many times: Qt would
// read the whole format for each pair and hold every copy until its transfer ends. A MULTIPLE
// naming a large target is answered here: each large pair in chunks from the source (called
// once per target, not per pair), the small ones at once from the source or Qt's content, the
// others refused in the pair list.
//
// It sees every event of Qt's X connection first (a native event filter): a SelectionRequest
// on CLIPBOARD for a target the source offers with more bytes than one chunk is hidden from Qt
// and handed to an X11ChunkSender, which runs the transfer over its own connection.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/qt/transfer/ChunkedBytes.h"
#include "platform/qt/transfer/DesktopClipboard.h"
#include "platform/qt/x11/X11ChunkSender.h"

namespace platform
{

class X11SelectionServer final : public QObject, public QAbstractNativeEventFilter
{
public:
    using Bytes = ChunkedBytes; // kept alive (memory) or read piece by piece (a file) while the transfer runs
    // The bytes of the program's own content under a MIME type, as they are; nothing when the
    // program does not own the clipboard or offers the type only converted (then Qt answers).
    using Source = OwnBytesSource;

    static constexpr std::size_t kChunkBytes = 1u << 20; // what larger targets are served in

    // Does nothing when the program does not run on X11.
    explicit X11SelectionServer(Source source, QObject* parent = nullptr);
    ~X11SelectionServer() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool selectionRequest(const void* event);
    // Text targets Qt would answer from its text/plain go out in one property, as they are.
    bool answerAtOnce(const X11ChunkSender::Request& request, const Bytes& bytes);
    bool writeAtOnce(const X11ChunkSender::Request& request, const Bytes& bytes);
    // False: the request names no large target (Qt answers it) or its pairs cannot be read.
    bool multipleRequest(const X11ChunkSender::Request& request);
    QString atomName(std::uint32_t atom);

    Source source;
    bool active = false;
    std::uint32_t clipboardAtom = 0;
    std::uint32_t multipleAtom = 0;
    std::size_t chunk = kChunkBytes;
    QHash<std::uint32_t, QString> names;
    std::unique_ptr<X11ChunkSender> sender; // nullptr or inactive: Qt serves large targets itself
};

} // namespace platform
