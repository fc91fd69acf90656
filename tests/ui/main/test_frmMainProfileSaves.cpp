// The tree saves after captures: a burst of captures ends in one save of its tree, a moment
// later; what waits is saved before the exit and before its profile leaves the tree.
#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <string>

#include "clipboard/ClipTestUtil.h"
#include "platform/Clipboard.h"
#include "platform/Window.h"
#include "support/FileRewrites.h"
#include "ui/MainWindowFixture.h"

using namespace platform;
using testing_support::MainWindowFixture;

namespace {

class ProfileSavesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.ActionUnknownSet = 1;
        gOptions.EditPropAfterSnap = false;
        gOptions.IconAfterSnap = false;
        directory = MakeProfile("Verlauf");
        MakeProfile("Andere");
        editor = CreateWindow("Editor");
    }
    frmMain& Start()
    {
        frmMain& w = LoadedWindow();
        profile = NodeByText("Verlauf");
        w.SetActiveContainer(profile);
        return w;
    }
    void Capture(frmMain& w, const std::string& text)
    {
        ASSERT_TRUE(OpenClipboard(editor));
        EmptyClipboard();
        SetClipboardData(CF_TEXT, cliptest::MakeBlock(text + '\0'));
        CloseClipboard();
        w.CaptureClip(true);
        QCoreApplication::processEvents();
    }
    // The clips the tree file on disk holds.
    int SavedClips() const
    {
        TreeNodes saved;
        CTreeViewEx tree;
        tree.Init(&saved);
        if (!tree.LoadDataFromFile(directory + kTreeFileName) || !tree.BuildSubTreeFromData(nullptr)) return -1;
        return saved.Count() - 1;
    }

    std::string directory;
    TreeNodePtr profile;
    HWND editor = 0;
};

TEST_F(ProfileSavesTest, ABurstOfCapturesEndsInOneSaveOfItsTree)
{
    frmMain& w = Start();
    testing_support::FileRewrites rewrites(directory, kTreeFileName);
    ASSERT_TRUE(rewrites.Watching());
    for (int i = 1; i <= 5; ++i)
        Capture(w, "Kopie " + std::to_string(i));
    EXPECT_EQ(rewrites.Count(), 0) << "no capture waits for the save of its tree";
    EXPECT_EQ(SavedClips(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.ProfilesWaiting(); }, 10000));
    EXPECT_EQ(rewrites.Count(), 1);
    EXPECT_EQ(SavedClips(), 5);
    EXPECT_TRUE(desktop.shown.empty()) << desktop.shown.front().text;
}

TEST_F(ProfileSavesTest, WhatWaitsIsSavedAtTheExit)
{
    frmMain& w = Start();
    Capture(w, "zuletzt");
    ASSERT_TRUE(w.ProfilesWaiting());
    w.Unload();
    EXPECT_EQ(SavedClips(), 1);
    EXPECT_FALSE(w.ProfilesWaiting());
}

// Hidden, the profile is found again only through its tree file.
TEST_F(ProfileSavesTest, WhatWaitsIsSavedBeforeItsProfileIsHidden)
{
    frmMain& w = Start();
    Capture(w, "verborgen");
    desktop.answerNext(platform::IDYES);
    w.Nodes().SetSelectedItem(profile);
    w.UnlinkProfile();
    ASSERT_EQ(NodeByText("Verlauf"), nullptr);
    EXPECT_EQ(SavedClips(), 1);
}

} // namespace
