// The ends of a run that do not start with a close of the main window: a termination signal
// (SIGTERM at logout, SIGHUP, SIGINT), the session manager's logout, the X server going away.
// Each ends as a close does, through the main window's unload and the exit path after the event
// loop; where the X server is gone and no unload can run, what is written without it is written
// at process exit.
#pragma once

#include <QObject>
#include <QTimer>

#include "platform/qt/shell/TerminationSignals.h"

class SessionEnd final : public QObject
{
public:
    // One per process, created right after the application object; the exit saves stay armed
    // for the rest of the process.
    explicit SessionEnd(QObject* parent = nullptr);

    // Closes the open modal dialogs, pop-ups and a drag, then the main window once their loops
    // have returned, and ends the event loop. Further requests while it runs change nothing.
    void RequestClose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step();

    platform::TerminationSignals signals_;
    QTimer retry;
    bool closing = false;
};
