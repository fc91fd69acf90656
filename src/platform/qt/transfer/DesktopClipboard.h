// The desktop's clipboard as the bridge sees it: what it holds (types read on request), what the
// program puts there, and a signal when it changes. On X11 and where a Wayland compositor offers
// no data control it is QClipboard (QtDesktopClipboard; on XWayland the compositor copies text
// between the two clipboards); with data control it is the Wayland clipboard itself
// (WaylandClipboard). The session chooses which (OpenSessionClipboard).
#pragma once

#include <QObject>
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/qt/transfer/ChunkedBytes.h"

class QMimeData;
class QString;

namespace platform
{

// The most types of one foreign content that are taken (an X owner's targets, a Wayland source's
// MIME types). Applications offer a few dozen; every type taken becomes a registered format of the
// session, whose names are never given back, and a format the capture reads on its own.
inline constexpr int kMaxForeignTypes = 256;

// How a streamed read of one foreign type ended. Refused: the owner does not give the type;
// Failed: it stopped, the capture stopped the read, or the sink refused a piece; Unsupported: the
// clipboard reads types only whole.
enum class StreamedRead { Complete, Refused, Failed, Unsupported };
using PieceSink = std::function<bool(const char* bytes, std::size_t size)>;
// The bytes of the program's own content under a MIME type as they are, kept alive or read from
// their file piece by piece while they go out; nothing when the content has to produce them
// (converted) or the program does not own the clipboard.
using OwnBytesSource = std::function<std::optional<ChunkedBytes>(const QString& mimeType)>;

class DesktopClipboard : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The content; its data is read from its owner when asked for. Null when empty.
    virtual const QMimeData* mimeData() const = 0;
    // Puts the program's content there; the clipboard owns it from now on.
    virtual void setMimeData(QMimeData* data) = 0;
    virtual bool ownsClipboard() const = 0;
    // The X11 selection is this clipboard: the bridge may read and serve it over X directly.
    virtual bool IsX11Selection() const = 0;
    // The foreign content's bytes of one type handed to sink piece by piece as they come, only one
    // piece in memory at a time (on X the bridge's own reader streams instead).
    virtual StreamedRead ReadStreamed(const QString& /*type*/, const PieceSink& /*sink*/)
    {
        return StreamedRead::Unsupported;
    }
    // Where the clipboard writes the program's content to its readers itself, a type's bytes come
    // from the source, as they are, instead of whole from the content (on X the bridge's own
    // server does so).
    virtual void ServeOwnBytes(OwnBytesSource /*source*/) {}

signals:
    void changed();
};

} // namespace platform
