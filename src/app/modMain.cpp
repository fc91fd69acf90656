#include "app/modMain.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <exception>
#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/modProt.h"
#include "app/modUtil.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Settings.h"
#include "platform/SyncEngineFiles.h"
#include "platform/Translate.h"
#include "platform/UserDirectories.h"
#include "platform/WholeFile.h"
#include "platform/Window.h"

std::string gProductTitle;
std::string gAppPath;
std::string gResourcePath;
std::string gFormatSetFile;
platform::UINT gClipFormat = 0;
bool gDebugMode = false;
bool gStartInTray = false;
std::string gProgramFile;
bool gDialogOpen = false;
bool gFirstStart = false;
bool gNewUser = false;
bool gTraceFormatQueries = false;
platform::HWND gPrevForeground = 0;

namespace
{

std::string directoryOf(const std::string& programFile)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path program = programFile.empty() ? fs::read_symlink("/proc/self/exe", error) : fs::path(programFile);
    // The real location: a link in a bin directory points at the installed program and its resources.
    const fs::path real = fs::weakly_canonical(fs::absolute(program, error), error);
    if (!error) program = real;
    return program.parent_path().string();
}

bool isWritableDirectory(const std::string& directory)
{
    struct stat info;
    return ::stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(directory.c_str(), W_OK | X_OK) == 0;
}

// Later modules' steps must not take start-up down with them.
void runStep(const std::function<void()>& step)
{
    if (!step) return;
    try {
        step();
    } catch (const std::exception& e) {
        platform::MessageBox(e.what());
    } catch (...) {
        platform::MessageBox(TrText("modMain", "Unbekannter Fehler beim Programmstart"));
    }
}

// Without a data directory there is no protocol either.
void protocol(const std::string& line)
{
    if (gDebugMode && !gAppPath.empty()) WriteProtocol(line);
}

