#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "app/modMain.h"
#include "app/modProt.h"
#include "options/modOption.h"
#include "platform/Settings.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"

namespace {

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDebugMode = false;
        SetDefaultOptions();
    }
    void TearDown() override
    {
        gDebugMode = false;
        gNewUser = false;
        SetDefaultOptions();
        SetDefaultSearchOptions();
    }
    void Store(const std::string& key, const std::string& value)
    {
        platform::SaveSetting("Zorvex", "Settings", key, value);
    }
    std::string Stored(const std::string& key) { return platform::GetSetting("Zorvex", "Settings", key, "<fehlt>"); }

    testing_support::TestDesktop desktop;
};

TEST_F(OptionsTest, FirstRunTakesTheAbsentValues)
{
    AutoDetectOn = true;
    LoadOptions();
    const Options& o = gOptions;
    EXPECT_TRUE(o.EditPropAfterSnap);
    EXPECT_EQ(o.UnknownFormats, 5);
    EXPECT_EQ(o.KeyActivate, "L");
    EXPECT_TRUE(o.ShowInTray && o.ShowTooltips && o.ShowSplash && o.SetClipByDblClick);
    EXPECT_FALSE(o.TopWindow || o.SnapSound || o.IconAfterSnap || o.StartAsIcon || o.LockEdit || o.IconAfterSetClip ||
                 o.SetBeep || o.AutoDetectAtStart);
    EXPECT_EQ(o.NewMaxLen, 20);
    EXPECT_EQ(o.NewTextMode, 0);
    EXPECT_EQ(o.MaxClipSize, 0);
    EXPECT_EQ(o.ActionUnknownSet, 1);
    EXPECT_EQ(o.UnknownSet, "Clip");
    EXPECT_EQ(o.SoundFile, "");
    EXPECT_FALSE(AutoDetectOn);
    EXPECT_TRUE(desktop.shown.empty());
}

// The search starts a new user in names and contents, with "enthält", going round the tree; the
// first run's exit writes that start, so it stays. Stored settings from before keep the original.
TEST_F(OptionsTest, TheSearchStartOfANewUserStaysAndStoredSettingsKeepTheirs)
{
    const auto start = [] {
        const SearchOptions& s = gSearchOptions;
        return std::to_string(s.Fields) + (s.Prefix ? " prefix" : " contains") + (s.Wrap ? " wrap" : "") +
               (s.Down ? " down" : " up") + " elements " + std::to_string(s.Elements) + " \"" + s.Text + "\"";
    };
    Store("ShowSplash", "0"); // settings of an earlier run
    gNewUser = false;
    SetDefaultSearchOptions();
    EXPECT_EQ(start(), "1 prefix down elements 7 \"\"");

    platform::DeleteSetting("Zorvex", "Settings");
    gNewUser = true;
    SetDefaultSearchOptions();
    EXPECT_EQ(start(), "5 contains wrap down elements 7 \"\"");
    gSearchOptions.Fields = 2; // changed in the dialog: for this run only
    SaveOptions();

    gNewUser = false; // the next run
    SetDefaultSearchOptions();
    EXPECT_EQ(start(), "5 contains wrap down elements 7 \"\"");
}

TEST_F(OptionsTest, InitialValuesDifferFromAbsentOnes)
{
    AutoDetectOn = true;
    SetDefaultOptions();
    EXPECT_FALSE(gOptions.EditPropAfterSnap);
    EXPECT_EQ(gOptions.UnknownFormats, 255);
    EXPECT_EQ(gOptions.KeyActivate, "C");
    EXPECT_FALSE(AutoDetectOn);

    gSearchOptions.Text = "alt";
    gSearchOptions.Down = false;
    SetDefaultSearchOptions();
    EXPECT_EQ(gSearchOptions.Text, "");
    EXPECT_TRUE(gSearchOptions.Down);
    EXPECT_EQ(gSearchOptions.Elements, 7);
    EXPECT_EQ(gSearchOptions.Fields, 1);
    EXPECT_TRUE(gSearchOptions.Prefix);
}

