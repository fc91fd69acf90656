// A span sends its bytes into a socket by the kernel: what it holds, as far as the socket takes
// it, and the errors by which the X sender tells a full socket from a file that lost its bytes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/FileSpan.h"

namespace
{

std::string Drain(int socket)
{
    std::string got;
    char buffer[65536];
    for (ssize_t n; (n = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
        got.append(buffer, static_cast<std::size_t>(n));
    return got;
}

TEST(FileSpan, SendsItsBytesIntoASocketUntilItIsFullOrTheFileEnds)
{
    char path[] = "/tmp/korbalo-span-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    std::string content = "kopf";
    for (int i = 0; content.size() < (4u << 20); ++i)
        content += std::to_string(i);
    content += "schwanz";
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    const std::size_t body = content.size() - 4 - 7;
    const std::shared_ptr<const platform::FileSpan> span = platform::FileSpan::Over(fd, 4, body);
    ASSERT_NE(span, nullptr);
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends), 0);

    // A socket takes less than the span: what went in is told, then EAGAIN, and the rest follows.
    std::string got;
    std::size_t at = 0;
    bool wasFull = false;
    while (at < body) {
        const long moved = span->SendInto(ends[0], at, body - at);
        if (moved > 0) {
            at += static_cast<std::size_t>(moved);
            continue; // filled until the socket is full, then emptied
        }
        ASSERT_EQ(moved, -1);
        ASSERT_EQ(errno, EAGAIN);
        wasFull = true;
        got += Drain(ends[1]);
    }
    got += Drain(ends[1]);
    EXPECT_TRUE(wasFull) << "4 MB fit a socket at once: the test proves nothing about a full one";
    EXPECT_EQ(got, content.substr(4, body));

    EXPECT_EQ(span->SendInto(ends[0], body, 0), 0);
    errno = 0;
    EXPECT_EQ(span->SendInto(ends[0], body - 2, 3), -1) << "past the span";
    EXPECT_EQ(errno, EINVAL);
    ASSERT_EQ(::ftruncate(fd, 4 + 100), 0);
    errno = 0;
    EXPECT_EQ(span->SendInto(ends[0], 100, 10), -1) << "the file was cut short";
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(Drain(ends[1]), "");

    ::close(ends[0]);
    ::close(ends[1]);
    ::close(fd);
    ::unlink(path);
}

} // namespace
