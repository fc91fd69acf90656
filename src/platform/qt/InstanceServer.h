// The running instance of this user: a local socket that only this user can reach. A second
// process asks over it whether the running one has a top-level window with a given caption; the
// running one then restores it if minimised and brings it to the front.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace platform
{

// "korbalo-<uid>", in $XDG_RUNTIME_DIR when the session has one (a directory of the user's own).
QString DefaultInstanceName();

class InstanceServer final : public QObject
{
public:
    explicit InstanceServer(QString name, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Starts listening; a server file that no one answers on any more is removed first. False
    // when another process serves the name or the socket cannot be made.
    bool listen();
    bool isListening() const;
    const QString& name() const { return serverName; }

private:
    void accept();
    void answer(QLocalSocket* socket);

    QString serverName;
    QLocalServer* server = nullptr;
};

// The asking side; both block for at most timeoutMs and never throw.
bool InstanceAnswers(const QString& name, int timeoutMs = 1000);
bool ActivateInstanceWindow(const QString& name, const QString& caption, int timeoutMs = 3000);

} // namespace platform
