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

// A portal that creates sessions and binds shortcuts as the desktop's does (each request answered
// by a Response signal on the request's path), and activates every shortcut once it is bound.
class ActivatingPortal final : public QDBusVirtualObject
{
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QList<QVariant> arguments = message.arguments();
        if (message.member() == QLatin1String("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(0));
            const QString session = kPortalPath + QStringLiteral("/session/") + sender + u'/' +
                                    options.value(QStringLiteral("session_handle_token")).toString();
            answer(message, connection, sender, options.value(QStringLiteral("handle_token")).toString(),
                   {{QStringLiteral("session_handle"), session}});
            return true;
        }
        if (message.member() == QLatin1String("BindShortcuts")) {
            const QDBusObjectPath session = qdbus_cast<QDBusObjectPath>(arguments.value(0));
            const QDBusArgument list = arguments.value(1).value<QDBusArgument>();
            list.beginArray();
            while (!list.atEnd()) {
                QString id;
                QVariantMap properties;
                list.beginStructure();
                list >> id >> properties;
                list.endStructure();
                bound.push_back({id, properties.value(QStringLiteral("preferred_trigger")).toString()});
            }
            list.endArray();
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
            answer(message, connection, sender, options.value(QStringLiteral("handle_token")).toString(), {});
            for (const auto& [id, trigger] : bound) {
                QDBusMessage activated = QDBusMessage::createSignal(
                    kPortalPath, QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
                activated << QVariant::fromValue(session) << id << qulonglong{0} << QVariantMap{};
                connection.send(activated);
            }
            return true;
        }
        return false;
    }

    std::vector<std::pair<QString, QString>> bound; // shortcut id, preferred trigger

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

// A bound combination is activated on the portal: the hook notes the active window first, then the
// hotkey reaches the window that registered it, as a key press on X would.
TEST(PortalShortcuts, AnActivationPressesTheHotkeyAfterTheHook)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    ActivatingPortal portal;
    {
        QDBusConnection portalConnection = bus.Connect(QStringLiteral("activating portal"));
        ASSERT_TRUE(portalConnection.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        ASSERT_TRUE(portalConnection.registerVirtualObject(kPortalPath, &portal));
        QDBusConnection program = bus.Connect(QStringLiteral("activated program"));
        gEvents.clear();
        const platform::HWND window = platform::CreateWindow("Korbalo", &HotkeyWindow);
        ASSERT_TRUE(platform::RegisterHotKey(window, 1, platform::MOD_ALT | platform::MOD_CONTROL, 'L'));
        {
            platform::PortalShortcuts shortcuts(program);
            shortcuts.beforePress = [] { gEvents.push_back("noted"); };
            shortcuts.Bind(platform::MOD_ALT | platform::MOD_CONTROL, 'L');
            const QDeadlineTimer deadline(10000);
            while (gEvents.size() < 2 && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        EXPECT_EQ(gEvents, (std::vector<std::string>{"noted", "hotkey"}));
        ASSERT_EQ(portal.bound.size(), 1u);
        EXPECT_EQ(portal.bound[0].second, QStringLiteral("CTRL+ALT+L"));
        platform::UnregisterHotKey(window, 1);
        platform::DestroyWindow(window);
        portalConnection.unregisterObject(kPortalPath);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("activated program"));
    QDBusConnection::disconnectFromBus(QStringLiteral("activating portal"));
}

TEST(PortalShortcuts, TriggerIsWrittenInThePortalsNotation)
{
    using platform::PortalShortcuts;
    EXPECT_EQ(PortalShortcuts::Trigger(platform::MOD_ALT | platform::MOD_CONTROL, 'L'), QStringLiteral("CTRL+ALT+L"));
    EXPECT_EQ(PortalShortcuts::Trigger(platform::MOD_ALT | platform::MOD_CONTROL | platform::MOD_SHIFT, '7'),
              QStringLiteral("CTRL+ALT+SHIFT+7"));
}

#include "test_PortalShortcuts.moc"
