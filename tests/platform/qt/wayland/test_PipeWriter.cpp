#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "platform/FileSpan.h"
#include "platform/qt/transfer/ChunkedBytes.h"
#include "platform/qt/transfer/SharedBytes.h"
#include "platform/qt/wayland/PipeWriter.h"
#include "support/TempDir.h"

using platform::ChunkedBytes;
using platform::FileSpan;
using platform::PipeWriter;
using platform::SharedBytes;
using testing_support::TempDir;

namespace
{

// Bytes no two chunks of share: a piece written twice or skipped shows.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 4093);
    return bytes;
}

std::string ReadAll(int descriptor)
{
    std::string bytes;
    char piece[70000];
    for (;;) {
        const ssize_t n = ::read(descriptor, piece, sizeof piece);
        if (n <= 0) return bytes;
        bytes.append(piece, static_cast<std::size_t>(n));
    }
}

// Runs the event loop until the writer is done; false when it is not within a minute.
bool Finish(PipeWriter& writer)
{
    QElapsedTimer clock;
    clock.start();
    while (!writer.Done() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return writer.Done();
}

enum class Source { Memory, File };
enum class Reader { Pipe, Socket, RegularFile };

struct Case {
    const char* name;
    Source source;
    Reader reader;
};
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// A clip file whose record holds `sent`, and the bytes from memory or that file.
class PipeWriterFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sent = Pattern(3 * PipeWriter::kChunkBytes + 17);
        // The span lies behind other bytes in its file, as a record does in a clip file.
        const std::string path = dir.file("clip");
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string before(4099, 'x');
        ASSERT_EQ(::write(fd, before.data(), before.size()), static_cast<ssize_t>(before.size()));
        ASSERT_EQ(::write(fd, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
        span = FileSpan::Adopt(fd, static_cast<std::int64_t>(before.size()), sent.size());
        ASSERT_TRUE(span);
    }

    ChunkedBytes Bytes(Source source) const
    {
        return source == Source::File ? ChunkedBytes::Of(span) : ChunkedBytes::Of(SharedBytes::Of(QByteArray::fromStdString(sent)));
    }

    TempDir dir;
    std::string sent;
    std::shared_ptr<const FileSpan> span;
};

class PipeWriterTest : public PipeWriterFixture, public ::testing::WithParamInterface<Case>
{
};

} // namespace

TEST_P(PipeWriterTest, EveryByteReachesTheReaderInOrder)
{
    const Case& c = GetParam();
    std::string received;
    if (c.reader == Reader::RegularFile) {
        const std::string path = dir.file("pasted");
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        PipeWriter writer(fd, Bytes(c.source));
        writer.Start();
        ASSERT_TRUE(Finish(writer));
        const int back = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        received = ReadAll(back);
        ::close(back);
    } else {
        int ends[2];
        if (c.reader == Reader::Pipe)
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        else
            ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        // A reader slower than the writer: the pipe fills, the writer waits for it.
        std::thread reader([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            received = ReadAll(ends[0]);
        });
        PipeWriter writer(ends[1], Bytes(c.source));
        writer.Start();
        const bool done = Finish(writer);
        if (!done) ::shutdown(ends[1], SHUT_RDWR);
        reader.join();
        ::close(ends[0]);
        ASSERT_TRUE(done);
    }
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent) << "the bytes differ";
}

INSTANTIATE_TEST_SUITE_P(Sources, PipeWriterTest,
                         ::testing::Values(Case{"MemoryIntoPipe", Source::Memory, Reader::Pipe},
                                           Case{"FileIntoPipe", Source::File, Reader::Pipe},
                                           Case{"FileIntoSocket", Source::File, Reader::Socket},
                                           Case{"FileIntoRegularFile", Source::File, Reader::RegularFile},
                                           Case{"MemoryIntoRegularFile", Source::Memory, Reader::RegularFile}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_F(PipeWriterFixture, AReaderThatGoesAwayEndsTheWriterWithoutASignal)
{
    // SIGPIPE as the program has it: raised, it would end the test.
    const auto previous = std::signal(SIGPIPE, SIG_DFL);
    for (const Source source : {Source::Memory, Source::File}) {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        PipeWriter writer(ends[1], Bytes(source));
        writer.Start(); // fills the pipe
        ASSERT_FALSE(writer.Done());
        ::close(ends[0]);
        EXPECT_TRUE(Finish(writer));
        sigset_t pending;
        sigpending(&pending);
        EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "SIGPIPE left pending";
    }
    std::signal(SIGPIPE, previous);
}

TEST_F(PipeWriterFixture, AFileThatLostItsBytesEndsTheTransfer)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    std::string received;
    std::thread reader([&] { received = ReadAll(ends[0]); });
    ASSERT_EQ(::truncate(dir.file("clip").c_str(), 4099 + PipeWriter::kChunkBytes), 0);
    PipeWriter writer(ends[1], Bytes(Source::File));
    writer.Start();
    const bool done = Finish(writer);
    if (!done) ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    EXPECT_TRUE(done) << "the writer waits for bytes the file no longer has";
    EXPECT_EQ(received, sent.substr(0, PipeWriter::kChunkBytes));
}
