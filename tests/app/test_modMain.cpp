#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "AppFixture.h"
#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/Clipboard.h"
#include "platform/Settings.h"
#include "platform/Window.h"

using app_test::AppFixture;

namespace
{

// Steps that note their name in a list and, in debug mode, in the protocol, so the protocol shows
// steps and lines in one sequence.
struct RecordingSteps {
    std::vector<std::string> ran;
    bool splashOption = true;
    StartupSteps steps;

    RecordingSteps()
    {
        const auto note = [this](const char* name) {
            return [this, name] {
                ran.push_back(name);
                if (gDebugMode) WriteProtocol(std::string("[") + name + "]");
            };
        };
        steps.clearFormatSets = note("clearFormatSets");
        steps.initFormatDescs = note("initFormatDescs");
        steps.registerDragFormat = note("registerDragFormat");
        steps.decideNewUser = note("decideNewUser");
        steps.setDefaultOptions = note("setDefaultOptions");
        steps.setDefaultSearchOptions = note("setDefaultSearchOptions");
        steps.loadOptions = note("loadOptions");
        steps.showSplashOption = [this] {
            ran.push_back("showSplashOption");
            return splashOption;
        };
        steps.showSplash = note("showSplash");
        steps.initProfiles = note("initProfiles");
        steps.loadRegistry = note("loadRegistry");
        steps.showMainForm = note("showMainForm");
    }
};

const std::vector<std::string> kAllSteps = {
    "clearFormatSets", "initFormatDescs", "registerDragFormat", "decideNewUser", "setDefaultOptions",
    "setDefaultSearchOptions", "loadOptions", "showSplashOption", "showSplash", "initProfiles", "loadRegistry",
    "showMainForm"};

} // namespace

TEST_F(AppFixture, MainRunsEveryStepAndProtocolLineInOrder)
{
    gPrevForeground = 77;
    gTraceFormatQueries = true;
    gDialogOpen = true;
    desktop.lockPlace = "/run/user/1000";
    RecordingSteps recording;
    desktop.onStartupFinished = [&] { recording.ran.push_back("startupFinished"); };
    EXPECT_TRUE(Main({"DEBUG"}, "/nowhere/korbalo", recording.steps));

    EXPECT_TRUE(gDebugMode);
    std::vector<std::string> steps = kAllSteps;
    steps.push_back("startupFinished"); // later starts are answered once the main window is there
    EXPECT_EQ(recording.ran, steps);
    const std::vector<std::string> expected = {"Main: Programm aktiviert",
                                               "Main: Sperre in /run/user/1000",
                                               "[clearFormatSets]",
                                               "[initFormatDescs]",
                                               "[registerDragFormat]",
                                               "RegisterClipboard ...",
                                               "[decideNewUser]",
                                               "[setDefaultOptions]",
                                               "[setDefaultSearchOptions]",
                                               "[loadOptions]",
                                               "Main: Show Splash ...",
                                               "[showSplash]",
                                               "Main: InitProfiles ...",
                                               "[initProfiles]",
                                               "Main: LoadRegistry ...",
                                               "[loadRegistry]",
                                               "Main: Show frmMain ...",
                                               "[showMainForm]",
                                               "Main: End Show frmMain "};
    EXPECT_EQ(protocol(), expected);

    EXPECT_EQ(gProductTitle, "Korbalo");
    EXPECT_EQ(gAppPath, dir.str());
    EXPECT_EQ(gResourcePath, dir.str());
    EXPECT_EQ(gFormatSetFile, dir.str() + "Zorvex.zvf");
    EXPECT_NE(gClipFormat, 0u);
    EXPECT_EQ(gClipFormat, platform::RegisterClipboardFormat("Zorvex"));
    EXPECT_EQ(gPrevForeground, 0u);
    EXPECT_FALSE(gTraceFormatQueries);
    EXPECT_FALSE(gDialogOpen);
    EXPECT_TRUE(gFirstStart);
    EXPECT_TRUE(desktop.shown.empty());
}

