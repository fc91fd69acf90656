#include <QElapsedTimer>
#include <QString>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

#include "platform/qt/transfer/ForeignTransfer.h"
#include "platform/qt/wayland/PipeReader.h"

using platform::ForeignTransfer;
using platform::ReadPipe;

namespace
{

// A pipe whose other client is a thread: it writes `bytes` once, or a pattern for ever, then
// closes its end (or holds it open without writing, when told to stall).
class PipeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::signal(SIGPIPE, SIG_IGN);
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        readEnd = ends[0];
        writeEnd = ends[1];
        ::fcntl(writeEnd, F_SETFL, 0); // the writer blocks while the pipe is full
    }
    void TearDown() override
    {
        ::close(readEnd); // a writer blocked on a full pipe gets EPIPE
        stop = true;
        if (writer.joinable()) writer.join();
        if (writeEnd >= 0) ::close(writeEnd);
    }

    void Write(std::string bytes)
    {
        writer = std::thread([this, bytes = std::move(bytes)] {
            const char* at = bytes.data();
            std::size_t left = bytes.size();
            while (left > 0) {
                const ssize_t n = ::write(writeEnd, at, left);
                if (n <= 0) break;
                at += n;
                left -= static_cast<std::size_t>(n);
            }
            ::close(std::exchange(writeEnd, -1));
        });
    }
    void WriteForEver()
    {
        writer = std::thread([this] {
            const std::string pattern(64 * 1024, 'e');
            while (!stop && ::write(writeEnd, pattern.data(), pattern.size()) > 0) {
            }
        });
    }

    int readEnd = -1;
    int writeEnd = -1;
    std::atomic<bool> stop{false};
    std::thread writer;
};

} // namespace

TEST_F(PipeFixture, ReadsEveryByteUntilTheWriterCloses)
{
    std::string sent(3 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 + i / 4096);
    Write(sent);
    std::string received;
    EXPECT_TRUE(ReadPipe(
        readEnd, QStringLiteral("t"),
        [&](const char* bytes, std::size_t size) {
            received.append(bytes, size);
            return true;
        },
        5000));
    EXPECT_EQ(received, sent);
}

// The capture's limit is on silence: a writer that keeps sending is read past it, one that stops
// is ended by it.
TEST_F(PipeFixture, OnlyTheWritersSilenceEndsTheReadAtTheDeadline)
{
    // Every piece takes the reader a moment, so the pipe is never empty when it looks.
    WriteForEver();
    ForeignTransfer flowing(100);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ReadPipe(
        readEnd, QStringLiteral("t"),
        [&](const char*, std::size_t) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return clock.elapsed() < 400; // the sink's own end, well past the limit
        },
        5000));
    EXPECT_FALSE(flowing.PastDeadline()) << "data that kept coming was cut for its length";
    EXPECT_FALSE(flowing.Interrupted());
}

TEST_F(PipeFixture, AWriterThatFallsSilentEndsAtTheDeadline)
{
    ASSERT_EQ(::write(writeEnd, "abc", 3), 3); // and then nothing, the pipe held open
    ForeignTransfer transfer(200);
    std::string received;
    EXPECT_FALSE(ReadPipe(
        readEnd, QStringLiteral("t"),
        [&](const char* bytes, std::size_t size) {
            received.append(bytes, size);
            return true;
        },
        60000));
    EXPECT_EQ(received, "abc");
    EXPECT_TRUE(transfer.PastDeadline());
    EXPECT_TRUE(transfer.Interrupted());
}

TEST_F(PipeFixture, CancellingEndsTheReadWhileDataFlows)
{
    WriteForEver();
    ForeignTransfer transfer(60000);
    int pieces = 0;
    EXPECT_FALSE(ReadPipe(
        readEnd, QStringLiteral("t"),
        [&](const char*, std::size_t) {
            if (++pieces == 3) transfer.Cancel();
            return pieces <= 3;
        },
        5000));
    EXPECT_EQ(pieces, 3);
    EXPECT_TRUE(transfer.Cancelled());
}

TEST_F(PipeFixture, ASinkThatRefusesAPieceEndsTheRead)
{
    WriteForEver();
    int pieces = 0;
    EXPECT_FALSE(ReadPipe(
        readEnd, QStringLiteral("t"), [&](const char*, std::size_t) { return ++pieces < 2; }, 5000));
    EXPECT_EQ(pieces, 2);
}

TEST_F(PipeFixture, AWriterThatStopsSendingTimesOut)
{
    ASSERT_EQ(::write(writeEnd, "abc", 3), 3); // and then nothing, the pipe held open
    std::string received;
    EXPECT_FALSE(ReadPipe(
        readEnd, QStringLiteral("t"),
        [&](const char* bytes, std::size_t size) {
            received.append(bytes, size);
            return true;
        },
        100));
    EXPECT_EQ(received, "abc");
}
