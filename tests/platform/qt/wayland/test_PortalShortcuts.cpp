#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/Hotkey.h"
#include "platform/Window.h"
#include "platform/qt/wayland/PortalShortcuts.h"

namespace
{

// A desktop portal's object with the global-shortcuts interface (its version, as the portal has).
class ShortcutsInterface final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)
public:
    uint version() const { return 1; }
};

// A portal of another kind: no global shortcuts.
class OtherInterface final : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)
public:
    uint version() const { return 2; }
};

// A bus of the test's own: nothing from the machine's session bus answers.
class PrivateBus
{
public:
    PrivateBus()
    {
        QFile config(directory.filePath(QStringLiteral("bus.conf")));
        config.open(QIODevice::WriteOnly);
        config.write(QStringLiteral("<busconfig><type>session</type><listen>unix:dir=%1</listen><auth>EXTERNAL</auth>"
                                    "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                    "<allow own=\"*\"/><allow user=\"*\"/>"
                                    "</policy></busconfig>")
                         .arg(directory.path())
                         .toUtf8());
        config.close();
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                      QStringLiteral("--config-file=") + config.fileName()});
        if (daemon.waitForReadyRead(10000)) address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
    QDBusConnection Connect(const QString& name) { return QDBusConnection::connectToBus(address, name); }

    QTemporaryDir directory;
    QProcess daemon;
    QString address;
};

// Serves an object as the desktop portal from a thread of its own (the caller blocks while it asks).
class FakePortal
{
public:
    FakePortal(PrivateBus& bus, QObject* object, const QString& name) : name(name)
    {
        object->moveToThread(&thread);
        thread.start();
        QDBusConnection connection = bus.Connect(name);
        connection.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
        connection.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), object,
                                  QDBusConnection::ExportAllProperties);
        held.reset(object);
    }
    ~FakePortal()
    {
        {
            QDBusConnection connection(name);
            connection.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
            connection.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        }
        QDBusConnection::disconnectFromBus(name);
        thread.quit();
        thread.wait();
    }

    QString name;
    QThread thread;
    std::unique_ptr<QObject> held;
};

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// One entry of the a(sa{sv}) a portal answers with.
struct WireShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const WireShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, WireShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(WireShortcut)

namespace
{

// One shortcut as the program hands it to the portal.
struct Shortcut {
    QString id;
    QString trigger;
    bool operator==(const Shortcut&) const = default;
};

std::vector<Shortcut> ShortcutsOf(const QVariant& value)
{
    std::vector<Shortcut> shortcuts;
    const QDBusArgument list = value.value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString id;
        QVariantMap properties;
        list.beginStructure();
        list >> id >> properties;
        list.endStructure();
        shortcuts.push_back({id, properties.value(QStringLiteral("preferred_trigger")).toString()});
    }
    list.endArray();
    return shortcuts;
}

// A portal as Plasma 5.27's: each request is answered by a Response signal on the request's path;
// the shortcuts given to CreateSession are registered, answered with the session (and activated
// at once, as if pressed, where asked to). With plasma5 false it is a later portal, which answers
// CreateSession with the session alone and binds in BindShortcuts. It notes every call.
class PlasmaPortal final : public QDBusVirtualObject
{
public:
    PlasmaPortal()
    {
        qDBusRegisterMetaType<WireShortcut>();
        qDBusRegisterMetaType<QList<WireShortcut>>();
    }
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QList<QVariant> arguments = message.arguments();
        if (message.member() == QLatin1String("Close")) {
            closed.push_back(message.path());
            connection.send(message.createReply());
            return true;
        }
        if (message.member() == QLatin1String("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(0));
            const QString token = options.value(QStringLiteral("session_handle_token")).toString();
            const QString session = kPortalPath + QStringLiteral("/session/") + sender + u'/' + token;
            created.push_back({token, ShortcutsOf(options.value(QStringLiteral("shortcuts")))});
            QVariantMap results{{QStringLiteral("session_handle"), session}};
            if (plasma5) {
                QList<WireShortcut> registered;
                for (const Shortcut& shortcut : created.back().second)
                    registered.push_back({shortcut.id, {{QStringLiteral("trigger_description"), shortcut.trigger}}});
                results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(registered));
            }
            answer(message, connection, sender, options.value(QStringLiteral("handle_token")).toString(), results);
            if (activate) {
                // Another application's session with a shortcut of the same name first.
                activated(connection, kPortalPath + QStringLiteral("/session/1_99/") + token,
                          created.back().second.empty() ? QString() : created.back().second[0].id);
                for (const Shortcut& shortcut : created.back().second)
                    activated(connection, session, shortcut.id);
            }
            return true;
        }
        if (message.member() == QLatin1String("BindShortcuts")) {
            bound.push_back({qdbus_cast<QDBusObjectPath>(arguments.value(0)).path(), ShortcutsOf(arguments.value(1))});
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
            answer(message, connection, sender, options.value(QStringLiteral("handle_token")).toString(), {});
            return true;
        }
        return false;
    }

    bool plasma5 = true;
    bool activate = false;
    std::vector<std::pair<QString, std::vector<Shortcut>>> created; // session token, shortcuts
    std::vector<std::pair<QString, std::vector<Shortcut>>> bound;   // session path, shortcuts
    std::vector<QString> closed;                                     // session paths

