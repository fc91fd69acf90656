// Start-up and the process-wide state that every module reads.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/UserDirectories.h"
#include "platform/Win32Types.h"

inline constexpr const char* kProductTitle = "Korbalo";
inline constexpr const char* kAppTitle = "Zorvex";
inline constexpr const char* kHelpFile = "Zorvex.hlp";
inline constexpr const char* kFormatSetFileName = "Zorvex.zvf";
// Beside the program, it makes a run portable: the build tree carries one, an install never.
inline constexpr const char* kPortableMarker = "korbalo-portable.txt";
// The start option of the autostart entry: the window hidden, the tray icon there to bring it back.
inline constexpr const char* kStartInTrayArgument = "--tray";

extern std::string gProductTitle;
extern std::string gAppPath;       // ends in "/"; where the program's writable files live
extern std::string gResourcePath;  // ends in "/"; where Templates/ and the help topics live
extern std::string gFormatSetFile; // gAppPath + "Zorvex.zvf"
extern platform::UINT gClipFormat; // id of the private clipboard format "Zorvex"
extern bool gDebugMode;
// The command line asked for the window hidden in the tray at start (kStartInTrayArgument).
extern bool gStartInTray;
extern std::string gProgramFile; // the program file as started, for what names it to the desktop
extern bool gDialogOpen;
extern bool gFirstStart;
// No settings were stored when this run started: what is offered to a new user (the first-start
// dialog's "Verlauf", the search defaults) applies to this user alone; stored settings keep theirs.
extern bool gNewUser;
extern bool gTraceFormatQueries;
extern platform::HWND gPrevForeground;

// The steps of start-up that other modules provide; Main calls each that is set, in its order.
struct StartupSteps {
    std::function<void()> clearFormatSets;
    std::function<void()> initFormatDescs;
    std::function<void()> registerDragFormat;
    std::function<void()> decideNewUser;
    std::function<void()> setDefaultOptions;
    std::function<void()> setDefaultSearchOptions;
    std::function<void()> loadOptions;
    std::function<bool()> showSplashOption; // the option ShowSplash
    std::function<void()> showSplash;       // modal; returns when the splash has closed
    std::function<void()> initProfiles;     // gProfiles := a new, empty list
    std::function<void()> loadRegistry;     // the profile list from the settings store
    std::function<void()> showMainForm;     // create, load and show the main window
};

// Runs start-up. arguments are the command-line arguments after the program name; programFile
// is the path of the program file. Returns false when another instance runs (brought to the
// front, or the user told that it could not be) or the data directory was refused (the user is
// told why): the process ends without a window.
bool Main(const std::vector<std::string>& arguments, const std::string& programFile, const StartupSteps& steps);

// Where the program reads its resources and writes its files. The program directory is
// KORBALO_APP_DIR when set, otherwise the directory of the program file; it holds Templates/ and
// the help topics. The writable files (format sets, Daten/, protokol.txt) live in
// $XDG_DATA_HOME/Korbalo/ (default ~/.local/share/Korbalo/, created 0700), except for a portable
// run (KORBALO_APP_DIR set, or kPortableMarker beside the program) whose program directory the
// user may write to: there they stay beside the program. A data directory that is a link, belongs
// to someone else or is open to others is refused as the instance lock's place is: then appPath is
// empty, and the program ends without writing anything.
struct AppDirectories {
    std::string appPath;      // ends in "/"
    std::string resourcePath; // ends in "/"
    std::string refused = {}; // the data directory (without "/") when it was refused
    std::string problem = {}; // and why (German)
};
using EnvironmentLookup = platform::EnvironmentLookup;
using WritableCheck = std::function<bool(const std::string& directory)>;
AppDirectories ResolveAppDirectories(const std::string& programFile, const EnvironmentLookup& environment,
                                     const WritableCheck& writable);
AppDirectories ResolveAppDirectories(const std::string& programFile); // the real environment

// Earlier versions kept the format-set file beside every program whose directory the user could
// write to. Moves it from there to appPath once, never replacing one there; a line for the
// protocol when there was one to move, "" otherwise.
std::string MoveFormatSetFileToAppPath(const AppDirectories& directories);

std::string AddBackslash(const std::string& path);
bool FileExists(const std::string& fileName);
void SetTopMost(platform::HWND window, bool onTop);
void RegisterClipFormat();
