// At exit, without a clipboard manager on the desktop, the program's own clipboard content goes
// to a serving process of the program (korbalo-serve beside the program), which offers it until
// another application takes the clipboard. The serving process reads each format from the clip
// file the clip was restored from (the open file goes with it, so deleting or moving the clip
// later changes nothing); what that file does not hold exactly goes with it in a copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/qt/bridge/ClipboardBridge.h"
#include "platform/qt/serving/ServedFormats.h"

namespace platform
{

// A clipboard manager owns CLIPBOARD_MANAGER and takes the content through SAVE_TARGETS. Silent:
// the selection is owned, but its owner did not answer a conversion request within answerMs
// (a hand-over would wait in vain).
enum class ClipboardManagerState { Absent, Silent, Answers };
ClipboardManagerState ProbeClipboardManager(int answerMs);

// Waits, at most timeoutMs, until Qt has seen that another client owns the clipboard now.
void NoticeClipboardTaken(int timeoutMs);

// The serving program beside the program's own file.
std::string ServingProgramPath();

class ServingHandOver
{
public:
    // The clip file is opened for reading; "" or a path that is no regular file leaves every
    // format to the copy.
    explicit ServingHandOver(const std::string& clipFile);
    ~ServingHandOver();
    ServingHandOver(const ServingHandOver&) = delete;
    ServingHandOver& operator=(const ServingHandOver&) = delete;

    // A target and the session's bytes it is made of. clipOffset: where the clip file holds
    // those bytes (-1: nowhere); they are served from there only when the file holds exactly
    // them. Targets made of the same bytes share one source.
    void Add(const OutgoingFormat& format, const char* bytes, std::size_t size, std::int64_t clipOffset);

    const std::vector<ServedFormat>& Formats() const { return formats; }
    int CopyDescriptor() const { return copy; } // -1 while nothing needed a copy

    // Starts the serving process, detached (a session of its own, no terminal, only its sources
    // open) and waits up to timeoutMs for it to own the clipboard. True once it does.
    bool Start(const std::string& program, int timeoutMs);

private:
    struct Source {
        const char* bytes;
        std::size_t size;
        ServedSource source;
        std::int64_t offset;
    };

    bool clipHolds(const char* bytes, std::size_t size, std::int64_t offset) const;
    bool appendCopy(const char* bytes, std::size_t size, std::int64_t& offset);

    int clip = -1;
    int copy = -1;
    std::int64_t copySize = 0;
    std::vector<Source> sources;
    std::vector<ServedFormat> formats;
};

} // namespace platform
