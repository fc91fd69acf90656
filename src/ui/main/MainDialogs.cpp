// The windows the main window opens.
#include "ui/main/MainDialogs.h"

#include "platform/Translate.h"
#include "ui/dialogs/CFilters.h"
#include "ui/dialogs/frmAbfrage.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmDiagnose.h"
#include "ui/dialogs/frmFileSel.h"
#include "ui/dialogs/frmFormatSets.h"
#include "ui/dialogs/frmOption.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/main/FindNode.h"
#include "ui/main/FirstStart.h"
#include "ui/main/frmMain.h"

std::string MainDialogs::SelectProfileFile(QWidget* owner)
{
    CFilters filters;
    filters.Add(TrText("MainDialogs", "Profile (zorvex.zvp)"), "zorvex.zvp");
    return SelectFile(owner, TrText("MainDialogs", "Profil importieren"), filters);
}

bool MainDialogs::ShowOptions(QWidget* owner) { return ShowOptionsDialog(owner); }
void MainDialogs::ShowFormatSets(QWidget* owner) { ShowFormatSetsDialog(owner); }
void MainDialogs::ShowFormatQueries(QWidget* owner) { ShowFormatQueryWindow(owner); }
void MainDialogs::ShowDiagnosis(QWidget* owner) { ShowDiagnoseDialog(owner); }
void MainDialogs::ShowFirstStart(QWidget* owner)
{
    if (auto* window = qobject_cast<frmMain*>(owner))
        ShowFirstStartDialog(*window);
}
void MainDialogs::ShowSplash(QWidget* owner) { ShowSplashWindow(owner, false); }
void MainDialogs::ShowAbout(QWidget* owner) { ShowAboutDialog(owner); }
void MainDialogs::FindNode(QWidget* owner, bool withDialog)
{
    if (auto* window = qobject_cast<frmMain*>(owner))
        ::FindNode(*window, withDialog);
}

std::unique_ptr<MainDialogs> MakeMainDialogs()
{
    return std::make_unique<MainDialogs>();
}