void tellDataDirectoryRefused(const AppDirectories& directories)
{
    platform::MessageBox(TrText("modMain", "Das Datenverzeichnis kann nicht benutzt werden: ") + directories.refused + "\r\n" +
                             directories.refused + " " + directories.problem + "\r\n" + gProductTitle +
                             TrText("modMain", " wird beendet."),
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

} // namespace

AppDirectories ResolveAppDirectories(const std::string& programFile, const EnvironmentLookup& environment,
                                     const WritableCheck& writable)
{
    AppDirectories result;
    const auto overridden = environment("KORBALO_APP_DIR");
    const bool named = overridden && !Trim(*overridden).empty();
    const std::string programDirectory = named ? *overridden : directoryOf(programFile);
    result.resourcePath = AddBackslash(programDirectory);
    // An installed program's directory goes with the program when it is uninstalled or updated,
    // whoever may write there; only a portable run keeps its files beside it.
    const bool portable = named || FileExists(result.resourcePath + kPortableMarker);
    if (portable && writable(result.resourcePath)) {
        result.appPath = result.resourcePath;
        return result;
    }
    std::string dataHome;
    // Relative values are ignored, as the XDG base-directory rules ask.
    if (const auto xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/')
        dataHome = *xdg;
    else
        dataHome = AddBackslash(platform::HomeDirectory(environment)) + ".local/share";
    const std::string directory = AddBackslash(dataHome) + "Korbalo";
    if (std::string problem = platform::PreparePrivateDirectory(directory, ::getuid()); !problem.empty()) {
        result.refused = directory;
        result.problem = std::move(problem);
    } else {
        result.appPath = AddBackslash(directory);
    }
    return result;
}

AppDirectories ResolveAppDirectories(const std::string& programFile)
{
    return ResolveAppDirectories(programFile, platform::RealEnvironment, isWritableDirectory);
}

std::string MoveFormatSetFileToAppPath(const AppDirectories& directories)
{
    if (directories.appPath == directories.resourcePath) return "";
    const std::string from = directories.resourcePath + kFormatSetFileName;
    const std::string to = directories.appPath + kFormatSetFileName;
    int error = 0;
    switch (platform::MoveFileKeepingTarget(from, to, error)) {
    case platform::MoveOutcome::NothingToMove:
        return "";
    case platform::MoveOutcome::Moved:
        return from + " nach " + to + " verschoben";
    case platform::MoveOutcome::TargetKept:
        return to + " besteht schon, " + from + " bleibt unbenutzt liegen";
    case platform::MoveOutcome::CopiedOriginalKept:
        return from + " nach " + to + " kopiert, das Original bleibt (" + platform::DescribeFileError(error) + ")";
    case platform::MoveOutcome::Failed:
        break;
    }
    return from + " nicht verschoben (" + platform::DescribeFileError(error) + ")";
}

std::string AddBackslash(const std::string& path)
{
    std::string result = Trim(path);
    if (result.empty() || result.back() != '/') result += '/';
    return result;
}

bool FileExists(const std::string& fileName)
{
    try {
        if (fileName.empty() || fileName.find('\0') != std::string::npos) return false;
        const auto slash = fileName.rfind('/');
        const std::string directory = slash == std::string::npos ? "." : fileName.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
        if (name.empty() || name[0] == '.') return false;
        const auto isFile = [](const std::string& path) {
            struct stat info;
            return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        };
        if (name.find_first_of("*?") == std::string::npos) return isFile(fileName);
        // Only * and ? are wildcards; everything else in the name stands for itself.
        std::string pattern;
        for (const char c : name) {
            if (c == '[' || c == ']' || c == '\\') pattern += '\\';
            pattern += c;
        }
        DIR* listing = ::opendir(directory.c_str());
        if (!listing) return false;
        bool found = false;
        while (const dirent* entry = ::readdir(listing)) {
            if (entry->d_name[0] == '.' || ::fnmatch(pattern.c_str(), entry->d_name, FNM_PERIOD) != 0 ||
                platform::IsSyncEngineFile(entry->d_name))
                continue;
            if (isFile(directory + entry->d_name)) {
                found = true;
                break;
            }
        }
        ::closedir(listing);
        return found;
    } catch (...) {
        return false;
    }
}

void SetTopMost(platform::HWND window, bool onTop)
{
    if (!platform::SetWindowPos(window, onTop ? platform::HWND_TOPMOST : platform::HWND_NOTOPMOST, 0, 0, 0, 0,
                                platform::SWP_NOMOVE | platform::SWP_NOSIZE))
        platform::MessageBox("SetTopless failed");
}

void RegisterClipFormat()
{
    protocol("RegisterClipboard ...");
    gClipFormat = platform::RegisterClipboardFormat(kAppTitle);
}

bool Main(const std::vector<std::string>& arguments, const std::string& programFile, const StartupSteps& steps)
{
    gPrevForeground = 0;
    gTraceFormatQueries = false;
    gProductTitle = kProductTitle;
    gDialogOpen = false;
    gDebugMode = arguments.size() == 1 && arguments[0] == "DEBUG";
    // It may stand anywhere; "DEBUG" still counts only as the one argument.
    gStartInTray = std::find(arguments.begin(), arguments.end(), kStartInTrayArgument) != arguments.end();
    gProgramFile = programFile;

    // The protocol file lies in the application directory, so it is known before the protocol starts.
    AppDirectories directories;
    bool resolved = false;
    const auto resolve = [&] {
        if (!resolved) directories = ResolveAppDirectories(programFile);
        resolved = true;
        gAppPath = directories.appPath;
        gResourcePath = directories.resourcePath;
    };
    const bool anotherRunning = platform::desktop().otherInstanceRunning();
    if (gDebugMode) {
        resolve();
        // The file belongs to the program that runs: a second start adds its lines to it.
        if (!gAppPath.empty() && !anotherRunning) InitProtocol();
        protocol("Main: Programm aktiviert");
    }

    if (anotherRunning) {
        protocol("Main: Mehr als eine Instance erkannt");
        // Without its window the running instance still runs: a second one beside it would
        // overwrite the files of the same profiles, so this one ends either way.
        if (!platform::desktop().activateOtherInstanceWindow(gProductTitle))
            platform::MessageBox(TrText("modMain", "Window-Handle konnte für \r\n") + gProductTitle + TrText("modMain", "\r\nnicht ermittelt werden"));
        return false;
    }
    if (const std::string place = platform::desktop().instanceLockPlace(); !place.empty())
        protocol("Main: Sperre in " + place);

    resolve();
    if (gAppPath.empty()) {
        tellDataDirectoryRefused(directories);
        return false;
    }
    // Only the one instance running moves files.
    if (const std::string moved = MoveFormatSetFileToAppPath(directories); !moved.empty()) protocol("Main: " + moved);
    gFormatSetFile = gAppPath + kFormatSetFileName;

    runStep(steps.clearFormatSets);
    runStep(steps.initFormatDescs);
    runStep(steps.registerDragFormat);
    runStep(RegisterClipFormat);
    runStep(steps.decideNewUser);
    runStep(steps.setDefaultOptions);
    runStep(steps.setDefaultSearchOptions);
    runStep(steps.loadOptions);

    protocol("Main: Show Splash ...");
    bool splash = false;
    runStep([&] { splash = steps.showSplashOption && steps.showSplashOption(); });
    if (splash) runStep(steps.showSplash);

    protocol("Main: InitProfiles ...");
    runStep(steps.initProfiles);
    protocol("Main: LoadRegistry ...");
    runStep(steps.loadRegistry);

    // Someone else may have written anything here; only its leading number counts.
    std::string dialog = "0";
    runStep([&] { dialog = platform::GetSetting(kAppTitle, "Settings", "Dialog", "0"); });
    gFirstStart = Val(dialog) == 0;

    protocol("Main: Show frmMain ...");
    runStep(steps.showMainForm);
    platform::desktop().startupFinished();
    protocol("Main: End Show frmMain ");
    return true;
}
