#include "platform/qt/shell/QtTrayIcon.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include "platform/Window.h"
#include "platform/qt/shell/PlainText.h"
#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

QtTrayIcon::QtTrayIcon(QObject* parent) : QObject(parent)
{
    SetTrayBackend(this);
}

QtTrayIcon::~QtTrayIcon()
{
    SetTrayBackend(nullptr);
}

std::vector<UINT> QtTrayIcon::MouseMessagesOf(int activationReason)
{
    switch (activationReason) {
    case QSystemTrayIcon::Trigger:
        return {WM_LBUTTONDOWN, WM_LBUTTONUP};
    case QSystemTrayIcon::DoubleClick:
        return {WM_LBUTTONDBLCLK};
    case QSystemTrayIcon::Context:
        return {WM_RBUTTONDOWN, WM_RBUTTONUP};
    case QSystemTrayIcon::MiddleClick:
        return {WM_MBUTTONDOWN, WM_MBUTTONUP};
    default:
        return {};
    }
}

void QtTrayIcon::apply(QSystemTrayIcon& icon, const TrayIconState& state)
{
    if (state.icon.Type == PICTYPE_ICON && !state.icon.Source.empty())
        icon.setIcon(QIcon(QString::fromStdString(state.icon.Source)));
    icon.setToolTip(PlainToolTip(QString::fromStdString(state.tip)));
    callbacks[{state.window, state.id}] = state.callbackMessage;
}

void QtTrayIcon::add(const TrayIconState& state)
{
    auto icon = std::make_unique<QSystemTrayIcon>();
    apply(*icon, state);
    const HWND window = state.window;
    const UINT id = state.id;
    connect(icon.get(), &QSystemTrayIcon::activated, this,
            [this, window, id](QSystemTrayIcon::ActivationReason reason) { activated(window, id, reason); });
    icon->show();
    icons[{window, id}] = std::move(icon);
    attachMenu(window, id);
}

void QtTrayIcon::modify(const TrayIconState& state)
{
    const auto found = icons.find({state.window, state.id});
    if (found != icons.end()) apply(*found->second, state);
}

void QtTrayIcon::remove(HWND window, UINT id)
{
    const auto found = icons.find({window, id});
    if (found == icons.end()) return;
    found->second->hide();
    // Removal may come from within the icon's own signal: delete it once that has returned.
    found->second.release()->deleteLater();
    icons.erase(found);
    callbacks.erase({window, id});
    // The menu too may be the one whose entry led here.
    if (const auto menu = menus.find({window, id}); menu != menus.end()) {
        menu->second.release()->deleteLater();
        menus.erase(menu);
    }
}

void QtTrayIcon::menuChanged(HWND window, UINT id)
{
    attachMenu(window, id);
}

void QtTrayIcon::attachMenu(HWND window, UINT id)
{
    const auto icon = icons.find({window, id});
    if (icon == icons.end()) return;
    auto& menu = menus[{window, id}];
    if (!HasTrayMenu(window, id)) {
        icon->second->setContextMenu(nullptr);
        if (menu) menu.release()->deleteLater();
        menus.erase({window, id});
        return;
    }
    if (menu) return;
    menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("trayMenu"));
    QMenu* shown = menu.get();
    connect(shown, &QMenu::aboutToShow, this, [shown, window, id] {
        // The menu opening is a moment the program reacts too: a clip chosen in it may be pasted
        // into the window in front now.
        NoteActiveDesktopWindow();
        fillMenu(*shown, window, id);
    });
    icon->second->setContextMenu(shown);
    // Filled once now as well: a desktop that draws the menu itself may read it before it opens.
    fillMenu(*shown, window, id);
}

void QtTrayIcon::fillMenu(QMenu& menu, HWND window, UINT id)
{
    menu.clear();
    for (const TrayMenuEntry& entry : TrayMenuEntries(window, id)) {
        if (entry.command == 0) {
            menu.addSeparator();
            continue;
        }
        // Clip names: "&" is a letter, not a mnemonic.
        QAction* action = menu.addAction(PlainMenuText(QString::fromStdString(entry.text)));
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        const UINT command = entry.command;
        connect(action, &QAction::triggered, &menu, [window, id, command] { ChooseTrayMenuEntry(window, id, command); });
    }
}

QSystemTrayIcon* QtTrayIcon::iconOf(HWND window, UINT id) const
{
    const auto found = icons.find({window, id});
    return found == icons.end() ? nullptr : found->second.get();
}

void QtTrayIcon::activated(HWND window, UINT id, int reason)
{
    // The click is the moment the program reacts: the window in front before it is the one to
    // remember.
    NoteActiveDesktopWindow();
    for (const UINT mouseMessage : MouseMessagesOf(reason)) {
        const auto callback = callbacks.find({window, id});
        if (callback == callbacks.end()) return; // the icon went meanwhile
        SendMessage(window, callback->second, id, static_cast<LPARAM>(mouseMessage));
    }
}

} // namespace platform
