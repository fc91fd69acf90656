#include "platform/qt/x11/QtDesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/qt/x11/X11Desktop.h"

namespace platform
{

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
