// For the desktop bridge and the capture, not a Windows call: whether what a capture read is one
// copy that makes a new clip. A Windows clipboard cannot change while it is held open; a desktop
// clipboard can change under a capture, and a compositor that hands its clipboard to X can hand
// the same copy over again without anyone copying.
#pragma once

#include <functional>

#include "platform/Win32Types.h"

namespace platform {

enum class ReadsVerdict {
    Whole,  // one copy, and a new one as far as the owner knows
    Torn,   // the content changed while it was read: the formats may be of two copies
    Repeat, // the same content as the one read before: handed over again, not copied
};

// What the owner registers; nullptr: none.
using ClipboardReadsJudge = std::function<ReadsVerdict()>;
void SetClipboardReadsJudge(HWND owner, ClipboardReadsJudge judge);

// Needs the clipboard open, after the opener's reads: the owner's verdict on them (Whole where
// the owner has none). The owner takes a Whole content as the one it compares the next with.
ReadsVerdict JudgeClipboardReads();

} // namespace platform
