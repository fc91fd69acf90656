// Values for new users: they apply where no options were ever stored; a store written before
// keeps what a missing key gives it.
#include <gtest/gtest.h>

#include "app/modMain.h"
#include "options/modOption.h"
#include "platform/Settings.h"
#include "support/TestDesktop.h"

namespace {

class NewUserOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultOptions(); }
    void TearDown() override
    {
        gNewUser = false;
        SetDefaultOptions();
    }
    // As a start does: the store decides who is new before the options are read.
    void Start()
    {
        DecideNewUser();
        LoadOptions();
    }
    void Store(const std::string& key, const std::string& value)
    {
        platform::SaveSetting("Zorvex", "Settings", key, value);
    }
    testing_support::TestDesktop desktop;
};

TEST_F(NewUserOptionsTest, ANewUserGetsTheQuickPickKeyAndThePasteAfterChoosing)
{
    Start();
    EXPECT_EQ(gOptions.KeyQuickPick, "V");
    EXPECT_TRUE(gOptions.PasteAfterChoice);
    EXPECT_FALSE(gOptions.TrayQuickPick);
    EXPECT_EQ(gOptions.PasteKey, 0);
    EXPECT_NE(gOptions.PasteTerminals.find("xterm"), std::string::npos);
    EXPECT_EQ(gOptions.KeyActivate, "L") << "other rows keep their value when absent";
}

class EarlierStoreTest : public NewUserOptionsTest,
                         public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(EarlierStoreTest, KeepsItsBehaviour)
{
    // Written by a version that knew none of the new keys: by its exit, by the first start's
    // dialog of a run that ended without one, or only the search's or the window's own keys.
    platform::SaveSetting("Zorvex", GetParam().first, GetParam().second, "1");
    Start();
    EXPECT_FALSE(gNewUser) << "the search start and the first-start dialog treat this user as known too";
    EXPECT_EQ(gOptions.KeyQuickPick, "") << "no hotkey taken that the user never chose";
    EXPECT_FALSE(gOptions.PasteAfterChoice);
    EXPECT_EQ(gOptions.KeyActivate, "L");
}

INSTANTIATE_TEST_SUITE_P(Keys, EarlierStoreTest,
                         ::testing::Values(std::pair{"Settings", "TopWindow"}, std::pair{"Settings", "Dialog"},
                                           std::pair{"Search", "Fields"}, std::pair{"Window", "Left"}));

TEST_F(NewUserOptionsTest, WhatTheUserStoredWinsAndIsWrittenBack)
{
    Store("TopWindow", "0");
    Store("KeyQuickPick", "Q");
    Store("PasteAfterChoice", "1");
    Store("PasteKey", "1");
    Start();
    EXPECT_EQ(gOptions.KeyQuickPick, "Q");
    EXPECT_TRUE(gOptions.PasteAfterChoice);
    EXPECT_EQ(gOptions.PasteKey, 1);

    gOptions.KeyQuickPick = ""; // switched off in the dialog
    SaveOptions();
    SetDefaultOptions();
    Start();
    EXPECT_EQ(gOptions.KeyQuickPick, "") << "an empty letter is the user's choice, not a missing key";
}

} // namespace
