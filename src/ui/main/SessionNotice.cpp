#include "ui/main/SessionNotice.h"

#include <QPointer>
#include <QString>
#include <string>

#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/qt/shell/Translations.h"
#include "ui/main/frmMain.h"

namespace
{

void Protocol(const char* notice)
{
    if (gDebugMode) WriteProtocol(std::string("Zwischenablage: ") + notice);
}

} // namespace

void TellSessionLimits(frmMain& window, platform::ClipboardSession session)
{
    platform::SetClipboardNoticeHook([shown = QPointer<frmMain>(&window)](const char* notice) {
        if (!shown) return;
        shown->SetStatusText(1, Tr("DesktopSession", notice));
        Protocol(notice);
    });
    if (session != platform::ClipboardSession::XWaylandOnly) return;
    window.ShowInfoBar(Tr("DesktopSession", platform::kXWaylandOnlyNotice));
    Protocol(platform::kXWaylandOnlyNotice);
}
