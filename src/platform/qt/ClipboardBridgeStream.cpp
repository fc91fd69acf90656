// The foreign formats the bridge streams to a capture instead of rendering them whole.
#include "platform/Clipboard.h"
#include "platform/qt/ClipboardBridge.h"
#include "platform/qt/ForeignRepeats.h"
#include "platform/qt/ForeignTransfer.h"
#include "platform/qt/PictureSignature.h"
#include "platform/qt/SpooledPicture.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace platform
{

namespace
{
constexpr std::size_t kPieceBytes = 1u << 20;
} // namespace

StreamResult ClipboardBridge::streamForeign(UINT format, const ChunkSink& sink)
{
    if (format < CF_FIRST_REGISTERED || !reader || !reader->Active() || showsOwnContent()) return StreamResult::NotStreamed;
    // A target under its own name only, and none the program needs whole: text (names and
    // conversions) and the picture (its DIB and Bitmap) are rendered, as is what was fetched.
    const QString type = QString::fromStdString(ClipboardFormatName(format));
    if (!foreignTypes.contains(type) || IsTextType(type) || fetched.contains(type)) return StreamResult::NotStreamed;
    if (repeats) repeats->Taken();
    if (const ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && transfer->Stopped())
        return StreamResult::Failed;
    if (type == foreignImageType) {
        // Read once for its record and its decoding both.
        const std::shared_ptr<const FileSpan> spool = spooledPicture();
        if (!spool) return StreamResult::NotStreamed;
        std::vector<char> piece(std::min(spool->Size(), kPieceBytes));
        for (std::size_t at = 0; at < spool->Size(); at += piece.size()) {
            const std::size_t length = std::min(piece.size(), spool->Size() - at);
            if (!spool->ReadAt(at, length, piece.data()) || !sink(piece.data(), length)) return StreamResult::Failed;
        }
        return StreamResult::Complete;
    }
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

std::shared_ptr<const FileSpan> ClipboardBridge::spooledPicture()
{
    if (pictureSpool) return pictureSpool;
    if (foreignImageType.isEmpty() || !reader || !reader->Active() || showsOwnContent()) return nullptr;
    if (const ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && transfer->Stopped()) return nullptr;
    pictureSpool = SpoolTarget(*reader, foreignImageType);
    // What a compositor's bridge put under the picture's type is no picture: it stays without data.
    char start[16];
    const std::size_t head = pictureSpool ? std::min(pictureSpool->Size(), sizeof start) : 0;
    if (pictureSpool && (!pictureSpool->ReadAt(0, head, start) ||
                         !MatchesPictureType(std::string_view(start, head), foreignImageType.toStdString())))
        pictureSpool.reset();
    return pictureSpool;
}

} // namespace platform
