#include <gtest/gtest.h>

#include "app/modHelp.h"
#include "support/TestDesktop.h"

using platform::HelpCommand;
using testing_support::TestDesktop;

class Help : public testing::Test
{
protected:
    ~Help() override { gHelpFile = kSavedHelpFile; }
    const std::string kSavedHelpFile = gHelpFile;
    TestDesktop desktop;
};

TEST_F(Help, OpensTheViewerWithTheCommand)
{
    ShowHelpContext(5, 1134);
    ShowHelpIndex(5, false);
    ShowHelpIndex(6, true);
    ASSERT_EQ(desktop.helpRequests.size(), 3u);
    EXPECT_EQ(desktop.helpRequests[0].command, HelpCommand::Context);
    EXPECT_EQ(desktop.helpRequests[0].context, 1134u);
    EXPECT_EQ(desktop.helpRequests[0].owner, 5u);
    EXPECT_EQ(desktop.helpRequests[1].command, HelpCommand::Contents);
    EXPECT_EQ(desktop.helpRequests[2].command, HelpCommand::Search);
    EXPECT_EQ(desktop.helpRequests[2].owner, 6u);
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(Help, WithoutHelpFileOnlyTheNotice)
{
    gHelpFile.clear();
    ShowHelpContext(0, 1134);
    ShowHelpIndex(0, true);
    EXPECT_TRUE(desktop.helpRequests.empty());
    ASSERT_EQ(desktop.shown.size(), 2u);
    EXPECT_EQ(desktop.shown[0].text, "Es wurde keine Hilfedatei in diesem Projekt festgelegt.");
    EXPECT_EQ(desktop.shown[0].style, platform::MB_ICONINFORMATION);
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
}

TEST_F(Help, ViewerFailureIsReported)
{
    desktop.helpResult = false;
    ShowHelpContext(0, 42);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_FALSE(desktop.shown[0].text.empty());
    EXPECT_EQ(desktop.shown[0].style & platform::MB_BUTTONMASK, platform::MB_OK);
}
