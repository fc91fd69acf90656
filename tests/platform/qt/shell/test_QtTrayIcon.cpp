// The desktop half of the tray: the program's menu entries become the icon's context menu, read
// afresh each time it opens, and the chosen entry's command comes back.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <vector>

#include "platform/Tray.h"
#include "platform/Window.h"
#include "platform/qt/shell/QtTrayIcon.h"

using namespace platform;

namespace {

class QtTrayMenuTest : public ::testing::Test {
protected:
    void SetUp() override { window = CreateWindow("Tray"); }
    void TearDown() override
    {
        SetTrayMenu(window, 7, {}, {});
        NOTIFYICONDATA record;
        record.hWnd = window;
        record.uID = 7;
        Shell_NotifyIcon(NIM_DELETE, record);
        DestroyWindow(window);
    }
    void AddIcon()
    {
        NOTIFYICONDATA record;
        record.hWnd = window;
        record.uID = 7;
        record.uFlags = NIF_TIP;
        record.szTip = "Symbol";
        ASSERT_TRUE(Shell_NotifyIcon(NIM_ADD, record));
    }
    QMenu* Menu() const
    {
        QSystemTrayIcon* icon = tray.iconOf(window, 7);
        return icon ? icon->contextMenu() : nullptr;
    }
    // What the menu shows once it opens.
    QList<QAction*> Opened()
    {
        emit Menu()->aboutToShow();
        return Menu()->actions();
    }

    QtTrayIcon tray;
    HWND window = 0;
    std::vector<TrayMenuEntry> entries;
    std::vector<UINT> chosen;
};

TEST_F(QtTrayMenuTest, EntriesAreReadWhenTheMenuOpensAndTheChoiceComesBack)
{
    entries = {{1, "Anzeigen"}, {2, "Erfassen", true, false}, {}, {5, "R&D Notiz"}};
    SetTrayMenu(
        window, 7, [this] { return entries; }, [this](UINT command) { chosen.push_back(command); });
    AddIcon();
    ASSERT_NE(Menu(), nullptr);

    QList<QAction*> actions = Opened();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Anzeigen"));
    EXPECT_TRUE(actions[1]->isCheckable());
    EXPECT_FALSE(actions[1]->isChecked());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->text(), QStringLiteral("R&&D Notiz")) << "a clip's '&' is no mnemonic";

    entries[1].checked = true; // the state changed while the menu was closed
    actions = Opened();
    EXPECT_TRUE(actions[1]->isChecked());
    actions[3]->trigger();
    actions[1]->trigger();
    EXPECT_EQ(chosen, (std::vector<UINT>{5, 2}));
}

TEST_F(QtTrayMenuTest, AMenuSetOrTakenWhileTheIconIsShownFollows)
{
    AddIcon();
    EXPECT_EQ(Menu(), nullptr) << "no menu of its own: the desktop's right click does nothing";
    entries = {{1, "Anzeigen"}};
    SetTrayMenu(
        window, 7, [this] { return entries; }, [](UINT) {});
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Opened().size(), 1);
    SetTrayMenu(window, 7, {}, {});
    EXPECT_EQ(Menu(), nullptr);
}

} // namespace
