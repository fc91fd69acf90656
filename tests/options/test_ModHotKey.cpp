#include <gtest/gtest.h>

#include <vector>

#include "options/ModHotKey.h"
#include "options/modOption.h"
#include "platform/Hotkey.h"
#include "platform/Window.h"

using namespace platform;

namespace {

struct Received {
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Received> gHotkeys;

LRESULT HotkeyWindow(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HOTKEY) gHotkeys.push_back({wParam, lParam});
    return 0;
}

class ModHotKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDefaultOptions();
        gHotkeys.clear();
        window = CreateWindow("Korbalo", &HotkeyWindow);
    }
    void TearDown() override
    {
        if (gHotkeyAtom != 0) UnregisterActivationHotkey(window);
        DestroyWindow(window);
        SetDefaultOptions();
    }
    HWND window = 0;
};

TEST_F(ModHotKeyTest, AltCtrlLetterReachesTheWindowWithTheAtomAsIdentifier)
{
    gOptions.KeyActivate = "L";
    RegisterActivationHotkey(window);
    ASSERT_NE(gHotkeyAtom, 0);
    EXPECT_EQ(GlobalFindAtom("CLIPATOM"), gHotkeyAtom);
    EXPECT_GE(gHotkeyAtom, 0xC000);

    EXPECT_FALSE(PressHotKey(MOD_ALT, 'L'));
    EXPECT_FALSE(PressHotKey(MOD_ALT | MOD_CONTROL, 'K'));
    EXPECT_TRUE(PressHotKey(MOD_ALT | MOD_CONTROL, 'L'));
    ASSERT_EQ(gHotkeys.size(), 1u);
    EXPECT_EQ(gHotkeys[0].wParam, static_cast<WPARAM>(gHotkeyAtom));
    EXPECT_EQ(gHotkeys[0].lParam, static_cast<LPARAM>(('L' << 16) | 3));
}

TEST_F(ModHotKeyTest, ReRegisteringTakesAChangedLetterAndUnregisteringFreesKeyAndAtom)
{
    gOptions.KeyActivate = "L";
    RegisterActivationHotkey(window);
    gOptions.KeyActivate = "k"; // a lower-case letter stands for its key
    UnregisterActivationHotkey(window);
    RegisterActivationHotkey(window);
    EXPECT_FALSE(PressHotKey(MOD_ALT | MOD_CONTROL, 'L'));
    EXPECT_TRUE(PressHotKey(MOD_ALT | MOD_CONTROL, 'K'));

    UnregisterActivationHotkey(window);
    EXPECT_EQ(gHotkeyAtom, 0);
    EXPECT_EQ(GlobalFindAtom("CLIPATOM"), 0);
    EXPECT_FALSE(PressHotKey(MOD_ALT | MOD_CONTROL, 'K'));
    // The combination is free for another program now.
    const HWND other = CreateWindow("andere", &HotkeyWindow);
    EXPECT_TRUE(RegisterHotKey(other, 1, MOD_ALT | MOD_CONTROL, 'K'));
    UnregisterHotKey(other, 1);
    DestroyWindow(other);
}