private:
    static void answer(const QDBusMessage& call, const QDBusConnection& connection, const QString& sender,
                       const QString& token, const QVariantMap& results)
    {
        const QString request = kPortalPath + QStringLiteral("/request/") + sender + u'/' + token;
        connection.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                           QStringLiteral("Response"));
        response << 0u << results;
        connection.send(response);
    }
    static void activated(const QDBusConnection& connection, const QString& session, const QString& id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPortalPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                                         QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong{0} << QVariantMap{};
        connection.send(signal);
    }
};

// The fake portal on a bus of the test's own, and the program's connection to it.
class PortalOnBus
{
public:
    PortalOnBus()
    {
        portalConnection = std::make_unique<QDBusConnection>(bus.Connect(QStringLiteral("plasma portal")));
        portalConnection->registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
        portalConnection->registerVirtualObject(kPortalPath, &portal, QDBusConnection::SubPath);
        program = std::make_unique<QDBusConnection>(bus.Connect(QStringLiteral("program")));
    }
    ~PortalOnBus()
    {
        portalConnection->unregisterObject(kPortalPath);
        program.reset();
        portalConnection.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("program"));
        QDBusConnection::disconnectFromBus(QStringLiteral("plasma portal"));
    }
    bool Ready() const { return !bus.address.isEmpty() && program->isConnected(); }
    // Runs the event loop until the condition holds (or ten seconds passed).
    template <typename Condition>
    static bool Until(Condition condition)
    {
        const QDeadlineTimer deadline(10000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return condition();
    }

    PrivateBus bus;
    PlasmaPortal portal;
    std::unique_ptr<QDBusConnection> portalConnection;
    std::unique_ptr<QDBusConnection> program;
};

std::vector<std::string> gEvents;

platform::LRESULT HotkeyWindow(platform::HWND, platform::UINT message, platform::WPARAM, platform::LPARAM)
{
    if (message == platform::WM_HOTKEY) gEvents.push_back("hotkey");
    return 0;
}

} // namespace

// The shortcut goes to the portal only where the portal answers for global shortcuts.
TEST(PortalShortcuts, OfferedOnlyWhereThePortalHasGlobalShortcuts)
{
    EXPECT_FALSE(platform::PortalShortcuts::Offered(QDBusConnection(QStringLiteral("no bus"))));

    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    {
        QDBusConnection program = bus.Connect(QStringLiteral("program"));
        ASSERT_TRUE(program.isConnected());
        EXPECT_FALSE(platform::PortalShortcuts::Offered(program)); // no portal at all
        {
            FakePortal portal(bus, new OtherInterface, QStringLiteral("other portal"));
            EXPECT_FALSE(platform::PortalShortcuts::Offered(program));
        }
        {
            FakePortal portal(bus, new ShortcutsInterface, QStringLiteral("shortcuts portal"));
            EXPECT_TRUE(platform::PortalShortcuts::Offered(program));
        }
    }
}

// A combination registered is activated on the portal: the hook notes the active window first,
// then the hotkey reaches the window that registered it, as a key press on X would; an activation
// of another application's session is not one of the program's.
TEST(PortalShortcuts, AnActivationPressesTheHotkeyAfterTheHook)
{
    PortalOnBus setup;
    ASSERT_TRUE(setup.Ready()) << "dbus-daemon did not start";
    setup.portal.activate = true;
    gEvents.clear();
    const platform::HWND window = platform::CreateWindow("Korbalo", &HotkeyWindow);
    ASSERT_TRUE(platform::RegisterHotKey(window, 1, platform::MOD_ALT | platform::MOD_CONTROL, 'L'));
    {
        platform::PortalShortcuts shortcuts(*setup.program);
        shortcuts.beforePress = [] { gEvents.push_back("noted"); };
        shortcuts.Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
        PortalOnBus::Until([] { return gEvents.size() >= 2; });
    }
    EXPECT_EQ(gEvents, (std::vector<std::string>{"noted", "hotkey"}));
    platform::UnregisterHotKey(window, 1);
    platform::DestroyWindow(window);
}

