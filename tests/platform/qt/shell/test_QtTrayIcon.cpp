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
#include "support/HostileTexts.h"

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

// Clip names in the menu and a tip from outside show as they are: no mnemonic, no shortcut
// column, no markup.
TEST_F(QtTrayMenuTest, NamesAndTipShowAsTheyAre)
{
    const testing_support::HostileTexts hostile;
    for (const QString& name : hostile.All())
        entries.push_back({static_cast<UINT>(10 + entries.size()), name.toStdString()});
    entries.push_back({99, "Reiter\tnach Reiter"});
    SetTrayMenu(
        window, 7, [this] { return entries; }, [](UINT) {});
    NOTIFYICONDATA record;
    record.hWnd = window;
    record.uID = 7;
    record.uFlags = NIF_TIP;
    for (const QString& tip : hostile.All()) {
        SCOPED_TRACE(tip.toStdString());
        record.szTip = tip.toStdString();
        ASSERT_TRUE(Shell_NotifyIcon(tray.iconOf(window, 7) ? NIM_MODIFY : NIM_ADD, record));
        const testing_support::ShownText shown = testing_support::Shown(tray.iconOf(window, 7)->toolTip());
        EXPECT_EQ(shown.text.toStdString(), tip.toStdString());
        EXPECT_TRUE(shown.resources.isEmpty()) << shown.resources.join(QStringLiteral(", ")).toStdString();
    }

    const QList<QAction*> actions = Opened();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString expected = QString::fromStdString(entries[i].text).replace(QLatin1Char('\t'), QLatin1Char(' '));
        EXPECT_EQ(testing_support::ShownInMenu(actions[static_cast<qsizetype>(i)]->text()).toStdString(), expected.toStdString());
    }
}

} // namespace
