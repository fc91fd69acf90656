#include "platform/qt/wayland/PortalShortcuts.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>

#include "platform/Hotkey.h"

namespace
{

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// One entry of the a(sa{sv}) the portal takes: the shortcut's id and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace platform
{

bool PortalShortcuts::Offered(QDBusConnection bus)
{
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << kInterface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString PortalShortcuts::Trigger(UINT modifiers, UINT virtualKey)
{
    QStringList parts;
    if (modifiers & MOD_CONTROL) parts << QStringLiteral("CTRL");
    if (modifiers & MOD_ALT) parts << QStringLiteral("ALT");
    if (modifiers & MOD_SHIFT) parts << QStringLiteral("SHIFT");
    parts << QString(QChar(static_cast<char16_t>(virtualKey)));
    return parts.join(u'+');
}

PortalShortcuts::PortalShortcuts(QDBusConnection bus, QObject* parent) : QObject(parent), bus(std::move(bus))
{
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // Qt connects a signal to a slot only when every argument type is known by name; the object
    // path is not until someone registered it, and the activation would never arrive.
    qRegisterMetaType<QDBusObjectPath>();
    this->bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                      SLOT(onActivated(QDBusObjectPath,QString,qulonglong,QVariantMap)));
}

PortalShortcuts::~PortalShortcuts()
{
    closeSession();
}

QString PortalShortcuts::requestToken()
{
    return QStringLiteral("korbalo%1_%2").arg(++counter).arg(QRandomGenerator::global()->generate());
}

void PortalShortcuts::listen(const QString& token)
{
    // The portal names a request after the caller's unique name and the caller's token; listening
    // before asking, since the answer may come before the call returns.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    bus.connect(kService, kPath + QStringLiteral("/request/") + sender + u'/' + token, kRequest,
                QStringLiteral("Response"), this, SLOT(onResponse(uint,QVariantMap,QDBusMessage)));
}

void PortalShortcuts::Bind(UINT modifiers, UINT virtualKey)
{
    if (!bus.isConnected()) return;
    const QString id = QStringLiteral("aktivieren-") + Trigger(modifiers, virtualKey).toLower().replace(u'+', u'-');
    if (std::any_of(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.id == id; })) return;
    bindings.push_back(Binding{modifiers, virtualKey, id});
    scheduleUpdate();
}

void PortalShortcuts::Unbind(UINT modifiers, UINT virtualKey)
{
    const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
        return b.modifiers == modifiers && b.virtualKey == virtualKey;
    });
    if (found == bindings.end()) return;
    bindings.erase(found);
    scheduleUpdate();
}

void PortalShortcuts::scheduleUpdate()
{
    if (updateScheduled) return;
    updateScheduled = true;
    QTimer::singleShot(0, this, &PortalShortcuts::update);
}

void PortalShortcuts::update()
{
    updateScheduled = false;
    if (!session.path().isEmpty()) {
        // Applying the options registers every combination anew: only a change goes out (Plasma 5
        // also opens its shortcut settings on BindShortcuts).
        if (ids() != registered) bindAll();
        return;
    }
    // A session on its way gets what changed meanwhile once it exists.
    if (!createToken.isEmpty() || bindings.empty()) return;
    createToken = requestToken();
    listen(createToken);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), createToken},
                        {QStringLiteral("session_handle_token"), QString::fromLatin1(kSessionToken)},
                        {QStringLiteral("shortcuts"), shortcutList()}};
    bus.asyncCall(call, kAnswerMs);
}

QStringList PortalShortcuts::ids() const
{
    QStringList list;
    for (const Binding& binding : bindings)
        list << binding.id;
    list.sort();
    return list;
}

void PortalShortcuts::closeSession()
{
    if (session.path().isEmpty() || !bus.isConnected()) return;
    bus.asyncCall(QDBusMessage::createMethodCall(kService, session.path(), QStringLiteral("org.freedesktop.portal.Session"),
                                                 QStringLiteral("Close")));
    session = QDBusObjectPath();
}

QVariant PortalShortcuts::shortcutList() const
{
    QList<PortalShortcut> shortcuts;
    for (const Binding& binding : bindings)
        shortcuts.push_back(
            PortalShortcut{binding.id,
                           {{QStringLiteral("description"), QCoreApplication::translate("PortalShortcuts", "Korbalo in den Vordergrund holen")},
                            {QStringLiteral("preferred_trigger"), Trigger(binding.modifiers, binding.virtualKey)}}});
    return QVariant::fromValue(shortcuts);
}

void PortalShortcuts::bindAll()
{
    // All in one call: a portal forgets the shortcuts of its session that a call leaves out.
    const QString token = requestToken();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(session) << shortcutList() << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    bus.asyncCall(call, kAnswerMs);
    registered = ids();
}

void PortalShortcuts::onResponse(uint response, const QVariantMap& results, const QDBusMessage& message)
{
    // The answers to BindShortcuts need nothing: the shortcuts are bound, or the user declined.
    if (createToken.isEmpty() || message.path().section(u'/', -1) != createToken) return;
    createToken.clear();
    if (response != 0) return; // refused
    session = QDBusObjectPath(results.value(QStringLiteral("session_handle")).toString());
    if (session.path().isEmpty()) return;
    // Plasma 5 answers with the shortcuts it registered from the creation's list; later portals
    // with the session alone, and bind them on request.
    const QVariant answered = results.value(QStringLiteral("shortcuts"));
    if (!answered.isValid()) {
        bindAll();
        return;
    }
    registered.clear();
    for (const PortalShortcut& shortcut : qdbus_cast<QList<PortalShortcut>>(answered))
        registered << shortcut.id;
    registered.sort();
    if (registered != ids()) scheduleUpdate(); // changed while the session was on its way
}

void PortalShortcuts::onActivated(const QDBusObjectPath& activated, const QString& id, qulonglong, const QVariantMap&)
{
    if (activated != session) return;
    for (const Binding& binding : bindings) {
        if (binding.id != id) continue;
        const UINT modifiers = binding.modifiers;
        const UINT key = binding.virtualKey;
        if (beforePress) beforePress();
        PressHotKey(modifiers, key); // may register anew and change the list
        return;
    }
}

} // namespace platform
