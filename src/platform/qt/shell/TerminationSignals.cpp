#include "platform/qt/shell/TerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform
{

namespace
{

// Written by the handler, read by nothing else; -1 while no object exists.
volatile sig_atomic_t gWriteEnd = -1;

extern "C" void OnTerminationSignal(int signal)
{
    const int saved = errno;
    const int fd = gWriteEnd;
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signal);
        // A full pipe already holds a wake-up; the signal is not lost as a request.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = saved;
}

bool IgnoredOnEntry(int signal)
{
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    gWriteEnd = pipeEnds[1];
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::drain);

    const int kinds[] = {SIGTERM, SIGHUP, SIGINT};
    for (int i = 0; i < 3; ++i) {
        Watched& w = watched[i];
        w.signal = kinds[i];
        if (w.signal != SIGTERM && IgnoredOnEntry(w.signal)) continue;
        struct sigaction action {};
        action.sa_handler = OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        w.installed = ::sigaction(w.signal, &action, &w.previous) == 0;
    }
}

TerminationSignals::~TerminationSignals()
{
    for (Watched& w : watched)
        if (w.installed) ::sigaction(w.signal, &w.previous, nullptr);
    gWriteEnd = -1;
    delete notifier;
    for (int& end : pipeEnds)
        if (end >= 0) ::close(end);
}

bool TerminationSignals::watches(int signal) const
{
    for (const Watched& w : watched)
        if (w.signal == signal) return w.installed;
    return false;
}

void TerminationSignals::drain()
{
    unsigned char numbers[64];
    for (;;) {
        const ssize_t got = ::read(pipeEnds[0], numbers, sizeof numbers);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t i = 0; i < got; ++i)
            emit arrived(numbers[i]);
    }
}

} // namespace platform
