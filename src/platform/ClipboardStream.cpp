#include "platform/ClipboardStream.h"

#include <algorithm>

#include "platform/Session.h"

namespace platform
{

namespace
{

struct Registered {
    HWND owner = 0;
    ClipboardStreamer streamer;
};

Registered& registered()
{
    static Registered instance;
    return instance;
}

} // namespace

void SetClipboardStreamer(HWND owner, ClipboardStreamer streamer)
{
    registered() = Registered{streamer ? owner : 0, std::move(streamer)};
}

StreamResult StreamClipboardData(UINT format, const ChunkSink& sink)
{
    detail::Session& s = detail::session();
    if (!s.open || s.owner == 0) return StreamResult::NotStreamed;
    const auto entry = std::find_if(s.entries.begin(), s.entries.end(),
                                    [format](const detail::ClipboardEntry& e) { return e.format == format; });
    if (entry == s.entries.end() || entry->data != 0) return StreamResult::NotStreamed;
    // Copied: the owner may register anew while it streams.
    const Registered current = registered();
    if (current.owner != s.owner || !current.streamer) return StreamResult::NotStreamed;
    return current.streamer(format, sink);
}

void AnnounceClipboardReads(std::vector<UINT> formats)
{
    detail::Session& s = detail::session();
    if (s.open) s.announcedReads = std::move(formats);
}

bool ClipboardReadExpected(UINT format)
{
    const detail::Session& s = detail::session();
    return !s.open || !s.announcedReads ||
           std::find(s.announcedReads->begin(), s.announcedReads->end(), format) != s.announcedReads->end();
}

bool ForgetRenderedData(HWND owner, UINT format)
{
    detail::Session& s = detail::session();
    if (s.open || owner == 0 || s.owner != owner) return false;
    const auto entry = std::find_if(s.entries.begin(), s.entries.end(),
                                    [format](const detail::ClipboardEntry& e) { return e.format == format; });
    if (entry == s.entries.end() || entry->data == 0) return false;
    const HANDLE data = entry->data;
    const HANDLE inner = entry->innerMetaFile;
    entry->data = 0;
    entry->innerMetaFile = 0;
    detail::ReleaseClipboardHold(data);
    if (inner != 0) detail::ReleaseClipboardHold(inner);
    return true;
}

} // namespace platform
