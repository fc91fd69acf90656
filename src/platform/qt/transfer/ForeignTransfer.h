// One capture's reading of another application's data: a limit on the other side's silence,
// cancelling (the user, the main window closing, a new clipboard owner) and the progress to show.
//
// A read waits for the other application through WaitReadable or AwaitAnswer, which keep the
// program's event loop running: the windows paint, answer the window manager and can be closed,
// however slowly the other side sends. Cancelling ends a running wait at once.
//
// Only silence in the middle of a transfer is limited. An owner that prepares its data before it
// sends a byte (an image program encodes a large picture for seconds) is awaited as long as the
// caller finds it alive (AwaitAnswer); one that keeps sending is never cut for its pace.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QEventLoop;

namespace platform
{

class ForeignTransfer
{
public:
    // Becomes the running transfer until it is destroyed. silenceMs: how long the other side may
    // stay silent in the middle of a transfer, in all the waits since it last sent data.
    explicit ForeignTransfer(int silenceMs);
    ~ForeignTransfer();
    ForeignTransfer(const ForeignTransfer&) = delete;
    ForeignTransfer& operator=(const ForeignTransfer&) = delete;

    // The transfer that reads now; none outside a capture.
    static ForeignTransfer* Running();

    void Cancel();
    bool Cancelled() const { return cancelled; }
    // A wait reached the silence limit.
    bool PastDeadline() const { return expired; }
    // Nothing more is to be read: cancelled or past the deadline.
    bool Stopped() const { return cancelled || expired; }
    // The silence still allowed before the deadline.
    int RemainingMs() const;
    // A read was ended before its data was complete (by the deadline or cancelling).
    bool Interrupted() const { return interrupted; }

    // Waits until the descriptor can be read, at most timeoutMs and never past the deadline,
    // with the event loop running. False on the timeout, the deadline and cancelling; an event
    // loop told to quit from outside (the program ending) cancels the transfer.
    bool WaitReadable(int descriptor, int timeoutMs);
    // Waits, at most timeoutMs, for the other side's first answer to a request: the deadline
    // does not limit it, and the progress says that the program waits. The caller asks again
    // for as long as the other side is alive. False on the timeout and on cancelling.
    bool AwaitAnswer(int descriptor, int timeoutMs);

    // What is being read and how many of its bytes have come; data that came ends the silence.
    void Progress(const QString& what, std::uint64_t bytes);
    std::function<void(const QString& what, std::uint64_t bytes)> onProgress;
    // The read of `what` waits for the other side's answer.
    std::function<void(const QString& what)> onWaiting;

private:
    enum class Woken { Readable, TimedOut, Stopped };
    Woken wait(int descriptor, int limitMs);

    int budget;
    std::int64_t silentMs = 0;
    bool cancelled = false;
    bool expired = false;
    bool interrupted = false;
    bool awaiting = false;
    QString current;
    QEventLoop* waiting = nullptr;
    ForeignTransfer* previous;
};

} // namespace platform
