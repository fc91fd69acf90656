#include "platform/qt/shell/InstanceServer.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/Window.h"
#include "platform/qt/shell/WindowHandles.h"

namespace platform
{

namespace
{

constexpr qsizetype kMaxRequest = 4096;
const QByteArray kActivate = "ACTIVATE ";

// The other end of a connected local socket must run as this user: a socket of the same name
// made by someone else is never trusted.
bool PeerIsThisUser(const QLocalSocket& socket)
{
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0) return false;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == getuid();
}

bool ConnectToInstance(QLocalSocket& socket, const QString& name, const QDeadlineTimer& deadline)
{
    socket.connectToServer(name);
    return socket.waitForConnected(static_cast<int>(deadline.remainingTime())) && PeerIsThisUser(socket);
}

void Reply(QLocalSocket* socket, const QByteArray& reply)
{
    socket->write(reply + '\n');
    socket->flush();
}

} // namespace

InstanceServer::InstanceServer(QString name, QObject* parent) : QObject(parent), serverName(std::move(name)) {}

InstanceServer::~InstanceServer()
{
    if (server) server->close();
}

bool InstanceServer::isListening() const
{
    return server && server->isListening();
}

QString InstanceServer::errorString() const
{
    return server ? server->errorString() : QString();
}

bool InstanceServer::listen()
{
    if (isListening()) return true;
    QLocalServer::removeServer(serverName);
    if (!server) {
        server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server, &QLocalServer::newConnection, this, &InstanceServer::accept);
    }
    return server->listen(serverName);
}

void InstanceServer::setStartupFinished()
{
    startupFinished = true;
    std::vector<Waiting> answered;
    answered.swap(waiting);
    for (const Waiting& request : answered)
        if (request.socket && request.socket->state() == QLocalSocket::ConnectedState)
            activate(request.socket, request.caption);
}

void InstanceServer::accept()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        if (socket->bytesAvailable() > 0) answer(socket);
    }
}

void InstanceServer::answer(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxRequest) socket->abort();
        return;
    }
    QByteArray request = socket->readLine(kMaxRequest);
    if (request.endsWith('\n')) request.chop(1);
    if (!request.startsWith(kActivate)) {
        Reply(socket, "0");
        return;
    }
    const QByteArray caption = request.mid(kActivate.size());
    if (startupFinished)
        activate(socket, caption);
    else
        waiting.push_back({socket, caption});
}

void InstanceServer::activate(QLocalSocket* socket, const QByteArray& caption)
{
    const HWND window = FindWindow(caption.toStdString());
    if (window) {
        if (IsIconic(window)) ShowWindow(window, SW_SHOWNORMAL);
        // A window that lives in the tray while minimised is hidden as well.
        const QWidget* widget = WidgetOf(window);
        if (widget ? !widget->isVisible() : !IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
        SetForegroundWindow(window);
    }
    Reply(socket, window ? "1" : "0");
}

bool InstanceReachable(const QString& name, int timeoutMs)
{
    QLocalSocket socket;
    const bool reached = ConnectToInstance(socket, name, QDeadlineTimer(timeoutMs));
    socket.abort();
    return reached;
}

bool ActivateInstanceWindow(const QString& name, const QString& caption, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (!ConnectToInstance(socket, name, deadline)) return false;
    QByteArray encoded = caption.toUtf8();
    encoded.replace('\n', ' ');
    socket.write(kActivate + encoded + '\n');
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return false;
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() < kMaxRequest) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
        reply += socket.readAll();
    }
    socket.disconnectFromServer();
    return reply.startsWith("1\n");
}

} // namespace platform