class BooleanTest : public OptionsTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(BooleanTest, OnlyTheTextOneIsTrue)
{
    Store("TopWindow", GetParam().first);
    Store("showintray", GetParam().first); // keys ignore letter case
    LoadOptions();
    EXPECT_EQ(gOptions.TopWindow, GetParam().second);
    EXPECT_EQ(gOptions.ShowInTray, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, BooleanTest,
                         ::testing::Values(std::pair{"1", true}, std::pair{"0", false}, std::pair{"-1", false},
                                           std::pair{"True", false}, std::pair{"", false}, std::pair{" 1", false}));

class KeyActivateTest : public OptionsTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(KeyActivateTest, OneLetterOrL)
{
    Store("KeyActivate", GetParam().first);
    LoadOptions();
    EXPECT_EQ(gOptions.KeyActivate, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Table, KeyActivateTest,
                         ::testing::Values(std::pair{"", "L"}, std::pair{"AB", "L"}, std::pair{"x", "x"},
                                           std::pair{"Q", "Q"}));

struct NumberCase {
    const char* key;
    const char* stored;
    bool loads;
    std::int64_t value;
};

class NumberTest : public OptionsTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberTest, BlanksAndSignWithinTheWidth)
{
    const NumberCase& c = GetParam();
    Store(c.key, c.stored);
    Store("KeyActivate", "Z");
    LoadOptions();
    const std::map<std::string, std::int64_t> values{{"NewTextMode", gOptions.NewTextMode},
                                                     {"NewMaxLen", gOptions.NewMaxLen},
                                                     {"MaxClipSize", gOptions.MaxClipSize},
                                                     {"UnknownFormats", gOptions.UnknownFormats}};
    if (c.loads) {
        EXPECT_EQ(values.at(c.key), c.value);
        EXPECT_EQ(gOptions.KeyActivate, "Z");
    } else {
        EXPECT_EQ(gOptions.KeyActivate, "C") << "loading stopped at " << c.key;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberTest,
    ::testing::Values(NumberCase{"NewMaxLen", " 25 ", true, 25}, NumberCase{"NewMaxLen", "+7", true, 7},
                      NumberCase{"MaxClipSize", "-3", true, -3}, NumberCase{"MaxClipSize", "2147483647", true, 2147483647},
                      NumberCase{"MaxClipSize", "2147483648", false, 0}, NumberCase{"NewTextMode", "32767", true, 32767},
                      NumberCase{"NewTextMode", "32768", false, 0}, NumberCase{"UnknownFormats", "-32768", true, -32768},
                      NumberCase{"NewMaxLen", "1.5", false, 0}, NumberCase{"NewMaxLen", "", false, 0},
                      NumberCase{"NewMaxLen", "2 5", false, 0}, NumberCase{"NewMaxLen", "99999999999999999999", false, 0}));

TEST_F(OptionsTest, BadNumberStopsTheLoadThere)
{
    Store("TopWindow", "1");
    Store("UserInfo", "Notiz");
    Store("NewMaxLen", "zwanzig");
    Store("SetClipByDblClick", "0");
    Store("SetBeep", "1");
    Store("KeyActivate", "X");
    LoadOptions();
    const Options& o = gOptions;
    EXPECT_TRUE(o.TopWindow);
    EXPECT_EQ(o.UserInfo, "Notiz");
    EXPECT_TRUE(o.EditPropAfterSnap) << "options before the bad one are loaded";
    EXPECT_EQ(o.NewMaxLen, 20);
    EXPECT_TRUE(o.SetClipByDblClick);
    EXPECT_FALSE(o.IconAfterSetClip);
    EXPECT_FALSE(o.SetBeep);
    EXPECT_EQ(o.MaxClipSize, 0);
    EXPECT_EQ(o.ActionUnknownSet, 1);
    EXPECT_EQ(o.UnknownFormats, 255);
    EXPECT_EQ(o.UnknownSet, "Clip");
    EXPECT_EQ(o.KeyActivate, "C");
    EXPECT_TRUE(desktop.shown.empty()) << "nothing is shown outside debug mode";
}

TEST_F(OptionsTest, BadNumberIsReportedInDebugMode)
{
    testing_support::TempDir dir;
    const std::string oldAppPath = gAppPath;
    gAppPath = dir.str();
    gDebugMode = true;
    Store("MaxClipSize", "viel");
    LoadOptions();
    gAppPath = oldAppPath;

    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Fehlerhafter Eintrag in der Registry.\n"
                                     "Standardeinstellungen wurden gesetzt und werden beim schliessen des Programmes\n"
                                     "gesichert.");
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
    EXPECT_EQ(desktop.shown[0].style, platform::MB_OK);
    const std::string protocol = dir.read("protokol.txt");
    EXPECT_NE(protocol.find("LoadOptions ..."), std::string::npos);
    EXPECT_NE(protocol.find("LoadOptions: "), std::string::npos);
    EXPECT_EQ(protocol.find("LoadOptions beendet"), std::string::npos);
}

// Records the order of the writes.
class RecordingBackend : public platform::SettingsBackend {
public:
    std::optional<std::string> get(const std::string& application, const std::string& section,
                                   const std::string& key) override
    {
        return store.get(application, section, key);
    }
    void save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override
    {
        keys.push_back(key);
        store.save(application, section, key, value);
    }
    void deleteSection(const std::string& application, const std::string& section) override
    {
        store.deleteSection(application, section);
    }
    bool holdsNothing(const std::string& application) override { return store.holdsNothing(application); }
    std::vector<std::string> keys;
    platform::MemorySettingsBackend store;
};

TEST_F(OptionsTest, SaveWritesEveryOptionInOrderAndLoadsBack)
{
    RecordingBackend backend;
    platform::SetSettingsBackend(&backend);
    Options changed;
    changed.TopWindow = true;
    changed.SoundFile = "/home/u/klick.wav";
    changed.EditPropAfterSnap = true;
    changed.ShowInTray = false;
    changed.NewTextMode = 1;
    changed.NewMaxLen = 35;
    changed.MaxClipSize = -1;
    changed.UnknownFormats = 21;
    changed.UnknownSet = "Schnipsel";
    changed.KeyActivate = "K";
    changed.AutoDetectAtStart = true;
    gOptions = changed;
    AutoDetectOn = true;
    SaveOptions();

    EXPECT_EQ(backend.keys,
              (std::vector<std::string>{"TopWindow", "SnapSound", "SoundFile", "EditPropAfterSnap", "IconAfterSnap",
                                        "ShowInTray", "StartAsIcon", "ShowTooltips", "LockEdit", "ShowSplash",
                                        "UserInfo", "NewTextMode", "NewMaxLen", "SetClipByDblClick",
                                        "IconAfterSetClip", "SetBeep", "MaxClipSize", "ActionUnknownSet",
                                        "UnknownFormats", "UnknownSet", "KeyActivate", "AutoDetectAtStart",
                                        "KeyQuickPick", "TrayQuickPick", "PasteAfterChoice", "PasteKey",
                                        "PasteTerminals", "LeaseSeconds", "Language"}));
    EXPECT_EQ(Stored("TopWindow"), "1");
    EXPECT_EQ(Stored("ShowInTray"), "0");
    EXPECT_EQ(Stored("MaxClipSize"), "-1");
    EXPECT_EQ(Stored("AutoDetectOn"), "<fehlt>");

    SetDefaultOptions();
    LoadOptions();
    EXPECT_EQ(gOptions.SoundFile, changed.SoundFile);
    EXPECT_TRUE(gOptions.TopWindow);
    EXPECT_FALSE(gOptions.ShowInTray);
    EXPECT_EQ(gOptions.NewTextMode, 1);
    EXPECT_EQ(gOptions.NewMaxLen, 35);
    EXPECT_EQ(gOptions.MaxClipSize, -1);
    EXPECT_EQ(gOptions.UnknownFormats, 21);
    EXPECT_EQ(gOptions.UnknownSet, "Schnipsel");
    EXPECT_EQ(gOptions.KeyActivate, "K");
    EXPECT_TRUE(gOptions.AutoDetectAtStart);
    EXPECT_EQ(Stored("AutoDetectAtStart"), "1");
    EXPECT_FALSE(AutoDetectOn) << "switched on by the window once it is there, not by the load";
    platform::SetSettingsBackend(&desktop.settings);
}


// The language is read on its own before the options are loaded: a stored choice wins over the
// locale, a text that is no number leaves the choice to the locale.
TEST_F(OptionsTest, UserLanguageReadsTheStoredChoiceBeforeTheLoad)
{
    const auto german = [](const std::string& name) -> std::optional<std::string> {
        return name == "LANG" ? std::optional<std::string>("de_DE.UTF-8") : std::nullopt;
    };
    EXPECT_EQ(UserLanguage(german), "de");
    Store("Language", "2");
    EXPECT_EQ(UserLanguage(german), "en");
    Store("Language", "Englisch");
    EXPECT_EQ(UserLanguage(german), "de");
    Store("Language", "1");
    const auto english = [](const std::string& name) -> std::optional<std::string> {
        return name == "LANG" ? std::optional<std::string>("en_US.UTF-8") : std::nullopt;
    };
    EXPECT_EQ(UserLanguage(english), "de");
}

} // namespace
