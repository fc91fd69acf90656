// The desktop portal's global shortcuts (org.freedesktop.portal.GlobalShortcuts, offered by KDE
// among others): in a Wayland session the XWayland key grab sees a key only while an X window has
// the focus, the portal's shortcut everywhere. Each combination is a session of its own on the
// portal, bound with its preferred trigger (the user confirms or changes it in the desktop's
// dialog); its activation is pressed as the grab's key press would be.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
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

    // Whether the session bus has a desktop portal with GlobalShortcuts (it answers for the
    // interface's version within kAnswerMs).
    static bool Offered(QDBusConnection bus);
    // The portal's notation of a combination: "CTRL+ALT+L".
    static QString Trigger(UINT modifiers, UINT virtualKey);

    explicit PortalShortcuts(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalShortcuts() override;

    void Bind(UINT modifiers, UINT virtualKey);
    void Unbind(UINT modifiers, UINT virtualKey);

    // Runs before an activation is pressed (the session notes the active window there).
    std::function<void()> beforePress;

private slots:
    void onResponse(uint response, const QVariantMap& results, const QDBusMessage& message);
    void onActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp, const QVariantMap& options);

private:
    struct Binding {
        UINT modifiers = 0;
        UINT virtualKey = 0;
        QString id;          // the shortcut's name on the portal
        QString token;       // of the session request
        QDBusObjectPath session; // empty until the portal created it
    };

    QString requestPath(const QString& token) const;
    void created(const QString& token, uint response, const QVariantMap& results);
    void closeSession(const QDBusObjectPath& session);

    QDBusConnection bus;
    std::vector<Binding> bindings;
    int counter = 0;
};

} // namespace platform
