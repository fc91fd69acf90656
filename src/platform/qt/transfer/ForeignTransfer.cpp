#include "platform/qt/transfer/ForeignTransfer.h"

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

ForeignTransfer::ForeignTransfer(int budgetMs) : budget(budgetMs), previous(gRunning)
{
    clock.start();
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
    return static_cast<int>(std::max<qint64>(0, budget - clock.elapsed()));
}

bool ForeignTransfer::WaitReadable(int descriptor, int timeoutMs)
{
    const int limit = std::min(timeoutMs, RemainingMs());
    if (cancelled || limit <= 0) {
        interrupted = interrupted || Stopped();
        return false;
    }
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
    const bool untilDeadline = limit < timeoutMs;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        // A timer may fire a little early: at the deadline is past it.
        if (untilDeadline) expired = true;
        loop.quit();
    });
    timer.start(limit);
    // Cancelling wakes the innermost wait; an outer one ends on its next wake-up.
    QEventLoop* const outer = waiting;
    waiting = &loop;
    loop.exec();
    waiting = outer;
    if (!readable && !timedOut) cancelled = true; // not woken by us: the program is ending
    if (Stopped()) {
        interrupted = true;
        return false;
    }
    return readable;
}

void ForeignTransfer::Progress(const QString& what, std::uint64_t bytes)
{
    if (onProgress) onProgress(what, bytes);
}

} // namespace platform
