// One capture's reading of another application's data: an overall deadline, cancelling (the
// user, the main window closing, a new clipboard owner) and the progress to show.
//
// A read waits for the other application through WaitReadable, which keeps the program's event
// loop running: the windows paint, answer the window manager and can be closed, however slowly
// the other side sends. Cancelling ends a running wait at once.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>

class QEventLoop;

namespace platform
{

class ForeignTransfer
{
public:
    // Becomes the running transfer until it is destroyed.
    explicit ForeignTransfer(int budgetMs);
    ~ForeignTransfer();
    ForeignTransfer(const ForeignTransfer&) = delete;
    ForeignTransfer& operator=(const ForeignTransfer&) = delete;

    // The transfer that reads now; none outside a capture.
    static ForeignTransfer* Running();

    void Cancel();
    bool Cancelled() const { return cancelled; }
    bool PastDeadline() const { return expired || clock.elapsed() >= budget; }
    // Nothing more is to be read: cancelled or past the deadline.
    bool Stopped() const { return cancelled || PastDeadline(); }
    int RemainingMs() const;
    // A read was ended before its data was complete (by the deadline or cancelling).
    bool Interrupted() const { return interrupted; }

    // Waits until the descriptor can be read, at most timeoutMs and never past the deadline,
    // with the event loop running. False on the timeout, the deadline and cancelling; an event
    // loop told to quit from outside (the program ending) cancels the transfer.
    bool WaitReadable(int descriptor, int timeoutMs);

    // What is being read and how many of its bytes have come.
    void Progress(const QString& what, std::uint64_t bytes);
    std::function<void(const QString& what, std::uint64_t bytes)> onProgress;

private:
    QElapsedTimer clock;
    int budget;
    bool cancelled = false;
    bool expired = false;
    bool interrupted = false;
    QEventLoop* waiting = nullptr;
    ForeignTransfer* previous;
};

} // namespace platform
