// The foreign formats the bridge streams to a capture instead of rendering them whole.
#include "platform/Clipboard.h"
#include "platform/qt/bridge/ClipboardBridge.h"
#include "platform/qt/bridge/ForeignRepeats.h"
#include "platform/qt/transfer/ForeignTransfer.h"
#include "platform/qt/pictures/PictureSignature.h"
#include "platform/qt/pictures/SpooledPicture.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace platform
{

namespace
{
constexpr std::size_t kPieceBytes = 1u << 20;
// Enough of a picture file to tell its format by (the longest signature checked).
constexpr std::size_t kSignatureBytes = 16;
} // namespace

StreamedRead ClipboardBridge::readStreamed(const QString& type, const PieceSink& sink)
{
    if (!repeats) return readStreamedOnce(type, sink);
    // What passes is taken in for the comparison with the content before.
    ForeignRepeats::Digest digest;
    const StreamedRead read = readStreamedOnce(type, [&digest, &sink](const char* bytes, std::size_t size) {
        digest.Add(bytes, size);
        return sink(bytes, size);
    });
    if (read == StreamedRead::Complete) repeats->Read(type, digest);
    if (reader && reader->Active() && reader->OwnerChanged()) repeats->Overtaken();
    return read;
}

StreamedRead ClipboardBridge::readStreamedOnce(const QString& type, const PieceSink& sink)
{
    if (!reader || !reader->Active()) return clipboard->ReadStreamed(type, sink);
    switch (reader->ReadStreamed(type, sink)) {
    case X11SelectionReader::Streamed::Complete:
        return StreamedRead::Complete;
    case X11SelectionReader::Streamed::Refused:
        return StreamedRead::Refused;
    case X11SelectionReader::Streamed::Failed:
        break;
    }
    return StreamedRead::Failed;
}

StreamResult ClipboardBridge::streamForeign(UINT format, const ChunkSink& sink)
{
    if (format < CF_FIRST_REGISTERED || showsOwnContent()) return StreamResult::NotStreamed;
    // A target under its own name only, and none the program needs whole: text (names and
    // conversions) and the picture (its DIB and Bitmap) are rendered, as is what was fetched.
    const QString type = QString::fromStdString(ClipboardFormatName(format));
    if (!foreignTypes.contains(type) || IsTextType(type) || fetched.contains(type)) return StreamResult::NotStreamed;
    if (const ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && transfer->Stopped())
        return StreamResult::Failed;
    // The picture is decoded (or kept for decoding) only for a DIB or Bitmap that will be asked
    // for: otherwise its pixels would cost memory, and a spool its disk, for nothing.
    const bool dibWanted = ClipboardReadExpected(CF_DIB) || ClipboardReadExpected(CF_BITMAP);
    if (type == foreignImageType && !pictureSpool && (type == QLatin1String("image/png") || !dibWanted))
        return streamPicture(type, sink, dibWanted);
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
    switch (readStreamed(type, sink)) {
    case StreamedRead::Complete:
        return StreamResult::Complete;
    case StreamedRead::Refused:     // Qt may know the target under a name of its own
    case StreamedRead::Unsupported: // read whole
        return StreamResult::NotStreamed;
    case StreamedRead::Failed:
        break;
    }
    return StreamResult::Failed;
}

StreamResult ClipboardBridge::streamPicture(const QString& type, const ChunkSink& sink, bool decode)
{
    auto decoder = decode ? std::make_unique<PngStreamDecoder>() : nullptr;
    // The first bytes are held back until they show a picture: what a compositor's bridge put
    // under the picture's type is read to its end and left without data, as a fetch leaves it.
    std::string head;
    enum class Start { Open, Picture, Other } start = Start::Open;
    const auto forward = [&](const char* bytes, std::size_t size) {
        if (decoder) decoder->Feed(bytes, size);
        return sink(bytes, size);
    };
    const auto check = [&] {
        start = MatchesPictureType(head, type.toStdString()) ? Start::Picture : Start::Other;
        return start == Start::Other || forward(head.data(), head.size());
    };
    const auto piece = [&](const char* bytes, std::size_t size) {
        if (start == Start::Picture) return forward(bytes, size);
        if (start == Start::Other) return true;
        head.append(bytes, size);
        return head.size() < kSignatureBytes || check();
    };
    switch (readStreamed(type, piece)) {
    case StreamedRead::Complete:
        if (start == Start::Open) {
            if (head.empty()) return StreamResult::NotStreamed; // the owner gave nothing
            if (!check()) return StreamResult::Failed;
        }
        if (start == Start::Other) return StreamResult::NotStreamed;
        pictureDecoder = std::move(decoder); // if any, its end is awaited where the DIB is asked for
        return StreamResult::Complete;
    case StreamedRead::Refused:
    case StreamedRead::Unsupported:
        return StreamResult::NotStreamed;
    case StreamedRead::Failed:
        break;
    }
    return StreamResult::Failed;
}

void ClipboardBridge::forgetPicture()
{
    pictureSpool.reset();
    pictureDecoder.reset();
}

std::shared_ptr<const FileSpan> ClipboardBridge::spooledPicture()
{
    if (pictureSpool) return pictureSpool;
    if (foreignImageType.isEmpty() || showsOwnContent()) return nullptr;
    if (const ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && transfer->Stopped()) return nullptr;
    pictureSpool = SpoolPicture([this](const SpoolSink& sink) {
        return readStreamed(foreignImageType, sink) == StreamedRead::Complete;
    });
    // What a compositor's bridge put under the picture's type is no picture: it stays without data.
    char start[kSignatureBytes];
    const std::size_t head = pictureSpool ? std::min(pictureSpool->Size(), sizeof start) : 0;
    if (pictureSpool && (!pictureSpool->ReadAt(0, head, start) ||
                         !MatchesPictureType(std::string_view(start, head), foreignImageType.toStdString())))
        pictureSpool.reset();
    return pictureSpool;
}

} // namespace platform
