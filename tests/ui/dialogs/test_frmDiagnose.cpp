#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/modMain.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/ClipWindowProc.h"
#include "platform/Clipboard.h"
#include "platform/SessionWindows.h"
#include "platform/Window.h"
#include "platform/qt/shell/ModalSeam.h"
#include "support/TestDesktop.h"
#include "ui/dialogs/frmDiagnose.h"

using platform::HWND;

namespace
{

std::string Hex(std::uintmax_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%jX", value);
    return buffer;
}

std::string Line(const std::string& name, HWND window)
{
    return name + " (" + Hex(window) + ")";
}

std::string Field(QWidget& dialog, const char* name)
{
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text().toStdString() : std::string();
}

std::vector<std::string> Formats(QWidget& dialog)
{
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstFormat"));
    std::vector<std::string> lines;
    for (int i = 0; list && i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

class DiagnoseWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDialogOpen = false;
        ASSERT_EQ(platform::GetClipboardViewer(), 0u) << "a viewer left over from another test";
        originalProc = platform::GetWindowLongPtr(main.hwnd, platform::GWL_WNDPROC);
        if (!gClipBoard) {
            gClipBoard = std::make_unique<CClipBoard>();
            ownClipBoard = true;
        }
    }
    void TearDown() override
    {
        DisconnectViewer();
        UnhookWindow();
        if (other.hwnd) platform::ChangeClipboardChain(other.hwnd, 0);
        if (ownClipBoard) gClipBoard.reset();
        gDialogOpen = false;
    }

    void Copy(HWND owner, const std::vector<platform::UINT>& ids)
    {
        ASSERT_TRUE(platform::OpenClipboard(owner));
        platform::EmptyClipboard();
        for (platform::UINT id : ids)
            platform::SetClipboardData(id, session_test::TextBlock("x"));
        platform::CloseClipboard();
    }

    testing_support::TestDesktop desktop;
    session_test::ScriptedWindow main{"Korbalo"};
    session_test::ScriptedWindow other{"Fremder Viewer"};
    platform::LONG_PTR originalProc = 0;
    bool ownClipBoard = false;
};

// ---- the viewer chain and the subclassing ---------------------------------------------------

enum class Who { Main, Other, None };

struct ChainCase {
    const char* name;
    bool otherJoinsBefore; // another viewer joined the chain before the main window
    bool otherJoinsAfter;
    bool exitHook; // "ExitHook": DisconnectViewer and UnhookWindow
    Who first;
    Who mine;
    Who next;
    bool hooked;
};

class DiagnoseChain : public DiagnoseWindow, public ::testing::WithParamInterface<ChainCase>
{
protected:
    std::string Expected(Who who) const
    {
        switch (who) {
        case Who::Main:
            return Line("Korbalo", main.hwnd);
        case Who::Other:
            return Line("Fremder Viewer", other.hwnd);
        case Who::None:
            break;
        }
        return "<kein Viewer> (0)";
    }
};

TEST_P(DiagnoseChain, ShowsTheChainAndTheHook)
{
    const ChainCase& c = GetParam();
    if (c.otherJoinsBefore) platform::SetClipboardViewer(other.hwnd);
    ConnectViewer(main.hwnd);
    if (c.otherJoinsAfter) platform::SetClipboardViewer(other.hwnd);
    if (c.exitHook) {
        DisconnectViewer();
        UnhookWindow();
    }

    frmDiagnose dialog;
    dialog.show();
    EXPECT_EQ(Field(dialog, "lbFirstViewer"), Expected(c.first));
    EXPECT_EQ(Field(dialog, "lbMyViewer"), Expected(c.mine));
    EXPECT_EQ(Field(dialog, "lbNextViewer"), Expected(c.next));
    EXPECT_EQ(Field(dialog, "lbHookedWindow"), c.hooked ? Line("Korbalo", main.hwnd) : "<unhooked> (0)");
    EXPECT_EQ(Field(dialog, "lbOriginalProc"), c.hooked ? Hex(static_cast<std::uintptr_t>(originalProc)) : "0");
    EXPECT_EQ(Field(dialog, "lbLastUpdated"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Chains, DiagnoseChain,
    ::testing::Values(ChainCase{"Alone", false, false, false, Who::Main, Who::Main, Who::None, true},
                      ChainCase{"OtherViewerAfterUs", true, false, false, Who::Main, Who::Main, Who::Other, true},
                      ChainCase{"OtherViewerInFront", false, true, false, Who::Other, Who::Main, Who::None, true},
                      ChainCase{"ExitHookAlone", false, false, true, Who::None, Who::None, Who::None, false},
                      ChainCase{"ExitHookWithOtherViewer", true, false, true, Who::Other, Who::None, Who::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- clipboard owner and formats ------------------------------------------------------------

TEST_F(DiagnoseWindow, ListsTheFormatsInEnumerationOrderAndRefreshesOnlyOnRequest)
{
    session_test::ScriptedWindow editor("Editor");
    Copy(editor.hwnd, {platform::CF_TEXT, platform::CF_UNICODETEXT, platform::CF_LOCALE, platform::CF_OEMTEXT});

    frmDiagnose dialog;
    dialog.show();
    EXPECT_EQ(Field(dialog, "lbClipOwner"), Line("Editor", editor.hwnd));
    EXPECT_EQ(Formats(dialog), (std::vector<std::string>{"Text (1)", "Unicode (13)", "LOCALE (16)", "OemText (7)"}));

    session_test::ScriptedWindow untitled("");
    const platform::UINT rtf = platform::RegisterClipboardFormat("Rich Text Format");
    Copy(untitled.hwnd, {rtf, platform::CF_DIB});
    EXPECT_EQ(Formats(dialog).size(), 4u) << "no refresh by itself";

    dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(Field(dialog, "lbClipOwner"), Line("<unbekannt>", untitled.hwnd));
    EXPECT_EQ(Formats(dialog), (std::vector<std::string>{"Rich Text Format (" + std::to_string(rtf) + ")", "DIB (8)"}));

    // Held open by another program: no snapshot, an empty list.
    ASSERT_TRUE(platform::OpenClipboard(editor.hwnd));
    dialog.Update();
    platform::CloseClipboard();
    EXPECT_TRUE(Formats(dialog).empty());
    EXPECT_EQ(Field(dialog, "lbClipOwner"), Line("<unbekannt>", untitled.hwnd));
}

struct TitleCase {
    const char* name;
    std::string title;
    std::string shown;
};

class DiagnoseTitle : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(DiagnoseTitle, WindowLineCutsTheTitleAt240Bytes)
{
    session_test::ScriptedWindow window(GetParam().title);
    EXPECT_EQ(frmDiagnose::WindowLine(window.hwnd, "<kein Viewer>"), Line(GetParam().shown, window.hwnd));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, DiagnoseTitle,
    ::testing::Values(TitleCase{"Plain", "Editor", "Editor"}, TitleCase{"Empty", "", "<unbekannt>"},
                      TitleCase{"Exactly240", std::string(240, 'a'), std::string(240, 'a')},
                      TitleCase{"Longer", std::string(300, 'b'), std::string(240, 'b')},
                      // "ä" is two bytes in UTF-8: a cut at 240 would split the last one.
                      TitleCase{"NoSplitCharacter", std::string(239, 'c') + "ää", std::string(239, 'c')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiagnoseWindowLine, NoHandleNamesTheFieldsPlaceholder)
{
    EXPECT_EQ(frmDiagnose::WindowLine(0, "<unhooked>"), "<unhooked> (0)");
    EXPECT_EQ(frmDiagnose::WindowLine(0xBEEF, "<kein Viewer>"), "<unbekannt> (BEEF)") << "a window that is gone";
}

// ---- opening and closing --------------------------------------------------------------------

TEST_F(DiagnoseWindow, IsModalPausesCaptureAndClosesOnEscape)
{
    bool openWhileShown = false;
    {
        platform::ScopedModalAnswerer answers([&](QDialog& dialog) {
            openWhileShown = gDialogOpen && dialog.isModal();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
            return int(QDialog::Accepted);
        });
        ShowDiagnoseDialog(nullptr);
        ASSERT_EQ(platform::ShownModals().size(), 1u);
        EXPECT_EQ(platform::ShownModals()[0].objectName, QStringLiteral("frmDiagnose"));
        EXPECT_EQ(platform::ShownModals()[0].title, QStringLiteral("Clipboard Diagnose"));
    }
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(gDialogOpen);
}

} // namespace
