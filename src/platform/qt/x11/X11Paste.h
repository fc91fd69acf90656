// Pasting on X11: the target window is activated through the window manager, and once the
// desktop names it active the paste key is pressed by the XTEST extension, as a keyboard would
// press it (Ctrl+V, or Shift+Insert for terminals by their WM_CLASS).
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "platform/Paste.h"

namespace platform
{

class X11Paste final : public QObject, public PasteBackend
{
public:
    // Becomes the session's paste backend on X11 with XTEST; does nothing elsewhere.
    X11Paste();
    ~X11Paste() override;
    X11Paste(const X11Paste&) = delete;
    X11Paste& operator=(const X11Paste&) = delete;

    bool Active() const { return active; }
    bool paste(const PasteRequest& request) override;

private:
    void waitForFocus();
    void pressKeys(PasteKey key);

    bool active = false;
    QTimer poll;
    std::uint32_t target = 0;
    PasteRequest pending;
    int triesLeft = 0;
};

} // namespace platform
