// The start-up check for a display: one German line when the program has no X display to reach,
// nothing when it has one or when Qt is told to draw somewhere else.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/main/DisplayCheck.h"

namespace
{

struct DisplayCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> arguments;
    const char* expected; // "" when the program may start
};

const char* const kNoDisplay = "Korbalo: keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt).";

class DisplayCheckTest : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P(DisplayCheckTest, Decides)
{
    const DisplayCase& c = GetParam();
    std::vector<std::string> probed;
    const auto environment = [&](const std::string& name) -> std::optional<std::string> {
        const auto found = c.environment.find(name);
        if (found == c.environment.end()) return std::nullopt;
        return found->second;
    };
    // Only display ":0" answers.
    const auto canConnect = [&](const std::string& display) {
        probed.push_back(display);
        return display == ":0";
    };
    EXPECT_EQ(MissingDisplayMessage(c.arguments, environment, canConnect), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheckTest,
    ::testing::Values(
        DisplayCase{"NothingSet", {}, {}, kNoDisplay},
        DisplayCase{"EmptyDisplay", {{"DISPLAY", ""}}, {}, kNoDisplay},
        DisplayCase{"WaylandOnlyStillNeedsX", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, kNoDisplay},
        DisplayCase{"XcbNamedWithoutDisplay", {{"QT_QPA_PLATFORM", "xcb"}}, {}, kNoDisplay},
        DisplayCase{"XcbWithOptionsWithoutDisplay", {{"QT_QPA_PLATFORM", "xcb:nograb"}}, {}, kNoDisplay},
        DisplayCase{"Reachable", {{"DISPLAY", ":0"}}, {}, ""},
        DisplayCase{"Unreachable", {{"DISPLAY", ":7"}}, {},
                    "Korbalo: keine Verbindung zur grafischen Anzeige \":7\" möglich."},
        DisplayCase{"DisplayArgumentWins", {{"DISPLAY", ":7"}}, {"-display", ":0"}, ""},
        DisplayCase{"DisplayArgumentWithEquals", {}, {"DEBUG", "--display=:0"}, ""},
        DisplayCase{"Offscreen", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, ""},
        DisplayCase{"Minimal", {{"QT_QPA_PLATFORM", "minimal"}}, {}, ""},
        DisplayCase{"PlatformArgument", {}, {"-platform", "offscreen"}, ""},
        DisplayCase{"PlatformArgumentOverridesEnvironment", {{"QT_QPA_PLATFORM", "offscreen"}}, {"-platform", "xcb"},
                    kNoDisplay},
        DisplayCase{"WaylandFirstInList", {{"QT_QPA_PLATFORM", "wayland;xcb"}}, {}, ""},
        // A trailing -platform without a value is no platform choice.
        DisplayCase{"DanglingPlatformArgument", {}, {"-platform"}, kNoDisplay}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

} // namespace
