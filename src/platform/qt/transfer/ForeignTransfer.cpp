#include "platform/qt/transfer/ForeignTransfer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>

namespace platform
{

namespace
{
ForeignTransfer* gRunning = nullptr;
} // namespace

ForeignTransfer::ForeignTransfer(int silenceMs) : budget(silenceMs), previous(gRunning)
{
    gRunning = this;
}

ForeignTransfer::~ForeignTransfer()
{
    gRunning = previous;
}

ForeignTransfer* ForeignTransfer::Running()
{
    return gRunning;
}

void ForeignTransfer::Cancel()
{
    cancelled = true;
    if (waiting) waiting->quit();
}

int ForeignTransfer::RemainingMs() const
{
    return static_cast<int>(std::max<std::int64_t>(0, budget - silentMs));
}

ForeignTransfer::Woken ForeignTransfer::wait(int descriptor, int limitMs)
{
    QEventLoop loop;
    bool readable = false;
    QSocketNotifier notifier(descriptor, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &loop, [&] {
        readable = true;
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    timer.start(limitMs);
    // Cancelling wakes the innermost wait; an outer one ends on its next wake-up.
    QEventLoop* const outer = waiting;
    waiting = &loop;
    loop.exec();
    waiting = outer;
    if (!readable && !timedOut) cancelled = true; // not woken by us: the program is ending
    if (cancelled) return Woken::Stopped;
    return readable ? Woken::Readable : Woken::TimedOut;
}

bool ForeignTransfer::WaitReadable(int descriptor, int timeoutMs)
{
    const int limit = std::min(timeoutMs, RemainingMs());
    if (cancelled || limit <= 0) {
        if (!cancelled && RemainingMs() <= 0) expired = true;
        interrupted = interrupted || Stopped();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const Woken woken = wait(descriptor, limit);
    silentMs += clock.elapsed();
    // A timer may fire a little early: at the deadline is past it.
    if (woken == Woken::TimedOut && limit < timeoutMs) expired = true;
    if (Stopped()) {
        interrupted = true;
        return false;
    }
    return woken == Woken::Readable;
}

bool ForeignTransfer::AwaitAnswer(int descriptor, int timeoutMs)
{
    if (cancelled) {
        interrupted = true;
        return false;
    }
    if (!awaiting) {
        awaiting = true;
        if (onWaiting) onWaiting(current);
    }
    const Woken woken = wait(descriptor, timeoutMs);
    if (woken == Woken::Stopped) {
        interrupted = true;
        return false;
    }
    return woken == Woken::Readable;
}

void ForeignTransfer::Progress(const QString& what, std::uint64_t bytes)
{
    current = what;
    awaiting = false;
    silentMs = 0;
    if (onProgress) onProgress(what, bytes);
}

} // namespace platform