// An installed program (no variable, no marker) of an earlier version: its format-set file
// moves to the data directory, but not while another instance runs and may still write it.
TEST_F(AppFixture, MainOfAnInstalledProgramMovesTheFormatSetFileToTheDataDirectory)
{
    ::unsetenv("KORBALO_APP_DIR");
    ::setenv("XDG_DATA_HOME", (dir.str() + "data").c_str(), 1);
    std::filesystem::create_directories(dir.path() / "lib");
    const std::string program = dir.str() + "lib/korbalo";
    const std::string old = dir.str() + "lib/Zorvex.zvf";
    const std::string moved = dir.str() + "data/Korbalo/Zorvex.zvf";
    std::ofstream(old) << "Formatsätze";
    RecordingSteps recording;

    desktop.instanceRunning = true;
    EXPECT_FALSE(Main({}, program, recording.steps));
    EXPECT_TRUE(std::filesystem::exists(old));

    desktop.instanceRunning = false;
    EXPECT_TRUE(Main({}, program, recording.steps));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(gAppPath, dir.str() + "data/Korbalo/");
    EXPECT_EQ(gResourcePath, dir.str() + "lib/");
    EXPECT_EQ(gFormatSetFile, moved);
    EXPECT_FALSE(std::filesystem::exists(old));
    std::ifstream in(moved);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Formatsätze");
}

TEST_F(AppFixture, MainStartsTheProtocolAfresh)
{
    dir.write("protokol.txt", "\"old run\"\r\n");
    RecordingSteps recording;
    Main({"DEBUG"}, "", recording.steps);
    const auto lines = protocol();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Main: Programm aktiviert");
}

TEST_F(AppFixture, ASecondStartAddsToTheProtocolOfTheRunningProgram)
{
    dir.write("protokol.txt", "\"17.12.2026 10:45:03: Main: End Show frmMain \"\r\n");
    desktop.instanceRunning = true;
    RecordingSteps recording;
    EXPECT_FALSE(Main({"DEBUG"}, "", recording.steps));
    EXPECT_EQ(protocol(), (std::vector<std::string>{"Main: End Show frmMain ", "Main: Programm aktiviert",
                                                    "Main: Mehr als eine Instance erkannt"}));
}

TEST_F(AppFixture, WithoutSplashOptionNoSplashIsShown)
{
    RecordingSteps recording;
    recording.splashOption = false;
    EXPECT_TRUE(Main({}, "", recording.steps));
    std::vector<std::string> expected = kAllSteps;
    std::erase(expected, "showSplash");
    EXPECT_EQ(recording.ran, expected);
    EXPECT_FALSE(FileExists(dir.file("protokol.txt")));
}

TEST_F(AppFixture, MissingStepsAndFailingStepsDoNotStopStartUp)
{
    RecordingSteps recording;
    recording.steps.initFormatDescs = nullptr;
    recording.steps.loadOptions = [] { throw std::runtime_error("Optionen defekt"); };
    EXPECT_TRUE(Main({}, "", recording.steps));
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Optionen defekt"});
    ASSERT_FALSE(recording.ran.empty());
    EXPECT_EQ(recording.ran.back(), "showMainForm");
}

struct DebugCase {
    std::vector<std::string> arguments;
    bool debug;
};

class MainDebugArgument : public AppFixture, public testing::WithParamInterface<DebugCase>
{
};

TEST_P(MainDebugArgument, OnlyTheSingleExactWordSwitchesDebugOn)
{
    RecordingSteps recording;
    EXPECT_TRUE(Main(GetParam().arguments, "", recording.steps));
    EXPECT_EQ(gDebugMode, GetParam().debug);
    EXPECT_EQ(FileExists(dir.file("protokol.txt")), GetParam().debug);
}

INSTANTIATE_TEST_SUITE_P(Cases, MainDebugArgument,
                         testing::Values(DebugCase{{"DEBUG"}, true}, DebugCase{{"debug"}, false},
                                         DebugCase{{"Debug"}, false}, DebugCase{{"DEBUG", "x"}, false},
                                         DebugCase{{"DEBUG "}, false}, DebugCase{{}, false}, DebugCase{{""}, false}));