// The registrations of a start (two combinations, one of them registered anew as the options are
// applied) make one session, created with its shortcuts; Plasma 5 registers them there (its
// BindShortcuts would open the desktop's settings at every start), a later portal binds them all
// at once on request. A restart uses the same session handle, so the desktop keeps the keys the
// user gave them. The session is closed when the program ends.
TEST(PortalShortcuts, OneSessionPerStartUnderTheSameHandle)
{
    const std::vector<Shortcut> both = {{QStringLiteral("aktivieren-ctrl-alt-v"), QStringLiteral("CTRL+ALT+V")},
                                        {QStringLiteral("aktivieren-ctrl-alt-l"), QStringLiteral("CTRL+ALT+L")}};
    for (const bool plasma5 : {true, false}) {
        SCOPED_TRACE(plasma5 ? "Plasma 5" : "a later portal");
        PortalOnBus setup;
        ASSERT_TRUE(setup.Ready()) << "dbus-daemon did not start";
        setup.portal.plasma5 = plasma5;
        for (std::size_t start = 1; start <= 2; ++start) {
            auto shortcuts = std::make_unique<platform::PortalShortcuts>(*setup.program);
            shortcuts->Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
            shortcuts->Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'V');
            shortcuts->Unbind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
            shortcuts->Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
            ASSERT_TRUE(PortalOnBus::Until([&] { return !shortcuts->Session().path().isEmpty(); }));
            ASSERT_EQ(setup.portal.created.size(), start);
            EXPECT_EQ(setup.portal.created.back().first, QStringLiteral("korbalo"));
            EXPECT_EQ(setup.portal.created.back().second, both);
            if (!plasma5) {
                ASSERT_TRUE(PortalOnBus::Until([&] { return setup.portal.bound.size() == start; }));
                EXPECT_EQ(setup.portal.bound.back().second, both);
                EXPECT_TRUE(setup.portal.bound.back().first.endsWith(QStringLiteral("/korbalo")));
            }
            const QString session = shortcuts->Session().path();
            EXPECT_TRUE(session.endsWith(QStringLiteral("/korbalo")));
            shortcuts.reset();
            ASSERT_TRUE(PortalOnBus::Until([&] { return setup.portal.closed.size() == start; }));
            EXPECT_EQ(setup.portal.closed.back(), session);
        }
        EXPECT_EQ(setup.portal.created.size(), 2u);
        EXPECT_EQ(setup.portal.bound.size(), plasma5 ? 0u : 2u);
    }
}

// A change once the session exists (another letter in the options) is bound, the whole new list on
// the same session. Applying the options registers every combination anew: that, a combination
// bound twice or one never bound is no change and sends nothing (Plasma 5 would open its settings).
TEST(PortalShortcuts, OnlyALaterChangeIsBoundOnTheSession)
{
    const std::vector<Shortcut> changed = {{QStringLiteral("aktivieren-ctrl-alt-v"), QStringLiteral("CTRL+ALT+V")},
                                           {QStringLiteral("aktivieren-ctrl-alt-shift-k"), QStringLiteral("CTRL+ALT+SHIFT+K")}};
    for (const bool plasma5 : {true, false}) {
        SCOPED_TRACE(plasma5 ? "Plasma 5" : "a later portal");
        PortalOnBus setup;
        ASSERT_TRUE(setup.Ready()) << "dbus-daemon did not start";
        setup.portal.plasma5 = plasma5;
        platform::PortalShortcuts shortcuts(*setup.program);
        shortcuts.Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
        shortcuts.Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'V');
        const std::size_t bindsAtStart = plasma5 ? 0 : 1;
        ASSERT_TRUE(PortalOnBus::Until([&] {
            return setup.portal.bound.size() == bindsAtStart && !shortcuts.Session().path().isEmpty();
        }));
        shortcuts.Unbind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
        shortcuts.Unbind(platform::MOD_ALT | platform::MOD_CONTROL, 'V');
        shortcuts.Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
        shortcuts.Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'V');
        shortcuts.Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'V');
        shortcuts.Unbind(platform::MOD_ALT | platform::MOD_CONTROL, 'Q');
        QCoreApplication::processEvents();
        shortcuts.Unbind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
        shortcuts.Bind(platform::MOD_ALT | platform::MOD_CONTROL | platform::MOD_SHIFT, 'K');
        ASSERT_TRUE(PortalOnBus::Until([&] { return setup.portal.bound.size() > bindsAtStart; }));
        EXPECT_EQ(setup.portal.bound.size(), bindsAtStart + 1); // nothing before the change
        EXPECT_EQ(setup.portal.bound.back().first, shortcuts.Session().path());
        EXPECT_EQ(setup.portal.bound.back().second, changed);
        EXPECT_EQ(setup.portal.created.size(), 1u);
        EXPECT_TRUE(setup.portal.closed.empty());
    }
}

TEST(PortalShortcuts, TriggerIsWrittenInThePortalsNotation)
{
    using platform::PortalShortcuts;
    EXPECT_EQ(PortalShortcuts::Trigger(platform::MOD_ALT | platform::MOD_CONTROL, 'L'), QStringLiteral("CTRL+ALT+L"));
    EXPECT_EQ(PortalShortcuts::Trigger(platform::MOD_ALT | platform::MOD_CONTROL | platform::MOD_SHIFT, '7'),
              QStringLiteral("CTRL+ALT+SHIFT+7"));
}

#include "test_PortalShortcuts.moc"
