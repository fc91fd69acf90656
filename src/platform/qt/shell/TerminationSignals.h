// The signals that ask a process to end (SIGTERM at logout, SIGHUP, SIGINT), brought to the GUI
// thread: the handler only writes the signal's number into a pipe, a socket notifier on the
// pipe's other end reports it from the event loop. Signals keep arriving here for the life of
// the object, so a second one cannot cut short what the first one started.
#pragma once

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace platform
{

class TerminationSignals final : public QObject
{
    Q_OBJECT

public:
    // Takes SIGTERM, and SIGHUP and SIGINT unless the process was started with them ignored
    // (nohup, a background job), which it then keeps. One object per process.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override; // the former dispositions come back
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether the signal is taken here (false: ignored as inherited, or not one of the three).
    bool watches(int signal) const;

signals:
    // Once per signal that arrived, on the GUI thread.
    void arrived(int signal);

private:
    void drain();

    struct Watched {
        int signal = 0;
        bool installed = false;
        struct sigaction previous {};
    };
    Watched watched[3];
    int pipeEnds[2] = {-1, -1};
    QSocketNotifier* notifier = nullptr;
};

} // namespace platform
