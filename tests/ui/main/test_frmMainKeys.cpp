// Enter on a clip and Ctrl+F, pressed as a user does, on the shown window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "ui/ProfilesFixture.h"
#include "ui/widgets/TreeViewWidget.h"

using namespace platform;
using testing_support::ProfilesFixture;

namespace {

class KeysTest : public ProfilesFixture {
protected:
    frmMain& WithProfile()
    {
        MakeProfile("Alpha", {Folder("Ordner"), Clip("Notiz", 1)}, 1);
        temp.write("Alpha/C1.zvc", ClipBytes("genau dieser Text"));
        frmMain& w = ShownWindow();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        w.tvTreeView->setFocus();
        return w;
    }
    std::string PastedText()
    {
        const HWND reader = CreateWindow("Einfügendes Programm");
        std::string text = "<busy>";
        if (OpenClipboard(reader)) {
            text.clear();
            if (void* data = GlobalLock(GetClipboardData(1))) {
                text.assign(static_cast<const char*>(data));
                GlobalUnlock(GetClipboardData(1));
            }
            CloseClipboard();
        }
        DestroyWindow(reader);
        return text;
    }
};

class EnterTest : public KeysTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(EnterTest, EnterOnAClipPutsItOnTheClipboard)
{
    frmMain& w = WithProfile();
    w.Nodes().SetSelectedItem(NodeByText("Notiz"));
    QTest::keyClick(w.tvTreeView, GetParam());
    EXPECT_EQ(PastedText(), "genau dieser Text");
    EXPECT_EQ(GetClipboardOwner(), w.Hwnd());
}

INSTANTIATE_TEST_SUITE_P(ReturnAndKeypad, EnterTest, ::testing::Values(Qt::Key_Return, Qt::Key_Enter));

TEST_F(KeysTest, EnterFollowsTheDoubleClickOptionAndIgnoresOtherNodes)
{
    frmMain& w = WithProfile();
    w.Nodes().SetSelectedItem(NodeByText("Ordner"));
    QTest::keyClick(w.tvTreeView, Qt::Key_Return);
    EXPECT_NE(GetClipboardOwner(), w.Hwnd()) << "a folder puts nothing";

    gOptions.SetClipByDblClick = false;
    w.Nodes().SetSelectedItem(NodeByText("Notiz"));
    QTest::keyClick(w.tvTreeView, Qt::Key_Return);
    EXPECT_NE(GetClipboardOwner(), w.Hwnd()) << "without the double click's option, Enter does nothing either";
}

TEST_F(KeysTest, CtrlFAndCtrlF3BothOpenTheSearch)
{
    frmMain& w = WithProfile();
    QTest::keyClick(w.tvTreeView, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(w.tvTreeView, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(dialogs->calls, (std::vector<std::string>{"FindNode(dialog)", "FindNode(dialog)"}));
    EXPECT_EQ(w.MenuItem("m_search")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F3)) << "the menu shows its own key";
}

} // namespace
