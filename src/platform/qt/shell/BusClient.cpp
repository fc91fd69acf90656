#include "platform/qt/shell/BusClient.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include "platform/qt/shell/BusService.h"
#include "platform/qt/shell/Translations.h"

namespace platform {

namespace {

// A start on a busy machine: the program loads its profiles before it takes its name.
constexpr int kStartWaitMs = 30000;
// The program answers at once, except for a capture, which waits for a slow owner as long as it
// holds the clipboard (the user may cancel it in the program).
constexpr int kCallTimeoutMs = 120000;

// Asked of the bus itself: the connection's interface object would be made for it, and its
// signals, still queued at exit, make Qt complain on stderr, which is the command's message.
bool Registered(QDBusConnection& bus)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask.setArguments({QLatin1String(kBusServiceName)});
    const QDBusMessage answer = bus.call(ask);
    return answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty() &&
           answer.arguments().front().toBool();
}

// Waits for the started program to take the name.
bool WaitForService(QDBusConnection& bus)
{
    QElapsedTimer waited;
    waited.start();
    while (!Registered(bus)) {
        if (waited.elapsed() > kStartWaitMs) return false;
        QThread::msleep(100);
    }
    return true;
}

BusReply Call(QDBusConnection& bus, const QString& method, const QVariantList& arguments, const QString& startProgram)
{
    BusReply reply;
    if (!bus.isConnected()) {
        reply.error = Tr("BusClient", "Keine Sitzungs-D-Bus-Verbindung: Korbalo ist nicht erreichbar.");
        return reply;
    }
    if (!Registered(bus)) {
        if (startProgram.isEmpty()) {
            reply.error = Tr("BusClient", "Korbalo läuft nicht.");
            return reply;
        }
        // Detached: the program outlives this call; its output is not this command's.
        QProcess program;
        program.setProgram(startProgram);
        program.setArguments({QStringLiteral("--tray")});
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(QProcess::nullDevice());
        qint64 pid = 0;
        if (!program.startDetached(&pid)) {
            reply.error = Tr("BusClient", "Korbalo konnte nicht gestartet werden: ") + startProgram;
            return reply;
        }
        if (!WaitForService(bus)) {
            reply.error = Tr("BusClient", "Korbalo wurde gestartet, meldet sich aber nicht.");
            return reply;
        }
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kBusServiceName), QLatin1String(kBusObjectPath),
                                                       QLatin1String(kBusInterfaceName), method);
    call.setArguments(arguments);
    const QDBusMessage answer = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (answer.type() == QDBusMessage::ErrorMessage) {
        reply.error = answer.errorMessage().isEmpty() ? answer.errorName() : answer.errorMessage();
        return reply;
    }
    reply.ok = true;
    if (!answer.arguments().isEmpty()) reply.value = answer.arguments().front();
    return reply;
}

} // namespace

BusReply CallRunningProgram(const QString& method, const QVariantList& arguments, const QString& startProgram)
{
    // A connection of the call's own, closed before the command ends: the shared one is torn
    // down with the process, and Qt's complaints about that would end up beside the command's
    // one line on stderr.
    const QString name = QStringLiteral("korbalo-command");
    BusReply reply;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        reply = Call(bus, method, arguments, startProgram);
    }
    QDBusConnection::disconnectFromBus(name);
    return reply;
}

} // namespace platform
