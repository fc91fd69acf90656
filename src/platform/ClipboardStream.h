// For the desktop bridge and the capture, not Windows calls: a format the owner has only
// announced can be streamed to a reader piece by piece as the owner's bytes arrive, so that a
// capture writes a large foreign format into its clip file without ever holding it whole. The
// format stays unrendered: whoever asks for its block later gets it through GetClipboardData.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Win32Types.h"

namespace platform {

enum class StreamResult {
    NotStreamed, // the owner renders this format only whole: ask GetClipboardData
    Complete,    // every piece went to the sink
    Failed,      // the owner gave nothing or stopped, or the sink refused a piece
};

// Takes one piece; false stops the stream (the bytes have nowhere to go).
using ChunkSink = std::function<bool(const char* bytes, std::size_t size)>;
// What the owner registers: streams `format` to the sink, or says it does not stream it.
using ClipboardStreamer = std::function<StreamResult(UINT format, const ChunkSink& sink)>;

void SetClipboardStreamer(HWND owner, ClipboardStreamer streamer); // nullptr streamer: none
// Needs the clipboard open. NotStreamed when the format is absent, already has data, or its
// owner has no streamer.
StreamResult StreamClipboardData(UINT format, const ChunkSink& sink);

// Needs the clipboard open: the opener names every format it will ask for before it closes the
// clipboard again, so that an owner prepares only those (a picture it would otherwise decode
// while it streams, for a DIB nobody asks for). Without it, any format may be asked for.
void AnnounceClipboardReads(std::vector<UINT> formats);
// For the owner, while the clipboard is open: whether the opener may still ask for the format.
bool ClipboardReadExpected(UINT format);

// The owner lets go of data it rendered for a format (a large picture conversion), keeping the
// format announced: the next request renders it again. Only while nobody holds the clipboard
// open; not a change of content, so nobody is told.
bool ForgetRenderedData(HWND owner, UINT format);

} // namespace platform
