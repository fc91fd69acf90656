// The program: the Qt application, the desktop half of the platform layer, then start-up.
#include <QApplication>
#include <string>
#include <vector>

#include "app/modMain.h"
#include "clipboard/modFormatDesc.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtSettingsBackend.h"
#include "platform/qt/WindowHandles.h"
#include "tree/CProfiles.h"
#include "tree/modDragDrop.h"
#include "ui/frmMain.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    platform::InstallGermanTranslations();
    platform::InstallWindowHandles();

    platform::QtDesktop desktop([] { return QString::fromStdString(gResourcePath + "help/"); });
    platform::SetDesktop(&desktop);
    platform::QtSettingsBackend settings;
    platform::SetSettingsBackend(&settings);

    // QApplication has taken its own options out of argv; the rest is the program's command line.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    const std::string programFile = QCoreApplication::applicationFilePath().toStdString();

    StartupSteps steps;
    steps.clearFormatSets = ClearFormatSets;
    steps.initFormatDescs = InitFormatDescs;
    steps.registerDragFormat = RegisterDragFormat;
    steps.setDefaultOptions = SetDefaultOptions;
    steps.setDefaultSearchOptions = SetDefaultSearchOptions;
    steps.loadOptions = LoadOptions;
    steps.showSplashOption = [] { return gOptions.ShowSplash; };
    steps.initProfiles = InitProfiles;
    steps.loadRegistry = LoadProfileRegistry;
    steps.showMainForm = [] {
        gMainForm = new frmMain;
        gMainForm->setAttribute(Qt::WA_DeleteOnClose);
        gMainForm->load(); // the stored state or StartAsIcon may leave it minimised
        gMainForm->show();
    };

    int status = 0;
    if (Main(arguments, programFile, steps)) {
        desktop.startInstanceServer();
        status = app.exec();
    }
    delete gMainForm; // still there when the event loop ended before its deferred deletion ran
    platform::SetSettingsBackend(nullptr);
    platform::SetDesktop(nullptr);
    return status;
}
