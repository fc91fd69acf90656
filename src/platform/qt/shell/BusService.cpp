#include "platform/qt/shell/BusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <type_traits>
#include <utility>

#include "platform/qt/shell/Translations.h"

namespace platform {

BusService::BusService(BusCommands commands, QObject* parent) : QObject(parent), commands(std::move(commands)) {}

BusService* BusService::Start(BusCommands commands, QObject* parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return nullptr;
    auto* service = new BusService(std::move(commands), parent);
    if (!bus.registerObject(QLatin1String(kBusObjectPath), service, QDBusConnection::ExportScriptableSlots) ||
        !bus.registerService(QLatin1String(kBusServiceName))) {
        bus.unregisterObject(QLatin1String(kBusObjectPath));
        delete service;
        return nullptr;
    }
    return service;
}

BusService::~BusService()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.unregisterService(QLatin1String(kBusServiceName));
    bus.unregisterObject(QLatin1String(kBusObjectPath));
}

template <typename Result, typename Run>
Result BusService::Answer(Run run)
{
    try {
        if constexpr (std::is_void_v<Result>)
            run();
        else
            return run();
    } catch (const BusCommandError& error) {
        sendErrorReply(QLatin1String(kBusErrorName), error.message);
    }
    if constexpr (!std::is_void_v<Result>) return Result{};
}

namespace {

BusCommandError Unavailable()
{
    return BusCommandError{Tr("BusService", "Das Programm ist noch nicht bereit.")};
}

} // namespace

QString BusService::List(bool json)
{
    return Answer<QString>([&] {
        if (!commands.list) throw Unavailable();
        return commands.list(json);
    });
}

QString BusService::Search(const QString& text, bool json)
{
    return Answer<QString>([&] {
        if (!commands.search) throw Unavailable();
        return commands.search(text, json);
    });
}

void BusService::Copy(const QString& clip)
{
    Answer<void>([&] {
        if (!commands.copy) throw Unavailable();
        commands.copy(clip);
    });
}

void BusService::Capture()
{
    Answer<void>([&] {
        if (!commands.capture) throw Unavailable();
        commands.capture();
    });
}

bool BusService::SetAutoCapture(const QString& mode)
{
    return Answer<bool>([&] {
        if (!commands.setAutoCapture) throw Unavailable();
        return commands.setAutoCapture(mode);
    });
}

void BusService::Show()
{
    Answer<void>([&] {
        if (!commands.show) throw Unavailable();
        commands.show();
    });
}

void BusService::Pick()
{
    Answer<void>([&] {
        if (!commands.pick) throw Unavailable();
        commands.pick();
    });
}

QString BusService::Version()
{
    return commands.version;
}

} // namespace platform
