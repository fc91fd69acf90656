// The program: the Qt application, the desktop half of the platform layer, then start-up.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Language.h"
#include "app/modMain.h"
#include "clipboard/modFormatDesc.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/UserDirectories.h"
#include "platform/qt/bridge/ClipboardBridge.h"
#include "platform/qt/pictures/PictureLimits.h"
#include "platform/qt/session/DesktopSession.h"
#include "platform/qt/session/SessionBus.h"
#include "platform/qt/shell/QtDesktop.h"
#include "platform/qt/shell/QtSettingsBackend.h"
#include "platform/qt/shell/QtTrayIcon.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"
#include "tree/CProfiles.h"
#include "tree/modDragDrop.h"
#include "ui/dialogs/CFilters.h"
#include "ui/dialogs/frmAbfrage.h"
#include "ui/dialogs/frmDirSelect.h"
#include "ui/dialogs/frmFileSel.h"
#include "ui/dialogs/frmOption.h"
#include "ui/dialogs/frmProfileProp.h"
#include "ui/dialogs/frmSelectTemplate.h"
#include "ui/dialogs/frmSplash.h"
#include "ui/main/CommandLine.h"
#include "ui/main/DisplayCheck.h"
#include "ui/main/ExitHandOver.h"
#include "ui/main/SessionEnd.h"
#include "ui/main/frmMain.h"

int main(int argc, char** argv)
{
    // A command for the running program needs no window system of its own.
    if (IsCommandLine(argc, argv)) {
        QCoreApplication core(argc, argv);
        {
            platform::QtSettingsBackend settings;
            platform::SetSettingsBackend(&settings);
            platform::InstallTranslations(UserLanguage(platform::RealEnvironment));
            platform::SetSettingsBackend(nullptr);
        }
        QStringList arguments = QCoreApplication::arguments();
        arguments.removeFirst();
        return RunCommandLine(arguments, QCoreApplication::applicationFilePath()).value_or(1);
    }
    // One line instead of Qt's abort when there is no display to run on; in the locale's language
    // (the settings are not read without a display).
    platform::InstallTranslations(ChooseLanguage(0, platform::RealEnvironment));
    if (const std::string missing = MissingDisplayMessage(argc, argv); !missing.empty()) {
        std::fprintf(stderr, "%s\n", missing.c_str());
        return 1;
    }
    platform::SettleSessionBus(); // before Qt's first look at the bus
    QApplication app(argc, argv);
    // Lets the desktop match the window to the menu entry (korbalo.desktop) and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("korbalo"));
    platform::InstallWindowHandles();
    platform::RaisePictureLimit();

    platform::QtDesktop desktop([] { return platform::HelpDirectory(QString::fromStdString(gResourcePath + "help/")); });
    platform::SetDesktop(&desktop);
    platform::QtSettingsBackend settings;
    platform::SetSettingsBackend(&settings);
    // Before the first window or message; the option chosen in the options dialog counts from the next start.
    platform::InstallTranslations(UserLanguage(platform::RealEnvironment));
    SessionEnd sessionEnd; // signals, logout and a lost X server end through the unload
    // The notification area and the global hotkey of the desktop; the clipboard bridge follows
    // once the main window is there.
    platform::QtTrayIcon trayIcons;
    const std::unique_ptr<platform::HotkeyBackend> hotkeys = platform::OpenSessionHotkeys();
    const std::unique_ptr<platform::PasteBackend> paste = platform::OpenSessionPaste();
    std::unique_ptr<platform::ClipboardBridge> bridge;

    // QApplication has taken its own options out of argv; the rest is the program's command line.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
    const std::string programFile = QCoreApplication::applicationFilePath().toStdString();

    // The dialogs choose directories, files and templates in the program's own windows.
    frmProfileProp::ChooseTemplate = SelectTemplateFile;
    frmProfileProp::ChooseDirectory = [](QWidget* owner, const std::string& caption, const std::string& start) {
        return SelectDirectory(owner, caption, true, start);
    };
    frmOption::ChooseFile = [](QWidget* owner, const std::string& caption, const std::string& filterName,
                               const std::string& pattern) {
        CFilters filters;
        filters.Add(filterName, pattern);
        return SelectFile(owner, caption, filters);
    };
    // Format requests are listed in their window once it is opened; it belongs to the main window.
    InstallFormatQueryTraceFactory([] { return static_cast<QWidget*>(gMainForm); });

    StartupSteps steps;
    steps.clearFormatSets = ClearFormatSets;
    steps.initFormatDescs = InitFormatDescs;
    steps.registerDragFormat = RegisterDragFormat;
    steps.setDefaultOptions = SetDefaultOptions;
    steps.decideNewUser = DecideNewUser;
    steps.setDefaultSearchOptions = SetDefaultSearchOptions;
    steps.loadOptions = LoadOptions;
    steps.showSplashOption = [] { return gOptions.ShowSplash; };
    steps.showSplash = [] { ShowSplashWindow(nullptr, true); };
    steps.initProfiles = InitProfiles;
    steps.loadRegistry = LoadProfileRegistry;
    steps.showMainForm = [&bridge] {
        gMainForm = new frmMain;
        gMainForm->setAttribute(Qt::WA_DeleteOnClose);
        gMainForm->load(); // the stored state or StartAsIcon may leave it minimised
        gMainForm->ShowAtStart(); // or hidden in the tray ("--tray")
        bridge = std::make_unique<platform::ClipboardBridge>();
        // After the bridge took the desktop's content: what was there at start is not captured.
        gMainForm->StartAutoDetectIfWished();
        gMainForm->StartBusService();
    };

    int status = 0;
    if (Main(arguments, programFile, steps)) {
        status = app.exec();
    }
    // The program's last clip stays on the desktop: complete, for a clipboard manager to take
    // over when the application object goes (which Qt waits for); where none runs, served by a
    // process of the program's own until another application takes the clipboard.
    if (bridge && !HandOverToServingProcess(*bridge)) bridge->HandOver();
    delete gMainForm; // still there when the event loop ended before its deferred deletion ran
    bridge.reset();
    platform::SetSettingsBackend(nullptr);
    platform::SetDesktop(nullptr);
    return status;
}
