#include "platform/qt/shell/InstanceServer.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <algorithm>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/Window.h"
#include "platform/qt/shell/WindowHandles.h"

namespace platform
{

namespace
{

constexpr qsizetype kMaxRequest = 4096; // one line, its newline included
// The answers a client has not taken yet; a later start reads its one answer at once.
constexpr qint64 kMaxUnanswered = 4096;
// Later starts come one at a time; more clients at once than this are refused.
constexpr int kMaxClients = 16;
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

void Drop(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

int ConnectedClients(const QLocalServer& server)
{
    int count = 0;
    for (const QLocalSocket* socket : server.findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly))
        if (socket->state() == QLocalSocket::ConnectedState) ++count;
    return count;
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
        if (!PeerIsThisUser(*socket) || ConnectedClients(*server) > kMaxClients) {
            Drop(socket);
            continue;
        }
        // Beyond a line's worth Qt stops reading: the rest waits in the kernel, which stops the client.
        socket->setReadBufferSize(kMaxRequest + 1);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        if (socket->bytesAvailable() > 0) answer(socket);
    }
}

void InstanceServer::answer(QLocalSocket* socket)
{
    // readyRead comes again only for new data: every line that is there is taken now.
    while (socket->state() == QLocalSocket::ConnectedState) {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > kMaxRequest) Drop(socket);
            return;
        }
        // Asking again before the answer came would put the answers out of order.
        if (waits(socket)) {
            Drop(socket);
            return;
        }
        QByteArray request = socket->readLine(kMaxRequest + 1);
        if (!request.endsWith('\n')) { // longer than a request may be
            Drop(socket);
            return;
        }
        request.chop(1);
        if (!request.startsWith(kActivate))
            Reply(socket, "0");
        else if (startupFinished)
            activate(socket, request.mid(kActivate.size()));
        else {
            // Clients that went while waiting leave no entries behind.
            std::erase_if(waiting, [](const Waiting& entry) { return !entry.socket; });
            waiting.push_back({socket, request.mid(kActivate.size())});
        }
        if (socket->bytesToWrite() > kMaxUnanswered) {
            Drop(socket); // asks faster than it reads its answers
            return;
        }
    }
}

bool InstanceServer::waits(const QLocalSocket* socket) const
{
    return std::any_of(waiting.begin(), waiting.end(),
                       [socket](const Waiting& entry) { return entry.socket == socket; });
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
