// The main window's first size and place, before the unload has stored any: a window that shows
// its toolbar and menu in full and leaves room beside it, wherever the screen is.
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <algorithm>

#include "app/modMain.h"
#include "platform/Settings.h"
#include "ui/main/frmMain.h"

bool frmMain::WindowStateStored()
{
    platform::SettingsBackend& store = platform::settingsBackend();
    for (const char* key : {"MainState", "MainLeft", "MainTop", "MainWidth", "MainHeight"})
        if (store.get(kAppTitle, "Settings", key))
            return true;
    return false;
}

float frmMain::PlaceFirstWindow(QRect available)
{
    if (!available.isValid()) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    // The toolbar lies on the client area at its full width: narrower, its last buttons go into
    // an overflow menu.
    const int least = std::max(tbToolBar->sizeHint().width(), menuBar()->sizeHint().width());
    const int width = std::min(available.width(), std::max(available.width() * 2 / 3, least));
    const int height = available.height() * 2 / 3;
    move(available.x() + (available.width() - width) / 2, available.y() + (available.height() - height) / 2);
    resize(width, height);
    return static_cast<float>(Twips(width / 3));
}
