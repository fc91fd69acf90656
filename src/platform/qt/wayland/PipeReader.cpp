#include "platform/qt/wayland/PipeReader.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <poll.h>
#include <unistd.h>

#include "platform/qt/transfer/ForeignTransfer.h"
#include "platform/qt/wayland/PipeSize.h"

namespace platform
{

namespace
{

// One read takes what the writer could put in at once.
constexpr std::size_t kPieceBytes = kPipeBytes;

} // namespace

bool PollReadable(int descriptor, int timeoutMs)
{
    pollfd wait{descriptor, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&wait, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

bool ReadPipe(int descriptor, const QString& what, const PieceSink& sink, int timeoutMs)
{
    ForeignTransfer* const transfer = ForeignTransfer::Running();
    std::uint64_t received = 0;
    // Only what the pipe gives is touched of it.
    const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    for (;;) {
        // Waiting first, also when the pipe is full: cancelling is looked at for every piece,
        // not only when the writer pauses.
        if (transfer ? !transfer->WaitReadable(descriptor, timeoutMs) : !PollReadable(descriptor, timeoutMs))
            return false;
        const ssize_t n = ::read(descriptor, piece.get(), kPieceBytes);
        if (n > 0) {
            if (!sink(piece.get(), static_cast<std::size_t>(n))) return false;
            received += static_cast<std::uint64_t>(n);
            if (transfer) transfer->Progress(what, received);
            continue;
        }
        if (n == 0) return true;
        if (errno != EINTR && errno != EAGAIN) return false;
    }
}

} // namespace platform