struct SecondStartCase {
    const char* name;
    std::string runningCaption; // the caption of the running instance's main window
    std::vector<std::string> messages;
};

class SecondStart : public AppFixture, public testing::WithParamInterface<SecondStartCase>
{
};

// Whether or not the running instance has its window, this start ends before anything of its own:
// two instances would write the same profiles.
TEST_P(SecondStart, EndsWithoutAStepOfItsOwn)
{
    desktop.instanceRunning = true;
    desktop.otherInstanceCaption = GetParam().runningCaption;
    desktop.onStartupFinished = [] { ADD_FAILURE() << "a second start finished a start-up"; };
    platform::SaveSetting("Zorvex", "Settings", "Dialog", "1");
    gFirstStart = false;
    RecordingSteps recording;
    EXPECT_FALSE(Main({"DEBUG"}, "", recording.steps));

    EXPECT_TRUE(recording.ran.empty());
    EXPECT_EQ(desktop.activationRequests, std::vector<std::string>{"Korbalo"});
    EXPECT_EQ(desktop.texts(), GetParam().messages);
    for (const auto& shown : desktop.shown) {
        EXPECT_EQ(shown.title, "Zorvex");
        EXPECT_EQ(shown.style, platform::MB_OK);
    }
    EXPECT_EQ(protocol(),
              (std::vector<std::string>{"Main: Programm aktiviert", "Main: Mehr als eine Instance erkannt"}));
    EXPECT_FALSE(gFirstStart); // nothing after the instance check ran
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SecondStart,
    testing::Values(SecondStartCase{"RunningWindowIsActivated", "Korbalo", {}},
                    SecondStartCase{"RunningWithoutTheWindowIsTold",
                                    "Anderes Programm",
                                    {"Window-Handle konnte für \r\nKorbalo\r\nnicht ermittelt werden"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DialogCase {
    std::string key; // empty: no value stored
    std::string value;
    bool firstStart;
};

class MainDialogSetting : public AppFixture, public testing::WithParamInterface<DialogCase>
{
};

TEST_P(MainDialogSetting, FirstStartFromTheLeadingNumber)
{
    if (!GetParam().key.empty()) platform::SaveSetting("Zorvex", "Settings", GetParam().key, GetParam().value);
    RecordingSteps recording;
    EXPECT_TRUE(Main({}, "", recording.steps));
    EXPECT_EQ(gFirstStart, GetParam().firstStart);
    EXPECT_TRUE(desktop.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, MainDialogSetting,
                         testing::Values(DialogCase{"", "", true}, DialogCase{"Dialog", "0", true},
                                         DialogCase{"Dialog", "1", false}, DialogCase{"Dialog", "abc", true},
                                         DialogCase{"Dialog", "1x", false}, DialogCase{"Dialog", " 2", false},
                                         DialogCase{"Dialog", "", true}, DialogCase{"DIALOG", "1", false},
                                         DialogCase{"dialog", "-1", false}));

struct DirectoryCase {
    const char* name;
    std::string programFile; // "@" stands for the temporary directory
    std::map<std::string, std::string> environment;
    bool programDirWritable;
    std::string appPath;
    std::string resourcePath;
    bool marker = false; // the portable marker beside the program file
};

class ResolveAppDirectoriesTable : public testing::TestWithParam<DirectoryCase>
{
};

TEST_P(ResolveAppDirectoriesTable, Directories)
{
    testing_support::TempDir temp;
    const auto expand = [&](std::string text) {
        if (const auto at = text.find('@'); at != std::string::npos) text.replace(at, 1, temp.path().string());
        return text;
    };
    const auto& param = GetParam();
    const std::string programFile = expand(param.programFile);
    if (param.marker) {
        const auto directory = std::filesystem::path(programFile).parent_path();
        std::filesystem::create_directories(directory);
        std::ofstream(directory / kPortableMarker) << "portable";
    }
    std::vector<std::string> checked;
    const AppDirectories result = ResolveAppDirectories(
        programFile,
        [&](const std::string& name) -> std::optional<std::string> {
            const auto found = param.environment.find(name);
            if (found == param.environment.end()) return std::nullopt;
            return expand(found->second);
        },
        [&](const std::string& directory) {
            checked.push_back(directory);
            return param.programDirWritable;
        });
    EXPECT_EQ(result.resourcePath, expand(param.resourcePath));
    EXPECT_EQ(result.appPath, expand(param.appPath));
    for (const std::string& directory : checked)
        EXPECT_EQ(directory, result.resourcePath);
    if (result.appPath != result.resourcePath) {
        struct stat info;
        ASSERT_EQ(stat(result.appPath.c_str(), &info), 0) << result.appPath;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

// Writable or not, an installed program keeps its files in the data directory; only a portable
// run (the variable, or the marker of the build tree) keeps them beside the program.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveAppDirectoriesTable,
    testing::Values(
        DirectoryCase{"UserInstall",
                      "@/home/.local/lib/korbalo/korbalo",
                      {{"HOME", "@/home"}},
                      true,
                      "@/home/.local/share/Korbalo/",
                      "@/home/.local/lib/korbalo/"},
        DirectoryCase{"UserInstallUsesXdgDataHome",
                      "@/home/.local/lib/korbalo/korbalo",
                      {{"XDG_DATA_HOME", "@/data"}, {"HOME", "@/home"}},
                      true,
                      "@/data/Korbalo/",
                      "@/home/.local/lib/korbalo/"},
        DirectoryCase{"SystemInstallUsesXdgDataHome",
                      "/usr/lib/korbalo/korbalo",
                      {{"XDG_DATA_HOME", "@/data"}, {"HOME", "@/home"}},
                      false,
                      "@/data/Korbalo/",
                      "/usr/lib/korbalo/"},
        DirectoryCase{"SystemInstallDefaultsToHome",
                      "/usr/lib/korbalo/korbalo",
                      {{"HOME", "@/home"}},
                      false,
                      "@/home/.local/share/Korbalo/",
                      "/usr/lib/korbalo/"},
        DirectoryCase{"RelativeXdgDataHomeIgnored",
                      "/usr/lib/korbalo/korbalo",
                      {{"XDG_DATA_HOME", "data"}, {"HOME", "@/home"}},
                      false,
                      "@/home/.local/share/Korbalo/",
                      "/usr/lib/korbalo/"},
        DirectoryCase{"PortableByVariable", "/opt/korbalo/korbalo", {{"KORBALO_APP_DIR", "/srv/k"}}, true, "/srv/k/",
                      "/srv/k/"},
        DirectoryCase{"EmptyVariableIsNoPortableRun",
                      "@/opt/korbalo/korbalo",
                      {{"KORBALO_APP_DIR", ""}, {"HOME", "@/home"}},
                      true,
                      "@/home/.local/share/Korbalo/",
                      "@/opt/korbalo/"},
        DirectoryCase{"PortableByVariableReadOnly",
                      "/opt/korbalo/korbalo",
                      {{"KORBALO_APP_DIR", "/srv/k"}, {"XDG_DATA_HOME", "@"}},
                      false,
                      "@/Korbalo/",
                      "/srv/k/"},
        DirectoryCase{"BuildTreeByMarker", "@/build/bin/korbalo", {{"HOME", "@/home"}}, true, "@/build/bin/",
                      "@/build/bin/", true},
        DirectoryCase{"MarkerInReadOnlyDirectory",
                      "@/build/bin/korbalo",
                      {{"HOME", "@/home"}},
                      false,
                      "@/home/.local/share/Korbalo/",
                      "@/build/bin/",
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedDataCase {
    const char* name;
    void (*prepare)(const std::string& data, const std::string& elsewhere);
    std::string problem;
    bool needsRoot = false; // only root can give a directory to someone else
};

class RefusedDataDirectory : public AppFixture, public testing::WithParamInterface<RefusedDataCase>
{
};

// A data directory prepared by someone else, or open to others, is told about and not used at
// all: not even the protocol of a debug run goes there, and no step of start-up runs.
TEST_P(RefusedDataDirectory, IsToldAndTheProgramEndsWithoutWritingIntoIt)
{
    const RefusedDataCase& param = GetParam();
    if (param.needsRoot && ::getuid() != 0) GTEST_SKIP() << "giving a directory to another user needs root";
    ::unsetenv("KORBALO_APP_DIR");
    ::setenv("XDG_DATA_HOME", (dir.str() + "data").c_str(), 1);
    const std::string data = dir.str() + "data/Korbalo";
    const std::string elsewhere = dir.str() + "elsewhere";
    std::filesystem::create_directories(dir.path() / "lib");
    std::filesystem::create_directories(dir.path() / "data");
    ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
    param.prepare(data, elsewhere);
    struct stat before;
    ASSERT_EQ(::lstat(data.c_str(), &before), 0);

    RecordingSteps recording;
    const bool ran = Main({"DEBUG"}, dir.str() + "lib/korbalo", recording.steps);
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_FALSE(ran);
    EXPECT_TRUE(recording.ran.empty());
    EXPECT_EQ(desktop.texts(),
              std::vector<std::string>{"Das Datenverzeichnis kann nicht benutzt werden: " + data + "\r\n" + data + " " +
                                       param.problem + "\r\nKorbalo wird beendet."});
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
    EXPECT_EQ(desktop.shown[0].style, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    struct stat after;
    ASSERT_EQ(::lstat(data.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << "the refused directory was changed";
    EXPECT_EQ(after.st_uid, before.st_uid);
    for (const std::string& place : {data, elsewhere})
        EXPECT_TRUE(std::filesystem::is_empty(place)) << "something was put into " << place;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedDataDirectory,
                         testing::Values(RefusedDataCase{"OpenToOthers",
                                                         [](const std::string& data, const std::string&) {
                                                             ::mkdir(data.c_str(), 0700);
                                                             ::chmod(data.c_str(), 0777);
                                                         },
                                                         "hat die Rechte 0777 statt 0700"},
                                         RefusedDataCase{"OfAnotherUser",
                                                         [](const std::string& data, const std::string&) {
                                                             ::mkdir(data.c_str(), 0700);
                                                             (void)::chown(data.c_str(), 65534, 65534);
                                                         },
                                                         "gehört einem anderen Benutzer (Nummer 65534)", true},
                                         RefusedDataCase{"ALink",
                                                         [](const std::string& data, const std::string& elsewhere) {
                                                             ::symlink(elsewhere.c_str(), data.c_str());
                                                         },
                                                         "ist eine symbolische Verknüpfung"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The format-set file an earlier version kept beside an installed program.
struct FormatSetMove : testing::Test {
    testing_support::TempDir temp;
    AppDirectories directories{temp.str() + "data/", temp.str() + "program/"};
    std::string from = directories.resourcePath + kFormatSetFileName;
    std::string to = directories.appPath + kFormatSetFileName;

    FormatSetMove()
    {
        std::filesystem::create_directories(directories.resourcePath);
        std::filesystem::create_directories(directories.appPath);
    }
    static void put(const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; }
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(FormatSetMove, MovesTheFileOnceWithItsBytesAndPrivateMode)
{
    put(from, "Formatsätze");
    EXPECT_NE(MoveFormatSetFileToAppPath(directories).find("verschoben"), std::string::npos);
    EXPECT_EQ(read(to), "Formatsätze");
    EXPECT_FALSE(std::filesystem::exists(from));
    struct stat info;
    ASSERT_EQ(stat(to.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directories.appPath), {}), 1);
    EXPECT_EQ(MoveFormatSetFileToAppPath(directories), "");
    EXPECT_EQ(read(to), "Formatsätze");
}

TEST_F(FormatSetMove, AnExistingTargetWinsAndTheOldFileStays)
{
    put(from, "alt");
    put(to, "neu");
    EXPECT_NE(MoveFormatSetFileToAppPath(directories).find("besteht schon"), std::string::npos);
    EXPECT_EQ(read(to), "neu");
    EXPECT_EQ(read(from), "alt");
}

TEST_F(FormatSetMove, AFailedCopyLeavesTheOriginal)
{
    put(from, "alt");
    std::filesystem::remove(directories.appPath);
    EXPECT_NE(MoveFormatSetFileToAppPath(directories).find("nicht verschoben"), std::string::npos);
    EXPECT_EQ(read(from), "alt");
}

TEST_F(FormatSetMove, ALinkOrAnotherUsersFileIsLeftAlone)
{
    put(directories.resourcePath + "echt.zvf", "fremd");
    std::filesystem::create_symlink(directories.resourcePath + "echt.zvf", from);
    EXPECT_EQ(MoveFormatSetFileToAppPath(directories), "");
    EXPECT_FALSE(std::filesystem::exists(to));
    if (::getuid() != 0) return; // only root can give a file to someone else
    std::filesystem::remove(from);
    put(from, "fremd");
    ASSERT_EQ(::chown(from.c_str(), 65534, 65534), 0);
    EXPECT_EQ(MoveFormatSetFileToAppPath(directories), "");
    EXPECT_FALSE(std::filesystem::exists(to));
    EXPECT_EQ(read(from), "fremd");
}

TEST_F(FormatSetMove, APortableRunMovesNothing)
{
    put(from, "hier");
    EXPECT_EQ(MoveFormatSetFileToAppPath({directories.resourcePath, directories.resourcePath}), "");
    EXPECT_EQ(read(from), "hier");
}

struct BackslashCase {
    std::string path;
    std::string result;
};

class AddBackslashTable : public testing::TestWithParam<BackslashCase>
{
};

TEST_P(AddBackslashTable, Result)
{
    EXPECT_EQ(AddBackslash(GetParam().path), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Cases, AddBackslashTable,
                         testing::Values(BackslashCase{"  /home/anna/Clips  ", "/home/anna/Clips/"},
                                         BackslashCase{"/home/anna/Clips/", "/home/anna/Clips/"},
                                         BackslashCase{"Daten/Mein Profil", "Daten/Mein Profil/"},
                                         BackslashCase{"", "/"}, BackslashCase{"   ", "/"}, BackslashCase{"/", "/"}));

struct ExistsCase {
    std::string name; // relative to the fixture directory; "" is the empty name itself
    bool exists;
};

class FileExistsTable : public testing::TestWithParam<ExistsCase>
{
protected:
    static void SetUpTestSuite()
    {
        dir = new testing_support::TempDir;
        dir->write("Clip.zvc", "x");
        dir->write("C12.zvc", "x");
        dir->write(".hidden", "x");
        dir->write("a[1].txt", "x");
        ::mkdir(dir->file("folder").c_str(), 0700);
        ::mkdir(dir->file("folder.zvd").c_str(), 0700);
    }
    static void TearDownTestSuite() { delete dir; }
    static testing_support::TempDir* dir;
};

testing_support::TempDir* FileExistsTable::dir = nullptr;

TEST_P(FileExistsTable, Result)
{
    const std::string name = GetParam().name.empty() ? "" : dir->str() + GetParam().name;
    EXPECT_EQ(FileExists(name), GetParam().exists) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FileExistsTable,
                         testing::Values(ExistsCase{"Clip.zvc", true}, ExistsCase{"clip.zvc", false},
                                         ExistsCase{"folder", false}, ExistsCase{"folder/", false},
                                         ExistsCase{".hidden", false}, ExistsCase{".h*", false},
                                         ExistsCase{"*.zvc", true}, ExistsCase{"C??.zvc", true},
                                         ExistsCase{"C?.zvc", false}, ExistsCase{"*.zvd", false},
                                         ExistsCase{"a[1].txt", true}, ExistsCase{"missing/Clip.zvc", false},
                                         ExistsCase{"missing/*", false}, ExistsCase{"", false}));

TEST_F(AppFixture, SetTopMostReportsFailure)
{
    const platform::HWND window = platform::CreateWindow("Korbalo");
    SetTopMost(window, true);
    EXPECT_TRUE(platform::IsTopMost(window));
    SetTopMost(window, false);
    EXPECT_FALSE(platform::IsTopMost(window));
    EXPECT_TRUE(desktop.shown.empty());

    platform::DestroyWindow(window);
    SetTopMost(window, true);
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"SetTopless failed"});
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
}
