#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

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
    "clearFormatSets", "initFormatDescs",  "registerDragFormat", "setDefaultOptions", "setDefaultSearchOptions",
    "loadOptions",     "showSplashOption", "showSplash",         "initProfiles",      "loadRegistry",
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

TEST_F(AppFixture, MainStartsTheProtocolAfresh)
{
    dir.write("protokol.txt", "\"old run\"\r\n");
    RecordingSteps recording;
    Main({"DEBUG"}, "", recording.steps);
    const auto lines = protocol();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Main: Programm aktiviert");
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
    std::string programFile;
    std::map<std::string, std::string> environment;
    bool programDirWritable;
    std::string appPath; // "@" stands for the temporary directory
    std::string resourcePath;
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
    std::vector<std::string> checked;
    const AppDirectories result = ResolveAppDirectories(
        param.programFile,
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
    EXPECT_EQ(checked, std::vector<std::string>{result.resourcePath});
    if (!param.programDirWritable) {
        struct stat info;
        ASSERT_EQ(stat(result.appPath.c_str(), &info), 0) << result.appPath;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveAppDirectoriesTable,
    testing::Values(
        DirectoryCase{"ProgramDirectory", "/opt/korbalo/korbalo", {}, true, "/opt/korbalo/", "/opt/korbalo/"},
        DirectoryCase{"Override", "/opt/korbalo/korbalo", {{"KORBALO_APP_DIR", "/srv/k"}}, true, "/srv/k/", "/srv/k/"},
        DirectoryCase{"EmptyOverrideIgnored",
                      "/opt/korbalo/korbalo",
                      {{"KORBALO_APP_DIR", ""}},
                      true,
                      "/opt/korbalo/",
                      "/opt/korbalo/"},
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
        DirectoryCase{"ReadOnlyOverride",
                      "/opt/korbalo/korbalo",
                      {{"KORBALO_APP_DIR", "/srv/k"}, {"XDG_DATA_HOME", "@"}},
                      false,
                      "@/Korbalo/",
                      "/srv/k/"}),
    [](const auto& info) { return std::string(info.param.name); });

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
