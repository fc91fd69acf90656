// The real side of the session's notification icons: one QSystemTrayIcon per icon. Clicks come
// back as the icon's callback message with the mouse message the shell would send: a click as
// left button down and up, a double click as the left double click, the context click as right
// button down and up, the middle button as its own (which the program ignores). An icon with a
// menu (SetTrayMenu) gets it as its context menu, filled from the program's entries each time
// it opens.
#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <utility>

#include "platform/Tray.h"

class QMenu;
class QSystemTrayIcon;

namespace platform
{

class QtTrayIcon final : public QObject, public TrayBackend
{
public:
    // Becomes the session's tray backend.
    explicit QtTrayIcon(QObject* parent = nullptr);
    ~QtTrayIcon() override;

    void add(const TrayIconState& icon) override;
    void modify(const TrayIconState& icon) override;
    void remove(HWND window, UINT id) override;
    void menuChanged(HWND window, UINT id) override;

    QSystemTrayIcon* iconOf(HWND window, UINT id) const; // for tests; nullptr when none

    // The messages an activation reason of QSystemTrayIcon stands for, in order.
    static std::vector<UINT> MouseMessagesOf(int activationReason);

private:
    void apply(QSystemTrayIcon& icon, const TrayIconState& state);
    void activated(HWND window, UINT id, int reason);
    void attachMenu(HWND window, UINT id);
    static void fillMenu(QMenu& menu, HWND window, UINT id);

    std::map<std::pair<HWND, UINT>, std::unique_ptr<QSystemTrayIcon>> icons;
    std::map<std::pair<HWND, UINT>, UINT> callbacks;
    std::map<std::pair<HWND, UINT>, std::unique_ptr<QMenu>> menus;
};

} // namespace platform
