#include "platform/qt/wayland/PortalShortcuts.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QRandomGenerator>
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
    for (const Binding& binding : bindings)
        closeSession(binding.session);
}

QString PortalShortcuts::requestPath(const QString& token) const
{
    // The portal names a request after the caller's unique name and the caller's token.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return kPath + QStringLiteral("/request/") + sender + u'/' + token;
}

void PortalShortcuts::Bind(UINT modifiers, UINT virtualKey)
{
    if (!bus.isConnected()) return;
    Binding binding;
    binding.modifiers = modifiers;
    binding.virtualKey = virtualKey;
    binding.id = QStringLiteral("aktivieren-") + Trigger(modifiers, virtualKey).toLower().replace(u'+', u'-');
    binding.token = QStringLiteral("korbalo%1_%2").arg(++counter).arg(QRandomGenerator::global()->generate());
    // Listening before asking: the answer may come before the call returns.
    const QString token = binding.token;
    bus.connect(kService, requestPath(token), kRequest, QStringLiteral("Response"), this, SLOT(onResponse(uint,QVariantMap,QDBusMessage)));
    bindings.push_back(binding);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), token}};
    bus.asyncCall(call, kAnswerMs);
}

void PortalShortcuts::Unbind(UINT modifiers, UINT virtualKey)
{
    const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) {
        return b.modifiers == modifiers && b.virtualKey == virtualKey;
    });
    if (found == bindings.end()) return;
    closeSession(found->session);
    bindings.erase(found);
}

void PortalShortcuts::closeSession(const QDBusObjectPath& session)
{
    if (session.path().isEmpty() || !bus.isConnected()) return;
    bus.asyncCall(QDBusMessage::createMethodCall(kService, session.path(), QStringLiteral("org.freedesktop.portal.Session"),
                                                 QStringLiteral("Close")));
}

void PortalShortcuts::created(const QString& token, uint response, const QVariantMap& results)
{
    const auto found = std::find_if(bindings.begin(), bindings.end(), [&](const Binding& b) { return b.token == token; });
    if (found == bindings.end() || response != 0) return; // released meanwhile, or refused
    found->session = QDBusObjectPath(results.value(QStringLiteral("session_handle")).toString());
    if (found->session.path().isEmpty()) return;
    const QList<PortalShortcut> shortcuts = {
        PortalShortcut{found->id,
                       {{QStringLiteral("description"), QStringLiteral("Korbalo in den Vordergrund holen")},
                        {QStringLiteral("preferred_trigger"), Trigger(found->modifiers, found->virtualKey)}}}};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(found->session) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), found->token + QStringLiteral("_bind")}};
    bus.asyncCall(call, kAnswerMs);
}

void PortalShortcuts::onResponse(uint response, const QVariantMap& results, const QDBusMessage& message)
{
    const QString token = message.path().section(u'/', -1);
    if (token.endsWith(QStringLiteral("_bind"))) return; // the shortcuts are bound (or the user declined)
    created(token, response, results);
}

void PortalShortcuts::onActivated(const QDBusObjectPath& session, const QString& id, qulonglong, const QVariantMap&)
{
    for (const Binding& binding : bindings) {
        if (binding.session != session || binding.id != id) continue;
        const UINT modifiers = binding.modifiers;
        const UINT key = binding.virtualKey;
        if (beforePress) beforePress();
        PressHotKey(modifiers, key); // may register anew and change the list
        return;
    }
}

} // namespace platform
