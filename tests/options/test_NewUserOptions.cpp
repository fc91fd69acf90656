// Values for new users: they apply where no options were ever stored; a store written before
// keeps what a missing key gives it.
#include <gtest/gtest.h>

#include "options/modOption.h"
#include "platform/Settings.h"
#include "support/TestDesktop.h"

namespace {

class NewUserOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { SetDefaultOptions(); }
    void TearDown() override { SetDefaultOptions(); }
    void Store(const std::string& key, const std::string& value)
    {
        platform::SaveSetting("Zorvex", "Settings", key, value);
    }
    testing_support::TestDesktop desktop;
};

TEST_F(NewUserOptionsTest, ANewUserGetsTheQuickPickKeyAndThePasteAfterChoosing)
{
    LoadOptions();
    EXPECT_EQ(gOptions.KeyQuickPick, "V");
    EXPECT_TRUE(gOptions.PasteAfterChoice);
    EXPECT_FALSE(gOptions.TrayQuickPick);
    EXPECT_EQ(gOptions.PasteKey, 0);
    EXPECT_NE(gOptions.PasteTerminals.find("xterm"), std::string::npos);
    EXPECT_EQ(gOptions.KeyActivate, "L") << "other rows keep their value when absent";
}

class EarlierStoreTest : public NewUserOptionsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EarlierStoreTest, KeepsItsBehaviour)
{
    // Written by a version that knew none of the new keys: by its exit, or by the first start's
    // dialog of a run that ended without one.
    Store(GetParam(), "1");
    Store("KeyActivate", "K");
    LoadOptions();
    EXPECT_EQ(gOptions.KeyQuickPick, "") << "no hotkey taken that the user never chose";
    EXPECT_FALSE(gOptions.PasteAfterChoice);
    EXPECT_EQ(gOptions.KeyActivate, "K");
}

INSTANTIATE_TEST_SUITE_P(Keys, EarlierStoreTest, ::testing::Values("TopWindow", "Dialog"));

TEST_F(NewUserOptionsTest, WhatTheUserStoredWinsAndIsWrittenBack)
{
    Store("TopWindow", "0");
    Store("KeyQuickPick", "Q");
    Store("PasteAfterChoice", "1");
    Store("PasteKey", "1");
    LoadOptions();
    EXPECT_EQ(gOptions.KeyQuickPick, "Q");
    EXPECT_TRUE(gOptions.PasteAfterChoice);
    EXPECT_EQ(gOptions.PasteKey, 1);

    gOptions.KeyQuickPick = ""; // switched off in the dialog
    SaveOptions();
    SetDefaultOptions();
    LoadOptions();
    EXPECT_EQ(gOptions.KeyQuickPick, "") << "an empty letter is the user's choice, not a missing key";
}

} // namespace
