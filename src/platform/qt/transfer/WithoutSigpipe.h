// A write to a peer that closed its end raises SIGPIPE. The signal is blocked for the write and
// taken back if it was raised, so the program's own handling of signals stays as it is.
#pragma once

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>

namespace platform
{

template <class Write> long WithoutSigpipe(Write write)
{
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    long result;
    do
        result = write();
    while (result < 0 && errno == EINTR);
    const int error = errno;
    if (result < 0 && error == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return result;
}

} // namespace platform
