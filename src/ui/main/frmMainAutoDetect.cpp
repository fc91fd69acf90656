// Automatic capture switched from outside the toolbar (the tray menu, the start): through the
// toolbar button, so the button, AutoDetectOn and every menu that shows the state agree.
#include <QAction>
#include <QtGlobal>

#include "options/modOption.h"
#include "ui/main/frmMain.h"

void frmMain::SetAutoDetect(bool on)
{
    if (QAction* button = ToolButton("AutoDetect"))
        button->setChecked(on);
    UpdateAutoDetect();
}

void frmMain::StartAutoDetectIfWished()
{
    // The desktop tests switch it on from the start as well, without touching the options.
    if (gOptions.AutoDetectAtStart || qEnvironmentVariableIntValue("KORBALO_TEST_AUTODETECT") == 1)
        SetAutoDetect(true);
}
