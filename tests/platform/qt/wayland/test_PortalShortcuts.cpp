#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

#include "platform/Hotkey.h"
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

TEST(PortalShortcuts, TriggerIsWrittenInThePortalsNotation)
{
    using platform::PortalShortcuts;
    EXPECT_EQ(PortalShortcuts::Trigger(platform::MOD_ALT | platform::MOD_CONTROL, 'L'), QStringLiteral("CTRL+ALT+L"));
    EXPECT_EQ(PortalShortcuts::Trigger(platform::MOD_ALT | platform::MOD_CONTROL | platform::MOD_SHIFT, '7'),
              QStringLiteral("CTRL+ALT+SHIFT+7"));
}

#include "test_PortalShortcuts.moc"
