#include "platform/qt/DesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/WaylandClipboard.h"
#include "platform/qt/X11Desktop.h"

namespace platform
{

std::unique_ptr<DesktopClipboard> DesktopClipboard::ForSession(QObject* parent)
{
    if (std::unique_ptr<WaylandClipboard> wayland = WaylandClipboard::Connect(parent)) return wayland;
    return std::make_unique<QtDesktopClipboard>(parent);
}

QtDesktopClipboard::QtDesktopClipboard(QObject* parent) : DesktopClipboard(parent), clipboard(QGuiApplication::clipboard())
{
    connect(clipboard, &QClipboard::dataChanged, this, &DesktopClipboard::changed);
}

const QMimeData* QtDesktopClipboard::mimeData() const
{
    return clipboard->mimeData();
}

void QtDesktopClipboard::setMimeData(QMimeData* data)
{
    clipboard->setMimeData(data);
}

bool QtDesktopClipboard::ownsClipboard() const
{
    return clipboard->ownsClipboard();
}

bool QtDesktopClipboard::IsX11Selection() const
{
    return X11Connection() != nullptr;
}

} // namespace platform
