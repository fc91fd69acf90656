// The windows the main window opens, as far as they exist. Windows of later steps are not
// offered yet: their commands do nothing until they are added here.
#include "ui/MainDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/qt/ModalSeam.h"
#include "ui/FirstStart.h"
#include "ui/frmAbfrage.h"
#include "ui/frmAbout.h"
#include "ui/frmDiagnose.h"
#include "ui/frmFormatSets.h"
#include "ui/frmSplash.h"
#include "ui/frmMain.h"
#include "ui/frmOption.h"

std::string MainDialogs::SelectProfileFile(QWidget* owner)
{
    QFileDialog dialog(owner, QStringLiteral("Profil importieren"));
    dialog.setObjectName(QStringLiteral("dlgImportProfile"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog, whose name filter ignores letter case: a tree file written as "Zorvex.zvp"
    // (or in any other case) is offered under the filter's lower-case name.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setNameFilter(QStringLiteral("Profile (zorvex.zvp)"));
    if (platform::ExecModal(dialog) != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : files.front().toStdString();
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
void MainDialogs::FindNode(QWidget*, bool) {}

std::unique_ptr<MainDialogs> MakeMainDialogs()
{
    return std::make_unique<MainDialogs>();
}
