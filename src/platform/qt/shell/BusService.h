// The running program's service on the session bus, by which scripts, launchers and the program's
// own command line drive it. The window installs what each method does; a method that fails
// answers with an error whose message says why.
#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <functional>

namespace platform {

inline constexpr char kBusServiceName[] = "org.korbalo.Korbalo";
inline constexpr char kBusObjectPath[] = "/org/korbalo/Korbalo";
inline constexpr char kBusInterfaceName[] = "org.korbalo.Korbalo";
inline constexpr char kBusErrorName[] = "org.korbalo.Korbalo.Error";

// What the methods do. A text result is the answer; an error is thrown as BusCommandError.
struct BusCommands {
    std::function<QString(bool json)> list;
    std::function<QString(const QString& text, bool json)> search;
    std::function<void(const QString& clip)> copy;
    std::function<void()> capture;
    std::function<bool(const QString& mode)> setAutoCapture; // "on", "off", "toggle" → on afterwards
    std::function<void()> show;
    std::function<void()> pick;
    QString version;
};

struct BusCommandError {
    QString message;
};

class BusService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.korbalo.Korbalo")

public:
    // Registers the object and takes the name; null where there is no session bus or another
    // process holds the name.
    static BusService* Start(BusCommands commands, QObject* parent);
    ~BusService() override;

public Q_SLOTS:
    Q_SCRIPTABLE QString List(bool json);
    Q_SCRIPTABLE QString Search(const QString& text, bool json);
    Q_SCRIPTABLE void Copy(const QString& clip);
    Q_SCRIPTABLE void Capture();
    Q_SCRIPTABLE bool SetAutoCapture(const QString& mode);
    Q_SCRIPTABLE void Show();
    Q_SCRIPTABLE void Pick();
    Q_SCRIPTABLE QString Version();

private:
    BusService(BusCommands commands, QObject* parent);
    // Runs a command; an error becomes the call's error reply.
    template <typename Result, typename Run>
    Result Answer(Run run);

    BusCommands commands;
};

} // namespace platform
