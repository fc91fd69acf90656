#include "ui/main/SessionNotice.h"

#include <QPointer>
#include <QString>
#include <string>

#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/qt/session/DesktopSession.h"
#include "ui/main/frmMain.h"

namespace
{

void Tell(frmMain& window, const char* notice)
{
    window.SetStatusText(1, QString::fromUtf8(notice));
    if (gDebugMode) WriteProtocol(std::string("Zwischenablage: ") + notice);
}

} // namespace

void TellSessionLimits(frmMain& window)
{
    platform::SetClipboardNoticeHook([shown = QPointer<frmMain>(&window)](const char* notice) {
        if (shown) Tell(*shown, notice);
    });
    if (platform::CurrentClipboardSession() == platform::ClipboardSession::XWaylandOnly)
        Tell(window, platform::kXWaylandOnlyNotice);
}
