// The desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts, offered by KDE
// among others): in a Wayland session the XWayland key grab sees a key only while an X window has
// the focus, the portal's shortcut everywhere. Every combination of a start goes into one session
// on the portal, under the same session handle at every start: KDE names the shortcuts' component
// after it, so that a key the user gave them in the desktop's settings is theirs again after a
// restart. The combinations go along when the session is created (Plasma 5 registers them only
// then, and answers with them); a portal that answers without them binds them on request, as
// later portals do (with the user's confirmation). A change later is bound on the same session.
// An activation is pressed as the grab's key press would be.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "platform/Win32Types.h"

namespace platform
{

class PortalShortcuts final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kAnswerMs = 2000;
    // The session's handle token, the same at every start.
    static constexpr char kSessionToken[] = "korbalo";

    // Whether the session bus has a desktop portal with GlobalShortcuts (it answers for the
    // interface's version within kAnswerMs).
    static bool Offered(QDBusConnection bus);
    // The portal's notation of a combination: "CTRL+ALT+L".
    static QString Trigger(UINT modifiers, UINT virtualKey);

    explicit PortalShortcuts(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalShortcuts() override;

    // Both take effect once the event loop runs again: the registrations of one start (and of one
    // change of the options) reach the portal together.
    void Bind(UINT modifiers, UINT virtualKey);
    void Unbind(UINT modifiers, UINT virtualKey);

    // The portal's session; empty until the portal created it.
    const QDBusObjectPath& Session() const { return session; }

    // Runs before an activation is pressed (the session notes the active window there).
    std::function<void()> beforePress;

private slots:
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);
    void onActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp, const QVariantMap& options);

private:
    struct Binding {
        UINT modifiers = 0;
        UINT virtualKey = 0;
        QString id; // the shortcut's name on the portal
    };

    QString requestToken();
    void listen(const QString& token);
    void scheduleUpdate();
    void update();
    void bindAll();
    void closeSession();
    QStringList ids() const; // of the bindings, sorted
    QVariant shortcutList() const;

    QDBusConnection bus;
    std::vector<Binding> bindings;
    QString createToken;     // of the pending CreateSession request
    QDBusObjectPath session; // empty until the portal created it
    QStringList registered;  // the ids the portal has, sorted
    bool updateScheduled = false;
    int counter = 0;
};

} // namespace platform
