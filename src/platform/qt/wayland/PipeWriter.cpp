#include "platform/qt/wayland/PipeWriter.h"

#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/qt/transfer/WithoutSigpipe.h"

namespace platform
{

namespace
{

// One chunk for every writer that reads its file through memory, while any does: they all run
// on the thread of the event loop, one write at a time, so that however many readers pass
// descriptors that are no pipes, one chunk is all they cost.
std::shared_ptr<char[]> SharedScratch()
{
    static std::weak_ptr<char[]> shared;
    std::shared_ptr<char[]> scratch = shared.lock();
    if (!scratch) {
        scratch = std::make_shared_for_overwrite<char[]>(PipeWriter::kChunkBytes);
        shared = scratch;
    }
    return scratch;
}

} // namespace

PipeWriter::PipeWriter(int descriptor, ChunkedBytes bytes, QObject* parent)
    : QObject(parent), descriptor(descriptor), bytes(std::move(bytes))
{
    splicing = this->bytes.file != nullptr;
    stall.setSingleShot(true);
    stall.setInterval(kStallMs);
    connect(&stall, &QTimer::timeout, this, &PipeWriter::finish);
}

PipeWriter::~PipeWriter()
{
    finish();
}

void PipeWriter::Start()
{
    if (descriptor < 0) return;
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != 0) {
        finish();
        return;
    }
    if (bytes.size > kChunkBytes / 16) EnlargePipe(descriptor); // smaller bytes fit the pipe as it is
    writeSome();
    if (descriptor < 0) return;
    notifier = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
    connect(notifier, &QSocketNotifier::activated, this, &PipeWriter::writeSome);
    stall.start();
}

void PipeWriter::writeSome()
{
    while (descriptor >= 0 && written < bytes.size) {
        const long n = writeNext();
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            if (stall.isActive()) stall.start();
            continue;
        }
        if (n == 0) return; // the notifier calls again
        finish(); // the reader went away, or the source lost its bytes
        return;
    }
    finish();
}

long PipeWriter::writeNext()
{
    const std::size_t length = std::min(kChunkBytes, bytes.size - written);
    long n = -1;
    if (splicing) {
        n = WithoutSigpipe([&] { return bytes.file->SpliceInto(descriptor, written, length); });
        if (n < 0 && errno == EINVAL) {
            splicing = false; // no pipe (or a file system that cannot): through memory
            return writeNext();
        }
    } else if (!bytes.needsBuffer) {
        const char* from = bytes.read(written, length, nullptr);
        if (!from) return -1;
        n = WithoutSigpipe([&] { return ::write(descriptor, from, length); });
    } else {
        // Read again for every write: what the reader did not take stays in the file, not here.
        if (!scratch) scratch = SharedScratch();
        const char* from = bytes.read(written, length, scratch.get());
        if (!from) return -1;
        n = WithoutSigpipe([&] { return ::write(descriptor, from, length); });
    }
    if (n < 0 && errno == EAGAIN) return 0;
    return n > 0 ? n : -1;
}

void PipeWriter::finish()
{
    if (descriptor < 0) return;
    if (notifier) {
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
    }
    stall.stop();
    ::close(descriptor);
    descriptor = -1;
    bytes = ChunkedBytes{};
    scratch.reset();
}

} // namespace platform