TEST_F(ModHotKeyTest, ALetterHeldElsewhereIsNamedAndAFreeOneClearsIt)
{
    struct HeldOnTheDesktop : HotkeyBackend {
        bool grab(UINT, UINT virtualKey) override { return virtualKey != 'L'; }
        void release(UINT, UINT) override {}
    } desktop;
    const HWND other = CreateWindow("andere", &HotkeyWindow);
    ASSERT_TRUE(RegisterHotKey(other, 7, MOD_ALT | MOD_CONTROL, 'C'));
    EXPECT_FALSE(RegisterActivationHotkey(window)); // "C", the default letter, held in this session
    EXPECT_EQ(gHotkeyTaken, "C");
    EXPECT_NE(gHotkeyAtom, 0);
    EXPECT_TRUE(PressHotKey(MOD_ALT | MOD_CONTROL, 'C'));
    ASSERT_EQ(gHotkeys.size(), 1u);
    EXPECT_EQ(gHotkeys[0].wParam, 7u); // the other program's hotkey, not ours
    UnregisterHotKey(other, 7);
    DestroyWindow(other);
    UnregisterActivationHotkey(window);

    SetHotkeyBackend(&desktop);
    gOptions.KeyActivate = "l"; // held on the desktop, named by its capital
    EXPECT_FALSE(RegisterActivationHotkey(window));
    EXPECT_EQ(gHotkeyTaken, "L");
    UnregisterActivationHotkey(window);
    gOptions.KeyActivate = "K";
    EXPECT_TRUE(RegisterActivationHotkey(window));
    EXPECT_EQ(gHotkeyTaken, "");
    SetHotkeyBackend(nullptr);
}

TEST_F(ModHotKeyTest, AFailureThatIsNoClashNamesNoLetter)
{
    const HWND gone = CreateWindow("weg", &HotkeyWindow);
    DestroyWindow(gone);
    EXPECT_FALSE(RegisterActivationHotkey(gone));
    EXPECT_EQ(gHotkeyTaken, "");
    UnregisterActivationHotkey(gone);
}

TEST(HotkeySeamTest, AWindowThatIsGoneHoldsNoHotkey)
{
    const HWND gone = CreateWindow("weg", &HotkeyWindow);
    ASSERT_TRUE(RegisterHotKey(gone, 1, MOD_ALT | MOD_CONTROL, 'Q'));
    DestroyWindow(gone);
    EXPECT_FALSE(PressHotKey(MOD_ALT | MOD_CONTROL, 'Q'));
    const HWND next = CreateWindow("neu", &HotkeyWindow);
    EXPECT_TRUE(RegisterHotKey(next, 1, MOD_ALT | MOD_CONTROL, 'Q'));
    EXPECT_TRUE(UnregisterHotKey(next, 1));
    DestroyWindow(next);
}

TEST(HotkeySeamTest, AtomsAreCountedAndNamedWithoutRegardToCase)
{
    const ATOM first = GlobalAddAtom("Probe");
    EXPECT_EQ(GlobalAddAtom("PROBE"), first);
    EXPECT_EQ(GlobalDeleteAtom(first), 0);
    EXPECT_EQ(GlobalFindAtom("probe"), first); // one reference left
    EXPECT_EQ(GlobalDeleteAtom(first), 0);
    EXPECT_EQ(GlobalFindAtom("probe"), 0);
    EXPECT_EQ(GlobalDeleteAtom(first), first); // unknown now
    EXPECT_EQ(GlobalAddAtom(""), 0);
}

TEST(HotkeySeamTest, TheDesktopRefusingAGrabFailsTheRegistration)
{
    struct Refusing : HotkeyBackend {
        bool grab(UINT, UINT virtualKey) override { return virtualKey != 'X'; }
        void release(UINT, UINT virtualKey) override { released.push_back(virtualKey); }
        std::vector<UINT> released;
    } backend;
    SetHotkeyBackend(&backend);
    const HWND window = CreateWindow("w", &HotkeyWindow);
    EXPECT_FALSE(RegisterHotKey(window, 1, MOD_ALT | MOD_CONTROL, 'X'));
    EXPECT_TRUE(RegisterHotKey(window, 1, MOD_ALT | MOD_CONTROL, 'Y'));
    EXPECT_FALSE(RegisterHotKey(window, 1, MOD_ALT | MOD_CONTROL, 'Z')); // identifier in use
    EXPECT_TRUE(UnregisterHotKey(window, 1));
    EXPECT_FALSE(UnregisterHotKey(window, 1));
    EXPECT_EQ(backend.released, std::vector<UINT>{'Y'});
    SetHotkeyBackend(nullptr);
    DestroyWindow(window);
}

} // namespace
