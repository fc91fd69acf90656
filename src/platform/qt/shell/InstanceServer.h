// The running instance of this user: a local socket next to the instance lock, in a directory only
// this user can reach. A later start asks over it whether the running one has a top-level window
// with a given caption; the running one then restores it if minimised and brings it to the front.
// A client asks one question at a time and reads its answer: what one client leaves buffered is
// bounded both ways, and so is the number of clients; a client that floods is dropped.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace platform
{

class InstanceServer final : public QObject
{
public:
    explicit InstanceServer(QString name, QObject* parent = nullptr);
    ~InstanceServer() override; // removes the socket file

    // Starts listening. Only the holder of the instance lock calls it: a socket file of this name
    // is then one left by an instance that ended without closing it, and is replaced. False when
    // the socket cannot be made; errorString() says why.
    bool listen();
    bool isListening() const;
    QString errorString() const;
    const QString& name() const { return serverName; }

    // Until start-up is finished there is no main window to find: activation requests wait (their
    // askers keep waiting for the answer) and are answered now.
    void setStartupFinished();

private:
    struct Waiting {
        QPointer<QLocalSocket> socket;
        QByteArray caption;
    };

    void accept();
    void answer(QLocalSocket* socket);
    bool waits(const QLocalSocket* socket) const;
    void activate(QLocalSocket* socket, const QByteArray& caption);

    QString serverName;
    QLocalServer* server = nullptr;
    bool startupFinished = false;
    std::vector<Waiting> waiting;
};

// The asking side; both block for at most timeoutMs and never throw. Reachable: a process of this
// user listens on the name (answered by the kernel, also while that process is busy).
bool InstanceReachable(const QString& name, int timeoutMs = 1000);
bool ActivateInstanceWindow(const QString& name, const QString& caption, int timeoutMs = 3000);

} // namespace platform
