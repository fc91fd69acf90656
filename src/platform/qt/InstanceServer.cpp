#include "platform/qt/InstanceServer.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/Window.h"
#include "platform/qt/WindowHandles.h"

namespace platform
{

namespace
{

constexpr qsizetype kMaxRequest = 4096;
const QByteArray kPing = "PING";
const QByteArray kActivate = "ACTIVATE ";

// The other end of a connected local socket must run as this user: a socket of the same name
// made by someone else (for example in a shared temporary directory) is never trusted.
bool PeerIsThisUser(const QLocalSocket& socket)
{
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0) return false;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return false;
    return credentials.uid == getuid();
}

// Sends one request line and returns the answer line; empty when no instance of ours answers.
QByteArray Ask(const QString& name, const QByteArray& request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs) || !PeerIsThisUser(socket)) return {};
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return {};
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() < kMaxRequest) {
        if (!socket.waitForReadyRead(timeoutMs)) break;
        reply += socket.readAll();
    }
    socket.disconnectFromServer();
    const qsizetype end = reply.indexOf('\n');
    return end < 0 ? QByteArray() : reply.left(end);
}

} // namespace

QString DefaultInstanceName()
{
    const QString base = QStringLiteral("korbalo-%1").arg(getuid());
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QFileInfo directory(QString::fromLocal8Bit(runtime));
        if (directory.isDir() && directory.ownerId() == getuid())
            return QDir(directory.absoluteFilePath()).filePath(base);
    }
    return base;
}

InstanceServer::InstanceServer(QString name, QObject* parent) : QObject(parent), serverName(std::move(name)) {}

InstanceServer::~InstanceServer()
{
    if (server) server->close();
}

bool InstanceServer::isListening() const
{
    return server && server->isListening();
}

bool InstanceServer::listen()
{
    if (isListening()) return true;
    // Listening replaces a socket file of the same name, so ask first whether someone serves it;
    // a file no one answers on is left behind by an instance that ended without closing it.
    if (InstanceAnswers(serverName, 500)) return false;
    QLocalServer::removeServer(serverName);
    if (!server) {
        server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server, &QLocalServer::newConnection, this, &InstanceServer::accept);
    }
    return server->listen(serverName);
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

    QByteArray reply = "0";
    if (request == kPing) {
        reply = "OK";
    } else if (request.startsWith(kActivate)) {
        const std::string caption = request.mid(kActivate.size()).toStdString();
        if (const HWND window = FindWindow(caption)) {
            if (IsIconic(window)) ShowWindow(window, SW_SHOWNORMAL);
            // A window that lives in the tray while minimised is hidden as well.
            const QWidget* widget = WidgetOf(window);
            if (widget ? !widget->isVisible() : !IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
            SetForegroundWindow(window);
            reply = "1";
        }
    }
    socket->write(reply + '\n');
    socket->flush();
}

bool InstanceAnswers(const QString& name, int timeoutMs)
{
    return Ask(name, kPing, timeoutMs) == "OK";
}

bool ActivateInstanceWindow(const QString& name, const QString& caption, int timeoutMs)
{
    QByteArray encoded = caption.toUtf8();
    encoded.replace('\n', ' ');
    return Ask(name, kActivate + encoded, timeoutMs) == "1";
}

} // namespace platform
