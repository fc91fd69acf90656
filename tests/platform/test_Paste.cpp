// The paste into another program's window: which key a window gets, and that nothing is pressed
// without a desktop that can.
#include <gtest/gtest.h>

#include "platform/Paste.h"

using namespace platform;

namespace {

struct KeyCase {
    PasteKey setting;
    const char* instance;
    const char* klass;
    PasteKey expected;
};

class PasteKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PasteKeyTest, TerminalsByTheirClassGetShiftInsert)
{
    PasteRequest request;
    request.key = GetParam().setting;
    request.terminalClasses = SplitWindowClasses(" xterm,URxvt , ,gnome-terminal-server");
    EXPECT_EQ(PasteKeyFor(request, GetParam().instance, GetParam().klass), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteKeyTest,
    ::testing::Values(KeyCase{PasteKey::ControlV, "mousepad", "Mousepad", PasteKey::ControlV},
                      KeyCase{PasteKey::ControlV, "xterm", "XTerm", PasteKey::ShiftInsert},
                      KeyCase{PasteKey::ControlV, "urxvt", "URxvt", PasteKey::ShiftInsert},           // any letter case
                      KeyCase{PasteKey::ControlV, "gnome-terminal-server", "Gnome-terminal", PasteKey::ShiftInsert},
                      KeyCase{PasteKey::ControlV, "xterminal", "Xterminal", PasteKey::ControlV},       // whole names only
                      KeyCase{PasteKey::ControlV, "", "", PasteKey::ControlV},                         // no WM_CLASS
                      KeyCase{PasteKey::ShiftInsert, "firefox", "firefox", PasteKey::ShiftInsert}));

TEST(WindowClassesTest, BlanksAndEmptyEntriesAreDropped)
{
    EXPECT_EQ(SplitWindowClasses(" a , b,,\tc\t,"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(SplitWindowClasses("").empty());
    EXPECT_TRUE(SplitWindowClasses(" , ").empty());
}

struct Recorder final : PasteBackend {
    std::vector<HWND> targets;
    bool answer = true;
    bool paste(const PasteRequest& request) override
    {
        targets.push_back(request.target);
        return answer;
    }
};

TEST(PasteIntoTest, GoesToTheInstalledBackendOnlyWithATarget)
{
    PasteRequest request;
    request.target = 42;
    EXPECT_FALSE(PasteInto(request)) << "no desktop: nothing pressed";
    Recorder recorder;
    SetPasteBackend(&recorder);
    EXPECT_TRUE(PasteInto(request));
    request.target = 0;
    EXPECT_FALSE(PasteInto(request));
    recorder.answer = false;
    request.target = 43;
    EXPECT_FALSE(PasteInto(request)) << "a refused target is no paste";
    SetPasteBackend(nullptr);
    EXPECT_EQ(recorder.targets, (std::vector<HWND>{42, 43}));
}

} // namespace
