#include "platform/qt/wayland/PipeWriter.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace platform
{

namespace
{

constexpr qsizetype kChunk = 64 * 1024;

// A reader that closed its end raises SIGPIPE; blocked for the write and taken back if raised,
// so the program's own handling of signals stays as it is.
ssize_t WriteWithoutSigpipe(int descriptor, const char* data, std::size_t size)
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    const ssize_t result = ::write(descriptor, data, size);
    const int error = errno;
    if (result < 0 && error == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return result;
}

} // namespace

PipeWriter::PipeWriter(int descriptor, QByteArray bytes, QObject* parent)
    : QObject(parent), descriptor(descriptor), bytes(std::move(bytes))
{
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
    writeSome();
    if (descriptor < 0) return;
    notifier = new QSocketNotifier(descriptor, QSocketNotifier::Write, this);
    connect(notifier, &QSocketNotifier::activated, this, &PipeWriter::writeSome);
    stall.start();
}

void PipeWriter::writeSome()
{
    while (descriptor >= 0 && written < bytes.size()) {
        const qsizetype chunk = std::min(kChunk, bytes.size() - written);
        const ssize_t n = WriteWithoutSigpipe(descriptor, bytes.constData() + written, static_cast<std::size_t>(chunk));
        if (n > 0) {
            written += n;
            if (stall.isActive()) stall.start();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return; // the notifier calls again
        finish(); // the reader went away
        return;
    }
    finish();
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
    bytes.clear();
}

} // namespace platform
