// Qt's clipboard, which on X11 is the X selection CLIPBOARD (also on XWayland, where the
// compositor copies text between the Wayland and the X clipboard).
#pragma once

#include "platform/qt/transfer/DesktopClipboard.h"

class QClipboard;

namespace platform
{

class QtDesktopClipboard final : public DesktopClipboard
{
public:
    explicit QtDesktopClipboard(QObject* parent = nullptr);
    const QMimeData* mimeData() const override;
    void setMimeData(QMimeData* data) override;
    bool ownsClipboard() const override;
    bool IsX11Selection() const override;

private:
    QClipboard* clipboard;
};

} // namespace platform
