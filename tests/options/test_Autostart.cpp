#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "options/Autostart.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace
{

platform::EnvironmentLookup Environment(std::map<std::string, std::string> values)
{
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

std::string ExecLine(const std::string& entry)
{
    const auto start = entry.find("\nExec=");
    if (start == std::string::npos) return "";
    return entry.substr(start + 1, entry.find('\n', start + 1) - start - 1);
}

void MakeProgram(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, fs::perms::owner_all);
}

} // namespace

TEST(AutostartFile, FollowsXdgConfigHomeOnlyWhenAbsolute)
{
    EXPECT_EQ(AutostartFile(Environment({{"HOME", "/home/anna"}, {"XDG_CONFIG_HOME", "/tmp/konf/"}})),
              "/tmp/konf/autostart/korbalo.desktop");
    for (const char* ignored : {"", "relativ/konf"})
        EXPECT_EQ(AutostartFile(Environment({{"HOME", "/home/anna"}, {"XDG_CONFIG_HOME", ignored}})),
                  "/home/anna/.config/autostart/korbalo.desktop")
            << ignored;
    EXPECT_EQ(AutostartFile(Environment({{"HOME", "/home/anna"}})), "/home/anna/.config/autostart/korbalo.desktop");
}

TEST(AutostartProgram, NamesTheLauncherOfAnInstallAndElseTheProgramItself)
{
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    MakeProgram(prefix / "lib/korbalo/korbalo");
    MakeProgram(prefix / "bin/korbalo");
    EXPECT_EQ(AutostartProgram((prefix / "lib/korbalo/korbalo").string()), (prefix / "bin/korbalo").string());
    // Through a link, as a menu or a user's own bin directory may start it.
    fs::create_directories(dir.path() / "links");
    fs::create_symlink(prefix / "lib/korbalo/korbalo", dir.path() / "links/korbalo");
    EXPECT_EQ(AutostartProgram((dir.path() / "links/korbalo").string()), (prefix / "bin/korbalo").string());

    // The build tree (bin/ beside the sources), and a copy of the application directory alone.
    MakeProgram(dir.path() / "build/bin/korbalo");
    EXPECT_EQ(AutostartProgram((dir.path() / "build/bin/korbalo").string()),
              (dir.path() / "build/bin/korbalo").string());
    MakeProgram(dir.path() / "copy/lib/korbalo/korbalo");
    EXPECT_EQ(AutostartProgram((dir.path() / "copy/lib/korbalo/korbalo").string()),
              (dir.path() / "copy/lib/korbalo/korbalo").string());
}

struct ExecCase {
    const char* program;
    const char* exec; // "" when no entry can name the program
};

class AutostartExec : public ::testing::TestWithParam<ExecCase>
{
};

TEST_P(AutostartExec, QuotesThePathAsTheDesktopSplitsIt)
{
    const std::string entry = AutostartEntry(GetParam().program);
    EXPECT_EQ(ExecLine(entry), GetParam().exec);
}

INSTANTIATE_TEST_SUITE_P(
    All, AutostartExec,
    ::testing::Values(ExecCase{"/usr/bin/korbalo", "Exec=/usr/bin/korbalo --tray"},
                      ExecCase{"/opt/Meine Programme/korbalo", "Exec=\"/opt/Meine Programme/korbalo\" --tray"},
                      // Inside quotes " ` $ \ are escaped, then every backslash once more as in any string.
                      ExecCase{"/opt/a$b\"c`d\\e/korbalo",
                               "Exec=\"/opt/a\\\\$b\\\\\"c\\\\`d\\\\\\\\e/korbalo\" --tray"},
                      ExecCase{"/opt/100%/korbalo", "Exec=/opt/100%%/korbalo --tray"},
                      ExecCase{"/home/jörg/korbalo", "Exec=/home/jörg/korbalo --tray"},
                      ExecCase{"/opt/zwei\nZeilen/korbalo", ""}, ExecCase{"/opt/\xff/korbalo", ""}));

class AutostartEntryOnDisk : public ::testing::Test
{
protected:
    TempDir dir;
    const std::string file = (dir.path() / "config/autostart/korbalo.desktop").string();
    const std::string program = "/usr/bin/korbalo";
    std::string problem;

