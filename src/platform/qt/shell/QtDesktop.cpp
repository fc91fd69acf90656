#include "platform/qt/shell/QtDesktop.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QMessageBox>
#include <QThread>
#include <algorithm>
#include <unistd.h>

#include "platform/Translate.h"
#include "platform/qt/shell/HelpViewer.h"
#include "platform/qt/shell/InstanceServer.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/WindowHandles.h"

namespace platform
{

QtDesktop::QtDesktop(std::function<QString()> helpDirectory, std::function<LockPlace()> lockPlace, int startWaitMs)
    : helpDirectory(std::move(helpDirectory)), lockPlace(std::move(lockPlace)), startWaitMs(startWaitMs)
{
}

QtDesktop::~QtDesktop()
{
    while (busyDepth > 0)
        setBusy(false);
    delete viewer.data();
    // The socket file goes while the lock is still held: the next holder may already make its own.
    server.reset();
    lock.release();
}

std::unique_ptr<QMessageBox> QtDesktop::BuildMessageBox(const MessageBoxRequest& request)
{
    QMessageBox::StandardButtons buttons;
    switch (request.style & MB_BUTTONMASK) {
    case MB_OKCANCEL:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MB_YESNOCANCEL:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MB_YESNO:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case MB_RETRYCANCEL:
        buttons = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    default:
        buttons = QMessageBox::Ok;
        break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.style & MB_ICONMASK) {
    case MB_ICONERROR:
        icon = QMessageBox::Critical;
        break;
    case MB_ICONQUESTION:
        icon = QMessageBox::Question;
        break;
    case MB_ICONEXCLAMATION:
        icon = QMessageBox::Warning;
        break;
    case MB_ICONINFORMATION:
        icon = QMessageBox::Information;
        break;
    default:
        break;
    }
    const QString title = QString::fromStdString(request.title.empty() ? kApplicationTitle : request.title);
    auto box = std::make_unique<QMessageBox>(icon, title, QString::fromStdString(request.text), buttons,
                                             QApplication::activeWindow());
    box->setObjectName(QStringLiteral("MessageBox"));
    box->setTextFormat(Qt::PlainText); // texts carry file names and clip names, never markup

    QMessageBox::StandardButton preselected = QMessageBox::Ok;
    switch (request.defaultAnswer()) {
    case IDCANCEL:
        preselected = QMessageBox::Cancel;
        break;
    case IDYES:
        preselected = QMessageBox::Yes;
        break;
    case IDNO:
        preselected = QMessageBox::No;
        break;
    case IDRETRY:
        preselected = QMessageBox::Retry;
        break;
    default:
        break;
    }
    box->setDefaultButton(preselected);
    return box;
}

int QtDesktop::AnswerOf(int standardButton, UINT style)
{
    switch (standardButton) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Retry:
        return IDRETRY;
    default:
        break;
    }
    // Closed without a button: the answer that backs out.
    switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

int QtDesktop::messageBox(const MessageBoxRequest& request)
{
    std::unique_ptr<QMessageBox> box = BuildMessageBox(request);
    const QPointer<QMessageBox> alive(box.get()); // its parent window may go while it is open
    // A message box always shows the normal pointer, also in the middle of a long operation.
    const bool busy = busyDepth > 0;
    if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int clicked = ExecModal(*box);
    if (busy) QApplication::restoreOverrideCursor();
    if (!alive) (void)box.release();
    return AnswerOf(clicked, request.style);
}

void QtDesktop::beep()
{
    QApplication::beep();
}

void QtDesktop::setBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++busyDepth;
    } else if (busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --busyDepth;
    }
}

bool QtDesktop::showHelp(HWND owner, HelpCommand command, std::uint32_t context)
{
    const QString directory = helpDirectory ? helpDirectory() : QString();
    if (directory.isEmpty()) return false;
    if (!viewer) viewer = new HelpViewer;
    viewer->setOwner(WidgetOf(owner));
    switch (command) {
    case HelpCommand::Context:
        return viewer->showContext(directory, context);
    case HelpCommand::Contents:
        return viewer->showContents(directory);
    case HelpCommand::Search:
        return viewer->showSearch(directory);
    }
    return false;
}

HelpViewer* QtDesktop::helpViewer() const
{
    return viewer.data();
}

bool QtDesktop::otherInstanceRunning()
{
    if (lock.held()) return false;
    const LockPlace place = lockPlace ? lockPlace() : ChooseLockPlace(RealEnvironment, getuid());
    // Without a place of the user's own nothing can tell two starts apart, and nothing of
    // another instance can be found either: this one runs, and the user is told why a second
    // start may run beside it.
    if (place.directory.empty()) {
        tellNoLock(place.refused, place.problem);
        return false;
    }
    const std::string lockFile = LockFileIn(place.directory);
    serverName = QString::fromStdString(SocketFileIn(place.directory));
    // The holder listens right after taking the lock, and the kernel accepts a connection before
    // the holder's event loop runs; a holder that ends while starting leaves the lock to us.
    answerDeadline = QDeadlineTimer(startWaitMs);
    for (;;) {
        switch (lock.tryAcquire(lockFile)) {
        case InstanceLock::Result::Held:
            lockDirectory = place.directory;
            listenForLaterStarts();
            return false;
        case InstanceLock::Result::Failed:
            tellNoLock(lockFile, lock.problem());
            return false;
        case InstanceLock::Result::HeldByOther:
            break;
        }
        if (InstanceReachable(serverName, 200) || answerDeadline.hasExpired()) return true;
        QThread::msleep(50);
    }
}

void QtDesktop::listenForLaterStarts()
{
    server = std::make_unique<InstanceServer>(serverName);
    if (server->listen()) return;
    // The lock still keeps every later start from running beside this one; they only cannot
    // bring this window forward.
    MessageBoxRequest request;
    request.text = TrText("QtDesktop", "Ein weiterer Programmstart kann dieses Programm nicht erreichen: ") + serverName.toStdString() +
                   "\r\n" + server->errorString().toStdString();
    request.title = kApplicationTitle;
    request.style = MB_OK | MB_ICONEXCLAMATION;
    messageBox(request);
}

void QtDesktop::tellNoLock(const std::string& place, const std::string& problem)
{
    MessageBoxRequest request;
    request.text = TrText("QtDesktop", "Die Sperre gegen einen zweiten Programmstart konnte nicht angelegt werden: ") + place;
    if (!problem.empty()) request.text += "\r\n" + place + " " + problem;
    request.title = kApplicationTitle;
    request.style = MB_OK | MB_ICONEXCLAMATION;
    messageBox(request);
}

bool QtDesktop::activateOtherInstanceWindow(const std::string& caption)
{
    if (serverName.isEmpty() || lock.held()) return false;
    // A running instance still starting answers when its window is there.
    const int wait = static_cast<int>(std::max<qint64>(answerDeadline.remainingTime(), 1000));
    return ActivateInstanceWindow(serverName, QString::fromStdString(caption), wait);
}

std::string QtDesktop::instanceLockPlace() const
{
    return lock.held() ? lockDirectory : std::string();
}

void QtDesktop::startupFinished()
{
    if (server) server->setStartupFinished();
}

} // namespace platform
