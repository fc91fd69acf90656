#include "ui/main/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QRect FitToScreen(const QRect& stored, const QRect& available)
{
    if (!available.isValid())
        return stored;
    const int width = std::clamp(stored.width(), 1, available.width());
    const int height = std::clamp(stored.height(), 1, available.height());
    const int left = std::clamp(stored.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(stored.top(), available.top(), available.top() + available.height() - height);
    return {left, top, width, height};
}

QRect AvailableAreaFor(const QRect& stored)
{
    const QScreen* screen = QGuiApplication::screenAt(stored.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
