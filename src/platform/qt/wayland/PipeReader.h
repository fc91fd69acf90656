// Reads what another client writes into a pipe until it closes its end, piece by piece into a
// sink, so that only one piece is in memory however much comes.
//
// During a capture (ForeignTransfer::Running) the program's event loop runs before every piece,
// cancelling ends the read even while the writer never lets the pipe run dry, and the capture's
// limit on silence ends it once the writer stops; otherwise the loop stands still for at most
// timeoutMs without data.
#pragma once

#include <QString>

#include "platform/qt/transfer/DesktopClipboard.h"

namespace platform
{

// Waits until the descriptor can be read (or its writer is gone), at most timeoutMs, with the
// event loop standing still.
bool PollReadable(int descriptor, int timeoutMs);

// False when the writer stops sending for timeoutMs, the capture stops the read, the sink
// refuses a piece or the pipe fails. `what` names the read in the capture's progress.
bool ReadPipe(int descriptor, const QString& what, const PieceSink& sink, int timeoutMs);

} // namespace platform
