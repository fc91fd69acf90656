// The foreign formats the bridge streams to a capture instead of rendering them whole.
#include "platform/Clipboard.h"
#include "platform/qt/ClipboardBridge.h"
#include "platform/qt/ForeignTransfer.h"

namespace platform
{

StreamResult ClipboardBridge::streamForeign(UINT format, const ChunkSink& sink)
{
    if (format < CF_FIRST_REGISTERED || !reader->Active() || showsOwnContent()) return StreamResult::NotStreamed;
    // A target under its own name only, and none the program needs whole: text (names and
    // conversions) and the picture (its DIB and Bitmap) are rendered, as is what was fetched.
    const QString type = QString::fromStdString(ClipboardFormatName(format));
    if (!foreignTypes.contains(type) || IsTextType(type) || type == foreignImageType || fetched.contains(type))
        return StreamResult::NotStreamed;
    if (const ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && transfer->Stopped())
        return StreamResult::Failed;
    switch (reader->ReadStreamed(type, sink)) {
    case X11SelectionReader::Streamed::Complete:
        return StreamResult::Complete;
    case X11SelectionReader::Streamed::Refused:
        return StreamResult::NotStreamed; // Qt may know the target under a name of its own
    case X11SelectionReader::Streamed::Failed:
        break;
    }
    return StreamResult::Failed;
}

} // namespace platform
