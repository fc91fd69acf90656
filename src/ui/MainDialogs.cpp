// The windows the main window opens.
#include "ui/MainDialogs.h"

#include "ui/CFilters.h"
#include "ui/FindNode.h"
#include "ui/FirstStart.h"
#include "ui/frmAbfrage.h"
#include "ui/frmAbout.h"
#include "ui/frmDiagnose.h"
#include "ui/frmFileSel.h"
#include "ui/frmFormatSets.h"
#include "ui/frmMain.h"
#include "ui/frmOption.h"
#include "ui/frmSplash.h"

std::string MainDialogs::SelectProfileFile(QWidget* owner)
{
    CFilters filters;
    filters.Add("Profile (zorvex.zvp)", "zorvex.zvp");
    return SelectFile(owner, "Profil importieren", filters);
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
