#include "ui/main/SessionEnd.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QSessionManager>
#include <QThread>
#include <cstdlib>
#include <string>

#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/qt/shell/ModalSeam.h"
#include "ui/main/frmMain.h"

namespace
{

// Polling while modal loops unwind; they return within a few events.
constexpr int kRetryMilliseconds = 20;

// The exit saves, once, when the process ends while the main window has not been unloaded.
void SaveStateOfUnclosedWindow()
{
    static bool done = false;
    if (done || !gMainForm || gMainForm->Unloaded()) return;
    // Qt's X11 plugin ends the process from the GUI thread when the connection breaks; from any
    // other thread the window's state cannot be read safely.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    done = true;
    if (gDebugMode) WriteProtocol("Programmende ohne Entladen des Hauptfensters: Einstellungen werden gesichert");
    gMainForm->SaveExitState();
    gMainForm->GiveBackLeases(); // the profiles are free for the other machines at once
}

} // namespace

SessionEnd::SessionEnd(QObject* parent) : QObject(parent)
{
    retry.setInterval(kRetryMilliseconds);
    connect(&retry, &QTimer::timeout, this, &SessionEnd::Step);
    connect(&signals_, &platform::TerminationSignals::arrived, this, [this](int signal) {
        if (gDebugMode) WriteProtocol("Signal " + std::to_string(signal) + ": Programm wird beendet");
        RequestClose();
    });

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session manager asks for the data first and may still cancel the logout: the state
        // is written, the window stays. Its quit ends the event loop, and the unload runs then.
        const auto checkpoint = [](QSessionManager&) {
            if (gMainForm && !gMainForm->Unloaded()) gMainForm->SaveExitState();
        };
        connect(app, &QGuiApplication::commitDataRequest, this, checkpoint);
        connect(app, &QGuiApplication::saveStateRequest, this, checkpoint);
        connect(app, &QCoreApplication::aboutToQuit, this, [] {
            if (gMainForm && !gMainForm->Unloaded()) gMainForm->EndProgram();
        });
        // Qt's quit closes the windows first and gives up when one stays: the main window must
        // not go to the tray then.
        app->installEventFilter(this);
    }
    // Exit handlers run in the reverse order of their registration, among them the destructors of
    // Qt's own statics (those of the settings store among them): registered once start-up has
    // used them, the saves run while they still exist.
    QTimer::singleShot(0, this, [] {
        static const bool armed = std::atexit(SaveStateOfUnclosedWindow) == 0;
        (void)armed;
    });
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && gMainForm)
        gMainForm->AllowClosing();
    return QObject::eventFilter(watched, event);
}

void SessionEnd::RequestClose()
{
    if (closing) return;
    closing = true;
    Step();
}

void SessionEnd::Step()
{
    // Each of these runs an event loop of its own on the stack; the main window closes only from
    // the loop below them, as when the user closes it.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        retry.start();
        return;
    }
    QDrag::cancel();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected); // message boxes answer with the choice that backs out
        else
            modal->close();
        retry.start();
        return;
    }
    if (platform::OpenModalCount() > 0) { // a closed dialog's loop has not returned yet
        retry.start();
        return;
    }
    retry.stop();
    if (gMainForm && !gMainForm->Unloaded()) {
        gMainForm->AllowClosing();
        if (!gMainForm->close()) {
            retry.start(); // refused for now (an operation that ends first)
            return;
        }
    }
    QCoreApplication::quit();
}
