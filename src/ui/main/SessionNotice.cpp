#include "ui/main/SessionNotice.h"

#include <QString>
#include <string>

#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/qt/session/DesktopSession.h"
#include "ui/main/frmMain.h"

void TellSessionLimits(frmMain& window)
{
    if (platform::CurrentClipboardSession() != platform::ClipboardSession::XWaylandOnly) return;
    window.SetStatusText(1, QString::fromUtf8(platform::kXWaylandOnlyNotice));
    if (gDebugMode) WriteProtocol(std::string("Zwischenablage: ") + platform::kXWaylandOnlyNotice);
}
