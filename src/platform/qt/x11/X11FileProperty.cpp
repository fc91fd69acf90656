#include "platform/qt/x11/X11FileProperty.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include "platform/FileSpan.h"
#include "platform/qt/transfer/WithoutSigpipe.h"

namespace platform
{

namespace
{

constexpr std::uint8_t kGetInputFocus = 43;
constexpr std::uint32_t kStandardRequestUnits = 0xffff; // beyond: the BIG-REQUESTS form

// xcb calls this when it wants its socket back: every request here is complete before the
// function returns, so there is nothing to finish.
void GiveSocketBack(void*) {}

bool WaitWritable(int socket)
{
    pollfd watched{socket, POLLOUT, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, -1);
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0 && (watched.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }
}

// xcb's socket does not block: each piece goes out as the server takes the last.
bool SendBytes(int socket, const char* bytes, std::size_t length)
{
    for (std::size_t done = 0; done < length;) {
        const long sent = WithoutSigpipe([&] { return ::write(socket, bytes + done, length - done); });
        if (sent > 0)
            done += static_cast<std::size_t>(sent);
        else if (sent == 0 || errno != EAGAIN || !WaitWritable(socket))
            return false;
    }
    return true;
}

// What the kernel could not move (a file system that cannot, a file cut short meanwhile) goes
// out from a small buffer, and as zeros once the file has no more.
bool SendRest(int socket, const FileSpan& file, std::size_t at, std::size_t length, bool& complete)
{
    char piece[65536];
    for (std::size_t done = 0; done < length;) {
        const std::size_t step = std::min(sizeof piece, length - done);
        if (complete && !file.ReadAt(at + done, step, piece)) complete = false;
        if (!complete) std::memset(piece, 0, step);
        if (!SendBytes(socket, piece, step)) return false;
        done += step;
    }
    return true;
}

} // namespace

bool ChangePropertyFromFile(xcb_connection_t* connection, const FileProperty& target, const FileSpan& file,
                            std::size_t at, std::size_t length)
{
    std::uint64_t sent = 0;
    if (!xcb_take_socket(connection, GiveSocketBack, nullptr, 0, &sent)) return false;
    const int socket = xcb_get_file_descriptor(connection);

    // A request with a reply first, as xcb_writev asks: xcb tells the sequence numbers of later
    // events apart by it. Its reply is dropped unread.
    std::uint8_t focus[4] = {kGetInputFocus, 0, 0, 0};
    const std::uint16_t focusUnits = 1;
    std::memcpy(focus + 2, &focusUnits, 2);

    const std::size_t padding = (4 - length % 4) % 4;
    std::uint8_t header[28] = {};
    header[0] = XCB_CHANGE_PROPERTY;
    header[1] = XCB_PROP_MODE_REPLACE;
    const std::size_t standardUnits = (24 + length + padding) / 4;
    std::size_t fields = 4; // where the window comes in the standard form
    if (standardUnits <= kStandardRequestUnits) {
        const auto units = static_cast<std::uint16_t>(standardUnits);
        std::memcpy(header + 2, &units, 2);
    } else {
        const auto units = static_cast<std::uint32_t>(standardUnits + 1); // the length field of its own
        std::memcpy(header + 4, &units, 4);
        fields = 8;
    }
    const auto count = static_cast<std::uint32_t>(length);
    std::memcpy(header + fields, &target.window, 4);
    std::memcpy(header + fields + 4, &target.property, 4);
    std::memcpy(header + fields + 8, &target.type, 4);
    header[fields + 12] = 8;
    std::memcpy(header + fields + 16, &count, 4);

    iovec vector[2] = {{focus, sizeof focus}, {header, fields + 20}};
    if (!xcb_writev(connection, vector, 2, 2)) return false;
    xcb_discard_reply64(connection, sent + 1);

    std::size_t done = 0;
    while (done < length) {
        const long n = WithoutSigpipe([&] { return file.SendInto(socket, at + done, length - done); });
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitWritable(socket)) return false;
        } else {
            break; // the kernel moves no more: the rest goes out another way, or finds the socket broken
        }
    }
    bool complete = true;
    const char zeros[4] = {};
    return SendRest(socket, file, at + done, length - done, complete) && SendBytes(socket, zeros, padding) && complete;
}

} // namespace platform
