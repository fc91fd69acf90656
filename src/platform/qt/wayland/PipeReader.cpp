#include "platform/qt/wayland/PipeReader.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <unistd.h>

#include "platform/qt/transfer/ForeignTransfer.h"

namespace platform
{

namespace
{

// A pipe's own capacity: one read takes what the writer could put in at once.
constexpr std::size_t kPieceBytes = 64 * 1024;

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
    char piece[kPieceBytes];
    for (;;) {
        // Waiting first, also when the pipe is full: cancelling is looked at for every piece,
        // not only when the writer pauses.
        if (transfer ? !transfer->WaitReadable(descriptor, timeoutMs) : !PollReadable(descriptor, timeoutMs))
            return false;
        const ssize_t n = ::read(descriptor, piece, sizeof piece);
        if (n > 0) {
            if (!sink(piece, static_cast<std::size_t>(n))) return false;
            received += static_cast<std::uint64_t>(n);
            if (transfer) transfer->Progress(what, received);
            continue;
        }
        if (n == 0) return true;
        if (errno != EINTR && errno != EAGAIN) return false;
    }
}

} // namespace platform