    std::string Read() const { return dir.read("config/autostart/korbalo.desktop"); }
    void Write(const std::string& bytes) const
    {
        fs::create_directories(fs::path(file).parent_path());
        dir.write("config/autostart/korbalo.desktop", bytes);
    }
};

TEST_F(AutostartEntryOnDisk, OnWritesTheEntryAndOffRemovesIt)
{
    EXPECT_FALSE(AutostartIsOn(file));
    ASSERT_TRUE(SetAutostart(file, true, program, problem)) << problem;
    EXPECT_EQ(Read(), AutostartEntry(program)); // the directories are made as well
    EXPECT_TRUE(AutostartIsOn(file));
    ASSERT_TRUE(SetAutostart(file, false, program, problem)) << problem;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(AutostartIsOn(file));
    EXPECT_TRUE(SetAutostart(file, false, program, problem)) << "nothing to remove is no failure";
}

// Entries of that name that are not the program's own, or that do not start it.
struct ForeignCase {
    const char* name;
    std::string bytes;
    bool removedByOff;
};

class AutostartNotOn : public AutostartEntryOnDisk, public ::testing::WithParamInterface<ForeignCase>
{
};

TEST_P(AutostartNotOn, ReadsAsOffAndOnlyOursIsRemoved)
{
    Write(GetParam().bytes);
    EXPECT_FALSE(AutostartIsOn(file));
    ASSERT_TRUE(SetAutostart(file, false, program, problem)) << problem;
    EXPECT_EQ(fs::exists(file), !GetParam().removedByOff);
    // Switching on makes it the program's own entry, whatever was there.
    Write(GetParam().bytes);
    ASSERT_TRUE(SetAutostart(file, true, program, problem)) << problem;
    EXPECT_EQ(Read(), AutostartEntry(program));
    EXPECT_TRUE(AutostartIsOn(file));
}

INSTANTIATE_TEST_SUITE_P(
    All, AutostartNotOn,
    ::testing::Values(
        // A copy of the menu entry, as the desktop's own start-up settings make one.
        ForeignCase{"Foreign", "[Desktop Entry]\nType=Application\nName=Korbalo\nExec=korbalo\n", false},
        ForeignCase{"MarkInAnotherGroup", "[Desktop Entry]\nExec=korbalo\n[Andere]\nX-Korbalo-Autostart=true\n", false},
        ForeignCase{"Hidden", AutostartEntry("/usr/bin/korbalo") + "Hidden=true\n", true},
        ForeignCase{"SwitchedOffByGnome", AutostartEntry("/usr/bin/korbalo") + "X-GNOME-Autostart-enabled=false\n",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutostartEntryOnDisk, ALinkOfThatNameIsNotOursAndIsReplacedNotWrittenThrough)
{
    const std::string target = dir.file("elsewhere.desktop");
    dir.write("elsewhere.desktop", AutostartEntry(program));
    fs::create_directories(fs::path(file).parent_path());
    fs::create_symlink(target, file);
    EXPECT_FALSE(AutostartIsOn(file));
    ASSERT_TRUE(SetAutostart(file, false, program, problem));
    EXPECT_TRUE(fs::is_symlink(file));
    ASSERT_TRUE(SetAutostart(file, true, "/opt/korbalo/bin/korbalo", problem)) << problem;
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_TRUE(AutostartIsOn(file));
    EXPECT_EQ(dir.read("elsewhere.desktop"), AutostartEntry(program)) << "the link's target was written through";
}

TEST_F(AutostartEntryOnDisk, FailuresAreToldAndLeaveNothingBehind)
{
    // The autostart directory cannot be made: a file stands in its place.
    fs::create_directories(dir.path() / "config");
    dir.write("config/autostart", "");
    EXPECT_FALSE(SetAutostart(file, true, program, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "config/autostart"));

    // A path no entry can hold.
    EXPECT_FALSE(SetAutostart(file, true, "/opt/zwei\nZeilen/korbalo", problem));
    EXPECT_NE(problem.find("/opt/zwei"), std::string::npos) << problem;
}
